#pragma once

// Installs the program's own message boxes and progress window behind the
// core's AfficherErreur, DemanderConfirmation, DemarrerPatience and the
// others. The program's start calls it once the application object exists.
void InstallerInterfacesQt();
// Puts the core's default (console, silent) interfaces back.
void RetirerInterfacesQt();
