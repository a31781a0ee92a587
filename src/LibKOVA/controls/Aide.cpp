/*
 * Opens pages of the HTML help in the user's browser. InitialiserAide sets the path and reports
 * missing help; AfficherAide turns a context number into a page name, and both ways of opening go
 * through Ouvrir, which finds the page with PageDansAide. The help key arrives through an event
 * filter on the window, which runs the action given for it.
 */
#include "LibKOVA/controls/Aide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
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
  // A name with a slash or backslash is refused, so that the page stays directly in the help
  // folder; the index is opened instead.
  const bool Simple = !Nom.isEmpty() && !Nom.contains(QLatin1Char('/')) && !Nom.contains(QLatin1Char('\\'));
  if (Simple && QFileInfo(Candidat).isFile()) return Candidat;
  return Dossier.filePath(QString::fromLatin1(PageSommaireAide));
}

// Watches the key presses that reach a window (its controls pass on the
// keys they do not use).
class TToucheAide : public QObject {
public:
  TToucheAide(QWidget* Forme, std::function<void()> Action) : QObject(Forme), FAction(std::move(Action)) {
    // The window owns the filter, which goes with it. Qt runs the filter installed last first, and
    // as this one consumes the help key, an earlier one does not see it.
    Forme->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (E->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(E)->matches(QKeySequence::HelpContents)) {
      if (FAction) FAction();
      return true;
    }
    return QObject::eventFilter(Objet, E);
  }

private:
  std::function<void()> FAction;
};

bool Ouvrir(const QString& NomPage) {
  const std::string Chemin = CheminFichierAide.empty() ? DossierProgramme() + "KOVA.chm" : CheminFichierAide;
  const QFileInfo Aide(QString::fromStdString(Chemin));
  if (!Aide.exists()) return false;
  const QString Page = PageDansAide(Aide, NomPage);
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(Page))) return true;
  // Nothing on screen would tell the user otherwise.
  AfficherErreur("L'aide n'a pas pu être affichée : aucun navigateur n'a pu ouvrir la page\n" +
                 QDir::toNativeSeparators(Page).toStdString());
  return false;
}

}  // namespace

void InitialiserAide(QWidget*) {
  CheminFichierAide = DossierProgramme() + "KOVA.chm";
  if (!QFileInfo::exists(QString::fromStdString(CheminFichierAide))) AfficherErreur("Le fichier d'aide n'existe pas.");
}

// Context 10010 tries "10010.html", then "10010.htm", then the index. When the help is a single
// page, neither test finds a file and that page opens.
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

void InstallerToucheAide(QWidget* Forme, std::function<void()> Action) {
  if (Forme) new TToucheAide(Forme, std::move(Action));
}

void InstallerAideContextuelle(QWidget* Forme, std::function<int()> Contexte) {
  if (!Forme) return;
  InitialiserAide(Forme);
  // Contexte is asked at each press of the key, not now; without it the context is 10000.
  InstallerToucheAide(Forme, [Contexte = std::move(Contexte)] { AfficherAide(Contexte ? Contexte() : 10000); });
}
