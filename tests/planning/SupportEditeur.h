#pragma once
// The fixture of the sale editor's tests: the program's three forms, a new
// file made through the menu, the editor's entries and pages installed as
// the program's start installs them, and small builders of units, guests
// and sales through the model.
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Cp1252.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/EditeurVente.h"
#include "planning/SaisieHote.h"
#include "planning/SelectionSejour.h"
#include "shell/PagesVente.h"
#include "shell/SupportShell.h"

inline TJour JourDe(int Annee, int Mois, int Jour) { return EncoderDate(Annee, Mois, Jour); }

class TestEditeur : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    InstallerEditeurVente(ServicesEcrans(), PagesVente());
    InstallerPageComptabilite(PagesVente());
    Messages.Vider();
  }
  void TearDown() override {
    LibererFichesPrincipales();
    PagesVente() = TPagesVente{};
    TestShell::TearDown();
  }

  TKOVABase& B() { return *Base(); }

  THebergement* Unite(const std::string& Nom) {
    THebergement* h = B().TableHebergement->CreerHebergement(CP(Nom), 0xFFFFFF, 0, 2, 1);
    EXPECT_NE(h, nullptr) << Nom;
    return h;
  }
  THote* Hote(const std::string& Nom, const std::string& Prenom = "") {
    THote* h = B().TableHote->CreerHote(CP(Nom), "", 0);
    if (h && !Prenom.empty()) B().TableHote->SetPrenom(h, CP(Prenom));
    return h;
  }
  // A sale of the guest with a stay of the unit over the nights.
  TVente* Vente(THote* H, THebergement* U, TJour Premiere, int Nuits) {
    TVente* v = B().TableVente->CreerVente(H->Id, Premiere, 0);
    if (v && U) B().TableSejour->CreerSejour(v->Facture()->Id, Premiere, Premiere + Nuits - 1, U);
    return v;
  }
  int NombreHotes() { return B().TableHote->Nombre(); }
  int NombreVentes() { return B().TableVente->Nombre(); }
  int NombreSejours() { return B().TableSejour->Nombre(); }

  // Characters typed into a widget as the keyboard sends them.
  static void Taper(QWidget* W, const QString& Texte) {
    W->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(W, Texte);
  }
  // The focus moved on from the widget, as Tab does.
  static void Quitter(QWidget* W) {
    QWidget* Suivant = W->nextInFocusChain();
    while (Suivant && (Suivant == W || W->isAncestorOf(Suivant) || !(Suivant->focusPolicy() & Qt::TabFocus) ||
                       !Suivant->isVisible()))
      Suivant = Suivant->nextInFocusChain();
    if (Suivant) Suivant->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  static void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    QCoreApplication::processEvents();
  }

  // The guest form of a new sale: the name typed, then Enter.
  static TEtapeModale SaisirHote(const QString& Nom) {
    return ModalDe<TFicheSaisieHote>([Nom](TFicheSaisieHote* F) {
      QTest::keyClicks(F->EditNom, Nom);
      ToucheModal(F, Qt::Key_Return);
    });
  }
  // The editor: Action run in it, then closed with the button given.
  static TEtapeModale DansEditeur(std::function<void(TFicheSelectionSejour&)> Action, bool Valider) {
    return ModalDe<TFicheSelectionSejour>([Action, Valider](TFicheSelectionSejour* E) {
      if (Action) Action(*E);
      TKOVABitBtn* B = Valider ? E->BtnValider : E->BtnAnnuler;
      if (B->isEnabled())
        B->click();
      else
        E->done(Valider ? mrOK : mrAnnuler);
    });
  }
};
