/*
 * Builds dated references from a day part and a counter part, and finds the next piece code by
 * taking the greatest stored code among the three tables that share the series, then stepping on
 * from it.
 */
#include "model/Reference.h"

#include "LibKOVA/core/Texte.h"
#include "model/Depense.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Vente.h"

void FormaterDateReference(TJour Jour, std::string& Texte) { Texte = Couper(DateVersAAMMJJ(Jour), 6); }

void FormaterCompteurReference(int32_t Compteur, std::string& Texte) {
  Texte = CompleterZeros(Couper(std::to_string(Compteur < 0 ? 0 : Compteur), 3), 3);
}

void FormaterReference(TJour Jour, int32_t Compteur, std::string& Texte) {
  std::string date, compteur;
  FormaterDateReference(Jour, date);
  FormaterCompteurReference(Compteur, compteur);
  Texte = Couper(date + compteur, LongueurReference);
}

void TKOVABase::CodePieceSuivant(std::string& Code) {
  // The greatest code of each of the three tables that share the series: the
  // last article of its code index.
  std::string plusGrand;
  bool trouve = false;
  // The flag, not an empty plusGrand, tells that nothing is retained yet, so the first code found
  // is taken without being compared.
  auto retenir = [&](const std::string& C) {
    if (!trouve || ComparerNumeros(C, plusGrand) > 0) plusGrand = C;
    trouve = true;
  };
  if (const TVente* v = TableVente->DerniereSelonCode()) retenir(v->Code);
  if (const TDepense* d = TableDepense->PlusGrandCode()) retenir(d->Code);
  if (const TMouvementCompte* m = TableMouvementCompte->PlusGrandCode()) retenir(m->Code);
  // With no code found in the three tables the series starts at "A".
  Code = trouve ? Couper(CodeAlphaSuivant(plusGrand), LongueurCodePiece) : std::string("A");
}
