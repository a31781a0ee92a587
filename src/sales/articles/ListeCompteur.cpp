/*
 * Lists the counters with their price on the tariff day and keeps the rates view beside them in
 * step with the first selected row. A change of selection reaches the screen through SurSelection,
 * and its Actualiser then refreshes the date, the rows, the rates view and the right-hand panel in
 * that order. Adding, renaming and deleting raise the same event, so the screen has one path for
 * catching up. The registration at the end ties the screen to the table of views and lends its
 * panel to the display form from Montrer until Liberer.
 */
#include "sales/articles/ListeCompteur.h"

#include <QDateEdit>
#include <QLabel>
#include <memory>
#include <optional>
#include <string>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/TarifCompose.h"
#include "sales/articles/SaisieArticle.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "shell/FicheAffichage.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"

namespace {

constexpr const char* MessageNomPrisCompteur = TexteNomPris(TRefusNom::Modification);

const char* const TitresCompteur[] = {"Libellé", "Montant"};
const char* const SousTitresCompteur[] = {"", "(ttc)"};
const int LargeursCompteur[] = {270, 90};

// The revenue class proposed by the tariff dialogs.
void SelectionnerClasseCompteur() {
  if (TKOVABase* B = BaseCourante()) B->TableClasseCompte->SelectionnerClasse(6);
}

}  // namespace

// --- TFrameListeCompteur -----------------------------------------------------------------------------------

TFrameListeCompteur::TFrameListeCompteur(QWidget* AOwner) : TFrameListeRessourcePrix(AOwner) {
  setObjectName(QStringLiteral("FrameListeCompteur"));
  CreerColonnesPrix(TitresCompteur, SousTitresCompteur, LargeursCompteur, 2);
  // "Libellé" across both header rows, "Montant" over "(ttc)"; no sorting
  // by the header: the list keeps the name order.
  FListeRessource->AvecTri = false;
  BtnAjouter->SetCaption(QStringLiteral("Ajouter"));
  BtnAjouter->setToolTip(QStringLiteral("Ajouter un compteur."));
  BtnSupprimer->setToolTip(U8("Supprimer le compteur sélectionné."));
  BtnModifier->setToolTip(U8("Renommer le compteur sélectionné."));
  BtnSupprimer->move(104, BtnSupprimer->y());
  BtnModifier->move(206, BtnModifier->y());
  // Room for a second row of buttons: the one added below starts at 25 and is 22 high, so it ends
  // at 47 of these 48 pixels.
  PanelBoutonListe->setFixedHeight(48);
  BtnSupprimerNul = new TKOVASpeedButton(PanelBoutonListe);
  BtnSupprimerNul->SetCaption(U8("Supprimer les compteurs non utilisés (en rouge)"));
  BtnSupprimerNul->setFont(BtnSupprimer->font());
  BtnSupprimerNul->SetMargin(2);
  BtnSupprimerNul->SetFlat(false);
  BtnSupprimerNul->setGeometry(2, 25, 362, 22);
  FListeRessource->SetTable(&TableAff);
  Actualiser();
}

// TableAff is destroyed before the base class that holds the list, so the list is detached while
// the table still exists.
TFrameListeCompteur::~TFrameListeCompteur() { FListeRessource->SetTable(nullptr); }

void TFrameListeCompteur::ReporterSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The base's selection is replaced as a whole, so a counter whose row is no longer selected does
  // not linger there. Modifier and SupprimerSelection work from this selection, not from the rows.
  B->TableCompteur->ViderSelection();
  for (int i = 0; i < TableAff.NombreSelectionnes(); ++i)
    if (const TAffCompteur* L = TableAff.LigneSelectionnee(i)) B->TableCompteur->Selectionner(L->IdCompteur);
}

void TFrameListeCompteur::Actualiser() { RemplirAuJour(TableAff); }

void TFrameListeCompteur::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne starts at the first data row, whereas ArticleLigne counts the header rows as well.
  const auto* L = static_cast<const TAffCompteur*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  if (Colonne == 0)
    EcrireCellule(S, Rect, L->Nom, 0, !L->Utilise, false);
  else
    EcrireCellule(S, Rect, L->PrixTexte(TableAff.JourTarif), 1, !L->Utilise, false);
}

// Returns true only when the name was written, so callers refresh and signal on true alone. False
// covers no open base, an id no longer found, an unchanged name and a refusal by the counter
// table.
bool TFrameListeCompteur::Renommer(int32_t IdCompteur, const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  TCompteur* C = B ? B->TableCompteur->CompteurParId(IdCompteur) : nullptr;
  if (!C) return false;
  // The name it has writes nothing; a longer name than the field holds is
  // the model's to refuse, never cut.
  if (Nom == C->Nom) return false;
  if (const TEcritureTexte R = B->TableCompteur->Renommer(C, Nom); !R) {
    // The box appears only when the result does not say that the refusal has already been told,
    // which avoids two messages for one refusal.
    if (!R.RefusDit) AfficherErreur(MessageNomPrisCompteur);
    return false;
  }
  B->SetModifie(false);
  return true;
}

void TFrameListeCompteur::DoubleClic(int Colonne, int Ligne) {
  const TAffCompteur* L = TableAff.Ligne(Ligne);
  if (Colonne != 0 || !L) return;
  // Only the id is kept for the end of the edit, since the row behind L may have been filled again
  // by then.
  const int32_t Id = L->IdCompteur;
  if (SurAvantEdition) SurAvantEdition(this);
  // The name kept is taken once the edit's end has run, as before.
  auto Nom = std::make_shared<std::optional<std::string>>();
  // The first callback stores the kept text in the optional that both share, and the second acts
  // on it when the edit ends. An edit that keeps no text leaves the optional empty and renames
  // nothing. SurApresEdition runs before the rename, and SurSelection only if the rename
  // succeeded.
  SaisirNom(
      Ligne, L->Nom, [Nom](const std::string& N) { *Nom = N; },
      [this, Id, Nom] {
        if (SurApresEdition) SurApresEdition(this);
        if (*Nom && Renommer(Id, **Nom) && SurSelection) SurSelection(this);
      });
}

void TFrameListeCompteur::Ajouter() {
  SelectionnerClasseCompteur();
  TFicheSaisieArticle F(FenetreActive());
  // Runs from inside AjouterCompteur, so the screen behind follows while the wizard is still open.
  F.SurArticleValide = [this](QObject*) {
    if (SurSelection) SurSelection(this);
    ActualiserVueParente();
  };
  F.AjouterCompteur();
  // Raised once more after the wizard has closed, even if nothing was added.
  if (SurSelection) SurSelection(this);
}

void TFrameListeCompteur::Modifier() {
  TKOVABase* B = BaseCourante();
  const TCompteur* C = B ? B->TableCompteur->CompteurSelectionne(0) : nullptr;
  if (!C) return;
  // Id and name are copied before the dialog opens; C is not used afterwards, as Renommer finds
  // the counter again by its id. With several counters selected, only the first is renamed.
  const int32_t Id = C->Id;
  std::string Nom = C->Nom;
  if (!SaisirLibelle("Renommer un supplément.", Nom, false)) return;
  // Trimming comes before the test for emptiness, so a name made only of spaces changes nothing.
  Nom = Rogner(Nom);
  if (Nom.empty() || !Renommer(Id, Nom)) return;
  ActualiserVueParente();
  if (SurSelection) SurSelection(this);
}

void TFrameListeCompteur::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The whole deletion is worked out before the table is touched. An empty selection ends it
  // silently, a text in Information is shown in place of the question, and only a confirmed
  // question leads to Executer.
  const TSuppressionCompteurs S = TSuppressionCompteurs::Preparer(*B->TableCompteur);
  if (S.Selectionnes == 0) return;
  if (!S.Information.empty()) {
    AfficherInformation(S.Information);
    return;
  }
  if (!DemanderConfirmation(S.Question)) return;
  S.Executer(*B->TableCompteur);
  B->SetModifie(true);
  ActualiserVueParente();
  if (SurSelection) SurSelection(this);
}

// --- TFicheListeCompteur -----------------------------------------------------------------------------------

TFicheListeCompteur::TFicheListeCompteur(QWidget* AOwner)
    : TFrameAffichageListeRessource(AOwner, " Liste des compteurs. Tarifs du : ", 22) {
  setObjectName(QStringLiteral("FicheListeCompteur"));
  // The picker shows the shared tariff date; it has no action here.
  disconnect(DTPDateTarif, &QDateEdit::dateChanged, this, nullptr);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeCompteur)
    A->AffichageListeCompteur->Panneau = PanelAffichage;
  // ListeCompteur() casts FrameListe back without a check, so the frame installed here has to be a
  // TFrameListeCompteur.
  Installer(new TFrameListeCompteur(PanelListeRessource));
  FrameListe->SurSelection = [this](QObject*) { ListeCompteurSurSelection(); };
}

TFicheListeCompteur::~TFicheListeCompteur() {
  // The panel is withdrawn only if it is still this screen's: another instance may have put its
  // own there since, and that one must stay.
  if (TFicheAffichage* A = TFicheAffichage::Instance();
      A && A->AffichageListeCompteur && A->AffichageListeCompteur->Panneau == PanelAffichage)
    A->AffichageListeCompteur->Panneau = nullptr;
}

TFicheAffichageTarifArticle* TFicheListeCompteur::VueTarif() { return EcranVue<TFicheAffichageTarifArticle>(TagTarif); }

int32_t TFicheListeCompteur::GetLargeurTarif() const {
  const TFicheAffichageTarifArticle* V = VueTarif();
  return V ? V->GetLargeurListe() : 0;
}

void TFicheListeCompteur::Actualiser() {
  TKOVABase* B = BaseCourante();
  TFicheAffichageTarifArticle* V = VueTarif();
  // The same rates view also serves the service packages screen, so it is bound to the counter
  // tariffs before it is given a counter's id.
  if (V && B) V->SetTableTarif(B->TableTarifCompteur.get());
  ActualiserDate();
  FrameListe->Actualiser();
  // Read after the list's refresh, because that refresh fills the rows again and an earlier
  // pointer could be out of date.
  const TAffCompteur* L = ListeCompteur()->TableAff.LigneSelectionnee(0);
  if (L && V) {
    if (V->Article != L->IdCompteur)
      V->SetArticle(L->IdCompteur);
    else
      V->Actualiser();
  }
  // Panel and hint exclude each other: the rates show when a row is selected, the hint when none
  // is.
  PanelAffichage->setVisible(L != nullptr);
  LabelInfo->setVisible(L == nullptr);
  Retailler();
}

void TFicheListeCompteur::ListeCompteurSurSelection() {
  // The base's selection was taken from the rows (ReporterSelection).
  Actualiser();
}

void TFicheListeCompteur::SupprimerSelection() {
  ListeCompteur()->SupprimerSelection();
  // Runs even if nothing was deleted, since the list's own method returns early without raising
  // its event.
  Actualiser();
}

// --- the view ----------------------------------------------------------------------------------------------

void AfficherListeCompteur(QWidget* Panneau) {
  SelectionnerClasseCompteur();
  TableVues().Afficher(TFicheListeCompteur::Tag, Panneau);
}

void EnregistrerListeCompteur(TTableVues& Table) {
  TEcranVue<TFicheListeCompteur> E;
  E.Tag = TFicheListeCompteur::Tag;
  E.Montrer = [](TFicheListeCompteur& F) {
    SelectionnerClasseCompteur();
    // The constructor has set this panel once, but Liberer clears it, so each showing sets it
    // again.
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeCompteur)
      A->AffichageListeCompteur->Panneau = F.PanelAffichage;
    F.Actualiser();
  };
  E.Liberer = [](TFicheListeCompteur& F) {
    if (TFicheAffichage* A = TFicheAffichage::Instance();
        A && A->AffichageListeCompteur && A->AffichageListeCompteur->Panneau == F.PanelAffichage)
      A->AffichageListeCompteur->Panneau = nullptr;
  };
  E.Actualiser = [](TFicheListeCompteur& F) { F.Actualiser(); };
  E.Retailler = [](TFicheListeCompteur& F) { F.Retailler(); };
  E.ToutSelectionner = [](TFicheListeCompteur& F) { F.ToutSelectionner(); };
  // Reports true whether or not a counter was renamed.
  E.ModifierSelection = [](TFicheListeCompteur& F) {
    F.ListeCompteur()->Modifier();
    F.Actualiser();
    return true;
  };
  E.SupprimerSelection = [](TFicheListeCompteur& F) { F.SupprimerSelection(); };
  EnregistrerEcran(Table, std::move(E));
}
