#pragma once

struct TServicesEcrans;

// Fills the entry of the parameters dialog, which the screens above the
// shell call.
void InstallerFenetresReglages(TServicesEcrans& Services);
