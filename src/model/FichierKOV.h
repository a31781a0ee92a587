#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/OperationsFichier.h"

enum class TLectureFichier { Lu, Absent, TropGrand };
// Reads a whole file into memory, refusing one larger than Limite bytes
// before allocating anything.
TLectureFichier LireFichierBorne(const std::string& Chemin, std::vector<uint8_t>& Donnees, int64_t Limite);
