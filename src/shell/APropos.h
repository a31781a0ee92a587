#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class TKOVABitBtn;

// The program's version, as the about box shows it: "Version 5.1.4.1".
QString TexteVersion();

// The maker's addresses of the about box.
inline constexpr const char* SiteEditeur = "https://www.tesmora.example/";
inline constexpr const char* MailEditeur = "contact@tesmora.example";

// "A propos...": the program's name and version, and two links to the
// maker (its web site, a new mail to it).
class TFicheAPropos : public QDialog {
  Q_OBJECT
public:
  explicit TFicheAPropos(QWidget* AOwner = nullptr);

  QLabel* Image = nullptr;
  QLabel* LabelKOVA = nullptr;
  QLabel* LabelVersion = nullptr;
  QLabel* LabelSite = nullptr;
  QLabel* LabelMail = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;

  // The site in the browser; a new message to the maker in the mail program.
  void LabelSiteClick();
  void LabelMailClick();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// Shows the about box modally and frees it.
void AfficherAPropos();
