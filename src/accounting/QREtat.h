#pragma once
// What the printed statements (the balance sheet, the income statement)
// lay out alike: landscape, in Times New Roman; the house name at the top
// of each page, the centred title, the heading band, a detail band 25
// high, the summary band, and at the foot the page number and the maker's
// mark. The detail band holds a label per column, a vertical rule at each
// column edge, the rules over and under the band and, per side, the rule
// under a row's amounts; it prints the statement's heading rows, then one
// band per row, each side's label and amounts. Each statement gives its
// columns, draws its heading rows and reads its rows.
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/QRRapport.h"

class TTableDataEtat;

// A label of the detail band; with Renvoi its text wraps at its box's
// width, each line centred.
class TQRLabelEtat : public TQRLabel {
public:
  using TQRLabel::TQRLabel;
  bool Renvoi = false;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;
};

class TQREtat : public TQRRapport {
public:
  TQRLabel* LabelMaison = nullptr;
  TQRLabel* LabelTitre = nullptr;
  TQRLabel* LabelPied = nullptr;
  TQRExpr* NumeroPage = nullptr;

  std::vector<TQRLabelEtat*> Libelles;
  std::vector<TQRShape*> TraitsVerticaux;
  TQRShape* TraitHaut = nullptr;
  TQRShape* TraitBas = nullptr;
  std::array<TQRShape*, 2> Soulignements{};

  // u := detail band width div 14; a label column is LargeurLibelle u
  // wide, an amount column u.
  int LargeurColonne(int Colonne) const;
  // The left edge of a column (of the right edge for the column count).
  int BordColonne(int Colonne) const;
  // The first column of each side is its label.
  bool EstLibelle(int Colonne) const { return Colonne == 0 || Colonne == FColonnes.Droite; }
  // The need-data event: the heading rows, then each row of the statement.
  void DonneesSuivantes(bool& Suite);
  void PlacerTraits();
  // The labels as a row wants them: plain, black, the label columns on the
  // left, the amounts on the right.
  void PlacerLibelles();
  void ImprimerLigne(int Position);

protected:
  struct TColonnes {
    int Nombre;          // of both sides
    int Droite;          // the first column of the right side
    int LargeurLibelle;  // in amount columns
  };
  // Titre: the title before a statement is given.
  TQREtat(const QString& Titre, TColonnes Colonnes, int LignesEntete);

  // The statement printed (not owned), and the title it gives (the one
  // before a statement for an empty one), which is also the report's title.
  void SetDonnees(const TTableDataEtat* Donnees, const QString& Titre);
  // The labels of years n and n-1 ("Exercice n-1" without a statement).
  std::string LibelleExercice() const;
  std::string LibelleExercicePrecedent() const;

  // A heading row of the band (Rang from 0).
  virtual void ImprimerEntete(int Rang) = 0;
  // One side of a row: its amounts shown and underlined, bold, its margin
  // (0 to 2).
  struct TCoteImprime {
    bool Avec = false;
    bool Gras = false;
    uint8_t Marge = 0;
  };
  struct TLigneImprimee {
    std::array<TCoteImprime, 2> Cotes;
    std::vector<std::string> Textes;  // per column, Windows-1252
  };
  // A row of the statement; False when there is none.
  virtual bool LireLigne(int Position, TLigneImprimee& Ligne) const = 0;

  // The rules of a heading row: the one over the band from Gauche to Fin,
  // the one under it when Bas, no underline.
  void TraitsEntete(int Gauche, int Fin, bool Bas);
  // A heading label, centred, black or blue.
  void EcrireEntete(int Colonne, const QString& Texte, bool Gras, bool Bleu, const QRect& Boite);

  void AvantImpression() override;

  // A font of the printed statements.
  static QFont PoliceEtat(int Taille, bool Gras = false);

private:
  TQRShape* TraitEtat(uint8_t Forme);

  const TColonnes FColonnes;
  const int FLignesEntete;
  const QString FTitre;
  const TTableDataEtat* FEtat = nullptr;
  int FCompteur = 0;
};
