#include "model/MouvementCompte.h"

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Reference.h"
#include "model/ReleveBancaire.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureMouvementCompte = "WinMouvementCompte : Erreur de lecture";
const char* const ErreurEcritureMouvementCompte = "WinMouvementCompte : Erreur d'écriture";
const char* const ErreurLectureLibelle = "WinLibelleMouvement : Erreur de lecture";
const char* const ErreurLectureGenreContact = "WinGenreContact : Erreur de lecture";

constexpr int64_t Minimum = SondeMinimum;

const TMouvementCompte& M(const TKOVAArticle* A) { return *static_cast<const TMouvementCompte*>(A); }

template <int Index>
int ComparerCles(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(TTableMouvementCompte::Cles(*A, Index), TTableMouvementCompte::Cles(*B, Index));
}

// Codes by ComparerNumeros. A movement without code (read from a file older
// than the codes, until the whole file is read) is told apart by its Id, so
// that such movements do not refuse one another.
int ComparerCode(const TKOVAArticle* A, const TKOVAArticle* B) {
  if (const int c = ComparerNumeros(M(A).Code, M(B).Code); c != 0) return c < 0 ? -1 : 1;
  if (M(A).Code.empty()) return flux_table::Comparer3(A->Id, B->Id);
  return 0;
}

// One legacy contact kind: read and dropped.
class TGenreContact4999 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, 50);
  }
};
}  // namespace

// --- TMouvementCompte ------------------------------------------------------------------------------------

TCompte* TMouvementCompte::CompteCredit() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompteCredit) : nullptr;
}

TCompte* TMouvementCompte::CompteDebit() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompteDebit) : nullptr;
}

TJournal* TMouvementCompte::Journal() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableJournaux->ChercherParId(IdJournal) : nullptr;
}

TNaturePaiement* TMouvementCompte::NaturePaiement() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableNaturePaiement->NatureParId(IdNaturePaiement) : nullptr;
}

TExercice* TMouvementCompte::Exercice() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableExercice->ChercherParId(IdExercice) : nullptr;
}

void TMouvementCompte::Replacer() {
  if (TTableArticle* t = TableProprietaire(); t && t->ArticleParId(Id) == this) t->Replacer(this);
}

void TMouvementCompte::SetCompteCredit(const TCompte* Compte) {
  IdCompteCredit = Compte ? Compte->Id : 0;
  Replacer();
}

void TMouvementCompte::SetCompteDebit(const TCompte* Compte) {
  IdCompteDebit = Compte ? Compte->Id : 0;
  Replacer();
}

void TMouvementCompte::SetJournal(const TJournal* Valeur) {
  if (Valeur == Journal()) return;
  IdJournal = Valeur ? Valeur->Id : 0;
  Replacer();
}

void TMouvementCompte::SetNaturePaiement(const TNaturePaiement* Valeur) {
  if (Valeur == NaturePaiement()) return;
  IdNaturePaiement = Valeur ? Valeur->Id : 0;
  Replacer();
}

void TMouvementCompte::SetExercice(const TExercice* Valeur) {
  if (Valeur == Exercice()) return;
  IdExercice = Valeur ? Valeur->Id : 0;
  Replacer();
}

void TMouvementCompte::SetDate(TJour Jour) {
  if (Jour == Date) return;
  Date = Jour;
  Replacer();
}

bool TMouvementCompte::SetNumeroPiece(const std::string& Texte) {
  std::string Chiffres = Texte;
  GarderChiffres(Chiffres);
  if (!TexteAccepte(LongueurNumeroPiece, Chiffres)) return false;
  NumeroPiece = Chiffres;
  return true;
}

bool TMouvementCompte::SetLibelle(const std::string& Texte) {
  if (!TexteAccepte(LongueurLibelle, Texte)) return false;
  Libelle = Texte;
  return true;
}

std::string TMouvementCompte::LibelleExercice() const {
  const TExercice* e = Exercice();
  return e ? e->Libelle : std::string();
}

TReleveBancaire* TMouvementCompte::ReleveBancaire() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  const TCompte* d = CompteDebit();
  const TCompte* c = CompteCredit();
  const TCompte* banque = (d && d->EstCompteBanque()) ? d : (c && c->EstCompteBanque()) ? c : nullptr;
  if (!banque) return nullptr;
  const TCompteBancaire* compteBancaire = b->TableCompteBancaire->ChercherParCompte(banque);
  return compteBancaire ? b->TableReleveBancaire->ChercherParDate(Date, compteBancaire) : nullptr;
}

TCompteBancaire* TMouvementCompte::CompteBancaire() const {
  const TReleveBancaire* r = ReleveBancaire();
  return r ? r->CompteBancaire() : nullptr;
}

void TMouvementCompte::PrendreLibelle4990() {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TLibelleMouvement4990* l =
      b && b->TableLibelleMouvement4990 ? b->TableLibelleMouvement4990->ChercherParId(IdLibelle4990) : nullptr;
  if (!l) return;
  Libelle = l->Libelle;
  if (l->Sens == 0) {
    IdCompteDebit = IdCompteCredit;
    IdCompteCredit = 0;
  }
}

// --- TTableMouvementCompte: stored form -------------------------------------------------------------------

TTableMouvementCompte::TTableMouvementCompte(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerCles<IndexCredit>});
  AjouterIndex(true, {ComparerCles<IndexDebit>});
  AjouterIndex(true, {ComparerCles<IndexJournal>});
  AjouterIndex(true, {ComparerCles<IndexExercice>});
  AjouterIndex(true, {ComparerCles<IndexDate>});
  AjouterIndex(false, {ComparerCode});
}

TSonde TTableMouvementCompte::Cles(const TKOVAArticle& A, int NumeroIndex) {
  const TMouvementCompte& Mv = M(&A);
  switch (NumeroIndex) {
    case IndexCredit: return {Mv.IdCompteCredit, Mv.IdExercice, Mv.Date};
    case IndexDebit: return {Mv.IdCompteDebit, Mv.IdExercice, Mv.Date};
    case IndexJournal: return {Mv.IdJournal, Mv.IdExercice, Mv.Date};
    case IndexExercice: return {Mv.IdExercice, Mv.Date, 0};
    default: return {Mv.Date, 0, 0};
  }
}

int64_t TTableMouvementCompte::TailleFlux() { return flux_table::TailleTable<TMouvementCompte>(*this); }

bool TTableMouvementCompte::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TMouvementCompte>(*this, F, Nombre, {ErreurLectureMouvementCompte});
}

bool TTableMouvementCompte::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TMouvementCompte>(*this, F, ErreurEcritureMouvementCompte);
}

TMouvementCompte* TTableMouvementCompte::AjouterMouvement() {
  auto m = std::make_unique<TMouvementCompte>(this);
  const TJour aujourdhui = Aujourdhui();
  m->Date = aujourdhui;
  std::string jour;
  FormaterDateReference(aujourdhui, jour);
  // The Id the movement is about to receive.
  m->NumeroPiece = Couper(jour + std::to_string(int64_t{DernierId} + 1), TMouvementCompte::LongueurNumeroPiece);
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->CodePieceSuivant(m->Code);
  return Ajouter(true, std::move(m));
}

// --- counts ----------------------------------------------------------------------------------------------

int32_t TTableMouvementCompte::IdExerciceCourant() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  return e ? e->Id : 0;
}

int TTableMouvementCompte::CompterEntre(int NumeroIndex, const TSonde& De, const TSonde& A) const {
  return PositionSonde(*this, NumeroIndex, A, Cles) - PositionSonde(*this, NumeroIndex, De, Cles);
}

int TTableMouvementCompte::CompterParJournal(const TJournal* Journal) const {
  const int32_t f = IdExerciceCourant();
  if (!Journal || f == 0) return 0;
  return CompterEntre(IndexJournal, {Journal->Id, f, Minimum}, {Journal->Id, int64_t{f} + 1, Minimum});
}

int TTableMouvementCompte::CompterJournalTousExercices(const TJournal* Journal) const {
  if (!Journal) return 0;
  return CompterEntre(IndexJournal, {Journal->Id, Minimum, Minimum}, {int64_t{Journal->Id} + 1, Minimum, Minimum});
}

int TTableMouvementCompte::CompterCreditsExercice(const TCompte* Compte, int32_t IdExercice) const {
  if (!Compte || !KOVABaseProprietaire(this)) return 0;
  return CompterEntre(IndexCredit, {Compte->Id, IdExercice, Minimum}, {Compte->Id, int64_t{IdExercice} + 1, Minimum});
}

int TTableMouvementCompte::CompterDebitsExercice(const TCompte* Compte, int32_t IdExercice) const {
  if (!Compte || !KOVABaseProprietaire(this)) return 0;
  return CompterEntre(IndexDebit, {Compte->Id, IdExercice, Minimum}, {Compte->Id, int64_t{IdExercice} + 1, Minimum});
}

int TTableMouvementCompte::CompterCredits(const TCompte* Compte) const {
  const int32_t f = IdExerciceCourant();
  return f == 0 ? 0 : CompterCreditsExercice(Compte, f);
}

int TTableMouvementCompte::CompterDebits(const TCompte* Compte) const {
  const int32_t f = IdExerciceCourant();
  return f == 0 ? 0 : CompterDebitsExercice(Compte, f);
}

int TTableMouvementCompte::CompterEntreDates(TJour Debut, TJour Fin) const {
  return CompterEntre(IndexDate, {Debut, Minimum, Minimum}, {int64_t{Fin} + 1, Minimum, Minimum});
}

int TTableMouvementCompte::CompterExerciceCourant() const {
  const int32_t f = IdExerciceCourant();
  return f == 0 ? 0 : CompterParExercice(f);
}

int TTableMouvementCompte::CompterParExercice(int32_t IdExercice) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !b->TableExercice->ChercherParId(IdExercice)) return 0;
  return CompterEntre(IndexExercice, {IdExercice, Minimum, Minimum}, {int64_t{IdExercice} + 1, Minimum, Minimum});
}

// --- walks -------------------------------------------------------------------------------------------------

bool TTableMouvementCompte::ParcourirDepuis(int NumeroIndex, const TSonde& Sonde, int NombreCles, void* Param,
                                            TFonctionParcours Fonction, void* Contexte) {
  return ParcourirDepuisSonde(*this, NumeroIndex, Sonde, NombreCles, Cles, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirCredits(int32_t IdCompte, void* Param, TFonctionParcours Fonction,
                                             void* Contexte) {
  return ParcourirDepuis(IndexCredit, {IdCompte, Minimum, Minimum}, 1, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirDebits(int32_t IdCompte, void* Param, TFonctionParcours Fonction, void* Contexte) {
  return ParcourirDepuis(IndexDebit, {IdCompte, Minimum, Minimum}, 1, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirCreditsExercice(int32_t IdCompte, int32_t IdExercice, void* Param,
                                                     TFonctionParcours Fonction, void* Contexte) {
  return ParcourirDepuis(IndexCredit, {IdCompte, IdExercice, Minimum}, 2, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirDebitsExercice(int32_t IdCompte, int32_t IdExercice, void* Param,
                                                    TFonctionParcours Fonction, void* Contexte) {
  return ParcourirDepuis(IndexDebit, {IdCompte, IdExercice, Minimum}, 2, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirCreditsExerciceCourant(int32_t IdCompte, void* Param, TFonctionParcours Fonction,
                                                            void* Contexte) {
  if (!KOVABaseProprietaire(this)) return false;
  return ParcourirCreditsExercice(IdCompte, IdExerciceCourant(), Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirDebitsExerciceCourant(int32_t IdCompte, void* Param, TFonctionParcours Fonction,
                                                           void* Contexte) {
  if (!KOVABaseProprietaire(this)) return false;
  return ParcourirDebitsExercice(IdCompte, IdExerciceCourant(), Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirJournalExercice(int32_t IdJournal, int32_t IdExercice, void* Param,
                                                     TFonctionParcours Fonction, void* Contexte) {
  return ParcourirDepuis(IndexJournal, {IdJournal, IdExercice, Minimum}, 2, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirJournal(int32_t IdJournal, void* Param, TFonctionParcours Fonction,
                                             void* Contexte) {
  if (!KOVABaseProprietaire(this)) return false;
  return ParcourirJournalExercice(IdJournal, IdExerciceCourant(), Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirExercice(int32_t IdExercice, void* Param, TFonctionParcours Fonction,
                                              void* Contexte) {
  return ParcourirDepuis(IndexExercice, {IdExercice, Minimum, Minimum}, 1, Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirExerciceCourant(void* Param, TFonctionParcours Fonction, void* Contexte) {
  if (!KOVABaseProprietaire(this)) return false;
  return ParcourirExercice(IdExerciceCourant(), Param, Fonction, Contexte);
}

bool TTableMouvementCompte::ParcourirCompte(int32_t IdCompte, TFonctionParcours Fonction, void* Contexte) {
  if (!KOVABaseProprietaire(this)) return false;
  const int32_t f = IdExerciceCourant();
  // The debits, then the credits; a movement on both sides once, among the
  // debits.
  TTableInt ids(false, nullptr);
  auto lister = [](void*, TKOVAArticle* a, void* p) {
    static_cast<TTableInt*>(p)->Ajouter(a->Id);
    return false;
  };
  ParcourirDebitsExercice(IdCompte, f, &ids, lister, nullptr);
  ParcourirCreditsExercice(IdCompte, f, &ids, lister, nullptr);
  bool resultat = false;
  for (int i = 0; i < ids.Nombre() && !resultat; ++i)
    if (TMouvementCompte* m = ChercherParId(ids.Element(i))) resultat = Fonction(Contexte, m, &ids);
  return resultat;
}

bool TTableMouvementCompte::ParcourirReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                                    void* Contexte) {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TReleveBancaire* r = b ? b->TableReleveBancaire->ChercherParId(IdReleve) : nullptr;
  if (!r) return false;
  bool resultat = false;
  TKOVAArticle* m = Article(PositionSonde(*this, IndexDate, {r->Debut, Minimum, Minimum}, Cles), IndexDate, false);
  while (m && M(m).Date <= r->Fin) {
    TKOVAArticle* suivant = m->Suivant(IndexDate);
    if (const TCompteBancaire* c = M(m).CompteBancaire(); c && c->Id == r->IdCompteBancaire)
      resultat = Fonction(Contexte, m, Param);
    m = suivant;
  }
  return resultat;
}

void TTableMouvementCompte::ReporterCompte(const TCompte* Ancien, const TCompte* Nouveau) {
  if (!Ancien) return;
  std::vector<TKOVAArticle*> credits, debits;
  ParcourirCredits(Ancien->Id, &credits, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : credits) static_cast<TMouvementCompte*>(a)->SetCompteCredit(Nouveau);
  ParcourirDebits(Ancien->Id, &debits, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : debits) static_cast<TMouvementCompte*>(a)->SetCompteDebit(Nouveau);
}

void TTableMouvementCompte::CompleterApresLecture() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  // Codeless movements stand first in the code index, in Id order.
  std::vector<TMouvementCompte*> sansCode;
  for (TKOVAArticle* a : Tri(IndexCode)->Articles) {
    if (!M(a).Code.empty()) break;
    sansCode.push_back(static_cast<TMouvementCompte*>(a));
  }
  for (TMouvementCompte* m : sansCode) {
    std::string code;
    b->CodePieceSuivant(code);
    ChangerCle(m, &TMouvementCompte::Code, code);
  }
  for (TKOVAArticle* a : Articles) {
    auto* m = static_cast<TMouvementCompte*>(a);
    const TReleveBancaire* r = m->ReleveBancaire();
    m->Pointe = r ? r->Pointe : 0;
  }
}

// --- legacy tables ---------------------------------------------------------------------------------------

bool TTableLibelleMouvement4990::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TLibelleMouvement4990>(*this, F, Nombre, {ErreurLectureLibelle});
}

bool TTableGenreContact4999::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  flux_table::LireEnregistrements<TGenreContact4999>(*this, F, Nombre, {ErreurLectureGenreContact});
  Vider();
  return true;
}

// --- is a record used? -------------------------------------------------------------------------------------

bool CompteUtiliseParMouvement(TKOVABase& Base, const TKOVAArticle& Compte) {
  TTableMouvementCompte& t = *Base.TableMouvementCompte;
  return t.ParcourirCredits(Compte.Id, nullptr, ArreterAuPremier, nullptr) ||
         t.ParcourirDebits(Compte.Id, nullptr, ArreterAuPremier, nullptr);
}

void ComptesUtilisesParMouvement(TKOVABase& Base, TUtilises& Utilises) {
  // The walks above follow the credit and debit indexes, which hold every
  // movement.
  for (TKOVAArticle* a : Base.TableMouvementCompte->Articles) {
    Utilises.Noter(M(a).IdCompteCredit);
    Utilises.Noter(M(a).IdCompteDebit);
  }
}

bool ExerciceUtiliseParMouvement(TKOVABase& Base, const TKOVAArticle& Exercice) {
  return Base.TableMouvementCompte->ParcourirExercice(Exercice.Id, nullptr, ArreterAuPremier, nullptr);
}
