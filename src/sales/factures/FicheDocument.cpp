/*
 * Builds the frame the document screens share and runs their common commands: paper options,
 * footer text, zoom, printing and PDF export. The derived screen supplies the report, the footer
 * and the base through virtual methods, and adds its own groups and buttons in its constructor
 * before calling TerminerColonne. Options live in the program's configuration and the zoom in one
 * shared variable, so the controls are read again from there at each refresh. Actualiser drives
 * that refresh: controls, then the report's preparation, then the preview.
 */
#include "sales/factures/FicheDocument.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/ParametreCFG.h"
#include "reports/QRApercu.h"
#include "reports/QRFacture.h"
#include "reports/FichierPDF.h"
#include "reports/QRSortie.h"
#include "shell/Evenements.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/PagesVente.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieTexte.h"

// Answers a reference, so an assignment to the call changes the shared zoom itself. The local 75
// serves as long as there is no main window.
int32_t& ZoomApercuPartage() {
  if (TFicheMere* M = TFicheMere::Instance()) return M->ZoomApercu;
  static int32_t Zoom = 75;
  return Zoom;
}

// WM_APP_RequeteVerrouillage goes to the main window and other numbers to its
// FicheSelectionSejour. Without a main window the answer is nullptr, so a sender has to test it.
std::function<QObject*(int Numero)> DestinataireDocuments = [](int Numero) -> QObject* {
  TFicheMere* M = TFicheMere::Instance();
  if (!M) return nullptr;
  return Numero == WM_APP_RequeteVerrouillage ? static_cast<QObject*>(M) : M->FicheSelectionSejour.data();
};

TParametreCFG* ConfigurationDocuments() { return FicheMere() ? FicheMere()->GetParametreCFG() : nullptr; }

namespace {

constexpr int LargeurCommande = 194;

QLabel* Etiquette(const QString& Texte, QWidget* Parent) {
  auto* L = new QLabel(Texte, Parent);
  L->setFont(PoliceSaisie());
  return L;
}

}  // namespace

TFicheDocument::TFicheDocument(QWidget* AOwner) : QDialog(AOwner) {
  auto* Forme = new QVBoxLayout(this);
  Forme->setContentsMargins(0, 0, 0, 0);
  Forme->setSpacing(0);
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal, 4);
  Forme->addWidget(PanelPrincipal, 1);
  auto* Ligne = new QHBoxLayout();
  Ligne->setSpacing(6);
  V->addLayout(Ligne, 1);

  // The command column scrolls when the page is too low for all its groups,
  // rather than squeezing their rows over each other.
  auto* Defilement = new QScrollArea(PanelPrincipal);
  Defilement->setObjectName(QStringLiteral("DefilementCommande"));
  Defilement->setFrameShape(QFrame::NoFrame);
  Defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Defilement->setWidgetResizable(true);
  PanelCommande = new QWidget();
  PanelCommande->setFixedWidth(LargeurCommande);
  Defilement->setWidget(PanelCommande);
  // Room for the scroll bar is kept beside the 194 pixels even when it is hidden. As the
  // horizontal bar is off, the column's right edge would otherwise be cut as soon as the vertical
  // one appeared.
  Defilement->setFixedWidth(LargeurCommande + Defilement->verticalScrollBar()->sizeHint().width());
  Ligne->addWidget(Defilement);
  Colonne = new QVBoxLayout(PanelCommande);
  Colonne->setContentsMargins(0, 0, 0, 0);
  Colonne->setSpacing(4);

  GBTexte = Groupe(QString::fromUtf8(" Pied de page : "));
  auto* T = new QVBoxLayout(GBTexte);
  BtnTextePiedPage = Bouton(GBTexte, QString::fromUtf8("Insérer du texte..."));
  BtnAppliquer = Bouton(GBTexte, QString::fromUtf8("Appliquer par défaut..."));
  T->addWidget(BtnTextePiedPage);
  T->addWidget(BtnAppliquer);
  BtnTextePiedPage->OnClick = [this](QObject*) { BtnTextePiedPageMouseUp(); };
  BtnAppliquer->OnClick = [this](QObject*) { BtnAppliquerMouseUp(); };

  GBOption = Groupe(QString::fromUtf8(" Options : "));
  ColonneOptions = new QVBoxLayout(GBOption);
  ColonneOptions->setSpacing(3);
  CBPapierPerso = Case(QString::fromUtf8("papier personnalisé :"));
  connect(CBPapierPerso, &QCheckBox::clicked, this, [this] { CBPapierPersoMouseUp(); });
  // Makes one margin row and stores its three controls in the members passed by reference. The
  // underscore of Bouton_ keeps the parameter from hiding the method Bouton, which the body calls.
  const auto Marge = [this](const char* Texte, QLabel*& Label, QLabel*& Panneau, TBtnGraphique*& Bouton_) {
    auto* L = new QHBoxLayout();
    L->setSpacing(2);
    Label = Etiquette(QString::fromUtf8(Texte), GBOption);
    Panneau = Etiquette(QString(), GBOption);
    Panneau->setFrameShape(QFrame::StyledPanel);
    Panneau->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panneau->setFixedWidth(36);
    Bouton_ = Bouton(GBOption, QStringLiteral("..."));
    Bouton_->setFixedWidth(24);
    L->addWidget(Label);
    L->addWidget(Panneau);
    L->addWidget(Bouton_);
    ColonneOptions->addLayout(L);
  };
  Marge("Ht marge haute : ", LabelHtEntete, PanelHtEntete, SbtModifierHTEntete);
  Marge("Ht marge basse : ", LabelHtPiedDePage, PanelHtPiedPage, SbtModifierHtPiedPage);
  SbtModifierHTEntete->OnClick = [this](QObject*) { SbtModifierHTEnteteMouseUp(); };
  SbtModifierHtPiedPage->OnClick = [this](QObject*) { SbtModifierHtPiedPageMouseUp(); };

  // Made without Groupe, which would put it in the column at once. TerminerColonne places it,
  // below the groups that the derived screens add meanwhile.
  GBDocument = new QGroupBox(QString::fromUtf8(" Document : "), PanelCommande);
  GBDocument->setFont(PoliceSaisie(13, true));
  ColonneDocument = new QVBoxLayout(GBDocument);
  PanelFondPreview = new QWidget(PanelPrincipal);
  Ligne->addWidget(PanelFondPreview, 1);
  ColonneApercu = new QVBoxLayout(PanelFondPreview);
  ColonneApercu->setContentsMargins(0, 0, 0, 0);
  ColonneApercu->setSpacing(2);
  QRPreview1 = new TQRPreview(PanelFondPreview);
  QRPreview1->SetZoom(ZoomApercuPartage());
  ColonneApercu->addWidget(QRPreview1, 1);

  // The bar under the preview: the page buttons (of the screens that have
  // them) on the left, the zoom on the right.
  BarreApercu = new QHBoxLayout();
  BarreApercu->setContentsMargins(0, 2, 0, 0);
  BarreApercu->setSpacing(6);
  BarreApercu->addStretch(1);
  LabelZoom = Etiquette(QStringLiteral("Zoom :"), PanelFondPreview);
  LabelZoom->setFont(PoliceSaisie(13, true));
  BarreApercu->addWidget(LabelZoom);
  TrackBar1 = new QSlider(Qt::Horizontal, PanelFondPreview);
  TrackBar1->setRange(TQRPreview::ZoomMinimum, TQRPreview::ZoomMaximum);
  TrackBar1->setPageStep(25);
  TrackBar1->setSingleStep(25);
  TrackBar1->setTickInterval(25);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setFixedWidth(LargeurCommande - 24);
  TrackBar1->setValue(ZoomApercuPartage());
  BarreApercu->addWidget(TrackBar1);
  ColonneApercu->addLayout(BarreApercu);
  // Connected after the range and the value are set, so that building the slider does not run
  // TrackBar1Change and write to the shared zoom.
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });

  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
  SaveDialog1->setNameFilter(QStringLiteral("PDF (*.pdf)"));
  SaveDialog1->setDefaultSuffix(QString::fromUtf8(ExtensionPDF));
}

TFicheDocument::~TFicheDocument() = default;

TBtnGraphique* TFicheDocument::Bouton(QWidget* Parent, const QString& Texte) { return BoutonArrondi(Parent, Texte); }

QCheckBox* TFicheDocument::Case(const QString& Texte) {
  auto* C = new QCheckBox(Texte, GBOption);
  C->setFont(PoliceSaisie(12));
  ColonneOptions->addWidget(C);
  return C;
}

QGroupBox* TFicheDocument::Groupe(const QString& Titre) {
  auto* G = new QGroupBox(Titre, PanelCommande);
  G->setFont(PoliceSaisie(13, true));
  Colonne->addWidget(G);
  return G;
}

// To be called once, after the derived screen has made its groups: a group added later would come
// below the stretch and keep its default margins.
void TFicheDocument::TerminerColonne() {
  Colonne->addWidget(GBDocument);
  Colonne->addStretch(1);
  // The groups close round their rows, so that the column holds in the
  // sale editor's page, tabs included.
  for (QGroupBox* G : PanelCommande->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
    if (QLayout* L = G->layout()) L->setContentsMargins(9, 4, 9, 6);
}

QWidget* TFicheDocument::BoutonsPagesApercu(TBtnGraphique*& Precedent, TBtnGraphique*& Suivant) {
  auto* Panneau = new QWidget(PanelFondPreview);
  auto* L = new QHBoxLayout(Panneau);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(6);
  Precedent = Bouton(Panneau, QString::fromUtf8("page précédente"));
  Suivant = Bouton(Panneau, QString::fromUtf8("page suivante     "));
  for (TBtnGraphique* B : {Precedent, Suivant}) {
    B->setFixedWidth(LargeurCommande - 44);
    L->addWidget(B);
  }
  // Position 0 is ahead of the stretch put in by the constructor, which pushes the zoom controls
  // to the right.
  BarreApercu->insertWidget(0, Panneau);
  return Panneau;
}

void TFicheDocument::AjouterPanelFermer() {
  PanelFermer = new QWidget(this);
  auto* L = new QHBoxLayout(PanelFermer);
  L->addStretch(1);
  BtnFermer = Bouton(PanelFermer, QStringLiteral("Fermer"));
  BtnFermer->setFixedWidth(100);
  BtnFermer->OnClick = [this](QObject*) { reject(); };
  L->addWidget(BtnFermer);
  // The cast relies on the form's layout being the QVBoxLayout made in the constructor. The strip
  // goes under PanelPrincipal, not inside it, so it stays on the form when that panel is docked
  // elsewhere.
  static_cast<QVBoxLayout*>(layout())->addWidget(PanelFermer);
}

// --- refresh ---------------------------------------------------------------------------------

void TFicheDocument::ActualiserControles() {
  // The configuration may be missing. The margins are then blank and the paper box is unticked and
  // disabled; with it, the margin buttons work only while custom paper is on.
  const TParametreCFG* C = ConfigurationDocuments();
  const bool Perso = C && C->PapierPerso;
  SbtModifierHTEntete->setEnabled(Perso);
  SbtModifierHtPiedPage->setEnabled(Perso);
  PanelHtEntete->setText(C ? QString::number(C->MargeHaute) : QString());
  PanelHtPiedPage->setText(C ? QString::number(C->MargeBasse) : QString());
  CBPapierPerso->setChecked(Perso);
  CBPapierPerso->setEnabled(C != nullptr);
}

void TFicheDocument::RafraichirApercu() {
  if (FImpression) return;
  TQRFacture* R = Rapport();
  if (!R) {
    QRPreview1->Vider();
    return;
  }
  const int32_t Zoom = ZoomApercuPartage();
  {
    // Another screen may have changed the shared zoom since this slider was last set. Its signal
    // is blocked because TrackBar1Change would write the value back to the shared zoom, and the
    // slider limits what it accepts to its own range.
    const QSignalBlocker Bloque(TrackBar1);
    TrackBar1->setValue(Zoom);
  }
  QRPreview1->SetZoom(Zoom);
  QRPreview1->Previsualiser(*R);
  QRPreview1->SetPageNumber(1);
}

void TFicheDocument::Actualiser() {
  // A refresh asked for while one is running is dropped, which stops a control or report event
  // from starting an endless chain.
  if (FActualisation) return;
  FActualisation = true;
  ActualiserControles();
  // Prepared before the preview is drawn, because the pages shown come from this same report
  // object.
  if (TQRFacture* R = Rapport()) R->Preparer();
  RafraichirApercu();
  FActualisation = false;
}

void TFicheDocument::MarquerModifiee(bool Structure) {
  if (TKOVABase* B = BaseDocument()) B->SetModifie(Structure);
}

// MarquerModifiee alone marks the base; this one also runs SurModification, when set, so that the
// host hears of the change.
void TFicheDocument::Signaler(bool Structure) {
  MarquerModifiee(Structure);
  if (SurModification) SurModification();
}

// --- options ---------------------------------------------------------------------------------

void TFicheDocument::CBPapierPersoMouseUp() {
  // The box already shows its new state when the click arrives. The setter is called only if that
  // differs from the stored value, but the refresh follows in both cases.
  if (TParametreCFG* C = ConfigurationDocuments())
    if (CBPapierPerso->isChecked() != (C->PapierPerso != 0)) C->SetPapierPerso(CBPapierPerso->isChecked() ? 1 : 0);
  Actualiser();
}

void TFicheDocument::ModifierMarge(bool Haute) {
  TParametreCFG* C = ConfigurationDocuments();
  if (!C) return;
  int32_t Valeur = Haute ? C->MargeHaute : C->MargeBasse;
  const int32_t Avant = Valeur;
  // Nothing is stored when the entry is cancelled or the value is unchanged. The clamp comes
  // before the narrowing to 16 bits: 40000 would be stored as 32767 instead of wrapping to a
  // negative height.
  if (SaisirEntier("Modifiez :", "Hauteur :", Valeur, "999;1; ", false) && Valeur != Avant) {
    // The margins are stored on 16 bits.
    const auto V = static_cast<int16_t>(std::clamp<int32_t>(Valeur, INT16_MIN, INT16_MAX));
    if (Haute)
      C->SetMargeHaute(V);
    else
      C->SetMargeBasse(V);
  }
  Actualiser();
}

void TFicheDocument::SbtModifierHTEnteteMouseUp() { ModifierMarge(true); }
void TFicheDocument::SbtModifierHtPiedPageMouseUp() { ModifierMarge(false); }

void TFicheDocument::TrackBar1Change() {
  ZoomApercuPartage() = TrackBar1->value();
  // The shared zoom is written first, for the other screens. The preview is then left alone if it
  // already has this zoom, which saves a redraw.
  if (QRPreview1->Zoom() != TrackBar1->value()) QRPreview1->SetZoom(TrackBar1->value());
}

// --- footer ----------------------------------------------------------------------------------

void TFicheDocument::BtnTextePiedPageMouseUp() {
  if (!Rapport()) return;
  // The stream is a member reused from one edit to the next, so the old text is removed first.
  // After writing, the position goes back to 0 for the editor to read from the start.
  Flux.Vider();
  const std::string Texte = LignesVersTexte(PiedDocument());
  Flux.Ecrire(Texte.data(), Texte.size());
  Flux.SetPosition(0);
  // Cancelling returns before SetPiedDocument, so the record keeps its footer although Flux was
  // filled.
  if (!SaisirTexteRiche("Modifier le texte du pied de page : ", Flux, LongueurPiedMax)) return;
  SetPiedDocument(TexteVersLignes(Flux.Texte()));
  Actualiser();
  // Marks the base without calling SurModification, unlike Signaler: a new footer text is not
  // reported to the host.
  MarquerModifiee(false);
}

void TFicheDocument::BtnAppliquerMouseUp() {
  TParametreCFG* C = ConfigurationDocuments();
  if (!C || !Rapport()) return;
  if (!DemanderConfirmation(QuestionPiedDefaut)) return;
  // Set here because AppliquerPiedDefaut may write the footer straight into the configuration, as
  // the partner invoice does through a reference. The footer passed on is the one stored in the
  // document shown.
  C->Modifie = 1;
  AppliquerPiedDefaut(*C, PiedDocument());
}

// --- print and export ------------------------------------------------------------------------

void TFicheDocument::BtnImprimerMouseUp() {
  TQRFacture* R = Rapport();
  if (!R) return;
  // While this is set RafraichirApercu returns at once, so the preview does not draw from the
  // report that is being printed.
  FImpression = true;
  Imprimer(*R, this);
  FImpression = false;
}

void TFicheDocument::BtnExportPDFMouseUp() {
  TQRFacture* R = Rapport();
  if (!R) return;
  PreparerDialoguePDF(*SaveDialog1, NomDocumentPDF(*R));
  // The selection is tested as well as the answer, since first() needs a non-empty list. In either
  // case no file is written.
  if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
  EnregistrerPDF(*R, SaveDialog1->selectedFiles().first());
}
