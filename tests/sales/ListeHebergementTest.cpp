// The accommodation units list (30100000) on the offscreen platform: shown
// by the display engine with its rates and tax views beside it, driven by
// mouse clicks in its cells and buttons; the unit editor driven by keys
// ("Valider", "Suivant", "Annuler", the number of units to make); the unit
// picker's ticks under its kind filter.
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/hebergement/SelectionHebergement.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "sales/taxe/FrameListeTaxe.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

class ListeHebergementEcran : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
  }
  // The base written as a file and opened by the main window.
  void Ouvrir(TBaseEssai& b, const char* Nom = "Unites.kov") {
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + Nom;
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
  }
  // The resources area on its first sub-view: the units list.
  TFicheListeHebergement* Liste() {
    Affichage->AfficherRessources();
    Traiter();
    return EcranVue<TFicheListeHebergement>(30100000);
  }
  // A click on a data cell of the list.
  static void Cliquer(TFicheListeHebergement& F, int Colonne, int Ligne, bool Double = false) {
    TKOVAListe* L = F.ListeHebergement;
    const QPoint P = L->RectangleCellule(TCellule{Colonne, Ligne + L->NombreLignesFixes()}).center();
    if (Double)
      QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, P);
    else
      QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P);
    AttendreFinEditions(L);
    Traiter();
  }
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
  static void Saisir(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Delete);
    QTest::keyClicks(E, Texte);
  }
  THebergement* Unite(const std::string& Nom) const { return Base()->TableHebergement->HebergementParNom(Nom); }
};

}  // namespace

TEST_F(ListeHebergementEcran, LaVueEstCelleDeLaListe) {
  EXPECT_TRUE(EstEcranDe<TFicheListeHebergement>(TableVues(), 30100000));
}

// With three seasons: a click in a unit column selects the unit's block and
// enables "Modifier" and "Supprimer"; a click on a price shows beside the
// list the dated tariffs of that level and season, a click on the extra
// bed's price those of the extra bed, a click on a name hides them. The
// view buttons switch to the tax frame and to the list alone.
TEST_F(ListeHebergementEcran, ClicsDansLesColonnesEtVuesDesModes) {
  TBaseEssai b;
  TSaison* Ete = b->TableSaison->CreerSaison("Et\xE9", 0x00FF00);
  b->TableSaison->CreerSaison("Hiver", 0x0000FF);
  b.Niveau(1);
  b.Hebergement("A");
  b.Hebergement("B");
  const int32_t IdEte = Ete->Id;
  Ouvrir(b);
  Affichage->SousVueHebergement = 1;
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  ASSERT_EQ(F->Table.Nombre(), 6);
  EXPECT_FALSE(F->BtnModifier->isEnabled());

  Cliquer(*F, 1, 4);
  EXPECT_EQ(Base()->TableHebergement->HebergementSelectionne(0), Unite("B"));
  EXPECT_EQ(F->Table.Cellules.Nombre(), 3);
  for (int r = 3; r < 6; ++r) EXPECT_TRUE(F->Table.EstCelluleSelectionnee(1, r));
  EXPECT_TRUE(F->BtnModifier->isEnabled());
  EXPECT_TRUE(F->BtnSupprimer->isEnabled());
  EXPECT_FALSE(F->BtnDupliquer->isEnabled());
  EXPECT_FALSE(F->PanelAffichage->isVisible());

  // The two-person price of A in summer (row 0: "Eté" comes first).
  Cliquer(*F, 9, 0);
  EXPECT_EQ(F->Table.Cellules.Nombre(), 1);
  EXPECT_TRUE(F->BtnDupliquer->isEnabled());
  EXPECT_FALSE(F->BtnModifier->isEnabled());
  auto* V = EcranVue<TFicheAffichageTarifArticle>(30101000);
  ASSERT_NE(V, nullptr);
  EXPECT_TRUE(F->PanelAffichage->isVisible());
  EXPECT_EQ(V->Article, Unite("A")->Id);
  EXPECT_EQ(V->Saison, IdEte);
  EXPECT_EQ(V->TarifParPersonne, Base()->TableTarifParPersonne->NiveauDePersonnes(2)->Id);
  EXPECT_EQ(V->TableTarif, Base()->TableTarifHebergement.get());
  EXPECT_EQ(V->TableAff.NombreVisibles, 1);
  EXPECT_GE(F->PanelAffichage->width(), V->GetLargeurListe());
  EXPECT_LE(F->PanelHebergement->geometry().right(), F->PanelAffichage->x());

  Cliquer(*F, 4, 1);
  EXPECT_EQ(V->TableTarif, Base()->TableTarifLitSupp.get());
  EXPECT_EQ(V->Saison, 0);
  EXPECT_TRUE(F->BtnDupliquer->isEnabled());
  Cliquer(*F, 1, 1);
  EXPECT_FALSE(F->PanelAffichage->isVisible());

  Clic(F->BtnAffTaxe);
  EXPECT_EQ(Affichage->SousVueHebergement, 2);
  auto* T = EcranVue<TFrameSaisieHebergementTaxe>(30102000);
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Hebergement, Unite("A"));
  EXPECT_TRUE(F->PanelAffichage->isVisible());
  EXPECT_EQ(EcranVue<TFicheAffichageTarifArticle>(30101000), nullptr);
  Clic(F->BtnAffListe);
  EXPECT_EQ(Affichage->SousVueHebergement, 0);
  EXPECT_EQ(EcranVue<TFrameSaisieHebergementTaxe>(30102000), nullptr);
  EXPECT_FALSE(F->PanelAffichage->isVisible());
}

// The tax view beside the list, at both screen sizes: the units list keeps
// its prices in sight (no column scrolled out, each price column as wide as
// its texts), and in the tax frame each amount column (a flat-rate amount;
// a percentage's rate and ceiling) is at least as wide as the longest text
// it shows in the list's font; painting the lists cuts no figure and no
// column title.
TEST_F(ListeHebergementEcran, LaVueDesTaxesMontreSesMontantsEntiers) {
  TBaseEssai b;
  THebergement* A = b.Hebergement("A");
  b.TarifNuit(A, 2, b->PremierJour(), 9600, "70612");
  b.TarifLitSupp(A, b->PremierJour(), 1500, "70613");
  b.TaxeForfait(A, 1, 9600);
  b.TaxeForfait(A, 2, 123456);
  THebergement* P = b.Hebergement("B");
  b.TaxePourcentage(P, 9600, 123456);
  Ouvrir(b);
  static const QRegularExpression Chiffre(QStringLiteral("^[-+]?[0-9][0-9 \u00a0\u202f,.%]*$"));
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    TFicheListeHebergement* F = Liste();
    ASSERT_NE(F, nullptr);
    if (!EcranVue<TFrameSaisieHebergementTaxe>(30102000)) Clic(F->BtnAffTaxe);
    auto* T = EcranVue<TFrameSaisieHebergementTaxe>(30102000);
    ASSERT_NE(T, nullptr);
    // The units list beside it: every column in sight, the prices whole.
    TKOVAListe* U = F->ListeHebergement;
    EXPECT_GE(U->width(), U->LargeurTotale() + 16);
    EXPECT_LE(F->PanelAffichage->geometry().right(), F->PanelCentral->width());
    EXPECT_GE(F->PanelAffichage->width(), T->GetLargeurMinimale());
    const QFontMetrics MU(U->font());
    int Prix = 0;
    for (int c = 0; c < F->Table.NombreColonnes(); ++c) {
      if (F->Table.GenreColonne(c) != 4 && F->Table.GenreColonne(c) != 7) continue;
      for (int r = 0; r < F->Table.Nombre(); ++r) {
        const QString Texte = VersQString(F->Table.Texte(c, r));
        SCOPED_TRACE(Texte.toStdString());
        ++Prix;
        EXPECT_GE(U->LargeurColonne(c), MU.horizontalAdvance(Texte) + 4);
      }
    }
    EXPECT_GE(Prix, 4);
    for (const char* Nom : {"A", "B"}) {
      SCOPED_TRACE(Nom);
      Base()->TableHebergement->SelectionnerSeul(Unite(Nom)->Id);
      T->SetHebergement(Unite(Nom));
      T->Actualiser();
      Traiter();
      for (const bool Forfait : {true, false}) {
        SCOPED_TRACE(Forfait ? "flat-rate" : "percentage");
        TKOVAListe* L = (Forfait ? T->ListeForfaitaire : T->ListePourcent)->FListeRessource;
        const TAffTableTaxe& Table =
            Forfait ? static_cast<const TAffTableTaxe&>(T->TableForfaitaire) : T->TablePourcent;
        const QFontMetrics M(L->font());
        int Lignes = 0;
        for (int i = 0; i < Table.Nombre(); ++i) {
          const TAffTaxeHebergement* Ligne = Table.Ligne(i);
          if (!Ligne || !Ligne->Appliquee) continue;
          ++Lignes;
          std::vector<std::pair<int, std::string>> Textes;
          if (Forfait) {
            Textes = {{3, static_cast<const TAffTaxeForfaitaire*>(Ligne)->MontantTexte}};
          } else {
            const auto* Pc = static_cast<const TAffTaxePourcent*>(Ligne);
            Textes = {{2, Pc->TauxTexte}, {3, Pc->PlafondTexte}};
          }
          for (const auto& [Colonne, Texte] : Textes) {
            SCOPED_TRACE(Texte);
            EXPECT_GE(L->LargeurColonne(Colonne), M.horizontalAdvance(VersQString(Texte)) + 4);
          }
        }
        EXPECT_EQ(Lignes, Forfait == (std::string(Nom) == "A") ? (Forfait ? 2 : 1) : 0);
        QStringList Coupes;
        SurTexteCoupe() = [&](const TKOVAListe& G, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
          if (&G == L && (Cellule.top() < G.HautDonnees || Chiffre.match(Texte.trimmed()).hasMatch()))
            Coupes << Texte + QStringLiteral(" → ") + Ecrit;
        };
        (void)L->grab();
        SurTexteCoupe() = nullptr;
        EXPECT_TRUE(Coupes.isEmpty()) << Coupes.join(QStringLiteral(", ")).toStdString();
      }
    }
  }
}

// A new file gets its first units from the list: "A" typed, three units
// asked, "Valider": "A 01" to "A 03" with the same first-day tariffs, and
// the list shows them, the first one selected.
TEST_F(ListeHebergementEcran, TroisUnitesCreeesDansUnNouveauFichier) {
  CreerFichier();
  ASSERT_EQ(Base()->TableHebergement->Nombre(), 0);
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* E) {
    Vu = true;
    ASSERT_NE(E->FicheLibelle, nullptr);
    EXPECT_TRUE(E->BtnSuivant->isVisible());
    EXPECT_TRUE(E->PanelNombre->isVisible());
    EXPECT_FALSE(E->BtnValider->isEnabled()) << "no name yet";
    EXPECT_TRUE(E->BtnAnnuler->isEnabled());
    QTest::keyClicks(E->FicheLibelle->EditLibelle, QStringLiteral("A"));
    EXPECT_TRUE(E->BtnValider->isEnabled());
    EXPECT_TRUE(E->BtnSuivant->isEnabled());
    EXPECT_TRUE(E->BtnTarif->isEnabled());
    EXPECT_TRUE(E->BtnAnnuler->isEnabled()) << "a new unit can always be cancelled";
    E->MENombre->setFocus();
    E->MENombre->selectAll();
    QTest::keyClicks(E->MENombre, QStringLiteral("3"));
    EXPECT_EQ(E->NombreACreer, 3);
    Clic(E->BtnValider);
  })});
  Clic(F->BtnAjouter);
  ASSERT_TRUE(Vu);
  ASSERT_EQ(Base()->TableHebergement->Nombre(), 3);
  for (const char* Nom : {"A 01", "A 02", "A 03"}) EXPECT_NE(Unite(Nom), nullptr) << Nom;
  EXPECT_EQ(Base()->TableHebergement->HebergementSelectionne(0), Unite("A 01"));
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_EQ(F->Table.Nombre(), 3);
  EXPECT_EQ(F->Table.Texte(1, 0), "A 01");
  EXPECT_EQ(F->Table.Texte(2, 2), "Chambre");
}

// "Suivant" commits the unit under its own name and starts the next one;
// a name another unit has (case ignored) is refused on "Valider" in one
// box, the editor open on what was typed; Enter closes with the last unit.
TEST_F(ListeHebergementEcran, SuivantEtNomDejaPris) {
  TBaseEssai b;
  b.Hebergement("Studio");
  Ouvrir(b);
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* E) {
    QLineEdit* Nom = E->FicheLibelle->EditLibelle;
    QTest::keyClicks(Nom, QStringLiteral("STUDIO"));
    // Another unit's name is refused on "Valider" in one box, the editor
    // left open on what was typed.
    EXPECT_TRUE(E->BtnValider->isEnabled());
    EXPECT_TRUE(E->BtnPlanning->isEnabled());
    Messages.Vider();
    Clic(E->BtnValider);
    EXPECT_TRUE(E->isVisible());
    ASSERT_EQ(Messages.Boites.size(), 1u);
    EXPECT_NE(Messages.Textes().front().find("Ce nom est déjà dans la liste."), std::string::npos);
    EXPECT_EQ(Nom->text(), QStringLiteral("STUDIO"));
    EXPECT_EQ(Base()->TableHebergement->Nombre(), 2) << "the studio and the new unit";
    Messages.Vider();
    Saisir(Nom, QStringLiteral("Gite"));
    E->MENombre->setFocus();
    E->MENombre->selectAll();
    QTest::keyClicks(E->MENombre, QStringLiteral("2"));
    Clic(E->BtnSuivant);
    ASSERT_NE(Unite("Gite"), nullptr) << "no \" 01\" on Suivant";
    EXPECT_NE(Unite("Gite 02"), nullptr);
    EXPECT_EQ(E->NombreACreer, 1);
    ASSERT_NE(E->FicheLibelle, nullptr);
    EXPECT_TRUE(E->FicheLibelle->EditLibelle->text().isEmpty());
    EXPECT_FALSE(E->BtnValider->isEnabled());
    QTest::keyClicks(E->FicheLibelle->EditLibelle, QStringLiteral("Roulotte"));
    QTest::keyClick(E->FicheLibelle->EditLibelle, Qt::Key_Return);
  })});
  Clic(F->BtnAjouter);
  EXPECT_NE(Unite("Roulotte"), nullptr);
  EXPECT_EQ(Base()->TableHebergement->Nombre(), 4);
  EXPECT_EQ(F->Table.Nombre(), 4);
}

// Every way out of the editor while a unit is new deletes it: Esc, "Annuler"
// (mouse or keyboard), the close box; before or after a name is typed, on
// the first unit or on the next one after "Suivant" (the first one kept).
// In modification mode the same ways out keep the unit.
TEST_F(ListeHebergementEcran, AnnulerNeLaissePasDUnite) {
  TBaseEssai b;
  b.Hebergement("Studio");
  Ouvrir(b);
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  const std::vector<std::pair<const char*, std::function<void(TFicheSaisieHebergement*)>>> Annulations = {
      {"Echap", [](TFicheSaisieHebergement* E) { QTest::keyClick(E->FicheLibelle->EditLibelle, Qt::Key_Escape); }},
      {"espace sur Annuler", [](TFicheSaisieHebergement* E) { QTest::keyClick(E->BtnAnnuler, Qt::Key_Space); }},
      {"clic sur Annuler", [](TFicheSaisieHebergement* E) { Clic(E->BtnAnnuler); }},
      {"case de fermeture", [](TFicheSaisieHebergement* E) { E->close(); }},
  };
  Messages.Vider();
  for (const auto& [Nom, Annuler] : Annulations) {
    for (const bool Suivant : {false, true}) {
      for (const bool Tape : {false, true}) {
        SCOPED_TRACE(testing::Message() << Nom << (Suivant ? ", après Suivant" : "") << (Tape ? ", nom tapé" : ""));
        const int Avant = Base()->TableHebergement->Nombre();
        bool Ferme = false;
        QuandFenetre<TFicheSaisieHebergement>([&, Annuler = Annuler](TFicheSaisieHebergement* E) {
          if (Suivant) {
            QTest::keyClicks(E->FicheLibelle->EditLibelle, QStringLiteral("Gite %1").arg(Avant));
            Clic(E->BtnSuivant);
            ASSERT_NE(E->FicheLibelle, nullptr);
          }
          if (Tape) QTest::keyClicks(E->FicheLibelle->EditLibelle, QStringLiteral("Abandon"));
          EXPECT_TRUE(E->BtnAnnuler->isEnabled());
          Annuler(E);
          Traiter();
          Ferme = !E->isVisible();
          // Never left hanging: a failing case closes it by code.
          if (!Ferme) E->done(mrAnnuler);
        });
        Clic(F->BtnAjouter);
        EXPECT_TRUE(Ferme) << "the editor stayed open";
        EXPECT_EQ(Base()->TableHebergement->Nombre(), Avant + (Suivant ? 1 : 0));
        EXPECT_EQ(Unite(""), nullptr);
        EXPECT_EQ(Unite("Abandon"), nullptr);
        EXPECT_TRUE(Messages.Boites.empty()) << Messages.Textes().front();
        Messages.Vider();
      }
    }
  }
  // Modification mode: leaving without a change keeps the unit.
  Cliquer(*F, 1, 0);
  for (const auto& [Nom, Annuler] : Annulations) {
    SCOPED_TRACE(testing::Message() << Nom << ", modification");
    const int Avant = Base()->TableHebergement->Nombre();
    QuandFenetre<TFicheSaisieHebergement>([Annuler = Annuler](TFicheSaisieHebergement* E) {
      Annuler(E);
      Traiter();
    });
    Clic(F->BtnModifier);
    EXPECT_EQ(Base()->TableHebergement->Nombre(), Avant);
  }
}

// A unit with a stay is not deleted; another is, after the question. A
// price whose tariff priced a night of a validated invoice keeps its flag;
// an inactive tariff is not modified; a free one is switched after "Oui".
TEST_F(ListeHebergementEcran, SuppressionEtActivationRefusees) {
  TBaseEssai b;
  THebergement* A = b.Hebergement("A");
  b.Hebergement("B");
  TSejour* S = b.Reservation(A, Jour(2026, 3, 2), 2);
  ValiderFacture(*b, S->Vente()->Facture());
  Ouvrir(b);
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  // With one season: the two-person level is columns 5 and 6.
  ASSERT_FALSE(F->Table.AvecColonneSaison());
  Cliquer(*F, 1, 0);
  Messages.Vider();
  Clic(F->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre(TFicheListeHebergement::MessageUtilise));
  EXPECT_EQ(Base()->TableHebergement->Nombre(), 2);

  Messages.Vider();
  Cliquer(*F, 5, 0, true);
  // The tariff's own box: why, and how the price changes from a day.
  ASSERT_EQ(Messages.Textes().size(), 1u);
  EXPECT_EQ(Messages.Textes()[0].rfind(std::string(TFicheListeHebergement::MessageTarifUtilise) + "\r\nPour changer le prix", 0), 0u)
      << Messages.Textes()[0];
  EXPECT_TRUE(F->Table.Actif(5, 0));

  Messages.Vider();
  Messages.Reponses = {mrOui};
  Cliquer(*F, 5, 1, true);
  EXPECT_TRUE(Messages.AMontre("Voulez vous désactiver le tarif sélectionné ?"));
  EXPECT_FALSE(F->Table.Actif(5, 1));
  Messages.Vider();
  Cliquer(*F, 6, 1, true);
  EXPECT_TRUE(Messages.AMontre(TFicheListeHebergement::MessageTarifInactif));

  Messages.Vider();
  Messages.Reponses = {mrOui};
  Cliquer(*F, 1, 1);
  Clic(F->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre(TFicheListeHebergement::QuestionSuppression));
  EXPECT_EQ(Base()->TableHebergement->Nombre(), 1);
  EXPECT_EQ(F->Table.Nombre(), 1);
}

// The picker: with two kinds in use, the kind filter and the kind column;
// the units ticked under one filter stay ticked under another; the
// excluded unit is never listed; "Annuler" still leaves the ticks made.
TEST_F(ListeHebergementEcran, SelecteurAvecFiltreDeGenre) {
  TBaseEssai b;
  THebergement* A = b.Hebergement("A");
  THebergement* B = b.Hebergement("B");
  THebergement* C = b.Hebergement("C");
  A->SetGenre(b->TableGenreHebergement->GenreParNom("Chambre"));
  B->SetGenre(b->TableGenreHebergement->GenreParNom("Chambre"));
  C->SetGenre(b->TableGenreHebergement->AjouterGenre("Gite"));
  Ouvrir(b);
  TTableInt Choix(true, nullptr);
  bool Vu = false;
  QuandFenetre<TFicheSelectionHebergement>([&](TFicheSelectionHebergement* S) {
    Vu = true;
    EXPECT_TRUE(S->CBGenre->isVisible());
    ASSERT_EQ(S->ListeSelection->NombreColonnes(), 3);
    EXPECT_EQ(S->ListeSelection->LargeurColonne(1), 134);
    ASSERT_EQ(S->Table.Nombre(), 2) << "A left out";
    auto Ligne = [&](int r) {
      return S->ListeSelection->RectangleCellule(TCellule{1, r + S->ListeSelection->NombreLignesFixes()}).center();
    };
    QTest::mouseDClick(S->ListeSelection, Qt::LeftButton, Qt::NoModifier, Ligne(0));  // B
    AttendreFinEditions(S->ListeSelection);
    // "Gite" (kinds in name order: "Chambre", "Gite").
    S->CBGenre->setFocus();
    QTest::keyClick(S->CBGenre, Qt::Key_Down);
    QTest::keyClick(S->CBGenre, Qt::Key_Down);
    ASSERT_EQ(S->Table.Nombre(), 1);
    QTest::mouseDClick(S->ListeSelection, Qt::LeftButton, Qt::NoModifier, Ligne(0));  // C
    AttendreFinEditions(S->ListeSelection);
    QTest::keyClick(S->CBGenre, Qt::Key_Up);
    EXPECT_EQ(S->Table.Nombre(), 1) << "the kind Chambre: A left out, B";
    S->BtnAnnuler->click();
  });
  const int32_t IdA = A->Id, IdC = C->Id;
  EXPECT_FALSE(SelectionnerHebergements("Dupliquer et appliquer un tarif", Choix, Unite("A")));
  ASSERT_TRUE(Vu);
  EXPECT_EQ(Choix.Nombre(), 2);
  EXPECT_TRUE(Choix.Contient(IdC));
  EXPECT_FALSE(Choix.Contient(IdA));
}

// One kind in use: neither the filter nor the kind column, a 234-pixel name.
TEST_F(ListeHebergementEcran, SelecteurAvecUnSeulGenre) {
  TBaseEssai b;
  b.Hebergement("A");
  b.Hebergement("B");
  Ouvrir(b);
  TFicheSelectionHebergement S;
  S.Remplir();
  S.show();
  EXPECT_FALSE(S.CBGenre->isVisible());
  EXPECT_EQ(S.PanelHaut->height(), TFicheSelectionHebergement::HauteurHautSansGenre);
  ASSERT_EQ(S.ListeSelection->NombreColonnes(), 2);
  EXPECT_EQ(S.ListeSelection->LargeurColonne(1), 234);
  EXPECT_EQ(S.Table.Nombre(), 2);
}
