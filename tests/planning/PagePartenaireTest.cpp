// The partners page of the sale editor: gift-box vouchers recorded on the
// current invoice, their reference and reimbursement; a selling partner's
// product with its reference and prepayment; the two never together.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "../shell/SortiesListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportEditeur.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "planning/AffRelationFactureCoffret.h"
#include "planning/SelectionSejourPartenaire.h"
#include "sales/factures/AffichageFacturePartenaire.h"
#include "sales/factures/PageFacture.h"
#include "shell/AffCoffret.h"
#include "shell/ListeReference.h"
#include "support/qt/EditeurGrille.h"

namespace {

class PagePartenaire : public TestEditeur {
protected:
  TCoffretCadeau* Nuit = nullptr;
  TCoffretCadeau* Escapade = nullptr;
  TProduitPartenaire* Produit = nullptr;

  void SetUp() override {
    TestEditeur::SetUp();
    InstallerPagesFacture(ServicesEcrans(), PagesVente());
    B().AvecCoffrets = 1;
    B().AvecPartenaires = 1;
    TTablePartenaire& CFR = *B().TablePartenaireCFR;
    ASSERT_TRUE(CFR.AjouterPartenaire("Box Cadeaux"));
    const int32_t IdCFR = CFR.Dernier()->Id;
    Nuit = B().TableCoffretCadeau->AjouterCoffret(IdCFR, "Nuit insolite", 12000, 1200);
    Escapade = B().TableCoffretCadeau->AjouterCoffret(IdCFR, "Escapade", 8000, 800);
    TTablePartenaire& RMS = *B().TablePartenaireRMS;
    ASSERT_TRUE(RMS.AjouterPartenaire("Agence du Lac"));
    Produit = B().TableProduitPartenaire->AjouterProduit(static_cast<TPartenaire*>(RMS.Dernier()));
    ASSERT_TRUE(Nuit && Escapade && Produit);
    ASSERT_TRUE(B().TableProduitPartenaire->Renommer(Produit, "Week-end"));
  }

  void TearDown() override {
    ServicesEcrans().OuvrirFactureCoffret = nullptr;
    ServicesEcrans().OuvrirFacturePartenaire = nullptr;
    TestEditeur::TearDown();
  }

  // The sale opened in the editor on the partners page; Action runs there.
  void SurPage(TVente* V, std::function<void(TFicheSelectionSejour&, TFicheSelectionSejourPartenaire&)> Action) {
    B().TableVente->SelectionnerVente(V);
    ScripterModaux({DansEditeur(
        [&](TFicheSelectionSejour& E) {
          Cliquer(E.BtnPartenaire);
          TFicheSelectionSejourPartenaire* P = FicheSelectionSejourPartenaire();
          ASSERT_NE(P, nullptr);
          Action(E, *P);
        },
        true)});
    ModifierSelectionVente();
  }
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) {
    return L->RectangleCellule({Colonne, Ligne + L->NombreLignesFixes()}).center();
  }
  static void Clic(TKOVAListe* L, int Colonne, int Ligne, Qt::KeyboardModifiers Touches = Qt::NoModifier) {
    QTest::mouseClick(L, Qt::LeftButton, Touches, Centre(L, Colonne, Ligne));
    QCoreApplication::processEvents();
  }
  static void DoubleClic(TKOVAListe* L, int Colonne, int Ligne) {
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, Colonne, Ligne));
    AttendreFinEditions(L);
    QCoreApplication::processEvents();
  }
  // The picker's row of a gift box (the heading is row 0).
  static int LigneCoffret(const TFicheSelectionSejourPartenaire& P, const TCoffretCadeau* C) {
    for (int i = 0; i < P.TableCoffret()->Nombre(); ++i)
      if (P.TableCoffret()->Ligne(i)->IdCoffret == C->Id && !P.TableCoffret()->Ligne(i)->Partenaire) return i;
    return -1;
  }
  static std::vector<std::string> Vouchers(const TFicheSelectionSejourPartenaire& P) {
    std::vector<std::string> V;
    for (int i = 0; i < P.TableRelation()->Nombre(); ++i) V.push_back(P.TableRelation()->LigneTriee(i)->NomCoffret);
    return V;
  }
  static void Capture(QWidget& W, const char* Nom) {
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      W.grab().save(QString::fromLocal8Bit(D) + "/" + QString::fromLatin1(Nom) + ".png");
  }
};

}  // namespace

TEST_F(PagePartenaire, CoffretsAffectesEtRembourses) {
  TVente* V = Vente(Hote("Morel"), Unite("Chambre 1"), JourDe(2027, 6, 1), 3);
  Messages.Vider();
  SurPage(V, [&](TFicheSelectionSejour& E, TFicheSelectionSejourPartenaire& P) {
    EXPECT_TRUE(P.PanelCoffret->isVisible());
    EXPECT_TRUE(P.PanelPartenaire->isVisible());
    EXPECT_EQ(P.PanelPartenaire->height(), 260);
    // A partner's heading among the chosen rows keeps "Ajouter" off.
    ASSERT_EQ(LigneCoffret(P, Escapade), 1);
    Clic(P.ListeCoffret, 1, 0);
    EXPECT_FALSE(P.BtnAjouterCFR->isEnabled());
    Clic(P.ListeCoffret, 1, LigneCoffret(P, Escapade));
    Clic(P.ListeCoffret, 1, LigneCoffret(P, Nuit), Qt::ControlModifier);
    ASSERT_TRUE(P.BtnAjouterCFR->isEnabled());
    Cliquer(P.BtnAjouterCFR);
    EXPECT_EQ(Vouchers(P), (std::vector<std::string>{"Escapade", "Nuit insolite"}));
    EXPECT_EQ(V->NombreCoffrets(), 2);
    EXPECT_TRUE(E.VenteModifiee);
    // The voucher rows' commands wait for a chosen row.
    EXPECT_FALSE(P.BtnImprimerCoffret->isEnabled());
    Clic(P.ListeCoffretFacture, 0, 1);
    EXPECT_TRUE(P.BtnImprimerCoffret->isEnabled());
    EXPECT_TRUE(P.SBModifierCoffret->isEnabled());

    // A product cannot join gift boxes.
    Clic(P.ListeProduitPRT, 0, 0);
    Cliquer(P.BtnAjouterPRT);
    EXPECT_TRUE(Messages.AMontre(
        "Ajout impossible. Les produits de vos partenaires sont incompatibles avec les coffrets cadeaux."));
    EXPECT_FALSE(V->AvecPartenaire());

    // "Date" of a voucher not reimbursed: a warning, nothing changed.
    TRelationFactureCoffret* R = P.TableRelation()->Relation(P.TableRelation()->LigneTriee(1));
    ASSERT_NE(R, nullptr);
    Messages.Vider();
    DoubleClic(P.ListeCoffretFacture, 3, 1);
    EXPECT_TRUE(Messages.AMontre("Vous devez valider le solde pour modifier la date."));
    EXPECT_EQ(R->DateRemboursement, 0);
    // "Soldé": reimbursed today, and back.
    DoubleClic(P.ListeCoffretFacture, 2, 1);
    EXPECT_EQ(R->Rembourse, 1);
    EXPECT_EQ(R->DateRemboursement, Aujourdhui());
    EXPECT_EQ(P.TableRelation()->LigneTriee(1)->Rembourse, 1);
    Capture(E, "page-partenaires");
    DoubleClic(P.ListeCoffretFacture, 2, 1);
    EXPECT_EQ(R->Rembourse, 0);
    EXPECT_EQ(R->DateRemboursement, 0);
  });
}

TEST_F(PagePartenaire, ProduitPrepayeEtReference) {
  TVente* V = Vente(Hote("Lenoir"), Unite("Chambre 2"), JourDe(2027, 7, 10), 2);
  Messages.Vider();
  SurPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourPartenaire& P) {
    EXPECT_FALSE(P.CheckPrepaiement->isEnabled());
    EXPECT_FALSE(P.BtnEnleverPRT->isEnabled());
    Clic(P.ListeProduitPRT, 1, 0);
    DoubleClic(P.ListeProduitPRT, 1, 0);
    auto* R = static_cast<TRelationVentePartenaire*>(V->RelationPartenaire());
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(P.PanelProduit->text(), QStringLiteral("Week-end"));
    EXPECT_EQ(P.EditReference->text().toStdString(), R->Reference);
    EXPECT_TRUE(P.BtnEnleverPRT->isEnabled());
    // The chosen product stays chosen through the refill.
    EXPECT_EQ(P.TableProduit()->ProduitSelectionne(), Produit);
    // The agency's default: prepaid; not paid yet, so no statements.
    EXPECT_TRUE(P.CheckPrepaiement->isChecked());
    EXPECT_TRUE(P.BtnImpressionPRT->isEnabled());
    // The invoice meant for the partner opens on the relation.
    TRelationVentePartenaire* Montree = nullptr;
    ScripterModaux({ModalDe<TFicheAffichageFacturePartenaire>([&](TFicheAffichageFacturePartenaire* F) {
      Montree = F->Piece;
      F->reject();
    })});
    Cliquer(P.BtnImpressionPRT);
    EXPECT_EQ(Montree, R);
    EXPECT_FALSE(P.CBReleveBQ->isEnabled());
    // Paid by the partner: the statements of that payment show.
    ASSERT_TRUE(B().TableRelationVentePartenaire->FixerDateReglement(R, JourDe(2027, 7, 20)));
    P.ActualiserPartenaire();
    ASSERT_TRUE(P.CBReleveBQ->isEnabled());
    ASSERT_NE(R->ReleveBancaire(), nullptr);
    EXPECT_EQ(P.CBReleveBQ->currentText(), VersQString(R->ReleveBancaire()->Libelle));
    ASSERT_NE(R->ReleveTVA(), nullptr);
    EXPECT_GE(P.CBReleveTVA->currentIndex(), 0);
    EXPECT_TRUE(P.BtnGererReleveTVA->isEnabled());
    Capture(*P.PanelPrincipal->window(), "page-partenaires-produit");
    // Unticked: the partner's amounts show on the guest's invoice.
    V->FixerAvecMontantPartenaire(0);
    P.CheckPrepaiement->click();
    EXPECT_FALSE(V->PrepayeePartenaire());
    EXPECT_EQ(V->AvecMontantPartenaire(), 1);
    EXPECT_FALSE(P.BtnImpressionPRT->isEnabled());
    EXPECT_FALSE(P.CBReleveBQ->isEnabled());
    EXPECT_EQ(P.CBReleveBQ->count(), 0);
    // The reference as typed, trimmed; an empty text changes nothing.
    P.EditReference->setFocus();
    P.EditReference->selectAll();
    QTest::keyClicks(P.EditReference, "  AG-2027-15 ");
    EXPECT_EQ(R->Reference, "AG-2027-15");
    P.EditReference->selectAll();
    QTest::keyClick(P.EditReference, Qt::Key_Delete);
    EXPECT_EQ(R->Reference, "AG-2027-15");
    // A gift box cannot join a product.
    Clic(P.ListeCoffret, 1, LigneCoffret(P, Nuit));
    Cliquer(P.BtnAjouterCFR);
    EXPECT_TRUE(Messages.AMontre(
        "Ajout impossible. Les coffrets cadeaux sont incompatibles avec les produits de vos partenaires."));
    EXPECT_EQ(V->NombreCoffrets(), 0);
    Cliquer(P.BtnEnleverPRT);
    EXPECT_FALSE(V->AvecPartenaire());
    EXPECT_TRUE(P.PanelProduit->text().isEmpty());
  });
}

// Once the definitive invoice is validated the partner stays as it is.
TEST_F(PagePartenaire, ProduitRefuseSurFactureValidee) {
  TVente* V = Vente(Hote("Petit"), Unite("Chambre 3"), JourDe(2027, 8, 3), 2);
  B().TableFacture->MarquerDefinitive(V->Facture());
  ASSERT_TRUE(B().TableFacture->Valider(V->Facture()));
  Messages.Vider();
  SurPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourPartenaire& P) {
    Clic(P.ListeProduitPRT, 0, 0);
    EXPECT_FALSE(P.BtnAjouterPRT->isEnabled());
    P.BtnAjouterPRTMouseUp();
    EXPECT_TRUE(Messages.AMontre("Ajout impossible sur une vente avec une facture validée."));
    EXPECT_FALSE(V->AvecPartenaire());
  });
}

// The prepayment prices the guest's invoice: once it is validated, the box
// is refused by the model, the sale and the invoice's figures as issued and
// nothing marked.
TEST_F(PagePartenaire, PrepaiementRefuseSurFactureValidee) {
  TVente* V = Vente(Hote("Garnier"), Unite("Chambre 3"), JourDe(2027, 8, 10), 2);
  ASSERT_TRUE(V->FixerProduitPartenaire(Produit));
  ASSERT_TRUE(V->PrepayeePartenaire());
  B().TableFacture->MarquerDefinitive(V->Facture());
  ASSERT_TRUE(B().TableFacture->Valider(V->Facture()));
  const int32_t Brut = V->Facture()->Prix().MontantBrutClientSejours;
  const int32_t Du = V->Facture()->Prix().TotalDu;
  B().Modifie = 0;
  Messages.Vider();
  SurPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourPartenaire& P) {
    P.CheckPrepaiement->setEnabled(true);
    P.CheckPrepaiement->click();
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Modification impossible.\r\nLe(s) factures validées ne "
                                                          "peuvent être modifiées."});
    EXPECT_TRUE(V->PrepayeePartenaire());
    EXPECT_TRUE(P.CheckPrepaiement->isChecked());
    EXPECT_EQ(V->Facture()->Prix().MontantBrutClientSejours, Brut);
    EXPECT_EQ(V->Facture()->Prix().TotalDu, Du);
    EXPECT_EQ(B().Modifie, 0);
  });
}

// With the partners module alone, its half fills the page.
TEST_F(PagePartenaire, ModulePartenairesSeul) {
  B().AvecCoffrets = 0;
  TVente* V = Vente(Hote("Roux"), Unite("Chambre 4"), JourDe(2027, 9, 1), 1);
  SurPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourPartenaire& P) {
    EXPECT_FALSE(P.PanelCoffret->isVisible());
    EXPECT_FALSE(P.PanelSep->isVisible());
    ASSERT_TRUE(P.PanelPartenaire->isVisible());
    EXPECT_GT(P.PanelPartenaire->height(), P.PanelPrincipal->height() - 40);
  });
}

// A gift box added to a sale whose invoice is validated goes to the
// re-issued invoice, whose vouchers the page then shows.
TEST_F(PagePartenaire, CoffretSurFactureValideeSuitLaNouvelleFacture) {
  TVente* V = Vente(Hote("Blanc"), Unite("Chambre 5"), JourDe(2027, 5, 4), 2);
  TFacture* Ancienne = V->Facture();
  B().TableFacture->MarquerDefinitive(Ancienne);
  ASSERT_TRUE(B().TableFacture->Valider(Ancienne));
  SurPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourPartenaire& P) {
    EXPECT_EQ(P.Facture, Ancienne);
    Clic(P.ListeCoffret, 1, LigneCoffret(P, Nuit));
    Cliquer(P.BtnAjouterCFR);
    ASSERT_NE(V->Facture(), Ancienne);
    EXPECT_EQ(P.Facture, V->Facture());
    EXPECT_EQ(Vouchers(P), (std::vector<std::string>{"Nuit insolite"}));
    EXPECT_EQ(B().TableRelationFactureCoffret->NombreDeFacture(Ancienne->Id), 0);
  });
}

// The rows without a display: vouchers by gift-box name and products by
// partner then name, both without regard to case; rows keep the stored
// selection.
TEST_F(PagePartenaire, OrdreDesLignes) {
  TVente* V = Vente(Hote("Vidal"), Unite("Chambre 6"), JourDe(2027, 4, 1), 2);
  TTablePartenaire& CFR = *B().TablePartenaireCFR;
  const int32_t IdCFR = CFR.Dernier()->Id;
  TCoffretCadeau* Bulle = B().TableCoffretCadeau->AjouterCoffret(IdCFR, "bulle", 5000, 0);
  for (TCoffretCadeau* C : {Nuit, Bulle, Escapade}) V->AjouterCoffret(C);
  TRelationFactureCoffret* Deuxieme = B().TableRelationFactureCoffret->CoffretDeFacture(V->Facture()->Id, 1);
  ASSERT_NE(Deuxieme, nullptr);
  B().TableRelationFactureCoffret->Selectionner(Deuxieme->Id);
  TTableAffRelationFactureCoffret T(&B());
  T.SetFacture(V->Facture());
  std::vector<std::string> Noms;
  for (int i = 0; i < T.Nombre(); ++i) Noms.push_back(T.LigneTriee(i)->NomCoffret);
  EXPECT_EQ(Noms, (std::vector<std::string>{"bulle", "Escapade", "Nuit insolite"}));
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.Relation(T.LigneSelectionnee(0)), Deuxieme);

  TTablePartenaire& RMS = *B().TablePartenaireRMS;
  ASSERT_TRUE(RMS.AjouterPartenaire("agence Bleue"));
  auto* Bleue = static_cast<TPartenaire*>(RMS.Dernier());
  TProduitPartenaire* Z = B().TableProduitPartenaire->AjouterProduit(Bleue);
  ASSERT_TRUE(Z && B().TableProduitPartenaire->Renommer(Z, "zen"));
  TProduitPartenaire* A = B().TableProduitPartenaire->AjouterProduit(Bleue);
  ASSERT_TRUE(A && B().TableProduitPartenaire->Renommer(A, "Azur"));
  A->SetTauxDefaut(1250);
  TTableSelectionProduit S(&B());
  S.Remplir();
  std::vector<std::string> Lignes;
  for (int i = 0; i < S.Nombre(); ++i)
    Lignes.push_back(S.LigneTriee(i)->NomPartenaire + "/" + S.LigneTriee(i)->NomProduit + "/" + S.LigneTriee(i)->Taux);
  EXPECT_EQ(Lignes, (std::vector<std::string>{"agence Bleue/Azur/12,50%", "agence Bleue/zen/30,00%",
                                              "Agence du Lac/Week-end/30,00%"}));
}

// The statements of a partner's payment chosen with "...": a row clicked
// and renamed in the list, then "Annuler", Esc or the close box, and the
// relation keeps its statement, even when another screen left another one
// chosen; "Valider" gives it the row. The bank statement's list comes after
// the bank accounts' (validated as they are).
TEST_F(PagePartenaire, LesRelevesNeChangentQueSurValider) {
  TVente* V = Vente(Hote("Lenoir"), Unite("Chambre 2"), JourDe(2027, 7, 10), 2);
  SurPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourPartenaire& P) {
    Clic(P.ListeProduitPRT, 1, 0);
    DoubleClic(P.ListeProduitPRT, 1, 0);
    auto* R = static_cast<TRelationVentePartenaire*>(V->RelationPartenaire());
    ASSERT_NE(R, nullptr);
    ASSERT_TRUE(B().TableRelationVentePartenaire->FixerDateReglement(R, JourDe(2027, 7, 20)));
    P.ActualiserPartenaire();
    const struct {
      const char* Quoi;
      uint8_t Genre;
      TKOVASpeedButton* Bouton;
      bool AvecComptes;
      int32_t TRelationVentePartenaire::*Champ;
    } Cas[] = {
        {"VAT statement", GenreRelevesTVA, P.BtnGererReleveTVA, false, &TRelationVentePartenaire::IdReleveTVA},
        {"bank statement", GenreRelevesBancaires, P.BtnGererReleveBQ, true,
         &TRelationVentePartenaire::IdReleveBancaire},
    };
    int n = 0;
    for (const auto& C : Cas) {
      for (const TSortieListeNommee& S : SortiesListe) {
        SCOPED_TRACE(testing::Message() << C.Quoi << ", " << S.Nom);
        const int32_t Avant = R->*C.Champ;
        ASSERT_NE(Avant, 0);
        // Another screen left another row chosen in the stored table.
        ChoisirAutreLigneStockee(C.Genre, Avant);
        int32_t Clique = 0;
        std::vector<TEtapeModale> Etapes;
        if (C.AvecComptes)
          Etapes.push_back(ModalDe<TFicheListeArticle>([](TFicheListeArticle* F) {
            ToucheModal(F, Qt::Key_Return);
            QCoreApplication::processEvents();
          }));
        Etapes.push_back(ModalDe<TFicheListeArticle>([&](TFicheListeArticle* F) {
          Clique = ChoisirAutreLigneEtSortir(F, S.Sortie, "Autre " + std::to_string(++n), {Avant});
        }));
        ScripterModaux(std::move(Etapes));
        ASSERT_TRUE(C.Bouton->isEnabled());
        Cliquer(C.Bouton);
        ASSERT_NE(Clique, 0);
        EXPECT_EQ(R->*C.Champ, S.Sortie == TSortieListe::Valider ? Clique : Avant);
      }
    }
  });
}
