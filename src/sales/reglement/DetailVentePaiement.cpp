/*
 * Lays out and runs the settlement page of a sale: its balance, deposit terms, credit notes, the
 * guest's invoices and the list of payments. SetVente gives the sale to the two lists and then
 * Actualiser rereads every block from the model, so the widgets hold no state of their own beyond
 * what is being typed. User actions change the sale first, then refresh what depends on it and
 * call Modifie to tell the owner. A locked sale disables the deposit edits and the credit note
 * buttons, and the deposit and settling handlers test the lock again. The page is registered with
 * the sale pages by InstallerPageCaisse.
 */
#include "sales/reglement/DetailVentePaiement.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "sales/EnteteListe.h"
#include "sales/SaisieCentiemes.h"
#include "sales/listes/ListePeriode.h"
#include "sales/reglement/ActionsPaiement.h"
#include "sales/reglement/AffSoldeVente.h"
#include "sales/reglement/ListePaiement.h"
#include "sales/reglement/SelectionAvoir.h"
#include "shell/Ancrage.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/PagesVente.h"

namespace {


constexpr int HauteurInfos = 233;
constexpr int HauteurTitre = 22;
constexpr int HauteurTotaux = 22;
constexpr int HauteurLigneFacture = 20;

// The columns of the guest's invoices, each as wide as the longest text it
// shows in the list's font: a number of eight digits, a date, an amount
// under a hundred thousand, with the grid's margins.
std::vector<TColonneGrille> ColonnesFacture(const QFont& Police) {
  const QFontMetrics M(Police);
  // The 8 pixels are the grid's margins, added to the width of the sample text. The result follows
  // the font, so the columns have to be measured again if the list's font changes.
  const auto Largeur = [&M](const char* Modele) { return M.horizontalAdvance(QString::fromLatin1(Modele)) + 8; };
  const int Numero = Largeur("00000000"), Date = Largeur("00/00/0000"), Montant = Largeur("00 000,00");
  return {{"Vente", "n°", Numero, 1},       {"Facture", "date", Date, 2},    {"Facture", "n°", Numero, 1},
          {"Montant", "perçu", Montant, 1}, {"Montant", "avoir", Montant, 1}, {"Montant", "non soldé", Montant, 1}};
}

QString Montant(int64_t V) { return U8(FormaterMontant(V)); }

QLabel* Titre(QWidget* Parent, const QString& Texte, const QRect& R) {
  auto* L = new QLabel(Texte, Parent);
  L->setFont(PoliceSaisie(13, true));
  // Without this the label would not paint the grey set in its palette, as a child widget normally
  // lets its parent's background show.
  L->setAutoFillBackground(true);
  QPalette Pal = L->palette();
  Pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
  L->setPalette(Pal);
  L->setGeometry(R);
  return L;
}

// The kit's label at its place, aligned as asked.
QLabel* LibellePlace(QWidget* Parent, const QString& Texte, const QRect& R, Qt::Alignment A = Qt::AlignRight) {
  QLabel* L = Libelle(Parent, Texte, 13);
  L->setAlignment(A | Qt::AlignVCenter);
  L->setGeometry(R);
  return L;
}

QLabel* Valeur(QWidget* Parent, const QRect& R) {
  auto* P = new QLabel(Parent);
  P->setFont(PoliceSaisie(13, true));
  P->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  P->setFrameShape(QFrame::Panel);
  P->setFrameShadow(QFrame::Sunken);
  P->setGeometry(R);
  return P;
}

// Longueur is also the width to which the page pads the text it writes, 8 for the amount and 6 for
// the percentage; change both together.
TEditMasque* EditAcompte(QWidget* Parent, const QString& Masque, int Longueur, const QRect& R) {
  auto* E = new TEditMasque(Parent);
  E->SetMasque(Masque);
  E->setMaxLength(Longueur);
  E->setFont(PoliceSaisie(13, false));
  E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  E->setGeometry(R);
  return E;
}

}  // namespace

// --- the guest's invoices -----------------------------------------------------------------------------

class TTotauxFactureClient : public QWidget {
public:
  TTotauxFactureClient(TFrameListeFactureClient* F, QWidget* Parent) : QWidget(Parent), Frame(F) {}

protected:
  // The frame does the drawing, with a painter opened on this widget. Qt allows that during a
  // paint event, so DessinerTotaux should be reached through update() and not called directly.
  void paintEvent(QPaintEvent*) override { Frame->DessinerTotaux(); }

private:
  TFrameListeFactureClient* Frame;
};

TFrameListeFactureClient::TFrameListeFactureClient(QWidget* AOwner) : QWidget(AOwner) {
  PanelTitreFacture = Titre(this, QStringLiteral(" Factures client : "), QRect(0, 0, 100, HauteurTitre));
  ListeFacture = new TKOVAListe(this);
  ListeFacture->setFont(PoliceSaisie(11));
  // Measured after the list has received its font, since the widths depend on it. Drawing and
  // layout later read the same vector, which keeps the totals in line with the columns.
  Colonnes = ColonnesFacture(ListeFacture->font());
  ListeFacture->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeFacture->Options = 0;
  ListeFacture->SetScrollBarStyle(sbsVertical);
  CreerColonnesGrille(*ListeFacture, Colonnes,
                      [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); });
  ListeFacture->SetTable(&Table);
  LabelTotaux = LibellePlace(this, QStringLiteral("Totaux : "), QRect(0, 0, 80, HauteurTotaux));
  LabelTotaux->setFont(PoliceSaisie(13, true));
  ListeTotaux = new TTotauxFactureClient(this, this);
  resize(LargeurListe() + 20, 200);
}

// The list is a child widget, deleted by the QWidget destructor after this frame's members are
// gone. Detaching the table first keeps the list from reaching a destroyed table.
TFrameListeFactureClient::~TFrameListeFactureClient() { ListeFacture->SetTable(nullptr); }

int TFrameListeFactureClient::LargeurListe() const {
  int L = 0;
  for (const TColonneGrille& C : Colonnes) L += C.Largeur;
  return L;
}

void TFrameListeFactureClient::SetVente(TVente* AVente) {
  // The same sale again does nothing, so a caller that wants its changes shown calls Actualiser. A
  // null sale always goes through and empties the list.
  if (AVente == Vente && Vente) return;
  Vente = AVente;
  Actualiser();
}

void TFrameListeFactureClient::Actualiser() {
  // Without a sale both arguments are null, and Remplir then leaves no rows and zero totals. The
  // table is filled before the list and the totals are asked to redraw.
  Table.Remplir(Vente ? Vente->BaseVente() : nullptr, Vente ? Vente->Hote() : nullptr);
  ListeFacture->Actualiser(false);
  ListeTotaux->update();
}

void TFrameListeFactureClient::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  FrameResize();
}

void TFrameListeFactureClient::FrameResize() {
  const int L = width();
  PanelTitreFacture->setGeometry(0, 0, L, HauteurTitre);
  // A whole number of rows.
  const int Place = height() - HauteurTitre - HauteurTotaux - 4;
  // Integer division drops the part row: a height of 200 leaves 152, so 7 rows and 140 pixels. At
  // least 3 rows are kept, even if the totals then fall below the visible area.
  const int Hauteur = std::max(3, Place / HauteurLigneFacture) * HauteurLigneFacture;
  ListeFacture->setGeometry(0, HauteurTitre, L, Hauteur + 2 * ListeFacture->LargeurBordure() + 4);
  // The totals under the three amount columns.
  int Gauche = 0;
  for (int i = 0; i < 3; ++i) Gauche += Colonnes[size_t(i)].Largeur;
  // Read after the list has been placed, so the totals follow its new bottom edge and not the
  // height offered.
  const int Y = ListeFacture->geometry().bottom() + 2;
  const int Bord = ListeFacture->LargeurBordure();
  int Largeur = 0;
  for (int i = 3; i < 6; ++i) Largeur += Colonnes[size_t(i)].Largeur;
  // Starts after the three columns of sale and invoice numbers. The 3 extra pixels of width are
  // the one-pixel steps that DessinerTotaux adds after each of its three cells.
  ListeTotaux->setGeometry(Gauche + Bord + 3, Y, Largeur + 3, HauteurTotaux);
  LabelTotaux->setGeometry(0, Y, Gauche + Bord + 1, HauteurTotaux);
}

void TFrameListeFactureClient::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first data row, while ArticleLigne counts the fixed heading rows too,
  // hence the shift. A line without a row draws nothing.
  const auto* L = static_cast<const TAffFactureClient*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  // A replaced invoice: which invoice replaced it, across the amount columns.
  if (!L->TexteRemplacement.empty() && Colonne >= 3) {
    // The grid draws cell by cell, so columns 3, 4 and 5 each come here with their own Rect but
    // the same zone across all three, which lets one text run over the full width.
    EcrireDansZonePeriode(S, VersQString(L->TexteRemplacement), Rect, S->RectangleColonnes(Rect, 3, 5),
                          Colonne > 3 ? 1 : 0);
    return;
  }
  std::string T;
  switch (Colonne) {
    case 0: T = L->TexteNumeroVente; break;
    case 1: T = DateCourte(L->DateVente); break;
    case 2: T = L->TexteNumeroDocument; break;
    case 3: T = L->TexteRecu; break;
    case 4: T = L->TexteAvoir; break;
    case 5: T = L->TexteNonSolde; break;
    default: return;
  }
  S->EcrireTexte(VersQString(T), Rect, Colonnes[size_t(Colonne)].Alignement, 1, false);
}

void TFrameListeFactureClient::DessinerTotaux() {
  QPainter P(ListeTotaux);
  P.setFont(PoliceSaisie(11, true));
  P.fillRect(ListeTotaux->rect(), Qt::white);
  // In the order of columns 3 to 5 of the list: received, credit notes, not settled. Reordering
  // those columns means reordering this array.
  const int64_t Valeurs[3] = {Table.TotalRecu, Table.TotalAvoir, Table.TotalNonSolde};
  // One cell under each amount column.
  int X = 0;
  for (int i = 0; i < 3; ++i) {
    const int Largeur = Colonnes[size_t(i + 3)].Largeur;
    const QRect R(X, 0, Largeur, ListeTotaux->height() - 1);
    // An outline drawn by drawRect reaches one pixel beyond the rectangle's width, so the next
    // cell starts after it: widths of 60 put the cells at 0, 61 and 122. The height is reduced by
    // 1 for the same reason, to keep the bottom line visible.
    X += Largeur + 1;
    P.setPen(QColor(0xC0, 0xC0, 0xC0));
    P.drawRect(R);
    P.setPen(Qt::black);
    P.drawText(R.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, Montant(Valeurs[i]));
  }
}

// --- the settlement page ------------------------------------------------------------------------------

TFrameDetailVentePaiement::TFrameDetailVentePaiement(QWidget* AOwner) : QWidget(AOwner) {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal, 4);
  PanelInfos = new QWidget(PanelPrincipal);
  PanelInfos->setFixedHeight(HauteurInfos);
  // The blocks inside this panel are placed by hand and not by a layout, so the filter watches its
  // resizing to move the guest's invoices.
  PanelInfos->installEventFilter(this);
  V->addWidget(PanelInfos);
  PanelListeFacturation = new QWidget(PanelPrincipal);
  V->addWidget(PanelListeFacturation, 1);
  auto* VL = new QVBoxLayout(PanelListeFacturation);
  VL->setContentsMargins(0, 0, 0, 0);
  FrameListePaiement = new TFrameListePaiement(PanelListeFacturation);
  VL->addWidget(FrameListePaiement);

  // Balance and deposit, left.
  QWidget* P = PanelInfos;
  PanelTitreSolde = Titre(P, QStringLiteral(" Vente non soldée : "), QRect(0, 0, 300, HauteurTitre));
  // Leaves room for the 16-pixel image placed at 3 inside the title, which ends at 19.
  PanelTitreSolde->setIndent(24);
  Image1 = new QLabel(PanelTitreSolde);
  Image1->setGeometry(3, 3, 16, 16);
  LabelImpaye = LibellePlace(P, QStringLiteral("montant non soldé : "), QRect(0, 28, 180, 22));
  PanelSoldeImpaye = Valeur(P, QRect(184, 28, 110, 22));
  // What the partner of a sale prepaid to it still owes, apart from the guest.
  LabelDuPartenaire = LibellePlace(P, QString(), QRect(0, 54, 180, 22));
  PanelDuPartenaire = Valeur(P, QRect(184, 54, 110, 22));
  PanelTitreAcompte = Titre(P, QStringLiteral(" Estimation de l'acompte : "), QRect(0, 88, 300, HauteurTitre));
  LabelAccompteNumeraire = LibellePlace(P, QStringLiteral("En numéraire :"), QRect(0, 116, 120, 22));
  EditAcompteFixe = EditAcompte(P, QStringLiteral("!99999,99;1; "), 8, QRect(124, 116, 90, 22));
  LabelAcomptePourcent = LibellePlace(P, QStringLiteral("en pourcentage :"), QRect(0, 144, 120, 22));
  EditAcomptePourcent = EditAcompte(P, QStringLiteral("!999,99;1; "), 6, QRect(124, 144, 60, 22));
  LabelPourcent1 = LibellePlace(P, QStringLiteral("% soit "), QRect(186, 144, 44, 22), Qt::AlignLeft);
  LabelEstimation = LibellePlace(P, QString(), QRect(230, 144, 72, 22), Qt::AlignLeft);
  LabelEstimation->setFont(PoliceSaisie(13, true));
  CBAlerteSuspendue = new QCheckBox(QStringLiteral("Suspendre l'alerte sur l'acompte"), P);
  CBAlerteSuspendue->setFont(PoliceSaisie(13, false));
  CBAlerteSuspendue->setGeometry(8, 176, 290, 22);

  // Credit notes, middle.
  // (264 pixels wide, so that the guest's invoices stand whole on the right.)
  const int X = 304;
  PanelTitreAvoir = Titre(P, QStringLiteral(" Gestion des avoirs : "), QRect(X, 0, 264, HauteurTitre));
  LabelTropPercu = LibellePlace(P, QStringLiteral(" montant trop perçu : "), QRect(X, 28, 170, 22));
  PanelTropPercu = Valeur(P, QRect(X + 174, 28, 90, 22));
  LabelAvoirActif = LibellePlace(P, QStringLiteral("avoir actif (non validé) : "), QRect(X, 54, 170, 22));
  PanelAvoirActif = Valeur(P, QRect(X + 174, 54, 90, 22));
  LabelAvoirPassif = LibellePlace(P, QStringLiteral("avoir passif (validé) : "), QRect(X, 80, 170, 22));
  PanelAvoirPassif = Valeur(P, QRect(X + 174, 80, 90, 22));
  LabelAvoirEnAttente = LibellePlace(P, QStringLiteral("montant non soldé : "), QRect(X, 106, 170, 22));
  PanelAvoirNonSole = Valeur(P, QRect(X + 174, 106, 90, 22));
  BtnCreerAvoir = new QPushButton(QStringLiteral("Créer une facture d'avoir..."), P);
  BtnCreerAvoir->setGeometry(X + 10, 140, 254, 26);
  BtnSolderAvoir = new QPushButton(QStringLiteral(" Solder les avoirs..."), P);
  BtnSolderAvoir->setGeometry(X + 10, 172, 254, 26);
  for (QPushButton* B : {BtnCreerAvoir, BtnSolderAvoir}) B->setFont(PoliceSaisie(13, true));

  // The guest's invoices, right.
  PanelFactures = new QWidget(P);
  auto* VF = new QVBoxLayout(PanelFactures);
  VF->setContentsMargins(0, 0, 0, 0);
  FrameListeFactureClient = new TFrameListeFactureClient(PanelFactures);
  VF->addWidget(FrameListeFactureClient);

  // A change in the payment list alters the balance, the credit notes and the guest's invoices, so
  // the whole page is reread before the owner is told.
  FrameListePaiement->SurModification = [this](QObject*) {
    Actualiser();
    Modifie();
  };
  // Passed on with the page as sender, so the owner deals with the page and not with the list
  // inside it. The owner's callback is read when the event happens, so it may be set after
  // construction.
  FrameListePaiement->SurDebutEdition = [this](QObject*) {
    if (SurDebutEdition) SurDebutEdition(this);
  };
  FrameListePaiement->SurFinEdition = [this](QObject*) {
    if (SurFinEdition) SurFinEdition(this);
  };
  connect(BtnCreerAvoir, &QPushButton::clicked, this, [this] { BtnCreerAvoirMouseUp(); });
  connect(BtnSolderAvoir, &QPushButton::clicked, this, [this] { BtnSolderAvoirMouseUp(); });
  connect(CBAlerteSuspendue, &QCheckBox::clicked, this, [this] { CBAlerteSuspendueMouseUp(); });
  // Both edits send their key events through eventFilter, where the separator key is handled and
  // the typed deposit is stored.
  for (TEditMasque* E : {EditAcompteFixe, EditAcomptePourcent}) E->installEventFilter(this);
  resize(1100, 560);
}

void TFrameDetailVentePaiement::Ancrer(QWidget* Hote) { AfficherPage(PageCaisse, Hote); }

void TFrameDetailVentePaiement::Liberer() { LibererPage(PageCaisse); }

TFrameDetailVentePaiement* TFrameDetailVentePaiement::Instance() {
  return PageAffichee<TFrameDetailVentePaiement>(PageCaisse);
}

void TFrameDetailVentePaiement::Modifie() {
  if (SurModification) SurModification(this);
}

// --- the sale --------------------------------------------------------------------------------------

void TFrameDetailVentePaiement::SetVente(TVente* AVente) {
  // Setting the same sale again keeps the page as it is, including a text being typed; null always
  // goes through and clears the page.
  if (AVente == Vente && Vente) return;
  Vente = AVente;
  FrameListePaiement->SetVente(Vente);
  FrameListeFactureClient->SetVente(Vente);
  Actualiser();
}

// Rereads everything from the model and can be called without a sale: each part then shows its
// empty or zero state and the checkbox is disabled.
void TFrameDetailVentePaiement::Actualiser() {
  FrameListePaiement->Actualiser();
  FrameListeFactureClient->Actualiser();
  ActualiserAcompte();
  ActualiserSolde();
  ActualiserAvoirs();
  // The box is set from the sale here, so its signals are held back to keep a refresh from passing
  // for a user's action.
  const QSignalBlocker Bloque(CBAlerteSuspendue);
  CBAlerteSuspendue->setChecked(Vente && Vente->AlerteAcompteCoupee);
  CBAlerteSuspendue->setEnabled(Vente != nullptr);
}

void TFrameDetailVentePaiement::ActualiserAcompte() {
  // A locked sale keeps its deposit terms.
  const bool Actif = Vente && !Vente->Verrouillee;
  for (TEditMasque* E : {EditAcompteFixe, EditAcomptePourcent}) E->setEnabled(Actif);
  // The edits' signals are blocked while the stored terms are written, so that filling them does
  // not count as typing.
  const QSignalBlocker B1(EditAcompteFixe), B2(EditAcomptePourcent);
  // Padded on the left to the edit's full length: an amount of 5 characters gets 3 spaces before
  // it to make 8.
  EditAcompteFixe->setText(U8(CompleterEspaces(FormaterMontant(Vente ? Vente->AcompteFixe : 0), 8)));
  EditAcomptePourcent->setText(U8(CompleterEspaces(FormaterMontant(Vente ? Vente->TauxAcompte : 0), 6)));
  LabelEstimation->setText(Vente ? U8(Vente->AcompteTexte() + " €") : QString());
}

void TFrameDetailVentePaiement::ActualiserSolde() {
  const TSoldeCaisse S = SoldeCaisse(Vente);
  PanelSoldeImpaye->setText(Montant(S.NonSolde));
  // Works on a copy of the panel's palette so that its other colours are kept; the amount turns
  // red while the guest still owes something and black again once settled.
  QPalette Pal = PanelSoldeImpaye->palette();
  Pal.setColor(QPalette::WindowText, S.Soldee ? Qt::black : Qt::red);
  PanelSoldeImpaye->setPalette(Pal);
  PanelTitreSolde->setText(QString::fromUtf8(S.Titre));
  LabelImpaye->setText(QString::fromUtf8(S.LibelleNonSolde));
  LabelDuPartenaire->setText(QString::fromUtf8(S.LibellePartenaire));
  PanelDuPartenaire->setText(Montant(S.DuPartenaire));
  // The partner's caption and amount are filled in any case but shown just when the partner still
  // owes, as SoldeCaisse decides.
  LabelDuPartenaire->setVisible(S.DuParPartenaire);
  PanelDuPartenaire->setVisible(S.DuParPartenaire);
  Image1->setPixmap(GlypheProgramme(S.Soldee ? QStringLiteral("COCHE_VERTE") : QStringLiteral("COCHE_GRISE")));
}

void TFrameDetailVentePaiement::ActualiserAvoirs() {
  // Default values stand in without a sale, and the buttons stay disabled since Actif is then
  // false. With an unlocked sale, the situation itself says whether creating or settling a credit
  // note is possible.
  const TSituationAvoirs S = Vente ? Vente->SituationAvoirs() : TSituationAvoirs();
  PanelTropPercu->setText(Montant(S.TropPercu));
  PanelAvoirActif->setText(Montant(S.AvoirActif));
  PanelAvoirPassif->setText(Montant(S.AvoirsPassifs));
  PanelAvoirNonSole->setText(Montant(S.NonSoldes));
  const bool Actif = Vente && !Vente->Verrouillee;
  BtnCreerAvoir->setEnabled(Actif && S.CreationPossible());
  BtnSolderAvoir->setEnabled(Actif && S.SoldePossible());
}

// --- layout ----------------------------------------------------------------------------------------

void TFrameDetailVentePaiement::FrameResize() {
  // The panel can be resized while the constructor is still running, before the invoice frame
  // exists.
  if (!FrameListeFactureClient) return;
  const int LFactures = FrameListeFactureClient->LargeurListe() + 2 * 2 + 20;
  // Keeps the invoices against the right edge but never left of 572, which is 4 pixels past the
  // credit note block ending at 304 + 264 = 568. With a panel of 1100 and invoices of 420 the left
  // edge is 680; with a panel of 900 it is held at 572 and the right side is cut.
  PanelFactures->setGeometry(std::max(572, PanelInfos->width() - LFactures), 0, LFactures, PanelInfos->height());
}

bool TFrameDetailVentePaiement::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelInfos && E->type() == QEvent::Resize) FrameResize();
  auto* Edit = Objet == EditAcompteFixe || Objet == EditAcomptePourcent ? static_cast<TEditMasque*>(Objet) : nullptr;
  // A key press that Separateur has handled stops here and does not reach the edit.
  if (Edit && EditAcompteKeyPress(Edit, E)) return true;
  if (Edit && E->type() == QEvent::KeyRelease) {
    const bool R = QWidget::eventFilter(Objet, E);
    // The text is read on release because the filter sees a press before the edit has applied it;
    // by the release, the typed character is in the text. Each key therefore stores the deposit at
    // once, without waiting for the edit to lose focus.
    Edit == EditAcompteFixe ? EditAcompteFixeKeyUp() : EditAcomptePourcentKeyUp();
    return R;
  }
  return QWidget::eventFilter(Objet, E);
}

// --- actions --------------------------------------------------------------------------------------

bool TFrameDetailVentePaiement::EditAcompteKeyPress(TEditMasque* Edit, QEvent* E) { return Separateur(Edit, E); }

void TFrameDetailVentePaiement::EditAcompteFixeKeyUp() { AcompteSaisi(EditAcompteFixe, false); }

void TFrameDetailVentePaiement::EditAcomptePourcentKeyUp() { AcompteSaisi(EditAcomptePourcent, true); }

void TFrameDetailVentePaiement::AcompteSaisi(TEditMasque* Edit, bool Pourcentage) {
  if (!Vente || Vente->Verrouillee) return;
  // An empty entry changes nothing, so the user can clear the edit and go on typing. An invalid
  // one puts the sale's stored terms back into both edits. A stored one goes on to refresh what
  // depends on it.
  switch (SaisirAcompte(*Vente, DepuisQString(Edit->Texte()), Pourcentage)) {
    case TSaisieAcompte::Vide: return;
    case TSaisieAcompte::Invalide: ActualiserAcompte(); return;
    case TSaisieAcompte::Enregistre: break;
  }
  // The other edit from the sale; the one typed in keeps its text.
  TEditMasque* Autre = Pourcentage ? EditAcompteFixe : EditAcomptePourcent;
  // The edit being typed in is left alone, since rewriting it would move the cursor and reformat a
  // half-typed number. The other one is refreshed without signals, padded to its own length.
  const QSignalBlocker Bloque(Autre);
  Autre->setText(U8(
      CompleterEspaces(FormaterMontant(Pourcentage ? Vente->AcompteFixe : Vente->TauxAcompte), Pourcentage ? 8 : 6)));
  LabelEstimation->setText(U8(Vente->AcompteTexte() + " €"));
  Modifie();
}

void TFrameDetailVentePaiement::BtnCreerAvoirMouseUp() {
  // When no credit note was created the page and the owner are left as they were.
  if (!Vente || !Vente->CreerAvoirTropPercu()) return;
  Modifie();
  Actualiser();
}

void TFrameDetailVentePaiement::BtnSolderAvoirMouseUp() {
  if (!Vente || Vente->Verrouillee) return;
  std::vector<TFactureAvoir*> Choisis;
  // If the selection returns false the sale is untouched and nothing is signalled. Otherwise the
  // chosen credit notes are settled in the model before the page rereads it.
  if (!SelectionnerAvoirs(Vente->Hote(), Choisis)) return;
  Vente->SolderAvoirs(Choisis);
  Actualiser();
  Modifie();
}

void TFrameDetailVentePaiement::CBAlerteSuspendueMouseUp() {
  TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  if (!B) return;
  // The choice is written through the sale table and not straight into the sale's field, which
  // Actualiser later reads back into the box.
  B->TableVente->FixerAlerteAcompteCoupee(Vente, CBAlerteSuspendue->isChecked() ? 1 : 0);
  Modifie();
  // The form that shows the alert may not exist at that moment, hence the test; when it does, it
  // is refreshed after the new choice is stored.
  if (TFicheBoutonAffichage* F = FicheBoutonAffichage()) F->ActualiserAlerte();
}

// --- the page's entry -----------------------------------------------------------------------------

void InstallerPageCaisse(TPagesVente& Pages) {
  TPageEditeur<TFrameDetailVentePaiement> P;
  P.SetVente = [](TFrameDetailVentePaiement& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    // The owner's callbacks are set before the sale, so they are in place by the time the page can
    // be edited for it. They are replaced at every call, even if the sale is the same and SetVente
    // returns early.
    F.SurModification = Evenements.SurModification;
    F.SurDebutEdition = Evenements.DebutSaisie;
    F.SurFinEdition = Evenements.FinSaisie;
    F.SetVente(Vente);
  };
  // Once released, the page no longer reports changes to its former owner: Modifie tests the
  // callback and does nothing when it is empty.
  P.Liberer = [](TFrameDetailVentePaiement& F) { F.SurModification = nullptr; };
  Pages.Pages[PageCaisse] = PageEditeur(std::move(P));
}
