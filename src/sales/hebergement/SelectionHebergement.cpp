/*
 * Runs a modal dialog where units are ticked on and off in a list of Ids owned by the caller.
 * SelectionnerHebergements sets Exclu and Choix, then calls Remplir, since the constructor builds
 * the controls but loads no rows. Ticks are not stored in the rows: drawing asks EstChoisi for
 * each unit, so a command changes Choix and refreshes the list. The kind filter only decides which
 * rows Table holds, and ticks on units it hides stay in Choix.
 */
#include "sales/hebergement/SelectionHebergement.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "shell/Glyphes.h"

namespace {

constexpr int HauteurListeSelectionHebergement = 320;
constexpr int LargeurCocheSelectionHebergement = 20;

// Red is in the low byte, then green, then blue; the top byte is ignored. For example 0xFF8000
// gives red 0, green 128, blue 255.
QColor CouleurQtSelectionHebergement(int32_t Couleur) {
  return QColor(Couleur & 0xFF, (Couleur >> 8) & 0xFF, (Couleur >> 16) & 0xFF);
}

}  // namespace

TFicheSelectionHebergement::TFicheSelectionHebergement(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setObjectName(QStringLiteral("TFicheSelectionHebergement"));
  setWindowTitle(QStringLiteral("  Sélection hébergements :"));

  TKOVABase* B = BaseCourante();
  GenresUtilises = std::make_unique<TTableGenreHebergementUtilise>(B);
  if (B) GenresUtilises->AjouterDepuis(*B->TableGenreHebergement);
  // With a single kind, or no base open, a filter would be pointless. This flag must be set before
  // the layout below and before CreerColonnes, which both depend on it.
  AvecGenre = GenresUtilises->Nombre() > 1 ? 1 : 0;

  PanelHaut = PanneauBlanc(PanelPrincipal);
  PanelHaut->setObjectName(QStringLiteral("PanelHaut"));
  const int Haut = AvecGenre ? HauteurHaut : HauteurHautSansGenre;
  PanelHaut->setGeometry(0, 0, Largeur, Haut);
  LabelGenre = Libelle(PanelHaut, QStringLiteral("Genre : "));
  LabelGenre->setGeometry(6, 8, 50, 22);
  CBGenre = new QComboBox(PanelHaut);
  CBGenre->setObjectName(QStringLiteral("CBGenre"));
  CBGenre->setGeometry(58, 6, Largeur - 64, 24);
  CBGenre->addItem(QStringLiteral("Tous les genres"));
  // "Tous les genres" holds item 0, so the kind at index i is item i + 1; CBGenreClick takes the 1
  // off again.
  for (int i = 0; i < GenresUtilises->Nombre(); ++i)
    CBGenre->addItem(VersQString(GenresUtilises->GenreSelonIndex(i)->Nom));
  CBGenre->setCurrentIndex(0);
  LabelGenre->setVisible(AvecGenre);
  CBGenre->setVisible(AvecGenre);
  // The two buttons end at y + 52, which is 88 with the filter and 56 without, leaving 4 below
  // them in panels of 92 and 60.
  const int y = AvecGenre ? 36 : 4;
  BtnToutSelectionner = BoutonListe(PanelHaut, QStringLiteral("Tout sélectionner"), {}, {});
  BtnToutSelectionner->setObjectName(QStringLiteral("BtnToutSelectionner"));
  BtnToutSelectionner->setGeometry(6, y, 245, 25);
  BtnToutDeselectionner = BoutonListe(PanelHaut, QStringLiteral("Tout déselectionner"), {}, {});
  BtnToutDeselectionner->setObjectName(QStringLiteral("BtnToutDeselectionner"));
  BtnToutDeselectionner->setGeometry(6, y + 27, 245, 25);
  SurClicBouton(BtnToutSelectionner, [this] { ToutSelectionner(); });
  SurClicBouton(BtnToutDeselectionner, [this] { ToutDeselectionner(); });
  // Qt emits activated only on a choice by the user, so setting the index from code does not
  // refill the list.
  connect(CBGenre, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CBGenreClick(); });

  ListeSelection = new TKOVAListe(PanelPrincipal);
  ListeSelection->setObjectName(QStringLiteral("ListeSelection"));
  ListeSelection->SetColor(Qt::white);
  ListeSelection->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeSelection->SetScrollBarStyle(sbsVertical);
  ListeSelection->SetHauteurLigneDefaut(20);
  ListeSelection->setGeometry(0, Haut, Largeur, HauteurListeSelectionHebergement);
  ListeSelection->SurDoubleClick = [this](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int,
                                          int) { Basculer(Ligne - S->NombreLignesFixes()); };
  FixerTaille(Haut + HauteurListeSelectionHebergement, Largeur);
  CreerColonnes();
  ListeSelection->SetTable(&Table);
}

// Table is destroyed before the base class frees the child list, so the list must let go of it
// first.
TFicheSelectionHebergement::~TFicheSelectionHebergement() { ListeSelection->SetTable(nullptr); }

void TFicheSelectionHebergement::CreerColonnes() {
  ListeSelection->SupprimerColonnes();
  auto Dessin = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  ListeSelection->AjouterColonne({}, {}, LargeurCocheSelectionHebergement, LargeurCocheSelectionHebergement, 0, {}, {},
                                 Dessin, {}, {}, {});
  // Without the kind column the name takes its 100, so both layouts add up to 254: 20 + 134 + 100
  // or 20 + 234.
  const int LargeurNom = AvecGenre ? 134 : 234;
  ListeSelection->AjouterColonne({}, {}, LargeurNom, LargeurNom, 0, {}, {}, Dessin, {}, {}, {});
  if (AvecGenre) ListeSelection->AjouterColonne({}, {}, 100, 100, 0, {}, {}, Dessin, {}, {}, {});
  ListeSelection->SetNombreLignesFixes(0);
}

void TFicheSelectionHebergement::Remplir() {
  // A kind Id of 0 stands for no filter. Exclu is passed at each refill, so the unit left out
  // stays out when the kind changes.
  Table.Remplir(BaseCourante(), Exclu, Genre ? Genre->Id : 0);
  ListeSelection->Actualiser(false);
}

void TFicheSelectionHebergement::DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  // Ligne counts data rows here while ArticleLigne also counts the fixed ones, hence the addition.
  // The cast holds because the list shows only Table's rows.
  const auto* L = static_cast<const TSelectionHebergement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  const THebergement* H = L ? L->Hebergement() : nullptr;
  QPainter* P = S->Canvas();
  if (!H || !P) return;
  const bool Choisi = EstChoisi(H->Id);
  if (Colonne == 0) {
    const QPixmap Image = GlypheProgramme(Choisi ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE"));
    S->DessinerImage(Image, CentrerImage(R, Image.size()), false);
    return;
  }
  P->fillRect(R, Choisi ? VersQColor(TTableAffHebergement::CouleurSelection) : QColor(Qt::white));
  if (Colonne == 1) {
    // In a cell 20 high this is a 16 by 16 square with a margin of 2; the name starts at 20, just
    // past it.
    const QRect Carre(R.left() + 2, R.top() + 2, 16, std::max(0, R.height() - 4));
    P->fillRect(Carre, CouleurQtSelectionHebergement(H->Couleur));
    S->EcrireTexte(VersQString(H->Nom), R.adjusted(20, 0, 0, 0), 0, 1, true);
  } else {
    S->EcrireTexte(VersQString(H->NomGenre()), R, 0, 1, true);
  }
}

void TFicheSelectionHebergement::Basculer(int Ligne) {
  const TSelectionHebergement* L = Table.Ligne(Ligne);
  // Covers a double-click outside the rows and a dialog that was given no list.
  if (!L || !Choix) return;
  if (Choix->Contient(L->IdHebergement))
    Choix->Supprimer(L->IdHebergement);
  else
    Choix->Ajouter(L->IdHebergement);
  // Drops the list's own highlight, so that the row's colour shows whether it is ticked.
  ListeSelection->ViderSelection();
  ListeSelection->Actualiser(false);
}

void TFicheSelectionHebergement::CBGenreClick() {
  const int i = CBGenre->currentIndex();
  const TGenreHebergement* G = i >= 1 ? GenresUtilises->GenreSelonIndex(i - 1) : nullptr;
  // Choosing the same entry again also emits activated; the refill is then skipped.
  if (G == Genre) return;
  Genre = G;
  Remplir();
}

void TFicheSelectionHebergement::ToutSelectionner() {
  if (!Choix) return;
  // Goes through the filtered rows only, adding to ticks made under another kind. The Contient
  // test keeps an Id from being entered twice.
  for (int i = 0; i < Table.Nombre(); ++i)
    if (const TSelectionHebergement* L = Table.Ligne(i); L && !Choix->Contient(L->IdHebergement))
      Choix->Ajouter(L->IdHebergement);
  ListeSelection->Actualiser(false);
}

void TFicheSelectionHebergement::ToutDeselectionner() {
  if (!Choix) return;
  // Empties the whole list, including Ids whose units the filter is hiding.
  Choix->Vider();
  ListeSelection->Actualiser(false);
}

// Liste is changed as the user ticks, whatever the result. A caller that must be able to drop the
// changes on False passes a copy.
bool SelectionnerHebergements(const std::string& Titre, TTableInt& Liste, const THebergement* Exclu) {
  TFicheSelectionHebergement F(FenetreActive());
  F.setWindowTitle(QString::fromUtf8(Titre.c_str()));
  F.Exclu = Exclu;
  F.Choix = &Liste;
  F.Remplir();
  return F.exec() == mrOK;
}
