// The reference-list editor on screen: driven by double-clicks, typing,
// Enter and Esc, as the user does.
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "SortiesListe.h"
#include "SupportSaisie.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/ModeleExportICS.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"
#include "shell/AffCoffret.h"
#include "shell/AffReference.h"
#include "shell/BandeauCompte.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieLibelle.h"
#include "shell/SaisieTarifParPersonne.h"
#include "shell/ServicesEcrans.h"
#include "support/qt/EditeurGrille.h"

namespace {

class ListeArticle : public TestSaisie {
protected:
  void TearDown() override {
    ServicesEcrans() = TServicesEcrans{};
    TestSaisie::TearDown();
  }

  // The editor on a kind, Action run on it once it is the active modal
  // window; answers GererListeArticle's result.
  bool Gerer(uint8_t Genre, bool& Modifie, const std::function<void(TFicheListeArticle*)>& Action) {
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheListeArticle>(M);
      ASSERT_NE(F, nullptr);
      Action(F);
    });
    return GererListeArticle(Genre, Modifie, true);
  }
  // The data row showing the stored article of that Id.
  static int Ligne(TFicheListeArticle* F, int32_t IdArticle) {
    TTableArticle* T = F->ListeSelection->Table;
    for (int i = 0; i < T->NombreVisibles; ++i)
      if (const TKOVAArticle* A = F->Liste->Article(T->Article(i, T->IndexCourant, false)); A && A->Id == IdArticle)
        return i;
    return -1;
  }
  static QPoint Centre(TFicheListeArticle* F, int Colonne, int Ligne) {
    TKOVAListe* L = F->ListeSelection;
    return L->RectangleCellule({Colonne, Ligne + L->NombreLignesFixes()}).center();
  }
  static void Cliquer(TFicheListeArticle* F, int Colonne, int Ligne) {
    QTest::mouseClick(F->ListeSelection, Qt::LeftButton, Qt::NoModifier, Centre(F, Colonne, Ligne));
    QCoreApplication::processEvents();
  }
  static void DoubleCliquer(TFicheListeArticle* F, int Colonne, int Ligne) {
    QTest::mouseDClick(F->ListeSelection, Qt::LeftButton, Qt::NoModifier, Centre(F, Colonne, Ligne));
    AttendreFinEditions(F->ListeSelection);
    QCoreApplication::processEvents();
  }
  // A double-click on a cell, then the text typed in its editor and the key
  // that ends it.
  static void SaisirCellule(TFicheListeArticle* F, int Colonne, int Ligne, const QString& Texte, Qt::Key Fin) {
    QTimer::singleShot(0, F, [F, Texte, Fin] {
      TEditeurListe* E = F->ListeSelection->Editeur;
      ASSERT_NE(E, nullptr);
      E->selectAll();
      E->del();
      Taper(E, Texte);
      QTest::keyClick(E, Fin);
    });
    DoubleCliquer(F, Colonne, Ligne);
  }
  static void Bouton(TKOVASpeedButton* B) {
    QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, QPoint(B->width() / 2, B->height() / 2));
    QCoreApplication::processEvents();
  }
};

}  // namespace

// A nature renamed in its cell: the name of another refused, Esc leaving it
// as it was, a free name taken; Esc then leaves the editor, which reports
// the change.
TEST_F(ListeArticle, NatureRenommeeDansSaCellule) {
  TTableNaturePaiement& N = *Base->TableNaturePaiement;
  TNaturePaiement* Bon = N.AjouterNatureIcone("Bon", 0, "");
  ASSERT_TRUE(Bon);
  const QString Pris = VersQString(N.NatureParDefaut()->Nom);
  bool Modifie = false;
  const bool Valide = Gerer(GenreNatures, Modifie, [&](TFicheListeArticle* F) {
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Liste des natures paiement"));
    const int L = Ligne(F, Bon->Id);
    ASSERT_GE(L, 0);
    SaisirCellule(F, 1, L, Pris, Qt::Key_Return);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageModificationNom}));
    EXPECT_EQ(Bon->Nom, "Bon");
    SaisirCellule(F, 1, Ligne(F, Bon->Id), QStringLiteral("Bon cadeau"), Qt::Key_Escape);
    EXPECT_EQ(Bon->Nom, "Bon");
    EXPECT_TRUE(F->isVisible());
    EXPECT_EQ(F->Modifie, 0);
    SaisirCellule(F, 1, Ligne(F, Bon->Id), QStringLiteral("Bon cadeau"), Qt::Key_Return);
    EXPECT_EQ(Bon->Nom, "Bon cadeau");
    EXPECT_EQ(F->Modifie, 1);
    // A double-click on the destination sends it to the cash.
    DoubleCliquer(F, 2, Ligne(F, Bon->Id));
    EXPECT_EQ(Bon->Caisse, 1);
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_FALSE(Valide);
  EXPECT_TRUE(Modifie);
  EXPECT_EQ(Base->Modifie, 1);
}

// Enter closes with OK only while a row is chosen; the choice is the stored
// table's selection.
TEST_F(ListeArticle, EntreeSeulementAvecUnChoix) {
  TStatutHote* Curiste = Base->TableStatutHote->StatutSelonIndex(0);
  ASSERT_TRUE(Curiste);
  Base->TableStatutHote->ViderSelection();
  bool Modifie = false;
  const bool Valide = Gerer(GenreStatuts, Modifie, [&](TFicheListeArticle* F) {
    EXPECT_FALSE(F->BtnValider->isEnabled());
    EXPECT_FALSE(F->BtnSupprimer->isEnabled());
    Touche(F, Qt::Key_Return);
    EXPECT_TRUE(F->isVisible());
    Cliquer(F, 0, Ligne(F, Curiste->Id));
    EXPECT_TRUE(F->BtnValider->isEnabled());
    EXPECT_TRUE(F->BtnModifier->isEnabled());
    Touche(F, Qt::Key_Return);
  });
  EXPECT_TRUE(Valide);
  EXPECT_FALSE(Modifie);
  ASSERT_EQ(Base->TableStatutHote->NombreSelectionnes(), 1);
  EXPECT_EQ(Base->TableStatutHote->StatutSelectionne(0), Curiste);
}

// Caption, columns, header rows and size of every kind, shown without being
// run.
TEST_F(ListeArticle, FormeDesGenres) {
  const struct {
    uint8_t Genre;
    const char* Caption;
    std::vector<const char*> Titres;
    int Entetes;
  } Cas[] = {
      {GenreNatures, "Liste des natures paiement", {"", "Libellé", "Destination"}, 1},
      {GenreComptes, "Liste des comptes", {"code", "libellé", "code", "taux"}, 2},
      {GenreTVA, "Liste des TVA", {"code", "libellé", "taux", "code", "libellé"}, 2},
      {GenreSaisons, "Liste des saisons", {"", "Libellé"}, 1},
      {GenreRelevesTVA, "Liste des relevés TVA", {"Code", "Libellé"}, 1},
      {GenreStatuts, "Liste des statuts", {"Libellé"}, 1},
      {GenreComptesBancaires,
       "Liste des comptes bancaires",
       {"code", "libellé", "code", "libellé", "code", "libellé"},
       2},
      {GenreRelevesBancaires, "Liste des relevés bancaires", {"Libellé"}, 1},
      {GenreExercices, "Liste des exercices comptables", {"Libellé", "Début", "Fin"}, 1},
      {GenreDevises, "Liste des devises", {"Symbole", "Libellé"}, 1},
      {GenreModelesICS, "Liste des modéles d'exportation des séjours au format ICS", {"Libellé"}, 1},
      {GenreGenresHebergement, "Genre hébergement", {"Libellé"}, 1},
      {GenreNiveaux, "Nombre de personnes pour tarif par nuitée", {"Nombre"}, 1},
      {GenreCoffrets, "Liste des coffrets-cadeaux", {"Libellé", "Montant"}, 1},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Caption);
    TFicheListeArticle F;
    F.SetAvecCommandes(true);
    F.SetGenre(c.Genre);
    F.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(F.windowTitle(), QString::fromUtf8(c.Caption));
    TKOVAListe* L = F.ListeSelection;
    ASSERT_EQ(L->NombreColonnes(), static_cast<int>(c.Titres.size()));
    for (size_t i = 0; i < c.Titres.size(); ++i)
      EXPECT_EQ(L->Colonne(static_cast<int>(i))->Titre, QString::fromUtf8(c.Titres[i]));
    EXPECT_EQ(L->NombreLignesFixes(), c.Entetes);
    EXPECT_EQ(F.PanelSelection->isVisibleTo(&F), c.Genre == GenreComptes);
    EXPECT_EQ(L->GenreSelection, c.Genre == GenreCoffrets ? TKOVAListe::Sel_MultiLigne : TKOVAListe::Sel_MonoLigne);
    // Every column in view; 12 rows at least.
    EXPECT_GE(F.width(), L->LargeurTotale());
    EXPECT_GE(L->height(), 12 * TFicheListeArticle::HauteurLigne);
  }
  // A long list is sized to what the work area holds.
  TTableCompte& C = *Base->TableCompte;
  for (int i = 0; i < 200; ++i) C.AjouterCompte("62" + std::to_string(1000 + i), "x");
  Base->TableClasseCompte->SelectionnerClasse(5);
  TFicheListeArticle F;
  F.SetAvecCommandes(true);
  F.SetGenre(GenreComptes);
  F.show();
  QCoreApplication::processEvents();
  const int Zone = F.screen()->availableGeometry().height();
  EXPECT_LE(F.height(), Zone);
  EXPECT_GT(F.height(), Zone - 200);
  EXPECT_TRUE(F.ListeSelection->BarreVerticaleVisible());
}

// The base's currency may not be deleted; the command for the articles not
// in use deletes every other one.
TEST_F(ListeArticle, DevisesNonUtilisees) {
  bool Modifie = false;
  Gerer(GenreDevises, Modifie, [&](TFicheListeArticle* F) {
    // The base's currency is the row chosen.
    EXPECT_TRUE(F->BtnSupprimer->isEnabled());
    Bouton(F->BtnSupprimer);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageSuppressionUtilise}));
    EXPECT_EQ(Base->TableDevise->Nombre(), 3);
    Messages.Vider();
    Bouton(F->BtnNonUtile);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer les articles non utilisés ?"}));
    EXPECT_EQ(F->ListeSelection->NombreLignes(), 2);
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_TRUE(Modifie);
  ASSERT_EQ(Base->TableDevise->Nombre(), 1);
  EXPECT_EQ(Base->DeviseCourante()->Nom, "Euro");
}

// A partner's heading never stays chosen; a double-click closes the picker
// only on a gift box.
TEST_F(ListeArticle, CoffretsSeulementLesCoffrets) {
  bool Modifie = false;
  const bool Valide = Gerer(GenreCoffrets, Modifie, [&](TFicheListeArticle* F) {
    static_cast<TTableAffSelectionCoffret&>(*F->Liste->TableAff)
        .Remplir({{"Alpha Coffrets Cadeaux", {{21, "Nuit", 12050}, {22, "Week-end", 30000}}}});
    F->Actualiser();
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      F->grab().save(QString::fromLocal8Bit(D) + "/liste-coffrets.png");
    EXPECT_FALSE(F->BtnAjouter->isEnabled());
    Cliquer(F, 0, 0);
    EXPECT_EQ(F->ListeSelection->NombreLignesSelectionnees(), 0);
    EXPECT_FALSE(F->BtnValider->isEnabled());
    DoubleCliquer(F, 0, 0);
    EXPECT_TRUE(F->isVisible());
    Cliquer(F, 1, 2);
    DoubleCliquer(F, 1, 2);
  });
  EXPECT_TRUE(Valide);
  EXPECT_FALSE(Modifie);
}

// The fiscal years through the accounting dialog (given here): "Ajouter"
// proposes the next calendar year, a double-click modifies.
TEST_F(ListeArticle, ExercicesAjouterEtModifier) {
  std::vector<std::string> Proposes;
  ServicesEcrans().SaisirExercice = [&](std::string& Libelle, TJour& Debut, TJour& Fin) {
    Proposes.push_back(Libelle + " " + DateCourte(Debut) + " " + DateCourte(Fin));
    Libelle += " (bis)";
    return true;
  };
  bool Modifie = false;
  Gerer(GenreExercices, Modifie, [&](TFicheListeArticle* F) {
    Bouton(F->BtnAjouter);
    ASSERT_EQ(F->ListeSelection->NombreLignes(), 3);
    const TExercice* Nouveau = Base->TableExercice->ExerciceSelectionneN(0);
    ASSERT_TRUE(Nouveau);
    EXPECT_EQ(Nouveau->Libelle, "Exercice 2027 (bis)");
    DoubleCliquer(F, 1, Ligne(F, Nouveau->Id));
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_EQ(Proposes, (std::vector<std::string>{"Exercice 2027 01/01/2027 31/12/2027",
                                                "Exercice 2027 (bis) 01/01/2027 31/12/2027"}));
  EXPECT_EQ(Base->TableExercice->ExerciceTrie(1)->Libelle, "Exercice 2027 (bis) (bis)");
  EXPECT_TRUE(Modifie);
}

// A status added through the label dialog: a name taken refused, a free one
// made and chosen.
TEST_F(ListeArticle, StatutAjoute) {
  const int Avant = Base->TableStatutHote->Nombre();
  bool Modifie = false;
  Gerer(GenreStatuts, Modifie, [&](TFicheListeArticle* F) {
    for (const char* Nom : {"curiste", "saisonnier"}) {
      QuandModal([&, Nom](QWidget* M) {
        auto* D = Fiche<TFicheSaisieLibelle>(M);
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->windowTitle(), QStringLiteral("Nouvelle taxe"));
        Taper(D->EditLibelle, QString::fromUtf8(Nom));
        Touche(D, Qt::Key_Return);
      });
      Bouton(F->BtnAjouter);
    }
    // Only Valider gives the new status as the choice: its row clicked,
    // Enter.
    const TStatutHote* Nouveau = Base->TableStatutHote->StatutSelectionne(0);
    ASSERT_NE(Nouveau, nullptr);
    Cliquer(F, 0, Ligne(F, Nouveau->Id));
    Touche(F, Qt::Key_Return);
  });
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageCreationNom}));
  EXPECT_EQ(Base->TableStatutHote->Nombre(), Avant + 1);
  EXPECT_EQ(Base->TableStatutHote->StatutSelectionne(0)->Nom, "saisonnier");
  EXPECT_TRUE(Modifie);
}

// A VAT rate's value typed in the amount dialog; its account chosen in the
// account list opened from its cell.
TEST_F(ListeArticle, TauxEtCompteDeTVA) {
  TTVA* T = Base->TableTVA->TVATriee(0);
  TCompte* Compte = Base->TableCompte->AjouterCompte("44599", "TVA autre");
  ASSERT_TRUE(T && Compte);
  bool Modifie = false;
  Gerer(GenreTVA, Modifie, [&](TFicheListeArticle* F) {
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieMontant>(M);
      ASSERT_NE(D, nullptr);
      D->EditMontant->selectAll();
      QTest::keyClicks(D->EditMontant, QStringLiteral("8,5"));
      Touche(D, Qt::Key_Return);
    });
    DoubleCliquer(F, 2, Ligne(F, T->Id));
    EXPECT_EQ(T->Taux(), 850);
    // The account list opens on class 4.
    QuandModal([&](QWidget* M) {
      auto* Comptes = Fiche<TFicheListeArticle>(M);
      ASSERT_NE(Comptes, nullptr);
      ASSERT_NE(Comptes, F);
      EXPECT_EQ(Comptes->CBClasse->currentText().left(2), QStringLiteral("4-"));
      Cliquer(Comptes, 1, Ligne(Comptes, Compte->Id));
      Touche(Comptes, Qt::Key_Return);
    });
    DoubleCliquer(F, 4, Ligne(F, T->Id));
    EXPECT_EQ(T->Compte(), Compte);
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_TRUE(Modifie);
}

// A season's colour chosen in the colour dialog from its cell.
TEST_F(ListeArticle, CouleurDeSaison) {
  TSaison* S = Base->TableSaison->SaisonSelonIndex(0);
  bool Modifie = false;
  Gerer(GenreSaisons, Modifie, [&](TFicheListeArticle* F) {
    QuandModal([&](QWidget* M) {
      auto* D = qobject_cast<QColorDialog*>(M);
      ASSERT_NE(D, nullptr);
      D->setCurrentColor(QColor(0x12, 0x34, 0x56));
      D->accept();
    });
    DoubleCliquer(F, 0, Ligne(F, S->Id));
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_EQ(S->Couleur, 0x563412);
  EXPECT_TRUE(Modifie);
}

// A person level added through the persons-count dialog; the export models
// made and dropped with their editor's answer.
TEST_F(ListeArticle, NiveauxEtModeles) {
  bool Modifie = false;
  Gerer(GenreNiveaux, Modifie, [&](TFicheListeArticle* F) {
    EXPECT_EQ(F->ListeSelection->NombreLignes(), 2);
    EXPECT_FALSE(F->BtnModifier->isEnabled());
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieTarifParPersonne>(M);
      ASSERT_NE(D, nullptr);
      Touche(D, Qt::Key_Return);  // the count proposed: 1
    });
    Bouton(F->BtnAjouter);
    EXPECT_EQ(F->ListeSelection->NombreLignes(), 3);
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_TRUE(Modifie);
  EXPECT_EQ(Base->TableTarifParPersonne->Nombre(), 2);

  int Reponses = 0;
  ServicesEcrans().ExecuterSaisieModeleExportICS = [&](const std::string& Caption, TModeleExportICS& M) {
    EXPECT_EQ(Caption, "Ajouter un modèle :");
    Base->TableModeleExportICS->Renommer(&M, "Export " + std::to_string(++Reponses));
    return Reponses == 1;
  };
  Modifie = false;
  Gerer(GenreModelesICS, Modifie, [&](TFicheListeArticle* F) {
    Bouton(F->BtnAjouter);
    Bouton(F->BtnAjouter);
    Touche(F, Qt::Key_Return);
  });
  EXPECT_TRUE(Modifie);
  ASSERT_EQ(Base->TableModeleExportICS->Nombre(), 2);
  EXPECT_EQ(Base->TableModeleExportICS->GetModeleSelectionne(0)->Nom, "Export 1");
}

// The bank accounts: a number typed in its cell marks the base, not the
// editor's report; the current account, when in use, may not be deleted;
// "Supprimer" on the other deletes it once confirmed.
TEST_F(ListeArticle, ComptesBancairesDansLEditeur) {
  TTableCompteBancaire& T = *Base->TableCompteBancaire;
  TCompteBancaire* Deux = T.AjouterCompteBancaire();
  ASSERT_TRUE(Deux && T.ChangerNumero(Deux, "2"));
  const int32_t IdDefaut = Base->CompteBancaireDefaut()->Id;
  // A partner pays through the default account.
  ASSERT_TRUE(Base->TablePartenaireRMS->AjouterPartenaire("Agence"));
  ASSERT_EQ(Base->TablePartenaireRMS->PartenaireParNom(0)->IdCompteBancaire, IdDefaut);
  T.ViderSelection();
  Base->Modifie = 0;
  bool Modifie = false;
  const bool Valide = Gerer(GenreComptesBancaires, Modifie, [&](TFicheListeArticle* F) {
    TKOVAListe* L = F->ListeSelection;
    auto Texte = [&](int Ligne) { return F->Liste->Texte(L->ArticleLigne(Ligne + L->NombreLignesFixes()), 0); };
    ASSERT_EQ(Texte(0), "2");
    ASSERT_EQ(Texte(1), "0001");
    SaisirCellule(F, 0, 0, QStringLiteral("12"), Qt::Key_Return);
    EXPECT_EQ(Deux->Numero, "12");
    EXPECT_EQ(F->Modifie, 0);
    EXPECT_EQ(Base->Modifie, 1);
    // Shorter numbers first: "12" before "0001", the default account, in use.
    ASSERT_EQ(Texte(0), "12");
    ASSERT_EQ(Texte(1), "0001");
    Cliquer(F, 1, 1);
    Messages.Vider();
    Bouton(F->BtnSupprimer);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageSuppressionUtilise}));
    EXPECT_TRUE(T.IdExiste(IdDefaut));
    // The other one.
    const int32_t IdDeux = Deux->Id;
    Cliquer(F, 1, 0);
    Messages.Vider();
    Bouton(F->BtnSupprimer);
    EXPECT_FALSE(T.IdExiste(IdDeux));
    EXPECT_EQ(L->NombreLignes() - L->NombreLignesFixes(), 1);
    EXPECT_EQ(F->Modifie, 1);
    Touche(F, Qt::Key_Escape);
  });
  EXPECT_FALSE(Valide);
  EXPECT_TRUE(Modifie);
}

// Only "Valider" chooses: a row clicked and renamed in the list, then
// "Annuler", Esc or the close box, and the stored choice (which callers
// read, and which is the current bank account, statement or fiscal year)
// is the one the list found; "Valider" makes it the row clicked. Every kind
// a form opens to choose a row.
TEST_F(ListeArticle, SeulValiderChoisit) {
  TCompteBancaire* Deux = Base->TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_TRUE(Deux && Base->TableCompteBancaire->ChangerNumero(Deux, "2"));
  ASSERT_TRUE(Base->TableSaison->CreerSaison("Haute", 0x0000FF));
  for (const char* Nom : {"Export A", "Export B"})
    ASSERT_TRUE(Base->TableModeleExportICS->Renommer(Base->TableModeleExportICS->AjouterModele(), Nom));
  Base->TableClasseCompte->SelectionnerClasse(5);
  ASSERT_TRUE(Base->TableExercice->AjouterAnneeCivile(2027));
  int n = 0;
  for (const uint8_t Genre :
       {GenreNatures, GenreComptes, GenreTVA, GenreSaisons, GenreRelevesTVA, GenreStatuts, GenreComptesBancaires,
        GenreRelevesBancaires, GenreExercices, GenreDevises, GenreModelesICS, GenreGenresHebergement}) {
    for (const TSortieListeNommee& S : SortiesListe) {
      TListeReference L(Genre);
      SCOPED_TRACE(testing::Message() << L.Caption() << ", " << S.Nom);
      // The first row the list shows chosen beforehand.
      L.Remplir();
      TTableArticle* T = L.Table();
      ASSERT_GT(T->NombreVisibles, 1);
      L.TableStockee()->SelectionnerSeul(L.Article(T->Article(0, T->IndexCourant, false))->Id);
      const std::vector<int32_t> Avant = L.Choix();
      int32_t Clique = 0;
      bool Modifie = false;
      const bool Valide = Gerer(Genre, Modifie, [&](TFicheListeArticle* F) {
        Clique = ChoisirAutreLigneEtSortir(F, S.Sortie, "Autre " + std::to_string(++n));
      });
      ASSERT_NE(Clique, 0);
      EXPECT_EQ(Valide, S.Sortie == TSortieListe::Valider);
      EXPECT_EQ(L.Choix(), Valide ? std::vector<int32_t>{Clique} : Avant);
    }
  }
}

// The account strip's "Gérer la liste...": the account shown changes, and
// its host hears of it, only on "Valider", even when another screen left
// another account chosen and a row was renamed in the list.
TEST_F(ListeArticle, LeBandeauDuCompteNeChoisitQueSurValider) {
  TTableCompte& C = *Base->TableCompte;
  Base->TableClasseCompte->SelectionnerClasse(5);
  TCompte* Montre = C.AjouterCompte("6069001", "Fournitures");
  TCompte* Autre = C.AjouterCompte("6069002", "Entretien");
  ASSERT_TRUE(Montre && Autre);
  int n = 0;
  for (const TSortieListeNommee& S : SortiesListe) {
    SCOPED_TRACE(S.Nom);
    TFicheAffichageCompte Bandeau;
    Bandeau.SetCompte(Montre);
    int Signaux = 0;
    Bandeau.SurModification = [&Signaux](QObject*) { ++Signaux; };
    Bandeau.show();
    QCoreApplication::processEvents();
    C.SelectionnerSeul(Autre->Id);
    int32_t Clique = 0;
    QuandFenetre<TFicheListeArticle>([&](TFicheListeArticle* F) {
      Clique = ChoisirAutreLigneEtSortir(F, S.Sortie, "Autre " + std::to_string(++n), {Montre->Id});
    });
    Bouton(Bandeau.BtnCompte);
    ASSERT_NE(Clique, 0);
    ASSERT_NE(Bandeau.Compte, nullptr);
    const bool Valide = S.Sortie == TSortieListe::Valider;
    EXPECT_EQ(Bandeau.Compte->Id, Valide ? Clique : Montre->Id);
    EXPECT_EQ(Signaux, Valide ? 1 : 0);
  }
}
