// A name being typed in its cell in the resources section's lists (the
// accommodation units, the supplements, the meals, the stay and service
// packages, the partners of both kinds) when the user goes elsewhere:
// another list of the section, a view button beside the list, Tab,
// Shift+Tab, Esc, a name already taken. The edit ends first and what was
// typed is kept (Esc alone drops it, a taken name is refused in one box);
// Tab never runs the commands of the other columns (a kind, a way of
// pricing switched, a tariff's dialog); the list left is freed only once
// the edit has returned.
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Partenaire.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/articles/ListeForfaitPrestation.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/partenaires/ListeCoffret.h"
#include "sales/partenaires/ListePartenaire.h"
#include "shell/FicheAffichage.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

// The lists on show, by their views' Tags.
TFicheListeHebergement* Unites() { return EcranVue<TFicheListeHebergement>(30100000); }
// Like the other two, this is called again at each use and its result is not kept, because
// changing the sub-view can free the screen.
TFicheListePartenaire* Partenaires() { return EcranVue<TFicheListePartenaire>(30900000); }
TFicheListeCoffret* Coffrets() { return EcranVue<TFicheListeCoffret>(30800000); }

// Opens the shell with the sales views and a new file, so that the lists are the real ones inside
// their section. Montrer brings up a sub-view by its number and Cliquer sends a true mouse click.
class EditionCelluleRessources : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    Demarrer(EnregistrerVuesVentes);
    CreerFichier();
    ASSERT_NE(Base(), nullptr);
    // Boxes shown while the file was being created must not count in the tests, which compare the
    // exact list of boxes.
    Messages.Vider();
  }
  void TearDown() override {
    // The package view choice goes back to 0 before the base class takes the shell down.
    ChoisirVueForfait(0);
    TestShell::TearDown();
  }
  void Montrer(uint8_t SousVue) {
    Affichage->AfficherRessources();
    // AfficherSousVue is not given the number, so it must be in SousVueRessource before the call.
    Affichage->SousVueRessource = SousVue;
    Affichage->AfficherSousVue(Affichage->AffichageRessource);
    // Lets the pending events run, so that the list is in place when the caller asks for its
    // cells.
    Traiter();
  }
  static void Cliquer(QWidget* W) {
    // The middle of the widget is hit with a real press and release, so focus and any open editor
    // react as they would for a user.
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
  }
};

// A list of the section and the article whose name is typed.
struct TListeNom {
  const char* Quoi;
  // The number given to Montrer, which is not the view's Tag: the supplements are sub-view 2 but
  // Tag 30300000.
  uint8_t SousVue;
  uint8_t Autre;  // another list of the section
  // A function and not a pointer, since the list is made afresh for each case.
  std::function<TKOVAListe*()> Liste;
  // The point of the article's name cell in the list.
  std::function<QPoint(TKOVAListe*)> Point;
  // The name, and what the other columns' commands change.
  std::function<std::string()> Etat;
  // Also true when the article already has that name, so it can restore the name before each case
  // whatever the last one did.
  std::function<bool(const std::string&)> Renommer;
  std::string Nom;   // its name before each case
  std::string Pris;  // another article's name
  // A view button beside the list, when the screen has one.
  std::function<TKOVASpeedButton*()> BoutonVue;
};

// The name cell of a priced list's row whose article is that one.
template <typename TFrame, typename FId>
QPoint PointPrix(TKOVAListe* L, const TFrame* F, int32_t Id, FId IdLigne) {
  // A screen not on show gives a null point, which the tests refuse before clicking.
  if (!F) return {};
  // TableAff counts from 0 without the header, the grid with it: with one fixed row, record 2 is
  // grid row 3.
  for (int i = 0; i < F->TableAff.Nombre(); ++i)
    if (IdLigne(*F->TableAff.Ligne(i)) == Id) return L->RectangleCellule({0, i + L->NombreLignesFixes()}).center();
  return {};
}

// The ways of leaving the cell once the text is typed. Sorties pairs each with the name expected
// afterwards and the box, if any.
enum class TSortie { AutreListe, BoutonVuePuisEntree, Tab, ShiftTab, Echap, NomPrisEntree };

TEST_F(EditionCelluleRessources, QuitterUnNomEnCoursDeSaisie) {
  TKOVABase& B = *Base();
  // Ids are kept rather than pointers, and every later check looks the article up again in its
  // table.
  const int32_t Chambre = B.TableHebergement->CreerHebergement("Chambre 1", TVente::SansCouleur, 0, 2, 0)->Id;
  ASSERT_NE(B.TableHebergement->CreerHebergement("Chambre 2", TVente::SansCouleur, 0, 2, 0), nullptr);
  auto Creer = [](auto& Table, auto* Article, const char* Nom) {
    // The && keeps Renommer from running on a null article; the Id is then 0 and the failure is
    // already recorded.
    EXPECT_TRUE(Article && Table.Renommer(Article, Nom));
    return Article ? Article->Id : 0;
  };
  const int32_t Vin = Creer(*B.TableSupplement, B.TableSupplement->NouveauSupplement(), "Vin");
  // The second article is there only for its name, which the refused case types; its Id is not
  // needed.
  Creer(*B.TableSupplement, B.TableSupplement->NouveauSupplement(), "Bois");
  const int32_t Diner = Creer(*B.TableRepas, B.TableRepas->NouveauRepas(), "Diner");
  Creer(*B.TableRepas, B.TableRepas->NouveauRepas(), "Souper");
  const int32_t Golf = Creer(*B.TableForfaitSejour, B.TableForfaitSejour->NouveauForfait(), "Golf");
  Creer(*B.TableForfaitSejour, B.TableForfaitSejour->NouveauForfait(), "Peche");
  const int32_t Zen = Creer(*B.TableForfaitPrestation, B.TableForfaitPrestation->NouveauForfait(), "Zen");
  Creer(*B.TableForfaitPrestation, B.TableForfaitPrestation->NouveauForfait(), "Spa");
  auto Partenaire = [](TTablePartenaire& T, const char* Nom) {
    EXPECT_TRUE(T.AjouterPartenaire(Nom));
    int32_t Id = 0;
    // AjouterPartenaire tells only whether it worked, so the new partner is taken to be the one
    // with the highest Id. This holds as long as Ids grow.
    for (const TKOVAArticle* a : T.Articles) Id = std::max(Id, a->Id);
    return Id;
  };
  const int32_t Portail = Partenaire(*B.TablePartenaireRMS, "Portail");
  Partenaire(*B.TablePartenaireRMS, "Comite");
  const int32_t Box = Partenaire(*B.TablePartenaireCFR, "Box");
  Partenaire(*B.TablePartenaireCFR, "Escapade");

  auto NomRessource = [](TTableRessource& T, int32_t Id) {
    // The table is captured by reference and outlives the closures, as it belongs to the open
    // file; the Id is copied.
    return std::function<std::string()>([&T, Id] { return T.ChercherParId(Id)->Nom; });
  };
  auto RenommerRessource = [](TTableRessource& T, int32_t Id) {
    return std::function<bool(const std::string&)>([&T, Id](const std::string& N) {
      // When the name is already in place, for example after Esc, Renommer is not called at all.
      return T.ChercherParId(Id)->Nom == N || T.Renommer(T.ChercherParId(Id), N);
    });
  };
  // The partners' list shows the table's articles themselves.
  auto PointArticle = [](int32_t Id) {
    return std::function<QPoint(TKOVAListe*)>([Id](TKOVAListe* L) {
      // Here r is already a grid row, starting after the header, so no offset is added as in
      // PointPrix. Rows without an article give null and are passed over.
      for (int r = L->NombreLignesFixes(); r < L->NombreLignes(); ++r)
        if (const TKOVAArticle* A = L->ArticleLigne(r); A && A->Id == Id) return L->RectangleCellule({0, r}).center();
      return QPoint();
    });
  };
  auto NomPartenaire = [](TTablePartenaire& T, int32_t Id) {
    return std::function<std::string()>([&T, Id] { return T.PartenaireParId(Id)->Nom; });
  };
  auto RenommerPartenaire = [](TTablePartenaire& T, int32_t Id) {
    return std::function<bool(const std::string&)>([&T, Id](const std::string& N) {
      return T.PartenaireParId(Id)->Nom == N || T.Renommer(T.PartenaireParId(Id), N);
    });
  };
  const std::vector<TListeNom> Listes = {
      {"units", 0, 2, [] { return Unites() ? Unites()->ListeHebergement : nullptr; },
       [Chambre](TKOVAListe* L) {
         // The name, in the first row of the unit's block.
         const TFicheListeHebergement* F = Unites();
         // A unit covers several rows and the first match wins. Rows with no Hebergement() are
         // skipped, and the name is in column 1, where the other lists have it in column 0.
         for (int i = 0; F && i < F->Table.Nombre(); ++i)
           if (F->Table.Ligne(i)->Hebergement() && F->Table.Ligne(i)->Hebergement()->Id == Chambre)
             return L->RectangleCellule({1, i + L->NombreLignesFixes()}).center();
         return QPoint();
       },
       NomRessource(*B.TableHebergement, Chambre), RenommerRessource(*B.TableHebergement, Chambre), "Chambre 1",
       "Chambre 2", [] { return Unites()->BtnAffTarif; }},
      {"supplements", 2, 3,
       [] {
         auto* E = EcranVue<TFrameAffichageListeSupplement>(30300000);
         return E ? E->FrameListe->FListeRessource : nullptr;
       },
       [Vin](TKOVAListe* L) {
         auto* E = EcranVue<TFrameAffichageListeSupplement>(30300000);
         // FrameListe is declared with its base type; the cast reaches the TableAff of this kind
         // of list. It is not checked, so the Tag and the type must go together.
         return PointPrix(L, E ? static_cast<const TFrameListeSupplement*>(E->FrameListe) : nullptr, Vin,
                          [](const TAffSupplement& A) { return A.IdSupplement; });
       },
       NomRessource(*B.TableSupplement, Vin), RenommerRessource(*B.TableSupplement, Vin), "Vin", "Bois", nullptr},
      // The meal's kind beside its name.
      {"meals", 3, 2,
       [] {
         auto* E = EcranVue<TFrameAffichageListeRepas>(30400000);
         return E ? E->FrameListe->FListeRessource : nullptr;
       },
       [Diner](TKOVAListe* L) {
         auto* E = EcranVue<TFrameAffichageListeRepas>(30400000);
         return PointPrix(L, E ? static_cast<const TFrameListeRepas*>(E->FrameListe) : nullptr, Diner,
                          [](const TAffRepas& A) { return A.IdRepas; });
       },
       [&B, Diner] {
         const auto* R = static_cast<const TRepas*>(B.TableRepas->ChercherParId(Diner));
         // The kind is added to the name so that a Tab which ran the kind column's command would
         // change the text and fail the comparison.
         return R->Nom + (R->TypeRepas ? " (enfant)" : "");
       },
       RenommerRessource(*B.TableRepas, Diner), "Diner", "Souper", nullptr},
      // The package's way of pricing beside its name.
      {"stay packages", 5, 6,
       [] {
         auto* E = EcranVue<TFrameAffichageListeForfaitSejour>(30500000);
         return E ? E->FrameListe->FListeRessource : nullptr;
       },
       [Golf](TKOVAListe* L) {
         auto* E = EcranVue<TFrameAffichageListeForfaitSejour>(30500000);
         return PointPrix(L, E ? static_cast<const TFrameListeForfaitSejour*>(E->FrameListe) : nullptr, Golf,
                          [](const TAffForfaitSejour& A) { return A.IdForfait; });
       },
       [&B, Golf] {
         const TForfaitSejour* F = B.TableForfaitSejour->ForfaitParId(Golf);
         // As for the meals, a switched way of pricing would show in this text.
         return F->Nom + (F->Tarification() == TForfaitSejour::ParNuit ? " (par nuit)" : "");
       },
       [&B, Golf](const std::string& N) {
         TForfaitSejour* F = B.TableForfaitSejour->ForfaitParId(Golf);
         return F->Nom == N || B.TableForfaitSejour->Renommer(F, N);
       },
       "Golf", "Peche",
       [] { return EcranVue<TFrameAffichageListeForfaitSejour>(30500000)->BtnAffLien; }},
      {"service packages", 6, 5, [] { return FicheListeForfaitPrestation() ? FicheListeForfaitPrestation()->ListeForfait : nullptr; },
       [Zen](TKOVAListe* L) {
         const TFicheListeForfaitPrestation* F = FicheListeForfaitPrestation();
         // The loop does not start when the screen is missing, and the null point is then caught
         // by the test.
         for (int i = 0; F && i < F->TableAff.Nombre(); ++i)
           if (F->TableAff.Ligne(i)->IdForfait == Zen) return L->RectangleCellule({0, i + L->NombreLignesFixes()}).center();
         return QPoint();
       },
       [&B, Zen] { return B.TableForfaitPrestation->ForfaitParId(Zen)->Nom; },
       [&B, Zen](const std::string& N) {
         TForfaitPrestation* F = B.TableForfaitPrestation->ForfaitParId(Zen);
         return F->Nom == N || B.TableForfaitPrestation->Renommer(F, N);
       },
       "Zen", "Spa", nullptr},
      {"partners", 10, 9, [] { return Partenaires() ? Partenaires()->ListePartenaire : nullptr; },
       PointArticle(Portail), NomPartenaire(*B.TablePartenaireRMS, Portail),
       RenommerPartenaire(*B.TablePartenaireRMS, Portail), "Portail", "Comite",
       [] { return Partenaires()->FrameAffichage()->BtnProduit; }},
      {"gift-box partners", 9, 10, [] { return Coffrets() ? Coffrets()->ListePartenaire : nullptr; },
       PointArticle(Box), NomPartenaire(*B.TablePartenaireCFR, Box), RenommerPartenaire(*B.TablePartenaireCFR, Box),
       "Box", "Escapade", nullptr},
  };
  // Compared whole with the box shown, line break included.
  const char* const NomPris = "Modification impossible.\r\nCe nom est déjà dans la liste.";
  const struct {
    const char* Quoi;
    TSortie Sortie;
    bool Garde;  // the name typed kept
    // Null means that no box at all may appear.
    const char* Boite;
  } Sorties[] = {
      {"then another list", TSortie::AutreListe, true, nullptr},
      {"then the view button beside, Enter", TSortie::BoutonVuePuisEntree, true, nullptr},
      {"then Tab", TSortie::Tab, true, nullptr},
      {"then Shift+Tab", TSortie::ShiftTab, true, nullptr},
      {"then Esc", TSortie::Echap, false, nullptr},
      {"another's name, Enter", TSortie::NomPrisEntree, false, NomPris},
  };
  const std::string Nouveau = "Nouveau nom";
  for (const TListeNom& G : Listes)
    for (const auto& S : Sorties) {
      // Seven lists with six ways out make 42 cases; four lists have no view button, so 38 are
      // run.
      if (S.Sortie == TSortie::BoutonVuePuisEntree && !G.BoutonVue) continue;
      SCOPED_TRACE(std::string(G.Quoi) + ": " + S.Quoi);
      // The case before may have left "Nouveau nom" in place, so the starting name is put back
      // through the table, before the list is drawn.
      ASSERT_TRUE(G.Renommer(G.Nom));
      // Another list first: the list is made afresh with the name.
      Montrer(G.Autre);
      Montrer(G.SousVue);
      TKOVAListe* L = G.Liste();
      ASSERT_NE(L, nullptr);
      const QPoint Point = G.Point(L);
      // A null point means the article's row was not found; clicking there would test nothing.
      ASSERT_FALSE(Point.isNull());
      const std::string Avant = G.Etat();
      ASSERT_EQ(Avant.substr(0, G.Nom.size()), G.Nom);
      // What follows the name must survive the edit. If Etat gives "Golf (par nuit)", Suite is "
      // (par nuit)" and a kept name must give "Nouveau nom (par nuit)". The check above makes sure
      // the cut falls right after the name.
      const std::string Suite = Avant.substr(G.Nom.size());
      Messages.Vider();
      const QString Texte = QString::fromStdString(S.Sortie == TSortie::NomPrisEntree ? G.Pris : Nouveau);
      std::vector<TEtapeEditeur> Pas;
      switch (S.Sortie) {
        // The other list is asked for from inside the edit, while the editor still holds the typed
        // text.
        case TSortie::AutreListe: Pas = {TaperEt(Texte, [this, &G] { Montrer(G.Autre); })}; break;
        case TSortie::BoutonVuePuisEntree:
          Pas = {TaperEt(Texte, [&G, L] {
            Cliquer(G.BoutonVue());
            // Enter is sent only if the click on the button has left the editor open.
            if (L->Editeur) QTest::keyClick(L->Editeur, Qt::Key_Return);
          })};
          break;
        case TSortie::Tab: Pas = {TaperPuis(Texte, Qt::Key_Tab)}; break;
        // Qt reports Shift+Tab as the Backtab key with Shift held.
        case TSortie::ShiftTab: Pas = {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier)}; break;
        case TSortie::Echap: Pas = {TaperPuis(Texte, Qt::Key_Escape)}; break;
        case TSortie::NomPrisEntree: Pas = {TaperPuis(Texte, Qt::Key_Return)}; break;
      }
      // Becomes null by itself if the list is destroyed, whereas L would dangle. After the pending
      // events have run, only this one is read.
      const QPointer<TKOVAListe> Liste = L;
      // The steps must be ready before the double click, since that is what opens the editor they
      // act on.
      auto Compte = PiloterEditeurs(L, Pas);
      // As with a real mouse, a plain click comes before the double click.
      QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Point);
      QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Point);
      AttendreFinEditions(L);
      // What the edit put off (the list left) runs now.
      Traiter();
      // Proves that the editor did open. Without it the Esc case would pass on a cell never
      // edited, as the name is expected unchanged.
      EXPECT_EQ(Compte->Faites, 1);
      Compte.reset();
      EXPECT_FALSE(EditionGrilleEnCours());
      // Etat reads the tables and not the screen, so this holds even when the list is gone.
      EXPECT_EQ(G.Etat(), (S.Garde ? Nouveau : G.Nom) + Suite);
      if (S.Sortie == TSortie::AutreListe) {
        EXPECT_EQ(Affichage->SousVueRessource, G.Autre);
        // The list left may be either destroyed or just hidden; both are accepted.
        EXPECT_TRUE(!Liste || !Liste->isVisible()) << "the list left is not shown";
      }
      if (S.Boite)
        EXPECT_EQ(Messages.Textes(), std::vector<std::string>{S.Boite});
      else
        EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
    }
}


// "Supprimer" beside a priced list while the selected article's name is
// typed: the edit ends first (the name kept), then the question, then the
// article goes; nothing of the edit runs on the article deleted.
TEST_F(EditionCelluleRessources, SupprimerPendantLaSaisieDUnNom) {
  TKOVABase& B = *Base();
  TSupplement* S = B.TableSupplement->NouveauSupplement();
  ASSERT_TRUE(S && B.TableSupplement->Renommer(S, "Vin"));
  TRepas* R = B.TableRepas->NouveauRepas();
  ASSERT_TRUE(R && B.TableRepas->Renommer(R, "Diner"));
  TForfaitSejour* F = B.TableForfaitSejour->NouveauForfait();
  ASSERT_TRUE(F && B.TableForfaitSejour->Renommer(F, "Golf"));
  const struct {
    const char* Quoi;
    uint8_t SousVue;
    int32_t Tag;
    // Receives the frame under its base type; each entry casts it to its own kind to reach the
    // rows.
    std::function<QPoint(TFrameListeRessourcePrix*)> Point;  // of the article's name
    // Works from an Id copied beforehand, because the article's pointer is no longer valid once it
    // is deleted.
    std::function<bool()> Present;  // the article is still in its table
  } cas[] = {
      {"supplements", 2, 30300000,
       [Id = S->Id](TFrameListeRessourcePrix* P) {
         return PointPrix(P->FListeRessource, static_cast<const TFrameListeSupplement*>(P), Id,
                          [](const TAffSupplement& A) { return A.IdSupplement; });
       },
       [&B, Id = S->Id] { return B.TableSupplement->ChercherParId(Id) != nullptr; }},
      {"meals", 3, 30400000,
       [Id = R->Id](TFrameListeRessourcePrix* P) {
         return PointPrix(P->FListeRessource, static_cast<const TFrameListeRepas*>(P), Id,
                          [](const TAffRepas& A) { return A.IdRepas; });
       },
       [&B, Id = R->Id] { return B.TableRepas->ChercherParId(Id) != nullptr; }},
      {"stay packages", 5, 30500000,
       [Id = F->Id](TFrameListeRessourcePrix* P) {
         return PointPrix(P->FListeRessource, static_cast<const TFrameListeForfaitSejour*>(P), Id,
                          [](const TAffForfaitSejour& A) { return A.IdForfait; });
       },
       [&B, Id = F->Id] { return B.TableForfaitSejour->ForfaitParId(Id) != nullptr; }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Montrer(c.SousVue);
    // The three screens share this base class, so one loop handles them and only the Tag changes.
    auto* E = EcranVue<TFrameAffichageListeRessource>(c.Tag);
    ASSERT_NE(E, nullptr);
    TKOVAListe* L = E->FrameListe->FListeRessource;
    const QPoint Point = c.Point(E->FrameListe);
    ASSERT_FALSE(Point.isNull());
    Messages.Vider();
    // The single answer is for the deletion question; the edit itself must not ask anything.
    Messages.Reponses = {mrOui};
    TKOVASpeedButton* Supprimer = E->FrameListe->BtnSupprimer;
    // The button is clicked while the editor is open with its text typed, which is the overlap
    // under test.
    auto Compte = PiloterEditeurs(L, {TaperEt(QStringLiteral("Nouveau nom"), [Supprimer] { Cliquer(Supprimer); })});
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Point);
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Point);
    AttendreFinEditions(L);
    // Runs what was put off until the edit returned, before the table is checked.
    Traiter();
    EXPECT_EQ(Compte->Faites, 1);
    Compte.reset();
    EXPECT_FALSE(EditionGrilleEnCours());
    // Exactly one box: ending the edit showed none, and the question was not asked twice.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous supprimer la sélection ?"});
    EXPECT_FALSE(c.Present());
  }
}

}  // namespace
