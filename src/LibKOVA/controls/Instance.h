#pragma once
#include <QString>

// Single-instance test, made at the program's start. True when another
// instance of the program already runs for this user: its start then shows
// its warning and ends. Otherwise this process becomes the running instance:
// it holds a lock file and listens on a local socket under that name until
// LibererInstance or its end, so that later starts find it. A lock left by a
// process that died is taken over.
// Nom: the program's name; empty takes the application's title ("KOVA").
bool InstanceDejaActive(const QString& Nom = QString());
// Gives up the running-instance role (lock and socket).
void LibererInstance();
// The local socket's name and the lock file's path for a program name.
QString NomServeurInstance(const QString& Nom);
QString CheminVerrouInstance(const QString& Nom);
