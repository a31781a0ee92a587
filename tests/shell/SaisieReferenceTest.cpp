// The season, payment-nature and account dialogs, driven by typing, clicks,
// Enter and Esc.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "SupportSaisie.h"
#include "model/Compte.h"
#include "model/NaturePaiement.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieCompte.h"
#include "shell/SaisieLibelle.h"
#include "shell/SaisieNaturePaiement.h"
#include "shell/SaisieSaison.h"

namespace {

// Gives the tests of these dialogs a way to retype a field and a way to list the seasons of the
// base.
class SaisieReference : public TestSaisie {
protected:
  // Replaces the text through the keyboard path instead of setText. Moving the focus first makes
  // the field being left lose it, as it would for a user going from one field to the next.
  static void Ecrire(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    E->del();
    Taper(E, Texte);
  }
  // Walks the indexes until the table answers null. The names are held in Windows-1252 and are
  // converted to UTF-8 so that they compare with the literals of this source.
  std::vector<std::string> NomsSaisons() const {
    std::vector<std::string> V;
    for (int i = 0; Base->TableSaison->SaisonSelonIndex(i); ++i)
      V.push_back(Cp1252VersUtf8(Base->TableSaison->SaisonSelonIndex(i)->Nom));
    return V;
  }
};

}  // namespace

TEST_F(SaisieReference, SaisonsGardeesParSuivant) {
  int Validations = 0;
  {
    // The block destroys this dialog before the second part opens another one under the same name.
    TFicheSaisieSaison F;
    F.SurValidation = [&](QObject*) { ++Validations; };
    // The script has to be in place before F.Ajouter() is called, since that call returns only
    // when the dialog closes.
    QuandModal([&](QWidget* M) {
      ASSERT_EQ(Fiche<TFicheSaisieSaison>(M), &F);
      EXPECT_EQ(F.windowTitle(), QStringLiteral("Ajouter une saison."));
      EXPECT_FALSE(F.BtnValider->isEnabled());
      EXPECT_FALSE(F.BtnSuivant->isEnabled());
      // A name taken: refused and emptied.
      Ecrire(F.PageLibelle->EditLibelle, QStringLiteral("première SAISON"));
      // A name already taken still enables the button: the duplicate is found only on validation,
      // and in spite of the different case.
      EXPECT_TRUE(F.BtnSuivant->isEnabled());
      Touche(M, Qt::Key_PageDown);
      EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Ce nom est déjà dans la liste."}));
      EXPECT_EQ(F.PageLibelle->EditLibelle->text(), QString());
      // A name longer than its 50 characters: refused in one box, what was
      // typed left in the dialog.
      Messages.Vider();
      Ecrire(F.PageLibelle->EditLibelle, QString(51, QLatin1Char('h')));
      Touche(M, Qt::Key_PageDown);
      EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{" Vous devez saisir au plus 50 caractères."}));
      EXPECT_EQ(F.PageLibelle->EditLibelle->text(), QString(51, QLatin1Char('h')));
      for (const QString& Nom : {QStringLiteral("Haute"), QStringLiteral("Basse")}) {
        Ecrire(F.PageLibelle->EditLibelle, Nom);
        Touche(M, Qt::Key_PageDown);
      }
      // "Suivant" leaves the season just kept as the selected one, here the last of the two.
      EXPECT_EQ(Base->TableSaison->SaisonSelectionnee(0)->Nom, "Basse");
      Ecrire(F.PageLibelle->EditLibelle, QStringLiteral("Moyenne"));
      Touche(M, Qt::Key_Escape);
    });
    EXPECT_EQ(F.Ajouter(), mrAnnuler);
  }
  // The third left by Esc is gone; the two kept by "Suivant" stay.
  EXPECT_EQ(NomsSaisons(), (std::vector<std::string>{"Basse", "Haute", "Première saison"}));
  EXPECT_EQ(Validations, 3);
  // Two seasons were kept and Modifie is still 1, so it works as a mark and not as a count.
  EXPECT_EQ(Base->Modifie, 1);

  // Modified: no "Suivant", and Esc deletes nothing.
  Base->TableSaison->SelectionnerSeul(Base->TableSaison->SaisonSelonIndex(0)->Id);
  TFicheSaisieSaison F;
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieSaison>(M), &F);
    EXPECT_FALSE(F.BtnSuivant->isVisible());
    EXPECT_EQ(F.PageLibelle->EditLibelle->text(), QStringLiteral("Basse"));
    Touche(M, Qt::Key_Escape);
  });
  EXPECT_EQ(F.Modifier(), mrAnnuler);
  EXPECT_EQ(NomsSaisons().size(), 3u);
}

TEST_F(SaisieReference, SaisonAnnuleeNeLaissePasDeSaison) {
  TFicheSaisieSaison F;
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieSaison>(M), &F);
    Ecrire(F.PageLibelle->EditLibelle, QStringLiteral("Haute"));
    Clic(F.BtnAnnuler);
  });
  EXPECT_EQ(F.Ajouter(), mrAnnuler);
  // Only the season that the base started with is left: "Haute" was typed but never validated.
  EXPECT_EQ(NomsSaisons(), (std::vector<std::string>{"Première saison"}));
}

TEST_F(SaisieReference, NatureVersCaisse) {
  TTableNaturePaiement& N = *Base->TableNaturePaiement;
  // The count is taken first so that the test does not depend on how many natures a new base
  // holds.
  const int Avant = N.Nombre();
  TFicheSaisieNaturePaiement F;
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieNaturePaiement>(M), &F);
    // An empty name cannot be validated.
    EXPECT_FALSE(F.BtnValider->isEnabled());
    Touche(M, Qt::Key_Return);
    EXPECT_TRUE(F.isVisible());
    EXPECT_TRUE(F.RbBanque->isChecked());
    // A name taken among the bank natures.
    Ecrire(F.PageLibelle->EditLibelle, VersQString(N.NatureParDefaut()->Nom));
    Touche(M, Qt::Key_PageDown);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Création impossible.\r\nCe nom est déjà dans la liste."}));
    Ecrire(F.PageLibelle->EditLibelle, QStringLiteral("Bon d'achat"));
    Touche(M, Qt::Key_PageDown);
    // The next one: empty, to the bank.
    EXPECT_EQ(F.PageLibelle->EditLibelle->text(), QString());
    Ecrire(F.PageLibelle->EditLibelle, QStringLiteral("Ticket"));
    // The click aims at the left end, where the indicator is: a radio button reacts only inside
    // its clickable rectangle, which may not reach the centre of a wide widget.
    QTest::mouseClick(F.RbCaisse, Qt::LeftButton, Qt::NoModifier, QPoint(5, F.RbCaisse->height() / 2));
    EXPECT_EQ(F.Caisse, 1);
    Touche(M, Qt::Key_Return);
  });
  EXPECT_EQ(F.Ajouter(), mrOK);
  // Two more: "Bon d'achat" kept by Page Down and "Ticket" by Enter. The refused name added
  // nothing.
  EXPECT_EQ(N.Nombre(), Avant + 2);
  const TNaturePaiement* Ticket = N.NatureSelectionnee(0);
  ASSERT_TRUE(Ticket);
  EXPECT_EQ(Ticket->Nom, "Ticket");
  EXPECT_EQ(Ticket->Caisse, 1);
  // The cash choice was made after "Suivant", so it must apply to "Ticket" alone and leave the
  // nature before it with the bank.
  EXPECT_EQ(N.NatureParNom("Bon d'achat")->Caisse, 0);
  EXPECT_EQ(Base->Modifie, 1);

  // Modified: renamed and sent back to the bank.
  TFicheSaisieNaturePaiement G;
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieNaturePaiement>(M), &G);
    EXPECT_FALSE(G.BtnSuivant->isVisible());
    EXPECT_TRUE(G.RbCaisse->isChecked());
    // A name longer than its 50 characters: refused in one box, the dialog
    // left open and the nature's name kept.
    Messages.Vider();
    Ecrire(G.PageLibelle->EditLibelle, QString(51, QLatin1Char('n')));
    Clic(G.BtnValider);
    EXPECT_TRUE(G.isVisible());
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{" Vous devez saisir au plus 50 caractères."});
    EXPECT_EQ(Ticket->Nom, "Ticket");
    Ecrire(G.PageLibelle->EditLibelle, QStringLiteral("Ticket resto"));
    QTest::mouseClick(G.RbBanque, Qt::LeftButton, Qt::NoModifier, QPoint(5, G.RbBanque->height() / 2));
    Clic(G.BtnValider);
  });
  EXPECT_EQ(G.Modifier(), mrOK);
  // Ticket still points to the nature found before the second dialog, so this also checks that the
  // change is made in place and not on a replacement.
  EXPECT_EQ(Ticket->Nom, "Ticket resto");
  EXPECT_EQ(Ticket->Caisse, 0);
  EXPECT_EQ(N.Nombre(), Avant + 2);
}

// What each code typed gives: the message, the account's number.
TEST_F(SaisieReference, CodesDeCompte) {
  Base->TableClasseCompte->SelectionnerClasse(5);  // class 6
  TTableCompte& C = *Base->TableCompte;
  const int Avant = C.Nombre();
  // Message is an index into MessagesNumeroCompte. A lone digit gives 0, a letter in the code 1,
  // the codes starting with 9 give 2 and "411" gives 3. "41" is accepted although class 6 is
  // selected, so an account may be typed for another class than the one it was opened on.
  const struct {
    const char* Code;
    int Message;  // -1: accepted
  } Cas[] = {{"1", 0}, {"6", 0}, {"6A1", 1}, {"A1", 1}, {"912", 2}, {"9000", 2}, {"411", 3}, {"41", -1}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Code);
    Messages.Vider();
    TFicheSaisieCompte F;
    // Noted while the dialog is open and dereferenced only for an accepted code: in the other rows
    // Esc has dropped the account, and the pointer must not be followed.
    TCompte* Compte = nullptr;
    bool Ouverte = false;
    QString Montre;
    QuandModal([&](QWidget* M) {
      ASSERT_EQ(Fiche<TFicheSaisieCompte>(M), &F);
      Compte = F.Compte;
      // A new account of class 6 starts with the code "6".
      EXPECT_EQ(F.EditCode->text(), QStringLiteral("6"));
      EXPECT_EQ(QApplication::focusWidget(), F.EditCode);
      Ecrire(F.EditCode, QString::fromUtf8(c.Code));
      Ecrire(F.EditLibelle, QStringLiteral("Un compte"));
      Touche(M, Qt::Key_Return);
      // Lets a close set off by Enter take effect before the visibility is read.
      QCoreApplication::processEvents();
      Ouverte = F.isVisible();
      Montre = F.EditCode->text();
      // A refused code leaves the dialog open, and without this key AjouterCompte() would never
      // return.
      if (Ouverte) Touche(M, Qt::Key_Escape);
    });
    F.AjouterCompte();
    if (c.Message < 0) {
      EXPECT_TRUE(Messages.Textes().empty());
      EXPECT_FALSE(Ouverte);
      EXPECT_EQ(Compte->Numero, c.Code);
      EXPECT_EQ(C.CompteSelectionne(0), Compte);
    } else {
      EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessagesNumeroCompte[c.Message]}));
      EXPECT_TRUE(Ouverte);
      // The code shown again is the class's number; Esc dropped the account.
      EXPECT_EQ(Montre, QStringLiteral("6"));
      EXPECT_EQ(C.Nombre(), Avant);
    }
  }
}

TEST_F(SaisieReference, CompteSuivantPuisAnnuler) {
  Base->TableClasseCompte->SelectionnerClasse(5);
  TTableCompte& C = *Base->TableCompte;
  const int Avant = C.Nombre();
  TFicheSaisieCompte F;
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieCompte>(M), &F);
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Ajouter un compte."));
    Ecrire(F.EditCode, QStringLiteral("6281"));
    // No label: refused.
    Touche(M, Qt::Key_PageDown);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Vous devez saisir un libellé."}));
    EXPECT_EQ(QApplication::focusWidget(), F.EditLibelle);
    Ecrire(F.EditLibelle, QStringLiteral("Cotisations"));
    F.CBTVA->setCurrentIndex(2);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the handler is called directly and the test does not depend on which signal reaches it.
    F.CBTVAChange(2);
    Touche(M, Qt::Key_PageDown);
    // The next one, in class 6 too.
    EXPECT_EQ(F.EditCode->text(), QStringLiteral("6"));
    EXPECT_EQ(F.EditLibelle->text(), QString());
    EXPECT_EQ(F.CBTVA->currentIndex(), 0);
    Ecrire(F.EditCode, QStringLiteral("6282"));
    Clic(F.BtnAnnuler);
  });
  EXPECT_EQ(F.AjouterCompte(), mrAnnuler);
  // One more account only: "6281", kept by Page Down. "6282" was dropped by "Annuler".
  EXPECT_EQ(C.Nombre(), Avant + 1);
  const TCompte* Garde = C.ChercherParNumero("6281");
  ASSERT_TRUE(Garde);
  EXPECT_EQ(Garde->Libelle, "Cotisations");
  // Entry 0 of the combo is not one of the rates, so entry n stands for TVATriee(n - 1): entry 2
  // gives TVATriee(1).
  EXPECT_EQ(Garde->IdTVA(), Base->TableTVA->TVATriee(1)->Id);
  EXPECT_FALSE(C.ChercherParNumero("6282"));
  // The next account had opened with the code "6", so this checks that it did not stay in the
  // table under that starting code either.
  EXPECT_FALSE(C.ChercherParNumero("6"));
}

// "Gérer la liste..." of the account dialog: the VAT rate chosen there and
// validated is the dialog's.
TEST_F(SaisieReference, TVAChoisieDansLaListe) {
  TTVA* Choisie = Base->TableTVA->TVATriee(3);
  Base->TableCompte->SelectionnerSeul(Base->TableCompte->ChercherParNumero("6061")->Id);
  TFicheSaisieCompte F;
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieCompte>(M), &F);
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Modifier un compte."));
    EXPECT_FALSE(F.BtnSuivant->isVisible());
    // The inner script must be registered before the click on BtnTVA, because that click opens the
    // second dialog and does not return until it is closed.
    QuandModal([&](QWidget* M2) {
      auto* L = Fiche<TFicheListeArticle>(M2);
      ASSERT_NE(L, nullptr);
      EXPECT_EQ(L->windowTitle(), QStringLiteral("Liste des TVA"));
      TKOVAListe* G = L->ListeSelection;
      // The position of the rate counts data rows only, while RectangleCellule counts the fixed
      // rows at the top too, so they are added.
      const int Ligne = Base->TableTVA->Position(Choisie, 0, false) + G->NombreLignesFixes();
      QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({1, Ligne}).center());
      Touche(M2, Qt::Key_Return);
    });
    QTest::mouseClick(F.BtnTVA, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // TVATriee(3) is entry 4, the first entry of the combo not being a rate.
    EXPECT_EQ(F.CBTVA->currentIndex(), 4);
    EXPECT_EQ(F.TVA, Choisie);
    Clic(F.BtnValider);
  });
  EXPECT_EQ(F.ModifierCompte(), mrOK);
  // The rate is read back from the table, to show that "Valider" wrote it to the account and not
  // just to the dialog.
  EXPECT_EQ(Base->TableCompte->ChercherParNumero("6061")->IdTVA(), Choisie->Id);
}
