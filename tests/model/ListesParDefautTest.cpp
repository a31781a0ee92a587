// The default content of a new base, entry by entry: every class, every
// account of the chart, every statement heading with its type, bold and
// margin, every default link, the model rows and the currencies, with their
// Ids and the labels exactly as written (accents, capitals, doubled spaces).
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/Devise.h"
#include "model/ModeleComptable.h"
#include "model/Rubrique.h"

namespace {

// One expected row of a statement, filled by position in the braces below, so the order of the
// fields is part of the tables. For example {14, 0, 14, "Total I", 0, 1, 0, 1, 2} reads as Id 14,
// side 0, position 14, not linked to accounts, a partial total, not a general total, bold, margin
// 2. Moving a field here would silently give the numbers of every row another meaning, since the
// small integers convert to each other.
struct TRubriqueAttendue {
  int32_t Id;
  // The side of the statement. In both tables below the rows of side 0 come first and those of
  // side 1 follow, under Ids that run on from one side to the next.
  uint8_t Cote;
  // The rank inside one side, starting again at 1 for side 1, so it equals the Id on side 0 and
  // falls behind it after that.
  int16_t Position;
  const char* Libelle;  // UTF-8
  // The first four are flags held as 0 or 1. Marge is a level, and the tables below use 0, 1 and
  // 2.
  uint8_t Liee, Partiel, General, Gras, Marge;
};

// Compares a whole heading table with its expected rows, for the income statement and the balance
// sheet alike. It returns void because the ASSERT macros leave the function with a plain return. A
// fatal failure therefore ends this comparison but not the calling test, which goes on to its next
// table.
void VerifierRubriques(const TTableRubrique& T, const std::vector<TRubriqueAttendue>& Attendues) {
  // The size comes first: the loop follows the expected rows, so a surplus heading in the table
  // would otherwise go unseen.
  ASSERT_EQ(T.Nombre(), static_cast<int>(Attendues.size()));
  // With the last Id equal to the count, and each expected Id found below, the Ids run from 1 to n
  // without a gap. The links rely on this, as they name their headings by Id.
  EXPECT_EQ(T.DernierId, static_cast<int32_t>(Attendues.size()));
  for (const TRubriqueAttendue& a : Attendues) {
    // Adds the heading's Id to any failure in this turn of the loop. Without it a wrong flag would
    // be reported as 0 against 1, with no hint of the row.
    SCOPED_TRACE(a.Id);
    // ArticleParId gives the common base type of the stored records, hence the cast. It is sound
    // because this table holds headings.
    const auto* r = static_cast<const TRubrique*>(T.ArticleParId(a.Id));
    // Fatal, since the lines after it read through the pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Cote, a.Cote);
    EXPECT_EQ(r->Position, a.Position);
    // The literal is UTF-8 while the label is kept in the single-byte code page, so it passes
    // through CP before the comparison. Compared directly, a label with an accent would differ
    // although its text is right.
    EXPECT_EQ(r->Libelle, CP(a.Libelle));
    EXPECT_EQ(r->LieeAuxComptes, a.Liee);
    EXPECT_EQ(r->TotalPartiel, a.Partiel);
    EXPECT_EQ(r->TotalGeneral, a.General);
    EXPECT_EQ(r->Gras, a.Gras);
    EXPECT_EQ(r->Marge, a.Marge);
  }
}

// Heading Id and account number of every link, in Id order (Ids 1 to n).
std::vector<std::pair<int32_t, std::string>> Liens(const TKOVABase& B, const TTableRelationCompteRubrique& T) {
  // Each pair holds the account's number instead of its Id, which lets the expected lists be read
  // against the chart of accounts and keeps them valid if the Ids of the chart move.
  std::vector<std::pair<int32_t, std::string>> v;
  // The count serves as the highest Id, which holds as long as no link has been deleted. That is
  // the case in a base just created.
  for (int32_t id = 1; id <= T.Nombre(); ++id) {
    const auto* l = static_cast<const TRelationCompteRubrique*>(T.ArticleParId(id));
    // A gap in the Ids ends the walk. The result is then shorter than the table, and the
    // comparison in the test shows it without a null pointer being read.
    if (!l) break;
    const TCompte* c = B.TableCompte->ChercherParId(l->IdCompte);
    // A link to an account that does not exist yields "?", which matches no expected number. The
    // broken link then appears in the failure message at its own place in the list.
    v.emplace_back(l->IdRubrique, c ? c->Numero : std::string("?"));
  }
  return v;
}

}  // namespace

// Adds nothing to TestKova. The tests share no base: each one builds its own with NouvelleBase, so
// they can run in any order.
class ListesParDefautTest : public TestKova {};

// Checks the chart from the top down: the eight classes, then the accounts by Id, and last the
// reserved accounts, whose Ids are looked up in the chart just verified.
TEST_F(ListesParDefautTest, LesClassesEtLesCentQuatorzeComptes) {
  auto b = NouvelleBase();
  // Indexed from 0 while the Ids start at 1, so the class with Id 4 is classes[3], "Comptes de
  // tiers".
  const char* const classes[8] = {"Comptes de capitaux", "Comptes d'immobilisations", "Comptes de stocks et en-cours",
                                  "Comptes de tiers",    "Comptes financiers",        "Comptes de charges",
                                  "Comptes de produits", "Comptes spéciaux"};
  // Fatal, because a wrong count would turn the loop below into a series of failures with the same
  // cause.
  ASSERT_EQ(b->TableClasseCompte->Nombre(), 8);
  for (int i = 1; i <= 8; ++i) {
    const TClasseCompte* c = b->TableClasseCompte->ChercherParId(i);
    ASSERT_NE(c, nullptr) << i;
    // The code is the class's Id written as text: class 8 has the code "8".
    EXPECT_EQ(c->Code, std::to_string(i));
    EXPECT_EQ(c->Libelle, CP(classes[i - 1])) << i;
  }

  // The place in this list is the account's Id less one: "101" has Id 1, "4473" has Id 45 and
  // "606101" has Id 61. Inserting an entry in the middle would shift the expected Id of every
  // account after it, which is why the four additional accounts stand at the end, with Ids 111 to
  // 114. The order is otherwise that of the numbers read as text, so "12" follows "119" and
  // "60611" follows "606104".
  const struct {
    const char* Numero;
    const char* Libelle;  // UTF-8
  } comptes[] = {
      {"101", "Capital"},
      {"105", "Ecarts de réévaluation"},
      {"108", "Compte de l'exploitant"},
      {"110", "Report à nouveau (solde créditeur)"},
      {"119", "Report à nouveau (solde débiteur)"},
      {"12", "Résultat de l'exercice (bénéfice ou  perte)"},
      {"120", "Résultat de l'exercice (bénéfice)"},
      {"129", "Résultat de l'exercice (perte)"},
      {"16", "Emprunts et dettes assimilées"},
      {"20", "Immobilisations incorporelles"},
      {"21", "Immobilisations corporelles"},
      {"23", "Immobilisations en cours"},
      {"27", "Autres immobilisations financières"},
      {"31", "Matières premières (et fournitures)"},
      {"32", "Autres approvisionnements"},
      {"35", "Stocks de produits"},
      {"37", "Stocks de marchandises"},
      {"400", "Fournisseurs et comptes rattachés"},
      {"401", "Fournisseurs (compte collectif)"},
      {"409", "Fournisseurs débiteurs"},
      {"410", "Clients et comptes rattachés"},
      {"411", "Clients (compte collectif)"},
      {"413", "Clients-Effets à recevoir"},
      {"4131", "Clients-factures à établir"},
      {"43", "Sécurité sociale et autres organismes sociaux"},
      {"444", "Etat - impôts sur le bénéfice"},
      {"445", "Etat - Taxes sur le chiffre d'affaires"},
      {"4456", "Taxes sur le chiffre d'affaires déductibles"},
      {"44561", "TVA déductible"},
      {"445611", "TVA déductible achats exonérés/Factures"},
      {"445612", "TVA déductible achats Taux 1/Factures"},
      {"445613", "TVA déductible achats Taux 2/Factures"},
      {"445614", "TVA déductible achats Taux 3/Factures"},
      {"445615", "TVA déductible achats Taux 4/Factures"},
      {"4457", "Taxes sur le chiffre d'affaires collectées par l'entreprise"},
      {"44571", "TVA collectée"},
      {"445711", "TVA collectée ventes exonérées/Factures"},
      {"445712", "TVA collectée ventes Taux 1/Factures"},
      {"445713", "TVA collectée ventes Taux 2/Factures"},
      {"445714", "TVA collectée ventes Taux 3/Factures"},
      {"445715", "TVA collectée ventes Taux 4/Factures"},
      {"447", "Autres impôts, taxes et versements assimilés"},
      {"4471", "Taxes de séjour collectées"},
      {"4472", "Taxes de séjour à reverser"},
      {"4473", "Taxe sur la consommation finale d'électricité"},
      {"46", "Créditeurs divers et débiteurs divers"},
      {"47", "Comptes transitoires ou d'attente"},
      {"471", "Partenaire en attente de régularisation"},
      {"50", "Valeurs mobilières de placement"},
      {"51", "Banques, étabissements financiers et assimilés"},
      {"512", "Banques"},
      {"5121", "Banques (compte courant)"},
      {"53", "Caisse"},
      {"58", "Virements internes"},
      {"60", "Achats"},
      {"601", "Achats stockés - Matières premiéres et fournitures"},
      {"602", "Achats stockés - Autres approvisionnements"},
      {"606", "Achats non stockés de matières et fournitures)"},
      {"6061", "Fournitures non stockables (eau, énergie)"},
      {"60610", "EDF"},
      {"606101", "EDF consommations"},
      {"606102", "EDF abonnement TVA3"},
      {"606103", "Contribution au service public d'électricité"},
      {"606104", "Contribution tarifaire d'Acheminement"},
      {"60611", "Eau"},
      {"6063", "Fournitures d'entretien et de petits équipements"},
      {"6064", "Fournitures administratives"},
      {"6068", "Autres matières, fournitures"},
      {"607", "Achats de marchandises"},
      {"6071", "Achats de marchandises exonérés"},
      {"6072", "Achats de marchandises TVA1"},
      {"6073", "Achats de marchandises TVA2"},
      {"6074", "Achats de marchandises TVA3"},
      {"6075", "Achats de marchandises TVA4"},
      {"63", "Impôts, taxes, versements assimilés"},
      {"635", "Autres impôts, taxes et versements assimilés (administrations des impôts)"},
      {"6351", "Impôts directs (sauf impôts sur les bénéfices)"},
      {"63512", "Taxes foncières"},
      {"63513", "Autres impôts locaux"},
      {"64", "Charges de personnel"},
      {"645", "Charges de sécurité sociale et de prévoyance"},
      {"6451", "Cotisations à l'Urssaf"},
      {"6452", "Cotisations aux mutuelles"},
      {"6453", "Cotisations aux caisses de retraites"},
      {"6454", "Cotisations aux Assedic"},
      {"6458", "Cotisations aux autres organismes sociaux"},
      {"70", "Ventes de produits fabriqués, prestations de service, marchandises"},
      {"701", "Ventes de produits finis"},
      {"70131", "Ventes de produits finis exonérés"},
      {"70132", "Ventes de produits finis TVA1"},
      {"70133", "Ventes de produits finis TVA2"},
      {"70134", "Ventes de produits finis TVA3"},
      {"70135", "Ventes de produits finis TVA4"},
      {"706", "Prestations de services"},
      {"70611", "Prestations de services exonérées"},
      {"70612", "Prestations de services TVA1"},
      {"70613", "Prestations de services TVA2"},
      {"70614", "Prestations de services TVA3"},
      {"70615", "Prestations de services TVA4"},
      {"707", "Ventes de marchandises"},
      {"70711", "Ventes de marchandises exonérées"},
      {"70712", "Ventes de marchandises TVA1"},
      {"70713", "Ventes de marchandises TVA2"},
      {"70714", "Ventes de marchandises TVA3"},
      {"70715", "Ventes de marchandises TVA4"},
      {"80", "Engagements"},
      {"88", "Résultat en instance d'affectation"},
      {"89", "Bilan"},
      {"891", "Bilan d'ouverture"},
      {"892", "Bilan de clôture"},
      // The charges the books post on their own, after the others.
      {"62", "Autres services extérieurs"},
      {"622", "Rémunérations d'intermédiaires et honoraires"},
      {"6222", "Commissions et courtages sur ventes"},
      {"627", "Services bancaires et assimilés"},
  };
  // Kept as a reference because the table is needed twice: for its records, then for the Ids of
  // the reserved accounts that it holds itself.
  TTableCompte& t = *b->TableCompte;
  ASSERT_EQ(t.Nombre(), 114);
  // Ties the list above to the fixed bound of the loop. If an entry were dropped from the list,
  // the loop would read past its end, so this check has to come before it and be fatal.
  ASSERT_EQ(std::size(comptes), 114u);
  for (int i = 0; i < 114; ++i) {
    // Looking up by Id, not by rank, is what proves that the accounts were created in the order of
    // the list.
    const TCompte* c = t.ChercherParId(i + 1);
    ASSERT_NE(c, nullptr) << i + 1;
    EXPECT_EQ(c->Numero, comptes[i].Numero) << i + 1;
    // The account's number is added to the message here, as a label alone does not always tell
    // which account is meant: "445612" and "445613" differ by one digit in their text.
    EXPECT_EQ(c->Libelle, CP(comptes[i].Libelle)) << c->Numero;
  }
  // The seven reserved accounts, in their stored order.
  const int32_t reserves[7] = {t.IdCompteCaisse,
                               t.IdCompteBanque,
                               t.IdCompteClients,
                               t.IdCompteFacturesAEtablir,
                               t.IdCompteFournisseurs,
                               t.IdCompteTaxeSejourCollectee,
                               t.IdCompteTaxeSejourAReverser};
  // Parallel to the array above, entry by entry. The table holds Ids, not numbers: the bank
  // account is the 52nd of the chart, so its field leads through Id 52 to "5121". A change in the
  // order of one array needs the same change in the other.
  const char* const numerosReserves[7] = {"53", "5121", "411", "4131", "401", "4471", "4472"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.ChercherParId(reserves[i])->Numero, numerosReserves[i]) << i;
}

// Both statements go through the same helper, each with its own full list. The Ids of the two
// tables are independent: heading 16 is a tax line in the income statement and the bank line in
// the balance sheet.
TEST_F(ListesParDefautTest, LesRubriquesDesDeuxEtats) {
  auto b = NouvelleBase();
  // Thirty-seven headings: Ids 1 to 19 are the charges on side 0, Ids 20 to 37 the income on side
  // 1. On side 1 the position is the Id less 19, so heading 32, "Total I", stands at position 13.
  // Headings 26 to 30 have an empty label but still take an Id and a position, and they carry
  // their own bold and margin. Leaving them out would move the headings after them. A heading can
  // be linked and a partial total at once, as 15 and 16 are.
  VerifierRubriques(*b->TableRubriqueResultat,
                    {
                        {1, 0, 1, "Charges d'exploitation", 0, 0, 0, 0, 0},
                        {2, 0, 2, "Achats de marchandises", 1, 0, 0, 0, 1},
                        {3, 0, 3, "Variation des stocks (marchandises)", 1, 0, 0, 0, 1},
                        {4, 0, 4, "Achats d'approvisionnement", 1, 0, 0, 0, 1},
                        {5, 0, 5, "Variations des stocks (approvisionnement)", 1, 0, 0, 0, 1},
                        {6, 0, 6, "Autres charges externes", 1, 0, 0, 0, 1},
                        {7, 0, 7, "Impôts, taxes et versements assimilés", 1, 0, 0, 0, 1},
                        {8, 0, 8, "Rémunération du personnel", 1, 0, 0, 0, 1},
                        {9, 0, 9, "Charges sociales", 1, 0, 0, 0, 1},
                        {10, 0, 10, "Dotation aux amortissements", 1, 0, 0, 0, 1},
                        {11, 0, 11, "Dotations aux provisions", 1, 0, 0, 0, 1},
                        {12, 0, 12, "Autres charges", 1, 0, 0, 0, 1},
                        {13, 0, 13, "Charges financières", 1, 0, 0, 0, 1},
                        {14, 0, 14, "Total I", 0, 1, 0, 1, 2},
                        {15, 0, 15, "Charges exceptionnelles (II)", 1, 1, 0, 0, 0},
                        {16, 0, 16, "Impôts sur les bénéfices (III)", 1, 1, 0, 0, 0},
                        {17, 0, 17, "Total des charges (I + II + III)", 0, 0, 1, 1, 2},
                        {18, 0, 18, "Solde créditeur : bénéfice", 1, 0, 0, 0, 0},
                        {19, 0, 19, "TOTAL GÉNÉRAL", 0, 0, 1, 1, 2},
                        {20, 1, 1, "Produit d'exploitation :", 0, 0, 0, 0, 0},
                        {21, 1, 2, "Ventes de marchandises", 1, 0, 0, 0, 1},
                        {22, 1, 3, "Production vendue (bien et services)", 1, 0, 0, 0, 1},
                        {23, 1, 4, "Production stockée", 1, 0, 0, 0, 1},
                        {24, 1, 5, "Production immobilisée", 1, 0, 0, 0, 1},
                        {25, 1, 6, "Subventions d'exploitation", 1, 0, 0, 0, 1},
                        {26, 1, 7, "", 0, 0, 0, 0, 1},
                        {27, 1, 8, "", 0, 0, 0, 0, 0},
                        {28, 1, 9, "", 0, 0, 0, 1, 1},
                        {29, 1, 10, "", 0, 0, 0, 0, 1},
                        {30, 1, 11, "", 0, 0, 0, 1, 1},
                        {31, 1, 12, "Produits financiers", 1, 0, 0, 0, 0},
                        {32, 1, 13, "Total I", 0, 1, 0, 1, 2},
                        {33, 1, 14, "dont à l'exportation", 1, 0, 0, 0, 2},
                        {34, 1, 15, "Produits exceptionnels (II)", 1, 1, 0, 0, 0},
                        {35, 1, 16, "Total des produits (I + II)", 0, 0, 1, 0, 2},
                        {36, 1, 17, "Solde débiteur (pertes)", 1, 0, 0, 0, 0},
                        {37, 1, 18, "TOTAL GÉNÉRAL", 0, 0, 1, 1, 0},
                    });
  // Forty headings, twenty on each side, so that on side 1 the position is the Id less 20: heading
  // 36, the suppliers, stands at position 16. Titles such as "Créances :" have all three of the
  // link and total flags at 0, and the lines beneath them are set one margin further in, from 1 to
  // 2 in this case. Bold is not reserved for totals: heading 29, the result of the year, is a
  // linked line in bold.
  VerifierRubriques(*b->TableRubriqueBilan,
                    {
                        {1, 0, 1, "Actif immobilisé :", 0, 0, 0, 0, 0},
                        {2, 0, 2, "Immobilisations incorporelles :", 0, 0, 0, 0, 1},
                        {3, 0, 3, "- fond commercial", 1, 0, 0, 0, 2},
                        {4, 0, 4, "- autres", 1, 0, 0, 0, 2},
                        {5, 0, 5, "Immobilisations corporelles", 1, 0, 0, 0, 1},
                        {6, 0, 6, "Immobilisations financières", 1, 0, 0, 0, 1},
                        {7, 0, 7, "Total I", 0, 1, 0, 1, 2},
                        {8, 0, 8, "Actif circulant :", 0, 0, 0, 0, 0},
                        {9, 0, 9, "Stocks et en-cours (autres que marchandises)", 1, 0, 0, 0, 1},
                        {10, 0, 10, "Marchandises", 1, 0, 0, 0, 1},
                        {11, 0, 11, "Avances et acomptes versés sur commandes", 1, 0, 0, 0, 1},
                        {12, 0, 12, "Créances :", 0, 0, 0, 0, 1},
                        {13, 0, 13, "- clients et comptes rattachés", 1, 0, 0, 0, 2},
                        {14, 0, 14, "- autres", 1, 0, 0, 0, 2},
                        {15, 0, 15, "Valeurs mobilières de placement", 1, 0, 0, 0, 1},
                        {16, 0, 16, "Disponibilités (autres que caisse)", 1, 0, 0, 0, 1},
                        {17, 0, 17, "Caisse", 1, 0, 0, 0, 1},
                        {18, 0, 18, "Total II", 0, 1, 0, 1, 2},
                        {19, 0, 19, "Charges constatées d'avance (III)", 1, 1, 0, 1, 0},
                        {20, 0, 20, "Total général [I + II + III]", 0, 0, 1, 1, 2},
                        {21, 1, 1, "Capitaux propres :", 0, 0, 0, 0, 0},
                        {22, 1, 2, "Capital", 1, 0, 0, 0, 1},
                        {23, 1, 3, "Ecarts de réévaluation", 1, 0, 0, 0, 1},
                        {24, 1, 4, "Réserves :", 0, 0, 0, 0, 1},
                        {25, 1, 5, "- réserve légale", 1, 0, 0, 0, 2},
                        {26, 1, 6, "- réserves réglementées", 1, 0, 0, 0, 2},
                        {27, 1, 7, "- autres", 1, 0, 0, 0, 2},
                        {28, 1, 8, "Report à nouveau", 1, 0, 0, 0, 0},
                        {29, 1, 9, "Résultat de l'exercice (bénéfice ou perte)", 1, 0, 0, 1, 1},
                        {30, 1, 10, "Provisions réglementées", 1, 0, 0, 0, 1},
                        {31, 1, 11, "Total I", 0, 1, 0, 1, 2},
                        {32, 1, 12, "Provisions pour risques et charges (II)", 1, 1, 0, 0, 0},
                        {33, 1, 13, "Dettes :", 0, 0, 0, 0, 0},
                        {34, 1, 14, "Emprunts et dettes assimilées", 1, 0, 0, 0, 1},
                        {35, 1, 15, "Avances et acomptes sur commande en cours", 1, 0, 0, 0, 1},
                        {36, 1, 16, "Fournisseurs et comptes rattachés", 1, 0, 0, 0, 1},
                        {37, 1, 17, "Autres", 1, 0, 0, 0, 1},
                        {38, 1, 18, "Total III", 0, 1, 0, 1, 0},
                        {39, 1, 19, "Produits constatés d'avance (IV)", 0, 1, 0, 1, 0},
                        {40, 1, 20, "Total général [I + II + III + IV]", 0, 0, 1, 1, 0},
                    });
}

// Covers the records that refer to others by Id: links to headings and accounts, and model rows to
// a model and accounts. The expected values name accounts by number, so a reference that slipped
// to a neighbouring Id is caught.
TEST_F(ListesParDefautTest, LesLiensLesLignesDuModeleEtLesDevises) {
  auto b = NouvelleBase();
  using TLiens = std::vector<std::pair<int32_t, std::string>>;
  // The list follows the Ids of the links, that is their order of creation, and not the headings:
  // the link of heading 6 is the seventh, after those of heading 22. A heading may gather several
  // accounts, as heading 2 does with "607" and "606". Profit and loss go to separate headings
  // here, "120" to 18 and "129" to 36, while the balance sheet puts both under 29.
  EXPECT_EQ(Liens(*b, *b->TableRelationCompteResultat),
            (TLiens{{2, "607"}, {2, "606"}, {9, "64"}, {21, "707"}, {22, "701"}, {22, "706"}, {6, "62"}, {18, "120"}, {36, "129"}}));
  // Headings 16 and 17 take the reserved bank and cash accounts.
  EXPECT_EQ(Liens(*b, *b->TableRelationCompteBilan), (TLiens{{5, "21"},
                                                             {6, "27"},
                                                             {9, "35"},
                                                             {10, "37"},
                                                             {15, "50"},
                                                             {16, "5121"},
                                                             {17, "53"},
                                                             {22, "101"},
                                                             {23, "105"},
                                                             {28, "119"},
                                                             {29, "120"},
                                                             {29, "129"},
                                                             {33, "16"},
                                                             {35, "409"},
                                                             {13, "410"},
                                                             {13, "411"},
                                                             {13, "413"},
                                                             {14, "47"},
                                                             {28, "110"},
                                                             {36, "401"},
                                                             {37, "445"},
                                                             {37, "447"}}));
  // Needed besides the comparison above, because Liens stops at the first missing Id. With 22 good
  // links, no Id 23 and a stray link at Id 24, the list would still match, and the count of 23
  // would give it away.
  EXPECT_EQ(b->TableRelationCompteBilan->Nombre(), 22);
  EXPECT_EQ(b->TableRelationCompteResultat->Nombre(), 9);

  // "Achat EDF": rows 1 to 5.
  ASSERT_EQ(b->TableModeleComptable->Nombre(), 1);
  EXPECT_EQ(b->TableModeleComptable->ChercherParId(1)->Nom, "Achat EDF");
  // In the order of the rows' Ids, which is not that of the account numbers: "4473" is the third
  // row, between two accounts of class 6.
  const char* const lignes[5] = {"606101", "606102", "4473", "606103", "606104"};
  ASSERT_EQ(b->TableComposantModele->Nombre(), 5);
  for (int i = 0; i < 5; ++i) {
    const TComposantModele* l = b->TableComposantModele->ChercherParId(i + 1);
    ASSERT_NE(l, nullptr);
    // The single model has Id 1, so every row has to point to it. A row with another value would
    // belong to no model.
    EXPECT_EQ(l->IdModele, 1);
    // The row's account is reached through Compte(), so this also proves that the account it
    // refers to exists in the chart.
    EXPECT_EQ(l->Compte()->Numero, lignes[i]);
  }

  // The currencies, the euro sign as byte 0x80.
  const struct {
    // Compared byte for byte, without CP. The euro sign takes three bytes in UTF-8, so typing it
    // in this source would not match the single stored byte. The escape gives that byte whatever
    // the encoding of the file.
    const char* Symbole;
    const char* Nom;
  } devises[3] = {{"\x80", "Euro"}, {"MAD", "Dirham"}, {"$", "Dollar"}};
  ASSERT_EQ(b->TableDevise->Nombre(), 3);
  // The place in the list gives the Id here too: the euro is 1, the dirham 2 and the dollar 3.
  for (int i = 0; i < 3; ++i) {
    const TDevise* d = b->TableDevise->ChercherParId(i + 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Symbole, devises[i].Symbole);
    EXPECT_EQ(d->Nom, devises[i].Nom);
  }
}
