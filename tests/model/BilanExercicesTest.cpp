// The balance sheet year after year: the accounts of classes 1 to 5 at
// each year's end with everything before carried forward, the year's
// result (the income statement's, before any closing entry too), a new
// base's headings taking in every account the program posts to, and an
// older base's headings kept, with the accounts they leave out named.
#include <map>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/Rubrique.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/SoldesExercice.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class BilanExercices : public TestKova {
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
  static TExercice* Exercice(TBaseEssai& B, int Annee) { return B->TableExercice->ChercherParDate(Jour(Annee, 1, 1)); }

  // An expense of the day booking the amount (VAT included) to the account,
  // paid by that means.
  static TDepense* Depense(TBaseEssai& B, TJour Date, int32_t Montant, const char* NumeroCompte, const char* Moyen) {
    TDepense* d = B->TableDepense->AjouterDepense(Date);
    EXPECT_NE(d, nullptr);
    if (!d) return nullptr;
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Montant);
    c->SetIdCompte(Compte(B, NumeroCompte)->Id);
    B->TableComposantTarifDepense->Replacer(c);
    B->TableDepense->SetNaturePaiement(d, B->TableNaturePaiement->NatureParNom(CP(Moyen)));
    return d;
  }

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

  // A payment of the sale on that day by that means.
  static TPaiement* Payer(TBaseEssai& B, TVente* V, TJour Date, int32_t Montant, const char* Moyen) {
    std::unique_ptr<TPaiement> p = B->TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetDate(Date);
    p->SetHote(V->Hote());
    p->SetNaturePaiement(B->TableNaturePaiement->NatureParNom(CP(Moyen)));
    TPaiement* r = B->TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }

  // The texts of a heading of a side at a position (from 1): assets
  // gross, depreciation, net, net n-1; liabilities n, n-1.
  static std::vector<std::string> Textes(const TTableDataBilan& T, uint8_t Cote, int Position) {
    int k = 0;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TDataBilan* l = T.LigneTriee(i);
      if (!(Cote == 0 ? l->IdRubriqueActif : l->IdRubriquePassif)) continue;
      if (++k != Position) continue;
      if (Cote == 0) return {l->NetActif, l->NetActifPrecedent};
      return {l->MontantPassif, l->MontantPassifPrecedent};
    }
    return {};
  }

  // The income statement's result of the year: its products less its
  // charges under the default headings (their grand totals).
  // The income statement's result, whose profit or loss line balances its
  // two grand totals.
  static int32_t ResultatDuCompteDeResultat(TBaseEssai& B, const TExercice& E) {
    TTableDataResultat r(B.Base.get());
    r.SetExercice(&E);
    const TTableRubriqueResultat& rubriques = *B->TableRubriqueResultat;
    int32_t totaux[2] = {0, 0};
    for (uint8_t cote : {uint8_t{0}, uint8_t{1}})
      for (int i = 0; i < rubriques.NombreRubriques(cote); ++i)
        if (auto* h = static_cast<const TRubriqueResultat*>(rubriques.RubriqueDuCote(i, cote)); h->TotalGeneral)
          totaux[cote] = r.MontantRubrique(*h, E.Id);
    EXPECT_EQ(totaux[1], totaux[0]);
    return r.Resultat(E.Id);
  }

  TFicheMereEssai Fiche;
};

// Default headings: assets 13 customers, 16 bank, 17 cash, 20 grand
// total; liabilities 2 capital, 8 balance carried forward, 9 result, 17
// other debts (VAT), 20 grand total.
constexpr int Clients = 13, Banque = 16, Caisse = 17, TotalActif = 20;
constexpr int Capital = 2, Report = 8, Resultat = 9, Autres = 17, TotalPassif = 20;

}  // namespace

// Three fiscal years. 2026: capital of 20 000,00 in the bank; a December
// sale of 201,00 (nights at 20 % with a child and a 10 % discount, extra
// beds at 10 %) of which 150,00 is paid in cash, 51,00 left due; an expense
// of 120,00 (20,00 of VAT) paid by cheque. 2027: a sale of 207,66 paid by
// cheque; 60,00 of goods (10,00 of VAT) paid in cash. 2028, in progress:
// 45,00 of goods sold over the counter. 2026 and 2027 are closed when their
// result is known (88 debited, 120 credited).
TEST_F(BilanExercices, TroisExercicesReportesEtEquilibres) {
  TBaseEssai b;
  b->TableExercice->CreerJusquA(Jour(2028, 12, 31));
  TExercice* e26 = Exercice(b, 2026);
  TExercice* e27 = Exercice(b, 2027);
  TExercice* e28 = Exercice(b, 2028);
  ASSERT_TRUE(e26 && e27 && e28);
  THebergement* h = b.Hebergement("Chambre 1");
  h->Capacite = 6;
  b.TarifNuit(h, 2, b->PremierJour(), 8000);
  b.TarifNuit(h, 3, b->PremierJour(), 9500);
  b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");

  Mouvement(b, Jour(2026, 1, 10), "101", "5121", 2000000);
  TSejour* a = b.Reservation(h, Jour(2026, 12, 1), 2);
  b.Personnes(a, 3, 1);
  a->FixerTauxRemiseHebergement(1000);
  ASSERT_EQ(a->Vente()->TotalDu(), 17100 + 3000);
  Payer(b, a->Vente(), Jour(2026, 12, 3), 15000, "Espèce");
  Depense(b, Jour(2026, 11, 10), 12000, "606101", "Chèque");

  TSejour* s = b.Reservation(h, Jour(2027, 3, 1), 2);
  b.Personnes(s, 2, 2);
  s->FixerMontantRemiseHebergement(1234);
  ASSERT_EQ(s->Vente()->TotalDu(), 17766 + 3000);
  Payer(b, s->Vente(), Jour(2027, 3, 3), 20766, "Chèque");
  Depense(b, Jour(2027, 2, 1), 6000, "6072", "Espèce");

  Mouvement(b, Jour(2028, 4, 1), "707", "53", 4500);

  // Each year's result is the income statement's, before its closing and
  // after: 2026 142,50 + 27,28 - 100,00; 2027 148,05 + 27,28 - 50,00 (the
  // two extra beds of each sale carry the 2,72 of VAT their invoice prints).
  TTableDataBilan t(b.Base.get());
  for (const auto& [e, attendu] : {std::pair{e26, 6978}, std::pair{e27, 12533}}) {
    SCOPED_TRACE(e->Libelle);
    t.SetExercice(e);
    EXPECT_EQ(t.Resultat(e->Id), attendu);
    EXPECT_EQ(ResultatDuCompteDeResultat(b, *e), attendu);
    Mouvement(b, e->Fin, "120", "88", attendu);
    t.Calculer();
    EXPECT_EQ(t.Resultat(e->Id), attendu);
    EXPECT_EQ(Textes(t, 1, Resultat)[0], std::to_string((attendu + 50) / 100));
  }
  // The year in progress, before any closing entry.
  t.SetExercice(e28);
  EXPECT_EQ(t.Resultat(e28->Id), 4500);
  EXPECT_EQ(ResultatDuCompteDeResultat(b, *e28), 4500);
  EXPECT_EQ(t.MessageComptesNonLies(), "");

  // VAT collected: 28,50 + 2,73 in 2026, 29,61 + 2,73 in 2027; paid: 20,00
  // and 10,00. The balances carry forward, the results of the years before
  // as the balance carried forward; each year balances.
  struct TAnnee {
    TExercice* E;
    std::map<int, std::vector<std::string>> Actif, Passif;
  };
  const TAnnee annees[] = {
      {e26,
       {{Clients, {"51", "0"}}, {Banque, {"19880", "0"}}, {Caisse, {"150", "0"}}, {TotalActif, {"20081", "0"}}},
       {{Capital, {"20000", "0"}},
        {Report, {"0", "0"}},
        {Resultat, {"70", "0"}},
        {Autres, {"11", "0"}},
        {TotalPassif, {"20081", "0"}}}},
      {e27,
       {{Clients, {"51", "51"}},
        {Banque, {"20088", "19880"}},
        {Caisse, {"90", "150"}},
        {TotalActif, {"20229", "20081"}}},
       {{Capital, {"20000", "20000"}},
        {Report, {"70", "0"}},
        {Resultat, {"125", "70"}},
        {Autres, {"34", "11"}},
        {TotalPassif, {"20229", "20081"}}}},
      {e28,
       {{Clients, {"51", "51"}},
        {Banque, {"20088", "20088"}},
        {Caisse, {"135", "90"}},
        {TotalActif, {"20274", "20229"}}},
       {{Capital, {"20000", "20000"}},
        {Report, {"195", "70"}},
        {Resultat, {"45", "125"}},
        {Autres, {"34", "34"}},
        {TotalPassif, {"20274", "20229"}}}},
  };
  for (const TAnnee& y : annees) {
    SCOPED_TRACE(y.E->Libelle);
    t.SetExercice(y.E);
    for (const auto& [position, textes] : y.Actif) EXPECT_EQ(Textes(t, 0, position), textes) << position;
    for (const auto& [position, textes] : y.Passif) EXPECT_EQ(Textes(t, 1, position), textes) << position;
    EXPECT_TRUE(t.ComptesNonLies.empty());
  }
}

// The year's result is what its charges and products make outside the
// closing journal: an entry of that journal that closes a product account
// into the result account leaves the result as it was; the same entry in
// another journal is a change of the product, and the equity it moves is
// carried forward. 1 000,00 of services sold over the counter in 2026,
// 706 debited and 120 credited by as much on the year's last day.
TEST_F(BilanExercices, LesEcrituresDuJournalDeClotureNeFontPasLeResultat) {
  const struct {
    const char* Nom;
    uint8_t Journal;
    int32_t Resultat;
    const char* Report;
  } Cas[] = {
      {"journal de cloture", TJournal::GenreCloture, 100000, "0"},
      {"operations diverses", TJournal::GenreOperationsDiverses, 0, "1000"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseEssai b;
    TExercice* e = Exercice(b, 2026);
    Mouvement(b, Jour(2026, 5, 1), "706", "53", 100000);
    Mouvement(b, Jour(2026, 12, 31), "120", "706", 100000)->SetJournal(b->TableJournaux->ChercherParGenre(C.Journal));
    TTableDataBilan t(b.Base.get());
    t.SetExercice(e);
    EXPECT_EQ(t.Resultat(e->Id), C.Resultat);
    EXPECT_EQ(Textes(t, 1, Resultat)[0], std::to_string(C.Resultat / 100));
    EXPECT_EQ(Textes(t, 1, Report)[0], C.Report);
    EXPECT_EQ(Textes(t, 1, TotalPassif)[0], "1000");
    EXPECT_EQ(Textes(t, 0, TotalActif)[0], "1000");
  }
}

// A base made before the headings took every account in: its own links
// stay; the accounts with a balance that no heading takes are named on the
// screen, and the sheet does not balance by them.
TEST_F(BilanExercices, UneAncienneBaseGardeSesLiensEtNommeCeQuiManque) {
  TBaseEssai b;
  TTableRelationCompteBilan& liens = *b->TableRelationCompteBilan;
  // The links of the earlier default set only.
  for (const char* n : {"410", "411", "413", "47", "110", "401", "445", "447"}) {
    for (int i = liens.Nombre() - 1; i >= 0; --i) {
      auto* l = static_cast<TRelationCompteBilan*>(liens.Articles[size_t(i)]);
      if (l->Compte() == Compte(b, n)) {
        ASSERT_TRUE(liens.SupprimerLien(l));
      }
    }
  }
  const int gardes = liens.Nombre();
  Mouvement(b, Jour(2026, 1, 10), "101", "5121", 100000);
  Depense(b, Jour(2026, 3, 10), 12000, "606101", "Chèque");
  TVente* v = b.Vente(Jour(2026, 4, 1));
  AjouterRepasVente(*b, v, 5000, Jour(2026, 4, 1), "70611");

  TTableDataBilan t(b.Base.get());
  t.SetExercice(b->ExerciceCourant());
  EXPECT_EQ(liens.Nombre(), gardes);
  // The expense's VAT and the unpaid meal are somewhere in 41 and 445.
  std::vector<std::string> nommes;
  for (int32_t id : t.ComptesNonLies) nommes.push_back(b->TableCompte->ChercherParId(id)->Numero);
  ASSERT_FALSE(nommes.empty());
  for (const std::string& n : nommes) EXPECT_TRUE(n.rfind("41", 0) == 0 || n.rfind("445", 0) == 0) << n;
  const std::string message = Cp1252VersUtf8(t.MessageComptesNonLies());
  EXPECT_EQ(message.rfind(nommes.size() > 1 ? "Attention : les comptes " : "Attention : le compte ", 0), 0u)
      << message;
  for (const std::string& n : nommes) EXPECT_NE(message.find(n), std::string::npos) << n;
  EXPECT_NE(message.find("aucune rubrique du bilan."), std::string::npos);
  // Nothing left out once the headings take them again.
  const TRubrique* autres = b->TableRubriqueBilan->RubriqueDuCote(Autres - 1, 1);
  const TRubrique* clients = b->TableRubriqueBilan->RubriqueDuCote(Clients - 1, 0);
  ASSERT_TRUE(autres && clients);
  liens.AjouterLien(autres->Id, Compte(b, "445")->Id);
  for (const char* n : {"410", "411", "413"}) liens.AjouterLien(clients->Id, Compte(b, n)->Id);
  t.Calculer();
  EXPECT_TRUE(t.ComptesNonLies.empty());
  EXPECT_EQ(t.MessageComptesNonLies(), "");
  EXPECT_EQ(Textes(t, 0, TotalActif), Textes(t, 1, TotalPassif));
}

// An expense added after the books were read, its amount then typed
// through its tariff's component (a change that marks every expense at
// once): the kept years' ends take it in, as a walk from nothing does.
TEST_F(BilanExercices, UneDepenseNouvelleChiffreeParSonTarifEntreDansLesSoldesGardes) {
  const bool verification = VerificationPrix();
  SetVerificationPrix(false);
  {
    TBaseEssai b;
    b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
    TExercice* e27 = Exercice(b, 2027);
    Mouvement(b, Jour(2026, 1, 10), "101", "5121", 2000000);
    TSoldesExercices& soldes = b->SoldesExercices();
    ASSERT_NE(soldes.Soldes(e27), nullptr);
    TDepense* d = b->TableDepense->AjouterDepense(Jour(2026, 6, 1));
    ASSERT_NE(d, nullptr);
    b->TableDepense->SetNaturePaiement(d, b->TableNaturePaiement->NatureParNom(CP("Chèque")));
    // Read again while it is of 0: nothing of it is kept.
    ASSERT_NE(soldes.Soldes(e27), nullptr);
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(12000);
    c->SetIdCompte(Compte(b, "606101")->Id);
    b->TableComposantTarifDepense->Replacer(c);
    ASSERT_EQ(d->MontantTTC(), 12000);
    const TSoldesExercice* s = soldes.Soldes(e27);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(d->CompteReglement(), nullptr);
    const TSommesCompte* reglement = s->Sommes(d->CompteReglement()->Id);
    ASSERT_NE(reglement, nullptr);
    EXPECT_EQ(reglement->Credit, 12000);
    EXPECT_EQ(soldes.Ecarts(), "");
  }
  SetVerificationPrix(verification);
}
