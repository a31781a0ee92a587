#pragma once
// The letter editor: a copy of a letter merged with a sale, edited on an A4
// sheet with the letterhead above the text; and the printing of a letter
// merged with a sale.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QTextEdit;
class TBarreTexte;
class TCourrier;
class TEnteteCourrier;
class TVente;

class TFicheSaisieCourrier : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaisieCourrier(TCourrier& Copie, QWidget* AOwner = nullptr);

  static constexpr int HauteurEntete = 195;

  TCourrier& Courrier;  // the copy edited
  QMenuBar* Menu = nullptr;
  QAction* MenuOuvrir = nullptr;
  QAction* MenuEnregistrer = nullptr;
  QAction* MenuCouper = nullptr;
  QAction* MenuCopier = nullptr;
  QAction* MenuColler = nullptr;
  QAction* MenuSupprimer = nullptr;
  QAction* MenuToutSelectionner = nullptr;
  TBarreTexte* Barre = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QWidget* Feuille = nullptr;
  QLabel* LabelEntete = nullptr;
  QWidget* ZoneEntete = nullptr;
  TEnteteCourrier* Entete = nullptr;
  QLabel* LabelTexte = nullptr;
  QTextEdit* EditTexte = nullptr;
  QPushButton* BtnFermer = nullptr;

  // Changed since the last "Enregistrer" (letterhead switched, file opened
  // or text typed).
  bool Modifie = false;

  // The sheet laid out again for the letterhead flag.
  void Disposer();
  void BasculerEntete();
  void Enregistrer();
  // Fermer: asks when changed; accepted unless the answer is Non.
  void Fermer();
  void ActualiserBarre();

private:
  bool FChargement = false;
};

// The editor on a copy of the letter merged with the sale: the copy (of the
// base's letters table, not added to it), or nullptr when the user
// discarded the changes.
std::unique_ptr<TCourrier> SaisirCourrier(TVente* Vente, const TCourrier* Courrier);

// The preview of the letter merged with the sale, titled as given;
// SurApresImpression runs when it was printed.
void ImprimerCourrierVente(TVente* Vente, const TCourrier& Courrier, const std::string& Titre,
                           const std::function<void()>& SurApresImpression, QWidget* Parent = nullptr);
// A copy of the letter merged with the sale, as RTF bytes.
std::string CourrierFusionneRTF(TVente* Vente, const TCourrier& Courrier, uint8_t* AvecEntete = nullptr);
