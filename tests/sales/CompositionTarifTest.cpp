#include <QComboBox>
#include <QTimer>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Texte.h"
#include "SupportVente.h"
#include "model/Repas.h"
#include "sales/tarifs/CompositionTarif.h"
#include "sales/tarifs/SaisieComposantTarif.h"
#include "sales/tarifs/SaisieTarif.h"
#include "sales/tarifs/SelectionModeleComptable.h"
#include "support/BaseEssai.h"
#include "support/EtatBase.h"
#include "support/qt/EditeurGrille.h"

namespace {

const std::string NomPris = "Création impossible.\r\nCe nom est déjà dans la liste.";

enum { ColNumero = 0, ColTTC = 3, ColHT = 5 };

class CompositionTarif : public TestVente {
protected:
  int Modifications = 0;

  // The panel on its own, shown, on the tariff.
  std::unique_ptr<TFicheAffCompositionTarif> Panneau(TTarifCompose* T) {
    auto F = std::make_unique<TFicheAffCompositionTarif>();
    F->PanelPrincipal->setParent(nullptr);
    F->PanelPrincipal->resize(900, 400);
    F->PanelPrincipal->show();
    F->SurModification = [this](QObject*) { ++Modifications; };
    F->SetTarif(T);
    return F;
  }
  static void ClicCellule(TKOVAListe* L, int Colonne, int Ligne) {
    const QRect R = L->RectangleCellule(TCellule{Colonne, Ligne + L->NombreLignesFixes()});
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, R.center());
    QCoreApplication::processEvents();
  }
  // Clicks the cell, and types the text into the cell editor it opens,
  // ended by that key.
  static void EditerCellule(TKOVAListe* L, int Colonne, int Ligne, const QString& Texte, Qt::Key Fin) {
    auto Pilote = PiloterEditeurs(L, {TaperPuis(Texte, Fin)});
    ClicCellule(L, Colonne, Ligne);
    AttendreFinEditions(L);
    EXPECT_EQ(Pilote->Faites, 1) << "the click opens the cell's editor";
  }
};

}  // namespace

// Inside the rate dialog, Enter and Esc reach the cell editor: the amount
// typed is kept, the dialog stays open; once an existing tariff changed,
// "Annuler" stays enabled (the dialog's cancel puts the tariff back).
TEST_F(CompositionTarif, EditionEnPlaceDansLaFicheTarif) {
  Composer(Tarif, {{Compte20, 2500}});
  TFicheSaisieTarif F;
  F.SetTarif(Tarif);
  F.SetEnModification(true);
  int Compositions = 0;
  F.SurModificationComposition = [&](QObject* Editeur, QObject*) {
    EXPECT_EQ(Editeur, F.FicheComposition);
    ++Compositions;
  };
  bool Ouverte = false, AnnulerActif = false, OuverteApresEsc = false;
  QuandModal([&](QWidget* M) {
    TKOVAListe* L = F.FicheComposition->ListeComposant;
    EditerCellule(L, ColTTC, 0, QStringLiteral("30"), Qt::Key_Return);
    Ouverte = F.isVisible();
    AnnulerActif = F.BtnAnnuler->isVisible() && F.BtnAnnuler->isEnabled();
    // Esc ends an edit without keeping it, the dialog left open.
    EditerCellule(L, ColHT, 0, QStringLiteral("1"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    OuverteApresEsc = F.isVisible();
    Touche(M, Qt::Key_Return);
  });
  EXPECT_EQ(F.exec(), mrOK);
  EXPECT_TRUE(Ouverte);
  EXPECT_TRUE(AnnulerActif) << "\"Annuler\" greyed once an amount is edited";
  EXPECT_TRUE(OuverteApresEsc);
  EXPECT_EQ(Parts(Tarif), (std::vector<std::pair<std::string, int32_t>>{{"70612", 3000}}));
  EXPECT_EQ(Compositions, 1);
  EXPECT_EQ(Base->Modifie, 1);
  EXPECT_EQ(Base->TableTarifRepas->NombreSelectionnes(), 1);
  EXPECT_TRUE(Base->TableTarifRepas->EstSelectionne(Tarif->Id));
}

// In-place amounts: TTC as typed (cut to the hundredth), HT converted at
// the account's rate; an unreadable text leaves the amount.
TEST_F(CompositionTarif, MontantsEnPlace) {
  struct Cas {
    int Colonne;
    const char* Frappe;
    int32_t Montant;
    bool Erreur;
  };
  const Cas Table[] = {{ColTTC, "0,29", 29, false},
                       {ColTTC, "1,999", 199, false},
                       {ColTTC, "12.5", 1250, false},
                       {ColHT, "10", 1200, false},
                       {ColTTC, "douze", 2500, true}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Frappe);
    Composer(Tarif, {{Compte20, 2500}});
    Messages.Vider();
    Base->Modifie = 0;
    Modifications = 0;
    auto F = Panneau(Tarif);
    EditerCellule(F->ListeComposant, c.Colonne, 0, QString::fromUtf8(c.Frappe), Qt::Key_Return);
    EXPECT_EQ(Parts(Tarif)[0].second, c.Montant);
    EXPECT_EQ(Messages.ErreursStandard.size(), c.Erreur ? 1u : 0u);
    EXPECT_EQ(Modifications, c.Erreur ? 0 : 1);
    EXPECT_EQ(Base->Modifie, c.Erreur ? 0 : 1);
    EXPECT_EQ(F->TexteTotal(0), FormaterMontant(c.Montant));
  }
}

// While no tariff is shown the totals read "0,0" and nothing can change.
TEST_F(CompositionTarif, SansTarif) {
  auto F = Panneau(nullptr);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(F->TexteTotal(c), "0,0");
  for (TKOVASpeedButton* B : {F->BtnAjouter, F->BtnModifier, F->BtnSupprimer, F->BtnAppliquer, F->BtnEnregistrer})
    EXPECT_FALSE(B->isEnabled());
  EXPECT_FALSE(F->ListeComposant->isEnabled());
  F->BtnAjouterMouseUp();
  F->BtnAppliquerMouseUp();
  F->BtnEnregistrerMouseUp();
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(Base->Modifie, 0);
  // A tariff shown, then one that is no tariff: none shown again.
  F->SetTarif(Tarif);
  EXPECT_TRUE(F->BtnAjouter->isEnabled());
  F->SetTarifCompose(Base->TableRepas->ArticleParPosition(0));
  EXPECT_EQ(F->Tarif, nullptr);
  EXPECT_EQ(F->TableAff.Nombre(), 0);
}

// A tariff that a validated invoice uses: every path that would change its
// components is refused with the message, nothing changes.
TEST_F(CompositionTarif, TarifUtiliseRefuseChaqueChangement) {
  Composer(Tarif, {{Compte20, 2500}, {Compte10, 1100}});
  TModeleComptable* M = Base->TableModeleComptable->AjouterModele("Repas");
  Base->TableComposantModele->AjouterComposant(M->Id, Compte20->Id);
  Base->TableModeleComptable->SelectionnerSeul(M->Id);
  CompteChoisi = CompteSansTVA;
  // A validated invoice bills the meal on the base's last day.
  ASSERT_NE(FactureValideeRepas(*Base, Tarif->IdElement(), Base->DernierJour()), nullptr);
  Base->Modifie = 0;  // what follows must not change the base
  const auto Avant = Parts(Tarif);
  struct Cas {
    const char* Nom;
    std::function<void(TFicheAffCompositionTarif&)> Action;
  };
  const Cas Table[] = {
      {"Ajouter", [](TFicheAffCompositionTarif& F) { Clic(F.BtnAjouter); }},
      {"Modifier", [](TFicheAffCompositionTarif& F) { Clic(F.BtnModifier); }},
      {"Supprimer", [](TFicheAffCompositionTarif& F) { Clic(F.BtnSupprimer); }},
      {"Appliquer", [](TFicheAffCompositionTarif& F) { Clic(F.BtnAppliquer); }},
      {"TTC", [](TFicheAffCompositionTarif& F) { ClicCellule(F.ListeComposant, ColTTC, 0); }},
      {"HT", [](TFicheAffCompositionTarif& F) { ClicCellule(F.ListeComposant, ColHT, 0); }},
      {"compte", [](TFicheAffCompositionTarif& F) { ClicCellule(F.ListeComposant, ColNumero, 0); }},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    auto F = Panneau(Tarif);
    ClicCellule(F->ListeComposant, 1, 0);  // selects the first row
    Messages.Vider();
    c.Action(*F);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Tarif->Table()->MessageTarifUtilise(*Tarif)});
    EXPECT_EQ(Parts(Tarif), Avant);
    EXPECT_EQ(Modifications, 0);
    EXPECT_EQ(Base->Modifie, 0);
    EXPECT_EQ(F->ListeComposant->Editeur == nullptr || !F->ListeComposant->Editeur->isVisible(), true);
  }
  EXPECT_EQ(OuverturesPlan, 0);
}

// Deleting after the question; a click on the account of a selected row
// takes the account chosen in the chart of accounts.
TEST_F(CompositionTarif, SupprimerEtChangerDeCompte) {
  Composer(Tarif, {{Compte20, 2500}, {Compte10, 1100}});
  auto F = Panneau(Tarif);
  // A click on an unselected row only selects it.
  CompteChoisi = CompteSansTVA;
  ClicCellule(F->ListeComposant, ColNumero, 0);
  EXPECT_EQ(OuverturesPlan, 0);
  const std::string Premier = F->TableAff.Ligne(0)->NumeroCompte();
  ClicCellule(F->ListeComposant, ColNumero, 0);
  EXPECT_EQ(OuverturesPlan, 1);
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(Base->Modifie, 1);
  auto P = Parts(Tarif);
  EXPECT_EQ(std::count_if(P.begin(), P.end(), [](auto& X) { return X.first == "70611"; }), 1);
  EXPECT_EQ(std::count_if(P.begin(), P.end(), [&](auto& X) { return X.first == Premier; }), 0);
  // Closed otherwise than by Valider: no change.
  PlanValide = false;
  CompteChoisi = Compte20;
  ClicCellule(F->ListeComposant, ColNumero, 0);
  ClicCellule(F->ListeComposant, ColNumero, 0);
  EXPECT_EQ(Modifications, 1);

  Messages.Reponses = {mrNon};
  ClicCellule(F->ListeComposant, 1, 0);
  Clic(F->BtnSupprimer);
  EXPECT_EQ(Tarif->NombreComposants(), 2);
  Clic(F->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(Tarif->NombreComposants(), 1);
  EXPECT_EQ(Modifications, 2);
}

// A model adds, with amount 0, only those of its accounts that have a VAT
// rate, and marks the base modified.
TEST_F(CompositionTarif, AppliquerUnModele) {
  Composer(Tarif, {{Compte10, 1100}});
  TModeleComptable* M = Base->TableModeleComptable->AjouterModele("Repas");
  for (TCompte* C : {CompteSansTVA, Compte20}) Base->TableComposantModele->AjouterComposant(M->Id, C->Id);
  Base->TableModeleComptable->SelectionnerSeul(M->Id);
  auto F = Panneau(Tarif);
  QuandFenetre<TFicheSelectionModeleComptable>([](TFicheSelectionModeleComptable* S) { Clic(S->BtnAppliquer); });
  Clic(F->BtnAppliquer);
  auto P = Parts(Tarif);
  std::sort(P.begin(), P.end());
  EXPECT_EQ(P, (std::vector<std::pair<std::string, int32_t>>{{"70612", 0}, {"70712", 1100}}));
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(Base->Modifie, 1);
  // Cancelled: nothing.
  QuandFenetre<TFicheSelectionModeleComptable>([](TFicheSelectionModeleComptable* S) { Clic(S->BtnAnnuler); });
  Clic(F->BtnAppliquer);
  EXPECT_EQ(Tarif->NombreComposants(), 2);
  EXPECT_EQ(Modifications, 1);
}

// "Enregistrer comme modéle...": a new name makes a model of the accounts
// in row order; a name in use, exactly or but for case, is refused with
// the message; an empty name does nothing.
TEST_F(CompositionTarif, EnregistrerCommeModele) {
  Composer(Tarif, {{Compte20, 2500}, {Compte10, 1100}});
  struct Cas {
    const char* Nom;
    QString Frappe;
    bool Cree;
    std::vector<std::string> Boites;
  };
  const Cas Table[] = {
      {"nouveau", QStringLiteral("Dîner"), true, {}},
      {"pris", QStringLiteral("Achat EDF"), false, {NomPris}},
      {"pris à la casse près", QStringLiteral("ACHAT edf"), false, {NomPris}},
      {"vide", QStringLiteral("   "), false, {}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    Base->Modifie = 0;
    auto F = Panneau(Tarif);
    const int Avant = Base->TableModeleComptable->Nombre();
    RepondreLibelle(c.Frappe);
    Clic(F->BtnEnregistrer);
    EXPECT_EQ(Messages.Textes(), c.Boites);
    EXPECT_EQ(Base->TableModeleComptable->Nombre(), Avant + (c.Cree ? 1 : 0));
    EXPECT_EQ(Base->Modifie, c.Cree ? 1 : 0);
    if (!c.Cree) continue;
    TModeleComptable* M = Base->TableModeleComptable->ChercherParNom("D\xEEner");
    ASSERT_NE(M, nullptr);
    std::vector<int32_t> Comptes;
    M->ParcourirComposants(
        &Comptes,
        [](void*, TKOVAArticle* A, void* P) {
          static_cast<std::vector<int32_t>*>(P)->push_back(static_cast<TComposantModele*>(A)->IdCompte);
          return false;
        },
        nullptr);
    EXPECT_EQ(Comptes.size(), 2u);
  }
}

// "Ajouter..." enters a new component on the tariff table's default
// account; the dialog cancelled leaves none.
TEST_F(CompositionTarif, AjouterUnComposant) {
  Composer(Tarif, {{Compte20, 2500}});
  auto F = Panneau(Tarif);
  QuandFenetre<TFicheSaisieComposantTarif>([](TFicheSaisieComposantTarif* D) {
    EXPECT_EQ(D->CBCompte->currentText().left(5), QStringLiteral("70131"));
    QTest::keyClicks(D->EditMontantBrut, QStringLiteral("12,50"));
    Touche(D, Qt::Key_Return);
  });
  Clic(F->BtnAjouter);
  auto P = Parts(Tarif);
  std::sort(P.begin(), P.end());
  EXPECT_EQ(P, (std::vector<std::pair<std::string, int32_t>>{{"70131", 1250}, {"70612", 2500}}));
  EXPECT_GE(Modifications, 1);
  EXPECT_EQ(Base->Modifie, 1);
  EXPECT_EQ(F->TexteTotal(0), "37,50");

  QuandFenetre<TFicheSaisieComposantTarif>([](TFicheSaisieComposantTarif* D) {
    QTest::keyClicks(D->EditMontantBrut, QStringLiteral("3"));
    Touche(D, Qt::Key_Escape);
  });
  Clic(F->BtnAjouter);
  EXPECT_EQ(Tarif->NombreComposants(), 2);
  EXPECT_EQ(
      Base->TableComposantTarifRepas->Nombre(), Tarif->NombreComposants() + [&] {
        int Autres = 0;
        for (TKOVAArticle* A : Base->TableComposantTarifRepas->Articles)
          Autres += static_cast<TComposantTarif*>(A)->IdTarif() != Tarif->Id;
        return Autres;
      }());
}

// An amount of the tariff being typed in the rate dialog when the user goes
// elsewhere: "Valider", "Annuler", the close box, Tab, Esc, Enter, a text
// that is no amount. The edit ends first and what was typed is kept (the
// components change as they are typed; Esc alone drops it, a text that is
// no amount is refused in one box); the dialog closes only once the edit
// has returned.
TEST_F(CompositionTarif, QuitterUnMontantEnCoursDeSaisie) {
  enum class TSortie { Valider, Annuler, CaseFermeture, Tab, Echap, Entree };
  const struct {
    const char* Quoi;
    TSortie Sortie;
    const char* Texte;
    int32_t Garde;  // the component's amount afterwards
    bool Fermee;
    const char* Erreur;  // the standard error box, if any
  } cas[] = {
      {"then Valider", TSortie::Valider, "30", 3000, true, nullptr},
      // The cell's edit ends keeping what was typed, then the dialog's
      // cancel puts the tariff back.
      {"then Annuler", TSortie::Annuler, "30", 2500, true, nullptr},
      {"then the close box", TSortie::CaseFermeture, "30", 2500, true, nullptr},
      {"then Tab", TSortie::Tab, "30", 3000, false, nullptr},
      {"then Esc", TSortie::Echap, "30", 2500, false, nullptr},
      {"then Enter", TSortie::Entree, "30", 3000, false, nullptr},
      {"no amount, Enter", TSortie::Entree, "douze", 2500, false, MessageValeurEntiere},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Composer(Tarif, {{Compte20, 2500}});
    Messages.Vider();
    TFicheSaisieTarif F;
    F.SetTarif(Tarif);
    F.SetEnModification(true);
    int Faites = -1;
    bool Ouverte = true;
    QuandModal([&](QWidget*) {
      TKOVAListe* L = F.FicheComposition->ListeComposant;
      const QString Texte = QString::fromUtf8(c.Texte);
      TEtapeEditeur Pas;
      switch (c.Sortie) {
        case TSortie::Valider: Pas = TaperEt(Texte, [&F] { Clic(F.BtnValider); }); break;
        case TSortie::Annuler: Pas = TaperEt(Texte, [&F] { Clic(F.BtnAnnuler); }); break;
        case TSortie::CaseFermeture: Pas = TaperEt(Texte, [&F] { F.close(); }); break;
        case TSortie::Tab: Pas = TaperPuis(Texte, Qt::Key_Tab); break;
        case TSortie::Echap: Pas = TaperPuis(Texte, Qt::Key_Escape); break;
        case TSortie::Entree: Pas = TaperPuis(Texte, Qt::Key_Return); break;
      }
      auto Compte = PiloterEditeurs(L, {Pas});
      // The amount with VAT is edited by a click on it.
      ClicCellule(L, ColTTC, 0);
      AttendreFinEditions(L);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      Faites = Compte->Faites;
      EXPECT_FALSE(EditionGrilleEnCours());
      Ouverte = F.isVisible();
      if (Ouverte) F.done(mrOK);
    });
    const int32_t IdTarif = Tarif->Id;
    F.exec();
    // A tariff put back by the dialog's cancel may be a record of its own.
    Tarif = static_cast<TTarifCompose*>(Base->TableTarifRepas->ArticleParId(IdTarif));
    ASSERT_NE(Tarif, nullptr);
    EXPECT_EQ(Faites, 1);
    EXPECT_EQ(Ouverte, !c.Fermee);
    EXPECT_EQ(Parts(Tarif), (std::vector<std::pair<std::string, int32_t>>{{"70612", c.Garde}}));
    EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
    EXPECT_EQ(Messages.ErreursStandard, c.Erreur ? std::vector<std::string>{c.Erreur} : std::vector<std::string>{});
  }
}

namespace {

// An amount of an existing tariff edited in the rate dialog (the cell ended
// by Enter, the dialog left open), then the dialog left by each way that
// does not validate: "Annuler" was enabled, the dialog closes, and the base
// is as the dialog found it (the component's amount, every table and last
// Id), the file not marked.
TEST_F(CompositionTarif, UnMontantEditeEstRemisParChaqueAnnulation) {
  const struct {
    const char* Nom;
    std::function<void(TFicheSaisieTarif&)> Quitter;
  } Sorties[] = {
      {"Annuler", [](TFicheSaisieTarif& F) { Clic(F.BtnAnnuler); }},
      {"Esc", [](TFicheSaisieTarif& F) { Touche(&F, Qt::Key_Escape); }},
      {"the close box", [](TFicheSaisieTarif& F) { F.close(); }},
  };
  Composer(Tarif, {{Compte20, 2500}});
  for (const auto& S : Sorties) {
    SCOPED_TRACE(S.Nom);
    Base->Modifie = 0;
    const TEtatBase Avant = EtatBase(*Base);
    TFicheSaisieTarif F;
    F.SetTarif(Tarif);
    F.SetEnModification(true);
    bool AnnulerActif = false, Ouverte = false;
    QuandModal([&](QWidget*) {
      EditerCellule(F.FicheComposition->ListeComposant, ColTTC, 0, QStringLiteral("30"), Qt::Key_Return);
      Ouverte = F.isVisible();
      AnnulerActif = F.BtnAnnuler->isVisible() && F.BtnAnnuler->isEnabled();
      S.Quitter(F);
      QCoreApplication::processEvents();
      if (F.isVisible()) F.done(mrAnnuler);
    });
    const int32_t IdTarif = Tarif->Id;
    EXPECT_EQ(F.exec(), mrAnnuler);
    EXPECT_TRUE(Ouverte);
    EXPECT_TRUE(AnnulerActif);
    Tarif = static_cast<TTarifCompose*>(Base->TableTarifRepas->ArticleParId(IdTarif));
    ASSERT_NE(Tarif, nullptr);
    EXPECT_EQ(Parts(Tarif), (std::vector<std::pair<std::string, int32_t>>{{"70612", 2500}}));
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base)), "");
    EXPECT_EQ(Base->Modifie, 0);
  }
}

}  // namespace
