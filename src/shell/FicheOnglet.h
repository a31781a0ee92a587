#pragma once
#include <QDialog>
#include <QValidator>
#include <QWidget>

#include "LibKOVA/controls/KitEcran.h"

class QAbstractButton;
class QButtonGroup;
class QTabWidget;
class TKOVABitBtn;
class QGroupBox;
class QLabel;
class QLineEdit;

// A page of a settings window: a form that is never shown by itself, whose
// main panel is docked into a tab sheet of its host while the page is on
// show. The form edits the settings in place; its modified flag tells its
// host to mark the settings modified when the page is freed.
class TFicheOnglet : public QWidget {
  Q_OBJECT
public:
  explicit TFicheOnglet(QWidget* AOwner = nullptr);

  QWidget* PanelPrincipal = nullptr;
  bool Modifie = false;

  // Fills every control from the settings.
  virtual void Remplir() = 0;
  // Stores what an edit being typed holds, as leaving it would (the window
  // may close while the focus is still in it).
  virtual void TerminerSaisie() {}

  // Docks the main panel into the sheet (filling it) and shows it; gives
  // it back to the form, hidden.
  void Ancrer(QWidget* Onglet);
  void Retirer();
};

// A settings window: its pages in a page control above a "Fermer" button,
// in Arial. Enter ends the entry of the edit it is typed in (as leaving it
// does) and never presses a button the user did not aim at; Esc presses
// "Fermer".
class TFicheReglage : public QDialog {
  Q_OBJECT
public:
  TFicheReglage(const QString& Caption, QWidget* AOwner);

  QTabWidget* PageControl1 = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;

  // A new tab sheet at the end of the page control.
  QWidget* AjouterOnglet(const QString& Titre);

protected:
  void keyPressEvent(QKeyEvent* E) override;
};

// Free text of the settings: a character that the files' code page cannot
// hold is refused as it is typed, so that nothing is lost when they are
// written.
QValidator* ValidateurCp1252(QObject* Parent);

// "Fermer": it closes its window, and Esc presses it.
TKOVABitBtn* BoutonFermer(QWidget* Parent);

// The pieces the settings pages are built of: Groupe and Libelle of the
// screen kit, and these.
// A line edit of free text (Windows-1252), with no length limit of its own:
// a text over its field's width is refused whole by the model when it is
// written, never cut by the edit.
QLineEdit* EditTexte(QWidget* Parent);
// Checks the button of that id in a group and no other; -1 unchecks them
// all (which an exclusive group cannot do by itself).
void CocherSeul(QButtonGroup* Groupe, int Id);
// Enables or disables every button of the group.
void ActiverGroupe(QButtonGroup* Groupe, bool Actif);
