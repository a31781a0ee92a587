#pragma once
// The mails written to the guest shown by the guests list (view 30202020):
// newest first, the body of the selected one below; a new mail written and
// sent, one forwarded to other guests, one deleted.

#include <QWidget>
#include <functional>
#include <vector>

#include "exchange/AffMail.h"

class QPushButton;
class QTextEdit;
class TKOVAListe;
class THote;
class TTableVues;

class TFicheAffichageListeMail : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffichageListeMail(QWidget* AOwner = nullptr);
  ~TFicheAffichageListeMail() override;

  static constexpr int32_t Tag = 30202020;
  static constexpr int HauteurBoutons = 26;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeMail = nullptr;
  QWidget* PanelBoutons = nullptr;
  QPushButton* BtnEcrire = nullptr;
  QPushButton* BtnTransferer = nullptr;
  QPushButton* BtnSupprimer = nullptr;
  QTextEdit* EditCorps = nullptr;

  TTableAffMail Table;
  // The guests a mail is forwarded to (the pick list by default; tests put
  // their own); false when none was chosen.
  std::function<bool(std::vector<int32_t>& Hotes)> ChoisirHotes;

  // The guests list's current guest, nullptr when none is selected there.
  THote* HoteCourant() const;
  void Actualiser();
  void Reconstruire();
  void Selection();
  void Retailler();
  int32_t GetLargeurListe() const;
  void Ecrire();
  void Transferer();
  void Supprimer();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
  // Records the mail for the guest and sends it; false, nothing recorded
  // or sent, when the model refuses the subject (told in its box).
  bool EnregistrerEtEnvoyer(THote& Hote, const std::string& Objet, uint8_t AvecEntete, uint8_t Accuse,
                            const std::vector<std::string>& Pieces, const std::string& Corps);
};

void EnregistrerListeMail(TTableVues& Table);
