#include "LibKOVA/controls/Aide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Messages.h"

std::string CheminFichierAide;

void InitialiserAide(QWidget*) {
  CheminFichierAide = DossierProgramme() + "KOVA.chm";
  if (!QFileInfo::exists(QString::fromStdString(CheminFichierAide))) AfficherErreur("Le fichier d'aide n'existe pas.");
}

bool AfficherAide(int Contexte) {
  const std::string Chemin = CheminFichierAide.empty() ? DossierProgramme() + "KOVA.chm" : CheminFichierAide;
  const QFileInfo Aide(QString::fromStdString(Chemin));
  if (!Aide.exists()) return false;
  QString Page = Aide.absoluteFilePath();
  if (Aide.isDir()) {
    // The pages of a folder of help are named after their context id; the
    // index is index.html.
    const QDir Dossier(Aide.absoluteFilePath());
    Page = Dossier.filePath(QStringLiteral("index.html"));
    if (Contexte != 0) {
      for (const char* Ext : {".html", ".htm"}) {
        const QString Candidat = Dossier.filePath(QString::number(Contexte) + QLatin1String(Ext));
        if (QFileInfo::exists(Candidat)) {
          Page = Candidat;
          break;
        }
      }
    }
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Page));
}
