#include "shell/Ancrage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <utility>

namespace {

// Keeps a docked panel at its host's size.
class TSuiviHote : public QObject {
public:
  TSuiviHote(QWidget& Panneau, QWidget& Hote) : QObject(&Panneau), FPanneau(Panneau), FHote(&Hote) {
    setObjectName(QStringLiteral("SuiviHote"));
    Hote.installEventFilter(this);
    FPanneau.setGeometry(Hote.rect());
  }
  ~TSuiviHote() override {
    if (FHote) FHote->removeEventFilter(this);
  }
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (Objet == FHote && E->type() == QEvent::Resize) FPanneau.setGeometry(FHote->rect());
    return false;
  }

private:
  QWidget& FPanneau;
  QPointer<QWidget> FHote;
};

void OterSuivi(QWidget& Panneau) {
  for (QObject* S : Panneau.findChildren<QObject*>(QStringLiteral("SuiviHote"), Qt::FindDirectChildrenOnly)) delete S;
}

}  // namespace

void AncrerPanneau(QWidget& Panneau, QWidget& Hote) {
  OterSuivi(Panneau);
  if (QWidget* Ancien = Panneau.parentWidget())
    if (QLayout* L = Ancien->layout()) L->removeWidget(&Panneau);
  Panneau.setParent(&Hote);
  if (QLayout* L = Hote.layout())
    L->addWidget(&Panneau);
  else
    new TSuiviHote(Panneau, Hote);
  Panneau.show();
}

void RetirerPanneau(QWidget& Panneau, QWidget& Fiche) {
  // Back in its form, the piece is no longer its host's.
  ancrage_detail::Oublier(Fiche);
  OterSuivi(Panneau);
  Panneau.hide();
  if (QWidget* Hote = Panneau.parentWidget())
    if (QLayout* L = Hote->layout()) L->removeWidget(&Panneau);
  Panneau.setParent(&Fiche);
  if (auto* L = qobject_cast<QBoxLayout*>(Fiche.layout())) L->insertWidget(0, &Panneau, 1);
}

// --- the docked pieces in the table of views -----------------------------------------------------

namespace ancrage_detail {

namespace {

// The piece's own entry, kept on the piece.
const char* const ProprieteEntree = "EntreePiece";

TEntreePiece* EntreeDe(QWidget& Piece) {
  return dynamic_cast<TEntreePiece*>(Piece.property(ProprieteEntree).value<QObject*>());
}

}  // namespace

TEntreePiece::TEntreePiece(std::string Genre, QWidget& Hote, QWidget& Piece, QWidget& Panneau)
    : QObject(&Hote), FGenre(std::move(Genre)), FHote(&Hote), FPiece(&Piece), FPanneau(&Panneau) {
  TableVues().EnregistrerPiece(FGenre, FHote, this);
  Piece.setProperty(ProprieteEntree, QVariant::fromValue<QObject*>(this));
}

TEntreePiece::~TEntreePiece() {
  TableVues().RetirerPiece(FGenre, FHote, this);
  QWidget* P = FPiece.data();
  if (!P) return;
  // The host goes first: the piece goes with it, as its owner would free it.
  P->setProperty(ProprieteEntree, QVariant());
  if (FPanneau) RetirerPanneau(*FPanneau, *P);
  delete P;
}

QWidget* PieceDe(const std::string& Genre, const QWidget* Hote) {
  auto* E = dynamic_cast<TEntreePiece*>(TableVues().ChercherPiece(Genre, Hote));
  return E ? E->Piece() : nullptr;
}

void Enregistrer(const std::string& Genre, QWidget& Hote, QWidget& Piece, QWidget& Panneau) {
  TEntreePiece* Actuelle = EntreeDe(Piece);
  if (Actuelle && Actuelle->parent() == &Hote) return;
  if (Actuelle) {
    // Moved to another host: out of the first one's entry.
    Actuelle->Lacher();
    delete Actuelle;
  }
  new TEntreePiece(Genre, Hote, Piece, Panneau);
}

void Oublier(QWidget& Piece) {
  TEntreePiece* E = EntreeDe(Piece);
  if (!E) return;
  Piece.setProperty(ProprieteEntree, QVariant());
  E->Lacher();
  delete E;
}

}  // namespace ancrage_detail
