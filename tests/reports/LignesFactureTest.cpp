// The printed lines of a customer invoice and of a credit note, read as
// tables (kind and seven texts) from small bases.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Commun.h"
#include "FixtureFacture.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "reports/LignesFacture.h"
#include "support/BaseEssai.h"

namespace {

// A line as the tests read it: its kind and its seven texts, in UTF-8.
using TLigneLue = std::array<std::string, 8>;

// The kind goes into cell 0 as decimal text and the seven texts follow, so the TTC is cell 7.
// Converting to UTF-8 here lets the expected rows be written as plain literals.
std::vector<TLigneLue> Lire(const TTableLigneFacture& T) {
  std::vector<TLigneLue> r;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TLigneFacture& l = *T.Ligne(i);
    r.push_back({std::to_string(l.Genre), Cp1252VersUtf8(l.Designation), Cp1252VersUtf8(l.Unite), Cp1252VersUtf8(l.Qte),
                 Cp1252VersUtf8(l.Remises), Cp1252VersUtf8(l.TVA), Cp1252VersUtf8(l.HT), Cp1252VersUtf8(l.TTC)});
  }
  return r;
}

// Lays the rows out for failure messages, one per line, with " | " after each cell, the last
// included. The credit note test also searches this text for whole fragments of rows, so a change
// of separator would break its searches.
std::string Texte(const std::vector<TLigneLue>& Lignes) {
  std::string t;
  for (const TLigneLue& l : Lignes) {
    for (const std::string& c : l) t += c + " | ";
    t += "\n";
  }
  return t;
}

// Kinds as the expected rows use them: 0 the column headings, 1 a block title, 2 a stay, 3 a
// detail, 5 a credit note or a payment, 6 a partial total or the balance, 7 the global total.
const TLigneLue Entete{"0", "Désignation", "Unité", "Qté", "Remises", "TVA", "HT", "TTC"};
// An empty line has the kind of a detail row, so the kind alone does not tell them apart.
const TLigneLue Vide{"3", "", "", "", "", "", "", ""};
TLigneLue Titre(const char* T) { return {"1", T, "", "", "", "", "", ""}; }
TLigneLue Sejour(const char* T) { return {"2", T, "", "", "", "", "", ""}; }

// The stay of the fixture, five nights at 80,00, as printed.
const TLigneLue SejourMars = Sejour("Séjour du 01/03/2027 au 06/03/2027");
// At 20 %, 400,00 holds 66,67 of VAT. It is taken on the whole line here: five times the rounded
// 13,33 of one night would give 66,65. The figure in brackets is the rank of the rate in the VAT
// summary, counted from 1.
const TLigneLue Nuits5{"3", "Chambre 1", "80,00", "5", "", "66,67 (1)", "333,33", "400,00€"};
const TLigneLue TotalNuits5{"6", "Total nuitées :", "", "", "", "66,67", "333,33", "400,00€"};
// Labels are compared exactly: this one and the balance end with a space after the colon, the
// partial totals do not.
const TLigneLue Global5{"7", "Total global : ", "", "", "", "66,67", "333,33", "400,00€"};
// The balance fills the TTC cell alone. It is not printed when nothing is left to pay, as the case
// of the unbilled stay below shows.
const TLigneLue Solde5{"6", "Solde restant dû : ", "", "", "", "", "", "400,00€"};

// Shares the filling of the table between the tests, on top of the invoice prepared by
// TestFacture.
class LignesFacture : public TestFacture {
protected:
  // AvecPartenaire is set before SetFacture so that the lines are built with the invoice's own
  // choice. The caller owns the table, because the tests also read its TotalGlobal or attach a VAT
  // summary to it beforehand.
  std::vector<TLigneLue> Lignes(TTableLigneFacture& T) {
    T.AvecPartenaire = Facture->LignesPartenaireFacturables();
    T.SetFacture(Facture);
    return Lire(T);
  }
};

}  // namespace

// Each case changes one setting of the same five nights and compares the printed rows from the
// headings to the balance, order included.
TEST_F(LignesFacture, LesNuitsEtLeursTotauxSelonLesPrixEtLesOptions) {
  // Nights at 100,00 from 3 March, priced by the arrival day or by each night.
  const auto Saison3Mars = [&](uint8_t TarifDebutSejour) {
    (*B)->TarifDebutSejour = TarifDebutSejour;
    // The stay runs from 1 to 6 March, so two nights come before the new price and three after: 2
    // x 80,00 + 3 x 100,00 = 460,00. With TarifDebutSejour at 1 the price of 1 March holds for the
    // five nights and the total stays at 400,00.
    Prix((*B)->TableTarifHebergement->AjouterTarif(Jour(2027, 3, 3), Unite->Id, Saison, Niveau), 10000, "70612");
  };
  const struct {
    const char* Nom;
    // Run after Preparer, so it acts on the objects just prepared and not on those of the case
    // before.
    std::function<void()> Regler;
    std::vector<TLigneLue> Attendu;
  } Cas[] = {
      {"cinq nuits à un prix",
       [] {},
       {Entete, Titre("Détail nuitées : "), SejourMars, Nuits5, TotalNuits5, Global5, Vide, Solde5}},
      // Each price's line: the VAT and net of one night times the nights.
      {"changement de prix au 3 mars",
       [&] { Saison3Mars(0); },
       {Entete,
        Titre("Détail nuitées : "),
        SejourMars,
        {"3", "Chambre 1", "80,00", "2", "", "26,66 (1)", "133,34", "160,00€"},
        {"3", "Chambre 1", "100,00", "3", "", "50,01 (1)", "249,99", "300,00€"},
        {"6", "Total nuitées :", "", "", "", "76,67", "383,33", "460,00€"},
        {"7", "Total global : ", "", "", "", "76,67", "383,33", "460,00€"},
        Vide,
        {"6", "Solde restant dû : ", "", "", "", "", "", "460,00€"}}},
      {"changement de prix et remise de 10 %",
       [&] {
         // The price rows keep their full amounts and the discount gets a row of its own: 10 % of
         // 460,00 is 46,00, which leaves 414,00, of which 69,00 is VAT and 345,00 net. The totals
         // below repeat these reduced figures.
         Saison3Mars(0);
         S->FixerTauxRemiseHebergement(1000);
       },
       {Entete,
        Titre("Détail nuitées : "),
        SejourMars,
        {"3", "Chambre 1", "80,00", "2", "", "26,66 (1)", "133,34", "160,00€"},
        {"3", "Chambre 1", "100,00", "3", "", "50,01 (1)", "249,99", "300,00€"},
        {"3", "Chambre 1", "", "", "46,00", "69,00", "345,00", "414,00€"},
        {"6", "Total nuitées :", "", "", "46,00", "69,00", "345,00", "414,00€"},
        {"7", "Total global : ", "", "", "46,00", "69,00", "345,00", "414,00€"},
        Vide,
        {"6", "Solde restant dû : ", "", "", "", "", "", "414,00€"}}},
      {"tarif du premier jour pour tout le séjour",
       [&] { Saison3Mars(1); },
       {Entete, Titre("Détail nuitées : "), SejourMars, Nuits5, TotalNuits5, Global5, Vide, Solde5}},
      {"sans titres ni totaux partiels",
       [&] {
         // Without them the stay, its nights, the global total and the balance remain; just the
         // block title and the partial total go.
         CFG.AvecTitresBlocs = 0;
         CFG.AvecTotauxPartiels = 0;
       },
       {Entete, SejourMars, Nuits5, Global5, Vide, Solde5}},
      {"hébergement non facturé",
       [&] { (*B)->TableSejour->BasculerFacturation(S); },
       {Entete, {"7", "Total global : ", "", "", "", "0,00", "0,00", "0,00€"}, Vide}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // Prepares again for each case: later cases expect the nights at 80,00, which the prices added
    // by earlier ones would otherwise change.
    Preparer();
    C.Regler();
    TTableLigneFacture T;
    const std::vector<TLigneLue> L = Lignes(T);
    EXPECT_EQ(L, C.Attendu) << Texte(L);
    // The printed total is the invoice's own.
    EXPECT_EQ(T.TotalGlobal.TTC, Facture->TotalDu());
  }
}

TEST_F(LignesFacture, LesRepasParTarifEtLesIndicesDeTVADansLOrdreDeLaBoite) {
  // Meals at 10 % come after the nights at 20 %: the box lists 10 % first,
  // so the nights quote the second line.
  TRepas* Dejeuner = Repas(CP("Déjeuner"), 1500, "70613");
  ASSERT_NE(Dejeuner, nullptr);
  // Two meals on each of two days print as one row of 4, since rows go by price and not by day: 4
  // x 15,00 = 60,00, of which 5,45 is VAT at 10 %.
  for (int j = 1; j <= 2; ++j)
    ASSERT_NE((*B)->TableRelationFactureRepas->AjouterQuantiteLigne(Facture->Id, Dejeuner->Id, Jour(2027, 3, j), 2),
              nullptr);
  TTableAffichageTVA Resume;
  TTableLigneFacture T;
  // Attached before the table is filled, because the ranks printed in brackets refer to the lines
  // of this summary.
  T.ResumeTVA = &Resume;
  const std::vector<TLigneLue> L = Lignes(T);
  ASSERT_EQ(Resume.Nombre(), 2);
  EXPECT_LT(Resume.Ligne(0)->Taux, Resume.Ligne(1)->Taux);
  // The global total adds both rates: 66,67 + 5,45 = 72,12 of VAT and 333,33 + 54,55 = 387,88 net,
  // which together make 460,00.
  const std::vector<TLigneLue> Attendu{Entete,
                                       Titre("Détail nuitées : "),
                                       SejourMars,
                                       {"3", "Chambre 1", "80,00", "5", "", "66,67 (2)", "333,33", "400,00€"},
                                       TotalNuits5,
                                       Titre("Détail repas : "),
                                       {"3", "Déjeuner", "15,00", "4", "", "5,45 (1)", "54,55", "60,00€"},
                                       {"6", "Total repas :", "", "", "", "5,45", "54,55", "60,00€"},
                                       {"7", "Total global : ", "", "", "", "72,12", "387,88", "460,00€"},
                                       Vide,
                                       {"6", "Solde restant dû : ", "", "", "", "", "", "460,00€"}};
  EXPECT_EQ(L, Attendu) << Texte(L);
  EXPECT_EQ(T.TotalGlobal.TTC, Facture->TotalDu());
  // Filled again, the lines and the summary are the same.
  Resume.Vider();
  // The same table is filled a second time: rows left from the first filling would double the
  // list, and rates left would make the summary longer than two.
  EXPECT_EQ(Lignes(T), Attendu);
  EXPECT_EQ(Resume.Nombre(), 2);
}

TEST_F(LignesFacture, AvoirsParticipantsEtVersements) {
  // Two payments, the second settling the invoice.
  AjouterPaiements({{1, 10000, Jour(2027, 1, 15)}, {1, 30000, Jour(2027, 3, 6)}});
  (*B)->TableFacture->MarquerDefinitive(Facture);
  THote* Paul = (*B)->TableHote->CreerHote("Durand", "C0013", 0);
  (*B)->TableHote->SetPrenom(Paul, "Paul");
  Vente->AjouterParticipant(Paul);
  // Not validated yet, the credit note has neither date nor number to print, hence the two spaces
  // and the bare "n°" in the expected rows.
  TFactureAvoir* A = (*B)->TableFactureAvoir->CreerAvoir(Vente->Id, 2500);
  ASSERT_TRUE((*B)->TableFactureAvoir->Imputer(A, Facture->Id));
  const struct {
    const char* Nom;
    bool Titres;
    // The payment that settles the invoice is worded as a settlement and the one before it as an
    // advance. Without titles the empty lines between the blocks remain.
    std::vector<TLigneLue> Fin;  // after the empty line under the global total
  } Cas[] = {
      {"avec titres",
       true,
       {Titre("Factures d'avoir : "),
        {"5", "Facture d'avoir du  n°", "", "", "", "", "", "25,00€"},
        Vide,
        Titre("Versements perçus : "),
        {"5", "Acompte du 15/01/2027", "", "", "", "", "", "100,00€"},
        {"5", "règlement du solde le 06/03/2027", "", "", "", "", "", "300,00€"},
        Vide,
        Titre("Autres participants : "),
        {"3", "Paul Durand", "", "", "", "", "", ""}}},
      {"sans titres",
       false,
       {{"5", "Facture d'avoir du  n°", "", "", "", "", "", "25,00€"},
        Vide,
        {"5", "Acompte du 15/01/2027", "", "", "", "", "", "100,00€"},
        {"5", "règlement du solde le 06/03/2027", "", "", "", "", "", "300,00€"},
        Vide,
        {"3", "Paul Durand", "", "", "", "", "", ""}}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    CFG.AvecTitresBlocs = C.Titres;
    TTableLigneFacture T;
    const std::vector<TLigneLue> Tout = Lignes(T);
    // The kind 7 marks the global total, and the comparison starts two rows further on, past the
    // empty line. The rows above are left to the other tests.
    const auto Total = std::find_if(Tout.begin(), Tout.end(), [](const TLigneLue& l) { return l[0] == "7"; });
    ASSERT_NE(Total, Tout.end());
    // Makes sure that Total + 2 does not pass the end before a vector is built from it.
    ASSERT_GE(Tout.end() - Total, 2);
    EXPECT_EQ(std::vector<TLigneLue>(Total + 2, Tout.end()), C.Fin) << Texte(Tout);
  }
  // Validated, the credit note prints its date and number; the invoice,
  // not settled any more once a dinner of 100,00 is added, its balance and
  // its last payment as an advance.
  ASSERT_TRUE((*B)->TableFactureAvoir->Valider(A));
  // The total becomes 400,00 + 100,00 = 500,00; less 400,00 of payments and 25,00 of credit note,
  // 75,00 is due. The payment of 300,00 therefore no longer settles the invoice.
  TRepas* Diner = Repas(CP("Dîner"), 10000, "70613");
  ASSERT_NE(Diner, nullptr);
  ASSERT_NE((*B)->TableRelationFactureRepas->AjouterQuantiteLigne(Facture->Id, Diner->Id, Jour(2027, 3, 2), 1),
            nullptr);
  // The loop above leaves AvecTitresBlocs off, so the searches below look for rows and not for
  // titles.
  TTableLigneFacture T;
  const std::string Tout = Texte(Lignes(T));
  // The " |" after the number closes the cell, so a number followed by other text would not match.
  EXPECT_NE(Tout.find("Facture d'avoir du 12/12/2026 n°" + A->NumeroTexte() + " |"), std::string::npos) << Tout;
  EXPECT_NE(Tout.find("Acompte du 06/03/2027 |  |  |  |  |  | 300,00€"), std::string::npos) << Tout;
  EXPECT_NE(Tout.find("Solde restant dû :  |  |  |  |  |  | 75,00€"), std::string::npos) << Tout;
}

// A deposit of 50,00 and the balance of 350,00 taken the same day print as
// they were taken, the deposit first, whatever placed the payments: as
// recorded, or the deposit's day typed again once the balance was taken.
TEST_F(LignesFacture, DeuxVersementsDuMemeJourSImprimentDansLOrdreOuIlsOntEtePris) {
  const struct {
    const char* Nom;
    // True when the deposit's day is typed again after both payments are recorded.
    bool Redater;
  } Cas[] = {{"enregistrés", false}, {"jour de l'acompte saisi à nouveau", true}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Preparer();
    AjouterPaiements({{1, 5000, Jour(2027, 3, 6)}, {1, 35000, Jour(2027, 3, 6)}});
    (*B)->TableFacture->MarquerDefinitive(Facture);
    // The day goes to the 5th and back to the 6th. Both payments end with the same date, so the
    // date cannot decide between them; an order by last placement would put the deposit after the
    // balance.
    if (C.Redater) {
      TPaiement* Acompte = (*B)->TablePaiement->PaiementDeVente(Vente->Id, 0);
      ASSERT_NE(Acompte, nullptr);
      // Guards the premise: it is the payment of 50,00 that moves, not the 350,00.
      ASSERT_EQ(Acompte->Montant(), 5000);
      (*B)->TablePaiement->FixerDate(Acompte, Jour(2027, 3, 5));
      (*B)->TablePaiement->FixerDate(Acompte, Jour(2027, 3, 6));
    }
    TTableLigneFacture T;
    const std::vector<TLigneLue> Tout = Lignes(T);
    const auto Versements = std::find(Tout.begin(), Tout.end(), Titre("Versements perçus : "));
    // Three rows are needed, the title and two payments. If the title is not found the distance is
    // 0 and the test stops before reading past the end. The search needs the block titles switched
    // on.
    ASSERT_GE(Tout.end() - Versements, 3) << Texte(Tout);
    EXPECT_EQ(std::vector<TLigneLue>(Versements + 1, Versements + 3),
              (std::vector<TLigneLue>{{"5", "Acompte du 06/03/2027", "", "", "", "", "", "50,00€"},
                                      {"5", "règlement du solde le 06/03/2027", "", "", "", "", "", "350,00€"}}))
        << Texte(Tout);
  }
}

TEST_F(LignesFacture, LAvoir) {
  TFactureAvoir* A = (*B)->TableFactureAvoir->CreerAvoir(Vente->Id, 4250);
  // The order matters: the same credit note serves both passes, and once applied to the invoice it
  // stays so.
  for (bool Impute : {false, true}) {
    SCOPED_TRACE(Impute);
    if (Impute) {
      ASSERT_TRUE((*B)->TableFactureAvoir->Imputer(A, Facture->Id));
    }
    TTableLigneAvoir T;
    T.SetAvoir(A);
    std::vector<std::string> Lignes;
    for (int i = 0; i < T.Nombre(); ++i) {
      std::string l = std::to_string(T.Ligne(i)->Genre);
      // Six texts follow the kind, so an empty line reads as its kind and six bars.
      for (const std::string& c : T.Ligne(i)->Textes) l += "|" + Cp1252VersUtf8(c);
      Lignes.push_back(l);
    }
    std::vector<std::string> Attendu{"3||||||", "0|FACTURE D'AVOIR|||||", "3||||||",
                                     "1|Désignation|Unité|Qté|HT|TVA|TTC",
                                     "3|Avoir sur montant trop perçu|1|-|42,50|0,00|42,50"};
    // Thirteen empty lines separate the detail from the total, whether the credit note is applied
    // or not.
    for (int i = 0; i < 13; ++i) Attendu.push_back("3||||||");
    Attendu.push_back("5|Total global : |||42,50|0,00|42,50");
    if (Impute) Attendu.push_back("4|Soldé le 12/12/2026|||||");
    Attendu.push_back("3||||||");
    EXPECT_EQ(Lignes, Attendu);
    EXPECT_EQ(T.Ligne(1)->Taille, 12);
    EXPECT_EQ(T.Ligne(3)->CouleurFond, 0);
    // White text on a black ground for the column headings.
    EXPECT_EQ(T.Ligne(3)->CouleurTexte, 0xFFFFFF);
  }
}

TEST_F(LignesFacture, LitsSupplementairesSupplementsEtPrestations) {
  // Everything at 20 %: extra beds at 15,00 a night, a supplement at 6,00
  // twice, a service at 24,00; each block closes with its own total.
  Unite->Capacite = 4;
  (*B)->TableSejour->SetNbAdultes(S, 3);
  TTarifCompose* Lit = (*B)->TableTarifLitSupp->TarifDuJour((*B)->PremierJour(), Unite->Id, 0, 0);
  ASSERT_NE(Lit, nullptr);
  // The price of the day exists already; it is activated and given its amount for the third
  // adult's extra bed to be charged: 5 x 15,00 = 75,00.
  Lit->SetActif(1);
  Prix(Lit, 1500, "70612");
  // A failed ASSERT inside the helper would only leave the helper; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(VinEtMassage());
  TTableLigneFacture T;
  const std::vector<TLigneLue> L = Lignes(T);
  // The blocks add up to the foot of the invoice: 475,00 + 12,00 + 24,00 = 511,00, with 79,17 +
  // 2,00 + 4,00 = 85,17 of VAT.
  const std::vector<TLigneLue> Attendu{
      Entete,
      Titre("Détail nuitées : "),
      SejourMars,
      Nuits5,
      {"3", "Chambre 1 (lits supp.)", "15,00", "5", "", "12,50 (1)", "62,50", "75,00€"},
      {"6", "Total nuitées :", "", "", "", "79,17", "395,83", "475,00€"},
      Titre("Détail suppléments : "),
      {"3", "Vin", "6,00", "2", "", "2,00 (1)", "10,00", "12,00€"},
      {"6", "Total suppléments :", "", "", "", "2,00", "10,00", "12,00€"},
      Titre("Autres prestations : "),
      {"3", "Massage", "24,00", "1", "", "4,00 (1)", "20,00", "24,00€"},
      {"6", "Total prestations :", "", "", "", "4,00", "20,00", "24,00€"},
      {"7", "Total global : ", "", "", "", "85,17", "425,83", "511,00€"},
      Vide,
      {"6", "Solde restant dû : ", "", "", "", "", "", "511,00€"}};
  EXPECT_EQ(L, Attendu) << Texte(L);
  EXPECT_EQ(T.TotalGlobal.TTC, Facture->TotalDu());
}

TEST_F(LignesFacture, UnSejourEncaisseParLePartenaireNestFactureQueSiLesLignesPartenaireLeSont) {
  // A partner takes 20 % of the nights. Not prepaid, the guest owes them:
  // they print whatever the option. Prepaid, the partner collects them:
  // they print (whole) only when the partner lines are billable, beside
  // what the guest owes.
  const std::vector<TLigneLue> Nuits{Entete, Titre("Détail nuitées : "), SejourMars, Nuits5, TotalNuits5, Global5, Vide};
  const std::vector<TLigneLue> Rien{Entete, {"7", "Total global : ", "", "", "", "0,00", "0,00", "0,00€"}, Vide};
  const struct {
    bool Prepaye;
    uint8_t Facturables;
    const std::vector<TLigneLue>& Attendu;
  } Cas[] = {{false, 0, Nuits}, {false, 1, Nuits}, {true, 0, Rien}, {true, 1, Nuits}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::string(C.Prepaye ? "prépayée" : "non prépayée") + ", facturables " +
                 std::to_string(C.Facturables));
    Preparer();
    ASSERT_NE(B->Partenaire(Vente, "Agence", 2000, -1, C.Prepaye), nullptr);
    // Set before Lignes, which asks the invoice whether partner lines are billable and passes the
    // answer to the table.
    Vente->FixerAvecMontantPartenaire(C.Facturables);
    TTableLigneFacture T;
    const std::vector<TLigneLue> L = Lignes(T);
    // The min keeps the range inside L when fewer rows are printed than expected; the sizes then
    // differ and the comparison fails normally.
    EXPECT_EQ(std::vector<TLigneLue>(L.begin(), L.begin() + std::min(L.size(), C.Attendu.size())), C.Attendu)
        << Texte(L);
    // The guest's part of the printed total is the invoice's own, its VAT
    // and net too; the partner's nights come on top.
    const int32_t Partenaire = C.Prepaye && C.Facturables ? 40000 : 0;
    EXPECT_EQ(T.TotalGlobal.TTC, Facture->TotalDu() + Partenaire);
    EXPECT_EQ(T.TotalGlobal.TVA, Facture->TotalTVAClient() + (Partenaire ? 6667 : 0));
    EXPECT_EQ(T.TotalGlobal.HT, Facture->TotalHTClient() + (Partenaire ? 33333 : 0));
  }
}

TEST_F(LignesFacture, LeTotalGlobalImprimeDesCasChiffres) {
  // The five nights of the fixture under the priced cases of the model's
  // tests: the total the guest reads at the foot of the invoice.
  const TJour Debut = (*B)->PremierJour();
  // Each total can be worked out by hand from five nights; the last case is 5 x 80,00 + 2 x 50,00
  // = 500,00.
  const struct {
    const char* Nom;
    std::function<void()> Regler;
    const char* Total;
  } Cas[] = {
      {"deux adultes et un enfant au niveau de trois, une quatrième personne en lit supplémentaire",
       [&] {
         // Per night 95,00 for the level of three and 15,00 for the extra bed: 5 x 110,00 =
         // 550,00.
         Unite->Capacite = 6;
         B->TarifNuit(Unite, 3, Debut, 9500);
         B->TarifLitSupp(Unite, Debut, 1500, "70613");
         B->Personnes(S, 3, 1);
       },
       "550,00€"},
      {"taxe de séjour des adultes et d'un enfant",
       [&] {
         // Nights: 5 x 95,00 = 475,00. Tax per night: 2 x 0,80 + 0,40 = 2,00, so 10,00 for the
         // stay and 485,00 in all.
         B->TarifNuit(Unite, 3, Debut, 9500);
         B->TaxeForfait(Unite, 1, 80);
         B->TaxeForfait(Unite, 2, 40);
         B->Personnes(S, 2, 1);
       },
       "485,00€"},
      {"remise de 12,34 sur des nuits à deux taux",
       [&] {
         B->Composant(B->TarifNuit(Unite, 2, Debut, 6000, "70612"), 4000, "70613");
         // An amount in hundredths, unlike the rate used for the 10 % discount. Each night costs
         // 60,00 + 40,00, so 500,00 - 12,34 = 487,66.
         S->FixerMontantRemiseHebergement(1234);
       },
       "487,66€"},
      {"deux supplements exceptionnels de 50,00",
       [&] { B->SupplementEx(Vente, "Location de vélos", 5000, "70613", 2); },
       "500,00€"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Preparer();
    C.Regler();
    TTableLigneFacture T;
    const std::vector<TLigneLue> L = Lignes(T);
    const auto Total = std::find_if(L.begin(), L.end(), [](const TLigneLue& l) { return l[0] == "7"; });
    ASSERT_NE(Total, L.end()) << Texte(L);
    // Cell 7 is the TTC; that the kind searched for above is also 7 is a coincidence.
    EXPECT_EQ((*Total)[7], C.Total) << Texte(L);
    EXPECT_EQ(T.TotalGlobal.TTC, Facture->TotalDu());
  }
}
