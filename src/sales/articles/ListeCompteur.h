#pragma once
// The counters screen (view 30410000): under a title strip with the tariff
// date, the list of the meters of the house (water, power, gas...) with
// their unit price at that date, red when no meter reading uses them, and
// on the right the dated tariffs of the first selected counter (the rates
// view 30301000, which the display form docks into PanelAffichage). From
// the list the user adds a counter (the article wizard), renames it (the
// label dialog or its cell) and deletes the selection (the used ones stay).

#include <QPointer>

#include "sales/articles/AffCompteur.h"
#include "sales/articles/AffichageListeRessource.h"

class QLabel;
class QRect;
class TFicheAffichageTarifArticle;
class TKOVASpeedButton;
class TTableVues;

class TFrameListeCompteur : public TFrameListeRessourcePrix {
  Q_OBJECT
public:
  explicit TFrameListeCompteur(QWidget* AOwner = nullptr);
  ~TFrameListeCompteur() override;

  TTableAffListeCompteur TableAff;
  // "Supprimer les compteurs non utilisés (en rouge)": no action.
  TKOVASpeedButton* BtnSupprimerNul = nullptr;

  void ReporterSelection() override;
  void Actualiser() override;
  void SupprimerSelection() override;
  void ModifierSelection() override { Modifier(); }
  void FListeRessourceSurTriChange(int) override {}
  void DoubleClic(int Colonne, int Ligne) override;
  void Ajouter() override;
  // "Modifier...": the first selected counter renamed through the label
  // dialog.
  void Modifier() override;

protected:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;

private:
  // The name given through the counters table; refused: the error box.
  bool Renommer(int32_t IdCompteur, const std::string& Nom);
};

class TFicheListeCompteur : public TFrameAffichageListeRessource {
  Q_OBJECT
public:
  static constexpr int32_t Tag = 30410000;
  static constexpr int32_t TagTarif = 30301000;

  explicit TFicheListeCompteur(QWidget* AOwner = nullptr);
  ~TFicheListeCompteur() override;

  TFrameListeCompteur* ListeCompteur() const { return static_cast<TFrameListeCompteur*>(FrameListe); }
  // The rates view docked beside the list, nullptr when none is shown.
  static TFicheAffichageTarifArticle* VueTarif();

  int32_t GetLargeurTarif() const override;
  // The rates view bound to the counter tariffs, the date, the list, and the
  // rates of the first selected counter beside it.
  void Actualiser() override;
  // The counters of the selected rows selected in the base, then the
  // screen refreshed.
  void ListeCompteurSurSelection();
  void SupprimerSelection();
};

void AfficherListeCompteur(QWidget* Panneau);

void EnregistrerListeCompteur(TTableVues& Table);
