/*
 * Holds the VAT rates, the links that give an account its rate, and the answers to which rates and
 * accounts are in use. A rate's value and direction pass through a check against validated
 * invoices before they change, and the change is noted so that prices kept elsewhere are worked
 * out again. The rate of an account is read from a small sorted list, rebuilt from the link index
 * when the base's pricing stamp has moved. The default rates must be created before the default
 * links, sales first, because the links name the rates by Id.
 */
#include "model/TVA.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/TarifCompose.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureTVA = "WinTVA : Erreur de lecture";
const char* const ErreurEcritureTVA = "WinTVA : Erreur d'écriture";
const char* const ErreurLectureLien = "WinRelationCompteTVA : Erreur de lecture";
const char* const ErreurEcritureLien = "WinRelationCompteTVA : Erreur d'écriture";

// The sort key of index 0, the order RemplirCombo lists in. A code must therefore change through
// ChangerCle, or the rate would sit at a wrong place in the index.
int ComparerCode(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TTVA*>(A)->Code, static_cast<const TTVA*>(B)->Code);
}

// This comparison and the one on accounts are chained in both orders by the link table's
// constructor; both go through the accessors because the fields are private.
int ComparerLienTVA(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TRelationCompteTVA*>(A)->IdTVA(),
                               static_cast<const TRelationCompteTVA*>(B)->IdTVA());
}
int ComparerLienCompte(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TRelationCompteTVA*>(A)->IdCompte(),
                               static_cast<const TRelationCompteTVA*>(B)->IdCompte());
}

// The account is looked up by Id at each call rather than kept as a pointer, so a rate never holds
// on to an account that has left the chart. Outside a base the answer is nullptr.
TCompte* CompteDe(const TComposant* C, int32_t Id) {
  TKOVABase* b = KOVABaseProprietaire(C);
  return b ? b->TableCompte->ChercherParId(Id) : nullptr;
}
}  // namespace

// --- TTVA -----------------------------------------------------------------------------

TCompte* TTVA::Compte() const { return CompteDe(this, IdCompte); }
void TTVA::SetCompte(const TCompte* Valeur) { IdCompte = Valeur ? Valeur->Id : 0; }
TCompte* TTVA::CompteGeneral() const { return CompteDe(this, IdCompteGeneral); }
void TTVA::SetCompteGeneral(const TCompte* Valeur) { IdCompteGeneral = Valeur ? Valeur->Id : 0; }
// The rate is stored in hundredths, so the amount formatter gives its two decimals directly: 550
// reads "5,50".
void TTVA::TexteTaux(std::string& Texte) const { Texte = FormaterMontant(FTaux); }

namespace {
// A rate that prices a validated invoice keeps its value and its direction.
bool TVAModifiable(const TTVA& T) {
  const TKOVABase* b = KOVABaseProprietaire(&T);
  // Outside a base there is no invoice to protect, so the rate may change. The message appears
  // only on the refusal below, once a validated invoice has been found.
  if (!b || !b->TableTVA->SurFactureValidee(&T)) return true;
  AfficherErreur(MessageTVAFacturee);
  return false;
}
}  // namespace

bool TTVA::SetSens(uint8_t Valeur) {
  // An unchanged value is accepted before the check: setting it again on an invoiced rate shows no
  // box and leaves the kept prices valid.
  if (Valeur == FSens) return true;
  if (!TVAModifiable(*this)) return false;
  NoterChangementPrix(this);
  FSens = Valeur;
  return true;
}

bool TTVA::SetTaux(int32_t Valeur) {
  if (Valeur == FTaux) return true;
  // Refused, the rate keeps its value: asking 1000 for an invoiced rate at 2000 returns false and
  // FTaux stays 2000. The price change is noted only after this test, so a refusal does not drop
  // what is kept.
  if (!TVAModifiable(*this)) return false;
  NoterChangementPrix(this);
  FTaux = Valeur;
  return true;
}

// --- TRelationCompteTVA -----------------------------------------------------------------

bool TRelationCompteTVA::SetIdTVA(int32_t Id) { return ChangerClePrix(*this, &TRelationCompteTVA::FIdTVA, Id); }

// The account, like the rate, is a sort key of both link indexes. ChangerClePrix moves the link to
// its new place; a plain assignment would break the binary searches on accounts.
bool TRelationCompteTVA::SetIdCompte(int32_t Id) { return ChangerClePrix(*this, &TRelationCompteTVA::FIdCompte, Id); }

// --- TTableTVA ------------------------------------------------------------------------

TTableTVA::TTableTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerCode});
}

int64_t TTableTVA::TailleFlux() { return flux_table::TailleTable<TTVA>(*this); }

bool TTableTVA::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TTVA>(*this, F, Nombre, {ErreurLectureTVA});
}

bool TTableTVA::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TTVA>(*this, F, ErreurEcritureTVA); }

TTVA* TTableTVA::AjouterTVA() {
  auto t = std::make_unique<TTVA>(this);
  // The general account is set before the rate joins the table. When the chart has no "445",
  // SetCompteGeneral receives nullptr and stores 0.
  if (TKOVABase* b = KOVABaseProprietaire(this)) t->SetCompteGeneral(b->TableCompte->ChercherParNumero("445"));
  return Ajouter(true, std::move(t));
}

uint8_t TTableTVA::ChangerCode(const std::string& Code, TTVA* TVA) {
  // The code is trimmed before it is measured and stored, so " V1 " becomes "V1" and outer blanks
  // do not count towards the length.
  const std::string code = Rogner(Code);
  if (!TexteAccepte(TTVA::LongueurCode, code)) return CodeTropLong;
  if (!TVA || code.empty()) return CodeRefuse;
  return ChangerCle(TVA, &TTVA::Code, code) ? CodeAccepte : CodeRefuse;
}

// The label is no sort key, so it is written in place without touching the index. Unlike the code,
// it is stored with its outer blanks.
bool TTableTVA::ChangerLibelle(TTVA* TVA, const std::string& Libelle) {
  if (!TVA || !TexteAccepte(TTVA::LongueurLibelle, Libelle)) return false;
  TVA->Libelle = Libelle;
  return true;
}

uint8_t TTableTVA::Changer(TTVA* TVA, const std::string& Code, const std::string& Libelle) {
  const std::string code = Rogner(Code);
  // The label is tested first: when both texts are too long the answer is LibelleTropLong, and the
  // code is not examined.
  if (!TexteAccepte(TTVA::LongueurLibelle, Libelle)) return LibelleTropLong;
  if (!TexteAccepte(TTVA::LongueurCode, code)) return CodeTropLong;
  if (!TVA || code.empty()) return CodeRefuse;
  // One key change for both: a code another rate holds leaves the label as
  // it was too.
  const std::string AncienCode = TVA->Code, AncienLibelle = TVA->Libelle;
  // The first function writes both texts, the second puts both back. If V1 is to become V2 and
  // another rate holds V2, the label returns to its old text along with the code.
  const bool Pris = ChangerCle(
      TVA,
      [&] {
        TVA->Code = code;
        TVA->Libelle = Libelle;
      },
      [&] {
        TVA->Code = AncienCode;
        TVA->Libelle = AncienLibelle;
      });
  return Pris ? CodeAccepte : CodeRefuse;
}

bool TTableTVA::EstUtilisee(const TTVA* TVA) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && TVA && ::EstUtilise(*b, TReference::TVA, *TVA);
}

bool TTableTVA::SurFactureValidee(const TTVA* TVA) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !TVA) return false;
  struct TRechercheTVAFacture {
    const TTVA* TVA;
  } r{TVA};
  // The search record is handed over as both context arguments; the callback reads it from its
  // first one. It is a local, so it must not be used once the walk has ended.
  return b->ParcourirTarifs(
      &r,
      [](void* Contexte, TKOVAArticle* Article, void*) {
        const auto* cherche = static_cast<TRechercheTVAFacture*>(Contexte);
        auto* tarif = static_cast<TTarifCompose*>(Article);
        const std::vector<TComposantTarif*> composants = tarif->Composants();
        // Rates are compared by address, not by Id: the caller must pass the object the table
        // holds, since a copy of it would match no component.
        const bool avecTVA = std::any_of(composants.begin(), composants.end(),
                                         [cherche](const TComposantTarif* c) { return c && c->TVA() == cherche->TVA; });
        TTableTarifCompose* table = tarif->Table();
        // The component test comes first, so the use of a tariff on invoices is looked up only for
        // tariffs that carry the rate.
        return avecTVA && table && table->EstUtilise(tarif->Id);
      },
      &r);
}

bool TTableTVA::SupprimerSiInutilisee(TTVA*& TVA) {
  if (!TVA || EstUtilisee(TVA)) return false;
  return Supprimer(TVA);
}

bool TTableTVA::SupprimerNonUtilisees() {
  bool supprime = false;
  // The sorted list is copied because each deletion changes the index being walked.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* t = static_cast<TTVA*>(a);
    if (SupprimerSiInutilisee(t)) supprime = true;
  }
  return supprime;
}

void TTableTVA::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  // "Aucune" takes position 0, so the rate of rank i in code order is at position i + 1. Code that
  // turns a selection back into a rate must allow for this shift.
  Combo.Ajouter("Aucune");
  for (TKOVAArticle* a : Tri(0)->Articles) {
    const auto* t = static_cast<TTVA*>(a);
    std::string taux;
    t->TexteTaux(taux);
    Combo.Ajouter(t->Code + "-" + t->Libelle + "-" + taux + "%");
  }
}

namespace {
struct TTVADefaut {
  const char* Code;
  const char* Libelle;
  int32_t Taux;
  const char* Compte;
};

// Each rate is filled in completely before it joins the table. No component can refer to it yet,
// so SetSens and SetTaux are not refused.
void CreerTVA(TTableTVA& Table, uint8_t Sens, const TTVADefaut (&Liste)[5]) {
  TKOVABase* b = KOVABaseProprietaire(&Table);
  for (const TTVADefaut& d : Liste) {
    auto t = std::make_unique<TTVA>(&Table);
    t->Code = d.Code;
    t->SetSens(Sens);
    t->Libelle = CP(d.Libelle);
    t->SetTaux(d.Taux);
    if (b) {
      // An account missing from the chart leaves the Id at 0; the rate is created all the same.
      t->SetCompte(b->TableCompte->ChercherParNumero(d.Compte));
      t->SetCompteGeneral(b->TableCompte->ChercherParNumero("445"));
    }
    Table.Ajouter(true, std::move(t));
  }
}
}  // namespace

void TTableTVA::CreerTVAParDefaut() {
  // Sales must come before purchases: in a new base V0 to V4 take the Ids 1 to 5 and A0 to A4 the
  // Ids 6 to 10, which CreerLiensParDefaut counts on.
  CreerTVAVentesParDefaut();
  CreerTVAAchatsParDefaut();
}

void TTableTVA::CreerTVAVentesParDefaut() {
  // Rates are in hundredths of a percent, so 550 is 5.5 %. Reordering the entries changes their
  // Ids and calls for the same change in the default links.
  static const TTVADefaut ventes[5] = {{"V0", "Ventes exonérées de TVA", 0, "445711"},
                                       {"V1", "Ventes taux normal", 2000, "445712"},
                                       {"V2", "Ventes taux réduit", 1000, "445713"},
                                       {"V3", "Ventes taux réduit", 550, "445714"},
                                       {"V4", "Ventes taux réduit", 210, "445715"}};
  CreerTVA(*this, 0, ventes);
}

void TTableTVA::CreerTVAAchatsParDefaut() {
  static const TTVADefaut achats[5] = {{"A0", "Achats exonérés de TVA", 0, "445611"},
                                       {"A1", "TVA déductibles achats taux normal", 2000, "445612"},
                                       {"A2", "TVA déductibles achats taux réduit", 1000, "445613"},
                                       {"A3", "TVA déductibles achats taux réduit", 550, "445614"},
                                       {"A4", "TVA déductibles achats taux réduit", 210, "445615"}};
  CreerTVA(*this, 1, achats);
}

// --- TTableRelationCompteTVA ---------------------------------------------------------------

TTableRelationCompteTVA::TTableRelationCompteTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerLienTVA, ComparerLienCompte});
  AjouterIndex(true, {ComparerLienCompte, ComparerLienTVA});
}

int64_t TTableRelationCompteTVA::TailleFlux() { return flux_table::TailleTable<TRelationCompteTVA>(*this); }

bool TTableRelationCompteTVA::LireFlux(TFlux& F, int32_t& Nombre) {
  // The list is marked unread before the read starts, so even a read that fails halfway leaves no
  // rate of the former links in use.
  FTauxLus = false;
  return flux_table::LireTable<TRelationCompteTVA>(*this, F, Nombre, {ErreurLectureLien});
}

bool TTableRelationCompteTVA::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationCompteTVA>(*this, F, ErreurEcritureLien);
}

TRelationCompteTVA* TTableRelationCompteTVA::ChercherParCompte(const TCompte* Compte) const {
  if (!Compte) return nullptr;
  // A search key on the stack, without an owner and never added to the table. With the rate 0 it
  // sorts ahead of the account's links to real rates.
  TRelationCompteTVA cle(nullptr);
  cle.FIdCompte = Compte->Id;
  cle.FIdTVA = 0;
  const TObjetTri* t = Tri(1);
  const int p = t->ChercherPosition(&cle);
  // The position found may be past the end or on another account. With links (12, 2) and (15, 4),
  // looking for account 13 lands on 15, which the last test turns into nullptr.
  if (p < 0 || p >= static_cast<int>(t->Articles.size())) return nullptr;
  auto* l = static_cast<TRelationCompteTVA*>(t->Articles[static_cast<size_t>(p)]);
  return l->FIdCompte == Compte->Id ? l : nullptr;
}

int32_t TTableRelationCompteTVA::IdTVADuCompte(const TCompte* Compte) const {
  const TKOVABase* b = Compte ? KOVABaseProprietaire(this) : nullptr;
  // Outside a base there is no pricing stamp to tell when a list has aged, so the index is
  // searched directly. A null account also ends here and gives 0.
  if (!b) {
    const TRelationCompteTVA* l = ChercherParCompte(Compte);
    return l ? l->FIdTVA : 0;
  }
  if (!FTauxLus || FEstampilleTaux != b->EstampillePrix()) {
    // What ChercherParCompte finds: an account's first link in the index
    // from the rate 0 on.
    FTauxComptes.clear();
    for (const TKOVAArticle* a : Tri(1)->Articles) {
      const auto& l = static_cast<const TRelationCompteTVA&>(*a);
      // Index 1 sorts by account, then rate, so comparing with the last entry is enough to keep
      // one per account, and the list comes out sorted for the search below. Links (12, 2), (12,
      // 5), (15, 4) leave (12, 2), (15, 4).
      if (l.FIdTVA >= 0 && (FTauxComptes.empty() || FTauxComptes.back().first != l.FIdCompte))
        FTauxComptes.emplace_back(l.FIdCompte, l.FIdTVA);
    }
    FEstampilleTaux = b->EstampillePrix();
    FTauxLus = true;
  }
  const auto t = std::lower_bound(FTauxComptes.begin(), FTauxComptes.end(), Compte->Id,
                                  [](const std::pair<int32_t, int32_t>& x, int32_t Id) { return x.first < Id; });
  const int32_t id = t != FTauxComptes.end() && t->first == Compte->Id ? t->second : 0;
  // In checking mode the index is searched again. A difference means that some write changed a
  // link without moving the stamp, and the program stops rather than price with an old rate.
  if (VerificationPrix()) {
    const TRelationCompteTVA* l = ChercherParCompte(Compte);
    if ((l ? l->FIdTVA : 0) != id) {
      std::fprintf(stderr, "Montant gardé périmé : compte %d, IdTVADuCompte\n", Compte->Id);
      std::abort();
    }
  }
  return id;
}

// An existing link is changed or removed, a missing one is added for a positive rate; a missing
// link with a rate of 0 or less needs nothing.
void TTableRelationCompteTVA::SetIdTVADuCompte(const TCompte* Compte, int32_t IdTVA) {
  if (!Compte) return;
  if (TRelationCompteTVA* l = ChercherParCompte(Compte)) {
    if (IdTVA <= 0) {
      SupprimerLien(l);
    } else {
      l->SetIdTVA(IdTVA);
    }
  } else if (IdTVA > 0) {
    AjouterLien(Compte->Id, IdTVA);
  }
}

TRelationCompteTVA* TTableRelationCompteTVA::AjouterLien(int32_t IdCompte, int32_t IdTVA) {
  auto l = std::make_unique<TRelationCompteTVA>(this);
  // The fields are written directly because the link is in no index yet; after Ajouter they must
  // go through the setters.
  l->FIdCompte = IdCompte;
  l->FIdTVA = IdTVA;
  return Ajouter(true, std::move(l));
}

void TTableRelationCompteTVA::CreerLiensParDefaut() {
  // The numbers are Ids from the default rates: "606101" with 7 gets A1, "70132" with 2 gets V1.
  // Accounts absent from the chart are passed over.
  static const struct {
    const char* Compte;
    int32_t IdTVA;
  } liens[] = {{"6071", 6},  {"606101", 7}, {"606103", 7}, {"6072", 7},  {"6073", 8},  {"606102", 9}, {"606104", 9},
               {"6074", 9},  {"6075", 10},  {"70131", 1},  {"70611", 1}, {"70711", 1}, {"70612", 2},  {"70132", 2},
               {"70712", 2}, {"70133", 3},  {"70613", 3},  {"70713", 3}, {"70134", 4}, {"70614", 4},  {"70714", 4},
               {"70135", 5}, {"70615", 5},  {"70715", 5},  {"4473", 2}};
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (const auto& l : liens)
    if (TCompte* c = b->TableCompte->ChercherParNumero(l.Compte)) AjouterLien(c->Id, l.IdTVA);
}

// --- uses -------------------------------------------------------------------------------------

bool CompteUtiliseParTVA(TKOVABase& B, const TKOVAArticle& Compte) {
  // Both accounts of a rate count as a use, its own and the general one.
  for (TKOVAArticle* a : B.TableTVA->Articles) {
    const auto* t = static_cast<TTVA*>(a);
    if (t->IdCompte == Compte.Id || t->IdCompteGeneral == Compte.Id) return true;
  }
  return false;
}

// The same test for many accounts at once: one pass over the rates notes all the account Ids they
// use, instead of one pass per account asked about.
void ComptesUtilisesParTVA(TKOVABase& B, TUtilises& Utilises) {
  for (TKOVAArticle* a : B.TableTVA->Articles) {
    const auto* t = static_cast<TTVA*>(a);
    Utilises.Noter(t->IdCompte);
    Utilises.Noter(t->IdCompteGeneral);
  }
}

bool TVAUtiliseeParCompte(TKOVABase& B, const TKOVAArticle& TVA) {
  // An account of the chart that carries the rate (a link whose account is
  // gone does not count).
  for (TKOVAArticle* a : B.TableCompte->Articles)
    if (B.TableRelationCompteTVA->IdTVADuCompte(static_cast<TCompte*>(a)) == TVA.Id) return true;
  return false;
}
