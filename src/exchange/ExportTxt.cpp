/*
 * Turns the data of a KOVA base into rows of plain text cells for ten kinds of list, and writes
 * those rows to a text or CSV file. TDonneesExportTxt holds the state: choosing a kind empties the
 * preview table Lignes, sets its columns, then runs the matching fill, which loads a source table
 * from the base and copies its detail rows as cells. For the five sortable kinds the preview rows
 * remember the Id of their source row, so a new sort is done by the source table and the preview
 * is then put in the same order. The kind has to be set before rows are added, because the number
 * of cells and their alignment come from it. Writing takes a list of preview positions, formats
 * and quotes each cell, and reports a failed write through the result instead of an exception.
 */
#include "exchange/ExportTxt.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffJournaux.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace {

// --- the columns of the ten kinds ------------------------------------------------------------------

const std::vector<TColonneExport> ColonnesFacturesExportTxt = {
    {"date vente", 70, true}, {"n°vente", 70, true},  {"nom", 120, false},      {"date fct", 80, true},
    {"n°fct", 80, true},      {"date PMT", 80, true}, {"n°pièce", 80, true},    {"nature", 80, false},
    {"relevé BQ", 80, false}, {"relevé TVA", 80, false}, {"perçu", 80, true}, {"non soldé", 70, true},
};
// The order is that of the sale table's internal columns, because RemplirVentes asks TexteColonne
// for each cell by the same index. Moving a heading here without moving the column there would put
// values under the wrong title.
const std::vector<TColonneExport> ColonnesVentesExportTxt = {
    {"Date vente", 70, false}, {"n°vente", 70, true}, {"nom", 100, false},  {"Pt", 20, false},
    {"brut", 80, false},       {"remise", 80, false}, {"COM.", 80, false},  {"facturé", 80, false},
    {"TVA", 80, false},        {"HT", 80, false},     {"taxes", 80, false}, {"frais", 80, false},
    {"net", 80, false},        {"perçu", 80, false},  {"non soldé", 80, false},
};
// Two columns are titled "TVA" (indexes 8 and 15), so a column can only be told apart by its
// index. RemplirProduits also treats indexes 3 ("Pt") and 17 ("Soldé") specially, and these must
// follow if a column is inserted before them.
const std::vector<TColonneExport> ColonnesProduitsExportTxt = {
    {"Date", 70, false},       {"N°facture", 70, true}, {"Nom", 100, false},    {"Pt", 20, false},
    {"Partenaire", 120, false}, {"Prestation", 120, false}, {"Code", 100, false}, {"Libelle", 120, false},
    {"TVA", 70, true},         {"Qté.", 70, true},      {"Unité", 80, true},    {"Brut", 80, true},
    {"C.cadeaux", 80, true},   {"Remise", 80, true},    {"Facture", 80, true},  {"TVA", 80, true},
    {"HT", 80, true},          {"Soldé", 70, false},
};
// The first "TVA" (index 8) receives the rate and the second (index 10) the amount, as the cell
// list in RemplirDepenses shows. That list is written out by hand and must keep this order.
const std::vector<TColonneExport> ColonnesDepensesExportTxt = {
    {"Date", 70, false},    {"n°facture", 80, false}, {"Nature", 140, false}, {"n° pièce", 80, false},
    {"Relevé TVA", 50, false}, {"Lettrage", 70, false}, {"Libellé", 140, false}, {"Comptes", 160, false},
    {"TVA", 50, false},     {"TTC", 90, true},        {"TVA", 90, true},      {"HT", 90, true},
};
// The indexes 0 to 11 are used in two more places that must stay in step: the cases of
// TExportSejour::CalculerCles and the list returned by TExportSejour::Cellules.
const std::vector<TColonneExport> ColonnesSejoursExportTxt = {
    {"Confirmée", 70, false},   {"Code-client", 70, true}, {"Nom", 100, false},        {"n°facture", 70, true},
    {"Hébergement", 120, false}, {"Arrivée", 70, false},   {"Départ", 70, false},      {"Provenance", 100, false},
    {"Nb.Nuit", 70, true},      {"Nuitées-Ad.", 70, true}, {"Nuitées-En.", 70, true}, {"Commentaire", 220, false},
};
// Column 0 is the Id, columns 1 to 14 are Textes[0] to Textes[13] of TExportContact, and column 15
// stays empty. "Mail", for example, is column 12 and Textes[11].
const std::vector<TColonneExport> ColonnesContactsExportTxt = {
    {"ID.Hôte", 70, false},   {"Code", 70, false},  {"Civilité", 70, false},   {"Nom", 80, false},
    {"Prénom", 80, false},    {"Adresse1", 100, false}, {"Adresse2", 100, false}, {"C.Postal", 70, false},
    {"Ville", 80, false},     {"Pays", 80, false},  {"Tél1", 70, false},       {"Tél2", 70, false},
    {"Mail", 100, false},     {"Société", 100, false}, {"Provenance", 100, false}, {"Commentaire", 120, false},
};
const std::vector<TColonneExport> ColonnesTaxesExportTxt = {
    {"Date paiement", 70, false}, {"Date facture", 70, false}, {"n° facture", 70, true}, {"n° pièce", 70, false},
    {"Nature", 80, false},        {"TTC perçu", 100, true},    {"TTC dép.", 80, true},  {"Taux TVA", 80, false},
    {"TVA collectée.", 80, true}, {"TVA déductible", 80, true},
};
// The position comes before the two amounts here, while the bank list below puts it after them.
// The two fills follow their own order and cannot share one cell list.
const std::vector<TColonneExport> ColonnesCaisseExportTxt = {
    {"Date", 70, false},     {"Exercice", 120, false}, {"N° pièce", 160, false}, {"Libellé", 160, false},
    {"Position", 90, false}, {"Débit", 90, false},     {"Crédit", 90, false},
};
// The last column, titled with a single dot, receives "O" for a checked-off movement and nothing
// for the others.
const std::vector<TColonneExport> ColonnesBanqueExportTxt = {
    {"Date", 70, false},  {"N° pièce", 120, false}, {"Nature", 160, false},  {"Libellé", 160, false},
    {"Débit", 90, false}, {"Crédit", 90, false},    {"Position", 90, false}, {".", 90, false},
};
// RemplirJournaux sizes its rows from this list but fills indexes 0 to 7 by number, so a column
// added or moved here needs a change there too.
const std::vector<TColonneExport> ColonnesJournauxExportTxt = {
    {"Date", 70, false},           {"N° pièce", 160, false},   {"Code compte", 120, false}, {"Libellé compte", 160, false},
    {"Libellé mvt", 160, false},   {"Débit", 90, false},       {"Crédit", 90, false},       {"TVA", 90, false},
};

// Indexed directly by the kind's number, so the order has to follow the GE_ values.
constexpr const char* TextesGenresExportTxt[NombreGenresExport] = {
    "Liste des factures", "Liste des ventes",  "Liste des produits",   "Liste des dépenses",     "Liste des séjours",
    "Liste des contacts", "Liste des taxes",   "Mouvements de caisse", "Mouvements de bancaires", "Journaux comptables",
};

// Brings a kind outside the range, such as -1 or NombreGenresExport, back to kind 0, so that the
// lookups by kind below never index outside their array.
int GenreBorneExportTxt(int Genre) { return Genre >= 0 && Genre < NombreGenresExport ? Genre : 0; }

// The length counts bytes. The cells are Windows-1252, one byte per character, so a cut cannot
// split a character; on UTF-8 text it could.
std::string CouperExportTxt(std::string Texte, size_t Longueur) {
  if (Texte.size() > Longueur) Texte.resize(Longueur);
  return Texte;
}

// A sort key's number, left-padded with spaces to 8 characters.
std::string CleRembourreeExportTxt(const std::string& Texte) {
  // Keys are compared as text, where "100" would come before "12". Padded, "12" has six leading
  // spaces and "100" five, and a space sorts below a digit, so 12 comes first. An empty text
  // becomes eight spaces and sorts before the numbers; a text of eight characters or more is left
  // as it is.
  return Texte.size() >= 8 ? Texte : std::string(8 - Texte.size(), ' ') + Texte;
}

// Keys are held in upper case (letters a to z), 80 characters at most.
std::string CleExportTxt(const std::string& Texte) { return CouperExportTxt(MajusculesAZ(Texte), 80); }

// Order of an index whose rows carry three ready-made keys: the first key that differs decides,
// and the Id settles full ties, so two different rows do not depend on chance for their order. The
// comparison is by bytes and reads the stored keys only, so the keys must be computed before a row
// is added or the index sorted.
template <class T>
int ComparerClesExportTxt(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const T*>(A);
  const auto* b = static_cast<const T*>(B);
  if (int c = a->Cle1.compare(b->Cle1)) return c < 0 ? -1 : 1;
  if (int c = a->Cle2.compare(b->Cle2)) return c < 0 ? -1 : 1;
  if (int c = a->Cle3.compare(b->Cle3)) return c < 0 ? -1 : 1;
  return ComparerId(A, B);
}

// The display tables read these options at each fill; the mapping between
// their shown numbers and their columns needs them beforehand.
void OptionsFacturesExportTxt(TTableAffFacture& T, const TKOVABase& B) { T.ReleveTVAAffiche = B.ReleveTVA != 0; }
void OptionsVentesExportTxt(TTableAffVente& T, const TKOVABase& B) { T.Options = TOptionsColonnesVente::DeLaBase(B); }
void OptionsProduitsExportTxt(TTableAffProduit& T, const TKOVABase& B) {
  T.AvecPartenaires = B.AvecPartenaires != 0;
  T.ReleveTVA = B.ReleveTVA != 0;
  T.AvecCoffrets = B.AvecCoffrets != 0;
}

}  // namespace

// --- kinds -----------------------------------------------------------------------------------------

const char* TexteGenreExport(int Genre) { return TextesGenresExportTxt[GenreBorneExportTxt(Genre)]; }

// The reference is to a constant list that lives as long as the program, so callers may keep it.
// Invoices have no case of their own and come out through the default, like a kind out of range.
const std::vector<TColonneExport>& ColonnesExport(int Genre) {
  switch (GenreBorneExportTxt(Genre)) {
    case GE_Ventes: return ColonnesVentesExportTxt;
    case GE_Produits: return ColonnesProduitsExportTxt;
    case GE_Depenses: return ColonnesDepensesExportTxt;
    case GE_Sejours: return ColonnesSejoursExportTxt;
    case GE_Contacts: return ColonnesContactsExportTxt;
    case GE_Taxes: return ColonnesTaxesExportTxt;
    case GE_MouvementsCaisse: return ColonnesCaisseExportTxt;
    case GE_MouvementsBancaires: return ColonnesBanqueExportTxt;
    case GE_Journaux: return ColonnesJournauxExportTxt;
    default: return ColonnesFacturesExportTxt;
  }
}

// Tells which filter goes with a kind. The default covers the five kinds limited by dates alone:
// invoices, sales, products, expenses and cash movements. Guests have none, in line with
// RemplirContacts, which reads them all.
TFiltreExport FiltreExport(int Genre) {
  switch (GenreBorneExportTxt(Genre)) {
    case GE_Sejours: return FE_Sejours;
    case GE_Contacts: return FE_Aucun;
    case GE_Taxes: return FE_ReleveTVA;
    case GE_MouvementsBancaires: return FE_ReleveBancaire;
    case GE_Journaux: return FE_Journal;
    default: return FE_Dates;
  }
}

// The same five kinds are listed in ColonneTri and SetColonneTri, and their fills pass a source Id
// to AjouterLigne. A further sortable kind needs all of these, or OrdonnerSelon would have nothing
// to match its rows by.
bool GenreExportTriable(int Genre) {
  const int g = GenreBorneExportTxt(Genre);
  return g == GE_Factures || g == GE_Ventes || g == GE_Produits || g == GE_Sejours || g == GE_Contacts;
}

// From a preview column to the source table's internal column. For receipts, the column at
// position cfPointage and those after it move up by one; the ones before it keep their number.
// ColonneExportInterne is the inverse.
int ColonneInterneExport(int Genre, int Colonne) {
  // The receipts' preview has no check-off column.
  if (Genre == GE_Factures) return Colonne >= cfPointage ? Colonne + 1 : Colonne;
  return Colonne;
}

// From an internal column to a preview column. The check-off column has no counterpart and gives
// -1, which InitialiserTris turns into the first column.
int ColonneExportInterne(int Genre, int Interne) {
  if (Genre == GE_Factures) {
    if (Interne == cfPointage) return -1;
    return Interne > cfPointage ? Interne - 1 : Interne;
  }
  return Interne;
}

// --- rows --------------------------------------------------------------------------------------------

bool EstChiffreExport(std::string_view T) {
  // An amount may end in a "(d)" or "(c)" mark, with or without one space before it. The mark is
  // taken off first, so "12,50 (d)" is judged as "12,50".
  if (T.ends_with("(d)") || T.ends_with("(c)")) {
    T.remove_suffix(3);
    if (T.ends_with(' ')) T.remove_suffix(1);
  }
  if (!T.empty() && (T.front() == '-' || T.front() == '+')) T.remove_prefix(1);
  // After an optional sign the text must start with a digit. This refuses an empty cell, a lone
  // "-" and ",50".
  if (T.empty() || T.front() < '0' || T.front() > '9') return false;
  // Besides digits, the characters that numbers, dates, times and rates are written with are
  // accepted, including two Windows-1252 bytes: A0, the no-break space, and 80, the euro sign.
  // "31/12", "14h30" and "5,5 %" pass; "12 bis" fails at the b.
  for (const char c : T)
    if (!((c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '.' || c == '/' || c == ':' || c == '%' ||
          c == '-' || c == 'h' || c == '\xA0' || c == '\x80'))
      return false;
  return true;
}

// Gives, for each column, the distinct shapes of its longest numeric cells, with each digit
// replaced by 0, so that a caller can work with a few shapes instead of every row. A shape is kept
// while it is at most two bytes shorter than the longest seen, and sixteen at most per column.
// With "9,50", "1250,00" and "800,00", the second drops "0,00" as too short and the third still
// fits, leaving "0000,00" and "000,00".
std::vector<std::vector<std::string>> FormesChiffresLesPlusLongs(const TTableExportTxt& Lignes) {
  constexpr size_t Ecart = 2, Nombre = 16;
  std::vector<size_t> Longueur;
  std::vector<std::vector<std::string>> Formes;
  for (int i = 0; i < Lignes.Nombre(); ++i) {
    const TExportTxt* L = Lignes.Ligne(i);
    // Rows may differ in their number of cells, so both lists grow together when a wider row
    // appears. A new column starts with length 0, which lets its first numeric cell in.
    if (Formes.size() < L->Cellules.size()) {
      Formes.resize(L->Cellules.size());
      Longueur.resize(L->Cellules.size(), 0);
    }
    for (size_t c = 0; c < L->Cellules.size(); ++c) {
      const std::string& T = L->Cellules[c];
      // The margin is added to the cell's size instead of being taken from the longest length:
      // these are unsigned numbers, and 0 minus 2 would wrap to a huge value and reject every
      // cell.
      if (T.size() + Ecart < Longueur[c] || !EstChiffreExport(T)) continue;
      std::string Forme = T;
      for (char& x : Forme)
        if (x >= '0' && x <= '9') x = '0';
      std::vector<std::string>& F = Formes[c];
      if (T.size() > Longueur[c]) {
        Longueur[c] = T.size();
        // A new longest cell can make shapes kept earlier too short, so they are removed before
        // the new shape is considered.
        std::erase_if(F, [&](const std::string& f) { return f.size() + Ecart < T.size(); });
      }
      if (F.size() < Nombre && std::find(F.begin(), F.end(), Forme) == F.end()) F.push_back(std::move(Forme));
    }
  }
  return Formes;
}

// A column outside the row gives an empty text and not an error. The empty string is static so
// that the returned reference stays valid after the call.
const std::string& TExportTxt::Cellule(int Colonne) const {
  static const std::string Vide;
  return Colonne >= 0 && static_cast<size_t>(Colonne) < Cellules.size() ? Cellules[static_cast<size_t>(Colonne)]
                                                                          : Vide;
}

TTableExportTxt::TTableExportTxt(TComposant* AOwner) : TTableArticle(AOwner, true) {
  // The index has no text key: rows of the same visibility stand in Id order, which is the order
  // they were added in. OrdonnerSelon relies on this to reorder rows simply by adding them again.
  AjouterIndex(true, {ComparerVisibilite, ComparerId});
  SetGenre(GE_Factures);
}

// Sets the kind and rebuilds the alignment list from its columns. The rows already present are
// left alone, with the cells of the former kind, which is why ChoisirGenre empties the table
// first.
void TTableExportTxt::SetGenre(int AGenre) {
  Genre = static_cast<uint8_t>(GenreBorneExportTxt(AGenre));
  ADroite.clear();
  for (const TColonneExport& C : ColonnesExport(Genre)) ADroite.push_back(C.ADroite);
}

// Adds one preview row and takes over its cells. IdSource is the Id of the row it was copied from
// in the source table, the only link OrdonnerSelon has between the two tables.
TExportTxt* TTableExportTxt::AjouterLigne(std::vector<std::string> Cellules, int32_t IdSource) {
  auto L = std::make_unique<TExportTxt>(this);
  L->IdSource = IdSource;
  for (std::string& C : Cellules)
    if (C.size() > LongueurCelluleExport) C.resize(LongueurCelluleExport);
  // A short list is completed with empty cells, so each column of the kind has one. Surplus cells
  // are kept, not cut.
  if (Cellules.size() < ColonnesExport(Genre).size()) Cellules.resize(ColonnesExport(Genre).size());
  L->Cellules = std::move(Cellules);
  return Ajouter(true, std::move(L));
}

// Puts the preview in the order of the source table in one pass over each, through a table from
// source Id to old position. With source Ids 7, 3, 5 in the preview, Place[7] is 0, Place[3] is 1
// and Place[5] is 2; a source ordered 3, 5, 7 then picks the old rows 1, 2, 0.
void TTableExportTxt::OrdonnerSelon(const TTableArticle& Source) {
  // Every row out, in the order shown, and back in the source's order with
  // a new Id each: appended at the end of the index, one by one. A selected
  // row stays selected.
  std::vector<const TKOVAArticle*> Choisies;
  // The selection is remembered by address, since each row gets a new Id when it is added back.
  // The addresses stay good because only the owning pointers move, not the rows.
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (const TKOVAArticle* a = ArticleSelectionne(i)) Choisies.push_back(a);
  // binary_search below needs the list sorted.
  std::sort(Choisies.begin(), Choisies.end());
  const auto Replacer = [&](std::unique_ptr<TKOVAArticle>&& a) {
    // Has to be read before the move on the next line, after which the pointer is empty.
    const bool Choisie = std::binary_search(Choisies.begin(), Choisies.end(), a.get());
    if (const TKOVAArticle* Gardee = Ajouter(true, std::move(a)); Gardee && Choisie) Selectionner(Gardee->Id);
  };
  std::vector<std::unique_ptr<TKOVAArticle>> Anciennes = ExtraireSi([](const TKOVAArticle*) { return true; });
  int32_t IdMax = 0;
  for (const auto& a : Anciennes) IdMax = std::max(IdMax, static_cast<const TExportTxt&>(*a).IdSource);
  // One entry for each Id from 0 to the largest, with -1 meaning that no preview row has that Id.
  // An empty preview gives a table of one entry and the loops below place nothing.
  std::vector<int32_t> Place(static_cast<size_t>(IdMax) + 1, -1);
  for (size_t i = 0; i < Anciennes.size(); ++i)
    if (const int32_t Id = static_cast<const TExportTxt&>(*Anciennes[i]).IdSource; Id > 0)
      Place[static_cast<size_t>(Id)] = static_cast<int32_t>(i);
  for (int i = 0; i < Source.Nombre(); ++i) {
    const TKOVAArticle* S = Source.Article(i, 0, false);
    // The source may hold rows the preview left out, such as subtotals. Testing the Id against
    // IdMax also keeps the lookup inside Place.
    if (!S || S->Id <= 0 || S->Id > IdMax) continue;
    // The pointer test skips a row that has already been moved out, so a row cannot be placed
    // twice.
    if (const int32_t p = Place[static_cast<size_t>(S->Id)]; p >= 0 && Anciennes[static_cast<size_t>(p)])
      Replacer(std::move(Anciennes[static_cast<size_t>(p)]));
  }
  // Rows without a match in the source go to the end in their former order, so no row is lost by a
  // sort. If several rows shared one source Id, Place would hold the last of them and the others
  // would arrive here.
  for (auto& a : Anciennes)
    if (a) Replacer(std::move(a));
}

// --- display tables without grouping ---------------------------------------------------------------

TTableExportFacture::TTableExportFacture(TComposant* AOwner) : TTableAffFacture(AOwner, true) {
  SansRegroupement = true;
}
TTableExportVente::TTableExportVente(TComposant* AOwner) : TTableAffVente(AOwner, true) { SansRegroupement = true; }
TTableExportProduit::TTableExportProduit(TComposant* AOwner) : TTableAffProduit(AOwner, true) {
  // This flag has the opposite sense of SansRegroupement in the two tables above: false here
  // stands for true there.
  Regroupement = false;
}

// --- stays -----------------------------------------------------------------------------------------

void TExportSejour::CalculerCles(int ColonneTri) {
  // The nights are compared as text in the keys, which follows the calendar as long as the day
  // numbers have the same number of digits.
  const std::string Premiere = std::to_string(PremiereNuit), Derniere = std::to_string(DerniereNuit);
  std::string K1, K2, K3;
  // The case is the index in ColonnesSejoursExportTxt. The first key is the column itself and the
  // others settle ties, mostly by first night and guest name. Column 8, for example, sorts by
  // padded number of nights, then arrival, then guest.
  switch (ColonneTri) {
    case 0: K1 = Confirme, K2 = Premiere, K3 = NomHote; break;
    case 1: K1 = CodeClient; break;
    case 2: K1 = NomHote, K2 = Premiere, K3 = NomHebergement; break;
    // A stay without an invoice number has a first key of eight spaces, so these stays come first,
    // among themselves by guest name and arrival.
    case 3: K1 = CleRembourreeExportTxt(NumeroFacture), K2 = NomHote, K3 = Premiere; break;
    case 4: K1 = NomHebergement, K2 = Premiere, K3 = NomHote; break;
    case 5: K1 = Premiere, K2 = NomHote, K3 = NomHebergement; break;
    case 6: K1 = Derniere, K2 = NomHote, K3 = NomHebergement; break;
    case 7: K1 = Provenance, K2 = Premiere, K3 = NomHote; break;
    case 8: K1 = CleRembourreeExportTxt(NbNuits), K2 = Premiere, K3 = NomHote; break;
    case 9: K1 = CleRembourreeExportTxt(NuiteesAdultes), K2 = Premiere, K3 = NomHote; break;
    case 10: K1 = CleRembourreeExportTxt(NuiteesEnfants), K2 = Premiere, K3 = NomHote; break;
    case 11: K1 = Commentaire, K2 = Premiere, K3 = NomHote; break;
    // A column without a case leaves the three keys empty, and the order falls back to the Id.
    default: break;
  }
  Cle1 = CleExportTxt(K1);
  Cle2 = CleExportTxt(K2);
  Cle3 = CleExportTxt(K3);
}

std::vector<std::string> TExportSejour::Cellules() const {
  return {Confirme,   CodeClient, NomHote, NumeroFacture,  NomHebergement, Arrivee,
          Depart,     Provenance, NbNuits, NuiteesAdultes, NuiteesEnfants, Commentaire};
}

TTableExportSejour::TTableExportSejour(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerClesExportTxt<TExportSejour>});
}

// One of the two filters is always on: turning this one off while the other is off turns the other
// on, so the list cannot be filtered down to nothing. Only the flags change; the rows follow at
// the next Remplir.
void TTableExportSejour::SetAvecConfirme(bool Valeur) {
  AvecConfirme = Valeur;
  if (!AvecConfirme && !AvecNonConfirme) AvecNonConfirme = true;
}

// The mirror of SetAvecConfirme, with the same rule that at least one filter stays on.
void TTableExportSejour::SetAvecNonConfirme(bool Valeur) {
  AvecNonConfirme = Valeur;
  if (!AvecConfirme && !AvecNonConfirme) AvecConfirme = true;
}

void TTableExportSejour::SetColonneTri(int Colonne) {
  ColonneTri = Colonne;
  // Every key changed, then each index sorted once: the order re-placing
  // each row in Id order gives, without a shift of the index per row.
  for (TKOVAArticle* A : Articles) static_cast<TExportSejour*>(A)->CalculerCles(ColonneTri);
  TrierIndex();
}

// Rebuilds the rows from the stays of the working period. The filters and ColonneTri must be set
// beforehand, because AjouterSejour reads them for each stay.
void TTableExportSejour::Remplir(TKOVABase& Base) {
  Vider();
  TPatienceGuard Patience(CP("Traitement en cours"), Base.TableSejour->Nombre());
  // The callback has no captures, so the table reaches it as the untyped Param and is cast back to
  // the type it was passed as.
  Base.TableSejour->PourChaqueSejourEntre(Base.DebutPeriode, Base.FinPeriode, this,
                                          [](void*, TKOVAArticle* A, void* Param) {
                                            static_cast<TTableExportSejour*>(Param)->AjouterSejour(
                                                *static_cast<const TSejour*>(A));
                                            return false;
                                          });
}

void TTableExportSejour::AjouterSejour(const TSejour& S) {
  // Counted before the filter, so a stay that is left out still moves the progress on. There may
  // be no progress window, hence the test.
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  const bool Confirme = S.Confirme != 0;
  if (Confirme ? !AvecConfirme : !AvecNonConfirme) return;
  auto L = std::make_unique<TExportSejour>(this);
  L->Confirme = Confirme ? "O" : "N";
  // The nights are kept as numbers for the sort keys, beside the formatted dates, whose text would
  // not sort by calendar.
  L->PremiereNuit = S.PremiereNuit();
  L->DerniereNuit = S.DerniereNuit();
  L->Arrivee = DateCourte(S.PremiereNuit());
  L->Depart = DateCourte(S.DerniereNuit());
  L->NomHebergement = S.NomHebergement();
  L->NbNuits = std::to_string(S.NbNuits());
  L->NuiteesAdultes = std::to_string(S.NbAdultesTotal());
  L->NuiteesEnfants = std::to_string(S.NbEnfantsTotal());
  // A stay may have no sale, and a sale no guest. The cells that depend on them then stay empty,
  // but the stay is still listed.
  if (const TVente* V = S.Vente()) {
    L->Commentaire = V->Commentaire;
    // The number is shown only once the invoice is validated; until then the cell is empty, as for
    // a sale without an invoice.
    if (const TFacture* F = V->Facture(); F && !F->NonValidee()) L->NumeroFacture = std::to_string(F->Numero);
    if (const THote* H = V->Hote()) {
      L->CodeClient = H->Code;
      L->NomHote = H->NomAffiche(1);
      L->Provenance = H->NomProvenance();
    }
  }
  // The keys need every field above, and the index places the row by its keys, so this stands
  // between the two.
  L->CalculerCles(ColonneTri);
  Ajouter(true, std::move(L));
}

// --- guests ----------------------------------------------------------------------------------------

void TExportContact::CalculerCles(int ColonneTri) {
  // These four indexes depend on the order in which AjouterHote fills Textes.
  const std::string& Code = Textes[0];
  const std::string& Civilite = Textes[1];
  const std::string& Nom = Textes[2];
  const std::string& Prenom = Textes[3];
  std::string K1, K2, K3;
  if (ColonneTri == 0) {
    // The Id's digits compared as text would put 10 before 9.
    K1 = CleRembourreeExportTxt(IdTexte);
  } else if (ColonneTri == 1) {
    K1 = Code;
  } else if (ColonneTri == 2) {
    K1 = Civilite, K2 = Nom, K3 = Code;
  } else if (ColonneTri == 3) {
    K1 = Nom, K2 = Prenom, K3 = Code;
  } else if (ColonneTri == 4) {
    K1 = Prenom, K2 = Nom, K3 = Code;
  } else if (ColonneTri >= 5 && ColonneTri <= 14) {
    // Column 0 is the Id, so a column's text is one index lower: column 12 reads Textes[11]. The
    // empty comment column, 15, is outside the range and leaves the keys empty, which gives Id
    // order.
    K1 = Textes[ColonneTri - 1], K2 = Nom, K3 = Code;
  }
  Cle1 = CleExportTxt(K1);
  Cle2 = CleExportTxt(K2);
  Cle3 = CleExportTxt(K3);
}

std::vector<std::string> TExportContact::Cellules() const {
  std::vector<std::string> C{IdTexte};
  C.insert(C.end(), std::begin(Textes), std::end(Textes));
  C.emplace_back();  // the comment is never exported
  return C;
}

TTableExportContact::TTableExportContact(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerClesExportTxt<TExportContact>});
}

// Works as for the stays: all keys are computed first and the index is sorted once, since sorting
// with some keys old and some new would give a wrong order.
void TTableExportContact::SetColonneTri(int Colonne) {
  ColonneTri = Colonne;
  for (TKOVAArticle* A : Articles) static_cast<TExportContact*>(A)->CalculerCles(ColonneTri);
  TrierIndex();
}

// Takes every guest of the base; neither the working period nor a filter applies. ColonneTri must
// be set first, as each row's keys are computed while it is added.
void TTableExportContact::Remplir(TKOVABase& Base) {
  Vider();
  TTableHote& Hotes = *Base.TableHote;
  TPatienceGuard Patience(CP("Traitement en cours"), Hotes.Nombre());
  for (TKOVAArticle* A : Hotes.Articles) AjouterHote(*static_cast<const THote*>(A));
}

void TTableExportContact::AjouterHote(const THote& H) {
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  auto L = std::make_unique<TExportContact>(this);
  L->IdTexte = std::to_string(H.Id);
  // The order is that of columns 1 to 14 in ColonnesContactsExportTxt, and CalculerCles reads the
  // first four by position. A field inserted here shifts both.
  const std::string Textes[14] = {H.Code,     H.Civilite(), H.Nom,       H.Prenom,  H.Adresse1,
                                  H.Adresse2, H.CodePostal, H.NomVille(), H.NomPays(), H.Tel1,
                                  H.Tel2,     H.Mail,       H.NomSociete(), H.NomProvenance()};
  for (int i = 0; i < 14; ++i) L->Textes[i] = CouperExportTxt(Textes[i], LongueurCelluleExport);
  L->CalculerCles(ColonneTri);
  Ajouter(true, std::move(L));
}

// --- the export's state ----------------------------------------------------------------------------

TDonneesExportTxt::TDonneesExportTxt(TKOVABase* ABase) : Base(ABase) {}
TDonneesExportTxt::~TDonneesExportTxt() = default;

// Takes over the sort columns given by the caller as first choice for the preview. The numbers for
// invoices, sales and products are positions among the shown columns, which depend on the base's
// options, so they are converted; those for stays and guests are used as they are.
void TDonneesExportTxt::InitialiserTris(int32_t TriFacture, int32_t TriVente, int32_t TriProduit, int32_t TriSejour,
                                        int32_t TriHote) {
  // A column the kind does not have, including the -1 of a column missing from the preview,
  // becomes the first column.
  const auto Borner = [](int Colonne, int Genre) {
    return Colonne >= 0 && static_cast<size_t>(Colonne) < ColonnesExport(Genre).size() ? Colonne : 0;
  };
  if (Base) {
    OptionsFacturesExportTxt(Factures, *Base);
    OptionsVentesExportTxt(Ventes, *Base);
    OptionsProduitsExportTxt(Produits, *Base);
  }
  // Three steps: shown position to internal column, internal column to preview column, then the
  // bounds. A sort by the check-off column gives -1 in the second step and so ends on column 0.
  ColonneTriFacture = Borner(ColonneExportInterne(GE_Factures, Factures.IndexColonneInterne(TriFacture)), GE_Factures);
  ColonneTriVente = Borner(Ventes.IndexColonneInterne(TriVente), GE_Ventes);
  ColonneTriProduit = Borner(Produits.IndexColonneInterne(TriProduit), GE_Produits);
  ColonneTriSejour = Borner(TriSejour, GE_Sejours);
  ColonneTriHote = Borner(TriHote, GE_Contacts);
}

// Each sortable kind has its own sort column, found again when the user returns to it. The other
// kinds answer -1, no column.
int TDonneesExportTxt::ColonneTri() const {
  switch (Genre()) {
    case GE_Factures: return ColonneTriFacture;
    case GE_Ventes: return ColonneTriVente;
    case GE_Produits: return ColonneTriProduit;
    case GE_Sejours: return ColonneTriSejour;
    case GE_Contacts: return ColonneTriHote;
    default: return -1;
  }
}

void TDonneesExportTxt::SetColonneTri(int Colonne) {
  // A column the current kind does not have is ignored, and the former sort stays.
  if (Colonne < 0 || static_cast<size_t>(Colonne) >= ColonnesExport(Genre()).size()) return;
  // Stores the choice under the current kind. The kinds that cannot be sorted return here, so the
  // second switch only sees the five others.
  switch (Genre()) {
    case GE_Factures: ColonneTriFacture = Colonne; break;
    case GE_Ventes: ColonneTriVente = Colonne; break;
    case GE_Produits: ColonneTriProduit = Colonne; break;
    case GE_Sejours: ColonneTriSejour = Colonne; break;
    case GE_Contacts: ColonneTriHote = Colonne; break;
    default: return;
  }
  // The display table the rows were read from sorts them again with the
  // options of its fill, and the preview follows it.
  switch (Genre()) {
    case GE_Factures:
      if (!Base) return;
      // The source table expects the position among its shown columns, so the preview column goes
      // back through the internal one. A column that is not shown gives a negative position,
      // raised to 0, the first column.
      Factures.SetColonneTri(
          *Base, std::max(0, Factures.IndexColonneAffichee(ColonneInterneExport(GE_Factures, ColonneTriFacture))));
      Lignes.OrdonnerSelon(Factures);
      break;
    case GE_Ventes:
      if (!Base) return;
      Ventes.SetColonneTri(*Base, std::max(0, Ventes.IndexColonneAffichee(ColonneTriVente)));
      Lignes.OrdonnerSelon(Ventes);
      break;
    case GE_Produits:
      Produits.SetColonneTri(std::max(0, Produits.IndexColonneAffichee(ColonneTriProduit)));
      Lignes.OrdonnerSelon(Produits);
      break;
    case GE_Sejours:
      Sejours.SetColonneTri(ColonneTriSejour);
      Lignes.OrdonnerSelon(Sejours);
      break;
    // Only guests can arrive here, since the switch above has returned for each kind that is
    // neither listed nor sortable.
    default:
      Contacts.SetColonneTri(ColonneTriHote);
      Lignes.OrdonnerSelon(Contacts);
  }
}

// The order matters: the old rows go before the columns change, and the kind is set before the
// fill, because Remplir chooses its method by it and AjouterLigne completes rows to its number of
// columns.
void TDonneesExportTxt::ChoisirGenre(int AGenre) {
  Lignes.Vider();
  Lignes.SetGenre(AGenre);
  Remplir();
}

void TDonneesExportTxt::Remplir() {
  switch (Genre()) {
    case GE_Factures: RemplirFactures(); break;
    case GE_Ventes: RemplirVentes(); break;
    case GE_Produits: RemplirProduits(); break;
    case GE_Depenses: RemplirDepenses(); break;
    case GE_Sejours: RemplirSejours(); break;
    case GE_Contacts: RemplirContacts(); break;
    case GE_Taxes: RemplirTaxes(); break;
    case GE_MouvementsCaisse: RemplirMouvementsCaisse(); break;
    case GE_MouvementsBancaires: RemplirMouvementsBancaires(); break;
    case GE_Journaux: RemplirJournaux(); break;
    default: break;
  }
}

// A sort column of the preview that the display table does not show (its
// module is off) sorts by the first column.
void TDonneesExportTxt::RemplirFactures() {
  // Emptied before the test on Base, so that without a base the preview is empty and does not keep
  // old rows. The other fills below begin in the same way.
  Lignes.Vider();
  if (!Base) return;
  OptionsFacturesExportTxt(Factures, *Base);
  const int Montree = Factures.IndexColonneAffichee(ColonneInterneExport(GE_Factures, ColonneTriFacture));
  // Set before the fill, so that the rows come out of it in this order and are copied to the
  // preview as they stand.
  Factures.ColonneTri = std::max(0, Montree);
  Factures.Remplir(*Base);
  for (int i = 0; i < Factures.Nombre(); ++i) {
    const TAffFacture* L = Factures.GetLigneTriee(i);
    // Subtotals are display lines, not invoices, and would be counted twice by whoever adds up the
    // exported column.
    if (!L || L->Genre == gafSousTotal) continue;
    std::vector<std::string> C;
    for (int c = 0; c < static_cast<int>(ColonnesFacturesExportTxt.size()); ++c)
      C.push_back(L->TexteColonne(ColonneInterneExport(GE_Factures, c)));
    Lignes.AjouterLigne(std::move(C), L->Id);
  }
}

void TDonneesExportTxt::RemplirVentes() {
  Lignes.Vider();
  if (!Base) return;
  OptionsVentesExportTxt(Ventes, *Base);
  // No shift is needed here, unlike for invoices: the sales preview keeps the check-off column in
  // its place and only leaves its cells empty.
  Ventes.ColonneTri = std::max(0, Ventes.IndexColonneAffichee(ColonneTriVente));
  Ventes.Remplir(*Base);
  for (int i = 0; i < Ventes.Nombre(); ++i) {
    const TAffVente* L = Ventes.Ligne(i);
    if (!L || !L->EstDetail()) continue;
    std::vector<std::string> C;
    // One cell for each internal column, the check-off one empty, so that the cells stay level
    // with the headings.
    for (int c = 0; c < NombreColonnesVente; ++c) C.push_back(c == cvPointage ? std::string() : L->TexteColonne(c));
    Lignes.AjouterLigne(std::move(C), L->Id);
  }
}

void TDonneesExportTxt::RemplirProduits() {
  Lignes.Vider();
  if (!Base) return;
  OptionsProduitsExportTxt(Produits, *Base);
  const int Montree = Produits.IndexColonneAffichee(ColonneTriProduit);
  Produits.ColonneTri = std::max(0, Montree);
  Produits.Remplir(*Base);
  for (int i = 0; i < Produits.Nombre(); ++i) {
    const TAffProduit* L = Produits.Ligne(i);
    if (!L || !L->EstDetail()) continue;
    std::vector<std::string> C;
    // The headings follow the internal columns. Column 3 ("Pt") is left empty but must still give
    // a cell, or everything after it would move one column left. Column 17 is written as "O" or
    // "N" from the row's flag and not from its displayed text.
    for (int c = 0; c < NombreColonnesProduit; ++c) {
      if (c == 3)
        C.emplace_back();
      else if (c == 17)
        C.emplace_back(L->Soldee ? "O" : "N");
      else
        C.push_back(L->TexteColonne(c));
    }
    Lignes.AjouterLigne(std::move(C), L->Id);
  }
}

void TDonneesExportTxt::RemplirDepenses() {
  Lignes.Vider();
  if (!Base) return;
  // How far the expenses are unfolded and how they are sorted come from this object's own fields
  // and have to reach the table before its fill.
  Depenses.Deploye = DepensesDeployees;
  Depenses.ColonneTri = TriDepenses;
  Depenses.Remplir(*Base);
  for (int i = 0; i < Depenses.Nombre(); ++i) {
    const TAffDepense* L = Depenses.Ligne(i);
    // Subtotals are left out, and so are the rows the table currently hides, so the unfolding
    // chosen above decides what is exported.
    if (!L || L->EstSousTotal() || !L->Visible) continue;
    // A component row carries its expense's date, numbers and label too.
    Lignes.AjouterLigne({DateCourte(L->GetDate()), L->GetNumeroFacture(), L->GetNature(), L->GetNumeroPiece(),
                         L->GetReleveTVA(), L->GetLettrage(), L->GetLibelle(), L->TexteColonne(cdCompte),
                         L->TexteColonne(cdTauxTVA), L->TexteColonne(cdTTC), L->TexteColonne(cdTVA),
                         L->TexteColonne(cdHT)});
  }
}

void TDonneesExportTxt::RemplirSejours() {
  Lignes.Vider();
  if (!Base) return;
  Sejours.ColonneTri = ColonneTriSejour;
  Sejours.Remplir(*Base);
  // The table is already sorted by its keys, so the preview takes its order; the Id passed along
  // lets a later sort find each row again.
  for (int i = 0; i < Sejours.Nombre(); ++i) Lignes.AjouterLigne(Sejours.Ligne(i)->Cellules(), Sejours.Ligne(i)->Id);
}

void TDonneesExportTxt::RemplirContacts() {
  Lignes.Vider();
  if (!Base) return;
  Contacts.ColonneTri = ColonneTriHote;
  Contacts.Remplir(*Base);
  for (int i = 0; i < Contacts.Nombre(); ++i) Lignes.AjouterLigne(Contacts.Ligne(i)->Cellules(), Contacts.Ligne(i)->Id);
}

void TDonneesExportTxt::RemplirTaxes() {
  Lignes.Vider();
  if (!Base) return;
  Taxes.Remplir(true);
  for (int i = 0; i < Taxes.Nombre(); ++i) {
    const TAffTaxe* L = Taxes.Element(i);
    // Only the detail lines are exported, not the subtotals between them.
    if (!L || L->SousTotal) continue;
    Lignes.AjouterLigne({L->TexteDatePaiement, L->TexteDateFacture, L->NumeroDocument, L->Piece, L->LibelleNature,
                         L->GetMontantCollecte(), L->GetMontantDeductible(), L->TexteTaux, L->GetTVACollectee(),
                         L->GetTVADeductible()});
  }
}

void TDonneesExportTxt::RemplirMouvementsCaisse() {
  Lignes.Vider();
  if (!Base) return;
  MouvementsCaisse.Remplir(*Base, true);
  for (int i = 0; i < MouvementsCaisse.Nombre(); ++i) {
    const TAffMouvementCaisse* L = MouvementsCaisse.Ligne(i);
    // The month lines are headings of the cash table and not movements.
    if (!L || L->EstLigneMois()) continue;
    // "Débit" is what leaves the cash, "Crédit" what comes in, as on the
    // cash screen.
    Lignes.AjouterLigne({L->TexteDate, L->LibelleExercice, L->NumeroPiece, L->Libelle, L->TextePosition,
                         L->TexteSortie, L->TexteEntree});
  }
}

void TDonneesExportTxt::RemplirMouvementsBancaires() {
  Lignes.Vider();
  if (!Base) return;
  // The statement shown is the first selected one, so ChoisirCompteBQ and ChoisirReleveBQ change
  // the selection before they call this. Without a selection IdReleve is 0, which also clears the
  // statement of an earlier fill.
  const TReleveBancaire* R = Base->TableReleveBancaire->ReleveSelectionneN(0);
  MouvementsBancaires.IdReleve = R ? R->Id : 0;
  MouvementsBancaires.Remplir(true);
  for (int i = 0; i < MouvementsBancaires.Nombre(); ++i) {
    const TAffMouvementBancaire* L = MouvementsBancaires.Ligne(i);
    // Position lines are no movements; the running position is still exported, as a cell of each
    // movement.
    if (!L || L->EstPosition()) continue;
    Lignes.AjouterLigne({L->TexteDate, L->NumeroPiece, L->LibelleNature, L->Libelle, L->TexteSortie, L->TexteEntree,
                         L->TextePosition, L->Pointe ? "O" : ""});
  }
}

void TDonneesExportTxt::RemplirJournaux() {
  Lignes.Vider();
  if (!Base) return;
  RemplirEcrituresJournal(Ecritures, Base->TableJournaux->JournalSelectionne(0));
  for (int i = 0; i < Ecritures.Nombre(); ++i) {
    const TEcriture* L = Ecritures.Ligne(i);
    if (!L) continue;
    // All cells exist and are empty from the start, because several getters below write into the
    // string they are given.
    std::vector<std::string> C(ColonnesJournauxExportTxt.size());
    L->GetDate(C[0]);
    C[1] = L->NumeroPiece();
    L->GetCodeCompte(C[2]);
    L->GetLibelleCompte(C[3]);
    C[4] = L->Libelle();
    L->GetDebit(C[5]);
    L->GetCredit(C[6]);
    L->GetTauxTVA(C[7]);
    // No source Id is passed: journals cannot be sorted in the preview, so nothing has to find
    // these rows again.
    Lignes.AjouterLigne(std::move(C));
  }
}

// --- format and separator --------------------------------------------------------------------------

char TDonneesExportTxt::CaractereSeparateur(int Index) {
  // Any index other than 0 and 1 gives the semicolon; SetIndexSeparateur lets only 0 to 2 through.
  switch (Index) {
    case 0: return ' ';
    case 1: return '\t';
    default: return ';';
  }
}

// The spreadsheet format always uses the semicolon, but the separator chosen for text is kept in
// IndexSeparateur. With the tab chosen (index 1), going to the spreadsheet format gives ';' and
// coming back gives the tab again. A value other than FX_Tableur counts as text.
void TDonneesExportTxt::SetFormat(int AFormat) {
  Format = AFormat == FX_Tableur ? FX_Tableur : FX_Texte;
  Separateur = Format == FX_Tableur ? ';' : CaractereSeparateur(IndexSeparateur);
}

void TDonneesExportTxt::SetIndexSeparateur(int Index) {
  if (Index < 0 || Index > 2) return;
  IndexSeparateur = Index;
  // In the spreadsheet format the choice is only remembered, and SetFormat applies it on the
  // return to text.
  if (Format == FX_Texte) Separateur = CaractereSeparateur(Index);
}

std::string TDonneesExportTxt::FiltreFichier() const {
  return Format == FX_Tableur ? "Fichiers tableur (*.csv)|*.csv" : "Fichiers texte (*.txt)|*.txt";
}

std::string TDonneesExportTxt::Extension() const { return Format == FX_Tableur ? "csv" : "txt"; }

std::string TDonneesExportTxt::TextePeriode() const {
  if (!Base) return {};
  // The result is UTF-8, as the words around the dates are, so the Windows-1252 dates are
  // converted before they are joined to them.
  return " du " + Cp1252VersUtf8(DateCourte(Base->DebutPeriode)) + " au " + Cp1252VersUtf8(DateCourte(Base->FinPeriode));
}

std::string TDonneesExportTxt::TextePeriodeSejours() const {
  if (!Base) return {};
  return "- dont la date d'arrivée est comprise entre le " + Cp1252VersUtf8(DateCourte(Base->DebutPeriode)) +
         " et le " + Cp1252VersUtf8(DateCourte(Base->FinPeriode));
}

// --- lines and file --------------------------------------------------------------------------------

std::string TDonneesExportTxt::Champ(const std::string& Cellule) const {
  // A field that would break its line goes between quotes, its quotes
  // doubled: in the text format one that holds the separator, a quote or a
  // line break; in the spreadsheet format a comma too (a spreadsheet may
  // split at it). Any other is written as it is.
  const bool Tableur = Format == FX_Tableur;
  // The text format keeps the Windows-1252 bytes of the cells; only the spreadsheet format is
  // UTF-8. Searching after the conversion is sound, because the characters looked for are ASCII
  // and cannot occur inside a longer UTF-8 sequence.
  std::string S = Tableur ? Cp1252VersUtf8(Cellule) : Cellule;
  // The current separator is added to the set, so the result depends on it: with a space as
  // separator "12 rue" is quoted, with a tab it is not. A cell holding 5" becomes "5""" once
  // quoted.
  if (S.find_first_of(std::string(Tableur ? ",\"\r\n" : "\"\r\n") + Separateur) == std::string::npos) return S;
  std::string Q = "\"";
  for (char c : S) {
    if (c == '"') Q += '"';
    Q += c;
  }
  return Q + '"';
}

std::string TDonneesExportTxt::LigneTitres() const {
  std::string S;
  for (const TColonneExport& C : ColonnesExport(Genre())) {
    S += Champ(CP(C.Titre));
    // A separator follows each field, the last one included. LigneDonnees does the same, so
    // headings and data have the same number of fields.
    S += Separateur;
  }
  return S;
}

std::string TDonneesExportTxt::LigneDonnees(int Position) const {
  std::string S;
  const TExportTxt* L = Lignes.Ligne(Position);
  // The count comes from the kind and not from the row, so each line has as many fields as the
  // heading line.
  const int n = static_cast<int>(ColonnesExport(Genre()).size());
  for (int c = 0; c < n; ++c) {
    // A missing row still writes its separators and gives a line of empty fields.
    if (L) S += Champ(L->Cellule(c));
    S += Separateur;
  }
  return S;
}

// The list to give EcrireLignes when the whole preview is exported: three rows give 0, 1, 2. A
// selection is exported by passing its own positions instead.
std::vector<int> TDonneesExportTxt::ToutesPositions() const {
  std::vector<int> P(static_cast<size_t>(Lignes.Nombre()));
  for (size_t i = 0; i < P.size(); ++i) P[i] = static_cast<int>(i);
  return P;
}

void TDonneesExportTxt::EcrireLigne(std::ostream& Flux, const std::string& Ligne) {
  // The line end is written in full, which requires a stream opened in binary mode as in
  // EcrireFichier; in text mode Windows would add a second carriage return.
  Flux << Ligne << "\r\n";
  // Checked after each line, so that a full disk stops the export at once. EcrireLignes catches
  // the exception and returns false.
  if (!Flux) throw EWriteError("Ecriture du fichier impossible !");
}

bool TDonneesExportTxt::EcrireLignes(std::ostream& Flux, const std::vector<int>& Positions,
                                     const std::function<void()>& Avancer) const {
  try {
    // The byte order mark tells a spreadsheet the file is UTF-8.
    if (Format == FX_Tableur) {
      Flux << "\xEF\xBB\xBF";
      if (!Flux) throw EWriteError("Ecriture du fichier impossible !");
    }
    if (ExporterTitres) EcrireLigne(Flux, LigneTitres());
    for (int p : Positions) {
      EcrireLigne(Flux, LigneDonnees(p));
      // Called once per data row, not for the headings, so a progress display can be sized by the
      // number of positions. The function may be empty.
      if (Avancer) Avancer();
    }
    // Written text can still sit in the stream's buffer. Flushing it here makes a late write error
    // show before success is reported.
    Flux.flush();
    if (!Flux) throw EWriteError("Ecriture du fichier impossible !");
  } catch (const EWriteError&) {
    return false;
  }
  return true;
}

std::string TDonneesExportTxt::QuestionRemplacement(const std::string& Chemin) {
  // Only the file's name is shown in the question, without its folder.
  return "Souhaitez vous vraiment supprimer " + std::filesystem::path(Chemin).filename().string() + "?";
}

TResultatExport TDonneesExportTxt::EcrireFichier(const std::string& Chemin, const std::vector<int>& Positions,
                                                 const std::function<bool(const std::string&)>& Confirmer,
                                                 const std::function<void()>& Avancer) const {
  std::error_code E;
  if (std::filesystem::exists(Chemin, E)) {
    // An existing file is deleted only after an explicit yes. Without a function to ask with, the
    // answer counts as no and the file stays untouched.
    if (!Confirmer || !Confirmer(QuestionRemplacement(Chemin))) return RX_Abandon;
    std::filesystem::remove(Chemin, E);
  }
  // Binary mode keeps the line ends and the UTF-8 or Windows-1252 bytes exactly as EcrireLignes
  // produces them.
  std::ofstream Flux(Chemin, std::ios::binary | std::ios::trunc);
  if (!Flux) return RX_ErreurEcriture;
  const bool Ok = EcrireLignes(Flux, Positions, Avancer);
  // Closed by hand and not by the destructor, because closing can itself fail and the test on the
  // next line must see it.
  Flux.close();
  return Ok && !Flux.fail() ? RX_Ecrit : RX_ErreurEcriture;
}

// --- statement and journal combos ------------------------------------------------------------------

void TDonneesExportTxt::RemplirComboReleveTVA(TListeCombo& Combo) {
  Combo.Vider();
  if (Base) Base->TableReleveTVA->RemplirCombo(Combo);
}

void TDonneesExportTxt::ChoisirReleveTVA(int Index) {
  if (!Base) return;
  // An index without a statement leaves the selection as it was; the taxes are then simply filled
  // again.
  if (const TReleveTVA* R = Base->TableReleveTVA->ReleveTrie(Index)) Base->TableReleveTVA->SelectionnerSeul(R->Id);
  RemplirTaxes();
}

void TDonneesExportTxt::RemplirComboCompteBQ(TListeCombo& Combo) {
  Combo.Vider();
  if (!Base) return;
  Base->TableCompteBancaire->RemplirCombo(Combo);
  // The position shown by the combo is kept, because RemplirComboReleveBQ uses it to find the
  // account. A combo without a current element, with a negative index, counts as its first one.
  // The account combo therefore has to be filled before the statement combo.
  IndexCompteBQ = std::max(0, Combo.IndexElement);
}

void TDonneesExportTxt::ChoisirCompteBQ(int Index) {
  if (!Base) return;
  TCompteBancaire* C = Base->TableCompteBancaire->CompteBancaireTrie(Index);
  // An index without an account changes nothing at all: the position, the selection and the
  // preview stay.
  if (!C) return;
  IndexCompteBQ = Index;
  Base->TableCompteBancaire->SelectionnerSeul(C->Id);
  // The account's statement of today shown, none when it has none yet: an
  // export looks, it makes no statement.
  TTableReleveBancaire& Releves = *Base->TableReleveBancaire;
  if (const TReleveBancaire* R = Releves.ChercherParDate(Aujourdhui(), C))
    Releves.SelectionnerSeul(R->Id);
  else
    Releves.ViderSelection();
  // Reads the selection just set. When it has been emptied, the fill runs with statement 0.
  RemplirMouvementsBancaires();
}

void TDonneesExportTxt::RemplirComboReleveBQ(TListeCombo& Combo) {
  Combo.Vider();
  if (!Base) return;
  Base->TableReleveBancaire->RemplirCombo(Combo, Base->TableCompteBancaire->CompteBancaireTrie(IndexCompteBQ));
}

void TDonneesExportTxt::ChoisirReleveBQ(int Index) {
  if (!Base) return;
  // The selected account comes first, and the position kept from the combo is used only when none
  // is selected. The statement's index has a meaning only together with its account.
  const TCompteBancaire* C = Base->TableCompteBancaire->CompteBancaireSelectionne(0);
  if (!C) C = Base->TableCompteBancaire->CompteBancaireTrie(IndexCompteBQ);
  if (const TReleveBancaire* R = Base->TableReleveBancaire->ReleveDuCompte(Index, C))
    Base->TableReleveBancaire->SelectionnerSeul(R->Id);
  RemplirMouvementsBancaires();
}

void TDonneesExportTxt::RemplirComboJournaux(TListeCombo& Combo) {
  Combo.Vider();
  if (Base) Base->TableJournaux->RemplirCombo(Combo);
}

void TDonneesExportTxt::ChoisirJournal(int Index) {
  if (!Base) return;
  // RemplirJournaux reads the selected journal, so the selection has to change first. An unknown
  // index keeps the former journal, which is filled again.
  if (const TJournal* J = Base->TableJournaux->JournalTrie(Index)) Base->TableJournaux->SelectionnerSeul(J->Id);
  RemplirJournaux();
}
