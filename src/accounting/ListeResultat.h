#pragma once
// The income statement page: the statement of year n and n-1 in a
// two-sided grid with one header row (charges left, products right, each
// with n and n-1), laid out by the headings of the charges and products
// sides.
#include <memory>

#include "accounting/AffListeResultat.h"
#include "accounting/EtatDeuxCotes.h"
#include "model/Rubrique.h"
#include "model/livres/DataResultat.h"

class TQRResultat;

class TFicheListeResultat : public TFicheEtatDeuxCotes {
  Q_OBJECT
public:
  // The statement of the base's current fiscal year, computed, the grid
  // and the selector.
  explicit TFicheListeResultat(QWidget* AOwner = nullptr);
  ~TFicheListeResultat() override;

  // The side commands by name (those of Commandes).
  TKOVASpeedButton* BtnAjouterCharge = nullptr;
  TKOVASpeedButton* BtnModifierCharge = nullptr;
  TKOVASpeedButton* BtnSupprimerCharge = nullptr;
  TKOVASpeedButton* BtnDescendreCharge = nullptr;
  TKOVASpeedButton* BtnMonterCharge = nullptr;
  TKOVASpeedButton* BtnAjouterProduit = nullptr;
  TKOVASpeedButton* BtnModifierProduit = nullptr;
  TKOVASpeedButton* BtnSupprimerProduit = nullptr;
  TKOVASpeedButton* BtnDescendreProduit = nullptr;
  TKOVASpeedButton* BtnMonterProduit = nullptr;
  // The statement shown: the open file's kept one of the current fiscal
  // year (the page's own without a file).
  TTableDataResultat* DataResultat = nullptr;

  std::unique_ptr<TQRResultat> PreparerImpression() const;

protected:
  TTableDataEtat& Donnees() const override { return *DataResultat; }
  void LierDonnees(TKOVABase* Base, const TExercice* Exercice, bool& AJour) override;
  void DonneesCalculees(TKOVABase& Base) override;
  TTableRubrique& Rubriques(TKOVABase& Base) const override;
  int NombreColonnes() const override { return NombreColonnesResultat; }
  uint8_t CoteColonne(int Colonne) const override { return CoteColonneResultat(Colonne); }
  bool EstLibelle(int Colonne) const override { return Colonne == crLibelleCharge || Colonne == crLibelleProduit; }
  int LargeurColonneGrille(int Largeur, int Colonne) const override { return LargeurColonneResultat(Largeur, Colonne); }
  int LargeurMontant(int Largeur) const override { return LargeurColonneResultat(Largeur); }
  void DessinerEntete(TKOVAListe* S, const QRect& Cellule, int Colonne, int Ligne) override;
  bool LireCellule(const TKOVAArticle* Ligne, int Colonne, TCellule& Cellule) const override;
  TRubrique* RubriqueLigne(int Ligne, uint8_t Cote) const override;
  std::string TitreSelecteur() const override;
  bool SelectionnerDonnees(TKOVABase& Base, int Colonne, int Ligne) override;
  std::array<bool, 2> CommandesActives() const override;
  TRubrique* RubriqueSelectionnee(uint8_t Cote) const override { return RubriqueSelectionneeResultat(*DataResultat, Cote); }
  std::unique_ptr<TFicheSaisieRubrique> CreerEditeur() const override;
  std::unique_ptr<TQRRapport> Impression() const override;

private:
  std::unique_ptr<TTableDataResultat> FPropre;
  // The kept statement shown, held should the file go first.
  std::shared_ptr<TTableDataResultat> FGarde;
};

// The page's procedures, for the statements screen that docks it.
void AfficherListeResultat(QWidget* Panneau);
// Nothing when the page is not shown.
void LibererListeResultat();
// The grid repainted (not computed again).
void ActualiserListeResultat();
// The page shown, nullptr when none.
TFicheListeResultat* FicheListeResultat();
