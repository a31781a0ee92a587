#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "model/Sejour.h"

class QColorDialog;
class QLabel;
class TKOVAListe;
class TKOVABitBtn;
class TVente;
struct TPagesVente;
struct TServicesEcrans;

// The stays of a sale's current invoice, for the accommodation page: a
// table that refers to the stays (it owns none), in first-night order. It
// keeps the sale by Id and finds it again in the open base, so a sale
// deleted meanwhile gives an empty table.
class TTableSejourVente : public TTableSejour {
public:
  explicit TTableSejourVente(TComposant* AOwner = nullptr);

  int32_t IdVente = 0;

  // The sale's Id (0 for nullptr), then the table refilled.
  void SetVente(TVente* AVente);
  TVente* Vente() const;
  // Refilled with the stays of the sale's current invoice; the rows
  // selected are the stays selected in the base's stays table.
  void Actualiser();
};

// The columns of the stays list, in order.
enum TColonneHebergement : int {
  chCouleur = 0,
  chHebergement,
  chArrivee,
  chDepart,
  chNuits,
  chAdultes,
  chEnfants,
  chOfferts,
  chHeure,
  chReservation,
  chPresence,
  NombreColonnesHebergement
};

// Whether the arrow of a column is active for a stay: none on a locked
// sale; arrival earlier and departure later only onto a night inside the
// base's span, free on the unit and not closed; arrival later and departure
// earlier only while the stay has two nights or more; the counts down only
// above 0; the arrival hour between 0 and 47 half hours.
bool FlecheSejourActive(const TSejour& Sejour, int Colonne, bool Bas, bool Verrouillee);

// The text of a cell of the stays list (UTF-8): the unit, the arrival (the
// first night), the departure (the day after the last night), the nights,
// the persons, the arrival hour ("9h30" for 19 half hours) and the booking
// date; empty for the colour and presence columns.
std::string TexteCelluleSejour(const TSejour& Sejour, int Colonne);

// The accommodation page of the sale editor: the stays of the sale, their
// nights moved one by one, their persons, arrival hour, booking date and
// presence; stays added from the free units and removed; the colour of the
// sale's stays on the planning. A locked sale is shown and not changed.
class TFicheSelectionSejourHebergement : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourHebergement(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourHebergement() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitreAffichage = nullptr;
  TKOVAListe* ListeHebergement = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVABitBtn* BtnCouleur = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnEnlever = nullptr;
  TKOVABitBtn* BtnConfirmer = nullptr;
  QColorDialog* ColorDialogFacture = nullptr;

  TVente* Vente = nullptr;
  bool Verrouillee = false;
  std::unique_ptr<TTableSejourVente> Table;
  // Fired after each change to the base.
  std::function<void(QObject* Sender)> SurModification;

  void SetVente(TVente* AVente);
  void ActualiserPage();
  void CreerColonnes();

  // --- handlers ---
  void ListeHebergementSurSelection();
  bool ListeHebergementSurUpDownActif(int Colonne, int Ligne, bool Bas);
  void ListeHebergementSurClickUpDown(int Colonne, int Ligne, bool Bas);
  void ModifierReservation(int Ligne);
  void ModifierPresence(int Ligne);
  void BtnAjouterMouseUp();
  void BtnEnleverMouseUp();
  void BtnConfirmerMouseUp();
  void BtnCouleurMouseUp();
  void PanelPrincipalResize();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  TSejour* SejourLigne(int Ligne) const;
  void Modifie();
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// The page of the editor: created when needed and docked into the panel;
// undocked and freed.
void AfficherSelectionSejourHebergement(QWidget* Panneau);
void LibererSelectionSejourHebergement();
TFicheSelectionSejourHebergement* FicheSelectionSejourHebergement();

// Puts the accommodation page in the editor's pages, and the new-booking
// command of the menu (the free-unit picker, then the booking).
void InstallerPageHebergement(TServicesEcrans& Services, TPagesVente& Pages);
