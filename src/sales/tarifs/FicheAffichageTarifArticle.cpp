/*
 * Lists the dated tariffs of one item for one person level and season, with their components on
 * demand, and lets the user add, change, activate or delete them. The base view holds the grid,
 * buttons and commands; the derived form adds the key setters, the layout and the copy of the
 * selection into the tariff table. A new key leads to Actualiser, which refills TableAff, then
 * redraws and resets the buttons. Commands on an existing tariff ask its table first, then rebuild
 * the rows, which hold only Ids and texts. FCadre rules out activation and changes who hears of a
 * deletion.
 */
#include "sales/tarifs/FicheAffichageTarifArticle.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/Ancrage.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/Vues.h"

namespace {

constexpr int HauteurTitreTarifArticle = 22;
constexpr int HauteurBoutonTarifArticle = 22;

}  // namespace

// --- TVueTarifArticle -------------------------------------------------------------------------------

TVueTarifArticle::TVueTarifArticle(QWidget* AOwner, bool Cadre) : QWidget(AOwner), FCadre(Cadre) {
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setFont(PoliceSaisie());
  FondBlanc(PanelPrincipal);

  PanelTitre = TitrePanneau(PanelPrincipal, TFicheAffichageTarifArticle::Titre);
  PanelTitre->setFont(PoliceSaisie(13, true));

  ListeTarif = new TKOVAListe(PanelPrincipal);
  ListeTarif->setFont(PoliceSaisie());
  ListeTarif->SetColor(Qt::white);
  // Several rows can be selected, but the commands read only the first. The buttons therefore ask
  // for exactly one.
  ListeTarif->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeTarif->Options = OG_Modification;
  ListeTarif->SetScrollBarStyle(sbsVertical);
  ListeTarif->SetHauteurLigneDefaut(HauteurLigne);
  ListeTarif->SurSelection = [this](TKOVAListe*) { ListeTarifSurSelection(); };
  ListeTarif->SurDoubleClick = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne,
                                      int Ligne, int, int) {
    // Two title rows come first, so grid row 2 is data row 0; double clicks on the titles do
    // nothing.
    if (Bouton == Qt::LeftButton && Ligne >= S->NombreLignesFixes())
      ListeTarifDoubleClic(Colonne, Ligne - S->NombreLignesFixes());
  };

  PanelCommande = new QWidget(PanelPrincipal);
  BtnActiver = Bouton(PanelCommande, QStringLiteral("Activer"));
  BtnAjouter = Bouton(PanelCommande, QStringLiteral("Ajouter..."));
  BtnModifier = Bouton(PanelCommande, QStringLiteral("Modifier..."));
  BtnSupprimer = Bouton(PanelCommande, QStringLiteral("Supprimer"));
  BtnDeployer =
      Bouton(PanelCommande, QStringLiteral("Composition"), QStringLiteral("Afficher la composition des tarifs"));
  BtnActiver->setObjectName(QStringLiteral("BtnActiver"));
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  BtnDeployer->setObjectName(QStringLiteral("BtnDeployer"));
  BtnActiver->setVisible(false);
  connect(BtnActiver, &QAbstractButton::clicked, this, [this] { ActiverSelectionTarif(); });
  connect(BtnAjouter, &QAbstractButton::clicked, this, [this] { AjouterTarif(); });
  connect(BtnModifier, &QAbstractButton::clicked, this, [this] { ModifierSelectionTarif(); });
  connect(BtnSupprimer, &QAbstractButton::clicked, this, [this] { SupprimerSelection(); });
  connect(BtnDeployer, &QAbstractButton::clicked, this, [this] { BtnDeployerMouseUp(); });

  // Everything from here on uses the list and the buttons without testing them, so it stays after
  // their creation.
  CreerColonnes();
  ListeTarif->SetTable(&TableAff);
  PlacerBoutons();
  ActualiserBoutons();
}

TVueTarifArticle::~TVueTarifArticle() {
  // The list refers to the display table, which goes with this object; a
  // main panel still docked in a host goes too.
  ListeTarif->SetTable(nullptr);
  if (PanelPrincipal->parent() != this) delete PanelPrincipal;
}

void TVueTarifArticle::CreerColonnes() {
  // SetAvecActivation calls this again on a live list; the old columns go first, or they would be
  // doubled.
  ListeTarif->SupprimerColonnes();
  const auto Entete = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  // The column is optional and comes first, so it shifts all the others by one. GenreColonne and
  // DessinerEntete make up for that shift.
  if (AvecActivation)
    ListeTarif->AjouterColonne(QStringLiteral("Actif"), QString(), LargeurActif, LargeurActif, 0, Entete, {}, Cellule,
                               {}, {}, {});
  ListeTarif->AjouterColonne(QStringLiteral("Date"), QString(), LargeurDate, LargeurDate, 0, Entete, {}, Cellule, {},
                             {}, {});
  for (const char* Sous : {"TTC", "TVA", "HT"})
    ListeTarif->AjouterColonne(QStringLiteral("Montants"), U8(Sous), LargeurMontant, LargeurMontant, 0, Entete, {},
                               Cellule, {}, {}, {});
  // One row for the titles and one for "TTC", "TVA" and "HT". The mouse and drawing code converts
  // between grid rows and data rows with this number.
  ListeTarif->SetNombreLignesFixes(2);
  ListeTarif->SetHauteurLigne(0, HauteurLigne);
  ListeTarif->SetHauteurLigne(1, HauteurLigne);
}

TVueTarifArticle::TColonneTarif TVueTarifArticle::GenreColonne(int Colonne) const {
  // Without the activation column, column 0 becomes ColDate and column 3 ColHT; with it, the
  // numbers stand as they are. A column out of range is brought back to the nearest kind.
  return static_cast<TColonneTarif>(std::clamp(Colonne + (AvecActivation ? 0 : 1), 0, int(ColHT)));
}

void TVueTarifArticle::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  static const char* const Titres[] = {"Actif", "Date", "Montants", "Montants", "Montants"};
  static const char* const SousTitres[] = {"", "", "TTC", "TVA", "HT"};
  // Skips the "Actif" entry when that column is absent. The count passed below shrinks with it,
  // from 5 to 4, so the reading stays inside both arrays.
  const int Decalage = AvecActivation ? 0 : 1;
  QFont Gras = S->Canvas()->font();
  Gras.setBold(true);
  S->Canvas()->setFont(Gras);
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, Titres + Decalage, SousTitres + Decalage, 5 - Decalage);
}

void TVueTarifArticle::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts the data rows.
  const auto* L = static_cast<const TAffTarifArticle*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  QPainter* P = S->Canvas();
  // Tariff rows are bold and component rows italic, which tells them apart once the components are
  // shown.
  QFont Police = P->font();
  if (L->EstComposant())
    Police.setItalic(true);
  else
    Police.setBold(true);
  P->setFont(Police);
  const TColonneTarif Genre = GenreColonne(Colonne);
  if (L->EstComposant() && (Genre == ColActif || Genre == ColDate)) {
    // The component's label over the cells from the first column to "Date".
    const int Fin = AvecActivation ? 1 : 0;
    // The fill starts one pixel further left, over the edge shared with the cell before, so that
    // the label reads as one text across both columns.
    P->fillRect(Rect.adjusted(-1, 0, 0, 0), P->brush());
    EcrireSurColonnes(S, VersQString(L->TexteComposant), Rect, S->RectangleColonnes(Rect, 0, Fin), 0);
    return;
  }
  switch (Genre) {
    case ColActif:
      S->DessinerImage(GlypheProgramme(L->Actif ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE")), Rect,
                       false);
      break;
    case ColDate: S->EcrireTexte(VersQString(L->TexteDate), Rect, 0, 1, true); break;
    case ColTTC: S->EcrireTexte(VersQString(L->TexteTTC), Rect, 1, 1, true); break;
    case ColTVA: S->EcrireTexte(VersQString(L->TexteTVA), Rect, 1, 1, true); break;
    case ColHT: S->EcrireTexte(VersQString(L->TexteHT), Rect, 1, 1, true); break;
  }
}

void TVueTarifArticle::PlacerBoutons() {
  // Centres the buttons in the height: (30 - 22) / 2 gives 4. A panel lower than the buttons puts
  // them at 0.
  const int Haut = std::max(0, (PanelCommande->height() - HauteurBoutonTarifArticle) / 2);
  // The buttons at their widths, two pixels apart; narrowed alike when the
  // row would pass the panel's right edge (the units list docks the view
  // as wide as its grid, which "Activer" would overflow).
  std::vector<std::pair<QWidget*, int>> Rangee;
  if (AvecActivation) Rangee.push_back({BtnActiver, 80});
  for (QWidget* B :
       {static_cast<QWidget*>(BtnAjouter), static_cast<QWidget*>(BtnModifier), static_cast<QWidget*>(BtnSupprimer)})
    Rangee.push_back({B, 96});
  Rangee.push_back({BtnDeployer, 110});
  constexpr int Marge = 2;
  int Total = Marge;
  for (const auto& [B, L] : Rangee) Total += L + Marge;
  const int Largeur = PanelCommande->width();
  int x = Marge;
  for (const auto& [B, L] : Rangee) {
    // Only the widths shrink, not the gaps. All five buttons need 478 plus 12 of gaps; in a panel
    // of 400 they share 388, so a width of 96 becomes 77 and 110 becomes 89. Division rounds down,
    // which keeps the row inside the panel. A panel without width yet gets the full widths.
    const int l = Largeur > 0 && Total > Largeur
                      ? L * (Largeur - Marge * (int(Rangee.size()) + 1)) / (Total - Marge * (int(Rangee.size()) + 1))
                      : L;
    B->setGeometry(x, Haut, l, HauteurBoutonTarifArticle);
    x += l + Marge;
  }
}

void TVueTarifArticle::Remplir() { TableAff.Remplir(Article, TarifParPersonne, TableTarif, Saison); }

void TVueTarifArticle::RafraichirListe() {
  ListeTarif->Actualiser(false);
  // The buttons depend on the selected and visible rows, both of which a refill can change.
  ActualiserBoutons();
}

void TVueTarifArticle::SetDeploye(bool Valeur) {
  const uint8_t v = Valeur ? 1 : 0;
  if (v == Deploye) return;
  Deploye = v;
  // The component rows already exist and are only shown or hidden, so no refill is needed. The
  // buttons still are: with one tariff of one component, unfolding takes the visible rows from 1
  // to 2, which makes "Supprimer" possible.
  TableAff.SetDeploye(Valeur);
  RafraichirListe();
}

// Only what the rows can tell is tested here. Whether the tariff table accepts the command is
// asked when it runs, because a refusal there may put up a message.
void TVueTarifArticle::ActualiserBoutons() {
  BtnActiver->setVisible(AvecActivation != 0);
  BtnActiver->setEnabled(TableAff.UneLigneSelectionnee());
  BtnModifier->setEnabled(TableAff.UneLigneSelectionnee());
  BtnSupprimer->setEnabled(TableAff.SuppressionPossible());
  // No item, no tariff to add (a tariff of item 0 would price nothing).
  BtnAjouter->setEnabled(TableTarif != nullptr && Article > 0);
}

void TVueTarifArticle::ListeTarifSurSelection() { ActualiserBoutons(); }

void TVueTarifArticle::ListeTarifDoubleClic(int Colonne, int Ligne) {
  // The row only has to exist; the commands then work on the first selected row, not on this
  // number.
  if (!TableAff.Ligne(Ligne)) return;
  if (GenreColonne(Colonne) == ColActif) {
    // In a frame, a double click in this column does nothing at all; it does not fall back to the
    // edit dialog.
    if (!FCadre) ActiverSelectionTarif();
  } else {
    ModifierSelectionTarif();
  }
}

void TVueTarifArticle::ActualiserVueParente() {
  if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichagePere) A->AffichagePere->Actualiser();
}

// --- commands -----------------------------------------------------------------------------------------

void TVueTarifArticle::OuvrirSaisie(TTarifCompose* Tarif, bool Modification, TJour DateMin) {
  // The callers have tested both the tariff and TableTarif, which are used below without a test.
  const TKOVABase* B = KOVABaseProprietaire(TableTarif);
  TFicheSaisieTarif F(FenetreActive());
  F.TableTarif = TableTarif;
  F.SetTarif(Tarif);
  F.SetEnModification(Modification);
  // A tariff starting on the base's first day is opened without its date; without a base, the date
  // is offered.
  F.SetAvecDate(!B || Tarif->Debut() != B->PremierJour());
  F.SetDate(Tarif->Debut());
  F.SetDateMin(DateMin);
  F.SetAvecCompte(true);
  F.SetCompte(TableTarif->CompteDefaut());
  F.SetTitre(Modification ? "Modifier :" : "Ajouter :");
  // Fires while the dialog is still open, at each change of the composition, so the host does not
  // wait for it to close.
  F.SurModificationComposition = [this](QObject*, QObject*) {
    if (SurModification) SurModification(this);
  };
  F.exec();
}

void TVueTarifArticle::AjouterTarif() {
  if (!TableTarif || Article <= 0) return;
  // The display table adds to the item and tariff table in its own fields, so they are set to the
  // current ones first; only the level and season are passed.
  TableAff.Article = Article;
  TableAff.TableTarif = TableTarif;
  // Receives the earliest day allowed, which may precede the start proposed. If it is 10 March and
  // today is 20 March, the tariff starts on the 20th unless that day is taken, and the dialog
  // still gets the 10th as its minimum.
  TJour Premier = 0;
  TTarifCompose* T = TableAff.AjouterTarif(TarifParPersonne, Saison, Premier);
  if (!T) return;
  // Cancelled, the dialog deletes the tariff it was given to create.
  OuvrirSaisie(T, false, Premier);
  // Runs after a cancel too, since the tariff created above is then gone and the rows must not
  // refer to it.
  Reconstruire();
  ActualiserVueParente();
}

void TVueTarifArticle::ModifierSelectionTarif() {
  // A selected component row leads to its tariff, so the dialog opens on the whole tariff in both
  // cases.
  TTarifCompose* T = TableAff.TarifSelectionne();
  if (!T || !TableTarif) return;
  if (!TableTarif->AccepterModification(T)) return;
  OuvrirSaisie(T, true, 0);
  Reconstruire();
  ActualiserVueParente();
}

void TVueTarifArticle::ActiverSelectionTarif() {
  if (FCadre) return;
  TTarifCompose* T = TableAff.TarifSelectionne();
  if (!T || !TableTarif) return;
  // The table answers before the question is asked, so that the user does not confirm a change it
  // refuses.
  if (!TableTarif->AccepterActivation(T)) return;
  if (!DemanderConfirmation(T->Actif() ? "Voulez vous désactiver ce tarif ?" : "Voulez vous activer ce tarif ?"))
    return;
  T->SetActif(T->Actif() ? 0 : 1);
  // The rows are rebuilt, so the selection is restored through the Id. When a component row was
  // selected, its tariff's row is selected afterwards.
  const int32_t Id = T->Id;
  Remplir();
  TableAff.SelectionnerTarif(Id);
  RafraichirListe();
  if (SurModification) SurModification(this);
  if (TKOVABase* B = KOVABaseProprietaire(TableTarif)) B->SetModifie(false);
}

void TVueTarifArticle::SupprimerSelection() {
  if (!TableAff.LigneSelectionnee(0) || !TableTarif) return;
  // A tariff that priced a validated invoice keeps its components and its
  // place: deleting either would change that invoice's amounts. The table
  // says why a tariff may not go, before the question.
  TTarifCompose* T = TableAff.TarifSelectionne();
  if (!T) return;
  // Noted now, because the selected row is gone once the deletion succeeds, and the checks and
  // messages below depend on its kind.
  const bool Composant = TableAff.LigneSelectionnee(0)->EstComposant();
  if (!Composant && !TableTarif->AccepterSuppression(T)) return;
  // Deleting a component changes the price of its tariff, so the test is whether the tariff may
  // change today, not whether it may be deleted.
  if (Composant && !TableTarif->TarifModifiable(T, Aujourdhui())) {
    AfficherAvertissement(MessageSuppressionUtilise);
    return;
  }
  if (!DemanderConfirmation(QuestionSuppression)) return;
  // Can still refuse after the question, for instance when the component is the only one of its
  // tariff; the rows are then unchanged.
  if (!TableAff.SupprimerSelection()) {
    // A tariff's refusal is the table's box.
    if (!Composant) return;
    if (FCadre)
      AfficherAvertissement(MessageSuppressionRefusee);
    else
      AfficherErreur(MessageSuppressionRefusee);
    return;
  }
  if (TKOVABase* B = KOVABaseProprietaire(TableTarif)) B->SetModifie(false);
  Reconstruire();
  // In a frame the parent view is refreshed; elsewhere the host is told through SurModification.
  // Only one of the two happens.
  if (FCadre)
    ActualiserVueParente();
  else if (SurModification)
    SurModification(this);
}

// --- TFicheAffichageTarifArticle -----------------------------------------------------------------------

TFicheAffichageTarifArticle::TFicheAffichageTarifArticle(QWidget* AOwner) : TVueTarifArticle(AOwner, false) {
  PanelPrincipal->installEventFilter(this);
  PanelPrincipal->resize(GetLargeurListe(), 300);
  // Called directly, because Qt holds back the resize event of a widget that has not been shown.
  RetaillerInterface();
}

// Like the three setters after it, returns at once on an unchanged value and otherwise refills the
// rows. The keys can thus be set in any order, at the price of one refill for each that changes.
void TFicheAffichageTarifArticle::SetTableTarif(TTableTarifCompose* Table) {
  if (Table == TableTarif) return;
  TableTarif = Table;
  Actualiser();
}

void TFicheAffichageTarifArticle::SetArticle(int32_t Id) {
  if (Id == Article) return;
  Article = Id;
  Actualiser();
}

void TFicheAffichageTarifArticle::SetSaison(int32_t Id) {
  if (Id == Saison) return;
  Saison = Id;
  Actualiser();
}

void TFicheAffichageTarifArticle::SetTarifParPersonne(int32_t Id) {
  if (Id == TarifParPersonne) return;
  TarifParPersonne = Id;
  Actualiser();
}

void TFicheAffichageTarifArticle::SetAvecActivation(bool Valeur) {
  const uint8_t v = Valeur ? 1 : 0;
  if (v == AvecActivation) return;
  AvecActivation = v;
  // The columns change but the rows do not, so this ends with a redraw and no refill. The layout
  // comes after the new columns, whose widths it reads.
  CreerColonnes();
  PlacerBoutons();
  RetaillerInterface();
  RafraichirListe();
}

void TFicheAffichageTarifArticle::Actualiser() {
  if (!TableTarif) {
    // Empties the rows, so that nothing from an earlier tariff table stays on screen.
    TableAff.Remplir(0, 0, nullptr, 0);
    RafraichirListe();
    return;
  }
  Remplir();
  RafraichirListe();
}

int32_t TFicheAffichageTarifArticle::GetLargeurListe() const { return ListeTarif->LargeurReferenceTotale(); }

void TFicheAffichageTarifArticle::RetaillerInterface() {
  const int L = PanelPrincipal->width(), H = PanelPrincipal->height();
  constexpr int HauteurCommande = 30;
  PanelTitre->setGeometry(0, 0, L, HauteurTitreTarifArticle);
  // The list takes what the title and the commands leave: 300 - 22 - 30 gives 248. In a panel too
  // low for both, it shrinks to 0.
  ListeTarif->setGeometry(0, HauteurTitreTarifArticle, L, std::max(0, H - HauteurTitreTarifArticle - HauteurCommande));
  PanelCommande->setGeometry(0, std::max(0, H - HauteurCommande), L, HauteurCommande);
  PlacerBoutons();
  int Autres = 0;
  for (int c = 0; c < ListeTarif->NombreColonnes(); ++c)
    if (GenreColonne(c) != ColDate) Autres += ListeTarif->LargeurColonne(c);
  // The date column absorbs the spare width. With a width of 420, borders of 1 and 300 for the
  // other columns, it gets 116, and never less than half its normal width.
  const int Date = L - 2 * ListeTarif->LargeurBordure() - 2 - Autres;
  ListeTarif->SetLargeurColonne(AvecActivation ? 1 : 0, std::max(LargeurDate / 2, Date));
}

void TFicheAffichageTarifArticle::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Once docked, the panel is sized by its host, and the form must leave it alone.
  if (PanelPrincipal->parent() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheAffichageTarifArticle::eventFilter(QObject* Objet, QEvent* E) {
  // Covers both cases, since the filter sits on the panel itself, wherever it is docked.
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) RetaillerInterface();
  return QWidget::eventFilter(Objet, E);
}

void TFicheAffichageTarifArticle::ListeTarifSurSelection() {
  if (TableTarif) {
    // The tariff table takes over the grid's selection, a component row counting for its tariff.
    // Rows are filled as selected when their tariff is, so this copy carries the selection through
    // a refill.
    TableTarif->ViderSelection();
    for (int i = 0; i < TableAff.NombreSelectionnes(); ++i)
      if (const TAffTarifArticle* L = TableAff.LigneSelectionnee(i)) TableTarif->Selectionner(L->IdTarif);
  }
  ActualiserBoutons();
}

// --- docking and the views -----------------------------------------------------------------------------

void AfficherTarifArticle(TFicheAffichageTarifArticle*& Fiche, QWidget* Panel) { AncrerPiece(Fiche, Panel); }

void LibererTarifArticle(TFicheAffichageTarifArticle*& Fiche) { LibererPiece(Fiche); }

void EnregistrerTarifArticle(TTableVues& Table) {
  for (const int32_t Tag : {30101000, 30301000}) {
    TEcranVue<TFicheAffichageTarifArticle> E;
    E.Tag = Tag;
    // The tag is captured by value: the function outlives the loop that registers it.
    E.Montrer = [Tag](TFicheAffichageTarifArticle& F) {
      TFicheAffichage* A = TFicheAffichage::Instance();
      // Publishes the form to the display window. Liberer clears the pointer again, so that it
      // does not outlive the form.
      if (A) A->FicheTarifArticle = &F;
      // The accommodation list's tariffs: activation, and the
      // accommodation tariff table (the list sets the unit and the keys).
      if (Tag == 30101000) {
        F.SetAvecActivation(true);
        if (TKOVABase* B = BaseCourante()) F.SetTableTarif(B->TableTarifHebergement.get());
      }
      // Called explicitly: the setter above does nothing when the table is unchanged, and under
      // the other tag nothing else here fills the list.
      F.Actualiser();
    };
    E.Liberer = [](TFicheAffichageTarifArticle&) {
      if (TFicheAffichage* A = TFicheAffichage::Instance()) A->FicheTarifArticle = nullptr;
    };
    E.Actualiser = &TFicheAffichageTarifArticle::Actualiser;
    E.Largeur = [](TFicheAffichageTarifArticle& F) { return F.GetLargeurListe(); };
    EnregistrerEcran(Table, std::move(E));
  }
}

QWidget* CreerVueTarifPrestation(QWidget* Panneau, int32_t IdPrestation) {
  TKOVABase* B = BaseCourante();
  // Without a base or a panel nothing is created and the caller receives nullptr.
  if (!B || !Panneau) return nullptr;
  auto* F = new TFicheAffichageTarifArticle();
  F->SetTableTarif(B->TableTarifPrestation.get());
  F->SetArticle(IdPrestation);
  // The whole form in the panel: freed with it, its main panel inside.
  AncrerPanneau(*F, *Panneau);
  // Still needed after the setters, which skip the refresh when a value is the one already held.
  F->Actualiser();
  return F;
}
