#pragma once
// The rates view as a frame with a navigation bar, for the screens that
// show the tariffs of the items selected in a list beside it (supplements,
// meals, stay packages): the same list and commands as the form of
// FicheAffichageTarifArticle.h, never with activation.

#include "sales/tarifs/FicheAffichageTarifArticle.h"

class TFrameNavigationArticle;
class TTableArticle;

class TFrameAffichageTarifArticle : public TVueTarifArticle {
  Q_OBJECT
public:
  explicit TFrameAffichageTarifArticle(QWidget* AOwner = nullptr);

  static constexpr int HauteurCommande = 25;

  TFrameNavigationArticle* Navigation = nullptr;

  // Each stores its key and rebuilds when it changed.
  void SetTableTarif(TTableTarifCompose* Table);
  void SetArticle(int32_t Id);
  // The total width of the list's shown columns.
  int32_t GetLargeurListe() const;
  // The refresh hook, also run when the navigation bar moves: the display
  // table filled again with the keys, the list and the buttons refreshed.
  virtual void Actualiser();

protected:
  void resizeEvent(QResizeEvent* E) override;
  void Reconstruire() override { Actualiser(); }
  void FrameResize();
  // The bar counts the items selected in Articles; the one at its position
  // is shown under Table (the bar titled with Nom), then the list refreshed.
  void SuivreSelection(TTableTarifCompose* Table, const TTableArticle& Articles,
                       std::string (*Nom)(const TKOVAArticle* Article));
};

// The tariffs of the stay packages selected in the base, one at a time
// under the navigation bar.
class TFrameAffichageTarifForfaitSejour : public TFrameAffichageTarifArticle {
  Q_OBJECT
public:
  explicit TFrameAffichageTarifForfaitSejour(QWidget* AOwner = nullptr);

  // The bar counts the selected stay packages; the one at its position
  // becomes the item shown (the bar titled with its name); then the list
  // and the buttons are refreshed.
  void Actualiser() override;
};

// The tariffs of the supplements selected in the base, one at a time.
class TFrameAffichageTarifSupplement : public TFrameAffichageTarifArticle {
  Q_OBJECT
public:
  using TFrameAffichageTarifArticle::TFrameAffichageTarifArticle;
  void Actualiser() override;
};

// The tariffs of the meals selected in the base, one at a time.
class TFrameAffichageTarifRepas : public TFrameAffichageTarifArticle {
  Q_OBJECT
public:
  using TFrameAffichageTarifArticle::TFrameAffichageTarifArticle;
  void Actualiser() override;
};
