// The guest form: each field written into the guest when it is left, the
// stored widths, the known-guest question, the reference lists typed by
// name, the customer account of the fourth class, "Nouveau" and the rule
// that a guest needs a name; the guest record view.
#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportEditeur.h"
#include "model/Compte.h"
#include "model/Ressource.h"
#include "planning/AffHote.h"
#include "shell/FicheSelection.h"
#include "../shell/ListeArticleEssai.h"

namespace {

// Fixture shared by the guest form tests: each puts a guest in the test base, opens the form on
// it, drives it with real focus, key and mouse events, then compares the stored guest, the boxes
// shown and the count of change notices. Answers to boxes and scripts for modal windows are queued
// before the click or call that opens them, since such a call returns only once its window has
// closed.
class SaisieHote : public TestEditeur {
protected:
  // The form on show and active, as the user finds it, on a guest.
  void Ouvrir(TFicheSaisieHote& F, THote* H) {
    // The guest is set before the window shows, so a test that needs another mode sets EnCreation
    // before it calls Ouvrir.
    F.SetHote(H);
    F.show();
    F.activateWindow();
    // Qt delivers focus events only to the active window, and the fields are written on losing
    // focus, so typing must wait for this. An ASSERT needs a function returning void and ends that
    // function alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  // Types into an edit (its text replaced) and leaves it.
  static void Remplacer(QWidget* W, const QString& Texte) {
    // At most one of the three casts below matches, and a combo must be editable to have a line
    // edit to clear. With an empty text no key is sent, so the field is left blank: that is how
    // the tests erase a value.
    W->setFocus(Qt::OtherFocusReason);
    if (auto* E = qobject_cast<QLineEdit*>(W)) E->clear();
    if (auto* C = qobject_cast<QComboBox*>(W)) C->lineEdit()->clear();
    if (auto* M = qobject_cast<QPlainTextEdit*>(W)) M->clear();
    QTest::keyClicks(W, Texte);
    Quitter(W);
  }
  // The account list's stand-in: the account of that number becomes the
  // chart's only selected account and the list closes with Valider.
  void ListeComptesChoisit(const std::string& Numero, bool Modifiee = false) {
    // The answer runs later, inside the click on BtnCompte, so the number and the flag are
    // captured by value: the parameters are gone by then. Call this before each such click.
    RepondreListeArticle([this, Numero, Modifiee](uint8_t Genre, bool& Modifie, bool) {
      EXPECT_EQ(Genre, 1);
      // The list opens on the customers' class.
      EXPECT_EQ(B().TableClasseCompte->ClasseSelectionnee()->Id, 4);
      // Tells the form whether the list of accounts itself was edited, apart from which account
      // was chosen.
      Modifie = Modifiee;
      // The account found is used without a check, so the number must exist in the test base.
      B().TableCompte->SelectionnerSeul(B().TableCompte->ChercherParNumero(Numero)->Id);
      return true;
    });
  }
  // Raised by the SurModification handler each test installs. It starts at zero for each test but
  // runs on across the cases of a loop, hence the comparisons with a value noted beforehand.
  int Modifications = 0;
};

}  // namespace

// Runs one table of cases through the same steps: type, check that the guest is untouched, leave,
// check the stored text and a single notice. The name is not in the table because it is written
// while it is being typed.
TEST_F(SaisieHote, ChaqueChampEstEcritQuandOnLeQuitte) {
  TFicheSaisieHote F;
  THote* H = Hote("Dupont");
  F.SurModification = [this](QObject*) { ++Modifications; };
  Ouvrir(F, H);
  struct TCas {
    QWidget* Controle;
    QString Tape;
    // Reads the guest at the moment of the call, so the same case can be checked before and after
    // the field is left.
    std::function<std::string()> Stocke;
    std::string Attendu;
  } Cas[] = {
      {F.EditPrenom, QStringLiteral(" jean "), [&] { return H->Prenom; }, "Jean"},
      {F.EditAdresse1, QStringLiteral("12 rue des lilas"), [&] { return H->Adresse1; },
       FormaterNomPropre("12 rue des lilas")},
      {F.EditAdresse2, QStringLiteral("bat. b"), [&] { return H->Adresse2; }, FormaterNomPropre("bat. b")},
      {F.EditCP, QStringLiteral(" 75001 "), [&] { return H->CodePostal; }, "75001"},
      {F.EditTel1, QStringLiteral("01 02 03 04 05 "), [&] { return H->Tel1; }, "01 02 03 04 05"},
      {F.EditTel2, QStringLiteral("06"), [&] { return H->Tel2; }, "06"},
      {F.EditMail, QStringLiteral("jean@exemple.fr"), [&] { return H->Mail; }, "jean@exemple.fr"},
      {F.EditCB, QStringLiteral("4970 1234"), [&] { return H->NumeroCB; }, "4970 1234"},
      {F.Memo, QStringLiteral("Arrive tard, vers 22h"), [&] { return H->Commentaire; }, "Arrive tard, vers 22h"},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Attendu);
    C.Controle->setFocus(Qt::OtherFocusReason);
    const int Avant = Modifications;
    QTest::keyClicks(C.Controle, C.Tape);
    // This holds only while the guest does not already have the expected text, so a new case needs
    // a field that starts out different. For the post code, " 75001 " is typed, nothing is stored
    // yet, and leaving gives "75001".
    EXPECT_NE(C.Stocke(), C.Attendu);  // nothing before the field is left
    Quitter(C.Controle);
    EXPECT_EQ(C.Stocke(), C.Attendu);
    EXPECT_EQ(Modifications, Avant + 1);
    // Leaving again without a change writes nothing.
    C.Controle->setFocus(Qt::OtherFocusReason);
    Quitter(C.Controle);
    EXPECT_EQ(Modifications, Avant + 1);
  }
  // The civility on the click (on the round, where a radio takes it).
  auto CliquerRadio = [](QRadioButton* RB) {
    QTest::mouseClick(RB, Qt::LeftButton, Qt::NoModifier, QPoint(6, RB->height() / 2));
  };
  // Unlike the text fields, no Quitter is needed here: the index is checked right after the click,
  // 1 for RBMadame and back to 0 for RBSansCivilite.
  CliquerRadio(F.RBMadame);
  EXPECT_EQ(H->IndexCivilite, 1);
  CliquerRadio(F.RBSansCivilite);
  EXPECT_EQ(H->IndexCivilite, 0);
}

// A text pasted over its field's width is not cut by the edit: the model
// refuses it whole in one box (the name as it changes, the other fields
// when they are left), the guest keeps what it had (no city or company made) and the form shows it again, nothing
// reported changed; at its width it is taken whole.
TEST_F(SaisieHote, UnTexteCollePlusLongQueSonChampEstRefuseEntier) {
  TFicheSaisieHote F;
  THote* H = Hote("Long");
  F.SurModification = [this](QObject*) { ++Modifications; };
  Ouvrir(F, H);
  // Turns a missing city, country, company or origin into an empty string, so that a guest without
  // one compares equal to an empty combo.
  const auto Nom = [](const TRessource* R) { return R ? R->Nom : std::string(); };
  struct TCas {
    QWidget* Controle;
    size_t Largeur;
    std::function<std::string()> Stocke;
    TTableArticle* Liste;  // the reference list a new name adds to
  } Cas[] = {
      {F.EditNom, THote::LongueurNom, [&] { return H->Nom; }, nullptr},
      {F.EditPrenom, THote::LongueurNom, [&] { return H->Prenom; }, nullptr},
      {F.EditAdresse1, THote::LongueurAdresse, [&] { return H->Adresse1; }, nullptr},
      {F.EditAdresse2, THote::LongueurAdresse, [&] { return H->Adresse2; }, nullptr},
      {F.EditCP, THote::LongueurCodePostal, [&] { return H->CodePostal; }, nullptr},
      {F.EditTel1, THote::LongueurTel, [&] { return H->Tel1; }, nullptr},
      {F.EditTel2, THote::LongueurTel, [&] { return H->Tel2; }, nullptr},
      {F.EditMail, THote::LongueurTexte, [&] { return H->Mail; }, nullptr},
      {F.EditCB, THote::LongueurTexte, [&] { return H->NumeroCB; }, nullptr},
      {F.ComboVille, TRessource::LongueurNom, [&] { return Nom(H->Ville()); }, B().TableVille.get()},
      {F.ComboPays, TRessource::LongueurNom, [&] { return Nom(H->Pays()); }, B().TablePays.get()},
      {F.ComboSociete, TRessource::LongueurNom, [&] { return Nom(H->Societe()); }, B().TableSociete.get()},
      {F.ComboProvenance, TRessource::LongueurNom, [&] { return Nom(H->Provenance()); }, B().TableProvenance.get()},
  };
  // Gives the line edit to paste into: the inner one for a combo, the control itself otherwise.
  auto Edit = [](QWidget* W) {
    auto* C = qobject_cast<QComboBox*>(W);
    return C ? C->lineEdit() : qobject_cast<QLineEdit*>(W);
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Controle->objectName().toStdString() + " " + std::to_string(C.Largeur));
    QLineEdit* E = Edit(C.Controle);
    ASSERT_NE(E, nullptr);
    const std::string Avant = C.Stocke();
    // Count of the reference list before the paste. It shows that a refused name was not added
    // there, even though the guest does not point to it.
    const int Nombre = C.Liste ? C.Liste->Nombre() : 0;
    const int Modifs = Modifications;
    Messages.Vider();
    C.Controle->setFocus(Qt::OtherFocusReason);
    E->selectAll();
    // Selecting all and inserting replaces the text in one change, as a paste does. Key by key,
    // the name field would instead be tried at each length on the way. The length is the width
    // plus one, the smallest that must be refused.
    E->insert(QString(static_cast<int>(C.Largeur) + 1, QLatin1Char('w')));  // pasted
    Quitter(C.Controle);
    EXPECT_EQ(C.Stocke(), Avant);
    EXPECT_EQ(DepuisQString(E->text()), Avant);
    // Exactly one box is expected, including for the name, which meets both a change of text and
    // the loss of focus.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(C.Largeur)});
    EXPECT_EQ(Modifications, Modifs);
    if (C.Liste) {
      EXPECT_EQ(C.Liste->Nombre(), Nombre);
    }

    Messages.Vider();
    C.Controle->setFocus(Qt::OtherFocusReason);
    E->selectAll();
    E->insert(QString(static_cast<int>(C.Largeur), QLatin1Char('w')));
    Quitter(C.Controle);
    // Only the size is compared, because formatting may change the letters, as when a typed
    // lower-case name is stored with a capital.
    EXPECT_EQ(C.Stocke().size(), C.Largeur) << "taken whole at its width";
    EXPECT_TRUE(Messages.Textes().empty());
    // One notice for the whole paste and exit, counted from before the refused attempt, which must
    // have added none.
    EXPECT_EQ(Modifications, Modifs + 1);
  }
}

// A comment pasted over its 255 characters is refused whole when the memo
// is left: one box, the comment kept and shown again, nothing reported
// changed; at 255 it is taken whole.
TEST_F(SaisieHote, UnCommentaireCollePlusLongQueSaLargeurEstRefuseEntier) {
  TFicheSaisieHote F;
  THote* H = Hote("Long");
  // Written straight to the guest before the form opens, so the refused case has a text to fall
  // back on.
  H->FixerTexte(&THote::Commentaire, "Arrive tard");
  F.SurModification = [this](QObject*) { ++Modifications; };
  Ouvrir(F, H);
  struct TCas {
    int Taille;
    bool Pris;
  } Cas[] = {{256, false}, {255, true}};
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Taille);
    const int Avant = Modifications;
    Messages.Vider();
    F.Memo->setFocus(Qt::OtherFocusReason);
    F.Memo->clear();
    F.Memo->insertPlainText(QString(C.Taille, QLatin1Char('x')));  // pasted
    // Checks that the memo itself let all the characters in. If it cut the text at 255, the
    // refusal would never be put to the test.
    EXPECT_EQ(F.Memo->toPlainText().size(), C.Taille);
    Quitter(F.Memo);
    const std::string Garde = C.Pris ? std::string(255, 'x') : std::string("Arrive tard");
    EXPECT_EQ(H->Commentaire, Garde);
    EXPECT_EQ(DepuisQString(F.Memo->toPlainText()), Garde);
    EXPECT_EQ(Messages.Textes(),
              C.Pris ? std::vector<std::string>{} : std::vector<std::string>{MessageTexteTropLong(255)});
    EXPECT_EQ(Modifications, Avant + (C.Pris ? 1 : 0));
  }
}

// Checks the wording without showing the form, as no event is needed. toStdString gives UTF-8, so
// the accented literals here must be UTF-8 too.
TEST_F(SaisieHote, LesLegendesSontCellesDeLaFiche) {
  TFicheSaisieHote F;
  const std::pair<QWidget*, const char*> Legendes[] = {{F.EditNom, "Nom*: "},
                                                       {F.EditPrenom, "Prénom : "},
                                                       {F.EditAdresse1, "Adresse : "},
                                                       {F.ComboVille, "Ville : "},
                                                       {F.EditCP, "Code postal : "},
                                                       {F.ComboPays, "Pays : "},
                                                       {F.EditTel1, "Tél 1 : "},
                                                       {F.EditTel2, "Tél 2 : "},
                                                       {F.EditMail, "Mail : "},
                                                       {F.ComboSociete, "Société : "},
                                                       {F.ComboProvenance, "Provenance : "},
                                                       {F.EditCB, "n° CB : "},
                                                       {F.PanelCompte, "Compte client : "},
                                                       {F.Memo, "Commentaire : "}};
  // Legende finds the caption from its control, so a caption tied to the wrong field fails as well
  // as a misspelt one.
  for (auto [Controle, Texte] : Legendes) EXPECT_EQ(F.Legende(Controle).toStdString(), Texte);
  const std::pair<QRadioButton*, const char*> Civilites[] = {
      {F.RBMadame, "Mme"}, {F.RBMonsieur, "M."}, {F.RBMEtMadame, "Mme et M."}, {F.RBSansCivilite, "sans civilité"}};
  for (auto [RB, Texte] : Civilites) EXPECT_EQ(RB->text().toStdString(), Texte);
  EXPECT_EQ(F.BtnSelection->text(), QStringLiteral("Sélectionner dans la liste..."));
  EXPECT_EQ(F.BtnSelection->toolTip(), QStringLiteral("Sélectionner un hôte existant"));
  EXPECT_EQ(F.BtnNouveau->text(), QStringLiteral("Nouveau"));
  EXPECT_EQ(F.BtnNouveau->toolTip(), QStringLiteral("Initialiser la fiche"));
  EXPECT_EQ(F.BtnCompte->toolTip(), QStringLiteral("Gérer la liste..."));
  EXPECT_EQ(LargeurSaisieHote(), 468);
}

// Starts from a guest without a name, so the form opens with both Valider and Suivant off.
TEST_F(SaisieHote, LeNomEstFormateEtSansNomRienNeSeValide) {
  TFicheSaisieHote F;
  THote* H = B().TableHote->NouvelHote();
  Ouvrir(F, H);
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_FALSE(F.BtnSuivant->isEnabled());
  F.EditNom->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(F.EditNom, QStringLiteral("de la tour"));
  // Written as typed, formatted; the edit keeps the typed text.
  EXPECT_EQ(H->Nom, FormaterNomPropre("de la tour"));
  EXPECT_EQ(F.EditNom->text(), QStringLiteral("de la tour"));
  EXPECT_TRUE(F.BtnValider->isEnabled());
  // Blanks only: the stored name stays, Valider goes off, and closing with
  // OK is refused.
  F.EditNom->selectAll();
  // The first blank replaces the selected name. The guest still holds a valid name, so the two
  // checks below show that the button follows the text in the edit, not the stored value.
  QTest::keyClicks(F.EditNom, QStringLiteral("   "));
  EXPECT_EQ(H->Nom, FormaterNomPropre("de la tour"));
  EXPECT_FALSE(F.BtnValider->isEnabled());
  // Closing in code passes by the disabled button, so the refusal has to be in done itself.
  // Cancelling is still allowed with a blank name.
  F.done(mrOK);
  EXPECT_TRUE(F.isVisible());
  F.done(mrAnnuler);
  EXPECT_FALSE(F.isVisible());
}

// Two fields erased the same way with opposite results: an empty first name is ignored and the old
// one stays, while an empty address is a real value and is stored.
TEST_F(SaisieHote, PrenomEffaceGardeLeStockeAdresseEffaceeSEfface) {
  TFicheSaisieHote F;
  THote* H = Hote("Morel", "Paul");
  B().TableHote->SetAdresse1(H, "3 Place Haute");
  Ouvrir(F, H);
  Remplacer(F.EditPrenom, QString());
  EXPECT_EQ(H->Prenom, "Paul");
  Remplacer(F.EditAdresse1, QString());
  EXPECT_EQ(H->Adresse1, "");
}

TEST_F(SaisieHote, UneVilleTapeeParSonNomNEstCreeeQuUneFois) {
  TFicheSaisieHote F;
  THote* H = Hote("Henry");
  B().TableVille->AjouterVille("Lyon");
  // Kept to check later that the guest points to this very city, not to another one with the same
  // name.
  TVille* Lyon = B().TableVille->VilleParNom("Lyon");
  const int Villes = B().TableVille->Nombre();
  Ouvrir(F, H);
  struct TCas {
    QString Tape;
    // Counted from the start of the test, not from the previous case: it stays at 1 in the last
    // two rows because the city made by the second row is still in the list.
    int NouvellesVilles;
    std::string Nom;
  } Cas[] = {
      {QStringLiteral("lyon"), 0, "Lyon"},          // the name of a city in the list, not picked
      {QStringLiteral("Vannes"), 1, "Vannes"},      // a new name: made once
      {QStringLiteral("  Vannes  "), 1, "Vannes"},  // the same again: not twice
      {QString(), 1, ""},                           // empty: no city
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Tape.toStdString());
    Remplacer(F.ComboVille, C.Tape);
    EXPECT_EQ(B().TableVille->Nombre(), Villes + C.NouvellesVilles);
    EXPECT_EQ(H->NomVille(), C.Nom);
  }
  Remplacer(F.ComboVille, QStringLiteral("Lyon"));
  // The previous case left the guest without a city, so this match comes from the name just typed.
  EXPECT_EQ(H->Ville(), Lyon);
  // The other lists likewise.
  Remplacer(F.ComboPays, QStringLiteral("Belgique"));
  Remplacer(F.ComboSociete, QStringLiteral("Acme"));
  Remplacer(F.ComboProvenance, QStringLiteral("Salon"));
  EXPECT_EQ(H->NomPays(), "Belgique");
  EXPECT_EQ(H->NomSociete(), "Acme");
  EXPECT_EQ(H->NomProvenance(), "Salon");
  EXPECT_EQ(F.ComboVille->currentText(), QStringLiteral("Lyon"));
}

// Types the name of a guest already in the table, in lower case, into a form in creation mode, and
// answers the question both ways. Each case has its own form and new guest, because "Oui" changes
// the form's guest and its mode.
TEST_F(SaisieHote, QuestionDeLHoteConnu) {
  THote* Connu = Hote("Giraud", "Anne");
  B().TableHote->SetAdresse1(Connu, "1 Rue Basse");
  B().TableVille->AjouterVille("Nantes");
  Connu->SetVille(B().TableVille->VilleParNom("Nantes"));
  struct TCas {
    const char* Nom;
    int Reponse;
    bool Bascule;
  } Cas[] = {{"oui", mrOui, true}, {"non", mrNon, false}};
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TFicheSaisieHote F;
    F.EnCreation = 1;
    THote* Tape = B().TableHote->NouvelHote();
    // Noted now because "Oui" takes this guest out of the table; afterwards it is looked up by its
    // Id and the pointer is not used.
    const int32_t IdTape = Tape->Id;
    F.SurModification = [this](QObject*) { ++Modifications; };
    Ouvrir(F, Tape);
    Messages.Vider();
    Messages.Reponses = {C.Reponse};
    Remplacer(F.EditNom, QStringLiteral("giraud"));
    // The whole list is compared, so the question must come once for the name, not once per
    // letter. The text joins civility, name, first name, address and city, and its spacing counts.
    EXPECT_EQ(Messages.Textes(),
              std::vector<std::string>{"S'agit il de : M. Giraud Anne résidant à 1 Rue Basse   Nantes"});
    if (C.Bascule) {
      // The form moves to the known guest and leaves creation mode, and the guest begun for it is
      // gone from the table, so no empty record is left behind.
      EXPECT_EQ(F.Hote, Connu);
      EXPECT_EQ(F.EnCreation, 0);
      EXPECT_EQ(B().TableHote->ChercherParId(IdTape), nullptr);
      EXPECT_EQ(F.EditPrenom->text(), QStringLiteral("Anne"));
    } else {
      // The new guest stays on the form, still in creation, with the typed name formatted and
      // stored despite the namesake.
      EXPECT_EQ(F.Hote, Tape);
      EXPECT_EQ(Tape->Nom, "Giraud");
      EXPECT_EQ(F.EnCreation, 1);
    }
  }
}

TEST_F(SaisieHote, NouveauEstInactifEnCreationEtDonneUnNouvelHote) {
  TFicheSaisieHote F;
  THote* H = Hote("Simon");
  F.EnCreation = 1;
  Ouvrir(F, H);
  EXPECT_FALSE(F.BtnNouveau->isEnabled());
  F.EnCreation = 0;
  // The mode is changed first and the guest set again after, so that the button is checked against
  // the new mode.
  F.SetHote(H);
  EXPECT_TRUE(F.BtnNouveau->isEnabled());
  const int Avant = NombreHotes();
  Messages.Reponses = {mrOui};
  Cliquer(F.BtnNouveau);
  EXPECT_TRUE(Messages.AMontre("Voulez vous vider la fiche pour saisir un nouvel hôte ?"));
  // A guest is added rather than the current one emptied: the old one is still found under its Id
  // at the end of the test.
  EXPECT_EQ(NombreHotes(), Avant + 1);
  EXPECT_NE(F.Hote, H);
  EXPECT_EQ(F.EnCreation, 1);
  EXPECT_EQ(F.EditNom->text(), QString());
  EXPECT_FALSE(F.BtnNouveau->isEnabled());
  EXPECT_EQ(B().TableHote->ChercherParId(H->Id), H);
}

// Follows one guest through four visits to the account list: wrong class, new account with "Non",
// back with "Oui", same account again. The steps build on each other, and the notice count runs 0,
// 1, 2, 3.
TEST_F(SaisieHote, LeCompteClientDoitEtreDeLaQuatriemeClasse) {
  THote* H = Hote("Perrin");
  TCompte* Clients = B().TableCompte->CompteClients();
  TCompte* Particuliers = B().TableCompte->AjouterCompte("4111", "Clients particuliers");
  ASSERT_NE(Particuliers, nullptr);
  // Two sales, so that "Oui" can be seen to reach more than one. Both start on the guest's account
  // of the moment, 411.
  TVente* V1 = B().TableVente->CreerVente(H->Id, JourDe(2027, 2, 1), 0);
  TVente* V2 = B().TableVente->CreerVente(H->Id, JourDe(2027, 3, 1), 0);
  TFicheSaisieHote F;
  F.SurModification = [this](QObject*) { ++Modifications; };
  Ouvrir(F, H);
  EXPECT_EQ(F.LabelCompte->text(), QStringLiteral("411-Clients (compte collectif)"));

  // A class-7 account is refused.
  ListeComptesChoisit("706");
  Cliquer(F.BtnCompte);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Le compte sélectionné n'appartient pas à la classe correspondante."});
  EXPECT_EQ(H->CompteClient(), Clients);
  // A refused account changes neither the guest nor the count.
  EXPECT_EQ(Modifications, 0);

  // A class-4 account: the guest's; "Non" keeps the sales' accounts.
  Messages.Vider();
  Messages.Reponses = {mrNon};
  ListeComptesChoisit("4111");
  Cliquer(F.BtnCompte);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Voulez vous appliquer ce compte à toutes les factures de ce client ?"});
  EXPECT_EQ(H->CompteClient(), Particuliers);
  EXPECT_EQ(V1->Compte(), Clients);
  EXPECT_EQ(F.LabelCompte->text(), QStringLiteral("4111-Clients particuliers"));
  EXPECT_EQ(Modifications, 1);

  // Back to 411, "Oui": every sale of the guest takes it.
  Messages.Vider();
  Messages.Reponses = {mrOui};
  // After "Non" both sales are still on 411. Moving one to 4111 gives "Oui" something to change;
  // without it the two checks below would pass even if no sale were updated.
  V1->SetCompte(Particuliers);
  ListeComptesChoisit("411");
  Cliquer(F.BtnCompte);
  EXPECT_EQ(V1->Compte(), Clients);
  EXPECT_EQ(V2->Compte(), Clients);
  EXPECT_EQ(Modifications, 2);

  // The same account again, the list changed: no question, a change notice.
  Messages.Vider();
  // The account does not change, so there is nothing to ask about the sales, but the edited list
  // alone is worth a notice: the count goes from 2 to 3.
  ListeComptesChoisit("411", true);
  Cliquer(F.BtnCompte);
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Modifications, 3);
}

TEST_F(SaisieHote, LaVueFicheHoteMontreLHoteCourantDeLaListe) {
  THote* A = Hote("Arnaud");
  THote* C = Hote("Caron");
  QWidget Panneau;
  Panneau.resize(600, 600);
  TFicheSaisieHote* Fiche = nullptr;
  // Takes the pointer by reference and fills it, and the form's main panel is placed inside the
  // given widget instead of in a window of its own.
  AfficherSaisieHote(Fiche, &Panneau);
  ASSERT_NE(Fiche, nullptr);
  EXPECT_EQ(Fiche->PanelPrincipal->parentWidget(), &Panneau);
  B().TableHote->ViderSelection();
  B().TableHote->SelectionnerHote(A);
  // Both guests are now selected, and the one selected last is the one the view must show.
  B().TableHote->SelectionnerHote(C);
  ActualiserSaisieHote(Fiche, 1);
  EXPECT_EQ(Fiche->Hote, C);
  EXPECT_EQ(Fiche->EditNom->text(), QStringLiteral("Caron"));
  // The selection has not changed since the call with 1; this other value alone makes the view
  // drop its guest and clear the name.
  ActualiserSaisieHote(Fiche, 5);
  EXPECT_EQ(Fiche->Hote, nullptr);
  EXPECT_EQ(Fiche->EditNom->text(), QString());
  RetaillerSaisieHote(Fiche);
  // The pointer is set back to null, which is what makes the second call below harmless.
  LibererSaisieHote(Fiche);
  EXPECT_EQ(Fiche, nullptr);
  LibererSaisieHote(Fiche);  // nothing to free
}

TEST_F(SaisieHote, UnHoteChoisiDansLaListeRemplaceLeNouveau) {
  THote* Connu = Hote("Blanc", "Eve");
  Hote("Roux");
  // The pick list: the guest of that name chosen, or Esc. The new guest is
  // not in the table while the list shows.
  auto Liste = [this](const char* Nom, int32_t IdNouveau) {
    return ModalDe<TFicheSelection>([this, Nom, IdNouveau](TFicheSelection* L) {
      EXPECT_EQ(B().TableHote->ChercherParId(IdNouveau), nullptr);
      if (!*Nom) {
        ToucheModal(L, Qt::Key_Escape);
        return;
      }
      L->EditRechercher->setFocus(Qt::OtherFocusReason);
      QTest::keyClicks(L->EditRechercher, QString::fromUtf8(Nom));
      ToucheModal(L, Qt::Key_Return);
    });
  };
  struct TCas {
    const char* Nom;
    bool Choisi;
  } Cas[] = {{"", false}, {"Blanc", true}};
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TFicheSaisieHote F;
    F.EnCreation = 1;
    F.SetAvecSelection(true);
    THote* Nouveau = B().TableHote->NouvelHote();
    const int32_t IdNouveau = Nouveau->Id;
    F.SurModification = [this](QObject*) { ++Modifications; };
    Ouvrir(F, Nouveau);
    // Noted after the form has opened, so that only notices raised by the choice are counted.
    const int Avant = Modifications;
    // Must come before the click, which does not return until the list has closed.
    ScripterModaux({Liste(C.Nom, IdNouveau)});
    Cliquer(F.BtnSelection);
    if (C.Choisi) {
      EXPECT_EQ(F.Hote, Connu);
      EXPECT_EQ(F.EnCreation, 0);
      EXPECT_EQ(F.EditPrenom->text(), QStringLiteral("Eve"));
      // The guest set aside for the list is not put back once another is chosen, and the switch
      // counts as one change.
      EXPECT_EQ(B().TableHote->ChercherParId(IdNouveau), nullptr);
      EXPECT_EQ(Modifications, Avant + 1);
    } else {
      // Back in the table with its Id.
      EXPECT_EQ(F.Hote, Nouveau);
      EXPECT_EQ(F.EnCreation, 1);
      EXPECT_EQ(B().TableHote->ChercherParId(IdNouveau), Nouveau);
      EXPECT_EQ(Modifications, Avant);
    }
  }
}

// Runs the whole adding sequence in one modal form: guests passed with "Suivant" are kept whatever
// follows, and the last key decides only for the one on show.
TEST_F(SaisieHote, AjouterDepuisLaListeGardeChaqueHoteSuiviEtLacheLeDernierAnnule) {
  // Names typed in turn, each followed by "Suivant" (PageDown) except the
  // last, which ends with Enter or Esc.
  struct TCas {
    std::vector<const char*> Noms;
    Qt::Key Fin;
    // Expected names in alphabetical order, because the names read from the table are sorted
    // before the comparison.
    std::vector<std::string> Gardes;
  } Cas[] = {
      {{"Martin"}, Qt::Key_Return, {"Martin"}},
      {{"Martin", "Durand"}, Qt::Key_Return, {"Durand", "Martin"}},
      {{"Martin", "Durand"}, Qt::Key_Escape, {"Martin"}},
      {{"Martin"}, Qt::Key_Escape, {}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(testing::PrintToString(C.Noms) + (C.Fin == Qt::Key_Escape ? " Esc" : " Entrée"));
    // Each case starts from an empty table, since the final check compares every guest in it.
    while (B().TableHote->Nombre() > 0)
      if (THote* H = static_cast<THote*>(B().TableHote->ArticleParPosition(0))) B().TableHote->SupprimerHote(H);
    TAjoutHote Ajout(B());
    int Enregistrements = 0;
    Ajout.SurEnregistrement = [&] { ++Enregistrements; };
    // Starts the first guest; SaisirAjoutHote below then runs the form on this same object.
    ASSERT_NE(Ajout.Commencer(), nullptr);
    // The script plays inside SaisirAjoutHote, within this turn of the loop, so holding the case
    // by reference is fine.
    ScripterModaux({ModalDe<TFicheSaisieHote>([&C](TFicheSaisieHote* F) {
      EXPECT_EQ(F->windowTitle(), QStringLiteral("Ajouter :"));
      EXPECT_TRUE(F->BtnSuivant->isVisibleTo(F));
      EXPECT_FALSE(F->PanelSelection->isVisibleTo(F));
      for (size_t i = 0; i < C.Noms.size(); ++i) {
        // The same form serves all the names, so after PageDown it must have moved on to a blank
        // guest.
        EXPECT_TRUE(F->EditNom->text().isEmpty()) << "each guest starts empty";
        F->EditNom->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(F->EditNom, QString::fromLatin1(C.Noms[i]));
        Quitter(F->EditNom);
        // With two names, the first has 0 + 1 < 2 and sends PageDown; the second has 1 + 1 = 2 and
        // sends the closing key.
        ToucheModal(F, i + 1 < C.Noms.size() ? Qt::Key_PageDown : C.Fin);
      }
    })});
    SaisirAjoutHote(Ajout);
    std::vector<std::string> Noms;
    for (int i = 0; i < B().TableHote->Nombre(); ++i)
      Noms.push_back(static_cast<THote*>(B().TableHote->ArticleParPosition(i))->Nom);
    std::sort(Noms.begin(), Noms.end());
    EXPECT_EQ(Noms, C.Gardes);
    // One save per guest kept. Two names ended by Esc give 1, and a single name ended by Esc gives
    // 0 with an empty table, although that name had been typed and its field left.
    EXPECT_EQ(Enregistrements, static_cast<int>(C.Gardes.size()));
  }
}
