#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "LibKOVA/core/Article.h"

class TCompte;
class TTableRubrique;

// A line of a statement (balance sheet or income statement) on one of its
// two sides: a title, a blank line, a heading whose amount is the total of
// its linked accounts, a partial total or a general total. Both statements
// store the same record.
class TRubrique : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelle = 120;

  std::string Libelle;   // empty: a blank line
  int16_t Position = 0;  // 1 to n within its side
  uint8_t Cote = 0;      // 0 charges / assets, 1 products / liabilities
  uint8_t Gras = 0;
  uint8_t Marge = 2;  // 0 none, 1 medium, 2 large
  uint8_t LieeAuxComptes = 0;
  uint8_t TotalPartiel = 0;
  uint8_t TotalGeneral = 0;

  // The stored record, 133 bytes, the same in both statements.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Libelle, LongueurLibelle);
    v.Int16(Position);
    v.Octet(Cote);
    v.Octet(Gras);
    v.Octet(Marge);
    v.Octet(LieeAuxComptes);
    v.Octet(TotalPartiel);
    v.Octet(TotalGeneral);
  }

  // The type flags: a general total is neither linked nor a partial total;
  // a heading that stops being linked loses its account links.
  void SetLieeAuxComptes(bool Valeur);
  void SetTotalPartiel(bool Valeur);
  void SetTotalGeneral(bool Valeur);
  // Trimmed and taken whole: a label over 120 characters is refused in its
  // box (false), the label kept; an empty label clears the three flags.
  bool SetLibelle(const std::string& Texte);
  // Deletes every account link of the heading.
  virtual void SupprimerLiens() = 0;
};

class TRubriqueResultat : public TRubrique {
public:
  using TRubrique::TRubrique;
  void SupprimerLiens() override;
};

class TRubriqueBilan : public TRubrique {
public:
  using TRubrique::TRubrique;
  void SupprimerLiens() override;
};

// The headings of one statement. Index 0: side, then position (display
// order); index 1: side, then partial totals first, then position. Both
// refuse equal keys.
class TTableRubrique : public TTableArticle {
public:
  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;

  TRubrique* ChercherParId(int32_t Id) const { return static_cast<TRubrique*>(ArticleParId(Id)); }
  TRubrique* RubriqueTriee(int I) const { return static_cast<TRubrique*>(Article(I, 0, false)); }
  int NombreRubriques(uint8_t Cote) const;
  TRubrique* PremiereRubrique(uint8_t Cote) const;
  TRubrique* RubriqueDuCote(int N, uint8_t Cote) const;
  TRubrique* RubriquePartielPrecedente(const TRubrique* Rubrique) const;
  // A new heading at the end of its side; nullptr when refused.
  TRubrique* AjouterRubrique(uint8_t Cote, const std::string& Libelle);
  TRubrique* AjouterLigneVide(uint8_t Cote) { return AjouterRubrique(Cote, std::string()); }
  // Deletes the heading with its links; the later headings of its side move
  // up one position.
  bool SupprimerRubrique(TRubrique* Rubrique);
  // Exchanges the heading with the previous / next one of its side.
  bool Monter(TRubrique* Rubrique);
  bool Descendre(TRubrique* Rubrique);

protected:
  TTableRubrique(TComposant* AOwner, bool Possede, const char* ErreurEcriture);
  virtual std::unique_ptr<TRubrique> NouvelleRubrique() = 0;
  struct TRubriqueDefaut {
    uint8_t Cote;
    int16_t Position;
    const char* Libelle;  // UTF-8
    uint8_t Liee, Partiel, General, Gras, Marge;
  };
  void CreerRubriques(const TRubriqueDefaut* Liste, size_t Nombre);
  // Exchanges the positions of two headings of one side.
  void Echanger(TRubrique* A, TRubrique* B);

private:
  const char* MessageEcriture;
};

class TTableRubriqueResultat : public TTableRubrique {
public:
  explicit TTableRubriqueResultat(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  // The 37 headings of a new base.
  void CreerRubriquesParDefaut();
  TRubriqueResultat* ChercherParId(int32_t Id) const { return static_cast<TRubriqueResultat*>(ArticleParId(Id)); }

protected:
  std::unique_ptr<TRubrique> NouvelleRubrique() override;
};

class TTableRubriqueBilan : public TTableRubrique {
public:
  explicit TTableRubriqueBilan(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  // The 40 headings of a new base.
  void CreerRubriquesParDefaut();
  TRubriqueBilan* ChercherParId(int32_t Id) const { return static_cast<TRubriqueBilan*>(ArticleParId(Id)); }

protected:
  std::unique_ptr<TRubrique> NouvelleRubrique() override;
};

// --- account links ------------------------------------------------------------------

// An account linked to a heading.
class TRelationCompteRubrique : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubrique = 0;
  int32_t IdCompte = 0;

  // The stored record, 12 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdRubrique);
    v.Int32(IdCompte);
  }

  TCompte* Compte() const;
  // A new account for the link; kept as it was when its heading links that
  // account already.
  void SetCompte(const TCompte* Valeur);
};

class TRelationCompteResultat : public TRelationCompteRubrique {
public:
  using TRelationCompteRubrique::TRelationCompteRubrique;

  // Files older than 4.9.9.4 store one more byte per link, dropped.
  template <class V>
  void Champs(V& v) {
    TRelationCompteRubrique::Champs(v);
    if (v.EstVersionAnterieure(4, 9, 9, 4)) v.Ignorer(1);
  }
};

class TRelationCompteBilan : public TRelationCompteRubrique {
public:
  using TRelationCompteRubrique::TRelationCompteRubrique;

  TRubriqueBilan* Rubrique() const;
  // The side of its heading, 0 without heading.
  uint8_t CoteRubrique() const;
  // The leading digits of its account's number, empty without account.
  std::string PrefixeCompte() const;
  // Depreciation amount of a fiscal year; 0 when none or outside a base.
  int32_t Amortissement(int32_t IdExercice) const;
  void SetAmortissement(int32_t IdExercice, int32_t Montant);
};

// The links of one statement, by heading then account: a heading links an
// account at most once.
class TTableRelationCompteRubrique : public TTableArticle {
public:
  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;

  TRelationCompteRubrique* LienTrie(int I) const { return static_cast<TRelationCompteRubrique*>(Article(I, 0, false)); }
  // A new link; nullptr when the heading has that account already.
  TRelationCompteRubrique* AjouterLien(int32_t IdRubrique, int32_t IdCompte);
  virtual bool SupprimerLien(TRelationCompteRubrique* Lien);
  void SupprimerLiensRubrique(const TRubrique* Rubrique);
  bool ParcourirRubrique(int32_t IdRubrique, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // Every link of Ancien goes to Nouveau (a heading that links Nouveau
  // already keeps its link to Ancien).
  void ReporterCompte(const TCompte* Ancien, const TCompte* Nouveau);
  // The check: drops the links whose heading or account is gone, whose
  // account belongs to the other statement, or that a link to a shorter
  // account number already covers.
  void VerifierLiens();
  // The link of a heading to an account, nullptr when none.
  TRelationCompteRubrique* ChercherLien(int32_t IdRubrique, int32_t IdCompte) const;

protected:
  TTableRelationCompteRubrique(TComposant* AOwner, bool Possede, const char* ErreurEcriture);
  virtual std::unique_ptr<TRelationCompteRubrique> NouveauLien() = 0;
  virtual bool RubriqueExiste(int32_t IdRubrique) const = 0;
  // True when the account has no place in this statement.
  virtual bool CompteRefuse(const TCompte& Compte) const = 0;
  void CreerLiens(const std::pair<int32_t, const char*>* Liste, size_t Nombre);

private:
  const char* MessageEcriture;
};

class TTableRelationCompteResultat : public TTableRelationCompteRubrique {
public:
  explicit TTableRelationCompteResultat(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TRelationCompteResultat* ChercherParId(int32_t Id) const {
    return static_cast<TRelationCompteResultat*>(ArticleParId(Id));
  }
  void CreerLiensParDefaut();
  // The default heading "Autres charges externes", which a new base links
  // "62" to (the partners' commissions and the bank fees).
  static constexpr int32_t RubriqueServicesExterieurs = 6;

protected:
  std::unique_ptr<TRelationCompteRubrique> NouveauLien() override;
  bool RubriqueExiste(int32_t IdRubrique) const override;
  bool CompteRefuse(const TCompte& Compte) const override;
};

class TTableRelationCompteBilan : public TTableRelationCompteRubrique {
public:
  explicit TTableRelationCompteBilan(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TRelationCompteBilan* ChercherParId(int32_t Id) const { return static_cast<TRelationCompteBilan*>(ArticleParId(Id)); }
  // Deletes the link's depreciation amounts first.
  bool SupprimerLien(TRelationCompteRubrique* Lien) override;
  void CreerLiensParDefaut();

protected:
  std::unique_ptr<TRelationCompteRubrique> NouveauLien() override;
  bool RubriqueExiste(int32_t IdRubrique) const override;
  bool CompteRefuse(const TCompte& Compte) const override;
};

// --- depreciation --------------------------------------------------------------------------

// The depreciation amount of one balance-sheet link for one fiscal year.
class TAmortissementRelation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdExercice = 0;
  int32_t IdLien = 0;
  int32_t Montant = 0;  // hundredths

  // The stored record, 16 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdExercice);
    v.Int32(IdLien);
    v.Int32(Montant);
  }
};

// One amount per link and fiscal year, by link then fiscal year.
class TTableAmortissementRelation : public TTableArticle {
public:
  explicit TTableAmortissementRelation(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TAmortissementRelation* ChercherLienExercice(int32_t IdLien, int32_t IdExercice) const;
  int32_t Montant(int32_t IdLien, int32_t IdExercice) const;
  void SetMontant(int32_t IdLien, int32_t IdExercice, int32_t Montant);
  // nullptr when the row exists already.
  TAmortissementRelation* AjouterLigne(int32_t IdLien, int32_t IdExercice);
  bool SupprimerLigne(TAmortissementRelation* Ligne) { return Ligne && Supprimer(Ligne); }
  // Deletes every row of a link.
  void SupprimerLien(const TRelationCompteBilan* Lien);
  bool ParcourirLien(int32_t IdLien, void* Param, TFonctionParcours Fonction, void* Sender) const;
};
