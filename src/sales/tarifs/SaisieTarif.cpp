/*
 * Builds the tariff dialog from four embedded strips (composition, date, label, account) and
 * writes what they report into the tariff or its table at once. The opener gives the tariff with
 * SetTarif and picks the visible strips with the SetAvec setters. Each strip's change event then
 * compares the new value with the dialog's own copy, stores it, sets Modifie and ends in
 * ActualiserEtat. Closing goes through done(), which checks the label on OK and otherwise removes
 * a tariff created for the dialog.
 */
#include "sales/tarifs/SaisieTarif.h"

#include "LibKOVA/core/RetourTransaction.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/BandeauCompte.h"
#include "shell/BandeauDate.h"
#include "shell/SaisieLibelle.h"

namespace {
constexpr int HauteurLibelle = 36;
constexpr int HauteurHaut = 52;
}  // namespace

TFicheSaisieTarif::TFicheSaisieTarif(QWidget* AOwner) : TFicheListe(AOwner) {
  resize(976, 720);
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 4, 4, 4);
  V->setSpacing(4);
  PanelLibelle = new QWidget(PanelPrincipal);
  PanelLibelle->setFixedHeight(HauteurLibelle);
  V->addWidget(PanelLibelle);
  PanelHaut = new QWidget(PanelPrincipal);
  PanelHaut->setFixedHeight(HauteurHaut);
  V->addWidget(PanelHaut);
  auto* H = new QHBoxLayout(PanelHaut);
  H->setContentsMargins(0, 0, 0, 0);
  H->setSpacing(12);
  PanelDate = new QWidget(PanelHaut);
  PanelDate->setFixedWidth(260);
  PanelCompte = new QWidget(PanelHaut);
  H->addWidget(PanelDate);
  H->addWidget(PanelCompte, 1);
  PanelComposition = new QWidget(PanelPrincipal);
  V->addWidget(PanelComposition, 1);
  // The strips stay hidden until the opener asks for them; Placer() shows them again.
  for (QWidget* W : {PanelLibelle, PanelHaut, PanelDate, PanelCompte}) W->hide();

  // These calls fill the four strip pointers, null until now, so they must come before the events
  // are hooked below.
  AfficherCompositionTarif(FicheComposition, QStringLiteral(" Composition du tarif : "), PanelComposition);
  AfficherFicheAffichageDate(FicheDate, PanelDate);
  FicheDate->SetTitre(QStringLiteral("Mise en vigueur :"));
  AfficherFicheSaisieLibelle(FicheLibelle, PanelLibelle);
  AfficherFicheAffichageCompte(FicheCompte, PanelCompte);

  FicheComposition->SurModification = [this](QObject* Sender) { CompositionModifiee(Sender); };
  // While a cell is edited in place, Enter and Esc are the cell editor's.
  FicheComposition->SurDebutSaisie = [this](TKOVAListe*) { SetClavierInactif(true); };
  FicheComposition->SurFinSaisie = [this](TKOVAListe*) { SetClavierInactif(false); };
  FicheDate->SurModification = [this](QObject*) { DateModifiee(); };
  FicheLibelle->SurModification = [this](QObject*) { LibelleModifie(); };
  FicheCompte->SurModification = [this](QObject*) { CompteModifie(); };

  SurAffichage = [this](QObject*) { FormShow(); };
  SurAnnulation = [this](QObject*, QObject*) { AnnulerTarif(); };
  // The tariff put back as it was is a record of its own: looked up again.
  SurRemise = [this](QObject*) {
    if (!Tarif || !TableTarif) return;
    Tarif = static_cast<TTarifCompose*>(TableTarif->ArticleParId(IdTarif));
    FicheComposition->SetTarif(Tarif);
    // After this, an OK with no further change does not call the base's SetModifie.
    Modifie = 0;
  };
  // EnModification is already 0 here, yet "Suivant" appears only once the opener calls
  // SetEnModification(false).
  SetAvecSuivant(false);
}

TFicheSaisieTarif::~TFicheSaisieTarif() {
  // The strips are released while their panels still exist: Qt deletes the child panels only after
  // this body has run.
  LibererCompositionTarif(FicheComposition);
  LibererFicheAffichageDate(FicheDate);
  LibererFicheSaisieLibelle(FicheLibelle);
  LibererFicheAffichageCompte(FicheCompte);
}

// --- setters ----------------------------------------------------------------------------------------

void TFicheSaisieTarif::SetTarif(TTarifCompose* ATarif) {
  // A table already set by the opener is kept. With a null tariff, IdTarif becomes 0 and Date
  // stays as it was.
  Tarif = ATarif;
  IdTarif = Tarif ? Tarif->Id : 0;
  if (Tarif && !TableTarif) TableTarif = Tarif->Table();
  if (Tarif) SetDate(Tarif->Debut());
  FicheComposition->SetTarif(Tarif);
}

void TFicheSaisieTarif::SetEnModification(bool B) {
  EnModification = B ? 1 : 0;
  SetAvecSuivant(!B);
}

void TFicheSaisieTarif::Placer() {
  // PanelHaut holds both the date and the account, so it goes only when neither is wanted; the
  // layout then gives its height to the composition.
  PanelHaut->setVisible(AvecDate || AvecCompte);
  PanelDate->setVisible(AvecDate);
  PanelCompte->setVisible(AvecCompte);
  PanelLibelle->setVisible(AvecLibelle);
}

void TFicheSaisieTarif::SetAvecDate(bool B) {
  AvecDate = B ? 1 : 0;
  Placer();
}

void TFicheSaisieTarif::SetAvecCompte(bool B) {
  AvecCompte = B ? 1 : 0;
  Placer();
}

void TFicheSaisieTarif::SetAvecLibelle(bool B) {
  AvecLibelle = B ? 1 : 0;
  Placer();
  // LibelleValide() depends on AvecLibelle, so validation is worked out again: an empty label
  // blocks it only while the label is shown.
  ActualiserEtat();
}

void TFicheSaisieTarif::SetDate(TJour Jour) {
  // DateModifiee() compares the strip's day with Date, so both must be set together.
  Date = Jour;
  FicheDate->SetDate(Jour);
}

void TFicheSaisieTarif::SetDateMin(TJour Jour) {
  TKOVABase* B = BaseCourante();
  // A DateMin of 0 switches off the first check in DateModifiee(). Jour limits the strip itself
  // only when no base is open.
  DateMin = Jour;
  // Every day of the file can be picked: one before the first the tariff
  // may take is refused in the model's box, which names that day.
  FicheDate->Minimum = B ? B->PremierJour() : Jour;
}

void TFicheSaisieTarif::SetCompte(TCompte* ACompte) {
  Compte = ACompte;
  FicheCompte->SetCompte(ACompte);
}

void TFicheSaisieTarif::SetLibelle(const std::string& Texte) {
  // The text has one byte per character, so cutting by bytes cannot split one.
  Libelle = Texte.substr(0, LongueurLibelle);
  FicheLibelle->SetLibelle(VersQString(Libelle));
  ActualiserEtat();
}

void TFicheSaisieTarif::SetTitre(const std::string& Texte) {
  Titre = Texte;
  setWindowTitle(U8(Texte));
}

// --- state ---------------------------------------------------------------------------------------------

bool TFicheSaisieTarif::LibelleValide() const { return !AvecLibelle || !Libelle.empty(); }

void TFicheSaisieTarif::ActualiserEtat() {
  SetValidationActive(LibelleValide());
  // Every change is written into the tariff at once, and put back by the
  // dialog's cancel (a transaction: FicheListe.h).
  FicheComposition->Redessiner();
}

void TFicheSaisieTarif::FormShow() {
  ActualiserEtat();
  if (AvecLibelle) FicheLibelle->FocaliserLibelle();
}

void TFicheSaisieTarif::CompositionModifiee(QObject* Sender) {
  // The opener is told first, so that the redraw in ActualiserEtat() already shows what it may
  // have changed in response.
  if (SurModificationComposition) SurModificationComposition(FicheComposition, Sender);
  Modifie = 1;
  ActualiserEtat();
}

void TFicheSaisieTarif::DateModifiee() {
  const TJour Jour = FicheDate->Date;
  if (Jour == Date) return;
  // This check comes before the tariff is touched; on refusal the strip goes back to the last day
  // accepted.
  if (DateMin != 0 && TableTarif && !TableTarif->AccepterDebutEvolution(Jour, DateMin)) {
    SetDate(Date);
    return;
  }
  // Refused (other days would price what a validated invoice holds: the
  // model's box; or another tariff of the group starts that day): the strip
  // shows the tariff's day again.
  if (Tarif && !Tarif->SetDebut(Jour)) {
    SetDate(Tarif->Debut());
    return;
  }
  // Reached without a tariff too; the day is then kept only in the dialog.
  Date = Jour;
  Modifie = 1;
  ActualiserEtat();
}

void TFicheSaisieTarif::LibelleModifie() {
  // Outer blanks are dropped before comparing, so adding a space after "Tarif A" is no change, and
  // a label of blanks alone counts as empty.
  const std::string Texte = DepuisQString(FicheLibelle->Libelle().trimmed()).substr(0, LongueurLibelle);
  if (Texte == Libelle) return;
  Libelle = Texte;
  Modifie = 1;
  ActualiserEtat();
  if (SurModificationLibelle) SurModificationLibelle(this);
}

void TFicheSaisieTarif::CompteModifie() {
  TCompte* C = FicheCompte->Compte;
  if (C == Compte) return;
  Compte = C;
  Modifie = 1;
  // The account goes to the table as its default, not into the tariff.
  if (TableTarif) TableTarif->SetCompteDefaut(C);
  ActualiserEtat();
}

void TFicheSaisieTarif::AnnulerTarif() {
  // Does nothing for an existing tariff. Since Tarif is null after the removal, a second call,
  // from SurAnnulation or from done(), neither removes nor notifies again.
  if (!EnModification && Tarif && TableTarif) {
    // The composition editor lets go of the tariff before it is deleted.
    FicheComposition->SetTarif(nullptr);
    TableTarif->SupprimerTarif(Tarif);
    Tarif = nullptr;
    if (SurAnnulationTarif) SurAnnulationTarif(this);
  }
}

void TFicheSaisieTarif::done(int R) {
  // A dialog that is not visible skips the check and the removal, and goes straight to the base
  // class.
  if (isVisible() && R == mrOK) {
    if (!LibelleValide()) {
      AfficherAvertissement("Vous devez saisir un libellé.");
      // Returning without the base class's done() keeps the dialog open, and the result is cleared
      // so that the OK does not linger.
      ModalResult = mrAucun;
      return;
    }
    // The tariff kept becomes the only one selected in its table, where the opener can find it.
    if (Tarif && TableTarif) TableTarif->SelectionnerSeul(Tarif->Id);
    if (Modifie)
      if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  } else if (isVisible()) {
    // The tariff made for the dialog goes with its cancel.
    DebutRetourTransaction();
    // Must run before the base class closes the dialog, while the composition editor still shows
    // the tariff.
    AnnulerTarif();
  }
  TFicheListe::done(R);
}
