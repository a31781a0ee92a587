#pragma once
// The fixture of the agenda's tests: the program's forms with the agenda's
// view registered, a new file (its span 2026 to 2065, today Saturday 12
// December 2026), and units, stays and events made through the model.
#include <QTest>
#include <string>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/AffEvenement.h"
#include "model/Evenement.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/PlanningAgenda.h"
#include "shell/BoutonAffichage.h"
#include "shell/SupportShell.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"

class TestAgenda : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    TableVues().Retirer(20300000);
    EnregistrerPlanningAgenda(TableVues());
    CreerFichier();
    ASSERT_NE(Base(), nullptr);
    Base()->Modifie = 0;
    Messages.Vider();
  }
  void TearDown() override {
    TableVues().Vider();
    LibererFichesPrincipales();
    TestShell::TearDown();
  }

  TEvenement* Evenement(const std::string& Texte, TJour Date, uint8_t Recurrence = TEvenement::Ponctuel,
                        bool Suspendu = false) {
    auto e = std::make_unique<TEvenement>(Base()->TableEvenement.get());
    e->Texte = CP(Texte);
    e->Date = Date;
    e->Recurrence = Recurrence;
    e->Suspendu = Suspendu ? 1 : 0;
    return Base()->TableEvenement->Ajouter(true, std::move(e));
  }
  THebergement* Unite(const std::string& Nom, int32_t Couleur = 0x00C8E6FF, int32_t IdGenre = 1) {
    THebergement* h = Base()->TableHebergement->CreerHebergement(CP(Nom), Couleur, 0, 2, IdGenre);
    EXPECT_NE(h, nullptr) << Nom;
    return h;
  }
  TSejour* Sejour(THebergement* H, const std::string& Hote, TJour PremiereNuit, int Nuits, bool Confirme = true) {
    THote* h = Base()->TableHote->CreerHote(CP(Hote), "", 0);
    TVente* v = Base()->TableVente->CreerVente(h->Id, PremiereNuit, 0);
    TSejour* s = Base()->TableSejour->CreerSejour(v->Facture()->Id, PremiereNuit, PremiereNuit + Nuits - 1, H);
    EXPECT_NE(s, nullptr) << Hote;
    if (s) s->Confirme = Confirme ? 1 : 0;
    return s;
  }

  // The agenda shown on that day, in month or week view.
  TFichePlanningAgenda* AfficherAgenda(TJour Date, bool Semaine = false) {
    Mere->DatePlanning = Date;
    Mere->ZoomReduit = Semaine ? 1 : 0;
    // The plannings' button of the agenda, as the user presses it.
    FicheBoutonAffichage()->CmdPlanningClick(2);
    Traiter();
    return EcranVue<TFichePlanningAgenda>(20300000);
  }
  // The boxes that show a row of that kind.
  static std::vector<int> BoitesAvec(const TFichePlanningAgenda& F, uint8_t Genre) {
    std::vector<int> v;
    for (int i = 0; i < F.Agenda->NombreJours(); ++i) {
      const TTableAffEvenement* T = F.Agenda->JourSelonIndex(i);
      for (const TKOVAArticle* a : T->Articles)
        if (static_cast<const TAffEvenement*>(a)->Genre == Genre && a->Visible) {
          v.push_back(i);
          break;
        }
    }
    return v;
  }
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(8, W->height() / 2));
    Traiter();
  }
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) {
    return L->RectangleCellule({Colonne, Ligne + L->NombreLignesFixes()}).center();
  }
};
