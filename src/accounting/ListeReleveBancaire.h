#pragma once
// The bank statements screen (view 40600000, "  Relevés bancaires :"): the
// monthly statements of the bank account chosen above the list, the
// commands to add the coming months, rename, delete the unused ones, and the
// check mark that marks every movement of a statement reconciled. Beside the
// list, in the panel the screen lends to its view node, the display engine
// shows the selected statement's movements (view 40601000). The rules are in
// AffReleves.h; the dialog asks up to which month statements are made.
#include "accounting/ListeReleves.h"
#include "shell/AffBancaire.h"

class QComboBox;
class QLabel;
class TCompteBancaire;
class TTableVues;

class TFicheListeReleveBancaire : public TFicheListeReleves {
  Q_OBJECT
public:
  static constexpr int ColonnePointe = 3;

  explicit TFicheListeReleveBancaire(QWidget* AOwner = nullptr);
  ~TFicheListeReleveBancaire() override;

  TTableAffReleveBancaire Table;

  QWidget* PanelListe = nullptr;
  QWidget* PanelCompteBQ = nullptr;
  QLabel* LabelCompte = nullptr;
  QComboBox* CBCompteBQ = nullptr;
  TKOVASpeedButton* BtnGerer = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimerNul = nullptr;

  void FormCreate();
  void FormDestroy();
  // The bank accounts in the combo box, the current one chosen.
  void RemplirComptes();
  // The rows made again from the base.
  void Reconstruire();
  // The combo box, the grid scrolled to the selection, the panel and the
  // buttons.
  void Actualiser() override;
  void Retailler() override;
  // The bank account at that place of the combo box becomes the current one.
  void CBCompteBQSelect(int Index);
  void BtnGererMouseUp();
  void BtnAjouterMouseUp() override;
  void SupprimerSelection() override;
  // "Renommer :" on the selected statement; True when it was renamed.
  bool BtnRenommerMouseUp();
  void BtnSupprimerNulMouseUp();
  // A double click on the "." of a data row.
  void BasculerPointe(int Ligne);

protected:
  TTableArticle& Lignes() override { return Table; }
  TTableArticle& Releves(TKOVABase& Base) const override;
  bool IdReleve(const TKOVAArticle* Ligne, int32_t& Id) const override {
    return IdReleveDe<TAffReleveBancaire>(Ligne, Id);
  }
  void SelectionChangee() override;
  bool EtatLigne(int Ligne, TEtatReleve& Etat) const override;
  QString TexteCellule(int Colonne, int Ligne) const override;
  int AlignementCellule(int Colonne) const override;
  void DoubleClic(int Colonne, int Ligne) override;

private:
  // The movements view follows the base's selected statement.
  void ActualiserMouvements();
};

// "Nouveau relevé : " for a bank account: its name, the first day, and the
// month and year of the end.
class TFicheSaisieReleveBancaire : public TFicheSaisieReleve {
  Q_OBJECT
public:
  explicit TFicheSaisieReleveBancaire(QWidget* AOwner = nullptr);

  int DerniereAnnee = 0;

  QLabel* LabelCompte = nullptr;
  QLabel* PanelCompteBQ = nullptr;

  // The first day, the bank account named, both lists filled (the first
  // item of each chosen).
  void Preparer(TJour ADebut, int ADerniereAnnee, const TCompteBancaire* Compte);

protected:
  std::vector<TMoisReleve> MoisOfferts() const override;
};

// The dialog for the base's default bank account (False at once without
// one): True on "Valider", Fin then the last day of the chosen month.
bool SaisirReleveBancaire(TJour& Debut, TJour& Fin);
// The same naming the bank account whose statements are made.
bool SaisirReleveBancaireDuCompte(const TCompteBancaire* Compte, TJour& Debut, TJour& Fin);

// The screen of view 40600000 while it is shown, nullptr else.
TFicheListeReleveBancaire* FicheListeReleveBancaire();

void EnregistrerListeReleveBancaire(TTableVues& Table);
