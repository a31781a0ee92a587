// Every command of the main window on a generated establishment, the
// screens installed as the program installs them: each command the user can
// reach either acts (a window, a dialog or a message shows, screens are shown
// or refreshed, the base, the window or the command's own state changes) or
// is disabled with the status tip that says its screen is not built; a
// command that reaches an entry of ServicesEcrans nobody filled is never
// enabled.
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "SupportApp.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "accounting/Comptabilite.h"
#include "accounting/SaisieTVA.h"
#include "exchange/Echanges.h"
#include "model/Exercice.h"
#include "model/VentePaiement.h"
#include "model/Compte.h"
#include "model/Paiement.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "planning/ListeHote.h"
#include "planning/Planning.h"
#include "planning/SelectionSejour.h"
#include "sales/Ventes.h"
#include "sales/hebergement/ListeHebergement.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/PagesOptions.h"
#include "shell/PagesVente.h"
#include "shell/SaisieTarifParPersonne.h"
#include "shell/TableAffichage.h"
#include "shell/Vues.h"
#include "shell/Zones.h"
#include "shell/FicheAffichage.h"
#include "support/qt/Disposition.h"
#include "support/qt/EditeurGrille.h"

// Stands for the user's browser: records the pages the help opens.
class TNavigateurEssai : public QObject {
  Q_OBJECT
public:
  TNavigateurEssai() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Ouvrir"); }
  ~TNavigateurEssai() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  int Ouvertes = 0;

public slots:
  void Ouvrir(const QUrl&) { ++Ouvertes; }
};

namespace {

class ParcoursCommandes : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    // The screens as the program installs them.
    InstallerVues(InstallerEcransDuProgramme);
    CompterProcedures();
    // The help folder beside the program.
    QDir().mkpath(QString::fromStdString(Dossier + "KOVA.chm"));
    Adopter(MontrerFichesProgramme({1280, 800}));
    Traiter();
    // A small generated establishment, saved and opened.
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Hotes = 60;
    T.Noms = 12;
    Chemin = CheminBase("Etablissement.kov");
    std::unique_ptr<TKOVABase> B = generation::Generer(T);
    Garnir(*B);
    ASSERT_TRUE(B->Enregistrer(Chemin));
    Rouvrir();
  }
  // What a fixture adds to the generated establishment before it is saved.
  virtual void Garnir(TKOVABase&) {}

  // Every procedure of the views counts as the screens' answer.
  void CompterProcedures() {
    for (const TDescriptionVue& D : DescriptionsVues()) {
      const TProceduresVue* P = TableVues().Chercher(D.Tag);
      if (!P) continue;
      TProceduresVue Q = *P;
      if (Q.Afficher)
        Q.Afficher = [this, F = Q.Afficher](QWidget* W) {
          ++Procedures;
          F(W);
        };
      for (std::function<void()>* F : {&Q.Liberer, &Q.Actualiser, &Q.Retailler})
        if (*F)
          *F = [this, G = *F] {
            ++Procedures;
            G();
          };
      TableVues().Retirer(D.Tag);
      TableVues().Enregistrer(D.Tag, std::move(Q));
    }
  }

  // The generated establishment open, as the user opens it (the day's
  // agenda and the alerts it shows closed).
  void Rouvrir() {
    if (Base() && Base()->NomFichier + Base()->Nom == Chemin) return;
    OuvrirFichier(Chemin);
    ASSERT_NE(Base(), nullptr);
    if (ApresOuverture) ApresOuverture(*Base());
  }
  // Run on the base each time it is opened.
  std::function<void(TKOVABase&)> ApresOuverture;

  // What the user sees of the program, and what a command may change.
  struct TEtat {
    size_t Messages = 0;
    int Procedures = 0;
    int Pages = 0;
    QString Titre;
    QSize Taille;
    const TKOVABase* Base = nullptr;
    bool Modifie = false;
    int Selection = 0;
    QList<bool> Coches;
    bool operator==(const TEtat&) const = default;
  };

  TEtat Etat(const QList<QAction*>& Actions) const {
    TEtat E;
    E.Messages = Messages.Boites.size() + Messages.ErreursStandard.size();
    E.Procedures = Procedures;
    E.Pages = Navigateur.Ouvertes;
    E.Titre = Mere->windowTitle();
    E.Taille = Mere->size();
    E.Base = Base();
    E.Modifie = Base() && Base()->Modifie;
    if (const TKOVABase* B = Base())
      for (const TTableArticle* T : std::initializer_list<const TTableArticle*>{
               B->TableSejour.get(), B->TableHote.get(), B->TableVente.get(), B->TableHebergement.get()})
        E.Selection += T->NombreSelectionnes();
    for (QAction* A : Actions) E.Coches.append(A->isChecked());
    return E;
  }

  // Runs the command; true when something answered. The windows it opens
  // (modal or not, menus popped up) are closed as soon as they show; every
  // question is answered "Non".
  bool Agit(const std::function<void()>& Commande, const QList<QAction*>& Actions) {
    const TEtat Debut = Etat(Actions);
    const int Fenetres = SansFenetres(Messages, Commande);
    Menu->ApplicationIdle();
    return Fenetres > 0 || !(Etat(Actions) == Debut);
  }

  // The actions of the menu bar and of the menus they open, those the user
  // can see.
  QList<QAction*> ActionsMenus() const {
    QList<QAction*> L;
    std::function<void(QAction*)> Parcourir = [&](QAction* A) {
      if (!A->isVisible() || A->isSeparator()) return;
      if (QMenu* M = A->menu()) {
        for (QAction* F : M->actions()) Parcourir(F);
      } else {
        L.append(A);
      }
    };
    for (QAction* A : Mere->menuBar()->actions()) Parcourir(A);
    return L;
  }

  // The menus that the button bar pops up.
  QList<QAction*> ActionsBarre() const {
    QList<QAction*> L;
    for (QMenu* M : FicheBoutonAffichage()->findChildren<QMenu*>())
      for (QAction* A : M->actions())
        if (A->isVisible() && !A->isSeparator() && !A->menu()) L.append(A);
    return L;
  }

  // The buttons of the bar, or those of the area panel on show.
  QList<QPointer<QAbstractButton>> Boutons(bool Barre) const {
    QList<QPointer<QAbstractButton>> L;
    QList<QWidget*> Hotes;
    if (Barre)
      Hotes.append(FicheBoutonAffichage());
    else
      for (TFicheZone* Z : Mere->findChildren<TFicheZone*>()) Hotes.append(Z);
    for (QWidget* H : Hotes)
      for (QAbstractButton* B : H->findChildren<QAbstractButton*>())
        if (B->isVisibleTo(Mere)) L.append(B);
    return L;
  }

  static std::string Nom(const QAction* A) { return A->text().toStdString(); }

  // Each enabled command acts; each disabled one whose screen is missing
  // says so. The commands that end the program are left out: they are
  // tested with the session's end.
  void ParcourirMenus() {
    for (QAction* A : ActionsMenus()) {
      Menu->ApplicationIdle();
      if (A == Menu->ItemQuitter || A == Menu->ItemDebutQuitter) continue;
      SCOPED_TRACE(Nom(A));
      if (!A->isEnabled()) continue;
      EXPECT_TRUE(Agit([A] { A->trigger(); }, ActionsMenus())) << "sans effet";
      Rouvrir();
    }
  }

  // Runs the command as Agit does; each window it opens is checked with
  // its tabs (see support/qt/Disposition.h) before it is closed.
  // Repondre, when given, may answer a window itself (true) instead of
  // closing it; a window already walked at that size is not walked again.
  void Disposer(const std::function<void()>& Commande, const QString& Nom, const TEcranDispositionFenetres& E,
                TRapportDisposition& R, const std::function<bool(QWidget*)>& Repondre = {}) {
    QSet<QWidget*> Avant;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible()) Avant.insert(W);
    bool Occupe = false;
    const auto Fermer = [&] {
      if (Occupe) return;
      Occupe = true;
      // The walk runs events, which may free windows.
      QList<QPointer<QWidget>> Nouvelles;
      for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible() && !Avant.contains(W)) Nouvelles.append(W);
      for (const QPointer<QWidget>& W : Nouvelles) {
        if (!W || !W->isVisible()) continue;
        Avant.insert(W);
        const QString Cle = QStringLiteral("%1x%2 %3 %4")
                                .arg(E.Largeur)
                                .arg(E.Hauteur)
                                .arg(QString::fromLatin1(W->metaObject()->className()))
                                .arg(W->windowTitle());
        if (!qobject_cast<QMenu*>(W) && !Vues.contains(Cle)) {
          Vues.insert(Cle);
          TraiterDisposition();
          R.Contexte =
              QStringLiteral("%1x%2, %3, fenêtre «%4»").arg(E.Largeur).arg(E.Hauteur).arg(Nom).arg(W->windowTitle());
          if (W) ParcourirOngletsDisposition(W, W, E, R);
        }
        if (!W) continue;
        if (Repondre && Repondre(W)) continue;
        if (auto* D = qobject_cast<QDialog*>(W))
          D->reject();
        else
          W->close();
      }
      Occupe = false;
    };
    QTimer Fermeture;
    Fermeture.setInterval(20);
    QObject::connect(&Fermeture, &QTimer::timeout, Fermer);
    Fermeture.start();
    Messages.Reponses.assign(64, mrNon);
    Commande();
    Traiter();
    Fermer();
    Messages.Reponses.clear();
  }

  int Procedures = 0;
  std::string Chemin;
  // The windows walked by Disposer: size, class and title.
  QSet<QString> Vues;
  TNavigateurEssai Navigateur;
};

// In each section, every command of the menus and of the button bar acts or
// says its screen is missing.
TEST_F(ParcoursCommandes, ChaqueCommandeAgitOuDitQueSonEcranManque) {
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  ASSERT_NE(Barre, nullptr);
  const std::vector<std::pair<const char*, TKOVASpeedButton*>> Sections = {
      {"plannings", Barre->BtnPlanning}, {"ressources", Barre->BtnRessource}, {"comptabilité", Barre->BtnComptabilite}};
  for (const auto& [NomSection, Bouton] : Sections) {
    SCOPED_TRACE(NomSection);
    QTest::mouseClick(Bouton, Qt::LeftButton);
    Traiter();
    // A picture of each section, when asked for.
    if (const QByteArray Dossier = qgetenv("KOVA_CAPTURE_SECTIONS"); !Dossier.isEmpty()) {
      EXPECT_TRUE(Mere->grab().save(QString::fromLocal8Bit(Dossier) + QStringLiteral("/section-") +
                                    QString::fromUtf8(NomSection) + QStringLiteral(".png")));
    }
    ParcourirMenus();
  }
  for (QAction* A : ActionsBarre()) {
    SCOPED_TRACE(Nom(A));
    Rouvrir();
    if (FicheBoutonAffichage()) FicheBoutonAffichage()->Actualiser();
    if (A->isEnabled()) {
      EXPECT_TRUE(Agit([A] { A->trigger(); }, {})) << "sans effet";
    }
  }
  // The bar's buttons, then the buttons of each section's area panel.
  const auto Cliquer = [&](const QList<QPointer<QAbstractButton>>& Liste) {
    for (const QPointer<QAbstractButton>& B : Liste) {
      Rouvrir();
      if (!B || !B->isEnabled() || !B->isVisible()) continue;
      SCOPED_TRACE(B->toolTip().toStdString());
      // A section's button shows its section: another one is on show first.
      if (B == Barre->BtnPlanning || B == Barre->BtnRessource || B == Barre->BtnComptabilite) {
        QTest::mouseClick(B == Barre->BtnComptabilite ? Barre->BtnPlanning : Barre->BtnComptabilite, Qt::LeftButton);
        Traiter();
      }
      EXPECT_TRUE(Agit([B] { QTest::mouseClick(B, Qt::LeftButton); }, {})) << "sans effet";
    }
  };
  Cliquer(Boutons(true));
  for (const auto& [NomSection, Bouton] : Sections) {
    SCOPED_TRACE(NomSection);
    QTest::mouseClick(Bouton, Qt::LeftButton);
    Traiter();
    Cliquer(Boutons(false));
  }
}

// A command that reaches an entry nobody filled is disabled and says so;
// filled, the same command is enabled.
TEST_F(ParcoursCommandes, UneEntreeVideDesactiveSaCommande) {
  const TServicesEcrans Installes = ServicesEcrans();
  ServicesEcrans() = TServicesEcrans{};
  Menu->ApplicationIdle();
  FicheBoutonAffichage()->Actualiser();
  struct TCas {
    const char* Quoi;
    QObject* Commande;
    bool Installee;  // filled by the program's installations
  };
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  const std::vector<TCas> Cas = {
      {"import texte", Menu->ItemImportTexte, bool(Installes.ExecuterImportTxt)},
      {"import calendrier", Menu->ItemImportCalendrier, bool(Installes.ImporterCalendrier)},
      {"export texte", Menu->ItemsExportTexte.front(), bool(Installes.ExecuterExportTxt)},
      {"export calendrier", Menu->ItemExporterCalendrier, bool(Installes.ExecuterExportIcs)},
      {"vente anonyme", Menu->ItemAjouterVente, bool(Installes.VenteRapide)},
      {"vente rapide", Barre->BtnVenteRapide, bool(Installes.VenteRapide)},
      {"audit", Menu->ItemAuditPaiement, bool(Installes.AuditPaiement)},
  };
  const auto Active = [](QObject* O) {
    if (auto* A = qobject_cast<QAction*>(O)) return A->isEnabled();
    return static_cast<QWidget*>(O)->isEnabled();
  };
  const auto Indication = [](QObject* O) {
    if (auto* A = qobject_cast<QAction*>(O)) return A->statusTip();
    return static_cast<QWidget*>(O)->statusTip();
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    EXPECT_FALSE(Active(C.Commande));
    EXPECT_EQ(Indication(C.Commande).toStdString(), TexteEcranAbsent);
  }
  ServicesEcrans() = Installes;
  Menu->ApplicationIdle();
  FicheBoutonAffichage()->Actualiser();
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    EXPECT_EQ(Active(C.Commande), C.Installee);
    EXPECT_EQ(Indication(C.Commande).isEmpty(), C.Installee);
  }
}

// The widest figures the model makes, added to a generated establishment:
// movements of twenty million and more from the till to the bank with
// thirteen-digit pieces (the bank's balance past sixty million, "(d)", the
// till's, "(c)"), and a sale of 1,200 meals on one day (a group's quantity
// past a thousand) paid past twelve million in holiday vouchers ("Chèque
// vacances") and past ten million by card, with pieces of thirteen and
// twelve digits.
void AjouterChiffresLesPlusLarges(TKOVABase& B) {
  const TExercice* Annee = B.ExerciceCourant();
  ASSERT_NE(Annee, nullptr);
  for (int i = 0; i < 3; ++i) {
    TMouvementCompte* M = B.TableMouvementCompte->AjouterMouvement();
    ASSERT_NE(M, nullptr);
    M->SetDate(Annee->Debut + 10 + i);
    M->SetExercice(Annee);
    M->SetCompteCredit(B.TableCompte->CompteCaisse());
    M->SetCompteDebit(B.TableCompte->CompteBanque());
    M->SetJournal(B.TableJournaux->JournalOperationsDiverses());
    M->Montant = 2000000000 + 11111111 * i;
    M->Libelle = "Remise en banque";
    M->NumeroPiece = "26010114461" + std::to_string(10 + i);
  }
  const TJour Jour = Annee->Debut + 20;
  TVente* V = B.TableVente->CreerVente(B.TableHote->HotePosition(0)->Id, Jour, 0);
  ASSERT_NE(V, nullptr);
  TSejour* Sejour = nullptr;
  for (int h = 0; !Sejour && h < B.TableHebergement->Nombre(); ++h)
    Sejour = V->AjouterSejour(Jour, Jour + 2, B.TableHebergement->HebergementPosition(h));
  ASSERT_NE(Sejour, nullptr);
  EXPECT_TRUE(V->FixerRepasJour(B.TableRepas->RepasPosition(0)->Id, Jour + 1, 1200));
  struct TPaiementLarge {
    int32_t Montant;
    uint8_t Nature;
    const char* Piece;
  };
  for (const TPaiementLarge& P :
       {TPaiementLarge{1234567890, 2, "2601011453012"}, TPaiementLarge{1098765432, 1, "260101145301"}}) {
    TSaisiePaiement S;
    S.Montant = P.Montant;
    S.Date = Jour + 3;
    S.NumeroPiece = P.Piece;
    S.Nature = B.TableNaturePaiement->NatureDeType(P.Nature);
    S.CompteBancaire = B.TableCompteBancaire->CompteBancaireParDefaut();
    S.ReleveTVADuJour = true;
    EXPECT_NE(V->AjouterNouveauPaiement(S), nullptr) << P.Piece;
  }
}

// The lists' period set to the year of the day.
void PeriodeAnneeDuJour(TKOVABase& B) {
  int Annee = 0, Mois = 0, Jour = 0;
  DecoderDate(Aujourdhui(), Annee, Mois, Jour);
  B.SetDebutPeriode(PremierJourMois(Annee, 1));
  B.SetFinPeriode(PremierJourMois(Annee + 1, 1) - 1);
}

// The walk of every window of the program, the layout of each checked at
// each screen size (see support/qt/Disposition.h): every screen the
// sections' buttons show in the main window, each with its lists scrolled
// to their end and the first row of its list chosen and opened (the editor
// it opens walked, the sale editor page by page) and each of its side
// panels shown; every window that a command of the menus, of the button
// bar or of a section's buttons opens, and each reference list's editor,
// each of its tabs walked. Each fault is listed with the window, and for a
// grid the column and the text.
class ParcoursFenetres : public ParcoursCommandes {
protected:
  void Garnir(TKOVABase& B) override { AjouterChiffresLesPlusLarges(B); }

  // An edit a double click opened in a cell, left with Esc.
  static void QuitterEditions() {
    for (QWidget* W : QApplication::allWidgets())
      if (auto* L = qobject_cast<TKOVAListe*>(W); L && L->Editeur) QTest::keyClick(L->Editeur, Qt::Key_Escape);
    AttendreFinEditions();
    Traiter();
  }

  // The sale editor's pages, each shown and walked.
  static bool ParcourirPagesVente(QWidget* W, const TEcranDispositionFenetres& E, TRapportDisposition& R) {
    auto* Editeur = qobject_cast<TFicheSelectionSejour*>(W);
    if (!Editeur) return false;
    const QString Contexte = R.Contexte;
    for (TKOVASpeedButton* B : Editeur->BoutonsPages)
      if (B && B->isVisibleTo(Editeur) && B->isEnabled()) {
        QTest::mouseClick(B, Qt::LeftButton);
        TraiterDisposition();
        R.Contexte = Contexte + QStringLiteral(", page «%1»").arg(B->toolTip().isEmpty() ? B->text() : B->toolTip());
        ParcourirOngletsDisposition(Editeur, Editeur, E, R);
      }
    R.Contexte = Contexte;
    return false;
  }

  // The screen the section shows: its lists at their end, the first row of
  // its list chosen, then opened with a double click; each of its side
  // panels shown and hidden.
  // A screen is exercised once per screen size.
  void Exercer(const TAffichage* Section, const QString& Nom, const TEcranDispositionFenetres& E,
               TRapportDisposition& R, QSet<QString>& Exerces) {
    QWidget* Ecran = EcranSousVue(Section);
    if (!Ecran || Exerces.contains(QString::fromLatin1(Ecran->metaObject()->className()))) return;
    Exerces.insert(QString::fromLatin1(Ecran->metaObject()->className()));
    const TEcranDispositionFenetres Plein{E.Largeur, E.Hauteur + BarresDispositionFenetres};
    const QString Taille = QStringLiteral("%1x%2, ").arg(E.Largeur).arg(E.Hauteur);
    // Each of its lists that scrolls shown at its last rows (the latest,
    // often the widest figures), then at its first again.
    QList<QPointer<TKOVAListe>> Defilantes;
    for (TKOVAListe* G : Ecran->findChildren<TKOVAListe*>())
      if (G->isVisible() && G->BarreVerticaleVisible()) Defilantes.append(G);
    if (!Defilantes.empty()) {
      for (const QPointer<TKOVAListe>& G : Defilantes)
        if (G) G->DefilerVers(G->NombreLignes() - 1, G->NombreColonnesFixes());
      Traiter();
      R.Contexte = Taille + Nom + QStringLiteral(", listes à leur fin");
      VerifierFenetreDisposition(Mere, Plein, R);
      for (const QPointer<TKOVAListe>& G : Defilantes)
        if (G) G->DefilerVers(G->NombreLignesFixes(), G->NombreColonnesFixes());
      Traiter();
    }
    if (QPointer<TKOVAListe> L = ListePrincipale(Ecran)) {
      QPoint Centre;
      for (int Ligne = L->NombreLignesFixes(); L && Ligne < std::min(L->NombreLignes(), 8); ++Ligne) {
        Centre = L->RectangleCellule({L->NombreColonnesFixes(), Ligne}).center();
        Disposer([&] { QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre); },
                 Nom + QStringLiteral(", une ligne choisie"), E, R);
        if (!L || L->NombreLignesSelectionnees() > 0) break;
      }
      R.Contexte = Taille + Nom + QStringLiteral(", une ligne choisie");
      ParcourirOngletsDisposition(Mere, Mere, Plein, R);
      if (L)
        Disposer([&] { QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre); },
                 Nom + QStringLiteral(", une ligne ouverte"), E, R,
                 [&](QWidget* W) { return ParcourirPagesVente(W, E, R); });
      QuitterEditions();
    }
    Ecran = EcranSousVue(Section);
    QList<QPointer<TKOVASpeedButton>> Bascules;
    for (TKOVASpeedButton* B : Ecran ? Ecran->findChildren<TKOVASpeedButton*>() : QList<TKOVASpeedButton*>{})
      if (B->objectName().startsWith(QStringLiteral("BtnAff")) && B->isVisible() && B->isEnabled()) Bascules.append(B);
    for (const QPointer<TKOVASpeedButton>& B : Bascules) {
      if (!B || !B->isVisible() || !B->isEnabled()) continue;
      const QString Vue = Nom + QStringLiteral(", vue «%1»").arg(B->toolTip());
      Disposer([&] { QTest::mouseClick(B, Qt::LeftButton); }, Vue, E, R);
      R.Contexte = Taille + Vue;
      ParcourirOngletsDisposition(Mere, Mere, Plein, R);
      if (B && B->isVisible() && B->isEnabled()) Disposer([&] { QTest::mouseClick(B, Qt::LeftButton); }, Vue, E, R);
    }
  }

  void Parcourir(TRapportDisposition& R) {
    // Two bookings of a web site and one that overlaps the first.
    const char* Evenements[][3] = {{"20270705", "20270712", "Réservation Martin-Lefebvre, 2 adultes et 2 enfants"},
                                   {"20270801", "20270808", "Dupont"},
                                   {"20270707", "20270709", "Réservation Bernard"}};
    std::string Ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Essai//FR\r\n";
    int n = 0;
    for (const auto& Ev : Evenements)
      Ics += std::string("BEGIN:VEVENT\r\nUID:essai-") + std::to_string(++n) + "\r\nDTSTART;VALUE=DATE:" + Ev[0] +
             "\r\nDTEND;VALUE=DATE:" + Ev[1] + "\r\nSUMMARY:" + Ev[2] + "\r\nEND:VEVENT\r\n";
    Ics += "END:VCALENDAR\r\n";
    {
      QFile F(QString::fromStdString(Dossier + "reservations.ics"));
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write(Ics.data(), qint64(Ics.size()));
    }
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    ASSERT_NE(Barre, nullptr);
    struct TSection {
      const char* Nom;
      TKOVASpeedButton* Bouton;
      TAffichage* Affichage;
    };
    const std::vector<TSection> Sections = {{"plannings", Barre->BtnPlanning, Affichage->AffichagePlanning},
                                            {"ressources", Barre->BtnRessource, Affichage->AffichageRessource},
                                            {"comptabilité", Barre->BtnComptabilite, Affichage->AffichageComptabilite}};
    for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
      ClasseEcran(E.Largeur, E.Hauteur);
      Mere->resize(E.Largeur, E.Hauteur);
      Traiter();
      // The main window fills the screen, as the program shows it maximized.
      const TEcranDispositionFenetres Plein{E.Largeur, E.Hauteur + BarresDispositionFenetres};
      const auto Fenetre = [&](const QString& Nom) {
        R.Contexte = QStringLiteral("%1x%2, %3").arg(E.Largeur).arg(E.Hauteur).arg(Nom);
        ParcourirOngletsDisposition(Mere, Mere, Plein, R);
      };
      QSet<QString> Exerces;
      for (const TSection& S : Sections) {
        const QString Section = QString::fromUtf8(S.Nom);
        Rouvrir();
        QTest::mouseClick(S.Bouton, Qt::LeftButton);
        Traiter();
        Fenetre(Section);
        // The menus' windows, once: each section shows the same.
        for (QAction* A : S.Bouton == Barre->BtnPlanning ? ActionsMenus() : QList<QAction*>{}) {
          Menu->ApplicationIdle();
          if (A == Menu->ItemQuitter || A == Menu->ItemDebutQuitter || !A->isEnabled()) continue;
          Disposer([A] { A->trigger(); }, Section + QStringLiteral(", menu «%1»").arg(A->text()), E, R);
          Rouvrir();
        }
        // The section's buttons: each screen in the main window, each window.
        for (const QPointer<QAbstractButton>& B : Boutons(false)) {
          Rouvrir();
          if (!B || !B->isEnabled() || !B->isVisible()) continue;
          const QString Nom =
              Section + QStringLiteral(", bouton «%1»").arg(B->toolTip().isEmpty() ? B->text() : B->toolTip());
          Disposer([B] { QTest::mouseClick(B, Qt::LeftButton); }, Nom, E, R);
          Fenetre(Nom);
          Exercer(S.Affichage, Nom, E, R, Exerces);
        }
      }
      for (QAction* A : ActionsBarre()) {
        Rouvrir();
        if (FicheBoutonAffichage()) FicheBoutonAffichage()->Actualiser();
        if (A->isEnabled()) Disposer([A] { A->trigger(); }, QStringLiteral("barre, «%1»").arg(A->text()), E, R);
      }
      for (const QPointer<QAbstractButton>& B : Boutons(true)) {
        Rouvrir();
        if (!B || !B->isEnabled() || !B->isVisible()) continue;
        const QString Nom = QStringLiteral("barre, bouton «%1»").arg(B->toolTip());
        Disposer([B] { QTest::mouseClick(B, Qt::LeftButton); }, Nom, E, R);
        Fenetre(Nom);
      }
      // The units list's rates and tourist-tax views, a unit chosen.
      Rouvrir();
      QTest::mouseClick(Barre->BtnRessource, Qt::LeftButton);
      Traiter();
      for (const QPointer<QAbstractButton>& B : Boutons(false))
        if (B && B->toolTip() == QString::fromUtf8("les hébergements")) QTest::mouseClick(B, Qt::LeftButton);
      Traiter();
      TFicheListeHebergement* Unites = EcranVue<TFicheListeHebergement>(30100000);
      ASSERT_TRUE(Unites && Unites->isVisible());
      QTest::mouseClick(Unites->ListeHebergement, Qt::LeftButton, Qt::NoModifier,
                        Unites->ListeHebergement->RectangleCellule({1, Unites->ListeHebergement->NombreLignesFixes()})
                            .center());
      Traiter();
      for (TKOVASpeedButton* Vue : {Unites->BtnAffTarif, Unites->BtnAffTaxe}) {
        QTest::mouseClick(Vue, Qt::LeftButton);
        Traiter();
        Fenetre(QStringLiteral("hébergements, vue «%1»").arg(Vue->toolTip()));
        // The rates view: the first price cell clicked shows a tariff's
        // history beside the grid.
        TKOVAListe* Grille = Unites->ListeHebergement;
        for (int c = 1; Vue == Unites->BtnAffTarif && c < Grille->NombreColonnes() &&
                        !Unites->PanelAffichage->isVisible();
             ++c) {
          QTest::mouseClick(Grille, Qt::LeftButton, Qt::NoModifier,
                            Grille->RectangleCellule({c, Grille->NombreLignesFixes()}).center());
          Traiter();
        }
        if (Vue == Unites->BtnAffTarif) {
          EXPECT_TRUE(Unites->PanelAffichage->isVisible()) << "no price cell shows a tariff's history";
          Fenetre(QStringLiteral("hébergements, historique d'un tarif"));
        }
      }
      // Each reference list in its editor, as the dialogs' "Gérer la
      // liste..." buttons open it.
      for (int Genre = 0; Genre < NombreGenresListe; ++Genre) {
        Rouvrir();
        Disposer(
            [Genre] {
              bool Modifie = false;
              GererListeArticle(static_cast<uint8_t>(Genre), Modifie, true);
            },
            QStringLiteral("liste de référence %1").arg(Genre), E, R);
      }
      // A calendar file read into its import dialog, with its diagnostics.
      Disposer([this] { Menu->ItemImportCalendrier->trigger(); }, QStringLiteral("import d'un calendrier"), E, R,
               [this](QWidget* W) {
                 if (!qobject_cast<QFileDialog*>(W)) return false;
                 ChoisirFichier(W, Dossier + "reservations.ics");
                 return true;
               });
    }
  }

  static std::string Parcourus(const TRapportDisposition& R) {
    std::string T;
    for (const std::string& P : R.Parcourus) T += "  " + P + "\n";
    return T;
  }
};

// At 1366 x 768 and 1920 x 1080, on the generated establishment holding the
// widest figures, every window of the walk fits and shows its figures and
// column titles whole.
TEST_F(ParcoursFenetres, ChaqueFenetreTientALEcran) {
  TRapportDisposition R;
  Parcourir(R);
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus(R);
  EXPECT_GT(R.Parcourus.size(), 40u) << Parcourus(R);
}

// The same walk on a real-size establishment: the file that
// KOVA_ETABLISSEMENT_REEL names (the ten-year 200-unit one that
// tools/Generer makes), opened from a copy, the file named never written.
// Skipped when the variable names no file. Run by hand, offscreen or under
// X with a window manager:
//   KOVA_ETABLISSEMENT_REEL=/tmp/etablissement-200u-10a-20000h-2026.kov
//     build/dev/tests/test_app --gtest_filter='*SurUnEtablissementReel*'
// The reference lists' editor is as tall as the screen lets it be: the
// offscreen screen is 800 x 800 unless a configuration gives it the walk's
// size, QT_QPA_PLATFORM=offscreen:configfile=ecran.json with
//   {"screens": [{"name": "E", "x": 0, "y": 0, "width": 1366, "height": 768,
//                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
TEST_F(ParcoursFenetres, ChaqueFenetreTientALEcranSurUnEtablissementReel) {
  const QString Fichier = qEnvironmentVariable("KOVA_ETABLISSEMENT_REEL");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  Chemin = CheminBase("Etablissement reel.kov");
  ASSERT_TRUE(QFile::copy(Fichier, QString::fromStdString(Chemin))) << Fichier.toStdString();
  // The lists show the year of the day (the file keeps the period of its
  // first year), the widest pieces and totals.
  ApresOuverture = [](TKOVABase& B) { PeriodeAnneeDuJour(B); };
  Rouvrir();
  TRapportDisposition R;
  Parcourir(R);
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus(R);
}

// Every grid of the main window whose rows can be chosen, reached as the
// walk of the windows reaches them (each section's buttons, each screen's
// lists and the panels a chosen row shows beside them), at 1366 x 768,
// behaves as one: the wheel scrolls it; scrolled half-way as its screen
// shows it first, the first click of a double click leaves the row under
// the mouse where it is (the screen laid out again for the row chosen) and
// the double click opens that row (or edits its cell); a row clicked is
// highlighted; Ctrl+End and Ctrl+Home scroll to the end and the start; the
// totals row under it follows its columns when it scrolls sideways. Each fault is
// listed with the screen's class and the grid's name.
class ParcoursGrilles : public ParcoursCommandes {
protected:
  // The grid's screen: its nearest parent of a class of the program.
  static QString Ecran(const QWidget* W) {
    for (const QWidget* P = W->parentWidget(); P; P = P->parentWidget())
      if (QString Classe = QString::fromLatin1(P->metaObject()->className()); Classe.startsWith(QLatin1Char('T')))
        return Classe;
    return QStringLiteral("?");
  }
  static QString Nom(const TKOVAListe* L) { return Ecran(L) + QLatin1Char('/') + L->objectName(); }

  // The grids on show in the main window whose rows can be chosen.
  QList<QPointer<TKOVAListe>> Grilles() const {
    QList<QPointer<TKOVAListe>> G;
    for (TKOVAListe* L : Mere->findChildren<TKOVAListe*>())
      if (L->isVisible() && L->GenreSelection != TKOVAListe::Sel_Nulle && L->Table &&
          L->NombreLignes() > L->NombreLignesFixes() + 1)
        G.append(L);
    return G;
  }

  void Defaut(const QString& Grille, const char* Quoi) {
    Defauts += Grille + QStringLiteral(" : ") + QString::fromUtf8(Quoi);
  }

  static QRgb Fond(TKOVAListe* L, int Ligne) {
    const QRect R = L->RectangleCellule({L->NombreColonnesFixes(), Ligne});
    return L->grab().toImage().pixel(R.topLeft() + QPoint(1, 1));
  }
  // The row shown whole.
  static bool EnVue(const TKOVAListe* L, int Ligne) {
    return Ligne >= L->LigneHaut && Ligne <= L->LigneBas &&
           L->RectangleCellule({L->NombreColonnesFixes(), Ligne}).bottom() <= L->ZoneCellules.bottom();
  }

  void Molette(const QPointer<TKOVAListe>& L) {
    const QString Ici = Nom(L);
    if (!L->BarreVerticaleVisible()) return;
    L->DefilerVers(L->NombreLignesFixes(), L->ColonneGauche);
    Traiter();
    const int Haut = L->LigneHaut, Choisie = L->LigneSelection(0);
    const QPointF P = L->rect().center();
    QWheelEvent E(P, L->mapToGlobal(P), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    SansFenetres(Messages, [&] { QCoreApplication::sendEvent(L, &E); });
    if (L && L->LigneHaut == Haut && L->LigneSelection(0) == Choisie) Defaut(Ici, "la molette ne la fait pas défiler");
  }

  // A row in view clicked: it is chosen and highlighted.
  void Clic(const QPointer<TKOVAListe>& L) {
    const QString Ici = Nom(L);
    for (int Ligne = std::max(L->LigneHaut, L->NombreLignesFixes()); L && Ligne <= L->LigneBas; ++Ligne) {
      if (L->EstLigneSelectionnee(Ligne) || !EnVue(L, Ligne)) continue;
      const QPoint P = L->RectangleCellule({L->NombreColonnesFixes(), Ligne}).center();
      const QRgb Avant = Fond(L, Ligne);
      SansFenetres(Messages, [&] { QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P); });
      if (!L || L->NombreLignesSelectionnees() == 0) continue;  // a heading, not to be chosen
      const int Cliquee = L->CelluleEnPoint(P).Ligne;
      if (!L->EstLigneSelectionnee(Cliquee) || Fond(L, Cliquee) == Avant)
        Defaut(Ici, "la ligne cliquée n'est pas mise en évidence");
      return;
    }
  }

  void Touches(const QPointer<TKOVAListe>& L) {
    const QString Ici = Nom(L);
    if (!L->BarreVerticaleVisible() || L->NombreLignesSelectionnees() == 0) return;
    SansFenetres(Messages, [&] { QTest::keyClick(L, Qt::Key_End, Qt::ControlModifier); });
    if (L && !EnVue(L, L->NombreLignes() - 1)) Defaut(Ici, "Ctrl+Fin ne montre pas la dernière ligne");
    if (L) SansFenetres(Messages, [&] { QTest::keyClick(L, Qt::Key_Home, Qt::ControlModifier); });
    if (L && L->LigneHaut != L->NombreLignesFixes()) Defaut(Ici, "Ctrl+Début ne montre pas la première ligne");
  }

  // The totals row nearest the grid, as it is scrolled a column sideways.
  void Totaux(const QPointer<TKOVAListe>& L) {
    const QString Ici = Nom(L);
    if (!L->BarreHorizontale) return;
    TKOVAListe* T = nullptr;
    for (QWidget* P = L->parentWidget(); P && !T && P != Mere; P = P->parentWidget())
      for (TKOVAListe* C : P->findChildren<TKOVAListe*>(QStringLiteral("ListeTotaux")))
        if (C->isVisible() && Ecran(C) == Ecran(L)) T = C;
    if (!T) return;
    if (!ParcouruesTotaux.contains(Ici)) ParcouruesTotaux += Ici;
    QPointer<TKOVAListe> Tot = T;
    const auto Ecart = [&] {
      return Tot->mapTo(Mere, QPoint(Tot->OrigineX, 0)).x() - L->mapTo(Mere, QPoint(L->OrigineX, 0)).x();
    };
    const int Avant = Ecart(), Gauche = L->ColonneGauche;
    L->BarreHorizontale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Traiter();
    if (L && Tot && L->ColonneGauche != Gauche && Ecart() != Avant)
      Defaut(Ici, "ses totaux ne suivent pas ses colonnes");
    if (L && L->BarreHorizontale) L->BarreHorizontale->triggerAction(QAbstractSlider::SliderToMinimum);
    Traiter();
  }

  // Scrolled half-way, a row double-clicked: the first click leaves it under
  // the mouse, and the double click opens it or edits its cell.
  void DoubleClic(const QPointer<TKOVAListe>& L) {
    const QString Ici = Nom(L);
    if (!L->BarreVerticaleVisible()) return;
    L->DefilerVers((L->NombreLignesFixes() + L->NombreLignes()) / 2, L->ColonneGauche);
    Traiter();
    ParcouruesDefilees += Ici;
    const int Ligne = std::min(L->LigneHaut + 3, L->LigneBas);
    const QPoint P = L->RectangleCellule({L->NombreColonnesFixes(), Ligne}).center();
    const TKOVAArticle* Visee = L->ArticleLigne(Ligne);
    const TKOVAArticle* Ouverte = nullptr;
    const TKOVAMouseClicEvent Avant = L->SurDoubleClick;
    L->SurDoubleClick = [&, Avant](TKOVAListe* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int C, int Li, int X,
                                   int Y) {
      Ouverte = S->ArticleLigne(Li);
      if (Avant) Avant(S, B, M, C, Li, X, Y);
    };
    bool Defile = false;
    SansFenetres(Messages, [&] {
      QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P);
      if (!L) return;
      Defile = L->ArticleLigne(L->CelluleEnPoint(P).Ligne) != Visee;
      QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, P);
      if (L && L->Editeur) Ouverte = L->ArticleLigne(L->CelluleEditee.Ligne);
    });
    if (L) L->SurDoubleClick = Avant;
    QuitterEditions();
    if (Defile) Defaut(Ici, "le premier clic fait défiler la ligne cliquée hors de la souris");
    if (Ouverte && Ouverte != Visee) Defaut(Ici, "le double clic ouvre une autre ligne que celle double-cliquée");
  }

  static void QuitterEditions() {
    for (QWidget* W : QApplication::allWidgets())
      if (auto* L = qobject_cast<TKOVAListe*>(W); L && L->Editeur) QTest::keyClick(L->Editeur, Qt::Key_Escape);
    AttendreFinEditions();
    Traiter();
  }

  // The grids on show, each once, until the rows chosen show no new one.
  void VerifierGrilles() {
    for (int Passe = 0; Passe < 4; ++Passe) {
      bool Nouvelle = false;
      for (const QPointer<TKOVAListe>& L : Grilles()) {
        if (!L || !L->isVisible() || Parcourues.contains(Nom(L))) continue;
        Parcourues.insert(Nom(L));
        Nouvelle = true;
        for (void (ParcoursGrilles::*Verif)(const QPointer<TKOVAListe>&) :
             {&ParcoursGrilles::Molette, &ParcoursGrilles::DoubleClic, &ParcoursGrilles::Clic,
              &ParcoursGrilles::Touches, &ParcoursGrilles::Totaux})
          if (L && L->isVisible()) (this->*Verif)(L);
      }
      if (!Nouvelle) return;
    }
  }

  // Each section's screens at 1366 x 768; then, the window narrowed so that
  // more grids scroll sideways, their totals rows followed again.
  void Parcourir() {
    Parcourir(1366, &ParcoursGrilles::VerifierGrilles);
    Parcourues.clear();
    Parcourir(900, &ParcoursGrilles::VerifierTotaux);
  }
  void VerifierTotaux() {
    for (const QPointer<TKOVAListe>& L : Grilles())
      if (L && L->isVisible() && !Parcourues.contains(Nom(L))) {
        Parcourues.insert(Nom(L));
        Totaux(L);
      }
  }
  void Parcourir(int Largeur, void (ParcoursGrilles::*Verifier)()) {
    ClasseEcran(Largeur, 768);
    Mere->resize(Largeur, 768);
    Traiter();
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    ASSERT_NE(Barre, nullptr);
    for (TKOVASpeedButton* Section : {Barre->BtnPlanning, Barre->BtnRessource, Barre->BtnComptabilite}) {
      Rouvrir();
      QTest::mouseClick(Section, Qt::LeftButton);
      Traiter();
      for (const QPointer<QAbstractButton>& B : Boutons(false)) {
        Rouvrir();
        if (!B || !B->isEnabled() || !B->isVisible()) continue;
        SansFenetres(Messages, [&] { QTest::mouseClick(B, Qt::LeftButton); });
        (this->*Verifier)();
      }
    }
  }

  QStringList Defauts;
  QSet<QString> Parcourues;
  // The grids scrolled half-way for a double click; those whose totals row
  // was followed sideways.
  QStringList ParcouruesDefilees, ParcouruesTotaux;
};

TEST_F(ParcoursGrilles, ChaqueGrilleSeComporteCommeUne) {
  Parcourir();
  QStringList Vues(Parcourues.begin(), Parcourues.end());
  Vues.sort();
  EXPECT_TRUE(Defauts.empty()) << Defauts.join(QLatin1Char('\n')).toStdString() << "\nParcourues :\n"
                               << Vues.join(QLatin1Char('\n')).toStdString();
  // The chart of accounts scrolls on the small establishment: its double
  // click was tried half-way down.
  EXPECT_TRUE(ParcouruesDefilees.contains(QStringLiteral("TFicheListeCompte/ListeCompte")))
      << ParcouruesDefilees.join(QLatin1Char('\n')).toStdString();
  std::cout << "Défilées pour un double clic :\n  " << ParcouruesDefilees.join(QStringLiteral("\n  ")).toStdString()
            << "\nTotaux suivis :\n  " << ParcouruesTotaux.join(QStringLiteral("\n  ")).toStdString() << "\n";
}

// The same on the real-size establishment that KOVA_ETABLISSEMENT_REEL
// names (a copy opened, the file never written); skipped without it.
TEST_F(ParcoursGrilles, ChaqueGrilleSeComporteCommeUneSurUnEtablissementReel) {
  const QString Fichier = qEnvironmentVariable("KOVA_ETABLISSEMENT_REEL");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  Chemin = CheminBase("Etablissement reel.kov");
  ASSERT_TRUE(QFile::copy(Fichier, QString::fromStdString(Chemin))) << Fichier.toStdString();
  ApresOuverture = [](TKOVABase& B) { PeriodeAnneeDuJour(B); };
  Rouvrir();
  Parcourir();
  QStringList Vues(Parcourues.begin(), Parcourues.end());
  Vues.sort();
  EXPECT_TRUE(Defauts.empty()) << Defauts.join(QLatin1Char('\n')).toStdString() << "\nParcourues :\n"
                               << Vues.join(QLatin1Char('\n')).toStdString();
}

// After the program's own installation (each folder's, as main() calls
// them), every entry of ServicesEcrans is filled: no command of the program
// waits for a window nobody installs. The binding names every entry: an
// entry added to the set and not here does not compile. The same for the
// pages of the options window: each tab shows its page.
TEST(InstallationProgramme, AucuneEntreeDeServicesEcransNEstVide) {
  AssurerApplicationQt();
  ServicesEcrans() = TServicesEcrans{};
  PagesOptions() = TPagesOptions{};
  InstallerEcransDuProgramme();
  auto& [e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15, e16, e17, e18, e19, e20, e21, e22, e23,
         e24, e25, e26, e27, e28, e29, e30] = ServicesEcrans();
  const bool Remplies[] = {
      bool(e0), bool(e1), bool(e2), bool(e3), bool(e4), bool(e5), bool(e6), bool(e7), bool(e8), bool(e9), bool(e10),
      bool(e11), bool(e12), bool(e13), bool(e14), bool(e15), bool(e16), bool(e17), bool(e18), bool(e19), bool(e20),
      bool(e21), bool(e22), bool(e23), bool(e24), bool(e25), bool(e26), bool(e27), bool(e28), bool(e29), bool(e30)};
  const char* const Noms[] = {
      "OuvrirAgenda", "NouvelleReservation", "GererSaisons", "AfficherSaisonPage", "LibererSaisonPage",
      "VueTarifPrestation", "ModifierSelectionVente", "VenteRapide", "AuditPaiement", "AjouterVente", "SaisirDepense",
      "SaisirMouvementCompte", "SaisirTVA", "SaisirCompteBancaire", "SaisirExercice", "SaisirDevise",
      "SaisirReleveTVA", "SaisirReleveBancaire", "ExecuterSaisieModeleExportICS", "AjouterForfait", "AjouterRepas",
      "AjouterSupplement", "OuvrirFactureCoffret", "OuvrirFacturePartenaire", "SaisirHote", "EcrireCourrierModifie",
      "ExecuterImportTxt", "ImporterCalendrier", "ExecuterExportTxt", "ExecuterExportIcs", "ExecuterImportFormulaire"};
  static_assert(std::size(Remplies) == std::size(Noms));
  for (size_t i = 0; i < std::size(Noms); ++i) EXPECT_TRUE(Remplies[i]) << Noms[i];
  for (const TPageOptions& Page : PagesOptions().Pages) EXPECT_TRUE(Page.Creer) << Page.Titre;
  ServicesEcrans() = TServicesEcrans{};
  PagesOptions() = TPagesOptions{};
}

// The entry dialogs on a new record, opened as the program opens them
// (from their command, from "Ajouter" of their list or of a reference list):
// a value typed, then each way out that does not validate (Esc, "Annuler", the
// close box; the same after "Suivant" when it is offered) closes the dialog
// and leaves no record behind but the one "Suivant" kept.
class DialoguesDeSaisie : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    DemarrerProgramme({1366, 768});
    CreerFichier();
    Base()->AvecDepenses = Base()->AvecTableHotes = 1;
    Messages.Vider();
  }
  // The dialog's button of that caption, shown and enabled; nullptr else.
  static TKOVABitBtn* Bouton(QWidget* Fiche, const QString& Legende) {
    for (TKOVABitBtn* B : Fiche->findChildren<TKOVABitBtn*>())
      if (B->text() == Legende && B->isVisible() && B->isEnabled()) return B;
    return nullptr;
  }
  // A value of its own in each field the dialog checks: a rate, a code and a
  // label for a VAT rate, a count for a person level, else a name in the first
  // field that takes text.
  void Taper(QWidget* Fiche) {
    const auto Remplacer = [](QLineEdit* E, const QString& Texte) {
      E->setFocus();
      E->selectAll();
      QTest::keyClicks(E, Texte);
    };
    if (auto* T = qobject_cast<TFicheSaisieTVA*>(Fiche)) {
      Remplacer(T->EditTaux, QStringLiteral("%1,5").arg(++Saisies));
      Remplacer(T->EditCode, QStringLiteral("E%1").arg(Saisies));
      Remplacer(T->EditLibelle, QStringLiteral("Essai %1").arg(Saisies));
      return;
    }
    if (auto* N = qobject_cast<TFicheSaisieTarifParPersonne*>(Fiche)) {
      Remplacer(N->EditNombre, QString::number(10 + ++Saisies));
      return;
    }
    for (QLineEdit* E : Fiche->findChildren<QLineEdit*>())
      if (E->isVisible() && E->isEnabled() && !E->isReadOnly()) {
        E->setFocus();
        QTest::keyClicks(E, QStringLiteral("Essai %1").arg(++Saisies));
        return;
      }
  }
  int Saisies = 0;
};

TEST_F(DialoguesDeSaisie, AnnulerNeLaisseRienEtNeBloqueJamais) {
  TServicesEcrans& S = ServicesEcrans();
  using TSaisie = std::function<void(QWidget*)>;
  struct TCas {
    const char* Nom;
    // Opens the dialog as the program does, Saisie run in it.
    std::function<void(const TSaisie& Saisie)> Ouvrir;
    std::function<int()> Nombre;
  };
  TKOVABase& B = *Base();
  // A dialog opened straight from its command.
  const auto Direct = [](std::function<void()> Commande) {
    return [Commande](const TSaisie& Saisie) {
      QuandModal(Saisie, 2000);
      Commande();
    };
  };
  // A dialog that "Ajouter" of a reference list opens; the list is left
  // with "Annuler" afterwards.
  const auto DepuisListe = [this](uint8_t Genre) {
    return [this, Genre](const TSaisie& Saisie) {
      bool Liste = false;
      QuandModal(
          [&](QWidget* M) {
            auto* L = qobject_cast<TFicheListeArticle*>(M);
            if (!L) return;
            Liste = true;
            QuandModal(Saisie, 2000);
            QTest::mouseClick(L->BtnAjouter, Qt::LeftButton);
            Traiter();
            L->reject();
          },
          4000);
      bool Modifie = false;
      GererListeArticle(Genre, Modifie, true);
      EXPECT_TRUE(Liste) << "no reference list";
    };
  };
  const std::vector<TCas> Cas = {
      {"vente rapide", Direct([&] { S.VenteRapide([] {}); }), [&] { return B.TableVente->Nombre(); }},
      {"dépense", Direct([&] { S.SaisirDepense(true, {}); }), [&] { return B.TableDepense->Nombre(); }},
      {"repas", Direct([&] { S.AjouterRepas([] {}); }), [&] { return B.TableRepas->Nombre(); }},
      {"supplément", Direct([&] { S.AjouterSupplement([] {}); }), [&] { return B.TableSupplement->Nombre(); }},
      {"forfait", Direct([&] { S.AjouterForfait(false, [] {}); }), [&] { return B.TableForfaitSejour->Nombre(); }},
      {"mouvement de caisse", Direct([&] { Mere->AjouterMouvementCompte(B.TableJournaux->JournalCaisse()); }),
       [&] { return B.TableMouvementCompte->Nombre(); }},
      {"hôte", Direct([this] {
         // The contacts of the resources, then their "Ajouter".
         QTest::mouseClick(FicheBoutonAffichage()->BtnRessource, Qt::LeftButton);
         Traiter();
         for (TFicheAffichageRessource* Z : Mere->findChildren<TFicheAffichageRessource*>())
           if (Z->isVisible() && Z->BtnContact && Z->BtnContact->isVisible())
             QTest::mouseClick(Z->BtnContact, Qt::LeftButton);
         Traiter();
         TFicheListeHote* L = FicheListeHote();
         ASSERT_TRUE(L && L->isVisible()) << "no contacts list";
         QTest::mouseClick(L->BtnAjouter, Qt::LeftButton);
       }),
       [&] { return B.TableHote->Nombre(); }},
      {"nature de paiement", DepuisListe(0), [&] { return B.TableNaturePaiement->Nombre(); }},
      {"taux de TVA", DepuisListe(2), [&] { return B.TableTVA->Nombre(); }},
      {"saison", DepuisListe(3), [&] { return B.TableSaison->Nombre(); }},
      {"compte bancaire", DepuisListe(6), [&] { return B.TableCompteBancaire->Nombre(); }},
      {"nombre de personnes", DepuisListe(12), [&] { return B.TableTarifParPersonne->Nombre(); }},
  };
  const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> Sorties = {
      {"Echap", [](QWidget* M) { ToucheModal(M, Qt::Key_Escape); }},
      {"Annuler",
       [](QWidget* M) {
         if (TKOVABitBtn* A = Bouton(M, QStringLiteral("Annuler"))) QTest::mouseClick(A, Qt::LeftButton);
       }},
      {"case de fermeture", [](QWidget* M) { M->close(); }},
  };
  for (const TCas& C : Cas) {
    for (const auto& [Sortie, Sortir] : Sorties) {
      for (const bool Suivant : {false, true}) {
        SCOPED_TRACE(testing::Message() << C.Nom << ", " << Sortie << (Suivant ? ", après Suivant" : ""));
        const int Avant = C.Nombre();
        bool Vu = false, Ferme = false, Garde = false;
        C.Ouvrir(
            [&, Sortir = Sortir](QWidget* M) {
              Vu = true;
              Taper(M);
              if (Suivant) {
                TKOVABitBtn* Suite = Bouton(M, QStringLiteral("Suivant"));
                if (!Suite) {
                  M->close();
                  return;
                }
                // "Suivant" keeps the record unless it says why not.
                const size_t Boites = Messages.Boites.size();
                QTest::mouseClick(Suite, Qt::LeftButton);
                Traiter();
                Garde = Messages.Boites.size() == Boites;
                Taper(M);
              }
              Sortir(M);
              Traiter();
              Ferme = !M->isVisible();
            });
        Traiter();
        ASSERT_TRUE(Vu);
        if (Suivant && !Garde) continue;
        EXPECT_TRUE(Ferme) << "the dialog stayed open";
        EXPECT_EQ(C.Nombre(), Avant + (Garde ? 1 : 0)) << ::testing::PrintToString(Messages.Textes());
        Messages.Vider();
      }
    }
  }
}

}  // namespace

#include "ParcoursCommandesTest.moc"
