#pragma once
// The balance sheet page: the statement of year n and n-1 in a two-sided
// grid with two header rows (assets left with gross, depreciation, net n
// and net n-1; liabilities right with n and n-1), laid out by the headings
// of the assets and liabilities sides. The statement is also computed after
// each change of the headings' links or depreciation.
#include <memory>

#include "accounting/AffListeBilan.h"
#include "accounting/EtatDeuxCotes.h"
#include "model/Rubrique.h"
#include "model/livres/DataBilan.h"

class TQRBilan;

class TFicheListeBilan : public TFicheEtatDeuxCotes {
  Q_OBJECT
public:
  // The statement of the base's current fiscal year, computed, the grid
  // and the selector.
  explicit TFicheListeBilan(QWidget* AOwner = nullptr);
  ~TFicheListeBilan() override;

  // The side commands by name (those of Commandes).
  TKOVASpeedButton* BtnAjouterActif = nullptr;
  TKOVASpeedButton* BtnModifierActif = nullptr;
  TKOVASpeedButton* BtnSupprimerActif = nullptr;
  TKOVASpeedButton* BtnDescendreActif = nullptr;
  TKOVASpeedButton* BtnMonterActif = nullptr;
  TKOVASpeedButton* BtnAjouterPassif = nullptr;
  TKOVASpeedButton* BtnModifierPassif = nullptr;
  TKOVASpeedButton* BtnSupprimerPassif = nullptr;
  TKOVASpeedButton* BtnDescendrePassif = nullptr;
  TKOVASpeedButton* BtnMonterPassif = nullptr;
  // The statement shown: the open file's kept one of the current fiscal
  // year (the page's own without a file).
  TTableDataBilan* DataBilan = nullptr;

  std::unique_ptr<TQRBilan> PreparerImpression() const;

protected:
  TTableDataEtat& Donnees() const override { return *DataBilan; }
  void LierDonnees(TKOVABase* Base, const TExercice* Exercice, bool& AJour) override;
  void DonneesCalculees(TKOVABase& Base) override;
  TTableRubrique& Rubriques(TKOVABase& Base) const override;
  int NombreColonnes() const override { return NombreColonnesBilan; }
  uint8_t CoteColonne(int Colonne) const override { return CoteColonneBilan(Colonne); }
  bool EstLibelle(int Colonne) const override { return EstLibelleBilan(Colonne); }
  int LargeurColonneGrille(int Largeur, int Colonne) const override { return LargeurColonneBilan(Largeur, Colonne); }
  int LargeurMontant(int Largeur) const override { return LargeurColonneBilan(Largeur); }
  void DessinerEntete(TKOVAListe* S, const QRect& Cellule, int Colonne, int Ligne) override;
  bool LireCellule(const TKOVAArticle* Ligne, int Colonne, TCellule& Cellule) const override;
  TRubrique* RubriqueLigne(int Ligne, uint8_t Cote) const override;
  std::string TitreSelecteur() const override { return TitreSelecteurBilan(*DataBilan); }
  std::string Avertissement() const override { return DataBilan->MessageComptesNonLies(); }
  bool SelectionnerDonnees(TKOVABase& Base, int Colonne, int Ligne) override;
  std::array<bool, 2> CommandesActives() const override;
  TRubrique* RubriqueSelectionnee(uint8_t Cote) const override { return RubriqueSelectionneeBilan(*DataBilan, Cote); }
  std::unique_ptr<TFicheSaisieRubrique> CreerEditeur() const override;
  std::unique_ptr<TQRRapport> Impression() const override;

private:
  std::unique_ptr<TTableDataBilan> FPropre;
  // The kept statement shown, held should the file go first.
  std::shared_ptr<TTableDataBilan> FGarde;
};

// The page's procedures, for the statements screen that docks it.
void AfficherListeBilan(QWidget* Panneau);
// Nothing when the page is not shown.
void LibererListeBilan();
// The grid repainted (not computed again).
void ActualiserListeBilan();
// The page shown, nullptr when none.
TFicheListeBilan* FicheListeBilan();
