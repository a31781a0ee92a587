#pragma once
#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands for the user's browser and mail program: records every address the
// program asks the desktop to open.
class TNavigateur : public QObject {
  Q_OBJECT
public:
  TNavigateur();
  ~TNavigateur() override;
  QList<QUrl> Ouvertes;
  // The file name of the last page opened, empty when none.
  QString DernierePage() const;

public slots:
  void Ouvrir(const QUrl& Adresse);
};
