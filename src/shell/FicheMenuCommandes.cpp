// The commands of the menu form: files, printing, import and export, the
// Edit and Show menus, the hidden Debug menu.
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <filesystem>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "reports/FichierPDF.h"
#include "shell/APropos.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/FicheRestaure.h"
#include "shell/ListeAlerte.h"
#include "shell/ServicesEcrans.h"
#include "shell/Session.h"

namespace {

// The folder name is joined with no separator, so DossierDonnees() has to end with one.
// CmdOuvrirClick falls back on this folder when it has no last file to propose.
std::string DossierBases() { return DossierDonnees() + "Bases KOVA"; }

// Where "Enregistrer sous" opens: the file's own folder once it has one (a
// file kept in "Bases KOVA" stays there); for a new file, where the user
// keeps documents.
QString DossierEnregistrement(const TKOVABase& Base) {
  // NomFichier holds the folder alone, the file name being in Nom. All three tests must pass: a
  // file that has a name but whose folder has since been removed opens the dialog in the documents
  // folder too.
  if (!EstSansNom(Base.Nom) && !Base.NomFichier.empty() && DossierExiste(Base.NomFichier))
    return QString::fromStdString(Base.NomFichier);
  return DossierDocuments();
}

// The procedures registered for the first shown view of the list: Trouve
// tells whether one of the views is shown (then the answer may be empty: its
// screen registered no such command).
template <typename Commande>
Commande SurVue(std::initializer_list<int32_t> Tags, Commande TProceduresVue::*Champ, bool& Trouve) {
  // Reset before any early return, so a caller may reuse the same variable for several calls, as
  // CommandeSupprimer does.
  Trouve = false;
  const TFicheAffichage* A = TFicheAffichage::Instance();
  if (!A) return {};
  // The order of Tags is a priority: the first view shown settles the answer and the later ones
  // are not looked at, even when it has no command to give.
  for (int32_t Tag : Tags) {
    if (!A->EstAffiche(Tag)) continue;
    Trouve = true;
    // A view that is shown but has no entry in the table gives an empty command with Trouve left
    // true, which tells callers not to look elsewhere.
    const TProceduresVue* P = TableVues().Chercher(Tag);
    return P ? P->*Champ : Commande{};
  }
  return {};
}

// The first of the stay-package, meal and supplement lists that is shown.
template <typename Commande>
Commande SurRessource(Commande TProceduresVue::*Champ) {
  bool Trouve = false;
  // Trouve is dropped here: this is the last resort of its callers, for which "no list shown" and
  // "no command registered" both mean an empty command.
  return SurVue({30500000, 30400000, 30300000}, Champ, Trouve);
}

}  // namespace

// --- files ---------------------------------------------------------------------------

bool TFicheMenu::CmdNouveauClick(bool Demander) {
  if (!FMere || FMere->SessionTerminee()) return false;
  // Asked while the old base is still open: any answer other than caFree gives up with nothing
  // closed.
  if (FMere->DemanderEnregistrement(true) != caFree) return false;
  // With Demander false and no base open, the question is skipped; with a base open it is asked
  // whatever Demander says.
  if ((Demander || FMere->GetBaseCourante()) && !DemanderConfirmation("Souhaitez vous créer un nouveau fichier ? "))
    return false;
  FMere->FermerBase();
  FMere->CreerNouvelleBase();
  // Fetched only after the creation, since FermerBase has ended the previous base. If it is null
  // the command answers false, and the old base stays closed.
  TKOVABase* Base = FMere->GetBaseCourante();
  if (!Base) return false;
  Base->ChargerCourriers();
  FMere->SaisirNumeroPremiereFacture();
  FMere->ActualiserApresCreation();
  return true;
}

void TFicheMenu::CmdOuvrirClick() {
  if (!FMere || FMere->SessionTerminee()) return;
  QFileDialog* D = DialogueOuvrirKOVA();
  // The dialog is kept from one use to the next, so the filter left by the last use is put back to
  // the first one. value(0) gives an empty string, not an out-of-range access, if there are no
  // filters.
  D->selectNameFilter(D->nameFilters().value(0));
  if (FMere->DemanderEnregistrement(true) != caFree) return;
  std::string Dernier;
  LireCheminBase(Dernier);
  // The remembered path may carry another extension; the .kov file of the same name beside it is
  // the one proposed, and only if it still exists.
  const std::string Kov = Dernier.empty() ? std::string() : ChangerExtension(Dernier, ".kov");
  if (!Kov.empty() && FichierExiste(Kov)) {
    D->setDirectory(QString::fromStdString(ExtraireDossier(Kov)));
    D->selectFile(QString::fromStdString(Kov));
  } else {
    D->setDirectory(QString::fromStdString(DossierBases()));
  }
  const std::string Chemin = CheminChoisi(D);
  if (Chemin.empty()) return;
  // Closing waits until a path is chosen, so cancelling the dialog keeps the current base open.
  // The opening itself is posted to the main window and not done here; the last number is 0, where
  // RestaurerFichier passes 1 to have the planning rebuilt.
  FMere->FermerBase();
  PosterMessage(FMere, WM_APP_OuvrirFichier, 0, 0, Chemin);
}

bool TFicheMenu::CmdEnregistrerClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base) return false;
  // A file never named is saved through "Enregistrer sous": else it would be
  // written as "Sans nom" in whatever folder the program runs from.
  if (EstSansNom(Base->Nom)) return CmdEnregistrerSousClick();
  // Folder and name are joined as they are, so NomFichier must end with a separator. On failure
  // the steps below are skipped, which keeps the temporary copies of the unsaved work.
  if (!Base->Enregistrer(Base->NomFichier + Base->Nom)) return false;
  FMere->SauvegarderApresEnregistrement();
  FMere->SupprimerSauvegardesTemporaires();
  FMere->ActualiserTitre();
  return true;
}

bool TFicheMenu::CmdEnregistrerSousClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base) return false;
  QFileDialog* D = DialogueEnregistrerKOVA();
  D->setDirectory(DossierEnregistrement(*Base));
  std::string Nom = Base->Nom;
  // The test ignores case: "Gite.KOV" is kept as it is, while "Gite" is proposed as "Gite.kov".
  if (MinusculesAZ(ExtraireExtension(Nom)) != ".kov") Nom = ChangerExtension(Nom, ".kov");
  D->selectFile(QString::fromStdString(Nom));
  const std::string Chemin = CheminChoisi(D);
  if (Chemin.empty()) return false;
  if (FichierExiste(Chemin) && !DemanderConfirmation("Un fichier du même nom existe déjà.\nSouhaitez vous continuer ?"))
    return false;
  // Read before the save, because saving under another path can change what DossierCourriers()
  // answers; the comparison after the save needs the old folder.
  const std::string AnciensCourriers = Base->DossierCourriers();
  if (!Base->Enregistrer(Chemin)) return false;
  // The personalised letters follow the file to its new name.
  if (Base->DossierCourriers() != AnciensCourriers) CopierCourriersBase(AnciensCourriers);
  // The same three steps as in CmdEnregistrerClick, reached only once the file is written. The
  // title comes last and shows the new name.
  FMere->SauvegarderApresEnregistrement();
  FMere->SupprimerSauvegardesTemporaires();
  FMere->ActualiserTitre();
  return true;
}

void TFicheMenu::CopierCourriersBase(const std::string& Dossier) {
  namespace fs = std::filesystem;
  const TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base || !DossierExiste(Dossier)) return;
  const std::string Cible = Base->DossierCourriers();
  std::error_code ec;
  // Two spellings of one folder count as the same, which avoids copying the letters onto
  // themselves. When the target does not exist yet the call sets ec and answers false, so the work
  // goes on and the folder is made just below.
  if (fs::equivalent(fs::path(Dossier), fs::path(Cible), ec)) return;
  if (!DossierExiste(Cible) && !CreerDossier(Cible)) return;
  // A folder that cannot be opened gives an iterator already at its end, so the loop body does not
  // run.
  for (const auto& E : fs::directory_iterator(fs::path(Dossier), ec)) {
    // Subfolders are skipped, and the extension is compared in lower case, so "Lettre.CGH" is
    // taken too.
    if (!E.is_regular_file(ec) || MinusculesAZ(E.path().extension().string()) != ".cgh") continue;
    // A letter of the same name in the target is replaced. An error goes into ec and does not stop
    // the copy of the next letters.
    fs::copy_file(E.path(), fs::path(Cible) / E.path().filename(), fs::copy_options::overwrite_existing, ec);
  }
}

std::function<void()> TFicheMenu::CommandeImprimer() const {
  bool Trouve = false;
  // The planning comes first in the list, so it answers ahead of the other screens if several are
  // shown.
  return SurVue({20100000, 40500000, 40900000, 40100000, 40200000, 40300000, 40400000, 40800000}, &TProceduresVue::Imprimer,
                Trouve);
}

void TFicheMenu::CmdImprimerClick() {
  // An empty std::function tests false, so the command does nothing when no screen shown can
  // print.
  if (const auto Imprimer = CommandeImprimer()) Imprimer();
}

void TFicheMenu::CmdImportTexteClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  auto& S = ServicesEcrans();
  // Checked before the dialog opens, so the user is not asked for a file that nothing could
  // import.
  if (!Base || !S.ExecuterImportTxt) return;
  const std::string Chemin = CheminChoisi(DialogueOuvrirTxt());
  if (Chemin.empty()) return;
  if (S.ExecuterImportTxt(Chemin)) ApresModification(true);
}

void TFicheMenu::CmdImportCalendrierClick() {
  auto& S = ServicesEcrans();
  // The order of the tests matters: the base, then the presence of the service, then the call.
  // Only an import that answers true leads to the refresh.
  if (FMere && FMere->GetBaseCourante() && S.ImporterCalendrier && S.ImporterCalendrier()) ApresModification(true);
}

void TFicheMenu::CmdExporterTxtClick(int TypeExport) {
  if (!FMere) return;
  // The export procedure takes no argument and finds its kind on the main window, so this must be
  // set before the call. It is kept on 8 bits: only kinds from 0 to 255 survive the cast.
  FMere->TypeExport = static_cast<uint8_t>(TypeExport);
  if (ServicesEcrans().ExecuterExportTxt) ServicesEcrans().ExecuterExportTxt();
}

void TFicheMenu::CmdExporterCalendrierClick() {
  if (ServicesEcrans().ExecuterExportIcs) ServicesEcrans().ExecuterExportIcs();
}

void TFicheMenu::CmdRestaurerClick() { RestaurerFichier(); }
void TFicheMenu::CmdRestaurerFichierClick() { RestaurerFichier(); }

void TFicheMenu::RestaurerFichier() {
  TParametreCFG* CFG = FMere ? FMere->GetParametreCFG() : nullptr;
  TParametreLOG* LOG = FMere ? FMere->GetParametreLOG() : nullptr;
  if (!FMere || FMere->SessionTerminee() || !CFG || !LOG) return;
  if (FMere->GetBaseCourante()) {
    // Any answer but caFree leaves the base open and the restore dialog unopened. Once the base is
    // closed, the display goes to AfficherSommaire, away from the views of that base.
    if (FMere->DemanderEnregistrement(true) != caFree) return;
    FMere->FermerBase();
    if (auto* A = TFicheAffichage::Instance()) A->AfficherSommaire();
  }
  TFicheRestaure Fiche(*CFG, *LOG, FMere);
  // Lets the dialog close the base itself while it runs. Capturing this is enough: exec() blocks
  // until the dialog ends, and Fiche goes away with this function.
  Fiche.FermerBase = [this] { FMere->FermerBase(); };
  Fiche.exec();
  // A file brought back opens when the window says so; the planning is
  // rebuilt.
  if (Fiche.OuvrirALaFin && !Fiche.CheminTelecharge.empty())
    PosterMessage(FMere, WM_APP_OuvrirFichier, 0, 1, Fiche.CheminTelecharge);
}

void TFicheMenu::CmdSauvegarderClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base) return;
  // An unmodified base goes straight to the server. A modified one is saved first; if it has no
  // name yet, this passes through "Enregistrer sous", and cancelling there also cancels the
  // sending.
  if (Base->Modifie) {
    if (!DemanderConfirmation(
            "Vous allez sauvegarder une session qui ne tient pas compte des dernières modifications.\n"
            "Avant de sauvegarder, KOVA enregistrera la session courante sur votre ordinateur.\n"
            "Voulez vous continuer ?"))
      return;
    // A file that could not be saved is not sent as if it were up to date.
    if (!CmdEnregistrerClick()) return;
  }
  FMere->SauvegarderSurServeur();
}

void TFicheMenu::CmdTravaillerNonConnecteClick() {
  TParametreLOG* LOG = FMere ? FMere->GetParametreLOG() : nullptr;
  if (!LOG) return;
  // A toggle: zero becomes 1, and any other value becomes 0.
  LOG->HorsConnexion = LOG->HorsConnexion ? 0 : 1;
  LOG->SetModifie(false);
}

void TFicheMenu::CmdHorsConnexionClick() { CmdTravaillerNonConnecteClick(); }

void TFicheMenu::CmdQuitterClick() {
  // close() sends the window a close event, which the window may still refuse; the program is not
  // ended from here.
  if (FMere) FMere->close();
}

// --- Edit ------------------------------------------------------------------------------

void TFicheMenu::ApresModification(bool Planning) {
  if (!FMere) return;
  // Set before the refresh, so that the refresh already finds the planning marked as changed. With
  // Planning false the mark is left as it was, not cleared.
  if (Planning) FMere->PlanningModifie = 1;
  if (auto* A = TFicheAffichage::Instance()) A->ActualiserAffichage();
  if (TKOVABase* Base = FMere->GetBaseCourante()) Base->SetModifie(false);
}

void TFicheMenu::CmdReservationDepuisFormulaireClick() {
  auto& S = ServicesEcrans();
  if (FMere && FMere->GetBaseCourante() && S.ExecuterImportFormulaire && S.ExecuterImportFormulaire())
    ApresModification(true);
}

void TFicheMenu::CmdNouvelleReservationClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  auto& S = ServicesEcrans();
  if (!Base || !S.NouvelleReservation) return;
  const TJour Jour = Aujourdhui();
  // The new stay is proposed with today as both dates. False means that nothing was created, so
  // neither the selection nor the screens change.
  if (!S.NouvelleReservation(Jour, Jour)) return;
  // The stay just created is taken to be the last of the table, and it becomes the only one
  // selected.
  if (const TKOVAArticle* Dernier = Base->TableSejour->Dernier()) Base->TableSejour->SelectionnerSeul(Dernier->Id);
  ApresModification(true);
}

void TFicheMenu::CmdAjouterVenteClick() {
  auto& S = ServicesEcrans();
  if (!FMere || !FMere->GetBaseCourante() || !S.VenteRapide) return;
  // The rest is done in a callback given to the sale screen. It asks for the base again instead of
  // keeping the pointer tested above, so it copes with a base closed in between. Only the
  // accounting is refreshed: a sale does not mark the planning as changed.
  S.VenteRapide([this] {
    if (TKOVABase* Base = FMere->GetBaseCourante()) Base->SetModifie(false);
    if (auto* A = TFicheAffichage::Instance()) A->ActualiserComptabilite();
  });
}

std::function<void()> TFicheMenu::CommandeToutSelectionner() const {
  bool Trouve = false;
  auto Tout = SurVue({30200000, 30510000, 40100000, 40900000, 40200000, 40300000, 40400000, 40800000},
                     &TProceduresVue::ToutSelectionner, Trouve);
  // The fallback depends on Trouve, not on Tout being empty: a listed view that is shown without
  // this command gives an empty answer, and the stay-package, meal and supplement lists are not
  // tried in its place.
  return Trouve ? Tout : SurRessource(&TProceduresVue::ToutSelectionner);
}

std::function<bool()> TFicheMenu::CommandeModifier() const {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  if (!A) return {};
  bool Trouve = false;
  // While the planning is shown it alone answers, even with an empty command.
  if (A->EstAffiche(20100000)) return SurVue({20100000}, &TProceduresVue::ModifierSelection, Trouve);
  // Under 30000000, view 30100000 goes before the stay-package, meal and supplement lists. The
  // views of the last line are reached only when neither this screen nor the planning is shown.
  if (A->EstAffiche(30000000)) {
    auto Modifier = SurVue({30100000}, &TProceduresVue::ModifierSelection, Trouve);
    return Trouve ? Modifier : SurRessource(&TProceduresVue::ModifierSelection);
  }
  return SurVue({40100000, 40400000}, &TProceduresVue::ModifierSelection, Trouve);
}

std::function<void()> TFicheMenu::CommandeSupprimer() const {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  if (!A) return {};
  bool Trouve = false;
  // 30410000 has to be tried before SurRessource, whose list holds 30400000: if both are shown,
  // the fallback would delete from the latter. The same Trouve rule applies as for "Tout
  // sélectionner".
  auto Supprimer = SurVue({20100000, 30100000, 30410000, 30200000}, &TProceduresVue::SupprimerSelection, Trouve);
  if (Trouve) return Supprimer;
  if (A->EstAffiche(30000000)) return SurRessource(&TProceduresVue::SupprimerSelection);
  return SurVue({40100000, 40400000}, &TProceduresVue::SupprimerSelection, Trouve);
}

void TFicheMenu::CmdToutSelectionnerClick() {
  if (const auto Tout = CommandeToutSelectionner()) Tout();
}

void TFicheMenu::CmdModifierClick() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  // The command's own answer tells whether an edit took place. After an edit on a screen other
  // than the planning, no refresh is started from here.
  const auto Modifier = CommandeModifier();
  // The planning's edit is followed by the refresh of the screens.
  if (Modifier && Modifier() && A && A->EstAffiche(20100000)) ApresModification(false);
}

void TFicheMenu::CmdSupprimerClick() {
  if (const auto Supprimer = CommandeSupprimer()) Supprimer();
}

// Disabled: the lists that rename their selection are not built yet.
void TFicheMenu::CmdRenommerClick() {}

// --- Show ------------------------------------------------------------------------------

void TFicheMenu::CmdSejourEnAlerteClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base) return;
  // Fills AlertesAcompte, so it must run before the list is tested; otherwise the test would rest
  // on an earlier search.
  Base->TableVente->RechercherAlertesAcompte();
  if (Base->TableVente->AlertesAcompte.empty()) {
    AfficherInformation("Aucun séjour en alerte pour acompte non perçu.");
    return;
  }
  // The button is optional: the alert list opens even when there is none.
  if (TFicheBoutonAffichage* B = FicheBoutonAffichage()) B->AfficherAlerte();
  OuvrirListeAlerte();
}

void TFicheMenu::CmdAuditPaiementClick() {
  if (ServicesEcrans().AuditPaiement) ServicesEcrans().AuditPaiement();
}

void TFicheMenu::CmdAProposClick() { AfficherAPropos(); }

void TFicheMenu::CmdAPropos2Click() { CmdAProposClick(); }

// --- Debug (never visible) -----------------------------------------------------------------

void TFicheMenu::CmdBaseModifiableClick(bool Modifiable) {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base) return;
  Base->SuiviActif = Modifiable ? 1 : 0;
  Base->SetModifie(false);
}

void TFicheMenu::CmdResolutionClick(int Tag) {
  static const QSize Tailles[] = {{800, 600},   {1024, 768},  {1152, 864}, {1280, 768}, {1280, 960},
                                  {1280, 1024}, {1600, 1200}, {1366, 768}, {1200, 800}};
  // Tag is used as an index into the nine sizes, hence 0 to 8; for example 7 gives 1366 x 768.
  // Adding a size means raising this bound too.
  if (!FMere || Tag < 0 || Tag > 8) return;
  // Each action carries its Tag as data, so the one that matches is checked and the others are
  // unchecked.
  for (QAction* A : GroupeResolution->actions()) A->setChecked(A->data().toInt() == Tag);
  // Comes before the resize so that a maximised or full-screen window returns to its normal state
  // and can take the new size.
  FMere->showNormal();
  FMere->resize(Tailles[Tag]);
}

void TFicheMenu::CmdVerifierBaseClick() {
  TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  if (!Base) return;
  if (!DemanderConfirmation("Cette opération peut prendre quelques minutes.\nVoulez vous continuer ?")) return;
  // Runs to its end before the message below appears, which is why the user is warned of the wait
  // first.
  Base->VerifierTables();
  AfficherInformation("Fichier vérifié.");
}

// Disabled: the channel manager is not built yet.
void TFicheMenu::CmdChannelClick() {}
