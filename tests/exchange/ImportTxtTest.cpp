// The text import without a display: cutting lines into cells, the checks
// of the fields, reading a file, rebinding a column's field, the first
// line, and gathering and applying the value mappings; the report of the
// lines of every import.
#include <algorithm>
#include <iterator>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/ImportFormulaire.h"
#include "exchange/ImportIcs.h"
#include "exchange/ImportTxt.h"
#include "model/Depense.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

class ImportTxt : public TestKova {};

// The visible lines' cells of one column, in display order.
std::vector<std::string> ColonneVisible(const TTableImport& T, int Colonne) {
  std::vector<std::string> Cellules;
  for (TImportLigne* L : T.LignesAImporter(false)) Cellules.push_back(L->Cellule(Colonne));
  return Cellules;
}

std::vector<std::string> Valeurs(const TTableCorrespondance& T) {
  std::vector<std::string> V;
  for (int i = 0; i < T.Nombre(); ++i) V.push_back(T.Ligne(i)->ValeurImportee);
  return V;
}

TEST(DecoupageImportTxt, CellulesEntreSeparateursSansRienRetoucher) {
  const std::string Long(300, 'x');
  struct TCas {
    std::string Ligne;
    char Separateur;
    std::vector<std::string> Attendu;
  };
  const std::vector<TCas> Cas = {
      {"a;b;", ';', {"a", "b"}},
      {"a;;b", ';', {"a", "", "b"}},
      {"a;b;;", ';', {"a", "b", ""}},
      {"sans separateur", ';', {"sans separateur"}},
      {";", ';', {""}},
      {";a", ';', {"", "a"}},
      {" a ; \"b\" ", ';', {" a ", " \"b\" "}},
      {"un deux  trois", ' ', {"un", "deux", "", "trois"}},
      {"x\ty\t", '\t', {"x", "y"}},
      {Long + ";z", ';', {std::string(255, 'x'), "z"}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Ligne.substr(0, 20));
    EXPECT_EQ(DecouperLigneImport(C.Ligne, C.Separateur), C.Attendu);
    EXPECT_EQ(CompterColonnes(C.Ligne, C.Separateur), static_cast<int>(C.Attendu.size()));
  }
  // Cells beyond the columns are dropped.
  EXPECT_EQ(DecouperLigneImport("a;b;c", ';', 2), (std::vector<std::string>{"a", "b"}));
}

// A file cut into lines of cells: at its line feeds, but where a quoted
// field holds one; each line of cells numbered by the file's line it starts
// on, and cut into cells by the same rule. A quote not closed within the
// bounds (or before the file's end) is a plain character.
TEST(DecoupageImportTxt, LignesDuFichierEtChampsSurPlusieursLignes) {
  struct TLigne {
    std::string Texte;
    int32_t Numero;
    std::vector<std::string> Cellules;
  };
  struct TCas {
    std::string Nom, Contenu;
    char Separateur;
    std::vector<TLigne> Lignes;
  };
  // A field opened on the first line and closed on the 100th or the 101st
  // line, the lines between holding "x"; one closed 64 KB past its first
  // line, or a byte further.
  std::string Milieu;
  for (int i = 1; i < 99; ++i) Milieu += "\nx";
  const std::string Centieme = "\"debut;" + Milieu + "\nfin\";z";
  std::vector<TLigne> Lignes101 = {{"\"debut;", 0, {"\"debut"}}};
  for (int i = 1; i < 100; ++i) Lignes101.push_back({"x", i, {"x"}});
  Lignes101.push_back({"fin\";z", 100, {"fin\"", "z"}});
  const std::string Loin(OctetsChampImportMax, 'y');
  const std::string AssezTot = "\"a\n" + Loin.substr(1) + "\";b";
  const std::vector<TCas> Cas = {
      {"CR LF ou LF", "a;b\r\nc\n\r\nd\r", ';', {{"a;b", 0, {"a", "b"}}, {"c", 1, {"c"}}, {"", 2, {}}, {"d", 3, {"d"}}}},
      {"sans fin de ligne", "x\ny", ';', {{"x", 0, {"x"}}, {"y", 1, {"y"}}}},
      {"vide", "", ';', {}},
      {"note sur deux lignes", "O;\"note\r\nsuite\";x;\r\nN;y;\r\n", ';',
       {{"O;\"note\r\nsuite\";x;", 0, {"O", "note\r\nsuite", "x"}}, {"N;y;", 2, {"N", "y"}}}},
      {"deux champs de plusieurs lignes", "\"a\nb\";\"c\nd\ne\";\nz", ';',
       {{"\"a\nb\";\"c\nd\ne\";", 0, {"a\nb", "c\nd\ne"}}, {"z", 4, {"z"}}}},
      {"guillemets doubles", "\"dit \"\"x\"\"\nfin\";\nz\n", ';',
       {{"\"dit \"\"x\"\"\nfin\";", 0, {"dit \"x\"\nfin"}}, {"z", 2, {"z"}}}},
      {"tabulation", "a\t\"b\tc\nd\"\te\n", '\t', {{"a\t\"b\tc\nd\"\te", 0, {"a", "b\tc\nd", "e"}}}},
      {"espace", "x \"a b\nc\" y\n", ' ', {{"x \"a b\nc\" y", 0, {"x", "a b\nc", "y"}}}},
      {"fin du fichier dans le champ", "a;\"b\nc\"", ';', {{"a;\"b\nc\"", 0, {"a", "b\nc"}}}},
      {"guillemet jamais ferme", "\"ouvert;a\nb;c\n", ';',
       {{"\"ouvert;a", 0, {"\"ouvert", "a"}}, {"b;c", 1, {"b", "c"}}}},
      {"guillemet dans une cellule", "a\"b;c\nd\";e\n", ';', {{"a\"b;c", 0, {"a\"b", "c"}}, {"d\";e", 1, {"d\"", "e"}}}},
      {"guillemet comme separateur", "\"a\nb\"\n", '"', {{"\"a", 0, {"", "a"}}, {"b\"", 1, {"b"}}}},
      {"ferme a la centieme ligne", Centieme + "\n", ';', {{Centieme, 0, {"debut;" + Milieu + "\nfin", "z"}}}},
      {"ferme a la cent-unieme ligne", "\"debut;" + Milieu + "\nx\nfin\";z\n", ';', Lignes101},
      {"ferme a 64 Ko", AssezTot + "\nc", ';',
       {{AssezTot, 0, {("a\n" + Loin).substr(0, LongueurCelluleImport), "b"}}, {"c", 2, {"c"}}}},
      {"ferme un octet trop loin", "\"a\n" + Loin + "\";b\n", ';',
       {{"\"a", 0, {"\"a"}}, {Loin + "\";b", 1, {Loin.substr(0, LongueurCelluleImport), "b"}}}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const std::vector<TLigneFichierImport> Lues = LignesFichierImport(C.Contenu, C.Separateur);
    ASSERT_EQ(Lues.size(), C.Lignes.size());
    for (size_t i = 0; i < Lues.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Lues[i].Texte, C.Lignes[i].Texte);
      EXPECT_EQ(Lues[i].Numero, C.Lignes[i].Numero);
      EXPECT_EQ(DecouperLigneImport(Lues[i].Texte, C.Separateur), C.Lignes[i].Cellules);
      EXPECT_EQ(CompterColonnes(Lues[i].Texte, C.Separateur), static_cast<int>(C.Lignes[i].Cellules.size()));
    }
  }
}

TEST(VerificationImportTxt, ChampsSansBase) {
  struct TCas {
    TVerificationImport V;
    std::string Texte;
    bool Valide;
  };
  const std::vector<TCas> Cas = {
      {VI_Texte, "x", true},           {VI_Texte, "", false},
      {VI_Entier, "12", true},         {VI_Entier, "-3", true},
      {VI_Entier, "+7", true},         {VI_Entier, "1.5", false},
      {VI_Entier, "", false},          {VI_Entier, "-", false},
      {VI_Entier, " 4", false},        {VI_Entier, "2147483647", true},
      {VI_Entier, "2147483648", false}, {VI_Entier, "-2147483648", true},
      {VI_Entier, "99999999999999999999", false},
      {VI_Date, "10/07/2027", true},   {VI_Date, "31/02/2027", false},
      {VI_Date, "2027-07-10", false},  {VI_Date, "10/07/2027 ", false},
      {VI_Decimal, "12,50", true},     {VI_Decimal, "12", true},
      {VI_Decimal, "-0,5", true},      {VI_Decimal, "12.50", false},
      {VI_Decimal, ",", false},        {VI_Decimal, "1,2,3", false},
      {VI_OuiNon, "Oui", true},        {VI_OuiNon, "Non", true},
      {VI_OuiNon, "oui", false},       {VI_OuiNon, "", false},
      {VI_Civilite, "", true},         {VI_Civilite, "mme", true},
      {VI_Civilite, "M.", true},       {VI_Civilite, "MME ET M.", true},
      {VI_Civilite, "Mlle", false},    {VI_Aucune, "12", false},
      {VI_Hebergement, "Chambre 1", false},  // without base
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(std::to_string(C.V) + " '" + C.Texte + "'");
    EXPECT_EQ(VerifierTexteImport(nullptr, C.V, C.Texte), C.Valide);
  }
  // A year of two digits is this century's; one of four outside 1900 to
  // 2099 (a spreadsheet's "0026") is a date out of the years taken.
  const struct {
    const char* Texte;
    TLectureDateImport Lecture;
    TJour Jour;
  } Dates[] = {
      {"28/01/26", LDI_Date, EncoderDate(2026, 1, 28)},    {"1/7/27", LDI_Date, EncoderDate(2027, 7, 1)},
      {"29/02/00", LDI_Date, EncoderDate(2000, 2, 29)},    {"31/12/99", LDI_Date, EncoderDate(2099, 12, 31)},
      {"01/01/1900", LDI_Date, EncoderDate(1900, 1, 1)},   {"31/12/2099", LDI_Date, EncoderDate(2099, 12, 31)},
      {"28/01/0026", LDI_HorsAnnees, 0},                   {"31/12/1899", LDI_HorsAnnees, 0},
      {"01/01/2100", LDI_HorsAnnees, 0},                   {"29/02/27", LDI_PasUneDate, 0},
      {"28/01/6", LDI_PasUneDate, 0},                      {"28/01/026", LDI_PasUneDate, 0},
      {"028/01/26", LDI_PasUneDate, 0},                    {"28/01/26 ", LDI_PasUneDate, 0},
      {"28-01-26", LDI_PasUneDate, 0},                     {"", LDI_PasUneDate, 0},
  };
  for (const auto& C : Dates) {
    SCOPED_TRACE(C.Texte);
    TJour J = 0;
    EXPECT_EQ(LireDateImport(C.Texte, &J), C.Lecture);
    EXPECT_EQ(J, C.Jour);
    EXPECT_EQ(VerifierTexteImport(nullptr, VI_Date, C.Texte), C.Lecture == LDI_Date);
  }
  int64_t Centimes = 0;
  ASSERT_TRUE(EstDecimalImport("12,5", &Centimes));
  EXPECT_EQ(Centimes, 1250);
  ASSERT_TRUE(EstDecimalImport("-0,129", &Centimes));
  EXPECT_EQ(Centimes, -12);
}

TEST_F(ImportTxt, VerificationsSurLaBase) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  struct TCas {
    TVerificationImport V;
    std::string Texte;
    bool Valide;
  };
  const std::vector<TCas> Cas = {
      {VI_Hebergement, "Chambre 1", true},
      {VI_Hebergement, "CHAMBRE 1", true},
      {VI_Hebergement, "Chambre 2", false},
      {VI_Hebergement, "", false},
      {VI_Compte, "70612", true},
      {VI_Compte, "99999", false},
      {VI_Nature, "", false},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Texte);
    EXPECT_EQ(VerifierTexteImport(B.Base.get(), C.V, C.Texte), C.Valide);
  }
}

TEST_F(ImportTxt, FichierExporteAvecTitreEtPointVirgule) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  TDonneesImportTxt D(B.Base.get());
  D.Contenu = CP("Confirmé;Nom;n°;Hébergement;Arrivée;Départ;\r\n"
                 "Oui;Dupont;;Chambre 1;10/07/2027;12/07/2027;\r\n"
                 "\r\n"
                 "Non;Martin\r\n");
  D.Separateur = ';';
  D.ImporterLigne1 = false;
  D.LireFichier();
  const TTableImport& T = D.TableCourante();
  // The trailing ";" adds no column; the widest line gives the count.
  EXPECT_EQ(D.NombreColonnes, 6);
  EXPECT_EQ(T.Nombre(), 3);  // the empty line is no row
  EXPECT_EQ(T.NombreVisibles, 2);
  EXPECT_EQ(ColonneVisible(T, 1), (std::vector<std::string>{"Dupont", "Martin"}));
  // The last cell of a CR LF line keeps no CR; the short line's missing
  // cells are empty and off.
  const TImportLigne* Premiere = T.LigneAffichee(0);
  EXPECT_EQ(Premiere->Cellule(5), "12/07/2027");
  for (int c : {0, 1, 3, 4, 5}) EXPECT_TRUE(Premiere->EstValide(c)) << c;
  EXPECT_FALSE(Premiere->EstValide(2));  // empty sale number
  const TImportLigne* Seconde = T.LigneAffichee(1);
  EXPECT_EQ(Seconde->Cellule(4), "");
  EXPECT_FALSE(Seconde->EstValide(4));
  // Fields by position: then "Ignorer" beyond the kind's fields.
  EXPECT_EQ(T.Champs, (std::vector<uint8_t>{CIS_Confirme, CIS_NomHote, CIS_NumFacture, CIS_NomHebergement,
                                            CIS_DateArrivee, CIS_DateDepart}));
  D.SetGenre(GI_Hebergement);
  EXPECT_EQ(D.TableCourante().Champs,
            (std::vector<uint8_t>{CIHb_NomHebergement, CIHb_Genre, CIHb_AvecCompteur, 0, 0, 0}));
}

TEST_F(ImportTxt, UnSeparateurAbsentDonneUneCellule) {
  TDonneesImportTxt D(nullptr);
  D.Contenu = "a;b\tc\n";
  D.LireFichier();
  EXPECT_EQ(D.NombreColonnes, 2);
  D.SetSeparateur(' ');
  EXPECT_EQ(D.NombreColonnes, 1);
  EXPECT_EQ(D.TableCourante().LigneAffichee(0)->Cellule(0), "a;b\tc");
}

TEST_F(ImportTxt, RelierUnChampEchangeLesColonnes) {
  TDonneesImportTxt D(nullptr);
  D.Contenu = "Oui\tDupont\t12\tCh\t10/07/2027\t12/07/2027\t2\n";
  D.LireFichier();
  TTableImport& T = D.TableCourante();
  const TImportLigne* L = T.LigneAffichee(0);
  // "Arrivée" on the "Départ" column: the two swap.
  EXPECT_EQ(D.ChangerChamp(5, CIS_DateArrivee), 4);
  EXPECT_EQ(T.Champs[4], CIS_DateDepart);
  EXPECT_EQ(T.Champs[5], CIS_DateArrivee);
  // The sale number on the adults' column: the column that held it takes
  // the adults; each column is checked again for its new field.
  EXPECT_EQ(D.ChangerChamp(1, CIS_NumFacture), 2);
  EXPECT_EQ(T.Champs[1], CIS_NumFacture);
  EXPECT_EQ(T.Champs[2], CIS_NomHote);
  EXPECT_FALSE(L->EstValide(1));  // "Dupont" is no number
  EXPECT_TRUE(L->EstValide(2));   // "12" is a name
  // "Ignorer" takes nothing from another column, and its cells are off.
  EXPECT_EQ(D.ChangerChamp(6, CIS_Ignorer), -1);
  EXPECT_EQ(T.ColonneChamp(CIS_NbAdulte), -1);
  EXPECT_FALSE(L->EstValide(6));
  EXPECT_EQ(T.ColonneChamp(CIS_DateArrivee), 5);
}

TEST_F(ImportTxt, CorrespondanceSansCasseAppliqueeAuxSeulesEcrituresExactes) {
  TBaseEssai B;
  B.Hebergement("Chambre 2");
  TDonneesImportTxt D(B.Base.get());
  D.Contenu = "oui\tA\t\tch. 2\nOUI\tB\t\tCh. 2\nOui\tC\t\tChambre 2\noui\tD\t\tch. 2\n";
  D.LireFichier();
  TTableImport& T = D.TableCourante();
  TTableCorrespondance& Presence = D.Correspondances[TC_Presence];
  TTableCorrespondance& Unites = D.Correspondances[TC_Hebergement];
  // Each value once whatever its case, the first writing kept.
  EXPECT_EQ(Valeurs(Presence), (std::vector<std::string>{"oui"}));
  EXPECT_EQ(Valeurs(Unites), (std::vector<std::string>{"ch. 2"}));

  Presence.Ligne(0)->ValeurKOVA = "Oui";
  D.AppliquerCorrespondance(CIS_Confirme);
  EXPECT_EQ(ColonneVisible(T, 0), (std::vector<std::string>{"Oui", "OUI", "Oui", "Oui"}));
  EXPECT_TRUE(T.LigneAffichee(0)->EstValide(0));
  EXPECT_FALSE(T.LigneAffichee(1)->EstValide(0));
  // The other writing is gathered again.
  EXPECT_EQ(Valeurs(Presence), (std::vector<std::string>{"OUI"}));

  // A mapping left without program value changes nothing.
  D.AppliquerCorrespondance(CIS_NomHebergement);
  EXPECT_EQ(T.LigneAffichee(0)->Cellule(3), "ch. 2");
  Unites.Ligne(0)->ValeurKOVA = "Chambre 2";
  D.AppliquerCorrespondance(CIS_NomHebergement);
  EXPECT_EQ(ColonneVisible(T, 3), (std::vector<std::string>{"Chambre 2", "Ch. 2", "Chambre 2", "Chambre 2"}));
  EXPECT_EQ(Valeurs(Unites), (std::vector<std::string>{"Ch. 2"}));
}

TEST_F(ImportTxt, PremiereLigneMasqueeSansPerdreLesCorrections) {
  TDonneesImportTxt D(nullptr);
  D.Contenu = CP("Confirmé\tNom\nmaybe\tDupont\n");
  D.LireFichier();
  TTableImport& T = D.TableCourante();
  EXPECT_EQ(T.NombreVisibles, 2);
  EXPECT_EQ(Valeurs(D.Correspondances[TC_Presence]), (std::vector<std::string>{CP("Confirmé"), "maybe"}));
  TImportLigne* Donnee = T.LigneAffichee(1);
  // A text that fails the check leaves the cell as it was, flagged off.
  EXPECT_FALSE(Donnee->AppliquerTexte(0, "peut-être"));
  EXPECT_EQ(Donnee->Cellule(0), "maybe");
  EXPECT_TRUE(Donnee->AppliquerTexte(0, "Non"));

  D.SetImporterLigne1(false);
  EXPECT_EQ(T.NombreVisibles, 1);
  EXPECT_EQ(T.LigneAffichee(0), Donnee);
  // A hidden line is neither imported nor gathered for mapping.
  EXPECT_TRUE(D.Correspondances[TC_Presence].Nombre() == 0);
  D.SetImporterLigne1(true);
  EXPECT_EQ(T.NombreVisibles, 2);
  EXPECT_EQ(Donnee->Cellule(0), "Non");
  EXPECT_TRUE(Donnee->EstValide(0));
}

TEST_F(ImportTxt, ImporterPermisSelonLesLignesEtLeGenre) {
  TDonneesImportTxt D(nullptr);
  EXPECT_FALSE(D.PeutImporter());  // no file
  D.Contenu = "a\tb\nc\td\n";
  D.LireFichier();
  EXPECT_TRUE(D.PeutImporter());
  D.ToutImporter = false;
  EXPECT_FALSE(D.PeutImporter());
  D.TableCourante().Selectionner(D.TableCourante().LigneAffichee(1)->Id);
  EXPECT_TRUE(D.PeutImporter());
  EXPECT_EQ(D.TableCourante().LignesAImporter(true).size(), 1u);
  // The expense lines are shown but never imported.
  D.ToutImporter = true;
  D.SetGenre(GI_Depense);
  EXPECT_EQ(D.TableCourante().Nombre(), 2);
  EXPECT_FALSE(D.PeutImporter());
}

TEST_F(ImportTxt, SejoursDEnfantsSeulsEtDUneNuit) {
  // The two adults by default only when adults, children and offered
  // persons are all none; a departure on the arrival day is one night.
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  TDonneesImportTxt D(B.Base.get());
  D.Contenu =
      "Non\tMartin\t\tChambre 1\t10/07/2027\t12/07/2027\t0\t2\t0\n"
      "Oui\tPetit\t\tChambre 1\t20/07/2027\t20/07/2027\n"
      "Non\tLeroy\t\tChambre 1\t25/07/2027\t25/07/2027\t0\t0\t1\n"
      "Non\tBlanc\t\tChambre 1\t28/07/2027\t29/07/2027\t\t1\t\n";
  D.LireFichier();
  D.ImporterSejours();
  EXPECT_TRUE(Messages.Textes().empty());
  using TNuitsPersonnes = std::tuple<TJour, TJour, int, int, int>;  // nights, adults, children, offered
  std::vector<TNuitsPersonnes> Obtenus;
  for (const TKOVAArticle* a : B->TableSejour->Articles) {
    const auto* S = static_cast<const TSejour*>(a);
    Obtenus.emplace_back(S->PremiereNuit(), S->DerniereNuit(), S->NbAdultes(), S->NbEnfants(), S->NbOfferts());
  }
  std::sort(Obtenus.begin(), Obtenus.end());
  const auto J = [](int Mois, int Jour) { return EncoderDate(2027, Mois, Jour); };
  EXPECT_EQ(Obtenus, (std::vector<TNuitsPersonnes>{{J(7, 10), J(7, 12), 0, 2, 0},
                                                   {J(7, 20), J(7, 20), 2, 0, 0},
                                                   {J(7, 25), J(7, 25), 0, 0, 1},
                                                   {J(7, 28), J(7, 29), 0, 1, 0}}));
}

// A stays file's guest cell: a civility, a space and a name, as the stays
// export writes a guest, make a guest of that civility and name, or find
// the guest of that name; any other text is the name, without civility. A
// quoted note over two lines is one line of cells, and a refusal after it
// names the file's own line.
TEST_F(ImportTxt, CiviliteDuNomDHoteEtNoteSurDeuxLignes) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  B.Hote("Leroy")->IndexCivilite = 3;
  const std::string Trente(30, 'z');
  struct TCas {
    std::string Cellule, Nom;
    uint8_t Civilite;
  };
  const std::vector<TCas> Cas = {
      {"Mme Martin", "Martin", 1},
      {"\"M. O'Brien; " + CP("Müller") + "\"", "O'Brien; " + CP("Müller"), 2},
      {"Mme et M. Durand", "Durand", 3},
      {"MME Petit", "Petit", 1},
      {"Dupont", "Dupont", 0},
      {"Mme", "Mme", 0},
      {"M.   ", "M.   ", 0},
      {"Mmes Blanc", "Mmes Blanc", 0},
      {"M.Noir", "M.Noir", 0},
      {"Mme et M. " + Trente + "y", Trente, 3},
      {"Mme Leroy", "Leroy", 3},  // the guest of the base, as it was
  };
  std::string Contenu;
  for (size_t i = 0; i < Cas.size(); ++i)
    Contenu += "Oui;" + Cas[i].Cellule + ";;Chambre 1;" + DateCourte(EncoderDate(2027, 7, 1) + static_cast<int>(i)) +
               ";" + DateCourte(EncoderDate(2027, 7, 1) + static_cast<int>(i)) + ";;;;" +
               (i == 0 ? "\"arriv\xE9" "e\r\ntardive\"" : "") + ";\r\n";
  Contenu += "Non;Vert;;Chambre 9;01/08/2027;02/08/2027;\r\n";
  TDonneesImportTxt D(B.Base.get());
  D.Contenu = Contenu;
  D.Separateur = ';';
  D.LireFichier();
  ASSERT_EQ(D.TableCourante().Nombre(), static_cast<int>(Cas.size()) + 1);
  EXPECT_EQ(D.TableCourante().LigneAffichee(0)->Cellule(9), "arriv\xE9" "e\r\ntardive");
  D.Importer();
  // Each case a line, the first on two lines of the file.
  EXPECT_EQ(D.TexteRefus(), "1 ligne n'a pas été importée :\r\nLigne " + std::to_string(Cas.size() + 2) +
                                " : Hébergement non précisé.");
  for (size_t i = 0; i < Cas.size(); ++i) {
    SCOPED_TRACE(Cas[i].Cellule);
    const TSejour* S = nullptr;
    for (const TKOVAArticle* a : B->TableSejour->Articles)
      if (static_cast<const TSejour*>(a)->PremiereNuit() == EncoderDate(2027, 7, 1) + static_cast<int>(i))
        S = static_cast<const TSejour*>(a);
    ASSERT_TRUE(S && S->Vente() && S->Vente()->Hote());
    EXPECT_EQ(S->Vente()->Hote()->Nom, Cas[i].Nom);
    EXPECT_EQ(S->Vente()->Hote()->IndexCivilite, Cas[i].Civilite);
  }
}

// Every stored table of a base: its records' Ids in Id order and in each
// index's order, and its records as written to a file.
std::vector<std::string> EtatTables(TKOVABase& B) {
  std::vector<std::string> Etat;
  for (TTableArticle* T : B.TablesStockees()) {
    std::string s = std::to_string(T->Nombre()) + " ids:";
    for (const TKOVAArticle* a : T->Articles) s += " " + std::to_string(a->Id);
    for (int k = 0; k < T->NombreIndex(); ++k) {
      s += " | " + std::to_string(k) + ":";
      for (const TKOVAArticle* a : T->Tri(k)->Articles) s += " " + std::to_string(a->Id);
    }
    TFluxMemoire F;
    T->EcrireFlux(F);
    Etat.push_back(s + " | " + F.Texte());
  }
  return Etat;
}

TEST_F(ImportTxt, SejoursImportesDUnBlocCommeLigneParLigne) {
  // The same file imported at once and line by line into two equal bases
  // gives the same records in every table, in the same index orders, with
  // the same messages. Its lines meet a guest again (Martin, and Leroy made
  // by a refused line), take nights an earlier line took (Leroy's first,
  // refused) or a stay of the base took (Petit's), give one day's sales
  // their numbers in turn (Martin's and Durand's last nights, 3 July), add
  // a stay to a sale made by an earlier line (its number 27184001) and to
  // one of the base; name units in other capitals (accented letters are
  // not folded) or none of the base; then enough lines that the additions
  // are placed on the way.
  auto Preparer = [](TBaseEssai& B) {
    B.Hebergement("Chambre 1");
    THebergement* Deux = B.Hebergement("Chambre 2");
    B.Hebergement("Chambre 3");
    B.Hebergement(CP("Gîte"));
    B.Reservation(Deux, EncoderDate(2027, 7, 10), 3);
    return B.Vente(B.Hote("Durand"), EncoderDate(2027, 6, 1))->Numero;
  };
  TBaseEssai Bloc, Ligne;
  const int32_t NumeroBase = Preparer(Bloc);
  ASSERT_EQ(Preparer(Ligne), NumeroBase);
  std::string Contenu =
      "Oui\tMartin\t\tChambre 1\t01/07/2027\t03/07/2027\t2\t0\t0\n"
      "Non\tMartin\t\tChambre 3\t01/07/2027\t02/07/2027\t1\t1\t0\n"
      "Non\tDurand\t\tChambre 3\t03/07/2027\t03/07/2027\t2\t0\t0\n"
      "Oui\tPetit\t\tChambre 2\t11/07/2027\t12/07/2027\n"
      "Non\tLeroy\t\tChambre 1\t02/07/2027\t04/07/2027\n"
      "Non\tLeroy\t\tChambre 1\t05/07/2027\t06/07/2027\t0\t3\t1\n"
      "Non\tMartin\t27184001\tChambre 3\t10/07/2027\t11/07/2027\n"
      "Oui\tDurand\t" + std::to_string(NumeroBase) + "\tChambre 2\t20/07/2027\t21/07/2027\n"
      "Non\tBlanc\t\tCHAMBRE 1\t01/08/2027\t02/08/2027\n"
      "Non\tBlanc\t\tchambre 2\t01/08/2027\t02/08/2027\n"
      "Non\tBlanc\t\tChambre 4\t01/08/2027\t02/08/2027\n"
      "Non\tBlanc\t\t" + CP("GÎTE") + "\t01/08/2027\t02/08/2027\n"
      "Non\tBlanc\t\t" + CP("gîte") + "\t01/08/2027\t02/08/2027\n";
  for (int i = 0; i < 400; ++i)
    Contenu += "Non\tFamille " + std::to_string(i % 50) + "\t\tChambre " + std::to_string(1 + i % 3) + "\t" +
               DateCourte(EncoderDate(2028, 1, 3) + 7 * (i / 3)) + "\t" +
               DateCourte(EncoderDate(2028, 1, 3) + 7 * (i / 3) + i % 4) + "\t" + std::to_string(i % 3) + "\n";
  TDonneesImportTxt DBloc(Bloc.Base.get()), DLigne(Ligne.Base.get());
  for (TDonneesImportTxt* D : {&DBloc, &DLigne}) {
    D->Contenu = Contenu;
    D->LireFichier();
  }
  DBloc.ImporterSejours();
  EXPECT_TRUE(Messages.Textes().empty());
  std::vector<std::string> RefusBloc, RefusLigne;
  for (const auto& R : DBloc.Bilan.Signalees) RefusBloc.push_back(std::to_string(R.Ligne) + " " + R.Motif);
  TBilanImport BilanLigne;
  for (TImportLigne* L : DLigne.TableCourante().LignesAImporter(false)) {
    const uint8_t R = ImporterLigneSejour(DLigne, *L);
    BilanLigne.Noter(L->NumeroLigne + 1, R == 0 ? TIssueLigne::Fait() : TIssueLigne::Signale(DLigne.MotifImport(R)));
  }
  for (const auto& R : BilanLigne.Signalees) RefusLigne.push_back(std::to_string(R.Ligne) + " " + R.Motif);
  EXPECT_EQ(RefusBloc, RefusLigne);
  // Petit's and Leroy's first stays, Chambre 4 and GÎTE.
  EXPECT_EQ(RefusBloc.size(), 4u);
  EXPECT_EQ(Bloc->TableSejour->Nombre(), 1 + 6 + 3 + 400);
  const std::vector<std::string> EtatLigne = EtatTables(*Ligne);
  const std::vector<std::string> EtatBloc = EtatTables(*Bloc);
  ASSERT_EQ(EtatBloc.size(), EtatLigne.size());
  for (size_t i = 0; i < EtatBloc.size(); ++i) EXPECT_EQ(EtatBloc[i], EtatLigne[i]) << "table " << i;
}

// Guests, receipts and units imported at once and line by line into two
// equal bases give the same records in every table, in the same index
// orders, with the same refusals. The guests' lines make guests of one name
// twice and find them again, take the day's codes where the base's leave a
// gap, then after the highest, around a code a line gives and after a guest
// given its own Id; the receipts' lines number the day's sales around a
// number a line gives up to the day's thousandth (the lines past it
// reported); the units' lines name units and kinds in other
// capitals; cities, countries and companies are met again in other
// capitals; then enough lines that the additions are placed on the way.
TEST_F(ImportTxt, HotesRecettesEtHebergementsImportesDUnBlocCommeLigneParLigne) {
  struct TCas {
    const char* Nom;
    TGenreImport Genre;
    std::function<std::string(TBaseEssai&)> Preparer;  // the file, for that base
    std::function<uint8_t(TDonneesImportTxt&, TImportLigne&)> Ligne;
    std::function<void(TBaseEssai&)> Verifier;
  };
  // The day's code prefix (YYDDD) of the guests made today.
  const auto Prefixe = [](TBaseEssai& B) { return B->TableHote->HotePosition(0)->Code.substr(0, 5); };
  const auto HoteNomme = [](TBaseEssai& B, const std::string& Nom, const std::string& Prenom) -> const THote* {
    for (const TKOVAArticle* a : B->TableHote->Articles)
      if (const auto* H = static_cast<const THote*>(a); H->Nom == Nom && H->Prenom == Prenom) return H;
    return nullptr;
  };
  const std::vector<TCas> Cas = {
      {"hôtes", GI_Hote,
       [&](TBaseEssai& B) {
         B.Hote("Avant Un");
         THote* Deux = B.Hote("Avant Deux");
         B.Hote("Avant Trois");
         const std::string P = Prefixe(B);
         B->TableHote->CreerHote("Avant Cinq", P + "005", 0);
         B.Hote("Martin", "Anne");
         B->TableHote->SupprimerHote(Deux);
         std::string T =
             "\t\t\tM.\tDurand\t\t\t\t\tparis\tfrance\n"
             "\t\t\t\tDURAND\n"
             "\t\t\tMme\tMartin\tPaul\t\t\t\t" + CP("Nîmes") + "\n"
             "\t\t\t\tMartin\t\t\t\t\t" + CP("NÎMES") + "\n"
             "\t" + P + "008\t\t\tLeroy\tJean\n"
             "\t\t\t\tLeroy\tLuc\n"
             "500\t\t\t\tPetit\n"
             "500\t\t\t\tPetit Deux\n"
             "\t" + P + "001\t\t\tCode pris\n"
             "\t\t\t\t\tSans nom\n"
             "\t\t\t\tBlanc\t\t\t\t\t\t\t\t\t\t\tacme\n"
             "\t\t\t\tNoir\t\t\t\t\t\t\t\t\t\t\tACME\n";
         for (int i = 0; i < 400; ++i)
           T += "\t\t\t\tFamille " + std::to_string(i % 120) + "\tPrenom " + std::to_string(i % 7) + "\t" +
                std::to_string(i % 3) + " rue\t\t\tVille " + std::to_string(i % 40) + "\tPays " +
                std::to_string(i % 9) + "\t\t\t\t\tSOCIETE " + std::to_string(i % 11) + "\n";
         return T;
       },
       ImporterLigneHote,
       [&](TBaseEssai& B) {
         const std::string P = Prefixe(B);
         const std::vector<std::tuple<std::string, std::string, std::string>> Codes = {
             {"Durand", "", P + "002"}, {"Martin", "Paul", P + "006"}, {"Martin", "", P + "007"},
             {"Leroy", "Jean", P + "008"}, {"Leroy", "Luc", P + "009"}, {"Petit", "", P + "010"},
             {"Blanc", "", P + "011"}, {"Noir", "", P + "012"}};
         for (const auto& [Nom, Prenom, Code] : Codes) {
           SCOPED_TRACE(Nom + " " + Prenom);
           const THote* H = HoteNomme(B, Nom, Prenom);
           ASSERT_NE(H, nullptr);
           EXPECT_EQ(H->Code, Code);
         }
         EXPECT_EQ(HoteNomme(B, "Petit", "")->Id, 500);
         EXPECT_EQ(HoteNomme(B, "Code pris", ""), nullptr);
         EXPECT_EQ(HoteNomme(B, "Durand", "")->NomVille(), "Paris");
         EXPECT_EQ(HoteNomme(B, "Blanc", "")->IdSociete, HoteNomme(B, "Noir", "")->IdSociete);
       }},
      {"recettes", GI_Recette,
       [&](TBaseEssai& B) {
         TSupplement* Lit = B->TableSupplement->NouveauSupplement();
         B->TableSupplement->Renommer(Lit, CP("Lit bébé"));
         const int32_t Pris = B.Vente(B.Hote("Bernard"), Aujourdhui())->Numero;
         std::string T =
             "\t\t10,00\t\t\t\tRecette\t" + CP("Léa") + "\t\t\t\tParis\tFrance\t" + CP("Lit bébé") + "\n"
             "\t\t\t\t\t\tRECETTE\t" + CP("Léa") + "\n"
             "\t\t\t\t\t\tRecette\tPaul\t\t\t\tPARIS\n" +
             std::to_string(Pris + 5) + "\t\t\t\t\t\tNumero donne\n"
             "\t\t\t\t\t\tApres\n"
             "\t\t\t\t\t\tApres\tDeux\n" +
             std::to_string(Pris) + "\t01/03/2026\t\t\t\t\tDoublon\n"
             "\t01/03/2026\n";
         for (int i = 0; i < 400; ++i)
           T += "\t" + DateCourte(EncoderDate(2026, 3, 1) + i % 20) + "\t\t\t\t\tClient " +
                std::to_string(i % 60) + "\t\t\t\t\tVille " + std::to_string(i % 13) + "\tpays " +
                std::to_string(i % 5) + "\t" + (i % 2 ? CP("LIT BÉBÉ") : CP("Lit bébé")) + "\n";
         // Today's sequences go up to the thousandth, the lines after it
         // reported.
         for (int i = 0; i < 1000; ++i) T += "\t\t\t\t\t\tDu jour " + std::to_string(i % 30) + "\n";
         return T;
       },
       ImporterLigneRecette,
       [&](TBaseEssai& B) {
         // Today's sequences in the order the sales were made: Bernard's,
         // the lines', the one a line gives, the lines' around it; then up
         // to the thousandth (on four digits), no further.
         std::vector<int32_t> Suites;
         for (const TKOVAArticle* a : B->TableVente->Articles)
           if (const auto* V = static_cast<const TVente*>(a); V->Date == Aujourdhui())
             Suites.push_back(V->Numero < 100000000 ? V->Numero % 1000 : V->Numero % 10000);
         std::vector<int32_t> Attendues = {1, 2, 3, 4, 6, 5, 7};
         for (int32_t n = 8; n <= TTableVente::VentesParJourMax; ++n) Attendues.push_back(n);
         EXPECT_EQ(Suites, Attendues);
         EXPECT_NE(HoteNomme(B, "Recette", CP("Léa")), HoteNomme(B, "Recette", "Paul"));
       }},
      {"recettes du jour, des ventes des jours suivants dans la base", GI_Recette,
       [&](TBaseEssai& B) {
         // A later day's number sorts between today's 999 and 1000.
         B.Vente(B.Hote("Plus tard"), EncoderDate(2027, 3, 1));
         std::string T = "\t\t\t\t\t\t\tSans nom\n";
         for (int i = 0; i < 1003; ++i) T += "\t\t\t\t\t\tDu jour " + std::to_string(i % 30) + "\n";
         return T;
       },
       ImporterLigneRecette, [](TBaseEssai&) {}},
      {"hébergements", GI_Hebergement,
       [&](TBaseEssai& B) {
         B.Hebergement("Chambre 1");
         std::string T = "chambre 1\tChambre\tOui\n"
                         "Roulotte A\troulotte\tOui\n"
                         "Roulotte B\tROULOTTE\tNon\n"
                         "ROULOTTE A\tx\tNon\n"
                         "\tVilla\tNon\n"
                         "Cabane\t\tOui\n"
                         "Cabane 2\t\tNon\n" +
                         CP("Gîte 1\tgîte\tNon\n");
         for (int i = 0; i < 400; ++i)
           T += "Logement " + std::to_string(i % 350) + "\tGenre " + std::to_string(i % 6) + "\tOui\n";
         return T;
       },
       ImporterLigneHebergement,
       [&](TBaseEssai& B) {
         const THebergement* A = B->TableHebergement->HebergementParNom("Roulotte A");
         const THebergement* Bb = B->TableHebergement->HebergementParNom("Roulotte B");
         ASSERT_TRUE(A && Bb);
         EXPECT_EQ(A->IdGenre, Bb->IdGenre);
         EXPECT_EQ(B->TableHebergement->HebergementParNom("Cabane")->IdGenre,
                   B->TableHebergement->HebergementParNom("Cabane 2")->IdGenre);
         EXPECT_EQ(B->TableGenreHebergement->ChercherParId(B->TableHebergement->HebergementParNom(CP("Gîte 1"))->IdGenre)
                       ->Nom,
                   CP("Gîte"));
       }},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseEssai Bloc, Ligne;
    const std::string Contenu = C.Preparer(Bloc);
    ASSERT_EQ(C.Preparer(Ligne), Contenu);
    TDonneesImportTxt DBloc(Bloc.Base.get()), DLigne(Ligne.Base.get());
    for (TDonneesImportTxt* D : {&DBloc, &DLigne}) {
      D->Genre = C.Genre;
      D->Contenu = Contenu;
      D->LireFichier();
    }
    DBloc.Importer();
    EXPECT_TRUE(Messages.Textes().empty());
    std::vector<std::string> RefusBloc, RefusLigne;
    for (const auto& R : DBloc.Bilan.Signalees) RefusBloc.push_back(std::to_string(R.Ligne) + " " + R.Motif);
    TBilanImport BilanLigne;
    for (TImportLigne* L : DLigne.TableCourante().LignesAImporter(false)) {
      DLigne.MotifModele.clear();
      const uint8_t R = C.Ligne(DLigne, *L);
      BilanLigne.Noter(L->NumeroLigne + 1, R == 0 ? TIssueLigne::Fait() : TIssueLigne::Signale(DLigne.MotifImport(R)));
    }
    for (const auto& R : BilanLigne.Signalees) RefusLigne.push_back(std::to_string(R.Ligne) + " " + R.Motif);
    EXPECT_EQ(RefusBloc, RefusLigne);
    EXPECT_TRUE(DBloc.Bilan.Complet());
    EXPECT_FALSE(RefusBloc.empty());
    const std::vector<std::string> EtatLigne = EtatTables(*Ligne);
    const std::vector<std::string> EtatBloc = EtatTables(*Bloc);
    ASSERT_EQ(EtatBloc.size(), EtatLigne.size());
    for (size_t i = 0; i < EtatBloc.size(); ++i) EXPECT_EQ(EtatBloc[i], EtatLigne[i]) << "table " << i;
    C.Verifier(Bloc);
  }
}

// Guests and receipts that share one surname, written in other capitals,
// near it or with accented capitals (not folded), with first names and
// address lines given or not: imported at once (each line looks its name
// up among the guests by name) and line by line (each line walks the
// guests of its name), the same guests are found, the same questions asked
// among several (answered in turn: none, then the first found by name and
// details) and the same records made.
TEST_F(ImportTxt, LesHomonymesDUnNomDUnBlocCommeLigneParLigne) {
  const std::string Noms[] = {"Martin", "MARTIN", "martin", "Martins", CP("Martin É"), CP("martin é")};
  const std::string Prenoms[] = {"", "Anne", "ANNE", "Annie"};
  const std::string Adresses[] = {"", "1 rue Haute", "1 RUE HAUTE"};
  auto Ligne = [&](int i, bool Recette) {
    const std::string N = Noms[size_t(i) % std::size(Noms)], P = Prenoms[size_t(i / 2) % std::size(Prenoms)],
                      A1 = Adresses[size_t(i / 3) % std::size(Adresses)], A2 = i % 7 == 0 ? "B" : "";
    return Recette ? "\t01/03/2026\t10,00\t\t\t\t" + N + "\t" + P + "\t" + A1 + "\t" + A2 + "\n"
                   : "\t\t\t\t" + N + "\t" + P + "\t" + A1 + "\t" + A2 + "\n";
  };
  for (const TGenreImport Genre : {GI_Hote, GI_Recette}) {
    SCOPED_TRACE(Genre == GI_Hote ? "hôtes" : "recettes");
    TBaseEssai Bloc, Ligne_;
    std::string Contenu;
    for (int i = 0; i < 240; ++i) Contenu += Ligne(i, Genre == GI_Recette);
    std::vector<std::string> Questions[2];
    TDonneesImportTxt DBloc(Bloc.Base.get()), DLigne(Ligne_.Base.get());
    int k = 0;
    for (TDonneesImportTxt* D : {&DBloc, &DLigne}) {
      D->Genre = Genre;
      D->Contenu = Contenu;
      D->LireFichier();
      std::vector<std::string>& Q = Questions[k++];
      TKOVABase* B = D == &DBloc ? Bloc.Base.get() : Ligne_.Base.get();
      D->ConfirmerHoteExistant = [&Q, B](const std::string& N, const std::string& P, const std::string& A1,
                                         const std::string& A2) -> THote* {
        Q.push_back(N + "|" + P + "|" + A1 + "|" + A2);
        return Q.size() % 2 ? nullptr : B->TableHote->ChercherHote(N, P, A1, A2);
      };
    }
    DBloc.Importer();
    // The same lines reported: the guests' lines taken as a guest already
    // made; every receipt's line makes its sale.
    std::vector<int32_t> Reprises;
    for (TImportLigne* L : DLigne.TableCourante().LignesAImporter(false))
      if ((Genre == GI_Hote ? ImporterLigneHote(DLigne, *L) : ImporterLigneRecette(DLigne, *L)) != 0)
        Reprises.push_back(L->NumeroLigne + 1);
    EXPECT_EQ(Questions[0], Questions[1]);
    EXPECT_GT(Questions[0].size(), 10u);
    std::vector<int32_t> Signalees;
    for (const auto& R : DBloc.Bilan.Signalees) {
      Signalees.push_back(R.Ligne);
      EXPECT_EQ(R.Motif, "Cet hôte existe déjà : rien n'est créé.");
    }
    EXPECT_EQ(Signalees, Reprises);
    EXPECT_EQ(Signalees.empty(), Genre == GI_Recette);
    EXPECT_TRUE(DBloc.Bilan.Complet());
    const std::vector<std::string> EtatLigne = EtatTables(*Ligne_);
    const std::vector<std::string> EtatBloc = EtatTables(*Bloc);
    ASSERT_EQ(EtatBloc.size(), EtatLigne.size());
    for (size_t i = 0; i < EtatBloc.size(); ++i) EXPECT_EQ(EtatBloc[i], EtatLigne[i]) << "table " << i;
  }
}

// Lines refused for each reason, among them lines naming guests the base
// does not know: the base's tables are
// as they were, record for record and byte for byte, and each refusal is
// listed once with its line.
TEST_F(ImportTxt, LesLignesRefuseesNeLaissentRienDansLaBase) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  THebergement* Deux = B.Hebergement("Chambre 2");
  B.Reservation(Deux, EncoderDate(2027, 7, 10), 3);
  const std::vector<std::string> Avant = EtatTables(*B);
  TDonneesImportTxt D(B.Base.get());
  D.Contenu =
      "Non\tNouveau Un\t\tChambre 1\tx\t12/07/2027\n"
      "Non\tNouveau Deux\t\tChambre 1\t10/07/2027\ty\n"
      "Non\tNouveau Trois\t\tChambre 1\t12/07/2027\t10/07/2027\n"
      "Non\t\t\tChambre 1\t10/07/2027\t12/07/2027\n"
      "Non\tNouveau Quatre\t\tChambre 9\t10/07/2027\t12/07/2027\n"
      "Non\tNouveau Cinq\t\t\t10/07/2027\t12/07/2027\n"
      "Non\tNouveau Six\t\tChambre 2\t11/07/2027\t11/07/2027\t2\t1\t1\n";
  D.LireFichier();
  D.Importer();
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(D.TexteRefus(),
            "7 lignes n'ont pas été importées :\r\n"
            "Ligne 1 : Date d'arrivée erronée.\r\n"
            "Ligne 2 : Date de départ erronée.\r\n"
            "Ligne 3 : Date de départ erronée.\r\n"
            "Ligne 4 : Hôte non précisé.\r\n"
            "Ligne 5 : Hébergement non précisé.\r\n"
            "Ligne 6 : Hébergement non précisé.\r\n"
            "Ligne 7 : Hébergement occupé.");
  const std::vector<std::string> Apres = EtatTables(*B);
  ASSERT_EQ(Apres.size(), Avant.size());
  for (size_t i = 0; i < Avant.size(); ++i) EXPECT_EQ(Apres[i], Avant[i]) << "table " << i;
}

// The stays export opened in a French spreadsheet and saved back as
// ".csv": its dates come back as "dd/mm/yy", its trailing separators and
// unneeded quotes gone, in UTF-8. Every stay is imported on its own nights
// of this century, across a year's end and a leap day.
TEST_F(ImportTxt, SejoursExportesRelusDUnTableurAnneesSurDeuxChiffres) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  B.Hebergement("Chambre 2");
  TDonneesImportTxt D(B.Base.get());
  // By its absolute path: __FILE__ is relative to the build folder when the
  // compiler cache rewrites the paths.
  const std::string Chemin = std::string(KOVA_TABLEUR_ESSAI) + "/sejours-tableur.csv";
  ASSERT_TRUE(D.ChargerFichier(Chemin)) << Chemin;
  D.Separateur = ';';
  D.ImporterLigne1 = false;
  D.LireFichier();
  // The export's columns: presence, code, guest, invoice, unit, arrival,
  // departure, origin, nights, adults' and children's nights, note.
  const uint8_t Champs[] = {CIS_Confirme, 0, CIS_NomHote, 0, CIS_NomHebergement, CIS_DateArrivee,
                            CIS_DateDepart, 0, 0, 0, 0, CIS_Commentaire};
  for (int c = 0; c < 12; ++c) D.ChangerChamp(c, Champs[c]);
  TTableCorrespondance& Presence = D.Correspondances[TC_Presence];
  for (int i = 0; i < Presence.Nombre(); ++i)
    Presence.Ligne(i)->ValeurKOVA = Presence.Ligne(i)->ValeurImportee == "O" ? "Oui" : "Non";
  D.AppliquerCorrespondance(CIS_Confirme);
  const TTableImport& T = D.TableCourante();
  for (int i = 0; i < T.NombreVisibles; ++i)
    for (const int c : {5, 6}) EXPECT_TRUE(T.LigneAffichee(i)->EstValide(c)) << T.LigneAffichee(i)->Cellule(c);
  D.Importer();
  EXPECT_EQ(D.TexteRefus(), "");
  const struct {
    std::string Hote;
    const char* Unite;
    TJour Premiere, Derniere;
    bool Confirme;
  } Attendus[] = {
      {"Martin", "Chambre 1", EncoderDate(2026, 1, 28), EncoderDate(2026, 1, 30), true},
      {"Durand", "Chambre 2", EncoderDate(2025, 12, 30), EncoderDate(2026, 1, 2), false},
      {"Petit", "Chambre 1", EncoderDate(2028, 2, 28), EncoderDate(2028, 3, 1), true},
      {"Leroy", "Chambre 2", EncoderDate(2026, 7, 5), EncoderDate(2026, 7, 5), true},
      {"Blanc", "Chambre 1", EncoderDate(2099, 12, 31), EncoderDate(2099, 12, 31), false},
      {CP("Noël"), "Chambre 2", EncoderDate(2000, 1, 1), EncoderDate(2000, 1, 3), true},
  };
  ASSERT_EQ(B->TableSejour->Nombre(), static_cast<int>(std::size(Attendus)));
  for (const auto& A : Attendus) {
    SCOPED_TRACE(A.Hote);
    const TSejour* S = nullptr;
    for (const TKOVAArticle* a : B->TableSejour->Articles)
      if (const auto* R = static_cast<const TSejour*>(a); R->Vente() && R->Vente()->Hote() &&
                                                           R->Vente()->Hote()->Nom == A.Hote)
        S = R;
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->NomHebergement(), A.Unite);
    EXPECT_EQ(DateCourte(S->PremiereNuit()), DateCourte(A.Premiere));
    EXPECT_EQ(DateCourte(S->DerniereNuit()), DateCourte(A.Derniere));
    EXPECT_EQ(S->Confirme != 0, A.Confirme);
  }
}

// A four-digit year out of 1900 to 2099 refuses its stay or receipt line
// with that reason, and the line's number; nothing of it is made, and a
// receipt is not dated today instead.
TEST_F(ImportTxt, UneAnneeHorsDesAnneesPrisesRefuseSaLigne) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  const std::vector<std::string> Avant = EtatTables(*B);
  TDonneesImportTxt D(B.Base.get());
  D.Contenu =
      "Non\tUn\t\tChambre 1\t28/01/0026\t30/01/2026\n"
      "Non\tDeux\t\tChambre 1\t28/01/2026\t30/01/0026\n"
      "Non\tTrois\t\tChambre 1\t31/12/1899\t02/01/1900\n";
  D.LireFichier();
  D.Importer();
  EXPECT_EQ(D.TexteRefus(),
            "3 lignes n'ont pas été importées :\r\n"
            "Ligne 1 : Date d'arrivée erronée : l'année doit être comprise entre 1900 et 2099.\r\n"
            "Ligne 2 : Date de départ erronée : l'année doit être comprise entre 1900 et 2099.\r\n"
            "Ligne 3 : Date d'arrivée erronée : l'année doit être comprise entre 1900 et 2099.");
  D.SetGenre(GI_Recette);
  D.Contenu = "\t28/01/0026\t10,00\t\t\t\tMartin\n\t01/01/2100\t10,00\t\t\t\tDurand\n";
  D.LireFichier();
  D.Importer();
  EXPECT_EQ(D.TexteRefus(),
            "2 lignes n'ont pas été importées :\r\n"
            "Ligne 1 : Date erronée : l'année doit être comprise entre 1900 et 2099.\r\n"
            "Ligne 2 : Date erronée : l'année doit être comprise entre 1900 et 2099.");
  const std::vector<std::string> Apres = EtatTables(*B);
  ASSERT_EQ(Apres.size(), Avant.size());
  for (size_t i = 0; i < Avant.size(); ++i) EXPECT_EQ(Apres[i], Avant[i]) << "table " << i;
}

// A file as a spreadsheet saves it: UTF-8, with or without its byte order
// mark, fields between quotes; and the program's own Windows-1252 files.
TEST(ContenuImportTxt, UTF8EtChampsEntreGuillemets) {
  struct TCas {
    std::string Octets, Attendu;
    bool Transcrit;
  };
  for (const TCas& C : std::vector<TCas>{
           {"\xEF\xBB\xBF" "Cr\xC3\xA9" "dit;37,81\r\n", "Cr\xE9" "dit;37,81\r\n", false},
           {"Esp\xC3\xA8" "ce", "Esp\xE8" "ce", false},
           {"Esp\xE8" "ce", "Esp\xE8" "ce", false},
           // A letter and its separate accent are the code page's letter.
           {"Jose\xCC\x81;Le\xCC\x81on", "Jos\xE9;L\xE9on", false},
           {"plain;ascii", "plain;ascii", false},
           {"\xC5\x81ukasz;\xC5\x9E" "ahin;\xE9\xBB\x84", "Lukasz;Sahin;?", true},
           {"\xEF\xBB\xBF\x80", "?", true},
       }) {
    SCOPED_TRACE(C.Attendu);
    bool Transcrit = !C.Transcrit;
    EXPECT_EQ(ContenuImportCp1252(C.Octets, &Transcrit), C.Attendu);
    EXPECT_EQ(Transcrit, C.Transcrit);
  }
  struct TLigne {
    std::string Ligne;
    std::vector<std::string> Cellules;
  };
  for (const TLigne& L : std::vector<TLigne>{
           {"\"37,81\";\"a;b\";c;", {"37,81", "a;b", "c"}},
           {"\"dit \"\"oui\"\"\";x", {"dit \"oui\"", "x"}},
           {"\"\";\"\";", {"", ""}},
           {"\"ouvert;sans fin", {"\"ouvert", "sans fin"}},
           {"\"a\"b;c", {"ab", "c"}},
           {"a\"b\";c", {"a\"b\"", "c"}},
       }) {
    SCOPED_TRACE(L.Ligne);
    EXPECT_EQ(DecouperLigneImport(L.Ligne, ';'), L.Cellules);
    EXPECT_EQ(CompterColonnes(L.Ligne, ';'), static_cast<int>(L.Cellules.size()));
  }
}

TEST_F(ImportTxt, ValeursDesListesDeChoix) {
  TBaseEssai B;
  B.Hebergement("Chambre 1");
  struct TCas {
    TGenreCorrespondance Genre;
    int Position;
    std::string Valeur;
  };
  const std::vector<TCas> Cas = {
      {GC_Presence, 0, "Oui"}, {GC_Presence, 1, "Non"},     {GC_Presence, 2, ""},
      {GC_Civilite, 0, ""},    {GC_Civilite, 3, "Mme et M."}, {GC_Civilite, -1, ""},
      {GC_Hebergement, 0, "Chambre 1"}, {GC_Hebergement, 1, ""},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Genre) + " " + std::to_string(C.Position));
    EXPECT_EQ(ValeurCorrespondance(B.Base.get(), C.Genre, C.Position), C.Valeur);
  }
}

}  // namespace

// Every import accounts for its lines: each line read is a record made or a
// line reported with its reason. The receipts of one day past what its
// sale numbers hold, lines of one surname that give their own details after
// one that gives none, and every import of lines the program makes, each
// with lines made and lines reported.
namespace {

class BilanImport : public TestKova {};

std::string MotifJourPlein(TJour Jour) {
  return "Plus de numéro de vente libre le " + DateCourte(Jour) + " : un jour compte au plus " +
         std::to_string(TTableVente::VentesParJourMax) + " ventes.";
}

// A receipts file without dates takes today (the pinned clock's): its
// 1,200 lines give the day's 1,000 sales, the 200 after them reported with
// the day's reason and no guest left for them, whether or not a later
// day's sale sorts between the day's three- and four-digit numbers. No box
// while the lines are imported.
TEST_F(BilanImport, LesRecettesDUnJourAuDelaDeSesNumerosSontSignalees) {
  for (const bool VenteSuivante : {false, true}) {
    SCOPED_TRACE(VenteSuivante ? "une vente d'un jour suivant" : "le jour seul");
    Messages.Vider();
    TBaseEssai B;
    if (VenteSuivante) B.Vente(B.Hote("Plus tard"), Aujourdhui() + 1);
    const int Ventes = B->TableVente->Nombre(), Hotes = B->TableHote->Nombre();
    TDonneesImportTxt D(B.Base.get());
    D.Genre = GI_Recette;
    for (int i = 0; i < 1200; ++i) D.Contenu += "\t\t\t\t\t\tClient " + std::to_string(i) + "\n";
    D.LireFichier();
    D.Importer();
    EXPECT_EQ(D.Bilan.Lues, 1200);
    EXPECT_EQ(D.Bilan.Faites, B->TableVente->Nombre() - Ventes);
    EXPECT_EQ(D.Bilan.Faites, TTableVente::VentesParJourMax);
    EXPECT_TRUE(D.Bilan.Complet());
    ASSERT_EQ(D.Bilan.Signalees.size(), 200u);
    for (size_t i = 0; i < D.Bilan.Signalees.size(); ++i) {
      EXPECT_EQ(D.Bilan.Signalees[i].Ligne, static_cast<int32_t>(1001 + i));
      EXPECT_EQ(D.Bilan.Signalees[i].Motif, MotifJourPlein(Aujourdhui()));
    }
    EXPECT_EQ(D.TexteRefus().substr(0, 90), ("200 lignes n'ont pas été importées :\r\nLigne 1001 : " +
                                             MotifJourPlein(Aujourdhui())).substr(0, 90));
    EXPECT_EQ(B->TableHote->Nombre(), Hotes + 1000);
    // Each of today's sales numbered once, within the day's layout.
    std::set<int32_t> Numeros;
    for (const TKOVAArticle* a : B->TableVente->Articles)
      if (const auto* V = static_cast<const TVente*>(a); V->Date == Aujourdhui()) {
        EXPECT_GT(V->Numero, 0);
        EXPECT_TRUE(Numeros.insert(V->Numero).second) << V->Numero;
      }
    EXPECT_EQ(Numeros.size(), 1000u);
    EXPECT_TRUE(Messages.Textes().empty());
  }
}

// A first line of a surname that gives no first name nor address makes its
// guest; the lines after it that give their own details are other people
// and make their own guests (a guest who lacks a detail a line gives is not
// that line's person). A line giving the details of a guest made before,
// in other capitals, is that guest: a guests line then makes nothing and
// is reported, a receipt line makes its sale for that guest.
TEST_F(BilanImport, DesDetailsVidesNePrennentPasLesLignesQuiEnDonnent) {
  struct TLigne {
    const char *Prenom, *Adresse;
    int Hote;  // the guest it is (its place among the guests made)
  };
  const std::vector<TLigne> Lignes = {{"", "", 0},          {"Jean", "1 rue Haute", 1}, {"Paul", "2 rue Basse", 2},
                                      {"JEAN", "1 RUE HAUTE", 1}, {"", "3 rue du Port", 3}, {"Jean", "4 place Neuve", 4},
                                      {"Anne", "", 5}};
  for (const TGenreImport Genre : {GI_Hote, GI_Recette}) {
    SCOPED_TRACE(Genre == GI_Hote ? "hôtes" : "recettes");
    TBaseEssai B;
    TDonneesImportTxt D(B.Base.get());
    D.Genre = Genre;
    for (const TLigne& L : Lignes)
      D.Contenu += Genre == GI_Hote ? "\t\t\t\tDupont\t" + std::string(L.Prenom) + "\t" + L.Adresse + "\n"
                                    : "\t01/03/2026\t10,00\t\t\t\tDupont\t" + std::string(L.Prenom) + "\t" + L.Adresse + "\n";
    D.LireFichier();
    int Questions = 0;
    D.ConfirmerHoteExistant = [&](const std::string&, const std::string&, const std::string&,
                                  const std::string&) -> THote* {
      ++Questions;
      return nullptr;
    };
    D.Importer();
    EXPECT_EQ(Questions, 0);
    ASSERT_EQ(B->TableHote->Nombre(), 6);
    std::vector<const THote*> Hotes;
    for (const TKOVAArticle* a : B->TableHote->Articles) Hotes.push_back(static_cast<const THote*>(a));
    for (size_t i = 0; i < Lignes.size(); ++i) {
      const TLigne& L = Lignes[i];
      SCOPED_TRACE(i);
      const THote* H = Hotes[static_cast<size_t>(L.Hote)];
      EXPECT_EQ(MajusculesAZ(H->Prenom), MajusculesAZ(L.Prenom));
      EXPECT_EQ(MajusculesAZ(H->Adresse1), MajusculesAZ(L.Adresse));
    }
    if (Genre == GI_Hote) {
      EXPECT_EQ(D.Bilan.Faites, 6);
      EXPECT_EQ(D.Bilan.Signalees,
                (std::vector<TBilanImport::TLigneSignalee>{{4, "Cet hôte existe déjà : rien n'est créé."}}));
    } else {
      EXPECT_EQ(D.Bilan.Faites, 7);
      EXPECT_TRUE(D.Bilan.Signalees.empty());
      // Each sale its line's guest.
      ASSERT_EQ(B->TableVente->Nombre(), 7);
      for (size_t i = 0; i < Lignes.size(); ++i)
        EXPECT_EQ(B->TableVente->Vente(static_cast<int>(i))->IdHote, Hotes[static_cast<size_t>(Lignes[i].Hote)]->Id)
            << i;
    }
  }
}

// Every import of lines the program makes, each given lines that make
// their record and lines that cannot (among them, where the kind has one,
// a line whose record the model refuses, and a line taken as a record the
// base holds): the lines read are those chosen, the records made are those
// the base gained, and each other line is reported with a reason.
TEST_F(BilanImport, ChaqueImportRendCompteDeChaqueLigne) {
  // A departure day whose sale numbers are spent.
  const TJour Plein = EncoderDate(2027, 7, 20);
  const auto Remplir = [&](TBaseEssai& B) {
    TImportTables Import(B->TablesStockees());
    for (int i = 0; i < TTableVente::VentesParJourMax; ++i) ASSERT_NE(B->TableVente->CreerVente(0, Plein, 0), nullptr);
  };
  for (int k = 0; k < NombreImportsLignes; ++k) {
    const auto Import = static_cast<TImportLignes>(k);
    SCOPED_TRACE(k);
    Messages.Vider();
    TBaseEssai B;
    THebergement* Ch1 = B.Hebergement("Chambre 1");
    THebergement* Ch2 = B.Hebergement("Chambre 2");
    B.Hebergement("Chambre 3");
    // What the import makes: a count of the base's records, before and after.
    std::function<int()> Records;
    TBilanImport Bilan;
    int64_t Choisies = 0;
    const auto Texte = [&](TGenreImport Genre, const std::string& Contenu) {
      TDonneesImportTxt D(B.Base.get());
      D.Genre = Genre;
      D.Contenu = Contenu;
      D.LireFichier();
      Choisies = static_cast<int64_t>(D.TableCourante().LignesAImporter(false).size());
      const int Avant = Records();
      D.Importer();
      EXPECT_EQ(D.Bilan.Faites, Records() - Avant);
      Bilan = D.Bilan;
    };
    switch (Import) {
      case IL_Sejours:
        Remplir(B);
        Records = [&] { return B->TableSejour->Nombre(); };
        Texte(GI_Sejour,
              "Oui\tMartin\t\tChambre 1\t01/07/2027\t03/07/2027\n"  // made
              "Oui\tMartin\t\tChambre 1\t02/07/2027\t04/07/2027\n"  // the unit taken
              "Oui\tDurand\t\tChambre 9\t01/07/2027\t03/07/2027\n"  // no such unit
              "Oui\tPetit\t\tChambre 2\t18/07/2027\t20/07/2027\n"   // its day's numbers spent
              "Oui\tBlanc\t\tChambre 3\t10/08/2027\t12/08/2027\n");  // made
        break;
      case IL_Hebergements:
        Records = [&] { return B->TableHebergement->Nombre(); };
        Texte(GI_Hebergement, "Roulotte\tRoulotte\tNon\nchambre 1\tChambre\tNon\n\tVilla\tNon\nCabane\t\tOui\n");
        break;
      case IL_Hotes:
        B.Hote("Martin", "Anne");
        Records = [&] { return B->TableHote->Nombre(); };
        Texte(GI_Hote,
              "\t\t\t\tMartin\tANNE\n"  // the guest the base holds
              "\t\t\t\tMartin\tPaul\n"
              "\t\t\t\t\tSans nom\n"
              "\t\t\t\tMartin\n"  // two guests of that name, none confirmed: a new one
              "\t\t\t\tLeroy\n");
        break;
      case IL_Recettes: {
        Remplir(B);
        const int32_t Pris = B.Vente(B.Hote("Bernard"), EncoderDate(2027, 7, 1))->Numero;
        Records = [&] { return B->TableVente->Nombre(); };
        Texte(GI_Recette, "\t01/07/2027\t\t\t\t\tClient\n"
                          "\t20/07/2027\t\t\t\t\tJour plein\n" +
                              std::to_string(Pris) + "\t01/07/2027\t\t\t\t\tNumero pris\n"
                              "\t01/07/2027\t\t\t\t\t\tSans nom\n"
                              "\t01/07/0027\t\t\t\t\tAn 27\n"
                              "\t\t\t\t\t\tAujourd'hui\n");
        break;
      }
      case IL_Depenses:
        Records = [&] { return B->TableDepense->Nombre(); };
        Texte(GI_Depense, "01/07/2027\tCB\t606\tFournitures\tBureau\t\t\t\t12,00\n"
                          "02/07/2027\tCB\t606\tFournitures\tBureau\t\t\t\t8,00\n");
        break;
      case IL_Calendrier: {
        Remplir(B);
        B->DebutPeriode = EncoderDate(2027, 7, 1);
        B->FinPeriode = EncoderDate(2027, 8, 31);
        const auto Evenement = [](const std::string& Debut, const std::string& Fin, const std::string& Hote,
                                  const std::string& Lieu) {
          return "BEGIN:VEVENT\r\nDTSTART:" + Debut + "\r\nDTEND:" + Fin + "\r\nSUMMARY:" + Hote +
                 "\r\nLOCATION:" + Lieu + "\r\nEND:VEVENT\r\n";
        };
        TTableImportICS T(B.Base.get());
        T.LireTexteICS("BEGIN:VCALENDAR\r\n" + Evenement("20270701", "20270703", "Martin", "Chambre 1") +
                       Evenement("20270705", "20270707", "Groupe", "Chambre 1") +
                       Evenement("20270705", "20270707", "Groupe", "Chambre 2") +  // joins the group's sale
                       Evenement("20270710", "20270712", "Inconnu", "Chambre 9") +
                       Evenement("20270718", "20270720", "Jour plein", "Chambre 3") +
                       Evenement("20270801", "20270803", "", "Chambre 2") + "END:VCALENDAR\r\n");
        T.Diagnostiquer();
        T.AppliquerFiltre();
        TTableInt Ventes(false, nullptr);
        TDonneesImportICS D(T, Ventes);
        D.Grouper();
        Choisies = T.NombreVisibles;
        const int Avant = B->TableVente->Nombre();
        D.Importer();
        EXPECT_EQ(D.Bilan.Faites, B->TableVente->Nombre() - Avant);
        Bilan = D.Bilan;
        break;
      }
      case IL_Formulaire: {
        TParametreCFG Config;
        Config.Regles.AjouterRegle("Site");
        Config.Regles.SelectionnerSeul(Config.Regles.Regle(0)->Id);
        TDonneesImportFormulaire D(B.Base.get(), &Config.Regles);
        ASSERT_TRUE(D.AnalyserTexte(CP("Nom : Dupont\r\nArrivée : 10/07/2027\r\nDépart : 13/07/2027\r\n")));
        D.ChercherHebergementsLibres();
        D.Libres.ViderSelection();
        for (const TKOVAArticle* a : D.Libres.Articles) D.Libres.Selectionner(a->Id);
        D.ChoisirSelection();
        ASSERT_EQ(D.Choisis.Nombre(), 3);
        // Chambre 2 taken on one of the nights since it was listed free.
        B.Reservation(Ch2, EncoderDate(2027, 7, 12), 2);
        Choisies = D.Choisis.Nombre();
        const int Avant = B->TableSejour->Nombre();
        ASSERT_NE(D.Reserver(), nullptr);
        EXPECT_EQ(D.Bilan.Faites, B->TableSejour->Nombre() - Avant);
        Bilan = D.Bilan;
        Config.Modifie = 0;
        break;
      }
      default: ADD_FAILURE() << "import de lignes " << k << " sans cas"; continue;
    }
    (void)Ch1;
    EXPECT_EQ(Bilan.Lues, Choisies);
    EXPECT_TRUE(Bilan.Complet());
    EXPECT_EQ(Bilan.Lues, Bilan.Faites + static_cast<int64_t>(Bilan.Signalees.size()));
    // Some lines made (but the expenses', which are not imported), some reported.
    EXPECT_EQ(Bilan.Faites > 0, Import != IL_Depenses);
    EXPECT_FALSE(Bilan.Signalees.empty());
    for (const TBilanImport::TLigneSignalee& L : Bilan.Signalees) {
      EXPECT_GT(L.Ligne, 0);
      EXPECT_FALSE(L.Motif.empty());
      EXPECT_NE(L.Motif, "Ligne non importée.");
    }
    // The lines the model refused for their spent day say so.
    if (Import == IL_Sejours || Import == IL_Recettes) {
      bool JourPlein = false;
      for (const TBilanImport::TLigneSignalee& L : Bilan.Signalees) JourPlein |= L.Motif == MotifJourPlein(Plein);
      EXPECT_TRUE(JourPlein);
    }
    EXPECT_TRUE(Messages.Textes().empty());
  }
}

}  // namespace

