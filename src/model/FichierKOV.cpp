// The ".kov" data file: its frame (signature, header, settings), reading
// with the layouts of every accepted version and the upgrade of older files,
// writing, saving without ever losing the previous file, temporary copies.

#include "model/FichierKOV.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Courrier.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/RelationVente4999.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"

TLectureFichier LireFichierBorne(const std::string& Chemin, std::vector<uint8_t>& Donnees, int64_t Limite) {
  Donnees.clear();
  const int f = ::open(Chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (f < 0) return TLectureFichier::Absent;
  struct stat st {};
  if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(f);
    return TLectureFichier::Absent;
  }
  if (st.st_size > Limite) {
    ::close(f);
    return TLectureFichier::TropGrand;
  }
  Donnees.resize(static_cast<size_t>(st.st_size));
  size_t lu = 0;
  while (lu < Donnees.size()) {
    const ssize_t n = ::read(f, Donnees.data() + lu, Donnees.size() - lu);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the file shrank meanwhile: keep what was there
    lu += static_cast<size_t>(n);
  }
  Donnees.resize(lu);
  ::close(f);
  return TLectureFichier::Lu;
}

// --- messages -------------------------------------------------------------------------------

namespace {

const char* const MsgNonReconnu = "Ce fichier n'est pas reconnu par KOVA.";
const char* const MsgErreurLecture = "Erreur de lecture.\nContactez Tesmora pour plus de détails.";
const char* const MsgVersion =
    "Lecture impossible.\nLa version de ce fichier n'est plus compatible avec la version actuelle.\n"
    "Contactez Tesmora pour plus de détails.";
const char* const MsgExemple1 =
    "Ce fichier est fourni à titre d'exemple. Vous pouvez le modifier, mais jamais l'enregistrer.";
const char* const MsgExemple2 =
    "Pour débuter, cliquez sur le bouton 'Comptabilité' pour afficher la liste des recettes.\n"
    "Sélectionnez une ligne de la liste et cliquez sur le bouton 'Modifier' afin d'analyser les exemples mis à "
    "votre disposition";
const char* const MsgEchecTentatives = "Echec de l'écriture du fichier après 3 tentatives.";
const char* const MsgContact = "Contactez Tesmora pour plus d'informations.";
const char* const MsgEchecEcriture = "Echec de l'écriture du fichier.";
const char* const MsgLectureSeule = "Fichier en lecture seule";
const char* const MsgEchecTemporaire = "Echec de l'enregistrement.";

constexpr int NombreTentatives = 3;

// A creation date that a day number can hold, its year + 40 included.
bool DateCreationValide(TDateHeure D) {
  return std::isfinite(D) && D >= EncoderDate(1601, 1, 1) && D < EncoderDate(9959, 12, 31) + 1.0;
}

}  // namespace

// --- the frame -----------------------------------------------------------------------------

bool TKOVABase::EcrireSignature(TFlux& F) {
  try {
    F.EcrireWord(SignatureFichier);
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

void TKOVABase::PreparerEntete() {
  Version = VersionFichierCourante;
  EnteteDateCreation = std::trunc(DateCreation);
  EnteteDateModification = std::trunc(DateModification);
  EnteteFichierOrdinaire = SuiviActif;
}

bool TKOVABase::EcrireEntete(TFlux& F) {
  PreparerEntete();
  try {
    F.EcrireInt32(Version.Majeur);
    F.EcrireInt32(Version.Mineur);
    F.EcrireInt32(Version.Revision);
    F.EcrireInt32(Version.Construction);
    F.EcrireOctet(EnteteFichierOrdinaire);
    F.Ecrire(EnteteRembourrage, sizeof EnteteRembourrage);
    F.EcrireDouble(EnteteDateCreation);
    F.EcrireDouble(EnteteDateModification);
    F.Ecrire(EnteteReserve, sizeof EnteteReserve);
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TKOVABase::LireEntete(TFlux& F) {
  try {
    TVersionFichier v;
    v.Majeur = F.LireInt32();
    v.Mineur = F.LireInt32();
    v.Revision = F.LireInt32();
    v.Construction = F.LireInt32();
    const uint8_t ordinaire = F.LireOctet();
    uint8_t rembourrage[sizeof EnteteRembourrage];
    F.Lire(rembourrage, sizeof rembourrage);
    const TDateHeure creation = F.LireDouble();
    const TDateHeure modification = F.LireDouble();
    uint8_t reserve[sizeof EnteteReserve];
    F.Lire(reserve, sizeof reserve);
    // A creation date no calendar can hold is a damaged header.
    if (!DateCreationValide(creation)) return false;
    Version = v;
    EnteteFichierOrdinaire = ordinaire;
    std::copy(std::begin(rembourrage), std::end(rembourrage), EnteteRembourrage);
    EnteteDateCreation = creation;
    EnteteDateModification = modification;
    std::copy(std::begin(reserve), std::end(reserve), EnteteReserve);
    DateCreation = creation;
    DerniereAnnee = AnneeCreation() + 40;
    SuiviActif = ordinaire;
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TKOVABase::EcrireParametres(TFlux& F) {
  try {
    F.EcrireInt32(HeureArrivee);
    F.EcrireOctet(ArrondirAcompte);
    F.EcrireOctet(AvecDepenses);
    F.EcrireOctet(AvecCoffrets);
    F.EcrireOctet(AvecFrais);
    F.EcrireOctet(AvecPartenaires);
    F.EcrireOctet(AvecPlanningsAnnexes);
    F.EcrireOctet(TarifDebutSejour);
    F.EcrireOctet(VerifierAlertes);
    F.EcrireOctet(ReportDateVente);
    F.EcrireOctet(CopieMail);
    F.EcrireOctet(AccuseReception);
    F.EcrireInt32(IdDevise);
    F.EcrireInt32(TauxAcompte);
    F.EcrireInt32(AcompteFixe);
    F.EcrireOctet(AvecTableHotes);
    F.EcrireOctet(TaxeSejourSeparee);
    F.EcrireOctet(SuiviActif);
    F.EcrireInt32(JoursAvantArrivee);
    F.EcrireInt32(JoursApresReservation);
    F.EcrireOctet(ReleveTVA);
    F.EcrireOctet(OptionReservee);
    F.EcrireOctet(ReleveTVATrimestriel);
    F.EcrireInt32(DebutPeriode);
    F.EcrireInt32(FinPeriode);
    F.Ecrire(BlocCle.data(), BlocCle.size());
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TKOVABase::LireParametres(TFlux& F) {
  // The three layouts differ by a few bytes: ReportDateVente from 5.1.4.0,
  // AncienneOption below 5.1.4.0, OptionReservee and the key block from
  // 5.0.0.0.
  const bool avant5140 = EstVersionAnterieure(5, 1, 4, 0);
  const bool avant5000 = EstVersionAnterieure(5, 0, 0, 0);
  try {
    HeureArrivee = F.LireInt32();
    ArrondirAcompte = F.LireOctet();
    AvecDepenses = F.LireOctet();
    AvecCoffrets = F.LireOctet();
    AvecFrais = F.LireOctet();
    AvecPartenaires = F.LireOctet();
    AvecPlanningsAnnexes = F.LireOctet();
    TarifDebutSejour = F.LireOctet();
    VerifierAlertes = F.LireOctet();
    if (!avant5140) ReportDateVente = F.LireOctet();
    CopieMail = F.LireOctet();
    AccuseReception = F.LireOctet();
    IdDevise = F.LireInt32();
    TauxAcompte = F.LireInt32();
    AcompteFixe = F.LireInt32();
    AvecTableHotes = F.LireOctet();
    if (avant5140) AncienneOption = F.LireOctet();
    TaxeSejourSeparee = F.LireOctet();
    SuiviActif = F.LireOctet();
    JoursAvantArrivee = F.LireInt32();
    JoursApresReservation = F.LireInt32();
    ReleveTVA = F.LireOctet();
    if (!avant5000) OptionReservee = F.LireOctet();
    ReleveTVATrimestriel = F.LireOctet();
    DebutPeriode = F.LireInt32();
    FinPeriode = F.LireInt32();
    if (!avant5000) F.Lire(BlocCle.data(), BlocCle.size());
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

// --- reading -----------------------------------------------------------------------------------

namespace {
// The first invoice number is not in the file, so a base read from a file
// starts with PremierNumeroFacture 1: it becomes the lowest number issued
// in the series, so that the next document follows the highest one
// (CompteurNumerotation never goes below that either).
void ReprendreNumerotation(TKOVABase& B) {
  if (const int32_t premier = B.PlusPetitNumeroEmis(); premier > 0) B.PremierNumeroFacture = premier;
}
}  // namespace

bool TKOVABase::Ouvrir(const std::string& Chemin) {
  Nom = ExtraireNomFichier(Chemin);
  SetNomFichier(ExtraireDossier(Chemin));

  // The file is read in pieces as the tables read their records: it is
  // never held whole beside them. A file too large to be a data file is
  // refused before anything is read.
  const int f = ::open(Chemin.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (f < 0 || ::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (f >= 0) ::close(f);
    AfficherErreurStandard("Impossible d'ouvrir le fichier " + Chemin);
    return false;
  }
  if (st.st_size > TailleMaximaleFichier) {
    ::close(f);
    AfficherErreur(MsgErreurLecture);
    return false;
  }
  {
    TFluxLectureFichier flux(f, static_cast<int64_t>(st.st_size));
    if (!LireFlux(flux)) return false;
  }

  EcrireCheminBase(Chemin);
  // The upgrade changes memory only: the user decides whether to save it.
  {
    struct TSuiviSuspendu {
      uint8_t& Suivi;
      uint8_t Avant;
      ~TSuiviSuspendu() { Suivi = Avant; }
    } suspendu{SuiviActif, SuiviActif};
    SuiviActif = 0;
    MettreAJourFichier();
  }
  if (!SuiviActif) {
    AfficherAvertissement(MsgExemple1);
    AfficherAvertissement(MsgExemple2);
  }
  return true;
}

bool TKOVABase::LireFlux(TFlux& F) {
  uint16_t signature = 0;
  try {
    signature = F.LireWord();
  } catch (const EErreurFlux&) {
    signature = 0;
  }
  if (signature != SignatureFichier) {
    AfficherErreur(MsgNonReconnu);
    return false;
  }
  if (!LireEntete(F)) {
    AfficherErreur(MsgErreurLecture);
    return false;
  }
  // Older than the oldest layout known, or written by a later program whose
  // layouts this one cannot know: refused before anything else is read.
  if (Version < VersionFichierMinimale || VersionFichierCourante < Version) {
    AfficherErreur(MsgVersion);
    return false;
  }
  if (!LireParametres(F)) {
    AfficherErreur(MsgErreurLecture);
    return false;
  }
  if (EstVersionAnterieure(5, 0, 0, 0)) {
    TPatienceGuard patience("Préparation en cours", 0);
    GenererTableSubstitution(BlocCle);
  }

  std::vector<TTableArticle*> tables;
  ListerTables(tables, true);
  bool ok = true;
  try {
    TPatienceGuard patience("Lecture en cours.", static_cast<int>(tables.size()));
    for (TTableArticle* t : tables) {
      int32_t nombre = 0;
      ok = t->LireFlux(F, nombre);
      if (!ok) break;
      if (auto* p = FichePatience()) p->Avancer(1);
    }
  } catch (const EOperationInvalide&) {
    ok = false;
  } catch (const EErreurFlux&) {
    ok = false;
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const std::length_error&) {
    ok = false;
  }
  if (!ok) {
    // A reader that stopped in the middle of a bulk load leaves its table
    // whole (the base is dropped anyway, but its tables are freed cleanly).
    for (TTableArticle* t : tables) t->FinChargement();
    AfficherErreur(MsgErreurLecture);
    return false;
  }
  ChargerCourriers();
  ReprendreNumerotation(*this);
  // Once every table of the piece-code series is read: the pieces of files
  // older than their codes get theirs, and the movements their reconciled
  // mark, which no layout stores.
  TableMouvementCompte->CompleterApresLecture();
  TableDepense->CompleterApresLecture();
  TableRelationFactureCoffret->CompleterApresLecture();
  return true;
}

void TKOVABase::ChargerCourriers() {
  // The letter models come from the folder "Courrier" of the user's data,
  // the base's letters from its letters folder; the first model in Id order
  // becomes the selected one.
  TableCourrierModele->ChargerModeles();
  TableCourrierBase->ChargerDossier(DossierCourriers());
  if (TableCourrierModele->Nombre() > 0)
    TableCourrierModele->SelectionnerSeul(TableCourrierModele->Articles.front()->Id);
}

// --- the upgrade of older files ---------------------------------------------------------------

namespace {

// The steps of the upgrade that belong to the tables themselves.

// One sale of a file older than 5.0.0.0: its invoice made, the stays linked
// to it, its old meal, supplement and service relations turned into invoice
// lines with their day records, its extended supplements and gift-box
// vouchers moved onto the invoice, and a fully paid sale's invoice made
// definitive, numbered and sealed.
void ConvertirVente4999(TKOVABase& B, TKOVAArticle* Article) {
  auto* vente = static_cast<TVente*>(Article);
  TFacture* f = vente->CreerFactureConversion();
  if (!f) return;
  B.TableSejour->RelierFactures(vente->Id, f->Id);
  ConvertirLignesVente4999(B, *vente, *f);
  const int32_t du = f->TotalDu();
  if (du > 0 && du == vente->TotalRecu()) {
    B.TableFacture->MarquerDefinitive(f);
    B.TableFacture->Resceller(f);
  }
}
// Payments of files older than 5.0.1.0: each bank payment without bank
// statement gets the default bank account's statement of its day.
void MettreAJourPaiements(TKOVABase& B) { B.TablePaiement->CompleterRelevesBancaires(); }
// Guest status 1 named "adulte", 2 "enfant", created when missing.
void MettreAJourStatutsHote(TKOVABase& B) {
  B.TableStatutHote->ImposerStatut(TTableStatutHote::IdAdulte, "adulte");
  B.TableStatutHote->ImposerStatut(TTableStatutHote::IdEnfant, "enfant");
}
// Accommodation units: each gets its own copies of the flat-rate tourist
// taxes its stays use.
void MettreAJourHebergements(TKOVABase& B) { B.TableHebergement->ConvertirTaxesForfaitaires(); }

}  // namespace

void TKOVABase::MettreAJourFichier() {
  if (!EstVersionAnterieure(5, 1, 4, 0)) return;
  if (EstVersionAnterieure(5, 0, 1, 0)) {
    if (EstVersionAnterieure(5, 0, 0, 0)) {
      ConvertirVentes4999();
      LibererTablesAnciennes();
    }
    MettreAJourPaiements(*this);
  }
  VerifierTables();
  MettreAJourStatutsHote(*this);
  MettreAJourHebergements(*this);
}

void TKOVABase::ConvertirVentes4999() {
  TTableArticle* ventes = TableVente.get();
  TPatienceGuard patience("Conversion en cours", ventes ? ventes->Nombre() : 0);
  if (!ventes) return;
  // A copy of the list: the conversion adds to other tables, not to this one,
  // but a walk over a copy stays sound whatever a step does.
  const std::vector<TKOVAArticle*> liste = ventes->Articles;
  for (TKOVAArticle* v : liste) {
    ConvertirVente4999(*this, v);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
}

void TKOVABase::LibererTablesAnciennes() {
  // The legacy tables of the 5.0.0.0 change; the labels table, read only
  // below 4.9.9.0, stays until the base is freed.
  for (const TInscriptionTable& t : Registre())
    if (t.Ancienne && t.LueAvant == TVersionFichier{5, 0, 0, 0}) t.Liberer(*this);
}

void TKOVABase::VerifierTables() {
  std::vector<TTableArticle*> tables;
  ListerTables(tables, false);
  VerifierListeTables(tables);
}

// --- writing -------------------------------------------------------------------------------------

bool TKOVABase::EcrireFlux(const std::string& Titre, TFlux& F) {
  if (!EcrireSignature(F) || !EcrireEntete(F) || !EcrireParametres(F)) return false;
  std::vector<TTableArticle*> tables;
  ListerTables(tables, false);
  TPatienceGuard patience(Titre, static_cast<int>(tables.size()));
  for (TTableArticle* t : tables) {
    if (auto* p = FichePatience()) p->DemarrerJauge2(t->Nombre());
    // A table that fails writes short: the callers' length check sees it.
    t->EcrireFlux(F);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  return true;
}

int64_t TKOVABase::TailleFichier() {
  std::vector<TTableArticle*> tables;
  ListerTables(tables, false);
  int64_t n = TailleDebutFichier;
  for (TTableArticle* t : tables) n += t->TailleFlux();
  return n;
}

std::string TKOVABase::CheminFichier() const { return NomFichier + ChangerExtension(Nom, ".kov"); }

std::string TKOVABase::CheminTemporaire() const {
  return DossierDonnees() + "Bases KOVA/" + ChangerExtension(Nom, ".sav");
}

namespace {
std::string DossierAnnexe(const TKOVABase& B, const char* Suffixe) {
  // The name without its final extension only: "Hotel.2024.kov" keeps
  // "Hotel.2024", so two bases whose names share a first part do not share
  // their letters.
  const std::string dossier = B.NomFichier.empty() ? DossierDonnees() : B.NomFichier;
  return dossier + SansExtension(B.Nom) + Suffixe;
}
}  // namespace

std::string TKOVABase::DossierCourriers() const { return DossierAnnexe(*this, "_ZOR"); }
std::string TKOVABase::DossierMails() const { return DossierAnnexe(*this, "_MIL"); }

// One attempt: the whole file made in memory with its length checked, then
// written as the target with the previous file's mode by EcrireEnPlace,
// keeping a copy of the previous file as Bak (when given). The target and
// Bak keep naming complete files at every moment. False when any step
// failed, with what stood in the way in Echec (Erreur 0 when the file came
// out shorter than announced); what the attempt made is then removed. Says
// nothing: the caller tells the user once, after its last attempt.
bool TKOVABase::EcrireFichierSur(const std::string& Cible, const std::string& Temporaire, const std::string& Titre,
                                 const std::string& Bak, TEchecFichier& Echec) {
  Echec = TEchecFichier();
  Echec.Chemin = Cible;
  const int64_t attendu = TailleFichier();
  TFluxMemoire memoire;
  // The whole file in one buffer of its size: no copy while it grows, and
  // no more memory than the file.
  if (attendu > 0 && attendu <= TailleMaximaleFichier) memoire.Reserver(static_cast<size_t>(attendu));
  try {
    if (!EcrireFlux(Titre, memoire)) return false;
  } catch (const EErreurFlux&) {
    return false;
  } catch (const EOperationInvalide&) {
    return false;
  } catch (const std::bad_alloc&) {
    Echec.Erreur = ENOMEM;
    return false;
  }
  // A table that wrote other than its announced size.
  if (memoire.Position() != attendu) return false;

  const auto& octets = memoire.Donnees();
  return EcrireEnPlace(Cible, Temporaire, octets.data(), octets.size(), -1, Bak, Echec);
}

bool TKOVABase::Enregistrer(const std::string& Chemin) {
  const std::string ancienNom = Nom, ancienDossier = NomFichier;
  Nom = ExtraireNomFichier(Chemin);
  std::string dossier = ExtraireDossier(Chemin);
  if (dossier.empty()) dossier = DossierDonnees();
  SetNomFichier(dossier);
  const std::string cible = CheminFichier();
  const std::string tmp = ChangerExtension(cible, ".tmp");
  const std::string bak = ChangerExtension(cible, ".bak");
  const auto echec = [&](const std::string& Texte) {
    AfficherErreur(Texte);
    // The base still belongs to the file it came from.
    Nom = ancienNom;
    SetNomFichier(ancienDossier);
    return false;
  };

  // A file the user made read-only, or one this user may not write (another
  // user's), is not replaced behind their back.
  if (!OperationsFichier().EcriturePermise(cible)) {
    std::string texte = MsgEchecEcriture;
    texte += "\n";
    texte += cible;
    texte += " : ";
    texte += MsgLectureSeule;
    return echec(texte);
  }

  bool ok = false;
  TEchecFichier echecFichier;
  for (int i = 0; i < NombreTentatives && !ok; ++i)
    ok = EcrireFichierSur(cible, tmp, "Ecriture en cours", bak, echecFichier);
  if (!ok) {
    std::string texte = MsgEchecTentatives;
    texte += "\n";
    texte += echecFichier.Ligne();
    texte += "\n";
    texte += MsgContact;
    return echec(texte);
  }
  EcrireCheminBase(cible);
  Modifie = 0;
  ApresEnregistrement();
  return true;
}

void TKOVABase::ApresEnregistrement() {
  // The personalised letters written since the last save are now part of the
  // saved state: closing without saving no longer deletes them.
  TableCourrierBase->ValiderFichiersEnAttente();
}

bool TKOVABase::EnregistrerTemporaire() {
  ModificationEnAttente = 0;
  CreerDossier(DossierDonnees() + "Bases KOVA");
  const std::string cible = CheminTemporaire();
  // The previous copy is replaced in one step once the new one is complete,
  // so a failed copy leaves the last good one.
  bool ok = false;
  TEchecFichier echecFichier;
  for (int i = 0; i < NombreTentatives && !ok; ++i)
    ok = EcrireFichierSur(cible, cible + ".tmp", "Sauvegarde temporaire (*.sav)", "", echecFichier);
  if (!ok) {
    std::string texte = MsgEchecTemporaire;
    texte += "\n";
    texte += echecFichier.Ligne();
    AfficherErreur(texte);
  }
  return ok;
}
