#pragma once
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"
#include "planning/DessinPlanning.h"

class QPainter;
class TAffPlanning;

// The planning grid: the article grid whose cells paint the unit column,
// the day headers and the days' colours; once the cells are painted, one
// pass over the rows in view paints their unavailable and closed days, the
// range being selected and each stay in view once (its block is drawn from
// its first night's column to its last night's, or to the edge of the
// view). Painting over the cells after them lets a block or a mark run over
// the border of a column (half-cell display) without the next cell's
// background covering it.
class TGrillePlanning : public TKOVAListe {
  Q_OBJECT
public:
  explicit TGrillePlanning(QWidget* AOwner = nullptr);

  // Paints over the data area (clipped to it) after the cells.
  std::function<void(QPainter& P)> SurDessinSurcouche;

  // The area of the data cells.
  QRect ZoneDonnees() const;

protected:
  void paintEvent(QPaintEvent* E) override;
};

// What the painters read of a stay, kept from one paint to the next (the
// rows are rebuilt, and this cache emptied, after every change).
struct TInfoSejour {
  TJour PremiereNuit = 0;
  TJour DerniereNuit = 0;
  bool Confirme = false;
  bool Paiement = false;  // its sale has a payment
  QColor Couleur;
  QString Nom;                  // the guest's display name
  std::vector<int32_t> Icones;  // the observation Ids of its sale
  int LargeurNom = -1;          // the width NomCoupe was cut for
  QString NomCoupe;
};

// The paint callbacks of the planning grid and of the meals grid, reading
// the display table (TAffPlanning) and its rows.
class TPeintrePlanning {
public:
  explicit TPeintrePlanning(TAffPlanning& Table);

  TAffPlanning& Table;
  bool AvecRepas = true;    // the meals module: meal counts on the stays
  bool VueSemaine = false;  // the titles of header line 0
  QPixmap ImageRendezVous;  // drawn on event days
  QPixmap GlypheArgent;     // the payment mark
  // The observation icon of an index (Id - 1); a null picture when none.
  std::function<QPixmap(int Index)> ImageObservation;

  // Forgets what was kept of the stays and the days (after a rebuild).
  void Oublier();

  // --- planning grid ---
  void DessinerEnteteHebergement(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCelluleHebergement(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerEnteteJour(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCelluleJour(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerSurcouche(TGrillePlanning& Grille, QPainter& P);

  // --- meals grid ---
  void DessinerLibelleRepas(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCelluleRepas(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);

  // The colour of a day index of the range (kept per range and day).
  QColor CouleurJourIndex(int Index);
  const TInfoSejour* InfoSejour(int32_t Id);

private:
  void DessinerBloc(QPainter& P, int32_t Id, const TInfoSejour& S, const TBlocSejour& Bloc);
  // Base: the cell of the row's left shown column.
  void DessinerRepasSejour(TGrillePlanning& Grille, QPainter& P, const class TLignePlanning& Ligne,
                           const TInfoSejour& S, const QRect& Base);
  const QPixmap& IconeTaille(int Index, int Taille);

  std::unordered_map<int32_t, TInfoSejour> Sejours;
  std::vector<QColor> Couleurs;  // per day index
  std::vector<TEnteteJour> Entetes;
  TJour JourCouleurs = 0;        // the range's first day they were made for
  TJour AujourdhuiCouleurs = 0;  // the day they took as today
  QHash<quint64, QPixmap> Icones;
};

// Converts a rectangle of the drawing rules to Qt and back.
QRect VersQRect(const TRectPlanning& R);
TRectPlanning DepuisQRect(const QRect& R);
