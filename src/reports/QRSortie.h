#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;
class TQRRapport;

// The three ways out of a report, all through the one drawing of
// TQRRapport::Dessiner: the modal preview from which the user prints, and
// the PDF file.

// The filter and default extension of the PDF save dialog.
inline constexpr const char* FiltrePDF = "Fichiers PDF (*.pdf)";
inline constexpr const char* ExtensionPDF = "pdf";
// Shown when the PDF file cannot be written.
inline constexpr const char* MessageEcriturePDF = "Ecriture du fichier impossible !";

// The modal preview, maximized; every page drawn for it and for printing
// from it runs the report's before-print event first. Imprimante: the
// printer to use (nullptr: the default printer).
void Apercu(TQRRapport& Rapport, QWidget* Parent = nullptr, QPrinter* Imprimante = nullptr);

// Prints the report: the print dialog, then, only when the user confirms,
// the pages on the printer chosen. False when cancelled, or when the
// printer cannot be drawn on (the user is then told MessageImpression).
inline constexpr const char* MessageImpression = "Impression impossible !";
bool Imprimer(TQRRapport& Rapport, QWidget* Parent = nullptr);

// Writes the report into a PDF file. The file is replaced only once the new
// one is complete; when it cannot be written the user is told
// (MessageEcriturePDF) and the answer is false.
bool EnregistrerPDF(TQRRapport& Rapport, const QString& Chemin);
// Several reports in one PDF file, one after the other.
bool EnregistrerPDF(const std::vector<TQRRapport*>& Rapports, const QString& Chemin);

// The save dialog of a PDF file; empty when the user cancels.
QString ChoisirFichierPDF(QWidget* Parent);

// The PDF export of a screen: the save dialog, then, only when the user
// confirms, the report built by Construire and written to the file chosen.
// Answers true when a file was written.
bool ExporterPDF(QWidget* Parent, const std::function<std::unique_ptr<TQRRapport>()>& Construire);
