/*
 * Drives the quick-entry sale dialog: a sale of today is created in the model as soon as the
 * dialog is built, and four buttons switch between meals, supplements, payments and the invoice of
 * that sale. Each switch discards the shown page and builds a new one, so what lasts is in the
 * model and in the dialog's Vente and Page. Changes reported by a page come back through callbacks
 * that re-evaluate Valider. Recording a sale starts a fresh one, while closing without OK deletes
 * the one in progress. Pages must be released before the sale they show is replaced or deleted.
 */
#include "sales/facturation/SaisieVenteRapide.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/facturation/AffichageFacturation.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/reglement/ListePaiement.h"
#include "shell/Ancrage.h"
#include "shell/Glyphes.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

constexpr int LargeurBoutonsVenteRapide = 79;  // the column of "Ajouter"
constexpr int HauteurTitreVenteRapide = 20;

}  // namespace

// --- TFrameVenteRessource ------------------------------------------------------------------------------------

TFrameVenteRessource::TFrameVenteRessource(QWidget* AOwner) : QFrame(AOwner) {
  setObjectName(QStringLiteral("FrameVenteRessource"));
  PanelRessource = PanneauBlanc(this);
  PanelTitreRessource = new QLabel(QStringLiteral(" Ressources :"), PanelRessource);
  PanelTitreRessource->setFont(PoliceSaisie(13, true));
  PanelBoutonsRessource = PanneauBlanc(this);
  BtnAjouterRessource = new TKOVASpeedButton(PanelBoutonsRessource);
  BtnAjouterRessource->setObjectName(QStringLiteral("BtnAjouterRessource"));
  BtnAjouterRessource->SetCaption(QStringLiteral("Ajouter"));
  BtnAjouterRessource->setFont(PoliceSaisie(13, true));
  BtnAjouterRessource->SetFlat(true);
  BtnAjouterRessource->resize(75, 60);
  SurClicBouton(BtnAjouterRessource, [this] { BtnAjouterRessourceMouseUp(); });
  PanelFacturation = PanneauBlanc(this);
  Facturation = new TFrameAffichageFacturation(PanelFacturation);
  // Set before the width is measured below: LargeurListe sums the columns shown, and simplified
  // mode leaves two of them out.
  Facturation->SetModeSimplifie(true);
  // SurAjout is looked up when the call comes, since the host assigns it after this constructor
  // has run.
  Facturation->SurModification = [this](QObject*) {
    if (SurAjout) SurAjout(this);
  };
  // The page's body is its PanelPrincipal, which the host lays out.
  Facturation->hide();
  DockerEcran(Facturation->PanelPrincipal, PanelFacturation, 2);
  // As wide as the billing's columns, with its borders and scroll bar.
  PanelFacturation->setFixedWidth(Facturation->LargeurListe() + 30);
  resize(970, 600);
}

// The same pointer is ignored, so this does not refresh the rows after a change inside the sale;
// Facturation->Actualiser does that.
void TFrameVenteRessource::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  Facturation->SetVente(Vente);
}

// Selection changes drive "Ajouter", and the edition events pass on to the host, which suspends
// its keyboard shortcuts meanwhile. The host's callbacks are tested at each call, so they may be
// set before or after the list is made.
void TFrameVenteRessource::Relier(TFrameListeRessource* Liste) {
  Liste->setParent(PanelRessource);
  Liste->SurSelection = [this](QObject*) { ActiverAjouter(); };
  Liste->SurAvantEdition = [this](QObject* S) {
    if (SurAvantEdition) SurAvantEdition(S);
  };
  Liste->SurApresEdition = [this](QObject* S) {
    if (SurApresEdition) SurApresEdition(S);
  };
  // A child added to a parent already on screen stays hidden until shown, and the layout skips
  // hidden lists, so this must come before Disposer.
  Liste->show();
}

// Genre must be set before the call: 0 gives the meals, any other value the supplements. Each list
// is created on first need and kept for later calls.
void TFrameVenteRessource::AfficherListe() {
  if (Genre == 0) {
    if (!ListeRepas) {
      ListeRepas = new TFrameListeRepas(PanelRessource);
      Relier(ListeRepas);
    }
    PanelTitreRessource->setText(QStringLiteral("Les repas : "));
  } else {
    if (!ListeSupplement) {
      ListeSupplement = new TFrameListeSupplement(PanelRessource);
      Relier(ListeSupplement);
    }
    PanelTitreRessource->setText(U8("Les suppléments : "));
  }
  // Creating a list sends this frame no resize event, so the layout is run by hand.
  Disposer();
  ActiverAjouter();
}

// The selection is read from the model's tables, not from the list widget. Without an open base
// the button stays off.
void TFrameVenteRessource::ActiverAjouter() {
  const TKOVABase* B = BaseCourante();
  bool Actif = false;
  if (B) Actif = (Genre == 0 ? B->TableRepas->NombreSelectionnes() : B->TableSupplement->NombreSelectionnes()) > 0;
  BtnAjouterRessource->setEnabled(Actif);
}

void TFrameVenteRessource::BtnAjouterRessourceMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Vente) return;
  // The quantity of today set to 1, not added to (FixerRepasJour and
  // FixerSupplementJour of the former layout).
  const TJour Jour = Aujourdhui();
  // An empty selection returns before the model is touched. When several articles are selected,
  // the one at index 0 is taken.
  if (Genre == 0) {
    const TKOVAArticle* R = B->TableRepas->ArticleSelectionne(0);
    if (!R) return;
    Vente->FixerQuantiteRepasJour(R->Id, Jour, 1);
  } else {
    const TKOVAArticle* S = B->TableSupplement->ArticleSelectionne(0);
    if (!S) return;
    Vente->FixerQuantiteSupplementJour(S->Id, Jour, 1);
  }
  // The rows are rebuilt from the changed sale first, then the host is told, so that it can turn
  // Valider on once the sale is no longer empty.
  Facturation->Actualiser();
  if (SurAjout) SurAjout(this);
}

// The billing keeps its fixed width on the right, "Ajouter" takes 79 beside it and the list gets
// the rest. With W = 970 and LF = 600, LR is 291 and the button column 79. With W = 650, LR is
// held at 0 and the column shrinks to 50.
void TFrameVenteRessource::Disposer() {
  const int W = width(), H = height();
  const int LF = PanelFacturation->width();
  const int LR = std::max(0, W - LF - LargeurBoutonsVenteRapide);
  PanelRessource->setGeometry(0, 0, LR, H);
  PanelBoutonsRessource->setGeometry(LR, 0, std::max(0, W - LR - LF), H);
  PanelFacturation->setGeometry(W - LF, 0, LF, H);
  PanelRessourceResize();
  PanelBoutonsRessourceResize();
}

void TFrameVenteRessource::PanelRessourceResize() {
  const int LR = PanelRessource->width(), H = PanelRessource->height();
  PanelTitreRessource->setGeometry(0, 0, LR, HauteurTitreVenteRapide);
  // Either pointer may be null, as the lists are created on demand. isVisibleTo judges visibility
  // relative to this frame, so the window itself need not be on screen.
  for (QWidget* L : {static_cast<QWidget*>(ListeRepas), static_cast<QWidget*>(ListeSupplement)})
    if (L && L->isVisibleTo(this))
      L->setGeometry(0, HauteurTitreVenteRapide, LR, std::max(0, H - HauteurTitreVenteRapide));
}

void TFrameVenteRessource::PanelBoutonsRessourceResize() {
  const int LB = PanelBoutonsRessource->width(), HB = PanelBoutonsRessource->height();
  BtnAjouterRessource->move((LB - 75) / 2, (HB - 34) / 2);
}

void TFrameVenteRessource::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  Disposer();
}

// --- TFicheSaisieVenteRapide ---------------------------------------------------------------------------------

TFicheSaisieVenteRapide::TFicheSaisieVenteRapide(QWidget* AOwner) : TFicheListe(AOwner) {
  setObjectName(QStringLiteral("FicheSaisieVenteRapide"));
  setWindowTitle(QStringLiteral("Vente repas (saisie rapide)"));
  // No "Suivant" button; PageDown still records the sale and starts the
  // next one (the check below, which always keeps the dialog open).
  SetAvecSuivant(false);
  AvecSuivant = 1;
  // Wide enough for the billing's columns (with the gift-box and partner
  // ones), the meals' list beside them and "Ajouter"; with its title bar and
  // a task bar, on a screen of 1366 x 768.
  setFixedSize(1280, 690);

  auto* Disposition = new QVBoxLayout(PanelPrincipal);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  PanelBouton = PanneauBlanc(PanelPrincipal);
  PanelBouton->setFixedHeight(50);
  Disposition->addWidget(PanelBouton);
  // The order of the rows matters: a row's index becomes the button's Tag, which
  // BtnAffichageMouseUp turns into the page number. It must therefore agree with the Page
  // constants.
  const struct {
    TKOVASpeedButton* TFicheSaisieVenteRapide::*Champ;
    const char* Nom;
    const char* Legende;
    const char* Sigle;
    unsigned Couleur;
  } Boutons[4] = {{&TFicheSaisieVenteRapide::BtnRepas, "BtnRepas", "Repas", "Rep", 0x3F9A4F},
                  {&TFicheSaisieVenteRapide::BtnProduit, "BtnProduit", "Suppléments", "Sup", 0x2E9C6E},
                  {&TFicheSaisieVenteRapide::BtnCaisse, "BtnCaisse", "Caisse", "€", 0x4B8F3A},
                  {&TFicheSaisieVenteRapide::BtnFacture, "BtnFacture", "Factures", "Fct", 0x5A6E8A}};
  for (int Tag = 0; Tag < 4; ++Tag) {
    auto* B = new TKOVASpeedButton(PanelBouton);
    B->setObjectName(QString::fromUtf8(Boutons[Tag].Nom));
    B->SetGroupIndex(1);
    B->SetFlat(true);
    B->SetLayout(blGlyphTop);
    B->SetSpacing(2);
    B->SetCaption(U8(Boutons[Tag].Legende));
    B->setToolTip(U8(Boutons[Tag].Legende));
    B->setFont(PoliceSaisie(11));
    B->SetGlyph(GlypheTuile(U8(Boutons[Tag].Sigle), QColor::fromRgb(Boutons[Tag].Couleur), 28));
    B->Tag = Tag;
    // Tags 0 to 3 give left edges of 2, 80, 158 and 236: 76 pixels of button, then a gap of 2.
    B->setGeometry(2 + Tag * 78, 0, 76, 50);
    SurClicBouton(B, [this, Tag] { BtnAffichageMouseUp(Tag); });
    this->*(Boutons[Tag].Champ) = B;
  }
  PanelAffichage = PanneauBlanc(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  Disposition->addWidget(PanelAffichage, 1);

  SurAnnulation = [this](QObject*, QObject*) { SupprimerVente(); };
  SurControleValidation = [this](QObject*, QObject*) { return VenteSuivante(); };
  SurAffichage = [this](QObject*) { ActiverBoutons(); };
  // A close already refused returns first, so the sale is kept while the dialog stays open.
  SurFermeture = [this](QObject*, bool& CanClose) {
    if (!CanClose) return;
    if (ModalResult == mrOK) {
      if (SurEnregistrement) SurEnregistrement(this);
    } else {
      // However the dialog closes without OK, the sale in progress goes.
      SupprimerVente();
    }
  };
  // The buttons and PanelAffichage must exist by now, as AfficherPage uses them, and the sale is
  // created first because the page receives it.
  NouvelleVente();
  Page = PageRepas;
  AfficherPage();
}

TFicheSaisieVenteRapide::~TFicheSaisieVenteRapide() {
  // The frames show the sale: they go before it may.
  LibererPages();
}

// Vente is null when no base is open; the invoice page, ActiverBoutons, SupprimerVente and
// VenteSuivante each test for that.
void TFicheSaisieVenteRapide::NouvelleVente() {
  TKOVABase* B = BaseCourante();
  Vente = B ? B->TableVente->CreerVente(0, Aujourdhui(), 0) : nullptr;
}

// Deletion waits for the event loop, since a page may be released while one of its own handlers is
// still running.
void TFicheSaisieVenteRapide::LibererPages() {
  LibererPlusTard(FrameRessource);
  LibererPlusTard(FramePaiement);
  // The invoice is a form whose PanelPrincipal was lent to the panel.
  if (FrameFacture) {
    // The panel goes back to its form first, so that it is destroyed with the form instead of
    // staying behind in PanelAffichage. The pointer is then cleared, and a second call skips this
    // block.
    RetirerPanneau(*FrameFacture->PanelPrincipal, *FrameFacture);
    FrameFacture->deleteLater();
    FrameFacture = nullptr;
  }
}

// Builds the page from scratch each time: the old one is released, the buttons are set to match
// Page, then the new frame gets its callbacks, its place and lastly the sale.
void TFicheSaisieVenteRapide::AfficherPage() {
  LibererPages();
  BtnRepas->SetDown(Page == PageRepas);
  BtnProduit->SetDown(Page == PageProduit);
  BtnCaisse->SetDown(Page == PageCaisse);
  BtnFacture->SetDown(Page == PageFacture);
  if (Page == PageRepas || Page == PageProduit) {
    FrameRessource = new TFrameVenteRessource(PanelAffichage);
    // The page number doubles as the list's kind, and AfficherListe reads it further down.
    FrameRessource->Genre = Page;
    // While a name or a discount is edited in its cell, Esc, Enter and
    // PageDown belong to the editor.
    FrameRessource->SurAvantEdition = [this](QObject*) { DesactiverClavier(); };
    FrameRessource->SurApresEdition = [this](QObject*) { ActiverClavier(); };
    FrameRessource->Facturation->SurDebutEdition = [this](QObject*) { DesactiverClavier(); };
    FrameRessource->Facturation->SurFinEdition = [this](QObject*) { ActiverClavier(); };
    FrameRessource->SurAjout = [this](QObject*) { ActiverBoutons(); };
    DockerEcran(FrameRessource, PanelAffichage, 2);
    FrameRessource->SetVente(Vente);
    FrameRessource->AfficherListe();
  } else if (Page == PageCaisse) {
    FramePaiement = new TFrameListePaiement(PanelAffichage);
    FramePaiement->SurModification = [this](QObject*) { ActiverBoutons(); };
    // The same while a piece number or an amount is edited in its cell.
    FramePaiement->SurDebutEdition = [this](QObject*) { DesactiverClavier(); };
    FramePaiement->SurFinEdition = [this](QObject*) { ActiverClavier(); };
    DockerEcran(FramePaiement, PanelAffichage, 2);
    FramePaiement->SetVente(Vente);
  } else {
    // LibererPages left FrameFacture null; this call fills it before it is used on the next line.
    AfficherFrameFacture(FrameFacture, PanelAffichage);
    FrameFacture->SetFacture(Vente ? Vente->Facture() : nullptr);
  }
}

// There is no test for the page already shown, so clicking its button rebuilds it from the model.
void TFicheSaisieVenteRapide::BtnAffichageMouseUp(int Tag) {
  Page = static_cast<uint8_t>(Tag);
  AfficherPage();
}

// Valider needs a sale with something in it; a null sale counts as empty.
void TFicheSaisieVenteRapide::ActiverBoutons() { SetValidationActive(Vente && !Vente->EstVide()); }

// When the table refuses the deletion, the sale and the shown page both stay as they are.
void TFicheSaisieVenteRapide::SupprimerVente() {
  TKOVABase* B = BaseCourante();
  if (!B || !Vente || !B->TableVente->PeutSupprimer(Vente)) return;
  // Nothing shown points at the sale any more.
  LibererPages();
  B->TableVente->SupprimerVente(Vente);
}

bool TFicheSaisieVenteRapide::VenteSuivante() {
  TKOVABase* B = BaseCourante();
  // Worked out before Vente changes: further down it points at the new sale, so testing it there
  // would no longer tell whether the previous one was recorded.
  const bool Enregistree = B && Vente && !Vente->EstVide();
  if (Enregistree) {
    B->SetModifie(false);
    // The frames still point at the recorded sale, so they go before Vente is replaced. The
    // recorded sale is not deleted; the dialog merely stops referring to it.
    LibererPages();
    NouvelleVente();
    Page = PageRepas;
    AfficherPage();
    if (SurEnregistrement) SurEnregistrement(this);
  }
  // Judges the sale now in Vente: the new one after a recording, otherwise the same empty one,
  // which leaves Valider off.
  ActiverBoutons();
  // The sale recorded stays (the dialog's "Suivant" keeps what was written
  // and goes on from here); an empty one keeps nothing.
  return Enregistree;
}

// --- opening (the main menu's CmdAjouterVente) -------------------------------------------------------------------------------------------------

void SaisirVenteRapide(std::function<void()> SurModification) {
  if (!BaseCourante()) return;
  TFicheSaisieVenteRapide F(nullptr);
  // The caller's function may be empty, hence the test. It runs after each sale recorded with
  // PageDown and again when the dialog closes with OK, so it must bear being called several times.
  F.SurEnregistrement = [SurModification = std::move(SurModification)](QObject*) {
    if (SurModification) SurModification();
  };
  F.exec();
}

void InstallerVenteRapide(TServicesEcrans& Services) { Services.VenteRapide = SaisirVenteRapide; }
