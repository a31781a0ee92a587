#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The check of a downloaded installer against the detached signature made
// with the maker's release key.

// A public Ed25519 key (raw, 32 bytes).
using TClePublique = std::array<uint8_t, 32>;
// The public half of the release key, shipped with the program (set at
// build time: KOVA_CLE_MISE_A_JOUR).
const TClePublique& ClePubliqueMiseAJour();

// True only when Signature is a valid Ed25519 signature (64 bytes) of
// Donnees by the key.
bool VerifierSignature(std::string_view Donnees, std::string_view Signature, const TClePublique& Cle);
