#pragma once
// The data base's transactions (LibKOVA/core/Transaction.h): what an entry
// dialog wrote, put back whole when it is left without "Valider".
//
// Opened, a transaction keeps the modified mark, the settings, each stored
// table's last Id, and each record as its table writes it: every record of
// a table small enough to keep at once, and of a larger table the records
// added, taken out or re-keyed while it is open (told before, as the table
// tells its followers: a large table's record changed in place without its
// table told is the writer's to put back). Cancelled: the records made
// since are taken out (and freed), each kept record that moved is read
// again as it was into the record itself, at its own address (what holds
// it, a list, a screen, a parent dialog, still holds it), every last Id
// that no record made since still holds goes back, then the settings and
// the mark. A kept record taken out meanwhile is made again, but one the
// dialog's own cancel takes out (DebutRetourTransaction): that is the
// record its host made for it.
//
// What the model makes final (an invoice, a credit note or a partner
// invoice given its number of the series) is never put back: the model
// tells it (Definitif), and every open transaction of the base keeps what
// was written up to there, as its Valider does.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "LibKOVA/core/Transaction.h"

class TKOVABase;
class TKOVAArticle;
class TTableArticle;

class TTransactionSaisie : public TTransaction {
public:
  explicit TTransactionSaisie(TKOVABase& Base);
  ~TTransactionSaisie() override;
  TTransactionSaisie(const TTransactionSaisie&) = delete;
  TTransactionSaisie& operator=(const TTransactionSaisie&) = delete;

  void Valider() override;
  bool Annuler() override;

  // The tables whose stream is kept at the opening: up to this many bytes.
  static constexpr int64_t TailleGardeeAOuverture = 256 * 1024;

  // Told before a record of the table is added, taken out or re-keyed: each
  // open transaction of the base that does not keep it yet keeps it now.
  static void AvantEcriture(const TKOVABase& Base, const TTableArticle& Table, const TKOVAArticle* Article);
  // The innermost open transaction's dialog begins its cancel.
  static void DebutRetour();
  // The base freed: its open transactions end without touching it.
  static void OublierBase(const TKOVABase& Base);
  // What was written to the base is final (a number of the series issued):
  // each of its open transactions starts again from here.
  static void Definitif(const TKOVABase& Base);

private:
  struct TEtatTable {
    TTableArticle* Table = nullptr;
    int32_t DernierId = 0;
    bool Tous = false;      // every record kept (else those told)
    bool Separable = true;  // its stream is its records' one after the other
    // Each record kept, by Id: the table's stream with that record alone.
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> Articles;
    // The kept records told once the cancel began: taken out by it.
    std::vector<int32_t> RetiresAuRetour;
  };
  void Ouvrir();
  static void GarderTous(TEtatTable& E);
  static void GarderArticle(TEtatTable& E, const TKOVAArticle& Article, bool EnRetour);
  // The table put back as kept; True when it had moved.
  bool Remettre(TEtatTable& E);

  TKOVABase& Base;
  bool Vivante = true;  // the base is still there
  bool EnRetour = false;  // its dialog's cancel has begun
  uint8_t Modifie = 0;
  uint8_t StructureModifiee = 0;
  double DateModification = 0;
  std::vector<uint8_t> Parametres;
  std::vector<TEtatTable> Tables;
};

// Installs the data base's transactions for the dialogs' base.
void InstallerTransactionsSaisie();
