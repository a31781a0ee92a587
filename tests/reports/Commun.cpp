/*
 * Fixes the font and the main form for the report tests, fills a sample letterhead, and reads PDFs
 * back through pdftotext and pdfinfo, which must be installed.
 */
#include "Commun.h"

#include <QProcess>
#include <QRegularExpression>

#include "LibKOVA/core/Cp1252.h"
#include "reports/Polices.h"

void TestRapports::SetUp() {
  TestQt::SetUp();
  ImposerPolice("DejaVu Sans");
  InstallerFicheMere(&Fiche);
}

void TestRapports::TearDown() {
  // Fiche belongs to the fixture, so its pointer is withdrawn before the fixture is destroyed.
  InstallerFicheMere(nullptr);
  ImposerPolice(QString());
  TestQt::TearDown();
}

QString TextePDF(const QString& Chemin) {
  QProcess P;
  P.start("pdftotext", {"-layout", Chemin, "-"});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return QString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

int PagesPDF(const QString& Chemin) {
  QProcess P;
  P.start("pdfinfo", {Chemin});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return -1;
  // A line "Pages:   12" yields 12; a failed run or no such line yields -1.
  const auto M = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(P.readAllStandardOutput()));
  return M.hasMatch() ? M.captured(1).toInt() : -1;
}

void RemplirEntete(TypeEnteteCourrier& E) {
  E.SetNomGerant("Anne Roux");
  E.SetNom(CP("Gîte des Embruns"));
  E.SetAdresse("12 rue du Port");
  E.SetCP("17000");
  E.SetVille("La Rochelle");
  E.SetTel("05 46 00 00 00");
  E.AvecNomGerant = E.AvecNom = E.AvecAdresse = E.AvecTel = 1;
  E.AvecMail = 0;
}
