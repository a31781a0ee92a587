// Payments and their audit: a new payment's defaults, the stored layouts
// (old one included), the amount change and the sale's open credit note,
// deletion with its audit entry, the walks and counts, the treasury account,
// journal and amount credited, what the statements, the guests, the chart
// and the means of payment see of them, and the upgrades of older files.
#include <string>
#include <vector>

#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsComptabilite.h"
#include "OutilsLignes.h"
#include "model/AuditPaiement.h"
#include "model/Commission.h"
#include "model/CompteBancaire.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TVA.h"
#include "support/FicheMereEssai.h"
#include "support/MontantPaiement.h"

namespace {

// Fixture for the payment tests. TestLignes supplies the base, the sale Vente and its invoice
// Facture; SetUp adds one dish, so that overpayment, credit note and settlement can be worked out
// against a known debt. Most tests then get their payments from Payer, which takes the steps a
// recorded payment needs in their order, and change them afterwards through the table, whose
// indexes the walks read.
class PaiementTest : public TestLignes {
protected:
  void SetUp() override {
    TestLignes::SetUp();
    Fiche.Entete.NomGerant = "Anne Roux";
    // The pointer installed here is to a member of this fixture, so it must be withdrawn before
    // the fixture is destroyed; TearDown does that.
    InstallerFicheMere(&Fiche);
    // The sale owes 100,00.
    ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, Repas("Menu", 10000)->Id, J(10), 1), nullptr);
  }
  void TearDown() override {
    // The form is withdrawn first, so that it is no longer installed while the base fixture takes
    // its own objects down.
    InstallerFicheMere(nullptr);
    TestLignes::TearDown();
  }

  TTablePaiement& Paiements() { return *Base().TablePaiement; }
  // The name goes through CP like the expected accented texts of these tests, since "Espèce" as
  // typed in the source would not compare equal to the stored text.
  TNaturePaiement* Nature(const std::string& Nom) { return Base().TableNaturePaiement->NatureParNom(CP(Nom)); }

  // A payment of the sale of that amount recorded on its current invoice,
  // its guest paying; dated that day when one is given.
  TPaiement* Payer(TVente* V, int32_t Montant, TJour Date = 0) {
    // The payment is filled in while it is still outside the table: amount, payer and day are set
    // before AjouterPaiement files it, so the indexes take it with its final keys. Once it is
    // filed, a new day has to go through FixerDate. The move hands ownership to the table; the
    // pointer returned is borrowed and dies with a deletion. A Date of 0 keeps the day
    // NouveauPaiement gave.
    std::unique_ptr<TPaiement> p = Paiements().NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetHote(V->Hote());
    if (Date != 0) p->SetDate(Date);
    TPaiement* r = Paiements().AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }

  TFicheMereEssai Fiche;
};

// Ids of the payments a walk visits, in its order.
std::vector<int32_t> Ids(const std::function<bool(void*, TFonctionParcours)>& Marche) {
  // The list's address travels through the walk as its untyped context and AjouterArticleListe
  // fills it, so the element type must stay TKOVAArticle*, the one that function works with. The
  // Ids are read once the walk is over.
  std::vector<TKOVAArticle*> l;
  Marche(&l, AjouterArticleListe);
  std::vector<int32_t> ids;
  for (const TKOVAArticle* a : l) ids.push_back(a->Id);
  return ids;
}

}  // namespace

// --- a new payment ---------------------------------------------------------------------------------------

class PaiementNeufTest : public TestKova {};

// The reference is the day as yymmdd followed by the last Id plus one: on 15 March 2024 with an
// empty table, 240315 and 1 give "2403151". A payment that is only prepared uses up no Id and
// shows in no count.
TEST_F(PaiementNeufTest, ANewPaymentIsTodaysChequeBookedInTodaysStatementsAndNumberedAfterTheLastId) {
  // The clock stands at 18:00 (0.75 of a day) before the base is made, so base and payment share
  // one today. The fraction also shows that the payment's date keeps the whole day alone.
  FixerHorloge(EncoderDate(2024, 3, 15) + 0.75);
  TBaseEssai b;
  TVente* v = b.Vente(b.Hote("Dupont", "Jean"), Jour(2024, 3, 15));
  TTablePaiement& t = *b->TablePaiement;
  std::unique_ptr<TPaiement> p = t.NouveauPaiement(v);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Reference, "2403151");
  EXPECT_EQ(p->IdVente(), v->Id);
  EXPECT_EQ(p->Date(), Jour(2024, 3, 15));
  ASSERT_NE(p->NaturePaiement(), nullptr);
  EXPECT_EQ(p->NaturePaiement()->Nom, CP("Chèque"));
  ASSERT_NE(p->ReleveBancaire(), nullptr);
  EXPECT_EQ(p->ReleveBancaire()->Debut, Jour(2024, 3, 1));
  EXPECT_EQ(p->CompteBancaire(), b->TableCompteBancaire->CompteBancaireParDefaut());
  ASSERT_NE(p->ReleveTVA(), nullptr);
  // Only the bounds are compared, both included, so the test holds whatever length of period the
  // VAT statement covers.
  EXPECT_LE(p->ReleveTVA()->Debut, p->Date());
  EXPECT_GE(p->ReleveTVA()->Fin, p->Date());
  EXPECT_EQ(p->IdFacture(), 0);
  EXPECT_EQ(p->IdHote, 0);
  EXPECT_EQ(p->Montant(), 0);
  EXPECT_EQ(p->NomHote(), CP("non précisé"));
  EXPECT_EQ(p->DateTexte(), "15/03/2024");
  // Not added until the sale records it.
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_FALSE(t.VenteAPaiement(v->Id));

  p->SetHote(v->Hote());
  // After the move p is null, so everything further is read through kept. Adding is what gives the
  // Id and the invoice: IdFacture was 0 up to here.
  TPaiement* kept = t.AjouterPaiement(std::move(p), v->Facture()->Id);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Id, 1);
  EXPECT_EQ(kept->IdFacture(), v->Facture()->Id);
  EXPECT_EQ(kept->NomHote(), "Dupont");
  EXPECT_TRUE(t.VenteAPaiement(v->Id));
  // The last Id is now 1, so the next reference ends in 2. The prepared payment is a temporary,
  // destroyed at the end of the statement without having entered the table.
  EXPECT_EQ(t.NouveauPaiement(v)->Reference, "2403152");
}

// --- stored layouts --------------------------------------------------------------------------------------

TEST_F(PaiementTest, ThePaymentAndAuditRecordsAreTheirFieldsAtTheirOffsets) {
  TPaiement* p = Payer(Vente, 12345);
  // These Ids name no existing record; they are set so that each field holds a different value and
  // a swapped pair or a reversed byte order shows in the stream.
  p->SetIdNaturePaiement(0x0203);
  p->IdReleveTVA = 0x0405;
  p->IdReleveBancaire = 0x0607;
  p->Reference = "REF";
  p->Pointe = 1;
  // Some of the fields just written are index keys, and setting them directly leaves the record
  // where it was filed. Replacer files it again under its present values before the table is
  // written.
  Paiements().Replacer(p);
  // Entete holds the last Id and the count. A text of 16 characters takes 17 bytes, one more than
  // its capacity, so the reference at 32 is followed by the amount at 49; four bytes more lead to
  // the flag at 53 and a record of 54.
  EXPECT_EQ(FluxDe(Paiements()), Entete(p->Id, 1) + TEnregistrement(54)
                                                        .Entier(0, p->Id)
                                                        .Entier(4, Vente->Id)
                                                        .Entier(8, Facture->Id)
                                                        .Entier(12, p->Date())
                                                        .Entier(16, 0x0203)
                                                        .Entier(20, Vente->IdHote)
                                                        .Entier(24, 0x0405)
                                                        .Entier(28, 0x0607)
                                                        .Chaine(32, "REF", 16)
                                                        .Entier(49, 12345)
                                                        .Octet(53, 1)
                                                        .Octets);
  AllerRetour(&TKOVABase::TablePaiement, Base());

  TTableAuditPaiement& audits = *Base().TableAuditPaiement;
  // CreerAudit copies the payment's amount, Id and reference; the texts and the stamp are then
  // overwritten with fixed values, so the expected bytes depend neither on the clock nor on the
  // sale.
  std::unique_ptr<TAuditPaiement> a = audits.CreerAudit(*p, TAuditPaiement::Modification);
  a->Horodatage = 45000.5;
  a->NomNature = "Nature";
  a->Emetteur = "Roux A.";
  a->NumeroVente = "12345";
  a->NumeroFacture = "678";
  TAuditPaiement* kept = audits.AjouterAudit(std::move(a));
  ASSERT_NE(kept, nullptr);
  // The same rule of capacity plus one places the texts: 20 + 17 = 37, 37 + 51 = 88, 88 + 51 =
  // 139, 139 + 11 = 150, 150 + 11 = 161, 161 + 17 = 178. The last byte is the kind, 1 for
  // Modification. The reference stands twice, at 20 and at 161.
  TEnregistrement attendu(179);
  attendu.Entier(0, kept->Id).Entier(4, 12345).Entier(8, p->Id);
  const double stamp = 45000.5;
  // The stamp is a double, so its eight bytes are copied as they lie in memory rather than written
  // through an integer helper.
  attendu.Octets.replace(12, 8, std::string(reinterpret_cast<const char*>(&stamp), 8));
  attendu.Chaine(20, "REF", 16)
      .Chaine(37, "Nature", 50)
      .Chaine(88, "Roux A.", 50)
      .Chaine(139, "12345", 10)
      .Chaine(150, "678", 10)
      .Chaine(161, "REF", 16)
      .Octet(178, 1);
  EXPECT_EQ(FluxDe(audits), Entete(kept->Id, 1) + attendu.Octets);
  AllerRetour(&TKOVABase::TableAuditPaiement, Base());
}

TEST_F(PaiementTest, AnOldPaymentIsReadFromItsOwnOrderWithoutInvoice) {
  // The linked Ids run from 71 to 75, each used once, so a field read from its place in the
  // current order would show a wrong number at once. The text is padded with x instead of zeros to
  // make the bytes behind it visible.
  const std::string ancien = Entete(9, 1) + TEnregistrement(56)
                                                .Entier(0, 9)
                                                .Entier(4, 71)                   // payer
                                                .Entier(8, J(40))                // date
                                                .Entier(12, 72)                  // VAT statement
                                                .Entier(16, 73)                  // bank statement
                                                .Chaine(20, "1902091", 16, 'x')  // reference
                                                .Entier(37, 74)                  // nature
                                                .Entier(41, 75)                  // sale
                                                .Entier(45, 8800)                // amount
                                                .Entier(49, 0x7777)              // ignored
                                                .Octet(53, 1)                    // reconciled
                                                .Entier(54, 0x0909, 2)           // ignored
                                                .Octets;
  TKOVABase t;
  // The version of the base that owns the table chooses the layout to read, so it is set before
  // the bytes are given.
  t.Version = {4, 9, 8, 0};
  ASSERT_TRUE(LireDans(*t.TablePaiement, ancien));
  const TPaiement* p = t.TablePaiement->PaiementParId(9);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->IdHote, 71);
  EXPECT_EQ(p->Date(), J(40));
  EXPECT_EQ(p->IdReleveTVA, 72);
  EXPECT_EQ(p->IdReleveBancaire, 73);
  EXPECT_EQ(p->Reference, "1902091");
  EXPECT_EQ(p->IdNaturePaiement(), 74);
  EXPECT_EQ(p->IdVente(), 75);
  EXPECT_EQ(p->Montant(), 8800);
  EXPECT_EQ(p->Pointe, 1);
  EXPECT_EQ(p->IdFacture(), 0);
  // Written back in the current layout, the reference's bytes as read.
  t.Version = VersionFichierCourante;
  // Offset 8, the invoice, is not filled and so stays zero. The x padding comes back, while the
  // two ignored values of the old record are gone: the result is 54 bytes instead of 56.
  EXPECT_EQ(FluxDe(*t.TablePaiement), Entete(9, 1) + TEnregistrement(54)
                                                         .Entier(0, 9)
                                                         .Entier(4, 75)
                                                         .Entier(12, J(40))
                                                         .Entier(16, 74)
                                                         .Entier(20, 71)
                                                         .Entier(24, 72)
                                                         .Entier(28, 73)
                                                         .Chaine(32, "1902091", 16, 'x')
                                                         .Entier(49, 8800)
                                                         .Octet(53, 1)
                                                         .Octets);
}

TEST_F(PaiementTest, ADamagedTableIsItsUnitsReadError) {
  struct Cas {
    const char* Quoi;
    bool Audit;
    std::string Octets;
    const char* Message;
  };
  // The short records lack exactly one byte, 53 of 54 and 178 of 179, which is the tightest case a
  // length check has to catch. The other two have a wrong count: a million records with no byte
  // behind them, and -1.
  const std::vector<Cas> cas = {
      {"payment cut short", false, Entete(1, 1) + std::string(53, '\0'), "WinPaiement : Erreur de lecture"},
      {"more payments than bytes", false, Entete(1, 1000000), "WinPaiement : Erreur de lecture"},
      {"audit entry cut short", true, Entete(1, 1) + std::string(178, '\0'), "WinAuditPaiement : Erreur de lecture"},
      {"negative count", true, Entete(1, -1), "WinAuditPaiement : Erreur de lecture"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Each case reads into a base of its own, so nothing a failed read left behind can affect the
    // next one.
    TKOVABase t;
    t.Version = VersionFichierCourante;
    const std::string m = MessageErreur(
        [&] { c.Audit ? LireDans(*t.TableAuditPaiement, c.Octets) : LireDans(*t.TablePaiement, c.Octets); });
    EXPECT_EQ(m, c.Message);
  }
  // Audit entries whose stamps are not numbers still sort and walk.
  TEnregistrement nan(179);
  // The length 8 is given explicitly because the text starts with zero bytes, at the first of
  // which a plain literal would end.
  nan.Octets.replace(12, 8, std::string("\0\0\0\0\0\0\xF8\x7F", 8));
  TKOVABase t;
  t.Version = VersionFichierCourante;
  ASSERT_TRUE(LireDans(*t.TableAuditPaiement, Entete(2, 2) + nan.Entier(0, 1).Octets + nan.Entier(0, 2).Octets));
  // ArreterAuPremier stops at the first article it is given, so false means the walk visited
  // neither entry: a stamp that is not a number lies between no two days.
  EXPECT_FALSE(t.TableAuditPaiement->PourChaqueEntreDates(0, 100000, nullptr, ArreterAuPremier));
}

// --- the amount and the open credit note -----------------------------------------------------------------

TEST_F(PaiementTest, AChangedAmountKeepsTheOpenCreditNoteInStep) {
  struct Cas {
    const char* Quoi;
    int32_t Avant;
    int32_t Valide;  // a validated credit note of that amount, 0 none
    int32_t Ouvert;  // the open credit note's amount, -1 none
    bool Verrouillee;
    int32_t Nouveau;
    TTablePaiement::TResultatMontant Resultat;
    int32_t Garde;        // the payment's amount afterwards
    int32_t OuvertApres;  // -1 when there is no open credit note afterwards
  };
  using R = TTablePaiement;
  // With 100,00 due, the open note should hold the payment less the validated notes less 10000:
  // 15000 - 1000 - 10000 = 4000. At zero or below it is deleted, as with 12000 - 2000 - 10000 = 0.
  // Where there is no open note, none is made, even when 12000 overpays. The floor is what was
  // already refunded: against 3000, a payment of 3000 is accepted and 2999 refused.
  const std::vector<Cas> cas = {
      {"raised without credit notes", 10000, 0, -1, false, 12000, R::MontantAccepte, 12000, -1},
      {"lowered until the guest no longer overpays", 12000, 0, 2000, false, 10000, R::AvoirSupprime, 10000, -1},
      {"lowered below what is due", 12000, 0, 2000, false, 9000, R::AvoirSupprime, 9000, -1},
      {"raised: the open note is the new overpayment", 12000, 0, 2000, false, 15000, R::AvoirRedimensionne, 15000,
       5000},
      {"less what the validated notes refunded", 12000, 1000, 2000, false, 15000, R::AvoirRedimensionne, 15000, 4000},
      {"refunded as much as overpaid: the open note goes", 12500, 2000, 500, false, 12000, R::AvoirSupprime, 12000, -1},
      {"below what was refunded: refused", 13000, 3000, -1, false, 2999, R::MontantRefuse, 13000, -1},
      {"down to exactly what was refunded", 14000, 3000, -1, false, 3000, R::MontantAccepte, 3000, -1},
      {"the guest owes again, still paid more than refunded", 13000, 3000, -1, false, 11000, R::MontantAccepte, 11000,
       -1},
      {"locked sale", 10000, 0, 2000, true, 12000, R::VenteVerrouillee, 10000, 2000},
  };
  // Each sale owes one dish of 100,00.
  const int32_t Plat = Repas("Plat", 10000)->Id;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A new sale for each case keeps the payments and credit notes of one case out of the sums of
    // the next.
    TVente* v = B->Vente(J(20));
    ASSERT_NE(LignesRepas().AjouterQuantiteLigne(v->Facture()->Id, Plat, J(20), 1), nullptr);
    TPaiement* p = Payer(v, c.Avant);
    if (c.Valide > 0) {
      // The validated note is made first: once validated it is no longer the open one, so the note
      // created next is the sale's open note.
      EXPECT_TRUE(Base().TableFactureAvoir->Valider(Base().TableFactureAvoir->CreerAvoir(v->Id, c.Valide)));
    }
    if (c.Ouvert >= 0) {
      ASSERT_NE(Base().TableFactureAvoir->CreerAvoir(v->Id, c.Ouvert), nullptr);
    }
    // The lock comes last, after the line, the payment and the notes, so that the change of amount
    // is the one step it acts on.
    v->Verrouillee = c.Verrouillee ? 1 : 0;
    TTablePaiement::TResultatMontant Resultat = R::MontantAccepte;
    // The outcome comes back through the third argument. A refusal or a lock must leave the amount
    // as it was, which the Garde column checks.
    EnregistrerMontant(*p, c.Nouveau, &Resultat);
    EXPECT_EQ(Resultat, c.Resultat);
    EXPECT_EQ(p->Montant(), c.Garde);
    const TFactureAvoir* ouvert = Base().TableFactureAvoir->AvoirOuvert(v->Id);
    EXPECT_EQ(ouvert ? ouvert->Montant() : -1, c.OuvertApres);
  }
}

// --- deletion and its audit ------------------------------------------------------------------------------

TEST_F(PaiementTest, ADeletionLeavesAnAuditEntryOfWhatThePaymentWas) {
  THote* h = B->Hote("Dupont", "Jean");
  TVente* v = B->Vente(h, J(30));
  TPaiement* p = Payer(v, 4500);
  // The Id and reference are copied now because the deletion destroys the payment.
  // SupprimerPaiement takes the pointer by reference and sets it to null, as the check after it
  // shows.
  const int32_t id = p->Id;
  const std::string reference = p->Reference;
  // The clock moves on once the payment is made, so the entry's stamp can be told from the
  // payment's own day. 0.625 is 15:00 and is exact in binary, which allows comparing the stamps
  // for equality.
  FixerHorloge(EncoderDate(2026, 12, 12) + 0.625);
  ASSERT_TRUE(Paiements().PeutSupprimerPaiement(p));
  ASSERT_TRUE(Paiements().SupprimerPaiement(p));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Paiements().PaiementParId(id), nullptr);
  ASSERT_EQ(Base().TableAuditPaiement->Nombre(), 1);
  const TAuditPaiement* a = Base().TableAuditPaiement->AuditParId(1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Montant, 4500);
  EXPECT_EQ(a->IdPaiement, id);
  EXPECT_EQ(a->Horodatage, EncoderDate(2026, 12, 12) + 0.625);
  EXPECT_EQ(a->Reference, reference);
  EXPECT_EQ(a->CopieReference, reference);
  EXPECT_EQ(a->NomNature, CP("Chèque"));
  EXPECT_EQ(a->Emetteur, "Dupont J.");
  EXPECT_EQ(a->NumeroVente, v->NumeroTexte());
  // The invoice is still a draft, so the text is empty; the test of the validated invoice sees a
  // number here.
  EXPECT_EQ(a->NumeroFacture, "");
  EXPECT_EQ(a->Genre, TAuditPaiement::Suppression);

  // A payment without means of payment nor invoice leaves empty texts; one
  // that is not in the table leaves nothing.
  TPaiement* nu = Payer(v, 100);
  nu->SetIdNaturePaiement(0);
  // With no invoice, the payer and sale texts are expected empty too, although the payment still
  // has its guest and its sale.
  nu->SetIdFacture(0);
  ASSERT_TRUE(Paiements().SupprimerPaiement(nu));
  const TAuditPaiement* b = Base().TableAuditPaiement->AuditParId(2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->NomNature, "");
  EXPECT_EQ(b->Emetteur, "");
  EXPECT_EQ(b->NumeroVente, "");
  EXPECT_EQ(b->NumeroFacture, "");
  std::unique_ptr<TPaiement> libre = Paiements().NouveauPaiement(v);
  // The call needs a pointer variable it can change, while libre stays the owner. A refused
  // deletion must therefore leave the object alone, or it would be freed twice.
  TPaiement* brut = libre.get();
  EXPECT_FALSE(Paiements().SupprimerPaiement(brut));
  EXPECT_EQ(Base().TableAuditPaiement->Nombre(), 2);
}

TEST_F(PaiementTest, AValidatedInvoiceKeepsItsPaymentsAndItsNumberGoesIntoTheAudit) {
  TPaiement* p = Payer(Vente, 10000);
  // The invoice is marked final before it is validated. After that PeutSupprimerPaiement refuses
  // its payments one by one.
  Base().TableFacture->MarquerDefinitive(Facture);
  ASSERT_TRUE(Base().TableFacture->Valider(Facture));
  EXPECT_TRUE(p->FactureValidee());
  EXPECT_FALSE(Paiements().PeutSupprimerPaiement(p));
  // Deleting the invoice's payments (the invoice itself going) still audits
  // each one, with the invoice's number.
  Payer(Vente, 500);
  // This removal for a whole invoice does not stop at the refusal seen just above: both payments
  // go, each leaving its own entry.
  Paiements().SupprimerPaiementsFacture(Facture->Id);
  EXPECT_EQ(Paiements().Nombre(), 0);
  ASSERT_EQ(Base().TableAuditPaiement->Nombre(), 2);
  EXPECT_EQ(Base().TableAuditPaiement->AuditParId(1)->NumeroFacture, Facture->NumeroTexte());
  // Without this check the comparison above would also hold if both numbers were empty.
  EXPECT_NE(Facture->NumeroTexte(), "");
}

TEST_F(PaiementTest, DeletingAnInvoiceDeletesItsPaymentsWithTheirAudit) {
  TVente* v = B->Vente(J(30));
  TFacture* f = v->Facture();
  Payer(v, 300);
  Payer(v, 400);
  // This payment belongs to another sale's invoice. It must outlive the deletion, and it keeps the
  // audit count at 2 instead of 3.
  Payer(Vente, 500);
  ASSERT_TRUE(Base().TableFacture->SupprimerFacture(f));
  EXPECT_FALSE(Paiements().VenteAPaiement(v->Id));
  EXPECT_TRUE(Paiements().VenteAPaiement(Vente->Id));
  EXPECT_EQ(Base().TableAuditPaiement->Nombre(), 2);
}

// --- walks and counts ------------------------------------------------------------------------------------

TEST_F(PaiementTest, TheWalksFollowTheirKeysIndexes) {
  TVente* autre = B->Vente(J(50));
  // The latest day is recorded first, so the order by Id (p3, p1, p2) differs from the order by
  // date (p1, p2, p3) and a walk in the wrong order cannot pass.
  TPaiement* p3 = Payer(Vente, 300, J(15));
  TPaiement* p1 = Payer(Vente, 100, J(11));
  TPaiement* q = Payer(autre, 700, J(11));
  TPaiement* p2 = Payer(Vente, 200, J(11));
  TReleveTVA* tva = Base().TableReleveTVA->ReleveDeLaDate(J(11));
  // Only p1 and q are moved to this statement. Payer's dating leaves the VAT statement as
  // NouveauPaiement chose it, so p2, though of the same day, stays out and the count is 2.
  for (TPaiement* p : {p1, q}) Paiements().FixerReleveTVA(p, tva);

  // Sale then date (equal dates in Id order).
  EXPECT_EQ(Ids([&](void* L, TFonctionParcours F) { return Paiements().PourChaqueDeVente(Vente->Id, L, F); }),
            (std::vector<int32_t>{p1->Id, p2->Id, p3->Id}));
  // Ranks start at 0 and follow the same order as the walk, so rank 1 is p2; a rank past the end
  // or below zero gives null.
  EXPECT_EQ(Paiements().PaiementDeVente(Vente->Id, 1), p2);
  EXPECT_EQ(Paiements().PaiementDeVente(Vente->Id, 3), nullptr);
  EXPECT_EQ(Paiements().PaiementDeVente(Vente->Id, -1), nullptr);
  EXPECT_EQ(Ids([&](void* L, TFonctionParcours F) { return Paiements().PourChaqueDeFacture(Facture->Id, L, F); }),
            (std::vector<int32_t>{p1->Id, p2->Id, p3->Id}));
  EXPECT_EQ(Ids([&](void* L, TFonctionParcours F) { return Paiements().PourChaqueDeReleveTVA(tva->Id, L, F); }),
            (std::vector<int32_t>{p1->Id, q->Id}));
  EXPECT_EQ(Paiements().CompterDeReleveTVA(tva->Id), 2);
  EXPECT_EQ(Ids([&](void* L, TFonctionParcours F) { return Paiements().PourChaqueDeHote(autre->IdHote, L, F); }),
            std::vector<int32_t>{q->Id});
  // A walk stops at the first True and answers it.
  int vus = 0;
  // The counter is passed as the walk's context and the visitor answers true at the second
  // payment, so the third must not be visited and the counter stays at 2.
  EXPECT_TRUE(Paiements().PourChaqueDeVente(
      Vente->Id, &vus, [](void*, TKOVAArticle*, void* P) { return ++*static_cast<int*>(P) == 2; }));
  EXPECT_EQ(vus, 2);
  // What the sale and its invoice see of them.
  EXPECT_EQ(Vente->TotalPaiements(), 600);
  EXPECT_EQ(Vente->NombrePaiements(), 3);
  Base().TableFacture->MarquerDefinitive(Facture);
  EXPECT_EQ(Vente->PaiementsJusqua(Facture), 600);

  struct Cas {
    int Premier, Dernier, Nombre;
  };
  // Both bounds are included and payments of all sales count: day 11 holds p1, q and p2, day 15
  // holds p3, so 11 to 15 gives 4. Bounds in reverse order give 0.
  for (const Cas& c : std::vector<Cas>{{11, 11, 3}, {15, 15, 1}, {12, 14, 0}, {11, 15, 4}, {15, 11, 0}}) {
    SCOPED_TRACE(std::to_string(c.Premier) + "-" + std::to_string(c.Dernier));
    EXPECT_EQ(Paiements().CompterEntreDates(J(c.Premier), J(c.Dernier)), c.Nombre);
  }
  // A new date re-places it.
  Paiements().FixerDate(p3, J(1));
  EXPECT_EQ(Paiements().PaiementDeVente(Vente->Id, 0), p3);
  EXPECT_EQ(Paiements().CompterEntreDates(J(1), J(1)), 1);
}

// A deposit of 50,00 and the balance of 130,00 taken the same day, after an
// earlier payment: the sale's and the invoice's walks (what the invoice
// prints as "Acompte" then "règlement du solde", what the settlement page
// lists) give them by day, then in the order they were taken, however the
// payments were placed in the indexes: as recorded, the deposit's day typed
// again after the balance was taken, the file read back.
TEST_F(PaiementTest, SameDayPaymentsAreWalkedInTheOrderTheyWereTaken) {
  struct TCas {
    const char* Nom;
    std::function<TKOVABase&(TBaseEssai&, TPaiement*)> Apres;  // answers the base to read
  };
  // Declared outside the loop because the case returns a reference into this base, which must live
  // on while the walks are compared.
  std::unique_ptr<TKOVABase> Relue;
  const std::vector<TCas> Cas = {
      {"as recorded", [](TBaseEssai& b, TPaiement*) -> TKOVABase& { return *b; }},
      {"the deposit's day typed again",
       [this](TBaseEssai& b, TPaiement* Acompte) -> TKOVABase& {
         // Going to another day and back takes the deposit out of the index and puts it in again
         // after the balance. Equal days must then be ordered by Id, not by time of insertion.
         Paiements().FixerDate(Acompte, J(19));
         Paiements().FixerDate(Acompte, J(20));
         return *b;
       }},
      {"the file read back",
       [&Relue](TBaseEssai& b, TPaiement*) -> TKOVABase& {
         Relue = b.Relue();
         return *Relue;
       }},
  };
  const int32_t Plat = Repas("Plat", 10000)->Id;
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVente* v = B->Vente(J(20));
    // Two dishes make 200,00, which the three payments of 20,00, 50,00 and 130,00 settle exactly.
    ASSERT_NE(LignesRepas().AjouterQuantiteLigne(v->Facture()->Id, Plat, J(20), 2), nullptr);
    const TPaiement* Avant = Payer(v, 2000, J(12));
    TPaiement* Acompte = Payer(v, 5000, J(20));
    const TPaiement* Solde = Payer(v, 13000, J(20));
    const std::vector<int32_t> Attendus = {Avant->Id, Acompte->Id, Solde->Id};
    // The Ids are kept because a base read back has objects of its own; sale and invoice have to
    // be looked up there again.
    const int32_t IdVente = v->Id, IdFacture = v->Facture()->Id;
    TKOVABase& Lue = C.Apres(*B, Acompte);
    const TVente* V = Lue.TableVente->VenteParId(IdVente);
    const TFacture* F = Lue.TableFacture->FactureParId(IdFacture);
    ASSERT_TRUE(V && F);
    EXPECT_EQ(Ids([&](void* L, TFonctionParcours Fn) { return F->PourChaquePaiement(L, Fn); }), Attendus);
    EXPECT_EQ(Ids([&](void* L, TFonctionParcours Fn) { return V->PourChaquePaiement(L, Fn); }), Attendus);
    std::vector<int32_t> Rangs;
    // The loop ends at the first rank without a payment, so a surplus payment would show as well
    // as a lacking one.
    for (int n = 0; const TPaiement* p = Lue.TablePaiement->PaiementDeVente(IdVente, n); ++n) Rangs.push_back(p->Id);
    EXPECT_EQ(Rangs, Attendus);
  }
}

TEST_F(PaiementTest, TheAuditIsWalkedFromTheFirstDayUpToTheEndDayLeftOut) {
  TTableAuditPaiement& audits = *Base().TableAuditPaiement;
  TPaiement* p = Payer(Vente, 100);
  auto H = [&](int N, double Heure) { return TDateHeure(J(N)) + Heure; };
  // The stamps sit on both sides of the midnights: H(10, -0.25) is day 9 at 18:00, H(10, 0.99) is
  // just before the end of day 10, and H(12, 0) is the very start of day 12.
  const TDateHeure stamps[] = {H(10, -0.25), H(10, 0), H(10, 0.99), H(11, 0.5), H(12, 0), H(12, 0.5)};
  for (TDateHeure s : stamps) {
    std::unique_ptr<TAuditPaiement> a = audits.CreerAudit(*p, TAuditPaiement::Suppression);
    // The stamp is replaced before the entry is added, so that it is filed under the value the
    // walk will search.
    a->Horodatage = s;
    audits.AjouterAudit(std::move(a));
  }
  auto Jours = [&](TJour Premier, TJour Fin) {
    std::vector<TDateHeure> vus;
    // The visitor captures nothing, as a plain function pointer requires; the list reaches it
    // through the context. Answering false lets the walk go on.
    audits.PourChaqueEntreDates(Premier, Fin, &vus, [](void*, TKOVAArticle* A, void* P) {
      static_cast<std::vector<TDateHeure>*>(P)->push_back(static_cast<TAuditPaiement*>(A)->Horodatage);
      return false;
    });
    return vus;
  };
  // From day 10 up to day 12 excluded, three stamps remain: day 9 is too early, and day 12 at
  // midnight already belongs to the next span. Equal bounds therefore give an empty walk.
  EXPECT_EQ(Jours(J(10), J(12)), (std::vector<TDateHeure>{H(10, 0), H(10, 0.99), H(11, 0.5)}));
  EXPECT_EQ(Jours(J(12), J(12)), std::vector<TDateHeure>{});
  EXPECT_EQ(Jours(J(12), J(13)), (std::vector<TDateHeure>{H(12, 0), H(12, 0.5)}));
  EXPECT_TRUE(audits.PourChaqueEntreDates(J(0), J(20), nullptr, ArreterAuPremier));
}

// --- treasury, journal, amount credited ------------------------------------------------------------------

TEST_F(PaiementTest, TheTreasuryAccountAndJournalFollowTheMeansAndTheStatement) {
  TKOVABase& b = Base();
  TCompteBancaire* defaut = b.TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(defaut, nullptr);
  TCompteBancaire* seconde = b.TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(seconde, nullptr);

  TPaiement* especes = Payer(Vente, 100, J(40));
  especes->SetNaturePaiement(Nature("Espèce"));
  EXPECT_EQ(especes->CompteTresorerie(), b.TableCompte->CompteCaisse());
  EXPECT_EQ(especes->Journal(), b.TableJournaux->JournalCaisse());

  TPaiement* cheque = Payer(Vente, 200, J(40));
  // The second account is used because the default one is what a new payment gets anyway: only
  // another account shows that the statement decides the account and the journal.
  b.TablePaiement->FixerReleveBancaire(cheque, b.TableReleveBancaire->ReleveDeLaDate(J(40), seconde));
  EXPECT_EQ(cheque->CompteTresorerie(), seconde->Compte());
  EXPECT_EQ(cheque->Journal(), seconde->Journal());
  EXPECT_EQ(cheque->CompteBancaire(), seconde);
  EXPECT_EQ(cheque->CompteClient(), Vente->Compte());

  // A bank payment without statement reaches the default bank account;
  // reading it files it in no statement, editing it files it in the
  // default bank account's statement of its day.
  TPaiement* virement = Payer(Vente, 300, J(40));
  // Without a statement there is no journal, while the treasury account falls back on the default
  // bank account.
  b.TablePaiement->FixerReleveBancaire(virement, nullptr);
  EXPECT_EQ(virement->Journal(), nullptr);
  EXPECT_EQ(virement->CompteTresorerie(), defaut->Compte());
  EXPECT_EQ(virement->ReleveBancaire(), nullptr);
  b.TablePaiement->FixerDate(virement, J(40));
  ASSERT_NE(virement->ReleveBancaire(), nullptr);
  EXPECT_EQ(virement->ReleveBancaire(), b.TableReleveBancaire->ChercherParDate(J(40), defaut));
  EXPECT_EQ(Paiements().PourChaqueDeReleveBancaire(virement->IdReleveBancaire, nullptr, ArreterAuPremier), true);

  TPaiement* sans = Payer(Vente, 400, J(40));
  sans->SetNaturePaiement(nullptr);
  EXPECT_EQ(sans->CompteTresorerie(), nullptr);
}

TEST_F(PaiementTest, TheAmountCreditedTakesTheMeansDatedRate) {
  TPaiement* p = Payer(Vente, 1001, J(100));
  const TNaturePaiement* carte = Nature("Carte de crédit");
  ASSERT_NE(carte, nullptr);
  p->SetNaturePaiement(carte);
  EXPECT_EQ(p->MontantEncaisse(), 1001);
  // The rate applies from day 50, before the payment's day 100, so it is in force. Until it is
  // added the whole amount is credited.
  ASSERT_NE(Base().TableCommissionNature->AjouterValeurDatee(carte->Id, J(50), 0, 97), nullptr);
  // Trunc(97 x 1001 / 100) = Trunc(970,97).
  EXPECT_EQ(p->MontantEncaisse(), 970);
  // A refund is cut toward zero as well: -970,97 gives -970, where rounding down would give -971.
  EXPECT_TRUE(EnregistrerMontant(*p, -1001));
  EXPECT_EQ(p->MontantEncaisse(), -970);
}

// --- statements, guests, chart and means of payment ------------------------------------------------------

TEST_F(PaiementTest, StatementsSeeTheirPaymentsReconcileAndCarryThem) {
  TKOVABase& b = Base();
  TCompteBancaire* compte = b.TableCompteBancaire->CompteBancaireParDefaut();
  TReleveBancaire* mars = b.TableReleveBancaire->ReleveDeLaDate(J(70), compte);
  TReleveBancaire* avril = b.TableReleveBancaire->ReleveDeLaDate(J(100), compte);
  ASSERT_NE(mars, avril);
  // The opening balance is read before the payment is added, so the test checks the difference and
  // does not depend on the base's starting balance.
  const int32_t soldeAvant = b.TableReleveBancaire->SoldeDebutReleve(avril);
  TPaiement* p = Payer(Vente, 2500, J(70));
  b.TablePaiement->FixerReleveBancaire(p, mars);
  TReleveTVA* tva = p->ReleveTVA();
  ASSERT_NE(tva, nullptr);

  EXPECT_EQ(b.TableReleveBancaire->SoldeDebutReleve(avril), soldeAvant + 2500);
  EXPECT_TRUE(mars->EstUtilise());
  EXPECT_TRUE(b.TableCompteBancaire->EstUtilise(compte));
  EXPECT_FALSE(b.TableReleveBancaire->SupprimerReleve(mars));
  EXPECT_EQ(b.TablePaiement->CompterDeReleveTVA(tva->Id), 1);
  EXPECT_FALSE(b.TableReleveTVA->PeutSupprimerReleve(tva));
  // The first toggle reconciles the payment and the second undoes it, so calling it twice restores
  // the state.
  b.TableReleveBancaire->BasculerPointage(mars);
  EXPECT_EQ(p->Pointe, 1);
  b.TableReleveBancaire->BasculerPointage(mars);
  EXPECT_EQ(p->Pointe, 0);
  TTableInt ventes(false, nullptr);
  tva->ListerVentesDesPaiements(ventes);
  EXPECT_EQ(ventes.Nombre(), 1);
}

// What a partner pays and the VAT of what the guests and partners paid,
// read from the sales themselves: a payment brings its sale's guest-side
// VAT, a paid partner relation its sale's partner-side VAT and, in the bank,
// what the sale bills to the partner.
TEST_F(PaiementTest, StatementsReadTheSalesOfThePaymentsAndPartnerRelationsBookedInThem) {
  TKOVABase& b = Base();
  // A second sale: a meal of 100,00 sold through a partner keeping 20 %,
  // and a bicycle of 5,00 billed to the guest.
  TVente* agence = B->Vente(J(20));
  ASSERT_NE(agence, nullptr);
  const int32_t facture = agence->Facture()->Id;
  TRepas* table = Repas("Table", 10000);
  // The account given with the price settles the VAT found at the end: the meal on 70132 comes out
  // at rate 2000 (20 %) and the bicycle on 70133 at 1000 (10 %).
  Prix(table->TarifDuJour(J(0)), 10000, "70132");
  ASSERT_NE(LignesRepas().AjouterQuantiteLigne(facture, table->Id, J(20), 1), nullptr);
  TRelationFactureRessource* menu = LignesRepas().TrouverLigne(facture, table->Id);
  ASSERT_NE(menu, nullptr);
  menu->Initialiser(2000);
  TSupplement* velo = Supplement("Vélo", 500);
  Prix(velo->TarifDuJour(J(0)), 500, "70133");
  ASSERT_NE(LignesSupplement().AjouterQuantiteLigne(facture, velo->Id, J(20), 1), nullptr);
  ASSERT_TRUE(b.TablePartenaireRMS->AjouterPartenaire("Agence"));
  auto* partenaire = static_cast<TPartenaire*>(b.TablePartenaireRMS->Articles.front());
  TProduitPartenaire* produit = b.TableProduitPartenaire->AjouterProduit(partenaire);
  ASSERT_NE(produit, nullptr);

  // Today's statements: December's bank statement, the fourth quarter's VAT
  // statement.
  TCompteBancaire* compte = b.TableCompteBancaire->CompteBancaireParDefaut();
  // Today being in December, 31 days later falls in January whatever the day: 1 December leads to
  // 1 January, 31 December to 31 January. Its opening balance carries all that December booked.
  TReleveBancaire* janvier = b.TableReleveBancaire->ReleveDeLaDate(Aujourdhui() + 31, compte);
  const int32_t soldeAvant = b.TableReleveBancaire->SoldeDebutReleve(janvier);
  TPaiement* p1 = Payer(Vente, 4000);
  TPaiement* p2 = Payer(agence, 500);
  TRelationVentePartenaire* relation = b.TableRelationVentePartenaire->AjouterRelation(agence->Id, produit->Id);
  ASSERT_NE(relation, nullptr);
  // Made today, the relation is booked in December's bank statement, but
  // the partner's money is not in the bank before the partner pays.
  ASSERT_EQ(relation->ReleveBancaire(), p1->ReleveBancaire());
  EXPECT_EQ(b.TableReleveBancaire->SoldeDebutReleve(janvier), soldeAvant + 4000 + 500);
  // The settlement date is what brings the partner's 8000 into the balance; until then it rose by
  // the guests' 4500 alone. It also files the relation in the VAT statement of that day.
  ASSERT_TRUE(b.TableRelationVentePartenaire->FixerDateReglement(relation, Aujourdhui()));
  TReleveTVA* trimestre = p1->ReleveTVA();
  ASSERT_NE(trimestre, nullptr);
  ASSERT_EQ(relation->ReleveTVA(), trimestre);

  // The bank receives the payments and the partner's net: 100,00 less its
  // 20 %.
  EXPECT_EQ(agence->TotalNetPartenaire(), 8000);
  EXPECT_EQ(b.TableReleveBancaire->SoldeDebutReleve(janvier), soldeAvant + 4000 + 500 + 8000);

  TTableGroupeTVA groupes(&b);
  trimestre->CalculerGroupesTVA(groupes);
  struct TLigne {
    int32_t Vente, Paiement, Relation, Taux, Montant, Deduit;
    bool operator==(const TLigne&) const = default;
  };
  std::vector<TLigne> lignes;
  for (TKOVAArticle* a : groupes.Articles) {
    const auto* g = static_cast<TGroupeTVA*>(a);
    // A group without VAT would be listed with rate -1, so it would show as a difference instead
    // of being followed through a null pointer.
    lignes.push_back(
        {g->IdVente, g->IdPaiement, g->IdRelationPartenaire, g->TVA() ? g->TVA()->Taux() : -1, g->Montant, g->Deduit});
  }
  // The first sale's meal is on an account without VAT: its payment brings
  // no group. The second sale's payment brings the guest's bicycle only,
  // not the partner's meal, which its paid relation brings with the
  // partner's share deducted.
  const std::vector<TLigne> attendu{
      {agence->Id, p2->Id, 0, 1000, 500, 0},
      {agence->Id, 0, relation->Id, 2000, 10000, 2000},
  };
  EXPECT_EQ(lignes, attendu);
}

TEST_F(PaiementTest, AGuestWhoPaidAndTheMeansAndAccountsOfAPaymentAreInUse) {
  TKOVABase& b = Base();
  THote* payeur = B->Hote("Martin", "Paul");
  TPaiement* p = Payer(Vente, 100);
  EXPECT_FALSE(payeur->APaiements());
  p->SetHote(payeur);
  // The payer is the key APaiements searches by, so after SetHote the payment must be filed again
  // before the new guest is seen as having paid.
  b.TablePaiement->Replacer(p);
  EXPECT_TRUE(payeur->APaiements());
  EXPECT_FALSE(b.TableHote->PeutSupprimerHote(payeur));

  TNaturePaiement* propre = b.TableNaturePaiement->AjouterNature("Bon maison");
  ASSERT_NE(propre, nullptr);
  EXPECT_FALSE(b.TableNaturePaiement->EstUtilisee(propre));
  p->SetNaturePaiement(propre);
  EXPECT_TRUE(b.TableNaturePaiement->EstUtilisee(propre));

  // The sale's customer account, and the account the money reaches.
  TCompte* client = b.TableCompte->AjouterCompte("41199", "Client seul");
  ASSERT_NE(client, nullptr);
  EXPECT_FALSE(CompteUtiliseParPaiement(b, *client));
  // The customer account is reached through the sale: pointing the sale at it is enough to make it
  // used, with nothing changed in the payment.
  Vente->IdCompte = client->Id;
  EXPECT_TRUE(CompteUtiliseParPaiement(b, *client));
  TCompte* caisse = b.TableCompte->CompteCaisse();
  TCompte* banque = b.TableCompteBancaire->CompteBancaireParDefaut()->Compte();
  // The means of payment decides which account is in use: a cheque reaches the bank account and
  // not the cash account, and the switch to cash below makes the cash account used.
  p->SetNaturePaiement(Nature("Chèque"));
  EXPECT_FALSE(CompteUtiliseParPaiement(b, *caisse));
  EXPECT_TRUE(CompteUtiliseParPaiement(b, *banque));
  p->SetNaturePaiement(Nature("Espèce"));
  EXPECT_TRUE(CompteUtiliseParPaiement(b, *caisse));
  EXPECT_TRUE(EstUtilise(b, TReference::Compte, *caisse));
}

TEST_F(PaiementTest, ANewBankAccountOfTheChartTakesThePaymentsIntoItsStatements) {
  TKOVABase& b = Base();
  TCompteBancaire* ancienne = b.TableCompteBancaire->CompteBancaireParDefaut();
  TCompteBancaire* nouvelle = b.TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(nouvelle, nullptr);
  TPaiement* p = Payer(Vente, 100, J(70));
  b.TablePaiement->FixerReleveBancaire(p, b.TableReleveBancaire->ReleveDeLaDate(J(70), ancienne));
  TPaiement* sans = Payer(Vente, 200, J(70));
  b.TablePaiement->FixerReleveBancaire(sans, nullptr);
  // The start of the period is kept to check that the payment lands in the new account's statement
  // for the same period.
  const TJour debut = p->ReleveBancaire()->Debut;

  // The change moves payments that have a statement to the new account's matching one; a payment
  // without a statement stays without.
  b.TableCompte->ChangerCompteBanque(nouvelle->Compte());
  EXPECT_EQ(p->CompteBancaire(), nouvelle);
  EXPECT_EQ(p->ReleveBancaire()->Debut, debut);
  EXPECT_EQ(sans->IdReleveBancaire, 0);
  // An account bound to no bank account moves nothing.
  TCompte* nu = b.TableCompte->AjouterCompte("51299", "Sans banque");
  b.TablePaiement->ReporterSurCompteBanque(nu);
  EXPECT_EQ(p->CompteBancaire(), nouvelle);
}

// --- upgrades of older files and reading back ------------------------------------------------------------

TEST_F(PaiementTest, OlderFilesGiveTheirPaymentsAnInvoiceAndABankStatement) {
  // Payments as a file older than 5.0.0.0 leaves them: no invoice, no bank
  // statement.
  TKOVABase& b = Base();
  TPaiement* cheque = Payer(Vente, 100, J(200));
  TPaiement* especes = Payer(Vente, 200, J(200));
  especes->SetNaturePaiement(Nature("Espèce"));
  for (TPaiement* p : {cheque, especes}) b.TablePaiement->FixerReleveBancaire(p, nullptr);
  // Invoice 0 is given to all the sale's payments at once. The walk over invoice 0 then confirms
  // that the starting state is really there, or the checks after the upgrade would prove nothing.
  b.TablePaiement->AffecterFacture(Vente->Id, 0);
  EXPECT_TRUE(Paiements().PourChaqueDeFacture(0, nullptr, ArreterAuPremier));

  // The conversion of the sales gives each payment its sale's invoice; the
  // upgrade below 5.0.1.0 gives the bank payments their statement.
  b.Version = {4, 9, 8, 0};
  // The upgrade goes by the version set just before. Cash belongs in no bank statement, so the
  // cash payment gets its invoice and keeps statement 0.
  b.MettreAJourFichier();
  EXPECT_FALSE(Paiements().PourChaqueDeFacture(0, nullptr, ArreterAuPremier));
  ASSERT_NE(Vente->Facture(), nullptr);
  EXPECT_EQ(cheque->IdFacture(), Vente->Facture()->Id);
  EXPECT_EQ(especes->IdFacture(), Vente->Facture()->Id);
  EXPECT_EQ(cheque->ReleveBancaire(),
            b.TableReleveBancaire->ChercherParDate(J(200), b.TableCompteBancaire->CompteBancaireParDefaut()));
  EXPECT_EQ(especes->IdReleveBancaire, 0);
}

TEST_F(PaiementTest, ASalePaidTwiceOnTwoStatementsIsReadBackWhole) {
  TKOVABase& b = Base();
  TCompteBancaire* compte = b.TableCompteBancaire->CompteBancaireParDefaut();
  TPaiement* acompte = Payer(Vente, 3000, J(40));
  b.TablePaiement->FixerReleveBancaire(acompte, b.TableReleveBancaire->ReleveDeLaDate(J(40), compte));
  TPaiement* solde = Payer(Vente, 7000, J(80));
  b.TablePaiement->FixerReleveBancaire(solde, b.TableReleveBancaire->ReleveDeLaDate(J(80), compte));
  ASSERT_NE(acompte->IdReleveBancaire, solde->IdReleveBancaire);
  // This payment is made to be deleted: it leaves an audit entry to be read back and must not
  // count in the 3000 + 7000 = 10000 that settle the sale.
  TPaiement* efface = Payer(Vente, 50);
  ASSERT_TRUE(b.TablePaiement->SupprimerPaiement(efface));
  EXPECT_EQ(Vente->TotalRecu(), 10000);
  EXPECT_TRUE(Vente->EstSoldee());

  // The base read back holds its own objects, so each payment is found by Id and compared field by
  // field with the original, which stays alive in the first base.
  auto relue = B->Relue();
  const TVente* v = relue->TableVente->VenteParId(Vente->Id);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->TotalPaiements(), 10000);
  ASSERT_EQ(relue->TablePaiement->Nombre(), 2);
  for (const TPaiement* p : {acompte, solde}) {
    const TPaiement* r = relue->TablePaiement->PaiementParId(p->Id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->IdReleveBancaire, p->IdReleveBancaire);
    EXPECT_EQ(r->IdFacture(), Facture->Id);
    EXPECT_EQ(r->Reference, p->Reference);
  }
  ASSERT_EQ(relue->TableAuditPaiement->Nombre(), 1);
  EXPECT_EQ(relue->TableAuditPaiement->AuditParId(1)->Montant, 50);
}
