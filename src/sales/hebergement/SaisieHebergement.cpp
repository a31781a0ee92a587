/*
 * Runs the modal dialog that creates or modifies a lodging unit, building one page at a time in a
 * shared central panel and freeing it when another is shown. Pages write most edits straight into
 * the unit and report back through callbacks, which mark the dialog modified and recompute which
 * buttons are enabled. The typed name is the exception: the dialog holds it in Libelle, hands it
 * to each new label page, and has it written when that page is left or the dialog is validated.
 * The host must set the unit before the dialog is shown, since showing it opens the label page.
 */
#include "sales/hebergement/SaisieHebergement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "sales/hebergement/AffHebergement.h"
#include "sales/hebergement/SaisieHebergementTarif.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeArticle.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr uint8_t GenreListeGenresSaisieHebergement = 11;

// Null when no base is open; callers test for that before they use the table.
TTableHebergement* UnitesSaisieHebergement() {
  TKOVABase* B = BaseCourante();
  return B ? B->TableHebergement.get() : nullptr;
}

QLabel* InformationSaisieHebergement(QWidget* Parent, const char* Texte) {
  QLabel* L = ::Libelle(Parent, QString::fromUtf8(Texte));
  QFont F = L->font();
  F.setItalic(true);
  L->setFont(F);
  L->setWordWrap(true);
  return L;
}

// A masked edit of two digits with its up-down: the arrows of a spin box
// too narrow to show a text of its own. The arrows write the edit; a number
// typed in range moves the arrows.
TEditMasque* NombreSaisieHebergement(QWidget* Parent, const char* Nom, QSpinBox*& UpDown, int Min, int Max) {
  // The edit and its arrows follow each other without looping. Each connection has the widget it
  // writes as its context, so it ends with that widget.
  auto* Edit = new TEditMasque(Parent);
  Edit->setObjectName(QString::fromLatin1(Nom));
  Edit->SetMasque(QStringLiteral("99;1; "));
  StyleEditSaisie(*Edit);
  UpDown = new QSpinBox(Parent);
  UpDown->setRange(Min, Max);
  UpDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  UpDown->setFixedWidth(18);
  // A click on the arrows leaves the keyboard focus in the edit.
  UpDown->setFocusPolicy(Qt::NoFocus);
  UpDown->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; background: transparent; border: none; }"));
  QSpinBox* U = UpDown;
  QObject::connect(U, QOverload<int>::of(&QSpinBox::valueChanged), Edit, [Edit](int V) {
    // Compared as trimmed text, so the blanks the mask leaves do not cause a rewrite of a number
    // already shown.
    if (Edit->text().trimmed() != QString::number(V)) Edit->setText(QString::number(V));
  });
  QObject::connect(Edit, &QLineEdit::textChanged, U, [U](const QString& T) {
    bool Ok = false;
    const int V = T.trimmed().toInt(&Ok);
    // A number out of range leaves the arrows on their last value: with a range of 1 to 99, typing
    // 0 does not move them.
    if (Ok && V >= U->minimum() && V <= U->maximum()) {
      // Blocked so the arrows do not write back into the edit. With "07" typed the value becomes
      // 7; unblocked, "07" would differ from "7" and the text would be replaced under the user's
      // fingers.
      const QSignalBlocker Bloque(U);
      U->setValue(V);
    }
  });
  return Edit;
}

// The integer of the edit's trimmed text; False when it holds none.
bool EntierSaisieHebergement(const QLineEdit* Edit, int& Valeur) {
  // On failure toInt sets Valeur to 0, the same as a typed 0, so callers must look at the result
  // and not at Valeur alone.
  bool Ok = false;
  Valeur = Edit->text().trimmed().toInt(&Ok);
  return Ok;
}

void CouleurPanneauSaisieHebergement(QWidget* Panneau, int32_t Couleur) {
  // A plain child widget does not paint its palette's Window colour by itself; without this the
  // swatch would not show the colour.
  Panneau->setAutoFillBackground(true);
  QPalette P = Panneau->palette();
  P.setColor(QPalette::Window, VersQColor(Couleur));
  Panneau->setPalette(P);
}

}  // namespace

// --- the label page ----------------------------------------------------------------------------------

TFicheSaisieHebergementLibelle::TFicheSaisieHebergementLibelle(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipalLibelle"));
  PanelPrincipal->setFont(PoliceSaisie(13));
  auto* Bandes = new QVBoxLayout(PanelPrincipal);
  Bandes->setContentsMargins(12, 12, 12, 12);
  Bandes->setSpacing(10);

  PanelDesignation = PanneauBlanc(PanelPrincipal);
  PanelDesignation->setFixedHeight(100);
  ::Libelle(PanelDesignation, QStringLiteral("libellé* :"))->setGeometry(0, 4, 180, 22);
  EditLibelle = new TEditMasque(PanelDesignation);
  EditLibelle->setObjectName(QStringLiteral("EditLibelle"));
  StyleEditSaisie(*EditLibelle);
  QFont Gras = PoliceSaisie(13, true);
  EditLibelle->setFont(Gras);
  EditLibelle->setGeometry(190, 2, 300, 24);
  ::Libelle(PanelDesignation, QStringLiteral("couleur :"))->setGeometry(0, 38, 180, 22);
  PanelCouleur = new QWidget(PanelDesignation);
  PanelCouleur->setObjectName(QStringLiteral("PanelCouleur"));
  PanelCouleur->setGeometry(190, 36, 60, 24);
  PanelCouleur->setCursor(Qt::PointingHandCursor);
  BtnCouleur = BoutonListe(PanelDesignation, QStringLiteral("..."), {}, QStringLiteral("Gérer les couleurs..."));
  BtnCouleur->setObjectName(QStringLiteral("BtnCouleur"));
  BtnCouleur->setGeometry(256, 36, 30, 24);
  ::Libelle(PanelDesignation, QStringLiteral("genre :"))->setGeometry(0, 72, 180, 22);
  CBGenre = new QComboBox(PanelDesignation);
  CBGenre->setObjectName(QStringLiteral("CBGenre"));
  CBGenre->setGeometry(190, 70, 264, 24);
  BtnGenre = BoutonListe(PanelDesignation, QStringLiteral("..."), {}, QStringLiteral("Gérer la liste..."));
  BtnGenre->setObjectName(QStringLiteral("BtnGenre"));
  BtnGenre->setGeometry(460, 70, 30, 24);
  Bandes->addWidget(PanelDesignation);

  PanelOccupation = PanneauBlanc(PanelPrincipal);
  auto* O = new QVBoxLayout(PanelOccupation);
  O->setContentsMargins(0, 0, 0, 0);
  auto* Champs = PanneauBlanc(PanelOccupation);
  Champs->setFixedHeight(64);
  ::Libelle(Champs, QStringLiteral("nombre d'adultes (par défaut) :"))->setGeometry(0, 4, 188, 22);
  MEOccupant = NombreSaisieHebergement(Champs, "MEOccupant", UpDownOccupation, 1, 99);
  MEOccupant->setGeometry(190, 2, 40, 24);
  UpDownOccupation->setGeometry(230, 2, 18, 24);
  ::Libelle(Champs, QStringLiteral("capacité d'accueil :"))->setGeometry(0, 36, 188, 22);
  MEMaxOccupation = NombreSaisieHebergement(Champs, "MEMaxOccupation", UpDownMaxOccupation, 1, 99);
  MEMaxOccupation->setGeometry(190, 34, 40, 24);
  UpDownMaxOccupation->setGeometry(230, 34, 18, 24);
  O->addWidget(Champs);
  O->addWidget(InformationSaisieHebergement(
      PanelOccupation,
      "      Le nombre d'adultes par défaut est affecté à chaque nouvelle réservation saisie. La capacité d'accueil "
      "est utilisée dans le calcul du taux d'occupation (voir la liste des séjours)."));
  Bandes->addWidget(PanelOccupation);

  PanelCompteur = PanneauBlanc(PanelPrincipal);
  auto* C = new QVBoxLayout(PanelCompteur);
  C->setContentsMargins(0, 0, 0, 0);
  CBAvecCompteur = new QCheckBox(QStringLiteral("hébergement avec gestion de compteur (EDF, GDF, eau,...)"), PanelCompteur);
  CBAvecCompteur->setObjectName(QStringLiteral("CBAvecCompteur"));
  C->addWidget(CBAvecCompteur);
  C->addWidget(InformationSaisieHebergement(
      PanelCompteur,
      "      Activez la gestion des compteurs pour l'hébergement créé. Saisissez les montants par unité pour chaque "
      "compteur dans la liste des suppléments et facturer les consommations liées aux compteurs."));
  Bandes->addWidget(PanelCompteur);
  Bandes->addStretch(1);

  // The swatch is a plain widget with no click signal, so its mouse releases are caught by this
  // filter. The connections come last, once every control they touch exists.
  PanelCouleur->installEventFilter(this);
  connect(EditLibelle, &QLineEdit::textChanged, this, [this] { EditLibelleChange(); });
  SurClicBouton(BtnCouleur, [this] { ChoisirCouleur(); });
  SurClicBouton(BtnGenre, [this] { BtnGenreMouseUp(); });
  // activated is sent for a choice by the user, not when code fills the list or sets its index, so
  // RemplirGenres and Afficher cannot change the unit's kind through it. The same goes for clicked
  // on the check box below.
  connect(CBGenre, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { CBGenreSelect(i); });
  connect(CBAvecCompteur, &QCheckBox::clicked, this, [this] { CBAvecCompteurMouseUp(); });
  // textChanged, unlike activated and clicked, is also sent by setText. The handlers of the three
  // edits therefore have to test FAffichage.
  connect(MEOccupant, &QLineEdit::textChanged, this, [this] { MEOccupantChange(); });
  connect(MEMaxOccupation, &QLineEdit::textChanged, this, [this] { MEMaxOccupationChange(); });
}

TFicheSaisieHebergementLibelle::~TFicheSaisieHebergementLibelle() {
  // No notice reaches a page being taken apart.
  PanelCouleur->removeEventFilter(this);
}

bool TFicheSaisieHebergementLibelle::eventFilter(QObject* Objet, QEvent* E) {
  // The click is not consumed: the event goes on to the base class and then to the swatch.
  if (Objet == PanelCouleur && E->type() == QEvent::MouseButtonRelease) ChoisirCouleur();
  return QWidget::eventFilter(Objet, E);
}

void TFicheSaisieHebergementLibelle::RemplirGenres() {
  const TKOVABase* B = BaseCourante();
  // Emptied before the base is tested, so no kind of an earlier base stays listed when none is
  // open.
  CBGenre->clear();
  if (!B) return;
  const TTableGenreHebergement& G = *B->TableGenreHebergement;
  // Items are added in table order, so a combo index is also an index into the table.
  // CBGenreSelect and Afficher both count on this, so sorting or filtering the combo alone would
  // pick the wrong kind.
  for (int i = 0; i < G.Nombre(); ++i) CBGenre->addItem(VersQString(G.GenreSelonIndex(i)->Nom));
}

// ALibelle may differ from the unit's stored name, when a name was typed but not yet written. The
// kinds are filled before Afficher, which needs them in the combo to set the current one.
void TFicheSaisieHebergementLibelle::SetHebergement(THebergement* AHebergement, const std::string& ALibelle) {
  Hebergement = AHebergement;
  Libelle = ALibelle;
  RemplirGenres();
  Afficher();
}

void TFicheSaisieHebergementLibelle::Afficher() {
  TKOVABase* B = BaseCourante();
  if (!Hebergement || !B) return;
  // Raised while the controls are filled, so the setText calls do not come back as edits by the
  // user. The early return stands above it, so the flag cannot stay raised.
  FAffichage = true;
  MEOccupant->setText(QString::number(Hebergement->NbAdultesDefaut));
  MEMaxOccupation->setText(QString::number(Hebergement->Capacite));
  EditLibelle->setText(VersQString(Libelle));
  CouleurPanneauSaisieHebergement(PanelCouleur, Hebergement->Couleur);
  CBAvecCompteur->setChecked(Hebergement->AvecCompteur() != 0);
  TTableGenreHebergement& G = *B->TableGenreHebergement;
  TGenreHebergement* Genre = G.ChercherParId(Hebergement->IdGenre);
  // A unit whose kind is not in the table shows an empty combo (index -1).
  CBGenre->setCurrentIndex(Genre ? G.Position(Genre, 0, false) : -1);
  // The table's selection is kept on the unit's kind, as BtnGenreMouseUp reads its choice back
  // from that selection.
  if (Genre) G.SelectionnerSeul(Genre->Id);
  FAffichage = false;
}

// Reports a change to the dialog, except while the page is filling its own controls or once it has
// been detached from the dialog.
void TFicheSaisieHebergementLibelle::Signaler() {
  if (!FAffichage && SurModification) SurModification(this);
}

void TFicheSaisieHebergementLibelle::EditLibelleChange() {
  if (FAffichage) return;
  const std::string Texte = Rogner(DepuisQString(EditLibelle->text()));
  // Compared after trimming, so a blank added at the end, "Studio" becoming "Studio ", is no
  // change and sends no notice.
  if (Texte == Libelle) return;
  Libelle = Texte;
  if (SurLibelleModifie) SurLibelleModifie(this);
}

bool TFicheSaisieHebergementLibelle::EditLibelleExit() {
  TTableHebergement* T = UnitesSaisieHebergement();
  // True here means nothing to write, not that the name is good. An empty name is left to
  // VerifierLibelle, and so is one that differs only in case: "studio" for "Studio" is passed over
  // here, then written there, where the comparison is exact.
  if (!T || !Hebergement || Libelle.empty() || ComparerSansCasse(Libelle, Hebergement->Nom) == 0) return true;
  // Refused (its box said why): the edit keeps what was typed.
  if (const TEcritureTexte R = T->Renommer(Hebergement, Libelle); !R) {
    // RefusDit tells that the refusal has already been shown, so the user gets one box and not
    // two.
    if (!R.RefusDit) AfficherAvertissement(MessageNomPris);
    return false;
  }
  // The name written: a change of the unit.
  if (SurLibelleModifie) SurLibelleModifie(this);
  Signaler();
  return true;
}

void TFicheSaisieHebergementLibelle::ChoisirCouleur() {
  if (!Hebergement) return;
  const QColor C = QColorDialog::getColor(VersQColor(Hebergement->Couleur), window());
  // An invalid colour means the box was cancelled. The unit is tested again because the box runs
  // its own event loop, during which OublierHebergement may have taken the unit away.
  if (!C.isValid() || !Hebergement) return;
  // Red goes in the low byte, then green, then blue: red 255, green 128, blue 0 gives 255 + 128 *
  // 256 = 33023.
  Hebergement->Couleur = C.red() | (C.green() << 8) | (C.blue() << 16);
  CouleurPanneauSaisieHebergement(PanelCouleur, Hebergement->Couleur);
  Signaler();
}

void TFicheSaisieHebergementLibelle::CBGenreSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (!B || !Hebergement) return;
  TGenreHebergement* G = B->TableGenreHebergement->GenreSelonIndex(Index);
  if (!G) return;
  // The selection follows the choice made in the combo, so the table and the unit agree if the
  // list is opened next.
  B->TableGenreHebergement->SelectionnerSeul(G->Id);
  Hebergement->SetGenre(G);
  Signaler();
}

void TFicheSaisieHebergementLibelle::BtnGenreMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Hebergement) return;
  bool Change = false;
  const bool Valide = GererListeArticle(GenreListeGenresSaisieHebergement, Change, true);
  if (!Valide && !Change) return;
  // Only Valider chooses; a list edited and left shows the names again.
  if (Valide) Hebergement->SetGenre(B->TableGenreHebergement->GenreSelectionne(0));
  // Refilling loses the combo's current item, so Afficher has to come after it. The kind is set on
  // the unit before both, so that Afficher shows the one just chosen.
  if (Change) RemplirGenres();
  Afficher();
  if (Valide) Signaler();
}

void TFicheSaisieHebergementLibelle::CBAvecCompteurMouseUp() {
  if (!Hebergement || FAffichage) return;
  // Refused by the unit while a validated invoice bills its meters.
  if (!Hebergement->SetAvecCompteur(Hebergement->AvecCompteur() ? 0 : 1)) {
    Afficher();
    return;
  }
  Signaler();
}

void TFicheSaisieHebergementLibelle::MEOccupantChange() {
  int V = 0;
  // An emptied field changes nothing; 0 typed is taken.
  if (!Hebergement || FAffichage || !EntierSaisieHebergement(MEOccupant, V)) return;
  // The same number written another way, "02" for 2, is not reported as a change.
  if (V == Hebergement->NbAdultesDefaut) return;
  Hebergement->NbAdultesDefaut = V;
  Signaler();
}

void TFicheSaisieHebergementLibelle::MEMaxOccupationChange() {
  int V = 0;
  if (!Hebergement || FAffichage || !EntierSaisieHebergement(MEMaxOccupation, V)) return;
  // Unlike the default number of adults, a capacity of 0 is not taken and the unit keeps its last
  // one. Each valid step of the typing is written at once: 12 typed in an empty field sets 1, then
  // 12.
  if (V <= 0 || V == Hebergement->Capacite) return;
  Hebergement->Capacite = V;
  Signaler();
}

void AfficherSaisieHebergementLibelle(TFicheSaisieHebergementLibelle*& Fiche, QWidget* Panel) {
  AncrerPiece(Fiche, Panel);
}

void LibererSaisieHebergementLibelle(TFicheSaisieHebergementLibelle*& Fiche, bool Differer) {
  if (!Fiche) return;
  TFicheSaisieHebergementLibelle* F = Fiche;
  // The caller's pointer is cleared first, so anything that runs while the page is being taken
  // down finds no page. The callbacks are cleared as well, since a page freed later could
  // otherwise call into a dialog that has already gone.
  Fiche = nullptr;
  // The page may be freed by a key typed in it (PageDown for "Suivant"):
  // it lets go of the unit, leaves the editor and goes once the key is
  // handled.
  F->Hebergement = nullptr;
  F->SurLibelleModifie = nullptr;
  F->SurModification = nullptr;
  // The panel was docked in the editor, so it is taken out of there before the page goes.
  RetirerPanneau(*F->PanelPrincipal, *F);
  if (Differer)
    F->deleteLater();
  else
    delete F;
}

// --- the seasons page -----------------------------------------------------------------------------

TFicheSaisieHebergementSaison::TFicheSaisieHebergementSaison(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipalSaison"));
}

TFicheSaisieHebergementSaison::~TFicheSaisieHebergementSaison() {
  // The season manager is released from the panel while the panel still exists: this body runs
  // before QWidget's destructor deletes the child widgets. The service is optional and is tested
  // before use.
  if (ServicesEcrans().LibererSaisonPage) ServicesEcrans().LibererSaisonPage(PanelPrincipal);
}

void TFicheSaisieHebergementSaison::AfficherFicheSaison() {
  // Without the seasons service the page simply stays blank.
  if (!ServicesEcrans().AfficherSaisonPage) return;
  // The three functions look at the page's callbacks when they are called, not when they are
  // handed over. The callbacks can thus be set or cleared later, and clearing them silences the
  // season manager.
  ServicesEcrans().AfficherSaisonPage(
      PanelPrincipal,
      [this] {
        if (SurModification) SurModification(this);
      },
      [this] {
        if (SurDebutEdition) SurDebutEdition(this);
      },
      [this] {
        if (SurFinEdition) SurFinEdition(this);
      });
}

void AfficherSaisieHebergementSaison(TFicheSaisieHebergementSaison*& Fiche, QWidget* Panel) {
  AncrerPiece(Fiche, Panel);
}

void LibererSaisieHebergementSaison(TFicheSaisieHebergementSaison*& Fiche, bool Differer) {
  if (!Fiche) return;
  TFicheSaisieHebergementSaison* F = Fiche;
  Fiche = nullptr;
  F->SurModification = nullptr;
  F->SurDebutEdition = nullptr;
  F->SurFinEdition = nullptr;
  RetirerPanneau(*F->PanelPrincipal, *F);
  if (Differer)
    F->deleteLater();
  else
    delete F;
}

// --- the editor -------------------------------------------------------------------------------------

TFicheSaisieHebergement::TFicheSaisieHebergement(QWidget* AOwner) : TFicheListe(AOwner) {
  setObjectName(QStringLiteral("TFicheSaisieHebergement"));
  setWindowTitle(QString());
  setFont(PoliceSaisie(13));
  resize(760, 600);

  PanelBoutonAffichage = PanneauBlanc(this);
  PanelBoutonAffichage->setObjectName(QStringLiteral("PanelBoutonAffichage"));
  PanelBoutonAffichage->setFixedHeight(51);
  // The line under the page buttons, as wide as the editor: a layout of its
  // own, the buttons placed by hand over it.
  auto* Ligne = new QWidget(PanelBoutonAffichage);
  Ligne->setAutoFillBackground(true);
  QPalette Argent = Ligne->palette();
  Argent.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  Ligne->setPalette(Argent);
  Ligne->setFixedHeight(1);
  auto* SousLigne = new QVBoxLayout(PanelBoutonAffichage);
  // The top margin of 50 puts the one-pixel line at the bottom of the 51-pixel band, just under
  // the buttons, which are 50 high.
  SousLigne->setContentsMargins(0, 50, 0, 0);
  SousLigne->addWidget(Ligne);
  // The position of a row is the page's number: it becomes the button's Tag, the value of
  // PageCourante and the case chosen in BtnAffichageMouseUp. A row moved here must be moved there
  // too.
  const struct {
    TKOVASpeedButton* TFicheSaisieHebergement::*Champ;
    const char* Nom;
    const char* Texte;
    const char* Conseil;
  } Pages[4] = {{&TFicheSaisieHebergement::BtnPlanning, "BtnPlanning", "Libellé", "Libellé, couleur et genre"},
                {&TFicheSaisieHebergement::BtnSaison, "BtnSaison", "Saisons", "Gérer les saisons"},
                {&TFicheSaisieHebergement::BtnTaxe, "BtnTaxe", "Taxes", "Taxes de séjour de l'hébergement"},
                {&TFicheSaisieHebergement::BtnTarif, "BtnTarif", "Tarifs", "Tarifs de l'hébergement"}};
  for (int Tag = 0; Tag < 4; ++Tag) {
    TKOVASpeedButton* B = BoutonPage(PanelBoutonAffichage, Pages[Tag].Nom, Pages[Tag].Texte, 66, 50);
    B->Tag = Tag;
    B->SetGroupIndex(1);
    B->setToolTip(QString::fromUtf8(Pages[Tag].Conseil));
    // Buttons 66 wide every 68 pixels leave a gap of 2: the third, Tag 2, starts at 4 + 2 * 68 =
    // 140.
    B->move(4 + Tag * 68, 0);
    SurClicBouton(B, [this, Tag] { BtnAffichageMouseUp(Tag); });
    this->*(Pages[Tag].Champ) = B;
  }
  if (auto* Disposition = qobject_cast<QVBoxLayout*>(layout())) Disposition->insertWidget(0, PanelBoutonAffichage);

  PanelNombre = PanneauBlanc(PanelFermer);
  PanelNombre->setObjectName(QStringLiteral("PanelNombre"));
  auto* N = new QHBoxLayout(PanelNombre);
  N->setContentsMargins(6, 1, 0, 1);
  N->setSpacing(4);
  N->addWidget(::Libelle(PanelNombre, QStringLiteral("Nombre d'hébergements à créer : ")));
  MENombre = NombreSaisieHebergement(PanelNombre, "MENombre", UpDown1, 1, 99);
  MENombre->setText(QStringLiteral("1 "));
  MENombre->setFixedWidth(32);
  UpDown1->setFixedHeight(24);
  N->addWidget(MENombre);
  N->addWidget(UpDown1);
  N->addStretch(1);
  if (auto* Bande = qobject_cast<QHBoxLayout*>(PanelFermer->layout())) Bande->insertWidget(0, PanelNombre, 1);
  // Connected after the first text is set, so that building the dialog does not count as a
  // modification.
  connect(MENombre, &QLineEdit::textChanged, this, [this] { MENombreChange(); });

  NombreACreer = 1;
  Modifie = 0;
  EnModification = 0;
  SansModification = 1;
  DateTaxe = Aujourdhui();
}

// A name not yet written is dropped, and the pages are deleted at once, while the dialog's panels
// still exist, rather than left to the event loop.
TFicheSaisieHebergement::~TFicheSaisieHebergement() { FermerPages(false, false); }

void TFicheSaisieHebergement::showEvent(QShowEvent* E) {
  // A spontaneous show comes from the window system, for instance when a minimised window is
  // restored; it must not throw the user back to the label page. Any other show starts there.
  if (!E->spontaneous()) {
    SetAvecSuivant(!EnModification);
    PanelNombre->setVisible(!EnModification);
    BtnAffichageMouseUp(0);
  }
  TFicheListe::showEvent(E);
}

// Takes the stored name as the one being edited. A page already open is not refreshed: pages
// receive the unit when they are opened.
void TFicheSaisieHebergement::SetHebergement(THebergement* AHebergement) {
  Hebergement = AHebergement;
  Libelle = Hebergement ? Hebergement->Nom : std::string();
  ActualiserEtat();
}

void TFicheSaisieHebergement::SetEnModification() {
  EnModification = 1;
  SetAvecSuivant(false);
  PanelNombre->setVisible(false);
  ActualiserEtat();
}

bool TFicheSaisieHebergement::LibelleValide() const {
  const TTableHebergement* T = UnitesSaisieHebergement();
  // Another unit's name is refused on "Valider", in its box (VerifierLibelle).
  return T && Hebergement && !Libelle.empty();
}

// Brings the buttons and flags in line with the name, the mode and the number to create. It
// changes no data of the unit, so it can be called after any change.
void TFicheSaisieHebergement::ActualiserEtat() {
  const bool Valide = LibelleValide();
  ValidationActive = Valide ? 1 : 0;
  BtnValider->setEnabled(Valide);
  BtnSuivant->setEnabled(Valide && !EnModification);
  // The other pages need a name first; the label page stays reachable so that one can be typed.
  for (TKOVASpeedButton* B : {BtnSaison, BtnTaxe, BtnTarif}) B->setEnabled(Valide);
  BtnPlanning->setEnabled(true);
  // A unit can always be cancelled: the host deletes a new one, and what
  // was written into a stored one is put back (the dialog is a
  // transaction, FicheListe.h).
  const bool Annulable = true;
  AnnulationPermise = Annulable ? 1 : 0;
  BtnAnnuler->setEnabled(Annulable);
  BtnAnnuler->SetCancel(Annulable);
  int Affiche = 0;
  // The field is rewritten only when it does not hold NombreACreer, as after Reinitialiser puts
  // the number back to 1, so a number being typed is not disturbed.
  if (!EntierSaisieHebergement(MENombre, Affiche) || Affiche != NombreACreer) {
    // Unblocked, setText would reach MENombreChange and mark the dialog modified for a mere
    // refresh. Blocking also cuts the link from the edit to its arrows, which is why they are set
    // by hand below.
    const QSignalBlocker Bloque(MENombre);
    MENombre->setText(QString::number(std::clamp(NombreACreer, 1, 99)));
    const QSignalBlocker BloqueFleches(UpDown1);
    UpDown1->setValue(std::clamp(NombreACreer, 1, 99));
  }
}

void TFicheSaisieHebergement::SignalerModification() {
  Modifie = 1;
  SansModification = 0;
  ActualiserEtat();
}

void TFicheSaisieHebergement::LibelleModifie() {
  // The name typed is the editor's until the unit takes it (its page left
  // for another, or "Valider"): nothing is written yet, the editor may
  // still be cancelled.
  if (FicheLibelle) Libelle = FicheLibelle->Libelle;
  ActualiserEtat();
}

void TFicheSaisieHebergement::MENombreChange() {
  int V = 0;
  // An emptied field keeps the number.
  if (!EntierSaisieHebergement(MENombre, V) || V < 1) return;
  // Stored before the notice: ActualiserEtat compares the field with NombreACreer, and with 5
  // typed over 1 it would put the 1 back if the number were not yet updated.
  NombreACreer = V;
  SignalerModification();
}

void TFicheSaisieHebergement::FermerPages(bool ValiderNom, bool Differer) {
  // The name typed counts as left before its page goes.
  if (FicheLibelle && ValiderNom) FicheLibelle->EditLibelleExit();
  LibererSaisieHebergementLibelle(FicheLibelle, Differer);
  LibererSaisieHebergementSaison(FicheSaison, Differer);
  LibererSaisieHebergementTarif(FicheTarif, Differer);
  if (FrameTaxe) {
    TFrameSaisieHebergementTaxe* T = FrameTaxe;
    FrameTaxe = nullptr;
    // The callbacks capture the dialog, so they are cleared before the frame is left to be freed
    // later.
    T->SurChangementDate = nullptr;
    T->SurModification = nullptr;
    T->SurDebutEdition = nullptr;
    T->SurFinEdition = nullptr;
    // With a deferred deletion the frame lives on for a while; hidden, it does not show over the
    // page that takes its place.
    T->hide();
    if (Differer)
      T->deleteLater();
    else
      delete T;
  }
  PageCourante = -1;
}

// The pages stay open but hold no unit. The label page's handlers that write into the unit test
// the pointer first, so a late edit there does nothing.
void TFicheSaisieHebergement::OublierHebergement() {
  Hebergement = nullptr;
  if (FicheLibelle) FicheLibelle->Hebergement = nullptr;
  if (FrameTaxe) FrameTaxe->SetHebergement(nullptr);
  if (FicheTarif) FicheTarif->SetHebergement(nullptr);
}

void TFicheSaisieHebergement::BtnAffichageMouseUp(int Tag) {
  // Another page asked for during a cell edit of the page shown: the edit
  // ends first, what was typed kept (and the page gives the keys back),
  // then the pages change.
  if (AttendreEditionGrille(this, [this, Tag] { BtnAffichageMouseUp(Tag); })) return;
  // The name typed is taken before its page goes; refused, the page stays
  // on what was typed.
  if (FicheLibelle && !FicheLibelle->EditLibelleExit()) {
    // The click has already pushed the button of the page asked for. PageCourante has not moved,
    // so with a refused name on page 0 and "Taxes" clicked, "Libellé" goes down again and the
    // others up.
    for (TKOVASpeedButton* B : {BtnPlanning, BtnSaison, BtnTaxe, BtnTarif}) B->SetDown(B->Tag == PageCourante);
    FocaliserLibelle();
    return;
  }
  // The name was dealt with just above, so it is not offered a second time. PageCourante is set
  // after this call, which resets it to -1.
  FermerPages(false);
  PageCourante = Tag;
  for (TKOVASpeedButton* B : {BtnPlanning, BtnSaison, BtnTaxe, BtnTarif}) B->SetDown(B->Tag == Tag);
  switch (Tag) {
    case 0:
      AfficherSaisieHebergementLibelle(FicheLibelle, PanelPrincipal);
      FicheLibelle->SurLibelleModifie = [this](QObject*) { LibelleModifie(); };
      FicheLibelle->SurModification = [this](QObject*) { SignalerModification(); };
      // Given the dialog's Libelle rather than the unit's stored name, so a name typed but not yet
      // written shows again when the user comes back.
      FicheLibelle->SetHebergement(Hebergement, Libelle);
      FocaliserLibelle();
      break;
    case 1:
      AfficherSaisieHebergementSaison(FicheSaison, PanelPrincipal);
      FicheSaison->SurModification = [this](QObject*) { SignalerModification(); };
      // The dialog's own keyboard handling is switched off while a cell is being edited and back
      // on when the edit ends.
      FicheSaison->SurDebutEdition = [this](QObject*) { SetClavierInactif(true); };
      FicheSaison->SurFinEdition = [this](QObject*) { SetClavierInactif(false); };
      FicheSaison->AfficherFicheSaison();
      break;
    case 2: {
      FrameTaxe = new TFrameSaisieHebergementTaxe(this);
      // The frame is made anew on each visit; DateTaxe carries the chosen date from one to the
      // next. It is set before SurChangementDate is connected, so restoring it does not call back.
      FrameTaxe->SetDate(DateTaxe);
      FrameTaxe->SetHebergement(Hebergement);
      FrameTaxe->SurChangementDate = [this](QObject*) {
        if (FrameTaxe) DateTaxe = FrameTaxe->Date;
      };
      FrameTaxe->SurModification = [this](QObject*) { SignalerModification(); };
      FrameTaxe->SurDebutEdition = [this](QObject*) { SetClavierInactif(true); };
      FrameTaxe->SurFinEdition = [this](QObject*) { SetClavierInactif(false); };
      AncrerPanneau(*FrameTaxe, *PanelPrincipal);
      FrameTaxe->Actualiser();
      break;
    }
    case 3:
      AfficherSaisieHebergementTarif(FicheTarif, PanelPrincipal);
      FicheTarif->SurModification = [this](QObject*) { SignalerModification(); };
      FicheTarif->SurModificationNiveaux = [this](QObject*) { SignalerModification(); };
      FicheTarif->SetHebergement(Hebergement);
      break;
    default: break;
  }
  ActualiserEtat();
}

void TFicheSaisieHebergement::Reinitialiser() {
  // Closing the pages first offers any typed name to the unit and then leaves no label page, so
  // the page change below cannot be stopped by a refused name.
  FermerPages();
  NombreACreer = 1;
  BtnAffichageMouseUp(0);
  ActualiserEtat();
}

void TFicheSaisieHebergement::FocaliserLibelle() {
  if (FicheLibelle) FicheLibelle->EditLibelle->setFocus(Qt::OtherFocusReason);
}

std::string TFicheSaisieHebergement::NomFinal() const {
  // A modification counts as one unit whatever the number field holds, so its name gets no suffix.
  // When creating, "Chalet" with 3 to create gives "Chalet 01".
  return NomPremierHebergement(Libelle, EnModification ? 1 : NombreACreer);
}

bool TFicheSaisieHebergement::VerifierLibelle() {
  TTableHebergement* T = UnitesSaisieHebergement();
  if (!T || !Hebergement) return true;
  if (Libelle.empty()) {
    AfficherInformation(MessageLibelleVide);
    return false;
  }
  const std::string Final = NomFinal();
  const bool Serie = Final != Libelle;
  // A series needs both names free: with "Chalet" typed for 3 units, "Chalet 01" is the first
  // final name, while the unit itself is given "Chalet" below. The unit is passed in so that its
  // own name does not count as taken.
  if (!T->NomDisponible(Final, Hebergement) || (Serie && !T->NomDisponible(Libelle, Hebergement))) {
    AfficherErreur(MessageNomPris);
    // The label page, if it is the one open, is filled again with the refused name so that it can
    // be corrected.
    if (FicheLibelle) FicheLibelle->SetHebergement(Hebergement, Libelle);
    return false;
  }
  // The model refuses a name over its width (one box): the editor stays open.
  const std::string& Nom = Serie ? Libelle : Final;
  // An exact comparison: a change of case alone goes on to Renommer.
  if (Hebergement->Nom == Nom) return true;
  if (!T->Renommer(Hebergement, Nom)) return false;
  Modifie = 1;
  return true;
}

void TFicheSaisieHebergement::done(int R) {
  // Only a validation of a visible dialog is checked; a cancel, or any end while it is hidden,
  // goes straight to the base class.
  if (R == mrOK && isVisible()) {
    // The name is checked before the host commits the unit and its copies;
    // refused, the editor stays open on what was typed.
    if ((FicheLibelle && !FicheLibelle->EditLibelleExit()) || !VerifierLibelle()) {
      // Put back to no result, as the dialog is still running; closeEvent also reads this value.
      ModalResult = mrAucun;
      return;
    }
  }
  TFicheListe::done(R);
}

void TFicheSaisieHebergement::closeEvent(QCloseEvent* E) {
  // Closed by the window manager when neither "Annuler" nor "Valider" is
  // available: the name check says what is missing.
  if (isVisible() && ModalResult == mrAucun && !AnnulationPermise && !ValidationActive) {
    E->ignore();
    done(mrOK);
    return;
  }
  TFicheListe::closeEvent(E);
}
