#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TFlux;

// The routines the program and its update utility share.

// The version file of an update: four little-endian int32 in this order.
// False when one cannot be read (the values read so far stay).
bool LireVersionMiseAJour(TFlux& Flux, int32_t& Majeur, int32_t& Mineur, int32_t& Release, int32_t& Build);

// Starts a program of the program's folder (a plain file name, never a
// path) with its arguments, without a shell and without waiting. Answers
// whether it started.
bool ExecuterProgramme(const std::string& NomFichier, const std::vector<std::string>& Parametres);

// What ExecuterProgramme runs: by default a detached process. Tests install
// their own; an empty function restores the default.
using TLanceurProgramme = std::function<bool(const std::string& Programme, const std::vector<std::string>& Arguments)>;
void InstallerLanceurProgramme(TLanceurProgramme Lanceur);
