#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>

#include "LibKOVA/core/Dates.h"
#include "shell/AffSelection.h"

class QDateEdit;
class QLabel;
class QRect;
class THebergement;
class TEditMasque;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TPrestation;
class TTableInt;

// The pick list of the screens: a civility, a payment nature, a stay or
// service package, a guest, the way a general cost applies, a presence
// answer, an accommodation unit or an account. The kind (1 to 10) decides
// the columns and the rows.
class TFicheSelection : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSelection(QWidget* AOwner = nullptr);
  ~TFicheSelection() override;

  enum : uint8_t {
    GenreCivilite = 1,
    GenreNature = 2,
    GenreForfaitSejour = 3,
    GenreForfaitPrestation = 4,
    GenreHote = 5,
    GenreHoteMail = 6,
    GenreFrais = 7,
    GenrePresence = 8,
    GenreHebergement = 9,
    GenreCompte = 10,
  };
  static constexpr int LargeurMaximale = 640;
  static constexpr int Hauteur = 300;

  QWidget* PanelRechercher = nullptr;
  QLabel* LabelRechercher = nullptr;
  TEditMasque* EditRechercher = nullptr;
  QWidget* PanelDate = nullptr;
  QLabel* LabelDate = nullptr;
  QDateEdit* DTPForfait = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeSelection = nullptr;
  QWidget* PanelAjouter = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  uint8_t Genre = 0;
  int32_t Decalage = 0;
  TJour DatePrix = 0;  // today at creation
  uint8_t AvecRecherche = 0;
  uint8_t AvecDate = 0;
  uint8_t AvecAjout = 0;
  TTableAffSelectionHote TableHote;
  // The package rows while a package kind is open (given by its entry
  // function, which frees it).
  TTableSelectionForfait* TableForfait = nullptr;

  // Builds the kind's columns and rows.
  void SetGenre(uint8_t AGenre);
  void SetMultiple(bool Multiple);
  // The panels of the package kinds.
  void MontrerDate(bool Montrer);
  void MontrerAjout(bool Montrer);
  // A new price date: the amounts change, the top row stays.
  void SetDatePrix(TJour Jour);
  // The width of the grid's columns (at most 640) and 300 high.
  void Dimensionner();
  // "Valider" only while a row is chosen.
  void ActualiserValider();
  void EditRechercherChange();
  void BtnAjouterClick();
  // The positions of the chosen rows, in ascending row order, less the
  // offset; for the guests, their positions in the guest table's
  // alphabetical order.
  void LirePositions(TTableInt& Resultat) const;

protected:
  void keyPressEvent(QKeyEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

private:
  void Colonne(const QString& Titre, int Largeur);
  void DessinerEntete(const QRect& Rect, int Colonne);
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
  void PlacerBoutons();
};

// True when closed with "Valider": then, for each chosen row, its position
// (less Decalage) is added to Resultat. Kinds 1, 2 and 5 to 10.
bool SelectionnerListe(uint8_t Genre, TTableInt& Resultat, bool Multiple = false, int32_t Decalage = 0);
// The stay packages of an accommodation unit, priced at Date (the price
// date shown and changeable): True on "Valider" with Id the chosen package
// (0 for "Aucun"); False on "Annuler", Id 0.
bool SelectionnerForfaitSejour(const THebergement* Hebergement, TJour Date, int32_t& Id);
// The service packages of a service, priced today: True on "Valider" with
// Id the chosen package (0 for "Aucun"); False on "Annuler", Id 0.
bool SelectionnerForfaitPrestation(const TPrestation* Prestation, int32_t& Id);
