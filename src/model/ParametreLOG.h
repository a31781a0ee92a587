#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Base.h"

class TFlux;

// The parameters of the connection to the maker's file server, kept in
// "KOVAConnect.log" of the user's settings folder and written again as soon as
// anything changes. The three texts are credentials: the file is
// owner-only, each text is enciphered with the installation's key and then
// with the string cipher, and they are never shown unmasked or logged.
class TParametreLOG : public TBase {
public:
  explicit TParametreLOG(TComposant* AOwner = nullptr);
  // Saves first when modified.
  ~TParametreLOG() override;

  uint8_t Passif = 0;
  uint8_t HorsConnexion = 1;
  std::string MotDePasse;  // at most LongueurMaxTexte characters
  std::string Serveur;
  std::string Utilisateur;

  static constexpr const char* NomFichierLOG = "KOVAConnect.log";
  // Each text is kept as a string of 40 holding two characters per byte, so
  // a text longer than 20 bytes cannot be kept and is refused where it is
  // typed.
  static constexpr int LongueurMaxTexte = 20;
  // The sub-version written: 1 tells that the texts are enciphered with the
  // installation's key as well (0, in older files, with the string cipher
  // alone).
  static constexpr int32_t SousVersionSecrets = 1;

  static std::string CheminFichier();

  // True when a text (Windows-1252) can be kept in the file; the entry page
  // refuses the others.
  static bool TexteConnexionValide(const std::string& Texte);
  // Each stores the text and reports the change when it differs; false
  // (nothing stored) when the text is too long to be kept.
  bool SetServeur(const std::string& Valeur);
  bool SetUtilisateur(const std::string& Valeur);
  bool SetMotDePasse(const std::string& Valeur);

  // Every change reported through SetModifie rewrites the file at once.
  void SurModification(TBase* Sender, bool Structure);

  bool EstComplet() const;
  // Without a file (a first start): the defaults, Modifie 1 (the file is
  // written when the parameters are freed), True and no message. A file
  // that cannot be read or is damaged: "Lecture des paramètres de connexion
  // impossible !" and False.
  bool Charger();
  // Atomic and owner-only; "Ecriture des paramètres de connexion
  // impossible !" and False on failure (Modifie then stays 1).
  bool Enregistrer();

  // The reader and writer of the file's bytes. LireLOGDepuisFlux answers
  // False on a damaged or truncated content, without a message.
  bool LireLOGDepuisFlux(TFlux& Flux);
  // Raises EErreurFlux on a stream error; false when the texts cannot be
  // enciphered (no installation key could be made).
  bool EcrireLOGDansFlux(TFlux& Flux) const;
};
