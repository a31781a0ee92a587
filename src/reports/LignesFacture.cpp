/*
 * Turns an invoice or a credit note into the text lines of its printout. For an invoice, Remplir
 * empties the table, appends the sections in printing order, and builds the totals from the
 * model's figures plus the partner's items gathered along the way. VAT cells wait in FTextesTVA
 * until the end, because the index of a rate is its row in ResumeTVA and that summary can grow
 * with each section. Remplir reads AvecPartenaire, ResumeTVA and Vente, so a caller that wants its
 * own values sets them before SetFacture. Credit notes follow a fixed layout with one amount.
 */
#include "reports/LignesFacture.h"

#include <algorithm>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/FluxTable.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LignesImprimees.h"
#include "model/Paiement.h"
#include "model/ParametreCFG.h"
#include "model/PrixFacture.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace {

std::string C50(const std::string& Texte) { return Couper(Texte, LongueurLigneFacture); }

template <class T>
bool Empiler(void*, TKOVAArticle* A, void* P) {
  // P is the vector that Liste passes as the walk's parameter. Both casts are unchecked, so T must
  // be the type of the records walked. Answering false lets the walk go on to the next record.
  static_cast<std::vector<T*>*>(P)->push_back(static_cast<T*>(A));
  return false;
}

// The records a walk Parcours(Param, Fonction) hands over, in its order.
template <class T, class W>
std::vector<T*> Liste(W&& Parcours) {
  // The pointers are borrowed from the model, not owned. Having the whole list at hand lets
  // callers recognise its last record, as the gift boxes and payments need.
  std::vector<T*> r;
  Parcours(&r, &Empiler<T>);
  return r;
}

// "du 01/03/2027 au 06/03/2027": the first night and the day after the last.
std::string Periode(const TSejour& S) {
  return DateCourte(S.PremiereNuit()) + " au " + DateCourte(S.DerniereNuit() + 1);
}

// An element that is neither a TRessource nor a TPrestation gets an empty name, and so a line
// without a designation.
std::string NomElement(const TKOVAArticle* E) {
  if (const auto* r = dynamic_cast<const TRessource*>(E)) return r->Nom;
  if (const auto* p = dynamic_cast<const TPrestation*>(E)) return p->Nom;
  return std::string();
}

}  // namespace

// --- VAT indices ----------------------------------------------------------------------------

std::vector<int32_t> CumulerResumeTVA(const TTableAffichageTVA& Resume, TTableAffichageTVA& ResumeTVA) {
  // Merges an item's rates into the invoice's summary and answers their ids. Ids are kept rather
  // than row numbers because the rows are only looked up once the summary is complete.
  Resume.CumulerDans(ResumeTVA);
  std::vector<int32_t> Ids;
  for (int i = 0; i < Resume.Nombre(); ++i) Ids.push_back(Resume.Ligne(i)->IdTVA);
  return Ids;
}

// With summary rows for the ids 3, 7 and 9, the list {7, 3} gives "(2,1)": rows count from 1 and
// the order of the list is kept. An id absent from the summary gives 0, and an empty list gives no
// brackets at all.
std::string TexteIndices(const std::vector<int32_t>& IdsTVA, const TTableAffichageTVA& ResumeTVA) {
  if (IdsTVA.empty()) return std::string();
  std::string t = "(";
  for (size_t k = 0; k < IdsTVA.size(); ++k) {
    int Position = 0;
    for (int i = 0; i < ResumeTVA.Nombre(); ++i)
      if (ResumeTVA.Ligne(i)->IdTVA == IdsTVA[k]) Position = i + 1;
    if (k > 0) t += ",";
    t += std::to_string(Position);
  }
  return t + ")";
}

// --- the invoice's lines --------------------------------------------------------------------

TTableLigneFacture::TTableLigneFacture(TComposant* AOwner)
    : TTableArticle(AOwner, true), FResumePropre(std::make_unique<TTableAffichageTVA>()) {}

TTableLigneFacture::~TTableLigneFacture() = default;

// The cast holds because Ajouter puts only TLigneFacture records into this table.
TLigneFacture* TTableLigneFacture::Ligne(int i) const {
  return i >= 0 && i < Nombre() ? static_cast<TLigneFacture*>(ArticleParPosition(i)) : nullptr;
}

std::string TTableLigneFacture::Montant(int64_t Valeur) const { return FormaterMontant(BornerMontant(Valeur)); }

std::string TTableLigneFacture::MontantDevise(int64_t Valeur) const { return Montant(Valeur) + FSymbole; }

// The table takes ownership of the line. The pointer answered lets the caller fill the other
// cells, and FTextesTVA also keeps it until the end of Remplir, so lines must not be removed in
// between.
TLigneFacture* TTableLigneFacture::Ajouter(uint8_t Genre, const std::string& Designation) {
  auto l = std::make_unique<TLigneFacture>(this);
  l->Genre = Genre;
  l->Designation = C50(Designation);
  return TTableArticle::Ajouter(true, std::move(l));
}

void TTableLigneFacture::TitreBloc(const char* Titre) {
  if (FTitres) Ajouter(gfTitreBloc, CP(Titre));
}

TCumulFacture TTableLigneFacture::Cumul(int64_t Remises, int64_t TVA, int64_t TTC, const TCumulFacture& Partenaire) {
  TCumulFacture c;
  // The amount before tax is derived, so that the three figures agree: a TVA of 200 and a TTC of
  // 1200 give 1000. The partner's part brings its own figures and is added as it stands.
  c.Ajouter(Remises, TVA, TTC - TVA, TTC);
  c.Ajouter(Partenaire.Remises, Partenaire.TVA, Partenaire.HT, Partenaire.TTC);
  return c;
}

TCumulFacture TTableLigneFacture::CumulLignes(TGenreLigne Genre, int64_t TVA, int64_t TTC,
                                              const TCumulFacture& Partenaire) const {
  // Genre also indexes FRemisesLignes, so the values of TGenreLigne must match the 0, 1 and 2
  // passed to AjouterLignes. The TVA and TTC arguments are amounts held outside the kind's table,
  // such as the extra supplements; without a table they are the whole of the guest's part.
  const TTableRelationFactureRessource* t = Facture->TableLignes(Genre);
  if (!t) return Cumul(FRemisesLignes[size_t(Genre)], TVA, TTC, Partenaire);
  return Cumul(FRemisesLignes[size_t(Genre)], TVA + t->TotalTVA(Facture->Id), TTC + t->TotalNet(Facture->Id),
               Partenaire);
}

void TTableLigneFacture::SousTotal(const char* Libelle, const TCumulFacture& C) {
  // Only the printed line is optional. The caller has already stored the total, so it is there
  // even when partial totals are turned off.
  if (!FTotauxPartiels) return;
  TLigneFacture* L = Ajouter(gfSousTotal, CP(Libelle));
  if (C.Remises > 0) L->Remises = Montant(C.Remises);
  L->TVA = Montant(C.TVA);
  L->HT = Montant(C.HT);
  L->TTC = MontantDevise(C.TTC);
}

void TTableLigneFacture::TexteTVA(TLigneFacture* L, int64_t Valeur, const TTableAffichageTVA& Resume) {
  // The cell is not written yet: the amount waits here with its rate ids, and Remplir joins them
  // to the indices once all sections are in. The rates are merged at once, so call this once for
  // each summary.
  FTextesTVA.push_back({L, Montant(Valeur), CumulerResumeTVA(Resume, *ResumeTVA)});
}

void TTableLigneFacture::SetFacture(const TFacture* F) {
  Facture = F;
  Remplir();
}

bool TTableLigneFacture::PartenaireEncaisse(const TSejour& S, bool LitsSupp) {
  // The partner collects only when it has a part in the price and the sale is prepaid. Nights and
  // extra beds are tested apart, as their partner parts are separate.
  return (LitsSupp ? S.AvecPartPartenaireLitSupp() : S.AvecPartPartenaireHebergement()) && S.VentePrepayee();
}

bool TTableLigneFacture::SejourFacturable(const TSejour& S) const {
  return !(PartenaireEncaisse(S, false) && !AvecPartenaire);
}

bool TTableLigneFacture::SejourImprime(const TSejour& S) const { return S.HebergementFacture() && SejourFacturable(S); }

void TTableLigneFacture::Remplir() {
  // Every total and counter is cleared before the test for an invoice, so a null Facture leaves an
  // empty table with zero totals and nothing from the previous invoice.
  Vider();
  TotalRepas = TotalNuitees = TotalGlobal = TotalPrestations = TotalSupplements = TCumulFacture();
  FPartenaireNuitees = FPartenaireRepas = FPartenaireSupplements = FPartenairePrestations = TCumulFacture();
  FRemisesNuitees = 0;
  FRemisesLignes = {};
  FTextesTVA.clear();
  FTotauxTVA.clear();
  // A summary supplied by the caller is used when there is one; otherwise the table works with its
  // own.
  if (!ResumeTVA) ResumeTVA = FResumePropre.get();
  if (!Facture) return;
  if (!Vente) Vente = Facture->Vente();
  const TKOVABase* b = Facture->BaseFacture();
  // The symbol is read before any line is made because MontantDevise appends it to each amount.
  FSymbole.clear();
  if (b) b->SymboleDevise(FSymbole);
  const TParametreCFG* cfg = FicheMere() ? FicheMere()->GetParametreCFG() : nullptr;
  // Without settings, both the section titles and the partial totals are printed.
  FTitres = !cfg || cfg->AvecTitresBlocs;
  FTotauxPartiels = !cfg || cfg->AvecTotauxPartiels;

  TLigneFacture* e = Ajouter(gfEntete, CP("Désignation"));
  e->Unite = CP("Unité");
  e->Qte = CP("Qté");
  e->Remises = "Remises";
  e->TVA = "TVA";
  e->HT = "HT";
  e->TTC = "TTC";

  // The totals are the model's: the invoice's kept figures, each kind of
  // lines' its table's per-invoice totals; the discounts are those printed.
  // The lines only choose and show the billed items.
  const TPrixFacture& P = Facture->Prix();
  const std::vector<TSejour*> Sejours =
      Liste<TSejour>([&](void* P, TFonctionParcours F) { return Facture->PourChaqueSejour(P, F); });
  // The section opens only if some stay will be printed, which avoids a title and a zero subtotal
  // with nothing between them. The list serves just this test: AjouterHebergements walks the
  // packages instead.
  if (std::any_of(Sejours.begin(), Sejours.end(), [&](const TSejour* s) { return SejourImprime(*s); })) {
    TitreBloc("Détail nuitées : ");
    // This has to come before the total: it fills FRemisesNuitees and FPartenaireNuitees, which
    // Cumul reads next. The later sections follow the same order, lines first and total after.
    AjouterHebergements();
    TotalNuitees = Cumul(FRemisesNuitees, P.TVASejours, P.DuSejours, FPartenaireNuitees);
    SousTotal("Total nuitées :", TotalNuitees);
  }
  if (Facture->AvecCompteurs()) AjouterCompteurs();
  if (Facture->AvecTaxeSejourFacturee()) AjouterTaxes();
  if (Facture->AvecRepasFacturable()) {
    TitreBloc("Détail repas : ");
    AjouterLignes(0, FPartenaireRepas);
    TotalRepas = CumulLignes(TGenreLigne::Repas, 0, 0, FPartenaireRepas);
    SousTotal("Total repas :", TotalRepas);
  }
  if (Facture->AvecSupplementFacturable()) {
    TitreBloc("Détail suppléments : ");
    AjouterLignes(1, FPartenaireSupplements);
    AjouterSupplementsEx();
    // The extra supplements are not in the table of supplement lines, so the invoice's own figures
    // for them are passed in to be added.
    TotalSupplements =
        CumulLignes(TGenreLigne::Supplement, P.TVASupplementsEx, P.MontantSupplementsEx, FPartenaireSupplements);
    SousTotal("Total suppléments :", TotalSupplements);
  }
  if (Facture->AvecPrestationFacturable()) {
    TitreBloc("Autres prestations : ");
    AjouterLignes(2, FPartenairePrestations);
    TotalPrestations = CumulLignes(TGenreLigne::Prestation, 0, 0, FPartenairePrestations);
    SousTotal("Total prestations :", TotalPrestations);
  }
  // What the guest owes, and the partner's items printed beside it. The
  // meter readings' VAT is the readings' own (the invoice's VAT total
  // leaves it out).
  int64_t TVACompteurs = 0;
  for (const TPosteFacture& p : Facture->Postes().Postes)
    if (p.Sorte == spCompteur) TVACompteurs += p.TVA;
  TCumulFacture Partenaire;
  for (const TCumulFacture* c : {&FPartenaireNuitees, &FPartenaireRepas, &FPartenaireSupplements,
                                 &FPartenairePrestations})
    Partenaire.Ajouter(c->Remises, c->TVA, c->HT, c->TTC);
  // Each discount is counted once. The partner's are in the Partenaire totals, the guest's in
  // FRemisesNuitees and FRemisesLignes, and the line methods put an amount in one place or the
  // other.
  TotalGlobal = Cumul(FRemisesNuitees + FRemisesLignes[0] + FRemisesLignes[1] + FRemisesLignes[2],
                      P.TotalTVAClient + TVACompteurs, P.TotalDu, Partenaire);
  TLigneFacture* t = Ajouter(gfTotal, CP("Total global : "));
  if (TotalGlobal.Remises > 0) t->Remises = Montant(TotalGlobal.Remises);
  t->TVA = Montant(TotalGlobal.TVA);
  t->HT = Montant(TotalGlobal.HT);
  t->TTC = MontantDevise(TotalGlobal.TTC);
  Ajouter(gfLigne);
  AjouterReglements();

  // ResumeTVA is complete here, so row numbers are final. An item without any rate shows its
  // amount alone.
  for (const TTexteTVA& v : FTextesTVA) {
    const std::string Indices = TexteIndices(v.IdsTVA, *ResumeTVA);
    v.Ligne->TVA = C50(Indices.empty() ? v.Montant : v.Montant + " " + Indices);
  }
  FTextesTVA.clear();
  // The box's rows in the summary's order, each with the invoice's figures
  // at its rate.
  const std::vector<TTauxFacture> Taux = Facture->TauxImprimes(AvecPartenaire);
  for (int i = 0; i < ResumeTVA->Nombre(); ++i) {
    const TAffichageTVA& l = *ResumeTVA->Ligne(i);
    const auto r = std::find_if(Taux.begin(), Taux.end(), [&](const TTauxFacture& x) { return x.IdTVA == l.IdTVA; });
    // A rate quoted on a line but absent from the billed rates keeps its row, with zeros. Dropping
    // it would shift the rows below and the indices printed on the lines would point at the wrong
    // rates.
    FTotauxTVA.push_back(r != Taux.end() ? *r : TTauxFacture{l.IdTVA, l.Taux, 0, 0, 0});
  }
  // A rate of what is billed that no printed line quotes comes after them.
  for (const TTauxFacture& t : Taux)
    if (std::none_of(FTotauxTVA.begin(), FTotauxTVA.end(), [&](const TTauxFacture& x) { return x.IdTVA == t.IdTVA; }))
      FTotauxTVA.push_back(t);
}

// The stays by package (the model's rows): those outside any package print
// one by one, each package row as one line under the titles of its stays.
void TTableLigneFacture::AjouterHebergements() {
  const TKOVABase* b = Facture->BaseFacture();
  const auto Sejour = [&](int32_t Id) { return b ? b->TableSejour->ChercherParId(Id) : nullptr; };
  for (const TGroupeForfait& l : GroupesForfaits(*Facture, AvecPartenaire)) {
    // The group with id 0 holds the stays outside any package. They are not filtered here, since
    // AjouterSejour makes its own test.
    if (l.IdForfait == 0) {
      for (const int32_t Id : l.Sejours)
        if (const TSejour* S = Sejour(Id)) AjouterSejour(*S);
      continue;
    }
    // A package the partner collects is left out entirely, titles included, unless the partner's
    // part is being printed.
    if (l.Sejours.empty() || (l.Partenaire && !AvecPartenaire)) continue;
    for (const int32_t Id : l.Sejours)
      if (const TSejour* S = Sejour(Id)) Ajouter(gfTitreSejour, S->NomHebergement() + " du " + Periode(*S));
    // The first relation of the row supplies the name and the VAT rates; price, quantity and
    // amounts come from the row itself.
    const TRelationSejourForfait* r = l.Premiere;
    const TForfaitSejour* f = r ? r->Forfait() : nullptr;
    TLigneFacture* L = Ajouter(gfLigne, f ? f->Nom : std::string());
    L->Unite = Montant(l.Prix);
    L->Qte = std::to_string(l.Quantite);
    if (l.Remise > 0) L->Remises = Montant(l.Remise);
    TTableAffichageTVA Resume;
    if (r) r->AjouterAffichageTVA(Resume);
    TexteTVA(L, l.MontantTVA, Resume);
    L->HT = Montant(l.MontantHT());
    L->TTC = MontantDevise(l.Montant());
    // A partner row adds all its figures, because Remplir takes the guest's VAT and amounts from
    // the invoice's prices. For a guest row only the discount is kept; adding its amounts too
    // would count them twice.
    if (l.Partenaire)
      FPartenaireNuitees.Ajouter(l.Remise, l.MontantTVA, l.MontantHT(), l.Montant());
    else
      FRemisesNuitees += l.Remise;
  }
}

void TTableLigneFacture::AjouterSejour(const TSejour& S) {
  if (!SejourImprime(S)) return;
  Ajouter(gfTitreSejour, CP("Séjour du ") + Periode(S));
  AjouterNuitees(S);
  // Extra beds need their own test: the partner may collect the beds but not the nights, and then
  // the beds are left out while the nights are printed.
  if (S.AvecLitsSupp() && S.LitSuppFacture() && (!PartenaireEncaisse(S, true) || AvecPartenaire)) AjouterLitsSupp(S);
}

// The nights (or the extra beds) of a stay outside packages, grouped by
// price and VAT: one line when the price never changes, else one line per
// price and a line of what is due once the discount is taken off.
void TTableLigneFacture::AjouterGroupesNuits(const TSejour& S, bool LitsSupp) {
  const std::string Nom = S.NomHebergement();
  const std::string Libelle = LitsSupp ? Nom + " (lits supp.)" : Nom;
  const std::vector<TGroupeNuits> Groupes = GroupesNuits(S, LitsSupp);
  if (Groupes.empty()) return;
  // Printed whole when the partner collects it (its lines are billable on
  // this invoice), else as the guest owes it.
  const bool Partenaire = PartenaireEncaisse(S, LitsSupp);
  // The VAT box shows the VAT of what is billed: the partner's rate, else
  // the discount, comes off each rate's amount.
  int32_t Taux = 0;
  if (Partenaire) Taux = LitsSupp ? S.TauxPartenaireLitSupp() : S.TauxPartenaireHebergement();
  if (Taux <= 0) Taux = LitsSupp ? S.TauxRemiseEffectifLitSupp() : S.TauxRemiseEffectifHebergement();
  // The rate is written into the groups' summaries before TexteTVA merges them into the invoice's.
  // Set afterwards, it would come too late for that merge.
  if (Taux > 0)
    for (const TGroupeNuits& g : Groupes)
      for (TKOVAArticle* x : g.AffichageTVA->Articles) static_cast<TAffichageTVA*>(x)->TauxDeduction = Taux;
  const int32_t Deduction = LitsSupp ? S.RemiseLitSupp() : S.RemiseHebergement();
  const int32_t TVADu = LitsSupp ? S.TVADuLitSupp() : S.TVADuHebergement();
  const int32_t HTDu = LitsSupp ? S.HTDuLitSupp() : S.HTDuHebergement();
  const int32_t Du = LitsSupp ? S.DuLitSupp() : S.DuHebergement();
  // With one price, the discount fits on the line itself. With two prices there are two lines at
  // their full amounts, then, if there is a discount, a third with the discount and what is due
  // for both.
  if (Groupes.size() == 1) {
    const TGroupeNuits& g = Groupes.front();
    TLigneFacture* L = Ajouter(gfLigne, Libelle);
    L->Unite = Montant(g.Prix);
    L->Qte = std::to_string(g.Quantite);
    if (Partenaire) {
      // Billed whole: the partner's lines are billable on this invoice.
      const int32_t TVA = LitsSupp ? S.TVALitSupp() : S.TVAHebergement();
      const int32_t HT = LitsSupp ? S.HTLitSupp() : S.HTHebergement();
      const int32_t TTC = LitsSupp ? S.MontantLitSupp() : S.MontantHebergement();
      TexteTVA(L, TVA, *g.AffichageTVA);
      L->HT = Montant(HT);
      L->TTC = MontantDevise(TTC);
      // The amounts are the full ones, so the partner's discount counts as 0. The return also
      // keeps the guest's deduction out of FRemisesNuitees.
      FPartenaireNuitees.Ajouter(0, TVA, HT, TTC);
      return;
    }
    if (Deduction > 0) L->Remises = Montant(Deduction);
    FRemisesNuitees += Deduction;
    TexteTVA(L, TVADu, *g.AffichageTVA);
    L->HT = Montant(HTDu);
    L->TTC = MontantDevise(Du);
  } else {
    for (const TGroupeNuits& g : Groupes) {
      TLigneFacture* L = Ajouter(gfLigne, Libelle);
      L->Unite = Montant(g.Prix);
      L->Qte = std::to_string(g.Quantite);
      // Marks the line as a detail when a closing line with the discounted amounts follows it.
      L->Detail = Deduction > 0;
      TexteTVA(L, g.MontantTVA(), *g.AffichageTVA);
      L->HT = Montant(g.MontantHT());
      L->TTC = MontantDevise(g.Montant());
    }
    // The deduction covers the whole stay, so it is added once, outside the loop over the prices.
    FRemisesNuitees += Deduction;
    if (Deduction > 0) {
      TLigneFacture* L = Ajouter(gfLigne, LitsSupp ? Nom + " (lits supp.remise)" : Nom);
      L->Remises = Montant(Deduction);
      // Written directly, without indices: the lines above already quote the rates, and passing
      // through TexteTVA would merge them again.
      L->TVA = Montant(TVADu);
      L->HT = Montant(HTDu);
      L->TTC = MontantDevise(Du);
    }
  }
}

void TTableLigneFacture::AjouterCompteurs() {
  for (const TSejour* S :
       Liste<TSejour>([&](void*P, TFonctionParcours F) { return Facture->PourChaqueSejour(P, F); })) {
    if (!S->HebergementFacture() || !S->AvecCompteur()) continue;
    for (const TSupplementCompteur* M :
         Liste<TSupplementCompteur>([&](void*P, TFonctionParcours F) { return S->PourChaqueCompteur(P, F); })) {
      const TCompteur* c = M->Compteur();
      const int32_t q = M->Consommation();
      // A reading without its meter, or with no consumption, prints nothing.
      if (!c || q <= 0) continue;
      TLigneFacture* L = Ajouter(gfLigne, c->Nom);
      // The price is the one in force on the first night, for the whole stay. The VAT rates below
      // are taken at the same date, so that both describe one tariff.
      L->Unite = Montant(c->PrixTTC(S->PremiereNuit()));
      L->Qte = std::to_string(q);
      TTableAffichageTVA Resume;
      c->AjouterAffichageTVA(S->PremiereNuit(), q, Resume);
      TexteTVA(L, M->MontantTVA(), Resume);
      L->HT = Montant(M->MontantHT());
      L->TTC = MontantDevise(M->MontantTTC());
    }
  }
}

// The charged tourist-tax lines grouped by tax and amount per person.
void TTableLigneFacture::AjouterTaxes() {
  const TKOVABase* b = Facture->BaseFacture();
  // When the tax is shown apart, its lines get their own kind and a label saying that the prices
  // already include it. In both cases the VAT and HT cells stay empty.
  const bool Separee = b && b->TaxeSejourSeparee;
  for (const TGroupeTaxeImprime& g : GroupesTaxes(*Facture)) {
    TLigneFacture* L =
        Ajouter(Separee ? gfTaxeIncluse : gfLigne, Separee ? g.Libelle + " (incluse dans les tarifs)" : g.Libelle);
    L->Unite = Montant(g.MontantUnitaire);
    L->Qte = std::to_string(g.Quantite);
    L->TTC = MontantDevise(g.Montant());
  }
}

// The meal (0), supplement (1) or service (2) lines billed on the invoice,
// one printed line per tariff.
void TTableLigneFacture::AjouterLignes(int Genre, TCumulFacture& Partenaire) {
  // The same number picks the walk here and the discount counter below, so a new kind needs a
  // place in both.
  const auto Parcours = [&](void* P, TFonctionParcours F) {
    switch (Genre) {
      case 0: return Facture->PourChaqueLigneRepas(P, F);
      case 1: return Facture->PourChaqueLigneSupplement(P, F);
      default: return Facture->PourChaqueLignePrestation(P, F);
    }
  };
  for (const TRelationFactureRessource* R : Liste<TRelationFactureRessource>(Parcours)) {
    const TKOVAArticle* e = R->Element();
    const TTableRelationFactureRessource* t = R->Table();
    // Inactive lines are skipped, as are those with a partner's rate while the partner's part is
    // not printed.
    if (!e || !t || !R->Actif() || (R->AvecTauxPartenaire() && !AvecPartenaire)) continue;
    TTableGroupeTarif Groupes(R->Base());
    R->GroupesTarifRemises(Groupes);
    // The item's VAT summary goes once into the invoice's, whatever the
    // number of its tariffs.
    TTableAffichageTVA Resume;
    t->AjouterAffichageTVA(Facture->Id, R->IdArticle(), Resume);
    const std::vector<int32_t> Ids = CumulerResumeTVA(Resume, *ResumeTVA);
    for (int i = 0; i < Groupes.Nombre(); ++i) {
      const TGroupeTarif& g = *Groupes.GroupeSelonIndex(i);
      const TTarifCompose* Tarif = g.Tarif();
      TLigneFacture* L = Ajouter(gfLigne, NomElement(e));
      L->Unite = Montant(Tarif ? Tarif->Montant() : 0);
      L->Qte = std::to_string(g.Quantite);
      if (g.Remise() > 0) L->Remises = Montant(g.Remise());
      // Queued directly instead of through TexteTVA, which would merge the summary at each turn:
      // an item with three tariffs would add its VAT three times.
      FTextesTVA.push_back({L, Montant(g.MontantTVA()), Ids});
      L->HT = Montant(g.MontantHT());
      L->TTC = MontantDevise(g.MontantNet());
      // The same split as for packages: a partner's line adds all its figures, a guest's line only
      // its discount, since CumulLignes takes the rest from the table's totals.
      if (R->AvecTauxPartenaire())
        Partenaire.Ajouter(g.Remise(), g.MontantTVA(), g.MontantHT(), g.MontantNet());
      else
        FRemisesLignes[size_t(Genre)] += g.Remise();
    }
  }
}

void TTableLigneFacture::AjouterSupplementsEx() {
  for (const TSupplementEx* X :
       Liste<TSupplementEx>([&](void*P, TFonctionParcours F) { return Facture->PourChaqueSupplementEx(P, F); })) {
    TLigneFacture* L = Ajouter(gfLigne, X->Nom);
    const TTarifCompose* t = X->Tarif();
    // The price of one, the quantity, and what they make.
    L->Unite = Montant(t ? t->Montant() : X->MontantTTC());
    L->Qte = std::to_string(X->Quantite());
    TTableAffichageTVA Resume;
    X->AjouterAffichageTVA(Resume);
    // The amounts are for one unit. They are widened before multiplying because a product can pass
    // the 32-bit limit: 30,000,000 times 100 makes 3,000,000,000, above 2,147,483,647.
    const int64_t TVA = int64_t{X->MontantTVA()} * X->Quantite(), HT = int64_t{X->MontantHT()} * X->Quantite(),
                  TTC = int64_t{X->MontantTTC()} * X->Quantite();
    TexteTVA(L, TVA, Resume);
    L->HT = Montant(HT);
    L->TTC = MontantDevise(TTC);
  }
}

// Gift boxes, credit notes, payments, the balance and the companions.
void TTableLigneFacture::AjouterReglements() {
  const TVente* V = Vente;
  // Gift boxes depend on the invoice alone, so they are printed even when there is no sale;
  // everything after them needs one.
  if (Facture->Prix().TotalRegle > 0) {
    TitreBloc("Coffrets cadeaux : ");
    const auto Bons =
        Liste<TRelationFactureCoffret>([&](void* P, TFonctionParcours F) { return Facture->PourChaqueCoffret(P, F); });
    for (size_t i = 0; i < Bons.size(); ++i) {
      const TCoffretCadeau* c = Bons[i]->Coffret();
      TLigneFacture* L = Ajouter(gfLigne, c ? c->Nom : std::string());
      // The boxes have no amount of their own here. With three boxes, the first two lines show
      // only a name and the last carries the total for all three.
      if (i + 1 == Bons.size()) L->TTC = MontantDevise(Facture->Prix().TotalRegle);
    }
    Ajouter(gfLigne);
  }
  if (!V) return;
  // The sale's invoices up to this one. The payments below take the last of the list to be the
  // current invoice.
  const std::vector<TFacture*> Factures =
      Liste<TFacture>([&](void* P, TFonctionParcours F) { return V->PourChaqueFactureJusqua(Facture, P, F); });
  bool AvecAvoir = false;
  // Only asks whether there is one: the callback sets the flag and answers true at the first
  // credit note. The title can then be printed before the lines are looked up invoice by invoice.
  V->PourChaqueAvoirImpute(&AvecAvoir, [](void*, TKOVAArticle*, void* P) { return *static_cast<bool*>(P) = true; });
  if (AvecAvoir) {
    TitreBloc("Factures d'avoir : ");
    for (const TFacture* f : Factures)
      for (const TFactureAvoir* a :
           Liste<TFactureAvoir>([&](void*P, TFonctionParcours F) { return f->PourChaqueAvoirImpute(P, F); })) {
        TLigneFacture* L =
            Ajouter(gfAvoirPaiement, CP("Facture d'avoir du ") + a->DateTexte() + CP(" n°") + a->NumeroTexte());
        L->TTC = MontantDevise(a->Montant());
      }
    Ajouter(gfLigne);
  }
  if (V->AvecPaiement()) {
    TitreBloc("Versements perçus : ");
    for (size_t k = 0; k < Factures.size(); ++k) {
      const TFacture* f = Factures[k];
      // Payments of the current invoice are worded without its number, while those of earlier
      // invoices quote theirs.
      const bool Celle = k + 1 == Factures.size();
      const auto Paiements =
          Liste<TPaiement>([&](void* P, TFonctionParcours F) { return f->PourChaquePaiement(P, F); });
      for (size_t i = 0; i < Paiements.size(); ++i) {
        const std::string Date = DateCourte(Paiements[i]->Date());
        std::string Texte;
        // Only the last payment of a settled invoice is called the balance. With two payments, the
        // first reads "Acompte du" and the second "règlement du solde le"; if the invoice is not
        // settled, both are deposits.
        if (Celle && i + 1 == Paiements.size() && Facture->EstReglee())
          Texte = CP("règlement du solde le ") + Date;
        else if (Celle)
          Texte = "Acompte du " + Date;
        else
          Texte = "Acompte du " + Date + CP(" facture n°") + f->NumeroTexte();
        Ajouter(gfAvoirPaiement, Texte)->TTC = MontantDevise(Paiements[i]->Montant());
      }
    }
  }
  // The current invoice owes what the guest still owes on the sale (never
  // the partner's part); an invoice replaced since, what it owed then.
  const int64_t ResteDu = Facture == V->Facture() ? V->Parts().ResteClient : Facture->Prix().ResteDu;
  // Nothing is printed for a balance of zero or below.
  if (ResteDu > 0) Ajouter(gfSousTotal, CP("Solde restant dû : "))->TTC = MontantDevise(ResteDu);
  if (V->NombreParticipants() > 0) {
    Ajouter(gfLigne);
    TitreBloc("Autres participants : ");
    for (int i = 0; i < V->NombreParticipants(); ++i)
      if (const THote* h = V->Participant(i)) Ajouter(gfLigne, h->Prenom + " " + h->Nom);
  }
}

// --- credit notes ----------------------------------------------------------------------------

TTableLigneAvoir::TTableLigneAvoir(TComposant* AOwner) : TTableArticle(AOwner, true) {}

TLigneAvoir* TTableLigneAvoir::Ligne(int i) const {
  return i >= 0 && i < Nombre() ? static_cast<TLigneAvoir*>(ArticleParPosition(i)) : nullptr;
}

TLigneAvoir* TTableLigneAvoir::Ajouter(uint8_t Genre) {
  auto l = std::make_unique<TLigneAvoir>(this);
  l->Genre = Genre;
  return TTableArticle::Ajouter(true, std::move(l));
}

void TTableLigneAvoir::SetAvoir(const TFactureAvoir* A) {
  Avoir = A;
  // The sale follows the credit note, so passing null clears both and Remplir leaves the table
  // empty.
  Vente = A ? A->Vente() : nullptr;
  Remplir();
}

void TTableLigneAvoir::Remplir() {
  Vider();
  if (!Avoir) return;
  const TParametreCFG* cfg = FicheMere() ? FicheMere()->GetParametreCFG() : nullptr;
  const bool Economique = cfg && cfg->FactureEconomique;
  // Gives a line white text on black. The economical setting leaves the heading and the total in
  // their default colours; without settings they are inverted.
  const auto Inverser = [&](TLigneAvoir* L) {
    if (Economique) return;
    L->CouleurTexte = 0xFFFFFF;
    L->CouleurFond = 0;
  };
  const std::string Montant = FormaterMontant(Avoir->Montant()), Zero = FormaterMontant(0);
  // Lines of kind 3 added without text serve as spacing.
  Ajouter(3);
  TLigneAvoir* t = Ajouter(0);
  t->Textes[0] = "FACTURE D'AVOIR";
  t->Taille = 12;
  Ajouter(3);
  TLigneAvoir* e = Ajouter(1);
  e->Textes = {CP("Désignation"), CP("Unité"), CP("Qté"), "HT", "TVA", "TTC"};
  e->Gras = true;
  Inverser(e);
  // The credit note is one amount without VAT, so the figures before and after tax are equal and
  // the VAT is zero. The total below repeats them.
  Ajouter(3)->Textes = {CP("Avoir sur montant trop perçu"), "1", "-", Montant, Zero, Montant};
  // There is exactly one item row, so a fixed number of empty rows puts the total at the same
  // place on each credit note.
  for (int i = 0; i < 13; ++i) Ajouter(3);
  TLigneAvoir* g = Ajouter(5);
  g->Textes = {CP("Total global : "), "", "", Montant, Zero, Montant};
  g->Gras = true;
  Inverser(g);
  // The settlement line, on grey, appears only once the credit note has been used, as its date is
  // that of this use.
  if (Avoir->EstImputee()) {
    TLigneAvoir* s = Ajouter(4);
    s->Textes[0] = CP("Soldé le ") + Avoir->DateImputationTexte();
    s->CouleurFond = 0xC0C0C0;
  }
  Ajouter(3);
}
