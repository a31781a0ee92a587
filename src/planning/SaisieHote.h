#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/controls/FicheListe.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TEditMasque;
class THote;
class TKOVABase;
class TKOVASpeedButton;
class TTableHote;

// The guest form: the one form through which a guest is typed. Every field
// is written into the guest as soon as it is left (the name as it is typed),
// so the form has no save step of its own. It serves three hosts: a modal
// dialog (the new-sale paths of the sale editor, the guests list's
// "Ajouter", the payment entry), the guest record view beside the guests
// list, and the sale editor's contact page, which docks its main panel.
//
// A host creates the form, sets its caption ("Ajouter :" for a new guest),
// EnCreation and the guest (SetHote: one it made with TTableHote.NouvelHote,
// or an existing one), whether "Suivant" and the selection panel show, and
// the events it needs. It gets back the guest in Hote, which may be another
// one than it passed (the known-guest question, "Sélectionner dans la
// liste..." and "Nouveau" switch the form), and in EnCreation whether that
// guest was made for this entry: a host deletes the guest on cancel only
// then.
class TFicheSaisieHote : public TFicheListe {
  Q_OBJECT
public:
  // The width the record view asks of the display engine.
  static constexpr int Largeur = 468;

  explicit TFicheSaisieHote(QWidget* AOwner = nullptr);

  THote* Hote = nullptr;
  uint8_t AvecSelection = 0;
  // After every change written into the guest and whenever the form
  // switches to another guest.
  std::function<void(QObject* Sender)> SurModification;
  uint8_t EnCreation = 0;
  // The name typed is written by EcrireNom only (a page of the sale
  // editor: on the editor's "Valider", or as the page is left), not as it
  // is typed nor as the field is left; over its width it is refused as it
  // is typed either way.
  uint8_t NomEnAttente = 0;

  // --- controls ---
  QWidget* PanelSelection = nullptr;
  TKOVASpeedButton* BtnSelection = nullptr;
  TKOVASpeedButton* BtnNouveau = nullptr;
  QWidget* PanelFiche = nullptr;
  QRadioButton* RBMadame = nullptr;
  QRadioButton* RBMonsieur = nullptr;
  QRadioButton* RBMEtMadame = nullptr;
  QRadioButton* RBSansCivilite = nullptr;
  TEditMasque* EditNom = nullptr;
  TEditMasque* EditPrenom = nullptr;
  TEditMasque* EditAdresse1 = nullptr;
  TEditMasque* EditAdresse2 = nullptr;
  QComboBox* ComboVille = nullptr;
  TEditMasque* EditCP = nullptr;
  QComboBox* ComboPays = nullptr;
  TEditMasque* EditTel1 = nullptr;
  TEditMasque* EditTel2 = nullptr;
  TEditMasque* EditMail = nullptr;
  QComboBox* ComboSociete = nullptr;
  QComboBox* ComboProvenance = nullptr;
  TEditMasque* EditCB = nullptr;
  QWidget* PanelCompte = nullptr;
  QLabel* LabelCompte = nullptr;
  TKOVASpeedButton* BtnCompte = nullptr;
  QPlainTextEdit* Memo = nullptr;

  // The caption of a control's label ("Nom*: "); empty for none.
  QString Legende(const QWidget* Controle) const;

  void SetHote(THote* AHote);
  void SetAvecSelection(bool Flag);
  // Refills the combos and shows the guest (empty fields without one).
  void Charger();
  // "Nouveau" only out of creation mode; "Valider" and "Suivant" only with
  // a name.
  void ActiverBoutons();

  // --- what leaving each control writes ---
  void CiviliteClick(int Index);
  void EditNomChange();
  void EditNomExit();
  // The name typed written into the guest (refused: the guest's name shown
  // again); nothing when it is the guest's already.
  void EcrireNom();
  // The name typed differs from the guest's.
  bool NomChange() const;
  void EditPrenomExit();
  void EditAdresseExit(TEditMasque* Edit);
  void EditCPExit();
  void EditTexteExit(TEditMasque* Edit);
  void MemoExit();
  // An edit shows again the text the guest kept (its text refused).
  void Remettre(TEditMasque* Edit, const std::string& Garde);
  void ComboExit(QComboBox* Combo);
  void BtnCompteMouseUp();
  void BtnNouveauMouseUp();
  void BtnSelectionMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  // Shown as a dialog, the name has the focus.
  void showEvent(QShowEvent* E) override;

private:
  TTableHote* Table() const;
  // The name as last admitted while typed (the edit goes back to it when a
  // key makes it too long).
  QString NomAdmis;
  void Modifie();
  void ChargerCombos();
  void AfficherCompte();
  void Disposer();
  // The trimmed text of an edit, in the model's code page.
  static std::string TexteRogne(const QString& Texte);

  std::vector<std::pair<const QWidget*, QLabel*>> Legendes;
  bool EnChargement = false;
};

// The guest record view (beside the guests list). Each takes the host's
// form variable.
void AfficherSaisieHote(TFicheSaisieHote*& Fiche, QWidget* Panneau);
void LibererSaisieHote(TFicheSaisieHote*& Fiche);
// The guest becomes the one selected at that position of the guests'
// selection (the guests list's current guest), none when nothing is
// selected there.
void ActualiserSaisieHote(TFicheSaisieHote*& Fiche, int Position);
void RetaillerSaisieHote(TFicheSaisieHote*& Fiche);
int LargeurSaisieHote();

// The guests pick list, single choice: True with the guest chosen.
bool ChoisirHoteDansListe(THote*& Hote);
// The form shown modally on a guest, without "Suivant", its selection
// panel shown: True when the form wrote a guest's fields, or was closed
// with OK on another guest (Hote then the guest it ended on); left as it
// opened, False.
bool SaisirHote(THote*& Hote);

class TAjoutHote;
// The guests list's "Ajouter": the form shown modally on the entry's new
// guest, "Ajouter :", in creation mode, with "Suivant" and without the
// selection panel. "Suivant" keeps the guest and goes on with a new one;
// OK keeps the guest on the form; Cancel drops the guest made for the entry
// (an existing guest the form switched to is never dropped).
void SaisirAjoutHote(TAjoutHote& Ajout);
