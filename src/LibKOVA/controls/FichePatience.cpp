/*
 * Shows progress for long work, but only once it has lasted long enough. Calls reach TPatienceQt,
 * which notes title, maxima and positions while no window exists and checks the clock after each
 * one; when the minimum time is up, Afficher builds a TFichePatience, replays the notes into it,
 * and later calls go straight to that window. The user's input is held off in two stages: an
 * application-wide filter while waiting, then the disabling of the other windows while the
 * progress window shows. Cacher ends either stage and resets the notes for the next piece of work.
 */
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/KitEcran.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// A gauge bar: a fill colour with edges of another colour.
class TBarre : public QWidget {
public:
  TBarre(QWidget* Parent, QColor F, QColor B, bool Haut) : QWidget(Parent), Fond(F), Bord(B), BordHaut(Haut) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.fillRect(rect(), Fond);
    // Keeps an edge from being taller than the bar. A bar 14 high with both edges shows 3 rows of
    // edge, 8 of fill and 3 of edge.
    const int E = std::min(3, height());
    if (BordHaut) P.fillRect(QRect(0, 0, width(), E), Bord);
    P.fillRect(QRect(0, height() - E, width(), E), Bord);
  }

private:
  QColor Fond, Bord;
  bool BordHaut;
};

// A gauge's track: white on the white window, so a thin grey outline shows
// how far the bar has still to go.
class TPiste : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    P.setPen(QColor(192, 192, 192));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk
    // by one to keep the right and bottom lines inside the widget.
    P.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

QWidget* Piste(QWidget* Parent) { return new TPiste(Parent); }

// The program's mark, drawn rather than loaded so the window needs no file.
QPixmap Logo() {
  QPixmap Image(50, 50);
  Image.fill(Qt::white);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  P.setBrush(QColor(0, 128, 255));
  P.setPen(Qt::NoPen);
  P.drawRoundedRect(QRectF(3, 3, 44, 44), 8, 8);
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(30);
  F.setBold(true);
  P.setFont(F);
  P.setPen(Qt::white);
  P.drawText(QRect(3, 3, 44, 44), Qt::AlignCenter, QStringLiteral("K"));
  return Image;
}

// Four frames of a chrono: its hand a quarter turn further each time.
std::vector<QPixmap> ImagesChrono() {
  std::vector<QPixmap> Images;
  for (int I = 0; I < 4; ++I) {
    QPixmap Image(24, 24);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(64, 64, 64), 2));
    P.setBrush(Qt::white);
    P.drawEllipse(QRectF(3, 4, 18, 18));
    P.drawLine(QPointF(12, 1), QPointF(12, 4));
    P.translate(12, 13);
    // The hand is drawn pointing up from the moved origin, so frame 0 points up, frame 1 right,
    // frame 2 down and frame 3 left.
    P.rotate(90.0 * I);
    P.setPen(QPen(QColor(0, 128, 255), 2));
    P.drawLine(QPointF(0, 0), QPointF(0, -7));
    Images.push_back(Image);
  }
  return Images;
}

}  // namespace

TFichePatience::TFichePatience(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FichePatience"));
  // Asking for the title alone leaves a caption bar without a close button.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  FondBlanc(this);
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(16);
  setFont(F);
  resize(377, 89);

  PanelLogo = new QWidget(this);
  ImageLogo = new QLabel(PanelLogo);
  ImageLogo->setScaledContents(true);
  ImageLogo->setPixmap(Logo());
  ImageLogo->setGeometry(0, 0, 50, 50);

  PanelChrono = new QWidget(this);
  ImageChrono = new QLabel(PanelChrono);
  ImageChrono->setGeometry(12, 5, 24, 24);

  PanelJauge1 = Piste(this);
  PanelBleu = new TBarre(PanelJauge1, QColor(0, 128, 255), QColor(0, 0, 255), true);
  PanelJauge2 = Piste(this);
  PanelVert = new TBarre(PanelJauge2, QColor(0, 255, 0), QColor(0, 128, 0), false);

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFichePatience::Timer1Timer);
  ImageList1 = ImagesChrono();
  // The chrono shows its first frame from the start; it turns only while
  // the operation has no known length.
  ImageChrono->setPixmap(ImageList1.front());

  // FormCreate gives the bars no width and Disposer then sets only their height, so both start
  // empty.
  FormCreate();
  Disposer();
  if (const QScreen* E = QGuiApplication::primaryScreen()) {
    const QRect R = E->availableGeometry();
    move(R.center() - QPoint(width() / 2, height() / 2));
  }
}

TFichePatience::~TFichePatience() {
  // By the time the base destructor hides the widget, this class's hideEvent no longer runs, so
  // the disabled windows are given back here. After an ordinary hide the list is already empty and
  // this does nothing.
  FormHide();
}

void TFichePatience::FormCreate() {
  PanelBleu->setGeometry(0, 0, 0, PanelJauge1->height());
  PanelVert->setGeometry(0, 0, 0, PanelJauge2->height());
  Position = Position2 = 0;
  Maximum = Maximum2 = 1;
  Timer1->stop();
  PanelJauge2->hide();
}

void TFichePatience::Disposer() {
  const int L = width(), H = height();
  PanelLogo->setGeometry(0, Maximum == 0 ? 0 : std::max(0, (H - 50) / 2), 50, 50);
  PanelChrono->setGeometry(L - 50, 0, 50, H);
  // Leaves 50 pixels at each end for the logo and the chrono, and a gap of 4 beside each. At the
  // initial width of 377 the tracks are 269 wide, from 54 to 323, and the chrono starts at 327.
  const int Largeur = std::max(0, L - 100 - 8);
  PanelJauge1->setGeometry(54, 7, Largeur, 14);
  PanelJauge2->setGeometry(54, 30, Largeur, 10);
  PanelBleu->resize(PanelBleu->width(), 14);
  PanelVert->resize(PanelVert->width(), 10);
}

void TFichePatience::resizeEvent(QResizeEvent*) { Disposer(); }

void TFichePatience::SetTitre(const std::string& Titre) { setWindowTitle(QString::fromStdString(Titre)); }

void TFichePatience::SetMaximum(int N) {
  Maximum = N;
  PanelJauge1->setVisible(N > 0);
  if (N == 0) {
    resize(width(), 80);
    Compteur = 0;
    Timer1->start();
  }
  // Called even when the height did not change, because the logo's place depends on Maximum and Qt
  // holds back the resize event of a hidden window.
  Disposer();
}

namespace {
// The drawn width of a bar at P out of Maximum along a track.
int LargeurBarrePatience(int Piste, int P, int Maximum) {
  // The product is taken in 64 bits, as a large position times the track width can overflow an
  // int. With a track of 269, position 50 of 200 gives 67. Maximum must not be 0: SetPosition
  // returns early for that and DemarrerJauge2 stores at least 1.
  const int64_t L = int64_t(Piste) * P / Maximum;
  return int(std::clamp<int64_t>(L, 0, 1 << 20));
}
}  // namespace

void TFichePatience::Repeindre(QWidget* Piste, QElapsedTimer& Derniere) {
  if (Derniere.isValid() && Derniere.elapsed() < IntervallePeinture) return;
  Derniere.start();
  // Paints at once instead of queuing, since the working code may not return to the event loop for
  // a long time.
  Piste->repaint();
}

void TFichePatience::SetPosition(int P) {
  if (P == Position || Maximum <= 0) return;
  Position = P;
  const int L = LargeurBarrePatience(PanelJauge1->width(), P, Maximum);
  // The position is stored even when nothing is drawn, so small steps add up. On a track of 269
  // with a maximum of 10000, positions 1 to 37 leave the bar at 0 and position 38 makes it 1 pixel
  // wide.
  if (L == PanelBleu->width()) return;
  PanelBleu->resize(L, PanelJauge1->height());
  Repeindre(PanelJauge1, FPeinture1);
}

void TFichePatience::Avancer(int Pas) { SetPosition(Position + Pas); }

void TFichePatience::DemarrerJauge2(int N) {
  PanelJauge2->show();
  Maximum2 = std::max(1, N);
  Position2 = 0;
  PanelVert->resize(0, PanelJauge2->height());
  Repeindre(PanelJauge2, FPeinture2);
}

void TFichePatience::SetPositionJauge2(int P) {
  if (P == Position2) return;
  Position2 = P;
  const int L = LargeurBarrePatience(PanelJauge2->width(), P, Maximum2);
  if (L == PanelVert->width()) return;
  PanelVert->resize(L, PanelJauge2->height());
  Repeindre(PanelJauge2, FPeinture2);
}

void TFichePatience::AvancerJauge2(int Pas) { SetPositionJauge2(Position2 + Pas); }

void TFichePatience::Timer1Timer() {
  ++Compteur;
  // Counter 5 picks frame 1 of 4; at one tick every 100 ms the hand goes round in 400 ms.
  if (!ImageList1.empty()) ImageChrono->setPixmap(ImageList1[size_t(Compteur) % ImageList1.size()]);
  ImageChrono->repaint();
}

void TFichePatience::FormShow() {
  for (QWidget* W : QApplication::topLevelWidgets()) {
    // Windows already disabled are left out of the list, otherwise FormHide would enable windows
    // that something else had disabled.
    if (W == this || !W->isVisible() || !W->isEnabled()) continue;
    W->setEnabled(false);
    FenetresDesactivees.emplace_back(W);
  }
}

void TFichePatience::FormHide() {
  // A window destroyed in the meantime has become a null pointer and is skipped.
  for (const QPointer<QWidget>& W : FenetresDesactivees)
    if (W) W->setEnabled(true);
  FenetresDesactivees.clear();
}

void TFichePatience::showEvent(QShowEvent* E) {
  QWidget::showEvent(E);
  FormShow();
}

void TFichePatience::hideEvent(QHideEvent* E) {
  QWidget::hideEvent(E);
  FormHide();
}

TFichePatience* FichePatienceQt() {
  // Gives nullptr too when the installed interface is of another class.
  const auto* P = dynamic_cast<const TPatienceQt*>(FichePatience());
  return P ? P->Fiche() : nullptr;
}

namespace {

int gDureeMinimale = 400;

// While the window waits: the user's clicks and keys on the windows that
// were open when the work started are dropped, as the window would have
// them once shown; a window opened since (a question the work asks) has
// its own.
class TFiltreSaisie : public QObject {
public:
  TFiltreSaisie() {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && W->isEnabled()) Fenetres.emplace_back(W);
  }
  bool Ouverte(const QWidget* W) const {
    // Compares through QPointer, so a new window allocated at the address of a destroyed one is
    // not mistaken for it.
    return std::any_of(Fenetres.begin(), Fenetres.end(), [W](const QPointer<QWidget>& F) { return F == W; });
  }

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override {
    switch (E->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
        // The test is on the top-level window, so a child widget follows the window that holds it.
        // Objects that are not widgets pass through.
        if (const auto* W = qobject_cast<const QWidget*>(Objet); W && Ouverte(W->window())) return true;
        break;
      default: break;
    }
    return QObject::eventFilter(Objet, E);
  }

private:
  std::vector<QPointer<QWidget>> Fenetres;
};

}  // namespace

int TPatienceQt::DureeMinimale() { return gDureeMinimale; }
void TPatienceQt::SetDureeMinimale(int Ms) { gDureeMinimale = std::max(0, Ms); }

TPatienceQt::TPatienceQt() = default;

TPatienceQt::~TPatienceQt() { CesserFiltre(); }

void TPatienceQt::Montrer(const std::string& Titre, int Max) {
  FTitre = Titre;
  FMaximum = Max;
  if (FFiche) {
    FFiche->SetTitre(Titre);
    FFiche->SetMaximum(Max);
    FFiche->show();
    FFiche->raise();
    FFiche->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  // A second call during the wait changes only the title and the maximum; the clock keeps running
  // from the first.
  if (!FEnCours) {
    // The work starts: its clock, and a look once it may have lasted the
    // minimum duration, should events run meanwhile.
    FEnCours = true;
    FDebut.start();
    ++FGeneration;
    if (gDureeMinimale > 0 && QCoreApplication::instance()) {
      FFiltre = new TFiltreSaisie;
      qApp->installEventFilter(FFiltre);
      Attendre(gDureeMinimale);
    }
  }
  // With a minimum duration of 0 the elapsed time is already enough, so the window appears within
  // this call.
  Verifier();
}

void TPatienceQt::Attendre(int Ms) {
  // Cacher and each new start change the generation, so a timer left over from finished work does
  // nothing when it fires during the next one.
  const uint64_t Generation = FGeneration;
  QTimer::singleShot(Ms, qApp, [this, Generation] {
    if (Generation != FGeneration || !FEnCours || FFiche) return;
    // A question asked meanwhile stays on top: the window waits for it.
    const QWidget* M = QApplication::activeModalWidget();
    const auto* F = static_cast<const TFiltreSaisie*>(FFiltre);
    // A modal dialog that was already open at the start does not delay the window; one opened
    // since does, and the check is repeated every 100 ms.
    if (M && !(F && F->Ouverte(M))) {
      Attendre(100);
      return;
    }
    Verifier();
  });
}

void TPatienceQt::Verifier() {
  if (FEnCours && !FFiche && FDebut.elapsed() >= gDureeMinimale) Afficher();
}

void TPatienceQt::Afficher() {
  // The filter goes first, since showing the window disables the others and takes over its task.
  CesserFiltre();
  FFiche = new TFichePatience(nullptr);
  FFiche->SetTitre(FTitre);
  // The maximum must come before the position, which is ignored while the maximum is 0 and is
  // scaled by it otherwise. Likewise DemarrerJauge2 comes before its position because it resets it
  // to 0.
  FFiche->SetMaximum(FMaximum);
  FFiche->SetPosition(FPosition);
  if (FJauge2) {
    FFiche->DemarrerJauge2(FMaximum2);
    FFiche->SetPositionJauge2(FPosition2);
  }
  FFiche->show();
  FFiche->raise();
  FFiche->repaint();
  // Let the window system map and paint it before the operation goes on;
  // the user's clicks and keys wait.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPatienceQt::CesserFiltre() {
  // Afficher, Cacher and the destructor all come here, so a second call has to be harmless.
  if (!FFiltre) return;
  if (QCoreApplication::instance()) qApp->removeEventFilter(FFiltre);
  delete FFiltre;
  FFiltre = nullptr;
}

void TPatienceQt::Cacher() {
  FEnCours = false;
  ++FGeneration;
  CesserFiltre();
  FMaximum = 1;
  FPosition = 0;
  FJauge2 = false;
  FMaximum2 = 1;
  FPosition2 = 0;
  if (!FFiche) return;
  TFichePatience* F = FFiche.data();
  // Cleared before hiding, so a call that arrives while the window goes away finds none. The hide
  // itself enables the other windows again.
  FFiche = nullptr;
  F->hide();
  delete F;
}

void TPatienceQt::SetTitre(const std::string& T) {
  FTitre = T;
  if (FFiche) FFiche->SetTitre(T);
}

void TPatienceQt::SetMaximum(int N) {
  FMaximum = N;
  if (FFiche)
    FFiche->SetMaximum(N);
  else
    Verifier();
}

void TPatienceQt::SetPosition(int P) {
  if (FFiche) {
    FFiche->SetPosition(P);
    return;
  }
  // Mirrors the window, which ignores positions while the length is unknown.
  if (FMaximum > 0) FPosition = P;
  Verifier();
}

void TPatienceQt::Avancer(int Pas) {
  if (FFiche) {
    FFiche->Avancer(Pas);
    return;
  }
  if (FMaximum > 0) FPosition += Pas;
  Verifier();
}

void TPatienceQt::DemarrerJauge2(int N) {
  if (FFiche) {
    FFiche->DemarrerJauge2(N);
    return;
  }
  FJauge2 = true;
  FMaximum2 = std::max(1, N);
  FPosition2 = 0;
  Verifier();
}

void TPatienceQt::SetPositionJauge2(int P) {
  if (FFiche) {
    FFiche->SetPositionJauge2(P);
    return;
  }
  FPosition2 = P;
  Verifier();
}

void TPatienceQt::AvancerJauge2(int Pas) {
  if (FFiche) {
    FFiche->AvancerJauge2(Pas);
    return;
  }
  FPosition2 += Pas;
  Verifier();
}
