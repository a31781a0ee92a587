/*
 * Shows the accounting journals as a column of buttons beside the entries of the one chosen. A
 * click makes the journal the base's selection, and the screen's Actualiser then hands it to the
 * view through SetJournal and marks its button. The view's Remplir binds either a table kept with
 * the open base, by journal and fiscal year, or its own table when one of these is lacking. The
 * view has no parent and is docked into the screen, which therefore makes and frees it explicitly.
 * EnregistrerListeJournaux gives the shell the calls it needs to show, refresh, resize and print
 * the screen.
 */
#include "accounting/ListeJournaux.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffichageExercice.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/TVA.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GardesEcrans.h"
#include "reports/QRListe.h"
#include "shell/Ancrage.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// The same tag serves to register the screen and to find it again in FicheListeJournaux.
constexpr int32_t TagListeJournaux = 41100000;

// The journals' lines of the open file, kept with it: those of the last
// three journals and fiscal years looked at.
struct TJournauxGardes : TTablesGardees<TTableEcritureJournal, 3> {};

// The piece number's column holds a whole piece reference (ten digits and
// more).
std::vector<TVueEcritures::TColonneEcriture> ColonnesJournaux() {
  // The order here has to agree with the cj column numbers, by which the rest of the view names
  // its columns for texts, amounts, stretching and printing.
  return {{"Date", "", 70, 0},    {"N° pièce", "", 100, 0}, {"Compte", "code", 60, 0}, {"Compte", "libellé", 160, 0},
          {"Libellé", "", 130, 0}, {"Débit", "", 90, 1},     {"Crédit", "", 90, 1},     {"TVA", "", 50, 1}};
}

}  // namespace

// --- the entries view -----------------------------------------------------------------------------------

TFicheAffichageMouvementJournaux::TFicheAffichageMouvementJournaux(QWidget* AOwner)
    : TVueEcritures(ColonnesJournaux(), " Mouvements du journal sélectionné", 50, AOwner) {
  setObjectName(QStringLiteral("FicheAffichageMouvementJournaux"));
  // The account's and the entry's labels take the room the screen has.
  ColonnesExtensibles = {cjLibelleCompte, cjLibelle};
  ColonnePiece = cjPiece;
  // The view's own empty table comes before anything else is bound, so FEcritures is never null,
  // even with no file open or no journal chosen.
  FPropre = std::make_unique<TTableEcritureJournal>();
  FEcritures = FPropre.get();
  LierTable(*FEcritures);
  Panel1 = PanelTitre;
  PanelTotaux->setAutoFillBackground(true);
  SurClicBouton(BtnExporter, [this] { BtnExporterMouseUp(); });
  // The text export's dialog is another folder's: until it is there the
  // button says so instead of doing nothing.
  if (!ServicesEcrans().ExecuterExportTxt) {
    BtnExporter->setEnabled(false);
    BtnExporter->setToolTip(QString::fromUtf8(TexteEcranAbsent));
    BtnExporter->setStatusTip(QString::fromUtf8(TexteEcranAbsent));
  }
  ActualiserListes();
}

TFicheAffichageMouvementJournaux::~TFicheAffichageMouvementJournaux() {
  // FPropre is freed before the base class destroys the grid, so the grid is detached from its
  // table first.
  ListeMouvement->SetTable(nullptr);
  // The kept lines stay for the next view; the view's own go.
  FEcritures->ViderSelection();
}

void TFicheAffichageMouvementJournaux::SetJournal(TJournal* AJournal) {
  Journal = AJournal;
  Remplir();
}

// FEcritures only points: the table belongs to FGarde or to FPropre. Each branch binds the grid to
// the new table and empties its selection before filling, so a kept table does not return with
// rows selected during an earlier visit.
void TFicheAffichageMouvementJournaux::Remplir() {
  TKOVABase* B = BaseCourante();
  const TExercice* E = B ? B->ExerciceCourant() : nullptr;
  if (B && E && Journal) {
    TJournauxGardes& G = GardeEcran<TJournauxGardes>(*B);
    // The key is the pair of journal and year, so the same journal in two years takes two of the
    // three places. The maker ties a new table to the base it will read.
    FGarde = G.Pour({Journal->Id, E->Id}, [B] {
      auto T = std::make_unique<TTableEcritureJournal>();
      T->BaseEcritures = B;
      return T;
    });
    FEcritures = FGarde.get();
    LierTable(*FEcritures);
    FEcritures->ViderSelection();
    G.RemplirSiBesoin(*FEcritures, *B, [this](TTableEcritureJournal& T) { RemplirEcrituresJournal(T, Journal); });
  } else {
    FEcritures = FPropre.get();
    LierTable(*FEcritures);
    FEcritures->ViderSelection();
    RemplirEcrituresJournal(*FEcritures, Journal);
  }
  Actualiser();
}

void TFicheAffichageMouvementJournaux::ActualiserBoutons() {
  const TBoutonsEcritures B = BoutonsEcritures(TableEcritures(), Journal != nullptr);
  BtnModifier->setEnabled(B.Modifier);
  BtnSupprimer->setEnabled(B.Supprimer);
}

void TFicheAffichageMouvementJournaux::Ajouter() {
  TKOVABase* B = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  // The journal comes from the base's selection, not from the Journal field, and its Genre decides
  // which form opens. For a kind that none of the cases covers, no form opens and Ecrit stays
  // false.
  TJournal* J = B ? B->TableJournaux->JournalSelectionne(0) : nullptr;
  if (!B || !J || !M) return;
  bool Ecrit = false;
  switch (AjoutJournal(J->Genre)) {
    case TAjoutJournal::Depense: Ecrit = M->AjouterDepense(); break;
    case TAjoutJournal::Vente: Ecrit = M->AjouterVente(); break;
    case TAjoutJournal::Mouvement: Ecrit = M->AjouterMouvementCompte(J); break;
  }
  // Whatever the answer: the journal read again; the base marked only when
  // a record was kept (a form left by "Annuler" or its close box wrote
  // nothing).
  if (BaseCourante() == B) {
    Journal = B->TableJournaux->JournalSelectionne(0);
    Remplir();
    if (Ecrit) B->SetModifie(false);
  }
}

std::string TFicheAffichageMouvementJournaux::TexteColonne(const TEcriture& Ligne, int Colonne) const {
  return TexteColonneJournal(Ligne, Colonne);
}

int TFicheAffichageMouvementJournaux::MontantColonne(int Colonne) const {
  switch (Colonne) {
    case cjDebit: return TTableEcriture::MontantDebit;
    case cjCredit: return TTableEcriture::MontantCredit;
    // The value -1 tells the caller that the column holds no amount.
    default: return -1;
  }
}

// Lists the texts the TVA column can show, each with a flag that is true for the total line; other
// columns give an empty list. With three TVA entries it returns five texts: the plain line's, the
// total's and one per entry.
std::vector<std::pair<std::string, bool>> TFicheAffichageMouvementJournaux::TextesPossibles(int Colonne) const {
  std::vector<std::pair<std::string, bool>> T;
  if (Colonne != cjTVA) return T;
  TEcriture L;
  T.emplace_back(TexteColonneJournal(L, cjTVA), false);
  L.Genre = TEcriture::GenreTotal;
  T.emplace_back(TexteColonneJournal(L, cjTVA), true);
  for (const TTVA* V : TableEcritures().TVAEntrees()) {
    TEcriture E;
    // The entry's field takes a non-const pointer, hence the cast; the TVA is only used to produce
    // its text.
    E.TVA = const_cast<TTVA*>(V);
    T.emplace_back(TexteColonneJournal(E, cjTVA), false);
  }
  return T;
}

std::vector<std::string> TFicheAffichageMouvementJournaux::TextesTotaux() const {
  // Position 0 is the debit and 1 the credit. PreparerImpression relies on this, and prints the
  // credit before the debit, so it uses them in reverse.
  std::vector<std::string> T(2);
  TableEcritures().TexteTotalDebit(T[0]);
  TableEcritures().TexteTotalCredit(T[1]);
  return T;
}

std::unique_ptr<TQRListe> TFicheAffichageMouvementJournaux::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  std::string SousTitre;
  if (TKOVABase* B = BaseCourante()) SousTitre = SousTitreExercice(B->ExerciceCourant());
  const std::vector<std::string> Totaux = TextesTotaux();
  PreparerLignesImpression(*Liste, TitreImpressionJournal(Journal), SousTitre,
                           {{70, "Date", cjDate, {}},
                            {100, "N° pièce", cjPiece, {}},
                            {60, "Code", cjCodeCompte, {}},
                            {160, "Libellé compte", cjLibelleCompte, {}},
                            {130, "Libellé", cjLibelle, "Totaux : "},
                            {90, "Crédit", cjCredit, Totaux[1]},
                            {90, "Débit", cjDebit, Totaux[0]},
                            {50, "TVA", cjTVA, {}}});
  return Liste;
}

void TFicheAffichageMouvementJournaux::BtnExporterMouseUp() {
  // The kind of export is set beforehand because the service is called without arguments.
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 9;
  if (const auto& F = ServicesEcrans().ExecuterExportTxt) F();
}

void AfficherMouvementJournaux(TFicheAffichageMouvementJournaux*& Vue, QWidget* Panneau) {
  // A second call with a view already there does nothing, neither making nor docking it again.
  if (Vue) return;
  Vue = new TFicheAffichageMouvementJournaux();
  Vue->DockerSelecteur();
  if (Panneau) AncrerPanneau(*Vue->PanelPrincipal, *Panneau);
}

void LibererMouvementJournaux(TFicheAffichageMouvementJournaux*& Vue) {
  if (!Vue) return;
  // The panel leaves its dock and the selector goes while the view still exists; the pointer is
  // emptied last, ready for another AfficherMouvementJournaux.
  RetirerPanneau(*Vue->PanelPrincipal, *Vue);
  LibererSelecteurExercice(Vue->Selecteur);
  delete Vue;
  Vue = nullptr;
}

// --- the journals screen ----------------------------------------------------------------------------------

TFicheListeJournaux::TFicheListeJournaux(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheListeJournaux"));
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(QStringLiteral(" Journaux comptables : "), PanelPrincipal);
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);
  ScrollBox1 = new QScrollArea(PanelPrincipal);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent because setWidget gives it to the scroll area, which then owns it. The
  // area does not resize it, so Retailler has to.
  PanelBoutons = PanneauBlanc(nullptr);
  ScrollBox1->setWidget(PanelBoutons);
  ScrollBox1->setWidgetResizable(false);
  PanelAffichage = new QWidget(PanelPrincipal);
  FormCreate();
  AfficherMouvementJournaux(Vue, PanelAffichage);
  Retailler();
}

TFicheListeJournaux::~TFicheListeJournaux() { LibererMouvementJournaux(Vue); }

void TFicheListeJournaux::CreerBoutons() {
  // The buttons are made anew from the current base, and none remain without one. This deletes
  // them at once, so it must not be run from a button's own click.
  for (TKOVASpeedButton* B : Boutons) delete B;
  Boutons.clear();
  const TKOVABase* Base = BaseCourante();
  if (!Base) return;
  const TTableJournaux& T = *Base->TableJournaux;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TJournal* J = T.JournalTrie(i);
    if (!J) continue;
    auto* B = new TKOVASpeedButton(PanelBoutons);
    // The tag is the journal's place in the sorted table, not its Id and not always the button's
    // index: if place 1 gives no journal, the tags run 0, 2. The buttons have to be made again
    // when that order changes.
    B->Tag = i;
    B->SetFlat(true);
    B->SetMargin(2);
    B->SetLayout(blGlyphLeft);
    B->setFont(PoliceSaisie(13));
    B->SetCaption(VersQString(J->TexteNomCode()));
    B->setObjectName(QStringLiteral("BtnJournal%1").arg(i));
    SurClicBouton(B, [this, B] { BtnAffichageMouseUp(B); });
    Boutons.push_back(B);
  }
}

void TFicheListeJournaux::BtnAffichageMouseUp(TKOVASpeedButton* Bouton) {
  TKOVABase* B = BaseCourante();
  const TJournal* J = B && Bouton ? B->TableJournaux->JournalTrie(Bouton->Tag) : nullptr;
  if (!J) return;
  // The choice is stored in the base alone; Actualiser reads it back from there for the view and
  // the buttons.
  B->TableJournaux->SelectionnerSeul(J->Id);
  Actualiser();
}

void TFicheListeJournaux::Actualiser() {
  TKOVABase* B = BaseCourante();
  TJournal* Choisi = B ? B->TableJournaux->JournalSelectionne(0) : nullptr;
  if (Vue) Vue->SetJournal(Choisi);
  for (TKOVASpeedButton* Bouton : Boutons) {
    const TJournal* J = B ? B->TableJournaux->JournalTrie(Bouton->Tag) : nullptr;
    const bool Selectionne = J && B->TableJournaux->EstSelectionne(J->Id);
    // A button whose look stays is not repainted.
    if (Bouton->font().bold() != Selectionne) {
      QFont F = Bouton->font();
      F.setBold(Selectionne);
      Bouton->setFont(F);
    }
    TFicheAffichage* A = TFicheAffichage::Instance();
    const QPixmap Glyphe = Selectionne && A ? A->GlyphCocheVerte : QPixmap();
    // An empty pixmap has the cache key 0, so a button that was unmarked and stays so compares
    // equal and is left alone.
    if (Bouton->Glyph().cacheKey() != Glyphe.cacheKey()) Bouton->SetGlyph(Glyphe);
  }
}

void TFicheListeJournaux::Retailler() {
  const int H = PanelPrincipal->height();
  PanelTitre->setGeometry(0, 0, PanelPrincipal->width(), 22);
  ScrollBox1->setGeometry(0, 22, 250, std::max(0, H - 22));
  const int n = int(Boutons.size());
  const int Client = ScrollBox1->viewport()->height();
  const int h = HauteurBoutonJournal(Client, n);
  // At least as tall as the visible area, taller when the buttons need it: 30 buttons of 24 make
  // 720, which scrolls in a viewport of 578.
  PanelBoutons->resize(ScrollBox1->viewport()->width(), std::max(Client, n * h));
  for (int i = 0; i < n; ++i) Boutons[size_t(i)]->setGeometry(0, i * h, PanelBoutons->width(), h);
  if (Vue)
    PanelAffichage->setGeometry(ScrollBox1->geometry().right() + 1 + 4, 24,
                                std::max(0, PanelPrincipal->width() - 254),
                                std::max(0, H - 20 - 4));
}

void TFicheListeJournaux::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Holds only while the panel is still this widget's child; docked elsewhere, it is resized by
  // its new parent.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheListeJournaux::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) Retailler();
  return QWidget::eventFilter(Objet, E);
}

// --- the view's procedures ---------------------------------------------------------------------------------

TFicheListeJournaux* FicheListeJournaux() { return EcranVue<TFicheListeJournaux>(TagListeJournaux); }

void EnregistrerListeJournaux(TTableVues& Table) {
  TEcranVue<TFicheListeJournaux> E;
  E.Tag = TagListeJournaux;
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  // The sizes are set before the view is filled, so the entries are laid out at the size they will
  // be shown.
  E.Montrer = [](TFicheListeJournaux& L) {
    L.Retailler();
    L.Actualiser();
  };
  E.Actualiser = &TFicheListeJournaux::Actualiser;
  E.Retailler = &TFicheListeJournaux::Retailler;
  E.Imprimer = [](TFicheListeJournaux& L) {
    if (L.Vue) L.Vue->Imprimer();
  };
  E.ModifierSelection = [](TFicheListeJournaux& L) {
    if (L.Vue) L.Vue->Modifier();
    // Answers true even when there is no view or nothing was edited, so the result does not tell
    // whether a record changed.
    return true;
  };
  EnregistrerEcran(Table, std::move(E));
}
