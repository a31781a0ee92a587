/*
 * Enters the name and colour of a season held through the Saison pointer. When adding, the season
 * is made in the table before the dialog opens, and again after each "Suivant"; Controler then
 * gives it its name and its tariffs, and a close without OK has Abandonner remove the one still
 * being entered. When modifying, the pointer is the first selected season and nothing is removed.
 * Modification tells the two modes apart and must be set before exec(), as the display reads it.
 */
#include "shell/SaisieSaison.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "shell/Glyphes.h"
#include "shell/SaisieLibelle.h"

namespace {

TTableSaison* Saisons() {
  TKOVABase* B = BaseCourante();
  return B ? B->TableSaison.get() : nullptr;
}

// A panel painted in one colour inside a lowered bevel.
class TPanneauCouleur : public QWidget {
public:
  using QWidget::QWidget;
  QColor Couleur = Qt::white;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    const QRect R = rect();
    P.fillRect(R, palette().window());
    P.setPen(QColor(128, 128, 128));
    P.drawLine(R.topLeft(), R.topRight());
    P.drawLine(R.topLeft(), R.bottomLeft());
    P.setPen(Qt::white);
    P.drawLine(R.bottomLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomRight());
    // Three pixels inside on each side: a panel of 222 x 25 shows 216 x 19 of colour, with the
    // window's colour between it and the bevel.
    P.fillRect(R.adjusted(3, 3, -3, -3), Couleur);
  }
};

}  // namespace

TFicheSaisieSaison::TFicheSaisieSaison(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QStringLiteral("Saison  : "));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 4);
  V->setSpacing(2);
  PanelLibelle = new QWidget(PanelPrincipal);
  PanelLibelle->setFixedHeight(40);
  V->addWidget(PanelLibelle);
  auto* LigneCouleur = new QHBoxLayout();
  LigneCouleur->setContentsMargins(4, 0, 4, 0);
  LigneCouleur->setSpacing(4);
  LabelCouleur = new QLabel(QStringLiteral("couleur : "), PanelPrincipal);
  PanelCouleur = new TPanneauCouleur(PanelPrincipal);
  PanelCouleur->setFixedSize(222, 25);
  PanelCouleur->setCursor(Qt::PointingHandCursor);
  BtnCouleur = new TKOVASpeedButton(PanelPrincipal);
  BtnCouleur->setFixedSize(24, 25);
  BtnCouleur->setToolTip(QStringLiteral("Gérer les couleurs..."));
  BtnCouleur->SetGlyph(GlypheProgramme(QStringLiteral("PALETTE")));
  LigneCouleur->addStretch(1);
  LigneCouleur->addWidget(LabelCouleur);
  LigneCouleur->addWidget(PanelCouleur);
  LigneCouleur->addWidget(BtnCouleur);
  V->addLayout(LigneCouleur);
  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
  // A plain widget has no click signal, so eventFilter turns its left button release into
  // ChoisirCouleur, as for the button beside it.
  PanelCouleur->installEventFilter(this);
  BtnCouleur->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
    if (B == Qt::LeftButton && BtnCouleur->rect().contains(X, Y)) ChoisirCouleur();
  };
  AfficherFicheSaisieLibelle(PageLibelle, PanelLibelle);
  PageLibelle->SurModification = [this](QObject*) { ActualiserBoutons(); };
  SurAffichage = [this](QObject*) { Montrer(); };
  // "Suivant": the season passes its check, then the next one is made.
  SurControleValidation = [this](QObject*, QObject*) {
    if (!Controler()) return false;
    TTableSaison* T = Saisons();
    // From here on the pointer is the next season: a Cancel removes that one alone, and those
    // already passed stay.
    Saison = T ? T->NouvelleSaison() : nullptr;
    return true;
  };
  FixerTaille(40 + 2 + 25 + 4 + 2, 311);
}

TFicheSaisieSaison::~TFicheSaisieSaison() { LibererFicheSaisieLibelle(PageLibelle); }

void TFicheSaisieSaison::Montrer() {
  PageLibelle->SetLibelle(Saison ? VersQString(Saison->Nom) : QString());
  PageLibelle->EditLibelle->setText(PageLibelle->Libelle());
  // The constructor makes PanelCouleur a TPanneauCouleur, which is what allows this cast; another
  // widget there would break it.
  auto* P = static_cast<TPanneauCouleur*>(PanelCouleur);
  P->Couleur = Saison ? VersQColor(static_cast<TCouleur>(Saison->Couleur)) : QColor(Qt::white);
  P->update();
  ActualiserBoutons();
  PageLibelle->FocaliserLibelle();
}

void TFicheSaisieSaison::ActualiserBoutons() {
  const bool Rempli = !PageLibelle->Libelle().trimmed().isEmpty();
  SetValidationActive(Rempli);
  // After SetValidationActive, which acts on "Suivant" too and would otherwise switch it back on
  // while modifying.
  BtnSuivant->setEnabled(Rempli && !Modification);
}

bool TFicheSaisieSaison::Controler() {
  TKOVABase* B = BaseCourante();
  TTableSaison* T = Saisons();
  if (!B || !T || !Saison) return false;
  const QString Libelle = PageLibelle->Libelle().trimmed();
  if (Libelle.isEmpty()) {
    AfficherErreur("Vous devez saisir un libellé.");
    PageLibelle->FocaliserLibelle();
    return false;
  }
  // The name it has writes nothing.
  const bool Renomme = DepuisQString(Libelle) != Saison->Nom;
  // An unchanged name takes the place of a write with an answer already accepted, so both refusals
  // are passed over. Of these, RefusDit means the user has been told and the typed name stays for
  // correction; the other one is told here and the name is cleared.
  if (const TEcritureTexte R = Renomme ? T->Renommer(DepuisQString(Libelle), Saison) : TEcritureTexte::Selon(true);
      R.RefusDit) {
    PageLibelle->FocaliserLibelle();
    return false;
  } else if (!R) {
    RefuserNomPris(TRefusNom::Seul);
    PageLibelle->SetLibelle(QString());
    PageLibelle->EditLibelle->clear();
    PageLibelle->FocaliserLibelle();
    return false;
  }
  T->SelectionnerSeul(Saison->Id);
  // Every unit gets its tariffs for the season where it has none.
  const int Tarifs = B->TableTarifHebergement->Nombre();
  B->TableHebergement->CreerTarifsSaisonPartout(Saison);
  // A season made, renamed or given tariffs is a change; one validated as
  // it opened is none.
  if (!Modification || Renomme || B->TableTarifHebergement->Nombre() != Tarifs) {
    B->SetModifie(false);
    Ecrit = 1;
  }
  return true;
}

void TFicheSaisieSaison::ChoisirCouleur() {
  if (!Saison) return;
  ColorDialog1->setCurrentColor(VersQColor(static_cast<TCouleur>(Saison->Couleur)));
  if (ColorDialog1->exec() != QDialog::Accepted) return;
  // The choice goes straight into the season, without waiting for "Valider". It is compared in the
  // stored form, so picking the same colour again records no change.
  const auto Couleur = static_cast<int32_t>(DepuisQColor(ColorDialog1->currentColor()));
  if (Couleur != Saison->Couleur) {
    Saison->Couleur = Couleur;
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
    Ecrit = 1;
  }
  auto* P = static_cast<TPanneauCouleur*>(PanelCouleur);
  P->Couleur = ColorDialog1->currentColor();
  P->update();
}

int TFicheSaisieSaison::Ajouter() {
  TTableSaison* T = Saisons();
  Saison = T ? T->NouvelleSaison() : nullptr;
  if (!Saison) return mrAnnuler;
  Modification = 0;
  SetAvecSuivant(true);
  setWindowTitle(QStringLiteral("Ajouter une saison."));
  return exec();
}

int TFicheSaisieSaison::Modifier() {
  TTableSaison* T = Saisons();
  Saison = T ? T->SaisonSelectionnee(0) : nullptr;
  if (!Saison) return mrAnnuler;
  Modification = 1;
  SetAvecSuivant(false);
  setWindowTitle(QStringLiteral("Modifier une saison."));
  return exec();
}

// More than a question: when the answer is true, the season has already been renamed if needed,
// selected and given its tariffs.
bool TFicheSaisieSaison::PeutValider() { return Controler(); }

void TFicheSaisieSaison::Abandonner() {
  TTableSaison* T = Saisons();
  // Only a season being added is removed; one being modified stays in the table. The pointer is
  // cleared in both cases, so a second call does nothing.
  if (T && Saison && !Modification) T->SupprimerSaison(Saison);
  Saison = nullptr;
}

void TFicheSaisieSaison::done(int R) {
  // The season being entered goes before the caller hears of the close.
  if (R != mrOK && isVisible()) Abandonner();
  TFicheSaisie::done(R);
}

bool TFicheSaisieSaison::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelCouleur && E->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(E)->button() == Qt::LeftButton)
    ChoisirCouleur();
  return TFicheSaisie::eventFilter(Objet, E);
}
