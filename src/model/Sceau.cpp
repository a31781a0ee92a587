/*
 * Turns the identifying data of a document into its seal in three stages: the data become one
 * string of hexadecimal digits, that string is enciphered with the base's key block, and the
 * result is cut to the length the document keeps. The starting state of the cipher comes out of
 * the first stage with the string, so making a seal again needs the same moment to the
 * millisecond. No state is kept between calls.
 */
#include "model/Sceau.h"

#include <cstdio>

#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"

namespace {

// Upper-case hexadecimal on at least N digits.
std::string Hexa(uint32_t Valeur, int N) {
  // Sixteen bytes are enough: a 32-bit value has at most eight digits, and N is 2 or 4 here.
  char b[16];
  std::snprintf(b, sizeof b, "%0*X", N, Valeur);
  return b;
}

// Each byte of a text as its two hexadecimal digits.
std::string OctetsHexa(const std::string& Texte) {
  std::string r;
  r.reserve(Texte.size() * 2);
  // Without the cast to uint8_t, a negative char would be sign-extended: byte E9 would give
  // FFFFFFE9 instead of E9.
  for (char c : Texte) r += Hexa(static_cast<uint8_t>(c), 2);
  return r;
}

}  // namespace

std::string SequenceSceau(const std::string& NomGerant, int32_t NumeroDocument, int32_t IdVente, TDateHeure Moment,
                          int32_t NumeroVente, const std::string& Prenom, const std::string& Nom, int& EtatInitial) {
  int annee, mois, jour, heure, minute, seconde, milli;
  DecoderDate(JourDe(Moment), annee, mois, jour);
  DecoderHeure(Moment, heure, minute, seconde, milli);
  // For 437 ms the state is 5, since 437 = 27 x 16 + 5.
  EtatInitial = milli % 16;
  // Two digits is a minimum: 7 ms gives 2307, but 437 ms gives 231B5, five digits.
  const std::string separateur = Hexa(static_cast<uint8_t>(SeparateurSceau), 2) + Hexa(static_cast<uint32_t>(milli), 2);
  std::string s;
  // Seconds come first and the year last: 14:05:09 on 3 March 2024 gives 09050E030307E8.
  s += Hexa(static_cast<uint32_t>(seconde), 2);
  s += Hexa(static_cast<uint32_t>(minute), 2);
  s += Hexa(static_cast<uint32_t>(heure), 2);
  s += Hexa(static_cast<uint32_t>(jour), 2);
  s += Hexa(static_cast<uint32_t>(mois), 2);
  s += Hexa(static_cast<uint32_t>(annee), 4);
  // Numbers are encoded as their decimal text, not their value: 42 gives 3432.
  s += separateur + OctetsHexa(std::to_string(IdVente));
  s += separateur + OctetsHexa(std::to_string(NumeroVente));
  s += separateur + OctetsHexa(Couper(Nom, LongueurNomSceau));
  s += separateur + OctetsHexa(Couper(Prenom, LongueurNomSceau));
  s += separateur + OctetsHexa(NomGerant);
  s += separateur + OctetsHexa(std::to_string(NumeroDocument));
  return s;
}

std::string CalculerSceauAvecBloc(const TTableSubstitution& Bloc, const std::string& NomGerant, int32_t NumeroDocument,
                                  int32_t IdVente, TDateHeure Moment, int32_t NumeroVente, const std::string& Prenom,
                                  const std::string& Nom) {
  TObjetCryptage50 cryptage;
  cryptage.Table = Bloc;
  int etat = 0;
  const std::string sequence =
      SequenceSceau(NomGerant, NumeroDocument, IdVente, Moment, NumeroVente, Prenom, Nom, etat);
  std::string sceau;
  cryptage.ChiffrerChiffres(sequence, etat, sceau);
  return sceau;
}

bool CalculerSceau(TKOVABase* Base, int32_t NumeroDocument, int32_t IdVente, TDateHeure Moment, int32_t NumeroVente,
                   const std::string& Prenom, const std::string& Nom, std::string& Sceau) {
  Sceau.clear();
  if (!Base) return false;
  std::string gerant;
  // With no main window or letterhead the manager's name stays empty and the seal is still made.
  if (TAccesFicheMere* f = FicheMere())
    if (TypeEnteteCourrier* e = f->GetEnteteCourrier()) gerant = e->NomGerant;
  Sceau = SceauStocke(
      CalculerSceauAvecBloc(Base->BlocCle, gerant, NumeroDocument, IdVente, Moment, NumeroVente, Prenom, Nom));
  return true;
}

std::string SceauStocke(const std::string& Sceau) { return Sceau.substr(0, static_cast<size_t>(LongueurMaxSceau)); }

bool SceauConforme(const std::string& Stocke, const std::string& Sceau) {
  // Only the new seal is cut, so a stored text longer than 255 characters does not match.
  return Stocke == SceauStocke(Sceau);
}
