// Credit notes: the stored record, open and validated ones, attaching to an
// invoice, what the sale and the guest answer of them.
#include <string>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

// Checks credit notes through their whole life, each test on a base of its own. A credit note is
// created on a sale, sized while open, validated, which gives it a number, date and seal, and
// separately attached to an invoice. The tests follow those steps through the credit note table,
// the sale and the guest, comparing totals after each. The clock is set before validating or
// attaching because both take their day from it.
class FactureAvoirTest : public TestKova {};

TEST_F(FactureAvoirTest, TheRecordIsItsFieldsInOrderThenTheText) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFactureAvoir* a = b->TableFactureAvoir->CreerAvoir(v->Id, 12345);
  ASSERT_NE(a, nullptr);
  TFluxMemoire vide;
  a->Ecrire(vide);
  // With no text the size is fixed: seven 32-bit integers (28 bytes), the validated flag, the
  // seal's length byte, 255 bytes for the seal and a 4-byte text length make 289.
  EXPECT_EQ(vide.Donnees().size(), 289u);
  EXPECT_EQ(a->TailleFlux(), 289);

  a->SetIdFacture(7);
  a->Numero = 42;
  a->DateImputation = Jour(2027, 3, 2);
  a->Validee = 1;
  a->Sceau = "ABC";
  a->SetLignes({"Merci"});
  TFluxMemoire f;
  a->Ecrire(f);
  const std::vector<uint8_t>& o = f.Donnees();
  ASSERT_EQ(o.size(), 289u + 7u);
  // Rebuilds a little-endian integer. The top byte is widened to unsigned first, since shifting it
  // into the sign bit of an int could overflow.
  auto Int32 = [&](size_t P) { return int32_t(o[P] | o[P + 1] << 8 | o[P + 2] << 16 | uint32_t(o[P + 3]) << 24); };
  EXPECT_EQ(Int32(0), a->Id);
  EXPECT_EQ(Int32(4), v->Id);
  EXPECT_EQ(Int32(8), 7);
  EXPECT_EQ(Int32(12), Aujourdhui());
  EXPECT_EQ(Int32(16), 42);
  EXPECT_EQ(Int32(20), 12345);
  EXPECT_EQ(Int32(24), Jour(2027, 3, 2));
  EXPECT_EQ(o[28], 1);
  EXPECT_EQ(o[29], 3);
  EXPECT_EQ(std::string(o.begin() + 30, o.begin() + 33), "ABC");
  // The text length counts the line ending: 5 letters plus CR and LF.
  EXPECT_EQ(Int32(285), 7);
  EXPECT_EQ(std::string(o.begin() + 289, o.end()), "Merci\r\n");

  // Read back as the file holds it.
  auto relue = b.Relue();
  // The pointer belongs to the reread base, so relue has to outlive it.
  const TFactureAvoir* r = relue->TableFactureAvoir->AvoirParId(a->Id);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Montant(), 12345);
  EXPECT_EQ(r->Sceau, "ABC");
  EXPECT_EQ(r->Lignes(), std::vector<std::string>{"Merci"});
  EXPECT_EQ(relue->TableFactureAvoir->NombreNumerotes(), 1);
}

TEST_F(FactureAvoirTest, ADamagedRecordIsTheUnitsReadError) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFactureAvoir* a = b->TableFactureAvoir->CreerAvoir(v->Id, 100);
  a->Texte = "abc";
  TFluxMemoire f;
  a->Ecrire(f);
  std::vector<uint8_t> octets = f.Donnees();
  // This is the low byte of the text length, so the record now announces 255 bytes while only
  // those of "abc" follow.
  octets[285] = 0xFF;  // a text longer than what follows
  TFluxMemoire lu(octets.data(), octets.size());
  TFactureAvoir copie(b->TableFactureAvoir.get());
  try {
    copie.Lire(lu);
    // Reached only if the read did not throw; FAIL returns instead of throwing, so the catch below
    // cannot hide it.
    FAIL();
  } catch (const EOperationInvalide& e) {
    EXPECT_EQ(std::string(e.what()), "WinAvoir : Erreur de lecture");
  }
}

TEST_F(FactureAvoirTest, AnOpenCreditNoteIsResizedValidatedOnceThenFixed) {
  TBaseEssai b;
  TVente* v = b.Vente(b.Hote("Martin", "Zoé"), Jour(2027, 3, 1));
  TTableFactureAvoir& t = *b->TableFactureAvoir;
  // Set before the creation, because a new credit note takes its lines from it at that moment.
  t.TexteDefaut = {"Avoir", "à valoir"};
  TFactureAvoir* a = t.CreerAvoir(v->Id, 5000);
  EXPECT_EQ(a->Lignes(), t.TexteDefaut);
  EXPECT_EQ(a->Date, Aujourdhui());
  EXPECT_EQ(a->NumeroTexte(), "");
  EXPECT_EQ(a->DateTexte(), "");
  // For the sale, open means not yet validated; validation below makes this answer null.
  EXPECT_EQ(t.AvoirOuvert(v->Id), a);
  EXPECT_EQ(b->TableVente->MontantAvoirOuvert(v), 5000);
  t.FixerMontant(a, 4000);
  EXPECT_EQ(a->Montant(), 4000);

  FixerHorloge(EncoderDate(2027, 1, 15) + EncoderHeure(18, 30));
  ASSERT_TRUE(t.Valider(a));
  EXPECT_EQ(a->Numero, 1);
  EXPECT_EQ(a->Date, Jour(2027, 1, 15));
  EXPECT_EQ(a->NumeroTexte(), "1");
  EXPECT_EQ(a->DateTexte(), "15/01/2027");
  EXPECT_FALSE(a->Sceau.empty());
  const std::string sceau = a->Sceau;
  // Validated: sized no more, validated again to no effect, not deleted.
  t.FixerMontant(a, 1);
  EXPECT_EQ(a->Montant(), 4000);
  // The clock moves so that a second validation that dated the record again would show.
  FixerHorloge(EncoderDate(2027, 2, 1));
  EXPECT_TRUE(t.Valider(a));
  EXPECT_EQ(a->Numero, 1);
  EXPECT_EQ(a->Date, Jour(2027, 1, 15));
  EXPECT_EQ(a->Sceau, sceau);
  // A successful deletion nulls the pointer it is given, as with the open one below, so a copy is
  // passed.
  TFactureAvoir* garde = a;
  EXPECT_FALSE(t.SupprimerAvoir(garde));
  EXPECT_EQ(t.Nombre(), 1);
  EXPECT_EQ(t.AvoirOuvert(v->Id), nullptr);
  EXPECT_EQ(b->TableVente->MontantAvoirOuvert(v), 0);
  EXPECT_EQ(b->TableVente->TotalAvoirsValides(v), 4000);

  // An open one is deleted.
  TFactureAvoir* ouvert = t.CreerAvoir(v->Id, 300);
  EXPECT_TRUE(t.SupprimerAvoir(ouvert));
  EXPECT_EQ(ouvert, nullptr);
  EXPECT_EQ(t.NombreDeVente(v->Id), 1);
}

TEST_F(FactureAvoirTest, AttachingToAPreInvoiceMakesItDefinitiveAndCountsAsReceived) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFacture* f = v->Facture();
  ASSERT_EQ(f->Definitive(), 0);
  TFactureAvoir* a = b->TableFactureAvoir->CreerAvoir(v->Id, 2500);
  EXPECT_EQ(v->TotalAvoirsImputes(), 0);
  EXPECT_FALSE(a->EstImputee());
  EXPECT_EQ(a->DateImputationTexte(), "");
  FixerHorloge(EncoderDate(2027, 3, 4) + EncoderHeure(9, 0));
  ASSERT_TRUE(v->ImputerAvoir(a));
  EXPECT_EQ(f->Definitive(), 1);
  EXPECT_TRUE(a->EstImputee());
  EXPECT_EQ(a->IdFacture(), f->Id);
  EXPECT_EQ(a->DateImputationTexte(), "04/03/2027");
  // Not validated, it counts as received all the same.
  EXPECT_EQ(v->TotalAvoirsImputes(), 2500);
  EXPECT_EQ(v->TotalRecu(), 2500);
  EXPECT_EQ(v->AvoirsJusqua(f), 2500);
  EXPECT_EQ(f->Recu(), 2500);
  EXPECT_EQ(v->NombreAvoirs(), 1);
  EXPECT_EQ(v->Avoir(0), a);
  std::vector<TKOVAArticle*> imputes;
  f->PourChaqueAvoirImpute(&imputes, AjouterArticleListe);
  EXPECT_EQ(imputes, std::vector<TKOVAArticle*>{a});
  // A validated invoice takes no credit note: it goes to the invoice the
  // sale re-issues from it.
  b->TableFacture->Valider(f);
  TFactureAvoir* autre = b->TableFactureAvoir->CreerAvoir(v->Id, 10);
  EXPECT_TRUE(v->ImputerAvoir(autre));
  EXPECT_NE(autre->IdFacture(), f->Id);
  EXPECT_EQ(autre->IdFacture(), v->Facture()->Id);
  EXPECT_EQ(v->Facture()->Validee(), 0);
  std::vector<TKOVAArticle*> surValidee;
  f->PourChaqueAvoirImpute(&surValidee, AjouterArticleListe);
  EXPECT_EQ(surValidee, std::vector<TKOVAArticle*>{a});
}

TEST_F(FactureAvoirTest, TheGuestAndTheSaleSeeTheirCreditNotes) {
  TBaseEssai b;
  THote* h = b.Hote("Martin");
  TVente* v1 = b.Vente(h, Jour(2027, 3, 1));
  TVente* v2 = b.Vente(h, Jour(2027, 4, 1));
  TVente* autre = b.Vente(Jour(2027, 4, 1));
  TTableFactureAvoir& t = *b->TableFactureAvoir;
  // The amounts 1000, 200, 30 and 4 share no digit position, so a sum shows which credit notes
  // went into it.
  TFactureAvoir* a1 = t.CreerAvoir(v1->Id, 1000);
  TFactureAvoir* a2 = t.CreerAvoir(v2->Id, 200);
  t.CreerAvoir(v2->Id, 30);  // open
  t.CreerAvoir(autre->Id, 4);
  t.Valider(a1);
  t.Valider(a2);
  // Just the 200 counts: 1000 is the sale's own, 30 is not validated and 4 is on a sale not made
  // for this guest.
  EXPECT_EQ(b->TableVente->TotalAvoirsAutresVentes(v1), 200);
  EXPECT_EQ(b->TableVente->TotalAvoirsAutresVentes(v2), 1000);
  EXPECT_EQ(b->TableVente->TotalAvoirsValides(v2), 200);
  EXPECT_EQ(b->TableVente->TotalAvoirsValides(nullptr), 0);
  // For the guest, open means validated and not attached, so the unvalidated 30 is left out here,
  // though the walk below includes it and finds three.
  EXPECT_EQ(b->TableHote->NombreAvoirsOuverts(h), 2);
  std::vector<TKOVAArticle*> deHote;
  b->TableHote->PourChaqueAvoirHote(h, &deHote, AjouterArticleListe, nullptr);
  EXPECT_EQ(deHote.size(), 3u);
  // Attached, a validated credit note is no longer open for the guest.
  t.Imputer(a1, v1->Facture()->Id);
  EXPECT_EQ(b->TableHote->NombreAvoirsOuverts(h), 1);
  // Once a1 is attached, a2 moves up to index 0.
  EXPECT_EQ(b->TableHote->AvoirOuvert(h, 0), a2);
  EXPECT_EQ(a1->IdHote(), h->Id);
  EXPECT_EQ(a1->CodeHote(), h->Code);
  EXPECT_TRUE(a1->AvecFactureNonValidee());
}
