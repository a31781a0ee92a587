/*
 * Shows the accounting entries derived from one sale in a six-column grid, under the sale's fiscal
 * year, customer account and lettering code. SetVente is the way in: it gives the sale to the year
 * selector and to the entry table Ecritures, then refreshes the labels and the column widths. The
 * grid owns no text; it is bound to Ecritures and calls the two painting methods for each cell.
 * Picking a year only reloads the entries, while picking an account writes to the sale and reports
 * it through SurModification. Column widths are worked out after a refresh, since they depend on
 * whether the vertical scroll bar shows.
 */
#include "accounting/SelectionSejourComptabilite.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/AffichageExercice.h"
#include "model/Compte.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/PagesVente.h"

namespace {


// The part of a merged cell that one of its cells paints: its rectangle,
// over the grid line on its left (a column after the first of the merge)
// or on its top (the second row of the merge), which the grid draws first.
QRect PartieFusionnee(const QRect& Rect, bool Gauche, bool Haut) {
  // Only the edge shared with the neighbouring cell moves: a cell 60 pixels wide starting at x =
  // 100 is painted from x = 99 over 61 pixels, so the grid line at 99 disappears under the merge.
  return Rect.adjusted(Gauche ? -1 : 0, Haut ? -1 : 0, 0, 0);
}

// Starts from the painter's own font so that family and size stay those of the grid. Both styles
// are set outright, so a style left in that font does not carry over.
QFont Police(QPainter& P, bool Gras, bool Italique) {
  QFont F = P.font();
  F.setBold(Gras);
  F.setItalic(Italique);
  return F;
}

}  // namespace

// Builds the widgets from the outside in, then binds the grid to the entry table, and puts the
// year selector in last because its change handler works on the sale, the table and the grid.
TFicheSelectionSejourComptabilite::TFicheSelectionSejourComptabilite(QWidget* AOwner) : QWidget(AOwner) {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal, 4);

  PanelTop = new QWidget(PanelPrincipal);
  PanelTop->setFixedHeight(62);
  // PanelTop has no layout for its two halves: PanelTopResize places them, called from
  // eventFilter. Without this filter they would keep their initial geometry.
  PanelTop->installEventFilter(this);
  V->addWidget(PanelTop);
  PanelExercice = new QWidget(PanelTop);
  GBExercice = Groupe(PanelExercice, QStringLiteral(" Exercice : "), 13);
  auto* LE = new QVBoxLayout(PanelExercice);
  LE->setContentsMargins(0, 0, 4, 0);
  LE->addWidget(GBExercice);
  auto* LGE = new QVBoxLayout(GBExercice);
  LGE->setContentsMargins(4, 0, 4, 2);

  PanelCompte = new QWidget(PanelTop);
  auto* LC = new QHBoxLayout(PanelCompte);
  LC->setContentsMargins(0, 0, 0, 0);
  LC->setSpacing(4);
  GBCompte = Groupe(PanelCompte, QStringLiteral(" Compte client : "), 13);
  LC->addWidget(GBCompte, 1);
  auto* LGC = new QHBoxLayout(GBCompte);
  LGC->setContentsMargins(8, 2, 6, 4);
  LabelCompte = new QLabel(GBCompte);
  LabelCompte->setFont(PoliceSaisie());
  LGC->addWidget(LabelCompte, 1);
  BtnCompteClient = new TBtnGraphique(GBCompte);
  BtnCompteClient->SetForme(fmRoundRec);
  BtnCompteClient->SetLgAngle(8);
  BtnCompteClient->SetHtAngle(8);
  BtnCompteClient->SetColor(clWhite);
  BtnCompteClient->SetLegende(QStringLiteral("Modifier..."));
  BtnCompteClient->SetHAlignTexte(taCenter);
  BtnCompteClient->SetVAlignTexte(tlCenter);
  BtnCompteClient->SetFont(PoliceSaisie(12, true));
  BtnCompteClient->setFixedSize(90, 24);
  BtnCompteClient->OnClick = [this](QObject*) { BtnCompteClientMouseUp(); };
  LGC->addWidget(BtnCompteClient);
  GBLettrage = Groupe(PanelCompte, QStringLiteral(" Lettrage des écritures : "), 13);
  GBLettrage->setFixedWidth(LargeurLettrage);
  LC->addWidget(GBLettrage);
  auto* LGL = new QHBoxLayout(GBLettrage);
  LGL->setContentsMargins(8, 2, 6, 4);
  LabelLettrage = new QLabel(GBLettrage);
  LabelLettrage->setFont(PoliceSaisie(13, true));
  LabelLettrage->setAlignment(Qt::AlignCenter);
  LGL->addWidget(LabelLettrage);

  PanelEcriture = new QWidget(PanelPrincipal);
  PanelEcriture->installEventFilter(this);
  V->addWidget(PanelEcriture, 1);
  auto* LP = new QVBoxLayout(PanelEcriture);
  LP->setContentsMargins(0, 0, 0, 0);
  PanelEcritureFacture = new QWidget(PanelEcriture);
  LP->addWidget(PanelEcritureFacture);
  auto* LF = new QVBoxLayout(PanelEcritureFacture);
  LF->setContentsMargins(0, 0, 0, 0);
  LF->setSpacing(0);
  PanelTitreEcriture = new QLabel(QStringLiteral(" Ecritures comptables :"), PanelEcritureFacture);
  PanelTitreEcriture->setFont(PoliceSaisie(13, true));
  PanelTitreEcriture->setFixedHeight(24);
  PanelTitreEcriture->setAutoFillBackground(true);
  QPalette PT = PanelTitreEcriture->palette();
  PT.setColor(QPalette::Window, QColor(0xE4, 0xEA, 0xF2));
  PanelTitreEcriture->setPalette(PT);
  LF->addWidget(PanelTitreEcriture);
  ListeMouvement = new TKOVAListe(PanelEcritureFacture);
  ListeMouvement->setFont(PoliceSaisie());
  ListeMouvement->SetScrollBarStyle(sbsVertical);
  LF->addWidget(ListeMouvement, 1);

  // Both handlers drop the grid argument, since this page has a single grid and the painting
  // methods go to ListeMouvement directly. They capture this, so the grid must not paint once the
  // page is gone.
  auto Entete = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerEntete(R, C, L); };
  auto Cellule = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerCellule(R, C, L); };
  const std::pair<QString, int> Colonnes[] = {{QStringLiteral("code"), 100},
                                              {QStringLiteral("libellé"), 100},
                                              {QStringLiteral("Journal"), 60},
                                              {QStringLiteral("TVA"), 60},
                                              {QStringLiteral("Débit"), 100},
                                              {QStringLiteral("Crédit"), 100}};
  // Any columns the grid already has are removed first, so that the indexes ColNumero to ColCredit
  // match the order of the array above.
  ListeMouvement->SupprimerColonnes();
  for (const auto& [Titre, Largeur] : Colonnes)
    ListeMouvement->AjouterColonne(Titre, QString(), Largeur, Largeur, 0, Entete, {}, Cellule, {}, {}, {});
  // Two fixed rows carry the header: "Compte" stands over "code" and "libellé", and the other four
  // titles span both rows, as DessinerEntete paints them.
  ListeMouvement->SetNombreLignesFixes(2);
  ListeMouvement->SetTable(&Ecritures);

  // Selecteur is null until this call fills it, so the handler can only be attached afterwards.
  AfficherSelecteurExercice(Selecteur, GBExercice);
  Selecteur->SurChangement = [this](QObject* Sender) { ExerciceChange(Sender); };
  PanelPrincipal->hide();
}

// Ecritures is a member, destroyed as soon as this body ends, whereas the grid is a Qt widget
// deleted by its parent. The grid must therefore let go of the table here, or it would be left
// holding a dangling pointer.
TFicheSelectionSejourComptabilite::~TFicheSelectionSejourComptabilite() {
  LibererSelecteurExercice(Selecteur);
  ListeMouvement->SetTable(nullptr);
}

void TFicheSelectionSejourComptabilite::Ancrer(QWidget* Hote) { AfficherPage(PageComptabilite, Hote); }

void TFicheSelectionSejourComptabilite::Liberer() { LibererPage(PageComptabilite); }

TFicheSelectionSejourComptabilite* TFicheSelectionSejourComptabilite::Instance() {
  return PageAffichee<TFicheSelectionSejourComptabilite>(PageComptabilite);
}

// --- the sale shown ---------------------------------------------------------------------------------

void TFicheSelectionSejourComptabilite::SetVente(TVente* AVente) {
  // The same sale given again is not reloaded. A caller that has changed the sale in place has to
  // refresh the labels with ActualiserEntete.
  if (AVente == Vente) return;
  Vente = AVente;
  // The sale's own fiscal year shown first.
  if (Vente) Selecteur->SetExercice(Vente->Exercice());
  // The year is put in the table before the sale, so that SetVente finds the year it must work
  // with already in place. With no sale both become null, and the selector keeps the year it had.
  Ecritures.Exercice = Vente ? Vente->Exercice() : nullptr;
  Ecritures.SetVente(Vente);
  ActualiserEntete();
  AjusterColonnes();
}

void TFicheSelectionSejourComptabilite::ActualiserEntete() {
  std::string Compte;
  // Compte stays empty when there is no sale or the sale has no account, and the label is then
  // blank.
  if (const TCompte* C = Vente ? Vente->Compte() : nullptr) C->TexteNumeroLibelle(Compte);
  LabelLettrage->setText(Vente ? VersQString(Vente->Code) : QString());
  LabelCompte->setText(VersQString(Compte));
  // The grid is refreshed along with the labels, so callers that change the account or the entries
  // need no second call.
  ListeMouvement->Actualiser(false);
}

void TFicheSelectionSejourComptabilite::AjusterColonnes() {
  int Autres = 0;
  // Adds up the five columns with their own width. At their starting widths that is 100 + 60 + 60
  // + 100 + 100 = 420, so a panel of 800 leaves 380 for the label, less the two borders and the
  // scroll bar if it shows.
  for (int C : {ColNumero, ColJournal, ColTVA, ColDebit, ColCredit}) Autres += ListeMouvement->LargeurColonne(C);
  // The label takes what the other columns and the vertical bar leave.
  if (ListeMouvement->BarreVerticaleVisible()) Autres += ListeMouvement->BarreVerticale->width();
  ListeMouvement->SetLargeurColonne(ColLibelle, PanelEcriture->width() - 2 * ListeMouvement->LargeurBordure() - Autres);
}

void TFicheSelectionSejourComptabilite::PanelTopResize() {
  // Splits what the lettering box leaves into two equal halves. With a width of 900 and the box at
  // 180, each half is 360: the year takes 0 to 360, and the account panel starts at 360 and is 540
  // wide, the box included.
  const int Moitie = (PanelTop->width() - GBLettrage->width()) / 2;
  PanelExercice->setGeometry(0, 0, Moitie, PanelTop->height());
  PanelCompte->setGeometry(Moitie, 0, GBLettrage->width() + Moitie, PanelTop->height());
}

// Reacts to the resizing of the two watched panels, then hands the event on, so that the panels
// still handle it themselves.
bool TFicheSelectionSejourComptabilite::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelTop) PanelTopResize();
    if (Objet == PanelEcriture) AjusterColonnes();
  }
  return QWidget::eventFilter(Objet, E);
}

// --- changes ------------------------------------------------------------------------------------------

// The pieces of the fiscal year chosen: a view of the books, no change
// of the sale.
void TFicheSelectionSejourComptabilite::ExerciceChange(QObject*) {
  // Compares with the year of the entries shown, not with the sale's, so the user can look at
  // another year and come back. Choosing the year already shown does nothing.
  if (!Vente || !Selecteur->Exercice || Selecteur->Exercice == Ecritures.Exercice) return;
  Ecritures.SetExercice(Selecteur->Exercice);
  ListeMouvement->Actualiser(false);
  AjusterColonnes();
}

void TFicheSelectionSejourComptabilite::BtnCompteClientMouseUp() {
  TKOVABase* B = BaseCourante();
  TCompte* A = Vente ? Vente->Compte() : nullptr;
  if (!B || !A) return;
  // The id outlives the account object: the list opened below can delete accounts, after which the
  // pointer A may no longer be used.
  const int32_t IdA = A->Id;
  // The class is selected in the base first, so that the list opens with the class the new account
  // must belong to.
  B->TableClasseCompte->Selectionner(A->Classe());
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // The account may have been deleted in the list.
  A = B->TableCompte->ChercherParId(IdA);
  TCompte* N = Valide ? B->TableCompte->CompteSelectionne(0) : nullptr;
  // A chosen account must share the class of the present one. If the present account was deleted
  // in the list, there is no class left to compare with and the choice is refused, whatever it is.
  if (N && (!A || N->Classe() != A->Classe())) {
    AfficherErreur("Le compte sélectionné n'appartient pas à la classe correspondante.");
    ActualiserEntete();
    return;
  }
  if (N && N != A) {
    // The sale takes the account before the questions are asked, so answering no to both still
    // leaves this sale changed. The entries are generated again at once because their lines depend
    // on the customer account, and the labels then show the new state behind the question boxes.
    Vente->SetCompte(N);
    Ecritures.Generer();
    ActualiserEntete();
    THote* Hote = Vente->Hote();
    if (DemanderConfirmation("Souhaitez vous que ce compte soit celui de ce client ?"))
      B->TableHote->FixerCompteClient(Hote, N);
    if (DemanderConfirmation("Souhaitez vous appliquer ce compte à toutes les ventes de ce client ?"))
      B->TableVente->FixerCompteDeHote(Hote, N);
    // Told once, after both answers, so that the listener sees the sale, the guest and the guest's
    // other sales in their final state.
    if (SurModification) SurModification(BtnCompteClient);
    return;
  }
  // The labels shown may have changed in the list.
  ActualiserEntete();
  // Leaving the list without validating does not undo what was edited in it, so the listener still
  // has to hear of those changes.
  if (!Valide && Modifie && SurModification) SurModification(BtnCompteClient);
}

// --- painting -------------------------------------------------------------------------------------------

void TFicheSelectionSejourComptabilite::DessinerEntete(const QRect& Rect, int Colonne, int Ligne) {
  // Each header cell is painted alone, so a merged title is written whole by every cell it covers,
  // each time clipped to that cell's part. The pieces join because they all use the same full
  // rectangle.
  QPainter* P = ListeMouvement->Canvas();
  if (!P) return;
  P->save();
  // The extra pixel is the grid line between the two header rows; a cell of the second row must
  // climb over it to reach the top of the first.
  const int HautLigne0 = ListeMouvement->HauteurLigne(0) + 1;
  if (Colonne <= ColLibelle && Ligne == 0) {
    // "Compte" over the account's two columns.
    const QRect R = ListeMouvement->RectangleColonnes(Rect, ColNumero, ColLibelle);
    const QRect Part = PartieFusionnee(Rect, Colonne > ColNumero, false);
    P->setClipRect(Part, Qt::IntersectClip);
    P->fillRect(Part, P->brush());
    ListeMouvement->EcrireTexte(QStringLiteral("Compte"), R, 2, 1, true);
  } else if (Colonne <= ColLibelle) {
    P->setClipRect(Rect, Qt::IntersectClip);
    ListeMouvement->EcrireTexte(Colonne == ColNumero ? QStringLiteral("code") : QStringLiteral("libellé"), Rect, 2, 1,
                                false);
  } else {
    // The title stands over both header rows.
    QRect R = Rect;
    // Both rows work out the same tall rectangle, one by stretching down and the other by
    // stretching up, so the centred title falls at the same height in each half.
    if (Ligne == 0) R.setBottom(Rect.bottom() + ListeMouvement->HauteurLigne(1));
    if (Ligne == 1) R.setTop(Rect.top() - HautLigne0);
    static const QString Titres[] = {QString(),           QString(),           QStringLiteral("Journal"),
                                     QStringLiteral("TVA"), QStringLiteral("Débit"), QStringLiteral("Crédit")};
    const QRect Part = PartieFusionnee(Rect, false, Ligne == 1);
    P->setClipRect(Part, Qt::IntersectClip);
    P->fillRect(Part, P->brush());
    // The two empty titles at the front keep the array aligned with the column numbers; the clamp
    // keeps an unexpected column inside it.
    ListeMouvement->EcrireTexte(Titres[std::clamp(Colonne, 0, static_cast<int>(ColCredit))], R, 2, 1, true);
  }
  P->restore();
}

// Ligne counts from the first row under the header, while ArticleLigne counts the fixed rows too:
// Ligne 0 is grid row 2. The cast is unchecked and relies on the grid being bound to Ecritures.
void TFicheSelectionSejourComptabilite::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = ListeMouvement->Canvas();
  const TAffEcritureVente* E = P ? static_cast<const TAffEcritureVente*>(
                                       ListeMouvement->ArticleLigne(Ligne + ListeMouvement->NombreLignesFixes()))
                                 : nullptr;
  if (!E) return;
  P->save();
  // A journal's header is one cell over the row; a total's caption one cell
  // over the account, journal and rate columns.
  const bool Fusion = E->Ligne.Genre == TEcritureGeneree::GenreEntete ||
                      (E->Ligne.Genre != TEcritureGeneree::GenreCompte && Colonne <= ColTVA);
  // Column 0 opens a merge and keeps its left edge; the following cells reach one pixel left to
  // cover the line between them.
  const QRect Part = PartieFusionnee(Rect, Fusion && Colonne > ColNumero, false);
  P->setClipRect(Part, Qt::IntersectClip);
  switch (E->Ligne.Genre) {
    case TEcritureGeneree::GenreEntete: {
      // The journal's name over the whole row.
      const QRect R = ListeMouvement->RectangleColonnes(Rect, ColNumero, ColCredit);
      P->setFont(Police(*P, true, false));
      P->fillRect(Part, QColor(0xF2, 0xF2, 0xF2));
      ListeMouvement->EcrireTexte(U8(E->NomJournal()), R, 0, 1, true);
      break;
    }
    case TEcritureGeneree::GenreSousTotal:
    case TEcritureGeneree::GenreTotal: {
      const bool SousTotal = E->Ligne.Genre == TEcritureGeneree::GenreSousTotal;
      P->setFont(Police(*P, true, SousTotal));
      if (Colonne <= ColTVA) {
        const QRect R = ListeMouvement->RectangleColonnes(Rect, ColNumero, ColTVA);
        P->fillRect(Part, P->brush());
        ListeMouvement->EcrireTexte(SousTotal ? QStringLiteral("sous-totaux : ") : QStringLiteral("totaux : "), R, 1, 1,
                                    true);
      } else {
        // The column is past ColTVA here, so anything other than the debit is the credit.
        ListeMouvement->EcrireTexte(U8(Colonne == ColDebit ? E->TexteDebit() : E->TexteCredit()), Rect, 1, 1, false);
      }
      break;
    }
    default: {
      // An amount whose account is missing: the row in red.
      if (E->CompteManquant()) P->setPen(QColor(Qt::red));
      switch (Colonne) {
        case ColNumero: ListeMouvement->EcrireTexte(U8(E->NumeroCompte()), Rect, 0, 1, false); break;
        case ColLibelle: ListeMouvement->EcrireTexte(U8(E->LibelleCompte()), Rect, 0, 1, false); break;
        case ColJournal: ListeMouvement->EcrireTexte(U8(E->CodeJournal()), Rect, 0, 1, false); break;
        case ColTVA: ListeMouvement->EcrireTexte(U8(E->TexteTVA()), Rect, 1, 1, false); break;
        case ColDebit: ListeMouvement->EcrireTexte(U8(E->TexteDebit()), Rect, 1, 1, false); break;
        default: ListeMouvement->EcrireTexte(U8(E->TexteCredit()), Rect, 1, 1, false); break;
      }
      break;
    }
  }
  P->restore();
}

// Registers what the sale editor does with this page. The listener is set before the sale, and is
// renewed even when SetVente returns at once because the sale is unchanged.
void InstallerPageComptabilite(TPagesVente& Pages) {
  TPageEditeur<TFicheSelectionSejourComptabilite> P;
  P.SetVente = [](TFicheSelectionSejourComptabilite& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    F.SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  // The listener belongs to the editor that set it, so it is dropped on release and a later change
  // cannot call into an editor that has closed.
  P.Liberer = [](TFicheSelectionSejourComptabilite& F) { F.SurModification = nullptr; };
  Pages.Pages[PageComptabilite] = PageEditeur(std::move(P));
}
