#pragma once
#include <functional>
#include <string>
// The letter models: their list (view 30700000, " Modèles de courrier") with
// the model page docked beside it (view 30701000, AffichageCourrier.h), and
// the dialog that asks a model's code and subject.

#include <QDialog>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TCourrier;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

class TFicheListeCourrier : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeCourrier(QWidget* AOwner = nullptr);
  ~TFicheListeCourrier() override;

  static constexpr int32_t Tag = 30700000;
  static constexpr int HauteurTitre = 20;
  static constexpr int HauteurBoutons = 24;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeCourrier = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  // The model page, or the text below when no model is selected.
  QWidget* PanelAffichage = nullptr;
  QLabel* LabelSelection = nullptr;

  void Actualiser();
  void Retailler();
  // The detail follows the selection.
  void ActualiserDetail();
  void Ajouter();
  bool Modifier();
  void Supprimer();
  // The selected model, nullptr when none.
  TCourrier* ModeleSelectionne() const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
  void EditerCellule(const QRect& Rect, int Colonne);
};

// The code and subject dialog: True on "Valider". The code takes six
// characters typed ("(6 caractères)"); a typed or pasted text that would
// make it longer is refused whole in one box, the edit keeping what it had.
// A longer code it opens on (one typed in the list's cell, up to the
// model's width) shows whole and may be validated as it is.
class TFicheSaisieNomCourrier : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaisieNomCourrier(QWidget* AOwner = nullptr);
  static constexpr qsizetype LongueurCode = 6;
  QLineEdit* EditCode = nullptr;
  QLineEdit* EditSujet = nullptr;
  QPushButton* BtnValider = nullptr;
  QPushButton* BtnAnnuler = nullptr;
  // The caller's write of the code and subject on "Valider" (the model's
  // answer, its box saying why): refused, the dialog stays open on what was
  // typed. None: the texts are given back.
  std::function<bool(const std::string& Code, const std::string& Sujet)> Ecrire;
  // The texts the dialog opens on.
  void Montrer(const QString& Code, const QString& Sujet);
  void ActualiserBoutons();
  void accept() override;

protected:
  void showEvent(QShowEvent* E) override;

private:
  void CodeEdite(const QString& Texte);
  qsizetype FLimiteCode = LongueurCode;
  QString FCodeGarde;
};
bool SaisirNomCourrier(std::string& Code, std::string& Sujet,
                       std::function<bool(const std::string& Code, const std::string& Sujet)> Ecrire = {});

// Writes the model's file in the models' folder; false, the reason told, on
// failure.
bool EcrireModele(TCourrier& Modele);

void EnregistrerListeCourrier(TTableVues& Table);
