// A cell of the reference-list editor being typed when the user goes
// elsewhere: "Valider", "Annuler", the close box, Tab, Esc, Enter. The edit
// ends first and what was typed is kept (the list's changes are made as
// they are typed; Esc alone drops it, a name already taken is refused in
// one box); the form closes only once the edit has returned.
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "SupportSaisie.h"
#include "model/Compte.h"
#include "model/NaturePaiement.h"
#include "shell/AffReference.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "support/qt/EditeurGrille.h"

namespace {

class EditionCelluleListe : public TestSaisie {};

// The grid's row of the record Id in the list window, -1 when not shown.
int LigneDe(TFicheListeArticle* F, int32_t Id) {
  TKOVAListe* L = F->ListeSelection;
  for (int r = L->NombreLignesFixes(); r < L->NombreLignes(); ++r)
    if (const TKOVAArticle* A = F->Liste->Article(L->ArticleLigne(r)); A && A->Id == Id) return r;
  return -1;
}

enum class TSortie { Valider, Annuler, CaseFermeture, Echap, Entree, Tab, ShiftTab };

TEST_F(EditionCelluleListe, QuitterUneCelluleEnCoursDeSaisie) {
  TTableNaturePaiement& N = *Base->TableNaturePaiement;
  TNaturePaiement* Bon = N.AjouterNatureIcone("Bon", 0, "");
  ASSERT_TRUE(Bon);
  // A name taken that the keyboard types.
  ASSERT_TRUE(N.AjouterNatureIcone("Avoir", 0, ""));
  const std::string Pris = "Avoir";
  const struct {
    const char* Quoi;
    TSortie Sortie;
    const char* Texte;  // nullptr: another nature's name
    const char* Nom;    // the nature's name afterwards
    bool Valide;        // what the form answers
    const char* Boite;
  } cas[] = {
      {"a name, then Valider", TSortie::Valider, "Bon cadeau", "Bon cadeau", true, nullptr},
      {"a name, then Annuler", TSortie::Annuler, "Bon cadeau", "Bon cadeau", false, nullptr},
      {"a name, then the close box", TSortie::CaseFermeture, "Bon cadeau", "Bon cadeau", false, nullptr},
      {"a name, then Tab", TSortie::Tab, "Bon cadeau", "Bon cadeau", false, nullptr},
      {"a name, then Esc", TSortie::Echap, "Bon cadeau", "Bon", false, nullptr},
      {"another nature's name, Enter", TSortie::Entree, nullptr, "Bon", false, MessageModificationNom},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    ASSERT_TRUE(N.Renommer(Bon, "Bon"));
    Messages.Vider();
    int Faites = -1;
    size_t Etapes = 0;
    bool Ouverte = false;
    bool Modifie = false;
    const bool Valide = [&] {
      QuandModal([&](QWidget* M) {
        auto* F = Fiche<TFicheListeArticle>(M);
        ASSERT_NE(F, nullptr);
        TKOVAListe* L = F->ListeSelection;
        TTableArticle* T = L->Table;
        int Ligne = -1;
        for (int i = 0; i < T->NombreVisibles; ++i)
          if (const TKOVAArticle* A = F->Liste->Article(T->Article(i, T->IndexCourant, false)); A && A->Id == Bon->Id)
            Ligne = i;
        ASSERT_GE(Ligne, 0);
        const QString Texte = c.Texte ? QString::fromUtf8(c.Texte) : VersQString(Pris);
        std::vector<TEtapeEditeur> Pas;
        switch (c.Sortie) {
          case TSortie::Valider: Pas = {TaperEt(Texte, [F] { F->BtnValider->click(); })}; break;
          case TSortie::Annuler: Pas = {TaperEt(Texte, [F] { F->BtnAnnuler->click(); })}; break;
          case TSortie::CaseFermeture: Pas = {TaperEt(Texte, [F] { F->close(); })}; break;
          case TSortie::Echap: Pas = {TaperPuis(Texte, Qt::Key_Escape)}; break;
          case TSortie::Entree: Pas = {TaperPuis(Texte, Qt::Key_Return)}; break;
          case TSortie::Tab: Pas = {TaperPuis(Texte, Qt::Key_Tab)}; break;
          case TSortie::ShiftTab: Pas = {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier)}; break;
        }
        Etapes = Pas.size();
        auto Compte = PiloterEditeurs(L, Pas);
        // The name's column, after the icon's.
        QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier,
                           L->RectangleCellule({1, Ligne + L->NombreLignesFixes()}).center());
        AttendreFinEditions(L);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        Faites = Compte->Faites;
        EXPECT_FALSE(EditionGrilleEnCours());
        Ouverte = F->isVisible();
        if (Ouverte) Touche(F, Qt::Key_Escape);
      });
      return GererListeArticle(GenreNatures, Modifie, true);
    }();
    EXPECT_EQ(Faites, static_cast<int>(Etapes));
    EXPECT_EQ(Ouverte, c.Sortie != TSortie::Valider && c.Sortie != TSortie::Annuler && c.Sortie != TSortie::CaseFermeture);
    EXPECT_EQ(Valide, c.Valide);
    EXPECT_EQ(Bon->Nom, c.Nom);
    EXPECT_EQ(Modifie, std::string(c.Nom) != "Bon");
    if (c.Boite)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Boite});
    else
      EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
  }
}

// The chart of accounts, whose rows go in code order: a code and a label
// typed one after the other with Tab or Shift+Tab stay on the account typed
// first, wherever its new code puts its row; a code that cannot be taken is
// refused in one box.
TEST_F(EditionCelluleListe, CodeEtLibelleDUnCompte) {
  TTableCompte& T = *Base->TableCompte;
  TCompte* Essai = T.AjouterCompte("6076", "Essai");
  TCompte* Voisin = T.AjouterCompte("6078", "Voisin");
  ASSERT_TRUE(Essai && Voisin);
  const int32_t IdEssai = Essai->Id, IdVoisin = Voisin->Id;
  const struct {
    const char* Quoi;
    int Colonne;  // the code (0) or the label (1)
    TSortie Sortie;
    const char* Texte;
    const char* Suite;  // typed in the next editor, then Enter (nullptr: Esc there)
    const char* Garde;  // the account's code and label afterwards
    const char* Boite;
  } cas[] = {
      // The new code puts the account after its neighbour.
      {"a code, Tab, a label, Enter", 0, TSortie::Tab, "6079", "Divers", "6079 Divers", nullptr},
      {"a label, Shift+Tab, a code, Enter", 1, TSortie::ShiftTab, "Divers", "6079", "6079 Divers", nullptr},
      {"a label, Shift+Tab, Esc", 1, TSortie::ShiftTab, "Divers", nullptr, "6076 Divers", nullptr},
      {"a code, then Esc", 0, TSortie::Echap, "6079", nullptr, "6076 Essai", nullptr},
      {"a code not a number, Enter", 0, TSortie::Entree, "X1", nullptr, "6076 Essai", MessagesNumeroCompte[1]},
      {"the neighbour's code, Enter", 0, TSortie::Entree, "6078", nullptr, "6076 Essai", MessagesNumeroCompte[3]},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Essai = T.ChercherParId(IdEssai);
    ASSERT_NE(Essai, nullptr);
    if (Essai->Numero != "6076") {
      ASSERT_EQ(T.ChangerNumero(Essai, "6076"), TTableCompte::NumeroAccepte);
    }
    if (Essai->Libelle != "Essai") {
      ASSERT_TRUE(T.ChangerLibelle(Essai, "Essai"));
    }
    if (TCompte* V = T.ChercherParId(IdVoisin); V->Libelle != "Voisin") {
      ASSERT_TRUE(T.ChangerLibelle(V, "Voisin"));
    }
    Base->TableClasseCompte->SelectionnerClasse(5);
    Messages.Vider();
    int Faites = -1;
    size_t Etapes = 0;
    bool Modifie = false;
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheListeArticle>(M);
      ASSERT_NE(F, nullptr);
      TKOVAListe* L = F->ListeSelection;
      const int Ligne = LigneDe(F, IdEssai);
      ASSERT_GE(Ligne, 0);
      const QString Texte = QString::fromUtf8(c.Texte);
      std::vector<TEtapeEditeur> Pas;
      switch (c.Sortie) {
        case TSortie::Echap: Pas = {TaperPuis(Texte, Qt::Key_Escape)}; break;
        case TSortie::Entree: Pas = {TaperPuis(Texte, Qt::Key_Return)}; break;
        case TSortie::Tab: Pas = {TaperPuis(Texte, Qt::Key_Tab)}; break;
        case TSortie::ShiftTab: Pas = {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier)}; break;
        default: break;
      }
      if (c.Sortie == TSortie::Tab || c.Sortie == TSortie::ShiftTab)
        Pas.push_back(c.Suite ? TaperPuis(QString::fromUtf8(c.Suite), Qt::Key_Return)
                              : TaperPuis(QString(), Qt::Key_Escape));
      Etapes = Pas.size();
      auto Compte = PiloterEditeurs(L, Pas);
      QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, L->RectangleCellule({c.Colonne, Ligne}).center());
      AttendreFinEditions(L);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      Faites = Compte->Faites;
      EXPECT_FALSE(EditionGrilleEnCours());
      if (F->isVisible()) Touche(F, Qt::Key_Escape);
    });
    GererListeArticle(GenreComptes, Modifie, true);
    EXPECT_EQ(Faites, static_cast<int>(Etapes));
    Essai = T.ChercherParId(IdEssai);
    ASSERT_NE(Essai, nullptr);
    EXPECT_EQ(Essai->Numero + " " + Essai->Libelle, c.Garde);
    const TCompte* V = T.ChercherParId(IdVoisin);
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(V->Numero + " " + V->Libelle, "6078 Voisin") << "the neighbour is left alone";
    if (c.Boite)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Boite});
    else
      EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
  }
}

// An account's label longer than what the list's column shows is edited
// whole: a letter added at its end keeps all that was there.
TEST_F(EditionCelluleListe, UnLongLibelleDeCompteSeModifieEntier) {
  const std::string Long = std::string(70, 'a') + std::string(40, 'b');
  TCompte* Essai = Base->TableCompte->AjouterCompte("6076", Long);
  ASSERT_NE(Essai, nullptr);
  Base->TableClasseCompte->SelectionnerClasse(5);
  QString Ouvert;
  int Faites = -1;
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheListeArticle>(M);
    ASSERT_NE(F, nullptr);
    TKOVAListe* L = F->ListeSelection;
    const int Ligne = LigneDe(F, Essai->Id);
    ASSERT_GE(Ligne, 0);
    auto Compte = PiloterEditeurs(L, {[&](TKOVAListe* G) {
      Ouvert = G->Editeur->text();
      G->Editeur->end(false);
      QTest::keyClicks(G->Editeur, QStringLiteral("c"));
      QTest::keyClick(G->Editeur, Qt::Key_Return);
    }});
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, L->RectangleCellule({1, Ligne}).center());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    Faites = Compte->Faites;
    if (F->isVisible()) Touche(F, Qt::Key_Escape);
  });
  bool Modifie = false;
  GererListeArticle(GenreComptes, Modifie, true);
  EXPECT_EQ(Faites, 1);
  EXPECT_EQ(Ouvert.toStdString(), Long);
  EXPECT_EQ(Essai->Libelle, Long + "c");
  EXPECT_TRUE(Messages.Boites.empty());
}

}  // namespace
