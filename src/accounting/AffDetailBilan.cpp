#include "accounting/AffDetailBilan.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffDetailResultat.h"
#include "model/CalculRubriques.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/TVA.h"
#include "model/Vente.h"

namespace {

const TDetailCompte& LigneDetailBilan(const TKOVAArticle* A) { return *static_cast<const TDetailCompte*>(A); }

int ComparerTexteDetailBilan(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class T>
int ComparerValeurDetailBilan(T A, T B) {
  return A < B ? -1 : A > B ? 1 : 0;
}

std::string CouperDetailBilan(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

}  // namespace

TTableDetailCompte::TTableDetailCompte() : TTableArticle(nullptr, true) {
  // Date, lettering, kind, credit, account number (rows without account
  // first), piece number; equal keys allowed.
  AjouterIndex(true,
               {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                  return ComparerValeurDetailBilan(LigneDetailBilan(A).Date, LigneDetailBilan(B).Date);
                },
                [](const TKOVAArticle* A, const TKOVAArticle* B) {
                  return ComparerTexteDetailBilan(LigneDetailBilan(A).Lettrage, LigneDetailBilan(B).Lettrage);
                },
                [](const TKOVAArticle* A, const TKOVAArticle* B) {
                  return ComparerValeurDetailBilan(LigneDetailBilan(A).Genre, LigneDetailBilan(B).Genre);
                },
                [](const TKOVAArticle* A, const TKOVAArticle* B) {
                  return ComparerValeurDetailBilan(LigneDetailBilan(A).Credit, LigneDetailBilan(B).Credit);
                },
                [](const TKOVAArticle* A, const TKOVAArticle* B) {
                  const TCompte* a = LigneDetailBilan(A).Compte;
                  const TCompte* b = LigneDetailBilan(B).Compte;
                  if (!a || !b) return ComparerValeurDetailBilan(a != nullptr, b != nullptr);
                  return ComparerTexteDetailBilan(a->Numero, b->Numero);
                },
                [](const TKOVAArticle* A, const TKOVAArticle* B) {
                  return ComparerTexteDetailBilan(LigneDetailBilan(A).NumeroPiece, LigneDetailBilan(B).NumeroPiece);
                }});
}

TKOVABase* TTableDetailCompte::BaseDesEcritures() const { return BaseEcritures ? BaseEcritures : BaseCourante(); }

void TTableDetailCompte::Vider() {
  TTableArticle::Vider();
  Entetes.clear();
  Ecritures.clear();
}

void TTableDetailCompte::SetCompte(TCompte* ACompte) {
  if (!ACompte || ACompte == Compte) return;
  Compte = ACompte;
  Comptes.clear();
  if (TKOVABase* b = BaseDesEcritures())
    for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, ACompte)) Comptes.push_back(const_cast<TCompte*>(c));
  Remplir();
}

bool TTableDetailCompte::CompteListe(const TCompte* ACompte) const {
  if (!ACompte) return false;
  for (const TCompte* c : Comptes)
    if (c == ACompte) return true;
  return false;
}

void TTableDetailCompte::Remplir() {
  TotalDebit = TotalCredit = Solde = 0;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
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

TDetailCompte* TTableDetailCompte::ChercherEcriture(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                                    const std::string& NumeroPiece) const {
  const auto it = Ecritures.find({Date, Lettrage, ACompte ? ACompte->Id : 0, NumeroPiece});
  return it == Ecritures.end() ? nullptr : it->second;
}

void TTableDetailCompte::Poster(TSource& Source, bool Debit, TCompte* ACompte, TJournal* Journal, TTVA* TVA,
                                const std::string& NumeroPiece, int32_t Montant) {
  if (!CompteListe(ACompte)) return;
  const std::string Piece = CouperDetailBilan(NumeroPiece, TDetailCompte::LongueurNumeroPiece);
  // A movement posts each side on its own row.
  TDetailCompte* l = Source.Mouvement ? nullptr : ChercherEcriture(Source.Date, Source.Lettrage, ACompte, Piece);
  if (!l) {
    auto n = std::make_unique<TDetailCompte>(this);
    n->Genre = TDetailCompte::GenreEcriture;
    n->Vente = Source.Vente;
    n->Depense = Source.Depense;
    n->Mouvement = Source.Mouvement;
    n->Date = Source.Date;
    n->Lettrage = Source.Lettrage;
    n->NumeroPiece = Piece;
    n->Compte = ACompte;
    n->Journal = Journal;
    n->TVA = TVA;
    l = TTableArticle::Ajouter(true, std::move(n));
    if (!l) return;
    if (!Source.Mouvement) Ecritures[{Source.Date, Source.Lettrage, ACompte->Id, Piece}] = l;
  }
  if (Debit) {
    l->Debit = BornerMontant(int64_t{l->Debit} + Montant);
    TotalPieceDebit = BornerMontant(int64_t{TotalPieceDebit} + Montant);
    TotalDebit = BornerMontant(int64_t{TotalDebit} + Montant);
    SoldePiece = BornerMontant(int64_t{SoldePiece} - Montant);
    Solde = BornerMontant(int64_t{Solde} - Montant);
  } else {
    l->Credit = BornerMontant(int64_t{l->Credit} + Montant);
    TotalPieceCredit = BornerMontant(int64_t{TotalPieceCredit} + Montant);
    TotalCredit = BornerMontant(int64_t{TotalCredit} + Montant);
    SoldePiece = BornerMontant(int64_t{SoldePiece} + Montant);
    Solde = BornerMontant(int64_t{Solde} + Montant);
  }
  // The credit is a key of the display order.
  Replacer(l);
  if (Source.Selectionne) Selectionner(l->Id);
  ++Source.Postees;
}

void TTableDetailCompte::Terminer(const TSource& Source) {
  if (Source.Postees > 0) {
    if (Entetes.insert({Source.Date, Source.Lettrage}).second) {
      auto e = std::make_unique<TDetailCompte>(this);
      e->Genre = TDetailCompte::GenreEntete;
      e->Date = Source.Date;
      e->Lettrage = Source.Lettrage;
      e->Libelle = CouperDetailBilan(Source.Libelle, TDetailCompte::LongueurLibelle);
      TTableArticle::Ajouter(true, std::move(e));
    }
    auto s = std::make_unique<TDetailCompte>(this);
    s->Genre = TDetailCompte::GenreSousTotal;
    s->Vente = Source.Vente;
    s->Depense = Source.Depense;
    s->Mouvement = Source.Mouvement;
    s->Date = Source.Date;
    s->Lettrage = Source.Lettrage;
    s->Debit = TotalPieceDebit;
    s->Credit = TotalPieceCredit;
    s->Solde = SoldePiece;
    TTableArticle::Ajouter(true, std::move(s));
  }
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
}

void TTableDetailCompte::AjouterDepense(TDepense& Depense) {
  if (Depense.NoteDeFrais && Depense.DateRemboursement <= 0) return;
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
  TSource s{nullptr, &Depense, nullptr, Depense.EstSelectionne(), Depense.Date, Depense.Code,
            TTableEcritureResultat::LibelleDepense(Depense), 0};
  TJournal* achats = b->TableJournaux->JournalAchats();
  const int32_t ttc = Depense.MontantTTC();
  Poster(s, true, Depense.Compte(), achats, nullptr, Depense.NumeroPiece, ttc);
  Poster(s, false, Depense.CompteReglement(), Depense.JournalReglement(), nullptr, Depense.NumeroPiece, ttc);
  TTableGroupeCompte groupes(b);
  Depense.AjouterAuxGroupesCompte(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TGroupeCompte& g = *groupes.Groupe(i);
    TCompte* c = g.Compte();
    const int32_t idTVA = c ? c->IdTVA() : 0;
    Poster(s, true, c, achats, idTVA > 0 ? b->TableTVA->ChercherParId(idTVA) : nullptr, Depense.NumeroPiece,
           g.MontantHT());
  }
  // The purchase VAT shows only when the base manages VAT.
  if (b->ReleveTVA) {
    TTableGroupeTVA tva(b);
    Depense.AjouterAuxGroupesTVA(tva);
    TJournal* od = b->TableJournaux->JournalOperationsDiverses();
    for (int i = 0; i < tva.Nombre(); ++i)
      if (TTVA* t = tva.Groupe(i)->TVA()) {
        const int32_t v = tva.Groupe(i)->MontantTVA();
        Poster(s, true, t->Compte(), od, t, Depense.NumeroPiece, v);
        Poster(s, false, t->CompteGeneral(), od, t, Depense.NumeroPiece, v);
      }
  }
  Terminer(s);
}

void TTableDetailCompte::AjouterVente(TVente& Vente) {
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
  TSource s{&Vente, nullptr, nullptr, Vente.EstSelectionne(), Vente.Date, Vente.Code,
            TTableEcritureResultat::LibelleVente(Vente), 0};
  const std::string piece;
  TJournal* ventes = b->TableJournaux->JournalVentes();
  TJournal* od = b->TableJournaux->JournalOperationsDiverses();
  Poster(s, false, Vente.Compte(), ventes, nullptr, piece, Vente.TotalDu());
  // A payment shows its own amount, before any commission.
  auto paiements = [&Vente](void* P, TFonctionParcours F) { return Vente.PourChaquePaiement(P, F); };
  for (TPaiement* p : ListeParcourue<TPaiement>(paiements)) {
    const TCompteBancaire* cb = p->CompteBancaire();
    TJournal* j = cb && cb->Journal() ? cb->Journal() : b->TableJournaux->JournalCaisse();
    Poster(s, true, p->CompteTresorerie(), j, nullptr, piece, p->Montant());
  }
  if (const int32_t solde = Vente.Solde(); solde > 0)
    Poster(s, true, b->TableCompte->CompteFacturesAEtablir(), ventes, nullptr, piece, solde);
  TTableGroupeCompte groupes(b);
  Vente.RepartirParCompte(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i) {
    TCompte* c = groupes.Groupe(i)->Compte();
    const int32_t idTVA = c ? c->IdTVA() : 0;
    Poster(s, false, c, ventes, idTVA > 0 ? b->TableTVA->ChercherParId(idTVA) : nullptr, piece,
           groupes.Groupe(i)->Montant);
  }
  TTableGroupeTVA tva(b);
  Vente.AjouterGroupesTVA(tva);
  for (int i = 0; i < tva.Nombre(); ++i)
    if (TTVA* t = tva.Groupe(i)->TVA()) {
      const int32_t v = tva.Groupe(i)->MontantTVA();
      Poster(s, false, t->Compte(), od, t, piece, v);
      Poster(s, true, t->CompteGeneral(), od, t, piece, v);
    }
  for (const TRelationFactureCoffret* c : DocumentsCoffrets(Vente)) {
    Poster(s, false, c->ComptePartenaire(), ventes, nullptr, piece, c->CommissionCoffret());
    Poster(s, true, c->Rembourse ? c->CompteBanque() : c->CompteAttenteReglement(), ventes, nullptr, piece,
           c->ValeurCoffret());
  }
  if (const auto* r = static_cast<const TRelationVentePartenaire*>(Vente.RelationPartenaire())) {
    Poster(s, false, r->ComptePartenaire(), ventes, nullptr, piece, Vente.TotalPartPartenaire());
    Poster(s, true, r->EstRegle() ? r->CompteBanque() : r->CompteAttenteReglement(), ventes, nullptr, piece,
           Vente.TotalNetPartenaire());
  }
  Terminer(s);
}

void TTableDetailCompte::AjouterMouvement(TMouvementCompte& Mouvement) {
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
  TSource s{nullptr, nullptr, &Mouvement, Mouvement.EstSelectionne(), Mouvement.Date, Mouvement.Code,
            Mouvement.Libelle, 0};
  Poster(s, false, Mouvement.CompteCredit(), Mouvement.Journal(), nullptr, Mouvement.NumeroPiece, Mouvement.Montant);
  Poster(s, true, Mouvement.CompteDebit(), Mouvement.Journal(), nullptr, Mouvement.NumeroPiece, Mouvement.Montant);
  Terminer(s);
}

// --- the grid's texts ---------------------------------------------------------------------------------------

std::string TexteSoldeDetailBilan(int32_t Solde) {
  return FormaterMontant(Solde) + (Solde >= 1 ? "(c)" : Solde < 0 ? "(d)" : "");
}

std::string TexteColonneDetailBilan(const TDetailCompte& Ligne, int Colonne) {
  switch (Colonne) {
    case cdbCodeCompte: return Ligne.Compte ? Ligne.Compte->Numero : std::string();
    case cdbLibelleCompte: return Ligne.Compte ? Ligne.Compte->Libelle : std::string();
    case cdbJournal: return Ligne.Journal ? Ligne.Journal->Code : std::string();
    case cdbPiece: return Ligne.NumeroPiece;
    case cdbLettrage: return Ligne.Lettrage;
    case cdbDebit: return FormaterMontant(Ligne.Debit);
    case cdbCredit: return FormaterMontant(Ligne.Credit);
    case cdbSolde: return TexteSoldeDetailBilan(Ligne.Solde);
    default: return std::string();
  }
}

std::string TexteEnteteDetailBilan(const TDetailCompte& Ligne) { return DateCourte(Ligne.Date) + "-" + Ligne.Libelle; }

TBoutonsDetailBilan BoutonsDetailBilan(const TTableDetailCompte& Table) {
  TBoutonsDetailBilan r;
  const TDetailCompte* l = Table.LigneSelectionnee(0);
  r.Modifier = l != nullptr;
  r.Supprimer = l && l->Mouvement;
  return r;
}
