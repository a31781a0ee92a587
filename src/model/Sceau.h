#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;

// The seal of a validated definitive invoice or credit note: its identifying
// data written as hexadecimal digits and passed through the chained
// substitution with the base's key block as table, so that a later change of
// those data no longer matches.
//
// Every input is in the seal, in this order: the validation time, the sale's
// Id, the sale's number, the guest's name and first name (each cut to the 30
// characters the guest keeps), the manager's name of the letterhead, the
// document's number; a separator (its character's code and the
// millisecond) stands before each of the six pieces after the time. The
// document's seal field keeps 255 characters: a longer seal (a long manager's
// name, long numbers) is kept cut to its first 255, and a stored seal is
// checked against the first 255 characters of the seal made again.

inline constexpr int LongueurMaxSceau = 255;
inline constexpr int LongueurNomSceau = 30;
inline constexpr char SeparateurSceau = '#';

// The seal of the document. The key block comes from Base and the manager's
// name from the letterhead of the main window (FicheMere()->
// GetEnteteCourrier()). Sceau receives the seal as the document keeps it:
// its first 255 characters. Answers false, and an empty Sceau, when there is
// no base.
bool CalculerSceau(TKOVABase* Base, int32_t NumeroDocument, int32_t IdVente, TDateHeure Moment, int32_t NumeroVente,
                   const std::string& Prenom, const std::string& Nom, std::string& Sceau);

// The same computation given the key block and the manager's name; the
// whole seal, whatever its length.
std::string CalculerSceauAvecBloc(const TTableSubstitution& Bloc, const std::string& NomGerant, int32_t NumeroDocument,
                                  int32_t IdVente, TDateHeure Moment, int32_t NumeroVente, const std::string& Prenom,
                                  const std::string& Nom);

// The sequence of hexadecimal digits that the seal enciphers (one seal
// character per digit), and the seal's starting state (the millisecond's
// low four bits).
std::string SequenceSceau(const std::string& NomGerant, int32_t NumeroDocument, int32_t IdVente, TDateHeure Moment,
                          int32_t NumeroVente, const std::string& Prenom, const std::string& Nom, int& EtatInitial);

// A seal as the document keeps it: its first 255 characters.
std::string SceauStocke(const std::string& Sceau);
// True when a stored seal is the first 255 characters of the seal made
// again from the document's data.
bool SceauConforme(const std::string& Stocke, const std::string& Sceau);
