// The stay fee kinds and their dated amounts: the rules as tables of cases
// on a base without a display, then the list, the amounts view and both
// dialogs driven offscreen with the mouse and the keyboard.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportComptabilite.h"
#include "accounting/AffFraisGeneraux.h"
#include "accounting/ListeFraisGeneraux.h"
#include "accounting/MontantFrais.h"
#include "model/Commission.h"
#include "model/Facture.h"
#include "model/FraisGeneraux.h"
#include "model/FraisSejour.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "shell/Evenements.h"
#include "support/BaseEssai.h"

namespace {

// --- without a display -------------------------------------------------------------------------------

class FraisGenerauxRegles : public TestKova {
protected:
  std::unique_ptr<TBaseEssai> Essai;

  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
  }
  void TearDown() override {
    Essai.reset();
    TestKova::TearDown();
  }
  TBaseEssai& E() { return *Essai; }

  TFraisGeneraux* Kind(const char* Utf8) { return E()->TableFraisGeneraux->ChercherParLibelle(CP(Utf8)); }
  // The kind's amounts in start order: day, amount, rate.
  std::vector<std::tuple<TJour, int32_t, int32_t>> Montants(int32_t Id) {
    std::vector<TKOVAArticle*> v;
    E()->TableCommissionFrais->PourChaqueDeCle(Id, &v, AjouterArticleListe, nullptr);
    std::vector<std::tuple<TJour, int32_t, int32_t>> r;
    for (const TKOVAArticle* a : v) {
      const auto* c = static_cast<const TCommission*>(a);
      r.emplace_back(c->Debut, c->Montant, c->Taux);
    }
    return r;
  }
  // A dialog stand-in: checks what it is shown, then answers.
  static TSaisieMontant Saisie(bool Ok, TJour Jour, int32_t Montant, int32_t Taux, TJour* Propose = nullptr,
                               std::string* Caption = nullptr) {
    return [=](const char* C, TJour& J, int32_t& M, int32_t& T) {
      if (Propose) *Propose = J;
      if (Caption) *Caption = C;
      J = Jour;
      M = Montant;
      T = Taux;
      return Ok;
    };
  }
};

TEST_F(FraisGenerauxRegles, LesNomsSeComparentEnMajusculesAZSeulement) {
  ASSERT_NE(Kind("Blanchisserie"), nullptr);
  const std::string Long60(60, 'x');
  struct TCas {
    std::string Saisi;  // UTF-8
    TIssueFrais Issue;
    std::string Garde;  // the label stored, UTF-8
  } Cas[] = {
      {"BLANCHISSERIE", TIssueFrais::NomPris, ""},
      {"blanchisserie", TIssueFrais::NomPris, ""},
      {"  Blanchisserie  ", TIssueFrais::NomPris, ""},
      {"Blanchisserie 2", TIssueFrais::Fait, "Blanchisserie 2"},
      {"COMMISSION RÉSERVATION", TIssueFrais::Fait, "COMMISSION RÉSERVATION"},  // é and É differ
      {"commission réservation", TIssueFrais::NomPris, ""},
      {"  Ménage ", TIssueFrais::Fait, "Ménage"},
      {"   ", TIssueFrais::Vide, ""},
      {Long60, TIssueFrais::Fait, std::string(50, 'x')},
      {std::string(55, 'x'), TIssueFrais::NomPris, ""},  // the same first 50
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Saisi);
    const int Avant = E()->TableFraisGeneraux->Nombre();
    TSaisieFrais S;
    S.Libelle = CP(c.Saisi);
    S.Montant = 1250;
    S.Taux = 500;
    S.Automatique = 1;
    S.Application = bfRepas;
    TFraisGeneraux* F = nullptr;
    ASSERT_EQ(CreerFraisSaisis(*E(), S, &F), c.Issue);
    if (c.Issue != TIssueFrais::Fait) {
      EXPECT_EQ(F, nullptr);
      EXPECT_EQ(E()->TableFraisGeneraux->Nombre(), Avant);
      continue;
    }
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->Libelle, CP(c.Garde));
    EXPECT_EQ(F->Automatique, 1);
    EXPECT_EQ(F->BaseFrais, bfRepas);
    // The first amount on the base's first day, both values kept.
    EXPECT_EQ(Montants(F->Id), (std::vector<std::tuple<TJour, int32_t, int32_t>>{{E()->PremierJour(), 1250, 500}}));
  }
}

TEST_F(FraisGenerauxRegles, ModifierOuRenommerSurUnNomPrisNeChangeRien) {
  TFraisGeneraux* Commission = Kind("Commission réservation");
  ASSERT_NE(Commission, nullptr);
  const std::string Ancien = Commission->Libelle;
  const uint8_t Base = Commission->BaseFrais;
  TSaisieFrais S;
  S.Libelle = "BLANCHISSERIE";
  S.Automatique = 1;
  S.Application = bfPrestations;
  EXPECT_EQ(ModifierFraisSaisis(*E(), *Commission, S), TIssueFrais::NomPris);
  EXPECT_EQ(RenommerFrais(*E(), *Commission, "blanchisserie "), TIssueFrais::NomPris);
  EXPECT_EQ(RenommerFrais(*E(), *Commission, "  "), TIssueFrais::Vide);
  EXPECT_EQ(Commission->Libelle, Ancien);
  EXPECT_EQ(Commission->Automatique, 0);
  EXPECT_EQ(Commission->BaseFrais, Base);

  // Its own name in another case is no collision.
  S.Libelle = CP("COMMISSION réservation");
  EXPECT_EQ(ModifierFraisSaisis(*E(), *Commission, S), TIssueFrais::Fait);
  EXPECT_EQ(Commission->Libelle, CP("COMMISSION réservation"));
  EXPECT_EQ(Commission->Automatique, 1);
  EXPECT_EQ(Commission->BaseFrais, bfPrestations);
}

TEST_F(FraisGenerauxRegles, LesLignesSuiventLOrdreDesNomsEtMarquentLesFraisInutilises) {
  for (const char* L : {"zèbre", "Abri", "abc", "Zz"}) {
    TSaisieFrais S;
    S.Libelle = CP(L);
    ASSERT_EQ(CreerFraisSaisis(*E(), S), TIssueFrais::Fait) << L;
  }
  TVente* v = E().Vente(Jour(2027, 3, 1));
  ASSERT_TRUE(v->AjouterFrais(Kind("Abri")));
  E()->TableFraisGeneraux->Selectionner(Kind("Zz")->Id);

  TTableAffFrais T;
  T.Remplir(*E());
  // By byte once A-Z are upper-cased: "ZZ" before "Z\xE8BRE".
  const char* Ordre[] = {"abc", "Abri", "Blanchisserie", "Commission réservation", "Zz", "zèbre"};
  ASSERT_EQ(T.Nombre(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(Ordre[i]);
    const TAffFrais* L = T.Ligne(i);
    EXPECT_EQ(L->Libelle, CP(Ordre[i]));
    EXPECT_EQ(L->EnRouge(), std::string(Ordre[i]) != "Abri");
    EXPECT_EQ(T.EstSelectionne(L->Id), std::string(Ordre[i]) == "Zz");
    EXPECT_EQ(L->Frais(), Kind(Ordre[i]));
  }
  EXPECT_EQ(T.Ligne(3)->TexteBase, CP("Montant des nuitées"));

  // The selected rows become the base's selection of kinds.
  T.ViderSelection();
  T.Selectionner(T.Ligne(0)->Id);
  T.Selectionner(T.Ligne(4)->Id);
  T.ReporterSelection();
  ASSERT_EQ(E()->TableFraisGeneraux->NombreSelectionnes(), 2);
  EXPECT_TRUE(E()->TableFraisGeneraux->EstSelectionne(Kind("abc")->Id));
  EXPECT_TRUE(E()->TableFraisGeneraux->EstSelectionne(Kind("Zz")->Id));
}

TEST_F(FraisGenerauxRegles, SeulsLesFraisQuAucuneVenteNUtiliseSontSupprimes) {
  TFraisGeneraux* Blanchisserie = Kind("Blanchisserie");
  TFraisGeneraux* Commission = Kind("Commission réservation");
  TSaisieFrais S;
  S.Libelle = "Parking";
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  ASSERT_TRUE(E().Vente(Jour(2027, 3, 1))->AjouterFrais(Commission));
  const int32_t IdB = Blanchisserie->Id, IdC = Commission->Id, IdP = Parking->Id;

  EXPECT_TRUE(PreparerSuppressionFrais(*E()).Message.empty());

  E()->TableFraisGeneraux->Selectionner(IdC);
  TSuppressionFrais Seul = PreparerSuppressionFrais(*E());
  EXPECT_FALSE(Seul.Question);
  EXPECT_EQ(Seul.Message, "Suppression impossible. Cet article est utilisé.");
  EXPECT_TRUE(Seul.Ids.empty());

  E()->TableFraisGeneraux->Selectionner(IdB);
  E()->TableFraisGeneraux->Selectionner(IdP);
  TSuppressionFrais Trois = PreparerSuppressionFrais(*E());
  EXPECT_TRUE(Trois.Question);
  EXPECT_EQ(Trois.Message, "1/3 frais ne peuvent être supprimé(s).\r\nVoulez vous continuer ?");
  EXPECT_EQ(SupprimerFraisPrepares(*E(), Trois.Ids), 2);
  EXPECT_EQ(E()->TableFraisGeneraux->Nombre(), 1);
  EXPECT_NE(E()->TableFraisGeneraux->FraisParId(IdC), nullptr);
  // Their amounts went with them.
  EXPECT_TRUE(Montants(IdB).empty());
  EXPECT_TRUE(Montants(IdP).empty());
  EXPECT_EQ(Montants(IdC).size(), 1u);

  E()->TableFraisGeneraux->ViderSelection();
  S.Libelle = "Parking";
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  E()->TableFraisGeneraux->Selectionner(Parking->Id);
  EXPECT_EQ(PreparerSuppressionFrais(*E()).Message, "Souhaitez vous supprimer la sélection ?");
}

// The last kind deleted, the file saved and opened again: a kind created
// then takes the freed Id, and must start with its own first amount only.
TEST_F(FraisGenerauxRegles, UnFraisCreeApresUneSuppressionNHeritePasDeMontants) {
  TSaisieFrais S;
  S.Libelle = "Parking";
  S.Montant = 700;
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  const int32_t Id = Parking->Id;
  E()->TableCommissionFrais->AjouterValeurDatee(Id, Jour(2027, 1, 1), 900, 0);
  ASSERT_EQ(SupprimerFraisPrepares(*E(), {Id}), 1);
  auto Relue = E().Relue();
  S.Libelle = CP("Ménage");
  S.Montant = 3000;
  TFraisGeneraux* Menage = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*Relue, S, &Menage), TIssueFrais::Fait);
  std::vector<TKOVAArticle*> v;
  Relue->TableCommissionFrais->PourChaqueDeCle(Menage->Id, &v, AjouterArticleListe, nullptr);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(static_cast<TCommission*>(v[0])->Montant, 3000);
}

TEST_F(FraisGenerauxRegles, AjouterUnMontant) {
  TSaisieFrais S;
  S.Libelle = "Parking";
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  const int32_t Id = Parking->Id;
  ASSERT_EQ(E()->TableCommissionFrais->SupprimerValeursDeCle(Id), 1);

  // Without amounts the base's first day is proposed; Cancel leaves nothing.
  TJour Propose = 0;
  std::string Caption;
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(false, 0, 0, 0, &Propose, &Caption)), TIssueMontant::Annule);
  EXPECT_EQ(Propose, E()->PremierJour());
  EXPECT_EQ(Caption, "Ajouter :");
  EXPECT_TRUE(Montants(Id).empty());

  // 3 and 5: the rate wins, the amount ends at 0.
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, E()->PremierJour(), 300, 500)), TIssueMontant::Fait);
  // Once it has amounts, today (12 December 2026); 0 and 0 is recorded so.
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, Aujourdhui(), 0, 0, &Propose)), TIssueMontant::Fait);
  EXPECT_EQ(Propose, Aujourdhui());
  // Today is taken now: refused before the dialog.
  bool Ouvert = false;
  EXPECT_EQ(AjouterMontantFrais(*E(), Id,
                                [&](const char*, TJour&, int32_t&, int32_t&) {
                                  Ouvert = true;
                                  return true;
                                }),
            TIssueMontant::Refuse);
  EXPECT_FALSE(Ouvert);
  // Moved in the dialog onto a taken day: the new amount goes.
  const size_t Avant = Montants(Id).size();
  TCommission* Aujourd = E()->TableCommissionFrais->ValeurALaDate(Id, Aujourdhui());
  ASSERT_TRUE(E()->TableCommissionFrais->FixerDebut(Aujourd, Jour(2027, 5, 1)));
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, E()->PremierJour(), 800, 0)), TIssueMontant::JourPris);
  EXPECT_EQ(Montants(Id).size(), Avant);
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, Jour(2026, 7, 14), 800, 0)), TIssueMontant::Fait);

  // The rows from the earliest day to the latest, as the view writes them.
  TTableAffMontantFrais T;
  T.Remplir(*E(), Id);
  ASSERT_EQ(T.Nombre(), 3);
  const struct {
    const char *Jour, *Fixe, *Taux;
  } Lignes[] = {{"01/01/2026", "0,00", "5,00%"}, {"14/07/2026", "8,00", "0,00%"}, {"01/05/2027", "0,00", "0,00%"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Ligne(i)->TexteJour, Lignes[i].Jour);
    EXPECT_EQ(T.Ligne(i)->TexteFixe, Lignes[i].Fixe);
    EXPECT_EQ(T.Ligne(i)->TexteTaux, Lignes[i].Taux);
    EXPECT_NE(T.Ligne(i)->Commission(), nullptr);
  }
}

TEST_F(FraisGenerauxRegles, ModifierUnMontant) {
  TFraisGeneraux* Blanchisserie = Kind("Blanchisserie");  // 3,00 from the first day
  const int32_t Id = Blanchisserie->Id;
  TCommission* Ete = E()->TableCommissionFrais->AjouterValeurDatee(Id, Jour(2027, 6, 1), 450, 0);
  const int32_t IdEte = Ete->Id;
  struct TCas {
    const char* Nom;
    TJour Jour;
    int32_t Fixe, Taux;
    TIssueMontant Issue;
    TJour JourGarde;
    int32_t FixeGarde, TauxGarde;
  } Cas[] = {
      {"0 et 0 gardent les valeurs", Jour(2027, 6, 1), 0, 0, TIssueMontant::Fait, Jour(2027, 6, 1), 450, 0},
      {"un montant", Jour(2027, 6, 1), 520, 0, TIssueMontant::Fait, Jour(2027, 6, 1), 520, 0},
      {"un taux efface le montant", Jour(2027, 6, 1), 0, 250, TIssueMontant::Fait, Jour(2027, 6, 1), 0, 250},
      {"les deux: le taux gagne", Jour(2027, 6, 1), 300, 500, TIssueMontant::Fait, Jour(2027, 6, 1), 0, 500},
      {"un autre jour", Jour(2027, 7, 1), 600, 0, TIssueMontant::Fait, Jour(2027, 7, 1), 600, 0},
      {"le jour d'un autre montant", Jour(2026, 1, 1), 999, 0, TIssueMontant::JourPris, Jour(2027, 7, 1), 600, 0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    std::string Caption;
    EXPECT_EQ(ModifierMontantFrais(*E(), IdEte, Saisie(true, c.Jour, c.Fixe, c.Taux, nullptr, &Caption)), c.Issue);
    EXPECT_EQ(Caption, "Modifier : ");
    const TCommission* C = E()->TableCommissionFrais->CommissionParId(IdEte);
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->Debut, c.JourGarde);
    EXPECT_EQ(C->Montant, c.FixeGarde);
    EXPECT_EQ(C->Taux, c.TauxGarde);
  }
  EXPECT_EQ(ModifierMontantFrais(*E(), IdEte, Saisie(false, Jour(2027, 9, 1), 100, 0)), TIssueMontant::Annule);
  EXPECT_EQ(E()->TableCommissionFrais->CommissionParId(IdEte)->Montant, 600);
  EXPECT_EQ(Montants(Id).size(), 2u);
}

// --- the screens -------------------------------------------------------------------------------------

class FraisGenerauxEcrans : public TestComptabilite {
protected:
  TFicheListeFraisGeneraux* Liste() {
    Affichage->SousVueRessource = 7;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    TFicheListeFraisGeneraux* L = FicheListeFraisGeneraux();
    EXPECT_NE(L, nullptr);
    return L;
  }
  TFraisGeneraux* Kind(const char* Utf8) { return B().TableFraisGeneraux->ChercherParLibelle(CP(Utf8)); }
  static QRect Cellule(TKOVAListe* G, int Colonne, int Ligne) {
    return G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()});
  }
  static void ClicLigne(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Mod = Qt::NoModifier) {
    QTest::mouseClick(G, Qt::LeftButton, Mod, Cellule(G, 0, Ligne).center());
    Traiter();
  }
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
  // Characters typed as the keyboard sends them, accented ones included.
  static void Taper(QWidget* W, const QString& Texte) {
    for (QChar Ch : Texte) {
      QKeyEvent Appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Ch));
      QCoreApplication::sendEvent(W, &Appui);
    }
  }
  // The data row of a kind in the list, -1 when absent.
  static int Ligne(TFicheListeFraisGeneraux* L, const char* Utf8) {
    for (int i = 0; i < L->Table->Nombre(); ++i)
      if (L->Table->Ligne(i)->Libelle == CP(Utf8)) return i;
    return -1;
  }
  int32_t MontantSejour(TJour PremiereNuit, const TFraisGeneraux* Frais) {
    THebergement* H = B().TableHebergement->CreerHebergement("Gite " + std::to_string(PremiereNuit), TVente::SansCouleur, 0, 2, 0);
    TVente* V = B().TableVente->CreerVente(0, PremiereNuit, 0);
    EXPECT_TRUE(H && V && V->Facture());
    if (!H || !V || !V->Facture()) return -1;
    EXPECT_NE(B().TableSejour->CreerSejour(V->Facture()->Id, PremiereNuit, PremiereNuit + 6, H), nullptr);
    const TFraisSejour* F = V->TableFrais.SiFaite() ? V->TableFrais.SiFaite()->FraisDeGeneral(Frais) : nullptr;
    return F ? V->MontantFrais(F) : -1;
  }
};

TEST_F(FraisGenerauxEcrans, LaVueEstEnregistreeEtSuitLaSelection) {
  EXPECT_TRUE(EstEcranDe<TFicheListeFraisGeneraux>(TableVues(), 30600000));
  EXPECT_TRUE(EstEcranDe<TFicheAffichageMontantFrais>(TableVues(), 30601000));
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  B().TableFraisGeneraux->ViderSelection();
  L->Actualiser();
  EXPECT_FALSE(L->PanelAffichage->isVisible());
  EXPECT_FALSE(L->BtnSupprimer->isEnabled());
  EXPECT_FALSE(L->BtnModifier->isEnabled());

  // Both kinds selected: the bar counts them; its second kind's amounts show.
  ClicLigne(L->ListeFraisGeneraux, 0);
  ClicLigne(L->ListeFraisGeneraux, 1, Qt::ControlModifier);
  EXPECT_TRUE(L->PanelAffichage->isVisible());
  EXPECT_TRUE(L->BtnModifier->isEnabled());
  TFichePanelNavigation* Barre = PanelNavigation();
  ASSERT_NE(Barre, nullptr);
  EXPECT_EQ(Barre->Nombre, 2);
  QTest::mouseClick(Barre->BtnSuivant, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(L->PositionNavigation, 1);
  TFicheAffichageMontantFrais* V = FicheAffichageMontantFrais();
  ASSERT_NE(V, nullptr);
  ASSERT_NE(V->Frais, nullptr);
  EXPECT_EQ(V->Frais, B().TableFraisGeneraux->FraisSelectionne(1));
  EXPECT_EQ(Barre->Titre, VersQString(V->Frais->Libelle));
  // A refresh with the same count keeps the bar on that kind.
  L->Actualiser();
  EXPECT_EQ(L->PositionNavigation, 1);
  EXPECT_EQ(V->Frais, B().TableFraisGeneraux->FraisSelectionne(1));
  // The view beside the list, nothing overlapping.
  EXPECT_GE(L->PanelAffichage->x(), L->PanelListe->x() + L->PanelListe->width());
  EXPECT_EQ(L->PanelAffichage->width(), V->LargeurNecessaire());
}

// "Nouveaux frais : " with "Suivant", then Esc on the empty second dialog;
// the kind goes to every new stay at the amount valid on its first night,
// and can no longer be deleted.
TEST_F(FraisGenerauxEcrans, UnFraisCreeParLeDialogueVaAuxNouveauxSejours) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  int Dialogues = 0;
  ScripterModaux({ModalDe<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
                    ++Dialogues;
                    EXPECT_EQ(D->windowTitle(), QStringLiteral("Nouveaux frais : "));
                    EXPECT_FALSE(D->BtnValider->isEnabled());
                    Taper(D->EditLibelle, QStringLiteral("MénageΩ"));
                    // What the data file cannot hold is refused as typed.
                    EXPECT_EQ(D->EditLibelle->text(), QStringLiteral("Ménage"));
                    EXPECT_TRUE(D->BtnSuivant->isEnabled());
                    D->EditMontantFixe->selectAll();
                    QTest::keyClicks(D->EditMontantFixe, QStringLiteral("12.5"));
                    EXPECT_EQ(D->EditMontantFixe->text(), QStringLiteral("12,5"));
                    EXPECT_EQ(D->MontantFixe, 1250);
                    D->EditMontantFixe->selectAll();
                    QTest::keyClicks(D->EditMontantFixe, QStringLiteral("30"));
                    QTest::mouseClick(D->CBAppliquer, Qt::LeftButton);
                    QTest::mouseClick(D->BtnSuivant, Qt::LeftButton);
                  }),
                  ModalDe<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
                    ++Dialogues;
                    EXPECT_TRUE(D->EditLibelle->text().isEmpty());
                    EXPECT_FALSE(D->CBAppliquer->isChecked());
                    QTest::keyClick(D->EditLibelle, Qt::Key_Escape);
                  })});
  Clic(L->BtnAjouter);
  EXPECT_EQ(Dialogues, 2);
  TFraisGeneraux* Menage = Kind("Ménage");
  ASSERT_NE(Menage, nullptr);
  EXPECT_EQ(Menage->Automatique, 1);
  EXPECT_EQ(Menage->MontantJour(B().PremierJour()), 3000);
  ASSERT_EQ(B().TableFraisGeneraux->NombreSelectionnes(), 1);
  EXPECT_EQ(B().TableFraisGeneraux->FraisSelectionne(0), Menage);
  EXPECT_TRUE(L->ListeFraisGeneraux->EstLigneSelectionnee(Ligne(L, "Ménage") + 1));

  // 40,00 from the first of June 2027: a stay's fee takes the amount of its
  // first night.
  B().TableCommissionFrais->AjouterValeurDatee(Menage->Id, Jour(2027, 6, 1), 4000, 0);
  EXPECT_EQ(MontantSejour(Jour(2027, 5, 28), Menage), 3000);
  EXPECT_EQ(MontantSejour(Jour(2027, 6, 1), Menage), 4000);

  Messages.Vider();
  L->Actualiser();
  EXPECT_FALSE(L->Table->Ligne(Ligne(L, "Ménage"))->EnRouge());
  Clic(L->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. Cet article est utilisé."));
  EXPECT_NE(Kind("Ménage"), nullptr);
}

TEST_F(FraisGenerauxEcrans, LeDialogueRefuseUnNomPrisEtLEntreeValide) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  const int Avant = B().TableFraisGeneraux->Nombre();
  QuandFenetre<TFicheSaisieFraisGeneraux>([](TFicheSaisieFraisGeneraux* D) {
    QTest::keyClicks(D->EditLibelle, QStringLiteral("BLANCHISSERIE"));
    QTest::keyClick(D->EditLibelle, Qt::Key_Return);
  });
  Clic(L->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre("Création impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(B().TableFraisGeneraux->Nombre(), Avant);

  // Enter closes with OK whatever has the focus, "Suivant" included: one
  // dialog, one kind.
  int Dialogues = 0;
  ScripterModaux({ModalDe<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
    ++Dialogues;
    QTest::keyClicks(D->EditLibelle, QStringLiteral("Blanchisserie 2"));
    D->CBApplication->setCurrentIndex(bfRepas);
    D->CBApplicationCloseUp();
    D->BtnSuivant->setFocus();
    QTest::keyClick(D->BtnSuivant, Qt::Key_Return);
  })});
  Clic(L->BtnAjouter);
  EXPECT_EQ(Dialogues, 1);
  ASSERT_NE(Kind("Blanchisserie 2"), nullptr);
  EXPECT_EQ(Kind("Blanchisserie 2")->BaseFrais, bfRepas);

  // The modification dialog: no amounts, no "Suivant"; a taken name is said
  // and nothing is stored.
  B().TableFraisGeneraux->SelectionnerSeul(Kind("Blanchisserie 2")->Id);
  L->Actualiser();
  Messages.Vider();
  QuandFenetre<TFicheSaisieFraisGeneraux>([](TFicheSaisieFraisGeneraux* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Modification : "));
    EXPECT_FALSE(D->GBMontant->isVisible());
    EXPECT_FALSE(D->BtnSuivant->isVisible());
    EXPECT_EQ(D->EditLibelle->text(), QStringLiteral("Blanchisserie 2"));
    D->EditLibelle->selectAll();
    QTest::keyClicks(D->EditLibelle, QStringLiteral("blanchisserie"));
    QTest::mouseClick(D->CBAppliquer, Qt::LeftButton);
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Clic(L->BtnModifier);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Kind("Blanchisserie 2")->Automatique, 0);
}

TEST_F(FraisGenerauxEcrans, CommandesDeLaGrille) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  TKOVAListe* G = L->ListeFraisGeneraux;
  const int Ligne0 = Ligne(L, "Blanchisserie");
  ASSERT_GE(Ligne0, 0);

  // The tick: asked first; "Non" changes nothing, "Oui" turns it.
  Messages.Reponses = {mrNon};
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Cellule(G, 2, Ligne0).center());
  Traiter();
  ASSERT_TRUE(Messages.AMontre(QuestionAppliquerATous));
  EXPECT_EQ(Kind("Blanchisserie")->Automatique, 0);
  Messages.Vider();
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Cellule(G, 2, Ligne0).center());
  Traiter();
  EXPECT_EQ(Kind("Blanchisserie")->Automatique, 1);

  // Renamed in place; another kind's name is refused.
  auto Renommer = [&](int Ligne, const QString& Texte) {
    QTimer::singleShot(0, G, [G, Texte] {
      ASSERT_NE(G->Editeur, nullptr);
      G->Editeur->selectAll();
      Taper(G->Editeur, Texte);
      QTest::keyClick(G->Editeur, Qt::Key_Return);
    });
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Cellule(G, 0, Ligne).center());
    Traiter();
  };
  Messages.Vider();
  Renommer(Ligne(L, "Blanchisserie"), QStringLiteral("COMMISSION réservation"));
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_NE(Kind("Blanchisserie"), nullptr);
  Renommer(Ligne(L, "Blanchisserie"), QStringLiteral("Linge de maison"));
  EXPECT_NE(Kind("Linge de maison"), nullptr);
  EXPECT_EQ(Ligne(L, "Linge de maison"), 1);  // after "Commission réservation"
}

TEST_F(FraisGenerauxEcrans, SupprimerUneSelectionDontUnFraisEstUtilise) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  TSaisieFrais S;
  S.Libelle = "Parking";
  ASSERT_EQ(CreerFraisSaisis(B(), S), TIssueFrais::Fait);
  TVente* V = B().TableVente->CreerVente(0, Jour(2027, 3, 1), 0);
  ASSERT_TRUE(V && V->AjouterFrais(Kind("Parking")));
  L->Actualiser();
  for (int i = 0; i < 3; ++i) ClicLigne(L->ListeFraisGeneraux, i, i ? Qt::ControlModifier : Qt::NoModifier);
  ASSERT_EQ(B().TableFraisGeneraux->NombreSelectionnes(), 3);
  Messages.Vider();
  Clic(L->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("1/3 frais ne peuvent être supprimé(s).\r\nVoulez vous continuer ?"));
  EXPECT_EQ(B().TableFraisGeneraux->Nombre(), 1);
  EXPECT_NE(Kind("Parking"), nullptr);
  EXPECT_EQ(L->Table->Nombre(), 1);
}

TEST_F(FraisGenerauxEcrans, LaVueDesMontants) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  TSaisieFrais S;
  S.Libelle = "Parking";
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(B(), S, &Parking), TIssueFrais::Fait);
  B().TableCommissionFrais->SupprimerValeursDeCle(Parking->Id);
  B().TableFraisGeneraux->SelectionnerSeul(Parking->Id);
  L->Actualiser();
  TFicheAffichageMontantFrais* V = FicheAffichageMontantFrais();
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(V->Frais, Parking);
  EXPECT_EQ(V->Table->Nombre(), 0);

  // "Annuler" leaves no amount.
  QuandFenetre<TFicheSaisieMontantFrais>([](TFicheSaisieMontantFrais* D) { Clic(D->BtnAnnuler); });
  Clic(V->BtnAjouter);
  EXPECT_EQ(V->Table->Nombre(), 0);
  EXPECT_EQ(B().TableCommissionFrais->ValeurALaDate(Parking->Id, Jour(2027, 1, 1)), nullptr);

  // The first amount on the base's first day, its picker disabled; 3 and 5.
  QuandFenetre<TFicheSaisieMontantFrais>([this](TFicheSaisieMontantFrais* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Ajouter :"));
    EXPECT_FALSE(D->DTPDate->isEnabled());
    EXPECT_EQ(DepuisQDate(D->DTPDate->date()), B().PremierJour());
    D->EditFixe->selectAll();
    QTest::keyClicks(D->EditFixe, QStringLiteral("3"));
    D->EditPourcent->selectAll();
    QTest::keyClicks(D->EditPourcent, QStringLiteral("abc"));
    EXPECT_EQ(D->EditPourcent->text(), QStringLiteral("0,00"));
    D->EditPourcent->selectAll();
    QTest::keyClicks(D->EditPourcent, QStringLiteral("5"));
    QTest::keyClick(D->EditPourcent, Qt::Key_Return);
  });
  Clic(V->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre."));
  ASSERT_EQ(V->Table->Nombre(), 1);
  EXPECT_EQ(V->Table->Ligne(0)->TexteFixe, "0,00");
  EXPECT_EQ(V->Table->Ligne(0)->TexteTaux, "5,00%");

  // The next one today, the picker free; moved onto the first day: said,
  // nothing added.
  Messages.Vider();
  QuandFenetre<TFicheSaisieMontantFrais>([this](TFicheSaisieMontantFrais* D) {
    EXPECT_TRUE(D->DTPDate->isEnabled());
    EXPECT_EQ(DepuisQDate(D->DTPDate->date()), Aujourdhui());
    D->DTPDate->setDate(VersQDate(B().PremierJour()));
    QTest::keyClicks(D->EditFixe, QStringLiteral("9"));
    Clic(D->BtnValider);
  });
  Clic(V->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre("Création impossible.\r\nCes frais ont déjà un montant à cette date."));
  EXPECT_EQ(V->Table->Nombre(), 1);

  // "Modifier" acts on one selected row only; 0 and 0 keep the values.
  EXPECT_FALSE(V->BtnModifier->isEnabled());
  QTest::mouseClick(V->ListeMontant, Qt::LeftButton, Qt::NoModifier, Cellule(V->ListeMontant, 0, 0).center());
  Traiter();
  EXPECT_TRUE(V->BtnModifier->isEnabled());
  QuandFenetre<TFicheSaisieMontantFrais>([](TFicheSaisieMontantFrais* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Modifier : "));
    EXPECT_FALSE(D->DTPDate->isEnabled());
    EXPECT_EQ(D->EditPourcent->text(), QStringLiteral("5,00"));
    for (QLineEdit* E : {D->EditFixe, D->EditPourcent}) {
      E->selectAll();
      QTest::keyClicks(E, QStringLiteral("0"));
    }
    QTest::keyClick(D->EditFixe, Qt::Key_Return);
  });
  Clic(V->BtnModifier);
  const TCommission* C = B().TableCommissionFrais->ValeurALaDate(Parking->Id, B().PremierJour());
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Taux, 500);
  EXPECT_EQ(C->Montant, 0);

  // Deleted after the question.
  QTest::mouseClick(V->ListeMontant, Qt::LeftButton, Qt::NoModifier, Cellule(V->ListeMontant, 0, 0).center());
  Traiter();
  Messages.Vider();
  Clic(V->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(V->Table->Nombre(), 0);
}

}  // namespace

namespace {

// Pictures of the stay fees list with its amounts view and of the two
// dialogs, on an establishment made by kova_generer: run by hand on an X
// server with a window manager (the whole screen is taken), the file in
// KOVA_FICHIER and the folder in KOVA_IMAGES:
//   KOVA_FICHIER=/tmp/etablissement.kov KOVA_IMAGES=/tmp QT_QPA_PLATFORM=xcb
//     build/release/tests/test_accounting --gtest_also_run_disabled_tests --gtest_filter="*ImagesFrais*"
TEST_F(FraisGenerauxEcrans, DISABLED_ImagesFrais) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const std::string Fichier = qEnvironmentVariable("KOVA_FICHIER").toStdString();
  if (!Fichier.empty()) {
    SansFenetres(Messages, [&] {
      PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Fichier);
      Traiter();
    });
    Messages.Vider();
  }
  Mere->showMaximized();
  Boucle(800);
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  std::vector<QString> Images;
  const auto Prendre = [&](const char* Nom) {
    Boucle(600);
    const QString Chemin = Dossier + QLatin1Char('/') + QLatin1String(Nom);
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) Images.push_back(Chemin);
  };
  TSaisieFrais S;
  S.Libelle = CP("Ménage de fin de séjour avec linge de lit et serviettes");
  S.Montant = 3000;
  S.Automatique = 1;
  CreerFraisSaisis(B(), S);
  TFraisGeneraux* Blanchisserie = Kind("Blanchisserie");
  ASSERT_NE(Blanchisserie, nullptr);
  B().TableCommissionFrais->AjouterValeurDatee(Blanchisserie->Id, Jour(2027, 4, 1), 350, 0);
  B().TableCommissionFrais->AjouterValeurDatee(Blanchisserie->Id, Jour(2028, 1, 1), 0, 250);
  TTableFraisGeneraux& Kinds = *B().TableFraisGeneraux;
  Kinds.ViderSelection();
  Kinds.Selectionner(Blanchisserie->Id);
  for (int i = 0; i < Kinds.Nombre(); ++i) Kinds.Selectionner(Kinds.Frais(i)->Id);
  L->Actualiser();
  Prendre("frais-liste.png");
  QuandFenetre<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
    Taper(D->EditLibelle, QStringLiteral("Ménage"));
    Prendre("frais-nouveau.png");
    QTest::keyClick(D->EditLibelle, Qt::Key_Escape);
  });
  Clic(L->BtnAjouter);
  QuandFenetre<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
    Prendre("frais-modification.png");
    QTest::keyClick(D->EditLibelle, Qt::Key_Escape);
  });
  Clic(L->BtnModifier);
  TFicheAffichageMontantFrais* V = FicheAffichageMontantFrais();
  ASSERT_NE(V, nullptr);
  QuandFenetre<TFicheSaisieMontantFrais>([&](TFicheSaisieMontantFrais* D) {
    Prendre("frais-montant.png");
    QTest::keyClick(D->EditFixe, Qt::Key_Escape);
  });
  Clic(V->BtnAjouter);
  EXPECT_EQ(Images.size(), 4u);
}

}  // namespace
