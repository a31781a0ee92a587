#pragma once
// The mails written to one guest as the mail list shows them, newest first.
// Plain C++: tested without a display. Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TMail;

class TAffMail : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TMail* Mail = nullptr;  // not owned
  uint8_t AvecEntete = 1;
  std::string Objet;
  TDateHeure DateEnvoi = 0;

  // "dd/mm/yyyy hh:mm".
  std::string TexteDate() const;
  bool AvecPiecesJointes() const;
  // The hint over the attachment cell: the paths, one per line.
  std::string TextePiecesJointes() const;
};

// Index 0: the date, newest first, then the subject without regard to case.
class TTableAffMail : public TTableArticle {
public:
  explicit TTableAffMail(TComposant* AOwner = nullptr);

  int32_t IdHote = 0;  // the guest shown, 0 for none

  // Empties the table, then one row per mail of the guest (none for 0).
  void Remplir(TKOVABase& Base, int32_t Hote);
  TAffMail* Ligne(int Position) const { return static_cast<TAffMail*>(Article(Position, 0, false)); }
  TAffMail* LigneSelectionnee() const { return static_cast<TAffMail*>(ArticleSelectionne(0)); }
};
