#include "accounting/QRBilan.h"

#include <QPainter>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffListeBilan.h"
#include "accounting/QREtat.h"
#include "model/DataBilan.h"
#include "model/EnteteCourrier.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"

namespace {

// A label that may wrap its text at its box's width, each line centred.
class TQRLabelRenvoiBilan : public TQRLabel {
public:
  using TQRLabel::TQRLabel;
  bool Renvoi = false;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override {
    if (!Renvoi) {
      TQRLabel::Imprimer(C, Boite);
      return;
    }
    QPainter& P = C.P;
    if (!Transparent) P.fillRect(Boite, Color);
    const QString Texte = TexteReel(Font, Caption);
    if (Texte.isEmpty()) return;
    P.setFont(PolicePourPeripherique(Font, C.Peripherique));
    P.setPen(CouleurPolice);
    P.drawText(QRectF(Boite), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, Texte);
  }
};

}  // namespace

TQRBilan::TQRBilan() : TQREtat(QStringLiteral("Bilan"), NombreColonnes) {
  for (auto& T : TraitsVerticaux) T = TraitEtat(qrsVertLine);
  TraitHaut = TraitEtat(qrsHorLine);
  TraitBas = TraitEtat(qrsHorLine);
  SoulignementActif = TraitEtat(qrsHorLine);
  SoulignementPassif = TraitEtat(qrsHorLine);
  for (auto& L : Libelles) {
    L = BandeDetail.Creer<TQRLabelRenvoiBilan>();
    PreparerLibelleEtat(*L);
  }
  SurBesoinDonnees = [this](bool& Suite) { DonneesSuivantes(Suite); };
  PlacerLibelles();
}

TQRBilan::~TQRBilan() = default;

void TQRBilan::SetDataBilan(const TTableDataBilan* Donnees) {
  FDonnees = Donnees;
  const QString Titre = Donnees ? VersQString(TitreImpressionBilan(*Donnees)) : QStringLiteral("Bilan");
  LabelTitre->SetCaption(Titre);
  ReportTitle = Titre;
}

int TQRBilan::LargeurColonne(int Colonne) const {
  if (Colonne < 0 || Colonne >= NombreColonnes) return 0;
  const int u = BandeDetail.Largeur() / 14;
  return EstLibelleBilan(Colonne) ? 4 * u : u;
}

void TQRBilan::PlacerTraits() {
  const int H = BandeDetail.Hauteur;
  TraitsVerticaux[0]->SetBounds(1, 0, 1, H + 1);
  for (int i = 1; i <= NombreColonnes; ++i) TraitsVerticaux[size_t(i)]->SetBounds(BordColonne(i), 0, 1, H + 1);
}

void TQRBilan::AvantImpression() {
  FCompteur = 0;
  PlacerTraits();
  TQRRapport::AvantImpression();
}

void TQRBilan::DonneesSuivantes(bool& Suite) {
  const int N = FDonnees ? FDonnees->Nombre() : 0;
  Suite = FCompteur < N + 2;
  if (!Suite) return;
  if (FCompteur == 0)
    ImprimerEnteteExercices();
  else if (FCompteur == 1)
    ImprimerEnteteColonnes();
  else
    ImprimerLigne(FCompteur - 2);
  ++FCompteur;
}

void TQRBilan::ImprimerEnteteExercices() {
  const int H = BandeDetail.Hauteur;
  TraitHaut->Enabled = true;
  TraitHaut->SetBounds(1, 0, BordColonne(NombreColonnes) - 1, 1);
  TraitBas->Enabled = false;
  SoulignementActif->Enabled = false;
  SoulignementPassif->Enabled = false;
  // Columns 1 to 3 form one cell under the label of year n.
  TraitsVerticaux[2]->Enabled = false;
  TraitsVerticaux[3]->Enabled = false;
  for (TQRLabel* L : Libelles) L->Enabled = false;
  auto Annee = [&](TQRLabel* L, const std::string& Texte, int Gauche, int Largeur) {
    L->Enabled = true;
    QFont F = L->Font;
    F.setBold(true);
    L->SetFont(F);
    L->CouleurPolice = Qt::blue;
    L->Alignment = taCenter;
    L->SetCaption(VersQString(Texte));
    L->SetBounds(Gauche, H - 14, Largeur, 12);
  };
  const std::string n = FDonnees ? FDonnees->LibelleExercice() : std::string();
  const std::string p = FDonnees ? FDonnees->LibelleExercicePrecedent() : std::string("Exercice n-1");
  Annee(Libelles[cbBrut], n, BordColonne(cbBrut) + 2, BordColonne(cbNetPrecedent) - BordColonne(cbBrut) - 4);
  Annee(Libelles[cbNetPrecedent], p, BordColonne(cbNetPrecedent) + 2, LargeurColonne(cbNetPrecedent) - 4);
}

void TQRBilan::ImprimerEnteteColonnes() {
  const int H = BandeDetail.Hauteur;
  TraitHaut->Enabled = true;
  TraitHaut->SetBounds(BordColonne(cbBrut), 0, BordColonne(cbLibellePassif) - BordColonne(cbBrut), 1);
  TraitsVerticaux[2]->Enabled = true;
  TraitsVerticaux[3]->Enabled = true;
  TraitBas->Enabled = true;
  TraitBas->SetBounds(0, H - 1, BordColonne(NombreColonnes), 1);
  SoulignementActif->Enabled = false;
  SoulignementPassif->Enabled = false;
  const std::string n = FDonnees ? FDonnees->LibelleExercice() : std::string();
  const std::string p = FDonnees ? FDonnees->LibelleExercicePrecedent() : std::string("Exercice n-1");
  struct TEntete {
    QString Texte;
    bool Gras;
    bool Bleu;
    int Haut;  // -7: reaching into the first heading row; -1: at the bottom
  };
  const TEntete Entetes[NombreColonnes] = {
      {QStringLiteral("Actif"), true, false, -7},
      {QStringLiteral("Brut"), false, false, -1},
      {QStringLiteral("Amortissement & provisions"), false, false, 0},
      {QStringLiteral("Net"), false, false, -1},
      {QStringLiteral("Net"), false, false, -1},
      {QStringLiteral("Passif"), true, false, -7},
      {VersQString(n), true, true, -7},
      {VersQString(p), true, true, -7},
  };
  for (int i = 0; i < NombreColonnes; ++i) {
    auto* L = static_cast<TQRLabelRenvoiBilan*>(Libelles[size_t(i)]);
    const TEntete& E = Entetes[i];
    L->Enabled = true;
    QFont F = L->Font;
    F.setBold(E.Gras);
    L->SetFont(F);
    L->CouleurPolice = E.Bleu ? Qt::blue : Qt::black;
    L->Alignment = taCenter;
    L->Renvoi = i == cbAmortissement;
    L->SetCaption(E.Texte);
    const int Gauche = BordColonne(i) + 2, Largeur = LargeurColonne(i) - 4;
    if (E.Haut == -1)
      L->SetBounds(Gauche, H - 14, Largeur, 12);
    else if (E.Haut == 0)
      L->SetBounds(Gauche, 0, Largeur, H - 1);
    else
      L->SetBounds(Gauche, E.Haut, Largeur, H);
  }
}

void TQRBilan::PlacerLibelles() {
  const int H = BandeDetail.Hauteur;
  for (int i = 0; i < NombreColonnes; ++i) {
    auto* L = static_cast<TQRLabelRenvoiBilan*>(Libelles[size_t(i)]);
    const bool Libelle = EstLibelleBilan(i);
    QFont F = L->Font;
    F.setBold(false);
    L->SetFont(F);
    L->Renvoi = false;
    L->CouleurPolice = Qt::black;
    L->Alignment = Libelle ? taLeftJustify : taRightJustify;
    L->SetBounds(BordColonne(i) + (Libelle ? 4 : 1), 5, LargeurColonne(i) - 4, H - 10);
  }
}

void TQRBilan::ImprimerLigne(int Position) {
  const TDataBilan* D = FDonnees ? FDonnees->LigneTriee(Position) : nullptr;
  if (!D) return;
  PlacerLibelles();
  const int H = BandeDetail.Hauteur;
  TraitHaut->Enabled = false;
  TraitBas->Enabled = Position == FDonnees->Nombre() - 1;
  TraitBas->SetBounds(0, H - 1, BordColonne(NombreColonnes), 1);
  auto Cote = [&](int Premiere, int Fin, const std::string& Libelle, bool Avec, bool Gras, uint8_t Marge,
                  TQRShape* Trait) {
    for (int i = Premiere; i < Fin; ++i) {
      TQRLabel* L = Libelles[size_t(i)];
      QFont F = L->Font;
      F.setBold(Gras);
      L->SetFont(F);
      L->Enabled = i == Premiere || Avec;
      L->SetCaption(VersQString(i == Premiere ? Libelle : TexteCelluleBilan(*D, i)));
    }
    Trait->Enabled = Avec;
    const int Debut = BordColonne(Premiere) + 1 + (Marge == 1 ? 10 : Marge == 2 ? 20 : 0);
    Trait->SetBounds(Debut, H - 2, BordColonne(Fin) - Debut, 1);
  };
  Cote(cbLibelleActif, cbLibellePassif, D->LibelleActif, D->AvecMontantActif != 0, D->GrasActif != 0, D->MargeActif,
       SoulignementActif);
  Cote(cbLibellePassif, NombreColonnes, D->LibellePassif, D->AvecMontantPassif != 0, D->GrasPassif != 0,
       D->MargePassif, SoulignementPassif);
}
