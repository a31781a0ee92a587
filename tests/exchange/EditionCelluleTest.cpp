// A cell of an exchange grid (the mail-form rules and fields, the calendar
// and text imports, the letter models) being typed when the user goes
// elsewhere: another rule, kind or view, the dialog's buttons, its close
// box, Tab, Shift+Tab, Esc. The edit ends first, what was typed is kept (Esc
// alone drops it, a name already taken is refused in one box), Tab passes
// over the cells that open a dialog, and nothing the edit uses is freed
// under it.
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/Echanges.h"
#include "exchange/FicheImportFormulaire.h"
#include "exchange/FicheImportIcs.h"
#include "exchange/FicheImportTxt.h"
#include "exchange/ListeCourrier.h"
#include "model/Courrier.h"
#include "model/Hebergement.h"
#include "model/ParametreCFG.h"
#include "shell/SupportShell.h"
#include "support/qt/EditeurGrille.h"

namespace {

enum class TSortie { Autre, Supprimer, Valider, Annuler, CaseFermeture, Echap, Entree, Tab, ShiftTab };

class EditionCelluleEchanges : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    InstallerEcransEchanges();
    Messages.Vider();
  }
  void TearDown() override {
    if (TParametreCFG* C = Mere->GetParametreCFG()) C->Modifie = 0;
    TestShell::TearDown();
  }
  TKOVABase& B() { return *Base(); }

  // The steps of a way out: the text typed, then the key, the button or the
  // close box; Suite runs on the editor the way out opens next (Tab,
  // Shift+Tab), if any.
  static std::vector<TEtapeEditeur> Pas(TSortie S, const QString& Texte, std::function<void()> Autre, QDialog* D,
                                        QAbstractButton* Valider, QAbstractButton* Annuler, TEtapeEditeur Suite = {}) {
    std::vector<TEtapeEditeur> P;
    switch (S) {
      case TSortie::Autre:
      case TSortie::Supprimer: P = {TaperEt(Texte, std::move(Autre))}; break;
      case TSortie::Valider: P = {TaperEt(Texte, [Valider] { Cliquer(Valider); })}; break;
      case TSortie::Annuler: P = {TaperEt(Texte, [Annuler] { Cliquer(Annuler); })}; break;
      case TSortie::CaseFermeture: P = {TaperEt(Texte, [D] { D->close(); })}; break;
      case TSortie::Echap: P = {TaperPuis(Texte, Qt::Key_Escape)}; break;
      case TSortie::Entree: P = {TaperPuis(Texte, Qt::Key_Return)}; break;
      case TSortie::Tab: P = {TaperPuis(Texte, Qt::Key_Tab)}; break;
      case TSortie::ShiftTab: P = {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier)}; break;
    }
    if (Suite) P.push_back(std::move(Suite));
    return P;
  }
  void Parcourir(TKOVAListe* L, const QPoint& Point, std::vector<TEtapeEditeur> Etapes) {
    ParcourirEditeurs(L, Point, std::move(Etapes));
  }
  void VerifierBoites(const char* Boite) {
    if (Boite)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Boite});
    else
      EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
  }
  static void Cliquer(QAbstractButton* W) { QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, W->rect().center()); }
  static int LigneDe(TKOVAListe* L, const TKOVAArticle* A) {
    for (int r = L->NombreLignesFixes(); r < L->NombreLignes(); ++r)
      if (L->ArticleLigne(r) == A) return r;
    return -1;
  }
};

const char* const Doublon = "Modification impossible.\r\nCe nom est déjà dans la liste.";

// The mail-form window: a rule's name, a field's keyword, a field's text.
TEST_F(EditionCelluleEchanges, FormulaireQuitterUneCelluleEnCoursDeSaisie) {
  TTableRegleFormulaire& R = Mere->GetParametreCFG()->Regles;
  ASSERT_TRUE(R.AjouterRegle("Site"));
  ASSERT_TRUE(R.AjouterRegle("Agence"));
  auto Regle = [&R](const std::string& Nom) -> TRegleFormulaire* {
    for (int i = 0; i < R.Nombre(); ++i)
      if (R.Regle(i)->Nom == Nom) return R.Regle(i);
    return nullptr;
  };
  ASSERT_NE(Regle("Site"), nullptr);
  const int32_t IdSite = Regle("Site")->Id;
  enum TCellule { NomRegle, MotCle, Texte };
  const struct {
    const char* Quoi;
    TCellule Cellule;
    TSortie Sortie;
    const char* Tape;
    const char* Suite;  // typed in the next editor, then Enter (nullptr: Esc there)
    const char* Garde;  // the rule's name, or the keyword and the text of "Ville"
    const char* Boite;
  } cas[] = {
      {"rule: a name, then Annuler", NomRegle, TSortie::Annuler, "Mon site", nullptr, "Mon site", nullptr},
      {"rule: a name, then the close box", NomRegle, TSortie::CaseFermeture, "Mon site", nullptr, "Mon site", nullptr},
      {"rule: a name, then Tab", NomRegle, TSortie::Tab, "Mon site", nullptr, "Mon site", nullptr},
      {"rule: a name, then Esc", NomRegle, TSortie::Echap, "Mon site", nullptr, "Site", nullptr},
      {"rule: another rule's name, Enter", NomRegle, TSortie::Entree, "Agence", nullptr, "Site", Doublon},
      // The keyword goes to the rule being shown, not to the one clicked.
      {"keyword: a word, then another rule", MotCle, TSortie::Autre, "Commune :", nullptr, "Commune :|", nullptr},
      // The question comes up once the edit is over, the word kept.
      {"keyword: a word, then Supprimer, Non", MotCle, TSortie::Supprimer, "Commune :", nullptr, "Commune :|",
       "Souhaitez vous supprimer la sélection ?"},
      {"keyword: a word, then Annuler", MotCle, TSortie::Annuler, "Commune :", nullptr, "Commune :|", nullptr},
      {"keyword: a word, then the close box", MotCle, TSortie::CaseFermeture, "Commune :", nullptr, "Commune :|",
       nullptr},
      {"keyword: a word, Tab, a city, Enter", MotCle, TSortie::Tab, "Commune :", "Arles", "Commune :|Arles", nullptr},
      {"keyword: a word, then Esc", MotCle, TSortie::Echap, "Commune :", nullptr, "Ville :|", nullptr},
      {"text: a city, then Shift+Tab", Texte, TSortie::ShiftTab, "Arles", nullptr, "Ville :|Arles", nullptr},
      {"text: a city, then Esc", Texte, TSortie::Echap, "Arles", nullptr, "Ville :|", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    auto* Site = static_cast<TRegleFormulaire*>(R.ArticleParId(IdSite));
    ASSERT_NE(Site, nullptr);
    ASSERT_TRUE(R.RenommerRegle(Site, "Site"));
    Site->SetMotCle(CF_Ville, "Ville :");
    R.SelectionnerSeul(IdSite);
    Messages.Vider();
    Messages.Reponses = {mrNon};
    TFicheImport F(Base(), &R);
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    ASSERT_TRUE(F.PanelFormulaire->isVisible());
    TKOVAListe* L = c.Cellule == NomRegle ? F.ListeRegle : F.ListeChampsReservation;
    const QPoint Point = c.Cellule == NomRegle
                             ? L->RectangleCellule({0, LigneDe(L, Site)}).center()
                             : L->RectangleCellule({c.Cellule == MotCle ? 1 : 2, 2 + CF_Ville}).center();
    const auto Autre = [&F, &Regle, &c] {
      if (c.Sortie == TSortie::Supprimer) {
        QTest::mouseClick(F.BtnSupprimer, Qt::LeftButton);
        return;
      }
      TKOVAListe* G = F.ListeRegle;
      QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier,
                        G->RectangleCellule({0, LigneDe(G, Regle("Agence"))}).center());
    };
    TEtapeEditeur Suite;
    if (c.Sortie == TSortie::Tab || c.Sortie == TSortie::ShiftTab)
      Suite = c.Suite ? TaperPuis(QString::fromUtf8(c.Suite), Qt::Key_Return) : TaperPuis(QString(), Qt::Key_Escape);
    if (c.Cellule == NomRegle && c.Sortie == TSortie::Tab) Suite = {};  // the name is the rule's one cell
    Parcourir(L, Point,
              Pas(c.Sortie, QString::fromUtf8(c.Tape), Autre, &F, F.BtnValider, F.BtnAnnuler, std::move(Suite)));
    EXPECT_EQ(F.isVisible(), c.Sortie != TSortie::Annuler && c.Sortie != TSortie::CaseFermeture);
    Site = static_cast<TRegleFormulaire*>(R.ArticleParId(IdSite));
    ASSERT_NE(Site, nullptr);
    std::string Garde;
    if (c.Cellule == NomRegle) {
      Garde = Site->Nom;
    } else {
      Site->MotCle(CF_Ville, Garde);
      // The city typed belongs to the window's fields, which another rule
      // chosen fills again.
      Garde += "|" + (c.Sortie == TSortie::Autre ? std::string() : F.Donnees.Champs.Texte(CF_Ville));
    }
    EXPECT_EQ(Garde, CP(c.Garde));
    if (c.Sortie == TSortie::Autre) {
      ASSERT_NE(F.Donnees.RegleCourante(), nullptr);
      EXPECT_EQ(F.Donnees.RegleCourante()->Nom, "Agence");
      std::string MotAgence;
      Regle("Agence")->MotCle(CF_Ville, MotAgence);
      EXPECT_EQ(MotAgence, "Ville :") << "the other rule's keyword is left alone";
    }
    VerifierBoites(c.Boite);
  }
}

// The calendar import: the guest's name and the comment are typed in place;
// the dates and the unit open a dialog, which Tab passes over.
TEST_F(EditionCelluleEchanges, ImportCalendrierQuitterUneCelluleEnCoursDeSaisie) {
  B().TableHebergement->CreerHebergement("Chambre 1", 0x80C0FF, 0, 2, 1);
  enum TCellule { Hote, Commentaire };
  const struct {
    const char* Quoi;
    TCellule Cellule;
    TSortie Sortie;
    const char* Suite;  // typed in the next editor, then Enter (nullptr: none opens)
    const char* Garde;  // the guest's name and the comment
  } cas[] = {
      {"guest: a name, then Importer", Hote, TSortie::Valider, nullptr, "Petit|Tard"},
      {"guest: a name, then Annuler", Hote, TSortie::Annuler, nullptr, "Petit|Tard"},
      {"guest: a name, then the close box", Hote, TSortie::CaseFermeture, nullptr, "Petit|Tard"},
      // The unconfirmed events hidden: the row edited among them.
      {"guest: a name, then the unconfirmed box", Hote, TSortie::Autre, nullptr, "Petit|Tard"},
      // Over the unit, on to the comment.
      {"guest: a name, Tab, a comment, Enter", Hote, TSortie::Tab, "Vers 22h", "Petit|Vers 22h"},
      // The dates before the name open dialogs: nothing to go back to.
      {"guest: a name, then Shift+Tab", Hote, TSortie::ShiftTab, nullptr, "Petit|Tard"},
      {"guest: a name, then Esc", Hote, TSortie::Echap, nullptr, "Dupont|Tard"},
      {"comment: a text, Shift+Tab, a name, Enter", Commentaire, TSortie::ShiftTab, "Petit", "Petit|Petit"},
      {"comment: a text, then Tab", Commentaire, TSortie::Tab, nullptr, "Dupont|Petit"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    TTableImportICS T(Base());
    T.LireTexteICS(
        "BEGIN:VEVENT\r\nDTSTART:20261210\r\nDTEND:20261212\r\nSUMMARY:Dupont\r\nLOCATION:Chambre 1\r\n"
        "DESCRIPTION:Tard\r\nEND:VEVENT\r\n");
    T.Diagnostiquer();
    ASSERT_EQ(T.Evenement(0)->Diagnostic, DICS_Aucun);
    TTableInt Ventes(false, nullptr);
    TFicheImportICS F(T, Ventes);
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    TKOVAListe* L = F.ListeImport;
    TEtapeEditeur Suite;
    if (c.Suite) Suite = TaperPuis(QString::fromUtf8(c.Suite), Qt::Key_Return);
    Parcourir(L, L->RectangleCellule({c.Cellule == Hote ? 3 : 5, 1}).center(),
              Pas(
                  c.Sortie, QStringLiteral("Petit"), [&F] { QTest::mouseClick(F.CBNonConfirme, Qt::LeftButton); }, &F,
                  F.BtnImporter, F.BtnAnnuler, std::move(Suite)));
    EXPECT_EQ(F.isVisible(),
              c.Sortie != TSortie::Valider && c.Sortie != TSortie::Annuler && c.Sortie != TSortie::CaseFermeture);
    if (c.Sortie == TSortie::Valider) {
      EXPECT_EQ(F.result(), mrOK);
    }
    EXPECT_EQ(T.Evenement(0)->Texte(CICS_NomHote) + "|" + T.Evenement(0)->Texte(CICS_Commentaire), c.Garde);
    VerifierBoites(nullptr);
  }
}

// The text import: the guest's name is typed in place; the presence (a
// switch) and the number (a dialog) around it are passed over by Tab.
TEST_F(EditionCelluleEchanges, ImportTexteQuitterUneCelluleEnCoursDeSaisie) {
  const std::string Chemin = Dossier + "import.txt";
  EcrireTout(Chemin, CP("Confirmé\tNom\tn°\nOui\tMartin\t12\n"));
  const struct {
    const char* Quoi;
    TSortie Sortie;
    const char* Garde;  // the line's presence, name and number
  } cas[] = {
      {"name, then Importer", TSortie::Valider, "Oui|Petit|12"},
      {"name, then Annuler", TSortie::Annuler, "Oui|Petit|12"},
      {"name, then the close box", TSortie::CaseFermeture, "Oui|Petit|12"},
      {"name, then the units' kind", TSortie::Autre, "Oui|Petit|12"},
      {"name, then Tab", TSortie::Tab, "Oui|Petit|12"},
      {"name, then Shift+Tab", TSortie::ShiftTab, "Oui|Petit|12"},
      {"name, then Esc", TSortie::Echap, "Oui|Martin|12"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    TFicheImportTxt F(Base());
    ASSERT_TRUE(F.ChargerFichier(Chemin));
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    TKOVAListe* L = F.ListeImport;
    const TImportLigne* Ligne = F.Donnees.TableCourante().LigneAffichee(1);
    ASSERT_NE(Ligne, nullptr);
    ASSERT_EQ(Ligne->Cellule(1), "Martin");
    Parcourir(L, L->RectangleCellule({1, 2}).center(),
              Pas(
                  c.Sortie, QStringLiteral("Petit"),
                  [&F] {
                    QTest::mouseClick(F.RBHebergement, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(6, F.RBHebergement->height() / 2));
                  },
                  &F, F.BtnImporter, F.BtnAnnuler));
    EXPECT_EQ(F.isVisible(),
              c.Sortie != TSortie::Valider && c.Sortie != TSortie::Annuler && c.Sortie != TSortie::CaseFermeture);
    if (c.Sortie == TSortie::Autre) {
      EXPECT_EQ(F.Donnees.Genre, GI_Hebergement);
    }
    const TImportLigne* Lue = F.Donnees.Tables[GI_Sejour]->LigneAffichee(1);
    ASSERT_NE(Lue, nullptr);
    EXPECT_EQ(Lue->Cellule(0) + "|" + Lue->Cellule(1) + "|" + Lue->Cellule(2), c.Garde);
    VerifierBoites(nullptr);
  }
}

// The letter models' list, a view of the main window: the code and the
// subject typed in place.
TEST_F(EditionCelluleEchanges, ModelesDeCourrierQuitterUneCelluleEnCoursDeSaisie) {
  TTableCourrier& T = *B().TableCourrierModele;
  auto M = std::make_unique<TCourrier>(&T);
  M->Titre = "CONF";
  M->Code = M->Objet = "Confirmation";
  TCourrier* Modele = T.Ajouter(true, std::move(M));
  ASSERT_NE(Modele, nullptr);
  const int32_t Id = Modele->Id;
  // The list in place of the empty view the forms started with.
  TableVues().Retirer(TFicheListeCourrier::Tag);
  EnregistrerListeCourrier(TableVues());
  const struct {
    const char* Quoi;
    int Colonne;
    TSortie Sortie;
    const char* Suite;  // typed in the next editor, then Enter (nullptr: Esc there)
    const char* Garde;  // the code and the subject
  } cas[] = {
      {"code, then another view", 0, TSortie::Autre, nullptr, "RESA|Confirmation"},
      {"code, Tab, a subject, Enter", 0, TSortie::Tab, "Votre sejour", "RESA|Votre sejour"},
      {"code, then Esc", 0, TSortie::Echap, nullptr, "CONF|Confirmation"},
      {"subject, Shift+Tab, then Esc", 1, TSortie::ShiftTab, nullptr, "CONF|RESA"},
      {"subject, then another view", 1, TSortie::Autre, nullptr, "CONF|RESA"},
      {"subject, then Enter", 1, TSortie::Entree, nullptr, "CONF|RESA"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Modele = T.CourrierParId(Id);
    ASSERT_NE(Modele, nullptr);
    Modele->Titre = "CONF";
    Modele->ChangerCle(&TCourrier::Code, std::string("Confirmation"));
    T.ViderSelection();
    T.Selectionner(Id);
    Affichage->SousVueRessource = 8;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    auto* V = EcranVue<TFicheListeCourrier>(TFicheListeCourrier::Tag);
    ASSERT_NE(V, nullptr);
    ASSERT_TRUE(V->isVisible());
    V->Actualiser();
    Messages.Vider();
    TKOVAListe* L = V->ListeCourrier;
    TEtapeEditeur Suite;
    if (c.Sortie == TSortie::Tab || c.Sortie == TSortie::ShiftTab)
      Suite = c.Suite ? TaperPuis(QString::fromUtf8(c.Suite), Qt::Key_Return) : TaperPuis(QString(), Qt::Key_Escape);
    Parcourir(L, L->RectangleCellule({c.Colonne, LigneDe(L, Modele)}).center(),
              Pas(
                  c.Sortie, QStringLiteral("RESA"),
                  [this] {
                    // The units' list instead.
                    Affichage->SousVueRessource = 0;
                    Affichage->AfficherSection(Affichage->AffichageRessource);
                  },
                  nullptr, nullptr, nullptr, std::move(Suite)));
    Traiter();
    if (c.Sortie == TSortie::Autre) {
      EXPECT_EQ(EcranVue<TFicheListeCourrier>(TFicheListeCourrier::Tag), nullptr)
          << "the list goes once the edit is over";
    }
    Modele = T.CourrierParId(Id);
    ASSERT_NE(Modele, nullptr);
    EXPECT_EQ(Modele->Titre + "|" + Modele->Code, CP(c.Garde));
    VerifierBoites(nullptr);
  }
}

}  // namespace
