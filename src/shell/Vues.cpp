#include "shell/Vues.h"

#include <QVBoxLayout>
#include <QWidget>

#include "LibKOVA/controls/Affichage.h"
#include "shell/Accueil.h"
#include "shell/FicheAffichage.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"

namespace {

// The panel of a view whose screen is not built: it fills the engine's panel
// and lends itself to the view's children.
class TVueVide : public QWidget {
public:
  TVueVide(int32_t ATag, QWidget* Parent) : QWidget(Parent), Tag(ATag) {
    setObjectName(QStringLiteral("VueVide%1").arg(Tag));
    auto* L = new QVBoxLayout(this);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(0);
  }
  const int32_t Tag;
};

TAffichage* VueAffichage(int32_t Tag) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  return A ? A->Vue(Tag) : nullptr;
}

}  // namespace

void DockerEcran(QWidget* Ecran, QWidget* Panneau, int MargeLaterale) {
  if (!Ecran || !Panneau) return;
  if (!Panneau->layout()) {
    auto* L = new QVBoxLayout(Panneau);
    L->setContentsMargins(MargeLaterale, 0, MargeLaterale, 0);
    L->setSpacing(0);
  }
  Ecran->setParent(Panneau);
  Panneau->layout()->addWidget(Ecran);
  Ecran->show();
}

void EnregistrerVuesShell(TTableVues& Table) {
  EnregistrerAccueil(Table);
  EnregistrerZones(Table);
}

void CompleterVuesVides(TTableVues& Table) {
  for (const TDescriptionVue& D : DescriptionsVues()) {
    if (!D.AvecEcran || Table.Chercher(D.Tag)) continue;
    const int32_t Tag = D.Tag;
    TEcranVue<TVueVide> E;
    E.Tag = Tag;
    E.Creer = [Tag](QWidget* Panneau) { return new TVueVide(Tag, Panneau); };
    E.Montrer = [](TVueVide& V) {
      if (TAffichage* A = VueAffichage(V.Tag)) A->Panneau = &V;
    };
    E.Liberer = [](TVueVide& V) {
      if (TAffichage* A = VueAffichage(V.Tag)) A->Panneau = nullptr;
    };
    EnregistrerEcran(Table, std::move(E));
  }
}

// A view is empty when what the table shows under its Tag is the empty
// view: a table registered anew with real screens answers for itself,
// whatever an earlier table held.
bool EstVueVide(const TTableVues& Table, int32_t Tag) { return EstEcranDe<TVueVide>(Table, Tag); }
