/*
 * Reads, writes, names and merges letters, each kept in a file of its own, and keeps the tables
 * that hold them. One list of fields, Champs in the header, drives both directions: a file is read
 * into memory and parsed from there, and a letter is built in memory before the disk is touched.
 * Merging turns the lines into one string, swaps the field tokens for values of a sale or a guest,
 * and splits the result into lines again. A personalised letter saved to a new file adds its path
 * to its table's pending list, which the table's destructor uses to delete files unless the list
 * was emptied first.
 */
#include "model/Courrier.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/FichierKOV.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/LignesTexte.h"
#include "model/SuiviSejour.h"
#include "model/Vente.h"

namespace {

struct TRubriqueCourrier {
  std::string Nom;
  std::string Description;
};

// The order is that of the rb... constants, since a field's number is its position here. A new
// field needs its entry at the same rank in both places, and NombreRubriques changed with them.
const std::vector<TRubriqueCourrier>& Rubriques() {
  static const std::vector<TRubriqueCourrier> r = {
      {"date courante", CP("la date courante")},
      {"date arrivee", CP("la date d'arrivée de l'hôte")},
      {"heure arrivee", CP("l'heure d'arrivée de l'hôte")},
      {"date depart", CP("la date de départ")},
      {"nom chambre", CP("les hébergements du séjour")},
      {"duree sejour", CP("la durée du séjour (en nombre de nuit)")},
      {"civilite", CP("la civilité (Mme, Mlle,...)")},
      {"nom", CP("le nom de l'hôte")},
      {"prenom", CP("le prénom de l'hôte")},
      {"tel", CP("le téléphone de l'hôte")},
      {"adresse", CP("l'adresse de l'hôte")},
      {"code postal", CP("le code postal de l'hôte")},
      {"ville", CP("la ville de l'hôte")},
      {"pays", CP("le pays de l'hôte")},
      {"acompte verse", CP("acompte versé")},
      {"estimation acompte", CP("estimation de l'acompte")},
      {"prix sejour", CP("le montant total du séjour")},
  };
  return r;
}

const std::string& Vide() {
  static const std::string v;
  return v;
}

// A value put into a rich text: the characters that the format reads as
// commands are escaped, and the bytes beyond ASCII written as \'hh.
std::string EchapperRTF(const std::string& Valeur) {
  static const char* const hexa = "0123456789abcdef";
  std::string r;
  // Values are Windows-1252, one byte a character, so é (0xE9) becomes \'e9. A line feed becomes a
  // \line command, whose closing space belongs to the command and is not shown. A carriage return
  // is dropped, so that a CR LF pair gives one line break and not two.
  for (char c : Valeur) {
    const auto u = static_cast<uint8_t>(c);
    if (c == '\\' || c == '{' || c == '}') {
      r += '\\';
      r += c;
    } else if (c == '\n') {
      r += "\\line ";
    } else if (c == '\r') {
    } else if (u >= 0x80) {
      r += "\\'";
      r += hexa[u >> 4];
      r += hexa[u & 15];
    } else {
      r += c;
    }
  }
  return r;
}

// The codes are compared upper-cased, so two codes that differ only in the case of their letters
// rank as equal.
int ComparerCode(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(MajusculesAZ(static_cast<const TCourrier*>(A)->Code),
                               MajusculesAZ(static_cast<const TCourrier*>(B)->Code));
}

// Names of the regular files of a folder whose name ends with Suffixe
// (compared without regard to case), in name order.
std::vector<std::string> FichiersSuffixe(const std::string& Dossier, const std::string& Suffixe) {
  std::vector<std::string> r;
  std::error_code ec;
  // The error_code forms keep the walk from throwing: an unreadable folder gives an empty list,
  // and an error on the way ends the walk with the names found so far.
  for (std::filesystem::directory_iterator it(Dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const std::string nom = it->path().filename().string();
    if (nom.size() >= Suffixe.size() &&
        ComparerSansCasse(std::string_view(nom).substr(nom.size() - Suffixe.size()), Suffixe) == 0)
      r.push_back(nom);
  }
  // A folder is listed in no defined order. Sorting makes loading repeatable, which matters when
  // two files hold the same Id: the first by name is the one that gets in.
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

// --- merge fields ----------------------------------------------------------------------

const std::string& NomRubrique(int i) {
  return i >= 0 && i < NombreRubriques ? Rubriques()[static_cast<size_t>(i)].Nom : Vide();
}

const std::string& DescriptionRubrique(int i) {
  return i >= 0 && i < NombreRubriques ? Rubriques()[static_cast<size_t>(i)].Description : Vide();
}

void RemplirComboRubriques(TListeCombo& Combo) {
  Combo.Vider();
  Combo.Ajouter("?");
  // With "?" at item 0, field i stands at item i + 1, and a caller must take one off before using
  // the item as a field number.
  for (const auto& r : Rubriques()) Combo.Ajouter(r.Description);
  Combo.IndexElement = 0;
}

void GetRubrique(int i, std::string& Texte) {
  Texte = i >= 0 && i < NombreRubriques ? "/" + NomRubrique(i) + "/" : std::string();
}

std::string FusionnerTexte(const std::string& Texte, const std::function<void(int, std::string&)>& Valeur) {
  // Looked for at the very start of the text, so the caller must pass the whole letter and not a
  // part of it.
  const bool rtf = Texte.rfind("{\\rtf", 0) == 0;
  std::string jetons[NombreRubriques];
  for (int i = 0; i < NombreRubriques; ++i) GetRubrique(i, jetons[i]);
  std::string valeurs[NombreRubriques];
  bool calculees[NombreRubriques] = {};
  std::string r;
  r.reserve(Texte.size());
  size_t p = 0;
  // Each step either copies one byte or consumes a whole token. In "a/b/nom/" no token starts at
  // the first slash, so that slash alone is copied and "/nom/" is still found at the second. The
  // closing slash is part of the token, which keeps "/nom/" apart from "/nom chambre/".
  while (p < Texte.size()) {
    int trouve = -1;
    if (Texte[p] == '/')
      for (int i = 0; i < NombreRubriques && trouve < 0; ++i)
        if (Texte.compare(p, jetons[i].size(), jetons[i]) == 0) trouve = i;
    if (trouve < 0) {
      r += Texte[p++];
      continue;
    }
    // Valeur is called at most once for a field, when its first token is met, and the escaped
    // result serves the later ones. A field that the text does not use costs no call.
    if (!calculees[trouve]) {
      std::string v;
      Valeur(trouve, v);
      valeurs[trouve] = rtf ? EchapperRTF(v) : v;
      calculees[trouve] = true;
    }
    r += valeurs[trouve];
    p += jetons[trouve].size();
  }
  return r;
}


// --- a letter ----------------------------------------------------------------------------

TCourrier::TCourrier(TComposant* AOwner) : TKOVAArticle(AOwner) {}

void TCourrier::GetNomFichier(std::string& Nom) const {
  char b[24];
  // Four digits are a minimum: Id 12345 gives "12345.crg". The longest 32-bit number takes 11
  // characters, which with ".crg" and the final zero fits in the 24 bytes.
  std::snprintf(b, sizeof b, "%04d.crg", Id);
  Nom = b;
}

void TCourrier::TTitreAncien::Lire(TLectureChamps& L) {
  // One byte, the printable characters, then the control characters after
  // them; the reading goes back to the last two of these.
  TFlux& F = L.Flux;
  F.Sauter(1);
  std::string titre;
  for (;;) {
    const uint8_t c = F.LireOctet();
    if (c <= 32 || titre.size() >= static_cast<size_t>(LongueurTexte)) break;
    titre.push_back(static_cast<char>(c));
  }
  while (F.LireOctet() < 32) {}
  // The loop above has also consumed the first byte of 32 or more. If that byte is at offset 20,
  // the position is 21 after it and 19 after the step back, on the byte just before it, where the
  // reading of the next field starts.
  F.SetPosition(F.Position() - 2);
  Titre = titre;
}

void TCourrier::TTexteRiche::Lire(TLectureChamps& L) {
  // Takes whatever is left in the stream, as no length is stored. This field must therefore stay
  // the last one in Champs.
  Lignes = TexteVersLignes(L.Flux.LireOctets(static_cast<size_t>(L.Flux.Restant())));
}

void TCourrier::TTexteRiche::Ecrire(TEcritureChamps& E) const { E.Flux.EcrireOctets(LignesVersTexte(Lignes)); }

int64_t TCourrier::TTexteRiche::Taille() const { return static_cast<int64_t>(LignesVersTexte(Lignes).size()); }

bool TCourrier::LireCourrierDepuisFlux(TFlux& F) {
  try {
    TLectureChamps l(F, VersionFichierCourante);
    Champs(l);
  } catch (const EErreurFlux&) {
    // The fields read before the error keep their new values, so a caller that gets false should
    // drop the letter.
    return false;
  }
  if (SousVersion < 2 && Objet.empty()) Objet = Code;
  return true;
}

void TCourrier::EcrireCourrierDansFlux(TFlux& F) const {
  TEcritureChamps e(F);
  e.DebutEnregistrement(*this);
  // Champs is not const because the same list of fields also serves for reading.
  const_cast<TCourrier*>(this)->Champs(e);
  e.FinEnregistrement();
}

bool TCourrier::ChargerFichier(const std::string& Chemin) {
  std::vector<uint8_t> d;
  if (LireFichierBorne(Chemin, d, TailleMaximaleFichier) != TLectureFichier::Lu) return false;
  TFluxMemoire f(d.data(), d.size());
  return LireCourrierDepuisFlux(f);
}

bool TCourrier::EnregistrerFichier(const std::string& Chemin) {
  // The layout written is the current one whatever the letter was read from, so the numbers are
  // set before the header goes out.
  Version = 1;
  SousVersion = 2;
  // The content is complete in memory before the file is opened, so a stream error leaves an
  // existing file as it was.
  TFluxMemoire m;
  try {
    EcrireCourrierDansFlux(m);
  } catch (const EErreurFlux&) {
    return false;
  }
  // Only a file that did not exist is pending: rewriting a letter that a
  // saved base already had must not make closing without saving delete it.
  const bool nouveau = !FichierExiste(Chemin);
  if (int erreur = 0; !EcrireFichierAtomique(Chemin, m.Texte(), -1, std::string(), &erreur)) {
    AfficherErreur("Ecriture du fichier impossible !\n" + LigneErreurFichier(Chemin, erreur));
    return false;
  }
  // The path is listed once the write has succeeded, and not twice. A letter that belongs to no
  // TTableCourrier is written but not listed, so no table will delete its file.
  if (Personnalise == 1 && nouveau)
    if (auto* t = dynamic_cast<TTableCourrier*>(TableProprietaire());
        t && std::find(t->FichiersEnAttente.begin(), t->FichiersEnAttente.end(), Chemin) == t->FichiersEnAttente.end())
      t->FichiersEnAttente.push_back(Chemin);
  return true;
}

void TCourrier::CopierTexte(bool VersLaListe, std::vector<std::string>& Liste) {
  if (VersLaListe)
    Texte = Liste;
  else
    Liste = Texte;
}

// Id, the versions, Reserve and Personnalise are left alone: a copy made from a personalised
// letter is not marked as one until the caller does it.
void TCourrier::Copier(TCourrier* Autre) const {
  if (!Autre || Autre == this) return;
  Autre->Code = Code;
  Autre->Titre = Titre;
  Autre->AvecEntete = AvecEntete;
  Autre->Objet = Objet;
  Autre->Texte = Texte;
}

std::unique_ptr<TCourrier> TCourrier::Dupliquer(TTableCourrier* Proprietaire) const {
  auto c = std::make_unique<TCourrier>(Proprietaire);
  Copier(c.get());
  return c;
}

bool TCourrier::EstSupprimable() const {
  if (!BaseProprietaire(this)) return true;
  return !CourrierReferenceParSuivi(*this);
}

void TCourrier::ValeurRubriqueVente(int i, const TVente* Vente, std::string& Texte) const {
  // Cleared first, so a field without a value gives an empty string and its token disappears from
  // the merged text. The current date needs no sale.
  Texte.clear();
  if (i == rbDateCourante)
    Texte = DateCourte(Aujourdhui());
  else if (i > 0 && i < NombreRubriques && Vente)
    ValeurRubriqueVenteDe(i, *Vente, Texte);
}

void TCourrier::ValeurRubriqueHote(int i, const THote* Hote, std::string& Texte) const {
  Texte.clear();
  // Fields outside the guest's own range, such as rbPrixSejour (16), come out empty here.
  if (i == rbDateCourante)
    Texte = DateCourte(Aujourdhui());
  else if (i >= rbCivilite && i <= rbPays && Hote)
    ValeurRubriqueHoteDe(i, *Hote, Texte);
}

void TCourrier::FusionnerVente(const TVente* Vente) {
  // The letter's own text is overwritten and the replaced tokens are gone, so a model has to be
  // merged through a copy from Dupliquer.
  Texte = TexteVersLignes(
      FusionnerTexte(LignesVersTexte(Texte), [&](int i, std::string& V) { ValeurRubriqueVente(i, Vente, V); }));
}

void TCourrier::FusionnerHote(const THote* Hote) {
  Texte = TexteVersLignes(
      FusionnerTexte(LignesVersTexte(Texte), [&](int i, std::string& V) { ValeurRubriqueHote(i, Hote, V); }));
}

// --- the tables ---------------------------------------------------------------------------

TTableCourrier::TTableCourrier(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // This is index 0, the code order that GetCourrierTrie and RemplirCombo ask for by number.
  AjouterIndex(true, {ComparerCode});
}

TTableCourrier::~TTableCourrier() {
  for (const auto& f : FichiersEnAttente) std::remove(f.c_str());
}

TCourrier* TTableCourrier::GetCourrier(int i) const { return static_cast<TCourrier*>(ArticleParPosition(i)); }
TCourrier* TTableCourrier::GetCourrierTrie(int i) const { return static_cast<TCourrier*>(Article(i, 0, false)); }
TCourrier* TTableCourrier::GetCourrierSelectionne(int i) const {
  return static_cast<TCourrier*>(ArticleSelectionne(i));
}
TCourrier* TTableCourrier::CourrierParId(int32_t Id) const { return static_cast<TCourrier*>(ArticleParId(Id)); }

std::string TTableCourrier::DossierModeles() { return DossierDonnees() + "Courrier/"; }

bool TTableCourrier::ChargerFichier(const std::string& Chemin) {
  auto c = std::make_unique<TCourrier>(this);
  if (!c->ChargerFichier(Chemin)) return false;
  if (c->Objet.empty()) c->Objet = c->Code;
  // A letter whose Id another letter has is not added (and goes with c).
  TCourrier* lu = c.get();
  // The address was kept in lu because c is empty once moved. Any other answer from AjouterAvecId
  // means that this letter did not get in.
  return AjouterAvecId(std::move(c)) == lu;
}

void TTableCourrier::ChargerModeles() {
  const std::string dossier = DossierModeles();
  if (!DossierExiste(dossier)) {
    CreerDossier(dossier);
    return;
  }
  // The answer is ignored on purpose of the loop: a file that cannot be read is passed over and
  // the others still load.
  for (const auto& nom : FichiersSuffixe(dossier, ".crg")) ChargerFichier(dossier + nom);
}

void TTableCourrier::ChargerDossier(const std::string& Dossier) {
  if (!DossierExiste(Dossier)) return;
  const std::string d = AvecSeparateur(Dossier);
  // The suffix has no dot here, unlike that of the models.
  for (const auto& nom : FichiersSuffixe(d, "cgh")) ChargerFichier(d + nom);
}

bool TTableCourrier::Nommer(TCourrier* Courrier, const std::string& Titre, const std::string& Code) {
  const size_t Largeur = TCourrier::LongueurTexte;
  // Both lengths are checked before anything changes, so a title that is too long cannot leave a
  // new code behind.
  if (!Courrier || !TexteAccepte(Largeur, Titre) || !TexteAccepte(Largeur, Code)) return false;
  // The code is the key: its change first, so that a refused one leaves the
  // title as it was too.
  if (Courrier->Code != Code && !Courrier->ChangerCle(&TCourrier::Code, Code)) return false;
  Courrier->Titre = Titre;
  Courrier->Objet = Courrier->Code;
  return true;
}

TCourrier* TTableCourrier::AjouterModele(const std::string& Titre, const std::string& Code) {
  auto M = std::make_unique<TCourrier>(this);
  M->AvecEntete = 1;
  // Named while still outside the table: on a refusal M is destroyed here and the table has not
  // changed.
  if (!Nommer(M.get(), Titre, Code)) return nullptr;
  return Ajouter(true, std::move(M));
}

bool TTableCourrier::SupprimerModele(TCourrier* Modele) {
  if (!Modele || !Modele->EstSupprimable()) return false;
  std::string nom;
  // The path is built from the Id before Supprimer, after which Modele must no longer be used.
  Modele->GetNomFichier(nom);
  const std::string chemin = DossierModeles() + nom;
  // The file goes only with the model: a deletion the table refuses keeps
  // both.
  if (!Supprimer(Modele)) return false;
  if (FichierExiste(chemin)) std::remove(chemin.c_str());
  return true;
}

void TTableCourrier::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  Combo.Ajouter("aucun");
  // "aucun" takes item 0, so the letter at rank i in code order is item i + 1.
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TCourrier*>(a)->Code);
  Combo.IndexElement = 0;
}

bool TTableCourrier::LireFlux(TFlux& F, int32_t& Nombre) {
  // Articles run in Id order, so the last one has the highest Id. It is taken before the base
  // class reads the header: with letters up to 7 loaded and 5 in the header, DernierId ends at 7.
  const int32_t present = Articles.empty() ? 0 : Articles.back()->Id;
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  // The letters themselves are in their files; an Id already given to a
  // letter loaded here is never given again.
  DernierId = std::max(DernierId, present);
  return true;
}

bool TTableCourrier::EcrireFlux(TFlux& F) { return TTableArticle::EcrireFlux(F); }

void TTableCourrier::ValiderFichiersEnAttente() { FichiersEnAttente.clear(); }
