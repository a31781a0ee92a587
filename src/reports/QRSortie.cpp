/*
 * Sends a report to a preview, a printer or a PDF file, and picks the name and folder of that
 * file. The three outputs wrap their device in a TCiblePagination and leave the drawing to the
 * report, after giving the device the report's paper. ExporterPDF chains the PDF steps: build the
 * report, derive a file name from its document name, ask for the path, write. The folder of the
 * last successful PDF is kept for the session and offered by the next dialog.
 */
#include "reports/QRSortie.h"
#include "reports/FichierPDF.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

#include "LibKOVA/core/Messages.h"
#include "reports/QRRapport.h"
#include "reports/Unites.h"

namespace {

// PDF pages are drawn at the report's own resolution, so that what is drawn
// in device pixels (the hatching) looks as on screen.
constexpr int ResolutionPDF = int(PixelsParPouce);

// The folder of the last PDF written in this session.
QString& DernierDossierPDF() {
  static QString Dossier;
  return Dossier;
}

}  // namespace

void Apercu(TQRRapport& Rapport, QWidget* Parent, QPrinter* Imprimante) {
  // Declared before the dialog so that it is destroyed after it: the dialog keeps using the
  // printer until it goes.
  std::unique_ptr<QPrinter> Propre;
  if (!Imprimante) {
    Propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Imprimante = Propre.get();
  }
  // Puts the origin at the corner of the sheet rather than of the printable area, as the drawing
  // adds the report's margins itself.
  Imprimante->setFullPage(true);
  Imprimante->setDocName(Rapport.ReportTitle);
  Rapport.ConfigurerPage(*Imprimante);
  QPrintPreviewDialog Dialogue(Imprimante, Parent);
  Dialogue.setWindowTitle(Rapport.ReportTitle);
  // Called whenever the preview needs its pages, so the whole report is drawn afresh each time.
  // Capturing the report by reference holds because exec returns before this function ends.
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
  // Set before the dialog, so that it opens on the report's paper and orientation. The scale is
  // read later, in Dessiner, from the printer as the user left it.
  Rapport.ConfigurerPage(Imprimante);
  QPrintDialog Dialogue(&Imprimante, Parent);
  if (Dialogue.exec() != QDialog::Accepted) return false;
  TCiblePagination Cible(Imprimante);
  if (Rapport.Dessiner(Cible)) return true;
  AfficherErreur(MessageImpression);
  return false;
}

bool EnregistrerPDF(TQRRapport& Rapport, const QString& Chemin) { return EnregistrerPDF({&Rapport}, Chemin); }

// Drawing goes to QSaveFile's temporary file, so a failure at whatever step leaves an existing
// file of that name as it was.
bool EnregistrerPDF(const std::vector<TQRRapport*>& Rapports, const QString& Chemin) {
  QSaveFile Fichier(Chemin);
  // The first report must be there, since it gives the title and the page layout; null ones
  // further on are skipped by the drawing.
  bool Ok = !Rapports.empty() && Rapports.front() && Fichier.open(QIODevice::WriteOnly);
  if (Ok) {
    TQRRapport& Premier = *Rapports.front();
    // Lives in this block only, so the writer is gone before commit closes the file it writes to.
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
  } else {
    // Remembered after a successful write alone, so a folder that could not be written to is not
    // offered again.
    DernierDossierPDF() = QFileInfo(Chemin).absolutePath();
  }
  return Ok;
}

QString NomDocumentPDF(const TQRRapport& Rapport) { return Rapport.NomDocument(); }

// Each character that file systems refuse becomes a dash: "Devis 3/4?" gives "Devis 3-4-.pdf". A
// name made only of dots and spaces ends up empty and becomes "Document.pdf".
QString NomFichierPDF(const QString& NomDocument) {
  QString Nom;
  for (const QChar c : NomDocument) {
    const bool Interdit = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
    Nom += Interdit ? QLatin1Char('-') : c;
  }
  // Neither a hidden file nor a name the systems trim.
  while (!Nom.isEmpty() && (Nom.front().isSpace() || Nom.front() == QLatin1Char('.'))) Nom.remove(0, 1);
  while (!Nom.isEmpty() && (Nom.back().isSpace() || Nom.back() == QLatin1Char('.'))) Nom.chop(1);
  if (Nom.isEmpty()) Nom = QStringLiteral("Document");
  return Nom + QLatin1Char('.') + QString::fromUtf8(ExtensionPDF);
}

// Falls back to the home folder when the system names no documents folder or names one that does
// not exist.
QString DossierDocuments() {
  const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !Documents.isEmpty() && QFileInfo(Documents).isDir() ? Documents : QDir::homePath();
}

QString DossierPDF() {
  const QString& Dernier = DernierDossierPDF();
  // Checked again at each call, as the folder may have been removed or unmounted since the last
  // PDF.
  if (!Dernier.isEmpty() && QFileInfo(Dernier).isDir()) return Dernier;
  return DossierDocuments();
}

void PreparerDialoguePDF(QFileDialog& Dialogue, const QString& NomDocument) {
  Dialogue.setDirectory(DossierPDF());
  // A blank name leaves the dialog's name field alone instead of proposing "Document.pdf".
  if (!NomDocument.trimmed().isEmpty()) Dialogue.selectFile(NomFichierPDF(NomDocument));
}

QString ChoisirFichierPDFNomme(QWidget* Parent, const QString& NomDocument) {
  QFileDialog Dialogue(Parent);
  Dialogue.setAcceptMode(QFileDialog::AcceptSave);
  Dialogue.setFileMode(QFileDialog::AnyFile);
  Dialogue.setNameFilter(QString::fromUtf8(FiltrePDF));
  // A name typed without an extension gets this one: "devis" is answered as "devis.pdf".
  Dialogue.setDefaultSuffix(QString::fromUtf8(ExtensionPDF));
  PreparerDialoguePDF(Dialogue, NomDocument);
  if (Dialogue.exec() != QDialog::Accepted || Dialogue.selectedFiles().isEmpty()) return QString();
  return Dialogue.selectedFiles().first();
}

QString ChoisirFichierPDF(QWidget* Parent) { return ChoisirFichierPDFNomme(Parent, QString()); }

// The report is built before the dialog opens, because its document name seeds the file name;
// cancelling then drops it unwritten. A null report ends the export without a message.
bool ExporterPDF(QWidget* Parent, const std::function<std::unique_ptr<TQRRapport>()>& Construire) {
  std::unique_ptr<TQRRapport> Rapport = Construire();
  if (!Rapport) return false;
  const QString Chemin = ChoisirFichierPDFNomme(Parent, NomDocumentPDF(*Rapport));
  return !Chemin.isEmpty() && EnregistrerPDF(*Rapport, Chemin);
}
