#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportSaisie.h"
#include "SupportShell.h"
#include "shell/SaisieLibelle.h"

namespace {

using SaisieLibelle = TestSaisie;
using LibelleFenetrePrincipale = TestShell;

}  // namespace

TEST_F(SaisieLibelle, ValiderActifSeulementSurUnTexte) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieLibelle>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Nouveau libellé"));
    EXPECT_FALSE(F->BtnSuivant->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), F->EditLibelle);
    EXPECT_EQ(F->EditLibelle->text(), QStringLiteral("Gîte"));
    F->EditLibelle->clear();
    QTest::keyClicks(F->EditLibelle, QStringLiteral("   "));
    EXPECT_FALSE(F->BtnValider->isEnabled());
    // Enter does nothing while "Valider" is off.
    Touche(M, Qt::Key_Return);
    EXPECT_TRUE(F->isVisible());
    Taper(F->EditLibelle, QStringLiteral("Côté lac "));
    EXPECT_TRUE(F->BtnValider->isEnabled());
    EXPECT_EQ(F->Libelle(), QStringLiteral("Côté lac"));
    // Typing a blank between words keeps it.
    QTest::keyClicks(F->EditLibelle, QStringLiteral("nord"));
    Touche(M, Qt::Key_Return);
  });
  std::string Libelle = "G\xEEte";  // Windows-1252
  EXPECT_TRUE(SaisirLibelle("Nouveau libellé", Libelle, false));
  EXPECT_EQ(Libelle, "   C\xF4t\xE9 lac nord");
}

// The edit takes 120 characters, or as many as the label it opens on: a key
// or a paste that would make it longer is refused whole in one box, the edit
// keeping what it had (never cut); Annuler gives back nothing.
TEST_F(SaisieLibelle, UnLibelleTropLongEstRefuseEntierJamaisCoupe) {
  const struct {
    const char* Quoi;
    size_t Ouvert;  // the label's length as it opens
    QString Colle;  // pasted over the whole label (null: a key typed at the end)
    size_t Garde;   // the edit's length then
    size_t Limite;  // the box's figure, 0 for none
  } Cas[] = {
      {"121 pasted over a short label", 10, QString(121, QLatin1Char('p')), 10, 120},
      {"120 pasted", 10, QString(120, QLatin1Char('p')), 120, 0},
      {"a key past 120", 120, QString(), 120, 120},
      {"a longer label shown whole", 130, QString(130, QLatin1Char('p')), 130, 0},
      {"a longer label grown by a key", 130, QString(), 130, 130},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    Messages.Vider();
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieLibelle>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(F->EditLibelle->text().size(), static_cast<qsizetype>(C.Ouvert)) << "shown whole";
      if (C.Colle.isNull()) {
        F->EditLibelle->end(false);
        QTest::keyClicks(F->EditLibelle, QStringLiteral("x"));
      } else {
        F->EditLibelle->selectAll();
        F->EditLibelle->insert(C.Colle);  // pasted
      }
      EXPECT_EQ(F->EditLibelle->text().size(), static_cast<qsizetype>(C.Garde));
      EXPECT_EQ(F->Libelle().size(), static_cast<qsizetype>(C.Garde));
      Touche(M, Qt::Key_Escape);
    });
    std::string Libelle(C.Ouvert, 'L');
    EXPECT_FALSE(SaisirLibelle("Libellé", Libelle, true));
    EXPECT_EQ(Libelle, std::string(C.Ouvert, 'L')) << "Annuler gives back nothing";
    EXPECT_EQ(Messages.Textes(), C.Limite ? std::vector<std::string>{MessageTexteTropLong(C.Limite)}
                                          : std::vector<std::string>{});
  }
  // A character that the file cannot hold is refused as it is typed.
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieLibelle>(M);
    ASSERT_NE(F, nullptr);
    F->EditLibelle->clear();
    Taper(F->EditLibelle, QStringLiteral("a€шb"));
    EXPECT_EQ(F->EditLibelle->text(), QStringLiteral("a€b"));
    Touche(M, Qt::Key_Return);
  });
  std::string Libelle = "x";
  EXPECT_TRUE(SaisirLibelle("Libellé", Libelle, false));
  EXPECT_EQ(Libelle, "a\x80" "b");
}

TEST_F(SaisieLibelle, PageAncreeDansUnPanneau) {
  QWidget Hote;
  Hote.resize(300, 30);
  TFicheSaisieLibelle* Page = nullptr;
  LibererFicheSaisieLibelle(Page);  // nothing to free
  AfficherFicheSaisieLibelle(Page, &Hote);
  ASSERT_NE(Page, nullptr);
  EXPECT_EQ(Page->PanelPrincipal->parentWidget(), &Hote);
  int Changements = 0;
  Page->SurModification = [&](QObject*) { ++Changements; };
  Hote.show();
  Hote.resize(400, 30);
  QCoreApplication::processEvents();
  // The label at 2, the edit after it up to 4 pixels from the edge.
  EXPECT_EQ(Page->PanelPrincipal->width(), 400);
  EXPECT_EQ(Page->LabelLibelle->x(), 2);
  EXPECT_EQ(Page->EditLibelle->x(), Page->LabelLibelle->width() + 4);
  EXPECT_EQ(Page->EditLibelle->width(), 400 - Page->LabelLibelle->width() - 6);
  Page->SetLibelle(QStringLiteral("Studio"));
  EXPECT_EQ(Page->EditLibelle->text(), QStringLiteral("Studio"));
  Page->FocaliserLibelle();
  QTest::keyClicks(Page->EditLibelle, QStringLiteral(" 2"));
  EXPECT_EQ(Page->Libelle(), QStringLiteral("Studio 2"));
  EXPECT_GE(Changements, 2);
  LibererFicheSaisieLibelle(Page);
  EXPECT_EQ(Page, nullptr);
  EXPECT_TRUE(Hote.findChildren<QWidget*>().isEmpty());
}

TEST_F(SaisieLibelle, CodeEtLibelle) {
  struct Cas {
    const char* Nom;
    QString Code, Nom2;
    Qt::Key Fin;  // released in the label's edit
    bool Resultat;
    std::string CodeRendu, LibelleRendu;
    const char* Boite = nullptr;
    // The caller's write on "Valider" (none: the texts given back).
    std::function<bool(const std::string&, const std::string&)> Controle = {};
  };
  // A caller whose model takes a code of 10 characters at most.
  const auto DixAuPlus = [](const std::string& Code, const std::string&) { return TexteAccepte(10, Code); };
  const Cas Table[] = {
      // The dialog itself cuts and refuses nothing: a long code is given
      // back whole to the caller, whose model answers.
      {"code long rendu entier", QStringLiteral("  HAUTE-SAISON-2026 "), QStringLiteral(" Haute saison "),
       Qt::Key_Return, true, "HAUTE-SAISON-2026", "Haute saison"},
      // Refused by the caller's write: its box, the dialog left open (then
      // cancelled); 10 taken.
      {"code trop long pour l'appelant", QStringLiteral("  HAUTE-SAISON-2026 "), QStringLiteral(" Haute saison "),
       Qt::Key_Return, false, "A", "B", " Vous devez saisir au plus 10 caractères.", DixAuPlus},
      {"rognés", QStringLiteral("  HAUTE-SAIS "), QStringLiteral(" Haute saison "), Qt::Key_Return, true,
       "HAUTE-SAIS", "Haute saison", nullptr, DixAuPlus},
      {"code vide: Entrée sans effet", QString(), QStringLiteral("Basse"), Qt::Key_Return, false, "A", "B"},
      {"échap", QStringLiteral("X"), QStringLiteral("Y"), Qt::Key_Escape, false, "A", "B"},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieCodeLibelle>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(QApplication::focusWidget(), F->EditCode);
      EXPECT_EQ(F->EditCode->text(), QStringLiteral("A"));
      F->EditCode->setText(c.Code);
      F->EditNom->setText(c.Nom2);
      EXPECT_EQ(F->BtnValider->isEnabled(), !c.Code.isEmpty());
      F->EditNom->setFocus();
      Touche(M, c.Fin);
      QCoreApplication::processEvents();
      if (F->isVisible()) Clic(F->BtnAnnuler);
    });
    std::string Code = "A", Libelle = "B";
    EXPECT_EQ(SaisirCodeLibelle("Nouvelle saison", Code, Libelle, c.Controle), c.Resultat);
    EXPECT_EQ(Code, c.CodeRendu);
    EXPECT_EQ(Libelle, c.LibelleRendu);
    EXPECT_EQ(Messages.Textes(), c.Boite ? std::vector<std::string>{c.Boite} : std::vector<std::string>{});
  }
}

// "Suivant" and closing go through the main window's label check: a caller
// records each label in its check, a refused label keeps the dialog open.
TEST_F(LibelleFenetrePrincipale, LibellesSuccessifsParLeControleDeLaFenetrePrincipale) {
  std::vector<std::string> Gardes;
  Mere->SurControleLibelle = [&](const std::string& L) {
    if (L == "Double") return false;
    Gardes.push_back(L);
    return true;
  };
  bool OuverteApresRefus = false;
  ScripterModaux({[&](QWidget* M) {
    auto* F = dynamic_cast<TFicheSaisieLibelle*>(M);
    ASSERT_NE(F, nullptr);
    M->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(M));
    EXPECT_TRUE(F->BtnSuivant->isVisible());
    QTest::keyClicks(F->EditLibelle, QStringLiteral("Simple"));
    QTest::keyClick(F->EditLibelle, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    // Shown again, empty, for the next label.
    EXPECT_TRUE(F->EditLibelle->text().isEmpty());
    EXPECT_FALSE(F->BtnSuivant->isEnabled());
    QTest::keyClicks(F->EditLibelle, QStringLiteral("Double"));
    QTest::mouseClick(F->BtnSuivant, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(F->EditLibelle, Qt::Key_Return);
    Traiter();
    OuverteApresRefus = F->isVisible();
    EXPECT_EQ(F->EditLibelle->text(), QStringLiteral("Double"));
    F->EditLibelle->setText(QStringLiteral("Triple"));
    QTest::keyClick(F->EditLibelle, Qt::Key_Return);
  }});
  std::string Libelle;
  EXPECT_TRUE(SaisirLibelle("Nouveaux libellés", Libelle, true));
  EXPECT_TRUE(OuverteApresRefus);
  EXPECT_EQ(Libelle, "Triple");
  EXPECT_EQ(Gardes, (std::vector<std::string>{"Simple", "Triple"}));
  Mere->SurControleLibelle = nullptr;
}

// "Modifier" validated on the text its edit opened on answers False and
// leaves the text as it was (a text longer than the edit holds is not cut
// by it); another text answers True.
TEST_F(SaisieLibelle, UnLibelleModifieValideTelQuIlSOuvraitNeChangeRien) {
  struct Cas {
    const char* Nom;
    std::string Avant;
    QString Frappe;  // typed over the text shown; none: left as it opened
    bool Resultat;
    std::string Apres;
  };
  const Cas Table[] = {
      {"left as it opened", "Gare", QString(), false, "Gare"},
      {"the same text typed again", "Gare", QStringLiteral("Gare"), false, "Gare"},
      {"longer than the edit holds", std::string(130, 'L'), QString(), false, std::string(130, 'L')},
      {"another text", "Gare", QStringLiteral("Gare sud"), true, "Gare sud"},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieLibelle>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_FALSE(F->BtnSuivant->isVisible());
      if (!c.Frappe.isNull()) {
        F->EditLibelle->clear();
        Taper(F->EditLibelle, c.Frappe);
      }
      Touche(M, Qt::Key_Return);
    });
    std::string Libelle = c.Avant;
    EXPECT_EQ(ModifierLibelle("Modifier", Libelle), c.Resultat);
    EXPECT_EQ(Libelle, c.Apres);
  }
}
