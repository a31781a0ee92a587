#pragma once
#include <QDialog>
#include <cstdint>

class TEvenement;
class TKOVABitBtn;
class TKOVAListe;
class TTableEvenement;

// "Liste de tous les évenements : ": every event of the open base in the
// table's order, with its frequency, its creation date and whether it is
// active; a double-click on the "Actif" cell suspends or resumes it.
class TFicheListeEvenement : public QDialog {
  Q_OBJECT
public:
  explicit TFicheListeEvenement(QWidget* AOwner = nullptr);
  ~TFicheListeEvenement() override;

  uint8_t Modifie = 0;

  TKOVAListe* ListeEvenement = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;

  void Actualiser();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  // The "Actif" cell's action: the event of the data row suspended or
  // resumed.
  void BasculerActif(int Ligne);

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  TTableEvenement* Table() const;
  void Conclure();
};

// The frequency's label of a recurrence kind ("Ponctuelle" to "Annuelle";
// empty for an unknown kind). UTF-8.
const char* LibelleFrequence(uint8_t Recurrence);

// The list shown modally, the event given (when any) its only selected
// row. True when something changed.
bool ListerEvenements(TEvenement* Evenement);
