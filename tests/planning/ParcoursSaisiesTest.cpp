// Every cell typed in the sale editor, left by every way the user has: the
// grids walked are found on the pages themselves (each grid shown with a
// column edited in place, on a sale that gives every one of them rows), a
// value that changes the sale is typed, the cell is left, and the sale
// opened again must hold the typed value (the old one after Esc). The
// program's own progress window is up, as it is for the user: it lets
// queued events run while it shows, so a page freed under its own rebuild
// shows here as it does in the program.
#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "LibKOVA/controls/FichePatience.h"
#include "SupportPagesJours.h"
#include "model/CoffretCadeau.h"
#include "model/Observation.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Saison.h"
#include "model/TarifParPersonne.h"
#include "model/VentePaiement.h"
#include "planning/SelectionSejourSupplement.h"
#include "support/qt/EditeurGrille.h"

void InstallerPageFacturation(TPagesVente& Pages);
void InstallerPageCaisse(TPagesVente& Pages);
void InstallerPagesFacture(TServicesEcrans& Services, TPagesVente& Pages);
void InstallerPageHebergement(TServicesEcrans& Services, TPagesVente& Pages);
void InstallerPagePrestation(TPagesVente& Pages);

namespace {

// How the user leaves the cell, with the editor open and a value typed.
enum class TSortie { AutrePage, Valider, Annuler, CaseFermeture, Tab, ShiftTab, Echap, Entree };
constexpr TSortie Sorties[] = {TSortie::AutrePage, TSortie::Valider, TSortie::Annuler, TSortie::CaseFermeture,
                               TSortie::Tab,       TSortie::ShiftTab, TSortie::Echap,   TSortie::Entree};
const char* Nom(TSortie S) {
  switch (S) {
    case TSortie::AutrePage: return "another page's button";
    case TSortie::Valider: return "Valider";
    case TSortie::Annuler: return "Annuler";
    case TSortie::CaseFermeture: return "the close box";
    case TSortie::Tab: return "Tab";
    case TSortie::ShiftTab: return "Shift+Tab";
    case TSortie::Echap: return "Esc";
    case TSortie::Entree: return "Enter";
  }
  return "";
}

// A cell of the walk: the page, the grid (its rank among the page's grids
// that edit in place) and the display column, on the grid's first row.
struct TCelluleParcours {
  int Page = 0;
  int Grille = 0;
  int Colonne = 0;
  int Ligne = 0;  // the first data row whose cell opens the editor
  std::string Quoi;  // the page and the grid's name, for the messages
};

// The grids of the page on show that edit a cell in place and have rows, in
// the page's order.
std::vector<TKOVAListe*> GrillesEditees(TFicheSelectionSejour& E) {
  std::vector<TKOVAListe*> R;
  for (TKOVAListe* G : E.PanelAffichage->findChildren<TKOVAListe*>())
    if (G->isVisible() && (G->Options & OG_Modification)) R.push_back(G);
  return R;
}

// The display columns of the grid whose cells are edited in place (not the
// ticks and the dates asked in a dialog, which Tab passes over too).
std::vector<int> ColonnesEditees(const TKOVAListe& G) {
  const QVariantList Commandes = G.property("ColonnesCommandes").toList();
  std::vector<int> R;
  for (int d = G.NombreColonnesFixes(); d < G.NombreColonnesVisibles(); ++d)
    if (TColonne* c = G.ColonneVisible(d); c && c->Modification && !Commandes.contains(QVariant(static_cast<int>(c->Id))))
      R.push_back(d);
  return R;
}

// A text that changes what the cell holds: a number one less (one when
// none), a date one day later, a word with a letter more.
QString TexteChange(const QString& Ancien) {
  const QString T = Ancien.trimmed();
  if (T.isEmpty()) return QStringLiteral("1");
  static const QRegularExpression Nombre(QStringLiteral("^(-?\\d+)(?:[,.](\\d+))?(\\s*%|\\s*€)?$"));
  if (const auto M = Nombre.match(T); M.hasMatch()) {
    // One less when there is some (a discount or a payment never above what
    // it takes from), else one.
    const qlonglong n = M.captured(1).toLongLong();
    const QString Entier = QString::number(n > 0 ? n - 1 : 1);
    return M.captured(2).isEmpty() ? Entier : Entier + QLatin1Char(',') + M.captured(2);
  }
  if (const QDate D = QDate::fromString(T, QStringLiteral("dd/MM/yyyy")); D.isValid())
    return D.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
  return T + QStringLiteral("B");
}

// The same text as the editor shows it again: blanks around and a trailing
// unit aside.
QString Normal(QString T) {
  T = T.trimmed();
  T.remove(QRegularExpression(QStringLiteral("\\s*(%|€)$")));
  T.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
  return T;
}

// The cell's double click: empty when it opens the grid's editor (closed
// with Esc), else the class of the window it opens instead (closed with its
// cancel).
QString Sonder(TFicheSelectionSejour& E, TKOVAListe& G, int Colonne, int Ligne) {
  QString Fenetre = QStringLiteral("nothing");
  QTimer Minuterie;
  QObject::connect(&Minuterie, &QTimer::timeout, [&] {
    if (G.Editeur && G.Editeur->isVisible()) {
      Fenetre.clear();
      QTest::keyClick(G.Editeur, Qt::Key_Escape);
    } else if (QWidget* M = QApplication::activeModalWidget(); M && M != &E) {
      Fenetre = QString::fromLatin1(M->metaObject()->className());
      if (auto* D = qobject_cast<QDialog*>(M))
        D->reject();
      else
        M->close();
    }
  });
  Minuterie.start(2);
  QTest::mouseDClick(&G, Qt::LeftButton, Qt::NoModifier, G.RectangleCellule({Colonne, Ligne}).center());
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  return Fenetre;
}

class ParcoursSaisies : public TestPagesJours {
protected:
  void SetUp() override {
    TestPagesJours::SetUp();
    InstallerInterfacePatience(&PatienceProgramme);
    InstallerPageFacturation(PagesVente());
    InstallerPageCaisse(PagesVente());
    InstallerPagesFacture(ServicesEcrans(), PagesVente());
    InstallerPageHebergement(ServicesEcrans(), PagesVente());
    InstallerPagePrestation(PagesVente());
    Chambre = Unite("Chambre");
    J1 = JourDe(2027, 3, 1);
    // A night at 80,00, whoever stays: a discount has an amount to take from.
    const int32_t Saison = B().TableSaison->SaisonSelonIndex(0)->Id;
    for (int Personnes = 1; Personnes <= 2; ++Personnes)
      if (const TTarifParPersonne* Niveau = B().TableTarifParPersonne->NiveauDePersonnes(Personnes))
        FixerPrix(B().TableTarifHebergement->TarifDuJour(B().PremierJour(), Chambre->Id, Saison, Niveau->Id), 8000);
    Dejeuner = Supplement("Petit déjeuner", 800);
    ASSERT_NE(Dejeuner, nullptr);
  }
  void TearDown() override {
    InstallerInterfacePatience(&Patience);
    TestPagesJours::TearDown();
  }
  // The sale the walk types into: a stay of three nights with a second
  // guest, a meal besides the day's own, a supplement on its first day, a
  // gift-box voucher and a payment.
  TVente* VenteGarnie() {
    THote* H = Hote("Fabre", "Lou");
    TVente* V = Vente(H, Chambre, J1, 3);
    if (!V) return nullptr;
    V->AjouterParticipant(Hote("Durand", "Lea"));
    if (TRepas* Gouter = Repas("Goûter")) V->FixerQuantiteRepasJour(Gouter->Id, J1, 1);
    V->FixerQuantiteSupplementJour(Dejeuner->Id, J1, 1);
    B().AvecCoffrets = 1;
    if (B().TablePartenaireCFR->AjouterPartenaire("Box Cadeaux"))
      V->AjouterCoffret(B().TableCoffretCadeau->AjouterCoffret(B().TablePartenaireCFR->Dernier()->Id, "Escapade", 8000, 800));
    TSaisiePaiement P;
    P.Montant = 5000;
    P.Date = J1;
    P.NumeroPiece = "100";
    P.Nature = B().TableNaturePaiement->NatureParDefaut();
    P.ReleveBancaire = B().TableReleveBancaire->ReleveParDefautDeLaDate(J1);
    P.ReleveTVA = B().TableReleveTVA->ReleveDeLaDate(J1);
    EXPECT_NE(V->AjouterNouveauPaiement(P), nullptr);
    return V;
  }
  // The editor opened on the sale, the page shown, Action run on it, then
  // closed with Valider if Action left it open.
  void SurPage(TVente* V, int Page, std::function<void(TFicheSelectionSejour&)> Action) {
    B().TableVente->SelectionnerVente(V);
    bool Vu = false;
    ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
      Vu = true;
      Cliquer(E->BoutonsPages[static_cast<size_t>(Page)]);
      Action(*E);
      if (E->isVisible()) E->BtnValider->click();
    })});
    ModifierSelectionVente();
    EXPECT_TRUE(Vu) << "the sale editor did not open";
  }
  // The text the cell's editor opens on, Esc then closing it.
  QString TexteCellule(TVente* V, const TCelluleParcours& C) {
    QString Texte = QStringLiteral("<no editor>");
    SurPage(V, C.Page, [&](TFicheSelectionSejour& E) {
      const std::vector<TKOVAListe*> Grilles = GrillesEditees(E);
      ASSERT_LT(C.Grille, static_cast<int>(Grilles.size()));
      TKOVAListe* G = Grilles[static_cast<size_t>(C.Grille)];
      auto Pilote = PiloterEditeurs(G, {[&](TKOVAListe* L) {
                                     Texte = L->Editeur->text();
                                     QTest::keyClick(L->Editeur, Qt::Key_Escape);
                                   }});
      QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({C.Colonne, C.Ligne}).center());
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    });
    return Texte;
  }
  TPatienceQt PatienceProgramme;
  THebergement* Chambre = nullptr;
  TSupplement* Dejeuner = nullptr;
  TJour J1 = 0;
};

TEST_F(ParcoursSaisies, ChaqueCelluleSaisieQuitteeDeChaqueFaconGardeCeQuiFutTape) {
  // First row: a new sale's supplement, a day's cell typed "2", then the
  // "Facturation" button without Enter (the page was freed under its own
  // rebuild, the sale lost).
  {
    SCOPED_TRACE("a new sale's supplements: 2, then Facturation");
    int Faites = -1;
    uint8_t Page = 99;
    ScripterModaux({SaisirHote(QStringLiteral("Martin")), ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
                      Cliquer(E->BtnSupplement);
                      TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
                      ASSERT_NE(P, nullptr);
                      auto Pilote = PiloterEditeurs(P->ListeSupplement, {TaperEt(QStringLiteral("2"), [E] { Cliquer(E->BtnFacturation); })});
                      QTest::mouseDClick(P->ListeSupplement, Qt::LeftButton, Qt::NoModifier, PointCellule(P->ListeSupplement, 0, 0));
                      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                      Faites = Pilote->Faites;
                      Page = E->PageCourante;
                      E->BtnValider->click();
                    })});
    EXPECT_TRUE(AjouterVenteSejour({Chambre}, J1, J1 + 2));
    EXPECT_EQ(Faites, 1);
    EXPECT_EQ(Page, PageFacturation);
    ASSERT_EQ(NombreVentes(), 1);
    TVente* V = B().TableVente->Vente(0);
    EXPECT_EQ(V->QuantiteSupplementJour(Dejeuner->Id, J1), 2);
    EXPECT_TRUE(B().TableVente->SupprimerVente(V));
  }

  TVente* V = VenteGarnie();
  ASSERT_NE(V, nullptr);
  const int32_t IdVente = V->Id;
  // The cells walked, as the pages show them.
  std::vector<TCelluleParcours> Cellules;
  for (int Page = 0; Page < NombrePagesVente; ++Page)
    SurPage(V, Page, [&](TFicheSelectionSejour& E) {
      if (E.PageCourante != Page) return;
      const std::vector<TKOVAListe*> Grilles = GrillesEditees(E);
      for (size_t g = 0; g < Grilles.size(); ++g) {
        const std::string Quoi = "page " + std::to_string(Page) + ", grid " + Grilles[g]->objectName().toStdString();
        const std::vector<int> Colonnes = ColonnesEditees(*Grilles[g]);
        if (Colonnes.empty()) continue;
        const int Lignes = Grilles[g]->NombreLignes() - Grilles[g]->NombreLignesFixes();
        EXPECT_GT(Lignes, 0) << Quoi << ": an editing grid without rows is not walked";
        if (Lignes <= 0) continue;
        for (int d : Colonnes) {
          // A column whose double click opens a window edits nothing in
          // place: it is marked so, and Tab passes over it.
          QString Fenetre;
          int Ligne = Grilles[g]->NombreLignesFixes();
          for (; Ligne < std::min(Grilles[g]->NombreLignes(), Grilles[g]->NombreLignesFixes() + 4); ++Ligne)
            if ((Fenetre = Sonder(E, *Grilles[g], d, Ligne)) != QStringLiteral("nothing")) break;
          EXPECT_EQ(Fenetre.toStdString(), "") << Quoi << ", column " << d
                                               << ": opens a window (then it is marked as a command) or nothing on the sale";
          if (Fenetre.isEmpty()) Cellules.push_back({Page, static_cast<int>(g), d, Ligne, Quoi});
        }
      }
    });
  EXPECT_FALSE(Cellules.empty());

  for (const TCelluleParcours& C : Cellules)
    for (TSortie S : Sorties) {
      V = B().TableVente->VenteParId(IdVente);
      ASSERT_NE(V, nullptr);
      SCOPED_TRACE(C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " + Nom(S));
      Messages.Vider();
      QString Ancien, Tape;
      int Faites = -1;
      bool Suivante = false;
      // The cell Tab or Shift+Tab moves to.
      int Voisine = -1;
      SurPage(V, C.Page, [&](TFicheSelectionSejour& E) {
        const std::vector<TKOVAListe*> Grilles = GrillesEditees(E);
        ASSERT_LT(C.Grille, static_cast<int>(Grilles.size()));
        TKOVAListe* G = Grilles[static_cast<size_t>(C.Grille)];
        const std::vector<int> Colonnes = ColonnesEditees(*G);
        const auto Ici = std::find(Colonnes.begin(), Colonnes.end(), C.Colonne);
        if (S == TSortie::Tab && Ici != Colonnes.end() && Ici + 1 != Colonnes.end()) Voisine = *(Ici + 1);
        if (S == TSortie::ShiftTab && Ici != Colonnes.end() && Ici != Colonnes.begin()) Voisine = *(Ici - 1);
        Suivante = Voisine >= 0;
        TKOVASpeedButton* Autre = E.BoutonsPages[static_cast<size_t>(C.Page == PageFacturation ? PageRepas : PageFacturation)];
        const auto Taper = [&](TKOVAListe* L) {
          Ancien = L->Editeur->text();
          Tape = TexteChange(Ancien);
          L->Editeur->selectAll();
          // The keys of the text; what the test keyboard has no key for, inserted.
          if (std::all_of(Tape.begin(), Tape.end(), [](QChar c) { return c.unicode() < 128; }))
            QTest::keyClicks(L->Editeur, Tape);
          else
            L->Editeur->insert(Tape);
        };
        std::vector<TEtapeEditeur> Pas;
        const auto Touche = [&](Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
          Pas = {[&, K, M](TKOVAListe* L) {
            Taper(L);
            QTest::keyClick(L->Editeur, K, M);
          }};
        };
        switch (S) {
          case TSortie::AutrePage: Pas = {[&](TKOVAListe* L) { Taper(L); Cliquer(Autre); }}; break;
          case TSortie::Valider: Pas = {[&](TKOVAListe* L) { Taper(L); Cliquer(E.BtnValider); }}; break;
          case TSortie::Annuler: Pas = {[&](TKOVAListe* L) { Taper(L); Cliquer(E.BtnAnnuler); }}; break;
          case TSortie::CaseFermeture: Pas = {[&](TKOVAListe* L) { Taper(L); E.close(); }}; break;
          case TSortie::Tab: Touche(Qt::Key_Tab); break;
          case TSortie::ShiftTab: Touche(Qt::Key_Backtab, Qt::ShiftModifier); break;
          case TSortie::Echap: Touche(Qt::Key_Escape); break;
          case TSortie::Entree: Touche(Qt::Key_Return); break;
        }
        // The cell Tab or Shift+Tab moves to opens its editor and keeps it
        // until the user leaves it (its columns are not made again under
        // it): Esc. What is typed there may change the first (a discount
        // rate and a discount amount exclude each other).
        if (Suivante) Pas.push_back([](TKOVAListe* L) { QTest::keyClick(L->Editeur, Qt::Key_Escape); });
        auto Pilote = PiloterEditeurs(G, Pas);
        QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({C.Colonne, C.Ligne}).center());
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        Faites = Pilote->Faites;
        EXPECT_FALSE(EditionGrilleEnCours());
      });
      EXPECT_GE(Faites, 1) << "no editor opened: a column that runs a command is marked so (MarquerColonneCommande)";
      if (Faites < 1) continue;
      // A box about the cell the walk moved to, never about the one typed.
      if (S != TSortie::Tab && S != TSortie::ShiftTab) {
        EXPECT_EQ(Messages.Textes(), std::vector<std::string>{}) << "the value typed is refused: the step changes nothing";
      } else if (Messages.Textes().empty()) {
        EXPECT_EQ(Faites, Suivante ? 2 : 1) << "Tab and Shift+Tab go on to the row's next editing cell";
      }
      EXPECT_NE(Tape, Ancien);

      const QString Garde = TexteCellule(B().TableVente->VenteParId(IdVente), C);
      EXPECT_EQ(Normal(Garde).toStdString(), Normal(S == TSortie::Echap ? Ancien : Tape).toStdString())
          << "typed " << Tape.toStdString() << " over " << Ancien.toStdString();
    }
}

}  // namespace
