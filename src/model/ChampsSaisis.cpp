/*
 * Describes the text fields held by a base or a configuration, in three lists. ChampsSaisis gives
 * the fields that are typed, each with functions that read a sample record, write it through the
 * model's own call and give the address of its string. ChampsNonSaisis gives fields that are not
 * typed, each with the reason. ChampsStockes finds the stored fields by writing the document to a
 * stream that notes each text. The first two lists are built once and hold no document, since
 * their functions receive it as an argument; the third holds pointers into the document it was
 * given.
 */
#include "model/ChampsSaisis.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>

#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Flux.h"

#include "LibKOVA/core/Dates.h"
#include "model/AuditPaiement.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Compteur.h"
#include "model/Courrier.h"
#include "model/Depense.h"
#include "model/Devise.h"
#include "model/Evenement.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/FluxTable.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/FraisGeneraux.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "model/ModeleComptable.h"
#include "model/ModeleExportICS.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Observation.h"
#include "model/Paiement.h"
#include "model/ParametreCFG.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Rubrique.h"
#include "model/Saison.h"
#include "model/SuiviSejour.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"

namespace {

// A field of the records of a table of the base: its value and its write on
// the first record of the table.
template <class TRecord, class TDocument, class FTable, class FEcrire>
TChampSaisi Champ(const char* Genre, const char* NomChamp, size_t Largeur, const char* Appel, FTable Table,
                  std::string TRecord::*Membre, FEcrire Ecrire, bool Dernier = false) {
  // Finds the sample record: the first by position, or the last when Dernier is set. In a table of
  // 5 that is position 0 or 4. A document of the other kind, a missing table and an empty one all
  // give nullptr, which the three functions below turn into their own "nothing" answer.
  auto Premier = [Table, Dernier](TBase& D) -> TRecord* {
    auto* Document = dynamic_cast<TDocument*>(&D);
    auto* T = Document ? Table(*Document) : nullptr;
    if (!T || T->Nombre() == 0) return nullptr;
    return static_cast<TRecord*>(T->ArticleParPosition(Dernier ? T->Nombre() - 1 : 0));
  };
  TChampSaisi C;
  C.Genre = Genre;
  C.Champ = NomChamp;
  C.Largeur = Largeur;
  C.Appel = Appel;
  // The flag follows from the document type, so an entry cannot claim to belong to the
  // configuration while its functions expect a base.
  C.Configuration = std::is_same_v<TDocument, TParametreCFG>;
  // The record is looked up again at each call and not captured, so the entry follows a table that
  // grows or is replaced. An empty optional means no record, which differs from a record whose
  // text is empty.
  C.Valeur = [Premier, Membre](TBase& D) -> std::optional<std::string> {
    TRecord* R = Premier(D);
    if (!R) return std::nullopt;
    return R->*Membre;
  };
  // The dynamic_cast and the table are used without a test here because Premier has just answered
  // a record, which proves both. An adding call needs an existing record too: on an empty table
  // this answers False and nothing is added. The model's answer, a bool, a pointer comparison or
  // another type that converts, is reduced to a bool.
  C.Ecrire = [Premier, Table, Ecrire](TBase& D, const std::string& Texte) {
    TRecord* R = Premier(D);
    return R && static_cast<bool>(Ecrire(*Table(*dynamic_cast<TDocument*>(&D)), *R, Texte));
  };
  // This is the address of the field itself, not of a copy, so it can be compared with the Texte
  // pointers that ChampsStockes gives. It holds for as long as the record exists.
  C.Adresse = [Premier, Membre](TBase& D) -> const std::string* {
    TRecord* R = Premier(D);
    return R ? &(R->*Membre) : nullptr;
  };
  return C;
}

// Fixes the document type to TKOVABase, so that an entry names its record type alone. That type is
// given explicitly, which lets a pointer to a member inherited from a base class convert to it.
template <class TRecord, class FTable>
TChampSaisi ChampBase(const char* Genre, const char* NomChamp, size_t Largeur, const char* Appel, FTable Table,
                      std::string TRecord::*Membre, auto Ecrire, bool Dernier = false) {
  return Champ<TRecord, TKOVABase>(Genre, NomChamp, Largeur, Appel, Table, Membre, Ecrire, Dernier);
}

// What the payment dialog would store into the payment, with that piece
// number.
TSaisiePaiement SaisieDe(const TPaiement& P, const std::string& NumeroPiece) {
  // The entry starts from the payment's present values and then replaces the piece number. The
  // payment calls write a whole form at once, so starting from an empty one would also change the
  // other fields.
  TSaisiePaiement S = SaisiePaiement(P);
  S.NumeroPiece = NumeroPiece;
  return S;
}

// A reference list's name (a city, a meal, a unit, ...): TTableRessource::Renommer.
template <class TTable>
TChampSaisi NomRessource(const char* Genre, std::unique_ptr<TTable> TKOVABase::*Table) {
  // The lambda answers the base class TTableRessource, whatever the table's real type, so the same
  // Renommer call serves all the lists passed here. The pointer to member names the table without
  // needing a base when the list is built.
  return ChampBase<TRessource>(
      Genre, "Nom", TRessource::LongueurNom, "TTableRessource::Renommer",
      [Table](TKOVABase& B) -> TTableRessource* { return (B.*Table).get(); }, &TRessource::Nom,
      [](TTableRessource& T, TRessource& R, const std::string& Texte) { return T.Renommer(&R, Texte); });
}

// A field appears once for each model call that can write it, so several entries may share the
// same Genre and Champ and differ by Appel. The order of the pushes matters: Caracteres is set
// afterwards on L.back() or on the last three entries, so an entry inserted between a push and
// that assignment would take the characters meant for its neighbour.
std::vector<TChampSaisi> Lister() {
  std::vector<TChampSaisi> L;
  L.push_back(NomRessource("TVille", &TKOVABase::TableVille));
  L.push_back(NomRessource("TPays", &TKOVABase::TablePays));
  L.push_back(NomRessource("TProvenance", &TKOVABase::TableProvenance));
  L.push_back(NomRessource("TSociete", &TKOVABase::TableSociete));
  // The items made by their name typed: the guest form's city, country,
  // company and origin, the reference lists' statuses and unit kinds.
  L.push_back(ChampBase<TRessource>(
      "TVille", "Nom", TRessource::LongueurNom, "TTableVille::AjouterVille",
      [](TKOVABase& B) { return B.TableVille.get(); }, &TRessource::Nom,
      [](TTableVille& T, TRessource&, const std::string& Texte) { return T.AjouterVille(Texte) != nullptr; }, true));
  // An adding call ignores the sample record, hence the unnamed parameter, and succeeds when the
  // table answers an item. The final true makes Valeur read the last position, where the first
  // would show an item that was there before the call.
  L.push_back(ChampBase<TRessource>(
      "TPays", "Nom", TRessource::LongueurNom, "TTablePays::AjouterPays",
      [](TKOVABase& B) { return B.TablePays.get(); }, &TRessource::Nom,
      [](TTablePays& T, TRessource&, const std::string& Texte) { return T.AjouterPays(Texte) != nullptr; }, true));
  L.push_back(ChampBase<TRessource>(
      "TSociete", "Nom", TRessource::LongueurNom, "TTableSociete::AjouterSociete",
      [](TKOVABase& B) { return B.TableSociete.get(); }, &TRessource::Nom,
      [](TTableSociete& T, TRessource&, const std::string& Texte) { return T.AjouterSociete(Texte) != nullptr; },
      true));
  L.push_back(ChampBase<TRessource>(
      "TProvenance", "Nom", TRessource::LongueurNom, "TTableProvenance::AjouterProvenance",
      [](TKOVABase& B) { return B.TableProvenance.get(); }, &TRessource::Nom,
      [](TTableProvenance& T, TRessource&, const std::string& Texte) { return T.AjouterProvenance(Texte) != nullptr; },
      true));
  L.push_back(ChampBase<TRessource>(
      "TStatutHote", "Nom", TRessource::LongueurNom, "TTableStatutHote::AjouterStatut",
      [](TKOVABase& B) { return B.TableStatutHote.get(); }, &TRessource::Nom,
      [](TTableStatutHote& T, TRessource&, const std::string& Texte) { return T.AjouterStatut(Texte) != nullptr; },
      true));
  L.push_back(ChampBase<TRessource>(
      "TGenreHebergement", "Nom", TRessource::LongueurNom, "TTableGenreHebergement::AjouterGenre",
      [](TKOVABase& B) { return B.TableGenreHebergement.get(); }, &TRessource::Nom,
      [](TTableGenreHebergement& T, TRessource&, const std::string& Texte) { return T.AjouterGenre(Texte) != nullptr; },
      true));
  // The statuses are renamed by a call of their own, with TStatutHote as the record type, so they
  // do not go through NomRessource like the neighbouring lists.
  L.push_back(ChampBase<TStatutHote>(
      "TStatutHote", "Nom", TRessource::LongueurNom, "TTableStatutHote::RenommerStatut",
      [](TKOVABase& B) { return B.TableStatutHote.get(); }, &TStatutHote::Nom,
      [](TTableStatutHote& T, TStatutHote& S, const std::string& Texte) { return T.RenommerStatut(&S, Texte); }));
  L.push_back(NomRessource("TGenreHebergement", &TKOVABase::TableGenreHebergement));
  L.push_back(NomRessource("TRepas", &TKOVABase::TableRepas));
  L.push_back(NomRessource("TSupplement", &TKOVABase::TableSupplement));
  L.push_back(NomRessource("THebergement", &TKOVABase::TableHebergement));
  L.push_back(ChampBase<TSupplementEx>(
      "TSupplementEx", "Nom", TSupplementEx::LongueurNom, "TTableSupplementEx::SetNom",
      [](TKOVABase& B) { return B.TableSupplementEx.get(); }, &TSupplementEx::Nom,
      [](TTableSupplementEx& T, TSupplementEx& S, const std::string& Texte) { return T.SetNom(&S, Texte); }));
  // Here the rule sits on the record and not on its table, so the table parameter is unused. Champ
  // still passes both, which lets all entries share one signature.
  L.push_back(ChampBase<TObservation>(
      "TObservation", "Libelle", TObservation::LongueurLibelle, "TObservation::SetLibelle",
      [](TKOVABase& B) { return B.TableObservation.get(); }, &TObservation::Libelle,
      [](TTableObservation&, TObservation& O, const std::string& Texte) { return O.SetLibelle(Texte); }));
  // The seasons, journals and accounting models take the text first and the record second, the
  // reverse of the other Renommer calls.
  L.push_back(ChampBase<TSaison>(
      "TSaison", "Nom", TSaison::LongueurNom, "TTableSaison::Renommer",
      [](TKOVABase& B) { return B.TableSaison.get(); }, &TSaison::Nom,
      [](TTableSaison& T, TSaison& S, const std::string& Texte) { return T.Renommer(Texte, &S); }));
  L.push_back(ChampBase<TCompteBancaire>(
      "TCompteBancaire", "Nom", TCompteBancaire::LongueurNom, "TTableCompteBancaire::Renommer",
      [](TKOVABase& B) { return B.TableCompteBancaire.get(); }, &TCompteBancaire::Nom,
      [](TTableCompteBancaire& T, TCompteBancaire& C, const std::string& Texte) { return T.Renommer(&C, Texte); }));
  L.push_back(ChampBase<TCompteBancaire>(
      "TCompteBancaire", "Numero", TCompteBancaire::LongueurNumero, "TTableCompteBancaire::ChangerNumero",
      [](TKOVABase& B) { return B.TableCompteBancaire.get(); }, &TCompteBancaire::Numero,
      [](TTableCompteBancaire& T, TCompteBancaire& C, const std::string& Texte) {
        return T.ChangerNumero(&C, Texte);
      }));
  // The bank account's form: its number and name checked together.
  L.push_back(ChampBase<TCompteBancaire>(
      "TCompteBancaire", "Numero", TCompteBancaire::LongueurNumero, "TTableCompteBancaire::Changer",
      [](TKOVABase& B) { return B.TableCompteBancaire.get(); }, &TCompteBancaire::Numero,
      [](TTableCompteBancaire& T, TCompteBancaire& C, const std::string& Texte) {
        // Changer takes number and name together. The present name is passed back with the new
        // number, so that the number is the one value that differs.
        return static_cast<bool>(T.Changer(&C, Texte, C.Nom));
      }));
  L.push_back(ChampBase<TCompteBancaire>(
      "TCompteBancaire", "Nom", TCompteBancaire::LongueurNom, "TTableCompteBancaire::Changer",
      [](TKOVABase& B) { return B.TableCompteBancaire.get(); }, &TCompteBancaire::Nom,
      [](TTableCompteBancaire& T, TCompteBancaire& C, const std::string& Texte) {
        // The mirror of the entry above: the number is passed back as it stands and the name
        // varies.
        return static_cast<bool>(T.Changer(&C, C.Numero, Texte));
      }));
  L.push_back(ChampBase<TCompteur>(
      "TCompteur", "Nom", TCompteur::LongueurNom, "TTableCompteur::Renommer",
      [](TKOVABase& B) { return B.TableCompteur.get(); }, &TCompteur::Nom,
      [](TTableCompteur& T, TCompteur& C, const std::string& Texte) { return T.Renommer(&C, Texte); }));
  // Nommer writes title and code in one call, so this entry hands back the present code and the
  // next one the present title. Passing an empty text instead would ask for the other field to be
  // changed too.
  L.push_back(ChampBase<TCourrier>(
      "TCourrier (models)", "Titre", TCourrier::LongueurTexte, "TTableCourrier::Nommer",
      [](TKOVABase& B) { return B.TableCourrierModele.get(); }, &TCourrier::Titre,
      [](TTableCourrier& T, TCourrier& C, const std::string& Texte) { return T.Nommer(&C, Texte, C.Code); }));
  L.push_back(ChampBase<TCourrier>(
      "TCourrier (models)", "Code", TCourrier::LongueurTexte, "TTableCourrier::Nommer",
      [](TKOVABase& B) { return B.TableCourrierModele.get(); }, &TCourrier::Code,
      [](TTableCourrier& T, TCourrier& C, const std::string& Texte) { return T.Nommer(&C, C.Titre, Texte); }));
  L.push_back(ChampBase<TForfaitPrestation>(
      "TForfaitPrestation", "Nom", TForfaitPrestation::LongueurNom, "TTableForfaitPrestation::Renommer",
      [](TKOVABase& B) { return B.TableForfaitPrestation.get(); }, &TForfaitPrestation::Nom,
      [](TTableForfaitPrestation& T, TForfaitPrestation& F, const std::string& Texte) {
        return T.Renommer(&F, Texte);
      }));
  L.push_back(ChampBase<TForfaitSejour>(
      "TForfaitSejour", "Nom", TForfaitSejour::LongueurNom, "TTableForfaitSejour::Renommer",
      [](TKOVABase& B) { return B.TableForfaitSejour.get(); }, &TForfaitSejour::Nom,
      [](TTableForfaitSejour& T, TForfaitSejour& F, const std::string& Texte) { return T.Renommer(&F, Texte); }));
  L.push_back(ChampBase<TJournal>(
      "TJournal", "Nom", TJournal::LongueurNom, "TTableJournaux::Renommer",
      [](TKOVABase& B) { return B.TableJournaux.get(); }, &TJournal::Nom,
      [](TTableJournaux& T, TJournal& J, const std::string& Texte) { return T.Renommer(Texte, &J); }));
  L.push_back(ChampBase<TJournal>(
      "TJournal", "Code", TJournal::LongueurCode, "TTableJournaux::SetCode",
      [](TKOVABase& B) { return B.TableJournaux.get(); }, &TJournal::Code,
      [](TTableJournaux& T, TJournal& J, const std::string& Texte) { return T.SetCode(&J, Texte); }));
  // The bank account's journal: its code and name written together.
  L.push_back(ChampBase<TJournal>(
      "TJournal", "Code", TJournal::LongueurCode, "TTableJournaux::Changer",
      [](TKOVABase& B) { return B.TableJournaux.get(); }, &TJournal::Code,
      [](TTableJournaux& T, TJournal& J, const std::string& Texte) {
        // The journal keeps its name while its code changes; the entry that follows does the
        // opposite. Both reach the same call, which receives the two values together.
        return static_cast<bool>(T.Changer(&J, Texte, J.Nom));
      }));
  L.push_back(ChampBase<TJournal>(
      "TJournal", "Nom", TJournal::LongueurNom, "TTableJournaux::Changer",
      [](TKOVABase& B) { return B.TableJournaux.get(); }, &TJournal::Nom,
      [](TTableJournaux& T, TJournal& J, const std::string& Texte) {
        return static_cast<bool>(T.Changer(&J, J.Code, Texte));
      }));
  // A statement's heading, from its editor.
  L.push_back(ChampBase<TRubrique>(
      "TRubriqueResultat", "Libelle", TRubrique::LongueurLibelle, "TRubrique::SetLibelle",
      [](TKOVABase& B) -> TTableRubrique* { return B.TableRubriqueResultat.get(); }, &TRubrique::Libelle,
      [](TTableRubrique&, TRubrique& R, const std::string& Texte) { return R.SetLibelle(Texte); }));
  // Both statement tables hold TRubrique records and use the same setter. The Genre text, not the
  // class, tells the two entries apart.
  L.push_back(ChampBase<TRubrique>(
      "TRubriqueBilan", "Libelle", TRubrique::LongueurLibelle, "TRubrique::SetLibelle",
      [](TKOVABase& B) -> TTableRubrique* { return B.TableRubriqueBilan.get(); }, &TRubrique::Libelle,
      [](TTableRubrique&, TRubrique& R, const std::string& Texte) { return R.SetLibelle(Texte); }));
  L.push_back(ChampBase<TModeleComptable>(
      "TModeleComptable", "Nom", TModeleComptable::LongueurNom, "TTableModeleComptable::Renommer",
      [](TKOVABase& B) { return B.TableModeleComptable.get(); }, &TModeleComptable::Nom,
      [](TTableModeleComptable& T, TModeleComptable& M, const std::string& Texte) { return T.Renommer(Texte, &M); }));
  L.push_back(ChampBase<TModeleExportICS>(
      "TModeleExportICS", "Nom", TModeleExportICS::LongueurNom, "TTableModeleExportICS::Renommer",
      [](TKOVABase& B) { return B.TableModeleExportICS.get(); }, &TModeleExportICS::Nom,
      [](TTableModeleExportICS& T, TModeleExportICS& M, const std::string& Texte) { return T.Renommer(&M, Texte); }));
  L.push_back(ChampBase<TNaturePaiement>(
      "TNaturePaiement", "Nom", TNaturePaiement::LongueurNom, "TTableNaturePaiement::Renommer",
      [](TKOVABase& B) { return B.TableNaturePaiement.get(); }, &TNaturePaiement::Nom,
      [](TTableNaturePaiement& T, TNaturePaiement& N, const std::string& Texte) { return T.Renommer(&N, Texte); }));
  // Two tables hold TPartenaire records, so the words in brackets are part of Genre and say which
  // table is meant. The explicit return type gives both lambdas the common table class.
  L.push_back(ChampBase<TPartenaire>(
      "TPartenaire (gift boxes)", "Nom", TPartenaire::LongueurNom, "TTablePartenaire::Renommer",
      [](TKOVABase& B) -> TTablePartenaire* { return B.TablePartenaireCFR.get(); }, &TPartenaire::Nom,
      [](TTablePartenaire& T, TPartenaire& P, const std::string& Texte) { return T.Renommer(&P, Texte); }));
  L.push_back(ChampBase<TPartenaire>(
      "TPartenaire (partners)", "Nom", TPartenaire::LongueurNom, "TTablePartenaire::Renommer",
      [](TKOVABase& B) -> TTablePartenaire* { return B.TablePartenaireRMS.get(); }, &TPartenaire::Nom,
      [](TTablePartenaire& T, TPartenaire& P, const std::string& Texte) { return T.Renommer(&P, Texte); }));
  L.push_back(ChampBase<TProduitPartenaire>(
      "TProduitPartenaire", "Nom", TProduitPartenaire::LongueurNom, "TTableProduitPartenaire::Renommer",
      [](TKOVABase& B) { return B.TableProduitPartenaire.get(); }, &TProduitPartenaire::Nom,
      [](TTableProduitPartenaire& T, TProduitPartenaire& P, const std::string& Texte) {
        return T.Renommer(&P, Texte);
      }));
  L.push_back(ChampBase<TPrestation>(
      "TPrestation", "Nom", TPrestation::LongueurNom, "TPrestation::Renommer",
      [](TKOVABase& B) { return B.TablePrestation.get(); }, &TPrestation::Nom,
      [](TTablePrestation&, TPrestation& P, const std::string& Texte) { return P.Renommer(Texte); }));
  // A new model named as typed in the label dialog.
  L.push_back(ChampBase<TModeleComptable>(
      "TModeleComptable", "Nom", TModeleComptable::LongueurNom, "TTableModeleComptable::AjouterModele",
      [](TKOVABase& B) { return B.TableModeleComptable.get(); }, &TModeleComptable::Nom,
      [](TTableModeleComptable& T, TModeleComptable&, const std::string& Texte) {
        // The answer is compared with nullptr, so False means that no model was made for that
        // name.
        return T.AjouterModele(Texte) != nullptr;
      },
      true));
  // The rules belong to the configuration, so this entry calls Champ directly with TParametreCFG.
  // Regles is a member held by value, hence its address, where the base's tables are reached
  // through smart pointers.
  L.push_back(Champ<TRegleFormulaire, TParametreCFG>(
      "TRegleFormulaire", "Nom", TRegleFormulaire::LongueurNom, "TTableRegleFormulaire::AjouterRegle",
      [](TParametreCFG& C) { return &C.Regles; }, &TRegleFormulaire::Nom,
      [](TTableRegleFormulaire& T, TRegleFormulaire&, const std::string& Texte) { return T.AjouterRegle(Texte); },
      true));
  L.push_back(Champ<TRegleFormulaire, TParametreCFG>(
      "TRegleFormulaire", "Nom", TRegleFormulaire::LongueurNom, "TTableRegleFormulaire::RenommerRegle",
      [](TParametreCFG& C) { return &C.Regles; }, &TRegleFormulaire::Nom,
      [](TTableRegleFormulaire& T, TRegleFormulaire& R, const std::string& Texte) {
        return T.RenommerRegle(&R, Texte);
      }));
  // A payment's piece number: its digits.
  auto Paiements = [](TKOVABase& B) { return B.TablePaiement.get(); };
  // The three payment entries write the same Reference field in three ways: the number alone, the
  // whole form of an existing payment, and a new payment on a sale.
  L.push_back(ChampBase<TPaiement>(
      "TPaiement", "Reference", TPaiement::LongueurReference, "FixerNumeroPiece", Paiements, &TPaiement::Reference,
      [](TTablePaiement&, TPaiement& P, const std::string& Texte) { return FixerNumeroPiece(P, Texte); }));
  L.push_back(ChampBase<TPaiement>("TPaiement", "Reference", TPaiement::LongueurReference, "EnregistrerPaiement",
                                   Paiements, &TPaiement::Reference,
                                   [](TTablePaiement&, TPaiement& P, const std::string& Texte) {
                                     // SaisieDe reads the payment before EnregistrerPaiement
                                     // writes it, so what is stored again is the payment's own
                                     // content with another piece number.
                                     return EnregistrerPaiement(P, SaisieDe(P, Texte));
                                   }));
  L.push_back(ChampBase<TPaiement>(
      "TPaiement", "Reference", TPaiement::LongueurReference, "TVente::AjouterNouveauPaiement", Paiements,
      &TPaiement::Reference,
      [](TTablePaiement&, TPaiement& P, const std::string& Texte) {
        // The last payment provides both the sale that receives the new one and the form's other
        // values. A payment without a sale answers False before anything is added.
        return P.Vente() && P.Vente()->AjouterNouveauPaiement(SaisieDe(P, Texte)) != nullptr;
      },
      true));
  // Covers the three entries just pushed: with 60 entries in the list, positions 57, 58 and 59. A
  // payment entry added to the group needs the 3 raised, and an unrelated entry pushed before this
  // loop would be limited to digits by mistake.
  for (size_t i = L.size() - 3; i < L.size(); ++i) L[i].Caracteres = "0123456789";
  L.push_back(ChampBase<TRelationFactureCoffret>(
      "TRelationFactureCoffret", "Reference", TRelationFactureCoffret::LongueurCode,
      "TTableRelationFactureCoffret::SetReference", [](TKOVABase& B) { return B.TableRelationFactureCoffret.get(); },
      &TRelationFactureCoffret::Reference,
      [](TTableRelationFactureCoffret& T, TRelationFactureCoffret& C, const std::string& Texte) {
        return T.SetReference(&C, Texte);
      }));
  L.push_back(ChampBase<TRelationVentePartenaire>(
      "TRelationVentePartenaire", "Reference", TRelationVentePartenaire::LongueurReference,
      "TTableRelationVentePartenaire::FixerReference",
      [](TKOVABase& B) { return B.TableRelationVentePartenaire.get(); }, &TRelationVentePartenaire::Reference,
      [](TTableRelationVentePartenaire& T, TRelationVentePartenaire& R, const std::string& Texte) {
        return T.FixerReference(&R, Texte);
      }));
  // The table accessor is named once and shared by the three expense entries; each entry copies
  // it, so the local may go out of scope when the list is done.
  auto Depenses = [](TKOVABase& B) { return B.TableDepense.get(); };
  L.push_back(ChampBase<TDepense>(
      "TDepense", "Libelle", TDepense::LongueurLibelle, "TTableDepense::SetLibelle", Depenses, &TDepense::Libelle,
      [](TTableDepense& T, TDepense& D, const std::string& Texte) { return T.SetLibelle(&D, Texte); }));
  L.push_back(ChampBase<TDepense>(
      "TDepense", "NumeroFacture", TDepense::LongueurNumero, "TTableDepense::SetNumeroFacture", Depenses,
      &TDepense::NumeroFacture,
      [](TTableDepense& T, TDepense& D, const std::string& Texte) { return T.SetNumeroFacture(&D, Texte); }));
  L.push_back(ChampBase<TDepense>(
      "TDepense", "NumeroPiece", TDepense::LongueurNumero, "TTableDepense::SetNumeroPiece", Depenses,
      &TDepense::NumeroPiece,
      [](TTableDepense& T, TDepense& D, const std::string& Texte) { return T.SetNumeroPiece(&D, Texte); }));
  L.push_back(ChampBase<TReleveBancaire>(
      "TReleveBancaire", "Libelle", TReleveBancaire::LongueurLibelle, "TReleveBancaire::SetLibelle",
      [](TKOVABase& B) { return B.TableReleveBancaire.get(); }, &TReleveBancaire::Libelle,
      [](TTableReleveBancaire&, TReleveBancaire& R, const std::string& Texte) { return R.SetLibelle(Texte); }));
  L.push_back(ChampBase<TVente>(
      "TVente", "Commentaire", TVente::LongueurCommentaire, "TVente::SetCommentaire",
      [](TKOVABase& B) { return B.TableVente.get(); }, &TVente::Commentaire,
      [](TTableVente&, TVente& V, const std::string& Texte) { return V.SetCommentaire(Texte); }));
  L.push_back(ChampBase<TObservation>(
      "TObservation", "Libelle", TObservation::LongueurLibelle, "TObservation::ChangerLibelle",
      [](TKOVABase& B) { return B.TableObservation.get(); }, &TObservation::Libelle,
      [](TTableObservation&, TObservation& O, const std::string& Texte) {
        // The outcome is judged by reading the label back and not from an answer of
        // ChangerLibelle. A text that is refused, or kept in another form, differs from the one
        // given and counts as False.
        O.ChangerLibelle(Texte);
        return O.Libelle == Texte;
      }));

  // The events, the gift boxes, the partners' contact, the mails, the
  // contacts received and the settings' texts.
  auto Evenements = [](TKOVABase& B) { return B.TableEvenement.get(); };
  L.push_back(ChampBase<TEvenement>(
      "TEvenement", "Texte", TEvenement::LongueurTexte, "TTableEvenement::AjouterEvenement", Evenements,
      &TEvenement::Texte,
      [](TTableEvenement& T, TEvenement& E, const std::string& Texte) {
        // Date, recurrence and suspended state come from the last event, so the new event differs
        // from it by its text alone.
        return T.AjouterEvenement(E.Date, E.Recurrence, Texte, E.Suspendu) != nullptr;
      },
      true));
  L.push_back(ChampBase<TEvenement>(
      "TEvenement", "Texte", TEvenement::LongueurTexte, "TEvenement::SetTexte", Evenements, &TEvenement::Texte,
      [](TTableEvenement&, TEvenement& E, const std::string& Texte) { return E.SetTexte(Texte); }));
  auto Coffrets = [](TKOVABase& B) { return B.TableCoffretCadeau.get(); };
  // Nom is declared in TArticlePartenaire, so that class serves as the record type and the member
  // pointer needs no conversion.
  L.push_back(ChampBase<TArticlePartenaire>(
      "TCoffretCadeau", "Nom", TCoffretCadeau::LongueurNom, "TCoffretCadeau::SetNom", Coffrets,
      &TArticlePartenaire::Nom,
      [](TTableCoffretCadeau&, TArticlePartenaire& C, const std::string& Texte) {
        // SetNom belongs to the derived class. The cast is unchecked and relies on this table
        // holding gift boxes.
        return static_cast<bool>(static_cast<TCoffretCadeau&>(C).SetNom(Texte));
      }));
  L.push_back(ChampBase<TArticlePartenaire>(
      "TCoffretCadeau", "Nom", TCoffretCadeau::LongueurNom, "TTableCoffretCadeau::AjouterCoffret", Coffrets,
      &TArticlePartenaire::Nom,
      [](TTableCoffretCadeau& T, TArticlePartenaire& A, const std::string& Texte) {
        // The partner, value and commission of the last gift box are reused for the new one; Texte
        // gives the name.
        const auto& C = static_cast<const TCoffretCadeau&>(A);
        return T.AjouterCoffret(C.IdPartenaire, Texte, C.Valeur(), C.Commission()) != nullptr;
      },
      true));
  auto Partenaires = [](TKOVABase& B) -> TTablePartenaire* { return B.TablePartenaireRMS.get(); };
  L.push_back(ChampBase<TPartenaire>(
      "TPartenaire (partners)", "Nom", TPartenaire::LongueurNom, "TTablePartenaire::AjouterPartenaire", Partenaires,
      &TPartenaire::Nom,
      [](TTablePartenaire& T, TPartenaire&, const std::string& Texte) {
        return static_cast<bool>(T.AjouterPartenaire(Texte));
      },
      true));
  // Eight texts for two tables make 16 entries, each with the width that LongueurTexte gives for
  // its member. The + before the table lambdas turns them into plain function pointers of one
  // type, without which the two pairs could not stand in the same list. M copies the member
  // pointer, since the entry outlives the loop variable.
  for (auto [Nom, Membre] : {std::pair{"Adresse1", &TPartenaire::Adresse1}, std::pair{"Adresse2", &TPartenaire::Adresse2},
                             std::pair{"CodePostal", &TPartenaire::CodePostal},
                             std::pair{"Telephone", &TPartenaire::Telephone}, std::pair{"Fax", &TPartenaire::Fax},
                             std::pair{"Mail", &TPartenaire::Mail}, std::pair{"Contact", &TPartenaire::Contact},
                             std::pair{"NumeroTVA", &TPartenaire::NumeroTVA}})
    // The partners' and the gift-box partners' contact page.
    for (auto [Genre, Table] :
         {std::pair{"TPartenaire (partners)",
                    +[](TKOVABase& B) -> TTablePartenaire* { return B.TablePartenaireRMS.get(); }},
          std::pair{"TPartenaire (gift boxes)",
                    +[](TKOVABase& B) -> TTablePartenaire* { return B.TablePartenaireCFR.get(); }}})
      L.push_back(ChampBase<TPartenaire>(
          Genre, Nom, TPartenaire::LongueurTexte(Membre), "TPartenaire::SetTexte", Table, Membre,
          [M = Membre](TTablePartenaire&, TPartenaire& P, const std::string& Texte) { return P.SetTexte(M, Texte); }));
  // A town typed by its name on a partner's contact: that town, or a new
  // one of that name.
  {
    // This entry is built by hand because it spans two records: the text is written through a
    // partner, but it is stored in a town. Champ assumes that the record written is also the one
    // that holds the string.
    TChampSaisi C;
    C.Genre = "TVille";
    C.Champ = "Nom";
    C.Largeur = TRessource::LongueurNom;
    C.Appel = "TPartenaire::SetVilleSaisie";
    // Answers the first partner, or nullptr for a configuration or a base without partners. The
    // three functions below share it, so they agree on the partner they look at.
    auto Partenaire = [](TBase& D) -> TPartenaire* {
      auto* B = dynamic_cast<TKOVABase*>(&D);
      return B && B->TablePartenaireRMS->Nombre() > 0
                 ? static_cast<TPartenaire*>(B->TablePartenaireRMS->ArticleParPosition(0))
                 : nullptr;
    };
    // The value is the name the partner gives for its town, so after a write it shows the town the
    // partner now refers to.
    C.Valeur = [Partenaire](TBase& D) -> std::optional<std::string> {
      const TPartenaire* P = Partenaire(D);
      if (!P) return std::nullopt;
      return P->NomVille();
    };
    C.Ecrire = [Partenaire](TBase& D, const std::string& Texte) {
      TPartenaire* P = Partenaire(D);
      return P && P->SetVilleSaisie(Texte);
    };
    // The string belongs to the town's record, so it is found by looking up the partner's town
    // name in the table of towns. A missing partner or a name that matches no town gives nullptr.
    C.Adresse = [Partenaire](TBase& D) -> const std::string* {
      const TPartenaire* P = Partenaire(D);
      auto* B = dynamic_cast<TKOVABase*>(&D);
      const TVille* V = P && B ? B->TableVille->VilleParNom(P->NomVille()) : nullptr;
      return V ? &V->Nom : nullptr;
    };
    L.push_back(C);
  }
  L.push_back(ChampBase<TMail>(
      "TMail", "Objet", TMail::LongueurObjet, "TTableMail::AjouterMail", [](TKOVABase& B) { return B.TableMail.get(); },
      &TMail::Objet,
      [](TTableMail& T, TMail& M, const std::string& Texte) {
        // Recipient, receipt request, attachments, date and header flag are those of the last
        // mail. The body is a new empty stream, so the subject is the one text that changes.
        return T.AjouterMail(M.IdHote, M.AccuseReception, TFluxMemoire(), M.PiecesJointes, Texte, M.DateEnvoi,
                             M.AvecEntete) != nullptr;
      },
      true));
  // A contact received, on the first sale.
  L.push_back(ChampBase<TSuiviSejour>(
      "TSuiviSejour", "Motif", TSuiviSejour::LongueurMotif, "TTableSuiviSejour::AjouterReception",
      [](TKOVABase& B) -> TTableSuiviSejour* {
        // The contacts are kept in a table on each sale and not on the base. The first sale stands
        // for them; without a sale the nullptr goes back to Champ, which treats it as a missing
        // table.
        auto* V = B.TableVente->Nombre() > 0 ? static_cast<TVente*>(B.TableVente->ArticleParPosition(0)) : nullptr;
        return V ? V->TableSuivi.get() : nullptr;
      },
      &TSuiviSejour::Motif,
      [](TTableSuiviSejour& T, TSuiviSejour& S, const std::string& Texte) {
        // Kind and date are taken from the last contact of that same sale, so only the reason
        // given is new.
        return T.AjouterReception(S.Genre, Texte, S.Date);
      },
      true));
  // The settings' legal mentions, SMTP texts and VAT mention.
  for (auto [Nom, Membre] :
       {std::pair{"MentionCCI", &TParametreCFG::MentionCCI}, std::pair{"MentionAPE", &TParametreCFG::MentionAPE},
        std::pair{"MentionTVAIntra", &TParametreCFG::MentionTVAIntra},
        std::pair{"MentionSiret", &TParametreCFG::MentionSiret},
        std::pair{"MentionStatut", &TParametreCFG::MentionStatut},
        std::pair{"ServeurSMTP", &TParametreCFG::ServeurSMTP},
        std::pair{"UtilisateurSMTP", &TParametreCFG::UtilisateurSMTP},
        std::pair{"MotDePasseSMTP", &TParametreCFG::MotDePasseSMTP},
        std::pair{"MentionTVA", &TParametreCFG::MentionTVA}}) {
    // These nine texts are members of the document itself, with no table or record between, so the
    // entry is filled in by hand. Largeur and SetTexte both work from the member pointer, which
    // keeps the width and the write on the same field.
    TChampSaisi C;
    C.Genre = "TParametreCFG";
    C.Champ = Nom;
    C.Largeur = TParametreCFG::LongueurTexte(Membre);
    C.Appel = "TParametreCFG::SetTexte";
    C.Configuration = true;
    // M is a copy of the member pointer made for this entry. A reference to the loop's variable
    // would no longer be valid once the list is in use.
    C.Valeur = [M = Membre](TBase& D) -> std::optional<std::string> {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      if (!P) return std::nullopt;
      return P->*M;
    };
    C.Ecrire = [M = Membre](TBase& D, const std::string& Texte) {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      return P && P->SetTexte(M, Texte);
    };
    // The mail server's password is stored masked.
    if (Membre != &TParametreCFG::MotDePasseSMTP)
      C.Adresse = [M = Membre](TBase& D) -> const std::string* {
        // For the password Adresse stays unset, because the string in the configuration is not the
        // one that reaches the file. Whoever uses the list must check that the function is there
        // before calling it.
        auto* P = dynamic_cast<TParametreCFG*>(&D);
        return P ? &(P->*M) : nullptr;
      };
    L.push_back(C);
  }
  // The booking import's keywords, each of the first rule.
  for (int i = 0; i < TRegleFormulaire::NombreMotsCles; ++i) {
    // One entry per keyword slot, with the same Genre and Champ for all. They differ by the
    // captured i, so the address and not the name tells one slot from another.
    TChampSaisi C;
    C.Genre = "TRegleFormulaire";
    C.Champ = "MotsCles";
    C.Largeur = TRegleFormulaire::LongueurMotCle;
    C.Appel = "TRegleFormulaire::SetMotCle";
    C.Configuration = true;
    // Gives the configuration's first rule, or nullptr when the document is a base or there is no
    // rule yet; the three functions then answer empty, False and nullptr.
    auto Regle = [](TBase& D) -> TRegleFormulaire* {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      return P && P->Regles.Nombre() > 0 ? P->Regles.Regle(0) : nullptr;
    };
    C.Valeur = [Regle, i](TBase& D) -> std::optional<std::string> {
      TRegleFormulaire* R = Regle(D);
      if (!R) return std::nullopt;
      std::string M;
      // The text is handed out through M, which starts empty. An existing rule therefore gives a
      // value in all cases, and the empty optional is kept for a missing rule.
      R->MotCle(i, M);
      return M;
    };
    C.Ecrire = [Regle, i](TBase& D, const std::string& Texte) {
      TRegleFormulaire* R = Regle(D);
      return R && R->SetMotCle(i, Texte);
    };
    C.Adresse = [Regle, i](TBase& D) -> const std::string* {
      TRegleFormulaire* R = Regle(D);
      // The address is that of the slot inside the rule, so it holds while the rule exists. The
      // index stays in range because i runs below NombreMotsCles.
      return R ? &R->MotsCles[static_cast<size_t>(i)] : nullptr;
    };
    L.push_back(C);
  }
  // The backup's code: it is kept only when it deciphers, so the texts
  // written are codes of a folder.
  {
    TChampSaisi C;
    C.Genre = "TParametreCFG";
    C.Champ = "MotDePasseSauvegarde";
    C.Largeur = TParametreCFG::LongueurMotDePasseSauvegarde;
    C.Appel = "TParametreCFG::SetMotDePasseSauvegarde";
    C.Configuration = true;
    // Makes a text of exactly the length asked for that SetMotDePasseSauvegarde can decipher. For
    // 7: a folder of 3 letters gives 6 characters of code, and the added 0 makes 7. For 1 the
    // folder is empty and the code is that single 0.
    C.Exemple = [](size_t Longueur) {
      // Two characters of code for each of the folder's; an odd last one is
      // ignored when deciphered.
      std::string Code;
      TCryptageChaine().Chiffrer(std::string(Longueur / 2, 'd'), Code);
      if (Longueur % 2) Code += '0';
      return Code;
    };
    C.Valeur = [](TBase& D) -> std::optional<std::string> {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      if (!P) return std::nullopt;
      return P->MotDePasseSauvegarde;
    };
    // The text goes to the setter as it is, already a code: Exemple does the enciphering, so an
    // ordinary text passed here would be judged as a code.
    C.Ecrire = [](TBase& D, const std::string& Texte) {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      return P && P->SetMotDePasseSauvegarde(Texte);
    };
    // This entry has no Adresse, so it cannot be matched by address with a stored text.
    L.push_back(C);
  }
  // The letterhead of the settings ("Identité").
  struct TChampEntete {
    // Each row ties a letterhead field to its width, its setter and the name of that setter.
    // Membre and Fixer must point to the same field: Valeur and Adresse read through the first
    // while Ecrire writes through the second.
    const char* Nom;
    std::string TypeEnteteCourrier::*Membre;
    int Largeur;
    bool (TypeEnteteCourrier::*Fixer)(const std::string&);
    const char* Appel;
  };
  for (const TChampEntete& E :
       {TChampEntete{"NomGerant", &TypeEnteteCourrier::NomGerant, TypeEnteteCourrier::LongueurNomGerant,
                     &TypeEnteteCourrier::SetNomGerant, "TypeEnteteCourrier::SetNomGerant"},
        TChampEntete{"Nom", &TypeEnteteCourrier::Nom, TypeEnteteCourrier::LongueurNom, &TypeEnteteCourrier::SetNom,
                     "TypeEnteteCourrier::SetNom"},
        TChampEntete{"Adresse", &TypeEnteteCourrier::Adresse, TypeEnteteCourrier::LongueurAdresse,
                     &TypeEnteteCourrier::SetAdresse, "TypeEnteteCourrier::SetAdresse"},
        TChampEntete{"CP", &TypeEnteteCourrier::CP, TypeEnteteCourrier::LongueurCP, &TypeEnteteCourrier::SetCP,
                     "TypeEnteteCourrier::SetCP"},
        TChampEntete{"Tel", &TypeEnteteCourrier::Tel, TypeEnteteCourrier::LongueurTel, &TypeEnteteCourrier::SetTel,
                     "TypeEnteteCourrier::SetTel"},
        TChampEntete{"Mail", &TypeEnteteCourrier::Mail, TypeEnteteCourrier::LongueurMail, &TypeEnteteCourrier::SetMail,
                     "TypeEnteteCourrier::SetMail"},
        TChampEntete{"Ville", &TypeEnteteCourrier::Ville, TypeEnteteCourrier::LongueurVille,
                     &TypeEnteteCourrier::SetVille, "TypeEnteteCourrier::SetVille"},
        TChampEntete{"Pays", &TypeEnteteCourrier::Pays, TypeEnteteCourrier::LongueurPays, &TypeEnteteCourrier::SetPays,
                     "TypeEnteteCourrier::SetPays"}}) {
    // The letterhead is a structure inside the configuration, so each access goes from the
    // document to EnteteCourrier and then through the member pointer. The pointers are copied out
    // of E because the temporary rows disappear when the loop ends, while the entries live on.
    TChampSaisi C;
    C.Genre = "TypeEnteteCourrier";
    C.Champ = E.Nom;
    C.Largeur = static_cast<size_t>(E.Largeur);
    C.Appel = E.Appel;
    C.Configuration = true;
    C.Valeur = [M = E.Membre](TBase& D) -> std::optional<std::string> {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      if (!P) return std::nullopt;
      return P->EnteteCourrier.*M;
    };
    C.Ecrire = [F = E.Fixer](TBase& D, const std::string& Texte) {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      // The setter is called on the letterhead in place, so the configuration itself is changed.
      // Its answer is passed on, and a document of the other kind gives False without a call.
      return P && (P->EnteteCourrier.*F)(Texte);
    };
    C.Adresse = [M = E.Membre](TBase& D) -> const std::string* {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      return P ? &(P->EnteteCourrier.*M) : nullptr;
    };
    L.push_back(C);
  }
  // The letters of a new record's name, another name than the one the
  // record before took (a name is kept once, without regard to case).
  static constexpr const char* AutresLettres = "zyxwvutsrqponmlkjihgfedcba";
  // The guests: the alphabetical key through the table, the other texts on
  // the guest.
  auto Hotes = [](TKOVABase& B) { return B.TableHote.get(); };
  // Name, first name and the two address lines go through the table, which receives the guest as a
  // pointer; the remaining details use THote::FixerTexte.
  L.push_back(ChampBase<THote>("THote", "Nom", THote::LongueurNom, "TTableHote::SetNom", Hotes, &THote::Nom,
                               [](TTableHote& T, THote& H, const std::string& Texte) { return T.SetNom(&H, Texte); }));
  L.push_back(ChampBase<THote>(
      "THote", "Prenom", THote::LongueurNom, "TTableHote::SetPrenom", Hotes, &THote::Prenom,
      [](TTableHote& T, THote& H, const std::string& Texte) { return T.SetPrenom(&H, Texte); }));
  L.push_back(ChampBase<THote>(
      "THote", "Adresse1", THote::LongueurAdresse, "TTableHote::SetAdresse1", Hotes, &THote::Adresse1,
      [](TTableHote& T, THote& H, const std::string& Texte) { return T.SetAdresse1(&H, Texte); }));
  L.push_back(ChampBase<THote>(
      "THote", "Adresse2", THote::LongueurAdresse, "TTableHote::SetAdresse2", Hotes, &THote::Adresse2,
      [](TTableHote& T, THote& H, const std::string& Texte) { return T.SetAdresse2(&H, Texte); }));
  const std::pair<const char*, std::string THote::*> DetailsHote[] = {
      {"CodePostal", &THote::CodePostal}, {"Tel1", &THote::Tel1}, {"Tel2", &THote::Tel2},
      {"NumeroCB", &THote::NumeroCB},     {"Mail", &THote::Mail}, {"Commentaire", &THote::Commentaire}};
  for (const auto& [Nom, Membre] : DetailsHote) {
    // The width is chosen by comparing member pointers: the postal code and the two telephones
    // have their own, and the rest take LongueurTexte. A detail added to the array falls into that
    // last case unless a comparison is added for it.
    const size_t Largeur = Membre == &THote::CodePostal                         ? THote::LongueurCodePostal
                           : Membre == &THote::Tel1 || Membre == &THote::Tel2 ? THote::LongueurTel
                                                                              : THote::LongueurTexte;
    // One lambda serves all the details, with its own copy of the member pointer to tell
    // FixerTexte which text to set.
    L.push_back(ChampBase<THote>("THote", Nom, Largeur, "THote::FixerTexte", Hotes, Membre,
                                 [M = Membre](TTableHote&, THote& H, const std::string& Texte) {
                                   return H.FixerTexte(M, Texte);
                                 }));
  }
  // The chart of accounts.
  auto Comptes = [](TKOVABase& B) { return B.TableCompte.get(); };
  L.push_back(ChampBase<TCompte>(
      "TCompte", "Numero", TCompte::LongueurNumero, "TTableCompte::ChangerNumero", Comptes, &TCompte::Numero,
      [](TTableCompte& T, TCompte& C, const std::string& Texte) {
        // ChangerNumero answers a code and not a bool. It must be compared with NumeroAccepte,
        // since a plain conversion would not tell acceptance from the reasons for a refusal.
        return T.ChangerNumero(&C, Texte) == TTableCompte::NumeroAccepte;
      }));
  // A number of the chart's classes: its first digit from 1 to 8.
  L.back().Caracteres = "12345678";
  L.push_back(ChampBase<TCompte>(
      "TCompte", "Libelle", TCompte::LongueurLibelle, "TTableCompte::ChangerLibelle", Comptes, &TCompte::Libelle,
      [](TTableCompte& T, TCompte& C, const std::string& Texte) { return T.ChangerLibelle(&C, Texte); }));
  // The account's form: its number and label checked together.
  L.push_back(ChampBase<TCompte>("TCompte", "Numero", TCompte::LongueurNumero, "TTableCompte::Changer", Comptes,
                                 &TCompte::Numero, [](TTableCompte& T, TCompte& C, const std::string& Texte) {
                                   // The label goes back unchanged beside the new number, and the
                                   // next entry but for its field does the reverse. Both count as
                                   // accepted on NumeroAccepte alone.
                                   return T.Changer(&C, Texte, C.Libelle) == TTableCompte::NumeroAccepte;
                                 }));
  // A number of the chart's classes: its first digit from 1 to 8.
  L.back().Caracteres = "12345678";
  L.push_back(ChampBase<TCompte>("TCompte", "Libelle", TCompte::LongueurLibelle, "TTableCompte::Changer", Comptes,
                                 &TCompte::Libelle, [](TTableCompte& T, TCompte& C, const std::string& Texte) {
                                   return T.Changer(&C, C.Numero, Texte) == TTableCompte::NumeroAccepte;
                                 }));
  // The currencies: the last one, never the base's own.
  auto Devises = [](TKOVABase& B) { return B.TableDevise.get(); };
  // The final true picks the last currency by position. The entries that change a currency use it
  // as well as those that add one, unlike most of the list, where changes go to the first record.
  L.push_back(ChampBase<TDevise>(
      "TDevise", "Nom", TDevise::LongueurNom, "TDevise::SetNom", Devises, &TDevise::Nom,
      [](TTableDevise&, TDevise& D, const std::string& Texte) { return D.SetNom(Texte); }, true));
  // Modifier takes the symbol first and the name second, whereas AjouterDevise below takes the
  // name first. Both are strings, so the compiler would not notice a swap.
  L.push_back(ChampBase<TDevise>(
      "TDevise", "Nom", TDevise::LongueurNom, "TDevise::Modifier", Devises, &TDevise::Nom,
      [](TTableDevise&, TDevise& D, const std::string& Texte) { return D.Modifier(D.Symbole, Texte); }, true));
  L.push_back(ChampBase<TDevise>(
      "TDevise", "Symbole", TDevise::LongueurSymbole, "TDevise::Modifier", Devises, &TDevise::Symbole,
      [](TTableDevise&, TDevise& D, const std::string& Texte) { return D.Modifier(Texte, D.Nom); }, true));
  // The symbol is a constant here and the name varies. As names are unique, repeated additions
  // need names that differ, which is why this entry gets its own set of letters just after.
  L.push_back(ChampBase<TDevise>(
      "TDevise", "Nom", TDevise::LongueurNom, "TTableDevise::AjouterDevise", Devises, &TDevise::Nom,
      [](TTableDevise& T, TDevise&, const std::string& Texte) { return T.AjouterDevise(Texte, "N") != nullptr; },
      true));
  // Applies to the entry just pushed and to no other, so it has to stay directly below it.
  L.back().Caracteres = AutresLettres;
  L.push_back(ChampBase<TDevise>(
      "TDevise", "Symbole", TDevise::LongueurSymbole, "TTableDevise::AjouterDevise", Devises, &TDevise::Symbole,
      [](TTableDevise& T, TDevise&, const std::string& Texte) {
        // The name is derived from the symbol, so that a new symbol also brings a new name: "X"
        // gives "Devise X". With a constant name a second addition would repeat it.
        return T.AjouterDevise("Devise " + Texte, Texte) != nullptr;
      },
      true));
  // The fiscal years.
  auto Exercices = [](TKOVABase& B) { return B.TableExercice.get(); };
  L.push_back(ChampBase<TExercice>(
      "TExercice", "Libelle", TExercice::LongueurLibelle, "TExercice::SetLibelle", Exercices, &TExercice::Libelle,
      [](TTableExercice&, TExercice& E, const std::string& Texte) { return E.SetLibelle(Texte); }));
  L.push_back(ChampBase<TExercice>(
      "TExercice", "Libelle", TExercice::LongueurLibelle, "TTableExercice::AjouterExercice", Exercices,
      &TExercice::Libelle,
      [](TTableExercice& T, TExercice&, const std::string& Texte) {
        // The dates are constant, the whole of the year 2090, and the label alone varies. A second
        // call on the same base therefore asks for the same period again.
        return T.AjouterExercice(Texte, EncoderDate(2090, 1, 1), EncoderDate(2090, 12, 31)) != nullptr;
      },
      true));
  // The VAT rates.
  auto TVA = [](TKOVABase& B) { return B.TableTVA.get(); };
  L.push_back(ChampBase<TTVA>("TTVA", "Code", TTVA::LongueurCode, "TTableTVA::ChangerCode", TVA, &TTVA::Code,
                              [](TTableTVA& T, TTVA& V, const std::string& Texte) {
                                // The text comes first and the rate second in ChangerCode, the
                                // reverse of ChangerLibelle. The answer is a code, of which
                                // CodeAccepte is the one success.
                                return T.ChangerCode(Texte, &V) == TTableTVA::CodeAccepte;
                              }));
  L.push_back(ChampBase<TTVA>(
      "TTVA", "Libelle", TTVA::LongueurLibelle, "TTableTVA::ChangerLibelle", TVA, &TTVA::Libelle,
      [](TTableTVA& T, TTVA& V, const std::string& Texte) { return T.ChangerLibelle(&V, Texte); }));
  // The rate's form: its code and label checked together.
  L.push_back(ChampBase<TTVA>("TTVA", "Code", TTVA::LongueurCode, "TTableTVA::Changer", TVA, &TTVA::Code,
                              [](TTableTVA& T, TTVA& V, const std::string& Texte) {
                                // The present label is passed with the new code, and the next
                                // entry passes the present code with a new label. The label's
                                // entry is judged on CodeAccepte as well, since the call answers
                                // for both values.
                                return T.Changer(&V, Texte, V.Libelle) == TTableTVA::CodeAccepte;
                              }));
  L.push_back(ChampBase<TTVA>("TTVA", "Libelle", TTVA::LongueurLibelle, "TTableTVA::Changer", TVA, &TTVA::Libelle,
                              [](TTableTVA& T, TTVA& V, const std::string& Texte) {
                                return T.Changer(&V, V.Code, Texte) == TTableTVA::CodeAccepte;
                              }));
  // The account movements.
  auto Mouvements = [](TKOVABase& B) { return B.TableMouvementCompte.get(); };
  L.push_back(ChampBase<TMouvementCompte>(
      "TMouvementCompte", "NumeroPiece", TMouvementCompte::LongueurNumeroPiece, "TMouvementCompte::SetNumeroPiece",
      Mouvements, &TMouvementCompte::NumeroPiece,
      [](TTableMouvementCompte&, TMouvementCompte& M, const std::string& Texte) { return M.SetNumeroPiece(Texte); }));
  // The digits go with the piece number pushed just above; the movement's label, pushed next, has
  // no such limit.
  L.back().Caracteres = "0123456789";
  L.push_back(ChampBase<TMouvementCompte>(
      "TMouvementCompte", "Libelle", TMouvementCompte::LongueurLibelle, "TMouvementCompte::SetLibelle", Mouvements,
      &TMouvementCompte::Libelle,
      [](TTableMouvementCompte&, TMouvementCompte& M, const std::string& Texte) { return M.SetLibelle(Texte); }));
  // The means of payment: the name with the destination, and a new means.
  auto Natures = [](TKOVABase& B) { return B.TableNaturePaiement.get(); };
  L.push_back(ChampBase<TNaturePaiement>(
      "TNaturePaiement", "Nom", TNaturePaiement::LongueurNom, "TTableNaturePaiement::Changer", Natures,
      &TNaturePaiement::Nom,
      [](TTableNaturePaiement& T, TNaturePaiement& N, const std::string& Texte) {
        // Caisse is handed back as it stands, so a new name does not move the means of payment to
        // another destination.
        return T.Changer(&N, Texte, N.Caisse);
      }));
  L.push_back(ChampBase<TNaturePaiement>(
      "TNaturePaiement", "Nom", TNaturePaiement::LongueurNom, "TTableNaturePaiement::AjouterNatureIcone", Natures,
      &TNaturePaiement::Nom,
      [](TTableNaturePaiement& T, TNaturePaiement&, const std::string& Texte) {
        // The two other arguments are constants, so the new means of payment differs from an
        // earlier one made here by its name alone.
        return T.AjouterNatureIcone(Texte, 0, "") != nullptr;
      },
      true));
  L.back().Caracteres = AutresLettres;
  // The kinds of overheads.
  auto Frais = [](TKOVABase& B) { return B.TableFraisGeneraux.get(); };
  L.push_back(ChampBase<TFraisGeneraux>(
      "TFraisGeneraux", "Libelle", TFraisGeneraux::LongueurLibelle, "TTableFraisGeneraux::FixerLibelle", Frais,
      &TFraisGeneraux::Libelle,
      [](TTableFraisGeneraux& T, TFraisGeneraux& F, const std::string& Texte) { return T.FixerLibelle(&F, Texte); }));
  L.push_back(ChampBase<TFraisGeneraux>(
      "TFraisGeneraux", "Libelle", TFraisGeneraux::LongueurLibelle, "TTableFraisGeneraux::NouveauFrais", Frais,
      &TFraisGeneraux::Libelle,
      [](TTableFraisGeneraux& T, TFraisGeneraux&, const std::string& Texte) {
        // The kind of overhead is made from its label and nothing else, so the last record, which
        // is the sample, contributes no value.
        return T.NouveauFrais(Texte) != nullptr;
      },
      true));
  // As with the currencies and the means of payment, the adding entry takes the other set of
  // letters, and the renaming entry above it does not.
  L.back().Caracteres = AutresLettres;
  // The VAT statements' labels.
  auto RelevesTVA = [](TKOVABase& B) { return B.TableReleveTVA.get(); };
  L.push_back(ChampBase<TReleveTVA>(
      "TReleveTVA", "LibelleCourt", TReleveTVA::LongueurLibelleCourt, "TReleveTVA::SetLibelleCourt", RelevesTVA,
      &TReleveTVA::LibelleCourt,
      [](TTableReleveTVA&, TReleveTVA& R, const std::string& Texte) { return R.SetLibelleCourt(Texte); }));
  L.push_back(ChampBase<TReleveTVA>(
      "TReleveTVA", "Libelle", TReleveTVA::LongueurLibelle, "TReleveTVA::SetLibelle", RelevesTVA, &TReleveTVA::Libelle,
      [](TTableReleveTVA&, TReleveTVA& R, const std::string& Texte) { return R.SetLibelle(Texte); }));
  return L;
}

}  // namespace

// The list is made on the first call and kept until the program ends, so the reference stays
// valid. One list serves all documents because the entries look up their records in the document
// they are given.
const std::vector<TChampSaisi>& ChampsSaisis() {
  static const std::vector<TChampSaisi> Liste = Lister();
  return Liste;
}

// --- the stored text fields that nobody types ------------------------------------------------------

namespace {

// The reduced form of Champ for a field with no model call to write it: a reason takes the place
// of Ecrire, and there is no Valeur. It handles the base alone; the configuration's fonts are
// filled in by hand further down.
template <class TRecord, class FTable>
TChampNonSaisi NonSaisi(const char* Genre, const char* NomChamp, FTable Table, std::string TRecord::*Membre,
                        const char* Raison) {
  TChampNonSaisi C;
  C.Genre = Genre;
  C.Champ = NomChamp;
  C.Raison = Raison;
  // Answers the string in the first record, by position. A configuration, a missing table and an
  // empty table all give nullptr, so a caller must be ready for a field that has no address at the
  // moment.
  C.Adresse = [Table, Membre](TBase& D) -> const std::string* {
    auto* B = dynamic_cast<TKOVABase*>(&D);
    auto* T = B ? Table(*B) : nullptr;
    if (!T || T->Nombre() == 0) return nullptr;
    return &(static_cast<TRecord*>(T->ArticleParPosition(0))->*Membre);
  };
  return C;
}

// A field belongs here or in Lister, and a new stored text should be added to one of the two.
// Names alone do not separate them: TCourrier's title is typed for the models but listed here for
// the letters.
std::vector<TChampNonSaisi> ListerNonSaisis() {
  std::vector<TChampNonSaisi> L;
  // One reason shared by the movements, the expenses and the sales. It is a string literal, so the
  // pointer kept in the entries stays valid after this function returns.
  constexpr const char* Code = "a piece code the base gives in series";
  L.push_back(NonSaisi<TClasseCompte>(
      "TClasseCompte", "Code", [](TKOVABase& B) { return B.TableClasseCompte.get(); }, &TClasseCompte::Code,
      "the chart's eight classes, made with the base"));
  L.push_back(NonSaisi<TClasseCompte>(
      "TClasseCompte", "Libelle", [](TKOVABase& B) { return B.TableClasseCompte.get(); }, &TClasseCompte::Libelle,
      "the chart's eight classes, made with the base"));
  L.push_back(NonSaisi<TMouvementCompte>(
      "TMouvementCompte", "Code", [](TKOVABase& B) { return B.TableMouvementCompte.get(); }, &TMouvementCompte::Code,
      Code));
  L.push_back(NonSaisi<TDepense>(
      "TDepense", "Code", [](TKOVABase& B) { return B.TableDepense.get(); }, &TDepense::Code, Code));
  L.push_back(NonSaisi<TVente>(
      "TVente", "Code", [](TKOVABase& B) { return B.TableVente.get(); }, &TVente::Code, Code));
  L.push_back(NonSaisi<THote>(
      "THote", "Code", [](TKOVABase& B) { return B.TableHote.get(); }, &THote::Code,
      "the guest's code, made from the day it was recorded"));
  L.push_back(NonSaisi<TFacture>(
      "TFacture", "Sceau", [](TKOVABase& B) { return B.TableFacture.get(); }, &TFacture::Sceau,
      "the seal an invoice takes when it is validated"));
  L.push_back(NonSaisi<TFactureAvoir>(
      "TFactureAvoir", "Sceau", [](TKOVABase& B) { return B.TableFactureAvoir.get(); }, &TFactureAvoir::Sceau,
      "the seal a credit note takes when it is validated"));
  L.push_back(NonSaisi<TRelationFactureCoffret>(
      "TRelationFactureCoffret", "CodeCoffret", [](TKOVABase& B) { return B.TableRelationFactureCoffret.get(); },
      &TRelationFactureCoffret::CodeCoffret, "the sale's number and the voucher's rank in it"));
  L.push_back(NonSaisi<TRelationVentePartenaire>(
      "TRelationVentePartenaire", "TexteReserve", [](TKOVABase& B) { return B.TableRelationVentePartenaire.get(); },
      &TRelationVentePartenaire::TexteReserve, "a place of the layout, always empty"));
  // These are the six texts that TTableAuditPaiement::CreerAudit fills from the payment, its
  // invoice and its sale. A text added to that record needs a line here too.
  const std::pair<const char*, std::string TAuditPaiement::*> Audit[] = {
      {"Reference", &TAuditPaiement::Reference},         {"NomNature", &TAuditPaiement::NomNature},
      {"Emetteur", &TAuditPaiement::Emetteur},           {"NumeroVente", &TAuditPaiement::NumeroVente},
      {"NumeroFacture", &TAuditPaiement::NumeroFacture}, {"CopieReference", &TAuditPaiement::CopieReference}};
  for (const auto& [Nom, Membre] : Audit)
    L.push_back(NonSaisi<TAuditPaiement>(
        "TAuditPaiement", Nom, [](TKOVABase& B) { return B.TableAuditPaiement.get(); }, Membre,
        "a copy, at the audit's time, of the payment's texts"));
  const std::pair<const char*, std::string TChannel::*> Canal[] = {{"Nom", &TChannel::Nom},
                                                                   {"Texte1", &TChannel::Texte1},
                                                                   {"Texte2", &TChannel::Texte2},
                                                                   {"Texte3", &TChannel::Texte3}};
  for (const auto& [Nom, Membre] : Canal)
    L.push_back(NonSaisi<TChannel>(
        "TChannel", Nom, [](TKOVABase& B) { return B.TableChannel.get(); }, Membre,
        "kept as the file had it, written back unchanged"));
  // All three texts are listed for the letters, while for the models Objet alone follows, because
  // Lister already has entries for their title and code.
  for (auto [Nom, Membre] : {std::pair{"Titre", &TCourrier::Titre}, std::pair{"Code", &TCourrier::Code},
                             std::pair{"Objet", &TCourrier::Objet}})
    L.push_back(NonSaisi<TCourrier>(
        "TCourrier (letters)", Nom, [](TKOVABase& B) { return B.TableCourrierBase.get(); }, Membre,
        "a letter of the base takes its model's texts"));
  L.push_back(NonSaisi<TCourrier>(
      "TCourrier (models)", "Objet", [](TKOVABase& B) { return B.TableCourrierModele.get(); }, &TCourrier::Objet,
      "the letter's code, copied when the letter is named"));
  // The letterhead's fonts: chosen among the system's, by name.
  for (auto [Nom, Membre] :
       {std::pair{"PoliceNomGerant", &TypeEnteteCourrier::PoliceNomGerant},
        std::pair{"PoliceNom", &TypeEnteteCourrier::PoliceNom}, std::pair{"PoliceTel", &TypeEnteteCourrier::PoliceTel},
        std::pair{"PoliceMail", &TypeEnteteCourrier::PoliceMail},
        std::pair{"PoliceAdresse", &TypeEnteteCourrier::PoliceAdresse}}) {
    // The document is the configuration, which NonSaisi does not handle, so the entry is filled in
    // by hand and marked with Configuration.
    TChampNonSaisi C;
    C.Genre = "TypeEnteteCourrier";
    C.Champ = Nom;
    C.Raison = "a font's name, chosen in the font dialog";
    C.Configuration = true;
    C.Adresse = [M = Membre](TBase& D) -> const std::string* {
      auto* P = dynamic_cast<TParametreCFG*>(&D);
      // The member pointer leads to a font structure, not to a string, so one more step is needed
      // to reach the name inside it.
      return P ? &(P->EnteteCourrier.*M).Nom : nullptr;
    };
    L.push_back(C);
  }
  return L;
}

}  // namespace

// Made once and kept like ChampsSaisis, and for the same reason independent of the document in
// use.
const std::vector<TChampNonSaisi>& ChampsNonSaisis() {
  static const std::vector<TChampNonSaisi> Liste = ListerNonSaisis();
  return Liste;
}

// --- the stored text fields, from the records' declarations -------------------------------------

namespace {

// The class's name as written in the sources ("THote").
std::string NomClasse(const std::type_info& Type) {
  int etat = 0;
  // Gives the readable form of the compiler's type name. On failure the status is not 0, or the
  // pointer is null, and the raw name is used instead, so the answer is never empty for lack of a
  // translation.
  char* nom = abi::__cxa_demangle(Type.name(), nullptr, nullptr, &etat);
  std::string n = etat == 0 && nom ? nom : Type.name();
  // The buffer comes from malloc and belongs to the caller, so it is released here once n has its
  // own copy. Freeing a null pointer does nothing, which covers the failed case.
  std::free(nom);
  return n;
}

// A stream that keeps, for each string[N] written, the record it belongs
// to (the innermost one being written).
class TReleveTextes : public TFluxTextes {
public:
  // Set by the caller before each table is written; Texte copies it into each entry it makes. If
  // it were not changed between two tables, the texts of the second would carry the name of the
  // first.
  std::string Table;
  std::vector<TChampStocke> Champs;
  // The document whose own fields are written outside any record.
  const void* Document = nullptr;
  std::string ClasseDocument;

  // Records can be written inside one another, so they are stacked. A text met between the start
  // and end of an inner record goes to that one, and later texts go to the outer record again.
  void DebutEnregistrement(const TKOVAArticle& Article) override { Pile.push_back(&Article); }
  void FinEnregistrement() override {
    // An end without a start is ignored, since pop_back on an empty vector is undefined.
    if (!Pile.empty()) Pile.pop_back();
  }
  // Called for each text written, so a field gives one entry per record and not one per class.
  // TOctetsLus::Chaine passes the record's own string by reference, which is what makes the
  // address taken here the address of the field.
  void Texte(const std::string& Texte, int Longueur) override {
    TChampStocke c;
    c.Table = Table;
    c.Texte = &Texte;
    c.Largeur = static_cast<size_t>(Longueur);
    if (!Pile.empty()) {
      const auto& enregistrement = *Pile.back();
      // The cast to const void* gives the start of the whole object, even when the TKOVAArticle
      // part does not come first. The offset below is therefore counted from the same point for
      // all records of a class.
      c.Enregistrement = dynamic_cast<const void*>(&enregistrement);
      // Taken through a reference to the record, typeid answers its real class and not
      // TKOVAArticle.
      c.Classe = NomClasse(typeid(enregistrement));
    } else {
      c.Enregistrement = Document;
      c.Classe = ClasseDocument;
    }
    // The offset is the distance in bytes from the record to the string: 0x1040 less 0x1000 gives
    // 64. It identifies the field within its class, whichever record it was met in. Without a
    // record there is nothing to measure from, and the offset is left alone.
    if (c.Enregistrement)
      c.Decalage = reinterpret_cast<const char*>(&Texte) - static_cast<const char*>(c.Enregistrement);
    Champs.push_back(std::move(c));
  }

private:
  std::vector<const TKOVAArticle*> Pile;
};

}  // namespace

// Writes the base's tables to a TReleveTextes and answers what it noted. The entries point to the
// strings and records of Base, so they must be used before the base is changed or destroyed.
std::vector<TChampStocke> ChampsStockes(TKOVABase& Base) {
  TReleveTextes r;
  std::vector<TTableArticle*> ecrites;
  // ListerTables fills the list of tables used as a filter below. The registry gives the names but
  // also has tables that may be absent from that list, so both are needed.
  Base.ListerTables(ecrites, false);
  for (const TInscriptionTable& t : TKOVABase::Registre()) {
    TTableArticle* table = t.Table(Base);
    // A table the base does not have, or one that is not in the list, is passed over. Writing it
    // anyway would report fields that do not belong to the stored tables.
    if (!table || std::find(ecrites.begin(), ecrites.end(), table) == ecrites.end()) continue;
    r.Table = t.Nom;
    // The table's normal writing code runs here, so a field added to a record's declaration is
    // noted without a change in this function.
    table->EcrireFlux(r);
  }
  // The letters are written in files of their own.
  for (auto [Nom, Table] : {std::pair{"TableCourrierModele", Base.TableCourrierModele.get()},
                            std::pair{"TableCourrierBase", Base.TableCourrierBase.get()}}) {
    r.Table = Nom;
    // Each letter writes itself through EcrireCourrierDansFlux and not through the table's
    // EcrireFlux, so the loop goes over the letters one by one. A null table is skipped.
    if (Table)
      for (TKOVAArticle* a : Table->Articles) static_cast<TCourrier*>(a)->EcrireCourrierDansFlux(r);
  }
  // The move is written out because r.Champs is a member of a local object; a plain return would
  // copy the whole list.
  return std::move(r.Champs);
}

std::vector<TChampStocke> ChampsStockes(TParametreCFG& Configuration) {
  TReleveTextes r;
  r.Table = "TParametreCFG";
  // Most of the configuration's texts are its own members and are written outside any record.
  // Naming the document and its class lets Texte attribute them and measure their offsets from
  // Configuration, while texts inside a record still go to that record.
  r.Document = &Configuration;
  r.ClasseDocument = "TParametreCFG";
  // The secrets' copies written masked stand outside the configuration:
  // they are listed with no record.
  const auto modifie = Configuration.Modifie;
  Configuration.EcrireCFGDansFlux(r);
  // The flag is put back to the value it had before the writing, so that asking for the list does
  // not alter whether the configuration counts as modified.
  Configuration.Modifie = modifie;
  // A text belongs to the configuration when its offset lies from 0 up to, but not including,
  // sizeof(TParametreCFG); this takes in the letterhead, which is nested inside. Anything else
  // attributed to the document was a separate string made for the writing. Entries that belong to
  // another record are left as they are.
  for (TChampStocke& c : r.Champs)
    if (c.Enregistrement == &Configuration &&
        (c.Decalage < 0 || static_cast<size_t>(c.Decalage) >= sizeof(TParametreCFG))) {
      c.Enregistrement = nullptr;
      c.Classe.clear();
      c.Decalage = 0;
      // The copy may be gone once the writing is over, so its pointer is dropped. The entry itself
      // stays, with its table and its width, so the text still counts among those stored.
      c.Texte = nullptr;
    }
  return std::move(r.Champs);
}
