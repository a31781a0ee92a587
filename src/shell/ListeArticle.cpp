/*
 * Shows one list of the base's records in a modal window, where rows are picked, added, changed or
 * deleted according to a kind, Genre. TListeReference supplies the columns, texts and operations
 * of the kind; the form lays them out, paints the cells and hands the edits back to it. SetGenre
 * creates that list, so it has to come before the form is shown or used. Changes end in
 * Rafraichir, which makes the rows afresh, so a row pointer must not be kept across it.
 * GererListeArticle runs the form's whole life and puts the earlier choice back unless the user
 * validates.
 */
#include "shell/ListeArticle.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/ModeleExportICS.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Ressource.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"
#include "shell/AffCoffret.h"
#include "shell/AffReference.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeReference.h"
#include "shell/SaisieCompte.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieLibelle.h"
#include "shell/SaisieNaturePaiement.h"
#include "shell/SaisieSaison.h"
#include "shell/SaisieTarifParPersonne.h"
#include "shell/SelectionImage.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr int HauteurSelection = 52;
// Two rows of buttons: PanelPrincipalResize puts the second at 28 with a height of 22, so it ends
// at 50 of the 62 pixels. The first row alone ends at 4 + 22 = 26 and fits the 30 of the simple
// height.
constexpr int HauteurCommandes = 62;
constexpr int HauteurCommandesSimple = 30;  // without the button of the articles not in use
constexpr int HauteurFiche = 31;
constexpr int LargeurBarre = 16;  // the grid's vertical scroll bar
// The background of a partner's heading row of the gift boxes ($00A6FFFF).
const QColor FondPartenaire(0xFF, 0xFF, 0xA6);

TKOVASpeedButton* BoutonCommande(QWidget* Parent, const QString& Texte) {
  auto* B = new TKOVASpeedButton(Parent);
  B->SetCaption(Texte);
  B->SetFlat(true);
  B->setFont(PoliceSaisie(13, true));
  return B;
}

}  // namespace

TFicheListeArticle::TFicheListeArticle(QWidget* AOwner) : QDialog(AOwner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(PoliceSaisie());
  FondBlanc(this);

  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);
  PanelPrincipal = new QWidget(this);
  V->addWidget(PanelPrincipal);
  auto* VP = new QVBoxLayout(PanelPrincipal);
  VP->setContentsMargins(0, 0, 0, 0);
  VP->setSpacing(0);

  PanelSelection = new QWidget(PanelPrincipal);
  PanelSelection->setFixedHeight(HauteurSelection);
  auto* HS = new QHBoxLayout(PanelSelection);
  HS->setContentsMargins(8, 0, 8, 0);
  LabelSelection = new QLabel(QStringLiteral("Sélectionnez : "), PanelSelection);
  LabelSelection->setFont(PoliceSaisie(13, true));
  CBClasse = new QComboBox(PanelSelection);
  CBClasse->setFixedWidth(299);
  HS->addWidget(LabelSelection);
  HS->addWidget(CBClasse);
  HS->addStretch(1);
  VP->addWidget(PanelSelection);

  PanelListe = new QWidget(PanelPrincipal);
  ListeSelection = GrilleSelection(PanelListe, OG_Modification);
  VP->addWidget(PanelListe, 1);

  PanelCommande = new QWidget(PanelPrincipal);
  PanelCommande->setFixedHeight(HauteurCommandes);
  BtnAjouter = BoutonCommande(PanelCommande, QStringLiteral("Ajouter"));
  BtnSupprimer = BoutonCommande(PanelCommande, QStringLiteral("Supprimer"));
  BtnModifier = BoutonCommande(PanelCommande, QStringLiteral("Modifier..."));
  BtnNonUtile = BoutonCommande(PanelCommande, QStringLiteral("Supprimer les articles non utilisés (en rouge)"));
  VP->addWidget(PanelCommande);

  PanelFiche = new QWidget(PanelPrincipal);
  PanelFiche->setFixedHeight(HauteurFiche);
  auto* HF = new QHBoxLayout(PanelFiche);
  HF->setContentsMargins(2, 3, 2, 3);
  HF->setSpacing(2);
  BtnValider = BoutonFenetre(PanelFiche, QStringLiteral("Valider"), "COCHE_VERTE", mrOK);
  BtnAnnuler = BoutonFenetre(PanelFiche, QStringLiteral("Annuler"), "CROIX_ROUGE", mrAnnuler);
  BtnValider->setFixedSize(100, 25);
  BtnAnnuler->setFixedSize(100, 25);
  BtnAnnuler->SetCancel(true);
  HF->addStretch(1);
  HF->addWidget(BtnValider);
  HF->addWidget(BtnAnnuler);
  VP->addWidget(PanelFiche);

  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
  AppEvents = new TApplicationEvents(this);
  // The hook sees messages meant for other windows too; ToucheMessage sorts out those that concern
  // this form.
  AppEvents->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    ToucheMessage(Cible, Message, Handled);
  };

  // A command acts when the left button is released inside its button, so dragging out before
  // releasing cancels it. On a button 100 pixels wide, x = 99 still counts and x = 100 does not.
  auto Clic = [](TKOVASpeedButton* B, auto Action) {
    B->OnMouseUp = [B, Action](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
      if (Bouton == Qt::LeftButton && B->rect().contains(X, Y)) Action();
    };
  };
  Clic(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  Clic(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  Clic(BtnModifier, [this] { BtnModifierMouseUp(); });
  Clic(BtnNonUtile, [this] { BtnNonUtileMouseUp(); });
  // Qt emits activated on the user's choice only: the setCurrentIndex of Rafraichir does not come
  // back here and start another refresh.
  connect(CBClasse, &QComboBox::activated, this, [this](int i) { CBClasseSelect(i); });
  ListeSelection->SurSelection = [this](TKOVAListe*) { ListeSelectionSurSelection(); };
  ListeSelection->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int Colonne, int Ligne,
                                          int, int) { ListeSelectionSurDoubleClick(Colonne, Ligne); };
  // The four command buttons have no layout. The filter catches the panel's resizing, and
  // PanelPrincipalResize then places them.
  PanelCommande->installEventFilter(this);
  FormCreate();
}

// The key hook calls into this object, so it is switched off before the members go.
TFicheListeArticle::~TFicheListeArticle() { FormClose(); }

void TFicheListeArticle::FormCreate() {
  Genre = 0;
  Modifie = 0;
  SelectionMultiple = 0;
}

void TFicheListeArticle::FormClose() {
  if (AppEvents) AppEvents->Desactiver();
}

void TFicheListeArticle::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // Off, then on, so that showing the form again does not depend on the state the hook was left
  // in.
  AppEvents->Desactiver();
  AppEvents->Activer();
  CentrerSurEcran(*this);
}

// --- kind ------------------------------------------------------------------------------------------

void TFicheListeArticle::SetGenre(uint8_t AGenre) {
  Genre = AGenre;
  Liste = std::make_unique<TListeReference>(Genre);
  SelectionMultiple = Liste->SelectionMultiple() ? 1 : 0;
  ListeSelection->GenreSelection = SelectionMultiple ? TKOVAListe::Sel_MultiLigne : TKOVAListe::Sel_MonoLigne;
  PanelSelection->setVisible(Liste->AvecSelectionClasse());
  setWindowTitle(U8(Liste->Caption()));
  BtnNonUtile->SetCaption(U8(Liste->CaptionNonUtile()));
  BtnNonUtile->setVisible(Liste->BoutonNonUtileVisible());
  // Set before Dimensionner below, which reads this height back when it adds up the window.
  PanelCommande->setFixedHeight(Liste->BoutonNonUtileVisible() ? HauteurCommandes : HauteurCommandesSimple);
  if (Liste->AvecSelectionClasse())
    if (TKOVABase* B = BaseCourante()) {
      TListeCombo Lignes;
      B->TableClasseCompte->RemplirCombo(Lignes);
      RemplirComboBox(*CBClasse, Lignes);
    }
  // The order counts: the rows are filled before the grid gets their table, the widths are
  // measured on those rows, the window is sized from the widths and the visible panels, and the
  // buttons are set last from the selection.
  Liste->Remplir();
  ConstruireColonnes();
  ListeSelection->SetTable(Liste->Table());
  AjusterColonnes();
  Dimensionner();
  Actualiser();
}

// To be called before SetGenre: the window's size is fixed there, and the height of this panel is
// counted only when it is shown.
void TFicheListeArticle::SetAvecCommandes(bool Avec) { PanelCommande->setVisible(Avec); }

void TFicheListeArticle::ConstruireColonnes() {
  ListeSelection->SupprimerColonnes();
  const auto& Colonnes = Liste->Colonnes();
  for (size_t c = 0; c < Colonnes.size(); ++c) {
    const TColonneListe& C = Colonnes[c];
    // Left empty for a column whose action is not Saisie: such a column is given no edit function,
    // and its changes go through the double click.
    TEditionColonne Modification;
    if (C.Action == TActionColonne::Saisie)
      Modification = [this](TKOVAListe*, const QRect& R, int Co, int Li, int, int, bool& Continuer) {
        // One cell at a time: the edit does not go on to the next row.
        Continuer = false;
        ModifierCellule(R, Co, Li);
      };
    // The functions capture the form and look up Liste when they run, so Rafraichir can make the
    // rows afresh without building the columns again.
    ListeSelection->AjouterColonne(
        U8(C.Titre), QString(), C.Largeur, C.Largeur, 0,
        [this](TKOVAListe*, const QRect& R, int Co, int Li) { DessinerEntete(R, Co, Li); }, {},
        [this](TKOVAListe*, const QRect& R, int Co, int Li) { DessinerCellule(R, Co, Li); }, {}, {},
        std::move(Modification));
  }
  // One heading row, or two when the columns are grouped: DessinerEntete then writes the group
  // titles in row 0 and the column titles below.
  ListeSelection->SetNombreLignesFixes(Liste->LignesEntete());
  for (int r = 0; r < Liste->LignesEntete(); ++r) ListeSelection->SetHauteurLigne(r, HauteurLigne);
}

// A column of names or labels as wide as its widest text, a label column's
// limit at most, never narrower than it was made; the window follows.
void TFicheListeArticle::AjusterColonnes() {
  const TTableArticle* T = Liste->Table();
  if (!T) return;
  const auto& Colonnes = Liste->Colonnes();
  for (size_t c = 0; c < Colonnes.size(); ++c) {
    const TColonneListe& C = Colonnes[c];
    // Only left-aligned text is measured. The other alignments, the pictures and the colours keep
    // the width they were made with.
    if (C.Alignement != 0 || C.Action == TActionColonne::Image || C.Action == TActionColonne::Couleur) continue;
    std::vector<QString> Textes;
    // The test on Genre comes before the cast, which is valid for the rows of the gift boxes
    // alone.
    for (const TKOVAArticle* a : T->Articles)
      // A partner's heading is written across the row.
      if (Genre != GenreCoffrets || !static_cast<const TAffSelectionCoffret*>(a)->Partenaire)
        Textes.push_back(VersQString(Liste->Texte(a, static_cast<int>(c))));
    ListeSelection->AjusterColonneTextes(static_cast<int>(c), Textes, C.Largeur);
  }
}

void TFicheListeArticle::Dimensionner() {
  TKOVAListe* L = ListeSelection;
  const int Bordure = L->LargeurBordure();
  const QScreen* Ecran = screen() ? screen() : QGuiApplication::primaryScreen();
  const int HauteurEcran = Ecran ? Ecran->availableGeometry().height() : 768;
  // isVisibleTo and not isVisible: this runs before the window is shown, when isVisible would be
  // false for both panels and their heights would be left out.
  const int Selection = PanelSelection->isVisibleTo(this) ? HauteurSelection : 0;
  const int Commandes = PanelCommande->isVisibleTo(this) ? PanelCommande->height() : 0;
  // The rows the screen has room for, with 80 pixels kept free. For a height of 768, both panels
  // (52 and 62), a border of 1 and rows of 20, (768 - 52 - 62 - 31 - 2 - 80) / 20 gives 27.
  const int Place = (HauteurEcran - Selection - Commandes - HauteurFiche - 2 * Bordure - 80) / HauteurLigne;
  // A short list is padded to LignesMinimum, a long one is cut to the screen and scrolls. The
  // minimum wins over the screen.
  const int Lignes = std::max(LignesMinimum, std::min(L->NombreLignes(), Place));
  // All columns visible, beside the scroll bar when the rows do not fit.
  const int Largeur = L->LargeurTotale() + (L->NombreLignes() > Lignes ? LargeurBarre : 0);
  // The same sum the other way round: 10 rows of 20 with both panels and a border of 1 make 2 + 2
  // + 200 + 52 + 62 + 31 = 349.
  const int Hauteur = 2 * Bordure + 2 + Lignes * HauteurLigne + Selection + Commandes + HauteurFiche;
  // Its title whole too (a reference list's name may be long).
  setFixedSize(std::max({Largeur, 310, LargeurTitreFenetre(*this)}), Hauteur);
}

// --- rows and states -----------------------------------------------------------------------------

void TFicheListeArticle::Actualiser() {
  ListeSelection->Actualiser(true);
  // The commands act on the stored table's selection: it is the row shown
  // chosen (the currencies choose the base's own when filled).
  if (ListeSelection->NombreLignesSelectionnees() > 0) Liste->ReporterSelection();
  // After ReporterSelection, which can change what ModificationPossible answers.
  ActualiserCommandes();
}

void TFicheListeArticle::Rafraichir() {
  // A dialog may have chosen another account class: the combo follows.
  if (Liste->AvecSelectionClasse())
    if (TKOVABase* B = BaseCourante(); B && B->TableClasseCompte->ClasseSelectionnee())
      CBClasse->setCurrentIndex(B->TableClasseCompte->Position(B->TableClasseCompte->ClasseSelectionnee(), 0, false));
  // Row pointers taken before this call are not to be used after it; callers that still need a row
  // find it again by its record's Id. The columns and the window keep the size SetGenre gave them.
  Liste->Remplir();
  // The stored tables shown as they are may have gained or lost rows.
  ListeSelection->SetTable(Liste->Table());
  Actualiser();
}

namespace {

// Whether the entry dialog that adding to (or changing) a list of that kind
// opens is built: a dialog of another folder (ServicesEcrans).
bool SaisieDisponible(uint8_t Genre, bool Ajout) {
  // This tells only whether a dialog is there to open. Whether the kind or the selected row may be
  // changed at all is for ModificationPossible, which ActualiserCommandes combines with it.
  const TServicesEcrans& S = ServicesEcrans();
  switch (Genre) {
    // A new rate or bank account is made first, its dialog then.
    case GenreTVA: return !Ajout ? bool(S.SaisirTVA) : true;
    case GenreComptesBancaires: return !Ajout ? bool(S.SaisirCompteBancaire) : true;
    case GenreExercices: return bool(S.SaisirExercice);
    case GenreDevises: return bool(S.SaisirDevise);
    case GenreModelesICS: return bool(S.ExecuterSaisieModeleExportICS);
    // Statements need the service for adding only: changing a bank statement just renames it,
    // through ModifierLibelle.
    case GenreRelevesTVA: return !Ajout || bool(S.SaisirReleveTVA);
    case GenreRelevesBancaires: return !Ajout || bool(S.SaisirReleveBancaire);
    default: return true;
  }
}

// A command whose dialog is not built is disabled and says so.
void Disponible(QWidget* Bouton, bool Possible, bool EcranPresent) {
  Bouton->setEnabled(Possible && EcranPresent);
  const QString Indication = EcranPresent ? QString() : QString::fromUtf8(TexteEcranAbsent);
  // The status tip records what was written last. While it has not changed, a tool tip set
  // elsewhere is left alone.
  if (Bouton->statusTip() != Indication) {
    Bouton->setStatusTip(Indication);
    Bouton->setToolTip(Indication);
  }
}

}  // namespace

void TFicheListeArticle::ActualiserCommandes() {
  // The count comes from the grid, so it has to be up to date before this runs: Actualiser
  // refreshes the grid first.
  const bool Choix = ListeSelection->NombreLignesSelectionnees() > 0;
  // The gift boxes are only picked.
  Disponible(BtnAjouter, Genre != GenreCoffrets, SaisieDisponible(Genre, true));
  Disponible(BtnModifier, Choix && Liste && Liste->ModificationPossible(), SaisieDisponible(Genre, false));
  BtnSupprimer->setEnabled(Choix);
  // The Enter key follows this state too: ToucheMessage validates only while the button is
  // enabled.
  BtnValider->setEnabled(Choix);
}

void TFicheListeArticle::Change() {
  // It stays 1 for the rest of the form's life, even if the user then cancels: cancelling gives
  // back the choice, not the records.
  Modifie = 1;
  Rafraichir();
}

void TFicheListeArticle::ListeSelectionSurSelection() {
  // The commands look for the selected record in the base's tables (TVASelectionnee,
  // PremierSelectionne), not in the grid, so the selection is carried over before the buttons are
  // set.
  Liste->ReporterSelection();
  // A heading row taken out of the choice leaves the grid too.
  if (SelectionMultiple) ListeSelection->Actualiser(false);
  ActualiserCommandes();
}

// --- painting ----------------------------------------------------------------------------------------

void TFicheListeArticle::DessinerEntete(const QRect& Rect, int Colonne, int Ligne) {
  TKOVAListe* S = ListeSelection;
  const auto& Colonnes = Liste->Colonnes();
  if (Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  const TColonneListe& C = Colonnes[static_cast<size_t>(Colonne)];
  QPainter* P = S->Canvas();
  // With four columns in the groups none, G, G, H, the cell of column 2 walks left to De = 1 and
  // stops right at A = 2. It centres G over columns 1 and 2 and shows the part that falls in its
  // own rectangle.
  if (Liste->LignesEntete() == 2 && Ligne == 0) {
    // The group's title centred across its columns, each cell writing its
    // part; the lines between them are hidden.
    int De = Colonne, A = Colonne;
    while (De > 0 && Colonnes[static_cast<size_t>(De - 1)].Groupe == C.Groupe) --De;
    while (A + 1 < static_cast<int>(Colonnes.size()) && Colonnes[static_cast<size_t>(A + 1)].Groupe == C.Groupe) ++A;
    // Paints over the dividing line on the cell's left, except in the group's first column.
    // Neighbouring columns without a group are joined in the same way and then left without text.
    if (P && Colonne > De) P->fillRect(QRect(Rect.left() - 1, Rect.top(), 1, Rect.height()), P->brush());
    if (!P || !C.Groupe) return;
    P->save();
    // One pixel more on the left, over the line just hidden, so that the title is not cut there.
    // The save and restore around it keep the clip from reaching the next cells.
    P->setClipRect(Rect.adjusted(-1, 0, 0, 0));
    S->EcrireTexte(U8(C.Groupe), S->RectangleColonnes(Rect, De, A), 2, 1, true);
    P->restore();
    return;
  }
  switch (C.Entete) {
    case TEnteteColonne::Information:
    case TEnteteColonne::Palette: {
      const QPixmap Image = GlypheProgramme(C.Entete == TEnteteColonne::Information ? QStringLiteral("INFORMATION")
                                                                                    : QStringLiteral("PALETTE"));
      QRect Cible;
      CentrerImage(Rect, Image, Cible);
      S->DessinerImage(Image, Cible, false);
      break;
    }
    default: S->EcrireTexte(U8(C.Titre), Rect, 2, 1, true); break;
  }
}

void TFicheListeArticle::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  TKOVAListe* S = ListeSelection;
  QPainter* P = S->Canvas();
  // Ligne excludes the heading rows and ArticleLigne includes them: with two heading rows, Ligne 0
  // is grid row 2.
  const TKOVAArticle* L = S->ArticleLigne(Ligne + S->NombreLignesFixes());
  const auto& Colonnes = Liste->Colonnes();
  if (!P || !L || Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  const TColonneListe& C = Colonnes[static_cast<size_t>(Colonne)];
  switch (C.Action) {
    case TActionColonne::Image: {
      // The casts hold only for the payment natures. For another kind N stays null, the icon is
      // null and the cell remains empty.
      const auto* N = Genre == GenreNatures
                          ? static_cast<TTableAffNature&>(*Liste->TableAff).Nature(static_cast<const TAffNature*>(L))
                          : nullptr;
      const QPixmap Icone = N ? IconeNature(N->Icone) : QPixmap();
      if (Icone.isNull()) return;
      QRect Cible;
      CentrerImage(Rect, Icone, Cible);
      S->DessinerImage(Icone, Cible, false);
      return;
    }
    case TActionColonne::Couleur: {
      const int32_t Couleur = static_cast<const TAffSaison*>(L)->GetCouleur();
      // clNone means no colour, so the cell keeps its background. The fill stays one pixel inside
      // so that the grid's lines show.
      if (static_cast<TCouleur>(Couleur) != clNone) P->fillRect(Rect.adjusted(1, 1, -1, -1), VersQColor(Couleur));
      return;
    }
    default: break;
  }
  QFont Police = S->font();
  if (Genre == GenreCoffrets && static_cast<const TAffSelectionCoffret*>(L)->Partenaire) {
    // A partner's heading: its name in bold across the row, each cell
    // painting its slice of it.
    P->fillRect(Rect, FondPartenaire);
    // Covers the dividing line on the left, so that the heading looks like one band; column 0 has
    // no neighbour to join.
    if (Colonne != 0) P->fillRect(QRect(Rect.left() - 1, Rect.top(), 1, Rect.height()), FondPartenaire);
    Police.setBold(true);
    // From here to the end of the block, Ligne is the rectangle of the whole row and hides the row
    // number of the same name.
    const QRect Ligne = S->RectangleColonnes(Rect, 0, static_cast<int>(Colonnes.size()) - 1);
    P->save();
    P->setClipRect(Rect);
    P->setFont(Police);
    P->setPen(Qt::black);
    S->EcrireTexte(VersQString(Liste->Texte(L, 0)), Ligne, 0, 1, true);
    P->restore();
    return;
  }
  P->setFont(Police);
  // Red takes both: a column marked Rouge and a row for which EnRouge answers true.
  P->setPen(C.Rouge && Liste->EnRouge(L) ? QColor(Qt::red) : QColor(Qt::black));
  S->EcrireTexte(VersQString(Liste->Texte(L, Colonne)), Rect, C.Alignement, 1, true);
}

// --- editing -----------------------------------------------------------------------------------------

void TFicheListeArticle::ModifierCellule(const QRect& Rect, int Colonne, int Ligne) {
  TKOVAListe* S = ListeSelection;
  const TKOVAArticle* L = S->ArticleLigne(Ligne + S->NombreLignesFixes());
  if (!L) return;
  // The cell's whole text: what is not shown to the editor would be lost
  // with the edit (an account's label holds 120 characters).
  QString Texte = VersQString(Liste->Texte(L, Colonne));
  const TKOVAArticle* Article = Liste->Article(L);
  // The text comes back later, when L may have been destroyed by a refill. The function therefore
  // keeps the record's Id, or -1 for a row without a record, which is then found by its position.
  S->SaisirTexte(Rect, Texte, false, QString(),
                 [this, Colonne, Ligne, Id = Article ? Article->Id : -1](const QString& Saisi) {
                   ValiderCellule(Colonne, Ligne, Id, Saisi);
                 });
}

void TFicheListeArticle::ValiderCellule(int Colonne, int Ligne, int32_t Id, const QString& Texte) {
  TKOVAListe* S = ListeSelection;
  // The row again, by its record when it has one: the rows may be made
  // afresh while the editor is open.
  const TKOVAArticle* L = Id < 0 ? S->ArticleLigne(Ligne + S->NombreLignesFixes()) : nullptr;
  for (int r = S->NombreLignesFixes(); r < S->NombreLignes() && !L && Id >= 0; ++r)
    if (const TKOVAArticle* A = Liste->Article(S->ArticleLigne(r)); A && A->Id == Id) L = S->ArticleLigne(r);
  // The edit is dropped without a refresh when the record has gone meanwhile or when ModifierTexte
  // answers false. Past this line a refill follows, and L is no longer valid.
  if (!L || !Liste->ModifierTexte(L, Colonne, DepuisQString(Texte))) return;
  // The bank accounts' own texts mark the base, which ModifierTexte did.
  if (Genre == GenreComptesBancaires)
    Rafraichir();
  else
    Change();
  // The rows go in code order: a new code may move the record's row, and
  // Tab goes on along the row it is in now.
  for (int r = S->NombreLignesFixes(); r < S->NombreLignes(); ++r)
    if (const TKOVAArticle* A = Liste->Article(S->ArticleLigne(r)); A && A->Id == Id) {
      // If the record went from row 3 to row 5, the edited cell follows it to 5. A negative Ligne
      // means that no cell is being edited, and it is left so.
      if (S->CelluleEditee.Ligne >= 0) S->CelluleEditee.Ligne = r;
      break;
    }
}

void TFicheListeArticle::ListeSelectionSurDoubleClick(int Colonne, int Ligne) {
  const auto& Colonnes = Liste->Colonnes();
  if (Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  // The grid gives its own row number, heading included, while the Choisir methods expect a data
  // row and add the heading back: under one heading row, grid row 1 becomes 0. BasculerDestination
  // is given the article itself, so it uses Ligne as it is.
  const int Donnee = Ligne - ListeSelection->NombreLignesFixes();
  switch (Colonnes[static_cast<size_t>(Colonne)].Action) {
    case TActionColonne::Image: ChoisirIcone(Donnee); break;
    case TActionColonne::Destination:
      if (Liste->BasculerDestination(ListeSelection->ArticleLigne(Ligne))) Change();
      break;
    case TActionColonne::Taux: ChoisirTaux(Donnee); break;
    case TActionColonne::CompteTVA: ChoisirCompteTVA(Donnee); break;
    case TActionColonne::Couleur: ChoisirCouleur(Donnee); break;
    // This works on the selected record, not on the row clicked.
    case TActionColonne::Modifier: ModifierArticle(); break;
    case TActionColonne::Valider:
      // A double click closes the window only if at least one box is chosen. On a partner's
      // heading with nothing else selected, the window stays open.
      if (!static_cast<TTableAffSelectionCoffret&>(*Liste->TableAff).CoffretsSelectionnes().empty()) done(mrOK);
      break;
    default: break;
  }
}

void TFicheListeArticle::ChoisirIcone(int Ligne) {
  const TKOVAArticle* L = ListeSelection->ArticleLigne(Ligne + ListeSelection->NombreLignesFixes());
  const TNaturePaiement* N =
      L && Genre == GenreNatures
          ? static_cast<TTableAffNature&>(*Liste->TableAff).Nature(static_cast<const TAffNature*>(L))
          : nullptr;
  if (!N) return;
  // The picker opens on the nature's picture; validated on it again, it
  // writes nothing.
  const QImage Avant = BMPVersImage(N->Icone);
  QImage Image = Avant;
  if (!SelectionnerImage(Image, 20, 20, 1, 1) || MemeImage(Image, Avant)) return;
  // A null picture is stored as an empty string, which removes the icon. Another is brought to 16
  // x 16 without keeping its proportions: a 32 x 16 picture is squeezed to half its width.
  if (Liste->FixerIcone(L, Image.isNull() ? std::string() : ImageVersBMP(Image.scaled(16, 16)))) Change();
}

void TFicheListeArticle::ChoisirTaux(int Ligne) {
  const auto* L =
      static_cast<const TAffTVA*>(ListeSelection->ArticleLigne(Ligne + ListeSelection->NombreLignesFixes()));
  const TTVA* T = L ? L->TVA() : nullptr;
  if (!T) return;
  // A copy is edited, so cancelling leaves the rate as it was; FixerTaux does the writing.
  int32_t Taux = T->Taux();
  if (ModifierMontant("Taux TVA : ", Taux) && Liste->FixerTaux(L, Taux)) Change();
}

void TFicheListeArticle::ChoisirCompteTVA(int Ligne) {
  const TKOVAArticle* L = ListeSelection->ArticleLigne(Ligne + ListeSelection->NombreLignesFixes());
  TKOVABase* B = BaseCourante();
  if (!L || !B) return;
  // The Id is kept, not the row: the nested list of accounts can change the base, and the rows are
  // filled again after it.
  const int32_t IdTVA = static_cast<const TAffTVA*>(L)->IdTVA;
  B->TableClasseCompte->SelectionnerClasse(3);  // the class whose Id is 4
  bool ModifieComptes = false;
  // A second form of this same class runs inside this one, on the accounts and with its commands
  // shown. What it changed counts as a change here even when it was cancelled, hence the separate
  // flag.
  const bool Valide = GererListeArticle(GenreComptes, ModifieComptes, true);
  if (ModifieComptes) Modifie = 1;
  // The row may have gone with a refill: the rate is found again.
  Liste->Remplir();
  const TKOVAArticle* Ligne2 = static_cast<TTableAffTVA&>(*Liste->TableAff).LigneDe(IdTVA);
  // The nested list hands its choice back as the stored selection of the accounts. If it was
  // cancelled, GererListeArticle has already restored the earlier one.
  const TCompte* Compte = B->TableCompte->CompteSelectionne(0);
  if ((Valide || ModifieComptes) && Compte && Liste->FixerCompteTVA(Ligne2, Compte))
    Change();
  else
    Rafraichir();
}

void TFicheListeArticle::ChoisirCouleur(int Ligne) {
  const auto* L =
      static_cast<const TAffSaison*>(ListeSelection->ArticleLigne(Ligne + ListeSelection->NombreLignesFixes()));
  // A row without a season has no colour to set.
  if (!L || !L->Saison()) return;
  ColorDialog1->setCurrentColor(VersQColor(static_cast<TCouleur>(L->GetCouleur())));
  if (ColorDialog1->exec() != QDialog::Accepted) return;
  if (Liste->FixerCouleur(L, static_cast<int32_t>(DepuisQColor(ColorDialog1->currentColor())))) Change();
}

// --- commands ----------------------------------------------------------------------------------------

void TFicheListeArticle::BtnAjouterMouseUp() { AjouterArticle(); }

void TFicheListeArticle::AjouterArticle() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  const TServicesEcrans& S = ServicesEcrans();
  // Some kinds give this to their dialog, to be called when an entry is validated; others set
  // Modifie themselves once the record is made. The Rafraichir after the switch serves both.
  auto Suivi = [this] { Change(); };
  switch (Genre) {
    case GenreNatures: {
      TFicheSaisieNaturePaiement D(this);
      D.SurValidation = [Suivi](QObject*) { Suivi(); };
      D.Ajouter();
      break;
    }
    case GenreComptes: {
      TFicheSaisieCompte D(this);
      D.SurValidation = [Suivi](QObject*) { Suivi(); };
      D.AjouterCompte();
      break;
    }
    case GenreTVA: {
      // The rate exists before its dialog opens. It is selected before Change, so that the
      // refreshed list shows it chosen, and it remains as made when no dialog is installed.
      TTVA* T = B->TableTVA->AjouterTVA();
      if (!T) break;
      B->SetModifie(false);
      B->TableTVA->SelectionnerSeul(T->Id);
      Change();
      if (S.SaisirTVA) S.SaisirTVA(T, true, Suivi);
      break;
    }
    case GenreSaisons: {
      TFicheSaisieSaison D(this);
      D.SurValidation = [Suivi](QObject*) { Suivi(); };
      D.Ajouter();
      break;
    }
    case GenreStatuts: {
      std::string Nom;
      // The order of the tests is the order of the work: the tax is created only once a name has
      // been accepted, and Modifie is set only if the creation succeeded.
      if (SaisirLibelle("Nouvelle taxe", Nom, false) && Liste->CreerStatut(Nom)) Modifie = 1;
      break;
    }
    case GenreExercices: {
      std::string Libelle;
      TJour Debut = 0, Fin = 0;
      // Proposes the name and the dates that the dialog opens with. The exercise is created
      // afterwards, from the values as the user left them.
      Liste->ProposerExercice(Libelle, Debut, Fin);
      if (S.SaisirExercice && S.SaisirExercice(Libelle, Debut, Fin) && Liste->CreerExercice(Libelle, Debut, Fin))
        Modifie = 1;
      break;
    }
    case GenreDevises: {
      std::string Symbole, Nom;
      if (S.SaisirDevise && S.SaisirDevise("Ajouter : ", Symbole, Nom) && Liste->CreerDevise(Symbole, Nom)) Modifie = 1;
      break;
    }
    case GenreModelesICS: {
      // The dialog works on a stored model, so one is made first. If the dialog is refused or not
      // installed, the model is taken out again and M must not be used any more.
      TModeleExportICS* M = B->TableModeleExportICS->AjouterModele();
      if (!M) break;
      if (S.ExecuterSaisieModeleExportICS && S.ExecuterSaisieModeleExportICS("Ajouter un modèle :", *M)) {
        B->TableModeleExportICS->SelectionnerSeul(M->Id);
        B->SetModifie(false);
        Modifie = 1;
      } else {
        B->TableModeleExportICS->Supprimer(M);
      }
      break;
    }
    case GenreGenresHebergement: {
      std::string Nom;
      if (SaisirLibelle("Nouveau genre", Nom, false) && Liste->CreerGenre(Nom)) Modifie = 1;
      break;
    }
    case GenreRelevesTVA: {
      // Fin starts from Debut, already set to its left, so the period first proposed is a single
      // day.
      TJour Debut = B->TableReleveTVA->DebutProchainReleve(), Fin = Debut;
      if (S.SaisirReleveTVA && S.SaisirReleveTVA(Debut, Fin) && Liste->CreerReleves(Debut, Fin)) Modifie = 1;
      break;
    }
    case GenreComptesBancaires: {
      // Like a new rate, the account is stored and shown before its dialog opens, and the dialog
      // then calls back to mark the base and refresh.
      TCompteBancaire* C = B->TableCompteBancaire->AjouterCompteBancaire();
      if (!C) break;
      B->SetModifie(false);
      Change();
      if (S.SaisirCompteBancaire)
        S.SaisirCompteBancaire(C, false, [this, B] {
          B->SetModifie(false);
          Change();
        });
      break;
    }
    case GenreRelevesBancaires: {
      // For the default bank account, nothing without one.
      const TCompteBancaire* C = B->CompteBancaireDefaut();
      if (!C) break;
      TJour Debut = B->TableReleveBancaire->DebutProchainReleve(C->Id), Fin = Debut;
      if (S.SaisirReleveBancaire && S.SaisirReleveBancaire(Debut, Fin) && Liste->CreerReleves(Debut, Fin)) Modifie = 1;
      break;
    }
    case GenreNiveaux: {
      // The dialog's result is not read: the number of rates tells whether something was added or
      // removed, for example 3 before and 4 after. The inner block ends the dialog before the
      // second count.
      const int Avant = B->TableTarifParPersonne->Nombre();
      {
        TFicheSaisieTarifParPersonne D(this);
        D.exec();
      }
      if (B->TableTarifParPersonne->Nombre() != Avant) Modifie = 1;
      break;
    }
    default: return;
  }
  // Done after a cancelled entry too, since a dialog may have chosen another account class in the
  // meantime.
  Rafraichir();
}

void TFicheListeArticle::BtnModifierMouseUp() {
  if (BtnModifier->isEnabled()) ModifierArticle();
}

void TFicheListeArticle::ModifierArticle() {
  TKOVABase* B = BaseCourante();
  // Checked again here because a double click gets here without passing by the button's state.
  if (!B || !Liste->ModificationPossible()) return;
  const TServicesEcrans& S = ServicesEcrans();
  auto Suivi = [this] { Change(); };
  switch (Genre) {
    case GenreNatures: {
      // Without a selected nature, no dialog opens and the list is not filled again.
      if (!B->TableNaturePaiement->NatureSelectionnee(0)) return;
      TFicheSaisieNaturePaiement D(this);
      D.SurValidation = [Suivi](QObject*) { Suivi(); };
      D.Modifier();
      break;
    }
    case GenreComptes: {
      TFicheSaisieCompte D(this);
      D.SurValidation = [Suivi](QObject*) { Suivi(); };
      D.ModifierCompte();
      break;
    }
    case GenreTVA: {
      TTVA* T = B->TableTVA->TVASelectionnee(0);
      if (T && S.SaisirTVA) S.SaisirTVA(T, false, Suivi);
      break;
    }
    case GenreSaisons: {
      TFicheSaisieSaison D(this);
      D.SurValidation = [Suivi](QObject*) { Suivi(); };
      D.Modifier();
      break;
    }
    case GenreStatuts:
    case GenreGenresHebergement: {
      // Taxes and accommodation genres are both TRessource records, so one case renames either;
      // only the dialog's title differs.
      const auto* R = static_cast<TRessource*>(Liste->PremierSelectionne());
      if (!R) return;
      std::string Nom = R->Nom;
      // Written on "Valider": refused, the dialog stays open on what was
      // typed.
      if (ModifierLibelle(Genre == GenreStatuts ? "Modifier" : "Modifier :", Nom,
                          [this](const std::string& Texte) { return Liste->RenommerSelection(Texte); }))
        Modifie = 1;
      break;
    }
    case GenreExercices: {
      const TExercice* E = B->TableExercice->ExerciceSelectionneN(0);
      if (!E) return;
      // Copies are edited, and the record changes only through ModifierExercice once the dialog
      // has been accepted.
      std::string Libelle = E->Libelle;
      TJour Debut = E->Debut, Fin = E->Fin;
      if (S.SaisirExercice && S.SaisirExercice(Libelle, Debut, Fin) && Liste->ModifierExercice(Libelle, Debut, Fin))
        Modifie = 1;
      break;
    }
    case GenreDevises: {
      const TDevise* D = B->TableDevise->DeviseSelectionnee(0);
      if (!D) return;
      std::string Symbole = D->Symbole, Nom = D->Nom;
      if (S.SaisirDevise && S.SaisirDevise("Modifier : ", Symbole, Nom) && Liste->ModifierDevise(Symbole, Nom))
        Modifie = 1;
      break;
    }
    case GenreComptesBancaires: {
      TCompteBancaire* C = B->CompteBancaireCourant();
      if (C && S.SaisirCompteBancaire) S.SaisirCompteBancaire(C, true, Suivi);
      break;
    }
    case GenreRelevesBancaires: {
      const auto* R = static_cast<const TReleveBancaire*>(Liste->PremierSelectionne());
      if (!R) return;
      std::string Libelle = R->Libelle;
      if (ModifierLibelle("Modifier : ", Libelle,
                          [this](const std::string& Texte) { return Liste->RenommerReleveBancaire(Texte); }))
        Modifie = 1;
      break;
    }
    case GenreModelesICS: {
      TModeleExportICS* M = B->TableModeleExportICS->GetModeleSelectionne(0);
      // Here the dialog is given the stored model itself and not copies, so nothing remains to be
      // written afterwards but the mark on the base.
      if (M && S.ExecuterSaisieModeleExportICS && S.ExecuterSaisieModeleExportICS("Modifier :", *M)) {
        B->SetModifie(false);
        Modifie = 1;
      }
      break;
    }
    default: return;
  }
  Rafraichir();
}

void TFicheListeArticle::BtnSupprimerMouseUp() {
  // When SupprimerArticle answers false, neither Modifie nor the rows are touched.
  if (Liste->SupprimerArticle()) Change();
}

void TFicheListeArticle::BtnNonUtileMouseUp() {
  if (Liste->SupprimerNonUtilises()) Change();
}

// The index is ignored: ComboSelectionClasse reads the combo when it really runs. If the combo
// goes from 2 to 5 while a cell is still being edited, class 5 is the one selected.
void TFicheListeArticle::CBClasseSelect(int) { ComboSelectionClasse(); }

void TFicheListeArticle::ComboSelectionClasse() {
  // Another class fills the list again: a cell of it being typed (the combo
  // turned by the wheel meanwhile) ends first, keeping its text.
  if (AttendreEditionGrille(this, [this] { ComboSelectionClasse(); }, this)) return;
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The combo's position is used as the rank in ClasseTriee, so the combo has to list the classes
  // in that same order.
  if (TClasseCompte* C = B->TableClasseCompte->ClasseTriee(CBClasse->currentIndex()))
    B->TableClasseCompte->SelectionnerSeul(C->Id);
  Rafraichir();
}

// --- layout and keys ---------------------------------------------------------------------------------

void TFicheListeArticle::PanelPrincipalResize() {
  // Buttons of 100 with gaps of 2: they start at 2, 104 and 206.
  BtnAjouter->setGeometry(2, 4, 100, 22);
  BtnSupprimer->setGeometry(104, 4, 100, 22);
  if (BtnModifier->isVisibleTo(PanelCommande)) BtnModifier->setGeometry(206, 4, 100, 22);
  // The second row takes the panel's width less 2 on each side, 296 for a panel of 300; the floor
  // of 10 keeps the width positive.
  BtnNonUtile->setGeometry(2, 28, std::max(10, PanelCommande->width() - 4), 22);
}

bool TFicheListeArticle::eventFilter(QObject* Objet, QEvent* E) {
  // The event is only observed: it still goes on to the base class and to the panel.
  if (Objet == PanelCommande && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QDialog::eventFilter(Objet, E);
}

void TFicheListeArticle::ToucheMessage(QObject* Cible, QEvent* Message, bool& Handled) {
  if (Message->type() != QEvent::KeyPress || !Cible->isWidgetType()) return;
  // Keys of this window only, while it is the active one and no cell is
  // being edited (the cell editor has its own Enter and Esc).
  if (static_cast<QWidget*>(Cible)->window() != this || !isVisible() || ListeSelection->Editeur) return;
  // While another modal window is open above this one, such as the accounts opened from a rate,
  // Enter and Esc belong to that window.
  if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != this) return;
  switch (static_cast<QKeyEvent*>(Message)->key()) {
    case Qt::Key_Escape:
      Handled = true;
      done(mrAnnuler);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is taken even when Valider is disabled, so that no other widget acts on it.
      Handled = true;
      if (BtnValider->isEnabled()) done(mrOK);
      break;
    default: break;
  }
}

void TFicheListeArticle::keyPressEvent(QKeyEvent* E) {
  // Enter and Esc are the key hook's; the dialog's own handling would close
  // the form a second way.
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter || E->key() == Qt::Key_Escape) {
    // Accepted without action, so that the key stops here and does not travel on to a parent
    // widget.
    E->accept();
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- entry points --------------------------------------------------------------------------------------

bool GererListeArticle(TFicheListeArticle*& Fiche, uint8_t Genre, bool& Modifie, bool AvecCommandes) {
  // Fiche is the caller's own pointer: it gives access to the form while exec runs and is null
  // again on return.
  Fiche = new TFicheListeArticle(FenetreActive());
  // Before SetGenre, which fixes the window's height with or without the commands.
  Fiche->SetAvecCommandes(AvecCommandes);
  // The caller's choice, before the list fills (the currencies then
  // choose the base's own).
  const std::vector<int32_t> ChoixAvant = TListeReference(Genre).Choix();
  Fiche->SetGenre(Genre);
  const int Resultat = Fiche->exec();
  // Read while the form still exists, and whatever the result: records changed before cancelling
  // stay changed, and the caller has to know.
  Modifie = Fiche->Modifie != 0;
  // Annuler, Esc and the close box choose nothing: the stored selection
  // (which is the choice, and for some kinds the current one) as it was.
  if (Resultat != mrOK) Fiche->Liste->RendreChoix(ChoixAvant);
  // Its modal loop is over and nothing of it is on the stack: it goes now,
  // before a later loop could reach it.
  delete Fiche;
  Fiche = nullptr;
  return Resultat == mrOK;
}

// For callers that have no need to reach the form while it is open.
bool GererListeArticle(uint8_t Genre, bool& Modifie, bool AvecCommandes) {
  TFicheListeArticle* Fiche = nullptr;
  return GererListeArticle(Fiche, Genre, Modifie, AvecCommandes);
}
