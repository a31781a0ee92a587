#pragma once
// Named reference items that other records point to by Id: cities,
// companies, countries, guest origins, guest statuses and accommodation
// kinds share one record (an Id and a name of 50 characters, unique in its
// table without regard to case) and one table with a name index. Priced
// items (meals, supplements) are the same record whose table links to a
// dated tariff table (TRessourceAvecTarif, Repas.h, Supplement.h).

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"

class TFlux;
class TTarifCompose;
class TTableTarifCompose;

class TRessource : public TKOVAArticle {
public:
  explicit TRessource(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}

  static constexpr size_t LongueurNom = 50;
  static constexpr const char* ErreurLecture = "WinRessource : erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinRessource : Erreur d'écriture";

  std::string Nom;
  TOctetsLus OctetsLus;  // the name's bytes as read

  // The record: int32 Id, string[50] name (55 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Nom, LongueurNom);
  }
  // The record through the item's own class (a meal adds its kind). A
  // stream error raises EOperationInvalide ("WinRessource : erreur de
  // lecture" / "... Erreur d'écriture").
  virtual int TailleEnregistrement() const;
  virtual bool LireFlux(TFlux& Flux);
  virtual bool EcrireFlux(TFlux& Flux);

  // The tariff valid on the day when the item's table has a tariff table
  // (meals, supplements); nullptr otherwise.
  TTarifCompose* TarifDuJour(TJour Jour) const;
  // Its price VAT included, the VAT it holds, the price as text; 0 without
  // tariff.
  int32_t Prix(TJour Jour) const;
  int32_t MontantTVA(TJour Jour) const;
  std::string PrixTexte(TJour Jour) const;
};

// A named item priced through dated tariffs.
class TRessourceAvecTarif : public TRessource {
public:
  using TRessource::TRessource;
};

int ComparerNomsRessource(const TKOVAArticle* A, const TKOVAArticle* B);

// Index 0: the names without regard to case (ComparerNomsRessource), equal
// names refused.
class TTableRessource : public TTableArticle {
public:
  explicit TTableRessource(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;

  TRessource* RessourcePosition(int I) const { return static_cast<TRessource*>(ArticleParPosition(I)); }
  TRessource* ChercherParId(int32_t Id) const { return static_cast<TRessource*>(ArticleParId(Id)); }
  TRessource* RessourceSelonIndex(int I) const { return static_cast<TRessource*>(Article(I, 0, false)); }
  TRessource* RessourceSelectionnee(int I) const { return static_cast<TRessource*>(ArticleSelectionne(I)); }
  // The first item in Id order whose name equals Nom (cut to 50) without
  // regard to case.
  TRessource* ChercherParNom(const std::string& Nom) const;

  // Gives the item that name and Id and adds it keeping the Id; answers the
  // kept item, nullptr when the table refused it.
  TRessource* AjouterAvecIdEtNom(std::unique_ptr<TRessource> Item, int32_t Id, const std::string& Nom);
  // Renames; refused, the old name kept, when the name passes 50
  // characters (told in the box: RefusDit) or another item has it (not
  // told). The selection is kept.
  TEcritureTexte Renommer(TRessource* Item, const std::string& Nom);
  // Every name in name order, the first one chosen.
  void RemplirCombo(TListeCombo& Combo) const;

protected:
  // Reads the records of a table of TItem from their declared fields; a
  // repeated name ends the reading with False.
  template <class TItem>
  bool LireRessources(TFlux& Flux, int32_t& Nombre, const char* Message = TRessource::ErreurLecture) {
    return flux_table::LireTable<TItem>(*this, Flux, Nombre, {Message});
  }
  // A new item with that name added with a new Id; nullptr when the name is
  // taken (the public adders refuse a typed name over 50 characters first).
  TRessource* AjouterNomme(std::unique_ptr<TRessource> Item, const std::string& Nom);
  // The default names (UTF-8 here), each added with a new Id.
  template <class TItem>
  void CreerDefauts(std::initializer_list<const char*> Noms) {
    for (const char* nom : Noms) AjouterNomme(std::make_unique<TItem>(this), TexteProgramme(nom));
  }
  // A text of the program (UTF-8) in Windows-1252.
  static std::string TexteProgramme(const char* Utf8);
};

class TTableRessourceAvecTarif : public TTableRessource {
public:
  using TTableRessource::TTableRessource;

  // The dated tariffs of the items (linked by the base; not owned).
  TTableTarifCompose* TableTarif = nullptr;
};

// --- the simple named lists ---------------------------------------------------------------------------

// Each table's adder (AjouterVille, AjouterPays, ...) makes a new item of
// the name typed: nullptr when the name is taken, or over 50 characters
// (refused in one box, the table as it was; TropLong, where the adder has
// it and it is given, is then set).
class TVille : public TRessource {
public:
  using TRessource::TRessource;
};

class TTableVille : public TTableRessource {
public:
  using TTableRessource::TTableRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TVille* VillePosition(int I) const { return static_cast<TVille*>(RessourcePosition(I)); }
  TVille* ChercherParId(int32_t Id) const { return static_cast<TVille*>(ArticleParId(Id)); }
  TVille* VilleSelonIndex(int I) const { return static_cast<TVille*>(RessourceSelonIndex(I)); }
  TVille* VilleSelectionnee(int I) const { return static_cast<TVille*>(RessourceSelectionnee(I)); }
  TVille* VilleParNom(const std::string& Nom) const { return static_cast<TVille*>(ChercherParNom(Nom)); }
  TVille* AjouterVille(const std::string& Nom);
  void CreerVillesParDefaut();
};

class TPays : public TRessource {
public:
  using TRessource::TRessource;
  // Files older than 5.0.0.0 have 5 more bytes, read and dropped.
  template <class V>
  void Champs(V& v) {
    TRessource::Champs(v);
    if (v.EstVersionAnterieure(5, 0, 0, 0)) v.Ignorer(5);
  }
};

class TTablePays : public TTableRessource {
public:
  using TTableRessource::TTableRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TPays* PaysPosition(int I) const { return static_cast<TPays*>(RessourcePosition(I)); }
  TPays* ChercherParId(int32_t Id) const { return static_cast<TPays*>(ArticleParId(Id)); }
  TPays* PaysSelonIndex(int I) const { return static_cast<TPays*>(RessourceSelonIndex(I)); }
  TPays* PaysSelectionne(int I) const { return static_cast<TPays*>(RessourceSelectionnee(I)); }
  TPays* PaysParNom(const std::string& Nom) const { return static_cast<TPays*>(ChercherParNom(Nom)); }
  TPays* AjouterPays(const std::string& Nom);
  void CreerPaysParDefaut();
};

class TProvenance : public TRessource {
public:
  using TRessource::TRessource;
};

class TTableProvenance : public TTableRessource {
public:
  using TTableRessource::TTableRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TProvenance* ProvenancePosition(int I) const { return static_cast<TProvenance*>(RessourcePosition(I)); }
  TProvenance* ChercherParId(int32_t Id) const { return static_cast<TProvenance*>(ArticleParId(Id)); }
  TProvenance* ProvenanceSelonIndex(int I) const { return static_cast<TProvenance*>(RessourceSelonIndex(I)); }
  TProvenance* ProvenanceSelectionnee(int I) const { return static_cast<TProvenance*>(RessourceSelectionnee(I)); }
  TProvenance* AjouterProvenance(const std::string& Nom) { return AjouterProvenance(Nom, nullptr); }
  // The same; nullptr when refused, *TropLong then telling whether it was
  // the name's width (told in its box) rather than a name the list has.
  TProvenance* AjouterProvenance(const std::string& Nom, bool* TropLong);
  void CreerProvenancesParDefaut();
  // True when a guest of the base has this origin.
  bool EstUtilisee(const TProvenance* Provenance) const;
  // Takes the item out and frees it (no use test: the caller asks
  // EstUtilisee first); False for nullptr.
  bool SupprimerProvenance(TProvenance*& Provenance);
};

class TSociete : public TRessource {
public:
  using TRessource::TRessource;
};

class TTableSociete : public TTableRessource {
public:
  using TTableRessource::TTableRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TSociete* SocietePosition(int I) const { return static_cast<TSociete*>(RessourcePosition(I)); }
  TSociete* ChercherParId(int32_t Id) const { return static_cast<TSociete*>(ArticleParId(Id)); }
  TSociete* SocieteSelonIndex(int I) const { return static_cast<TSociete*>(RessourceSelonIndex(I)); }
  TSociete* SocieteSelectionnee(int I) const { return static_cast<TSociete*>(RessourceSelectionnee(I)); }
  TSociete* SocieteParNom(const std::string& Nom) const { return static_cast<TSociete*>(ChercherParNom(Nom)); }
  TSociete* AjouterSociete(const std::string& Nom) { return AjouterSociete(Nom, nullptr); }
  // The same; nullptr when refused, *TropLong then telling whether it was
  // the name's width (told in its box) rather than a name the list has.
  TSociete* AjouterSociete(const std::string& Nom, bool* TropLong);
  // True when a guest of the base has this company.
  bool EstUtilisee(const TSociete* Societe) const;
  bool SupprimerSociete(TSociete*& Societe);
};

// The statuses with Ids 1 ("adulte") and 2 ("enfant") are the adults and the
// children of the flat-rate tourist tax.
class TStatutHote : public TRessource {
public:
  using TRessource::TRessource;
};

class TTableStatutHote : public TTableRessource {
public:
  using TTableRessource::TTableRessource;

  static constexpr int32_t IdAdulte = 1;
  static constexpr int32_t IdEnfant = 2;

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  // Refuses what PeutSupprimerStatut refuses.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TStatutHote* StatutPosition(int I) const { return static_cast<TStatutHote*>(RessourcePosition(I)); }
  TStatutHote* ChercherParId(int32_t Id) const { return static_cast<TStatutHote*>(ArticleParId(Id)); }
  TStatutHote* StatutSelonIndex(int I) const { return static_cast<TStatutHote*>(RessourceSelonIndex(I)); }
  TStatutHote* StatutSelectionne(int I) const { return static_cast<TStatutHote*>(RessourceSelectionnee(I)); }
  TStatutHote* AjouterStatut(const std::string& Nom, bool* TropLong = nullptr);
  void CreerStatutsParDefaut();
  // The first status in Id order named exactly Nom (byte for byte).
  TStatutHote* ChercherParNomExact(const std::string& Nom) const;
  // False for the adults and children statuses (Ids 1 and 2) and for a
  // status that a flat-rate tourist tax is set for.
  bool PeutSupprimerStatut(const TStatutHote* Statut) const;
  bool SupprimerStatut(TStatutHote*& Statut) { return Supprimer(Statut); }
  void SupprimerStatutsInutilises();
  // Refused for nullptr, a blank name, a name over 50 characters (told in
  // the box: RefusDit) or a name taken; the old one kept.
  TEcritureTexte RenommerStatut(TStatutHote* Statut, const std::string& Nom);
  // Renames to the name followed by " (2)", " (3)"... (the name shortened
  // so that the suffix fits), the first one free.
  void RenommerAvecSuffixe(TStatutHote* Statut);
  // Makes sure the status of that Id exists under that name, moving aside
  // another status of that name.
  void ImposerStatut(int32_t Id, const std::string& Nom);
};

class TGenreHebergement : public TRessource {
public:
  using TRessource::TRessource;
};

class TTableGenreHebergement : public TTableRessource {
public:
  using TTableRessource::TTableRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TGenreHebergement* GenrePosition(int I) const { return static_cast<TGenreHebergement*>(RessourcePosition(I)); }
  TGenreHebergement* ChercherParId(int32_t Id) const { return static_cast<TGenreHebergement*>(ArticleParId(Id)); }
  TGenreHebergement* GenreSelonIndex(int I) const { return static_cast<TGenreHebergement*>(RessourceSelonIndex(I)); }
  TGenreHebergement* GenreSelectionne(int I) const { return static_cast<TGenreHebergement*>(RessourceSelectionnee(I)); }
  TGenreHebergement* GenreParNom(const std::string& Nom) const {
    return static_cast<TGenreHebergement*>(ChercherParNom(Nom));
  }
  TGenreHebergement* AjouterGenre(const std::string& Nom, bool* TropLong = nullptr);
  void CreerGenresParDefaut();
  // True when an accommodation unit of the base has this kind.
  bool EstUtilise(const TGenreHebergement* Genre) const;
  bool SupprimerGenre(TGenreHebergement*& Genre);
  // "Chambre" (made when the table is empty), else the first in name order.
  TGenreHebergement* GenreParDefaut();
  // "Tous les genres", then every name in name order; nothing chosen.
  void RemplirCombo(TListeCombo& Combo) const;
  // Adds, keeping their Ids, the kinds of Source that a unit uses (this
  // table does not own them).
  void AjouterDepuis(const TTableGenreHebergement& Source);
};

// The kinds in use, for the screens' filters: never stored, does not own
// its articles.
class TTableGenreHebergementUtilise : public TTableGenreHebergement {
public:
  explicit TTableGenreHebergementUtilise(TComposant* AOwner) : TTableGenreHebergement(AOwner, false) {}
};
