/*
 * Creates one view per entry of the descriptions table, wires the views to shared handlers and
 * routes their events by Tag to the procedures registered in TableVues. Activating a view stores
 * it in the remembered state before its screen is shown; choosing a child reads that state back
 * through TagFilsChoisi. Navigation writes the state first, then hands a section to the engine
 * under the root view. The engine must exist before the views are made, and the views must go
 * before the engine does.
 */
#include "shell/FicheAffichage.h"

#include <QPalette>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/KitEcran.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "shell/FichesPrincipales.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"

namespace {


// The named views of the form, by Tag.
struct TChampVue {
  int32_t Tag;
  // A pointer to member lets one loop fill the named fields from the table, with no separate
  // assignment for each view.
  TAffichage* TFicheAffichage::*Champ;
};

// A field is filled only when DescriptionsVues yields its Tag. CreerVues then uses the root and
// the six views with width queries directly, so those seven Tags must be described.
const TChampVue ChampsVues[] = {
    {0, &TFicheAffichage::AffichagePere},
    {10000000, &TFicheAffichage::AffichageSommaire},
    {20000000, &TFicheAffichage::AffichagePlanning},
    {20100000, &TFicheAffichage::AffichagePlanningSejour},
    {20200000, &TFicheAffichage::AffichagePlanningPrestation},
    {20300000, &TFicheAffichage::AffichageAgenda},
    {30000000, &TFicheAffichage::AffichageRessource},
    {30100000, &TFicheAffichage::AffichageListeChambre},
    {30101000, &TFicheAffichage::AffichageTarifHebergement},
    {30102000, &TFicheAffichage::AffichageTaxeHebergement},
    {30200000, &TFicheAffichage::AffichageListeHote},
    {30201000, &TFicheAffichage::AffichageDetailHote},
    {30202000, &TFicheAffichage::AffichageCompteHote},
    {30202010, &TFicheAffichage::AffichageDetailCompte},
    {30202020, &TFicheAffichage::AffichageListeMail},
    {30300000, &TFicheAffichage::AffichageListeSupplement},
    {30301000, &TFicheAffichage::AffichageTarifArticle},
    {30400000, &TFicheAffichage::AffichageListeRepas},
    {30410000, &TFicheAffichage::AffichageListeCompteur},
    {30500000, &TFicheAffichage::AffichageForfaitSejour},
    {30502000, &TFicheAffichage::AffichageLienForfait},
    {30510000, &TFicheAffichage::AffichageForfaitPrestation},
    {30600000, &TFicheAffichage::AffichageListeFrais},
    {30601000, &TFicheAffichage::AffichageMontantFrais},
    {30700000, &TFicheAffichage::AffichageListeCourrier},
    {30701000, &TFicheAffichage::AffichageSaisieCourrier},
    {30800000, &TFicheAffichage::AffichageCoffret},
    {30801000, &TFicheAffichage::AffichageContactCoffret},
    {30900000, &TFicheAffichage::AffichagePartenaire},
    {30901000, &TFicheAffichage::AffichageContactPartenaire},
    {31000000, &TFicheAffichage::AffichageAutreRessource},
    {31001000, &TFicheAffichage::AffichageObservation},
    {31002000, &TFicheAffichage::AffichageNaturePaiement},
    {31003000, &TFicheAffichage::AffichageProvenance},
    {31004000, &TFicheAffichage::AffichageSociete},
    {40000000, &TFicheAffichage::AffichageComptabilite},
    {40100000, &TFicheAffichage::AffichageListeFacture},
    {40200000, &TFicheAffichage::AffichageListeVente},
    {40300000, &TFicheAffichage::AffichageListeProduit},
    {40400000, &TFicheAffichage::AffichageListeAchat},
    {40500000, &TFicheAffichage::AffichageListeCaisse},
    {40600000, &TFicheAffichage::AffichageListeReleveBQ},
    {40601000, &TFicheAffichage::AffichageMouvementBancaire},
    {40700000, &TFicheAffichage::AffichageListeReleveTVA},
    {40800000, &TFicheAffichage::AffichageListeTaxeSejour},
    {40900000, &TFicheAffichage::AffichageListeSejour},
    {41000000, &TFicheAffichage::AffichagePlanComptable},
    {41001000, &TFicheAffichage::AffichageListeMouvement},
    {41100000, &TFicheAffichage::AffichageJournaux},
    {41200000, &TFicheAffichage::AffichageResultat},
};

// Two views share the rates screen. The dispatch handlers test for them before falling back to the
// general table call.
bool EstTarifArticle(int32_t Tag) { return Tag == 30101000 || Tag == 30301000; }

}  // namespace

TFicheAffichage::TFicheAffichage(TFicheMere* Mere) : FMere(Mere) {
  // Published before the views are made, so Instance() already answers to code that runs during
  // the rest of the construction.
  FichesPrincipales().Affichage = this;
  // CreerVues gives this pointer to each view, so the engine has to be made first.
  MoteurAffichage = std::make_unique<TMoteurAffichage>();
  MoteurAffichage->SurAffichageChange = [this](TMoteurAffichage*) { MoteurAffichageSurAffichageChange(); };
  ChargerImages();
  CreerVues();
}

TFicheAffichage::~TFicheAffichage() {
  // The screens still shown are freed through their views, children first;
  // then the views go (each tells the engine), then the engine.
  if (AffichagePere) AffichagePere->Desactiver();
  FVues.clear();
  MoteurAffichage.reset();
  // Done last, so Instance() still answers while the screens are being freed. The test keeps a
  // form that has been replaced from unregistering its successor.
  if (FichesPrincipales().Affichage == this) FichesPrincipales().Affichage = nullptr;
}

TFicheAffichage* TFicheAffichage::Instance() { return FichesPrincipales().Affichage; }

void TFicheAffichage::CreerVues() {
  for (const TDescriptionVue& D : DescriptionsVues()) {
    auto V = std::make_unique<TAffichage>();
    V->Tag = D.Tag;
    V->Caption = D.Caption;
    V->LargeurMin = D.LargeurMin;
    V->SetMoteurAffichage(MoteurAffichage.get());
    // The handlers capture this and receive the view as an argument, so one method serves many
    // views and tells them apart by Tag.
    if (D.AvecEvenements) {
      V->SurActiver = [this](TAffichage* S, QWidget* P) { AffichagesSurActiver(S, P); };
      V->SurDesactiver = [this](TAffichage* S) { AffichagesSurDesactiver(S); };
      V->SurActualiser = [this](TAffichage* S) { AffichageSurActualiser(S); };
      V->SurRetailler = [this](TAffichage* S) { AffichageSurRetailler(S); };
    }
    // Independent of AvecEvenements: a view can choose a child without having the four handlers
    // above.
    if (D.Choix != TChoixFils::Aucun) V->SurAjouterFils = [this](TAffichage* S) { AffichagesSurAjouterFils(S); };
    // Must come before the move below, after which V is empty. A description whose Tag is not in
    // ChampsVues sets no field and is reached through Vue(Tag).
    for (const TChampVue& C : ChampsVues)
      if (C.Tag == D.Tag) this->*(C.Champ) = V.get();
    // Only the unique_ptr moves, not the view itself, so the pointers already stored in the fields
    // stay valid. FVues is the sole owner.
    FVues.push_back(std::move(V));
  }
  // The root: its panel is the main window's, and it only re-lays out.
  AffichagePere->SurRetailler = [this](TAffichage* S) { AffichageSurRetailler(S); };
  // AfficherSection later passes this same panel to the engine. Without a main window the root has
  // no panel.
  AffichagePere->Panneau = FMere ? FMere->PanelAffichage : nullptr;
  MoteurAffichage->SetAffichagePrincipal(AffichagePere);

  AffichageMouvementBancaire->SurLargeur = [this](TAffichage* S) { return LargeurMouvementBancaire(S); };
  AffichageDetailHote->SurLargeur = [this](TAffichage* S) { return LargeurDetailHote(S); };
  AffichageCompteHote->SurLargeur = [this](TAffichage* S) { return LargeurCompteHote(S); };
  AffichageListeMail->SurLargeur = [this](TAffichage* S) { return LargeurListeMail(S); };
  AffichageMontantFrais->SurLargeur = [this](TAffichage* S) { return LargeurMontantFrais(S); };
  AffichageTarifArticle->SurLargeur = [this](TAffichage* S) { return LargeurTarifArticle(S); };
}

void TFicheAffichage::ChargerImages() {
  // Pairs each icon field with the name under which GlypheProgramme finds its picture. A new icon
  // needs its field in the class and a line here.
  const struct {
    QPixmap TFicheAffichage::*Champ;
    const char* Nom;
  } Images[] = {
      {&TFicheAffichage::GlyphInformation, "INFORMATION"},
      {&TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE"},
      {&TFicheAffichage::GlyphCocheGrise, "COCHE_GRISE"},
      {&TFicheAffichage::GlyphCroixGrise, "CROIX_GRISE"},
      {&TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE"},
      {&TFicheAffichage::GlyphPalette, "PALETTE"},
      {&TFicheAffichage::GlyphArgent, "BMPARGENT"},
      {&TFicheAffichage::GlyphFlecheGauche, "FLECHEG"},
      {&TFicheAffichage::GlyphFlecheDroite, "FLECHED"},
      {&TFicheAffichage::GlyphCB, "CB_ACTIF"},
      {&TFicheAffichage::GlyphCheque, "CHEQ_ACTIF"},
      {&TFicheAffichage::GlyphChequeVacances, "CHEQUEVACANCE"},
      {&TFicheAffichage::GlyphEspeces, "ESP_ACTIF"},
      {&TFicheAffichage::GlyphVirement, "VIR_ACTIF"},
      {&TFicheAffichage::GlyphInternet, "INT_ACTIF"},
      {&TFicheAffichage::GlyphPaypal, "PAYPALACTIF"},
      {&TFicheAffichage::GlyphTIP, "TIPACTIF"},
      {&TFicheAffichage::GlyphMandat, "MANDATACTIF"},
      {&TFicheAffichage::GlyphPrelevement, "PRELACTIF"},
      {&TFicheAffichage::GlyphImprimante, "PRINTER"},
      {&TFicheAffichage::GlyphCourrier, "MAILBOX"},
      {&TFicheAffichage::GlyphTelephone, "PHONE16"},
      {&TFicheAffichage::GlyphTelephoneSonne, "PHONERNG16"},
      {&TFicheAffichage::GlyphPieceJointe, "BMPPIECEJOINTE"},
      {&TFicheAffichage::GlyphCompteur, "BMPCOMPTEUR"},
      {&TFicheAffichage::GlyphCoffret, "BMP_COFFRET"},
      {&TFicheAffichage::GlyphAvoir, "BMP_Avoir"},
      {&TFicheAffichage::GlyphPoint, "BMP_Point"},
      {&TFicheAffichage::GlyphVerrou, "BMP_VERROU"},
      {&TFicheAffichage::GlyphDeverrou, "BMP_DEVERROU"},
  };
  for (const auto& I : Images) this->*(I.Champ) = GlypheProgramme(QString::fromLatin1(I.Nom));
}

TAffichage* TFicheAffichage::Vue(int32_t Tag) const {
  // The root has Tag 0, so a Tag of 0 finds the root rather than nothing. A caller for which 0
  // means no view has to test it first.
  for (const auto& V : FVues)
    if (V->Tag == Tag) return V.get();
  return nullptr;
}

bool TFicheAffichage::EstAffiche(int32_t Tag) const {
  const TAffichage* V = Vue(Tag);
  // An unknown Tag counts as not shown, so callers can ask about a Tag without looking up its view
  // first.
  return V && V->Actif;
}

// --- dispatch ---------------------------------------------------------------------

void TFicheAffichage::MoteurAffichageSurAffichageChange() {
  if (FMere) FMere->ActualiserTitre();
}

void TFicheAffichage::AffichagesSurActiver(TAffichage* Sender, QWidget* Panneau) {
  // Stored before the early return below, so a view without a screen of its own is remembered too.
  // The form passes itself because it is the TEtatAffichage that holds the state.
  StockerActivation(Sender->Tag, *this);
  const TDescriptionVue* D = DescriptionVue(Sender->Tag);
  if (!D || !D->AvecEcran) return;
  // The background is set before the screen is put into the panel.
  if (D->PanneauBlanc && Panneau) {
    FondBlanc(Panneau);
  }
  // All three branches end in the same table call when showing. The separate paths matter on
  // release, where the form also clears the pointer it holds to the screen.
  if (EstTarifArticle(Sender->Tag))
    AfficherTarifArticle(Sender, Panneau);
  else if (Sender->Tag == 30102000)
    AfficherTaxeHebergement(Sender, Panneau);
  else
    TableVues().Afficher(Sender->Tag, Panneau);
}

void TFicheAffichage::AffichagesSurDesactiver(TAffichage* Sender) {
  // Release does not look at the description, unlike activation. Liberer is therefore called even
  // for a view whose activation stopped at the AvecEcran test.
  if (EstTarifArticle(Sender->Tag))
    LibererTarifArticle(Sender);
  else if (Sender->Tag == 30102000)
    LibererTaxeHebergement(Sender);
  else
    TableVues().Liberer(Sender->Tag);
}

// A screen that was just shown but whose procedures do not declare RempliParAfficher still goes on
// to its refresh. On later refreshes JusteActive is false and the table is not consulted for that
// flag.
void TFicheAffichage::AffichageSurActualiser(TAffichage* Sender) {
  // A screen just shown and filled by its showing is not filled again.
  if (Sender->JusteActive)
    if (const TProceduresVue* P = TableVues().Chercher(Sender->Tag); P && P->RempliParAfficher) return;
  if (EstTarifArticle(Sender->Tag))
    ActualiserTarifArticle();
  else if (Sender->Tag == 30102000)
    ActualiserTaxeHebergement();
  else
    TableVues().Actualiser(Sender->Tag);
}

void TFicheAffichage::AffichageSurRetailler(TAffichage* Sender) {
  const TDescriptionVue* D = DescriptionVue(Sender->Tag);
  // The root comes through here as well, so its own description decides whether a re-layout
  // reaches a registered procedure.
  if (D && D->AvecRetailler) TableVues().Retailler(Sender->Tag);
}

void TFicheAffichage::AffichagesSurAjouterFils(TAffichage* Sender) {
  // Tag 0 is no child (the units list alone), not the root view.
  const int32_t TagFils = TagFilsChoisi(Sender->Tag, *this);
  TAffichage* Fils = TagFils ? Vue(TagFils) : nullptr;
  // The child goes into its parent's panel. A Tag that matches no view attaches nothing.
  if (Fils) Sender->AjouterFils(Fils, Sender->Panneau);
}

// --- the display form's own screens -------------------------------------------------

void TFicheAffichage::AfficherTarifArticle(TAffichage* Vue, QWidget* Panneau) {
  TableVues().Afficher(Vue->Tag, Panneau);
}

void TFicheAffichage::LibererTarifArticle(TAffichage* Vue) {
  TableVues().Liberer(Vue->Tag);
  // A QPointer empties itself only when its widget is destroyed. Clearing it here drops the
  // reference at once, even if the deletion comes later.
  FicheTarifArticle = nullptr;
}

void TFicheAffichage::ActualiserTarifArticle() {
  // The refresh receives no view, so both Tags are asked. With only 30301000 shown, the first turn
  // does nothing and the second refreshes it.
  for (const int32_t Tag : {30101000, 30301000})
    if (EstAffiche(Tag)) TableVues().Actualiser(Tag);
}

void TFicheAffichage::AfficherTaxeHebergement(TAffichage* Vue, QWidget* Panneau) {
  TableVues().Afficher(Vue->Tag, Panneau);
}

void TFicheAffichage::LibererTaxeHebergement(TAffichage* Vue) {
  TableVues().Liberer(Vue->Tag);
  FrameTaxeHebergement = nullptr;
}

void TFicheAffichage::ActualiserTaxeHebergement() {}

// --- width queries ----------------------------------------------------------------------

int32_t TFicheAffichage::LargeurSiAffichee(TAffichage* Sender) {
  // The test of Actif comes first, so a screen's width procedure is not run while its view is
  // hidden.
  if (!Sender || !Sender->Actif) return 0;
  const TProceduresVue* P = TableVues().Chercher(Sender->Tag);
  // A screen with no registered procedures, or with none for the width, also gives 0. The caller
  // cannot tell this from a hidden view.
  return P && P->Largeur ? P->Largeur() : 0;
}

// These six methods share one body: the Tag of the view received decides whose width is returned,
// not the method's name.
int32_t TFicheAffichage::LargeurMouvementBancaire(TAffichage* S) { return LargeurSiAffichee(S); }
int32_t TFicheAffichage::LargeurDetailHote(TAffichage* S) { return LargeurSiAffichee(S); }
int32_t TFicheAffichage::LargeurCompteHote(TAffichage* S) { return LargeurSiAffichee(S); }
int32_t TFicheAffichage::LargeurListeMail(TAffichage* S) { return LargeurSiAffichee(S); }
int32_t TFicheAffichage::LargeurMontantFrais(TAffichage* S) { return LargeurSiAffichee(S); }
int32_t TFicheAffichage::LargeurTarifArticle(TAffichage* S) { return LargeurSiAffichee(S); }

// --- navigation ----------------------------------------------------------------------------

void TFicheAffichage::AfficherSection(TAffichage* Section) {
  // The parameter hides the inherited Section value. Callers set that value and the sub-view
  // values before calling, because the choice of a child reads them while the section is being
  // shown.
  MoteurAffichage->Afficher(AffichagePere, Section, true, AffichagePere->Panneau);
}

void TFicheAffichage::AfficherSommaire() {
  // When already on show, the summary is only refreshed; the menu and the stored section stay as
  // they are.
  if (AffichageSommaire->Actif) {
    AffichageSommaire->Actualiser();
    return;
  }
  // Coming back to the summary puts the short starting menu in place of the main one. The menu
  // form is a separate object, so its presence is checked.
  if (FMere && TFicheMenu::Instance()) FMere->SetMenu(&TFicheMenu::Instance()->MenuDebut);
  Section = 1;
  AfficherSection(AffichageSommaire);
}

void TFicheAffichage::AfficherRessources() {
  // Reset before the section is shown, so that the child is chosen for value 0 and not for the
  // sub-view last visited.
  SousVueRessource = 0;
  AfficherSection(AffichageRessource);
}

void TFicheAffichage::AfficherPlannings() {
  SousVueRessource = 0;
  const TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  // With no base, no lodging table or an empty one, the resources section is shown in place of the
  // planning.
  const bool AvecHebergements = Base && Base->TableHebergement && Base->TableHebergement->Nombre() > 0;
  if (AvecHebergements) {
    // With the planning shown on sub-view 2, the section is shown again on sub-view 0. If it is
    // already on 0, it is only refreshed.
    if (!AffichagePlanning->Actif || SousVuePlanning != 0) {
      Section = 2;
      SousVuePlanning = 0;
      AfficherSection(AffichagePlanning);
    } else {
      AffichagePlanning->Actualiser();
    }
  } else if (!AffichageRessource->Actif) {
    Section = 3;
    AfficherSection(AffichageRessource);
  } else {
    AffichageRessource->Actualiser();
  }
}

void TFicheAffichage::AfficherSousVue(TAffichage* Sect) {
  // A section that is not on show is left alone. Its child is chosen from the remembered state
  // when it is next activated, in AffichagesSurAjouterFils.
  if (!Sect || !Sect->Actif) return;
  TAffichage* Fils = Vue(TagFilsChoisi(Sect->Tag, *this));
  if (!Fils) return;
  MoteurAffichage->Afficher(Sect, Fils, true, Sect->Panneau);
}

void TFicheAffichage::ActualiserAffichage() { AffichagePere->Actualiser(); }

void TFicheAffichage::ActualiserComptabilite() {
  // Either view being shown refreshes from the root, not just the view concerned.
  if (AffichageDetailCompte->Actif || AffichageComptabilite->Actif) ActualiserAffichage();
}

namespace {

// The first of the stay-package, meal and supplement lists that is shown,
// with its registered commands.
const TProceduresVue* RessourceAffichee(const TFicheAffichage& F) {
  // The order settles which list wins if several are shown. The first one shown ends the search
  // even when it has registered nothing, in which case the result is nullptr.
  for (int32_t Tag : {30500000, 30400000, 30300000})
    if (F.EstAffiche(Tag)) return TableVues().Chercher(Tag);
  return nullptr;
}

}  // namespace

void TFicheAffichage::ToutSelectionnerRessource() {
  const TProceduresVue* P = RessourceAffichee(*this);
  // A list may register only some of the commands. With no list shown, or no such command, the
  // request does nothing.
  if (P && P->ToutSelectionner) P->ToutSelectionner();
}

void TFicheAffichage::SupprimerRessource() {
  const TProceduresVue* P = RessourceAffichee(*this);
  if (P && P->SupprimerSelection) P->SupprimerSelection();
}

void TFicheAffichage::ModifierRessource() {
  const TProceduresVue* P = RessourceAffichee(*this);
  if (P && P->ModifierSelection) P->ModifierSelection();
}
