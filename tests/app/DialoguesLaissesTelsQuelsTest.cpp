// A dialog or a form left as it opened writes nothing and marks nothing,
// whichever way the user leaves it: "Valider", "Annuler", the close box or
// Esc. First the dialogs that once did, one case each on a generated
// establishment; then a walk: on each page of the options window, each page
// of the sale editor, each list of the resources' and accounting's areas
// (with the views it shows beside it) and each planning, every button and
// every grid cell (clicked, then double clicked) that opens a window, and
// over each planning every command of the main menu that does, the window
// left untouched by each way out, and a window its way out opens in turn (a
// second list) left the same way. Each time the base must be as its file
// holds it, table by table, and nothing marked modified (neither the base
// nor the sale editor).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SupportApp.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "accounting/OptionTVA.h"
#include "exchange/ListeCourrier.h"
#include "model/CompteBancaire.h"
#include "model/Courrier.h"
#include "model/Depense.h"
#include "model/Evenement.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "accounting/EtatDeuxCotes.h"
#include "accounting/ListeBilan.h"
#include "accounting/OptionCompteBancaire.h"
#include "accounting/SaisieCompteBancaire.h"
#include "accounting/SaisieRubrique.h"
#include "model/Observation.h"
#include "planning/FicheSaison.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/ListeAutreRessource.h"
#include "sales/depenses/SaisieDepense.h"
#include "sales/depenses/SaisieDepenseFacture.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "shell/SaisieLibelle.h"
#include "shell/SaisieSaison.h"
#include "planning/LignePlanning.h"
#include "planning/LignePrestation.h"
#include "planning/PlanningAgenda.h"
#include "planning/PlanningPrestation.h"
#include "planning/SelectionSejour.h"
#include "planning/SelectionSejourHebergement.h"
#include "planning/SelectionSejourPartenaire.h"
#include "planning/SelectionSejourPrestation.h"
#include "planning/SelectionSejourContact.h"
#include "sales/partenaires/ListePartenaire.h"
#include "accounting/ListeReleveBancaire.h"
#include "LibKOVA/controls/TexteQt.h"
#include "planning/SaisieHote.h"
#include "model/Hote.h"
#include "LibKOVA/controls/EditMasque.h"
#include "sales/depenses/ListeDepense.h"
#include "sales/reglement/AffPaiement.h"
#include "sales/reglement/ListePaiement.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/FicheOptions.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/NumerosPagesVente.h"
#include "shell/PagesOptions.h"
#include "shell/SelectionImage.h"
#include "shell/ServicesEcrans.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"
#include "shell/Vues.h"
#include "support/qt/ParcoursGrilles.h"

// Stands for the user's browser: the help pages a button opens go nowhere.
class TNavigateurMuet : public QObject {
  Q_OBJECT
public:
  TNavigateurMuet() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Ouvrir"); }
  ~TNavigateurMuet() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

public slots:
  void Ouvrir(const QUrl&) {}
};

namespace {

// How the user leaves a window left as it opened.
enum class TSortie { Valider, Annuler, CaseFermeture, Echap };
constexpr TSortie Sorties[] = {TSortie::Valider, TSortie::Annuler, TSortie::CaseFermeture, TSortie::Echap};

const char* NomSortie(TSortie S) {
  switch (S) {
    case TSortie::Valider: return "Valider";
    case TSortie::Annuler: return "Annuler";
    case TSortie::CaseFermeture: return "the close box";
    case TSortie::Echap: return "Esc";
  }
  return "";
}

// The window's own button (not one of a window it holds) shown, enabled and
// bearing one of those captions.
QAbstractButton* BoutonLegende(QWidget* Fenetre, std::initializer_list<const char*> Legendes) {
  for (QAbstractButton* B : Fenetre->findChildren<QAbstractButton*>()) {
    if (B->window() != Fenetre || !B->isVisible() || !B->isEnabled()) continue;
    const QString T = B->text().remove(QLatin1Char('&')).trimmed();
    for (const char* L : Legendes)
      if (T == QString::fromUtf8(L)) return B;
  }
  return nullptr;
}

// The window left by S as the user leaves it; false when it offers no such
// way (no "Valider" or no "Annuler").
bool Quitter(QWidget* W, TSortie S) {
  const auto Cliquer = [](QAbstractButton* B) {
    if (!B || !B->isVisible() || !B->isEnabled()) return false;
    QTest::mouseClick(B, Qt::LeftButton);
    return true;
  };
  auto* F = qobject_cast<TFicheListe*>(W);
  switch (S) {
    case TSortie::Valider:
      if (F) return Cliquer(F->BtnValider);
      if (auto* C = qobject_cast<QColorDialog*>(W)) {
        C->accept();
        return true;
      }
      return Cliquer(BoutonLegende(W, {"Valider", "OK", "Ok", "Fermer"}));
    case TSortie::Annuler:
      if (F) return Cliquer(F->BtnAnnuler);
      return Cliquer(BoutonLegende(W, {"Annuler", "Cancel"}));
    case TSortie::CaseFermeture: W->close(); return true;
    case TSortie::Echap: ToucheModal(W, Qt::Key_Escape); return true;
  }
  return false;
}

// What a gesture opened and how it was left.
struct TFenetreQuittee {
  QString Classe;  // empty: no window showed
  QString Titre;
  bool Offerte = true;   // the window offered the way out
  bool Restee = false;   // still open after the way out: closed by the walk
  int Autres = 0;        // windows opened from it while it showed (closed by the walk)
  QStringList Suites;    // the windows its way out opened in turn (a second list), left the same way
};

// Windows known by the object, not by the address: a window freed and one
// made where it stood (the second list at the first one's address) are two
// windows.
class TFenetresConnues {
public:
  bool contains(const QWidget* W) const {
    return std::any_of(L.begin(), L.end(), [W](const QPointer<QWidget>& P) { return P && P.data() == W; });
  }
  void insert(QWidget* W) {
    if (!contains(W)) L.append(W);
  }
  // Those freed or hidden forgotten: a window hidden and shown again (a
  // list editor kept from one use to the next) is a window again.
  void OublierCachees() {
    L.removeIf([](const QPointer<QWidget>& P) { return !P || !P->isVisible(); });
  }

private:
  QList<QPointer<QWidget>> L;
};

// Runs Geste; the first window it opens (modal or not) is left by S
// without a key typed (after Saisie when given), as soon as the user could
// act in it; the windows
// it opens while it shows are closed, those its way out opens in turn (a
// second list after the first) are left by S as well (by SSuite when
// given), one after the other; an edit opened in a grid's cell is left
// with Esc. Every question is answered "Non".
TFenetreQuittee GesteEtSortie(TMessagesScriptes& Messages, const std::function<void()>& Geste, TSortie S,
                              std::optional<TSortie> SSuite = std::nullopt,
                              const std::function<void(QWidget*)>& Saisie = {}) {
  TFenetreQuittee R;
  TFenetresConnues Avant;
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->isVisible()) Avant.insert(W);
  QPointer<QWidget> Premiere, Suite;
  int Attente = 0, AttenteSuite = 0;
  // A window the walk closes: cancelled, else closed, else ended whatever
  // its close query says (a list that offers no "Annuler" ignores Esc).
  const auto Fermer = [](QWidget* W) {
    const QPointer<QWidget> F = W;
    if (auto* L = qobject_cast<TFicheListe*>(W))
      L->done(mrAnnuler);
    else if (auto* D = qobject_cast<QDialog*>(W))
      D->reject();
    if (F && F->isVisible()) F->close();
    // A list whose close query keeps it open until a row is chosen.
    if (auto* D = qobject_cast<QDialog*>(F.data()); D && D->isVisible()) D->QDialog::done(QDialog::Rejected);
    if (F && F->isVisible()) F->hide();
  };
  int PasPret = 0;
  const auto Sonder = [&] {
    for (QWidget* W : QApplication::allWidgets())
      if (auto* L = qobject_cast<TKOVAListe*>(W); L && L->Editeur && L->Editeur->isVisible())
        QTest::keyClick(L->Editeur, Qt::Key_Escape);
    // The first window left the way asked, once the walk has given it time.
    if (Premiere && Premiere->isVisible() && Avant.contains(Premiere) && ++Attente == 40) {
      R.Restee = true;
      QTimer::singleShot(0, Premiere.data(), [&Fermer, P = Premiere] {
        if (P) Fermer(P);
      });
    }
    if (Suite && Suite->isVisible() && Avant.contains(Suite) && ++AttenteSuite == 40) {
      R.Restee = true;
      QTimer::singleShot(0, Suite.data(), [&Fermer, P = Suite] {
        if (P) Fermer(P);
      });
    }
    Avant.OublierCachees();
    QList<QPointer<QWidget>> Nouvelles;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && !Avant.contains(W) && !qobject_cast<QMenu*>(W)) Nouvelles.append(W);
    for (const QPointer<QWidget>& W : Nouvelles) {
      if (!W || !W->isVisible() || Avant.contains(W)) continue;
      // The user cannot act in it yet (given a while: the window system
      // may never make it the active window).
      if (W->isModal() && ModalPret() != W && ++PasPret < 30) continue;
      PasPret = 0;
      Avant.insert(W);
      // Acted on from the event loop, not from the probe's timer: what the
      // way out opens in turn (a second list) runs a loop of its own, in
      // which the timer must fire again.
      if (R.Classe.isEmpty() && !Premiere) {
        Premiere = W.data();
        R.Classe = QString::fromLatin1(W->metaObject()->className());
        R.Titre = W->windowTitle();
        QTimer::singleShot(0, W.data(), [&R, &Fermer, &Saisie, W, S] {
          if (Saisie) Saisie(W);
          if (!W) return;
          R.Offerte = Quitter(W, S);
          if (!R.Offerte && W) Fermer(W);
        });
      } else if (!Premiere || !Premiere->isVisible()) {
        // The first is left: this is the next step of the same gesture.
        R.Suites.append(QString::fromLatin1(W->metaObject()->className()));
        Suite = W.data();
        AttenteSuite = 0;
        QTimer::singleShot(0, W.data(), [&Fermer, W, S = SSuite.value_or(S)] {
          if (W && !Quitter(W, S) && W) Fermer(W);
        });
      } else {
        ++R.Autres;
        QTimer::singleShot(0, W.data(), [&Fermer, W] {
          if (W) Fermer(W);
        });
      }
    }
  };
  QTimer Sonde;
  Sonde.setInterval(10);
  QObject::connect(&Sonde, &QTimer::timeout, Sonder);
  Sonde.start();
  Messages.Reponses.assign(64, mrNon);
  Geste();
  for (int i = 0; i < 60 && Premiere && Premiere->isVisible(); ++i) QTest::qWait(10);
  TraiterEvenements();
  Sonde.stop();
  // What the probe's last turn scheduled runs now; a window still up is
  // closed here.
  TraiterEvenements();
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->isVisible() && !Avant.contains(W) && !qobject_cast<QMenu*>(W)) {
      ++R.Autres;
      Fermer(W);
    }
  Messages.Reponses.clear();
  return R;
}

// The base's parts without the last Id each table gave: a record made for a
// dialog and gone with its cancel uses an Id nobody sees.
TEtatBase SansDernierId(TEtatBase E) {
  for (size_t i = 1; i < E.size(); ++i) E[i].second.erase(0, 4);
  return E;
}

// A gesture of a screen that may open a window: a button clicked, a cell
// clicked or double clicked. Known again on the screen shown again by the
// button's class, name, caption and tip and its rank among those alike, or
// by the grid, its display column and row.
struct TDeclencheur {
  enum TGenre { Bouton, Clic, DoubleClic } Genre = Bouton;
  QString Cle;
  int Rang = 0;
  TRepereGrille Grille;
  int Colonne = 0, Ligne = 0;
  std::string Nom;
  bool Creation = false;  // a button that makes a new record: its "Valider" is not walked
};

QString CleBouton(const QAbstractButton* B) {
  return QString::fromLatin1(B->metaObject()->className()) + QLatin1Char('|') + B->objectName() + QLatin1Char('|') +
         B->text() + QLatin1Char('|') + B->toolTip();
}

// The screen's grids on show, in the screen's order.
std::vector<TKOVAListe*> Grilles(QWidget* Ecran) {
  std::vector<TKOVAListe*> R;
  for (TKOVAListe* G : Ecran->findChildren<TKOVAListe*>())
    if (G->isVisible()) R.push_back(G);
  return R;
}

// The buttons of the screen shown and enabled, but those Exclu leaves out.
std::vector<QAbstractButton*> Boutons(QWidget* Ecran, const std::function<bool(QAbstractButton*)>& Exclu) {
  std::vector<QAbstractButton*> R;
  for (QAbstractButton* B : Ecran->findChildren<QAbstractButton*>())
    if (B->isVisible() && B->isEnabled() && B->window() == Ecran->window() && !(Exclu && Exclu(B))) R.push_back(B);
  return R;
}

// A cell of a grid a walk takes, and what it shows.
struct TCelluleChoisie {
  int Colonne = 0, Ligne = 0;
  std::string Nom;
};
// The cells of a grid a walk takes (a planning's grid is a year of days: a
// cell of each kind of day stands for them all).
using TCellules = std::function<std::vector<TCelluleChoisie>(TKOVAListe&)>;

// Each data column of the grid on its first data row.
std::vector<TCelluleChoisie> PremiereLigne(TKOVAListe& G) {
  std::vector<TCelluleChoisie> R;
  if (G.NombreLignes() <= G.NombreLignesFixes()) return R;
  for (int d = G.NombreColonnesFixes(); d < G.NombreColonnesVisibles(); ++d) {
    const TColonne* C = G.ColonneVisible(d);
    R.push_back({d, G.NombreLignesFixes(),
                 "column «" + (C ? (C->Titre + QLatin1Char(' ') + C->SousTitre).trimmed().toStdString()
                                 : std::to_string(d)) +
                     "»"});
  }
  return R;
}

// Every gesture of the screen that may open a window: its buttons (those
// Creation takes noted), and the cells Cellules takes of its grids (each
// data column on their first data row when not given), clicked and double
// clicked.
std::vector<TDeclencheur> Declencheurs(QWidget* Ecran, const std::function<bool(QAbstractButton*)>& Exclu,
                                       const std::function<bool(QAbstractButton*)>& Creation,
                                       const TCellules& Cellules = {}) {
  std::vector<TDeclencheur> R;
  const std::vector<QAbstractButton*> Liste = Boutons(Ecran, Exclu);
  for (size_t i = 0; i < Liste.size(); ++i) {
    TDeclencheur D;
    D.Cle = CleBouton(Liste[i]);
    for (size_t j = 0; j < i; ++j)
      if (CleBouton(Liste[j]) == D.Cle) ++D.Rang;
    const QString Legende = Liste[i]->text().isEmpty() ? Liste[i]->toolTip() : Liste[i]->text();
    D.Nom = "button «" + (Legende.isEmpty() ? Liste[i]->objectName() : Legende).toStdString() + "»";
    D.Creation = Creation && Creation(Liste[i]);
    R.push_back(D);
  }
  const std::vector<TKOVAListe*> G = Grilles(Ecran);
  for (size_t g = 0; g < G.size(); ++g)
    for (const TCelluleChoisie& C : Cellules ? Cellules(*G[g]) : PremiereLigne(*G[g]))
      for (TDeclencheur::TGenre Genre : {TDeclencheur::Clic, TDeclencheur::DoubleClic}) {
        TDeclencheur D;
        D.Genre = Genre;
        D.Grille = RepereGrille(G, g);
        D.Colonne = C.Colonne;
        D.Ligne = C.Ligne;
        D.Nom = std::string(Genre == TDeclencheur::Clic ? "click" : "double click") + " on grid " +
                G[g]->objectName().toStdString() + ", " + C.Nom;
        R.push_back(D);
      }
  return R;
}

// The gesture made on the screen; false when the screen shows it no more.
bool Faire(QWidget* Ecran, const TDeclencheur& D, const std::function<bool(QAbstractButton*)>& Exclu) {
  if (D.Genre == TDeclencheur::Bouton) {
    int Rang = 0;
    for (QAbstractButton* B : Boutons(Ecran, Exclu))
      if (CleBouton(B) == D.Cle && Rang++ == D.Rang) {
        QTest::mouseClick(B, Qt::LeftButton);
        return true;
      }
    return false;
  }
  TKOVAListe* G = GrilleDuRepere(Grilles(Ecran), D.Grille);
  if (!G || D.Ligne >= G->NombreLignes() || D.Colonne >= G->NombreColonnesVisibles()) return false;
  if (D.Genre == TDeclencheur::Clic)
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, D.Colonne, D.Ligne));
  else
    DoubleCliquerCellule(*G, D.Colonne, D.Ligne);
  return true;
}

// The grid of the piece of class T that the editor shows (a page's panel is
// docked into the editor: the form that owns it stands apart).
template <class T>
TKOVAListe* GrillePiece(TFicheSelectionSejour& E, TKOVAListe* T::*Grille) {
  for (QWidget* W : QApplication::allWidgets())
    if (auto* P = qobject_cast<T*>(W); P && P->*Grille && E.isAncestorOf(P->*Grille)) return P->*Grille;
  return nullptr;
}

class DialoguesLaissesTelsQuels : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    DemarrerProgramme({1366, 768});
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Hotes = 60;
    T.Noms = 12;
    T.Graine = 2026;
    std::unique_ptr<TKOVABase> B = generation::Generer(T);
    B->AvecTableHotes = B->AvecFrais = B->AvecDepenses = B->AvecCoffrets = B->AvecPartenaires =
        B->AvecPlanningsAnnexes = B->ReleveTVA = 1;
    // The services booked bear the day they were entered, which the date
    // dialog opens on.
    for (int i = 0; i < B->TableSupplementPrestation->Nombre(); ++i)
      if (auto* R = static_cast<TSupplementPrestation*>(B->TableSupplementPrestation->ArticleParPosition(i));
          R->JourSaisie == 0)
        R->JourSaisie = B->PremierJour();
    Origine = CheminBase("Etablissement.kov");
    ASSERT_TRUE(B->Enregistrer(Origine));
    Restaurer();
  }

  // The establishment as its file holds it, opened afresh (a copy of the
  // file under a name of its own each time).
  void Restaurer() {
    if (Base()) Base()->Modifie = 0;
    // The home view first: the views of the file left go with it.
    Affichage->AfficherSommaire();
    const std::string Copie = CheminBase("Etablissement-" + std::to_string(++Copies) + ".kov");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Origine), QString::fromStdString(Copie)));
    OuvrirFichier(Copie);
    ASSERT_NE(Base(), nullptr);
    Base()->Modifie = 0;
  }

  // The sections of the main window: their button and their display.
  std::vector<std::pair<TKOVASpeedButton*, TAffichage*>> Sections() const {
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    return {{Barre->BtnComptabilite, Affichage->AffichageComptabilite},
            {Barre->BtnPlanning, Affichage->AffichagePlanning},
            {Barre->BtnRessource, Affichage->AffichageRessource}};
  }
  static std::vector<TKOVASpeedButton*> BoutonsVues(TAffichage* Section) {
    std::vector<TKOVASpeedButton*> R;
    if (TFicheZone* Zone = TFicheZone::Zone(Section))
      for (TKOVASpeedButton* B : Zone->Boutons)
        if (B->isVisibleTo(Zone)) R.push_back(B);
    return R;
  }
  static void Cliquer(QAbstractButton* B) {
    QTest::mouseClick(B, Qt::LeftButton);
    Traiter();
  }
  // The screen of the section's view of that rank, shown; nullptr when
  // there is none.
  QWidget* MontrerVue(size_t Section, size_t Vue) {
    const auto [Bouton, Aff] = Sections()[Section];
    Cliquer(Bouton);
    const std::vector<TKOVASpeedButton*> Vues = BoutonsVues(Aff);
    if (Vue >= Vues.size()) return nullptr;
    Cliquer(Vues[Vue]);
    return EcranSousVue(Aff);
  }
  // The first view showing a screen of class T: its section and rank.
  template <class T>
  std::pair<size_t, size_t> VueDe() {
    for (size_t s = 0; s < Sections().size(); ++s) {
      Cliquer(Sections()[s].first);
      for (size_t v = 0; v < BoutonsVues(Sections()[s].second).size(); ++v)
        if (qobject_cast<T*>(MontrerVue(s, v))) return {s, v};
    }
    ADD_FAILURE() << "no view shows a " << T::staticMetaObject.className();
    return {0, 0};
  }

  // The sale editor on the sale of that Id, the page of that number
  // shown, Action run in it; then closed by "Valider". Marque notes the
  // editor's own mark.
  void SurPage(int32_t IdVente, int Page, const std::function<void(TFicheSelectionSejour&)>& Action,
               bool& Marque) {
    Base()->TableVente->ViderSelection();
    Base()->TableVente->Selectionner(IdVente);
    bool Vu = false;
    ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
      Vu = true;
      if (TKOVASpeedButton* B = E->BoutonsPages[size_t(Page)]; B && B->isVisibleTo(E) && B->isEnabled()) Cliquer(B);
      Action(*E);
      Marque = Marque || E->VenteModifiee;
      if (E->isVisible()) E->done(mrOK);
    })});
    Marque = ServicesEcrans().ModifierSelectionVente() || Marque;
    Traiter();
    EXPECT_TRUE(Vu) << "the sale editor did not open";
  }

  // The options window, the tab of that rank shown, Action run in it; then
  // closed by "Fermer".
  void SurOnglet(int Onglet, const std::function<void(TFicheOptions&)>& Action) {
    EXPECT_TRUE(DansFenetre<TFicheOptions>([] { OuvrirOptions(); },
                                           [&](TFicheOptions& F) {
                                             F.PageControl1->setCurrentIndex(Onglet);
                                             Traiter();
                                             Action(F);
                                             if (F.isVisible()) Cliquer(F.BtnFermer);
                                           }));
    Traiter();
  }

  // The first unlocked sale that Choisie takes.
  int32_t VenteOu(const std::function<bool(const TVente&)>& Choisie) const {
    for (int i = 0; i < Base()->TableVente->Nombre(); ++i) {
      const auto* V = static_cast<const TVente*>(Base()->TableVente->ArticleParPosition(i));
      if (!V->Verrouillee && Choisie(*V)) return V->Id;
    }
    ADD_FAILURE() << "no such sale";
    return 0;
  }

  // The checks of a window left as it opened: the base as it was, table by
  // table, and nothing marked modified; the establishment opened afresh
  // when something changed.
  void Verifier(const TEtatBase& Avant, bool Marque, const TFenetreQuittee& F) {
    const std::string Changees = PartiesChangees(SansDernierId(Avant), SansDernierId(EtatBase(*Base())));
    const std::string Fenetre = F.Classe.toStdString() + " «" + F.Titre.toStdString() + "»" +
                                (F.Suites.isEmpty() ? "" : " (then " + F.Suites.join(", ").toStdString() + ")");
    EXPECT_EQ(Changees, "") << "the window " << Fenetre << " left as it opened changes the base";
    EXPECT_FALSE(Marque) << "the window " << Fenetre << " left as it opened marks the file modified";
    if (!Changees.empty() || Marque) Restaurer();
  }


  // The walk of a screen: every gesture of it that opens a window (each
  // probed first, what it opens left with Esc), then each of them again
  // with each way out, from the establishment as its file holds it.
  // SurEcran shows the screen, runs the action on the widget that holds
  // its gestures, closes it and notes its own mark; Exclu leaves out the
  // buttons that are not the screen's (its host's ways out, its pages).
  // The window of a button Creation takes (a new record's) is left by
  // every way out but "Valider", which makes the record.
  using TSurEcran = std::function<void(const std::function<void(QWidget*)>& Action, bool& Marque)>;
  void ParcourirEcran(const std::string& Nom, const TSurEcran& SurEcran,
                      const std::function<bool(QAbstractButton*)>& Exclu = {},
                      const std::function<bool(QAbstractButton*)>& Creation = {}, const TCellules& Cellules = {}) {
    std::vector<std::pair<TDeclencheur, QString>> Ouvrantes;
    bool Marque = false;
    SurEcran(
        [&](QWidget* Ecran) {
          const QPointer<QWidget> Garde = Ecran;
          for (const TDeclencheur& D : Declencheurs(Ecran, Exclu, Creation, Cellules)) {
            if (!Garde || !Garde->isVisible()) break;
            const TFenetreQuittee F = GesteEtSortie(Messages, [&] { Faire(Ecran, D, Exclu); }, TSortie::Echap);
            if (!F.Classe.isEmpty()) Ouvrantes.emplace_back(D, F.Classe);
          }
        },
        Marque);
    Restaurer();
    for (const auto& [D, Classe] : Ouvrantes)
      for (TSortie S : Sorties) {
        if (D.Creation && S == TSortie::Valider) continue;
        SCOPED_TRACE(Nom + ", " + D.Nom + " (" + Classe.toStdString() + "), left by " + NomSortie(S));
        Base()->Modifie = 0;
        const TEtatBase Avant = EtatBase(*Base());
        NombreAvant = NombreArticles();
        TFenetreQuittee F;
        bool Fait = false;
        Marque = false;
        SurEcran([&](QWidget* Ecran) { F = GesteEtSortie(Messages, [&] { Fait = Faire(Ecran, D, Exclu); }, S); },
                 Marque);
        Traiter();
        if (!Fait || F.Classe.isEmpty() || !F.Offerte) {
          // Not there this time, or no such way out: the step proves nothing.
          if (Base()->Modifie || Marque || PartiesChangees(Avant, EtatBase(*Base())) != "") Restaurer();
          continue;
        }
        ++Quittees;
        Classes.insert(F.Classe);
        // "Valider" on a window that makes a record (a list's "Ajouter")
        // makes it: what the user asked for.
        if (S == TSortie::Valider && NombreArticles() > NombreAvant) {
          ++Creations;
          Restaurer();
          continue;
        }
        Verifier(Avant, Marque || Base()->Modifie, F);
      }
  }

  // The first data row of each of the screen's grids chosen (a screen's
  // "Modifier" waits for a row), what a click opens left with Esc.
  void ChoisirLignes(QWidget* Ecran) {
    for (TKOVAListe* G : Grilles(Ecran))
      if (G->GenreSelection != TKOVAListe::Sel_Nulle && G->NombreLignes() > G->NombreLignesFixes() &&
          G->NombreLignesSelectionnees() == 0 && G->NombreColonnesVisibles() > G->NombreColonnesFixes())
        GesteEtSortie(
            Messages,
            [&] {
              QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier,
                                CentreCellule(*G, G->NombreColonnesFixes(), G->NombreLignesFixes()));
            },
            TSortie::Echap);
  }

  // The records of the base's tables, all together.
  int NombreArticles() const {
    int N = 0;
    for (const TInscriptionTable& T : TKOVABase::Registre())
      if (TTableArticle* Table = T.Table(*Base()); Table && !T.Ancienne) N += Table->Nombre();
    return N;
  }

  // The windows left, those that made a record on "Valider", the records
  // before the step.
  int Quittees = 0, Creations = 0, NombreAvant = 0;
  QSet<QString> Classes;

  std::string Origine;
  int Copies = 0;
  TNavigateurMuet Navigateur;
};

// The dialogs that once wrote or marked the file when left as they opened.
TEST_F(DialoguesLaissesTelsQuels, LesDialoguesQuiMarquaientLeFichier) {
  TKOVABase& B0 = *Base();
  // A sale with a stay, one with a service booked on a day, one with a
  // payment from a guest (its nature and payer).
  const int32_t AvecSejour = VenteOu([](const TVente& V) { return V.PremiereNuit() > 0; });
  int32_t AvecPrestation = 0;
  for (int i = 0; i < B0.TableSupplementPrestation->Nombre() && !AvecPrestation; ++i) {
    const auto* R = static_cast<const TSupplementPrestation*>(B0.TableSupplementPrestation->ArticleParPosition(i));
    const TVente* V = B0.TableVente->VenteParId(R->IdVente());
    if (!V || V->Verrouillee || !R->SurFactureCourante()) continue;
    AvecPrestation = V->Id;
  }
  ASSERT_NE(AvecPrestation, 0) << "no service booked";
  int32_t AvecPaiement = 0;
  for (int i = 0; i < B0.TablePaiement->Nombre() && !AvecPaiement; ++i) {
    const auto* P = static_cast<const TPaiement*>(B0.TablePaiement->ArticleParPosition(i));
    if (const TVente* V = P->Vente(); V && !V->Verrouillee && P->IdHote && P->IdNaturePaiement()) AvecPaiement = V->Id;
  }
  ASSERT_NE(AvecPaiement, 0) << "no payment from a guest";
  // A payment to the bank filed in no statement yet.
  int32_t SansReleve = 0, PaiementSansReleve = 0;
  for (int i = 0; i < B0.TablePaiement->Nombre() && !SansReleve; ++i) {
    auto* P = static_cast<TPaiement*>(B0.TablePaiement->ArticleParPosition(i));
    if (const TVente* V = P->Vente(); V && !V->Verrouillee && V->Id != AvecPaiement && P->IdReleveBancaire &&
                                      ReleveBancairePaiementModifiable(*P)) {
      B0.TablePaiement->FixerReleveBancaire(P, nullptr);
      SansReleve = V->Id;
      PaiementSansReleve = P->Id;
    }
  }
  ASSERT_NE(SansReleve, 0) << "no payment to the bank";
  // Every expense paid to the bank and filed in no bank statement yet: its
  // editor shows it so, and files it when it records it.
  const TNaturePaiement* NatureBanque = nullptr;
  for (int i = 0; i < B0.TableNaturePaiement->Nombre() && !NatureBanque; ++i)
    if (const auto* N = static_cast<const TNaturePaiement*>(B0.TableNaturePaiement->ArticleParPosition(i));
        N->EstBancaire())
      NatureBanque = N;
  ASSERT_NE(NatureBanque, nullptr);
  ASSERT_GT(B0.TableDepense->Nombre(), 0);
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(B0.TableDepense->Articles)) {
    auto* D = static_cast<TDepense*>(a);
    B0.TableDepense->SetNaturePaiement(D, NatureBanque);
    B0.TableDepense->SetReleveBancaire(D, nullptr);
  }
  // A sale of an agency's product, prepaid and paid by the agency: the
  // partners page shows the statements of that payment.
  ASSERT_TRUE(B0.TablePartenaireRMS->AjouterPartenaire("Agence du Lac"));
  TProduitPartenaire* Produit =
      B0.TableProduitPartenaire->AjouterProduit(static_cast<TPartenaire*>(B0.TablePartenaireRMS->Dernier()));
  ASSERT_NE(Produit, nullptr);
  ASSERT_TRUE(B0.TableProduitPartenaire->Renommer(Produit, "Week-end"));
  const int32_t VentePartenaire = VenteOu([&](const TVente& V) {
    return V.Id != AvecSejour && V.Id != AvecPrestation && V.Id != AvecPaiement && V.Id != SansReleve &&
           !V.AvecCoffret() && !V.AvecPartenaire() && V.PartenaireModifiable();
  });
  {
    TVente* V = B0.TableVente->VenteParId(VentePartenaire);
    ASSERT_TRUE(V && V->FixerProduitPartenaire(Produit));
    ASSERT_TRUE(V->PrepayeePartenaire());
    auto* R = static_cast<TRelationVentePartenaire*>(V->RelationPartenaire());
    ASSERT_TRUE(B0.TableRelationVentePartenaire->FixerDateReglement(R, Aujourdhui()));
    ASSERT_TRUE(R->ReleveBancaire() && R->ReleveTVA());
  }
  // Every payment nature with a picture: one validated as it was keeps it.
  QImage Image(16, 16, QImage::Format_RGB32);
  Image.fill(Qt::red);
  for (int i = 0; i < B0.TableNaturePaiement->Nombre(); ++i)
    static_cast<TNaturePaiement*>(B0.TableNaturePaiement->ArticleParPosition(i))->Icone = ImageVersBMP(Image);
  Messages.Vider();
  ASSERT_TRUE(B0.Enregistrer(Origine));
  Restaurer();
  const auto [SectionDepenses, VueDepenses] = VueDe<TFicheListeDepense>();

  // The column of that title on the grid of the page.
  const auto Colonne = [](TKOVAListe& G, const char* Titre) {
    for (int d = 0; d < G.NombreColonnesVisibles(); ++d)
      if (const TColonne* C = G.ColonneVisible(d); C && C->Titre == QString::fromUtf8(Titre)) return d;
    ADD_FAILURE() << "no column " << Titre;
    return 0;
  };
  // A cell of the first data row of the page's grid of that name, clicked
  // (or double clicked), the window it opens left by S.
  using TGrillePage = std::function<TKOVAListe*(TFicheSelectionSejour&)>;
  const auto Cellule = [&](int32_t Vente, int Page, TGrillePage Grille, const char* Titre, bool Double) {
    return [=, this](TSortie S, TFenetreQuittee& F, bool& Marque) {
      SurPage(
          Vente, Page,
          [&](TFicheSelectionSejour& E) {
            TKOVAListe* G = Grille(E);
            ASSERT_NE(G, nullptr) << "no grid on page " << Page;
            ASSERT_GT(G->NombreLignes(), G->NombreLignesFixes()) << "no row on page " << Page;
            const int d = Colonne(*G, Titre);
            F = GesteEtSortie(
                Messages,
                [&] {
                  if (Double)
                    DoubleCliquerCellule(*G, d, G->NombreLignesFixes());
                  else
                    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, d, G->NombreLignesFixes()));
                },
                S);
          },
          Marque);
    };
  };
  const TGrillePage Sejours = [](TFicheSelectionSejour& E) {
    return GrillePiece(E, &TFicheSelectionSejourHebergement::ListeHebergement);
  };
  const TGrillePage Prestations = [](TFicheSelectionSejour& E) {
    return GrillePiece(E, &TFicheSelectionSejourPrestation::ListePrestation);
  };
  const TGrillePage Paiements = [](TFicheSelectionSejour& E) {
    return GrillePiece(E, &TFrameListePaiement::ListePaiement);
  };
  // The clock on a day of a month the default bank account has no
  // statement of yet, nor a VAT statement, for Action.
  const auto SansReleveDuJour = [&](const std::function<void()>& Action) {
    const TDateHeure Avant = Maintenant();
    const TCompteBancaire* Banque = Base()->TableCompteBancaire->CompteBancaireParDefaut();
    ASSERT_NE(Banque, nullptr);
    const TJour Jour = std::max(Base()->TableReleveBancaire->DebutProchainReleve(Banque->Id),
                                Base()->TableReleveTVA->DebutProchainReleve()) +
                       3;
    FixerHorloge(Jour + EncoderHeure(10, 0));
    ASSERT_EQ(Base()->TableReleveBancaire->ChercherParDate(Jour, Banque), nullptr);
    ASSERT_EQ(Base()->TableReleveTVA->ChercherParDate(Jour), nullptr);
    Action();
    FixerHorloge(Avant);
  };
  // The expenses list's "Modifier" on the first expense's row.
  const auto ModifierDepense = [&](TSortie S, TFenetreQuittee& F) {
    auto* L = qobject_cast<TFicheListeDepense*>(MontrerVue(SectionDepenses, VueDepenses));
    ASSERT_NE(L, nullptr);
    TKOVAListe* G = L->ListeDepense;
    // An expense's row (not a heading's).
    for (int l = G->NombreLignesFixes(); l < G->NombreLignes() && Base()->TableDepense->NombreSelectionnes() == 0;
         ++l) {
      QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, G->NombreColonnesFixes() + 1, l));
      Traiter();
    }
    ASSERT_TRUE(L->BtnModifier->isEnabled() && Base()->TableDepense->NombreSelectionnes() > 0);
    F = GesteEtSortie(Messages, [&] { QTest::mouseClick(L->BtnModifier, Qt::LeftButton); }, S);
  };
  // A "Gérer la liste..." of the partners page's statements on the
  // agency's sale; Suite leaves the list that follows the first one.
  const auto ListeRelevesPartenaire = [&](TKOVASpeedButton* TFicheSelectionSejourPartenaire::*Bouton, TSortie S,
                                          std::optional<TSortie> Suite, TFenetreQuittee& F, bool& Marque) {
    SurPage(
        VentePartenaire, PagePartenaire,
        [&](TFicheSelectionSejour&) {
          TFicheSelectionSejourPartenaire* P = FicheSelectionSejourPartenaire();
          ASSERT_NE(P, nullptr);
          ASSERT_TRUE((P->*Bouton)->isEnabled());
          F = GesteEtSortie(Messages, [&] { Cliquer(P->*Bouton); }, S, Suite);
        },
        Marque);
  };
  struct TCas {
    const char* Nom;
    const char* Fenetre;  // the class of the window it opens
    std::function<void(TSortie, TFenetreQuittee&, bool& Marque)> Ouvrir;
    bool Creation = false;  // "Valider" makes the record the window opens on
  };
  const std::vector<TCas> Cas = {
      {"a stay's booking date", "TFicheSaisieDate",
       Cellule(AvecSejour, PageHebergement, Sejours, "Réservation", true)},
      {"a service's booking date", "TFicheSaisieDate",
       Cellule(AvecPrestation, PagePrestation, Prestations, "Réservation du", true)},
      {"a payment's payer", "TFicheSaisieHote", Cellule(AvecPaiement, PageCaisse, Paiements, "Emetteur", false)},
      {"a payment's nature", "TFicheListeArticle",
       Cellule(AvecPaiement, PageCaisse, Paiements, "Nature", false)},
      // The bank accounts' list validated, then the statements' list left:
      // on a day of a month the bank account has no statement of yet.
      {"a payment's bank statement, none yet, none of today", "TFicheListeArticle",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         const TDateHeure Avant = Maintenant();
         const TCompteBancaire* Banque = Base()->CompteBancaireCourant();
         ASSERT_NE(Banque, nullptr);
         FixerHorloge(Base()->TableReleveBancaire->DebutProchainReleve(Banque->Id) + 3 + EncoderHeure(10, 0));
         SurPage(
             SansReleve, PageCaisse,
             [&](TFicheSelectionSejour& E) {
               TKOVAListe* G = Paiements(E);
               ASSERT_NE(G, nullptr);
               // The row of the payment filed in no statement.
               int l = G->NombreLignesFixes();
               const auto* L = static_cast<const TAffPaiement*>(G->ArticleLigne(l));
               for (; L && L->IdPaiement != PaiementSansReleve && l + 1 < G->NombreLignes();)
                 L = static_cast<const TAffPaiement*>(G->ArticleLigne(++l));
               ASSERT_TRUE(L && L->IdPaiement == PaiementSansReleve && L->IdReleveBancaire == 0);
               // "Créditer relevé BQ".
               int d = 0;
               while (d < G->NombreColonnesVisibles() &&
                      G->ColonneVisible(d)->SousTitre != QString::fromUtf8("relevé BQ"))
                 ++d;
               ASSERT_LT(d, G->NombreColonnesVisibles());
               // The row chosen first (what a click opens then left by Esc).
               if (!G->EstLigneSelectionnee(l))
                 GesteEtSortie(
                     Messages,
                     [&] { QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, d, l)); },
                     TSortie::Echap);
               Traiter();
               F = GesteEtSortie(
                   Messages,
                   [&] { QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, d, l)); },
                   TSortie::Valider, S);
               EXPECT_EQ(F.Suites.join(QLatin1Char(',')).toStdString(), "TFicheListeArticle")
                   << "the statements' list did not open";
             },
             Marque);
         FixerHorloge(Avant);
       }},
      // A new payment's dialog fills its statements' list with those the
      // bank account has, today's missing.
      {"a new payment, no bank statement of today", "TFicheSaisiePaiement",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         SansReleveDuJour([&] {
           SurPage(
               AvecPaiement, PageCaisse,
               [&](TFicheSelectionSejour& E) {
                 TFrameListePaiement* P = nullptr;
                 for (QWidget* W : E.findChildren<QWidget*>())
                   if (auto* L = qobject_cast<TFrameListePaiement*>(W); L && L->BtnAjouterPaiement->isVisibleTo(&E))
                     P = L;
                 ASSERT_NE(P, nullptr);
                 ASSERT_TRUE(P->BtnAjouterPaiement->isEnabled());
                 F = GesteEtSortie(Messages, [&] { Cliquer(P->BtnAjouterPaiement); }, S);
               },
               Marque);
         });
       },
       true},
      // The payment natures' list of the reference lists: the picture
      // picker opened from a row's picture.
      {"a payment nature's picture in the natures' list", "TFicheSelectionImage",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         TFicheListeArticle L(TFicheMere::Instance());
         L.SetAvecCommandes(true);
         L.SetGenre(GenreNatures);
         L.show();
         Traiter();
         TKOVAListe* G = L.ListeSelection;
         ASSERT_GT(G->NombreLignes(), G->NombreLignesFixes());
         const auto& Colonnes = L.Liste->Colonnes();
         const auto Image = std::find_if(Colonnes.begin(), Colonnes.end(),
                                         [](const TColonneListe& C) { return C.Action == TActionColonne::Image; });
         ASSERT_NE(Image, Colonnes.end()) << "no picture column";
         const int d = static_cast<int>(Image - Colonnes.begin());
         F = GesteEtSortie(Messages, [&] { DoubleCliquerCellule(*G, d, G->NombreLignesFixes()); }, S);
         Marque = L.Modifie != 0;
         L.reject();
       }},
      {"a VAT rate of the options", "TFicheSaisieTVA",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         SurOnglet(IndexOngletOptions(PageOptionsTVA, true), [&](TFicheOptions& O) {
           auto* P = O.PageAffichee<TFicheOptionTVA>();
           ASSERT_NE(P, nullptr);
           TKOVAListe* G = P->ListeTVA;
           ASSERT_GT(G->NombreLignes(), G->NombreLignesFixes());
           QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, 1, G->NombreLignesFixes()));
           Traiter();
           F = GesteEtSortie(Messages, [&] { QTest::mouseClick(P->BtnModifier, Qt::LeftButton); }, S);
         });
       }},
      {"an expense of the expenses list", "TFicheSaisieDepense",
       [&](TSortie S, TFenetreQuittee& F, bool&) { ModifierDepense(S, F); }},
      // An expense filed in no bank statement shows none, and the current
      // one is not made for it.
      {"an expense of the expenses list, no statement of today", "TFicheSaisieDepense",
       [&](TSortie S, TFenetreQuittee& F, bool&) { SansReleveDuJour([&] { ModifierDepense(S, F); }); }},
      // A new expense's editor, cancelled: the statements of its day are
      // made when it is recorded, not before.
      {"a new expense, no statement of today", "TFicheSaisieDepense",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         SansReleveDuJour([&] {
           auto* L = qobject_cast<TFicheListeDepense*>(MontrerVue(SectionDepenses, VueDepenses));
           ASSERT_NE(L, nullptr);
           ASSERT_TRUE(L->BtnAjouter->isEnabled());
           F = GesteEtSortie(Messages, [&] { QTest::mouseClick(L->BtnAjouter, Qt::LeftButton); }, S);
         });
       },
       true},
      // The bank accounts' list validated, then the statements' list left.
      {"a partner sale's bank statement, none of today", "TFicheListeArticle",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         SansReleveDuJour([&] {
           ListeRelevesPartenaire(&TFicheSelectionSejourPartenaire::BtnGererReleveBQ, TSortie::Valider, S, F, Marque);
           EXPECT_EQ(F.Suites.join(QLatin1Char(',')).toStdString(), "TFicheListeArticle")
               << "the statements' list did not open";
         });
       }},
      {"a partner sale's VAT statement, none of today", "TFicheListeArticle",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         SansReleveDuJour([&] {
           ListeRelevesPartenaire(&TFicheSelectionSejourPartenaire::BtnGererReleveTVA, S, std::nullopt, F, Marque);
         });
       }},
  };
  for (const TCas& C : Cas)
    for (TSortie S : Sorties) {
      if (C.Creation && S == TSortie::Valider) continue;
      SCOPED_TRACE(std::string(C.Nom) + ", left by " + NomSortie(S));
      Base()->Modifie = 0;
      const TEtatBase Avant = EtatBase(*Base());
      TFenetreQuittee F;
      bool Marque = false;
      C.Ouvrir(S, F, Marque);
      Traiter();
      ASSERT_EQ(F.Classe.toStdString(), C.Fenetre);
      EXPECT_TRUE(F.Offerte);
      EXPECT_FALSE(F.Restee) << "the window stayed open";
      Verifier(Avant, Marque || Base()->Modifie, F);
    }
}

// The sale editor's contact page: the guest's name typed is written by the
// editor's "Valider" alone, not at each key; a name over its width is
// refused at the key that makes it too long (one box, the edit keeping what
// fitted); the editor cancelled leaves the guest's name, the base and the
// mark as they were. Disabled: the page still writes the name as the
// editor closes cancelled.
TEST_F(DialoguesLaissesTelsQuels, DISABLED_LeNomDuContactEstEcritParLeValiderDeLEditeur) {
  const int32_t IdVente = VenteOu([](const TVente& V) { return V.Hote() != nullptr; });
  ASSERT_NE(IdVente, 0);
  const int32_t IdHote = Base()->TableVente->VenteParId(IdVente)->Hote()->Id;
  const auto NomHote = [&] { return Base()->TableHote->ChercherParId(IdHote)->Nom; };
  const std::string NomAvant = NomHote();
  const QString TropLong(int(THote::LongueurNom) + 1, QLatin1Char('m'));
  struct TCas {
    const char* Nom;
    QString Tape;
    bool Valider;
    std::string NomApres;  // empty: the name as it was
    size_t Boites;
  };
  const TCas Cas[] = {
      {"a name typed, the editor cancelled", QStringLiteral("Berthelot"), false, "", 0},
      {"a name typed, the editor validated", QStringLiteral("Berthelot"), true, "Berthelot", 0},
      {"a name one character too long, the editor cancelled", TropLong, false, "", 1},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Base()->Modifie = 0;
    const TEtatBase Avant = EtatBase(*Base());
    Base()->TableVente->ViderSelection();
    Base()->TableVente->Selectionner(IdVente);
    bool Vu = false, EcritALaFrappe = true;
    QString Garde;
    Messages.Vider();
    ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
      Vu = true;
      Cliquer(E->BoutonsPages[PageContact]);
      TFicheSelectionSejourContact* P = FicheSelectionSejourContact();
      ASSERT_TRUE(P && P->FicheHote);
      TEditMasque* Edit = P->FicheHote->EditNom;
      Edit->setFocus(Qt::OtherFocusReason);
      Edit->selectAll();
      QTest::keyClicks(Edit, C.Tape);
      Traiter();
      EcritALaFrappe = NomHote() != NomAvant;
      Garde = Edit->text();
      Cliquer(C.Valider ? E->BtnValider : E->BtnAnnuler);
      if (E->isVisible()) E->done(C.Valider ? mrOK : mrAnnuler);
    })});
    const bool Marque = ServicesEcrans().ModifierSelectionVente();
    Traiter();
    ASSERT_TRUE(Vu);
    EXPECT_FALSE(EcritALaFrappe) << "the name written as it is typed";
    EXPECT_EQ(Messages.Textes().size(), C.Boites);
    if (C.Boites) {
      EXPECT_EQ(Garde.size(), qsizetype(THote::LongueurNom)) << "what fitted is lost";
    }
    if (C.NomApres.empty()) {
      EXPECT_EQ(NomHote(), NomAvant);
      EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base())), "");
      EXPECT_FALSE(Marque || Base()->Modifie) << "the file marked";
    } else {
      EXPECT_EQ(NomHote(), C.NomApres);
      EXPECT_TRUE(Marque || Base()->Modifie) << "the change held without the mark";
      Restaurer();
    }
  }
}

// Every window the tabs of "Vos options" open, left as it opened by each
// way out.
TEST_F(DialoguesLaissesTelsQuels, ChaqueFenetreDesOptionsLaisseeTelleQuelleNeChangeRien) {
  int Onglets = 0;
  SurOnglet(0, [&](TFicheOptions& F) { Onglets = F.PageControl1->count(); });
  for (int o = 0; o < Onglets; ++o) {
    QString Titre;
    SurOnglet(o, [&](TFicheOptions& F) { Titre = F.PageControl1->tabText(o); });
    ParcourirEcran("options, tab " + Titre.toStdString(), [&](const std::function<void(QWidget*)>& Action, bool&) {
      SurOnglet(o, [&](TFicheOptions& F) {
        QWidget* Page = F.PageControl1->widget(o);
        ChoisirLignes(Page);
        Action(Page);
      });
    });
  }
  EXPECT_GT(Quittees, 20);
}

// Every window a page of the sale editor opens, on a sale that fills the
// pages (stays, services, meals, payments), left as it opened by each way
// out; neither the base nor the editor marked.
class DialoguesDesPages : public DialoguesLaissesTelsQuels, public testing::WithParamInterface<int> {};

TEST_P(DialoguesDesPages, ChaqueFenetreDUnePageDeLEditeurLaisseeTelleQuelleNeChangeRien) {
  const int Page = GetParam();
  TKOVABase& B0 = *Base();
  // The unlocked sale with the most to show.
  int32_t Vente = 0;
  int Meilleur = -1;
  for (int i = 0; i < B0.TableVente->Nombre(); ++i) {
    const auto* V = static_cast<const TVente*>(B0.TableVente->ArticleParPosition(i));
    if (V->Verrouillee) continue;
    int Score = (V->PremiereNuit() > 0) + V->AvecPaiement() + V->AvecRepas() + V->AvecSupplement() +
                V->AvecCoffret() + V->AvecPartenaire() + (V->NombreObservations() > 0);
    for (int j = 0; j < B0.TableSupplementPrestation->Nombre(); ++j)
      if (static_cast<const TSupplementPrestation*>(B0.TableSupplementPrestation->ArticleParPosition(j))->IdVente() ==
          V->Id) {
        ++Score;
        break;
      }
    if (Score > Meilleur) std::tie(Vente, Meilleur) = std::pair(V->Id, Score);
  }
  ASSERT_NE(Vente, 0);
  ParcourirEcran("sale editor, page " + std::to_string(Page),
                 [&](const std::function<void(QWidget*)>& Action, bool& Marque) {
                   SurPage(
                       Vente, Page, [&](TFicheSelectionSejour& E) { Action(E.PanelAffichage); }, Marque);
                 });
}

INSTANTIATE_TEST_SUITE_P(Pages, DialoguesDesPages, testing::Range(0, int(NombrePagesVente)));

// The lists of the main window: each view a button of the resources' or
// the accounting's area shows, with the views it shows beside it (a unit's
// rates or tourist taxes, a guest's form, account or mails, an item's
// rates, the other reference lists), each row the views it shows and the
// display's choices that show them.
struct TListeFenetre {
  const char* Nom;
  std::vector<int32_t> Vues;  // the area's view first, then those beside it
  std::function<void(TEtatAffichage&)> Choix;
};

const std::vector<TListeFenetre>& ListesFenetre() {
  using E = TEtatAffichage;
  static const std::vector<TListeFenetre> Listes = {
      {"units, a unit's rates", {30100000, 30101000}, [](E& A) { A.SousVueHebergement = 1; }},
      {"units, a unit's tourist taxes", {30100000, 30102000}, [](E& A) { A.SousVueHebergement = 2; }},
      {"guests, a guest's form", {30200000, 30201000}, [](E& A) { A.SousVueHote = 1; }},
      {"guests, a guest's account", {30200000, 30202000, 30202010}, [](E& A) { A.SousVueHote = 2; }},
      {"guests, a guest's mails", {30200000, 30202020}, [](E& A) { A.SousVueHote = 3; }},
      {"supplements", {30300000}, {}},
      {"meals", {30400000}, {}},
      {"counters", {30410000, 30301000}, {}},
      {"stay packages", {30500000, 30301000}, {}},
      {"stay fees", {30600000, 30601000}, {}},
      {"letters", {30700000, 30701000}, {}},
      {"gift-box partners", {30800000}, {}},
      {"other partners", {30900000}, {}},
      {"observations", {31000000, 31001000}, [](E& A) { A.SousVueAutreRessource = 0; }},
      {"payment natures", {31000000, 31002000}, [](E& A) { A.SousVueAutreRessource = 1; }},
      {"origins", {31000000, 31003000}, [](E& A) { A.SousVueAutreRessource = 2; }},
      {"companies", {31000000, 31004000}, [](E& A) { A.SousVueAutreRessource = 3; }},
      {"invoices", {40100000}, {}},
      {"sales", {40200000}, {}},
      {"products", {40300000}, {}},
      {"expenses", {40400000}, {}},
      {"cash", {40500000}, {}},
      {"bank statements", {40600000, 40601000}, {}},
      {"VAT statements", {40700000}, {}},
      {"tourist tax", {40800000}, {}},
      {"stays", {40900000}, {}},
      {"chart of accounts", {41000000, 41001000}, {}},
      {"journals", {41100000}, {}},
      {"income statement", {41200000}, {}},
  };
  return Listes;
}

class DialoguesDesListes : public DialoguesLaissesTelsQuels, public testing::WithParamInterface<size_t> {
protected:
  // The establishment with every list on show: a unit with meters (the
  // counters) and a flat-rate tourist tax (the tax's register).
  void SetUp() override {
    DialoguesLaissesTelsQuels::SetUp();
    if (HasFatalFailure()) return;
    TKOVABase& B = *Base();
    for (int i = 0; i < B.TableHebergement->Nombre() && !B.TableHebergement->AvecCompteurs(); ++i)
      static_cast<THebergement*>(B.TableHebergement->ArticleParPosition(i))->SetAvecCompteur(1);
    ASSERT_TRUE(B.TableHebergement->AvecCompteurs());
    const TKOVAArticle* H = B.TableHebergement->ArticleParPosition(0);
    ASSERT_NE(B.TableTaxeSejourForfaitaire->AjouterTaxe(H->Id, 1, 1, 0, 0, 80, B.PremierJour()), nullptr);
    // A row in each list the establishment leaves empty: a stay package,
    // an origin, a company, and a letter model (kept beside the program,
    // where every copy of the file finds it).
    TForfaitSejour* Forfait = B.TableForfaitSejour->NouveauForfait();
    ASSERT_NE(Forfait, nullptr);
    ASSERT_TRUE(B.TableForfaitSejour->Renommer(Forfait, "Semaine verte"));
    if (B.TableProvenance->Nombre() == 0) {
      ASSERT_NE(B.TableProvenance->AjouterProvenance("Office de tourisme"), nullptr);
    }
    if (B.TableSociete->Nombre() == 0) {
      ASSERT_NE(B.TableSociete->AjouterSociete("Comite des fetes"), nullptr);
    }
    if (B.TableCourrierModele->Nombre() == 0) {
      TCourrier* Modele = B.TableCourrierModele->AjouterModele("Confirmation", "Votre sejour");
      ASSERT_NE(Modele, nullptr);
      ASSERT_TRUE(EcrireModele(*Modele));
    }
    Messages.Vider();
    ASSERT_TRUE(B.Enregistrer(Origine));
    Restaurer();
  }

  // The list of that row shown as the user shows it: its choices made,
  // its area's button, then the list's own; the area's panel in which it
  // shows with what it shows beside it (the area's buttons apart).
  QWidget* MontrerListe(const TListeFenetre& L) {
    const TDescriptionVue* D = DescriptionVue(L.Vues.front());
    if (!D) return nullptr;
    const bool Comptable = L.Vues.front() >= 40000000;
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    // From the home view: the choices beside a list are read as it shows.
    Affichage->AfficherSommaire();
    if (L.Choix) L.Choix(*Affichage);
    Cliquer(Comptable ? Barre->BtnComptabilite : Barre->BtnRessource);
    TFicheZone* Zone = TFicheZone::Zone(Comptable ? Affichage->AffichageComptabilite : Affichage->AffichageRessource);
    if (!Zone) return nullptr;
    for (TKOVASpeedButton* B : Zone->Boutons)
      if (B->Tag == D->Valeur && B->isVisibleTo(Zone)) Cliquer(B);
    return Zone->PanelAffichage;
  }
  // The views of the file on show.
  std::vector<int32_t> VuesMontrees() const {
    std::vector<int32_t> R;
    for (const TDescriptionVue& D : DescriptionsVues())
      if (const TAffichage* V = Affichage->Vue(D.Tag); V && V->Actif) R.push_back(D.Tag);
    return R;
  }
};

// Every view a button of the resources' or the accounting's area shows
// (every module of the file on) is the first of a row of the walk, and
// each row shows its views and no other: a list added to an area, or a
// view added beside a list, without its row fails here.
class ListesDesZones : public DialoguesDesListes {};

TEST_F(ListesDesZones, ChaqueListeDesZonesEstParcourue) {
  std::set<int32_t> Premieres;
  for (const TListeFenetre& L : ListesFenetre()) {
    SCOPED_TRACE(L.Nom);
    Premieres.insert(L.Vues.front());
    MontrerListe(L);
    std::vector<int32_t> Montrees;
    for (int32_t Tag : VuesMontrees())
      if (const TDescriptionVue* D = DescriptionVue(Tag); Tag >= 30000000 && D->Stocke != TStockage::Section)
        Montrees.push_back(Tag);
    std::vector<int32_t> Attendues = L.Vues;
    std::sort(Attendues.begin(), Attendues.end());
    std::sort(Montrees.begin(), Montrees.end());
    EXPECT_EQ(Montrees, Attendues);
  }
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  for (const auto& [Bouton, Section, Stockage] :
       {std::tuple(Barre->BtnRessource, Affichage->AffichageRessource, TStockage::SousVueRessource),
        std::tuple(Barre->BtnComptabilite, Affichage->AffichageComptabilite, TStockage::SousVueComptabilite)}) {
    Cliquer(Bouton);
    TFicheZone* Zone = TFicheZone::Zone(Section);
    ASSERT_NE(Zone, nullptr);
    for (TKOVASpeedButton* B : Zone->Boutons) {
      if (!B->isVisibleTo(Zone)) continue;
      const auto D = std::find_if(DescriptionsVues().begin(), DescriptionsVues().end(), [&](const TDescriptionVue& V) {
        return V.Stocke == Stockage && V.Valeur == B->Tag;
      });
      ASSERT_NE(D, DescriptionsVues().end()) << "no view for the button " << B->toolTip().toStdString();
      EXPECT_TRUE(Premieres.count(D->Tag)) << "the list " << D->Nom << " (" << D->Tag << ", button «"
                                           << B->toolTip().toStdString() << "») has no row in the walk";
    }
  }
}

// Every window a list of the main window opens, on its first row, left as
// it opened by each way out; a new record's ("Ajouter"), which makes the
// record it opens on, by "Annuler", Esc and the close box: whatever it made
// for itself taken back, nothing marked.
TEST_P(DialoguesDesListes, ChaqueFenetreDUneListeLaisseeTelleQuelleNeChangeRien) {
  const TListeFenetre& L = ListesFenetre()[GetParam()];
  ParcourirEcran(
      L.Nom,
      [&](const std::function<void(QWidget*)>& Action, bool&) {
        QWidget* Ecran = MontrerListe(L);
        ASSERT_NE(Ecran, nullptr);
        ChoisirLignes(Ecran);
        Action(Ecran);
      },
      // A button of a group chooses the list shown beside (the other
      // reference lists): each list is a row of its own.
      [](QAbstractButton* B) {
        const auto* G = qobject_cast<TKOVASpeedButton*>(B);
        return G && G->GroupIndex() != 0;
      },
      [](QAbstractButton* B) { return B->text().remove(QLatin1Char('&')).trimmed().startsWith(QStringLiteral("Ajouter")); });
}

INSTANTIATE_TEST_SUITE_P(Listes, DialoguesDesListes, testing::Range(size_t(0), ListesFenetre().size()),
                         [](const testing::TestParamInfo<size_t>& I) {
                           std::string N;
                           for (const char* c = ListesFenetre()[I.param].Nom; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) N += *c;
                           return N;
                         });


// A dialog left after a refusal, or with a text typed and not yet taken,
// by each way out: the records as the dialog found them, nothing marked; a
// text refused on "Valider" keeps the dialog open on what was typed (and
// "Valider" again is refused again: the walk closes it). Then dialogs that
// wrote when validated as they opened: a season (the new period it asks
// next cancelled) and a heading of the balance sheet.
class DialoguesApresUneSaisie : public DialoguesDesListes {
protected:
  // The screen of the list of that name, shown as the user shows it.
  template <class T>
  T* Liste(const char* Nom) {
    const auto L = std::find_if(ListesFenetre().begin(), ListesFenetre().end(),
                                [Nom](const TListeFenetre& F) { return std::string(F.Nom) == Nom; });
    if (L == ListesFenetre().end() || !MontrerListe(*L)) return nullptr;
    const TProceduresVue* P = TableVues().Chercher(L->Vues.front());
    return P && P->Ecran ? qobject_cast<T*>(P->Ecran()) : nullptr;
  }
  static void Taper(QLineEdit* E, const QString& Texte) {
    E->setFocus(Qt::OtherFocusReason);
    E->selectAll();
    QTest::keyClicks(E, Texte);
  }
  // "Valider" clicked on a text the model refuses: one box, the dialog
  // still open on what was typed.
  void ValiderRefuse(QWidget* W, QAbstractButton* Valider, QLineEdit* Edit, const QString& Tape) {
    Messages.Vider();
    QTest::mouseClick(Valider, Qt::LeftButton);
    Traiter();
    EXPECT_EQ(Messages.Textes().size(), 1u) << "no box, or more than one, for the refused text";
    EXPECT_TRUE(W->isVisible()) << "the dialog closed on a refused text";
    if (W->isVisible()) {
      EXPECT_EQ(Edit->text(), Tape) << "what was typed is lost";
    }
  }
};

TEST_F(DialoguesApresUneSaisie, ChaqueSortieLaisseLArticleCommeLeDialogueLATrouve) {
  const QString TropLong(int(TObservation::LongueurLibelle) + 1, QLatin1Char('N'));
  ASSERT_EQ(TRessource::LongueurNom, TObservation::LongueurLibelle);
  ASSERT_EQ(TDepense::LongueurLibelle, TObservation::LongueurLibelle);
  ASSERT_GT(Base()->TableObservation->Nombre(), 0);
  // The window a button of a list opens, after a row is chosen.
  const auto Ouvrir = [this](QWidget* Ecran, QAbstractButton* Bouton, TSortie S, TFenetreQuittee& F,
                             const std::function<void(QWidget*)>& Saisie, std::optional<TSortie> Suite = {}) {
    ASSERT_TRUE(Ecran && Bouton);
    ChoisirLignes(Ecran);
    ASSERT_TRUE(Bouton->isEnabled());
    F = GesteEtSortie(Messages, [&] { QTest::mouseClick(Bouton, Qt::LeftButton); }, S, Suite, Saisie);
  };
  struct TCas {
    const char* Nom;
    const char* Fenetre;  // the class of the window it opens
    std::function<void(TSortie, TFenetreQuittee&, bool& Marque)> Ouvrir;
    bool Refuse = false;  // "Valider" again is refused: the dialog stays
    std::vector<TSortie> Voies{std::begin(Sorties), std::end(Sorties)};
  };
  const std::vector<TCas> Cas = {
      {"a unit's name over its width, refused on Valider", "TFicheSaisieHebergement",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         auto* L = Liste<TFicheListeHebergement>("units, a unit's rates");
         if (L) L->SelectionnerCellule(1, 0);
         Ouvrir(L, L ? L->BtnModifier : nullptr, S, F, [&](QWidget* W) {
           auto* E = qobject_cast<TFicheSaisieHebergement*>(W);
           ASSERT_TRUE(E && E->FicheLibelle);
           Taper(E->FicheLibelle->EditLibelle, TropLong);
           ValiderRefuse(E, E->BtnValider, E->FicheLibelle->EditLibelle, TropLong);
         });
       },
       true},
      {"a unit named as another, refused on Valider", "TFicheSaisieHebergement",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         auto* L = Liste<TFicheListeHebergement>("units, a unit's rates");
         if (L) L->SelectionnerCellule(1, 0);
         ASSERT_GT(Base()->TableHebergement->Nombre(), 1);
         const auto* Premier = static_cast<const THebergement*>(Base()->TableHebergement->ArticleParPosition(0));
         const auto* Second = static_cast<const THebergement*>(Base()->TableHebergement->ArticleParPosition(1));
         Ouvrir(L, L ? L->BtnModifier : nullptr, S, F, [&](QWidget* W) {
           auto* E = qobject_cast<TFicheSaisieHebergement*>(W);
           ASSERT_TRUE(E && E->FicheLibelle && E->Hebergement);
           const QString Autre = VersQString(E->Hebergement == Premier ? Second->Nom : Premier->Nom);
           Taper(E->FicheLibelle->EditLibelle, Autre);
           ValiderRefuse(E, E->BtnValider, E->FicheLibelle->EditLibelle, Autre);
         });
       },
       true},
      {"an observation's text over its width, refused on Valider", "TFicheSaisieLibelle",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         auto* L = Liste<TFicheListeAutreRessource>("observations");
         Ouvrir(L, L ? L->BtnModifier : nullptr, S, F, [&](QWidget* W) {
           auto* E = qobject_cast<TFicheSaisieLibelle*>(W);
           ASSERT_NE(E, nullptr);
           Taper(E->EditLibelle, TropLong);
           ValiderRefuse(E, E->BtnValider, E->EditLibelle, TropLong);
         });
       },
       true},
      // The label reaches the bank account on "Valider" only: typed, it
      // may still be cancelled.
      {"a bank account, its label typed", "TFicheSaisieCompteBQ",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         SurOnglet(IndexOngletOptions(PageOptionsCompteBancaire, true), [&](TFicheOptions& O) {
           auto* P = O.PageAffichee<TFicheOptionCompteBancaire>();
           if (TKOVAListe* G = P ? P->ListeCompteBQ : nullptr; G && G->NombreLignes() > G->NombreLignesFixes()) {
             QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, 1, G->NombreLignesFixes()));
             Traiter();
           }
           Ouvrir(P, P ? P->BtnModifier : nullptr, S, F, [](QWidget* W) {
             auto* E = qobject_cast<TFicheSaisieCompteBQ*>(W);
             ASSERT_NE(E, nullptr);
             Taper(E->EditLibelleBQ, QStringLiteral("Banque du Lac"));
           });
         });
       },
       false,
       {TSortie::Annuler, TSortie::CaseFermeture, TSortie::Echap}},
      // The new period it asks next, on "Valider", cancelled.
      {"a season validated as it opened", "TFicheSaisieSaison",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         auto* L = Liste<TFicheListeHebergement>("units, a unit's rates");
         ASSERT_NE(L, nullptr);
         bool Vu = false;
         ScripterModaux({ModalDe<TFicheSaison>([&](TFicheSaison* G) {
           Vu = true;
           Ouvrir(G, G->BtnModifierSaison, S, F, {}, TSortie::Annuler);
           if (S == TSortie::Valider) {
             EXPECT_EQ(F.Suites.join(QLatin1Char(',')).toStdString(), "TFicheSaisiePeriode")
                 << "the new period was not asked";
           }
           if (G->isVisible()) QTest::mouseClick(G->BtnFermer, Qt::LeftButton);
         })});
         Cliquer(L->BtnSaison);
         EXPECT_TRUE(Vu) << "the seasons did not open";
         Marque = Base()->Modifie != 0;
       }},
      // The season modified as it was, then the new period it asks next
      // validated as it opened (the whole year): nothing written.
      {"a season validated as it opened, its new period validated as it opened", "TFicheSaisieSaison",
       [&](TSortie S, TFenetreQuittee& F, bool& Marque) {
         auto* L = Liste<TFicheListeHebergement>("units, a unit's rates");
         ASSERT_NE(L, nullptr);
         bool Vu = false;
         ScripterModaux({ModalDe<TFicheSaison>([&](TFicheSaison* G) {
           Vu = true;
           Ouvrir(G, G->BtnModifierSaison, S, F, {}, TSortie::Valider);
           EXPECT_EQ(F.Suites.join(QLatin1Char(',')).toStdString(), "TFicheSaisiePeriode")
               << "the new period was not asked";
           if (G->isVisible()) QTest::mouseClick(G->BtnFermer, Qt::LeftButton);
         })});
         Cliquer(L->BtnSaison);
         EXPECT_TRUE(Vu) << "the seasons did not open";
         Marque = Base()->Modifie != 0;
       },
       false,
       {TSortie::Valider}},
      {"a heading of the balance sheet", "TFicheSaisieRubriqueBilan",
       [&](TSortie S, TFenetreQuittee& F, bool&) {
         MontrerListe({"balance sheet", {41200000}, [](TEtatAffichage& A) { A.SousVueResultat = 0; }});
         TFicheListeBilan* P = FicheListeBilan();
         ASSERT_NE(P, nullptr);
         TKOVASpeedButton* Modifier = P->Commandes[0][TFicheEtatDeuxCotes::cmdModifier];
         // A heading's row of the assets' side chosen.
         TKOVAListe* G = P->ListeBilan;
         for (int l = G->NombreLignesFixes(); l < G->NombreLignes() && !Modifier->isEnabled(); ++l) {
           QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, G->NombreColonnesFixes(), l));
           Traiter();
         }
         ASSERT_TRUE(Modifier->isEnabled()) << "no heading to modify";
         F = GesteEtSortie(Messages, [&] { QTest::mouseClick(Modifier, Qt::LeftButton); }, S);
       }},
  };
  for (const TCas& C : Cas)
    for (TSortie S : C.Voies) {
      SCOPED_TRACE(std::string(C.Nom) + ", left by " + NomSortie(S));
      Base()->Modifie = 0;
      const TEtatBase Avant = EtatBase(*Base());
      TFenetreQuittee F;
      bool Marque = false;
      C.Ouvrir(S, F, Marque);
      Traiter();
      ASSERT_EQ(F.Classe.toStdString(), C.Fenetre);
      EXPECT_TRUE(F.Offerte) << "no such way out";
      EXPECT_EQ(F.Restee, C.Refuse && S == TSortie::Valider) << "the window stayed open, or did not";
      Verifier(Avant, Marque || Base()->Modifie, F);
    }
}


// The name dialogs: a name the model refuses on "Valider" (another's name,
// or over the field's width) leaves the dialog open on what was typed, in
// one box; then "Annuler" leaves the base as it was, nothing marked.
TEST_F(DialoguesApresUneSaisie, UnNomRefuseLaisseLeDialogueOuvertSurCeQuiAEteTape) {
  TKOVABase& B0 = *Base();
  for (TTablePartenaire* T :
       std::initializer_list<TTablePartenaire*>{B0.TablePartenaireRMS.get(), B0.TablePartenaireCFR.get()})
    for (const char* Nom : {"Agence du Lac", "Agence des Pins"}) {
      bool Deja = false;
      for (const TKOVAArticle* A : T->Articles) Deja = Deja || static_cast<const TPartenaire*>(A)->Nom == Nom;
      if (!Deja) {
        ASSERT_TRUE(T->AjouterPartenaire(Nom));
      }
    }
  if (B0.TableReleveBancaire->Nombre() == 0) GTEST_SKIP() << "no bank statement";
  Messages.Vider();
  ASSERT_TRUE(B0.Enregistrer(Origine));
  Restaurer();
  const QString TropLong50(51, QLatin1Char('r'));
  // The first label dialog the button opens: Texte typed in it, refused.
  const auto DansLibelle = [&](QAbstractButton* Bouton, const QString& Texte) {
    ASSERT_TRUE(Bouton && Bouton->isEnabled());
    bool Vu = false;
    ScripterModaux({ModalDe<TFicheSaisieLibelle>([&](TFicheSaisieLibelle* F) {
      Vu = true;
      Taper(F->EditLibelle, Texte);
      ValiderRefuse(F, F->BtnValider, F->EditLibelle, Texte);
      if (F->isVisible()) QTest::mouseClick(F->BtnAnnuler, Qt::LeftButton);
    })});
    QTest::mouseClick(Bouton, Qt::LeftButton);
    Traiter();
    EXPECT_TRUE(Vu) << "no label dialog";
  };
  // The partners' list of that name, its first partner chosen.
  const auto Partenaires = [&](const char* Nom) {
    auto* L = Liste<TFicheListePartenaires>(Nom);
    if (L) ChoisirLignes(L->PanelPrincipal);
    return L;
  };
  struct TCas {
    const char* Nom;
    std::function<void()> Faire;
  };
  const std::vector<TCas> Cas = {
      {"a partner's name, Ajouter, another's name",
       [&] {
         auto* L = Partenaires("other partners");
         ASSERT_NE(L, nullptr);
         DansLibelle(L->BtnAjouter, QStringLiteral("Agence du Lac"));
       }},
      {"a partner's name, Modifier, another's name",
       [&] {
         auto* L = Partenaires("other partners");
         ASSERT_NE(L, nullptr);
         const TPartenaire* P = L->TablePartenaires()->PartenaireSelectionne(0);
         ASSERT_NE(P, nullptr);
         DansLibelle(L->BtnModifier, VersQString(P->Nom == "Agence du Lac" ? "Agence des Pins" : "Agence du Lac"));
       }},
      {"a gift-box partner's name, Modifier, another's name",
       [&] {
         auto* L = Partenaires("gift-box partners");
         ASSERT_NE(L, nullptr);
         const TPartenaire* P = L->TablePartenaires()->PartenaireSelectionne(0);
         ASSERT_NE(P, nullptr);
         DansLibelle(L->BtnModifier, VersQString(P->Nom == "Agence du Lac" ? "Agence des Pins" : "Agence du Lac"));
       }},
      {"a bank statement renamed over its width",
       [&] {
         auto* L = Liste<TFicheListeReleveBancaire>("bank statements");
         ASSERT_NE(L, nullptr);
         ChoisirLignes(L);
         DansLibelle(L->BtnModifier, TropLong50);
       }},
      {"a unit kind renamed over its width",
       [&] {
         TFicheListeArticle L(TFicheMere::Instance());
         L.SetAvecCommandes(true);
         L.SetGenre(GenreGenresHebergement);
         L.show();
         Traiter();
         ChoisirLignes(&L);
         DansLibelle(L.BtnModifier, TropLong50);
         L.reject();
       }},
      {"a new letter model's subject over its width",
       [&] {
         auto* L = Liste<TFicheListeCourrier>("letters");
         ASSERT_NE(L, nullptr);
         const QString Sujet(int(TCourrier::LongueurTexte) + 1, QLatin1Char('s'));
         bool Vu = false;
         ScripterModaux({ModalDe<TFicheSaisieNomCourrier>([&](TFicheSaisieNomCourrier* F) {
           Vu = true;
           Taper(F->EditCode, QStringLiteral("RAPPEL"));
           Taper(F->EditSujet, Sujet);
           ValiderRefuse(F, F->BtnValider, F->EditSujet, Sujet);
           if (F->isVisible()) QTest::mouseClick(F->BtnAnnuler, Qt::LeftButton);
         })});
         QTest::mouseClick(L->BtnAjouter, Qt::LeftButton);
         Traiter();
         EXPECT_TRUE(Vu) << "no name dialog";
       }},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Base()->Modifie = 0;
    const TEtatBase Avant = EtatBase(*Base());
    C.Faire();
    Traiter();
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base())), "");
    EXPECT_EQ(Base()->Modifie, 0);
    Restaurer();
  }
}

// The plannings: the general planning, the services' planning and the
// agenda, each shown from its button of the plannings' area; every window
// their buttons and cells open left as it opened by each way out. A
// planning's grid is a year of days or a day of slots: the walk takes a
// cell of each kind (a stay of an open sale and of a locked one, a free
// night; a day with meals and one without; a booked slot, a free one). The
// buttons that move the days shown and the boxes that choose the rows open
// nothing and are left out: the cells and rows the walk takes would move
// with them.
class DialoguesDesPlannings : public DialoguesLaissesTelsQuels, public testing::WithParamInterface<int> {
protected:
  // The establishment with an event today (the agenda's "Modifier...").
  void SetUp() override {
    DialoguesLaissesTelsQuels::SetUp();
    if (HasFatalFailure()) return;
    TKOVABase& B = *Base();
    auto E = std::make_unique<TEvenement>(B.TableEvenement.get());
    E->Texte = "Marche aux vins";
    E->Date = Aujourdhui();
    ASSERT_NE(B.TableEvenement->Ajouter(true, std::move(E)), nullptr);
    Messages.Vider();
    ASSERT_TRUE(B.Enregistrer(Origine));
    Restaurer();
  }

  static std::string NomPlanning(int Planning) {
    return Planning == 0 ? "the general planning" : Planning == 1 ? "the services' planning" : "the agenda";
  }
  // The view of the planning: its section and rank.
  std::pair<size_t, size_t> VuePlanning(int Planning) {
    return Planning == 0   ? VueDe<TFichePlanningGeneral>()
           : Planning == 1 ? VueDe<TFichePlanningPrestation>()
                           : VueDe<TFichePlanningAgenda>();
  }
  // The planning shown from its view's button: the week of Jour (the
  // event's day) in the agenda (a box a day) on its day list's event (its
  // "Modifier...", unless Evenement is false); the
  // services' planning on the first day its first open sale's booking lies
  // on; the first data row of each grid chosen. nullptr when it does not
  // show.
  QWidget* MontrerPlanning(int Planning, std::pair<size_t, size_t> Vue, TJour Jour, bool Evenement = true) {
    TFicheMere* M = TFicheMere::Instance();
    if (!M) return nullptr;
    M->ZoomReduit = 1;
    M->DatePlanning = Jour;
    TTableSupplementPrestation& T = *Base()->TableSupplementPrestation;
    for (int i = 0; i < T.Nombre() && Planning == 1; ++i) {
      const auto* R = static_cast<const TSupplementPrestation*>(T.ArticleParPosition(i));
      const TVente* V = R->SurFactureCourante() ? Base()->TableVente->VenteParId(R->IdVente()) : nullptr;
      if (V && !V->Verrouillee) {
        M->DatePlanning = T.JourEtCreneau(R->Debut()).first;
        break;
      }
    }
    QWidget* Ecran = MontrerVue(Vue.first, Vue.second);
    if (!Ecran) return nullptr;
    if (auto* P = qobject_cast<TFichePlanningPrestation*>(Ecran)) P->AllerAuJour(M->DatePlanning);
    ChoisirLignes(Ecran);
    if (auto* A = qobject_cast<TFichePlanningAgenda*>(Ecran); A && Evenement) {
      TKOVAListe* L = A->ListeEvenement;
      for (int l = L->NombreLignesFixes(); l < L->NombreLignes() && !A->LigneEvenementChoisie(); ++l) {
        QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, CentreCellule(*L, 0, l));
        Traiter();
      }
      EXPECT_NE(A->LigneEvenementChoisie(), nullptr) << "no event in the day's list";
    }
    return Ecran;
  }

  // The cells of the planning's grids the walk takes.
  static std::vector<TCelluleChoisie> Cellules(TKOVAListe& G) {
    // The planning the grid is part of.
    QWidget* Ecran = &G;
    while (Ecran && !qobject_cast<TFichePlanningGeneral*>(Ecran) && !qobject_cast<TFichePlanningPrestation*>(Ecran))
      Ecran = Ecran->parentWidget();
    struct TGenre {
      const char* Nom;
      std::function<bool(int Ligne, int Colonne)> Pris;
      bool Facultatif = false;  // a cell the establishment may not show
    };
    // The first cell of each kind, Lignes x Colonnes in the grid's order.
    const auto Premieres = [](int Lignes, int Colonnes, const std::vector<TGenre>& Genres,
                              const std::function<TCelluleChoisie(int, int)>& Cellule) {
      std::vector<TCelluleChoisie> R;
      for (const TGenre& Genre : Genres) {
        bool Trouve = false;
        for (int l = 0; l < Lignes && !Trouve; ++l)
          for (int c = 0; c < Colonnes && !Trouve; ++c)
            if (Genre.Pris(l, c)) {
              R.push_back(Cellule(l, c));
              R.back().Nom = Genre.Nom;
              Trouve = true;
            }
        if (!Trouve && !Genre.Facultatif) ADD_FAILURE() << "no cell of grid " << Genre.Nom;
      }
      return R;
    };
    const auto Verrouillee = [](const TSejour* S) { return S && S->Vente() && S->Vente()->Verrouillee; };
    const auto VenteDe = [](const TSupplementPrestation* R) {
      return R && BaseCourante() ? BaseCourante()->TableVente->VenteParId(R->IdVente()) : nullptr;
    };
    if (auto* P = qobject_cast<TFichePlanningGeneral*>(Ecran); P && &G == P->ListePlanning) {
      const TTableLignePlanning& L = *P->Table.Lignes;
      // A day whose night before shows the same (the same stay): in the
      // half-cell display a cell's centre is the night before's.
      const auto Code = [&L](int l, int c) {
        const int32_t C = L.LigneSelonIndex(l)->CodeJour(c);
        return c > 0 && L.LigneSelonIndex(l)->CodeJour(c - 1) == C ? C : TLignePlanning::CodeIndisponible;
      };
      return Premieres(
          L.Nombre(), L.NombreJours,
          {{"a stay of an open sale",
            [&](int l, int c) { return Code(l, c) > 0 && !Verrouillee(L.LigneSelonIndex(l)->SejourDuJour(c)); }},
           {"a stay of a locked sale",
            [&](int l, int c) { return Code(l, c) > 0 && Verrouillee(L.LigneSelonIndex(l)->SejourDuJour(c)); },
            true},
           // From today on: a night past is booked no more.
           {"a free night",
            [&](int l, int c) {
              return Code(l, c) == TLignePlanning::CodeLibre && P->Table.JourColonne(c + 1) >= Aujourdhui();
            }}},
          [](int l, int c) { return TCelluleChoisie{c + 1, l + 2, {}}; });
    }
    if (auto* P = qobject_cast<TFichePlanningGeneral*>(Ecran); P && &G == P->ListeRepas) {
      TTableAffichageRepas Repas(P->Table.Base());
      const auto AvecRepas = [&](int c) {
        Repas.SetJour(P->Table.JourColonne(c));
        return !Repas.Texte().empty();
      };
      const int Ligne = G.NombreLignes() - 1;
      return Premieres(1, G.NombreColonnes() - 1,
                       {{"a day with meals", [&](int, int c) { return AvecRepas(c + 1); }},
                        {"a day without meals", [&](int, int c) { return !AvecRepas(c + 1); }}},
                       [Ligne](int, int c) { return TCelluleChoisie{c + 1, Ligne, {}}; });
    }
    if (auto* P = qobject_cast<TFichePlanningPrestation*>(Ecran); P && &G == P->ListePlanningsAnnexes) {
      const TTableLignePrestation& L = *P->Lignes;
      return Premieres(
          L.Nombre(), L.NombreColonnes(),
          {{"a booked slot of an open sale",
            [&](int l, int c) {
              const TVente* V = VenteDe(L.LigneSelonIndex(l)->ReservationColonne(c));
              return V && !V->Verrouillee;
            }},
           {"a free slot",
            [&](int l, int c) {
              return L.LigneSelonIndex(l)->Entree(c) == 0 && !L.LigneSelonIndex(l)->EstIndisponible(c);
            }}},
          [&G](int l, int c) { return TCelluleChoisie{c + 1, l + G.NombreLignesFixes(), {}}; });
    }
    return PremiereLigne(G);
  }
};

TEST_P(DialoguesDesPlannings, ChaqueFenetreDUnPlanningLaisseeTelleQuelleNeChangeRien) {
  const int Planning = GetParam();
  const std::pair<size_t, size_t> Vue = VuePlanning(Planning);
  ParcourirEcran(
      NomPlanning(Planning),
      [&](const std::function<void(QWidget*)>& Action, bool&) {
        QWidget* Ecran = MontrerPlanning(Planning, Vue, Aujourdhui());
        ASSERT_NE(Ecran, nullptr);
        Action(Ecran);
      },
      [](QAbstractButton* B) {
        // A calendar's own buttons move its month only.
        for (QWidget* W = B; W; W = W->parentWidget())
          if (qobject_cast<QCalendarWidget*>(W)) return true;
        // The agenda's check boxes choose the rows shown.
        if (qobject_cast<QCheckBox*>(B)) return true;
        // The buttons that move the days shown.
        if (QStringList{"|<", "<", ">", ">|"}.contains(B->text().trimmed())) return true;
        const QString T = B->text().trimmed() + B->toolTip();
        for (const char* Navigation :
             {"Atteindre le jour courant", "Atteindre la sélection", "Année ", "zoom", "Afficher en cellules"})
          if (T.contains(QString::fromUtf8(Navigation), Qt::CaseInsensitive)) return true;
        return false;
      },
      [](QAbstractButton* B) {
        const QString T = B->text().remove(QLatin1Char('&')).trimmed() + B->toolTip();
        return T.startsWith(QStringLiteral("Ajouter"));
      },
      &DialoguesDesPlannings::Cellules);
}

// The main window's menu over each planning: every command of "Fichier"
// (but those that open, save, send or leave the file), "Editer" and
// "Afficher", and "A propos", with a stay of an open sale selected, on a
// day the bank account and the VAT statements have no statement of yet;
// the window each opens left as it opened by each way out, and the window
// its way out opens in turn the same. A command that makes a record (a new
// booking or sale) is not left by "Valider".
TEST_P(DialoguesDesPlannings, ChaqueCommandeDuMenuSurUnPlanningLaisseeTelleQuelleNeChangeRien) {
  const int Planning = GetParam();
  const std::pair<size_t, size_t> Vue = VuePlanning(Planning);
  // The plannings on the establishment's today, the clock past the last
  // statements.
  const TJour JourEvenement = Aujourdhui();
  const TDateHeure Horloge = Maintenant();
  const TCompteBancaire* Banque = Base()->TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(Banque, nullptr);
  const TJour Jour = std::max(Base()->TableReleveBancaire->DebutProchainReleve(Banque->Id),
                              Base()->TableReleveTVA->DebutProchainReleve()) +
                     3;
  FixerHorloge(Jour + EncoderHeure(10, 0));
  struct TRemiseHorloge {
    TDateHeure Instant;
    ~TRemiseHorloge() { FixerHorloge(Instant); }
  } Remise{Horloge};
  TFicheMenu* M = TFicheMenu::Instance();
  ASSERT_NE(M, nullptr);
  const std::set<QAction*> Exclues = {M->ItemNouveau,   M->ItemOuvrir,      M->ItemEnregistrer,
                                      M->ItemEnregistrerSous, M->ItemRestaurer, M->ItemSauvegarder,
                                      M->ItemNonConnecte,     M->ItemQuitter};
  const std::set<QAction*> Creations = {M->ItemReservationFormulaire, M->ItemNouvelleReservation, M->ItemAjouterVente};
  // The planning shown, a stay of an open sale selected, the menu made
  // ready as the user opens it.
  const auto Montrer = [&] {
    ASSERT_EQ(Base()->TableReleveBancaire->ChercherParDate(Jour, Banque), nullptr);
    ASSERT_EQ(Base()->TableReleveTVA->ChercherParDate(Jour), nullptr);
    QWidget* Ecran = MontrerPlanning(Planning, Vue, JourEvenement, false);
    ASSERT_NE(Ecran, nullptr);
    TKOVABase& B = *Base();
    for (int i = 0; i < B.TableSejour->Nombre(); ++i) {
      const auto* S = static_cast<const TSejour*>(B.TableSejour->ArticleParPosition(i));
      if (S->Vente() && !S->Vente()->Verrouillee) {
        B.TableSejour->SelectionnerSeul(S->Id);
        B.TableVente->SelectionnerSeul(S->Vente()->Id);
        break;
      }
    }
    M->ActualiserMenuPrincipal();
  };
  // The commands the user can choose: enabled and shown, in the menus'
  // order.
  std::vector<std::pair<QAction*, std::string>> Commandes;
  const std::function<void(const QList<QAction*>&, const std::string&)> Lister = [&](const QList<QAction*>& Actions,
                                                                                     const std::string& Chemin) {
    for (QAction* A : Actions) {
      if (A->isSeparator() || !A->isVisible() || !A->isEnabled() || Exclues.count(A)) continue;
      const std::string Nom = Chemin + A->text().remove(QLatin1Char('&')).toStdString();
      if (A->menu())
        Lister(A->menu()->actions(), Nom + " > ");
      else
        Commandes.emplace_back(A, Nom);
    }
  };
  Montrer();
  if (HasFatalFailure()) return;
  Lister({M->MenuFichier->menuAction(), M->MenuEditer->menuAction(), M->MenuAfficher->menuAction(), M->ItemAPropos},
         "");
  // Probed first (what a command opens left with Esc), then each way out
  // from the establishment as its file holds it.
  std::vector<std::pair<QAction*, std::string>> Ouvrantes;
  std::vector<QString> ClassesOuvertes;
  for (const std::pair<QAction*, std::string>& C : Commandes) {
    Montrer();
    if (HasFatalFailure()) return;
    QAction* A = C.first;
    const TFenetreQuittee F = GesteEtSortie(Messages, [A] { A->trigger(); }, TSortie::Echap);
    if (!F.Classe.isEmpty()) {
      Ouvrantes.push_back(C);
      ClassesOuvertes.push_back(F.Classe);
    }
    Restaurer();
  }
  EXPECT_FALSE(Ouvrantes.empty()) << "no command of the menu opens a window";
  for (size_t i = 0; i < Ouvrantes.size(); ++i)
    for (TSortie S : Sorties) {
      QAction* A = Ouvrantes[i].first;
      if (Creations.count(A) && S == TSortie::Valider) continue;
      SCOPED_TRACE(NomPlanning(Planning) + ", menu «" + Ouvrantes[i].second + "» (" +
                   ClassesOuvertes[i].toStdString() + "), left by " + NomSortie(S));
      Montrer();
      if (HasFatalFailure()) return;
      Base()->Modifie = 0;
      const TEtatBase Avant = EtatBase(*Base());
      const TFenetreQuittee F = GesteEtSortie(Messages, [A] { A->trigger(); }, S);
      Traiter();
      if (F.Classe.isEmpty() || !F.Offerte) {
        // No such way out: the step proves nothing.
        Restaurer();
        continue;
      }
      ++Quittees;
      Verifier(Avant, Base()->Modifie != 0, F);
    }
  EXPECT_GT(Quittees, 0);
}

INSTANTIATE_TEST_SUITE_P(Plannings, DialoguesDesPlannings, testing::Range(0, 3), [](const testing::TestParamInfo<int>& I) {
  return std::string(I.param == 0 ? "General" : I.param == 1 ? "Prestations" : "Agenda");
});

}  // namespace

#include "DialoguesLaissesTelsQuelsTest.moc"
