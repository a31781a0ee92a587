// The numbering series of definitive invoices, credit notes and partner
// invoices; the validation of invoices and pre-invoices with the seal; the
// series kept across saving and reading the file.
#include <set>
#include <string>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Horloge.h"
#include "model/EnteteCourrier.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/Sceau.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class NumerotationTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Fiche.Entete.NomGerant = "Anne Roux";
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  // The sale's current invoice made definitive and validated: its number.
  static int32_t ValiderFacture(TKOVABase& B, TVente* V) {
    TFacture* f = V->Facture();
    B.TableFacture->MarquerDefinitive(f);
    EXPECT_TRUE(B.TableFacture->Valider(f));
    // The sale goes on with a new invoice, as a re-issue leaves it.
    B.TableFacture->CreerFacture(V->Id, Maintenant());
    return f->Numero;
  }
  static int32_t ValiderAvoir(TKOVABase& B, TVente* V, int32_t Montant) {
    TFactureAvoir* a = B.TableFactureAvoir->CreerAvoir(V->Id, Montant);
    EXPECT_TRUE(B.TableFactureAvoir->Valider(a));
    return a->Numero;
  }

  TFicheMereEssai Fiche;
};

}  // namespace

TEST_F(NumerotationTest, InvoicesCreditNotesAndPartnerInvoicesShareOneSeries) {
  struct TCas {
    int32_t Premier;
    int FacturesAvant;
    int FacturesPartenaire;
    int32_t AvoirAttendu;
    int32_t FactureApres;
  } cas[] = {
      {1, 1, 0, 2, 3},  // 1, then the credit note 2, then 3
      {500, 2, 0, 502, 503},
      {1, 3, 0, 4, 5},
      {1, 1, 2, 4, 5},  // two partner invoices numbered 2 and 3
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Premier * 100 + c.FacturesAvant * 10 + c.FacturesPartenaire);
    TBaseEssai b;
    b->SetPremierNumeroFacture(c.Premier);
    TVente* v = b.Vente(Jour(2027, 3, 1));
    std::vector<int32_t> numeros;
    for (int i = 0; i < c.FacturesAvant; ++i) numeros.push_back(ValiderFacture(*b, v));
    // Each partner invoice numbered on a sale of its own, sold through a
    // partner.
    for (int i = 0; i < c.FacturesPartenaire; ++i) {
      TRelationVentePartenaire* r = AjouterRelationPartenaire(*b, b.Vente(Jour(2027, 3, 2)), 1000, 0);
      ASSERT_NE(r, nullptr);
      b->TableRelationVentePartenaire->NumeroterFacture(r);
      EXPECT_EQ(r->NumeroFacture, c.Premier + c.FacturesAvant + i);
    }
    for (int i = 0; i < c.FacturesAvant; ++i) EXPECT_EQ(numeros[size_t(i)], c.Premier + i);
    EXPECT_EQ(ValiderAvoir(*b, v, 1000), c.AvoirAttendu);
    EXPECT_EQ(ValiderFacture(*b, v), c.FactureApres);
    EXPECT_EQ(b->TableFacture->NombreNumerotees(), c.FacturesAvant + 1);
    EXPECT_EQ(b->TableFactureAvoir->NombreNumerotes(), 1);
  }
}

// A partner invoice numbered after a credit note takes the next number,
// never the credit note's.
TEST_F(NumerotationTest, APartnerInvoiceAfterACreditNoteTakesTheNextNumber) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  EXPECT_EQ(ValiderFacture(*b, v), 1);
  EXPECT_EQ(ValiderAvoir(*b, v, 1000), 2);
  TRelationVentePartenaire* r = AjouterRelationPartenaire(*b, b.Vente(Jour(2027, 3, 2)), 1000, 0);
  ASSERT_NE(r, nullptr);
  b->TableRelationVentePartenaire->NumeroterFacture(r);
  EXPECT_EQ(r->NumeroFacture, 3);
  EXPECT_EQ(ValiderFacture(*b, v), 4);
}

TEST_F(NumerotationTest, ValidationDatesNumbersAndSealsOnceAndRefusesAgain) {
  TBaseEssai b;
  THote* h = b.Hote("Martin", "Zoé");
  TVente* v = b.Vente(h, Jour(2027, 3, 1));
  TFacture* f = v->Facture();
  b->TableFacture->MarquerDefinitive(f);
  FixerHorloge(EncoderDate(2027, 3, 5) + EncoderHeure(17, 5, 9, 437));
  ASSERT_TRUE(b->TableFacture->Valider(f));
  EXPECT_EQ(f->Validee(), 1);
  EXPECT_EQ(f->Numero, 1);
  EXPECT_EQ(f->Date(), Maintenant());
  std::string attendu;
  ASSERT_TRUE(CalculerSceau(&*b, 1, v->Id, Maintenant(), v->Numero, "Zoé", "Martin", attendu));
  EXPECT_EQ(f->Sceau, attendu);
  // Validated once: a second validation changes nothing and takes no number.
  FixerHorloge(EncoderDate(2027, 3, 6));
  EXPECT_FALSE(b->TableFacture->Valider(f));
  EXPECT_EQ(f->Numero, 1);
  EXPECT_EQ(f->Sceau, attendu);
  EXPECT_EQ(b->CompteurNumerotation(), 2);
}

// An invoice whose figures one record cannot hold (a stay at 1 000 000,00
// a night, 21 nights fit, 22 pass 21 474 836,47) is not issued, as a
// definitive invoice or a pre-invoice: no number taken, the next invoice
// takes the first one.
TEST_F(NumerotationTest, AnInvoicePastOneRecordsLimitIsNotIssued) {
  const struct {
    int Nuits;
    bool Definitive, Emise;
  } Cas[] = {{21, true, true}, {22, true, false}, {22, false, false}, {21, false, true}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(testing::Message() << c.Nuits << " nights, definitive " << c.Definitive);
    TBaseEssai b;
    THebergement* ch = b.Hebergement("Chambre 1");
    FixerPrixNuit(*b, ch, 100000000);
    TVente* v = b.Vente(b.Hote("Martin", "Zoé"), Jour(2027, 3, 1));
    b.Sejour(v, ch, Jour(2027, 3, 1), c.Nuits);
    TFacture* f = v->Facture();
    if (c.Definitive) b->TableFacture->MarquerDefinitive(f);
    EXPECT_EQ(f->MontantsDansLesLimites(), c.Emise);
    EXPECT_EQ(c.Definitive ? b->TableFacture->Valider(f) : b->TableFacture->ValiderPreFacture(f), c.Emise);
    EXPECT_EQ(f->Validee() != 0, c.Emise);
    if (c.Emise) {
      EXPECT_EQ(f->Prix().TotalDu, int32_t{c.Nuits} * 100000000);
    }
    if (c.Definitive) {
      EXPECT_EQ(b->CompteurNumerotation(), c.Emise ? 2 : 1);
    }
  }
}

// The limit is measured on a fresh pricing, not on the figures the invoice
// keeps: with the checking mode off (as users run), an invoice past the
// limit whose figures were kept when it was shown is not issued either.
TEST_F(NumerotationTest, AnInvoicePastTheLimitIsNotIssuedWithItsFiguresKept) {
  struct TSansVerification {
    const bool Avant = VerificationPrix();
    TSansVerification() { SetVerificationPrix(false); }
    ~TSansVerification() { SetVerificationPrix(Avant); }
  } sansVerification;
  for (const bool definitive : {true, false}) {
    SCOPED_TRACE(definitive ? "definitive" : "pre-invoice");
    TBaseEssai b;
    THebergement* ch = b.Hebergement("Chambre 1");
    FixerPrixNuit(*b, ch, 100000000);
    TVente* v = b.Vente(b.Hote("Martin", "Zoé"), Jour(2027, 3, 1));
    b.Sejour(v, ch, Jour(2027, 3, 1), 22);
    TFacture* f = v->Facture();
    if (definitive) b->TableFacture->MarquerDefinitive(f);
    // Shown: its figures kept, each held at the limit once.
    (void)f->Prix();
    (void)f->Prix();
    EXPECT_FALSE(f->MontantsDansLesLimites());
    EXPECT_FALSE(definitive ? b->TableFacture->Valider(f) : b->TableFacture->ValiderPreFacture(f));
    EXPECT_EQ(f->Validee(), 0);
    EXPECT_EQ(b->CompteurNumerotation(), 1);
  }
}

// A manager's name of 150 characters with guests' names of 30: the seal
// passes the 255 characters the documents keep. The invoice and the credit
// note validate all the same, each keeping the first 255 characters, which
// check against the seal made again, before and after the file.
TEST_F(NumerotationTest, ALongManagerNameStillValidatesWithASealCutTo255) {
  Fiche.Entete.NomGerant = std::string(150, 'G');
  TBaseEssai b;
  const std::string nom(30, 'N'), prenom(30, 'P');
  TVente* v = b.Vente(b.Hote(nom, prenom), Jour(2027, 3, 1));
  TFacture* f = v->Facture();
  b->TableFacture->MarquerDefinitive(f);
  FixerHorloge(EncoderDate(2027, 3, 5) + EncoderHeure(17, 5, 9, 437));
  ASSERT_TRUE(b->TableFacture->Valider(f));
  TFactureAvoir* a = b->TableFactureAvoir->CreerAvoir(v->Id, 1000);
  ASSERT_TRUE(b->TableFactureAvoir->Valider(a));

  const struct {
    const char* Quoi;
    int32_t Numero;
    TDateHeure Moment;
    const std::string& Sceau;
  } cas[] = {{"facture", f->Numero, f->Date(), f->Sceau}, {"avoir", a->Numero, TDateHeure(a->Date), a->Sceau}};
  auto relue = b.Relue();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const std::string entier =
        CalculerSceauAvecBloc(b->BlocCle, Fiche.Entete.NomGerant, c.Numero, v->Id, c.Moment, v->Numero, prenom, nom);
    ASSERT_GT(entier.size(), 255u);
    EXPECT_EQ(c.Sceau.size(), 255u);
    EXPECT_TRUE(SceauConforme(c.Sceau, entier));
  }
  EXPECT_EQ(f->Numero, 1);
  EXPECT_EQ(a->Numero, 2);
  EXPECT_EQ(relue->TableFacture->FactureParId(f->Id)->Sceau, f->Sceau);
  EXPECT_EQ(relue->TableFactureAvoir->AvoirParId(a->Id)->Sceau, a->Sceau);
}

TEST_F(NumerotationTest, TheStoredSealChangesWithEverySealedInput) {
  // Two bases alike but for one sealed input each: the seals differ.
  TTableSubstitution bloc{};
  GenererTableSubstitution(bloc);
  auto Sceau = [&](const std::string& Nom, const std::string& Prenom, const std::string& Gerant, int32_t Premier,
                   TDateHeure Moment) {
    Fiche.Entete.NomGerant = Gerant;
    TBaseEssai b;
    b->BlocCle = bloc;
    b->SetPremierNumeroFacture(Premier);
    TVente* v = b.Vente(b.Hote(Nom, Prenom), Jour(2027, 3, 1));
    TFacture* f = v->Facture();
    b->TableFacture->MarquerDefinitive(f);
    FixerHorloge(Moment);
    EXPECT_TRUE(b->TableFacture->Valider(f));
    return f->Sceau;
  };
  const TDateHeure t = EncoderDate(2027, 3, 5) + EncoderHeure(17, 5, 9, 437);
  const std::string reference = Sceau("Martin", "Zoé", "Anne Roux", 1, t);
  EXPECT_EQ(reference, Sceau("Martin", "Zoé", "Anne Roux", 1, t));
  const std::string autres[] = {
      Sceau("Marton", "Zoé", "Anne Roux", 1, t),
      Sceau("Martin", "Zoe", "Anne Roux", 1, t),
      Sceau("Martin", "Zoé", "Anne Rous", 1, t),
      Sceau("Martin", "Zoé", "Anne Roux", 2, t),
      Sceau("Martin", "Zoé", "Anne Roux", 1, t + EncoderHeure(0, 0, 1)),
  };
  for (const std::string& s : autres) EXPECT_NE(s, reference);
}

TEST_F(NumerotationTest, PreInvoiceNumbersFollowTheSaleNumberInSixtyFourBits) {
  struct TCas {
    int32_t NumeroVente;
    int64_t Premier, Second;
  } cas[] = {
      {21150003, 2115000301, 2115000302}, {26346001, 2634600101, 2634600102},  // past the int32 range
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.NumeroVente);
    TBaseEssai b;
    TVente* v = b->TableVente->CreerVente(b.Hote("Dupont")->Id, Jour(2026, 12, 12), c.NumeroVente);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->Numero, c.NumeroVente);
    TFacture* premiere = v->Facture();
    ASSERT_TRUE(b->TableFacture->ValiderPreFacture(premiere));
    FixerHorloge(Maintenant() + 1);
    TFacture* seconde = b->TableFacture->CreerFacture(v->Id, Maintenant());
    ASSERT_TRUE(b->TableFacture->ValiderPreFacture(seconde));
    EXPECT_EQ(premiere->NumeroComplet(), c.Premier);
    EXPECT_EQ(seconde->NumeroComplet(), c.Second);
    EXPECT_EQ(seconde->NumeroTexte(), std::to_string(c.Second));
    EXPECT_TRUE(premiere->Sceau.empty());
    // No number of the shared series is taken.
    EXPECT_EQ(b->CompteurNumerotation(), 1);
    auto relue = b.Relue();
    const TVente* w = relue->TableVente->VenteParId(v->Id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FactureNumero(0)->NumeroComplet(), c.Premier);
    EXPECT_EQ(w->FactureNumero(1)->NumeroComplet(), c.Second);
  }
}

TEST_F(NumerotationTest, TheSeriesGoesOnAfterReopeningAndNeverRepeatsANumber) {
  TBaseEssai b;
  b->SetPremierNumeroFacture(500);
  TVente* v = b.Vente(Jour(2027, 3, 1));
  std::set<int32_t> emis;
  emis.insert(ValiderFacture(*b, v));
  emis.insert(ValiderAvoir(*b, v, 2000));
  emis.insert(ValiderFacture(*b, v));
  EXPECT_EQ(emis, (std::set<int32_t>{500, 501, 502}));

  std::unique_ptr<TKOVABase> relue = b.Relue();
  EXPECT_EQ(relue->PremierNumeroFacture, 500);
  TVente* w = relue->TableVente->VenteParId(v->Id);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(emis.insert(ValiderFacture(*relue, w)).second);
    EXPECT_TRUE(emis.insert(ValiderAvoir(*relue, w, 100)).second);
  }
  EXPECT_EQ(*emis.rbegin(), 506);
  // A first number lowered after issuing never gives a number again.
  relue->SetPremierNumeroFacture(1);
  EXPECT_EQ(ValiderFacture(*relue, w), 507);
}

TEST_F(NumerotationTest, TheFirstNumberSettingMarksTheBaseOnlyWhenItChanges) {
  TBaseEssai b;
  b->Modifie = 0;
  b->SetPremierNumeroFacture(1);
  EXPECT_FALSE(b->Modifie);
  b->SetPremierNumeroFacture(12);
  EXPECT_TRUE(b->Modifie);
  EXPECT_EQ(b->CompteurNumerotation(), 12);
}

TEST_F(NumerotationTest, TheHighestNumberLeavesOutConvertedInvoicesWhereverTheyStand) {
  // A converted invoice carries its sale's number (here far above the
  // series); it never counts, whether it comes before or after the
  // ordinary invoices.
  struct TCas {
    bool ConvertieDabord;
    int32_t PremierNumero;
  } cas[] = {{true, 7}, {false, 7}, {true, 1}, {false, 1}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::to_string(c.ConvertieDabord) + " " + std::to_string(c.PremierNumero));
    TBaseEssai b;
    b->SetPremierNumeroFacture(c.PremierNumero);
    auto convertie = [&] {
      TVente* v = b->TableVente->CreerVente(b.Hote("Durand")->Id, Jour(2027, 2, 1), 26346001);
      ASSERT_NE(v, nullptr);
      b->TableFacture->MarquerDefinitive(v->Facture());
      b->TableFacture->Resceller(v->Facture());
      ASSERT_EQ(v->Facture()->Numero, 26346001);
    };
    if (c.ConvertieDabord) convertie();
    TVente* v = b.Vente(Jour(2027, 3, 1));
    const int32_t premier = ValiderFacture(*b, v);
    const int32_t second = ValiderFacture(*b, v);
    if (!c.ConvertieDabord) convertie();
    EXPECT_GE(premier, c.PremierNumero);
    EXPECT_GT(second, premier);
    EXPECT_LT(second, 1000);
    EXPECT_EQ(b->PlusGrandNumeroEmis(), second);
    EXPECT_EQ(b->PlusPetitNumeroEmis(), premier);
  }
}

TEST_F(NumerotationTest, TheHighestNumberIsFoundWhicheverDocumentWasMadeFirst) {
  // Two documents of each kind, each numbered in the reverse of the order
  // it was made in: the highest number sits on an older record, in the
  // table just made as in the file read back. Each kind in turn takes the
  // last number.
  enum TGenre { Facture, Avoir, Partenaire };
  for (const TGenre dernier : {Facture, Avoir, Partenaire}) {
    SCOPED_TRACE(static_cast<int>(dernier));
    TBaseEssai b;
    b->SetPremierNumeroFacture(10);
    TVente* ventes[2] = {b.Vente(Jour(2027, 3, 1)), b.Vente(Jour(2027, 3, 2))};
    TFacture* factures[2];
    TFactureAvoir* avoirs[2];
    TRelationVentePartenaire* relations[2];
    for (int i = 0; i < 2; ++i) {
      factures[i] = ventes[i]->Facture();
      b->TableFacture->MarquerDefinitive(factures[i]);
      avoirs[i] = b->TableFactureAvoir->CreerAvoir(ventes[i]->Id, 500);
      relations[i] = AjouterRelationPartenaire(*b, b.Vente(Jour(2027, 3, 3)), 1000, 0);
      ASSERT_NE(relations[i], nullptr);
    }
    auto numeroter = [&](TGenre Genre, int I) {
      if (Genre == Facture) {
        EXPECT_TRUE(b->TableFacture->Valider(factures[I]));
      } else if (Genre == Avoir) {
        EXPECT_TRUE(b->TableFactureAvoir->Valider(avoirs[I]));
      } else {
        b->TableRelationVentePartenaire->NumeroterFacture(relations[I]);
      }
    };
    for (const TGenre g : {Facture, Avoir, Partenaire}) numeroter(g, 1);
    for (const TGenre g : {Facture, Avoir, Partenaire})
      if (g != dernier) numeroter(g, 0);
    numeroter(dernier, 0);
    const int32_t attendu = dernier == Facture ? factures[0]->Numero
                            : dernier == Avoir ? avoirs[0]->Numero
                                               : relations[0]->NumeroFacture;
    EXPECT_EQ(attendu, 15);
    EXPECT_EQ(b->PlusGrandNumeroEmis(), 15);
    EXPECT_EQ(b->CompteurNumerotation(), 16);

    std::unique_ptr<TKOVABase> relue = b.Relue();
    EXPECT_EQ(relue->PlusGrandNumeroEmis(), 15);
    EXPECT_EQ(relue->PlusPetitNumeroEmis(), 10);
    EXPECT_EQ(relue->TableFacture->NombreNumerotees(), 2);
    EXPECT_EQ(relue->TableFactureAvoir->NombreNumerotes(), 2);
    EXPECT_EQ(relue->TableFactureAvoir->PlusGrandNumero(), dernier == Avoir ? 15 : avoirs[0]->Numero);
    EXPECT_EQ(relue->TableRelationVentePartenaire->NombreNumerotees(), 2);
    TVente* w = relue->TableVente->VenteParId(ventes[0]->Id);
    ASSERT_NE(w, nullptr);
    relue->TableFacture->CreerFacture(w->Id, Maintenant());
    EXPECT_EQ(ValiderFacture(*relue, w), 16);
  }
}
