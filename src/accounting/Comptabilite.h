#pragma once

class TTableVues;

// The screens of the accounting folder in the table of views.
void EnregistrerVuesComptabilite(TTableVues& Table);

// The folder's installation: its screens in the program's table of views
// and the sale editor's accounting page in the program's set of pages.
void InstallerEcransComptabilite();
