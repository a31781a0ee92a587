// The day field typed as the user does: what is typed is taken when the
// field is left or on Enter, or refused in one box, the field keeping its
// date; never clamped to a bound nor moved to the month's last day.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "LibKOVA/controls/ChampDate.h"
#include "LibKOVA/controls/FicheListe.h"
#include "support/qt/SaisieChampDate.h"
#include "support/qt/SupportQt.h"

namespace {

const QDate Depart(2026, 3, 5);

class ChampDate : public TestQt {
protected:
  std::unique_ptr<QWidget> Hote;
  TChampDate* C = nullptr;
  QLineEdit* Autre = nullptr;
  int Changements = 0;

  void SetUp() override {
    TestQt::SetUp();
    Hote = std::make_unique<QWidget>();
    auto* L = new QVBoxLayout(Hote.get());
    C = new TChampDate(Hote.get());
    C->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    C->setDateRange(QDate(2026, 1, 1), QDate(2065, 12, 31));
    Autre = new QLineEdit(Hote.get());
    L->addWidget(C);
    L->addWidget(Autre);
    QObject::connect(C, &QDateEdit::dateChanged, [this] { ++Changements; });
    Hote->show();
    Hote->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Hote.get()));
  }
  void TearDown() override {
    Hote.reset();
    TestQt::TearDown();
  }
  void Repartir() {
    C->setDate(Depart);
    Changements = 0;
    Messages.Vider();
    EntrerDansChampDate(C);
    ASSERT_TRUE(C->hasFocus());
  }
  void VerifierBoites(const char* Refus) {
    if (!Refus) {
      EXPECT_TRUE(Messages.Boites.empty()) << Messages.Boites.front().Texte;
      return;
    }
    ASSERT_EQ(Messages.Boites.size(), 1u);
    EXPECT_EQ(Messages.Boites[0].Texte.rfind("Saisie de la date impossible.\r\n", 0), 0u) << Messages.Boites[0].Texte;
    EXPECT_NE(Messages.Boites[0].Texte.find(Refus), std::string::npos) << Messages.Boites[0].Texte;
  }
};

// Each script typed, then the field left: the date taken once (one change
// told), or the date kept and one box; before leaving, the field shows
// what was typed and still holds its date.
TEST_F(ChampDate, LaDateTapeeEstPriseEnSortantOuRefuseeDansUneBoite) {
  std::vector<TCasSaisieDate> Cas = CasSaisieDate();
  Cas.push_back({"Échap, puis Tab", "15062026^", TSortieDate::Tab, std::nullopt});
  // A year of two digits is read as 20yy, and told so when refused.
  Cas.push_back({"année à deux chiffres hors bornes", "3/2/25", TSortieDate::Tab, std::nullopt,
                 "La date 03/02/2025 est en dehors de la période permise"});
  for (const TCasSaisieDate& K : Cas) {
    SCOPED_TRACE(K.Nom);
    Repartir();
    TaperDansChampDate(C, K.Script);
    EXPECT_EQ(C->date(), Depart);
    EXPECT_EQ(Changements, 0);
    EXPECT_TRUE(Messages.Boites.empty());
    QuitterChampDate(C, K.Sortie, Autre);
    EXPECT_EQ(C->date(), K.Prise.value_or(Depart));
    EXPECT_EQ(C->text(), C->date().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(Changements, K.Prise && *K.Prise != Depart ? 1 : 0);
    VerifierBoites(K.Refus);
  }
}

// What the field shows while a date is typed: the digits as typed, a part
// filled from its right, nothing fixed up (31/02 stays 31/02).
TEST_F(ChampDate, LeChampMontreCeQuiEstTape) {
  struct TCas {
    const char* Script;
    const char* Montre;
  };
  const TCas Cas[] = {
      {"3", "03/03/2026"},        {"31", "31/03/2026"},        {"3102", "31/02/2026"},
      {"31022", "31/02/0002"},    {"31/02/2026", "31/02/2026"}, {"/", "05/03/2026"},
      {"/1", "05/01/2026"},       {"1<", "00/03/2026"},         {"01110311", "01/11/0311"},
      {"*7", "07/03/2026"},       {"15[[9", "09/03/2026"},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Script);
    Repartir();
    TaperDansChampDate(C, K.Script);
    EXPECT_EQ(C->text(), QString::fromUtf8(K.Montre));
    EXPECT_EQ(C->date(), Depart);
    C->OublierSaisie();
    EXPECT_EQ(C->text(), QStringLiteral("05/03/2026"));
  }
}

// The arrow up steps the date typed (taken first), not the one before it.
TEST_F(ChampDate, LaFlecheAvanceLaDateTapee) {
  Repartir();
  TaperDansChampDate(C, "1506+");
  EXPECT_EQ(C->date(), QDate(2027, 6, 15));
  EXPECT_TRUE(Messages.Boites.empty());
  Repartir();
  TaperDansChampDate(C, "3102+");
  EXPECT_EQ(C->date(), Depart);
  VerifierBoites("La date 31/02/2026 n'existe pas.");
}

// In an entry dialog, a date typed and not left counts when the dialog is
// validated (by code, or a button that takes no focus) and not when it is
// cancelled; refused, its box shows once and the field keeps its date.
TEST_F(ChampDate, UnDialogueValideLaDateEnCours) {
  struct TCas {
    const char* Nom;
    const char* Script;
    int Resultat;
    QDate Attendue;
    const char* Refus;
  };
  const TCas Cas[] = {
      {"validé", "20042026", mrOK, QDate(2026, 4, 20), nullptr},
      {"annulé", "20042026", mrAnnuler, Depart, nullptr},
      {"refusé", "31042026", mrOK, Depart, "La date 31/04/2026 n'existe pas."},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Nom);
    TFicheListe F;
    auto* D = new TChampDate(F.PanelPrincipal);
    D->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    D->setDate(Depart);
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
    Messages.Vider();
    EntrerDansChampDate(D);
    TaperDansChampDate(D, K.Script);
    F.done(K.Resultat);
    EXPECT_EQ(D->date(), K.Attendue);
    VerifierBoites(K.Refus);
  }
}

// A date refused or forgotten: the field shows its date again with one
// part selected whole, or nothing; never the typed text's selection laid
// across the parts of the date written back ("05/0"), neither under the
// refusal's box nor after Escape.
TEST_F(ChampDate, LaDateRemiseNeGardePasLaSelectionDeLaSaisie) {
  // What the field shows when the box comes up.
  struct TBoiteVue : TMessagesScriptes {
    QLineEdit* Ligne = nullptr;
    QString Texte;
    int Debut = -1, Longueur = 0;
    int Montrer(const std::string& T, int Type, uint32_t Boutons, bool Centrer) override {
      Texte = Ligne->text();
      Debut = Ligne->selectionStart();
      Longueur = int(Ligne->selectedText().size());
      return TMessagesScriptes::Montrer(T, Type, Boutons, Centrer);
    }
  };
  const auto PartieEntiere = [](int Debut, int Longueur) {
    return Longueur == 0 || (Debut == 0 && Longueur == 2) || (Debut == 3 && Longueur == 2) ||
           (Debut == 6 && Longueur == 4);
  };
  struct TCas {
    const char* Nom;
    const char* Script;
    std::optional<TSortieDate> Sortie;  // none: Escape ends the script
  };
  const TCas Cas[] = {
      {"31 février, Tab", "31/02/2026", TSortieDate::Tab},
      {"31 février, Entrée", "3102", TSortieDate::Entree},
      {"année 0311, clic ailleurs", "01/11/0311", TSortieDate::Clic},
      {"Échap après le mois", "1506^", std::nullopt},
      {"Échap après l'année", "31/02/2026^", std::nullopt},
  };
  QLineEdit* Ligne = C->findChild<QLineEdit*>();
  ASSERT_NE(Ligne, nullptr);
  TBoiteVue Boite;
  Boite.Ligne = Ligne;
  InstallerInterfaceMessages(&Boite);
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Nom);
    Repartir();
    Boite.Vider();
    Boite.Debut = -1;
    TaperDansChampDate(C, K.Script);
    if (K.Sortie) {
      QuitterChampDate(C, *K.Sortie, Autre);
      EXPECT_EQ(Boite.Boites.size(), 1u);
      EXPECT_EQ(Boite.Texte, QStringLiteral("05/03/2026"));
      EXPECT_TRUE(PartieEntiere(Boite.Debut, Boite.Longueur)) << Boite.Debut << " +" << Boite.Longueur;
    } else {
      EXPECT_TRUE(Boite.Boites.empty());
      EXPECT_EQ(Ligne->text(), QStringLiteral("05/03/2026"));
      EXPECT_TRUE(PartieEntiere(Ligne->selectionStart(), int(Ligne->selectedText().size())))
          << Ligne->selectionStart() << " +" << Ligne->selectedText().toStdString();
    }
    EXPECT_EQ(C->date(), Depart);
  }
  InstallerInterfaceMessages(&Messages);
}

}  // namespace
