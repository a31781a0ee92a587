#include "model/ParametreCFG.h"

#include <sys/stat.h>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/OperationsFichier.h"
#include "LibKOVA/core/Texte.h"
#include "model/CleInstallation.h"
#include "model/FluxTable.h"
#include "model/LignesTexte.h"

namespace {

const char* const ErreurLectureParametreCFG = "WinFormulaire : Erreur de lecture";
const char* const ErreurEcritureParametreCFG = "WinFormulaire : Erreur d'écriture";

// Labels of the key streams of the two secrets of the file.
constexpr std::string_view EtiquetteSauvegarde = "KOVA_CG.cfg/MotDePasseSauvegarde";
constexpr std::string_view EtiquetteSMTP = "KOVA_CG.cfg/MotDePasseSMTP";

const std::array<std::string, TRegleFormulaire::NombreMotsCles>& MotsClesDefaut() {
  static const std::array<std::string, TRegleFormulaire::NombreMotsCles> m = {
      CP("Civ. :"),        CP("Nom :"),         CP("Prénom :"),     CP("Société :"), CP("Adresse :"),
      CP("Code postal :"), CP("Ville :"),       CP("Pays :"),       CP("Tél 1 :"),   CP("Tél 2 :"),
      CP("Fax :"),         CP("Mail :"),        CP("Arrivée :"),    CP("Départ :"),  CP("Nb. Nuitées :"),
      CP("Nb. Adultes :"), CP("Nb. Enfants :"), CP("Nb. Offerts :")};
  return m;
}

int ComparerNomRegle(const TKOVAArticle* A, const TKOVAArticle* B) {
  const std::string a = MajusculesAZ(static_cast<const TRegleFormulaire*>(A)->Nom);
  const std::string b = MajusculesAZ(static_cast<const TRegleFormulaire*>(B)->Nom);
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A text whose byte length is stored earlier in the record.
struct TTexteDeLongueur {
  std::string& Texte;
  const int32_t& Longueur;
  void Lire(TLectureChamps& L) {
    L.Flux.VerifierNombre(Longueur, 1);
    Texte = L.Flux.LireOctets(static_cast<size_t>(Longueur));
  }
  void Ecrire(TEcritureChamps& E) const { E.Flux.EcrireOctets(Texte); }
  int64_t Taille() const { return static_cast<int64_t>(Texte.size()); }
};

// The letterhead inside the file.
struct TPartieEntete {
  TypeEnteteCourrier& Entete;
  void Lire(TLectureChamps& L) {
    if (!Entete.LireFlux(L.Flux)) throw EErreurLecture();
  }
  void Ecrire(TEcritureChamps& E) const {
    try {
      if (!Entete.EcrireFlux(E.Flux)) throw EErreurEcriture();
    } catch (const EOperationInvalide&) {
      throw EErreurEcriture();
    }
  }
  int64_t Taille() const {
    TFluxMemoire m;
    TEcritureChamps e(m);
    Ecrire(e);
    return static_cast<int64_t>(m.Texte().size());
  }
};

}  // namespace

// The file's fields, declared once (read, written and sized from this one
// list). Version and sub-version come first and decide the rest: from
// version 2 four footers (the credit notes' besides) and no padding; in
// version 1, padding after some bytes, and the VAT mention only from
// sub-version 9. The two secrets stand as stored (masked from
// SousVersionSecrets on); the footers' lengths come before the texts.
struct TParametreCFG::TDisposition {
  TParametreCFG& P;
  std::string Sauvegarde, SMTP;
  int32_t Longueurs[4] = {};
  std::string Pieds[4];

  template <class V>
  void Champs(V& v) {
    v.Int32(P.Version);
    v.Int32(P.SousVersion);
    v.Variable(TTableImbriquee{P.Regles});
    v.Variable(TPartieEntete{P.EnteteCourrier});
    v.Chaine(Sauvegarde, 40);
    v.Octet(P.SauvegardeAutomatique);
    v.Chaine(P.ServeurSMTP, 255);
    v.Chaine(P.UtilisateurSMTP, 255);
    v.Chaine(SMTP, 255);
    v.Int32(P.PortSMTP);
    v.Octet(P.Authentification);
    v.Chaine(P.MentionCCI, 50);
    v.Chaine(P.MentionAPE, 50);
    v.Chaine(P.MentionTVAIntra, 50);
    v.Chaine(P.MentionSiret, 50);
    v.Chaine(P.MentionStatut, 50);
    const bool v2 = P.Version >= 2;
    v.Octet(P.FactureEconomique);
    if (!v2) v.Ignorer(3);
    v.Octet(P.PapierPerso);
    if (!v2) v.Ignorer(1);
    v.Int16(P.MargeHaute);
    v.Int16(P.MargeBasse);
    if (!v2) v.Ignorer(4);
    v.Octet(P.AvecTitresBlocs);
    v.Octet(P.AvecTotauxPartiels);
    v.Octet(P.FrequenceSauvegardeTemporaire);
    v.Octet(P.TypeEtablissement);
    v.Octet(P.DecalagePlanning);
    const int pieds = v2 ? 4 : 3;
    for (int i = 0; i < pieds; ++i) v.Int32(Longueurs[i]);
    if (v2 || P.SousVersion >= 9) v.Chaine(P.MentionTVA, TParametreCFG::LongueurMentionTVA);
    for (int i = 0; i < pieds; ++i) v.Variable(TTexteDeLongueur{Pieds[i], Longueurs[i]});
  }

  std::vector<std::string>* Lignes(int i) const {
    std::vector<std::string>* l[4] = {&P.PiedFacture, &P.PiedFactureCoffret, &P.PiedFacturePartenaire,
                                      &P.PiedFactureAvoir};
    return l[i];
  }
};

// --- rules of the booking import ---------------------------------------------------

TRegleFormulaire::TRegleFormulaire(TComposant* AOwner) : TKOVAArticle(AOwner), MotsCles(MotsClesDefaut()) {}

void TRegleFormulaire::MotCle(int i, std::string& Texte) const {
  Texte = (i >= 0 && i < NombreMotsCles) ? MotsCles[static_cast<size_t>(i)] : std::string();
}

bool TRegleFormulaire::SetMotCle(int i, const std::string& Texte) {
  if (i < 0 || i >= NombreMotsCles || !TexteAccepte(LongueurMotCle, Texte)) return false;
  if (MotsCles[static_cast<size_t>(i)] == Texte) return true;
  MotsCles[static_cast<size_t>(i)] = Texte;
  if (TBase* b = BaseProprietaire(this)) b->SetModifie(false);
  return true;
}

TTableRegleFormulaire::TTableRegleFormulaire(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {ComparerNomRegle});
}

TRegleFormulaire* TTableRegleFormulaire::Regle(int i) const {
  return static_cast<TRegleFormulaire*>(ArticleParPosition(i));
}
TRegleFormulaire* TTableRegleFormulaire::RegleTriee(int i) const {
  return static_cast<TRegleFormulaire*>(Article(i, 0, false));
}
TRegleFormulaire* TTableRegleFormulaire::RegleSelectionnee(int i) const {
  return static_cast<TRegleFormulaire*>(ArticleSelectionne(i));
}

bool TTableRegleFormulaire::AjouterRegle(const std::string& Nom, bool* TropLong) {
  const bool admis = TexteAccepte(TRegleFormulaire::LongueurNom, Nom);
  if (TropLong) *TropLong = !admis;
  if (!admis) return false;
  auto r = std::make_unique<TRegleFormulaire>(this);
  r->Nom = Nom;
  return Ajouter(true, std::move(r)) != nullptr;
}

bool TTableRegleFormulaire::AjouterRegleDefaut() { return AjouterRegle(CP("Régle ") + std::to_string(Nombre() + 1)); }

TEcritureTexte TTableRegleFormulaire::RenommerRegle(TRegleFormulaire* R, const std::string& Nom) {
  if (!TexteAccepte(TRegleFormulaire::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(ChangerCle(R, &TRegleFormulaire::Nom, Nom));
}

bool TTableRegleFormulaire::SupprimerRegle(TRegleFormulaire* R) { return Supprimer(R); }

int64_t TTableRegleFormulaire::TailleFlux() { return flux_table::TailleTable<TRegleFormulaire>(*this); }

bool TTableRegleFormulaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRegleFormulaire>(*this, F, Nombre, {ErreurLectureParametreCFG, false});
}

bool TTableRegleFormulaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRegleFormulaire>(*this, F, ErreurEcritureParametreCFG, false);
}

// --- the configuration --------------------------------------------------------------

TParametreCFG::TParametreCFG(TComposant* AOwner) : TBase(AOwner) {}

size_t TParametreCFG::LongueurTexte(std::string TParametreCFG::*Champ) {
  for (auto M : {&TParametreCFG::MentionCCI, &TParametreCFG::MentionAPE, &TParametreCFG::MentionTVAIntra,
                 &TParametreCFG::MentionSiret, &TParametreCFG::MentionStatut})
    if (M == Champ) return LongueurMention;
  for (auto M : {&TParametreCFG::ServeurSMTP, &TParametreCFG::UtilisateurSMTP, &TParametreCFG::MotDePasseSMTP})
    if (M == Champ) return LongueurSMTP;
  if (Champ == &TParametreCFG::MentionTVA) return LongueurMentionTVA;
  return 0;
}

bool TParametreCFG::SetTexte(std::string TParametreCFG::*Champ, const std::string& Texte) {
  const size_t Largeur = LongueurTexte(Champ);
  if (Largeur == 0 || !TexteAccepte(Largeur, Texte)) return false;
  this->*Champ = Texte;
  return true;
}

namespace {

// Writes the configuration as Enregistrer says; on a failure to put the
// file in place, Echec says what stood in the way (no Chemin when the
// content itself could not be made).
bool EcrireConfiguration(TParametreCFG& C, TEchecFichier& Echec) {
  Echec = TEchecFichier{};
  TFluxMemoire m;
  try {
    if (!C.EcrireCFGDansFlux(m)) return false;
  } catch (const EErreurFlux&) {
    return false;
  } catch (const EOperationInvalide&) {
    return false;
  }
  const std::string chemin = TParametreCFG::CheminFichier();
  const std::string bak = DossierReglages() + TParametreCFG::NomFichierBAK;
  // The settings folder may not be made yet on a first start.
  if (const std::string dossier = ExtraireDossier(chemin); !dossier.empty() && !DossierExiste(dossier))
    CreerDossier(dossier);
  const std::string texte = m.Texte();
  if (!EcrireEnPlace(chemin, chemin + ".tmp~", texte.data(), texte.size(), 0600, bak, Echec)) return false;
  // A file left over from an older program may have been readable by
  // others; the new one and its copy hold secrets and are the owner's only.
  ::chmod(chemin.c_str(), 0600);
  if (FichierExiste(bak)) ::chmod(bak.c_str(), 0600);
  C.Modifie = 0;
  return true;
}

}  // namespace

TParametreCFG::~TParametreCFG() {
  // The box names the file that stood in the way, as a data file's box
  // does: the previous file kept as the ".bak~" among them.
  if (TEchecFichier echec; Modifie && !EcrireConfiguration(*this, echec)) {
    std::string Message = MessageEcritureCFG;
    if (!echec.Chemin.empty()) Message += "\n" + echec.Ligne();
    AfficherErreur(Message);
  }
}

std::string TParametreCFG::CheminFichier() { return DossierReglages() + NomFichierCFG; }

void TParametreCFG::SetFactureEconomique(uint8_t V) {
  if (FactureEconomique != V) {
    FactureEconomique = V;
    SetModifie(false);
  }
}
void TParametreCFG::SetPapierPerso(uint8_t V) {
  if (PapierPerso != V) {
    PapierPerso = V;
    SetModifie(false);
  }
}
void TParametreCFG::SetDecalagePlanning(uint8_t V) {
  if (DecalagePlanning != V) {
    DecalagePlanning = V;
    SetModifie(false);
  }
}
void TParametreCFG::SetAvecTitresBlocs(uint8_t V) {
  if (AvecTitresBlocs != V) {
    AvecTitresBlocs = V;
    SetModifie(false);
  }
}
void TParametreCFG::SetAvecTotauxPartiels(uint8_t V) {
  if (AvecTotauxPartiels != V) {
    AvecTotauxPartiels = V;
    SetModifie(false);
  }
}
void TParametreCFG::SetMargeHaute(int16_t V) {
  if (MargeHaute != V) {
    MargeHaute = V;
    SetModifie(false);
  }
}
void TParametreCFG::SetMargeBasse(int16_t V) {
  if (MargeBasse != V) {
    MargeBasse = V;
    SetModifie(false);
  }
}

bool TParametreCFG::SetMotDePasseSauvegarde(const std::string& Code) {
  if (!TexteAccepte(LongueurMotDePasseSauvegarde, Code)) return false;
  std::string dossier;
  TCryptageChaine().Dechiffrer(Code, dossier);
  // Forty characters of code give twenty of folder at most.
  DossierSauvegarde = dossier;
  MotDePasseSauvegarde = DossierSauvegarde.empty() ? std::string() : Code;
  return true;
}

bool TParametreCFG::MessagerieComplete() const {
  if (PortSMTP <= 0 || Blanc(UtilisateurSMTP) || Blanc(ServeurSMTP) || Blanc(EnteteCourrier.Mail)) return false;
  return !Authentification || !Blanc(MotDePasseSMTP);
}

bool TParametreCFG::LireTexte(TFlux& F, std::string& Texte, int32_t Longueur) {
  try {
    F.VerifierNombre(Longueur, 1);
    Texte = F.LireOctets(static_cast<size_t>(Longueur));
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TParametreCFG::Charger() {
  const std::string chemin = CheminFichier();
  if (!FichierExiste(chemin)) {
    Regles.AjouterRegleDefaut();
    // The installation's key is made at the first start, before any secret
    // is typed.
    TCleInstallation cle;
    LireCleInstallation(cle, true);
    // A first start: the defaults are kept and written when the
    // configuration is freed, so that the next start finds its file.
    Modifie = 1;
    return true;
  }
  try {
    TFluxFichier f(chemin, TFluxFichier::Lecture);
    return LireCFGDepuisFlux(f);
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TParametreCFG::LireCFGDepuisFlux(TFlux& F) {
  bool ok = false;
  TDisposition d{*this, {}, {}, {}, {}};
  try {
    Regles.Vider();
    // Version 1 before sub-version 9 has no VAT mention: the default stays.
    MentionTVA = MentionTVADefaut;
    TLectureChamps l(F, VersionFichierCourante);
    d.Champs(l);
    const bool chiffres = Version >= 2 && SousVersion >= SousVersionSecrets;
    MotDePasseSauvegarde = LireSecret(d.Sauvegarde, EtiquetteSauvegarde, chiffres);
    MotDePasseSMTP = LireSecret(d.SMTP, EtiquetteSMTP, chiffres);
    for (int i = 0; i < (Version >= 2 ? 4 : 3); ++i) *d.Lignes(i) = TexteVersLignes(d.Pieds[i]);
    ok = true;
  } catch (const EErreurFlux&) {
    ok = false;
  } catch (const EOperationInvalide&) {
    ok = false;
  }
  if (!MotDePasseSauvegarde.empty()) {
    std::string dossier;
    TCryptageChaine().Dechiffrer(MotDePasseSauvegarde, dossier);
    DossierSauvegarde = Couper(dossier, 40);
  }
  return ok;
}

std::string TParametreCFG::LireSecret(const std::string& Lu, std::string_view Etiquette, bool Chiffre) {
  if (!Chiffre || Lu.empty()) return Lu;
  TCleInstallation cle;
  // Without the key it was made with, a secret cannot be read back: it is
  // typed again.
  if (!LireCleInstallation(cle, false)) return std::string();
  return MasquerSecret(cle, Etiquette, Lu);
}

bool TParametreCFG::EcrireCFGDansFlux(TFlux& F) {
  TDisposition d{*this, {}, {}, {}, {}};
  d.Sauvegarde = MotDePasseSauvegarde;
  d.SMTP = MotDePasseSMTP;
  if (!d.Sauvegarde.empty() || !d.SMTP.empty()) {
    TCleInstallation cle;
    if (!LireCleInstallation(cle, true)) return false;
    d.Sauvegarde = MasquerSecret(cle, EtiquetteSauvegarde, Couper(d.Sauvegarde, 40));
    d.SMTP = MasquerSecret(cle, EtiquetteSMTP, Couper(d.SMTP, 255));
  }
  for (int i = 0; i < 4; ++i) {
    d.Pieds[i] = LignesVersTexte(*d.Lignes(i));
    if (d.Pieds[i].size() > static_cast<size_t>(INT32_MAX)) throw EErreurEcriture();
    d.Longueurs[i] = static_cast<int32_t>(d.Pieds[i].size());
  }
  Version = 2;
  SousVersion = SousVersionSecrets;
  TEcritureChamps e(F);
  d.Champs(e);
  return true;
}

bool TParametreCFG::Enregistrer() {
  TEchecFichier echec;
  return EcrireConfiguration(*this, echec);
}
