/*
 * Reads an update's version numbers from a stream and starts programs from the program's own
 * folder, through a replaceable launcher or, by default, a detached Qt process.
 */
#include "LibKOVA/controls/LibUpgrade.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"

namespace {

// A static inside a function is built on first use, so a launcher can be installed even during
// start-up of other globals.
TLanceurProgramme& Lanceur() {
  static TLanceurProgramme l;
  return l;
}

}  // namespace

// Only stream errors become false; other exceptions pass to the caller.
bool LireVersionMiseAJour(TFlux& Flux, int32_t& Majeur, int32_t& Mineur, int32_t& Release, int32_t& Build) {
  try {
    Majeur = Flux.LireInt32();
    Mineur = Flux.LireInt32();
    Release = Flux.LireInt32();
    Build = Flux.LireInt32();
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

void InstallerLanceurProgramme(TLanceurProgramme L) { Lanceur() = std::move(L); }

bool ExecuterProgramme(const std::string& NomFichier, const std::vector<std::string>& Parametres) {
  // Checked before the folder is prepended, so an installed launcher is held to the same rule. An
  // empty name, a slash, "." or ".." gives false and nothing runs.
  if (NomFichier.empty() || NomFichier.find('/') != std::string::npos || NomFichier == "." || NomFichier == "..")
    return false;
  const std::string programme = DossierProgramme() + NomFichier;
  if (Lanceur()) return Lanceur()(programme, Parametres);
  QStringList arguments;
  for (const std::string& p : Parametres) arguments << QString::fromStdString(p);
  // The program also gets its folder as working directory.
  return QProcess::startDetached(QString::fromStdString(programme), arguments,
                                 QString::fromStdString(DossierProgramme()));
}
