#pragma once
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <memory>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Transaction.h"

class QEvent;
class TKOVABitBtn;
class TKOVASpeedButton;

// Forwards every event of the application to OnMessage (the message hook of
// a form that catches keys wherever the focus is).
class TApplicationEvents : public QObject {
  Q_OBJECT
public:
  explicit TApplicationEvents(QObject* AOwner = nullptr) : QObject(AOwner) {}
  // Handled true: the event goes no further.
  std::function<void(QObject* Cible, QEvent* Message, bool& Handled)> OnMessage;
  void Activer();
  void Desactiver();

protected:
  bool eventFilter(QObject* Cible, QEvent* Message) override;
};

// Base of the modal entry dialogs: a white form whose body is PanelPrincipal,
// a strip "Valider", "Suivant", "Annuler" at the bottom right and the keys
// Esc, Enter and PageDown, wired to the events the owning screen sets.
// "Suivant" saves the entry and goes on with the next one without closing.
// The dialog's result (exec) is the modal result: mrOK, mrAnnuler.
// An entry dialog is a transaction on the open data base (Transaction.h):
// opened as it shows, what it wrote stays on "Valider" (and on "Suivant",
// from which the next entry starts), and is put back as the dialog found it
// (records, last Ids, the modified mark) when it closes cancelled: by
// "Annuler", Esc or the close box.
class TFicheListe : public QDialog {
  Q_OBJECT
public:
  explicit TFicheListe(QWidget* AOwner = nullptr);
  ~TFicheListe() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelFermer = nullptr;
  QWidget* PanelBtnFermer = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnSuivant = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  TApplicationEvents* ApplEvents = nullptr;

  uint8_t ClavierInactif = 0;
  uint8_t AvecSuivant = 1;
  uint8_t AnnulationPermise = 1;
  uint8_t ValidationActive = 1;
  // Bouton: the button clicked; nullptr when the action comes from a key.
  std::function<bool(QObject* Sender, QObject* Bouton)> SurControleValidation;
  std::function<void(QObject* Sender, QObject* Bouton)> SurAnnulation;
  std::function<void(QObject* Sender)> SurAffichage;
  std::function<void(QObject* Sender)> SurValidation;
  // Asked when the form closes, ModalResult holding how it closes.
  std::function<void(QObject* Sender, bool& CanClose)> SurFermeture;
  // Fired when the form is cancelled and the base had to be put back,
  // before the close query: a record the form holds may be a new one now
  // (looked up again by its Id).
  std::function<void(QObject* Sender)> SurRemise;
  // Whether the form is a transaction on the base (see above); a form that
  // writes nothing of the base, or whose host keeps what it wrote whatever
  // the way out, sets it to 0 before it shows.
  uint8_t AvecTransaction = 1;
  // The transaction opened now rather than as the form shows: the host
  // makes the record the form opens on within it, which its cancel then
  // takes back with its Id.
  void CommencerTransaction();
  uint8_t Continuer = 1;
  // The result the dialog closes with once the current event is handled.
  int ModalResult = mrAucun;

  void FormCreate();
  void FormShow();
  void ActiverClavier();
  void DesactiverClavier();
  void SetClavierInactif(bool B);
  void InterdireAnnulation();
  void SetAvecSuivant(bool B);
  void PlacerValider();
  void SetValidationActive(bool B);
  void Suivant(QObject* Bouton);
  // SurAnnulation fired, once until the form is shown again (Bouton: the
  // button clicked, nullptr otherwise).
  void Annuler(QObject* Bouton);
  void BtnFicheMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ToucheMessage(QObject* Cible, QEvent* Message, bool& Handled);
  void FormCloseQuery(QObject* Sender, bool& CanClose);
  // Sets the modal result; the dialog closes (through the close query) once
  // the event under way is handled.
  void SetModalResult(int R);

  void done(int R) override;
  // Esc presses the cancel button when there is one; else nothing.
  void reject() override;

protected:
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  // The transaction open while the form shows.
  std::unique_ptr<TTransaction> Transaction;
  bool FermetureEnCours = false;
  bool FermetureDemandee = false;
  bool AnnulationSignalee = false;
  // The key press being handled: Qt shows one key press to the application's
  // filters once per widget it climbs through, the hook acts once.
  const QEvent* ToucheVue = nullptr;
  QPointer<QObject> CibleVue;
};

// Base frame of the small list panels: an article grid over a strip of three
// buttons "Ajouter...", "Modifier...", "Supprimer", with four operations that
// the subclasses fill in.
class TFrameListeRessource : public QFrame {
  Q_OBJECT
public:
  explicit TFrameListeRessource(QWidget* AOwner = nullptr);

  TKOVAListe* FListeRessource = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;

  using TEvenementBouton = std::function<void(QObject* Sender, Qt::MouseButton Button)>;
  std::function<void(QObject* Sender)> SurSelection;
  std::function<void(QObject* Sender)> SurAvantEdition;  // fired by subclasses' edit callbacks
  std::function<void(QObject* Sender)> SurApresEdition;  // fired by subclasses' edit callbacks
  std::function<void(QObject* Sender)> SurNotification;
  TEvenementBouton SurAjouter;
  TEvenementBouton SurModifier;
  TEvenementBouton SurSupprimer;
  std::function<void(QObject* Sender)> SurRetailler;

  // Copy the grid's selected rows into the stored table's selection; refill;
  // open the edit dialog of the selection; delete the selection. Nothing here.
  virtual void ReporterSelection() {}
  virtual void Actualiser() {}
  virtual void ModifierSelection() {}
  virtual void SupprimerSelection() {}

  void FListeRessourceSurSelection(TKOVAListe* Sender);
  void ToutSelectionner();
  void BtnAjouterMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void BtnModifierMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void BtnSupprimerMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void FrameResize();
  void DeclencherEvenement();
  int LargeurListe() const;
  void SetLargeurListe(int W);

protected:
  void resizeEvent(QResizeEvent* E) override;
};
