/*
 * Shows the open base's fiscal years in a combo box, with a button that opens their list. Exercice
 * is the year on show, and Actualiser brings the title, layout and combo into line with it. A
 * user's choice goes through CBExerciceSelect, which makes the year the table's selected one
 * before firing SurChangement; SetExercice changes what is shown without firing. The layout
 * follows resize events caught on the two panels.
 */
#include "accounting/AffichageExercice.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"

namespace {
TTableExercice* Table() {
  TKOVABase* B = BaseCourante();
  return B ? B->TableExercice.get() : nullptr;
}
}  // namespace

TFicheAffichageExercice::TFicheAffichageExercice(QWidget* AOwner) : QWidget(AOwner) {
  resize(569, 42);
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->resize(569, 42);
  PanelCombo = new QWidget(PanelPrincipal);
  CBExercice = new QComboBox(PanelCombo);
  BtnExercice = new TKOVASpeedButton(PanelCombo);
  LabelTitre = new QLabel(PanelPrincipal);
  LabelTitre->setAlignment(Qt::AlignCenter);
  QFont Police(QStringLiteral("Arial"));
  Police.setPixelSize(13);
  Police.setBold(true);
  LabelTitre->setFont(Police);
  LabelTitre->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  LabelTitre->hide();
  BtnExercice->SetFlat(true);
  BtnExercice->resize(25, 25);
  BtnExercice->setToolTip(QStringLiteral("Gérer la liste..."));
  BtnExercice->SetGlyph(GlypheProgramme(QStringLiteral("COMPTABILITE")));
  // Acts on release, and only if the pointer is still over the button, so a press can be given up
  // by moving away.
  BtnExercice->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnExercice->rect().contains(X, Y)) BtnExerciceMouseUp();
  };
  // Qt sends activated for a user's choice only. Refilling the combo or setting its index in
  // Actualiser therefore does not come back here.
  connect(CBExercice, &QComboBox::activated, this, [this](int Index) { CBExerciceSelect(Index); });
  // The filters are set once the combo, button and title exist, because eventFilter moves all of
  // them.
  PanelPrincipal->installEventFilter(this);
  PanelCombo->installEventFilter(this);
  PanelPrincipal->hide();
  if (TKOVABase* B = BaseCourante()) Exercice = B->ExerciceCourant();
  Actualiser();
}

void TFicheAffichageExercice::SetExercice(TExercice* AExercice) {
  if (!AExercice || AExercice == Exercice) return;
  Exercice = AExercice;
  Actualiser();
}

void TFicheAffichageExercice::SetTitre(const std::string& Texte) {
  if (Texte == Titre) return;
  Titre = Texte;
  Actualiser();
}

void TFicheAffichageExercice::Actualiser() {
  LabelTitre->setText(QString::fromStdString(Titre));
  LabelTitre->setVisible(!Titre.empty());
  // The layout measures the title, so the label's text has to be set before.
  DisposerSelecteurExercice();
  TTableExercice* T = Table();
  TListeCombo Liste;
  if (T) T->RemplirCombo(Liste);
  RemplirComboBox(*CBExercice, Liste);
  // With no table or no year to show, -1 leaves the combo without a current item.
  CBExercice->setCurrentIndex(T && Exercice ? T->Position(Exercice, 0, false) : -1);
}

void TFicheAffichageExercice::CBExerciceSelect(int Index) {
  TTableExercice* T = Table();
  if (!T) return;
  Exercice = T->ExerciceTrie(Index);
  if (!Exercice) return;
  // Selected before the event, so that a listener asking the base for its current year already
  // gets the new one.
  T->SelectionnerSeul(Exercice->Id);
  if (SurChangement) SurChangement(this);
}

void TFicheAffichageExercice::BtnExerciceMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  bool Modifie = false;
  // The id is read before the list opens, because the year may be deleted there. Afterwards the
  // old pointer is only compared with what the table finds, never followed.
  const int32_t IdAvant = Exercice ? Exercice->Id : 0;
  const bool Valide = GererListeArticle(GenreExercices, Modifie, true);
  // The year shown may have been deleted in the list.
  if (Exercice && B->TableExercice->ChercherParId(IdAvant) != Exercice) Exercice = nullptr;
  if (!Valide && !Modifie) {
    Actualiser();
    return;
  }
  if (Modifie) B->SetModifie(false);
  TExercice* Courant = B->ExerciceCourant();
  // A different current year is shown and announced. If the year on show was deleted, Exercice is
  // now nullptr, so any remaining current year counts as a change. Without a listener the year
  // shown is left as it is.
  if (Courant != Exercice && SurChangement) {
    Exercice = Courant;
    Actualiser();
    SurChangement(this);
    return;
  }
  Actualiser();
}

void TFicheAffichageExercice::DisposerSelecteurExercice() {
  // The combo's panel leaves the title its width, within 230 and 400.
  const int Texte = Titre.empty() ? 0 : QFontMetrics(LabelTitre->font()).horizontalAdvance(LabelTitre->text());
  // In a panel 569 wide, a title of 200 leaves the combo 369; a title of 100 would leave 469, held
  // to 400; one of 400 would leave 169, raised to 230, and the title is then cut short.
  const int Largeur = std::max(230, std::min(400, PanelPrincipal->width() - Texte));
  PanelCombo->setGeometry(0, 0, Largeur, PanelPrincipal->height());
  LabelTitre->setGeometry(Largeur, 0, std::max(0, PanelPrincipal->width() - Largeur), PanelPrincipal->height());
}

// Resizing the main panel sets the size of the combo's panel, whose own resize event then places
// the combo and the button.
bool TFicheAffichageExercice::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal) DisposerSelecteurExercice();
    if (Objet == PanelCombo) {
      const int Haut = std::max(0, (PanelCombo->height() - BtnExercice->height()) / 2);
      // For a panel 369 wide and a button of 25, the combo gets 330: it runs from 2 to 332 and the
      // button from 334 to 359.
      const int Largeur = std::max(10, PanelCombo->width() - BtnExercice->width() - 14);
      BtnExercice->move(Largeur + 4, Haut);
      CBExercice->setGeometry(2, Haut + 1, Largeur, 24);
    }
  }
  return QWidget::eventFilter(Objet, E);
}

void AfficherSelecteurExercice(TFicheAffichageExercice*& Selecteur, QWidget* Hote) {
  AncrerPiece(Selecteur, Hote, true);
}

void LibererSelecteurExercice(TFicheAffichageExercice*& Selecteur) { LibererPiece(Selecteur); }
