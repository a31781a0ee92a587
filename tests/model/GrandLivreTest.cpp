// The general ledger of a fiscal year: the postings of its sales (children,
// extra beds, two VAT rates, a discount, payments), its expenses and its
// manual movements, account by account with running balances.
#include <algorithm>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GrandLivre.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

const TJour Mars1GrandLivre = Jour(2027, 3, 1);

// One row as the tests read it.
struct TRangee {
  int Genre = 0;
  std::string Compte;
  std::string Journal;
  int64_t Debit = 0;
  int64_t Credit = 0;
  int64_t Solde = 0;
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

  TPaiement* Payer(TVente* V, int32_t Montant, const char* Moyen, TCompteBancaire* Banque = nullptr, TJour Le = 0) {
    std::unique_ptr<TPaiement> p = Base().TablePaiement->NouveauPaiement(V);
    if (Le) {
      p->SetDate(Le);
      Base().TablePaiement->FixerReleveTVA(p.get(), Base().TableReleveTVA->ReleveDeLaDate(Le));
    }
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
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
  // Each account's balance (credit - debit) over the year's journals, each
  // filled as the journals screen fills it for its kind.
  std::map<std::string, int64_t> SoldesJournaux() {
    std::map<std::string, int64_t> r;
    for (const TKOVAArticle* a : Base().TableJournaux->Articles) {
      auto* j = const_cast<TJournal*>(static_cast<const TJournal*>(a));
      TTableEcritureJournal t;
      t.BaseEcritures = &Base();
      switch (j->Genre) {
        case TJournal::GenreAchats: t.RemplirJournalAchats(j); break;
        case TJournal::GenreVentes: t.RemplirJournalVentes(j); break;
        case TJournal::GenreOperationsDiverses: t.RemplirJournalOperationsDiverses(j); break;
        case TJournal::GenreCaisse: t.RemplirJournalCaisse(); break;
        case TJournal::GenreBanque: t.RemplirJournalBanque(j); break;
        default: t.RemplirJournalMouvements(j); break;
      }
      EXPECT_EQ(t.DebitGeneral, t.CreditGeneral) << j->Nom;
      for (int i = 0; i < t.Nombre(); ++i)
        if (const TEcriture* e = t.Ligne(i); e->Genre == TEcriture::GenreEcriture && e->Compte)
          r[e->Compte->Numero] += int64_t{e->Credit} - e->Debit;
    }
    return r;
  }
  // The ledger's balance of each account, checked to balance piece by piece.
  // Without the year's opening: the balances of its own pieces.
  std::map<std::string, int64_t> SoldesLivre(bool SansOuverture = false) {
    Livre.Calculer();
    std::map<std::string, int64_t> r;
    std::map<std::pair<TJour, std::string>, int64_t> pieces;
    for (int i = 0; i < Livre.Nombre(); ++i)
      if (const TData* d = Livre.Ligne(i); d->Genre == TData::GenreEcriture) {
        if (!SansOuverture || d->IdVente || d->IdDepense || d->IdMouvement)
          r[d->NumeroCompte()] += int64_t{d->Credit} - d->Debit;
        pieces[{d->Date, d->Lettrage()}] += int64_t{d->Credit} - d->Debit;
      }
    for (const auto& [piece, solde] : pieces) EXPECT_EQ(solde, 0) << DateCourte(piece.first) << " " << piece.second;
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
  // Documents of a later year only (an earlier year's would open this one).
  SejourFamille(Jour(2028, 7, 1));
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

  // The sales journal: the customer debited by the total due, the products
  // credited without the VAT the invoice prints (190,00 - 31,67 and
  // 20,00 - 1,81: the beds' 2,72 less a third for the discount), each
  // rate's VAT waiting in the general account until it is paid (VAT
  // management on).
  // Nothing is paid: no invoice to issue is booked, as in the journals.
  const std::string ventes = Base().TableJournaux->JournalVentes()->Code;
  EXPECT_EQ(Ecritures(client), (std::vector<TRangee>{{2, client, ventes, 21000, 0, -21000}}));
  EXPECT_TRUE(Ecritures(aEtablir).empty());
  EXPECT_EQ(Ecritures("70612"), (std::vector<TRangee>{{2, "70612", ventes, 0, 15833, 15833}}));
  EXPECT_EQ(Ecritures("70613"), (std::vector<TRangee>{{2, "70613", ventes, 0, 1819, 1819}}));
  EXPECT_EQ(Totaux()["445"], (TRangee{3, "445", "", 0, 3167 + 181, 3167 + 181}));
  for (const TRangee& x : Ecritures("445")) EXPECT_EQ(x.Journal, ventes);
  EXPECT_TRUE(Ecritures("445712").empty());
  EXPECT_TRUE(Ecritures("445713").empty());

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
  // Both gauges of the progress window reached their end: the sale walked
  // for the ledger alone, the years' ends walked for the reopening being
  // those of the years before it (none of them holds a document).
  EXPECT_EQ(Patience.Position, Patience.Maximum);
  EXPECT_EQ(Patience.Maximum, 1);
  EXPECT_EQ(Patience.Position2, Patience.Maximum2);
  EXPECT_EQ(Totaux()[client].Solde, -21000);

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
    // The piece's number, then the sale's label.
    EXPECT_EQ(d->LibellePiece(), v->NumeroTexte() + " - Vente n\xB0" + v->NumeroTexte() + "-" + v->NomHote(4));
    EXPECT_EQ(d->Compte()->Numero, d->NumeroCompte());
  }

  // Without VAT management no VAT account: the products take their whole
  // amounts.
  Base().ReleveTVA = 0;
  Livre.Calculer();
  EXPECT_EQ(Ecritures("70612"), (std::vector<TRangee>{{2, "70612", ventes, 0, 19000, 19000}}));
  EXPECT_EQ(Ecritures("70613"), (std::vector<TRangee>{{2, "70613", ventes, 0, 2000, 2000}}));
  for (const char* tva : {"445", "445712", "445713"}) EXPECT_TRUE(Ecritures(tva).empty()) << tva;
}

TEST_F(GrandLivreTest, LesPaiementsVontAuJournalDeLeurBanqueOuALaCaisse) {
  TVente* v = SejourFamille(Mars1GrandLivre)->Vente();
  TCompteBancaire* banque = static_cast<TCompteBancaire*>(Base().TableCompteBancaire->Articles.front());
  Payer(v, 5000, "Espèce", nullptr, Mars1GrandLivre + 2);
  TPaiement* cheque = Payer(v, 12000, "Chèque", banque, Mars1GrandLivre + 3);
  ASSERT_EQ(v->Solde(), 4000);
  Livre.Calculer();
  const std::string caisse = Base().TableJournaux->JournalCaisse()->Code;
  const std::string journalBanque = banque->Journal()->Code;
  // Each payment debits its treasury account and credits the customer, in
  // the journal of its bank or the till's.
  std::map<std::pair<std::string, std::string>, std::pair<int32_t, int32_t>> parJournal;
  for (const TRangee& x : Rangees())
    if (x.Genre == TData::GenreEcriture && (x.Journal == caisse || x.Journal == journalBanque)) {
      parJournal[{x.Journal, x.Compte}].first += x.Debit;
      parJournal[{x.Journal, x.Compte}].second += x.Credit;
    }
  const std::string client = v->Compte()->Numero;
  const std::string tresorerie = cheque->CompteTresorerie()->Numero;
  EXPECT_EQ(parJournal, (std::map<std::pair<std::string, std::string>, std::pair<int32_t, int32_t>>{
                            {{caisse, Base().TableCompte->CompteCaisse()->Numero}, {5000, 0}},
                            {{caisse, client}, {0, 5000}},
                            {{journalBanque, tresorerie}, {12000, 0}},
                            {{journalBanque, client}, {0, 12000}}}));
  // What is still owed stays on the customer account.
  EXPECT_EQ(Totaux()[client].Solde, -4000);
  EXPECT_TRUE(Ecritures(Base().TableCompte->CompteFacturesAEtablir()->Numero).empty());
  // The cheque's rows show its piece, its reference, before their label.
  ASSERT_FALSE(cheque->Reference.empty());
  ASSERT_NE(cheque->Reference, v->NumeroTexte());
  int lignes = 0;
  for (int i = 0; i < Livre.Nombre(); ++i)
    if (const TData* d = Livre.Ligne(i); d->Genre == TData::GenreEcriture && d->CodeJournal() == journalBanque) {
      ++lignes;
      EXPECT_EQ(d->LibellePiece().rfind(cheque->Reference + " - ", 0), 0u) << d->LibellePiece();
    }
  EXPECT_EQ(lignes, 2);
}

TEST_F(GrandLivreTest, UneDepenseADeuxTauxEtUnComposantSansTVA) {
  // 120,00 of supplies (20 %) and 50,00 on an account without VAT.
  TDepense* d = Depense(Jour(2027, 4, 2), {{12000, "6072"}, {5000, "6061"}});
  ASSERT_EQ(d->MontantTTC(), 17000);
  Livre.Calculer();
  const std::string fournisseur = d->Compte()->Numero;
  // The purchases journal credits the supplier, the payment settles it from
  // the payment account: debit the supplier, credit the bank or the till.
  const std::string paiement = d->JournalReglement()->Code;
  const std::string reglement = d->CompteReglement()->Numero;
  std::vector<TRangee> f = Ecritures(fournisseur);
  std::sort(f.begin(), f.end(), [](const TRangee& A, const TRangee& B) { return A.Journal < B.Journal; });
  EXPECT_EQ(f.size(), 2u);
  EXPECT_EQ(Totaux()[fournisseur].Solde, 0);
  for (const TRangee& x : f) EXPECT_EQ(x.Journal == "60" ? x.Credit : x.Debit, 17000) << x;
  EXPECT_EQ(Ecritures(reglement), (std::vector<TRangee>{{2, reglement, paiement, 0, 17000, 17000}}));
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
  // A later year's: not booked.
  Mouvement("401", "411", 9900, Jour(2028, 1, 5));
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
  // 411: by piece label on the same day, the piece number first (the
  // order the movements were made in), then the label.
  EXPECT_EQ(Ecritures("411"), (std::vector<TRangee>{{2, "411", od, 0, 3000, 3000},
                                                    {2, "411", od, 1000, 0, 2000},
                                                    {2, "411", od, 700, 0, 1300}}));
  const TData* premiere = nullptr;
  for (int i = 0; i < Livre.Nombre() && !premiere; ++i)
    if (Livre.Ligne(i)->Genre == TData::GenreEcriture) premiere = Livre.Ligne(i);
  ASSERT_NE(premiere, nullptr);
  EXPECT_NE(premiere->Mouvement(), nullptr);
  // Its piece number before its label, as the journal shows it.
  EXPECT_EQ(premiere->LibellePiece(), premiere->Mouvement()->NumeroPiece + " - Z");
  EXPECT_EQ(premiere->Lettrage(), premiere->Mouvement()->Code);
  EXPECT_EQ(Totaux()["401"], (TRangee{3, "401", "", 3000, 1200, -1800}));
  EXPECT_EQ(TData::TexteSolde(Totaux()["401"].Solde), "18,00 (D)");

  // The later year, picked as the current one, opens with this one's
  // balances (the 5,00 booked without account, a loss, on 129) and has its
  // own movement.
  Annee(Jour(2028, 1, 5));
  Livre.Calculer();
  EXPECT_EQ(Totaux().size(), 4u);
  EXPECT_EQ(Totaux()["401"].Debit, 1800);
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
  TRelationVentePartenaire* r = B->Partenaire(v, "Agence", 2000, -1, true,
                                              static_cast<TCompteBancaire*>(Base().TableCompteBancaire->Articles.front()));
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
  // The agency is billed its net in the sales journal, as the journal
  // books it; it has not paid, the voucher is not reimbursed: nothing in a
  // bank journal.
  const std::string agence = r->Partenaire()->ComptePartenaire()->Numero;
  int32_t net = 0;
  for (const TRangee& x : Ecritures(agence)) {
    EXPECT_EQ(x.Journal, ventes);
    net += x.Debit - x.Credit;
  }
  EXPECT_EQ(net, 15200);
  const std::string banque = Base().TableJournaux->JournalBanque()->Code;
  for (const TRangee& x : Rangees()) EXPECT_NE(x.Journal, banque) << x;
  // The partner pays: the bank receives its net on the day it paid.
  const TJour regle = Jour(2027, 4, 15);
  Base().TableRelationVentePartenaire->FixerDateReglement(r, regle);
  Livre.Calculer();
  const std::string recu = r->CompteBanque() ? r->CompteBanque()->Numero : std::string();
  ASSERT_NE(recu, "");
  bool vu = false;
  for (int i = 0; i < Livre.Nombre(); ++i)
    if (const TData* d = Livre.Ligne(i); d->Genre == TData::GenreEcriture && d->NumeroCompte() == recu) {
      EXPECT_EQ(d->Date, regle);
      EXPECT_EQ(d->Debit, 15200);
      vu = true;
    }
  EXPECT_TRUE(vu);
  // The voucher reimbursed on 20 April: its piece debits the box's seller
  // by the voucher's value and credits it once, by what it pays the bank
  // and what it keeps, as the journal books it.
  FixerHorloge(Jour(2027, 4, 20) + EncoderHeure(10, 0));
  ASSERT_TRUE(Base().TableRelationFactureCoffret->BasculerRembourse(bon));
  Livre.Calculer();
  std::vector<std::pair<int32_t, int32_t>> vendeur;
  for (int i = 0; i < Livre.Nombre(); ++i)
    if (const TData* d = Livre.Ligne(i);
        d->Genre == TData::GenreEcriture && d->NumeroCompte() == bon->ComptePartenaire()->Numero)
      vendeur.emplace_back(d->Debit, d->Credit);
  EXPECT_EQ(vendeur, (std::vector<std::pair<int32_t, int32_t>>{{10000, 0}, {0, 10000}}));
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
      EXPECT_EQ(d->LibellePiece(), virement->NumeroPiece + " - " + virement->Libelle);
      EXPECT_EQ(d->Lettrage(), "ZZ9");
      ++vus;
    }
  EXPECT_EQ(vus, 2);
}

// A family's December stay (children, extra beds, two VAT rates: 190,00 at
// 20 % and 20,00 at 10 %) paid in two payments, one before the year's end
// and one after, and a supplier paid by bank: each year's ledger books the
// pieces dated in it, each balanced, and each account's balance is its
// balance over that year's journals. With VAT management the sale's VAT
// waits in the general account and each payment moves its share to the
// rate's own account on its day, the second what remains; without it, no
// VAT account is booked: the revenue and the charges are the amounts with
// their VAT.
TEST_F(GrandLivreTest, DeuxPaiementsDePartEtDAutreDeLaFinDAnneeEtUneDepenseParBanque) {
  const TJour Vente = Jour(2027, 12, 20), Avant = Jour(2027, 12, 28), Apres = Jour(2028, 1, 5);
  TVente* v = SejourFamille(Vente)->Vente();
  ASSERT_EQ(v->Date, Vente);
  ASSERT_EQ(v->TotalDu(), 21000);
  TCompteBancaire* banque = static_cast<TCompteBancaire*>(Base().TableCompteBancaire->Articles.front());
  Payer(v, 8000, "Espèce", nullptr, Avant);
  Payer(v, 13000, "Chèque", banque, Apres);
  ASSERT_EQ(v->Solde(), 0);
  // 120,00 of supplies at 20 % and 50,00 without VAT, paid by cheque.
  TDepense* d = Depense(Jour(2027, 12, 30), {{12000, "6072"}, {5000, "6061"}});
  Base().TableDepense->SetNaturePaiement(d, Base().TableNaturePaiement->NatureParNom(CP("Chèque")));
  Base().TableDepense->SetReleveBancaire(d, Base().TableReleveBancaire->ReleveDeLaDate(d->Date, banque));
  ASSERT_EQ(d->CompteReglement(), banque->Compte());
  const std::string client = v->Compte()->Numero, fournisseur = d->Compte()->Numero;
  const std::string caisse = Base().TableCompte->CompteCaisse()->Numero, banque5 = banque->Compte()->Numero;
  std::string deductible;
  {
    TTableGroupeTVA g(&Base());
    d->AjouterAuxGroupesTVA(g);
    for (int i = 0; i < g.Nombre(); ++i)
      if (g.Groupe(i)->TVA() && g.Groupe(i)->TVA()->Taux() > 0) deductible = g.Groupe(i)->TVA()->Compte()->Numero;
  }
  ASSERT_FALSE(deductible.empty());

  // What the payments declare rate by rate: 31,67 x 80/210 = 12,06 and
  // 1,81 x 80/210 = 0,69 in December; the rest in January.
  const struct {
    uint8_t Gestion;
    TJour Annee;
    std::map<std::string, int64_t> Soldes;
  } cas[] = {
      {1, Avant, {{client, -13000}, {caisse, -8000}, {"70612", 15833}, {"70613", 1819},
                  {"445", 3348 - 1206 - 69 + 2000 - 2000}, {"445712", 1206}, {"445713", 69},
                  {fournisseur, 0}, {banque5, 17000}, {deductible, -2000}, {"6072", -10000}, {"6061", -5000}}},
      {1, Apres, {{client, 13000}, {banque5, -13000}, {"445", -(3167 - 1206) - (181 - 69)},
                  {"445712", 3167 - 1206}, {"445713", 181 - 69}}},
      {0, Avant, {{client, -13000}, {caisse, -8000}, {"70612", 19000}, {"70613", 2000}, {fournisseur, 0},
                  {banque5, 17000}, {"6072", -12000}, {"6061", -5000}}},
      {0, Apres, {{client, 13000}, {banque5, -13000}}},
  };
  // 2028 opens with what 2027 leaves: its balance-sheet accounts, and its
  // result on 120 (158,33 + 18,19 of products less 100,00 + 50,00 of
  // charges with VAT managed; 190,00 + 20,00 less 120,00 + 50,00 without).
  std::map<std::string, int64_t> report;
  int64_t resultat = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Gestion ? "TVA gérée " : "TVA non gérée ") + DateCourte(c.Annee));
    Base().ReleveTVA = c.Gestion;
    Annee(c.Annee);
    auto sansZeros = [](std::map<std::string, int64_t> M) {
      std::erase_if(M, [](const auto& x) { return x.second == 0; });
      return M;
    };
    const std::map<std::string, int64_t> livre = sansZeros(SoldesLivre()), annee = sansZeros(SoldesLivre(true)),
                                         journaux = sansZeros(SoldesJournaux());
    const std::map<std::string, int64_t> attendu = sansZeros(c.Soldes);
    EXPECT_EQ(annee, attendu);
    EXPECT_EQ(journaux, livre);
    std::map<std::string, int64_t> cloture = c.Annee == Apres ? report : std::map<std::string, int64_t>{};
    if (c.Annee == Apres) cloture["120"] += resultat;
    for (const auto& [compte, solde] : attendu) cloture[compte] += solde;
    EXPECT_EQ(livre, sansZeros(cloture));
    if (c.Annee == Avant) {
      report.clear();
      resultat = 0;
      for (const auto& [compte, solde] : attendu)
        if (compte[0] >= '1' && compte[0] <= '5')
          report[compte] = solde;
        else
          resultat += solde;
    }
  }
  // The payments carry their own day in the ledger; its opening, the
  // year's first.
  Base().ReleveTVA = 1;
  Annee(Apres);
  Livre.Calculer();
  for (int i = 0; i < Livre.Nombre(); ++i)
    if (const TData* x = Livre.Ligne(i); x->Genre == TData::GenreEcriture) {
      EXPECT_EQ(x->Date, x->IdVente ? Apres : Jour(2028, 1, 1));
      if (x->IdVente) {
        EXPECT_EQ(x->Vente(), v);
      }
    }
}

// The example of a sale of 200,00 of nights at 20 % paid in full with VAT
// management: the own account ends at 33,33, the general one at 0.
TEST_F(GrandLivreTest, UneVentePayeeEnEntierLaTVAUneSeuleFois) {
  THebergement* h = B->Hebergement("Chambre 2");
  B->TarifNuit(h, 2, Base().PremierJour(), 10000);
  TVente* v = B->Reservation(h, Mars1GrandLivre, 2)->Vente();
  ASSERT_EQ(v->TotalDu(), 20000);
  Payer(v, 20000, "Espèce", nullptr, Mars1GrandLivre + 3);
  const std::map<std::string, int64_t> s = SoldesLivre();
  EXPECT_EQ(s.at("445712"), 3333);
  EXPECT_EQ(s.count("445") ? s.at("445") : 0, 0);
  EXPECT_EQ(SoldesJournaux(), s);
}

// An account's postings past 21 474 836,47 in all (2^31 hundredths): its
// total row carries the sums and the balance whole, on the debit side and
// on the credit side, and the text of the balance says them whole too.
TEST_F(GrandLivreTest, LesTotauxDUnCompteDepassent2Puissance31Centimes) {
  const int32_t gros = 2000000000;  // 20 000 000,00
  for (int i = 0; i < 3; ++i) Mouvement("53", "5121", gros, Mars1GrandLivre + i);
  Mouvement("5121", "53", 12345, Mars1GrandLivre + 5);
  Livre.Calculer();
  const std::map<std::string, TRangee> t = Totaux();
  ASSERT_TRUE(t.count("5121") && t.count("53"));
  const int64_t somme = 3 * int64_t{gros};
  EXPECT_EQ(t.at("5121").Debit, somme);
  EXPECT_EQ(t.at("5121").Credit, 12345);
  EXPECT_EQ(t.at("5121").Solde, 12345 - somme);
  EXPECT_EQ(t.at("53").Debit, 12345);
  EXPECT_EQ(t.at("53").Credit, somme);
  EXPECT_EQ(t.at("53").Solde, somme - 12345);
  const std::vector<TRangee> e = Ecritures("5121");
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[2].Solde, -somme);
  EXPECT_EQ(TData::TexteSolde(12345 - somme), "59999876,55 (D)");
}
