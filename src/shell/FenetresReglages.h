#pragma once

struct TServicesEcrans;

// Fills the entries of the settings windows that the menus and the button
// bar call: the parameters dialog, the options window, the deposit alerts
// list and the about box.
void InstallerFenetresReglages(TServicesEcrans& Services);
