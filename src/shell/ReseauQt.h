#pragma once

// The waiter of the network jobs for the program's windows: while a job runs
// on its worker, the main thread goes on processing its events (painting,
// timers; the progress window keeps the other windows disabled), and the
// job's posted functions run there as events. Installed once at start (and
// by whatever uses the network before); idempotent.
void InstallerAttenteReseauQt();
