#pragma once
#include <QString>

class QFileDialog;
class QWidget;
class TQRRapport;

// Where a PDF is proposed and under which name.

// What a document is called in the name of its PDF: its title, followed
// for an invoice or a credit note by its guest's name ("Facture n°2 -
// Durand").
QString NomDocumentPDF(const TQRRapport& Rapport);
// The file name proposed for a document's PDF: its name with the characters
// a file name cannot hold (/ \ : * ? " < > | and control characters)
// replaced by "-", and ".pdf"; "Document.pdf" when nothing is left.
QString NomFichierPDF(const QString& NomDocument);
// The user's documents folder (XDG_DOCUMENTS_DIR of the user's folders),
// else the home folder: where a document the user makes is first proposed.
QString DossierDocuments();
// The folder the PDF dialogs open in: the one the last PDF was written to
// in this session, else the user's documents folder.
QString DossierPDF();
// Sets a PDF save dialog's folder (DossierPDF) and proposed name (none for
// an empty NomDocument).
void PreparerDialoguePDF(QFileDialog& Dialogue, const QString& NomDocument);
// The save dialog of a PDF file proposing that name; empty when the user
// cancels.
QString ChoisirFichierPDFNomme(QWidget* Parent, const QString& NomDocument);
