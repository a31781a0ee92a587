#pragma once
#include <QEvent>
#include <cstdint>
#include <string>

class QObject;

// The application messages that the screens post to the main window and to
// the sale editor. Each is a custom event type numbered as its message
// (WM_APP + n is QEvent::User + n; WM_APP + 1 belongs to the grids' in-place
// editor, WM_APP + 4 is not used). Posted, never sent: the receiver handles
// it after the sender's handler has returned.
enum : int {
  WM_APP_OuvrirFichier = 2,        // main window: open the file of Chemin; LParam 1: rebuild the planning
  WM_APP_NouveauFichier = 3,       // main window: the new-file command
  WM_APP_AvoirSupprime = 5,        // sale editor: a credit note was deleted
  WM_APP_RequeteVerrouillage = 6,  // main window: WParam is the Id of a sale whose invoice was validated
  WM_APP_VerrouillageChange = 7,   // sale editor: the sale's lock changed
};

constexpr QEvent::Type TypeMessageApplication(int Numero) { return QEvent::Type(QEvent::User + Numero); }

class TMessageApplication : public QEvent {
public:
  TMessageApplication(int ANumero, int64_t AWParam, int64_t ALParam, std::string AChemin = std::string())
      : QEvent(TypeMessageApplication(ANumero)),
        Numero(ANumero),
        WParam(AWParam),
        LParam(ALParam),
        Chemin(std::move(AChemin)) {}

  int Numero;
  int64_t WParam;
  int64_t LParam;
  // The path of WM_APP + 2, copied when the message is posted: the sender's
  // text may go as soon as its handler returns.
  std::string Chemin;
};

// True for the event types of these messages.
bool EstMessageApplication(const QEvent* E);

// Posts the message to the receiver (nothing when it is nullptr).
void PosterMessage(QObject* Destinataire, int Numero, int64_t WParam = 0, int64_t LParam = 0,
                   const std::string& Chemin = std::string());
