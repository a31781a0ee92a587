// The quick sale dialog on the offscreen platform, driven with the mouse
// and the keyboard: "Ajouter" on the meals and supplements pages, PageDown
// to record a sale and start the next, Esc and Enter, the in-place edit of
// a name that keeps the keys; and the counters screen beside its rates.
#include <QTest>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportVente.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/RelationFactureRessource.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/facturation/AffichageFacturation.h"
#include "sales/facturation/SaisieVenteRapide.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/reglement/ListePaiement.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

class VenteRapide : public TestVente {
protected:
  TRepas* Diner = nullptr;
  TSupplement* Cafe = nullptr;

  void SetUp() override {
    TestVente::SetUp();
    // 25,00 of which 20,00 at 10 % and 5,00 (wine) at 20 %; 2,00 at 20 %.
    Diner = Base->TableRepas->NouveauRepas();
    ASSERT_TRUE(Diner && Base->TableRepas->Renommer(Diner, CP("Dîner")));
    Composer(Diner->TarifDuJour(Base->PremierJour()), {{Compte10, 2000}, {Compte20, 500}});
    Cafe = Base->TableSupplement->NouveauSupplement();
    ASSERT_TRUE(Cafe && Base->TableSupplement->Renommer(Cafe, CP("Café")));
    Composer(Cafe->TarifDuJour(Base->PremierJour()), {{Compte20, 200}});
    Base->TableRepas->ViderSelection();
    Base->TableSupplement->ViderSelection();
    Base->Modifie = 0;
  }

  int Ventes() const { return Base->TableVente->Nombre(); }
  // The anonymous sales dated today.
  int VentesAnonymesDuJour() const {
    int n = 0;
    for (int i = 0; i < Base->TableVente->Nombre(); ++i) {
      const auto* V = static_cast<const TVente*>(Base->TableVente->ArticleParPosition(i));
      if (V->IdHote == 0 && V->Date == Aujourdhui()) ++n;
    }
    return n;
  }
  static TKOVAListe* Liste(TFicheSaisieVenteRapide& F) {
    TFrameVenteRessource* R = F.FrameRessource;
    if (!R) return nullptr;
    return R->Genre == 0 ? R->ListeRepas->FListeRessource : R->ListeSupplement->FListeRessource;
  }
  // The row of the list showing that article.
  static int Ligne(TFicheSaisieVenteRapide& F, int32_t Id) {
    TFrameVenteRessource* R = F.FrameRessource;
    if (R->Genre == 0) {
      for (int i = 0; i < R->ListeRepas->TableAff.Nombre(); ++i)
        if (R->ListeRepas->TableAff.Ligne(i)->IdRepas == Id) return i;
    } else {
      for (int i = 0; i < R->ListeSupplement->TableAff.Nombre(); ++i)
        if (R->ListeSupplement->TableAff.Ligne(i)->IdSupplement == Id) return i;
    }
    return -1;
  }
  static QPoint Centre(TKOVAListe* G, int Colonne, int Ligne) {
    return G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()}).center();
  }
  static void Choisir(TFicheSaisieVenteRapide& F, int32_t Id) {
    TKOVAListe* G = Liste(F);
    const int L = Ligne(F, Id);
    ASSERT_GE(L, 0);
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 0, L));
    QCoreApplication::processEvents();
  }
  static void Cle(TFicheSaisieVenteRapide& F, Qt::Key K) {
    QWidget* Cible = F.focusWidget() ? F.focusWidget() : &F;
    QTest::keyClick(Cible, K);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  static void Page(TKOVASpeedButton* B) {
    Clic(B);
    QCoreApplication::processEvents();
  }
};

}  // namespace

// The cashier's evening: a coffee, PageDown, a dinner (added twice: still
// one), PageDown, Esc on the empty third sale: two anonymous sales of today
// stay, each with its one item and the amount of its tariff, all VAT rates
// and the discount included.
TEST_F(VenteRapide, DeuxVentesPuisEchap) {
  const int Avant = Ventes();
  int Enregistrements = 0;
  TFicheSaisieVenteRapide F;
  F.SurEnregistrement = [&](QObject*) { ++Enregistrements; };
  F.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(F.windowTitle(), QStringLiteral("Vente repas (saisie rapide)"));
  // Its billing columns and meals list side by side, on a 768-pixel screen.
  EXPECT_EQ(F.size(), QSize(1280, 690));
  EXPECT_FALSE(F.BtnSuivant->isVisible());
  ASSERT_NE(F.Vente, nullptr);
  EXPECT_EQ(Ventes(), Avant + 1) << "the dialog makes its sale";
  EXPECT_EQ(F.Vente->IdHote, 0);
  EXPECT_EQ(F.Vente->Date, Aujourdhui());
  EXPECT_EQ(F.Page, TFicheSaisieVenteRapide::PageRepas);
  EXPECT_FALSE(F.BtnValider->isEnabled()) << "an empty sale";
  // The billing stands right of "Ajouter", laid out over its whole panel.
  ASSERT_NE(F.FrameRessource, nullptr);
  const TKOVAListe* Lf = F.FrameRessource->Facturation->ListeFacturation;
  EXPECT_TRUE(Lf->isVisible());
  EXPECT_GE(Lf->width(), F.FrameRessource->Facturation->LargeurListe());
  EXPECT_GT(Lf->mapTo(F.FrameRessource, QPoint(0, 0)).x(), F.FrameRessource->BtnAjouterRessource->x());

  // Coffee on the supplements page.
  Page(F.BtnProduit);
  ASSERT_NE(F.FrameRessource, nullptr);
  EXPECT_EQ(F.FrameRessource->Genre, 1);
  EXPECT_EQ(F.FrameRessource->PanelTitreRessource->text(), U8("Les suppléments : "));
  EXPECT_FALSE(F.FrameRessource->BtnAjouterRessource->isEnabled()) << "nothing selected";
  // PageDown on an empty sale does nothing.
  TVente* Premiere = F.Vente;
  Cle(F, Qt::Key_PageDown);
  EXPECT_EQ(F.Vente, Premiere);
  EXPECT_EQ(Ventes(), Avant + 1);
  Choisir(F, Cafe->Id);
  ASSERT_TRUE(F.FrameRessource->BtnAjouterRessource->isEnabled());
  Clic(F.FrameRessource->BtnAjouterRessource);
  EXPECT_EQ(Base->TableRelationFactureSupplement->LigneQuantiteJour(Premiere->Facture()->Id, Cafe->Id, Aujourdhui()),
            1);
  EXPECT_EQ(F.FrameRessource->Facturation->Table.TotalDu, 200);
  EXPECT_TRUE(F.BtnValider->isEnabled());
  Cle(F, Qt::Key_PageDown);
  EXPECT_EQ(Enregistrements, 1);
  EXPECT_EQ(Ventes(), Avant + 2) << "the coffee's sale stays, the next one starts";
  EXPECT_NE(F.Vente, Premiere);
  EXPECT_TRUE(F.Vente->EstVide());
  EXPECT_EQ(F.Page, TFicheSaisieVenteRapide::PageRepas);
  ASSERT_NE(F.FrameRessource, nullptr);
  EXPECT_EQ(F.FrameRessource->Genre, 0);
  EXPECT_EQ(F.FrameRessource->Vente, F.Vente);
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_EQ(Base->Modifie, 1);

  // A dinner, "Ajouter" twice: one dinner.
  TVente* Seconde = F.Vente;
  Choisir(F, Diner->Id);
  Clic(F.FrameRessource->BtnAjouterRessource);
  Clic(F.FrameRessource->BtnAjouterRessource);
  const int32_t IdFacture = Seconde->Facture()->Id;
  EXPECT_EQ(Base->TableRelationFactureRepas->LigneQuantiteJour(IdFacture, Diner->Id, Aujourdhui()), 1);
  const TTableAffFacturation& T = F.FrameRessource->Facturation->Table;
  EXPECT_EQ(T.TotalBrut, 2500);
  EXPECT_EQ(T.TotalDu, 2500);
  // A 10 % discount on the dinner, then "Ajouter" again: still one, the
  // discount kept.
  Seconde->FixerTauxRemiseRepas(Diner->Id, 1000);
  Clic(F.FrameRessource->BtnAjouterRessource);
  EXPECT_EQ(Base->TableRelationFactureRepas->LigneQuantiteJour(IdFacture, Diner->Id, Aujourdhui()), 1);
  EXPECT_EQ(T.TotalBrut, 2500);
  EXPECT_EQ(T.TotalRemise, 250);
  EXPECT_EQ(T.TotalDu, 2250);
  Cle(F, Qt::Key_PageDown);
  EXPECT_EQ(Enregistrements, 2);
  EXPECT_EQ(Ventes(), Avant + 3);

  // Esc on the empty third sale: it goes, the dialog closes.
  Cle(F, Qt::Key_Escape);
  EXPECT_FALSE(F.isVisible());
  EXPECT_EQ(Ventes(), Avant + 2);
  EXPECT_EQ(VentesAnonymesDuJour(), 2);
  EXPECT_EQ(Enregistrements, 2);
  EXPECT_EQ(Premiere->MontantBrut(), 200);
  EXPECT_EQ(Seconde->MontantBrut(), 2500);
}

// While a meal's name is edited in its cell, Esc ends the edit and the
// dialog stays with its sale; Esc afterwards deletes the sale.
TEST_F(VenteRapide, EchapPendantUneEditionEnPlace) {
  const int Avant = Ventes();
  TFicheSaisieVenteRapide F;
  F.show();
  QCoreApplication::processEvents();
  TKOVAListe* G = Liste(F);
  ASSERT_NE(G, nullptr);
  const int L = Ligne(F, Diner->Id);
  bool Editeur = false;
  QTimer::singleShot(0, G, [&] {
    Editeur = G->Editeur != nullptr && G->Editeur->isVisible();
    if (G->Editeur) QTest::keyClick(G->Editeur, Qt::Key_Escape);
  });
  QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 0, L));
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 0, L));
  AttendreFinEditions(G);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Editeur);
  EXPECT_TRUE(F.isVisible());
  EXPECT_EQ(Ventes(), Avant + 1);
  EXPECT_EQ(Diner->Nom, CP("Dîner"));
  Cle(F, Qt::Key_Escape);
  EXPECT_FALSE(F.isVisible());
  EXPECT_EQ(Ventes(), Avant);
}

// Enter keeps a sale that is not empty; "Annuler" keeps one whose invoice
// was validated.
TEST_F(VenteRapide, ValiderEtAnnulerApresValidation) {
  const int Avant = Ventes();
  {
    int Enregistrements = 0;
    TFicheSaisieVenteRapide F;
    F.SurEnregistrement = [&](QObject*) { ++Enregistrements; };
    F.show();
    QCoreApplication::processEvents();
    Cle(F, Qt::Key_Return);
    EXPECT_TRUE(F.isVisible()) << "Enter does nothing on an empty sale";
    Choisir(F, Diner->Id);
    Clic(F.FrameRessource->BtnAjouterRessource);
    Cle(F, Qt::Key_Return);
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(Enregistrements, 1);
    EXPECT_EQ(Ventes(), Avant + 1);
  }
  {
    TFicheSaisieVenteRapide F;
    F.show();
    QCoreApplication::processEvents();
    Choisir(F, Diner->Id);
    Clic(F.FrameRessource->BtnAjouterRessource);
    // The invoice validated as a definitive one, as its page does.
    Base->TableFacture->MarquerDefinitive(F.Vente->Facture());
    ValiderFacture(*Base, F.Vente->Facture());
    Page(F.BtnFacture);
    ASSERT_NE(F.FrameFacture, nullptr);
    EXPECT_TRUE(F.PanelAffichage->isAncestorOf(F.FrameFacture->PanelPrincipal)) << "docked, not a window";
    EXPECT_EQ(F.FrameRessource, nullptr);
    Clic(F.BtnAnnuler);
    QCoreApplication::processEvents();
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(Ventes(), Avant + 2) << "a validated invoice keeps its sale";
  }
}

// A cell of the quick sale being typed (a meal's name, the dinner's
// discount rate, a payment's piece number) when the user goes elsewhere:
// another page, "Valider", "Annuler", the close box, Tab, Shift+Tab, Esc,
// Enter. The edit ends first and what was typed is kept (Esc alone drops
// it, a text that cannot be taken is refused in one box; the dialog
// cancelled then puts back all it wrote); the keys of the cell are the
// cell's, not the dialog's; nothing of the sale is freed under the edit.
TEST_F(VenteRapide, QuitterUneCelluleEnCoursDeSaisie) {
  enum TGrille { NomRepas, Remise, Piece };
  enum class TSortie { AutrePage, Valider, Annuler, CaseFermeture, Echap, Entree, Tab, TabPuisEchap, ShiftTabPuisEchap };
  TRepas* Souper = Base->TableRepas->NouveauRepas();
  ASSERT_TRUE(Souper && Base->TableRepas->Renommer(Souper, "Souper"));
  const char* const NomPris = "Modification impossible.\r\nCe nom est déjà dans la liste.";
  const struct {
    const char* Quoi;
    TGrille Grille;
    TSortie Sortie;
    const char* Texte;
    const char* Garde;  // the cell's value once the edit is over ("" for a sale gone)
    bool VenteGardee;
    bool Ouverte;
    const char* Boite;  // the one box shown, if any
  } cas[] = {
      // The dinner's name, and its kind when a child's.
      {"name: then the Caisse page", NomRepas, TSortie::AutrePage, "Repas du soir", "Repas du soir", true, true, nullptr},
      {"name: then Valider", NomRepas, TSortie::Valider, "Repas du soir", "Repas du soir", true, false, nullptr},
      // The dialog cancelled puts back what its cell kept.
      {"name: then Annuler", NomRepas, TSortie::Annuler, "Repas du soir", "Dîner", false, false, nullptr},
      {"name: then the close box", NomRepas, TSortie::CaseFermeture, "Repas du soir", "Dîner", false, false, nullptr},
      // Tab passes over the kind and the price, which run a command.
      {"name: then Tab", NomRepas, TSortie::Tab, "Repas du soir", "Repas du soir", true, true, nullptr},
      {"name: then Esc", NomRepas, TSortie::Echap, "Repas du soir", "Dîner", true, true, nullptr},
      {"name: another meal's, Enter", NomRepas, TSortie::Entree, "Souper", "Dîner", true, true, NomPris},
      // The sale's discounts: 10 % of the dinner's 25,00.
      {"discount: then the Caisse page", Remise, TSortie::AutrePage, "10", "250", true, true, nullptr},
      {"discount: then Valider", Remise, TSortie::Valider, "10", "250", true, false, nullptr},
      {"discount: then Annuler", Remise, TSortie::Annuler, "10", "", false, false, nullptr},
      {"discount: then the close box", Remise, TSortie::CaseFermeture, "10", "", false, false, nullptr},
      // No editable cell after the rate: the edit ends.
      {"discount: then Tab", Remise, TSortie::Tab, "10", "250", true, true, nullptr},
      // Shift+Tab goes back to the fixed discount, left with Esc.
      {"discount: Shift+Tab, Esc", Remise, TSortie::ShiftTabPuisEchap, "10", "250", true, true, nullptr},
      {"discount: then Esc", Remise, TSortie::Echap, "10", "0", true, true, nullptr},
      {"discount: then Enter", Remise, TSortie::Entree, "10", "250", true, true, nullptr},
      {"discount: a letter, Enter", Remise, TSortie::Entree, "x", "0", true, true,
       "Vous devez saisir une valeur entière."},
      // The payment's piece number ("100" when recorded).
      {"piece: then the Repas page", Piece, TSortie::AutrePage, "123", "123", true, true, nullptr},
      {"piece: then Valider", Piece, TSortie::Valider, "123", "123", true, false, nullptr},
      // Tab goes on to the amount, left with Esc.
      {"piece: Tab, Esc", Piece, TSortie::TabPuisEchap, "123", "123", true, true, nullptr},
      {"piece: then Esc", Piece, TSortie::Echap, "123", "100", true, true, nullptr},
      {"piece: then Enter", Piece, TSortie::Entree, "123", "123", true, true, nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    ASSERT_TRUE(Base->TableRepas->Renommer(Diner, CP("Dîner")) || Diner->Nom == CP("Dîner"));
    Diner->ChangerCle(&TRepas::TypeRepas, uint8_t(0));
    const int Avant = Ventes();
    TFicheSaisieVenteRapide F;
    F.show();
    QCoreApplication::processEvents();
    ASSERT_NE(F.Vente, nullptr);
    const int32_t IdVente = F.Vente->Id;
    Choisir(F, Diner->Id);
    Clic(F.FrameRessource->BtnAjouterRessource);
    int32_t IdPaiement = 0;
    if (c.Grille == Piece) {
      TSaisiePaiement S;
      S.Montant = 1000;
      S.Date = Aujourdhui();
      S.NumeroPiece = "100";
      S.Nature = Base->TableNaturePaiement->NatureParDefaut();
      S.ReleveBancaire = Base->TableReleveBancaire->ReleveParDefautDeLaDate(S.Date);
      S.ReleveTVA = Base->TableReleveTVA->ReleveDeLaDate(S.Date);
      TPaiement* Paiement = F.Vente->AjouterNouveauPaiement(S);
      ASSERT_NE(Paiement, nullptr);
      IdPaiement = Paiement->Id;
    }
    ASSERT_TRUE(F.BtnValider->isEnabled());
    Messages.Vider();

    TKOVAListe* L = nullptr;
    QPoint Point;
    TKOVASpeedButton* Autre = F.BtnCaisse;
    uint8_t PageAutre = TFicheSaisieVenteRapide::PageCaisse;
    switch (c.Grille) {
      case NomRepas:
        L = Liste(F);
        Point = Centre(L, 0, Ligne(F, Diner->Id));
        // Selected first: the double click then edits the name.
        QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Point);
        QCoreApplication::processEvents();
        break;
      case Remise: {
        TFrameAffichageFacturation* Fa = F.FrameRessource->Facturation;
        L = Fa->ListeFacturation;
        for (int r = 0; r < Fa->Table.Nombre(); ++r)
          if (Fa->Table.Ligne(r)->Genre == GenreRepas && Fa->Table.Ligne(r)->IdArticle == Diner->Id)
            Point = Centre(L, Fa->NumeroColonne(Fa->ColRemiseTaux), r);
        break;
      }
      case Piece: {
        Page(F.BtnCaisse);
        ASSERT_NE(F.FramePaiement, nullptr);
        TFrameListePaiement* P = F.FramePaiement;
        L = P->ListePaiement;
        ASSERT_EQ(P->Table.Nombre(), 1);
        Point = Centre(L, P->NumeroColonne(P->ColPiece), 0);
        Autre = F.BtnRepas;
        PageAutre = TFicheSaisieVenteRapide::PageRepas;
        break;
      }
    }
    ASSERT_NE(L, nullptr);
    ASSERT_FALSE(Point.isNull());
    const QString Texte = QString::fromUtf8(c.Texte);
    std::vector<TEtapeEditeur> Pas;
    switch (c.Sortie) {
      case TSortie::AutrePage: Pas = {TaperEt(Texte, [Autre] { Clic(Autre); })}; break;
      case TSortie::Valider: Pas = {TaperEt(Texte, [&F] { Clic(F.BtnValider); })}; break;
      case TSortie::Annuler: Pas = {TaperEt(Texte, [&F] { Clic(F.BtnAnnuler); })}; break;
      case TSortie::CaseFermeture: Pas = {TaperEt(Texte, [&F] { F.close(); })}; break;
      case TSortie::Echap: Pas = {TaperPuis(Texte, Qt::Key_Escape)}; break;
      case TSortie::Entree: Pas = {TaperPuis(Texte, Qt::Key_Return)}; break;
      case TSortie::Tab: Pas = {TaperPuis(Texte, Qt::Key_Tab)}; break;
      case TSortie::TabPuisEchap: Pas = {TaperPuis(Texte, Qt::Key_Tab), TaperPuis(QString(), Qt::Key_Escape)}; break;
      case TSortie::ShiftTabPuisEchap:
        Pas = {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier), TaperPuis(QString(), Qt::Key_Escape)};
        break;
    }
    const size_t Etapes = Pas.size();
    auto Compte = PiloterEditeurs(L, Pas);
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Point);
    AttendreFinEditions(L);
    // What the edit put off (a page shown, the dialog closed) runs now.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Compte->Faites, static_cast<int>(Etapes));
    Compte.reset();
    EXPECT_FALSE(EditionGrilleEnCours());
    EXPECT_EQ(F.isVisible(), c.Ouverte);
    if (c.Sortie == TSortie::AutrePage) {
      EXPECT_EQ(F.Page, PageAutre);
    }
    TVente* V = Base->TableVente->VenteParId(IdVente);
    EXPECT_EQ(V != nullptr, c.VenteGardee);
    EXPECT_EQ(Ventes(), Avant + (c.VenteGardee ? 1 : 0));
    std::vector<std::string> Boites = Messages.Textes();
    Boites.insert(Boites.end(), Messages.ErreursStandard.begin(), Messages.ErreursStandard.end());
    EXPECT_EQ(Boites, c.Boite ? std::vector<std::string>{c.Boite} : std::vector<std::string>{});
    std::string Garde;
    switch (c.Grille) {
      case NomRepas: Garde = Diner->Nom + (Diner->TypeRepas ? " enfant" : ""); break;
      case Remise: Garde = V ? std::to_string(V->TotalRemises()) : ""; break;
      case Piece:
        if (const TPaiement* P = Base->TablePaiement->PaiementParId(IdPaiement)) Garde = P->Reference;
        break;
    }
    EXPECT_EQ(Garde, CP(c.Garde));
  }
}
