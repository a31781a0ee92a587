#include "LibKOVA/controls/Aide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Messages.h"

std::string CheminFichierAide;

namespace {

// The help's page of that name, the index when there is none.
QString PageDansAide(const QFileInfo& Aide, const QString& Nom) {
  if (!Aide.isDir()) return Aide.absoluteFilePath();
  const QDir Dossier(Aide.absoluteFilePath());
  const QString Candidat = Dossier.filePath(Nom);
  const bool Simple = !Nom.isEmpty() && !Nom.contains(QLatin1Char('/')) && !Nom.contains(QLatin1Char('\\'));
  if (Simple && QFileInfo(Candidat).isFile()) return Candidat;
  return Dossier.filePath(QString::fromLatin1(PageSommaireAide));
}

bool Ouvrir(const QString& NomPage) {
  const std::string Chemin = CheminFichierAide.empty() ? DossierProgramme() + "KOVA.chm" : CheminFichierAide;
  const QFileInfo Aide(QString::fromStdString(Chemin));
  if (!Aide.exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(PageDansAide(Aide, NomPage)));
}

}  // namespace

void InitialiserAide(QWidget*) {
  CheminFichierAide = DossierProgramme() + "KOVA.chm";
  if (!QFileInfo::exists(QString::fromStdString(CheminFichierAide))) AfficherErreur("Le fichier d'aide n'existe pas.");
}

bool AfficherAide(int Contexte) {
  if (Contexte == 0) return Ouvrir(QString());
  // A topic is a page of its own; the older ".htm" is read as well.
  const std::string Chemin = CheminFichierAide.empty() ? DossierProgramme() + "KOVA.chm" : CheminFichierAide;
  const QDir Dossier(QString::fromStdString(Chemin));
  for (const char* Ext : {".html", ".htm"}) {
    const QString Nom = QString::number(Contexte) + QLatin1String(Ext);
    if (QFileInfo(Dossier.filePath(Nom)).isFile()) return Ouvrir(Nom);
  }
  return Ouvrir(QString());
}

bool AfficherPageAide(const std::string& Page) { return Ouvrir(QString::fromStdString(Page)); }

void InstallerAideContextuelle(QWidget* Forme, std::function<int()> Contexte) {
  if (!Forme) return;
  InitialiserAide(Forme);
  auto* Raccourci = new QShortcut(QKeySequence::HelpContents, Forme);
  Raccourci->setContext(Qt::WindowShortcut);
  QObject::connect(Raccourci, &QShortcut::activated, Forme,
                   [Contexte = std::move(Contexte)] { AfficherAide(Contexte ? Contexte() : 10000); });
}
