#pragma once
// The printed letter: the letterhead in the title band, the rich text in
// the detail band, a small footer at the page's bottom right; and the
// preview it is shown in, from which it is printed or written as PDF.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "reports/QREntete.h"
#include "reports/QRRapport.h"

class QPushButton;
class TQRPreview;

class TQRCourrier : public TQRRapport {
public:
  TQRCourrier();

  static constexpr int HauteurEntete = 195;

  TQREntete Entete{&BandeTitre};
  TQRRichText* Texte;
  TQRLabel* LabelPied;

  // Empties the body and reads it from RTF bytes.
  void ChargerTexte(const std::string& RTF);
  // Shows or hides the letterhead: title band 195 high, or 0.
  void SetAvecEntete(bool Avec);
  bool AvecEntete() const { return BandeTitre.Hauteur > 0; }

protected:
  void AvantImpression() override;
  void BesoinDonnees(bool& MoreData) override;

private:
  bool FImprime = false;
  void Disposer();
};

// The modal preview of a letter: 800 wide, as high as the screen but at
// most 768, the page at the window's width; "Imprimer" and "PDF..." run
// SurApresImpression once the pages went out.
class TFicheApercuCourrier : public QDialog {
  Q_OBJECT
public:
  TFicheApercuCourrier(TQRRapport& Rapport, QWidget* AOwner = nullptr);

  TQRPreview* Apercu = nullptr;
  QPushButton* BtnImprimer = nullptr;
  QPushButton* BtnPDF = nullptr;
  QPushButton* BtnFermer = nullptr;
  std::function<void()> SurApresImpression;

  // How the pages go to a printer: the print dialog by default (tests put
  // their own).
  static std::function<bool(TQRRapport& Rapport, QWidget* Parent)>& Imprimante();

protected:
  void showEvent(QShowEvent* E) override;

private:
  TQRRapport& FRapport;
};

// Prints a letter: the body, the letterhead flag and the title given, the
// preview shown modally; SurApresImpression runs when it was printed.
void ApercuCourrier(const std::string& RTF, bool AvecEntete, const std::string& Titre,
                    const std::function<void()>& SurApresImpression, QWidget* Parent = nullptr);
