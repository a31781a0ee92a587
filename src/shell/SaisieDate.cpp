/*
 * Asks for one day, a period or the working period in modal dialogs held to the span of the open
 * base. The Saisir functions build a dialog on the stack, give it its starting days, run it and
 * copy the result out after OK, so a cancelled dialog leaves the caller's days as they were.
 * SaisirDatesAffichage writes to the base instead: it sets the new period, then restricts the
 * sales' selection to it. The calendars of all the dialogs come from CreerCalendrier, directly or
 * through CreerChampDate.
 */
#include "shell/SaisieDate.h"

#include <QApplication>
#include <QFontMetrics>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTextCharFormat>
#include <algorithm>

#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

// A fixed locale, so day and month names stay French whatever the system's language.
const QLocale Francais(QLocale::French, QLocale::France);

}  // namespace

QCalendarWidget* CreerCalendrier(QWidget* Parent) {
  auto* C = new QCalendarWidget(Parent);
  C->setLocale(Francais);
  C->setFirstDayOfWeek(Qt::Monday);
  C->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  C->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  C->setGridVisible(false);
  // Saturdays as the other days; Sundays in red.
  QTextCharFormat Normal;
  Normal.setForeground(Qt::black);
  C->setWeekdayTextFormat(Qt::Saturday, Normal);
  return C;
}

TChampDate* CreerChampDate(QWidget* Parent, const char* Nom, int Pixels) {
  auto* D = new TChampDate(Parent);
  if (Nom) D->setObjectName(QString::fromUtf8(Nom));
  D->setLocale(Francais);
  D->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Must come before setCalendarWidget: Qt refuses a calendar widget while the popup is turned
  // off.
  D->setCalendarPopup(true);
  D->setCalendarWidget(CreerCalendrier(D));
  if (Pixels > 0) D->setFont(PoliceSaisie(Pixels));
  return D;
}

// --- TFicheSaisieDate ---------------------------------------------------------------------------

TFicheSaisieDate::TFicheSaisieDate(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  MonthCalendar = CreerCalendrier(PanelPrincipal);
  auto* L = new QHBoxLayout(PanelPrincipal);
  L->setContentsMargins(2, 2, 2, 2);
  L->addWidget(MonthCalendar);
  MonthCalendar->setMinimumSize(223, 188);
  if (TKOVABase* B = BaseCourante()) {
    Minimum = B->PremierJour();
    Maximum = B->DernierJour();
  }
  // The constructor fills the fields alone; the calendar receives its range and its day from
  // Initialiser, which SaisirDate calls before showing the dialog.
  Date = Aujourdhui();
  resize(260, 230);
}

void TFicheSaisieDate::Initialiser(TJour AMinimum, TJour AMaximum, TJour ADate) {
  Minimum = AMinimum;
  // The maximum is raised to the minimum when the two are crossed, because std::clamp needs
  // ordered bounds. A minimum of 100, a maximum of 90 and a date of 95 give 100 for all three.
  Maximum = std::max(AMaximum, AMinimum);
  Date = std::clamp(ADate, Minimum, Maximum);
  // The range goes first: the calendar holds a selected day inside the range in force, so on a
  // second call the old range could displace the new day.
  MonthCalendar->setDateRange(VersQDate(Minimum), VersQDate(Maximum));
  MonthCalendar->setSelectedDate(VersQDate(Date));
}

TJour TFicheSaisieDate::DateChoisie() const {
  return std::max(DepuisQDate(MonthCalendar->selectedDate()), DepuisQDate(MonthCalendar->minimumDate()));
}

bool SaisirDate(const std::string& Caption, TJour& Date, TJour Minimum, TJour Maximum) {
  TKOVABase* Base = BaseCourante();
  if (!Base) return false;
  TFicheSaisieDate F(FenetreActive());
  F.setWindowTitle(U8(Caption));
  F.Initialiser(Minimum == 0 ? Base->PremierJour() : Minimum, Maximum == 0 ? Base->DernierJour() : Maximum, Date);
  if (F.exec() != mrOK) return false;
  Date = F.DateChoisie();
  return true;
}

// --- TFicheSaisiePeriode -------------------------------------------------------------------------

TFicheSaisiePeriode::TFicheSaisiePeriode(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(6);
  LabelDebut = new QLabel(QStringLiteral("Début :"), PanelPrincipal);
  LabelFin = new QLabel(QStringLiteral("Fin : "), PanelPrincipal);
  auto Picker = [this] { return CreerChampDate(PanelPrincipal, nullptr, 0); };
  DTPDebut = Picker();
  DTPFin = Picker();
  G->addWidget(LabelDebut, 0, 0);
  G->addWidget(DTPDebut, 0, 1);
  G->addWidget(LabelFin, 1, 0);
  G->addWidget(DTPFin, 1, 1);
  G->setColumnStretch(1, 1);
  if (TKOVABase* B = BaseCourante()) Borner(B->PremierJour(), B->DernierJour());
  // Connected after Borner, whose new range can move the pickers' days; Debut and Fin therefore
  // stay at 0 until SaisirPeriode sets them.
  connect(DTPDebut, &QDateEdit::dateChanged, this, [this](const QDate& D) { Debut = DepuisQDate(D); });
  connect(DTPFin, &QDateEdit::dateChanged, this, [this](const QDate& D) { Fin = DepuisQDate(D); });
  SurAffichage = [this](QObject*) { FormShow(); };
  FixerTaille(80, 221);
}

void TFicheSaisiePeriode::Borner(TJour Min, TJour Max) {
  for (QDateEdit* D : {DTPDebut, DTPFin}) D->setDateRange(VersQDate(Min), VersQDate(Max));
}

void TFicheSaisiePeriode::FormShow() {
  // The pickers' changes store their day: keep the two days asked.
  const TJour D = Debut, F = Fin;
  // A year replaces the base's bounds set by the constructor. Its first and last day are shown
  // first and remain if a day asked converts to an invalid QDate, which setDate ignores.
  if (Annee != 0) {
    Borner(PremierJourAnnee(Annee), DernierJourAnnee(Annee));
    DTPDebut->setDate(VersQDate(PremierJourAnnee(Annee)));
    DTPFin->setDate(VersQDate(DernierJourAnnee(Annee)));
  }
  // With the year 2023, a period asked from 15/03/2022 to 20/05/2023 is shown from 01/01/2023 to
  // 20/05/2023.
  DTPDebut->setDate(VersQDate(D));
  DTPFin->setDate(VersQDate(F));
  // A day outside the bounds is shown held inside them.
  Debut = DepuisQDate(DTPDebut->date());
  // Read back from the pickers because dateChanged is not emitted when a picker already shows the
  // day it is given, which would leave the field holding the day asked.
  Fin = DepuisQDate(DTPFin->date());
  DTPDebut->setFocus(Qt::OtherFocusReason);
}

bool TFicheSaisiePeriode::PeutValider() {
  if (Fin >= Debut) return true;
  AfficherErreur("Validation impossible. La date de début doit être inférieure à la date de fin.");
  return false;
}

bool SaisirPeriode(const std::string& Caption, TJour& Debut, TJour& Fin, int Annee) {
  if (!BaseCourante()) return false;
  TFicheSaisiePeriode F(FenetreActive());
  // The title is set before its width is measured: a text 200 pixels wide asks for 310, and a
  // narrower window is widened to that.
  F.setWindowTitle(U8(Caption));
  // The title whole in the title bar: its text beside the window's icon
  // and close box.
  if (const int Titre = QFontMetrics(QApplication::font()).horizontalAdvance(F.windowTitle()) + 110; F.width() < Titre)
    F.setFixedWidth(Titre);
  // These three must be set before exec, since FormShow reads them when the window appears. A year
  // of 0 leaves the pickers on the base's span.
  F.Annee = static_cast<int16_t>(Annee);
  F.Debut = Debut;
  F.Fin = Fin;
  if (F.exec() != mrOK) return false;
  Debut = F.Debut;
  Fin = F.Fin;
  return true;
}

// --- TFicheSaisieDateExtraction ------------------------------------------------------------------

TFicheSaisieDateExtraction::TFicheSaisieDateExtraction(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setWindowTitle(QStringLiteral("Dates d'affichage : "));
  auto* L = new QHBoxLayout(PanelPrincipal);
  L->setContentsMargins(6, 4, 6, 4);
  L->setSpacing(8);
  // Takes the member pointer by reference and fills it, so one helper builds both halves; the
  // order of its two calls puts the start on the left.
  auto Groupe = [&](const QString& Titre, QCalendarWidget*& Calendrier) {
    auto* G = new QGroupBox(Titre, PanelPrincipal);
    QFont Gras = G->font();
    Gras.setBold(true);
    G->setFont(Gras);
    auto* V = new QHBoxLayout(G);
    V->setContentsMargins(4, 2, 4, 4);
    Calendrier = CreerCalendrier(G);
    // A child widget inherits the font of its group, so without this line the calendar would be
    // bold like the title.
    Calendrier->setFont(font());
    V->addWidget(Calendrier);
    L->addWidget(G);
    return G;
  };
  GroupDebut = Groupe(QStringLiteral(" Début : "), TMCDebut);
  GroupFin = Groupe(QStringLiteral(" Fin : "), TMCFin);
  if (TKOVABase* B = BaseCourante()) {
    for (QCalendarWidget* C : {TMCDebut, TMCFin})
      C->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
    TMCDebut->setSelectedDate(VersQDate(B->DebutPeriode));
    TMCFin->setSelectedDate(VersQDate(B->FinPeriode));
  }
  resize(506, 249);
}

bool SaisirDatesAffichage() {
  TKOVABase* Base = BaseCourante();
  if (!Base) return false;
  TFicheSaisieDateExtraction F(FenetreActive());
  if (F.exec() != mrOK) return false;
  const TJour Debut = DepuisQDate(F.TMCDebut->selectedDate());
  const TJour Fin = DepuisQDate(F.TMCFin->selectedDate());
  // OK on unchanged days answers false, as a cancel does, and leaves the base alone.
  if (Debut == Base->DebutPeriode && Fin == Base->FinPeriode) return false;
  Base->SetDebutPeriode(Debut);
  // An end before the start is raised to it: days 10 and 7 give a period of the single day 10.
  Base->SetFinPeriode(std::max(Fin, Debut));
  // Comes after both setters, as the selection is restricted to the period now stored in the base.
  DeselectionnerVentesHorsPeriode(*Base);
  Base->SetModifie(false);
  return true;
}

void DeselectionnerVentesHorsPeriode(TKOVABase& Base) {
  Base.TableVente->RestreindreSelection(Base.DebutPeriode, Base.FinPeriode);
}
