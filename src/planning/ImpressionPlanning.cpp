/*
 * Lets the user choose a range of whole months, then prints or exports one planning report per
 * month. The combos change DateDebut and DateFin through TPlageMois, which keeps start and end in
 * order. Printing and export both refill the unit table first, because QRCompositeReportAddReports
 * takes the row count from it. Each report asks for its rows through PreparerLigne, and all share
 * one counter that is reset before a report starts. The dates must be set and AfficherPlage called
 * before the dialog is shown.
 */
#include "planning/ImpressionPlanning.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "shell/OutilsEcran.h"
#include "reports/FichierPDF.h"
#include "reports/QRPlanning.h"
#include "reports/QRSortie.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"

namespace {
constexpr int ContexteAideImpression = 10030;

// Numbers the months without a break between years, so that a difference counts months: December
// 2023 gives 24287 and January 2024 gives 24288.
int RangMois(TJour Jour) { return AnneeDe(Jour) * 12 + MoisDe(Jour) - 1; }
}  // namespace

// --- the range ----------------------------------------------------------------------------------

TPlageMois TPlageMois::DuMois(TJour Jour) {
  const int a = AnneeDe(Jour), m = MoisDe(Jour);
  return {PremierJourMois(a, m), DernierJourMois(a, m)};
}

// An end left before the new start moves to the last day of the start's month: with March to May,
// choosing August gives 1 to 31 August. ChoisirFin does the reverse, which keeps NombreMois at 1
// or more.
void TPlageMois::ChoisirDebut(int Annee, int Mois) {
  DateDebut = PremierJourMois(Annee, Mois);
  if (DateFin < DateDebut) DateFin = DernierJourMois(Annee, Mois);
}

void TPlageMois::ChoisirFin(int Annee, int Mois) {
  DateFin = DernierJourMois(Annee, Mois);
  if (DateFin < DateDebut) DateDebut = PremierJourMois(Annee, Mois);
}

int TPlageMois::NombreMois() const { return RangMois(DateFin) - RangMois(DateDebut) + 1; }

// With 5 units and meals this gives 5 + 3 + 1 = 9 rows; without meals, 6.
int32_t LignesParMois(int32_t NbHebergements, bool AvecRepas) { return NbHebergements + (AvecRepas ? 3 : 0) + 1; }

// --- the dialog ---------------------------------------------------------------------------------

TFicheImpressionPlanning::TFicheImpressionPlanning(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Sélectionner les dates à imprimer...", ContexteAideImpression);
  setMinimumWidth(LargeurTitreFenetre(*this));
  Hebergements = std::make_unique<TTableHebergement>(nullptr, false);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(10, 10, 10, 10);
  L->setSpacing(8);
  auto* G = new QGridLayout;
  auto Combo = [this](const char* Nom, int Largeur) {
    auto* C = new QComboBox(this);
    C->setObjectName(QString::fromLatin1(Nom));
    C->setFixedWidth(Largeur);
    return C;
  };
  ComboMoisDebut = Combo("ComboMoisDebut", 140);
  ComboAnDebut = Combo("ComboAnDebut", 80);
  ComboMoisFin = Combo("ComboMoisFin", 140);
  ComboAnFin = Combo("ComboAnFin", 80);
  G->addWidget(new QLabel(U8("Du : "), this), 0, 0);
  G->addWidget(ComboMoisDebut, 0, 1);
  G->addWidget(ComboAnDebut, 0, 2);
  G->addWidget(new QLabel(U8("au : "), this), 1, 0);
  G->addWidget(ComboMoisFin, 1, 1);
  G->addWidget(ComboAnFin, 1, 2);
  L->addLayout(G);
  const TBoutonsValidation Boutons = AjouterBoutonsValidation(this, L, "Imprimer...", 110);
  BtnImprimer = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;

  // The years of the base's span: from its creation to its last day's.
  if (const TKOVABase* B = BaseCourante()) {
    FPremiereAnnee = B->AnneeCreation();
    // The combos find a year by its distance from FPremiereAnnee, so the span must hold at least
    // that year, even if the last day falls before it.
    FDerniereAnnee = std::max(FPremiereAnnee, AnneeDe(B->DernierJour()));
  } else {
    FPremiereAnnee = FDerniereAnnee = AnneeDe(Aujourdhui());
  }
  for (int m = 1; m <= 12; ++m) ComboMoisDebut->addItem(QStringLiteral("1er ") + QString::fromStdString(NomMois(m)));
  for (int a = FPremiereAnnee; a <= FDerniereAnnee; ++a) {
    ComboAnDebut->addItem(QString::number(a));
    ComboAnFin->addItem(QString::number(a));
  }
  // Qt sends activated when the user chooses an item, not on setCurrentIndex, so AfficherPlage can
  // set the combos without starting these handlers.
  connect(ComboMoisDebut, &QComboBox::activated, this, [this] { ComboMoisDebutChange(); });
  connect(ComboAnDebut, &QComboBox::activated, this, [this] { ComboAnDebutChange(); });
  connect(ComboMoisFin, &QComboBox::activated, this, [this] { ComboMoisFinChange(); });
  connect(ComboAnFin, &QComboBox::activated, this, [this] { ComboAnFinChange(); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { BtnImprimerMouseUp(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrAnnuler); });
  QRCompositeReport.SurAjoutRapports = [this] { QRCompositeReportAddReports(); };
}

TFicheImpressionPlanning::~TFicheImpressionPlanning() {
  // QRCompositeReport holds plain pointers to the reports that Rapports owns, so its list is
  // emptied before they are destroyed.
  QRCompositeReport.Rapports.clear();
  Rapports.clear();
  Hebergements.reset();
}

void TFicheImpressionPlanning::AfficherPlage() {
  FSynchro = true;
  // The end's month combo names the last days of the end's year.
  const int AnFin = AnneeDe(DateFin);
  // Refilled each time because February changes with the year: 29 days in 2024, 28 in 2023.
  // Clearing loses the current item, so the month is selected again below.
  ComboMoisFin->clear();
  for (int m = 1; m <= 12; ++m)
    ComboMoisFin->addItem(QString::number(JoursDansMois(AnFin, m)) + QStringLiteral(" ") +
                          QString::fromStdString(NomMois(m)));
  ComboMoisDebut->setCurrentIndex(MoisDe(DateDebut) - 1);
  ComboMoisFin->setCurrentIndex(MoisDe(DateFin) - 1);
  ComboAnDebut->setCurrentIndex(AnneeDe(DateDebut) - FPremiereAnnee);
  ComboAnFin->setCurrentIndex(AnFin - FPremiereAnnee);
  FSynchro = false;
}

void TFicheImpressionPlanning::ChoisirDebut() {
  if (FSynchro || ComboMoisDebut->currentIndex() < 0 || ComboAnDebut->currentIndex() < 0) return;
  TPlageMois P{DateDebut, DateFin};
  P.ChoisirDebut(FPremiereAnnee + ComboAnDebut->currentIndex(), ComboMoisDebut->currentIndex() + 1);
  DateDebut = P.DateDebut;
  DateFin = P.DateFin;
  AfficherPlage();
}

void TFicheImpressionPlanning::ChoisirFin() {
  if (FSynchro || ComboMoisFin->currentIndex() < 0 || ComboAnFin->currentIndex() < 0) return;
  TPlageMois P{DateDebut, DateFin};
  P.ChoisirFin(FPremiereAnnee + ComboAnFin->currentIndex(), ComboMoisFin->currentIndex() + 1);
  DateDebut = P.DateDebut;
  DateFin = P.DateFin;
  AfficherPlage();
}

void TFicheImpressionPlanning::ComboMoisDebutChange() { ChoisirDebut(); }
void TFicheImpressionPlanning::ComboAnDebutChange() { ChoisirDebut(); }
void TFicheImpressionPlanning::ComboMoisFinChange() { ChoisirFin(); }
void TFicheImpressionPlanning::ComboAnFinChange() { ChoisirFin(); }

// With no genre set in the main form, units of every genre are taken. The cast is unchecked and
// relies on TableHebergement holding nothing but THebergement objects.
void TFicheImpressionPlanning::RemplirHebergements() {
  Hebergements->Vider();
  const TKOVABase* B = BaseCourante();
  if (!B) return;
  const TFicheMere* M = TFicheMere::Instance();
  const TGenreHebergement* Genre = M ? M->GenreHebergementPlanning : nullptr;
  for (TKOVAArticle* a : B->TableHebergement->Articles) {
    const auto* H = static_cast<const THebergement*>(a);
    if (!Genre || H->IdGenre == Genre->Id) Hebergements->AjouterReference(a);
  }
}

void TFicheImpressionPlanning::BtnImprimerMouseUp() {
  RemplirHebergements();
  QRCompositeReport.Apercu(this, Imprimante);
}

// Starts from empty lists so that it can run again for another range, dropping the pointers before
// the reports they point to. Without a base both lists stay empty.
void TFicheImpressionPlanning::QRCompositeReportAddReports() {
  TKOVABase* B = BaseCourante();
  QRCompositeReport.Rapports.clear();
  Rapports.clear();
  if (!B) return;
  const TPlageMois Plage{DateDebut, DateFin};
  const bool AvecRepas = B->AvecTableHotes != 0;
  TotalLignes = LignesParMois(Hebergements->Nombre(), AvecRepas);
  const TFicheMere* M = TFicheMere::Instance();
  const TGenreHebergement* Genre = M ? M->GenreHebergementPlanning : nullptr;
  int a = AnneeDe(DateDebut), m = MoisDe(DateDebut);
  for (int i = 0; i < Plage.NombreMois(); ++i) {
    auto R = std::make_unique<TQRPlanning>();
    TQRPlanning& Rapport = *R;
    Rapport.Base = B;
    Rapport.AvecRepas = AvecRepas;
    Rapport.IdGenreFiltre = Genre ? Genre->Id : 0;
    if (M)
      Rapport.LireImageObservation = [M](int32_t Icone) {
        QPixmap Image;
        M->LireImageObservation(Icone - 1, Image);
        return Image.toImage();
      };
    Rapport.SetMois(PremierJourMois(a, m));
    Rapport.ReportTitle = QStringLiteral("Planning du ") + QString::fromStdString(DateCourte(PremierJourMois(a, m)));
    Rapport.NbHebergements = Hebergements->Nombre();
    Rapport.SurAvantImpression = [this] { IntialiserImpressionPlanning(); };
    // Rapport names the heap object, not R, so the captured reference stays good after R is moved
    // into Rapports below.
    Rapport.SurBesoinDonnees = [this, &Rapport](bool& MoreData) { PreparerLigne(Rapport, MoreData); };
    QRCompositeReport.Rapports.push_back(&Rapport);
    Rapports.push_back(std::move(R));
    if (++m > 12) {
      m = 1;
      ++a;
    }
  }
}

// Without this reset, a second month would start with Compteur already past TotalLignes and get no
// rows. Sharing one counter also means that the reports must run one after another.
void TFicheImpressionPlanning::IntialiserImpressionPlanning() { Compteur = 0; }

void TFicheImpressionPlanning::PreparerLigne(TQRPlanning& Rapport, bool& MoreData) {
  // With TotalLignes at 9, rows 0 to 8 are prepared and the tenth call ends the report.
  // PreparerLignePlanning can end it sooner by returning false.
  MoreData = Compteur < TotalLignes && PreparerLignePlanning(Rapport, Compteur);
  ++Compteur;
}

// An empty Chemin makes the user choose the file, and the result is false when none is chosen.
bool TFicheImpressionPlanning::ExporterPDF(const QString& Chemin) {
  QString Fichier = Chemin;
  RemplirHebergements();
  if (Fichier.isEmpty()) {
    // Proposed under the title the file will carry: the first month's.
    QRCompositeReport.Preparer();
    const TQRRapport* Premier = QRCompositeReport.Rapports.empty() ? nullptr : QRCompositeReport.Rapports.front();
    Fichier = ChoisirFichierPDFNomme(this, Premier ? NomDocumentPDF(*Premier) : QString());
    if (Fichier.isEmpty()) return false;
  }
  return QRCompositeReport.EnregistrerPDF(Fichier);
}

// In the weekly view each tab is 7 days further on: for a grid starting on 1 January 2024, tab 5
// falls on 5 February, so 1 February is returned. Otherwise tab 0 is January of Annee and tabs
// above 11 count as December. A negative tab counts as 0.
TJour MoisImpressionPlanning(bool Semaine, TJour PremierJourGrille, int Onglet, int Annee) {
  Onglet = std::max(0, Onglet);
  if (Semaine) {
    const TJour Jour = static_cast<TJour>(int64_t(PremierJourGrille) + 7 * int64_t(Onglet));
    return PremierJourMois(AnneeDe(Jour), MoisDe(Jour));
  }
  return PremierJourMois(Annee, std::min(Onglet, 11) + 1);
}

void ImprimerPlanning(TJour Jour) {
  TFicheImpressionPlanning F(QApplication::activeWindow());
  const TPlageMois P = TPlageMois::DuMois(Jour);
  F.DateDebut = P.DateDebut;
  F.DateFin = P.DateFin;
  F.AfficherPlage();
  F.exec();
}
