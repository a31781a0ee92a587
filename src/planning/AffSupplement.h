#pragma once
// The rows of the sale editor's supplements page:
//   - one row per supplement of the base, by label without regard to case,
//     with its quantity on each day (the nights of the sale's current
//     invoice and the days that hold a supplement of it);
//   - one meter row per stay of the current invoice in a unit with meters
//     and per meter of the base: the readings at arrival and departure, the
//     consumption and its amount.
//
// Plain C++: tested without a display.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"

class TVente;

class TLigneAffichageSupplement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdSupplement = 0;
  // The name, followed when the grid has days by " : " and the price on its
  // first day (Windows-1252, 255 at most).
  std::string Libelle;
  std::vector<int32_t> Quantites;
};

class TTableAffichageSupplement : public TTableArticle {
public:
  explicit TTableAffichageSupplement(TComposant* AOwner = nullptr);

  TVente* Vente = nullptr;
  TTableInt Jours{false, ComparerEntiers};

  void Actualiser();
  TLigneAffichageSupplement* Ligne(int I) const {
    return static_cast<TLigneAffichageSupplement*>(Article(I, 0, false));
  }
  // One more (Sens > 0) or one less of the row's supplement on the day of
  // that rank, through the sale; the row's quantity follows (never below 0).
  bool Changer(TLigneAffichageSupplement& Ligne, int Rang, int Sens);
  // The same on every day of the day list; True when a day changed.
  bool ChangerSejour(TLigneAffichageSupplement& Ligne, int Sens);
};

class TAffSupplementCompteur : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t ReleveDepart = 0;
  int32_t ReleveArrivee = 0;
  int32_t IdSejour = 0;
  int32_t IdCompteur = 0;
  int32_t IdReleve = 0;  // the stored reading, 0 when none yet
  std::string NomCompteur;
  std::string NomHebergement;
  TJour PremiereNuit = 0;
  std::string DerniereNuitTexte;
  std::string PremiereNuitTexte;
  std::string PrixTexte;  // the meter's unit price at the first night
  int32_t PrixTTC = 0;    // the same, hundredths

  // max(0, departure - arrival).
  int64_t Consommation() const;
  // Price x consumption, in 64 bits.
  int64_t Montant() const;
};

class TTableAffCompteur : public TTableArticle {
public:
  explicit TTableAffCompteur(TComposant* AOwner = nullptr);

  TVente* Vente = nullptr;

  void Actualiser();
  TAffSupplementCompteur* Ligne(int I) const { return static_cast<TAffSupplementCompteur*>(Article(I, 0, false)); }
};

// Why a typed meter reading is refused.
enum class TRefusReleve : uint8_t { Aucun, PasEntier, TropGrand };
// The reading typed (blanks around it ignored) for the row's departure
// (Depart) or arrival: refused when it is not a whole number in 0 ..
// 2147483647, or when the row's amount with it would not fit.
TRefusReleve LireReleve(const TAffSupplementCompteur& Ligne, bool Depart, const std::string& Texte, int32_t& Valeur);
