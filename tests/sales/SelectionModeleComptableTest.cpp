/*
 * Drives the window of accounting models: creating, renaming and deleting models, filling their
 * account lists, and answering the model chosen. The models and their selection live in the base's
 * table, so the tests prepare a selection there before building the window and read the results
 * back from it. Most tests build the window themselves and click its buttons; one goes through
 * SelectionnerModeleComptable, which opens its own. Whatever answers a dialog or drives an editor
 * must be set up before the click or call that needs it.
 */
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportVente.h"
#include "sales/tarifs/SelectionModeleComptable.h"
#include "support/qt/EditeurGrille.h"

namespace {

// The two refusals differ only in their first line, which tells whether a creation or a renaming
// was refused. Texts are compared whole, line break included.
const std::string NomPris = "Création impossible.\r\nCe nom est déjà dans la liste.";
const std::string RenommagePris = "Modification impossible.\r\nCe nom est déjà dans la liste.";

class SelectionModeleComptable : public TestVente {
protected:
  TTableModeleComptable& Modeles() { return *Base->TableModeleComptable; }
  // Names in the table's sorted order, not that of creation, so the expected lists below are
  // sorted too.
  std::vector<std::string> Noms() {
    std::vector<std::string> V;
    for (int i = 0; i < Modeles().Nombre(); ++i) V.push_back(Modeles().ModeleTrie(i)->Nom);
    return V;
  }
};

}  // namespace

// Models created, refused (a name in use, exactly or but for case),
// renamed, and deleted with their account list emptied.
TEST_F(SelectionModeleComptable, CreerRenommerSupprimer) {
  TFicheSelectionModeleComptable F;
  struct Cas {
    QString Nom;
    std::vector<std::string> Boites;
  };
  // "Achat EDF" is already in the base, so only the first creation passes; the third differs from
  // it by case alone.
  const Cas Creations[] = {{QStringLiteral("Petit déjeuner"), {}},
                           {QStringLiteral("Achat EDF"), {NomPris}},
                           {QStringLiteral("achat edf"), {NomPris}}};
  for (const Cas& c : Creations) {
    SCOPED_TRACE(c.Nom.toStdString());
    // Each case compares the whole list of boxes, so those of the case before must go first.
    Messages.Vider();
    RepondreLibelle(c.Nom);
    Clic(F.BtnAjouter);
    EXPECT_EQ(Messages.Textes(), c.Boites);
  }
  // Names are kept with one byte per accented letter: \xE9 is é and \xEE is î. The escape ends at
  // the next letter because j and n are not hexadecimal digits.
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Achat EDF", "Petit d\xE9jeuner"}));
  // The new model is the selected one, its account list empty.
  ASSERT_NE(Modeles().ModeleSelectionne(0), nullptr);
  EXPECT_EQ(Modeles().ModeleSelectionne(0)->Nom, "Petit d\xE9jeuner");
  EXPECT_EQ(F.TableAff.Nombre(), 0);
  EXPECT_EQ(Base->Modifie, 1);

  // The model selected is still "Petit déjeuner", the refused creations having left the selection
  // alone; both renamings apply to it.
  Messages.Vider();
  RepondreLibelle(QStringLiteral("Achat EDF"));
  Clic(F.BtnModifier);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{RenommagePris});
  RepondreLibelle(QStringLiteral("Dîner"));
  Clic(F.BtnModifier);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Achat EDF", "D\xEEner"}));

  // "Achat EDF" and its accounts shown; deleted, the list empties.
  Modeles().SelectionnerSeul(Modeles().ChercherParNom("Achat EDF")->Id);
  // The selection was changed in the table and not by a click, so the handler is called by hand to
  // refresh the accounts shown.
  F.ListeModeleSurSelection();
  EXPECT_GT(F.TableAff.Nombre(), 0);
  Clic(F.BtnSupprimerModele);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(Noms(), (std::vector<std::string>{"D\xEEner"}));
  EXPECT_EQ(F.TableAff.Nombre(), 0);
  EXPECT_FALSE(F.BtnModifier->isEnabled());
}

// Accounts added from the chart of accounts and removed; an account
// without VAT shows "Sans TVA".
TEST_F(SelectionModeleComptable, ComptesDuModele) {
  TModeleComptable* M = Modeles().AjouterModele("Repas");
  // Selected before the window is built, so that it opens on this model.
  Modeles().SelectionnerSeul(M->Id);
  TFicheSelectionModeleComptable F;
  EXPECT_EQ(F.TableAff.Modele, M);
  for (TCompte* C : {CompteSansTVA, Compte20}) {
    // The account that the chart of accounts will hand back, set before the click that asks for
    // it.
    CompteChoisi = C;
    Clic(F.BtnAjouterCompte);
  }
  ASSERT_EQ(F.TableAff.Nombre(), 2);
  EXPECT_EQ(F.TableAff.Ligne(0)->CodeTVA(), "Sans TVA");
  EXPECT_EQ(F.TableAff.Ligne(0)->TexteTauxTVA(), "");
  // Closed without Valider: nothing added.
  PlanValide = false;
  CompteChoisi = Compte10;
  Clic(F.BtnAjouterCompte);
  EXPECT_EQ(F.TableAff.Nombre(), 2);

  EXPECT_FALSE(F.BtnSupprimerComposant->isEnabled());
  // The list counts its fixed rows, so this index is the first account, the one without VAT. Once
  // it is removed, Compte20 moves up to row 0.
  F.ListeComposants->SelectionnerLigne(F.ListeComposants->NombreLignesFixes());
  F.ListeComposantsSurSelection();
  ASSERT_TRUE(F.BtnSupprimerComposant->isEnabled());
  Clic(F.BtnSupprimerComposant);
  ASSERT_EQ(F.TableAff.Nombre(), 1);
  EXPECT_EQ(F.TableAff.Ligne(0)->Compte(), Compte20);
}

// "Appliquer" answers the selected model; without one, or cancelled, False.
TEST_F(SelectionModeleComptable, Appliquer) {
  struct Cas {
    const char* Nom;
    bool AvecSelection;
    bool Appliquer;
    bool Reponse;
  };
  // Only a selection together with "Appliquer" gives true; each of the other two cases lacks one
  // of them.
  const Cas Table[] = {
      {"choisi", true, true, true}, {"sans modèle choisi", false, true, false}, {"annulé", true, false, false}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    // The selection belongs to the base and outlives each window, so it is cleared or the second
    // case would inherit that of the first.
    Modeles().ViderSelection();
    TModeleComptable* Attendu = Modeles().ModeleTrie(0);
    if (c.AvecSelection) Modeles().SelectionnerSeul(Attendu->Id);
    QuandFenetre<TFicheSelectionModeleComptable>([&](TFicheSelectionModeleComptable* S) {
      // The casts give both branches of the conditional the same type.
      Clic(c.Appliquer ? static_cast<QWidget*>(S->BtnAppliquer) : static_cast<QWidget*>(S->BtnAnnuler));
    });
    TModeleComptable* Choisi = nullptr;
    EXPECT_EQ(SelectionnerModeleComptable(Choisi), c.Reponse);
    if (c.Reponse) {
      EXPECT_EQ(Choisi, Attendu);
    }
  }
}

// A click on the selected model renames it in place; Esc goes to the cell
// editor, not to "Annuler".
TEST_F(SelectionModeleComptable, RenommerEnPlace) {
  Modeles().AjouterModele("Repas");
  // The click must fall on a model already selected to open the editor, so the selection is made
  // beforehand.
  Modeles().SelectionnerSeul(Modeles().ChercherParNom("Repas")->Id);
  TFicheSelectionModeleComptable F;
  bool Ouverte = false;
  QuandModal([&](QWidget* M) {
    TKOVAListe* L = F.ListeModele;
    // Position gives the rank among the models, to which the fixed rows are added. The row is
    // computed once for both edits, which holds because Esc leaves the name, and so the rank,
    // unchanged.
    const int Ligne = L->NombreLignesFixes() + Modeles().Position(Modeles().ChercherParNom("Repas"), 0, false);
    auto Editer = [&](const QString& Texte, Qt::Key Fin) {
      // The driver is in place before the click, since the editor opens as a result of it.
      auto Pilote = PiloterEditeurs(L, {TaperPuis(Texte, Fin)});
      QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, L->RectangleCellule(TCellule{0, Ligne}).center());
      AttendreFinEditions(L);
      EXPECT_EQ(Pilote->Faites, 1) << "the click opens the name's editor";
    };
    Editer(QStringLiteral("Soir"), Qt::Key_Escape);
    // Had Esc reached the window, it would be closed by now.
    Ouverte = M->isVisible();
    Editer(QStringLiteral("Soir"), Qt::Key_Return);
    // "Annuler" closes the window without undoing the renaming, which is already in the base.
    Clic(F.BtnAnnuler);
  });
  F.exec();
  EXPECT_TRUE(Ouverte);
  EXPECT_NE(Modeles().ChercherParNom("Soir"), nullptr);
  EXPECT_EQ(Modeles().ChercherParNom("Repas"), nullptr);
  EXPECT_EQ(Base->Modifie, 1);
}

// A model's name being typed when the user goes elsewhere ("Appliquer",
// "Annuler", Tab, Esc): the edit ends first and what was typed is kept (Esc
// alone drops it); the window closes only once the edit has returned.
TEST_F(SelectionModeleComptable, QuitterLeNomEnCoursDeSaisie) {
  enum class TSortie { Appliquer, Annuler, Tab, Echap };
  const struct {
    const char* Quoi;
    TSortie Sortie;
    const char* Garde;  // the model's name once the edit is over
    bool Fermee;
  } cas[] = {
      {"Appliquer", TSortie::Appliquer, "Soir", true},
      {"Annuler", TSortie::Annuler, "Soir", true},
      {"Tab", TSortie::Tab, "Soir", false},
      {"Esc", TSortie::Echap, "Repas", false},
  };
  // The Id is kept because the name changes from case to case.
  const int32_t Id = Modeles().AjouterModele("Repas")->Id;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TModeleComptable* M = Modeles().ChercherParId(Id);
    ASSERT_NE(M, nullptr);
    // The first case finds "Repas" as created; the next three find "Soir" left by the one before
    // and rename it back, so that every case starts alike.
    if (M->Nom != "Repas") {
      ASSERT_TRUE(Modeles().Renommer("Repas", M));
    }
    Modeles().SelectionnerSeul(Id);
    TFicheSelectionModeleComptable F;
    // Shown without exec, so that the test keeps control and can check whether the window stays
    // open; it must be exposed before the mouse click is sent.
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    TKOVAListe* L = F.ListeModele;
    const int Ligne = L->NombreLignesFixes() + Modeles().Position(M, 0, false);
    const QString Texte = QStringLiteral("Soir");
    TEtapeEditeur Pas;
    // TaperEt types and then clicks a button while the editor is still open; TaperPuis ends the
    // typing with a key.
    switch (c.Sortie) {
      case TSortie::Appliquer: Pas = TaperEt(Texte, [&F] { Clic(F.BtnAppliquer); }); break;
      case TSortie::Annuler: Pas = TaperEt(Texte, [&F] { Clic(F.BtnAnnuler); }); break;
      case TSortie::Tab: Pas = TaperPuis(Texte, Qt::Key_Tab); break;
      case TSortie::Echap: Pas = TaperPuis(Texte, Qt::Key_Escape); break;
    }
    auto Compte = PiloterEditeurs(L, {Pas});
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, L->RectangleCellule(TCellule{0, Ligne}).center());
    AttendreFinEditions(L);
    // The window closes after the edit has returned, so pending events get a few passes before its
    // visibility is read.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Compte->Faites, 1);
    Compte.reset();
    EXPECT_FALSE(EditionGrilleEnCours());
    EXPECT_EQ(Modeles().ChercherParId(Id)->Nom, c.Garde);
    EXPECT_EQ(F.isVisible(), !c.Fermee);
    // Boxes are not cleared between cases, so one shown in an earlier case would fail here too.
    EXPECT_TRUE(Messages.Boites.empty());
  }
}
