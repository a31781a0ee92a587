#pragma once
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class TKOVAListe;
class TKOVASpeedButton;
class TTableEcheance;

// The expense editor's "Echéancier" page: the periodicity, the first and
// last due dates, "Générer l'échéancier" and the due dates generated.
class TFicheSaisieDepenseEcheancier : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieDepenseEcheancier(QWidget* AOwner = nullptr);
  ~TFicheSaisieDepenseEcheancier() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelInfo = nullptr;
  QLabel* ImageInfo = nullptr;
  QLabel* LabelInfoTaxe = nullptr;
  QGroupBox* GBEcheancier = nullptr;
  QComboBox* ComboFrequence = nullptr;
  QDateEdit* DTPDebut = nullptr;
  QDateEdit* DTPFin = nullptr;
  TKOVASpeedButton* BtnGenerer = nullptr;
  QGroupBox* GBEcheances = nullptr;
  TKOVAListe* ListeEcheance = nullptr;

  TTableEcheance* Echeancier = nullptr;  // the editor's (not owned)

  // Binds the page to the schedule: columns rebuilt, "Mensuelle" chosen.
  void SetEcheancier(TTableEcheance* AEcheancier);
  // The periodicity chosen: 1 weekly ... 5 yearly, 0 when none.
  uint8_t Periodicite() const;
  void BtnGenererMouseUp();
  // The text of a cell of the due dates' grid (UTF-8).
  QString TexteCellule(int Colonne, int Ligne) const;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void Disposer();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};
