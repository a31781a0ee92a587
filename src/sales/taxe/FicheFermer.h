#pragma once
// A modal window closed by its one button "Fermer" (or Esc). While an
// in-place editor is open in it, Esc belongs to the editor: InterdireEchap
// takes Esc from the button, AutoriserEchap gives it back. The close box
// during a cell edit ends the edit first (what was typed kept), then
// closes the window.

#include <QDialog>

class TKOVABitBtn;

class TFicheFermer : public QDialog {
  Q_OBJECT
public:
  explicit TFicheFermer(QWidget* AOwner = nullptr);

  QWidget* PanelFermer = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;

  void InterdireEchap();
  void AutoriserEchap();
  int ShowModal() { return exec(); }

protected:
  void reject() override;
  void closeEvent(QCloseEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
};
