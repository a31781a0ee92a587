#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"

class TFlux;

// A calendar export model: a named set of eleven switches telling the
// calendar export which parts of each event to write (it reads switches 3
// to 9; 1, 2, 10 and 11 are only kept).
class TModeleExportICS : public TKOVAArticle {
public:
  explicit TModeleExportICS(TComposant* AOwner = nullptr);

  static constexpr int NombreOptions = 11;
  static constexpr int LongueurNom = 50;

  std::string Nom = "Nouveau";  // string of 50
  // Switch n (1 to 11) is Options[n - 1]; 1 on, 0 off.
  std::array<uint8_t, NombreOptions> Options{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};

  // The stored record, 66 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, LongueurNom);
    v.Octets(Options);
  }

  // Switch n (1 to 11); 0 out of range.
  uint8_t Option(int Numero) const;
  void SetOption(int Numero, uint8_t Valeur);

  // The 66-byte record; a stream error raises EOperationInvalide
  // ("WinModeleExportICS : Erreur de lecture" / "... d'écriture").
  void LireFlux(TFlux& Flux);
  void EcrireFlux(TFlux& Flux) const;
};

class TTableModeleExportICS : public TTableArticle {
public:
  explicit TTableModeleExportICS(TComposant* AOwner, bool Possede = true);

  TModeleExportICS* Modele(int i) const;                // Id order
  TModeleExportICS* GetModeleTrie(int i) const;         // name order
  TModeleExportICS* GetModeleSelectionne(int i) const;  // nullptr past the selection

  // A new model "Nouveau" added with a new Id. When a model of that name
  // exists the table refuses it: the answer is then nullptr and nothing is
  // added.
  TModeleExportICS* AjouterModele();
  // The model "Export vers Booking" (switches 1, 2 and 9 on), part of the
  // default content of a new base.
  bool AjouterModeleParDefaut();
  // Renames by taking the model out and adding it back with its Id; refused
  // when the name passes 50 characters (told in the box: RefusDit), the
  // model is not one of this table, or the new name is taken (the old name
  // is then restored).
  TEcritureTexte Renommer(TModeleExportICS* Modele, const std::string& Nom);
  // "Exporter tous les champs", then the names in name order.
  void RemplirCombo(TListeCombo& Combo) const;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
};

// A channel: a named record kept in the data file with its values.
class TChannel : public TKOVAArticle {
public:
  explicit TChannel(TComposant* AOwner = nullptr);

  std::string Nom = "Nouveau";  // string of 50
  int32_t Port = 80;
  std::string Texte1;  // string of 255
  std::string Texte2;  // string of 50
  std::string Texte3;  // string of 50

  // The stored record, 417 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, 50);
    v.Int32(Port);
    v.Chaine(Texte1, 255);
    v.Chaine(Texte2, 50);
    v.Chaine(Texte3, 50);
  }

  // The 417-byte record; a stream error raises EOperationInvalide
  // ("WinChannelManager : Erreur de lecture" / "... d'écriture").
  void LireFlux(TFlux& Flux);
  void EcrireFlux(TFlux& Flux) const;
};

class TTableChannel : public TTableArticle {
public:
  explicit TTableChannel(TComposant* AOwner, bool Possede = true);

  TChannel* Channel(int i) const;  // Id order

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
};
