/*
 * Runs a modal dialog that edits the name, option and tariffs of one article through views
 * embedded in its panels. The caller supplies the article, name and options and connects the
 * callbacks; the name and option strips are created on first use. Edits come back through
 * LibelleChange, OptionChange and CompositionChange, and the last two set Modifie, which disables
 * Annuler. Return, Esc and the window's close button end in done, where FormCloseQuery can keep
 * the dialog open.
 */
#include "sales/articles/ListeTarifArticle.h"

#include <QApplication>
#include <QKeyEvent>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "shell/BandeauOptions.h"
#include "shell/SaisieLibelle.h"

namespace {

constexpr int HauteurAffichageListeTarif = 40;
constexpr int HauteurCommandeListeTarif = 28;
// Must hold both buttons: they are 108 wide and start at 2 and 112, so they end at 110 and 220,
// just inside 221.
constexpr int LargeurBoutonsListeTarif = 221;

}  // namespace

TFicheListeTarifArticle::TFicheListeTarifArticle(QWidget* AOwner) : QDialog(AOwner) {
  setObjectName(QStringLiteral("FicheListeTarifArticle"));
  PreparerDialogue(*this, "Nouvelle prestation", 12020);
  resize(564, 704);

  PanelAffichage = PanneauBlanc(this);
  PanelLibelle = PanneauBlanc(PanelAffichage);
  PanelOptions = PanneauBlanc(PanelAffichage);
  PanelTarif = PanneauBlanc(this);
  PanelCommande = PanneauBlanc(this);
  PanelBouton = PanneauBlanc(PanelCommande);
  // Hidden until SetLibelle or AjouterOption shows them; until then Disposer gives their height to
  // the tariffs.
  PanelAffichage->hide();
  PanelOptions->hide();

  auto Bouton = [this](const QString& Legende, int Tag, int Gauche, int Resultat) {
    auto* B = new TKOVABitBtn(PanelBouton);
    B->setText(Legende);
    B->Tag = Tag;
    B->setGeometry(Gauche, 1, 108, 25);
    B->setFont(PoliceSaisie(13, true));
    B->ModalResult = Resultat;
    // QDialog clicks an auto-default button on Return; here ApplicationEvents1Message handles that
    // key itself.
    B->setAutoDefault(false);
    return B;
  };
  BtnValider = Bouton(QStringLiteral("Valider"), 0, 2, mrOK);
  BtnAnnuler = Bouton(QStringLiteral("Annuler"), 2, 112, mrAnnuler);

  ApplicationEvents1 = new TApplicationEvents(this);
  ApplicationEvents1->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    ApplicationEvents1Message(Cible, Message, Handled);
  };

  AfficherTarifArticle(FicheTarif, PanelTarif);
  FicheTarif->SurModification = [this](QObject*) { CompositionChange(); };
  Disposer();
  ActualiserBoutons();
}

TFicheListeTarifArticle::~TFicheListeTarifArticle() {
  // Key handling stops before the views go, and the views are freed while their host panels,
  // children of the dialog, still exist.
  ApplicationEvents1->Desactiver();
  LibererTarifArticle(FicheTarif);
  LibererFicheSaisieLibelle(FicheLibelle);
  LibererFicheListeOptions(FicheOptions);
}

// There is no layout object, so whatever shows or widens a strip must call this again. At 564 x
// 704 the tariffs get 704 - 28 = 676 of height, or 636 once the 40 high strip is shown.
void TFicheListeTarifArticle::Disposer() {
  const int L = width(), H = height();
  int Haut = 0;
  // isVisibleTo also works before the dialog is on screen, when isVisible would still be false for
  // a panel meant to show.
  if (PanelAffichage->isVisibleTo(this)) {
    PanelAffichage->setGeometry(0, 0, L, HauteurAffichageListeTarif);
    const int LO = PanelOptions->isVisibleTo(PanelAffichage) ? PanelOptions->width() : 0;
    PanelOptions->setGeometry(L - LO, 0, LO, HauteurAffichageListeTarif);
    PanelLibelle->setGeometry(0, 0, L - LO, HauteurAffichageListeTarif);
    Haut = HauteurAffichageListeTarif;
  }
  PanelCommande->setGeometry(0, H - HauteurCommandeListeTarif, L, HauteurCommandeListeTarif);
  PanelBouton->setGeometry(L - LargeurBoutonsListeTarif, 0, LargeurBoutonsListeTarif, HauteurCommandeListeTarif);
  // On a window lower than its bars the height stops at 0 instead of going negative.
  PanelTarif->setGeometry(0, Haut, L, std::max(0, H - Haut - HauteurCommandeListeTarif));
}

void TFicheListeTarifArticle::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  Disposer();
}

void TFicheListeTarifArticle::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  ApplicationEvents1->Activer();
  BtnValider->setFocus(Qt::OtherFocusReason);
}

void TFicheListeTarifArticle::hideEvent(QHideEvent* E) {
  ApplicationEvents1->Desactiver();
  QDialog::hideEvent(E);
}

// --- setters --------------------------------------------------------------------------------------------

void TFicheListeTarifArticle::SetLibelle(const std::string& Nom) {
  // A longer name is cut here, so with the default of 50 a 60 character name loses its last 10.
  // Later typing is not cut.
  Libelle = Nom.substr(0, LongueurLibelle);
  if (!FicheLibelle) AfficherFicheSaisieLibelle(FicheLibelle, PanelLibelle);
  PanelAffichage->show();
  PanelLibelle->show();
  FicheLibelle->SetLibelle(VersQString(Libelle));
  FicheLibelle->SurModification = [this](QObject*) { LibelleChange(); };
  Disposer();
}

void TFicheListeTarifArticle::SetArticle(int32_t Id) { FicheTarif->SetArticle(Id); }

void TFicheListeTarifArticle::SetTableTarif(TTableTarifCompose* Table) { FicheTarif->SetTableTarif(Table); }

void TFicheListeTarifArticle::AjouterOption(const QString& Caption) {
  if (!FicheOptions) AfficherFicheListeOptions(FicheOptions, PanelOptions);
  PanelAffichage->show();
  PanelOptions->show();
  FicheOptions->AjouterOption(Caption);
  FicheOptions->SurChangement = [this](QObject*, int Option) { OptionChange(Option); };
  // The width is refitted after each added option, and Disposer then reads it to share the strip
  // with the name.
  PanelOptions->setFixedWidth(FicheOptions->LargeurOptimale());
  Disposer();
}

void TFicheListeTarifArticle::SetOption(int Option) {
  // Has no effect until AjouterOption has created the strip.
  if (FicheOptions) FicheOptions->SetOption(Option);
}

// --- changes --------------------------------------------------------------------------------------------

void TFicheListeTarifArticle::LibelleChange() {
  // Kept as typed: the model refuses a name over its width when the dialog closes.
  if (FicheLibelle) Libelle = DepuisQString(FicheLibelle->Libelle());
  // Modifie is left alone, since a typed name is not written yet: renaming by itself keeps Annuler
  // enabled.
  ActualiserBoutons();
}

void TFicheListeTarifArticle::OptionChange(int Option) {
  // The caller's handler runs before Modifie is set, so during the call Modifie still tells
  // whether something had changed earlier.
  if (SurOption) SurOption(FicheOptions, Option);
  Modifie = 1;
  ActualiserBoutons();
}

void TFicheListeTarifArticle::CompositionChange() {
  if (SurComposition) SurComposition(this);
  Modifie = 1;
  ActualiserBoutons();
}

void TFicheListeTarifArticle::ActualiserBoutons() { BtnAnnuler->setEnabled(Modifie == 0); }

// --- keys and closing -----------------------------------------------------------------------------------

void TFicheListeTarifArticle::ApplicationEvents1Message(QObject* Cible, QEvent* Message, bool& Handled) {
  // A message box opened over this dialog becomes the active modal widget and so keeps its own
  // Return and Esc.
  if (Message->type() != QEvent::KeyPress || QApplication::activeModalWidget() != this) return;
  // A key press goes first to the focused widget (then, unhandled, to its
  // parents): act on that first delivery only.
  QWidget* Focus = QApplication::focusWidget();
  if (Cible != (Focus && Focus->window() == this ? Focus : static_cast<QObject*>(this))) return;
  const int T = static_cast<QKeyEvent*>(Message)->key();
  if (T != Qt::Key_Escape && T != Qt::Key_Return && T != Qt::Key_Enter) return;
  // Set before done, so the key counts as used even when the closing check refuses and the dialog
  // stays open.
  Handled = true;
  done(T == Qt::Key_Escape ? mrAnnuler : mrOK);
}

void TFicheListeTarifArticle::FormCloseQuery(int Resultat, bool& CanClose) {
  CanClose = true;
  // The returned value replaces whatever the handler wrote through the reference. With no handler
  // the dialog simply closes.
  if (Resultat != mrAnnuler && SurControle) CanClose = SurControle(this, CanClose);
}

// Overridden so that every way of closing passes the check. Rejected is turned into mrAnnuler
// first, because FormCloseQuery skips the check for that value only.
void TFicheListeTarifArticle::done(int R) {
  // The window's close button cancels.
  const int Resultat = R == QDialog::Rejected ? mrAnnuler : R;
  bool CanClose = true;
  FormCloseQuery(Resultat, CanClose);
  if (!CanClose) return;
  QDialog::done(Resultat);
}
