/*
 * Shows the mails recorded for one THote, with the body of the selected mail in the lower half,
 * and lets the user write, forward and delete them. Reconstruire fills Table for the current
 * THote; Actualiser refreshes the list from it and ends in Selection, which loads the body and
 * sets the buttons. Actualiser refills Table by itself only when the THote has changed or Table is
 * empty, so Ecrire and Supprimer call Reconstruire first. Writing and forwarding share
 * EnregistrerEtEnvoyer, which records the mail in the base before passing it on to be sent.
 */
#include "exchange/ListeMail.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolTip>
#include <algorithm>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/SaisieMail.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "shell/FicheMere.h"
#include "shell/FicheSelection.h"
#include "shell/Glyphes.h"
#include "shell/Vues.h"

TFicheAffichageListeMail::TFicheAffichageListeMail(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = PanneauBlanc(this);
  PanelListe = new QWidget(PanelPrincipal);
  ListeMail = new TKOVAListe(PanelListe);
  ListeMail->SetColor(Qt::white);
  ListeMail->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeMail->SetScrollBarStyle(sbsVertical);
  ListeMail->SetHauteurLigneDefaut(20);
  ListeMail->SupprimerColonnes();
  ListeMail->ShowHint = true;
  // The filter answers the list's tooltip events, to name the attached files in the third column.
  ListeMail->installEventFilter(this);
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int) {
    if (C == 2)
      S->DessinerImage(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")),
                       QRect(R.left() + (R.width() - 16) / 2, R.top() + (R.height() - 16) / 2, 16, 16), true);
    else
      S->EcrireTexte(C == 0 ? QStringLiteral("Date d'envoi") : QStringLiteral("Sujet"), R, 0, 1, true);
  };
  const auto Cellule = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerCellule(R, C, L); };
  const int Largeurs[3] = {120, 200, 160};
  for (int c = 0; c < 3; ++c)
    ListeMail->AjouterColonne(QString(), {}, Largeurs[c], Largeurs[c], 0, Entete, {}, Cellule, {}, {}, {});
  ListeMail->SetNombreLignesFixes(1);
  // The list works on the Table member directly, so Table must stay valid for as long as it is
  // attached.
  ListeMail->SetTable(&Table);
  ListeMail->SurSelection = [this](TKOVAListe*) { Selection(); };
  PanelBoutons = new QWidget(PanelListe);
  auto* H = new QHBoxLayout(PanelBoutons);
  H->setContentsMargins(2, 1, 2, 1);
  BtnEcrire = new QPushButton(U8("Ecrire"), PanelBoutons);
  BtnTransferer = new QPushButton(U8("Transférer"), PanelBoutons);
  BtnSupprimer = new QPushButton(U8("Supprimer"), PanelBoutons);
  H->addWidget(BtnEcrire);
  H->addWidget(BtnTransferer);
  H->addWidget(BtnSupprimer);
  H->addStretch(1);
  EditCorps = new QTextEdit(PanelPrincipal);
  EditCorps->setReadOnly(true);
  EditCorps->hide();
  connect(BtnEcrire, &QPushButton::clicked, this, &TFicheAffichageListeMail::Ecrire);
  connect(BtnTransferer, &QPushButton::clicked, this, &TFicheAffichageListeMail::Transferer);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFicheAffichageListeMail::Supprimer);
  // Transferer asks for its recipients through this member. The default opens the selection list
  // and adds the chosen ids; when the list is not validated it returns false and leaves Hotes
  // untouched.
  ChoisirHotes = [](std::vector<int32_t>& Hotes) {
    TTableInt R;
    if (!SelectionnerListe(6, R, true)) return false;
    for (int i = 0; i < R.Nombre(); ++i) Hotes.push_back(R.Element(i));
    return true;
  };
}

// Members are destroyed before QWidget deletes its children, so the list would outlive Table.
// Detaching it here keeps it from reaching a dead table.
TFicheAffichageListeMail::~TFicheAffichageListeMail() { ListeMail->SetTable(nullptr); }

THote* TFicheAffichageListeMail::HoteCourant() const {
  const TKOVABase* B = BaseCourante();
  if (!B) return nullptr;
  const int N = B->TableHote->NombreSelectionnes();
  // Leaving here also protects the clamp below, whose upper bound N - 1 must not fall under 0.
  if (N == 0) return nullptr;
  const TFichePanelNavigation* Barre = PanelNavigation();
  // The navigation bar's position picks one of the selected entries. It may be out of step with
  // the selection, so it is clamped: with 3 selected, position 5 gives index 2. Without a bar the
  // first one is taken.
  return B->TableHote->HoteSelectionne(std::clamp(Barre ? Barre->Position : 0, 0, N - 1));
}

void TFicheAffichageListeMail::Reconstruire() {
  TKOVABase* B = BaseCourante();
  const THote* H = HoteCourant();
  // Id 0 stands for no current THote, and Actualiser makes the same comparison. Without a base the
  // table is emptied.
  if (B)
    Table.Remplir(*B, H ? H->Id : 0);
  else
    Table.Vider();
}

void TFicheAffichageListeMail::Actualiser() {
  const THote* H = HoteCourant();
  // Refilled only for another THote or an empty table; a change in the mails of the same THote is
  // not noticed here. The line selected below is the last one: with one fixed row and 4 mails, 1 +
  // 4 - 1 = 4.
  if ((H ? H->Id : 0) != Table.IdHote || Table.Nombre() == 0) Reconstruire();
  ListeMail->Actualiser(false);
  // The oldest mail joins the selection.
  if (Table.Nombre() > 0) ListeMail->SelectionnerLigne(ListeMail->NombreLignesFixes() + Table.Nombre() - 1);
  ListeMail->update();
  // Called directly so that the body and the buttons are also reset when the table is empty and no
  // line gets selected.
  Selection();
}

void TFicheAffichageListeMail::Selection() {
  // Everything is hidden and disabled first, so leaving early for want of a mail needs no
  // clean-up.
  EditCorps->hide();
  BtnTransferer->setEnabled(false);
  BtnSupprimer->setEnabled(false);
  const TAffMail* L = Table.LigneSelectionnee();
  if (!L || !L->Mail) return;
  TFluxMemoire Corps;
  // A body that fails to load is shown as an empty one, and the mail can still be deleted. The
  // stream is emptied in case it was partly filled.
  if (!L->Mail->ChargerCorps(Corps)) Corps.Vider();
  LireRTF(Corps.Texte(), *EditCorps->document());
  EditCorps->show();
  BtnTransferer->setEnabled(true);
  BtnSupprimer->setEnabled(true);
}

int32_t TFicheAffichageListeMail::GetLargeurListe() const {
  // The borders and the 18 extra pixels are the same allowance that Retailler takes off when it
  // sizes the subject column; change both together.
  return ListeMail->LargeurTotale() + 2 * ListeMail->LargeurBordure() + 18;
}

void TFicheAffichageListeMail::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Retailler();
}

void TFicheAffichageListeMail::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  // The body takes H - HL, so an odd height loses nothing: 401 gives 200 to the list and 201 to
  // the body.
  const int HL = H / 2;
  PanelListe->setGeometry(0, 0, W, HL);
  ListeMail->setGeometry(0, 0, W, std::max(0, HL - HauteurBoutons));
  PanelBoutons->setGeometry(0, std::max(0, HL - HauteurBoutons), W, HauteurBoutons);
  EditCorps->setGeometry(0, HL, W, H - HL);
  // The subject column takes what the other two leave. With W = 600, a border of 1 and columns of
  // 120 and 160, that is 600 - 2 - 18 - 120 - 160 = 300. It never goes under 60, even if the
  // columns then exceed the window.
  const int Reste = W - 2 * ListeMail->LargeurBordure() - 18 - ListeMail->LargeurColonne(0) - ListeMail->LargeurColonne(2);
  ListeMail->SetLargeurColonne(1, std::max(60, Reste));
}

void TFicheAffichageListeMail::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  // The drawing callback counts data rows only, so the fixed rows are added to get the list's own
  // line number.
  const auto* L = static_cast<const TAffMail*>(ListeMail->ArticleLigne(Ligne + ListeMail->NombreLignesFixes()));
  if (!L) return;
  if (Colonne == 0)
    ListeMail->EcrireTexte(VersQString(L->TexteDate()), Rect, 1, 1, true);
  else if (Colonne == 1)
    ListeMail->EcrireTexte(VersQString(L->Objet), Rect, 0, 1, true);
  else if (L->AvecPiecesJointes())
    ListeMail->DessinerImage(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")),
                             QRect(Rect.left() + (Rect.width() - 16) / 2, Rect.top() + 2, 16, 16), true);
}

bool TFicheAffichageListeMail::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == ListeMail && E->type() == QEvent::ToolTip) {
    auto* HE = static_cast<QHelpEvent*>(E);
    const TCellule C = ListeMail->CelluleEnPoint(HE->pos());
    // CelluleEnPoint already gives the list's own line number, so no fixed rows are added here,
    // unlike in DessinerCellule.
    const auto* L = C.Colonne == 2 ? static_cast<const TAffMail*>(ListeMail->ArticleLigne(C.Ligne)) : nullptr;
    if (L && L->AvecPiecesJointes())
      QToolTip::showText(HE->globalPos(), VersQString(L->TextePiecesJointes()), ListeMail);
    else
      QToolTip::hideText();
    // The tooltip event ends here whether or not a text was shown, so the list does not handle it
    // as well.
    return true;
  }
  return QWidget::eventFilter(Objet, E);
}

// False only when the base refuses the mail, which makes Ecrire open the composer again. Without a
// base it returns true, so that loop ends instead of asking for ever.
bool TFicheAffichageListeMail::EnregistrerEtEnvoyer(THote& Hote, const std::string& Objet, uint8_t AvecEntete,
                                                    uint8_t Accuse, const std::vector<std::string>& Pieces,
                                                    const std::string& Corps) {
  TKOVABase* B = BaseCourante();
  if (!B) return true;
  TFluxMemoire Flux(std::vector<uint8_t>(Corps.begin(), Corps.end()));
  if (!B->TableMail->AjouterMail(Hote.Id, Accuse, Flux, Pieces, Objet, Maintenant(), AvecEntete)) return false;
  // The mail stays in the history whatever the sending gives.
  if (TFicheMere* M = TFicheMere::Instance()) {
    // AjouterMail was given this same stream and may have moved its position; sending has to start
    // from the first byte.
    Flux.SetPosition(0);
    M->EnvoyerMail(Hote.Mail, Objet, Flux, &Pieces, AvecEntete != 0, B->CopieMail != 0, Accuse != 0);
  }
  return true;
}

void TFicheAffichageListeMail::Ecrire() {
  TKOVABase* B = BaseCourante();
  THote* H = HoteCourant();
  if (!B || !H) return;
  // Checked before the composer opens, so that nobody types a mail that has no address to go to.
  if (Rogner(H->Mail).empty()) {
    AfficherAvertissement("Vous devez saisir une adresse électronique pour écrire un mail.");
    return;
  }
  std::string Objet;
  // Starting values for the composer: the header is on, and the receipt request follows the base's
  // setting.
  uint8_t Entete = 1, Accuse = B->AccuseReception;
  std::vector<std::string> Pieces;
  TFluxMemoire Corps;
  // A subject the model refuses (over its width, told in its box) opens
  // the composer again on what was typed; nothing is kept or sent.
  do {
    // The texts are declared outside the loop, so a second pass starts from what was typed.
    // Cancelling the composer leaves at once, with nothing recorded.
    if (!ExecuterSaisieMail(H, Objet, Entete, Accuse, Pieces, Corps)) return;
  } while (!EnregistrerEtEnvoyer(*H, Objet, Entete, Accuse, Pieces, Corps.Texte()));
  // The THote is unchanged, so Actualiser alone would not pick up the new mail unless the table
  // was empty.
  Reconstruire();
  Actualiser();
  B->SetModifie(false);
}

void TFicheAffichageListeMail::Transferer() {
  TKOVABase* B = BaseCourante();
  const TAffMail* L = Table.LigneSelectionnee();
  if (!B || !L || !L->Mail) return;
  TFluxMemoire Corps;
  if (!L->Mail->ChargerCorps(Corps)) return;
  // Copied before the selection dialog opens and before new mails are added, since L and its mail
  // may not stay valid through either.
  const std::string Objet = L->Mail->Objet;
  const uint8_t Entete = L->Mail->AvecEntete, Accuse = L->Mail->AccuseReception;
  const std::vector<std::string> Pieces = L->Mail->PiecesJointes;
  std::vector<int32_t> Hotes;
  if (!ChoisirHotes(Hotes)) return;
  bool Fait = false;
  for (int32_t Id : Hotes) {
    THote* H = B->TableHote->ChercherParId(Id);
    // A missing THote or one without an address is skipped, and the others still get the mail.
    // Each one gets its own record in the base.
    if (!H || Rogner(H->Mail).empty()) continue;
    EnregistrerEtEnvoyer(*H, Objet, Entete, Accuse, Pieces, Corps.Texte());
    Fait = true;
  }
  // If every recipient was skipped, the base's modified flag is left as it was.
  if (Fait) B->SetModifie(false);
}

void TFicheAffichageListeMail::Supprimer() {
  TKOVABase* B = BaseCourante();
  const TAffMail* L = Table.LigneSelectionnee();
  if (!B || !L || !L->Mail) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  B->TableMail->SupprimerMail(L->Mail);
  // The line in Table still refers to the mail just removed, so Table is refilled before anything
  // reads it again.
  Reconstruire();
  Actualiser();
  B->SetModifie(false);
}

void EnregistrerListeMail(TTableVues& Table) {
  TEcranVue<TFicheAffichageListeMail> E;
  E.Tag = TFicheAffichageListeMail::Tag;
  // Showing the view refills the table without a test, since mails may have been added or removed
  // for the same THote while it was not shown.
  E.Montrer = [](TFicheAffichageListeMail& F) {
    F.Reconstruire();
    F.Actualiser();
  };
  E.Actualiser = &TFicheAffichageListeMail::Actualiser;
  E.Retailler = &TFicheAffichageListeMail::Retailler;
  E.Largeur = [](TFicheAffichageListeMail& F) { return F.GetLargeurListe(); };
  EnregistrerEcran(Table, std::move(E));
}
