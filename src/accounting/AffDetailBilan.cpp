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

TTableDetailCompte::TTableDetailCompte()
    : TTableDetailEtatDe<TDetailCompte>([](const TKOVAArticle* A, const TKOVAArticle* B) {
        const int32_t a = static_cast<const TDetailCompte*>(A)->Credit;
        const int32_t b = static_cast<const TDetailCompte*>(B)->Credit;
        return a < b ? -1 : a > b ? 1 : 0;
      }) {}

void TTableDetailCompte::RemettreTotaux() {
  TotalDebit = TotalCredit = Solde = 0;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
}

void TTableDetailCompte::PorterSousTotal(TLigneDetailEtat& SousTotal) {
  auto& s = static_cast<TDetailCompte&>(SousTotal);
  s.Debit = TotalPieceDebit;
  s.Credit = TotalPieceCredit;
  s.Solde = SoldePiece;
}

void TTableDetailCompte::Poster(TPiece& Source, bool Debit, TCompte* ACompte, TJournal* Journal, TTVA* TVA,
                                const std::string& NumeroPiece, int32_t Montant) {
  if (!CompteListe(ACompte)) return;
  const std::string Piece = CouperDetailEtat(NumeroPiece, TDetailCompte::LongueurNumeroPiece);
  // A movement posts each side on its own row.
  TDetailCompte* l = Source.Mouvement ? nullptr : ChercherEcriture(Source.Date, Source.Lettrage, ACompte, Piece);
  if (!l) {
    l = static_cast<TDetailCompte*>(NouvelleEcriture(Source, Source.Date, Source.Lettrage, ACompte, Journal, TVA, Piece));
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

void TTableDetailCompte::Terminer(const TPiece& Source) {
  if (Source.Postees > 0) {
    AjouterEntete(Source.Date, Source.Lettrage, Source.Libelle);
    AjouterSousTotal(Source, Source.Date, Source.Lettrage);
  }
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
}

void TTableDetailCompte::AjouterDepense(TDepense& Depense) {
  if (Depense.NoteDeFrais && Depense.DateRemboursement <= 0) return;
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
  TPiece s{{nullptr, &Depense, nullptr, Depense.EstSelectionne()}, Depense.Date, Depense.Code,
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
  TPiece s{{&Vente, nullptr, nullptr, Vente.EstSelectionne()}, Vente.Date, Vente.Code,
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
  TPiece s{{nullptr, nullptr, &Mouvement, Mouvement.EstSelectionne()}, Mouvement.Date, Mouvement.Code,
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
    case cdbDebit: return FormaterMontant(Ligne.Debit);
    case cdbCredit: return FormaterMontant(Ligne.Credit);
    case cdbSolde: return TexteSoldeDetailBilan(Ligne.Solde);
    default: return TexteColonneDetailEtat(Ligne, Colonne);
  }
}
