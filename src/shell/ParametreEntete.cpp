/*
 * Lets the user set the letterhead's logo, lines, fonts and alignments, writing a change straight
 * into the letterhead held by the main form. The handlers that change a setting share one path:
 * fetch the letterhead, alter it, set Modifie, then call Remplir, which works out the state again
 * and refreshes the widgets and the preview. They do nothing while there is no letterhead.
 * FRemplissage keeps the sliders moved by Remplir from being taken for the user's own moves.
 */
#include "shell/ParametreEntete.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "LibKOVA/controls/TexteQt.h"
#include "model/EnteteCourrier.h"
#include "reports/QREntete.h"
#include "reports/QRFacture.h"
#include "reports/QRSortie.h"
#include "shell/EnteteCourrier.h"
#include "shell/FicheMere.h"
#include "shell/SelectionImage.h"

namespace {

class TQRRenduEntete : public TQRFacture {
public:
  // Ends the data at the first call, so the frame is laid out without a single detail line.
  void LigneSuivante(bool& MoreData) override { MoreData = false; }
};

// Asked for again at each use rather than kept, so the page follows the main form's current
// letterhead; null while there is no main form.
TypeEnteteCourrier* Entete() { return TFicheMere::Instance() ? TFicheMere::Instance()->GetEnteteCourrier() : nullptr; }

// A group of radio buttons, their Tags as ids, laid out in a column.
QGroupBox* GroupeRadios(QWidget* Parent, const QString& Titre, QButtonGroup& Boutons,
                        std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, int>>> Radios) {
  QGroupBox* G = Groupe(Parent, Titre);
  auto* L = new QVBoxLayout(G);
  L->setSpacing(2);
  // An entry gives the address of the member to fill, then the caption and the id of the button.
  for (const auto& [Radio, Legende] : Radios) {
    *Radio = new QRadioButton(QString::fromUtf8(Legende.first), G);
    // The id is the value that a click stores in the letterhead and that Remplir uses to find the
    // button to check.
    Boutons.addButton(*Radio, Legende.second);
    L->addWidget(*Radio);
  }
  L->addStretch(1);
  return G;
}

// A stored font from the font dialog's choice; the colour is kept.
void DepuisQFont(const QFont& F, TPolice& Police) {
  Police.Nom = DepuisQString(F.family());
  // Qt answers -1 for a font sized in pixels; the stored size is then kept.
  if (F.pointSize() > 0) Police.Taille = F.pointSize();
  Police.Style = static_cast<uint8_t>((F.bold() ? fsGras : 0) | (F.italic() ? fsItalique : 0) |
                                      (F.underline() ? fsSouligne : 0) | (F.strikeOut() ? fsBarre : 0));
}

constexpr int LargeurLogoMax = 236;
constexpr int HauteurLogoMax = 176;
constexpr int LogoMin = 30;

}  // namespace

TFicheParametreEntete::TFicheParametreEntete(QWidget* AOwner) : TFicheOnglet(AOwner) {
  QWidget* P = PanelPrincipal;
  auto* L = new QGridLayout(P);

  // The letterhead and its preview, as the invoices place it (7, 19).
  GroupeEntete = Groupe(P, QStringLiteral(" Entête courrier : "));
  GroupeEntete->setFixedSize(274, 256);
  Apercu = new TEnteteCourrier(GroupeEntete);
  Apercu->setGeometry(7, 19, TQREntete::LargeurZone, TQREntete::HauteurZone);
  BtnImprimer = new QPushButton(QStringLiteral("Voir le rendu"), GroupeEntete);
  // Right-aligned with the same margin of 7 as the preview: 274 - 7 - 110 = 157. With a preview
  // 195 high the top is at 19 + 195 + 8 = 222, and the button ends at 248 inside the 256 of the
  // group.
  BtnImprimer->setGeometry(274 - 7 - 110, 19 + TQREntete::HauteurZone + 8, 110, 26);
  L->addWidget(GroupeEntete, 0, 0, Qt::AlignTop);

  QWidget* Presentation = GroupeRadios(P, QStringLiteral(" Présentation : "), GroupePosition,
                                       {{&RBImageGauche, {"Image à gauche et texte à droite", 0}},
                                        {&RBImageHaut, {"Image en haut et texte en bas", 1}},
                                        {&RBImageDroite, {"Image à droite et texte à gauche", 2}},
                                        {&RBImageBas, {"Image en bas et texte en haut", 3}}});
  L->addWidget(Presentation, 1, 0);

  QGroupBox* Logo = Groupe(P, QStringLiteral(" Logo : "));
  auto* LL = new QGridLayout(Logo);
  BtnImage = new QPushButton(QStringLiteral("Charger une image..."), Logo);
  LL->addWidget(BtnImage, 0, 0, 1, 2, Qt::AlignLeft);
  TrackBarLargeur = new QSlider(Qt::Horizontal, Logo);
  TrackBarLargeur->setRange(0, LargeurLogoMax);
  TrackBarHauteur = new QSlider(Qt::Horizontal, Logo);
  TrackBarHauteur->setRange(0, HauteurLogoMax);
  LL->addWidget(Libelle(Logo, QStringLiteral("Largeur : ")), 1, 0);
  LL->addWidget(TrackBarLargeur, 1, 1);
  LL->addWidget(Libelle(Logo, QStringLiteral("Hauteur : ")), 2, 0);
  LL->addWidget(TrackBarHauteur, 2, 1);
  auto* AlignementsLogo = new QHBoxLayout;
  // The ids are the stored values, not the order on screen: horizontally the centre is 2 and the
  // right 1, while in the vertical groups the centre is 1. Renumbering them would change what a
  // stored letterhead means.
  AlignementsLogo->addWidget(GroupeRadios(
      Logo, QStringLiteral(" alignement horizontal : "), GroupeLogoH,
      {{&RBLogoGauche, {"à gauche", 0}}, {&RBLogoCentreH, {"centré", 2}}, {&RBLogoDroite, {"à droite", 1}}}));
  AlignementsLogo->addWidget(
      GroupeRadios(Logo, QStringLiteral(" alignement vertical : "), GroupeLogoV,
                   {{&RBLogoHaut, {"en haut", 0}}, {&RBLogoCentreV, {"centré", 1}}, {&RBLogoBas, {"en bas", 2}}}));
  LL->addLayout(AlignementsLogo, 3, 0, 1, 2);
  L->addWidget(Logo, 0, 1);

  QGroupBox* Texte = Groupe(P, QStringLiteral(" Texte : "));
  auto* LT = new QGridLayout(Texte);
  LT->setVerticalSpacing(2);
  const char* Legendes[5] = {"Afficher le nom du gérant", "Afficher le nom de la maison", "Afficher l'adresse",
                             "Afficher le téléphone", "Afficher l'adresse mail"};
  // The place in this table is the line's Tag. CasesAfficher, PoliceLigne, CBAfficherMouseUp and
  // the arrays of Etat use the same order, so a line must be moved in all of them together.
  QCheckBox** Cases[5] = {&CBAfficherNomGerant, &CBAfficherNomMaison, &CBAfficherAdresse, &CBAfficherTel,
                          &CBAfficherMail};
  for (int Tag = 0; Tag < 5; ++Tag) {
    *Cases[Tag] = new QCheckBox(QString::fromUtf8(Legendes[Tag]), Texte);
    BtnPolice[Tag] = new QPushButton(QStringLiteral("Police"), Texte);
    BtnPolice[Tag]->setToolTip(QStringLiteral("Modifier la police..."));
    BtnPolice[Tag]->setFixedWidth(60);
    LT->addWidget(*Cases[Tag], Tag, 0);
    LT->addWidget(BtnPolice[Tag], Tag, 1);
    // The clicked signal comes from the user alone; setChecked in Remplir does not send it, so
    // these boxes need no guard against the filling.
    connect(*Cases[Tag], &QCheckBox::clicked, this, [this, Tag] { CBAfficherMouseUp(Tag); });
    connect(BtnPolice[Tag], &QPushButton::clicked, this, [this, Tag] { BtnPoliceClick(Tag); });
  }
  auto* AlignementsTexte = new QHBoxLayout;
  AlignementsTexte->addWidget(GroupeRadios(
      Texte, QStringLiteral(" alignement horizontal : "), GroupeTexteH,
      {{&RBTexteGauche, {"à gauche", 0}}, {&RBTexteCentre, {"centré", 2}}, {&RBTexteDroite, {"à droite", 1}}}));
  AlignementsTexte->addWidget(
      GroupeRadios(Texte, QStringLiteral(" alignement vertical : "), GroupeTexteV,
                   {{&RBTexteHaut, {"en haut", 0}}, {&RBTexteCentreV, {"centré", 1}}, {&RBTexteBas, {"en bas", 2}}}));
  LT->addLayout(AlignementsTexte, 5, 0, 1, 2);
  L->addWidget(Texte, 1, 1);
  L->setRowStretch(2, 1);
  L->setColumnStretch(1, 1);

  FontDialog1 = new QFontDialog(this);
  FontDialog1->setOption(QFontDialog::DontUseNativeDialog);

  // Creation: the flag cleared, the preview on the letterhead, the invoice
  // frame made.
  Modifie = false;
  Apercu->SetEntete(Entete());
  Rendu = std::make_unique<TQRRenduEntete>();

  // Unlike clicked, valueChanged is also sent when the program calls setValue; TrackBarChange
  // therefore tests FRemplissage.
  connect(TrackBarLargeur, &QSlider::valueChanged, this, [this] { TrackBarChange(); });
  connect(TrackBarHauteur, &QSlider::valueChanged, this, [this] { TrackBarChange(); });
  connect(&GroupePosition, &QButtonGroup::idClicked, this, [this](int Tag) { RBPositionMouseUp(Tag); });
  // The alignment groups store their Tag in their field.
  const std::pair<QButtonGroup*, void (TypeEnteteCourrier::*)(uint8_t)> Alignements[] = {
      {&GroupeTexteH, &TypeEnteteCourrier::SetAlignement1},
      {&GroupeTexteV, &TypeEnteteCourrier::SetAlignement2},
      {&GroupeLogoH, &TypeEnteteCourrier::SetAlignement3},
      {&GroupeLogoV, &TypeEnteteCourrier::SetAlignement4}};
  for (const auto& [G, Setter] : Alignements) {
    // The setter is copied into the lambda, because the Alignements table is local and gone by the
    // time a button is clicked.
    connect(G, &QButtonGroup::idClicked, this, [this, Setter = Setter](int Tag) {
      if (!Entete()) return;
      (Entete()->*Setter)(static_cast<uint8_t>(Tag));
      Modifie = true;
      Remplir();
    });
  }
  connect(BtnImage, &QPushButton::clicked, this, [this] { BtnImageClick(); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { BtnImprimerClick(); });
}

// Defined here, where TQRFacture is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
TFicheParametreEntete::~TFicheParametreEntete() = default;

std::array<QCheckBox*, 5> TFicheParametreEntete::CasesAfficher() const {
  return {CBAfficherNomGerant, CBAfficherNomMaison, CBAfficherAdresse, CBAfficherTel, CBAfficherMail};
}

// Answers a pointer into the letterhead itself, so writing through it changes the stored font. It
// is null without a letterhead or for a Tag outside 0 to 4.
TPolice* TFicheParametreEntete::PoliceLigne(int Tag) const {
  TypeEnteteCourrier* E = Entete();
  if (!E) return nullptr;
  TPolice* Polices[5] = {&E->PoliceNomGerant, &E->PoliceNom, &E->PoliceAdresse, &E->PoliceTel, &E->PoliceMail};
  return Tag >= 0 && Tag < 5 ? Polices[Tag] : nullptr;
}

void TFicheParametreEntete::Remplir() {
  TypeEnteteCourrier* E = Entete();
  if (!E) return;
  // Raised before the sliders are set: setting the width alone would otherwise run TrackBarChange,
  // which would store the new width together with the height still shown from before, and call
  // Remplir again from within itself.
  FRemplissage = true;
  Apercu->Actualiser();
  Etat = CalculerEtatEntete(*E);
  TrackBarLargeur->setEnabled(Etat.TaillesActives);
  TrackBarHauteur->setEnabled(Etat.TaillesActives);
  TrackBarLargeur->setValue(Etat.Largeur);
  TrackBarHauteur->setValue(Etat.Hauteur);
  ActiverGroupe(&GroupePosition, Etat.PositionsActives);
  CocherSeul(&GroupePosition, Etat.PositionCochee);

  const auto Cases = CasesAfficher();
  for (size_t i = 0; i < Cases.size(); ++i) {
    Cases[i]->setChecked(Etat.Affichee[i]);
    Cases[i]->setEnabled(Etat.AffichageActif[i]);
    BtnPolice[i]->setEnabled(Etat.PoliceActive[i]);
  }
  CocherSeul(&GroupeTexteH, Etat.TexteH);
  // The horizontal alignment of the text stays available in every state; the other groups follow
  // what CalculerEtatEntete answers.
  ActiverGroupe(&GroupeTexteH, true);
  CocherSeul(&GroupeTexteV, Etat.TexteV);
  ActiverGroupe(&GroupeTexteV, Etat.TexteVActif);
  CocherSeul(&GroupeLogoH, Etat.LogoH);
  ActiverGroupe(&GroupeLogoH, Etat.LogoHActif);
  CocherSeul(&GroupeLogoV, Etat.LogoV);
  ActiverGroupe(&GroupeLogoV, Etat.LogoVActif);
  Apercu->Actualiser();
  FRemplissage = false;
}

void TFicheParametreEntete::CBAfficherMouseUp(int Tag) {
  TypeEnteteCourrier* E = Entete();
  if (!E) return;
  // The box has already changed when clicked arrives, so this reads the new state.
  const uint8_t Valeur = CasesAfficher()[static_cast<size_t>(Tag)]->isChecked() ? 1 : 0;
  switch (Tag) {
    case 0: E->SetAvecNomGerant(Valeur); break;
    case 1: E->SetAvecNom(Valeur); break;
    case 2: E->SetAvecAdresse(Valeur); break;
    case 3: E->SetAvecTel(Valeur); break;
    case 4: E->SetAvecMail(Valeur); break;
    // An unknown Tag leaves before the page is marked modified.
    default: return;
  }
  Modifie = true;
  Remplir();
}

void TFicheParametreEntete::BtnPoliceClick(int Tag) {
  TPolice* Police = PoliceLigne(Tag);
  if (!Police) return;
  FontDialog1->setCurrentFont(VersQFont(*Police));
  // A cancelled dialog leaves both the font and Modifie as they were.
  if (FontDialog1->exec() != QDialog::Accepted) return;
  DepuisQFont(FontDialog1->selectedFont(), *Police);
  Modifie = true;
  Remplir();
}

void TFicheParametreEntete::TrackBarChange() {
  TypeEnteteCourrier* E = Entete();
  // Both sizes are stored whichever slider moved, which is right only when the two show the
  // letterhead's values, hence not during a filling.
  if (FRemplissage || !E) return;
  E->SetLargeurLogo(TrackBarLargeur->value());
  E->SetHauteurLogo(TrackBarHauteur->value());
  // The size is a setting like the others: marked at once, so that a
  // dialog closed with the focus still on the bar keeps it.
  Modifie = true;
  Remplir();
}

void TFicheParametreEntete::RBPositionMouseUp(int Tag) {
  TypeEnteteCourrier* E = Entete();
  if (!E) return;
  E->SetPositionLogo(static_cast<uint8_t>(Tag));
  Modifie = true;
  Remplir();
}

void TFicheParametreEntete::BtnImageClick() {
  TypeEnteteCourrier* E = Entete();
  if (!E) return;
  // The picker works on a copy of the logo; the letterhead receives it only once the choice is
  // confirmed.
  QImage Travail = BMPVersImage(E->Logo);
  if (!SelectionnerImage(Travail, LogoMin, LogoMin, 0, 0)) return;
  E->Logo = ImageVersBMP(Travail);
  Modifie = true;
  Remplir();
}

void TFicheParametreEntete::PreparerRendu() {
  Rendu->SurBesoinDonnees = nullptr;
  // Set again before each rendering, so the frame takes the letterhead current at that moment and
  // not the one present when the page was made.
  Rendu->Entete->SetEntete(Entete());
  Rendu->Preparer();
}

void TFicheParametreEntete::BtnImprimerClick() {
  // The preview function below needs its leading colons, since the page's member of the same name
  // hides it.
  PreparerRendu();
  ::Apercu(*Rendu, window());
}
