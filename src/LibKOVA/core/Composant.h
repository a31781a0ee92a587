#pragma once
// Root of the ownership tree: every record, table and document knows the
// component that created it. The owner pointer does not own; whoever owns a
// component (a table for its records, a list for its bases) frees it.

namespace kova {}

class TBase;

class TComposant {
public:
  explicit TComposant(TComposant* AOwner = nullptr) : Owner(AOwner) {}
  virtual ~TComposant() = default;
  TComposant(const TComposant&) = delete;
  TComposant& operator=(const TComposant&) = delete;

  // The document this component is, nullptr when it is none (TBase answers
  // itself): the walks up the owners ask this rather than cast, which the
  // records' amounts do for each record.
  virtual TBase* CommeBase() { return nullptr; }

  TComposant* Owner;

  // What CommeBase and TBase::EstBaseDonnees answer, without a call: the
  // walks up the owners ask them for each record's figure.
  bool EstUneBase() const { return FGenre != ComposantSimple; }
  bool EstUneBaseDonnees() const { return FGenre == ComposantBaseDonnees; }

protected:
  // Set by the bases' constructors.
  enum TGenreComposant : unsigned char { ComposantSimple, ComposantBase, ComposantBaseDonnees };
  TGenreComposant FGenre = ComposantSimple;
};
