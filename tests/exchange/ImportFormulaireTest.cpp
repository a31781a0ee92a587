// A booking from a mail form without a display: a value found behind its
// keyword, the 18 fields read from a mail with their refusals and
// messages, the dates completed, the known guest, the free units and the
// booking made; the rules and their keywords.
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "exchange/ImportFormulaire.h"
#include "model/Fermeture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

TEST(MotCleFormulaire, ValeurJusquALaFinDeLaLigne) {
  struct TCas {
    std::string Texte, MotCle;
    bool Trouve;
    std::string Valeur;
  };
  const std::vector<TCas> Cas = {
      {"Bonjour\nNom : Dupont", "Nom :", true, "Dupont"},                  // last line, no line end
      {"Nom : Dupont\r\nPrénom : Anne\r\n", "Nom :", true, "Dupont"},       // CR LF
      {"Nom :  Dupont  \nNom : Martin\n", "Nom :", true, "Dupont"},         // first one, trimmed
      {"Nom :\tDupont\t\r\n", "Nom :", true, "Dupont"},                     // tabs around
      {"NOM : Dupont\n", "Nom :", false, ""},                               // same case only
      {"Nom: Dupont\n", "Nom :", false, ""},                                // spaces count
      {"Prénom : Anne\nNom : Dupont\n", "Nom :", true, "Dupont"},           // not inside "Prénom :"
      {"Nom : \nVille : Lyon\n", "Nom :", true, ""},                        // an empty value
      {"Nom : Dupont", "   ", false, ""},                                   // a blank keyword
      {"Nom : Dupont", "", false, ""},
      {"Nom : " + std::string(300, 'x') + "\n", "Nom :", true, std::string(255, 'x')},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Texte.substr(0, 30) + " / " + C.MotCle);
    bool Trouve = !C.Trouve;
    EXPECT_EQ(ValeurMotCleFormulaire(CP(C.Texte), CP(C.MotCle), Trouve), CP(C.Valeur));
    EXPECT_EQ(Trouve, C.Trouve);
  }
}

TEST(MotCleFormulaire, DatesEtNombres) {
  const struct {
    const char* Texte;
    TJour Jour;
  } Dates[] = {{"10/07/2027", Jour(2027, 7, 10)}, {"10/07/27", Jour(2027, 7, 10)}, {"1/7/27", Jour(2027, 7, 1)},
               {"31/02/2027", 0},                 {"10-07-2027", 0},             {"10/07/2027 14h", 0},
               {"", 0}};
  for (const auto& D : Dates) {
    SCOPED_TRACE(D.Texte);
    TJour J = 0;
    EXPECT_EQ(LireDateFormulaire(D.Texte, J), D.Jour != 0);
    EXPECT_EQ(J, D.Jour);
  }
  const struct {
    const char* Texte;
    int32_t Valeur;
  } Nombres[] = {{"0", 0}, {"2", 2}, {"999", 999}, {"1000", -1}, {"-1", -1}, {"2 ", -1}, {"deux", -1}, {"", -1}};
  for (const auto& N : Nombres) {
    SCOPED_TRACE(N.Texte);
    int32_t V = -7;
    EXPECT_EQ(LireEntierFormulaire(N.Texte, V), N.Valeur >= 0);
    EXPECT_EQ(V, N.Valeur >= 0 ? N.Valeur : -7);
  }
}

// A mail of the default keywords, each field on its line.
std::string Mail(const std::string& Arrivee, const std::string& Depart, const std::string& Nuitees,
                 const std::string& Adultes = "2") {
  return "Réservation depuis le site\r\n"
         "Civ. : MME\r\nNom : Dupont\r\nPrénom : Anne\r\nSociété : ACME\r\nAdresse : 1 rue des Lilas\r\n"
         "Code postal : 13000\r\nVille : Carpentras\r\nPays : France\r\nTél 1 : 0102030405\r\n"
         "Tél 2 : 0607080910\r\nFax : \r\nMail : anne@exemple.fr\r\n" +
         (Arrivee.empty() ? "" : "Arrivée : " + Arrivee + "\r\n") + (Depart.empty() ? "" : "Départ : " + Depart + "\r\n") +
         "Nb. Nuitées : " + Nuitees + "\r\nNb. Adultes : " + Adultes + "\r\nNb. Enfants : 1\r\nNb. Offerts : 1";
}

class ImportFormulaire : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Config = std::make_unique<TParametreCFG>();
    Config->Regles.AjouterRegle("Site");
    Config->Regles.SelectionnerSeul(Config->Regles.Regle(0)->Id);
    D = std::make_unique<TDonneesImportFormulaire>(&*B, &Config->Regles);
  }
  void TearDown() override {
    D.reset();
    Config->Modifie = 0;
    Config.reset();
    TestKova::TearDown();
  }
  const std::string& Valeur(int Index) const { return D->Champs.Texte(Index); }
  int32_t Nombre(int Index) const { return D->Champs.NombreChamp(Index); }
  // The free units, chosen by name.
  void Choisir(const std::vector<std::string>& Noms) {
    D->Libres.ViderSelection();
    for (const TKOVAArticle* a : D->Libres.Articles)
      for (const std::string& N : Noms)
        if (static_cast<const THebergement*>(a)->Nom == N) D->Libres.Selectionner(a->Id);
    D->ChoisirSelection();
  }
  std::vector<std::string> NomsLibres() const {
    std::vector<std::string> V;
    for (const TKOVAArticle* a : D->Libres.Articles) V.push_back(static_cast<const THebergement*>(a)->Nom);
    return V;
  }

  TBaseEssai B;
  std::unique_ptr<TParametreCFG> Config;
  std::unique_ptr<TDonneesImportFormulaire> D;
};

TEST_F(ImportFormulaire, LignesDUneRegleOuParDefaut) {
  TRegleFormulaire* R = D->RegleCourante();
  ASSERT_NE(R, nullptr);
  R->SetMotCle(CF_Nom, "Votre nom :");
  D->Remplir();
  ASSERT_EQ(D->Champs.Nombre(), NombreChampsFormulaire);
  const TAffChampsFormulaire* Nom = D->Champs.Champ(CF_Nom);
  EXPECT_EQ(Nom->MotCle, "Votre nom :");
  EXPECT_STREQ(Nom->Titre, "Nom");
  EXPECT_EQ(D->Champs.Champ(CF_Civilite)->IndexCivilite, 2);
  EXPECT_EQ(Valeur(CF_Adultes), "2");
  EXPECT_EQ(Nombre(CF_Adultes), 2);
  EXPECT_EQ(Valeur(CF_Arrivee), "");
  // Without a rule, the default keywords in the order of the fields.
  Config->Regles.ViderSelection();
  D->Remplir();
  std::vector<std::string> MotsCles, Titres;
  for (int i = 0; i < NombreChampsFormulaire; ++i) {
    MotsCles.push_back(Cp1252VersUtf8(D->Champs.Champ(i)->MotCle));
    Titres.push_back(D->Champs.Champ(i)->Titre);
    EXPECT_EQ(D->Champs.Champ(i)->Genre, i == 0 ? GCF_Civilite : i < 12 ? GCF_Texte : i < 14 ? GCF_Date : GCF_Entier);
  }
  EXPECT_EQ(MotsCles, (std::vector<std::string>{"Civ. :", "Nom :", "Prénom :", "Société :", "Adresse :",
                                                "Code postal :", "Ville :", "Pays :", "Tél 1 :", "Tél 2 :", "Fax :",
                                                "Mail :", "Arrivée :", "Départ :", "Nb. Nuitées :", "Nb. Adultes :",
                                                "Nb. Enfants :", "Nb. Offerts :"}));
  EXPECT_EQ(Titres.front(), "Civilité");
  EXPECT_EQ(Titres.back(), "Nb. Offerts");
}

TEST_F(ImportFormulaire, UnMailLuChampParChamp) {
  ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "12/07/2027", "3"))));
  // 3 nights for two days: the dates win, and the user is told.
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageNuiteesModifiees}));
  EXPECT_EQ(Valeur(CF_Civilite), "Mme");
  EXPECT_EQ(D->Champs.Champ(CF_Civilite)->IndexCivilite, 1);
  EXPECT_EQ(Valeur(CF_Nom), "Dupont");
  EXPECT_EQ(Valeur(CF_Prenom), "Anne");
  EXPECT_EQ(Valeur(CF_Societe), "ACME");
  EXPECT_EQ(Valeur(CF_Adresse), "1 rue des Lilas");
  EXPECT_EQ(Valeur(CF_Tel2), "0607080910");
  EXPECT_EQ(Valeur(CF_Fax), "");
  EXPECT_EQ(Valeur(CF_Mail), "anne@exemple.fr");
  EXPECT_EQ(Nombre(CF_Arrivee), Jour(2027, 7, 10));
  EXPECT_EQ(Valeur(CF_Depart), "12/07/2027");
  EXPECT_EQ(Nombre(CF_Nuitees), 2);
  EXPECT_EQ(Valeur(CF_Nuitees), "2");
  EXPECT_EQ((std::vector<int32_t>{Nombre(CF_Adultes), Nombre(CF_Enfants), Nombre(CF_Offerts)}),
            (std::vector<int32_t>{2, 1, 1}));
}

// Each mail read into fresh rows: what stays of the dates and the nights
// once completed, and the messages in order.
TEST_F(ImportFormulaire, DatesCompleteesOuRefusees) {
  const TJour Premier = B->PremierJour(), Dernier = B->DernierJour();
  const std::string Avant = DateCourte(Premier - 1), Apres = DateCourte(Dernier + 1);
  struct TCas {
    std::string Mail;
    bool Lu;
    TJour Arrivee, Depart;
    int32_t Nuitees;
    std::vector<std::string> Messages;
  };
  const std::vector<TCas> Cas = {
      {Mail("10/07/2027", "", "3"), true, Jour(2027, 7, 10), Jour(2027, 7, 11), 1, {}},
      {Mail("10/07/2027", "08/07/2027", ""), true, Jour(2027, 7, 10), Jour(2027, 7, 11), 1, {}},
      {Mail("10/07/27", "13/07/27", ""), true, Jour(2027, 7, 10), Jour(2027, 7, 13), 3, {}},
      {Mail("", "", "2"), true, Aujourdhui(), Aujourdhui() + 1, 1, {}},
      {Mail("10/07/2027", "12/07/2027", "deux"), true, Jour(2027, 7, 10), Jour(2027, 7, 12), 2,
       {MessageNuiteesEntier}},
      {Mail(Avant, "12/07/2027", "2"), false, 0, 0, 0, {MessageArriveeFormulaire}},
      {Mail("31/02/2027", "12/07/2027", "2"), false, 0, 0, 0, {MessageArriveeFormulaire}},
      {Mail(DateCourte(Premier), "le 12", "2"), false, Premier, 0, 0, {MessageDepartFormulaire}},
      {Mail(DateCourte(Dernier - 1), Apres, "2"), false, Dernier - 1, 0, 0, {MessageDepartFormulaire}},
      {Mail("10/07/2027", "12/07/2027", "2", "2 adultes"), false, Jour(2027, 7, 10), Jour(2027, 7, 12), 2,
       {MessagesPersonnesEntier[0]}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Mail.substr(C.Mail.find("Mail :")));
    D->Remplir();
    Messages.Vider();
    EXPECT_EQ(D->AnalyserTexte(CP(C.Mail)), C.Lu);
    EXPECT_EQ(Nombre(CF_Arrivee), C.Arrivee);
    EXPECT_EQ(Nombre(CF_Depart), C.Depart);
    EXPECT_EQ(Nombre(CF_Nuitees), C.Nuitees);
    EXPECT_EQ(Messages.Textes(), C.Messages);
    // Fields before a refusal keep what was read; the others stay as they
    // were (the children after the adults).
    EXPECT_EQ(Valeur(CF_Nom), "Dupont");
    EXPECT_EQ(Nombre(CF_Enfants), C.Lu ? 1 : 0);
  }
}

TEST_F(ImportFormulaire, HebergementsLibresSurLesNuitsDuSejour) {
  THebergement* Ch1 = B.Hebergement("Chambre 1");
  B.Hebergement("Chambre 2");
  THebergement* Ch3 = B.Hebergement("Chambre 3");
  THebergement* Ch4 = B.Hebergement("Chambre 4");
  // Chambre 1 taken from the departure's night on: free. Chambre 3 taken
  // over the last night: not free. Chambre 4 unavailable on the arrival.
  B.Reservation(Ch1, Jour(2027, 7, 12), 2);
  B.Reservation(Ch3, Jour(2027, 7, 11), 1);
  Ch4->BasculerIndisponibilite(Jour(2027, 7, 10), Jour(2027, 7, 10));
  EXPECT_EQ(D->ChercherHebergementsLibres(), 0);  // no dates yet
  ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "12/07/2027", ""))));
  EXPECT_EQ(D->ChercherHebergementsLibres(), 2);
  EXPECT_EQ(NomsLibres(), (std::vector<std::string>{"Chambre 1", "Chambre 2"}));
  Choisir({"Chambre 1", "Chambre 2"});
  EXPECT_TRUE(D->PeutValider());
  // One more night: Chambre 1 goes; Chambre 2 stays chosen.
  ASSERT_TRUE(D->SetDepart(Jour(2027, 7, 13)));
  EXPECT_EQ(Nombre(CF_Nuitees), 3);
  D->ChercherHebergementsLibres();
  EXPECT_EQ(NomsLibres(), (std::vector<std::string>{"Chambre 2"}));
  ASSERT_EQ(D->Choisis.Nombre(), 1);
  EXPECT_EQ(D->Choisis.HebergementSelonIndex(0)->Nom, "Chambre 2");
  // A closure over a night: none free.
  ASSERT_TRUE(B->TableFermeture->AjouterFermeture(Jour(2027, 7, 10), Jour(2027, 7, 10)));
  EXPECT_EQ(D->ChercherHebergementsLibres(), 0);
  EXPECT_FALSE(D->PeutValider());
  // The arrival and departure edits keep their order.
  EXPECT_FALSE(D->SetArrivee(Jour(2027, 7, 13)));
  EXPECT_FALSE(D->SetDepart(Jour(2027, 7, 10)));
  EXPECT_TRUE(D->SetArrivee(Jour(2027, 7, 12)));
  EXPECT_EQ(Nombre(CF_Nuitees), 1);
}

TEST_F(ImportFormulaire, DeuxHebergementsUneVenteDeuxSejours) {
  B.Hebergement("Chambre 1");
  B.Hebergement("Chambre 2")->NbAdultesDefaut = 3;
  const int Hotes = B->TableHote->Nombre(), Villes = B->TableVille->Nombre();
  ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "13/07/2027", "3"))));
  D->ChercherHebergementsLibres();
  Choisir({"Chambre 1", "Chambre 2"});
  ASSERT_TRUE(D->PeutValider());
  TVente* V = D->Reserver();
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(V->Date, Jour(2027, 7, 13));
  EXPECT_EQ(B->TableHote->Nombre(), Hotes + 1);
  const THote* H = V->Hote();
  ASSERT_NE(H, nullptr);
  EXPECT_EQ(H->Nom, "Dupont");
  EXPECT_EQ(H->Prenom, "Anne");
  EXPECT_EQ(H->Adresse1, "1 rue des Lilas");
  EXPECT_EQ(H->IndexCivilite, 1);
  EXPECT_EQ(H->CodePostal, "13000");
  EXPECT_EQ(H->Tel1, "0102030405");
  EXPECT_EQ(H->Mail, "anne@exemple.fr");
  EXPECT_EQ(H->NomVille(), "Carpentras");
  EXPECT_EQ(H->NomSociete(), "ACME");
  EXPECT_EQ(B->TableVille->Nombre(), Villes + 1);
  std::vector<const TSejour*> Sejours;
  for (const TKOVAArticle* a : B->TableSejour->Articles)
    if (static_cast<const TSejour*>(a)->Vente() == V) Sejours.push_back(static_cast<const TSejour*>(a));
  ASSERT_EQ(Sejours.size(), 2u);
  for (const TSejour* S : Sejours) {
    EXPECT_EQ(S->PremiereNuit(), Jour(2027, 7, 10));
    EXPECT_EQ(S->DerniereNuit(), Jour(2027, 7, 12));
    // Several units: each stay its unit's default persons.
    EXPECT_EQ(S->NbAdultes(), S->NomHebergement() == "Chambre 2" ? 3 : 2);
    EXPECT_EQ(S->NbEnfants(), 0);
    EXPECT_EQ(S->NbOfferts(), 0);
    EXPECT_TRUE(B->TableSejour->EstSelectionne(S->Id));
  }
  EXPECT_TRUE(B->TableVente->EstSelectionnee(V->Id));
  EXPECT_TRUE(B->TableHote->EstSelectionne(H->Id));
}

TEST_F(ImportFormulaire, UnHebergementPrendLesPersonnesDuMail) {
  B.Hebergement("Chambre 1");
  ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "12/07/2027", "2", "3"))));
  D->ChercherHebergementsLibres();
  Choisir({"Chambre 1"});
  const TVente* V = D->Reserver();
  ASSERT_NE(V, nullptr);
  const TSejour* S = static_cast<const TSejour*>(B->TableSejour->Dernier());
  ASSERT_EQ(S->Vente(), V);
  EXPECT_EQ((std::vector<int32_t>{S->NbAdultes(), S->NbEnfants(), S->NbOfferts()}), (std::vector<int32_t>{3, 1, 1}));
  EXPECT_EQ(S->DerniereNuit(), Jour(2027, 7, 11));
}

TEST_F(ImportFormulaire, HoteConnuConfirmeOuAbandonne) {
  B.Hebergement("Chambre 1");
  THote* Connu = B.Hote("Dupont", "Anne");
  B->TableHote->SetAdresse1(Connu, "1 rue des Lilas");
  Connu->IndexCivilite = 3;
  Connu->Tel1 = "0499";
  Connu->SetPays(B->TablePays->PaysParNom("Belgique"));
  std::vector<std::string> Questions;
  D->ConfirmerHoteExistant = [&](const std::string& Nom, const std::string& Prenom, const std::string& Adresse) {
    Questions.push_back(Nom + "|" + Prenom + "|" + Adresse);
    return Nom == "Dupont" ? Connu : nullptr;
  };
  const int Hotes = B->TableHote->Nombre();
  ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "12/07/2027", "2"))));
  EXPECT_EQ(Questions, (std::vector<std::string>{"Dupont|Anne|1 rue des Lilas"}));
  EXPECT_EQ(D->Hote, Connu);
  EXPECT_FALSE(D->NouvelHote);
  EXPECT_FALSE(D->PeutAjouterContact());
  // The known guest's details replace the mail's.
  EXPECT_EQ(Valeur(CF_Civilite), "Mme et M.");
  EXPECT_EQ(Valeur(CF_Tel1), "0499");
  EXPECT_EQ(Valeur(CF_Pays), "Belgique");
  EXPECT_EQ(Valeur(CF_CodePostal), "");
  // The same mail again: the guest stays, nothing asked; the fields show
  // the mail's details, which the booking gives the guest.
  ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "12/07/2027", "2"))));
  EXPECT_EQ(Questions.size(), 1u);
  EXPECT_EQ(D->Hote, Connu);
  D->ChercherHebergementsLibres();
  Choisir({"Chambre 1"});
  ASSERT_NE(D->Reserver(), nullptr);
  EXPECT_EQ(B->TableHote->Nombre(), Hotes);
  EXPECT_EQ(static_cast<const TVente*>(B->TableVente->Dernier())->Hote(), Connu);
  EXPECT_EQ(Connu->NomVille(), "Carpentras");
  EXPECT_EQ(Connu->NomPays(), "France");
  EXPECT_EQ(Connu->Tel1, "0499");  // a known guest's own details stay

  // Another name typed: that guest is no longer the booking's.
  D->SetTexte(CF_Nom, "Martin");
  EXPECT_EQ(Questions.back(), "Martin|Anne|1 rue des Lilas");
  EXPECT_EQ(D->Hote, nullptr);
  EXPECT_TRUE(D->NouvelHote);
  EXPECT_TRUE(D->PeutAjouterContact());
  THote* Cree = D->CreerHote();
  ASSERT_NE(Cree, nullptr);
  EXPECT_NE(Cree, Connu);
  EXPECT_EQ(Cree->Nom, "Martin");
  EXPECT_FALSE(D->PeutAjouterContact());
  D->SetTexte(CF_Nom, "   ");
  EXPECT_FALSE(D->PeutAjouterContact());
  EXPECT_FALSE(D->PeutValider());
}

// The texts a booking gives the guest are taken whole: typed at their
// field's width they reach the guest as typed; one character over, the
// edit is refused in one box, the row keeping its value; a mail's value
// over the width is refused so when the guest is made, nothing made.
TEST_F(ImportFormulaire, LesTextesDeLHotePrisEntiersOuRefuses) {
  const struct {
    int Index;
    size_t Largeur;
    std::string (*Lu)(const THote&);
  } Champs[] = {
      {CF_Nom, THote::LongueurNom, [](const THote& H) { return H.Nom; }},
      {CF_Prenom, THote::LongueurNom, [](const THote& H) { return H.Prenom; }},
      {CF_Adresse, THote::LongueurAdresse, [](const THote& H) { return H.Adresse1; }},
      {CF_CodePostal, THote::LongueurCodePostal, [](const THote& H) { return H.CodePostal; }},
      {CF_Mail, THote::LongueurTexte, [](const THote& H) { return H.Mail; }},
      {CF_Tel1, THote::LongueurTel, [](const THote& H) { return H.Tel1; }},
      {CF_Tel2, THote::LongueurTel, [](const THote& H) { return H.Tel2; }},
      {CF_Ville, TRessource::LongueurNom, [](const THote& H) { return H.NomVille(); }},
      {CF_Pays, TRessource::LongueurNom, [](const THote& H) { return H.NomPays(); }},
      {CF_Societe, TRessource::LongueurNom, [](const THote& H) { return H.NomSociete(); }},
  };
  for (const auto& C : Champs) {
    SCOPED_TRACE(TitreChampFormulaire(C.Index));
    EXPECT_EQ(LargeurChampHoteFormulaire(C.Index), C.Largeur);
    D = std::make_unique<TDonneesImportFormulaire>(&*B, &Config->Regles);
    ASSERT_TRUE(D->AnalyserTexte(CP(Mail("10/07/2027", "12/07/2027", "2"))));
    const std::string Lu = Valeur(C.Index);
    Messages.Vider();
    EXPECT_FALSE(D->SetTexte(C.Index, std::string(C.Largeur + 1, '7')));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(C.Largeur)});
    EXPECT_EQ(Valeur(C.Index), Lu);

    // A mail's value over the width, as read (a row holds up to 255
    // characters): the guest is not made.
    if (C.Largeur < LongueurValeurFormulaire) {
      const int Hotes = B->TableHote->Nombre(), Villes = B->TableVille->Nombre(), Pays = B->TablePays->Nombre(),
                Societes = B->TableSociete->Nombre();
      D->Champs.SetTexte(C.Index, std::string(C.Largeur + 1, '7'));
      Messages.Vider();
      EXPECT_EQ(D->CreerHote(), nullptr);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(C.Largeur)});
      EXPECT_EQ((std::vector<int>{B->TableHote->Nombre(), B->TableVille->Nombre(), B->TablePays->Nombre(),
                                  B->TableSociete->Nombre()}),
                (std::vector<int>{Hotes, Villes, Pays, Societes}));
      EXPECT_TRUE(D->NouvelHote);
    }

    // At the width, the guest takes it whole.
    const std::string Plein(C.Largeur, '7');
    Messages.Vider();
    EXPECT_TRUE(D->SetTexte(C.Index, Plein));
    EXPECT_EQ(Valeur(C.Index), Plein);
    const THote* H = D->CreerHote();
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(C.Lu(*H), Plein);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
  }
}

TEST_F(ImportFormulaire, ReglesEtMotsCles) {
  Config->Modifie = 0;
  EXPECT_TRUE(D->AjouterRegle("Agence"));
  EXPECT_TRUE(Config->Modifie);
  ASSERT_NE(D->RegleCourante(), nullptr);
  EXPECT_EQ(D->RegleCourante()->Nom, "Agence");
  EXPECT_FALSE(D->AjouterRegle("SITE"));  // names compare without regard to case
  EXPECT_EQ(Config->Regles.Nombre(), 2);
  // A name over 50 characters: refused whole in its box, no rule added,
  // nothing marked, the current rule kept.
  Config->Modifie = 0;
  Messages.Vider();
  bool TropLong = false;
  EXPECT_FALSE(D->AjouterRegle(std::string(51, 'r'), &TropLong));
  EXPECT_TRUE(TropLong);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  EXPECT_EQ(Config->Regles.Nombre(), 2);
  EXPECT_EQ(D->RegleCourante()->Nom, "Agence");
  EXPECT_FALSE(Config->Modifie);

  // A keyword changed in the row reaches the rule; the mail is read with it.
  Config->Modifie = 0;
  D->SetMotCle(CF_Nom, "Votre nom :");
  EXPECT_TRUE(Config->Modifie);
  std::string M;
  D->RegleCourante()->MotCle(CF_Nom, M);
  EXPECT_EQ(M, "Votre nom :");
  ASSERT_TRUE(D->AnalyserTexte("Nom : Faux\nVotre nom : Vrai\n"));
  EXPECT_EQ(Valeur(CF_Nom), "Vrai");
  // Over its width a keyword is refused in one box, the row and the rule
  // keeping theirs, nothing marked.
  const std::string Ville = D->Champs.Champ(CF_Ville)->MotCle;
  Config->Modifie = 0;
  Messages.Vider();
  EXPECT_FALSE(D->SetMotCle(CF_Ville, std::string(51, 'v')));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  EXPECT_EQ(D->Champs.Champ(CF_Ville)->MotCle, Ville);
  D->RegleCourante()->MotCle(CF_Ville, M);
  EXPECT_EQ(M, Ville);
  EXPECT_FALSE(Config->Modifie);
  EXPECT_TRUE(D->SetMotCle(CF_Ville, std::string(50, 'v')));
  EXPECT_EQ(D->Champs.Champ(CF_Ville)->MotCle, std::string(50, 'v'));

  Config->Modifie = 0;
  EXPECT_FALSE(D->RenommerRegle(D->RegleCourante(), "site"));
  EXPECT_EQ(D->RegleCourante()->Nom, "Agence");
  EXPECT_FALSE(Config->Modifie);
  EXPECT_TRUE(D->RenommerRegle(D->RegleCourante(), "Agence 2"));
  EXPECT_TRUE(Config->Modifie);

  // Deleted: no rule current, the default keywords back.
  Config->Modifie = 0;
  EXPECT_TRUE(D->SupprimerRegle());
  EXPECT_TRUE(Config->Modifie);
  EXPECT_EQ(D->RegleCourante(), nullptr);
  EXPECT_EQ(Config->Regles.Nombre(), 1);
  EXPECT_EQ(D->Champs.Champ(CF_Nom)->MotCle, "Nom :");
  EXPECT_FALSE(D->SupprimerRegle());
}

}  // namespace
