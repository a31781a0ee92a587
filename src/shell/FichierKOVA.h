#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

// A copy of a data file on the backup server, as the restore window lists
// it.
class TFichierKOVA : public TKOVAArticle {
public:
  explicit TFichierKOVA(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}

  TDateHeure Date = 0;     // last change, local time
  std::string NomFichier;  // as listed (Windows-1252, at most 255)
  int32_t Taille = 0;      // bytes
  int32_t TailleKo = 0;    // bytes div 1000
  std::string NomDistant;  // the name on the server (UTF-8), for the download
};

// The listed copies, owned; one index: the newest first, then by name.
class TTableFichierKOVA : public TTableArticle {
public:
  explicit TTableFichierKOVA(TComposant* AOwner = nullptr);

  // In the order of the index.
  TFichierKOVA* Fichier(int Position) const;
  // A row for a listed file; nullptr (nothing added) when its size does not
  // fit a row.
  TFichierKOVA* AjouterFichier(TDateHeure Date, const std::string& NomDistant, int64_t Taille);
};
