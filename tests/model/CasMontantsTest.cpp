// Priced cases worked out by hand: the persons of each night against the
// person levels and the extra beds, the arrival day's tariff, the tourist
// tax of stays with children and extra beds, invoices with extra
// supplements and with discounts over two VAT rates, the deposit, and the
// entries of a sale sold through a partner. Each case builds real rows
// through the test base's builder and checks the cents.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/SupplementEx.h"
#include "model/SupplementTaxe.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/livres/DataResultat.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/Passation.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

const TJour Mars1 = Jour(2027, 3, 1);

// The lines of a sale's entries by journal code and account number: debit
// and credit (journal headers, sub-totals and total left out).
struct TMouvements {
  int32_t Debit = 0, Credit = 0;
  bool operator==(const TMouvements&) const = default;
};
using TEcritures = std::map<std::string, std::map<std::string, TMouvements>>;

TEcritures Ecritures(const TTableEcritureGeneree& T) {
  TEcritures r;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TEcritureGeneree* e = T.EcritureTriee(i);
    if (e->Genre != TEcritureGeneree::GenreCompte) continue;
    std::string numero;
    e->NumeroCompte(numero);
    TMouvements& m = r[e->Journal() ? e->Journal()->Code : "?"][numero];
    m.Debit += e->Debit;
    m.Credit += e->Credit;
  }
  return r;
}

// The debits and the credits of one journal.
TMouvements Totaux(const std::map<std::string, TMouvements>& Journal) {
  TMouvements t;
  for (const auto& [compte, m] : Journal) {
    t.Debit += m.Debit;
    t.Credit += m.Credit;
  }
  return t;
}

// The tax lines of a stay of both kinds, as (day, tax) -> persons, and
// their amounts' sum.
struct TLignesTaxe {
  std::map<std::pair<TJour, int32_t>, int32_t> Personnes;
  int32_t Montant = 0;
};

TLignesTaxe LignesTaxe(TKOVABase& B, const TSejour& S) {
  TLignesTaxe r;
  for (TTableSupplementTaxe* t : {static_cast<TTableSupplementTaxe*>(B.TableSupplementTaxeForfaitaire.get()),
                                  static_cast<TTableSupplementTaxe*>(B.TableSupplementTaxePourcentage.get())}) {
    std::vector<TKOVAArticle*> l;
    t->PourChaqueLigneSejour(S.Id, &l, AjouterArticleListe);
    for (TKOVAArticle* a : l) {
      const auto* x = static_cast<TSupplementTaxe*>(a);
      r.Personnes[{x->Jour(), x->IdTaxe()}] = x->Personnes();
      r.Montant += x->Montant();
    }
  }
  return r;
}

class CasMontants : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  // A unit for six persons, with levels of two and three persons priced
  // 80,00 and 95,00 a night (20 %) and extra beds at 15,00 (10 %) from the
  // base's first day.
  THebergement* Unite(TBaseEssai& B, const std::string& Nom = "Chambre 1") {
    THebergement* h = B.Hebergement(Nom);
    h->Capacite = 6;
    B.TarifNuit(h, 2, B->PremierJour(), 8000);
    B.TarifNuit(h, 3, B->PremierJour(), 9500);
    B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
    return h;
  }

  // A cash payment of the sale, booked in the VAT statement of its day.
  TPaiement* Payer(TBaseEssai& B, TVente* V, int32_t Montant) {
    std::unique_ptr<TPaiement> p = B->TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetHote(V->Hote());
    p->SetNaturePaiement(B->TableNaturePaiement->NatureParNom(CP("Espèce")));
    TPaiement* r = B->TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }

  static TEcritures EcrituresVente(TBaseEssai& B, TVente* V) {
    TTableEcritureVente e;
    e.BaseEcritures = B.Base.get();
    e.SetVente(V);
    return Ecritures(e);
  }

  // A revenue account of a sale: its amount with VAT, and the VAT the
  // invoice prints on it.
  struct TProduitVente {
    const char* Compte;
    int32_t TTC, TVA;
  };
  // The sale's sales journal under both VAT settings. With VAT management
  // each account takes what its amount leaves once its VAT is out, and the
  // rates' general account ("445") that VAT; without it each account takes
  // its whole amount and no VAT account is booked. The guest is debited by
  // what it owes, the partner by what it is billed; every journal balances.
  void VerifierJournalVentes(TBaseEssai& B, TVente* V, const std::vector<TProduitVente>& Produits,
                             const std::string& ComptePartenaire = "", int32_t Commission = 0) {
    for (const uint8_t gestion : {uint8_t{1}, uint8_t{0}}) {
      SCOPED_TRACE(gestion ? "TVA gérée" : "TVA non gérée");
      B->ReleveTVA = gestion;
      const TEcritures e = EcrituresVente(B, V);
      const auto& ventes = e.at("70");
      int32_t tva = 0, total = 0;
      for (const TProduitVente& p : Produits) {
        EXPECT_EQ(ventes.at(p.Compte), (TMouvements{0, gestion ? p.TTC - p.TVA : p.TTC})) << p.Compte;
        tva += p.TVA;
        total += p.TTC;
      }
      if (gestion) {
        EXPECT_EQ(ventes.at("445"), (TMouvements{0, tva}));
      }
      for (const auto& [journal, comptes] : e)
        for (const auto& [compte, m] : comptes)
          if (compte.rfind("445", 0) == 0 && (!gestion || (journal == "70" && compte != "445")))
            ADD_FAILURE() << journal << " " << compte;
      // The guest for what it owes: no line when it owes nothing.
      const std::string client = V->Compte()->Numero;
      EXPECT_EQ(ventes.count(client) ? ventes.at(client) : TMouvements{}, (TMouvements{V->TotalDu(), 0}));
      if (!ComptePartenaire.empty()) {
        EXPECT_EQ(ventes.count(ComptePartenaire) ? ventes.at(ComptePartenaire) : TMouvements{},
                  (TMouvements{V->TotalNetPartenaire(), Commission}));
      }
      // The commission the house owes a partner on what it collects whole.
      const std::string commissions = TTableCompte::NumeroCompteCommissions;
      EXPECT_EQ(ventes.count(commissions) ? ventes.at(commissions) : TMouvements{}, (TMouvements{Commission, 0}));
      for (const auto& [numero, m] : ventes) EXPECT_NE(m, TMouvements{}) << numero;
      EXPECT_EQ(Totaux(ventes), (TMouvements{total + Commission, total + Commission}));
      for (const auto& [journal, comptes] : e) {
        SCOPED_TRACE(journal);
        EXPECT_EQ(Totaux(comptes).Debit, Totaux(comptes).Credit);
      }
    }
    B->ReleveTVA = 1;
  }

  TFicheMereEssai Fiche;
};

}  // namespace

// --- the persons of a night ---------------------------------------------------------------------------

TEST_F(CasMontants, LesPersonnesDeChaqueNuitChoisissentLeNiveauEtLesLitsSupplementaires) {
  // Two nights from 1 March; adults, children and free persons on both, and
  // the children of the second night changed alone. The VAT of the nights
  // is 20 % of their sum, that of a bed 1,36 (15,00 at 10 %).
  const struct {
    const char* Nom;
    int Adultes, Enfants, Offerts, EnfantsSecondeNuit;
    int32_t Hebergement, LitsSupp, TVAHebergement, TVALitsSupp;
  } cas[] = {
      {"deux adultes", 2, 0, 0, 0, 16000, 0, 2667, 0},
      {"deux adultes et un enfant au niveau de trois", 2, 1, 0, 1, 19000, 0, 3167, 0},
      {"les personnes offertes ne comptent pas", 2, 1, 2, 1, 19000, 0, 3167, 0},
      {"une quatrième personne prend un lit par nuit", 3, 1, 0, 1, 19000, 3000, 3167, 272},
      {"les enfants comptent comme des personnes", 1, 3, 1, 3, 19000, 3000, 3167, 272},
      {"un adulte seul au plus petit niveau", 1, 0, 0, 0, 16000, 0, 2667, 0},
      {"un enfant la seconde nuit seulement", 2, 0, 0, 1, 17500, 0, 2917, 0},
      {"deux enfants la seconde nuit seulement", 2, 0, 0, 2, 17500, 1500, 2917, 136},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    TSejour* s = b.Reservation(h, Mars1, 2);
    b.Personnes(s, c.Adultes, c.Enfants, c.Offerts);
    b->TableSejour->SetNombreJour(s, 1, c.EnfantsSecondeNuit, Mars1 + 1);
    EXPECT_EQ(s->MontantHebergement(), c.Hebergement);
    EXPECT_EQ(s->MontantLitSupp(), c.LitsSupp);
    EXPECT_EQ(s->NbLitsSupp(), c.LitsSupp / 1500);
    EXPECT_EQ(s->TVAHebergement(), c.TVAHebergement);
    EXPECT_EQ(s->TVALitSupp(), c.TVALitsSupp);
    const TFacture* f = s->Vente()->Facture();
    EXPECT_EQ(f->MontantBrut(), c.Hebergement + c.LitsSupp);
    EXPECT_EQ(f->TotalDu(), c.Hebergement + c.LitsSupp);
    EXPECT_EQ(f->TotalTVAClient(), c.TVAHebergement + c.TVALitsSupp);
    EXPECT_EQ(f->TotalHTClient(), c.Hebergement + c.LitsSupp - c.TVAHebergement - c.TVALitsSupp);
  }
}

TEST_F(CasMontants, LeTarifDuJourDArriveeVautPourLesNuitsEtLesLitsMaisPasPourLeurNombre) {
  // Three nights from 1 March: two adults, then a child more, then two.
  // From 2 March the nights cost 90,00 (two persons) and 110,00 (three),
  // the extra bed 20,00 (VAT 1,82). With the level of three persons off
  // before 2 March, three or four persons priced on 1 March take the level
  // of two; their extra beds are counted by each night's own tariff.
  const struct {
    const char* Nom;
    uint8_t TarifDebutSejour;
    bool NiveauTroisActif;
    int32_t Hebergement, LitsSupp, TVAHebergement, TVALitsSupp;
  } cas[] = {
      {"chaque nuit à son tarif", 0, true, 8000 + 11000 + 11000, 2000, 5000, 182},
      {"toutes au tarif du 1er mars", 1, true, 8000 + 9500 + 9500, 1500, 4500, 136},
      {"niveau de trois éteint au 1er mars, tarif du 1er mars", 1, false, 8000 + 8000 + 8000, 1500, 4000, 136},
      {"niveau de trois éteint au 1er mars, chaque nuit à son tarif", 0, false, 8000 + 11000 + 11000, 2000, 5000, 182},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    b.TarifNuit(h, 3, b->PremierJour(), 9500)->SetActif(c.NiveauTroisActif ? 1 : 0);
    b.TarifNuit(h, 2, Mars1 + 1, 9000);
    b.TarifNuit(h, 3, Mars1 + 1, 11000);
    b.TarifLitSupp(h, Mars1 + 1, 2000, "70613");
    b->TarifDebutSejour = c.TarifDebutSejour;
    TSejour* s = b.Reservation(h, Mars1, 3);
    b.Personnes(s, 2, 0);
    b->TableSejour->SetNombreJour(s, 1, 1, Mars1 + 1);
    b->TableSejour->SetNombreJour(s, 1, 2, Mars1 + 2);
    EXPECT_EQ(s->NbLitsSuppJour(Mars1 + 1), 0);
    EXPECT_EQ(s->NbLitsSuppJour(Mars1 + 2), 1);
    EXPECT_EQ(s->MontantHebergement(), c.Hebergement);
    EXPECT_EQ(s->MontantLitSupp(), c.LitsSupp);
    EXPECT_EQ(s->TVAHebergement(), c.TVAHebergement);
    EXPECT_EQ(s->TVALitSupp(), c.TVALitsSupp);
    EXPECT_EQ(s->Vente()->TotalDu(), c.Hebergement + c.LitsSupp);
    EXPECT_EQ(s->Vente()->TotalTVAClient(), c.TVAHebergement + c.TVALitsSupp);
  }
}

// --- tourist tax ----------------------------------------------------------------------------------------

TEST_F(CasMontants, LesLignesDeTaxeForfaitaireRefaitesGardentLesEnfantsASonTaux) {
  // Chambre 1 taxes adults 0,80 and children 0,40 a night, Chambre 2 1,00
  // and 0,30. A stay of three nights from 1 March for two adults and a
  // child; then its lines are made again in several ways.
  struct TEtat {
    TBaseEssai& B;
    THebergement *Ch1, *Ch2;
    TTaxeSejourForfaitaire *Adultes1, *Enfants1;
    TSejour* S;
  };
  const struct {
    const char* Nom;
    std::function<void(TEtat&)> Refaire;
    int32_t PersonnesAdultes, PersonnesEnfants;  // person-nights of each kind
    int32_t Taxe;
  } cas[] = {
      {"telle que réservée", [](TEtat&) {}, 6, 3, 3 * 160 + 3 * 40},
      {"déplacée dans la chambre 2",
       [](TEtat& E) { E.B->TableSejour->ChangerHebergement(E.S, E.Ch2); },
       6, 3, 3 * 200 + 3 * 30},
      {"une nuit de plus",
       [](TEtat& E) { E.B->TableSejour->ChangerDerniereNuit(E.S, Mars1 + 3); },
       8, 4, 4 * 160 + 4 * 40},
      {"déplacée au 10 mars", [](TEtat& E) { E.B->TableSejour->DeplacerSejour(E.S, Mars1 + 9); }, 6, 3,
       3 * 160 + 3 * 40},
      {"un second enfant la deuxième nuit",
       [](TEtat& E) { E.B->TableSejour->SetNombreJour(E.S, 1, 2, Mars1 + 1); },
       6, 4, 3 * 160 + 4 * 40},
      {"un second enfant la deuxième nuit, puis toutes les lignes refaites",
       [](TEtat& E) {
         E.B->TableSejour->SetNombreJour(E.S, 1, 2, Mars1 + 1);
         E.B->TableSejour->RecalculerTaxesHebergement(E.Ch1->Id, E.B->PremierJour());
       },
       6, 4, 3 * 160 + 4 * 40},
      {"les enfants à 0,50 dès le 2 mars, lignes refaites",
       [](TEtat& E) {
         const TTarifTaxeSejour* r = E.Enfants1->TarifDuJour(Mars1);
         ASSERT_NE(E.B->TableTarifTaxeSejourForfaitaire->AjouterTarifForfait(1, E.Enfants1->Id, r->IdCompteCollecte(),
                                                                             r->IdCompteAReverser(), 50, Mars1 + 1),
                   nullptr);
         E.B->TableSejour->RecalculerTaxesHebergement(E.Ch1->Id, E.B->PremierJour());
       },
       6, 3, 3 * 160 + 40 + 2 * 50},
      {"la taxe des enfants arrêtée le 2 mars, lignes refaites",
       [](TEtat& E) {
         E.B->TableTarifTaxeSejourForfaitaire->FixerAppliqueeDepuis(E.Enfants1->TarifDuJour(Mars1)->Id, Mars1 + 1, 0);
         E.B->TableSejour->RecalculerTaxesHebergement(E.Ch1->Id, E.B->PremierJour());
       },
       6, 1, 3 * 160 + 40},
      {"trois adultes sans enfant", [](TEtat& E) { E.B.Personnes(E.S, 3, 0); }, 9, 0, 3 * 240},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    TEtat e{b, Unite(b, "Chambre 1"), Unite(b, "Chambre 2"), nullptr, nullptr, nullptr};
    e.Adultes1 = b.TaxeForfait(e.Ch1, 1, 80);
    e.Enfants1 = b.TaxeForfait(e.Ch1, 2, 40);
    b.TaxeForfait(e.Ch2, 1, 100);
    b.TaxeForfait(e.Ch2, 2, 30);
    e.S = b.Reservation(e.Ch1, Mars1, 3);
    b.Personnes(e.S, 2, 1);
    c.Refaire(e);

    // Each line counts the persons of its own kind on its night.
    const TLignesTaxe l = LignesTaxe(*b, *e.S);
    int32_t adultes = 0, enfants = 0;
    for (const auto& [cle, personnes] : l.Personnes) {
      const auto* t =
          static_cast<const TTaxeSejourForfaitaire*>(b->TableTaxeSejourForfaitaire->ChercherParId(cle.second));
      ASSERT_NE(t, nullptr);
      const int32_t attendu = t->IdStatut == 1 ? e.S->NbAdultesJour(cle.first) : e.S->NbEnfantsJour(cle.first);
      EXPECT_EQ(personnes, attendu) << DateCourte(cle.first) << " status " << t->IdStatut;
      (t->IdStatut == 1 ? adultes : enfants) += personnes;
    }
    EXPECT_EQ(adultes, c.PersonnesAdultes);
    EXPECT_EQ(enfants, c.PersonnesEnfants);
    EXPECT_EQ(l.Montant, c.Taxe);
    const TVente* v = e.S->Vente();
    EXPECT_EQ(v->TotalTaxeSejour(), c.Taxe);
    EXPECT_EQ(v->TotalDu(), e.S->MontantDu() + c.Taxe);
    // The collected tax and the tax to pay over, on their accounts.
    TTableGroupeCompte collecte(b.Base.get()), areverser(b.Base.get());
    v->RepartirTaxeCollectee(collecte);
    v->RepartirTaxeAReverser(areverser);
    EXPECT_EQ(collecte.MontantTotal(), c.Taxe);
    EXPECT_EQ(areverser.MontantTotal(), c.Taxe);
  }
}

TEST_F(CasMontants, LaTaxeEnPourcentageAPourBaseLaNuitEtSesLitsSupplementaires) {
  // Two nights; the tax of each night is Trunc(base x rate), at most the
  // ceiling, the base being the night's price and its extra beds.
  const struct {
    const char* Nom;
    int32_t Nuit, Lit;
    int Adultes, Enfants, Offerts;
    int32_t Taux, Plafond, TaxeNuit;
  } cas[] = {
      {"10,00 et un lit de 15,00 à 5 % : 1,25", 1000, 1500, 3, 0, 0, 500, 150, 125},
      {"25,00 et un lit de 15,00 à 5 % : 2,00 plafonnés à 1,50", 2500, 1500, 3, 0, 0, 500, 150, 150},
      {"un plafond de 0", 1000, 1500, 3, 0, 0, 500, 0, 0},
      {"deux lits", 8000, 1500, 4, 0, 0, 500, 1000, 550},
      {"des enfants dans les lits", 8000, 1500, 2, 2, 0, 500, 1000, 550},
      {"les personnes offertes ne prennent pas de lit", 8000, 1500, 2, 0, 2, 500, 1000, 400},
      {"tronquée, non arrondie", 8000, 1519, 3, 0, 0, 500, 1000, 475},
      {"sans lit", 8100, 1500, 2, 0, 0, 500, 1000, 405},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.TarifNuit(h, 2, b->PremierJour(), c.Nuit);
    b.TarifLitSupp(h, b->PremierJour(), c.Lit);
    TTaxeSejourPourcentage* t = b.TaxePourcentage(h, c.Taux, c.Plafond);
    TSejour* s = b.Reservation(h, Mars1, 2);
    b.Personnes(s, c.Adultes, c.Enfants, c.Offerts);
    EXPECT_EQ(t->MontantJour(s, Mars1 + 1), c.TaxeNuit);
    const TLignesTaxe l = LignesTaxe(*b, *s);
    EXPECT_EQ(l.Personnes.size(), 2u) << "one line a night";
    EXPECT_EQ(l.Montant, 2 * c.TaxeNuit);
    EXPECT_EQ(s->Vente()->TotalTaxeSejour(), 2 * c.TaxeNuit);
    EXPECT_EQ(s->Vente()->TotalDu(), s->MontantDu() + 2 * c.TaxeNuit);
    TTableGroupeCompte collecte(b.Base.get());
    s->Vente()->RepartirTaxeCollectee(collecte);
    EXPECT_EQ(collecte.MontantTotal(), 2 * c.TaxeNuit);
  }
}

// --- invoice totals ---------------------------------------------------------------------------------------

TEST_F(CasMontants, LesSupplementsExceptionnelsComptentLeurTVAEtLeurQuantite) {
  // Two nights at 80,00 (20 %) and an extra supplement of 50,00 at 10 %
  // (VAT 4,55 each), once or twice. The invoice sums each part's VAT, and
  // the sales journal books the VAT the invoice prints (9,10 on 100,00,
  // not the 9,09 that amount contains).
  const struct {
    int32_t Quantite, Brut, TVA;
  } cas[] = {
      {1, 16000 + 5000, 2667 + 455},
      {2, 16000 + 10000, 2667 + 910},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quantite);
    TBaseEssai b;
    TSejour* s = b.Reservation(Unite(b), Mars1, 2);
    TVente* v = s->Vente();
    ASSERT_NE(b.SupplementEx(v, "Location de vélos", 5000, "70613", c.Quantite), nullptr);
    const TFacture* f = v->Facture();
    EXPECT_EQ(f->MontantBrut(), c.Brut);
    EXPECT_EQ(f->MontantBrutClient(), c.Brut);
    EXPECT_EQ(f->TotalDu(), c.Brut);
    EXPECT_EQ(f->TotalTVAClient(), c.TVA);
    EXPECT_EQ(f->TotalHTClient(), c.Brut - c.TVA);
    VerifierJournalVentes(b, v, {{"70612", 16000, 2667}, {"70613", c.Quantite * 5000, c.Quantite * 455}});
  }
}

TEST_F(CasMontants, UneRemiseSurUnTarifADeuxTauxSeRepartitSurLesDeux) {
  // Nights of 100,00: 60,00 at 20 % and 40,00 at 10 %. The discount is
  // shared over both rates in proportion; the VAT statement of the guest's
  // payment and the sales journal split it alike.
  const struct {
    const char* Nom;
    int Nuits;
    int32_t MontantRemise, TauxRemise;
    int32_t Remise, TVADu;      // the stay
    int32_t Deduit20, Deduit10;  // the discount's share at each rate
    int32_t TVA20, TVA10;        // the VAT of each rate after it
    // The invoice's VAT at each rate: 10 % the VAT its net contains, 20 %
    // what remains of the VAT due; what the books post.
    int32_t Imprime20, Imprime10;
  } cas[] = {
      // VAT before the discount 10,00 + 3,64; the discount is 10 % of it,
      // Round(1,364) off: 12,28, of which 3,27 at 10 % and 9,01 at 20 %
      // (54,00 alone contains 9,00).
      {"une nuit, 10,00 de remise", 1, 1000, 0, 1000, 1228, 600, 400, 900, 327, 901, 327},
      {"une nuit, 10 %", 1, 0, 1000, 1000, 1228, 600, 400, 900, 327, 901, 327},
      // 12,34 on 200,00 is 6,17 %: 7,40 and 4,94.
      {"deux nuits, 12,34 de remise", 2, 1234, 0, 1234, 2559, 740, 494, 1877, 682, 1877, 682},
      // 12,35 is 6,175 %: exactly 7,41 and 4,94, the VAT of 112,59 a tie
      // (18,765) kept even; the VAT due takes the rounded rate 6,18 %.
      {"deux nuits, 12,35 de remise", 2, 1235, 0, 1235, 2558, 741, 494, 1876, 682, 1876, 682},
      {"deux nuits, 15 %", 2, 0, 1500, 3000, 2318, 1800, 1200, 1700, 618, 1700, 618},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    TTarifCompose* t = b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612");
    b.Composant(t, 4000, "70613");
    TSejour* s = b.Reservation(h, Mars1, c.Nuits);
    if (c.MontantRemise) s->FixerMontantRemiseHebergement(c.MontantRemise);
    if (c.TauxRemise) s->FixerTauxRemiseHebergement(c.TauxRemise);
    const int32_t brut = c.Nuits * 10000, du = brut - c.Remise;
    EXPECT_EQ(s->RemiseHebergement(), c.Remise);
    EXPECT_EQ(s->TVAHebergement(), c.Nuits == 1 ? 1364 : 2727);
    EXPECT_EQ(s->TVADuHebergement(), c.TVADu);
    TVente* v = s->Vente();
    EXPECT_EQ(v->TotalDu(), du);
    EXPECT_EQ(v->TotalRemises(), c.Remise);
    EXPECT_EQ(v->TotalTVAClient(), c.TVADu);

    // The guest's VAT groups.
    TTableGroupeTVA groupes(b.Base.get());
    v->AjouterGroupesTVAClient(groupes);
    const int32_t v1 = b->TableCompte->ChercherParNumero("70612")->IdTVA();
    const int32_t v2 = b->TableCompte->ChercherParNumero("70613")->IdTVA();
    const TGroupeTVA* g20 = groupes.ChercherParTVA(v1);
    const TGroupeTVA* g10 = groupes.ChercherParTVA(v2);
    ASSERT_TRUE(g20 && g10);
    EXPECT_EQ(g20->Montant, c.Nuits * 6000);
    EXPECT_EQ(g20->Deduit, c.Deduit20);
    EXPECT_EQ(g20->MontantTVA(), c.TVA20);
    EXPECT_EQ(g10->Montant, c.Nuits * 4000);
    EXPECT_EQ(g10->Deduit, c.Deduit10);
    EXPECT_EQ(g10->MontantTVA(), c.TVA10);

    // Paid in cash: the statement holds the payment's net amounts by rate.
    TPaiement* p = Payer(b, v, du);
    ASSERT_NE(p, nullptr);
    TReleveTVA* releve = p->ReleveTVA();
    ASSERT_NE(releve, nullptr);
    TTableGroupeTVA declare(b.Base.get());
    releve->CalculerGroupesTVA(declare);
    std::map<int32_t, int32_t> parTaux, tvaParTaux;
    for (const TKOVAArticle* a : declare.Articles) {
      const auto* g = static_cast<const TGroupeTVA*>(a);
      if (g->IdPaiement != p->Id) continue;
      parTaux[g->IdTVA] += g->MontantNet();
      tvaParTaux[g->IdTVA] += g->MontantTVA();
    }
    EXPECT_EQ(parTaux, (std::map<int32_t, int32_t>{{v1, c.Nuits * 6000 - c.Deduit20},
                                                   {v2, c.Nuits * 4000 - c.Deduit10}}));
    EXPECT_EQ(tvaParTaux, (std::map<int32_t, int32_t>{{v1, c.TVA20}, {v2, c.TVA10}}));

    // The invoice's VAT by rate, its amounts net of the discount's share.
    const std::vector<TTauxFacture>& taux = v->Facture()->TVAParTaux().Client;
    ASSERT_EQ(taux.size(), 2u);
    EXPECT_EQ(taux[0], (TTauxFacture{v2, 1000, c.Imprime10, c.Nuits * 4000 - c.Deduit10 - c.Imprime10,
                                     c.Nuits * 4000 - c.Deduit10}));
    EXPECT_EQ(taux[1], (TTauxFacture{v1, 2000, c.Imprime20, c.Nuits * 6000 - c.Deduit20 - c.Imprime20,
                                     c.Nuits * 6000 - c.Deduit20}));
    // The sales journal posts it; the payment, which settles the sale,
    // moves each rate's VAT whole to the rate's own account.
    VerifierJournalVentes(b, v, {{"70612", c.Nuits * 6000 - c.Deduit20, c.Imprime20},
                                 {"70613", c.Nuits * 4000 - c.Deduit10, c.Imprime10}});
    const TEcritures e = EcrituresVente(b, v);
    EXPECT_EQ(Totaux(e.at("CAI")), (TMouvements{du, du}));
    const auto& od = e.at("90");
    EXPECT_EQ(od.at("445"), (TMouvements{c.TVADu, 0}));
    EXPECT_EQ(od.at("445712"), (TMouvements{0, c.Imprime20}));
    EXPECT_EQ(od.at("445713"), (TMouvements{0, c.Imprime10}));
  }
}

// An item priced 100,00: 60,00 at 20 % and 40,00 exempt. Its two rates
// stay two bases wherever bases are shown: the invoice's VAT by rate (what
// it prints), the sales journal (each revenue account its own net), the
// VAT statement of the guest's payment and the payment's VAT by rate; the
// exempt part is never counted in the taxed base.
TEST_F(CasMontants, UnArticleEnPartieExonereGardeSesDeuxBases) {
  using TFaire = std::function<TVente*(TBaseEssai&)>;
  // The item's tariff: 60,00 at 20 %, 40,00 exempt.
  static const auto Composer = [](TBaseEssai& b, TTarifCompose* t) {
    b.Prix(t, 6000, "70612");
    b.Composant(t, 4000, "70611");
  };
  const struct {
    const char* Nom;
    TFaire Faire;
    int32_t Taxe, Exonere;  // what each part bills, VAT included
    int32_t TVA;
  } cas[] = {
      {"une nuit",
       [this](TBaseEssai& b) {
         THebergement* h = Unite(b);
         Composer(b, b.TarifNuit(h, 2, b->PremierJour(), 6000));
         return b.Reservation(h, Mars1, 1)->Vente();
       },
       6000, 4000, 1000},
      // The discount's 10,00 shared in proportion: 6,00 off the taxed part,
      // 4,00 off the exempt one.
      {"une nuit remisée de 10 %",
       [this](TBaseEssai& b) {
         THebergement* h = Unite(b);
         Composer(b, b.TarifNuit(h, 2, b->PremierJour(), 6000));
         TSejour* s = b.Reservation(h, Mars1, 1);
         s->FixerTauxRemiseHebergement(1000);
         return s->Vente();
       },
       5400, 3600, 900},
      {"deux repas",
       [](TBaseEssai& b) {
         TVente* v = b.Vente(Mars1);
         TRelationFactureRessource* l = b.LigneRepas(v, 10000, Mars1);
         Composer(b, b->TableRepas->RepasParId(l->IdArticle())->TarifDuJour(b->PremierJour()));
         v->AjouterRepasJour(l->IdArticle(), Mars1, 1);
         return v;
       },
       12000, 8000, 2000},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    TVente* v = c.Faire(b);
    ASSERT_NE(v, nullptr);
    const int32_t du = c.Taxe + c.Exonere;
    ASSERT_EQ(v->TotalDu(), du);
    const int32_t v0 = b->TableCompte->ChercherParNumero("70611")->IdTVA();
    const int32_t v1 = b->TableCompte->ChercherParNumero("70612")->IdTVA();
    ASSERT_GT(v0, 0);
    ASSERT_EQ(b->TableTVA->ChercherParId(v0)->Taux(), 0);

    // What the invoice prints, rate by rate.
    EXPECT_EQ(v->Facture()->TVAParTaux().Client,
              (std::vector<TTauxFacture>{{v0, 0, 0, c.Exonere, c.Exonere}, {v1, 2000, c.TVA, c.Taxe - c.TVA, c.Taxe}}));
    // What the sales journal posts.
    VerifierJournalVentes(b, v, {{"70612", c.Taxe, c.TVA}, {"70611", c.Exonere, 0}});

    // Paid in cash: the statement declares each rate's base, the payment
    // moves the taxed part's VAT.
    TPaiement* p = Payer(b, v, du);
    ASSERT_NE(p, nullptr);
    TReleveTVA* releve = p->ReleveTVA();
    ASSERT_NE(releve, nullptr);
    TTableGroupeTVA declare(b.Base.get());
    releve->CalculerGroupesTVA(declare);
    std::map<int32_t, std::pair<int32_t, int32_t>> parTaux;
    for (const TKOVAArticle* a : declare.Articles) {
      const auto* g = static_cast<const TGroupeTVA*>(a);
      if (g->IdPaiement != p->Id) continue;
      parTaux[g->IdTVA].first += g->MontantNet();
      parTaux[g->IdTVA].second += g->MontantTVA();
    }
    EXPECT_EQ(parTaux[v1], std::make_pair(c.Taxe, c.TVA));
    EXPECT_EQ(parTaux.count(v0) ? parTaux[v0] : std::make_pair(c.Exonere, 0), std::make_pair(c.Exonere, 0));
    std::vector<std::tuple<int32_t, int64_t, int64_t>> parts;
    for (const TPartTVA& x : PartsTVAReglement(*v, *p)) parts.emplace_back(x.IdTVA, x.Montant, x.TVA);
    EXPECT_EQ(parts, (std::vector<std::tuple<int32_t, int64_t, int64_t>>{{v1, c.Taxe, c.TVA}}));
  }
}

// The same item, 60,00 at 20 % and 40,00 exempt, as each kind of thing an
// invoice bills (the nights, the extra beds, a package, and every kind of
// invoice line), with no discount, a discount of 10,00 and one of 10 %, and
// sold through an agency keeping 20 % (prepaid or not) where its share
// reaches the item. Wherever bases are shown the exempt part keeps its
// share of a discount or of the agency's part: the invoice's VAT by rate,
// the sales journal, the VAT statement of the guest's payment and the
// payment's VAT by rate all give the same two bases, and each piece
// balances.
TEST_F(CasMontants, UneRemiseOuUnePartSurUnArticleEnPartieExonereGardeSesDeuxBases) {
  enum TRemise { SansRemise, RemiseMontant, RemiseTaux };
  enum TPart { Aucune, Prepaye, NonPrepaye };
  static const auto Composer = [](TBaseEssai& b, TTarifCompose* t) {
    ASSERT_NE(t, nullptr);
    b.Prix(t, 6000, "70612");
    b.Composant(t, 4000, "70611");
  };
  // Each kind: the item billed once on a sale of one night, with that
  // discount; the other rows it brings (the nights under extra beds).
  using TFaire = std::function<TVente*(TBaseEssai&, TRemise)>;
  struct TGenre {
    std::string Nom;
    TFaire Faire;
    std::vector<TProduitVente> Autres;
    bool Partenaire;  // the agency's share reaches the item
  };
  std::vector<TGenre> genres = {
      {"les nuits",
       [this](TBaseEssai& b, TRemise R) {
         THebergement* h = Unite(b);
         Composer(b, b.TarifNuit(h, 2, b->PremierJour(), 6000));
         TSejour* s = b.Reservation(h, Mars1, 1);
         b.Personnes(s, 1, 1);
         if (R == RemiseMontant) s->FixerMontantRemiseHebergement(1000);
         if (R == RemiseTaux) s->FixerTauxRemiseHebergement(1000);
         return s->Vente();
       },
       {},
       true},
      // The nights 100,00 at 10 % (their VAT 9,09) for three adults on a
      // level of two: one extra bed.
      {"le lit supplémentaire",
       [this](TBaseEssai& b, TRemise R) {
         THebergement* h = Unite(b);
         b.TarifNuit(h, 2, b->PremierJour(), 10000, "70613");
         b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
         Composer(b, b.TarifLitSupp(h, b->PremierJour(), 6000));
         TSejour* s = b.Reservation(h, Mars1, 1);
         b.Personnes(s, 3);
         EXPECT_EQ(s->NbLitsSupp(), 1);
         if (R == RemiseMontant) s->FixerMontantRemiseLitSupp(1000);
         if (R == RemiseTaux) s->FixerTauxRemiseLitSupp(1000);
         return s->Vente();
       },
       {{"70613", 10000, 909}},
       false},
      {"un forfait",
       [this](TBaseEssai& b, TRemise R) {
         THebergement* h = Unite(b);
         TSejour* s = b.Reservation(h, Mars1, 1);
         b.Personnes(s, 2, 1);
         TForfaitSejour* f = b->TableForfaitSejour->NouveauForfait();
         EXPECT_NE(f, nullptr);
         Composer(b, f->Tarif(b->PremierJour()));
         TRelationSejourForfait* r = b->TableRelationSejourForfait->AjouterRelation(s, f);
         EXPECT_NE(r, nullptr);
         if (!r) return static_cast<TVente*>(nullptr);
         EXPECT_EQ(r->MontantBrut(), 10000);
         if (R == RemiseMontant) r->SetMontantRemise(1000);
         if (R == RemiseTaux) r->SetTauxRemise(1000);
         return s->Vente();
       },
       {},
       true},
  };
  // Every kind of invoice line.
  const std::map<TGenreLigne, std::pair<const char*, TRelationFactureRessource* (TBaseEssai::*)(TVente*, int32_t, TJour)>>
      lignes = {{TGenreLigne::Repas, {"un repas", &TBaseEssai::LigneRepas}},
                {TGenreLigne::Supplement, {"un supplément", &TBaseEssai::LigneSupplement}},
                {TGenreLigne::Prestation, {"une prestation", &TBaseEssai::LignePrestation}}};
  for (const TGenreLigne g : GenresLigne) {
    const auto l = lignes.find(g);
    ASSERT_NE(l, lignes.end()) << "genre de ligne " << int(g);
    const auto faire = l->second.second;
    genres.push_back({l->second.first,
                      [faire](TBaseEssai& b, TRemise R) {
                        TVente* v = b.Vente(Mars1);
                        TRelationFactureRessource* x = (b.*faire)(v, 10000, Mars1);
                        EXPECT_NE(x, nullptr);
                        if (!x) return static_cast<TVente*>(nullptr);
                        Composer(b, x->Table()->TableTarif()->TarifDuJour(b->PremierJour(), x->IdArticle(), 0, 0));
                        EXPECT_EQ(x->Montants().Brut, 10000);
                        if (R == RemiseMontant) x->FixerMontantRemise(1000);
                        if (R == RemiseTaux) x->FixerTauxRemise(1000);
                        return v;
                      },
                      {},
                      false});
  }

  using TLignes = std::map<int32_t, std::pair<int64_t, int64_t>>;  // VAT Id -> amount, VAT
  const auto Lignes = [](const std::vector<TTauxFacture>& T) {
    TLignes r;
    for (const TTauxFacture& x : T)
      if (x.IdTVA != 0 && (x.TTC != 0 || x.TVA != 0)) r[x.IdTVA] = {x.TTC, x.TVA};
    return r;
  };
  for (const TGenre& genre : genres)
    for (const TPart part : {Aucune, Prepaye, NonPrepaye})
      for (const TRemise remise : {SansRemise, RemiseMontant, RemiseTaux}) {
        if (part != Aucune && (!genre.Partenaire || remise != SansRemise)) continue;
        SCOPED_TRACE(genre.Nom + (remise == RemiseMontant ? ", remise de 10,00" : remise == RemiseTaux ? ", remise de 10 %" : "") +
                     (part == Prepaye ? ", prépayé à l'agence" : part == NonPrepaye ? ", par l'agence" : ""));
        TBaseEssai b;
        TVente* v = genre.Faire(b, remise);
        ASSERT_NE(v, nullptr);
        std::string agence;
        if (part != Aucune) {
          TRelationVentePartenaire* p =
              b.Partenaire(v, "Agence", 2000, -1, part == Prepaye, b->TableCompteBancaire->CompteBancaireParDefaut());
          ASSERT_NE(p, nullptr);
          agence = p->ComptePartenaire()->Numero;
        }
        const int32_t v0 = b->TableCompte->ChercherParNumero("70611")->IdTVA();
        const int32_t v1 = b->TableCompte->ChercherParNumero("70612")->IdTVA();
        ASSERT_EQ(b->TableTVA->ChercherParId(v0)->Taux(), 0);
        // The item: 100,00 less 10,00 with a discount, 20,00 off what the
        // agency is billed when it collects it; its rows in proportion.
        const int32_t item = remise == SansRemise ? 10000 : 9000;
        const int32_t net = part == Prepaye ? 8000 : item;
        const int32_t taxe = net * 6 / 10, exonere = net - taxe, tva = taxe / 6;
        const int32_t commission = part == NonPrepaye ? 2000 : 0;
        TLignes client, partenaire;
        (part == Prepaye ? partenaire : client) = {{v0, {exonere, 0}}, {v1, {taxe, tva}}};
        std::vector<TProduitVente> produits = {{"70612", taxe, tva}, {"70611", exonere, 0}};
        int32_t du = part == Prepaye ? 0 : item, tvaDue = part == Prepaye ? 0 : tva;
        for (const TProduitVente& a : genre.Autres) {
          client[b->TableCompte->ChercherParNumero(a.Compte)->IdTVA()] = {a.TTC, a.TVA};
          produits.push_back(a);
          du += a.TTC;
          tvaDue += a.TVA;
        }
        ASSERT_EQ(v->TotalDu(), du);
        EXPECT_EQ(v->TotalTVAClient(), tvaDue);
        EXPECT_EQ(v->TotalNetPartenaire(), part == Prepaye ? net : 0);
        EXPECT_EQ(v->TotalTVAPartenaire(), part == Prepaye ? tva : 0);

        // What the invoice prints and the books post.
        const TTVAFacture& t = v->Facture()->TVAParTaux();
        EXPECT_EQ(Lignes(t.Client), client);
        EXPECT_EQ(Lignes(t.Partenaire), partenaire);
        VerifierJournalVentes(b, v, produits, agence, commission);
        if (du == 0) continue;

        // Paid in cash: the statement declares the taxed base and its VAT,
        // the payment moves that VAT.
        TPaiement* p = Payer(b, v, du);
        ASSERT_NE(p, nullptr);
        TReleveTVA* releve = p->ReleveTVA();
        ASSERT_NE(releve, nullptr);
        TTableGroupeTVA declare(b.Base.get());
        releve->CalculerGroupesTVA(declare);
        TLignes declares;
        for (const TKOVAArticle* a : declare.Articles) {
          const auto* x = static_cast<const TGroupeTVA*>(a);
          if (x->IdPaiement != p->Id || (x->MontantNet() == 0 && x->MontantTVA() == 0)) continue;
          declares[x->IdTVA].first += x->MontantNet();
          declares[x->IdTVA].second += x->MontantTVA();
        }
        TLignes taxees = client;
        taxees.erase(v0);
        EXPECT_EQ(declares, taxees);
        TLignes deplacees;
        for (const TPartTVA& x : PartsTVAReglement(*v, *p)) deplacees[x.IdTVA] = {x.Montant, x.TVA};
        EXPECT_EQ(deplacees, taxees);
      }
}

TEST_F(CasMontants, LaTVADUneRemiseEstArrondieJamaisTronquee) {
  // One night; the VAT due is the VAT less Round(effective rate x VAT),
  // ties to even. Extra beds of 15,00 at 20 % carry 2,50 of VAT each.
  const struct {
    const char* Nom;
    int32_t Nuit;
    int Adultes;
    int32_t TauxH, MontantH, TauxL, MontantL;
    int32_t TVADuH, TVADuL;
  } cas[] = {
      {"25,05 % de 25,00 : 2,505 arrondis à 2,50", 15000, 2, 1002, 0, 0, 0, 2500 - 250, 0},
      {"10,06 % de 25,00 : 2,515 arrondis à 2,52", 15000, 2, 1006, 0, 0, 0, 2500 - 252, 0},
      {"15 % de 13,33 : 1,9995 arrondis à 2,00", 8000, 2, 1500, 0, 0, 0, 1333 - 200, 0},
      // 12,34 on 80,00 is Round(1542,5) = 1542; 13,33 x 15,42 % = 2,0555.
      {"12,34 de remise sur 80,00", 8000, 2, 0, 1234, 0, 0, 1333 - 206, 0},
      {"lit à 10,20 % de 2,50 : 0,255 arrondis à 0,26", 8000, 3, 0, 0, 1020, 0, 1333, 250 - 26},
      {"lit à 10,60 % de 2,50 : 0,265 arrondis à 0,26", 8000, 3, 0, 0, 1060, 0, 1333, 250 - 26},
      {"lit à 10,02 % de 2,50 : 0,2505 arrondis à 0,25", 8000, 3, 0, 0, 1002, 0, 1333, 250 - 25},
      // 1,55 on 15,00 is Round(1033,3) = 1033; 2,50 x 10,33 % = 0,25825.
      {"1,55 de remise sur le lit", 8000, 3, 0, 0, 0, 155, 1333, 250 - 26},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    b.TarifNuit(h, 2, b->PremierJour(), c.Nuit);
    b.TarifNuit(h, 3, b->PremierJour(), c.Nuit)->SetActif(0);
    b.TarifLitSupp(h, b->PremierJour(), 1500);
    TSejour* s = b.Reservation(h, Mars1, 1);
    b.Personnes(s, c.Adultes);
    if (c.TauxH) s->FixerTauxRemiseHebergement(c.TauxH);
    if (c.MontantH) s->FixerMontantRemiseHebergement(c.MontantH);
    if (c.TauxL) s->FixerTauxRemiseLitSupp(c.TauxL);
    if (c.MontantL) s->FixerMontantRemiseLitSupp(c.MontantL);
    EXPECT_EQ(s->TVADuHebergement(), c.TVADuH);
    EXPECT_EQ(s->TVADuLitSupp(), c.TVADuL);
    EXPECT_EQ(s->HTDuHebergement(), s->DuHebergement() - c.TVADuH);
    EXPECT_EQ(s->Vente()->TotalTVAClient(), c.TVADuH + c.TVADuL);
  }
}

// --- deposit ----------------------------------------------------------------------------------------------

TEST_F(CasMontants, LAcompteEstUnTauxDuBrutDuClientArrondiALaDizaineInferieure) {
  // One night at 2 000,00 for two adults and a child: one extra bed at
  // 50,00 and a tourist tax of 3,00 an adult and 1,60 a child. The guest's
  // gross is 2 057,60; 2 050,00 when the tax is kept apart.
  const struct {
    const char* Nom;
    int32_t Taux, Fixe;
    uint8_t Arrondir, TaxeSeparee;
    int32_t Acompte;
  } cas[] = {
      {"30 % : 617,28 demandés 610,00", 3000, 0, 1, 0, 61000},
      {"30 % sans arrondi", 3000, 0, 0, 0, 61728},
      {"30 % sans la taxe", 3000, 0, 1, 1, 61000},
      {"30 % sans la taxe ni arrondi", 3000, 0, 0, 1, 61500},
      {"30,61 % : 629,83 demandés 620,00, non 630,00", 3061, 0, 1, 0, 62000},
      {"30,61 % sans arrondi", 3061, 0, 0, 0, 62983},
      {"moins de 10,00 : rien", 4, 0, 1, 0, 0},
      {"moins de 10,00 sans arrondi", 4, 0, 0, 0, 82},
      {"un acompte fixe n'est pas arrondi", 0, 15050, 1, 0, 15050},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.TarifNuit(h, 2, b->PremierJour(), 200000);
    b.TarifLitSupp(h, b->PremierJour(), 5000);
    b.TaxeForfait(h, 1, 300);
    b.TaxeForfait(h, 2, 160);
    TSejour* s = b.Reservation(h, Mars1, 1);
    b.Personnes(s, 2, 1);
    b->ArrondirAcompte = c.Arrondir;
    b->TaxeSejourSeparee = c.TaxeSeparee;
    TVente* v = s->Vente();
    if (c.Taux)
      v->FixerTauxAcompte(c.Taux);
    else
      v->FixerMontantAcompte(c.Fixe);
    EXPECT_EQ(v->MontantBrutClient(), c.TaxeSeparee ? 205000 : 205760);
    EXPECT_EQ(v->Acompte(), c.Acompte);
    EXPECT_EQ(v->AcompteTexte(), FormaterMontant(c.Acompte));
  }
}

// --- entries of a partner sale ------------------------------------------------------------------------

TEST_F(CasMontants, UneVentePrepayeeAuPartenaireAvantEtApresSonReglement) {
  // Two nights at 100,00 for three adults (extra bed 15,00 at 10 %), sold
  // through an agency that keeps 20 % of the nights and collects them: the
  // guest owes the extra beds, the agency 160,00.
  const struct {
    const char* Nom;
    bool Regle;
  } cas[] = {{"avant le règlement de l'agence", false}, {"après le règlement de l'agence", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    b.TarifNuit(h, 2, b->PremierJour(), 10000);
    b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
    TSejour* s = b.Reservation(h, Mars1, 2);
    b.Personnes(s, 3);
    TVente* v = s->Vente();
    TCompteBancaire* banque = b->TableCompteBancaire->CompteBancaireParDefaut();
    ASSERT_NE(banque, nullptr);
    TRelationVentePartenaire* r = b.Partenaire(v, "Agence", 2000, -1, true, banque);
    ASSERT_NE(r, nullptr);
    if (c.Regle) b->TableRelationVentePartenaire->FixerDateReglement(r, Mars1 + 5);
    EXPECT_EQ(v->TotalDu(), 3000);
    EXPECT_EQ(v->TotalPartPartenaire(), 4000);
    EXPECT_EQ(v->TotalNetPartenaire(), 16000);
    EXPECT_EQ(v->SoldePartenaire(), c.Regle ? 0 : 16000);

    const TEcritures e = EcrituresVente(b, v);
    const std::string agence = r->ComptePartenaire()->Numero;
    const std::string client = v->Compte()->Numero;
    const std::string journalBanque = banque->Journal()->Code;
    // The sales journal: the guest for what it owes, the agency for its net
    // whether it has paid or not (the sale's piece balances); the nights'
    // revenue less the agency's share, the extra beds whole (the invoice's
    // VAT of two beds, 1,36 each).
    const auto& ventes = e.at("70");
    EXPECT_EQ(ventes.at(client), (TMouvements{3000, 0}));
    EXPECT_EQ(ventes.count(agence) ? ventes.at(agence) : TMouvements{}, (TMouvements{16000, 0}));
    EXPECT_EQ(ventes.at("70612"), (TMouvements{0, 16000 - 2667}));
    EXPECT_EQ(ventes.at("70613"), (TMouvements{0, 3000 - 272}));
    VerifierJournalVentes(b, v, {{"70612", 16000, 2667}, {"70613", 3000, 272}}, agence);
    // The bank journal: the agency's payment, once paid; it balances.
    EXPECT_EQ(e.count(journalBanque) != 0, c.Regle);
    if (c.Regle) {
      const auto& b2 = e.at(journalBanque);
      EXPECT_EQ(b2.at(banque->Compte()->Numero), (TMouvements{16000, 0}));
      EXPECT_EQ(b2.at(agence), (TMouvements{0, 16000}));
    }
    // What the accounting page shows for the agency's line.
    if (c.Regle) {
      TTableEcritureVente t;
      t.BaseEcritures = b.Base.get();
      t.SetVente(v);
      const TEcritureGeneree* l = t.ChercherLigne(t.GroupeDuJournal(b->TableJournaux->JournalVentes()),
                                                  TEcritureGeneree::GenreCompte, r->ComptePartenaire());
      ASSERT_NE(l, nullptr);
      std::string debit, credit;
      l->TexteDebit(debit);
      l->TexteCredit(credit);
      EXPECT_EQ(debit, "160,00");
      EXPECT_EQ(credit, "-");
    }
  }
}

TEST_F(CasMontants, UneVenteAuPartenaireDeclareUneFoisLaTVADeCeQuiEstVendu) {
  // Two nights at 100,00 (60,00 at 20 % and 40,00 at 10 %) for three
  // adults, an extra bed at 16,50 (10 %) each night; an agency keeps 20 %
  // of the nights and 10 % of the extra beds. Prepaid, the agency collects
  // everything and is billed what the establishment keeps (160,00 + 29,70),
  // whose VAT is declared once, when the agency pays. Not prepaid, the
  // guest pays the 233,00 and its VAT; the agency is billed nothing, and
  // the house owes it its shares.
  // Either way the sale's journal balances once paid, and the income
  // statement takes the revenue the journal credits.
  const struct {
    const char* Nom;
    bool Prepaye;
    int32_t Du, TVAClient, NetPartenaire, TVAPartenaire;
    int32_t TVA20, TVA10;      // declared, and credited to each rate's account
    int32_t HT70612, HT70613;  // the revenue without VAT
    int32_t Commission;        // the agency's share the house owes it
  } cas[] = {
      // The agency's VAT: 96,00 at 20 % gives 16,00; 64,00 + 29,70 at 10 %
      // gives 8,52.
      {"prépayée à l'agence", true, 0, 0, 18970, 2452, 1600, 852, 8000, 8518, 0},
      // The guest's: 120,00 at 20 % gives 20,00; 80,00 + 33,00 at 10 %
      // gives 10,27. The house owes the agency 20 % of the nights and 10 %
      // of the extra beds: 40,00 + 3,30.
      {"payée par le client", false, 23300, 3027, 0, 0, 2000, 1027, 10000, 10273, 4330},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    b.Composant(b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612"), 4000, "70613");
    b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
    b.TarifLitSupp(h, b->PremierJour(), 1650, "70613");
    TSejour* s = b.Reservation(h, Mars1, 2);
    b.Personnes(s, 3);
    TVente* v = s->Vente();
    TCompteBancaire* banque = b->TableCompteBancaire->CompteBancaireParDefaut();
    ASSERT_NE(banque, nullptr);
    TRelationVentePartenaire* r = b.Partenaire(v, "Agence", 2000, 1000, c.Prepaye, banque);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(s->MontantForfait(), 23300);

    // The stay: what the guest owes carries its VAT, nothing else does.
    EXPECT_EQ(s->MontantDu(), c.Du);
    EXPECT_EQ(s->TVADu(), c.TVAClient);
    EXPECT_EQ(int64_t{s->HTDuHebergement()} + s->HTDuLitSupp(), c.Du - c.TVAClient);
    EXPECT_EQ(s->MontantClient(), c.Prepaye ? 0 : 23300);
    EXPECT_EQ(int64_t{s->TVANetPartenaireHebergement()} + s->TVANetPartenaireLitSupp(), c.TVAPartenaire);
    // The invoice and the partner's invoice.
    EXPECT_EQ(v->TotalDu(), c.Du);
    EXPECT_EQ(v->TotalTVAClient(), c.TVAClient);
    EXPECT_EQ(v->TotalHTClient(), c.Du - c.TVAClient);
    EXPECT_EQ(v->TotalNetPartenaire(), c.NetPartenaire);
    EXPECT_EQ(v->TotalTVAPartenaire(), c.TVAPartenaire);
    EXPECT_EQ(v->TotalHTPartenaire(), c.NetPartenaire - c.TVAPartenaire);
    EXPECT_EQ(v->TotalTVA(), c.TVA20 + c.TVA10);

    // Paid: by the agency on 6 March, or by the guest in cash.
    TReleveTVA* releve = nullptr;
    if (c.Prepaye) {
      ASSERT_TRUE(b->TableRelationVentePartenaire->FixerDateReglement(r, Mars1 + 5));
      releve = b->TableReleveTVA->ChercherParId(r->IdReleveTVA);
    } else {
      TPaiement* p = Payer(b, v, c.Du);
      ASSERT_NE(p, nullptr);
      releve = p->ReleveTVA();
    }
    // The quarter's VAT statement declares each rate's VAT once.
    ASSERT_NE(releve, nullptr);
    TTableGroupeTVA declare(b.Base.get());
    releve->CalculerGroupesTVA(declare);
    const int32_t v20 = b->TableCompte->ChercherParNumero("70612")->IdTVA();
    const int32_t v10 = b->TableCompte->ChercherParNumero("70613")->IdTVA();
    std::map<int32_t, int32_t> tvaParTaux;
    for (const TKOVAArticle* a : declare.Articles)
      if (static_cast<const TGroupeTVA*>(a)->IdVente == v->Id)
        tvaParTaux[static_cast<const TGroupeTVA*>(a)->IdTVA] += static_cast<const TGroupeTVA*>(a)->MontantTVA();
    EXPECT_EQ(tvaParTaux, (std::map<int32_t, int32_t>{{v20, c.TVA20}, {v10, c.TVA10}}));

    // The sale's journal: the same VAT, the revenue, the guest for what it
    // owes and the agency for what it is billed, less the commission the
    // house owes it, charged; it balances, with nothing of 0. Paid, each
    // rate's VAT is moved whole to the rate's own account.
    const std::string agence = r->ComptePartenaire()->Numero;
    VerifierJournalVentes(b, v, {{"70612", c.HT70612 + c.TVA20, c.TVA20}, {"70613", c.HT70613 + c.TVA10, c.TVA10}},
                          agence, c.Commission);
    const TEcritures e = EcrituresVente(b, v);
    const int32_t journal = c.Du + c.NetPartenaire + c.Commission;
    EXPECT_EQ(Totaux(e.at("70")), (TMouvements{journal, journal}));
    const auto& od = e.at("90");
    EXPECT_EQ(od.at("445"), (TMouvements{c.TVA20 + c.TVA10, 0}));
    EXPECT_EQ(od.at("445712"), (TMouvements{0, c.TVA20}));
    EXPECT_EQ(od.at("445713"), (TMouvements{0, c.TVA10}));

    // The income statement, VAT managed: the revenue without VAT the
    // journal credits.
    b->ReleveTVA = 1;
    b->TableExercice->CreerJusquA(Mars1);
    const TExercice* annee = b->TableExercice->ChercherParDate(Mars1);
    ASSERT_NE(annee, nullptr);
    TTableDataResultat resultat(b.Base.get());
    const int32_t y = annee->Id;
    resultat.SetExercice(annee);
    for (const auto& [numero, ht] : {std::pair<const char*, int32_t>{"70612", c.HT70612}, {"70613", c.HT70613}}) {
      SCOPED_TRACE(numero);
      const TResultatCompte* l = resultat.Comptes->Chercher(b->TableCompte->ChercherParNumero(numero)->Id, y);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->Montant(), ht);
    }
  }
}

TEST_F(CasMontants, UnPartenaireClasseDansUnReleveAvantDAvoirPayeNeDeclareRien) {
  // The agency's relation filed in the quarter's VAT statement before the
  // agency has paid: the statement declares none of its VAT (nor the
  // guest's, who owes nothing of a prepaid stay); once paid, in that same
  // statement, the VAT of what the agency is billed, rate by rate (16,00 at
  // 20 % and 8,52 at 10 %, as above).
  TBaseEssai b;
  THebergement* h = Unite(b);
  b.Composant(b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612"), 4000, "70613");
  b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
  b.TarifLitSupp(h, b->PremierJour(), 1650, "70613");
  TSejour* s = b.Reservation(h, Mars1, 2);
  b.Personnes(s, 2, 1);
  TVente* v = s->Vente();
  TRelationVentePartenaire* r = b.Partenaire(v, "Agence", 2000, 1000, true);
  ASSERT_NE(r, nullptr);
  TReleveTVA* releve = b->TableReleveTVA->ReleveDeLaDate(Mars1 + 5);
  ASSERT_NE(releve, nullptr);
  b->TableRelationVentePartenaire->FixerReleveTVA(r, releve->Id);
  ASSERT_FALSE(r->EstRegle());

  auto declare = [&] {
    TTableGroupeTVA groupes(b.Base.get());
    releve->CalculerGroupesTVA(groupes);
    std::map<int32_t, int32_t> parTaux;
    for (const TKOVAArticle* a : groupes.Articles)
      if (static_cast<const TGroupeTVA*>(a)->IdVente == v->Id)
        parTaux[static_cast<const TGroupeTVA*>(a)->IdTVA] += static_cast<const TGroupeTVA*>(a)->MontantTVA();
    return parTaux;
  };
  EXPECT_EQ(declare(), (std::map<int32_t, int32_t>{}));

  ASSERT_TRUE(b->TableRelationVentePartenaire->FixerDateReglement(r, Mars1 + 5));
  ASSERT_EQ(r->IdReleveTVA, releve->Id);
  const int32_t v20 = b->TableCompte->ChercherParNumero("70612")->IdTVA();
  const int32_t v10 = b->TableCompte->ChercherParNumero("70613")->IdTVA();
  EXPECT_EQ(declare(), (std::map<int32_t, int32_t>{{v20, 1600}, {v10, 852}}));
  EXPECT_EQ(EcrituresVente(b, v).at("90").at("445712"), (TMouvements{0, 1600}));

  // Taken out of the statement, the agency's VAT is declared nowhere: the
  // books leave it on the general account, no rate's own account moves.
  b->TableRelationVentePartenaire->FixerReleveTVA(r, 0);
  for (const auto& [journal, comptes] : EcrituresVente(b, v))
    for (const auto& [compte, m] : comptes)
      if (compte.rfind("4457", 0) == 0) ADD_FAILURE() << journal << " " << compte;
}

// --- stay packages and the partner's rounding in the VAT by rate --------------------------------------

namespace {

// The rows of a VAT by rate with a rate, as rate -> (amount, VAT); the row
// without VAT apart.
using TRangs = std::map<int32_t, std::pair<int64_t, int64_t>>;
TRangs Rangs(const std::vector<TTauxFacture>& Taux, int64_t* SansTVA = nullptr) {
  TRangs r;
  for (const TTauxFacture& t : Taux) {
    if (t.IdTVA == 0) {
      if (SansTVA) *SansTVA = t.TTC;
      continue;
    }
    EXPECT_EQ(t.HT, t.TTC - t.TVA) << t.Taux;
    r[t.Taux] = {t.TTC, t.TVA};
  }
  return r;
}

}  // namespace

TEST_F(CasMontants, UnForfaitADeuxTauxCompteSonNetASesDeuxTaux) {
  // A package of 300,00 a person (200,00 at 20 %, 100,00 at 10 %) booked
  // for two persons on a stay of two nights with a child and an extra bed:
  // 600,00, of which 400,00 at 20 % and 200,00 at 10 %. Each case gives
  // the guest's and the partner's rows, what the invoice prints and the
  // sales journal posts.
  enum TPart { Aucune, NonPrepaye, Prepaye };
  const struct {
    const char* Nom;
    TPart Part;
    int32_t TauxRemise;
    TRangs Client, Partenaire;
    int32_t Commission;
  } cas[] = {
      // 10 % off: 360,00 at 20 % holding 60,00; 180,00 at 10 % holding
      // 16,36 (not the gross 400,00 and 200,00).
      {"remisé de 10 %", Aucune, 1000, {{2000, {36000, 6000}}, {1000, {18000, 1636}}}, {}, 0},
      // At the agency's 20 % on a sale the house collects whole: the guest
      // owes the package whole at both its rates (the tariff's VAT, 66,66
      // and 18,18), the house owes the agency 120,00.
      {"au taux du partenaire, non prépayé", NonPrepaye, 0, {{2000, {40000, 6666}}, {1000, {20000, 1818}}}, {}, 12000},
      // Prepaid: the agency is billed 480,00, 320,00 at 20 % holding 53,33
      // and 160,00 at 10 % holding 14,55; the guest owes nothing.
      {"au taux du partenaire, prépayé", Prepaye, 0, {}, {{2000, {32000, 5333}}, {1000, {16000, 1455}}}, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    TSejour* s = b.Reservation(h, Mars1, 2);
    b.Personnes(s, 2, 1);
    TForfaitSejour* f = b->TableForfaitSejour->NouveauForfait();
    ASSERT_NE(f, nullptr);
    b.Prix(f->Tarif(b->PremierJour()), 20000, "70612");
    b.Composant(f->Tarif(b->PremierJour()), 10000, "70613");
    TRelationSejourForfait* r = b->TableRelationSejourForfait->AjouterRelation(s, f);
    ASSERT_NE(r, nullptr);
    b->TableRelationSejourForfait->AjouterUnite(r);
    ASSERT_EQ(r->Quantite(), 2);
    ASSERT_EQ(r->MontantBrut(), 60000);
    TVente* v = s->Vente();
    std::string agence;
    if (c.Part != Aucune) {
      TRelationVentePartenaire* p =
          b.Partenaire(v, "Agence", 2000, 1000, c.Part == Prepaye, b->TableCompteBancaire->CompteBancaireParDefaut());
      ASSERT_NE(p, nullptr);
      ASSERT_TRUE(r->AvecTauxPartenaire());
      agence = p->ComptePartenaire()->Numero;
    }
    if (c.TauxRemise) r->SetTauxRemise(c.TauxRemise);

    const TTVAFacture& tva = v->Facture()->TVAParTaux();
    int64_t sansTVA = 0;
    EXPECT_EQ(Rangs(tva.Client, &sansTVA), c.Client);
    EXPECT_EQ(sansTVA, 0);
    EXPECT_EQ(Rangs(tva.Partenaire), c.Partenaire);
    int64_t du = 0, tvaClient = 0;
    for (const auto& [taux, m] : c.Client) {
      du += m.first;
      tvaClient += m.second;
    }
    EXPECT_EQ(v->TotalDu(), du);
    EXPECT_EQ(v->TotalTVAClient(), tvaClient);
    // The invoice prints the guest's rows.
    EXPECT_EQ(Rangs(v->Facture()->TauxImprimes(false)), c.Client);
    // The journal: each rate's revenue and VAT, guest and partner together.
    std::vector<TProduitVente> produits;
    for (const auto& [compte, taux] : {std::pair<const char*, int32_t>{"70612", 2000}, {"70613", 1000}}) {
      int32_t ttc = 0, t = 0;
      for (const TRangs* l : {&c.Client, &c.Partenaire})
        if (l->count(taux)) {
          ttc += int32_t(l->at(taux).first);
          t += int32_t(l->at(taux).second);
        }
      produits.push_back({compte, ttc, t});
    }
    VerifierJournalVentes(b, v, produits, agence, c.Commission);
  }
}

TEST_F(CasMontants, LeCentimeDArrondiDuPartenaireVaAuTauxLePlusHaut) {
  // A package of 20,20 (10,10 on 70612, 10,10 on 70613) for one person,
  // prepaid to an agency keeping 25 %: the agency keeps 5,05 of the 20,20,
  // but 2,525 of each rate rounds to 2,52 (to even), so the rates' nets add
  // up to 15,16 against the 15,15 billed. The cent comes off the highest
  // rate, the highest VAT Id among equal rates, whatever the order the
  // rates were made in; the VAT that of each rate's net.
  const struct {
    const char* Nom;
    int32_t Taux70613;  // 70613's rate: 10 % in a new file
    bool Inverse;       // the rate of the lower Id copied to a new one, which its account takes
    bool IdPlusHaut70612;
    TProduitVente Attendu70612, Attendu70613;
  } cas[] = {
      {"les taux d'un fichier neuf", 1000, false, false, {"70612", 757, 126}, {"70613", 758, 69}},
      {"les taux faits dans l'autre ordre", 1000, true, true, {"70612", 757, 126}, {"70613", 758, 69}},
      {"deux taux de 20 %, 70613 a l'Id le plus haut", 2000, false, false, {"70612", 758, 126}, {"70613", 757, 126}},
      {"deux taux de 20 %, 70612 a l'Id le plus haut", 2000, true, true, {"70612", 757, 126}, {"70613", 758, 126}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    TCompte* vingt = b->TableCompte->ChercherParNumero("70612");
    TCompte* dix = b->TableCompte->ChercherParNumero("70613");
    TTVA* second = b->TableTVA->ChercherParId(dix->IdTVA());
    ASSERT_NE(second, nullptr);
    second->SetTaux(c.Taux70613);
    if (c.Inverse) {
      // The rate of the lower Id copied to a new one, which its account
      // takes: the other rate comes first now.
      TCompte* bas = vingt->IdTVA() < dix->IdTVA() ? vingt : dix;
      const TTVA* ancien = b->TableTVA->ChercherParId(bas->IdTVA());
      ASSERT_NE(ancien, nullptr);
      TTVA* copie = b->TableTVA->AjouterTVA();
      ASSERT_NE(copie, nullptr);
      copie->SetTaux(ancien->Taux());
      copie->SetCompteGeneral(b->TableCompte->ChercherParId(ancien->IdCompteGeneral));
      copie->SetCompte(b->TableCompte->ChercherParId(ancien->IdCompte));
      bas->SetIdTVA(copie->Id);
    }
    ASSERT_EQ(vingt->IdTVA() > dix->IdTVA(), c.IdPlusHaut70612);
    THebergement* h = Unite(b);
    TSejour* s = b.Reservation(h, Mars1, 1);
    TForfaitSejour* f = b->TableForfaitSejour->NouveauForfait();
    b.Prix(f->Tarif(b->PremierJour()), 1010, "70612");
    b.Composant(f->Tarif(b->PremierJour()), 1010, "70613");
    TRelationSejourForfait* r = b->TableRelationSejourForfait->AjouterRelation(s, f);
    ASSERT_NE(r, nullptr);
    TVente* v = s->Vente();
    TRelationVentePartenaire* p =
        b.Partenaire(v, "Agence", 2500, -1, true, b->TableCompteBancaire->CompteBancaireParDefaut());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(v->TotalNetPartenaire(), 1515);
    // The partner's rows by VAT Id: each account's rate.
    std::map<int32_t, std::pair<int64_t, int64_t>> lignes;
    for (const TTauxFacture& t : v->Facture()->TVAParTaux().Partenaire)
      if (t.IdTVA != 0) lignes[t.IdTVA] = {t.TTC, t.TVA};
    EXPECT_EQ(lignes, (std::map<int32_t, std::pair<int64_t, int64_t>>{
                          {vingt->IdTVA(), {c.Attendu70612.TTC, c.Attendu70612.TVA}},
                          {dix->IdTVA(), {c.Attendu70613.TTC, c.Attendu70613.TVA}}}));
    VerifierJournalVentes(b, v, {c.Attendu70612, c.Attendu70613}, p->ComptePartenaire()->Numero, 0);
  }
}
