#include <QComboBox>
#include <QLineEdit>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Texte.h"
#include "SupportVente.h"
#include "sales/tarifs/SaisieComposantTarif.h"

namespace {

class SaisieComposantTarif : public TestVente {
protected:
  TTableComposantTarif& Composants() { return *Base->TableComposantTarifRepas; }
  // The dialog on a component of the tariff.
  std::unique_ptr<TFicheSaisieComposantTarif> Fiche(TComposantTarif* C, bool Modification = false) {
    auto F = std::make_unique<TFicheSaisieComposantTarif>();
    F->TableComposant = &Composants();
    F->IdTarif = Tarif->Id;
    F->SetModification(Modification);
    F->SetComposant(C);
    return F;
  }
  static void Saisir(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Delete);
    QTest::keyClicks(E, Texte);
  }
};

}  // namespace

// What each typed gross amount gives the component and what the dialog
// says; the third decimal is cut off, never rounded.
TEST_F(SaisieComposantTarif, MontantsSaisis) {
  struct Cas {
    QString Frappe;
    int32_t Montant;
    std::vector<std::string> Boites;
    bool Validation;
  };
  const Cas Table[] = {
      {QStringLiteral("0,29"), 29, {}, true},
      {QStringLiteral("1.15"), 115, {}, true},
      {QStringLiteral("1,999"), 199, {}, true},
      {QStringLiteral("25"), 2500, {}, true},
      {QString(), 0, {}, false},
      {QStringLiteral("x"), 0, {TFicheSaisieComposantTarif::MessageNombre}, false},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Frappe.toStdString());
    Messages.Vider();
    TComposantTarif* C = Composants().AjouterComposant(Tarif->Id, Compte20->Id, 0);
    auto F = Fiche(C);
    Saisir(F->EditMontantBrut, c.Frappe);
    EXPECT_EQ(C->Montant(), c.Montant);
    EXPECT_EQ(Messages.Textes(), c.Boites);
    EXPECT_EQ(F->BtnValider->isEnabled(), c.Validation);
    EXPECT_EQ(F->EditMontantHT->text().toStdString(), FormaterMontant(C->MontantHT()));
  }
  // The amount without VAT gives the gross one at the account's rate.
  TComposantTarif* C = Composants().AjouterComposant(Tarif->Id, Compte20->Id, 0);
  auto F = Fiche(C);
  Saisir(F->EditMontantHT, QStringLiteral("10"));
  EXPECT_EQ(C->Montant(), 1200);
  EXPECT_EQ(F->EditMontantBrut->text(), QStringLiteral("12,00"));
  // "." types the decimal separator.
  Saisir(F->EditMontantBrut, QStringLiteral("3.5"));
  EXPECT_EQ(F->EditMontantBrut->text(), QStringLiteral("3,5"));
  EXPECT_EQ(C->Montant(), 350);
}

// The checks before the component is kept, by "Valider" (the dialog
// stays open) and by "Suivant".
TEST_F(SaisieComposantTarif, Controles) {
  struct Cas {
    const char* Nom;
    bool AvecCompte;
    int32_t Montant;
    std::string Boite;
  };
  const Cas Table[] = {
      {"sans compte", false, 500, "Vous devez sélectionnez un compte."},
      {"montant nul", true, 0, "Vous devez saisir un montant supérieur à 0"},
      {"montant négatif", true, -100, "Vous devez saisir un montant supérieur à 0"},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    TComposantTarif* C = Composants().AjouterComposant(Tarif->Id, c.AvecCompte ? Compte20->Id : 0, c.Montant);
    ASSERT_NE(C, nullptr);
    const int32_t Id = C->Id;
    auto F = Fiche(C);
    bool Ouverte = false;
    QuandModal([&](QWidget* M) {
      F->done(mrOK);
      Ouverte = M->isVisible();
      F->Suivant(nullptr);
      Touche(M, Qt::Key_Escape);
    });
    F->exec();
    EXPECT_TRUE(Ouverte);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{c.Boite, c.Boite}));
    // Esc in creation mode: the component entered is gone.
    EXPECT_EQ(Composants().ChercherParId(Id), nullptr);
  }
}

// "Suivant" keeps the component and begins the next one on the same
// account; the host hears of each; "Annuler" then drops only the last.
TEST_F(SaisieComposantTarif, SuivantPuisAnnuler) {
  Composer(Tarif, {});
  TComposantTarif* C = Composants().AjouterComposantCompte(Tarif->Id, Compte10->Id);
  auto F = Fiche(C);
  int Hote = 0;
  F->SurValidationHote = [&](QObject*) { ++Hote; };
  QuandModal([&](QWidget* M) {
    Saisir(F->EditMontantBrut, QStringLiteral("11"));
    Clic(F->BtnSuivant);
    EXPECT_EQ(F->EditMontantBrut->text(), QStringLiteral("0,00"));
    Saisir(F->EditMontantBrut, QStringLiteral("4"));
    Touche(M, Qt::Key_Escape);
  });
  F->exec();
  EXPECT_EQ(Parts(Tarif), (std::vector<std::pair<std::string, int32_t>>{{"70712", 1100}}));
  EXPECT_EQ(Hote, 1);
  EXPECT_TRUE(Composants().EstSelectionne(C->Id));
}

// The class chosen moves the component to its first account; an account
// chosen in the class becomes the component's; the chart of accounts
// opened from the dialog gives its first selected account.
TEST_F(SaisieComposantTarif, ClasseEtCompte) {
  TComposantTarif* C = Composants().AjouterComposant(Tarif->Id, Compte20->Id, 500);
  auto F = Fiche(C, true);
  EXPECT_FALSE(F->BtnSuivant->isVisible() && F->AvecSuivant);
  TTableCompte& Comptes = *Base->TableCompte;
  const int Classe6 = Base->TableClasseCompte->Position(Base->TableClasseCompte->ChercherParId(6), 0, false);
  F->CBClasseSelect(Classe6);
  EXPECT_EQ(C->Compte(), Comptes.PremierCompteDeClasse(6));
  EXPECT_EQ(F->CBCompte->currentIndex(), 0);
  F->CBCompteSelect(2);
  EXPECT_EQ(C->Compte(), Comptes.CompteDeClasse(2, 6));
  EXPECT_EQ(F->CBCompte->currentIndex(), 2);

  CompteChoisi = Compte10;
  F->BtnCompteMouseUp();
  EXPECT_EQ(C->Compte(), Compte10);
  EXPECT_EQ(F->CBClasse->currentText().left(1), QStringLiteral("7"));
  EXPECT_EQ(F->CBCompte->currentIndex(), Comptes.RangDansClasse(Compte10));
  // In modification mode, once the chart was edited there is no going back.
  EXPECT_FALSE(F->BtnAnnuler->isEnabled());
}
