#include "model/ParametreLOG.h"

#include <sys/stat.h>

#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "model/CleInstallation.h"
#include "model/FluxTable.h"

namespace {

constexpr std::string_view EtiquetteServeur = "KOVAConnect.log/Serveur";
constexpr std::string_view EtiquetteUtilisateur = "KOVAConnect.log/Utilisateur";
constexpr std::string_view EtiquetteMotDePasse = "KOVAConnect.log/MotDePasse";

constexpr int32_t VersionLOG = 3;

// The file's record, its fields declared once (read, written and sized from
// this one list): the version, the sub-version (from SousVersionSecrets on,
// the texts are masked with the installation key), the server, user and
// password as string[40] (enciphered), then the offline byte from version
// 2 and the passive-mode byte from version 3.
struct TEnregistrementLOG {
  int32_t Version = VersionLOG;
  int32_t SousVersion = TParametreLOG::SousVersionSecrets;
  std::string Textes[3];
  uint8_t HorsConnexion = 0;
  uint8_t Passif = 0;

  template <class V>
  void Champs(V& v) {
    v.Int32(Version);
    v.Int32(SousVersion);
    for (std::string& t : Textes) v.Chaine(t, 40);
    if (Version > 1) v.Octet(HorsConnexion);
    if (Version > 2) v.Octet(Passif);
  }
};

}  // namespace

TParametreLOG::TParametreLOG(TComposant* AOwner) : TBase(AOwner) {
  SurModifie = [this](TBase* Sender, bool Structure) { SurModification(Sender, Structure); };
}

TParametreLOG::~TParametreLOG() {
  SurModifie = nullptr;
  if (Modifie) Enregistrer();
}

std::string TParametreLOG::CheminFichier() { return DossierReglages() + NomFichierLOG; }

bool TParametreLOG::TexteConnexionValide(const std::string& Texte) {
  return Texte.size() <= static_cast<size_t>(LongueurMaxTexte);
}

namespace {
bool Fixer(TParametreLOG& P, std::string& Champ, const std::string& Valeur) {
  if (!TParametreLOG::TexteConnexionValide(Valeur)) return false;
  if (Champ != Valeur) {
    Champ = Valeur;
    P.SetModifie(false);
  }
  return true;
}
}  // namespace

bool TParametreLOG::SetServeur(const std::string& V) { return Fixer(*this, Serveur, V); }
bool TParametreLOG::SetUtilisateur(const std::string& V) { return Fixer(*this, Utilisateur, V); }
bool TParametreLOG::SetMotDePasse(const std::string& V) { return Fixer(*this, MotDePasse, V); }

void TParametreLOG::SurModification(TBase*, bool) {
  Modifie = 0;
  // A failed write keeps the change pending: it is tried again at the next
  // change and when the parameters are freed.
  if (!Enregistrer()) Modifie = 1;
}

bool TParametreLOG::EstComplet() const { return !Serveur.empty() && !Utilisateur.empty() && !MotDePasse.empty(); }

bool TParametreLOG::Charger() {
  const std::string chemin = CheminFichier();
  // A first start has no file yet: nothing to report, the defaults stay
  // (offline) and the file is written when the parameters are freed.
  if (!FichierExiste(chemin)) {
    Modifie = 1;
    return true;
  }
  bool ok = false;
  try {
    TFluxFichier f(chemin, TFluxFichier::Lecture);
    ok = LireLOGDepuisFlux(f);
  } catch (const EErreurFlux&) {
    ok = false;
  }
  if (!ok) AfficherErreur("Lecture des paramètres de connexion impossible !");
  return ok;
}

bool TParametreLOG::LireLOGDepuisFlux(TFlux& F) {
  // The bytes an older version lacks keep the values in force.
  TEnregistrementLOG e;
  e.HorsConnexion = HorsConnexion;
  e.Passif = Passif;
  try {
    TLectureChamps l(F, VersionFichierCourante);
    e.Champs(l);
  } catch (const EErreurFlux&) {
    return false;
  }
  const std::string* textes = e.Textes;
  const bool chiffres = e.SousVersion >= SousVersionSecrets;
  TCleInstallation cle{};
  const bool avecCle = chiffres && LireCleInstallation(cle, false);
  const std::string_view etiquettes[3] = {EtiquetteServeur, EtiquetteUtilisateur, EtiquetteMotDePasse};
  std::string* champs[3] = {&Serveur, &Utilisateur, &MotDePasse};
  const TCryptageChaine cryptage;
  for (int i = 0; i < 3; ++i) {
    std::string clair;
    cryptage.Dechiffrer(textes[i], clair);
    // Without the key they were made with, the texts cannot be read back.
    if (chiffres) clair = avecCle ? MasquerSecret(cle, etiquettes[i], clair) : std::string();
    *champs[i] = Couper(clair, 40);
  }
  HorsConnexion = e.HorsConnexion;
  Passif = e.Passif;
  return true;
}

bool TParametreLOG::EcrireLOGDansFlux(TFlux& F) const {
  TCleInstallation cle{};
  if ((!Serveur.empty() || !Utilisateur.empty() || !MotDePasse.empty()) && !LireCleInstallation(cle, true))
    return false;
  const std::string_view etiquettes[3] = {EtiquetteServeur, EtiquetteUtilisateur, EtiquetteMotDePasse};
  const std::string* champs[3] = {&Serveur, &Utilisateur, &MotDePasse};
  const TCryptageChaine cryptage;
  TEnregistrementLOG e;
  for (int i = 0; i < 3; ++i)
    cryptage.Chiffrer(MasquerSecret(cle, etiquettes[i], Couper(*champs[i], LongueurMaxTexte)), e.Textes[i]);
  e.HorsConnexion = HorsConnexion;
  e.Passif = Passif;
  TEcritureChamps w(F);
  e.Champs(w);
  return true;
}

bool TParametreLOG::Enregistrer() {
  TFluxMemoire m;
  bool ok = false;
  try {
    ok = EcrireLOGDansFlux(m);
  } catch (const EErreurFlux&) {
    ok = false;
  }
  const std::string chemin = CheminFichier();
  if (ok) ok = EcrireFichierAtomique(chemin, m.Texte(), 0600);
  if (!ok) {
    AfficherErreur("Ecriture des paramètres de connexion impossible !");
    return false;
  }
  ::chmod(chemin.c_str(), 0600);
  Modifie = 0;
  return true;
}
