// The chart of accounts: classes, accounts, reserved accounts, the number
// rules and the deletion states.
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/ModeleComptable.h"
#include "model/Rubrique.h"
#include "model/TVA.h"

namespace {

// The cast is unchecked, so the vector must hold accounts only, as the account walks below fill
// it. The order of the visit is kept, which lets a test compare both the content and the order.
std::vector<std::string> Numeros(const std::vector<TKOVAArticle*>& Comptes) {
  std::vector<std::string> n;
  for (TKOVAArticle* a : Comptes) n.push_back(static_cast<TCompte*>(a)->Numero);
  return n;
}

// Callback handed to the walks. Param is the vector to fill, and the owner pointer is not used. It
// returns false because true stops a walk, as the prefix walk further down shows, so every visited
// account is collected.
bool Collecter(void*, TKOVAArticle* Article, void* Param) {
  static_cast<std::vector<TKOVAArticle*>*>(Param)->push_back(Article);
  return false;
}

}  // namespace

class CompteTest : public TestKova {};

TEST_F(CompteTest, UneNouvelleBaseALesHuitClassesEtLesCentQuatorzeComptes) {
  auto b = NouvelleBase();
  TTableClasseCompte& classes = *b->TableClasseCompte;
  ASSERT_EQ(classes.Nombre(), 8);
  // Id and code run together from 1 to 8, while IndiceClasse counts from 0: class 6 has index 5.
  // Calls below take one or the other, so the two must not be mixed.
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(classes.ChercherParId(i)->Code, std::to_string(i));
    EXPECT_EQ(classes.ChercherParId(i)->IndiceClasse(), i - 1);
  }
  EXPECT_EQ(classes.ChercherParId(2)->Libelle, "Comptes d'immobilisations");
  EXPECT_EQ(classes.ChercherParId(8)->Libelle, CP("Comptes spéciaux"));
  EXPECT_EQ(b->ClasseCompteCourante()->Id, 6);

  TTableCompte& comptes = *b->TableCompte;
  ASSERT_EQ(comptes.Nombre(), 114);
  // The Ids are dense from 1, so the last Id equals the count. The next account made gets 115,
  // which the cash account test at the end relies on.
  EXPECT_EQ(comptes.DernierId, 114);
  EXPECT_EQ(comptes.ChercherParId(1)->Numero, "101");
  EXPECT_EQ(comptes.ChercherParId(110)->Numero, "892");
  EXPECT_EQ(comptes.ChercherParId(110)->Libelle, CP("Bilan de clôture"));
  // The charges the books post on their own come last, so that the others
  // keep their Ids.
  EXPECT_EQ(comptes.ChercherParId(111)->Numero, "62");
  EXPECT_EQ(comptes.ChercherParId(113)->Numero, "6222");
  EXPECT_EQ(comptes.ChercherParId(113)->Libelle, "Commissions et courtages sur ventes");
  EXPECT_EQ(comptes.ChercherParId(114)->Numero, "627");
  EXPECT_EQ(comptes.ChercherParId(114)->Libelle, CP("Services bancaires et assimilés"));
  // The labels are kept as written, two spaces and missing letters included.
  EXPECT_EQ(comptes.ChercherParNumero("12")->Libelle, CP("Résultat de l'exercice (bénéfice ou  perte)"));
  EXPECT_EQ(comptes.ChercherParNumero("51")->Libelle, CP("Banques, étabissements financiers et assimilés"));
  EXPECT_EQ(comptes.ChercherParNumero("601")->Libelle, CP("Achats stockés - Matières premiéres et fournitures"));
  // The literal is split after the last \xE9 because a hexadecimal escape takes every hex digit
  // that follows: the "e" of "es" would be read as part of it. The first \xE9 needs no split,
  // since "j" is not a hex digit.
  EXPECT_EQ(comptes.ChercherParNumero("4471")->Libelle,
            "Taxes de s\xE9jour collect\xE9"
            "es");
  // Per class: 9, 4, 4, 31, 6, 36, 19, 5.
  const int parClasse[8] = {9, 4, 4, 31, 6, 36, 19, 5};
  // The eight counts add up to 114, the total checked above, so an account lost by its class walk
  // or visited under another class shows up in a count. ParcourirClasse takes the class number,
  // from 1 to 8, not its index.
  for (int c = 1; c <= 8; ++c) {
    std::vector<TKOVAArticle*> v;
    comptes.ParcourirClasse(c, &v, Collecter, nullptr);
    EXPECT_EQ(static_cast<int>(v.size()), parClasse[c - 1]) << c;
  }
  // The reserved accounts.
  EXPECT_EQ(comptes.CompteCaisse()->Numero, "53");
  EXPECT_EQ(comptes.CompteBanque()->Numero, "5121");
  EXPECT_EQ(comptes.CompteClients()->Numero, "411");
  EXPECT_EQ(comptes.CompteFacturesAEtablir()->Numero, "4131");
  EXPECT_EQ(comptes.CompteFournisseurs()->Numero, "401");
  EXPECT_EQ(comptes.CompteTaxeSejourCollectee()->Numero, "4471");
  EXPECT_EQ(comptes.CompteTaxeSejourAReverser()->Numero, "4472");
  EXPECT_TRUE(TTableCompte::EstCompteCaisse(comptes.ChercherParNumero("53")));
  EXPECT_FALSE(TTableCompte::EstCompteCaisse(comptes.ChercherParNumero("5121")));
}

// Blanks at the ends do not count towards the length but do count as characters: " 4" is too
// short, whereas " 41" is long enough and fails because its first two characters are not both
// digits. Those two digits must then fall in classes 1 to 8, which refuses "01" and "90"; letters
// may follow them, as in "4111A". The width is not judged here: "12345678901" has 11 characters
// and is accepted, and ChangerNumero is what refuses such a number.
TEST_F(CompteTest, LesReglesDuNumero) {
  const struct {
    const char* Numero;
    uint8_t Code;
  } cas[] = {
      {"4", TTableCompte::NumeroTropCourt},          {"", TTableCompte::NumeroTropCourt},
      {" 4", TTableCompte::NumeroTropCourt},         {"4 ", TTableCompte::NumeroTropCourt},
      {"4A1", TTableCompte::NumeroSansDeuxChiffres}, {" 41", TTableCompte::NumeroSansDeuxChiffres},
      {"-41", TTableCompte::NumeroSansDeuxChiffres}, {"01", TTableCompte::NumeroHorsClasses},
      {"90", TTableCompte::NumeroHorsClasses},       {"911", TTableCompte::NumeroHorsClasses},
      {"41", TTableCompte::NumeroAccepte},           {"6071", TTableCompte::NumeroAccepte},
      {"4111A", TTableCompte::NumeroAccepte},        {"12345678901", TTableCompte::NumeroAccepte},
  };
  // The quotes in the failure message make the blanks of cases such as " 4" and "4 " visible.
  for (const auto& c : cas) EXPECT_EQ(TTableCompte::VerifierNumero(c.Numero), c.Code) << "'" << c.Numero << "'";
}

TEST_F(CompteTest, ChangerLeNumeroGardeIdEtSelectionEtRefuseUnNumeroPris) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  TCompte* a = t.AjouterCompte("4111a", "Client A");
  TCompte* c = t.ChercherParNumero("6063");
  ASSERT_TRUE(a && c);
  // Numbers compare without regard to case.
  EXPECT_EQ(t.AjouterCompte("4111A", "Autre"), nullptr);
  // Selected before the changes, so that the checks below show the selection surviving both a
  // refused and an accepted number.
  t.Selectionner(c->Id);
  const int32_t id = c->Id;
  // The number is held by "4111a", made above: a refusal must leave the number, the Id, the lookup
  // by Id and the selection as they were.
  EXPECT_EQ(t.ChangerNumero(c, "4111A"), TTableCompte::NumeroDejaUtilise);
  EXPECT_EQ(c->Numero, "6063");
  EXPECT_EQ(c->Id, id);
  EXPECT_EQ(t.ChercherParId(id), c);
  EXPECT_TRUE(c->EstSelectionne());
  EXPECT_EQ(t.ChangerNumero(c, "9"), TTableCompte::NumeroTropCourt);
  EXPECT_EQ(t.ChangerNumero(c, "90"), TTableCompte::NumeroHorsClasses);
  EXPECT_EQ(c->Numero, "6063");
  // Over its 10 characters a number is refused whole, the old one kept.
  EXPECT_EQ(t.ChangerNumero(c, "60639999999"), TTableCompte::NumeroTropLong);
  EXPECT_EQ(c->Numero, "6063");
  // Accepted: the number order follows.
  EXPECT_EQ(t.ChangerNumero(c, "6063999999"), TTableCompte::NumeroAccepte);
  EXPECT_EQ(c->Numero, "6063999999");
  EXPECT_TRUE(c->EstSelectionne());
  // Numbers are ordered as text, not by value: "6063999999" comes before "6064" because its fourth
  // character, 3, is below 4. By value it would come after all the four-digit accounts.
  EXPECT_EQ(t.CompteTrie(t.IndiceTrie(c) + 1)->Numero, "6064");
  const std::string Libelle = c->Libelle;
  // 121 characters is one over the width of a label, and nothing is cut to fit. The result
  // converts to false on a refusal, and RefusDit tells that the refusal was already shown in a
  // message box.
  const TEcritureTexte Long = t.ChangerLibelle(c, std::string(121, 'x'));
  EXPECT_FALSE(Long);
  EXPECT_TRUE(Long.RefusDit);
  EXPECT_EQ(c->Libelle, Libelle);
  EXPECT_TRUE(t.ChangerLibelle(c, std::string(120, 'x')));
  EXPECT_EQ(c->Libelle, std::string(120, 'x'));
}

// The account's form writes its number and label together: either refused
// (a label over its width, a number over its width, out of the rules or
// taken) leaves the account with both as they were, nothing marked.
TEST_F(CompteTest, LeFormulaireEcritNumeroEtLibelleEnsembleOuRien) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  ASSERT_NE(t.AjouterCompte("4111A", "Client A"), nullptr);
  TCompte* c = t.ChercherParNumero("6063");
  ASSERT_NE(c, nullptr);
  const std::string Libelle = c->Libelle;
  // Boites lists the message boxes expected. The two width refusals open one, naming the limit of
  // 120 or 10; a number out of the classes or already taken opens none, and the caller learns of
  // it from the returned code alone. The first case pairs a valid number with a label one
  // character too long, so the number must not be written on its own.
  const struct {
    const char* Quoi;
    std::string Numero, Libelle;
    uint8_t Code;
    std::vector<std::string> Boites;
  } Cas[] = {
      {"a label over its width",
       "6063999",
       std::string(121, 'x'),
       TTableCompte::LibelleTropLong,
       {MessageTexteTropLong(120)}},
      {"a number over its width",
       "60639999999",
       "Fournitures",
       TTableCompte::NumeroTropLong,
       {MessageTexteTropLong(10)}},
      {"a number out of the classes", "90", "Fournitures", TTableCompte::NumeroHorsClasses, {}},
      {"a number taken", "4111a", "Fournitures", TTableCompte::NumeroDejaUtilise, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    // Messages and both modification flags are cleared before each call. Otherwise the account
    // added above, or the case before, could leave traces that the checks would blame on this
    // call.
    Messages.Vider();
    b->Modifie = 0;
    b->StructureModifiee = 0;
    EXPECT_EQ(t.Changer(c, C.Numero, C.Libelle), C.Code);
    EXPECT_EQ(c->Numero, "6063");
    EXPECT_EQ(c->Libelle, Libelle);
    // The lookup goes through the table, so it also shows that a refused change has not disturbed
    // the search by number.
    EXPECT_EQ(t.ChercherParNumero("6063"), c);
    EXPECT_EQ(Messages.Textes(), C.Boites);
    EXPECT_EQ(b->Modifie, 0);
    EXPECT_EQ(b->StructureModifiee, 0);
  }
  // Both taken whole at their widths.
  EXPECT_EQ(t.Changer(c, "6063999999", std::string(120, 'x')), TTableCompte::NumeroAccepte);
  EXPECT_EQ(c->Numero, "6063999999");
  EXPECT_EQ(c->Libelle, std::string(120, 'x'));
  EXPECT_EQ(t.ChercherParNumero("6063999999"), c);
}

// NumeroLibre writes its result into the string given. From 41000, which ends with 0, the first
// answer is 41001. The seven clients then take 41001 to 41007; 41008, 41009 and 41010 are skipped
// for their last digit, and the next free number is 41011.
TEST_F(CompteTest, LeNumeroLibreSauteLesNumerosPrisEtCeuxFinissantPar089) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  std::string n;
  t.NumeroLibre(41000, n);
  EXPECT_EQ(n, "41001");
  for (int i = 1; i <= 7; ++i) ASSERT_NE(t.AjouterCompteClient("Client " + std::to_string(i)), nullptr);
  EXPECT_EQ(t.ChercherParNumero("41007")->Libelle, "Client 7");
  t.NumeroLibre(41000, n);
  EXPECT_EQ(n, "41011");
  // Awaiting-payment accounts: 4130 ends with 0 and 4131 is the reserved one.
  TCompte* attente = t.AjouterCompteFacturesAEtablir("Partenaire");
  ASSERT_NE(attente, nullptr);
  EXPECT_EQ(attente->Numero, "4132");
  EXPECT_EQ(attente->Libelle, CP("Partenaire en attente de règlement"));
}

TEST_F(CompteTest, EtatDeSuppressionDansUneNouvelleBase) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  // An account has one state even when several reasons apply, and reserved comes first: "53" has
  // two digits like the headings "60" and "12", yet it is reported as reserved. The last two rows
  // are the only ones that may be deleted.
  const struct {
    const char* Numero;
    uint8_t Etat;
  } cas[] = {
      {"411", TTableCompte::SuppressionReserve},     {"53", TTableCompte::SuppressionReserve},
      {"5121", TTableCompte::SuppressionReserve},    {"4472", TTableCompte::SuppressionReserve},
      {"60", TTableCompte::SuppressionRegroupement}, {"12", TTableCompte::SuppressionRegroupement},
      {"445712", TTableCompte::SuppressionUtilise},  // own account of V1
      {"445", TTableCompte::SuppressionUtilise},     // general VAT account
      {"606101", TTableCompte::SuppressionUtilise},  // row of "Achat EDF"
      {"607", TTableCompte::SuppressionUtilise},     // income-statement link
      {"409", TTableCompte::SuppressionUtilise},     // balance-sheet link
      {"6063", TTableCompte::SuppressionLibre},      {"70612", TTableCompte::SuppressionLibre},
  };
  for (const auto& c : cas) EXPECT_EQ(t.EtatSuppression(t.ChercherParNumero(c.Numero)), c.Etat) << c.Numero;
  // An account of another chart is not this table's to judge.
  TTableCompte autre(nullptr);
  // This table has no base, hence no VAT rates, rows or statement links that could hold the
  // account. Both tables answer that it is free.
  TCompte* etranger = autre.AjouterCompte("6063", "x");
  EXPECT_EQ(t.EtatSuppression(etranger), TTableCompte::SuppressionLibre);
  EXPECT_EQ(autre.EtatSuppression(etranger), TTableCompte::SuppressionLibre);
}

// SupprimerCompte takes the caller's pointer by reference: it sets it to nullptr once the account
// is gone and leaves it alone on a refusal. A null pointer is accepted and simply answers false.
TEST_F(CompteTest, UnCompteReserveNestJamaisSupprime) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  TCompte* caisse = t.CompteCaisse();
  EXPECT_FALSE(t.SupprimerCompte(caisse));
  EXPECT_NE(caisse, nullptr);
  TCompte* rien = nullptr;
  EXPECT_FALSE(t.SupprimerCompte(rien));
  TCompte* libre = t.ChercherParNumero("6063");
  EXPECT_TRUE(t.SupprimerCompte(libre));
  EXPECT_EQ(libre, nullptr);
  EXPECT_EQ(t.ChercherParNumero("6063"), nullptr);
  // Deleting every free account keeps the reserved, heading and used ones.
  EXPECT_TRUE(t.SupprimerNonUtilises());
  for (const char* n : {"53", "5121", "411", "4131", "401", "4471", "4472", "60", "70", "445712", "606104", "607"})
    EXPECT_NE(t.ChercherParNumero(n), nullptr) << n;
  EXPECT_EQ(t.ChercherParNumero("70612"), nullptr);
  // The result tells whether anything was deleted. The second call finds nothing left, so a single
  // pass is enough.
  EXPECT_FALSE(t.SupprimerNonUtilises());
}

TEST_F(CompteTest, LesParcoursParPrefixeClasseEtSousComptes) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  std::vector<TKOVAArticle*> v;
  // The walk takes every account whose number extends the given one, at any depth, and leaves out
  // the account itself. The order is that of text, which is why "60610" and its four sub-accounts
  // come before "60611".
  t.ParcourirSousComptes(t.ChercherParNumero("60"), &v, Collecter, nullptr);
  const std::vector<std::string> attendus = {"601",    "602",    "606",   "6061", "60610", "606101", "606102",
                                             "606103", "606104", "60611", "6063", "6064",  "6068",   "607",
                                             "6071",   "6072",   "6073",  "6074", "6075"};
  EXPECT_EQ(Numeros(v), attendus);
  v.clear();
  t.ParcourirSousComptes(t.ChercherParNumero("6061"), &v, Collecter, nullptr);
  EXPECT_EQ(Numeros(v), (std::vector<std::string>{"60610", "606101", "606102", "606103", "606104", "60611"}));
  // A one-digit prefix visits nothing.
  TCompte* six = t.AjouterCompteDeClasse(b->TableClasseCompte->ChercherParId(6));
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->Numero, "6");
  v.clear();
  EXPECT_FALSE(t.ParcourirSousComptes(six, &v, Collecter, nullptr));
  EXPECT_TRUE(v.empty());
  // The class walk now starts with the class's own account.
  EXPECT_EQ(t.PremierCompteDeClasse(6), six);
  // Ranks count from 0: "6" is at 0, "60" at 1 and "601" at 2. CompteDeClasse is the reverse, from
  // rank and class to account. The selected class is 6 in a new base, so its 36 accounts and the
  // one just added make 37.
  EXPECT_EQ(t.RangDansClasse(t.ChercherParNumero("601")), 2);
  EXPECT_EQ(t.CompteDeClasse(2, 6)->Numero, "601");
  EXPECT_EQ(t.NombreComptesClasseSelectionnee(), 37);
  // Prefix walk: the third-party accounts, stopped by the callback.
  v.clear();
  t.ParcourirPrefixe("445", &v, Collecter, nullptr);
  EXPECT_EQ(v.size(), 15u);
  int n = 0;
  // The callback returns true at the third account, and the walk passes that on as its own result.
  // A count of exactly 3 shows that no account is visited after the stop.
  EXPECT_TRUE(t.ParcourirPrefixe(
      "4", &n, [](void*, TKOVAArticle*, void* p) { return ++*static_cast<int*>(p) == 3; }, nullptr));
  EXPECT_EQ(n, 3);
  TListeCombo tiers;
  t.RemplirComboTiers(tiers);
  // The third-party list holds the 31 accounts of class 4, the same number as its class walk
  // finds.
  EXPECT_EQ(tiers.Nombre(), 31);
  EXPECT_EQ(tiers.Elements[0], CP("400-Fournisseurs et comptes rattachés"));
}

TEST_F(CompteTest, LesListesDeComptesMontrentLeTauxDeTVA) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  TListeCombo c;
  // The second argument comes back as the chosen index. The VAT rate is added only to accounts
  // that have one, so "101-Capital" ends with its label, while an exempt account still shows
  // "-0,00%" further down.
  t.RemplirComboAvecTVA(c, 5);
  ASSERT_EQ(c.Nombre(), 114);
  EXPECT_EQ(c.IndexElement, 5);
  EXPECT_EQ(c.Elements[0], "101-Capital");
  const auto it = std::find(c.Elements.begin(), c.Elements.end(), "70612-Prestations de services TVA1-20,00%");
  EXPECT_NE(it, c.Elements.end());
  // Here 6 is the index of the class, counted from 0, so the list is that of class 7 with its 19
  // accounts, not the 36 of class 6. The 114 lines already in the combo box are replaced, not
  // added to.
  t.RemplirComboClasse(c, 6);
  EXPECT_EQ(c.Nombre(), 19);
  EXPECT_EQ(c.Elements[1], CP("701-Ventes de produits finis"));
  EXPECT_EQ(c.Elements[2], CP("70131-Ventes de produits finis exonérés-0,00%"));
  TListeCombo classes;
  b->TableClasseCompte->RemplirCombo(classes);
  EXPECT_EQ(classes.Elements[5], "6-Comptes de charges");
  EXPECT_EQ(classes.IndexElement, 5);
  std::string texte;
  t.CompteClients()->TexteNumeroLibelle(texte);
  EXPECT_EQ(texte, "411-Clients (compte collectif)");
}

TEST_F(CompteTest, LaNatureDUnCompteSuitSonNumero) {
  // A table without a base is enough, because these answers come from the number alone. Classes 1
  // to 5 belong to the balance sheet, 6 is charges, 7 is income and 8 is special. In the last
  // column, "401" qualifies by its three digits and "70610" by its final 0, but the two-digit
  // heading "60" does not.
  TTableCompte t(nullptr);
  const struct {
    const char* Numero;
    int Classe;
    bool Bilan, Charge, Produit, Special, Regroupement, Fournisseur, Banque, Neuf, TroisOuDizaine;
  } cas[] = {
      {"60", 6, false, true, false, false, true, false, false, false, false},
      {"401", 4, true, false, false, false, false, true, false, false, true},
      {"5121", 5, true, false, false, false, false, false, true, false, false},
      {"129", 1, true, false, false, false, false, false, false, true, true},
      {"70610", 7, false, false, true, false, false, false, false, false, true},
      {"891", 8, false, false, false, true, false, false, false, false, true},
  };
  for (const auto& c : cas) {
    TCompte* k = t.AjouterCompte(c.Numero, "");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->NumeroClasse(), c.Classe) << c.Numero;
    EXPECT_EQ(k->EstCompteBilan(), c.Bilan) << c.Numero;
    EXPECT_EQ(k->EstCompteCharge(), c.Charge) << c.Numero;
    EXPECT_EQ(k->EstCompteProduit(), c.Produit) << c.Numero;
    EXPECT_EQ(k->EstCompteSpecial(), c.Special) << c.Numero;
    EXPECT_EQ(k->EstCompteRegroupement(), c.Regroupement) << c.Numero;
    EXPECT_EQ(k->EstCompteFournisseur(), c.Fournisseur) << c.Numero;
    EXPECT_EQ(k->EstCompteBanque(), c.Banque) << c.Numero;
    EXPECT_EQ(k->FinitParNeuf(), c.Neuf) << c.Numero;
    EXPECT_EQ(k->EstCompteTroisChiffresOuDizaine(), c.TroisOuDizaine) << c.Numero;
  }
  // Without a number the class is 0 and its index is -1, which must not be used to index an array.
  // IndiceClasseSiNumero answers 0 instead.
  TCompte vide(nullptr);
  EXPECT_EQ(vide.NumeroClasse(), 0);
  EXPECT_EQ(vide.IndiceClasse(), -1);
  EXPECT_EQ(vide.IndiceClasseSiNumero(), 0);
  EXPECT_EQ(vide.IdTVA(), 0);
  TCompte lettre(nullptr);
  lettre.Numero = "4111A";
  EXPECT_EQ(lettre.PrefixeNumerique(), "4111");
}

TEST_F(CompteTest, LePlanFaitLAllerRetourEtUnFichierAvant5140RecoitSesComptesDeTaxe) {
  auto b = NouvelleBase();
  AllerRetour(&TKOVABase::TableCompte, *b);
  AllerRetour(&TKOVABase::TableClasseCompte, *b);

  // A chart of a 5.1.3.x file: five reserved ids, no tourist-tax accounts.
  for (const bool avecComptes : {false, true}) {
    SCOPED_TRACE(avecComptes);
    TFluxMemoire f;
    // The stream is written by hand: two integers, the second being the count of records, then the
    // reserved Ids, then the accounts. Ids 1 and 2 name "53" and "5121" as cash and bank; the
    // zeros name no account.
    f.EcrireInt32(3);
    f.EcrireInt32(avecComptes ? 3 : 2);
    for (int32_t id : {1, 2, 0, 0, 0}) f.EcrireInt32(id);
    const char* numeros[3] = {"53", "5121", "4472"};
    for (int i = 0; i < (avecComptes ? 3 : 2); ++i) {
      f.EcrireInt32(i + 1);
      f.EcrireChaine(numeros[i], 10);
      f.EcrireChaine("Compte", 120);
    }
    TKOVABase r;
    // The version must be set before reading, since it tells the reader to expect five reserved
    // Ids here instead of the seven of a current file.
    r.Version = {5, 1, 3, 9};
    ASSERT_TRUE(LireDans(*r.TableCompte, f.Texte()));
    TTableCompte& t = *r.TableCompte;
    EXPECT_EQ(t.CompteCaisse()->Numero, "53");
    EXPECT_EQ(t.CompteBanque()->Numero, "5121");
    EXPECT_EQ(t.CompteTaxeSejourCollectee()->Libelle, CP("Taxes de séjour collectées"));
    EXPECT_EQ(t.CompteTaxeSejourAReverser()->Numero, "4472");
    EXPECT_EQ(t.CompteTaxeSejourAReverser()->Libelle, avecComptes ? "Compte" : CP("Taxes de séjour à reverser"));
    // Both cases end with four accounts. With two records, "4471" and "4472" are both made; with
    // three, the "4472" that was read is kept with its label "Compte" and only "4471" is made.
    EXPECT_EQ(t.Nombre(), 4);
  }
}

TEST_F(CompteTest, UnPlanAbimeEstUneErreurDeLecture) {
  auto b = NouvelleBase();
  const std::string octets = FluxDe(*b->TableCompte);
  TKOVABase r;
  r.Version = VersionFichierCourante;
  // Cut inside the last record.
  EXPECT_EQ(MessageErreur([&] { LireDans(*r.TableCompte, octets.substr(0, octets.size() - 5)); }),
            "WinCompte : Erreur de lecture");
  // A count far beyond the stream is refused before anything is made.
  std::string geant = octets;
  // Bytes 4 to 7 hold the count, low byte first: they now read 0x7FFFFFFF, the largest positive
  // 32-bit integer.
  geant[4] = '\xFF';
  geant[5] = '\xFF';
  geant[6] = '\xFF';
  geant[7] = '\x7F';
  TKOVABase r2;
  r2.Version = VersionFichierCourante;
  EXPECT_EQ(MessageErreur([&] { LireDans(*r2.TableCompte, geant); }), "WinCompte : Erreur de lecture");
  EXPECT_EQ(r2.TableCompte->Nombre(), 0);
  // Two accounts with one number: the second is refused and the reading fails.
  TTableCompte& t = *b->TableCompte;
  std::string double_ = FluxDe(t);
  // The records start after two integers (8 bytes) and seven reserved Ids (28 bytes). Each takes
  // 136 bytes: 4 for the Id, 11 for the number with its length byte, and 121 for the label. The
  // first record's number, at 40, is thus copied over the second's, at 176. These offsets must
  // follow any change of the layout.
  const size_t premier = 8 + 28;
  double_.replace(premier + 136 + 4, 11, double_.substr(premier + 4, 11));
  TKOVABase r3;
  r3.Version = VersionFichierCourante;
  // A duplicate is reported by a false result, not by the error message that a cut stream gives.
  EXPECT_FALSE(LireDans(*r3.TableCompte, double_));
  TKOVABase r4;
  r4.Version = VersionFichierCourante;
  EXPECT_EQ(MessageErreur([&] { LireDans(*r4.TableClasseCompte, FluxDe(*b->TableClasseCompte).substr(0, 70)); }),
            "WinClasseCompte : Erreur de lecture");
}

TEST_F(CompteTest, LaVerificationDonneUnCompteDeCaisse) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  t.SetCompteCaisse(nullptr);
  EXPECT_EQ(t.CompteCaisse(), nullptr);
  t.SurVerification(b.get());
  EXPECT_EQ(t.CompteCaisse()->Numero, "53");
  // Without "53": made with its label.
  t.SetCompteCaisse(nullptr);
  TCompte* c53 = t.ChercherParNumero("53");
  ASSERT_TRUE(t.SupprimerCompte(c53));
  t.SurVerification(b.get());
  ASSERT_NE(t.CompteCaisse(), nullptr);
  EXPECT_EQ(t.CompteCaisse()->Numero, "53");
  EXPECT_EQ(t.CompteCaisse()->Libelle, "Caisse");
  EXPECT_EQ(t.CompteCaisse()->Id, 115);
}

TEST_F(CompteTest, ChangerLesComptesDeTresorerieDeplaceLesLiensDesEtats) {
  auto b = NouvelleBase();
  TTableCompte& t = *b->TableCompte;
  TTableRelationCompteBilan& liens = *b->TableRelationCompteBilan;
  TCompte* caisse2 = t.AjouterCompte("531", "Caisse 2");
  TCompte* banque2 = t.AjouterCompte("5122", "Banque 2");
  TCompte* ancienneCaisse = t.CompteCaisse();
  EXPECT_NE(liens.ChercherLien(17, ancienneCaisse->Id), nullptr);
  // ChangerCompteCaisse does two things: it gives the role to the new account and moves the
  // balance-sheet link from the old one to it. ChangerCompteBanque does the same for the bank.
  t.ChangerCompteCaisse(caisse2);
  EXPECT_EQ(t.CompteCaisse(), caisse2);
  EXPECT_EQ(liens.ChercherLien(17, ancienneCaisse->Id), nullptr);
  EXPECT_NE(liens.ChercherLien(17, caisse2->Id), nullptr);
  // The Id is kept before the call, which overwrites IdCompteBanque; without it the old link could
  // no longer be looked up.
  const int32_t ancienneBanque = t.IdCompteBanque;
  t.ChangerCompteBanque(banque2);
  EXPECT_EQ(t.CompteBanque(), banque2);
  EXPECT_EQ(liens.ChercherLien(16, ancienneBanque), nullptr);
  EXPECT_NE(liens.ChercherLien(16, banque2->Id), nullptr);
  // SetCompteCaisse alone leaves the links where they are.
  t.SetCompteCaisse(ancienneCaisse);
  EXPECT_NE(liens.ChercherLien(17, caisse2->Id), nullptr);
  // The other setters only store, and ignore nullptr.
  t.SetCompteClients(nullptr);
  EXPECT_EQ(t.CompteClients()->Numero, "411");
  t.SetCompteFournisseurs(t.ChercherParNumero("400"));
  EXPECT_EQ(t.CompteFournisseurs()->Numero, "400");
}
