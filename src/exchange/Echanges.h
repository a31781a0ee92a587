#pragma once

class TTableVues;

// The folder's views in the table of views.
void EnregistrerVuesEchanges(TTableVues& Table);

// The folder's installation: its views, and its imports, exports and
// correspondence in the screens' services and the sale editor's pages.
void InstallerEcransEchanges();
