// The income statement and the balance sheet of a fiscal year and the year
// before: the heading rules they share, the per-account sums of expenses,
// sales (children, extra beds, two VAT rates, discounts, vouchers, partner)
// and movements, the whole-unit texts, and a base of two fiscal years under
// the default headings worked out by hand.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Rubrique.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

// The debit and credit sums of one account.
struct TSommes {
  int64_t Debit = 0, Credit = 0;
  bool operator==(const TSommes&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TSommes& S) { return O << "{" << S.Debit << ", " << S.Credit << "}"; }

// The texts of one side of a row: year n and n-1 (on the assets side, the
// gross, the depreciation, the net of n and the net of n-1).
using TTextes = std::vector<std::string>;

class EtatsFinanciers : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  static TCompte* Compte(TBaseEssai& B, const std::string& Numero) {
    TCompte* c = B->TableCompte->ChercherParNumero(Numero);
    EXPECT_NE(c, nullptr) << Numero;
    return c;
  }
  static TNaturePaiement* Nature(TBaseEssai& B, const std::string& Nom) {
    TNaturePaiement* n = B->TableNaturePaiement->NatureParNom(CP(Nom));
    EXPECT_NE(n, nullptr) << Nom;
    return n;
  }
  static TExercice* Exercice(TBaseEssai& B, int Annee) {
    return B->TableExercice->ChercherParDate(Jour(Annee, 1, 1));
  }

  // A unit whose nights cost 80,00 for two persons and 95,00 for three
  // (20 %), extra beds 15,00 (10 %).
  static THebergement* Unite(TBaseEssai& B) {
    THebergement* h = B.Hebergement("Chambre 1");
    h->Capacite = 6;
    B.TarifNuit(h, 2, B->PremierJour(), 8000);
    B.TarifNuit(h, 3, B->PremierJour(), 9500);
    B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
    return h;
  }

  // An expense of the day whose only component books the amount (VAT
  // included) to the account, paid by that means.
  static TDepense* Depense(TBaseEssai& B, TJour Date, int32_t Montant, const char* NumeroCompte,
                           const char* Moyen) {
    TDepense* d = B->TableDepense->AjouterDepense(Date);
    EXPECT_NE(d, nullptr);
    if (!d) return nullptr;
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Montant);
    c->SetIdCompte(Compte(B, NumeroCompte)->Id);
    B->TableComposantTarifDepense->Replacer(c);
    B->TableDepense->SetNaturePaiement(d, Nature(B, Moyen));
    return d;
  }

  // A movement of the day's fiscal year from the credit account to the
  // debit account.
  static TMouvementCompte* Mouvement(TBaseEssai& B, TJour Date, const char* Credit, const char* Debit,
                                     int32_t Montant) {
    TMouvementCompte* m = B->TableMouvementCompte->AjouterMouvement();
    EXPECT_NE(m, nullptr);
    m->SetDate(Date);
    m->SetExercice(B->TableExercice->ChercherParDate(Date));
    m->SetCompteCredit(Compte(B, Credit));
    m->SetCompteDebit(Compte(B, Debit));
    m->Montant = Montant;
    return m;
  }

  // A payment of the sale by that means.
  static TPaiement* Payer(TBaseEssai& B, TVente* V, int32_t Montant, const char* Moyen) {
    std::unique_ptr<TPaiement> p = B->TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetHote(V->Hote());
    p->SetNaturePaiement(Nature(B, Moyen));
    TPaiement* r = B->TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }

  // The income statement's texts, side by side, one per heading position.
  static std::vector<TTextes> Charges(const TTableDataResultat& T) {
    std::vector<TTextes> r;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TDataResultat* l = T.LigneTriee(i); l->IdRubriqueCharge)
        r.push_back({l->MontantCharge, l->MontantChargePrecedent});
    return r;
  }
  static std::vector<TTextes> Produits(const TTableDataResultat& T) {
    std::vector<TTextes> r;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TDataResultat* l = T.LigneTriee(i); l->IdRubriqueProduit)
        r.push_back({l->MontantProduit, l->MontantProduitPrecedent});
    return r;
  }
  static std::vector<TTextes> Actif(const TTableDataBilan& T) {
    std::vector<TTextes> r;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TDataBilan* l = T.LigneTriee(i); l->IdRubriqueActif)
        r.push_back({l->BrutActif, l->AmortissementActif, l->NetActif, l->NetActifPrecedent});
    return r;
  }
  static std::vector<TTextes> Passif(const TTableDataBilan& T) {
    std::vector<TTextes> r;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TDataBilan* l = T.LigneTriee(i); l->IdRubriquePassif)
        r.push_back({l->MontantPassif, l->MontantPassifPrecedent});
    return r;
  }

  // What a side of the default headings shows when nothing is posted:
  // "0" for every heading with amounts, nothing for titles and blank
  // lines; then the given positions (from 1) replaced.
  static std::vector<TTextes> Attendu(const TTableRubrique& Rubriques, uint8_t Cote, size_t Textes,
                                      const std::map<int, TTextes>& Positions) {
    std::vector<TTextes> r;
    for (int i = 0; i < Rubriques.NombreRubriques(Cote); ++i) {
      const TRubrique* h = Rubriques.RubriqueDuCote(i, Cote);
      const bool avec = h->LieeAuxComptes || h->TotalPartiel || h->TotalGeneral;
      r.push_back(TTextes(Textes, avec ? "0" : ""));
      if (auto it = Positions.find(i + 1); it != Positions.end()) r.back() = it->second;
    }
    return r;
  }

  // The debit and credit of an account in the balance sheet's sums;
  // nullopt-like {-1, -1} when the account has no entry.
  static TSommes Sommes(TBaseEssai& B, const TTableDataBilan& T, const std::string& Numero, int32_t IdExercice) {
    const TBilanCompte* e = T.Comptes->Chercher(Compte(B, Numero)->Id, IdExercice);
    return e ? TSommes{e->Debit, e->Credit} : TSommes{-1, -1};
  }

  // The balance (debit - credit) of an account and its sub-accounts in the
  // balance sheet's sums; Absent when none of them has an entry.
  static constexpr int64_t Absent = INT64_MIN;
  static int64_t Solde(TBaseEssai& B, const TTableDataBilan& T, const std::string& Numero, int32_t IdExercice) {
    int64_t solde = 0;
    bool vu = false;
    for (const TCompte* c : CompteEtSousComptes(*B->TableCompte, Compte(B, Numero)))
      if (const TBilanCompte* e = T.Comptes->Chercher(c->Id, IdExercice)) {
        solde += int64_t{e->Debit} - e->Credit;
        vu = true;
      }
    return vu ? solde : Absent;
  }

  TFicheMereEssai Fiche;
};

}  // namespace

// --- the heading rules -----------------------------------------------------------------------------------

TEST_F(EtatsFinanciers, LesRubriquesSommentLeursComptesEtLeursTotaux) {
  TBaseEssai b;
  TTableRubrique& rubriques = *b->TableRubriqueResultat;
  TTableRelationCompteRubrique& liens = *b->TableRelationCompteResultat;
  liens.Vider();
  rubriques.Vider();
  for (const auto& [numero, libelle] : {std::pair{"6", "Classe six"}, std::pair{"66", "Charges financières"},
                                        std::pair{"67", "Charges exceptionnelles"}})
    ASSERT_NE(b->TableCompte->AjouterCompte(numero, libelle), nullptr);
  auto liee = [&](const char* Libelle, std::vector<const char*> Comptes) {
    TRubrique* r = rubriques.AjouterRubrique(0, Libelle);
    r->SetLieeAuxComptes(true);
    for (const char* c : Comptes) EXPECT_NE(liens.AjouterLien(r->Id, Compte(b, c)->Id), nullptr);
    return r;
  };
  auto total = [&](const char* Libelle, bool Partiel) {
    TRubrique* r = rubriques.AjouterRubrique(0, Libelle);
    if (Partiel)
      r->SetTotalPartiel(true);
    else
      r->SetTotalGeneral(true);
    return r;
  };
  TRubrique* titre = rubriques.AjouterRubrique(0, "Titre");
  TRubrique* soixante = liee("Soixante", {"60"});
  TRubrique* classe = liee("Classe", {"6"});
  TRubrique* deuxFois = liee("Deux fois", {"606", "6061"});
  TRubrique* vide = rubriques.AjouterLigneVide(0);
  TRubrique* partielA = total("Total A", true);
  TRubrique* sociales = liee("Sociales", {"64"});
  TRubrique* partielB = total("Total B", true);
  TRubrique* partielC = total("Total C", true);
  TRubrique* exceptionnel = liee("Exceptionnel (II)", {"67"});
  exceptionnel->SetTotalPartiel(true);
  liee("Financières", {"66"});
  TRubrique* partielD = total("Total D", true);
  TRubrique* general = total("Total général", false);
  TRubrique* general2 = total("Total général bis", false);

  TTableDataResultat r(b.Base.get());
  const int32_t y = b->ExerciceCourant()->Id;
  const std::pair<const char*, int32_t> totaux[] = {{"60", 100},     {"601", 1000},     {"6061", 10000},
                                                    {"607", 100000}, {"6", 7},          {"64", 1000000},
                                                    {"645", 2000000}, {"70611", 5555555}, {"67", 300},
                                                    {"66", 40000}};
  for (const auto& [numero, montant] : totaux) r.Comptes->AjouterMontant(Compte(b, numero)->Id, y, montant);

  const struct {
    const char* Quoi;
    TRubrique* Rubrique;
    int32_t Montant;
  } cas[] = {
      {"a title", titre, 0},
      {"60 takes every account beginning with 60", soixante, 100 + 1000 + 10000 + 100000},
      {"a one-digit account takes itself alone", classe, 7},
      {"6061 reached through two links counts twice", deuxFois, 10000 + 10000},
      {"a blank line", vide, 0},
      {"a partial total sums the side from its first heading", partielA, 111100 + 7 + 20000},
      {"64 and its sub-accounts", sociales, 3000000},
      {"the next partial total sums its own block, not the previous total", partielB, 3000000},
      {"a partial total right after another totals nothing", partielC, 0},
      {"a heading linked and a partial total shows its accounts", exceptionnel, 300},
      {"and closes the block before the next total", partielD, 40000},
      {"a grand total adds every heading with accounts, no total without", general,
       111100 + 7 + 20000 + 3000000 + 300 + 40000},
      {"nor an earlier grand total", general2, 3171407},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    EXPECT_EQ(r.MontantRubrique(*static_cast<TRubriqueResultat*>(c.Rubrique), y), c.Montant);
  }
  // Each heading computed once: later changes of the sums are not seen
  // until the next computation.
  EXPECT_EQ(r.Rubriques->Nombre(), 14);
  r.Comptes->AjouterMontant(Compte(b, "64")->Id, y, 5);
  EXPECT_EQ(r.MontantRubrique(*static_cast<TRubriqueResultat*>(sociales), y), 3000000);
  EXPECT_EQ(r.Rubriques->Chercher(general->Id, y)->Montant, 3171407);
  EXPECT_EQ(r.Rubriques->Nombre(), 14);
}

TEST_F(EtatsFinanciers, UneLigneParRubriqueDuCoteLePlusLongEtSesTextes) {
  TBaseEssai b;
  TTableRubrique& rubriques = *b->TableRubriqueResultat;
  b->TableRelationCompteResultat->Vider();
  rubriques.Vider();
  for (int i = 1; i <= 12; ++i) rubriques.AjouterRubrique(0, "Charge " + std::to_string(i));
  for (int i = 1; i <= 8; ++i) rubriques.AjouterRubrique(1, "Produit " + std::to_string(i));
  TRubrique* c1 = rubriques.RubriqueDuCote(0, 0);
  c1->Marge = 0;
  c1->Gras = 1;
  TRubrique* c2 = rubriques.RubriqueDuCote(1, 0);
  c2->Marge = 1;
  c2->SetLieeAuxComptes(true);
  TRubrique* p1 = rubriques.RubriqueDuCote(0, 1);
  p1->SetTotalGeneral(true);
  rubriques.Selectionner(c2->Id);

  TTableDataResultat r(b.Base.get());
  r.SetExercice(b->ExerciceCourant());
  ASSERT_EQ(r.Nombre(), 12);
  const TDataResultat* l0 = r.LigneTriee(0);
  EXPECT_EQ(l0->LibelleCharge, "Charge 1");
  EXPECT_EQ(l0->GrasCharge, 1);
  EXPECT_EQ(l0->AvecMontantCharge, 0);
  EXPECT_EQ(l0->MontantCharge, "");
  EXPECT_EQ(l0->LibelleProduit, "    Produit 1");
  EXPECT_EQ(l0->AvecMontantProduit, 1);
  EXPECT_EQ(l0->MontantProduit, "0");
  EXPECT_EQ(l0->MontantProduitPrecedent, "0");
  EXPECT_EQ(l0->RubriqueProduit(), p1);
  const TDataResultat* l1 = r.LigneTriee(1);
  EXPECT_EQ(l1->LibelleCharge, "  Charge 2");
  EXPECT_EQ(l1->MargeCharge, 1);
  EXPECT_EQ(l1->ChargeSelectionnee, 1);
  EXPECT_EQ(l1->MontantCharge, "0");
  // Rows 9 to 12: an empty products side.
  for (int i = 8; i < 12; ++i) {
    SCOPED_TRACE(i);
    const TDataResultat* l = r.LigneTriee(i);
    EXPECT_EQ(l->IdRubriqueProduit, 0);
    EXPECT_EQ(l->RubriqueProduit(), nullptr);
    EXPECT_EQ(l->LibelleProduit, "");
    EXPECT_EQ(l->MargeProduit, 2);
    EXPECT_EQ(l->LibelleCharge, "    Charge " + std::to_string(i + 1));
  }
  // The rows' selection, cleared without touching the headings'.
  EXPECT_EQ(r.PremiereLigneSelectionnee(), l1);
  r.DeselectionnerLignes();
  EXPECT_EQ(r.PremiereLigneSelectionnee(), nullptr);
  EXPECT_TRUE(rubriques.EstSelectionne(c2->Id));
}

// --- the income statement -------------------------------------------------------------------------------

TEST_F(EtatsFinanciers, ChaqueCompteDuResultatEstSonSoldeDansLesLivres) {
  // Each case posts into a new base's current fiscal year; the amounts of
  // the accounts given (a charge's debits less its credits, a product's
  // credits less its debits; Absent: no entry) and the year's result, the
  // balance sheet's too.
  struct TCas {
    const char* Quoi;
    std::function<void(TBaseEssai&)> Preparer;
    std::vector<std::pair<const char*, int64_t>> Comptes;
    int32_t Resultat;
  };
  const TJour jour = Jour(2026, 3, 1);
  const TCas cas[] = {
      {"three meals of 1,00 at 20 %, each its own sale: each invoice's VAT comes out of it, the profit on 120",
       [jour](TBaseEssai& B) {
         for (int i = 0; i < 3; ++i) AjouterRepasVente(*B, B.Vente(jour), 100, jour, "70612");
       },
       {{"70612", 3 * 83}, {"120", 249}, {"129", Absent}},
       249},
      {"an expense of 120,00 at 20 %: 100,00 of charges, the loss on 129",
       [jour](TBaseEssai& B) { Depense(B, jour, 12000, "606101", "Chèque"); },
       {{"606101", 10000}, {"120", Absent}, {"129", 10000}},
       -10000},
      {"a movement crediting a charge account lowers the charge",
       [jour](TBaseEssai& B) { Mouvement(B, jour, "6064", "53", 1000); },
       {{"6064", -1000}, {"53", Absent}},
       1000},
      {"a movement debiting a product account lowers the product",
       [jour](TBaseEssai& B) { Mouvement(B, jour, "53", "707", 500); },
       {{"707", -500}},
       -500},
      {"the closing journal carries a result: left out",
       [jour](TBaseEssai& B) {
         const TJournal* cloture = B->TableJournaux->ChercherParGenre(TJournal::GenreCloture);
         Mouvement(B, jour, "707", "53", 4500);
         Mouvement(B, jour, "120", "88", 4500)->SetJournal(cloture);
         Mouvement(B, jour, "707", "129", 700)->SetJournal(cloture);
       },
       {{"707", 4500}, {"88", Absent}, {"120", 4500}},
       4500},
      {"an account gone from the chart counts in the result",
       [jour](TBaseEssai& B) {
         Mouvement(B, jour, "6068", "53", 300);
         Mouvement(B, jour, "53", "6063", 1000);
         TCompte* c = Compte(B, "6068");
         ASSERT_TRUE(B->TableCompte->SupprimerCompte(c));
       },
       {{"6063", 1000}, {"120", Absent}, {"129", 700}},
       -700},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TBaseEssai b;
    c.Preparer(b);
    TTableDataResultat r(b.Base.get());
    r.SetExercice(b->ExerciceCourant());
    for (const auto& [numero, montant] : c.Comptes) {
      SCOPED_TRACE(numero);
      const TResultatCompte* e = r.Comptes->Chercher(Compte(b, numero)->Id, r.IdExercice);
      EXPECT_EQ(e ? e->Montant() : Absent, montant);
    }
    EXPECT_EQ(r.Resultat(r.IdExercice), c.Resultat);
    TTableDataBilan t(b.Base.get());
    t.SetExercice(b->ExerciceCourant());
    EXPECT_EQ(t.Resultat(t.IdExercice), c.Resultat);
  }
}

TEST_F(EtatsFinanciers, LesMontantsEnUnitesEntieresSansSigneAuxChargesAvecSigneAuxProduits) {
  // A movement crediting 707 and debiting 6064 reaches both default
  // headings: "Achats de marchandises" (606, 607) and "Ventes de
  // marchandises" (707).
  const struct {
    int32_t Montant;
    const char *Charge, *Produit;
  } cas[] = {
      {-123456, "1235", "-1235"}, {123456, "1235", "1235"}, {50, "0", "0"},     {150, "2", "2"},
      {250, "2", "2"},           {-50, "0", "0"},         {-150, "2", "-2"},   {0, "0", "0"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Montant);
    TBaseEssai b;
    Mouvement(b, Jour(2026, 5, 1), "707", "6064", c.Montant);
    TTableDataResultat r(b.Base.get());
    r.SetExercice(b->ExerciceCourant());
    EXPECT_EQ(Charges(r)[1], (TTextes{c.Charge, "0"}));
    EXPECT_EQ(Produits(r)[1], (TTextes{c.Produit, "0"}));
  }
}

TEST_F(EtatsFinanciers, LesSommesDuResultatParCompte) {
  // What the books post on the charge and product accounts: the sale's
  // revenue without its VAT, net of its discount; the expenses' charges
  // without theirs; a movement on its side; the result on 120. The rest is
  // no account of the statement.
  TBaseEssai b;
  THebergement* h = Unite(b);
  TSejour* s = b.Reservation(h, Jour(2026, 3, 1), 2);
  b.Personnes(s, 2, 2);  // level of three and one extra bed
  s->FixerMontantRemiseHebergement(1234);
  TVente* v = s->Vente();
  ASSERT_EQ(v->TotalDu(), 19000 - 1234 + 3000);
  b.SupplementEx(v, "Caution", 5000, "471");  // a class-4 group
  Depense(b, Jour(2026, 4, 1), 12000, "606101", "Chèque");
  Depense(b, Jour(2026, 4, 2), 6000, "21", "Chèque");
  TDepense* note = Depense(b, Jour(2026, 4, 3), 7000, "6063", "Espèce");
  note->NoteDeFrais = 1;
  TDepense* remboursee = Depense(b, Jour(2026, 4, 4), 800, "6063", "Espèce");
  remboursee->NoteDeFrais = 1;
  remboursee->DateRemboursement = Jour(2026, 4, 20);
  Mouvement(b, Jour(2026, 6, 1), "6064", "5121", 1000);

  TTableDataResultat r(b.Base.get());
  r.SetExercice(b->ExerciceCourant());
  const int32_t y = r.IdExercice;
  std::map<std::string, int32_t> totaux;
  for (const TKOVAArticle* a : r.Comptes->Articles) {
    const auto* e = static_cast<const TResultatCompte*>(a);
    EXPECT_EQ(e->IdExercice, y);
    totaux[e->Compte()->Numero] += e->Total;
  }
  // 177,66 at 20 % holds 29,61; 30,00 at 10 % holds 2,72 (1,36 a night,
  // as the invoice prints it); 120,00 at 20 % holds 20,00; 6063 has no rate.
  EXPECT_EQ(totaux, (std::map<std::string, int32_t>{{"70612", 17766 - 2961},
                                                    {"70613", 3000 - 272},
                                                    {"606101", 10000},
                                                    {"6063", 800},
                                                    {"6064", -1000},
                                                    {"120", 14805 + 2728 - 10000 - 800 + 1000}}));
}

// --- the balance sheet ----------------------------------------------------------------------------------

TEST_F(EtatsFinanciers, LesCasDuBilan) {
  // Each case posts into a new base's current fiscal year; the balances
  // (debit - credit) of the accounts given, each with its sub-accounts, are
  // checked (Absent: none of them has an entry), then the texts of one
  // heading when one is named (assets: gross, depreciation, net, net n-1);
  // and the sheet balances.
  struct TCas {
    const char* Quoi;
    std::function<void(TBaseEssai&)> Preparer;
    // Account numbers, or a function naming one from the base.
    std::vector<std::pair<std::function<std::string(TBaseEssai&)>, int64_t>> Comptes;
    uint8_t Cote = 0;
    int Position = 0;  // 0: no row checked
    TTextes Textes;
    bool Equilibre = true;
  };
  auto numero = [](const char* N) { return [N](TBaseEssai&) { return std::string(N); }; };
  auto client = [](TBaseEssai& B) { return B->TableVente->Vente(0)->Compte()->Numero; };
  const TJour jour = Jour(2026, 3, 1);
  // An agency keeps 20 % of two nights at 100,00 for three adults (extra
  // beds of 15,00 at 10 % for the guest): its share 40,00, its net 160,00.
  auto venteAgence = [jour](TBaseEssai& B, bool Reglee) {
    THebergement* h = Unite(B);
    B.TarifNuit(h, 2, B->PremierJour(), 10000);
    B.TarifNuit(h, 3, B->PremierJour(), 10000)->SetActif(0);
    TSejour* s = B.Reservation(h, jour, 2);
    B.Personnes(s, 3);
    TRelationVentePartenaire* r =
        B.Partenaire(s->Vente(), "Agence", 2000, -1, true, B->TableCompteBancaire->CompteBancaireParDefaut());
    ASSERT_NE(r, nullptr);
    if (Reglee) B->TableRelationVentePartenaire->FixerDateReglement(r, jour + 5);
    EXPECT_EQ(s->Vente()->TotalDu(), 3000);
    EXPECT_EQ(s->Vente()->TotalPartPartenaire(), 4000);
    EXPECT_EQ(s->Vente()->TotalNetPartenaire(), 16000);
  };
  const TCas cas[] = {
      {"an expense of 120,00 with 20,00 of VAT on 606101, paid by bank",
       [jour](TBaseEssai& B) { Depense(B, jour, 12000, "606101", "Chèque"); },
       {{numero("401"), 0}, {numero("5121"), -12000}, {numero("445"), 2000}, {numero("606101"), Absent}},
       0, 0, {}},
      {"an asset of 1 200,00 at 20 % on 2183, paid in cash",
       [jour](TBaseEssai& B) {
         TCompte* c = B->TableCompte->AjouterCompte("2183", "Matériel de bureau");
         c->SetIdTVA(Compte(B, "606101")->IdTVA());
         Depense(B, jour, 120000, "2183", "Espèce");
       },
       {{numero("2183"), 100000}, {numero("53"), -120000}, {numero("445"), 20000}},
       0, 5, {"1000", "0", "1000", "0"}},
      {"an expense report not yet paid back is left out",
       [jour](TBaseEssai& B) { Depense(B, jour, 12000, "606101", "Chèque")->NoteDeFrais = 1; },
       {{numero("401"), Absent}, {numero("5121"), Absent}},
       0, 0, {}},
      {"a sale due 500,00, paid 300,00 by card",
       [jour](TBaseEssai& B) {
         TVente* v = B.Vente(jour);
         AjouterRepasVente(*B, v, 50000, jour, "70611");
         Payer(B, v, 30000, "Carte de crédit");
       },
       // What is not paid yet stays on the guest's account, as the journals leave it.
       {{client, 20000}, {numero("413"), Absent}, {numero("5121"), 30000}, {numero("70611"), Absent}},
       0, 16, {"300", "0", "300", "0"}},
      {"a sale with two VAT rates, a child, an extra bed and a discount, paid in cash",
       [jour](TBaseEssai& B) {
         TSejour* s = B.Reservation(Unite(B), jour, 2);
         B.Personnes(s, 2, 2);
         s->FixerTauxRemiseHebergement(1000);
         ASSERT_EQ(s->Vente()->TotalDu(), 19000 - 1900 + 3000);
         Payer(B, s->Vente(), 20100, "Espèce");
       },
       // VAT as the invoice prints it: 171,00 at 20 % holds 28,50; the two
       // extra beds 1,36 each at 10 %.
       {{client, 0}, {numero("413"), Absent}, {numero("53"), 20100}, {numero("445"), -(2850 + 272)}},
       0, 17, {"201", "0", "201", "0"}},
      {"a gift-box voucher of 30,00, 5,00 of it the partner's, not paid back",
       [jour](TBaseEssai& B) {
         TVente* v = B.Vente(jour);
         AjouterRepasVente(*B, v, 10000, jour, "70611");
         AjouterBonCoffret(*B, v, 3000, 500);
       },
       {{numero("5121"), Absent}},
       0, 0, {}},
      {"the same voucher paid back",
       [jour](TBaseEssai& B) {
         TVente* v = B.Vente(jour);
         AjouterRepasVente(*B, v, 10000, jour, "70611");
         B->TableRelationFactureCoffret->BasculerRembourse(AjouterBonCoffret(*B, v, 3000, 500));
       },
       {{numero("5121"), 2500}},
       0, 0, {}},
      {"a voucher paid back, its invoice re-issued since: the copy takes the original's reimbursement",
       [jour](TBaseEssai& B) {
         TVente* v = B.Vente(jour);
         AjouterRepasVente(*B, v, 10000, jour, "70611");
         TRelationFactureCoffret* bon = AjouterBonCoffret(*B, v, 3000, 500);
         B->TableRelationFactureCoffret->BasculerRembourse(bon);
         const TFacture* premiere = v->Facture();
         ValiderFacture(*B, v->Facture());
         ASSERT_NE(v->FactureModifiable(), premiere);
         ASSERT_EQ(v->NombreCoffrets(), 1);
       },
       {{numero("5121"), 2500}},
       0, 0, {}},
      // (Its entries book the partner's net once it has paid.)
      {"a sale through an agency that has not paid", [venteAgence](TBaseEssai& B) { venteAgence(B, false); },
       {{numero("5121"), Absent}},
       0, 0, {}, false},
      {"a sale through an agency that has paid", [venteAgence](TBaseEssai& B) { venteAgence(B, true); },
       {{numero("5121"), 16000}},
       0, 0, {}},
      {"a movement credits one account and debits the other",
       [jour](TBaseEssai& B) { Mouvement(B, jour, "101", "5121", 500000); },
       {{numero("101"), -500000}, {numero("5121"), 500000}},
       1, 2, {"5000", "0"}},
      {"150,00 of depreciation on the link to 21 shows without postings",
       [](TBaseEssai& B) {
         auto* lien = static_cast<TRelationCompteBilan*>(
             B->TableRelationCompteBilan->ChercherLien(5, Compte(B, "21")->Id));
         ASSERT_NE(lien, nullptr);
         lien->SetAmortissement(B->ExerciceCourant()->Id, 15000);
       },
       {{numero("21"), Absent}},
       0, 5, {"0", "150", "-150", "0"}},
      {"the net is rounded once: 150,50 - 49,50 is 101, not 150 - 50",
       [jour](TBaseEssai& B) {
         Mouvement(B, jour, "101", "21", 15050);
         static_cast<TRelationCompteBilan*>(B->TableRelationCompteBilan->ChercherLien(5, Compte(B, "21")->Id))
             ->SetAmortissement(B->ExerciceCourant()->Id, 4950);
       },
       {{numero("21"), 15050}},
       0, 5, {"150", "50", "101", "0"}},
      {"a liabilities heading with a debit balance shows its sign",
       [jour](TBaseEssai& B) { Mouvement(B, jour, "5121", "101", 20000); },
       {{numero("101"), 20000}},
       1, 2, {"-200", "0"}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TBaseEssai b;
    c.Preparer(b);
    TTableDataBilan t(b.Base.get());
    t.SetExercice(b->ExerciceCourant());
    for (const auto& [compte, solde] : c.Comptes) {
      const std::string n = compte(b);
      SCOPED_TRACE(n);
      EXPECT_EQ(Solde(b, t, n, t.IdExercice), solde);
    }
    // The gross assets are the liabilities (a depreciation typed alone
    // has no counterpart).
    if (c.Equilibre) {
      EXPECT_EQ(Actif(t).back()[0], Passif(t).back()[0]);
    }
    if (c.Position) {
      const std::vector<TTextes> cote = c.Cote == 0 ? Actif(t) : Passif(t);
      EXPECT_EQ(cote[static_cast<size_t>(c.Position - 1)], c.Textes);
    }
  }
}

// --- accounts that are gone ---------------------------------------------------------------------------

TEST_F(EtatsFinanciers, UnCompteSupprimeDUnMouvementOuDUnLienEstLaisseDeCote) {
  TBaseEssai b;
  Mouvement(b, Jour(2026, 5, 1), "707", "6064", 4500);
  Mouvement(b, Jour(2026, 5, 2), "5121", "21", 30000);
  Mouvement(b, Jour(2026, 5, 3), "5121", "645", 7000);
  auto* lien21 =
      static_cast<TRelationCompteBilan*>(b->TableRelationCompteBilan->ChercherLien(5, Compte(b, "21")->Id));
  ASSERT_NE(lien21, nullptr);
  lien21->SetAmortissement(b->ExerciceCourant()->Id, 15000);
  // The debit account of the first movement, and the accounts of the
  // links to 21 and to 64, leave the chart; the movements and links stay.
  for (const char* n : {"6064", "21", "64"}) {
    TCompte* c = Compte(b, n);
    ASSERT_TRUE(b->TableCompte->SupprimerCompte(c));
  }
  ASSERT_NE(b->TableRelationCompteResultat->Nombre(), 0);

  TTableDataResultat r(b.Base.get());
  r.SetExercice(b->ExerciceCourant());
  // 707 is still credited, nothing is kept for the account that is gone;
  // the link to 64 brings nothing, not even its former sub-account 645.
  EXPECT_EQ(Produits(r)[1], (TTextes{"45", "0"}));
  EXPECT_EQ(Charges(r)[1], (TTextes{"0", "0"}));
  EXPECT_EQ(Charges(r)[8], (TTextes{"0", "0"}));
  for (const TKOVAArticle* a : r.Comptes->Articles) {
    const auto* e = static_cast<const TResultatCompte*>(a);
    EXPECT_NE(e->Compte(), nullptr) << e->IdCompte;
  }

  TTableDataBilan t(b.Base.get());
  t.SetExercice(b->ExerciceCourant());
  for (const TKOVAArticle* a : t.Comptes->Articles)
    EXPECT_NE(b->TableCompte->ChercherParId(static_cast<const TBilanCompte*>(a)->IdCompte), nullptr);
  // The link to 21 keeps the depreciation typed for it.
  EXPECT_EQ(Actif(t)[4], (TTextes{"0", "150", "-150", "0"}));
  EXPECT_EQ(Actif(t)[15], (TTextes{"-370", "0", "-370", "0"}));
}

// --- fiscal years ---------------------------------------------------------------------------------------

TEST_F(EtatsFinanciers, SansExercicePrecedentNiExercice) {
  TBaseEssai b;
  Mouvement(b, Jour(2026, 5, 1), "707", "53", 4500);
  TTableDataResultat r(b.Base.get());
  TTableDataBilan t(b.Base.get());
  const TExercice* n = b->ExerciceCourant();
  ASSERT_EQ(b->TableExercice->Nombre(), 1);
  const int ouvertures = Patience.Ouvertures;

  r.SetExercice(n);
  t.SetExercice(n);
  EXPECT_EQ(r.LibelleExercice(), "exercice 2026");
  EXPECT_EQ(r.ExercicePrecedent(), nullptr);
  EXPECT_EQ(r.LibelleExercicePrecedent(), "Exercice n-1");
  EXPECT_EQ(t.LibelleExercicePrecedent(), "Exercice n-1");
  // The profit of 45,00 balances the charges side.
  EXPECT_EQ(Charges(r), Attendu(*b->TableRubriqueResultat, 0, 2, {{18, {"45", "0"}}, {19, {"45", "0"}}}));
  EXPECT_EQ(Produits(r), Attendu(*b->TableRubriqueResultat, 1, 2,
                                 {{2, {"45", "0"}}, {13, {"45", "0"}}, {16, {"45", "0"}}, {18, {"45", "0"}}}));
  EXPECT_EQ(Actif(t), Attendu(*b->TableRubriqueBilan, 0, 4,
                              {{17, {"45", "0", "45", "0"}},
                               {18, {"45", "0", "45", "0"}},
                               {20, {"45", "0", "45", "0"}}}));
  // One progress window each, over the one movement and the headings once.
  EXPECT_EQ(Patience.Ouvertures, ouvertures + 2);
  EXPECT_EQ(Patience.Maximum, 1 + 40);
  EXPECT_EQ(Patience.Titres.back(), "Traitement en cours");

  // Forgetting the fiscal year keeps the rows.
  r.SetExercice(nullptr);
  EXPECT_EQ(r.IdExercice, 0);
  EXPECT_EQ(r.Nombre(), 19);
  EXPECT_EQ(r.LibelleExercice(), "");
  // Without a fiscal year the statement is empty and no window opens.
  r.Calculer();
  t.IdExercice = 999;
  t.Calculer();
  EXPECT_EQ(r.Nombre(), 0);
  EXPECT_EQ(r.Comptes->Nombre(), 0);
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_EQ(Patience.Ouvertures, ouvertures + 2);
}

// --- two fiscal years under the default headings ------------------------------------------------------------

TEST_F(EtatsFinanciers, LeNetDeLExercicePrecedentDeduitSonPropreAmortissement) {
  // An asset of 300,00 on 21 bought in 2026, depreciated 150,00 in 2026
  // and 60,00 in 2027: the balance sheet of 2027 shows 2026's net as
  // 300,00 less 2026's depreciation, and 2027's own depreciation beside.
  TBaseEssai b;
  b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
  TExercice* n = Exercice(b, 2027);
  TExercice* p = Exercice(b, 2026);
  ASSERT_TRUE(n && p);
  Mouvement(b, Jour(2026, 2, 1), "101", "21", 30000);
  auto* lien =
      static_cast<TRelationCompteBilan*>(b->TableRelationCompteBilan->ChercherLien(5, Compte(b, "21")->Id));
  ASSERT_NE(lien, nullptr);
  lien->SetAmortissement(p->Id, 15000);
  lien->SetAmortissement(n->Id, 6000);
  TTableDataBilan t(b.Base.get());
  t.SetExercice(n);
  // The asset is carried into 2027; each year's depreciation is its own.
  EXPECT_EQ(Actif(t)[4], (TTextes{"300", "60", "240", "150"}));
  // The same sheet for 2026: its own depreciation, no year before it.
  t.SetExercice(p);
  EXPECT_EQ(Actif(t)[4], (TTextes{"300", "150", "150", "0"}));
}

TEST_F(EtatsFinanciers, DeuxExercicesSousLesRubriquesParDefaut) {
  TBaseEssai b;
  b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
  THebergement* h = Unite(b);
  TCompte* materiel = b->TableCompte->AjouterCompte("2183", "Matériel de bureau");
  materiel->SetIdTVA(Compte(b, "606101")->IdTVA());

  // 2026. Sale A: two nights for three adults and a child (95,00 and an
  // extra bed of 15,00 a night), 10 % off the nights: 171,00 + 30,00 due,
  // 150,00 paid in cash.
  TSejour* a = b.Reservation(h, Jour(2026, 3, 1), 2);
  b.Personnes(a, 3, 1);
  a->FixerTauxRemiseHebergement(1000);
  ASSERT_EQ(a->Vente()->TotalDu(), 17100 + 3000);
  Payer(b, a->Vente(), 15000, "Espèce");
  Depense(b, Jour(2026, 4, 10), 12000, "606101", "Chèque");              // 20 %: 100,00 + 20,00
  Depense(b, Jour(2026, 5, 5), 5000, "6063", "Espèce")->NoteDeFrais = 1;  // not paid back: left out
  Depense(b, Jour(2026, 9, 1), 60000, "2183", "Chèque");                 // an asset: 500,00 + 100,00
  Mouvement(b, Jour(2026, 1, 15), "101", "5121", 1000000);               // capital brought in
  Mouvement(b, Jour(2026, 6, 30), "5121", "6068", 3550);                 // bank fees

  // 2027. Sale B: two nights for two adults and two children, 12,34 off
  // the nights: 177,66 + 30,00 due, paid by cheque. Sale C: a meal of
  // 40,00 (no VAT), unpaid.
  TSejour* s = b.Reservation(h, Jour(2027, 3, 1), 2);
  b.Personnes(s, 2, 2);
  s->FixerMontantRemiseHebergement(1234);
  ASSERT_EQ(s->Vente()->TotalDu(), 17766 + 3000);
  b->TablePaiement->FixerDate(Payer(b, s->Vente(), 20766, "Chèque"), Jour(2027, 3, 3));
  TVente* c = b.Vente(Jour(2027, 6, 10));
  AjouterRepasVente(*b, c, 4000, Jour(2027, 6, 10), "70131");
  Depense(b, Jour(2027, 2, 1), 24000, "6072", "Espèce");  // 20 %: 200,00 + 40,00
  TDepense* note = Depense(b, Jour(2027, 5, 20), 3300, "6075", "Espèce");  // 2,1 %: 32,32 + 0,68
  note->NoteDeFrais = 1;
  note->DateRemboursement = Jour(2027, 5, 25);
  Mouvement(b, Jour(2027, 4, 1), "707", "53", 4500);       // goods sold over the counter
  Mouvement(b, Jour(2027, 7, 1), "5121", "129", 123456);   // a loss carried
  Mouvement(b, Jour(2027, 8, 1), "6064", "53", 1000);      // a credit on a charge account lowers it

  TExercice* n = Exercice(b, 2027);
  ASSERT_NE(n, nullptr);

  // The income statement. Charges: 606 and 607 with their sub-accounts,
  // as the purchases journal posts them, without each expense's VAT. 2027:
  // 6072 240,00 -> 200,00; 6075 33,00 -> 32,32; less the credit of 10,00 on
  // 6064: 222,32. 2026: 606101 120,00 -> 100,00; 6068 35,50: 135,50, a tie
  // kept even. The profit balances them: 38,01 and 34,28, the books' own.
  TTableDataResultat r(b.Base.get());
  r.SetExercice(n);
  EXPECT_EQ(r.LibelleExercice(), "exercice 2027");
  EXPECT_EQ(r.LibelleExercicePrecedent(), "exercice 2026");
  const TTextes charges = {"222", "136"};
  const TTextes total = {"260", "170"};
  EXPECT_EQ(Charges(r), Attendu(*b->TableRubriqueResultat, 0, 2,
                                {{2, charges}, {14, charges}, {17, charges}, {18, {"38", "34"}}, {19, total}}));
  EXPECT_EQ(r.Resultat(n->Id), 3801);
  EXPECT_EQ(r.Resultat(Exercice(b, 2026)->Id), 3428);
  // Products, as the sales journal posts them. 707: 45,00 in 2027. 701 and
  // 706: 2027: 70612 177,66 -> 148,05; 70613 30,00 -> 27,28 (the extra
  // beds' VAT as the invoice prints it, 1,36 a night); 70131 40,00:
  // 215,33. 2026: 70612 171,00 -> 142,50; 70613 27,28: 169,78.
  EXPECT_EQ(Produits(r), Attendu(*b->TableRubriqueResultat, 1, 2,
                                 {{2, {"45", "0"}}, {3, {"215", "170"}}, {13, total}, {16, total}, {18, total}}));
  // Expenses, sales and movements of both years, the headings twice.
  EXPECT_EQ(Patience.Maximum, (3 + 1 + 2) + (2 + 2 + 3) + (19 + 18) * 2);

  // The balance sheet, each year's balances carried into the next. Assets,
  // 2026: 2183 500,00; customers 51,00 (sale A); bank 10 000,00 - 120,00 -
  // 600,00 - 35,50 = 9 244,50; cash 150,00; 9 945,50 in all (a tie kept
  // even). 2027: 2183 still 500,00; customers 91,00 (sale C's 40,00 more);
  // bank 9 244,50 + 207,66 - 1 234,56 = 8 217,60; cash 150,00 + 45,00 +
  // 10,00 - 240,00 - 33,00 = -68,00.
  TTableDataBilan t(b.Base.get());
  t.SetExercice(n);
  EXPECT_EQ(Actif(t), Attendu(*b->TableRubriqueBilan, 0, 4,
                              {{5, {"500", "0", "500", "500"}},
                               {7, {"500", "0", "500", "500"}},
                               {13, {"91", "0", "91", "51"}},
                               {16, {"8218", "0", "8218", "9244"}},
                               {17, {"-68", "0", "-68", "150"}},
                               {18, {"8241", "0", "8241", "9446"}},
                               {20, {"8741", "0", "8741", "9946"}}}));
  // Liabilities: capital 10 000,00. The result of 2026, 34,28 (169,78 of
  // products in the books, whose extra beds carry the 2,72 of VAT their
  // invoice prints, less 135,50 of charges), carried forward into 2027 with
  // the loss of 1 234,56 booked on 129: -1 200,28. The result of 2027:
  // 260,33 of products less 222,32 of charges (the credit on 6064 lowers
  // them): 38,01. VAT: 31,22 collected less 120,00 paid in 2026, then 32,33
  // less 40,68. Each year balances.
  EXPECT_EQ(Passif(t), Attendu(*b->TableRubriqueBilan, 1, 2,
                               {{2, {"10000", "10000"}},
                                {8, {"-1200", "0"}},
                                {9, {"38", "34"}},
                                {11, {"8838", "10034"}},
                                {17, {"-97", "-89"}},
                                {18, {"-97", "-89"}},
                                {20, {"8741", "9946"}}}));
  EXPECT_EQ(t.Resultat(n->Id), 3801);
  EXPECT_EQ(t.Resultat(Exercice(b, 2026)->Id), 3428);
  // The income statement's books kept the end of 2026 (2027's reopening):
  // the documents of 2027 alone are walked for its end, the headings twice.
  EXPECT_EQ(Patience.Maximum, (2 + 2 + 3) + (20 + 20) * 2);
  // The sums behind them, up to each year's end.
  EXPECT_EQ(Sommes(b, t, "5121", n->Id), (TSommes{1000000 + 20766, 12000 + 60000 + 3550 + 123456}));
  EXPECT_EQ(Sommes(b, t, "5121", Exercice(b, 2026)->Id), (TSommes{1000000, 12000 + 60000 + 3550}));
  EXPECT_EQ(Solde(b, t, "411", n->Id), 5100 + 4000);
  EXPECT_EQ(Solde(b, t, "4131", n->Id), Absent);
  EXPECT_EQ(Sommes(b, t, "401", n->Id), (TSommes{12000 + 60000 + 24000 + 3300, 12000 + 60000 + 24000 + 3300}));
  // The VAT accounts together: what is collected less what is paid.
  EXPECT_EQ(Solde(b, t, "445", n->Id), -(3122 - 12000 + 3233 - 4068));
}
