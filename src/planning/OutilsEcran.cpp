#include "planning/OutilsEcran.h"

#include <QDialog>
#include <QLabel>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "shell/FicheAffichage.h"
#include "shell/Glyphes.h"

QLabel* TitrePanneau(QWidget* Parent, const char* Texte) {
  auto* L = new QLabel(U8(Texte), Parent);
  QFont F = L->font();
  F.setBold(true);
  L->setFont(F);
  return L;
}

void EcrireTitreColonne(TKOVAListe* Sender, const QRect& Rect, int Colonne, int) {
  if (const TColonne* Col = Sender->Colonne(Colonne)) Sender->EcrireTexte(Col->Titre, Rect, 2, 1, true);
}

void PreparerDialogue(QDialog& Dialogue, const char* Caption, int ContexteAide) {
  Dialogue.setWindowTitle(U8(Caption));
  Dialogue.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Dialogue.setFont(QFont(QStringLiteral("Arial"), 9));
  Dialogue.setAutoFillBackground(true);
  QPalette P = Dialogue.palette();
  P.setColor(QPalette::Window, Qt::white);
  Dialogue.setPalette(P);
  InstallerAideContextuelle(&Dialogue, [ContexteAide] { return ContexteAide; });
}

QPixmap GlypheAffichage(QPixmap TFicheAffichage::*Champ, const char* Nom) {
  if (const TFicheAffichage* A = TFicheAffichage::Instance()) return A->*Champ;
  return GlypheProgramme(QString::fromLatin1(Nom));
}
