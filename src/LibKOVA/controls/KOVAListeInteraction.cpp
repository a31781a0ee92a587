// The article grid's answers to the user: row selection kept in step with the
// bound table's selection, mouse, keys and wheel, sorting by a header click,
// the walks along the creation row and the editable cells, and the in-place
// editor. No edit runs an event loop of its own: the editor's end calls
// back from the event loop, and the walk goes on from there.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <utility>

#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KOVAListeInterne.h"
#include "LibKOVA/core/Messages.h"

namespace {

// The edits under way, grid by grid: how many of its walks and editors are
// open (an editor until its callbacks have returned), how many works its
// edits left for after them are queued or running (ApresSaisieGrille),
// whether its walk must end after the cell under way (the editor left by
// a click elsewhere, hidden, or its screen being left), whether the last
// edit ended with Tab (1) or Shift+Tab (-1), and the text its open editor
// opened on (as the mask reads it). A grid is here only while one of its
// edits is under way or one of its works has not returned.
struct TEtatEdition {
  QPointer<TKOVAListe> Grille;
  int Profondeur = 0;
  int Travaux = 0;
  bool Arret = false;
  int Tabulation = 0;
  QString TexteOuvert{};
};
std::map<const TKOVAListe*, TEtatEdition> EtatsEdition;

TEtatEdition* EtatEdition(const TKOVAListe* G) {
  const auto it = EtatsEdition.find(G);
  return it == EtatsEdition.end() || !it->second.Grille ? nullptr : &it->second;
}
bool ArretDemande(const TKOVAListe* G) {
  const TEtatEdition* E = EtatEdition(G);
  return E && E->Arret;
}
void DemanderArret(const TKOVAListe* G) {
  if (TEtatEdition* E = EtatEdition(G)) E->Arret = true;
}
int PrendreTabulation(const TKOVAListe* G) {
  TEtatEdition* E = EtatEdition(G);
  return E ? std::exchange(E->Tabulation, 0) : 0;
}

// What waits for grids' edits to return: the grids it waits for, the
// object whose going cancels it (when given), and whether it waits only
// for their edits (a work an edit left) or for their works too (what
// tears a screen down).
struct TActionApresEdition {
  bool AvecContexte = false;
  QPointer<QObject> Contexte;
  std::vector<const TKOVAListe*> Grilles;
  std::function<void()> Action;
  bool SaisiesSeules = false;
};
std::vector<TActionApresEdition> ActionsApresEdition;

// The grids editing inside Dans (everywhere without it).
std::vector<TKOVAListe*> GrillesEnEdition(const QWidget* Dans) {
  std::vector<TKOVAListe*> R;
  for (auto& [Cle, E] : EtatsEdition)
    if (TKOVAListe* G = E.Grille.data(); G && (!Dans || Dans == G || Dans->isAncestorOf(G))) R.push_back(G);
  return R;
}

// The actions whose grids are free go to the event loop under way: they
// run after the handler that freed them, with nothing of the edits left
// on the stack.
void Distribuer() {
  std::vector<TActionApresEdition> Pretes;
  std::erase_if(ActionsApresEdition, [&Pretes](TActionApresEdition& A) {
    const bool Attend = std::any_of(A.Grilles.begin(), A.Grilles.end(), [&A](const TKOVAListe* G) {
      const TEtatEdition* E = EtatEdition(G);
      return E && (!A.SaisiesSeules || E->Profondeur > 0);
    });
    if (Attend) return false;
    Pretes.push_back(std::move(A));
    return true;
  });
  for (TActionApresEdition& A : Pretes) {
    if (A.AvecContexte && !A.Contexte) continue;
    QTimer::singleShot(0, A.AvecContexte ? A.Contexte.data() : qApp, std::move(A.Action));
  }
}

// A grid's edit or work has returned: the grid leaves the edits when it
// has neither left.
void Relacher(const TKOVAListe* Cle) {
  const auto it = EtatsEdition.find(Cle);
  if (it != EtatsEdition.end() && (!it->second.Grille || (it->second.Profondeur <= 0 && it->second.Travaux <= 0)))
    EtatsEdition.erase(it);
  Distribuer();
}

// Held by each walk and editor of a grid while it is under way.
class TGardeEdition {
public:
  explicit TGardeEdition(TKOVAListe* G) : Cle(G) {
    TEtatEdition& E = EtatsEdition[G];
    if (!E.Grille) E = TEtatEdition{G};
    // A new edit after a work of the last one: the last one's ending is over.
    if (E.Profondeur == 0) E.Arret = false;
    ++E.Profondeur;
  }
  ~TGardeEdition() {
    if (const auto it = EtatsEdition.find(Cle); it != EtatsEdition.end()) --it->second.Profondeur;
    Relacher(Cle);
  }
  TGardeEdition(const TGardeEdition&) = delete;
  TGardeEdition& operator=(const TGardeEdition&) = delete;

private:
  const TKOVAListe* Cle;
};

// Held by a work an edit left from the moment it is asked for until it
// has returned, or has been dropped with its context.
class TGardeTravail {
public:
  explicit TGardeTravail(TKOVAListe* G) : Cle(G) {
    TEtatEdition& E = EtatsEdition[G];
    if (!E.Grille) E = TEtatEdition{G};
    ++E.Travaux;
  }
  ~TGardeTravail() {
    if (const auto it = EtatsEdition.find(Cle); it != EtatsEdition.end()) --it->second.Travaux;
    Relacher(Cle);
  }
  TGardeTravail(const TGardeTravail&) = delete;
  TGardeTravail& operator=(const TGardeTravail&) = delete;

private:
  const TKOVAListe* Cle;
};

// The grid's property that holds the Ids of its command columns.
constexpr const char* ProprieteColonnesCommandes = "ColonnesCommandes";

bool ColonneCommande(const TKOVAListe& L, const TColonne& C) {
  return L.property(ProprieteColonnesCommandes).toList().contains(QVariant(static_cast<int>(C.Id)));
}

// The next (Sens 1) or previous (Sens -1) display column after Colonne
// that has a modification callback editing in place, -1 when none.
int ColonneModifiableVoisine(const TKOVAListe& L, int Colonne, int Sens) {
  for (int d = Colonne + Sens; d >= L.NombreColonnesFixes() && d < L.NombreColonnesVisibles(); d += Sens)
    if (TColonne* c = L.ColonneVisible(d); c && c->Modification && !ColonneCommande(L, *c)) return d;
  return -1;
}

// The creation column entered just before the one of that edit order.
TColonne* ColonneEditionPrecedente(const TKOVAListe& L, int OrdreCourant) {
  TColonne* Meilleure = nullptr;
  for (int d = L.NombreColonnesFixes(); d < L.NombreColonnesVisibles(); ++d) {
    TColonne* c = L.ColonneVisible(d);
    if (!c->Creation || c->OrdreEdition >= OrdreCourant) continue;
    if (!Meilleure || c->OrdreEdition > Meilleure->OrdreEdition) Meilleure = c;
  }
  return Meilleure;
}

// The sources whose calls opened an editor, by their path from src/.
std::set<std::string>& SaisiesOuvertes() {
  static std::set<std::string> S;
  return S;
}
void NoterSaisie(const char* Fichier) {
  std::string F = Fichier ? Fichier : "";
  if (const size_t p = F.rfind("src/"); p != std::string::npos) F.erase(0, p + 4);
  SaisiesOuvertes().insert(std::move(F));
}

}  // namespace

std::vector<std::string> SourcesSaisiesOuvertes() { return {SaisiesOuvertes().begin(), SaisiesOuvertes().end()}; }

// --- edits under way ---------------------------------------------------------------------

bool EditionGrilleEnCours(const QWidget* Dans) { return !GrillesEnEdition(Dans).empty(); }

bool TerminerEditionsGrille(const QWidget* Dans) {
  const std::vector<TKOVAListe*> Grilles = GrillesEnEdition(Dans);
  for (TKOVAListe* G : Grilles) ValiderEditeurGrille(G);
  return !Grilles.empty();
}

void ApresEditionGrille(QObject* Contexte, std::function<void()> Action, const QWidget* Dans) {
  if (!Action) return;
  const std::vector<TKOVAListe*> Grilles = GrillesEnEdition(Dans);
  if (Grilles.empty()) {
    Action();
    return;
  }
  TActionApresEdition A{Contexte != nullptr, Contexte, {}, std::move(Action)};
  for (TKOVAListe* G : Grilles) A.Grilles.push_back(G);
  ActionsApresEdition.push_back(std::move(A));
  TerminerEditionsGrille(Dans);
}

bool AttendreEditionGrille(QObject* Contexte, std::function<void()> Reprise, const QWidget* Dans) {
  if (!EditionGrilleEnCours(Dans)) return false;
  ApresEditionGrille(Contexte, std::move(Reprise), Dans);
  return true;
}

void ApresSaisieGrille(TKOVAListe* Grille, QObject* Contexte, std::function<void()> Travail) {
  if (!Grille || !Travail) return;
  auto Garde = std::make_shared<TGardeTravail>(Grille);
  ActionsApresEdition.push_back(
      {true, Contexte, {Grille}, [Garde, Travail = std::move(Travail)]() mutable {
         Travail();
         Garde.reset();
       },
       true});
  Distribuer();
}

// Tab and Shift+Tab in the grid's editor keep the text as Enter does; the
// walk then moves along the row (seen from the grid's event filter).
bool TabulationEditeurListe(TKOVAListe* Liste, QObject* Objet, QEvent* E) {
  if (E->type() != QEvent::KeyPress || !Liste->Editeur || Objet != Liste->Editeur) return false;
  const auto* K = static_cast<QKeyEvent*>(E);
  if (K->key() != Qt::Key_Tab && K->key() != Qt::Key_Backtab) return false;
  if (K->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  Liste->EditionAnnulee = 0;
  if (TEtatEdition* Etat = EtatEdition(Liste))
    Etat->Tabulation = K->key() == Qt::Key_Backtab || (K->modifiers() & Qt::ShiftModifier) ? -1 : 1;
  QCoreApplication::postEvent(Liste, new TMessageFinEdition(1));
  E->accept();
  return true;
}

void ValiderEditeurGrille(TKOVAListe* Grille) {
  if (!Grille) return;
  DemanderArret(Grille);
  if (!Grille->Editeur) return;
  Grille->EditionAnnulee = 0;
  // The editor's own end message, keeping the text.
  TMessageFinEdition M(1);
  QCoreApplication::sendEvent(Grille, &M);
}

void MarquerColonneCommande(TKOVAListe* Grille, const TColonne* Colonne, bool Commande) {
  if (!Grille || !Colonne) return;
  QVariantList Ids = Grille->property(ProprieteColonnesCommandes).toList();
  const QVariant Id(static_cast<int>(Colonne->Id));
  if (Ids.contains(Id) == Commande) return;
  if (Commande)
    Ids.append(Id);
  else
    Ids.removeAll(Id);
  Grille->setProperty(ProprieteColonnesCommandes, Ids);
}

bool LireEntierCellule(const QString& Texte, int32_t& Valeur, int32_t Min, int32_t Max) {
  bool Ok = false;
  const qlonglong v = Texte.trimmed().toLongLong(&Ok);
  if (!Ok) {
    AfficherErreur(" Vous devez saisir un nombre entier.");
    return false;
  }
  if (v < Min || v > Max) {
    const std::string De = std::to_string(Min), A = std::to_string(Max);
    AfficherErreur(Max == INT32_MAX   ? " Vous devez saisir un nombre entier supérieur ou égal à " + De + "."
                   : Min == INT32_MIN ? " Vous devez saisir un nombre entier inférieur ou égal à " + A + "."
                                      : " Vous devez saisir un nombre entier compris entre " + De + " et " + A + ".");
    return false;
  }
  Valeur = static_cast<int32_t>(v);
  return true;
}


// --- selection ------------------------------------------------------------------------

void TKOVAListe::SelectionnerLigne(int Ligne) {
  if (Ligne < FNombreLignesFixes || Ligne >= NombreLignes()) return;
  if (!LignesSelectionnees.Contient(Ligne)) LignesSelectionnees.Ajouter(Ligne);
  if (TKOVAArticle* a = ArticleLigne(Ligne)) Table->Selectionner(a->Id);
  RedessinerLigne(Ligne);
}

void TKOVAListe::DeselectionnerLigne(int Ligne) {
  LignesSelectionnees.Supprimer(Ligne);
  if (TKOVAArticle* a = ArticleLigne(Ligne)) Table->Deselectionner(a->Id);
  RedessinerLigne(Ligne);
}

void TKOVAListe::ViderSelection() {
  // Every selected row is repainted; the table's selection is emptied in one
  // step (it would be at the end anyway), so a large selection costs no more
  // than its rows.
  for (int32_t r : LignesSelectionnees.Valeurs) RedessinerLigne(r);
  LignesSelectionnees.Vider();
  if (Table) Table->ViderSelection();
}

void TKOVAListe::AjouterLigneSelection(int Ligne) {
  if (!LignesSelectionnees.Contient(Ligne)) LignesSelectionnees.Ajouter(Ligne);
}

int TKOVAListe::LigneSelection(int N) const {
  if (N < 0 || N >= LignesSelectionnees.Nombre()) return -1;
  return LignesSelectionnees.Element(N);
}

void TKOVAListe::SelectionnerSeule(int Ligne) {
  ViderSelection();
  SelectionnerLigne(Ligne);
}

void TKOVAListe::SelectionnerPremiereLigne() {
  if (NombreLignesDonnees() <= 0 || NombreLignesSelectionnees() == 0) return;
  SelectionnerSeule(FNombreLignesFixes);
  RendreLigneVisible(FNombreLignesFixes);
  SelectionChangee();
}

void TKOVAListe::SelectionnerDerniereLigne() {
  if (NombreLignesDonnees() <= 0 || NombreLignesSelectionnees() == 0) return;
  SelectionnerSeule(NombreLignes() - 1);
  RendreLigneVisible(NombreLignes() - 1);
  SelectionChangee();
}

void TKOVAListe::SelectionnerLignePrecedente() {
  if (NombreLignesSelectionnees() == 0) return;
  const int r = LigneSelection(0);
  if (r <= FNombreLignesFixes) return;
  SelectionnerSeule(r - 1);
  RendreLigneVisible(r - 1);
  SelectionChangee();
}

void TKOVAListe::SelectionnerLigneSuivante() {
  if (NombreLignesSelectionnees() == 0) return;
  const int r = LigneSelection(0);
  if (r >= NombreLignes() - 1) return;
  SelectionnerSeule(r + 1);
  RendreLigneVisible(r + 1);
  SelectionChangee();
}

// --- sorting ---------------------------------------------------------------------------------

void TKOVAListe::TrierSelonColonne(int NumeroCreation) {
  if (NumeroCreation == ColonneTri) {
    TColonne* c = Colonne(NumeroCreation);
    if (!AvecTriInverse || !c || !c->EstColonneTri) return;
    OrdreInverse = OrdreInverse ? 0 : 1;
    if (SurTriChange) SurTriChange(this, NumeroCreation);
  } else {
    ColonneTri = NumeroCreation;
    for (int i = 0; i < Colonnes->Nombre(); ++i) Colonne(i)->EstColonneTri = i == NumeroCreation ? 1 : 0;
    if (SurTriChange) SurTriChange(this, NumeroCreation);
  }
  // The hint of the header under the mouse changes with the sort column.
  ActualiserConseil();
  Actualiser(true);
}

// --- headers ---------------------------------------------------------------------------------

void TKOVAListe::ChangementEntete(TColonne* Sender) {
  ActualiserConseil();
  RedessinerEntetesColonne(Colonnes->NumeroAffichage(Sender));
}

void TKOVAListe::ActualiserConseil() {
  TColonne* Chaude = nullptr;
  for (TKOVAArticle* a : Colonnes->Articles)
    if (static_cast<TColonne*>(a)->EnteteSurvole) Chaude = static_cast<TColonne*>(a);
  if (Chaude) {
    const bool Inverser = Colonnes->NumeroCreation(Chaude) == ColonneTri && AvecTriInverse;
    setToolTip(Inverser ? QStringLiteral("Clic pour inverser le tri")
                        : QStringLiteral("Clic pour trier selon la colonne"));
    ShowHint = true;
  } else {
    ShowHint = false;
    QToolTip::hideText();
  }
}

// --- mouse --------------------------------------------------------------------------------------

bool TKOVAListe::EstDansZoneDonnees(int X, int Y) const {
  if (X < FinColonnesFixes || Y < HautDonnees || X > FinColonnes || Y > FinLignes) return false;
  return ZoneCellules.contains(X, Y);
}

bool TKOVAListe::HorsZoneSelection(int X, int Y) const {
  return GenreSelection == Sel_Nulle || !EstDansZoneDonnees(X, Y);
}

void TKOVAListe::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool Double, int X, int Y) {
  setFocus(Qt::MouseFocusReason);
  // A click elsewhere in the grid keeps what the editor holds.
  ValiderEditeurGrille(this);
  const TCellule C = CelluleEnPosition(X, Y);
  if (C.Colonne < 0 || C.Ligne < 0) return;
  if (SurMouseDown) SurMouseDown(this, Button, Shift, C.Colonne, C.Ligne, X, Y);
  if (Button == Qt::RightButton) return;
  TColonne* Col = ColonneVisible(C.Colonne);
  const QRect Cellule = RectangleCellule(C);
  const bool SurBoutons = Col && Col->AvecUpDown && X >= Droite(Cellule) - 14;
  if (Double && !SurBoutons) {
    DoubleClic(X, Y);
    return;
  }
  if (HorsZoneSelection(X, Y)) return;
  const int Ligne = C.Ligne;
  if (GenreSelection == Sel_MultiLigne && (Shift & Qt::ShiftModifier)) {
    if (NombreLignesSelectionnees() > 0) {
      const int Premiere = LigneSelection(0);
      const int Derniere = LigneSelection(NombreLignesSelectionnees() - 1);
      const int De = Ligne < Derniere ? Ligne : Premiere;
      const int A = Ligne < Derniere ? Derniere : Ligne;
      ViderSelection();
      for (int r = De; r <= A; ++r) SelectionnerLigne(r);
      SelectionChangee();
    }
  } else if (Shift & Qt::ControlModifier) {
    if (EstLigneSelectionnee(Ligne))
      DeselectionnerLigne(Ligne);
    else if (GenreSelection == Sel_MultiLigne || (GenreSelection == Sel_MonoLigne && NombreLignesSelectionnees() == 0))
      SelectionnerLigne(Ligne);
    SelectionChangee();
  } else if (!(NombreLignesSelectionnees() == 1 && LigneSelection(0) == Ligne)) {
    SelectionnerSeule(Ligne);
    SelectionChangee();
  }
  if (Col && Col->AvecUpDown && SurUpDownActif && Ligne >= FNombreLignesFixes) {
    for (TypeUpDown Sens : {TUp, TDown}) {
      if (!RectangleUpDown(Cellule, Sens).contains(X, Y)) continue;
      if (SurUpDownActif(this, C.Colonne - FNombreColonnesFixes, Ligne - FNombreLignesFixes, Sens)) {
        UpDownEnfonce = C;
        SensEnfonce = Sens;
        update(Cellule);
      }
      break;
    }
  }
}

void TKOVAListe::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (Button == Qt::RightButton) return;
  const TCellule Enfonce = UpDownEnfonce;
  UpDownEnfonce = TCellule{};
  if (Enfonce.Colonne >= 0) update();
  const TCellule C = CelluleEnPosition(X, Y);
  if (C.Colonne < 0 || C.Ligne < 0) return;
  if (SurMouseUp) SurMouseUp(this, Button, Shift, C.Colonne, C.Ligne, X, Y);
  TColonne* Col = ColonneVisible(C.Colonne);
  if (!Col) return;
  if (Col->EnteteSurvole) {
    TrierSelonColonne(Colonnes->NumeroCreation(Col));
    return;
  }
  if (Col->AvecUpDown && C.Ligne >= FNombreLignesFixes) {
    const QRect Cellule = RectangleCellule(C);
    for (TypeUpDown Sens : {TUp, TDown}) {
      if (!RectangleUpDown(Cellule, Sens).contains(X, Y)) continue;
      const int Cx = C.Colonne - FNombreColonnesFixes, Ly = C.Ligne - FNombreLignesFixes;
      if (SurUpDownActif && SurUpDownActif(this, Cx, Ly, Sens)) {
        if (SurClickUpDown) SurClickUpDown(this, Cx, Ly, Sens);
        update();
      }
      break;
    }
  }
}

void TKOVAListe::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
  const TCellule C = CelluleEnPosition(X, Y);
  if (SurMouseMove) SurMouseMove(this, Shift, C.Colonne, C.Ligne, X, Y);
  TColonne* Col = C.Colonne >= 0 && C.Ligne >= 0 ? ColonneVisible(C.Colonne) : nullptr;
  // Hot: a sortable header cell over the scrolling columns (the creation
  // row is entered, not clicked to sort).
  const bool Chaud = Col && AvecTri && RectClient.contains(X, Y) && C.Colonne >= FNombreColonnesFixes &&
                     C.Ligne < FNombreLignesFixes && !(AvecLigneCreation() && C.Ligne == FNombreLignesFixes - 1);
  if (Chaud) {
    Col->SetEnteteSurvole(true);
    return;
  }
  // No header under the mouse: no column stays hot.
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Colonnes->Articles))
    static_cast<TColonne*>(a)->SetEnteteSurvole(false);
}

void TKOVAListe::mousePressEvent(QMouseEvent* E) {
  const QPoint P = E->position().toPoint();
  MouseDown(E->button(), E->modifiers(), false, P.x(), P.y());
}

void TKOVAListe::mouseDoubleClickEvent(QMouseEvent* E) {
  const QPoint P = E->position().toPoint();
  MouseDown(E->button(), E->modifiers(), true, P.x(), P.y());
}

void TKOVAListe::mouseReleaseEvent(QMouseEvent* E) {
  const QPoint P = E->position().toPoint();
  MouseUp(E->button(), E->modifiers(), P.x(), P.y());
}

void TKOVAListe::mouseMoveEvent(QMouseEvent* E) {
  const QPoint P = E->position().toPoint();
  MouseMove(E->modifiers(), P.x(), P.y());
}

void TKOVAListe::leaveEvent(QEvent* E) {
  QWidget::leaveEvent(E);
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Colonnes->Articles))
    static_cast<TColonne*>(a)->SetEnteteSurvole(false);
}

// --- keys and wheel ---------------------------------------------------------------------------

bool TKOVAListe::ToucheListe(int Touche) {
  switch (Touche) {
    case Qt::Key_PageUp:
    case Qt::Key_Home: SelectionnerPremiereLigne(); return true;
    case Qt::Key_PageDown:
    case Qt::Key_End: SelectionnerDerniereLigne(); return true;
    case Qt::Key_Up: SelectionnerLignePrecedente(); return true;
    case Qt::Key_Down: SelectionnerLigneSuivante(); return true;
    default: return false;
  }
}

void TKOVAListe::keyPressEvent(QKeyEvent* E) {
  if (!Editeur && ToucheListe(E->key())) {
    E->accept();
    return;
  }
  QWidget::keyPressEvent(E);
}

void TKOVAListe::Molette(bool VersLeBas) {
  ValiderEditeurGrille(this);
  // Without a selection in sight, the wheel scrolls the rows as the bar's
  // arrows do, the selection left as it is.
  const bool SelectionEnVue =
      NombreLignesSelectionnees() > 0 && LigneSelection(0) >= LigneHaut && LigneSelection(0) <= LigneBas;
  if (!SelectionEnVue) {
    if (BarreVerticale)
      for (int i = 0; i < std::max(1, QApplication::wheelScrollLines()); ++i)
        BarreVerticale->triggerAction(VersLeBas ? QAbstractSlider::SliderSingleStepAdd
                                                : QAbstractSlider::SliderSingleStepSub);
    return;
  }
  const int r = LigneSelection(0);
  const int Gauche = ColonneGauche < 0 ? FNombreColonnesFixes : ColonneGauche;
  if (VersLeBas) {
    if (r >= NombreLignes() - 1) return;
    if (r < LigneBas) {
      SelectionnerSeule(r + 1);
      if (r + 1 >= LigneBas) DefilerVers(LigneHaut + 1, Gauche);
      SelectionChangee();
    } else {
      DefilerVers(LigneHaut + 1, Gauche);
    }
  } else {
    if (r > FNombreLignesFixes) {
      SelectionnerSeule(r - 1);
      if (r - 1 < LigneHaut) DefilerVers(r - 1, Gauche);
      SelectionChangee();
    } else if (LigneHaut > FNombreLignesFixes) {
      DefilerVers(LigneHaut - 1, Gauche);
    }
  }
}

void TKOVAListe::wheelEvent(QWheelEvent* E) {
  const int dy = E->angleDelta().y();
  if (dy != 0) Molette(dy < 0);
  E->accept();
}

// --- editing walks --------------------------------------------------------------------------

bool TKOVAListe::EditionPossible(int X, int Y) const {
  const TCellule C = CelluleEnPosition(X, Y);
  TColonne* Col = C.Colonne >= 0 && C.Ligne >= 0 ? ColonneVisible(C.Colonne) : nullptr;
  if (!Col) return false;
  if (EstDansZoneDonnees(X, Y)) return (Options & OG_Modification) && Col->Modification;
  if (AvecLigneCreation() && C.Ligne == FNombreLignesFixes - 1 && C.Colonne >= FNombreColonnesFixes &&
      X >= FinColonnesFixes && ZoneCellules.contains(X, Y))
    return Col->Creation && Col->OrdreEdition == 1;
  return false;
}

void TKOVAListe::DoubleClic(int X, int Y) {
  EditionAnnulee = 0;
  if (!EditionPossible(X, Y)) {
    if (EstDansZoneDonnees(X, Y) && SurDoubleClick) {
      const TCellule C = CelluleEnPosition(X, Y);
      SurDoubleClick(this, Qt::LeftButton, Qt::NoModifier, C.Colonne, C.Ligne, X, Y);
    }
    return;
  }
  ValiderEditeurGrille(this);
  // A double click during an edit only ends the editor: the walk under way
  // stops by itself, one walk at a time.
  if (CelluleEditee.Colonne >= 0) return;
  GardeParcours = std::make_shared<TGardeEdition>(this);
  CelluleEditee = CelluleEnPosition(X, Y);
  XParcours = X;
  YParcours = Y;
  if (CelluleEditee.Ligne < FNombreLignesFixes)
    BouclerCreation(X, Y);
  else
    BouclerModification(X, Y);
}

TColonne* TKOVAListe::ColonneEditionSuivante(int OrdreCourant) const {
  TColonne* Meilleure = nullptr;
  for (int d = FNombreColonnesFixes; d < NombreColonnesVisibles(); ++d) {
    TColonne* c = ColonneVisible(d);
    if (!c->Creation || c->OrdreEdition <= OrdreCourant) continue;
    if (!Meilleure || c->OrdreEdition < Meilleure->OrdreEdition) Meilleure = c;
  }
  return Meilleure;
}

void TKOVAListe::TerminerParcours() {
  for (TKOVAArticle* a : Colonnes->Articles) static_cast<TColonne*>(a)->EtatEdition = 0;
  CelluleEditee = TCellule{};
  ModeParcours = 0;
  update();
  // Last: what waited for the walk may run from here on.
  GardeParcours.reset();
}

void TKOVAListe::BouclerCreation(int X, int Y) {
  const QPointer<TKOVAListe> Garde(this);
  TColonne* Col = ColonneVisible(CelluleEditee.Colonne);
  const int Ligne = CelluleEditee.Ligne;
  if (SurRequeteAvantCreation && !SurRequeteAvantCreation(this, Colonnes->NumeroCreation(Col), Ligne)) {
    if (Garde) TerminerParcours();
    return;
  }
  if (!Garde) return;
  if (!Col || !Col->Creation) {
    TerminerParcours();
    return;
  }
  ViderSelection();
  SelectionChangee();
  if (!Garde) return;
  ModeParcours = 1;
  IdParcours = Col->Id;
  XParcours = X;
  YParcours = Y;
  ContinuerParcours = true;
  EditeursDebutPasse = EditeursOuverts;
  PoursuivreCreation(false);
}

void TKOVAListe::PoursuivreCreation(bool Reprise) {
  const QPointer<TKOVAListe> Garde(this);
  const int Ligne = CelluleEditee.Ligne;
  while (true) {
    if (!Reprise) {
      TColonne* Col = static_cast<TColonne*>(Colonnes->ArticleParId(IdParcours));
      if (!ContinuerParcours || EditionAnnulee || !Col) break;
      Col->EtatEdition = 1;
      update(RectangleCellule(CelluleEditee));
      PrendreTabulation(this);
      SaisieDifferee = false;
      DansCellule = true;
      Col->Creation(this, RectangleCellule(CelluleEditee), Colonnes->NumeroCreation(Col), Ligne, XParcours, YParcours,
                    ContinuerParcours);
      if (!Garde) return;
      DansCellule = false;
      // An editor opened by the callback form: its end brings the walk back.
      if (SaisieDifferee) return;
    }
    Reprise = false;
    if (ArretDemande(this)) break;
    const int Sens = PrendreTabulation(this);
    // The callback may have rebuilt the columns.
    TColonne* Col = static_cast<TColonne*>(Colonnes->ArticleParId(IdParcours));
    // Shift+Tab goes back to the column entered before (the first one
    // stays); Enter and Tab go on.
    if (ContinuerParcours && Col && Sens < 0) {
      TColonne* Precedente = ColonneEditionPrecedente(*this, Col->OrdreEdition);
      Col->EtatEdition = 0;
      if (Precedente) Col = Precedente;
      IdParcours = Col->Id;
      CelluleEditee.Colonne = Colonnes->NumeroAffichage(Col);
      continue;
    }
    TColonne* Suivante = Col ? ColonneEditionSuivante(Col->OrdreEdition) : nullptr;
    if (!ContinuerParcours || !Col || !Suivante) {
      for (TKOVAArticle* a : Colonnes->Articles) static_cast<TColonne*>(a)->EtatEdition = 0;
      if (!ContinuerParcours || !Col) break;
      // A new pass from the first column; a pass in which no callback
      // opened the editor would repeat for ever, so it ends the entry.
      if (EditeursOuverts == EditeursDebutPasse) break;
      EditeursDebutPasse = EditeursOuverts;
      Suivante = ColonneEditionSuivante(0);
      if (!Suivante) break;
    }
    IdParcours = Suivante->Id;
    CelluleEditee.Colonne = Colonnes->NumeroAffichage(Suivante);
  }
  TerminerParcours();
}

void TKOVAListe::BouclerModification(int X, int Y) {
  const QPointer<TKOVAListe> Garde(this);
  TColonne* Col = ColonneVisible(CelluleEditee.Colonne);
  const int NumCre = Colonnes->NumeroCreation(Col);
  if (SurRequeteAvantModification && !SurRequeteAvantModification(this, NumCre, CelluleEditee.Ligne)) {
    if (Garde) TerminerParcours();
    return;
  }
  if (!Garde) return;
  if (!Col || !Col->Modification) {
    TerminerParcours();
    return;
  }
  IdParcours = Col->Id;
  NumCreParcours = NumCre;
  XParcours = X;
  YParcours = Y;
  ViderSelection();
  if (GenreSelection != Sel_Nulle) {
    SelectionnerLigne(CelluleEditee.Ligne);
    SelectionChangee();
    if (!Garde) return;
  }
  ModeParcours = 2;
  ContinuerParcours = true;
  PoursuivreModification(false);
}

void TKOVAListe::PoursuivreModification(bool Reprise) {
  const QPointer<TKOVAListe> Garde(this);
  while (true) {
    if (!Reprise) {
      if (!ContinuerParcours || EditionAnnulee) break;
      TColonne* Col = static_cast<TColonne*>(Colonnes->ArticleParId(IdParcours));
      if (!Col || !Col->Modification || CelluleEditee.Ligne >= NombreLignes()) break;
      Col->EtatEdition = 2;
      // The edited cell is brought into view before the editor opens over it.
      RendreLigneVisible(CelluleEditee.Ligne);
      LigneParcours = CelluleEditee.Ligne;
      PrendreTabulation(this);
      SaisieDifferee = false;
      DansCellule = true;
      Col->Modification(this, RectangleCellule(CelluleEditee), CelluleEditee.Colonne - FNombreColonnesFixes,
                        LigneParcours - FNombreLignesFixes, XParcours, YParcours, ContinuerParcours);
      if (!Garde) return;
      DansCellule = false;
      // An editor opened by the callback form: its end brings the walk back.
      if (SaisieDifferee) return;
    }
    Reprise = false;
    const int Ligne = LigneParcours;
    if (TColonne* c = static_cast<TColonne*>(Colonnes->ArticleParId(IdParcours))) c->EtatEdition = 0;
    if (EditionAnnulee) break;
    const int Sens = PrendreTabulation(this);
    if (ArretDemande(this)) {
      ContinuerParcours = false;
    } else if (Sens != 0) {
      // Tab (Shift+Tab): on to the next (previous) editable cell of the row,
      // whatever the callback asked; past the row's last one the edit ends.
      const int Voisine = Ligne < NombreLignes() ? ColonneModifiableVoisine(*this, CelluleEditee.Colonne, Sens) : -1;
      TColonne* c = Voisine >= 0 ? ColonneVisible(Voisine) : nullptr;
      if (c && (!SurRequeteAvantModification ||
                SurRequeteAvantModification(this, Colonnes->NumeroCreation(c), Ligne))) {
        if (!Garde) return;
        CelluleEditee.Colonne = Voisine;
        IdParcours = c->Id;
        NumCreParcours = Colonnes->NumeroCreation(c);
        ContinuerParcours = true;
        continue;
      }
      if (!Garde) return;
      ContinuerParcours = false;
    }
    if (ContinuerParcours && Ligne + 1 < NombreLignes()) {
      CelluleEditee.Ligne = Ligne + 1;
      ViderSelection();
      if (GenreSelection != Sel_Nulle) {
        SelectionnerLigne(CelluleEditee.Ligne);
        SelectionChangee();
        if (!Garde) return;
      }
    } else {
      if (SurFinEdition) SurFinEdition(this, NumCreParcours, Ligne);
      if (!Garde) return;
      break;
    }
  }
  TerminerParcours();
}

// --- in-place editor ------------------------------------------------------------------------

void TKOVAListe::SaisirTexte(const QRect& Rect, const QString& Texte, bool Obligatoire, const QString& Masque,
                             std::function<void(const QString&)> Valider, std::function<void()> Fin,
                             std::source_location Appel) {
  // A grid whose edit is being ended (a click elsewhere, its screen left,
  // hidden) opens no new editor.
  if (ArretDemande(this)) {
    if (Fin) Fin();
    return;
  }
  // An editor still open ends first, keeping its text.
  if (SaisieEnAttente && Editeur) {
    EditionAnnulee = 0;
    TMessageFinEdition M(1);
    QCoreApplication::sendEvent(this, &M);
  }
  NoterSaisie(Appel.file_name());
  GardeSaisie = std::make_shared<TGardeEdition>(this);
  ValiderSaisie = std::move(Valider);
  FinSaisie = std::move(Fin);
  SaisieObligatoire = Obligatoire;
  SaisieEnAttente = true;
  SaisieDuParcours = DansCellule;
  if (DansCellule) SaisieDifferee = true;
  OuvrirEditeur(Rect, Texte, Masque);
  if (TEtatEdition* Etat = EtatEdition(this)) Etat->TexteOuvert = Editeur ? Editeur->Texte() : Texte;
}

void TKOVAListe::OuvrirEditeur(const QRect& Rect, const QString& Texte, const QString& Masque) {
  if (BarreVerticale) BarreVerticale->setEnabled(false);
  if (BarreHorizontale) BarreHorizontale->setEnabled(false);
  if (!Editeur) {
    Editeur = new TEditeurListe(this);
    // Tab and Shift+Tab, before the focus chain sees them.
    Editeur->installEventFilter(this);
  }
  Editeur->SetMasque(Masque);
  QFont Police(font().family());
  if (font().pointSize() > 0)
    Police.setPointSize(font().pointSize());
  else
    Police.setPixelSize(font().pixelSize());
  Editeur->setFont(Police);
  QPalette Pal = Editeur->palette();
  Pal.setColor(QPalette::Text, Qt::black);
  Editeur->setPalette(Pal);
  Editeur->setText(Texte);
  const int D = std::min(Droite(ZoneCellules), Droite(Rect));
  const int B = std::min(ZoneCellules.y() + ZoneCellules.height(), Rect.y() + Rect.height());
  Editeur->setGeometry(Rect.left(), Rect.top(), std::max(0, D - Rect.left()), std::max(0, B - Rect.top()));
  Editeur->show();
  Editeur->setFocus(Qt::OtherFocusReason);
  Editeur->selectAll();
  ++EditeursOuverts;
}

void TKOVAListe::FermerEditeur() {
  if (Editeur) {
    TEditeurListe* e = Editeur;
    Editeur = nullptr;
    const bool AvaitFocus = e->hasFocus();
    e->hide();
    e->deleteLater();
    if (AvaitFocus) setFocus(Qt::OtherFocusReason);
  }
  if (BarreVerticale) BarreVerticale->setEnabled(true);
  if (BarreHorizontale) BarreHorizontale->setEnabled(true);
}

bool TKOVAListe::event(QEvent* E) {
  // Hidden during an edit (its window closed, its screen taken off): what
  // the editor holds is kept and the walk ends, as for a click elsewhere.
  if (E->type() == QEvent::Hide) ValiderEditeurGrille(this);
  if (E->type() == EvenementFinEdition) {
    const auto* M = static_cast<TMessageFinEdition*>(E);
    if (SaisieEnAttente && Editeur) {
      // Valider, Fin and the walk's next step run from the event loop,
      // after the handler that ended the editor, the grid held as editing
      // until they have returned.
      SaisieEnAttente = false;
      const QString Texte = Editeur->Texte();
      // An editor left holding the text it opened on, whatever the way
      // out, has nothing to keep: a cell only passed over writes nothing,
      // refuses nothing and marks nothing modified.
      const TEtatEdition* Etat = EtatEdition(this);
      const bool Ouvert = Etat && Texte == Etat->TexteOuvert;
      const bool Garder = M->WParam > 0 && !Ouvert && (!SaisieObligatoire || !Texte.isEmpty());
      FermerEditeur();
      QTimer::singleShot(0, this, [this, Garder, Texte, Valider = std::exchange(ValiderSaisie, nullptr),
                                   Fin = std::exchange(FinSaisie, nullptr), Reprendre = SaisieDuParcours,
                                   Garde = std::exchange(GardeSaisie, nullptr)] {
        const QPointer<TKOVAListe> Ici(this);
        if (Garder && Valider) Valider(Texte);
        if (!Ici) return;
        if (Fin) Fin();
        if (!Ici || !Reprendre) return;
        if (ModeParcours == 1) PoursuivreCreation(true);
        if (ModeParcours == 2) PoursuivreModification(true);
      });
      return true;
    }
    FermerEditeur();
    return true;
  }
  if (E->type() == QEvent::ToolTip && !ShowHint) {
    // Over a text written cut, the whole text.
    const auto* Aide = static_cast<QHelpEvent*>(E);
    if (const QString Entier = TexteCoupeEn(Aide->pos()); !Entier.isEmpty()) {
      QToolTip::showText(Aide->globalPos(), Entier, this);
      return true;
    }
    QToolTip::hideText();
    E->ignore();
    return true;
  }
  return QWidget::event(E);
}

TEditeurListe::TEditeurListe(TKOVAListe* AListe) : TEditMasque(AListe), Liste(AListe) {
  setFrame(false);
  hide();
}

void TEditeurListe::keyPressEvent(QKeyEvent* E) {
  if (!Liste) {
    QLineEdit::keyPressEvent(E);
    return;
  }
  switch (E->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Liste->EditionAnnulee = 0;
      QCoreApplication::postEvent(Liste, new TMessageFinEdition(1));
      E->accept();
      return;
    case Qt::Key_Escape:
      Liste->EditionAnnulee = 1;
      QCoreApplication::postEvent(Liste, new TMessageFinEdition(0));
      E->accept();
      return;
    default: Liste->EditionAnnulee = 0; QLineEdit::keyPressEvent(E);
  }
}

void TEditeurListe::focusInEvent(QFocusEvent* E) {
  QLineEdit::focusInEvent(E);
  selectAll();
}

void TEditeurListe::focusOutEvent(QFocusEvent* E) {
  QLineEdit::focusOutEvent(E);
  // A context menu of the editor takes the focus for a moment: not an exit.
  if (E->reason() == Qt::PopupFocusReason) return;
  // Anything else that takes the focus (a click elsewhere, a box coming
  // up) keeps what was typed and ends the walk after this cell.
  if (Liste && Liste->Editeur == this) ValiderEditeurGrille(Liste);
}
