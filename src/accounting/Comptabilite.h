#pragma once

// The folder's installation: the sale editor's accounting page in the
// program's set of pages; the accounting pages of the options window and
// the entry dialogs of the VAT rates, bank accounts, fiscal years and
// currencies in the screens' services.
void InstallerEcransComptabilite();
