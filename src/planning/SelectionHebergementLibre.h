#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "LibKOVA/core/Calendrier.h"

class QDateEdit;
class THebergement;
class TKOVABitBtn;
class TKOVAListe;
class TTableHebergement;

// The free-unit picker ("  Hébergements libres :"): a period of nights
// chosen by its arrival and its departure (the day after the last night),
// and the units free over the whole period in the order of their names;
// the user picks one or more.
class TFicheSelectionHebergementLibre : public QDialog {
  Q_OBJECT
public:
  static constexpr int Largeur = 336;

  explicit TFicheSelectionHebergementLibre(QWidget* AOwner = nullptr);
  ~TFicheSelectionHebergementLibre() override;

  TSynchroPeriode Periode;
  // The free units of the period (not owning), in name order.
  std::unique_ptr<TTableHebergement> TableLibre;
  QDateEdit* DTPDebut = nullptr;  // "arrivée :", the first night
  QDateEdit* DTPFin = nullptr;    // "départ :", the last night + 1
  TKOVAListe* ListeSelection = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // The period set (the last night, then the first), the pickers and the
  // list following.
  void SetPeriode(TJour PremiereNuit, TJour DerniereNuit);
  void DTPDebutChange();
  void DTPFinChange();
  // The units chosen, in selection order.
  std::vector<THebergement*> Choix() const;

private:
  void PeriodeChange();
  void ActualiserBoutons();
  bool FSynchro = false;
};

// The modal picker on the period given: on OK the chosen period is written
// back and the chosen units are appended to the list, in selection order.
bool SelectionnerHebergementsLibres(TJour& PremiereNuit, TJour& DerniereNuit, std::vector<THebergement*>& Liste);
