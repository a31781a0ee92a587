#pragma once
// Calendar files that the tests of the calendar import read, also written as
// the seeds of the calendar reader's fuzz target. Windows-1252 bytes.

namespace fichiers_ics {

// What a booking service publishes: parameters before the colons, times
// after the dates, a folded description with escapes, one event cancelled,
// one without status and one tentative.
inline constexpr const char* Service =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Exemple//Calendrier//FR\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART;VALUE=DATE:20270710\r\n"
    "DTEND;VALUE=DATE:20270713\r\n"
    "SUMMARY:Dupont\r\n"
    "LOCATION:Chambre 1\r\n"
    "STATUS:CONFIRMED\r\n"
    "DESCRIPTION:Arriv\xE9\x65 tardive\\, vers 22h\\; pr\xE9venir la\r\n"
    "  voisine\\nmerci\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART:20270720T140000Z\r\n"
    "DTEND:20270722T100000Z\r\n"
    "SUMMARY:Martin\r\n"
    "LOCATION:Ch1\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART:20270801\r\n"
    "DTEND:20270803\r\n"
    "SUMMARY:Annul\xE9\r\n"
    "LOCATION:Chambre 1\r\n"
    "STATUS:CANCELLED\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART:20270805\r\n"
    "DTEND:20270807\r\n"
    "SUMMARY:Provisoire\r\n"
    "LOCATION:Chambre 1\r\n"
    "STATUS:TENTATIVE\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Lines ended by LF only, a date that is not one, and a file cut inside
// its last event: a file that cannot be read.
inline constexpr const char* Abime =
    "BEGIN:VCALENDAR\n"
    "BEGIN:VEVENT\n"
    "DTSTART:20270231\n"
    "DTEND:20270302\n"
    "SUMMARY:Date fausse\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\n"
    "DTSTART:2027\n"
    "SUMMARY:Coup\xE9";

// The word that opens an event made only by unfolding its line.
inline constexpr const char* DebutPlie =
    "BEGIN:VCALENDAR\r\n"
    "BEGI\r\n"
    " N:VEVENT\r\n"
    "DTSTART:20270710\r\n"
    "DTEND:20270712\r\n"
    "SUMMARY:Pli\xE9\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Small calendars as calendar programs and mail servers write them, one
// case each (UTF-8 where a name needs it).
struct TCalendrierExterieur {
  const char* Nom;
  const char* Texte;
};
#define KOVA_EV(L) "BEGIN:VEVENT\r\n" L "END:VEVENT\r\n"
#define KOVA_CAL(E) "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" E "END:VCALENDAR\r\n"
inline constexpr TCalendrierExterieur Exterieurs[] = {
    {"duree-jour", KOVA_CAL(KOVA_EV("DTSTART;VALUE=DATE:20270710\r\nDURATION:P1D\r\nSUMMARY:Jour\r\n"
                                    "LOCATION:Chambre 1\r\n"))},
    {"duree-semaines", KOVA_CAL(KOVA_EV("DTSTART;VALUE=DATE:20270710\r\nDURATION:P2W\r\nSUMMARY:Semaines\r\n"
                                        "LOCATION:Chambre 1\r\n"))},
    {"duree-heures", KOVA_CAL(KOVA_EV("DTSTART:20270710T150000Z\r\nDURATION:PT20H\r\nSUMMARY:Heures\r\n"
                                      "LOCATION:Chambre 1\r\n")
                                  KOVA_EV("DTSTART;TZID=Europe/Paris:20270720T150000\r\nDURATION:P1DT12H\r\n"
                                          "SUMMARY:Jour et demi\r\nLOCATION:Chambre 1\r\n"))},
    {"jour-seul", KOVA_CAL(KOVA_EV("DTSTART;VALUE=DATE:20270710\r\nSUMMARY:Jour seul\r\nLOCATION:Chambre 1\r\n"))},
    {"instant-seul", KOVA_CAL(KOVA_EV("DTSTART:20270710T100000Z\r\nSUMMARY:Instant\r\nLOCATION:Chambre 1\r\n"))},
    {"date-inexistante",
     KOVA_CAL(KOVA_EV("DTSTART:20270205\r\nDTEND:20270207\r\nSUMMARY:Avant\r\nLOCATION:Chambre 1\r\n")
                  KOVA_EV("DTSTART:20270230T100000Z\r\nDTEND:20270302T100000Z\r\nSUMMARY:Impossible\r\n"
                          "LOCATION:Chambre 1\r\n")
                      KOVA_EV("DTSTART:20270305\r\nDTEND:20270307\r\nSUMMARY:Apr\xC3\xA8s\r\n"
                              "LOCATION:Chambre 1\r\n"))},
    {"heure-sept-chiffres",
     KOVA_CAL(KOVA_EV("DTSTART:19970701T100000Z\r\nDTEND:19970701T1100000Z\r\nSUMMARY:Heure\r\n"
                      "LOCATION:Chambre 1\r\n")
                  KOVA_EV("DTSTART:20270710T10000Z\r\nDTEND:20270712\r\nSUMMARY:Cinq\r\nLOCATION:Chambre 1\r\n")
                      KOVA_EV("DTSTART:20270720\r\nDTEND:20270721\r\nSUMMARY:Lisible\r\nLOCATION:Chambre 1\r\n"))},
    {"blancs-autour-des-noms",
     KOVA_CAL(KOVA_EV("DTSTART:20270710\r\nDTEND:20270712\r\nSUMMARY: TEST Syd  \r\nLOCATION:\tChambre 1 \r\n"))},
    {"lettres-hors-du-jeu",
     KOVA_CAL(KOVA_EV("DTSTART:20270708\r\nDTEND:20270709\r\nSUMMARY:Jose\xCC\x81\r\nLOCATION:Chambre 1\r\n")
                  KOVA_EV("DTSTART:20270710\r\nDTEND:20270711\r\nSUMMARY:\xC5\x81ukasz Dvo\xC5\x99\xC3\xA1k\r\n"
                      "LOCATION:Chambre 1\r\n")
                  KOVA_EV("DTSTART:20270712\r\nDTEND:20270713\r\nSUMMARY:\xC5\x9E" "ahin Erd\xC5\x91s\r\n"
                          "LOCATION:Chambre 1\r\n")
                      KOVA_EV("DTSTART:20270714\r\nDTEND:20270715\r\nSUMMARY:\xE9\xBB\x84\xE9\x87\x91\xE5\x91\xA8\r\n"
                              "LOCATION:Chambre 1\r\n")
                          KOVA_EV("DTSTART:20270716\r\nDTEND:20270717\r\nSUMMARY:Zo\xC3\xAB\r\n"
                                  "LOCATION:Chambre 1\r\n"))},
    {"ligne-vide-dans-un-pli",
     KOVA_CAL(KOVA_EV("DTSTART:20270710\r\nDTEND:20270712\r\nSUMMARY:Jean\r\n\r\n  Dupont\r\nSUMMARY\r\n"
                      "LOCATION:Chambre 1\r\ntexte perdu\r\n"))},
};
#undef KOVA_EV
#undef KOVA_CAL

}  // namespace fichiers_ics
