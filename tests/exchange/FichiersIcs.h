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

}  // namespace fichiers_ics
