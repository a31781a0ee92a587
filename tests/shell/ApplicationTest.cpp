// The application's settings made before any window: Qt's own texts in
// French.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <filesystem>

#include "shell/Application.h"
#include "support/qt/SupportQt.h"

namespace {

class Application : public TestQt {
protected:
  void TearDown() override {
    for (QTranslator* T : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(T);
      delete T;
    }
    TestQt::TearDown();
  }

  // The captions of a save dialog's buttons, without their mnemonics, and
  // the caption of its folder list.
  static QStringList TextesDialogue() {
    QFileDialog d(nullptr, QStringLiteral("titre"), QString::fromStdString(std::filesystem::temp_directory_path()));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    QStringList t;
    if (auto* boite = d.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : boite->buttons()) t << b->text().remove(QLatin1Char('&'));
    t << d.labelText(QFileDialog::LookIn);
    return t;
  }
};

TEST_F(Application, LesDialoguesDeQtSontEnFrancais) {
  ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm")))
      << "Qt's translations are not installed (scripts/kova installs them)";
  PreparerApplication();
  const QStringList t = TextesDialogue();
  EXPECT_TRUE(t.contains(QStringLiteral("Enregistrer"))) << t.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Annuler"))) << t.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Cancel")));
  EXPECT_FALSE(t.contains(QStringLiteral("Look in:")));
}

TEST_F(Application, SansLesTraductionsDeQtLeProgrammeContinueEnAnglais) {
  const std::string vide = Dossier + "sans-traductions";
  std::filesystem::create_directories(vide);
  EXPECT_FALSE(ChargerTraductionQt(QString::fromStdString(vide)));
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
  EXPECT_TRUE(TextesDialogue().contains(QStringLiteral("Cancel")));
}

}  // namespace
