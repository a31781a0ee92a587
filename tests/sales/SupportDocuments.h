#pragma once
// The document screens' tests: the billing base (a sale of Dupont with a
// stay of two nights), a main window giving the configuration and a
// letterhead (the seal reads the manager's name), and a receiver that
// records the messages the screens post.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QProcess>
#include <QString>
#include <vector>

#include "../shell/SupportSaisie.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"
#include "model/FactureAvoir.h"
#include "model/ParametreCFG.h"
#include "sales/factures/FicheDocument.h"
#include "shell/Evenements.h"
#include "support/BaseFacturation.h"

// The messages posted to it, in order: number, WParam, LParam.
class TRecepteurMessages : public QObject {
public:
  struct TRecu {
    int Numero;
    int64_t WParam, LParam;
  };
  std::vector<TRecu> Recus;

  // The messages of that number.
  std::vector<TRecu> De(int Numero) const {
    std::vector<TRecu> R;
    for (const TRecu& M : Recus)
      if (M.Numero == Numero) R.push_back(M);
    return R;
  }

protected:
  bool event(QEvent* E) override {
    if (!EstMessageApplication(E)) return QObject::event(E);
    const auto* M = static_cast<TMessageApplication*>(E);
    Recus.push_back({M->Numero, M->WParam, M->LParam});
    return true;
  }
};

class TAccesDocuments : public TAccesFicheMere {
public:
  TKOVABase* Base = nullptr;
  TParametreCFG CFG;
  TypeEnteteCourrier Entete;
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return const_cast<TypeEnteteCourrier*>(&Entete); }
  TParametreCFG* GetParametreCFG() const override { return const_cast<TParametreCFG*>(&CFG); }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};

class TestDocuments : public TestQt {
protected:
  std::unique_ptr<TBaseFacturation> B;
  TAccesDocuments Acces;
  TRecepteurMessages Recepteur;
  std::function<QObject*(int)> DestinataireAvant;

  void SetUp() override {
    TestQt::SetUp();
    B = std::make_unique<TBaseFacturation>();
    Acces.Base = &B->Base();
    Acces.Entete.SetNomGerant("Anne Roux");
    InstallerFicheMere(&Acces);
    DestinataireAvant = DestinataireDocuments;
    DestinataireDocuments = [this](int) -> QObject* { return &Recepteur; };
    ZoomApercuPartage() = 75;
    B->Base().Modifie = 0;
  }
  void TearDown() override {
    DestinataireDocuments = DestinataireAvant;
    InstallerFicheMere(nullptr);
    Acces.CFG.Modifie = 0;  // nothing written at its end
    B.reset();
    TestQt::TearDown();
  }

  TKOVABase& Base() { return B->Base(); }
  // The messages posted until now, delivered.
  void Livrer() { QCoreApplication::processEvents(); }
  // A click where the user clicks.
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    QCoreApplication::processEvents();
  }
  // The sale's current invoice validated as the model validates it.
  void ValiderFacture(TFacture* F) { ASSERT_TRUE(Base().TableFacture->Valider(F)); }
  // A credit note of the sale, not validated.
  TFactureAvoir* Avoir(int32_t Montant) { return Base().TableFactureAvoir->CreerAvoir(B->Vente->Id, Montant); }
  // The file path in the test's folder.
  QString Chemin(const char* Nom) const { return QString::fromStdString(Dossier) + QString::fromUtf8(Nom); }

  // The text of a PDF file (pdftotext, layout kept, the typographic
  // ligatures of the font read as their letters); empty when unreadable.
  static QString TextePDF(const QString& Chemin) {
    QProcess P;
    P.start("pdftotext", {"-layout", Chemin, "-"});
    if (!P.waitForFinished(30000) || P.exitCode() != 0) return QString();
    return QString::fromUtf8(P.readAllStandardOutput())
        .replace(QChar(0xFB00), "ff")
        .replace(QChar(0xFB01), "fi")
        .replace(QChar(0xFB02), "fl");
  }
};
