#include "shell/Vues.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <map>

#include "LibKOVA/controls/Affichage.h"
#include "shell/Accueil.h"
#include "shell/FicheAffichage.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"

namespace {

std::map<int32_t, QPointer<QWidget>>& VuesVides() {
  static std::map<int32_t, QPointer<QWidget>> Vues;
  return Vues;
}

void AfficherVueVide(int32_t Tag, QWidget* Panneau) {
  if (!Panneau) return;
  auto* Vide = new QWidget(Panneau);
  Vide->setObjectName(QStringLiteral("VueVide%1").arg(Tag));
  auto* L = new QVBoxLayout(Vide);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  DockerEcran(Vide, Panneau);
  VuesVides()[Tag] = Vide;
  if (TFicheAffichage* A = TFicheAffichage::Instance())
    if (TAffichage* V = A->Vue(Tag)) V->Panneau = Vide;
}

void LibererVueVide(int32_t Tag) {
  if (TFicheAffichage* A = TFicheAffichage::Instance())
    if (TAffichage* V = A->Vue(Tag)) V->Panneau = nullptr;
  auto it = VuesVides().find(Tag);
  if (it == VuesVides().end()) return;
  delete it->second.data();
  VuesVides().erase(it);
}

}  // namespace

void DockerEcran(QWidget* Ecran, QWidget* Panneau) {
  if (!Ecran || !Panneau) return;
  if (!Panneau->layout()) {
    auto* L = new QVBoxLayout(Panneau);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(0);
  }
  Ecran->setParent(Panneau);
  Panneau->layout()->addWidget(Ecran);
  Ecran->show();
}

namespace {

// What an empty view shows, as a type of its own so that the table tells
// an empty view from a screen.
struct TAfficherVueVide {
  int32_t Tag;
  void operator()(QWidget* Panneau) const { AfficherVueVide(Tag, Panneau); }
};

}  // namespace

TProceduresVue ProceduresEcran(std::function<void(QWidget*)> Afficher, std::function<void()> Liberer,
                               std::function<void()> Actualiser, std::function<void()> Retailler) {
  TProceduresVue P;
  P.Afficher = std::move(Afficher);
  P.Liberer = std::move(Liberer);
  P.Actualiser = std::move(Actualiser);
  P.Retailler = std::move(Retailler);
  return P;
}

void EnregistrerVuesShell(TTableVues& Table) {
  EnregistrerAccueil(Table);
  EnregistrerZones(Table);
}

void CompleterVuesVides(TTableVues& Table) {
  for (const TDescriptionVue& D : DescriptionsVues()) {
    if (!D.AvecEcran || Table.Chercher(D.Tag)) continue;
    const int32_t Tag = D.Tag;
    Table.Enregistrer(Tag, ProceduresEcran(
                               TAfficherVueVide{Tag}, [Tag] { LibererVueVide(Tag); }, [] {}, [] {}));
  }
}

// A view is empty when what the table shows under its Tag is the empty
// view's own procedure: a table registered anew with real screens answers
// for itself, whatever an earlier table held.
bool EstVueVide(const TTableVues& Table, int32_t Tag) {
  const TProceduresVue* P = Table.Chercher(Tag);
  return P && P->Afficher.target<TAfficherVueVide>() != nullptr;
}
