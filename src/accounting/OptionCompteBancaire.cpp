/*
 * Shows the open base's bank accounts in a six-column grid and adds, edits or deletes them. The
 * grid reads a display table owned by the page, while the commands act on the base's own
 * TableCompteBancaire, so ListeCompteBQSurSelection carries the selection from the first to the
 * second by account id. Codes and labels are typed in the grid through ModifierEnPlace; the rest
 * goes through the bank-account dialog, which comes back by SurSaisieValide. After a change is
 * accepted, the display table is refilled before Actualiser redraws the grid and sets the buttons.
 */
#include "accounting/OptionCompteBancaire.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "accounting/OptionsCommunes.h"
#include "accounting/SaisieCompteBancaire.h"
#include "model/CompteBancaire.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "shell/FicheOptions.h"

namespace {

// Indexed by column number, like the subtitles below: the order must match the cases of
// DessinerCellule, and the count of six is repeated in CreerColonnes and in the header drawing.
constexpr const char* TitresOptionCompteBQ[] = {
    "Compte bancaire", "Compte bancaire", "Compte du plan comptable", "Compte du plan comptable", "Journal", "Journal"};
constexpr const char* SousTitresOptionCompteBQ[] = {"code", "libellé", "code", "libellé", "code", "libellé"};

}  // namespace

TFicheOptionCompteBancaire::TFicheOptionCompteBancaire(TFicheOptions* Options, QWidget* AOwner)
    : TFicheOnglet(AOwner), FOptions(Options) {
  const TPageListeOptions Page =
      ConstruirePageListeOptions(*PanelPrincipal, QStringLiteral("  Liste des comptes bancaires : "));
  PanelTitre = Page.Titre;
  PanelListe = Page.PanelListe;
  ListeCompteBQ = Page.Liste;
  PanelBouton = Page.PanelBouton;
  BtnAjouter = Bouton(PanelBouton, QStringLiteral("Ajouter"));
  BtnSupprimer = Bouton(PanelBouton, QStringLiteral("Supprimer"));
  BtnModifier = Bouton(PanelBouton, QStringLiteral("Modifier"));
  for (TKOVASpeedButton* B : {BtnAjouter, BtnSupprimer, BtnModifier}) {
    B->setFixedSize(100, 22);
    B->SetFlat(true);
  }
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  ListeCompteBQ->SurSelection = [this](TKOVAListe*) { ListeCompteBQSurSelection(); };
  PanelBouton->installEventFilter(this);
  PanelPrincipal->installEventFilter(this);
  // Comes last because it fills the columns of ListeCompteBQ, which must already have been taken
  // from the built page.
  FormCreate();
}

TFicheOptionCompteBancaire::~TFicheOptionCompteBancaire() { FormDestroy(); }

void TFicheOptionCompteBancaire::FormCreate() {
  Table = std::make_unique<TTableAffCompteBancaire>(nullptr);
  Table->Remplir();
  CreerColonnes();
}

// The grid holds a plain pointer to Table, so it is detached before the table is freed.
void TFicheOptionCompteBancaire::FormDestroy() {
  if (ListeCompteBQ) ListeCompteBQ->SetTable(nullptr);
  Table.reset();
}

void TFicheOptionCompteBancaire::CreerColonnes() {
  ListeCompteBQ->SupprimerColonnes();
  ListeCompteBQ->SetHauteurLigneDefaut(20);
  for (int c = 0; c < 6; ++c) {
    TEditionColonne Modification;
    // Only the code and the label get an edit handler; the four account and journal columns keep
    // an empty one. The handler clears Continuer and opens the page's own editor instead.
    if (c < 2)
      Modification = [this, c](TKOVAListe*, const QRect&, int, int Li, int, int, bool& Continuer) {
        Continuer = false;
        if (c == 0)
          ModifierCode(Li);
        else
          ModifierLibelle(Li);
      };
    ListeCompteBQ->AjouterColonne(
        U8(TitresOptionCompteBQ[c]), U8(SousTitresOptionCompteBQ[c]), 60, 60, 0,
        [](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, TitresOptionCompteBQ, SousTitresOptionCompteBQ, 6);
        },
        {}, [this](TKOVAListe*, const QRect& R, int Co, int Li) { DessinerCellule(R, Co, Li); }, {}, {}, Modification);
  }
  // The two fixed rows hold the title and subtitle. The handlers count data rows from 0 while the
  // grid counts the fixed ones too, hence the added NombreLignesFixes: data row 0 is grid row 2.
  ListeCompteBQ->SetNombreLignesFixes(2);
  ListeCompteBQ->SetTable(Table.get());
}

void TFicheOptionCompteBancaire::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  const auto* L =
      static_cast<const TAffCompteBancaire*>(ListeCompteBQ->ArticleLigne(Ligne + ListeCompteBQ->NombreLignesFixes()));
  QPainter* P = ListeCompteBQ->Canvas();
  if (!L || !P) return;
  std::string Texte;
  switch (Colonne) {
    case 0: Texte = L->GetCode(); break;
    case 1: Texte = L->GetLibelle(); break;
    case 2: Texte = L->CodeCompte(); break;
    case 3: Texte = L->LibelleCompte(); break;
    case 4: Texte = L->CodeJournal(); break;
    case 5: Texte = L->LibelleJournal(); break;
    default: return;
  }
  // The pen is set before EcrireTexte draws: black for an account in use, red for one that is not.
  P->setPen(L->Utilise ? QColor(Qt::black) : QColor(Qt::red));
  ListeCompteBQ->EcrireTexte(VersQString(Texte), Rect, Colonne == 0 ? 1 : 0, 1, true);
}

bool TFicheOptionCompteBancaire::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelBouton) PanelBoutonResize();
    if (Objet == PanelPrincipal) PanelPrincipalResize();
  }
  // The event is always passed on, so placing the controls here does not take the resize away from
  // the base class.
  return TFicheOnglet::eventFilter(Objet, E);
}

void TFicheOptionCompteBancaire::PanelBoutonResize() {
  BtnAjouter->move(2, 2);
  BtnSupprimer->move(104, 2);
  BtnModifier->move(206, 2);
}

void TFicheOptionCompteBancaire::PanelPrincipalResize() {
  // The vertical bar's room comes off the label columns.
  const int Largeur = std::max(40, (PanelPrincipal->width() - 2 * ListeCompteBQ->BevelWidth - 180 - 20) / 3);
  for (int c : {1, 3, 5}) ListeCompteBQ->SetLargeurColonne(c, Largeur);
}

void TFicheOptionCompteBancaire::Actualiser() {
  ListeCompteBQ->Actualiser(true);
  const bool Choix = Table && Table->NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Choix);
  BtnSupprimer->setEnabled(Choix);
}

// The base's selection is emptied first, so at most the first selected row is carried over. With
// no row selected it stays empty, and BtnSupprimerMouseUp then does nothing.
void TFicheOptionCompteBancaire::ListeCompteBQSurSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  B->TableCompteBancaire->ViderSelection();
  if (ListeCompteBQ->NombreLignesSelectionnees() > 0)
    if (const TAffCompteBancaire* L = Table->LigneSelectionnee(0))
      B->TableCompteBancaire->Selectionner(L->IdCompteBancaire);
  Actualiser();
}

void TFicheOptionCompteBancaire::SurSaisieValide() {
  Table->Remplir();
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

// The account is created in the base before the dialog opens on it; false marks it as new, where
// Modifier passes true for an existing one.
void TFicheOptionCompteBancaire::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  TCompteBancaire* C = B ? B->TableCompteBancaire->AjouterCompteBancaire() : nullptr;
  if (!C) return;
  ExecuterSaisieCompteBancaire(C, false, [this] { SurSaisieValide(); });
}

void TFicheOptionCompteBancaire::BtnModifierMouseUp() { Modifier(); }

void TFicheOptionCompteBancaire::Modifier() {
  TKOVABase* B = BaseCourante();
  TCompteBancaire* C = B ? B->CompteBancaireCourant() : nullptr;
  if (!C) return;
  ExecuterSaisieCompteBancaire(C, true, [this] { SurSaisieValide(); });
}

void TFicheOptionCompteBancaire::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || B->TableCompteBancaire->NombreSelectionnes() == 0) return;
  TCompteBancaire* C = B->TableCompteBancaire->CompteBancaireSelectionne(0);
  if (!C) return;
  // Use is tested before the confirmation, so the user is not asked about an account that cannot
  // be deleted.
  if (B->TableCompteBancaire->EstUtilise(C)) {
    AfficherInformation("Suppression impossible. \r\nCet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  if (!B->TableCompteBancaire->SupprimerCompteBancaire(C)) return;
  Table->Remplir();
  Actualiser();
  B->SetModifie(false);
}

void TFicheOptionCompteBancaire::ModifierEnPlace(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  const auto* L =
      static_cast<const TAffCompteBancaire*>(ListeCompteBQ->ArticleLigne(Ligne + ListeCompteBQ->NombreLignesFixes()));
  if (!B || !L) return;
  // The id is kept rather than the account: the text is validated later, and the account is then
  // looked up again in the base open at that moment. If it is gone, the text is dropped.
  const int32_t Id = L->IdCompteBancaire;
  // Esc must cancel the cell editor and not close the options window. Fin gives the key back on
  // both ways out of the editor; FOptions is a QPointer and is tested each time because the window
  // may be gone.
  if (FOptions) FOptions->DesactiverEchapFermer();
  const QRect R = ListeCompteBQ->RectangleCellule(TCellule{Colonne, Ligne + ListeCompteBQ->NombreLignesFixes()});
  // Esc goes back to the window before the value is checked.
  const auto Fin = [this] {
    if (FOptions) FOptions->ActiverEchapFermer();
  };
  ListeCompteBQ->SaisirTexte(
      R, VersQString(Colonne == 0 ? L->GetCode() : L->GetLibelle()), true, QString(),
      [this, Id, Colonne, Fin](const QString& Texte) {
        Fin();
        TKOVABase* Base = BaseCourante();
        TCompteBancaire* C = Base ? Base->TableCompteBancaire->ChercherParId(Id) : nullptr;
        if (!C) return;
        const std::string Valeur = DepuisQString(Texte);
        // Blank text is dropped without a message and the old value stays. The code is written
        // trimmed, the label as typed: \" 512 \" becomes \"512\" as a code but keeps its spaces as
        // a label.
        if (Rogner(Valeur).empty()) return;
        const TEcritureTexte Accepte = Colonne == 0 ? Base->TableCompteBancaire->ChangerNumero(C, Rogner(Valeur))
                                                    : Base->TableCompteBancaire->Renommer(C, Valeur);
        // A refusal with RefusDit set gets no second message here; either way the display table is
        // left as it was.
        if (!Accepte) {
          if (!Accepte.RefusDit) RefuserNomPris(TRefusNom::Modification);
          return;
        }
        Table->Remplir();
        Actualiser();
        Base->SetModifie(false);
      },
      Fin);
}

void TFicheOptionCompteBancaire::ModifierCode(int Ligne) { ModifierEnPlace(0, Ligne); }
void TFicheOptionCompteBancaire::ModifierLibelle(int Ligne) { ModifierEnPlace(1, Ligne); }
