// Statement headings, their account links and the depreciation amounts.
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/Rubrique.h"

namespace {
// Positions stored in the headings of one side, read in display order. The index passed to
// RubriqueDuCote starts at 0 and the stored Position at 1, so a sound side gives 1, 2, 3 and so
// on.
std::vector<int> Positions(const TTableRubrique& T, uint8_t Cote) {
  std::vector<int> p;
  for (int i = 0; i < T.NombreRubriques(Cote); ++i) p.push_back(T.RubriqueDuCote(i, Cote)->Position);
  return p;
}

// Heading Id and account number of every link, in Id order.
std::vector<std::pair<int32_t, std::string>> Liens(TKOVABase& B, const TTableRelationCompteRubrique& T) {
  std::vector<std::pair<int32_t, std::string>> v;
  for (int i = 0; i < T.Nombre(); ++i) {
    const auto* l = static_cast<const TRelationCompteRubrique*>(T.ArticleParPosition(i));
    // The account is dereferenced without a null check, so every link must point to an existing
    // account. Call this only after links to missing accounts have been removed.
    v.emplace_back(l->IdRubrique, B.TableCompte->ChercherParId(l->IdCompte)->Numero);
  }
  return v;
}
}  // namespace

// No base is shared here: each test builds its own, and some add bare ones for reading streams.
class RubriqueTest : public TestKova {};

TEST_F(RubriqueTest, UneNouvelleBaseALesRubriquesDesDeuxEtats) {
  auto b = NouvelleBase();
  TTableRubriqueResultat& r = *b->TableRubriqueResultat;
  TTableRubriqueBilan& bi = *b->TableRubriqueBilan;
  ASSERT_EQ(r.Nombre(), 37);
  ASSERT_EQ(bi.Nombre(), 40);
  EXPECT_EQ(r.NombreRubriques(0), 19);
  EXPECT_EQ(r.NombreRubriques(1), 18);
  EXPECT_EQ(bi.NombreRubriques(0), 20);
  EXPECT_EQ(bi.NombreRubriques(1), 20);
  // Ids follow the display order.
  for (int i = 0; i < 37; ++i) EXPECT_EQ(r.RubriqueTriee(i)->Id, i + 1);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(bi.RubriqueTriee(i)->Id, i + 1);
  const TRubrique* x = r.ChercherParId(15);
  EXPECT_EQ(x->Libelle, "Charges exceptionnelles (II)");
  // "Linked to accounts" and "partial total" may both be set on one heading; only the general
  // total excludes the two others.
  EXPECT_TRUE(x->LieeAuxComptes && x->TotalPartiel && !x->TotalGeneral);
  EXPECT_EQ(x->Marge, 0);
  x = r.ChercherParId(19);
  EXPECT_EQ(x->Libelle, CP("TOTAL GÉNÉRAL"));
  EXPECT_TRUE(x->TotalGeneral && x->Gras);
  EXPECT_EQ(x->Marge, 2);
  x = r.ChercherParId(28);
  // A blank line is a real heading with an empty label. It takes a position like any other: Id 28
  // is 9th on its side, as 28 - 19 = 9.
  EXPECT_EQ(x->Libelle, "");
  EXPECT_EQ(x->Gras, 1);
  EXPECT_EQ(x->Cote, 1);
  EXPECT_EQ(x->Position, 9);
  EXPECT_EQ(r.ChercherParId(33)->Libelle, CP("dont à l'exportation"));
  EXPECT_EQ(r.ChercherParId(35)->Gras, 0);
  x = bi.ChercherParId(19);
  EXPECT_EQ(x->Libelle, CP("Charges constatées d'avance (III)"));
  EXPECT_TRUE(x->LieeAuxComptes && x->TotalPartiel && x->Gras);
  x = bi.ChercherParId(39);
  EXPECT_TRUE(!x->LieeAuxComptes && x->TotalPartiel);
  EXPECT_EQ(bi.ChercherParId(40)->Libelle, CP("Total général [I + II + III + IV]"));
  EXPECT_EQ(bi.ChercherParId(3)->Libelle, "- fond commercial");
  EXPECT_EQ(bi.PremiereRubrique(1)->Id, 21);
  EXPECT_EQ(bi.PremiereRubrique(0)->Id, 1);
  // The partial total before another in its side.
  EXPECT_EQ(r.RubriquePartielPrecedente(r.ChercherParId(16))->Id, 15);
  EXPECT_EQ(r.RubriquePartielPrecedente(r.ChercherParId(14)), nullptr);
  EXPECT_EQ(r.RubriquePartielPrecedente(r.ChercherParId(2)), nullptr);

  // The default links.
  EXPECT_EQ(Liens(*b, *b->TableRelationCompteResultat),
            (std::vector<std::pair<int32_t, std::string>>{
                {2, "607"}, {2, "606"}, {9, "64"}, {21, "707"}, {22, "701"}, {22, "706"}, {6, "62"}, {18, "120"}, {36, "129"}}));
  const auto bilan = Liens(*b, *b->TableRelationCompteBilan);
  ASSERT_EQ(bilan.size(), 22u);
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(6)->Compte(), b->TableCompte->CompteBanque());
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(7)->Compte(), b->TableCompte->CompteCaisse());
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(6)->IdRubrique, 16);
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(14)->Compte()->Numero, "409");
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(12)->Rubrique()->Libelle,
            CP("Résultat de l'exercice (bénéfice ou perte)"));
  // The side is that of the linked heading; the link itself is asked, so callers need not look the
  // heading up.
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(14)->CoteRubrique(), 1);
  EXPECT_EQ(b->TableRelationCompteBilan->ChercherParId(1)->PrefixeCompte(), "21");
  // A new base passes its own check untouched.
  b->TableRelationCompteResultat->VerifierLiens();
  b->TableRelationCompteBilan->VerifierLiens();
  EXPECT_EQ(b->TableRelationCompteResultat->Nombre(), 9);
  EXPECT_EQ(b->TableRelationCompteBilan->Nombre(), 22);
}

TEST_F(RubriqueTest, SupprimerUneRubriqueResserreSonCote) {
  auto b = NouvelleBase();
  TTableRubriqueResultat& r = *b->TableRubriqueResultat;
  // Fetched before the first deletion and used after it: deleting one heading must leave pointers
  // to the others valid.
  TRubrique* deux = r.ChercherParId(2);
  ASSERT_TRUE(r.SupprimerRubrique(r.ChercherParId(3)));
  EXPECT_EQ(r.NombreRubriques(0), 18);
  std::vector<int> attendu;
  for (int i = 1; i <= 18; ++i) attendu.push_back(i);
  EXPECT_EQ(Positions(r, 0), attendu);
  // The headings after the deleted one move up by one, 4 to 3 and 19 to 18. Heading 20 keeps
  // position 1 because the other side is not touched.
  EXPECT_EQ(r.ChercherParId(4)->Position, 3);
  EXPECT_EQ(r.ChercherParId(19)->Position, 18);
  EXPECT_EQ(r.ChercherParId(20)->Position, 1);
  // A linked heading takes its links with it.
  ASSERT_TRUE(r.SupprimerRubrique(deux));
  // Heading 2 had two of the nine links, "607" and "606", so seven remain.
  EXPECT_EQ(b->TableRelationCompteResultat->Nombre(), 7);
  EXPECT_FALSE(r.SupprimerRubrique(nullptr));
}

TEST_F(RubriqueTest, MonterEtDescendreEchangentDeuxRubriques) {
  auto b = NouvelleBase();
  TTableRubriqueBilan& t = *b->TableRubriqueBilan;
  // Ids 1 and 20 are the ends of side 0, 21 and 40 those of side 1. A move past an end is refused,
  // so a heading cannot cross to the other side.
  EXPECT_FALSE(t.Monter(t.ChercherParId(1)));
  EXPECT_FALSE(t.Descendre(t.ChercherParId(20)));
  EXPECT_FALSE(t.Monter(t.ChercherParId(21)));
  EXPECT_FALSE(t.Descendre(t.ChercherParId(40)));
  EXPECT_TRUE(t.Monter(t.ChercherParId(5)));
  EXPECT_EQ(t.ChercherParId(5)->Position, 4);
  EXPECT_EQ(t.ChercherParId(4)->Position, 5);
  // Index 3 is position 4: the sorted order must follow the exchange at once, not only the stored
  // positions.
  EXPECT_EQ(t.RubriqueTriee(3)->Id, 5);
  // Id 39 is 19th on side 1, so it can go down once and change places with the last heading.
  EXPECT_TRUE(t.Descendre(t.ChercherParId(20 + 19)));
  EXPECT_EQ(t.ChercherParId(39)->Position, 20);
  EXPECT_EQ(t.ChercherParId(40)->Position, 19);
  EXPECT_EQ(t.RubriqueDuCote(19, 1)->Id, 39);
}

TEST_F(RubriqueTest, UnCoteVideEtLesDrapeauxDeType) {
  auto b = NouvelleBase();
  // A second, empty table on the same base; filling it does not touch the base's own headings,
  // which are used further down.
  TTableRubriqueResultat r(b.get());
  EXPECT_EQ(r.NombreRubriques(0), 0);
  EXPECT_EQ(r.NombreRubriques(1), 0);
  EXPECT_EQ(r.PremiereRubrique(0), nullptr);
  TRubrique* a = r.AjouterRubrique(1, "Produits");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Position, 1);
  EXPECT_EQ(a->Marge, 2);
  EXPECT_EQ(r.NombreRubriques(0), 0);
  // Positions are counted side by side: the blank line is first on side 0 although side 1 already
  // has a heading, and the next one on side 1 is second.
  EXPECT_EQ(r.AjouterLigneVide(0)->Position, 1);
  EXPECT_EQ(r.AjouterLigneVide(1)->Position, 2);
  EXPECT_EQ(r.RubriqueDuCote(0, 0)->Cote, 0);
  EXPECT_EQ(r.RubriqueDuCote(1, 0), nullptr);

  // A general total is neither linked nor a partial total, and loses its links.
  TTableRubriqueResultat& t = *b->TableRubriqueResultat;
  TRubrique* achats = t.ChercherParId(2);
  achats->SetTotalPartiel(true);
  EXPECT_TRUE(achats->LieeAuxComptes && achats->TotalPartiel);
  // The answer follows the flags as they stand: marking heading 2 as a partial total makes it the
  // one found from 14, where there was none before.
  EXPECT_EQ(t.RubriquePartielPrecedente(t.ChercherParId(14))->Id, 2);
  achats->SetTotalGeneral(true);
  EXPECT_TRUE(achats->TotalGeneral && !achats->LieeAuxComptes && !achats->TotalPartiel);
  EXPECT_EQ(b->TableRelationCompteResultat->Nombre(), 7);
  EXPECT_EQ(t.RubriquePartielPrecedente(t.ChercherParId(14)), nullptr);
  // Setting "linked" again clears the general total but does not bring back the two deleted links:
  // the count below goes from 7 to 6 when heading 9 loses its only one.
  achats->SetLieeAuxComptes(true);
  EXPECT_TRUE(achats->LieeAuxComptes && !achats->TotalGeneral);
  // Clearing "linked" removes the links; an empty label clears every flag.
  TRubrique* sociales = t.ChercherParId(9);
  sociales->SetLieeAuxComptes(false);
  EXPECT_EQ(b->TableRelationCompteResultat->Nombre(), 6);
  TRubrique* quinze = t.ChercherParId(15);
  quinze->SetLibelle("  Exceptionnel  ");
  EXPECT_EQ(quinze->Libelle, "Exceptionnel");
  // The label is trimmed before it is tested, so spaces alone count as empty and the flags fall.
  quinze->SetLibelle("   ");
  EXPECT_TRUE(quinze->Libelle.empty() && !quinze->LieeAuxComptes && !quinze->TotalPartiel && !quinze->TotalGeneral);
}

TEST_F(RubriqueTest, LaVerificationOteLesLiensCouvertsOuHorsDeLEtat) {
  auto b = NouvelleBase();
  TTableRelationCompteResultat& r = *b->TableRelationCompteResultat;
  TTableCompte& c = *b->TableCompte;
  // Gives the Id of an account from its number. The number must exist, as the result is
  // dereferenced directly.
  auto id = [&](const char* n) { return c.ChercherParNumero(n)->Id; };
  // "60" is the start of "607", "606" and "6071", so this one link covers them all, even under
  // other headings.
  ASSERT_NE(r.AjouterLien(6, id("60")), nullptr);
  ASSERT_NE(r.AjouterLien(12, id("6071")), nullptr);
  ASSERT_NE(r.AjouterLien(3, id("6071")), nullptr);
  ASSERT_NE(r.AjouterLien(4, id("411")), nullptr);    // a balance-sheet account
  ASSERT_NE(r.AjouterLien(99, id("6063")), nullptr);  // no such heading
  ASSERT_NE(r.AjouterLien(25, id("70611")), nullptr);
  auto* orphelin = static_cast<TRelationCompteRubrique*>(r.AjouterLien(10, id("6068")));
  // Changed after the link is made, to leave a link whose account cannot be found.
  orphelin->IdCompte = 4242;                       // an account that no longer exists
  EXPECT_EQ(r.AjouterLien(6, id("60")), nullptr);  // one link per heading and account
  // Sixteen links go in, the nine defaults and seven added. Eight are removed: "607", "606",
  // "6071" twice, "411", "6063" under heading 99, "70611" and the one without an account.
  r.SurVerification(b.get());
  // "607" and "606" are covered by "60" and go too; "70611" by "706". The
  // result lines keep the year's result accounts, the one balance-sheet
  // accounts the statement takes.
  EXPECT_EQ(Liens(*b, r), (std::vector<std::pair<int32_t, std::string>>{{9, "64"},
                                                                         {21, "707"},
                                                                         {22, "701"},
                                                                         {22, "706"},
                                                                         {6, "62"},
                                                                         {18, "120"},
                                                                         {36, "129"},
                                                                         {6, "60"}}));

  TTableRelationCompteBilan& bi = *b->TableRelationCompteBilan;
  // Must come before the link to "41" below, since the lookup by number needs the account to
  // exist.
  ASSERT_NE(c.AjouterCompte("41", "Clients"), nullptr);
  ASSERT_NE(bi.AjouterLien(4, id("6063")), nullptr);  // a charge
  TRelationCompteRubrique* couvert = bi.AjouterLien(14, id("4131"));
  ASSERT_NE(couvert, nullptr);
  ASSERT_NE(bi.AjouterLien(13, id("41")), nullptr);
  // Gives the link that is about to be covered an amount, so that the check at the end can show
  // the amount disappearing with it. The pointer is not used after the verification.
  static_cast<TRelationCompteBilan*>(couvert)->SetAmortissement(1, 500);
  EXPECT_EQ(b->TableAmortissementRelation->Nombre(), 1);
  bi.SurVerification(b.get());
  // "41" covers the new base's links to 410, 411 and 413, which go too.
  EXPECT_EQ(bi.Nombre(), 20);
  EXPECT_EQ(bi.ChercherLien(13, id("411")), nullptr);
  EXPECT_EQ(bi.ChercherLien(14, id("4131")), nullptr);
  EXPECT_EQ(bi.ChercherLien(4, id("6063")), nullptr);
  EXPECT_NE(bi.ChercherLien(13, id("41")), nullptr);
  // The depreciation of a deleted link goes with it.
  EXPECT_EQ(b->TableAmortissementRelation->Nombre(), 0);
}

TEST_F(RubriqueTest, AmortissementsParLienEtExercice) {
  auto b = NouvelleBase();
  TTableAmortissementRelation& a = *b->TableAmortissementRelation;
  // The variable names do not match the Ids: l5 is link 1 and l6 is link 2.
  TRelationCompteBilan* l5 = b->TableRelationCompteBilan->ChercherParId(1);
  TRelationCompteBilan* l6 = b->TableRelationCompteBilan->ChercherParId(2);
  EXPECT_EQ(l5->Amortissement(1), 0);
  l5->SetAmortissement(1, 12345);
  l5->SetAmortissement(2, 100);
  l6->SetAmortissement(1, 7);
  // A second amount for the same link and year replaces the first, so four calls leave three rows.
  l5->SetAmortissement(1, 54321);
  EXPECT_EQ(a.Nombre(), 3);
  EXPECT_EQ(l5->Amortissement(1), 54321);
  EXPECT_EQ(a.Montant(l5->Id, 2), 100);
  // There is one row per link and year: adding a pair that exists returns null instead of making a
  // second row.
  EXPECT_EQ(a.AjouterLigne(l5->Id, 2), nullptr);
  int n = 0;
  // Only the rows of the given link are visited: 2 of the 3, counted through the pointer to n.
  a.ParcourirLien(l5->Id, &n, CompterArticles, nullptr);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(b->TableRelationCompteBilan->SupprimerLien(l5));
  // Deleting the link removes its rows for both years, and the row of the other link stays.
  EXPECT_EQ(a.Nombre(), 1);
  EXPECT_EQ(a.ChercherLienExercice(l6->Id, 1)->Montant, 7);
  EXPECT_TRUE(a.SupprimerLigne(a.ChercherLienExercice(l6->Id, 1)));
  EXPECT_EQ(a.Nombre(), 0);
  // Outside a base the amount is 0.
  TRelationCompteBilan seul(nullptr);
  EXPECT_EQ(seul.Amortissement(1), 0);
  EXPECT_EQ(seul.PrefixeCompte(), "");
  EXPECT_EQ(seul.CoteRubrique(), 0);
}

TEST_F(RubriqueTest, LesTablesFontLAllerRetourEtLesLiensAvant4994OntUnOctetDePlus) {
  auto b = NouvelleBase();
  // Puts one row in the depreciation table, so that its round trip is not that of an empty table,
  // and shows that a negative amount is kept.
  b->TableRelationCompteBilan->ChercherParId(3)->SetAmortissement(1, -250);
  AllerRetour(&TKOVABase::TableRubriqueResultat, *b);
  AllerRetour(&TKOVABase::TableRubriqueBilan, *b);
  AllerRetour(&TKOVABase::TableRelationCompteResultat, *b);
  AllerRetour(&TKOVABase::TableRelationCompteBilan, *b);
  AllerRetour(&TKOVABase::TableAmortissementRelation, *b);
  EXPECT_EQ(FluxDe(*b->TableRubriqueBilan).size(), 8u + 133 * 40);

  // Income-statement links of a 4.9.9.3 file: 13 bytes each.
  TFluxMemoire f;
  // The last Id comes first, then the number of records. They differ here, 9 and 2, so swapping
  // the two would show.
  f.EcrireInt32(9);
  f.EcrireInt32(2);
  for (int32_t i : {4, 9}) {
    f.EcrireInt32(i);
    f.EcrireInt32(2);
    f.EcrireInt32(50 + i);
    // The extra byte that ends each old record. Unless it is skipped, the second link is read one
    // byte out of step and its Id is no longer 9.
    f.EcrireOctet(0xEE);
  }
  TKOVABase r;
  r.Version = {4, 9, 9, 3};
  ASSERT_TRUE(LireDans(*r.TableRelationCompteResultat, f.Texte()));
  ASSERT_EQ(r.TableRelationCompteResultat->Nombre(), 2);
  EXPECT_EQ(r.TableRelationCompteResultat->ChercherParId(9)->IdCompte, 59);
  EXPECT_EQ(r.TableRelationCompteResultat->DernierId, 9);
  // Written back in the current layout.
  EXPECT_EQ(FluxDe(*r.TableRelationCompteResultat).size(), 8u + 12 * 2);
  // From 4.9.9.4 on the records are 12 bytes.
  TKOVABase r2;
  r2.Version = {4, 9, 9, 4};
  // The same 34 bytes read as the newer version: 8 of header and two records of 12 use 32, which
  // leaves 2. LireFlux is called directly so that the rest of the stream can be measured.
  TFluxMemoire g(f.Donnees());
  int32_t n = 0;
  ASSERT_TRUE(r2.TableRelationCompteResultat->LireFlux(g, n));
  EXPECT_EQ(g.Restant(), 2);

  // Each stream is cut after its header, inside the records. For the balance sheet, 200 bytes hold
  // the header, one heading of 133 and part of the next.
  for (const auto& cas : std::initializer_list<std::pair<std::string, std::string>>{
           {"WinRubriqueResultat : Erreur de lecture", FluxDe(*b->TableRubriqueResultat).substr(0, 200)},
           {"WinRubriqueBilan : Erreur de lecture", FluxDe(*b->TableRubriqueBilan).substr(0, 200)},
           {"WinRelationCompteBilan : Erreur de lecture", FluxDe(*b->TableRelationCompteBilan).substr(0, 30)},
           {"WinAmortissementRelationCompteBilan : Erreur de lecture",
            FluxDe(*b->TableAmortissementRelation).substr(0, 20)}}) {
    const std::string& message = cas.first;
    const std::string& octets = cas.second;
    TKOVABase l;
    // The streams were just written in the current layout, so the empty base must carry the
    // current version to read them the same way.
    l.Version = VersionFichierCourante;
    EXPECT_EQ(MessageErreur([&] {
                // The expected message chooses the table to read. The depreciation name also
                // contains "RelationCompteBilan", which is why it is tested before the final
                // branch takes the links.
                if (message.find("RubriqueResultat") != std::string::npos)
                  LireDans(*l.TableRubriqueResultat, octets);
                else if (message.find("RubriqueBilan") != std::string::npos)
                  LireDans(*l.TableRubriqueBilan, octets);
                else if (message.find("Amortissement") != std::string::npos)
                  LireDans(*l.TableAmortissementRelation, octets);
                else
                  LireDans(*l.TableRelationCompteBilan, octets);
              }),
              message);
  }
}
