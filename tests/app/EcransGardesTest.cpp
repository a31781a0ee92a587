// The books' screens opened through the main window's commands on a
// generated establishment of two years: a screen is built once when it is
// shown, and its table kept with the open file (the general ledger, the
// statements, the journals, an account's movements), so that a refresh
// after a change, another year and back, or the view shown again bring the
// kept table up to date instead of making it anew. A table computed opens
// the progress window ("Traitement en cours", an account's movements
// "Traitement des résultats"); one kept as it is does not: the recorded
// progress window counts the computations.
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <map>

#include "SupportApp.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Patience.h"
#include "accounting/AffDetailBilan.h"
#include "accounting/AffDetailResultat.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffTaxe.h"
#include "accounting/AffichageExercice.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "accounting/AffichageMouvementCompte.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "accounting/Comptabilite.h"
#include "accounting/DetailCompteBilan.h"
#include "accounting/DetailCompteResultat.h"
#include "accounting/ListeBilan.h"
#include "accounting/ListeEcriture.h"
#include "accounting/ListeGrandLivre.h"
#include "accounting/ListeJournaux.h"
#include "accounting/ListeMouvementCaisse.h"
#include "accounting/ListeReleveBancaire.h"
#include "accounting/ListeReleveTVA.h"
#include "accounting/ListeResultat.h"
#include "exchange/Echanges.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GrandLivre.h"
#include "planning/Planning.h"
#include "sales/Ventes.h"
#include "shell/AffBancaire.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"

namespace {

class EcransGardes : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    DemarrerProgramme({1280, 800});
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Annees = 2;
    T.Hotes = 60;
    T.Noms = 12;
    const std::string Chemin = CheminBase("Etablissement.kov");
    ASSERT_TRUE(generation::Generer(T)->Enregistrer(Chemin));
    OuvrirFichier(Chemin);
    ASSERT_NE(Base(), nullptr);
    ASSERT_GE(Base()->TableExercice->Nombre(), 2);
  }

  // The tables computed while Action runs (their progress windows).
  int Calculs(const std::function<void()>& Action) {
    const size_t Avant = Patience.Titres.size();
    Action();
    Traiter();
    int N = 0;
    for (size_t i = Avant; i < Patience.Titres.size(); ++i) N += Patience.Titres[i] == FTitre;
    return N;
  }
  // What the progress window of the table's computation says.
  std::string FTitre = "Traitement en cours";

  // The main window's command of the ledger.
  void Commande() { FicheBoutonAffichage()->CmdResultatClic(2); }

  // The ledger shown is the one computed anew from the base.
  void LeLivreEstJuste(const char* Quand) {
    SCOPED_TRACE(Quand);
    TFicheListeGrandLivre* P = FicheListeGrandLivre();
    ASSERT_NE(P, nullptr);
    TTableData Neuf;
    Neuf.BaseDonnees = Base();
    Neuf.Calculer();
    const TTableData& T = P->Table();
    ASSERT_EQ(T.Nombre(), Neuf.Nombre());
    ASSERT_GT(T.Nombre(), 0);
    EXPECT_EQ(P->ListeGrandLivre->NombreLignes(), T.Nombre());
    for (int i = 0; i < T.Nombre(); ++i) {
      const TData& a = *T.Ligne(i);
      const TData& b = *Neuf.Ligne(i);
      ASSERT_EQ(std::tie(a.Genre, a.NumeroCompte(), a.LibellePiece(), a.Date, a.Debit, a.Credit, a.Solde),
                std::tie(b.Genre, b.NumeroCompte(), b.LibellePiece(), b.Date, b.Debit, b.Credit, b.Solde))
          << "row " << i;
    }
  }

  void ChoisirAnnee(TExercice* E) {
    FicheListeGrandLivre()->Selecteur->CBExerciceSelect(Base()->TableExercice->Position(E, 0, false));
  }
};

// What the window shows of a widget (its backing store): after a refresh
// that repaints only some cells, the same as the widget painted anew.
QImage Montre(QWidget& W) {
  const QPoint P = W.mapTo(W.window(), QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(W.window()->winId(), P.x(), P.y(), W.width(), W.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}
QImage Neuve(QWidget& W) { return W.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The paints of some widgets: how many, and their region.
struct TEspionPeinture : QObject {
  std::map<QObject*, int> Peintures;
  std::map<QObject*, QRegion> Zones;
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Paint) {
      ++Peintures[O];
      Zones[O] += static_cast<QPaintEvent*>(E)->region();
    }
    return false;
  }
  void Vider() {
    Peintures.clear();
    Zones.clear();
  }
};

TEST_F(EcransGardes, LeGrandLivreEstConstruitUneFoisPuisGardeTantQueLeFichierEstOuvert) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  TExercice* Avant = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 2);
  B.TableExercice->SelectionnerSeul(Dernier->Id);

  // Opened through the main window's command: one computation.
  EXPECT_EQ(Calculs([&] { Commande(); }), 1);
  LeLivreEstJuste("opened");
  TTableData* Garde = &FicheListeGrandLivre()->Table();

  // The program's refresh after a payment's amount changed as the payment
  // dialog changes it: the kept ledger brought up to date.
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= Dernier->Debut && p->Montant() > 100 && p->Vente())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  EXPECT_EQ(Calculs([&] {
              B.TablePaiement->FixerMontant(Paiement, Paiement->Montant() - 100);
              Affichage->ActualiserAffichage();
            }),
            0);
  LeLivreEstJuste("after a payment's change");
  EXPECT_EQ(&FicheListeGrandLivre()->Table(), Garde);

  // Another year picked in the page's selector, then back.
  EXPECT_EQ(Calculs([&] { ChoisirAnnee(Avant); }), 1);
  LeLivreEstJuste("the year before");
  EXPECT_EQ(Calculs([&] { ChoisirAnnee(Dernier); }), 0);
  LeLivreEstJuste("back");

  // Another screen, then the ledger again through the command, twice.
  FicheBoutonAffichage()->CmdFinanceClick(0);
  Traiter();
  EXPECT_EQ(FicheListeGrandLivre(), nullptr);
  EXPECT_EQ(Calculs([&] { Commande(); }), 0);
  EXPECT_EQ(Calculs([&] { Commande(); }), 0);
  LeLivreEstJuste("shown again");

  // Another file: nothing of the ledger kept for it.
  const std::string Chemin = B.NomFichier + B.Nom;
  SansFenetres(Messages, [&] { Mere->FermerBase(); });
  SansFenetres(Messages, [&] {
    PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Chemin);
    Traiter();
  });
  ASSERT_NE(Base(), nullptr);
  Base()->TableExercice->SelectionnerSeul(Base()->TableExercice->ExerciceTrie(Base()->TableExercice->Nombre() - 1)->Id);
  EXPECT_EQ(Calculs([&] { Commande(); }), 1);
  LeLivreEstJuste("in the file opened again");
}

// Each books screen shown through the main window's command, then a
// payment's day changed as the payment dialog changes it and the program's
// refresh, the year before picked in the screen's selector and the year
// again, another screen and the screen shown again: its table is made
// once, kept with the file, computed when shown, after the change and for
// the other year only, and shows what a table made anew shows. The bank
// statement's movements besides: the statement ticked in the statements
// list, then again, each row's mark its record's, the postings' and the
// pricing stamps left as they were (a tick moves no posting).
TEST_F(EcransGardes, ChaqueEcranDesLivresGardeSaTable) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  TExercice* Avant = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 2);
  auto Position = [&](TExercice* E) { return B.TableExercice->Position(E, 0, false); };
  using TLignes = std::vector<std::string>;
  auto Texte = [](auto... Champs) {
    std::string t;
    ((t += Champs, t += '|'), ...);
    return t;
  };
  auto Montant = [](int64_t M) { return std::to_string(M); };
  // The rows of an entry listing.
  auto LignesEcritures = [&](const TTableEcriture& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture& e = *T.Ligne(i);
      L.push_back(Texte(Montant(e.Genre), Montant(e.Date), e.Code(), e.NumeroPiece(), e.Libelle(),
                        e.Compte ? e.Compte->Numero : std::string("-"), Montant(e.Debit), Montant(e.Credit),
                        Montant(e.Solde)));
    }
    return L;
  };
  auto LignesBilan = [&](const TTableDataBilan& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TDataBilan& d = *T.LigneTriee(i);
      L.push_back(Texte(d.LibelleActif, d.BrutActif, d.AmortissementActif, d.NetActif, d.NetActifPrecedent,
                        d.LibellePassif, d.MontantPassif, d.MontantPassifPrecedent));
    }
    return L;
  };
  auto LignesResultat = [&](const TTableDataResultat& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TDataResultat& d = *T.LigneTriee(i);
      L.push_back(Texte(d.LibelleCharge, d.MontantCharge, d.MontantChargePrecedent, d.LibelleProduit, d.MontantProduit,
                        d.MontantProduitPrecedent));
    }
    return L;
  };
  auto LignesLivre = [&](const TTableData& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TData& d = *T.Ligne(i);
      L.push_back(Texte(Montant(d.Genre), d.NumeroCompte(), d.LibellePiece(), Montant(d.Date), Montant(d.Debit),
                        Montant(d.Credit), Montant(d.Solde)));
    }
    return L;
  };
  auto LignesCaisse = [&](const TTableAffMouvementCaisse& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffMouvementCaisse& c = *T.Ligne(i);
      L.push_back(Texte(Montant(c.Genre), Montant(c.Origine), Montant(c.IdArticle), c.TexteDate, c.TexteDateMois,
                        c.Libelle, c.NumeroPiece, c.TextePosition, c.TexteEntree, c.TexteSortie,
                        Montant(T.EstSelectionne(c.Id))));
    }
    return L;
  };
  auto LignesBanque = [&](const TTableAffMouvementBancaire& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffMouvementBancaire& m = *T.Ligne(i);
      L.push_back(Texte(Montant(m.Genre), Montant(m.IdArticle), Montant(m.Pointe), Montant(m.PointeEnregistrement()),
                        m.TexteDate, m.TexteFacture, m.NumeroPiece, m.LibelleNature, m.Libelle, m.TexteEntree,
                        m.TexteSortie, m.TextePosition, Montant(T.EstSelectionne(m.Id))));
    }
    return L;
  };
  auto LignesTaxes = [&](const TTableAffTaxe& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffTaxe& t = *T.Element(i);
      L.push_back(Texte(Montant(t.IdVente), Montant(t.IdDepense), Montant(t.MontantCollecte),
                        Montant(t.MontantDeductible), Montant(t.TVACollectee), Montant(t.TVADeductible), t.Cle1, t.Cle2,
                        t.LibelleSousTotal, t.NumeroDocument, t.Piece, t.TexteTaux, t.TexteDatePaiement));
    }
    return L;
  };
  // The VAT statement that holds the payment changed below, and the bank
  // statement of its day.
  const TReleveTVA* Releve = nullptr;
  const TReleveBancaire* ReleveBanque = nullptr;
  TJournal* Ventes = B.TableJournaux->ChercherParGenre(TJournal::GenreVentes);
  TCompte* Banque = B.TableCompte->ChercherParNumero("5121");
  ASSERT_NE(Ventes, nullptr);
  ASSERT_NE(Banque, nullptr);
  auto Comptabilite = [&](uint8_t SousVue) {
    FicheBoutonAffichage()->CmdFinanceClick(SousVue);
    Traiter();
  };

  // One screen: its command, its table, its rows and those of a table made
  // anew, its selector's pick, and what a change costs it: 0 when the kept
  // table posts again only the documents changed (the ledger, the income
  // statement), 1 when it is computed again in place (the balance sheet
  // from the years' kept ends, the listings of one journal or account for
  // one year).
  struct TCas {
    const char* Nom;
    std::function<void()> Montrer;
    std::function<const void*()> Table;
    std::function<TLignes()> Lignes;
    std::function<TLignes()> Neuves;
    std::function<void(int)> ChoisirAnnee;
    int CalculsApresChangement;
    const char* Titre = "Traitement en cours";
    // A tick of what the screen shows, where it is ticked (none elsewhere).
    std::function<void()> Pointer = nullptr;
  };
  const TCas Cas[] = {
      {"grand livre", [&] { FicheBoutonAffichage()->CmdResultatClic(2); },
       [&]() -> const void* { return &FicheListeGrandLivre()->Table(); },
       [&] { return LignesLivre(FicheListeGrandLivre()->Table()); },
       [&] {
         TTableData T;
         T.BaseDonnees = &B;
         T.Calculer();
         return LignesLivre(T);
       },
       [&](int P) { FicheListeGrandLivre()->Selecteur->CBExerciceSelect(P); }, 0},
      {"bilan", [&] { FicheBoutonAffichage()->CmdResultatClic(0); },
       [&]() -> const void* { return FicheListeBilan()->DataBilan; },
       [&] { return LignesBilan(*FicheListeBilan()->DataBilan); },
       [&] {
         TTableDataBilan T(&B);
         T.SetExercice(B.ExerciceCourant());
         return LignesBilan(T);
       },
       [&](int P) { FicheListeBilan()->SelecteurExercice->CBExerciceSelect(P); }, 1},
      {"compte de résultat", [&] { FicheBoutonAffichage()->CmdResultatClic(1); },
       [&]() -> const void* { return FicheListeResultat()->DataResultat; },
       [&] { return LignesResultat(*FicheListeResultat()->DataResultat); },
       [&] {
         TTableDataResultat T(&B);
         T.SetExercice(B.ExerciceCourant());
         return LignesResultat(T);
       },
       [&](int P) { FicheListeResultat()->SelecteurExercice->CBExerciceSelect(P); }, 0},
      {"journal des ventes",
       [&] {
         B.TableJournaux->SelectionnerSeul(Ventes->Id);
         Comptabilite(10);
       },
       [&]() -> const void* { return &FicheListeJournaux()->Vue->TableEcritures(); },
       [&] { return LignesEcritures(FicheListeJournaux()->Vue->TableEcritures()); },
       [&] {
         TTableEcritureJournal T;
         T.BaseEcritures = &B;
         RemplirEcrituresJournal(T, Ventes);
         return LignesEcritures(T);
       },
       [&](int P) { FicheListeJournaux()->Vue->Selecteur->CBExerciceSelect(P); }, 1},
      {"mouvements du compte 5121",
       [&] {
         B.TableCompte->SelectionnerSeul(Banque->Id);
         Comptabilite(9);
       },
       [&]() -> const void* { return &FicheAffichageMouvementCompte()->TableEcritures(); },
       [&] { return LignesEcritures(FicheAffichageMouvementCompte()->TableEcritures()); },
       [&] {
         TTableEcritureCompte T;
         T.BaseEcritures = &B;
         T.AjouterCompte(Banque);
         T.RemplirComptes();
         return LignesEcritures(T);
       },
       [&](int P) { FicheAffichageMouvementCompte()->Selecteur->CBExerciceSelect(P); }, 1, "Traitement des résultats"},
      // The working period's, which no fiscal year picks.
      {"caisse", [&] { Comptabilite(4); }, [&]() -> const void* { return &FicheListeMouvementCaisse()->Table; },
       [&] { return LignesCaisse(FicheListeMouvementCaisse()->Table); },
       [&] {
         TTableAffMouvementCaisse T;
         T.Remplir(B, false);
         return LignesCaisse(T);
       },
       nullptr, 1},
      // The VAT statement's, which no fiscal year picks either.
      {"relevé de TVA",
       [&] {
         B.TableReleveTVA->SelectionnerSeul(Releve->Id);
         Comptabilite(6);
       },
       [&]() -> const void* { return &FicheListeReleveTVA()->VueTaxe->Table; },
       [&] { return LignesTaxes(FicheListeReleveTVA()->VueTaxe->Table); },
       [&] {
         TTableAffTaxe T;
         T.Remplir(false);
         return LignesTaxes(T);
       },
       nullptr, 1},
      // The bank statement's movements, which no fiscal year picks; the
      // statement ticked in the statements list beside them.
      {"relevé bancaire",
       [&] {
         B.TableReleveBancaire->SelectionnerSeul(ReleveBanque->Id);
         Comptabilite(5);
       },
       [&]() -> const void* { return &FicheAffichageMouvementBancaire()->Table; },
       [&] { return LignesBanque(FicheAffichageMouvementBancaire()->Table); },
       [&] {
         TTableAffMouvementBancaire T;
         T.IdReleve = ReleveBanque->Id;
         T.Remplir(false);
         return LignesBanque(T);
       },
       nullptr, 1, "Traitement en cours",
       [&] {
         TFicheListeReleveBancaire* F = FicheListeReleveBancaire();
         ASSERT_NE(F, nullptr);
         for (int i = 0; i < F->Table.Nombre(); ++i)
           if (F->Table.Ligne(i)->IdReleve == ReleveBanque->Id) F->BasculerPointe(i);
       }},
  };

  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a);
        p->Date() >= Dernier->Debut + 10 && p->Date() + 10 <= Dernier->Fin && p->Montant() > 100 && p->Vente())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  for (int i = 0; i < B.TableReleveTVA->Nombre(); ++i)
    if (auto* r = static_cast<TReleveTVA*>(B.TableReleveTVA->ArticleParPosition(i));
        r->Debut <= Paiement->Date() && Paiement->Date() <= r->Fin)
      Releve = r;
  ASSERT_NE(Releve, nullptr);
  ReleveBanque = B.TableReleveBancaire->ChercherParDate(Paiement->Date(), B.CompteBancaireDefaut());
  ASSERT_NE(ReleveBanque, nullptr);
  int Fois = 0;
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    FTitre = C.Titre;
    B.TableExercice->SelectionnerSeul(Dernier->Id);
    auto Juste = [&](const char* Quand) {
      SCOPED_TRACE(Quand);
      const TLignes Montrees = C.Lignes();
      EXPECT_FALSE(Montrees.empty());
      EXPECT_EQ(Montrees, C.Neuves());
    };
    EXPECT_EQ(Calculs(C.Montrer), 1);
    ASSERT_NE(C.Table(), nullptr);
    const void* Garde = C.Table();
    Juste("shown");

    // Ticked, then again: the marks shown are the records', nothing of the
    // postings moved.
    if (C.Pointer)
      for (const char* Fois : {"ticked", "ticked again"}) {
        SCOPED_TRACE(Fois);
        const uint64_t Passation = B.EstampillePassation(), Prix = B.EstampillePrix();
        const uint8_t Marque = ReleveBanque->Pointe;
        C.Pointer();
        Traiter();
        EXPECT_NE(ReleveBanque->Pointe, Marque);
        EXPECT_EQ(C.Table(), Garde);
        Juste("ticked");
        EXPECT_EQ(B.EstampillePassation(), Passation);
        EXPECT_EQ(B.EstampillePrix(), Prix);
      }

    // A payment's day as the payment dialog sets it, then the refresh.
    EXPECT_EQ(Calculs([&] {
                B.TablePaiement->FixerDate(Paiement, Paiement->Date() + (Fois++ % 2 ? -1 : 1));
                Affichage->ActualiserAffichage();
              }),
              C.CalculsApresChangement);
    EXPECT_EQ(C.Table(), Garde);
    Juste("after a payment's day");
    // Nothing changed: nothing computed.
    EXPECT_EQ(Calculs([&] { Affichage->ActualiserAffichage(); }), 0);

    // The year before, then the year again.
    if (C.ChoisirAnnee) {
      EXPECT_EQ(Calculs([&] { C.ChoisirAnnee(Position(Avant)); }), 1);
      Juste("the year before");
      EXPECT_EQ(Calculs([&] { C.ChoisirAnnee(Position(Dernier)); }), 0);
      EXPECT_EQ(C.Table(), Garde);
      Juste("back");
    }

    // Another screen, then this one again.
    FicheBoutonAffichage()->BtnPlanningMouseUp();
    Traiter();
    EXPECT_EQ(Calculs(C.Montrer), 0);
    EXPECT_EQ(C.Table(), Garde);
    Juste("shown again");
  }
}

// The statements' detail of an account (the bank account's for the balance
// sheet, a product account's for the income statement) opened, then
// opened again: the same rows, kept with the file, not read again; after a
// payment's amount changed as the payment dialog changes it, the rows of
// the year as a table made anew reads them.
TEST_F(EcransGardes, LeDetailDUnCompteEstGardeAvecLeFichier) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  B.TableExercice->SelectionnerSeul(Dernier->Id);
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= Dernier->Debut && p->Montant() > 100 && p->Vente() &&
                                               p->ReleveBancaire())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  using TLignes = std::vector<std::string>;
  auto Lignes = [](const auto& T, int Colonnes, auto Texte) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      std::string t =
          std::to_string(T.Ligne(i)->Genre) + "|" + std::to_string(T.Ligne(i)->Date) + "|" + T.Ligne(i)->Libelle;
      for (int c = 0; c < Colonnes; ++c) t += "|" + Texte(*T.Ligne(i), c);
      L.push_back(t);
    }
    return L;
  };
  // A product account with postings in the year.
  TCompte* Produit = nullptr;
  for (int i = 0; i < B.TableCompte->Nombre() && !Produit; ++i)
    if (auto* c = static_cast<TCompte*>(B.TableCompte->ArticleParPosition(i)); c->Numero.rfind("706", 0) == 0) {
      TTableEcritureResultat T;
      T.SetCompte(c);
      if (T.Nombre() > 0) Produit = c;
    }
  ASSERT_NE(Produit, nullptr);
  TCompte* Banque = Paiement->ReleveBancaire()->Compte();
  ASSERT_NE(Banque, nullptr);

  struct TCas {
    const char* Nom;
    // The window opened: its table and rows.
    std::function<std::pair<const void*, TLignes>()> Ouvrir;
    std::function<TLignes()> Neuves;
  };
  // A detail window opened through Afficher on the account, and a table of
  // its kind made anew over the account.
  auto Detail = [&](const char* Nom, auto* Dialogue, auto* Neuve, TCompte* Compte, int Colonnes, auto Texte,
                    bool (*Afficher)(TCompte*)) {
    using TDialogue = std::remove_pointer_t<decltype(Dialogue)>;
    using TNeuve = std::remove_pointer_t<decltype(Neuve)>;
    return TCas{Nom,
                [=, this] {
                  std::pair<const void*, TLignes> Vu;
                  ScripterModaux({ModalDe<TDialogue>([&](TDialogue* D) {
                    Vu = {&D->Table, Lignes(D->Table, Colonnes, Texte)};
                    D->reject();
                  })});
                  Afficher(Compte);
                  return Vu;
                },
                [=] {
                  TNeuve T;
                  T.SetCompte(Compte);
                  return Lignes(T, Colonnes, Texte);
                }};
  };
  const TCas Cas[] = {
      Detail("bilan", static_cast<TFicheDetailCompteBilan*>(nullptr), static_cast<TTableDetailCompte*>(nullptr), Banque,
             NombreColonnesDetailBilan, TexteColonneDetailBilan, AfficherDetailCompteBilan),
      Detail("compte de résultat", static_cast<TFicheDetailCompteResultat*>(nullptr),
             static_cast<TTableEcritureResultat*>(nullptr), Produit, NombreColonnesDetailResultat,
             TexteColonneDetailResultat, AfficherDetailCompteResultat),
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const auto [Table, Montrees] = C.Ouvrir();
    ASSERT_NE(Table, nullptr);
    EXPECT_FALSE(Montrees.empty());
    EXPECT_EQ(Montrees, C.Neuves());
    // The guests' names changed in place and not reported: the kept rows
    // are not read again (a table made anew heads the sales' pieces with
    // the new names).
    for (TKOVAArticle* a : B.TableHote->Articles) static_cast<THote*>(a)->Nom += "x";
    const auto [Encore, MontreesEncore] = C.Ouvrir();
    EXPECT_EQ(Encore, Table);
    EXPECT_EQ(MontreesEncore, Montrees);
    EXPECT_NE(C.Neuves(), Montrees);

    B.TablePaiement->FixerMontant(Paiement, Paiement->Montant() - 100);
    B.SetModifie(false);
    const auto [Apres, MontreesApres] = C.Ouvrir();
    EXPECT_EQ(Apres, Table);
    EXPECT_EQ(MontreesApres, C.Neuves());
  }
}

// The balance sheet brought up to date after a change repaints the rows
// whose figures moved and nothing else: none after a payment moved by a
// day within the year (no year's end moves), those of the accounts a
// payment's amount moves after that.
TEST_F(EcransGardes, LeBilanNeRepeintQueLesLignesQuiChangent) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  B.TableExercice->SelectionnerSeul(Dernier->Id);
  FicheBoutonAffichage()->CmdResultatClic(0);
  Traiter();
  TFicheListeBilan* P = FicheListeBilan();
  ASSERT_NE(P, nullptr);
  TKOVAListe* G = P->ListeBilan;
  ASSERT_TRUE(G->isVisible());
  struct TEspion : QObject {
    QWidget* Grille = nullptr;
    int Peintures = 0;
    QRegion Zone;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (O == Grille && E->type() == QEvent::Paint) {
        ++Peintures;
        Zone += static_cast<QPaintEvent*>(E)->region();
      }
      return false;
    }
  } Espion;
  Espion.Grille = G;
  G->installEventFilter(&Espion);
  auto Textes = [&] {
    std::vector<std::string> T;
    for (int i = 0; i < P->DataBilan->Nombre(); ++i) {
      const TDataBilan& d = *P->DataBilan->LigneTriee(i);
      T.push_back(d.BrutActif + "|" + d.AmortissementActif + "|" + d.NetActif + "|" + d.NetActifPrecedent + "|" +
                  d.MontantPassif + "|" + d.MontantPassifPrecedent);
    }
    return T;
  };
  auto Ligne = [&](int i) {
    const int L = i + G->NombreLignesFixes();
    return G->RectangleCellule({0, L}).united(G->RectangleCellule({G->NombreColonnes() - 1, L}));
  };
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a);
        p->Date() >= Dernier->Debut + 10 && p->Date() + 10 <= Dernier->Fin && p->Montant() > 100 && p->Vente())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);

  const std::vector<std::string> Avant = Textes();
  B.TablePaiement->FixerDate(Paiement, Paiement->Date() + 1);
  Affichage->ActualiserAffichage();
  Traiter();
  EXPECT_EQ(Textes(), Avant);
  EXPECT_EQ(Espion.Peintures, 0);
  // (The widget painted anew is a paint the spy does not see.)
  G->removeEventFilter(&Espion);
  EXPECT_EQ(Montre(*G), Neuve(*G));
  G->installEventFilter(&Espion);

  B.TablePaiement->FixerMontant(Paiement, Paiement->Montant() - 100);
  Affichage->ActualiserAffichage();
  Traiter();
  const std::vector<std::string> Apres = Textes();
  ASSERT_EQ(Apres.size(), Avant.size());
  EXPECT_GT(Espion.Peintures, 0);
  int Changees = 0;
  for (size_t i = 0; i < Apres.size(); ++i) {
    SCOPED_TRACE(i);
    const QRect R = Ligne(int(i));
    if (R.isEmpty()) continue;
    if (Apres[i] != Avant[i]) {
      ++Changees;
      EXPECT_TRUE(Espion.Zone.contains(R));
    } else {
      EXPECT_FALSE(Espion.Zone.intersects(R.adjusted(0, 1, 0, -1)));
    }
  }
  EXPECT_GT(Changees, 0);
  // The cells repainted show the new figures; those left show what they
  // showed, which is what they show now.
  G->removeEventFilter(&Espion);
  EXPECT_EQ(Montre(*G), Neuve(*G));
}

// The bank screen refreshed after a payment of the statement it shows
// changed: what each grid shows is what it paints anew (the movements, the
// totals, the statements), the statements' list, which did not move, not
// repainted, the totals, which moved, repainted.
TEST_F(EcransGardes, LaBanqueNeRepeintQueCeQuiChange) {
  TKOVABase& B = *Base();
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Montant() > 100 && p->Vente() && p->ReleveBancaire()) {
      Paiement = p;
      break;
    }
  ASSERT_NE(Paiement, nullptr);
  B.TableReleveBancaire->SelectionnerSeul(Paiement->ReleveBancaire()->Id);
  FicheBoutonAffichage()->CmdFinanceClick(5);
  Traiter();
  TFicheAffichageMouvementBancaire* V = FicheAffichageMouvementBancaire();
  TFicheListeReleveBancaire* L = FicheListeReleveBancaire();
  ASSERT_NE(V, nullptr);
  ASSERT_NE(L, nullptr);
  ASSERT_TRUE(V->ListeMouvement->isVisible());
  ASSERT_NE(V->ListeTotaux, nullptr);
  QWidget* Grilles[] = {V->ListeMouvement, V->ListeTotaux, L->ListeReleve};
  TEspionPeinture Espion;
  for (QWidget* G : Grilles) G->installEventFilter(&Espion);
  // The screen refreshed, the grids' paints noted, then what the window
  // shows compared with each grid painted anew (paints the spy does not
  // see).
  struct {
    std::map<QObject*, int> Peintures;
    std::map<QObject*, QRegion> Zones;
  } Vu;
  auto Rafraichir = [&] {
    Espion.Vider();
    Affichage->ActualiserAffichage();
    Traiter();
    Vu.Peintures = Espion.Peintures;
    Vu.Zones = Espion.Zones;
    for (QWidget* G : Grilles) G->removeEventFilter(&Espion);
    for (QWidget* G : Grilles) EXPECT_EQ(Montre(*G), Neuve(*G)) << G->objectName().toStdString();
    for (QWidget* G : Grilles) G->installEventFilter(&Espion);
  };
  // Nothing changed: nothing repainted.
  Rafraichir();
  EXPECT_EQ(Vu.Peintures[V->ListeMouvement], 0);
  EXPECT_EQ(Vu.Peintures[L->ListeReleve], 0);

  const int32_t TotalAvant = V->Table.TotalEntree;
  B.TablePaiement->FixerMontant(Paiement, Paiement->Montant() - 100);
  B.SetModifie(false);
  Rafraichir();
  ASSERT_NE(V->Table.TotalEntree, TotalAvant);
  EXPECT_GT(Vu.Peintures[V->ListeTotaux], 0);
  EXPECT_EQ(Vu.Peintures[L->ListeReleve], 0);
  // The movements: never the whole grid, only cells of the rows that moved.
  EXPECT_FALSE((QRegion(V->ListeMouvement->rect()) - Vu.Zones[V->ListeMouvement]).isEmpty());
  for (QWidget* G : Grilles) G->removeEventFilter(&Espion);
}

// The program's own progress window over the books of a small file: the
// ledger opened, refreshed and another year picked, each in well under the
// window's minimum duration, show no window and disable none.
TEST_F(EcransGardes, UnPetitLivreNeMontrePasLaFenetreDePatience) {
  struct TEspion : QObject {
    int Montrees = 0, Desactivations = 0;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (E->type() == QEvent::Show && qobject_cast<TFichePatience*>(O)) ++Montrees;
      if (E->type() == QEvent::EnabledChange && O->isWidgetType() && static_cast<QWidget*>(O)->isWindow() &&
          !static_cast<QWidget*>(O)->isEnabled())
        ++Desactivations;
      return false;
    }
  } Espion;
  TPatienceQt Fenetre;
  InstallerInterfacePatience(&Fenetre);
  qApp->installEventFilter(&Espion);
  TKOVABase& B = *Base();
  Commande();
  ASSERT_NE(FicheListeGrandLivre(), nullptr);
  Affichage->ActualiserAffichage();
  ChoisirAnnee(B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 2));
  Traiter();
  qApp->removeEventFilter(&Espion);
  InstallerInterfacePatience(&Patience);
  EXPECT_EQ(Espion.Montrees, 0);
  EXPECT_EQ(Espion.Desactivations, 0);
  EXPECT_TRUE(Mere->isEnabled());
}

}  // namespace
