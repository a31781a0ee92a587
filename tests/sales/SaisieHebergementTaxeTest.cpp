// The tourist-tax screens of a unit: the settings frame, the rate dialog
// and the rate history, driven as the user does, on a unit whose March stay
// is on a validated invoice. After every command the validated stay keeps
// its tax and no night is taxed both ways.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ListeArticleEssai.h"
#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Ressource.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/taxe/FrameListeTaxe.h"
#include "sales/taxe/ListeTarifTaxe.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
#include "sales/taxe/SaisieTaxeSejour.h"
#include "shell/ListeReference.h"
#include "shell/ServicesEcrans.h"
#include "support/TaxeSejourEssai.h"
#include "support/qt/EditeurGrille.h"
#include "support/qt/SaisieChampDate.h"

namespace {

const TJour Juillet1 = Jour(2027, 7, 1);
const TJour Mars4 = Jour(2027, 3, 4);  // the day after the validated stay's last night

class HebergementTaxe : public TestQt {
protected:
  std::unique_ptr<TBaseEssai> B;
  TUniteTaxeEssai U;
  TAccesEssai Acces;
  TEmpreinteTaxe Validee;
  // What the reference-list editor leaves selected, and how it closes.
  int32_t StatutChoisi = 0;
  const TCompte* CompteChoisi = nullptr;
  bool ListeValidee = true;
  std::vector<uint8_t> ListesOuvertes;

  void SetUp() override {
    TestQt::SetUp();
    B = std::make_unique<TBaseEssai>();
    U = PreparerUniteTaxe(*B);
    Validee = EmpreinteTaxe(**B, *U.Valide);
    Acces.Base = B->Base.get();
    InstallerFicheMere(&Acces);
    RepondreListeArticle([this](uint8_t Genre, bool& Modifie, bool) {
      ListesOuvertes.push_back(Genre);
      Modifie = false;
      if (Genre == GenreStatuts && StatutChoisi) (*B)->TableStatutHote->SelectionnerSeul(StatutChoisi);
      if (Genre == GenreComptes && CompteChoisi) (*B)->TableCompte->SelectionnerSeul(CompteChoisi->Id);
      return ListeValidee;
    });
    (*B)->Modifie = 0;
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestQt::TearDown();
    B.reset();
  }
  TKOVABase& Base() { return **B; }

  std::unique_ptr<TFrameSaisieHebergementTaxe> Cadre(int Largeur = 1000) {
    auto F = std::make_unique<TFrameSaisieHebergementTaxe>();
    F->resize(Largeur, 600);
    F->show();
    F->SetHebergement(U.H);
    F->Actualiser();
    QCoreApplication::processEvents();
    return F;
  }
  void Verifier(const std::string& Etape) {
    SCOPED_TRACE(Etape);
    EXPECT_EQ(EmpreinteTaxe(Base(), *U.Valide), Validee);
    EXPECT_EQ(U.Valide->Vente()->TotalTaxeSejour(), 720);
    EXPECT_EQ(NuitsDoublementTaxees(Base(), U.H->Id, Jour(2027, 1, 1), Jour(2027, 12, 31)), std::vector<TJour>{});
  }
  static QRect Cellule(TKOVAListe* L, int Colonne, int Ligne) {
    return L->RectangleCellule(TCellule{Colonne, Ligne + L->NombreLignesFixes()});
  }
  static void ClicLigne(TKOVAListe* L, int Ligne) {
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Cellule(L, 1, Ligne).center());
    QCoreApplication::processEvents();
  }
  static void DoubleClic(TKOVAListe* L, int Colonne, int Ligne) {
    const QRect R = Cellule(L, Colonne, Ligne);
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, R.center());
    AttendreFinEditions(L);
    QCoreApplication::processEvents();
  }
  // A double click on the cell, and that text typed into the cell editor
  // it opens, ended by that key.
  static void EditerCellule(TKOVAListe* L, int Colonne, int Ligne, const QString& Texte, Qt::Key Fin) {
    bool Ouvert = false;
    QTimer::singleShot(0, L, [L, Texte, Fin, &Ouvert] {
      Ouvert = L->Editeur != nullptr && L->Editeur->isVisible();
      if (!L->Editeur) return;
      L->Editeur->selectAll();
      QTest::keyClicks(L->Editeur, Texte);
      QTest::keyClick(L->Editeur, Fin);
    });
    DoubleClic(L, Colonne, Ligne);
    EXPECT_TRUE(Ouvert) << "the cell editor opened";
  }
  static void Appuyer(TKOVASpeedButton* Bouton) {
    ASSERT_TRUE(Bouton->isEnabled());
    QTest::mouseClick(Bouton, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
  }
  // Something is drawn in the cell (more than its background and lines).
  static bool CellulePeinte(TKOVAListe* L, int Colonne, int Ligne) {
    const QImage Image = Rendu(*L);
    const QRect R = Cellule(L, Colonne, Ligne).adjusted(1, 1, -1, -1);
    QSet<QRgb> Couleurs;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x) Couleurs.insert(Image.pixel(x, y));
    return Couleurs.size() > 2;
  }
  // The edit's text replaced by the keys typed.
  static void Saisir(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Delete);
    QTest::keyClicks(E, Texte);
  }
};

}  // namespace

// A new dialog: applies from today, the reserved accounts 4471 and 4472
// among the accounts of class 4; the minimum raises the start day.
// The day whose taxes are shown, typed through the cases every day field
// passes: the frame moves to the date taken and tells it once, or stays on
// its day after exactly one box.
TEST_F(HebergementTaxe, LeJourTapeEstPrisOuUneBoiteDitPourquoiNon) {
  auto F = Cadre();
  auto* Ailleurs = new QLineEdit(F.get());
  Ailleurs->setGeometry(600, 2, 100, 22);
  Ailleurs->show();
  F->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(F.get()));
  auto* C = static_cast<TChampDate*>(F->DateTimePicker1);
  const QDate Depart(2026, 3, 5);
  int Changements = 0;
  F->SurChangementDate = [&](QObject*) { ++Changements; };
  for (const TCasSaisieDate& K : CasSaisieDate()) {
    SCOPED_TRACE(K.Nom);
    C->setDate(Depart);
    ASSERT_EQ(F->Date, DepuisQDate(Depart));
    Changements = 0;
    Messages.Vider();
    EntrerDansChampDate(C);
    TaperDansChampDate(C, K.Script);
    EXPECT_EQ(F->Date, DepuisQDate(Depart));
    QuitterChampDate(C, K.Sortie, Ailleurs);
    EXPECT_EQ(F->Date, DepuisQDate(K.Prise.value_or(Depart)));
    EXPECT_EQ(C->date(), K.Prise.value_or(Depart));
    EXPECT_EQ(Changements, K.Prise && *K.Prise != Depart ? 1 : 0);
    if (K.Refus) {
      ASSERT_EQ(Messages.Boites.size(), 1u);
      EXPECT_NE(Messages.Boites[0].Texte.find(K.Refus), std::string::npos) << Messages.Boites[0].Texte;
    } else {
      EXPECT_TRUE(Messages.Boites.empty()) << Messages.Boites.front().Texte;
    }
  }
}

TEST_F(HebergementTaxe, LaFicheDUnNouveauTarif) {
  TFicheSaisieTaxeForfaitaire F;
  EXPECT_EQ(F.windowTitle(), QStringLiteral("Taxe forfaitaire :"));
  EXPECT_EQ(F.Active, 1);
  EXPECT_TRUE(F.CBActivation->isChecked());
  EXPECT_EQ(F.CBActivation->text(), QStringLiteral("Active le"));
  EXPECT_EQ(F.DateActivation, Aujourdhui());
  EXPECT_EQ(DepuisQDate(F.DTPDateActivation->date()), Aujourdhui());
  ASSERT_TRUE(F.CompteCollecte() && F.CompteReversion());
  EXPECT_EQ(F.CompteCollecte()->Numero, "4471");
  EXPECT_EQ(F.CompteReversion()->Numero, "4472");
  EXPECT_TRUE(F.FrameCompte->CBCompteCLT->currentText().startsWith(QStringLiteral("4471-")));
  EXPECT_TRUE(F.FrameCompte->CBCompteRVS->currentText().startsWith(QStringLiteral("4472-")));
  for (int i = 0; i < F.FrameCompte->CBCompteCLT->count(); ++i)
    EXPECT_TRUE(F.FrameCompte->CBCompteCLT->itemText(i).startsWith(QLatin1Char('4')));
  EXPECT_EQ(F.Montant, 0);
  EXPECT_EQ(F.FrameMontant->EditMontant->text(), QStringLiteral("0,00"));
  F.SetDateMinimum(Mars4);
  EXPECT_EQ(F.DateActivation, Mars4);
  EXPECT_EQ(DepuisQDate(F.DTPDateActivation->minimumDate()), Mars4);
  // The day chosen in the picker is the start day.
  F.DTPDateActivation->setDate(VersQDate(Juillet1));
  EXPECT_EQ(F.DateActivation, Juillet1);
  // The combos choose among the class-4 accounts.
  const TCompte* Autre = Base().TableCompte->CompteDeClasse(0, 4);
  ASSERT_NE(Autre, nullptr);
  F.FrameCompte->CBCompteRVS->setCurrentIndex(0);
  F.FrameCompte->CBCompteRVSClick();
  EXPECT_EQ(F.CompteReversion(), Autre);
  F.CBActivation->click();
  EXPECT_EQ(F.Active, 0);
}

// Amounts and rates read as typed, cut past the hundredth; an unreadable
// text is reported and the edit shows the stored value again; an unreadable
// ceiling is reported by the reading and keeps the ceiling.
TEST_F(HebergementTaxe, LesMontantsEtLesTauxTapes) {
  const struct {
    const char* Frappe;
    int32_t Valeur;
    bool Erreur;
  } Cas[] = {{"12,349", 1234, false}, {"5.5", 550, false}, {"0,29", 29, false},
             {"1 250", 125000, false}, {"douze", 700, true},  {"3,5x", 350, true}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Frappe);
    int32_t Lu = 0;
    EXPECT_EQ(LireValeurTaxeSejour(C.Frappe, Lu), !C.Erreur);
    TFicheSaisieTaxeForfaitaire F;
    F.SetMontant(700);
    F.show();
    Messages.Vider();
    Saisir(F.FrameMontant->EditMontant, QString::fromUtf8(C.Frappe));
    EXPECT_EQ(F.Montant, C.Valeur);
    EXPECT_EQ(Messages.AMontre(" Vous devez saisir un nombre."), C.Erreur);
    if (C.Erreur) {
      EXPECT_EQ(F.FrameMontant->EditMontant->text(), U8(FormaterMontant(C.Valeur)));
    }

    TFicheSaisieTaxePourcentage P;
    P.SetTaux(700);
    P.SetPlafond(300);
    P.show();
    Saisir(P.FrameMontant->EditPourcent, QString::fromUtf8(C.Frappe));
    EXPECT_EQ(P.Taux, C.Valeur);
    Messages.Vider();
    Saisir(P.FrameMontant->EditPlafond, QStringLiteral("abc"));
    EXPECT_EQ(P.Plafond, 300) << "kept";
    ASSERT_FALSE(Messages.ErreursStandard.empty());
    EXPECT_EQ(Messages.ErreursStandard.front(), MessageValeurEntiere);
    Saisir(P.FrameMontant->EditPlafond, QStringLiteral("4,5"));
    EXPECT_EQ(P.Plafond, 450);
  }
}

// The unit with "adulte" and "enfant": a percentage setting from 1 July
// turns both flat-rate rows off from 1 July on ("-" in their amounts and
// accounts) and leaves them as they were before; the validated stay keeps
// its tax.
TEST_F(HebergementTaxe, UnPourcentageDuPremierJuilletArreteLesForfaits) {
  auto F = Cadre();
  ASSERT_EQ(F->TableForfaitaire.Nombre(), 2);
  const auto* R0 = static_cast<TAffTaxeForfaitaire*>(F->TableForfaitaire.Ligne(0));
  const auto* R1 = static_cast<TAffTaxeForfaitaire*>(F->TableForfaitaire.Ligne(1));
  EXPECT_EQ(R0->NomStatut, "adulte");
  EXPECT_EQ(R1->NomStatut, "enfant");
  EXPECT_EQ(F->TablePourcent.Nombre(), 0);
  EXPECT_TRUE(F->ListePourcent->BtnAjouter->isEnabled());
  EXPECT_FALSE(F->ListePourcent->BtnModifier->isEnabled());

  bool Vue = false;
  QuandFenetre<TFicheSaisieTaxePourcentage>([&](TFicheSaisieTaxePourcentage* D) {
    Vue = true;
    EXPECT_EQ(D->DateMinimum, Mars4) << "the day after the unit's last locked night";
    EXPECT_EQ(D->DateActivation, Mars4);
    D->DTPDateActivation->setDate(VersQDate(Juillet1));
    Saisir(D->FrameMontant->EditPourcent, QStringLiteral("5,5"));
    Saisir(D->FrameMontant->EditPlafond, QStringLiteral("5"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  int Changements = 0;
  F->SurModification = [&](QObject*) { ++Changements; };
  Appuyer(F->ListePourcent->BtnAjouter);
  EXPECT_TRUE(Vue);
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(Base().Modifie, 1);
  Verifier("percentage from 1 July");

  const struct {
    TJour Jour;
    bool Forfaits;
  } Jours[] = {{Juillet1 - 1, true}, {Juillet1, false}, {Jour(2028, 2, 1), false}};
  for (const auto& J : Jours) {
    SCOPED_TRACE(DateCourte(J.Jour));
    F->DateTimePicker1->setDate(VersQDate(J.Jour));
    EXPECT_EQ(F->Date, J.Jour);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(F->TableForfaitaire.Ligne(i)->Appliquee, J.Forfaits ? 1 : 0);
    EXPECT_EQ(F->TableForfaitaire.Ligne(0)->DebutTarif, J.Forfaits ? Base().PremierJour() : Juillet1);
    ASSERT_EQ(F->TablePourcent.Nombre(), 1);
    const auto* P = static_cast<TAffTaxePourcent*>(F->TablePourcent.Ligne(0));
    EXPECT_EQ(P->Appliquee, J.Forfaits ? 0 : 1);
    if (!J.Forfaits) {
      EXPECT_EQ(P->Taux, 550);
      EXPECT_EQ(P->Plafond, 500);
      EXPECT_EQ(P->TexteCompteCollecte.substr(0, 5), "4471-");
    }
  }
  // Every cell of the rows is painted: ticks, crosses, days, amounts, "-".
  for (TFrameListeTaxe* L : {F->ListeForfaitaire, F->ListePourcent})
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(CellulePeinte(L->FListeRessource, c, 0)) << "column " << c;
  // The open July stay: 5,5 % of 105,00 (5,77) capped at 5,00, three nights.
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 1500);
}

// Every command of the frame, on the unit with the validated stay.
TEST_F(HebergementTaxe, LesCommandesDuCadreGardentLaFactureValidee) {
  auto F = Cadre();
  TKOVAListe* LF = F->ListeForfaitaire->FListeRessource;
  TKOVAListe* LP = F->ListePourcent->FListeRessource;

  // A flat-rate setting for the adults: the status list, then the dialog.
  StatutChoisi = TTableStatutHote::IdAdulte;
  QuandFenetre<TFicheSaisieTaxeForfaitaire>([&](TFicheSaisieTaxeForfaitaire* D) {
    EXPECT_EQ(D->DateMinimum, Mars4);
    D->DTPDateActivation->setDate(VersQDate(Jour(2027, 6, 1)));
    Saisir(D->FrameMontant->EditMontant, QStringLiteral("0,9"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Appuyer(F->ListeForfaitaire->BtnAjouter);
  EXPECT_EQ(ListesOuvertes, std::vector<uint8_t>{GenreStatuts});
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1), 90);
  Verifier("flat-rate setting");

  // The same day again: refused before anything changes.
  Messages.Vider();
  QuandFenetre<TFicheSaisieTaxeForfaitaire>([&](TFicheSaisieTaxeForfaitaire* D) {
    D->DTPDateActivation->setDate(VersQDate(Jour(2027, 6, 1)));
    Saisir(D->FrameMontant->EditMontant, QStringLiteral("3"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Appuyer(F->ListeForfaitaire->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre(MessageTarifMemeJour));
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1), 90);

  // A percentage setting from 1 July.
  QuandFenetre<TFicheSaisieTaxePourcentage>([&](TFicheSaisieTaxePourcentage* D) {
    D->DTPDateActivation->setDate(VersQDate(Juillet1));
    Saisir(D->FrameMontant->EditPourcent, QStringLiteral("5"));
    Saisir(D->FrameMontant->EditPlafond, QStringLiteral("10"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Appuyer(F->ListePourcent->BtnAjouter);
  Verifier("percentage setting");
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 3 * 525);

  // Switching the adults on from 2 July (double click on "Active").
  F->SetDate(Juillet1 + 1);
  ASSERT_EQ(F->TableForfaitaire.Ligne(0)->Taxe, U.Adultes);
  DoubleClic(LF, 0, 0);
  EXPECT_TRUE(U.Adultes->AppliqueeJour(Juillet1 + 1));
  EXPECT_FALSE(F->TablePourcent.Ligne(0)->Appliquee);
  Verifier("adults switched on");
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 525 + 2 * 2 * 90);
  // On a night of the validated invoice: refused.
  Messages.Vider();
  F->SetDate(Jour(2027, 3, 2));
  DoubleClic(LF, 0, 1);
  EXPECT_TRUE(Messages.AMontre(MessageTaxeUtilisee));
  Verifier("refused switch");

  // The amount in place on 2 July; the same amount changes nothing.
  F->SetDate(Juillet1 + 1);
  (*B)->Modifie = 0;
  Messages.Vider();
  EditerCellule(LF, 3, 0, QStringLiteral("0,90"), Qt::Key_Return);
  EXPECT_EQ((*B)->Modifie, 0);
  EXPECT_TRUE(Messages.Boites.empty());
  EditerCellule(LF, 3, 0, QStringLiteral("1,25"), Qt::Key_Return);
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1 + 1), 125);
  // Unreadable: reported by the reading, the amount kept.
  EditerCellule(LF, 3, 0, QStringLiteral("abc"), Qt::Key_Return);
  EXPECT_EQ(Messages.ErreursStandard, std::vector<std::string>{MessageValeurEntiere});
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1 + 1), 125);
  Verifier("amount in place");
  // On a setting a validated invoice uses: the warning, no editor.
  Messages.Vider();
  F->SetDate(Jour(2027, 3, 2));
  DoubleClic(LF, 3, 0);
  EXPECT_TRUE(Messages.AMontre(MessageTarifTaxeUtilise));
  EXPECT_EQ(LF->Editeur == nullptr || !LF->Editeur->isVisible(), true);

  // Modify the adults' setting of 2 July: the amount and the start day.
  F->SetDate(Juillet1 + 1);
  ClicLigne(LF, 0);
  EXPECT_TRUE(F->ListeForfaitaire->BtnModifier->isEnabled());
  QuandFenetre<TFicheSaisieTaxeForfaitaire>([&](TFicheSaisieTaxeForfaitaire* D) {
    EXPECT_EQ(D->DateMinimum, Juillet1 + 1);
    EXPECT_EQ(D->Montant, 125);
    D->DTPDateActivation->setDate(VersQDate(Juillet1 + 2));
    Saisir(D->FrameMontant->EditMontant, QStringLiteral("2"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Appuyer(F->ListeForfaitaire->BtnModifier);
  EXPECT_EQ(U.Adultes->DebutTarifJour(Juillet1 + 2), Juillet1 + 2);
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1 + 2), 200);
  Verifier("modified");

  // The account of the percentage tax chosen from the chart.
  F->SetDate(Juillet1);
  CompteChoisi = Base().TableCompte->CompteDeClasse(0, 4);
  DoubleClic(LP, 4, 0);
  EXPECT_EQ(Base().TableTaxeSejourPourcentage->TaxeHebergement(U.H->Id)->CompteCollecteJour(Juillet1), CompteChoisi);
  Verifier("account");

  // Deleting a tax that lines refer to: refused.
  Messages.Vider();
  ClicLigne(LP, 0);
  Appuyer(F->ListePourcent->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre(MessageTaxeUtilisee));
  Verifier("refused deletion");
}

// The columns of the amounts follow the frame's width.
TEST_F(HebergementTaxe, LesColonnesDesMontants) {
  EXPECT_EQ(TFrameSaisieHebergementTaxe::LargeurColonneMontant(1000, 2), 213);
  EXPECT_EQ(TFrameSaisieHebergementTaxe::LargeurColonneMontant(700, 2), 90);
  EXPECT_EQ(TFrameSaisieHebergementTaxe::LargeurColonneMontant(754, 2), 90);
  EXPECT_EQ(TFrameSaisieHebergementTaxe::LargeurColonneMontant(755, 2), 90);
  for (const auto& [W, C] : {std::pair{1000, 213}, std::pair{700, 90}}) {
    SCOPED_TRACE(W);
    auto F = Cadre(W);
    for (TFrameListeTaxe* L : {F->ListeForfaitaire, F->ListePourcent}) {
      ASSERT_EQ(L->FListeRessource->LargeurBordure(), 2);
      EXPECT_EQ(L->FListeRessource->LargeurColonne(2), C);
      EXPECT_EQ(L->FListeRessource->LargeurColonne(3), C);
    }
    EXPECT_EQ(F->PanelTaxePourcentage->height(), 600 / 3);
  }
}

// The history: one row per setting; "Activer", "Modifier..." and
// "Supprimer" want exactly one row; deleting the first of two percentage
// settings moves the second back to its day; a used setting stays.
TEST_F(HebergementTaxe, LHistoriqueDesTarifs) {
  TTableTaxeSejourPourcentage& Taxes = *Base().TableTaxeSejourPourcentage;
  ASSERT_NE(Taxes.CreerTarifHebergement(U.H->Id, 1, 0, 0, 500, 600, Juillet1), nullptr);
  ASSERT_NE(Taxes.CreerTarifHebergement(U.H->Id, 1, 0, 0, 300, 600, Jour(2027, 9, 1)), nullptr);
  TTaxeSejour* P = Taxes.TaxeHebergement(U.H->Id);
  TFicheListeTarifTaxe H;
  H.OuvrirPourcentage(Base().TableTarifTaxeSejourPourcentage.get(), P);
  H.show();
  TFrameListeTarifTaxe* L = H.FrameListe;
  EXPECT_EQ(H.windowTitle(), QStringLiteral("Evolution des tarifs"));
  EXPECT_EQ(H.width(), L->LargeurListe());
  ASSERT_EQ(L->TableAffichage.Nombre(), 2);
  EXPECT_EQ(L->TableAffichage.Ligne(0)->Debut, Juillet1);
  EXPECT_EQ(L->TableAffichage.Ligne(1)->Taux, 300);
  for (TKOVASpeedButton* Bt : {L->BtnActiver, L->BtnModifier, L->BtnSupprimer}) EXPECT_FALSE(Bt->isEnabled());
  EXPECT_TRUE(L->BtnAjouter->isEnabled());
  // Double clicks on the rate, ceiling and account cells do nothing.
  (*B)->Modifie = 0;
  for (int c : {2, 3, 4, 5}) DoubleClic(L->FListeRessource, c, 0);
  EXPECT_EQ((*B)->Modifie, 0);
  EXPECT_TRUE(ListesOuvertes.empty());

  // Switch the first off and on again: the flat-rate taxes follow.
  ClicLigne(L->FListeRessource, 0);
  Appuyer(L->BtnActiver);
  EXPECT_FALSE(P->AppliqueeJour(Juillet1));
  Verifier("switched off");
  ClicLigne(L->FListeRessource, 0);
  Appuyer(L->BtnActiver);
  EXPECT_TRUE(P->AppliqueeJour(Juillet1));
  Verifier("switched on");

  // Add from the history: the day after the unit's last locked night at
  // the earliest; a setting of that day already there is refused aloud.
  Messages.Vider();
  QuandFenetre<TFicheSaisieTaxePourcentage>([&](TFicheSaisieTaxePourcentage* D) {
    EXPECT_EQ(D->DateMinimum, Mars4);
    D->DTPDateActivation->setDate(VersQDate(Jour(2027, 9, 1)));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Appuyer(L->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre(MessageTarifMemeJour));
  QuandFenetre<TFicheSaisieTaxePourcentage>([&](TFicheSaisieTaxePourcentage* D) {
    D->DTPDateActivation->setDate(VersQDate(Jour(2027, 5, 1)));
    Saisir(D->FrameMontant->EditPourcent, QStringLiteral("2"));
    Saisir(D->FrameMontant->EditPlafond, QStringLiteral("1"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Appuyer(L->BtnAjouter);
  ASSERT_EQ(L->TableAffichage.Nombre(), 3);
  EXPECT_FALSE(L->BtnModifier->isEnabled()) << "no row selected after a refill";
  EXPECT_FALSE(U.Adultes->AppliqueeJour(Jour(2027, 5, 1))) << "the flat-rate taxes stop from 1 May";
  Verifier("added in the history");

  // Modify the May setting: offered from the day after the tax's own last
  // locked night (it has none); a start on a night the flat-rate taxes
  // billed on the validated invoice is refused, a later one taken.
  const struct {
    TJour Debut;
    bool Fait;
  } Debuts[] = {{Jour(2027, 3, 2), false}, {Jour(2027, 4, 1), true}};
  for (const auto& D : Debuts) {
    SCOPED_TRACE(DateCourte(D.Debut));
    Messages.Vider();
    ClicLigne(L->FListeRessource, 0);
    QuandFenetre<TFicheSaisieTaxePourcentage>([&](TFicheSaisieTaxePourcentage* Fiche) {
      EXPECT_EQ(Fiche->DateMinimum, Base().PremierJour() + 1);
      Fiche->DTPDateActivation->setDate(VersQDate(D.Debut));
      QTest::mouseClick(Fiche->BtnValider, Qt::LeftButton);
    });
    Appuyer(L->BtnModifier);
    EXPECT_EQ(Messages.AMontre(MessageTarifTaxeUtilise), !D.Fait);
    EXPECT_EQ(L->TableAffichage.Ligne(0)->Debut, D.Fait ? D.Debut : Jour(2027, 5, 1));
    Verifier("modified in the history");
  }

  // Delete the first of the three: the second takes its day.
  ClicLigne(L->FListeRessource, 0);
  Appuyer(L->BtnSupprimer);
  ASSERT_EQ(L->TableAffichage.Nombre(), 2);
  EXPECT_EQ(L->TableAffichage.Ligne(0)->Debut, Jour(2027, 4, 1));
  EXPECT_EQ(L->TableAffichage.Ligne(0)->Taux, 500);
  Verifier("deleted in the history");
}

// A used setting in the flat-rate history: switch, delete and in-place
// edit refused; in the window, Esc serves the open cell editor first.
TEST_F(HebergementTaxe, LHistoriqueForfaitaireEtEchap) {
  TTableTaxeSejourForfaitaire& Taxes = *Base().TableTaxeSejourForfaitaire;
  ASSERT_NE(Taxes.CreerTarifHebergement(U.H->Id, 1, 1, 0, 0, 85, Jour(2027, 6, 1)), nullptr);
  TFicheListeTarifTaxe H;
  H.OuvrirForfaitaire(Base().TableTarifTaxeSejourForfaitaire.get(), U.Adultes);
  TFrameListeTarifTaxe* L = H.FrameListe;
  ASSERT_EQ(L->TableAffichage.Nombre(), 2);
  Messages.Vider();
  H.show();
  ClicLigne(L->FListeRessource, 0);
  Appuyer(L->BtnActiver);
  EXPECT_TRUE(Messages.AMontre(MessageTarifTaxeUtilise));
  Appuyer(L->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre(MessageSuppressionTarif));
  Messages.Vider();
  DoubleClic(L->FListeRessource, 2, 0);
  EXPECT_TRUE(Messages.AMontre(MessageTarifTaxeUtilise));
  EXPECT_EQ(L->TableAffichage.Nombre(), 2);
  Verifier("refusals");

  // Shown modally, as the tax screen opens it.
  TFicheListeTarifTaxe Modale;
  Modale.OuvrirForfaitaire(Base().TableTarifTaxeSejourForfaitaire.get(), U.Adultes);
  TKOVAListe* G = Modale.FrameListe->FListeRessource;
  bool OuverteApresEsc = false, EchapRendu = false;
  int32_t MontantApresEsc = -1;
  QuandModal([&](QWidget* M) {
    EditerCellule(G, 2, 1, QStringLiteral("9"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    OuverteApresEsc = M->isVisible();
    MontantApresEsc = U.Adultes->MontantTarifJour(Juillet1);
    EchapRendu = Modale.BtnFermer->Cancel();
    EditerCellule(G, 2, 1, QStringLiteral("0,95"), Qt::Key_Return);
    ToucheModal(M, Qt::Key_Escape);
  });
  EXPECT_EQ(Modale.exec(), mrAnnuler);
  EXPECT_TRUE(OuverteApresEsc);
  EXPECT_TRUE(EchapRendu);
  EXPECT_EQ(MontantApresEsc, 85);
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1), 95);
  Verifier("in place");
}

// The adults' amount from 1 June being typed, in the rate history's window,
// in the unit's frame and in the unit editor's taxes page, when the user
// goes elsewhere: "Fermer", "Valider", "Annuler", the close box, another
// page of the editor, Tab, Shift+Tab, Esc, Enter, a text that is no
// amount. The edit ends first and what was typed is kept (Esc alone drops
// it, a text that is no amount is refused in one box, and the editor
// cancelled puts the unit back as it opened); Tab and Shift+Tab
// never run the columns around (the switch, the chart of accounts); the
// editor's keys are its own again once the edit is over.
TEST_F(HebergementTaxe, QuitterUnMontantEnCoursDeSaisie) {
  ASSERT_NE(Base().TableTaxeSejourForfaitaire->CreerTarifHebergement(U.H->Id, 1, 1, 0, 0, 85, Jour(2027, 6, 1)),
            nullptr);
  enum class TSortie { Fermer, Valider, Annuler, CaseFermeture, AutrePage, Tab, ShiftTab, Echap, Entree };
  enum THote { Fenetre, CadreSeul, Editeur };
  const struct {
    const char* Quoi;
    THote Hote;
    TSortie Sortie;
    const char* Texte;
    int32_t Garde;  // the adults' amount on 1 July afterwards
    const char* Erreur;  // the standard error box, if any
  } cas[] = {
      {"window: then Fermer", Fenetre, TSortie::Fermer, "0,95", 95, nullptr},
      {"window: then the close box", Fenetre, TSortie::CaseFermeture, "0,95", 95, nullptr},
      {"window: then Tab", Fenetre, TSortie::Tab, "0,95", 95, nullptr},
      {"window: then Shift+Tab", Fenetre, TSortie::ShiftTab, "0,95", 95, nullptr},
      {"window: then Esc", Fenetre, TSortie::Echap, "0,95", 85, nullptr},
      {"window: no amount, Enter", Fenetre, TSortie::Entree, "abc", 85, MessageValeurEntiere},
      {"frame: then Tab", CadreSeul, TSortie::Tab, "0,95", 95, nullptr},
      {"frame: then Shift+Tab", CadreSeul, TSortie::ShiftTab, "0,95", 95, nullptr},
      {"frame: then Esc", CadreSeul, TSortie::Echap, "0,95", 85, nullptr},
      {"frame: then Enter", CadreSeul, TSortie::Entree, "0,95", 95, nullptr},
      {"frame: no amount, Enter", CadreSeul, TSortie::Entree, "abc", 85, MessageValeurEntiere},
      {"editor: then the label page", Editeur, TSortie::AutrePage, "0,95", 95, nullptr},
      {"editor: then Valider", Editeur, TSortie::Valider, "0,95", 95, nullptr},
      // The editor cancelled puts back what its cell kept.
      {"editor: then Annuler", Editeur, TSortie::Annuler, "0,95", 85, nullptr},
      {"editor: then the close box", Editeur, TSortie::CaseFermeture, "0,95", 85, nullptr},
      {"editor: then Esc", Editeur, TSortie::Echap, "0,95", 85, nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    ASSERT_TRUE(U.Adultes->MontantTarifJour(Juillet1) == 85 ||
                Base().TableTaxeSejourForfaitaire->SetMontantJour(U.Adultes, Juillet1, 85));
    ListesOuvertes.clear();
    std::unique_ptr<TFicheListeTarifTaxe> H;
    std::unique_ptr<TFrameSaisieHebergementTaxe> F;
    std::unique_ptr<TFicheSaisieHebergement> E;
    QWidget* Fermee = nullptr;  // the window the exit may close
    TKOVAListe* L = nullptr;
    QRect Cible;
    if (c.Hote == Fenetre) {
      H = std::make_unique<TFicheListeTarifTaxe>();
      H->OuvrirForfaitaire(Base().TableTarifTaxeSejourForfaitaire.get(), U.Adultes);
      H->show();
      QCoreApplication::processEvents();
      Fermee = H.get();
      L = H->FrameListe->FListeRessource;
      // The amount of the second setting, from 1 June.
      Cible = Cellule(L, 2, 1);
    } else {
      TFrameSaisieHebergementTaxe* T = nullptr;
      if (c.Hote == CadreSeul) {
        F = Cadre();
        T = F.get();
      } else {
        E = std::make_unique<TFicheSaisieHebergement>();
        E->SetHebergement(U.H);
        E->SetEnModification();
        E->show();
        QCoreApplication::processEvents();
        Appuyer(E->BtnTaxe);
        Fermee = E.get();
        T = E->FrameTaxe;
        ASSERT_NE(T, nullptr);
      }
      T->DateTimePicker1->setDate(VersQDate(Juillet1));
      QCoreApplication::processEvents();
      L = T->ListeForfaitaire->FListeRessource;
      // The adults' amount.
      Cible = Cellule(L, 3, 0);
    }
    // What the window's making said (a help file missing here) is not the
    // edit's.
    Messages.Vider();
    const QString Texte = QString::fromUtf8(c.Texte);
    TEtapeEditeur Pas;
    switch (c.Sortie) {
      case TSortie::Fermer: Pas = TaperEt(Texte, [&H] { QTest::mouseClick(H->BtnFermer, Qt::LeftButton); }); break;
      case TSortie::Valider: Pas = TaperEt(Texte, [&E] { QTest::mouseClick(E->BtnValider, Qt::LeftButton); }); break;
      case TSortie::Annuler: Pas = TaperEt(Texte, [&E] { QTest::mouseClick(E->BtnAnnuler, Qt::LeftButton); }); break;
      case TSortie::CaseFermeture: Pas = TaperEt(Texte, [Fermee] { Fermee->close(); }); break;
      case TSortie::AutrePage: Pas = TaperEt(Texte, [&E] { Appuyer(E->BtnPlanning); }); break;
      case TSortie::Tab: Pas = TaperPuis(Texte, Qt::Key_Tab); break;
      case TSortie::ShiftTab: Pas = TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier); break;
      case TSortie::Echap: Pas = TaperPuis(Texte, Qt::Key_Escape); break;
      case TSortie::Entree: Pas = TaperPuis(Texte, Qt::Key_Return); break;
    }
    auto Compte = PiloterEditeurs(L, {Pas});
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Cible.center());
    AttendreFinEditions(L);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Compte->Faites, 1);
    Compte.reset();
    EXPECT_FALSE(EditionGrilleEnCours());
    EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1), c.Garde);
    EXPECT_TRUE(U.Adultes->AppliqueeJour(Juillet1)) << "the setting is still on";
    EXPECT_TRUE(ListesOuvertes.empty()) << "no chart of accounts opened";
    const bool Ouverte = c.Sortie != TSortie::Fermer && c.Sortie != TSortie::Valider && c.Sortie != TSortie::Annuler &&
                         c.Sortie != TSortie::CaseFermeture;
    if (Fermee) {
      EXPECT_EQ(Fermee->isVisible(), Ouverte);
    }
    if (E) {
      EXPECT_EQ(E->ClavierInactif, 0) << "the editor's keys are its own again";
      if (c.Sortie == TSortie::AutrePage) {
        EXPECT_EQ(E->PageCourante, 0);
      }
    }
    EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
    EXPECT_EQ(Messages.ErreursStandard, c.Erreur ? std::vector<std::string>{c.Erreur} : std::vector<std::string>{});
    Verifier(c.Quoi);
  }
}
