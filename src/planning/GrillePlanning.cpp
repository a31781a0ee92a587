/*
 * Paints the planning grid and the meals grid from the rows of the display table. The cell
 * painters run first; paintEvent then calls SurDessinSurcouche, the place for DessinerSurcouche,
 * which hatches the marked days of the visible rows and draws the stays as blocks over them.
 * Stays, day colours, headers and scaled icons are kept between paints, so Oublier has to follow a
 * rebuild of the rows. The day header painter counts the unit column, so day 0 is its column 1,
 * while the day cell painters receive the day index itself.
 */
#include "planning/GrillePlanning.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/AffPlanning.h"
#include "planning/LignePlanning.h"

QRect VersQRect(const TRectPlanning& R) { return QRect(R.Gauche, R.Haut, R.Largeur(), R.Hauteur()); }

// The far edges of a TRectPlanning are exclusive, while QRect::right() is left + width - 1. A
// QRect at 10, 20 wide, becomes 10 to 30, where right() would give 29 and lose a pixel.
TRectPlanning DepuisQRect(const QRect& R) { return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }

namespace {

void Hachurer(QPainter& P, const QRect& R, uint32_t Couleur, THachure H) {
  HachurerZone(P, Couleur, R, H.Pas, H.Epaisseur);
}

QColor Couleur(uint32_t C) { return VersQColor(C); }

}  // namespace

// --- the grid ---------------------------------------------------------------------------------

TGrillePlanning::TGrillePlanning(QWidget* AOwner) : TKOVAListe(AOwner) {}

QRect TGrillePlanning::ZoneDonnees() const {
  const int D = ZoneCellules.left() + ZoneCellules.width();
  const int B = ZoneCellules.top() + ZoneCellules.height();
  return QRect(FinColonnesFixes, HautDonnees, std::max(0, D - FinColonnesFixes), std::max(0, B - HautDonnees));
}

void TGrillePlanning::paintEvent(QPaintEvent* E) {
  TKOVAListe::paintEvent(E);
  if (!SurDessinSurcouche) return;
  const QRect Zone = ZoneDonnees().intersected(E->rect());
  if (Zone.isEmpty()) return;
  QPainter P(this);
  P.setClipRect(Zone);
  SurDessinSurcouche(P);
}

// --- the painters -----------------------------------------------------------------------------

TPeintrePlanning::TPeintrePlanning(TAffPlanning& ATable) : Table(ATable) {}

// Emptying Couleurs makes its size differ from the number of days, so CouleurJourIndex remakes the
// colours and headers at its next call. A changed event day needs this, since no other test there
// notices it. Pointers obtained from InfoSejour are dead afterwards.
void TPeintrePlanning::Oublier() {
  Sejours.clear();
  Couleurs.clear();
  Entetes.clear();
}

// Colours and headers are made together for the whole range, and remade when its first day, its
// length or today's date changes. An index outside the range gives white.
QColor TPeintrePlanning::CouleurJourIndex(int Index) {
  const TTableLignePlanning& L = *Table.Lignes;
  const TJour Aujourdhui_ = Aujourdhui();
  if (JourCouleurs != L.PremierJour || AujourdhuiCouleurs != Aujourdhui_ ||
      static_cast<int>(Couleurs.size()) != L.NombreJours) {
    JourCouleurs = L.PremierJour;
    AujourdhuiCouleurs = Aujourdhui_;
    Couleurs.resize(static_cast<size_t>(L.NombreJours));
    Entetes.resize(static_cast<size_t>(L.NombreJours));
    for (int i = 0; i < L.NombreJours; ++i) {
      Couleurs[static_cast<size_t>(i)] = Couleur(CouleurJour(L.PremierJour + i, Aujourdhui_));
      Entetes[static_cast<size_t>(i)] = EnteteJour(L.PremierJour + i, Aujourdhui_, L.EstJourRendezVous(i));
    }
  }
  if (Index < 0 || Index >= static_cast<int>(Couleurs.size())) return Qt::white;
  return Couleurs[static_cast<size_t>(Index)];
}

// Gives null when there is no base or the stay is not found. The pointer stays good while other
// stays are added, since unordered_map does not move its elements; DessinerSurcouche relies on
// this, holding several at once.
const TInfoSejour* TPeintrePlanning::InfoSejour(int32_t Id) {
  if (auto it = Sejours.find(Id); it != Sejours.end()) return &it->second;
  const TKOVABase* b = Table.Base();
  const TSejour* s = b ? b->TableSejour->ChercherParId(Id) : nullptr;
  if (!s) return nullptr;
  TInfoSejour I;
  I.PremiereNuit = s->PremiereNuit();
  I.DerniereNuit = s->DerniereNuit();
  I.Confirme = s->Confirme != 0;
  I.Couleur = VersQColor(static_cast<uint32_t>(s->Couleur()));
  if (!I.Couleur.isValid()) I.Couleur = Qt::white;
  I.Nom = VersQString(s->NomHote());
  const TVente* v = s->Vente();
  I.Paiement = v && v->AvecPaiement();
  for (int k = 0, n = s->NombreIconesVente(); k < n; ++k) I.Icones.push_back(s->IconeVente(k));
  return &Sejours.emplace(Id, std::move(I)).first->second;
}

const QPixmap& TPeintrePlanning::IconeTaille(int Index, int Taille) {
  // Index fills the upper 32 bits and Taille the lower: index 2 at size 16 gives (2 << 32) + 16.
  // Index must be widened before the shift, as shifting a 32-bit value by 32 is undefined.
  const quint64 Cle = (quint64(uint32_t(Index)) << 32) | uint32_t(Taille);
  auto it = Icones.find(Cle);
  if (it != Icones.end()) return it.value();
  QPixmap Image = ImageObservation ? ImageObservation(Index) : QPixmap();
  if (!Image.isNull()) Image = Image.scaled(Taille, Taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // A null picture is kept too, so ImageObservation is asked once per index and size.
  return Icones.insert(Cle, Image).value();
}

void TPeintrePlanning::DessinerEnteteHebergement(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  RemplirZoneFixe(Sender, Rect, Colonne, Ligne);
}

void TPeintrePlanning::DessinerCelluleHebergement(TKOVAListe* Sender, const QRect& Rect, int, int Ligne) {
  const TLignePlanning* l = Table.Lignes->LigneSelonIndex(Ligne);
  QPainter* P = Sender->Canvas();
  if (!l || !P) return;
  const TRectPlanning C = DepuisQRect(Rect);
  const QColor Bande = VersQColor(static_cast<uint32_t>(l->Couleur));
  if (Bande.isValid()) P->fillRect(VersQRect(BandeCouleurHebergement(C)), Bande);
  Sender->EcrireTexte(VersQString(l->Nom), VersQRect(BandeNomHebergement(C)), 0, 1, true);
}

void TPeintrePlanning::DessinerEnteteJour(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = Sender->Canvas();
  if (!P || Colonne < 1) return;
  const int Index = Colonne - 1;
  const TJour Jour = Table.Lignes->PremierJour + Index;
  if (Ligne == 0) {
    // The title is drawn over the whole of T.Etendue but clipped to this cell, so that
    // neighbouring cells each show their slice of it.
    const TTitrePeriode T =
        TitrePeriode(Jour, DepuisQRect(Rect), Sender->LargeurColonneDefaut(), Sender->FinColonnesFixes, VueSemaine);
    P->save();
    P->setClipRect(Rect, Qt::IntersectClip);
    Sender->EcrireTexte(U8(T.Texte), VersQRect(T.Etendue), 2, 1, true);
    P->restore();
    return;
  }
  // Called for its side effect: it brings Entetes up to date with the range before the size test
  // and the read below. The colour returned is not used.
  CouleurJourIndex(Index);
  if (Index >= static_cast<int>(Entetes.size())) return;
  const TEnteteJour& E = Entetes[static_cast<size_t>(Index)];
  const int Droite = Rect.left() + Rect.width(), Bas = Rect.top() + Rect.height();
  switch (E.Fond) {
    case TFondEntete::Ferie: P->fillRect(Rect, Couleur(CouleurEnteteFerie)); break;
    case TFondEntete::Dimanche: P->fillRect(Rect, Couleur(CouleurEnteteWeekEnd)); break;
    case TFondEntete::Samedi: {
      P->save();
      P->setPen(Couleur(CouleurEnteteWeekEnd));
      P->setBrush(Couleur(CouleurEnteteWeekEnd));
      P->drawPolygon(QPolygon{QPoint(Droite - 1, Rect.top()), QPoint(Droite - 1, Bas), QPoint(Rect.left(), Bas)});
      P->restore();
      break;
    }
    case TFondEntete::Ordinaire: {
      // No save and restore here, unlike the Saturday case: the plain font has to remain on the
      // canvas for the text written below.
      QFont F = P->font();
      F.setBold(false);
      P->setFont(F);
      break;
    }
  }
  Sender->EcrireTexte(U8(E.Texte), Rect, 2, 1, true);
  if (E.Aujourdhui) {
    P->save();
    P->setPen(QPen(Couleur(CouleurMarqueAujourdhui), 3));
    P->setBrush(Qt::NoBrush);
    P->drawEllipse(Rect.adjusted(1, 1, -2, -2));
    P->restore();
  }
  if (E.RendezVous && !ImageRendezVous.isNull())
    P->drawPixmap(Rect.left(), Rect.top() + (Rect.height() - ImageRendezVous.height()) / 2, ImageRendezVous);
}

void TPeintrePlanning::DessinerCelluleJour(TKOVAListe* Sender, const QRect& Rect, int Colonne, int) {
  if (QPainter* P = Sender->Canvas()) P->fillRect(Rect, CouleurJourIndex(Colonne));
}

void TPeintrePlanning::DessinerSurcouche(TGrillePlanning& G, QPainter& P) {
  const TTableLignePlanning& L = *Table.Lignes;
  if (G.LigneHaut < 0 || G.ColonneGauche < 1) return;
  const int w = G.LargeurColonneDefaut();
  const bool Demi = Table.DemiCellule != 0;
  // In half-cell display a block or mark can cross a column border, so the day just left of the
  // view may still reach into it. The clip set by paintEvent keeps it off the fixed column.
  const int Premiere = Demi ? std::max(1, G.ColonneGauche - 1) : G.ColonneGauche;
  const int Derniere = G.ColonneDroite;
  const int nlf = G.NombreLignesFixes();
  struct TBlocAFaire {
    int32_t Id;
    const TInfoSejour* S;
    TBlocSejour Bloc;
  };
  std::vector<TBlocAFaire> Blocs;
  for (int r = G.LigneHaut; r <= G.LigneBas && r < G.NombreLignes(); ++r) {
    const TLignePlanning* l = L.LigneSelonIndex(r - nlf);
    if (!l) continue;
    const bool Rangee = Table.EtatSouris == 1 && r - nlf == Table.LigneCourante;
    Blocs.clear();
    // The day columns all have one width: a cell is the left column's moved
    // by whole columns.
    const QRect Base = G.RectangleCellule(TCellule{G.ColonneGauche, r});
    for (int d = Premiere; d <= Derniere; ++d) {
      const int Index = d - 1;
      const QRect Cellule = Base.translated((d - G.ColonneGauche) * w, 0);
      const TRectPlanning R = RectangleSurcouche(DepuisQRect(Cellule), w, Demi);
      const QRect RQ = VersQRect(R);
      // The range being selected hides what its days hold, because the continue skips their codes.
      // When unavailability is being removed, the plain day colour shows the days without their
      // hatching.
      if (Rangee && d >= Table.ColonneDebut && d <= Table.ColonneCourante) {
        if (!Table.ModeIndisponibilite)
          Hachurer(P, RQ, static_cast<uint32_t>(l->Couleur), HachureReservation);
        else if (Table.AjoutIndisponibilite)
          Hachurer(P, RQ, CouleurIndisponible, HachureMarque);
        else
          P.fillRect(RQ, CouleurJourIndex(Index));
        continue;
      }
      const int32_t Code = l->CodeJour(Index);
      if (Code == TLignePlanning::CodeIndisponible) {
        Hachurer(P, RQ, CouleurIndisponible, HachureMarque);
      } else if (Code == TLignePlanning::CodeFermeture) {
        Hachurer(P, RQ, CouleurFermeture, HachureMarque);
      } else if (Code > 0) {
        // The block is drawn where the stay's last night is, or at the last
        // shown column when it goes on to the right.
        const TInfoSejour* S = InfoSejour(Code);
        // With a range starting on day 1000 and columns 1 to 10 in view, a stay whose last night
        // is 1005 is queued at column 6 (index 5), and one ending on 1014 at column 10. BlocSejour
        // works out how far the block reaches back.
        if (S && (L.PremierJour + Index == S->DerniereNuit || d == Derniere))
          Blocs.push_back(
              {Code, S, BlocSejour(R, w, Index, L.PremierJour, G.ColonneGauche, S->PremiereNuit, G.FinColonnesFixes)});
      }
    }
    // Drawn after the row's loop because a block reaches back over columns already passed and must
    // cover their marks; its meal counts then go on top of it.
    for (const TBlocAFaire& b : Blocs) {
      DessinerBloc(P, b.Id, *b.S, b.Bloc);
      if (AvecRepas) DessinerRepasSejour(G, P, *l, *b.S, Base);
    }
  }
}

// Painted in layers, each over the last: black band, body (plain when confirmed, hatched when
// not), selection outline, guest's name, then the payment mark and the icons. When the first night
// is out of view, the band's left end is filled square instead of rounded.
void TPeintrePlanning::DessinerBloc(QPainter& P, int32_t Id, const TInfoSejour& S, const TBlocSejour& Bloc) {
  const TRectPlanning& B = Bloc.B;
  if (B.Largeur() <= 0 || B.Hauteur() <= 0) return;
  P.save();
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::black);
  P.drawRoundedRect(VersQRect(Bloc.Bande), 5, 5);
  P.fillRect(VersQRect(Bloc.BandeCarree), Qt::black);
  if (!Bloc.PremiereNuitVisible) P.fillRect(VersQRect(Bloc.BandeGauche), Qt::black);
  if (S.Confirme) {
    P.fillRect(VersQRect(Bloc.Corps), S.Couleur);
    P.setBrush(S.Couleur);
    P.drawRoundedRect(VersQRect(Bloc.CorpsArrondi), 5, 5);
  } else {
    HachurerZone(P, DepuisQColor(S.Couleur), VersQRect(Bloc.Hachure), HachureNonConfirme.Pas,
                 HachureNonConfirme.Epaisseur);
  }
  const TKOVABase* b = Table.Base();
  if (b && b->TableSejour->EstSelectionne(Id)) {
    P.setPen(QPen(Couleur(CouleurSelectionSejour), 3));
    P.setBrush(Qt::NoBrush);
    // QRectF::right() is left plus width, so one pixel is taken off: a block from 10 to 50 gives
    // 10 + 39 = 49, its last column.
    const QRectF R(B.Gauche, B.Haut, B.Largeur() - 1, B.Hauteur() - 1);
    if (Bloc.PremiereNuitVisible) {
      P.drawRoundedRect(R, 5, 5);
    } else {
      // Open on the left: the block goes on beyond the view.
      QPainterPath Trace;
      Trace.moveTo(R.left(), R.top());
      Trace.lineTo(R.right() - 5, R.top());
      // Qt measures arcs anticlockwise from three o'clock, so a start of 90 and a sweep of -90
      // turn clockwise from the top to the right side.
      Trace.arcTo(R.right() - 10, R.top(), 10, 10, 90, -90);
      Trace.lineTo(R.right(), R.bottom() - 5);
      Trace.arcTo(R.right() - 10, R.bottom() - 10, 10, 10, 0, -90);
      Trace.lineTo(R.left(), R.bottom());
      P.drawPath(Trace);
    }
  }
  // The guest's name in the band.
  QFont F(QStringLiteral("Arial"));
  F.setPointSize(9);
  P.setFont(F);
  P.setPen(Qt::white);
  const QRect Nom = VersQRect(Bloc.Nom);
  // S refers to an entry of Sejours, which is not const, so writing through the cast is defined.
  // LargeurNom starts at -1, which forces the first cut. The width alone serves as the key because
  // the font here is fixed.
  auto& Info = const_cast<TInfoSejour&>(S);
  if (Info.LargeurNom != Nom.width()) {
    Info.LargeurNom = Nom.width();
    Info.NomCoupe = TKOVAListe::CouperTexte(S.Nom, QFontMetrics(F), Nom.width());
  }
  P.setClipRect(Nom, Qt::IntersectClip);
  P.drawText(QPoint(Nom.left(), Nom.top() + QFontMetrics(F).ascent()), Info.NomCoupe);
  // Ends the clip to the name, which would otherwise cut the payment mark and the icons.
  P.restore();
  if (Bloc.PremiereNuitVisible && !S.Confirme && S.Paiement && !GlypheArgent.isNull())
    P.drawPixmap(VersQRect(PlaceArgent(B, GlypheArgent.width(), GlypheArgent.height())).topLeft(), GlypheArgent);
  if (!S.Icones.empty()) {
    const TIconesBloc I = PlacerIcones(B, static_cast<int>(S.Icones.size()));
    // Goes by the places, not the icons: PlacerIcones may give fewer places than there are icons,
    // but must not give more.
    for (size_t k = 0; k < I.Places.size(); ++k) {
      const QPixmap& Image = IconeTaille(S.Icones[k] - 1, I.Taille);
      if (!Image.isNull()) P.drawPixmap(VersQRect(I.Places[k]).topLeft(), Image);
    }
  }
}

void TPeintrePlanning::DessinerRepasSejour(TGrillePlanning& G, QPainter& P, const TLignePlanning& Ligne,
                                           const TInfoSejour& S, const QRect& Base) {
  const TJour Premier = Ligne.PremierJour;
  // Columns are day offsets plus 1 for the unit column, limited to the view. With a row starting
  // on day 1000 and column 1 at the left, nights 998 to 1004 give -1 and 5, so columns 1 to 5 are
  // drawn.
  const int De = std::max(G.ColonneGauche, static_cast<int>(S.PremiereNuit - Premier) + 1);
  const int A = std::min(G.ColonneDroite, static_cast<int>(S.DerniereNuit - Premier) + 1);
  if (De > A) return;
  QFont F(QStringLiteral("Arial"));
  F.setPointSize(7);
  const QFontMetrics M(F);
  // A line of the font: its digits whole.
  const int h = M.height();
  const int w = G.LargeurColonneDefaut();
  P.save();
  P.setFont(F);
  for (int d = De; d <= A; ++d) {
    const int i = d - 1;
    const int32_t Adultes = Ligne.RepasAdultesJour(i), Enfants = Ligne.RepasEnfantsJour(i),
                  Offerts = Ligne.RepasOffertsJour(i);
    // The sum is made in 64 bits so that three large counts cannot overflow it.
    if (int64_t(Adultes) + Enfants + Offerts <= 0) continue;
    const TRectPlanning C =
        RectangleSurcouche(DepuisQRect(Base.translated((d - G.ColonneGauche) * w, 0)), w, Table.DemiCellule != 0);
    const int32_t Comptes[3] = {Adultes, Enfants, Offerts};
    std::array<QString, 3> Textes;
    std::array<int, 3> Largeurs{};
    for (size_t k = 0; k < 3; ++k) {
      Textes[k] = U8(TexteCompteRepas(Comptes[k]));
      Largeurs[k] = M.horizontalAdvance(Textes[k]) + 2;
    }
    const auto R = RectanglesRepas(C, h, Largeurs);
    for (size_t k = 0; k < 3; ++k) {
      if (R[k].Largeur() <= 0) continue;
      const QRect Q = VersQRect(R[k]);
      P.fillRect(Q, Qt::black);
      P.setPen(Qt::white);
      P.drawText(Q, Qt::AlignRight | Qt::AlignVCenter, Textes[k]);
    }
  }
  P.restore();
}

// --- the meals grid ----------------------------------------------------------------------------

void TPeintrePlanning::DessinerLibelleRepas(TKOVAListe* Sender, const QRect& Rect, int, int Ligne) {
  Sender->EcrireTexte(U8(LibelleLigneRepas(Ligne)), Rect.adjusted(4, 0, 0, 0), 1, 1, true);
}

void TPeintrePlanning::DessinerCelluleRepas(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = Sender->Canvas();
  if (!P) return;
  P->fillRect(Rect, CouleurJourIndex(Colonne));
  const TTableLignePlanning& L = *Table.Lignes;
  const int32_t Total = Ligne == 0   ? L.TotalAdultes(Colonne)
                        : Ligne == 1 ? L.TotalEnfants(Colonne)
                                     : L.TotalOfferts(Colonne);
  if (Total > 0) {
    P->setPen(Qt::black);
    Sender->EcrireTexte(QString::number(Total), Rect, 1, 1, true);
  }
  // The meals grid has no units of its own, so the closed days are read from the first unit's row;
  // with no units, nothing is hatched.
  const TLignePlanning* Premiere = L.LigneSelonIndex(0);
  if (Premiere && Premiere->EstFermeture(Colonne)) Sender->HachurerCellule(Rect, CouleurFermeture, 4, 1);
}
