/*
 * Shows the start page, with a background, a logo, titles and four buttons to create, open, reopen
 * or restore a file. The page's Table holds a caption, an enabled state and a rectangle for each
 * element, and Appliquer copies them to the widgets. A resize has Table compute the rectangles
 * again, while showing or refreshing the view fills Table first and then follows the same path.
 * The buttons hand their work to the main window or the menu.
 */
#include "shell/Accueil.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Dossiers.h"
#include "shell/Evenements.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/Vues.h"

namespace {

QLabel* Titre(QWidget* Parent, int Taille) {
  auto* L = new QLabel(Parent);
  QFont F(QStringLiteral("Arial"));
  F.setPointSize(Taille);
  F.setBold(true);
  L->setFont(F);
  L->setAlignment(Qt::AlignCenter);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, Qt::white);
  L->setPalette(P);
  // The titles let mouse events through to whatever lies beneath them.
  L->setAttribute(Qt::WA_TransparentForMouseEvents);
  return L;
}

}  // namespace

TFicheAccueil::TFicheAccueil(QWidget* AOwner) : QWidget(AOwner) {
  PanelAccueil = new QWidget(this);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->addWidget(PanelAccueil);

  ImageFond = new QLabel(PanelAccueil);
  ImageFond->setPixmap(ImageFondAccueil());
  ImageFond->setScaledContents(true);
  ImageLogo = new QLabel(PanelAccueil);
  ImageLogo->setPixmap(ImageLogoAccueil());
  ImageLogo->resize(ImageLogo->pixmap().size());
  LabelKOVA = Titre(PanelAccueil, 24);
  LabelGestion = Titre(PanelAccueil, 16);
  LabelPlanning = Titre(PanelAccueil, 10);
  LabelHebergement = Titre(PanelAccueil, 10);

  auto Bouton = [this](const QString& Glyphe) {
    auto* B = new TKOVASpeedButton(PanelAccueil);
    B->SetFlat(true);
    B->SetGlyph(GlypheProgramme(Glyphe));
    B->SetLayout(blGlyphLeft);
    B->SetMargin(12);
    B->SetSpacing(14);
    QFont F(QStringLiteral("Arial"));
    F.setPointSize(11);
    F.setBold(true);
    B->setFont(F);
    QPalette P = B->palette();
    P.setColor(QPalette::ButtonText, Qt::white);
    B->setPalette(P);
    B->setCursor(Qt::PointingHandCursor);
    return B;
  };
  BtnNouveau = Bouton(QStringLiteral("NOUVEAU"));
  BtnOuvrir = Bouton(QStringLiteral("OUVRIR"));
  BtnReOuvrir = Bouton(QStringLiteral("OUVRIR"));
  BtnRestaurer = Bouton(QStringLiteral("ENREGISTRER"));
  connect(BtnNouveau, &QAbstractButton::clicked, this, [this] { BtnNouveauClick(); });
  connect(BtnOuvrir, &QAbstractButton::clicked, this, [this] { BtnOuvrirClick(); });
  connect(BtnReOuvrir, &QAbstractButton::clicked, this, [this] { BtnReOuvrirClick(); });
  connect(BtnRestaurer, &QAbstractButton::clicked, this, [this] { BtnRestaurerClick(); });

  Table.CheminDernierFichier.clear();
  // No layout has been computed yet; this copies the table's starting state, and the rectangles
  // are worked out when the page is resized or filled.
  Appliquer();
}

QWidget* TFicheAccueil::Controle(TTableAffAccueil::TLigne Ligne) const {
  switch (Ligne) {
    case TTableAffAccueil::ImageFond: return ImageFond;
    case TTableAffAccueil::ImageLogo: return ImageLogo;
    case TTableAffAccueil::LabelKOVA: return LabelKOVA;
    case TTableAffAccueil::LabelGestion: return LabelGestion;
    case TTableAffAccueil::LabelPlanning: return LabelPlanning;
    case TTableAffAccueil::LabelHebergement: return LabelHebergement;
    case TTableAffAccueil::BtnNouveau: return BtnNouveau;
    case TTableAffAccueil::BtnOuvrir: return BtnOuvrir;
    case TTableAffAccueil::BtnReOuvrir: return BtnReOuvrir;
    case TTableAffAccueil::BtnRestaurer: return BtnRestaurer;
    // NombreLignes is the count of rows and not a row, so it has no widget. A new row needs a case
    // here, because Appliquer uses the returned pointer without testing it.
    case TTableAffAccueil::NombreLignes: break;
  }
  return nullptr;
}

void TFicheAccueil::Appliquer() {
  for (int i = 0; i < TTableAffAccueil::NombreLignes; ++i) {
    const auto Ligne = static_cast<TTableAffAccueil::TLigne>(i);
    const TAffAccueil& A = Table.Ligne(Ligne);
    QWidget* W = Controle(Ligne);
    const QString Legende = QString::fromStdString(A.Legende);
    // An empty caption is skipped because setText replaces a label's pixmap, which would erase the
    // background or the logo.
    if (auto* Label = qobject_cast<QLabel*>(W); Label && !Legende.isEmpty()) Label->setText(Legende);
    if (auto* B = qobject_cast<TKOVASpeedButton*>(W)) B->SetCaption(Legende);
    W->setEnabled(A.Actif);
    W->setGeometry(A.Rect.X, A.Rect.Y, A.Rect.Largeur, A.Rect.Hauteur);
  }
  // Sent to the bottom of the stack so that it does not cover the other widgets of the panel.
  ImageFond->lower();
}

void TFicheAccueil::PanelAccueilResize() {
  // The logo's size is taken from its pixmap and not from the widget, whose size Appliquer
  // overwrites; otherwise one layout would feed into the next.
  Table.Disposer(PanelAccueil->width(), PanelAccueil->height(), ImageLogo->pixmap().width(),
                 ImageLogo->pixmap().height());
  Appliquer();
}

void TFicheAccueil::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelAccueilResize();
}

void TFicheAccueil::BtnNouveauClick() { PosterMessage(TFicheMere::Instance(), WM_APP_NouveauFichier); }

void TFicheAccueil::BtnOuvrirClick() {
  if (TFicheMenu* M = TFicheMenu::Instance()) M->CmdOuvrirClick();
}

void TFicheAccueil::BtnReOuvrirClick() {
  TFicheMere* M = TFicheMere::Instance();
  // The path is copied now: the page may go while the question is asked.
  const std::string Chemin = Table.CheminDernierFichier;
  if (!M || Chemin.empty()) return;
  // Nothing is closed until both tests pass: the answer to the question about saving must be
  // caFree, and the last file must still exist. After any other answer the file is not even looked
  // for.
  if (M->DemanderEnregistrement(true) != caFree || !FichierExiste(Chemin)) return;
  M->FermerBase();
  // The path travels with the message, so opening the file does not depend on this page still
  // being there.
  PosterMessage(M, WM_APP_OuvrirFichier, 0, 0, Chemin);
}

void TFicheAccueil::BtnRestaurerClick() {
  if (TFicheMenu* M = TFicheMenu::Instance()) M->CmdRestaurerFichierClick();
}

// --- the view -------------------------------------------------------------------------

namespace {

constexpr int32_t TagAccueil = 10000000;

void Remplir(TFicheAccueil& F) {
  F.Table.Remplir();
  // Ends in Appliquer, which is what brings the newly filled table to the widgets.
  F.PanelAccueilResize();
}

}  // namespace

void EnregistrerAccueil(TTableVues& Table) {
  // The page fills itself once shown: the last file and the buttons' states.
  TEcranVue<TFicheAccueil> E;
  // Showing and refreshing use the same function, so the last file and the button states are read
  // again each time. A resize only redoes the layout from what the table already holds.
  E.Tag = TagAccueil;
  E.Montrer = Remplir;
  E.Actualiser = Remplir;
  E.Retailler = &TFicheAccueil::PanelAccueilResize;
  // E is moved into the registration and must not be used after this call.
  EnregistrerEcran(Table, std::move(E));
}
