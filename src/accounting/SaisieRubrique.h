#pragma once
// The heading editor of the two statements: one heading of the income
// statement or of the balance sheet created or changed in a modal dialog
// (its label or its being a blank line, bold style, indent, kind, linked
// accounts). Every change is written to the base at once and raises the
// change level (1 presentation, 2 amounts); the level only rises during an
// opening, and the screen that opened the dialog recomputes its statement
// when it is told of a level above 0. TFicheSaisieRubrique holds what both
// statements share; each statement gives its linked-account rows, the
// account classes it accepts and its recomputation.
#include <cstdint>
#include <functional>

#include "shell/FicheSaisie.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TCompte;
class TDataResultat;
class TFicheSaisieLibelle;
class TKOVAListe;
class TKOVASpeedButton;
class TRubrique;
class TTableAffRelationResultat;
class TTableArticle;
class TTableDataResultat;

class TFicheSaisieRubrique : public TFicheSaisie {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;
  static constexpr const char* QuestionSupprimer = "Souhaitez vous supprimer la sélection ?";

  explicit TFicheSaisieRubrique(QWidget* AOwner = nullptr);
  ~TFicheSaisieRubrique() override;

  // The "Insérer" and "Type de rubrique" groups are their panels.
  QWidget* PanelHaut = nullptr;
  QGroupBox* GBLigne = nullptr;
  QCheckBox* CBLigne = nullptr;
  QWidget* PanelLibelle = nullptr;
  QWidget* PanelStyle = nullptr;
  QCheckBox* CBGras = nullptr;
  QCheckBox* CBSans = nullptr;
  QCheckBox* CBMoyenne = nullptr;
  QCheckBox* CBLarge = nullptr;
  QWidget* PanelGenre = nullptr;
  QGroupBox* GBGenre = nullptr;
  QCheckBox* CBLienCompte = nullptr;
  QCheckBox* CBTotalPartiel = nullptr;
  QCheckBox* CBTotalGeneral = nullptr;
  QGroupBox* GBCompte = nullptr;
  TKOVAListe* ListeCompte = nullptr;
  QWidget* PanelTotaux = nullptr;
  QLabel* LabelTotal = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnApercu = nullptr;
  // The balance sheet's depreciation entry; nullptr for the income
  // statement.
  TKOVASpeedButton* BtnAmorti = nullptr;
  QWidget* PanelLegende = nullptr;
  TFicheSaisieLibelle* PageLibelle = nullptr;

  // The heading edited (of the open base, not owned).
  TRubrique* Rubrique = nullptr;
  uint8_t Modifie = 0;
  uint8_t LigneVide = 0;
  uint8_t ModeModification = 0;
  // 0 nothing, 1 presentation changed, 2 amounts changed.
  uint8_t NiveauModification = 0;
  // Fired at every closing and after "Suivant"; the screen recomputes its
  // statement when the level is not 0.
  std::function<void(QObject* Sender)> SurModification;

  void SetRubrique(TRubrique* ARubrique);
  // "Suivant" hidden in modification mode.
  void SetModeModification(bool Mode);
  // The level becomes N unless it is 2 already or N is 0.
  void SetNiveauModification(uint8_t N);
  void ActualiserControles();
  void SignalerModification();

  // The dialog's events.
  void Afficher();
  bool Suivant();
  void Annuler();
  void Fermer();

  void LibelleChange();
  void CBLigneClick();
  void CBStyleClick(QCheckBox* Case);
  void CBMargeClick(QCheckBox* Case);
  void CBGenreClick(QCheckBox* Case);
  void BtnAjouterMouseUp();
  void BtnSupprimerMouseUp();
  void Apercu();
  void ListeCompteSurSelection();
  void PanelBoutonListeResize();

protected:
  // What each statement gives.
  virtual size_t LongueurLibelle() const = 0;
  virtual TTableArticle& Lignes() = 0;
  // The account rows of the heading made again.
  virtual void RemplirRelations() = 0;
  // The statement computed again.
  virtual void Recalculer() = 0;
  // The account of a row, nullptr when gone.
  virtual TCompte* CompteLigne(const TKOVAArticle* Ligne) const = 0;
  // Deletes the row's link; False when it is gone.
  virtual bool SupprimerLigne(TKOVAArticle* Ligne) = 0;
  // The error shown when the account does not suit the heading's side;
  // nullptr when it does.
  virtual const char* RefusCompte(const TCompte* Compte) const = 0;
  virtual void AjouterLien(TCompte& Compte) = 0;
  // The account detail window; True when a record was changed from it.
  virtual bool AfficherDetail(TCompte& Compte) = 0;
  virtual void CreerColonnes() = 0;
  // Before the account list opens on "Ajouter...": the class it shows.
  virtual void PreparerChoixCompte() {}
  virtual void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) = 0;
  // The account list made again and repainted.
  void Reconstruire();

  bool eventFilter(QObject* Objet, QEvent* E) override;
};

class TFicheSaisieRubriqueResultat : public TFicheSaisieRubrique {
  Q_OBJECT
public:
  explicit TFicheSaisieRubriqueResultat(QWidget* AOwner = nullptr);
  ~TFicheSaisieRubriqueResultat() override;

  TTableAffRelationResultat* Relations = nullptr;  // owned
  TTableDataResultat* DataResultat = nullptr;      // the screen's, not owned

  void SetDataResultat(TTableDataResultat* Table);

protected:
  size_t LongueurLibelle() const override { return 50; }
  TTableArticle& Lignes() override;
  void RemplirRelations() override;
  void Recalculer() override;
  TCompte* CompteLigne(const TKOVAArticle* Ligne) const override;
  bool SupprimerLigne(TKOVAArticle* Ligne) override;
  const char* RefusCompte(const TCompte* Compte) const override;
  void AjouterLien(TCompte& Compte) override;
  bool AfficherDetail(TCompte& Compte) override;
  void CreerColonnes() override;
  void PreparerChoixCompte() override;
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};
