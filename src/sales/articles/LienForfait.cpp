/*
 * Shows, for one package at a time, a sortable list of the units or services it can be linked to,
 * and lets a double click toggle a link. The navigation bar's position picks the package among
 * those selected in the base; Actualiser hands it to TableAff, whose rows the list draws through
 * the cell callbacks. The Prestation flag, set at construction, decides which package table and
 * which wording are used. Toggling and sorting both act on TableAff first and then refresh the
 * list.
 */
#include "sales/articles/LienForfait.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/Glyphes.h"

namespace {

constexpr int HauteurTitreLien = 22;
constexpr int HauteurLegendeLien = 42;
const char* const TitresLien[] = {"", "Hébergements", "Lié"};
const int LargeursLien[] = {20, 360, 60};

}  // namespace

TFrameLienForfait::TFrameLienForfait(QWidget* AOwner, bool Prestation) : QFrame(AOwner) {
  setObjectName(QStringLiteral("FrameLienForfait"));
  FondBlanc(this);
  TableAff.Prestation = Prestation ? 1 : 0;

  PanelTitre = Libelle(this, U8(" Liens forfaits-hébergements : "), 0, true);
  FondGris(PanelTitre);
  Navigation = new TFrameNavigationArticle(this);
  Navigation->SurChangement = [this](QObject*) { NavigationChangee(); };

  ListeActivation = new TKOVAListe(this);
  QFont Police(QStringLiteral("Arial"));
  Police.setPixelSize(13);
  ListeActivation->setFont(Police);
  ListeActivation->SetColor(Qt::white);
  ListeActivation->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeActivation->Options = OG_Modification;
  ListeActivation->AvecTri = true;
  ListeActivation->SetHauteurLigneDefaut(20);
  ListeActivation->SetScrollBarStyle(sbsVertical);
  ListeActivation->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeActivationSurTriChange(Colonne); };

  PanelLegende = PanneauBlanc(this);
  ImageInfo = new QLabel(PanelLegende);
  ImageInfo->setPixmap(GlypheProgramme(QStringLiteral("INFORMATION")));
  ImageInfo->setGeometry(4, 4, 19, 17);
  LabelInfo = Libelle(PanelLegende, U8(TexteLegende), 11);
  LabelInfo->setWordWrap(true);
  LabelInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The initial size comes from the list's total width, so the columns have to exist before
  // resize.
  CreerColonnes();
  resize(GetLargeurListe(), 300);
}

// TableAff is destroyed with the members, before QWidget's destructor deletes the child list, so
// the list has to let go of the table first.
TFrameLienForfait::~TFrameLienForfait() { ListeActivation->SetTable(nullptr); }

void TFrameLienForfait::CreerColonnes() {
  // Starting from no columns keeps a second call from doubling them.
  ListeActivation->SupprimerColonnes();
  for (int c = 0; c < 3; ++c) {
    TEditionColonne Double;
    // Only column 2 gets a double-click handler; the other two pass an empty one.
    if (c == 2)
      Double = [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        BasculerLigne(L);
      };
    ListeActivation->AjouterColonne(
        U8(TitresLien[c]), {}, LargeursLien[c], LargeursLien[c], 0,
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEntete(S, R, Co, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerCellule(S, R, Co, Li); }, {}, {}, Double);
  }
  ListeActivation->SetNombreLignesFixes(1);
  // TypeTri doubles as a column number: the list starts on the order the table already has, and a
  // later sort change passes the column straight to SetTypeTri.
  ListeActivation->ColonneTri = TableAff.TypeTri;
  ListeActivation->SetTable(&TableAff);
}

int32_t TFrameLienForfait::GetLargeurListe() const { return ListeActivation->LargeurTotale(); }

void TFrameLienForfait::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  if (Colonne == 0) {
    const TFicheAffichage* A = TFicheAffichage::Instance();
    const QPixmap Palette = A ? A->GlyphPalette : GlypheProgramme(QStringLiteral("PALETTE"));
    S->DessinerImage(Palette, CentrerImage(Rect, Palette.size()), false);
    return;
  }
  // AjouterColonne was given "Hébergements" for column 1 in both modes, so the mode's own word is
  // chosen here, at drawing time.
  const char* Titre = Colonne == 1 ? (TableAff.Prestation ? "Prestations" : "Hébergements") : TitresLien[Colonne];
  S->EcrireTexte(U8(Titre), Rect, 2, 1, true);
}

void TFrameLienForfait::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts data rows while ArticleLigne counts the header too: with one fixed row, data row
  // 0 is list row 1.
  const auto* L = static_cast<const TAffLienForfait*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  QPainter* P = S->Canvas();
  if (!L || !P) return;
  switch (Colonne) {
    case 0: P->fillRect(Rect, VersQColor(static_cast<TCouleur>(L->Couleur))); break;
    case 1: S->EcrireTexte(VersQString(L->Libelle), Rect, 0, 1, true); break;
    default: {
      P->fillRect(Rect, S->palette().base());
      const TFicheAffichage* A = TFicheAffichage::Instance();
      const QPixmap G = A ? (L->Lie ? A->GlyphCocheVerte : A->GlyphCroixRouge)
                          : GlypheProgramme(QString::fromLatin1(L->Lie ? "COCHE_VERTE" : "CROIX_ROUGE"));
      S->DessinerImage(G, CentrerImage(Rect, G.size()), false);
    }
  }
}

void TFrameLienForfait::Actualiser() {
  TKOVABase* B = BaseCourante();
  // The table takes the current base first, null included, so that with no base open it drops the
  // old pointer before its rows are emptied.
  TableAff.Base = B;
  if (!B) {
    TableAff.Vider();
    ListeActivation->Actualiser();
    return;
  }
  if (TableAff.Prestation) {
    PanelTitre->setText(U8(" Liens forfaits-prestations annnexes : "));
    const TTableForfaitPrestation& T = *B->TableForfaitPrestation;
    // The count is set before Position is read, so the position used is the one the bar holds once
    // it knows how many packages are selected.
    Navigation->SetNombre(T.NombreSelectionnes());
    TForfaitPrestation* F = T.ForfaitSelectionne(Navigation->Position);
    // The package already shown only has its rows read again; another one goes through the setter.
    // F can be null, in which case the bar's title is blank.
    if (F == TableAff.ForfaitPrestation)
      TableAff.Remplir();
    else
      TableAff.SetForfaitPrestation(F);
    Navigation->SetTitre(F ? VersQString(F->Nom) : QString());
  } else {
    PanelTitre->setText(U8(" Liens forfaits-hébergements : "));
    const TTableForfaitSejour& T = *B->TableForfaitSejour;
    Navigation->SetNombre(T.NombreSelectionnes());
    TForfaitSejour* F = T.ForfaitSelectionne(Navigation->Position);
    if (F == TableAff.ForfaitSejour)
      TableAff.Remplir();
    else
      TableAff.SetForfaitSejour(F);
    Navigation->SetTitre(F ? VersQString(F->Nom) : QString());
  }
  ListeActivation->Actualiser();
}

void TFrameLienForfait::ListeActivationSurTriChange(int Colonne) {
  TableAff.SetTypeTri(Colonne);
  ListeActivation->Actualiser();
}

void TFrameLienForfait::BasculerLigne(int Ligne) {
  TAffLienForfait* L = TableAff.Ligne(Ligne);
  // A linked row asks for 0, an unlinked one for 1. When Basculer returns false, nothing is
  // refilled or redrawn.
  if (!L || !L->Basculer(L->Lie ? 0 : 1)) return;
  // L comes from the rows that are filled again here, so it must not be used after this call.
  TableAff.Remplir();
  ListeActivation->Actualiser(false);
}

void TFrameLienForfait::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  Disposer();
}

// Stacks title, bar, list and legend from top to bottom. At a height of 300 the list starts at 22
// + 26 = 48 and gets 300 - 48 - 42 = 210 pixels, and the legend starts at 258. In a very low frame
// the clamps keep the legend from rising over the bar and the list's height from going negative.
void TFrameLienForfait::Disposer() {
  const int L = width(), H = height();
  PanelTitre->setGeometry(0, 0, L, HauteurTitreLien);
  Navigation->setGeometry(0, HauteurTitreLien, L, 26);
  const int Haut = HauteurTitreLien + 26;
  PanelLegende->setGeometry(0, std::max(Haut, H - HauteurLegendeLien), L, HauteurLegendeLien);
  LabelInfo->setGeometry(24, 2, std::max(0, L - 26), HauteurLegendeLien - 4);
  ListeActivation->setGeometry(0, Haut, L, std::max(0, H - Haut - HauteurLegendeLien));
}
