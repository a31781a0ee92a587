#include "accounting/AffDetailResultat.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/CalculRubriques.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/TVA.h"
#include "model/Vente.h"

namespace {

const TEcritureResultat& LigneDetailResultat(const TKOVAArticle* A) { return *static_cast<const TEcritureResultat*>(A); }

int ComparerTexteDetailResultat(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class T>
int ComparerValeurDetailResultat(T A, T B) {
  return A < B ? -1 : A > B ? 1 : 0;
}

std::string CouperDetailResultat(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

}  // namespace

TTableEcritureResultat::TTableEcritureResultat() : TTableArticle(nullptr, true) {
  // Date, lettering, kind, amount without VAT, account number (rows without
  // account first), piece number; equal keys allowed.
  AjouterIndex(
      true,
      {[](const TKOVAArticle* A, const TKOVAArticle* B) {
         return ComparerValeurDetailResultat(LigneDetailResultat(A).Date, LigneDetailResultat(B).Date);
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         return ComparerTexteDetailResultat(LigneDetailResultat(A).Lettrage, LigneDetailResultat(B).Lettrage);
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         return ComparerValeurDetailResultat(LigneDetailResultat(A).Genre, LigneDetailResultat(B).Genre);
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         return ComparerValeurDetailResultat(LigneDetailResultat(A).MontantHT, LigneDetailResultat(B).MontantHT);
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         const TCompte* a = LigneDetailResultat(A).Compte;
         const TCompte* b = LigneDetailResultat(B).Compte;
         if (!a || !b) return ComparerValeurDetailResultat(a != nullptr, b != nullptr);
         return ComparerTexteDetailResultat(a->Numero, b->Numero);
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         return ComparerTexteDetailResultat(LigneDetailResultat(A).NumeroPiece, LigneDetailResultat(B).NumeroPiece);
       }});
}

TKOVABase* TTableEcritureResultat::BaseDesEcritures() const { return BaseEcritures ? BaseEcritures : BaseCourante(); }

void TTableEcritureResultat::Vider() {
  TTableArticle::Vider();
  Entetes.clear();
  Ecritures.clear();
}

void TTableEcritureResultat::SetCompte(TCompte* ACompte) {
  if (!ACompte || ACompte == Compte) return;
  Compte = ACompte;
  Comptes.clear();
  if (TKOVABase* b = BaseDesEcritures())
    for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, ACompte)) Comptes.push_back(const_cast<TCompte*>(c));
  Remplir();
}

bool TTableEcritureResultat::CompteListe(const TCompte* ACompte) const {
  if (!ACompte) return false;
  for (const TCompte* c : Comptes)
    if (c == ACompte) return true;
  return false;
}

void TTableEcritureResultat::Remplir() {
  TotalTTC = TotalHT = TotalPieceTTC = TotalPieceHT = 0;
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

std::string TTableEcritureResultat::LibelleDepense(const TDepense& Depense) {
  return CouperDetailResultat(CP("Dépense n°") + Depense.NumeroFacture + "-" + Depense.Libelle, 77);
}

std::string TTableEcritureResultat::LibelleVente(const TVente& Vente) {
  std::string Numero = Vente.NumeroTexte();
  if (Numero.size() < 5) Numero.insert(0, 5 - Numero.size(), '0');
  return CouperDetailResultat(CP("Vente n°") + Numero + "-" + Vente.NomHote(0), TEcritureResultat::LongueurLibelle);
}

void TTableEcritureResultat::AjouterEntete(TJour Date, const std::string& Lettrage, const std::string& Libelle) {
  if (!Entetes.insert({Date, Lettrage}).second) return;
  auto l = std::make_unique<TEcritureResultat>(this);
  l->Genre = TEcritureResultat::GenreEntete;
  l->Date = Date;
  l->Lettrage = Lettrage;
  l->Libelle = CouperDetailResultat(Libelle, TEcritureResultat::LongueurLibelle);
  TTableArticle::Ajouter(true, std::move(l));
}

TEcritureResultat* TTableEcritureResultat::ChercherEcriture(TJour Date, const std::string& Lettrage,
                                                            const TCompte* ACompte,
                                                            const std::string& NumeroPiece) const {
  const auto it = Ecritures.find({Date, Lettrage, ACompte ? ACompte->Id : 0, NumeroPiece});
  return it == Ecritures.end() ? nullptr : it->second;
}

void TTableEcritureResultat::Poster(const TSource& Source, TJour Date, const std::string& Lettrage, TCompte* ACompte,
                                    TJournal* Journal, const std::string& NumeroPiece, int32_t TTC, int32_t HT) {
  TEcritureResultat* l = ChercherEcriture(Date, Lettrage, ACompte, NumeroPiece);
  if (!l) {
    auto n = std::make_unique<TEcritureResultat>(this);
    n->Genre = TEcritureResultat::GenreEcriture;
    n->Vente = Source.Vente;
    n->Depense = Source.Depense;
    n->Mouvement = Source.Mouvement;
    n->Date = Date;
    n->Lettrage = Lettrage;
    n->NumeroPiece = CouperDetailResultat(NumeroPiece, TEcritureResultat::LongueurNumeroPiece);
    n->Compte = ACompte;
    n->Journal = Journal;
    const TKOVABase* b = BaseDesEcritures();
    const int32_t idTVA = ACompte ? ACompte->IdTVA() : 0;
    n->TVA = b && idTVA > 0 ? b->TableTVA->ChercherParId(idTVA) : nullptr;
    l = TTableArticle::Ajouter(true, std::move(n));
    if (!l) return;
    Ecritures[{Date, Lettrage, ACompte ? ACompte->Id : 0, NumeroPiece}] = l;
  }
  l->MontantTTC = BornerMontant(int64_t{l->MontantTTC} + TTC);
  l->MontantHT = BornerMontant(int64_t{l->MontantHT} + HT);
  // The amount is a key of the display order.
  Replacer(l);
  TotalPieceTTC = BornerMontant(int64_t{TotalPieceTTC} + TTC);
  TotalPieceHT = BornerMontant(int64_t{TotalPieceHT} + HT);
  TotalTTC = BornerMontant(int64_t{TotalTTC} + TTC);
  TotalHT = BornerMontant(int64_t{TotalHT} + HT);
  if (Source.Selectionne) Selectionner(l->Id);
}

void TTableEcritureResultat::AjouterSousTotal(const TSource& Source, TJour Date, const std::string& Lettrage) {
  if (Entetes.count({Date, Lettrage})) {
    auto l = std::make_unique<TEcritureResultat>(this);
    l->Genre = TEcritureResultat::GenreSousTotal;
    l->Vente = Source.Vente;
    l->Depense = Source.Depense;
    l->Mouvement = Source.Mouvement;
    l->Date = Date;
    l->Lettrage = Lettrage;
    l->MontantTTC = TotalPieceTTC;
    l->MontantHT = TotalPieceHT;
    TTableArticle::Ajouter(true, std::move(l));
  }
  TotalPieceTTC = TotalPieceHT = 0;
}

void TTableEcritureResultat::AjouterDepense(TDepense& Depense) {
  if (Depense.NoteDeFrais && Depense.DateRemboursement <= 0) return;
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TTableGroupeCompte groupes(b);
  Depense.AjouterAuxGroupesCompte(groupes);
  const TSource source{nullptr, &Depense, nullptr, Depense.EstSelectionne()};
  TJournal* achats = b->TableJournaux->JournalAchats();
  bool pris = false;
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TGroupeCompte& g = *groupes.Groupe(i);
    TCompte* c = g.Compte();
    if (!CompteListe(c)) continue;
    if (!pris) AjouterEntete(Depense.Date, Depense.Code, LibelleDepense(Depense));
    pris = true;
    // Both amounts after the group's discount, as the statement takes them.
    Poster(source, Depense.Date, Depense.Code, c, achats, Depense.NumeroPiece, g.MontantNet(), g.MontantHT());
  }
  if (pris) AjouterSousTotal(source, Depense.Date, Depense.Code);
}

void TTableEcritureResultat::AjouterVente(TVente& Vente) {
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TTableGroupeCompte groupes(b);
  Vente.RepartirParCompte(groupes);
  const TSource source{&Vente, nullptr, nullptr, Vente.EstSelectionne()};
  TJournal* ventes = b->TableJournaux->JournalVentes();
  bool pris = false;
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TGroupeCompte& g = *groupes.Groupe(i);
    TCompte* c = g.Compte();
    if (!CompteListe(c)) continue;
    if (!pris) AjouterEntete(Vente.Date, Vente.Code, LibelleVente(Vente));
    pris = true;
    Poster(source, Vente.Date, Vente.Code, c, ventes, std::string(), g.MontantNet(), g.MontantHT());
  }
  if (pris) AjouterSousTotal(source, Vente.Date, Vente.Code);
}

void TTableEcritureResultat::AjouterMouvement(TMouvementCompte& Mouvement) {
  const TSource source{nullptr, nullptr, &Mouvement, Mouvement.EstSelectionne()};
  bool pris = false;
  for (TCompte* c : {Mouvement.CompteCredit(), Mouvement.CompteDebit()}) {
    if (!CompteListe(c)) continue;
    if (!pris) AjouterEntete(Mouvement.Date, Mouvement.Code, Mouvement.Libelle);
    pris = true;
    Poster(source, Mouvement.Date, Mouvement.Code, c, Mouvement.Journal(), Mouvement.NumeroPiece, Mouvement.Montant,
           Mouvement.Montant);
  }
  if (pris) AjouterSousTotal(source, Mouvement.Date, Mouvement.Code);
}

// --- the grid's texts ---------------------------------------------------------------------------------------

std::string TexteColonneDetailResultat(const TEcritureResultat& Ligne, int Colonne) {
  switch (Colonne) {
    case cdrCodeCompte: return Ligne.Compte ? Ligne.Compte->Numero : std::string();
    case cdrLibelleCompte: return Ligne.Compte ? Ligne.Compte->Libelle : std::string();
    case cdrJournal: return Ligne.Journal ? Ligne.Journal->Code : std::string();
    case cdrPiece: return Ligne.NumeroPiece;
    case cdrLettrage: return Ligne.Lettrage;
    case cdrTTC: return TexteMontantEcriture(Ligne.MontantTTC);
    case cdrHT: return TexteMontantEcriture(Ligne.MontantHT);
    default: return std::string();
  }
}

std::string TexteEnteteDetailResultat(const TEcritureResultat& Ligne) { return DateCourte(Ligne.Date) + "-" + Ligne.Libelle; }

TBoutonsDetailResultat BoutonsDetailResultat(const TTableEcritureResultat& Table) {
  TBoutonsDetailResultat r;
  const TEcritureResultat* l = Table.LigneSelectionnee(0);
  r.Modifier = l != nullptr;
  r.Supprimer = l && l->Mouvement;
  return r;
}
