/*
 * Runs the main window's command bar: it derives what to show from the open base and the section
 * on show, and turns clicks into a change of section, sub-view or window. CalculerEtatBoutons
 * decides in plain values; Actualiser applies them when they differ from FEtat. Section and
 * sub-view commands write their choice into TFicheAffichage, let it display, then call Reappliquer
 * so that the pressed button matches the section again. Option, parameter and alert commands open
 * their window, then refresh the display. The functions at the end find the bar by searching its
 * host panel, so no global pointer has to be kept in step.
 */
#include "shell/BoutonAffichage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <iterator>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/FicheOptions.h"
#include "shell/FicheParametres.h"
#include "shell/ListeAlerte.h"
#include "shell/Glyphes.h"
#include "shell/ServicesEcrans.h"
#include "shell/Zones.h"

namespace {


constexpr int EcartGroupes = 16;

// The options menu's items, in their order (an item's Tag is its place), and
// the page of the options window each opens; "Taxes de séjour" has no page
// of its own there (0): the item is shown disabled.
constexpr struct {
  // UTF-8 text, and also the key by which Actualiser finds the item: a caption changed here must
  // be changed in its ItemMenu calls too.
  const char* Libelle;
  int Page;
} ItemsOptions[] = {{"Généralités", PageOptionsGeneralites},
                    {"Comptabilité", PageOptionsComptabilite},
                    {"Taxes de séjour", 0},
                    {"Comptes bancaires", PageOptionsCompteBancaire},
                    {"TVA", PageOptionsTVA},
                    {"Plan comptable", PageOptionsPlanComptable}};
constexpr int HauteurBouton = 34;
constexpr int LargeurFleche = 16;
constexpr int LargeurAlerte = 200, HauteurAlerte = 28;

// The picture of the alert button: quiet on the left half, alert on the
// right half.
QPixmap FondAlerte(int Largeur) {
  // Two frames side by side: for a width of 200 the pixmap is 400 by 28, and the alert frame
  // starts at x = 200.
  QPixmap P(2 * Largeur, HauteurAlerte);
  P.fill(Qt::transparent);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  const QColor Teintes[] = {QColor(225, 225, 225), QColor(215, 40, 30)};
  for (int i = 0; i < 2; ++i) {
    G.setPen(Qt::NoPen);
    G.setBrush(Teintes[i]);
    G.drawRoundedRect(QRectF(i * Largeur, 0, Largeur, HauteurAlerte), 10, 10);
  }
  return P;
}

void AfficherSiDifferent(QWidget* W, bool Visible) {
  // isVisibleTo the parent tells the widget's own show or hide state even while the window is
  // hidden; isVisible would answer false for everything then.
  if (W && W->isVisibleTo(W->parentWidget()) != Visible) W->setVisible(Visible);
}

}  // namespace

TEtatBoutonAffichage CalculerEtatBoutons(const TKOVABase* Base, uint8_t Section) {
  TEtatBoutonAffichage E;
  // Without a base the default state stands: nothing visible, nothing active, no button pressed.
  if (!Base) return E;
  E.Visibles = true;
  // A base without any lodging keeps the plannings button on the bar but disabled.
  E.PlanningActif = Base->TableHebergement && Base->TableHebergement->Nombre() > 0;
  E.AutresPrestations = Base->AvecPlanningsAnnexes;
  E.TVA = Base->ReleveTVA;
  E.TaxesSejour = Base->AvecTaxeSejour();
  E.Repas = Base->AvecTableHotes;
  E.FraisSejour = Base->AvecFrais;
  E.Coffrets = Base->AvecCoffrets;
  E.Partenaires = Base->AvecPartenaires;
  E.Compteurs = Base->TableHebergement->AvecCompteurs();
  E.Depenses = Base->AvecDepenses;
  E.ForfaitsPrestation = false;
  // Only sections 2 to 4 have a button of their own; section 5, for example, gives 0, which leaves
  // the three of them up.
  E.BoutonEnfonce = (Section >= 2 && Section <= 4) ? Section : 0;
  return E;
}

// --- the bar -----------------------------------------------------------------------------

TFicheBoutonAffichage::TFicheBoutonAffichage(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = new QWidget(this);
  auto* L = new QHBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->addWidget(PanelPrincipal);

  // The order of the captions matters: an item's place becomes its Tag, which the commands store
  // as the sub-view number. Inserting a caption in the middle would shift the numbers of those
  // after it.
  PopupPlanning =
      Popup({"des hébergements", "des autres prestations", "de l'agenda"}, &TFicheBoutonAffichage::CmdPlanningClick);
  PopupRessource = Popup({"les hébergements", "les contacts", "les suppléments", "les repas", "les compteurs",
                          "les forfaits (séjours)", "les forfaits (autres plannings)", "les frais de séjour",
                          "les modèles de courrier", "les coffrets-cadeaux", "les partenaires", "autres ressources"},
                         &TFicheBoutonAffichage::CmdRessourceClic);
  PopupComptabilite = Popup({"les recettes par facture", "Les recettes par vente", "les recettes par produit",
                             "les dépenses", "les relevés de caisse", "les relevés bancaires", "les taxes",
                             "les taxes de séjour", "les séjours", "le plan comptable", "les journaux comptables"},
                            &TFicheBoutonAffichage::CmdFinanceClick);
  PopupResultat = Popup({"les bilans", "les comptes de résultat", "le grand livre des écritures"},
                        &TFicheBoutonAffichage::CmdResultatClic);
  PopupResultat->setTitle(QStringLiteral("les résultats"));
  // The eleven accounting captions take numbers 0 to 10, so the results submenu takes 11, the
  // number CmdResultatClic passes on.
  PopupResultat->menuAction()->setData(11);
  PopupComptabilite->addMenu(PopupResultat);
  PopupOption = new QMenu(this);
  for (int Tag = 0; Tag < static_cast<int>(std::size(ItemsOptions)); ++Tag) {
    QAction* A = PopupOption->addAction(QString::fromUtf8(ItemsOptions[Tag].Libelle));
    A->setData(Tag);
    A->setEnabled(ItemsOptions[Tag].Page != 0);
    connect(A, &QAction::triggered, this, [this, Tag] { PopUpOptionClick(Tag); });
  }
  PopupParametre =
      Popup({"Identité", "Entête", "Messagerie", "Sauvegarde"}, &TFicheBoutonAffichage::PopUpParametreClic);

  BtnPlanning = Bouton(QStringLiteral("Les plannings"), QStringLiteral("PLANNINGS"), QString());
  BtnRessource = Bouton(QStringLiteral("Les ressources"), QStringLiteral("RESSOURCES"), QString());
  BtnComptabilite = Bouton(QStringLiteral("La comptabilité"), QStringLiteral("COMPTABILITE"), QString());
  for (TKOVASpeedButton* B : {BtnPlanning, BtnRessource, BtnComptabilite}) {
    // One group, so that at most one section button is down; all may be up, which the state with
    // no pressed button needs.
    B->SetGroupIndex(1);
    B->SetAllowAllUp(true);
  }
  BtnOption = Bouton(QStringLiteral("Les options..."), QStringLiteral("OPTIONS"), QString());
  BtnParametre = Bouton(QStringLiteral("Les paramètres..."), QStringLiteral("PARAMETRES"), QString());
  // The arrows come after the menus, because Fleche captures the menu pointer as it is at this
  // moment.
  BtnFlechePlanning = Fleche(PopupPlanning, false);
  BtnFlecheRessource = Fleche(PopupRessource, false);
  BtnFlecheComptabilite = Fleche(PopupComptabilite, false);
  BtnFlecheOption = Fleche(PopupOption, false);
  BtnFlecheParametre = Fleche(PopupParametre, true);
  // A picture and its hint: the bar keeps its room for the sections.
  BtnVenteRapide = Bouton(QString(), QStringLiteral("VENTE_RAPIDE"), QStringLiteral("Vente rapide et anonyme"));

  BtnPlanning->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int, int) {
    if (B == Qt::LeftButton) BtnPlanningMouseUp();
  };
  BtnRessource->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int, int) {
    if (B == Qt::LeftButton) BtnRessourceMouseUp();
  };
  BtnComptabilite->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int, int) {
    if (B == Qt::LeftButton) BtnComptabiliteMouseUp();
  };
  connect(BtnOption, &QAbstractButton::clicked, this, [this] { BtnOptionClick(); });
  connect(BtnParametre, &QAbstractButton::clicked, this, [this] { BtnParametreClick(); });
  connect(BtnVenteRapide, &QAbstractButton::clicked, this, [this] { BtnVenteRapideClick(); });

  BtnAlerte = new TBtnGraphique(PanelPrincipal);
  BtnAlerte->SetForme(fmRoundRec);
  BtnAlerte->SetLgAngle(20);
  BtnAlerte->SetHtAngle(20);
  BtnAlerte->SetFlat(true);
  BtnAlerte->SetNumGlyph(2);
  BtnAlerte->SetLegende(QStringLiteral("Alerte pour acompte non perçu"));
  BtnAlerte->SetHAlignTexte(taCenter);
  BtnAlerte->SetVAlignTexte(tlCenter);
  // As wide as its whole caption takes, with its margins.
  const int Largeur = std::max(LargeurAlerte, BtnAlerte->Label()->sizeHint().width() + 24);
  // The picture is drawn at the button's final width, so that each of its two halves covers the
  // whole button.
  BtnAlerte->SetGlyph(FondAlerte(Largeur));
  BtnAlerte->resize(Largeur, HauteurAlerte);
  BtnAlerte->setCursor(Qt::PointingHandCursor);
  BtnAlerte->OnClick = [this](QObject*) { BtnAlerteClick(); };
  BtnAlerte->hide();

  // The first call applies the state even when it equals the default FEtat, since FEtatApplique is
  // still false; with no base open this is what hides the buttons.
  Actualiser();
}

TFicheBoutonAffichage::~TFicheBoutonAffichage() {
  // PopupResultat is not in the list: it is a child of the bar and goes with it. A menu deleted
  // here leaves its parent's child list, so it is not freed twice.
  for (QMenu* M : {PopupPlanning, PopupRessource, PopupComptabilite, PopupOption, PopupParametre}) delete M;
}

// Numbers the captions from 0 and binds each item to the same command with its own number. Tag is
// captured by value; by reference, the items would refer to a variable gone once the method
// returns.
QMenu* TFicheBoutonAffichage::Popup(const std::initializer_list<const char*>& Captions,
                                    void (TFicheBoutonAffichage::*Commande)(int)) {
  auto* M = new QMenu(this);
  int Tag = 0;
  for (const char* C : Captions) {
    QAction* A = M->addAction(QString::fromUtf8(C));
    A->setData(Tag);
    connect(A, &QAction::triggered, this, [this, Commande, Tag] { (this->*Commande)(Tag); });
    ++Tag;
  }
  return M;
}

TKOVASpeedButton* TFicheBoutonAffichage::Bouton(const QString& Caption, const QString& Glyphe,
                                                const QString& Indication) {
  auto* B = new TKOVASpeedButton(PanelPrincipal);
  B->SetFlat(true);
  B->SetCaption(Caption);
  B->SetGlyph(GlypheProgramme(Glyphe));
  if (!Indication.isEmpty()) B->setToolTip(Indication);
  QFont F = B->font();
  F.setBold(true);
  B->setFont(F);
  // A button without a caption is a square of 34 by 34; the others grow with their text, measured
  // after the bold font is set because bold text is wider.
  B->resize(Caption.isEmpty() ? HauteurBouton : B->fontMetrics().horizontalAdvance(Caption) + 24 + 16, HauteurBouton);
  return B;
}

TKOVASpeedButton* TFicheBoutonAffichage::Fleche(QMenu* Menu, bool ADroite) {
  auto* B = new TKOVASpeedButton(PanelPrincipal);
  B->SetFlat(true);
  B->SetGlyph(GlypheProgramme(QStringLiteral("FLECHE_BAS")));
  B->setToolTip(QStringLiteral("Voir..."));
  B->resize(LargeurFleche, HauteurBouton);
  connect(B, &QAbstractButton::clicked, this, [this, Menu, B, ADroite] { DeroulerMenu(Menu, B, ADroite); });
  return B;
}

// Compares whole texts, so "les taxes" does not find "les taxes de séjour". A submenu is found by
// its title, but the items inside it are not searched.
QAction* TFicheBoutonAffichage::ItemMenu(QMenu* Menu, const char* Caption) const {
  const QString C = QString::fromUtf8(Caption);
  for (QAction* A : Menu->actions())
    if (A->text() == C) return A;
  return nullptr;
}

void TFicheBoutonAffichage::DeroulerMenu(QMenu* Menu, QWidget* Bouton, bool ADroite) {
  // The bottom of a QRect is its last row inside: 33 for a button 34 high. The added 1 puts the
  // menu just below the button.
  const QPoint Coin = ADroite ? Bouton->rect().bottomRight() : Bouton->rect().bottomLeft();
  Menu->popup(Bouton->mapToGlobal(Coin + QPoint(0, 1)));
}

namespace {

// A command whose window is not built is disabled and says so.
void Disponible(QWidget* W, bool EcranPresent) {
  W->setEnabled(EcranPresent);
  const QString Indication = EcranPresent ? QString() : QString::fromUtf8(TexteEcranAbsent);
  if (W->statusTip() != Indication) W->setStatusTip(Indication);
}

}  // namespace

void TFicheBoutonAffichage::ActualiserCommandes() {
  // The quick sale button is enabled or disabled here alone; Actualiser changes only its
  // visibility.
  Disponible(BtnVenteRapide, bool(ServicesEcrans().VenteRapide));
}

void TFicheBoutonAffichage::Actualiser() {
  // Done before the early return below, because the available windows are not part of the compared
  // state and may change while it stays the same.
  ActualiserCommandes();
  const TFicheAffichage* A = TFicheAffichage::Instance();
  const TFicheMere* M = TFicheMere::Instance();
  const TEtatBoutonAffichage E = CalculerEtatBoutons(M ? M->GetBaseCourante() : nullptr, A ? A->Section : 0);
  // An unchanged state touches no widget, which makes frequent calls cheap. Reappliquer clears
  // FEtatApplique to get past this test.
  if (FEtatApplique && E == FEtat) return;
  FEtat = E;
  FEtatApplique = true;

  for (QWidget* B : std::initializer_list<QWidget*>{BtnPlanning, BtnRessource, BtnComptabilite, BtnOption, BtnParametre,
                                                    BtnFlechePlanning, BtnFlecheRessource, BtnFlecheComptabilite,
                                                    BtnFlecheOption, BtnFlecheParametre, BtnVenteRapide})
    AfficherSiDifferent(B, E.Visibles);
  // The alert needs both an open base and a pending alert, so FAlerte is kept apart from the
  // computed state.
  AfficherSiDifferent(BtnAlerte, E.Visibles && FAlerte);

  BtnPlanning->setEnabled(E.PlanningActif);
  BtnFlechePlanning->setEnabled(E.PlanningActif);
  // The items are used without a null test, so each caption below must match, letter for letter,
  // the one given in the constructor.
  ItemMenu(PopupPlanning, "des hébergements")->setEnabled(E.PlanningActif);
  ItemMenu(PopupPlanning, "des autres prestations")->setVisible(E.AutresPrestations);
  ItemMenu(PopupOption, "TVA")->setVisible(E.TVA);
  ItemMenu(PopupComptabilite, "les taxes")->setVisible(E.TVA);
  ItemMenu(PopupOption, "Taxes de séjour")->setVisible(E.TaxesSejour);
  ItemMenu(PopupComptabilite, "les taxes de séjour")->setVisible(E.TaxesSejour);
  ItemMenu(PopupRessource, "les repas")->setVisible(E.Repas);
  ItemMenu(PopupRessource, "les frais de séjour")->setVisible(E.FraisSejour);
  ItemMenu(PopupRessource, "les coffrets-cadeaux")->setVisible(E.Coffrets);
  ItemMenu(PopupRessource, "les partenaires")->setVisible(E.Partenaires);
  ItemMenu(PopupRessource, "les compteurs")->setVisible(E.Compteurs);
  ItemMenu(PopupComptabilite, "les dépenses")->setVisible(E.Depenses);
  ItemMenu(PopupRessource, "les forfaits (autres plannings)")->setVisible(E.ForfaitsPrestation);
  // These three calls follow the stored section, not the click; with 0 all three buttons come up.
  BtnPlanning->SetDown(E.BoutonEnfonce == 2);
  BtnRessource->SetDown(E.BoutonEnfonce == 3);
  BtnComptabilite->SetDown(E.BoutonEnfonce == 4);
  PanelPrincipalResize();
}

void TFicheBoutonAffichage::Reappliquer() {
  // A click moved the grouped buttons by itself: their states are set again
  // from the section on show.
  FEtatApplique = false;
  Actualiser();
}

void TFicheBoutonAffichage::AfficherAlerte() {
  FAlerte = true;
  // With no base open the button stays hidden, but FAlerte is remembered and Actualiser shows it
  // once the bar becomes visible.
  BtnAlerte->setVisible(FEtat.Visibles);
  BtnAlerte->SetClignotement(true);
}

void TFicheBoutonAffichage::ActualiserAlerte() {
  const TFicheMere* M = TFicheMere::Instance();
  const TKOVABase* Base = M ? M->GetBaseCourante() : nullptr;
  // Without a base the list is not read, and the alert is withdrawn.
  const bool Alerte = Base && !Base->TableVente->AlertesAcompte.empty();
  if (Alerte) {
    AfficherAlerte();
  } else {
    // Cleared as well as hidden; otherwise the next change of state in Actualiser would show the
    // button again.
    FAlerte = false;
    BtnAlerte->SetClignotement(false);
    BtnAlerte->hide();
  }
}

void TFicheBoutonAffichage::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipalResize();
}

void TFicheBoutonAffichage::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int Y = std::max(0, (H - HauteurBouton) / 2);
  int x = W - 2;
  // Places from right to left: x is the left edge of the last button placed. With a panel 1000
  // wide, x starts at 998 and the first arrow, 16 wide, lands at 982.
  auto Placer = [&](QWidget* B, int Ecart) {
    x -= Ecart + B->width();
    B->move(x, B == BtnAlerte ? std::max(0, (H - B->height()) / 2) : Y);
  };
  Placer(BtnFlecheParametre, 0);
  Placer(BtnParametre, 0);
  // Listed from the right, each arrow before its button, so that the arrow touches the button's
  // right side and the gap falls between groups.
  const std::pair<QWidget*, QWidget*> Groupes[] = {{BtnFlecheOption, BtnOption},
                                                   {BtnFlecheComptabilite, BtnComptabilite},
                                                   {BtnFlecheRessource, BtnRessource},
                                                   {BtnFlechePlanning, BtnPlanning}};
  for (const auto& [F, B] : Groupes) {
    Placer(F, EcartGroupes);
    Placer(B, 0);
  }
  // Takes its room even while hidden, so the quick sale button does not move when an alert appears
  // or goes.
  Placer(BtnAlerte, EcartGroupes);
  Placer(BtnVenteRapide, EcartGroupes);
}

// --- commands -------------------------------------------------------------------------------

namespace {

void Rafraichir(bool Planning) {
  if (Planning)
    if (TFicheMere* M = TFicheMere::Instance()) M->PlanningModifie = 1;
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->ActualiserAffichage();
}

// Shows a section under the root unless it is on show.
void MontrerSection(uint8_t Section, TAffichage* Vue) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  // A view already on show is left alone. Section must be set along with the view, since
  // Actualiser reads it to choose the pressed button.
  if (!A || !Vue || Vue->Actif) return;
  A->Section = Section;
  A->AfficherSection(Vue);
}

// A sub-view chosen in a section's menu: stored, then shown in the section
// when it is on show (its panel's own sub-view procedure), else the section
// is shown with it.
void ChoisirSousVue(uint8_t TEtatAffichage::*Octet, int Tag, uint8_t Section, TAffichage* TFicheAffichage::*Champ) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (!A) return;
  // Stored before anything is shown, so that whichever of the three paths follows finds the new
  // choice.
  A->*Octet = static_cast<uint8_t>(Tag);
  TAffichage* Vue = A->*Champ;
  if (!Vue->Actif) {
    MontrerSection(Section, Vue);
  } else if (TFicheZone* Z = TFicheZone::Zone(Vue)) {
    Z->AfficherSousVue();
  } else {
    A->AfficherSousVue(Vue);
  }
}

}  // namespace

void TFicheBoutonAffichage::BtnPlanningMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->EnregistrerCourrierEnCours();
  if (auto* A = TFicheAffichage::Instance()) MontrerSection(2, A->AffichagePlanning);
  // Needed even when the section was already on show: the click may have released its button, and
  // nothing else would press it again.
  Reappliquer();
}

void TFicheBoutonAffichage::BtnRessourceMouseUp() {
  if (auto* A = TFicheAffichage::Instance()) MontrerSection(3, A->AffichageRessource);
  Reappliquer();
}

void TFicheBoutonAffichage::BtnComptabiliteMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->EnregistrerCourrierEnCours();
  if (auto* A = TFicheAffichage::Instance()) MontrerSection(4, A->AffichageComptabilite);
  Reappliquer();
}

void TFicheBoutonAffichage::CmdPlanningClick(int Tag) {
  ChoisirSousVue(&TEtatAffichage::SousVuePlanning, Tag, 2, &TFicheAffichage::AffichagePlanning);
  Reappliquer();
}

void TFicheBoutonAffichage::CmdRessourceClic(int Tag) {
  ChoisirSousVue(&TEtatAffichage::SousVueRessource, Tag, 3, &TFicheAffichage::AffichageRessource);
  Reappliquer();
}

void TFicheBoutonAffichage::CmdFinanceClick(int Tag) {
  ChoisirSousVue(&TEtatAffichage::SousVueComptabilite, Tag, 4, &TFicheAffichage::AffichageComptabilite);
  Reappliquer();
}

void TFicheBoutonAffichage::CmdResultatClic(int Tag) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (!A) return;
  // The choice among the results is stored first, because CmdFinanceClick displays the view at
  // once.
  A->SousVueResultat = static_cast<uint8_t>(Tag);
  CmdFinanceClick(11);
}

void TFicheBoutonAffichage::BtnOptionClick() {
  OuvrirOptions();
  Rafraichir(true);
}

void TFicheBoutonAffichage::PopUpOptionClick(int Tag) {
  // The page the item names, not its place in the menu.
  const int Page = Tag >= 0 && Tag < static_cast<int>(std::size(ItemsOptions)) ? ItemsOptions[Tag].Page : 0;
  // Tag 2, "Taxes de séjour", has page 0 and stops here, as does a number outside the table.
  if (Page == 0) return;
  // OuvrirOptions receives no page as argument, so the choice is left in the main window before it
  // is called.
  if (TFicheMere* M = TFicheMere::Instance()) M->PageOptions = static_cast<uint8_t>(Page);
  BtnOptionClick();
}

void TFicheBoutonAffichage::BtnParametreClick() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M) return;
  // The page comes from the main window, which is why nothing opens without one.
  AfficherParametres(2 | 4 | 8 | 16 | 1, M->PageParametres);
  Rafraichir(false);
}

void TFicheBoutonAffichage::PopUpParametreClic(int Tag) {
  // Pages count from 1 and items from 0: "Identité" stores 1 and "Sauvegarde" 4.
  if (TFicheMere* M = TFicheMere::Instance()) M->PageParametres = static_cast<uint8_t>(Tag + 1);
  BtnParametreClick();
}

void TFicheBoutonAffichage::BtnAlerteClick() {
  OuvrirListeAlerte();
  Rafraichir(true);
}

void TFicheBoutonAffichage::BtnVenteRapideClick() {
  if (TFicheMenu* M = TFicheMenu::Instance()) M->CmdAjouterVenteClick();
}

// --- docking ---------------------------------------------------------------------------------

namespace {

// The bar is the main window's: a child of its host panel.
TFicheBoutonAffichage* BarreDe(const QWidget* Panneau) {
  // Searches direct children only, so the bar must keep the panel itself as its parent to be
  // found.
  return Panneau ? Panneau->findChild<TFicheBoutonAffichage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* HoteBarre() {
  TFicheMere* M = TFicheMere::Instance();
  return M ? M->PanelAffichageBouton : nullptr;
}

}  // namespace

void AfficherFicheBoutonAffichage(QWidget* Panneau) {
  // A second call on the same panel does nothing, which keeps the bar single there.
  if (!Panneau || BarreDe(Panneau)) return;
  auto* Barre = new TFicheBoutonAffichage(Panneau);
  // A widget holds one layout only, so an existing one is reused.
  if (!Panneau->layout()) {
    auto* L = new QHBoxLayout(Panneau);
    L->setContentsMargins(0, 0, 0, 0);
  }
  Panneau->layout()->addWidget(Barre);
  Barre->show();
}

// Looks only in the main window's PanelAffichageBouton: a bar docked elsewhere would not be found.
// Deleting nullptr does nothing, so a second call has no effect.
void LibererFicheBoutonAffichage() { delete BarreDe(HoteBarre()); }

TFicheBoutonAffichage* FicheBoutonAffichage() { return BarreDe(HoteBarre()); }
