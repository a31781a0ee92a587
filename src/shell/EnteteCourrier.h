#pragma once
#include <QWidget>

class QLabel;
class TypeEnteteCourrier;
struct TPolice;

// The panel that shows a letterhead on screen: the logo and the shown
// identity lines with their fonts, laid out as the letterhead says. The
// letterhead is not owned.
class TEnteteCourrier : public QWidget {
  Q_OBJECT
public:
  explicit TEnteteCourrier(QWidget* AOwner = nullptr);

  // Attaches a letterhead (nullptr is ignored) and refreshes.
  void SetEntete(TypeEnteteCourrier* Entete);
  TypeEnteteCourrier* Entete() const { return FEntete; }
  // Fills the panel from the letterhead, then places its parts.
  void Actualiser();
  void Disposer();

  QLabel* ImageLogo = nullptr;
  QLabel* LabelNomGerant = nullptr;
  QLabel* LabelNom = nullptr;
  QLabel* LabelAdresse = nullptr;
  QLabel* LabelCPVille = nullptr;
  QLabel* LabelSigneTel = nullptr;  // the telephone sign before the phone
  QLabel* LabelTel = nullptr;
  QLabel* LabelMail = nullptr;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  TypeEnteteCourrier* FEntete = nullptr;
  bool FAvecLogo = false;
};

// A stored letterhead font as a Qt font and its colour.
QFont VersQFont(const TPolice& Police);
