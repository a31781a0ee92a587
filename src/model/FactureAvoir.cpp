/*
 * Holds the credit notes of a base in a table with three sorted indexes and takes them from
 * creation to validation, attachment or deletion. Lookups rest on the index order: a binary search
 * finds the run of a sale or an invoice, or the validated ones at the head of index 1. A sort key
 * of a credit note already in the table must therefore change through a re-keying (ChangerCle, or
 * ChangerClePrix in the setters), otherwise the searches would miss it. Validation computes
 * number, day and seal first and then writes them together with the flag, so a failed seal leaves
 * the credit note untouched.
 */
#include "model/FactureAvoir.h"

#include <algorithm>

#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/TransactionSaisie.h"
#include "model/LignesTexte.h"
#include "model/Sceau.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

namespace {
const char* const ErreurLectureFactureAvoir = "WinAvoir : Erreur de lecture";
const char* const ErreurEcritureFactureAvoir = "WinAvoir : Erreur d'écriture";

using flux_table::Comparer3;

// The cast is unchecked: the comparers and key functions below must be handed credit notes and
// nothing else.
const TFactureAvoir& A(const TKOVAArticle* Article) { return *static_cast<const TFactureAvoir*>(Article); }

int ComparerVente(const TKOVAArticle* X, const TKOVAArticle* Y) { return Comparer3(A(X).IdVente(), A(Y).IdVente()); }
int ComparerDate(const TKOVAArticle* X, const TKOVAArticle* Y) { return Comparer3(A(X).Date, A(Y).Date); }
// The operands are swapped so that a flag of 1 sorts before a flag of 0.
int ComparerValideeDabord(const TKOVAArticle* X, const TKOVAArticle* Y) {
  return Comparer3(A(Y).Validee, A(X).Validee);
}
int ComparerFacture(const TKOVAArticle* X, const TKOVAArticle* Y) { return Comparer3(A(X).IdFacture(), A(Y).IdFacture()); }
int ComparerNumeroAvoir(const TKOVAArticle* X, const TKOVAArticle* Y) { return Comparer3(A(X).Numero, A(Y).Numero); }
// Gives the same order as the comparers of index 0, packed into integers. The flag is subtracted
// from 255 to put validated ones first: 255 - 1 = 254 sorts before 255 - 0 = 255. Change the
// comparers and this key together.
TCleIndex CleVenteDateValideeAvoir(const TKOVAArticle* X) {
  return {CodeCle(CodeCle(A(X).IdVente()), CodeCle(A(X).Date)), 255u - A(X).Validee};
}
TCleIndex CleValideeNumeroAvoir(const TKOVAArticle* X) { return {255u - A(X).Validee, CodeCle(A(X).Numero)}; }
TCleIndex CleFactureAvoir(const TKOVAArticle* X) { return {CodeCle(A(X).IdFacture()), 0}; }

// Positions [Debut, Fin) of the run of an index whose key is that value.
template <class C>
void Bornes(const std::vector<TKOVAArticle*>& V, int32_t Valeur, C&& Cle, size_t& Debut, size_t& Fin) {
  // Both searches need V sorted with Cle as its leading key. With keys 3, 5, 5, 8 and Valeur 5,
  // Debut is 1 and Fin is 3; with Valeur 6 both are 3, an empty run placed where the key would go.
  Debut = static_cast<size_t>(
      std::partition_point(V.begin(), V.end(), [&](const TKOVAArticle* a) { return Cle(A(a)) < Valeur; }) - V.begin());
  Fin = static_cast<size_t>(
      std::partition_point(V.begin(), V.end(), [&](const TKOVAArticle* a) { return Cle(A(a)) <= Valeur; }) - V.begin());
}
}  // namespace

// --- TFactureAvoir ---------------------------------------------------------------------------

bool TFactureAvoir::Lire(TFlux& Flux) {
  // Reading, writing and sizing go through the same Champs list, so the three agree on the layout.
  // The answer is a constant true because a stream error leaves by exception.
  flux_table::LireChamps(Flux, *this, ErreurLectureFactureAvoir);
  return true;
}

bool TFactureAvoir::Ecrire(TFlux& Flux) {
  flux_table::EcrireChamps(Flux, *this, ErreurEcritureFactureAvoir);
  return true;
}

int64_t TFactureAvoir::TailleFlux() const { return flux_table::TailleChamps(*this); }

std::vector<std::string> TFactureAvoir::Lignes() const { return TexteVersLignes(Texte); }
void TFactureAvoir::SetLignes(const std::vector<std::string>& Lignes) { Texte = LignesVersTexte(Lignes); }

TVente* TFactureAvoir::Vente() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // A credit note outside a base has no sale; IdHote, CodeHote and AvecFactureNonValidee then fall
  // back to 0, empty and false.
  return b ? b->TableVente->VenteParId(FIdVente) : nullptr;
}

void TFactureAvoir::SetIdVente(int32_t Id) {
  // The invoices of both sales: the one it leaves and the one it joins.
  ChangerClePrix(*this, &TFactureAvoir::FIdVente, Id, true);
}

void TFactureAvoir::SetIdFacture(int32_t Id) { ChangerClePrix(*this, &TFactureAvoir::FIdFacture, Id); }

// The amount is not a sort key, so no re-keying is needed here, unlike the two setters above. The
// rule that a validated amount stays fixed is held by FixerMontant, not by this setter.
void TFactureAvoir::SetMontant(int32_t Valeur) { EcrireChampPrix(*this, FMontant, Valeur); }

std::string TFactureAvoir::NumeroTexte() const { return Validee ? std::to_string(Numero) : std::string(); }
std::string TFactureAvoir::DateTexte() const { return Validee ? DateCourte(Date) : std::string(); }
std::string TFactureAvoir::DateImputationTexte() const {
  return DateImputation > 0 ? DateCourte(DateImputation) : std::string();
}

int32_t TFactureAvoir::IdHote() const {
  const TVente* v = Vente();
  const THote* h = v ? v->Hote() : nullptr;
  return h ? h->Id : 0;
}

std::string TFactureAvoir::CodeHote() const {
  const TVente* v = Vente();
  return v ? v->CodeHote() : std::string();
}

bool TFactureAvoir::AvecFactureNonValidee() const {
  const TVente* v = Vente();
  return v && v->AvecFactureNonValidee();
}

// --- TTableFactureAvoir -------------------------------------------------------------------------

TTableFactureAvoir::TTableFactureAvoir(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // These calls must keep the order of IndexVente (0), IndexValidee (1) and IndexFacture (2),
  // because the lookups address the indexes by those positions.
  AjouterIndex(true, {ComparerVente, ComparerDate, ComparerValideeDabord}, CleVenteDateValideeAvoir);
  AjouterIndex(true, {ComparerValideeDabord, ComparerNumeroAvoir}, CleValideeNumeroAvoir);
  AjouterIndex(true, {ComparerFacture}, CleFactureAvoir);
}

int64_t TTableFactureAvoir::TailleFlux() { return flux_table::TailleTable<TFactureAvoir>(*this); }

bool TTableFactureAvoir::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TFactureAvoir>(*this, Flux, Nombre, {ErreurLectureFactureAvoir});
}

bool TTableFactureAvoir::EcrireFlux(TFlux& Flux) {
  return flux_table::EcrireTable<TFactureAvoir>(*this, Flux, ErreurEcritureFactureAvoir);
}

bool TTableFactureAvoir::PeutSupprimer(TKOVAArticle* Article) {
  // A null or validated credit note is refused at once; for an open one the base class still has
  // its say.
  return Article && !A(Article).Validee && TTableArticle::PeutSupprimer(Article);
}

void TTableFactureAvoir::BornesVente(int32_t IdVente, size_t& Debut, size_t& Fin) const {
  Bornes(
      Tri(IndexVente)->Articles, IdVente, [](const TFactureAvoir& a) { return a.IdVente(); }, Debut, Fin);
}

int TTableFactureAvoir::NombreDeVente(int32_t IdVente) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  return static_cast<int>(f - d);
}

TFactureAvoir* TTableFactureAvoir::AvoirDeVente(int32_t IdVente, int N) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  // N is tested for a negative value before the cast, which would turn -1 into a huge position.
  // With a run [4, 6), N = 1 gives position 5 and N = 2 gives 6, which is refused.
  if (N < 0 || d + static_cast<size_t>(N) >= f) return nullptr;
  return static_cast<TFactureAvoir*>(Tri(IndexVente)->Articles[d + static_cast<size_t>(N)]);
}

bool TTableFactureAvoir::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction,
                                           void* Sender) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  return ParcourirTranche(IndexVente, d, f, Param, Fonction, Sender);
}

bool TTableFactureAvoir::PourChaqueDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                             void* Sender) const {
  size_t d, f;
  // The positions found here are valid in the invoice index alone, so the walk must name the same
  // index. An IdFacture of 0 selects the credit notes that are not attached.
  Bornes(
      Tri(IndexFacture)->Articles, IdFacture, [](const TFactureAvoir& a) { return a.IdFacture(); }, d, f);
  return ParcourirTranche(IndexFacture, d, f, Param, Fonction, Sender);
}

TFactureAvoir* TTableFactureAvoir::AvoirOuvert(int32_t IdVente) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  const auto& v = Tri(IndexVente)->Articles;
  // Within a sale the date sorts before the flag, so open and validated credit notes can alternate
  // and a binary search on the flag is not possible. The one returned is the earliest dated of the
  // open ones.
  for (size_t i = d; i < f; ++i)
    if (!A(v[i]).Validee) return static_cast<TFactureAvoir*>(v[i]);
  return nullptr;
}

int TTableFactureAvoir::NombreNumerotes() const {
  // Index 1 puts the validated credit notes first.
  const auto& v = Tri(IndexValidee)->Articles;
  return static_cast<int>(
      std::partition_point(v.begin(), v.end(), [](const TKOVAArticle* a) { return A(a).Validee != 0; }) - v.begin());
}

int32_t TTableFactureAvoir::PlusGrandNumero() const {
  // Index 1 orders the validated ones by number.
  const int n = NombreNumerotes();
  // The last entry of the validated run carries its highest number: with 3 validated, that is
  // position 2. The max keeps a negative number from being answered.
  return n > 0 ? std::max(0, A(Tri(IndexValidee)->Articles[static_cast<size_t>(n - 1)]).Numero) : 0;
}

int32_t TTableFactureAvoir::PlusPetitNumero() const {
  int32_t n = 0;
  // The head of index 1 is not enough, since a validated credit note may carry a number of 0 or
  // less, which is skipped here. Numbers 0, 7 and 5 give 5; n at 0 means that none has been found
  // yet.
  for (const TKOVAArticle* a : Articles)
    if (A(a).Validee && A(a).Numero > 0 && (n == 0 || A(a).Numero < n)) n = A(a).Numero;
  return n;
}

TFactureAvoir* TTableFactureAvoir::CreerAvoir(int32_t IdVente, int32_t Montant) {
  // The fields are written directly because the credit note is not in the indexes yet: Ajouter
  // places it under its final keys and takes ownership. Validee and FIdFacture keep their 0, so it
  // starts open and unattached.
  auto a = std::make_unique<TFactureAvoir>(this);
  a->FIdVente = IdVente;
  a->FMontant = Montant;
  a->Date = Aujourdhui();
  a->Texte = LignesVersTexte(TexteDefaut);
  return Ajouter(true, std::move(a));
}

void TTableFactureAvoir::FixerMontant(TFactureAvoir* Avoir, int32_t Montant) {
  if (Avoir && !Avoir->Validee) Avoir->SetMontant(Montant);
}

bool TTableFactureAvoir::Valider(TFactureAvoir* Avoir) {
  if (!Avoir) return false;
  if (Avoir->Validee) return true;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  // A missing sale or guest does not stop the validation: the seal is then computed with a sale
  // number of 0 or with empty names.
  const TVente* v = b->TableVente->VenteParId(Avoir->IdVente());
  const THote* h = v ? v->Hote() : nullptr;
  // The number is read while the credit note still counts as open.
  const int32_t numero = b->CompteurNumerotation();
  // The day is read once so that the sealed date and the stored date agree, even when midnight
  // passes in between.
  const TJour jour = Aujourdhui();
  std::string sceau;
  // The seal covers the very values written below. A failure returns before any field is changed.
  if (!CalculerSceau(b, numero, Avoir->IdVente(), TDateHeure(jour), v ? v->Numero : 0, h ? h->Prenom : std::string(),
                     h ? h->Nom : std::string(), sceau))
    return false;
  // Number, flag and date are sort keys of indexes 0 and 1, so they change inside a single
  // re-keying and no index sees a half-validated credit note.
  const bool Valide = ChangerCle(
      Avoir,
      [&] {
        Avoir->Numero = numero;
        Avoir->Validee = 1;
        Avoir->Date = jour;
        Avoir->Sceau = sceau;
      },
      [] {});
  // Issued: no dialog's cancel takes it back.
  if (Avoir->Validee) TTransactionSaisie::Definitif(*b);
  return Valide;
}

bool TTableFactureAvoir::Imputer(TFactureAvoir* Avoir, int32_t IdFacture) {
  if (!Avoir) return false;
  const TJour jour = Aujourdhui();
  // FIdFacture orders index 2, hence the re-keying; DateImputation is no key and is written along
  // with it.
  return ChangerCle(
      Avoir,
      [&] {
        Avoir->FIdFacture = IdFacture;
        Avoir->DateImputation = jour;
      },
      [] {});
}

bool TTableFactureAvoir::SupprimerAvoir(TFactureAvoir*& Avoir) {
  // Looking the Id up again proves that this table holds this very object, not another one with
  // the same Id.
  if (!Avoir || AvoirParId(Avoir->Id) != Avoir) return false;
  return Supprimer(Avoir);
}
