#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"

class TKOVABase;
class TTVA;
class TUtilises;

// An account class, "1" to "8": the class of an account is the class whose
// Id is the first digit of the account's number.
class TClasseCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  std::string Code;     // string[10]
  std::string Libelle;  // string[50]

  // The stored record, 66 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Code, 10);
    v.Chaine(Libelle, 50);
  }

  uint8_t IndiceClasse() const { return static_cast<uint8_t>(Id - 1); }
};

class TTableClasseCompte : public TTableArticle {
public:
  explicit TTableClasseCompte(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // Classes "1" to "8" with Ids 1 to 8; class "6" selected.
  void CreerClassesParDefaut();
  // "code-label" for every class in code order, the selected class chosen
  // (the first class in Id order is selected when none is).
  void RemplirCombo(TListeCombo& Combo);
  // Selects only the class whose Id is (Indice AND 127) + 1.
  void SelectionnerClasse(uint8_t Indice);
  using TTableArticle::Selectionner;
  void Selectionner(TClasseCompte* Classe);
  // The first selected class (the second class in Id order is selected when
  // none is); nullptr for an empty table.
  TClasseCompte* ClasseSelectionnee();
  TClasseCompte* ClasseSelectionneeN(int I) const { return static_cast<TClasseCompte*>(ArticleSelectionne(I)); }
  TClasseCompte* ClasseTriee(int I) const { return static_cast<TClasseCompte*>(Article(I, 0, false)); }
  TClasseCompte* ChercherParIndice(int Indice) const;
  TClasseCompte* ChercherParId(int32_t Id) const { return static_cast<TClasseCompte*>(ArticleParId(Id)); }
};

// An account of the chart: a number of digits whose first digit is its
// class, and a label.
// The refusal of another VAT rate for an account that prices a validated
// invoice.
inline constexpr const char* MessageTVACompteFacture =
    "Modification impossible.\r\nCe compte est utilisé sur une facture validée.";

class TCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNumero = 10;
  static constexpr size_t LongueurLibelle = 120;

  std::string Numero;   // string[10]
  std::string Libelle;  // string[120]

  // The stored record, 136 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Numero, LongueurNumero);
    v.Chaine(Libelle, LongueurLibelle);
  }

  // The Id of the account's VAT rate (the account-VAT links of its base);
  // 0 when none or outside a base.
  int32_t IdTVA() const;
  // Sets or removes the account's VAT rate (IdTVA <= 0 removes it): refused
  // (False, the rate kept) in AccepterIdTVA's box.
  bool SetIdTVA(int32_t IdTVA);
  // Whether the account may take that VAT rate: not another one while it
  // prices a validated invoice (TarifsSurFactureValidee), said in one box
  // (MessageTVACompteFacture).
  bool AccepterIdTVA(int32_t IdTVA) const;
  // True when a component on the account prices something a validated
  // invoice holds (its tariff is used, TTableTarifCompose::EstUtilise): the
  // account's VAT rate is then that invoice's and stays.
  bool TarifsSurFactureValidee() const;
  // The leading digits of the number ("4111A" gives "4111").
  void PrefixeNumerique(std::string& Texte) const;
  std::string PrefixeNumerique() const {
    std::string s;
    PrefixeNumerique(s);
    return s;
  }
  // The first character as a digit (the class number); 0 for an empty number.
  int NumeroClasse() const;
  // NumeroClasse - 1 (-1 for an empty number); IndiceClasseSiNumero gives 0
  // for an empty number.
  int IndiceClasse() const { return NumeroClasse() - 1; }
  int IndiceClasseSiNumero() const { return Numero.empty() ? 0 : IndiceClasse(); }
  // The class of the base whose Id is the first digit.
  TClasseCompte* Classe() const;
  bool EstCompteBilan() const { return IndiceClasse() >= 0 && IndiceClasse() <= 4; }
  bool EstCompteCharge() const { return NumeroClasse() == 6; }
  bool EstCompteProduit() const { return NumeroClasse() == 7; }
  bool EstCompteSpecial() const { return NumeroClasse() == 8; }
  bool EstCompteRegroupement() const { return Numero.size() == 2; }
  bool EstCompteFournisseur() const { return Numero.size() > 2 && Numero.compare(0, 2, "40") == 0; }
  bool EstCompteBanque() const { return Numero.size() > 2 && Numero.compare(0, 2, "51") == 0; }
  bool FinitParNeuf() const { return Numero.size() > 1 && Numero.back() == '9'; }
  bool EstCompteTroisChiffresOuDizaine() const {
    return Numero.size() == 3 || (Numero.size() > 2 && Numero.back() == '0');
  }
  // number-label, e.g. "411-Clients (compte collectif)".
  void TexteNumeroLibelle(std::string& Texte) const { Texte = Numero + "-" + Libelle; }
};

// The chart of accounts, with the seven accounts the rest of the program
// takes by role.
class TTableCompte : public TTableArticle {
public:
  explicit TTableCompte(TComposant* AOwner, bool Possede = true);

  // Index 0: number without regard to case; index 1: label without regard
  // to case, then number. Both refuse equal keys.
  static constexpr int IndexNumero = 0;
  static constexpr int IndexLibelle = 1;

  // Codes of the number rules (VerifierNumero, ChangerNumero).
  static constexpr uint8_t NumeroTropCourt = 0;
  static constexpr uint8_t NumeroSansDeuxChiffres = 1;
  static constexpr uint8_t NumeroHorsClasses = 2;
  static constexpr uint8_t NumeroDejaUtilise = 3;
  static constexpr uint8_t NumeroAccepte = 4;
  // Over the number's width: refused, told in its box already.
  static constexpr uint8_t NumeroTropLong = 5;
  // Over the label's width (Changer): refused, told in its box already.
  static constexpr uint8_t LibelleTropLong = 6;
  // Answers of EtatSuppression.
  static constexpr uint8_t SuppressionReserve = 0;
  static constexpr uint8_t SuppressionUtilise = 1;
  static constexpr uint8_t SuppressionRegroupement = 2;
  static constexpr uint8_t SuppressionLibre = 3;

  // The reserved accounts, in their stored order (0 = none).
  int32_t IdCompteCaisse = 0;
  int32_t IdCompteBanque = 0;
  int32_t IdCompteClients = 0;
  int32_t IdCompteFacturesAEtablir = 0;
  int32_t IdCompteFournisseurs = 0;
  int32_t IdCompteTaxeSejourCollectee = 0;
  int32_t IdCompteTaxeSejourAReverser = 0;

  // The reserved ids, stored between the table's header and its records;
  // files older than 5.1.4.0 have no tourist-tax accounts.
  template <class V>
  void ChampsEntete(V& v) {
    v.Int32(IdCompteCaisse);
    v.Int32(IdCompteBanque);
    v.Int32(IdCompteClients);
    v.Int32(IdCompteFacturesAEtablir);
    v.Int32(IdCompteFournisseurs);
    if (!v.EstVersionAnterieure(5, 1, 4, 0)) {
      v.Int32(IdCompteTaxeSejourCollectee);
      v.Int32(IdCompteTaxeSejourAReverser);
    }
  }

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- reserved accounts ---
  TCompte* CompteCaisse() const { return ChercherParId(IdCompteCaisse); }
  TCompte* CompteBanque() const { return ChercherParId(IdCompteBanque); }
  TCompte* CompteClients() const { return ChercherParId(IdCompteClients); }
  TCompte* CompteFacturesAEtablir() const { return ChercherParId(IdCompteFacturesAEtablir); }
  TCompte* CompteFournisseurs() const { return ChercherParId(IdCompteFournisseurs); }
  TCompte* CompteTaxeSejourCollectee() const { return ChercherParId(IdCompteTaxeSejourCollectee); }
  TCompte* CompteTaxeSejourAReverser() const { return ChercherParId(IdCompteTaxeSejourAReverser); }
  // A new cash account; the manual movements of the former one move to it.
  // nullptr clears the reserved id.
  void SetCompteCaisse(TCompte* Compte);
  // SetCompteCaisse, and the statement links of the former account move too.
  void ChangerCompteCaisse(TCompte* Compte);
  // A new bank account: movements, payments booked through the bank and
  // statement links of the former one move to it.
  void ChangerCompteBanque(TCompte* Compte);
  // These three only store the Id, and do nothing for nullptr.
  void SetCompteClients(TCompte* Compte);
  void SetCompteFacturesAEtablir(TCompte* Compte);
  void SetCompteFournisseurs(TCompte* Compte);
  // True when the account belongs to a chart and is its cash account.
  static bool EstCompteCaisse(const TCompte* Compte);

  // --- lookups ---
  TCompte* Compte(int I) const { return static_cast<TCompte*>(ArticleParPosition(I)); }
  TCompte* ChercherParId(int32_t Id) const { return static_cast<TCompte*>(ArticleParId(Id)); }
  TCompte* CompteTrie(int I) const { return static_cast<TCompte*>(Article(I, IndexNumero, false)); }
  int IndiceTrie(const TCompte* Compte) const { return Position(Compte, IndexNumero, false); }
  TCompte* CompteSelectionne(int I) const { return static_cast<TCompte*>(ArticleSelectionne(I)); }
  // The account whose number equals Numero cut to 10 characters, without
  // regard to case; the first in Id order; nullptr when none.
  TCompte* ChercherParNumero(const std::string& Numero) const;
  TCompte* PremierCompteDeClasse(int Classe) const;
  TCompte* CompteDeClasse(int I, int Classe) const;
  int RangDansClasse(const TCompte* Compte) const;
  int NombreComptesClasseSelectionnee() const;

  // --- walks: Fonction(Sender, Compte, Param) until it answers True ---
  bool ParcourirPrefixe(const std::string& Prefixe, void* Param, TFonctionParcours Fonction, void* Sender) const;
  bool ParcourirClasse(int Classe, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // The accounts that refine Compte (whose digit prefix begins with its
  // own), in number order; Compte itself is not visited.
  bool ParcourirSousComptes(const TCompte* Compte, void* Param, TFonctionParcours Fonction, void* Sender) const;

  // --- creation and changes ---
  // nullptr when the number is used.
  TCompte* AjouterCompte(const std::string& Numero, const std::string& Libelle);
  TCompte* AjouterCompteDeClasse(const TClasseCompte* Classe);
  TCompte* AjouterCompteClient(const std::string& Libelle);
  TCompte* AjouterCompteFacturesAEtablir(const std::string& Libelle);
  // Number codes: NumeroTropLong (over 10 characters, refused in one box),
  // NumeroTropCourt, NumeroSansDeuxChiffres, NumeroHorsClasses,
  // NumeroDejaUtilise, NumeroAccepte; the old number kept unless accepted.
  uint8_t ChangerNumero(TCompte* Compte, const std::string& Numero);
  // The label taken whole: over 120 characters it is refused in one box
  // (told); not taken for nullptr or an account of another table.
  TEcritureTexte ChangerLibelle(TCompte* Compte, const std::string& Libelle);
  // The number and the label of the account's form, both checked before
  // either is written: the number's code as ChangerNumero's, or
  // LibelleTropLong (over 120 characters, refused in one box); refused, the
  // account keeps its number and its label.
  uint8_t Changer(TCompte* Compte, const std::string& Numero, const std::string& Libelle);

  // --- deletion ---
  bool EstCompteReserve(const TCompte* Compte) const;
  // SuppressionReserve, SuppressionRegroupement, SuppressionUtilise or
  // SuppressionLibre.
  uint8_t EtatSuppression(const TCompte* Compte) const;
  // The same for every account of a screen's fill, the records' use read
  // from Utilises (TUtilises(Base, TReference::Compte), made for the fill):
  // no table walked again for each account.
  uint8_t EtatSuppression(const TCompte* Compte, const TUtilises& Utilises) const;
  // False for nullptr and for a reserved account; does not test use.
  bool SupprimerCompte(TCompte*& Compte);
  bool SupprimerNonUtilises();

  // --- numbers ---
  static uint8_t VerifierNumero(const std::string& Numero);
  // The first free number from Base on whose last digit is not 0, 8 or 9.
  void NumeroLibre(int Base, std::string& Numero) const;

  // --- combo boxes: "number-label", with "-rate%" when the account has a VAT rate ---
  void RemplirComboAvecTVA(TListeCombo& Combo, int Index) const;
  void RemplirComboClasse(TListeCombo& Combo, int IndiceClasse) const;
  void RemplirComboTiers(TListeCombo& Combo) const;
  std::string TexteCombo(const TCompte* Compte) const;

  // --- the charges the books post on their own ---
  // The account a partner's commission is charged to ("6222") and the one
  // a payment's bank fee is ("627"), found by number; a chart that lacks
  // one (a file made before the books charged them) gets it the first time
  // it is asked for, linked in the income statement where a new base's
  // headings take it (NumeroCompteCommissions, NumeroCompteFraisBancaires).
  static constexpr const char* NumeroCompteCommissions = "6222";
  static constexpr const char* NumeroCompteFraisBancaires = "627";
  TCompte* CompteCommissions();
  TCompte* CompteFraisBancaires();

  // --- defaults of a new base ---
  void CreerPlanComptableParDefaut();
  void AffecterComptesAuxTarifs();

  // The check: a cash account, "53" "Caisse" made when needed.
  void VerifierCompteCaisse();

private:
  // Position in number order of the first account whose number is not
  // below the text (without regard to case).
  size_t PositionNumero(const std::string& Numero) const;
  TCompte* CompteCharge(const char* Numero, const char* Libelle);
  // The state of a deletion that the records' use does not decide (Etat),
  // and nullptr; or the base whose records decide it.
  TKOVABase* EtatSansUtilisation(const TCompte* Compte, uint8_t& Etat) const;
};
