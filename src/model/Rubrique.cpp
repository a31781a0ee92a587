/*
 * Keeps the lines of the income statement and the balance sheet, the accounts linked to each line,
 * and the depreciation held for a balance sheet link and a year. Links name their heading by Id
 * and depreciation rows name their link by Id, so dependents are deleted before what they point
 * to. Sorted indexes carry the lookups and their keys are plain fields, so a key changed on a
 * stored article must be followed by Reindexer or go through ChangerCle. On a new base the
 * accounts and default headings must exist before the default links, whose lists name headings by
 * Id and accounts by number.
 */
#include "model/Rubrique.h"

#include <algorithm>
#include <map>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Utilisation.h"

namespace {
// Reading messages go straight to LireTable in each concrete table. The writing messages of
// headings and links travel through the constructors into MessageEcriture, because their
// EcrireFlux is written once in the shared base class.
const char* const ErreurLectureResultat = "WinRubriqueResultat : Erreur de lecture";
const char* const ErreurEcritureResultat = "WinRubriqueResultat : Erreur d'écriture";
const char* const ErreurLectureBilan = "WinRubriqueBilan : Erreur de lecture";
const char* const ErreurEcritureBilan = "WinRubriqueBilan : Erreur d'écriture";
const char* const ErreurLectureLienResultat = "WinRelationCompteResultat : Erreur de lecture";
const char* const ErreurEcritureLienResultat = "WinRelationCompteResultat : Erreur d'écriture";
const char* const ErreurLectureLienBilan = "WinRelationCompteBilan : Erreur de lecture";
const char* const ErreurEcritureLienBilan = "WinRelationCompteBilan : Erreur d'écriture";
const char* const ErreurLectureAmortissement = "WinAmortissementRelationCompteBilan : Erreur de lecture";
const char* const ErreurEcritureAmortissement = "WinAmortissementRelationCompteBilan : Erreur d'écriture";

// Unchecked cast: the comparison functions using it may only be put on tables whose articles are
// all TRubrique.
const TRubrique* R(const TKOVAArticle* A) { return static_cast<const TRubrique*>(A); }

// Side 0 sorts before any other side. The counting and the lookups by side below depend on this
// being the first key of both heading indexes.
int ComparerCote(const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(R(A)->Cote, R(B)->Cote); }
int ComparerPosition(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(R(A)->Position, R(B)->Position);
}
// Partial totals first.
int ComparerPartiel(const TKOVAArticle* A, const TKOVAArticle* B) {
  // The arguments are swapped so that a set flag sorts first: with A a partial total and B not,
  // false is compared with true and A comes before B. Comparing with 0 makes any non-zero flag
  // byte count the same.
  return flux_table::Comparer3(R(B)->TotalPartiel != 0, R(A)->TotalPartiel != 0);
}

// The same unchecked cast for links. It serves both link tables, since it reads only the fields of
// their common class.
const TRelationCompteRubrique* L(const TKOVAArticle* A) { return static_cast<const TRelationCompteRubrique*>(A); }
// Heading first, then account: the links of one heading lie side by side, which ParcourirRubrique
// needs to walk them as one run.
int ComparerLien(const TKOVAArticle* A, const TKOVAArticle* B) {
  if (const int c = flux_table::Comparer3(L(A)->IdRubrique, L(B)->IdRubrique)) return c;
  return flux_table::Comparer3(L(A)->IdCompte, L(B)->IdCompte);
}

// Link first, then year, so that the rows of one link form a single run for ParcourirLien and one
// year of it is found by a binary probe.
int ComparerAmortissement(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAmortissementRelation*>(A);
  const auto* b = static_cast<const TAmortissementRelation*>(B);
  if (const int c = flux_table::Comparer3(a->IdLien, b->IdLien)) return c;
  return flux_table::Comparer3(a->IdExercice, b->IdExercice);
}

// Position in an index of the first article not below the probe.
template <class TCle>
size_t Borne(const TObjetTri& Tri, const TCle& Cle) {
  // A negative answer is taken as the start of the index. The result can equal the number of
  // articles when all of them are below the probe, so callers test it against the size before
  // reading.
  const int p = Tri.ChercherPositionForcee(&Cle);
  return p < 0 ? 0 : static_cast<size_t>(p);
}
}  // namespace

// --- headings ------------------------------------------------------------------------------

void TRubrique::SetLieeAuxComptes(bool Valeur) {
  // Nothing happens when the state is unchanged, so repeating the same value never touches the
  // links. The comparison goes through a bool because the field is a stored byte.
  if ((LieeAuxComptes != 0) == Valeur) return;
  LieeAuxComptes = Valeur ? 1 : 0;
  // Linking excludes the general total but leaves a partial total alone: a line can be both, as
  // "Charges exceptionnelles (II)" is in the default list. Unlinking deletes the heading's links,
  // so setting the flag again later does not bring them back.
  if (Valeur)
    TotalGeneral = 0;
  else
    SupprimerLiens();
}

// A partial total cannot be a general total as well, so setting one clears the other. The index is
// refreshed only when the table finds this very object under its Id: a heading just built, and not
// yet added, has no place in the index to refresh.
void TRubrique::SetTotalPartiel(bool Valeur) {
  if ((TotalPartiel != 0) == Valeur) return;
  TotalPartiel = Valeur ? 1 : 0;
  if (Valeur) TotalGeneral = 0;
  // The flag is a key of the table's second index.
  if (TTableArticle* t = TableProprietaire(); t && t->ArticleParId(Id) == this) t->Reindexer(this);
}

void TRubrique::SetTotalGeneral(bool Valeur) {
  if ((TotalGeneral != 0) == Valeur) return;
  TotalGeneral = Valeur ? 1 : 0;
  // A general total is neither linked nor partial. Both calls pass false, so neither of them
  // clears the TotalGeneral just set; the first also deletes the heading's links.
  if (Valeur) {
    SetLieeAuxComptes(false);
    SetTotalPartiel(false);
  }
}

// The trimmed text is what gets checked, compared and stored. False means that it was refused and
// the old label kept; an unchanged label counts as success.
bool TRubrique::SetLibelle(const std::string& Texte) {
  const std::string l = Rogner(Texte);
  if (!TexteAccepte(LongueurLibelle, l)) return false;
  if (l == Libelle) return true;
  Libelle = l;
  // A heading without a label is a blank line of the statement: it loses its three roles and,
  // through SetLieeAuxComptes, its links to accounts.
  if (Libelle.empty()) {
    SetLieeAuxComptes(false);
    SetTotalPartiel(false);
    SetTotalGeneral(false);
  }
  return true;
}

// Each kind of heading must go to its own link table. Ids are numbered per table, so the heading
// of Id 5 exists in both statements, and the wrong table would lose the links of an unrelated
// line. A heading outside a base has no links to delete.
void TRubriqueResultat::SupprimerLiens() {
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableRelationCompteResultat->SupprimerLiensRubrique(this);
}

void TRubriqueBilan::SupprimerLiens() {
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableRelationCompteBilan->SupprimerLiensRubrique(this);
}

TTableRubrique::TTableRubrique(TComposant* AOwner, bool Possede, const char* ErreurEcriture)
    : TTableArticle(AOwner, Possede), MessageEcriture(ErreurEcriture) {
  // Index 0 is the order of the statement, side then position. Index 1 groups the partial totals
  // at the head of each side and serves RubriquePartielPrecedente.
  AjouterIndex(false, {ComparerCote, ComparerPosition});
  AjouterIndex(false, {ComparerCote, ComparerPartiel, ComparerPosition});
}

// Must measure the same record type as EcrireFlux writes, otherwise the announced size and the
// bytes written would differ.
int64_t TTableRubrique::TailleFlux() { return flux_table::TailleTable<TRubrique>(*this); }

bool TTableRubrique::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TRubrique>(*this, F, MessageEcriture); }

// Finds where side 0 ends in index 0 and takes the rest as the other side. With the default income
// statement the first 19 articles are on side 0, so the answers are 19 for side 0 and 37 - 19 = 18
// for side 1. Any non-zero Cote is treated as side 1.
int TTableRubrique::NombreRubriques(uint8_t Cote) const {
  const auto& v = Tri(0)->Articles;
  const int cote0 = static_cast<int>(
      std::find_if(v.begin(), v.end(), [](const TKOVAArticle* a) { return R(a)->Cote != 0; }) - v.begin());
  return Cote == 0 ? cote0 : Nombre() - cote0;
}

// Side 1 starts right after the last heading of side 0. The final test covers an empty side: with
// nothing on side 0, place 0 holds a heading of side 1, and the answer for side 0 must be nullptr.
TRubrique* TTableRubrique::PremiereRubrique(uint8_t Cote) const {
  TRubrique* r = RubriqueTriee(Cote == 0 ? 0 : NombreRubriques(0));
  return (r && r->Cote == Cote) ? r : nullptr;
}

// N counts from 0 within the side. In the default income statement N = 0 on side 1 reads place 19
// of the index. Side 0 needs the check on Cote, since N = 19 there would run on into side 1; past
// side 1 there is no further side to run into.
TRubrique* TTableRubrique::RubriqueDuCote(int N, uint8_t Cote) const {
  if (N < 0) return nullptr;
  if (Cote != 0) return RubriqueTriee(N + NombreRubriques(0));
  TRubrique* r = RubriqueTriee(N);
  return (r && r->Cote == 0) ? r : nullptr;
}

// Meant for a partial total, whose predecessor of the same kind is its direct neighbour in index
// 1. In the default income statement side 0 has partial totals at positions 14, 15 and 16: asking
// for 16 gives 15, and 14, first in the index, gives nullptr. On side 1 the neighbour before the
// first partial total belongs to side 0, which the test on Cote rejects.
TRubrique* TTableRubrique::RubriquePartielPrecedente(const TRubrique* Rubrique) const {
  if (!Rubrique) return nullptr;
  const int p = Position(Rubrique, 1, false);
  if (p <= 0) return nullptr;
  auto* r = static_cast<TRubrique*>(Article(p - 1, 1, false));
  return (r && r->Cote == Rubrique->Cote && r->TotalPartiel) ? r : nullptr;
}

// Appends at the bottom of the side: with 19 headings there, the new one gets position 20. This
// holds as long as the positions of a side run from 1 without gaps, which SupprimerRubrique and
// Echanger preserve. Unlike SetLibelle, a label that is too long is cut instead of refused.
TRubrique* TTableRubrique::AjouterRubrique(uint8_t Cote, const std::string& Libelle) {
  std::unique_ptr<TRubrique> r = NouvelleRubrique();
  r->Libelle = Couper(Libelle, TRubrique::LongueurLibelle);
  r->Cote = Cote;
  r->Position = static_cast<int16_t>(NombreRubriques(Cote) + 1);
  return Ajouter(true, std::move(r));
}

bool TTableRubrique::SupprimerRubrique(TRubrique* Rubrique) {
  if (!Rubrique) return false;
  // The links go first, while the heading is still in the base and its Id can lead to them.
  Rubrique->SupprimerLiens();
  // Side and position are copied because the heading must not be read once Supprimer has taken it
  // out.
  const uint8_t cote = Rubrique->Cote;
  const int16_t position = Rubrique->Position;
  if (!Supprimer(Rubrique)) return false;
  // Works on a copy, since Reindexer rearranges the very list being walked. Going upward in
  // position matters too: after position 4 is removed, 5 moves to the free 4, then 6 to the free
  // 5, so two headings never hold the same place.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* r = static_cast<TRubrique*>(a);
    if (r->Cote == cote && r->Position > position) {
      --r->Position;
      Reindexer(r);
    }
  }
  return true;
}

// Both headings must be non-null and on the same side, as only the positions are exchanged. With A
// at 3 and B at 2, B goes to 0, A to 2, then B to 3, and the index is updated after each step.
void TTableRubrique::Echanger(TRubrique* A, TRubrique* B) {
  // Through position 0, so that no two headings of a side ever share a
  // position in the index.
  const int16_t pa = A->Position, pb = B->Position;
  B->Position = 0;
  Reindexer(B);
  A->Position = pb;
  Reindexer(A);
  B->Position = pa;
  Reindexer(B);
}

bool TTableRubrique::Monter(TRubrique* Rubrique) {
  // Position 1 is the top of a side, so there is nothing above to change places with.
  if (!Rubrique || Rubrique->Position < 2) return false;
  const int p = Position(Rubrique, 0, false);
  // Neighbours on a side are neighbours in index 0. The test on Cote below keeps a heading from
  // changing places with one of the other side where the two sides meet.
  auto* precedente = static_cast<TRubrique*>(Article(p - 1, 0, false));
  if (p <= 0 || !precedente || precedente->Cote != Rubrique->Cote) return false;
  Echanger(Rubrique, precedente);
  return true;
}

bool TTableRubrique::Descendre(TRubrique* Rubrique) {
  // The position equals the number of headings on the side for the last one, given positions
  // without gaps, and that one cannot go lower.
  if (!Rubrique || Rubrique->Position >= NombreRubriques(Rubrique->Cote)) return false;
  const int p = Position(Rubrique, 0, false);
  auto* suivante = static_cast<TRubrique*>(Article(p + 1, 0, false));
  if (p < 0 || !suivante || suivante->Cote != Rubrique->Cote) return false;
  Echanger(Rubrique, suivante);
  return true;
}

// The fields are filled directly, without the setters: the heading is not stored yet, so there are
// no links to delete and no index to refresh. Side, position and partial total must be set before
// Ajouter, which files the heading under them. Positions are taken as listed, so each list has to
// number its sides from 1 without gaps.
void TTableRubrique::CreerRubriques(const TRubriqueDefaut* Liste, size_t N) {
  for (size_t i = 0; i < N; ++i) {
    const TRubriqueDefaut& d = Liste[i];
    std::unique_ptr<TRubrique> r = NouvelleRubrique();
    r->Cote = d.Cote;
    r->Position = d.Position;
    r->Libelle = CP(d.Libelle);
    r->LieeAuxComptes = d.Liee;
    r->TotalPartiel = d.Partiel;
    r->TotalGeneral = d.General;
    r->Gras = d.Gras;
    r->Marge = d.Marge;
    Ajouter(true, std::move(r));
  }
}

// Columns: side, position, label, linked, partial total, general total,
// bold, margin (the Id of a new base in comment).
TTableRubriqueResultat::TTableRubriqueResultat(TComposant* AOwner, bool Possede)
    : TTableRubrique(AOwner, Possede, ErreurEcritureResultat) {}

// Lets the shared code of TTableRubrique create headings of the right class for this statement.
std::unique_ptr<TRubrique> TTableRubriqueResultat::NouvelleRubrique() {
  return std::make_unique<TRubriqueResultat>(this);
}

bool TTableRubriqueResultat::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRubriqueResultat>(*this, F, Nombre, {ErreurLectureResultat});
}

void TTableRubriqueResultat::CreerRubriquesParDefaut() {
  // The order of the rows decides the Ids, and CreerLiensParDefaut names headings by those Ids:
  // {18, "120"} means the eighteenth row, "Solde créditeur : bénéfice". Inserting, removing or
  // moving a row shifts every link after it. The rows with an empty label count as well, and keep
  // the rows that follow on 31 to 37.
  static const TRubriqueDefaut liste[] = {
      {0, 1, "Charges d'exploitation", 0, 0, 0, 0, 0},                     // 1
      {0, 2, "Achats de marchandises", 1, 0, 0, 0, 1},                     // 2
      {0, 3, "Variation des stocks (marchandises)", 1, 0, 0, 0, 1},        // 3
      {0, 4, "Achats d'approvisionnement", 1, 0, 0, 0, 1},                 // 4
      {0, 5, "Variations des stocks (approvisionnement)", 1, 0, 0, 0, 1},  // 5
      {0, 6, "Autres charges externes", 1, 0, 0, 0, 1},                    // 6
      {0, 7, "Impôts, taxes et versements assimilés", 1, 0, 0, 0, 1},      // 7
      {0, 8, "Rémunération du personnel", 1, 0, 0, 0, 1},                  // 8
      {0, 9, "Charges sociales", 1, 0, 0, 0, 1},                           // 9
      {0, 10, "Dotation aux amortissements", 1, 0, 0, 0, 1},               // 10
      {0, 11, "Dotations aux provisions", 1, 0, 0, 0, 1},                  // 11
      {0, 12, "Autres charges", 1, 0, 0, 0, 1},                            // 12
      {0, 13, "Charges financières", 1, 0, 0, 0, 1},                       // 13
      {0, 14, "Total I", 0, 1, 0, 1, 2},                                   // 14
      {0, 15, "Charges exceptionnelles (II)", 1, 1, 0, 0, 0},              // 15
      {0, 16, "Impôts sur les bénéfices (III)", 1, 1, 0, 0, 0},            // 16
      {0, 17, "Total des charges (I + II + III)", 0, 0, 1, 1, 2},          // 17
      {0, 18, "Solde créditeur : bénéfice", 1, 0, 0, 0, 0},                // 18
      {0, 19, "TOTAL GÉNÉRAL", 0, 0, 1, 1, 2},                             // 19
      {1, 1, "Produit d'exploitation :", 0, 0, 0, 0, 0},                   // 20
      {1, 2, "Ventes de marchandises", 1, 0, 0, 0, 1},                     // 21
      {1, 3, "Production vendue (bien et services)", 1, 0, 0, 0, 1},       // 22
      {1, 4, "Production stockée", 1, 0, 0, 0, 1},                         // 23
      {1, 5, "Production immobilisée", 1, 0, 0, 0, 1},                     // 24
      {1, 6, "Subventions d'exploitation", 1, 0, 0, 0, 1},                 // 25
      {1, 7, "", 0, 0, 0, 0, 1},                                           // 26
      {1, 8, "", 0, 0, 0, 0, 0},                                           // 27
      {1, 9, "", 0, 0, 0, 1, 1},                                           // 28
      {1, 10, "", 0, 0, 0, 0, 1},                                          // 29
      {1, 11, "", 0, 0, 0, 1, 1},                                          // 30
      {1, 12, "Produits financiers", 1, 0, 0, 0, 0},                       // 31
      {1, 13, "Total I", 0, 1, 0, 1, 2},                                   // 32
      {1, 14, "dont à l'exportation", 1, 0, 0, 0, 2},                      // 33
      {1, 15, "Produits exceptionnels (II)", 1, 1, 0, 0, 0},               // 34
      {1, 16, "Total des produits (I + II)", 0, 0, 1, 0, 2},               // 35
      {1, 17, "Solde débiteur (pertes)", 1, 0, 0, 0, 0},                   // 36
      {1, 18, "TOTAL GÉNÉRAL", 0, 0, 1, 1, 0},                             // 37
  };
  CreerRubriques(liste, std::size(liste));
}

TTableRubriqueBilan::TTableRubriqueBilan(TComposant* AOwner, bool Possede)
    : TTableRubrique(AOwner, Possede, ErreurEcritureBilan) {}

std::unique_ptr<TRubrique> TTableRubriqueBilan::NouvelleRubrique() { return std::make_unique<TRubriqueBilan>(this); }

bool TTableRubriqueBilan::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRubriqueBilan>(*this, F, Nombre, {ErreurLectureBilan});
}

void TTableRubriqueBilan::CreerRubriquesParDefaut() {
  // As with the income statement, the row order gives the Ids that the default links use: 16 must
  // stay the bank line and 17 the cash line. Each side has 20 rows, so side 1 starts at Id 21.
  static const TRubriqueDefaut liste[] = {
      {0, 1, "Actif immobilisé :", 0, 0, 0, 0, 0},                            // 1
      {0, 2, "Immobilisations incorporelles :", 0, 0, 0, 0, 1},               // 2
      {0, 3, "- fond commercial", 1, 0, 0, 0, 2},                             // 3
      {0, 4, "- autres", 1, 0, 0, 0, 2},                                      // 4
      {0, 5, "Immobilisations corporelles", 1, 0, 0, 0, 1},                   // 5
      {0, 6, "Immobilisations financières", 1, 0, 0, 0, 1},                   // 6
      {0, 7, "Total I", 0, 1, 0, 1, 2},                                       // 7
      {0, 8, "Actif circulant :", 0, 0, 0, 0, 0},                             // 8
      {0, 9, "Stocks et en-cours (autres que marchandises)", 1, 0, 0, 0, 1},  // 9
      {0, 10, "Marchandises", 1, 0, 0, 0, 1},                                 // 10
      {0, 11, "Avances et acomptes versés sur commandes", 1, 0, 0, 0, 1},     // 11
      {0, 12, "Créances :", 0, 0, 0, 0, 1},                                   // 12
      {0, 13, "- clients et comptes rattachés", 1, 0, 0, 0, 2},               // 13
      {0, 14, "- autres", 1, 0, 0, 0, 2},                                     // 14
      {0, 15, "Valeurs mobilières de placement", 1, 0, 0, 0, 1},              // 15
      {0, 16, "Disponibilités (autres que caisse)", 1, 0, 0, 0, 1},           // 16
      {0, 17, "Caisse", 1, 0, 0, 0, 1},                                       // 17
      {0, 18, "Total II", 0, 1, 0, 1, 2},                                     // 18
      {0, 19, "Charges constatées d'avance (III)", 1, 1, 0, 1, 0},            // 19
      {0, 20, "Total général [I + II + III]", 0, 0, 1, 1, 2},                 // 20
      {1, 1, "Capitaux propres :", 0, 0, 0, 0, 0},                            // 21
      {1, 2, "Capital", 1, 0, 0, 0, 1},                                       // 22
      {1, 3, "Ecarts de réévaluation", 1, 0, 0, 0, 1},                        // 23
      {1, 4, "Réserves :", 0, 0, 0, 0, 1},                                    // 24
      {1, 5, "- réserve légale", 1, 0, 0, 0, 2},                              // 25
      {1, 6, "- réserves réglementées", 1, 0, 0, 0, 2},                       // 26
      {1, 7, "- autres", 1, 0, 0, 0, 2},                                      // 27
      {1, 8, "Report à nouveau", 1, 0, 0, 0, 0},                              // 28
      {1, 9, "Résultat de l'exercice (bénéfice ou perte)", 1, 0, 0, 1, 1},    // 29
      {1, 10, "Provisions réglementées", 1, 0, 0, 0, 1},                      // 30
      {1, 11, "Total I", 0, 1, 0, 1, 2},                                      // 31
      {1, 12, "Provisions pour risques et charges (II)", 1, 1, 0, 0, 0},      // 32
      {1, 13, "Dettes :", 0, 0, 0, 0, 0},                                     // 33
      {1, 14, "Emprunts et dettes assimilées", 1, 0, 0, 0, 1},                // 34
      {1, 15, "Avances et acomptes sur commande en cours", 1, 0, 0, 0, 1},    // 35
      {1, 16, "Fournisseurs et comptes rattachés", 1, 0, 0, 0, 1},            // 36
      {1, 17, "Autres", 1, 0, 0, 0, 1},                                       // 37
      {1, 18, "Total III", 0, 1, 0, 1, 0},                                    // 38
      {1, 19, "Produits constatés d'avance (IV)", 0, 1, 0, 1, 0},             // 39
      {1, 20, "Total général [I + II + III + IV]", 0, 0, 1, 1, 0},            // 40
  };
  CreerRubriques(liste, std::size(liste));
}

// --- links ----------------------------------------------------------------------------------

TCompte* TRelationCompteRubrique::Compte() const {
  // Looked up at each call from the stored Id, so the answer is nullptr outside a base or once the
  // account no longer exists.
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

void TRelationCompteRubrique::SetCompte(const TCompte* Valeur) {
  // Id 0 stands for no account, which is how nullptr is stored.
  const int32_t id = Valeur ? Valeur->Id : 0;
  if (id == IdCompte) return;
  // The account is a key of the table's index, which refuses a second link
  // of the heading to one account.
  ChangerCle(&TRelationCompteRubrique::IdCompte, id);
}

TRubriqueBilan* TRelationCompteBilan::Rubrique() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableRubriqueBilan->ChercherParId(IdRubrique) : nullptr;
}

uint8_t TRelationCompteBilan::CoteRubrique() const {
  const TRubriqueBilan* r = Rubrique();
  // A missing heading answers 0, the same value as a heading on side 0; a caller that must tell
  // them apart has to test Rubrique itself.
  return r ? r->Cote : 0;
}

std::string TRelationCompteBilan::PrefixeCompte() const {
  const TCompte* c = Compte();
  return c ? c->PrefixeNumerique() : std::string();
}

int32_t TRelationCompteBilan::Amortissement(int32_t IdExercice) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  // 0 both when no row exists for the year and when the link is outside a base.
  return b ? b->TableAmortissementRelation->Montant(Id, IdExercice) : 0;
}

void TRelationCompteBilan::SetAmortissement(int32_t IdExercice, int32_t Montant) {
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableAmortissementRelation->SetMontant(Id, IdExercice, Montant);
}

TTableRelationCompteRubrique::TTableRelationCompteRubrique(TComposant* AOwner, bool Possede, const char* ErreurEcriture)
    : TTableArticle(AOwner, Possede), MessageEcriture(ErreurEcriture) {
  AjouterIndex(false, {ComparerLien});
  // Hangs the clean-up of the links on the table's verification event. The lambda keeps a pointer
  // to this table, so it must not be called after the table is gone.
  SurVerification = [this](TBase*) { VerifierLiens(); };
}

int64_t TTableRelationCompteRubrique::TailleFlux() { return flux_table::TailleTable<TRelationCompteRubrique>(*this); }

bool TTableRelationCompteRubrique::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationCompteRubrique>(*this, F, MessageEcriture);
}

// Builds a probe that has only the two key fields and belongs to no table, then takes the first
// link not below it. That link may be the next one: with links (2, 5) and (2, 9), a search for (2,
// 7) lands on (2, 9), hence the final comparison.
TRelationCompteRubrique* TTableRelationCompteRubrique::ChercherLien(int32_t IdRubrique, int32_t IdCompte) const {
  TRelationCompteRubrique cle(nullptr);
  cle.IdRubrique = IdRubrique;
  cle.IdCompte = IdCompte;
  const auto& v = Tri(0)->Articles;
  const size_t p = Borne(*Tri(0), cle);
  if (p >= v.size()) return nullptr;
  auto* l = static_cast<TRelationCompteRubrique*>(v[p]);
  return (l->IdRubrique == IdRubrique && l->IdCompte == IdCompte) ? l : nullptr;
}

// The keys are set before Ajouter files the link. As a heading has at most one link to an account,
// adding the same pair again is refused.
TRelationCompteRubrique* TTableRelationCompteRubrique::AjouterLien(int32_t IdRubrique, int32_t IdCompte) {
  std::unique_ptr<TRelationCompteRubrique> l = NouveauLien();
  l->IdRubrique = IdRubrique;
  l->IdCompte = IdCompte;
  return Ajouter(true, std::move(l));
}

bool TTableRelationCompteRubrique::SupprimerLien(TRelationCompteRubrique* Lien) { return Lien && Supprimer(Lien); }

bool TTableRelationCompteRubrique::ParcourirRubrique(int32_t IdRubrique, void* Param, TFonctionParcours Fonction,
                                                     void* Sender) const {
  TRelationCompteRubrique cle(nullptr);
  cle.IdRubrique = IdRubrique;
  // No account Id is below INT32_MIN, so the probe lands on the heading's first link.
  cle.IdCompte = INT32_MIN;
  const auto& v = Tri(0)->Articles;
  // Walks the live index up to the first link of another heading, and stops early with True when
  // the callback returns true. The callback must not add, remove or rekey links, since that would
  // move the articles under the loop.
  for (size_t i = Borne(*Tri(0), cle); i < v.size() && L(v[i])->IdRubrique == IdRubrique; ++i)
    if (Fonction(Sender, v[i], Param)) return true;
  return false;
}

void TTableRelationCompteRubrique::SupprimerLiensRubrique(const TRubrique* Rubrique) {
  if (!Rubrique) return;
  // The links are gathered first and deleted afterwards, because deleting inside the walk would
  // change the index being read.
  std::vector<TKOVAArticle*> liens;
  ParcourirRubrique(Rubrique->Id, &liens, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : liens) SupprimerLien(static_cast<TRelationCompteRubrique*>(a));
}

// Moves each link from the old account to the new one, leaving heading and link Id as they are.
// Depreciation rows are tied to the link's Id, so they follow without any change.
void TTableRelationCompteRubrique::ReporterCompte(const TCompte* Ancien, const TCompte* Nouveau) {
  if (!Ancien || !Nouveau || Ancien->Id == Nouveau->Id) return;
  // A copy, so that the walk does not depend on the table's own list while SetCompte changes keys.
  const std::vector<TKOVAArticle*> liens = Articles;
  for (TKOVAArticle* a : liens) {
    auto* l = static_cast<TRelationCompteRubrique*>(a);
    if (l->IdCompte == Ancien->Id) l->SetCompte(Nouveau);
  }
}

void TTableRelationCompteRubrique::VerifierLiens() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  TTableCompte& comptes = *b->TableCompte;
  // How many links of the table stand on each account prefix, kept up to
  // date as links are deleted: a link goes when a link to a strictly
  // shorter prefix of its own account is still there.
  std::map<std::string, int> prefixes;
  // An unknown account gives an empty prefix, which is not counted below.
  auto prefixe = [&comptes](const TRelationCompteRubrique* l) {
    const TCompte* c = comptes.ChercherParId(l->IdCompte);
    return c ? c->PrefixeNumerique() : std::string();
  };
  for (TKOVAArticle* a : Articles)
    if (std::string p = prefixe(L(a)); !p.empty()) ++prefixes[p];
  TInterfacePatience* jauge = FichePatience();
  // The index is copied because SupprimerLien takes articles out of it during the loop.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    if (jauge) jauge->AvancerJauge2(1);
    auto* l = static_cast<TRelationCompteRubrique*>(a);
    const TCompte* c = comptes.ChercherParId(l->IdCompte);
    const std::string p = c ? c->PrefixeNumerique() : std::string();
    // Three reasons are enough alone: the heading is gone, the account is gone, or this statement
    // does not accept the account. The test on c must come before CompteRefuse, which dereferences
    // it.
    bool supprimer = !RubriqueExiste(l->IdRubrique) || !c || CompteRefuse(*c);
    // Tries each strictly shorter prefix of p. If links stand on 60 and 607, the link on 607 finds
    // nothing at "6", then finds "60" and is dropped, while the link on 60 stays. Two links with
    // the same prefix do not exclude each other, as n stops before the full length.
    for (size_t n = 1; !supprimer && n < p.size(); ++n) {
      // A prefix stays in the map with a count of 0 once its last link is deleted, so being found
      // is not enough: the count must be above 0.
      auto it = prefixes.find(p.substr(0, n));
      supprimer = it != prefixes.end() && it->second > 0;
    }
    if (!supprimer) continue;
    // Done before the link is deleted, so that links examined later no longer see it as a shorter
    // prefix.
    if (!p.empty()) --prefixes[p];
    SupprimerLien(l);
  }
}

// Pairs of heading Id and account number. A number missing from the chart of accounts is passed
// over, so a reduced chart gives fewer links and no error. The heading Id is not checked here;
// VerifierLiens is what removes links to a heading that does not exist.
void TTableRelationCompteRubrique::CreerLiens(const std::pair<int32_t, const char*>* Liste, size_t N) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (size_t i = 0; i < N; ++i)
    if (TCompte* c = b->TableCompte->ChercherParNumero(Liste[i].second)) AjouterLien(Liste[i].first, c->Id);
}

TTableRelationCompteResultat::TTableRelationCompteResultat(TComposant* AOwner, bool Possede)
    : TTableRelationCompteRubrique(AOwner, Possede, ErreurEcritureLienResultat) {}

std::unique_ptr<TRelationCompteRubrique> TTableRelationCompteResultat::NouveauLien() {
  return std::make_unique<TRelationCompteResultat>(this);
}

bool TTableRelationCompteResultat::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRelationCompteResultat>(*this, F, Nombre, {ErreurLectureLienResultat});
}

bool TTableRelationCompteResultat::RubriqueExiste(int32_t IdRubrique) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableRubriqueResultat->ChercherParId(IdRubrique);
}

// The balance sheet's accounts stay out of the income statement, but for the
// year's result (12...), which its profit and loss lines show.
bool TTableRelationCompteResultat::CompteRefuse(const TCompte& Compte) const {
  // rfind with start 0 only tests the beginning of the number: "120" gives 0 and is accepted,
  // while a balance sheet account such as "411" gives npos and is refused.
  return Compte.EstCompteBilan() && Compte.Numero.rfind("12", 0) != 0;
}

void TTableRelationCompteResultat::CreerLiensParDefaut() {
  // A heading may appear several times, once per account: heading 2 takes 607 and 606. The first
  // figure is the Id from CreerRubriquesParDefaut, so these lists and that one must change
  // together.
  static const std::pair<int32_t, const char*> liens[] = {{2, "607"},  {2, "606"},  {9, "64"},
                                                          {21, "707"}, {22, "701"}, {22, "706"},
                                                          {RubriqueServicesExterieurs, "62"}};
  CreerLiens(liens, std::size(liens));
  // The result lines take the year's result where the statement puts it:
  // a profit on 120, a loss on 129.
  static const std::pair<int32_t, const char*> resultat[] = {{18, "120"}, {36, "129"}};
  CreerLiens(resultat, std::size(resultat));
}

TTableRelationCompteBilan::TTableRelationCompteBilan(TComposant* AOwner, bool Possede)
    : TTableRelationCompteRubrique(AOwner, Possede, ErreurEcritureLienBilan) {}

std::unique_ptr<TRelationCompteRubrique> TTableRelationCompteBilan::NouveauLien() {
  return std::make_unique<TRelationCompteBilan>(this);
}

bool TTableRelationCompteBilan::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRelationCompteBilan>(*this, F, Nombre, {ErreurLectureLienBilan});
}

bool TTableRelationCompteBilan::SupprimerLien(TRelationCompteRubrique* Lien) {
  if (!Lien) return false;
  // The depreciation rows are found through the link's Id, so they are deleted while the link
  // still exists. Left behind, they would point to an Id that no link has.
  if (TKOVABase* b = KOVABaseProprietaire(this))
    b->TableAmortissementRelation->SupprimerLien(static_cast<TRelationCompteBilan*>(Lien));
  return Supprimer(Lien);
}

bool TTableRelationCompteBilan::RubriqueExiste(int32_t IdRubrique) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableRubriqueBilan->ChercherParId(IdRubrique);
}

// The mirror of the income statement's rule: expense and income accounts have no place on the
// balance sheet.
bool TTableRelationCompteBilan::CompteRefuse(const TCompte& Compte) const {
  return Compte.EstCompteCharge() || Compte.EstCompteProduit();
}

void TTableRelationCompteBilan::CreerLiensParDefaut() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  // Here too the first figure is the Id from the default headings: {5, "21"} ties account 21 to
  // "Immobilisations corporelles", the fifth row.
  static const std::pair<int32_t, const char*> avant[] = {{5, "21"}, {6, "27"}, {9, "35"}, {10, "37"}, {15, "50"}};
  CreerLiens(avant, std::size(avant));
  // The treasury headings follow the accounts reserved in the chart.
  if (TCompte* c = b->TableCompte->CompteBanque()) AjouterLien(16, c->Id);
  // Either reserved account may be absent, and its heading then starts without a link.
  if (TCompte* c = b->TableCompte->CompteCaisse()) AjouterLien(17, c->Id);
  static const std::pair<int32_t, const char*> apres[] = {{22, "101"}, {23, "105"}, {28, "119"}, {29, "120"},
                                                          {29, "129"}, {33, "16"},  {35, "409"}};
  CreerLiens(apres, std::size(apres));
  // Every other account of classes 1 to 5 that sales, expenses and
  // partners post to has its heading, so that the balance sheet of a new
  // base balances: customers, invoices to issue and partners (410, 411,
  // 413 and theirs),
  // partners awaiting settlement (47...), suppliers, VAT, tourist tax, and
  // the balance carried forward.
  static const std::pair<int32_t, const char*> tiers[] = {{13, "410"}, {13, "411"}, {13, "413"}, {14, "47"},
                                                          {28, "110"}, {36, "401"}, {37, "445"}, {37, "447"}};
  CreerLiens(tiers, std::size(tiers));
}

// --- depreciation ---------------------------------------------------------------------------

TTableAmortissementRelation::TTableAmortissementRelation(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // Gives one row per link and year, the pair that ChercherLienExercice looks for and SetMontant
  // updates.
  AjouterIndex(false, {ComparerAmortissement});
}

int64_t TTableAmortissementRelation::TailleFlux() { return flux_table::TailleTable<TAmortissementRelation>(*this); }

bool TTableAmortissementRelation::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TAmortissementRelation>(*this, F, Nombre, {ErreurLectureAmortissement});
}

bool TTableAmortissementRelation::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TAmortissementRelation>(*this, F, ErreurEcritureAmortissement);
}

// Same method as ChercherLien: a probe with the two keys, then an exact comparison, since the
// place found may hold the next year or the next link.
TAmortissementRelation* TTableAmortissementRelation::ChercherLienExercice(int32_t IdLien, int32_t IdExercice) const {
  TAmortissementRelation cle(nullptr);
  cle.IdLien = IdLien;
  cle.IdExercice = IdExercice;
  const auto& v = Tri(0)->Articles;
  const size_t p = Borne(*Tri(0), cle);
  if (p >= v.size()) return nullptr;
  auto* a = static_cast<TAmortissementRelation*>(v[p]);
  return (a->IdLien == IdLien && a->IdExercice == IdExercice) ? a : nullptr;
}

int32_t TTableAmortissementRelation::Montant(int32_t IdLien, int32_t IdExercice) const {
  const TAmortissementRelation* a = ChercherLienExercice(IdLien, IdExercice);
  return a ? a->Montant : 0;
}

TAmortissementRelation* TTableAmortissementRelation::AjouterLigne(int32_t IdLien, int32_t IdExercice) {
  auto a = std::make_unique<TAmortissementRelation>(this);
  a->IdLien = IdLien;
  a->IdExercice = IdExercice;
  return Ajouter(true, std::move(a));
}

// Updates the row of that link and year, or creates it on first use; if the table refuses the new
// row, nothing is stored. Montant is not an index key, so it can be assigned without reindexing.
// Setting 0 keeps a row, which reads back just like an absent one.
void TTableAmortissementRelation::SetMontant(int32_t IdLien, int32_t IdExercice, int32_t Valeur) {
  TAmortissementRelation* a = ChercherLienExercice(IdLien, IdExercice);
  if (!a) a = AjouterLigne(IdLien, IdExercice);
  if (a) a->Montant = Valeur;
}

bool TTableAmortissementRelation::ParcourirLien(int32_t IdLien, void* Param, TFonctionParcours Fonction,
                                                void* Sender) const {
  TAmortissementRelation cle(nullptr);
  cle.IdLien = IdLien;
  // Lowest possible year Id, so that the walk begins at the link's first row. As in
  // ParcourirRubrique, the callback must leave the table unchanged.
  cle.IdExercice = INT32_MIN;
  const auto& v = Tri(0)->Articles;
  for (size_t i = Borne(*Tri(0), cle); i < v.size() && static_cast<TAmortissementRelation*>(v[i])->IdLien == IdLien;
       ++i)
    if (Fonction(Sender, v[i], Param)) return true;
  return false;
}

void TTableAmortissementRelation::SupprimerLien(const TRelationCompteBilan* Lien) {
  if (!Lien) return;
  // Gathered before deletion, since Supprimer changes the index that ParcourirLien reads.
  std::vector<TKOVAArticle*> lignes;
  ParcourirLien(Lien->Id, &lignes, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : lignes) Supprimer(a);
}

// --- uses -------------------------------------------------------------------------------------

namespace {
// Goes through all the links, because the index is sorted by heading first and cannot find an
// account directly. It stops at the first match.
bool CompteLie(const TTableArticle& Liens, int32_t IdCompte) {
  for (TKOVAArticle* a : Liens.Articles)
    if (L(a)->IdCompte == IdCompte) return true;
  return false;
}
// Records every linked account in one pass, which avoids a full CompteLie search per account when
// many are to be tested. An account linked to several headings is noted once per link.
void NoterComptesLies(const TTableArticle& Liens, TUtilises& Utilises) {
  for (TKOVAArticle* a : Liens.Articles) Utilises.Noter(L(a)->IdCompte);
}
}  // namespace

// The two statements have separate tests, as an account may be linked in one and not in the other:
// 120 is accepted by both, 607 only by the income statement. An account is free of links only when
// both answer False.
bool CompteUtiliseParLienBilan(TKOVABase& B, const TKOVAArticle& Compte) {
  return CompteLie(*B.TableRelationCompteBilan, Compte.Id);
}

bool CompteUtiliseParLienResultat(TKOVABase& B, const TKOVAArticle& Compte) {
  return CompteLie(*B.TableRelationCompteResultat, Compte.Id);
}

void ComptesUtilisesParLienBilan(TKOVABase& B, TUtilises& Utilises) {
  NoterComptesLies(*B.TableRelationCompteBilan, Utilises);
}

void ComptesUtilisesParLienResultat(TKOVABase& B, TUtilises& Utilises) {
  NoterComptesLies(*B.TableRelationCompteResultat, Utilises);
}
