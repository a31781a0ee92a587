#pragma once
// The establishment's bank accounts (unit WinCompteBancaire): each has an
// account of the chart (a number beginning with 51) and a bank journal.
// Whatever goes through a bank is booked into a statement of one of them
// (ReleveBancaire.h).

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"

class TCompte;
class TJournal;

class TCompteBancaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNumero = 10;
  static constexpr size_t LongueurNom = 50;

  int32_t IdCompte = 0;   // its account of the chart
  int32_t IdJournal = 0;  // its bank journal
  std::string Numero;     // unique without regard to case
  std::string Nom;

  // The stored record, 74 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdCompte);
    v.Int32(IdJournal);
    v.Chaine(Numero, LongueurNumero);
    v.Chaine(Nom, LongueurNom);
  }

  // Lookups in the base of the bank account; nullptr outside a base or
  // when the Id finds nothing.
  TCompte* Compte() const;
  TJournal* Journal() const;
  // Store the Id, 0 for nullptr.
  void SetCompte(const TCompte* Compte);
  void SetJournal(const TJournal* Journal);
};

// Index 0: number then name, without regard to case, equal keys allowed (the
// order of the lists); index 1: number without regard to case, refused.
class TTableCompteBancaire : public TTableArticle {
public:
  explicit TTableCompteBancaire(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // "0001" "Compte courant" on the chart's bank account and the first bank
  // journal, selected. (The base then makes its monthly statements.)
  void CreerCompteParDefaut();
  // A new bank account numbered after the count ("002", ...), named
  // "Compte bancaire n°" + number, with a new account from 5121, a new bank
  // journal and its monthly statements; nullptr outside a base or when the
  // number is taken.
  TCompteBancaire* AjouterCompteBancaire();
  // A number over 10 or a name over 50 characters is refused in the box
  // (RefusDit), a number or a name taken without a word; the old one kept.
  TEcritureTexte ChangerNumero(TCompteBancaire* CompteBancaire, const std::string& Numero);
  TEcritureTexte Renommer(TCompteBancaire* CompteBancaire, const std::string& Nom);
  // The number and the name of the bank account's form, both checked
  // before either is written: refused as above, the account keeps both.
  TEcritureTexte Changer(TCompteBancaire* CompteBancaire, const std::string& Numero, const std::string& Nom);

  // The bank account on the chart's bank account; nullptr when none.
  TCompteBancaire* CompteBancaireParDefaut() const;
  // The first, in index 0 order, on that account; nullptr for nullptr.
  TCompteBancaire* ChercherParCompte(const TCompte* Compte) const;
  // The first, in Id order, with that journal.
  TCompteBancaire* ChercherParJournal(const TJournal* Journal) const;
  TCompteBancaire* ChercherParId(int32_t Id) const { return static_cast<TCompteBancaire*>(ArticleParId(Id)); }
  TCompteBancaire* CompteBancaireTrie(int Position) const {
    return static_cast<TCompteBancaire*>(Article(Position, 0, false));
  }
  int IndiceTrie(const TCompteBancaire* CompteBancaire) const { return Position(CompteBancaire, 0, false); }
  TCompteBancaire* CompteBancaireSelectionne(int N) const {
    return static_cast<TCompteBancaire*>(ArticleSelectionne(N));
  }
  // "number-name" in index 0 order; the default bank account selected when
  // nothing is; the first selected one chosen.
  void RemplirCombo(TListeCombo& Combo);

  // True when an expense, a payment or a movement is booked in one of its
  // statements, or a partner has it as bank account.
  bool EstUtilise(const TCompteBancaire* CompteBancaire) const;
  // False when it is in use (nothing deleted). Otherwise its statements in
  // use by nothing, its account of the chart and its journal when nothing
  // else uses them, then the bank account itself; True.
  bool SupprimerCompteBancaire(TCompteBancaire*& CompteBancaire);
  bool SupprimerNonUtilises();

  // The check: a bank account without account of the chart gets one, then
  // one without journal gets one.
  void CompleterApresLecture();
  void CreerCompteManquant(TCompteBancaire* CompteBancaire);
  void CreerJournalManquant(TCompteBancaire* CompteBancaire);
};
