/*
 * Keeps two process-wide function pointers, null until something is installed: opening a
 * transaction then gives nullptr and the return call does nothing, and installing again replaces
 * the earlier function.
 */
#include "LibKOVA/core/Transaction.h"

namespace {
TOuvertureTransaction OuvertureTransaction = nullptr;
}  // namespace

void InstallerTransactions(TOuvertureTransaction Fonction) { OuvertureTransaction = Fonction; }

std::unique_ptr<TTransaction> OuvrirTransaction() {
  return OuvertureTransaction ? OuvertureTransaction() : nullptr;
}

#include "LibKOVA/core/RetourTransaction.h"

namespace {
void (*RetourTransaction)() = nullptr;
}  // namespace

void InstallerRetourTransaction(void (*Fonction)()) { RetourTransaction = Fonction; }

void DebutRetourTransaction() {
  if (RetourTransaction) RetourTransaction();
}
