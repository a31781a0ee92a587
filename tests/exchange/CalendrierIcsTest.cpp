// Stays written to and read from calendar files, without a display: the
// calendar's head and events byte for byte (and as a calendar library reads
// them), the export models, the preview's filters, keys and selection, the
// file's replacement question; then the reading of events, their filter,
// diagnostics, groups and value mapping, and the import into sales, up to a
// month exported from one base and imported into another.
#include <libical/ical.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "exchange/ExportIcs.h"
#include "exchange/FichiersIcs.h"
#include "exchange/ImportIcs.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ModeleExportICS.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

// Checks both directions of the calendar exchange: stays of a test base written as iCalendar text,
// and such text read back into events and turned into sales. Export tests fill a base, set its
// working period, call Remplir on the preview rows and write them, then compare bytes or let
// libical parse the result. Import tests read text into a TTableImportICS, run Diagnostiquer,
// optionally group events and map unit names, and call Importer, which takes the events it made
// into sales out of the table. The base's period is shared state that filters both sides, so it is
// set before the rows are filled or the text is read. The last test joins the two paths and
// expects the same nights in the same units.
std::string LireFichierTest(const std::string& Chemin) {
  TFluxFichier F(Chemin, TFluxFichier::Lecture);
  std::string S(static_cast<size_t>(F.Taille()), '\0');
  if (!S.empty()) F.Lire(S.data(), S.size());
  return S;
}

void EcrireFichierTest(const std::string& Chemin, const std::string& Contenu) {
  TFluxFichier F(Chemin, TFluxFichier::Creation);
  F.EcrireOctets(Contenu);
  F.Fermer();
}

// Splits strictly on CR LF, so a bare LF stays inside its line and shows up in a comparison. A
// last line without its ending is marked: "A\r\nB" gives "A" and "B<sans CR LF>". A text that ends
// properly adds no empty last line, which lets tests count lines directly.
std::vector<std::string> LignesCRLF(const std::string& Texte) {
  std::vector<std::string> L;
  size_t i = 0;
  while (i < Texte.size()) {
    const size_t p = Texte.find("\r\n", i);
    if (p == std::string::npos) {
      L.push_back(Texte.substr(i) + "<sans CR LF>");
      break;
    }
    L.push_back(Texte.substr(i, p - i));
    i = p + 2;
  }
  return L;
}

// The calendar as the library reads it: no error, its events' dates,
// summaries and locations.
struct TCalendrierLu {
  // Stays at -1 when the text can't be parsed at all, so a failed parse is never mistaken for a
  // calendar with zero errors.
  int Erreurs = -1;
  int Evenements = 0;
  std::vector<std::string> Debuts, Resumes, Lieux;
};

// Walks the top-level events in file order and copies their strings out before the component is
// freed. A missing summary or location becomes an empty string, which keeps the three vectors
// aligned: index i is the same event in each.
TCalendrierLu LireAvecLibical(const std::string& Texte) {
  TCalendrierLu R;
  icalcomponent* C = icalparser_parse_string(Texte.c_str());
  if (!C) return R;
  R.Erreurs = icalcomponent_count_errors(C);
  R.Evenements = icalcomponent_count_components(C, ICAL_VEVENT_COMPONENT);
  for (icalcomponent* E = icalcomponent_get_first_component(C, ICAL_VEVENT_COMPONENT); E;
       E = icalcomponent_get_next_component(C, ICAL_VEVENT_COMPONENT)) {
    R.Debuts.push_back(icaltime_as_ical_string(icalcomponent_get_dtstart(E)));
    const char* S = icalcomponent_get_summary(E);
    R.Resumes.push_back(S ? S : "");
    const char* L = icalcomponent_get_location(E);
    R.Lieux.push_back(L ? L : "");
  }
  icalcomponent_free(C);
  return R;
}

// Base of both the export and the import tests. J builds days of 2027 only, so a test that needs
// another year calls EncoderDate itself.
class CalendrierIcs : public TestKova {
protected:
  TJour J(int Mois, int Jour) { return EncoderDate(2027, Mois, Jour); }
  void Periode(TBaseEssai& B, TJour De, TJour A) {
    B->DebutPeriode = De;
    B->FinPeriode = A;
  }
  // Uses EXPECT because an ASSERT macro returns without a value and does not compile in a function
  // that returns a string. A failed write is therefore reported, and the text written so far is
  // still handed back for comparison.
  std::string Ecrire(const TDonneesExportIcs& D) {
    TFluxMemoire F;
    EXPECT_TRUE(D.EcrireCalendrier(F));
    return F.Texte();
  }
};

// --- the export ------------------------------------------------------------------------------------

TEST_F(CalendrierIcs, EvenementDUnSejourSansBaseDatesEtIdentifiant) {
  // Nights 10 to 12 July 2024: the departure is the 13th.
  TSejour S;
  S.Id = 416;
  // SetNuits takes the first and the last night, not the departure. DTEND is the day after the
  // last night, as iCalendar ends are exclusive: nights 10 to 12 give 20240713.
  S.SetNuits(EncoderDate(2024, 7, 10), EncoderDate(2024, 7, 12));
  TFluxMemoire F;
  ASSERT_TRUE(S.EcrireVEvent(F, false, false, false, false, false, true, true, true));
  // Written without an envelope, the event has no DTSTAMP, no VALUE=DATE parameter and a bare UID,
  // the Id padded to eight digits. The calendar export below adds those three things, so a change
  // to one form must not leak into the other.
  EXPECT_EQ(F.Texte(), "BEGIN:VEVENT\r\nDTSTART:20240710\r\nDTEND:20240713\r\nUID:00000416\r\nEND:VEVENT\r\n");
}

TEST_F(CalendrierIcs, FichierOctetParOctetSelonLeModele) {
  TBaseEssai B;
  B->Nom = "Gite.2027.kov";
  THebergement* Ch = B.Hebergement("Chambre 1");
  TVente* V = B.Vente(B.Hote("Dupont"), J(7, 10));
  // The letter after the accent is written \x65 because a hex escape takes every hex digit that
  // follows it. A plain "e" after \xE9 would be read as part of the same escape.
  V->Commentaire = "Arriv\xE9\x65 tardive";
  // The last argument is a number of nights: three from 10 July are the nights 10 to 12, hence the
  // DTEND of 20270713 expected below.
  TSejour* S = B.Sejour(V, Ch, J(7, 10), 3);
  S->Confirme = 1;
  Periode(B, J(7, 1), J(7, 31));
  TTableModeleExportICS& M = *B->TableModeleExportICS;
  M.ViderSelection();
  TDonneesExportIcs D(&*B);
  // The export's instant in UTC, and the file's identifier after the UID.
  const TSejour::TEnveloppeVEvent Env = D.Enveloppe();
  ASSERT_EQ(Env.Horodatage.size(), 16u);
  EXPECT_EQ(Env.Horodatage.substr(0, 6), "202612");
  EXPECT_EQ(Env.Horodatage[8], 'T');
  EXPECT_EQ(Env.Horodatage.back(), 'Z');
  ASSERT_EQ(Env.SuffixeUID.size(), 22u);
  EXPECT_EQ(Env.Organisateur, "") << "without a letterhead mail";
  const std::string Uid =
      "UID:" + std::string(8 - std::to_string(S->Id).size(), '0') + std::to_string(S->Id) + Env.SuffixeUID;
  const std::string Dates = "DTSTAMP:" + Env.Horodatage + "\r\nDTSTART;VALUE=DATE:20270710\r\nDTEND;VALUE=DATE:20270713\r\n";
  // The calendar's name is the base's name with only its last extension removed: "Gite.2027.kov"
  // keeps its inner dot. There is no METHOD line here, because no letterhead mail is installed.
  const std::string Tete =
      "BEGIN:VCALENDAR\r\nPRODID:-//Tesmora//KOVA V5//VERSION:5.1//FR\r\nVERSION:2.0\r\nCALSCALE:GREGORIAN\r\n"
      "X-WR-CALNAME:Gite.2027\r\nX-WR-TIMEZONE:Europe/Paris\r\n"
      "X-WR-CALDESC:export KOVA du 12/12/2026\r\n";
  // The description joins the guest counts and the sale's comment, converted from the code page to
  // UTF-8: the byte E9 becomes C3 A9. The literal is cut after A9 for the reason given for the hex
  // escape above.
  const std::string Tout = Tete +
                           "BEGIN:VEVENT\r\n" + Dates +
                           "DESCRIPTION:2 adultes -0 enfants -0 offerts.Arriv\xC3\xA9"
                           "e tardive\r\n"
                           "LOCATION:Chambre 1\r\nSEQUENCE:1\r\nSTATUS:CONFIRMED\r\nSUMMARY:Dupont-Chambre 1\r\n"
                           "TRANSP:OPAQUE\r\n" +
                           Uid + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

  D.Lignes.Remplir();
  ASSERT_EQ(D.Lignes.Nombre(), 1);
  {
    SCOPED_TRACE("sans modèle");
    EXPECT_EQ(Ecrire(D), Tout);
  }
  {
    SCOPED_TRACE("modèle Nouveau");
    TModeleExportICS* Nouveau = M.AjouterModele();
    ASSERT_NE(Nouveau, nullptr);
    // A freshly added model must change nothing, so selecting it has to give the very bytes
    // written with no model selected. Its default switches and the defaults used without a model
    // therefore have to be kept in step.
    M.SelectionnerSeul(Nouveau->Id);
    EXPECT_EQ(Ecrire(D), Tout);
  }
  {
    SCOPED_TRACE("dates et identifiant");
    // The model is looked up by name among those the table already holds, and the ASSERT stops the
    // block if it is gone. With it selected, each event keeps only its instant, dates and
    // identifier.
    TModeleExportICS* Booking = nullptr;
    for (int i = 0; i < M.Nombre(); ++i)
      if (M.Modele(i)->Nom == "Export vers Booking") Booking = M.Modele(i);
    ASSERT_NE(Booking, nullptr);
    M.SelectionnerSeul(Booking->Id);
    EXPECT_EQ(Ecrire(D), Tete + "BEGIN:VEVENT\r\n" + Dates + Uid +
                             "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The model's own TRANSP switch writes nothing alone.
    Booking->SetOption(PICS_TRANSP, 1);
    EXPECT_EQ(Ecrire(D).find("TRANSP"), std::string::npos);
  }
  {
    SCOPED_TRACE("résumé sans hôte ni hébergement");
    M.ViderSelection();
    // The name switches are read when the calendar is written, so the rows need no new Remplir.
    // With both off the SUMMARY line is left out altogether, not written empty. With the unit
    // alone back on, the dash that joined the two names goes too.
    D.Lignes.AvecNomHote = false;
    D.Lignes.AvecNomHebergement = false;
    const std::string T = Ecrire(D);
    EXPECT_EQ(T.find("SUMMARY"), std::string::npos);
    D.Lignes.AvecNomHebergement = true;
    EXPECT_NE(Ecrire(D).find("\r\nSUMMARY:Chambre 1\r\n"), std::string::npos);
  }
  // Every variant is a calendar the library reads without error.
  const TCalendrierLu L = LireAvecLibical(Tout);
  EXPECT_EQ(L.Erreurs, 0);
  EXPECT_EQ(L.Evenements, 1);
  EXPECT_EQ(L.Debuts, (std::vector<std::string>{"20270710"}));
  EXPECT_EQ(L.Lieux, (std::vector<std::string>{"Chambre 1"}));
}

// What a strict calendar program checks of a published calendar: every
// event with its instant, dates, organizer and an identifier unique beyond
// the file, names with accents and commas escaped.
TEST_F(CalendrierIcs, ExportPublieSansErreurDeRestriction) {
  TBaseEssai B;
  B->Nom = "G\xEEte du lac, \xE9t\xE9.kov";
  B->EnteteDateCreation = 46000.5;
  TFicheMereEssai Mere;
  // Double quotes can't stand inside a quoted parameter value, so they are expected to vanish from
  // CN, while the comma survives because the value is quoted. The blanks around the mail address
  // are expected to be trimmed as well.
  Mere.Entete.Nom = "G\xEEte \"du\" lac, Sa\xEF" "d";
  Mere.Entete.Mail = " contact@gite.example ";
  InstallerFicheMere(&Mere);
  THebergement* Ch = B.Hebergement("Chambre \xC9t\xE9, vue; lac");
  TVente* V = B.Vente(B.Hote("Fran\xE7ois, L\xE9" "a"), J(7, 10));
  V->Commentaire = "Arriv\xE9\x65 tardive, \"train\"; merci";
  B.Sejour(V, Ch, J(7, 10), 3);
  B.Sejour(B.Vente(B.Hote("M\xFCller"), J(7, 20)), Ch, J(7, 20), 2);
  Periode(B, J(7, 1), J(7, 31));
  TDonneesExportIcs D(&*B);
  D.Lignes.Remplir();
  ASSERT_EQ(D.Lignes.Nombre(), 2);
  const std::string Texte = Ecrire(D);
  // The installed letterhead points at a local object, so it is taken down as soon as the text is
  // written. Leaving it in place would let a later test read an object that no longer exists.
  InstallerFicheMere(nullptr);
  EXPECT_NE(Texte.find("\r\nORGANIZER;CN=\"G\xC3\xAEte du lac, Sa\xC3\xAF" "d\":mailto:contact@gite.example\r\n"),
            std::string::npos)
      << Texte;

  icalcomponent* C = icalparser_parse_string(Texte.c_str());
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(icalcomponent_count_errors(C), 0);
  // The check records each broken restriction as an error property inside the component. That is
  // why the errors are counted twice: the first count covers parsing alone, the second adds what
  // the restriction check found.
  icalrestriction_check(C);
  EXPECT_EQ(icalcomponent_count_errors(C), 0) << icalcomponent_as_ical_string(C);
  std::set<std::string> Uids;
  for (icalcomponent* E = icalcomponent_get_first_component(C, ICAL_VEVENT_COMPONENT); E;
       E = icalcomponent_get_next_component(C, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype Debut = icalcomponent_get_dtstart(E);
    EXPECT_TRUE(Debut.is_date);
    EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(E)));
    // Identifiers go into a set, so a duplicate would make its size smaller than the two events
    // exported.
    Uids.insert(icalcomponent_get_uid(E));
  }
  EXPECT_EQ(Uids.size(), 2u);
  for (const std::string& U : Uids) EXPECT_NE(U.find('@'), std::string::npos) << U;
  icalcomponent_free(C);
  // The summaries and locations read back as they were, in UTF-8.
  const TCalendrierLu L = LireAvecLibical(Texte);
  EXPECT_EQ(L.Lieux[0], "Chambre \xC3\x89t\xC3\xA9, vue; lac");
  // Another file gives other identifiers for the same stays.
  TBaseEssai Autre;
  Autre->EnteteDateCreation = 46001.25;
  // Only the suffix is compared: the eight digits in front of it come from the stay's Id, and two
  // bases can easily number their stays alike. The suffix is what keeps one program that receives
  // both calendars from merging their events.
  EXPECT_NE(TDonneesExportIcs(&*Autre).Enveloppe().SuffixeUID, D.Enveloppe().SuffixeUID);
}

// A calendar exported from a new file, with no letterhead or a letterhead
// without mail, is a plain calendar (no METHOD) named after the
// establishment or the file; with the mail it is published with its
// organizer. Either way the library's restriction check finds nothing.
TEST_F(CalendrierIcs, ExportSansMailSansErreurDeRestriction) {
  struct TCas {
    bool Entete;
    std::string NomEtablissement, Mail, NomFichier;
    std::string NomCalendrier;  // UTF-8, as the file holds it
    bool Publie;
  };
  // The rows cover the order of choice for the name: the establishment's name once trimmed, else
  // the file's name without its extension in either case. A name of blanks counts as none, so the
  // third row falls back to "Sans nom". A mail of blanks counts as none too, and the calendar is
  // then not published.
  const std::vector<TCas> Cas = {
      {false, "", "", "Gite.2027.kov", "Gite.2027", false},
      {true, "", "", "Hotel.KOV", "Hotel", false},
      {true, "  ", "", "Sans nom", "Sans nom", false},
      {true, " G\xEEte du lac ", " ", "etab.kov", "G\xC3\xAEte du lac", false},
      {true, "G\xEEte du lac", "contact@gite.example", "etab.kov", "G\xC3\xAEte du lac", true},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.NomFichier + " / " + K.NomEtablissement);
    TBaseEssai B;
    B->Nom = K.NomFichier;
    TFicheMereEssai Mere;
    Mere.Entete.Nom = K.NomEtablissement;
    Mere.Entete.Mail = K.Mail;
    // Without this call the letterhead is absent, which is a different case from one whose fields
    // are empty. The fourth and fifth rows share a letterhead name and differ in the mail alone,
    // which isolates what turns METHOD and ORGANIZER on.
    if (K.Entete) InstallerFicheMere(&Mere);
    THebergement* Ch = B.Hebergement("Chambre 1");
    B.Sejour(B.Vente(B.Hote("Dupont"), J(7, 10)), Ch, J(7, 10), 3)->Confirme = 1;
    B.Sejour(B.Vente(B.Hote("Martin"), J(7, 20)), Ch, J(7, 20), 2);
    Periode(B, J(7, 1), J(7, 31));
    TDonneesExportIcs D(&*B);
    D.Lignes.Remplir();
    ASSERT_EQ(D.Lignes.Nombre(), 2);
    const std::string Texte = Ecrire(D);
    InstallerFicheMere(nullptr);
    EXPECT_NE(Texte.find("\r\nX-WR-CALNAME:" + K.NomCalendrier + "\r\n"), std::string::npos) << Texte;
    EXPECT_EQ(Texte.find("\r\nMETHOD:PUBLISH\r\n") != std::string::npos, K.Publie) << Texte;
    EXPECT_EQ(Texte.find("\r\nORGANIZER") != std::string::npos, K.Publie) << Texte;

    icalcomponent* C = icalparser_parse_string(Texte.c_str());
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(C), 0);
    // The check returns 1 when no restriction is broken. METHOD:PUBLISH asks for an ORGANIZER in
    // each event, so the two lines must appear or disappear together.
    EXPECT_EQ(icalrestriction_check(C), 1);
    EXPECT_EQ(icalcomponent_count_errors(C), 0) << icalcomponent_as_ical_string(C);
    EXPECT_EQ(icalcomponent_count_components(C, ICAL_VEVENT_COMPONENT), 2);
    icalcomponent_free(C);
  }
}

TEST_F(CalendrierIcs, NomDuCalendrierEchappeEtPlieSansAjouterDeLigne) {
  struct TCas {
    std::string Nom;
    std::string Ligne;  // the head's sixth line, unfolded
  };
  // The third name tries to close the calendar from inside its own text. Its line breaks have to
  // become the two characters \n, otherwise "END:VCALENDAR" would stand as a line of its own. The
  // last name makes a line of 13 + 120 = 133 characters, too long to be written without folding.
  const std::vector<TCas> Cas = {
      {"Hotel.kov", "X-WR-CALNAME:Hotel.kov"},
      {"G\xEEte, du; lac\\x.kov", "X-WR-CALNAME:G\xC3\xAEte\\, du\\; lac\\\\x.kov"},
      {"a\r\nEND:VCALENDAR\r\nb", "X-WR-CALNAME:a\\nEND:VCALENDAR\\nb"},
      {std::string(120, 'n'), "X-WR-CALNAME:" + std::string(120, 'n')},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom.substr(0, 20));
    TFluxMemoire F;
    // The head takes the name as it is given, so "Hotel.kov" keeps its extension here. Removing it
    // is the work of the export that calls this function.
    ASSERT_TRUE(EcrireEnteteICS(F, C.Nom));
    ASSERT_TRUE(EcrireFinICS(F));
    const std::vector<std::string> L = LignesCRLF(F.Texte());
    std::vector<std::string> Depliees;
    for (const std::string& l : L) {
      // The limit is 75 octets without the line break, so it is measured on bytes and an accent in
      // UTF-8 counts for two. A continuation starts with one blank, which is dropped when the line
      // is joined to the one before.
      EXPECT_LE(l.size(), 75u);
      if (!l.empty() && l[0] == ' ')
        Depliees.back() += l.substr(1);
      else
        Depliees.push_back(l);
    }
    // Nine lines once unfolded, however long or hostile the name: one more than the eight of an
    // empty export that has no METHOD line.
    ASSERT_EQ(Depliees.size(), 9u);
    EXPECT_EQ(Depliees[5], C.Ligne);
    EXPECT_EQ(Depliees[8], "END:VCALENDAR");
    EXPECT_EQ(LireAvecLibical(F.Texte()).Erreurs, 0);
  }
}

TEST_F(CalendrierIcs, ApercuFiltresClesEtSelection) {
  TBaseEssai B;
  THebergement* A = B.Hebergement("Aulne");
  THebergement* Z = B.Hebergement("Zinnia");
  TSejour* S1 = B.Sejour(B.Vente(B.Hote("Martin"), J(7, 5)), Z, J(7, 5), 2);
  TSejour* S2 = B.Sejour(B.Vente(B.Hote("Bernard"), J(7, 8)), A, J(7, 8), 2);
  TSejour* S3 = B.Sejour(B.Vente(B.Hote("Adam"), J(7, 12)), Z, J(7, 12), 2);
  // Arrives on 1 August, one day after the period ends, so it must never show up in the orders
  // checked below.
  B.Sejour(B.Vente(B.Hote("Hors"), J(8, 1)), A, J(8, 1), 2);
  S1->Confirme = 1;
  Periode(B, J(7, 1), J(7, 31));
  TDonneesExportIcs D(&*B);
  TTableAffSejourICS& T = D.Lignes;
  // The lambda holds the table by reference and rereads the rows at each call, so it shows the
  // order left by the last sort or fill.
  const auto Ordre = [&T] {
    std::vector<int32_t> Ids;
    for (int i = 0; i < T.Nombre(); ++i) Ids.push_back(T.Ligne(i)->IdSejour);
    return Ids;
  };
  T.Remplir();
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{S1->Id, S2->Id, S3->Id}));
  EXPECT_EQ(T.Ligne(0)->TexteDepart, "07/07/2027");
  struct TCas {
    int Colonne;
    std::vector<int32_t> Attendu;
  };
  // Column 4 puts Aulne before Zinnia and leaves the two Zinnia stays in arrival order. Column 6
  // sorts by guest: Adam, Bernard, Martin. Column 7 puts the two unconfirmed stays before the
  // confirmed one. The sort takes effect at once, with no new Remplir.
  for (const TCas& C : std::vector<TCas>{{4, {S2->Id, S1->Id, S3->Id}},
                                         {6, {S3->Id, S2->Id, S1->Id}},
                                         {7, {S2->Id, S3->Id, S1->Id}},
                                         {1, {S1->Id, S2->Id, S3->Id}}}) {
    SCOPED_TRACE(C.Colonne);
    T.SetColonneTri(C.Colonne);
    EXPECT_EQ(Ordre(), C.Attendu);
  }

  // Presence filters: never both off.
  T.SetAvecNonConfirme(false);
  T.Remplir();
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{S1->Id}));
  // Unconfirmed stays are already off, so switching off the confirmed ones turns the others back
  // on. The setter keeps this rule itself, but the rows follow only after Remplir.
  T.SetAvecConfirme(false);
  EXPECT_TRUE(T.AvecNonConfirme);
  T.Remplir();
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{S2->Id, S3->Id}));
  T.SetAvecConfirme(true);

  // "la sélection": the selected rows in the order they were chosen.
  T.Remplir();
  // With the whole list no longer exported, an empty selection leaves nothing to write and
  // PeutExporter refuses.
  D.ToutExporter = false;
  EXPECT_FALSE(D.PeutExporter());
  // Rows are selected by their own Id, which is distinct from IdSejour. The third is chosen before
  // the first, so the file must start with 12 July and then 5 July, against the order on screen.
  T.Selectionner(T.Ligne(2)->Id);
  T.Selectionner(T.Ligne(0)->Id);
  EXPECT_TRUE(D.PeutExporter());
  const TCalendrierLu L = LireAvecLibical(Ecrire(D));
  EXPECT_EQ(L.Evenements, 2);
  EXPECT_EQ(L.Debuts, (std::vector<std::string>{"20270712", "20270705"}));

  // A period without arrivals: the head (without METHOD, there being no
  // mail to publish from) and the tail only.
  Periode(B, J(9, 1), J(9, 30));
  T.Remplir();
  D.ToutExporter = true;
  // Seven head lines and the closing one. An empty list is still a complete calendar and is not
  // treated as a failure.
  EXPECT_EQ(LignesCRLF(Ecrire(D)).size(), 8u);
}

TEST_F(CalendrierIcs, FichierExistantRemplaceSurOuiSeulement) {
  TBaseEssai B;
  B.Sejour(B.Vente(B.Hote("Dupont"), J(7, 10)), B.Hebergement("Chambre 1"), J(7, 10), 2);
  Periode(B, J(7, 1), J(7, 31));
  TDonneesExportIcs D(&*B);
  D.Lignes.Remplir();
  const std::string Chemin = Dossier + "juillet.ics";
  EcrireFichierTest(Chemin, "ancien contenu");
  // The queued answer is what the replacement question receives in place of a click. A "no" must
  // leave the old bytes untouched and make the function return false without any further message.
  Messages.Reponses = {mrNon};
  EXPECT_FALSE(D.EcrireFichier(Chemin));
  EXPECT_EQ(LireFichierTest(Chemin), "ancien contenu");
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous vraiment supprimer juillet.ics?"}));
  Messages.Vider();
  Messages.Reponses = {mrOui};
  EXPECT_TRUE(D.EcrireFichier(Chemin));
  // The file is compared with a second write of the same data, which matches only if both carry
  // the same DTSTAMP.
  EXPECT_EQ(LireFichierTest(Chemin), Ecrire(D));
  // A folder that cannot take the file: said, and False.
  Messages.Vider();
  // The folder does not exist, so there is no file to replace and no question is asked. The only
  // text expected is the failure message, after the earlier ones were cleared.
  EXPECT_FALSE(D.EcrireFichier(Dossier + "absent/juillet.ics"));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Ecriture du fichier impossible !"}));
}

// --- reading events ----------------------------------------------------------------------------------

TEST(LectureIcs, ValeursEtDates) {
  struct TCas {
    std::string Ligne;
    std::string Valeur;
    std::string Date;
  };
  // The raw value is returned even when it is no date: 20240231 is handed back as it stands, but
  // gives an empty date because February has no 31st. The value starts after the first colon
  // outside quotes, so "A;B=x:y:z" gives "y:z" and the colons inside the ALTREP address are
  // skipped. A line without a colon is returned whole.
  const std::vector<TCas> Cas = {
      {"DTSTART;VALUE=DATE:20240710", "20240710", "10/07/2024"},
      {"DTSTART:20240710T140000Z", "20240710T140000Z", "10/07/2024"},
      {"DTEND:20241231", "20241231", "31/12/2024"},
      {"DTSTART:20240231", "20240231", ""},
      {"DTSTART:2024071", "2024071", ""},
      {"DTSTART:2024-07-10", "2024-07-10", ""},
      {"DTSTART:", "", ""},
      {"SANS DEUX POINTS", "SANS DEUX POINTS", ""},
      {"A;B=x:y:z", "y:z", ""},
      {"LOCATION;ALTREP=\"http://exemple.fr/a:b\":Chambre 1", "Chambre 1", ""},
      {"DTSTART;TZID=\"Paris, Madrid\":20270714T160000", "20270714T160000", "14/07/2027"},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Ligne);
    EXPECT_EQ(LireValeurICS(C.Ligne), C.Valeur);
    EXPECT_EQ(LireDateICS(C.Ligne), C.Date);
  }
  // The name is what stands before the first ";" or ":".
  for (const auto& [Ligne, Nom] : std::vector<std::pair<std::string, std::string>>{
           {"DTSTART;VALUE=DATE:20240710", "DTSTART"},
           {"X-MICROSOFT-CDO-BUSYSTATUS:BUSY", "X-MICROSOFT-CDO-BUSYSTATUS"},
           {"summary:a;b", "summary"},
           {"SANS DEUX POINTS", "SANS DEUX POINTS"}}) {
    SCOPED_TRACE(Ligne);
    // The name comes back in the case it was written in, so comparing it without regard to case is
    // left to the caller.
    EXPECT_EQ(NomProprieteICS(Ligne), Nom);
  }
  // An escaped n becomes CR LF, the line break used in the program's comments. An unknown escape
  // such as \x keeps its backslash, so no character is lost.
  EXPECT_EQ(DesechapperTexteICS("a\\, b\\; c\\\\d\\ne\\x"), "a, b; c\\d\r\ne\\x");
}

// Gives each import test its own base with two units. Evenement and Calendrier build minimal
// texts, and every test calls Preparer first, since the units and the working period exist only
// after it.
class ImportIcs : public CalendrierIcs {
protected:
  TBaseEssai B;
  THebergement* Ch1 = nullptr;
  void SetUp() override { CalendrierIcs::SetUp(); }
  void Preparer() {
    Ch1 = B.Hebergement("Chambre 1");
    B.Hebergement("Chambre 2");
    Periode(B, J(7, 1), J(8, 31));
  }
  // An event of one line per property given.
  static std::string Evenement(const std::string& Debut, const std::string& Fin, const std::string& Hote,
                               const std::string& Lieu, const std::string& Statut = "") {
    std::string E = "BEGIN:VEVENT\r\n";
    if (!Debut.empty()) E += "DTSTART:" + Debut + "\r\n";
    if (!Fin.empty()) E += "DTEND:" + Fin + "\r\n";
    // Title and place are written even when empty, while an empty date or status drops its whole
    // line. A test can thus tell a property left out from one present without a value.
    E += "SUMMARY:" + Hote + "\r\nLOCATION:" + Lieu + "\r\n";
    if (!Statut.empty()) E += "STATUS:" + Statut + "\r\n";
    return E + "END:VEVENT\r\n";
  }
  static std::string Calendrier(const std::string& Evenements) {
    return "BEGIN:VCALENDAR\r\n" + Evenements + "END:VCALENDAR\r\n";
  }
  // Reads the first NombreVisibles rows, which relies on the table keeping its visible events
  // ahead of the hidden ones. Passing false takes in the hidden tail too.
  static std::vector<std::string> Colonne(const TTableImportICS& T, TChampICS C, bool VisiblesSeuls = true) {
    std::vector<std::string> V;
    for (int i = 0; i < (VisiblesSeuls ? T.NombreVisibles : T.Nombre()); ++i) V.push_back(T.Evenement(i)->Texte(C));
    return V;
  }
};

TEST_F(ImportIcs, LectureFiltreEtDepliage) {
  Preparer();
  TTableImportICS T(&*B);
  T.LireTexteICS(fichiers_ics::Service);
  ASSERT_EQ(T.Nombre(), 4);
  // The cancelled event is hidden; the one without status is shown.
  EXPECT_EQ(Colonne(T, CICS_NomHote), (std::vector<std::string>{"Dupont", "Martin", "Provisoire"}));
  const TImportICS* Dupont = T.Evenement(0);
  EXPECT_EQ(Dupont->Texte(CICS_Arrivee), "10/07/2027");
  EXPECT_EQ(Dupont->Texte(CICS_Depart), "13/07/2027");
  // The one comment goes through unfolding, unescaping and the change from UTF-8 to the code page.
  // An unescaped n ends as CR LF, as in DesechapperTexteICS.
  EXPECT_EQ(Dupont->Texte(CICS_Commentaire), "Arriv\xE9\x65 tardive, vers 22h; pr\xE9venir la voisine\r\nmerci");
  EXPECT_TRUE(Dupont->EstValide(CICS_NomHebergement));
  const TImportICS* Martin = T.Evenement(1);
  EXPECT_EQ(Martin->Texte(CICS_Arrivee), "20/07/2027");
  // Martin's unit matches none of the base, yet the event stays visible: an unknown unit is a
  // matter for the diagnostic, not for the filter.
  EXPECT_FALSE(Martin->EstValide(CICS_NomHebergement));
  EXPECT_TRUE(Martin->Texte(CICS_Statut).empty());

  // The setter only changes the switch. The rows move when AppliquerFiltre runs, so each change
  // below is followed by that call.
  T.SetAvecNonConfirme(false);
  T.AppliquerFiltre();
  EXPECT_EQ(Colonne(T, CICS_NomHote), (std::vector<std::string>{"Dupont"}));
  T.SetAvecConfirme(false);
  EXPECT_TRUE(T.AvecNonConfirme);
  T.AppliquerFiltre();
  EXPECT_EQ(Colonne(T, CICS_NomHote), (std::vector<std::string>{"Martin", "Provisoire"}));
  // Outside the working period: hidden, and out of the selection.
  T.SetAvecConfirme(true);
  T.AppliquerFiltre();
  // Martin, who arrives on 20 July, is chosen while visible. Ending the period on 15 July hides
  // him and must also drop him from the selection, or an import of the selection would take an
  // event the user no longer sees.
  T.Selectionner(T.Evenement(1)->Id);
  Periode(B, J(7, 1), J(7, 15));
  T.AppliquerFiltre();
  EXPECT_EQ(Colonne(T, CICS_NomHote), (std::vector<std::string>{"Dupont"}));
  EXPECT_EQ(T.NombreSelectionnes(), 0);
}

// A long line is folded by a line break and a space or a tab, which the
// reader takes out with the break, and nothing more: a blank after it is
// the text's own.
TEST_F(ImportIcs, LignesPlieesParUnEspaceOuUneTabulation) {
  Preparer();
  struct TCas {
    std::string Pli;    // the fold's first character
    std::string Fin;    // the line ends
    std::string Suite;  // the name's folded part, after the fold's character
    std::string Hote;
  };
  // Exactly one character is removed after the line break. A tab followed by " in" therefore gives
  // "Mart in", and a blank followed by a tab keeps the tab. The third case checks that a bare LF
  // ends a line as well as CR LF does.
  const std::vector<TCas> Cas = {
      {" ", "\r\n", "in", "Dupont-Martin"},       {"\t", "\r\n", "in", "Dupont-Martin"},
      {"\t", "\n", "in", "Dupont-Martin"},         {"\t", "\r\n", " in", "Dupont-Mart in"},
      {" ", "\r\n", "\tin", "Dupont-Mart\tin"}, {"\t", "\r\n", "\tin", "Dupont-Mart\tin"},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(::testing::PrintToString(K.Pli + K.Fin + K.Suite));
    const std::string& F = K.Fin;
    const std::string Pli = F + K.Pli;
    // The folds also cut the departure after "2027" and the unit after "Cham", so dates and places
    // are seen to be joined before they are interpreted.
    const std::string Texte = "BEGIN:VCALENDAR" + F + "BEGIN:VEVENT" + F + "DTSTART;VALUE=DATE:20270710" + F +
                              "DTEND;VALUE=DATE:2027" + Pli + "0713" + F + "SUMMARY:Dupont-Mart" + Pli + K.Suite + F +
                              "LOCATION:Cham" + Pli + "bre 1" + F + "END:VEVENT" + F + "END:VCALENDAR" + F;
    TTableImportICS T(&*B);
    // An empty string is the sign of success: the function returns the message to show when the
    // text is refused.
    EXPECT_EQ(T.LireTexteICS(Texte), "");
    ASSERT_EQ(T.Nombre(), 1);
    const TImportICS* E = T.Evenement(0);
    EXPECT_EQ(E->Texte(CICS_NomHote), K.Hote);
    EXPECT_EQ(E->Texte(CICS_Depart), "13/07/2027");
    EXPECT_EQ(E->Texte(CICS_NomHebergement), "Chambre 1");
    EXPECT_TRUE(E->EstValide(CICS_NomHebergement));
  }
}

TEST_F(ImportIcs, UnFichierSansAucunEvenementLisibleEstDitEtRienNEstLu) {
  Preparer();
  Periode(B, J(1, 1), J(12, 31));
  const std::string Bon = Evenement("20270710", "20270712", "Bon", "Chambre 1");
  struct TCas {
    std::string Nom;
    std::string Texte;
    std::string Message;
  };
  const std::string Debut = "Import impossible.\r\nL'\xC3\xA9v\xC3\xA9nement ";
  // The line number is that of the BEGIN:VEVENT, the second line of each text. The title is quoted
  // when there is one, even if it comes after the faulty date. A missing arrival and a malformed
  // one have different wordings, and an unreadable DURATION is reported as a departure fault.
  const std::vector<TCas> Cas = {
      {"date fausse, titre après", fichiers_ics::Abime,
       Debut + "\"Date fausse\" de la ligne 2 a une date d'arriv\xC3\xA9" "e (DTSTART) erron\xC3\xA9" "e."},
      {"départ trop court",
       Calendrier("BEGIN:VEVENT\r\nDTSTART:20270710\r\nDTEND:2027071\r\nSUMMARY:Martin\r\nEND:VEVENT\r\n"),
       Debut + "\"Martin\" de la ligne 2 a une date de d\xC3\xA9part (DTEND) erron\xC3\xA9" "e."},
      {"sans arrivée ni titre", Calendrier(Evenement("", "20270712", "", "Chambre 1")),
       Debut + "de la ligne 2 n'a pas de date d'arriv\xC3\xA9" "e (DTSTART)."},
      {"durée illisible",
       Calendrier("BEGIN:VEVENT\r\nDTSTART:20270710\r\nDURATION:P1X\r\nSUMMARY:Dur\xE9" "e\r\nEND:VEVENT\r\n"),
       Debut + "\"Dur\xC3\xA9" "e\" de la ligne 2 a une date de d\xC3\xA9part (DTEND) erron\xC3\xA9" "e."},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TTableImportICS T(&*B);
    // A good event is loaded first so that the refused text has something to clear. The table must
    // end empty, not keep the events of the previous reading.
    T.LireTexteICS(Calendrier(Bon));
    ASSERT_EQ(T.Nombre(), 1);
    EXPECT_EQ(T.LireTexteICS(C.Texte), C.Message);
    EXPECT_EQ(T.Nombre(), 0) << "nothing of the file is read";
    // From a file: the message said once, and False.
    const std::string Chemin = Dossier + "illisible.ics";
    EcrireFichierTest(Chemin, C.Texte);
    Messages.Vider();
    EXPECT_FALSE(LireFichierICS(T, Chemin));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Message});
  }
  // A readable event beside an unreadable one: the file is read, the
  // unreadable event listed and never imported.
  TTableImportICS T(&*B);
  EXPECT_EQ(T.LireTexteICS(Calendrier(Bon + "BEGIN:VEVENT\r\nDTSTART:2027\r\nSUMMARY:Coup\xE9\r\n")), "");
  ASSERT_EQ(T.Nombre(), 2);
  T.Diagnostiquer();
  TTableInt Ventes(false, nullptr);
  TDonneesImportICS D(T, Ventes);
  // Only the event made into a sale leaves the table. The other stays, with its diagnostic
  // explaining why.
  D.Importer();
  EXPECT_EQ(D.NombreImportes, 1);
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.Evenement(0)->Texte(CICS_NomHote), "Coup\xE9");
  EXPECT_EQ(T.Evenement(0)->Diagnostic, DICS_DatesIllisibles);
  EXPECT_EQ(T.Evenement(0)->TexteDiagnostic(), "Dates illisibles (ligne 8)");
  // Its dates picked by hand make it an event like the others.
  T.Evenement(0)->FixerChamp(CICS_Arrivee, "20/07/2027");
  T.Evenement(0)->FixerChamp(CICS_Depart, "22/07/2027");
  T.Evenement(0)->FixerChamp(CICS_NomHebergement, "Chambre 2");
  T.Diagnostiquer();
  EXPECT_EQ(T.Evenement(0)->Diagnostic, DICS_Aucun);
}

// Small calendars as calendar programs and mail servers write them: ends
// given by a duration or left out, one unreadable event among readable
// ones, names with blanks around them, with letters the code page lacks or
// with a letter and its accent written apart, stray lines inside an event.
TEST_F(ImportIcs, CalendriersExterieurs) {
  Preparer();
  Periode(B, J(1, 1), J(12, 31));
  // What one event should look like after reading. Transcrit is set when the guest's name had to
  // be changed to fit the code page, in which case the diagnostic text must quote the original.
  struct TLu {
    std::string Arrivee, Depart, Hote;
    uint8_t Diagnostic;
    bool Transcrit = false;
  };
  // The events of each calendar of fichiers_ics::Exterieurs, in the
  // table's order.
  const std::vector<std::vector<TLu>> Attendus = {
      {{"10/07/2027", "11/07/2027", "Jour", DICS_Aucun}},
      {{"10/07/2027", "24/07/2027", "Semaines", DICS_Aucun}},
      {{"10/07/2027", "11/07/2027", "Heures", DICS_Aucun}, {"20/07/2027", "22/07/2027", "Jour et demi", DICS_Aucun}},
      {{"10/07/2027", "11/07/2027", "Jour seul", DICS_Aucun}},
      {{"10/07/2027", "10/07/2027", "Instant", DICS_ArriveeApresDepart}},
      {{"", "02/03/2027", "Impossible", DICS_DatesIllisibles},
       {"05/02/2027", "07/02/2027", "Avant", DICS_Aucun},
       {"05/03/2027", "07/03/2027", "Apr\xE8s", DICS_Aucun}},
      {{"", "12/07/2027", "Cinq", DICS_DatesIllisibles},
       {"20/07/2027", "21/07/2027", "Lisible", DICS_Aucun},
       {"01/07/1997", "", "Heure", DICS_DatesIllisibles}},
      {{"10/07/2027", "12/07/2027", "TEST Syd", DICS_Aucun}},
      {{"08/07/2027", "09/07/2027", "Jos\xE9", DICS_Aucun, false},  // a separate accent: the code page's letter
       {"10/07/2027", "11/07/2027", "Lukasz Dvor\xE1k", DICS_Aucun, true},
       {"12/07/2027", "13/07/2027", "Sahin Erdos", DICS_Aucun, true},
       {"14/07/2027", "15/07/2027", "???", DICS_Aucun, true},
       {"16/07/2027", "17/07/2027", "Zo\xEB", DICS_Aucun, false}},
      {{"10/07/2027", "12/07/2027", "Jean Dupont", DICS_Aucun}},
  };
  // The expectations are matched to the calendars by position alone, so a calendar added in one
  // list needs its row at the same place in the other. This check also keeps the loop below within
  // both arrays.
  ASSERT_EQ(Attendus.size(), std::size(fichiers_ics::Exterieurs));
  struct TCas {
    std::string Nom;
    std::string Texte;
    std::vector<TLu> Lus;
  };
  std::vector<TCas> Cas;
  for (size_t i = 0; i < Attendus.size(); ++i)
    Cas.push_back({fichiers_ics::Exterieurs[i].Nom, fichiers_ics::Exterieurs[i].Texte, Attendus[i]});
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TTableImportICS T(&*B);
    // Some of these calendars hold unreadable events, but each of those also has a readable one,
    // so none may be refused as a whole.
    ASSERT_EQ(T.LireTexteICS(C.Texte), "");
    T.Diagnostiquer();
    ASSERT_EQ(T.Nombre(), static_cast<int>(C.Lus.size()));
    for (size_t i = 0; i < C.Lus.size(); ++i) {
      SCOPED_TRACE(i);
      const TImportICS* E = T.Evenement(static_cast<int>(i));
      const TLu& L = C.Lus[i];
      EXPECT_EQ(E->Texte(CICS_Arrivee), L.Arrivee);
      EXPECT_EQ(E->Texte(CICS_Depart), L.Depart);
      EXPECT_EQ(E->Texte(CICS_NomHote), L.Hote);
      EXPECT_EQ(E->Diagnostic, L.Diagnostic);
      EXPECT_TRUE(E->EstValide(CICS_NomHebergement));
      // A changed name is said, with what it was.
      EXPECT_EQ(E->TexteDiagnostic().find("Nom transcrit de \"") != std::string::npos, L.Transcrit)
          << E->TexteDiagnostic();
    }
  }
}

TEST(LectureIcs, DureesEtHeures) {
  struct TCas {
    std::string Valeur;
    bool Lue;
    int64_t Secondes;
  };
  // Days and weeks stand before the T, hours, minutes and seconds after it, and so P1H and PT1D
  // are refused. P1DT12H30M15S is 86400 + 43200 + 1800 + 15 = 131415 seconds. A unit given twice,
  // a missing P and a bare P or PT are refused. So is a count of ten digits, although its seconds
  // would fit in 64 bits.
  for (const TCas& C : std::vector<TCas>{{"P1D", true, 86400},
                                          {"P2W", true, 14 * 86400},
                                          {"PT20H", true, 20 * 3600},
                                          {"P1DT12H30M15S", true, 86400 + 12 * 3600 + 30 * 60 + 15},
                                          {"+PT1M", true, 60},
                                          {"-P1D", true, -86400},
                                          {"P", false, 0},
                                          {"PT", false, 0},
                                          {"P1H", false, 0},
                                          {"PT1D", false, 0},
                                          {"P1D2D", false, 0},
                                          {"P1X", false, 0},
                                          {"1D", false, 0},
                                          {"P9999999999D", false, 0}}) {
    SCOPED_TRACE(C.Valeur);
    int64_t S = 0;
    EXPECT_EQ(LireDureeICS(C.Valeur, S), C.Lue);
    // The seconds are compared only when the duration was read. After a refusal the output
    // parameter carries no meaning for the caller.
    if (C.Lue) {
      EXPECT_EQ(S, C.Secondes);
    }
  }
  // A time needs exactly six digits after the T, and a Z may follow only a time. Second 60 is
  // accepted as a leap second, but hour 24 is not. A well-formed day that is not in the calendar,
  // such as 29 February 2027, is unreadable.
  for (const auto& [Valeur, Lisible] : std::vector<std::pair<std::string, bool>>{{"20270710", true},
                                                                                 {"20270710T235960Z", true},
                                                                                 {"20270710T240000", false},
                                                                                 {"20270710T1000", false},
                                                                                 {"20270710T1100000Z", false},
                                                                                 {"20270710Z", false},
                                                                                 {"20270710X100000", false},
                                                                                 {"20270229", false}}) {
    SCOPED_TRACE(Valeur);
    EXPECT_EQ(LireDateHeureICS(Valeur).Lisible, Lisible);
  }
}

TEST_F(ImportIcs, ProprietesLuesParLeurNom) {
  Preparer();
  // A reminder's texts, a program's own busy status, properties whose names
  // hold those of the event's, an opening word made by unfolding, and
  // names in any case.
  const std::string Texte = Calendrier(
      "BEGIN:VEVENT\r\n"
      "DTSTART:20270710\r\nDTEND:20270713\r\n"
      "SUMMARY:Durand\r\nLOCATION:Chambre 1\r\nSTATUS:CONFIRMED\r\nDESCRIPTION:Arrive en train\r\n"
      "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\nX-DTSTART-ORIGINE:20990101\r\nX-ALT-DESC:autre\r\n"
      "ATTENDEE;CN=\"SUMMARY:Pirate\":mailto:a@b.fr\r\n"
      "BEGIN:VALARM\r\nACTION:EMAIL\r\nSUMMARY:Rappel\r\nDESCRIPTION:Rappel\r\nDTSTART:20991231\r\n"
      "BEGIN:X-AUTRE\r\nLOCATION:Ailleurs\r\nEND:X-AUTRE\r\nSTATUS:CANCELLED\r\nEND:VALARM\r\n"
      "END:VEVENT\r\n"
      "BEGI\r\n N:VEVENT\r\nDTSTART:20270805\r\nDTEND:20270807\r\nSUMMARY:Pli\xE9\r\nEND:VEVENT\r\n"
      "begin:vevent\r\ndtstart:20270801\r\ndtend:20270803\r\nsummary:Minuscules\r\nlocation:Chambre 2\r\n"
      "status:tentative\r\nend:vevent\r\n");
  TTableImportICS T(&*B);
  ASSERT_EQ(T.LireTexteICS(Texte), "");
  ASSERT_EQ(T.Nombre(), 3);
  // The nested END:X-AUTRE must close its own block and not the alarm. If it did close the alarm,
  // the CANCELLED that follows would replace the event's status and hide it, and the alarm's title
  // would replace the guest.
  const TImportICS* Durand = T.Evenement(0);
  EXPECT_EQ(Durand->Texte(CICS_NomHote), "Durand");
  EXPECT_EQ(Durand->Texte(CICS_Commentaire), "Arrive en train");
  EXPECT_EQ(Durand->Texte(CICS_Statut), "CONFIRMED");
  EXPECT_EQ(Durand->Texte(CICS_Arrivee), "10/07/2027");
  EXPECT_EQ(Durand->Texte(CICS_NomHebergement), "Chambre 1");
  // Rows follow the arrival, not the text: the lower-case event of 1 August comes before the
  // folded one of 5 August, which was written first. Its status is also expected in capitals.
  EXPECT_EQ(T.Evenement(1)->Texte(CICS_NomHote), "Minuscules");
  EXPECT_EQ(T.Evenement(1)->Texte(CICS_Statut), "TENTATIVE");
  EXPECT_EQ(T.Evenement(2)->Texte(CICS_NomHote), "Pli\xE9");
  EXPECT_EQ(T.NombreVisibles, 3);
}

TEST_F(ImportIcs, DiagnosticsDansLeurOrdre) {
  Preparer();
  B.Sejour(B.Vente(B.Hote("Occupant"), J(7, 20)), Ch1, J(7, 20), 3);  // nights 20 to 22
  // The period is made very wide so that none of the dates below is hidden by the filter before
  // its diagnostic is read.
  Periode(B, EncoderDate(2025, 1, 1), EncoderDate(2070, 12, 31));
  struct TCas {
    std::string Nom;
    std::string Debut, Fin, Hote, Lieu;
    uint8_t Code;
  };
  // Several rows have more than one fault, and the code expected is that of the first check to
  // fail: the reversed stay without a guest is reported for its dates. The occupant sleeps there
  // on the nights of 20 to 22 July. Leaving on the 21st shares the night of the 20th, while
  // leaving on the 20th or arriving on the 23rd shares none.
  const std::vector<TCas> Cas = {
      {"avant la base et après", "20251231", "20660101", "", "", DICS_ArriveeAvantBase},
      {"après la base et inversé", "20660105", "20660101", "", "", DICS_DepartApresBase},
      {"inversé sans hôte", "20270712", "20270710", "", "", DICS_ArriveeApresDepart},
      {"même jour", "20270710", "20270710", "X", "Chambre 1", DICS_ArriveeApresDepart},
      {"sans hôte ni hébergement", "20270710", "20270712", "", "", DICS_SansHote},
      {"sans hébergement", "20270710", "20270712", "X", "", DICS_SansHebergement},
      {"inconnu", "20270710", "20270712", "X", "Chambre 9", DICS_HebergementInconnu},
      {"occupé", "20270718", "20270721", "X", "chambre 1", DICS_HebergementOccupe},
      {"part le jour où l'autre arrive", "20270717", "20270720", "X", "Chambre 1", DICS_Aucun},
      {"arrive le jour où l'autre part", "20270723", "20270725", "X", "Chambre 1", DICS_Aucun},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TTableImportICS T(&*B);
    T.LireTexteICS(Calendrier(Evenement(C.Debut, C.Fin, C.Hote, C.Lieu)));
    T.Diagnostiquer();
    ASSERT_EQ(T.Nombre(), 1);
    EXPECT_EQ(T.Evenement(0)->Diagnostic, C.Code);
  }
}

TEST_F(ImportIcs, ConflitsEntreEvenements) {
  Preparer();
  struct TCas {
    std::string Nom;
    std::string Lieu2;
    std::string Debut2, Fin2;
    uint8_t Code;
  };
  // The first event has nights 10 to 12 July in Chambre 1.
  const std::vector<TCas> Cas = {
      {"nuits 12 et 13", "Chambre 1", "20270712", "20270714", DICS_EnConflit},
      {"nuits 13 et 14", "Chambre 1", "20270713", "20270715", DICS_Aucun},
      {"autre hébergement", "Chambre 2", "20270711", "20270712", DICS_Aucun},
      // Names are compared exactly: the second is not the same unit text.
      {"autre casse", "chambre 1", "20270711", "20270712", DICS_Aucun},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TTableImportICS T(&*B);
    T.LireTexteICS(Calendrier(Evenement("20270710", "20270713", "Un", "Chambre 1") +
                              Evenement(C.Debut2, C.Fin2, "Deux", C.Lieu2)));
    T.Diagnostiquer();
    ASSERT_EQ(T.Nombre(), 2);
    // A conflict marks both events, since nothing says which of the two is the right one.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(T.Evenement(i)->Diagnostic, C.Code) << i;
  }
}

TEST_F(ImportIcs, ImportGroupesHotesEtCorrespondances) {
  Preparer();
  THote* Existant = B.Hote("Durand");
  // Longer than the guest's name field: the sale's guest is expected below with 30 letters of the
  // 40.
  const std::string Long(40, 'L');
  TTableImportICS T(&*B);
  TTableInt Ventes(false, nullptr);
  T.LireTexteICS(Calendrier(Evenement("20270710", "20270713", "Durand", "Chambre 1", "CONFIRMED") +
                            // Two events of one guest and the same dates: one group, one sale.
                            Evenement("20270801", "20270804", "Groupe", "Chambre 1") +
                            Evenement("20270801", "20270804", "Groupe", "Ch2") +
                            Evenement("20270720", "20270722", Long, "Ch2") +
                            Evenement("20270725", "20270727", "Annule", "Ch2", "CANCELLED")));
  T.Diagnostiquer();
  TDonneesImportICS D(T, Ventes);
  D.Grouper();
  std::vector<int32_t> Groupes;
  for (int i = 0; i < T.Nombre(); ++i) Groupes.push_back(T.Evenement(i)->Groupe);
  // Zero means an event on its own, and real groups are numbered from 1. The rows are in arrival
  // order, with the cancelled event last because it is hidden, though its dates fall before those
  // of the group.
  EXPECT_EQ(Groupes, (std::vector<int32_t>{0, 0, 1, 1, 0}));

  // "Ch2" names no unit: listed once, then mapped onto Chambre 2.
  D.PreparerCorrespondances();
  ASSERT_EQ(D.Correspondances.Nombre(), 1);
  EXPECT_EQ(D.Correspondances.Ligne(0)->ValeurImportee, "Ch2");
  EXPECT_EQ(T.Evenement(1)->Diagnostic, DICS_HebergementInconnu);
  // Filling in a correspondence changes no event yet: AppliquerCorrespondances carries it over to
  // every event that has the imported name.
  D.Correspondances.Ligne(0)->ValeurKOVA = "Chambre 2";
  D.AppliquerCorrespondances();
  // The hidden cancelled event is renamed too, so it would already have its unit if it were shown
  // later. The diagnostics checked next were renewed by the same call, without a separate
  // Diagnostiquer.
  EXPECT_EQ(Colonne(T, CICS_NomHebergement, false),
            (std::vector<std::string>{"Chambre 1", "Chambre 2", "Chambre 1", "Chambre 2", "Chambre 2"}));
  for (int i = 0; i < T.NombreVisibles; ++i) EXPECT_EQ(T.Evenement(i)->Diagnostic, DICS_Aucun) << i;

  const int Hotes = B->TableHote->Nombre();
  D.Importer();
  // Candidates are counted as events and imports as sales: the group's two events make one sale,
  // so four candidates give three.
  EXPECT_EQ(D.NombreCandidats, 4);
  EXPECT_EQ(D.NombreImportes, 3);
  ASSERT_EQ(Ventes.Nombre(), 3);
  // Only the hidden event is left.
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.Evenement(0)->Texte(CICS_NomHote), "Annule");
  // Two guests are new, the long name and "Groupe". "Durand" was already in the base and is
  // reused, as the pointer comparison below confirms.
  EXPECT_EQ(B->TableHote->Nombre(), Hotes + 2);

  struct TAttendu {
    std::string Hote;
    TJour Date, Premiere, Derniere;
    std::string Hebergement;
  };
  // A sale is dated on the departure day while the stay holds nights: an event from 10 to 13 July
  // gives a sale of the 13th and the nights 10 to 12. The sales come in the order of the table's
  // rows.
  const std::vector<TAttendu> Attendus = {{"Durand", J(7, 13), J(7, 10), J(7, 12), "Chambre 1"},
                                          {std::string(30, 'L'), J(7, 22), J(7, 20), J(7, 21), "Chambre 2"},
                                          {"Groupe", J(8, 4), J(8, 1), J(8, 3), "Chambre 1"}};
  for (size_t i = 0; i < Attendus.size(); ++i) {
    SCOPED_TRACE(i);
    TVente* V = B->TableVente->VenteParId(Ventes.Element(static_cast<int>(i)));
    ASSERT_NE(V, nullptr);
    const THote* H = B->TableHote->ChercherParId(V->IdHote);
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->Nom, Attendus[i].Hote);
    if (i == 0) {
      EXPECT_EQ(H, Existant);
    }
    EXPECT_EQ(V->Date, Attendus[i].Date);
    std::vector<TSejour*> Sejours;
    for (int s = 0; s < B->TableSejour->Nombre(); ++s)
      if (B->TableSejour->SejourPosition(s)->Vente() == V) Sejours.push_back(B->TableSejour->SejourPosition(s));
    ASSERT_EQ(Sejours.size(), 1u);
    EXPECT_EQ(Sejours[0]->PremiereNuit(), Attendus[i].Premiere);
    EXPECT_EQ(Sejours[0]->DerniereNuit(), Attendus[i].Derniere);
    EXPECT_EQ(Sejours[0]->NomHebergement(), Attendus[i].Hebergement);
  }
}

// Feeds as booking channels and calendar programs write them (the files of
// tests/exchange/calendriers), read, the unit mapped where the feed names
// none, and imported: the nights, the guests, the units and the notes. The
// working period is July and August: arrivals on its first and last days
// are imported, those the day before and after it are not.
// The mappings applied and the filters clicked on a whole table at once
// leave it as applying them event by event does: the same order, names,
// checks, diagnostics, visible events and selection. The names mapped differ
// from others by their case only, or are empty; some are left unmapped.
TEST_F(ImportIcs, CorrespondancesEtFiltresDUnCoupCommeEvenementParEvenement) {
  Preparer();
  const std::vector<std::string> Lieux = {"Chambre 1", "Ch1", "ch1", "Ch2", "", "Inconnu", "chambre 2"};
  const std::vector<std::string> Statuts = {"CONFIRMED", "TENTATIVE", "", "CANCELLED", "CONFIRMED"};
  // Rebuilds yyyymmdd by cutting the displayed date: "10/07/2027" gives "2027", "07" and "10".
  const auto DateIcs = [](TJour Jour) {
    const std::string D = DateCourte(Jour);  // dd/mm/yyyy
    return D.substr(6) + D.substr(3, 2) + D.substr(0, 2);
  };
  std::string Evenements;
  // Seven places and five statuses have no common factor, so all 35 pairs come up within the 300
  // events. Arrivals run over 60 days from 20 June to 18 August, so some fall before the period
  // and start out hidden, and stays last one to three nights.
  for (int i = 0; i < 300; ++i) {
    const TJour Arrivee = J(6, 20) + i % 60;
    Evenements += Evenement(DateIcs(Arrivee), DateIcs(Arrivee + 1 + i % 3), "Hote " + std::to_string(i % 50),
                            Lieux[i % Lieux.size()], Statuts[i % Statuts.size()]);
  }
  TTableImportICS Coup(&*B), Un(&*B);
  TTableInt Ventes(false, nullptr);
  for (TTableImportICS* T : {&Coup, &Un}) {
    T->LireTexteICS(Calendrier(Evenements));
    T->Diagnostiquer();
  }
  TDonneesImportICS DCoup(Coup, Ventes), DUn(Un, Ventes);
  for (TDonneesImportICS* D : {&DCoup, &DUn}) {
    D->PreparerCorrespondances();
    for (int i = 0; i < D->Correspondances.Nombre(); ++i) {
      TCorrespondance* C = D->Correspondances.Ligne(i);
      // "Inconnu" is deliberately left without a unit, so both ways of applying must skip it. The
      // others are mapped, the empty name included.
      C->ValeurKOVA = C->ValeurImportee == "Inconnu" ? "" : C->ValeurImportee == "Ch2" ? "Chambre 2" : "Chambre 1";
    }
  }
  // Spellings that differ only by case share one entry, and "chambre 2" needs none because it
  // already matches a unit.
  ASSERT_EQ(DCoup.Correspondances.Nombre(), 4);  // "Ch1" or "ch1", "Ch2", "", "Inconnu"
  // Flattens all that must agree into lines of text: each row's Id, unit, validity, diagnostic and
  // visibility in the order of the table, then the visible count and the chosen Ids in their
  // order.
  const auto Etat = [](const TTableImportICS& T) {
    std::vector<std::string> E;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TImportICS* e = T.Evenement(i);
      E.push_back(std::to_string(e->Id) + " " + e->Texte(CICS_NomHebergement) + " " +
                  std::to_string(e->EstValide(CICS_NomHebergement)) + " " + std::to_string(e->Diagnostic) + " " +
                  std::to_string(e->Visible));
    }
    E.push_back("visibles " + std::to_string(T.NombreVisibles));
    for (int32_t Id : T.Selection.Valeurs) E.push_back("choisi " + std::to_string(Id));
    return E;
  };

  DCoup.AppliquerCorrespondances();
  for (int i = 0; i < DUn.Correspondances.Nombre(); ++i) {
    const TCorrespondance* C = DUn.Correspondances.Ligne(i);
    if (C->ValeurKOVA.empty()) continue;
    // The reference way compares names exactly, so an entry listed as "Ch1" leaves events written
    // "ch1" alone. The bulk call must make the same distinction although the two spellings share
    // an entry.
    for (TImportICS* E : Un.EvenementsTries())
      if (E->Texte(CICS_NomHebergement) == C->ValeurImportee) E->FixerChamp(CICS_NomHebergement, C->ValeurKOVA);
  }
  Un.Diagnostiquer();
  EXPECT_EQ(Etat(Coup), Etat(Un));

  // Every third event chosen (in the list's order, from its end), then
  // the boxes and the period changed.
  for (TTableImportICS* T : {&Coup, &Un})
    for (int i = T->NombreVisibles - 1; i >= 0; i -= 3) T->Selectionner(T->Evenement(i)->Id);
  // Each action works on the state left by the one before, so their order is part of the test. The
  // fourth changes the period of the base both tables share, and running it twice sets the same
  // dates again.
  const std::vector<std::function<void(TTableImportICS&)>> Clics = {
      [](TTableImportICS& T) { T.SetAvecConfirme(false); },
      [](TTableImportICS& T) { T.SetAvecConfirme(true); },
      [](TTableImportICS& T) { T.SetAvecNonConfirme(false); },
      [this](TTableImportICS&) { Periode(B, J(7, 10), J(7, 31)); },
      [](TTableImportICS& T) { T.SetAvecNonConfirme(true); },
  };
  // Guards against an empty comparison: at least one step must leave some events hidden while
  // others are still chosen, or the handling of the selection would not have been exercised.
  bool ChoixEtCaches = false;  // some events hidden while others stay chosen
  for (size_t c = 0; c < Clics.size(); ++c) {
    SCOPED_TRACE(c);
    Clics[c](Coup);
    Clics[c](Un);
    Coup.AppliquerFiltre();
    // The loop runs over a copy of the article list, so it still visits each event once if
    // filtering one of them reorders the table.
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Un.Articles)) static_cast<TImportICS*>(a)->AppliquerFiltre();
    EXPECT_EQ(Etat(Coup), Etat(Un));
    ChoixEtCaches = ChoixEtCaches || (Coup.NombreSelectionnes() > 0 && Coup.NombreVisibles < Coup.Nombre());
  }
  EXPECT_TRUE(ChoixEtCaches);
}

TEST_F(ImportIcs, FluxDesCanauxEtDesAgendas) {
  Preparer();
  B.Hebergement("Chalet des Pins");
  B.Hebergement("Chambre Azal\xE9" "e");
  B.Hebergement("Suite Lilas");
  using TObtenu = std::tuple<std::string, TJour, TJour, std::string, std::string>;  // unit, nights, guest, note
  struct TCas {
    std::string Fichier;
    std::string UniteDuFlux;  // the unit of a feed without LOCATION
    std::vector<TObtenu> Sejours;
  };
  // The stay that starts on 31 August runs to 2 September and is still expected: the arrival
  // decides whether an event belongs to the period, not its last night.
  const std::vector<TCas> Cas = {
      {"canal-un-logement.ics",
       "Chalet des Pins",
       {{"Chalet des Pins", J(7, 5), J(7, 11), "Famille M\xFCller",
         "R\xE9servation HMX2PQ\r\nT\xE9l\xE9phone (4 derniers chiffres) : 4821"},
        {"Chalet des Pins", J(8, 31), J(9, 2), "Zo\xEB Lukasiewicz", ""}}},
      {"agenda-bureau.ics",
       "",
       {{"Chambre Azal\xE9" "e", J(7, 14), J(7, 16), "Famille Lef\xE8vre",
         "Arriv\xE9" "e vers 18 h, code du portail 1234"},
        {"Chambre Azal\xE9" "e", J(8, 20), J(8, 21), "\xC5sa \xD6" "berg", ""}}},
      {"gestionnaire-canaux.ics",
       "",
       {{"Suite Lilas", J(7, 1), J(7, 3), "Dupont, Marie", "Canal : Agence; 2 adultes"},
        {"Chambre 2", J(7, 25), J(7, 27), "Ng\xF4 Thi Lan", ""}}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Fichier);
    TTableImportICS T(&*B);
    TTableInt Ventes(false, nullptr);
    ASSERT_TRUE(LireFichierICS(T, std::string(KOVA_CALENDRIERS_ESSAI) + "/" + C.Fichier));
    T.Diagnostiquer();
    TDonneesImportICS D(T, Ventes);
    D.Grouper();
    D.PreparerCorrespondances();
    if (!C.UniteDuFlux.empty()) {
      // The empty unit name is listed once, and mapped for every event.
      ASSERT_EQ(D.Correspondances.Nombre(), 1);
      EXPECT_EQ(D.Correspondances.Ligne(0)->ValeurImportee, "");
      D.Correspondances.Ligne(0)->ValeurKOVA = C.UniteDuFlux;
      D.AppliquerCorrespondances();
    } else {
      EXPECT_EQ(D.Correspondances.Nombre(), 0);
    }
    D.Importer();
    std::vector<TObtenu> Obtenus;
    // The base keeps the sales of the feeds read before, so the stays are found through the sale
    // Ids returned by this import alone. Going through them in that order also makes the order of
    // the result predictable.
    for (int v = 0; v < Ventes.Nombre(); ++v) {
      const TVente* V = B->TableVente->VenteParId(Ventes.Element(v));
      ASSERT_NE(V, nullptr);
      for (int i = 0; i < B->TableSejour->Nombre(); ++i)
        if (const TSejour* S = B->TableSejour->SejourPosition(i); S->Vente() == V)
          Obtenus.emplace_back(S->NomHebergement(), S->PremiereNuit(), S->DerniereNuit(), V->Hote()->Nom,
                               V->Commentaire);
    }
    EXPECT_EQ(Obtenus, C.Sejours);
    // What is left: the events outside the period or cancelled.
    EXPECT_EQ(T.NombreVisibles, 0);
  }
}

TEST_F(ImportIcs, LaSelectionSeuleEtLesEvenementsInvalidesRestent) {
  Preparer();
  TTableImportICS T(&*B);
  TTableInt Ventes(false, nullptr);
  T.LireTexteICS(Calendrier(Evenement("20270710", "20270712", "A", "Chambre 1") +
                            Evenement("20270711", "20270712", "B", "Chambre 2") +
                            Evenement("20270714", "20270714", "Sans nuit", "Chambre 2")));
  T.Diagnostiquer();
  TDonneesImportICS D(T, Ventes);
  // From here on only chosen events are candidates, and PeutImporter refuses while none is chosen.
  // "A" is ready to import but is never chosen, so it must stay.
  D.ToutImporter = false;
  EXPECT_FALSE(D.PeutImporter());
  T.Selectionner(T.Evenement(1)->Id);
  T.Selectionner(T.Evenement(2)->Id);
  D.Importer();
  // The event without a night was chosen and so counts as a candidate, but its diagnostic keeps it
  // from becoming a sale. Once "B" has left the table it moves up to row 1.
  EXPECT_EQ(D.NombreCandidats, 2);
  EXPECT_EQ(D.NombreImportes, 1);
  // The one chosen with a night is made; the one without a night stays.
  EXPECT_EQ(Colonne(T, CICS_NomHote), (std::vector<std::string>{"A", "Sans nuit"}));
  EXPECT_EQ(T.Evenement(1)->Diagnostic, DICS_ArriveeApresDepart);
}

// A departure day whose sale numbers are spent (a thousand sales and one of
// the next day, sorting between the day's three- and four-digit numbers):
// the events leaving that day, a group's too, stay listed with their
// reason and make no guest; the others are imported. Every event chosen is
// a sale or is listed.
TEST_F(ImportIcs, UnEvenementDontLaVenteNePeutEtreFaiteResteAvecSaRaison) {
  Preparer();
  B.Hebergement("Chambre 3");
  B.Hebergement("Chambre 4");
  const TJour Plein = J(7, 20);
  for (int i = 0; i < 1000; ++i) ASSERT_NE(B->TableVente->CreerVente(0, Plein, 0), nullptr);
  ASSERT_NE(B->TableVente->CreerVente(0, Plein + 1, 0), nullptr);
  // Confirms that the day really is full before the import is tried. Without it, a change in the
  // numbering could let the test go through without meeting a refusal.
  ASSERT_FALSE(B->TableVente->MotifRefusVente(Plein, 0).empty());

  TTableImportICS T(&*B);
  TTableInt Ventes(false, nullptr);
  T.LireTexteICS(Calendrier(Evenement("20270718", "20270720", "Seul", "Chambre 1") +
                            Evenement("20270725", "20270727", "Autre jour", "Chambre 1") +
                            Evenement("20270717", "20270720", "Groupe", "Chambre 2") +
                            Evenement("20270717", "20270720", "Groupe", "Chambre 3")));
  T.Diagnostiquer();
  TDonneesImportICS D(T, Ventes);
  D.Grouper();
  // The counts are taken after the thousand preparatory sales, so the differences below are due to
  // the import alone.
  const int Hotes = B->TableHote->Nombre(), VentesAvant = B->TableVente->Nombre();
  D.Importer();
  EXPECT_EQ(D.NombreCandidats, 4);
  EXPECT_EQ(D.NombreImportes, 1);
  EXPECT_EQ(Ventes.Nombre(), 1);
  EXPECT_EQ(B->TableVente->Nombre(), VentesAvant + 1);
  // Only "Autre jour" gains a guest. A refused event must not leave behind a guest without a sale,
  // which requires the sale's date to be checked before the guest is created.
  EXPECT_EQ(B->TableHote->Nombre(), Hotes + 1);
  ASSERT_EQ(T.Nombre(), 3);
  for (int i = 0; i < T.Nombre(); ++i) {
    const TImportICS* E = T.Evenement(i);
    SCOPED_TRACE(E->Texte(CICS_NomHote));
    EXPECT_EQ(E->JourDepart, Plein);
    EXPECT_EQ(E->Diagnostic, DICS_NumeroVenteEpuise);
    EXPECT_EQ(E->TexteDiagnostic(), "Plus de numéro de vente libre le 20/07/2027");
  }
  // Imported again, they stay with their reason and make nothing.
  D.Importer();
  EXPECT_EQ(T.Nombre(), 3);
  EXPECT_EQ(B->TableVente->Nombre(), VentesAvant + 1);
  EXPECT_EQ(B->TableHote->Nombre(), Hotes + 1);
  EXPECT_EQ(T.Evenement(0)->Diagnostic, DICS_NumeroVenteEpuise);
}

// A month exported from one base and imported into another with the same
// units: the same units are booked on the same nights.
TEST_F(CalendrierIcs, JuilletExporteEtReimporte) {
  TBaseEssai Source, Cible;
  // Commas, semicolons and backslashes all need escaping in a calendar, and the accent needs
  // converting. The unit is found again in the target base only if each of these is exactly
  // undone.
  const std::vector<std::string> Unites = {"Chambre 1", "Suite, vue; mer", "G\xEEte \\ des Cimes"};
  std::vector<THebergement*> H;
  for (const std::string& U : Unites) {
    H.push_back(Source.Hebergement(U));
    Cible.Hebergement(U);
  }
  using TNuits = std::tuple<std::string, TJour, TJour>;
  std::set<TNuits> Attendu;
  // Arrivals are two days apart over three units, so a unit is taken again every six days for at
  // most four nights and no two stays collide. Arrivals run from 1 to 23 July, all within the
  // period, and every second stay is unconfirmed to show that those travel too.
  for (int i = 0; i < 12; ++i) {
    TSejour* S = Source.Sejour(Source.Vente(Source.Hote("H\xF4te " + std::to_string(i)), J(7, 1 + 2 * i)),
                               H[static_cast<size_t>(i % 3)], J(7, 1 + 2 * i), 1 + i % 4);
    S->Confirme = i % 2;
    if (S->PremiereNuit() <= J(7, 31)) Attendu.insert({S->NomHebergement(), S->PremiereNuit(), S->DerniereNuit()});
  }
  // An August stay in the source only. Being outside the period it must not be exported, and the
  // event count below would show it.
  Source.Sejour(Source.Vente(J(8, 10)), H[0], J(8, 10), 2);
  Periode(Source, J(7, 1), J(7, 31));
  Periode(Cible, J(7, 1), J(7, 31));
  TDonneesExportIcs Export(&*Source);
  // The summary becomes the guest's name on import, so the unit is left out of it here. Otherwise
  // the target's guests would be named after the unit as well.
  Export.Lignes.AvecNomHebergement = false;
  Export.Lignes.Remplir();
  const std::string Chemin = Dossier + "juillet.ics";
  ASSERT_TRUE(Export.EcrireFichier(Chemin));
  const std::string Texte = LireFichierTest(Chemin);
  const TCalendrierLu L = LireAvecLibical(Texte);
  EXPECT_EQ(L.Erreurs, 0);
  EXPECT_EQ(L.Evenements, static_cast<int>(Attendu.size()));
  EXPECT_NE(std::find(L.Lieux.begin(), L.Lieux.end(), "Suite, vue; mer"), L.Lieux.end());
  // Written in UTF-8: the library reads the names as they are.
  EXPECT_NE(std::find(L.Lieux.begin(), L.Lieux.end(), "G\xC3\xAEte \\ des Cimes"), L.Lieux.end());
  EXPECT_NE(std::find(L.Resumes.begin(), L.Resumes.end(), "H\xC3\xB4te 1"), L.Resumes.end());

  TTableImportICS T(&*Cible);
  TTableInt Ventes(false, nullptr);
  ASSERT_TRUE(LireFichierICS(T, Chemin));
  T.Diagnostiquer();
  TDonneesImportICS D(T, Ventes);
  D.Grouper();
  D.Importer();
  // An empty table means that every event became a sale: one refused for any reason would still be
  // listed.
  EXPECT_EQ(T.Nombre(), 0);
  std::set<TNuits> Obtenu;
  for (int s = 0; s < Cible->TableSejour->Nombre(); ++s) {
    const TSejour* S = Cible->TableSejour->SejourPosition(s);
    Obtenu.insert({S->NomHebergement(), S->PremiereNuit(), S->DerniereNuit()});
  }
  // Sets are compared because neither side promises an order. They hold units and nights, not Ids,
  // which each base assigns for itself.
  EXPECT_EQ(Obtenu, Attendu);
  EXPECT_EQ(Cible->TableVente->Nombre(), static_cast<int>(Attendu.size()));
  // And the program's reader gives the guests' names back in its own bytes.
  for (int v = 0; v < Cible->TableVente->Nombre(); ++v)
    EXPECT_EQ(Cible->TableVente->VenteParId(Ventes.Element(v))->Hote()->Nom.substr(0, 5), "H\xF4te ");
}

}  // namespace
