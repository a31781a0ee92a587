#pragma once
// While it lives, the progress window's calls (Patience.h) go nowhere: a
// window shown before stays as it is, and comes back when it ends (a check
// computing again what a screen shows, unseen).
class TInterfacePatience;

class TPatienceSuspendue {
public:
  TPatienceSuspendue();
  ~TPatienceSuspendue();
  TPatienceSuspendue(const TPatienceSuspendue&) = delete;
  TPatienceSuspendue& operator=(const TPatienceSuspendue&) = delete;

private:
  TInterfacePatience* FInterface;
  bool FMontree;
};
