#pragma once
// The tourist taxes of one accommodation unit as they stand on a chosen
// day: the percentage tax above, the flat-rate taxes (one per guest status)
// below. Adds taxes and settings, modifies the setting of the day, switches
// a tax on or off from the day, edits amounts, rates and ceilings in place,
// chooses the ledger accounts, deletes taxes and opens the rate history of
// a tax. Shown as the accommodation list's tax view (30102000) and hosted
// by the accommodation editor, which sets the unit and the day.
//
// A unit is taxed either by its flat-rate taxes or by its percentage tax on
// any night: a setting of one kind ends the other kind from its start day,
// and nothing here changes a night billed on a validated invoice.

#include <QFrame>
#include <cstdint>
#include <functional>

#include "LibKOVA/core/Dates.h"
#include "sales/taxe/AffTaxe.h"

class QDateEdit;
class QLabel;
class TFrameListeTaxe;
class TKOVAListe;
class TTableTaxeSejour;
class TTableVues;

class TFrameSaisieHebergementTaxe : public QFrame {
  Q_OBJECT
public:
  explicit TFrameSaisieHebergementTaxe(QWidget* AOwner = nullptr);
  ~TFrameSaisieHebergementTaxe() override;

  THebergement* Hebergement = nullptr;
  TJour Date = 0;

  TAffTableTaxeForfaitaire TableForfaitaire;
  TAffTableTaxePourcent TablePourcent;

  QWidget* PanelTitre = nullptr;
  QLabel* LabelTitre = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QWidget* PanelTaxePourcentage = nullptr;
  QLabel* PanelTitrePourcent = nullptr;
  TFrameListeTaxe* ListePourcent = nullptr;
  QWidget* PanelTaxesForfaitaires = nullptr;
  QLabel* PanelTitreForfaitaire = nullptr;
  TFrameListeTaxe* ListeForfaitaire = nullptr;

  std::function<void(QObject* Sender)> SurChangementDate;  // Sender: the frame
  std::function<void(QObject* Sender)> SurModification;    // Sender: the frame
  std::function<void(QObject* Sender)> SurDebutEdition;    // Sender: the list edited
  std::function<void(QObject* Sender)> SurFinEdition;      // Sender: the list edited

  void SetHebergement(THebergement* Valeur);
  void SetDate(TJour Valeur);
  // The larger of the two lists' reference widths (wider when amounts
  // need it).
  int GetLargeur() const;
  // The narrowest width that shows every column whole: the amounts and the
  // account columns at what their titles and rows need.
  int GetLargeurMinimale() const;
  void Actualiser();
  void DateTimePicker1Change();

  // The commands of each list (Forfait: the flat-rate list).
  void Ajouter(bool Forfait);
  void Modifier(bool Forfait);
  void Supprimer(bool Forfait);
  void ListeTarifs(bool Forfait);
  void Selection(bool Forfait);

  void FrameResize();
  void PanelTaxesForfaitairesResize();
  void PanelTaxePourcentageResize();

  // The width of the amount columns (2 and 3) for a frame of that width
  // and a list of that bevel width.
  static int LargeurColonneMontant(int Largeur, int Bordure);
  // The frame's width that gives the amount columns that width.
  static int LargeurPourColonneMontant(int Colonne, int Bordure);
  // The width the amount columns of a list need to write whole the longest
  // of their titles and of the texts of the rows shown.
  int BesoinColonneMontant(bool Forfait) const;
  // The same for the two account columns.
  int BesoinColonneCompte(bool Forfait) const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  TFrameListeTaxe* Liste(bool Forfait) const { return Forfait ? ListeForfaitaire : ListePourcent; }
  TAffTableTaxe& Table(bool Forfait) { return Forfait ? static_cast<TAffTableTaxe&>(TableForfaitaire) : TablePourcent; }
  TTableTaxeSejour* TaxesStockees(bool Forfait) const;
  void Preparer(bool Forfait);
  void ActiverBoutons(bool Forfait);
  void ActualiserListe(bool Forfait);
  void DimensionnerColonnes(bool Forfait);
  void Signaler();
  void DessinerCellule(bool Forfait, TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
  void BasculerActivation(bool Forfait, int Ligne);
  void EditerValeur(bool Forfait, TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
  void ChoisirCompte(bool Forfait, int Ligne, bool Collecte);
  TAffTaxeHebergement* LigneDonnees(bool Forfait, int Ligne) const;
};

// The tax view (30102000) of the accommodation list: the frame on the first
// selected unit.
void EnregistrerTaxeHebergement(TTableVues& Table);
