#pragma once
// Who follows the changes of the tables: one function, installed by the
// document model, told of every record added to, taken out of, re-keyed in
// or re-placed in a table, and of every table emptied or loaded. Nothing is
// told until one is installed.

class TTableArticle;

using TSurChangementTable = void (*)(const TTableArticle& Table);

void InstallerSuiviTables(TSurChangementTable Fonction);
// What the table operations call.
void NoterChangementTable(const TTableArticle& Table);
