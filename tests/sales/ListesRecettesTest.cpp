// The products list and the receipts list on screen (offscreen), driven as
// the user does: shown from the button bar, sorted by a click on a header,
// rows chosen with the mouse, the tourist-tax box ticked, the buttons
// pressed; their totals lines and their printouts read back from the PDF.
// One base for both: a night booked on two revenue accounts and paid in two
// payments, a discounted stay of three adults and a child with extra beds
// and tourist tax, a quick sale of a meal the month after.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/ClesAffichage.h"
#include "sales/Ventes.h"
#include "sales/listes/ListeFacture.h"
#include "sales/listes/ListeProduit.h"
#include "shell/BoutonAffichage.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

QString TexteDuPDFRecettes(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

class ListesRecettes : public TestShell {
protected:
  // Dupont: two nights of three adults and a child (the level of three and
  // an extra bed each night, 0,80 of tax an adult a night) at 10 % off the
  // nights, nothing paid; Martin: one night of two at a tariff of two
  // accounts and two VAT rates (60,00 at 20 %, 40,00 at 10 %), paid 40,00
  // then 20,00; a quick sale without guest of one meal in April.
  TVente *Dupont = nullptr, *Martin = nullptr, *Rapide = nullptr;
  int32_t NumDupont = 0, NumMartin = 0, NumRapide = 0;

  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    // The invoices are made, and the payments dated, within the period.
    FixerHorloge(Jour(2026, 3, 25) + EncoderHeure(10, 0));
    TBaseEssai b;
    b->DebutPeriode = Jour(2026, 3, 1);
    b->FinPeriode = Jour(2026, 4, 30);
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.TaxeForfait(h, 1, 80);
    TTarifCompose* Deux = b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612");
    b.Composant(Deux, 4000, "70613");
    b.TarifNuit(h, 3, b->PremierJour(), 12000, "70612");
    b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");
    TVente* d = b.Vente(b.Hote("Dupont", "Jean"), Jour(2026, 3, 5));
    TSejour* s = b.Sejour(d, h, Jour(2026, 3, 5), 2);
    b.Personnes(s, 3, 1);
    s->FixerTauxRemiseHebergement(1000);
    TVente* m = b.Vente(b.Hote("Martin"), Jour(2026, 3, 20));
    b.Personnes(b.Sejour(m, h, Jour(2026, 3, 20), 1), 2);
    b.Paiement(m, 4000)->Reference = "CHQ1";
    b.Paiement(m, 2000)->Reference = "CHQ2";
    // Payments are listed against a definitive invoice.
    b->TableFacture->MarquerDefinitive(m->Facture());
    TVente* r = b.Vente(Jour(2026, 4, 10));
    b->TableVente->FixerHote(r, nullptr);
    AjouterRepasVente(*b, r, 1250, Jour(2026, 4, 10), "70612");
    NumDupont = d->Numero, NumMartin = m->Numero, NumRapide = r->Numero;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Recettes.kov";
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
    Dupont = Base()->TableVente->ChercherParNumero(NumDupont);
    Martin = Base()->TableVente->ChercherParNumero(NumMartin);
    Rapide = Base()->TableVente->ChercherParNumero(NumRapide);
    ASSERT_TRUE(Dupont && Martin && Rapide);
    Messages.Vider();
  }

  TFicheListeProduit* P() const { return FicheListeProduit(); }
  TFicheListeFacture* F() const { return FicheListeFacture(); }
  void MontrerProduits() {
    FicheBoutonAffichage()->CmdFinanceClick(2);
    Traiter();
    ASSERT_NE(P(), nullptr);
  }
  void MontrerRecettes() {
    FicheBoutonAffichage()->CmdFinanceClick(0);
    Traiter();
    ASSERT_NE(F(), nullptr);
  }

  // A products row: "[label]" for a group, else "sale item account".
  std::vector<std::string> LignesProduits() const {
    std::vector<std::string> V;
    for (int i = 0; i < P()->Table.Nombre(); ++i) {
      const TAffProduit* L = P()->Table.Ligne(i);
      V.push_back(L->EstDetail() ? std::to_string(L->NumeroVente) + " " + Cp1252VersUtf8(L->LibellePrestation) + " " +
                                       L->NumeroCompte
                                 : "[" + Cp1252VersUtf8(L->Libelle) + "]");
    }
    return V;
  }
  // A receipts row: "[label]" for a heading or sale row, else "sale
  // received/not settled".
  std::vector<std::string> LignesRecettes() const {
    std::vector<std::string> V;
    for (int i = 0; i < F()->Table.Nombre(); ++i) {
      const TAffFacture* L = F()->Table.GetLigneTriee(i);
      V.push_back(L->Genre < gafPaiement ? "[" + Cp1252VersUtf8(L->Libelle) + "]"
                                        : std::to_string(L->NumeroVente) + " " + L->GetMontantPercu() + "/" +
                                              L->GetMontantNonSolde());
    }
    return V;
  }

  static void CliquerLigne(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Touches = {}, int Col = 1) {
    const QRect R = G->RectangleCellule(TCellule{Col, Ligne + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    Traiter();
  }
  static void DoubleCliquer(TKOVAListe* G, int Ligne, int Col) {
    const QRect R = G->RectangleCellule(TCellule{Col, Ligne + G->NombreLignesFixes()});
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    AttendreFinEditions(G);
    Traiter();
  }
  static void CliquerEntete(TKOVAListe* G, int Col) {
    const QRect R = G->RectangleCellule(TCellule{Col, G->NombreLignesFixes() - 1});
    QTest::mouseMove(G, R.center() + QPoint(R.width() / 4, 0));
    QTest::mouseMove(G, R.center());
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    Traiter();
  }
  static void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
  // The first row of the products list of that sale and account.
  int LigneProduit(const TVente* V, const std::string& Compte, const std::string& Debut = {}) const {
    for (int i = 0; i < P()->Table.Nombre(); ++i) {
      const TAffProduit* L = P()->Table.Ligne(i);
      if (L->EstDetail() && L->IdVente == V->Id && L->NumeroCompte == Compte &&
          L->LibellePrestation.compare(0, Debut.size(), Debut) == 0)
        return i;
    }
    return -1;
  }
  int LigneRecette(const TVente* V, int Rang = 0) const {
    for (int i = 0; i < F()->Table.Nombre(); ++i) {
      const TAffFacture* L = F()->Table.GetLigneTriee(i);
      if (L->Genre >= gafPaiement && L->Vente == V && Rang-- == 0) return i;
    }
    return -1;
  }

  // Nothing of the screen overlaps or leaves it, at both common sizes; the
  // pictures kept when KOVA_CAPTURES names a folder.
  void VerifierDisposition(QWidget* Fiche, const std::vector<QWidget*>& Pieces, const QString& Nom) {
    const QRect Cadre = Fiche->rect();
    std::vector<QRect> Rects;
    for (QWidget* W : Pieces) {
      const QRect R(W->mapTo(Fiche, QPoint(0, 0)), W->size());
      SCOPED_TRACE(W->objectName().toStdString());
      if (W->isVisible()) {
        EXPECT_TRUE(Cadre.contains(R)) << "cut";
      }
      Rects.push_back(R);
    }
    for (size_t i = 0; i < Rects.size(); ++i)
      for (size_t j = i + 1; j < Rects.size(); ++j) {
        if (!Pieces[i]->isVisible() || !Pieces[j]->isVisible()) continue;
        SCOPED_TRACE(Pieces[i]->objectName().toStdString() + " / " + Pieces[j]->objectName().toStdString());
        EXPECT_FALSE(Rects[i].intersects(Rects[j]));
      }
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      Mere->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/") + Nom + QStringLiteral(".png"));
  }
};

}  // namespace

// --- the products list -----------------------------------------------------------------------------

// Sorted by date: a month header above each day's group row; the night on
// two accounts in two rows with their own VAT; the discount, the extra
// beds and the meal; the totals line sums the item rows.
TEST_F(ListesRecettes, LesProduitsParCompteEtLeursMontants) {
  MontrerProduits();
  EXPECT_FALSE(EstVueVide(TableVues(), 40300000));
  EXPECT_EQ(P()->PanelTitre->text(),
            QStringLiteral(" Ventes dont les dates comptables sont comprises entre le 01/03/2026 et le 30/04/2026"));
  // A new file: VAT on, neither partners nor gift boxes: 16 columns, the
  // totals from "brut" to "HT".
  EXPECT_EQ(P()->ListePrestation->NombreColonnes(), 16);
  EXPECT_EQ(P()->ListeTotaux->NombreColonnes(), 5);
  const std::string D = std::to_string(NumDupont), M = std::to_string(NumMartin), R = std::to_string(NumRapide);
  const std::vector<std::string> Attendues = {"[mars 2026]",
                                              "[ 05/03/2026]",
                                              D + " Chambre 1 70612",
                                              D + " Lit supp. Chambre 1 70613",
                                              "[ 20/03/2026]",
                                              M + " Chambre 1 70613",
                                              M + " Chambre 1 70612",
                                              "[avril 2026]",
                                              "[ 10/04/2026]",
                                              R + " " + Cp1252VersUtf8(P()->Table.Ligne(9)->LibellePrestation) + " 70612"};
  EXPECT_EQ(LignesProduits(), Attendues);
  const struct {
    int Ligne;
    int Colonne;
    const char* Texte;
  } Cas[] = {
      {2, 9, "2"},       {2, 11, "240,00"}, {2, 13, "24,00"}, {2, 14, "216,00"}, {2, 15, "36,00"}, {2, 16, "180,00"},
      {2, 8, "20,00%"},  {3, 9, "2"},       {3, 11, "30,00"}, {3, 14, "30,00"},  {3, 15, "2,72"},  {3, 16, "27,28"},
      {3, 8, "10,00%"},  {6, 11, "60,00"},  {6, 15, "10,00"}, {6, 16, "50,00"},  {5, 11, "40,00"}, {5, 15, "3,64"},
      {5, 16, "36,36"},  {5, 2, "Martin"},  {5, 0, "20/03/2026"},
      // The day and month rows sum their rows; the month header too.
      {1, 14, "246,00"}, {0, 11, "370,00"}, {0, 14, "346,00"}, {0, 15, "52,36"},
      {9, 14, "12,50"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Ligne) + " " + std::to_string(C.Colonne));
    EXPECT_EQ(Cp1252VersUtf8(P()->Table.Ligne(C.Ligne)->TexteColonne(C.Colonne)), C.Texte);
  }
  EXPECT_EQ(P()->Table.Ligne(0)->TypeLigne, tlMois);
  EXPECT_EQ(P()->Table.Ligne(1)->TypeLigne, tlSousTotal);
  // Totals: brut, remise/com, facture, TVA, HT.
  const int64_t TVA = int64_t{Dupont->TotalTVA()} + Martin->TotalTVA() + Rapide->TotalTVA();
  const std::vector<QString> Totaux = {QStringLiteral("382,50"), QStringLiteral("24,00"), QStringLiteral("358,50"),
                                       VersQString(TexteMontant64(TVA)), VersQString(TexteMontant64(35850 - TVA))};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(P()->TexteTotal(c), Totaux[size_t(c)]) << c;
  // Nothing selected: the selection's commands are off, the charts on.
  for (TKOVASpeedButton* B : {P()->BtnModifier, P()->BtnSupprimer, P()->BtnPointer, P()->BtnEnlever})
    EXPECT_FALSE(B->isEnabled()) << B->objectName().toStdString();
  EXPECT_TRUE(P()->BtnStatistiques->isEnabled());
  EXPECT_FALSE(P()->CBAvecTaxe->isChecked());
}

// The tourist-tax box adds the tax lines to the rows and the totals, is
// kept by the main window, and outlives the screen.
TEST_F(ListesRecettes, LaCaseDesTaxesAjouteLesLignesDeTaxe) {
  MontrerProduits();
  const int Avant = P()->Table.Nombre();
  const int64_t Facture = P()->Table.TotalFacture;
  QTest::mouseClick(P()->CBAvecTaxe, Qt::LeftButton, Qt::NoModifier, QPoint(8, P()->CBAvecTaxe->height() / 2));
  Traiter();
  EXPECT_TRUE(P()->CBAvecTaxe->isChecked());
  EXPECT_EQ(Mere->ProduitsAvecTaxes, 1);
  EXPECT_TRUE(P()->Table.AvecTaxes);
  const int AvecTaxe = P()->Table.Nombre();
  ASSERT_GT(AvecTaxe, Avant) << "the tax rows of Dupont's stay";
  // Dupont's three adults two nights at 0,80 (the child pays none),
  // Martin's two adults one night.
  int64_t Taxes[2] = {};
  for (int i = 0; i < P()->Table.Nombre(); ++i)
    if (const TAffProduit* L = P()->Table.Ligne(i); L->Genre == kpTaxe) {
      EXPECT_TRUE(L->IdVente == Dupont->Id || L->IdVente == Martin->Id);
      Taxes[L->IdVente == Dupont->Id ? 0 : 1] += L->Montants[mpBrut];
    }
  EXPECT_EQ(Taxes[0], 480);
  EXPECT_EQ(Taxes[1], 160);
  EXPECT_EQ(P()->Table.TotalFacture, Facture + 640);
  EXPECT_EQ(P()->TexteTotal(2), QStringLiteral("364,90"));
  // Shown again: still ticked; unticked: gone.
  FicheBoutonAffichage()->CmdFinanceClick(1);
  Traiter();
  MontrerProduits();
  EXPECT_TRUE(P()->CBAvecTaxe->isChecked());
  EXPECT_EQ(P()->Table.Nombre(), AvecTaxe);
  QTest::mouseClick(P()->CBAvecTaxe, Qt::LeftButton, Qt::NoModifier, QPoint(8, P()->CBAvecTaxe->height() / 2));
  Traiter();
  EXPECT_EQ(Mere->ProduitsAvecTaxes, 0);
  EXPECT_EQ(P()->Table.Nombre(), Avant);
  EXPECT_EQ(P()->TexteTotal(2), QStringLiteral("358,50"));
}

// A click on a group row selects nothing; an item row chooses its sale;
// Ctrl on a chosen row lets go of every row of its sale. Sorted by item:
// the groups carry quantities, and the charts are the pie and bars.
TEST_F(ListesRecettes, ProduitsSelectionTriEtGraphes) {
  MontrerProduits();
  TTableVente& Ventes = *Base()->TableVente;
  CliquerLigne(P()->ListePrestation, 1);
  EXPECT_EQ(P()->ListePrestation->NombreLignesSelectionnees(), 0);
  EXPECT_EQ(Ventes.NombreSelectionnes(), 0);
  CliquerLigne(P()->ListePrestation, LigneProduit(Martin, "70612"));
  EXPECT_TRUE(Ventes.EstSelectionnee(Martin->Id));
  EXPECT_EQ(P()->ListePrestation->NombreLignesSelectionnees(), 2) << "both rows of the sale";
  EXPECT_TRUE(P()->BtnSupprimer->isEnabled());
  CliquerLigne(P()->ListePrestation, LigneProduit(Dupont, "70612"), Qt::ControlModifier);
  EXPECT_EQ(Ventes.NombreSelectionnes(), 2);
  CliquerLigne(P()->ListePrestation, LigneProduit(Martin, "70613"), Qt::ControlModifier);
  EXPECT_FALSE(Ventes.EstSelectionnee(Martin->Id));
  EXPECT_TRUE(Ventes.EstSelectionnee(Dupont->Id));
  EXPECT_EQ(P()->NombreSelectionnes(), 1);

  CliquerEntete(P()->ListePrestation, P()->Table.IndexColonneAffichee(5));
  EXPECT_EQ(Mere->ColonneTriProduit, P()->Table.IndexColonneAffichee(5));
  const TAffProduit* Groupe = nullptr;
  for (int i = 0; i < P()->Table.Nombre(); ++i)
    if (!P()->Table.Ligne(i)->EstDetail() && P()->Table.Ligne(i)->Libelle == "Chambre 1") Groupe = P()->Table.Ligne(i);
  ASSERT_NE(Groupe, nullptr);
  // Dupont's two nights, Martin's night on each of its two accounts.
  EXPECT_EQ(Groupe->TexteColonne(9), "4");
  EXPECT_EQ(Groupe->TexteColonne(14), "316,00");
  TTableGraphe G;
  std::string Titre;
  EXPECT_EQ(P()->RemplirStatistiques(G, Titre), uint8_t((1 << ggSecteur) | (1 << ggHisto)));
  EXPECT_EQ(Titre, "Evolution des ventes du : 01/03/2026 au 30/04/2026");
  ASSERT_NE(G.SerieLibellee.PointParLibelle("Chambre 1"), nullptr);
  EXPECT_EQ(G.SerieLibellee.PointParLibelle("Chambre 1")->Valeur, 31600);
  // Sorted by name: the group rows show no amounts.
  CliquerEntete(P()->ListePrestation, P()->Table.IndexColonneAffichee(2));
  for (int i = 0; i < P()->Table.Nombre(); ++i)
    if (!P()->Table.Ligne(i)->EstDetail()) {
      EXPECT_EQ(P()->Table.Ligne(i)->TexteColonne(14), "") << i;
    }
}

// Delete says what it cannot do, as the sales list does: a validated sale
// alone gives the warning; with another, the question, and only the other
// goes; the base is marked modified.
TEST_F(ListesRecettes, SupprimerDesProduitsDitCeQuiNePeutLEtre) {
  MontrerProduits();
  Base()->TableFacture->MarquerDefinitive(Dupont->Facture());
  ValiderFacture(*Base(), Dupont->Facture());
  ASSERT_FALSE(Base()->TableVente->PeutSupprimer(Dupont));
  CliquerLigne(P()->ListePrestation, LigneProduit(Dupont, "70612"));
  Cliquer(P()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Suppression impossible. Cet article est utilisé."}));
  EXPECT_EQ(Base()->TableVente->Nombre(), 3);
  CliquerLigne(P()->ListePrestation, LigneProduit(Martin, "70612"), Qt::ControlModifier);
  Messages.Vider();
  Messages.Reponses = {mrNon};
  Cliquer(P()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Certaines ventes sélectionnées ne pourront être "
                                                         "supprimées.\r\nSouhaitez vous continuer ?"}));
  EXPECT_EQ(Base()->TableVente->Nombre(), 3);
  Messages.Vider();
  Base()->Modifie = 0;
  Cliquer(P()->BtnSupprimer);
  EXPECT_EQ(Base()->TableVente->ChercherParNumero(NumMartin), nullptr);
  EXPECT_NE(Base()->TableVente->ChercherParNumero(NumDupont), nullptr);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_EQ(LigneProduit(Martin, "70612"), -1);
}

// The printout: title, headers, the night's two rows, the month header and
// the totals under their columns; every amount column as wide as the page
// leaves it.
TEST_F(ListesRecettes, LesProduitsImprimes) {
  MontrerProduits();
  EXPECT_EQ(TFicheListeProduit::LargeurMontantImprime(1123, 38, 38, false, true, false), (1123 - 76 - 658 - 40) / 6);
  EXPECT_EQ(TFicheListeProduit::LargeurMontantImprime(1123, 38, 38, true, true, true), (1123 - 76 - 658 - 120) / 6);
  EXPECT_EQ(TFicheListeProduit::LargeurMontantImprime(1123, 38, 38, false, false, false), (1123 - 76 - 658) / 8);
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("produits.pdf");
  {
    std::unique_ptr<TQRListe> L = P()->PreparerImpression();
    EXPECT_EQ(L->ReportTitle, QStringLiteral("Recettes du 01/03/2026 au 30/04/2026"));
    EXPECT_EQ(L->NbColonnes(), 16);
    EXPECT_LE(L->LargeurTotale(), L->Width());
    ASSERT_TRUE(EnregistrerPDF(*L, Chemin));
  }
  const QString T = TexteDuPDFRecettes(Chemin);
  for (const char* Attendu : {"Prestation", "Libellé", "Bruts", "RMS", "FCT",
                              "Soldées", "Totaux :", "mars 2026", "Dupont J."}) {
    SCOPED_TRACE(Attendu);
    EXPECT_TRUE(T.contains(QString::fromUtf8(Attendu))) << T.toStdString();
  }
  // Martin's night on its two accounts.
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("Martin +Chambre 1 +70612 .* 60,00 +0,00 +60,00 +10,00 +50,00"))))
      << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("Martin +Chambre 1 +70613 .* 40,00 +0,00 +40,00 +3,64 +36,36"))))
      << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("mars 2026 +370,00 +24,00 +346,00"))) ) << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("Totaux : +382,50 +24,00 +358,50")))) << T.toStdString();
}

// --- the receipts list -----------------------------------------------------------------------------

// Sorted by sale date: the month headings and sale rows; Martin's two
// payments with the balance on the second only; Dupont's invoice not
// validated dated by its last billed day with a star; the totals.
TEST_F(ListesRecettes, LesRecettesParFacture) {
  MontrerRecettes();
  EXPECT_FALSE(EstVueVide(TableVues(), 40100000));
  EXPECT_EQ(F()->PanelTitre->text(),
            QStringLiteral(" Factures dont les dates sont comprises entre le 01/03/2026 et le 30/04/2026"));
  EXPECT_EQ(F()->LabelDateEstimee->text(), QStringLiteral("Date estilmée*"));
  EXPECT_EQ(F()->ListeFacture->NombreColonnes(), 13);
  // Dupont owes his stay and its tourist tax, Martin the rest of his.
  const std::string Du = TexteMontantPositif(Dupont->Solde());
  EXPECT_EQ(Dupont->Solde(), 24600 + 480);
  EXPECT_EQ(Martin->Solde(), 10000 + 160 - 6000);
  const std::string D = std::to_string(NumDupont), M = std::to_string(NumMartin), R = std::to_string(NumRapide);
  EXPECT_EQ(LignesRecettes(), (std::vector<std::string>{"[mars 2026]", "[Vente n°" + D + "]", D + " /" + Du,
                                                        "[Vente n°" + M + "]", M + " 40,00/", M + " 20,00/41,60",
                                                        "[avril 2026]", "[Vente n°" + R + "]", R + " /12,50"}));
  const TAffFacture* Due = F()->Table.GetLigneTriee(LigneRecette(Dupont));
  EXPECT_EQ(Due->GetDateFacture(), DateCourte(Dupont->DerniereDateFacturee()) + "*");
  EXPECT_EQ(Due->GetNumeroFacture(), "");
  const TAffFacture* Second = F()->Table.GetLigneTriee(LigneRecette(Martin, 1));
  EXPECT_EQ(Second->NumeroPiece, "CHQ2");
  EXPECT_EQ(F()->TexteTotal(0), QStringLiteral("60,00"));
  EXPECT_EQ(F()->TexteTotal(1), QStringLiteral("304,90"));
  EXPECT_TRUE(F()->BtnStatistiques->isEnabled());
  TTableGraphe G;
  std::string Titre;
  F()->RemplirStatistiques(G, Titre);
  EXPECT_EQ(Titre, "Evolution des recettes du : 01/03/2026 au 30/04/2026 par date facture.");
  ASSERT_NE(G.SerieDatee.PointParCle(Martin->Date), nullptr);
  EXPECT_EQ(G.SerieDatee.PointParCle(Martin->Date)->Valeur, Martin->TotalGeneral());
  // Without VAT management the VAT statement column goes.
  Base()->ReleveTVA = 0;
  F()->Actualiser();
  EXPECT_EQ(F()->ListeFacture->NombreColonnes(), 12);
  EXPECT_EQ(F()->Table.IndexColonneAffichee(cfPercu), 10);
}

// Sorting by the piece number turns the charts off, by the sale date on;
// a heading row is never selected; Ctrl on a chosen payment row lets go of
// every row of its sale.
TEST_F(ListesRecettes, RecettesTriEtSelection) {
  MontrerRecettes();
  CliquerEntete(F()->ListeFacture, F()->Table.IndexColonneAffichee(cfPiece));
  EXPECT_EQ(Mere->ColonneTriFacture, F()->Table.IndexColonneAffichee(cfPiece));
  EXPECT_FALSE(F()->BtnStatistiques->isEnabled());
  CliquerEntete(F()->ListeFacture, F()->Table.IndexColonneAffichee(cfDateVente));
  EXPECT_TRUE(F()->BtnStatistiques->isEnabled());
  TTableVente& Ventes = *Base()->TableVente;
  CliquerLigne(F()->ListeFacture, 0);
  EXPECT_EQ(F()->ListeFacture->NombreLignesSelectionnees(), 0);
  CliquerLigne(F()->ListeFacture, LigneRecette(Martin, 1));
  EXPECT_TRUE(Ventes.EstSelectionnee(Martin->Id));
  EXPECT_GE(F()->ListeFacture->NombreLignesSelectionnees(), 2) << "every row of the sale";
  EXPECT_TRUE(F()->BtnModifier->isEnabled());
  CliquerLigne(F()->ListeFacture, LigneRecette(Martin, 0), Qt::ControlModifier);
  EXPECT_FALSE(Ventes.EstSelectionnee(Martin->Id));
  EXPECT_EQ(F()->NombreSelectionnes(), 0);
  // The check-off cell of a sale row or a line row turns the sale's mark;
  // of a heading row, nothing.
  const int Pointage = F()->Table.IndexColonneAffichee(cfPointage);
  Base()->Modifie = 0;
  DoubleCliquer(F()->ListeFacture, LigneRecette(Martin) - 1, Pointage);
  EXPECT_EQ(Martin->Coche, 1);
  EXPECT_TRUE(Base()->Modifie);
  DoubleCliquer(F()->ListeFacture, LigneRecette(Martin, 1), Pointage);
  EXPECT_EQ(Martin->Coche, 0);
  DoubleCliquer(F()->ListeFacture, 0, Pointage);
  EXPECT_EQ(Dupont->Coche + Martin->Coche + Rapide->Coche, 0);
  // Hiding a sale's line row hides the sale, without modifying the base.
  CliquerLigne(F()->ListeFacture, LigneRecette(Rapide));
  Base()->Modifie = 0;
  Cliquer(F()->BtnEnlever);
  EXPECT_EQ(LigneRecette(Rapide), -1);
  EXPECT_FALSE(Base()->Modifie);
  EXPECT_EQ(F()->TexteTotal(1), QStringLiteral("292,40"));
  Cliquer(F()->BtnToutExtraire);
  EXPECT_NE(LigneRecette(Rapide), -1);
}

// The printout: title, headers, the nature's name in place of its picture,
// Martin's balance on its second payment only, the starred date, totals.
TEST_F(ListesRecettes, LesRecettesImprimees) {
  MontrerRecettes();
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("recettes.pdf");
  {
    std::unique_ptr<TQRListe> L = F()->PreparerImpression();
    EXPECT_EQ(L->ReportTitle, QStringLiteral("Recettes par factures du 01/03/2026 au 30/04/2026"));
    EXPECT_EQ(L->NbColonnes(), 13);
    ASSERT_TRUE(EnregistrerPDF(*L, Chemin));
  }
  const QString T = TexteDuPDFRecettes(Chemin);
  const QString Nature = VersQString(F()->Table.GetLigneTriee(LigneRecette(Martin))->GetNature());
  ASSERT_FALSE(Nature.isEmpty());
  for (const QString& Attendu :
       {QStringLiteral("date facture"),
        QStringLiteral("n°pièce"), QStringLiteral("Relevé bq."), QStringLiteral("non soldé"), QStringLiteral("mars 2026"),
        QStringLiteral("Vente n°") + QString::number(NumMartin), Nature,
        VersQString(DateCourte(Dupont->DerniereDateFacturee())) + QStringLiteral("*")}) {
    SCOPED_TRACE(Attendu.toStdString());
    EXPECT_TRUE(T.contains(Attendu)) << T.toStdString();
  }
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("CHQ1 .*") + QRegularExpression::escape(Nature) +
                                            QStringLiteral(" .* 40,00\\s*\\n"))))
      << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("CHQ2 .* 20,00 +41,60\\s*\\n")))) << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("60,00 +304,90")))) << T.toStdString();
}

// A payment's piece of twelve digits, as the program numbers them, shows
// whole in the receipts list: the column of pieces is as wide as its
// widest piece, when the list is shown and when it is read again.
TEST_F(ListesRecettes, LesPiecesLonguesDesRecettesSeLisentEntieres) {
  const QString Piece = QStringLiteral("241108129012");
  for (TKOVAArticle* a : Base()->TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Reference == "CHQ2") p->Reference = Piece.toStdString();
  MontrerRecettes();
  auto Coupes = [&] {
    QStringList C;
    SurTexteCoupe() = [&](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
      if (&L == F()->ListeFacture && Cellule.top() >= L.HautDonnees && Texte == Piece) C << Ecrit;
    };
    (void)F()->ListeFacture->grab();
    SurTexteCoupe() = nullptr;
    return C;
  };
  EXPECT_EQ(Coupes(), QStringList());
  F()->Actualiser();
  Traiter();
  EXPECT_EQ(Coupes(), QStringList());
}

// --- both, as the user sees them -------------------------------------------------------------------

TEST_F(ListesRecettes, Capture) {
  Base()->AvecPartenaires = 1;
  Base()->AvecCoffrets = 1;
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    MontrerProduits();
    P()->Actualiser();
    CliquerLigne(P()->ListePrestation, LigneProduit(Martin, "70612"));
    for (bool Factures : {false, true}) {
      if (Factures) Cliquer(P()->BtnAffFacture);
      Traiter();
      VerifierDisposition(P(),
                          {P()->ListePrestation, P()->ListeTotaux, P()->LabelTotaux, P()->CBAvecTaxe, P()->BtnAjouter,
                           P()->BtnModifier, P()->BtnSupprimer, P()->BtnPointer, P()->BtnToutExtraire,
                           P()->BtnEnlever, P()->BtnStatistiques, P()->BtnImprimer, P()->BtnPDF, P()->BtnExporter,
                           P()->BtnDates, P()->PanelTitre},
                          QStringLiteral("liste-produits-%1%2")
                              .arg(Taille.width())
                              .arg(Factures ? QStringLiteral("-factures") : QString()));
    }
    Cliquer(P()->BtnAffFacture);
    MontrerRecettes();
    CliquerLigne(F()->ListeFacture, LigneRecette(Martin, 1));
    VerifierDisposition(F(),
                        {F()->ListeFacture, F()->ListeTotaux, F()->LabelTotaux, F()->LabelDateEstimee,
                         F()->BtnAjouter, F()->BtnModifier, F()->BtnSupprimer, F()->BtnPointer, F()->BtnToutExtraire,
                         F()->BtnEnlever, F()->BtnStatistiques, F()->BtnImprimer, F()->BtnPDF, F()->BtnExporter,
                         F()->BtnModifierDates, F()->PanelTitre},
                        QStringLiteral("liste-recettes-%1").arg(Taille.width()));
  }
}

// The two lists over a generated establishment (kova_generer), its last
// year as the working period, the main window shown at both common sizes:
// run by hand under a real X server with a window manager, with
// KOVA_ETABLISSEMENT naming the file and KOVA_CAPTURES the pictures'
// folder.
TEST_F(ListesRecettes, DISABLED_CaptureEtablissement) {
  const QByteArray Fichier = qgetenv("KOVA_ETABLISSEMENT");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT names no file";
  ASSERT_TRUE(Mere->OuvrirBase(Fichier.toStdString()));
  Traiter();
  ASSERT_NE(Base(), nullptr);
  PeriodeAnneeDerniereVente(*Base());
  Mere->show();
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    Mere->showNormal();
    Mere->resize(Taille);
    Traiter();
    MontrerProduits();
    P()->Actualiser();
    Traiter();
    VerifierDisposition(P(),
                        {P()->ListePrestation, P()->ListeTotaux, P()->LabelTotaux, P()->CBAvecTaxe, P()->BtnAjouter,
                         P()->BtnStatistiques, P()->BtnExporter, P()->BtnDates, P()->PanelTitre},
                        QStringLiteral("etablissement-produits-%1").arg(Taille.width()));
    CliquerEntete(P()->ListePrestation, P()->Table.IndexColonneAffichee(7));
    VerifierDisposition(P(), {P()->ListePrestation, P()->ListeTotaux},
                        QStringLiteral("etablissement-produits-comptes-%1").arg(Taille.width()));
    MontrerRecettes();
    F()->Actualiser();
    Traiter();
    VerifierDisposition(F(),
                        {F()->ListeFacture, F()->ListeTotaux, F()->LabelTotaux, F()->LabelDateEstimee,
                         F()->BtnAjouter, F()->BtnStatistiques, F()->BtnExporter, F()->BtnModifierDates,
                         F()->PanelTitre},
                        QStringLiteral("etablissement-recettes-%1").arg(Taille.width()));
  }
}
