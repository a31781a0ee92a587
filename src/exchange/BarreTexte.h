#pragma once
// The formatting toolbar the letter editor, the letter model page and the
// mail composer share: font, letterhead, bold, italic, underline and the
// three alignments, acting on one rich-text editor and following its cursor.

#include <QWidget>
#include <functional>

class QAction;
class QTextEdit;
class QToolButton;
class QHBoxLayout;

class TBarreTexte : public QWidget {
  Q_OBJECT
public:
  TBarreTexte(QTextEdit* Edit, QWidget* AOwner = nullptr);

  QTextEdit* EditTexte;
  QToolButton* BtnPolice = nullptr;
  QToolButton* BtnEntete = nullptr;
  QToolButton* BtnGras = nullptr;
  QToolButton* BtnItalique = nullptr;
  QToolButton* BtnSouligne = nullptr;
  QToolButton* BtnGauche = nullptr;
  QToolButton* BtnCentre = nullptr;
  QToolButton* BtnDroite = nullptr;
  QHBoxLayout* Disposition = nullptr;

  // "Afficher l'entête" pressed.
  std::function<void()> SurEntete;
  // A style, an alignment or a font applied (Selection: text was selected).
  std::function<void(bool Selection)> SurStyle;

  // The buttons follow the cursor; the letterhead button shows the flag.
  void Suivre(bool AvecEntete);
  // The font dialog's choice applied to the selection (or the typing
  // position); the dialog is QFontDialog unless replaced (tests).
  void AppliquerPolice(const QFont& Police);
  static std::function<bool(QFont& Police, QWidget* Parent)>& ChoisirPolice();

private:
  QToolButton* Bouton(const QString& Texte, const QString& Aide, bool Bascule);
  void Basculer(int Style);
  void Aligner(Qt::Alignment A);
};

// The editor's text as RTF lines, and lines of RTF loaded into an editor.
std::vector<std::string> TexteEditeur(const QTextEdit& Edit);
void ChargerEditeur(QTextEdit& Edit, const std::vector<std::string>& Lignes);
// A text file chosen with that filter loaded into the editor as plain
// text; false when none was chosen or it cannot be read.
bool OuvrirFichierTexte(QTextEdit& Edit, QWidget* Parent, const QString& Filtre);
// The Edit menu's commands on the editor, with a plain-text clipboard: cut,
// copy, paste (nothing when the clipboard holds no text), delete the
// selection, select all.
void BrancherMenuEdition(QTextEdit* Edit, QAction* Couper, QAction* Copier, QAction* Coller, QAction* Supprimer,
                         QAction* ToutSelectionner);
