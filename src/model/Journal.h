#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"

// A journal of the bookkeeping, of one kind, with a short code.
class TJournal : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;
  static constexpr size_t LongueurCode = 10;

  // Kinds of journal.
  static constexpr uint8_t GenreAchats = 0;
  static constexpr uint8_t GenreVentes = 1;
  static constexpr uint8_t GenreOperationsDiverses = 2;
  static constexpr uint8_t GenreReouverture = 3;
  static constexpr uint8_t GenreCloture = 4;
  static constexpr uint8_t GenreCaisse = 5;
  static constexpr uint8_t GenreBanque = 6;
  static constexpr uint8_t GenreAutre = 7;

  std::string Nom;
  std::string Code;
  uint8_t Genre = GenreAutre;

  // The stored record, 67 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, LongueurNom);
    v.Chaine(Code, LongueurCode);
    v.Octet(Genre);
  }

  // "name (code)".
  std::string TexteNomCode() const { return Nom + " (" + Code + ")"; }
};

// The journals, by kind then name (without regard to case).
class TTableJournaux : public TTableArticle {
public:
  explicit TTableJournaux(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // The seven journals of a new base.
  void CreerJournauxParDefaut();
  // A new journal; a name that a journal of that kind has already is
  // followed by 01, 02, ... (the name shortened so that the number fits
  // in 50 characters); nullptr for an empty name.
  TJournal* AjouterJournal(const std::string& Code, const std::string& Nom, uint8_t Genre);
  // A name over 50 characters is refused in the box (RefusDit), a name taken
  // without a word; the old one kept.
  TEcritureTexte Renommer(const std::string& Nom, TJournal* Journal);
  // The code taken whole; one over 10 characters is refused in the box
  // (false), the old one kept.
  bool SetCode(TJournal* Journal, const std::string& Code);
  // The code and the name together, each taken whole, or neither: a text
  // over its width is refused in its box (RefusDit), a name another journal
  // of that kind has without a word; both old values kept.
  TEcritureTexte Changer(TJournal* Journal, const std::string& Code, const std::string& Nom);
  static std::string TexteNomCode(const TJournal* Journal) { return Journal ? Journal->TexteNomCode() : std::string(); }

  // The first journal of that kind in index order.
  TJournal* ChercherParGenre(uint8_t Genre) const;
  TJournal* JournalAchats() const { return ChercherParGenre(TJournal::GenreAchats); }
  TJournal* JournalVentes() const { return ChercherParGenre(TJournal::GenreVentes); }
  TJournal* JournalOperationsDiverses() const { return ChercherParGenre(TJournal::GenreOperationsDiverses); }
  TJournal* JournalCaisse() const { return ChercherParGenre(TJournal::GenreCaisse); }
  TJournal* JournalBanque() const { return ChercherParGenre(TJournal::GenreBanque); }

  TJournal* ChercherParId(int32_t Id) const { return static_cast<TJournal*>(ArticleParId(Id)); }
  TJournal* JournalTrie(int Position) const { return static_cast<TJournal*>(Article(Position, 0, false)); }
  TJournal* JournalSelectionne(int N) const { return static_cast<TJournal*>(ArticleSelectionne(N)); }
  bool SupprimerJournal(TJournal*& Journal) { return Supprimer(Journal); }

  // "name (code)" in index order; the first selected journal chosen (the
  // first journal is selected when none is).
  void RemplirCombo(TListeCombo& Combo);
};
