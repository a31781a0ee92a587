/*
 * Takes over four address schemes from the desktop, so that opening a link adds it to a list.
 */
#include "Navigateur.h"

#include <QDesktopServices>
#include <QFileInfo>

TNavigateur::TNavigateur() {
  for (const char* Schema : {"file", "http", "https", "mailto"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(Schema), this, "Ouvrir");
}

TNavigateur::~TNavigateur() {
  for (const char* Schema : {"file", "http", "https", "mailto"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(Schema));
}

QString TNavigateur::DernierePage() const {
  // An address that is not a local file has no path, so it also gives an empty name.
  return Ouvertes.isEmpty() ? QString() : QFileInfo(Ouvertes.last().toLocalFile()).fileName();
}

void TNavigateur::Ouvrir(const QUrl& Adresse) { Ouvertes << Adresse; }
