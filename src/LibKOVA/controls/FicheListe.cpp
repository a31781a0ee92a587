#include "LibKOVA/controls/FicheListe.h"

#include "LibKOVA/controls/EditionGrille.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ChampDate.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/RetourTransaction.h"

namespace {

// The pictures of the three buttons, drawn (16 x 16): a tick, an arrow, a cross.
QPixmap Image(int Genre) {
  QPixmap Pix(16, 16);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  switch (Genre) {
    case 0:
      P.setPen(QPen(QColor(0, 140, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
      break;
    case 1: {
      P.setPen(Qt::NoPen);
      P.setBrush(QColor(0, 70, 170));
      QPainterPath C;
      C.moveTo(2, 6);
      C.lineTo(8, 6);
      C.lineTo(8, 2);
      C.lineTo(14, 8);
      C.lineTo(8, 14);
      C.lineTo(8, 10);
      C.lineTo(2, 10);
      C.closeSubpath();
      P.drawPath(C);
      break;
    }
    default:
      P.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(4, 4), QPointF(12, 12));
      P.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
  }
  return Pix;
}

}  // namespace

// --- TApplicationEvents ---------------------------------------------------------------

void TApplicationEvents::Activer() {
  if (QCoreApplication* A = QCoreApplication::instance()) A->installEventFilter(this);
}

void TApplicationEvents::Desactiver() {
  if (QCoreApplication* A = QCoreApplication::instance()) A->removeEventFilter(this);
}

bool TApplicationEvents::eventFilter(QObject* Cible, QEvent* Message) {
  bool Handled = false;
  if (OnMessage) OnMessage(Cible, Message, Handled);
  return Handled;
}

// --- TFicheListe ---------------------------------------------------------------------------

TFicheListe::TFicheListe(QWidget* AOwner) : QDialog(AOwner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(576, 529);
  FondBlanc(this);

  auto* Disposition = new QVBoxLayout(this);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  PanelPrincipal = PanneauBlanc(this);
  PanelFermer = PanneauBlanc(this);
  PanelFermer->setFixedHeight(27);
  Disposition->addWidget(PanelPrincipal, 1);
  Disposition->addWidget(PanelFermer, 0);
  auto* Bande = new QHBoxLayout(PanelFermer);
  Bande->setContentsMargins(0, 0, 0, 0);
  Bande->setSpacing(0);
  PanelBtnFermer = PanneauBlanc(PanelFermer);
  PanelBtnFermer->setFixedWidth(306);
  Bande->addStretch(1);
  Bande->addWidget(PanelBtnFermer);

  auto Bouton = [this](const QString& Legende, int Tag, int Gauche, int Resultat) {
    auto* B = new TKOVABitBtn(PanelBtnFermer);
    B->setText(Legende);
    B->Tag = Tag;
    B->setGeometry(Gauche, 1, 100, 25);
    B->setFont(PoliceSaisie(13, true));
    B->ModalResult = Resultat;
    B->SetGlyph(Image(Tag));
    // Enter is the form's key: no button answers it by itself.
    B->setAutoDefault(false);
    B->installEventFilter(this);
    return B;
  };
  BtnValider = Bouton(QStringLiteral("Valider"), 0, 2, mrOK);
  BtnSuivant = Bouton(QStringLiteral("Suivant"), 1, 103, mrAucun);
  BtnAnnuler = Bouton(QStringLiteral("Annuler"), 2, 204, mrAnnuler);

  ApplEvents = new TApplicationEvents(this);
  FormCreate();
}

TFicheListe::~TFicheListe() { DesactiverClavier(); }

void TFicheListe::FormCreate() {
  ClavierInactif = 0;
  AvecSuivant = 1;
  AnnulationPermise = 1;
  ValidationActive = 1;
  SurControleValidation = nullptr;
  SurAnnulation = nullptr;
  SurAffichage = nullptr;
  SurValidation = nullptr;
  SurFermeture = nullptr;
  Continuer = 1;
  ActiverClavier();
}

void TFicheListe::FormShow() {
  if (SurAffichage) SurAffichage(this);
}

void TFicheListe::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  if (!E->spontaneous()) {
    FermetureDemandee = false;
    AnnulationSignalee = false;
    ModalResult = mrAucun;
    // A form docked in another window (a page) is not a dialog of its own.
    if (AvecTransaction && !Transaction && isWindow()) Transaction = OuvrirTransaction();
    FormShow();
  }
}

void TFicheListe::CommencerTransaction() {
  if (AvecTransaction && !Transaction) Transaction = OuvrirTransaction();
}

void TFicheListe::ActiverClavier() {
  BtnAnnuler->SetCancel(true);
  ApplEvents->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    ToucheMessage(Cible, Message, Handled);
  };
  ApplEvents->Desactiver();
  ApplEvents->Activer();
}

void TFicheListe::DesactiverClavier() {
  if (BtnAnnuler) BtnAnnuler->SetCancel(false);
  if (ApplEvents) {
    ApplEvents->Desactiver();
    ApplEvents->OnMessage = nullptr;
  }
}

void TFicheListe::SetClavierInactif(bool B) {
  if ((ClavierInactif != 0) == B) return;
  ClavierInactif = B ? 1 : 0;
  if (B)
    DesactiverClavier();
  else
    ActiverClavier();
}

void TFicheListe::InterdireAnnulation() {
  AnnulationPermise = 0;
  BtnAnnuler->SetCancel(false);
  BtnAnnuler->setEnabled(false);
}

void TFicheListe::SetAvecSuivant(bool B) {
  if ((AvecSuivant != 0) == B) return;
  AvecSuivant = B ? 1 : 0;
  BtnSuivant->setVisible(B);
  if (!B) Continuer = 0;
  PlacerValider();
}

void TFicheListe::PlacerValider() {
  int Gauche = 204;
  if (AvecSuivant && AnnulationPermise)
    Gauche = 2;
  else if (AvecSuivant || AnnulationPermise)
    Gauche = 104;
  BtnValider->move(Gauche, BtnValider->y());
  // At 204 it stands where the (disabled) "Annuler" is: keep it in front.
  BtnValider->raise();
}

void TFicheListe::SetValidationActive(bool B) {
  if ((ValidationActive != 0) == B) return;
  ValidationActive = B ? 1 : 0;
  BtnValider->setEnabled(B);
  BtnSuivant->setEnabled(B);
}

void TFicheListe::Suivant(QObject* Bouton) {
  if (SurControleValidation && !SurControleValidation(this, Bouton)) return;
  if (SurValidation) SurValidation(this);
  // The entry kept: the next one starts from here.
  if (Transaction) Transaction->Valider();
  if (SurAffichage) SurAffichage(this);
}

void TFicheListe::BtnFicheMouseUp(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  auto* B = qobject_cast<TKOVABitBtn*>(Sender);
  if (!B) return;
  Continuer = B->Tag == 1 ? 1 : 0;
  if (B->Tag == 1)
    Suivant(B);
  else if (B->Tag == 2)
    Annuler(B);
}

void TFicheListe::Annuler(QObject* Bouton) {
  // "Annuler" released during a cell edit of one of the form's grids: the
  // edit ends first, what was typed kept, and the host hears of it once
  // the edit has returned (what it frees may be what the edit writes to).
  if (AttendreEditionGrille(this, [this, B = QPointer<QObject>(Bouton)] { Annuler(B.data()); })) return;
  if (AnnulationSignalee) return;
  AnnulationSignalee = true;
  Continuer = 0;
  // What the host's cancel takes out from here stays out.
  if (Transaction) DebutRetourTransaction();
  if (SurAnnulation) SurAnnulation(this, Bouton);
}

bool TFicheListe::eventFilter(QObject* Objet, QEvent* E) {
  // The buttons' mouse releases, seen before the button clicks (and closes
  // the form through its modal result).
  if (E->type() == QEvent::MouseButtonRelease && (Objet == BtnValider || Objet == BtnSuivant || Objet == BtnAnnuler)) {
    auto* W = static_cast<QWidget*>(Objet);
    if (W->isEnabled()) {
      const auto* M = static_cast<QMouseEvent*>(E);
      const QPoint P = M->position().toPoint();
      BtnFicheMouseUp(Objet, M->button(), M->modifiers(), P.x(), P.y());
    }
  }
  return QDialog::eventFilter(Objet, E);
}

void TFicheListe::ToucheMessage(QObject* Cible, QEvent* Message, bool&) {
  if (Message->type() == QEvent::KeyRelease) {
    ToucheVue = nullptr;
    return;
  }
  // A key reaches the window first, then its widgets: the widgets' turn counts.
  if (Message->type() != QEvent::KeyPress || !Cible->isWidgetType()) return;
  // Keys typed in this form only (not in another window, nor in a popup
  // such as a date picker's calendar).
  if (static_cast<QWidget*>(Cible)->window() != this || !isVisible()) return;
  // The same key press climbing from a widget to its parents is one key.
  if (Message == ToucheVue && CibleVue && CibleVue->isWidgetType() &&
      static_cast<QWidget*>(Cible)->isAncestorOf(static_cast<QWidget*>(CibleVue.data()))) {
    CibleVue = Cible;
    return;
  }
  ToucheVue = Message;
  CibleVue = Cible;
  switch (static_cast<QKeyEvent*>(Message)->key()) {
    case Qt::Key_Escape: {
      if (!AnnulationPermise) return;
      // Escape in a day field being typed forgets what is typed (the field
      // shows its date again); the form stays open.
      const auto* Jour = qobject_cast<const TChampDate*>(Cible);
      if (!Jour && Cible->parent()) Jour = qobject_cast<const TChampDate*>(Cible->parent());
      if (Jour && Jour->SaisieEnCours()) return;
      // Escape in a cell of one of the form's grids drops the cell's edit.
      if (EditionGrilleEnCours(this)) return;
      // The host hears of it from the close, once the key is handled: what
      // it frees may hold the focus the key went to.
      Continuer = 0;
      SetModalResult(mrAnnuler);
      break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!ValidationActive) return;
      // Enter in a cell of one of the form's grids ends the cell: the
      // form stays open.
      if (EditionGrilleEnCours(this)) return;
      Continuer = 0;
      // The field being typed is committed when it loses the focus.
      BtnValider->setFocus(Qt::OtherFocusReason);
      SetModalResult(mrOK);
      if (SurValidation) SurValidation(this);
      break;
    case Qt::Key_PageDown:
      // Without "Suivant" the key has nothing to do.
      if (!ValidationActive || !AvecSuivant) return;
      Suivant(nullptr);
      break;
    default: break;
  }
}

void TFicheListe::SetModalResult(int R) {
  ModalResult = R;
  if (R == mrAucun || FermetureDemandee) return;
  FermetureDemandee = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FermetureDemandee = false;
        if (ModalResult != mrAucun && isVisible()) done(ModalResult);
      },
      Qt::QueuedConnection);
}

void TFicheListe::FormCloseQuery(QObject* Sender, bool& CanClose) {
  if (SurFermeture) SurFermeture(Sender, CanClose);
  if (CanClose && SurValidation) SurValidation(Sender);
}

void TFicheListe::done(int R) {
  // Closed from inside a cell edit of one of its grids (a button clicked,
  // the close box): the edit ends first, what was typed kept, and the form
  // closes once it has returned.
  if (AttendreEditionGrille(this, [this, R] { done(R); })) return;
  if (FermetureEnCours) {
    QDialog::done(R);
    return;
  }
  if (!isVisible()) return;
  // A date still being typed counts when the form closes, not when it is
  // cancelled.
  PrendreDatesSaisies(this, R != mrAnnuler);
  if (!isVisible()) return;
  // However the form is cancelled (a key on "Annuler", the Cancel button
  // pressed by code, the close box), the host hears of it once, before the
  // close query.
  if (R == mrAnnuler && AnnulationPermise) Annuler(nullptr);
  // Cancelled: the base as the form found it, before the host hears of the
  // close.
  if (R == mrAnnuler && Transaction && Transaction->Annuler() && SurRemise) SurRemise(this);
  // The close query knows how the form is closing.
  ModalResult = R;
  bool CanClose = true;
  FormCloseQuery(this, CanClose);
  if (!CanClose) {
    ModalResult = mrAucun;
    return;
  }
  // What the form wrote stays (validated, or written again by the close
  // query of a cancelled one).
  Transaction.reset();
  FermetureEnCours = true;
  QDialog::done(R);
  FermetureEnCours = false;
  AnnulationSignalee = false;
}

void TFicheListe::reject() {
  if (TKOVABitBtn* B = TKOVABitBtn::BoutonAnnulation(this)) B->click();
}

void TFicheListe::closeEvent(QCloseEvent* E) {
  if (FermetureEnCours || !isVisible()) {
    E->accept();
    return;
  }
  // Closed by the window manager: "Annuler" while cancelling is permitted,
  // else "Valider" while validation is active (what was typed is kept); the
  // close query decides as for the buttons. Neither: the form stays.
  E->ignore();
  if (AnnulationPermise)
    done(mrAnnuler);
  else if (ValidationActive)
    done(mrOK);
}

void TFicheListe::keyPressEvent(QKeyEvent* E) {
  // Enter belongs to the key hook; the default-button behaviour of dialogs
  // would close the form a second way.
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    E->ignore();
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- TFrameListeRessource ------------------------------------------------------------------

TFrameListeRessource::TFrameListeRessource(QWidget* AOwner) : QFrame(AOwner) {
  resize(435, 265);
  auto* Disposition = new QVBoxLayout(this);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);

  FListeRessource = new TKOVAListe(this);
  QFont Police(QStringLiteral("Arial"));
  Police.setPixelSize(13);
  FListeRessource->setFont(Police);
  FListeRessource->SetColor(Qt::white);
  FListeRessource->GenreSelection = TKOVAListe::Sel_MultiLigne;
  FListeRessource->Options = OG_Modification;
  FListeRessource->SetHauteurLigneDefaut(20);
  FListeRessource->SetNombreLignes(1);
  FListeRessource->SetNombreColonnes(1);
  FListeRessource->SurSelection = [this](TKOVAListe* S) { FListeRessourceSurSelection(S); };
  Disposition->addWidget(FListeRessource, 1);

  PanelBoutonListe = new QWidget(this);
  PanelBoutonListe->setFixedHeight(24);
  Disposition->addWidget(PanelBoutonListe, 0);
  auto Bouton = [this](const QString& Legende, int Gauche) {
    auto* B = new TKOVASpeedButton(PanelBoutonListe);
    B->SetCaption(Legende);
    B->setGeometry(Gauche, 1, 100, 22);
    QFont F(QStringLiteral("Arial"));
    F.setPixelSize(13);
    F.setBold(true);
    B->setFont(F);
    B->SetMargin(2);
    B->SetFlat(false);
    return B;
  };
  BtnAjouter = Bouton(QStringLiteral("Ajouter..."), 2);
  BtnModifier = Bouton(QStringLiteral("Modifier..."), 104);
  BtnSupprimer = Bouton(QStringLiteral("Supprimer"), 206);
  BtnAjouter->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnAjouterMouseUp(S, B, M, X, Y);
  };
  BtnModifier->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnModifierMouseUp(S, B, M, X, Y);
  };
  BtnSupprimer->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnSupprimerMouseUp(S, B, M, X, Y);
  };
}

void TFrameListeRessource::FListeRessourceSurSelection(TKOVAListe*) {
  ReporterSelection();
  if (SurSelection) SurSelection(this);
}

void TFrameListeRessource::ToutSelectionner() {
  FListeRessource->ViderSelection();
  for (int r = FListeRessource->NombreLignesFixes(); r < FListeRessource->NombreLignes(); ++r)
    FListeRessource->SelectionnerLigne(r);
  ReporterSelection();
  if (SurSelection) SurSelection(this);
}

// The buttons released during a cell edit of the list: the edit ends first,
// what was typed kept, and the command runs once it has returned (it may
// ask a question, fill the rows again or delete what was being edited).
void TFrameListeRessource::BtnAjouterMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  ApresEditionGrille(
      this,
      [this, S = QPointer<QWidget>(Sender), Button] {
        if (SurAjouter) SurAjouter(S.data(), Button);
      },
      this);
}

void TFrameListeRessource::BtnModifierMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int,
                                              int) {
  ApresEditionGrille(
      this,
      [this, S = QPointer<QWidget>(Sender), Button] {
        if (SurModifier) SurModifier(S.data(), Button);
      },
      this);
}

void TFrameListeRessource::BtnSupprimerMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int,
                                               int) {
  ApresEditionGrille(
      this,
      [this, S = QPointer<QWidget>(Sender), Button] {
        if (SurSupprimer) SurSupprimer(S.data(), Button);
      },
      this);
}

void TFrameListeRessource::FrameResize() {
  if (SurRetailler) SurRetailler(this);
}

void TFrameListeRessource::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  FrameResize();
}

void TFrameListeRessource::DeclencherEvenement() {
  if (SurNotification) SurNotification(this);
}

int TFrameListeRessource::LargeurListe() const { return FListeRessource->LargeurTotale(); }

void TFrameListeRessource::SetLargeurListe(int W) {
  TKOVAListe* L = FListeRessource;
  if (L->NombreColonnes() == 0 || W == LargeurListe()) return;
  int Autres = 0;
  for (int i = 1; i < L->NombreColonnes(); ++i) Autres += L->LargeurColonne(i);
  L->SetLargeurColonne(0, W - 2 * L->LargeurBordure() - Autres);
}
