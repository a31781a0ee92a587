/*
 * Runs a modal dialog that picks one item of a resource table, a day and a quantity, for
 * supplements and meals alike. One template fills the dialog from the caller's variables, shows
 * it, and writes the answers back once item and quantity have both been read. The combo's row
 * serves directly as the index in the table, so both must list the items in the same order. A
 * change of item or of quantity recomputes whether the dialog can be validated.
 */
#include "planning/SaisieSupplementFacture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"

namespace {

// A black triangle 9 wide and 5 high; pointing up, its base runs from (0,4) to (8,4) and its tip
// is at (4,0).
QPixmap Fleche(bool Haut) {
  QPixmap Pix(9, 5);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::black);
  P.drawPolygon(Haut ? QPolygon({QPoint(0, 4), QPoint(8, 4), QPoint(4, 0)})
                     : QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)}));
  return Pix;
}

}  // namespace

TFicheSaisieSupplementFacture::TFicheSaisieSupplementFacture(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Ajouter un supplément :"));
  ComboSupplement = new QComboBox(PanelPrincipal);
  ComboSupplement->setGeometry(16, 12, 222, 24);
  LabelQuantite = new QLabel(QStringLiteral("Quantité : "), PanelPrincipal);
  LabelQuantite->setGeometry(16, 46, 80, 22);
  EditQuantite = new TEditMasque(PanelPrincipal);
  // Three digit positions, in step with the up button's ceiling of 999.
  EditQuantite->SetMasque(QStringLiteral("999;1; "));
  EditQuantite->setGeometry(100, 46, 50, 22);
  StyleEditSaisie(*EditQuantite);
  SpinQuantite = new QWidget(PanelPrincipal);
  SpinQuantite->setGeometry(152, 46, 16, 22);
  BtnPlus = new TKOVASpeedButton(SpinQuantite);
  BtnMoins = new TKOVASpeedButton(SpinQuantite);
  BtnPlus->setGeometry(0, 0, 16, 11);
  BtnMoins->setGeometry(0, 11, 16, 11);
  BtnPlus->SetGlyph(Fleche(true));
  BtnMoins->SetGlyph(Fleche(false));
  BtnPlus->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
    // A release counts only over the button, so a press can be given up by dragging off it.
    if (B == Qt::LeftButton && BtnPlus->rect().contains(X, Y)) SpinQuantiteUpClick();
  };
  BtnMoins->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
    if (B == Qt::LeftButton && BtnMoins->rect().contains(X, Y)) SpinQuantiteDownClick();
  };
  Calendar = CreerCalendrier(PanelPrincipal);
  Calendar->setGeometry(16, 78, 222, 214);
  // The short day names fit their columns.
  Calendar->setFont(PoliceSaisie(11));
  if (TKOVABase* B = BaseCourante()) Calendar->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  // Comes after the range, since SetJour holds the day inside the calendar's limits: a today past
  // the base's last day shows that last day.
  SetJour(Aujourdhui());
  connect(ComboSupplement, &QComboBox::currentIndexChanged, this, [this] { ActualiserValider(); });
  connect(EditQuantite, &QLineEdit::textChanged, this, [this] { ActualiserValider(); });
  FixerTaille(HauteurClient - PanelFermer->height(), LargeurClient);
  // Neither connected signal has fired yet, so the button's first state is set here.
  ActualiserValider();
}

void TFicheSaisieSupplementFacture::Remplir(const TTableRessource& Table, const void* Choisi) {
  TListeCombo Liste;
  Table.RemplirCombo(Liste);
  RemplirComboBox(*ComboSupplement, Liste);
  // A null Choisi, or one the table does not hold, leaves the row that RemplirComboBox set.
  for (int i = 0; Choisi && i < Table.Nombre(); ++i)
    if (Table.RessourceSelonIndex(i) == Choisi) ComboSupplement->setCurrentIndex(i);
  ActualiserValider();
}

void TFicheSaisieSupplementFacture::SetQuantite(int32_t Quantite) { EditQuantite->setText(QString::number(Quantite)); }

void TFicheSaisieSupplementFacture::SetJour(TJour J) {
  // Held inside the base's span.
  const TJour Min = DepuisQDate(Calendar->minimumDate()), Max = DepuisQDate(Calendar->maximumDate());
  // std::clamp needs a low bound no higher than the high one, hence the inner max. With a span of
  // days 100 to 200, a J of 250 selects 200.
  Calendar->setSelectedDate(VersQDate(std::clamp(J, Min, std::max(Min, Max))));
}

TJour TFicheSaisieSupplementFacture::Jour() const { return DepuisQDate(Calendar->selectedDate()); }

// Quantite is written only on success: blank text fails in toInt and the caller's variable keeps
// its value.
bool TFicheSaisieSupplementFacture::LireQuantite(int32_t& Quantite) const {
  const QString Texte = EditQuantite->text().trimmed();
  bool Ok = false;
  const int Valeur = Texte.toInt(&Ok);
  if (!Ok) return false;
  Quantite = Valeur;
  return true;
}

void TFicheSaisieSupplementFacture::ActualiserValider() {
  int32_t Quantite = 0;
  SetValidationActive(ComboSupplement->currentIndex() >= 0 && LireQuantite(Quantite));
}

// The same test as ActualiserValider, given as the answer to the base class; the two must change
// together.
bool TFicheSaisieSupplementFacture::PeutValider() {
  int32_t Quantite = 0;
  return ComboSupplement->currentIndex() >= 0 && LireQuantite(Quantite);
}

void TFicheSaisieSupplementFacture::SpinQuantiteUpClick() {
  int32_t Quantite = 0;
  // From 998 one click gives 999 and the next does nothing. A blank field stays blank, having no
  // number to step from.
  if (LireQuantite(Quantite) && Quantite < 999) SetQuantite(Quantite + 1);
}

void TFicheSaisieSupplementFacture::SpinQuantiteDownClick() {
  int32_t Quantite = 0;
  if (LireQuantite(Quantite) && Quantite > 0) SetQuantite(Quantite - 1);
}

namespace {

template <class TItem>
bool SaisirItem(const std::string& Caption, TJour& Jour, TItem*& Item, int32_t& Quantite,
                const TTableRessource* Table) {
  // Without an open base there is no table, and the dialog is not shown.
  if (!Table) return false;
  TFicheSaisieSupplementFacture Fiche(FenetreActive());
  Fiche.setWindowTitle(U8(Caption));
  Fiche.SetQuantite(Quantite);
  Fiche.SetJour(Jour);
  Fiche.Remplir(*Table, Item);
  if (Fiche.exec() != mrOK) return false;
  int32_t Lue = 0;
  // No row chosen, or an item that is not a TItem, comes out as null and is answered like a
  // cancel.
  auto* Choisi = dynamic_cast<TItem*>(Table->RessourceSelonIndex(Fiche.ComboSupplement->currentIndex()));
  if (!Choisi || !Fiche.LireQuantite(Lue)) return false;
  Item = Choisi;
  Quantite = Lue;
  Jour = Fiche.Jour();
  return true;
}

}  // namespace

bool SaisirSupplement(const std::string& Caption, TJour& Jour, TSupplement*& Supplement, int32_t& Quantite) {
  TKOVABase* B = BaseCourante();
  return SaisirItem(Caption, Jour, Supplement, Quantite, B ? B->TableSupplement.get() : nullptr);
}

bool SaisirRepas(const std::string& Caption, TJour& Jour, TRepas*& Repas, int32_t& Quantite) {
  TKOVABase* B = BaseCourante();
  return SaisirItem(Caption, Jour, Repas, Quantite, B ? B->TableRepas.get() : nullptr);
}
