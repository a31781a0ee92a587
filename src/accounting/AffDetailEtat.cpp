#include "accounting/AffDetailEtat.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/PostesExercice.h"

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

std::string TTableDetailEtat::LibelleDepense(const TDepense& Depense) {
  return CouperDetailEtat(CP("Dépense n°") + Depense.NumeroFacture + "-" + Depense.Libelle, 77);
}

std::string TTableDetailEtat::LibelleVente(const TVente& Vente) {
  std::string Numero = Vente.NumeroTexte();
  if (Numero.size() < 5) Numero.insert(0, 5 - Numero.size(), '0');
  return CouperDetailEtat(CP("Vente n°") + Numero + "-" + Vente.NomHote(0), TLigneDetailEtat::LongueurLibelle);
}

void TTableDetailEtat::SelectionnerSelonBase() {
  ViderSelection();
  for (const TKOVAArticle* a : Articles) {
    const auto* l = static_cast<const TLigneDetailEtat*>(a);
    if (l->Genre != TLigneDetailEtat::GenreEcriture) continue;
    const bool Choisie = l->Vente     ? l->Vente->EstSelectionne()
                         : l->Depense ? l->Depense->EstSelectionne()
                                      : l->Mouvement && l->Mouvement->EstSelectionne();
    if (Choisie) Selectionner(l->Id);
  }
}

void TTableDetailEtat::Remplir() {
  RemettreTotaux();
  ViderSelection();
  Vider();
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  const TExercice* exercice = b->ExerciceCourant();
  // The rows are appended, then sorted once; a piece is closed when the
  // next one starts.
  DebutChargement();
  TPiece piece;
  uint32_t rang = 0;
  ParcourirPostesExercice(*b, exercice, [&](const TPosteExercice& P) {
    if (!CompteListe(P.Compte)) return;
    if (P.Piece != rang) {
      if (rang) Terminer(piece);
      rang = P.Piece;
      piece = TPiece();
      piece.Vente = P.Vente;
      piece.Depense = P.Depense;
      piece.Mouvement = P.Mouvement;
      piece.Date = P.Date;
      if (P.Vente) {
        piece.Selectionne = P.Vente->EstSelectionne();
        piece.Lettrage = P.Vente->Code;
        piece.Libelle = LibelleVente(*P.Vente);
      } else if (P.Depense) {
        piece.Selectionne = P.Depense->EstSelectionne();
        piece.Lettrage = P.Depense->Code;
        piece.Libelle = LibelleDepense(*P.Depense);
      } else if (P.Mouvement) {
        piece.Selectionne = P.Mouvement->EstSelectionne();
        piece.Lettrage = P.Mouvement->Code;
        piece.Libelle = P.Mouvement->Libelle;
      } else if (P.Journal) {
        piece.Libelle = P.Journal->Nom;
      }
    }
    Poster(piece, P);
  });
  if (rang) Terminer(piece);
  FinChargement();
}

TTVA* TTableDetailEtat::TauxPoste(const TPosteExercice& P) const {
  if (P.TVA) return P.TVA;
  const TKOVABase* b = BaseDesEcritures();
  const int32_t id = P.Compte ? P.Compte->IdTVA() : 0;
  return b && id > 0 ? b->TableTVA->ChercherParId(id) : nullptr;
}

TTableDetailEtat::TCleEcriture TTableDetailEtat::CleEcriture(TJour Date, const std::string& Lettrage,
                                                             const TCompte* ACompte, const std::string& NumeroPiece,
                                                             const TTVA* TVA) {
  return {Date, Lettrage, ACompte ? ACompte->Id : 0, NumeroPiece, TVA ? TVA->Id : 0};
}

TLigneDetailEtat* TTableDetailEtat::ChercherLigne(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                                  const std::string& NumeroPiece, const TTVA* TVA) const {
  const auto it = Ecritures.find(CleEcriture(Date, Lettrage, ACompte, NumeroPiece, TVA));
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
