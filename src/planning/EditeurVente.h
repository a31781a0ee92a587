#pragma once

struct TPagesVente;
struct TServicesEcrans;

// The sale editor's place in the program, set at start: the entries of the
// main window and the lists (a new sale, the editor on the selected sales,
// the known-guest question's search) and the editor's pages built in this
// folder.
void InstallerEditeurVente(TServicesEcrans& Services, TPagesVente& Pages);
