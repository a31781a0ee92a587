/*
 * Builds the sale editor's page of remarks and comment, and writes what the user does there
 * straight into the sale or the base. A click, a rename or a keystroke goes to the model first;
 * when the model has changed, Modifie rereads the whole page from it and then tells the listener
 * in Evenements. The grid shows rows held by Table, which exists only if a base was open when the
 * page was built, so the code tests it before use. Rows are rebuilt at each refresh, which is why
 * work that outlasts one, such as a rename, holds the remark's Id and looks the remark up again.
 */
#include "planning/SelectionSejourObservation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/Observation.h"
#include "model/Vente.h"
#include "planning/AffObservation.h"
#include "shell/OutilsEcran.h"
#include "shell/PagesVente.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieLibelle.h"

namespace {



// Shown by Renommer when the model refuses a label and its result does not have RefusDit set.
constexpr const char* MessageDoublon = TexteNomPris(TRefusNom::Modification);
// The width of the grid's vertical bar.
constexpr int LargeurBarreObservation = 16;

// Half of the spare room goes on each side: a 24-pixel image in a 32-pixel cell starts 4 pixels
// in. An image larger than the cell gets a negative offset and overflows on both sides.
QRect Centre(const QRect& R, const QSize& Taille) {
  return QRect(R.left() + (R.width() - Taille.width()) / 2, R.top() + (R.height() - Taille.height()) / 2,
               Taille.width(), Taille.height());
}

}  // namespace

// Lays out the grid and its note above the comment box, then makes the table, the columns and the
// link between grid and table. No sale is set yet, so the page stays without ticks or comment
// until SetVente.
TFicheSelectionSejourObservation::TFicheSelectionSejourObservation(QWidget* AOwner) : QWidget(AOwner) {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal);
  PanelPrincipal->hide();
  V->addWidget(TitrePage(PanelPrincipal, " Observations :"));

  // Inside this constructor the name hides the function Centre of the anonymous namespace, which
  // CreerColonnes calls.
  auto* Centre = new QWidget(PanelPrincipal);
  auto* H = new QHBoxLayout(Centre);
  H->setContentsMargins(0, 0, 0, 0);
  ListeObservation = new TKOVAListe(Centre);
  ListeObservation->setObjectName(QStringLiteral("ListeObservation"));
  ListeObservation->setFont(PoliceSaisie());
  ListeObservation->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeObservation->Options = OG_Modification;
  ListeObservation->SetScrollBarStyle(sbsVertical);
  ListeObservation->SurSelection = [this](TKOVAListe*) { ListeObservationSurSelection(); };
  H->addWidget(ListeObservation);
  auto* Droite = new QWidget(Centre);
  auto* VD = new QVBoxLayout(Droite);
  VD->setContentsMargins(0, 0, 0, 0);
  VD->addWidget(NotePage(Droite,
                         "       Pour ajouter (ou enlever) une observation, faites un double-clic sur la ligne "
                         "sélectionnée, dans la colonne de gauche. Cette observation sera liée au séjour courant et "
                         "visible sur le planning. Vous pouvez adapter le libellé en le modifiant selon vos besoins."));
  auto* PanelModifierObservation = new QWidget(Droite);
  auto* HM = new QHBoxLayout(PanelModifierObservation);
  HM->setContentsMargins(8, 4, 8, 4);
  BtnModifier = new TKOVASpeedButton(PanelModifierObservation);
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnModifier->SetFlat(true);
  BtnModifier->SetCaption(U8("Modifier le libellé..."));
  BtnModifier->setFixedSize(165, 26);
  // The release counts if it is the left button, still over the button, and the button is enabled;
  // a press dragged off before the release does nothing.
  BtnModifier->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnModifier->rect().contains(X, Y) && BtnModifier->isEnabled())
      BtnModifierMouseUp();
  };
  HM->addWidget(BtnModifier);
  HM->addStretch(1);
  VD->addWidget(PanelModifierObservation);
  VD->addStretch(1);
  H->addWidget(Droite, 1);
  V->addWidget(Centre, 1);

  auto* PanelCommentaire = new QWidget(PanelPrincipal);
  PanelCommentaire->setFixedHeight(112);
  auto* VC = new QVBoxLayout(PanelCommentaire);
  VC->setContentsMargins(0, 0, 0, 0);
  VC->setSpacing(0);
  VC->addWidget(TitrePage(PanelCommentaire, " Commentaire de la vente :"));
  auto* HC = new QHBoxLayout();
  MemoCommentaire = new QPlainTextEdit(PanelCommentaire);
  MemoCommentaire->setObjectName(QStringLiteral("MemoCommentaire"));
  QPalette PM = MemoCommentaire->palette();
  PM.setColor(QPalette::Base, PM.color(QPalette::Button));
  MemoCommentaire->setPalette(PM);
  HC->addWidget(MemoCommentaire, 1);
  HC->addWidget(NotePage(PanelCommentaire,
                         "       Le commentaire saisi dans cette boîte (256 caractères), sera affiché au dessus du "
                         "planning lorsque un séjour de cette vente sera sélectionné, encadré de rouge."),
                1);
  VC->addLayout(HC, 1);
  V->addWidget(PanelCommentaire);
  // textChanged also fires for text set by code, so the places that write the stored comment into
  // the memo block its signals first.
  connect(MemoCommentaire, &QPlainTextEdit::textChanged, this, [this] { MemoCommentaireChange(); });

  // Without an open base Table stays null: the grid gets a null table and the rename button stays
  // disabled.
  if (TKOVABase* B = BaseOuverte()) Table = std::make_unique<TTableAffObservation>(B);
  CreerColonnes();
  ListeObservation->SetTable(Table.get());
  BtnModifier->setEnabled(false);
}

// Table, a member, is destroyed right after this body, while child widgets go later, in QWidget's
// own destructor. Left to that order, the grid would outlive its rows; deleting the panel by hand
// reverses it.
TFicheSelectionSejourObservation::~TFicheSelectionSejourObservation() {
  // The grid goes before the table it shows.
  delete PanelPrincipal;
  PanelPrincipal = nullptr;
}

// Three columns: the tick, which a click toggles through Cocher; the remark's icon; and the label,
// edited in place through Renommer. Earlier columns are removed first, so a second call does not
// double them.
void TFicheSelectionSejourObservation::CreerColonnes() {
  // The cell callbacks count rows from the first one under the header, ArticleLigne from the top
  // of the grid. With one fixed row, L = 0 is grid row 1; Cocher and Renommer add the same 1 by
  // hand.
  auto Ligne = [](TKOVAListe* S, int L) {
    return static_cast<const TAffObservation*>(S->ArticleLigne(L + S->NombreLignesFixes()));
  };
  ListeObservation->SupprimerColonnes();
  ListeObservation->SetHauteurLigneDefaut(32);
  TColonne* Coche = ListeObservation->AjouterColonne(
      QString(), QString(), 30, 30, 0,
      [](TKOVAListe* S, const QRect& R, int, int) {
        DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheGrise, "COCHE_GRISE");
      },
      {},
      [Ligne](TKOVAListe* S, const QRect& R, int, int L) {
        if (const TAffObservation* A = Ligne(S, L); A && A->Coche)
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
      },
      {}, {},
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        Cocher(L);
      });
  MarquerColonneCommande(ListeObservation, Coche);
  ListeObservation->AjouterColonne(
      QString(), QString(), 32, 32, 0,
      [](TKOVAListe* S, const QRect& R, int, int) {
        DessinerGlyphe(S, R, &TFicheAffichage::GlyphInformation, "INFORMATION");
      },
      {},
      [Ligne](TKOVAListe* S, const QRect& R, int, int L) {
        const TAffObservation* A = Ligne(S, L);
        TFicheMere* M = TFicheMere::Instance();
        if (!A || !M) return;
        QPixmap I;
        // Remark Ids are shifted down by one to give the image number: remark 1 asks for image 0.
        // If nothing is loaded the pixmap stays null and the cell is left blank.
        M->LireImageObservation(A->IdObservation - 1, I);
        if (!I.isNull()) S->DessinerImage(I, Centre(R, I.size()), false);
      },
      {}, {}, {});
  ListeObservation->AjouterColonne(
      QStringLiteral("Libelle"), QString(), 300, 300, 0, EcrireTitreColonne, {},
      [this, Ligne](TKOVAListe* S, const QRect& R, int, int L) {
        if (const TAffObservation* A = Ligne(S, L); A && Table)
          S->EcrireTexte(VersQString(Table->Libelle(A)), R, 0, 1, true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        Renommer(R, L);
      });
  ListeObservation->SetNombreLignesFixes(1);
  // Room for the vertical bar too, which shows once the rows pass the grid's
  // height: the columns never go under it.
  ListeObservation->setFixedWidth(ListeObservation->LargeurTotale() + LargeurBarreObservation);
}

// The test is on the pointer, so passing the same sale again refreshes nothing; after a change
// made elsewhere to that sale, call Actualiser.
void TFicheSelectionSejourObservation::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  Actualiser();
}

// Brings rows, ticks, memo and button back in line with the model. It can run at any time, with no
// sale and with no table.
void TFicheSelectionSejourObservation::Actualiser() {
  if (Table) {
    Table->Remplir();
    // After Remplir, so that the ticks are put on the new rows.
    Table->Cocher(Vente);
  }
  const QString Commentaire = Vente ? VersQString(Vente->Commentaire) : QString();
  // This also runs after each accepted keystroke, through Modifie. setPlainText sends the cursor
  // back to the start and clears the undo history, so equal text must be left alone for typing to
  // go on.
  if (MemoCommentaire->toPlainText() != Commentaire) {
    const QSignalBlocker Bloc(MemoCommentaire);
    MemoCommentaire->setPlainText(Commentaire);
  }
  ListeObservation->Actualiser(false);
  BtnModifier->setEnabled(Table && Table->NombreSelectionnes() > 0);
}

// The page is refreshed before the listener is called, so the listener finds it already up to
// date. Row pointers taken before this call must not be used after it.
void TFicheSelectionSejourObservation::Modifie() {
  Actualiser();
  if (Evenements.SurModification) Evenements.SurModification(this);
}

// Toggles the remark on the sale. The present state is read from the sale itself and not from the
// row's tick, which Modifie then redraws from the sale.
void TFicheSelectionSejourObservation::Cocher(int Ligne) {
  const auto* A = static_cast<const TAffObservation*>(ListeObservation->ArticleLigne(Ligne + 1));
  if (!A || !Vente) return;
  const int32_t Id = A->IdObservation;
  if (Vente->AObservation(Id))
    Vente->RetirerObservation(Id);
  else
    Vente->AjouterObservation(Id);
  Modifie();
}

void TFicheSelectionSejourObservation::Renommer(const QRect& Rect, int Ligne) {
  const auto* A = static_cast<const TAffObservation*>(ListeObservation->ArticleLigne(Ligne + 1));
  if (!A || !Table) return;
  // The callback below runs when the entry ends, by when the rows may have been refilled; it
  // therefore captures the Id, not the row.
  const int32_t Id = A->IdObservation;
  if (Evenements.DebutSaisie) Evenements.DebutSaisie(this);
  ListeObservation->SaisirTexte(
      Rect, VersQString(Table->Libelle(A)), true, QString(),
      [this, Id](const QString& Texte) {
        // Base and remark are found again at that moment. If either is gone, or the trimmed text
        // is empty or unchanged, nothing is written and no message is shown.
        TKOVABase* B = BaseOuverte();
        TObservation* O = B ? B->TableObservation->ChercherParId(Id) : nullptr;
        const std::string Nouveau = Rogner(DepuisQString(Texte));
        if (O && !Nouveau.empty() && Nouveau != O->Libelle) {
          // R is true when the label was written, and it is still in scope in the else branch,
          // where RefusDit decides whether a message is still due.
          if (const TEcritureTexte R = O->SetLibelle(Nouveau))
            Modifie();
          else if (!R.RefusDit)
            AfficherErreur(MessageDoublon);
        }
      },
      [this] {
        if (Evenements.FinSaisie) Evenements.FinSaisie(this);
      });
}

// Renames through a dialog the first selected remark, even if several are selected.
void TFicheSelectionSejourObservation::BtnModifierMouseUp() {
  if (!Table || Table->NombreSelectionnes() == 0) return;
  const auto* A = static_cast<const TAffObservation*>(Table->ArticleSelectionne(0));
  TKOVABase* B = BaseOuverte();
  TObservation* O = A && B ? B->TableObservation->ChercherParId(A->IdObservation) : nullptr;
  if (!O) return;
  const int32_t Id = O->Id;
  std::string Libelle = O->Libelle;
  // Written on "Valider": refused (over its width, or another remark's
  // label), the dialog stays open on what was typed.
  bool Change = false;
  ModifierLibelle("Modifier libellé :", Libelle, [B, Id, &Change](const std::string& Texte) {
    return B->TableObservation->Renommer(Id, Texte, Change);
  });
  // Change is set through the reference given to Renommer. The refresh waits for the dialog to
  // close and depends on a label really having changed, not on how the dialog ended.
  if (Change) Modifie();
}

// Copies the grid's selection into the base's remarks table. That selection is emptied first, so a
// row no longer selected here does not stay selected there.
void TFicheSelectionSejourObservation::ListeObservationSurSelection() {
  TKOVABase* B = BaseOuverte();
  if (B && Table) {
    B->TableObservation->ViderSelection();
    for (int i = 0, n = Table->NombreSelectionnes(); i < n; ++i)
      if (const auto* A = static_cast<const TAffObservation*>(Table->ArticleSelectionne(i)))
        B->TableObservation->Selectionner(A->IdObservation);
  }
  BtnModifier->setEnabled(Table && Table->NombreSelectionnes() > 0);
}

// Runs at each edit of the memo, so the sale's comment follows the typing without a button to
// confirm it.
void TFicheSelectionSejourObservation::MemoCommentaireChange() {
  if (!Vente) return;
  const std::string Commentaire = DepuisQString(MemoCommentaire->toPlainText());
  // Text equal to the stored comment stops here, so the listener is not told of a change that did
  // not happen.
  if (Commentaire == Vente->Commentaire) return;
  // What the comment can hold, 255 characters, is the model's to refuse (one
  // box): the memo shows the comment kept.
  if (!Vente->SetCommentaire(Commentaire)) {
    const QSignalBlocker Bloc(MemoCommentaire);
    MemoCommentaire->setPlainText(VersQString(Vente->Commentaire));
    // setPlainText has put the cursor at the start; it goes to the end so that the user can carry
    // on typing.
    MemoCommentaire->moveCursor(QTextCursor::End);
    return;
  }
  Modifie();
}

// This function and the two below use the same key, PageObservation, so that they show, free and
// return the same page.
void AfficherSelectionSejourObservation(QWidget* Panneau) { AfficherPage(PageObservation, Panneau); }

void LibererSelectionSejourObservation() { LibererPage(PageObservation); }

TFicheSelectionSejourObservation* FicheSelectionSejourObservation() { return PageAffichee<TFicheSelectionSejourObservation>(PageObservation); }
