#pragma once
#include <QWidget>
#include <functional>

class TFicheSaisieHote;
class TVente;

// The contact page of the sale editor: the guest form docked on the sale's
// guest, with its selection panel, so that the user edits the guest's
// details or gives the sale another guest. It ignores the sale's lock.
class TFicheSelectionSejourContact : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourContact(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourContact() override;

  QWidget* PanelPrincipal = nullptr;
  TVente* Vente = nullptr;
  TFicheSaisieHote* FicheHote = nullptr;
  // Fired when the sale took another guest.
  std::function<void(QObject* Sender)> SurModification;

  // Nothing for the sale shown; else the guest form shows its guest.
  void SetVente(TVente* AVente);
  // The guest form's change event: the sale takes the guest the form
  // switched to; the editor is told either way.
  void HoteModifie();
  // The name typed written into the guest, unless the editor closes
  // cancelled (the page freed as another is shown, or as the editor
  // closes).
  void EcrireNomSaufAnnulation();
};

// The page of the editor: created when needed and docked into the panel;
// undocked and freed.
void AfficherSelectionSejourContact(QWidget* Panneau);
void LibererSelectionSejourContact();
// The page on show, nullptr when none.
TFicheSelectionSejourContact* FicheSelectionSejourContact();
