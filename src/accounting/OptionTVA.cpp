/*
 * Shows the VAT rates of the open base and lets the user add, edit and delete them. The grid is
 * set directly on the base's TableTVA, so the rows and the selection are the base's own and no
 * copy has to be refilled after a change: Actualiser is enough. The code and the label are typed
 * in the cell through SaisirEnPlace, while the rate and the two accounts open the rate's dialog.
 * Column widths follow the texts and are computed again at each refresh and each resize of the
 * page.
 */
#include "accounting/OptionTVA.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "accounting/OptionsCommunes.h"
#include "accounting/SaisieTVA.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/TVA.h"
#include "shell/FicheOptions.h"

namespace {

constexpr const char* TitresOptionTVA[] = {"TVA", "TVA", "TVA", "Comptes", "Comptes"};
constexpr const char* SousTitresOptionTVA[] = {"code", "libellé", "taux", "TVA", "de compensation"};
// Starting widths by column. The label's also serves later as the width passed to
// AjusterColonneTextes; the code and rate columns keep theirs.
constexpr int LargeursOptionTVA[] = {50, 200, 60, 140, 140};

// A rate without an account gives an empty text, so the callers need no null test.
std::string TexteCompteOptionTVA(const TCompte* C) {
  std::string T;
  if (C) C->TexteNumeroLibelle(T);
  return T;
}

}  // namespace

TFicheOptionTVA::TFicheOptionTVA(TFicheOptions* Options, QWidget* AOwner) : TFicheOnglet(AOwner), FOptions(Options) {
  const TPageListeOptions Page = ConstruirePageListeOptions(*PanelPrincipal, QStringLiteral("  Liste des TVA : "));
  PanelTitre = Page.Titre;
  PanelListe = Page.PanelListe;
  ListeTVA = Page.Liste;
  // The accounts' names whole: the grid scrolls sideways when they pass it.
  ListeTVA->SetScrollBarStyle(sbsBoth);
  PanelBouton = Page.PanelBouton;
  BtnAjouter = Bouton(PanelBouton, QStringLiteral("Ajouter..."));
  BtnSupprimer = Bouton(PanelBouton, QStringLiteral("Supprimer"));
  BtnModifier = Bouton(PanelBouton, QStringLiteral("Modifier..."));
  for (TKOVASpeedButton* B : {BtnAjouter, BtnSupprimer, BtnModifier}) B->setFixedSize(100, 25);
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  ListeTVA->SurSelection = [this](TKOVAListe*) { ListeTVASurSelection(); };
  PanelBouton->installEventFilter(this);
  PanelPrincipal->installEventFilter(this);
  FormCreate();
}

void TFicheOptionTVA::FormCreate() { CreerColonnes(); }

void TFicheOptionTVA::CreerColonnes() {
  ListeTVA->SupprimerColonnes();
  ListeTVA->SetHauteurLigneDefaut(20);
  for (int c = 0; c < 5; ++c) {
    TEditionColonne Modification;
    // Each handler clears Continuer and starts the page's own edit. Only the code and label
    // handlers need the row; the others work on the selected rate.
    if (c == 0)
      Modification = [this](TKOVAListe*, const QRect&, int, int Li, int, int, bool& Continuer) {
        Continuer = false;
        ModifierCode(Li);
      };
    else if (c == 1)
      Modification = [this](TKOVAListe*, const QRect&, int, int Li, int, int, bool& Continuer) {
        Continuer = false;
        ModifierLibelle(Li);
      };
    else
      Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
        Continuer = false;
        Modifier();
      };
    TColonne* Colonne = ListeTVA->AjouterColonne(
        U8(TitresOptionTVA[c]), U8(SousTitresOptionTVA[c]), LargeursOptionTVA[c], LargeursOptionTVA[c], 0,
        [](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, TitresOptionTVA, SousTitresOptionTVA, 5);
        },
        {}, [this](TKOVAListe*, const QRect& R, int Co, int Li) { DessinerCellule(R, Co, Li); }, {}, {}, Modification);
    // The rate and the accounts are changed in the rate's dialog: Tab from
    // the label does not open it.
    if (c >= 2) MarquerColonneCommande(ListeTVA, Colonne);
  }
  ListeTVA->SetNombreLignesFixes(2);
  // The grid is bound once, to the base open when the page is built, and Actualiser does not bind
  // it again. Without a base it gets no table.
  TKOVABase* B = BaseCourante();
  ListeTVA->SetTable(B ? B->TableTVA.get() : nullptr);
}

void TFicheOptionTVA::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  // The cast holds because the only table given to this grid is TableTVA. The row is a data row,
  // so the two header rows are added: data row 3 is grid row 5.
  const auto* T = static_cast<const TTVA*>(ListeTVA->ArticleLigne(Ligne + ListeTVA->NombreLignesFixes()));
  if (!T) return;
  std::string Texte;
  int Alignement = 0;
  switch (Colonne) {
    case 0: Texte = T->Code; break;
    case 1: Texte = T->Libelle; break;
    // TexteTaux writes the figure alone; the percent sign is added here, and this column alone
    // uses alignment 1.
    case 2:
      T->TexteTaux(Texte);
      Texte += "%";
      Alignement = 1;
      break;
    case 3: Texte = TexteCompteOptionTVA(T->Compte()); break;
    case 4: Texte = TexteCompteOptionTVA(T->CompteGeneral()); break;
    default: return;
  }
  ListeTVA->EcrireTexte(VersQString(Texte), Rect, Alignement, 1, true);
}

bool TFicheOptionTVA::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelBouton) PanelBoutonResize();
    if (Objet == PanelPrincipal) PanelPrincipalResize();
  }
  return TFicheOnglet::eventFilter(Objet, E);
}

void TFicheOptionTVA::PanelBoutonResize() {
  BtnAjouter->move(2, 0);
  BtnSupprimer->move(104, 0);
  BtnModifier->move(206, 0);
}

void TFicheOptionTVA::PanelPrincipalResize() { AjusterColonnes(); }

// The label and the accounts each as wide as their widest text, a label
// column's limit at most; the accounts share at least the room left (the
// vertical bar takes its room from them). Wider, the grid scrolls sideways.
void TFicheOptionTVA::AjusterColonnes() {
  // These are the same texts that DessinerCellule draws, including the account texts built by
  // TexteCompteOptionTVA; a change to one must be made in the other, or the widths no longer fit.
  // Without a base the lists stay empty.
  std::vector<QString> Libelles, Comptes, Generaux;
  if (const TKOVABase* B = BaseCourante())
    for (const TKOVAArticle* a : B->TableTVA->Articles) {
      const auto* T = static_cast<const TTVA*>(a);
      Libelles.push_back(VersQString(T->Libelle));
      Comptes.push_back(VersQString(TexteCompteOptionTVA(T->Compte())));
      Generaux.push_back(VersQString(TexteCompteOptionTVA(T->CompteGeneral())));
    }
  // The label is sized first, because the room left for the accounts is computed from its final
  // width.
  ListeTVA->AjusterColonneTextes(1, Libelles, LargeursOptionTVA[1]);
  const int Reste = PanelPrincipal->width() - 2 * ListeTVA->BevelWidth - ListeTVA->LargeurColonne(0) -
                    ListeTVA->LargeurColonne(1) - ListeTVA->LargeurColonne(2);
  // 800 wide with a bevel of 1 and columns of 50, 200 and 60 leaves 488, so each account gets (488
  // - 20) / 2 = 234. On a narrow page the share stops at 60.
  const int Part = std::max(60, (Reste - 20) / 2);
  ListeTVA->AjusterColonneTextes(3, Comptes, Part);
  ListeTVA->AjusterColonneTextes(4, Generaux, Part);
}

void TFicheOptionTVA::Actualiser() {
  TKOVABase* B = BaseCourante();
  // Widths come before the redraw because an edited label or account may need more room.
  AjusterColonnes();
  ListeTVA->Actualiser(true);
  // The selection is read from the base's table, the same one that Modifier and
  // BtnSupprimerMouseUp use.
  const bool Choix = B && B->TableTVA->NombreSelectionnes() > 0;
  BtnSupprimer->setEnabled(Choix);
  BtnModifier->setEnabled(Choix);
}

void TFicheOptionTVA::ListeTVASurSelection() { Actualiser(); }

// The dialog marks the file with each change it writes: validated as it
// opened, it has written nothing.
void TFicheOptionTVA::SurSaisieValide() { Actualiser(); }

void TFicheOptionTVA::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The rate made is kept, and the file marked, by the dialog's Valider.
  TTVA* T = B->TableTVA->AjouterTVA();
  if (!T) return;
  ExecuterSaisieTVA(T, true, [this] { SurSaisieValide(); });
  // Does not depend on the callback, so the grid is also refreshed when SurSaisieValide is not
  // called.
  Actualiser();
}

void TFicheOptionTVA::BtnModifierMouseUp() { Modifier(); }

void TFicheOptionTVA::Modifier() {
  TKOVABase* B = BaseCourante();
  TTVA* T = B ? B->TableTVA->TVASelectionnee(0) : nullptr;
  if (!T) return;
  ExecuterSaisieTVA(T, false, [this] { SurSaisieValide(); });
  Actualiser();
}

void TFicheOptionTVA::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  TTVA* T = B ? B->TableTVA->TVASelectionnee(0) : nullptr;
  if (!T) return;
  // A rate in use is refused before any question is put to the user.
  if (B->TableTVA->EstUtilisee(T)) {
    AfficherInformation("Suppression impossible. \r\nCet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  // The result is tested because the deletion can still be refused after the confirmation; the
  // page is then left as it is.
  if (B->TableTVA->SupprimerSiInutilisee(T)) {
    Actualiser();
    B->SetModifie(false);
  }
}

void TFicheOptionTVA::SaisirEnPlace(int Colonne, int Ligne, const QString& Texte,
                                    std::function<void(const QString&)> Valider) {
  // While the cell is being edited, Esc belongs to the editor and must not close the options
  // window. Each way out of the editor has to run Fin, or the window would no longer close on Esc.
  if (FOptions) FOptions->DesactiverEchapFermer();
  const QRect R = ListeTVA->RectangleCellule(TCellule{Colonne, Ligne + ListeTVA->NombreLignesFixes()});
  // Esc goes back to the window before the value is checked.
  const auto Fin = [this] {
    if (FOptions) FOptions->ActiverEchapFermer();
  };
  ListeTVA->SaisirTexte(
      R, Texte, true, QString(),
      [Fin, Valider = std::move(Valider)](const QString& Saisi) {
        // Fin runs before Valider because Valider may show a message, and it has several early
        // returns that would otherwise skip it.
        Fin();
        Valider(Saisi);
      },
      Fin);
}

void TFicheOptionTVA::ModifierCode(int Ligne) {
  TKOVABase* B = BaseCourante();
  const auto* T = B ? static_cast<TTVA*>(ListeTVA->ArticleLigne(Ligne + ListeTVA->NombreLignesFixes())) : nullptr;
  if (!T) return;
  // Only the id is captured. When the text comes back the rate is looked up again in the base open
  // then, and a rate no longer there ends the edit without a message.
  const int32_t Id = T->Id;
  SaisirEnPlace(0, Ligne, VersQString(T->Code), [this, Id](const QString& Texte) {
    TKOVABase* Base = BaseCourante();
    TTVA* Cible = Base ? Base->TableTVA->ChercherParId(Id) : nullptr;
    if (!Cible) return;
    // The code is trimmed before the test and the write, so \" A1 \" is stored as \"A1\" and
    // spaces alone count as empty.
    const std::string Code = Rogner(DepuisQString(Texte));
    if (Code.empty()) {
      AfficherErreur("Vous devez saisir un code.");
      return;
    }
    const uint8_t Reponse = Base->TableTVA->ChangerCode(Code, Cible);
    // A code that is too long gets no message here, a refused one is reported by RefuserNomPris,
    // and other answers go on to the refresh.
    if (Reponse == TTableTVA::CodeTropLong) return;
    if (Reponse == TTableTVA::CodeRefuse) {
      RefuserNomPris(TRefusNom::Modification);
      return;
    }
    Actualiser();
    Base->SetModifie(false);
  });
}

void TFicheOptionTVA::ModifierLibelle(int Ligne) {
  TKOVABase* B = BaseCourante();
  const auto* T = B ? static_cast<TTVA*>(ListeTVA->ArticleLigne(Ligne + ListeTVA->NombreLignesFixes())) : nullptr;
  if (!T) return;
  const int32_t Id = T->Id;
  SaisirEnPlace(1, Ligne, VersQString(T->Libelle), [this, Id](const QString& Texte) {
    TKOVABase* Base = BaseCourante();
    TTVA* Cible = Base ? Base->TableTVA->ChercherParId(Id) : nullptr;
    // Unlike the code, a blank label is dropped without a message.
    if (!Cible || Rogner(DepuisQString(Texte)).empty()) return;
    // The label is trimmed only for the blank test and is written as typed, outer spaces included.
    const std::string Libelle = DepuisQString(Texte);
    // An unchanged label stops here, before any write to the base; so does one that ChangerLibelle
    // refuses.
    if (Libelle == Cible->Libelle || !Base->TableTVA->ChangerLibelle(Cible, Libelle)) return;
    Actualiser();
    Base->SetModifie(false);
  });
}
