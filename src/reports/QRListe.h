#pragma once
#include <memory>
#include <string>
#include <vector>

#include "reports/QRRapport.h"

class TQREntete;
class TQRListe;
class TypeEnteteCourrier;

// The short mark of the maker printed at the foot of the reports.
inline constexpr const char* TexteMarque = "KOVA_CG";

// One column of a printed list: its header, its detail cell and its total.
// Owned by the list; it frees its pieces when it goes.
class TQRColonne {
public:
  TQRColonne(TQRListe* Liste, int Largeur);
  ~TQRColonne();
  TQRColonne(const TQRColonne&) = delete;
  TQRColonne& operator=(const TQRColonne&) = delete;

  int Gauche = 0;   // set by the layout
  int Largeur = 0;  // report pixels
  TQRShape* CadreEntete;
  TQRLabel* LibelleEntete;
  TQRShape* CadreDetail;
  TQRImage* ImageDetail;
  TQRLabel* LabelDetail;
  TQRLabel* LabelTotal;

  void MiseEnPage();

private:
  TQRListe* FListe;
};

// The one printed list through which every list screen prints or exports
// its rows: a title, sub-title lines, the letterhead when asked, columns
// with their headers, cells and totals, and a page footer with the page
// number and the maker's mark. The list knows nothing of the rows: the
// caller's need-data callback fills one row at a time (InitialiserLigne,
// then SetTexteColonne or the cell's pieces), and its before-print event
// restarts its counter.
//
// Texts are Windows-1252, as the display tables hold them.
class TQRListe : public TQRRapport {
public:
  TQRListe();
  ~TQRListe() override;

  TQRLabel* Titre;
  std::vector<TQRLabel*> SousTitres;
  std::unique_ptr<TQREntete> Entete;
  bool AvecEntete = false;
  std::vector<std::unique_ptr<TQRColonne>> Colonnes;
  int TailleEnTete = 10;
  int TailleDetail = 8;
  bool CouperTexte = true;  // cells wider than their column end with "..."
  void* Donnees = nullptr;  // the caller's display table, not owned
  TQRLabel* Marque;
  TQRExpr* NumeroPage;

  static constexpr int LongueurTexte = 255;
  static constexpr int GaucheTitreAvecEntete = 290;
  static constexpr int HauteurTitreAvecEntete = 195;

  void SetAvecEntete(bool Valeur);
  void SetEntete(TypeEnteteCourrier* E);
  // The font size of the column headers (of the cells and totals), for the
  // band and every column made.
  void SetTailleEnTete(int Taille);
  void SetTailleDetail(int Taille);
  void SetTitre(const std::string& Texte);
  std::string GetTitre() const;
  void AjouterSousTitre(const std::string& Texte);
  // A column of that width (report pixels) and header; an empty total
  // leaves it without total.
  TQRColonne* AjouterColonne(int Largeur, const std::string& Libelle, const std::string& Total);
  // The final layout, after the last column and sub-title.
  void MiseEnPage();

  // One row: every cell emptied and set back to its plain look.
  void InitialiserLigne();
  // The cell's text, shortened with "..." when CouperTexte is on and it is
  // wider than the column. Nothing for a column without cell label.
  void SetTexteColonne(int Index, const std::string& Texte);
  // The pieces of a cell, by column index (nullptr out of range).
  TQRLabel* LabelColonne(int Index) const;
  TQRImage* ImageColonne(int Index) const;
  TQRShape* CadreColonne(int Index) const;

  int NbColonnes() const { return int(Colonnes.size()); }
  TQRColonne* Colonne(int Index) const;
  int LargeurTotale() const;
  // The widths of the columns Premiere to Derniere, both included.
  int LargeurColonnes(int Premiere, int Derniere) const;
};
