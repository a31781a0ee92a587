/*
 * Prints a month of bookings as a grid, reusing one detail band and one set of row pieces for the
 * whole page. SetMois comes first: it makes the per-day pieces and fills the data table.
 * PreparerLignePlanning then takes a row number, sets the band height and calls the matching
 * method of the report, which has Quadriller reset the pieces before the row's own content goes
 * in. Heights and day width are read from the band and the report at that moment, so the order
 * matters. The booking blocks draw themselves, with the same routine for screen and printer.
 */
#include "reports/QRPlanning.h"

#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calendrier.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"
#include "reports/Unites.h"

namespace {

constexpr const char* InitialesJours = "DLMMJVS";  // Sunday first
constexpr TCouleur CouleurDimanche = 0x0080FF;     // orange
constexpr int HauteurLigneFixe = 20;

QFont Police7() { return Police("Arial", 7); }

// A stored colour; white for a unit or sale without colour.
QColor CouleurOuBlanc(int32_t Couleur) {
  // The no-colour value is caught before the conversion, which would otherwise read it as a real
  // colour; the invalid QColor then falls back to white.
  const QColor C = Couleur == CouleurAucune ? QColor() : VersQColor(TCouleur(Couleur));
  return C.isValid() ? C : QColor(Qt::white);
}

// A label of a row: 7 pt, transparent, placed by the row.
void PreparerLabel(TQRLabel& L, TAlignementTexte Alignement) {
  L.AutoSize = false;
  L.Transparent = true;
  L.Alignment = Alignement;
  L.SetFont(Police7());
  // Off by default: the methods that fill a row turn on the labels they use.
  L.Enabled = false;
}

void PreparerTrait(TQRShape& S, uint8_t Genre) {
  S.Shape = Genre;
  S.Pen = QPen(Qt::black, 1);
}

}  // namespace

TQRTitreLigne::TQRTitreLigne(TQRBande* Parent) : TQRLabel(Parent) {
  // The title appears on every kind of row, so it undoes the disabling made by PreparerLabel.
  PreparerLabel(*this, taCenter);
  Enabled = true;
}
TQRLabelDate::TQRLabelDate(TQRBande* Parent) : TQRLabel(Parent) { PreparerLabel(*this, taCenter); }
TQRLabelRepas::TQRLabelRepas(TQRBande* Parent) : TQRLabel(Parent) { PreparerLabel(*this, taRightJustify); }
TQRHorizontalShape::TQRHorizontalShape(TQRBande* Parent) : TQRShape(Parent) { PreparerTrait(*this, qrsHorLine); }
TQRVerticalShape::TQRVerticalShape(TQRBande* Parent) : TQRShape(Parent) { PreparerTrait(*this, qrsVertLine); }

// --- the block -----------------------------------------------------------------------------------

TQRGabarit::TQRGabarit(TQRBande* Parent) : TQRElement(Parent) {
  Largeur = 65;
  Hauteur = 65;
  Enabled = false;
}

void TQRGabarit::Reinitialiser(int32_t Largeur) {
  // Blocks are reused from row to row, and counts left here would be added to those of the next
  // unit. Brush and Pen are not reset, since PreparerHebergement sets them whenever it enables a
  // block.
  for (auto& r : Repas) r.clear();
  Texte.clear();
  Image = QImage();
  Hachure = 0;
  Enabled = false;
  LargeurJour = Largeur;
}

void TQRGabarit::AjouterRepas(int32_t Genre0, int32_t Genre1, int32_t Offerts) {
  // The three lists must grow together: Dessiner takes the number of days from the first and uses
  // it to index the others.
  Repas[0].push_back(Genre0);
  Repas[1].push_back(Genre1);
  Repas[2].push_back(Offerts);
}

// On screen the hatching pitch is a fixed 10 pixels, where Imprimer derives it from 2 mm.
void TQRGabarit::Paint(QPainter& P) const { Dessiner(P, QRect(0, 0, Largeur, Hauteur), 10, 4, *P.device()); }

void TQRGabarit::Imprimer(TContexteDessin& C, const QRect& Boite) {
  // The pitch: 2 mm on the device printed on.
  Dessiner(C.P, Boite, MMVersPixels(2.0) * EchelleX(C.Peripherique), 5, C.Peripherique);
}

void TQRGabarit::Dessiner(QPainter& P, const QRect& Boite, double PasHachure, double TailleRepas,
                          const QPaintDevice& Peripherique) const {
  // Painted from back to front: rectangle, hatching, name, icon, then meal counts, so the counts
  // stay on top.
  P.save();
  P.setPen(Pen);
  P.setBrush(Brush);
  P.drawRoundedRect(Boite, 10, 10, Qt::AbsoluteSize);
  if (Hachure == 1) {
    // In device pixels, as every hatching.
    const QRect SurPeripherique = P.worldTransform().mapRect(QRectF(Boite)).toRect();
    // The box was mapped to device pixels above, so the transform is dropped for the hatching,
    // then restored because the text and icon still need it.
    P.save();
    P.setWorldTransform(QTransform());
    // The pitch is cut to a whole number and kept at 1 or more, so a value such as 0.6 does not
    // become a step of 0.
    HachurerRectangle(P, DepuisQColor(Pen.color()), SurPeripherique, std::max(1, int(PasHachure)), 2);
    P.restore();
  }
  // Stays 0 without a name, which moves the icon up to the top of the block.
  double HauteurTexte = 0;
  if (!Texte.isEmpty()) {
    const QFont F = Police("Arial", 6);
    HauteurTexte = HauteurLigne(F);
    P.setFont(PolicePourPeripherique(F, Peripherique));
    P.setPen(Qt::black);
    P.setBrush(Qt::NoBrush);
    P.drawText(QRectF(Boite.left() + 4, Boite.top() + 2, std::max(0, Boite.width() - 6), HauteurTexte),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, TexteReel(F, Texte));
  }
  if (!Image.isNull()) P.drawImage(QRectF(Boite.left() + 2, Boite.top() + HauteurTexte + 2, 12, 12), Image);
  const QFont F = Police("Arial", TailleRepas);
  const double H = HauteurLigne(F), Neuf = LargeurTexte(F, QStringLiteral("9"));
  P.setFont(PolicePourPeripherique(F, Peripherique));
  P.setPen(Qt::black);
  for (size_t j = 0; j < Repas[0].size(); ++j) {
    // Added in 64 bits so that large counts cannot overflow. A day with 0, 0, 0 prints nothing,
    // while 2, 0, 1 prints its three figures, the zero included.
    if (int64_t(Repas[0][j]) + Repas[1][j] + Repas[2][j] <= 0) continue;
    // Just left of the middle of the day: with days 30 wide and a digit 4 wide, the first count
    // starts at 15 - 4 - 2 = 9 from the block's left edge and the next day's at 39.
    const double x = Boite.left() + LargeurJour / 2 - Neuf - 2 + double(j) * LargeurJour;
    double y = Boite.bottom() - 2 - 3 * H;
    for (int k = 0; k < NbGenresRepas; ++k, y += H) {
      const QString t = QString::number(Repas[size_t(k)][j]);
      const QRectF r(x, y, LargeurTexte(F, t), H);
      // A white ground keeps the figures readable over a filled or hatched block.
      P.fillRect(r, Qt::white);
      P.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
    }
  }
  P.restore();
}

// --- the row control ------------------------------------------------------------------------------

TQRLigne::TQRLigne(TQRPlanning* Rapport) : FRapport(Rapport) {
  TQRBande& B = Bande();
  // These three do not depend on the number of days, so they are made once and Vider leaves them
  // in place.
  Titre = B.Creer<TQRTitreLigne>();
  LigneHaut = B.Creer<TQRHorizontalShape>();
  LigneBas = B.Creer<TQRHorizontalShape>();
}

TQRBande& TQRLigne::Bande() const { return FRapport->BandeDetail; }

void TQRLigne::Vider() {
  TQRBande& B = Bande();
  // The lists merely point at pieces held by the band, so the pieces are taken out of it before
  // the pointers are forgotten.
  for (auto* e : Verticales) B.Retirer(e);
  for (auto* e : LabelsDate) B.Retirer(e);
  for (auto* e : LabelsRepas) B.Retirer(e);
  for (auto* e : Gabarits) B.Retirer(e);
  Verticales.clear();
  LabelsDate.clear();
  LabelsRepas.clear();
  Gabarits.clear();
}

void TQRLigne::SetNbJours(int32_t N, int32_t Decalage) {
  // The half-cell option adds one block, for the cell of the day before the month. A month of 31
  // days then has 31 date labels, 33 vertical lines and 32 blocks.
  const size_t blocs = size_t(std::max(N, 0) + Decalage);
  // The block count is compared too, so that a change of Decalage alone rebuilds the pieces.
  if (N == NbJours && Gabarits.size() == blocs) return;
  Vider();
  NbJours = std::max(N, 0);
  TQRBande& B = Bande();
  for (int k = 0; k < NbJours + 2; ++k) Verticales.push_back(B.Creer<TQRVerticalShape>());
  for (int i = 0; i < NbJours; ++i) {
    LabelsDate.push_back(B.Creer<TQRLabelDate>());
    LabelsRepas.push_back(B.Creer<TQRLabelRepas>());
  }
  for (size_t i = 0; i < blocs; ++i) Gabarits.push_back(B.Creer<TQRGabarit>());
}

void TQRLigne::Quadriller(int32_t Ligne) {
  const int H = Bande().Hauteur, L = FRapport->LargeurJour();
  for (size_t k = 0; k < Verticales.size(); ++k) {
    const int x = k == 0 ? 0 : LargeurTitre + int(k - 1) * L;
    Verticales[k]->SetBounds(x, 0, 1, H);
  }
  const int Total = LargeurTitre + NbJours * L;
  LigneHaut->SetBounds(0, 0, Total, 1);
  // Lower rows need no top line, as the bottom line of the row above serves.
  LigneHaut->Enabled = Ligne == 0;
  LigneBas->SetBounds(0, H - 1, Total, 1);
  Titre->SetBounds(0, 0, LargeurTitre, H);
  // A unit row leaves its name and colour on the title, which would otherwise show on the meal
  // rows.
  Titre->Caption.clear();
  Titre->Transparent = true;
  Titre->Font.setBold(false);
  for (auto* l : LabelsDate) l->Enabled = false;
  for (auto* l : LabelsRepas) l->Enabled = false;
  for (auto* g : Gabarits) g->Reinitialiser(L);
}

void TQRLigne::PreparerJours() {
  const int H = Bande().Hauteur, L = FRapport->LargeurJour();
  for (int i = 0; i < NbJours; ++i) {
    const TJour j = FRapport->PremierJour + i;
    TQRLabel* l = LabelsDate[size_t(i)];
    l->SetBounds(LargeurTitre + i * L, 0, L, H - 1);
    // Sunday is day 7, and the modulo brings it to index 0, the D; a Wednesday the 14th is day 3
    // and gives M14.
    l->Caption = QString(QChar(InitialesJours[JourDeLaSemaine(j) % 7])) + QString::number(JourDe(j));
    const bool Dimanche = JourDeLaSemaine(j) == 7, Ferie = EstJourFerie(j);
    // An ordinary day is given red below as well, but being transparent it does not show it.
    l->Transparent = !(Dimanche || Ferie);
    l->Font.setBold(Dimanche || Ferie);
    // A Sunday stays orange when it is a holiday too.
    l->Color = Dimanche ? VersQColor(CouleurDimanche) : QColor(Qt::red);
    l->Enabled = true;
  }
}

void TQRLigne::PreparerHebergement(int32_t Index) {
  TDataHebergement* d = FRapport->Donnees->Ligne(Index);
  // With no data for that index the row keeps its empty grid.
  if (!d) return;
  TKOVABase* base = FRapport->Base ? FRapport->Base : BaseCourante();
  const int32_t CouleurUnite = d->Hebergement ? d->Hebergement->Couleur : 0xFFFFFF;
  Titre->Caption = VersQString(d->Nom);
  Titre->Transparent = false;
  Titre->Color = CouleurOuBlanc(CouleurUnite);
  const int H = Bande().Hauteur, L = FRapport->LargeurJour(), Dec = FRapport->Decalage;
  const int n = int(d->Sejours.size());
  // Each run of cells with the same stay becomes one block, taken from the pool at the index of
  // its first cell. For 0, 5, 5, 5, 0, 7, block 1 covers three days and block 5 covers one.
  for (int i = 0; i < n && i < int(Gabarits.size());) {
    const int32_t IdSejour = d->Sejours[size_t(i)];
    if (IdSejour == 0) {
      ++i;
      continue;
    }
    TQRGabarit* g = Gabarits[size_t(i)];
    // A stay that cannot be found still gets a block, without name and drawn as unconfirmed in the
    // unit's colour.
    const TSejour* s = base && base->TableSejour ? base->TableSejour->ChercherParId(IdSejour) : nullptr;
    if (s) {
      g->Texte = VersQString(s->NomHote());
      if (s->NombreIconesVente() > 0 && FRapport->LireImageObservation)
        g->Image = FRapport->LireImageObservation(s->IconeVente(0));
    }
    int Jours = 0;
    for (int k = i; k < n && d->Sejours[size_t(k)] == IdSejour; ++k, ++Jours) {
      const int m = k - Dec;  // the day of the meal counts
      // With the half-cell option cell 0 is the day before the month, which has no counts here. It
      // gets zeros so that the following days stay in step with the block's cells.
      if (m < 0)
        g->AjouterRepas(0, 0, 0);
      else
        g->AjouterRepas(d->Repas[0][size_t(m)], d->Repas[1][size_t(m)], d->Repas[2][size_t(m)]);
    }
    // The option shifts blocks back by half a day. With days 30 wide, a two-day stay at index 3
    // goes from 145 to 205 instead of 160 to 220.
    int x = LargeurTitre + i * L - (Dec ? L / 2 : 0), Largeur = Jours * L;
    // A shifted block at index 0 would start inside the title, so it begins at the grid and loses
    // that half day. Three days give 70 to 145, exactly where a stay at index 3 begins.
    if (Dec && i == 0) {
      x = LargeurTitre;
      Largeur = Jours * L - L / 2;
    }
    // With the half cell, a stay that goes on into the next month ends half
    // a day past the grid, in the page's margin.
    g->SetBounds(x, 2, std::max(Largeur, 1), H - 2);
    int32_t Couleur = s ? s->Couleur() : CouleurAucune;
    // The stay's own colour comes first, then the unit's. With neither, a confirmed block is
    // filled white and an unconfirmed one is outlined in black, because a white outline would not
    // show on the page.
    if (Couleur == CouleurAucune) Couleur = CouleurUnite;
    const QColor Q = CouleurOuBlanc(Couleur);
    if (s && s->Confirme) {
      g->Brush = QBrush(Q);
      g->Pen = QPen(Qt::black, 1);
      g->SetHachure(0);
    } else {
      g->Brush = QBrush(Qt::NoBrush);
      g->Pen = QPen(Couleur == CouleurAucune ? QColor(Qt::black) : Q, 1);
      g->SetHachure(1);
    }
    g->Enabled = true;
    // Jumps past the run; Jours is at least 1, since the cell at i belongs to it, so the loop
    // moves on.
    i += Jours;
  }
}

void TQRLigne::PreparerRepas(int32_t Genre) {
  TKOVABase* base = FRapport->Base ? FRapport->Base : BaseCourante();
  QString Nom = QStringLiteral("Repas offerts");
  // Kinds 0 and 1 take their names from the meal table under ids 1 and 2; kind 2 keeps the fixed
  // title.
  if (Genre < 2) {
    const TRessource* r = base && base->TableRepas ? base->TableRepas->ChercherParId(Genre + 1) : nullptr;
    Nom = r ? VersQString(r->Nom) : QString();
  }
  Titre->Caption = Nom;
  const int H = Bande().Hauteur, L = FRapport->LargeurJour();
  const auto& Totaux = FRapport->Donnees->Totaux[size_t(std::clamp(Genre, 0, 2))];
  for (int i = 0; i < NbJours && i < int(Totaux.size()); ++i) {
    // A day without meals stays blank instead of showing 0, its label having been hidden by
    // Quadriller.
    if (Totaux[size_t(i)] <= 0) continue;
    TQRLabel* l = LabelsRepas[size_t(i)];
    l->Caption = QString::number(Totaux[size_t(i)]);
    l->SetBounds(LargeurTitre + i * L, 4, L, H - 4);
    l->Enabled = true;
  }
}

// --- the report -----------------------------------------------------------------------------------

TQRPlanning::TQRPlanning() {
  SetFont(Police("Arial", 10));
  Orientation = QPageLayout::Landscape;
  MargeHautMM = 2;
  MargeBasMM = 2;
  BandeTitre.Hauteur = 20;
  BandePiedPage.Hauteur = 14;
  BandeEnfantTitre.Enabled = false;
  BandeEntetePage.Enabled = false;
  BandeEnteteColonne.Enabled = false;
  BandeResume.Enabled = false;
  Marque = TQRCopyRight::Creer(*this);
  Ligne = std::make_unique<TQRLigne>(this);
  Donnees = std::make_unique<TTableDataPlanning>();
  Titre = BandeTitre.Creer<TQRLabel>();
  Titre->AlignToBand = true;
  Titre->Alignment = taCenter;
  Titre->Transparent = true;
  QFont F = Police("Arial", 10, true);
  F.setUnderline(true);
  Titre->SetFont(F);
  // Without a main window or configuration the option stays at 0.
  if (TAccesFicheMere* f = FicheMere())
    if (const TParametreCFG* cfg = f->GetParametreCFG()) Decalage = cfg->DecalagePlanning ? 1 : 0;
}

TQRPlanning::~TQRPlanning() = default;

int32_t TQRPlanning::LargeurJour() const {
  // Avoids a division by zero before the first SetMois.
  if (NbJours <= 0) return 1;
  // Whole pixels, the rest staying free at the right: a band of 1040 with 31 days gives 970 / 31 =
  // 31 and leaves 9.
  return (BandeDetail.Largeur() - TQRLigne::LargeurTitre) / NbJours;
}

QString TitrePlanning(TJour PremierJour) {
  return QStringLiteral("Planning du mois de ") + QString::fromStdString(NomMois(MoisDe(PremierJour))) +
         QStringLiteral(" ") + QString::number(AnneeDe(PremierJour));
}

void TQRPlanning::SetMois(TJour Jour) {
  const TJour Premier = PremierJourMois(AnneeDe(Jour), MoisDe(Jour));
  // Base, Decalage and IdGenreFiltre are read below this test, so they must be set before the call
  // that changes the month.
  if (Premier == PremierJour) return;
  PremierJour = Premier;
  NbJours = JoursDansMois(AnneeDe(Jour), MoisDe(Jour));
  Ligne->SetNbJours(NbJours, Decalage);
  Donnees->PremierJour = PremierJour;
  Donnees->NbJours = NbJours;
  Donnees->Decalage = Decalage;
  Donnees->IdGenreFiltre = IdGenreFiltre;
  // With no base at hand the table is not filled, but the title still follows the month.
  if (TKOVABase* b = Base ? Base : BaseCourante()) Donnees->Remplir(*b);
  ReportTitle = TitrePlanning(PremierJour);
  Titre->SetCaption(ReportTitle);
}

void TQRPlanning::AvantImpression() {
  // Without this a second printing would go on counting, and its first row would lack the top
  // line.
  FLigne = 0;
  TQRRapport::AvantImpression();
}

void TQRPlanning::PreparerLigneJours() {
  // The counter is shared by the three row methods and moves on at each call, so a row should be
  // prepared once per printing.
  Ligne->Quadriller(FLigne++);
  Ligne->PreparerJours();
}

void TQRPlanning::PreparerLigneHebergement(int32_t Index) {
  Ligne->Quadriller(FLigne++);
  Ligne->PreparerHebergement(Index);
}

void TQRPlanning::PreparerLigneRepas(int32_t Genre) {
  Ligne->Quadriller(FLigne++);
  Ligne->PreparerRepas(Genre);
}

bool PreparerLignePlanning(TQRPlanning& Rapport, int32_t Ligne) {
  const int32_t n = Rapport.NbHebergements;
  // Twelve units with meals make 16 lines: 0 for the days, 1 to 12 for the units, 13 to 15 for the
  // meals.
  const int32_t Total = n + (Rapport.AvecRepas ? 3 : 0) + 1;
  if (Ligne < 0 || Ligne >= Total) return false;
  TQRBande& Detail = Rapport.BandeDetail;
  if (Ligne == 0) {
    // The height is set before the row is prepared, because Quadriller sizes the pieces from it.
    Detail.Hauteur = HauteurLigneFixe;
    Rapport.PreparerLigneJours();
  } else if (Ligne <= n) {
    // Worked out on the first unit row and kept by the band for the others, so the lines have to
    // be asked for in order.
    if (Ligne == 1) {
      const int Pied = Rapport.BandePiedPage.Enabled ? Rapport.BandePiedPage.Hauteur : 0;
      // The title band is left out too, so that the month holds on its page.
      const int Titre = Rapport.BandeTitre.Enabled ? Rapport.BandeTitre.Hauteur : 0;
      // The 60 stands for the three meal rows of 20. With 740 usable, a footer of 14 and a title
      // of 20, there remain 626: 12 units get 52 each, 5 units are held to 80, and 70 units are
      // raised to 10.
      const int Reste = Rapport.HauteurUtile() - Pied - Titre - (Rapport.AvecRepas ? 60 : 0) - HauteurLigneFixe;
      Detail.Hauteur = std::clamp(Reste / std::max(n, 1), 10, 80);
    }
    Rapport.PreparerLigneHebergement(Ligne - 1);
  } else {
    Detail.Hauteur = HauteurLigneFixe;
    Rapport.PreparerLigneRepas(Ligne - n - 1);
  }
  return true;
}
