#pragma once
// Tourist-tax lines (units WinSupplementTaxe, WinSupplementTaxeForfaitaire,
// WinSupplementTaxePourcentage): one line per stay, night and tax, with the
// persons who pay the tax that night (1 on percentage lines) and whether the
// line is billed. Flat-rate taxes (TaxeSejour.h) have their lines in
// TTableSupplementTaxeForfaitaire, percentage taxes in
// TTableSupplementTaxePourcentage; both are tables of the base.
//
// The stays make, renew, copy and delete their lines through the operations
// here (TSejour::PourChaqueTaxe and the like). A line of a stay on a
// validated invoice is locked: renewing a stay's lines (RenouvelerLignesSejour)
// leaves such a stay alone, and stopping a tax (SupprimerLignesTaxeApres)
// keeps its lines.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"

class TKOVABase;
class TSejour;
class TTaxeSejour;
class TTaxeSejourForfaitaire;
class TTaxeSejourPourcentage;
class TTableGroupeCompte;
class TTableGroupeTaxe;
class TCompte;
class TVente;
class TTableSupplementTaxe;

class TSupplementTaxe : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 21;
  static constexpr const char* ErreurLecture = "Erreur lecture : TSupplementTaxe";
  static constexpr const char* ErreurEcriture = "WinSupplementTaxe : Erreur d'écriture";

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  int32_t IdSejour() const { return FIdSejour; }
  TJour Jour() const { return FJour; }  // the night
  int32_t IdTaxe() const { return FIdTaxe; }
  int32_t Personnes() const { return FPersonnes; }  // who pay the tax that night (1 on percentage lines)
  uint8_t Facturee() const { return FFacturee; }    // 1: the line counts

  // These write the field as it is given and move the stamp of the stay's
  // invoice (of both stays' invoices for SetIdSejour). On a line its table
  // holds, the stay, night and tax are re-keyed in the indexes: False
  // (nothing changed) when the table has a line for the new stay, night and
  // tax.
  bool SetIdSejour(int32_t Id);
  bool SetJour(TJour Valeur);
  bool SetIdTaxe(int32_t Id);
  void SetPersonnes(int32_t N);
  void SetFacturee(uint8_t Valeur);

  // The stored record, 21 bytes, the same for both kinds.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdSejour);
    v.Int32(FJour);
    v.Int32(FIdTaxe);
    v.Int32(FPersonnes);
    v.Octet(FFacturee);
  }

  // --- what each kind answers ---
  // The line's tax in the base's table of its kind (nullptr here and when
  // gone).
  virtual TTaxeSejour* Taxe() const { return nullptr; }
  // Flat-rate: persons x MontantUnitaire when billed, else 0. Percentage:
  // the night's tax whatever the flag. 0 here.
  virtual int32_t Montant() const { return 0; }
  // The amount per person: the tax's amount of the night (flat-rate), the
  // line's amount (percentage). 0 here.
  virtual int32_t MontantUnitaire() const { return 0; }

  TKOVABase* Base() const;
  TTableSupplementTaxe* Table() const;
  TSejour* Sejour() const;
  // The stay's sale, nullptr without stay.
  TVente* Vente() const;
  // The tax's label on the line's night; empty when the tax is gone.
  std::string Libelle() const;
  // The tax's to-pay-back account on the line's night, nullptr without tax.
  TCompte* CompteAReverser() const;
  // False when the stay is gone; else whether the stay's invoice is
  // validated (True when that invoice is gone).
  bool SurFactureValidee() const;
  // For a billed line whose tax exists: the tax's account group of the
  // night (TTaxeSejour::AjouterCompteCollecte / AjouterCompteAReverser).
  void AjouterCompteCollecte(TTableGroupeCompte& Groupes) const;
  void AjouterCompteAReverser(TTableGroupeCompte& Groupes) const;
  // The line's amount added to the group of its tax and of the accounts
  // valid on its night (made when missing); nothing when the tax is gone.
  void AjouterAuGroupeTaxe(TTableGroupeTaxe& Groupes) const;

private:
  friend class TTableSupplementTaxe;  // makes, counts and looks the lines up

  int32_t FIdSejour = 0;
  TJour FJour = 0;
  int32_t FIdTaxe = 0;
  int32_t FPersonnes = 0;
  uint8_t FFacturee = 1;
};

class TSupplementTaxeForfaitaire : public TSupplementTaxe {
public:
  using TSupplementTaxe::TSupplementTaxe;
  TTaxeSejour* Taxe() const override;
  int32_t Montant() const override;
  int32_t MontantUnitaire() const override;
};

class TSupplementTaxePourcentage : public TSupplementTaxe {
public:
  using TSupplementTaxe::TSupplementTaxe;
  TTaxeSejour* Taxe() const override;
  int32_t Montant() const override;
  int32_t MontantUnitaire() const override { return Montant(); }
};

// Three indexes, all refusing equal keys, so that a stay has at most one
// line per night and tax.
class TTableSupplementTaxe : public TTableArticle {
public:
  static constexpr int IndexSejourJour = 0;  // stay, night, tax
  static constexpr int IndexSejourTaxe = 1;  // stay, tax, night
  static constexpr int IndexTaxeJour = 2;    // tax, night, stay

  explicit TTableSupplementTaxe(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- own operations ---
  virtual TSupplementTaxe* LignePosition(int I) const { return static_cast<TSupplementTaxe*>(ArticleParPosition(I)); }
  virtual TSupplementTaxe* ChercherParId(int32_t Id) const { return static_cast<TSupplementTaxe*>(ArticleParId(Id)); }
  virtual TSupplementTaxe* LigneSelonIndex(int I) const {
    return static_cast<TSupplementTaxe*>(Article(I, IndexSejourJour, false));
  }
  // The line of (stay, tax, night), nullptr when none.
  virtual TSupplementTaxe* TrouverLigne(int32_t IdSejour, int32_t IdTaxe, TJour Jour) const;
  virtual bool SupprimerLigne(TSupplementTaxe*& Ligne);
  // A new billed line of the kind, added with a new Id; nullptr when the
  // stay has a line for that tax and night already.
  virtual TSupplementTaxe* AjouterLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour) = 0;

  // --- persons of a line ---
  // Nothing (nullptr) for Personnes <= 0; else the line's persons grow, or
  // the line is made; the line.
  TSupplementTaxe* AjouterPersonnes(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour);
  // 0 without line; the line deleted when Personnes covers its persons (the
  // deletion's answer), else its persons drop and the answer is 1.
  int RetirerPersonnes(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour);
  // With a line: below 1 deletes it, else its persons := Personnes; without
  // line, above 0 makes one.
  void FixerPersonnes(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour);
  int32_t PersonnesLigne(int32_t IdSejour, int32_t IdTaxe, TJour Jour) const;

  // --- changes ---
  // The billed flag of every line of the stay and tax switches.
  void BasculerLignes(int32_t IdSejour, int32_t IdTaxe);
  void SupprimerLignesSejour(int32_t IdSejour);
  void SupprimerLignesSejourJour(int32_t IdSejour, TJour Jour);
  // The stay's lines of the nights De to A.
  void SupprimerLignesSejourEntre(int32_t IdSejour, TJour De, TJour A);
  // The tax's lines of the nights after the day, except the locked ones
  // (stays on validated invoices).
  void SupprimerLignesTaxeApres(int32_t IdTaxe, TJour Jour);
  // Each line of the stay onto the new stay (AjouterPersonnes), keeping its
  // billed flag.
  void CopierLignesSejour(int32_t IdSejour, int32_t IdNouveauSejour);
  // Stores the tax and re-places the line.
  void ChangerTaxe(TSupplementTaxe* Ligne, int32_t IdTaxe);
  // The stay's lines made again (CreerLignesSejour), each (tax, night) that
  // remains keeping its billed flag; nothing for a stay on a validated
  // invoice.
  void RenouvelerLignesSejour(int32_t IdSejour);
  // The stay's lines for each tax of this kind of its unit (unit order);
  // nothing without unit.
  virtual void CreerLignesSejour(int32_t IdSejour) = 0;

  // --- uses ---
  bool TaxeUtilisee(int32_t IdTaxe) const;
  // A line of the tax with Premier < night < Dernier on a validated invoice.
  bool TaxeUtiliseeEntre(int32_t IdTaxe, TJour Premier, TJour Dernier) const;
  // The latest night of a line of the tax on a validated invoice; False
  // when none.
  bool DernierJourFactureValidee(int32_t IdTaxe, TJour& Jour) const;
  // The latest night of a line of the tax; False when none.
  bool DernierJourTaxe(int32_t IdTaxe, TJour& Jour) const;

  // --- walks: Fonction(Contexte, line, Param) until it answers True (the
  // next line is taken before the call) ---
  // Night, then tax order.
  bool PourChaqueLigneSejour(int32_t IdSejour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // Night order.
  bool PourChaqueLigneSejourTaxe(int32_t IdSejour, int32_t IdTaxe, void* Param, TFonctionParcours Fonction,
                                 void* Contexte = nullptr) const;
  // Night, then stay order.
  bool PourChaqueLigneTaxe(int32_t IdTaxe, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;

protected:
  // Reads the lines of a kind (the second gauge advances per line); a
  // refused line stops the reading.
  template <class TFait>
  bool LireLignes(TFlux& Flux, int32_t& Nombre) {
    return flux_table::LireTable<TFait>(*this, Flux, Nombre, {TSupplementTaxe::ErreurLecture});
  }
  template <class TFait>
  TSupplementTaxe* NouvelleLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour);
  // The lines of an index between two probes' places.
  std::vector<TSupplementTaxe*> Lignes(int NumeroIndex, const TSupplementTaxe& De, const TSupplementTaxe& A) const;
};

class TTableSupplementTaxeForfaitaire : public TTableSupplementTaxe {
public:
  using TTableSupplementTaxe::TTableSupplementTaxe;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override { return LireLignes<TSupplementTaxeForfaitaire>(Flux, Nombre); }
  TSupplementTaxe* AjouterLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour) override;
  void CreerLignesSejour(int32_t IdSejour) override;
};

class TTableSupplementTaxePourcentage : public TTableSupplementTaxe {
public:
  using TTableSupplementTaxe::TTableSupplementTaxe;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override { return LireLignes<TSupplementTaxePourcentage>(Flux, Nombre); }
  TSupplementTaxe* AjouterLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour) override;
  void CreerLignesSejour(int32_t IdSejour) override;
};

// The lines of a flat-rate tax for a stay: for each night on which the tax
// applies, the night's adults (status 1) or children (status 2); a line for
// 0 persons, another status or a gone status is not made; an existing line
// stays as it is.
void CreerLignesTaxeForfaitaire(TTableSupplementTaxe& Lignes, const TTaxeSejourForfaitaire& Taxe,
                                const TSejour& Sejour);
// A line of 1 for each night of the stay on which the tax applies.
void CreerLignesTaxePourcentage(TTableSupplementTaxe& Lignes, const TTaxeSejourPourcentage& Taxe,
                                const TSejour& Sejour);
