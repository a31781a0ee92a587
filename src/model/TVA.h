#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"

class TCompte;

// A VAT rate: a code, a direction (0 sales, 1 purchases), a rate in
// hundredths of a percent, its own VAT account and the general VAT account.
inline constexpr const char* MessageTVAFacturee =
    "Modification impossible.\r\nCe taux est utilisé sur une facture validée.";

class TTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurCode = 10;
  static constexpr size_t LongueurLibelle = 50;

  std::string Code;  // unique, compared case-sensitively
  std::string Libelle;
  int32_t IdCompteGeneral = 0;  // the general VAT account, 0 = none
  int32_t IdCompte = 0;         // the rate's own VAT account, 0 = none

  // --- the priced fields (private: their writers move the base's pricing
  // stamp) ---
  uint8_t Sens() const { return FSens; }  // 0 sales, 1 purchases
  int32_t Taux() const { return FTaux; }  // 2000 = 20 %
  // Refused (False, the value kept) in one box (MessageTVAFacturee) while
  // the rate prices a validated invoice (TTableTVA::SurFactureValidee).
  bool SetSens(uint8_t Valeur);
  bool SetTaux(int32_t Valeur);

  // The stored record, 79 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Code, LongueurCode);
    v.Octet(FSens);
    v.Chaine(Libelle, LongueurLibelle);
    v.Int32(FTaux);
    v.Int32(IdCompteGeneral);
    v.Int32(IdCompte);
  }

  TCompte* Compte() const;
  void SetCompte(const TCompte* Valeur);
  TCompte* CompteGeneral() const;
  void SetCompteGeneral(const TCompte* Valeur);
  // The rate as an amount text: 2000 gives "20,00".
  void TexteTaux(std::string& Texte) const;

private:
  uint8_t FSens = 0;
  int32_t FTaux = 0;
};

class TTableTVA : public TTableArticle {
public:
  explicit TTableTVA(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TTVA* ChercherParId(int32_t Id) const { return static_cast<TTVA*>(ArticleParId(Id)); }
  TTVA* TVATriee(int I) const { return static_cast<TTVA*>(Article(I, 0, false)); }
  TTVA* TVASelectionnee(int I) const { return static_cast<TTVA*>(ArticleSelectionne(I)); }

  // A new unnamed rate ("445" as its general account when the chart has it);
  // nullptr when an unnamed rate exists already.
  TTVA* AjouterTVA();
  // CodeAccepte when the code (trimmed) was taken whole; CodeRefuse (empty
  // or used code) or CodeTropLong (over 10 characters, refused in one box),
  // the old code kept.
  static constexpr uint8_t CodeRefuse = 0;
  static constexpr uint8_t CodeAccepte = 1;
  static constexpr uint8_t CodeTropLong = 2;
  uint8_t ChangerCode(const std::string& Code, TTVA* TVA);
  // The label taken whole: over 50 characters it is refused in one box
  // (false), the old one kept.
  bool ChangerLibelle(TTVA* TVA, const std::string& Libelle);
  // The code and the label of the rate's form, both checked before either
  // is written: LibelleTropLong (over 50 characters, refused in one box) or
  // ChangerCode's answer; refused, the rate keeps its code and its label.
  static constexpr uint8_t LibelleTropLong = 3;
  uint8_t Changer(TTVA* TVA, const std::string& Code, const std::string& Libelle);
  // True when an account of the chart, or the account of a tariff
  // component, carries the rate. False outside a base.
  bool EstUtilisee(const TTVA* TVA) const;
  // True when a validated invoice holds something priced by a tariff one of
  // whose components is booked to an account carrying the rate: the rate's
  // value and direction then enter sealed amounts and must stay as they are.
  // False outside a base.
  bool SurFactureValidee(const TTVA* TVA) const;
  bool SupprimerSiInutilisee(TTVA*& TVA);
  bool SupprimerNonUtilisees();
  // "Aucune", then "code-label-rate%" for every rate in code order.
  void RemplirCombo(TListeCombo& Combo) const;

  void CreerTVAParDefaut();
  void CreerTVAVentesParDefaut();
  void CreerTVAAchatsParDefaut();
};

// The VAT rate of one account.
class TRelationCompteTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // The rate and the account (priced: an account's rate enters the VAT of
  // every amount booked to it).
  int32_t IdTVA() const { return FIdTVA; }
  int32_t IdCompte() const { return FIdCompte; }
  // Each moves the base's pricing stamp; on a link its table holds, the
  // link is re-keyed: False (nothing changed) when the table has a link of
  // the new pair.
  bool SetIdTVA(int32_t Id);
  bool SetIdCompte(int32_t Id);

  // The stored record, 12 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdTVA);
    v.Int32(FIdCompte);
  }

private:
  friend class TTableRelationCompteTVA;  // its search keys

  int32_t FIdTVA = 0;
  int32_t FIdCompte = 0;
};

// The account-VAT links: at most one per account. Index 0 by (VAT, account),
// index 1 by (account, VAT).
class TTableRelationCompteTVA : public TTableArticle {
public:
  explicit TTableRelationCompteTVA(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TRelationCompteTVA* ChercherParCompte(const TCompte* Compte) const;
  int32_t IdTVADuCompte(const TCompte* Compte) const;
  // Sets the account's rate; IdTVA <= 0 removes its link.
  void SetIdTVADuCompte(const TCompte* Compte, int32_t IdTVA);
  TRelationCompteTVA* AjouterLien(int32_t IdCompte, int32_t IdTVA);
  bool SupprimerLien(TRelationCompteTVA*& Lien) { return Supprimer(Lien); }
  // The 25 links of a new base (relies on the default rates' Ids 1 to 10).
  void CreerLiensParDefaut();

private:
  // Each account's rate (IdTVADuCompte, asked for every account group of
  // every invoice priced and posted), read from the index once per
  // base-wide pricing stamp, which any write to this table or to the chart
  // moves (NotesLivres); by account Id. The checking mode compares each
  // answer with the index's.
  mutable std::vector<std::pair<int32_t, int32_t>> FTauxComptes;
  mutable uint64_t FEstampilleTaux = 0;
  mutable bool FTauxLus = false;
};
