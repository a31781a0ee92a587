#pragma once
// The VAT statements screen (view 40700000, "  Relevé des taxes  (TVA) :"):
// every VAT statement of the base, the commands to add the coming months or
// quarters and to delete the statements that nothing uses (in red), the
// check mark of a statement, and in its right part the VAT movements view
// of the selected statement, docked there. The rules are in AffReleves.h;
// the dialog asks the statements' frequency and up to which month they are
// made.
#include "accounting/ListeReleves.h"
#include "shell/AffBancaire.h"

class QGroupBox;
class QRadioButton;
class TFicheAffichageMouvementTaxe;
class TTableVues;

class TFicheListeReleveTVA : public TFicheListeReleves {
  Q_OBJECT
public:
  static constexpr int ColonnePointe = 4;

  explicit TFicheListeReleveTVA(QWidget* AOwner = nullptr);
  ~TFicheListeReleveTVA() override;

  TTableAffReleveTVA Table;

  // The VAT movements of the selected statement, docked in PanelAffichage
  // while the screen is shown.
  TFicheAffichageMouvementTaxe* VueTaxe = nullptr;

  void FormCreate();
  void FormDestroy();
  // The panel and "Supprimer" while a row is selected, the VAT movements
  // view rebuilt for it.
  void ActualiserAffichage();
  // ActualiserAffichage, then the grid scrolled to the selection (the rows
  // are not made again).
  void Actualiser() override;
  void Retailler() override;
  void BtnAjouterMouseUp() override;
  void SupprimerSelection() override;
  // Every statement selected.
  void ToutSelectionner();
  // A double click on the "." of a data row.
  void BasculerPointe(int Ligne);

protected:
  TTableArticle& Lignes() override { return Table; }
  TTableArticle& Releves(TKOVABase& Base) const override;
  bool IdReleve(const TKOVAArticle* Ligne, int32_t& Id) const override { return IdReleveDe<TAffReleveTVA>(Ligne, Id); }
  void SelectionChangee() override { ActualiserAffichage(); }
  bool EtatLigne(int Ligne, TEtatReleve& Etat) const override;
  QString TexteCellule(int Colonne, int Ligne) const override;
  int AlignementCellule(int Colonne) const override;
  void DoubleClic(int Colonne, int Ligne) override;

private:
  // The rows made again, the grid scrolled to the selection, the panel.
  void Reconstruire();
};

// "Nouveau relevé : ": the frequency of the statements (the base's option,
// changed at once), the first day, and the month and year of the end.
class TFicheSaisieReleveTVA : public TFicheSaisieReleve {
  Q_OBJECT
public:
  explicit TFicheSaisieReleveTVA(QWidget* AOwner = nullptr);

  QGroupBox* GBFrequence = nullptr;
  QRadioButton* RBMensuel = nullptr;
  QRadioButton* RBTrimestriel = nullptr;

  // The first day; the chosen year and month those of the first day; both
  // lists filled and the base's frequency shown.
  void Preparer(TJour ADebut);
  // Tag 0 monthly, 1 quarterly.
  void RBFrequenceMouseUp(int Tag);

protected:
  std::vector<TMoisReleve> MoisOfferts() const override;

private:
  bool Trimestriel() const;
};

// The dialog: True on "Valider", Fin then the last day of the chosen month.
bool SaisirReleveTVA(TJour& Debut, TJour& Fin);

// The screen of view 40700000 while it is shown, nullptr else.
TFicheListeReleveTVA* FicheListeReleveTVA();

void EnregistrerListeReleveTVA(TTableVues& Table);
