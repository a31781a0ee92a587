// The income statement page, its heading editor, the account detail window
// and the printout, driven as a user does: clicks in the grid, the
// commands of each side, the editor's boxes and keys, the detail opened
// from the editor and a record edited from it, the PDF read back.
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportComptabilite.h"
#include "accounting/AffDetailResultat.h"
#include "accounting/AffListeResultat.h"
#include "accounting/AffRelationResultat.h"
#include "accounting/AffichageExercice.h"
#include "accounting/DetailCompteResultat.h"
#include "accounting/ListeEcriture.h"
#include "accounting/ListeResultat.h"
#include "accounting/QRResultat.h"
#include "accounting/SaisieRubrique.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/Rubrique.h"
#include "model/TarifCompose.h"
#include "reports/QRSortie.h"
#include "shell/BoutonAffichage.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Fixture of the income statement tests, with three charges headings, one products heading and two
// expenses. It keeps pointers to the headings and to the first expense, which tests change or
// compare after a gesture.
class PageResultat : public TestComptabilite {
protected:
  // The data comes before the page, which computes its rows when it is shown. The order of the
  // charges matters: the partial total is created last, so that it adds both "Achats" and "Taxes".
  void SetUp() override {
    TestComptabilite::SetUp();
    // Charges: "Achats" on 60, "Taxes" on 635, then a partial total;
    // products: "Ventes" on 706. An expense of 120,00 on 6072 (20 %) and
    // one of 33,00 on 63512 (no VAT).
    H().Vider();
    B().TableRelationCompteResultat->Vider();
    Achats = Rubrique(0, "Achats", "60");
    // The member is called Entretien but holds the heading labelled "Taxes", on account 635.
    Entretien = Rubrique(0, "Taxes", "635");
    Partiel = Rubrique(0, "Total achats", nullptr);
    Partiel->SetTotalPartiel(true);
    Ventes = Rubrique(1, "Ventes", "706");
    // Expenses are entered with VAT, in cents, and the statement is without it: 12000 at 20 %
    // gives 10000, shown as 100. The second, without VAT, stays at 3300, shown as 33.
    Depense = NouvelleDepense(12000, "6072");
    NouvelleDepense(3300, "63512");
    B().Modifie = 0;

    Panneau = std::make_unique<QWidget>();
    Panneau->resize(1366, 700);
    AfficherListeResultat(Panneau.get());
    P = FicheListeResultat();
    ASSERT_NE(P, nullptr);
    Panneau->show();
    Traiter();
  }
  void TearDown() override {
    // The page is released before the panel that hosts it, and both before the base fixture undoes
    // its own set-up.
    LibererListeResultat();
    Panneau.reset();
    TestComptabilite::TearDown();
  }

  TTableRubriqueResultat& H() { return *B().TableRubriqueResultat; }
  // Adds a heading at the end of its side, 0 for charges and 1 for products, linked to the given
  // account. A null account leaves it without link, as a total or a bare title needs.
  TRubriqueResultat* Rubrique(uint8_t Cote, const char* Libelle, const char* Compte) {
    auto* R = static_cast<TRubriqueResultat*>(H().AjouterRubrique(Cote, Libelle));
    if (Compte) {
      R->SetLieeAuxComptes(true);
      B().TableRelationCompteResultat->AjouterLien(R->Id, B().TableCompte->ChercherParNumero(Compte)->Id);
    }
    return R;
  }
  // Creates an expense ten days into the current year. Montant is in cents with VAT, and the
  // account must exist. Amount and account are set on the first component of its tariff, not on
  // the expense itself.
  TDepense* NouvelleDepense(int32_t Montant, const char* Compte) {
    TDepense* D = B().TableDepense->AjouterDepense(B().ExerciceCourant()->Debut + 10);
    TComposantTarif* C = D->TarifDepense()->Composants().front();
    C->SetMontant(Montant);
    C->SetIdCompte(B().TableCompte->ChercherParNumero(Compte)->Id);
    // Called after the fields of the component have been changed, as wherever a test changes an
    // amount: the table is told of the change rather than left with the former place of the
    // component.
    B().TableComposantTarifDepense->Replacer(C);
    D->Libelle = "Fournitures";
    return D;
  }
  // The texts of a charges row of the page (label, n, n-1).
  std::vector<std::string> Charges(int Ligne) const {
    // Counts rows of data from 0. Past the last one the answer is an empty vector, which makes the
    // comparison fail without reading a null row.
    const TDataResultat* D = P->DataResultat->LigneTriee(Ligne);
    if (!D) return {};
    return {Cp1252VersUtf8(D->LibelleCharge), D->MontantCharge, D->MontantChargePrecedent};
  }
  QPoint Centre(int Colonne, int LigneGrille) const {
    // This grid has a single header row: the first row of data, Charges(0), is grid row 1, where
    // the balance sheet has it at 2.
    return P->ListeBilan->RectangleCellule({Colonne, LigneGrille}).center();
  }
  void Clic(int Colonne, int LigneGrille) {
    QTest::mouseClick(P->ListeBilan, Qt::LeftButton, Qt::NoModifier, Centre(Colonne, LigneGrille));
    Traiter();
  }
  void DoubleClic(int Colonne, int LigneGrille) {
    // Computed before the first click and used for both, so that a refresh between the two events
    // cannot move the target.
    const QPoint C = Centre(Colonne, LigneGrille);
    QTest::mouseClick(P->ListeBilan, Qt::LeftButton, Qt::NoModifier, C);
    QTest::mouseDClick(P->ListeBilan, Qt::LeftButton, Qt::NoModifier, C);
    AttendreFinEditions(P->ListeBilan);
    Traiter();
  }
  static void Cocher(QCheckBox* C) {
    // Clicks on the box itself, 7 pixels from the left edge. The middle of a wide check box can
    // fall past the end of its text, where Qt does not take the click.
    QTest::mouseClick(C, Qt::LeftButton, Qt::NoModifier, QPoint(7, C->height() / 2));
    QCoreApplication::processEvents();
  }
  static void Taper(TFicheSaisieRubrique* F, const QString& Texte) {
    F->PageLibelle->EditLibelle->setFocus();
    F->PageLibelle->EditLibelle->selectAll();
    QTest::keyClicks(F->PageLibelle->EditLibelle, Texte);
    QCoreApplication::processEvents();
  }
  // The editor opened by Action, Dans run in it.
  void DansEditeur(const std::function<void()>& Action, std::function<void(TFicheSaisieRubriqueResultat*)> Dans) {
    // Set when the script runs and checked at the end: a command that opened no editor would
    // otherwise skip the checks of Dans in silence.
    bool Vu = false;
    ScripterModaux({ModalDe<TFicheSaisieRubriqueResultat>([&](TFicheSaisieRubriqueResultat* F) {
      Vu = true;
      Dans(F);
    })});
    Action();
    Traiter();
    EXPECT_TRUE(Vu);
  }
  // Gives the text of a PDF through the pdftotext program, with the cells of a row kept on one
  // line. A failure gives an empty text, in which no search succeeds.
  static QString TextePDF(const QString& Chemin) {
    QProcess Pr;
    Pr.start("pdftotext", {"-layout", Chemin, "-"});
    if (!Pr.waitForFinished(30000) || Pr.exitCode() != 0) return QString();
    return QString::fromUtf8(Pr.readAllStandardOutput());
  }

  std::unique_ptr<QWidget> Panneau;
  // Belongs to the application and not to the fixture: it is valid until LibererListeResultat,
  // after which it has to be fetched again.
  TFicheListeResultat* P = nullptr;
  TRubriqueResultat *Achats = nullptr, *Entretien = nullptr, *Partiel = nullptr, *Ventes = nullptr;
  // The expense of 120,00 on 6072, whose amount the detail window tests change in place of the
  // expense editor.
  TDepense* Depense = nullptr;
};

}  // namespace

TEST_F(PageResultat, LaGrilleSaMiseEnPageEtLaSelectionParMoitie) {
  // Fourteen parts again, shared as 5 + 1 + 1 for each side. The division drops the remainder, so
  // the columns may stop a few pixels short of the panel.
  const int b = (P->PanelPrincipal->width() - 4) / 14;
  EXPECT_EQ(P->LargeurColonne(), b);
  const int Attendues[] = {5 * b, b, b, 5 * b, b, b};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(P->ListeBilan->LargeurColonne(i), Attendues[i]) << i;
  EXPECT_EQ(P->ListeBilan->height() % 20, 0);
  EXPECT_EQ(P->GBActif->width(), 7 * b);
  // The two boxes touch: right() is the last pixel inside a QRect, hence the + 1.
  EXPECT_EQ(P->GBPassif->x(), P->GBActif->geometry().right() + 1);
  EXPECT_EQ(P->BtnPDF->x(), P->BtnImprimer->x() + 42);
  const std::string Annee = Cp1252VersUtf8(B().ExerciceCourant()->Libelle);
  EXPECT_EQ(P->SelecteurExercice->LabelTitre->text().toStdString(), "Compte de résultat : " + Annee);
  // Account 60 takes in the expense entered on 6072, which is below it in the chart: 120,00 with
  // VAT is 100,00 without.
  EXPECT_EQ(Charges(0), (std::vector<std::string>{"    Achats", "100", "0"}));
  // 100 for "Achats" plus 33 for "Taxes", the two rows above the partial total.
  EXPECT_EQ(Charges(2), (std::vector<std::string>{"    Total achats", "133", "0"}));

  // The charges half of the first row: its heading only, painted light
  // green; the products commands stay off.
  Clic(1, 1);
  EXPECT_TRUE(H().EstSelectionne(Achats->Id));
  EXPECT_EQ(H().NombreSelectionnes(), 1);
  EXPECT_TRUE(P->BtnModifierCharge->isEnabled());
  EXPECT_FALSE(P->BtnModifierProduit->isEnabled());
  const QImage Image = Rendu(*P->ListeBilan);
  // Three pixels inside the left edge and six below the middle, where the background shows and not
  // the text. Column 3, the products label of the same row, must keep another colour.
  EXPECT_EQ(Image.pixelColor(Centre(0, 1) + QPoint(-Attendues[0] / 2 + 3, 6)), QColor(119, 255, 119));
  EXPECT_NE(Image.pixelColor(Centre(3, 1) + QPoint(-Attendues[3] / 2 + 3, 6)), QColor(119, 255, 119));
  // The products half.
  Clic(4, 1);
  EXPECT_TRUE(H().EstSelectionne(Ventes->Id));
  // Selecting on one side drops the selection of the other, so the commands of a side act on a
  // heading of that side.
  EXPECT_FALSE(H().EstSelectionne(Achats->Id));
  EXPECT_FALSE(P->BtnModifierCharge->isEnabled());
  EXPECT_TRUE(P->BtnSupprimerProduit->isEnabled());
  // The header row selects nothing.
  Clic(1, 0);
  EXPECT_EQ(H().NombreSelectionnes(), 0);
  EXPECT_EQ(P->DataResultat->PremiereLigneSelectionnee(), nullptr);
  // The products half of a row without products heading opens nothing.
  Clic(4, 2);
  // The commands follow the half that was clicked, not the presence of a heading there. They are
  // enabled, but neither the double click nor the button finds anything to open.
  EXPECT_TRUE(P->BtnModifierProduit->isEnabled());
  int Ouverts = 0;
  QuandModal([&](QWidget* M) {
    ++Ouverts;
    M->close();
  }, 300);
  DoubleClic(4, 2);
  Cliquer(P->BtnModifierProduit);
  EXPECT_EQ(Ouverts, 0);
}

TEST_F(PageResultat, SupprimerMonterEtDescendreParCote) {
  Clic(0, 2);  // "Taxes"
  Cliquer(P->BtnMonterCharge);
  // "Taxes" was second and takes the first position; the page shows the new order at once.
  EXPECT_EQ(Entretien->Position, 1);
  EXPECT_EQ(Charges(0)[0], "    Taxes");
  EXPECT_NE(B().Modifie, 0);
  // The first heading cannot go up: recomputed, the base left as it was.
  B().Modifie = 0;
  Clic(0, 1);
  Cliquer(P->BtnMonterCharge);
  EXPECT_EQ(Entretien->Position, 1);
  EXPECT_EQ(B().Modifie, 0);
  // No new click is needed: the heading is still selected after the refused move, and the same
  // selection goes down.
  Cliquer(P->BtnDescendreCharge);
  EXPECT_EQ(Entretien->Position, 2);
  // Deleting asks first; "Non" keeps the heading.
  Clic(0, 1);
  // Holds a single answer, used by the first question. The second deletion comes with no answer
  // queued, and the counts show that it goes through: 3 headings, then 2.
  Messages.Reponses = {mrNon};
  Cliquer(P->BtnSupprimerCharge);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(H().NombreRubriques(0), 3);
  Cliquer(P->BtnSupprimerCharge);
  EXPECT_EQ(H().NombreRubriques(0), 2);
  // The link goes with its heading. The account itself stays in the chart, where it is still
  // looked up here.
  EXPECT_EQ(B().TableRelationCompteResultat->ChercherLien(Achats->Id, B().TableCompte->ChercherParNumero("60")->Id),
            nullptr);
  EXPECT_EQ(Charges(0)[0], "    Taxes");
  // With "Achats" gone, the total adds "Taxes" alone: 33.
  EXPECT_EQ(Charges(1), (std::vector<std::string>{"    Total achats", "33", "0"}));
}

TEST_F(PageResultat, LEditeurEcritChaqueChangementAvecSonNiveau) {
  // A label typed past its 50 characters is refused in one box, the 50
  // kept; a products account on a charges heading is refused, the heading
  // linked all the same; then 60 is linked.
  TCompte* Produit = B().TableCompte->ChercherParNumero("706");
  TCompte* Soixante = B().TableCompte->ChercherParNumero("60");
  TRubriqueResultat* Nouvelle = nullptr;
  DansEditeur([&] { Cliquer(P->BtnAjouterCharge); },
              [&](TFicheSaisieRubriqueResultat* F) {
                Nouvelle = static_cast<TRubriqueResultat*>(F->Rubrique);
                EXPECT_EQ(F->NiveauModification, 0);
                // A new heading has no label yet and is shown as a blank line. Typing a label
                // unchecks the box, as checked below.
                EXPECT_TRUE(F->CBLigne->isChecked());
                // Emptied so that the list of messages compared below holds those of the typing
                // and nothing earlier.
                Messages.Vider();
                // One character more than the limit: the 51st is refused, and the single message
                // shows that the 50 before it passed without any.
                Taper(F, QString(51, QChar('m')));
                EXPECT_EQ(Nouvelle->Libelle, std::string(50, 'm'));
                EXPECT_EQ(F->PageLibelle->EditLibelle->text(), QString(50, QChar('m')));
                EXPECT_EQ(Messages.Textes(), std::vector<std::string>{" Vous devez saisir au plus 50 caractères."});
                // Level 1: the label changes how the heading looks, not the amounts. Bold and
                // margin leave it at 1.
                EXPECT_EQ(F->NiveauModification, 1);
                EXPECT_FALSE(F->CBLigne->isChecked());
                Cocher(F->CBGras);
                EXPECT_EQ(Nouvelle->Gras, 1);
                Cocher(F->CBMoyenne);
                EXPECT_EQ(Nouvelle->Marge, 1);
                EXPECT_EQ(F->NiveauModification, 1);
                // The account to choose is set before "Ajouter" asks for it. 706 is a products
                // account, which a charges heading must not accept.
                ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Produit->Id); });
                Cliquer(F->BtnAjouter);
                EXPECT_TRUE(Messages.AMontre("Vous devez sélectionner un compte de charges, de classe 6."));
                EXPECT_EQ(F->Relations->Nombre(), 0);
                EXPECT_TRUE(Nouvelle->LieeAuxComptes);
                // The refused account still raised the level to 2, because the heading became
                // linked to accounts, and that can change amounts.
                EXPECT_EQ(F->NiveauModification, 2);
                ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Soixante->Id); });
                Cliquer(F->BtnAjouter);
                ASSERT_EQ(F->Relations->Nombre(), 1);
                // The 12000 of the expense without its 20 % VAT. The list of the editor computes
                // it before anything is validated.
                EXPECT_EQ(F->Relations->Total, 10000);
                // Presentation changes after an amount change keep level 2.
                Cocher(F->CBGras);
                // The level goes up and does not come back down: a later change of presentation
                // must not hide that the amounts have to be computed again.
                EXPECT_EQ(F->NiveauModification, 2);
                ToucheModal(F, Qt::Key_Return);
              });
  ASSERT_NE(Nouvelle, nullptr);
  // Fourth on the charges side, after the three headings of SetUp.
  EXPECT_EQ(Nouvelle->Position, 4);
  EXPECT_TRUE(H().EstSelectionne(Nouvelle->Id));
  // Two leading spaces here instead of four: this heading was given the medium margin, Marge 1, by
  // CBMoyenne.
  EXPECT_EQ(Charges(3), (std::vector<std::string>{"  " + std::string(50, 'm'), "100", "0"}));
  EXPECT_NE(B().Modifie, 0);
}

TEST_F(PageResultat, SautDeLigneEtLiensSupprimesEnModification) {
  // The partial total made a blank line: label and flag gone, the
  // statement recomputed at once; checking it again changes nothing.
  Clic(0, 3);
  DansEditeur([&] { Cliquer(P->BtnModifierCharge); },
              [&](TFicheSaisieRubriqueResultat* F) {
                // "Suivant" starts another new heading, so it is absent when an existing one is
                // edited.
                EXPECT_FALSE(F->BtnSuivant->isVisible());
                Cocher(F->CBLigne);
                EXPECT_TRUE(Partiel->Libelle.empty());
                EXPECT_FALSE(Partiel->TotalPartiel);
                // The page under the editor has already changed, before "Valider". A blank line
                // keeps the spaces of its margin, and its amounts are empty texts, not "0".
                EXPECT_EQ(Charges(2), (std::vector<std::string>{"    ", "", ""}));
                EXPECT_TRUE(F->BtnAnnuler->isEnabled());
                // The box behaves as one choice among several kinds: clicking the one already
                // checked leaves it checked.
                Cocher(F->CBLigne);
                EXPECT_TRUE(F->CBLigne->isChecked());
                EXPECT_FALSE(F->CBGras->isEnabled());
                Cliquer(F->BtnValider);
              });
  // Unchecking "liée à des comptes" deletes the links; "Valider" keeps
  // what was written and the page shows it.
  Clic(0, 1);
  DansEditeur([&] { Cliquer(P->BtnModifierCharge); },
              [&](TFicheSaisieRubriqueResultat* F) {
                EXPECT_EQ(F->Relations->Nombre(), 1);
                Cocher(F->CBLienCompte);
                EXPECT_FALSE(Achats->LieeAuxComptes);
                EXPECT_EQ(F->Relations->Nombre(), 0);
                Cliquer(F->BtnValider);
              });
  // SetUp made three links, on 60, 635 and 706; the one of "Achats" is gone.
  EXPECT_EQ(B().TableRelationCompteResultat->Nombre(), 2);
  // Without accounts the heading is a plain title: its amounts are empty. A linked heading without
  // any movement would show "0".
  EXPECT_EQ(Charges(0), (std::vector<std::string>{"    Achats", "", ""}));
}

TEST_F(PageResultat, AnnulerApresSuivantNeRetireQueLaDerniereRubrique) {
  const int Avant = H().NombreRubriques(1);
  DansEditeur([&] { Cliquer(P->BtnAjouterProduit); },
              [&](TFicheSaisieRubriqueResultat* F) {
                Taper(F, QStringLiteral("Locations"));
                ToucheModal(F, Qt::Key_PageDown);
                // Page Down does what "Suivant" does: "Locations" is kept and F->Rubrique now
                // designates a new heading. A pointer taken from it earlier would still be on the
                // former one.
                EXPECT_TRUE(F->Rubrique->Libelle.empty());
                Taper(F, QStringLiteral("Divers"));
                ToucheModal(F, Qt::Key_PageDown);
                ToucheModal(F, Qt::Key_Escape);
              });
  // Three headings were started in the editor: "Locations" and "Divers", passed by Page Down,
  // stay, and the empty third goes with Escape.
  EXPECT_EQ(H().NombreRubriques(1), Avant + 2);
  // Positions count from 0 here: "Ventes" is at 0, "Locations" at 1 and "Divers" at 2, which is
  // Avant + 1.
  EXPECT_EQ(H().RubriqueDuCote(Avant + 1, 1)->Libelle, "Divers");
  // Three products now stand beside three charges, so the statement keeps three rows.
  EXPECT_EQ(P->DataResultat->Nombre(), 3);
  // Validated without any change, it marks nothing modified.
  B().Modifie = 0;
  Clic(0, 1);
  DansEditeur([&] { Cliquer(P->BtnModifierCharge); },
              [&](TFicheSaisieRubriqueResultat* F) { ToucheModal(F, Qt::Key_Return); });
  EXPECT_EQ(B().Modifie, 0);
}

TEST_F(PageResultat, LeDetailDUnCompteOuvertDepuisLEditeur) {
  // The expense changed from the detail window: "Annuler" off, the window
  // answers True, the editor's list and the page follow.
  ServicesEcrans().SaisirDepense = [&](bool Nouvelle, std::function<void(int32_t, int32_t)>) {
    // This function stands in for the expense editor. It is called for an existing expense, which
    // the detail window must have selected beforehand, as that selection is how it says which one
    // to edit.
    EXPECT_FALSE(Nouvelle);
    EXPECT_TRUE(B().TableDepense->EstSelectionne(Depense->Id));
    TComposantTarif* C = Depense->TarifDepense()->Composants().front();
    C->SetMontant(24000);
    B().TableComposantTarifDepense->Replacer(C);
    // True means that the expense was changed: the detail window computes its rows again and
    // records the modification.
    return true;
  };
  Clic(0, 1);
  DansEditeur([&] { Cliquer(P->BtnModifierCharge); },
              [&](TFicheSaisieRubriqueResultat* F) {
                EXPECT_FALSE(F->BtnApercu->isEnabled());
                QTest::mouseClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier,
                                  F->ListeCompte->RectangleCellule({0, 2}).center());
                EXPECT_TRUE(F->BtnApercu->isEnabled());
                // Selecting a row of the editor's list also selects its account in the chart.
                EXPECT_TRUE(B().TableCompte->EstSelectionne(B().TableCompte->ChercherParNumero("60")->Id));
                bool Vu = false;
                // Prepared inside the editor's script and before the click on BtnApercu, which
                // does not return until the detail window is closed.
                ScripterModaux({ModalDe<TFicheDetailCompteResultat>([&](TFicheDetailCompteResultat* D) {
                  Vu = true;
                  EXPECT_EQ(D->windowTitle(), QStringLiteral("60 Achats"));
                  ASSERT_EQ(D->Table.Nombre(), 3);
                  EXPECT_EQ(D->Table.TotalTTC, 12000);
                  EXPECT_EQ(D->Table.TotalHT, 10000);
                  // Grid row 3 is the second row of the table, after two header rows. That is
                  // where the expense stands, the first row being no expense.
                  const QPoint C = D->ListeMouvement->RectangleCellule({0, 3}).center();
                  QTest::mouseClick(D->ListeMouvement, Qt::LeftButton, Qt::NoModifier, C);
                  QTest::mouseDClick(D->ListeMouvement, Qt::LeftButton, Qt::NoModifier, C);
                  AttendreFinEditions(D->ListeMouvement);
                  QCoreApplication::processEvents();
                  EXPECT_TRUE(D->Modifie);
                  // The expense has been written already and this window cannot take it back, so
                  // leaving by "Annuler" or Escape is closed and "Valider" is the way out.
                  EXPECT_FALSE(D->BtnAnnuler->isEnabled());
                  EXPECT_EQ(D->Table.TotalTTC, 24000);
                  // Esc no longer closes it.
                  ToucheModal(D, Qt::Key_Escape);
                  QCoreApplication::processEvents();
                  EXPECT_TRUE(D->isVisible());
                  Cliquer(D->BtnValider);
                })});
                Cliquer(F->BtnApercu);
                EXPECT_TRUE(Vu);
                // 24000 with VAT is 20000 without: the editor computed its list again when the
                // detail window closed.
                EXPECT_EQ(F->Relations->Total, 20000);
                // Nothing was changed in the heading itself, but the amounts it shows were, which
                // counts as level 2.
                EXPECT_EQ(F->NiveauModification, 2);
                ToucheModal(F, Qt::Key_Return);
              });
  EXPECT_EQ(Charges(0), (std::vector<std::string>{"    Achats", "200", "0"}));
}

TEST_F(PageResultat, LImpressionEnPaysageEtSonPDF) {
  auto R = P->PreparerImpression();
  EXPECT_EQ(R->Orientation, QPageLayout::Landscape);
  const int u = R->BandeDetail.Largeur() / 14;
  EXPECT_EQ(R->LargeurColonne(0), 5 * u);
  // Column 4, the products amount, starts after 5 + 1 + 1 + 5 = 12 parts.
  EXPECT_EQ(R->BordColonne(4), 12 * u);
  const std::string Annee = Cp1252VersUtf8(B().ExerciceCourant()->Libelle);
  // The printed title has no space between the colon and the year, unlike the one on the screen.
  EXPECT_EQ(R->LabelTitre->Caption.toStdString(), "Compte de résultat :" + Annee);
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("/resultat.pdf");
  ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* D) { ChoisirFichier(D, Chemin.toStdString()); })});
  Cliquer(P->BtnPDF);
  const QString Texte = TextePDF(Chemin);
  for (const char* Attendu : {"Charges (hors taxe)", "Produits (hors taxe)", "Exercice n-1", "Achats", "Taxes",
                              "Total achats", "Ventes"})
    EXPECT_TRUE(Texte.contains(QString::fromUtf8(Attendu))) << Attendu;
  EXPECT_TRUE(Texte.contains(QString::fromStdString("Compte de résultat :" + Annee)));
  // The amounts as the screen shows them, row by row.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("%1\\s+%2\\s+0")
                                                      .arg(QString::fromStdString(Charges(i)[0]).trimmed(),
                                                           QString::fromStdString(Charges(i)[1])))))
        << i;

  // A 30-row statement asks for data 32 times.
  H().Vider();
  for (int i = 0; i < 30; ++i) Rubrique(0, ("Rubrique " + std::to_string(i)).c_str(), nullptr);
  // The headings were replaced directly in the table, so the page's rows are computed again before
  // the report is prepared from them.
  P->DataResultat->Calculer();
  auto R30 = P->PreparerImpression();
  int Demandes = 0;
  // The counting handler calls the report's own one, which provides the rows and decides through
  // Encore whether to go on.
  auto Suite = R30->SurBesoinDonnees;
  R30->SurBesoinDonnees = [&](bool& Encore) {
    ++Demandes;
    Suite(Encore);
  };
  EXPECT_TRUE(EnregistrerPDF(*R30, QString::fromStdString(Dossier) + QStringLiteral("/trente.pdf")));
  // The report asks more often than it has rows: 32 requests for 30 rows. A change in the way it
  // ends or breaks pages would show here.
  EXPECT_EQ(Demandes, 32);
}

TEST_F(PageResultat, LaVueEtSesCaptures) {
  LibererListeResultat();
  // The page is docked by the statements screen.
  EXPECT_TRUE(EstEcranDe<TFicheListeEcriture>(TableVues(), 41200000));
  // 11 opens the statements screen and 1 its income statement. Both are set before the button
  // acts, because it shows what they designate.
  Affichage->SousVueComptabilite = 11;
  Affichage->SousVueResultat = 1;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  // The page of the fixture was freed at the start; this one was made by the statements screen.
  P = FicheListeResultat();
  ASSERT_NE(P, nullptr);
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    Clic(0, 1);
    QWidget* Pieces[] = {P->SelecteurExercice->CBExercice, P->SelecteurExercice->LabelTitre, P->ListeBilan,
                         P->GBActif, P->GBPassif, P->BtnImprimer, P->BtnPDF};
    std::vector<QRect> Rects;
    for (QWidget* W : Pieces) {
      // The pieces have different parents, so their rectangles are brought into the coordinates of
      // the main panel before they are compared with it and with each other.
      const QRect R(W->mapTo(P->PanelPrincipal, QPoint(0, 0)), W->size());
      EXPECT_TRUE(P->PanelPrincipal->rect().contains(R)) << W->metaObject()->className();
      Rects.push_back(R);
    }
    // Starting at i + 1 compares each pair once and leaves out a piece against itself: 21 pairs
    // for the 7 pieces.
    for (size_t i = 0; i < Rects.size(); ++i)
      for (size_t j = i + 1; j < Rects.size(); ++j) EXPECT_FALSE(Rects[i].intersects(Rects[j])) << i << " " << j;
    for (QGroupBox* G : {P->GBActif, P->GBPassif})
      for (QWidget* W : G->findChildren<TKOVASpeedButton*>())
        EXPECT_TRUE(G->rect().contains(W->geometry())) << W->objectName().toStdString();
    // Every column title whole, the years' labels included (the page beside
    // the screen's buttons leaves an amount column narrow).
    const QStringList Coupes = TitresCoupes(P->ListeBilan);
    EXPECT_TRUE(Coupes.isEmpty()) << Coupes.join(QStringLiteral(", ")).toStdString();
    // Pictures are saved when the KOVA_CAPTURES environment variable names a folder. Without it
    // this step is skipped and the test leaves no image.
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      Mere->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/compte-resultat-%1.png").arg(Taille.width()));
  }
}

TEST_F(PageResultat, UnePremiereMiseEnPageJusquAuPDF) {
  // On a statement without headings: a charges heading linked to 60, a
  // partial total under it, the partial total moved up, the detail of 60
  // opened and its expense changed, then the PDF.
  H().Vider();
  B().TableRelationCompteResultat->Vider();
  // Computed, then redrawn: the tables were emptied behind the page, which would otherwise go on
  // showing the rows of SetUp.
  P->DataResultat->Calculer();
  P->Actualiser();
  TCompte* Soixante = B().TableCompte->ChercherParNumero("60");
  DansEditeur([&] { Cliquer(P->BtnAjouterCharge); },
              [&](TFicheSaisieRubriqueResultat* F) {
                Taper(F, QStringLiteral("Achats"));
                ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Soixante->Id); });
                Cliquer(F->BtnAjouter);
                // Keeps "Achats" and goes on to the next heading, so both are created in one
                // opening of the editor.
                ToucheModal(F, Qt::Key_PageDown);
                Taper(F, QStringLiteral("Sous-total"));
                Cocher(F->CBTotalPartiel);
                ToucheModal(F, Qt::Key_Return);
              });
  EXPECT_EQ(Charges(0), (std::vector<std::string>{"    Achats", "100", "0"}));
  EXPECT_EQ(Charges(1), (std::vector<std::string>{"    Sous-total", "100", "0"}));
  // Grid row 2 is the second row of data, "Sous-total". Moved above "Achats" it has nothing left
  // to add, hence its 0 below.
  Clic(0, 2);
  Cliquer(P->BtnMonterCharge);
  EXPECT_EQ(Charges(0), (std::vector<std::string>{"    Sous-total", "0", "0"}));
  EXPECT_EQ(Charges(1), (std::vector<std::string>{"    Achats", "100", "0"}));

  // Stands in for the expense editor and brings the expense down to 60,00 with VAT, which is 50,00
  // without at 20 %.
  ServicesEcrans().SaisirDepense = [&](bool, std::function<void(int32_t, int32_t)>) {
    TComposantTarif* C = Depense->TarifDepense()->Composants().front();
    C->SetMontant(6000);
    B().TableComposantTarifDepense->Replacer(C);
    return true;
  };
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheSaisieRubriqueResultat>([&](TFicheSaisieRubriqueResultat* F) {
    QTest::mouseClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier, F->ListeCompte->RectangleCellule({0, 2}).center());
    ScripterModaux({ModalDe<TFicheDetailCompteResultat>([&](TFicheDetailCompteResultat* D) {
      Vu = true;
      int Ligne = -1;
      // The row is found by its contents, the kind of row and the expense, so the click does not
      // depend on the place of the entry among the other rows of the table.
      for (int i = 0; i < D->Table.Nombre(); ++i)
        if (D->Table.Ligne(i)->Genre == TEcritureResultat::GenreEcriture && D->Table.Ligne(i)->Depense == Depense)
          Ligne = i;
      ASSERT_GE(Ligne, 0);
      // Two header rows come before the data, hence Ligne + 2.
      const QPoint C = D->ListeMouvement->RectangleCellule({0, Ligne + 2}).center();
      QTest::mouseClick(D->ListeMouvement, Qt::LeftButton, Qt::NoModifier, C);
      QTest::mouseDClick(D->ListeMouvement, Qt::LeftButton, Qt::NoModifier, C);
      AttendreFinEditions(D->ListeMouvement);
      QCoreApplication::processEvents();
      Cliquer(D->BtnValider);
    })});
    // A double click on the amount opens the detail too.
    const QPoint M = F->ListeCompte->RectangleCellule({2, 2}).center();
    QTest::mouseDClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier, M);
    AttendreFinEditions(F->ListeCompte);
    QCoreApplication::processEvents();
    // Validated: what the detail changed stays (cancelled, it would go).
    Cliquer(F->BtnValider);
  })});
  DoubleClic(0, 2);
  Traiter();
  EXPECT_TRUE(Vu);
  EXPECT_EQ(Charges(1), (std::vector<std::string>{"    Achats", "50", "0"}));

  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("/mise-en-page.pdf");
  ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* D) { ChoisirFichier(D, Chemin.toStdString()); })});
  Cliquer(P->BtnPDF);
  const QString Texte = TextePDF(Chemin);
  // The printout must follow the order and the amounts of the screen: the total moved to the top
  // at 0, and "Achats" with its changed 50.
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Sous-total\\s+0\\s+0")))) << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Achats\\s+50\\s+0")))) << Texte.toStdString();
}
