#pragma once
// The cancel of a dialog under way (Transaction.h): what the dialog's own
// cancel takes out from now on (the record its host made for it) stays out
// when the transaction puts the base back; what it took out before is put
// back. Told by the dialogs' base, and by a dialog that takes its record
// away before the base hears of the cancel.
void DebutRetourTransaction();
// The function the data base's model installs to hear of it.
void InstallerRetourTransaction(void (*Fonction)());
