/*
 * Builds the income statement's rows for a fiscal year and the year before it, pairing charges
 * with products. Calculer either brings the gathered amounts up to date through MettreAJour, which
 * posts again the documents that changed, or walks the years with Rassembler; Composer then turns
 * the amounts into Comptes, which MontantRubrique reads for the headings. Prendre is the one way
 * in for a posting: it adds to FMontants and FBrut and, when the posting has a document, notes the
 * net in FParts so that it can be taken back later. Changes to these sums must keep the three in
 * step.
 */
#include "model/livres/DataResultat.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Rubrique.h"
#include "model/Vente.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/PostesExercice.h"
#include "model/livres/SoldesExercice.h"

// --- per-account totals -----------------------------------------------------------------------------------

TCompte* TResultatCompte::Compte() const {
  const auto* t = dynamic_cast<const TTableResultatCompte*>(TableProprietaire());
  const TKOVABase* b = t ? t->BaseDesComptes() : BaseCourante();
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

TTableResultatCompte::TTableResultatCompte(TKOVABase* Base) : TTableArticle(nullptr, true), BaseComptes(Base) {
  AjouterIndex(true, {ComparateurCles(&TResultatCompte::IdCompte, &TResultatCompte::IdExercice)});
}

TKOVABase* TTableResultatCompte::BaseDesComptes() const { return BaseComptes ? BaseComptes : BaseCourante(); }

TResultatCompte* TTableResultatCompte::Chercher(int32_t IdCompte, int32_t IdExercice) const {
  return ChercherParCles(*this, &TResultatCompte::IdCompte, &TResultatCompte::IdExercice, IdCompte, IdExercice);
}

TResultatCompte* TTableResultatCompte::AjouterCompte(int32_t IdCompte, int32_t IdExercice) {
  auto e = std::make_unique<TResultatCompte>(this);
  e->IdCompte = IdCompte;
  e->IdExercice = IdExercice;
  return TTableArticle::Ajouter(true, std::move(e));
}

void TTableResultatCompte::AjouterMontant(int32_t IdCompte, int32_t IdExercice, int64_t Montant) {
  TResultatCompte* e = Chercher(IdCompte, IdExercice);
  if (!e) e = AjouterCompte(IdCompte, IdExercice);
  if (e) e->Total += Montant;
}

// --- headings' cache -----------------------------------------------------------------------------------

TTableResultatRubrique::TTableResultatRubrique() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {ComparateurCles(&TResultatRubrique::IdRubrique, &TResultatRubrique::IdExercice)});
}

TResultatRubrique* TTableResultatRubrique::Chercher(int32_t IdRubrique, int32_t IdExercice) const {
  return ChercherParCles(*this, &TResultatRubrique::IdRubrique, &TResultatRubrique::IdExercice, IdRubrique,
                         IdExercice);
}

TResultatRubrique* TTableResultatRubrique::Memoriser(int32_t IdRubrique, int32_t IdExercice, int64_t Montant) {
  auto e = std::make_unique<TResultatRubrique>(this);
  e->IdRubrique = IdRubrique;
  e->IdExercice = IdExercice;
  e->Montant = Montant;
  return TTableArticle::Ajouter(true, std::move(e));
}

// --- rows --------------------------------------------------------------------------------------------------

namespace {
TRubriqueResultat* RubriqueDeLigne(const TDataResultat& Ligne, int32_t Id) {
  if (Id == 0) return nullptr;
  const auto* t = dynamic_cast<const TTableDataEtat*>(Ligne.TableProprietaire());
  const TKOVABase* b = t ? t->BaseDesDonnees() : BaseCourante();
  return b ? b->TableRubriqueResultat->ChercherParId(Id) : nullptr;
}
}  // namespace

TRubriqueResultat* TDataResultat::RubriqueCharge() const { return RubriqueDeLigne(*this, IdRubriqueCharge); }
TRubriqueResultat* TDataResultat::RubriqueProduit() const { return RubriqueDeLigne(*this, IdRubriqueProduit); }

// --- the statement -----------------------------------------------------------------------------------------

TTableDataResultat::TTableDataResultat(TKOVABase* Base)
    : TTableDataEtat(Base),
      Comptes(std::make_unique<TTableResultatCompte>(Base)),
      Rubriques(std::make_unique<TTableResultatRubrique>()) {}

// Clears what is shown but keeps FMontants, FBrut, FParts and FSource, which the next computation
// can start from instead of walking the years.
void TTableDataResultat::ViderLignes() {
  TTableDataEtat::Vider();
  Comptes->Vider();
  Rubriques->Vider();
  FIdResultat[0] = FIdResultat[1] = 0;
  FResultat[0] = FResultat[1] = 0;
}

// Also forgets the gathered amounts and their source, so the next Calculer walks the years in
// full.
void TTableDataResultat::Vider() {
  ViderLignes();
  FSource = {};
  FParts.clear();
  for (int r = 0; r < 2; ++r) {
    FMontants[r].clear();
    FBrut[r] = 0;
  }
}

TDataResultat* TTableDataResultat::PremiereLigneSelectionnee() const {
  for (int i = 0; i < Nombre(); ++i)
    if (TDataResultat* l = LigneTriee(i); l->ChargeSelectionnee || l->ProduitSelectionne) return l;
  return nullptr;
}

void TTableDataResultat::DeselectionnerLignes() {
  for (TKOVAArticle* a : Articles) {
    auto* l = static_cast<TDataResultat*>(a);
    l->ChargeSelectionnee = 0;
    l->ProduitSelectionne = 0;
  }
}

// Closing postings are left out, as are accounts that are neither charge nor product; a posting
// without account counts in the result but in no account's amount.
void TTableDataResultat::Prendre(int Rang, const TPosteExercice& P, std::vector<TPart>* Part) {
  if (P.EnCloture()) return;
  const TCompte* c = P.Compte;
  if (c && !c->EstCompteCharge() && !c->EstCompteProduit()) return;
  // Credit less debit, so a profit is positive. A charge debited 300 gives -300 here and +300 on
  // its own account, a product credited 500 gives 500 on both; FBrut then stands at 200.
  const int64_t net = P.Credit() - P.Debit();
  FBrut[Rang] += net;
  if (c) {
    TMontantCompte& m = FMontants[Rang][c->Id];
    m.Montant += c->EstCompteProduit() ? net : -net;
    // The count, not the amount, tells when the account has no posting left: two postings can
    // cancel to 0 and still be there.
    ++m.Postes;
  }
  // The net is kept as it went into FBrut, before the charge's change of sign; MettreAJour applies
  // that change again when it takes the part back.
  if (Part) Part->push_back({Rang, c ? c->Id : 0, net});
}

// Clears this year's sums alone; FParts holds both years, so the caller empties it before the
// first walk.
void TTableDataResultat::Rassembler(const TExercice& E, int Rang) {
  TKOVABase& b = *BaseDesDonnees();
  // Each charge and product account's amount, summed apart, and the year's
  // result, as the balance sheet counts it; what each document brought
  // kept beside.
  FMontants[Rang].clear();
  FBrut[Rang] = 0;
  const TKOVAArticle* document = nullptr;
  std::vector<TPart>* part = nullptr;
  ParcourirPostesExercice(b, &E, [&](const TPosteExercice& P) {
    if (P.Document != document || !part) {
      document = P.Document;
      // The kind goes in the upper 32 bits and the Id in the lower: kind k and Id 7 give k *
      // 4294967296 + 7. The cast to uint32_t keeps an Id's sign from spreading into the kind.
      int64_t cle = 0;
      if (P.Vente)
        cle = int64_t{TSoldesExercices::DocumentVente} << 32 | uint32_t(P.Vente->Id);
      else if (P.Depense)
        cle = int64_t{TSoldesExercices::DocumentDepense} << 32 | uint32_t(P.Depense->Id);
      else if (P.Mouvement)
        cle = int64_t{TSoldesExercices::DocumentMouvement} << 32 | uint32_t(P.Mouvement->Id);
      part = cle ? &FParts[cle] : nullptr;
    }
    Prendre(Rang, P, part);
  });
}

void TTableDataResultat::Composer(TKOVABase& b, const TExercice& E, int Rang) {
  Comptes->DebutChargement();
  for (const auto& [id, m] : FMontants[Rang])
    if (TResultatCompte* e = Comptes->AjouterCompte(id, E.Id)) e->Total = m.Montant;
  Comptes->FinChargement();
  const int64_t resultat = FBrut[Rang];
  // The result goes in as a positive amount on either account: -300 puts 300 on 129. A result of 0
  // or a missing account adds nothing, and FResultat still keeps the signed result. AjouterMontant
  // searches the index, so this follows FinChargement.
  if (const TCompte* c = b.TableCompte->ChercherParNumero(resultat >= 0 ? "120" : "129"); c && resultat != 0)
    Comptes->AjouterMontant(c->Id, E.Id, resultat >= 0 ? resultat : -resultat);
  FIdResultat[Rang] = E.Id;
  FResultat[Rang] = resultat;
}

TTableDataResultat::TSource TTableDataResultat::Source(TKOVABase& B, const TExercice& N, const TExercice* P) {
  return SourceLivres(B, N.Id, P ? P->Id : 0);
}

// Returns false when the years must be walked again, and does so before touching any sum. The
// caller has checked that FSource belongs to this base, so the amounts held are of its documents.
bool TTableDataResultat::MettreAJour(TKOVABase& B, const TExercice& N, const TExercice* P) {
  const TSource s = Source(B, N, P);
  const uint64_t depuis = FSource.Notes;
  // The notes are made equal first so that the comparison bears on the rest of the source alone;
  // the old value, in depuis, tells from where the changed documents are looked for.
  FSource.Notes = s.Notes;
  if (!(FSource == s)) return false;
  const TExercice* annees[2] = {&N, P};
  // The documents to post again: those noted, and for a kind noted whole
  // (the expenses' tariffs, the movements' table) every one of the kind
  // that the sums hold or that the two years hold now; a whole kind of
  // sales, or so many documents that the walk of the two years costs less,
  // walks them.
  std::vector<int64_t> cles;
  const auto tenus = [this](uint8_t Genre, std::vector<int64_t>& Cles) {
    for (const auto& [c, part] : FParts)
      if (static_cast<uint8_t>(c >> 32) == Genre) Cles.push_back(c);
  };
  if (!DocumentsARepasser(B, depuis, {&N, P}, tenus, 4096, cles)) return false;
  for (const int64_t cle : cles) {
    // Each document is taken out with the nets noted for it, then posted afresh. A sale noted at
    // 500 and now worth 450 takes FBrut from 500 to 0, then to 450. A document not held yet gets
    // an empty part and so takes nothing out.
    std::vector<TPart>& part = FParts[cle];
    for (const TPart& a : part) {
      FBrut[a.Rang] -= a.Net;
      if (a.IdCompte) {
        const TCompte* c = B.TableCompte->ChercherParId(a.IdCompte);
        const auto it = FMontants[a.Rang].find(a.IdCompte);
        if (it == FMontants[a.Rang].end()) continue;
        it->second.Montant -= c && c->EstCompteProduit() ? a.Net : -a.Net;
        // When the last posting goes, so does the entry, and Composer makes no line for an account
        // the year no longer uses.
        if (--it->second.Postes == 0) FMontants[a.Rang].erase(it);
      }
    }
    // Prendre appends, so the old nets must go first or the next update would take them back a
    // second time.
    part.clear();
    // Both years are asked, since a document whose day changed may have left one for the other.
    for (int r = 0; r < 2; ++r)
      if (annees[r])
        ParcourirPostesDocument(B, *annees[r], static_cast<uint8_t>(cle >> 32),
                                static_cast<int32_t>(static_cast<uint32_t>(cle)),
                                [&](const TPosteExercice& Poste) { Prendre(r, Poste, &part); });
    // A document that is deleted, or has nothing for the statement, leaves no empty part behind.
    // The erase ends the life of the vector that part refers to, so it comes last.
    if (part.empty()) FParts.erase(cle);
  }
  return true;
}

int64_t TTableDataResultat::Resultat(int32_t Y) const {
  for (int i = 0; i < 2; ++i)
    if (Y != 0 && FIdResultat[i] == Y) return FResultat[i];
  return 0;
}

int64_t TTableDataResultat::CumulerLien(const TRelationCompteRubrique& Lien, int32_t Y) const {
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return 0;
  int64_t somme = 0;
  // A link whose account is gone brings nothing.
  for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, Lien.Compte()))
    if (const TResultatCompte* e = Comptes->Chercher(c->Id, Y)) somme += e->Montant();
  return somme;
}

// Fits this statement's single amounts to the heading rules shared with the balance sheet by
// passing a depreciation of 0 and reading back Valeur alone. Amounts stay cached until
// ViderLignes, so Comptes must be filled first.
int64_t TTableDataResultat::MontantRubrique(const TRubriqueResultat& Rubrique, int32_t Y) {
  TKOVABase* b = BaseDesDonnees();
  if (!b) return 0;
  auto chercher = [this](int32_t IdRubrique, int32_t IdExercice, TMontantRubrique& M) {
    const TResultatRubrique* e = Rubriques->Chercher(IdRubrique, IdExercice);
    if (e) M = {e->Montant, 0};
    return e != nullptr;
  };
  auto memoriser = [this](int32_t IdRubrique, int32_t IdExercice, const TMontantRubrique& M) {
    Rubriques->Memoriser(IdRubrique, IdExercice, M.Valeur);
  };
  auto liee = [this, b](const TRubrique& R, int32_t IdExercice) {
    std::vector<TKOVAArticle*> liens;
    b->TableRelationCompteResultat->ParcourirRubrique(R.Id, &liens, AjouterArticleListe, nullptr);
    int64_t somme = 0;
    for (TKOVAArticle* l : liens) somme += CumulerLien(*static_cast<TRelationCompteRubrique*>(l), IdExercice);
    return TMontantRubrique{somme, 0};
  };
  return MontantSelonRubriques(*b->TableRubriqueResultat, Rubrique, Y, chercher, memoriser, liee).Valeur;
}

void TTableDataResultat::Calculer() {
  TKOVABase* b = BaseDesDonnees();
  const TExercice* n = Exercice();
  if (!b || !n) {
    Vider();
    return;
  }
  b->NotesPrixLues();
  const TExercice* p = ExercicePrecedent();
  const bool garde = FSource.Base == b && MettreAJour(*b, *n, p);
  ViderLignes();
  const TTableRubriqueResultat& rubriques = *b->TableRubriqueResultat;
  const int c0 = rubriques.NombreRubriques(0), c1 = rubriques.NombreRubriques(1);
  // The progress window when the years are walked.
  std::optional<TPatienceGuard> patience;
  if (!garde) {
    patience.emplace("Traitement en cours", MaximumPatience(*b, *n, p, c0 + c1));
    FParts.clear();
    Rassembler(*n, 0);
    if (p) Rassembler(*p, 1);
  }
  Composer(*b, *n, 0);
  if (p) Composer(*b, *p, 1);
  // Noted once the sums are built: it is what the next MettreAJour compares with to tell whether
  // they can be kept.
  FSource = Source(*b, *n, p);
  for (int i = 0; i < std::max(c0, c1); ++i) {
    auto* charge = static_cast<TRubriqueResultat*>(rubriques.RubriqueDuCote(i, 0));
    auto* produit = static_cast<TRubriqueResultat*>(rubriques.RubriqueDuCote(i, 1));
    if (!charge && !produit) continue;
    auto l = std::make_unique<TDataResultat>(this);
    // One side of the row: its label, flags and, for a heading with
    // amounts, the texts of years n and n-1.
    auto remplir = [&](TRubriqueResultat& R, bool Produit, std::string& Libelle, std::string& Montant,
                       std::string& Precedent, int32_t& Id, uint8_t& Gras, uint8_t& Avec, uint8_t& Selection,
                       uint8_t& Marge) {
      AvancerPatience();
      const int64_t a = MontantRubrique(R, n->Id);
      const int64_t ap = p ? MontantRubrique(R, p->Id) : 0;
      Libelle = LibelleAvecMarge(R);
      Id = R.Id;
      Avec = (R.LieeAuxComptes || R.TotalPartiel || R.TotalGeneral) ? 1 : 0;
      if (Avec) {
        Montant = TexteUnites(a);
        Precedent = TexteUnites(ap);
        // The charges side shows no sign.
        if (!Produit) {
          // Works on the text, so "-1250" shows as "1250" while the cached amount keeps its sign;
          // the empty test guards the read of the first character.
          if (!Montant.empty() && Montant[0] == '-') Montant.erase(0, 1);
          if (!Precedent.empty() && Precedent[0] == '-') Precedent.erase(0, 1);
        }
      }
      Gras = R.Gras;
      Marge = R.Marge;
      Selection = rubriques.EstSelectionne(R.Id) ? 1 : 0;
    };
    if (charge)
      remplir(*charge, false, l->LibelleCharge, l->MontantCharge, l->MontantChargePrecedent, l->IdRubriqueCharge,
              l->GrasCharge, l->AvecMontantCharge, l->ChargeSelectionnee, l->MargeCharge);
    if (produit)
      remplir(*produit, true, l->LibelleProduit, l->MontantProduit, l->MontantProduitPrecedent, l->IdRubriqueProduit,
              l->GrasProduit, l->AvecMontantProduit, l->ProduitSelectionne, l->MargeProduit);
    TTableArticle::Ajouter(true, std::move(l));
  }
  // After an update by documents, the texts here are handed over with a function that builds a
  // fresh table on the same base. That table starts with no source, so it walks the years and does
  // not come back into this check.
  if (garde)
    VerifierTableGardee("compte de resultat", [this] { return TextesLignes(); }, [b, this] {
      TTableDataResultat frais(b);
      frais.SetExercice(Exercice());
      return frais.TextesLignes();
    });
}

std::vector<std::string> TTableDataResultat::TextesLignes() const {
  std::vector<std::string> r;
  for (int i = 0; i < Nombre(); ++i) {
    const TDataResultat& d = *LigneTriee(i);
    r.push_back(d.LibelleCharge + "|" + d.MontantCharge + "|" + d.MontantChargePrecedent + "|" + d.LibelleProduit +
                "|" + d.MontantProduit + "|" + d.MontantProduitPrecedent);
  }
  // Read in index order, so the texts do not depend on the order in which Composer walked
  // FMontants, which can differ between an updated table and a fresh one.
  for (int i = 0; i < Comptes->Nombre(); ++i) {
    const auto* c = static_cast<const TResultatCompte*>(Comptes->Article(i, 0, false));
    r.push_back(std::to_string(c->IdCompte) + "|" + std::to_string(c->IdExercice) + "|" + std::to_string(c->Total));
  }
  for (const int32_t id : FIdResultat) r.push_back(std::to_string(id) + "|" + std::to_string(Resultat(id)));
  return r;
}
