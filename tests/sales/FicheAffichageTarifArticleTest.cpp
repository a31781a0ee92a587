// The rates view and the accommodation editor's rates page on screen
// (offscreen), driven with the mouse: rows chosen with a click (Ctrl for a
// second one), cells double-clicked, buttons pressed, the tariff dialog
// answered; and what a validated invoice forbids.
#include <QLabel>
#include <QTest>

#include "../shell/ListeArticleEssai.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Texte.h"
#include "SupportVente.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/RelationFactureRessource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/hebergement/SaisieHebergementTarif.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "support/qt/Disposition.h"
#include "sales/tarifs/FrameAffichageTarifArticle.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/BandeauCompte.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

class AffichageTarifArticle : public TestVente {
protected:
  TSupplement* Supplement = nullptr;

  void SetUp() override {
    TestVente::SetUp();
    Supplement = Base->TableSupplement->NouveauSupplement();
    ASSERT_NE(Supplement, nullptr);
    Composer(Base->TableTarifSupplement->TarifDuJour(Base->PremierJour(), Supplement->Id, 0, 0),
             {{Compte20, 105}, {Compte10, 3300}});
    Base->Modifie = 0;
  }

  // A validated invoice billing one of the supplement that day.
  void FacturerSupplement(TJour Jour) {
    const THote* H = Base->TableHote->CreerHote("Client", "", 0);
    TVente* V = Base->TableVente->CreerVente(H->Id, Jour, 0);
    ASSERT_NE(V, nullptr);
    Base->TableRelationFactureSupplement->AjouterQuantiteLigne(V->Facture()->Id, Supplement->Id, Jour, 1);
    ValiderFacture(*Base, V->Facture());
  }

  static void CliquerLigne(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Touches = {}, int Col = 1) {
    const QRect R = G->RectangleCellule(TCellule{Col, Ligne + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    QCoreApplication::processEvents();
  }
  static void DoubleCliquer(TKOVAListe* G, int Ligne, int Col) {
    const QRect R = G->RectangleCellule(TCellule{Col, Ligne + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    AttendreFinEditions(G);
    QCoreApplication::processEvents();
  }
  // The enabled state of "Activer", "Modifier..." and "Supprimer".
  static std::vector<bool> Boutons(const TVueTarifArticle& F) {
    return {F.BtnActiver->isEnabled(), F.BtnModifier->isEnabled(), F.BtnSupprimer->isEnabled()};
  }
  std::vector<TJour> Debuts() const {
    std::vector<TJour> D;
    TTableTarifCompose& T = *Base->TableTarifSupplement;
    int d = 0, f = 0;
    T.BornesGroupe(Supplement->Id, 0, 0, d, f);
    for (int i = d; i < f; ++i) D.push_back(T.TarifSelonIndex(i)->Debut());
    return D;
  }
};

}  // namespace

// Two tariffs added the same day: the dialog opens as "Ajouter :" on the
// new tariff; the second one starts the next day. The buttons follow the
// selection made with the mouse.
TEST_F(AffichageTarifArticle, AjouterDeuxTarifsLeMemeJour) {
  TFicheAffichageTarifArticle F;
  F.resize(F.GetLargeurListe(), 300);
  F.show();
  EXPECT_EQ(F.GetLargeurListe(), 420 + 2 * F.ListeTarif->LargeurBordure());
  F.SetTableTarif(Base->TableTarifSupplement.get());
  EXPECT_FALSE(F.BtnAjouter->isEnabled()) << "no item yet";
  F.SetArticle(Supplement->Id);
  EXPECT_TRUE(F.BtnAjouter->isEnabled());
  ASSERT_EQ(F.TableAff.NombreVisibles, 1);
  EXPECT_FALSE(F.BtnActiver->isVisible());
  // A single tariff: no deletion, even selected.
  CliquerLigne(F.ListeTarif, 0);
  EXPECT_EQ(Boutons(F), (std::vector<bool>{true, true, false}));

  std::vector<std::string> Titres;
  std::vector<TJour> DatesMin;
  int Relais = 0;
  F.SurModification = [&](QObject*) { ++Relais; };
  for (int i = 0; i < 2; ++i) {
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieTarif>(M);
      ASSERT_NE(D, nullptr);
      Titres.push_back(D->Titre);
      EXPECT_TRUE(D->PanelDate->isVisible());
      DatesMin.push_back(D->DateMin);
      Clic(D->BtnValider);
    });
    Clic(F.BtnAjouter);
  }
  EXPECT_EQ(Titres, (std::vector<std::string>{"Ajouter :", "Ajouter :"}));
  // The earliest day: after the latest tariff's start (nothing uses it),
  // today at the earliest.
  EXPECT_EQ(DatesMin, (std::vector<TJour>{Jour(2026, 12, 12), Jour(2026, 12, 13)}));
  EXPECT_EQ(Debuts(), (std::vector<TJour>{Base->PremierJour(), Jour(2026, 12, 12), Jour(2026, 12, 13)}));
  ASSERT_EQ(F.TableAff.NombreVisibles, 3);

  // A cancelled addition leaves nothing.
  QuandModal([&](QWidget* M) { Touche(M, Qt::Key_Escape); });
  Clic(F.BtnAjouter);
  EXPECT_EQ(Debuts().size(), 3u);

  // One row, then a second with Ctrl: nothing but adding and "Composition".
  CliquerLigne(F.ListeTarif, 1);
  EXPECT_EQ(Boutons(F), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(Base->TableTarifSupplement->EstSelectionne(F.TableAff.Ligne(1)->IdTarif));
  CliquerLigne(F.ListeTarif, 2, Qt::ControlModifier);
  EXPECT_EQ(F.TableAff.NombreSelectionnes(), 2);
  EXPECT_EQ(Boutons(F), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Base->TableTarifSupplement->NombreSelectionnes(), 2);

  // "Composition": each tariff followed by its components (a new one
  // starts with those of the tariff it follows).
  Clic(F.BtnDeployer);
  EXPECT_EQ(F.TableAff.NombreVisibles, 3 + 2 + 2 + 2);
  EXPECT_TRUE(F.TableAff.Ligne(1)->EstComposant());
  EXPECT_EQ(F.TableAff.Ligne(1)->TexteHT, "0,87");

  // Deleting the last tariff, with the question answered Oui.
  CliquerLigne(F.ListeTarif, F.TableAff.NombreVisibles - 3);
  ASSERT_FALSE(F.TableAff.LigneSelectionnee(0)->EstComposant());
  Messages.Vider();
  Clic(F.BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous supprimer la sélection ?"});
  EXPECT_EQ(Debuts(), (std::vector<TJour>{Base->PremierJour(), Jour(2026, 12, 12)}));
  EXPECT_EQ(Base->Modifie, 1);
}

// A double click runs its column's action: "Actif" the activation (with
// its question), the other columns the modification ("Modifier :").
TEST_F(AffichageTarifArticle, DoubleClicParColonne) {
  THebergement* H = Base->TableHebergement->CreerHebergement("Chambre 1", TVente::SansCouleur, 0, 2, 0);
  ASSERT_NE(H, nullptr);
  TTableTarifCompose& Nuits = *Base->TableTarifHebergement;
  const int32_t Saison = Base->TableSaison->SaisonSelonIndex(0)->Id;
  const int32_t Niveau = Base->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
  TTarifCompose* T = Nuits.TarifDuJour(Base->PremierJour(), H->Id, Saison, Niveau);
  ASSERT_NE(T, nullptr);
  Composer(T, {{Compte20, 6000}, {Compte10, 2200}});
  TFicheAffichageTarifArticle F;
  F.SetAvecActivation(true);
  F.resize(F.GetLargeurListe(), 300);
  F.show();
  EXPECT_EQ(F.GetLargeurListe(), 480 + 2 * F.ListeTarif->LargeurBordure());
  EXPECT_TRUE(F.BtnActiver->isVisible());
  F.SetTableTarif(&Nuits);
  F.SetArticle(H->Id);
  F.SetTarifParPersonne(Niveau);
  F.SetSaison(Saison);
  ASSERT_EQ(F.TableAff.NombreVisibles, 1);
  EXPECT_EQ(F.TableAff.Ligne(0)->TexteTTC, "82,00");

  int Changements = 0;
  F.SurModification = [&](QObject*) { ++Changements; };
  // "Actif": Non changes nothing; Oui deactivates and keeps the row chosen.
  Messages.Reponses = {mrNon};
  DoubleCliquer(F.ListeTarif, 0, 0);
  EXPECT_EQ(T->Actif(), 1);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous désactiver ce tarif ?"});
  Messages.Vider();
  DoubleCliquer(F.ListeTarif, 0, 0);
  EXPECT_EQ(T->Actif(), 0);
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(F.TableAff.NombreSelectionnes(), 1);
  EXPECT_EQ(Base->Modifie, 1);
  Messages.Vider();
  Clic(F.BtnActiver);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous activer ce tarif ?"});
  EXPECT_EQ(T->Actif(), 1);

  // Every other column: the dialog, titled "Modifier :", without date for
  // the base's first day.
  for (int Col = 1; Col <= 4; ++Col) {
    SCOPED_TRACE(Col);
    bool Ouvert = false;
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieTarif>(M);
      ASSERT_NE(D, nullptr);
      Ouvert = true;
      EXPECT_EQ(D->Titre, "Modifier :");
      EXPECT_EQ(D->Tarif, T);
      EXPECT_FALSE(D->PanelDate->isVisible());
      Touche(M, Qt::Key_Escape);
    });
    DoubleCliquer(F.ListeTarif, 0, Col);
    EXPECT_TRUE(Ouvert);
  }

  // Used by a validated stay: neither activated nor modified.
  TVente* V = Base->TableVente->CreerVente(Base->TableHote->CreerHote("Dupont", "", 0)->Id, Jour(2026, 3, 1), 0);
  ASSERT_NE(Base->TableSejour->CreerSejour(V->Facture()->Id, Jour(2026, 3, 1), Jour(2026, 3, 2), H), nullptr);
  ValiderFacture(*Base, V->Facture());
  Messages.Vider();
  DoubleCliquer(F.ListeTarif, 0, 0);
  DoubleCliquer(F.ListeTarif, 0, 2);
  const std::string U = T->Table()->MessageTarifUtilise(*T);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{U, U}));
  EXPECT_EQ(T->Actif(), 1);
}

// Nothing that priced a validated invoice is deleted: neither a tariff nor
// one of its components, whatever the form; the refusals are said.
// Docked as wide as its grid, as the units list docks it, the view shows
// every button and caption whole, with "Activer" and without.
TEST_F(AffichageTarifArticle, LesBoutonsTiennentALaLargeurDeLaListe) {
  TRapportDisposition R;
  for (const bool Activation : {false, true}) {
    TFicheAffichageTarifArticle F;
    F.SetAvecActivation(Activation);
    F.SetTableTarif(Base->TableTarifSupplement.get());
    F.SetArticle(Supplement->Id);
    F.resize(F.GetLargeurListe(), 300);
    F.show();
    TraiterDisposition();
    R.Contexte = Activation ? QStringLiteral("avec «Activer»") : QStringLiteral("sans «Activer»");
    VerifierFenetreDisposition(&F, EcransDispositionFenetres[0], R);
  }
  EXPECT_TRUE(R.Vide()) << R.Texte();
}

TEST_F(AffichageTarifArticle, RienDUtiliseNeSeSupprime) {
  TTarifCompose* Second = Base->TableTarifSupplement->AjouterTarif(Jour(2027, 3, 1), Supplement->Id, 0, 0);
  ASSERT_NE(Second, nullptr);
  Composer(Second, {{Compte20, 1200}, {Compte10, 800}});
  FacturerSupplement(Jour(2027, 4, 2));
  const int32_t Prix = Second->Montant();
  const std::string Refus = TVueTarifArticle::MessageSuppressionUtilise;
  TFicheAffichageTarifArticle Fiche;
  TFrameAffichageTarifArticle Cadre;
  for (TVueTarifArticle* F : {static_cast<TVueTarifArticle*>(&Fiche), static_cast<TVueTarifArticle*>(&Cadre)}) {
    SCOPED_TRACE(F == &Fiche ? "fiche" : "cadre");
    F->resize(520, 300);
    F->show();
    if (F == &Fiche) {
      Fiche.SetTableTarif(Base->TableTarifSupplement.get());
      Fiche.SetArticle(Supplement->Id);
    } else {
      Cadre.SetTableTarif(Base->TableTarifSupplement.get());
      Cadre.SetArticle(Supplement->Id);
    }
    F->SetDeploye(true);
    ASSERT_EQ(F->TableAff.NombreVisibles, 6);
    for (int Ligne : {3, 4, 5}) {
      SCOPED_TRACE(Ligne);
      Messages.Vider();
      CliquerLigne(F->ListeTarif, Ligne);
      ASSERT_TRUE(F->BtnSupprimer->isEnabled());
      Clic(F->BtnSupprimer);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Refus});
      EXPECT_EQ(Second->NombreComposants(), 2);
      EXPECT_EQ(Second->Montant(), Prix);
    }
    Messages.Vider();
    Clic(F->BtnModifier);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Second->Table()->MessageTarifUtilise(*Second)});
  }
  EXPECT_EQ(Debuts().size(), 2u);
  EXPECT_EQ(Base->Modifie, 0);
}

// The stay-package frame follows the packages selected in the base, one at
// a time under its navigation bar.
TEST_F(AffichageTarifArticle, CadreDesForfaitsSelectionnes) {
  TTableForfaitSejour& Forfaits = *Base->TableForfaitSejour;
  std::vector<int32_t> Ids;
  for (const char* Nom : {"Semaine", "Week-end"}) {
    TForfaitSejour* P = Forfaits.NouveauForfait();
    ASSERT_NE(P, nullptr);
    Forfaits.Renommer(P, Nom);
    Ids.push_back(P->Id);
    if (!Base->TableTarifForfaitSejour->TarifDuJour(Base->PremierJour(), P->Id, 0, 0))
      Base->TableTarifForfaitSejour->AjouterTarifDebut(P->Id, 0, 0);
    Forfaits.Selectionner(P->Id);
  }
  TFrameAffichageTarifForfaitSejour F;
  F.resize(520, 300);
  F.show();
  F.Actualiser();
  EXPECT_EQ(F.Navigation->Nombre, 2);
  EXPECT_EQ(F.Article, Forfaits.ForfaitSelectionne(0)->Id);
  EXPECT_EQ(F.Navigation->Titre, VersQString(Forfaits.ForfaitSelectionne(0)->Nom));
  EXPECT_EQ(F.TableAff.NombreVisibles, 1);
  QTest::mouseClick(F.Navigation->BtnSuivant, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(F.Article, Forfaits.ForfaitSelectionne(1)->Id);
  EXPECT_FALSE(F.BtnActiver->isVisible());
}

// Views 30101000 and 30301000 are the rates form.
TEST_F(AffichageTarifArticle, LesVuesDesTarifs) {
  TTableVues Table;
  EnregistrerVuesVentes(Table);
  EXPECT_TRUE(EstEcranDe<TFicheAffichageTarifArticle>(Table, 30101000));
  EXPECT_TRUE(EstEcranDe<TFicheAffichageTarifArticle>(Table, 30301000));
}

// --- the accommodation editor's rates page ------------------------------------------------------------------

namespace {

class PageTarifsHebergement : public TestVente {
protected:
  THebergement* H = nullptr;
  int32_t N1 = 0, N2 = 0;
  TSaison* Premiere = nullptr;
  TSaison* Haute = nullptr;

  // The unit's extra-bed tariff taken out of its table (a unit always has
  // one otherwise).
  void SansLitSupp() {
    TTarifCompose* Lit = Base->TableTarifLitSupp->TarifDuJour(Base->PremierJour(), H->Id, 0, 0);
    if (Lit) Base->TableTarifLitSupp->Extraire(Lit);
  }

  void SetUp() override {
    TestVente::SetUp();
    Premiere = Base->TableSaison->SaisonSelonIndex(0);
    N1 = Base->TableTarifParPersonne->AjouterNiveau(1)->Id;
    N2 = Base->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
    Haute = Base->TableSaison->CreerSaison("Haute", 0x0000FF);
    ASSERT_NE(Haute, nullptr);
    H = Base->TableHebergement->CreerHebergement("Chambre 1", TVente::SansCouleur, 0, 2, 0);
    ASSERT_NE(H, nullptr);
    TTableTarifCompose& Nuits = *Base->TableTarifHebergement;
    for (int32_t N : {N1, N2})
      if (!Nuits.TarifDuJour(Base->PremierJour(), H->Id, Haute->Id, N))
        Nuits.AjouterTarif(Base->PremierJour(), H->Id, Haute->Id, N);
    int Prix = 5000;
    for (int32_t N : {N1, N2})
      for (TSaison* S : {Premiere, Haute}) {
        TTarifCompose* T = Tarif(N, S);
        ASSERT_NE(T, nullptr);
        Composer(T, {{Compte20, Prix}, {Compte10, 1000}});
        Prix += 1000;
      }
    Base->Modifie = 0;
  }
  TTarifCompose* Tarif(int32_t Niveau, const TSaison* Saison) const {
    return Base->TableTarifHebergement->TarifDuJour(Base->PremierJour(), H->Id, Saison->Id, Niveau);
  }
  static void CliquerLigne(TFicheSaisieHebergementTarif& P, int Ligne) {
    TKOVAListe* G = P.ListeTarif;
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, G->RectangleCellule(TCellule{2, Ligne + 1}).center());
    QCoreApplication::processEvents();
  }
  static void DoubleCliquerLigne(TFicheSaisieHebergementTarif& P, int Ligne, int Col) {
    TKOVAListe* G = P.ListeTarif;
    const QPoint C = G->RectangleCellule(TCellule{Col, Ligne + 1}).center();
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, C);
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, C);
    AttendreFinEditions(G);
    QCoreApplication::processEvents();
  }
  std::vector<std::string> Prix(const TFicheSaisieHebergementTarif& P) const {
    std::vector<std::string> V;
    for (int i = 0; i < P.Table.Nombre(); ++i) V.push_back(FormaterMontant(P.Table.Ligne(i)->Montant));
    return V;
  }
};

}  // namespace

// Four rows ordered by persons then season; a double click in "Actif"
// asks and turns the flag, in "Montant" opens the dialog titled by the
// persons; the extra bed without tariff shows 0,00 and does nothing.
TEST_F(PageTarifsHebergement, LesTarifsDuPremierJour) {
  TFicheSaisieHebergementTarif P;
  P.resize(700, 420);
  P.show();
  int Modifications = 0;
  P.SurModification = [&](QObject*) { ++Modifications; };
  SansLitSupp();
  P.SetHebergement(H);
  EXPECT_EQ(Prix(P), (std::vector<std::string>{"70,00", "60,00", "90,00", "80,00"}));
  EXPECT_FALSE(P.BtnModifierTarif->isEnabled());
  EXPECT_FALSE(P.BtnActiverLitSupp->isEnabled());
  EXPECT_EQ(P.Table.PrixLitSupp, 0);

  CliquerLigne(P, 3);
  EXPECT_TRUE(P.BtnModifierTarif->isEnabled());
  EXPECT_TRUE(Base->TableTarifHebergement->EstSelectionne(Tarif(N2, Premiere)->Id));
  DoubleCliquerLigne(P, 3, 1);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous désactiver le tarif sélectionné ?"});
  EXPECT_EQ(Tarif(N2, Premiere)->Actif(), 0);
  EXPECT_EQ(Modifications, 1);

  std::string Titre;
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieTarif>(M);
    ASSERT_NE(D, nullptr);
    Titre = D->Titre;
    EXPECT_FALSE(D->PanelDate->isVisible());
    Touche(M, Qt::Key_Escape);
  });
  DoubleCliquerLigne(P, 0, 3);
  EXPECT_EQ(Titre, "Tarif 1 personne : ");

  // The extra bed: nothing without tariff.
  Messages.Vider();
  Clic(P.BtnActiverLitSupp);
  EXPECT_TRUE(Messages.Textes().empty());
  TTarifCompose* Lit = Base->TableTarifLitSupp->AjouterTarif(Base->PremierJour(), H->Id, 0, 0);
  ASSERT_NE(Lit, nullptr);
  Composer(Lit, {{Compte10, 1500}});
  Lit->SetActif(1);
  P.Table.Remplir();
  P.Actualiser();
  EXPECT_EQ(P.Table.PrixLitSupp, 1500);
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieTarif>(M);
    ASSERT_NE(D, nullptr);
    Titre = D->Titre;
    Touche(M, Qt::Key_Escape);
  });
  Clic(P.BtnModifierLitSupp);
  EXPECT_EQ(Titre, "Tarif des lits supplémentaires");
}

// A stay of two adults and a child on a validated invoice: its 2-person
// tariff and the extra bed can be neither activated nor modified; the
// 1-person tariff still can.
TEST_F(PageTarifsHebergement, UnTarifFactureNeChangePlus) {
  TTarifCompose* Lit = Base->TableTarifLitSupp->TarifDuJour(Base->PremierJour(), H->Id, 0, 0);
  if (!Lit) Lit = Base->TableTarifLitSupp->AjouterTarif(Base->PremierJour(), H->Id, 0, 0);
  ASSERT_NE(Lit, nullptr);
  Composer(Lit, {{Compte10, 1500}});
  Lit->SetActif(1);
  // An adult and a child (the 2-person tariff), then two adults and a
  // child (an extra bed), each on a validated invoice.
  for (int Adultes : {1, 2}) {
    TVente* V = Base->TableVente->CreerVente(Base->TableHote->CreerHote("Dupont", "", 0)->Id, Jour(2026, 3, 1), 0);
    const TJour Nuit = Jour(2026, 3, 1) + 5 * Adultes;
    TSejour* S = Base->TableSejour->CreerSejour(V->Facture()->Id, Nuit, Nuit + 1, H);
    ASSERT_NE(S, nullptr);
    Base->TableSejour->SetNbAdultes(S, Adultes);
    Base->TableSejour->SetNbEnfants(S, 1);
    ValiderFacture(*Base, V->Facture());
  }

  TFicheSaisieHebergementTarif P;
  P.resize(700, 420);
  P.show();
  P.SetHebergement(H);
  Messages.Vider();
  CliquerLigne(P, 3);  // 2 persons, first season
  Clic(P.BtnActiverTarif);
  Clic(P.BtnModifierTarif);
  Clic(P.BtnActiverLitSupp);
  Clic(P.BtnModifierLitSupp);
  const std::string U = Tarif(N2, Premiere)->Table()->MessageTarifUtilise(*Tarif(N2, Premiere));
  const std::string L = Lit->Table()->MessageTarifUtilise(*Lit);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{U, U, L, L}));
  EXPECT_EQ(Tarif(N2, Premiere)->Actif(), 1);
  EXPECT_EQ(Lit->Actif(), 1);
  Messages.Vider();
  CliquerLigne(P, 1);  // 1 person, first season
  Clic(P.BtnActiverTarif);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous désactiver le tarif sélectionné ?"});
}

// "Tarifs par personne..." opens the person levels (list kind 12) and
// tells the host; the strip's account becomes the default account.
TEST_F(PageTarifsHebergement, NiveauxEtCompteParDefaut) {
  TFicheSaisieHebergementTarif P;
  P.resize(700, 420);
  P.show();
  P.SetHebergement(H);
  int Niveaux = 0, Genre = -1;
  P.SurModificationNiveaux = [&](QObject*) { ++Niveaux; };
  RepondreListeArticle([&](uint8_t G, bool& Modifie, bool) {
    Genre = G;
    Modifie = true;
    return false;
  });
  Clic(P.BtnTarifPP);
  EXPECT_EQ(Genre, 12);
  EXPECT_EQ(Niveaux, 1);
  P.FicheCompte->CBCompteSelect(Base->TableCompte->IndiceTrie(Compte10));
  EXPECT_EQ(Base->TableTarifHebergement->CompteDefaut(), Compte10);
  EXPECT_EQ(Base->TableTarifLitSupp->CompteDefaut(), Compte10);
  EXPECT_EQ(Base->Modifie, 1);
}

// --- how the screens look ---------------------------------------------------------------------------------------

namespace {

// Every piece inside its screen and no two pieces over each other.
void VerifierDisposition(QWidget& Ecran, const std::vector<QWidget*>& Pieces) {
  const QRect Tout = Ecran.rect();
  std::vector<QRect> Rects;
  for (QWidget* W : Pieces) {
    const QRect R(W->mapTo(&Ecran, QPoint(0, 0)), W->size());
    SCOPED_TRACE(W->objectName().toStdString());
    EXPECT_TRUE(Tout.contains(R)) << "cut";
    Rects.push_back(R);
  }
  for (size_t i = 0; i < Rects.size(); ++i)
    for (size_t j = i + 1; j < Rects.size(); ++j) {
      SCOPED_TRACE(Pieces[i]->objectName().toStdString() + " / " + Pieces[j]->objectName().toStdString());
      EXPECT_FALSE(Rects[i].intersects(Rects[j]));
    }
}

void Enregistrer(QWidget& W, const QString& Nom) {
  if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
    W.grab().save(QString::fromLocal8Bit(D) + QLatin1Char('/') + Nom + QStringLiteral(".png"));
}

}  // namespace

// The rates form in the accommodation list's right panel and the rates
// page in the editor, at the heights the two screen sizes leave them.
TEST_F(PageTarifsHebergement, Capture) {
  TTarifCompose* Deux = Tarif(N2, Premiere);
  TTarifCompose* Ete = Base->TableTarifHebergement->AjouterTarif(Jour(2027, 6, 1), H->Id, Premiere->Id, N2);
  ASSERT_NE(Ete, nullptr);
  Composer(Ete, {{Compte20, 9500}, {Compte10, 1050}});
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    QWidget Hote;
    Hote.resize(Taille.width() / 2, Taille.height() - 220);
    TFicheAffichageTarifArticle* F = nullptr;
    AfficherTarifArticle(F, &Hote);
    ASSERT_NE(F, nullptr);
    F->SetAvecActivation(true);
    F->SetTableTarif(Base->TableTarifHebergement.get());
    F->SetArticle(H->Id);
    F->SetTarifParPersonne(N2);
    F->SetSaison(Premiere->Id);
    F->SetDeploye(true);
    F->TableAff.SelectionnerTarif(Deux->Id);
    F->ListeTarif->Actualiser(false);
    F->ActualiserBoutons();
    Hote.resize(F->GetLargeurListe() + 40, Taille.height() - 220);
    Hote.show();
    QCoreApplication::processEvents();
    VerifierDisposition(*F->PanelPrincipal, {F->PanelTitre, F->ListeTarif, F->PanelCommande});
    VerifierDisposition(*F->PanelCommande,
                        {F->BtnActiver, F->BtnAjouter, F->BtnModifier, F->BtnSupprimer, F->BtnDeployer});
    Enregistrer(Hote, QStringLiteral("tarifs-article-%1").arg(Taille.width()));
    LibererTarifArticle(F);

    TFicheSaisieHebergementTarif P;
    P.resize(Taille.width() / 2, Taille.height() - 260);
    P.show();
    P.SetHebergement(H);
    CliquerLigne(P, 1);
    QCoreApplication::processEvents();
    VerifierDisposition(*P.PanelPrincipal, {P.PanelCompte, P.PanelTarifNuitee, P.PanelTarifSupp});
    VerifierDisposition(*P.PanelTarifNuitee, {P.LabelTarifNuitee, P.PanelListeNuitee, P.PanelBtnNuitee});
    EXPECT_EQ(P.LabelTarifNuitee->text(), QStringLiteral(" Tarifs par nuitée : "));
    VerifierDisposition(*P.PanelTarifSupp,
                        {P.LabelTarifSupp, P.ListeLitSupp, P.BtnActiverLitSupp, P.BtnModifierLitSupp});
    VerifierDisposition(*P.PanelBtnNuitee, {P.BtnActiverTarif, P.BtnModifierTarif, P.BtnTarifPP});
    Enregistrer(P, QStringLiteral("tarifs-hebergement-%1").arg(Taille.width()));
  }
}
