// Currencies.
#include <string>

#include "OutilsComptabilite.h"
#include "model/Devise.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

class DeviseTest : public TestKova {};

TEST_F(DeviseTest, UneNouvelleBaseALesTroisDevises) {
  auto b = NouvelleBase();
  TTableDevise& t = *b->TableDevise;
  ASSERT_EQ(t.Nombre(), 3);
  EXPECT_EQ(t.ChercherParId(1)->Nom, "Euro");
  EXPECT_EQ(t.ChercherParId(1)->Symbole, "\x80");  // the euro sign in Windows-1252
  EXPECT_EQ(t.ChercherParId(2)->Symbole, "MAD");
  EXPECT_EQ(t.ChercherParId(3)->Nom, "Dollar");
  EXPECT_EQ(b->DeviseCourante()->Nom, "Euro");
  std::string s;
  b->SymboleDevise(s);
  EXPECT_EQ(s, "\x80");
  TListeCombo c;
  t.RemplirCombo(c);
  EXPECT_EQ(c.Elements, (std::vector<std::string>{"Dirham (MAD)", "Dollar ($)", "Euro (\x80)"}));
  EXPECT_EQ(c.IndexElement, -1);
  EXPECT_EQ(t.IndiceTrie(t.ChercherParId(1)), 2);
  EXPECT_EQ(t.DeviseTriee(0)->Nom, "Dirham");
}

TEST_F(DeviseTest, LesNomsSontUniquesEtLaDeviseCouranteResteToujours) {
  auto b = NouvelleBase();
  TTableDevise& t = *b->TableDevise;
  EXPECT_EQ(t.AjouterDevise("euro", "E"), nullptr);
  // A text over its width is refused whole: no currency made.
  bool TropLong = false;
  EXPECT_EQ(t.AjouterDevise(std::string(51, 'L'), "GBP", &TropLong), nullptr);
  EXPECT_TRUE(TropLong);
  EXPECT_EQ(t.AjouterDevise("Livre", "GBPX"), nullptr);
  EXPECT_EQ(t.Nombre(), 3);
  TDevise* livre = t.AjouterDevise(std::string(50, 'L'), "GBP", &TropLong);
  ASSERT_NE(livre, nullptr);
  EXPECT_FALSE(TropLong);
  EXPECT_EQ(livre->Nom, std::string(50, 'L'));
  EXPECT_EQ(livre->Symbole, "GBP");
  livre->SetNom("Livre");
  EXPECT_EQ(t.DeviseTriee(3), livre);
  TDevise* euro = b->DeviseCourante();
  EXPECT_FALSE(t.SupprimerDevise(euro));
  EXPECT_NE(euro, nullptr);
  EXPECT_TRUE(t.SupprimerDevise(livre));
  EXPECT_EQ(livre, nullptr);
  b->SetDeviseCourante(t.ChercherParId(3));
  EXPECT_EQ(b->IdDevise, 3);
  t.SupprimerNonUtilisees();
  ASSERT_EQ(t.Nombre(), 1);
  EXPECT_EQ(t.ChercherParId(3)->Nom, "Dollar");
  // Outside a base nothing is deleted.
  TTableDevise seule(nullptr);
  seule.CreerDevisesParDefaut();
  seule.SupprimerNonUtilisees();
  EXPECT_EQ(seule.Nombre(), 3);
}

TEST_F(DeviseTest, SansDeviseLaBaseRecreeLesDevisesParDefaut) {
  TKOVABase b;
  EXPECT_EQ(b.DeviseCourante(), nullptr);
  std::string s = "x";
  b.SymboleDevise(s);
  EXPECT_EQ(s, "");
  b.IdDevise = 7;
  b.SetDeviseCourante(nullptr);
  EXPECT_EQ(b.TableDevise->Nombre(), 3);
  EXPECT_EQ(b.IdDevise, 1);
}

TEST_F(DeviseTest, LaTableFaitLAllerRetour) {
  auto b = NouvelleBase();
  AllerRetour(&TKOVABase::TableDevise, *b);
  const std::string octets = FluxDe(*b->TableDevise);
  ASSERT_EQ(octets.size(), 8u + 59 * 3);
  // Id, symbol, name.
  EXPECT_EQ(octets.substr(8 + 4, 2), std::string("\x01\x80", 2));
  EXPECT_EQ(octets.substr(8 + 8, 5), std::string("\x04"
                                                 "Euro",
                                                 5));
  TKOVABase r;
  r.Version = VersionFichierCourante;
  EXPECT_EQ(MessageErreur([&] { LireDans(*r.TableDevise, octets.substr(0, 40)); }), "WinDevise : Erreur de lecture");
}

TEST_F(DeviseTest, RenommerVersUnNomPrisGardeLAncienNom) {
  auto b = NouvelleBase();
  TTableDevise& t = *b->TableDevise;
  TDevise* dollar = t.ChercherParId(3);
  t.SelectionnerSeul(dollar->Id);
  // Two currencies whose names differ only in case would make the file
  // unreadable: the old name stays.
  dollar->SetNom("EURO");
  EXPECT_EQ(dollar->Nom, "Dollar");
  EXPECT_EQ(t.ChercherParId(3), dollar);
  EXPECT_TRUE(dollar->EstSelectionne());
  dollar->SetNom("Dollar US");
  EXPECT_EQ(dollar->Nom, "Dollar US");
  EXPECT_EQ(t.DeviseTriee(1), dollar);
  EXPECT_TRUE(dollar->EstSelectionne());
  // A symbol and a name typed together: the name another currency has
  // refuses the symbol too, nothing changed.
  EXPECT_FALSE(dollar->Modifier("USD", "euro"));
  EXPECT_EQ(dollar->Symbole, "$");
  EXPECT_EQ(dollar->Nom, "Dollar US");
  EXPECT_TRUE(dollar->EstSelectionne());
  EXPECT_TRUE(dollar->Modifier("USD", "Dollar"));
  EXPECT_EQ(dollar->Symbole, "USD");
  EXPECT_EQ(dollar->Nom, "Dollar");
  EXPECT_EQ(t.DeviseTriee(1), dollar);
  AllerRetour(&TKOVABase::TableDevise, *b);
  // Outside a table the name is simply set, taken whole or refused.
  TDevise seule(nullptr);
  EXPECT_FALSE(seule.SetNom(std::string(51, 'x')));
  EXPECT_EQ(seule.Nom, "");
  EXPECT_TRUE(seule.SetNom(std::string(50, 'x')));
  EXPECT_EQ(seule.Nom, std::string(50, 'x'));
}

// The base's currency prints its symbol on every validated invoice: once
// one is issued, a new symbol is refused in its box, the symbol and the
// name as they were, and the invoice's figures as issued; its name alone,
// and another currency's symbol, still change. Before any invoice is
// validated the symbol changes too.
TEST_F(DeviseTest, LeSymboleDeLaDeviseDesFacturesValideesResteLeMeme) {
  const std::string refus = "Modification impossible.\r\nLa devise est utilisée sur une facture validée.";
  for (const bool validee : {true, false}) {
    SCOPED_TRACE(validee ? "une facture validée" : "aucune facture validée");
    Messages.Vider();
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    b.TarifNuit(h, 2, b->PremierJour(), 10000);
    TSejour* s = b.Reservation(h, Jour(2026, 12, 1), 2);
    ASSERT_NE(s, nullptr);
    TFacture* f = s->Vente()->Facture();
    if (validee) {
      ASSERT_TRUE(b->TableFacture->Valider(f));
    }
    const TPrixFacture prix = f->Prix();
    TDevise* euro = b->DeviseCourante();
    ASSERT_NE(euro, nullptr);
    const std::string symbole = euro->Symbole;

    EXPECT_EQ(euro->Modifier("EUR", "Euro"), !validee);
    EXPECT_EQ(euro->Symbole, validee ? symbole : "EUR");
    EXPECT_EQ(euro->Nom, "Euro");
    EXPECT_EQ(Messages.Textes(), validee ? std::vector<std::string>{refus} : std::vector<std::string>{});
    std::string imprime;
    b->SymboleDevise(imprime);
    EXPECT_EQ(imprime, euro->Symbole);
    Messages.Vider();
    // With the name changed too: refused whole.
    EXPECT_EQ(euro->Modifier("E", "Euros"), !validee);
    EXPECT_EQ(euro->Nom, validee ? "Euro" : "Euros");
    EXPECT_EQ(euro->Symbole, validee ? symbole : "E");
    // The name alone, and another currency's symbol.
    EXPECT_TRUE(euro->Modifier(euro->Symbole, "Euro zone"));
    EXPECT_EQ(euro->Nom, "Euro zone");
    TDevise* dollar = b->TableDevise->ChercherParId(3);
    ASSERT_NE(dollar, euro);
    EXPECT_TRUE(dollar->Modifier("USD", "Dollar"));
    EXPECT_EQ(dollar->Symbole, "USD");
    EXPECT_EQ(f->Prix(), prix);
    auto relue = b.Relue();
    EXPECT_EQ(relue->DeviseCourante()->Symbole, euro->Symbole);
  }
}
