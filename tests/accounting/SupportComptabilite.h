#pragma once
// The fixture of the accounting screens' tests: the program's three forms
// with the folder's screens registered, and a new file made through the
// menu.
#include <QStringList>
#include <QTest>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "LibKOVA/core/Cp1252.h"
#include "accounting/Comptabilite.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/SupportShell.h"
#include "../shell/ListeArticleEssai.h"

class TestComptabilite : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer([](TTableVues& T) { EnregistrerVuesComptabilite(T); });
    CreerFichier();
    Messages.Vider();
  }
  TKOVABase& B() { return *Base(); }

  // The grid painted once: each column title it had to cut ("text → what
  // was written"), none when every title shows whole.
  static QStringList TitresCoupes(TKOVAListe* Liste) {
    QStringList Coupes;
    SurTexteCoupe() = [&](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
      if (&L == Liste && Cellule.top() < L.HautDonnees) Coupes << Texte + QStringLiteral(" → ") + Ecrit;
    };
    (void)Liste->grab();
    SurTexteCoupe() = nullptr;
    return Coupes;
  }

  // The grid painted once: each of those texts it had to cut in its rows
  // ("text → what was written"), none when each shows whole.
  static QStringList TextesCoupes(TKOVAListe* Liste, const QStringList& Textes) {
    QStringList Coupes;
    SurTexteCoupe() = [&](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
      if (&L == Liste && Cellule.top() >= L.HautDonnees && Textes.contains(Texte))
        Coupes << Texte + QStringLiteral(" → ") + Ecrit;
    };
    (void)Liste->grab();
    SurTexteCoupe() = nullptr;
    return Coupes;
  }

  static void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    QCoreApplication::processEvents();
  }
  // The list editor's stand-in: Choisir runs in it (it may change the
  // chart or the fiscal years); it closes with Valider unless told.
  void ListeEditee(uint8_t GenreAttendu, std::function<void()> Choisir, bool Valide = true, bool Modifiee = false) {
    RepondreListeArticle([=](uint8_t Genre, bool& Modifie, bool AvecCommandes) {
      EXPECT_EQ(Genre, GenreAttendu);
      EXPECT_TRUE(AvecCommandes);
      if (Choisir) Choisir();
      Modifie = Modifiee;
      return Valide;
    });
  }
};
