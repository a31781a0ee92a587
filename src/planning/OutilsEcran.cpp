/*
 * Builds the small widgets and paints the list cells that the planning screens have in common. The
 * builders create their widgets as children of the parent they are given, so Qt deletes them with
 * it and the returned pointers own nothing. The painting helpers draw one cell at a time on the
 * list. The glyph helpers take a picture from the display form when there is one and otherwise ask
 * for it by name.
 */
#include "planning/OutilsEcran.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <string_view>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Messages.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"

QLabel* TitrePanneau(QWidget* Parent, const char* Texte) {
  auto* L = new QLabel(U8(Texte), Parent);
  QFont F = L->font();
  F.setBold(true);
  L->setFont(F);
  return L;
}

QLabel* TitrePage(QWidget* Parent, const char* Texte) {
  auto* L = new QLabel(U8(Texte), Parent);
  L->setFont(PoliceSaisie(13, true));
  L->setFixedHeight(24);
  // A label paints no background of its own by default; without this the colour put in the palette
  // below would not show.
  L->setAutoFillBackground(true);
  QPalette P = L->palette();
  P.setColor(QPalette::Window, QColor(0xE4, 0xEA, 0xF2));
  L->setPalette(P);
  return L;
}

QWidget* NotePage(QWidget* Parent, const char* Texte) {
  auto* Note = new QWidget(Parent);
  auto* H = new QHBoxLayout(Note);
  H->setContentsMargins(4, 4, 4, 4);
  auto* Image = new QLabel(Note);
  Image->setPixmap(GlypheAffichage(&TFicheAffichage::GlyphInformation, "INFORMATION"));
  Image->setAlignment(Qt::AlignTop);
  H->addWidget(Image);
  // The text is escaped before it goes between the italic tags, so a < or & in it shows as itself
  // instead of being read as markup.
  auto* L = new QLabel(QStringLiteral("<i>") + U8(Texte).toHtmlEscaped() + QStringLiteral("</i>"), Note);
  L->setWordWrap(true);
  L->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  H->addWidget(L, 1);
  return Note;
}

void DessinerEnteteDeuxLignes(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne, const char* const* Titres,
                              const char* const* SousTitres, int N) {
  if (Colonne < 0 || Colonne >= N) return;
  QPainter* P = S->Canvas();
  if (!P) return;
  // Writes the text placed in a larger zone only inside the cell painted
  // (and over the grid line at its start, so a spanning title reads as
  // one cell).
  auto Ecrire = [&](const QString& Texte, const QRect& Zone, int AvantX, int AvantY) {
    const QRect Clip = Rect.adjusted(-AvantX, -AvantY, 0, 0);
    P->save();
    P->setClipRect(Clip, Qt::IntersectClip);
    P->fillRect(Clip, P->brush());
    S->EcrireTexte(Texte, Zone, 2, 1, true);
    P->restore();
  };
  const QString Titre = U8(Titres[Colonne]);
  // Both header cells of the column write the same title in the same tall zone, each clipped to
  // its own half. With two rows of 18 and row 0 at y = 0, row 1 starts at 18 and goes back up by
  // 18, so both use a zone 35 high from y = 0.
  if (!*SousTitres[Colonne]) {
    const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
    const int Haut = Ligne == 0 ? Rect.top() : Rect.top() - H0;
    Ecrire(Titre, QRect(Rect.left(), Haut, Rect.width(), H0 + H1 - 1), 0, Ligne == 0 ? 0 : 1);
    return;
  }
  if (Ligne != 0) {
    S->EcrireTexte(U8(SousTitres[Colonne]), Rect, 2, 1, true);
    return;
  }
  auto MemeTitre = [&](int n) {
    return n >= 0 && n < N && *SousTitres[n] && std::string_view(Titres[n]) == Titres[Colonne];
  };
  // Finds the run of neighbours sharing this title. With titles A, B, B, C and subtitles under
  // both B, column 2 gives Premiere = 1 and Derniere = 2; each of the two cells then writes B
  // across the whole run and keeps only its own part.
  int Premiere = Colonne, Derniere = Colonne;
  while (MemeTitre(Premiere - 1)) --Premiere;
  while (MemeTitre(Derniere + 1)) ++Derniere;
  Ecrire(Titre, S->RectangleColonnes(Rect, Premiere, Derniere), Colonne > Premiere ? 1 : 0, 0);
}

void EcrireTitreColonne(TKOVAListe* Sender, const QRect& Rect, int Colonne, int) {
  if (const TColonne* Col = Sender->Colonne(Colonne)) Sender->EcrireTexte(Col->Titre, Rect, 2, 1, true);
}

void PreparerDialogue(QDialog& Dialogue, const char* Caption, int ContexteAide) {
  Dialogue.setWindowTitle(U8(Caption));
  // CustomizeWindowHint drops the default title bar buttons, so only the hints listed here remain.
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

void DessinerGlyphe(TKOVAListe* S, const QRect& R, QPixmap TFicheAffichage::*Champ, const char* Nom) {
  const QPixmap G = GlypheAffichage(Champ, Nom);
  // Half the spare space goes on each side: a glyph 16 wide in a cell 40 wide starts 12 from the
  // left.
  S->DessinerImage(
      G, QRect(R.left() + (R.width() - G.width()) / 2, R.top() + (R.height() - G.height()) / 2, G.width(), G.height()),
      false);
}

TKOVASpeedButton* BoutonPage(QWidget* Parent, const char* Nom, const char* Texte, int Largeur, int Hauteur) {
  auto* B = new TKOVASpeedButton(Parent);
  B->setObjectName(QString::fromLatin1(Nom));
  B->SetFlat(true);
  B->SetCaption(U8(Texte));
  B->setFixedSize(Largeur, Hauteur);
  return B;
}

void SurClicBouton(TKOVASpeedButton* B, std::function<void()> Action) {
  // The closure is kept in the button it captures, so B is valid whenever it runs. The position
  // test lets the user cancel by sliding off the button before releasing.
  B->OnMouseUp = [B, Action = std::move(Action)](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X,
                                                 int Y) {
    if (Bouton == Qt::LeftButton && B->rect().contains(X, Y) && B->isEnabled()) Action();
  };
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
  // The order of the initialisers must follow the fields of TBoutonsValidation: Valider first,
  // then Annuler.
  TBoutonsValidation R{Bouton(TexteValider, mrOK, "COCHE_VERTE"), Bouton("Annuler", mrAnnuler, "CROIX_ROUGE")};
  R.Annuler->SetCancel(true);
  auto* Ligne = new QHBoxLayout;
  Ligne->addWidget(R.Valider);
  Ligne->addStretch(1);
  Ligne->addWidget(R.Annuler);
  Layout->addLayout(Ligne);
  return R;
}
