#include "model/ParametreCFG.h"

#include <sys/stat.h>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "model/CleInstallation.h"
#include "model/FluxTable.h"
#include "model/LignesTexte.h"

namespace {

const char* const ErreurLecture = "WinFormulaire : Erreur de lecture";
const char* const ErreurEcriture = "WinFormulaire : Erreur d'écriture";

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

bool Blanc(const std::string& Texte) { return Rogner(Texte).empty(); }

}  // namespace

// --- rules of the booking import ---------------------------------------------------

TRegleFormulaire::TRegleFormulaire(TComposant* AOwner) : TKOVAArticle(AOwner), MotsCles(MotsClesDefaut()) {}

void TRegleFormulaire::MotCle(int i, std::string& Texte) const {
  Texte = (i >= 0 && i < NombreMotsCles) ? MotsCles[static_cast<size_t>(i)] : std::string();
}

void TRegleFormulaire::SetMotCle(int i, const std::string& Texte) {
  if (i < 0 || i >= NombreMotsCles) return;
  const std::string v = Couper(Texte, LongueurMotCle);
  if (MotsCles[static_cast<size_t>(i)] == v) return;
  MotsCles[static_cast<size_t>(i)] = v;
  if (TBase* b = BaseProprietaire(this)) b->SetModifie(false);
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

bool TTableRegleFormulaire::AjouterRegle(const std::string& Nom) {
  auto r = std::make_unique<TRegleFormulaire>(this);
  r->Nom = Couper(Nom, TRegleFormulaire::LongueurNom);
  return Ajouter(true, std::move(r)) != nullptr;
}

bool TTableRegleFormulaire::AjouterRegleDefaut() { return AjouterRegle(CP("Régle ") + std::to_string(Nombre() + 1)); }

bool TTableRegleFormulaire::RenommerRegle(TRegleFormulaire* R, const std::string& Nom) {
  return ChangerCle(R, &TRegleFormulaire::Nom, Couper(Nom, TRegleFormulaire::LongueurNom));
}

bool TTableRegleFormulaire::SupprimerRegle(TRegleFormulaire* R) { return Supprimer(R); }

int64_t TTableRegleFormulaire::TailleFlux() { return flux_table::TailleTable<TRegleFormulaire>(*this); }

bool TTableRegleFormulaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRegleFormulaire>(*this, F, Nombre, {ErreurLecture, false});
}

bool TTableRegleFormulaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRegleFormulaire>(*this, F, ErreurEcriture, false);
}

// --- the configuration --------------------------------------------------------------

TParametreCFG::TParametreCFG(TComposant* AOwner) : TBase(AOwner) {}

TParametreCFG::~TParametreCFG() {
  if (Modifie && !Enregistrer()) AfficherErreur(MessageEcritureCFG);
}

std::string TParametreCFG::CheminFichier() { return DossierProgramme() + NomFichierCFG; }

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

void TParametreCFG::SetMotDePasseSauvegarde(const std::string& Code) {
  const std::string code = Couper(Code, 40);
  std::string dossier;
  TCryptageChaine().Dechiffrer(code, dossier);
  DossierSauvegarde = Couper(dossier, 40);
  MotDePasseSauvegarde = DossierSauvegarde.empty() ? std::string() : code;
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
  try {
    Version = F.LireInt32();
    SousVersion = F.LireInt32();
    Regles.Vider();
    const bool chiffres = Version >= 2 && SousVersion >= SousVersionSecrets;
    if (Version >= 2) {
      ok = LireVersion2(F, chiffres);
    } else if (SousVersion >= 9) {
      ok = LireVersion1(F, true);
    } else {
      MentionTVA = MentionTVADefaut;
      ok = LireVersion1(F, false);
    }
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

std::string TParametreCFG::LireSecret(TFlux& F, int Largeur, std::string_view Etiquette, bool Chiffre) {
  const std::string lu = F.LireChaine(Largeur);
  if (!Chiffre || lu.empty()) return lu;
  TCleInstallation cle;
  // Without the key it was made with, a secret cannot be read back: it is
  // typed again.
  if (!LireCleInstallation(cle, false)) return std::string();
  return MasquerSecret(cle, Etiquette, lu);
}

// Rules, letterhead, then the fields that every layout shares up to the
// legal mentions.
bool TParametreCFG::LireCommun(TFlux& F, bool Chiffres) {
  int32_t n = 0;
  if (!Regles.LireFlux(F, n)) return false;
  if (!EnteteCourrier.LireFlux(F)) return false;
  MotDePasseSauvegarde = LireSecret(F, 40, EtiquetteSauvegarde, Chiffres);
  SauvegardeAutomatique = F.LireOctet();
  ServeurSMTP = F.LireChaine(255);
  UtilisateurSMTP = F.LireChaine(255);
  MotDePasseSMTP = LireSecret(F, 255, EtiquetteSMTP, Chiffres);
  PortSMTP = F.LireInt32();
  Authentification = F.LireOctet();
  MentionCCI = F.LireChaine(50);
  MentionAPE = F.LireChaine(50);
  MentionTVAIntra = F.LireChaine(50);
  MentionSiret = F.LireChaine(50);
  MentionStatut = F.LireChaine(50);
  return true;
}

bool TParametreCFG::LireVersion2(TFlux& F, bool Chiffres) {
  if (!LireCommun(F, Chiffres)) return false;
  FactureEconomique = F.LireOctet();
  PapierPerso = F.LireOctet();
  MargeHaute = F.LireInt16();
  MargeBasse = F.LireInt16();
  AvecTitresBlocs = F.LireOctet();
  AvecTotauxPartiels = F.LireOctet();
  FrequenceSauvegardeTemporaire = F.LireOctet();
  TypeEtablissement = F.LireOctet();
  DecalagePlanning = F.LireOctet();
  int32_t l[4];
  for (int32_t& x : l) x = F.LireInt32();
  MentionTVA = F.LireChaine(255);
  std::vector<std::string>* pieds[4] = {&PiedFacture, &PiedFactureCoffret, &PiedFacturePartenaire, &PiedFactureAvoir};
  for (int i = 0; i < 4; ++i) {
    std::string t;
    if (!LireTexte(F, t, l[i])) return false;
    *pieds[i] = TexteVersLignes(t);
  }
  return true;
}

bool TParametreCFG::LireVersion1(TFlux& F, bool AvecMentionTVA) {
  if (!LireCommun(F, false)) return false;
  FactureEconomique = F.LireOctet();
  F.Sauter(3);
  PapierPerso = F.LireOctet();
  F.Sauter(1);
  MargeHaute = F.LireInt16();
  MargeBasse = F.LireInt16();
  F.Sauter(4);
  AvecTitresBlocs = F.LireOctet();
  AvecTotauxPartiels = F.LireOctet();
  FrequenceSauvegardeTemporaire = F.LireOctet();
  TypeEtablissement = F.LireOctet();
  DecalagePlanning = F.LireOctet();
  int32_t l[3];
  for (int32_t& x : l) x = F.LireInt32();
  if (AvecMentionTVA) MentionTVA = F.LireChaine(255);
  std::vector<std::string>* pieds[3] = {&PiedFacture, &PiedFactureCoffret, &PiedFacturePartenaire};
  for (int i = 0; i < 3; ++i) {
    std::string t;
    if (!LireTexte(F, t, l[i])) return false;
    *pieds[i] = TexteVersLignes(t);
  }
  return true;
}

bool TParametreCFG::EcrireCFGDansFlux(TFlux& F) {
  std::string sauvegarde = MotDePasseSauvegarde, smtp = MotDePasseSMTP;
  if (!sauvegarde.empty() || !smtp.empty()) {
    TCleInstallation cle;
    if (!LireCleInstallation(cle, true)) return false;
    sauvegarde = MasquerSecret(cle, EtiquetteSauvegarde, Couper(sauvegarde, 40));
    smtp = MasquerSecret(cle, EtiquetteSMTP, Couper(smtp, 255));
  }
  const std::string textes[4] = {LignesVersTexte(PiedFacture), LignesVersTexte(PiedFactureCoffret),
                                 LignesVersTexte(PiedFacturePartenaire), LignesVersTexte(PiedFactureAvoir)};
  for (const auto& t : textes)
    if (t.size() > static_cast<size_t>(INT32_MAX)) throw EErreurEcriture();
  Version = 2;
  SousVersion = SousVersionSecrets;
  F.EcrireInt32(Version);
  F.EcrireInt32(SousVersion);
  if (!Regles.EcrireFlux(F)) throw EErreurEcriture();
  try {
    if (!EnteteCourrier.EcrireFlux(F)) throw EErreurEcriture();
  } catch (const EOperationInvalide&) {
    throw EErreurEcriture();
  }
  F.EcrireChaine(sauvegarde, 40);
  F.EcrireOctet(SauvegardeAutomatique);
  F.EcrireChaine(ServeurSMTP, 255);
  F.EcrireChaine(UtilisateurSMTP, 255);
  F.EcrireChaine(smtp, 255);
  F.EcrireInt32(PortSMTP);
  F.EcrireOctet(Authentification);
  F.EcrireChaine(MentionCCI, 50);
  F.EcrireChaine(MentionAPE, 50);
  F.EcrireChaine(MentionTVAIntra, 50);
  F.EcrireChaine(MentionSiret, 50);
  F.EcrireChaine(MentionStatut, 50);
  F.EcrireOctet(FactureEconomique);
  F.EcrireOctet(PapierPerso);
  F.EcrireInt16(MargeHaute);
  F.EcrireInt16(MargeBasse);
  F.EcrireOctet(AvecTitresBlocs);
  F.EcrireOctet(AvecTotauxPartiels);
  F.EcrireOctet(FrequenceSauvegardeTemporaire);
  F.EcrireOctet(TypeEtablissement);
  F.EcrireOctet(DecalagePlanning);
  for (const auto& t : textes) F.EcrireInt32(static_cast<int32_t>(t.size()));
  F.EcrireChaine(MentionTVA, 255);
  for (const auto& t : textes) F.EcrireOctets(t);
  return true;
}

bool TParametreCFG::Enregistrer() {
  TFluxMemoire m;
  try {
    if (!EcrireCFGDansFlux(m)) return false;
  } catch (const EErreurFlux&) {
    return false;
  } catch (const EOperationInvalide&) {
    return false;
  }
  const std::string chemin = CheminFichier();
  const std::string bak = DossierProgramme() + NomFichierBAK;
  if (!EcrireFichierAtomique(chemin, m.Texte(), 0600, bak)) return false;
  // A file left over from an older program may have been readable by
  // others; the new one and its copy hold secrets and are the owner's only.
  ::chmod(chemin.c_str(), 0600);
  if (FichierExiste(bak)) ::chmod(bak.c_str(), 0600);
  Modifie = 0;
  return true;
}
