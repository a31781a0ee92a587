#pragma once
// What the printed statements (the balance sheet, the income statement)
// lay out alike: landscape, in Times New Roman; the house name at the top
// of each page, the centred title, the heading band, a detail band 25
// high, the summary band, and at the foot the page number and the maker's
// mark. Each statement then puts its rules and labels in the detail band,
// in columns whose widths it gives.
#include <QString>
#include <cstdint>

#include "reports/QRRapport.h"

class TQREtat : public TQRRapport {
public:
  TQRLabel* LabelMaison = nullptr;
  TQRLabel* LabelTitre = nullptr;
  TQRLabel* LabelPied = nullptr;
  TQRExpr* NumeroPage = nullptr;

  virtual int LargeurColonne(int Colonne) const = 0;
  // The left edge of a column (of the right edge for the column count).
  int BordColonne(int Colonne) const;

protected:
  // Titre: the title before a statement is given.
  TQREtat(const QString& Titre, int NombreColonnes);

  // A font of the printed statements.
  static QFont PoliceEtat(int Taille, bool Gras = false);
  // A black rule of the detail band (vertical or horizontal).
  TQRShape* TraitEtat(uint8_t Forme);
  // A label of the detail band, made by the statement: small, transparent,
  // of the size it is given.
  static void PreparerLibelleEtat(TQRLabel& Libelle);

private:
  int FNombreColonnes = 0;
};
