// The invoice pages of the sale editor and the customer invoice screen.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "SupportDocuments.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "reports/FichierPDF.h"
#include "reports/QRApercu.h"
#include "reports/QRSortie.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/factures/AffichageFactureAvoir.h"
#include "sales/factures/AffichageFactureCoffret.h"
#include "sales/factures/AffichageFacturePartenaire.h"
#include "sales/factures/PageFacture.h"
#include "shell/FicheParametres.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

namespace {

class PageFactureTest : public TestDocuments {
protected:
  std::unique_ptr<QWidget> Hote;
  TFichePageFacture* Page = nullptr;

  void SetUp() override {
    TestDocuments::SetUp();
    Hote = std::make_unique<QWidget>();
    // The first validation on a file without the house's name offers the
    // parameters: the user closes them unless a test fills them.
    RepondreAuxModaux<TFicheParametres>([](TFicheParametres* F) { F->done(mrAnnuler); });
  }

  void TearDown() override {
    LibererPageFacture(Page);
    Hote.reset();
    TestDocuments::TearDown();
  }
  TFichePageFacture& Afficher() {
    AfficherPageFacture(Page, Hote.get());
    Page->SetVente(B->Vente);
    return *Page;
  }
  QStringList Onglets() const {
    QStringList L;
    for (int i = 0; i < Page->PageFacture->count(); ++i) L << Page->PageFacture->tabText(i);
    return L;
  }
  // The sale's invoice validated, then a second one issued by an edit.
  void DeuxFactures() {
    Base().TableFacture->MarquerDefinitive(B->Facture);
    ValiderFacture(B->Facture);
    ASSERT_NE(B->Vente->FactureModifiable(), nullptr);
    ASSERT_EQ(B->Vente->NombreFactures(), 2);
  }
};

TEST_F(PageFactureTest, LesOngletsSuiventLesDocumentsDeLaVente) {
  DeuxFactures();
  B->Partenariat();
  B->Coffret(5000);
  Avoir(1000);
  struct TCas {
    const char* Nom;
    uint8_t Prepayee;
    QStringList Onglets;
    int OngletCoffret;
  } Cas[] = {
      {"prépayée au partenaire",
       1,
       {QString::fromUtf8("Facture n°1"), QString::fromUtf8("Facture n°2"), "Agence", QString::fromUtf8("Coffrets n°1"),
        QString::fromUtf8("Avoir en cours n°1")},
       3},
      {"non prépayée",
       0,
       {QString::fromUtf8("Facture n°1"), QString::fromUtf8("Facture n°2"), QString::fromUtf8("Coffrets n°1"),
        QString::fromUtf8("Avoir en cours n°1")},
       2},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    B->Vente->FixerPrepayeePartenaire(C.Prepayee);
    TFichePageFacture& P = Afficher();
    EXPECT_EQ(Onglets(), C.Onglets);
    // The last invoice is the one shown.
    EXPECT_EQ(P.PageFacture->currentIndex(), 1);
    ASSERT_NE(P.FrameFacture, nullptr);
    EXPECT_EQ(P.FrameFacture->Facture, B->Vente->FactureNumero(1));
    // The voucher's tab shows the voucher, and only its screen is alive.
    P.PageFacture->setCurrentIndex(C.OngletCoffret);
    EXPECT_EQ(P.FrameFacture, nullptr);
    ASSERT_NE(P.FicheCoffret, nullptr);
    ASSERT_NE(P.FicheCoffret->Piece, nullptr);
    EXPECT_EQ(P.FicheCoffret->Piece->Partenaire()->Nom, "Coffrets");
    P.PageFacture->setCurrentIndex(C.OngletCoffret + 1);
    EXPECT_EQ(P.FicheCoffret, nullptr);
    ASSERT_NE(P.FicheAvoir, nullptr);
    EXPECT_EQ(P.FicheAvoir->Avoir, B->Vente->Avoir(0));
    LibererPageFacture(Page);
  }
}

TEST_F(PageFactureTest, LeTitreEtLesCommandesSuiventLEtatDeLaFacture) {
  // Each case on a sale of its own: its first invoice, made definitive or
  // not, validated through the screen or not. "%1" stands for the number.
  struct TCas {
    const char* Nom;
    bool Definitive, Validee;
    const char* Titre;
    const char* Valider;
    bool Valide, Transformer, Imprimer;
  } Cas[] = {
      {"pré-facture", false, false, "pré-facture à valider", "Valider la pré-facture", true, true, false},
      {"pré-facture validée", false, true, "Pré-facture n°%1 du 12/12/2026", "Valider la pré-facture", false, true,
       true},
      {"facture", true, false, "Facture à valider", "Valider la facture", true, false, false},
      {"facture validée", true, true, "Facture n°%1 du 12/12/2026", "Valider la facture", false, false, true},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TFacture* Facture = B->B.Vente(B->Hote, Jour(2027, 4, 1))->Facture();
    if (C.Definitive) Base().TableFacture->MarquerDefinitive(Facture);
    TFrameAffichageFacture F;
    F.SetFacture(Facture);
    if (C.Validee) Clic(F.BtnValider);
    EXPECT_EQ(Facture->Validee(), C.Validee ? 1 : 0);
    EXPECT_EQ(F.PanelFacture->text(), QString::fromUtf8(C.Titre).replace("%1", VersQString(Facture->NumeroTexte())));
    EXPECT_EQ(F.BtnValider->Legende(), QString::fromUtf8(C.Valider));
    EXPECT_EQ(F.BtnValider->isEnabled(), C.Valide);
    EXPECT_EQ(F.BtnTransformer->isEnabled(), C.Transformer);
    EXPECT_EQ(F.BtnImprimer->isEnabled(), C.Imprimer);
    EXPECT_EQ(F.BtnExportPDF->isEnabled(), C.Imprimer);
    // Asking for the transformation where it is not offered changes
    // nothing.
    if (!C.Transformer) {
      const uint8_t Definitive = Facture->Definitive();
      F.BtnTransformerMouseUp();
      EXPECT_EQ(Facture->Definitive(), Definitive);
    }
  }
}

TEST_F(PageFactureTest, ValiderUneFactureLaNumeroteLaScelleEtDemandeLeVerrou) {
  Base().TableFacture->MarquerDefinitive(B->Facture);
  Base().Modifie = 0;
  TFrameAffichageFacture F;
  int Modifications = 0;
  F.SurModification = [&] { ++Modifications; };
  F.SetFacture(B->Facture);
  EXPECT_EQ(F.PanelFacture->text(), QString::fromUtf8("Facture à valider"));
  EXPECT_EQ(F.BtnValider->Legende(), QString::fromUtf8("Valider la facture"));
  EXPECT_FALSE(F.BtnTransformer->isEnabled());
  Clic(F.BtnValider);
  Livrer();
  EXPECT_EQ(B->Facture->Validee(), 1);
  EXPECT_GT(B->Facture->Numero, 0);
  EXPECT_FALSE(B->Facture->Sceau.empty());
  EXPECT_EQ(F.PanelFacture->text(),
            QString::fromUtf8("Facture n°") + VersQString(B->Facture->NumeroTexte()) + " du 12/12/2026");
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_TRUE(F.BtnImprimer->isEnabled());
  EXPECT_TRUE(F.BtnExportPDF->isEnabled());
  const auto Verrou = Recepteur.De(WM_APP_RequeteVerrouillage);
  ASSERT_EQ(Verrou.size(), 1u);
  EXPECT_EQ(Verrou[0].WParam, B->Vente->Id);
  EXPECT_EQ(Verrou[0].LParam, 0);
  EXPECT_EQ(Base().Modifie, 1);
  EXPECT_EQ(Modifications, 1);
  // Once validated, nothing validates it again.
  const int32_t Numero = B->Facture->Numero;
  F.BtnValiderMouseUp();
  Livrer();
  EXPECT_EQ(B->Facture->Numero, Numero);
  EXPECT_EQ(Recepteur.De(WM_APP_RequeteVerrouillage).size(), 1u);
}

// A stay whose total one record cannot hold (two nights at 20 000 000,00):
// "Valider" gives one box and issues nothing.
TEST_F(PageFactureTest, UneFactureAuDelaDeLaLimiteDUnEnregistrementNEstPasValidee) {
  Base().TableFacture->MarquerDefinitive(B->Facture);
  FixerPrixNuit(Base(), B->Unite, 2000000000);
  Base().Modifie = 0;
  TFrameAffichageFacture F;
  F.SetFacture(B->Facture);
  Messages.Vider();
  Clic(F.BtnValider);
  Livrer();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{TFacture::MessageMontantHorsLimite});
  EXPECT_EQ(B->Facture->Validee(), 0);
  EXPECT_EQ(B->Facture->Numero, 0);
  EXPECT_TRUE(Recepteur.De(WM_APP_RequeteVerrouillage).empty());
  EXPECT_TRUE(F.BtnValider->isEnabled());
}

TEST_F(PageFactureTest, TransformerRelibelleLOnglet) {
  // Two pre-invoices: the first one has a pre-invoice after it.
  Base().TableFacture->CreerFacture(B->Vente->Id, Maintenant());
  ASSERT_EQ(B->Vente->NombreFactures(), 2);
  TFichePageFacture& P = Afficher();
  EXPECT_EQ(Onglets(), QStringList({QString::fromUtf8("Pré-facture n°1"), QString::fromUtf8("Pré-facture n°2")}));
  int Modifications = 0;
  P.SurModification = [&] { ++Modifications; };
  ASSERT_TRUE(P.FrameFacture->BtnTransformer->isEnabled());
  Clic(P.FrameFacture->BtnTransformer);
  EXPECT_EQ(B->Vente->FactureNumero(1)->Definitive(), 1);
  EXPECT_EQ(Onglets(), QStringList({QString::fromUtf8("Pré-facture n°1"), QString::fromUtf8("Facture n°1")}));
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(Base().Modifie, 1);
  EXPECT_FALSE(P.FrameFacture->BtnTransformer->isEnabled());
  EXPECT_EQ(P.FrameFacture->PanelFacture->text(), QString::fromUtf8("Facture à valider"));
  // The first pre-invoice now has an invoice after it.
  P.PageFacture->setCurrentIndex(0);
  EXPECT_FALSE(P.FrameFacture->BtnTransformer->isEnabled());
}

// From a validated pre-invoice to a validated invoice, with no payment:
// the pre-invoice stays as validated, the invoice made after it is shown
// to be validated; in the page control, its tab comes and is the one shown.
TEST_F(PageFactureTest, DeLaPreFactureValideeALaFactureSansPaiement) {
  ASSERT_FALSE(B->Vente->AvecPaiement());
  TFacture* Pre = B->Facture;
  {
    TFrameAffichageFacture F;
    int Modifications = 0;
    F.SurModification = [&] { ++Modifications; };
    F.SetFacture(Pre);
    Clic(F.BtnValider);
    Livrer();
    ASSERT_EQ(Pre->Validee(), 1);
    const int32_t NumeroPre = Pre->Numero;
    EXPECT_TRUE(F.BtnTransformer->isEnabled());
    Clic(F.BtnTransformer);
    ASSERT_EQ(B->Vente->NombreFactures(), 2);
    TFacture* Def = B->Vente->Facture();
    ASSERT_NE(Def, Pre);
    EXPECT_EQ(F.Facture, Def);
    EXPECT_EQ(Def->Definitive(), 1);
    EXPECT_EQ(Pre->Definitive(), 0);
    EXPECT_EQ(Pre->Numero, NumeroPre);
    EXPECT_EQ(F.PanelFacture->text(), QString::fromUtf8("Facture à valider"));
    EXPECT_EQ(F.BtnValider->Legende(), QString::fromUtf8("Valider la facture"));
    EXPECT_TRUE(F.BtnValider->isEnabled());
    EXPECT_FALSE(F.BtnTransformer->isEnabled());
    EXPECT_EQ(Modifications, 2);
    Clic(F.BtnValider);
    Livrer();
    EXPECT_EQ(Def->Validee(), 1);
    EXPECT_GT(Def->Numero, 0);
    EXPECT_FALSE(Def->Sceau.empty());
    EXPECT_TRUE(F.BtnImprimer->isEnabled());
    EXPECT_FALSE(B->Vente->AvecPaiement());
  }
  // The same from the page control, on another sale.
  TVente* V = B->B.Vente(B->Hote, Jour(2027, 4, 1));
  ASSERT_TRUE(Base().TableFacture->ValiderPreFacture(V->Facture()));
  B->Vente = V;
  TFichePageFacture& P = Afficher();
  EXPECT_EQ(Onglets(), QStringList({QString::fromUtf8("Pré-facture n°1")}));
  ASSERT_TRUE(P.FrameFacture->BtnTransformer->isEnabled());
  Clic(P.FrameFacture->BtnTransformer);
  Livrer();
  EXPECT_EQ(Onglets(), QStringList({QString::fromUtf8("Pré-facture n°1"), QString::fromUtf8("Facture n°1")}));
  EXPECT_EQ(P.PageFacture->currentIndex(), 1);
  ASSERT_NE(P.FrameFacture, nullptr);
  EXPECT_EQ(P.FrameFacture->Facture, V->Facture());
  EXPECT_TRUE(P.FrameFacture->BtnValider->isEnabled());
}

TEST_F(PageFactureTest, LeZoomEstPartageParLesEcransDeDocuments) {
  TFrameAffichageFacture F;
  F.SetFacture(B->Facture);
  EXPECT_EQ(F.TrackBar1->value(), 75);
  EXPECT_EQ(F.QRPreview1->Zoom(), 75);
  F.TrackBar1->setValue(50);
  EXPECT_EQ(ZoomApercuPartage(), 50);
  EXPECT_EQ(F.QRPreview1->Zoom(), 50);
  // The next document screen, of any kind, opens at that zoom.
  TFicheAffichageFactureAvoir A;
  A.SetAvoir(Avoir(1000));
  EXPECT_EQ(A.TrackBar1->value(), 50);
  EXPECT_EQ(A.QRPreview1->Zoom(), 50);
  const QSize Page = A.QRPreview1->Page(1).size();
  ASSERT_FALSE(Page.isEmpty());
}

TEST_F(PageFactureTest, LesBoutonsDePageSuiventLaPageMontree) {
  // Enough supplement lines for a second page.
  for (int j = 0; j < 50; ++j) B->Ajouter(B->Supplement("Bois " + std::to_string(j), 500 + j), 1);
  TFrameAffichageFacture F;
  F.resize(900, 700);
  F.show();
  EXPECT_FALSE(F.BtnPrecedent->isEnabled());
  EXPECT_FALSE(F.BtnSuivant->isEnabled());
  F.SetFacture(B->Facture);
  ASSERT_GE(F.QRPreview1->TotalPages(), 2);
  EXPECT_EQ(F.QRPreview1->PageNumber(), 1);
  EXPECT_FALSE(F.BtnPrecedent->isEnabled());
  EXPECT_TRUE(F.BtnSuivant->isEnabled());
  Clic(F.BtnSuivant);
  EXPECT_EQ(F.QRPreview1->PageNumber(), 2);
  EXPECT_TRUE(F.BtnPrecedent->isEnabled());
  Clic(F.BtnPrecedent);
  EXPECT_EQ(F.QRPreview1->PageNumber(), 1);
}

TEST_F(PageFactureTest, LesOptionsVontALaConfigurationOuALaVente) {
  TFrameAffichageFacture F;
  F.SetFacture(B->Facture);
  TParametreCFG& C = Acces.CFG;
  C.Modifie = 0;
  struct TCas {
    const char* Nom;
    QCheckBox* Case;
    std::function<int()> Valeur;
  } Cas[] = {
      {"économique", F.CBFactureEconomique, [&] { return int(C.FactureEconomique); }},
      {"titres blocs", F.CBAvecTitreBloc, [&] { return int(C.AvecTitresBlocs); }},
      {"totaux partiels", F.CBAvecTotaux, [&] { return int(C.AvecTotauxPartiels); }},
      {"papier personnalisé", F.CBPapierPerso, [&] { return int(C.PapierPerso); }},
      {"participants", F.CBAvecParticipant, [&] { return int(B->Facture->AvecParticipants()); }},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Nom);
    const int Avant = K.Valeur();
    Clic(K.Case);
    EXPECT_EQ(K.Valeur(), 1 - Avant);
    EXPECT_EQ(K.Case->isChecked(), K.Valeur() != 0);
  }
  // The custom paper enables the margins.
  EXPECT_TRUE(F.SbtModifierHTEntete->isEnabled());
  EXPECT_EQ(Base().Modifie, 1);
  // The partner amount is the sale's, offered only when it is prepaid.
  EXPECT_FALSE(F.CBPartenaire->isEnabled());
}

TEST_F(PageFactureTest, LePiedAppliqueParDefautVaAuxProchainesFactures) {
  B->Facture->SetLignes({"Merci de votre visite"});
  TFrameAffichageFacture F;
  F.SetFacture(B->Facture);
  Messages.Reponses = {mrNon};
  Clic(F.BtnAppliquer);
  EXPECT_TRUE(Messages.AMontre(QuestionPiedDefaut));
  EXPECT_TRUE(Acces.CFG.PiedFacture.empty());
  Clic(F.BtnAppliquer);
  EXPECT_EQ(Acces.CFG.PiedFacture, std::vector<std::string>{"Merci de votre visite"});
  EXPECT_EQ(Acces.CFG.Modifie, 1);
  EXPECT_EQ(Base().TableFacture->CreerFacture(B->Vente->Id, Maintenant())->Lignes(),
            std::vector<std::string>{"Merci de votre visite"});
}

// A user validates the invoice, declines the lock, exports it as PDF, then
// adds a night: a second invoice tab appears, the first still shows the
// validated invoice as it was.
TEST_F(PageFactureTest, UneFactureValideeResteTelleQuelleApresUneModification) {
  Base().TableFacture->MarquerDefinitive(B->Facture);
  TFichePageFacture* Simple = nullptr;
  AfficherPageFacture(Simple, Hote.get());
  Simple->SetVente(B->Vente);
  ASSERT_EQ(Simple->PageFacture->count(), 1);
  TFrameAffichageFacture* F = Simple->FrameFacture;
  Clic(F->BtnValider);
  Livrer();  // the lock offer is declined: the sale stays open
  ASSERT_EQ(Recepteur.De(WM_APP_RequeteVerrouillage).size(), 1u);
  const std::string Numero = B->Facture->NumeroTexte(), Sceau = B->Facture->Sceau;
  const QString Pdf = Chemin("facture.pdf");
  QuandModal([&](QWidget* M) { ChoisirFichier(M, Pdf.toStdString()); });
  Clic(F->BtnExportPDF);
  const QString Texte = TextePDF(Pdf);
  EXPECT_TRUE(Texte.contains(QString::fromUtf8("Facture n°") + VersQString(Numero))) << Texte.toStdString();
  EXPECT_TRUE(Texte.contains("Dupont")) << Texte.toStdString();
  LibererPageFacture(Simple);

  B->Vente->ChangerDerniereNuit(B->Sejour, Jour(2027, 3, 3));
  TFichePageFacture& P = Afficher();
  EXPECT_EQ(Onglets(), QStringList({QString::fromUtf8("Facture n°1"), QString::fromUtf8("Facture n°2")}));
  EXPECT_EQ(P.FrameFacture->PanelFacture->text(), QString::fromUtf8("Facture à valider"));
  P.PageFacture->setCurrentIndex(0);
  TFacture* Premiere = P.FrameFacture->Facture;
  EXPECT_EQ(Premiere, B->Facture);
  EXPECT_EQ(Premiere->NumeroTexte(), Numero);
  EXPECT_EQ(Premiere->Sceau, Sceau);
  EXPECT_EQ(Premiere->NombreNuitsTexte(), "2");
  EXPECT_FALSE(P.FrameFacture->BtnValider->isEnabled());
  EXPECT_TRUE(P.FrameFacture->BtnExportPDF->isEnabled());
  EXPECT_EQ(B->Vente->Facture()->NombreNuitsTexte(), "3");
}

// An invoice validated on screen, then exported: the file is proposed under
// the invoice's number and guest (characters a file name cannot hold
// replaced), in the documents folder the first time, then where the last
// PDF went; the file's title is the invoice's with its number.
TEST_F(PageFactureTest, LePDFEstProposeSousLeNomDeLaFactureOuLUtilisateurRange) {
  const QString Documents = Chemin("Mes documents");
  ASSERT_TRUE(QDir().mkpath(Documents));
  ASSERT_TRUE(QDir().mkpath(Chemin("config")));
  QFile Reglage(Chemin("config/user-dirs.dirs"));
  ASSERT_TRUE(Reglage.open(QIODevice::WriteOnly));
  Reglage.write(("XDG_DOCUMENTS_DIR=\"" + Documents + "\"\n").toUtf8());
  Reglage.close();
  ASSERT_EQ(DossierPDF(), Documents);

  Base().TableFacture->MarquerDefinitive(B->Facture);
  TFichePageFacture* Simple = nullptr;
  AfficherPageFacture(Simple, Hote.get());
  Simple->SetVente(B->Vente);
  TFrameAffichageFacture* F = Simple->FrameFacture;
  Clic(F->BtnValider);
  Livrer();
  const QString Numero = VersQString(B->Facture->NumeroTexte());
  ASSERT_FALSE(Numero.isEmpty());
  const QString Titre = QString::fromUtf8("Facture n°") + Numero;
  const QString Nom = Titre + QStringLiteral(" - Dupont.pdf");

  ASSERT_TRUE(QDir().mkpath(Chemin("rangement")));
  const QString Pdf = Chemin("rangement/facture.pdf");
  QString Dossier1, Propose1;
  QuandModal([&](QWidget* M) {
    auto* D = qobject_cast<QFileDialog*>(M);
    if (D) {
      Dossier1 = D->directory().absolutePath();
      Propose1 = D->selectedFiles().value(0);
    }
    ChoisirFichier(M, Pdf.toStdString());
  });
  Clic(F->BtnExportPDF);
  EXPECT_EQ(Dossier1, Documents);
  EXPECT_EQ(QFileInfo(Propose1).fileName(), Nom);
  QProcess Info;
  Info.start(QStringLiteral("pdfinfo"), {Pdf});
  ASSERT_TRUE(Info.waitForFinished(30000));
  const QString Proprietes = QString::fromUtf8(Info.readAllStandardOutput());
  EXPECT_TRUE(Proprietes.contains(QRegularExpression(QStringLiteral("Title:\\s+") + QRegularExpression::escape(Titre) +
                                                     QStringLiteral("\\n"))))
      << Proprietes.toStdString();

  // The next time, the folder last used.
  QString Dossier2;
  QuandModal([&](QWidget* M) {
    if (auto* D = qobject_cast<QFileDialog*>(M)) Dossier2 = D->directory().absolutePath();
    if (auto* D = qobject_cast<QDialog*>(M)) D->reject();
  });
  Clic(F->BtnExportPDF);
  EXPECT_EQ(Dossier2, QFileInfo(Pdf).absolutePath());
  LibererPageFacture(Simple);

  for (const auto& [Document, Fichier] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Facture n°3 - Dupont/Durand", "Facture n°3 - Dupont-Durand.pdf"},
           {"Devis: \"été\" <2027>?*|\\", "Devis- -été- -2027-----.pdf"},
           {" .Liste des taxes. ", "Liste des taxes.pdf"},
           {"..", "Document.pdf"}}) {
    SCOPED_TRACE(Document);
    EXPECT_EQ(NomFichierPDF(QString::fromUtf8(Document)), QString::fromUtf8(Fichier));
  }
}

TEST_F(PageFactureTest, UnPDFQuiNePeutEtreEcritEstSignale) {
  ValiderFacture(B->Facture);
  TFrameAffichageFacture F;
  F.SetFacture(B->Facture);
  // The folder chosen in the dialog is gone when the file is written.
  ASSERT_TRUE(QDir().mkpath(Chemin("sortie")));
  const QString Pdf = Chemin("sortie/facture.pdf");
  QuandModal([&](QWidget* M) {
    ChoisirFichier(M, Pdf.toStdString());
    QDir(Chemin("sortie")).removeRecursively();
  });
  F.BtnExportPDFMouseUp();
  EXPECT_TRUE(Messages.AMontre(MessageEcriturePDF));
  EXPECT_FALSE(QFile::exists(Pdf));
}

TEST_F(PageFactureTest, LesPagesDeLEditeurEtLesEcransModauxSontInstalles) {
  TServicesEcrans S;
  TPagesVente P;
  InstallerPagesFacture(S, P);
  EXPECT_TRUE(S.OuvrirFactureCoffret && S.OuvrirFacturePartenaire);
  // The single invoice shows the sale's first invoice; its changes reach
  // the editor with the frame as sender.
  QObject* Expediteur = nullptr;
  TEvenementsPageVente E;
  E.SurModification = [&](QObject* Sender) { Expediteur = Sender; };
  QWidget* Panneau = P.FactureUnique.Afficher(Hote.get());
  ASSERT_NE(Panneau, nullptr);
  P.FactureUnique.SetVente(B->Vente, E);
  TBtnGraphique* Valider = nullptr;
  for (TBtnGraphique* Btn : Hote->findChildren<TBtnGraphique*>())
    if (Btn->Legende() == QString::fromUtf8("Valider la pré-facture")) Valider = Btn;
  ASSERT_NE(Valider, nullptr);
  Clic(Valider);
  EXPECT_NE(Expediteur, nullptr);
  EXPECT_EQ(B->Facture->Validee(), 1);
  P.FactureUnique.Liberer();
  EXPECT_TRUE(Hote->findChildren<TBtnGraphique*>().isEmpty());
}

// A new file's invoice: its tariffs on the default accounts (exempt from
// VAT), the house's name and address not typed yet. Validating leads to the
// parameters while they are missing and the invoice is not printed on the
// house's own paper; the PDF then shows the letterhead typed there and the
// VAT box lists the exempt rate the lines quote.
TEST_F(PageFactureTest, UneFactureDUnNouveauFichierMontreSesTauxEtLEtablissement) {
  for (TTarifCompose* T : {Base().TableTarifHebergement->TarifDuJour(Base().PremierJour(), B->Unite->Id,
                                                                     Base().TableSaison->SaisonSelonIndex(0)->Id,
                                                                     Base().TableTarifParPersonne->NiveauDePersonnes(2)->Id),
                           Base().TableTarifLitSupp->TarifDuJour(Base().PremierJour(), B->Unite->Id, 0, 0)})
    T->Composants()[0]->SetIdCompte(Base().TableTarifHebergement->IdCompteDefaut);
  const TServicesEcrans Avant = ServicesEcrans();
  struct TCas {
    const char* Nom;
    const char* NomTape;  // the house's name before the validation
    uint8_t PapierPerso;
    bool Propose;
  } Cas[] = {
      {"identité vide", "", 0, true},
      {"identité saisie", "Les Roches", 0, false},
      {"papier personnalisé", "", 1, false},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TFacture* Facture = B->B.Vente(B->Hote, Jour(2027, 4, 1))->Facture();
    B->B.Sejour(Facture->Vente(), B->Unite, Jour(2027, 4, 1), 2);
    Base().TableFacture->MarquerDefinitive(Facture);
    Acces.Entete.SetNom(C.NomTape);
    Acces.Entete.SetAvecNom(C.NomTape[0] ? 1 : 0);
    Acces.Entete.SetAdresse("");
    Acces.CFG.PapierPerso = C.PapierPerso;
    std::vector<std::pair<int, int>> Ouvertures;
    // The "Identité" tab as the user fills it.
    RepondreAuxModaux<TFicheParametres>([&](TFicheParametres* F) {
      const int Onglets = F->Onglets, Page = F->Page;
      Ouvertures.emplace_back(Onglets, Page);
      Acces.Entete.SetNom(CP("Gîte des Roches"));
      Acces.Entete.SetAvecNom(1);
      Acces.Entete.SetAdresse("3 chemin des Roches");
      Acces.Entete.SetCP("19000");
      Acces.Entete.SetVille("Tulle");
      Acces.Entete.SetAvecAdresse(1);
      F->done(mrOK);
    });
    Messages.Vider();
    TFrameAffichageFacture F;
    F.SetFacture(Facture);
    Clic(F.BtnValider);
    ASSERT_EQ(Facture->Validee(), 1);
    const std::string Question =
        "Le nom et l'adresse de votre établissement, en tête de vos factures, ne sont pas saisis.\nVoulez vous les "
        "saisir maintenant ?";
    EXPECT_EQ(Messages.AMontre(Question), C.Propose);
    const std::vector<std::pair<int, int>> Attendues = C.Propose ? std::vector<std::pair<int, int>>{{30, 1}}
                                                                 : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(Ouvertures, Attendues);
    ServicesEcrans() = Avant;
    if (!C.Propose) continue;
    const QString Pdf = Chemin("nouveau.pdf");
    QuandModal([&](QWidget* M) { ChoisirFichier(M, Pdf.toStdString()); });
    F.BtnExportPDFMouseUp();
    const QString Texte = TextePDF(Pdf);
    for (const char* Attendu :
         {"Gîte des Roches", "3 chemin des Roches", "19000 Tulle", "Taux TVA :", "(1) : 0,00% : 0,00", "0,00 (1)"})
      EXPECT_TRUE(Texte.contains(QString::fromUtf8(Attendu))) << Attendu << "\n" << Texte.toStdString();
  }
}

}  // namespace
