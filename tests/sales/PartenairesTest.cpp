// The partners screens: the selling partners with their discount products,
// the gift-box partners with their boxes, and the contact page both share.
// Their computations are tested as tables; the screens and the dialogs are
// driven offscreen with the mouse and the keyboard.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Hebergement.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/facturation/SaisieRemise.h"
#include "sales/partenaires/AffPartenaire.h"
#include "sales/partenaires/ContactPartenaire.h"
#include "sales/partenaires/ListeCoffret.h"
#include "sales/partenaires/ListePartenaire.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

// --- computations ------------------------------------------------------------------------------------------

TEST(PartenairesCalculs, CommissionEtTauxDesCoffrets) {
  // Amounts are whole cents and the rate is cut, not rounded, to two decimals: 200 on 300 is
  // 66,666... % and reads 66,66, and 1 on 999 reads 0,10. A value of 0 reads 0,00 whatever the
  // commission, since there is nothing to divide by.
  struct TCas {
    int32_t Valeur, Commission;
    const char* Taux;  // the rate shown
  } Cas[] = {
      {5000, 1000, "20,00"},  {5000, 1250, "25,00"},  {0, 0, "0,00"},          {0, 500, "0,00"},
      {300, 100, "33,33"},    {300, 200, "66,66"},    {999, 1, "0,10"},        {7000, 7000, "100,00"},
      {12345678, 1, "0,00"},  {3, 2, "66,66"},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(std::to_string(c.Valeur) + " / " + std::to_string(c.Commission));
    EXPECT_EQ(TexteTauxCommission(c.Valeur, c.Commission), c.Taux);
  }
}

TEST(PartenairesCalculs, CommissionDUnTauxSaisi) {
  // Taux is in hundredths of a percent, so "12,5" is 1250. Decimals past the second are dropped
  // ("7,129" gives 712) and the commission is cut to the cent: 3333 at 1250 is 416,625 and gives
  // 416, 99999 at 1500 is 14999,85 and gives 14999.
  struct TCas {
    const char* Texte;
    int32_t Valeur, Taux, Commission;
  } Cas[] = {
      {"20", 5000, 2000, 1000},       {"12,5", 5000, 1250, 625},    {"12,50", 5000, 1250, 625},
      {"  12,5 ", 3333, 1250, 416},   {"33,33", 100, 3333, 33},     {",5", 10000, 50, 50},
      {"7,129", 10000, 712, 712},     {"20", 0, 2000, 0},           {"99999,99", 0, 9999999, 0},
      {"15", 99999, 1500, 14999},     {"100", 4999, 10000, 4999},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Texte);
    // Starts at a rate no row expects, so a reading that returned true without writing its result
    // would fail the comparison below.
    int32_t Taux = -1;
    ASSERT_TRUE(LireTauxCommission(c.Texte, Taux));
    EXPECT_EQ(Taux, c.Taux);
    EXPECT_EQ(CommissionSelonTaux(c.Valeur, Taux), c.Commission);
  }
  // A text that is refused must leave the caller's rate as it was: 7 goes in and 7 is still there
  // after the three calls. The refused texts are a lone comma among blanks, an empty text and a
  // number too large for an int32_t.
  int32_t Taux = 7;
  EXPECT_FALSE(LireTauxCommission("     ,  ", Taux));
  EXPECT_FALSE(LireTauxCommission("", Taux));
  EXPECT_FALSE(LireTauxCommission("99999999999", Taux));
  EXPECT_EQ(Taux, 7);
}

TEST(PartenairesCalculs, TauxDesProduits) {
  // The rate is in hundredths of a percent, so 1 reads 0,01%. Zero and negative rates give an
  // empty text and not "0,00%"; a product holds -1 for a kind of line that is not discounted.
  EXPECT_EQ(TexteTauxProduit(3000), "30,00%");
  EXPECT_EQ(TexteTauxProduit(1), "0,01%");
  EXPECT_EQ(TexteTauxProduit(0), "");
  EXPECT_EQ(TexteTauxProduit(-1), "");
  // A default rate is capped at 100 %: "150" gives 10000, the same as "100", whereas
  // LireTauxCommission has no such cap and takes "99999,99".
  const struct {
    const char* Texte;
    int32_t Taux;
  } Cas[] = {{"15", 1500}, {"150", 10000}, {"12,5", 1250}, {"100", 10000}, {"0,01", 1}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Texte);
    EXPECT_EQ(TauxDefautSaisi(c.Texte), c.Taux);
  }
}

// A new partner's accounts: the first free customer account from 41000
// (numbers ending in 0, 8 or 9 are skipped) and the first free account from
// 4130 awaiting settlement, labelled after it.
TEST(PartenairesCalculs, ComptesDesNouveauxPartenaires) {
  TBaseEssai b;
  // Both kinds of partner draw on the same two runs of numbers, so the rows depend on their order.
  // After 4137 the numbers 4138, 4139 and 4140 are skipped and the seventh partner gets 4141; the
  // customer accounts stop at 41007, just before their own gap.
  const struct {
    const char* Nom;
    bool Coffrets;
    const char* Client;
    const char* Attente;
  } Cas[] = {{"Portail A", false, "41001", "4132"}, {"Comité B", false, "41002", "4133"},
             {"Coffrets C", true, "41003", "4134"}, {"D", false, "41004", "4135"},
             {"E", true, "41005", "4136"},          {"F", false, "41006", "4137"},
             {"G", false, "41007", "4141"}};
  // The expected numbers rest on this account: were 4131 free, the first partner would take it and
  // the waiting accounts of the rows below would shift.
  ASSERT_NE(b->TableCompte->ChercherParNumero("4131"), nullptr);  // reserved in a new base
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    // The two tables are distinct types, so each branch is cast to their common base to give the
    // conditional expression a single type.
    TTablePartenaire& T = c.Coffrets ? static_cast<TTablePartenaire&>(*b->TablePartenaireCFR)
                                     : static_cast<TTablePartenaire&>(*b->TablePartenaireRMS);
    ASSERT_TRUE(T.AjouterPartenaire(c.Nom));
    const TPartenaire* P = nullptr;
    // Finds the partner just added by its exact name, which is unique within its table.
    for (const TKOVAArticle* a : T.Articles)
      if (static_cast<const TPartenaire*>(a)->Nom == c.Nom) P = static_cast<const TPartenaire*>(a);
    ASSERT_NE(P, nullptr);
    ASSERT_NE(P->ComptePartenaire(), nullptr);
    ASSERT_NE(P->CompteAttenteReglement(), nullptr);
    EXPECT_EQ(P->ComptePartenaire()->Numero, c.Client);
    EXPECT_EQ(P->ComptePartenaire()->Libelle, c.Nom);
    EXPECT_EQ(P->CompteAttenteReglement()->Numero, c.Attente);
    // The label made by the model holds the accented letter as the single byte E8. The escape ends
    // by itself at the "g", which is not a hexadecimal digit.
    EXPECT_EQ(P->CompteAttenteReglement()->Libelle, std::string(c.Nom) + " en attente de r\xE8glement");
    EXPECT_EQ(P->IdCompteBancaire, b->CompteBancaireDefaut()->Id);
  }
  // Names are compared without regard to case, so this one clashes with "Portail A", added by the
  // first row.
  EXPECT_FALSE(b->TablePartenaireRMS->AjouterPartenaire("PORTAIL a"));
}

TEST(PartenairesCalculs, LignesDesProduitsEtDesCoffrets) {
  TBaseEssai b;
  ASSERT_TRUE(b->TablePartenaireRMS->AjouterPartenaire("Portail"));
  ASSERT_TRUE(b->TablePartenaireRMS->AjouterPartenaire("Autre"));
  // The index follows the order of the names and not that of creation: "Autre" was added second
  // but comes at 0, "Portail" at 1.
  TPartenaire* P = b->TablePartenaireRMS->PartenaireParNom(1);
  TPartenaire* Q = b->TablePartenaireRMS->PartenaireParNom(0);
  ASSERT_EQ(P->Nom, "Portail");
  // Created out of alphabetical order, so that the sorted rows checked below can't come from the
  // order of creation.
  for (const char* Nom : {"semaine", "Nuitée", "Annuel"}) {
    TProduitPartenaire* Pr = b->TableProduitPartenaire->AjouterProduit(P);
    ASSERT_TRUE(b->TableProduitPartenaire->Renommer(Pr, Nom));
  }
  // A product of the other partner, there to show that SetPartenaire keeps only the rows of the
  // partner it is given: three rows are expected and not four.
  TProduitPartenaire* Autre = b->TableProduitPartenaire->AjouterProduit(Q);
  ASSERT_TRUE(b->TableProduitPartenaire->Renommer(Autre, "Autre produit"));
  // Ids start at 1 in a new base, so this is "semaine", the first product created.
  TProduitPartenaire* Semaine = b->TableProduitPartenaire->ProduitParId(1);
  Semaine->SetTauxDefaut(1500);
  // The selection is made in the base; the display table has to carry it over to its own row when
  // it is filled.
  b->TableProduitPartenaire->Selectionner(Semaine->Id);

  TTableAffProduitPartenaire T;
  // Base has to be set before SetPartenaire, which builds the rows from the base's tables.
  T.Base = b.Base.get();
  T.SetPartenaire(P);
  ASSERT_EQ(T.Nombre(), 3);
  EXPECT_EQ(T.Ligne(0)->Nom, "Annuel");
  EXPECT_EQ(T.Ligne(1)->Nom, "Nuitée");  // as given to the model
  EXPECT_EQ(T.Ligne(2)->Nom, "semaine");
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdProduit, Semaine->Id);
  // The default rate of 1500 reaches the first two kinds, nights and extra beds; the three others
  // stay without a discount and show nothing.
  const char* const Attendus[] = {"15,00%", "15,00%", "", "", ""};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(T.Ligne(2)->TexteTaux(g), Attendus[g]) << g;
  T.SetPartenaire(nullptr);
  EXPECT_EQ(T.Nombre(), 0);

  ASSERT_TRUE(b->TablePartenaireCFR->AjouterPartenaire("Coffrets"));
  TPartenaire* C = b->TablePartenaireCFR->PartenaireParNom(0);
  ASSERT_NE(b->TableCoffretCadeau->AjouterCoffret(C->Id, "Week-end", 5000, 1000), nullptr);
  // The small "e" matters: in plain byte order "Week-end" would come first, as capitals precede
  // small letters, so finding "evasion" at row 0 shows that the sort ignores case.
  ASSERT_NE(b->TableCoffretCadeau->AjouterCoffret(C->Id, "evasion", 12990, 1299), nullptr);
  TTableAffCoffretCadeau TC;
  TC.Base = b.Base.get();
  TC.SetPartenaire(C);
  ASSERT_EQ(TC.Nombre(), 2);
  EXPECT_EQ(TC.Ligne(0)->Nom, "evasion");
  EXPECT_EQ(TC.Ligne(0)->TexteMontant, "129,90");
  EXPECT_EQ(TC.Ligne(0)->TexteTaux, "10,00");
  EXPECT_EQ(TC.Ligne(1)->TexteCommission, "10,00");
  EXPECT_EQ(TC.Ligne(1)->TexteTaux, "20,00");
}

// A product made through the screen's dialog carried by a sale: the partner
// keeps its share of the nights (two VAT rates) and of the extra beds, not
// of the meals.
TEST(PartenairesCalculs, PartDuPartenaireSurUneVenteADeuxTauxDeTVA) {
  TBaseEssai b;
  THebergement* h = b.Hebergement("Chambre 1");
  h->Capacite = 6;
  // One night for three persons costs 60,00 plus a component of 40,00 on another account, that is
  // 100,00. The two nights of the stay make the 200,00 used in the cases below, and the extra bed
  // at 15,00 a night makes 30,00.
  TTarifCompose* Trois = b.TarifNuit(h, 3, b->PremierJour(), 6000, "70612");
  b.Composant(Trois, 4000, "70613");
  b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");
  TVente* v = b.Vente(b.Hote("Dupont", "Jean"), Jour(2027, 3, 5));
  TSejour* s = b.Sejour(v, h, Jour(2027, 3, 5), 2);
  b.Personnes(s, 3, 1);  // the child on the extra bed
  b.LigneRepas(v, 1250, Jour(2027, 3, 5));
  ASSERT_TRUE(b->TablePartenaireRMS->AjouterPartenaire("Portail A"));
  TPartenaire* P = b->TablePartenaireRMS->PartenaireParNom(0);
  // Rates are in hundredths of a percent and -1 switches a kind off. First row: 15 % of 230,00 is
  // 34,50. Last row: 12,5 % of 230,00 is 28,75, and 10 % of the 12,50 meal adds 1,25, which makes
  // 30,00.
  const struct {
    int32_t Nuits, LitsSupp, Repas, Part;
  } Cas[] = {
      {1500, 1500, -1, 3450},  // 15 % of 200,00 of nights and 30,00 of extra beds
      {1500, -1, -1, 3000},    // the extra beds switched off
      {1250, 1250, 1000, 2875 + 125},
  };
  int n = 0;
  for (const auto& c : Cas) {
    SCOPED_TRACE(n);
    // Each case gets a product of its own under a new name, since names must differ. Setting it on
    // the same sale replaces the one before, so the shares of two cases must not add up.
    TProduitPartenaire* Pr = b->TableProduitPartenaire->AjouterProduit(P);
    ASSERT_TRUE(b->TableProduitPartenaire->Renommer(Pr, "Produit " + std::to_string(n++)));
    Pr->SetTauxParGenre(gpNuits, c.Nuits);
    Pr->SetTauxParGenre(gpLitsSupp, c.LitsSupp);
    Pr->SetTauxParGenre(gpRepas, c.Repas);
    ASSERT_TRUE(v->FixerProduitPartenaire(Pr));
    EXPECT_EQ(v->TotalPartPartenaire(), c.Part);
  }
}

// --- the screens -----------------------------------------------------------------------------------------------

class PartenairesEcran : public TestSaisie {
protected:
  // For plain edits that may already hold a text: the old one is selected and deleted first, so
  // the typed characters don't join it.
  static void Remplacer(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    E->del();
    Taper(E, Texte);
  }
  // Types in a masked edit from its start, as the user does after Home.
  static void TaperMasque(QLineEdit* E, const QString& Texte) {
    // Deleting the selection in an edit with an input mask leaves blanks in place and may leave
    // the cursor elsewhere. Home brings it back to the first position, so that "50" lands at the
    // start of the mask.
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Delete);
    QTest::keyClick(E, Qt::Key_Home);
    QTest::keyClicks(E, Texte);
  }
  // Adds a partner through the screen's "Ajouter" and the label dialog.
  void AjouterPartenaire(TFicheListePartenaires& F, const QString& Nom) {
    // The handler has to be in place before the click at the end: the dialog runs its own event
    // loop, and the click returns only once the dialog is closed.
    QuandModal([&](QWidget* M) {
      auto* L = Fiche<TFicheSaisieLibelle>(M);
      ASSERT_NE(L, nullptr);
      EXPECT_EQ(L->windowTitle(), QStringLiteral("Nom du partenaire : "));
      Taper(L->EditLibelle, Nom);
      Touche(M, Qt::Key_Return);
    });
    Clic(F.BtnAjouter);
  }
  // Searches the selling partners only, not the gift-box ones, and returns null when the name is
  // absent, which the tests use to prove a deletion. The comparison is exact and on the model's
  // bytes, so accents are passed as escapes such as \xE9.
  TPartenaire* Portail(const std::string& Nom) const {
    for (TKOVAArticle* a : Base->TablePartenaireRMS->Articles)
      if (static_cast<TPartenaire*>(a)->Nom == Nom) return static_cast<TPartenaire*>(a);
    return nullptr;
  }
};

TEST_F(PartenairesEcran, LesVuesSontEnregistrees) {
  // The table starts empty, so the two screens found below can only come from the registration
  // under test.
  TTableVues T;
  EnregistrerVuesVentes(T);
  EXPECT_TRUE(EstEcranDe<TFicheListePartenaire>(T, 30900000));
  EXPECT_TRUE(EstEcranDe<TFicheListeCoffret>(T, 30800000));
}

TEST_F(PartenairesEcran, UnPartenaireAjouteRenommeSupprime) {
  TFicheListePartenaire F;
  F.resize(1200, 700);
  // The window must be shown before visibility is tested: Qt reports a child as not visible as
  // long as its window is hidden, and the checks on the panel would prove nothing.
  F.show();
  F.Actualiser();
  EXPECT_TRUE(F.LabelInfo->isVisible());
  EXPECT_FALSE(F.PanelAffichage->isVisible());
  EXPECT_FALSE(F.BtnModifier->isEnabled());

  AjouterPartenaire(F, QStringLiteral("Portail A"));
  TPartenaire* P = Portail("Portail A");
  ASSERT_NE(P, nullptr);
  // Same numbering as in the table of accounts above: the first partner of a new base gets 41001
  // and 4132.
  EXPECT_EQ(P->ComptePartenaire()->Numero, "41001");
  EXPECT_EQ(P->CompteAttenteReglement()->Numero, "4132");
  EXPECT_TRUE(Base->Modifie);
  EXPECT_EQ(Base->TablePartenaireRMS->PartenaireSelectionne(0), P);
  EXPECT_TRUE(F.PanelAffichage->isVisible());
  EXPECT_FALSE(F.LabelInfo->isVisible());
  EXPECT_TRUE(F.BtnSupprimer->isEnabled());
  ASSERT_NE(F.FrameAffichage()->Contact, nullptr);
  EXPECT_EQ(F.FrameAffichage()->Contact->Partenaire(), P);
  // This is the width with the contact page in front. The width follows the page shown: the
  // product page gives that of its list instead.
  EXPECT_EQ(F.FrameAffichage()->GetLargeur(), 530);

  // A name already used, in another case: refused, said so.
  AjouterPartenaire(F, QStringLiteral("portail a"));
  EXPECT_TRUE(Messages.AMontre("Création impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Base->TablePartenaireRMS->Nombre(), 1);
  // Once added, this partner becomes the selected one, so the renaming and the deletion below act
  // on it and not on "Portail A".
  AjouterPartenaire(F, QStringLiteral("Comité"));
  ASSERT_EQ(Base->TablePartenaireRMS->Nombre(), 2);

  // Renaming the selected partner to the other's name: refused and said.
  Messages.Vider();
  // The additions above have marked the base as modified. The mark is cleared so that the check
  // after the refused renaming speaks of that renaming alone.
  Base->Modifie = 0;
  QuandModal([&](QWidget* M) {
    auto* L = Fiche<TFicheSaisieLibelle>(M);
    ASSERT_NE(L, nullptr);
    // The title has two spaces before the colon and none after, unlike that of the dialog for a
    // new partner, so this also proves which of the two is open.
    EXPECT_EQ(L->windowTitle(), QStringLiteral("Nom du partenaire  :"));
    L->EditLibelle->selectAll();
    Taper(L->EditLibelle, QStringLiteral("PORTAIL A"));
    Touche(M, Qt::Key_Return);
  });
  Clic(F.BtnModifier);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_NE(Portail("Comit\xE9"), nullptr);
  EXPECT_FALSE(Base->Modifie);

  // Deleted with its products, after the question.
  TPartenaire* C = Portail("Comit\xE9");
  // Gives the partner a product, so that the count of 0 after the deletion shows the product went
  // with it.
  TProduitPartenaire* Pr = Base->TableProduitPartenaire->AjouterProduit(C);
  ASSERT_TRUE(Base->TableProduitPartenaire->Renommer(Pr, "Semaine"));
  // The answer is set before the click because the question is asked, and answered, while the
  // click is being handled.
  Messages.Reponses = {mrOui};
  Clic(F.BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(Portail("Comit\xE9"), nullptr);
  EXPECT_EQ(Base->TableProduitPartenaire->Nombre(), 0);
  // "Portail A" is still in the list but nothing is selected any more, so there is nothing for the
  // button to delete.
  EXPECT_FALSE(F.BtnSupprimer->isEnabled());
}

TEST_F(PartenairesEcran, UnProduitSaisiAvecSesTaux) {
  ASSERT_TRUE(Base->TablePartenaireRMS->AjouterPartenaire("Portail A"));
  TPartenaire* P = Portail("Portail A");
  // The partner is selected in the base before the screen is refreshed, so the screen opens on it
  // without a click in its list.
  Base->TablePartenaireRMS->Selectionner(P->Id);
  TFicheListePartenaire F;
  F.resize(1200, 700);
  F.show();
  F.Actualiser();
  Clic(F.FrameAffichage()->BtnProduit);
  TFrameProduitPartenaire* Produits = F.FrameAffichage()->FrameProduit();
  ASSERT_NE(Produits, nullptr);
  EXPECT_EQ(F.FrameAffichage()->GetLargeur(), Produits->ListeProduit->LargeurTotale());

  // The third row is dropped by Esc and the fourth because its name is only blanks, though Enter
  // is pressed. "150" is capped at 10000, and "12.5" shows that a point is taken as the decimal
  // separator.
  const struct {
    const char* Nom;
    const char* Taux;
    bool Valider;
    int32_t Defaut;  // -1: no product kept
  } Cas[] = {{"Semaine", "15", true, 1500},
             {"Long séjour", "150", true, 10000},
             {"Annulé", "20", false, -1},
             {"  ", "20", true, -1},
             {"Demi", "12.5", true, 1250}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const int Avant = Base->TableProduitPartenaire->Nombre();
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieRemisePRT>(M);
      ASSERT_NE(D, nullptr);
      EXPECT_EQ(D->windowTitle(), QStringLiteral("Saisie produit :"));
      EXPECT_EQ(D->EditPourcent->text(), QStringLiteral("30,00"));
      // Nothing can be confirmed while the name is empty, even with a rate already proposed.
      EXPECT_FALSE(D->BtnValider->isEnabled());
      Taper(D->EditLibelle, QString::fromUtf8(c.Nom));
      Remplacer(D->EditPourcent, QString::fromUtf8(c.Taux));
      Touche(M, c.Valider ? Qt::Key_Return : Qt::Key_Escape);
    });
    Clic(Produits->BtnAjouter);
    if (c.Defaut < 0) {
      EXPECT_EQ(Base->TableProduitPartenaire->Nombre(), Avant);
      continue;
    }
    ASSERT_EQ(Base->TableProduitPartenaire->Nombre(), Avant + 1);
    const TProduitPartenaire* Pr = nullptr;
    // The name typed is converted to the model's own encoding before it is compared; otherwise
    // "Long séjour" would not be found.
    for (const TKOVAArticle* a : Base->TableProduitPartenaire->Articles)
      if (static_cast<const TProduitPartenaire*>(a)->Nom == DepuisQString(QString::fromUtf8(c.Nom)))
        Pr = static_cast<const TProduitPartenaire*>(a);
    ASSERT_NE(Pr, nullptr);
    EXPECT_EQ(Pr->TauxDefaut, c.Defaut);
    // The default rate is copied to the nights and the extra beds when the product is made, while
    // the meals start switched off at -1.
    EXPECT_EQ(Pr->TauxParGenre(gpNuits), c.Defaut);
    EXPECT_EQ(Pr->TauxParGenre(gpLitsSupp), c.Defaut);
    EXPECT_EQ(Pr->TauxParGenre(gpRepas), -1);
  }
  ASSERT_EQ(Produits->Table->Nombre(), 3);
  // "Semaine" is the last row: 15,00% twice, then the crosses.
  const TAffProduitPartenaire* Semaine = Produits->Table->Ligne(2);
  EXPECT_EQ(Semaine->Nom, "Semaine");
  EXPECT_EQ(Semaine->TexteTaux(0), "15,00%");
  EXPECT_EQ(Semaine->TexteTaux(1), "15,00%");
  EXPECT_EQ(Semaine->TexteTaux(2), "");

  // A double click on its "repas" cell: the discount switched on proposes
  // the default rate; then switched off again.
  TKOVAListe* L = Produits->ListeProduit;
  const QRect R = L->RectangleCellule({3, 2 + 2});
  // Set inside the handler, for without it the test could pass its checks there simply because the
  // dialog never opened.
  bool Vu = false;
  QuandFenetre<TFicheSaisieRemisePartenaire>([&](TFicheSaisieRemisePartenaire* D) {
    Vu = true;
    EXPECT_FALSE(D->EditPourcent->isEnabled());
    Clic(D->BtnActif);
    EXPECT_EQ(D->EditPourcent->text(), QStringLiteral("15,00"));
    Touche(D, Qt::Key_Return);
  });
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, R.center());
  // The edit must be over and the pending events handled before the rate is read, or the product
  // might still hold its old one.
  AttendreFinEditions(L);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Vu);
  EXPECT_EQ(Semaine->Produit()->TauxParGenre(gpRepas), 1500);
  QuandFenetre<TFicheSaisieRemisePartenaire>([&](TFicheSaisieRemisePartenaire* D) {
    Clic(D->BtnNonActif);
    Touche(D, Qt::Key_Return);
  });
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, R.center());
  AttendreFinEditions(L);
  QCoreApplication::processEvents();
  EXPECT_EQ(Semaine->Produit()->TauxParGenre(gpRepas), -1);

  // Renaming a product to another's name in another case is refused.
  Messages.Vider();
  // The selection is set by code, so its handler is called by hand to let the page take it up
  // before "Modifier" is clicked.
  Produits->ListeProduit->ViderSelection();
  Produits->ListeProduit->SelectionnerLigne(2 + 2);
  Produits->ListeProduitSurSelection();
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieLibelle>(M);
    ASSERT_NE(D, nullptr);
    D->EditLibelle->selectAll();
    Taper(D->EditLibelle, QStringLiteral("DEMI"));
    Touche(M, Qt::Key_Return);
  });
  Clic(Produits->BtnModifier);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Semaine->Produit()->Nom, "Semaine");
}

TEST_F(PartenairesEcran, LesCoordonneesDuPartenaire) {
  ASSERT_TRUE(Base->TablePartenaireRMS->AjouterPartenaire("Portail A"));
  TPartenaire* P = Portail("Portail A");
  // The town may already be in a new base; it is added only when absent, so that there is a single
  // "Paris" to compare with later.
  TVille* Paris = Base->TableVille->VilleParNom("Paris");
  if (!Paris) Paris = Base->TableVille->AjouterVille("Paris");
  ASSERT_NE(Paris, nullptr);
  TFrameContactPartenaire F;
  F.show();
  F.SetPartenaire(P);
  QWidget Ailleurs;
  Ailleurs.setFocusPolicy(Qt::StrongFocus);
  // The page writes a field when it loses the focus. This gives the focus to the field, then moves
  // it to another control of the page, running the events each time so that the writing is done on
  // return.
  auto Quitter = [&](QWidget* W) {
    W->setFocus();
    QCoreApplication::processEvents();
    F.CBFacture->setFocus();
    QCoreApplication::processEvents();
  };
  // Fields written trimmed on leaving them, taken whole at their widths; one
  // character over is refused in one box, the field showing the text kept,
  // nothing marked.
  const struct {
    TEditMasque* Edit;
    const char* Texte;
    // A pointer to the member of the partner that the edit writes, so one loop can check every
    // field.
    std::string TPartenaire::*Champ;
    const char* Stocke;
    size_t Refus;  // the width the box names; 0: taken
  } Cas[] = {{F.EditCP, "75123456789", &TPartenaire::CodePostal, "", 10},
             {F.EditCP, "7512345678", &TPartenaire::CodePostal, "7512345678", 0},
             {F.EditAdresse1, "  1 rue des Lilas  ", &TPartenaire::Adresse1, "1 rue des Lilas", 0},
             {F.EditNumeroTVA, "FR12345678901234", &TPartenaire::NumeroTVA, "FR12345678901234", 0},
             {F.EditNumeroTVA, "FR123456789012345", &TPartenaire::NumeroTVA, "FR12345678901234", 16},
             {F.EditContact, "Mme Durand", &TPartenaire::Contact, "Mme Durand", 0},
             {F.EditTel1, "012345678901234567890", &TPartenaire::Telephone, "", 20}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Texte);
    Base->Modifie = 0;
    Messages.Vider();
    c.Edit->setFocus();
    QCoreApplication::processEvents();
    Remplacer(c.Edit, QString::fromUtf8(c.Texte));
    Quitter(c.Edit);
    EXPECT_EQ(P->*c.Champ, c.Stocke);
    EXPECT_EQ(c.Edit->text(), QString::fromUtf8(c.Stocke));
    // The whole list is compared, so a second box for the same refusal fails as much as a missing
    // one.
    EXPECT_EQ(Messages.Textes(), c.Refus ? std::vector<std::string>{MessageTexteTropLong(c.Refus)}
                                         : std::vector<std::string>{});
    // The base is marked when the text was taken and left unmarked when it was refused. Each row
    // thus has to change its field, as an equal text would mark nothing.
    EXPECT_EQ(Base->Modifie != 0, c.Refus == 0);
  }
  // Only blanks added: nothing written.
  Base->Modifie = 0;
  // Puts the cursor at the end without selecting, so the blanks are added to the address. Trimmed,
  // the text equals the one stored and there is nothing to write.
  F.EditAdresse1->setFocus();
  F.EditAdresse1->end(false);
  Taper(F.EditAdresse1, QStringLiteral("   "));
  Quitter(F.EditAdresse1);
  EXPECT_FALSE(Base->Modifie);
  EXPECT_EQ(P->Adresse1, "1 rue des Lilas");

  // The town: an existing town typed by its name is that town; a new name
  // makes a new town; an empty text clears it.
  const int Villes = Base->TableVille->Nombre();
  F.ComboVille->setFocus();
  F.ComboVille->lineEdit()->selectAll();
  // The small "p" shows that the search ignores case: the partner gets the very same town object
  // and the number of towns doesn't move.
  Taper(F.ComboVille->lineEdit(), QStringLiteral("paris"));
  Quitter(F.ComboVille);
  EXPECT_EQ(P->Ville(), Paris);
  EXPECT_EQ(Base->TableVille->Nombre(), Villes);
  F.ComboVille->setFocus();
  F.ComboVille->lineEdit()->selectAll();
  Taper(F.ComboVille->lineEdit(), QStringLiteral("Nouvelleville"));
  Quitter(F.ComboVille);
  ASSERT_NE(P->Ville(), nullptr);
  EXPECT_EQ(P->Ville()->Nom, "Nouvelleville");
  EXPECT_EQ(Base->TableVille->Nombre(), Villes + 1);
  // A new name over a town's width: refused in one box, no town made, the
  // partner's town kept and shown, nothing marked.
  Base->Modifie = 0;
  Messages.Vider();
  F.ComboVille->setFocus();
  F.ComboVille->lineEdit()->selectAll();
  Taper(F.ComboVille->lineEdit(), QString(51, QLatin1Char('v')));
  Quitter(F.ComboVille);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  ASSERT_NE(P->Ville(), nullptr);
  EXPECT_EQ(P->Ville()->Nom, "Nouvelleville");
  EXPECT_EQ(F.ComboVille->currentText(), QStringLiteral("Nouvelleville"));
  EXPECT_EQ(Base->TableVille->Nombre(), Villes + 1);
  EXPECT_FALSE(Base->Modifie);
  F.ComboVille->setFocus();
  F.ComboVille->lineEdit()->selectAll();
  QTest::keyClick(F.ComboVille->lineEdit(), Qt::Key_Delete);
  Quitter(F.ComboVille);
  EXPECT_EQ(P->Ville(), nullptr);

  // The options: without prepayment the show-amounts box is off and
  // disabled; with it again, ticked.
  EXPECT_TRUE(F.RBPaiementPartenaire->isChecked());
  EXPECT_TRUE(F.CBFacture->isChecked());
  // Unticked on purpose before the prepayment is switched off and on again: the box found ticked
  // afterwards was set by the switch and not restored from the user's last choice.
  Clic(F.CBFacture);
  EXPECT_EQ(P->AfficherSurFacture, 0);
  Clic(F.RBPaiementLocal);
  EXPECT_EQ(P->Prepaiement, 0);
  EXPECT_TRUE(F.RBPaiementLocal->isChecked());
  EXPECT_FALSE(F.RBPaiementPartenaire->isChecked());
  EXPECT_FALSE(F.CBFacture->isChecked());
  EXPECT_FALSE(F.CBFacture->isEnabled());
  Clic(F.RBPaiementPartenaire);
  EXPECT_EQ(P->Prepaiement, 1);
  EXPECT_EQ(P->AfficherSurFacture, 1);
  EXPECT_TRUE(F.CBFacture->isChecked());
  EXPECT_TRUE(F.CBFacture->isEnabled());

  // Another payment nature chosen with the keyboard.
  const int Nature = F.CBNature->currentIndex();
  // The choice must not be the first one, since the Up key below needs an entry above it to move
  // to.
  ASSERT_GT(Nature, 0);
  F.CBNature->setFocus();
  QTest::keyClick(F.CBNature, Qt::Key_Up);
  // The position in the box is also the type of the payment nature, so one entry higher is type
  // Nature - 1.
  EXPECT_EQ(P->NatureRemboursement(), Base->TableNaturePaiement->NatureParType(Nature - 1));
  EXPECT_EQ(F.CBNature->currentIndex(), Nature - 1);

  // The accounts shown as number-label.
  EXPECT_EQ(F.PanelComptePRT->text(), QStringLiteral("41001-Portail A"));
  EXPECT_EQ(F.PanelCompteIMP->text(), QString::fromUtf8("4132-Portail A en attente de règlement"));
  // No partner: empty and disabled.
  F.SetPartenaire(nullptr);
  EXPECT_TRUE(F.EditCP->text().isEmpty());
  EXPECT_FALSE(F.RBPaiementLocal->isEnabled());
  EXPECT_FALSE(F.CBFacture->isChecked());
}

TEST_F(PartenairesEcran, LesCoffretsDUnPartenaire) {
  ASSERT_TRUE(Base->TablePartenaireCFR->AjouterPartenaire("Coffrets"));
  TPartenaire* P = Base->TablePartenaireCFR->PartenaireParNom(0);
  Base->TablePartenaireCFR->Selectionner(P->Id);
  TFicheListeCoffret F;
  F.resize(1200, 700);
  F.show();
  F.Actualiser();
  // The contact page without the invoicing options.
  ASSERT_NE(F.FrameAffichage()->Contact, nullptr);
  // The panel is tested on a window already shown, so being invisible means that the page itself
  // has hidden it.
  EXPECT_FALSE(F.FrameAffichage()->Contact->PanelOption->isVisible());
  Clic(F.FrameAffichage()->BtnProduit);
  TFrameCoffretPartenaire* Coffrets = F.FrameAffichage()->FrameCoffret();
  ASSERT_NE(Coffrets, nullptr);

  // 50,00 at 20 %: 10,00; then 12,50 typed as the commission: 25,00 %.
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieCoffretCadeau>(M);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Saisie coffret cadeau :"));
    Taper(D->EditLibelle, QStringLiteral("Week-end"));
    // The amount comes first, as rate and commission are worked out from each other on it: 20 % of
    // 50,00 gives 10,00, and 12,50 on 50,00 gives 25,00 %. The last entry, 20 again, is the one
    // stored.
    TaperMasque(D->MEMontant, QStringLiteral("50"));
    TaperMasque(D->MEPourcent, QStringLiteral("20"));
    EXPECT_EQ(D->MECommission->text().trimmed(), QStringLiteral("10,00"));
    TaperMasque(D->MECommission, QStringLiteral("12,5"));
    EXPECT_EQ(D->MEPourcent->text().trimmed(), QStringLiteral("25,00"));
    TaperMasque(D->MEPourcent, QStringLiteral("20"));
    EXPECT_EQ(D->MECommission->text().trimmed(), QStringLiteral("10,00"));
    Touche(M, Qt::Key_Return);
  });
  Clic(Coffrets->BtnAjouter);
  ASSERT_EQ(Base->TableCoffretCadeau->Nombre(), 1);
  // Articles gives the common base type, so the box is fetched again by its id to get its own
  // type. The pointer is used until the partner is deleted, to see what each later dialog wrote.
  TCoffretCadeau* C = Base->TableCoffretCadeau->CoffretParId(Base->TableCoffretCadeau->Articles[0]->Id);
  EXPECT_EQ(C->Nom, "Week-end");
  EXPECT_EQ(C->Valeur(), 5000);
  EXPECT_EQ(C->Commission(), 1000);
  ASSERT_EQ(Coffrets->Table->Nombre(), 1);
  EXPECT_EQ(Coffrets->Table->Ligne(0)->TexteTaux, "20,00");

  // A box of value 0: the rate reads 0,00 and any rate gives 0. Esc adds
  // nothing; so does Enter with an empty name.
  for (Qt::Key K : {Qt::Key_Escape, Qt::Key_Return}) {
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieCoffretCadeau>(M);
      ASSERT_NE(D, nullptr);
      EXPECT_EQ(D->MEPourcent->text().trimmed(), QStringLiteral("0,00"));
      TaperMasque(D->MEPourcent, QStringLiteral("35"));
      EXPECT_EQ(D->CommissionSaisie, 0);
      // The name is typed for Esc only. Each pass thus has a single reason to add nothing: the
      // cancelling in the first, the empty name in the second.
      if (K == Qt::Key_Escape) Taper(D->EditLibelle, QStringLiteral("Nuit"));
      Touche(M, K);
    });
    Clic(Coffrets->BtnAjouter);
    EXPECT_EQ(Base->TableCoffretCadeau->Nombre(), 1);
  }

  ASSERT_NE(Base->TableCoffretCadeau->AjouterCoffret(P->Id, "Evasion", 9000, 900), nullptr);
  // The box was added straight to the model, so the page is given its partner again to rebuild its
  // rows.
  Coffrets->SetPartenaire(P);
  // Renaming "Week-end" to "EVASION" with a new value: refused, said, the
  // box left whole.
  Messages.Vider();
  // Both the base and the list are cleared first, so "Week-end" is the only box selected when
  // "Modifier" is clicked.
  Base->TableCoffretCadeau->ViderSelection();
  Coffrets->ListeCoffret->ViderSelection();
  Coffrets->ListeCoffret->SelectionnerLigne(1 + 2);  // "Week-end" after "Evasion"
  Coffrets->ListeCoffretSurSelection();
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieCoffretCadeau>(M);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->EditLibelle->text(), QStringLiteral("Week-end"));
    D->EditLibelle->selectAll();
    Taper(D->EditLibelle, QStringLiteral("EVASION"));
    // A valid new value goes along with the refused name, to show that the two are written
    // together or not at all: the value must stay at 5000.
    TaperMasque(D->MEMontant, QStringLiteral("80"));
    Touche(M, Qt::Key_Return);
  });
  Clic(Coffrets->BtnModifier);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(C->Nom, "Week-end");
  EXPECT_EQ(C->Valeur(), 5000);
  EXPECT_EQ(C->Commission(), 1000);

  // The same name with a new value and rate: stored.
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieCoffretCadeau>(M);
    ASSERT_NE(D, nullptr);
    // The commission of 10,00 stays when the value changes, so the rate is worked out again: 1000
    // on 8000 is 12,50 %. Typing 15 then sets the commission to 1200.
    TaperMasque(D->MEMontant, QStringLiteral("80"));
    EXPECT_EQ(D->MEPourcent->text().trimmed(), QStringLiteral("12,50"));  // the commission kept
    TaperMasque(D->MEPourcent, QStringLiteral("15"));
    Touche(M, Qt::Key_Return);
  });
  Clic(Coffrets->BtnModifier);
  EXPECT_EQ(C->Nom, "Week-end");
  EXPECT_EQ(C->Valeur(), 8000);
  EXPECT_EQ(C->Commission(), 1200);
  EXPECT_EQ(Coffrets->Table->Ligne(1)->TexteCommission, "12,00");

  // Deleting the partner deletes its boxes.
  Messages.Reponses = {mrOui};
  Clic(F.BtnSupprimer);
  EXPECT_EQ(Base->TablePartenaireCFR->Nombre(), 0);
  EXPECT_EQ(Base->TableCoffretCadeau->Nombre(), 0);
}

// A box's name over 50 characters, new or changed, is shown whole and
// refused in one box on Valider: nothing added or written, nothing marked.
TEST_F(PartenairesEcran, UnNomDeCoffretTropLongEstRefuseDansUneBoite) {
  ASSERT_TRUE(Base->TablePartenaireCFR->AjouterPartenaire("Coffrets"));
  TPartenaire* P = Base->TablePartenaireCFR->PartenaireParNom(0);
  Base->TablePartenaireCFR->Selectionner(P->Id);
  TFicheListeCoffret F;
  F.resize(1200, 700);
  F.show();
  F.Actualiser();
  Clic(F.FrameAffichage()->BtnProduit);
  TFrameCoffretPartenaire* Coffrets = F.FrameAffichage()->FrameCoffret();
  ASSERT_NE(Coffrets, nullptr);
  const QString Long(51, QLatin1Char('n'));
  // The list holds exactly one message, so the comparisons below also fail if the refusal is shown
  // twice.
  const std::vector<std::string> Refus{MessageTexteTropLong(50)};

  // Adding the partner has already marked the base, so the mark is cleared just before the dialog
  // under test.
  Base->Modifie = 0;
  Messages.Vider();
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieCoffretCadeau>(M);
    ASSERT_NE(D, nullptr);
    Taper(D->EditLibelle, Long);
    TaperMasque(D->MEMontant, QStringLiteral("50"));
    // The edit doesn't cut the text at 50 characters; the length is judged only when the dialog is
    // confirmed.
    EXPECT_EQ(D->EditLibelle->text(), Long);
    Touche(M, Qt::Key_Return);
  });
  Clic(Coffrets->BtnAjouter);
  EXPECT_EQ(Messages.Textes(), Refus);
  EXPECT_EQ(Base->TableCoffretCadeau->Nombre(), 0);
  EXPECT_FALSE(Base->Modifie);

  TCoffretCadeau* C = Base->TableCoffretCadeau->AjouterCoffret(P->Id, "Week-end", 5000, 1000);
  ASSERT_NE(C, nullptr);
  Coffrets->SetPartenaire(P);
  auto Modifier = [&](const QString& Nom) {
    Coffrets->ListeCoffret->ViderSelection();
    Coffrets->ListeCoffret->SelectionnerLigne(2);
    Coffrets->ListeCoffretSurSelection();
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieCoffretCadeau>(M);
      ASSERT_NE(D, nullptr);
      D->EditLibelle->selectAll();
      Taper(D->EditLibelle, Nom);
      TaperMasque(D->MEMontant, QStringLiteral("80"));
      Touche(M, Qt::Key_Return);
    });
    Clic(Coffrets->BtnModifier);
  };
  Base->Modifie = 0;
  Messages.Vider();
  Modifier(Long);
  EXPECT_EQ(Messages.Textes(), Refus);
  EXPECT_EQ(C->Nom, "Week-end");
  // The new value was valid but was dropped with the name, so the box keeps its 50,00.
  EXPECT_EQ(C->Valeur(), 5000);
  EXPECT_FALSE(Base->Modifie);
  // At its width: taken whole.
  Messages.Vider();
  // Exactly 50 characters, the longest name accepted: name and value are now both stored, 80,00
  // being 8000 cents.
  Modifier(QString(50, QLatin1Char('n')));
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(C->Nom, std::string(50, 'n'));
  EXPECT_EQ(C->Valeur(), 8000);
  EXPECT_TRUE(Base->Modifie);
}

}  // namespace
