// Partners, their products and the partner-sale relations.

#include "model/Partenaire.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/TransactionSaisie.h"
#include "model/LignesTexte.h"
#include "model/NaturePaiement.h"
#include "model/PrixFacture.h"
#include "model/Reference.h"
#include "model/RelevesPartenaires.h"
#include "model/Ressource.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"

namespace {

// The cast is unchecked: the helper is meant for records taken from a partner table, as the
// indexes and scans below do.
const TPartenaire& P(const TKOVAArticle* A) { return *static_cast<const TPartenaire*>(A); }
const TRelationVentePartenaire& Rel(const TKOVAArticle* A) { return *static_cast<const TRelationVentePartenaire*>(A); }

const char* const ErreurLectureProduit = "WinProduitPartenaire : Erreur de lecture";
const char* const ErreurEcritureProduit = "WinProduitPartenaire : Erreur d'écriture";

}  // namespace

// --- TPartenaire -------------------------------------------------------------------------------------------

bool TPartenaire::DeCoffrets() const { return dynamic_cast<const TTablePartenaireCFR*>(Owner) != nullptr; }

TKOVABase* TPartenaire::Base() const { return KOVABaseProprietaire(this); }

// Links are kept as Ids, with 0 for none, and looked up again at each call, so no pointer to a
// town is held here. The other links below follow the same pattern.
TVille* TPartenaire::Ville() const {
  const TKOVABase* b = Base();
  return b && IdVille != 0 ? static_cast<TVille*>(b->TableVille->ChercherParId(IdVille)) : nullptr;
}

TNaturePaiement* TPartenaire::NatureRemboursement() const {
  const TKOVABase* b = Base();
  return b && IdNatureRemboursement != 0 ? b->TableNaturePaiement->NatureParId(IdNatureRemboursement) : nullptr;
}

TCompteBancaire* TPartenaire::CompteBancaire() const {
  const TKOVABase* b = Base();
  return b && IdCompteBancaire != 0 ? CompteBancaireParId(*b, IdCompteBancaire) : nullptr;
}

TCompte* TPartenaire::ComptePartenaire() const {
  const TKOVABase* b = Base();
  return b && IdComptePartenaire != 0 ? b->TableCompte->ChercherParId(IdComptePartenaire) : nullptr;
}

TCompte* TPartenaire::CompteAttenteReglement() const {
  const TKOVABase* b = Base();
  return b && IdCompteAttenteReglement != 0 ? b->TableCompte->ChercherParId(IdCompteAttenteReglement) : nullptr;
}

// Goes through two links: the partner's Id gives the bank account, which gives its account in the
// chart. CompteBancaire() can answer nullptr, so CompteDuCompteBancaire has to accept it.
TCompte* TPartenaire::CompteBanque() const { return CompteDuCompteBancaire(CompteBancaire()); }

std::string TPartenaire::NomVille() const {
  const TVille* v = Ville();
  return v ? v->Nom : std::string();
}

void TPartenaire::SetVille(const TVille* Valeur) { IdVille = Valeur ? Valeur->Id : 0; }

// Finds the width by comparing member pointers: &TPartenaire::CodePostal gives 10. A member absent
// from the list, such as Nom, gives 0, so a new text field must be added here before SetTexte will
// take it.
size_t TPartenaire::LongueurTexte(std::string TPartenaire::*Champ) {
  static const std::pair<std::string TPartenaire::*, size_t> Largeurs[] = {
      {&TPartenaire::Adresse1, 255}, {&TPartenaire::Adresse2, 255}, {&TPartenaire::CodePostal, 10},
      {&TPartenaire::Telephone, 20}, {&TPartenaire::Fax, 20},       {&TPartenaire::Mail, 255},
      {&TPartenaire::Contact, 50},   {&TPartenaire::NumeroTVA, 16}};
  for (const auto& [C, Largeur] : Largeurs)
    if (C == Champ) return Largeur;
  return 0;
}

bool TPartenaire::SetTexte(std::string TPartenaire::*Champ, const std::string& Texte) {
  const size_t Largeur = LongueurTexte(Champ);
  // A width of 0 means the member is not one of the listed texts, and it is refused before the
  // text itself is looked at. On either refusal the old value stays.
  if (Largeur == 0 || !TexteAccepte(Largeur, Texte)) return false;
  this->*Champ = Texte;
  return true;
}

// An empty name removes the link and counts as a success. Otherwise the name is resolved to a
// town, created when needed; each false return leaves IdVille as it was.
bool TPartenaire::SetVilleSaisie(const std::string& Nom) {
  if (Nom.empty()) {
    SetVille(nullptr);
    return true;
  }
  if (!TexteAccepte(TRessource::LongueurNom, Nom)) return false;
  TKOVABase* b = Base();
  if (!b) return false;
  // The search comes before the addition so that a town already in the table is reused and its Id
  // shared between partners.
  TVille* v = b->TableVille->VilleParNom(Nom);
  if (!v) v = b->TableVille->AjouterVille(Nom);
  if (!v) return false;
  SetVille(v);
  return true;
}
// What the books read of a partner (its sales' and vouchers' postings)
// is written through its noted setters.
void TPartenaire::SetNatureRemboursement(const TNaturePaiement* Valeur) {
  // No nature is stored as Id 0, the value NatureRemboursement() reads back as nullptr.
  EcrireChampPrix(*this, IdNatureRemboursement, Valeur ? Valeur->Id : 0);
}
void TPartenaire::SetCompteBancaire(const TCompteBancaire* Valeur) {
  EcrireChampPrix(*this, IdCompteBancaire, IdDeCompteBancaire(Valeur));
}
void TPartenaire::SetComptePartenaire(const TCompte* Valeur) {
  EcrireChampPrix(*this, IdComptePartenaire, Valeur ? Valeur->Id : 0);
}
void TPartenaire::SetCompteAttenteReglement(const TCompte* Valeur) {
  EcrireChampPrix(*this, IdCompteAttenteReglement, Valeur ? Valeur->Id : 0);
}

void TPartenaire::SetPrepaiement(uint8_t Valeur) {
  // Setting the value already held does nothing at all: if AfficherSurFacture was cleared after
  // prepayment was switched on, setting 1 again does not put it back.
  if (Valeur == Prepaiement) return;
  EcrireChampPrix(*this, Prepaiement, Valeur);
  // Switching prepayment on also forces the display on the invoice. Switching it off leaves
  // AfficherSurFacture as it stands.
  if (Valeur) AfficherSurFacture = 1;
}

// --- TTablePartenaire --------------------------------------------------------------------------------------

TTablePartenaire::TTablePartenaire(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false,
               {[](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerSansCasse(P(A).Nom, P(B).Nom); }});
}

int64_t TTablePartenaire::TailleFlux() { return flux_table::TailleTable<TPartenaire>(*this); }

bool TTablePartenaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TPartenaire>(*this, F, Nombre, {TPartenaire::ErreurLecture});
}

bool TTablePartenaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TPartenaire>(*this, F, TPartenaire::ErreurEcriture);
}

std::unique_ptr<TPartenaire> TTablePartenaire::NouveauPartenaire() { return std::make_unique<TPartenaire>(this); }

TEcritureTexte TTablePartenaire::AjouterPartenaire(const std::string& Nom) {
  // The length is tested before anything is built, so the caller can tell a text that is too long
  // from an addition refused further down, which returns the default result.
  if (!TexteAccepte(TPartenaire::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  std::unique_ptr<TPartenaire> nouveau = NouveauPartenaire();
  // The name is the index key, so it has to be in place before Ajouter puts the record in order.
  nouveau->Nom = Nom;
  TPartenaire* p = Ajouter(true, std::move(nouveau));
  if (!p) return {};
  // The default links are filled in only once the record is accepted, so a refused name creates no
  // accounts in the chart. Both accounts are made from the partner's name. In a table without a
  // base the partner is still added, without these defaults.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    p->SetNatureRemboursement(b->TableNaturePaiement->NatureDeType(4));
    p->IdCompteBancaire = IdCompteBancaireDefaut(*b);
    p->SetComptePartenaire(b->TableCompte->AjouterCompteClient(p->Nom));
    p->SetCompteAttenteReglement(b->TableCompte->AjouterCompteFacturesAEtablir(p->Nom));
  }
  return TEcritureTexte::Selon(true);
}

TEcritureTexte TTablePartenaire::Renommer(TPartenaire* Partenaire, const std::string& Nom) {
  if (!TexteAccepte(TPartenaire::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  // Nom is the key of the index, so it is changed through ChangerCle rather than assigned. A null
  // partner gives the same result as a refused name, apart from the length, which is tested first.
  return TEcritureTexte::Selon(Partenaire && Partenaire->ChangerCle(&TPartenaire::Nom, Nom));
}

// What counts as use depends on the kind of table: partners of the RMS table are looked for among
// the sales, those of any other partner table among the invoices. Without a base or a partner the
// answer is false.
bool TTablePartenaire::EstUtilise(const TPartenaire* Partenaire) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Partenaire) return false;
  if (dynamic_cast<const TTablePartenaireRMS*>(this)) return b->TableVente->PartenaireUtilise(Partenaire->Id);
  return b->TableFacture->PartenaireUtilise(Partenaire->Id);
}

bool TTablePartenaire::SupprimerAvecProduits(TPartenaire*& Partenaire) {
  if (!Partenaire) return false;
  // The products go first: they are found by the partner's Id, which is read from the record about
  // to be deleted.
  if (TKOVABase* b = KOVABaseProprietaire(this))
    b->TableProduitPartenaire->SupprimerProduitsDePartenaire(Partenaire->Id);
  return Supprimer(Partenaire);
}

bool TTablePartenaire::SupprimerAvecCoffrets(TPartenaire*& Partenaire) {
  if (!Partenaire) return false;
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    // The vouchers are gathered in a list and deleted in a second pass, so that the walk does not
    // run over a table that is losing records. The list reaches AjouterArticleListe as an untyped
    // pointer, so its type must stay the one that function expects.
    std::vector<TKOVAArticle*> coffrets;
    b->TableCoffretCadeau->PourChaqueDePartenaire(Partenaire->Id, &coffrets, AjouterArticleListe);
    for (TKOVAArticle* a : coffrets) {
      auto* c = static_cast<TCoffretCadeau*>(a);
      b->TableCoffretCadeau->SupprimerCoffret(c);
    }
  }
  return Supprimer(Partenaire);
}

// --- what a partner offers ------------------------------------------------------------------------------

namespace {
const TArticlePartenaire& A(const TKOVAArticle* X) { return *static_cast<const TArticlePartenaire*>(X); }
}  // namespace

void TArticlePartenaire::SetPartenaire(const TPartenaire* Valeur) {
  // IdPartenaire is the leading key of the index below, so it goes through ChangerCle to keep the
  // record in its right place; no partner is stored as 0.
  ChangerCle(&TArticlePartenaire::IdPartenaire, Valeur ? Valeur->Id : 0);
}

TTableArticlePartenaire::TTableArticlePartenaire(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Sorted by partner, then by upper-cased name, so the articles of one partner lie side by side:
  // those of partner 3 all come before those of partner 5. DePartenaire depends on the partner
  // being the first key.
  AjouterIndex(false, {[](const TKOVAArticle* X, const TKOVAArticle* Y) {
                 if (const int c = flux_table::Comparer3(A(X).IdPartenaire, A(Y).IdPartenaire)) return c;
                 return flux_table::Comparer3(MajusculesAZ(A(X).Nom), MajusculesAZ(A(Y).Nom));
               }});
}

std::vector<TKOVAArticle*> TTableArticlePartenaire::DePartenaire(int32_t IdPartenaire) const {
  // The lambda must return the leading key of index 0, or the range would be cut in the wrong
  // place. The result is a separate list of pointers, which callers can walk while taking records
  // out of the table.
  return flux_table::Plage(*this, 0, IdPartenaire, [](const TKOVAArticle* a) { return A(a).IdPartenaire; });
}

bool TTableArticlePartenaire::PourChaqueDePartenaire(int32_t IdPartenaire, void* Param, TFonctionParcours Fonction,
                                                     void* Contexte) const {
  return ParcourirListe(DePartenaire(IdPartenaire), Param, Fonction, Contexte);
}

// --- products ---------------------------------------------------------------------------------------------

TPartenaire* TProduitPartenaire::Partenaire() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The Id is looked up in the RMS table, so IdPartenaire must be the Id of a partner of that
  // table and not of TablePartenaireCFR.
  return b ? b->TablePartenaireRMS->PartenaireParId(IdPartenaire) : nullptr;
}

int32_t TProduitPartenaire::TauxParGenre(int Genre) const {
  // -1 tells a genre out of range from a rate of 0, which is a value a product can hold.
  return Genre >= 0 && Genre < NombreGenres ? Taux[static_cast<size_t>(Genre)] : -1;
}

void TProduitPartenaire::SetTauxParGenre(int Genre, int32_t Valeur) {
  // A genre out of range is ignored without a word; the caller gets no sign that nothing was
  // stored.
  if (Genre >= 0 && Genre < NombreGenres) EcrireChampPrix(*this, Taux[static_cast<size_t>(Genre)], Valeur);
}

// The new default replaces every rate above 0, including one set separately for its genre, and
// leaves the others alone. With rates 550, 0 and 1000, a new default of 2000 gives 2000, 0 and
// 2000.
void TProduitPartenaire::SetTauxDefaut(int32_t Valeur) {
  if (Valeur == TauxDefaut) return;
  TauxDefaut = Valeur;
  for (int32_t& t : Taux)
    if (t > 0) t = Valeur;
  // The rates are written directly, so the change of price is noted once for the whole product,
  // after the last of them.
  NoterChangementPrix(this);
}

int64_t TTableProduitPartenaire::TailleFlux() { return flux_table::TailleTable<TProduitPartenaire>(*this); }

bool TTableProduitPartenaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TProduitPartenaire>(*this, F, Nombre, {ErreurLectureProduit});
}

bool TTableProduitPartenaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TProduitPartenaire>(*this, F, ErreurEcritureProduit);
}

TProduitPartenaire* TTableProduitPartenaire::AjouterProduit(const TPartenaire* Partenaire) {
  if (!Partenaire) return nullptr;
  auto p = std::make_unique<TProduitPartenaire>(this);
  // Set before Ajouter, because the index places the product by its partner first.
  p->IdPartenaire = Partenaire->Id;
  return Ajouter(true, std::move(p));
}

TEcritureTexte TTableProduitPartenaire::Renommer(TProduitPartenaire* Produit, const std::string& Nom) {
  if (!TexteAccepte(TProduitPartenaire::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(Produit && Produit->ChangerCle(&TProduitPartenaire::Nom, Nom));
}

void TTableProduitPartenaire::SupprimerProduitsDePartenaire(int32_t IdPartenaire) {
  // DePartenaire returns its own list, so removing products does not disturb the loop. Supprimer
  // clears the local pointer p, not the entry of the list.
  for (TKOVAArticle* a : DePartenaire(IdPartenaire)) {
    auto* p = static_cast<TProduitPartenaire*>(a);
    Supprimer(p);
  }
}

bool TTableProduitPartenaire::Supprimer(TProduitPartenaire*& Produit) {
  // The caller's pointer is cleared once the product is out of the table; on false it keeps its
  // value.
  if (!Produit || !Extraire(Produit)) return false;
  Produit = nullptr;
  return true;
}

bool TTableProduitPartenaire::EstUtilise(const TProduitPartenaire* Produit) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Produit && b->TableRelationVentePartenaire->ProduitUtilise(Produit->Id);
}

// --- partner-sale relations --------------------------------------------------------------------------------

TProduitPartenaire* TRelationVentePartenaire::Produit() const {
  const TKOVABase* b = Base();
  return b ? b->TableProduitPartenaire->ProduitParId(FIdProduit) : nullptr;
}

// The relation holds no partner Id: the partner is reached through the product, so changing the
// product can change the partner too. Each missing link on the way gives nullptr.
TPartenaire* TRelationVentePartenaire::Partenaire() const {
  const TProduitPartenaire* p = Produit();
  return p ? p->Partenaire() : nullptr;
}

TVente* TRelationVentePartenaire::Vente() const {
  const TKOVABase* b = Base();
  return b ? b->TableVente->VenteParId(FIdVente) : nullptr;
}

bool TRelationVentePartenaire::SetIdProduit(int32_t Id) {
  // The product and sale Ids are both keys of the first index and bear on prices, so each is
  // changed through ChangerClePrix and not by plain assignment.
  return ChangerClePrix(*this, &TRelationVentePartenaire::FIdProduit, Id);
}

bool TRelationVentePartenaire::SetIdVente(int32_t Id) {
  return ChangerClePrix(*this, &TRelationVentePartenaire::FIdVente, Id);
}

std::string TRelationVentePartenaire::NomProduit() const {
  const TProduitPartenaire* p = Produit();
  return p ? p->Nom : std::string();
}

std::string TRelationVentePartenaire::NumeroFactureTexte() const {
  // 0 stands for no number and is shown as an empty text. The two dates below follow the same
  // rule.
  return NumeroFacture != 0 ? std::to_string(NumeroFacture) : std::string();
}

std::string TRelationVentePartenaire::DateTexte() const { return Date != 0 ? DateCourte(Date) : std::string(); }

std::string TRelationVentePartenaire::DateReglementTexte() const {
  return DateReglement != 0 ? DateCourte(DateReglement) : std::string();
}

std::string TRelationVentePartenaire::NomHote(uint8_t Options) const {
  const TVente* v = Vente();
  return v ? v->NomHote(Options) : std::string();
}

// --- their table -------------------------------------------------------------------------------------------

TTableRelationVentePartenaire::TTableRelationVentePartenaire(TComposant* AOwner, bool Possede)
    : TTableReglementPartenaire(AOwner, Possede, IndexReleveTVA, IndexReleveBancaire) {
  // The indexes are reached by number elsewhere (IndexVente, IndexNumerotee, IndexReference), so
  // the order of these calls must keep matching those constants. Here the sale comes first, which
  // lets RelationDeVente cut out the range of one sale.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(std::tuple{Rel(A).IdVente(), Rel(A).IdProduit()},
                                              std::tuple{Rel(B).IdVente(), Rel(B).IdProduit()});
               }});
  // Numerotees() relies on this order: it finds the end of the numbered relations by bisection,
  // which needs them all at the front.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 // Numbered relations first, by number, then by Id.
                 if (const int c = flux_table::Comparer3(Rel(B).Numerotee != 0, Rel(A).Numerotee != 0)) return c;
                 // Both relations are on the same side at this point, so testing A is enough. Two
                 // that are not numbered skip the comparison of numbers and are ordered by Id
                 // alone.
                 if (Rel(A).Numerotee != 0)
                   if (const int c = flux_table::Comparer3(Rel(A).NumeroFacture, Rel(B).NumeroFacture)) return c;
                 return flux_table::Comparer3(A->Id, B->Id);
               }});
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return ComparerSansCasse(Rel(A).Reference, Rel(B).Reference);
               }});
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(Rel(A).IdReleveBancaire, Rel(B).IdReleveBancaire);
               }});
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(Rel(A).IdReleveTVA, Rel(B).IdReleveTVA);
               }});
}

int64_t TTableRelationVentePartenaire::TailleFlux() { return flux_table::TailleTable<TRelationVentePartenaire>(*this); }

bool TTableRelationVentePartenaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRelationVentePartenaire>(*this, F, Nombre, {TRelationVentePartenaire::ErreurLecture});
}

bool TTableRelationVentePartenaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationVentePartenaire>(*this, F, TRelationVentePartenaire::ErreurEcriture);
}

TRelationVentePartenaire* TTableRelationVentePartenaire::RelationDeVente(int32_t IdVente) const {
  const std::vector<TKOVAArticle*> l =
      flux_table::Plage(*this, IndexVente, IdVente, [](const TKOVAArticle* a) { return Rel(a).IdVente(); });
  // AjouterRelation refuses a sale that already has a relation, so the first of the range is the
  // one wanted.
  return l.empty() ? nullptr : static_cast<TRelationVentePartenaire*>(l.front());
}

TRelationVentePartenaire* TTableRelationVentePartenaire::AjouterRelation(int32_t IdVente, int32_t IdProduit) {
  TKOVABase* b = KOVABaseProprietaire(this);
  TVente* v = b ? b->TableVente->VenteParId(IdVente) : nullptr;
  const TProduitPartenaire* produit = b ? b->TableProduitPartenaire->ProduitParId(IdProduit) : nullptr;
  // A relation needs an existing sale and an existing product, and a sale takes one relation: to
  // replace it, ChangerProduit removes the old one first.
  if (!v || !produit || RelationDeVente(IdVente)) return nullptr;
  auto r = std::make_unique<TRelationVentePartenaire>(this);
  // The Ids, the reference and the bank statement are index keys, so they are set before Ajouter
  // sorts the relation in.
  r->SetIdVente(IdVente);
  r->SetIdProduit(IdProduit);
  r->Reference = NouvelleReference();
  r->IdReleveBancaire = IdReleveBancaireCourant(*b);
  r->Date = Aujourdhui();
  r->Memo = LignesVersTexte(PiedDefaut);
  TRelationVentePartenaire* relation = Ajouter(true, std::move(r));
  if (!relation) return nullptr;
  const TPartenaire* partenaire = produit->Partenaire();
  // The sale takes over the partner's prepayment setting, or 0 when the product leads to no
  // partner. This is done after the addition has succeeded, so a refused relation leaves the sale
  // as it was.
  v->FixerPrepayeePartenaire(partenaire ? partenaire->Prepaiement : 0);
  return relation;
}

TRelationVentePartenaire* TTableRelationVentePartenaire::ChangerProduit(int32_t IdVente,
                                                                        const TProduitPartenaire* Produit) {
  // The old relation must go first, or AjouterRelation would refuse the sale. Nothing is carried
  // over from it: the new one starts with its own reference and today's date. Without a product
  // the sale is simply left with no relation.
  if (TRelationVentePartenaire* r = RelationDeVente(IdVente)) SupprimerRelation(r);
  return Produit ? AjouterRelation(IdVente, Produit->Id) : nullptr;
}

// Looks for the first gap in today's references by walking the sorted index and the numbers side
// by side. With 1, 2 and 4 in use, the walk matches 1 and 2, meets 4 where 3 is expected, and
// returns the reference for 3.
std::string TTableRelationVentePartenaire::NouvelleReference() const {
  const TJour jour = Aujourdhui();
  std::string zero, candidate;
  FormaterReference(jour, 0, zero);
  const auto& v = Tri(IndexReference)->Articles;
  // Starts the walk at the first reference not below number 0 of today, which skips those sorted
  // earlier. The comparison must be the one the index is sorted with, or the bisection would go
  // astray.
  auto it = std::lower_bound(v.begin(), v.end(), zero, [](const TKOVAArticle* a, const std::string& r) {
    return ComparerSansCasse(Rel(a).Reference, r) < 0;
  });
  int n = 1;
  for (; n < 999; ++n, ++it) {
    FormaterReference(jour, n, candidate);
    if (it == v.end() || Rel(*it).Reference != candidate) break;
  }
  // Formatted again because the loop can run out: the last candidate tried is then 998, while n
  // has reached 999.
  FormaterReference(jour, n, candidate);
  return candidate;
}

void TTableRelationVentePartenaire::NumeroterFacture(TRelationVentePartenaire* Relation) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The relation must be the very record this table holds under its Id; a pointer to a copy or to
  // another table's record is turned away before a number is used.
  if (!Relation || !b || RelationParId(Relation->Id) != Relation) return;
  // The next number of the series that invoices and credit notes share.
  const int32_t numero = b->CompteurNumerotation();
  // NumeroFacture and Numerotee are both keys of IndexNumerotee, so they change together inside
  // one ChangerCle, and the relation is moved in the index with both values in place.
  ChangerCle(
      Relation,
      [&] {
        Relation->NumeroFacture = numero;
        Relation->Numerotee = 1;
      },
      [] {});
  // Its number issued: no dialog's cancel takes it back.
  if (Relation->Numerotee) TTransactionSaisie::Definitif(*b);
}

// Numerotees() covers every value other than 0, and this count keeps those equal to 1.
int TTableRelationVentePartenaire::NombreNumerotees() const {
  const std::span<TKOVAArticle* const> n = Numerotees();
  return static_cast<int>(
      std::count_if(n.begin(), n.end(), [](const TKOVAArticle* a) { return Rel(a).Numerotee == 1; }));
}

std::span<TKOVAArticle* const> TTableRelationVentePartenaire::Numerotees() const {
  // The result is a view into the index's own array, not a copy: it must not be kept across an
  // addition, a removal or a change of key in this table.
  const auto& v = Tri(IndexNumerotee)->Articles;
  const auto fin =
      std::partition_point(v.begin(), v.end(), [](const TKOVAArticle* a) { return Rel(a).Numerotee != 0; });
  return {v.data(), static_cast<size_t>(fin - v.begin())};
}

bool TTableRelationVentePartenaire::FixerDateReglement(TRelationVentePartenaire* Relation, TJour Jour) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!Relation || RelationParId(Relation->Id) != Relation) return false;
  // Worked out on local copies first, so that the date and both statements are then written in one
  // change.
  int32_t banque = Relation->IdReleveBancaire, tva = Relation->IdReleveTVA;
  // A day below 1 means not paid, and takes the relation out of both statements.
  if (Jour < 1) {
    banque = tva = 0;
  } else if (b) {
    // A statement already assigned is kept; a missing one is filled from the day of payment. With
    // bank statement 7 and VAT statement 0, the bank stays at 7 and the VAT gets the one for Jour.
    // Without a base, the date alone changes.
    if (banque == 0) banque = IdReleveBancaireDuJour(*b, IdCompteBancaireDefaut(*b), Jour);
    if (tva == 0) tva = IdReleveTVADuJour(*b, Jour);
  }
  // The two statement Ids are index keys, hence the change through ChangerCle.
  ChangerCle(
      Relation,
      [&] {
        Relation->DateReglement = Jour;
        Relation->IdReleveBancaire = banque;
        Relation->IdReleveTVA = tva;
      },
      [] {});
  return true;
}

bool TTableRelationVentePartenaire::FixerReference(TRelationVentePartenaire* Relation, const std::string& Texte) {
  if (!Relation || !TexteAccepte(TRelationVentePartenaire::LongueurReference, Texte)) return false;
  // Compared case-sensitively, although the index ignores case: a change of capitals alone is
  // still stored. An identical text answers true without touching the index.
  if (Relation->Reference != Texte) Relation->ChangerCle(&TRelationVentePartenaire::Reference, Texte);
  return true;
}

void TTableRelationVentePartenaire::FixerReleveTVA(TRelationVentePartenaire* Relation, int32_t IdReleve) {
  // An unchanged Id is skipped, which spares a pointless move in the index.
  if (Relation && Relation->IdReleveTVA != IdReleve)
    Relation->ChangerCle(&TRelationVentePartenaire::IdReleveTVA, IdReleve);
}

void TTableRelationVentePartenaire::FixerReleveBancaire(TRelationVentePartenaire* Relation, int32_t IdReleve) {
  if (Relation && Relation->IdReleveBancaire != IdReleve)
    Relation->ChangerCle(&TRelationVentePartenaire::IdReleveBancaire, IdReleve);
}

bool TTableRelationVentePartenaire::ProduitUtilise(int32_t IdProduit) const {
  // Scans every relation, because no index begins with the product: in the sale index it comes
  // second.
  return std::any_of(Articles.begin(), Articles.end(),
                     [&](const TKOVAArticle* a) { return Rel(a).IdProduit() == IdProduit; });
}

// --- the accounts partners keep in use ---------------------------------------------------------------------

namespace {
// An account is in use when a partner has it as its own account, as its account awaiting
// settlement, or through its bank account. NoterComptesDePartenaires goes over the same three
// links, so a link added to one must be added to the other.
bool CompteDePartenaire(const TTablePartenaire& Partenaires, const TKOVAArticle& Compte) {
  return std::any_of(Partenaires.Articles.begin(), Partenaires.Articles.end(), [&](const TKOVAArticle* a) {
    const TPartenaire& p = P(a);
    if (p.IdComptePartenaire == Compte.Id || p.IdCompteAttenteReglement == Compte.Id) return true;
    const TCompte* banque = p.CompteBanque();
    return banque && banque->Id == Compte.Id;
  });
}
}  // namespace

bool CompteUtiliseParPartenaireCFR(TKOVABase& Base, const TKOVAArticle& Compte) {
  return CompteDePartenaire(*Base.TablePartenaireCFR, Compte);
}

bool CompteUtiliseParPartenaireRMS(TKOVABase& Base, const TKOVAArticle& Compte) {
  return CompteDePartenaire(*Base.TablePartenaireRMS, Compte);
}

namespace {
// The bank account's account is found in the chart by its Id: the same
// record as the one asked exactly when the same Id.
void NoterComptesDePartenaires(const TTablePartenaire& Partenaires, TUtilises& Utilises) {
  // Marks the accounts of all partners in a single pass, instead of scanning the partners again
  // for each account asked about. The first two Ids are passed on as they stand, 0 included when a
  // partner has no such account.
  for (const TKOVAArticle* a : Partenaires.Articles) {
    const TPartenaire& p = P(a);
    Utilises.Noter(p.IdComptePartenaire);
    Utilises.Noter(p.IdCompteAttenteReglement);
    if (const TCompte* banque = p.CompteBanque()) Utilises.Noter(banque->Id);
  }
}
}  // namespace

void ComptesUtilisesParPartenaireCFR(TKOVABase& Base, TUtilises& Utilises) {
  NoterComptesDePartenaires(*Base.TablePartenaireCFR, Utilises);
}

void ComptesUtilisesParPartenaireRMS(TKOVABase& Base, TUtilises& Utilises) {
  NoterComptesDePartenaires(*Base.TablePartenaireRMS, Utilises);
}

bool TTablePartenaire::AvecCompteBancaire(int32_t IdCompteBancaire) const {
  // Id 0 is ruled out first: it means no bank account, and would otherwise match every partner
  // without one.
  return IdCompteBancaire != 0 && std::any_of(Articles.begin(), Articles.end(), [&](const TKOVAArticle* a) {
           return static_cast<const TPartenaire*>(a)->IdCompteBancaire == IdCompteBancaire;
         });
}

// --- partner-sale relations in the bank and VAT statements -------------------------------------------

// A relation gets a bank statement as soon as it is made: until it is paid
// it brings nothing, as in the bank journal; then what the partner pays,
// less the commission the house pays it on a sale it collected whole.
int64_t TTableRelationVentePartenaire::MontantBanque(const TKOVAArticle& Enregistrement) const {
  const auto& r = static_cast<const TRelationVentePartenaire&>(Enregistrement);
  const TKOVABase* b = r.Base();
  // The sale is looked up only for a settled relation that has a product; in all other cases v
  // stays nullptr and the amount is 0.
  const TVente* v = b && r.IdProduit() != 0 && r.EstRegle() ? b->TableVente->VenteParId(r.IdVente()) : nullptr;
  // Widened to 64 bits before the subtraction. A net of 20000 with a commission of 3000 brings
  // 17000 to the statement.
  return v ? int64_t{v->TotalNetPartenaire()} - TPassationExercice::CommissionPartenaire(*v) : 0;
}

int32_t TTableRelationVentePartenaire::VenteEnregistrement(const TKOVAArticle& Enregistrement) const {
  return static_cast<const TRelationVentePartenaire&>(Enregistrement).IdVente();
}
