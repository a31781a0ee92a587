#pragma once

struct TServicesEcrans;

// Fills the entries of the deposit alerts that the open base's sales table
// answers: the alert list rebuilt and counted, its sales as the alert list
// shows them, an alert switched off, the alert list's selection given to
// the sales table; and the planning moved to the selection by the main
// window.
void InstallerAlertesAcompte(TServicesEcrans& Services);
