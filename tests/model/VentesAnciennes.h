#pragma once
// Sales in the stored layouts of older files, for the tests of the readers
// and of the upgrade.
#include <string>

#include "Enregistrement.h"
#include "LibKOVA/core/Flux.h"
#include "model/VersionFichier.h"

// The four streams that end a sale: two remarks, one companion, no fee, no
// note.
inline std::string FluxAnnexes() {
  return TEnregistrement(12).Entier(0, 2).Entier(4, 7).Entier(8, 8).Octets +
         TEnregistrement(8).Entier(0, 1).Entier(4, 9).Octets + Entete(0, 0) + Entete(0, 0);
}

// A sale in the layout of a file older than 5.0.0.0 (R and B the third and
// fourth numbers of its version), with the old invoice text.
inline std::string VenteAvant5000(const TVersionFichier& V, const std::string& Texte = "Merci\r\n") {
  const int r = V.Revision, b = V.Construction;
  TFluxMemoire f;
  f.EcrireInt32(5);
  f.EcrireInt32(0x11);
  f.EcrireInt32(0x12);
  if (r < 1) f.EcrireOctets(std::string(8, 'x'));
  f.EcrireInt32(0x13);
  f.EcrireChaine("AB", 4);
  f.EcrireInt32(27034001);
  f.EcrireInt32(46000);
  f.EcrireInt32(0x7777);
  f.EcrireOctet(0x55);
  if (r == 9 || r == 10) f.EcrireOctet(1);  // the old partner-amount byte
  f.EcrireOctet(1);
  f.EcrireInt32(0x00FF00);
  if (r < 9 || (r == 9 && b < 6)) f.EcrireInt32(0x7777);
  f.EcrireChaine("Note", 255);
  f.EcrireInt32(3000);
  if (r > 3) f.EcrireInt32(1500);
  if (r > 5) f.EcrireOctet(0x55);
  f.EcrireInt32(static_cast<int32_t>(Texte.size()));
  f.EcrireOctets(Texte);
  return f.Texte() + FluxAnnexes();
}
