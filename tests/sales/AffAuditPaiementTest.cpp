// The payment audit window: the entries of the working period (its last day
// included), the order of each of the nine columns, and the window sorting
// on a header click.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/AuditPaiement.h"
#include "model/Paiement.h"
#include "sales/reglement/FicheAuditPaiement.h"
#include "shell/ServicesEcrans.h"

// The fixture stores five audit entries, three inside the period and one just outside each end.
// Payments 1, 2 and 3 rise together in Id, sale number, time, amount, issuer and nature, and fall
// by action, so each expected order can be read off the Ids.
class AffAuditPaiementTest : public TestSaisie {
protected:
  void SetUp() override {
    TestSaisie::SetUp();
    const TJour D = Base->DebutPeriode, F = Base->FinPeriode;
    // (payment, amount, time, action, issuer, nature)
    Entree(1, -2500, D + 0.375, TAuditPaiement::Suppression, "albert", CP("Chèque"));
    // Amounts 9999999 and 10000000 are neighbours as numbers, but as text "100000,00" comes before
    // "99999,99", so sorting the shown text would swap payments 2 and 3. The period must last at
    // least 41 days to hold this entry.
    Entree(2, 9999999, D + 40.5, TAuditPaiement::Modification, "Martin", CP("Espèces"));
    // 0.99 of a day is 23:45:36: an entry late on the last day still counts.
    Entree(3, 10000000, F + 0.99, TAuditPaiement::Creation, CP("Zoé"), "Virement");
    Entree(4, 100, F + 1.0, TAuditPaiement::Creation, "Hors", "Virement");    // the day after the period
    Entree(5, 100, D - 0.01, TAuditPaiement::Creation, "Avant", "Virement");  // the day before
  }
  void Entree(int32_t IdPaiement, int32_t Montant, TDateHeure Quand, uint8_t Genre, const std::string& Emetteur,
              const std::string& Nature) {
    TTableAuditPaiement& T = *Base->TableAuditPaiement;
    auto P = Base->TablePaiement->NouveauPaiement(nullptr);
    P->Id = IdPaiement;
    auto A = T.CreerAudit(*P, Genre);
    A->Montant = Montant;
    A->Horodatage = Quand;
    A->Emetteur = Emetteur;
    A->NomNature = Nature;
    A->NumeroVente = std::to_string(26000000 + IdPaiement);
    ASSERT_NE(T.AjouterAudit(std::move(A)), nullptr);
  }
  // The payment ids of the rows, in display order.
  static std::vector<std::string> Ordre(const TTableAffAuditPaiement& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) V.push_back(T.Ligne(i)->Texte(caIdPaiement));
    return V;
  }
};

TEST_F(AffAuditPaiementTest, ChaqueColonneTrieLesEntreesDeLaPeriode) {
  // Issuers need case ignored, since by bytes "Martin" would come before "albert". Actions go
  // création, modification, suppression, hence 3, 2, 1.
  struct Cas {
    int Colonne;
    std::vector<std::string> Ordre;
  } Table[] = {
      {caIdPaiement, {"1", "2", "3"}}, {caVente, {"1", "2", "3"}},   {caEmetteur, {"1", "2", "3"}},
      {caDate, {"1", "2", "3"}},       {caMontant, {"1", "2", "3"}}, {caNature, {"1", "2", "3"}},
      {caAction, {"3", "2", "1"}},
  };
  TTableAffAuditPaiement T;
  T.Remplir(*Base);
  for (const Cas& c : Table) {
    SCOPED_TRACE(EnteteColonneAudit(c.Colonne).Titre);
    // This reorders rows already held, while Neuve gets its column before Remplir; both ways must
    // agree.
    T.SetColonneTri(c.Colonne);
    EXPECT_EQ(Ordre(T), c.Ordre);
    TTableAffAuditPaiement Neuve;  // the same order when filled sorted so
    Neuve.ColonneTri = static_cast<uint8_t>(c.Colonne);
    Neuve.Remplir(*Base);
    EXPECT_EQ(Ordre(Neuve), c.Ordre);
  }
  // The loop ends sorted by action, with payment 3 first. Back on the date, rows 0, 1 and 2 are
  // payments 1, 2 and 3, as the text checks below require.
  T.SetColonneTri(caDate);
  struct Texte {
    int Colonne;
    std::string Attendu;
  } Textes[] = {
      {caMontant, "-25,00"},
      {caAction, "suppression"},
      {caDate, DateCourte(Base->DebutPeriode) + " 09:00:00"},
      {caVente, "26000001"},
  };
  for (const Texte& t : Textes) {
    SCOPED_TRACE(t.Colonne);
    EXPECT_EQ(T.Ligne(0)->Texte(t.Colonne), t.Attendu);
  }
  EXPECT_EQ(T.Ligne(1)->Texte(caAction), "modification");
  EXPECT_EQ(T.Ligne(2)->Texte(caAction), CP("création"));
  EXPECT_EQ(T.Ligne(2)->Texte(caMontant), "100000,00");
}

TEST_F(AffAuditPaiementTest, LaFenetreTrieAuClicSurUnEnTete) {
  TFicheAuditPaiement F;
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  EXPECT_EQ(F.windowTitle(), QStringLiteral("Audit des paiements :"));
  EXPECT_EQ(F.PanelTitre->text().toStdString(), TitreAuditPaiement(Base->DebutPeriode, Base->FinPeriode));
  ASSERT_EQ(F.Table->Nombre(), 3);
  EXPECT_EQ(F.Table->ColonneTri, caDate);
  struct Cas {
    int Colonne;
    std::vector<std::string> Ordre;
  } Table[] = {{caAction, {"3", "2", "1"}}, {caMontant, {"1", "2", "3"}}, {caIdPaiement, {"1", "2", "3"}}};
  // The window starts on the date, so each click picks a column other than the current one. The
  // last two cases share an order and are told apart by ColonneTri alone.
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Colonne);
    const QPoint Entete = F.ListeAudit->RectangleCellule({c.Colonne, 0}).center();
    QTest::mouseMove(F.ListeAudit, Entete);
    QTest::mouseClick(F.ListeAudit, Qt::LeftButton, {}, Entete);
    EXPECT_EQ(F.Table->ColonneTri, c.Colonne);
    EXPECT_EQ(Ordre(*F.Table), c.Ordre);
  }
  if (const char* Ou = std::getenv("KOVA_CAPTURES")) F.grab().save(QString::fromLocal8Bit(Ou) + "/audit_paiements.png");
}

TEST_F(AffAuditPaiementTest, LEntreeDuMenuOuvreLaFenetre) {
  TServicesEcrans Services;
  InstallerAuditPaiement(Services);
  ASSERT_TRUE(Services.AuditPaiement);
  // The timer goes with the test: never a later test's window.
  QObject Portee;
  // Queued before AuditPaiement() is called, because a zero timer fires only once an event loop
  // runs. Clicking BtnFermer on the visible window lets a call that blocks until closing return.
  QTimer::singleShot(0, &Portee, [] {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* D = qobject_cast<TFicheAuditPaiement*>(W); D && D->isVisible()) D->BtnFermer->click();
  });
  Services.AuditPaiement();
}
