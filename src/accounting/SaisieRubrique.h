#pragma once
// The heading editor of the two statements: one heading of the income
// statement or of the balance sheet created or changed in a modal dialog
// (its label or its being a blank line, bold style, indent, kind, linked
// accounts). Every change is shown in the dialog's statement at once and
// raises the change level (1 presentation, 2 amounts); the dialog is a
// transaction (FicheListe.h): "Valider" keeps the changes, "Annuler", Esc
// and the close box put the headings, their links and the mark back as the
// dialog found them (a new heading made for it goes). The level only rises
// during an opening, and the screen that opened the dialog recomputes its
// statement when it is told of a level above 0. TFicheSaisieRubrique holds what both
// statements share, TFicheSaisieRubriqueDe what follows from the types of
// a statement's rows and data; each statement gives its amount columns,
// the account classes it accepts and its links.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/FicheSaisie.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TAffRelationEtat;
class TCompte;
class TDataResultat;
class TFicheSaisieLibelle;
class TKOVAListe;
class TKOVASpeedButton;
class TRubrique;
class TTableRubrique;
class TTableAffRelationBilan;
class TTableAffRelationResultat;
class TTableArticle;
class TTableDataBilan;
class TTableDataResultat;

// The columns of the linked accounts: the account's code and label, then
// the amounts; UTF-8 titles over subtitles, and widths.
struct TColonnesRubrique {
  const char* const* Titres;
  const char* const* SousTitres;
  const int* Largeurs;
  int Nombre;
};

class TFicheSaisieRubrique : public TFicheSaisie {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;
  static constexpr const char* QuestionSupprimer = "Souhaitez vous supprimer la sélection ?";

  // NombreTotaux: the amount columns of the totals row, of 100 pixels.
  TFicheSaisieRubrique(QWidget* AOwner, int NombreTotaux);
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

  // The heading edited (of the open base, not owned), its table and Id
  // (by which it is found again once the base is put back).
  TRubrique* Rubrique = nullptr;
  TTableRubrique* TableRubrique = nullptr;
  int32_t IdRubrique = 0;
  // "Suivant" kept the heading: the next one is made as the dialog shows
  // again (within the entry that follows).
  uint8_t SuivanteDemandee = 0;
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
  // The base put back as the dialog found it: the heading looked up again.
  void Remise();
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
  // What each statement gives. The editor's own limit on the label typed,
  // under the model's width; 0: none, the model alone refusing a label over
  // its width.
  virtual size_t LimiteLibelle() const { return 0; }
  virtual TTableArticle& Lignes() = 0;
  // The account rows of the heading made again.
  virtual void RemplirRelations() = 0;
  // The statement computed again.
  virtual void Recalculer() = 0;
  // Deletes the row's link; False when it is gone.
  virtual bool SupprimerLigne(TKOVAArticle* Ligne) = 0;
  // The error shown when the account does not suit the heading's side;
  // nullptr when it does.
  virtual const char* RefusCompte(const TCompte* Compte) const = 0;
  virtual void AjouterLien(TCompte& Compte) = 0;
  // The account detail window; True when a record was changed from it.
  virtual bool AfficherDetail(TCompte& Compte) = 0;
  // Before the account list opens on "Ajouter...": the class it shows.
  virtual void PreparerChoixCompte() {}
  // The text of an amount column of a row (0 the first after the account's
  // label) and of a column of the totals row.
  virtual std::string TexteMontant(const TAffRelationEtat& Ligne, int Colonne) const = 0;
  virtual std::string TexteTotal(int Colonne) const = 0;
  // A double click on a cell of the account list: on an amount, the
  // account's detail.
  virtual void ModifierCellule(TKOVAListe* S, int Colonne, int Ligne);
  // The account list's columns.
  void CreerColonnes(const TColonnesRubrique& Colonnes);
  // The account list made again and repainted.
  void Reconstruire();

  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  // The account of a row, nullptr when gone.
  static TCompte* CompteLigne(const TKOVAArticle* Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne);
};

// What follows from the statement's types: the heading's rows (TTable,
// owned) and the statement of the screen that opened the dialog (TData,
// not owned), computed again after every change of amounts. Made for the
// two statements only.
template <class TTable, class TData>
class TFicheSaisieRubriqueDe : public TFicheSaisieRubrique {
public:
  ~TFicheSaisieRubriqueDe() override;

  std::unique_ptr<TTable> Relations;
  TData* DataEtat = nullptr;  // the screen's, not owned

  // The statement whose per-account sums the rows show; the rows again.
  void SetDataEtat(TData* Table);

protected:
  TFicheSaisieRubriqueDe(QWidget* AOwner, int NombreTotaux, const TColonnesRubrique& Colonnes);

  TTableArticle& Lignes() override;
  void RemplirRelations() override;
  void Recalculer() override;
  bool SupprimerLigne(TKOVAArticle* Ligne) override;
};

extern template class TFicheSaisieRubriqueDe<TTableAffRelationResultat, TTableDataResultat>;
extern template class TFicheSaisieRubriqueDe<TTableAffRelationBilan, TTableDataBilan>;

class TFicheSaisieRubriqueResultat
    : public TFicheSaisieRubriqueDe<TTableAffRelationResultat, TTableDataResultat> {
  Q_OBJECT
public:
  explicit TFicheSaisieRubriqueResultat(QWidget* AOwner = nullptr);

protected:
  size_t LimiteLibelle() const override { return 50; }
  const char* RefusCompte(const TCompte* Compte) const override;
  void PreparerChoixCompte() override;
  void AjouterLien(TCompte& Compte) override;
  bool AfficherDetail(TCompte& Compte) override;
  std::string TexteMontant(const TAffRelationEtat& Ligne, int Colonne) const override;
  std::string TexteTotal(int Colonne) const override;
};
