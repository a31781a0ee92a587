/*
 * Prints a two-sided statement by reusing one detail band: its labels and rules are created once,
 * then set again before each band goes out. The need-data event leads to DonneesSuivantes, whose
 * counter FCompteur sends the first bands to the derived class's ImprimerEntete and the later ones
 * to ImprimerLigne, which gets its data from LireLigne. Since the pieces keep their state from
 * band to band, each path must set or undo what the other changed. AvantImpression restarts the
 * counter for every run.
 */
#include "accounting/QREtat.h"

#include <QPainter>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"
#include "model/livres/CalculRubriques.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"

void TQRLabelEtat::Imprimer(TContexteDessin& C, const QRect& Boite) {
  if (!Renvoi) {
    TQRLabel::Imprimer(C, Boite);
    return;
  }
  QPainter& P = C.P;
  // The background is filled before the test for empty text, so an opaque label without text still
  // covers its box.
  if (!Transparent) P.fillRect(Boite, Color);
  const QString Texte = TexteReel(Font, Caption);
  if (Texte.isEmpty()) return;
  P.setFont(PolicePourPeripherique(Font, C.Peripherique));
  P.setPen(CouleurPolice);
  P.drawText(QRectF(Boite), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, Texte);
}

QFont TQREtat::PoliceEtat(int Taille, bool Gras) { return Police(QStringLiteral("Times New Roman"), Taille, Gras); }

TQRShape* TQREtat::TraitEtat(uint8_t Forme) {
  auto* T = BandeDetail.Creer<TQRShape>();
  T->Shape = Forme;
  T->Pen = QPen(Qt::black, 1);
  T->Brush = Qt::NoBrush;
  return T;
}

// Past the last column the sum stops, so any Colonne from the count up gives the right edge; a
// negative one gives 0.
int TQREtat::BordColonne(int Colonne) const {
  int X = 0;
  for (int i = 0; i < Colonne && i < FColonnes.Nombre; ++i) X += LargeurColonne(i);
  return X;
}

int TQREtat::LargeurColonne(int Colonne) const {
  if (Colonne < 0 || Colonne >= FColonnes.Nombre) return 0;
  // The division drops the remainder, and edges are sums of whole units: a band 1000 wide gives u
  // = 71 and a right edge at 994, not 1000. Rules and labels must take their places from these two
  // methods to stay aligned.
  const int u = BandeDetail.Largeur() / 14;
  return EstLibelle(Colonne) ? FColonnes.LargeurLibelle * u : u;
}

TQREtat::TQREtat(const QString& Titre, TColonnes Colonnes, int LignesEntete)
    : FColonnes(Colonnes), FLignesEntete(LignesEntete), FTitre(Titre) {
  SetFont(PoliceEtat(10));
  Orientation = QPageLayout::Landscape;
  BandeEnfantTitre.Enabled = false;

  BandeEntetePage.Hauteur = 25;
  BandeEntetePage.Font.setBold(true);
  BandeEntetePage.Font.setUnderline(true);
  LabelMaison = BandeEntetePage.Creer<TQRLabel>();
  QFont FM = PoliceEtat(12, true);
  FM.setUnderline(true);
  LabelMaison->SetFont(FM);
  LabelMaison->Transparent = true;
  LabelMaison->AlignToBand = true;
  LabelMaison->Alignment = taLeftJustify;
  // The house name is read once, here; without a main form or a letterhead the label gets no
  // caption.
  if (const TAccesFicheMere* M = FicheMere())
    if (const TypeEnteteCourrier* E = M->GetEnteteCourrier()) LabelMaison->SetCaption(VersQString(E->Nom));

  BandeTitre.Hauteur = 25;
  LabelTitre = BandeTitre.Creer<TQRLabel>();
  LabelTitre->SetFont(PoliceEtat(12));
  LabelTitre->AlignToBand = true;
  LabelTitre->Alignment = taCenter;
  LabelTitre->Transparent = true;
  LabelTitre->SetCaption(Titre);

  BandeEnteteColonne.SetHauteurMM(6);
  BandeEnteteColonne.Font = PoliceEtat(10);
  BandeDetail.Hauteur = 25;

  BandeResume.SetHauteurMM(5);
  BandePiedPage.SetHauteurMM(2);
  BandePiedPage.AlignToBottom = true;
  NumeroPage = BandePiedPage.Creer<TQRExpr>();
  NumeroPage->Transparent = true;
  NumeroPage->SetFont(PoliceEtat(6));
  NumeroPage->AlignToBand = true;
  NumeroPage->Alignment = taLeftJustify;
  NumeroPage->Expression = "PAGENUMBER";
  LabelPied = TQRCopyRight::Creer(*this);

  // One rule per left edge and one more for the right edge of the last column.
  TraitsVerticaux.resize(size_t(FColonnes.Nombre) + 1);
  for (auto& T : TraitsVerticaux) T = TraitEtat(qrsVertLine);
  TraitHaut = TraitEtat(qrsHorLine);
  TraitBas = TraitEtat(qrsHorLine);
  for (auto& T : Soulignements) T = TraitEtat(qrsHorLine);
  Libelles.resize(size_t(FColonnes.Nombre));
  for (auto& L : Libelles) {
    L = BandeDetail.Creer<TQRLabelEtat>();
    L->SetFont(PoliceEtat(7));
    L->Transparent = true;
    // The column boxes are set by SetBounds and must keep their size whatever the text, as right
    // and centre alignment work within them.
    L->AutoSize = false;
  }
  // The callback captures this, so it serves only the object it was made in.
  SurBesoinDonnees = [this](bool& Suite) { DonneesSuivantes(Suite); };
}

void TQREtat::SetDonnees(const TTableDataEtat* Donnees, const QString& Titre) {
  FEtat = Donnees;
  // Without a statement the title given is ignored and the constructor's one comes back.
  const QString T = Donnees ? Titre : FTitre;
  LabelTitre->SetCaption(T);
  ReportTitle = T;
}

std::string TQREtat::LibelleExercice() const { return FEtat ? FEtat->LibelleExercice() : std::string(); }

std::string TQREtat::LibelleExercicePrecedent() const {
  return FEtat ? FEtat->LibelleExercicePrecedent() : std::string("Exercice n-1");
}

void TQREtat::PlacerTraits() {
  const int H = BandeDetail.Hauteur;
  // The rules are one unit taller than the band so that those of successive bands join.
  TraitsVerticaux[0]->SetBounds(1, 0, 1, H + 1);
  for (int i = 1; i <= FColonnes.Nombre; ++i) TraitsVerticaux[size_t(i)]->SetBounds(BordColonne(i), 0, 1, H + 1);
}

// The counter goes back to 0 so that printing the same report again starts with its headings. Only
// the vertical rules are placed here, as headings and rows place the other pieces themselves.
void TQREtat::AvantImpression() {
  FCompteur = 0;
  PlacerTraits();
  TQRRapport::AvantImpression();
}

void TQREtat::DonneesSuivantes(bool& Suite) {
  const int N = FEtat ? FEtat->Nombre() : 0;
  // With 2 heading rows and 10 statement rows, counters 0 and 1 are headings, 2 to 11 are rows 0
  // to 9, and at 12 Suite turns false. Without a statement N is 0 and the headings still print.
  Suite = FCompteur < N + FLignesEntete;
  if (!Suite) return;
  if (FCompteur < FLignesEntete)
    ImprimerEntete(FCompteur);
  else
    ImprimerLigne(FCompteur - FLignesEntete);
  ++FCompteur;
}

void TQREtat::TraitsEntete(int Gauche, int Fin, bool Bas) {
  TraitHaut->Enabled = true;
  TraitHaut->SetBounds(Gauche, 0, Fin - Gauche, 1);
  TraitBas->Enabled = Bas;
  // Gauche and Fin bound the top rule only; the bottom one runs the full width. Underlines belong
  // to rows and would otherwise show under a heading.
  if (Bas) TraitBas->SetBounds(0, BandeDetail.Hauteur - 1, BordColonne(FColonnes.Nombre), 1);
  for (TQRShape* S : Soulignements) S->Enabled = false;
}

void TQREtat::EcrireEntete(int Colonne, const QString& Texte, bool Gras, bool Bleu, const QRect& Boite) {
  TQRLabelEtat* L = Libelles[size_t(Colonne)];
  L->Enabled = true;
  QFont F = L->Font;
  F.setBold(Gras);
  L->SetFont(F);
  L->CouleurPolice = Bleu ? Qt::blue : Qt::black;
  L->Alignment = taCenter;
  L->SetCaption(Texte);
  L->SetBounds(Boite.x(), Boite.y(), Boite.width(), Boite.height());
}

// Undoes what EcrireEntete and a heading's Renvoi left on the labels. Enabled is not reset here:
// ImprimerLigne sets it for each column.
void TQREtat::PlacerLibelles() {
  const int H = BandeDetail.Hauteur;
  for (int i = 0; i < FColonnes.Nombre; ++i) {
    TQRLabelEtat* L = Libelles[size_t(i)];
    const bool Libelle = EstLibelle(i);
    QFont F = L->Font;
    F.setBold(false);
    L->SetFont(F);
    L->Renvoi = false;
    L->CouleurPolice = Qt::black;
    L->Alignment = Libelle ? taLeftJustify : taRightJustify;
    L->SetBounds(BordColonne(i) + (Libelle ? 4 : 1), 5, LargeurColonne(i) - 4, H - 10);
  }
}

void TQREtat::ImprimerLigne(int Position) {
  TLigneImprimee Ligne;
  if (!FEtat || !LireLigne(Position, Ligne)) return;
  // This must come before the loop below, which puts bold back on the sides that want it.
  PlacerLibelles();
  const int H = BandeDetail.Hauteur;
  TraitHaut->Enabled = false;
  // Rows have no rule between them; only the last one closes the table.
  TraitBas->Enabled = Position == FEtat->Nombre() - 1;
  TraitBas->SetBounds(0, H - 1, BordColonne(FColonnes.Nombre), 1);
  for (int Cote = 0; Cote < 2; ++Cote) {
    const TCoteImprime& C = Ligne.Cotes[size_t(Cote)];
    const int Premiere = Cote == 0 ? 0 : FColonnes.Droite, Fin = Cote == 0 ? FColonnes.Droite : FColonnes.Nombre;
    for (int i = Premiere; i < Fin; ++i) {
      TQRLabel* L = Libelles[size_t(i)];
      QFont F = L->Font;
      F.setBold(C.Gras);
      L->SetFont(F);
      // The side's label always shows, its amounts only with Avec.
      L->Enabled = i == Premiere || C.Avec;
      L->SetCaption(VersQString(Ligne.Textes[size_t(i)]));
    }
    TQRShape* Trait = Soulignements[size_t(Cote)];
    Trait->Enabled = C.Avec;
    // The margin shortens the underline from the left and leaves the label's box in place. With u
    // = 71, margin 2 on the left of the balance sheet starts at 0 + 1 + 20 = 21 and ends at 8u =
    // 568, a width of 547.
    const int Debut = BordColonne(Premiere) + 1 + (C.Marge == 1 ? 10 : C.Marge == 2 ? 20 : 0);
    Trait->SetBounds(Debut, H - 2, BordColonne(Fin) - Debut, 1);
  }
}
