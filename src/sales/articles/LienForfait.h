#pragma once
// The package links frame: for one package at a time among those selected
// beside it (navigation bar), every accommodation unit with a tick when
// the package may be sold with it; a double click in "Lié" links or
// unlinks. With Prestation set it works on service packages and services.
// (Unit FrmAffichageLienForfait of the former layout.)

#include <QFrame>
#include <cstdint>

#include "sales/articles/AffLienForfait.h"

class QLabel;
class QRect;
class TFrameNavigationArticle;
class TKOVAListe;

class TFrameLienForfait : public QFrame {
  Q_OBJECT
public:
  // Prestation: service packages and services (else stay packages and units).
  explicit TFrameLienForfait(QWidget* AOwner = nullptr, bool Prestation = false);
  ~TFrameLienForfait() override;

  static constexpr const char* TexteLegende =
      "      Un double-clic active ou désactive le lien forfait-hébergement. Seuls les forfaits liés à "
      "l'hébergement seront présents dans la fenêtre de sélection pour la facturation.";

  QLabel* PanelTitre = nullptr;
  TFrameNavigationArticle* Navigation = nullptr;
  TKOVAListe* ListeActivation = nullptr;
  QWidget* PanelLegende = nullptr;
  QLabel* ImageInfo = nullptr;
  QLabel* LabelInfo = nullptr;
  TTableAffLienForfait TableAff;

  void CreerColonnes();
  // Shows the links of the selected package at the bar's position.
  void Actualiser();
  int32_t GetLargeurListe() const;
  void ListeActivationSurTriChange(int Colonne);
  void NavigationChangee() { Actualiser(); }
  // The double click on "Lié" of a data row (0 the first shown).
  void BasculerLigne(int Ligne);

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void Disposer();
};
