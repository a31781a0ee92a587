#include "accounting/AffDetailEtat.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Patience.h"
#include "model/CalculRubriques.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Vente.h"

namespace {

const TLigneDetailEtat& LigneDetailEtatDe(const TKOVAArticle* A) { return *static_cast<const TLigneDetailEtat*>(A); }

int ComparerTexteDetailEtat(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class T>
int ComparerValeurDetailEtat(T A, T B) {
  return A < B ? -1 : A > B ? 1 : 0;
}

}  // namespace

TTableDetailEtat::TTableDetailEtat(TComparateurArticles CleMontant) : TTableArticle(nullptr, true) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerValeurDetailEtat(LigneDetailEtatDe(A).Date, LigneDetailEtatDe(B).Date);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerTexteDetailEtat(LigneDetailEtatDe(A).Lettrage, LigneDetailEtatDe(B).Lettrage);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerValeurDetailEtat(LigneDetailEtatDe(A).Genre, LigneDetailEtatDe(B).Genre);
                      },
                      std::move(CleMontant),
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        const TCompte* a = LigneDetailEtatDe(A).Compte;
                        const TCompte* b = LigneDetailEtatDe(B).Compte;
                        if (!a || !b) return ComparerValeurDetailEtat(a != nullptr, b != nullptr);
                        return ComparerTexteDetailEtat(a->Numero, b->Numero);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerTexteDetailEtat(LigneDetailEtatDe(A).NumeroPiece, LigneDetailEtatDe(B).NumeroPiece);
                      }});
}

TKOVABase* TTableDetailEtat::BaseDesEcritures() const { return BaseEcritures ? BaseEcritures : BaseCourante(); }

void TTableDetailEtat::Vider() {
  TTableArticle::Vider();
  Entetes.clear();
  Ecritures.clear();
}

void TTableDetailEtat::SetCompte(TCompte* ACompte) {
  if (!ACompte || ACompte == Compte) return;
  Compte = ACompte;
  Comptes.clear();
  if (TKOVABase* b = BaseDesEcritures())
    for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, ACompte)) Comptes.push_back(const_cast<TCompte*>(c));
  Remplir();
}

bool TTableDetailEtat::CompteListe(const TCompte* ACompte) const {
  if (!ACompte) return false;
  for (const TCompte* c : Comptes)
    if (c == ACompte) return true;
  return false;
}

void TTableDetailEtat::Remplir() {
  RemettreTotaux();
  ViderSelection();
  Vider();
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  // The rows are appended, then sorted once.
  DebutChargement();
  std::vector<TKOVAArticle*> depenses;
  b->TableDepense->ParcourirExercice(&depenses, AjouterArticleListe, nullptr);
  for (TKOVAArticle* d : depenses) {
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
    AjouterDepense(*static_cast<TDepense*>(d));
  }
  std::vector<TKOVAArticle*> ventes;
  b->TableVente->PourChaqueExerciceCourant(&ventes, AjouterArticleListe);
  for (TKOVAArticle* v : ventes) {
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
    AjouterVente(*static_cast<TVente*>(v));
  }
  std::vector<TKOVAArticle*> mouvements;
  b->TableMouvementCompte->ParcourirExerciceCourant(&mouvements, AjouterArticleListe, nullptr);
  for (TKOVAArticle* m : mouvements) {
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
    AjouterMouvement(*static_cast<TMouvementCompte*>(m));
  }
  FinChargement();
}

TLigneDetailEtat* TTableDetailEtat::ChercherLigne(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                                  const std::string& NumeroPiece) const {
  const auto it = Ecritures.find({Date, Lettrage, ACompte ? ACompte->Id : 0, NumeroPiece});
  return it == Ecritures.end() ? nullptr : it->second;
}

void TTableDetailEtat::AjouterEntete(TJour Date, const std::string& Lettrage, const std::string& Libelle) {
  if (!Entetes.insert({Date, Lettrage}).second) return;
  std::unique_ptr<TLigneDetailEtat> l = NouvelleLigne();
  l->Genre = TLigneDetailEtat::GenreEntete;
  l->Date = Date;
  l->Lettrage = Lettrage;
  l->Libelle = CouperDetailEtat(Libelle, TLigneDetailEtat::LongueurLibelle);
  TTableArticle::Ajouter(true, std::move(l));
}

std::unique_ptr<TLigneDetailEtat> TTableDetailEtat::NouvelleLigneDe(uint8_t Genre, const TSource& Source, TJour Date,
                                                                  const std::string& Lettrage) {
  std::unique_ptr<TLigneDetailEtat> l = NouvelleLigne();
  l->Genre = Genre;
  l->Vente = Source.Vente;
  l->Depense = Source.Depense;
  l->Mouvement = Source.Mouvement;
  l->Date = Date;
  l->Lettrage = Lettrage;
  return l;
}

TLigneDetailEtat* TTableDetailEtat::NouvelleEcriture(const TSource& Source, TJour Date, const std::string& Lettrage,
                                                     TCompte* ACompte, TJournal* Journal, TTVA* TVA,
                                                     const std::string& Piece) {
  std::unique_ptr<TLigneDetailEtat> n = NouvelleLigneDe(TLigneDetailEtat::GenreEcriture, Source, Date, Lettrage);
  n->NumeroPiece = Piece;
  n->Compte = ACompte;
  n->Journal = Journal;
  n->TVA = TVA;
  return TTableArticle::Ajouter(true, std::move(n));
}

void TTableDetailEtat::AjouterSousTotal(const TSource& Source, TJour Date, const std::string& Lettrage) {
  std::unique_ptr<TLigneDetailEtat> s = NouvelleLigneDe(TLigneDetailEtat::GenreSousTotal, Source, Date, Lettrage);
  PorterSousTotal(*s);
  TTableArticle::Ajouter(true, std::move(s));
}

// --- the grids' texts ---------------------------------------------------------------------------------------

std::string CouperDetailEtat(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

std::string TexteColonneDetailEtat(const TLigneDetailEtat& Ligne, int Colonne) {
  switch (Colonne) {
    case 0: return Ligne.Compte ? Ligne.Compte->Numero : std::string();
    case 1: return Ligne.Compte ? Ligne.Compte->Libelle : std::string();
    case 2: return Ligne.Journal ? Ligne.Journal->Code : std::string();
    case 3: return Ligne.NumeroPiece;
    case 4: return Ligne.Lettrage;
    default: return std::string();
  }
}

std::string TexteEnteteDetailEtat(const TLigneDetailEtat& Ligne) { return DateCourte(Ligne.Date) + "-" + Ligne.Libelle; }

TBoutonsDetailEtat BoutonsDetailEtat(const TTableDetailEtat& Table) {
  TBoutonsDetailEtat r;
  const TLigneDetailEtat* l = Table.LigneDetailSelectionnee(0);
  r.Modifier = l != nullptr;
  r.Supprimer = l && l->Mouvement;
  return r;
}
