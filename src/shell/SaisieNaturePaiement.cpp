/*
 * Shows and saves one payment nature: its name, its 18 x 18 icon and its destination. Charger
 * copies the first selected nature into the docked label page, Caisse and Icone; the controls
 * change those copies, and Actualiser redraws from them. Nothing reaches the table before
 * Enregistrer, which "Suivant" and done() both call. No pointer to the nature is kept: the table's
 * selection decides, at loading and again at saving, whether a nature is changed or made, so it
 * must stay the same in between.
 */
#include "shell/SaisieNaturePaiement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/NomPris.h"
#include "shell/ElementsListe.h"
#include "shell/Glyphes.h"
#include "shell/SaisieLibelle.h"
#include "shell/SelectionImage.h"

namespace {

// Both the size asked of the picture chooser and the size kept; the note in the constructor also
// states it in words.
constexpr int TailleIcone = 18;

TTableNaturePaiement* Natures() {
  TKOVABase* B = BaseCourante();
  return B ? B->TableNaturePaiement.get() : nullptr;
}

// An italic note, the information icon in the room its first spaces leave.
QWidget* Note(QWidget* Parent, const QString& Texte) {
  auto* L = new QLabel(Texte, Parent);
  QFont F = L->font();
  F.setItalic(true);
  L->setFont(F);
  L->setWordWrap(true);
  // The first line level with the icon, however tall the layout makes it.
  L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  L->setContentsMargins(4, 0, 4, 0);
  auto* Icone = new QLabel(L);
  Icone->setPixmap(GlypheProgramme(QStringLiteral("INFORMATION")).scaled(18, 18));
  Icone->setGeometry(4, 0, 18, 18);
  return L;
}

}  // namespace

TFicheSaisieNaturePaiement::TFicheSaisieNaturePaiement(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QStringLiteral("Saisie nature : "));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 2);
  V->setSpacing(2);
  PanelLibelle = new QWidget(PanelPrincipal);
  PanelLibelle->setFixedHeight(40);
  V->addWidget(PanelLibelle);

  PanelImage = new QWidget(PanelPrincipal);
  auto* VI = new QVBoxLayout(PanelImage);
  VI->setContentsMargins(0, 0, 0, 0);
  VI->setSpacing(2);
  auto* HI = new QHBoxLayout();
  HI->setContentsMargins(4, 0, 4, 0);
  Image1 = new QLabel(PanelImage);
  Image1->setFixedSize(20, 20);
  Image1->setAlignment(Qt::AlignCenter);
  BtnSelectionImage = new TKOVASpeedButton(PanelImage);
  BtnSelectionImage->SetCaption(QStringLiteral("Sélectionner une image..."));
  BtnSelectionImage->SetFlat(true);
  BtnSelectionImage->setFont(PoliceSaisie(13, true));
  BtnSelectionImage->setFixedSize(200, 22);
  BtnSelectionImage->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
    if (B == Qt::LeftButton && BtnSelectionImage->rect().contains(X, Y)) BtnSelectionImageClick();
  };
  HI->addWidget(Image1);
  HI->addWidget(BtnSelectionImage);
  HI->addStretch(1);
  VI->addLayout(HI);
  VI->addWidget(Note(PanelImage, QStringLiteral("      L'image de la nature doit être de type bitmap (.bmp) et tenir "
                                                "dans un carré de 18x18 pixels.")));
  V->addWidget(PanelImage);

  PanelDestination = new QWidget(PanelPrincipal);
  auto* VD = new QVBoxLayout(PanelDestination);
  VD->setContentsMargins(0, 0, 0, 0);
  VD->setSpacing(2);
  auto* HD = new QHBoxLayout();
  HD->setContentsMargins(4, 0, 4, 0);
  HD->addWidget(new QLabel(QStringLiteral(" destination : "), PanelDestination));
  RbBanque = new QRadioButton(QStringLiteral("vers banque"), PanelDestination);
  RbCaisse = new QRadioButton(QStringLiteral("vers caisse"), PanelDestination);
  RbBanque->setProperty("Tag", 0);
  RbCaisse->setProperty("Tag", 1);
  HD->addWidget(RbBanque);
  HD->addWidget(RbCaisse);
  HD->addStretch(1);
  VD->addLayout(HD);
  VD->addWidget(Note(PanelDestination, QStringLiteral("      Sélectionner la destination vers laquelle le paiement "
                                                      "sera dirigé pour votre comptabilité.")));
  V->addWidget(PanelDestination);
  // clicked, unlike toggled, is not sent by setChecked: Actualiser can set the buttons without
  // coming back through ChoisirDestination.
  for (QRadioButton* Rb : {RbBanque, RbCaisse})
    connect(Rb, &QRadioButton::clicked, this, [this, Rb] { ChoisirDestination(Rb->property("Tag").toInt()); });

  AfficherFicheSaisieLibelle(PageLibelle, PanelLibelle);
  PageLibelle->SurModification = [this](QObject*) { Actualiser(); };
  SurAffichage = [this](QObject*) {
    Charger();
    // Charger sets Caisse and Icone after the name, whose change may already have called
    // Actualiser with the old ones; this call shows the new ones.
    Actualiser();
    PageLibelle->FocaliserLibelle();
  };
  // "Suivant": saved, then a new nature is started.
  SurControleValidation = [this](QObject*, QObject*) {
    if (!Enregistrer()) return false;
    // Enregistrer leaves the nature just made selected; still selected, it would be changed by the
    // next save instead of a new one being made.
    if (TTableNaturePaiement* T = Natures()) T->ViderSelection();
    return true;
  };
  setFixedWidth(398);
  FixerTaille(230 - PanelFermer->height(), 398);
}

// In the destructor's body PanelLibelle still exists, so the docked panel can go back to its form
// before the base class destroys the child widgets.
TFicheSaisieNaturePaiement::~TFicheSaisieNaturePaiement() { LibererFicheSaisieLibelle(PageLibelle); }

void TFicheSaisieNaturePaiement::Charger() {
  TTableNaturePaiement* T = Natures();
  const TNaturePaiement* N = T ? T->NatureSelectionnee(0) : nullptr;
  PageLibelle->SetLibelle(N ? VersQString(N->Nom) : QString());
  // SetLibelle does nothing when the label kept is the same; with "Carte" kept and "Carte " in the
  // edit, this line drops the blank.
  PageLibelle->EditLibelle->setText(PageLibelle->Libelle());
  Caisse = N ? N->Caisse : 0;
  Icone = N ? BMPVersImage(N->Icone) : QImage();
}

void TFicheSaisieNaturePaiement::Actualiser() {
  RbBanque->setChecked(Caisse == 0);
  RbCaisse->setChecked(Caisse != 0);
  if (Icone.isNull()) {
    Image1->clear();
  } else {
    Image1->setPixmap(IconeNature(Icone));
  }
  SetValidationActive(!PageLibelle->Libelle().trimmed().isEmpty());
}

void TFicheSaisieNaturePaiement::ChoisirDestination(int Tag) {
  Caisse = Tag == 1 ? 1 : 0;
  Actualiser();
}

void TFicheSaisieNaturePaiement::BtnSelectionImageClick() {
  QImage Image;
  if (!SelectionnerImage(Image, TailleIcone, TailleIcone, 1, 1)) return;
  // scaled() ignores proportions by default, so whatever comes in ends as an exact square, 36 x 36
  // as 18 x 18. An accepted null image removes the icon.
  Icone = Image.isNull() ? QImage() : Image.scaled(TailleIcone, TailleIcone);
  Actualiser();
}

bool TFicheSaisieNaturePaiement::Enregistrer() {
  TKOVABase* B = BaseCourante();
  TTableNaturePaiement* T = Natures();
  if (!B || !T) return false;
  const std::string Nom = DepuisQString(PageLibelle->Libelle().trimmed());
  const std::string Image = Icone.isNull() ? std::string() : ImageVersBMP(Icone);
  bool Fait = false;
  // Three outcomes: written, refused with the user already told (RefusDit), or refused in silence,
  // where RefuserNomPris speaks. TropLong carries the second case in both branches, so that no
  // refusal gives two boxes.
  bool TropLong = false;
  if (TNaturePaiement* N = T->NatureSelectionnee(0)) {
    const TEcritureTexte Reponse = T->Changer(N, Nom, Caisse);
    Fait = static_cast<bool>(Reponse);
    TropLong = Reponse.RefusDit;
    if (Fait) N->Icone = Image;
    if (!Fait && !TropLong) RefuserNomPris(TRefusNom::Modification);
  } else if (TNaturePaiement* Nouvelle = T->AjouterNatureIcone(Nom, Caisse, Image, &TropLong)) {
    T->SelectionnerSeul(Nouvelle->Id);
    Fait = true;
  } else if (!TropLong) {
    RefuserNomPris(TRefusNom::Creation);
  }
  if (Fait) B->SetModifie(false);
  PageLibelle->FocaliserLibelle();
  return Fait;
}

int TFicheSaisieNaturePaiement::Ajouter() {
  // Emptied before exec(), since Charger reads the selection when the dialog shows and would fill
  // the fields from a nature still selected.
  if (TTableNaturePaiement* T = Natures()) T->ViderSelection();
  SetAvecSuivant(true);
  return exec();
}

int TFicheSaisieNaturePaiement::Modifier() {
  SetAvecSuivant(false);
  return exec();
}

void TFicheSaisieNaturePaiement::done(int R) {
  // By the time the base closes the dialog on "Valider", the nature is already written; a failed
  // save returns before that and clears ModalResult.
  if (R != mrAnnuler && isVisible() && !Enregistrer()) {
    ModalResult = mrAucun;
    return;
  }
  TFicheSaisie::done(R);
}
