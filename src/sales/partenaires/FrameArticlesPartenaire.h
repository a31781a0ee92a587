#pragma once
// What the products frame of a selling partner and the gift-box frame of a
// gift-box partner share: on a white frame, a bold title, the grid of the
// partner's rows and below it "Ajouter", "Modifier..." and "Supprimer".
// Each frame adds its columns and its table of rows, and says what its
// buttons do.

#include <QFrame>

#include "LibKOVA/controls/KOVAListe.h"

class QLabel;
class QResizeEvent;
class TKOVABitBtn;
class TPartenaire;
class TTableArticle;

// A bold button of the partners' screens, 100 pixels wide.
TKOVABitBtn* BoutonListePartenaire(QWidget* Parent, const char* Texte);

class TFrameArticlesPartenaire : public QFrame {
  Q_OBJECT
public:
  QWidget* PanelListe = nullptr;
  QLabel* PanelTitreListe = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;

  // The rows of the partner (none without partner) filled afresh.
  void SetPartenaire(TPartenaire* APartenaire);
  // The grid's total width.
  int GetLargeur() const;
  void PanelListeResize();
  // "Ajouter" while a partner is shown, the other two while a row is selected.
  void ActualiserBoutons();
  virtual void BtnAjouterMouseUp() = 0;
  virtual void BtnModifierMouseUp() = 0;
  virtual void BtnSupprimerMouseUp() = 0;

protected:
  // The frame named Nom, its grid NomListe with no column yet; the frame
  // that derives gives the grid its columns and calls AttacherTable.
  TFrameArticlesPartenaire(QWidget* AOwner, const char* Nom, const char* NomListe,
                           TKOVAListe::TGenreSelection Selection);
  void resizeEvent(QResizeEvent* E) override;
  // The table of rows shown, owned by the frame that derives (which frees
  // PanelListe before it): handed to the grid, the buttons set.
  void AttacherTable(TTableArticle* ATable);
  // The table of rows given the partner and refilled.
  virtual void RemplirTable(TPartenaire* APartenaire) = 0;
  void Rafraichir();
  TPartenaire* PartenaireAffiche() const { return FPartenaire; }

  TKOVAListe* Grille = nullptr;

private:
  TTableArticle* FTable = nullptr;
  TPartenaire* FPartenaire = nullptr;
};
