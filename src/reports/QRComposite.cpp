/*
 * Refills the list of reports through Preparer on each call, then shows them in a print preview or
 * writes them to a PDF.
 */
#include "reports/QRComposite.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "reports/QRRapport.h"
#include "reports/QRSortie.h"

void TQRCompositeReport::Preparer() {
  Rapports.clear();
  if (SurAjoutRapports) SurAjoutRapports();
}

void TQRCompositeReport::Apercu(QWidget* Parent, QPrinter* Imprimante) {
  Preparer();
  // With no first report nothing opens, because the title and the page layout are read from it.
  if (Rapports.empty() || !Rapports.front()) return;
  TQRRapport& Premier = *Rapports.front();
  // Declared before the dialog so that the printer outlives it.
  std::unique_ptr<QPrinter> Propre;
  if (!Imprimante) {
    Propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Imprimante = Propre.get();
  }
  Imprimante->setFullPage(true);
  Imprimante->setDocName(Premier.ReportTitle);
  Premier.ConfigurerPage(*Imprimante);
  QPrintPreviewDialog Dialogue(Imprimante, Parent);
  Dialogue.setWindowTitle(Premier.ReportTitle);
  // The preview can ask for its pages more than once; the whole job is drawn again each time.
  QObject::connect(&Dialogue, &QPrintPreviewDialog::paintRequested, [this](QPrinter* P) {
    TCiblePagination Cible(*P);
    DessinerRapports(Rapports, Cible);
  });
  Dialogue.setWindowState(Qt::WindowMaximized);
  Dialogue.exec();
}

bool TQRCompositeReport::EnregistrerPDF(const QString& Chemin) {
  Preparer();
  return ::EnregistrerPDF(Rapports, Chemin);
}
