#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The installation's own key, which enciphers the secrets that the
// configuration and connection files hold (SMTP password, remote-backup
// code, file-server credentials). It is made from the system's random
// source at the first start and kept in the owner-only file "KOVA.cle"
// of the user's settings folder, so that a configuration file copied elsewhere, or
// read from a backup, gives nothing away without that file.

using TCleInstallation = std::array<uint8_t, 32>;

inline constexpr const char* NomFichierCle = "KOVA.cle";
std::string CheminCleInstallation();

// Reads the key. When the file is missing (or damaged) and Creer is true, a
// new key is made and written owner-only; answers false when there is no
// usable key afterwards.
bool LireCleInstallation(TCleInstallation& Cle, bool Creer);

// Enciphers or deciphers (the same operation) a secret: every byte is
// combined with a key stream drawn from the key and a label that names the
// field, so two fields holding the same value do not look alike. The
// result has the length of the text, so it fits the field the layout gives.
std::string MasquerSecret(const TCleInstallation& Cle, std::string_view Etiquette, std::string_view Texte);

// SHA-256 of a byte string (the key stream's generator).
std::array<uint8_t, 32> Sha256(std::string_view Donnees);
