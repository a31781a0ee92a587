#pragma once
// The mail composer: subject, rich-text body that may start from a letter
// model merged with the guest, attachments, the letterhead and read-receipt
// options.

#include <QDialog>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;
class TBarreTexte;
class TFluxMemoire;
class THote;

class TFicheSaisieMail : public QDialog {
  Q_OBJECT
public:
  TFicheSaisieMail(THote* AHote, QWidget* AOwner = nullptr);

  THote* Hote;  // not owned
  bool AvecEntete = true;
  bool AccuseReception = false;
  std::vector<std::string> PiecesJointes;

  QLineEdit* EditObjet = nullptr;
  QComboBox* ComboCourrier = nullptr;
  QListWidget* ListePieces = nullptr;
  QToolButton* BtnAjouter = nullptr;
  QToolButton* BtnEnlever = nullptr;
  TBarreTexte* Barre = nullptr;
  QToolButton* BtnOuvrir = nullptr;
  QTextEdit* EditTexte = nullptr;
  QPushButton* BtnEnvoyer = nullptr;
  QPushButton* BtnAnnuler = nullptr;
  QAction* MenuOuvrir = nullptr;
  QAction* MenuEntete = nullptr;
  QAction* MenuAccuse = nullptr;
  QAction* MenuCouper = nullptr;
  QAction* MenuCopier = nullptr;
  QAction* MenuColler = nullptr;
  QAction* MenuSupprimer = nullptr;
  QAction* MenuToutSelectionner = nullptr;

  // The files to attach (tests put their own).
  std::function<QStringList()> ChoisirFichiers;

  // The models refilled, "aucun" chosen; the options and the attachments shown.
  void Actualiser();
  void ActualiserOptions();
  void ChoisirModele(int Index);
  void Joindre();
  void Enlever();

protected:
  void showEvent(QShowEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// The composer started with these values: on "Envoyer" True, the body
// replaced by the editor's RTF, the subject as typed (trimmed), the flags
// as last set; the attachments edited in place.
bool ExecuterSaisieMail(THote* Hote, std::string& Objet, uint8_t& AvecEntete, uint8_t& AccuseReception,
                        std::vector<std::string>& PiecesJointes, TFluxMemoire& Corps);
