#pragma once

// The folder's installation: the billing, settlement and invoice pages of
// the sale editor, the partner and gift-box invoice windows, the article
// wizard and the payment audit, in the program's sets.
void InstallerEcransVentes();
