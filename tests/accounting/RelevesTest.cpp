// The bank statements and VAT statements screens driven as a user does:
// the unused statements removed, the coming months added through the
// dialog's lists, a statement ticked with every movement of it reconciled
// beside the list, another bank account chosen, the questions before a
// deletion, and the ticks and statements found again after saving and
// opening the file.
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "accounting/ListeReleveBancaire.h"
#include "accounting/ListeReleveTVA.h"
#include "model/ComposantTarif.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "reports/QRListe.h"
#include "shell/BoutonAffichage.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"

namespace {

class EcransReleves : public TestComptabilite {
protected:
  void TearDown() override {
    TableVues().Liberer(40600000);
    TableVues().Liberer(40700000);
    TestComptabilite::TearDown();
  }

  // The accounting section on that sub-view (5 bank, 6 VAT statements).
  void Montrer(uint8_t SousVue) {
    Affichage->SousVueComptabilite = SousVue;
    FicheBoutonAffichage()->BtnComptabiliteMouseUp();
    Traiter();
  }
  TFicheListeReleveBancaire* Banque() {
    Montrer(5);
    return FicheListeReleveBancaire();
  }
  TFicheListeReleveTVA* Tva() {
    Montrer(6);
    return FicheListeReleveTVA();
  }

  TNaturePaiement* NatureBanque() {
    for (int i = 0; i < B().TableNaturePaiement->Nombre(); ++i)
      if (auto* N = B().TableNaturePaiement->NatureParType(i); N->Caisse == 0) return N;
    return nullptr;
  }
  TPaiement* PaiementBanque(int32_t Montant, TJour J) {
    if (!Hote) Hote = B().TableHote->CreerHote("Vidal", "Anne", 0);
    TVente* V = B().TableVente->CreerVente(Hote->Id, J, 0);
    AjouterRepasVente(B(), V, Montant, J, "70613");
    TPaiement* P = AjouterPaiement(B(), V, Montant);
    B().TablePaiement->FixerDate(P, J);
    P->SetNaturePaiement(NatureBanque());
    B().TablePaiement->FixerReleveBancaire(P, B().TableReleveBancaire->ReleveParDefautDeLaDate(J));
    return P;
  }
  TDepense* DepenseBanque(int32_t Montant, TJour J) {
    TDepense* D = B().TableDepense->AjouterDepense(J);
    TComposantTarif* C = D->TarifDepense()->Composants().front();
    C->SetMontant(Montant);
    C->SetIdCompte(B().TableCompte->ChercherParNumero("6072")->Id);
    B().TableComposantTarifDepense->Replacer(C);
    B().TableDepense->SetNaturePaiement(D, NatureBanque());
    B().TableDepense->SetReleveBancaire(D, B().TableReleveBancaire->ReleveParDefautDeLaDate(J));
    return D;
  }

  // A click on a data cell of the grid, and a double click when asked.
  static void Clic(TKOVAListe* G, int Ligne, int Colonne, bool Double = false) {
    G->DefilerVers(Ligne + G->NombreLignesFixes(), 0);
    const QPoint C = G->RectangleCellule({Colonne, Ligne + G->NombreLignesFixes()}).center();
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, C);
    if (Double) QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, C);
    Traiter();
  }
  // The row of the statement whose label is that (UTF-8), -1 when none.
  template <class TTable>
  static int Rang(const TTable& T, const char* Libelle) {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Libelle == CP(Libelle)) return i;
    return -1;
  }
  // Chooses the item of a combo box with the arrow keys, as the user does.
  static void Choisir(QComboBox* C, int Index) {
    C->setFocus();
    while (C->currentIndex() < Index) QTest::keyClick(C, Qt::Key_Down);
    while (C->currentIndex() > Index) QTest::keyClick(C, Qt::Key_Up);
    QCoreApplication::processEvents();
  }
  static QStringList Elements(const QComboBox* C) {
    QStringList L;
    for (int i = 0; i < C->count(); ++i) L << C->itemText(i);
    return L;
  }
  // Saved under that name and opened again as the program opens a file.
  void EnregistrerEtRouvrir(const char* Nom) {
    QDir().mkpath(QString::fromStdString(DossierBases()));
    EnregistrerSous(Nom);
    ASSERT_EQ(B().Modifie, 0);
    ASSERT_TRUE(Mere->OuvrirBase(DossierBases() + Nom));
    Mere->ActualiserApresOuverture();
    Traiter();
    ASSERT_NE(Base(), nullptr);
  }

  THote* Hote = nullptr;
};

}  // namespace

// The unused months removed, February to December added through the
// dialog, March ticked with every March movement reconciled beside the
// list, a label renamed, a used statement kept; the statements and the tick
// found again in the file.
TEST_F(EcransReleves, LesRelevesBancairesDUnCompte) {
  FixerHorloge(EncoderDate(2026, 1, 20) + EncoderHeure(10, 0));
  PaiementBanque(12000, Jour(2026, 1, 5));
  EXPECT_TRUE(EstEcranDe<TFicheListeReleveBancaire>(TableVues(), 40600000));
  TFicheListeReleveBancaire* F = Banque();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->PanelTitre->text(), U8("  Relevés bancaires :"));
  // The movements view shows beside the list, in the screen's panel.
  TFicheAffichageMouvementBancaire* V = FicheAffichageMouvementBancaire();
  ASSERT_NE(V, nullptr);
  EXPECT_TRUE(F->PanelAffichage->isAncestorOf(V));

  // Twelve months, January used and the others in red; they go.
  ASSERT_EQ(F->Table.Nombre(), 12);
  EXPECT_EQ(F->Table.Ligne(0)->Utilise, 1);
  EXPECT_EQ(F->Table.Ligne(1)->Utilise, 0);
  Cliquer(F->BtnSupprimerNul);
  ASSERT_EQ(F->Table.Nombre(), 1);
  EXPECT_EQ(B().Modifie, 1);

  // "Ajouter..." from 1 February, December chosen.
  QStringList Mois, Annees;
  QString Compte, Du;
  QuandFenetre<TFicheSaisieReleveBancaire>([&](TFicheSaisieReleveBancaire* D) {
    Mois = Elements(D->ComboMoisFin);
    Annees = Elements(D->ComboAnFin);
    Compte = D->PanelCompteBQ->text();
    Du = D->PanelDateDebut->text();
    Choisir(D->ComboMoisFin, 10);
    Cliquer(D->BtnValider);
  });
  Cliquer(F->BtnAjouter);
  Traiter();
  ASSERT_GE(Mois.size(), 11);
  EXPECT_EQ(Mois.front(), U8("28 février"));
  EXPECT_EQ(Mois[10], U8("31 décembre"));
  EXPECT_EQ(Annees.front(), QStringLiteral("2026"));
  EXPECT_EQ(Annees.back(), QString::number(B().DerniereAnnee));
  EXPECT_EQ(Compte, VersQString(B().CompteBancaireDefaut()->Nom));
  EXPECT_EQ(Du, QStringLiteral("01/02/2026"));
  ASSERT_EQ(F->Table.Nombre(), 12);
  EXPECT_EQ(F->Table.Ligne(11)->Libelle, CP("décembre 2026"));

  // March's movements, then March ticked: each reconciled in the view.
  TPaiement* P = PaiementBanque(20000, Jour(2026, 3, 5));
  TDepense* D = DepenseBanque(5000, Jour(2026, 3, 8));
  const int Mars = Rang(F->Table, "mars 2026");
  ASSERT_GE(Mars, 0);
  Clic(F->ListeReleve, Mars, 0);
  EXPECT_EQ(B().TableReleveBancaire->ReleveSelectionneN(0)->Libelle, CP("mars 2026"));
  EXPECT_TRUE(F->PanelAffichage->isVisible());
  EXPECT_TRUE(F->BtnModifier->isEnabled());
  ASSERT_EQ(V->Table.Nombre(), 4);  // the opening and closing positions, the two movements
  B().Modifie = 0;
  Clic(F->ListeReleve, Mars, TFicheListeReleveBancaire::ColonnePointe, true);
  EXPECT_EQ(F->Table.Ligne(Mars)->Pointe, 1);
  EXPECT_EQ(B().Modifie, 1);
  int Pointes = 0;
  for (int i = 0; i < V->Table.Nombre(); ++i)
    if (!V->Table.Ligne(i)->EstPosition()) Pointes += V->Table.Ligne(i)->Pointe;
  EXPECT_EQ(Pointes, 2);
  EXPECT_EQ(P->Pointe, 1);
  // Ticked off and on again: cleared, then marked again.
  Clic(F->ListeReleve, Mars, TFicheListeReleveBancaire::ColonnePointe, true);
  for (int i = 0; i < V->Table.Nombre(); ++i) EXPECT_EQ(V->Table.Ligne(i)->Pointe, 0);
  Clic(F->ListeReleve, Mars, TFicheListeReleveBancaire::ColonnePointe, true);
  EXPECT_EQ(P->Pointe, 1);

  // A used statement stays; an unused one goes after the question.
  Clic(F->ListeReleve, Mars, 1);
  Messages.Vider();
  Cliquer(F->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. Cet article est utilisé."));
  const int Avril = Rang(F->Table, "avril 2026");
  Clic(F->ListeReleve, Avril, 1);
  Messages.Vider();
  Cliquer(F->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(Rang(F->Table, "avril 2026"), -1);
  EXPECT_EQ(F->Table.Nombre(), 11);

  // Renamed by a double click on its label: longer than its 50 characters,
  // refused in one box, the dialog left open on what was typed (then
  // cancelled: the label kept); 50 taken.
  const auto Renommer = [&](const QString& Libelle) {
    bool Ouvert = false;
    QString Garde;
    QuandFenetre<TFicheSaisieLibelle>([&](TFicheSaisieLibelle* S) {
      S->EditLibelle->setText(Libelle);
      Cliquer(S->BtnValider);
      Traiter();
      Ouvert = S->isVisible();
      Garde = S->EditLibelle->text();
      if (Ouvert) Cliquer(S->BtnAnnuler);
    });
    Clic(F->ListeReleve, Rang(F->Table, "mars 2026"), 0, true);
    Traiter();
    return Ouvert && Garde == Libelle;
  };
  Messages.Vider();
  EXPECT_TRUE(Renommer(QString(60, QLatin1Char('x')))) << "the dialog closed on the refusal";
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{" Vous devez saisir au plus 50 caractères."});
  const TReleveBancaire* R = B().TableReleveBancaire->ReleveSelectionneN(0);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Libelle, "mars 2026");
  EXPECT_FALSE(Renommer(QString(50, QLatin1Char('x'))));
  R = B().TableReleveBancaire->ReleveSelectionneN(0);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Libelle, std::string(50, 'x'));
  const int32_t IdMars = R->Id, IdPaiement = P->Id, IdDepense = D->Id;
  const uint8_t MarqueDepense = D->Pointe;

  EnregistrerEtRouvrir("Banque.kov");
  const TReleveBancaire* Lu = Base()->TableReleveBancaire->ChercherParId(IdMars);
  ASSERT_NE(Lu, nullptr);
  EXPECT_EQ(Lu->Pointe, 1);
  EXPECT_EQ(Base()->TableReleveBancaire->Nombre(), 11);
  EXPECT_EQ(Base()->TablePaiement->PaiementParId(IdPaiement)->Pointe, 1);
  EXPECT_EQ(Base()->TableDepense->ChercherParId(IdDepense)->Pointe, MarqueDepense);
  TFicheListeReleveBancaire* G = Banque();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Table.Nombre(), 11);
  ASSERT_NE(G->Table.LigneDe(IdMars), nullptr);
  EXPECT_EQ(G->Table.LigneDe(IdMars)->Pointe, 1);
}

// Another bank account chosen above the list: its statements, today's one
// made and selected; the dialog names that account; "Annuler" makes
// nothing; without a default bank account the dialog does not open.
TEST_F(EcransReleves, UnAutreCompteBancaire) {
  TCompteBancaire* Autre = B().TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(Autre, nullptr);
  const int32_t IdAutre = Autre->Id;
  B().TableReleveBancaire->SupprimerRelevesDuCompte(IdAutre);
  TFicheListeReleveBancaire* F = Banque();
  ASSERT_NE(F, nullptr);
  ASSERT_EQ(F->CBCompteBQ->count(), 2);
  EXPECT_EQ(F->CBCompteBQ->currentIndex(), 0);
  const int Avant = B().TableReleveBancaire->Nombre();

  Choisir(F->CBCompteBQ, 1);
  Traiter();
  EXPECT_EQ(B().CompteBancaireCourant()->Id, IdAutre);
  ASSERT_EQ(F->Table.Nombre(), 1);
  EXPECT_EQ(F->Table.Ligne(0)->Libelle, CP("décembre 2026"));
  const TReleveBancaire* Courant = B().TableReleveBancaire->ReleveSelectionneN(0);
  ASSERT_NE(Courant, nullptr);
  EXPECT_EQ(Courant->IdCompteBancaire, IdAutre);
  EXPECT_EQ(B().TableReleveBancaire->Nombre(), Avant + 1);
  EXPECT_EQ(F->Table.LigneSelectionnee(0), F->Table.Ligne(0));
  EXPECT_EQ(FicheAffichageMouvementBancaire()->Table.IdReleve, Courant->Id);

  QString Compte;
  QuandFenetre<TFicheSaisieReleveBancaire>([&](TFicheSaisieReleveBancaire* D) {
    Compte = D->PanelCompteBQ->text();
    Cliquer(D->BtnAnnuler);
  });
  Cliquer(F->BtnAjouter);
  Traiter();
  EXPECT_EQ(Compte, VersQString(B().TableCompteBancaire->ChercherParId(IdAutre)->Nom));
  EXPECT_EQ(B().TableReleveBancaire->Nombre(), Avant + 1);

  // Back to the first account: its twelve months again.
  Choisir(F->CBCompteBQ, 0);
  Traiter();
  EXPECT_EQ(F->Table.Nombre(), 12);

  // The default bank account is the one on the chart's bank account.
  B().CompteBancaireDefaut()->SetCompte(B().TableCompte->ChercherParNumero("6072"));
  ASSERT_EQ(B().CompteBancaireDefaut(), nullptr);
  TJour Debut = Courant->Debut, Fin = Debut;
  EXPECT_EQ(SansFenetres(Messages, [&] { EXPECT_FALSE(SaisirReleveBancaire(Debut, Fin)); }), 0);
}

// On a day of a month the bank account has no statement of yet, the bank
// statements' screen and the movements beside it, shown and printed, make
// no statement, choose none and mark nothing.
TEST_F(EcransReleves, UnMoisSansReleveMontreSansRienFaire) {
  FixerHorloge(EncoderDate(2027, 1, 5) + EncoderHeure(10, 0));
  B().TableReleveBancaire->ViderSelection();
  B().Modifie = 0;
  const int Avant = B().TableReleveBancaire->Nombre();
  TFicheListeReleveBancaire* F = Banque();
  ASSERT_NE(F, nullptr);
  TFicheAffichageMouvementBancaire* M = FicheAffichageMouvementBancaire();
  ASSERT_NE(M, nullptr);
  M->Actualiser();
  EXPECT_EQ(F->Table.Nombre(), 12);
  EXPECT_EQ(F->Table.LigneSelectionnee(0), nullptr);
  const std::unique_ptr<TQRListe> Impression = M->PreparerImpression();
  EXPECT_NE(Impression, nullptr);
  EXPECT_EQ(B().TableReleveBancaire->Nombre(), Avant);
  EXPECT_EQ(B().TableReleveBancaire->ReleveSelectionneN(0), nullptr);
  EXPECT_EQ(B().Modifie, 0);
}

// VAT quarters added to the end of a year through the dialog, one ticked
// (and the base told), the statements and the tick found again in the file;
// a double click on a date changes nothing.
TEST_F(EcransReleves, LesRelevesTVA) {
  EXPECT_TRUE(EstEcranDe<TFicheListeReleveTVA>(TableVues(), 40700000));
  TFicheListeReleveTVA* F = Tva();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->PanelTitre->text(), U8("  Relevé des taxes  (TVA) :"));
  TFicheAffichageMouvementTaxe* V = F->VueTaxe;
  ASSERT_NE(V, nullptr);
  EXPECT_TRUE(F->PanelAffichage->isAncestorOf(V->PanelPrincipal));
  // The quarters of this year and the next; today's is selected and kept,
  // the coming ones may go (red).
  ASSERT_EQ(F->Table.Nombre(), 8);
  EXPECT_EQ(F->Table.LigneSelectionnee(0), F->Table.Ligne(3));
  EXPECT_EQ(F->Table.Ligne(3)->NonSupprimable, 1);
  EXPECT_EQ(F->Table.Ligne(0)->NonSupprimable, 1);
  EXPECT_EQ(F->Table.Ligne(4)->NonSupprimable, 0);
  EXPECT_TRUE(F->PanelAffichage->isVisible());

  QStringList Mois, Annees;
  QString Du;
  bool Trimestriel = false;
  QuandFenetre<TFicheSaisieReleveTVA>([&](TFicheSaisieReleveTVA* D) {
    Mois = Elements(D->ComboMoisFin);
    Annees = Elements(D->ComboAnFin);
    Du = D->PanelDateDebut->text();
    Trimestriel = D->RBTrimestriel->isChecked() && !D->RBMensuel->isChecked();
    Choisir(D->ComboMoisFin, 3);
    Cliquer(D->BtnValider);
  });
  B().Modifie = 0;
  Cliquer(F->BtnAjouter);
  Traiter();
  EXPECT_TRUE(Trimestriel);
  EXPECT_EQ(Du, QStringLiteral("01/01/2028"));
  EXPECT_EQ(Annees.front(), QStringLiteral("2028"));
  EXPECT_EQ(Mois, (QStringList{QStringLiteral("31 mars"), QStringLiteral("30 juin"), QStringLiteral("30 septembre"),
                              U8("31 décembre")}));
  ASSERT_EQ(F->Table.Nombre(), 12);
  EXPECT_EQ(F->Table.Ligne(11)->Libelle, CP("4ème trimestre 2028"));
  EXPECT_EQ(B().Modifie, 1);

  // Its row selected, then ticked: the VAT view follows the selection.
  const int Rang2027 = Rang(F->Table, "2ème trimestre 2027");
  ASSERT_GE(Rang2027, 0);
  Clic(F->ListeReleve, Rang2027, 1);
  const int32_t IdTicke = F->Table.Ligne(Rang2027)->IdReleve;
  EXPECT_EQ(B().TableReleveTVA->ReleveSelectionneN(0)->Id, IdTicke);
  EXPECT_TRUE(F->BtnSupprimer->isEnabled());
  B().Modifie = 0;
  Clic(F->ListeReleve, Rang2027, TFicheListeReleveTVA::ColonnePointe, true);
  EXPECT_EQ(F->Table.Ligne(Rang2027)->Drapeau, 1);
  EXPECT_EQ(B().TableReleveTVA->ChercherParId(IdTicke)->Drapeau, 1);
  EXPECT_EQ(B().Modifie, 1);
  // A double click on a date: the grid refreshed, nothing changed.
  Clic(F->ListeReleve, Rang2027, 2, true);
  EXPECT_EQ(F->Table.Nombre(), 12);
  EXPECT_EQ(F->Table.Ligne(Rang2027)->Drapeau, 1);

  EnregistrerEtRouvrir("Tva.kov");
  EXPECT_EQ(Base()->TableReleveTVA->Nombre(), 12);
  ASSERT_NE(Base()->TableReleveTVA->ChercherParId(IdTicke), nullptr);
  EXPECT_EQ(Base()->TableReleveTVA->ChercherParId(IdTicke)->Drapeau, 1);
  TFicheListeReleveTVA* G = Tva();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Table.Nombre(), 12);
  EXPECT_EQ(G->Table.LigneDe(IdTicke)->Drapeau, 1);
}

// The selected statement is the current one and stays; with every one
// selected, the question counts those that cannot go; the frequency
// changes at once in the dialog, whose "Annuler" makes nothing.
TEST_F(EcransReleves, LaSuppressionEtLaFrequenceTVA) {
  TFicheListeReleveTVA* F = Tva();
  ASSERT_NE(F, nullptr);
  Clic(F->ListeReleve, 6, 1);
  Messages.Vider();
  Cliquer(F->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Suppression impossible. Cet article est utilisé."}));
  EXPECT_EQ(F->Table.Nombre(), 8);

  // Every statement: those of this year have begun.
  F->ToutSelectionner();
  ASSERT_EQ(F->Table.NombreSelectionnes(), 8);
  Messages.Vider();
  Messages.Reponses = {mrNon};
  Cliquer(F->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"4/8 relelvé (s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?"}));
  EXPECT_EQ(F->Table.Nombre(), 8);
  Messages.Vider();
  Cliquer(F->BtnSupprimer);
  EXPECT_EQ(F->Table.Nombre(), 4);
  EXPECT_EQ(F->Table.Ligne(3)->Libelle, CP("4ème trimestre 2026"));

  // "mensuelle": the months of the first day's year; the dialog cancelled
  // puts the option back, nothing marked.
  QStringList Mois;
  QuandFenetre<TFicheSaisieReleveTVA>([&](TFicheSaisieReleveTVA* D) {
    Cliquer(D->RBMensuel);
    Mois = Elements(D->ComboMoisFin);
    Cliquer(D->BtnAnnuler);
  });
  B().Modifie = 0;
  Cliquer(F->BtnAjouter);
  Traiter();
  EXPECT_EQ(B().ReleveTVATrimestriel, 1);
  EXPECT_EQ(B().Modifie, 0);
  ASSERT_EQ(Mois.size(), 12);
  EXPECT_EQ(Mois.front(), QStringLiteral("1er janvier"));
  EXPECT_EQ(F->Table.Nombre(), 4);
}
