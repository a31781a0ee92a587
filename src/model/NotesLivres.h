#pragma once
// WHAT A WRITE REACHES
// One row per stored table of the base (TKOVABase::Registre(), by its
// field's name): what a record added to, taken out of, re-keyed in or
// changed in place in that table reaches, for the invoices' kept figures
// (PrixFacture.h) and the fiscal years' kept ends (SoldesExercice.h). The
// routing (NoterChangementPrixTable, PrixFacture.cpp) reads nothing else:
// - Rien: neither an invoice's figures nor the books read the table; the
//   write counts as noted (the report that follows forgets nothing).
// - Facture: the records of one invoice (Id: the invoice's); its own stamp
//   moves and its sale is marked for the books. An invoice not known (0)
//   moves the whole books' stamps.
// - Document: the postings of one document of the kind Genre (Id: the
//   sale's, the expense's or the movement's; 0 every document of the kind);
//   for a sale, the stamps of every invoice of it move too (what the sale
//   owes back reads them all).
// - Ventes: the postings of the sales Atteints lists for Id (a guest's
//   sales, a partner's or a gift box's), each as a Document of a sale; the
//   table whole (0) moves the whole books' stamps.
// - Tarifs: the tariffs themselves (TKOVABase::NoterChangementTarifs): the
//   invoices they price are priced again at the next question and those
//   that moved mark their sale (Id: the item whose tariffs changed, whose
//   invoices Atteints lists, looked up at that question; 0 every invoice).
//   A row of dated tariffs or their components (Datee): a write the model
//   checked (TEcritureTarifVerifiee: it refuses any that would move a
//   validated invoice) that names its item reaches that item's invoices
//   not validated alone, each as a Facture row's write, and no invoice is
//   priced again but those. A raw write, or any while a history is built
//   (THistoireTarifs lifts the refusals), goes as any Tarifs row's.
//   For the items whose tariff is looked up on a day (Jours: meals,
//   supplements, services and service packages on a line's day, a unit's
//   nights and extra beds on a night's, stay packages and meters on the
//   stay's first night), a write to a tariff or its components names the
//   days the tariff prices (from its start day to the day before the next
//   tariff of its group starts, and every day before when none of its group
//   starts before it): it reaches the invoices with a day of the item among
//   them alone, each as a Facture row's write (those not validated for a
//   checked write, validated or not for a raw one), but while a history is
//   built.
// - Livres: any other table; the whole books' stamps move (every invoice
//   priced again, every year walked). Its row says why.
// Vente, when given, is a sale marked besides (a voucher is posted with the
// sale it names).
// A table with no row moves the whole books' stamps, and the test
// NotesLivres.ChaqueTableStockeeASaLigne fails. The test
// NotesEcritures.ChaqueLigneAtteintCeQueSonEcritureChange writes to each
// table of a generated establishment and compares every kept figure (the
// invoices', the years' ends, the books screens' tables) with a fresh
// computation: a row narrower than its write needs fails there.
//
// HOW TO ADD A KIND OF DOCUMENT (a record the books post by itself)
// 1. Its value in TSoldesExercices::TGenreDocument, and DernierGenreDocument
//    moved to it.
// 2. Its row in TSoldesExercices::Genres() (SoldesExercice.cpp): how its
//    postings in one year are made again (what ApportsDocument reads), and
//    its stored table (what Appliquer walks for a note of Id 0).
// 3. The year's walk (ParcourirAnnee) opens each document of the kind in
//    its part, as it does the sales, expenses and movements.
// 4. Here, the Document row of its table (and of the tables whose records
//    it posts), which the routing follows.
// 5. The kept listings post again a noted document of the kind in the
//    year's order: ParcourirPostesDocuments (PostesExercice.cpp) and the
//    journals' TTableEcritureJournal::RepasserJournal.
// The test NotesLivres.ChaqueGenreDeDocumentASesQuatrePlaces fails when a
// value of the enum has no row in Genres() or no table routed to it.

#include <cstdint>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "model/livres/SoldesExercice.h"

class TKOVAArticle;

// The sales (Ventes) or invoices (Tarifs) a write reaching Id reaches,
// added to Ids (in any order, repeats allowed).
using TAtteintsNote = void (*)(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids);
// The days [Du, Au] a dated tariff's record prices (the tariff's or one of
// its components'): False when it cannot tell (every day).
using TJoursNote = bool (*)(const TKOVABase& B, const TKOVAArticle* A, TJour& Du, TJour& Au);
// The invoices with a day of the item Id in [Du, Au], added to Ids (in any
// order, repeats allowed).
using TAtteintsJoursNote = void (*)(const TKOVABase& B, int32_t Id, TJour Du, TJour Au, std::vector<int32_t>& Ids);

struct TNoteTable {
  enum TPortee : uint8_t { Rien, Facture, Document, Ventes, Tarifs, Livres };
  const char* Table;  // the base's field (TInscriptionTable::Nom)
  TPortee Portee;
  TSoldesExercices::TGenreDocument Genre;  // for Document
  // The Id the write reaches (see above), from the record written (the
  // table whole when nullptr: 0); nullptr for Rien and Livres.
  int32_t (*Id)(const TKOVABase& B, const TKOVAArticle* A);
  // A sale marked besides, 0 when none.
  int32_t (*Vente)(const TKOVABase& B, const TKOVAArticle* A);
  // For Ventes and Tarifs: what Id reaches (see above).
  TAtteintsNote Atteints;
  // For Tarifs: a table of dated tariffs or of their components, whose
  // writes leave the validated invoices as they are (see above).
  bool Datee;
  // For a Datee row of the items whose tariff is looked up on a day: the
  // days a record prices, and the invoices with a day of the item among
  // them; nullptr otherwise.
  TJoursNote Jours;
  TAtteintsJoursNote AtteintsJours;
};

// Every row, one per stored table.
const std::vector<TNoteTable>& NotesTables();
// The row of a base's field, nullptr when it has none.
const TNoteTable* NoteTable(const char* Champ);
