#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"

class TFlux;
class TLectureChamps;
class TEcritureChamps;
class TCourrier;
class TTableCourrier;
class TVente;
class THote;

// Merge fields of letters: field i is written "/" + its name + "/" in the
// text and replaced by a value of a sale or of a guest.
inline constexpr int NombreRubriques = 17;
enum : int {
  rbDateCourante = 0,
  rbDateArrivee,
  rbHeureArrivee,
  rbDateDepart,
  rbNomChambre,
  rbDureeSejour,
  rbCivilite,
  rbNom,
  rbPrenom,
  rbTel,
  rbAdresse,
  rbCodePostal,
  rbVille,
  rbPays,
  rbAcompteVerse,
  rbEstimationAcompte,
  rbPrixSejour,
};

// Name and description (shown in the field chooser) of field i, in
// Windows-1252; empty out of range.
const std::string& NomRubrique(int i);
const std::string& DescriptionRubrique(int i);
// "?" then the 17 descriptions, the first item chosen.
void RemplirComboRubriques(TListeCombo& Combo);
// The token of field i ("/nom/"); empty out of range.
void GetRubrique(int i, std::string& Texte);

// Replaces in one pass over Texte every token of a field by its value,
// which the caller's callback Valeur(i, Resultat) gives; a value is never
// searched again, so a value that
// holds a token stays as it is. Unknown tokens stay. When the text is rich
// text (it starts with "{\rtf") the values are escaped for it.
std::string FusionnerTexte(const std::string& Texte, const std::function<void(int, std::string&)>& Valeur);

// The values of the sale and guest fields are read from the sale and guest
// records (ValeurRubriqueVenteDe in Vente.h, ValeurRubriqueHoteDe in
// Hote.h). A letter model is referred to by the follow-up notes of the
// sales (CourrierReferenceParSuivi, SuiviSejour.h).

// A letter: a rich text (RTF, kept as its lines of bytes) with a code, a
// title and a mail subject. Models are kept one file each in "Courrier"
// of the user's data folder (".crg"); personalised letters, made from a model for
// one sale, one file each in the base's letters folder (".cgh").
class TCourrier : public TKOVAArticle {
public:
  explicit TCourrier(TComposant* AOwner = nullptr);

  static constexpr int LongueurTexte = 40;  // Code, Titre, Objet
  // A letter file larger than this is not read (nothing is allocated for
  // it): no letter comes near it, pictures included.
  static constexpr int64_t TailleMaximaleFichier = int64_t(64) << 20;
  // Id, version, sub-version, three strings of 40, three bytes.
  static constexpr int64_t TailleEntete = 12 + 3 * 41 + 3;

  std::string Code;   // string of 40; the sort key (upper-cased)
  std::string Titre;  // string of 40
  std::string Objet;  // string of 40; a mail's subject, the code when empty
  int32_t Version = 1;
  int32_t SousVersion = 2;
  uint8_t AvecEntete = 1;
  uint8_t Reserve = 0;  // kept as read, not copied
  uint8_t Personnalise = 0;
  std::vector<std::string> Texte;  // the lines of the rich text

  // The letter file: the header (Id, version, sub-version, code, title,
  // subject, the three bytes), then the rich text to the end of the file.
  // Letters of sub-version 0 kept their title as loose text (read only).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Version);
    v.Int32(SousVersion);
    v.Chaine(Code, LongueurTexte);
    if (V::Lecture && SousVersion == 0)
      v.Variable(TTitreAncien{Titre});
    else
      v.Chaine(Titre, LongueurTexte);
    v.Chaine(Objet, LongueurTexte);
    v.Octet(AvecEntete);
    v.Octet(Reserve);
    v.Octet(Personnalise);
    v.Variable(TTexteRiche{Texte});
  }
  struct TTitreAncien {
    std::string& Titre;
    void Lire(TLectureChamps& L);
    void Ecrire(TEcritureChamps&) const {}
    int64_t Taille() const { return 0; }
  };
  struct TTexteRiche {
    std::vector<std::string>& Lignes;
    void Lire(TLectureChamps& L);
    void Ecrire(TEcritureChamps& E) const;
    int64_t Taille() const;
  };

  // The model file's name without folder: the Id on four digits and
  // ".crg" (model 7 is "0007.crg").
  void GetNomFichier(std::string& Nom) const;
  // Reads a letter file; false when it does not exist, is damaged or is
  // larger than TailleMaximaleFichier.
  bool ChargerFichier(const std::string& Chemin);
  // Writes the letter file (a personalised letter's path is first listed
  // among the files pending until the next save of the base); on failure
  // one box names the file and the system's reason, and the answer is false.
  bool EnregistrerFichier(const std::string& Chemin);

  // The bytes of a letter file. LireCourrierDepuisFlux reads every version
  // and answers false on a damaged or truncated content (the letter then
  // holds what was read).
  bool LireCourrierDepuisFlux(TFlux& Flux);
  // Writes the current layout; raises EErreurFlux on a stream error.
  void EcrireCourrierDansFlux(TFlux& Flux) const;

  // Copies the text lines into Liste (VersLaListe false) or from it (true).
  void CopierTexte(bool VersLaListe, std::vector<std::string>& Liste);
  // Code, Titre, AvecEntete, Objet and the text into Autre.
  void Copier(TCourrier* Autre) const;
  // A new letter made for that table, filled by Copier, not added to it.
  std::unique_ptr<TCourrier> Dupliquer(TTableCourrier* Proprietaire) const;
  // True without a base, or when no sale's follow-up refers to it.
  bool EstSupprimable() const;

  void ValeurRubriqueVente(int i, const TVente* Vente, std::string& Texte) const;
  void ValeurRubriqueHote(int i, const THote* Hote, std::string& Texte) const;
  void FusionnerVente(const TVente* Vente);
  void FusionnerHote(const THote* Hote);
};

// The letter models or the letters of a base (the base holds one table of
// each). The data file stores only the table's header; the letters live in
// their files and are loaded after every reading.
class TTableCourrier : public TTableArticle {
public:
  explicit TTableCourrier(TComposant* AOwner, bool Possede = true);
  // Deletes every personalised letter file still pending: letters written
  // since the last save disappear when the base is closed without saving.
  ~TTableCourrier() override;

  // Paths of the personalised letter files written since the base was last
  // saved.
  std::vector<std::string> FichiersEnAttente;

  TCourrier* GetCourrier(int i) const;             // Id order
  TCourrier* GetCourrierTrie(int i) const;         // code order
  TCourrier* GetCourrierSelectionne(int i) const;  // nullptr past the selection
  TCourrier* CourrierParId(int32_t Id) const;

  // A letter read from the file and added with its Id (an empty Objet
  // becomes the code); false, nothing added, when it cannot be read.
  bool ChargerFichier(const std::string& Chemin);
  // Every "*.crg" of the folder "Courrier" of the user's data (created when
  // missing).
  void ChargerModeles();
  // Every "*cgh" of the folder, when it exists.
  void ChargerDossier(const std::string& Dossier);
  // False when the model is referred to; else its file and the model are
  // deleted.
  bool SupprimerModele(TCourrier* Modele);
  // The title ("Code" on the screens) and the code ("Sujet", which is the
  // subject too) as typed, each taken whole: a text over 40 characters is
  // refused in the box (false), both old values kept; so is a code the
  // table refuses as a key (false, nothing written).
  bool Nommer(TCourrier* Courrier, const std::string& Titre, const std::string& Code);
  // A new model so named, with its heading; nullptr when a text is refused.
  TCourrier* AjouterModele(const std::string& Titre, const std::string& Code);
  // "aucun" then the codes in code order, the first item chosen.
  void RemplirCombo(TListeCombo& Combo) const;

  // The folder of the letter models, ending with "/".
  static std::string DossierModeles();

  // The table header alone: reading restores the last Id and ignores the
  // count; writing writes the last Id and the number of letters loaded.
  int64_t TailleFlux() override { return 8; }
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  // The pending files become part of the saved state. The base calls it
  // after its data file was saved, and only then (a temporary copy or a
  // failed save leaves them pending).
  void ValiderFichiersEnAttente();
};
