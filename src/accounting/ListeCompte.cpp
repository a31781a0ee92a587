/*
 * Shows the chart of accounts in a three-column grid and carries edits to the base's account
 * table. Table holds the rows displayed, while TableCompte holds the accounts themselves: a change
 * is made to the account first, then Rafraichir refills the rows and rebuilds the grid. Selection
 * travels the other way, from the grid through SelectionnerCompte into both tables, then to the
 * buttons, the movements view and the layout. The registration at the end connects these methods
 * to the view engine.
 */
#include "accounting/ListeCompte.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "accounting/AffPlanComptable.h"
#include "accounting/AffichageMouvementCompte.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieCompte.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeCompte = 41000000;
// Hung under the chart's node by AffichagePlanComptableSurAjouterFils and refreshed by
// ActualiserMouvements; both look it up by this number.
constexpr int32_t TagMouvementsListeCompte = 41001000;

// nullptr while there is no display window, so callers test the result before lending or taking
// back the panel.
TAffichage* NoeudListeCompte() {
  TFicheAffichage* A = TFicheAffichage::Instance();
  return A ? A->AffichagePlanComptable : nullptr;
}

}  // namespace

TFicheListeCompte::TFicheListeCompte(QWidget* AOwner) : QWidget(AOwner), Table(nullptr) {
  setObjectName(QStringLiteral("FicheListeCompte"));
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  // The layout follows the size of PanelPrincipal, not of this widget, because the panel can have
  // another parent (see resizeEvent).
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(QStringLiteral(" Listes des comptes : "), PanelPrincipal);
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);
  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  BtnAjouter = Bouton(PanelPrincipal, QStringLiteral("Ajouter..."));
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnModifier = Bouton(PanelPrincipal, QStringLiteral("Modifier"));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnSupprimer = Bouton(PanelPrincipal, QStringLiteral("Supprimer"));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  BtnSupprimerNul = Bouton(PanelPrincipal, QStringLiteral("Supprimer les comptes non utilisés (en rouge)"));
  BtnSupprimerNul->setObjectName(QStringLiteral("BtnSupprimerNul"));
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { Supprimer(); });
  SurClicBouton(BtnSupprimerNul, [this] { BtnSupprimerNulMouseUp(); });

  ListeCompte = new TKOVAListe(PanelPrincipal);
  ListeCompte->setObjectName(QStringLiteral("ListeCompte"));
  ListeCompte->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeCompte->Options = OG_Modification;
  ListeCompte->SetHauteurLigneDefaut(HauteurLigne);
  ListeCompte->SurSelection = [this](TKOVAListe*) { ListeCompteSurSelection(); };
  // Comes last: it lends PanelAffichage and fills ListeCompte, which must both exist by then.
  FormCreate();
}

TFicheListeCompte::~TFicheListeCompte() { FormDestroy(); }

void TFicheListeCompte::FormCreate() {
  if (TAffichage* N = NoeudListeCompte()) {
    // The panel is set along with the callback because the callback reads it back from the node as
    // Sender->Panneau.
    N->Panneau = PanelAffichage;
    N->SurAjouterFils = AffichagePlanComptableSurAjouterFils;
  }
  CreerColonnes();
  ListeCompte->SetTable(&Table);
  Rafraichir();
}

// Runs as the view's Liberer callback as well as from the destructor, so each step must bear being
// repeated.
void TFicheListeCompte::FormDestroy() {
  // The node may meanwhile have been lent another panel; only this screen's own is taken back.
  if (TAffichage* N = NoeudListeCompte(); N && N->Panneau == PanelAffichage) N->Panneau = nullptr;
  // The grid lets go of the table before its rows are emptied, so that it is not left attached to
  // rows that are gone.
  ListeCompte->SetTable(nullptr);
  Table.Vider();
}

void TFicheListeCompte::CreerColonnes() {
  // Lets the method be called again without doubling the columns. The order in which they are
  // added fixes the numbers used elsewhere: 0 the number, 1 the label, 2 the VAT, in
  // DessinerCellule, in the signature and in the in-place editors.
  ListeCompte->SupprimerColonnes();
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int L) { EcrireTitreColonne(S, R, C, L); };
  ListeCompte->AjouterColonne(QStringLiteral("Code"), {}, 70, 70, 0, Entete, {}, Cellule, {}, {},
                              [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
                                Continuer = false;
                                ModifierCode(Ligne);
                              });
  // The labels as wide as a label column can be: a longer one (the
  // chart's long titles) is cut and shown whole in its tooltip.
  TColonne* Libelle = ListeCompte->AjouterColonne(
      QStringLiteral("Libellé"), {}, LargeurTexteLimite, LargeurTexteLimite, 0, Entete, {}, Cellule, {}, {},
      [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        ModifierLibelle(Ligne);
      });
  Libelle->LargeurLimite = LargeurTexteLimite;
  ListeCompte->AjouterColonne(QStringLiteral("TVA"), {}, 70, 70, 0, Entete, {}, Cellule, {}, {}, {});
  // The title row. The row numbers given to the callbacks start at 0 below it, which is why they
  // index Table directly and why the editors add the fixed rows back.
  ListeCompte->SetNombreLignesFixes(1);
  // What a cell shows: its row's style and its text (a refresh after a
  // change repaints only the cells where they moved).
  ListeCompte->SurSignatureCellule = [this](int Colonne, int Ligne, std::string& S) {
    const TAffCompte* L = Table.Ligne(Ligne);
    if (!L) return;
    const TStyleCompte St = StyleLigneCompte(*L);
    // The three flags make one digit from 0 to 7: a bold red row gives 1 + 4, so account 401 signs
    // as "5401". A style added to StyleLigne must be added here too, or its change would not show
    // in the signature.
    S += char('0' + (St.Gras ? 1 : 0) + (St.Italique ? 2 : 0) + (St.Rouge ? 4 : 0));
    S += Colonne == 0 ? L->Numero : Colonne == 1 ? L->Libelle : L->TexteTVA;
  };
}

void TFicheListeCompte::StyleLigne(TKOVAListe* S, int Ligne) {
  const TAffCompte* L = Table.Ligne(Ligne);
  QPainter* P = S->Canvas();
  if (!L || !P) return;
  const TStyleCompte St = StyleLigneCompte(*L);
  QFont F = P->font();
  F.setBold(St.Gras);
  F.setItalic(St.Italique);
  P->setFont(F);
  // Other rows keep the pen the grid has set.
  if (St.Rouge) P->setPen(Qt::red);
}

void TFicheListeCompte::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const TAffCompte* L = Table.Ligne(Ligne);
  if (!L) return;
  // The style goes onto the canvas first, since the text is written with the font and pen found
  // there.
  StyleLigne(S, Ligne);
  switch (Colonne) {
    case 0: S->EcrireTexte(VersQString(L->Numero), Rect, 0, 1, true); break;
    case 1: S->EcrireTexte(VersQString(L->Libelle), Rect, 0, 1, true); break;
    default: S->EcrireTexte(VersQString(L->TexteTVA), Rect, 1, 1, true); break;
  }
}

void TFicheListeCompte::ActualiserBoutons() {
  // Reads the selection of Table, not of the grid, so Table must be brought up to date before this
  // is called.
  const bool Choisi = Table.NombreSelectionnes() > 0;
  PanelAffichage->setVisible(Choisi);
  BtnModifier->setEnabled(Choisi);
  BtnSupprimer->setEnabled(Choisi);
}

void TFicheListeCompte::Retailler() {
  const int h = ListeCompte->HauteurLigneDefaut();
  // Stays 0 when no row is selected or the movements screen does not exist; otherwise it is the
  // width that screen's list asks for.
  int Vue = 0;
  if (Table.NombreSelectionnes() > 0)
    if (TFicheAffichageMouvementCompte* M = FicheAffichageMouvementCompte()) Vue = M->LargeurListe();
  // The scroll bar's width is added to that of the columns so that the bar does not take its room
  // from them.
  const TDispositionPlanComptable D =
      DisposerPlanComptable(PanelPrincipal->width(), PanelPrincipal->height(), h,
                            ListeCompte->LargeurTotale() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), Vue);
  PanelTitre->setGeometry(0, 0, PanelPrincipal->width(), 22);
  ListeCompte->setGeometry(D.GrilleGauche, D.GrilleHaut, D.GrilleLargeur, D.GrilleHauteur);
  // The buttons are 100 wide and start 102 apart, leaving a gap of 2: with the grid at 10 they
  // start at 10, 112 and 214.
  BtnAjouter->setGeometry(D.GrilleGauche, D.BoutonsHaut, 100, 22);
  BtnModifier->setGeometry(D.GrilleGauche + 102, D.BoutonsHaut, 100, 22);
  BtnSupprimer->setGeometry(D.GrilleGauche + 204, D.BoutonsHaut, 100, 22);
  BtnSupprimerNul->setGeometry(2, D.BoutonNonUtilisesHaut, 320, 24);
  PanelAffichage->setGeometry(D.PanneauGauche, D.PanneauHaut, D.LargeurPanneau, D.PanneauHauteur);
}

void TFicheListeCompte::ActualiserMouvements() {
  TFicheAffichage* A = TFicheAffichage::Instance();
  // An active node is refreshed through the engine. When it is missing or inactive, the movements
  // screen is refreshed directly if there is one.
  if (TAffichage* N = A ? A->Vue(TagMouvementsListeCompte) : nullptr; N && N->Actif)
    N->Actualiser();
  else if (TFicheAffichageMouvementCompte* M = FicheAffichageMouvementCompte())
    M->Actualiser();
}

void TFicheListeCompte::SelectionnerCompte() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // Both selections are emptied first, so that a grid without a selected row leaves none behind in
  // the base or in Table.
  B->TableCompte->ViderSelection();
  Table.ViderSelection();
  const TAffCompte* L = ListeCompte->NombreLignesSelectionnees() > 0
                            ? dynamic_cast<const TAffCompte*>(ListeCompte->ArticleLigne(ListeCompte->LigneSelection(0)))
                            : nullptr;
  if (L) {
    Table.SelectionnerSeul(L->Id);
    if (TCompte* C = Table.Compte(L)) {
      B->TableCompte->SelectionnerSeul(C->Id);
      // A negative index means no class and must be tested before the cast, which would turn -1
      // into 255. The class selected before is then kept.
      if (C->IndiceClasse() >= 0) B->TableClasseCompte->SelectionnerClasse(uint8_t(C->IndiceClasse()));
    }
  }
  // Retailler comes last because it reads the width of the movements list, which the refresh
  // before it may have changed.
  ActualiserBoutons();
  ActualiserMouvements();
  Retailler();
}

void TFicheListeCompte::Rafraichir() {
  // The rows copy the chart's stored selection, which the grid shows.
  Table.Remplir();
  ListeCompte->Actualiser(true);
}

void TFicheListeCompte::ModifierCode(int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffCompte* L = Table.Ligne(Ligne);
  TCompte* C = L ? Table.Compte(L) : nullptr;
  if (!B || !C) return;
  // The editor's answer comes through a callback, when the account or even the base may no longer
  // be there. The Id is kept instead of the pointer, and both are looked up again.
  const int32_t Id = C->Id;
  // The grid counts its fixed rows and Table does not: row 3 of Table is row 4 of the grid.
  const QRect R = ListeCompte->RectangleCellule({0, Ligne + ListeCompte->NombreLignesFixes()});
  ListeCompte->SaisirTexte(R, VersQString(C->Numero), true, QString(), [this, Id](const QString& Texte) {
    TKOVABase* Base = BaseCourante();
    TCompte* Compte = Base ? Base->TableCompte->ChercherParId(Id) : nullptr;
    if (!Compte) return;
    const std::string Numero = Rogner(DepuisQString(Texte));
    const uint8_t Reponse = Base->TableCompte->ChangerNumero(Compte, Numero);
    // Must stay ahead of the message test: this answer ends the edit without an error shown from
    // here.
    if (Reponse == TTableCompte::NumeroTropLong) return;
    if (const char* Message = MessageNumeroCompte(Reponse)) {
      AfficherErreur(Message);
      return;
    }
    Rafraichir();
    // The movements view is refreshed for a new number, but not for a new label in
    // ModifierLibelle.
    ActualiserMouvements();
    Base->SetModifie(false);
  });
}

void TFicheListeCompte::ModifierLibelle(int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffCompte* L = Table.Ligne(Ligne);
  TCompte* C = L ? Table.Compte(L) : nullptr;
  if (!B || !C) return;
  // As in ModifierCode, the Id outlives the pointer until the text comes back.
  const int32_t Id = C->Id;
  const QRect R = ListeCompte->RectangleCellule({1, Ligne + ListeCompte->NombreLignesFixes()});
  ListeCompte->SaisirTexte(R, VersQString(C->Libelle), true, QString(), [this, Id](const QString& Texte) {
    TKOVABase* Base = BaseCourante();
    TCompte* Compte = Base ? Base->TableCompte->ChercherParId(Id) : nullptr;
    if (!Compte) return;
    const std::string Libelle = Rogner(DepuisQString(Texte));
    const TEcritureTexte Fait = Base->TableCompte->ChangerLibelle(Compte, Libelle);
    if (!Fait) {
      // RefusDit means the user has already been told of the refusal; a second message would
      // repeat it.
      if (!Fait.RefusDit) AfficherErreur(MessageNomDejaPris);
      return;
    }
    Rafraichir();
    Base->SetModifie(false);
  });
}

// Heard however the dialog closes: it marks the file with what it wrote,
// and left as it opened it wrote nothing.
void TFicheListeCompte::FaireSurSaisieCompteValide() {
  Rafraichir();
  Retailler();
  ActualiserBoutons();
}

void TFicheListeCompte::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // Sets the class before the dialog opens, replacing the one left by the last row selected.
  B->TableClasseCompte->SelectionnerClasse(3);
  TFicheSaisieCompte F(FenetreActive());
  // Must be in place before the dialog is opened by the next call, or its validation would not
  // refresh this list.
  F.SurValidation = [this](QObject*) { FaireSurSaisieCompteValide(); };
  F.AjouterCompte();
}

void TFicheListeCompte::BtnModifierMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !B->TableCompte->CompteSelectionne(0)) return;
  TFicheSaisieCompte F(FenetreActive());
  F.SurValidation = [this](QObject*) { FaireSurSaisieCompteValide(); };
  F.ModifierCompte();
}

void TFicheListeCompte::Supprimer() {
  TKOVABase* B = BaseCourante();
  TCompte* C = B ? B->TableCompte->CompteSelectionne(0) : nullptr;
  if (!C) return;
  // A message here means the account cannot be deleted, so the refusal comes before any question
  // is asked.
  if (const char* Refus = MessageSuppressionCompte(B->TableCompte->EtatSuppression(C))) {
    AfficherInformation(Refus);
    return;
  }
  if (!DemanderConfirmation(QuestionSupprimerCompte)) return;
  // The grid, the rows and the base all drop their selection before the account goes, so none of
  // them still designates it. C must not be used after SupprimerCompte.
  ListeCompte->ViderSelection();
  Table.ViderSelection();
  B->TableCompte->ViderSelection();
  B->TableCompte->SupprimerCompte(C);
  Rafraichir();
  ActualiserBoutons();
  ActualiserMouvements();
  Retailler();
  B->SetModifie(false);
}

void TFicheListeCompte::BtnSupprimerNulMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !DemanderConfirmation(QuestionSupprimerNonUtilises)) return;
  B->TableCompte->SupprimerNonUtilises();
  // A selected account that went leaves no selection.
  if (B->TableCompte->NombreSelectionnes() > 0 && !B->TableCompte->CompteSelectionne(0))
    B->TableCompte->ViderSelection();
  // An account still selected at this point was spared by the deletion and is shown selected
  // again.
  Rafraichir();
  ActualiserBoutons();
  ActualiserMouvements();
  Retailler();
  B->SetModifie(false);
}

void TFicheListeCompte::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // When the panel has been placed under another parent, its geometry belongs to that parent.
  // Retailler still runs then, through eventFilter.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheListeCompte::eventFilter(QObject* Objet, QEvent* E) {
  // The event is only observed: it goes on to the panel through the base class's answer.
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) Retailler();
  return QWidget::eventFilter(Objet, E);
}

// --- the view's procedures ---------------------------------------------------------------------------------

TFicheListeCompte* FicheListeCompte() { return EcranVue<TFicheListeCompte>(TagListeCompte); }

// Does nothing without a display window, a sender or a registered movements view. The panel must
// already have been lent by FormCreate.
void AffichagePlanComptableSurAjouterFils(TAffichage* Sender) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (TAffichage* Fils = A && Sender ? A->Vue(TagMouvementsListeCompte) : nullptr)
    Sender->AjouterFils(Fils, Sender->Panneau);
}

void EnregistrerListeCompte(TTableVues& Table) {
  TEcranVue<TFicheListeCompte> E;
  E.Tag = TagListeCompte;
  E.Montrer = [](TFicheListeCompte& L) {
    L.Retailler();
    L.ActualiserBoutons();
  };
  E.Liberer = [](TFicheListeCompte& L) { L.FormDestroy(); };
  E.Actualiser = [](TFicheListeCompte& L) {
    L.ActualiserBoutons();
    // Goes by the cells' signatures, where Rafraichir refills the rows and rebuilds the whole
    // grid.
    L.ListeCompte->ActualiserCellules(true);
  };
  E.Retailler = &TFicheListeCompte::Retailler;
  E.ModifierSelection = [](TFicheListeCompte& L) {
    L.BtnModifierMouseUp();
    return true;
  };
  E.SupprimerSelection = &TFicheListeCompte::Supprimer;
  EnregistrerEcran(Table, std::move(E));
}
