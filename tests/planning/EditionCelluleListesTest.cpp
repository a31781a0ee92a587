// A cell of the other reference lists (remarks, payment natures, origins)
// or of the seasons' list being typed when the user goes elsewhere: another
// list, another view, another year, "Fermer", the close box, Tab, Shift+Tab,
// Esc. The edit ends first, what was typed is kept (Esc alone drops it, a
// name already taken is refused in one box), Tab never runs the cells that
// switch or pick something (the destination, the picture, the colour), and
// nothing of the list it edits is rebuilt under it.
#include <QColorDialog>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "SupportPlanning.h"
#include "model/NaturePaiement.h"
#include "model/Observation.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "planning/FicheSaison.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Both tests expect this as the full text of the only box. VerifierBoites compares it as written,
// without the CP() conversion that the expected names go through.
const char* const Doublon = "Modification impossible.\r\nCe nom est déjà dans la liste.";

// Both tests share these exits, but AutreVue means different things: the units' list in the first
// test, the next year in the seasons' dialog. AutreListe has a case in the first test only.
enum class TSortie { AutreListe, AutreVue, Fermer, CaseFermeture, Echap, Entree, Tab, ShiftTab };

// Every exit gives a single step. The first four type the text and then run Autre while the cell
// is still being edited; the others end with a key and ignore Autre, so a caller's callback needs
// to handle the first four exits only.
std::vector<TEtapeEditeur> Pas(TSortie S, const QString& Texte, std::function<void()> Autre) {
  switch (S) {
    case TSortie::AutreListe:
    case TSortie::AutreVue:
    case TSortie::Fermer:
    case TSortie::CaseFermeture: return {TaperEt(Texte, std::move(Autre))};
    case TSortie::Echap: return {TaperPuis(Texte, Qt::Key_Escape)};
    case TSortie::Entree: return {TaperPuis(Texte, Qt::Key_Return)};
    case TSortie::Tab: return {TaperPuis(Texte, Qt::Key_Tab)};
    case TSortie::ShiftTab: return {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier)};
  }
  // Each enumerator returns above, so this only gives the function a value on every path.
  return {};
}

class EditionCelluleListes : public TestEcransPlanning {
protected:
  // The expectations come after Traiter(), so they look at the screens once the steps are over and
  // not in the middle of an edit.
  void Parcourir(TKOVAListe* L, const QPoint& Point, std::vector<TEtapeEditeur> Etapes) {
    ParcourirEditeurs(L, Point, std::move(Etapes));
    Traiter();
  }
  // The whole list of texts is compared, so a second box fails the case as surely as a wrong text.
  // With nullptr, a single box is a failure and its text is printed.
  void VerifierBoites(const char* Boite) {
    if (Boite)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Boite});
    else
      EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
  }
};

TEST_F(EditionCelluleListes, AutresListesQuitterUneCelluleEnCoursDeSaisie) {
  TKOVABase& B = *Base();
  // Position 0 is the remark being edited and position 1 becomes the taken name, hence two at
  // least.
  ASSERT_GE(B.TableObservation->Nombre(), 2);
  // The Id is kept, not the pointer: each case looks the remark up again after the previous one
  // has edited it.
  const int32_t IdObservation = B.TableObservation->ArticleParPosition(0)->Id;
  const std::string NomObservation = static_cast<TObservation*>(B.TableObservation->ArticleParPosition(0))->Libelle;
  // Typed by the keyboard as another remark's text.
  const std::string AutreObservation = "Chien";
  // The duplicate case needs a taken name that differs from the edited remark's; this one is set
  // once and no case changes it.
  static_cast<TObservation*>(B.TableObservation->ArticleParPosition(1))->SetLibelle(AutreObservation);
  TNaturePaiement* Bon = B.TableNaturePaiement->AjouterNatureIcone("Bon", 0, "");
  ASSERT_NE(Bon, nullptr);
  ASSERT_NE(B.TableNaturePaiement->AjouterNatureIcone("Avoir", 0, ""), nullptr);
  const int32_t IdBon = Bon->Id;
  ASSERT_NE(B.TableProvenance->AjouterProvenance("Salon"), nullptr);
  ASSERT_NE(B.TableProvenance->AjouterProvenance("Web"), nullptr);
  // The values matter: they are stored in SousVueAutreRessource to choose the list, and Liste + 1
  // is the list expected after the AutreListe exit. Reordering them would break both uses.
  enum TListe : uint8_t { Observations, Natures, Provenances };
  const struct {
    const char* Quoi;
    TListe Liste;
    TSortie Sortie;
    const char* Texte;  // nullptr: another item's name
    const char* Garde;  // the item's name (and a nature's destination) afterwards; nullptr: as before
    // The one box expected, or nullptr when none may appear.
    const char* Boite;
  } cas[] = {
      {"remark: a text, then the natures' list", Observations, TSortie::AutreListe, "Velo", "Velo", nullptr},
      {"remark: a text, then another view", Observations, TSortie::AutreVue, "Velo", "Velo", nullptr},
      {"remark: a text, then Tab", Observations, TSortie::Tab, "Velo", "Velo", nullptr},
      {"remark: a text, then Shift+Tab", Observations, TSortie::ShiftTab, "Velo", "Velo", nullptr},
      {"remark: a text, then Esc", Observations, TSortie::Echap, "Velo", nullptr, nullptr},
      {"remark: another remark's text, Enter", Observations, TSortie::Entree, nullptr, nullptr, Doublon},
      // The destination after the label switches at a double click: Tab
      // does not; nor does Shift+Tab open the picture's dialog.
      {"nature: a label, then the origins' list", Natures, TSortie::AutreListe, "Cheque cadeau", "Cheque cadeau caisse",
       nullptr},
      {"nature: a label, then Tab", Natures, TSortie::Tab, "Cheque cadeau", "Cheque cadeau caisse", nullptr},
      {"nature: a label, then Shift+Tab", Natures, TSortie::ShiftTab, "Cheque cadeau", "Cheque cadeau caisse", nullptr},
      {"nature: a label, then Esc", Natures, TSortie::Echap, "Cheque cadeau", nullptr, nullptr},
      {"nature: another nature's label, Enter", Natures, TSortie::Entree, nullptr, nullptr, Doublon},
      {"origin: a name, then the companies' list", Provenances, TSortie::AutreListe, "Salon du livre", "Salon du livre",
       nullptr},
      {"origin: a name, then another view", Provenances, TSortie::AutreVue, "Salon du livre", "Salon du livre",
       nullptr},
      {"origin: a name, then Tab", Provenances, TSortie::Tab, "Salon du livre", "Salon du livre", nullptr},
      {"origin: another origin's name, Enter", Provenances, TSortie::Entree, nullptr, nullptr, Doublon},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Each case from its list shown afresh, its items as at the start.
    static_cast<TObservation*>(B.TableObservation->ArticleParId(IdObservation))->SetLibelle(NomObservation);
    Bon = B.TableNaturePaiement->NatureParId(IdBon);
    ASSERT_NE(Bon, nullptr);
    B.TableNaturePaiement->Renommer(Bon, "Bon");
    // The destination starts at "caisse" in each case, so a Tab that switched it would make
    // Valeur() end in " banque" and fail the comparison.
    Bon->Caisse = 1;
    TProvenance* Salon = nullptr;
    // The origin is found by not being "Web", because an earlier case may have left it named
    // "Salon du livre". Looking for "Salon" would then find nothing.
    for (int i = 0; i < B.TableProvenance->Nombre(); ++i)
      if (auto* P = static_cast<TProvenance*>(B.TableProvenance->ArticleParPosition(i)); P->Nom != "Web") Salon = P;
    ASSERT_NE(Salon, nullptr);
    B.TableProvenance->Renommer(Salon, "Salon");
    const int32_t IdSalon = Salon->Id;
    // Going through the units' list first makes the screen leave the reference lists, so that the
    // previous case's page is not simply kept.
    Affichage->SousVueRessource = 0;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    Affichage->SousVueRessource = 11;
    Affichage->SousVueAutreRessource = c.Liste;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    TFicheListeAutreRessource* F = EcranVue<TFicheListeAutreRessource>(31000000);
    ASSERT_NE(F, nullptr);
    ASSERT_TRUE(F->isVisible());
    TKOVAListe* L = F->ListeRessource;
    // The item's row, and the column of its name.
    int Ligne = -1, Colonne = 0;
    // Reads the edited item from its table by Id at each call, so it can be used before the edit
    // and again after the view has gone.
    std::function<std::string()> Valeur;
    std::string Autre;
    TKOVASpeedButton* AutreListe = nullptr;
    for (int r = L->NombreLignesFixes(); r < L->NombreLignes(); ++r) {
      const TKOVAArticle* A = L->ArticleLigne(r);
      switch (c.Liste) {
        case Observations:
          if (A->Id == IdObservation) Ligne = r;
          break;
        case Natures:
          if (A->Id == IdBon) Ligne = r;
          break;
        case Provenances:
          // Origin rows are display objects that carry the origin's Id in IdRessource, whereas the
          // rows of the two other lists are matched by their own Id.
          if (static_cast<const TAffRessourceHote*>(A)->IdRessource == IdSalon) Ligne = r;
          break;
      }
    }
    switch (c.Liste) {
      case Observations:
        Colonne = 1;
        Autre = AutreObservation;
        AutreListe = F->BtnNature;
        Valeur = [&B, IdObservation] {
          return static_cast<TObservation*>(B.TableObservation->ArticleParId(IdObservation))->Libelle;
        };
        break;
      case Natures:
        Colonne = 1;
        Autre = "Avoir";
        AutreListe = F->BtnProvenance;
        Valeur = [&B, IdBon] {
          const TNaturePaiement* N = B.TableNaturePaiement->NatureParId(IdBon);
          // The destination is joined to the name so that one comparison checks both, as in
          // "Cheque cadeau caisse".
          return N->Nom + (N->Caisse ? " caisse" : " banque");
        };
        break;
      case Provenances:
        Autre = "Web";
        AutreListe = F->BtnSociete;
        Valeur = [&B, IdSalon] { return static_cast<TProvenance*>(B.TableProvenance->ArticleParId(IdSalon))->Nom; };
        break;
    }
    // Ligne is still -1 if no row matched, and the cell's rectangle would then be asked for a row
    // that does not exist.
    ASSERT_GE(Ligne, 0);
    const std::string Avant = Valeur();
    // Emptied just before the edit, so that VerifierBoites counts only the boxes this case causes.
    Messages.Vider();
    const QString Texte = c.Texte ? QString::fromUtf8(c.Texte) : VersQString(Autre);
    // The callback runs with the editor open and the text typed but not yet confirmed; this is the
    // moment the test is about.
    Parcourir(L, L->RectangleCellule({Colonne, Ligne}).center(), Pas(c.Sortie, Texte, [this, c, AutreListe] {
                if (c.Sortie == TSortie::AutreListe) {
                  QTest::mouseClick(AutreListe, Qt::LeftButton);
                } else {
                  // The units' list instead.
                  Affichage->SousVueRessource = 0;
                  Affichage->AfficherSection(Affichage->AffichageRessource);
                }
              }));
    if (c.Sortie == TSortie::AutreVue) {
      EXPECT_EQ(EcranVue<TFicheListeAutreRessource>(31000000), nullptr);
    }
    if (c.Sortie == TSortie::AutreListe) {
      ASSERT_NE(EcranVue<TFicheListeAutreRessource>(31000000), nullptr);
      EXPECT_EQ(Affichage->SousVueAutreRessource, c.Liste + 1);
      // From the remarks (0), 0 + 1 is Natures, so 3 columns are expected; from the natures (1) or
      // the origins (2), the next list has 1.
      EXPECT_EQ(F->ListeRessource->NombreColonnes(), c.Liste + 1 == Natures ? 3 : 1);
    }
    // Without Garde the value must be the one read before the edit: after Esc on the nature, "Bon
    // caisse".
    EXPECT_EQ(Valeur(), c.Garde ? CP(c.Garde) : Avant);
    VerifierBoites(c.Boite);
  }
}

TEST_F(EditionCelluleListes, SaisonsQuitterUneCelluleEnCoursDeSaisie) {
  // The other season's name, typed by the keyboard.
  const std::string Autre = "Basse";
  ASSERT_NE(Base()->TableSaison->CreerSaison(Autre, 0x00FF00), nullptr);
  ASSERT_NE(Base()->TableSaison->CreerSaison("Haute", 0x0000FF), nullptr);
  // "Haute" has to be created after "Basse", since its Id is taken from the last season of the
  // table.
  const int32_t IdHaute = Base()->TableSaison->Dernier()->Id;
  const struct {
    const char* Quoi;
    TSortie Sortie;
    const char* Texte;  // nullptr: the other season's name
    const char* Garde;
    const char* Boite;
  } cas[] = {
      {"a name, then the next year", TSortie::AutreVue, "Ete", "Ete", nullptr},
      {"a name, then Fermer", TSortie::Fermer, "Ete", "Ete", nullptr},
      {"a name, then the close box", TSortie::CaseFermeture, "Ete", "Ete", nullptr},
      {"a name, then Tab", TSortie::Tab, "Ete", "Ete", nullptr},
      // The swatch before the name opens the colour dialog: not by Shift+Tab.
      {"a name, then Shift+Tab", TSortie::ShiftTab, "Ete", "Ete", nullptr},
      {"a name, then Esc", TSortie::Echap, "Ete", "Haute", nullptr},
      {"the other season's name, Enter", TSortie::Entree, nullptr, "Haute", Doublon},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TSaison* Haute = Base()->TableSaison->SaisonParId(IdHaute);
    ASSERT_NE(Haute, nullptr);
    // Undoes the "Ete" that a previous case may have saved. The name comes first here, unlike the
    // Renommer calls of the other tables.
    Base()->TableSaison->Renommer("Haute", Haute);
    // A new dialog for each case, as two of the exits close it. It outlives the callback that
    // refers to it, because Parcourir returns before the end of the iteration.
    TFicheSaison F(Mere);
    F.ChargerPeriodes();
    F.Actualiser();
    F.resize(624, 444);
    F.show();
    Traiter();
    Messages.Vider();
    TKOVAListe* L = F.ListeSaison;
    int Ligne = -1;
    for (int r = L->NombreLignesFixes(); r < L->NombreLignes(); ++r)
      if (static_cast<const TAffSaison*>(L->ArticleLigne(r))->IdSaison == IdHaute) Ligne = r;
    ASSERT_GE(Ligne, 0);
    // Noted before the click on BtnSuivant, to be compared with the year shown afterwards.
    const int16_t Annee = F.Annee;
    const QString Texte = c.Texte ? QString::fromUtf8(c.Texte) : VersQString(Autre);
    Parcourir(L, L->RectangleCellule({1, Ligne}).center(), Pas(c.Sortie, Texte, [&F, c] {
                switch (c.Sortie) {
                  case TSortie::AutreVue: QTest::mouseClick(F.BtnSuivant, Qt::LeftButton); break;
                  case TSortie::Fermer: QTest::mouseClick(F.BtnFermer, Qt::LeftButton); break;
                  // Stands for the close box: the exits made with a key never call this function.
                  default: F.close(); break;
                }
              }));
    // Only the two closing exits may hide the dialog. Esc, for one, must end the edit and leave
    // the dialog open.
    EXPECT_EQ(F.isVisible(), c.Sortie != TSortie::Fermer && c.Sortie != TSortie::CaseFermeture);
    if (c.Sortie == TSortie::AutreVue) {
      EXPECT_EQ(F.Annee, Annee + 1);
    }
    // Read from the table and not from the grid, so it shows what was really kept: "Ete" after
    // Tab, "Haute" after Esc or a refused duplicate.
    EXPECT_EQ(Base()->TableSaison->SaisonParId(IdHaute)->Nom, CP(c.Garde));
    VerifierBoites(c.Boite);
  }
}

}  // namespace
