/*
 * Shows a sale's documents in tabs: its invoices, then the partner invoice if there is one, the
 * gift-box vouchers and the credit notes. SetVente rebuilds the tabs and saves the count of each
 * kind; PageFactureChange turns the current index back into a document with those counts. The tabs
 * are empty holders: just one document screen exists at a time, made when its tab is chosen and
 * freed before the next. Changes made in it are relayed through SurModification. The end of the
 * code plugs these pages into the sale editor.
 */
#include "sales/factures/PageFacture.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "LibKOVA/controls/TexteQt.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Vente.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/factures/AffichageFactureAvoir.h"
#include "sales/factures/AffichageFactureCoffret.h"
#include "sales/factures/AffichageFacturePartenaire.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

namespace {

// The invoice's N-th gift-box voucher.
TRelationFactureCoffret* Coffret(const TFacture* Facture, int N) {
  return Facture ? static_cast<TRelationFactureCoffret*>(Facture->CoffretN(N)) : nullptr;
}

// The caption of an invoice's tab.
QString Libelle(const TFacture* Facture) {
  std::string Texte;
  if (const TKOVABase* B = Facture ? Facture->BaseFacture() : nullptr) B->TableFacture->Libelle(Facture, Texte);
  return VersQString(Texte);
}

}  // namespace

TFichePageFacture::TFichePageFacture(QWidget* AOwner) : QWidget(AOwner) { FormCreate(); }

// The docked screen is released while the tab that holds its panel still exists.
TFichePageFacture::~TFichePageFacture() { LibererDocument(); }

void TFichePageFacture::FormCreate() {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal, 0);
  PageFacture = new QTabWidget(PanelPrincipal);
  PageFacture->setDocumentMode(true);
  PageFacture->setFont(PoliceSaisie(13, true));
  V->addWidget(PageFacture);
  // QTabWidget also emits this while tabs are added and removed. The flag keeps SetVente from
  // creating screens for tabs whose set is not complete.
  connect(PageFacture, &QTabWidget::currentChanged, this, [this] {
    if (!FConstruction) PageFactureChange();
  });
}

void TFichePageFacture::LibererDocument() {
  LibererFrameFacture(FrameFacture);
  LibererFacturePartenaire(FichePartenaire);
  LibererFactureCoffret(FicheCoffret);
  LibererFactureAvoir(FicheAvoir);
}

void TFichePageFacture::SetVente(TVente* AVente) {
  FConstruction = true;
  LibererDocument();
  // The docked screen has been freed just above, so deleting the tabs cannot take its panel with
  // them. removeTab does not delete the page widget, hence the explicit delete.
  while (PageFacture->count() > 0) {
    QWidget* Onglet = PageFacture->widget(0);
    PageFacture->removeTab(0);
    delete Onglet;
  }
  Vente = AVente;
  NombreFactures = Vente ? Vente->NombreFactures() : 0;
  NombrePartenaire = Vente && Vente->AvecPartenaire() && Vente->PrepayeePartenaire() ? 1 : 0;
  NombreCoffrets = Vente ? Vente->NombreCoffrets() : 0;
  NombreAvoirs = Vente ? Vente->NombreAvoirs() : 0;
  const auto Onglet = [this](const QString& Titre) {
    auto* W = new QWidget();
    auto* L = new QVBoxLayout(W);
    L->setContentsMargins(0, 0, 0, 0);
    PageFacture->addTab(W, Titre);
  };
  for (int i = 0; i < NombreFactures; ++i) Onglet(Libelle(Vente->FactureNumero(i)));
  if (NombrePartenaire) {
    const auto* P = static_cast<const TPartenaire*>(Vente->Partenaire());
    Onglet(P ? VersQString(P->Nom) : QString());
  }
  for (int k = 0; k < NombreCoffrets; ++k) {
    const TRelationFactureCoffret* C = Coffret(Vente->Facture(), k);
    const TPartenaire* P = C ? C->Partenaire() : nullptr;
    Onglet((P ? VersQString(P->Nom) : QString()) + QString::fromUtf8(" n°") + QString::number(k + 1));
  }
  for (int k = 0; k < NombreAvoirs; ++k) Onglet(QString::fromUtf8("Avoir en cours n°") + QString::number(k + 1));
  // The last invoice is the one shown.
  PageFacture->setCurrentIndex(NombreFactures > 0 ? NombreFactures - 1 : 0);
  FConstruction = false;
  // The signals were ignored during the rebuild, so the first screen is made by this call. With no
  // sale it just leaves the page empty.
  PageFactureChange();
}

void TFichePageFacture::PageFactureChange() {
  LibererDocument();
  const int i = PageFacture->currentIndex();
  QWidget* Onglet = PageFacture->currentWidget();
  if (!Vente || i < 0 || !Onglet) return;
  // SurModification is read when the event fires, so a handler installed later on this page is
  // still reached.
  const auto Relayer = [this] {
    if (SurModification) SurModification();
  };
  // The saved counts match the tabs even if the sale has changed since. With 2 invoices, 1 partner
  // and 2 vouchers, index 4 gives 4 - 2 - 1 = 1, the second voucher, and index 5 gives credit note
  // 0.
  const int n = NombreFactures, p = NombrePartenaire, g = NombreCoffrets;
  if (i < n) {
    AfficherFrameFacture(FrameFacture, Onglet);
    FrameFacture->SurModification = Relayer;
    FrameFacture->SurChangementLibelle = [this, i] {
      if (Vente->NombreFactures() != NombreFactures) {
        // An invoice was made after this one: the tabs again, once the
        // frame's own event is over.
        QTimer::singleShot(0, this, [this, V = Vente] {
          if (Vente == V) SetVente(V);
        });
        return;
      }
      PageFacture->setTabText(i, Libelle(Vente->FactureNumero(i)));
      if (TKOVABase* B = Vente->BaseVente()) B->SetModifie(true);
      if (SurModification) SurModification();
    };
    // Set after the two handlers, so that what the frame reports while loading already reaches
    // them.
    FrameFacture->SetFacture(Vente->FactureNumero(i));
  } else if (p == 1 && i == n) {
    AfficherFacturePartenaire(FichePartenaire, Onglet);
    FichePartenaire->SurModification = Relayer;
    FichePartenaire->SetRelationPartenaire(static_cast<TRelationVentePartenaire*>(Vente->RelationPartenaire()));
  } else if (i < n + p + g) {
    AfficherFactureCoffret(FicheCoffret, Onglet);
    FicheCoffret->SurModification = Relayer;
    FicheCoffret->SetCoffret(Coffret(Vente->Facture(), i - n - p));
  } else {
    AfficherFactureAvoir(FicheAvoir, Onglet);
    FicheAvoir->SurModification = Relayer;
    FicheAvoir->SetAvoir(static_cast<TFactureAvoir*>(Vente->Avoir(i - n - p - g)));
  }
}

void AfficherPageFacture(TFichePageFacture*& Fiche, QWidget* Panneau) { AncrerPiece(Fiche, Panneau); }

void LibererPageFacture(TFichePageFacture*& Fiche) {
  // Emptied first, so that the document screen and the tabs go while the page is still docked.
  if (Fiche) Fiche->SetVente(nullptr);
  LibererPiece(Fiche);
}

// --- the sale editor's entries ---------------------------------------------------------------

void InstallerPagesFacture(TServicesEcrans& Services, TPagesVente& Pages) {
  Services.OuvrirFactureCoffret = [](TRelationFactureCoffret* Coffret) { OuvrirFactureCoffret(Coffret); };
  Services.OuvrirFacturePartenaire = [](TRelationVentePartenaire* Relation) { OuvrirFacturePartenaire(Relation); };

  TPageEditeur<TFichePageFacture> Page;
  Page.SetVente = [](TFichePageFacture& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    // The lambda is held by the page itself, so P stays valid as long as it can be called. The
    // events are captured by copy because the reference may not outlast this call.
    F.SurModification = [Evenements, P = &F] {
      if (Evenements.SurModification) Evenements.SurModification(P);
    };
    // Setting the same sale again would rebuild the tabs and lose the one the user chose.
    if (Vente != F.Vente) F.SetVente(Vente);
  };
  Page.Liberer = [](TFichePageFacture& F) { F.SetVente(nullptr); };
  Pages.Pages[PageFacture] = PageEditeur(std::move(Page));

  TPageEditeur<TFrameAffichageFacture> Unique;
  Unique.SetVente = [](TFrameAffichageFacture& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    F.SurModification = [Evenements, P = &F] {
      if (Evenements.SurModification) Evenements.SurModification(P);
    };
    // The single-invoice frame has no tabs and takes the sale's first invoice, loaded again at
    // each call even for the same sale.
    F.SetFacture(Vente ? Vente->FactureNumero(0) : nullptr);
  };
  Pages.FactureUnique = PageEditeur(std::move(Unique));
}
