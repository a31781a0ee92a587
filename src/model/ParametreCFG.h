#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/EnteteCourrier.h"

class TFlux;

// A rule of the booking import from a mail form: for each of the 18 fields
// of a booking, the keyword that introduces it in a pasted mail.
class TRegleFormulaire : public TKOVAArticle {
public:
  explicit TRegleFormulaire(TComposant* AOwner = nullptr);

  static constexpr int NombreMotsCles = 18;
  static constexpr int LongueurNom = 50;
  static constexpr int LongueurMotCle = 50;

  std::string Nom;                                   // string of 50
  std::array<std::string, NombreMotsCles> MotsCles;  // strings of 50

  // The stored record, 973 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, LongueurNom);
    for (auto& m : MotsCles) v.Chaine(m, LongueurMotCle);
  }

  // Keyword i (0 to 17); an index out of range gives an empty text.
  void MotCle(int i, std::string& Texte) const;
  // Taken whole: over 50 characters it is refused in one box (false), the
  // old one kept; stored, the configuration's change is reported only when
  // it differs (case-sensitively).
  bool SetMotCle(int i, const std::string& Texte);
};

// The rules, owned by the configuration; one index on the upper-cased name,
// equal names refused.
class TTableRegleFormulaire : public TTableArticle {
public:
  explicit TTableRegleFormulaire(TComposant* AOwner);

  TRegleFormulaire* Regle(int i) const;              // Id order
  TRegleFormulaire* RegleTriee(int i) const;         // name order
  TRegleFormulaire* RegleSelectionnee(int i) const;  // nullptr past the selection

  // A new rule with the default keywords; false when the name is taken, or
  // over 50 characters: refused whole in its box (*TropLong then true, so
  // that the caller tells only a name taken).
  bool AjouterRegle(const std::string& Nom, bool* TropLong = nullptr);
  // A rule named "Régle " and the number of rules + 1.
  bool AjouterRegleDefaut();
  // Renames by taking the rule out and adding it back with its Id; a name
  // over 50 characters is refused in the box (RefusDit), a name taken
  // without a word, and the old one stays.
  TEcritureTexte RenommerRegle(TRegleFormulaire* Regle, const std::string& Nom);
  bool SupprimerRegle(TRegleFormulaire* Regle);

  int64_t TailleFlux() override;
  // Reads the header and every record: false when the count cannot be
  // right or a record is refused; a record the stream cannot supply raises
  // EOperationInvalide. The records read before stay.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
};

// What belongs to the installation rather than to one establishment, kept in
// "KOVA_CG.cfg" of the user's settings folder. The SMTP password and the remote-backup
// code are secrets: the file is owner-only and they are enciphered in it
// with the installation's key (see CleInstallation.h); in memory they are
// held in the clear for the mail sender and the backup, and must never be
// shown unmasked or written to a log.
class TParametreCFG : public TBase {
public:
  explicit TParametreCFG(TComposant* AOwner = nullptr);
  // Saves first when modified; when that fails the user is told
  // (MessageEcritureCFG).
  ~TParametreCFG() override;

  uint8_t FactureEconomique = 0;
  uint8_t PapierPerso = 0;
  uint8_t AvecTitresBlocs = 1;
  uint8_t DecalagePlanning = 1;
  uint8_t AvecTotauxPartiels = 1;
  int16_t MargeHaute = 100;
  int16_t MargeBasse = 50;
  std::string MotDePasseSauvegarde;  // string of 40, the code as typed
  int32_t Version = 2;
  int32_t SousVersion = 0;
  TTableRegleFormulaire Regles{this};
  TypeEnteteCourrier EnteteCourrier;
  std::string DossierSauvegarde;  // derived from the code, never stored
  static constexpr size_t LongueurMotDePasseSauvegarde = 40;
  uint8_t SauvegardeAutomatique = 1;
  uint8_t TypeEtablissement = 2;
  std::string MentionCCI;       // string of 50
  std::string MentionAPE;       // string of 50
  std::string MentionTVAIntra;  // string of 50
  std::string MentionSiret;     // string of 50
  std::string MentionStatut;    // string of 50
  uint8_t Authentification = 0;  // the SMTP server asks for authentication
  uint8_t& AuthentificationSMTP() { return Authentification; }
  std::string ServeurSMTP;      // string of 255
  std::string UtilisateurSMTP;  // string of 255
  std::string MotDePasseSMTP;   // string of 255
  // The legal mentions and the SMTP texts above, and the VAT mention below,
  // are written through SetTexte.
  static constexpr size_t LongueurMention = 50;
  static constexpr size_t LongueurSMTP = 255;
  static constexpr size_t LongueurMentionTVA = 255;
  // The width of one of those texts; 0 for another member.
  static size_t LongueurTexte(std::string TParametreCFG::*Champ);
  // One of those texts as typed, taken whole: one over its width is
  // refused in the box (false), the old one kept. Nothing is marked: the
  // parameter pages mark the configuration modified.
  bool SetTexte(std::string TParametreCFG::*Champ, const std::string& Texte);
  int32_t PortSMTP = 25;
  uint8_t FrequenceSauvegardeTemporaire = 2;  // 0 off, 1: 15 min, 2: 30, 3: 60
  std::vector<std::string> PiedFactureAvoir;
  std::vector<std::string> PiedFacture;
  std::vector<std::string> PiedFactureCoffret;
  std::vector<std::string> PiedFacturePartenaire;
  std::vector<std::string>& PiedAvoir() { return PiedFactureAvoir; }
  std::vector<std::string>& PiedCoffret() { return PiedFactureCoffret; }
  std::vector<std::string>& PiedPartenaire() { return PiedFacturePartenaire; }
  std::string MentionTVA;  // string of 255

  static constexpr const char* NomFichierCFG = "KOVA_CG.cfg";
  static constexpr const char* NomFichierBAK = "KOVA_CG.bak";
  static constexpr const char* MentionTVADefaut = "TVA non applicable, art. 293 B du CGI.";
  // Shown when the file cannot be written at the end of the session.
  static constexpr const char* MessageEcritureCFG = "Ecriture du fichier de configuration impossible !";
  // The sub-version written: 1 tells that the secrets are enciphered with
  // the installation's key (0, in older files, that they are in the clear).
  static constexpr int32_t SousVersionSecrets = 1;

  // The path of the file: the user's settings folder and "KOVA_CG.cfg".
  static std::string CheminFichier();

  // Reads the file. Without a file: one default rule, every other field at
  // its default, Modifie 1 (written when freed), True. A damaged file answers False; what was read stays,
  // the rest keeps its defaults.
  bool Charger();
  // Writes the file atomically (owner-only), the previous one kept as
  // "KOVA_CG.bak". Answers False when it could not be written (the previous
  // file is then untouched and Modifie stays 1); the caller tells the user.
  bool Enregistrer();

  // The readers and writer of the file's bytes, without the file itself.
  // LireCFGDepuisFlux answers False on a damaged or truncated content.
  bool LireCFGDepuisFlux(TFlux& Flux);
  // Raises EErreurFlux on a stream error; false when a secret cannot be
  // enciphered (no installation key could be made).
  bool EcrireCFGDansFlux(TFlux& Flux);

  void SetFactureEconomique(uint8_t Valeur);
  void SetPapierPerso(uint8_t Valeur);
  void SetDecalagePlanning(uint8_t Valeur);
  void SetAvecTitresBlocs(uint8_t Valeur);
  void SetAvecTotauxPartiels(uint8_t Valeur);
  void SetMargeHaute(int16_t Valeur);
  void SetMargeBasse(int16_t Valeur);
  // The code, deciphered with the transfer code table, gives the backup
  // folder; a code that does not decipher is emptied. Over 40 characters it
  // is refused in one box (false), the old code and folder kept. No change
  // is reported.
  bool SetMotDePasseSauvegarde(const std::string& Code);

  // True when mail can be sent with these settings.
  bool MessagerieComplete() const;

  // Reads Longueur bytes into Texte; false on a read error or when the
  // stream does not hold that many bytes.
  static bool LireTexte(TFlux& Flux, std::string& Texte, int32_t Longueur);

private:
  // The stored fields of the file (ParametreCFG.cpp).
  struct TDisposition;
  // A secret as read: unmasked with the installation's key when Chiffre.
  static std::string LireSecret(const std::string& Lu, std::string_view Etiquette, bool Chiffre);
};
