/*
 * Shows one chart at a time from a data table in a modal window, with buttons to change the kind
 * of chart or print it. AfficherStatistiques sets the title, mask, table and first chart, calls
 * Actualiser, and only then enters the event loop. A press on a chart button changes Graphe and
 * goes through Actualiser again, which frees the old chart form before it builds and docks the new
 * one. CreerGraphe titles and fills a form for any kind and font, so the screen and the print
 * share it.
 */
#include "reports/FicheStatistiques.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"

namespace {

QFont PoliceBouton() {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(13);
  F.setBold(true);
  return F;
}

enum TImage { imCourbe, imSecteur, imHisto, imImprimer, imFermer };

// The buttons' pictures, drawn (20 x 20).
QPixmap Image(TImage Genre) {
  QPixmap Pix(20, 20);
  // A new pixmap has undefined content, so it is cleared before painting; what the drawing leaves
  // bare lets the button show through.
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor Bleu(0, 90, 180), Rouge(200, 40, 40), Vert(40, 150, 60), Jaune(240, 190, 40);
  switch (Genre) {
    case imCourbe:
      P.setPen(QPen(Qt::gray, 1));
      P.drawLine(QPointF(2.5, 2), QPointF(2.5, 17.5));
      P.drawLine(QPointF(2.5, 17.5), QPointF(18, 17.5));
      P.setPen(QPen(Rouge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({QPointF(4, 14), QPointF(8, 9), QPointF(12, 12), QPointF(17, 4)}));
      break;
    case imSecteur: {
      const QRectF R(2, 2, 16, 16);
      P.setPen(QPen(Qt::white, 1));
      P.setBrush(Bleu);
      // QPainter takes angles in sixteenths of a degree, anticlockwise from three o'clock. The
      // slices run from 90 to 240, from 240 to 370 (that is 10) and from 10 to 90, which closes
      // the circle.
      P.drawPie(R, 90 * 16, 150 * 16);
      P.setBrush(Rouge);
      P.drawPie(R, 240 * 16, 130 * 16);
      P.setBrush(Jaune);
      P.drawPie(R, 10 * 16, 80 * 16);
      break;
    }
    case imHisto:
      P.setPen(Qt::NoPen);
      P.setBrush(Bleu);
      P.drawRect(QRectF(3, 9, 4, 9));
      P.setBrush(Vert);
      P.drawRect(QRectF(8, 4, 4, 14));
      P.setBrush(Rouge);
      P.drawRect(QRectF(13, 11, 4, 7));
      break;
    case imImprimer:
      P.setPen(QPen(Qt::darkGray, 1));
      P.setBrush(Qt::white);
      P.drawRect(QRectF(5.5, 2.5, 9, 6));
      P.setBrush(QColor(120, 120, 120));
      P.drawRoundedRect(QRectF(2.5, 8.5, 15, 6), 1.5, 1.5);
      P.setBrush(Qt::white);
      P.drawRect(QRectF(5.5, 12.5, 9, 5));
      break;
    case imFermer:
      P.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(5, 5), QPointF(15, 15));
      P.drawLine(QPointF(15, 5), QPointF(5, 15));
      break;
  }
  return Pix;
}

}  // namespace

TFicheStatistiques::TFicheStatistiques(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Statistiques"));
  // Qt::CustomizeWindowHint drops the default title bar hints, so each one wanted has to be
  // listed.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(960, 640);
  FondBlanc(this);

  auto* Disposition = new QVBoxLayout(this);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  PanelCommande = PanneauBlanc(this);
  PanelCommande->setFixedHeight(40);
  PanelAffichage = PanneauBlanc(this);
  auto* Affichage = new QVBoxLayout(PanelAffichage);
  Affichage->setContentsMargins(4, 0, 4, 4);
  Disposition->addWidget(PanelCommande);
  Disposition->addWidget(PanelAffichage, 1);

  auto* Commandes = new QHBoxLayout(PanelCommande);
  Commandes->setContentsMargins(8, 6, 8, 6);
  Commandes->setSpacing(4);
  // A Tag of zero or more marks a chart button and is the value later copied into Graphe. The
  // print button passes -1, which also gives it the narrower width.
  auto Bouton = [this, Commandes](const QString& Legende, const QString& Bulle, TImage Genre, int Tag) {
    auto* B = new TKOVASpeedButton(PanelCommande);
    B->SetCaption(Legende);
    B->setToolTip(Bulle);
    B->SetGlyph(Image(Genre));
    B->SetFlat(true);
    B->setFont(PoliceBouton());
    B->setFixedSize(Tag >= 0 ? 128 : 110, 28);
    B->Tag = Tag;
    Commandes->addWidget(B);
    return B;
  };
  SBCourbe = Bouton(QStringLiteral("Courbe"), QStringLiteral("Courbe par date"), imCourbe, ggCourbe);
  SBSecteur = Bouton(QStringLiteral("Secteurs"), QStringLiteral("Secteurs"), imSecteur, ggSecteur);
  SBHisto = Bouton(QStringLiteral("Histogramme"), QStringLiteral("Histogramme"), imHisto, ggHisto);
  for (TKOVASpeedButton* B : {SBCourbe, SBSecteur, SBHisto}) {
    B->SetGroupIndex(1);
    B->OnMouseUp = [this](QWidget* S, Qt::MouseButton Bt, Qt::KeyboardModifiers M, int X, int Y) {
      SButtonPresentationMouseUp(S, Bt, M, X, Y);
    };
  }
  Commandes->addSpacing(24);
  SBImprimer = Bouton(QStringLiteral("Imprimer"), QStringLiteral("Imprimer le graphique..."), imImprimer, -1);
  SBImprimer->OnMouseUp = [this](QWidget* S, Qt::MouseButton Bt, Qt::KeyboardModifiers M, int X, int Y) {
    SBImprimerMouseUp(S, Bt, M, X, Y);
  };
  Commandes->addStretch(1);
  BtnFermer = new TKOVABitBtn(PanelCommande);
  BtnFermer->setText(QStringLiteral("Fermer"));
  BtnFermer->setFont(PoliceBouton());
  BtnFermer->SetGlyph(Image(imFermer));
  BtnFermer->setFixedSize(100, 25);
  // Push buttons in a QDialog are auto-default, so without this the Enter key could press the
  // button and close the window.
  BtnFermer->setAutoDefault(false);
  Commandes->addWidget(BtnFermer);
  connect(BtnFermer, &QPushButton::clicked, this,
          [this] { SBFermerMouseUp(BtnFermer, Qt::LeftButton, Qt::NoModifier, 0, 0); });
  FormCreate();
}

// Runs while PanelAffichage still exists, since Qt deletes child widgets later, in the base
// destructor. A docked chart can therefore still be given back to its form.
TFicheStatistiques::~TFicheStatistiques() { LibererGraphes(); }

// Answers a reference to the slot itself, so that callers can fill or empty it. A kind other than
// ggCourbe and ggSecteur leads to FicheHisto.
std::unique_ptr<TFicheStatistiqueGraphe>& TFicheStatistiques::Fiche(int Genre) {
  return Genre == ggCourbe ? FicheCourbe : Genre == ggSecteur ? FicheSecteur : FicheHisto;
}

TFicheStatistiqueGraphe* TFicheStatistiques::FicheCourante() const {
  return const_cast<TFicheStatistiques*>(this)->Fiche(Graphe).get();
}

// Each form takes its panel back before it is destroyed. Empty slots are passed over, so a second
// call does nothing.
void TFicheStatistiques::LibererGraphes() {
  for (int G : {ggCourbe, ggSecteur, ggHisto}) {
    std::unique_ptr<TFicheStatistiqueGraphe>& F = Fiche(G);
    if (!F) continue;
    F->Rendre();
    F.reset();
  }
}

// The form goes to the caller and is not kept in a slot, which lets the print use one without
// disturbing the chart on screen. Genre must be a kind CreerFicheGraphe can make, as the form is
// used at once. Without a Table the chart has its title but no data.
std::unique_ptr<TFicheStatistiqueGraphe> TFicheStatistiques::CreerGraphe(int Genre, const QString& Famille) const {
  std::unique_ptr<TFicheStatistiqueGraphe> F = CreerFicheGraphe(Genre);
  F->SetFamille(Famille);
  F->SetTitre(Titre);
  if (Table) F->Remplir(*Table);
  return F;
}

// Graphe decides what is shown, even against the mask. With Masque 0, PremierGraphe gives ggHisto:
// the three buttons are disabled, the bars button is down and the bar chart is built all the same.
void TFicheStatistiques::Actualiser() {
  const struct {
    TKOVASpeedButton* Bouton;
    int Genre;
  } Boutons[] = {{SBCourbe, ggCourbe}, {SBSecteur, ggSecteur}, {SBHisto, ggHisto}};
  // Every button up first, so that the one of the chart shown may go down
  // even when it cannot be pressed.
  for (const auto& B : Boutons) {
    B.Bouton->SetAllowAllUp(true);
    B.Bouton->SetDown(false);
  }
  for (const auto& B : Boutons) {
    B.Bouton->setEnabled(GrapheAutorise(Masque, B.Genre));
    B.Bouton->SetDown(B.Genre == Graphe);
  }
  for (const auto& B : Boutons) B.Bouton->SetAllowAllUp(false);
  LibererGraphes();
  Fiche(Graphe) = CreerGraphe(Graphe, QStringLiteral("Arial"));
  Fiche(Graphe)->Ancrer(PanelAffichage);
}

void TFicheStatistiques::SButtonPresentationMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers,
                                                    int X, int Y) {
  auto* B = qobject_cast<TKOVASpeedButton*>(Sender);
  // A release counts as a click only with the left button and inside the button, so dragging off
  // it cancels the press.
  if (!B || Bouton != Qt::LeftButton || !B->rect().contains(X, Y) || !B->isEnabled()) return;
  // A press on the chart already shown stops here and spares a rebuild.
  if (B->Tag == Graphe) return;
  Graphe = B->Tag;
  Actualiser();
}

// A null Sender skips the position test, so the handler can also be called without a button.
void TFicheStatistiques::SBImprimerMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X,
                                           int Y) {
  if (Bouton != Qt::LeftButton || (Sender && !Sender->rect().contains(X, Y))) return;
  Imprimer();
}

void TFicheStatistiques::SBFermerMouseUp(QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { close(); }

// Blocks until the window closes, so Table must stay alive until then. Windows-1252 uses one byte
// per character, so cutting the title at 255 bytes cannot split one.
void AfficherStatistiques(const std::string& Titre, uint8_t Masque, TTableGraphe* Table, QWidget* Parent) {
  TFicheStatistiques F(Parent);
  F.Titre = Titre.substr(0, TGraphe::LongueurTitre);
  F.Masque = Masque;
  F.Table = Table;
  F.Graphe = PremierGraphe(Masque);
  F.Actualiser();
  F.exec();
}
