#pragma once
#include <QString>

// The text of a PDF file as pdftotext reads it (layout kept); empty when
// it cannot be read.
QString TextePDF(const QString& Chemin);
// The number of pages of a PDF file (pdfinfo).
int PagesPDF(const QString& Chemin);
