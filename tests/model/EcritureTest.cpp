// The accounting entries derived from a sale or an expense, the account
// listing and the journal listings, on a real base: a sale that owes 100,00
// for one meal, its payments, vouchers, partner and movements.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "OutilsLignes.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TVA.h"
#include "model/livres/Ecriture.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/Passation.h"
#include "support/FicheMereEssai.h"
#include "support/MontantPaiement.h"

namespace {

// One line as the tests read it.
struct TLigne {
  std::string Journal;  // the journal's code
  std::string Compte;   // the account's number
  int64_t Debit = 0;
  int64_t Credit = 0;
  bool operator==(const TLigne&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TLigne& L) {
  return O << "{" << L.Journal << ", " << L.Compte << ", " << L.Debit << ", " << L.Credit << "}";
}

// One line of a listing: kind, account, piece number, debit, credit,
// balance.
struct TLigneListe {
  int Genre = 0;
  std::string Compte;
  std::string Piece;
  int64_t Debit = 0;
  int64_t Credit = 0;
  int64_t Solde = 0;
  bool operator==(const TLigneListe&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TLigneListe& L) {
  return O << "{" << L.Genre << ", " << L.Compte << ", '" << L.Piece << "', " << L.Debit << ", " << L.Credit << ", "
           << L.Solde << "}";
}

class EcritureTest : public TestLignes {
protected:
  void SetUp() override {
    TestLignes::SetUp();
    InstallerFicheMere(&Fiche);
    // The sale owes 100,00 for a meal booked to services at 10 %.
    Menu = Repas("Menu", 10000);
    Prix(Menu->TarifDuJour(J(0)), 10000, "70613");
    ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, Menu->Id, J(10), 1), nullptr);
    ASSERT_EQ(Vente->TotalDu(), 10000);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestLignes::TearDown();
  }

  TCompte* Compte(const std::string& Numero) { return Base().TableCompte->ChercherParNumero(Numero); }
  TJournal* Journaux(uint8_t Genre) { return Base().TableJournaux->ChercherParGenre(Genre); }
  TNaturePaiement* Nature(const std::string& Nom) { return Base().TableNaturePaiement->NatureParNom(CP(Nom)); }

  // A payment of the sale by that means; through the bank account's
  // statement of its day when one is given.
  TPaiement* Payer(int32_t Montant, const std::string& Moyen, TCompteBancaire* Banque = nullptr) {
    std::unique_ptr<TPaiement> p = Base().TablePaiement->NouveauPaiement(Vente);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetHote(Vente->Hote());
    p->SetNaturePaiement(Nature(Moyen));
    TPaiement* r = Base().TablePaiement->AjouterPaiement(std::move(p), Vente->Facture()->Id);
    EXPECT_NE(r, nullptr);
    if (r && Banque)
      Base().TablePaiement->FixerReleveBancaire(r, Base().TableReleveBancaire->ReleveDeLaDate(r->Date(), Banque));
    return r;
  }

  // The lines of a sale's or an expense's entries, in display order, the
  // journal headers, sub-totals and total left out.
  static std::vector<TLigne> Comptes(const TTableEcritureGeneree& T) {
    std::vector<TLigne> l;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcritureGeneree* e = T.EcritureTriee(i);
      if (e->Genre != TEcritureGeneree::GenreCompte) continue;
      std::string numero;
      e->NumeroCompte(numero);
      l.push_back({e->Journal() ? e->Journal()->Code : "", numero, e->Debit, e->Credit});
    }
    return l;
  }

  // The lines of a listing in display order.
  static std::vector<TLigneListe> Lignes(const TTableEcriture& T) {
    std::vector<TLigneListe> l;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture* e = T.Ligne(i);
      l.push_back({e->Genre, e->Compte ? e->Compte->Numero : "", e->NumeroPiece(), e->Debit, e->Credit, e->Solde});
    }
    return l;
  }

  // The entries of a sale (kind 1 only) of a listing, as (account, debit,
  // credit).
  static std::vector<TLigne> Entrees(const TTableEcriture& T) {
    std::vector<TLigne> l;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture* e = T.Ligne(i);
      if (e->Genre == TEcriture::GenreEcriture)
        l.push_back({e->Journal ? e->Journal->Code : "", e->Compte ? e->Compte->Numero : "", e->Debit, e->Credit});
    }
    return l;
  }

  // The revenue account and VAT of the meal: what the sales journal credits.
  struct TProduit {
    std::string Compte, CompteTVA, CompteGeneral;
    int32_t HT = 0, TVA = 0;
  };
  TProduit Produit() {
    TTableGroupeCompte groupes(&Base());
    Vente->RepartirParCompte(groupes);
    EXPECT_EQ(groupes.Nombre(), 1);
    TProduit p;
    p.Compte = groupes.Groupe(0)->Compte()->Numero;
    p.HT = groupes.Groupe(0)->MontantHT();
    p.TVA = groupes.Groupe(0)->MontantTVA();
    const TTVA* t = groupes.Groupe(0)->TVA();
    EXPECT_NE(t, nullptr);
    if (t) {
      p.CompteTVA = t->Compte() ? t->Compte()->Numero : "";
      p.CompteGeneral = t->CompteGeneral() ? t->CompteGeneral()->Numero : "";
    }
    EXPECT_EQ(p.HT + p.TVA, 10000);
    return p;
  }

  // A gift-box partner with its own bank account, and a box of 30,00 of
  // which it keeps 5,00.
  TCoffretCadeau* Coffret(TCompteBancaire* Banque) {
    EXPECT_TRUE(Base().TablePartenaireCFR->AjouterPartenaire("Coffrets"));
    auto* p = static_cast<TPartenaire*>(Base().TablePartenaireCFR->Articles.front());
    p->SetCompteBancaire(Banque);
    return Base().TableCoffretCadeau->AjouterCoffret(p->Id, "Week-end", 3000, 500);
  }

  // A movement of the current fiscal year from the credit account to the
  // debit account.
  TMouvementCompte* Mouvement(const char* Credit, const char* Debit, int32_t Montant, TJournal* Journal = nullptr) {
    TMouvementCompte* m = Base().TableMouvementCompte->AjouterMouvement();
    EXPECT_NE(m, nullptr);
    m->SetDate(J(20));
    m->SetExercice(Base().ExerciceCourant());
    m->SetCompteCredit(Compte(Credit));
    m->SetCompteDebit(Compte(Debit));
    m->SetJournal(Journal);
    m->Montant = Montant;
    return m;
  }

  // An expense of day 12 whose only component books the amount to the
  // account.
  TDepense* Depense(int32_t Montant, const char* NumeroCompte) {
    TDepense* d = Base().TableDepense->AjouterDepense(J(12));
    if (!d) return nullptr;
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Montant);
    c->SetIdCompte(Compte(NumeroCompte)->Id);
    Base().TableComposantTarifDepense->Replacer(c);
    return d;
  }

  TFicheMereEssai Fiche;
  TRepas* Menu = nullptr;
};

// --- the entries of one sale or expense ------------------------------------------------------------------

TEST_F(EcritureTest, UneVentePayeeEnPartieEnEspecesPasseCaisseVentesEtFacturesAEtablir) {
  Base().ReleveTVA = 0;
  Payer(4000, "Espèce");
  const TProduit p = Produit();
  const std::string client = Vente->Compte()->Numero;

  TTableEcritureVente e;
  e.BaseEcritures = &Base();
  e.SetVente(Vente);
  // Without VAT management no VAT account is booked: the revenue is the
  // meal's whole amount.
  EXPECT_EQ(Comptes(e), (std::vector<TLigne>{
                            {"CAI", "53", 4000, 0},
                            {"CAI", client, 0, 4000},
                            {"70", client, 10000, 0},
                            {"70", p.Compte, 0, 10000},
                            {"90", "4131", 6000, 0},
                            {"90", client, 0, 6000},
                        }));
  // Three groups, each with its header first and its sub-total last, then
  // the grand total.
  EXPECT_EQ(e.NombreGroupes, 3);
  ASSERT_EQ(e.Nombre(), 6 + 3 * 2 + 1);
  EXPECT_EQ(e.EcritureTriee(0)->Genre, TEcritureGeneree::GenreEntete);
  EXPECT_EQ(e.EcritureTriee(0)->Journal(), Journaux(TJournal::GenreCaisse));
  const TEcritureGeneree* sousTotal = e.SousTotalDuGroupe(1);
  ASSERT_NE(sousTotal, nullptr);
  EXPECT_EQ(sousTotal->Debit, 10000);
  EXPECT_EQ(sousTotal->Credit, 10000);
  const TEcritureGeneree* total = e.EcritureTriee(e.Nombre() - 1);
  EXPECT_EQ(total->Genre, TEcritureGeneree::GenreTotal);
  EXPECT_EQ(total->Groupe, 3);
  EXPECT_EQ(total->Debit, 20000);
  EXPECT_EQ(total->Credit, 20000);

  // The same sale again keeps its lines; once fully paid it has no
  // invoices-to-issue pair.
  const int lignes = e.Nombre();
  e.SetVente(Vente);
  EXPECT_EQ(e.Nombre(), lignes);
  Payer(6000, "Espèce");
  e.Generer();
  EXPECT_EQ(e.ChercherLigne(e.GroupeDuJournal(Journaux(TJournal::GenreOperationsDiverses)),
                            TEcritureGeneree::GenreCompte, Compte("4131")),
            nullptr);
  EXPECT_EQ(e.GroupeDuJournal(Journaux(TJournal::GenreOperationsDiverses)), -1);
  // Two cash payments make one debit and one credit line summing both.
  EXPECT_EQ(Comptes(e)[0], (TLigne{"CAI", "53", 10000, 0}));
  EXPECT_EQ(Comptes(e)[1], (TLigne{"CAI", client, 0, 10000}));
}

TEST_F(EcritureTest, LesPaiementsBancairesVontAuJournalDeLeurCompteEtLaTVAAuxOperationsDiverses) {
  Base().ReleveTVA = 1;
  TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(banque, nullptr);
  Payer(2500, "Carte de crédit", banque);
  Payer(7500, "Carte de crédit", banque);
  const TProduit p = Produit();
  const std::string client = Vente->Compte()->Numero;
  // VAT on receipts: the sales journal puts the VAT in the general account
  // and each payment moves its share of it to the rate's own account; paid
  // in full, the whole of it.
  const int32_t Transfere = p.TVA;

  TTableEcritureVente e;
  e.BaseEcritures = &Base();
  e.SetVente(Vente);
  EXPECT_EQ(Comptes(e), (std::vector<TLigne>{
                            {banque->Journal()->Code, banque->Compte()->Numero, 10000, 0},
                            {banque->Journal()->Code, client, 0, 10000},
                            {"70", client, 10000, 0},
                            {"70", p.CompteGeneral, 0, p.TVA},
                            {"70", p.Compte, 0, p.HT},
                            {"90", p.CompteGeneral, Transfere, 0},
                            {"90", p.CompteTVA, 0, Transfere},
                        }));
}

TEST_F(EcritureTest, UneDepenseEnEspecesPasseCaisseAchatsPuisTVA) {
  TDepense* d = Depense(12000, "6072");
  ASSERT_NE(d, nullptr);
  Base().TableDepense->SetNaturePaiement(d, Nature("Espèce"));
  TTableGroupeTVA groupes(&Base());
  d->AjouterAuxGroupesTVA(groupes);
  ASSERT_EQ(groupes.Nombre(), 1);
  const TTVA* t = groupes.Groupe(0)->TVA();
  const int32_t tva = groupes.Groupe(0)->MontantTVA();
  ASSERT_GT(tva, 0);
  TTableGroupeCompte comptes(&Base());
  d->AjouterAuxGroupesCompte(comptes);
  const std::string charge = comptes.Groupe(0)->Compte()->Numero;
  const std::string fournisseur = d->Compte()->Numero;

  for (uint8_t releve : {0, 1}) {
    SCOPED_TRACE(releve);
    Base().ReleveTVA = releve;
    TTableEcritureDepense e;
    e.BaseEcritures = &Base();
    e.SetDepense(d);
    // With VAT management the purchase's VAT waits in the general account
    // until the payment moves it to the rate's own account; without it the
    // charge is the whole amount and no VAT account is booked.
    std::vector<TLigne> attendu{{"CAI", fournisseur, 12000, 0}, {"CAI", "53", 0, 12000}};
    if (releve) attendu.push_back({"60", t->CompteGeneral()->Numero, tva, 0});
    attendu.push_back({"60", charge, releve ? 12000 - tva : 12000, 0});
    attendu.push_back({"60", fournisseur, 0, 12000});
    if (releve) {
      attendu.push_back({"90", t->Compte()->Numero, tva, 0});
      attendu.push_back({"90", t->CompteGeneral()->Numero, 0, tva});
    }
    EXPECT_EQ(Comptes(e), attendu);
    EXPECT_EQ(e.NombreGroupes, releve ? 3 : 2);
  }
}

TEST_F(EcritureTest, LesTextesDesMontantsEtDesSoldes) {
  struct {
    int32_t Montant;
    const char* Colonne;  // debit or credit
    const char* Solde;
  } Cas[] = {
      {0, "-", "0,00"},
      {-500, "-", "5,00(d)"},
      {1, "0,01", "0,01(c)"},
      {6000, "60,00", "60,00(c)"},
      {-123456, "-", "1234,56(d)"},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Montant);
    TEcriture l;
    l.Debit = l.Credit = c.Montant;
    l.Solde = c.Montant;
    std::string debit, credit, solde;
    l.GetDebit(debit);
    l.GetCredit(credit);
    l.GetSolde(solde);
    EXPECT_EQ(debit, c.Colonne);
    EXPECT_EQ(credit, c.Colonne);
    EXPECT_EQ(solde, CP(c.Solde));
    TEcritureGeneree g;
    g.Debit = c.Montant;
    g.TexteDebit(debit);
    EXPECT_EQ(debit, c.Colonne);
  }
}

// An amount whose account is missing (an item without revenue account, an
// account deleted from the chart) stays in the sale's entries and in the
// listings, on an entry without account that shows "compte manquant": the
// journal's debit and credit still agree.
TEST_F(EcritureTest, UnMontantSansCompteResteDansLesEcrituresEtLesListes) {
  Base().ReleveTVA = 0;
  const std::string client = Vente->Compte()->Numero;
  TTarifCompose* tarif = Menu->TarifDuJour(J(0));
  TComposantTarif* composant = tarif->Composants().front();
  TTableComposantTarif& composants = *tarif->Table()->TableComposant;
  struct {
    const char* Quoi;
    std::function<void()> OterCompte;
  } Cas[] = {
      {"article sans compte de produit",
       [&] { composant->SetIdCompte(0); }},
      {"compte de produit supprimé du plan",
       [&] {
         TCompte* k = Base().TableCompte->AjouterCompte("706999", "Provisoire");
         ASSERT_NE(k, nullptr);
         composants.SetCompte(composant, k);
         ASSERT_TRUE(Base().TableCompte->SupprimerCompte(k));
       }},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Quoi);
    c.OterCompte();
    const int32_t du = Vente->TotalDu();
    ASSERT_GT(du, 0);

    // The sale's entries: the revenue is credited on the sales journal's
    // line without account, in red with its label.
    TTableEcritureVente e;
    e.BaseEcritures = &Base();
    e.SetVente(Vente);
    const std::string ventes = Journaux(TJournal::GenreVentes)->Code;
    const std::vector<TLigne> lignes = Comptes(e);
    EXPECT_EQ(std::vector<TLigne>(lignes.begin(), lignes.begin() + 2),
              (std::vector<TLigne>{{ventes, client, du, 0}, {ventes, "", 0, du}}));
    const int32_t g = e.GroupeDuJournal(Journaux(TJournal::GenreVentes));
    const TEcritureGeneree* manquante = e.ChercherLigne(g, TEcritureGeneree::GenreCompte, nullptr);
    ASSERT_NE(manquante, nullptr);
    EXPECT_TRUE(manquante->CompteManquant());
    std::string libelle;
    manquante->LibelleCompte(libelle);
    EXPECT_EQ(libelle, "compte manquant");
    EXPECT_FALSE(e.ChercherLigne(g, TEcritureGeneree::GenreCompte, Vente->Compte())->CompteManquant());
    for (int i = 0; i < e.Nombre(); ++i) {
      const TEcritureGeneree* l = e.EcritureTriee(i);
      if (l->Genre >= TEcritureGeneree::GenreSousTotal) {
        EXPECT_EQ(l->Debit, l->Credit) << i;
      }
    }

    // The sales journal's listing: the same entry, the piece balanced.
    TTableEcritureJournal l;
    l.BaseEcritures = &Base();
    l.RemplirJournalVentes(Journaux(TJournal::GenreVentes));
    EXPECT_EQ(Entrees(l), (std::vector<TLigne>{{ventes, client, du, 0}, {ventes, "", 0, du}}));
    const TEcriture* entree = l.Ligne(2);
    ASSERT_NE(entree, nullptr);
    EXPECT_TRUE(entree->CompteManquant());
    entree->GetLibelleCompte(libelle);
    EXPECT_EQ(libelle, "compte manquant");
    EXPECT_FALSE(l.Ligne(1)->CompteManquant());
    EXPECT_FALSE(l.Ligne(0)->CompteManquant());
    EXPECT_EQ(l.Ligne(3)->Debit, l.Ligne(3)->Credit);
    EXPECT_EQ(l.DebitGeneral, l.CreditGeneral);
  }

  // The invoices-to-issue account gone from the chart: the pair stays, its
  // debit without account, in the entries and in the customer's listing.
  TCompte* aEtablir = Base().TableCompte->CompteFacturesAEtablir();
  ASSERT_TRUE(Base().TableCompte->TTableArticle::Supprimer(aEtablir));
  ASSERT_EQ(Base().TableCompte->CompteFacturesAEtablir(), nullptr);
  const std::string od = Journaux(TJournal::GenreOperationsDiverses)->Code;
  const int32_t solde = Vente->Solde();
  ASSERT_GT(solde, 0);
  TTableEcritureVente e;
  e.BaseEcritures = &Base();
  e.SetVente(Vente);
  const std::vector<TLigne> lignes = Comptes(e);
  EXPECT_EQ(std::vector<TLigne>(lignes.end() - 2, lignes.end()),
            (std::vector<TLigne>{{od, "", solde, 0}, {od, client, 0, solde}}));
  const TEcritureGeneree* total = e.EcritureTriee(e.Nombre() - 1);
  EXPECT_EQ(total->Debit, total->Credit);
}

// --- the account listing -----------------------------------------------------------------------------

TEST_F(EcritureTest, LeCompteClientDUneVenteEnPartiePayeeEnEspeces) {
  Payer(4000, "Espèce");
  const TPaiement* paiement = static_cast<TPaiement*>(Base().TablePaiement->Articles.front());
  const std::string client = Vente->Compte()->Numero;

  ASSERT_NE(paiement->Date(), Vente->Date);

  // The customer's postings only, as the ledger books them: the sale's
  // debit on its day, the payment's credit on the payment's day, each its
  // own piece, the sale's under the sale's number; what is left is the
  // account's balance.
  TTableEcritureCompte l;
  l.BaseEcritures = &Base();
  l.Reinitialiser(true);
  l.AjouterCompte(Compte("411"));
  l.RemplirComptes();
  EXPECT_EQ(Lignes(l), (std::vector<TLigneListe>{
                           {TEcriture::GenreEntete, "", "", 0, 0, 0},
                           {TEcriture::GenreEcriture, client, Vente->NumeroTexte(), 10000, 0, -10000},
                           {TEcriture::GenreTotal, "", "", 10000, 0, -10000},
                           {TEcriture::GenreEntete, "", "", 0, 0, 0},
                           {TEcriture::GenreEcriture, client, paiement->Reference, 0, 4000, 4000},
                           {TEcriture::GenreTotal, "", "", 0, 4000, 4000},
                       }));
  ASSERT_EQ(l.Nombre(), 6);
  EXPECT_EQ(l.Ligne(0)->Libelle(), CP("Vente n°") + Vente->NumeroTexte() + "-" + Vente->NomHote());
  EXPECT_EQ(l.Ligne(0)->Date, Vente->Date);
  EXPECT_EQ(l.Ligne(3)->Libelle(), l.Ligne(0)->Libelle());
  EXPECT_EQ(l.Ligne(3)->Date, paiement->Date());
  std::string texte;
  l.Ligne(1)->GetSolde(texte);
  EXPECT_EQ(texte, "100,00(d)");
  l.TexteSolde(texte);
  EXPECT_EQ(texte, "60,00(d)");
  l.TexteTotalDebit(texte);
  EXPECT_EQ(texte, "100,00");
  // The progress window counted the one sale of the year, and went.
  EXPECT_EQ(Patience.Maximum, 1);
  EXPECT_EQ(Patience.Position, 1);
  EXPECT_FALSE(Patience.Visible);
}

TEST_F(EcritureTest, UnCompteDeProduitNeMontreQueSesVentes) {
  const TProduit p = Produit();
  // The revenue account's class: every product account under it is listed,
  // with the postings on them alone.
  TTableEcritureCompte l;
  l.BaseEcritures = &Base();
  l.AjouterCompte(Compte(p.Compte.substr(0, 2)));
  l.RemplirComptes();
  EXPECT_EQ(Entrees(l), (std::vector<TLigne>{{"70", p.Compte, 0, p.HT}}));
  EXPECT_EQ(l.SoldeGeneral, p.HT);
}

TEST_F(EcritureTest, UnMouvementEntreDeuxComptesListesNApparaitQuUneFois) {
  TMouvementCompte* m = Mouvement("5121", "53", 5000);
  m->Libelle = "Retrait";

  TTableEcritureCompte l;
  l.BaseEcritures = &Base();
  // 512 and its sub-account 5121 chosen, with the cash account: each
  // account once, each movement once.
  for (const char* n : {"512", "5121", "53"}) l.AjouterCompte(Compte(n));
  l.RemplirComptes();
  std::vector<int32_t> ids;
  for (const TCompte* c : l.Comptes) ids.push_back(c->Id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  const std::vector<TLigne> entrees = Entrees(l);
  const std::vector<TLigne> mouvement{{"", "53", 5000, 0}, {"", "5121", 0, 5000}};
  EXPECT_EQ(std::vector<TLigne>(entrees.end() - std::min<size_t>(entrees.size(), 2), entrees.end()), mouvement);
  EXPECT_EQ(std::count(entrees.begin(), entrees.end(), mouvement[0]), 1);
  EXPECT_EQ(l.CreditGeneral - l.DebitGeneral, l.SoldeGeneral);
}

TEST_F(EcritureTest, UnCompteSansEvenementDonneUneListeVide) {
  TTableEcritureCompte l;
  l.BaseEcritures = &Base();
  l.AjouterCompte(Compte("5121"));
  l.RemplirComptes();
  EXPECT_EQ(l.Nombre(), 0);
  std::string texte;
  l.TexteSolde(texte);
  EXPECT_EQ(texte, "0,00");
}

TEST_F(EcritureTest, UneNoteDeFraisNonRembourseeNestDansAucunCompte) {
  TDepense* d = Base().TableDepense->AjouterDepense(J(12));
  ASSERT_NE(d, nullptr);
  d->TarifDepense()->Composants().front()->SetMontant(3000);
  d->NoteDeFrais = 1;
  const std::string fournisseur = d->Compte()->Numero;
  for (TJour rembourse : {TJour{0}, J(15)}) {
    SCOPED_TRACE(rembourse);
    d->DateRemboursement = rembourse;
    TTableEcritureCompte l;
    l.BaseEcritures = &Base();
    l.AjouterCompte(Compte(fournisseur));
    l.RemplirComptes();
    EXPECT_EQ(l.Nombre() > 0, rembourse != 0);
  }
}

// An expense report paid by cheque from the bank: until it is reimbursed
// it is in neither the purchases journal nor the bank journal; once
// reimbursed, in both, and the bank journal balances.
TEST_F(EcritureTest, UneNoteDeFraisNonRembourseeNestDansAucunJournal) {
  TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(banque, nullptr);
  TDepense* d = Depense(3000, "6072");
  ASSERT_NE(d, nullptr);
  d->NoteDeFrais = 1;
  Base().TableDepense->SetNaturePaiement(d, Nature("Chèque"));
  Base().TableDepense->SetReleveBancaire(d, Base().TableReleveBancaire->ReleveDeLaDate(J(12), banque));
  ASSERT_EQ(d->CompteBancaire(), banque);
  // The lines of the expense's piece in a journal, and their debit and
  // credit.
  auto lignes = [&](void (TTableEcritureJournal::*Remplir)(TJournal*), TJournal* Journal) {
    TTableEcritureJournal l;
    l.BaseEcritures = &Base();
    (l.*Remplir)(Journal);
    int n = 0;
    int64_t debit = 0, credit = 0;
    for (int i = 0; i < l.Nombre(); ++i)
      if (const TEcriture* e = l.Ligne(i); e->Genre == TEcriture::GenreEcriture && e->NumeroPiece() == d->NumeroPiece) {
        ++n;
        debit += e->Debit;
        credit += e->Credit;
      }
    return std::tuple{n, debit, credit};
  };
  for (TJour rembourse : {TJour{0}, J(15)}) {
    SCOPED_TRACE(rembourse);
    d->DateRemboursement = rembourse;
    const auto [achats, debitAchats, creditAchats] =
        lignes(&TTableEcritureJournal::RemplirJournalAchats, Journaux(TJournal::GenreAchats));
    const auto [banques, debitBanque, creditBanque] =
        lignes(&TTableEcritureJournal::RemplirJournalBanque, banque->Journal());
    EXPECT_EQ(achats > 0, rembourse != 0);
    EXPECT_EQ(banques > 0, rembourse != 0);
    EXPECT_EQ(debitAchats, creditAchats);
    EXPECT_EQ(creditAchats, rembourse ? 3000 : 0);
    EXPECT_EQ(debitBanque, rembourse ? 3000 : 0);
    EXPECT_EQ(creditBanque, debitBanque);
  }
}

// --- the journal listings -------------------------------------------------------------------------------

TEST_F(EcritureTest, ChaquePaiementEstDansLeJournalDeSonMoyen) {
  TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  TPaiement* carte = Payer(6000, "Carte de crédit", banque);
  TPaiement* especes = Payer(4000, "Espèce");
  const std::string client = Vente->Compte()->Numero;

  TTableEcritureJournal l;
  l.BaseEcritures = &Base();
  l.RemplirJournalBanque(banque->Journal());
  EXPECT_EQ(Entrees(l), (std::vector<TLigne>{{banque->Journal()->Code, banque->Compte()->Numero, 6000, 0},
                                             {banque->Journal()->Code, client, 0, 6000}}));
  EXPECT_EQ(l.Ligne(1)->NumeroPiece(), carte->Reference);
  l.RemplirJournalCaisse();
  EXPECT_EQ(Entrees(l), (std::vector<TLigne>{{"CAI", "53", 4000, 0}, {"CAI", client, 0, 4000}}));
  EXPECT_EQ(l.Ligne(1)->NumeroPiece(), especes->Reference);
  // A bank journal that no bank account uses lists nothing.
  TJournal* autre = Base().TableJournaux->AjouterJournal("BQ2", "Autre banque", TJournal::GenreBanque);
  l.RemplirJournalBanque(autre);
  EXPECT_EQ(l.Nombre(), 0);
}

TEST_F(EcritureTest, LesJournauxDAchatsEtDeVentesPrennentLesMouvementsDuJournalDemande) {
  struct {
    uint8_t Genre;
    void (TTableEcritureJournal::*Remplir)(TJournal*);
  } Cas[] = {{TJournal::GenreAchats, &TTableEcritureJournal::RemplirJournalAchats},
             {TJournal::GenreVentes, &TTableEcritureJournal::RemplirJournalVentes}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(static_cast<int>(c.Genre));
    TJournal* premier = Journaux(c.Genre);
    TJournal* second =
        Base().TableJournaux->AjouterJournal("J" + std::to_string(c.Genre), premier->Nom + " bis", c.Genre);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Journaux(c.Genre), premier);
    TMouvementCompte* m = Mouvement("5121", "53", 700 + c.Genre, second);
    auto mouvements = [&](TJournal* Journal) {
      TTableEcritureJournal l;
      l.BaseEcritures = &Base();
      (l.*c.Remplir)(Journal);
      int n = 0;
      for (int i = 0; i < l.Nombre(); ++i) n += l.Ligne(i)->Mouvement == m ? 1 : 0;
      return n;
    };
    EXPECT_EQ(mouvements(second), 2);
    EXPECT_EQ(mouvements(premier), 0);
  }
}

TEST_F(EcritureTest, LeJournalDesVentesDebiteLeClientDuTotalDu) {
  const TProduit p = Produit();
  const std::string client = Vente->Compte()->Numero;
  TTableEcritureJournal l;
  l.BaseEcritures = &Base();
  l.RemplirJournalVentes(Journaux(TJournal::GenreVentes));
  // With VAT management, the VAT waits in the general account.
  ASSERT_TRUE(Base().ReleveTVA);
  EXPECT_EQ(Entrees(l), (std::vector<TLigne>{
                            {"70", client, 10000, 0},
                            {"70", p.CompteGeneral, 0, p.TVA},
                            {"70", p.Compte, 0, p.HT},
                        }));
  // Each entry keeps its own balance; the piece's total closes it.
  EXPECT_EQ(l.Ligne(1)->Solde, -10000);
  EXPECT_EQ(l.Ligne(l.Nombre() - 1)->Genre, TEcriture::GenreTotal);
  EXPECT_EQ(l.Ligne(l.Nombre() - 1)->Solde, 0);
}

// A sale at two rates whose rates share their general account: the sales
// journal shows one VAT line per rate, with its rate and the invoice's VAT
// at that rate, as the ledger books it. Every line of every journal
// carries its piece: a payment's its reference (the sale's number when it
// has none), its VAT transfer the same.
TEST_F(EcritureTest, ChaqueLigneASaPieceEtLaTVADesVentesUneLigneParTaux) {
  Base().ReleveTVA = 1;
  TRepas* boisson = Repas("Boisson", 1200);
  Prix(boisson->TarifDuJour(J(0)), 1200, "70614");
  ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, boisson->Id, J(10), 1), nullptr);
  ASSERT_EQ(Vente->TotalDu(), 11200);
  const std::vector<TTauxFacture> taux = Vente->Facture()->TVAParTaux().Client;
  ASSERT_EQ(taux.size(), 2u);
  TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(banque, nullptr);
  TPaiement* cheque = Payer(6000, "Chèque", banque);
  ASSERT_NE(cheque, nullptr);
  cheque->Reference = "CHQ 4711";
  TPaiement* especes = Payer(5200, "Espèce");
  ASSERT_NE(especes, nullptr);
  especes->Reference.clear();

  TTableEcritureJournal l;
  l.BaseEcritures = &Base();
  l.RemplirJournalVentes(Journaux(TJournal::GenreVentes));
  std::vector<std::pair<int32_t, int64_t>> parTaux, attendu;
  for (const TTauxFacture& t : taux) attendu.emplace_back(t.Taux, t.TVA);
  for (int i = 0; i < l.Nombre(); ++i)
    if (const TEcriture& e = *l.Ligne(i); e.Genre == TEcriture::GenreEcriture && e.TVA) {
      ASSERT_NE(e.Compte, nullptr);
      EXPECT_EQ(e.Compte, e.TVA->CompteGeneral());
      std::string texte;
      e.GetTauxTVA(texte);
      EXPECT_EQ(texte, FormaterMontant(e.TVA->Taux()) + "%");
      parTaux.emplace_back(e.TauxTVA(), e.Credit);
    }
  std::sort(parTaux.begin(), parTaux.end());
  EXPECT_EQ(parTaux, attendu);

  // The transfers of each payment's VAT carry the payment's piece.
  l.RemplirJournalOperationsDiverses(Journaux(TJournal::GenreOperationsDiverses));
  std::map<std::string, int> transferts;
  for (int i = 0; i < l.Nombre(); ++i)
    if (const TEcriture& e = *l.Ligne(i); e.Genre == TEcriture::GenreEcriture) ++transferts[e.NumeroPiece()];
  EXPECT_EQ(transferts, (std::map<std::string, int>{{"CHQ 4711", 4}, {Vente->NumeroTexte(), 4}}));

  // No line of any journal without its piece.
  for (int j = 0; j < Base().TableJournaux->Nombre(); ++j) {
    auto* journal = static_cast<TJournal*>(Base().TableJournaux->ArticleParPosition(j));
    SCOPED_TRACE(journal->Nom);
    l.RemplirJournalBanque(journal);
    for (int i = 0; i < l.Nombre(); ++i) {
      const TEcriture& e = *l.Ligne(i);
      if (e.Genre == TEcriture::GenreEcriture) {
        EXPECT_NE(e.NumeroPiece(), "");
      }
    }
  }
}

// A reimbursed voucher belongs to its partner's bank account, and a
// voucher copied onto a re-issued invoice is the same document: booked
// once, reimbursed as the original says.
TEST_F(EcritureTest, UnBonRembourseVaAuJournalDeLaBanqueDeSonPartenaireUneSeuleFois) {
  TCompteBancaire* principale = Base().TableCompteBancaire->CompteBancaireParDefaut();
  TCompteBancaire* seconde = Base().TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(seconde, nullptr);
  TCoffretCadeau* coffret = Coffret(seconde);
  ASSERT_NE(coffret, nullptr);
  Vente->AjouterCoffret(coffret);
  TRelationFactureCoffret* bon = Base().TableRelationFactureCoffret->CoffretDeFacture(Facture->Id, 0);
  ASSERT_NE(bon, nullptr);
  bon->Rembourse = 1;
  // The invoice validated and re-issued: the voucher is copied, not
  // reimbursed on the copy.
  Valider(Facture);
  TFacture* nouvelle = Base().TableFacture->Reemettre(Facture);
  ASSERT_NE(nouvelle, nullptr);
  ASSERT_EQ(Vente->Facture(), nouvelle);
  const TRelationFactureCoffret* copie = Base().TableRelationFactureCoffret->CoffretDeFacture(nouvelle->Id, 0);
  ASSERT_NE(copie, nullptr);
  ASSERT_NE(copie, bon);
  EXPECT_EQ(copie->Rembourse, 0);
  EXPECT_EQ(&DocumentCoffret(*copie), bon);

  auto bons = [&](TCompteBancaire* Banque) {
    TTableEcritureJournal l;
    l.BaseEcritures = &Base();
    l.RemplirJournalBanque(Banque->Journal());
    return Entrees(l);
  };
  EXPECT_EQ(bons(principale), std::vector<TLigne>{});
  const std::string client = Vente->Compte()->Numero;
  const TPartenaire* partenaire = coffret->Partenaire();
  // The money comes in: the guest's account settled by the gross value,
  // which the partner owes; the partner pays the net value into the bank,
  // as its statement shows it, and its commission is charged; all in that
  // bank's journal, the partner's account settled. One row per account and
  // side, as the ledger shows them: the debits, then the credits.
  const std::string code = seconde->Journal()->Code;
  std::vector<TLigne> attendu{
      {code, seconde->Compte()->Numero, 2500, 0},
      {code, TTableCompte::NumeroCompteCommissions, 500, 0},
      {code, partenaire->ComptePartenaire()->Numero, 3000, 0},
      {code, partenaire->ComptePartenaire()->Numero, 0, 3000},
      {code, client, 0, 3000},
  };
  auto parCompte = [](const TLigne& A, const TLigne& B) { return A.Compte < B.Compte; };
  std::sort(attendu.begin(), attendu.begin() + 3, parCompte);
  std::sort(attendu.begin() + 3, attendu.end(), parCompte);
  EXPECT_EQ(bons(seconde), attendu);

  // The sale's own entries: the reimbursement once, in the partner's bank
  // journal, as the journal books it (its page sums an account's two sides
  // on one line).
  TTableEcritureVente e;
  e.BaseEcritures = &Base();
  e.SetVente(Vente);
  std::vector<TLigne> vente{
      {code, seconde->Compte()->Numero, 2500, 0},
      {code, TTableCompte::NumeroCompteCommissions, 500, 0},
      {code, partenaire->ComptePartenaire()->Numero, 3000, 3000},
      {code, client, 0, 3000},
  };
  std::sort(vente.begin() + 2, vente.end(), parCompte);
  const std::vector<TLigne> lignes = Comptes(e);
  ASSERT_GE(lignes.size(), 4u);
  EXPECT_EQ(std::vector<TLigne>(lignes.begin(), lignes.begin() + 4), vente);
}

TEST_F(EcritureTest, LeJournalDesAchatsDUneDepenseADeuxTaux) {
  TDepense* d = Depense(12000, "6072");
  ASSERT_NE(d, nullptr);
  Base().TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id, Compte("6074")->Id, 3333);
  auto compteGeneral = [&](const char* Numero) {
    const TTVA* t = Base().TableTVA->ChercherParId(Base().TableRelationCompteTVA->IdTVADuCompte(Compte(Numero)));
    return t && t->CompteGeneral() ? t->CompteGeneral()->Numero : std::string();
  };
  const std::string fournisseur = d->Compte()->Numero;
  const std::string achats = Journaux(TJournal::GenreAchats)->Code;
  // With VAT management each rate's VAT waits in its general account (20 %
  // of 120,00 is 20,00; 5,5 % of 33,33 is 1,74) and each account is charged
  // what remains; without it each account is charged its amount with VAT,
  // and no VAT account is booked.
  for (const uint8_t gestion : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(gestion ? "TVA gérée" : "TVA non gérée");
    Base().ReleveTVA = gestion;
    std::vector<TLigne> debits;
    if (gestion) {
      // One line per rate, even where the two rates share their general
      // account (the lower rate first).
      debits = {{achats, compteGeneral("6074"), 174, 0}, {achats, compteGeneral("6072"), 2000, 0},
                {achats, "6072", 10000, 0}, {achats, "6074", 3159, 0}};
    } else {
      debits = {{achats, "6072", 12000, 0}, {achats, "6074", 3333, 0}};
    }
    std::stable_sort(debits.begin(), debits.end(), [](const TLigne& A, const TLigne& B) { return A.Compte < B.Compte; });
    std::vector<TLigne> attendu = debits;
    attendu.push_back({achats, fournisseur, 0, 15333});

    TTableEcritureJournal l;
    l.BaseEcritures = &Base();
    l.RemplirJournalAchats(Journaux(TJournal::GenreAchats));
    EXPECT_EQ(Entrees(l), attendu);
    ASSERT_GT(l.Nombre(), 0);
    const TEcriture* total = l.Ligne(l.Nombre() - 1);
    EXPECT_EQ(total->Genre, TEcriture::GenreTotal);
    EXPECT_EQ(total->Debit, 15333);
    EXPECT_EQ(total->Credit, 15333);
    EXPECT_EQ(l.Ligne(1)->NumeroPiece(), d->NumeroPiece);
    EXPECT_EQ(l.Ligne(0)->Libelle(), CP("Dépense n°") + d->NumeroFacture + "-" + d->Libelle);
  }
}

TEST_F(EcritureTest, LesOperationsDiversesSelonLaGestionDeLaTVA) {
  const TProduit p = Produit();
  TDepense* d = Depense(12000, "6072");
  ASSERT_NE(d, nullptr);
  TJournal* od = Journaux(TJournal::GenreOperationsDiverses);
  Mouvement("5121", "53", 5000, od);
  const std::vector<TLigne> mouvement{{od->Code, "53", 5000, 0}, {od->Code, "5121", 0, 5000}};

  for (uint8_t releve : {0, 1}) {
    SCOPED_TRACE(releve);
    Base().ReleveTVA = releve;
    TTableEcritureJournal l;
    l.BaseEcritures = &Base();
    l.RemplirJournalOperationsDiverses(od);
    std::vector<TLigne> attendu;
    if (releve) {
      // The expense's payment moves its purchase VAT from the general
      // account to the rate's own one; the sale, not paid, moves nothing.
      // Pieces in date order: the expense (day 12), the movement (day 20).
      attendu.push_back({od->Code, "445612", 2000, 0});
      attendu.push_back({od->Code, "445", 0, 2000});
    }
    attendu.insert(attendu.end(), mouvement.begin(), mouvement.end());
    EXPECT_EQ(Entrees(l), attendu);
  }
}

// The first year has no balances to carry: its reopening journal lists
// the movements typed in it (the opening balances), after a walk of the
// year's documents for the reopening piece the years after have.
TEST_F(EcritureTest, LeJournalDeReouvertureDuPremierExerciceListeSesMouvements) {
  TJournal* reouverture = Journaux(TJournal::GenreReouverture);
  TMouvementCompte* m = Mouvement("5121", "53", 5000, reouverture);
  Mouvement("5121", "53", 2500, reouverture);
  TTableEcritureJournal l;
  l.BaseEcritures = &Base();
  l.RemplirJournalMouvements(reouverture);
  // Two pieces of two entries and a total each, with running balances.
  ASSERT_EQ(l.Nombre(), 8);
  EXPECT_EQ(l.Ligne(1)->Mouvement, m);
  EXPECT_EQ(l.Ligne(1)->Solde, -5000);
  EXPECT_EQ(l.Ligne(2)->Solde, 0);
  EXPECT_EQ(l.DebitGeneral, 7500);
  EXPECT_EQ(l.CreditGeneral, 7500);
  EXPECT_EQ(Patience.Titres.back(), "Traitement en cours");
  EXPECT_EQ(Patience.Maximum, 2 + 1);
  l.RemplirJournalVentes(Journaux(TJournal::GenreVentes));
  for (int i = 0; i < l.Nombre(); ++i) EXPECT_EQ(l.Ligne(i)->Mouvement, nullptr);
}

TEST_F(EcritureTest, LeReglementDuPartenaireVaAuJournalDeSaBanque) {
  TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_TRUE(Base().TablePartenaireRMS->AjouterPartenaire("Agence"));
  auto* agence = static_cast<TPartenaire*>(Base().TablePartenaireRMS->Articles.front());
  agence->SetCompteBancaire(banque);
  TProduitPartenaire* produit = Base().TableProduitPartenaire->AjouterProduit(agence);
  ASSERT_NE(produit, nullptr);
  TRelationVentePartenaire* r = Base().TableRelationVentePartenaire->AjouterRelation(Vente->Id, produit->Id);
  ASSERT_NE(r, nullptr);
  LignesRepas().TrouverLigne(Facture->Id, Menu->Id)->Initialiser(3000);
  const int32_t net = Vente->TotalNetPartenaire();
  ASSERT_GT(net, 0);
  // The sale's entries book the partner's money in the bank once it has
  // paid, not before.
  TTableEcritureVente e;
  e.BaseEcritures = &Base();
  e.SetVente(Vente);
  EXPECT_EQ(e.GroupeDuJournal(banque->Journal()), -1);
  Base().TableRelationVentePartenaire->FixerDateReglement(r, J(15));
  e.Generer();
  const std::vector<TLigne> paye{{banque->Journal()->Code, banque->Compte()->Numero, net, 0},
                                 {banque->Journal()->Code, agence->ComptePartenaire()->Numero, 0, net}};
  const std::vector<TLigne> lignes = Comptes(e);
  ASSERT_GE(lignes.size(), 2u);
  EXPECT_EQ(std::vector<TLigne>(lignes.begin(), lignes.begin() + 2), paye);

  TTableEcritureJournal l;
  l.BaseEcritures = &Base();
  l.RemplirJournalBanque(banque->Journal());
  EXPECT_EQ(Entrees(l), paye);
  EXPECT_EQ(l.Ligne(1)->NumeroPiece(), r->Reference);
}

// A voucher copied onto a re-issued invoice keeps the original's VAT
// statement; the statement counts the sale's VAT once for it.
TEST_F(EcritureTest, UnReleveDeTVACompteUnBonEtSesCopiesUneFois) {
  TCoffretCadeau* coffret = Coffret(Base().TableCompteBancaire->CompteBancaireParDefaut());
  ASSERT_NE(coffret, nullptr);
  Vente->AjouterCoffret(coffret);
  TRelationFactureCoffret* bon = Base().TableRelationFactureCoffret->CoffretDeFacture(Facture->Id, 0);
  ASSERT_NE(bon, nullptr);
  TReleveTVA* releve = bon->ReleveTVA();
  ASSERT_NE(releve, nullptr);
  Valider(Facture);
  TFacture* nouvelle = Base().TableFacture->Reemettre(Facture);
  ASSERT_NE(nouvelle, nullptr);
  const TRelationFactureCoffret* copie = Base().TableRelationFactureCoffret->CoffretDeFacture(nouvelle->Id, 0);
  ASSERT_NE(copie, nullptr);
  ASSERT_EQ(copie->IdReleveTVA, bon->IdReleveTVA);

  TTableGroupeTVA groupes(&Base());
  releve->CalculerGroupesTVA(groupes);
  // The voucher's group holds the sale's 100,00 at its rate, once.
  std::vector<std::pair<int32_t, int32_t>> bons;
  for (TKOVAArticle* a : groupes.Articles)
    if (const auto* g = static_cast<TGroupeTVA*>(a); g->IdRelationCoffret)
      bons.emplace_back(g->IdRelationCoffret, g->Montant);
  EXPECT_EQ(bons, (std::vector<std::pair<int32_t, int32_t>>{{bon->Id, 10000}}));
}

// --- what the sale editor asks ------------------------------------------------------------------------

TEST_F(EcritureTest, LEditeurRecoitLesEcrituresEtLesMontantsDeLaVente) {
  Payer(4000, "Espèce");
  const std::vector<TLigneEcriture> lignes = TTableEcritureVente::LignesVente(*Vente);
  TTableEcritureVente e;
  e.BaseEcritures = &Base();
  e.SetVente(Vente);
  ASSERT_EQ(lignes.size(), static_cast<size_t>(e.Nombre()));
  for (int i = 0; i < e.Nombre(); ++i) {
    SCOPED_TRACE(i);
    const TEcritureGeneree* g = e.EcritureTriee(i);
    EXPECT_EQ(lignes[i], (TLigneEcriture{g->Groupe, g->IdCompte, g->IdJournal, g->Debit, g->Credit, g->Genre, g->IdTVA}));
  }
  EXPECT_EQ(lignes.back().Genre, TEcritureGeneree::GenreTotal);

  // Sold through a partner who keeps 30 % of the meals and has paid: the
  // editor's total counts the partner's part, and what it paid.
  ASSERT_TRUE(Base().TablePartenaireRMS->AjouterPartenaire("Agence"));
  auto* agence = static_cast<TPartenaire*>(Base().TablePartenaireRMS->Articles.front());
  TProduitPartenaire* produit = Base().TableProduitPartenaire->AjouterProduit(agence);
  ASSERT_NE(produit, nullptr);
  produit->SetTauxParGenre(gpRepas, 3000);
  TRelationVentePartenaire* r = Base().TableRelationVentePartenaire->AjouterRelation(Vente->Id, produit->Id);
  ASSERT_NE(r, nullptr);
  LignesRepas().TrouverLigne(Facture->Id, Menu->Id)->Initialiser(3000);
  Base().TableRelationVentePartenaire->FixerDateReglement(r, J(15));
  ASSERT_GT(Vente->TotalNetPartenaire(), 0);
  EXPECT_GT(Vente->TotalGeneral(), Vente->TotalDu());
  EXPECT_EQ(Vente->MontantPayeParPartenaire(), Vente->TotalNetPartenaire());
}

}  // namespace

// One table filled in turn with every journal and an account listing is,
// after each fill, line for line the listing of a new table: the lines kept
// from one fill to the next carry nothing of the last one.
TEST_F(EcritureTest, UneListeRempliePlusieursFoisEgaleUneListeNeuve) {
  Payer(4000, "Espèce");
  Depense(12000, "6072");
  using TRemplir = std::function<void(TTableEcritureJournal&)>;
  TJournal* ventes = Journaux(TJournal::GenreVentes);
  TJournal* achats = Journaux(TJournal::GenreAchats);
  TJournal* od = Journaux(TJournal::GenreOperationsDiverses);
  TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  const std::vector<std::pair<const char*, TRemplir>> cas = {
      {"ventes", [&](TTableEcritureJournal& T) { T.RemplirJournalVentes(ventes); }},
      {"compte client", [&](TTableEcritureJournal& T) {
         T.Reinitialiser(true);
         T.AjouterCompte(Compte("411"));
         T.RemplirComptes();
       }},
      {"achats", [&](TTableEcritureJournal& T) { T.RemplirJournalAchats(achats); }},
      {"caisse", [&](TTableEcritureJournal& T) { T.RemplirJournalCaisse(); }},
      {"opérations diverses", [&](TTableEcritureJournal& T) { T.RemplirJournalOperationsDiverses(od); }},
      {"banque", [&](TTableEcritureJournal& T) { T.RemplirJournalBanque(banque->Journal()); }},
      {"ventes encore", [&](TTableEcritureJournal& T) { T.RemplirJournalVentes(ventes); }},
      {"ventes, la pièce recodée", [&](TTableEcritureJournal& T) {
         Vente->ChangerCle(&TVente::Code, std::string("QX7"));
         T.RemplirJournalVentes(ventes);
       }},
  };
  auto lignes = [](const TTableEcriture& T) {
    std::vector<std::string> l;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture& e = *T.Ligne(i);
      std::ostringstream o;
      o << int(e.Genre) << '|' << e.Date << '|' << e.Debit << '|' << e.Credit << '|' << e.Solde << '|' << e.Libelle()
        << '|' << e.NumeroPiece() << '|' << e.Code() << '|' << e.Vente << '|' << e.Depense << '|' << e.Mouvement << '|'
        << e.Compte << '|' << e.NaturePaiement << '|' << e.Journal << '|' << e.TVA << '|' << int(e.Visible);
      l.push_back(o.str());
    }
    return l;
  };
  TTableEcritureJournal reutilisee;
  reutilisee.BaseEcritures = &Base();
  for (const auto& [nom, remplir] : cas) {
    SCOPED_TRACE(nom);
    remplir(reutilisee);
    TTableEcritureJournal neuve;
    neuve.BaseEcritures = &Base();
    remplir(neuve);
    EXPECT_EQ(lignes(reutilisee), lignes(neuve));
  }
}

// The width of the widest piece a journal's entries show is kept as the
// listing is brought up to date after a change: a wider piece that comes
// in widens it, the widest taken out gives the next one's width, as a
// listing filled afresh measures them (the lines of the pieces left alone
// stay as they were). A capital W takes 11 pixels, every other character
// 5; each movement is a piece of two entries.
TEST_F(EcritureTest, LaLargeurDesPiecesSuitLesLignesRetireesEtAjoutees) {
  TAvancesTexte A;
  A.Avances.fill(5 * 64);
  A.Avances[static_cast<unsigned char>('W')] = 11 * 64;
  TJournal* od = Journaux(TJournal::GenreOperationsDiverses);
  auto mouvement = [&](const char* Piece) {
    TMouvementCompte* m = Mouvement("101", "5121", 1000, od);
    m->Libelle = "Apport";
    m->NumeroPiece = Piece;
    return m;
  };
  const TMouvementCompte* reste = mouvement("12");
  mouvement("1234");
  TMouvementCompte* large = mouvement("WW12");
  TTableEcritureJournal T;
  T.BaseEcritures = &Base();
  T.MesurerPieces(A);
  T.RemplirJournalOperationsDiverses(od);
  EXPECT_EQ(T.LargeurPieces(), 32);
  const auto ligneDe = [&](const TMouvementCompte* M) -> const TEcriture* {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Genre == TEcriture::GenreEcriture && T.Ligne(i)->Mouvement == M) return T.Ligne(i);
    return nullptr;
  };
  const TEcriture* gardee = ligneDe(reste);
  ASSERT_NE(gardee, nullptr);
  TMouvementCompte* plusLarge = nullptr;
  const struct {
    const char* Nom;
    std::function<void()> Changer;
    int Largeur;
  } Cas[] = {
      {"une pièce plus large", [&] { plusLarge = mouvement("WWW1"); }, 38},
      {"la plus large supprimée", [&] { Base().TableMouvementCompte->SupprimerMouvement(plusLarge); }, 32},
      {"la suivante supprimée", [&] { Base().TableMouvementCompte->SupprimerMouvement(large); }, 20},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    c.Changer();
    T.RemplirJournalOperationsDiverses(od);
    TTableEcritureJournal F;
    F.BaseEcritures = &Base();
    F.MesurerPieces(A);
    F.RemplirJournalOperationsDiverses(od);
    EXPECT_EQ(T.LargeurPieces(), c.Largeur);
    EXPECT_EQ(F.LargeurPieces(), c.Largeur);
    EXPECT_EQ(ligneDe(reste), gardee);
  }
  // Other advances: the lines measured again.
  A.Avances[static_cast<unsigned char>('1')] = 20 * 64;
  T.MesurerPieces(A);
  EXPECT_EQ(T.LargeurPieces(), 35);
}

// The widths of the widest amounts (debit, credit, balance; the entries'
// and the pieces' totals') are kept as the listing is brought up to date
// after a change, as a listing filled afresh measures them: a wider amount
// that comes in widens them, the widest taken out gives the next one's
// width, and the lines of the pieces left alone stay as they were. A 9
// takes 11 pixels, every other character 5, in the entries' font; every
// character 7 in the totals'. Each movement is a piece of two entries and
// a total.
TEST_F(EcritureTest, LaLargeurDesMontantsSuitLesLignesRetireesEtAjoutees) {
  TAvancesTexte A, Totaux;
  A.Avances.fill(5 * 64);
  A.Avances[static_cast<unsigned char>('9')] = 11 * 64;
  Totaux.Avances.fill(7 * 64);
  TJournal* od = Journaux(TJournal::GenreOperationsDiverses);
  auto mouvement = [&](int32_t Montant) {
    TMouvementCompte* m = Mouvement("101", "5121", Montant, od);
    m->Libelle = "Apport";
    return m;
  };
  const TMouvementCompte* reste = mouvement(1000);
  mouvement(123456);
  TMouvementCompte* large = mouvement(9999999);
  TTableEcritureJournal T;
  T.BaseEcritures = &Base();
  T.RemplirJournalOperationsDiverses(od);
  T.MesurerMontants(A, Totaux);
  const auto largeurs = [](const TTableEcriture& E) {
    std::vector<int> l;
    for (const bool total : {false, true})
      for (int m = 0; m < TTableEcriture::NombreMontantsLigne; ++m)
        l.push_back(E.LargeurMontants(static_cast<TTableEcriture::TMontantLigne>(m), total));
    return l;
  };
  const auto ligneDe = [&](const TMouvementCompte* M) -> const TEcriture* {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Genre == TEcriture::GenreEcriture && T.Ligne(i)->Mouvement == M) return T.Ligne(i);
    return nullptr;
  };
  const TEcriture* gardee = ligneDe(reste);
  ASSERT_NE(gardee, nullptr);
  EXPECT_EQ(T.LargeurMontants(TTableEcriture::MontantDebit, false), A.Largeur(FormaterMontant(9999999)));
  TMouvementCompte* plusLarge = nullptr;
  const struct {
    const char* Nom;
    std::function<void()> Changer;
    int32_t PlusLarge;  // the widest debit, in both fonts
  } Cas[] = {
      {"un montant plus large", [&] { plusLarge = mouvement(999999999); }, 999999999},
      {"le plus large supprimé", [&] { Base().TableMouvementCompte->SupprimerMouvement(plusLarge); }, 9999999},
      {"le suivant supprimé", [&] { Base().TableMouvementCompte->SupprimerMouvement(large); }, 123456},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    c.Changer();
    T.RemplirJournalOperationsDiverses(od);
    T.MesurerMontants(A, Totaux);
    TTableEcritureJournal F;
    F.BaseEcritures = &Base();
    F.RemplirJournalOperationsDiverses(od);
    F.MesurerMontants(A, Totaux);
    EXPECT_EQ(ligneDe(reste), gardee);
    EXPECT_EQ(largeurs(T), largeurs(F));
    EXPECT_EQ(T.LargeurMontants(TTableEcriture::MontantDebit, false), A.Largeur(FormaterMontant(c.PlusLarge)));
    EXPECT_EQ(T.LargeurMontants(TTableEcriture::MontantDebit, true), Totaux.Largeur(FormaterMontant(c.PlusLarge)));
  }
  // Other advances: the lines measured again.
  A.Avances[static_cast<unsigned char>('1')] = 20 * 64;
  T.MesurerMontants(A, Totaux);
  EXPECT_EQ(T.LargeurMontants(TTableEcriture::MontantDebit, false), A.Largeur(FormaterMontant(123456)));
}
