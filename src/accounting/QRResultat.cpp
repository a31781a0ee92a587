#include "accounting/QRResultat.h"

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffListeResultat.h"
#include "accounting/QREtat.h"
#include "model/DataResultat.h"
#include "model/EnteteCourrier.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"

TQRResultat::TQRResultat() : TQREtat(QStringLiteral("Compte de résultat :"), NombreColonnes) {
  for (auto& T : TraitsVerticaux) T = TraitEtat(qrsVertLine);
  TraitHaut = TraitEtat(qrsHorLine);
  TraitBas = TraitEtat(qrsHorLine);
  SoulignementCharge = TraitEtat(qrsHorLine);
  SoulignementProduit = TraitEtat(qrsHorLine);
  for (auto& L : Libelles) {
    L = BandeDetail.Creer<TQRLabel>();
    PreparerLibelleEtat(*L);
  }
  SurBesoinDonnees = [this](bool& Suite) { DonneesSuivantes(Suite); };
  PlacerLibelles();
}

TQRResultat::~TQRResultat() = default;

void TQRResultat::SetDataResultat(const TTableDataResultat* Donnees) {
  FDonnees = Donnees;
  const QString Titre = Donnees ? VersQString(TitreImpressionResultat(*Donnees)) : QStringLiteral("Compte de résultat :");
  LabelTitre->SetCaption(Titre);
  ReportTitle = Titre;
}

int TQRResultat::LargeurColonne(int Colonne) const {
  if (Colonne < 0 || Colonne >= NombreColonnes) return 0;
  const int u = BandeDetail.Largeur() / 14;
  return Colonne == crLibelleCharge || Colonne == crLibelleProduit ? 5 * u : u;
}

void TQRResultat::AvantImpression() {
  FCompteur = 0;
  const int H = BandeDetail.Hauteur;
  TraitsVerticaux[0]->SetBounds(1, 0, 1, H + 1);
  for (int i = 1; i <= NombreColonnes; ++i) TraitsVerticaux[size_t(i)]->SetBounds(BordColonne(i), 0, 1, H + 1);
  TQRRapport::AvantImpression();
}

void TQRResultat::DonneesSuivantes(bool& Suite) {
  const int N = FDonnees ? FDonnees->Nombre() : 0;
  Suite = FCompteur < N + 1;
  if (!Suite) return;
  if (FCompteur == 0)
    ImprimerEntete();
  else
    ImprimerLigne(FCompteur - 1);
  ++FCompteur;
}

void TQRResultat::ImprimerEntete() {
  const int H = BandeDetail.Hauteur;
  const int Droite = BordColonne(NombreColonnes);
  TraitHaut->Enabled = true;
  TraitHaut->SetBounds(1, 0, Droite - 1, 1);
  TraitBas->Enabled = true;
  TraitBas->SetBounds(0, H - 1, Droite, 1);
  SoulignementCharge->Enabled = false;
  SoulignementProduit->Enabled = false;
  const std::string n = FDonnees ? FDonnees->LibelleExercice() : std::string();
  const std::string p = FDonnees ? FDonnees->LibelleExercicePrecedent() : std::string("Exercice n-1");
  const QString Textes[NombreColonnes] = {QStringLiteral("Charges (hors taxe)"), VersQString(n), VersQString(p),
                                          QStringLiteral("Produits (hors taxe)"), VersQString(n), VersQString(p)};
  for (int i = 0; i < NombreColonnes; ++i) {
    TQRLabel* L = Libelles[size_t(i)];
    L->Enabled = true;
    QFont F = L->Font;
    F.setBold(true);
    L->SetFont(F);
    L->Alignment = taCenter;
    L->CouleurPolice = i == crLibelleCharge || i == crLibelleProduit ? Qt::black : Qt::blue;
    L->SetCaption(Textes[i]);
    L->SetBounds(BordColonne(i) + 2, H - 14, LargeurColonne(i) - 4, 12);
  }
}

void TQRResultat::PlacerLibelles() {
  const int H = BandeDetail.Hauteur;
  for (int i = 0; i < NombreColonnes; ++i) {
    TQRLabel* L = Libelles[size_t(i)];
    const bool Libelle = i == crLibelleCharge || i == crLibelleProduit;
    QFont F = L->Font;
    F.setBold(false);
    L->SetFont(F);
    L->CouleurPolice = Qt::black;
    L->Alignment = Libelle ? taLeftJustify : taRightJustify;
    L->SetBounds(BordColonne(i) + (Libelle ? 4 : 1), 5, LargeurColonne(i) - 4, H - 10);
  }
}

void TQRResultat::ImprimerLigne(int Position) {
  const TDataResultat* D = FDonnees ? FDonnees->LigneTriee(Position) : nullptr;
  if (!D) return;
  PlacerLibelles();
  const int H = BandeDetail.Hauteur;
  TraitHaut->Enabled = false;
  TraitBas->Enabled = Position == FDonnees->Nombre() - 1;
  TraitBas->SetBounds(0, H - 1, BordColonne(NombreColonnes), 1);
  auto Cote = [&](int Premiere, bool Avec, bool Gras, uint8_t Marge, TQRShape* Trait) {
    for (int i = Premiere; i < Premiere + 3; ++i) {
      TQRLabel* L = Libelles[size_t(i)];
      QFont F = L->Font;
      F.setBold(Gras);
      L->SetFont(F);
      L->Enabled = i == Premiere || Avec;
      L->SetCaption(VersQString(i == Premiere ? (Premiere == 0 ? D->LibelleCharge : D->LibelleProduit)
                                              : TexteCelluleResultat(*D, i)));
    }
    Trait->Enabled = Avec;
    const int Debut = BordColonne(Premiere) + 1 + (Marge == 1 ? 10 : Marge == 2 ? 20 : 0);
    Trait->SetBounds(Debut, H - 2, BordColonne(Premiere + 3) - Debut, 1);
  };
  Cote(crLibelleCharge, D->AvecMontantCharge != 0, D->GrasCharge != 0, D->MargeCharge, SoulignementCharge);
  Cote(crLibelleProduit, D->AvecMontantProduit != 0, D->GrasProduit != 0, D->MargeProduit, SoulignementProduit);
}
