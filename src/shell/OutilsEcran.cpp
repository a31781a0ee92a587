/*
 * Builds small pieces of interface for screens and dialogs: an information note, pictures drawn in
 * list cells and rows of confirm and cancel buttons. Pictures are looked up in one place, which
 * serves both the note and the list drawing. The two button functions return their pair of buttons
 * so that the caller can go on adjusting them.
 */
#include "shell/OutilsEcran.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Messages.h"
#include "shell/ElementsListe.h"
#include "shell/FicheAffichage.h"
#include "shell/Glyphes.h"

QWidget* NotePage(QWidget* Parent, const char* Texte) {
  auto* Note = new QWidget(Parent);
  auto* H = new QHBoxLayout(Note);
  H->setContentsMargins(4, 4, 4, 4);
  auto* Image = new QLabel(Note);
  Image->setPixmap(GlypheAffichage(&TFicheAffichage::GlyphInformation, "INFORMATION"));
  Image->setAlignment(Qt::AlignTop);
  H->addWidget(Image);
  // The label is rich text because of the italics, so the text is escaped first: "a < b" is shown
  // as written instead of being read as a tag.
  auto* L = new QLabel(QStringLiteral("<i>") + U8(Texte).toHtmlEscaped() + QStringLiteral("</i>"), Note);
  L->setWordWrap(true);
  L->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  H->addWidget(L, 1);
  return Note;
}

QPixmap GlypheAffichage(QPixmap TFicheAffichage::*Champ, const char* Nom) {
  // The display form's own picture comes first; Nom is used only while that form doesn't exist.
  if (const TFicheAffichage* A = TFicheAffichage::Instance()) return A->*Champ;
  return GlypheProgramme(QString::fromLatin1(Nom));
}

void DessinerGlyphe(TKOVAListe* S, const QRect& R, QPixmap TFicheAffichage::*Champ, const char* Nom) {
  const QPixmap G = GlypheAffichage(Champ, Nom);
  // Centres the picture at its own size: 16 pixels wide in a 20-pixel cell, it starts 2 pixels
  // from the left.
  S->DessinerImage(
      G, QRect(R.left() + (R.width() - G.width()) / 2, R.top() + (R.height() - G.height()) / 2, G.width(), G.height()),
      false);
}

TBoutonsValidation AjouterBoutonsValidation(QWidget* Dialogue, QBoxLayout* Layout, const char* TexteValider,
                                            int Largeur) {
  auto Bouton = [&](const char* Texte, int Resultat, const char* Glyphe) {
    auto* B = new TKOVABitBtn(Dialogue);
    B->setText(U8(Texte));
    B->ModalResult = Resultat;
    B->SetGlyph(GlypheProgramme(QString::fromLatin1(Glyphe)));
    B->setFixedSize(Largeur, 25);
    return B;
  };
  TBoutonsValidation R{Bouton(TexteValider, mrOK, "COCHE_VERTE"), Bouton("Annuler", mrAnnuler, "CROIX_ROUGE")};
  R.Annuler->SetCancel(true);
  auto* Ligne = new QHBoxLayout;
  Ligne->addWidget(R.Valider);
  Ligne->addStretch(1);
  Ligne->addWidget(R.Annuler);
  Layout->addLayout(Ligne);
  return R;
}

TBoutonsValidation BoutonsDialogue(QDialog& Dialogue, QBoxLayout* Colonne, const QString& TexteValider,
                                   QHBoxLayout* Ligne) {
  // A caller's row keeps what it already holds on the left, the stretch pushing both buttons to
  // the right.
  if (!Ligne) Ligne = new QHBoxLayout;
  Ligne->addStretch(1);
  TBoutonsValidation R{BoutonFenetre(&Dialogue, TexteValider, "COCHE_VERTE", mrOK),
                       BoutonFenetre(&Dialogue, QStringLiteral("Annuler"), "CROIX_ROUGE", mrAnnuler)};
  R.Annuler->SetCancel(true);
  Ligne->addWidget(R.Valider);
  Ligne->addWidget(R.Annuler);
  Colonne->addLayout(Ligne);
  return R;
}
