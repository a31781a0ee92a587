/*
 * Runs the service packages screen: a sortable multiple-selection list on the left and, on the
 * right, the rates or the links of one of the selected packages. ReporterSelection copies the
 * selected rows into the base's package table, then a refresh sets the buttons, the navigation bar
 * and the right-hand view. Position is an index among the selected rows, not a row number. Remplir
 * reloads the rows and the price day, while Actualiser only brings the surroundings into line, so
 * a change to the packages needs Remplir as well.
 */
#include "sales/articles/ListeForfaitPrestation.h"

#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/ForfaitPrestation.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/TarifCompose.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/articles/LienForfait.h"
#include "sales/articles/ListeTarifArticle.h"
#include "sales/articles/SaisieArticle.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeForfaitPrestation = 30510000;

// The screen refreshed through the display form when it shows it (the
// rates view beside it too), else on its own.
void ActualiserEcranForfaitPrestation(TFicheListeForfaitPrestation& F) {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  if (A && A->EstAffiche(TagListeForfaitPrestation))
    TFrameListeRessourcePrix::ActualiserVueParente();
  else
    F.Actualiser();
}
constexpr int HauteurTitreForfaitPrestation = 36;
constexpr int HauteurBoutonsForfaitPrestation = 47;
const char* const TitresForfaitPrestation[] = {"Libellé", "Montant"};
const char* const SousTitresForfaitPrestation[] = {"", "(ttc)"};
const int LargeursForfaitPrestation[] = {270, 90};

TFicheAffichageTarifArticle* VueTarifForfaitPrestation() {
  return EcranVue<TFicheAffichageTarifArticle>(30301000);
}

}  // namespace

TFicheListeForfaitPrestation::TFicheListeForfaitPrestation(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheListeForfaitPrestation"));
  PanelPrincipal = PanneauBlanc(this);

  PanelTitre = new QWidget(PanelPrincipal);
  FondGris(PanelTitre);
  LabelTitre = Libelle(PanelTitre, QStringLiteral(" Liste des forfaits. Tarifs du :"), 0, true);
  LabelTitre->adjustSize();
  LabelTitre->setGeometry(0, 0, LabelTitre->width(), HauteurTitreForfaitPrestation);
  DTPDateTarif = CreerChampDate(PanelTitre);
  DTPDateTarif->setGeometry(LabelTitre->width() + 5, 6, 126, 24);
  connect(DTPDateTarif, &QDateEdit::dateChanged, this, [this](const QDate&) { DTPDateTarifChange(); });
  PanelBtnAffichage = new QWidget(PanelTitre);
  auto* Legende = Libelle(PanelBtnAffichage, QStringLiteral(" Afficher :"), 0, false);
  Legende->setGeometry(0, 0, 64, HauteurTitreForfaitPrestation);
  const char* const Glyphes[] = {"BMPARGENT", "GERER_LISTE"};
  const char* const Conseils[] = {"Afficher les tarifs", "Afficher les liens entre forfaits et hébergements"};
  // The tag, 0 for rates and 1 for links, is also the value stored in the display form's
  // LienForfait, so the order of these arrays matters.
  for (int Tag = 0; Tag < 2; ++Tag) {
    TKOVASpeedButton* B =
        BoutonListe(PanelBtnAffichage, {}, GlypheProgramme(QString::fromLatin1(Glyphes[Tag])), U8(Conseils[Tag]));
    B->Tag = Tag;
    B->SetGroupIndex(1);
    // The second button starts at 66 + 37 = 103 and ends at 139, just inside the 140 pixels
    // Retailler gives the panel.
    B->setGeometry(66 + Tag * 37, 0, 36, 36);
    B->OnMouseUp = [this, Tag](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
      BtnAffichageMouseUp(Tag);
    };
    (Tag == 0 ? BtnAffTarif : BtnAffLien) = B;
  }

  PanelListe = new QWidget(PanelPrincipal);
  ListeForfait = new TKOVAListe(PanelListe);
  QFont Police(QStringLiteral("Arial"));
  Police.setPixelSize(13);
  ListeForfait->setFont(Police);
  ListeForfait->SetColor(Qt::white);
  ListeForfait->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeForfait->Options = OG_Modification;
  ListeForfait->AvecTri = true;
  ListeForfait->SetHauteurLigneDefaut(20);
  ListeForfait->SetScrollBarStyle(sbsVertical);
  ListeForfait->SurSelection = [this](TKOVAListe*) { ListeForfaitSurSelection(); };
  ListeForfait->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeForfaitSurTriChange(Colonne); };
  PanelBoutonListe = new QWidget(PanelListe);
  BtnAjouter = Bouton(PanelBoutonListe, QStringLiteral("Ajouter"), QStringLiteral("Ajouter un forfait."));
  BtnSupprimer = Bouton(PanelBoutonListe, QStringLiteral("Supprimer"), U8("Supprimer le forfait sélectionné."));
  BtnModifier = Bouton(PanelBoutonListe, QStringLiteral("Modifier..."), U8("Modifier le forfait sélectionné."));
  BtnSupprimerNul = Bouton(PanelBoutonListe, U8("Supprimer les forfaits non utilisés (en rouge)"), {});
  // Two rows share the 47 pixels of the panel: the first spans 1 to 23, the second 24 to 46.
  BtnAjouter->setGeometry(2, 1, 100, 22);
  BtnSupprimer->setGeometry(104, 1, 100, 22);
  BtnModifier->setGeometry(206, 1, 100, 22);
  BtnSupprimerNul->setGeometry(2, 24, 319, 22);
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  SurClicBouton(BtnSupprimerNul, [this] { BtnSupprimerNulMouseUp(); });

  PanelFondAffichage = new QWidget(PanelPrincipal);
  auto* LF = new QVBoxLayout(PanelFondAffichage);
  LF->setContentsMargins(0, 0, 0, 0);
  LF->setSpacing(0);
  PanelAffichage = new QWidget(PanelFondAffichage);
  LF->addWidget(PanelAffichage, 1);
  // This layout makes whatever view is added to PanelAffichage fill it; Actualiser adds the links
  // frame through it.
  auto* LA = new QVBoxLayout(PanelAffichage);
  LA->setContentsMargins(0, 0, 0, 0);
  LA->setSpacing(0);
  LabelInfo = Libelle(PanelPrincipal, U8(TexteInfo), 0, false);
  LabelInfo->adjustSize();

  TableAff.Base = BaseCourante();
  CreerColonnes();
  ListeForfait->SetTable(&TableAff);
  // The rows are loaded first because Actualiser takes the number of selected packages from
  // TableAff.
  Remplir();
  Actualiser();
}

// The list is a child widget and outlives the member TableAff during destruction, so it is
// detached here.
TFicheListeForfaitPrestation::~TFicheListeForfaitPrestation() { ListeForfait->SetTable(nullptr); }

void TFicheListeForfaitPrestation::CreerColonnes() {
  ListeForfait->SupprimerColonnes();
  // The cell and double-click handlers capture c by value and so keep their own column after the
  // loop has ended.
  for (int c = 0; c < 2; ++c) {
    TColonne* Colonne = ListeForfait->AjouterColonne(
        U8(TitresForfaitPrestation[c]), U8(SousTitresForfaitPrestation[c]), LargeursForfaitPrestation[c],
        LargeursForfaitPrestation[c], 0,
        [](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, TitresForfaitPrestation, SousTitresForfaitPrestation, 2);
        },
        {}, [this, c](TKOVAListe* S, const QRect& R, int, int Li) { DessinerCellule(S, R, c, Li); }, {}, {},
        [this, c](TKOVAListe*, const QRect&, int, int Li, int, int, bool& Continuer) {
          Continuer = false;
          DoubleClic(c, Li);
        });
    // The amount opens the tariff's dialog: Tab passes over it.
    if (c == 1) MarquerColonneCommande(ListeForfait, Colonne);
  }
  // Titles and subtitles take two fixed rows, so data row 0 is list row 2; code that goes from one
  // count to the other adds or skips NombreLignesFixes.
  ListeForfait->SetNombreLignesFixes(2);
}

void TFicheListeForfaitPrestation::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = static_cast<const TAffForfaitPrestation*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  QPainter* P = S->Canvas();
  if (!L || !P) return;
  // An unused package is written in red in both columns; a used one keeps the pen the list
  // supplied.
  if (!L->Utilise) P->setPen(VersQColor(clRed));
  if (Colonne == 0)
    S->EcrireTexte(VersQString(L->Libelle), Rect, 0, 1, true);
  else
    S->EcrireTexte(VersQString(L->PrixTexte(FJour)), Rect, 1, 1, true);
}

void TFicheListeForfaitPrestation::Remplir() {
  TableAff.Base = BaseCourante();
  // The price day is held in FJour until the next Remplir. The cells and the double click on an
  // amount both use it, so the dialog opens on the day whose price is displayed.
  FJour = TFrameListeRessourcePrix::JourTarif();
  TableAff.Remplir();
  ListeForfait->Actualiser();
}

int32_t TFicheListeForfaitPrestation::LargeurVue() const {
  // The links frame exists only while the links are shown, so its presence decides the width.
  // Otherwise the rates view counts, and only in rates mode; 0 means nothing stands beside the
  // list.
  if (FrameLien) return FrameLien->GetLargeurListe();
  const TFicheAffichage* A = TFicheAffichage::Instance();
  if (A && A->LienForfait == 0 && A->AffichageTarifArticle) return A->AffichageTarifArticle->Largeur();
  return 0;
}

void TFicheListeForfaitPrestation::Actualiser() {
  TKOVABase* B = BaseCourante();
  {
    // Setting the range or the date can emit dateChanged, whose handler stores the date and calls
    // Actualiser again. The blocker keeps these changes made by code from passing for the user's.
    const QSignalBlocker Bloque(DTPDateTarif);
    if (B) DTPDateTarif->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
    DTPDateTarif->setDate(VersQDate(TFrameListeRessourcePrix::JourTarif()));
  }
  const uint8_t Vue = VueForfaitAffichee();
  BtnAffTarif->SetDown(Vue == 0);
  BtnAffLien->SetDown(Vue != 0);
  const int s = TableAff.NombreSelectionnes();
  LabelInfo->setVisible(s == 0);
  PanelFondAffichage->setVisible(s > 0);
  BtnSupprimer->setEnabled(s > 0);
  BtnModifier->setEnabled(s > 0);
  TFichePanelNavigation* Barre = PanelNavigation();
  if (Barre) {
    // The bar learns the new count before its position is read back. Without a bar, Position keeps
    // its last value.
    Barre->SetNombre(s);
    Position = Barre->Position;
  }
  // The links frame is created on entering the links view and dropped on leaving it. LargeurVue
  // tests the pointer, so it has to match the view before Retailler runs below.
  if (Vue != 0 && !FrameLien) {
    FrameLien = new TFrameLienForfait(PanelAffichage, true);
    // The screen's own bar does the navigation, so the frame's bar is hidden, but it still carries
    // the position the frame reads.
    FrameLien->Navigation->hide();
    PanelAffichage->layout()->addWidget(FrameLien);
  } else if (Vue == 0 && FrameLien) {
    // deleteLater leaves the object alive until control returns to the event loop, hence hiding it
    // and clearing the pointer at once.
    FrameLien->hide();
    FrameLien->deleteLater();
    FrameLien = nullptr;
  }
  if (s > 0) {
    const TAffForfaitPrestation* L = TableAff.LigneSelectionnee(Position);
    if (Barre) Barre->SetTitre(L ? VersQString(L->Libelle) : QString());
    if (FrameLien) {
      // Count and position are set before the frame's Actualiser, which picks its package by that
      // position. It looks in the base's selection, not in these rows, so ReporterSelection must
      // have copied the rows there beforehand.
      FrameLien->Navigation->SetNombre(s);
      FrameLien->Navigation->Position = Position;
      FrameLien->Actualiser();
      FrameLien->show();
    } else if (TFicheAffichageTarifArticle* T = VueTarifForfaitPrestation(); T && B && L) {
      // The rates view is shared with the counters screen, so it is bound to this tariff table
      // before it receives a package id.
      T->SetTableTarif(B->TableTarifForfaitPrestation.get());
      if (T->Article == L->IdForfait)
        T->Actualiser();
      else
        T->SetArticle(L->IdForfait);
    }
  }
  Retailler();
}

void TFicheListeForfaitPrestation::Retailler() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int t = LargeurVue();
  // The right-hand view takes its width first and the list gives way. With a list of 360 and a
  // view of 400, a panel of 900 leaves the list its 360 and puts the view at 364. A panel of 700
  // leaves only 300, so the list shrinks to 296 and the view runs from 300 to 700.
  int w = ListeForfait->LargeurTotale();
  if (W - t < w) w = W - t - 4;
  w = std::max(0, w);
  PanelTitre->setGeometry(0, 0, W, HauteurTitreForfaitPrestation);
  PanelBtnAffichage->setGeometry(std::max(0, W - 140), 0, 140, HauteurTitreForfaitPrestation);
  const int HL = std::max(0, H - HauteurTitreForfaitPrestation);
  PanelListe->setGeometry(0, HauteurTitreForfaitPrestation, w, HL);
  ListeForfait->setGeometry(0, 0, w, std::max(0, HL - HauteurBoutonsForfaitPrestation));
  PanelBoutonListe->setGeometry(0, std::max(0, HL - HauteurBoutonsForfaitPrestation), w,
                                HauteurBoutonsForfaitPrestation);
  // Centres the hint in the space to the right of the list.
  LabelInfo->move(w + (W - w - LabelInfo->width()) / 2, (H - LabelInfo->height()) / 2);
  PanelFondAffichage->setGeometry(w + 4, HauteurTitreForfaitPrestation, t, HL);
}

void TFicheListeForfaitPrestation::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // The main panel follows this widget only while it is its child. Under another parent its
  // geometry is left alone, though Retailler still arranges its contents.
  if (PanelPrincipal->parent() == this) PanelPrincipal->setGeometry(rect());
  Retailler();
}

void TFicheListeForfaitPrestation::ToutSelectionner() {
  // Rows are selected from the first one below the header, then ReporterSelection passes the
  // result to the base.
  ListeForfait->ViderSelection();
  for (int r = ListeForfait->NombreLignesFixes(); r < ListeForfait->NombreLignes(); ++r)
    ListeForfait->SelectionnerLigne(r);
  ReporterSelection();
}

void TFicheListeForfaitPrestation::ReporterSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableForfaitPrestation& T = *B->TableForfaitPrestation;
  // The base's selection is rebuilt from the rows, since the links frame, the Modifier button and
  // the deletion all read it there.
  T.ViderSelection();
  for (int i = 0; i < TableAff.NombreSelectionnes(); ++i)
    if (const TAffForfaitPrestation* L = TableAff.LigneSelectionnee(i)) T.Selectionner(L->IdForfait);
  if (TFichePanelNavigation* Barre = PanelNavigation()) Position = Barre->Position;
  ActualiserEcranForfaitPrestation(*this);
}

void TFicheListeForfaitPrestation::ListeForfaitSurTriChange(int Colonne) {
  TableAff.SetTypeTri(Colonne);
  ListeForfait->Actualiser();
}

void TFicheListeForfaitPrestation::SetPosition(int32_t APosition) {
  // When the navigation bar is present, Actualiser reads Position from it again, so the value
  // given here lasts only without a bar.
  Position = APosition;
  Actualiser();
}

void TFicheListeForfaitPrestation::DTPDateTarifChange() {
  TFicheMere* M = TFicheMere::Instance();
  const TJour Jour = DepuisQDate(DTPDateTarif->date());
  // A picker that merely repeats the date in force causes no reload, and without the main form
  // there is nowhere to store a new one.
  if (!M || Jour == M->DateTarif) return;
  // The new date is stored before Remplir, which asks for the tariff day afresh.
  M->DateTarif = Jour;
  Remplir();
  Actualiser();
}

void TFicheListeForfaitPrestation::DoubleClic(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffForfaitPrestation* L = TableAff.Ligne(Ligne);
  TForfaitPrestation* F = L ? L->Forfait() : nullptr;
  if (!B || !F) return;
  // The amount is not edited in place: a double click opens the tariff for the day displayed. The
  // rest of the method handles the name.
  if (Colonne == 1) {
    TFrameListeRessourcePrix::ModifierTarifDuJour(F->Tarif(FJour), B->TableTarifForfaitPrestation.get(), F->Nom);
    return;
  }
  // Only the id goes into the callback. When the text is confirmed, the base and the package are
  // looked up again, and the edit is dropped if either is gone.
  const int32_t Id = F->Id;
  // The cell is addressed by list row, so the two header rows are added: data row 3 is list row 5.
  const QRect Rect = ListeForfait->RectangleCellule({0, Ligne + ListeForfait->NombreLignesFixes()});
  ListeForfait->SaisirTexte(Rect, VersQString(F->Nom), true, QString(), [this, Id](const QString& Texte) {
    // Trimmed before the test, so a name made only of spaces leaves the old one in place.
    const std::string Nom = Rogner(DepuisQString(Texte));
    TKOVABase* Base = BaseCourante();
    if (Nom.empty() || !Base) return;
    TForfaitPrestation* Forfait = Base->TableForfaitPrestation->ForfaitParId(Id);
    if (!Forfait) return;
    if (const TEcritureTexte R = Base->TableForfaitPrestation->Renommer(Forfait, Nom); R) {
      Remplir();
      Base->SetModifie(false);
    } else if (!R.RefusDit) {
      RefuserNomPris(TRefusNom::Modification);
    }
  });
}

void TFicheListeForfaitPrestation::ForfaitAjoute() {
  Remplir();
  ActualiserEcranForfaitPrestation(*this);
}

void TFicheListeForfaitPrestation::BtnAjouterMouseUp() {
  TFicheSaisieArticle F(FenetreActive());
  // ForfaitAjoute runs on each validation while the wizard is open and once more after it closes,
  // so the list is up to date however the wizard ended.
  F.SurArticleValide = [this](QObject*) { ForfaitAjoute(); };
  F.AjouterForfaitPrestation();
  ForfaitAjoute();
}

void TFicheListeForfaitPrestation::BtnModifierMouseUp() {
  TKOVABase* B = BaseCourante();
  // Only the first selected package is modified, even if several are selected.
  TForfaitPrestation* P = B ? B->TableForfaitPrestation->ForfaitSelectionne(0) : nullptr;
  if (!P) return;
  TFicheListeTarifArticle F(FenetreActive());
  TFrameListeRessourcePrix::PreparerModification(
      F, P->Nom, P->Id, TForfaitPrestation::LongueurNom, B->TableTarifForfaitPrestation.get(),
      [B](const std::string& Nom) -> TEcritureTexte {
        // The package is looked up again at each call instead of keeping P; if the selection has
        // gone, a default result is returned and nothing is written.
        TForfaitPrestation* X = B->TableForfaitPrestation->ForfaitSelectionne(0);
        if (!X) return {};
        const TEcritureTexte R = B->TableForfaitPrestation->Renommer(X, Nom);
        if (!R) return R;
        B->SetModifie(false);
        // Refreshes the screen behind the modal dialog as soon as the name is accepted.
        TFrameListeRessourcePrix::ActualiserVueParente();
        return R;
      });
  // The result of exec is not examined: a rename has already been written through the callback, so
  // the rows are reloaded however the dialog was closed.
  F.exec();
  Remplir();
  ActualiserEcranForfaitPrestation(*this);
}

void TFicheListeForfaitPrestation::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The base is marked as modified only if at least one package was really deleted.
  const int n = SupprimerSelectionArticles<TForfaitPrestation, TTableForfaitPrestation>(
      *B->TableForfaitPrestation, " forfaits", &TTableForfaitPrestation::Supprimer);
  if (n > 0) B->SetModifie(true);
}

void TFicheListeForfaitPrestation::BtnSupprimerMouseUp() {
  // SupprimerSelection only changes the base. The reload and the refresh follow here, which is why
  // the view's delete command goes through this method too.
  SupprimerSelection();
  Remplir();
  ActualiserEcranForfaitPrestation(*this);
}

void TFicheListeForfaitPrestation::SupprimerNonUtilises() {
  if (TKOVABase* B = BaseCourante()) SupprimerForfaitsPrestationNonUtilises(*B);
}

void TFicheListeForfaitPrestation::BtnSupprimerNulMouseUp() {
  SupprimerNonUtilises();
  Remplir();
  ActualiserEcranForfaitPrestation(*this);
}

void TFicheListeForfaitPrestation::BtnAffichageMouseUp(int Tag) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  // Choosing the view already shown changes nothing, but both buttons are set again from the view
  // in force so that exactly one stays down.
  if (!A || Tag == A->LienForfait) {
    BtnAffTarif->SetDown(VueForfaitAffichee() == 0);
    BtnAffLien->SetDown(VueForfaitAffichee() != 0);
    return;
  }
  // TagFilsChoisi is given the display form, so the new choice has to be stored there before the
  // child view is looked up.
  A->LienForfait = static_cast<uint8_t>(Tag);
  if (A->MoteurAffichage && A->AffichageForfaitPrestation)
    A->MoteurAffichage->Afficher(A->AffichageForfaitPrestation,
                                 A->Vue(TagFilsChoisi(TagListeForfaitPrestation, *A)), false, PanelAffichage);
  // Creates or removes the links frame to suit the new choice and lays the screen out again.
  Actualiser();
}

// --- the view ----------------------------------------------------------------------------------------------

TFicheListeForfaitPrestation* FicheListeForfaitPrestation() {
  return EcranVue<TFicheListeForfaitPrestation>(TagListeForfaitPrestation);
}

void EnregistrerListeForfaitPrestation(TTableVues& Table) {
  TEcranVue<TFicheListeForfaitPrestation> E;
  E.Tag = TagListeForfaitPrestation;
  E.Montrer = [](TFicheListeForfaitPrestation& F) {
    if (TKOVABase* B = BaseCourante()) B->TableClasseCompte->SelectionnerClasse(6);
    // The bar's handler looks the screen up at each change instead of capturing F, so a bar that
    // fires when the screen is gone finds null and does nothing.
    if (TFichePanelNavigation* N = AfficherPanelNavigation(F.PanelFondAffichage))
      N->SurChangement = [](QObject* Sender) {
        auto* Barre = static_cast<TFichePanelNavigation*>(Sender);
        if (TFicheListeForfaitPrestation* L = FicheListeForfaitPrestation(); L && Barre)
          L->NavigationChangee(Barre->Position);
      };
    // The child view (rates, or nothing for the links) goes into PanelAffichage.
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageForfaitPrestation)
      A->AffichageForfaitPrestation->Panneau = F.PanelAffichage;
    // Comes last because it reads the navigation bar set up just above.
    F.Actualiser();
  };
  E.Liberer = [](TFicheListeForfaitPrestation& F) {
    // The bar was opened in this screen's PanelFondAffichage, so it is closed when the screen is
    // released.
    FermerPanelNavigation();
    // The display form's panel is cleared only if it is still this screen's, so a panel set by
    // another instance is left in place.
    if (TFicheAffichage* A = TFicheAffichage::Instance();
        A && A->AffichageForfaitPrestation && A->AffichageForfaitPrestation->Panneau == F.PanelAffichage)
      A->AffichageForfaitPrestation->Panneau = nullptr;
  };
  E.Actualiser = [](TFicheListeForfaitPrestation& F) {
    // The screen's Actualiser does not touch the list itself, hence the separate call that
    // follows.
    F.Actualiser();
    F.ListeForfait->Actualiser();
  };
  E.Retailler = &TFicheListeForfaitPrestation::Retailler;
  E.ToutSelectionner = &TFicheListeForfaitPrestation::ToutSelectionner;
  E.SupprimerSelection = [](TFicheListeForfaitPrestation& F) { F.BtnSupprimerMouseUp(); };
  // The width asked for is the full list plus the view beside it, without the 4 pixel gap that
  // Retailler leaves between them.
  E.Largeur = [](TFicheListeForfaitPrestation& F) { return F.ListeForfait->LargeurTotale() + F.LargeurVue(); };
  EnregistrerEcran(Table, std::move(E));
}
