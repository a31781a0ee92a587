// The other reference lists on screen: the four lists, the commands each
// offers, origins added in a row, renames refused, natures protected, the
// purge of the unused items.
#include <QLabel>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportPlanning.h"
#include "model/Hote.h"
#include "model/NaturePaiement.h"
#include "model/Observation.h"
#include "model/Ressource.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

// The tests drive the screen of the four small reference lists with simulated clicks and keys,
// then check the base, the rows shown and the message boxes recorded in Messages. Ecran() opens
// the screen on one list, and its number (0 observations, 1 payment natures, 2 origins, 3
// companies) decides which commands are offered. What a test does inside a dialog is registered
// with QuandFenetre before the click that opens it, and the results are read once the click has
// returned. The box texts are compared whole, so a box too many fails a test as surely as a
// missing one.
const char* const Doublon = "Création impossible.\r\nCe nom est déjà dans la liste.";

}  // namespace

// Holds the ways into the screen that the tests share: opening it on a list, finding a row by name
// and typing into the label dialog.
class ListeAutreRessourceTest : public TestEcransPlanning {
protected:
  // The two sub-view numbers must be set before the section is shown, since they choose what it
  // opens on. Pending events are then processed before the screen is looked up. A gtest ASSERT
  // cannot be used in a function returning a value, so a missing screen comes back as null and the
  // callers assert on it.
  TFicheListeAutreRessource* Ecran(uint8_t Liste) {
    Affichage->SousVueRessource = 11;
    Affichage->SousVueAutreRessource = Liste;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    TFicheListeAutreRessource* F = EcranVue<TFicheListeAutreRessource>(31000000);
    EXPECT_NE(F, nullptr);
    return F;
  }
  // The data row of an origin or a company, -1 when not listed.
  static int Ligne(const TTableAffRessourceHote& T, const std::string& Nom) {
    // The comparison is exact, case included, and the index counts data rows from 0.
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Nom == Nom) return i;
    return -1;
  }
  // The label typed into the label dialog as the keyboard sends it, then
  // the key.
  static void Taper(TFicheSaisieLibelle* M, const char* Texte, Qt::Key Touche) {
    M->EditLibelle->clear();
    QTest::keyClicks(M->EditLibelle, QString::fromUtf8(Texte));
    QTest::keyClick(M->EditLibelle, Touche);
    Traiter();
  }
};

TEST_F(ListeAutreRessourceTest, ChaqueListeSesCommandes) {
  TFicheListeAutreRessource* F = Ecran(0);
  ASSERT_NE(F, nullptr);
  // Pointers to members let each case name its button. The screen opens on observations, so that
  // case comes last: its click has to come back from another list, and every click really changes
  // the list.
  const struct {
    TKOVASpeedButton* TFicheListeAutreRessource::*Bouton;
    uint8_t Liste;
    int Hauteur;
    bool Ajouter, Purge, Commentaire;
    const char* Titre;
  } Cas[] = {
      {&TFicheListeAutreRessource::BtnNature, 1, 20, true, false, false, " les natures paiement : "},
      {&TFicheListeAutreRessource::BtnProvenance, 2, 20, true, true, false, " les provenances : "},
      {&TFicheListeAutreRessource::BtnSociete, 3, 20, true, true, false, " les sociétés : "},
      {&TFicheListeAutreRessource::BtnObservation, 0, 40, false, false, true, " les observations : "},
  };
  F->resize(900, 600);
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Titre);
    QTest::mouseClick(F->*(C.Bouton), Qt::LeftButton);
    Traiter();
    EXPECT_EQ(Affichage->SousVueAutreRessource, C.Liste);
    EXPECT_EQ(F->PanelTitre->text(), QString::fromUtf8(C.Titre));
    // Row 1 is measured; observations are long texts and get rows twice as high as the other
    // lists.
    EXPECT_EQ(F->ListeRessource->HauteurLigne(1), C.Hauteur);
    EXPECT_EQ(F->BtnAjouter->isVisible(), C.Ajouter);
    EXPECT_EQ(F->BtnSupprimer->isVisible(), C.Ajouter);
    EXPECT_EQ(F->PanelRessourceInutile->isVisible(), C.Purge);
    EXPECT_EQ(F->PanelCommentaire->isVisible(), C.Commentaire);
    // Nothing selected: nothing to modify.
    EXPECT_FALSE(F->BtnModifier->isEnabled());
    Photo(*F, std::string("autres-listes-") + std::to_string(C.Liste));
  }
}

TEST_F(ListeAutreRessourceTest, DeuxProvenancesDeSuiteEtUnDoublonQuiGardeLaFenetre) {
  TFicheListeAutreRessource* F = Ecran(2);
  ASSERT_NE(F, nullptr);
  // This origin is the one that "web" will collide with. It is added before the count is taken, so
  // only the labels typed in the dialog make a difference.
  Base()->TableProvenance->AjouterProvenance("Web");
  const int Avant = Base()->TableProvenance->Nombre();
  bool ResteOuverte = false;
  // The lambda runs while the dialog is open, inside the click below. It writes to ResteOuverte by
  // reference, which works because the variable outlives that click.
  QuandFenetre<TFicheSaisieLibelle>([&](TFicheSaisieLibelle* M) {
    EXPECT_EQ(M->windowTitle(), QStringLiteral("Ajouter une provenance"));
    // Page Down adds the label and keeps the dialog open for the next one, while Enter adds and
    // closes. "web" differs from "Web" only by case and must be refused without closing the
    // dialog.
    Taper(M, "Salon du tourisme", Qt::Key_PageDown);
    Taper(M, "web", Qt::Key_PageDown);
    ResteOuverte = M->isVisible();
    Taper(M, "Bouche a oreille", Qt::Key_Return);
  });
  F->BtnAjouter->click();
  Traiter();
  EXPECT_TRUE(ResteOuverte);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Doublon});
  // Three labels were typed and one was refused, so the table grows by two.
  EXPECT_EQ(Base()->TableProvenance->Nombre(), Avant + 2);
  EXPECT_GE(Ligne(*F->TableAffProvenance, "Salon du tourisme"), 0);
  EXPECT_GE(Ligne(*F->TableAffProvenance, "Bouche a oreille"), 0);
  EXPECT_TRUE(Base()->Modifie);
  // The label check belongs to the dialog's time only.
  EXPECT_FALSE(Mere->SurControleLibelle);
}

TEST_F(ListeAutreRessourceTest, RenommerUneSocieteEnUneAutreEstRefuse) {
  TTableSociete& S = *Base()->TableSociete;
  S.AjouterSociete("Acme");
  S.AjouterSociete("Zeta");
  TFicheListeAutreRessource* F = Ecran(3);
  ASSERT_NE(F, nullptr);
  // The row is looked up by name because the display order is not the order of insertion to rely
  // on. The click selects it, which enables "Modifier".
  Clic(F->ListeRessource, 0, Ligne(*F->TableAffSociete, "Zeta"));
  ASSERT_TRUE(F->BtnModifier->isEnabled());
  QuandFenetre<TFicheSaisieLibelle>([](TFicheSaisieLibelle* M) {
    EXPECT_EQ(M->windowTitle(), QString::fromUtf8("Renommer une société."));
    Taper(M, "acme", Qt::Key_Return);
    // Refused, the dialog stays open on what was typed; Annuler leaves it.
    EXPECT_TRUE(M->isVisible());
    EXPECT_EQ(M->EditLibelle->text(), QStringLiteral("acme"));
    // The refused dialog is still open, and the click that opened it would not return until it is
    // closed.
    M->reject();
  });
  F->BtnModifier->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Modification impossible.\r\nCe nom est déjà dans la liste."});
  EXPECT_NE(S.SocieteParNom("Zeta"), nullptr);
  EXPECT_EQ(Ligne(*F->TableAffSociete, "Zeta") >= 0, true);

  // The in-place edit: a double-click, a new name, Enter.
  QTimer::singleShot(50, F, [F] {
    ASSERT_NE(F->ListeRessource->Editeur, nullptr);
    F->ListeRessource->Editeur->setText(QStringLiteral("Zorro"));
    QTest::keyClick(F->ListeRessource->Editeur, Qt::Key_Return);
  });
  DoubleClic(F->ListeRessource, 0, Ligne(*F->TableAffSociete, "Zeta"));
  EXPECT_NE(S.SocieteParNom("Zorro"), nullptr);
  EXPECT_EQ(S.SocieteParNom("Zeta"), nullptr);
  EXPECT_GE(Ligne(*F->TableAffSociete, "Zorro"), 0);
}

TEST_F(ListeAutreRessourceTest, LaPurgeRetireLesProvenancesSansHote) {
  TTableProvenance& P = *Base()->TableProvenance;
  TProvenance* Gardee = P.ProvenanceSelonIndex(0);
  THote* H = Base()->TableHote->CreerHote("Martin", "", 0);
  // Makes this origin the only one used by a guest, hence the only one the purge must spare.
  H->SetProvenance(Gardee);
  TFicheListeAutreRessource* F = Ecran(2);
  ASSERT_NE(F, nullptr);
  // With a single origin the purge would have nothing to remove and the final count of one would
  // prove nothing.
  ASSERT_GT(P.Nombre(), 1);
  // A used origin cannot be deleted.
  Clic(F->ListeRessource, 0, Ligne(*F->TableAffProvenance, Gardee->Nom));
  F->BtnSupprimer->click();
  Traiter();
  // The confirmation comes first and the use is checked after it, so a used origin gives two
  // boxes. A default nature, in the next test, is refused without the question.
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer cet article ?",
                                                         "Suppression impossible. Cet article est utilisé."}));
  Messages.Vider();
  // Answers No to the next box only. The second click on the purge sets no answer and goes
  // through.
  Messages.Reponses = {mrNon};
  F->BtnSupprimerNoUse->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous supprimer les provenances non utilisées ?"});
  EXPECT_GT(P.Nombre(), 1);
  F->BtnSupprimerNoUse->click();
  Traiter();
  ASSERT_EQ(P.Nombre(), 1);
  // The same object must survive, since the guest still points to it.
  EXPECT_EQ(P.ProvenancePosition(0), Gardee);
  EXPECT_EQ(F->TableAffProvenance->Nombre(), 1);
  EXPECT_TRUE(Base()->Modifie);
}

TEST_F(ListeAutreRessourceTest, LesNaturesParDefautRestentEtLaDestinationBascule) {
  TTableNaturePaiement& N = *Base()->TableNaturePaiement;
  TNaturePaiement* Ajoutee = N.AjouterNature("Bon cadeau");
  ASSERT_NE(Ajoutee, nullptr);
  TFicheListeAutreRessource* F = Ecran(1);
  ASSERT_NE(F, nullptr);
  const int LigneAjoutee = N.Position(Ajoutee);
  const uint8_t Caisse = Ajoutee->Caisse;
  // The double-click in column 2 switches the destination at once, with no dialog. The test
  // compares with the value read before, so it does not depend on the default of a new nature.
  DoubleClic(F->ListeRessource, 2, LigneAjoutee);
  EXPECT_NE(Ajoutee->Caisse, Caisse);
  EXPECT_TRUE(Base()->Modifie);

  // Row 0 holds a nature created by default. The refusal must come alone, without the confirmation
  // box.
  Clic(F->ListeRessource, 1, 0);
  F->BtnSupprimer->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Suppression impossible. Il s'agit d'un article créé par défaut."});
  Messages.Vider();
  Clic(F->ListeRessource, 1, LigneAjoutee);
  F->BtnSupprimer->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous supprimer cet article ?"});
  // Looked up by name, because the pointer Ajoutee must not be used once the nature is deleted.
  EXPECT_EQ(N.NatureParNom("Bon cadeau"), nullptr);
}

// A text over its field's width (50 characters) typed in a cell of the four
// lists or given by their dialogs ("Modifier", "Ajouter") is refused in one
// box and the old value stays; a text of the field's width is taken whole.
TEST_F(ListeAutreRessourceTest, TexteTropLongRefuseDansUneBoiteEtTexteInchangeNEcritRien) {
  TKOVABase& B = *Base();
  TNaturePaiement* Nature = B.TableNaturePaiement->AjouterNature("Bon");
  // The first observation, in view in the list (its rows are high).
  TObservation* Observation = B.TableObservation->Nombre() > 0 ? B.TableObservation->ObservationSelonIndex(0)
                                                               : B.TableObservation->AjouterObservation("Vue sur mer");
  TProvenance* Provenance = B.TableProvenance->AjouterProvenance("Salon");
  TSociete* Societe = B.TableSociete->AjouterSociete("Acme");
  ASSERT_TRUE(Nature && Observation && Provenance && Societe);
  // The cases keep Ids and not pointers, so each value is read from the base again at the moment
  // it is compared.
  const int32_t IdNature = Nature->Id, IdObservation = Observation->Id, IdProvenance = Provenance->Id,
                IdSociete = Societe->Id;
  // The data row of the stored article Id, -1 when not listed.
  const auto Ligne = [](TFicheListeAutreRessource* F, int32_t Id) {
    TKOVAListe* L = F->ListeRessource;
    for (int i = 0; i + L->NombreLignesFixes() < L->NombreLignes(); ++i) {
      const TKOVAArticle* A = L->ArticleLigne(i + L->NombreLignesFixes());
      if (const auto* R = dynamic_cast<const TAffRessourceHote*>(A); R ? R->IdRessource == Id : A && A->Id == Id)
        return i;
    }
    return -1;
  };
  // The label dialog: the text typed, Enter; still open (refused), Esc.
  const auto Dialogue = [](const std::string& Texte) {
    // Texte is captured by copy because the handler runs after this lambda has returned. Escape is
    // sent only if the dialog is still open, as after a refusal; otherwise the click that opened
    // it would never return.
    QuandFenetre<TFicheSaisieLibelle>([Texte](TFicheSaisieLibelle* M) {
      M->EditLibelle->clear();
      QTest::keyClicks(M->EditLibelle, QString::fromStdString(Texte));
      QTest::keyClick(M->EditLibelle, Qt::Key_Return);
      Traiter();
      if (M->isVisible()) QTest::keyClick(M->EditLibelle, Qt::Key_Escape);
    });
  };
  enum { Cellule, Modifier, Ajouter };
  const struct {
    const char* Quoi;
    uint8_t Liste;
    int Colonne;
    int Facon;
    int32_t Id;
    std::function<std::string()> Valeur;
  } Cas[] = {
      {"a payment nature's cell", 1, 1, Cellule, IdNature,
       [&B, IdNature] { return B.TableNaturePaiement->NatureParId(IdNature)->Nom; }},
      {"an observation's cell", 0, 1, Cellule, IdObservation,
       [&B, IdObservation] { return B.TableObservation->ChercherParId(IdObservation)->Libelle; }},
      {"an origin's cell", 2, 0, Cellule, IdProvenance,
       [&B, IdProvenance] { return B.TableProvenance->ChercherParId(IdProvenance)->Nom; }},
      {"a company's cell", 3, 0, Cellule, IdSociete,
       [&B, IdSociete] { return B.TableSociete->ChercherParId(IdSociete)->Nom; }},
      {"an observation's \"Modifier\"", 0, 1, Modifier, IdObservation,
       [&B, IdObservation] { return B.TableObservation->ChercherParId(IdObservation)->Libelle; }},
      {"an origin's \"Modifier\"", 2, 0, Modifier, IdProvenance,
       [&B, IdProvenance] { return B.TableProvenance->ChercherParId(IdProvenance)->Nom; }},
      {"a company's \"Modifier\"", 3, 0, Modifier, IdSociete,
       [&B, IdSociete] { return B.TableSociete->ChercherParId(IdSociete)->Nom; }},
      {"a new origin", 2, 0, Ajouter, 0,
       [&B] {
         // Reads the last origin by position. Before an addition that is the previous last one, so
         // a refusal leaves the value equal to Avant, and a success shows the new name.
         return static_cast<const TRessource*>(B.TableProvenance->ArticleParPosition(B.TableProvenance->Nombre() - 1))
             ->Nom;
       }},
      {"a new company", 3, 0, Ajouter, 0,
       [&B] {
         return static_cast<const TRessource*>(B.TableSociete->ArticleParPosition(B.TableSociete->Nombre() - 1))->Nom;
       }},
  };
  const size_t Largeur = 50;
  char Lettre = 'A';
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    TFicheListeAutreRessource* F = Ecran(C.Liste);
    ASSERT_NE(F, nullptr);
    // Each case types its own letter, from 'B' on. Origins and companies are filled several times,
    // and the same 50 letters twice would be refused as a duplicate.
    ++Lettre;
    // Over the width, at the width, then the text it has (0): retyped as
    // it stands, nothing is written.
    for (const size_t n : {Largeur + 1, Largeur, size_t{0}}) {
      SCOPED_TRACE(n);
      // Typing the last name again in "Ajouter" would be a duplicate, not an unchanged text, so
      // new items skip this pass.
      if (n == 0 && C.Facon == Ajouter) continue;
      // Read on every pass: in the third one it is the 50-letter text that the second pass has
      // just stored.
      const std::string Avant = C.Valeur();
      const std::string Texte = n == 0 ? Avant : std::string(n, Lettre);
      Messages.Vider();
      // Cleared on every pass so that the flag tells of this entry alone, not of the one before it
      // or of the setup.
      B.Modifie = 0;
      switch (C.Facon) {
        case Cellule: {
          // Searched again on each pass, since a rename can move the row in a sorted list.
          const int L = Ligne(F, C.Id);
          ASSERT_GE(L, 0);
          ParcourirEditeurs(F->ListeRessource, Centre(F->ListeRessource, C.Colonne, L),
                            {TaperPuis(QString::fromStdString(Texte), Qt::Key_Return)});
          break;
        }
        case Modifier: {
          const int L = Ligne(F, C.Id);
          ASSERT_GE(L, 0);
          Clic(F->ListeRessource, C.Colonne, L);
          ASSERT_TRUE(F->BtnModifier->isEnabled());
          // Must come before the click, which opens the dialog and waits for it.
          Dialogue(Texte);
          F->BtnModifier->click();
          break;
        }
        default:
          Dialogue(Texte);
          F->BtnAjouter->click();
          break;
      }
      Traiter();
      if (n > Largeur) {
        // One box exactly: a refused text must not be reported a second time when the editor or
        // dialog closes.
        EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(Largeur)});
        EXPECT_EQ(C.Valeur(), Avant) << "the old value stays";
        EXPECT_FALSE(B.Modifie);
      } else if (n == 0) {
        EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
        EXPECT_EQ(C.Valeur(), Avant);
        EXPECT_FALSE(B.Modifie) << "the text it has marks nothing modified";
      } else {
        EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
        EXPECT_EQ(C.Valeur(), Texte) << "a text of the field's width is taken whole";
      }
    }
  }
}
