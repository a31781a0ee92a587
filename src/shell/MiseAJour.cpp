/*
 * Compares program versions and creates and removes private temporary folders, a failed creation
 * giving an empty path that the removal accepts and ignores.
 */
#include "shell/MiseAJour.h"

#include <stdlib.h>

#include <QDir>
#include <filesystem>

bool VersionPlusRecente(const TVersion& V, const TVersion& R) {
  if (V.Majeur != R.Majeur) return V.Majeur > R.Majeur;
  if (V.Mineur != R.Mineur) return V.Mineur > R.Mineur;
  if (V.Release != R.Release) return V.Release > R.Release;
  return V.Build > R.Build;
}

std::string CreerDossierPrive() {
  std::string modele = QDir::tempPath().toStdString() + "/kova-XXXXXX";
  // mkdtemp replaces the six X in place, so modele holds the real path afterwards.
  if (::mkdtemp(modele.data()) == nullptr) return std::string();
  return modele + "/";
}

void SupprimerDossier(const std::string& Dossier) {
  if (Dossier.empty()) return;
  std::error_code e;
  std::filesystem::remove_all(Dossier, e);
}
