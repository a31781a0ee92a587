#include "accounting/QREtat.h"

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"

QFont TQREtat::PoliceEtat(int Taille, bool Gras) { return Police(QStringLiteral("Times New Roman"), Taille, Gras); }

TQRShape* TQREtat::TraitEtat(uint8_t Forme) {
  auto* T = BandeDetail.Creer<TQRShape>();
  T->Shape = Forme;
  T->Pen = QPen(Qt::black, 1);
  T->Brush = Qt::NoBrush;
  return T;
}

void TQREtat::PreparerLibelleEtat(TQRLabel& L) {
  L.SetFont(PoliceEtat(7));
  L.Transparent = true;
  L.AutoSize = false;
}

int TQREtat::BordColonne(int Colonne) const {
  int X = 0;
  for (int i = 0; i < Colonne && i < FNombreColonnes; ++i) X += LargeurColonne(i);
  return X;
}

TQREtat::TQREtat(const QString& Titre, int NombreColonnes) : FNombreColonnes(NombreColonnes) {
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
}
