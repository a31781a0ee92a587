// The general ledger of a fiscal year: the postings of its sales (children,
// extra beds, two VAT rates, a discount, payments), its expenses and its
// manual movements, account by account with running balances.
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/GrandLivre.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

const TJour Mars1GrandLivre = Jour(2027, 3, 1);

// One row as the tests read it.
struct TRangee {
  int Genre = 0;
  std::string Compte;
  std::string Journal;
  int32_t Debit = 0;
  int32_t Credit = 0;
  int32_t Solde = 0;
  bool operator==(const TRangee&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TRangee& R) {
  return O << "{" << R.Genre << ", " << R.Compte << ", " << R.Journal << ", " << R.Debit << ", " << R.Credit << ", "
           << R.Solde << "}";
}

class GrandLivreTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
    B = std::make_unique<TBaseEssai>();
    // Every year up to 2028; 2027 is the current one.
    (*B)->TableExercice->CreerJusquA(Jour(2028, 6, 1));
    Annee(Mars1GrandLivre);
    Livre.BaseDonnees = B->Base.get();
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  TKOVABase& Base() { return **B; }
  TCompte* Compte(const std::string& Numero) {
    TCompte* c = Base().TableCompte->ChercherParNumero(Numero);
    EXPECT_NE(c, nullptr) << Numero;
    return c;
  }
  // The fiscal year of the day becomes the current one.
  void Annee(TJour Jour) {
    TExercice* e = Base().TableExercice->ChercherParDate(Jour);
    ASSERT_NE(e, nullptr);
    Base().TableExercice->SelectionnerSeul(e->Id);
  }

  // A unit with levels of two and three persons at 80,00 and 95,00 a night
  // (20 %) and extra beds at 15,00 (10 %).
  THebergement* Unite() {
    THebergement* h = B->Hebergement("Chambre 1");
    h->Capacite = 6;
    B->TarifNuit(h, 2, Base().PremierJour(), 8000);
    B->TarifNuit(h, 3, Base().PremierJour(), 9500);
    B->TarifLitSupp(h, Base().PremierJour(), 1500, "70613");
    return h;
  }
  // Two nights from the day for three adults and a child (one extra bed a
  // night), 10,00 off the extra beds: 190,00 at 20 % and 20,00 at 10 %.
  TSejour* SejourFamille(TJour Jour) {
    TSejour* s = B->Reservation(H ? H : (H = Unite()), Jour, 2);
    B->Personnes(s, 3, 1);
    s->FixerMontantRemiseLitSupp(1000);
    return s;
  }

  TPaiement* Payer(TVente* V, int32_t Montant, const char* Moyen, TCompteBancaire* Banque = nullptr) {
    std::unique_ptr<TPaiement> p = Base().TablePaiement->NouveauPaiement(V);
    p->SetMontant(Montant);
    p->SetHote(V->Hote());
    p->SetNaturePaiement(Base().TableNaturePaiement->NatureParNom(CP(Moyen)));
    TPaiement* r = Base().TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    if (r && Banque)
      Base().TablePaiement->FixerReleveBancaire(r, Base().TableReleveBancaire->ReleveDeLaDate(r->Date(), Banque));
    return r;
  }

  TMouvementCompte* Mouvement(const char* Credit, const char* Debit, int32_t Montant, TJour Jour,
                              const std::string& Libelle = "Virement interne") {
    TMouvementCompte* m = Base().TableMouvementCompte->AjouterMouvement();
    EXPECT_NE(m, nullptr);
    m->SetDate(Jour);
    m->SetExercice(Base().TableExercice->ChercherParDate(Jour));
    m->SetCompteCredit(Credit ? Compte(Credit) : nullptr);
    m->SetCompteDebit(Debit ? Compte(Debit) : nullptr);
    m->SetJournal(Base().TableJournaux->JournalOperationsDiverses());
    m->Montant = Montant;
    m->Libelle = Libelle;
    return m;
  }

  // An expense of the day whose components book those amounts (VAT
  // included) to those accounts.
  TDepense* Depense(TJour Jour, const std::vector<std::pair<int32_t, const char*>>& Composants) {
    TDepense* d = Base().TableDepense->AjouterDepense(Jour);
    EXPECT_NE(d, nullptr);
    if (!d) return nullptr;
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Composants.front().first);
    c->SetIdCompte(Compte(Composants.front().second)->Id);
    Base().TableComposantTarifDepense->Replacer(c);
    for (size_t i = 1; i < Composants.size(); ++i)
      Base().TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id, Compte(Composants[i].second)->Id,
                                                          Composants[i].first);
    d->Libelle = "Fournitures";
    d->NumeroFacture = "F12";
    return d;
  }

  std::vector<TRangee> Rangees() const {
    std::vector<TRangee> r;
    for (int i = 0; i < Livre.Nombre(); ++i) {
      const TData* d = Livre.Ligne(i);
      r.push_back({d->Genre, d->NumeroCompte(), d->CodeJournal(), d->Debit, d->Credit, d->Solde});
    }
    return r;
  }
  // The postings of one account, in order.
  std::vector<TRangee> Ecritures(const std::string& Numero) const {
    std::vector<TRangee> r;
    for (const TRangee& x : Rangees())
      if (x.Genre == TData::GenreEcriture && x.Compte == Numero) r.push_back(x);
    return r;
  }
  // The total row of each account: number -> (debit, credit, balance).
  std::map<std::string, TRangee> Totaux() const {
    std::map<std::string, TRangee> t;
    for (const TRangee& x : Rangees())
      if (x.Genre == TData::GenreTotal) t[x.Compte] = x;
    return t;
  }

  TFicheMereEssai Fiche;
  std::unique_ptr<TBaseEssai> B;
  THebergement* H = nullptr;
  TTableData Livre;
};

}  // namespace

TEST(GrandLivreSolde, TexteDuSoldeEtDesMontants) {
  const struct {
    int32_t Solde;
    const char* Texte;
  } cas[] = {
      {-1234, "12,34 (D)"}, {50, "0,50 (C)"},        {0, "0,00"},
      {-5, "0,05 (D)"},     {100000, "1000,00 (C)"}, {INT32_MIN, "21474836,48 (D)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Solde);
    EXPECT_EQ(TData::TexteSolde(c.Solde), c.Texte);
  }
  TData d;
  EXPECT_EQ(d.Genre, TData::GenreEcriture);
  EXPECT_EQ(d.GetDebit(), "0,00");
  EXPECT_EQ(d.GetDate(), "");
  d.Credit = 123456;
  d.Date = Jour(2027, 3, 1);
  EXPECT_EQ(d.GetCredit(), "1234,56");
  EXPECT_EQ(d.GetDate(), "01/03/2027");
}

TEST_F(GrandLivreTest, UnExerciceVideDonneUneTableVide) {
  // Documents of another year only.
  SejourFamille(Jour(2026, 7, 1));
  Mouvement("53", "5121", 5000, Jour(2028, 2, 1));
  const int Fermetures = Patience.Fermetures;
  Livre.Calculer();
  EXPECT_EQ(Livre.Nombre(), 0);
  EXPECT_EQ(Livre.Ligne(0), nullptr);
  // The progress window was shown and closed.
  EXPECT_FALSE(Patience.Visible);
  EXPECT_EQ(Patience.Fermetures, Fermetures + 1);
}

TEST_F(GrandLivreTest, UneVenteSansPaiementAvecEnfantsLitsRemiseEtDeuxTaux) {
  TSejour* s = SejourFamille(Mars1GrandLivre);
  TVente* v = s->Vente();
  // 190,00 of nights at 20 % and 30,00 - 10,00 of extra beds at 10 %.
  ASSERT_EQ(v->TotalDu(), 21000);
  ASSERT_EQ(v->Solde(), 21000);
  const std::string client = v->Compte()->Numero;
  const std::string aEtablir = Base().TableCompte->CompteFacturesAEtablir()->Numero;
  Livre.Calculer();

  // The customer account: the total due credited, then debited.
  EXPECT_EQ(Ecritures(client), (std::vector<TRangee>{{2, client, "70", 0, 21000, 21000}, {2, client, "70", 21000, 0, 0}}));
  const std::string ventes = Base().TableJournaux->JournalVentes()->Code;
  const std::string od = Base().TableJournaux->JournalOperationsDiverses()->Code;
  EXPECT_EQ(Ecritures(aEtablir), (std::vector<TRangee>{{2, aEtablir, ventes, 21000, 0, -21000}}));
  // Products without VAT: 190,00 - 31,67 and 20,00 - 1,82.
  EXPECT_EQ(Ecritures("70612"), (std::vector<TRangee>{{2, "70612", ventes, 0, 15833, 15833}}));
  EXPECT_EQ(Ecritures("70613"), (std::vector<TRangee>{{2, "70613", ventes, 0, 1818, 1818}}));
  // Each rate's VAT credited to its own account and debited to the
  // general one, in the miscellaneous operations.
  // (The rates share their general account.)
  int32_t tvaCredit = 0, tvaDebit = 0;
  std::set<std::string> propres, generaux;
  for (const TKOVAArticle* a : Base().TableTVA->Articles) {
    const auto* t = static_cast<const TTVA*>(a);
    if (t->Taux() <= 0 || !t->Compte() || !t->CompteGeneral()) continue;
    propres.insert(t->Compte()->Numero);
    generaux.insert(t->CompteGeneral()->Numero);
  }
  for (const std::string& n : propres)
    for (const TRangee& x : Ecritures(n)) {
      EXPECT_EQ(x.Journal, od);
      tvaCredit += x.Credit;
    }
  for (const std::string& n : generaux)
    for (const TRangee& x : Ecritures(n)) tvaDebit += x.Debit;
  EXPECT_EQ(tvaCredit, 3167 + 182);
  EXPECT_EQ(tvaDebit, 3167 + 182);

  // Blocks: header, titles, postings, total, blank; accounts by number.
  const std::vector<TRangee> r = Rangees();
  std::string precedent;
  for (size_t i = 0; i < r.size();) {
    SCOPED_TRACE(r[i].Compte);
    EXPECT_LT(precedent, r[i].Compte);
    precedent = r[i].Compte;
    ASSERT_EQ(r[i].Genre, TData::GenreEntete);
    ASSERT_EQ(r[i + 1].Genre, TData::GenreTitres);
    size_t j = i + 2;
    int64_t debit = 0, credit = 0;
    for (; r[j].Genre == TData::GenreEcriture; ++j) {
      EXPECT_EQ(r[j].Compte, precedent);
      debit += r[j].Debit;
      credit += r[j].Credit;
    }
    ASSERT_EQ(r[j].Genre, TData::GenreTotal);
    EXPECT_EQ(r[j].Debit, debit);
    EXPECT_EQ(r[j].Credit, credit);
    EXPECT_EQ(r[j].Solde, credit - debit);
    EXPECT_EQ(r[j].Solde, r[j - 1].Solde);
    ASSERT_EQ(r[j + 1].Genre, TData::GenreVide);
    EXPECT_EQ(r[j + 1].Compte, precedent);
    i = j + 2;
  }
  // Both gauges of the progress window reached their end.
  EXPECT_EQ(Patience.Position, Patience.Maximum);
  EXPECT_EQ(Patience.Maximum, 1);
  EXPECT_EQ(Patience.Position2, Patience.Maximum2);
  // The customer account's total: balanced, "0,00" without suffix.
  EXPECT_EQ(Totaux()[client].Solde, 0);

  // A posting names its sale, its piece and its lettering.
  for (int i = 0; i < Livre.Nombre(); ++i) {
    const TData* d = Livre.Ligne(i);
    if (d->Genre != TData::GenreEcriture) {
      EXPECT_EQ(d->Vente(), nullptr);
      continue;
    }
    EXPECT_EQ(d->Vente(), v);
    EXPECT_EQ(d->Date, Mars1GrandLivre);
    EXPECT_EQ(d->Lettrage(), v->Code);
    EXPECT_EQ(d->LibellePiece(), "Vente n\xB0" + v->NumeroTexte() + "-" + v->NomHote(4));
    EXPECT_EQ(d->Compte()->Numero, d->NumeroCompte());
  }
}

TEST_F(GrandLivreTest, LesPaiementsVontAuJournalDeLeurBanqueOuALaCaisse) {
  TVente* v = SejourFamille(Mars1GrandLivre)->Vente();
  TCompteBancaire* banque = static_cast<TCompteBancaire*>(Base().TableCompteBancaire->Articles.front());
  Payer(v, 5000, "Espèce");
  TPaiement* cheque = Payer(v, 12000, "Chèque", banque);
  ASSERT_EQ(v->Solde(), 4000);
  Livre.Calculer();
  const std::string caisse = Base().TableJournaux->JournalCaisse()->Code;
  const std::string journalBanque = banque->Journal()->Code;
  std::vector<TRangee> tresorerie;
  for (const TRangee& x : Rangees())
    if (x.Genre == TData::GenreEcriture && (x.Journal == caisse || x.Journal == journalBanque)) tresorerie.push_back(x);
  ASSERT_EQ(tresorerie.size(), 2u);
  std::map<std::string, int32_t> parJournal;
  for (const TRangee& x : tresorerie) {
    EXPECT_EQ(x.Credit, 0);
    parJournal[x.Journal] += x.Debit;
  }
  EXPECT_EQ(parJournal[caisse], 5000);
  EXPECT_EQ(parJournal[journalBanque], 12000);
  EXPECT_EQ(Ecritures(cheque->CompteTresorerie()->Numero).back().Debit, 12000);
  // The balance still owed goes to the invoices to issue.
  EXPECT_EQ(Ecritures(Base().TableCompte->CompteFacturesAEtablir()->Numero).front().Debit, 4000);

  // Paid in full: nothing to the invoices to issue.
  Payer(v, 4000, "Espèce");
  Livre.Calculer();
  EXPECT_TRUE(Ecritures(Base().TableCompte->CompteFacturesAEtablir()->Numero).empty());
}

TEST_F(GrandLivreTest, UneDepenseADeuxTauxEtUnComposantSansTVA) {
  // 120,00 of supplies (20 %) and 50,00 on an account without VAT.
  TDepense* d = Depense(Jour(2027, 4, 2), {{12000, "6072"}, {5000, "6061"}});
  ASSERT_EQ(d->MontantTTC(), 17000);
  Livre.Calculer();
  const std::string fournisseur = d->Compte()->Numero;
  EXPECT_EQ(Ecritures(fournisseur), (std::vector<TRangee>{{2, fournisseur, "60", 0, 17000, 17000}}));
  const std::string reglement = d->CompteReglement()->Numero;
  EXPECT_EQ(Ecritures(reglement),
            (std::vector<TRangee>{{2, reglement, d->JournalReglement()->Code, 17000, 0, -17000}}));
  TTableGroupeCompte groupes(&Base());
  d->AjouterAuxGroupesCompte(groupes);
  int64_t charges = 0, tva = 0;
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TGroupeCompte* g = groupes.Groupe(i);
    const std::vector<TRangee> e = Ecritures(g->Compte()->Numero);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Journal, "60");
    charges += e[0].Debit;
  }
  const std::string od = Base().TableJournaux->JournalOperationsDiverses()->Code;
  for (const TRangee& x : Rangees())
    if (x.Genre == TData::GenreEcriture && x.Journal == od) tva += int64_t{x.Debit} - x.Credit;
  // The VAT legs balance; the charges and the VAT make the whole.
  EXPECT_EQ(tva, 0);
  int32_t tvaDebit = 0;
  for (const TRangee& x : Rangees())
    if (x.Genre == TData::GenreEcriture && x.Journal == od) tvaDebit += x.Debit;
  EXPECT_EQ(tvaDebit, 2000);
  EXPECT_EQ(charges + tvaDebit, 17000);
  // The charge postings carry their VAT code; the others none.
  for (int i = 0; i < Livre.Nombre(); ++i) {
    const TData* l = Livre.Ligne(i);
    if (l->Genre != TData::GenreEcriture) continue;
    EXPECT_EQ(l->Depense(), d);
    EXPECT_EQ(l->Lettrage(), d->Code);
    EXPECT_EQ(l->LibellePiece(), "Fournitures-D\xE9pense n\xB0" "F12-pi\xE8" "ce n\xB0" + d->NumeroPiece);
    if (l->CodeJournal() != "60" || l->Debit == 0) {
      EXPECT_EQ(l->CodeTVA(), "");
    }
  }
}

TEST_F(GrandLivreTest, UnLibelleDeDepenseEstCoupeA102Caracteres) {
  TDepense* d = Depense(Jour(2027, 4, 2), {{1000, "6072"}});
  d->Libelle = std::string(50, 'x');
  d->NumeroFacture = std::string(16, '1');
  d->NumeroPiece = std::string(16, '2');
  const std::string l = TTableData::LibelleDepense(*d);
  EXPECT_EQ(l.size(), 102u);
  EXPECT_EQ(l.substr(0, 62), std::string(50, 'x') + "-D\xE9pense n\xB0" + "1");
}

TEST_F(GrandLivreTest, LesMouvementsLOrdreDesComptesEtDesEcrituresEtLeSolde) {
  // "4011" sorts between "401" and "411".
  if (!Base().TableCompte->ChercherParNumero("4011")) Base().TableCompte->AjouterCompte("4011", "Fournisseur A");
  const TJour a = Jour(2027, 5, 10), b = Jour(2027, 5, 2);
  Mouvement("411", "401", 3000, a, "B");
  Mouvement("4011", "411", 1000, a, "A");
  Mouvement("401", nullptr, 500, b, "Z");
  Mouvement("401", "411", 700, a, "C");
  // Outside the year: not booked.
  Mouvement("401", "411", 9900, Jour(2026, 12, 31));
  Livre.Calculer();
  std::vector<std::string> comptes;
  for (const TRangee& x : Rangees())
    if (x.Genre == TData::GenreEntete) comptes.push_back(x.Compte);
  EXPECT_EQ(comptes, (std::vector<std::string>{"401", "4011", "411"}));
  // 401: the earliest first, then by label.
  const std::string od = Base().TableJournaux->JournalOperationsDiverses()->Code;
  EXPECT_EQ(Ecritures("401"), (std::vector<TRangee>{{2, "401", od, 0, 500, 500},
                                                    {2, "401", od, 3000, 0, -2500},
                                                    {2, "401", od, 0, 700, -1800}}));
  // 411: by label on the same day.
  EXPECT_EQ(Ecritures("411"), (std::vector<TRangee>{{2, "411", od, 1000, 0, -1000},
                                                    {2, "411", od, 0, 3000, 2000},
                                                    {2, "411", od, 700, 0, 1300}}));
  const TData* premiere = nullptr;
  for (int i = 0; i < Livre.Nombre() && !premiere; ++i)
    if (Livre.Ligne(i)->Genre == TData::GenreEcriture) premiere = Livre.Ligne(i);
  ASSERT_NE(premiere, nullptr);
  EXPECT_NE(premiere->Mouvement(), nullptr);
  EXPECT_EQ(premiere->LibellePiece(), "Z");
  EXPECT_EQ(premiere->Lettrage(), premiere->Mouvement()->Code);
  EXPECT_EQ(Totaux()["401"], (TRangee{3, "401", "", 3000, 1200, -1800}));
  EXPECT_EQ(TData::TexteSolde(Totaux()["401"].Solde), "18,00 (D)");

  // The other year, picked as the current one, has only its own movement.
  Annee(Jour(2026, 12, 31));
  Livre.Calculer();
  EXPECT_EQ(Totaux().size(), 2u);
  EXPECT_EQ(Totaux()["401"].Credit, 9900);
  // Selection of rows.
  Livre.SelectionnerSeul(Livre.Ligne(2)->Id);
  EXPECT_EQ(Livre.LigneSelectionnee(0), Livre.Ligne(2));
  EXPECT_EQ(Livre.LigneSelectionnee(1), nullptr);
}

TEST_F(GrandLivreTest, LaTaxeDeSejourLePartenaireEtLeBonCoffret) {
  // The family's stay with a tourist tax of 1,00 per adult and night, sold through an agency
  // that keeps 20 % of the nights (prepaid), and a gift-box voucher of 100,00 whose
  // seller keeps 15,00.
  H = Unite();
  B->TaxeForfait(H, 1, 100);
  TSejour* s = SejourFamille(Mars1GrandLivre);
  TVente* v = s->Vente();
  TRelationVentePartenaire* r = B->Partenaire(v, "Agence", 2000, -1, true);
  ASSERT_NE(r, nullptr);
  TRelationFactureCoffret* bon = AjouterBonCoffret(Base(), v, 10000, 1500);
  ASSERT_NE(bon, nullptr);
  const int32_t taxe = v->TotalTaxeSejour();
  ASSERT_GT(taxe, 0);
  ASSERT_EQ(v->TotalPartPartenaire(), 3800);
  ASSERT_EQ(v->TotalNetPartenaire(), 15200);
  Livre.Calculer();
  const std::string ventes = Base().TableJournaux->JournalVentes()->Code;
  const std::string od = Base().TableJournaux->JournalOperationsDiverses()->Code;
  // The tax to pay over, debited in the miscellaneous operations.
  int32_t aReverser = 0;
  for (const TRangee& x : Ecritures("447201")) {
    EXPECT_EQ(x.Journal, od);
    aReverser += x.Debit;
  }
  EXPECT_EQ(aReverser, taxe);
  // The agency: its share credited, its net awaited (it has not paid).
  const std::string agence = r->ComptePartenaire()->Numero;
  const std::string attente = r->CompteAttenteReglement()->Numero;
  int32_t partCredit = 0, netDebit = 0, commission = 0, valeur = 0;
  const std::string vendeur = bon->ComptePartenaire()->Numero;
  const std::string attenteBon = bon->CompteAttenteReglement()->Numero;
  for (const TRangee& x : Rangees()) {
    if (x.Genre != TData::GenreEcriture) continue;
    if (x.Compte == agence) partCredit += x.Credit;
    if (x.Compte == attente) netDebit += x.Debit;
    if (x.Compte == vendeur) commission += x.Credit;
    if (x.Compte == attenteBon) valeur += x.Debit;
    if (x.Compte == agence || x.Compte == attente || x.Compte == vendeur || x.Compte == attenteBon) {
      EXPECT_EQ(x.Journal, ventes);
    }
  }
  if (agence != vendeur) {
    EXPECT_EQ(partCredit, 3800);
    EXPECT_EQ(commission, 1500);
  } else {
    EXPECT_EQ(partCredit, 3800 + 1500);
  }
  if (attente != attenteBon) {
    EXPECT_EQ(netDebit, 15200);
    EXPECT_EQ(valeur, bon->ValeurCoffret());
  } else {
    EXPECT_EQ(netDebit, 15200 + bon->ValeurCoffret());
  }
}

// The ledger computed again in the same table, over other years in turn,
// is row for row the ledger of a new table: the rows kept from one fill to
// the next carry nothing of the last one.
TEST_F(GrandLivreTest, UnLivreRecalculeEgaleUnLivreNeuf) {
  TSejour* s = SejourFamille(Mars1GrandLivre);
  B->Partenaire(s->Vente(), "Agence", 2000, -1, true);
  Payer(s->Vente(), 5000, "Espèce");
  TMouvementCompte* virement = Mouvement("401", "411", 700, Jour(2027, 5, 10), "Virement");
  Mouvement("401", "411", 9900, Jour(2026, 12, 31), "Ancien");
  auto rangees = [](const TTableData& T) {
    std::vector<std::string> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TData& d = *T.Ligne(i);
      r.push_back(std::to_string(d.Genre) + "|" + std::to_string(d.IdVente) + "|" + std::to_string(d.IdDepense) + "|" +
                  std::to_string(d.IdMouvement) + "|" + std::to_string(d.IdCompte) + "|" + std::to_string(d.Date) +
                  "|" + std::to_string(d.Debit) + "|" + std::to_string(d.Credit) + "|" + std::to_string(d.Solde) +
                  "|" + d.NumeroCompte() + "|" + d.LibelleCompte() + "|" + d.CodeJournal() + "|" + d.LibellePiece() + "|" +
                  d.CodeTVA() + "|" + d.Lettrage() + "|" + std::to_string(d.Visible));
    }
    return r;
  };
  for (TJour annee : {Mars1GrandLivre, Jour(2026, 12, 31), Jour(2028, 3, 1), Mars1GrandLivre}) {
    SCOPED_TRACE(annee);
    Annee(annee);
    Livre.Calculer();
    TTableData neuf;
    neuf.BaseDonnees = B->Base.get();
    neuf.Calculer();
    EXPECT_EQ(rangees(Livre), rangees(neuf));
  }
  // The texts the rows refer to are those of this fill: an account's label,
  // a movement's label and lettering changed since the last one show.
  Compte("411")->ChangerCle(&TCompte::Libelle, std::string("Clients, sous un libelle plus long qu'avant"));
  virement->ChangerCle(&TMouvementCompte::Libelle, std::string("Virement corrige, sous un libelle plus long"));
  virement->ChangerCle(&TMouvementCompte::Code, std::string("ZZ9"));
  Livre.Calculer();
  TTableData neuf;
  neuf.BaseDonnees = B->Base.get();
  neuf.Calculer();
  EXPECT_EQ(rangees(Livre), rangees(neuf));
  int vus = 0;
  for (int i = 0; i < Livre.Nombre(); ++i)
    if (const TData* d = Livre.Ligne(i); d->IdMouvement == virement->Id) {
      EXPECT_EQ(d->LibellePiece(), virement->Libelle);
      EXPECT_EQ(d->Lettrage(), "ZZ9");
      ++vus;
    }
  EXPECT_EQ(vus, 2);
}
