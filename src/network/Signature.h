#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The check of a downloaded installer against the detached signature made
// with the maker's release key, and the names the program and its update
// utility share.

// The installer on the server and in the download folder, its detached
// Ed25519 signature (64 bytes), and the update utility beside the program.
inline constexpr const char* NomInstallateur = "setup.exe";
inline constexpr const char* NomSignature = "setup.exe.sig";
inline constexpr const char* NomUtilitaireMiseAJour = "KOVAUpgrade";

// A public Ed25519 key (raw, 32 bytes).
using TClePublique = std::array<uint8_t, 32>;
// The public half of the release key, shipped with the program (set at
// build time: KOVA_CLE_MISE_A_JOUR).
const TClePublique& ClePubliqueMiseAJour();

// True only when Signature is a valid Ed25519 signature (64 bytes) of
// Donnees by the key.
bool VerifierSignature(std::string_view Donnees, std::string_view Signature, const TClePublique& Cle);

// Reads the installer at Chemin and its signature at CheminSignature (both
// regular files, a symbolic link is refused) and answers true only when the
// signature verifies against Cle; Octets then holds the very bytes that were
// verified (the file is read once).
bool LireInstallateurVerifie(const std::string& Chemin, const std::string& CheminSignature, const TClePublique& Cle,
                             std::string& Octets);
