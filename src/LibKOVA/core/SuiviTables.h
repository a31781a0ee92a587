#pragma once
// Who follows the changes of the tables: one function, installed by the
// document model, told of every record added to, taken out of, re-keyed in
// or re-placed in a table, and of every table emptied or loaded. Nothing is
// told until one is installed.
//
// Article is the record added or taken out (told before), re-keyed (told
// before and after the change of its key), or re-placed in the indexes after
// a field of its own changed (told once, as it is now: Replacer serves the
// fields that leave the record with the same owner, a change of owner goes
// through ChangerCle); nullptr when the table is emptied or loaded, or a
// record re-indexed whole.

class TTableArticle;
class TKOVAArticle;

using TSurChangementTable = void (*)(const TTableArticle& Table, const TKOVAArticle* Article);

void InstallerSuiviTables(TSurChangementTable Fonction);
// What the table operations call.
void NoterChangementTable(const TTableArticle& Table, const TKOVAArticle* Article = nullptr);
