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

TTableEcritureResultat::TTableEcritureResultat()
    : TTableDetailEtatDe<TEcritureResultat>([](const TKOVAArticle* A, const TKOVAArticle* B) {
        const int32_t a = static_cast<const TEcritureResultat*>(A)->MontantHT;
        const int32_t b = static_cast<const TEcritureResultat*>(B)->MontantHT;
        return a < b ? -1 : a > b ? 1 : 0;
      }) {}

void TTableEcritureResultat::RemettreTotaux() { TotalTTC = TotalHT = TotalPieceTTC = TotalPieceHT = 0; }

void TTableEcritureResultat::PorterSousTotal(TLigneDetailEtat& SousTotal) {
  auto& s = static_cast<TEcritureResultat&>(SousTotal);
  s.MontantTTC = TotalPieceTTC;
  s.MontantHT = TotalPieceHT;
}

std::string TTableEcritureResultat::LibelleDepense(const TDepense& Depense) {
  return CouperDetailEtat(CP("Dépense n°") + Depense.NumeroFacture + "-" + Depense.Libelle, 77);
}

std::string TTableEcritureResultat::LibelleVente(const TVente& Vente) {
  std::string Numero = Vente.NumeroTexte();
  if (Numero.size() < 5) Numero.insert(0, 5 - Numero.size(), '0');
  return CouperDetailEtat(CP("Vente n°") + Numero + "-" + Vente.NomHote(0), TEcritureResultat::LongueurLibelle);
}

void TTableEcritureResultat::Poster(const TSource& Source, TJour Date, const std::string& Lettrage, TCompte* ACompte,
                                    TJournal* Journal, const std::string& NumeroPiece, int32_t TTC, int32_t HT) {
  TEcritureResultat* l = ChercherEcriture(Date, Lettrage, ACompte, NumeroPiece);
  if (!l) {
    const TKOVABase* b = BaseDesEcritures();
    const int32_t idTVA = ACompte ? ACompte->IdTVA() : 0;
    TTVA* tva = b && idTVA > 0 ? b->TableTVA->ChercherParId(idTVA) : nullptr;
    l = static_cast<TEcritureResultat*>(NouvelleEcriture(
        Source, Date, Lettrage, ACompte, Journal, tva,
        CouperDetailEtat(NumeroPiece, TEcritureResultat::LongueurNumeroPiece)));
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
  TotalPieceTTC = TotalPieceHT = 0;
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
  TotalPieceTTC = TotalPieceHT = 0;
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
  TotalPieceTTC = TotalPieceHT = 0;
}

// --- the grid's texts ---------------------------------------------------------------------------------------

std::string TexteColonneDetailResultat(const TEcritureResultat& Ligne, int Colonne) {
  switch (Colonne) {
    case cdrTTC: return TexteMontantEcriture(Ligne.MontantTTC);
    case cdrHT: return TexteMontantEcriture(Ligne.MontantHT);
    default: return TexteColonneDetailEtat(Ligne, Colonne);
  }
}
