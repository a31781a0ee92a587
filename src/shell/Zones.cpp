/*
 * Builds the two area panels, each a strip of buttons above a white panel that is lent to the
 * area's view for its sub-views. The choice of sub-view is not kept here: it lives in a byte of
 * the display form, which SousVue returns by reference, so it outlives the panel. A click writes
 * that byte, has the display form show the sub-view, then sets the buttons again from the byte.
 * Refreshes reach the panels through the table of views, which runs them only while the panel is
 * shown.
 */
#include "shell/Zones.h"

#include <QPalette>
#include <QVBoxLayout>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagPlanning = 20000000;
constexpr int32_t TagRessource = 30000000;
// The accounting section, whose panel its folder derives from this one.
constexpr int32_t TagComptabiliteZone = 40000000;

const TKOVABase* BaseZone() {
  const TFicheMere* M = TFicheMere::Instance();
  return M ? M->GetBaseCourante() : nullptr;
}

}  // namespace

// A hidden button does not move the next position on: for visible, hidden, visible the answer is
// 2, -1, 70. The result has one entry per input, so that Disposer can use the same index for both
// lists.
std::vector<int> PositionsBoutons(const std::vector<bool>& Visibles) {
  std::vector<int> X;
  int x = 2;
  for (bool V : Visibles) {
    X.push_back(V ? x : -1);
    if (V) x += TFicheZone::PasBoutons;
  }
  return X;
}

// --- the common area panel ----------------------------------------------------------

TFicheZone::TFicheZone(TAffichage* Vue, QWidget* AOwner) : QWidget(AOwner), FVue(Vue) {
  PanelPrincipal = new QWidget(this);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->addWidget(PanelPrincipal);
  auto* LP = new QVBoxLayout(PanelPrincipal);
  LP->setContentsMargins(0, 0, 0, 0);
  LP->setSpacing(0);
  PanelBoutonAffichage = new QWidget(PanelPrincipal);
  PanelBoutonAffichage->setFixedHeight(HauteurBandeau);
  PanelAffichage = PanneauBlanc(PanelPrincipal);
  LP->addWidget(PanelBoutonAffichage);
  LP->addWidget(PanelAffichage, 1);
  // From here on the view shows its content in the lower panel; the destructor takes the loan
  // back.
  if (FVue) FVue->Panneau = PanelAffichage;
}

// The view's panel is cleared only if it is still this one, so that a panel lent by another widget
// in the meantime stays in place.
TFicheZone::~TFicheZone() {
  // The view is the display form's: it may be gone already.
  if (TFicheAffichage::Instance() && FVue && FVue->Panneau == PanelAffichage) FVue->Panneau = nullptr;
}

// EcranVue answers nullptr for a screen that is not shown or is of another class, so a match is a
// living panel. Comparing the views then tells which area it belongs to.
TFicheZone* TFicheZone::Zone(const TAffichage* Vue) {
  if (!Vue) return nullptr;
  for (int32_t Tag : {TagPlanning, TagRessource, TagComptabiliteZone})
    if (TFicheZone* Z = EcranVue<TFicheZone>(Tag); Z && Z->Vue() == Vue) return Z;
  return nullptr;
}

TKOVASpeedButton* TFicheZone::AjouterBouton(int Tag, const QString& Indication, const QString& Sigle,
                                            const QColor& Couleur) {
  auto* B = new TKOVASpeedButton(PanelBoutonAffichage);
  B->Tag = Tag;
  B->SetFlat(true);
  B->SetGroupIndex(1);
  B->SetGlyph(GlypheTuile(Sigle, Couleur));
  B->setToolTip(Indication);
  B->resize(LargeurBouton, HauteurBandeau - 6);
  // Only a left button released inside the button counts: a press dragged off it changes nothing.
  B->OnMouseUp = [this, B](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && B->rect().contains(X, Y)) BtnAffichageMouseUp(B);
  };
  Boutons.push_back(B);
  return B;
}

void TFicheZone::AfficherSousVue() {
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherSousVue(FVue);
  ActualiserBoutons();
}

// Visibility is noted before and after ActualiserModules, and the row is laid out again only if a
// button appeared or went. isHidden is used because isVisible is false for every button while the
// panel itself is not on screen.
void TFicheZone::ActualiserBoutons() {
  std::vector<bool> Avant;
  for (TKOVASpeedButton* B : Boutons) Avant.push_back(!B->isHidden());
  ActualiserModules(BaseZone());
  std::vector<bool> Apres;
  for (TKOVASpeedButton* B : Boutons) Apres.push_back(!B->isHidden());
  if (Apres != Avant) Disposer();
  const uint8_t S = SousVue();
  for (TKOVASpeedButton* B : Boutons) B->SetDown(B->Tag == S);
}

// A click on the current sub-view does not show it again, but still refreshes the buttons so that
// their down states match the byte.
void TFicheZone::BtnAffichageMouseUp(TKOVASpeedButton* Bouton) {
  if (!Bouton || Bouton->Tag == SousVue()) {
    ActualiserBoutons();
    return;
  }
  // Stored before the call, since AfficherSousVue passes only the view and ActualiserBoutons reads
  // the byte back to choose the button that is down.
  SousVue() = static_cast<uint8_t>(Bouton->Tag);
  AfficherSousVue();
}

// Hidden buttons keep their old place, and get a new one once they are visible and this runs
// again. The top of 3 centres a button 46 high in the strip of 52.
void TFicheZone::Disposer() {
  std::vector<bool> Visibles;
  for (TKOVASpeedButton* B : Boutons) Visibles.push_back(!B->isHidden());
  const std::vector<int> X = PositionsBoutons(Visibles);
  for (size_t i = 0; i < Boutons.size(); ++i)
    if (X[i] >= 0) Boutons[i]->move(X[i], 3);
}

void TFicheZone::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Disposer();
}

// --- the planning panel ----------------------------------------------------------------

TFicheAffichagePlanning::TFicheAffichagePlanning(TAffichage* Vue, const TKOVABase* Base, QWidget* AOwner)
    : TFicheZone(Vue, AOwner) {
  BtnPlanning =
      AjouterBouton(0, QStringLiteral("Planning des hébergements..."), QStringLiteral("Héb"), QColor(40, 110, 180));
  BtnPrestation = AjouterBouton(1, QStringLiteral("Autres plannings..."), QStringLiteral("Pre"), QColor(60, 150, 120));
  BtnAgenda = AjouterBouton(2, QStringLiteral("Agenda..."), QStringLiteral("Age"), QColor(190, 90, 50));
  // Called here and not in the base constructor, where the virtual call would not reach this class
  // and the buttons would not exist yet. Disposer comes after it because the positions depend on
  // what is hidden.
  ActualiserModules(Base);
  Disposer();
}

void TFicheAffichagePlanning::ActualiserModules(const TKOVABase* Base) {
  BtnPrestation->setVisible(Base && Base->AvecPlanningsAnnexes);
}

// The reference lets BtnAffichageMouseUp write straight into the display form, which must
// therefore exist whenever this is called.
uint8_t& TFicheAffichagePlanning::SousVue() const { return TFicheAffichage::Instance()->SousVuePlanning; }

// --- the resources panel ------------------------------------------------------------------

TFicheAffichageRessource::TFicheAffichageRessource(TAffichage* Vue, const TKOVABase* Base, QWidget* AOwner)
    : TFicheZone(Vue, AOwner) {
  const QColor Bleu(40, 110, 180), Vert(60, 150, 90), Orange(200, 120, 40), Violet(120, 80, 160), Gris(110, 120, 130);
  BtnHebergement = AjouterBouton(0, QStringLiteral("les hébergements"), QStringLiteral("Héb"), Bleu);
  BtnContact = AjouterBouton(1, QStringLiteral("les contacts"), QStringLiteral("Cli"), Bleu);
  BtnSupplement = AjouterBouton(2, QStringLiteral("les suppléments"), QStringLiteral("Sup"), Vert);
  BtnRepas = AjouterBouton(3, QStringLiteral("les repas"), QStringLiteral("Rep"), Vert);
  BtnCompteur = AjouterBouton(4, QStringLiteral("les compteurs"), QStringLiteral("Cpt"), Vert);
  BtnForfaitSejour = AjouterBouton(5, QStringLiteral("les forfaits (séjours)"), QStringLiteral("FoS"), Orange);
  BtnForfaitPrestation =
      AjouterBouton(6, QStringLiteral("les forfaits (autres plannings)"), QStringLiteral("FoP"), Orange);
  BtnFrais = AjouterBouton(7, QStringLiteral("les frais"), QStringLiteral("Fra"), Orange);
  BtnCourrier = AjouterBouton(8, QStringLiteral("les modèles de courrier"), QStringLiteral("Cou"), Violet);
  BtnCoffret = AjouterBouton(9, QStringLiteral("les coffrets-cadeaux"), QStringLiteral("Cof"), Violet);
  BtnPartenaire = AjouterBouton(10, QStringLiteral("les partenaires"), QStringLiteral("Par"), Violet);
  BtnDivers = AjouterBouton(11, QStringLiteral("autres ressources"), QStringLiteral("Div"), Gris);
  ActualiserModules(Base);
  Disposer();
}

// With no base open, every button handled here is hidden; the others do not depend on the base and
// stay as they are.
void TFicheAffichageRessource::ActualiserModules(const TKOVABase* Base) {
  BtnCompteur->setVisible(Base && Base->TableHebergement->AvecCompteurs());
  BtnForfaitPrestation->setVisible(false);
  BtnRepas->setVisible(Base && Base->AvecTableHotes);
  BtnFrais->setVisible(Base && Base->AvecFrais);
  BtnCoffret->setVisible(Base && Base->AvecCoffrets);
  BtnPartenaire->setVisible(Base && Base->AvecPartenaires);
}

uint8_t& TFicheAffichageRessource::SousVue() const { return TFicheAffichage::Instance()->SousVueRessource; }

// --- the view -------------------------------------------------------------------------------

namespace {

// The area panel of the view, made into the display panel.
template <typename TZone>
void EnregistrerZone(TTableVues& Table, int32_t Tag, TAffichage* TFicheAffichage::*Vue) {
  TEcranVue<TZone> E;
  E.Tag = Tag;
  // The view is given as a pointer to member and read only when the panel is made, so the display
  // form need not exist at registration. Without the form nothing is made, and a later Afficher
  // tries again.
  E.Creer = [Vue](QWidget* Panneau) -> TZone* {
    TFicheAffichage* A = TFicheAffichage::Instance();
    return A ? new TZone(A->*Vue, BaseZone(), Panneau) : nullptr;
  };
  E.Actualiser = &TZone::ActualiserBoutons;
  EnregistrerEcran(Table, std::move(E));
}

}  // namespace

void ActualiserPlanning() { TableVues().Actualiser(TagPlanning); }

void ActualiserRessource() { TableVues().Actualiser(TagRessource); }

void EnregistrerZones(TTableVues& Table) {
  EnregistrerZone<TFicheAffichagePlanning>(Table, TagPlanning, &TFicheAffichage::AffichagePlanning);
  EnregistrerZone<TFicheAffichageRessource>(Table, TagRessource, &TFicheAffichage::AffichageRessource);
}
