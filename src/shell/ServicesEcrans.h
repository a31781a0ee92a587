#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "shell/AffAlerte.h"

class QWidget;
class TCompteBancaire;
class THote;
class TJournal;
class TModeleExportICS;
class TRelationFactureCoffret;
class TRelationVentePartenaire;
class TTVA;
class TVente;

// The entry points of the windows that a folder calls but cannot see: the
// main window, the menus and the button bar (the shell, below the screen
// folders) opening the agenda, the sale editor or an import, and one screen
// folder opening a window of another (planning, sales, accounting and
// exchange do not see one another). The folder that provides one fills its
// entry at start, beside its views in the table of views (TableVues). A
// command whose entry is not filled is disabled, its status tip (and tool
// tip on a button) saying so (TexteEcranAbsent), until its window comes:
// never a command that does nothing. An entry is here only for a caller
// that cannot see the window: the shell's own windows are called directly,
// and what a screen asks of the model it asks the model.
//
// The screens' own commands (print, modify, delete, select all on the
// shown list) are not here: they come with each screen's registration in
// the table of views (TProceduresVue).

struct TServicesEcrans {
  // --- planning and agenda ---
  // The agenda window, shown modally.
  std::function<void()> OuvrirAgenda;
  // "Nouvelle réservation...": the free units of the two nights picked,
  // then the booking of a sale with its stays; True when a sale was made.
  std::function<bool(TJour PremiereNuit, TJour DerniereNuit)> NouvelleReservation;
  // The seasons window (GererSaisons), shown modally: True when a season or
  // a period changed.
  std::function<bool()> GererSaisons;
  // The seasons window's main panel docked into a page (the accommodation
  // editor's seasons page), its change and in-place edit notices relayed;
  // LibererSaisonPage gives the panel back and frees the window.
  std::function<void(QWidget* Panneau, std::function<void()> SurModification, std::function<void()> SurDebutEdition,
                     std::function<void()> SurFinEdition)>
      AfficherSaisonPage;
  std::function<void(QWidget* Panneau)> LibererSaisonPage;
  // The rate view of a service (its dated service tariffs) made in the
  // panel of the service dialog, filling it; the dialog frees the widget
  // answered.
  std::function<QWidget*(QWidget* Panneau, int32_t IdPrestation)> VueTarifPrestation;

  // --- sales ---
  // The sale editor on the selected sales (ModifierSelectionVente): True
  // when it changed something.
  std::function<bool()> ModifierSelectionVente;
  // The quick anonymous sale window, shown modally; SurModification runs
  // after each sale made.
  std::function<void(std::function<void()> SurModification)> VenteRapide;
  // The payment audit window, shown modally.
  std::function<void()> AuditPaiement;
  // The sale editor on a new sale: True when a sale was made.
  std::function<bool()> AjouterVente;

  // --- accounting editors ---
  // The expense editor on a new expense (Nouvelle) or on the selected
  // expenses, SurModification receiving its change notices: True when an
  // expense was saved.
  std::function<bool(bool Nouvelle, std::function<void(int32_t, int32_t)> SurModification)> SaisirDepense;
  // The account-movement dialog on a new movement of the journal (the first
  // payment nature in type-code order, the current fiscal year), or on the
  // first selected movement when Journal is nullptr; SurEnregistrement runs
  // at each save.
  std::function<void(TJournal* Journal, std::function<void()> SurEnregistrement)> SaisirMouvementCompte;

  // --- reference lists ---
  // The entry dialogs that the reference-list editor opens and that other
  // folders build; each answers True on OK and writes its values then.
  // The VAT-rate dialog (TFicheSaisieTVA) on a rate, with or without
  // "Suivant"; SurValidation runs after each "Suivant" and at the close.
  std::function<void(TTVA* TVA, bool AvecSuivant, std::function<void()> SurValidation)> SaisirTVA;
  // The bank-account dialog (TFicheSaisieCompteBQ) on a bank account, in
  // creation or modification mode; SurValidation as above.
  std::function<void(TCompteBancaire* Compte, bool Modification, std::function<void()> SurValidation)>
      SaisirCompteBancaire;
  // "Nouvel exercice : " on a label (string of 50) and two days.
  std::function<bool(std::string& Libelle, TJour& Debut, TJour& Fin)> SaisirExercice;
  // A currency's symbol (string of 3) and name (string of 50), trimmed.
  std::function<bool(const std::string& Caption, std::string& Symbole, std::string& Nom)> SaisirDevise;
  // The first day proposed; the first day chosen and the last day of the
  // chosen month.
  std::function<bool(TJour& Debut, TJour& Fin)> SaisirReleveTVA;
  // The same for the default bank account; False without one.
  std::function<bool(TJour& Debut, TJour& Fin)> SaisirReleveBancaire;
  // The stay-export model editor on one model.
  std::function<bool(const std::string& Caption, TModeleExportICS& Modele)> ExecuterSaisieModeleExportICS;
  // The article wizard (TFicheSaisieArticle) making stay packages
  // (Prestation False) or service packages; SurFin runs when it closes.
  std::function<void(bool Prestation, std::function<void()> SurFin)> AjouterForfait;
  // The same wizard making meals or supplements; SurArticleValide runs each
  // time one is kept.
  std::function<void(std::function<void()> SurArticleValide)> AjouterRepas;
  std::function<void(std::function<void()> SurArticleValide)> AjouterSupplement;

  // --- partner and gift-box documents ---
  // The gift-box invoice screen (reimbursement request) of one voucher, and
  // the partner invoice screen of a sale's partner relation, shown modally.
  std::function<void(TRelationFactureCoffret* Coffret)> OuvrirFactureCoffret;
  std::function<void(TRelationVentePartenaire* Relation)> OuvrirFacturePartenaire;

  // --- guests ---
  // The guest form shown modally on a guest, without "Suivant": True when
  // it wrote a guest's fields or was closed with OK on another guest, Hote
  // then the guest the form ended on (the form may switch to another one);
  // left as it opened, False.
  std::function<bool(THote*& Hote)> SaisirHote;

  // --- letters ---
  // The letter screen writes the model being edited when it was changed.
  std::function<void()> EcrireCourrierModifie;

  // --- import and export ---
  std::function<bool(const std::string& Chemin)> ExecuterImportTxt;
  std::function<bool()> ImporterCalendrier;
  std::function<void()> ExecuterExportTxt;
  std::function<void()> ExecuterExportIcs;
  std::function<bool()> ExecuterImportFormulaire;
};

// The program's one set.
TServicesEcrans& ServicesEcrans();

// What a command whose screen is not built yet says of itself.
inline constexpr const char* TexteEcranAbsent = "Cet écran n'est pas encore disponible dans cette version.";
