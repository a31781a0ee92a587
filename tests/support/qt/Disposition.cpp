#include "Disposition.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include <QRegularExpression>
#include <QSizeGrip>
#include <cmath>

QString TexteWidgetDisposition(const QWidget* W) {
  if (auto* L = qobject_cast<const QLabel*>(W)) return L->text();
  if (auto* B = qobject_cast<const QAbstractButton*>(W)) return B->text();
  if (auto* G = qobject_cast<const QGroupBox*>(W)) return G->title();
  return {};
}

// The widget's name in its path: its object name, else its class and its
// rank among its parent's children of that class; its text after it.
QString NomWidgetDisposition(const QWidget* W) {
  QString Nom = W->objectName();
  if (Nom.isEmpty() || Nom.startsWith(QLatin1String("qt_"))) {
    Nom = QString::fromLatin1(W->metaObject()->className());
    if (const QWidget* P = W->isWindow() ? nullptr : W->parentWidget()) {
      int Rang = 0;
      for (const QObject* O : P->children()) {
        if (O == W) break;
        if (O->metaObject() == W->metaObject()) ++Rang;
      }
      Nom += QStringLiteral("[%1]").arg(Rang);
    }
  }
  const QString T = TexteWidgetDisposition(W);
  if (!T.isEmpty()) Nom += QStringLiteral(" «%1»").arg(QString(T).replace(QLatin1Char('\n'), QLatin1Char('|')));
  return Nom;
}

QString CheminDisposition(const QWidget* W) {
  QStringList Parties;
  for (const QWidget* P = W; P; P = P->parentWidget()) {
    Parties.prepend(NomWidgetDisposition(P));
    if (P->isWindow()) break;
  }
  return Parties.join(QLatin1String(" / "));
}

QString RectDisposition(const QRect& R) {
  return QStringLiteral("%1x%2 en (%3,%4)").arg(R.width()).arg(R.height()).arg(R.x()).arg(R.y());
}


// The size a text takes on one line per line break (mnemonics as shown).
QSize TailleTexteDisposition(const QFontMetrics& M, const QString& Texte, int Drapeaux = 0) {
  return M.size(Drapeaux, Texte);
}

void VerifierLibelleDisposition(const QLabel* L, TRapportDisposition& R) {
  const QString T = L->text();
  if (T.isEmpty() || (L->pixmap().isNull() == false)) return;
  QRect Zone = L->contentsRect().adjusted(L->margin(), L->margin(), -L->margin(), -L->margin());
  const QFontMetrics M(L->font());
  int Retrait = L->indent();
  if (Retrait < 0) Retrait = L->frameWidth() > 0 ? M.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  if (Retrait > 0) Zone.setWidth(Zone.width() - Retrait);
  QSize Besoin;
  const bool Riche = L->textFormat() == Qt::RichText || (L->textFormat() == Qt::AutoText && Qt::mightBeRichText(T));
  if (Riche) {
    QTextDocument D;
    D.setDefaultFont(L->font());
    D.setDocumentMargin(0);
    D.setHtml(T);
    if (L->wordWrap()) D.setTextWidth(Zone.width());
    Besoin = QSize(static_cast<int>(std::ceil(D.idealWidth())), static_cast<int>(std::ceil(D.size().height())));
  } else if (L->wordWrap()) {
    // Measured as the label measures itself: without centring, whose
    // halving would round.
    const int Alignement = int(L->alignment()) & ~int(Qt::AlignVCenter | Qt::AlignHCenter);
    Besoin = M.boundingRect(QRect(0, 0, Zone.width(), 100000), Qt::TextWordWrap | Alignement, T).size();
  } else {
    Besoin = TailleTexteDisposition(M, T);
  }
  if (Besoin.width() > Zone.width() || Besoin.height() > Zone.height())
    R.Ajouter(QStringLiteral("texte coupé : %1 : le texte prend %2x%3, le libellé en offre %4x%5")
                  .arg(CheminDisposition(L))
                  .arg(Besoin.width())
                  .arg(Besoin.height())
                  .arg(Zone.width())
                  .arg(Zone.height()));
}

// A painted button's caption placed as its paint places it, in its client
// area (inside its border).
template <typename TBouton>
void VerifierBoutonPeintDisposition(const TBouton* B, const QRect& Client, TRapportDisposition& R) {
  if (B->text().isEmpty()) return;
  TKOVAButtonGlyph G;
  G.SetGlyph(B->Glyph());
  G.SetNumGlyphs(B->NumGlyphs());
  const QSize TailleTexte =
      TailleTexteDisposition(QFontMetrics(B->font()), B->text(), Qt::TextShowMnemonic | Qt::AlignCenter);
  QRect RI, RT;
  G.Disposer(Client, TailleTexte, B->Layout(), B->Margin(), B->Spacing(), RI, RT);
  const bool Image = !G.Vide();
  if (!Client.contains(RT) || (Image && !Client.contains(RI)) || (Image && RI.intersects(RT)))
    R.Ajouter(QStringLiteral("légende coupée : %1 : légende %2x%3%4, place du bouton %5")
                  .arg(CheminDisposition(B))
                  .arg(TailleTexte.width())
                  .arg(TailleTexte.height())
                  .arg(Image ? QStringLiteral(" et image %1x%2").arg(G.TailleImage().width()).arg(G.TailleImage().height())
                             : QString())
                  .arg(RectDisposition(Client)));
}

void VerifierBoutonDisposition(const QAbstractButton* B, TRapportDisposition& R) {
  if (auto* V = dynamic_cast<const TKOVASpeedButton*>(B)) return VerifierBoutonPeintDisposition(V, V->rect().adjusted(1, 1, -1, -1), R);
  if (auto* V = dynamic_cast<const TKOVABitBtn*>(B)) return VerifierBoutonPeintDisposition(V, V->rect().adjusted(2, 2, -2, -2), R);
  const QString T = B->text();
  if (T.isEmpty()) return;
  const QSize Texte = TailleTexteDisposition(QFontMetrics(B->font()), T, Qt::TextShowMnemonic);
  QRect Zone;
  if (qobject_cast<const QCheckBox*>(B) || qobject_cast<const QRadioButton*>(B)) {
    QStyleOptionButton O;
    O.initFrom(B);
    O.text = T;
    O.icon = B->icon();
    O.iconSize = B->iconSize();
    const bool Case = qobject_cast<const QCheckBox*>(B) != nullptr;
    Zone = B->style()->subElementRect(Case ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &O, B);
    if (!B->icon().isNull()) Zone.setLeft(Zone.left() + B->iconSize().width() + 4);
  } else if (auto* Outil = qobject_cast<const QToolButton*>(B)) {
    // A tool button that shows its icon alone shows no text.
    if (Outil->toolButtonStyle() == Qt::ToolButtonIconOnly && !Outil->icon().isNull()) return;
    Zone = B->rect().adjusted(3, 3, -3, -3);
  } else {
    // A push button: inside its frame, as its style draws the caption.
    QStyleOptionButton O;
    O.initFrom(B);
    O.text = T;
    if (auto* P = qobject_cast<const QPushButton*>(B)) {
      if (P->autoDefault()) O.features |= QStyleOptionButton::AutoDefaultButton;
      if (P->isDefault()) O.features |= QStyleOptionButton::DefaultButton;
    }
    Zone = B->style()->subElementRect(QStyle::SE_PushButtonContents, &O, B);
    if (!B->icon().isNull()) Zone.setLeft(Zone.left() + B->iconSize().width() + 4);
  }
  if (Texte.width() > Zone.width() || Texte.height() > Zone.height())
    R.Ajouter(QStringLiteral("légende coupée : %1 : légende %2x%3, place %4x%5")
                  .arg(CheminDisposition(B))
                  .arg(Texte.width())
                  .arg(Texte.height())
                  .arg(Zone.width())
                  .arg(Zone.height()));
}

// A group box's title, as its style places it; answers the title's place.
QRect VerifierGroupeDisposition(const QGroupBox* G, TRapportDisposition& R) {
  if (G->title().isEmpty()) return {};
  QStyleOptionGroupBox O;
  O.initFrom(G);
  O.text = G->title();
  O.lineWidth = 1;
  O.midLineWidth = 0;
  O.textAlignment = G->alignment();
  O.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (G->isCheckable()) O.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (G->isFlat()) O.features |= QStyleOptionFrame::Flat;
  const QRect Titre = G->style()->subControlRect(QStyle::CC_GroupBox, &O, QStyle::SC_GroupBoxLabel, G);
  if (Titre.left() < 0 || Titre.right() >= G->width() || Titre.bottom() >= G->height())
    R.Ajouter(QStringLiteral("titre coupé : %1 : le titre prend %2, le groupe mesure %3x%4")
                  .arg(CheminDisposition(G))
                  .arg(RectDisposition(Titre))
                  .arg(G->width())
                  .arg(G->height()));
  return Titre;
}

// A list view: its columns fit its viewport or it scrolls; each column's
// title fits its column.
void VerifierVueDisposition(const QAbstractItemView* V, TRapportDisposition& R) {
  const auto* T = V->findChild<QHeaderView*>();
  if (!T || T->orientation() != Qt::Horizontal || !T->isVisible() || !V->model()) return;
  const int Largeur = T->length();
  if (Largeur > V->viewport()->width() && !V->horizontalScrollBar()->isVisible())
    R.Ajouter(QStringLiteral("colonnes cachées : %1 : les colonnes prennent %2 px, la vue en montre %3 sans barre de "
                             "défilement")
                  .arg(CheminDisposition(V))
                  .arg(Largeur)
                  .arg(V->viewport()->width()));
  const QFontMetrics M(T->font());
  const int Marge = 2 * T->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, T);
  for (int i = 0; i < T->count(); ++i) {
    if (T->isSectionHidden(i)) continue;
    const QString Titre = V->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    if (Titre.isEmpty()) continue;
    int Besoin = M.size(0, Titre).width() + Marge;
    if (T->isSortIndicatorShown() && T->sortIndicatorSection() == i)
      Besoin += T->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, T) + Marge / 2;
    if (Besoin > T->sectionSize(i))
      R.Ajouter(QStringLiteral("titre de colonne coupé : %1 : colonne %2 «%3» : %4 px pour %5 px")
                    .arg(CheminDisposition(V))
                    .arg(i)
                    .arg(Titre)
                    .arg(Besoin)
                    .arg(T->sectionSize(i)));
  }
}

// The grid's columns fit its cells' area or a horizontal bar scrolls them.
void VerifierGrilleDisposition(const TKOVAListe* L, TRapportDisposition& R) {
  // The general planning moves through its days with its own buttons and
  // keys, a month at a time.
  if (L->inherits("TGrillePlanning")) return;
  // A totals row under a list scrolls with the list's columns.
  if (L->objectName() == QLatin1String("ListeTotaux")) return;
  const int Fin = L->FinColonnesFixes + (L->FinColonnes - L->OrigineX);
  const int Zone = L->ZoneCellules.left() + L->ZoneCellules.width();
  if (Fin > Zone && !L->BarreHorizontale)
    R.Ajouter(QStringLiteral("colonnes cachées : %1 : les colonnes finissent à %2 px, la grille montre %3 px sans "
                             "barre de défilement")
                  .arg(CheminDisposition(L))
                  .arg(Fin)
                  .arg(Zone));
}

// A picture laid in the blanks that start a label's text (the label keeps
// its place for it so): not an overlap.
bool ImageDansBlancsDisposition(const QWidget* Image, const QWidget* Autre) {
  const auto* I = qobject_cast<const QLabel*>(Image);
  const auto* L = qobject_cast<const QLabel*>(Autre);
  if (!I || !L || I->pixmap().isNull() || L->text().isEmpty()) return false;
  const QString T = L->text();
  qsizetype n = 0;
  while (n < T.size() && T[n] == QLatin1Char(' ')) ++n;
  if (n == 0) return false;
  const int Blancs = QFontMetrics(L->font()).horizontalAdvance(T.left(n));
  const QRect Place = L->geometry();
  const QRect Zone(Place.left() + L->contentsRect().left(), Place.top(), Blancs, Place.height());
  return Zone.contains(I->geometry());
}

bool VisibleDisposition(const QWidget* W) { return W->isVisible() && W->width() > 0 && W->height() > 0; }

// The events of a tab change run (its page made, laid out and shown).
void TraiterDisposition() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The visible widgets under W, W's own texts, then its children's places
// (inside W unless W scrolls them; no two overlapping; none over a group
// box's title), then each child in turn.
void VerifierArbreDisposition(const QWidget* W, TRapportDisposition& R, bool Defilant = false) {
  if (auto* L = qobject_cast<const QLabel*>(W)) VerifierLibelleDisposition(L, R);
  if (auto* B = qobject_cast<const QAbstractButton*>(W)) VerifierBoutonDisposition(B, R);
  QRect Titre;
  if (auto* G = qobject_cast<const QGroupBox*>(W)) Titre = VerifierGroupeDisposition(G, R);
  if (auto* L = dynamic_cast<const TKOVAListe*>(W)) return VerifierGrilleDisposition(L, R);
  if (auto* V = qobject_cast<const QAbstractItemView*>(W)) return VerifierVueDisposition(V, R);
  // Qt's composite widgets place their own parts.
  if (qobject_cast<const QComboBox*>(W) || qobject_cast<const QAbstractSpinBox*>(W) ||
      qobject_cast<const QCalendarWidget*>(W) || qobject_cast<const QTabBar*>(W) ||
      qobject_cast<const QScrollBar*>(W) || qobject_cast<const QLineEdit*>(W) ||
      qobject_cast<const QAbstractButton*>(W))
    return;
  if (auto* T = qobject_cast<const QTabWidget*>(W)) {
    if (T->currentWidget()) VerifierArbreDisposition(T->currentWidget(), R);
    return;
  }
  if (auto* S = qobject_cast<const QStackedWidget*>(W)) {
    if (S->currentWidget()) VerifierArbreDisposition(S->currentWidget(), R);
    return;
  }
  if (auto* A = qobject_cast<const QScrollArea*>(W)) {
    if (A->widget() && VisibleDisposition(A->widget())) VerifierArbreDisposition(A->widget(), R);
    if (A->widget() && A->widget()->width() > A->viewport()->width() && !A->horizontalScrollBar()->isVisible())
      R.Ajouter(QStringLiteral("contenu caché : %1 : le contenu mesure %2 px de large, la vue en montre %3 sans barre "
                               "de défilement")
                    .arg(CheminDisposition(A))
                    .arg(A->widget()->width())
                    .arg(A->viewport()->width()));
    if (A->widget() && A->widget()->height() > A->viewport()->height() && !A->verticalScrollBar()->isVisible())
      R.Ajouter(QStringLiteral("contenu caché : %1 : le contenu mesure %2 px de haut, la vue en montre %3 sans barre "
                               "de défilement")
                    .arg(CheminDisposition(A))
                    .arg(A->widget()->height())
                    .arg(A->viewport()->height()));
    return;
  }
  if (qobject_cast<const QAbstractScrollArea*>(W)) return;

  std::vector<const QWidget*> Enfants;
  for (const QObject* O : W->children())
    if (auto* E = qobject_cast<const QWidget*>(O); E && !E->isWindow() && VisibleDisposition(E)) Enfants.push_back(E);
  for (size_t i = 0; i < Enfants.size(); ++i) {
    const QWidget* E = Enfants[i];
    if (!Defilant && !W->rect().contains(E->geometry()))
      R.Ajouter(QStringLiteral("hors de son parent : %1 : %2 dans un parent de %3x%4")
                    .arg(CheminDisposition(E))
                    .arg(RectDisposition(E->geometry()))
                    .arg(W->width())
                    .arg(W->height()));
    if (!Titre.isEmpty() && E->geometry().intersects(Titre))
      R.Ajouter(QStringLiteral("sur le titre du groupe : %1 : %2 couvre le titre en %3")
                    .arg(CheminDisposition(E))
                    .arg(RectDisposition(E->geometry()))
                    .arg(RectDisposition(Titre)));
    // A size grip sits in its window's corner, over whatever is there.
    if (qobject_cast<const QSizeGrip*>(E)) continue;
    for (size_t j = i + 1; j < Enfants.size(); ++j)
      if (E->geometry().intersects(Enfants[j]->geometry()) && !ImageDansBlancsDisposition(E, Enfants[j]) &&
          !ImageDansBlancsDisposition(Enfants[j], E) && !qobject_cast<const QSizeGrip*>(Enfants[j]))
        R.Ajouter(QStringLiteral("chevauchement : %1 (%2) et %3 (%4)")
                      .arg(CheminDisposition(E))
                      .arg(RectDisposition(E->geometry()))
                      .arg(NomWidgetDisposition(Enfants[j]))
                      .arg(RectDisposition(Enfants[j]->geometry())));
  }
  for (const QWidget* E : Enfants) VerifierArbreDisposition(E, R);
}

// A figure: digits with their separators, signs and units only, an
// amount with its side after it ("1 234,56(d)", "12,00 (c)").
bool ChiffreDisposition(const QString& Texte) {
  static const QRegularExpression Chiffre(QStringLiteral("^[-+]?[0-9][0-9 \u00a0\u202f,./:%€h-]*( ?\\([dc]\\))?$"));
  return Chiffre.match(Texte.trimmed()).hasMatch();
}

// A text holding a date ("au 30/12/2026", "T4-2026" aside): day and month
// with a slash, the year or not; cut, it would read as another date.
bool DateDisposition(const QString& Texte) {
  static const QRegularExpression Date(QStringLiteral("(^|[^0-9])[0-9]{1,2}/[0-9]{1,2}(/[0-9]{2,4})?($|[^0-9])"));
  return Date.match(Texte).hasMatch();
}

// The title of the grid's column where the cell ends (a figure is written
// at the right of a cell that spans several columns), "colonne n «Titre»".
QString ColonneDisposition(const TKOVAListe& L, const QRect& Cellule) {
  const TCellule C = L.CelluleEnPosition(Cellule.right() - 1, Cellule.top() + 1);
  const TColonne* Col = L.ColonneVisible(C.Colonne);
  if (!Col) return QStringLiteral("colonne ?");
  QString Titre = Col->Titre;
  if (!Col->SousTitre.isEmpty()) Titre += (Titre.isEmpty() ? QString() : QStringLiteral(" ")) + Col->SousTitre;
  return QStringLiteral("colonne %1 «%2»").arg(C.Colonne).arg(Titre);
}

QStringList ChiffresCoupesDisposition(QWidget* W) {
  QStringList Coupes;
  SurTexteCoupe() = [&](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
    if (Cellule.top() >= L.HautDonnees && ChiffreDisposition(Texte))
      Coupes << QStringLiteral("%1 : %2 : «%3» écrit «%4»")
                    .arg(CheminDisposition(&L), ColonneDisposition(L, Cellule), Texte, Ecrit);
  };
  (void)W->grab();
  SurTexteCoupe() = nullptr;
  return Coupes;
}

// The window as it shows: it fits the screen; its widgets are checked; it
// is painted, so that the grids tell the titles they cut.
void VerifierFenetreDisposition(QWidget* Fenetre, const TEcranDispositionFenetres& Ecran, TRapportDisposition& R) {
  QCoreApplication::processEvents();
  R.Parcourir();
  // A maximized window takes the screen the window manager gives it.
  const bool Maximisee = Fenetre->windowState() & Qt::WindowMaximized;
  if (!Maximisee &&
      (Fenetre->width() > Ecran.Largeur || Fenetre->height() > Ecran.Hauteur - BarresDispositionFenetres))
    R.Ajouter(QStringLiteral("fenêtre trop grande : %1 : %2x%3 sur un écran de %4x%5 (barres de titre et des tâches : "
                             "%6 px)")
                  .arg(CheminDisposition(Fenetre))
                  .arg(Fenetre->width())
                  .arg(Fenetre->height())
                  .arg(Ecran.Largeur)
                  .arg(Ecran.Hauteur)
                  .arg(BarresDispositionFenetres));
  // Its frame, title bar included, on its screen's free area (a window
  // larger than the area is the check above's), when the window is on a
  // screen of the size checked (a configured offscreen screen, or X): on
  // another, the program places it for that screen.
  if (const QScreen* Place = Fenetre->isWindow() && !Maximisee ? Fenetre->screen() : nullptr;
      Place && Place->geometry().size() == QSize(Ecran.Largeur, Ecran.Hauteur)) {
    const QRect Zone = Place->availableGeometry();
    const QRect Cadre = Fenetre->frameGeometry();
    if (Cadre.width() <= Zone.width() && Cadre.height() <= Zone.height() && !Zone.contains(Cadre))
      R.Ajouter(QStringLiteral("fenêtre hors de l'écran : %1 : son cadre %2 sur un écran libre de %3")
                    .arg(CheminDisposition(Fenetre))
                    .arg(RectDisposition(Cadre))
                    .arg(RectDisposition(Zone)));
  }
  // A dialog's title whole in its title bar: the title in the bar's bold
  // font beside the window's icon and the buttons its flags ask for.
  if (qobject_cast<QDialog*>(Fenetre) && !Maximisee && !Fenetre->windowTitle().isEmpty()) {
    QFont Barre = QApplication::font();
    Barre.setBold(true);
    const Qt::WindowFlags F = Fenetre->windowFlags();
    const int Boutons = 1 + (F & Qt::WindowMinimizeButtonHint ? 1 : 0) + (F & Qt::WindowMaximizeButtonHint ? 1 : 0);
    const int Besoin = QFontMetrics(Barre).horizontalAdvance(Fenetre->windowTitle()) + 24 + Boutons * 24 + 16;
    if (Besoin > Fenetre->width())
      R.Ajouter(QStringLiteral("titre de fenêtre coupé : %1 : «%2» prend %3 px avec les boutons, la fenêtre en a %4")
                    .arg(CheminDisposition(Fenetre))
                    .arg(Fenetre->windowTitle())
                    .arg(Besoin)
                    .arg(Fenetre->width()));
  }
  VerifierArbreDisposition(Fenetre, R);
  SurTexteCoupe() = [&R](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
    // The titles (the grid's fixed rows), and in the rows every number,
    // amount, date, code, name or label: a text is cut only in a column
    // fitted to its texts up to its limit and at that limit (the text whole
    // in the cell's tooltip), and a figure or a date never.
    const bool Titre = Cellule.top() < L.HautDonnees;
    const bool Date = !Titre && DateDisposition(Texte);
    const bool Nombre = !Titre && !Date && ChiffreDisposition(Texte);
    if (!Titre && !Date && !Nombre &&
        L.ColonneALimite(L.ColonneVisible(L.CelluleEnPosition(Cellule.right() - 1, Cellule.top() + 1).Colonne)))
      return;
    R.Ajouter(QStringLiteral("%1 coupé : %2 : %3 : «%4» écrit «%5» dans %6")
                  .arg(Titre    ? QStringLiteral("titre de colonne")
                       : Date   ? QStringLiteral("texte daté")
                       : Nombre ? QStringLiteral("nombre")
                                : QStringLiteral("texte"))
                  .arg(CheminDisposition(&L))
                  .arg(ColonneDisposition(L, Cellule))
                  .arg(Texte)
                  .arg(Ecrit)
                  .arg(RectDisposition(Cellule)));
  };
  (void)Fenetre->grab();
  SurTexteCoupe() = nullptr;
}

// The window checked, then each tab of each tab widget under Racine in turn
// (and the tabs under that tab), the first tab shown again after.
void ParcourirOngletsDisposition(QWidget* Fenetre, QWidget* Racine, const TEcranDispositionFenetres& Ecran,
                                 TRapportDisposition& R, int Profondeur) {
  VerifierFenetreDisposition(Fenetre, Ecran, R);
  if (Profondeur > 3) return;
  std::vector<QPointer<QTabWidget>> Onglets;
  for (QTabWidget* T : Racine->findChildren<QTabWidget*>()) {
    if (!VisibleDisposition(T)) continue;
    // Only the outermost under Racine: the inner ones are walked from their tab.
    bool Interne = false;
    for (QWidget* P = T->parentWidget(); P && P != Racine; P = P->parentWidget())
      if (qobject_cast<QTabWidget*>(P)) Interne = true;
    if (!Interne) Onglets.emplace_back(T);
  }
  const QString Contexte = R.Contexte;
  for (const QPointer<QTabWidget>& T : Onglets) {
    if (!T) continue;
    const int Courant = T->currentIndex();
    for (int i = 0; T && i < T->count(); ++i) {
      if (!T->isTabEnabled(i) || !T->isTabVisible(i)) continue;
      if (i != T->currentIndex()) {
        T->setCurrentIndex(i);
        TraiterDisposition();
      }
      R.Contexte = Contexte + QStringLiteral(", onglet «%1»").arg(T->tabText(i));
      ParcourirOngletsDisposition(Fenetre, T->widget(i), Ecran, R, Profondeur + 1);
    }
    if (T && T->currentIndex() != Courant) {
      T->setCurrentIndex(Courant);
      TraiterDisposition();
    }
    R.Contexte = Contexte;
  }
}
