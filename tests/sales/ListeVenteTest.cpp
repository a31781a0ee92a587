// The sales list on screen (offscreen), driven as the user does: shown from
// the button bar, sorted by a click on a header, rows chosen with the mouse
// (Ctrl held for a second one), the check-off cell double-clicked, the
// buttons pressed; its totals line, its invoices beside it and its printout
// read back from the PDF.
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/ClesAffichage.h"
#include "sales/Ventes.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/factures/PageFacture.h"
#include "sales/listes/ListeVente.h"
#include "shell/BoutonAffichage.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

// The text of a PDF file as pdftotext reads it (layout kept).
QString TexteDuPDF(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

class ListeVente : public TestShell {
protected:
  // Dupont: two nights of four persons (three adults and a child: the level
  // of three and an extra bed each night) at 10 % off the nights; Martin:
  // one night of two at a tariff of two VAT rates, 40,00 paid; a quick sale
  // without guest of one meal in April.
  TVente *Dupont = nullptr, *Martin = nullptr, *Rapide = nullptr;
  int32_t NumDupont = 0, NumMartin = 0, NumRapide = 0;

  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    TBaseEssai b;
    b->DebutPeriode = Jour(2026, 3, 1);
    b->FinPeriode = Jour(2026, 4, 30);
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    TTarifCompose* Deux = b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612");
    b.Composant(Deux, 4000, "70613");
    b.TarifNuit(h, 3, b->PremierJour(), 12000, "70612");
    b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");
    TVente* d = b.Vente(b.Hote("Dupont", "Jean"), Jour(2026, 3, 5));
    TSejour* s = b.Sejour(d, h, Jour(2026, 3, 5), 2);
    b.Personnes(s, 3, 1);
    s->FixerTauxRemiseHebergement(1000);
    TVente* m = b.Vente(b.Hote("Martin"), Jour(2026, 3, 20));
    b.Sejour(m, h, Jour(2026, 3, 20), 1);
    b.Paiement(m, 4000);
    TVente* r = b.Vente(Jour(2026, 4, 10));
    b->TableVente->FixerHote(r, nullptr);
    AjouterRepasVente(*b, r, 1250, Jour(2026, 4, 10));
    NumDupont = d->Numero, NumMartin = m->Numero, NumRapide = r->Numero;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Ventes.kov";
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

  TFicheListeVente* F() const { return FicheListeVente(); }
  void Montrer() {
    FicheBoutonAffichage()->CmdFinanceClick(1);
    Traiter();
    ASSERT_NE(F(), nullptr);
  }
  // The rows in the list's order: a sale by its number, a subtotal row by
  // its label in brackets.
  std::vector<std::string> Lignes() const {
    std::vector<std::string> L;
    for (int i = 0; i < F()->Table.Nombre(); ++i) {
      const TAffVente* R = F()->Table.Ligne(i);
      L.push_back(R->EstDetail() ? std::to_string(R->NumeroVente) : "[" + Cp1252VersUtf8(R->Libelle) + "]");
    }
    return L;
  }
  int LigneDe(const TVente* V) const {
    for (int i = 0; i < F()->Table.Nombre(); ++i)
      if (F()->Table.Ligne(i)->Vente == V) return i;
    return -1;
  }
  // The shown column of a column of the full numbering.
  int Colonne(int Interne) const { return F()->Table.IndexColonneAffichee(Interne); }
  std::string Cellule(const TVente* V, int Interne) const {
    return Cp1252VersUtf8(F()->Table.Ligne(LigneDe(V))->TexteColonne(Interne));
  }
  std::string Total(int Interne) const { return F()->TexteTotal(Colonne(Interne) - Colonne(cvBrut)).toStdString(); }

  // --- as the user does ---
  void CliquerLigne(int Ligne, Qt::KeyboardModifiers Touches = {}, int Col = 1) {
    TKOVAListe* G = F()->ListeVente;
    const int Rang = Ligne + G->NombreLignesFixes();
    const QRect R = G->RectangleCellule(TCellule{Col, Rang});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    Traiter();
  }
  void DoubleCliquer(int Ligne, int Col) {
    TKOVAListe* G = F()->ListeVente;
    const QRect R = G->RectangleCellule(TCellule{Col, Ligne + G->NombreLignesFixes()});
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    AttendreFinEditions(G);
    Traiter();
  }
  void CliquerEntete(int Col) {
    TKOVAListe* G = F()->ListeVente;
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
};

}  // namespace

TEST_F(ListeVente, LaVueMontreLesVentesLeursMontantsEtLesTotaux) {
  Montrer();
  EXPECT_FALSE(EstVueVide(TableVues(), 40200000));
  EXPECT_EQ(F()->PanelTitre->text(),
            QStringLiteral(" Ventes dont les dates comptables sont comprises entre le 01/03/2026 et le 30/04/2026"));
  // By date: a row per month on top of its sales.
  const std::string D = std::to_string(NumDupont), M = std::to_string(NumMartin), R = std::to_string(NumRapide);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"[mars 2026]", D, M, "[avril 2026]", R}));
  // The new file's modules: VAT on, the tourist tax off, no partner, no
  // fee: twelve columns, eight of them amounts.
  EXPECT_EQ(F()->ListeVente->NombreColonnes(), 12);
  EXPECT_EQ(F()->ListeTotaux->NombreColonnes(), 8);
  // Dupont: 240,00 of nights and 30,00 of extra beds, 24,00 off; Martin
  // 100,00 of which 40,00 paid; the meal 12,50.
  const struct {
    const TVente* Vente;
    int Colonne;
    const char* Texte;
  } Cas[] = {{Dupont, cvBrut, "270,00"},    {Dupont, cvRemise, "24,00"},    {Dupont, cvFacture, "246,00"},
             {Dupont, cvPercu, ""},         {Dupont, cvNonSolde, "246,00"}, {Dupont, cvNom, "Dupont J."},
             {Martin, cvBrut, "100,00"},    {Martin, cvRemise, ""},         {Martin, cvPercu, "40,00"},
             {Martin, cvNonSolde, "60,00"}, {Rapide, cvFacture, "12,50"},   {Rapide, cvNom, ""},
             {Dupont, cvDate, "05/03/2026"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Vente->Numero) + " " + std::to_string(C.Colonne));
    EXPECT_EQ(Cellule(C.Vente, C.Colonne), C.Texte);
  }
  // The month's row sums its sales; the totals line sums every sale and
  // writes a zero.
  const TAffVente* Mars = F()->Table.Ligne(0);
  EXPECT_EQ(Cp1252VersUtf8(Mars->TexteColonne(cvFacture)), "346,00");
  EXPECT_EQ(Cp1252VersUtf8(Mars->TexteColonne(cvPercu)), "40,00");
  EXPECT_EQ(Total(cvBrut), "382,50");
  EXPECT_EQ(Total(cvRemise), "24,00");
  EXPECT_EQ(Total(cvFacture), "358,50");
  EXPECT_EQ(Total(cvPercu), "40,00");
  EXPECT_EQ(Total(cvNonSolde), "318,50");
  // Nothing selected: the selection's commands are off, and so are the
  // charts; nothing hidden.
  for (TKOVASpeedButton* B : {F()->BtnModifier, F()->BtnSupprimer, F()->BtnPointer, F()->BtnEnlever,
                              F()->BtnStatistiques, F()->BtnToutExtraire}) {
    SCOPED_TRACE(B->objectName().toStdString());
    EXPECT_FALSE(B->isEnabled());
  }
  EXPECT_TRUE(F()->BtnAjouter->isEnabled());
}

// The VAT, without-VAT and net columns carry the sale's own figures: two
// rates on Martin's night, a discounted level of three and extra beds at
// another rate on Dupont's. The modules change the columns at the next
// refresh, the remembered sort column keeping its number.
TEST_F(ListeVente, LaTVAEtLeNetSuiventLesModules) {
  Montrer();
  for (const TVente* V : {Dupont, Martin, Rapide}) {
    SCOPED_TRACE(V->Numero);
    EXPECT_EQ(Cellule(V, cvTVA), TexteMontantPositif(V->TotalTVA()));
    EXPECT_EQ(Cellule(V, cvHT), TexteMontantPositif(V->TotalHT()));
    EXPECT_EQ(Cellule(V, cvNet), TexteMontantPositif(V->TotalHT()));
  }
  // The nights at 20 % after the discount: 216,00 hold 36,00; Martin's
  // night 60,00 at 20 % and 40,00 at 10 %: 10,00 + 3,64; the extra beds
  // 2 x 1,36.
  EXPECT_EQ(Martin->TotalTVA(), 1364);
  EXPECT_EQ(Dupont->TotalTVA(), 3600 + 272);
  EXPECT_EQ(Cellule(Dupont, cvTVA), "38,72");
  EXPECT_EQ(Cellule(Dupont, cvHT), "207,28");
  EXPECT_EQ(Total(cvTVA), TexteMontant64(int64_t{Dupont->TotalTVA()} + Martin->TotalTVA() + Rapide->TotalTVA()));
  EXPECT_EQ(Total(cvHT), TexteMontant64(int64_t{Dupont->TotalHT()} + Martin->TotalHT() + Rapide->TotalHT()));

  CliquerEntete(Colonne(cvFacture));
  Base()->ReleveTVA = 0;
  F()->Actualiser();
  EXPECT_EQ(F()->ListeVente->NombreColonnes(), 9);
  EXPECT_EQ(F()->ListeTotaux->NombreColonnes(), 5);
  EXPECT_EQ(Colonne(cvTVA), -1);
  Base()->AvecPartenaires = 1;
  F()->Actualiser();
  EXPECT_EQ(F()->ListeVente->NombreColonnes(), 11);
  EXPECT_EQ(F()->ListeVente->Colonne(Colonne(cvCommission))->SousTitre, QStringLiteral("COM."));
  EXPECT_EQ(F()->ListeVente->ColonneTri, 6) << "the grid's number kept, now the commission's";
  EXPECT_EQ(F()->Table.GetColonneTri(), cvCommission);
}

TEST_F(ListeVente, UnClicSurUnEnteteTrieEtRegroupe) {
  Montrer();
  CliquerEntete(Colonne(cvNom));
  EXPECT_EQ(Mere->TriVentes, Colonne(cvNom));
  const std::string D = std::to_string(NumDupont), M = std::to_string(NumMartin), R = std::to_string(NumRapide);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"[Vente rapide (sans nom)]", R, "[D]", D, "[M]", M}));
  // A group by name sums only what was received and what is due.
  const TAffVente* Groupe = F()->Table.Ligne(LigneDe(Martin) - 1);
  EXPECT_EQ(Cp1252VersUtf8(Groupe->TexteColonne(cvFacture)), "");
  EXPECT_EQ(Cp1252VersUtf8(Groupe->TexteColonne(cvNonSolde)), "60,00");
  CliquerEntete(Colonne(cvFacture));
  EXPECT_EQ(Lignes(), (std::vector<std::string>{R, M, D}));
  // The column stays for the next showing.
  FicheBoutonAffichage()->CmdFinanceClick(8);
  Traiter();
  Montrer();
  EXPECT_EQ(F()->ListeVente->ColonneTri, Colonne(cvFacture));
  EXPECT_EQ(Lignes(), (std::vector<std::string>{R, M, D}));
}

// Rows chosen with the mouse choose their sales; a subtotal row is never
// chosen; Ctrl adds a row, and Ctrl on a chosen row takes it out.
TEST_F(ListeVente, LaSelectionALaSourisChoisitLesVentes) {
  Montrer();
  CliquerLigne(LigneDe(Dupont));
  TTableVente& Ventes = *Base()->TableVente;
  EXPECT_TRUE(Ventes.EstSelectionnee(Dupont->Id));
  EXPECT_EQ(Ventes.NombreSelectionnes(), 1);
  EXPECT_TRUE(F()->BtnPointer->isEnabled());
  CliquerLigne(LigneDe(Rapide), Qt::ControlModifier);
  EXPECT_EQ(Ventes.NombreSelectionnes(), 2);
  CliquerLigne(0, Qt::ControlModifier);
  EXPECT_EQ(F()->ListeVente->NombreLignesSelectionnees(), 2) << "the month's row stays out";
  CliquerLigne(LigneDe(Dupont), Qt::ControlModifier);
  EXPECT_FALSE(Ventes.EstSelectionnee(Dupont->Id));
  EXPECT_TRUE(Ventes.EstSelectionnee(Rapide->Id));
  EXPECT_EQ(F()->NombreSelectionnes(), 1);
  // "Tout sélectionner" from the menu: every sale.
  Menu->ApplicationIdle();
  ASSERT_TRUE(Menu->ItemToutSelectionner->isEnabled());
  Menu->CmdToutSelectionnerClick();
  Traiter();
  EXPECT_EQ(Ventes.NombreSelectionnes(), 3);
  EXPECT_EQ(F()->ListeVente->NombreLignesSelectionnees(), 3);
}

// The check-off cell turns one sale's mark; "Pointer" gives every selected
// sale the opposite of the first one's: a checked sale then an unchecked
// one both end unchecked.
TEST_F(ListeVente, PointerUneCelluleEtLaSelection) {
  Montrer();
  Base()->Modifie = 0;
  DoubleCliquer(LigneDe(Dupont), Colonne(cvPointage));
  EXPECT_EQ(Dupont->Coche, 1);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_TRUE(F()->Table.Ligne(LigneDe(Dupont))->Pointee);
  DoubleCliquer(0, Colonne(cvPointage));
  EXPECT_EQ(Dupont->Coche, 1) << "nothing on a month's row";
  CliquerLigne(LigneDe(Dupont));
  CliquerLigne(LigneDe(Martin), Qt::ControlModifier);
  Base()->Modifie = 0;
  Cliquer(F()->BtnPointer);
  EXPECT_EQ(Dupont->Coche, 0);
  EXPECT_EQ(Martin->Coche, 0);
  EXPECT_TRUE(Base()->Modifie);
  Cliquer(F()->BtnPointer);
  EXPECT_EQ(Dupont->Coche, 1);
  EXPECT_EQ(Martin->Coche, 1);
  // Sorted by the mark: the checked sales first, under a row without label
  // that carries the mark.
  CliquerEntete(Colonne(cvPointage));
  const std::string D = std::to_string(NumDupont), M = std::to_string(NumMartin), R = std::to_string(NumRapide);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"[]", D, M, "[]", R}));
  EXPECT_EQ(F()->Table.Ligne(0)->Pointee, 1);
  EXPECT_EQ(F()->Table.Ligne(3)->Pointee, 0);
}

TEST_F(ListeVente, SupprimerDitCeQuiNePeutLEtre) {
  Montrer();
  Base()->TableFacture->MarquerDefinitive(Dupont->Facture());
  ValiderFacture(*Base(), Dupont->Facture());
  ASSERT_FALSE(Base()->TableVente->PeutSupprimer(Dupont));
  // Only a sale that cannot go: the warning, nothing else.
  CliquerLigne(LigneDe(Dupont));
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Suppression impossible. Cet article est utilisé."}));
  EXPECT_EQ(Base()->TableVente->Nombre(), 3);
  // With one that can: the question, "Non" keeps both.
  CliquerLigne(LigneDe(Martin), Qt::ControlModifier);
  Messages.Vider();
  Messages.Reponses = {mrNon};
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Certaines ventes sélectionnées ne pourront être "
                                                         "supprimées.\r\nSouhaitez vous continuer ?"}));
  EXPECT_EQ(Base()->TableVente->Nombre(), 3);
  Messages.Vider();
  Base()->Modifie = 0;
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Base()->TableVente->ChercherParNumero(NumMartin), nullptr);
  EXPECT_NE(Base()->TableVente->ChercherParNumero(NumDupont), nullptr);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_EQ(LigneDe(Martin), -1);
  Martin = nullptr;
  // A sale alone that can go: the plain question.
  CliquerLigne(LigneDe(Rapide));
  Messages.Vider();
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer la sélection ?"}));
  EXPECT_EQ(Base()->TableVente->Nombre(), 1);
}

// The invoice of the chosen sale beside the list: one invoice in its
// screen, a sale with a gift-box voucher in the document pages; the bar
// goes from one chosen sale to the next.
TEST_F(ListeVente, LesFacturesDesVentesChoisies) {
  Montrer();
  AjouterBonCoffret(*Base(), Rapide, 500, 0);
  F()->Actualiser();
  CliquerLigne(LigneDe(Dupont));
  CliquerLigne(LigneDe(Rapide), Qt::ControlModifier);
  EXPECT_FALSE(F()->PanelAffichage->isVisible());
  Cliquer(F()->BtnAffFacture);
  EXPECT_TRUE(F()->PanelAffichage->isVisible());
  EXPECT_TRUE(F()->BtnAffFacture->Down());
  ASSERT_NE(F()->FrameFacture, nullptr);
  EXPECT_EQ(F()->FrameFacture->Facture, Dupont->Facture());
  TFichePanelNavigation* Barre = PanelNavigation();
  ASSERT_NE(Barre, nullptr);
  EXPECT_EQ(Barre->Titre, QStringLiteral("Vente n°") + QString::number(NumDupont));
  EXPECT_GE(F()->PanelAffichage->x(), F()->ListeVente->geometry().right());
  Cliquer(Barre->BtnSuivant);
  EXPECT_EQ(F()->VenteCourante, Rapide);
  EXPECT_EQ(F()->FrameFacture, nullptr);
  ASSERT_NE(F()->PageFacture, nullptr);
  EXPECT_EQ(F()->PageFacture->Vente, Rapide);
  // Another row chosen: the panel closes.
  CliquerLigne(LigneDe(Martin));
  EXPECT_FALSE(F()->PanelAffichage->isVisible());
  EXPECT_EQ(F()->PageFacture, nullptr);
}

// Three sales over two months sorted by date, two checked off, one hidden:
// the month rows and the totals on screen and in the PDF; "Tout extraire"
// brings the hidden one back, and neither marks the file modified.
TEST_F(ListeVente, TrierPointerMasquerPuisImprimer) {
  Montrer();
  CliquerEntete(Colonne(cvDate));
  DoubleCliquer(LigneDe(Dupont), Colonne(cvPointage));
  DoubleCliquer(LigneDe(Rapide), Colonne(cvPointage));
  EXPECT_EQ(Dupont->Coche + Rapide->Coche, 2);
  Base()->Modifie = 0;
  CliquerLigne(LigneDe(Martin));
  Cliquer(F()->BtnEnlever);
  EXPECT_FALSE(Base()->Modifie);
  EXPECT_EQ(LigneDe(Martin), -1);
  EXPECT_TRUE(F()->BtnToutExtraire->isEnabled());
  const std::string D = std::to_string(NumDupont), R = std::to_string(NumRapide);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"[mars 2026]", D, "[avril 2026]", R}));
  EXPECT_EQ(Cp1252VersUtf8(F()->Table.Ligne(0)->TexteColonne(cvFacture)), "246,00");
  EXPECT_EQ(Total(cvBrut), "282,50");
  EXPECT_EQ(Total(cvFacture), "258,50");
  EXPECT_EQ(Total(cvPercu), "0,00");
  EXPECT_EQ(Total(cvNonSolde), "258,50");

  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("ventes.pdf");
  {
    std::unique_ptr<TQRListe> L = F()->PreparerImpression();
    EXPECT_EQ(L->ReportTitle, QStringLiteral("Ventes du 01/03/2026 au 30/04/2026"));
    EXPECT_EQ(L->NbColonnes(), 12);
    ASSERT_TRUE(EnregistrerPDF(*L, Chemin));
  }
  const QString T = TexteDuPDF(Chemin);
  for (const char* Attendu : {"date vente", "n°vente", "facturé", "non soldé", "perçu", "Dupont J.", "05/03/2026"}) {
    SCOPED_TRACE(Attendu);
    EXPECT_TRUE(T.contains(QString::fromUtf8(Attendu))) << T.toStdString();
  }
  EXPECT_FALSE(T.contains(QStringLiteral("Martin")));
  // The month rows with their sums, the totals under the columns.
  EXPECT_TRUE(
      T.contains(QRegularExpression(QStringLiteral("mars 2026 +270,00 +24,00 +246,00 +38,72 +207,28 +207,28 +246,00"))))
      << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("avril 2026 +12,50 +12,50 +12,50 +12,50 +12,50"))))
      << T.toStdString();
  EXPECT_TRUE(
      T.contains(QRegularExpression(QStringLiteral("282,50 +24,00 +258,50 +38,72 +219,78 +219,78 +0,00 +258,50"))))
      << T.toStdString();

  Cliquer(F()->BtnToutExtraire);
  EXPECT_FALSE(Base()->Modifie);
  EXPECT_NE(LigneDe(Martin), -1);
  EXPECT_FALSE(F()->BtnToutExtraire->isEnabled());
  EXPECT_EQ(Total(cvFacture), "358,50");
}

// The main menu's "Imprimer..." prints the list on show: its preview,
// titled after the period.
TEST_F(ListeVente, LeMenuImprimeLaListe) {
  Montrer();
  Menu->ApplicationIdle();
  ASSERT_TRUE(Menu->ItemImprimer->isEnabled());
  QString Titre;
  QuandModal([&](QWidget* M) {
    Titre = M->windowTitle();
    if (auto* D = qobject_cast<QDialog*>(M)) D->reject();
  });
  Menu->ItemImprimer->trigger();
  EXPECT_TRUE(Titre.startsWith(QStringLiteral("Ventes du "))) << Titre.toStdString();
}

// An empty period: two header rows, no row, totals of zero, every command
// of the selection off.
TEST_F(ListeVente, UnePeriodeSansVente) {
  Base()->DebutPeriode = Jour(2026, 6, 1);
  Base()->FinPeriode = Jour(2026, 6, 30);
  Montrer();
  EXPECT_EQ(F()->ListeVente->NombreLignes(), 2);
  for (int c = 0; c < F()->ListeTotaux->NombreColonnes(); ++c) EXPECT_EQ(F()->TexteTotal(c), QStringLiteral("0,00"));
  EXPECT_FALSE(F()->BtnSupprimer->isEnabled());
  EXPECT_FALSE(F()->BtnModifier->isEnabled());
}

// The list as a user sees it on the two common screens, all modules on:
// nothing of the grid, the totals or the buttons overlaps or leaves the
// window; kept as pictures when KOVA_CAPTURES names a folder.
TEST_F(ListeVente, Capture) {
  Base()->ReleveTVA = 1;
  Base()->AvecPartenaires = 1;
  Base()->AvecFrais = 1;
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    Montrer();
    F()->Actualiser();
    CliquerLigne(LigneDe(Dupont));
    for (bool Factures : {false, true}) {
      if (Factures) Cliquer(F()->BtnAffFacture);
      Traiter();
      const QRect Fiche = F()->rect();
      QWidget* Pieces[] = {F()->ListeVente,  F()->ListeTotaux,      F()->LabelTotaux, F()->BtnAjouter,
                           F()->BtnModifier, F()->BtnSupprimer,     F()->BtnPointer,  F()->BtnToutExtraire,
                           F()->BtnEnlever,  F()->BtnStatistiques,  F()->BtnImprimer, F()->BtnPDF,
                           F()->BtnExporter, F()->BtnModifierDates, F()->PanelTitre};
      std::vector<QRect> Rects;
      for (QWidget* W : Pieces) {
        const QRect R(W->mapTo(F(), QPoint(0, 0)), W->size());
        SCOPED_TRACE(W->objectName().toStdString());
        EXPECT_TRUE(Fiche.contains(R)) << "cut";
        Rects.push_back(R);
      }
      for (size_t i = 0; i < Rects.size(); ++i)
        for (size_t j = i + 1; j < Rects.size(); ++j) {
          SCOPED_TRACE(Pieces[i]->objectName().toStdString() + " / " + Pieces[j]->objectName().toStdString());
          EXPECT_FALSE(Rects[i].intersects(Rects[j]));
        }
      if (Factures) {
        const QRect P(F()->PanelAffichage->pos(), F()->PanelAffichage->size());
        EXPECT_TRUE(Fiche.contains(P));
        EXPECT_FALSE(P.intersects(Rects[0]));
        EXPECT_FALSE(P.intersects(QRect(F()->PanelBouton->pos(), F()->PanelBouton->size())));
      }
      if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
        Mere->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/liste-ventes-%1%2.png")
                                                          .arg(Taille.width())
                                                          .arg(Factures ? QStringLiteral("-factures") : QString()));
    }
    Cliquer(F()->BtnAffFacture);
  }
}
