#pragma once
// Whole data files of any version, built byte by byte as a program of that
// version wrote them, for the tests of the reader and of old layouts.
#include <map>
#include <string>
#include <string_view>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "model/KOVABase.h"

// Bytes that a table's Part puts after the 8-byte header of its stream form,
// by the version written (none for most tables). Add a table here when its
// Part gives it such bytes.
inline int EnteteEtendu(std::string_view Table, const TVersionFichier& V) {
  if (Table == "TableCompte") return V < TVersionFichier{5, 1, 4, 0} ? 20 : 28;  // the reserved account ids
  if (Table.starts_with("TableTarif") && Table != "TableTarifParPersonne" && !Table.starts_with("TableTarifTaxe"))
    return 4;  // the default revenue account of a tariff table
  return 0;
}

// A file written as a program of version V would write it: the settings
// block in that version's layout, the tables that version holds, each empty
// but for its last Id given unless Tables gives its stream form (by the
// table's field name).
inline std::string FichierDeVersion(const TVersionFichier& V, uint8_t Ordinaire = 1,
                                    TDateHeure Creation = EncoderDate(2019, 5, 17),
                                    const std::map<std::string, std::string>& Tables = {}) {
  TFluxMemoire f;
  f.EcrireWord(0x7FFF);
  f.EcrireInt32(V.Majeur);
  f.EcrireInt32(V.Mineur);
  f.EcrireInt32(V.Revision);
  f.EcrireInt32(V.Construction);
  f.EcrireOctet(Ordinaire);
  f.EcrireOctets(std::string(7, '\0'));
  f.EcrireDouble(Creation);
  f.EcrireDouble(Creation + 30);
  f.EcrireOctets(std::string(48, '\0'));
  const bool avant5140 = V < TVersionFichier{5, 1, 4, 0}, avant5000 = V < TVersionFichier{5, 0, 0, 0};
  f.EcrireInt32(30);                             // HeureArrivee
  for (int i = 0; i < 8; ++i) f.EcrireOctet(0);  // ArrondirAcompte .. VerifierAlertes
  if (!avant5140) f.EcrireOctet(0);              // ReportDateVente
  f.EcrireOctet(0);                              // CopieMail
  f.EcrireOctet(0);                              // AccuseReception
  f.EcrireInt32(2);                              // IdDevise
  f.EcrireInt32(0);                              // TauxAcompte
  f.EcrireInt32(12000);                          // AcompteFixe
  f.EcrireOctet(0);                              // AvecTableHotes
  if (avant5140) f.EcrireOctet(1);               // AncienneOption
  f.EcrireOctet(1);                              // TaxeSejourSeparee
  f.EcrireOctet(Ordinaire);
  f.EcrireInt32(3);                  // JoursAvantArrivee
  f.EcrireInt32(9);                  // JoursApresReservation
  f.EcrireOctet(0);                  // ReleveTVA
  if (!avant5000) f.EcrireOctet(0);  // OptionReservee
  f.EcrireOctet(0);                  // ReleveTVATrimestriel
  f.EcrireInt32(EncoderDate(2019, 4, 1));
  f.EcrireInt32(EncoderDate(2020, 3, 31));
  if (!avant5000) f.EcrireOctets(std::string(256, 'K'));
  int id = 0;
  for (const auto& t : TKOVABase::Registre())
    if (t.LueDans(V)) {
      ++id;
      // A table given whole (its stream form in that version's layout).
      if (auto it = Tables.find(t.Nom); it != Tables.end()) {
        f.EcrireOctets(it->second);
        continue;
      }
      f.EcrireInt32(id);
      f.EcrireInt32(0);
      f.EcrireOctets(std::string(static_cast<size_t>(EnteteEtendu(t.Nom, V)), '\0'));
    }
  return f.Texte();
}
