#include "accounting/AffichageExercice.h"

#include <QComboBox>
#include <QEvent>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeReference.h"
#include "shell/ServicesEcrans.h"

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
  BtnExercice->SetFlat(true);
  BtnExercice->resize(25, 25);
  BtnExercice->setToolTip(QStringLiteral("Gérer la liste..."));
  BtnExercice->SetGlyph(GlypheProgramme(QStringLiteral("COMPTABILITE")));
  BtnExercice->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnExercice->rect().contains(X, Y)) BtnExerciceMouseUp();
  };
  connect(CBExercice, &QComboBox::activated, this, [this](int Index) { CBExerciceSelect(Index); });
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

void TFicheAffichageExercice::Actualiser() {
  TTableExercice* T = Table();
  TListeCombo Liste;
  if (T) T->RemplirCombo(Liste);
  RemplirComboBox(*CBExercice, Liste);
  CBExercice->setCurrentIndex(T && Exercice ? T->Position(Exercice, 0, false) : -1);
}

void TFicheAffichageExercice::CBExerciceSelect(int Index) {
  TTableExercice* T = Table();
  if (!T) return;
  Exercice = T->ExerciceTrie(Index);
  if (!Exercice) return;
  T->SelectionnerSeul(Exercice->Id);
  if (SurChangement) SurChangement(this);
}

void TFicheAffichageExercice::BtnExerciceMouseUp() {
  const auto& Gerer = ServicesEcrans().GererListeArticle;
  TKOVABase* B = BaseCourante();
  if (!Gerer || !B) return;
  bool Modifie = false;
  const int32_t IdAvant = Exercice ? Exercice->Id : 0;
  const bool Valide = Gerer(GenreExercices, Modifie, true);
  // The year shown may have been deleted in the list.
  if (Exercice && B->TableExercice->ChercherParId(IdAvant) != Exercice) Exercice = nullptr;
  if (!Valide && !Modifie) {
    Actualiser();
    return;
  }
  if (Modifie) B->SetModifie(false);
  TExercice* Courant = B->ExerciceCourant();
  if (Courant != Exercice && SurChangement) {
    Exercice = Courant;
    Actualiser();
    SurChangement(this);
    return;
  }
  Actualiser();
}

bool TFicheAffichageExercice::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal)
      PanelCombo->setGeometry(0, 0, std::clamp(PanelPrincipal->width(), 230, 400), PanelPrincipal->height());
    if (Objet == PanelCombo) {
      const int Haut = std::max(0, (PanelCombo->height() - BtnExercice->height()) / 2);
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
