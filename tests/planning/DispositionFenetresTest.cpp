// The sale editor (every page, every tab of its invoice page), "Vos
// paramétres" and "Vos options" (every tab) on a generated establishment, at
// 1366 x 768 and 1920 x 1080: the window fits the screen, no two visible
// widgets of a parent overlap, no widget reaches out of its parent, no text
// is wider or taller than its widget (labels, buttons, check boxes, group
// box titles, list headers), every grid's columns fit or scroll and no
// column title is cut. A fault names the widget's path, its text and the
// sizes, so that it can be mended where it is.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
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

#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "SupportEditeur.h"
#include "accounting/Comptabilite.h"
#include "model/FactureAvoir.h"
#include "model/Vente.h"
#include "planning/Planning.h"
#include "planning/SaisiePrestation.h"
#include "planning/SaisieSupplementFacture.h"
#include "planning/SelectionHebergementLibre.h"
#include "sales/SaisiePaiement.h"
#include "sales/SaisieRemise.h"
#include "sales/SelectionAvoir.h"
#include "sales/Ventes.h"
#include "shell/FicheOptions.h"
#include "shell/FicheParametres.h"
#include "shell/Application.h"

namespace {

struct TEcranDispositionFenetres {
  int Largeur, Hauteur;
};
constexpr TEcranDispositionFenetres EcransDispositionFenetres[] = {{1366, 768}, {1920, 1080}};
// What a task bar and a window's title bar take from the screen's height.
constexpr int BarresDispositionFenetres = 40 + 30;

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

// The faults found, each with the screens and pages it showed on.
class TRapportDisposition {
public:
  QString Contexte;
  // Every screen and page walked.
  std::set<std::string> Parcourus;
  void Parcourir() { Parcourus.insert(Contexte.toStdString()); }
  void Ajouter(const QString& Defaut) { Defauts[Defaut.toStdString()].insert(Contexte.toStdString()); }
  bool Vide() const { return Defauts.empty(); }
  size_t Nombre() const { return Defauts.size(); }
  std::string Texte() const {
    std::string T;
    for (const auto& [Defaut, Ou] : Defauts) {
      T += "- " + Defaut + "\n    vu :";
      for (const std::string& C : Ou) T += " [" + C + "]";
      T += "\n";
    }
    return T;
  }

private:
  std::map<std::string, std::set<std::string>> Defauts;
};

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
  } else if (qobject_cast<const QToolButton*>(B)) {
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
    for (size_t j = i + 1; j < Enfants.size(); ++j)
      if (E->geometry().intersects(Enfants[j]->geometry()) && !ImageDansBlancsDisposition(E, Enfants[j]) &&
          !ImageDansBlancsDisposition(Enfants[j], E))
        R.Ajouter(QStringLiteral("chevauchement : %1 (%2) et %3 (%4)")
                      .arg(CheminDisposition(E))
                      .arg(RectDisposition(E->geometry()))
                      .arg(NomWidgetDisposition(Enfants[j]))
                      .arg(RectDisposition(Enfants[j]->geometry())));
  }
  for (const QWidget* E : Enfants) VerifierArbreDisposition(E, R);
}

// The window as it shows: it fits the screen; its widgets are checked; it
// is painted, so that the grids tell the titles they cut.
void VerifierFenetreDisposition(QWidget* Fenetre, const TEcranDispositionFenetres& Ecran, TRapportDisposition& R) {
  QCoreApplication::processEvents();
  R.Parcourir();
  if (Fenetre->width() > Ecran.Largeur || Fenetre->height() > Ecran.Hauteur - BarresDispositionFenetres)
    R.Ajouter(QStringLiteral("fenêtre trop grande : %1 : %2x%3 sur un écran de %4x%5 (barres de titre et des tâches : "
                             "%6 px)")
                  .arg(CheminDisposition(Fenetre))
                  .arg(Fenetre->width())
                  .arg(Fenetre->height())
                  .arg(Ecran.Largeur)
                  .arg(Ecran.Hauteur)
                  .arg(BarresDispositionFenetres));
  VerifierArbreDisposition(Fenetre, R);
  SurTexteCoupe() = [&R](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
    // The titles: the grid's fixed rows.
    if (Cellule.top() >= L.HautDonnees) return;
    R.Ajouter(QStringLiteral("titre de colonne coupé : %1 : «%2» écrit «%3» dans %4")
                  .arg(CheminDisposition(&L))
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
                      TRapportDisposition& R, int Profondeur = 0) {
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

class DispositionFenetres : public TestEditeur {
protected:
  void SetUp() override {
    TestShell::SetUp();
    // The screens as the program installs them.
    TableVues().Vider();
    InstallerEcransShell();
    InstallerEcransPlanning();
    InstallerEcransVentes();
    InstallerEcransComptabilite();
    CompleterVuesVides(TableVues());
    // A small generated establishment with every module on, saved and
    // opened (what opening shows closed).
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Hotes = 60;
    T.Noms = 12;
    std::unique_ptr<TKOVABase> Genere = generation::Generer(T);
    Genere->AvecFrais = 1;
    Genere->AvecCoffrets = 1;
    Genere->AvecPartenaires = 1;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Etablissement.kov";
    ASSERT_TRUE(Genere->Enregistrer(Chemin));
    SansFenetres([&] { Mere->OuvrirBase(Chemin); });
    ASSERT_NE(Base(), nullptr);
    Messages.Vider();
  }

  // Runs Action with every window that it opens closed at once.
  void SansFenetres(const std::function<void()>& Action) { TestShell::SansFenetres(Messages, Action); }

  void Ecran(const TEcranDispositionFenetres& E) {
    ClasseEcran(E.Largeur, E.Hauteur);
    Mere->resize(E.Largeur, E.Hauteur);
    Traiter();
  }

  // The first sale for which Critere holds.
  TVente* VenteOu(const std::function<bool(const TVente&)>& Critere) {
    for (int i = 0; i < B().TableVente->Nombre(); ++i)
      if (TVente* V = B().TableVente->Vente(i); V && Critere(*V)) return V;
    return nullptr;
  }

  // A sale with one invoice and its stays, meals and payments.
  TVente* VenteUneFacture() {
    return VenteOu([](const TVente& V) {
      return V.NombreFactures() == 1 && V.NombreAvoirs() == 0 && V.NombreCoffrets() == 0 && !V.RelationPartenaire() &&
             V.AvecRepas() && V.NombrePaiements() > 0;
    });
  }

  // The dialog of class T that Ouvrir opens, walked with its tabs, then
  // closed.
  template <class T>
  void Dialogue(const QString& Nom, const TEcranDispositionFenetres& E, TRapportDisposition& R,
                const std::function<void()>& Ouvrir) {
    bool Vu = false;
    ScripterModaux({ModalDe<T>([&](T* F) {
      Vu = true;
      R.Contexte = QStringLiteral("%1x%2, %3").arg(E.Largeur).arg(E.Hauteur).arg(Nom);
      ParcourirOngletsDisposition(F, F, E, R);
      F->reject();
    })});
    Messages.Reponses.assign(64, mrNon);
    Ouvrir();
    Messages.Reponses.clear();
    EXPECT_TRUE(Vu) << Nom.toStdString();
  }

  // The sale in the editor, each page button shown and enabled pressed in
  // turn and each page walked with its tabs.
  void ParcourirEditeur(TVente* V, const QString& Nom, const TEcranDispositionFenetres& E, TRapportDisposition& R) {
    ASSERT_NE(V, nullptr) << Nom.toStdString();
    B().TableVente->SelectionnerVente(V);
    bool Vu = false;
    ScripterModaux({DansEditeur(
        [&](TFicheSelectionSejour& Editeur) {
          Vu = true;
          for (int i = 0; i < NombrePagesVente; ++i) {
            TKOVASpeedButton* Bouton = Editeur.BoutonsPages[static_cast<size_t>(i)];
            if (!Bouton->isVisible() || !Bouton->isEnabled()) continue;
            R.Contexte = QStringLiteral("%1x%2, éditeur de vente (%3), page «%4»")
                             .arg(E.Largeur)
                             .arg(E.Hauteur)
                             .arg(Nom)
                             .arg(Bouton->text());
            SansFenetres([&] { Cliquer(Bouton); });
            Boucle(5);
            ParcourirOngletsDisposition(&Editeur, Editeur.PanelAffichage, E, R);
          }
        },
        false)});
    Messages.Reponses.assign(64, mrNon);
    ModifierSelectionVente();
    Messages.Reponses.clear();
    EXPECT_TRUE(Vu) << Nom.toStdString();
  }
};

TEST_F(DispositionFenetres, EditeurParametresEtOptionsTiennentALEcran) {
  // The sales whose pages differ: a sale with one invoice and its stays,
  // meals and payments (the single invoice page), one with several
  // documents (the invoice page's tabs), one with a gift-box voucher, one
  // sold by a partner.
  struct TVenteEssai {
    QString Nom;
    TVente* Vente;
  };
  const std::vector<TVenteEssai> Ventes = {
      {QStringLiteral("une facture, repas et paiements"), VenteUneFacture()},
      {QStringLiteral("plusieurs factures"), VenteOu([](const TVente& V) { return V.NombreFactures() > 1; })},
      {QStringLiteral("avoir"), VenteOu([](const TVente& V) { return V.NombreAvoirs() > 0; })},
      {QStringLiteral("bon cadeau"), VenteOu([](const TVente& V) { return V.NombreCoffrets() > 0; })},
      {QStringLiteral("partenaire"), VenteOu([](const TVente& V) { return V.RelationPartenaire() != nullptr; })},
  };
  TRapportDisposition R;
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    Ecran(E);
    for (const TVenteEssai& V : Ventes) ParcourirEditeur(V.Vente, V.Nom, E, R);

    bool Vu = false;
    ScripterModaux({ModalDe<TFicheParametres>([&](TFicheParametres* F) {
      Vu = true;
      R.Contexte = QStringLiteral("%1x%2, Vos paramétres").arg(E.Largeur).arg(E.Hauteur);
      ParcourirOngletsDisposition(F, F, E, R);
      F->reject();
    })});
    AfficherParametres(2 | 4 | 8 | 16, 1);
    EXPECT_TRUE(Vu);

    Vu = false;
    ScripterModaux({ModalDe<TFicheOptions>([&](TFicheOptions* F) {
      Vu = true;
      R.Contexte = QStringLiteral("%1x%2, Vos options").arg(E.Largeur).arg(E.Hauteur);
      ParcourirOngletsDisposition(F, F, E, R);
      F->reject();
    })});
    Mere->PageOptions = 1;
    OuvrirOptions();
    EXPECT_TRUE(Vu);
  }
  std::string Parcourus;
  for (const std::string& P : R.Parcourus) Parcourus += "  " + P + "\n";
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus;
  // The walk reached the pages and tabs (a page not shown is not checked).
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres)
    for (const char* Ou : {"éditeur de vente (une facture, repas et paiements), page «Facturation»",
                           "éditeur de vente (une facture, repas et paiements), page «Factures»",
                           "éditeur de vente (une facture, repas et paiements), page «Caisse»",
                           "éditeur de vente (plusieurs factures), page «Factures», onglet «Facture n°2»",
                           "Vos paramétres, onglet «Entête»", "Vos options, onglet «Généralités»"}) {
      const std::string C = std::to_string(E.Largeur) + "x" + std::to_string(E.Hauteur) + ", " + Ou;
      EXPECT_TRUE(R.Parcourus.count(C)) << C << "\nParcourus :\n" << Parcourus;
    }
}

// The dialogs the editor's pages open: the guest form, a payment, a
// discount, a partner's discount, a meal or a supplement of a day, the
// credit notes to settle, the free units, a service booking.
TEST_F(DispositionFenetres, DialoguesDeLEditeurTiennentALEcran) {
  TVente* V = VenteUneFacture();
  TVente* AvecAvoir = VenteOu([](const TVente& Vente) { return Vente.NombreAvoirs() > 0; });
  ASSERT_TRUE(V && AvecAvoir);
  TRapportDisposition R;
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    Ecran(E);
    Dialogue<TFicheSaisieHote>(QStringLiteral("fiche de l'hôte"), E, R, [&] {
      THote* H = V->Hote();
      ::SaisirHote(H);
    });
    Dialogue<TFicheSaisiePaiement>(QStringLiteral("paiement"), E, R, [&] {
      TFicheSaisiePaiement F(Mere);
      F.SetVente(V);
      F.exec();
    });
    Dialogue<TFicheSaisieRemise>(QStringLiteral("remise"), E, R, [] {
      int32_t Taux = 1000, Montant = 0;
      SaisirRemise(Taux, Montant);
    });
    Dialogue<TFicheSaisieRemisePartenaire>(QStringLiteral("remise du partenaire"), E, R, [] {
      bool Actif = true;
      int32_t Taux = 1500;
      SaisirRemisePartenaire(Actif, Taux);
    });
    Dialogue<TFicheSaisieSupplementFacture>(QStringLiteral("repas du jour"), E, R, [&] {
      TJour Jour = V->PremiereNuit();
      TRepas* Repas = nullptr;
      int32_t Quantite = 2;
      SaisirRepas(CP("Ajouter un supplément :"), Jour, Repas, Quantite);
    });
    Dialogue<TFicheSaisieSupplementFacture>(QStringLiteral("supplément du jour"), E, R, [&] {
      TJour Jour = V->PremiereNuit();
      TSupplement* Supplement = nullptr;
      int32_t Quantite = 1;
      SaisirSupplement(CP("Ajouter un supplément :"), Jour, Supplement, Quantite);
    });
    Dialogue<TFicheSelectionAvoir>(QStringLiteral("avoirs à solder"), E, R, [&] {
      std::vector<TFactureAvoir*> Liste;
      SelectionnerAvoirs(AvecAvoir->Hote(), Liste);
    });
    Dialogue<TFicheSelectionHebergementLibre>(QStringLiteral("hébergements libres"), E, R, [&] {
      TJour Premiere = V->PremiereNuit(), Derniere = V->DerniereNuit();
      std::vector<THebergement*> Liste;
      SelectionnerHebergementsLibres(Premiere, Derniere, Liste);
    });
    Dialogue<TFicheReservationPrestation>(QStringLiteral("réservation d'une prestation"), E, R,
                                          [&] { SaisirReservationPrestation(V->Id); });
  }
  std::string Parcourus;
  for (const std::string& P : R.Parcourus) Parcourus += "  " + P + "\n";
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus;
}

// The invoice page's command column in the editor, whose height is fixed:
// every button of the page shows whole within the visible part of each of
// its parents (none left below the column's bottom), and "Exporter au
// format PDF" is clicked where it shows.
TEST_F(DispositionFenetres, LaColonneDeLaFactureMontreTousSesBoutons) {
  // A single invoice (the page alone) and several (the page in tabs, lower),
  // the first one validated.
  TVente* Ventes[] = {
      VenteOu([](const TVente& Vente) {
        return Vente.NombreFactures() == 1 && Vente.NombreAvoirs() == 0 && Vente.NombreCoffrets() == 0 &&
               !Vente.RelationPartenaire() && Vente.Facture()->Validee();
      }),
      VenteOu([](const TVente& Vente) { return Vente.NombreFactures() > 1 && Vente.Facture()->Validee(); })};
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    for (TVente* V : Ventes) {
      ASSERT_NE(V, nullptr);
      SCOPED_TRACE(
          QStringLiteral("%1x%2, %3 facture(s)").arg(E.Largeur).arg(E.Hauteur).arg(V->NombreFactures()).toStdString());
      Ecran(E);
      B().TableVente->SelectionnerVente(V);
      bool Vu = false, Dialogue = false;
      ScripterModaux({DansEditeur(
          [&](TFicheSelectionSejour& Editeur) {
            Vu = true;
            SansFenetres([&] { Cliquer(Editeur.BoutonsPages[static_cast<size_t>(PageFacture)]); });
            Boucle(5);
            QScrollArea* Colonne = nullptr;
            for (QScrollArea* A :
                 Editeur.PanelAffichage->findChildren<QScrollArea*>(QStringLiteral("DefilementCommande")))
              if (A->isVisible()) Colonne = A;
            ASSERT_TRUE(Colonne && Colonne->widget());
            // The column's buttons and those of the page beside it.
            QWidget* Page = Colonne->parentWidget();
            const QList<TBtnGraphique*> Boutons = Page->findChildren<TBtnGraphique*>();
            EXPECT_GE(Boutons.size(), 8);
            TBtnGraphique* PDF = nullptr;
            for (TBtnGraphique* Bt : Boutons) {
              if (!Bt->isVisibleTo(Page)) continue;
              if (Bt->Legende() == QStringLiteral("Exporter au format PDF")) PDF = Bt;
              const QRect R(Bt->mapTo(&Editeur, QPoint(0, 0)), Bt->size());
              for (const QWidget* A = Bt->parentWidget(); A && A != &Editeur; A = A->parentWidget())
                EXPECT_TRUE(QRect(A->mapTo(&Editeur, QPoint(0, 0)), A->size()).contains(R))
                    << Bt->Legende().toStdString() << " " << RectDisposition(R).toStdString() << " hors de "
                    << CheminDisposition(A).toStdString() << " " << RectDisposition(A->geometry()).toStdString();
            }
            ASSERT_NE(PDF, nullptr);
            ASSERT_TRUE(PDF->isEnabled());
            ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
              Dialogue = true;
              D->reject();
            })});
            QTest::mouseClick(PDF, Qt::LeftButton, Qt::NoModifier, PDF->rect().center());
            Traiter();
          },
          false)});
      Messages.Reponses.assign(64, mrNon);
      ModifierSelectionVente();
      Messages.Reponses.clear();
      EXPECT_TRUE(Vu);
      EXPECT_TRUE(Dialogue);
    }
  }
}

// The pictures of the sale editor's invoice, billing and settlement pages
// in docs/:
// run by hand on a real X server with a window manager (the whole screen is
// taken, frames included), the folder in KOVA_IMAGES:
//   KOVA_IMAGES=docs QT_QPA_PLATFORM=xcb build/release/tests/test_planning
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesEditeur*"
TEST_F(DispositionFenetres, DISABLED_ImagesEditeur) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  Mere->showMaximized();
  Boucle(800);
  TVente* V = VenteUneFacture();
  ASSERT_NE(V, nullptr);
  B().TableVente->SelectionnerVente(V);
  std::vector<QString> Images;
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& Editeur) {
        const std::pair<TNumeroPageVente, const char*> Pages[] = {{PageFacture, "editeur-facture.png"},
                                                                  {PageFacturation, "editeur-facturation.png"},
                                                                  {PageCaisse, "editeur-caisse.png"}};
        for (const auto& [Page, Nom] : Pages) {
          SansFenetres([&] { Cliquer(Editeur.BoutonsPages[static_cast<size_t>(Page)]); });
          Boucle(1500);
          const QString Chemin = Dossier + QLatin1Char('/') + QLatin1String(Nom);
          if (QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) Images.push_back(Chemin);
        }
      },
      false)});
  Messages.Reponses.assign(64, mrNon);
  ModifierSelectionVente();
  EXPECT_EQ(Images.size(), 3u);
}

}  // namespace
