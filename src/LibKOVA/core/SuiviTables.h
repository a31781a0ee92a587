#pragma once
// Who follows the changes of the tables: one function, installed by the
// document model, told of every record added to, taken out of, re-keyed in
// or re-placed in a table, and of every table emptied or loaded. Nothing is
// told until one is installed.
//
// Article is the record added or taken out (told before), or re-keyed (told
// before and after the change of its key); nullptr when the table is emptied
// or loaded, or when a record whose key was already changed is re-placed
// (its former key is not known).

class TTableArticle;
class TKOVAArticle;

using TSurChangementTable = void (*)(const TTableArticle& Table, const TKOVAArticle* Article);

void InstallerSuiviTables(TSurChangementTable Fonction);
// What the table operations call.
void NoterChangementTable(const TTableArticle& Table, const TKOVAArticle* Article = nullptr);
