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

#include <functional>
#include <map>

#include "SupportApp.h"
#include "support/BaseEssai.h"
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
#include "accounting/ListeCompte.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "accounting/Comptabilite.h"
#include "accounting/DetailCompteBilan.h"
#include "accounting/DetailCompte.h"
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
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Exercice.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "model/Vente.h"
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
#include "support/MontantPaiement.h"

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

// An account's detail, a line a text: kind, date, label and each column.
template <class TTable, class TTexte>
std::vector<std::string> LignesDetailCompte(const TTable& T, int Colonnes, TTexte Texte) {
  std::vector<std::string> L;
  for (int i = 0; i < T.Nombre(); ++i) {
    std::string t =
        std::to_string(T.Ligne(i)->Genre) + "|" + std::to_string(T.Ligne(i)->Date) + "|" + T.Ligne(i)->Libelle;
    for (int c = 0; c < Colonnes; ++c) t += "|" + Texte(*T.Ligne(i), c);
    L.push_back(t);
  }
  return L;
}

// A product account with postings in the year shown.
TCompte* CompteDeProduitAvecEcritures(TKOVABase& B) {
  for (int i = 0; i < B.TableCompte->Nombre(); ++i)
    if (auto* c = static_cast<TCompte*>(B.TableCompte->ArticleParPosition(i)); c->Numero.rfind("706", 0) == 0) {
      TTableEcritureResultat T;
      T.SetCompte(c);
      if (T.Nombre() > 0) return c;
    }
  return nullptr;
}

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
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= Dernier->Debut && p->Montant() > 100 && p->Vente() &&
        !p->FactureValidee())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  EXPECT_EQ(Calculs([&] {
              EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() - 100));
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
  // statement, the listings of one journal or account for one year), 1
  // when it is computed again in place (the balance sheet from the years'
  // kept ends, the cash, VAT and bank rows).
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
       [&](int P) { FicheListeJournaux()->Vue->Selecteur->CBExerciceSelect(P); }, 0},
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
       [&](int P) { FicheAffichageMouvementCompte()->Selecteur->CBExerciceSelect(P); }, 0, "Traitement des résultats"},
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

// The journals (sales, bank, purchases) and the account listings (the bank
// account's movements and its balance sheet detail, a product account's
// income statement detail) kept with the file, after each kind of change a
// screen makes: a payment's amount, a validated sale's discount (its
// invoice re-issued), an expense's day, a movement deleted, an expense
// deleted, a new sale with a stay and a payment in the year shown and one
// in the year before (which moves the reopening), a new movement of the
// sales journal in the piece of a sale (its day and code), then that
// sale's discount (the piece shared: the movement posted again with the
// sale). Each kept table, shown
// again through its screen (a detail as its window reads it), equals a
// table made anew, row by row. After a document's change it is brought up
// to date, not filled: its rows of the documents not noted keep their Ids,
// and no progress window shows; a change the books take as reaching every
// document (the new sales) or so many of them (the expenses' schedule of
// the one deleted) fills it, as does a posting that falls into a piece of
// a document not noted (the movement put in the sale's piece, in the sales
// journal). A document noted but left out of the update
// leaves its old rows, or none, where a table made anew has its new ones.
TEST_F(EcransGardes, LesJournauxEtLesComptesSuiventChaqueDocumentChange) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  TExercice* Avant = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 2);
  B.TableExercice->SelectionnerSeul(Dernier->Id);
  using TLignes = std::vector<std::string>;
  auto Montant = [](int64_t M) { return std::to_string(M); };
  auto LignesEcritures = [&](const TTableEcriture& T) {
    TLignes L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture& e = *T.Ligne(i);
      L.push_back(Montant(e.Genre) + "|" + Montant(e.Date) + "|" + e.Code() + "|" + e.NumeroPiece() + "|" +
                  e.Libelle() + "|" + (e.Compte ? e.Compte->Numero : std::string("-")) + "|" + Montant(e.Debit) + "|" +
                  Montant(e.Credit) + "|" + Montant(e.Solde) + "|" + TexteColonneJournal(e, cjTVA));
    }
    std::string totaux;
    T.TexteTotalDebit(totaux);
    L.push_back(totaux + "|" + Montant(T.CreditGeneral) + "|" + Montant(T.SoldeGeneral));
    return L;
  };
  auto LignesDetail = [](const auto& T, int Colonnes, auto Texte, std::string Totaux) {
    TLignes L = LignesDetailCompte(T, Colonnes, Texte);
    L.push_back(Totaux);
    return L;
  };
  auto TotauxBilan = [&](const TTableDetailCompte& T) {
    return Montant(T.TotalDebit) + "|" + Montant(T.TotalCredit) + "|" + Montant(T.Solde);
  };
  auto TotauxResultat = [&](const TTableEcritureResultat& T) { return Montant(T.TotalTTC) + "|" + Montant(T.TotalHT); };
  TCompte* Banque = B.TableCompte->ChercherParNumero("5121");
  ASSERT_NE(Banque, nullptr);
  TCompte* Produit = CompteDeProduitAvecEcritures(B);
  ASSERT_NE(Produit, nullptr);

  // One kept table: shown (or read) again, its rows; and a table made anew.
  struct TCas {
    std::string Nom;
    std::function<TLignes()> Montrer;
    std::function<TLignes()> Neuves;
    // The kept table, once shown.
    std::function<const TTableArticle*()> Table;
    // Its fill's progress window; none for a detail.
    const char* Titre = "Traitement en cours";
  };
  std::vector<TCas> Cas;
  for (const uint8_t Genre : {TJournal::GenreVentes, TJournal::GenreBanque, TJournal::GenreAchats}) {
    TJournal* J = B.TableJournaux->ChercherParGenre(Genre);
    ASSERT_NE(J, nullptr);
    Cas.push_back({"journal " + J->Nom,
                   [&, J] {
                     B.TableJournaux->SelectionnerSeul(J->Id);
                     FicheBoutonAffichage()->CmdFinanceClick(10);
                     Traiter();
                     return LignesEcritures(FicheListeJournaux()->Vue->TableEcritures());
                   },
                   [&, J] {
                     TTableEcritureJournal T;
                     T.BaseEcritures = &B;
                     RemplirEcrituresJournal(T, J);
                     return LignesEcritures(T);
                   },
                   [] { return static_cast<const TTableArticle*>(&FicheListeJournaux()->Vue->TableEcritures()); }});
  }
  Cas.push_back({"mouvements du compte 5121",
                 [&] {
                   B.TableCompte->SelectionnerSeul(Banque->Id);
                   FicheBoutonAffichage()->CmdFinanceClick(9);
                   Traiter();
                   return LignesEcritures(FicheAffichageMouvementCompte()->TableEcritures());
                 },
                 [&] {
                   TTableEcritureCompte T;
                   T.BaseEcritures = &B;
                   T.AjouterCompte(Banque);
                   T.RemplirComptes();
                   return LignesEcritures(T);
                 },
                 [] { return static_cast<const TTableArticle*>(&FicheAffichageMouvementCompte()->TableEcritures()); },
                 "Traitement des résultats"});
  std::shared_ptr<TTableDetailCompte> DetailBilan;
  std::shared_ptr<TTableEcritureResultat> DetailResultat;
  // An account's detail, of the balance sheet or of the income statement.
  auto CasDetail = [&](auto& Garde, TCompte* Compte, int Colonnes, auto Texte, auto Totaux) {
    using TTable = typename std::decay_t<decltype(Garde)>::element_type;
    Cas.push_back({"détail du compte " + Compte->Numero,
                   [&Garde, Compte, Colonnes, Texte, Totaux, LignesDetail] {
                     const auto& T = TableDetailCompte(Garde, Compte);
                     return LignesDetail(T, Colonnes, Texte, Totaux(T));
                   },
                   [Compte, Colonnes, Texte, Totaux, LignesDetail] {
                     TTable T;
                     T.SetCompte(Compte);
                     return LignesDetail(T, Colonnes, Texte, Totaux(T));
                   },
                   [&Garde] { return static_cast<const TTableArticle*>(Garde.get()); }, nullptr});
  };
  CasDetail(DetailBilan, Banque, NombreColonnesDetailBilan, TexteColonneDetailBilan, TotauxBilan);
  CasDetail(DetailResultat, Produit, NombreColonnesDetailResultat, TexteColonneDetailResultat, TotauxResultat);

  // What the changes reach, in the year shown unless said.
  auto DansLAnnee = [](const TExercice* E, TJour J) { return E->Debut + 10 <= J && J + 10 <= E->Fin; };
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); DansLAnnee(Dernier, p->Date()) && p->Montant() > 100 && p->Vente() &&
                                               p->ReleveBancaire() && p->ReleveBancaire()->Compte() == Banque &&
                                               !p->FactureValidee())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  TSejour* Sejour = nullptr;
  for (TKOVAArticle* a : B.TableSejour->Articles)
    if (auto* s = static_cast<TSejour*>(a);
        !Sejour && s->Vente() && DansLAnnee(Dernier, s->Vente()->Date) && s->Vente()->Facture())
      Sejour = s;
  ASSERT_NE(Sejour, nullptr);
  if (!Sejour->FactureValidee()) ValiderFacture(B, Sejour->Vente()->Facture());
  ASSERT_TRUE(Sejour->FactureValidee());
  std::vector<TDepense*> Depenses;
  for (TKOVAArticle* a : B.TableDepense->Articles)
    if (auto* d = static_cast<TDepense*>(a); DansLAnnee(Dernier, d->Date) && Depenses.size() < 2) Depenses.push_back(d);
  ASSERT_EQ(Depenses.size(), 2u);
  TMouvementCompte* Mouvement = nullptr;
  for (TKOVAArticle* a : B.TableMouvementCompte->Articles)
    if (auto* m = static_cast<TMouvementCompte*>(a); m->IdExercice == Dernier->Id && DansLAnnee(Dernier, m->Date) &&
                                                      (m->CompteDebit() == Banque || m->CompteCredit() == Banque))
      Mouvement = m;
  ASSERT_NE(Mouvement, nullptr);
  THebergement* Unite = static_cast<THebergement*>(B.TableHebergement->ArticleParPosition(0));
  const int32_t Hote = static_cast<TVente*>(B.TableVente->ArticleParPosition(0))->IdHote;
  auto NouvelleVente = [&](const TExercice* E) {
    const TJour Jour = E->Debut + 40;
    TVente* v = B.TableVente->CreerVente(Hote, Jour, 0);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(B.TableSejour->CreerSejour(v->Facture()->Id, Jour, Jour + 2, Unite), nullptr);
    ASSERT_NE(AjouterPaiement(B, v, 5000), nullptr);
  };
  auto SejoursDe = [](TVente& V) {
    return ListeParcourue<TSejour>([&](void* P, TFonctionParcours F) { return V.PourChaqueSejour(P, F); });
  };
  // The sale whose piece a movement shares.
  TVente* VentePartagee = nullptr;
  for (TKOVAArticle* a : B.TableVente->Articles)
    if (auto* v = static_cast<TVente*>(a); !VentePartagee && v != Sejour->Vente() && DansLAnnee(Dernier, v->Date) &&
                                           v->Facture() && SejoursDe(*v).size() > 0)
      VentePartagee = v;
  ASSERT_NE(VentePartagee, nullptr);
  struct TChangement {
    const char* Nom;
    std::function<void()> Faire;
    // Brought up to date (1), filled (0), either (-1).
    int Garde;
  };
  const TChangement Changements[] = {
      {"paiement", [&] { EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() - 100)); }, true},
      {"remise d'une vente validée",
       [&] {
         EXPECT_TRUE(
             Sejour->Vente()->FixerMontantRemiseHebergement(Sejour, Sejour->MontantRemiseHebergement() + 1000));
       },
       true},
      {"dépense", [&] { EXPECT_TRUE(B.TableDepense->Redater(Depenses[0], Depenses[0]->Date + 3)); }, true},
      {"mouvement supprimé", [&] { EXPECT_TRUE(B.TableMouvementCompte->SupprimerMouvement(Mouvement)); }, true},
      {"dépense supprimée", [&] { EXPECT_TRUE(B.TableDepense->SupprimerDepense(Depenses[1])); }, false},
      {"vente de l'année", [&] { NouvelleVente(Dernier); }, true},
      {"vente de l'année d'avant", [&] { NouvelleVente(Avant); }, true},
      {"mouvement dans la pièce d'une vente",
       [&] {
         TMouvementCompte* m = B.TableMouvementCompte->AjouterMouvement();
         ASSERT_NE(m, nullptr);
         m->SetDate(VentePartagee->Date);
         m->SetExercice(Dernier);
         m->SetCompteCredit(B.TableCompte->ChercherParNumero("101"));
         m->SetCompteDebit(Banque);
         m->SetJournal(B.TableJournaux->JournalVentes());
         m->Montant = 12345;
         m->Libelle = "Apport";
         EXPECT_TRUE(B.TableMouvementCompte->ChangerCle(m, &TMouvementCompte::Code, VentePartagee->Code));
       },
       -1},
      {"remise de la vente à la pièce partagée",
       [&] {
         TSejour* s = SejoursDe(*VentePartagee).front();
         EXPECT_TRUE(VentePartagee->FixerMontantRemiseHebergement(s, s->MontantRemiseHebergement() + 500));
       },
       true},
  };
  // The highest Id of each kept table's rows.
  auto DernierIdLigne = [](const TTableArticle* T) {
    int32_t m = 0;
    for (const TKOVAArticle* a : T->Articles) m = std::max(m, a->Id);
    return m;
  };

  std::vector<int32_t> Ids;
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    FTitre = C.Titre ? C.Titre : "";
    TLignes Montrees;
    EXPECT_EQ(Calculs([&] { Montrees = C.Montrer(); }), C.Titre ? 1 : 0);
    EXPECT_EQ(Montrees, C.Neuves());
    Ids.push_back(DernierIdLigne(C.Table()));
  }
  for (const TChangement& M : Changements) {
    SCOPED_TRACE(M.Nom);
    M.Faire();
    B.SetModifie(false);
    for (size_t i = 0; i < std::size(Cas); ++i) {
      const TCas& C = Cas[i];
      SCOPED_TRACE(C.Nom);
      FTitre = C.Titre ? C.Titre : "";
      TLignes Montrees;
      const int Fois = Calculs([&] { Montrees = C.Montrer(); });
      if (M.Garde >= 0) {
        EXPECT_EQ(Fois, C.Titre && !M.Garde ? 1 : 0);
      }
      if (std::string(M.Nom) == "mouvement dans la pièce d'une vente" && C.Nom == "journal Ventes") {
        EXPECT_EQ(Fois, 1);
      }
      EXPECT_GT(Montrees.size(), 1u);
      EXPECT_EQ(Montrees, C.Neuves());
      const TTableArticle* T = C.Table();
      const bool Gardees = std::any_of(T->Articles.begin(), T->Articles.end(),
                                       [&](const TKOVAArticle* a) { return a->Id <= Ids[i]; });
      if (M.Garde >= 0) {
        EXPECT_EQ(Gardees, M.Garde == 1);
      }
      Ids[i] = DernierIdLigne(T);
    }
  }
}

// The statements' detail of an account (the bank account's for the balance
// sheet, a product account's for the income statement) opened, then
// opened again: the same rows, kept with the file, not read again; after a
// payment's amount changed as the payment dialog changes it (the names put
// back first: the rows kept are brought up to date by the documents noted,
// and a change made in place and not reported is none of them), the rows of
// the year as a table made anew reads them.
TEST_F(EcransGardes, LeDetailDUnCompteEstGardeAvecLeFichier) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  B.TableExercice->SelectionnerSeul(Dernier->Id);
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= Dernier->Debut && p->Montant() > 100 && p->Vente() &&
                                               p->ReleveBancaire() && !p->FactureValidee())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  using TLignes = std::vector<std::string>;
  auto Lignes = [](const auto& T, int Colonnes, auto Texte) { return LignesDetailCompte(T, Colonnes, Texte); };
  TCompte* Produit = CompteDeProduitAvecEcritures(B);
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
    for (TKOVAArticle* a : B.TableHote->Articles) static_cast<THote*>(a)->Nom.pop_back();

    EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() - 100));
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
        p->Date() >= Dernier->Debut + 10 && p->Date() + 10 <= Dernier->Fin && p->Montant() > 100 && p->Vente() &&
        !p->FactureValidee())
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

  EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() - 100));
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
    if (auto* p = static_cast<TPaiement*>(a);
        p->Montant() > 100 && p->Vente() && p->ReleveBancaire() && !p->FactureValidee()) {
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

  const int64_t TotalAvant = V->Table.TotalEntree;
  EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() - 100));
  B.SetModifie(false);
  Rafraichir();
  ASSERT_NE(V->Table.TotalEntree, TotalAvant);
  EXPECT_GT(Vu.Peintures[V->ListeTotaux], 0);
  EXPECT_EQ(Vu.Peintures[L->ListeReleve], 0);
  // The movements: never the whole grid, only cells of the rows that moved.
  EXPECT_FALSE((QRegion(V->ListeMouvement->rect()) - Vu.Zones[V->ListeMouvement]).isEmpty());
  for (QWidget* G : Grilles) G->removeEventFilter(&Espion);
}

// The bank journal and the bank account's movements refreshed after the
// amount of a payment they show changed: each grid shows the new figures
// and what it shows is what it paints anew, yet it repainted only cells of
// the rows that moved, not the whole grid; a refresh with nothing changed
// repaints none of the lines.
TEST_F(EcransGardes, LesJournauxEtLesMouvementsNeRepeignentQueCeQuiChange) {
  TKOVABase& B = *Base();
  TJournal* JournalBanque = B.TableJournaux->ChercherParGenre(TJournal::GenreBanque);
  TCompte* Banque = B.TableCompte->ChercherParNumero("5121");
  ASSERT_NE(JournalBanque, nullptr);
  ASSERT_NE(Banque, nullptr);
  struct TCas {
    const char* Nom;
    std::function<void()> Montrer;
    std::function<TVueEcritures*()> Vue;
  };
  const TCas Cas[] = {
      {"journal de banque",
       [&] {
         B.TableJournaux->SelectionnerSeul(JournalBanque->Id);
         FicheBoutonAffichage()->CmdFinanceClick(10);
       },
       [] { return FicheListeJournaux() ? FicheListeJournaux()->Vue : nullptr; }},
      {"mouvements du compte 5121",
       [&] {
         B.TableCompte->SelectionnerSeul(Banque->Id);
         FicheBoutonAffichage()->CmdFinanceClick(9);
       },
       [] { return static_cast<TVueEcritures*>(FicheAffichageMouvementCompte()); }},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    C.Montrer();
    Traiter();
    TVueEcritures* V = C.Vue();
    ASSERT_NE(V, nullptr);
    TKOVAListe* G = V->ListeMouvement;
    ASSERT_TRUE(G->isVisible());
    // A payment whose entry the grid shows: one of an invoice not
    // validated, whose amount may be typed again; when the grid shows none
    // (its first rows are of validated invoices), the first such payment
    // it lists, dated again as the payment dialog dates it to the day of
    // the first entry shown (a refresh shows the grid from its top).
    std::vector<TPaiement*> Modifiables;
    for (TKOVAArticle* a : B.TablePaiement->Articles)
      if (auto* p = static_cast<TPaiement*>(a);
          p->Montant() > 100 && p->ReleveBancaire() && p->CompteTresorerie() == Banque && !p->FactureValidee())
        Modifiables.push_back(p);
    TPaiement* Paiement = nullptr;
    const auto Chercher = [&](int De, int A) {
      for (int r = De; r < A && !Paiement; ++r) {
        const auto* L = dynamic_cast<const TEcriture*>(G->ArticleLigne(r));
        if (!L || L->Genre != TEcriture::GenreEcriture || !L->Vente) continue;
        for (TPaiement* p : Modifiables)
          if (p->Vente() == L->Vente && p->Date() == L->Date &&
              (L->Debit == p->Montant() || L->Credit == p->Montant())) {
            Paiement = p;
            break;
          }
      }
    };
    const auto Visibles = [&] {
      Paiement = nullptr;
      Chercher(std::max(G->LigneHaut, G->NombreLignesFixes()), G->LigneBas + 1);
    };
    Visibles();
    if (!Paiement) {
      TJour Premier = 0;
      for (int r = std::max(G->LigneHaut, G->NombreLignesFixes()); r <= G->LigneBas && !Premier; ++r)
        if (const auto* L = dynamic_cast<const TEcriture*>(G->ArticleLigne(r));
            L && L->Genre == TEcriture::GenreEcriture)
          Premier = L->Date;
      Chercher(G->NombreLignesFixes(), G->NombreLignes());
      ASSERT_NE(Paiement, nullptr);
      ASSERT_NE(Premier, 0);
      TSaisiePaiement Saisie = SaisiePaiement(*Paiement);
      Saisie.Date = Premier;
      ASSERT_TRUE(EnregistrerPaiement(*Paiement, Saisie));
      B.SetModifie(false);
      Affichage->ActualiserAffichage();
      Traiter();
      Visibles();
      ASSERT_NE(Paiement, nullptr);
    }
    // The chart of accounts beside the account's movements.
    TKOVAListe* Plan = V == static_cast<TVueEcritures*>(FicheAffichageMouvementCompte()) && FicheListeCompte()
                           ? FicheListeCompte()->ListeCompte
                           : nullptr;
    std::vector<QWidget*> Grilles = {G, V->ListeTotaux};
    if (Plan && Plan->isVisible()) Grilles.push_back(Plan);
    TEspionPeinture Espion;
    auto Rafraichir = [&] {
      for (QWidget* W : Grilles) W->installEventFilter(&Espion);
      Espion.Vider();
      Affichage->ActualiserAffichage();
      Traiter();
      for (QWidget* W : Grilles) W->removeEventFilter(&Espion);
      for (QWidget* W : Grilles) EXPECT_EQ(Montre(*W), Neuve(*W)) << W->objectName().toStdString();
    };
    // Nothing changed: no line repainted, of the chart neither.
    Rafraichir();
    EXPECT_EQ(Espion.Peintures[G], 0);
    if (Grilles.size() > 2) {
      EXPECT_EQ(Espion.Peintures[Plan], 0);
    }

    const QImage Avant = Montre(*G);
    EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() - 100));
    B.SetModifie(false);
    Rafraichir();
    EXPECT_NE(Montre(*G), Avant);
    EXPECT_GT(Espion.Peintures[V->ListeTotaux], 0);
    EXPECT_FALSE((QRegion(G->rect()) - Espion.Zones[G]).isEmpty());
    // The chart shows nothing of a payment.
    if (Grilles.size() > 2) {
      EXPECT_EQ(Espion.Peintures[Plan], 0);
    }
    EXPECT_TRUE(EnregistrerMontant(*Paiement, Paiement->Montant() + 100));
    B.SetModifie(false);
    Rafraichir();
  }
}

// The purchases journal refreshed after a change. A payment, which it does
// not show, takes none of its lines out: the grid compares none of its
// cells and repaints none. What it shows read from a record (an account's
// label), or a piece it shows moved to another day, repaints the cells
// that show it. Each time, what the grid shows is what it paints anew, and
// a refresh with nothing changed since compares no cell.
TEST_F(EcransGardes, LeJournalDesAchatsNeCompareSesCellulesQueSiCeQuIlMontrePeutAvoirChange) {
  TKOVABase& B = *Base();
  TJournal* Achats = B.TableJournaux->ChercherParGenre(TJournal::GenreAchats);
  ASSERT_NE(Achats, nullptr);
  B.TableJournaux->SelectionnerSeul(Achats->Id);
  FicheBoutonAffichage()->CmdFinanceClick(10);
  Traiter();
  TFicheListeJournaux* L = FicheListeJournaux();
  ASSERT_TRUE(L && L->Vue);
  TKOVAListe* G = L->Vue->ListeMouvement;
  ASSERT_TRUE(G->isVisible());
  const TExercice* E = B.ExerciceCourant();
  ASSERT_NE(E, nullptr);
  // The first entry shown of an expense with an account, its row.
  int Ligne = -1;
  for (int r = std::max(G->LigneHaut, G->NombreLignesFixes()); r <= G->LigneBas && Ligne < 0; ++r)
    if (const auto* l = dynamic_cast<const TEcriture*>(G->ArticleLigne(r));
        l && l->Genre == TEcriture::GenreEcriture && l->Compte && l->Depense)
      Ligne = r;
  ASSERT_GE(Ligne, 0);
  TCompte* Compte = dynamic_cast<const TEcriture*>(G->ArticleLigne(Ligne))->Compte;
  TDepense* Depense = dynamic_cast<const TEcriture*>(G->ArticleLigne(Ligne))->Depense;
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= E->Debut + 10 && p->Date() + 10 <= E->Fin && p->Vente()) {
      Paiement = p;
      break;
    }
  ASSERT_NE(Paiement, nullptr);
  // The cells' signatures the grid asks.
  int Demandees = 0;
  const TKOVAListe::TSignatureCellule Signature = G->SurSignatureCellule;
  G->SurSignatureCellule = [&Demandees, Signature](int C, int R, std::string& S) {
    ++Demandees;
    Signature(C, R, S);
  };
  TEspionPeinture Espion;
  auto Rafraichir = [&] {
    G->installEventFilter(&Espion);
    Espion.Vider();
    Demandees = 0;
    Affichage->ActualiserAffichage();
    Traiter();
    G->removeEventFilter(&Espion);
  };
  // Each shown cell's signature, by its rectangle: what it paints from.
  auto Cellules = [&] {
    std::vector<std::pair<QRect, std::string>> V;
    for (int r = std::max(G->LigneHaut, G->NombreLignesFixes()); r <= G->LigneBas; ++r)
      for (int c = 0; c < G->NombreColonnes(); ++c) {
        std::string S;
        Signature(c, r - G->NombreLignesFixes(), S);
        V.emplace_back(G->RectangleCellule({c, r}), S);
      }
    return V;
  };
  Rafraichir();
  Rafraichir();

  struct TCas {
    const char* Nom;
    std::function<void()> Changer;
    // Whether a shown cell changes.
    bool Montre;
  };
  const std::string Libelle = Compte->Libelle;
  const TCas Cas[] = {
      {"un paiement, un autre jour", [&] { B.TablePaiement->FixerDate(Paiement, Paiement->Date() + 1); }, false},
      {"le libellé du compte d'une ligne",
       [&] { ASSERT_TRUE(B.TableCompte->ChangerLibelle(Compte, Libelle + " modifié")); }, true},
      {"la dépense d'une ligne, un autre jour",
       [&] { ASSERT_TRUE(B.TableDepense->Redater(Depense, Depense->Date + 1)); }, true},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const auto Avant = Cellules();
    C.Changer();
    B.SetModifie(false);
    Rafraichir();
    const auto Apres = Cellules();
    ASSERT_EQ(Apres.size(), Avant.size());
    int Changees = 0;
    for (size_t i = 0; i < Apres.size(); ++i) {
      if (Apres[i] == Avant[i]) continue;
      ++Changees;
      EXPECT_TRUE((QRegion(Apres[i].first) - Espion.Zones[G]).isEmpty()) << Apres[i].second;
    }
    if (C.Montre) {
      EXPECT_GT(Changees, 0);
    } else {
      EXPECT_EQ(Changees, 0);
      EXPECT_EQ(Demandees, 0);
      EXPECT_EQ(Espion.Peintures[G], 0);
    }
    EXPECT_EQ(Montre(*G), Neuve(*G));
    // The grid painted anew above is compared once more, then no more.
    Rafraichir();
    EXPECT_EQ(Espion.Peintures[G], 0);
    Rafraichir();
    EXPECT_EQ(Demandees, 0);
  }
  EXPECT_EQ(Compte->Libelle, Libelle + " modifié");
  G->SurSignatureCellule = Signature;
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
