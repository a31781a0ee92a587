#pragma once
// Partners (unit WinPartenaire): the third parties through which the
// establishment sells. TTablePartenaireRMS keeps the agencies and platforms
// that sell its products ("Autres partenaires"); TTablePartenaireCFR the
// firms that issue gift boxes (CoffretCadeau.h). A selling partner has
// products (unit WinProduitPartenaire), each with the share that the
// partner keeps on each kind of sold item; a sale made through a partner
// carries one partner-sale relation (unit WinRelationVentePartenaire) that
// names the product, holds the reference and the partner invoice number,
// and records when the partner paid.
//
// The shares themselves are applied by the stays, invoice lines and booked
// packages and summed by the sale.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"
#include "model/RelevesPartenaires.h"

class TCompte;
class TCompteBancaire;
class TNaturePaiement;
class TReleveBancaire;
class TReleveTVA;
class TVille;
class TVente;
class TKOVABase;
class TTablePartenaire;

class TPartenaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 966;
  static constexpr size_t LongueurNom = 50;
  static constexpr const char* ErreurLecture = "WinPartenaire : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinPartenaire : Erreur d'écriture";

  std::string Nom;  // unique in its table without regard to case
  int32_t IdVille = 0;
  int32_t IdNatureRemboursement = 0;     // the means by which the partner pays
  int32_t IdCompteBancaire = 0;          // the bank account that receives its money
  int32_t IdComptePartenaire = 0;        // its account of the chart (41...)
  int32_t IdCompteAttenteReglement = 0;  // "... en attente de règlement" (413...)
  // The contact's texts, written through SetTexte (widths: LongueurTexte).
  std::string Adresse1, Adresse2;        // 255 each
  std::string CodePostal;                // 10
  std::string Telephone, Fax;            // 20 each
  std::string Mail;                      // 255
  std::string Contact;                   // 50
  std::string NumeroTVA;                 // 16, intra-community VAT number
  uint8_t AfficherSurFacture = 1;        // the amounts paid to it show on the guest's invoice
  uint8_t Prepaiement = 1;               // 1: it collects the whole price and pays the establishment's part back
  TOctetsLus OctetsLus;                  // the texts' bytes as read

  // Current layout (from 5.1.3.0), 966 bytes. Files from 5.1.2.0 lack the
  // prepayment byte; older files also lack the VAT number, and a gift-box
  // partner's record also lacks the show-on-invoice byte.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Nom, 50);
    v.Int32(IdVille);
    v.Int32(IdNatureRemboursement);
    v.Int32(IdCompteBancaire);
    v.Int32(IdComptePartenaire);
    v.Int32(IdCompteAttenteReglement);
    OctetsLus.Chaine(v, 1, Adresse1, 255);
    OctetsLus.Chaine(v, 2, Adresse2, 255);
    OctetsLus.Chaine(v, 3, CodePostal, 10);
    OctetsLus.Chaine(v, 4, Telephone, 20);
    OctetsLus.Chaine(v, 5, Fax, 20);
    OctetsLus.Chaine(v, 6, Mail, 255);
    OctetsLus.Chaine(v, 7, Contact, 50);
    if (v.EstVersionAnterieure(5, 1, 2, 0)) {
      if (!DeCoffrets()) v.Octet(AfficherSurFacture);
      return;
    }
    OctetsLus.Chaine(v, 8, NumeroTVA, 16);
    v.Octet(AfficherSurFacture);
    if (!v.EstVersionAnterieure(5, 1, 3, 0)) v.Octet(Prepaiement);
  }
  // True in the gift-box partners' table.
  bool DeCoffrets() const;

  TKOVABase* Base() const;
  // --- lookups (nullptr when none) ---
  TVille* Ville() const;
  TNaturePaiement* NatureRemboursement() const;
  TCompteBancaire* CompteBancaire() const;
  TCompte* ComptePartenaire() const;
  TCompte* CompteAttenteReglement() const;
  // The account of the chart of its bank account.
  TCompte* CompteBanque() const;
  std::string NomVille() const;
  // --- setters: the object's Id, 0 for nullptr ---
  void SetVille(const TVille* Ville);
  void SetNatureRemboursement(const TNaturePaiement* Nature);
  void SetCompteBancaire(const TCompteBancaire* Compte);
  void SetComptePartenaire(const TCompte* Compte);
  void SetCompteAttenteReglement(const TCompte* Compte);
  // Stores a new value; prepayment on also shows the amounts on the invoice.
  void SetPrepaiement(uint8_t Valeur);

  // The width of a text of the contact (Adresse1 ... NumeroTVA); 0 for
  // another member.
  static size_t LongueurTexte(std::string TPartenaire::*Champ);
  // A text of the contact as typed, taken whole: one over its width is
  // refused in the box (false), the old one kept.
  bool SetTexte(std::string TPartenaire::*Champ, const std::string& Texte);
  // The town typed by its name: the town of that name, added to the towns
  // when none has it; none for an empty name. A name over a town's width
  // is refused in the box (false), nothing changed.
  bool SetVilleSaisie(const std::string& Nom);
};

// One index: the name without regard to case, equal names refused.
class TTablePartenaire : public TTableArticle {
public:
  explicit TTablePartenaire(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new partner owned by the table, not added.
  std::unique_ptr<TPartenaire> NouveauPartenaire();
  // A new partner of that name with the means of payment of type 4, the
  // base's default bank account, a new customer account and a new account
  // awaiting payment, both labelled with its name; refused, nothing added,
  // when the name passes 50 characters (told in the box: RefusDit) or is
  // taken.
  TEcritureTexte AjouterPartenaire(const std::string& Nom);
  // Refused, the old name kept, when the name passes its width (told in the
  // box: RefusDit) or another partner has it.
  TEcritureTexte Renommer(TPartenaire* Partenaire, const std::string& Nom);
  TPartenaire* PartenaireParId(int32_t Id) const { return static_cast<TPartenaire*>(ArticleParId(Id)); }
  TPartenaire* PartenaireParNom(int Position) const { return static_cast<TPartenaire*>(Article(Position, 0, false)); }
  TPartenaire* PartenaireSelectionne(int I) const { return static_cast<TPartenaire*>(ArticleSelectionne(I)); }
  // Selling partners: a sale's partner relation leads to it (through its
  // product). Gift-box partners: an invoice holds a voucher of one of its
  // boxes. The screens ask before deleting.
  bool EstUtilise(const TPartenaire* Partenaire) const;
  bool SupprimerPartenaire(TPartenaire*& Partenaire) { return Supprimer(Partenaire); }
  // Its products, then the partner.
  bool SupprimerAvecProduits(TPartenaire*& Partenaire);
  // Its gift boxes, then the partner.
  bool SupprimerAvecCoffrets(TPartenaire*& Partenaire);
  // A partner of the table has that bank account.
  bool AvecCompteBancaire(int32_t IdCompteBancaire) const;
};

// Selling partners ("Autres partenaires").
class TTablePartenaireRMS : public TTablePartenaire {
public:
  using TTablePartenaire::TTablePartenaire;
};

// Gift-box partners.
class TTablePartenaireCFR : public TTablePartenaire {
public:
  using TTablePartenaire::TTablePartenaire;
};

// What a partner offers, each in a table of its own: a selling partner's
// products (TProduitPartenaire), a gift-box partner's boxes
// (TCoffretCadeau, CoffretCadeau.h). Each names its partner and has a name
// unique among the partner's; each record declares its stored fields
// itself.
class TArticlePartenaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;

  int32_t IdPartenaire = 0;
  std::string Nom;

  // The partner's Id (0 for nullptr), re-keyed in its table.
  void SetPartenaire(const TPartenaire* Partenaire);
};

// One index: partner, then name (upper-cased), equal keys refused.
class TTableArticlePartenaire : public TTableArticle {
public:
  explicit TTableArticlePartenaire(TComposant* AOwner, bool Possede = true);

  // The partner's articles in index order (by name) until Fonction(Contexte,
  // article, Param) answers True (the next one taken before the call).
  bool PourChaqueDePartenaire(int32_t IdPartenaire, void* Param, TFonctionParcours Fonction,
                              void* Contexte = nullptr) const;

protected:
  // The partner's articles in index order.
  std::vector<TKOVAArticle*> DePartenaire(int32_t IdPartenaire) const;
};

// The kinds of item a partner's share applies to.
enum : int { gpNuits = 0, gpLitsSupp = 1, gpRepas = 2, gpSupplements = 3, gpPrestations = 4 };

// IdPartenaire: a partner of TTablePartenaireRMS.
class TProduitPartenaire : public TArticlePartenaire {
public:
  using TArticlePartenaire::TArticlePartenaire;

  static constexpr int TailleEnregistrement = 83;
  static constexpr int NombreGenres = 5;

  int32_t TauxDefaut = 3000;
  // The partner's share on each kind, hundredths of a percent; -1: none.
  std::array<int32_t, NombreGenres> Taux{3000, 3000, -1, -1, -1};
  TOctetsLus OctetsLus;

  // From 4.9.7.0: Id, partner, name, the five rates, default rate (83
  // bytes); before 5.0.0.0 a rate of 0 means none. Older files: one byte per
  // kind in place of the rates (68 bytes): a kind whose byte is set takes
  // the default rate, the others keep a new product's.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdPartenaire);
    OctetsLus.Chaine(v, 0, Nom, 50);
    if (v.EstVersionAnterieure(4, 9, 7, 0)) {
      if constexpr (V::Lecture) {
        std::array<uint8_t, NombreGenres> genres{};
        v.Octets(genres);
        v.Int32(TauxDefaut);
        for (int g = 0; g < NombreGenres; ++g)
          if (genres[static_cast<size_t>(g)]) Taux[static_cast<size_t>(g)] = TauxDefaut;
      } else {
        v.Ignorer(NombreGenres);
        v.Int32(TauxDefaut);
      }
      return;
    }
    for (int32_t& t : Taux) v.Int32(t);
    v.Int32(TauxDefaut);
    if constexpr (V::Lecture) {
      if (v.EstVersionAnterieure(5, 0, 0, 0))
        for (int32_t& t : Taux)
          if (t == 0) t = -1;
    }
  }

  TPartenaire* Partenaire() const;
  // The share on a kind (0 nights ... 4 services); -1 for none or a kind
  // out of range.
  int32_t TauxParGenre(int Genre) const;
  void SetTauxParGenre(int Genre, int32_t Valeur);
  // A new default rate; every kind whose rate is above 0 takes it.
  void SetTauxDefaut(int32_t Valeur);
};

class TTableProduitPartenaire : public TTableArticlePartenaire {
public:
  using TTableArticlePartenaire::TTableArticlePartenaire;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new product of the partner with the defaults and an empty name;
  // nullptr when the partner has a product with an empty name.
  TProduitPartenaire* AjouterProduit(const TPartenaire* Partenaire);
  // Refused, the old name kept, when the name passes its width (told in the
  // box: RefusDit) or the partner has a product of that name.
  TEcritureTexte Renommer(TProduitPartenaire* Produit, const std::string& Nom);
  TProduitPartenaire* ProduitParId(int32_t Id) const { return static_cast<TProduitPartenaire*>(ArticleParId(Id)); }
  TProduitPartenaire* ProduitSelectionne(int I) const {
    return static_cast<TProduitPartenaire*>(ArticleSelectionne(I));
  }
  void SupprimerProduitsDePartenaire(int32_t IdPartenaire);
  // Takes it out and frees it (no other test).
  bool Supprimer(TProduitPartenaire*& Produit);
  // A partner-sale relation refers to it.
  bool EstUtilise(const TProduitPartenaire* Produit) const;
};

// --- partner-sale relations -----------------------------------------------------------------------------

class TRelationVentePartenaire : public TReglementPartenaire {
public:
  using TReglementPartenaire::TReglementPartenaire;

  static constexpr int TailleFixe = 110;  // without the memo
  static constexpr size_t LongueurReference = 50;
  static constexpr const char* ErreurLecture = "WinRelationVentePartenaire : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinRelationVentePartenaire : Erreur d'écriture";

  // The product and the sale (priced: a sale with a relation is a partner's
  // sale, and its invoices count the partner's VAT). Each setter moves the
  // base's pricing stamp and, on a relation its table holds, re-keys it:
  // False (nothing changed) when the sale has a relation with that product.
  int32_t IdProduit() const { return FIdProduit; }
  int32_t IdVente() const { return FIdVente; }
  bool SetIdProduit(int32_t Id);
  bool SetIdVente(int32_t Id);

  TJour DateReglement = 0;    // the day the partner paid; 0: not paid
  TJour Date = 0;             // the day the relation was made
  std::string Reference;      // YYMMDD and a three-digit number by default
  std::string TexteReserve;   // string[19], always empty
  uint8_t Numerotee = 0;      // 1 once the partner invoice has its number
  int32_t NumeroFacture = 0;  // the partner invoice's number
  uint8_t OctetReserve = 0;
  TOctetsLus OctetsLus;

  // From 5.0.0.0: 110 bytes and the memo. Older files: 211 bytes and the
  // memo, with three fields of their own (read and dropped) and no invoice
  // number; a relation paid then counts as numbered.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdProduit);
    v.Int32(IdReleveBancaire);
    v.Int32(IdReleveTVA);
    v.Int32(FIdVente);
    if (v.EstVersionAnterieure(5, 0, 0, 0)) {
      v.Ignorer(51);
      OctetsLus.Chaine(v, 0, Reference, 50);
      v.Int32(DateReglement);
      v.Ignorer(4);
      v.Int32(Date);
      v.Ignorer(51);
      if constexpr (V::Lecture) Numerotee = DateReglement > 0 ? 1 : 0;
    } else {
      OctetsLus.Chaine(v, 0, Reference, 50);
      v.Int32(DateReglement);
      v.Int32(Date);
      v.Int32(NumeroFacture);
      v.Octet(Numerotee);
    }
    v.Octet(Pointe);
    v.Octet(OctetReserve);
    OctetsLus.Chaine(v, 1, TexteReserve, 19);
    v.Variable(TTexteLong{Memo});
  }

  // --- lookups (nullptr when missing) ---
  class TProduitPartenaire* Produit() const;
  // Through the product (its partner answers the shared lookups).
  TPartenaire* Partenaire() const override;
  TVente* Vente() const;
  bool EstRegle() const { return DateReglement > 0; }
  // --- texts ---
  std::string NomProduit() const;
  std::string NumeroFactureTexte() const;  // empty when 0
  std::string DateTexte() const;           // short date, empty when 0
  std::string DateReglementTexte() const;
  // The guest of the relation's sale (TVente::NomHote).
  std::string NomHote(uint8_t Options = 0) const;

private:
  int32_t FIdProduit = 0;
  int32_t FIdVente = 0;
};

// Five indexes: 0 sale, then product (equal keys refused: a sale has one
// relation); 1 numbered ones first (by number), then Id; 2 reference
// without regard to case; 3 bank statement; 4 VAT statement.
class TTableRelationVentePartenaire : public TTableReglementPartenaire {
public:
  static constexpr int IndexVente = 0;
  static constexpr int IndexNumerotee = 1;
  static constexpr int IndexReference = 2;
  static constexpr int IndexReleveBancaire = 3;
  static constexpr int IndexReleveTVA = 4;

  // PiedDefaut: the partner footer.
  explicit TTableRelationVentePartenaire(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // The sale's relation, nullptr when none.
  TRelationVentePartenaire* RelationDeVente(int32_t IdVente) const;
  TRelationVentePartenaire* RelationParId(int32_t Id) const {
    return static_cast<TRelationVentePartenaire*>(ArticleParId(Id));
  }
  // A new relation of the sale with the product (a new reference, the
  // current bank statement, today, the default memo); the sale then takes
  // the partner's prepayment byte. nullptr, nothing done, when the sale is
  // missing or has a relation, or no product has the Id.
  TRelationVentePartenaire* AjouterRelation(int32_t IdVente, int32_t IdProduit);
  // The sale's relation deleted, then a new one with the product (nullptr
  // without product).
  TRelationVentePartenaire* ChangerProduit(int32_t IdVente, const TProduitPartenaire* Produit);
  // Today's reference with the first number from 1 that no relation has.
  std::string NouvelleReference() const;
  // The shared document number, numbered := 1.
  void NumeroterFacture(TRelationVentePartenaire* Relation);
  int NombreNumerotees() const;
  // The relations marked numbered (any mark but 0), in the order of their
  // numbers: the head of index 1.
  std::span<TKOVAArticle* const> Numerotees() const;
  // The payment date; a day below 1 clears both statements; otherwise the
  // statements it lacks are those of the day (found or made). True.
  bool FixerDateReglement(TRelationVentePartenaire* Relation, TJour Jour);
  // The reference typed, taken whole; one over its width is refused in one
  // box (false), the old one kept.
  bool FixerReference(TRelationVentePartenaire* Relation, const std::string& Texte);
  void FixerReleveTVA(TRelationVentePartenaire* Relation, int32_t IdReleve);
  void FixerReleveBancaire(TRelationVentePartenaire* Relation, int32_t IdReleve);
  bool SupprimerRelation(TRelationVentePartenaire*& Relation) { return Supprimer(Relation); }
  // --- in the bank and VAT statements (TTableComptabilisee; the walks and
  // the reconciled byte are the shared table's). The bank receives what
  // the sale bills to the partner once the partner has paid, when the
  // relation names a product; a relation whose sale is gone brings
  // nothing. ---
  int64_t MontantBanque(const TKOVAArticle& Enregistrement) const override;
  int32_t VenteEnregistrement(const TKOVAArticle& Enregistrement) const override;
  // True when a relation refers to the product.
  bool ProduitUtilise(int32_t IdProduit) const;
};
