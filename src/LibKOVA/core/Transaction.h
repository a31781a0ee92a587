#pragma once
// A dialog's edits as one transaction on the open data base: what the
// dialog wrote stays when it is validated, and is put back as the dialog
// found it when it is left another way (the records, the tables' last Ids,
// the modified mark). The data base's model installs how a transaction is
// opened; the dialogs' base opens one when a dialog shows and ends it as the
// dialog closes. Transactions nest: one opened while another is open ends
// within it, and the outer one cancelled puts back what the inner kept.
#include <memory>

class TTransaction {
public:
  virtual ~TTransaction() = default;
  // What was written since the opening stays (the transaction then starts
  // again from here: a dialog's "Suivant" keeps an entry and goes on).
  virtual void Valider() = 0;
  // What was written since the opening (or the last Valider) put back.
  // True when something had to be put back.
  virtual bool Annuler() = 0;
};

using TOuvertureTransaction = std::unique_ptr<TTransaction> (*)();

void InstallerTransactions(TOuvertureTransaction Fonction);
// A transaction on the open data base; nullptr when there is none or no
// model installed one.
std::unique_ptr<TTransaction> OuvrirTransaction();
