// Accounting models, their rows, and the account-account links.
#include <string>
#include <vector>

#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/ModeleComptable.h"
#include "model/TVA.h"

namespace {
// Gathers the visited records in the vector passed as Param. The pointers stay the table's
// property, so they are valid while the records exist. Answering false continues the walk.
bool Collecter(void*, TKOVAArticle* Article, void* Param) {
  static_cast<std::vector<TKOVAArticle*>*>(Param)->push_back(Article);
  return false;
}
}  // namespace

class ModeleComptableTest : public TestKova {};

TEST_F(ModeleComptableTest, UneNouvelleBaseALeModeleAchatEDF) {
  auto b = NouvelleBase();
  TTableModeleComptable& m = *b->TableModeleComptable;
  TTableComposantModele& lignes = *b->TableComposantModele;
  ASSERT_EQ(m.Nombre(), 1);
  TModeleComptable* edf = m.ChercherParNom("Achat EDF");
  ASSERT_NE(edf, nullptr);
  EXPECT_EQ(edf->Id, 1);
  // Rows 1 to 5 in the order of creation.
  const char* numeros[5] = {"606101", "606102", "4473", "606103", "606104"};
  ASSERT_EQ(lignes.Nombre(), 5);
  for (int i = 0; i < 5; ++i) {
    TComposantModele* l = lignes.ChercherParId(i + 1);
    EXPECT_EQ(l->Compte()->Numero, numeros[i]);
    EXPECT_EQ(l->IdModele, 1);
  }
  // Walked through the index: by account Id.
  std::vector<TKOVAArticle*> v;
  edf->ParcourirComposants(&v, Collecter, nullptr);
  std::vector<int32_t> ids;
  for (TKOVAArticle* a : v) ids.push_back(static_cast<TComposantModele*>(a)->IdCompte);
  // Creation gave the accounts 61, 62, 45, 63, 64, whereas the index sorts them, so row 3 comes
  // first.
  EXPECT_EQ(ids, (std::vector<int32_t>{45, 61, 62, 63, 64}));
  EXPECT_EQ(static_cast<TComposantModele*>(v[0])->Compte()->Numero, "4473");
  // The VAT rate of a row is its account's.
  EXPECT_EQ(lignes.ChercherParId(1)->TVA()->Code, "A1");
  EXPECT_EQ(lignes.ChercherParId(3)->TVA()->Code, "V1");
  EXPECT_EQ(b->TableRelationCompteCompte->Nombre(), 0);
}

TEST_F(ModeleComptableTest, LesNomsSontUniquesSansEgardALaCasse) {
  auto b = NouvelleBase();
  TTableModeleComptable& m = *b->TableModeleComptable;
  // A name already used, the same name in other capitals and an empty name are each refused with a
  // null pointer.
  EXPECT_EQ(m.AjouterModele("Achat EDF"), nullptr);
  EXPECT_EQ(m.AjouterModele("ACHAT EDF"), nullptr);
  EXPECT_EQ(m.AjouterModele(""), nullptr);
  TModeleComptable* gaz = m.AjouterModele("Achat gaz");
  ASSERT_NE(gaz, nullptr);
  // Selected before the renames to show that neither a refused nor an accepted one loses the
  // selection.
  m.Selectionner(gaz->Id);
  EXPECT_FALSE(m.Renommer("achat edf", gaz));
  EXPECT_EQ(gaz->Nom, "Achat gaz");
  EXPECT_TRUE(gaz->EstSelectionne());
  EXPECT_FALSE(m.Renommer(std::string(60, 'g'), gaz)) << "over 50 characters: refused, never cut";
  EXPECT_EQ(gaz->Nom, "Achat gaz");
  EXPECT_TRUE(m.Renommer(std::string(50, 'g'), gaz));
  EXPECT_EQ(gaz->Nom, std::string(50, 'g'));
  EXPECT_TRUE(gaz->EstSelectionne());
  // ChercherParNom compares exactly: a longer name typed is not the model
  // its first 50 characters name.
  EXPECT_EQ(m.ChercherParNom("achat edf"), nullptr);
  EXPECT_EQ(m.ChercherParNom(std::string(50, 'g') + "h"), nullptr);
  EXPECT_EQ(m.ChercherParNom(std::string(50, 'g')), gaz);
  EXPECT_EQ(m.ModeleTrie(0)->Nom, "Achat EDF");
  // A new model's name over 50 characters: refused whole in its box, the
  // caller told it was the width, nothing added.
  const int nombre = m.Nombre();
  // Empties the list first, so that the comparison below sees the message of the next call alone.
  Messages.Vider();
  bool tropLong = false;
  EXPECT_EQ(m.AjouterModele(std::string(51, 'h'), &tropLong), nullptr);
  EXPECT_TRUE(tropLong);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  EXPECT_EQ(m.Nombre(), nombre);
  // The flag is still true from the refused call, so this also shows that a successful call sets
  // it back to false.
  ASSERT_NE(m.AjouterModele(std::string(50, 'h'), &tropLong), nullptr);
  EXPECT_FALSE(tropLong);
  EXPECT_EQ(m.ModeleTrie(m.Nombre() - 1)->Nom, std::string(50, 'h'));
}

TEST_F(ModeleComptableTest, UnModeleTientUnCompteUneFoisEtEmporteSesLignes) {
  auto b = NouvelleBase();
  TTableModeleComptable& m = *b->TableModeleComptable;
  TTableComposantModele& lignes = *b->TableComposantModele;
  TModeleComptable* edf = m.ChercherParNom("Achat EDF");
  const int32_t compte = b->TableCompte->ChercherParNumero("606101")->Id;
  // The pair of model and account is what must be unique: the same account is accepted just below
  // in another model.
  EXPECT_EQ(lignes.AjouterComposant(edf->Id, compte), nullptr);
  EXPECT_EQ(lignes.Nombre(), 5);
  TModeleComptable* autre = m.AjouterModele("Autre");
  ASSERT_NE(lignes.AjouterComposant(autre->Id, compte), nullptr);
  EXPECT_EQ(lignes.Nombre(), 6);
  // Removes one row by hand, leaving four of the first model and one of the other before the model
  // itself is deleted.
  EXPECT_TRUE(lignes.SupprimerComposant(lignes.ChercherParId(2)));
  EXPECT_FALSE(lignes.SupprimerComposant(nullptr));
  // Deleting a model deletes its rows, and only its rows.
  EXPECT_TRUE(m.SupprimerModele(edf));
  EXPECT_EQ(m.Nombre(), 1);
  ASSERT_EQ(lignes.Nombre(), 1);
  // The surviving row keeps Id 6: deleting the others does not renumber it.
  EXPECT_EQ(lignes.ChercherParId(6)->IdModele, autre->Id);
  EXPECT_FALSE(m.SupprimerModele(nullptr));
}

TEST_F(ModeleComptableTest, LesTroisTablesFontLAllerRetour) {
  auto b = NouvelleBase();
  // Set apart from the number of records, which will be one, so that the two values cannot be
  // mistaken for each other in the round trip.
  b->TableRelationCompteCompte->DernierId = 4;
  auto r = std::make_unique<TRelationCompteCompte>(b->TableRelationCompteCompte.get());
  // Three different values, so that two fields exchanged in writing or reading would show.
  r->IdPremier = 1;
  r->IdSecond = 2;
  r->IdTroisieme = 3;
  // The table takes ownership, and r is empty from here on.
  ASSERT_TRUE(b->TableRelationCompteCompte->Ajouter(true, std::move(r)));
  AllerRetour(&TKOVABase::TableModeleComptable, *b);
  AllerRetour(&TKOVABase::TableComposantModele, *b);
  AllerRetour(&TKOVABase::TableRelationCompteCompte, *b);
  // A header of 8 bytes and one record of four 32-bit values, its Id and the three account Ids: 24
  // bytes.
  EXPECT_EQ(FluxDe(*b->TableRelationCompteCompte).size(), 8u + 16);
  TKOVABase l;
  l.Version = VersionFichierCourante;
  // The rows' reading message has no separator.
  EXPECT_EQ(MessageErreur([&] { LireDans(*l.TableComposantModele, FluxDe(*b->TableComposantModele).substr(0, 20)); }),
            "WinComposantModeleErreur de lecture");
  EXPECT_EQ(MessageErreur([&] { LireDans(*l.TableModeleComptable, FluxDe(*b->TableModeleComptable).substr(0, 20)); }),
            "WinModeleComptable : Erreur de lecture");
  // Twenty of the 24 bytes leave 12 of the record's 16, so the reading breaks off inside the
  // record and not at its edge.
  EXPECT_EQ(MessageErreur(
                [&] { LireDans(*l.TableRelationCompteCompte, FluxDe(*b->TableRelationCompteCompte).substr(0, 20)); }),
            "WinRelationCompteCompte : Erreur de lecture");
}
