/*
 * Lays out a letter as a report of a title band, one detail band and a footer, and shows it in a
 * modal preview that prints it or writes it as PDF. ApercuCourrier drives it: it fills the report,
 * then lends it by reference to the dialog. Changing the text or the letterhead ends in Disposer,
 * which works out the detail height again from both. FImprime limits a run to one detail record.
 */
#include "exchange/QRCourrier.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "reports/Polices.h"
#include "reports/QRApercu.h"
#include "reports/FichierPDF.h"
#include "reports/QRSortie.h"

TQRCourrier::TQRCourrier() {
  Texte = BandeDetail.Creer<TQRRichText>();
  LabelPied = BandePiedPage.Creer<TQRLabel>();
  LabelPied->Font = QFont(QStringLiteral("Times New Roman"), 6);
  LabelPied->Alignment = taRightJustify;
  LabelPied->AlignToBand = true;
  LabelPied->Transparent = true;
  LabelPied->SetCaption(QStringLiteral("Imprimé le ") + VersQString(DateCourte(Aujourdhui())));
  BandePiedPage.Hauteur = 14;
  if (TAccesFicheMere* M = FicheMere()) Entete.SetEntete(M->GetEnteteCourrier());
  // Last, because it runs Disposer, which reads the footer's height and the text item set up
  // above.
  SetAvecEntete(true);
}

void TQRCourrier::ChargerTexte(const std::string& RTF) {
  Texte->Document().clear();
  LireRTF(RTF, Texte->Document());
  Disposer();
}

// AvecEntete() reads the flag back from the band's height, so 0 means hidden. Disposer must
// follow, since the body gains or loses those 195.
void TQRCourrier::SetAvecEntete(bool Avec) {
  Entete.SetEnabled(Avec);
  BandeTitre.Hauteur = Avec ? HauteurEntete : 0;
  BandeTitre.Enabled = Avec;
  Disposer();
}

// Measures on a clone, so the width and font set for measuring do not touch the document that is
// printed. The width must be set before the size is read, as it decides the line breaks.
void TQRCourrier::Disposer() {
  // The body takes the height of its text, within what the page leaves.
  std::unique_ptr<QTextDocument> D(Texte->Document().clone());
  D->setDefaultFont(PoliceReelle(Texte->Document().defaultFont()));
  D->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&PeripheriqueReference()));
  D->setTextWidth(Width());
  const int Libre = HauteurUtile() - BandeTitre.Hauteur - BandePiedPage.Hauteur;
  // With 1000 usable, a letterhead of 195 and a footer of 14, Libre is 791: a text 300 high gets
  // 302, one 900 high gets 791. The inner max keeps the upper bound from falling below 1, which
  // std::clamp does not allow.
  BandeDetail.Hauteur = std::clamp(static_cast<int>(D->size().height()) + 2, 1, std::max(1, Libre));
  Texte->SetBounds(0, 0, Width(), BandeDetail.Hauteur);
}

void TQRCourrier::AvantImpression() {
  FImprime = false;
  TQRRapport::AvantImpression();
}

// The first call after AvantImpression announces a record, the next one the end.
void TQRCourrier::BesoinDonnees(bool& MoreData) {
  MoreData = !FImprime;
  FImprime = true;
}

// --- the preview -----------------------------------------------------------------------------------

std::function<bool(TQRRapport&, QWidget*)>& TFicheApercuCourrier::Imprimante() {
  // Built on the first call and returned by reference, so a function assigned to the result serves
  // all later previews.
  static std::function<bool(TQRRapport&, QWidget*)> f = [](TQRRapport& R, QWidget* P) { return Imprimer(R, P); };
  return f;
}

TFicheApercuCourrier::TFicheApercuCourrier(TQRRapport& Rapport, QWidget* AOwner) : QDialog(AOwner), FRapport(Rapport) {
  setWindowTitle(Rapport.ReportTitle);
  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(0, 0, 0, 4);
  Apercu = new TQRPreview(this);
  V->addWidget(Apercu, 1);
  auto* H = new QHBoxLayout;
  H->setContentsMargins(4, 0, 4, 0);
  BtnImprimer = new QPushButton(QStringLiteral("Imprimer"), this);
  BtnPDF = new QPushButton(QStringLiteral("PDF..."), this);
  BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
  H->addWidget(BtnImprimer);
  H->addWidget(BtnPDF);
  H->addStretch(1);
  H->addWidget(BtnFermer);
  V->addLayout(H);
  // Without a screen 768 is assumed, giving a height of 728; 1080 available gives 768, and 700
  // gives 660.
  const QScreen* S = QGuiApplication::primaryScreen();
  // Its buttons on the screen, below the window's title bar.
  resize(800, std::min(768, (S ? S->availableGeometry().height() : 768) - 40));
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnImprimer, &QPushButton::clicked, this, [this] {
    if (Imprimante()(FRapport, this) && SurApresImpression) SurApresImpression();
  });
  connect(BtnPDF, &QPushButton::clicked, this, [this] {
    const QString Chemin = ChoisirFichierPDFNomme(this, FRapport.ReportTitle);
    // An empty path stops here: nothing is written and the callback does not run.
    if (!Chemin.isEmpty() && EnregistrerPDF(FRapport, Chemin) && SurApresImpression) SurApresImpression();
  });
  Apercu->Previsualiser(Rapport);
}

void TFicheApercuCourrier::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // The page at the window's width.
  const QImage Page = Apercu->Page(1);
  // Done on showing, when the layout has given the viewport its width. With 780 left beside the
  // margins, a page 1000 wide gets a zoom of 78.
  if (!Page.isNull())
    Apercu->SetZoom((Apercu->viewport()->width() - 2 * TQRPreview::Ecart - 2) * 100 / std::max(1, Page.width()));
}

void ApercuCourrier(const std::string& RTF, bool AvecEntete, const std::string& Titre,
                    const std::function<void()>& SurApresImpression, QWidget* Parent) {
  TQRCourrier Rapport;
  Rapport.ChargerTexte(RTF);
  Rapport.SetAvecEntete(AvecEntete);
  // Set before the dialog is built, as its constructor copies the title to the window. exec()
  // blocks, so the local report outlives the dialog that refers to it.
  Rapport.ReportTitle = VersQString(Titre);
  TFicheApercuCourrier Fiche(Rapport, Parent);
  Fiche.SurApresImpression = SurApresImpression;
  Fiche.exec();
}
