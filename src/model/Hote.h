#pragma once
// Guests: the customers of the sales, who book, pay and receive invoices and
// letters. Each guest has an eight-character code (two-digit year, day of
// the year, three-digit sequence: 12074001), postal and phone details,
// links to the reference lists (city, country, origin, company) and a
// customer account.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/ChaineFixe.h"

class TVille;
class TPays;
class TProvenance;
class TSociete;
class TCompte;
class TFactureAvoir;

class THote : public TKOVAArticle {
public:
  explicit THote(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) { Initialiser(); }

  static constexpr size_t LongueurCode = 10;
  static constexpr size_t LongueurNom = 30;
  static constexpr size_t LongueurAdresse = 255;
  static constexpr size_t LongueurCodePostal = 10;
  static constexpr size_t LongueurTel = 20;
  static constexpr size_t LongueurTexte = 255;  // card number, mail, comment

  std::string Code;  // unique without regard to case
  // Nom, Prenom and the address lines are the alphabetical key: change them
  // through TTableHote::SetNom and its siblings.
  std::string Nom;
  std::string Prenom;
  std::string Adresse1;
  std::string Adresse2;
  int32_t IdPays = 0;
  int32_t IdVille = 0;
  int32_t IdProvenance = 0;
  int32_t IdSociete = 0;
  int32_t IdCompte = 0;  // customer ledger account
  std::string CodePostal;
  uint8_t IndexCivilite = 2;  // into TextesCivilite: 0 none, 1 "Mme", 2 "M.", 3 "Mme et M."
  std::string Tel1;
  std::string Tel2;
  // The payment card number as typed. Shown in full only in the guest
  // form's own field: lists, printouts, letters and exports use
  // NumeroCBMasque.
  std::string NumeroCB;
  std::string Mail;
  std::string Commentaire;
  TOctetsLus OctetsLus;  // the strings' bytes as read

  // The record in the layout of the file's version: files older than
  // 5.0.0.0 have three runs of bytes that are dropped (4 after the company,
  // 5 after the phones, 21 after the mail), and those older than 4.9.9.0 no
  // customer account.
  template <class V>
  void Champs(V& v) {
    TOctetsLus& o = OctetsLus;
    const bool avant5000 = v.EstVersionAnterieure(5, 0, 0, 0), avant4990 = v.EstVersionAnterieure(4, 9, 9, 0);
    v.Int32(Id);
    o.Chaine(v, 0, Code, LongueurCode);
    o.Chaine(v, 1, Nom, LongueurNom);
    o.Chaine(v, 2, Prenom, LongueurNom);
    o.Chaine(v, 3, Adresse1, LongueurAdresse);
    o.Chaine(v, 4, Adresse2, LongueurAdresse);
    v.Int32(IdPays);
    v.Int32(IdVille);
    v.Int32(IdProvenance);
    v.Int32(IdSociete);
    if (avant5000) v.Ignorer(4);
    if (!avant4990) v.Int32(IdCompte);
    o.Chaine(v, 5, CodePostal, LongueurCodePostal);
    v.Octet(IndexCivilite);
    o.Chaine(v, 6, Tel1, LongueurTel);
    o.Chaine(v, 7, Tel2, LongueurTel);
    if (avant5000) v.Ignorer(5);
    o.Chaine(v, 8, NumeroCB, LongueurTexte);
    o.Chaine(v, 9, Mail, LongueurTexte);
    if (avant5000) v.Ignorer(21);
    o.Chaine(v, 10, Commentaire, LongueurTexte);
  }

  // Civility 2, every text empty, every link 0.
  void Initialiser();

  TVille* Ville() const;
  TPays* Pays() const;
  TProvenance* Provenance() const;
  TSociete* Societe() const;
  TCompte* CompteClient() const;
  void SetVille(const TVille* Item);
  void SetPays(const TPays* Item);
  void SetProvenance(const TProvenance* Item);
  void SetSociete(const TSociete* Item);
  void SetCompteClient(const TCompte* Item);
  // A text no order sorts on (the postal code, phones, card number, mail,
  // comment) and the civility, written as the guest form writes them. A
  // text over its field's width (10 for the postal code, 20 for a phone,
  // 255 for the others) is refused in one box (false), the old one kept. These
  // setters and those of the links above note their change as reaching
  // nothing of the books: no figure nor posting reads them (the postings'
  // labels name the guest by its name, which its table's setters change,
  // reaching its sales).
  bool FixerTexte(std::string THote::*Champ, const std::string& Texte);
  void SetCivilite(uint8_t Index);
  std::string NomVille() const;
  std::string NomPays() const;
  std::string NomProvenance() const;
  std::string NomSociete() const;
  // The civility text; empty for an index out of the list.
  std::string Civilite() const;

  // Options: bit 1 the civility before the name, bit 2 the first name,
  // bit 4 its initial and "." (bit 2 wins).
  std::string NomAffiche(uint8_t Options) const;
  // Capitalises Nom and Prenom (re-placing the guest in its table).
  void FormaterNoms();
  // "**** " and the card number's last four digits; empty without number.
  std::string NumeroCBMasque() const;

  // Fonction(Contexte, sale, Param) for each sale of the guest until it
  // answers True; False without base.
  bool PourChaqueVente(void* Param, TFonctionParcours Fonction, void* Contexte) const;
  bool AVentes() const;
  bool APaiements() const;
};

// The value of a guest merge field of the letters (civility to country),
// also what a sale's letter shows for its guest.
void ValeurRubriqueHoteDe(int Rubrique, const THote& Hote, std::string& Texte);

// Index 0 (alphabetical): Nom, Prenom, Adresse1, Adresse2 without regard to
// case, then Id. Index 1: Code without regard to case. Both refuse equal
// keys.
class TTableHote : public TTableArticle {
public:
  explicit TTableHote(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexAlphabetique = 0;
  static constexpr int IndexCode = 1;
  static constexpr const char* NomSansNom = "-sans nom-";

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  THote* HotePosition(int I) const { return static_cast<THote*>(ArticleParPosition(I)); }
  THote* ChercherParId(int32_t Id) const { return static_cast<THote*>(ArticleParId(Id)); }
  THote* HoteSelonIndex(int I) const { return static_cast<THote*>(Article(I, IndexAlphabetique, false)); }
  THote* HoteSelonCode(int I) const { return static_cast<THote*>(Article(I, IndexCode, false)); }
  THote* HoteSelectionne(int I) const { return static_cast<THote*>(ArticleSelectionne(I)); }
  THote* ChercherParCode(const std::string& Code) const;

  // The first free code of the day: YYDDD and the sequence 001, or the
  // first sequence after those taken.
  std::string CodeSuivant(TJour Jour) const;
  // A guest owned by the table and not in it: today's code, the customers
  // account.
  std::unique_ptr<THote> NouvelHoteSansInsertion();
  THote* NouvelHote();
  // Adds with a new Id; the kept guest or nullptr.
  THote* AjouterHote(std::unique_ptr<THote> Hote);
  // A guest of that name and code (today's when empty), with that Id when
  // above 0; nullptr when its code or Id is taken. Remplir, when given,
  // fills the guest's other details before it goes into the table (its
  // first name and address lines through the setters below): the orders
  // then place it once, where setting them afterwards would move it again.
  THote* CreerHote(const std::string& Nom, const std::string& Code, int32_t Id,
                   const std::function<void(THote& Hote)>& Remplir = {});
  // The names (30) and the address lines (255), each taken whole: a text
  // over its width is refused in one box (false), the old one kept.
  bool SetNom(THote* Hote, const std::string& Texte);
  bool SetPrenom(THote* Hote, const std::string& Texte);
  bool SetAdresse1(THote* Hote, const std::string& Texte);
  bool SetAdresse2(THote* Hote, const std::string& Texte);
  void FixerCompteClient(THote* Hote, const TCompte* Compte);
  void SelectionnerHote(const THote* Hote);
  void SelectionnerSeulHote(const THote* Hote);
  // The first guest in alphabetical order of that name whose other details,
  // when given, are the same (all without regard to case).
  THote* ChercherHote(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                      const std::string& Adresse2) const;
  // Resultat (a guest table that does not own its articles) receives the
  // guests of that name whose first name and address lines are the given
  // ones, where given (all without regard to case): a detail not given
  // matches any, and a guest who lacks a detail given is not that person
  // (a guest without first name is not "Jean" of another address).
  void ChercherHomonymes(TTableHote& Resultat, const std::string& Nom, const std::string& Prenom,
                         const std::string& Adresse1, const std::string& Adresse2) const;
  // True when no sale has the guest and no payment has it as payer.
  bool PeutSupprimerHote(const THote* Hote) const;
  // Its mails (with their files) and the guest go; False when refused.
  bool SupprimerHote(THote*& Hote);
  void SupprimerListe(std::vector<THote*>& Liste);

  // Credit notes of the guest's sales.
  bool PourChaqueAvoirHote(const THote* Hote, void* Param, TFonctionParcours Fonction, void* Contexte) const;
  TFactureAvoir* AvoirOuvert(const THote* Hote, int I) const;
  bool AAvoirOuvert(const THote* Hote) const { return AvoirOuvert(Hote, 0) != nullptr; }
  int NombreAvoirsOuverts(const THote* Hote) const;

  // The check: a guest without name goes, or when sales hold it, its sales
  // move to "-sans nom-" first.
  void Verifier();

private:
  bool ChangerTexte(THote* Hote, std::string THote::*Champ, const std::string& Texte);
  // While the table imports (DebutImport): the day's prefix whose code was
  // given last, its sequence, and the guests' count and last Id then. Every
  // sequence below it was taken, and stays taken as long as guests were only
  // added with new Ids (the count and the last Id went up together): the
  // next search starts there instead of at 001.
  struct TSuiteCode {
    std::string Prefixe;
    int64_t Suite = 1;
    int32_t Nombre = -1;
    int32_t DernierId = 0;
  };
  mutable TSuiteCode SuiteCode;
  // Whether the sequences below SuiteCode's are still all taken.
  bool SuiteCodeValable() const;
};
