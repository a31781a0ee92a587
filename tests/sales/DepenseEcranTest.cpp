// The expenses on screen (offscreen), driven as the user does: the list
// shown from the accounting section, its columns with and without VAT
// management, its totals and printout (read back from the PDF), its
// statistics and its deletions; the editor opened from "Ajouter" and
// "Modifier", its checks, "Suivant", "Annuler" and a schedule of monthly
// instalments.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "../shell/SortiesListe.h"
#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/MessageForme.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/Ventes.h"
#include "sales/depenses/ListeDepense.h"
#include "sales/depenses/SaisieDepense.h"
#include "sales/depenses/SaisieDepenseEcheancier.h"
#include "sales/depenses/SaisieDepenseFacture.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/BoutonAffichage.h"
#include "shell/ListeReference.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/EtatBase.h"
#include "support/qt/EditeurGrille.h"
#include "support/qt/SaisieChampDate.h"

namespace {

QString TexteDuPDFDepense(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

class DepenseEcran : public TestShell {
protected:
  int32_t IdCourses = 0, IdLoyer = 0, IdRepas = 0;

  // Courses: 120,00 at one VAT rate and 24,50 at another (5 March);
  // Loyer: 800,00 on the 20 December, after today (12 December); Repas: an
  // expense report of 35,00 on 10 November, not reimbursed.
  void Preparer(bool AvecTVA) {
    TBaseEssai b;
    b->DebutPeriode = Jour(2026, 1, 1);
    b->FinPeriode = Jour(2026, 12, 31);
    b->ReleveTVA = AvecTVA ? 1 : 0;
    auto Nouvelle = [&](TJour Le, const char* Libelle, std::initializer_list<std::pair<const char*, int32_t>> Parts) {
      TDepense* D = b->TableDepense->AjouterDepense(Le);
      D->Libelle = CP(Libelle);
      TTableComposantTarif& C = *b->TableComposantTarifDepense;
      TComposantTarif* Premier = D->TarifDepense()->Composants().front();
      bool Pris = false;
      for (const auto& [Numero, Montant] : Parts) {
        const TCompte* K = b->TableCompte->ChercherParNumero(Numero);
        if (!Pris) {
          C.SetCompte(Premier, K);
          Premier->SetMontant(Montant);
          Pris = true;
        } else {
          C.AjouterComposant(D->TarifDepense()->Id, K->Id, Montant);
        }
      }
      return D;
    };
    IdCourses = Nouvelle(Jour(2026, 3, 5), "Courses", {{"6072", 12000}, {"6073", 2450}})->Id;
    IdLoyer = Nouvelle(Jour(2026, 12, 20), "Loyer", {{"6071", 80000}})->Id;
    TDepense* R = Nouvelle(Jour(2026, 11, 10), "Repas", {{"6071", 3500}});
    R->NoteDeFrais = 1;
    IdRepas = R->Id;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Depenses.kov";
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
    Messages.Vider();
  }

  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    ServicesEcrans().SaisirDepense = SaisirDepense;
  }

  TFicheListeDepense* F() const { return FicheListeDepense(); }
  void Montrer() {
    FicheBoutonAffichage()->CmdFinanceClick(3);
    Traiter();
    ASSERT_NE(F(), nullptr);
  }
  TTableDepense& Depenses() const { return *Base()->TableDepense; }
  TDepense* Depense(int32_t Id) const { return Depenses().ChercherParId(Id); }
  int RangDe(int32_t IdDepense, int32_t IdComposant = 0) const {
    for (int i = 0; i < F()->Table.Nombre(); ++i)
      if (const TAffDepense* L = F()->Table.Ligne(i); L->IdDepense == IdDepense && L->IdComposant == IdComposant)
        return i;
    return -1;
  }
  void CliquerLigne(int Rang, Qt::KeyboardModifiers Touches = {}) {
    TKOVAListe* G = F()->ListeDepense;
    const QRect R = G->RectangleCellule(TCellule{1, Rang + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    Traiter();
  }
  // Typed into an edit over what it held, as the user does.
  static void Taper(QLineEdit* Edit, const QString& Texte) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    // Key by key; an accented letter as the keyboard sends it, its text.
    for (const QChar c : Texte) {
      if (c.unicode() < 128) {
        QTest::keyClick(Edit, c.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, Edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, Edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }
  static void Libeller(TFicheSaisieDepense* E, const QString& Texte) {
    ASSERT_NE(E->FicheFacture, nullptr);
    Taper(E->FicheFacture->FicheLibelle->EditLibelle, Texte);
  }
  static void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
  }
  // The PDF of the list as it stands, read back.
  QString PDF() {
    const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("depenses.pdf");
    std::unique_ptr<TQRListe> L = F()->ConfigurerImpression();
    EXPECT_TRUE(EnregistrerPDF(*L, Chemin));
    return TexteDuPDFDepense(Chemin);
  }
};

}  // namespace

// With VAT management: twelve columns, three totals that leave out the
// expense report not reimbursed; the printed list says the same.
TEST_F(DepenseEcran, ColonnesTotauxEtImpression) {
  struct TCas {
    bool AvecTVA;
    int Colonnes, Totaux;
  };
  for (const TCas& c : {TCas{true, 12, 3}, TCas{false, 8, 1}}) {
    SCOPED_TRACE(c.AvecTVA ? "avec TVA" : "sans TVA");
    Preparer(c.AvecTVA);
    Montrer();
    EXPECT_TRUE(EstEcranDe<TFicheListeDepense>(TableVues(), 40400000));
    EXPECT_EQ(F()->ListeDepense->NombreColonnes(), c.Colonnes);
    EXPECT_EQ(F()->ListeTotaux->NombreColonnes(), c.Totaux);
    EXPECT_EQ(F()->PanelTitre->text(), QStringLiteral(" Dépenses du 01/01/2026 au 31/12/2026"));
    // 120,00 + 24,50 + 800,00; the 35,00 of the expense report is out.
    EXPECT_EQ(F()->TexteTotal(0), QStringLiteral("944,50"));
    const QString Texte = PDF();
    EXPECT_TRUE(Texte.contains(QStringLiteral("Dépenses du 01/01/2026 au 31/12/2026"))) << Texte.toStdString();
    for (const char* Entete : {"Date", "n°facture", "Nature", "n°pièce", "Lettrage", "Libellé", "Compte", "TTC"})
      EXPECT_TRUE(Texte.contains(QString::fromUtf8(Entete))) << Entete;
    EXPECT_EQ(Texte.contains(QStringLiteral("Rel. TVA")), c.AvecTVA);
    EXPECT_EQ(Texte.contains(QStringLiteral(" HT")), c.AvecTVA);
    // The printed totals are the screen's.
    for (int k = 0; k < c.Totaux; ++k) EXPECT_TRUE(Texte.contains(F()->TexteTotal(k))) << k;
    EXPECT_TRUE(Texte.contains(QStringLiteral("Courses")));
    if (c.AvecTVA) {
      EXPECT_NE(F()->TexteTotal(1), QStringLiteral("0,00"));
      EXPECT_EQ(F()->Table.TotalTTC, F()->Table.TotalHT + F()->Table.TotalTVA);
    }
  }
}

// The label's and the accounts' columns share the room the screen leaves
// beyond the other columns' own widths: on a screen 1366 pixels wide the
// supplier account's label shows whole, nothing in the list is cut and the
// grid stays on the screen; on a narrow window every column keeps its own
// width.
TEST_F(DepenseEcran, LesComptesPrennentLaPlaceDeLEcran) {
  Preparer(true);
  const TCompte* Fournisseurs = Base()->TableCompte->ChercherParNumero("401");
  ASSERT_NE(Fournisseurs, nullptr);
  Depenses().SetCompte(Depense(IdCourses), Fournisseurs);
  ASSERT_EQ(Depense(IdCourses)->Compte(), Fournisseurs);
  Montrer();
  TKOVAListe* G = F()->ListeDepense;
  const int Compte = F()->Table.IndexColonneAffichee(cdCompte), Libelle = F()->Table.IndexColonneAffichee(cdLibelle);
  // The narrow window first: every column at its own width.
  std::vector<int> Propres;
  for (const int Largeur : {900, 1366}) {
    SCOPED_TRACE(Largeur);
    Mere->resize(Largeur, 768);
    Traiter();
    F()->Actualiser();
    Traiter();
    EXPECT_GE(G->x(), 0);
    EXPECT_LE(G->geometry().right(), F()->PanelPrincipal->width() - 1);
    if (Largeur == 900) {
      EXPECT_EQ(G->LargeurColonne(Compte), 200);
      EXPECT_EQ(G->LargeurColonne(Libelle), 140);
      for (int c = 0; c < G->NombreColonnes(); ++c) Propres.push_back(G->LargeurColonne(c));
      continue;
    }
    for (int c = 0; c < G->NombreColonnes(); ++c) {
      if (c != Compte && c != Libelle) {
        EXPECT_EQ(G->LargeurColonne(c), Propres[size_t(c)]) << c;
      }
    }
    EXPECT_GT(G->LargeurColonne(Compte), Propres[size_t(Compte)]);
    QStringList Coupes;
    bool Fournisseur = false;
    SurTexteCoupe() = [&](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect&) {
      if (&L == G) Coupes << Texte + QStringLiteral(" -> ") + Ecrit;
    };
    for (int i = 0; i < F()->Table.Nombre(); ++i)
      Fournisseur |= F()->Table.Ligne(i)->GetCompteTexte() == Fournisseurs->Numero + "-" + Fournisseurs->Libelle;
    (void)G->grab();
    SurTexteCoupe() = nullptr;
    EXPECT_TRUE(Fournisseur);
    EXPECT_TRUE(Coupes.isEmpty()) << Coupes.join(QStringLiteral(", ")).toStdString();
  }
}

// Deployed, the composition rows print too; the statistics count the
// expense report, per day and per month ("mars2026").
TEST_F(DepenseEcran, CompositionEtStatistiques) {
  Preparer(true);
  Montrer();
  const int Avant = int(F()->LignesVisibles().size());
  Cliquer(F()->BtnDeployer);
  Traiter();
  EXPECT_EQ(int(F()->LignesVisibles().size()), Avant + 4);
  EXPECT_TRUE(PDF().contains(QStringLiteral("6073")));
  TTableGraphe G;
  std::string Titre;
  F()->RemplirStatistiques(G, Titre);
  EXPECT_EQ(Cp1252VersUtf8(Titre), "Dépenses TTC du : 01/01/2026 au 31/12/2026");
  ASSERT_NE(G.SerieLibellee.PointParLibelle("mars2026"), nullptr);
  EXPECT_EQ(G.SerieLibellee.PointParLibelle("mars2026")->Valeur, 14450);
  ASSERT_NE(G.SerieLibellee.PointParLibelle("novembre2026"), nullptr);
  EXPECT_EQ(G.SerieLibellee.PointParLibelle("novembre2026")->Valeur, 3500);
  ASSERT_NE(G.SerieDatee.PointParCle(Jour(2026, 12, 20)), nullptr);
  EXPECT_EQ(G.SerieDatee.PointParCle(Jour(2026, 12, 20))->Libelle, "20/12/2026");
  EXPECT_EQ(G.SerieDatee.NombrePoints(), 3);
}

// Deleting: the last composition line of an expense stays, with the
// warning; a selected expense goes with its tariff.
TEST_F(DepenseEcran, Suppressions) {
  Preparer(true);
  Montrer();
  Cliquer(F()->BtnDeployer);
  Traiter();
  const int32_t IdLigne = Depense(IdLoyer)->TarifDepense()->Composants().front()->Id;
  CliquerLigne(RangDe(IdLoyer, IdLigne));
  // Selecting a composition row selects its expense.
  EXPECT_TRUE(Depenses().EstSelectionne(IdLoyer));
  EXPECT_TRUE(F()->BtnModifier->isEnabled());
  Messages.Reponses = {mrOui};
  Cliquer(F()->BtnSupprimer);
  Traiter();
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. \r\nUne dépense doit être liée à au moins une composition."));
  ASSERT_NE(Depense(IdLoyer), nullptr);
  // The expense row, then one of its lines, in one deletion.
  const int32_t IdCourses0 = Depense(IdCourses)->TarifDepense()->Composants().front()->Id;
  CliquerLigne(RangDe(IdCourses));
  CliquerLigne(RangDe(IdCourses, IdCourses0), Qt::ControlModifier);
  Messages.Vider();
  Messages.Reponses = {mrOui};
  Cliquer(F()->BtnSupprimer);
  Traiter();
  EXPECT_EQ(Depense(IdCourses), nullptr);
  EXPECT_EQ(RangDe(IdCourses), -1);
  EXPECT_EQ(F()->TexteTotal(0), QStringLiteral("800,00"));
}

// The checks of a new expense, in their order, each keeping the dialog
// open; "Suivant" saves the first expense and "Annuler" then deletes only
// the second.
TEST_F(DepenseEcran, NouvelleDepenseControleesSuivantAnnuler) {
  Preparer(true);
  Montrer();
  const int Avant = Depenses().Nombre();
  std::vector<std::string> Vus;
  QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
    ASSERT_NE(E->FicheFacture, nullptr);
    EXPECT_EQ(E->windowTitle(), QStringLiteral("Nouvelle dépense : "));
    // A label of spaces is blank.
    Libeller(E, QStringLiteral("   "));
    Cliquer(E->BtnValider);
    Traiter();
    EXPECT_TRUE(E->isVisible());
    // Without nature.
    E->Depense->IdNaturePaiement = 0;
    Cliquer(E->BtnValider);
    Traiter();
    // Without component.
    E->Depense->TarifDepense()->ViderComposants();
    Cliquer(E->BtnValider);
    Traiter();
    for (const auto& B : Messages.Boites) Vus.push_back(B.Texte);
    Base()->TableComposantTarifDepense->AjouterComposant(E->Depense->TarifDepense()->Id,
                                                         Base()->TableCompte->ChercherParNumero("6072")->Id, 1000);
    E->Depense->IdNaturePaiement = Base()->TableNaturePaiement->NatureParType(0)->Id;
    // The piece number keeps its digits.
    Taper(E->FicheFacture->EditNumeroPiece, QStringLiteral("12a3"));
    EXPECT_EQ(E->FicheFacture->EditNumeroPiece->text(), QStringLiteral("123"));
    EXPECT_EQ(E->Depense->NumeroPiece, "123");
    Libeller(E, QStringLiteral("Fioul"));
    const int32_t Premiere = E->Depense->Id;
    Cliquer(E->BtnSuivant);
    Traiter();
    EXPECT_NE(E->Depense->Id, Premiere);
    EXPECT_TRUE(E->isVisible());
    Cliquer(E->BtnAnnuler);
  });
  Cliquer(F()->BtnAjouter);
  Traiter();
  EXPECT_EQ(Vus, (std::vector<std::string>{"Vous devez saisir un libellé.", "Vous devez saisir la nature du paiement.",
                                           "Vous devez ajouter un composant du tarif."}));
  EXPECT_EQ(Depenses().Nombre(), Avant + 1);
  EXPECT_NE(RangDe(Depenses().DepenseTrie(Depenses().Nombre() - 1, TTableDepense::IndexCode)->Id), -1);
}

// A new expense moved to a date that has no statement yet, then cancelled,
// leaves no statement nor fiscal year behind; validated, it is filed in
// those of its date, made then.
TEST_F(DepenseEcran, UneNouvelleDepenseRedateePuisAnnuleeNeLaissePasDeReleve) {
  for (const bool Valider : {false, true}) {
    SCOPED_TRACE(Valider ? "Valider" : "Annuler");
    Preparer(true);
    Montrer();
    TKOVABase& B = *Base();
    const int Depenses0 = Depenses().Nombre(), Banque = B.TableReleveBancaire->Nombre(),
              TVA = B.TableReleveTVA->Nombre(), Exercices = B.TableExercice->Nombre();
    const QDate Le(2030, 7, 1);
    ASSERT_EQ(B.TableReleveTVA->ChercherParDate(DepuisQDate(Le)), nullptr);
    QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
      Libeller(E, QStringLiteral("Fioul"));
      E->Depense->TarifDepense()->Composants().front()->SetMontant(25000);
      E->FicheFacture->Calendar->setDate(Le);
      Traiter();
      EXPECT_EQ(E->Depense->Date, DepuisQDate(Le));
      EXPECT_EQ(B.TableReleveBancaire->Nombre(), Banque);
      EXPECT_EQ(B.TableReleveTVA->Nombre(), TVA);
      EXPECT_EQ(B.TableExercice->Nombre(), Exercices);
      Cliquer(Valider ? E->BtnValider : E->BtnAnnuler);
    });
    Cliquer(F()->BtnAjouter);
    Traiter();
    EXPECT_EQ(Depenses().Nombre(), Depenses0 + (Valider ? 1 : 0));
    EXPECT_EQ(B.TableReleveTVA->Nombre() > TVA, Valider);
    EXPECT_EQ(B.TableExercice->Nombre() > Exercices, Valider);
    if (Valider) {
      const TDepense* D = Depenses().DepenseTrie(Depenses().Nombre() - 1, TTableDepense::IndexCode);
      ASSERT_NE(D, nullptr);
      EXPECT_EQ(D->Date, DepuisQDate(Le));
      ASSERT_NE(D->ReleveTVA(), nullptr);
      EXPECT_TRUE(D->ReleveTVA()->Debut <= D->Date && D->Date <= D->ReleveTVA()->Fin);
      ASSERT_NE(D->Exercice(), nullptr);
      if (D->NaturePaiement() && D->NaturePaiement()->EstBancaire()) {
        ASSERT_NE(D->ReleveBancaire(), nullptr);
        EXPECT_TRUE(D->ReleveBancaire()->Debut <= D->Date && D->Date <= D->ReleveBancaire()->Fin);
      }
    } else {
      EXPECT_EQ(B.TableReleveBancaire->Nombre(), Banque);
    }
  }
}

// A monthly instalment from 31 January to December, then "Suivant" and a
// second expense validated: each instalment once, on its month's bank
// statement; a cash model's instalments are on none.
TEST_F(DepenseEcran, EcheancierMensuelPuisSuivant) {
  for (bool Especes : {false, true}) {
    SCOPED_TRACE(Especes ? "en espèces" : "par banque");
    Preparer(true);
    Montrer();
    const int Avant = Depenses().Nombre();
    QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
      TFicheSaisieDepenseFacture* P = E->FicheFacture;
      Libeller(E, QStringLiteral("Prêt"));
      E->Depense->TarifDepense()->Composants().front()->SetMontant(25000);
      P->Calendar->setDate(QDate(2026, 1, 31));
      if (Especes) {
        const int i = P->ComboNature->findText(QStringLiteral("Espèce"));
        ASSERT_GE(i, 0);
        P->ComboNature->setCurrentIndex(i);
        P->ComboNatureSelect(i);
        // Cash: no bank statement, no bank combos.
        EXPECT_EQ(E->Depense->IdReleveBancaire, 0);
        EXPECT_FALSE(P->CBCompteBQ->isEnabled());
      }
      Cliquer(E->BtnEcheancier);
      Traiter();
      TFicheSaisieDepenseEcheancier* S = E->FicheEcheancier;
      ASSERT_NE(S, nullptr);
      EXPECT_EQ(S->ComboFrequence->currentText(), QStringLiteral("Mensuelle"));
      S->DTPDebut->setDate(QDate(2026, 1, 31));
      S->DTPFin->setDate(QDate(2026, 12, 31));
      Cliquer(S->BtnGenerer);
      Traiter();
      EXPECT_EQ(E->Echeancier.Nombre(), 11);
      EXPECT_EQ(S->TexteCellule(0, 0), QStringLiteral("28/02/2026"));
      EXPECT_EQ(S->TexteCellule(5, 0), QStringLiteral("250,00"));
      Cliquer(E->BtnSuivant);
      Traiter();
      EXPECT_EQ(E->Echeancier.Nombre(), 0);
      ASSERT_NE(E->FicheFacture, nullptr);
      Libeller(E, QStringLiteral("Assurance"));
      Cliquer(E->BtnValider);
    });
    Cliquer(F()->BtnAjouter);
    Traiter();
    // The model, its eleven instalments, the second expense: no more.
    ASSERT_EQ(Depenses().Nombre(), Avant + 13);
    int Prets = 0;
    for (int i = 0; i < Depenses().Nombre(); ++i) {
      const TDepense* D = Depenses().DepenseTrie(i, TTableDepense::IndexDate);
      if (D->Libelle != CP("Prêt")) continue;
      ++Prets;
      EXPECT_EQ(D->MontantTTC(), 25000);
      if (Especes) {
        EXPECT_EQ(D->ReleveBancaire(), nullptr);
      } else if (D->Date != Jour(2026, 1, 31)) {
        // The model keeps the statement of the day it was made.
        EXPECT_EQ(D->ReleveBancaire(), Base()->TableReleveBancaire->ChercherParDate(
                                           D->Date, Base()->TableCompteBancaire->CompteBancaireParDefaut()));
      }
    }
    EXPECT_EQ(Prets, 12);
    // The list shows them, and its printed total is the screen's.
    EXPECT_EQ(F()->TexteTotal(0), QStringLiteral("3944,50"));
    EXPECT_TRUE(PDF().contains(F()->TexteTotal(0)));
  }
}

// Modifying three selected expenses: "Dépense n°1/3"; a move needs the
// check; a change forbids cancelling.
TEST_F(DepenseEcran, ModifierTroisDepenses) {
  Preparer(true);
  Montrer();
  F()->SelectionnerTout();
  ASSERT_EQ(Depenses().NombreSelectionnes(), 3);
  QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
    EXPECT_EQ(E->windowTitle(), QStringLiteral("Modifier"));
    EXPECT_FALSE(E->BtnSuivant->isVisible());
    EXPECT_FALSE(E->BtnEcheancier->isVisible());
    TFichePanelNavigation* N = PanelNavigation();
    ASSERT_NE(N, nullptr);
    EXPECT_EQ(N->Titre, QStringLiteral("Dépense n°1/3"));
    const TDepense* Premiere = E->Depense;
    // A blank label: the move is refused.
    Libeller(E, QStringLiteral(" "));
    EXPECT_FALSE(E->BtnAnnuler->isEnabled());
    Cliquer(N->BtnSuivant);
    EXPECT_TRUE(Messages.AMontre("Vous devez saisir un libellé."));
    EXPECT_EQ(E->Depense, Premiere);
    Libeller(E, QStringLiteral("Courses du mois"));
    Cliquer(N->BtnSuivant);
    EXPECT_NE(E->Depense, Premiere);
    EXPECT_EQ(N->Titre, QStringLiteral("Dépense n°2/3"));
    Cliquer(E->BtnValider);
  });
  EXPECT_TRUE(F()->ModifierSelection());
  Traiter();
}

// A date typed over an expense whose bank statement is ticked is taken
// once the field is left, never on the way (15/03 on the way to 15/06
// would be accepted), and a refused one is told in one box, the date put
// back, also when the field is left for "Valider" or "Annuler". The real
// boxes are used: a modal box takes the focus from the field being
// typed in.
TEST_F(DepenseEcran, UneDateSaisieEstPriseUneFoisEnSortant) {
  Preparer(true);
  TReleveBancaire* R = const_cast<TReleveBancaire*>(Depense(IdCourses)->ReleveBancaire());
  ASSERT_NE(R, nullptr);
  R->Pointe = 1;
  Montrer();
  CliquerLigne(RangDe(IdCourses));
  InstallerInterfacesQt();
  std::vector<QString> Boites;
  RepondreAuxModaux<TMessageForme>([&](TMessageForme* M) {
    Boites.push_back(M->Message);
    M->done(mrOK);
  });
  struct TCas {
    const char* Nom;
    const char* Tape;
    std::function<void(QDateEdit*)> Sortir;
    bool Valider;  // else "Annuler"
    size_t Boites;
    TJour Date;  // the expense's afterwards
  };
  const auto Entree = [](QDateEdit* C) { QTest::keyClick(C, Qt::Key_Return); };
  const auto Tab = [](QDateEdit* C) { QTest::keyClick(C, Qt::Key_Tab); };
  const auto Rester = [](QDateEdit*) {};
  const TCas Cas[] = {
      {"refusée, Entrée", "15062026", Entree, false, 1, Jour(2026, 3, 5)},
      {"refusée, Tab", "15062026", Tab, false, 1, Jour(2026, 3, 5)},
      {"refusée, Valider sans sortir", "15062026", Rester, true, 1, Jour(2026, 3, 5)},
      // "Annuler" takes the focus: the field is left, and says so.
      {"refusée, Annuler sans sortir", "15062026", Rester, false, 1, Jour(2026, 3, 5)},
      {"acceptée, Valider sans sortir", "20032026", Rester, true, 0, Jour(2026, 3, 20)},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Nom);
    Boites.clear();
    QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
      QDateEdit* C = E->FicheFacture->Calendar;
      C->setFocus();
      C->setSelectedSection(QDateTimeEdit::DaySection);
      // The whole date typed, digit by digit, as the user does.
      for (const char* Ch = K.Tape; *Ch; ++Ch) QTest::keyClick(C, *Ch);
      EXPECT_EQ(Depense(IdCourses)->Date, Jour(2026, 3, 5));
      EXPECT_TRUE(Boites.empty());
      K.Sortir(C);
      Traiter();
      Boucle(50);
      Cliquer(K.Valider ? E->BtnValider : E->BtnAnnuler);
    });
    F()->ModifierSelection();
    Traiter();
    ASSERT_EQ(Boites.size(), K.Boites);
    if (K.Boites > 0) {
      EXPECT_TRUE(Boites[0].startsWith(QStringLiteral("Modification de la date impossible.")))
          << Boites[0].toStdString();
    }
    EXPECT_EQ(Depense(IdCourses)->Date, K.Date);
  }
  RepondreAuxModaux<TMessageForme>(nullptr);
  InstallerInterfaceMessages(&Messages);
}

// The invoice date typed in the editor, through the cases every day field
// passes: a date taken moves the expense and its bank and VAT statements
// with it (the page shows them); a date refused leaves the three as they
// were, after exactly one box; a date never typed ("/" alone) moves none.
TEST_F(DepenseEcran, LaDateTapeeDeplaceLaDepenseEtSesRelevesOuUneBoiteDitPourquoiNon) {
  Preparer(true);
  Montrer();
  const TJour Mars = Jour(2026, 3, 5);
  const int32_t BanqueMars = Depense(IdCourses)->IdReleveBancaire, TVAMars = Depense(IdCourses)->IdReleveTVA;
  ASSERT_NE(BanqueMars, 0);
  ASSERT_NE(TVAMars, 0);
  for (const TCasSaisieDate& K : CasSaisieDate()) {
    SCOPED_TRACE(K.Nom);
    ASSERT_TRUE(Depenses().Redater(Depense(IdCourses), Mars));
    ASSERT_EQ(Depense(IdCourses)->IdReleveBancaire, BanqueMars);
    ASSERT_EQ(Depense(IdCourses)->IdReleveTVA, TVAMars);
    CliquerLigne(RangDe(IdCourses));
    Messages.Vider();
    QString Banque, TVA;
    QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
      TChampDate* C = E->FicheFacture->Calendar;
      EntrerDansChampDate(C);
      TaperDansChampDate(C, K.Script);
      // Nothing moves while the date is typed.
      EXPECT_EQ(Depense(IdCourses)->Date, Mars);
      EXPECT_TRUE(Messages.Boites.empty());
      QuitterChampDate(C, K.Sortie, E->FicheFacture->EditNumeroFacture);
      Traiter();
      // Enter may have validated the editor; nothing else closes it
      // (Escape in the field only forgets what is typed).
      if (K.Sortie != TSortieDate::Entree) {
        EXPECT_TRUE(E->isVisible());
      }
      if (!E->isVisible()) return;
      Banque = E->FicheFacture->CBReleveBancaire->currentText();
      TVA = E->FicheFacture->CBReleveTVA->currentText();
      Cliquer(E->BtnValider);
    });
    F()->ModifierSelection();
    Traiter();
    const TDepense* D = Depense(IdCourses);
    const TJour Attendue = K.Prise ? DepuisQDate(*K.Prise) : Mars;
    EXPECT_EQ(D->Date, Attendue);
    if (K.Prise) {
      ASSERT_NE(D->ReleveBancaire(), nullptr);
      ASSERT_NE(D->ReleveTVA(), nullptr);
      EXPECT_TRUE(D->ReleveBancaire()->Debut <= Attendue && Attendue <= D->ReleveBancaire()->Fin);
      EXPECT_TRUE(D->ReleveTVA()->Debut <= Attendue && Attendue <= D->ReleveTVA()->Fin);
    } else {
      EXPECT_EQ(D->IdReleveBancaire, BanqueMars);
      EXPECT_EQ(D->IdReleveTVA, TVAMars);
    }
    if (!Banque.isEmpty()) {
      EXPECT_EQ(Banque, VersQString(D->ReleveBancaire()->Libelle));
      EXPECT_EQ(TVA, VersQString(D->ReleveTVA()->LibelleCourt + "-" + D->ReleveTVA()->Libelle));
    }
    if (K.Refus) {
      ASSERT_EQ(Messages.Boites.size(), 1u);
      EXPECT_NE(Messages.Boites[0].Texte.find(K.Refus), std::string::npos) << Messages.Boites[0].Texte;
    } else {
      EXPECT_TRUE(Messages.Boites.empty()) << Messages.Boites.front().Texte;
    }
  }
}

// The pictures of the expenses list and editor on a generated
// establishment, looked at by hand: run on a real X server with a window
// manager (the whole screen is taken), the establishment's file in
// KOVA_IMAGES_BASE (tools/: kova_generer), the folder in KOVA_IMAGES:
//   KOVA_IMAGES_BASE=etablissement.kov KOVA_IMAGES=/tmp QT_QPA_PLATFORM=xcb
//     build/release/tests/test_sales --gtest_also_run_disabled_tests --gtest_filter="*DISABLED_Images*"
TEST_F(DepenseEcran, DISABLED_Images) {
  const QString Fichier = qEnvironmentVariable("KOVA_IMAGES_BASE");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_IMAGES_BASE";
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const QSize Ecran = QGuiApplication::primaryScreen()->size();
  const QString Taille = QStringLiteral("-%1x%2").arg(Ecran.width()).arg(Ecran.height());
  int Images = 0;
  auto Prendre = [&](const char* Nom) {
    Boucle(1200);
    const QString Chemin = Dossier + QLatin1Char('/') + QLatin1String(Nom) + Taille + QStringLiteral(".png");
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) ++Images;
  };
  Mere->showMaximized();
  ASSERT_TRUE(Mere->OuvrirBase(Fichier.toStdString()));
  Traiter();
  Messages.Vider();
  Montrer();
  Prendre("depenses-liste");
  Cliquer(F()->BtnDeployer);
  Prendre("depenses-composition");
  QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
    Prendre("depense-facture");
    Libeller(E, QStringLiteral("Prêt immobilier"));
    Cliquer(E->BtnComptabilite);
    Prendre("depense-comptabilite");
    Cliquer(E->BtnEcheancier);
    ASSERT_NE(E->FicheEcheancier, nullptr);
    E->FicheEcheancier->DTPFin->setDate(E->FicheEcheancier->DTPDebut->date().addYears(1));
    Cliquer(E->FicheEcheancier->BtnGenerer);
    Prendre("depense-echeancier");
    Cliquer(E->BtnAnnuler);
  });
  Cliquer(F()->BtnAjouter);
  Traiter();
  EXPECT_EQ(Images, 5);
}

// The expense's "..." buttons (its means of payment, bank account, bank
// statement, VAT statement): a row clicked and renamed in the list, then
// "Annuler", Esc or the close box, and the expense keeps its value, even
// when another screen left another row chosen; "Valider" gives it the row.
TEST_F(DepenseEcran, LesListesNeChoisissentQueSurValider) {
  Preparer(true);
  TKOVABase& B = *Base();
  for (const char* Numero : {"2", "3"})
    ASSERT_TRUE(B.TableCompteBancaire->ChangerNumero(B.TableCompteBancaire->AjouterCompteBancaire(), Numero));
  TDepense* D = Depense(IdLoyer);
  ASSERT_NE(D, nullptr);
  ASSERT_TRUE(B.TableNaturePaiement->NatureParDefaut()->EstBancaire());
  Depenses().SetNaturePaiement(D, B.TableNaturePaiement->NatureParDefaut());
  Montrer();
  CliquerLigne(RangDe(IdLoyer));
  const struct {
    const char* Quoi;
    uint8_t Genre;
    TKOVASpeedButton* TFicheSaisieDepenseFacture::*Bouton;
    std::function<int32_t(const TDepense&)> Valeur;
  } Cas[] = {
      {"means of payment", GenreNatures, &TFicheSaisieDepenseFacture::BtnNature,
       [](const TDepense& E) { return E.IdNaturePaiement; }},
      {"bank account", GenreComptesBancaires, &TFicheSaisieDepenseFacture::BtnCompteBQ,
       [](const TDepense& E) { return E.CompteBancaire() ? E.CompteBancaire()->Id : 0; }},
      {"bank statement", GenreRelevesBancaires, &TFicheSaisieDepenseFacture::BtnReleveBancaire,
       [](const TDepense& E) { return E.IdReleveBancaire; }},
      {"VAT statement", GenreRelevesTVA, &TFicheSaisieDepenseFacture::BtnReleveTVA,
       [](const TDepense& E) { return E.IdReleveTVA; }},
  };
  bool Vu = false;
  QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
    Vu = true;
    ASSERT_NE(E->FicheFacture, nullptr);
    int n = 0;
    for (const auto& C : Cas) {
      for (const TSortieListeNommee& S : SortiesListe) {
        SCOPED_TRACE(testing::Message() << C.Quoi << ", " << S.Nom);
        const TDepense* Modifiee = E->Depense;
        ASSERT_NE(Modifiee, nullptr);
        const int32_t Avant = C.Valeur(*Modifiee);
        ASSERT_NE(Avant, 0);
        // Another screen left another row chosen in the stored table.
        ChoisirAutreLigneStockee(C.Genre, Avant);
        int32_t Clique = 0;
        QuandFenetre<TFicheListeArticle>([&](TFicheListeArticle* Liste) {
          Clique = ChoisirAutreLigneEtSortir(Liste, S.Sortie, "Autre " + std::to_string(++n), {Avant});
        });
        TKOVASpeedButton* Bouton = E->FicheFacture->*C.Bouton;
        ASSERT_TRUE(Bouton->isEnabled());
        Cliquer(Bouton);
        Traiter();
        ASSERT_NE(Clique, 0);
        EXPECT_EQ(C.Valeur(*E->Depense), S.Sortie == TSortieListe::Valider ? Clique : Avant);
      }
    }
    Cliquer(E->BtnValider);
  });
  EXPECT_TRUE(F()->ModifierSelection());
  Traiter();
  EXPECT_TRUE(Vu);
}

namespace {

// A new expense's editor left by "Annuler", after what was typed in it or
// refused by "Valider" (a label over its width, pasted, leaves it without
// label): the file as it was, table by table with their last Ids, and not
// marked modified.
TEST_F(DepenseEcran, UneNouvelleDepenseAnnuleeLaisseLeFichierTelQuel) {
  const QString Long(int(TDepense::LongueurLibelle) + 1, QChar('L'));
  const struct {
    const char* Nom;
    std::function<void(TFicheSaisieDepense*)> Geste;
  } Cas[] = {
      {"left as it opened", [](TFicheSaisieDepense*) {}},
      {"a label typed", [](TFicheSaisieDepense* E) { Libeller(E, QStringLiteral("Fioul")); }},
      {"a label over its width pasted, then Valider",
       [&](TFicheSaisieDepense* E) {
         E->FicheFacture->FicheLibelle->EditLibelle->setText(Long);
         Cliquer(E->BtnValider);
         Traiter();
         EXPECT_TRUE(E->isVisible());
       }},
      {"a label typed, the accounting and schedule pages shown",
       [](TFicheSaisieDepense* E) {
         Libeller(E, QStringLiteral("Fioul"));
         Cliquer(E->BtnComptabilite);
         Traiter();
         Cliquer(E->BtnEcheancier);
         Traiter();
       }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Preparer(true);
    Montrer();
    Base()->Modifie = 0;
    const TEtatBase Avant = EtatBase(*Base());
    bool Vue = false;
    QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
      Vue = true;
      C.Geste(E);
      Cliquer(E->BtnAnnuler);
    });
    Cliquer(F()->BtnAjouter);
    Traiter();
    EXPECT_TRUE(Vue);
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base())), "");
    EXPECT_EQ(Base()->Modifie, 0);
  }
}

}  // namespace

namespace {

// Enter in a cell of the expense's amounts ends the cell, keeping the
// amount typed: the editor stays open (it closed, keeping an expense at
// what its cells held).
TEST_F(DepenseEcran, EntreeDansUnMontantFinitLaCelluleSansFermerLEditeur) {
  Preparer(true);
  Montrer();
  bool Vue = false, Ouverte = false;
  int32_t Montant = 0;
  QuandFenetre<TFicheSaisieDepense>([&](TFicheSaisieDepense* E) {
    Vue = true;
    Libeller(E, QStringLiteral("Fioul"));
    TKOVAListe* L = E->FicheFacture->FicheComposition->ListeComposant;
    ASSERT_GT(L->NombreLignes(), L->NombreLignesFixes());
    auto Pilote = PiloterEditeurs(L, {TaperPuis(QStringLiteral("12"), Qt::Key_Return)});
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier,
                      L->RectangleCellule(TCellule{3, L->NombreLignesFixes()}).center());
    AttendreFinEditions(L);
    Traiter();
    EXPECT_EQ(Pilote->Faites, 1) << "the click opens the cell's editor";
    Ouverte = E->isVisible();
    if (E->Depense) Montant = E->Depense->MontantTTC();
    if (E->isVisible()) Cliquer(E->BtnAnnuler);
  });
  Cliquer(F()->BtnAjouter);
  Traiter();
  EXPECT_TRUE(Vue);
  EXPECT_TRUE(Ouverte) << "Enter in the amount's cell closed the editor";
  EXPECT_EQ(Montant, 1200);
}

}  // namespace
