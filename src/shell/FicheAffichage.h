#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/TableAffichage.h"

class TAffichage;
class TFicheMere;
class TMoteurAffichage;

// The display form: never shown, it owns the display engine, the fifty
// views of the program (each known by its 8-digit Tag), the bytes that
// remember which sub-view each section shows (TEtatAffichage) and the cell
// icons that list screens paint. Its four dispatch handlers, wired to every
// view, run the procedures that the screen of the view's Tag registered in
// the table of views (TableVues): show, free, refresh, re-layout. The
// button bar, the menus and the screens move between screens only through
// it.
class TFicheAffichage : public TEtatAffichage {
public:
  // FormCreate: the state bytes at their defaults, the icons drawn, the
  // views made, the root given the main window's display panel, the width
  // queries installed.
  explicit TFicheAffichage(TFicheMere* Mere);
  // FormDestroy.
  ~TFicheAffichage();

  static TFicheAffichage* Instance();

  std::unique_ptr<TMoteurAffichage> MoteurAffichage;

  // The views, in the order of the table (TableAffichage.cpp).
  TAffichage* AffichagePere = nullptr;
  TAffichage* AffichageSommaire = nullptr;
  TAffichage* AffichagePlanning = nullptr;
  TAffichage* AffichagePlanningSejour = nullptr;
  TAffichage* AffichagePlanningPrestation = nullptr;
  TAffichage* AffichageAgenda = nullptr;
  TAffichage* AffichageRessource = nullptr;
  TAffichage* AffichageListeChambre = nullptr;
  TAffichage* AffichageTarifHebergement = nullptr;
  TAffichage* AffichageTaxeHebergement = nullptr;
  TAffichage* AffichageListeHote = nullptr;
  TAffichage* AffichageDetailHote = nullptr;
  TAffichage* AffichageCompteHote = nullptr;
  TAffichage* AffichageDetailCompte = nullptr;
  TAffichage* AffichageListeMail = nullptr;
  TAffichage* AffichageListeSupplement = nullptr;
  TAffichage* AffichageTarifArticle = nullptr;
  TAffichage* AffichageListeRepas = nullptr;
  TAffichage* AffichageListeCompteur = nullptr;
  TAffichage* AffichageForfaitSejour = nullptr;
  TAffichage* AffichageLienForfait = nullptr;
  TAffichage* AffichageForfaitPrestation = nullptr;
  TAffichage* AffichageListeFrais = nullptr;
  TAffichage* AffichageMontantFrais = nullptr;
  TAffichage* AffichageListeCourrier = nullptr;
  TAffichage* AffichageSaisieCourrier = nullptr;
  TAffichage* AffichageCoffret = nullptr;
  TAffichage* AffichageContactCoffret = nullptr;
  TAffichage* AffichagePartenaire = nullptr;
  TAffichage* AffichageContactPartenaire = nullptr;
  TAffichage* AffichageAutreRessource = nullptr;
  TAffichage* AffichageObservation = nullptr;
  TAffichage* AffichageNaturePaiement = nullptr;
  TAffichage* AffichageProvenance = nullptr;
  TAffichage* AffichageSociete = nullptr;
  TAffichage* AffichageComptabilite = nullptr;
  TAffichage* AffichageListeFacture = nullptr;
  TAffichage* AffichageListeVente = nullptr;
  TAffichage* AffichageListeProduit = nullptr;
  TAffichage* AffichageListeAchat = nullptr;
  TAffichage* AffichageListeCaisse = nullptr;
  TAffichage* AffichageListeReleveBQ = nullptr;
  TAffichage* AffichageMouvementBancaire = nullptr;
  TAffichage* AffichageListeReleveTVA = nullptr;
  TAffichage* AffichageListeTaxeSejour = nullptr;
  TAffichage* AffichageListeSejour = nullptr;
  TAffichage* AffichagePlanComptable = nullptr;
  TAffichage* AffichageListeMouvement = nullptr;
  TAffichage* AffichageJournaux = nullptr;
  TAffichage* AffichageResultat = nullptr;

  // The view of a Tag, nullptr when none.
  TAffichage* Vue(int32_t Tag) const;
  // True when the view of that Tag is shown.
  bool EstAffiche(int32_t Tag) const;

  // Frames and forms held while their view is shown; each screen sets its
  // own when it shows and clears it when it is freed.
  QPointer<QWidget> FrameListeRepas;
  QPointer<QWidget> FrameListeSupplement;
  QPointer<QWidget> FrameListeForfaitSejour;
  QPointer<QWidget> FicheTarifArticle;
  QPointer<QWidget> FicheSaisieHote;
  QPointer<QWidget> FrameTaxeHebergement;

  // The cell icons of the list screens (painted with CentrerImage).
  QPixmap GlyphInformation, GlyphCocheVerte, GlyphCocheGrise, GlyphCroixGrise, GlyphCroixRouge, GlyphPalette,
      GlyphArgent, GlyphFlecheGauche, GlyphFlecheDroite;
  QPixmap GlyphCB, GlyphCheque, GlyphChequeVacances, GlyphEspeces, GlyphVirement, GlyphInternet, GlyphPaypal, GlyphTIP,
      GlyphMandat, GlyphPrelevement;
  QPixmap GlyphImprimante, GlyphCourrier, GlyphTelephone, GlyphTelephoneSonne;
  QPixmap GlyphPieceJointe, GlyphCompteur, GlyphCoffret, GlyphAvoir, GlyphPoint, GlyphVerrou, GlyphDeverrou;

  QPointer<QWidget> FicheMouvementCompte;

  // --- handlers of the views and of the engine ---
  void MoteurAffichageSurAffichageChange();
  void AffichagesSurActiver(TAffichage* Sender, QWidget* Panneau);
  void AffichagesSurDesactiver(TAffichage* Sender);
  void AffichageSurActualiser(TAffichage* Sender);
  void AffichageSurRetailler(TAffichage* Sender);
  // Attaches under the view the child chosen by the remembered bytes.
  void AffichagesSurAjouterFils(TAffichage* Sender);

  // --- the display form's own screens: the rates form (30101000,
  // 30301000) and the tourist-tax frame (30102000). Both belong to the
  // sales screens, which register them under those Tags; these run them.
  void AfficherTarifArticle(TAffichage* Vue, QWidget* Panneau);
  void LibererTarifArticle(TAffichage* Vue);
  void ActualiserTarifArticle();
  void AfficherTaxeHebergement(TAffichage* Vue, QWidget* Panneau);
  void LibererTaxeHebergement(TAffichage* Vue);
  void ActualiserTaxeHebergement();

  // --- width queries: 0 while the view is not shown, else its screen's ---
  int32_t LargeurMouvementBancaire(TAffichage* Sender);
  int32_t LargeurDetailHote(TAffichage* Sender);
  int32_t LargeurCompteHote(TAffichage* Sender);
  int32_t LargeurListeMail(TAffichage* Sender);
  int32_t LargeurMontantFrais(TAffichage* Sender);
  int32_t LargeurTarifArticle(TAffichage* Sender);

  // --- navigation ---
  void AfficherSommaire();
  void AfficherRessources();
  void AfficherPlannings();
  void ActualiserAffichage();
  void ActualiserComptabilite();
  // Shows under a section's view the sub-view its byte remembers, in the
  // section's panel, with refresh; nothing for a value outside the listed
  // ones.
  void AfficherSousVue(TAffichage* Section);
  // Shows a section under the root (with refresh), storing nothing more.
  void AfficherSection(TAffichage* Section);

  // "Tout sélectionner", "Supprimer la sélection..." and "Modifier la
  // sélection..." on the stay-package, meal or supplement list on show.
  void ToutSelectionnerRessource();
  void SupprimerRessource();
  void ModifierRessource();

private:
  void CreerVues();
  void ChargerImages();
  int32_t LargeurSiAffichee(TAffichage* Sender);

  TFicheMere* FMere;
  std::vector<std::unique_ptr<TAffichage>> FVues;
};
