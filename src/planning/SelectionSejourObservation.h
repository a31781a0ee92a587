#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/PagesVente.h"

class QLabel;
class QPlainTextEdit;
class TKOVAListe;
class TKOVASpeedButton;
class TTableAffObservation;
class TVente;

// The observations page of the sale editor: the standard remarks ticked for
// the sale (their icons show on its stays in the planning), renamed in
// place or through "Modifier le libellé...", and the sale's comment, shown
// above the planning when one of its stays is selected. It ignores the
// sale's lock.
class TFicheSelectionSejourObservation : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourObservation(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourObservation() override;

  QWidget* PanelPrincipal = nullptr;
  TKOVAListe* ListeObservation = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  QPlainTextEdit* MemoCommentaire = nullptr;
  std::unique_ptr<TTableAffObservation> Table;
  TVente* Vente = nullptr;
  TEvenementsPageVente Evenements;

  // Nothing for the sale shown; else shows it.
  void SetVente(TVente* AVente);
  // Refills the rows, ticks the sale's, shows its comment.
  void Actualiser();

  void BtnModifierMouseUp();
  void ListeObservationSurSelection();
  void MemoCommentaireChange();
  void PanelCentreObservationResize() {}

private:
  void CreerColonnes();
  void Cocher(int Ligne);
  void Renommer(const QRect& Rect, int Ligne);
  void Modifie();
};

void AfficherSelectionSejourObservation(QWidget* Panneau);
void LibererSelectionSejourObservation();
// The page on show, nullptr when none.
TFicheSelectionSejourObservation* FicheSelectionSejourObservation();
