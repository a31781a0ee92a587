#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TFlux;
class TFluxMemoire;
class TLectureChamps;
class TEcritureChamps;

// An e-mail sent to a guest. The record is kept in the data file; its body,
// a rich text (RTF), in a file of its own in the base's mails folder.
class TMail : public TKOVAArticle {
public:
  explicit TMail(TComposant* AOwner = nullptr);

  static constexpr int LongueurObjet = 40;

  int32_t IdHote = 0;
  std::string Objet;            // string of 40
  uint8_t AccuseReception = 0;  // kept in memory only
  uint8_t AvecEntete = 1;
  TDateHeure DateEnvoi = 0;
  std::vector<std::string> PiecesJointes;  // paths of the attached files

  // The stored record: 62 bytes (Id, guest, date, subject, letterhead flag,
  // the length of the attachment text), then that text: the paths, each
  // followed by CR LF.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdHote);
    v.Double(DateEnvoi);
    v.Chaine(Objet, LongueurObjet);
    v.Octet(AvecEntete);
    v.Variable(TPiecesJointes{PiecesJointes});
  }
  // The attachment text, as a variable part of the record.
  struct TPiecesJointes {
    std::vector<std::string>& Chemins;
    void Lire(TLectureChamps& L);
    void Ecrire(TEcritureChamps& E) const;
    int64_t Taille() const;
  };

  // 62 + the byte length of the attachment text.
  int64_t TailleFlux() const;
  // The record; any error raises EOperationInvalide ("WinMail : Erreur de
  // lecture" / "... d'écriture").
  void LireFlux(TFlux& Flux);
  void EcrireFlux(TFlux& Flux) const;

  // The Id on 8 digits ("00000042").
  std::string GetNomCourt() const;
  // The body file: the base's mails folder (created when missing), the
  // short name and ".mil"; the bare name without a base.
  std::string GetNomFichier() const;
  // Replaces the body file by the stream's content; false on failure.
  bool EnregistrerCorps(const TFluxMemoire& Corps) const;
  // False when the body file is missing, unreadable or larger than
  // TailleMaximaleCorps (nothing is allocated for it then); else Corps
  // receives it.
  static constexpr int64_t TailleMaximaleCorps = int64_t(64) << 20;
  bool ChargerCorps(TFluxMemoire& Corps) const;
};

// The mails of a base, indexed by guest, then day sent, then Id.
class TTableMail : public TTableArticle {
public:
  explicit TTableMail(TComposant* AOwner, bool Possede = true);

  TMail* Mail(int i) const;  // Id order
  TMail* MailParId(int32_t Id) const;

  // A mail with these values, added with a new Id, its body file written;
  // nullptr, nothing written, when the subject passes 40 characters (told
  // in the box) or the index refuses it.
  TMail* AjouterMail(int32_t Hote, uint8_t AccuseReception, const TFluxMemoire& Corps,
                     const std::vector<std::string>& PiecesJointes, const std::string& Objet, TDateHeure DateEnvoi,
                     uint8_t AvecEntete);
  // Calls Fonction on each mail of the guest, oldest day first, until a
  // call answers true; answers the last call's answer (false when none).
  bool ParcourirHote(int32_t Hote, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);
  // Deletes the body file when it exists, then the mail.
  bool SupprimerMail(TMail* Mail);
  void SupprimerMailsHote(int32_t Hote);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
};
