// A cell of the reference-list editor being typed when the user goes
// elsewhere: "Valider", "Annuler", the close box, Tab, Esc, Enter. The edit
// ends first and what was typed is kept (the list's changes are made as
// they are typed; Esc alone drops it, a name already taken is refused in
// one box); the form closes only once the edit has returned.
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "SupportSaisie.h"
#include "model/NaturePaiement.h"
#include "shell/AffReference.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "support/qt/EditeurGrille.h"

namespace {

class EditionCelluleListe : public TestSaisie {};

enum class TSortie { Valider, Annuler, CaseFermeture, Echap, Entree, Tab };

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
        }
        Etapes = Pas.size();
        auto Compte = PiloterEditeurs(L, Pas);
        // The name's column, after the icon's.
        QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier,
                           L->RectangleCellule({1, Ligne + L->NombreLignesFixes()}).center());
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

}  // namespace
