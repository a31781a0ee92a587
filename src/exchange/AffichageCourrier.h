#pragma once
// The letter model page (view 30701000): the selected model's rich text with
// its letterhead, its formatting toolbar and the list of merge fields to
// insert. A changed model is written when another one is loaded, on
// "Enregistrer", when its letterhead is switched and when the data file is
// closed.

#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QScrollArea;
class QTextEdit;
class QToolButton;
class TBarreTexte;
class TCourrier;
class TEnteteCourrier;
class TTableVues;

class TFicheAffichageCourrier : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffichageCourrier(QWidget* AOwner = nullptr);

  static constexpr int32_t Tag = 30701000;
  static constexpr int HauteurEntete = 195;

  QWidget* PanelPrincipal = nullptr;
  TBarreTexte* Barre = nullptr;
  QLabel* LabelRubrique = nullptr;
  QComboBox* ComboRubrique = nullptr;
  QToolButton* BtnOuvrir = nullptr;
  QToolButton* BtnEnregistrer = nullptr;
  QToolButton* BtnCopier = nullptr;
  QToolButton* BtnCouper = nullptr;
  QToolButton* BtnColler = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QWidget* Zone = nullptr;
  QLabel* LabelEntete = nullptr;
  QWidget* ZoneEntete = nullptr;
  TEnteteCourrier* Entete = nullptr;  // made the first time a model with letterhead shows
  QLabel* LabelTexte = nullptr;
  QTextEdit* EditTexte = nullptr;

  int32_t IdModele = 0;  // the model shown, 0 before the first
  bool Modifie = false;

  TCourrier* Modele() const;
  void Charger();
  void EnregistrerSiModifie();
  void Retailler();
  void ActualiserBarre();
  void BasculerEntete();
  void InsererRubrique(int Index);

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

void EnregistrerAffichageCourrier(TTableVues& Table);
