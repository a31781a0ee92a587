// The life of a sale: edits after a validation go to a re-issued copy of the
// invoice, stays confirmed, the lock, the description and the deletion
// rules.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsLignes.h"
#include "model/CoffretCadeau.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Sejour.h"
#include "model/SupplementEx.h"

class CycleVenteTest : public TestLignes {
protected:
  THebergement* Unite(const std::string& Nom) {
    THebergement* h = Base().TableHebergement->CreerHebergement(Nom, 0x00FF00, 0, 2, 1);
    EXPECT_NE(h, nullptr);
    if (h) h->Capacite = 4;
    return h;
  }
  // The invoice validated as a definitive one.
  void ValiderDefinitive(TFacture* F) {
    Base().TableFacture->MarquerDefinitive(F);
    Valider(F);
  }
  TPartenaire* Partenaire(TTablePartenaire& Table, const std::string& Nom) {
    EXPECT_TRUE(Table.AjouterPartenaire(Nom)) << Nom;
    for (TKOVAArticle* a : Table.Articles)
      if (static_cast<TPartenaire*>(a)->Nom == Nom) return static_cast<TPartenaire*>(a);
    return nullptr;
  }
  std::vector<TKOVAArticle*> SejoursDe(const TFacture* F) {
    std::vector<TKOVAArticle*> a;
    F->PourChaqueSejour(&a, AjouterArticleListe);
    return a;
  }
};

// After a validation, an edit leaves the validated invoice as it was and
// goes to a new current invoice dated today at midnight that carries the
// text, stays, lines, bookings and extra supplements of the old one; the
// next edit finds that invoice unvalidated and re-issues nothing.
TEST_F(CycleVenteTest, UneModificationApresValidationPorteSurUneCopieDeLaFacture) {
  TRepas* menu = Repas("Menu", 2000);
  TSupplement* vin = Supplement("Vin", 1500);
  TPrestation* sauna = Prestation("Sauna", 1000);
  TSupplementEx* bois = Base().TableSupplementEx->Creer("Bois", J(10));
  THebergement* ch = Unite("Chambre 1");
  TSejour* s = Vente->AjouterSejour(J(10), J(12), ch);
  ASSERT_NE(s, nullptr);
  Vente->AjouterRepasJour(menu->Id, J(10), 2);
  Vente->AjouterSupplementJour(vin->Id, J(11), 1);
  ASSERT_NE(Vente->AjouterReservation(sauna, 11 * 288, 6), nullptr);
  Vente->AjouterSupplementEx(bois);
  Facture->Texte = "Merci de votre visite";
  ValiderDefinitive(Facture);
  const int32_t DuAvant = Facture->TotalDu();
  ASSERT_GT(DuAvant, 0);

  Vente->AjouterRepasJour(menu->Id, J(11), 1);

  TFacture* copie = Vente->Facture();
  ASSERT_NE(copie, Facture);
  EXPECT_EQ(copie->Validee(), 0);
  EXPECT_EQ(copie->Definitive(), 1) << "a sale with a validated invoice gets a definitive copy";
  EXPECT_EQ(copie->Date(), Aujourdhui());
  EXPECT_EQ(copie->Texte, "Merci de votre visite");
  // The validated invoice is untouched.
  EXPECT_EQ(LignesRepas().LigneQuantite(Facture->Id, menu->Id), 2);
  EXPECT_EQ(Facture->TotalDu(), DuAvant);
  EXPECT_EQ(SejoursDe(Facture).size(), 1u);
  // The copy has everything, and the new meal.
  ASSERT_EQ(SejoursDe(copie).size(), 1u);
  const TSejour* sc = copie->SejourDe(ch->Id, J(10));
  ASSERT_NE(sc, nullptr);
  EXPECT_NE(sc, s);
  EXPECT_EQ(sc->DerniereNuit(), J(12));
  EXPECT_EQ(LignesRepas().LigneQuantite(copie->Id, menu->Id), 3);
  EXPECT_EQ(LignesSupplement().LigneQuantite(copie->Id, vin->Id), 1);
  EXPECT_NE(LignesPrestation().ReservationLigne(copie->Id, sauna->Id, 11 * 288), nullptr);
  EXPECT_NE(Base().TableRelationFactureSuppEx->ChercherLien(copie->Id, bois->Id), nullptr);
  EXPECT_EQ(copie->TotalDu(), DuAvant + 2000);

  // A second edit stays on the copy.
  const int factures = Vente->NombreFactures();
  Vente->AjouterSupplementJour(vin->Id, J(12), 1);
  EXPECT_EQ(Vente->NombreFactures(), factures);
  EXPECT_EQ(Vente->Facture(), copie);
  EXPECT_EQ(LignesSupplement().LigneQuantite(copie->Id, vin->Id), 2);
  EXPECT_EQ(LignesSupplement().LigneQuantite(Facture->Id, vin->Id), 1);
  // The sale's queries read the copy.
  EXPECT_FALSE(Vente->ContientSejour(s));
  EXPECT_TRUE(Vente->ContientSejour(sc));
  EXPECT_EQ(Vente->QuantiteRepasJour(menu->Id, J(11)), 1);
  EXPECT_EQ(Vente->QuantiteSupplementJour(vin->Id, J(12)), 1);
}

// An edit that names a stay of the validated invoice changes its copy,
// the persons staying free included.
TEST_F(CycleVenteTest, UnSejourDeLaFactureValideeSeModifieSurSaCopie) {
  THebergement* ch = Unite("Chambre 1");
  TSejour* s = Vente->AjouterSejour(J(10), J(13), ch);
  ASSERT_NE(s, nullptr);
  ValiderDefinitive(Facture);
  struct Cas {
    const char* Nom;
    std::function<void(TSejour*)> Modifier;
    std::function<bool(const TSejour&)> Modifie;
  } Table[] = {
      {"adultes", [&](TSejour* x) { Vente->SetNbAdultes(x, 3); }, [](const TSejour& x) { return x.NbAdultes() == 3; }},
      {"dernière nuit", [&](TSejour* x) { Vente->ChangerDerniereNuit(x, J(14)); },
       [&](const TSejour& x) { return x.DerniereNuit() == J(14); }},
      {"remise", [&](TSejour* x) { Vente->FixerTauxRemiseHebergement(x, 700); },
       [](const TSejour& x) { return x.TauxRemiseHebergement() == 700; }},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    c.Modifier(s);
    EXPECT_FALSE(c.Modifie(*s)) << "the validated invoice's stay is kept";
    const TSejour* copie = Vente->Facture()->SejourDe(ch->Id, J(10));
    ASSERT_NE(copie, nullptr);
    EXPECT_TRUE(c.Modifie(*copie));
  }
  EXPECT_EQ(Vente->NombreFactures(), 2);
  // Kind 2 (persons staying free) too goes to the copy: a validated
  // invoice is never changed.
  EXPECT_TRUE(Vente->SetNombreJour(s, 2, 1, J(11)));
  EXPECT_EQ(s->NbOffertsJour(J(11)), 0);
  EXPECT_EQ(Vente->Facture()->SejourDe(ch->Id, J(10))->NbOffertsJour(J(11)), 1);
  // A sale without invoice gets one to edit.
  Base().TableFacture->SupprimerDeVente(Vente->Id);
  ASSERT_EQ(Vente->NombreFactures(), 0);
  TFacture* f = Vente->FactureModifiable();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f, Vente->Facture());
  EXPECT_EQ(Vente->FactureModifiable(), f) << "an unvalidated invoice is not re-issued";
}

// Taking nights off a stay takes that night's default meals and supplements
// off the stay's invoice only while it is the sale's current invoice and
// open: a validated invoice is never changed, and a superseded invoice is
// not its re-issued copy.
TEST_F(CycleVenteTest, RetirerUneNuitNeToucheQuALaFactureOuverteDuSejour) {
  THebergement* ch = Unite("Chambre 1");
  TSupplement* vin = Supplement("Vin", 1500);
  TSejour* s = Vente->AjouterSejour(J(10), J(13), ch);
  ASSERT_NE(s, nullptr);
  Vente->RecalculerRepas();
  Vente->AjouterSupplementJour(vin->Id, J(13), 1);
  const int32_t adultes = s->NbAdultesJour(J(13));
  ASSERT_GT(adultes, 0);
  ASSERT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, 1, J(13)), adultes);
  // The current invoice validated: shortening its stay leaves its meals and
  // supplements as they were.
  ValiderDefinitive(Facture);
  Base().TableSejour->ChangerDerniereNuit(s, J(12));
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, 1, J(13)), adultes);
  EXPECT_EQ(LignesSupplement().LigneQuantiteJour(Facture->Id, vin->Id, J(13)), 1);
  // Re-issued: the copy holds the stay, its meals and supplements; the old
  // stay shortened further leaves the copy's meals alone.
  TFacture* copie = Vente->FactureModifiable();
  ASSERT_NE(copie, Facture);
  TSejour* sc = copie->SejourDe(ch->Id, J(10));
  ASSERT_NE(sc, nullptr);
  ASSERT_EQ(LignesRepas().LigneQuantiteJour(copie->Id, 1, J(12)), adultes);
  Base().TableSejour->ChangerDerniereNuit(s, J(11));
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(copie->Id, 1, J(12)), adultes);
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, 1, J(12)), adultes);
  // The copy's own stay shortened: its meals of that night go.
  Base().TableSejour->ChangerDerniereNuit(sc, J(11));
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(copie->Id, 1, J(12)), 0);
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, 1, J(12)), adultes);
}

TEST_F(CycleVenteTest, LesRepasSuiventLesPersonnes) {
  THebergement* a = Unite("Chambre 1");
  THebergement* b = Unite("Chambre 2");
  TSejour* s1 = Vente->AjouterSejour(J(10), J(11), a);
  TSejour* s2 = Vente->AjouterSejour(J(11), J(12), b);
  ASSERT_TRUE(s1 && s2);
  Base().TableSejour->SetNbEnfants(s2, 1);
  Base().TableSejour->SetNombreJour(s2, 2, 1, J(11));
  const int32_t Adulte = 1, Enfant = 2, Offert = 0;
  Vente->AjouterRepasJour(Adulte, J(11), 9);
  Vente->RepasSelonPersonnesJour(J(11));
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, Adulte, J(11)), 4);
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, Enfant, J(11)), 1);
  EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, Offert, J(11)), 1);
  Vente->SupprimerRepasDuJour(J(11));
  EXPECT_EQ(LignesRepas().LigneQuantite(Facture->Id, Adulte), 0);
  Vente->RecalculerRepas();
  const struct {
    int32_t Repas;
    int Jour, Quantite;
  } Attendu[] = {{Adulte, 10, 2}, {Adulte, 11, 4}, {Adulte, 12, 2}, {Enfant, 11, 1},
                 {Enfant, 12, 1}, {Offert, 11, 1}, {Offert, 12, 0}};
  for (const auto& e : Attendu) {
    SCOPED_TRACE(std::to_string(e.Repas) + " " + std::to_string(e.Jour));
    EXPECT_EQ(LignesRepas().LigneQuantiteJour(Facture->Id, e.Repas, J(e.Jour)), e.Quantite);
  }
  Vente->SupprimerTousRepas();
  EXPECT_FALSE(Facture->AvecRepas());
}

// An extra supplement goes when no invoice links it any more; the
// validated invoice's link keeps it.
TEST_F(CycleVenteTest, UnSupplementEtenduDisparaitAvecSonDernierLien) {
  TTableSupplementEx& x = *Base().TableSupplementEx;
  TSupplementEx* bois = x.Creer("Bois", J(10));
  TSupplementEx* draps = x.Creer("Draps", J(10));
  Vente->AjouterSupplementEx(bois);
  Vente->AjouterSupplementEx(bois);
  EXPECT_EQ(Base().TableRelationFactureSuppEx->Nombre(), 1);
  const int32_t IdBois = bois->Id, IdDraps = draps->Id;
  Vente->RemplacerSupplementEx(bois, draps);
  EXPECT_EQ(x.SupplementParId(IdBois), nullptr);
  ASSERT_NE(Base().TableRelationFactureSuppEx->ChercherLien(Facture->Id, IdDraps), nullptr);
  ValiderDefinitive(Facture);
  Vente->SupprimerSupplementEx(draps);
  EXPECT_EQ(Base().TableRelationFactureSuppEx->ChercherLien(Vente->Facture()->Id, IdDraps), nullptr);
  EXPECT_NE(x.SupplementParId(IdDraps), nullptr) << "still on the validated invoice";
  EXPECT_NE(Base().TableRelationFactureSuppEx->ChercherLien(Facture->Id, IdDraps), nullptr);
}

TEST_F(CycleVenteTest, DescriptionEtConfirmation) {
  TRepas* menu = Repas("Menu", 2000);
  TSupplement* vin = Supplement("Vin", 1500);
  std::string texte = "ancien";
  Vente->Description(texte);
  EXPECT_EQ(texte, "");
  Vente->AjouterRepasJour(menu->Id, J(10), 1);
  Vente->Description(texte);
  EXPECT_EQ(texte, "repas");
  THebergement* ch = Unite("Chambre 1");
  TSejour* s = Vente->AjouterSejour(J(10), J(11), ch);
  Vente->Description(texte);
  EXPECT_EQ(texte, CP(" Séjour(s) + Repas"));
  Vente->AjouterSupplementJour(vin->Id, J(10), 1);
  Vente->Description(texte);
  EXPECT_EQ(texte, CP(" Séjour(s) + Repas + Supplément(s)"));

  EXPECT_EQ(Vente->EtatConfirmation(), 0);
  TSejour* t = Vente->AjouterSejour(J(12), J(13), ch);
  s->Confirme = 1;
  EXPECT_EQ(Vente->EtatConfirmation(), 2);
  t->Confirme = 1;
  EXPECT_EQ(Vente->EtatConfirmation(), 1);
  Vente->ConfirmerSejours(0);
  EXPECT_EQ(s->Confirme + t->Confirme, 0);
}

// The lock codes, and the lock confirming the stays of every invoice.
TEST_F(CycleVenteTest, VerrouillerUneVenteSoldeeEtValidee) {
  TTableVente& ventes = *Base().TableVente;
  THebergement* ch = Unite("Chambre 1");
  TSejour* s = Vente->AjouterSejour(J(10), J(11), ch);
  TRepas* menu = Repas("Menu", 2000);
  Vente->AjouterRepasJour(menu->Id, J(10), 1);
  // A gift-box voucher of the meal's price, recorded only: still not settled.
  TCoffretCadeau* coffret =
      Base().TableCoffretCadeau->AjouterCoffret(Partenaire(*Base().TablePartenaireCFR, "Coffrets")->Id, "Repas", 2000, 0);
  ASSERT_NE(coffret, nullptr);
  ASSERT_NE(Base().TableRelationFactureCoffret->AjouterCoffret(Facture->Id, coffret->Id), nullptr);
  EXPECT_EQ(ventes.PeutVerrouiller(Vente), 1) << "not settled";
  ASSERT_TRUE(Vente->FixerMontantRegleRepas(menu->Id, 2000));
  ASSERT_TRUE(Vente->EstSoldeeAvecPartenaire());
  Valider(Facture);
  EXPECT_EQ(ventes.PeutVerrouiller(Vente), 2) << "a validated pre-invoice only";
  Base().TableFacture->MarquerDefinitive(Facture);
  EXPECT_EQ(ventes.PeutVerrouiller(Vente), 0);
  // An older invoice's stay is confirmed too.
  Vente->AjouterRepasJour(menu->Id, J(11), 0);
  TFacture* copie = Vente->FactureModifiable();
  ASSERT_NE(copie, Facture);
  TSejour* sc = copie->SejourDe(ch->Id, J(10));
  ASSERT_NE(sc, nullptr);
  ventes.Verrouiller(Vente);
  EXPECT_EQ(Vente->Verrouillee, 1);
  EXPECT_EQ(s->Confirme, 1);
  EXPECT_EQ(sc->Confirme, 1);
  EXPECT_TRUE(ventes.PeutDeverrouiller(Vente));
  ventes.Deverrouiller(Vente);
  EXPECT_EQ(Vente->Verrouillee, 0);
  EXPECT_EQ(sc->Confirme, 1);
}

// A sale is not deleted while a validated credit note, a numbered partner
// invoice or a reimbursed voucher refers to it; otherwise its open credit
// note and its partner relation go with it.
TEST_F(CycleVenteTest, SupprimerUneVenteNeLaissePasDeReferencesPendantes) {
  TKOVABase& b = Base();
  TPartenaire* agence = Partenaire(*b.TablePartenaireRMS, "Agence");
  ASSERT_NE(agence, nullptr);
  TProduitPartenaire* produit = b.TableProduitPartenaire->AjouterProduit(agence);
  TPartenaire* cadeaux = Partenaire(*b.TablePartenaireCFR, "Coffrets");
  ASSERT_NE(cadeaux, nullptr);
  TCoffretCadeau* coffret = b.TableCoffretCadeau->AjouterCoffret(cadeaux->Id, "Week-end", 10000, 0);
  ASSERT_NE(coffret, nullptr);
  struct Cas {
    const char* Nom;
    std::function<void(TVente*)> Preparer;
    bool Supprimee;
  } Table[] = {
      {"avoir ouvert et partenaire",
       [&](TVente* v) {
         b.TableFactureAvoir->CreerAvoir(v->Id, 1000);
         b.TableRelationVentePartenaire->AjouterRelation(v->Id, produit->Id);
       },
       true},
      {"avoir validé", [&](TVente* v) { b.TableFactureAvoir->Valider(b.TableFactureAvoir->CreerAvoir(v->Id, 1000)); },
       false},
      {"facture partenaire numérotée",
       [&](TVente* v) {
         b.TableRelationVentePartenaire->NumeroterFacture(
             b.TableRelationVentePartenaire->AjouterRelation(v->Id, produit->Id));
       },
       false},
      {"bon remboursé",
       [&](TVente* v) {
         TRelationFactureCoffret* c = b.TableRelationFactureCoffret->AjouterCoffret(v->Facture()->Id, coffret->Id);
         ASSERT_NE(c, nullptr);
         c->Rembourse = 1;
       },
       false},
  };
  int jour = 20;
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TVente* v = B->Vente(J(++jour));
    const int32_t id = v->Id;
    c.Preparer(v);
    EXPECT_EQ(b.TableVente->PeutSupprimer(v), c.Supprimee);
    EXPECT_EQ(b.TableVente->SupprimerVente(v), c.Supprimee);
    EXPECT_EQ(b.TableVente->VenteParId(id) == nullptr, c.Supprimee);
    if (c.Supprimee) {
      EXPECT_EQ(b.TableFactureAvoir->NombreDeVente(id), 0);
      EXPECT_EQ(b.TableRelationVentePartenaire->RelationDeVente(id), nullptr);
    }
  }
}

// A payment goes to the invoice an edit uses: the current one while it is
// not validated, else its re-issued copy; that invoice becomes definitive,
// every stay is confirmed and the sale's guest pays.
TEST_F(CycleVenteTest, UnPaiementVaSurLaFactureQuUneModificationUtilise) {
  THebergement* ch = Unite("Chambre 1");
  ASSERT_NE(Vente->AjouterSejour(J(10), J(12), ch), nullptr);
  // Another payer's receipt, whose Id sorts before this sale's payer.
  auto Autre = Base().TablePaiement->NouveauPaiement(Vente);
  Autre->IdHote = Vente->IdHote;
  ASSERT_NE(Base().TablePaiement->AjouterPaiement(std::move(Autre), Vente->Facture()->Id), nullptr);
  THote* Payeur = Base().TableHote->CreerHote("Payeur", "", 0);
  ASSERT_TRUE(Payeur && Payeur->Id > Vente->IdHote);
  Vente->IdHote = Payeur->Id;
  for (bool Validee : {false, true}) {
    SCOPED_TRACE(Validee ? "validated" : "not validated");
    TFacture* avant = Vente->Facture();
    ASSERT_NE(avant, nullptr);
    if (Validee) ValiderDefinitive(avant);
    Vente->ConfirmerSejours(0);
    auto Nouveau = Base().TablePaiement->NouveauPaiement(Vente);
    Nouveau->IdHote = 0;  // made for no one: the sale names its payer
    TPaiement* p = Vente->AjouterPaiement(std::move(Nouveau));
    ASSERT_NE(p, nullptr);
    // The payer's walk finds it: the payer was set before the payment went
    // into the table's payer order.
    std::vector<TKOVAArticle*> DuPayeur;
    Base().TablePaiement->PourChaqueDeHote(Vente->IdHote, &DuPayeur, [](void*, TKOVAArticle* A, void* L) {
      static_cast<std::vector<TKOVAArticle*>*>(L)->push_back(A);
      return false;
    });
    EXPECT_NE(std::find(DuPayeur.begin(), DuPayeur.end(), p), DuPayeur.end());
    TFacture* f = Vente->Facture();
    EXPECT_EQ(f != avant, Validee) << "a validated invoice is re-issued first";
    EXPECT_EQ(p->IdFacture(), f->Id);
    EXPECT_EQ(f->Definitive(), 1);
    EXPECT_EQ(p->IdHote, Vente->IdHote);
    EXPECT_EQ(Vente->EtatConfirmation(), 1);
  }
  EXPECT_EQ(Vente->AjouterPaiement(nullptr), nullptr);
}
