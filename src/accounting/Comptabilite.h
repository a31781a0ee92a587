#pragma once

// The folder's installation: the sale editor's accounting page in the
// program's set of pages.
void InstallerEcransComptabilite();
