#pragma once

class TTableVues;

// The screens of the accounting folder in the table of views.
void EnregistrerVuesComptabilite(TTableVues& Table);

// The folder's installation: its screens in the program's table of views,
// the sale editor's accounting page in the program's set of pages, the
// accounting pages of the options window and the entry dialogs of the VAT
// rates, bank accounts, fiscal years, currencies and bank and VAT
// statements in the screens' services.
void InstallerEcransComptabilite();
