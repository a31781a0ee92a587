#pragma once
// The modal window "Détail du compte sélectionné" shared by the income
// statement and the balance sheet: the postings of the current fiscal year
// on one account and its sub-accounts, grouped by piece (a heading row, the
// entries, a sub-total row), the grand totals under the grid, and the three
// list commands. A double click opens the sale, expense or movement behind a
// row in its editor; once an editor reports a change the listing is made
// again and the window can only be closed with "Valider", answering that
// something changed. Each statement gives its columns, its listing and the
// texts of its rows.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/livres/GardesEcrans.h"
#include "shell/FicheSaisie.h"

class QRect;
class TCompte;
class TDepense;
class TKOVAArticle;
class TKOVABase;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TMouvementCompte;
class TTableDetailEtat;
class TVente;

// A column of the detail grid: its two header lines, width and alignment
// (0 left, 1 right). The first five are the same in both statements: the
// account's code and label, the journal, the piece number and the lettering;
// the amounts follow.
struct TColonneDetailCompte {
  const char* Titre;
  const char* SousTitre;
  int Largeur;
  int Alignement;
};

class TFicheDetailCompte : public QDialog {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;
  // The account label's column, which takes the width left, and the last
  // column before the amounts.
  static constexpr int ColonneLibelle = 1;
  static constexpr int ColonneLettrage = 4;
  // The pieces' column: as wide as the widest piece of the rows
  // (LargeurPieces.h), its own width at least.
  static constexpr int ColonnePiece = 3;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelListe = nullptr;
  QWidget* PanelTotaux = nullptr;
  QWidget* PanelCommandeListe = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVAListe* ListeMouvement = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // An editor opened from the window reported a change.
  bool Modifie = false;

  // Both grids rebuilt from the listing.
  void Actualiser();
  // The editor of the first selected row's record; on a change, the listing
  // again and SignalerModification.
  void ModifierSelection();
  // "Annuler" off for good: the window closes with "Valider" only.
  void SignalerModification();
  // The row chosen becomes the listing's selection and its record the
  // base's; the commands follow.
  void ListeMouvementSurSelection();
  void ActualiserBoutons();
  void PanelListeResize();
  void PanelCommandeListeResize();
  // The window titled with the account's number and label, filled, centred
  // and shown modal; True when an editor opened from it changed something.
  bool Montrer(const TCompte& Compte);

protected:
  // The row kinds both listings use.
  static constexpr int GenreEntete = 0;
  static constexpr int GenreSousTotal = 2;

  // What the window reads of a row of the listing.
  struct TLigneDetail {
    int Genre = 1;
    int Id = 0;
    TVente* Vente = nullptr;
    TDepense* Depense = nullptr;
    TMouvementCompte* Mouvement = nullptr;
  };

  // Builds the window with the statement's columns and the number of
  // totals under the grid; the statement then gives the grid its listing.
  TFicheDetailCompte(QWidget* AOwner, const QString& Nom, std::span<const TColonneDetailCompte> Colonnes,
                     int NombreTotaux);

  // The statement's listing and the texts of its amounts: a row's column
  // (the first five as both statements write them), a total.
  virtual TTableDetailEtat& Lignes() = 0;
  virtual std::string TexteColonne(const TKOVAArticle& Article, int Colonne) const = 0;
  virtual std::string TexteTotal(int Colonne) const = 0;
  // To be called by the statement's destructor, while its listing exists:
  // the grid, which outlives that part of the window, let go of it (the
  // listing, the file's kept one, left as it is).
  void Detacher();

  bool eventFilter(QObject* Objet, QEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;

private:
  std::span<const TColonneDetailCompte> FColonnes;
  std::vector<const char*> FTitres, FSousTitres;

  // What the window reads of a row; False for no row of the listing.
  static bool LireLigne(const TKOVAArticle* Article, TLigneDetail& Ligne);

  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// The open base (nullptr when none), and the key of an account's detail
// in it: the current fiscal year's Id and the account's.
TKOVABase* BaseDetailCompte();
std::vector<int64_t> CleDetailCompte(TKOVABase& Base, const TCompte& Compte);

// The details of the accounts a statement of the open file showed last,
// kept with it.
template <class TTable>
struct TDetailsComptesGardes : TTablesGardees<TTable, 2> {};

// The rows of the account in the current fiscal year, held in Tenue: the
// open file's kept ones, brought up to date when the books moved since
// (TTableDetailEtat::Remplir), their selection read again from the base's;
// a table of their own without a file.
template <class TTable>
TTable& TableDetailCompte(std::shared_ptr<TTable>& Tenue, TCompte* Compte) {
  TKOVABase* B = BaseDetailCompte();
  if (!B || !Compte) {
    Tenue = std::make_shared<TTable>();
    Tenue->SetCompte(Compte);
    return *Tenue;
  }
  auto& G = GardeEcran<TDetailsComptesGardes<TTable>>(*B);
  Tenue = G.Pour(CleDetailCompte(*B, *Compte), [] { return std::make_unique<TTable>(); });
  if (G.AJour(*Tenue, *B) && Tenue->Compte == Compte) {
    Tenue->SelectionnerSelonBase();
  } else {
    Tenue->Compte = nullptr;
    Tenue->SetCompte(Compte);
    G.Rempli(*Tenue, *B);
  }
  return *Tenue;
}

// The window of statement T on an account (a window of its own, made for
// the call, on the account's kept rows); False at once without an account.
template <typename T>
bool AfficherDetailCompte(TCompte* Compte) {
  if (!Compte) return false;
  T F(FenetreActive(), Compte);
  return F.Montrer(*Compte);
}
