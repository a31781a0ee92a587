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
// document's seal field keeps 255 characters: a seal that would be longer is
// not made (the validation refuses), and the letterhead's entry page refuses
// a manager's name that could make it so (NomGerantAdmisDansSceau).

inline constexpr int LongueurMaxSceau = 255;
inline constexpr int LongueurNomSceau = 30;
inline constexpr char SeparateurSceau = '#';

// The seal of the document. The key block comes from Base and the manager's
// name from the letterhead of the main window (FicheMere()->
// GetEnteteCourrier()). Answers false, and an empty Sceau, when there is no
// base or when the seal would not fit in its 255 characters.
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

// The longest manager's name (in bytes) with which every seal fits in 255
// characters, whatever the other inputs (numbers up to 10 digits, names of
// 30 characters, a millisecond of 3 hexadecimal digits).
int LongueurMaxNomGerantSceau();
bool NomGerantAdmisDansSceau(const std::string& NomGerant);
