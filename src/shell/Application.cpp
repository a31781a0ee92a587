#include "shell/Application.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Instance.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "LibKOVA/core/Messages.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/FichesPrincipales.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ReseauQt.h"
#include "shell/Vues.h"

namespace {

void Transmettre(const std::exception* E) {
  if (TEvenementsApplication* Evenements = EvenementsApplication(); Evenements && Evenements->OnException) {
    Evenements->OnException(E);
    return;
  }
  // Nobody to decide: the error is still shown.
  AfficherErreur(E ? E->what() : "Erreur inconnue.");
}

}  // namespace

TEvenementsApplication::TEvenementsApplication(QObject* AOwner) : QObject(AOwner) {}

TEvenementsApplication::~TEvenementsApplication() = default;

TEvenementsApplication* EvenementsApplication() {
  const TFicheMere* Mere = TFicheMere::Instance();
  return Mere ? Mere->ApplicationEvents1 : nullptr;
}

bool DistribuerProtege(const std::function<bool()>& Action) {
  try {
    return Action();
  } catch (const std::exception& E) {
    Transmettre(&E);
  } catch (...) {
    Transmettre(nullptr);
  }
  return false;
}

bool EstExceptionProcesseur(const std::exception* E) {
  if (!E) return true;
  return dynamic_cast<const std::logic_error*>(E) || dynamic_cast<const std::bad_alloc*>(E) ||
         dynamic_cast<const std::bad_cast*>(E) || dynamic_cast<const std::bad_typeid*>(E) ||
         dynamic_cast<const std::bad_function_call*>(E) || dynamic_cast<const std::bad_variant_access*>(E) ||
         dynamic_cast<const std::bad_optional_access*>(E) || dynamic_cast<const std::bad_weak_ptr*>(E) ||
         dynamic_cast<const std::bad_any_cast*>(E) || dynamic_cast<const std::bad_exception*>(E);
}

TApplicationKOVA::TApplicationKOVA(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplicationKOVA::notify(QObject* Destinataire, QEvent* E) {
  return DistribuerProtege([&] { return QApplication::notify(Destinataire, E); });
}

TFichesPrincipales& FichesPrincipales() {
  static TFichesPrincipales Fiches;
  return Fiches;
}

void CreerFichesPrincipales() {
  // Forms made again go first, the menu and the display before the main
  // window they point to.
  LibererFichesPrincipales();
  TFichesPrincipales& F = FichesPrincipales();
  F.ProprioMere = std::make_unique<TFicheMere>();
  F.ProprioAffichage = std::make_unique<TFicheAffichage>(F.ProprioMere.get());
  F.ProprioMenu = std::make_unique<TFicheMenu>(F.ProprioMere.get());
}

void LibererFichesPrincipales() {
  TFichesPrincipales& F = FichesPrincipales();
  F.ProprioMenu.reset();
  F.ProprioAffichage.reset();
  F.ProprioMere.reset();
}

void InstallerEcransShell() {
  EnregistrerVuesShell(TableVues());
}

namespace {

// The few texts of Qt's file dialogs that Qt's French translations leave in
// English: the kind of a folder or a drive in the file list.
class TTraductionDialoguesFichiers : public QTranslator {
public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* Contexte, const char* Texte, const char*, int) const override {
    if (qstrcmp(Contexte, "QAbstractFileIconProvider") != 0) return QString();
    static const std::pair<const char*, const char*> Textes[] = {
        {"Folder", "Dossier"}, {"File Folder", "Dossier de fichiers"}, {"Drive", "Lecteur"},
        {"Shortcut", "Raccourci"}, {"Alias", "Alias"}, {"Unknown", "Inconnu"}};
    for (const auto& [Anglais, Francais] : Textes)
      if (qstrcmp(Texte, Anglais) == 0) return QString::fromUtf8(Francais);
    return QString();
  }
};

// Qt's file list writes sizes and dates as the machine's language does
// ("33.86 KiB" on a machine set to English): they are written again as the
// program's language does ("33,86 Kio").
class TDelegueFichiers : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (Option->text.isEmpty()) return;
    const QFileInfo Fichier(Index.data(QFileSystemModel::FilePathRole).toString());
    if (Index.column() == 1 && Fichier.isFile())
      Option->text = QLocale().formattedDataSize(Fichier.size());
    else if (Index.column() == 3 && Fichier.exists())
      Option->text = QLocale().toString(Fichier.lastModified(), QLocale::ShortFormat);
  }
};

// Qt's file dialog opens narrower than its list's columns: the last one,
// "Dernière modification", is cut. Its side panel of places is cut too
// ("Ordi…"): it is made as wide as its longest name. When a dialog is shown, each column but
// the name is made as wide as its caption and its longest usual text, and
// the dialog as wide as the columns then need, within its screen; on a
// screen too narrow for that, the name column gives up the rest.
class TLargeurDialoguesFichiers : public QObject {
public:
  explicit TLargeurDialoguesFichiers(QObject* AOwner) : QObject(AOwner) {
    setObjectName(QStringLiteral("LargeurDialoguesFichiers"));
  }
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (E->type() == QEvent::Show)
      if (auto* D = qobject_cast<QFileDialog*>(Objet)) {
        Franciser(*D);
        AjusterColonnes(*D);
        // Once the dialog's splitter has its sizes; the columns then
        // checked again in the room left.
        QTimer::singleShot(0, D, [D] {
          ElargirPanneau(*D);
          AjusterColonnes(*D);
        });
      }
    return false;
  }

private:
  static void Franciser(QFileDialog& D) {
    for (auto* Vue : D.findChildren<QAbstractItemView*>()) {
      if (Vue->objectName() != QStringLiteral("treeView") && Vue->objectName() != QStringLiteral("listView")) continue;
      if (!dynamic_cast<TDelegueFichiers*>(Vue->itemDelegate())) Vue->setItemDelegate(new TDelegueFichiers(Vue));
    }
  }

  static void ElargirPanneau(QFileDialog& D) {
    auto* Panneau = D.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* Separateur = D.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!Panneau || !Panneau->model() || !Separateur || Separateur->count() < 2) return;
    const QFontMetrics Mesure(Panneau->font());
    int Texte = 0;
    for (int r = 0; r < Panneau->model()->rowCount(); ++r)
      Texte = std::max(Texte, Mesure.horizontalAdvance(Panneau->model()->index(r, 0).data().toString()));
    // The icon, the item's margins, the frame and a scroll bar.
    const int Voulu = Texte + Panneau->iconSize().width() + 24 + 2 * Panneau->frameWidth() +
                      Panneau->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Panneau);
    QList<int> Tailles = Separateur->sizes();
    if (Tailles.size() < 2 || Tailles[0] >= Voulu) return;
    const int Total = Tailles[0] + Tailles[1];
    // The file list keeps most of the room.
    const int Largeur = std::min(Voulu, Total / 3);
    Tailles[1] = Total - Largeur;
    Tailles[0] = Largeur;
    Separateur->setSizes(Tailles);
  }

  static void AjusterColonnes(QFileDialog& D) {
    auto* Vue = D.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!Vue) Vue = D.findChild<QTreeView*>();
    if (!Vue || !Vue->model()) return;
    QHeaderView* Entete = Vue->header();
    const QFontMetrics MesureEntete(Entete->font());
    const QFontMetrics MesureVue(Vue->font());
    // Room for the caption's margins and the sort arrow.
    constexpr int Marge = 28;
    const QString Date =
        QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat);
    const QString Taille = QLocale().formattedDataSize(999 * 1024 * 1024);
    int Total = 0;
    for (int c = 0; c < Entete->count(); ++c) {
      if (Entete->isSectionHidden(c)) continue;
      if (c > 0) {
        const QString Titre = Vue->model()->headerData(c, Qt::Horizontal).toString();
        int Largeur = MesureEntete.horizontalAdvance(Titre) + Marge;
        if (c == 1) Largeur = std::max(Largeur, MesureVue.horizontalAdvance(Taille) + Marge);
        if (c == Entete->count() - 1) Largeur = std::max(Largeur, MesureVue.horizontalAdvance(Date) + Marge);
        if (Entete->sectionSize(c) < Largeur) Entete->resizeSection(c, Largeur);
      }
      Total += Entete->sectionSize(c);
    }
    // The folder's files are still being read: room is kept for the
    // scroll bar they may bring.
    if (!Vue->verticalScrollBar()->isVisible())
      Total += Vue->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Vue);
    const int Manque = Total - Vue->viewport()->width();
    if (Manque <= 0) return;
    int Largeur = D.width() + Manque;
    if (const QScreen* Ecran = D.screen()) Largeur = std::min(Largeur, Ecran->availableGeometry().width() - 40);
    const int Gagne = std::max(0, Largeur - D.width());
    if (Gagne > 0) D.resize(Largeur, D.height());
    // What the screen could not give comes off the name column.
    if (const int Reste = Manque - Gagne; Reste > 0)
      Entete->resizeSection(0, std::max(120, Entete->sectionSize(0) - Reste));
  }
};

// A window shown past its screen's free area (a task bar kept aside) is
// brought back onto it, title bar included: placed by the window manager
// under its parent's title bar, or sized from the screen without its own
// frame, it would end below the screen with its buttons. One larger than
// the area keeps its top-left corner, and so its title bar, on it. Checked
// as it shows, then as the window manager frames it.
class TFenetresDansLEcran : public QObject {
public:
  explicit TFenetresDansLEcran(QObject* AOwner) : QObject(AOwner) {
    setObjectName(QStringLiteral("FenetresDansLEcran"));
  }
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (E->type() != QEvent::Show || !Objet->isWidgetType()) return false;
    auto* W = static_cast<QWidget*>(Objet);
    if (!W->isWindow() || (W->windowType() != Qt::Window && W->windowType() != Qt::Dialog)) return false;
    Ramener(*W);
    // The window manager frames it a moment after it shows.
    QTimer::singleShot(0, W, [W] { Ramener(*W); });
    QTimer::singleShot(250, W, [W] { Ramener(*W); });
    return false;
  }

  static void Ramener(QWidget& W) {
    if (!W.isVisible() || (W.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
      return;
    const QScreen* Ecran = W.screen();
    if (!Ecran) return;
    const QRect Zone = Ecran->availableGeometry();
    const QRect Cadre = W.frameGeometry();
    int x = Cadre.x(), y = Cadre.y();
    if (Cadre.right() > Zone.right()) x = Zone.right() + 1 - Cadre.width();
    if (Cadre.bottom() > Zone.bottom()) y = Zone.bottom() + 1 - Cadre.height();
    x = std::max(x, Zone.left());
    y = std::max(y, Zone.top());
    // A window's position is its frame's.
    if (x != Cadre.x() || y != Cadre.y()) W.move(x, y);
  }
};

}  // namespace

bool ChargerTraductionQt(const QString& Dossier) {
  auto Traduction = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!Traduction->load(QStringLiteral("qtbase_fr"), Dossier)) return false;
  QCoreApplication::installTranslator(Traduction.release());
  QCoreApplication::installTranslator(new TTraductionDialoguesFichiers(QCoreApplication::instance()));
  return true;
}

void PreparerApplication() {
  QApplication::setWindowIcon(IconeProgramme());
  // The name only: a display name would be added to every window's title.
  // With the maker's name they give the user's folders Qt would name
  // (~/.local/share/Tesmora/KOVA, ~/.config/Tesmora/KOVA): those the
  // program keeps its data and settings in (LibKOVA/core/Dossiers.h).
  QApplication::setOrganizationName(QStringLiteral("Tesmora"));
  QApplication::setApplicationName(QStringLiteral("KOVA"));
  // Qt's own dialogs and texts speak French; without Qt's translations
  // installed they stay in English and the program goes on.
  ChargerTraductionQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Days and months in French in every control, whatever the machine's
  // language.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  if (!QCoreApplication::instance()->findChild<TLargeurDialoguesFichiers*>(
          QStringLiteral("LargeurDialoguesFichiers"), Qt::FindDirectChildrenOnly))
    QCoreApplication::instance()->installEventFilter(new TLargeurDialoguesFichiers(QCoreApplication::instance()));
  if (!QCoreApplication::instance()->findChild<TFenetresDansLEcran*>(QStringLiteral("FenetresDansLEcran"),
                                                                     Qt::FindDirectChildrenOnly))
    QCoreApplication::instance()->installEventFilter(new TFenetresDansLEcran(QCoreApplication::instance()));
}

int ExecuterProgramme() {
  const TFicheMere* Mere = TFicheMere::Instance();
  if (Mere && Mere->FinAnormale()) return 1;
  return QApplication::exec();
}

int LancerKOVA(int Argc, char** Argv) {
  TApplicationKOVA Application(Argc, Argv);
  PreparerApplication();
  InstallerInterfacesQt();
  InstallerAttenteReseauQt();
  if (InstanceDejaActive()) {
    AfficherAvertissement("Accès refusé. Une session KOVA est déjà en exécution");
    return 0;
  }
  // The screens of each folder took their Tags; the Tags left get the
  // empty view.
  CompleterVuesVides(TableVues());
  CreerFichesPrincipales();
  TFicheMenu::Instance()->InstallerIdle();
  TFicheMere::Instance()->showMaximized();
  const int Resultat = ExecuterProgramme();
  LibererFichesPrincipales();
  RetirerInterfacesQt();
  LibererInstance();
  return Resultat;
}
