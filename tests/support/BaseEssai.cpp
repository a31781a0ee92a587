/*
 * Fills a TKOVABase with linked test data and reports each step that fails through GoogleTest. The
 * free functions work on a base passed to them, while the TBaseEssai methods use the one the
 * object owns and partly build on those functions. Billing helpers go from the sale to its current
 * invoice through Vente->Facture(), then attach meals, stays, vouchers or payments by Id.
 * Functions that return a pointer use non-fatal expectations and may return null. The void ones
 * also use ASSERT, which leaves only that helper, so the calling test carries on.
 */
#include "support/BaseEssai.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LibKOVA/core/Flux.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "support/MontantPaiement.h"

// The default content must exist before any helper runs: they look up accounts by number and
// reprice tariffs that are already there.
TBaseEssai::TBaseEssai() : Base(std::make_unique<TKOVABase>()) { Base->PreparerNouveauFichier(); }

THote* TBaseEssai::Hote(const std::string& Nom, const std::string& Prenom) {
  THote* h = Base->TableHote->CreerHote(Nom, "", 0);
  EXPECT_NE(h, nullptr) << "guest " << Nom;
  if (h && !Prenom.empty()) Base->TableHote->SetPrenom(h, Prenom);
  return h;
}

TVente* TBaseEssai::Vente(const THote* Hote, TJour Date) {
  // The parameter hides the method of the same name, hence this->. The counter is raised first, so
  // the names run "Hote 1", "Hote 2" and so on, and guests created by name don't advance it.
  if (!Hote) Hote = this->Hote("Hote " + std::to_string(++NombreHotes));
  // Id 0 is passed when the guest could not be created, which avoids reading through a null
  // pointer.
  TVente* v = Base->TableVente->CreerVente(Hote ? Hote->Id : 0, Date, 0);
  EXPECT_NE(v, nullptr) << "sale of " << DateCourte(Date);
  return v;
}

THebergement* TBaseEssai::Hebergement(const std::string& Nom) {
  THebergement* h = Base->TableHebergement->CreerHebergement(Nom, TVente::SansCouleur, 0, 2, 0);
  EXPECT_NE(h, nullptr) << "unit " << Nom;
  return h;
}

void FixerPrixNuit(TKOVABase& Base, THebergement* Hebergement, int32_t Montant) {
  ASSERT_NE(Hebergement, nullptr);
  int prix = 0;
  // The table holds the tariffs of all units, so the loop keeps those whose element is this unit,
  // whatever their season, level or start day.
  for (TKOVAArticle* a : Base.TableTarifHebergement->Articles) {
    auto* t = static_cast<TTarifCompose*>(a);
    if (t->IdElement() != Hebergement->Id || t->Composants().empty()) continue;
    // Only the first component is changed. A tariff with further components keeps their amounts on
    // top of this one.
    t->Composants()[0]->SetMontant(Montant);
    ++prix;
  }
  // A price changed in place, as the tariff editor reports it.
  Base.NoterChangementPrix();
  // Without this check, a unit that has no priced tariff would go unnoticed and later amounts
  // would be wrong for no visible reason.
  EXPECT_GT(prix, 0) << "no tariff for unit " << Hebergement->Id;
}

void FixerPrixSejour(TKOVABase& Base, TSejour* Sejour, int32_t Montant) {
  ASSERT_NE(Sejour, nullptr);
  // This reprices the whole unit, not just this stay. Because the night price is the same constant
  // on each call, pricing a second stay of the unit leaves the gross amount behind the first one's
  // discount as it was.
  FixerPrixNuit(Base, Sejour->Hebergement(), PrixNuitRemise);
  // Keeps the discount from going negative: the target can't exceed the gross price of the nights.
  ASSERT_GE(Sejour->MontantHebergement(), Montant);
  // If the nights come to 2000000 and the target is 15000, the discount is 1985000.
  Sejour->FixerMontantRemiseHebergement(Sejour->MontantHebergement() - Montant);
  EXPECT_EQ(Sejour->NetTotal(), Montant);
}

void ValiderFacture(TKOVABase&, TFacture* Facture) {
  ASSERT_NE(Facture, nullptr);
  Facture->SetValidee(1);
  EXPECT_TRUE(Facture->Validee());
}

TFacture* FactureValideeRepas(TKOVABase& Base, int32_t IdRepas, TJour Jour) {
  // The name comes from the number of guests in the table: with four guests already there, the new
  // one is "Client 5".
  const THote* h = Base.TableHote->CreerHote("Client " + std::to_string(Base.TableHote->Nombre() + 1), "", 0);
  TVente* v = h ? Base.TableVente->CreerVente(h->Id, Jour, 0) : nullptr;
  // A failed guest or sale falls through as null, so the single check below covers all three
  // steps.
  TFacture* f = v ? v->Facture() : nullptr;
  EXPECT_NE(f, nullptr) << "sale of " << DateCourte(Jour);
  if (!f) return nullptr;
  EXPECT_NE(Base.TableRelationFactureRepas->AjouterQuantiteLigne(f->Id, IdRepas, Jour, 1), nullptr);
  // Validation comes last so that the meal line is already on the invoice when it is validated.
  ValiderFacture(Base, f);
  return f;
}

TFacture* NouvelleFactureVente(TKOVABase& Base, const TFacture* Facture) {
  // The new invoice is dated one day after the given one and belongs to the same sale.
  TFacture* f = Facture ? Base.TableFacture->CreerFacture(Facture->IdVente(), Facture->Date() + 1) : nullptr;
  EXPECT_NE(f, nullptr);
  return f;
}

TPaiement* AjouterPaiement(TKOVABase& Base, TVente* Vente, int32_t Montant) {
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  EXPECT_NE(f, nullptr) << "a sale with its invoice";
  if (!f) return nullptr;
  // The payment is owned here until it is moved into the table. Amount and guest are set before
  // that, since p is empty afterwards and only the pointer handed back by the table can be used.
  std::unique_ptr<TPaiement> p = Base.TablePaiement->NouveauPaiement(Vente);
  EXPECT_TRUE(EnregistrerMontant(*p, Montant));
  p->SetHote(Vente->Hote());
  TPaiement* r = Base.TablePaiement->AjouterPaiement(std::move(p), f->Id);
  EXPECT_NE(r, nullptr) << "payment of " << Montant;
  return r;
}

TRepas* AjouterRepasVente(TKOVABase& Base, TVente* Vente, int32_t Montant, TJour Jour, const char* Compte) {
  TRepas* r = Base.TableRepas->NouveauRepas();
  EXPECT_NE(r, nullptr);
  // With no sale or invoice the meal is still returned, but unnamed, unpriced and not booked.
  if (!r || !Vente || !Vente->Facture()) return r;
  Base.TableRepas->Renommer(r, "Repas " + std::to_string(r->Id));
  TTarifCompose* t = r->TarifDuJour(Base.PremierJour());
  EXPECT_TRUE(t && !t->Composants().empty());
  if (t && !t->Composants().empty()) {
    t->Composants().front()->SetMontant(Montant);
    const TCompte* k = Compte ? Base.TableCompte->ChercherParNumero(Compte) : nullptr;
    // Compte is streamed only when the check fails, which needs a non-null number, so a null
    // pointer is never printed. An unknown number fails the test and leaves the component on the
    // account it had.
    EXPECT_TRUE(k || !Compte) << Compte;
    if (k) t->Table()->TableComposant->SetCompte(t->Composants().front(), k);
  }
  // Booked after the price and account are set, so the line is created against the finished
  // tariff.
  EXPECT_NE(Base.TableRelationFactureRepas->AjouterQuantiteLigne(Vente->Facture()->Id, r->Id, Jour, 1), nullptr);
  return r;
}

TCoffretCadeau* AjouterCoffretCadeau(TKOVABase& Base, int32_t Valeur, int32_t Commission) {
  TTablePartenaire& partenaires = *Base.TablePartenaireCFR;
  // A partner is added only when the table is empty. Otherwise the one at index 0 is used,
  // whatever its name.
  if (!partenaires.Nombre()) {
    EXPECT_TRUE(partenaires.AjouterPartenaire("Coffrets"));
  }
  const TPartenaire* p = partenaires.PartenaireParNom(0);
  // Numbering from the table's count gives successive boxes different names: "Coffret 1", then
  // "Coffret 2".
  TCoffretCadeau* c = p ? Base.TableCoffretCadeau->AjouterCoffret(
                                  p->Id, "Coffret " + std::to_string(Base.TableCoffretCadeau->Nombre() + 1), Valeur, Commission) : nullptr;
  EXPECT_NE(c, nullptr) << "gift box of " << Valeur;
  return c;
}

TRelationFactureCoffret* AjouterBonCoffret(TKOVABase& Base, TVente* Vente, int32_t Valeur, int32_t Commission) {
  TCoffretCadeau* c = AjouterCoffretCadeau(Base, Valeur, Commission);
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  // The link needs both the box and the invoice. The box is created first, so it stays in the base
  // even when the sale has no invoice.
  TRelationFactureCoffret* bon = c && f ? Base.TableRelationFactureCoffret->AjouterCoffret(f->Id, c->Id) : nullptr;
  EXPECT_NE(bon, nullptr) << "voucher of " << Valeur;
  return bon;
}

TRelationVentePartenaire* AjouterRelationPartenaire(TKOVABase& Base, TVente* Vente, int32_t TauxRepas,
                                                    TJour Reglement) {
  TTablePartenaire& partenaires = *Base.TablePartenaireRMS;
  if (!partenaires.Nombre()) {
    EXPECT_TRUE(partenaires.AjouterPartenaire("Agence"));
  }
  const TPartenaire* p = partenaires.PartenaireParNom(0);
  // A product of a name of its own (a partner's products have distinct names).
  TProduitPartenaire* produit = nullptr;
  if (p) {
    auto nouveau = std::make_unique<TProduitPartenaire>(Base.TableProduitPartenaire.get());
    nouveau->IdPartenaire = p->Id;
    nouveau->Nom = "Produit " + std::to_string(Base.TableProduitPartenaire->Nombre() + 1);
    produit = Base.TableProduitPartenaire->Ajouter(true, std::move(nouveau));
  }
  EXPECT_NE(produit, nullptr);
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  if (!produit || !f) return nullptr;
  // The rate is set before the product is applied to the meal lines below. It is in hundredths of
  // a percent: 2000 means 20 %.
  produit->SetTauxParGenre(gpRepas, TauxRepas);
  TRelationVentePartenaire* r = Base.TableRelationVentePartenaire->AjouterRelation(Vente->Id, produit->Id);
  EXPECT_NE(r, nullptr);
  // The lines are gathered first and changed afterwards, so the invoice's own walk over them is
  // finished before AppliquerPartenaire touches any.
  std::vector<TKOVAArticle*> lignes;
  f->PourChaqueLigneRepas(&lignes, AjouterArticleListe);
  for (const TKOVAArticle* l : lignes)
    Base.TableRelationFactureRepas->AppliquerPartenaire(f->Id, static_cast<const TRelationFactureRessource*>(l)->IdArticle(),
                                                        true);
  if (r && Reglement) {
    EXPECT_TRUE(Base.TableRelationVentePartenaire->FixerDateReglement(r, Reglement));
  }
  return r;
}

TSejour* TBaseEssai::Sejour(TVente* Vente, THebergement* Hebergement, TJour PremiereNuit, int Nuits) {
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  // CreerSejour takes the last night, not the departure day, hence the minus one: three nights
  // from 1 March end with the night of 3 March, and a single night starts and ends on the same
  // day.
  TSejour* s = f ? Base->TableSejour->CreerSejour(f->Id, PremiereNuit, PremiereNuit + Nuits - 1, Hebergement) : nullptr;
  EXPECT_NE(s, nullptr) << "stay of " << DateCourte(PremiereNuit);
  return s;
}

TSejour* TBaseEssai::Reservation(THebergement* Hebergement, TJour PremiereNuit, int Nuits) {
  // The one-argument Vente creates a new guest on each call, so two reservations never share one.
  return Sejour(Vente(PremiereNuit), Hebergement, PremiereNuit, Nuits);
}

// --- invoice lines and credit notes ----------------------------------------------------------------------

namespace {
// The tariff's first component at that amount.
void PrixPremierComposant(TTarifCompose* Tarif, int32_t Montant) {
  // A failure here leaves only this helper; the calling method still goes on to book the item.
  ASSERT_TRUE(Tarif && !Tarif->Composants().empty());
  Tarif->Composants().front()->SetMontant(Montant);
  // The amount was changed in place, so the change is reported once the new value is set.
  NoterChangementPrix(Tarif);
}
}  // namespace

TRelationFactureRessource* TBaseEssai::LigneRepas(TVente* Vente, int32_t Montant, TJour Jour) {
  TRepas* r = AjouterRepasVente(*Base, Vente, Montant, Jour);
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  // The meal was created just above, so its Id together with the invoice's singles out the new
  // line.
  TRelationFactureRessource* l = r && f ? Base->TableRelationFactureRepas->TrouverLigne(f->Id, r->Id) : nullptr;
  EXPECT_NE(l, nullptr) << "meal line of " << Montant;
  return l;
}

TRelationFactureRessource* TBaseEssai::LigneSupplement(TVente* Vente, int32_t Montant, TJour Jour) {
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  TSupplement* s = Base->TableSupplement->NouveauSupplement();
  EXPECT_TRUE(s && f);
  if (!s || !f) return nullptr;
  Base->TableSupplement->Renommer(s, "Supplement " + std::to_string(s->Id));
  PrixPremierComposant(s->TarifDuJour(Base->PremierJour()), Montant);
  Base->TableRelationFactureSupplement->AjouterQuantiteLigne(f->Id, s->Id, Jour, 1);
  // The line is fetched again by invoice and item, and this lookup is what shows that the booking
  // worked.
  TRelationFactureRessource* l = Base->TableRelationFactureSupplement->TrouverLigne(f->Id, s->Id);
  EXPECT_NE(l, nullptr) << "supplement line of " << Montant;
  return l;
}

TRelationFactureRessource* TBaseEssai::LignePrestation(TVente* Vente, int32_t Montant, TJour Jour) {
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  TPrestation* p = Base->TablePrestation->NouvellePrestation();
  EXPECT_TRUE(p && f);
  if (!p || !f) return nullptr;
  EXPECT_TRUE(p->Renommer("Prestation " + std::to_string(p->Id)));
  PrixPremierComposant(p->Tarif(Base->PremierJour()), Montant);
  // Slots of five minutes counted from the base's first day.
  const int32_t debut = (Jour - Base->PremierJour()) * 288 + 10 * 12;
  // A day has 288 slots and 10:00 is slot 120, so a service two days after the first day starts at
  // 2 * 288 + 120 = 696. The length of 12 slots is one hour. Jour should not precede the base's
  // first day, or the start turns negative.
  EXPECT_NE(Base->TableRelationFacturePrestation->AjouterReservation(f->Id, p->Id, debut, 12), nullptr);
  TRelationFactureRessource* l = Base->TableRelationFacturePrestation->TrouverLigne(f->Id, p->Id);
  EXPECT_NE(l, nullptr) << "service line of " << Montant;
  return l;
}

TFactureAvoir* TBaseEssai::Avoir(TVente* Vente, int32_t Montant, TFacture* Imputee) {
  TFactureAvoir* a = Vente ? Base->TableFactureAvoir->CreerAvoir(Vente->Id, Montant) : nullptr;
  EXPECT_NE(a, nullptr) << "credit note of " << Montant;
  // The credit note is set against an invoice only when it was created and an invoice was given.
  if (a && Imputee) {
    EXPECT_TRUE(Imputee->ImputerAvoir(a));
  }
  return a;
}

std::unique_ptr<TKOVABase> TBaseEssai::Relue() {
  TFluxMemoire f;
  EXPECT_TRUE(Base->EcrireFlux("Ecriture en cours", f));
  auto r = std::make_unique<TKOVABase>();
  // Reads from the bytes just written; f stays alive until the function returns. The result is a
  // separate base, so records must be looked up in it again: pointers taken from the first base
  // still refer to that one.
  TFluxMemoire lu(f.Donnees().data(), f.Donnees().size());
  EXPECT_TRUE(r->LireFlux(lu));
  return r;
}

// --- prices ---------------------------------------------------------------------------------------------

const TTarifParPersonne* TBaseEssai::Niveau(int Personnes) {
  const TTarifParPersonne* n = Base->TableTarifParPersonne->NiveauDePersonnes(Personnes);
  // Looking the level up first means repeated calls share one level instead of adding duplicates.
  if (!n) n = Base->TableTarifParPersonne->AjouterNiveau(Personnes);
  EXPECT_NE(n, nullptr) << "level of " << Personnes;
  return n;
}

namespace {
// The group's tariff starting that very day, added when it has none.
TTarifCompose* TarifDebutant(TTableTarifCompose& Table, TJour Debut, int32_t Element, int32_t Saison,
                             int32_t Niveau) {
  TTarifCompose* t = Table.TarifDuJour(Debut, Element, Saison, Niveau);
  // The tariff in force that day may have started earlier. If it runs from 1 January and 2 March
  // is asked for, a new one is added from 2 March, and the earlier tariff keeps its own price.
  if (!t || t->Debut() != Debut) t = Table.AjouterTarif(Debut, Element, Saison, Niveau);
  EXPECT_NE(t, nullptr) << "tariff from " << DateCourte(Debut);
  return t;
}
}  // namespace

TTarifCompose* TBaseEssai::TarifNuit(THebergement* Hebergement, int Personnes, TJour Debut, int32_t Montant,
                                     const char* Compte) {
  const TTarifParPersonne* n = Niveau(Personnes);
  // The season is the one containing Debut, so the price reaches only that season's tariffs.
  // Another season needs its own call with a day inside it.
  const TSaison* s = Base->TableSaison->SaisonDuJour(Debut);
  if (!Hebergement || !n || !s) {
    ADD_FAILURE() << "no unit, level or season";
    return nullptr;
  }
  TTarifCompose* t = TarifDebutant(*Base->TableTarifHebergement, Debut, Hebergement->Id, s->Id, n->Id);
  if (t) Prix(t, Montant, Compte);
  return t;
}

TTarifCompose* TBaseEssai::TarifLitSupp(THebergement* Hebergement, TJour Debut, int32_t Montant, const char* Compte) {
  if (!Hebergement) {
    ADD_FAILURE() << "no unit";
    return nullptr;
  }
  // Extra-bed tariffs are looked up with 0 for season and level, so they depend on the unit and
  // the start day alone.
  TTarifCompose* t = TarifDebutant(*Base->TableTarifLitSupp, Debut, Hebergement->Id, 0, 0);
  if (!t) return nullptr;
  t->SetActif(1);
  Prix(t, Montant, Compte);
  return t;
}

void TBaseEssai::Prix(TTarifCompose* Tarif, int32_t Montant, const char* Compte) {
  if (!Tarif) return;
  TTableComposantTarif& composants = *Tarif->Table()->TableComposant;
  // All components go, whatever their number, so pointers to them taken earlier must not be used
  // after this call.
  composants.SupprimerComposantsTarif(Tarif->Id);
  Composant(Tarif, Montant, Compte);
}

void TBaseEssai::Composant(TTarifCompose* Tarif, int32_t Montant, const char* Compte) {
  const TCompte* k = Base->TableCompte->ChercherParNumero(Compte);
  // Called from Prix, an unknown account number stops here after the old components were removed,
  // which leaves the tariff with none.
  ASSERT_NE(k, nullptr) << Compte;
  ASSERT_NE(Tarif->Table()->TableComposant->AjouterComposant(Tarif->Id, k->Id, Montant), nullptr);
}

// Adults and children are set outright, but free persons are only ever added: with one present and
// three asked for, two are added; with three present and one asked for, nothing changes. The loop
// relies on AjouterOffert raising NbOfferts each time.
void TBaseEssai::Personnes(TSejour* Sejour, int Adultes, int Enfants, int Offerts) {
  ASSERT_NE(Sejour, nullptr);
  Base->TableSejour->SetNbAdultes(Sejour, Adultes);
  Base->TableSejour->SetNbEnfants(Sejour, Enfants);
  while (Sejour->NbOfferts() < Offerts) Sejour->AjouterOffert();
}

// --- tourist tax, extra supplements, partners ------------------------------------------------------------

namespace {
int32_t CompteTaxe(TKOVABase& B, const char* Numero, const char* Libelle) {
  TCompte* c = B.TableCompte->ChercherParNumero(Numero);
  // An existing account is reused, so both kinds of tax share the same pair. The label matters
  // only when the account is created.
  if (!c) c = B.TableCompte->AjouterCompte(Numero, Libelle);
  EXPECT_NE(c, nullptr) << Numero;
  // A failed creation has already been reported, and 0 then stands for no account.
  return c ? c->Id : 0;
}
}  // namespace

// Hebergement must not be null: its Id is read before any check.
TTaxeSejourForfaitaire* TBaseEssai::TaxeForfait(THebergement* Hebergement, int32_t Statut, int32_t Montant) {
  TTaxeSejourForfaitaire* t = Base->TableTaxeSejourForfaitaire->AjouterTaxe(
      Hebergement->Id, Statut, 1, CompteTaxe(*Base, "447101", "Collecte"),
      CompteTaxe(*Base, "447201", "Reverser"), Montant, Base->PremierJour());
  EXPECT_NE(t, nullptr) << "flat-rate tax of status " << Statut;
  return t;
}

TTaxeSejourPourcentage* TBaseEssai::TaxePourcentage(THebergement* Hebergement, int32_t Taux, int32_t Plafond) {
  TTaxeSejourPourcentage* t = Base->TableTaxeSejourPourcentage->AjouterTaxe(
      Hebergement->Id, 1, CompteTaxe(*Base, "447101", "Collecte"),
      CompteTaxe(*Base, "447201", "Reverser"), Taux, Plafond, Base->PremierJour());
  EXPECT_NE(t, nullptr) << "percentage tax";
  return t;
}

TSupplementEx* TBaseEssai::SupplementEx(TVente* Vente, const std::string& Nom, int32_t Montant, const char* Compte,
                                        int32_t Quantite) {
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  // The item is dated the day of the sale, not the base's first day.
  TSupplementEx* x = f ? Base->TableSupplementEx->Creer(Nom, Vente->Date) : nullptr;
  EXPECT_NE(x, nullptr) << "extra supplement " << Nom;
  if (!x) return nullptr;
  Prix(x->Tarif(), Montant, Compte);
  // The quantity is held by the item itself; the link below carries only the two Ids.
  x->SetQuantite(Quantite);
  EXPECT_NE(Base->TableRelationFactureSuppEx->AjouterLien(f->Id, x->Id), nullptr);
  return x;
}

TRelationVentePartenaire* TBaseEssai::Partenaire(TVente* Vente, const std::string& Nom, int32_t TauxNuits,
                                                 int32_t TauxLitsSupp, bool Prepaye, const TCompteBancaire* Banque) {
  // The sale must also have a current invoice, because its Id is read without a check in the last
  // step.
  if (!Vente || !Base->TablePartenaireRMS->AjouterPartenaire(Nom)) {
    ADD_FAILURE() << "partner " << Nom;
    return nullptr;
  }
  TPartenaire* p = nullptr;
  // AjouterPartenaire is used only for its success, so the record is then found by name. The loop
  // doesn't stop at a match, so with equal names the last one in the table wins.
  for (TKOVAArticle* a : Base->TablePartenaireRMS->Articles)
    if (static_cast<TPartenaire*>(a)->Nom == Nom) p = static_cast<TPartenaire*>(a);
  if (!p) {
    ADD_FAILURE() << "partner " << Nom;
    return nullptr;
  }
  if (Banque) p->SetCompteBancaire(Banque);
  TProduitPartenaire* x = Base->TableProduitPartenaire->AjouterProduit(p);
  EXPECT_NE(x, nullptr);
  if (!x) return nullptr;
  // The shares are set before the product is applied to the stays below, so that step works with
  // the final rates.
  x->SetTauxParGenre(gpNuits, TauxNuits);
  x->SetTauxParGenre(gpLitsSupp, TauxLitsSupp);
  TRelationVentePartenaire* r = Base->TableRelationVentePartenaire->AjouterRelation(Vente->Id, x->Id);
  EXPECT_NE(r, nullptr);
  Vente->FixerPrepayeePartenaire(Prepaye ? 1 : 0);
  Base->TableSejour->AppliquerProduitPartenaireFacture(Vente->Facture()->Id, x);
  return r;
}

void PeriodeAnneeDerniereVente(TKOVABase& Base) {
  // Starting from the base's first day gives a base without sales its first year. The latest date
  // counts, not the order in the table: sales of 1 March 2027 and 5 January 2026 give the whole of
  // 2027.
  TJour Derniere = Base.PremierJour();
  for (TKOVAArticle* a : Base.TableVente->Articles) Derniere = std::max(Derniere, static_cast<TVente*>(a)->Date);
  Base.DebutPeriode = EncoderDate(AnneeDe(Derniere), 1, 1);
  Base.FinPeriode = EncoderDate(AnneeDe(Derniere), 12, 31);
}
