#pragma once
// Several reports printed as one job: each starts on a new page, on pages
// of the first one's layout. The list is asked for when the job is shown
// (SurAjoutRapports) and refers to reports its owner keeps.
#include <QString>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;
class TQRRapport;

class TQRCompositeReport {
public:
  std::vector<TQRRapport*> Rapports;  // not owned
  // Fills the list (the report pack's OnAddReports).
  std::function<void()> SurAjoutRapports;

  // The list emptied, then asked for.
  void Preparer();
  // The modal preview of the whole job, from which it prints (maximised).
  // Imprimante: the printer to use (nullptr: the default one).
  void Apercu(QWidget* Parent = nullptr, QPrinter* Imprimante = nullptr);
  // The whole job into one PDF file.
  bool EnregistrerPDF(const QString& Chemin);
};
