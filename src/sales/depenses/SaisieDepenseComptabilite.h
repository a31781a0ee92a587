#pragma once
// The expense editor's accounting page (see SaisieDepense.h).
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class TFicheAffichageCompte;
class TFicheSaisieDepense;
class TKOVAListe;
class TTableEcritureDepense;

// The accounting page: the expense tariffs' default account, the fiscal
// year, the lettering code and the entries the expense makes.
class TFicheSaisieDepenseComptabilite : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieDepenseComptabilite(TFicheSaisieDepense* Editeur, QWidget* AOwner = nullptr);
  ~TFicheSaisieDepenseComptabilite() override;

  TFicheSaisieDepense* Editeur = nullptr;
  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelCompte = nullptr;
  TFicheAffichageCompte* FicheCompte = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* Selecteur = nullptr;  // the fiscal-year selector, when its folder gives one
  QGroupBox* GBLettrage = nullptr;
  QLabel* LabelLettrage = nullptr;
  QGroupBox* GBEcriture = nullptr;
  QWidget* PanelEcriture = nullptr;
  TKOVAListe* ListeMouvement = nullptr;
  std::unique_ptr<TTableEcritureDepense> Ecritures;

  void Afficher();
  // The texts of an entry row's cells (UTF-8): code, label, journal,
  // debit, credit.
  QString TexteCellule(int Colonne, int Ligne) const;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void Disposer();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};
