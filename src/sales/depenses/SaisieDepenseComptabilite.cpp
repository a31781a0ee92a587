/*
 * Shows the accounting side of the editor's current expense: the default account of the expense
 * rates, the fiscal year, the matching code and the generated entries. Afficher reads the expense
 * from the editor, has the Ecritures table generate its rows and refreshes the grid, which calls
 * back DessinerCellule, and through it TexteCellule, for its content. The account and the fiscal
 * year can be changed here; both are written straight to the base and reported to the editor. The
 * grid borrows the Ecritures table, so it must be detached before that table is destroyed.
 */
#include "sales/depenses/SaisieDepenseComptabilite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/livres/EcritureGeneree.h"
#include "sales/depenses/SaisieDepense.h"
#include "sales/depenses/SaisieDepenseEcheancier.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/Ancrage.h"
#include "shell/BandeauCompte.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeReference.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServiceExercice.h"
#include "shell/ServicesEcrans.h"

TFicheSaisieDepenseComptabilite::TFicheSaisieDepenseComptabilite(TFicheSaisieDepense* AEditeur, QWidget* AOwner)
    : QWidget(AOwner), Editeur(AEditeur), Ecritures(std::make_unique<TTableEcritureDepense>()) {
  setWindowTitle(QStringLiteral("Comptabilité :"));
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 4, 4, 4);
  V->setSpacing(6);
  PanelCompte = new QWidget(PanelPrincipal);
  PanelCompte->setFixedHeight(52);
  V->addWidget(PanelCompte);
  AfficherFicheAffichageCompte(FicheCompte, PanelCompte);
  FicheCompte->SurModification = [this](QObject*) {
    TKOVABase* B = BaseCourante();
    if (!B || !FicheCompte->Compte) return;
    TTableTarifCompose& Tarifs = *B->TableTarifDepense;
    // Choosing the account already in place writes nothing, so it neither marks the editor as
    // modified nor costs the user the right to cancel.
    if (Tarifs.CompteDefaut() == FicheCompte->Compte) return;
    Tarifs.SetCompteDefaut(FicheCompte->Compte);
    if (Editeur) Editeur->CompteDefautModifie();
  };
  PanelExercice = new QWidget(PanelPrincipal);
  PanelExercice->setObjectName(QStringLiteral("PanelExercice"));
  PanelExercice->setFixedHeight(36);
  V->addWidget(PanelExercice);
  // The selector comes from a service that may not be registered; the panel then stays empty.
  // Without an expense it starts on id 0.
  if (const auto& Afficher = ServiceExercice().Afficher) {
    TDepense* D = Editeur ? Editeur->Depense : nullptr;
    Selecteur = Afficher(PanelExercice, D ? D->IdExercice : 0, [this](int32_t IdExercice) {
      TKOVABase* B = BaseCourante();
      // The expense is read again at each choice, because the navigation bar can change it while
      // this page stays open.
      TDepense* E = Editeur ? Editeur->Depense : nullptr;
      const TExercice* X = B ? B->TableExercice->ChercherParId(IdExercice) : nullptr;
      if (!E || !X) return;
      B->TableDepense->SetExercice(E, X);
      // Reported after the write, so that the table replaces the expense with its new fiscal year
      // already set.
      Editeur->PageModifiee();
    });
  }
  GBLettrage = Groupe(PanelPrincipal, QStringLiteral(" Lettrage des écritures : "));
  auto* HL = new QHBoxLayout(GBLettrage);
  LabelLettrage = Libelle(GBLettrage, {}, 0, true);
  LabelLettrage->setObjectName(QStringLiteral("LabelLettrage"));
  HL->addWidget(LabelLettrage);
  V->addWidget(GBLettrage);
  GBEcriture = Groupe(PanelPrincipal, QStringLiteral(" Ecritures comptables : "));
  auto* HE = new QVBoxLayout(GBEcriture);
  PanelEcriture = new QWidget(GBEcriture);
  HE->addWidget(PanelEcriture);
  V->addWidget(GBEcriture, 1);
  ListeMouvement = new TKOVAListe(PanelEcriture);
  ListeMouvement->setObjectName(QStringLiteral("ListeMouvement"));
  ListeMouvement->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeMouvement->SetHauteurLigneDefaut(20);
  ListeMouvement->SetScrollBarStyle(sbsVertical);
  static constexpr const char* Titres[] = {"Compte", "Compte", "Journal", "TVA", "Débit", "Crédit"};
  // Titles, subtitles and widths run in parallel, six of each. The column numbers are also fixed
  // in TexteCellule, DessinerCellule and Disposer, and DessinerEntete has its own copy of the
  // texts, so a new or moved column must be carried to all of them.
  static constexpr const char* SousTitres[] = {"code", "libellé", "", "", "", ""};
  static constexpr int Largeurs[] = {100, 100, 60, 60, 100, 100};
  ListeMouvement->SupprimerColonnes();
  for (int c = 0; c < 6; ++c)
    ListeMouvement->AjouterColonne(
        U8(Titres[c]), U8(SousTitres[c]), Largeurs[c], Largeurs[c], 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, {});
  // Two fixed rows, one for the titles and one for the subtitles.
  ListeMouvement->SetNombreLignesFixes(2);
  ListeMouvement->SetTable(Ecritures.get());
  // The grid is in no layout: Disposer sizes it by hand each time this panel changes size.
  PanelEcriture->installEventFilter(this);
}

TFicheSaisieDepenseComptabilite::~TFicheSaisieDepenseComptabilite() {
  // Members are destroyed before the QWidget base deletes its child widgets, so without this the
  // grid would for a while point to a table already gone.
  ListeMouvement->SetTable(nullptr);
  // A selector exists only if the service made it, and it is given back to that same service.
  if (Selecteur)
    if (const auto& Liberer = ServiceExercice().Liberer) Liberer(Selecteur);
  LibererFicheAffichageCompte(FicheCompte);
}

// Called when the page is built and again when the navigation bar moves to another expense.
// Without a base or an expense it leaves the page as it stands.
void TFicheSaisieDepenseComptabilite::Afficher() {
  TKOVABase* B = BaseCourante();
  TDepense* D = Editeur ? Editeur->Depense : nullptr;
  if (!B || !D) return;
  FicheCompte->SetCompte(B->TableTarifDepense->CompteDefaut());
  LabelLettrage->setText(VersQString(D->Code));
  Ecritures->BaseEcritures = B;
  // Cleared first, so that SetDepense goes from null to D even when the same expense is shown
  // again. The base and the expense must both be set before Generer, and the grid refreshed after
  // it.
  Ecritures->Depense = nullptr;
  Ecritures->SetDepense(D);
  Ecritures->Generer();
  ListeMouvement->Actualiser(false);
  Disposer();
}

// What a column holds depends on the kind of row. A header has just its journal name, in column 0;
// an account row fills columns 0 to 3; any other kind puts its total label in column 0. The
// amounts in columns 4 and 5 are added after the switch, for each kind but the header. A row
// without an entry, or an account row without a VAT rate, gives an empty text.
QString TFicheSaisieDepenseComptabilite::TexteCellule(int Colonne, int Ligne) const {
  const TEcritureGeneree* E = Ecritures->EcritureTriee(Ligne);
  if (!E) return {};
  std::string T;
  switch (E->Genre) {
    case TEcritureGeneree::GenreEntete:
      if (Colonne == 0)
        if (const TJournal* J = E->Journal()) T = J->Nom;
      break;
    case TEcritureGeneree::GenreCompte:
      if (Colonne == 0) E->NumeroCompte(T);
      if (Colonne == 1) E->LibelleCompte(T);
      if (Colonne == 2)
        if (const TJournal* J = E->Journal()) T = J->Code;
      if (Colonne == 3)
        if (const TTVA* V = E->TVA()) T = FormaterMontant(V->Taux()) + "%";
      break;
    default:
      if (Colonne == 0) T = E->Genre == TEcritureGeneree::GenreTotal ? "totaux : " : "sous-totaux : ";
      break;
  }
  if (Colonne == 4 && E->Genre != TEcritureGeneree::GenreEntete) E->TexteDebit(T);
  if (Colonne == 5 && E->Genre != TEcritureGeneree::GenreEntete) E->TexteCredit(T);
  return VersQString(T);
}

void TFicheSaisieDepenseComptabilite::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  static constexpr const char* Titres[] = {"Compte", "Compte", "Journal", "TVA", "Débit", "Crédit"};
  static constexpr const char* SousTitres[] = {"code", "libellé", "", "", "", ""};
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, Titres, SousTitres, 6);
}

void TFicheSaisieDepenseComptabilite::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const TEcritureGeneree* E = Ecritures->EcritureTriee(Ligne);
  if (!E) return;
  QPainter* P = S->Canvas();
  QFont Police = P->font();
  const int Dernier = S->NombreColonnes() - 1;
  // A text spanning cells, written by each cell inside itself.
  auto EcrireZone = [&](const QString& Texte, int De, int A, int Alignement) {
    P->save();
    P->setClipRect(Rect, Qt::IntersectClip);
    S->EcrireTexte(Texte, S->RectangleColonnes(Rect, De, A), Alignement, 1, false);
    P->restore();
  };
  switch (E->Genre) {
    case TEcritureGeneree::GenreEntete:
      // The journal's name across the whole row.
      Police.setBold(true);
      P->setFont(Police);
      // The text is asked for column 0 whichever cell is being painted, as TexteCellule returns
      // the journal name there and nothing in the others.
      EcrireZone(TexteCellule(0, Ligne), 0, Dernier, 0);
      return;
    case TEcritureGeneree::GenreSousTotal:
    case TEcritureGeneree::GenreTotal:
      Police.setBold(true);
      Police.setItalic(E->Genre == TEcritureGeneree::GenreSousTotal);
      P->setFont(Police);
      // Columns 0 to 3 share the label; 4 and 5 leave the switch and draw their amount below, in
      // the bold font just set.
      if (Colonne < 4) {
        EcrireZone(TexteCellule(0, Ligne), 0, 3, 1);
        return;
      }
      break;
    default: break;
  }
  // Alignment 1 goes to the VAT rate and the two amounts, 0 to the code, label and journal
  // columns.
  S->EcrireTexte(TexteCellule(Colonne, Ligne), Rect, Colonne >= 3 ? 1 : 0, 1, true);
}

// The resize is observed, not consumed: the event still goes on to the panel.
bool TFicheSaisieDepenseComptabilite::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelEcriture && E->type() == QEvent::Resize) Disposer();
  return QWidget::eventFilter(Objet, E);
}

void TFicheSaisieDepenseComptabilite::Disposer() {
  ListeMouvement->setGeometry(PanelEcriture->rect());
  // The label column takes what the others leave.
  const int Autres = 100 + 60 + 60 + 100 + 100;
  const int Libre = PanelEcriture->width() - 2 * ListeMouvement->LargeurBordure() - Autres - 18;
  // With a panel 920 wide and a border of 1, 920 - 2 - 420 - 18 leaves 480 for the label. At 500
  // wide only 60 would be left, so the minimum of 100 applies.
  ListeMouvement->SetLargeurColonne(1, std::max(100, Libre));
  ListeMouvement->Actualiser(false);
}
