#include "reports/QRSortie.h"

#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include "LibKOVA/core/Messages.h"
#include "reports/QRRapport.h"
#include "reports/Unites.h"

namespace {

// PDF pages are drawn at the report's own resolution, so that what is drawn
// in device pixels (the hatching) looks as on screen.
constexpr int ResolutionPDF = int(PixelsParPouce);

}  // namespace

void Apercu(TQRRapport& Rapport, QWidget* Parent, QPrinter* Imprimante) {
  std::unique_ptr<QPrinter> Propre;
  if (!Imprimante) {
    Propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Imprimante = Propre.get();
  }
  Imprimante->setFullPage(true);
  Imprimante->setDocName(Rapport.ReportTitle);
  Rapport.ConfigurerPage(*Imprimante);
  QPrintPreviewDialog Dialogue(Imprimante, Parent);
  Dialogue.setWindowTitle(Rapport.ReportTitle);
  QObject::connect(&Dialogue, &QPrintPreviewDialog::paintRequested, [&Rapport](QPrinter* P) {
    TCiblePagination Cible(*P);
    Rapport.Dessiner(Cible);
  });
  Dialogue.setWindowState(Qt::WindowMaximized);
  Dialogue.exec();
}

bool Imprimer(TQRRapport& Rapport, QWidget* Parent) {
  QPrinter Imprimante(QPrinter::HighResolution);
  Imprimante.setFullPage(true);
  Imprimante.setDocName(Rapport.ReportTitle);
  Rapport.ConfigurerPage(Imprimante);
  QPrintDialog Dialogue(&Imprimante, Parent);
  if (Dialogue.exec() != QDialog::Accepted) return false;
  TCiblePagination Cible(Imprimante);
  if (Rapport.Dessiner(Cible)) return true;
  AfficherErreur(MessageImpression);
  return false;
}

bool EnregistrerPDF(TQRRapport& Rapport, const QString& Chemin) { return EnregistrerPDF({&Rapport}, Chemin); }

bool EnregistrerPDF(const std::vector<TQRRapport*>& Rapports, const QString& Chemin) {
  QSaveFile Fichier(Chemin);
  bool Ok = !Rapports.empty() && Rapports.front() && Fichier.open(QIODevice::WriteOnly);
  if (Ok) {
    TQRRapport& Premier = *Rapports.front();
    QPdfWriter Pdf(&Fichier);
    Pdf.setResolution(ResolutionPDF);
    Pdf.setTitle(Premier.ReportTitle);
    Pdf.setCreator(QStringLiteral("KOVA_CG"));
    Premier.ConfigurerPage(Pdf);
    TCiblePagination Cible(Pdf);
    Ok = DessinerRapports(Rapports, Cible);
  }
  Ok = Ok && Fichier.commit();
  if (!Ok) {
    Fichier.cancelWriting();
    AfficherErreur(MessageEcriturePDF);
  }
  return Ok;
}

QString ChoisirFichierPDF(QWidget* Parent) {
  QFileDialog Dialogue(Parent);
  Dialogue.setAcceptMode(QFileDialog::AcceptSave);
  Dialogue.setFileMode(QFileDialog::AnyFile);
  Dialogue.setNameFilter(QString::fromUtf8(FiltrePDF));
  Dialogue.setDefaultSuffix(QString::fromUtf8(ExtensionPDF));
  if (Dialogue.exec() != QDialog::Accepted || Dialogue.selectedFiles().isEmpty()) return QString();
  return Dialogue.selectedFiles().first();
}

bool ExporterPDF(QWidget* Parent, const std::function<std::unique_ptr<TQRRapport>()>& Construire) {
  const QString Chemin = ChoisirFichierPDF(Parent);
  if (Chemin.isEmpty()) return false;
  std::unique_ptr<TQRRapport> Rapport = Construire();
  return Rapport && EnregistrerPDF(*Rapport, Chemin);
}
