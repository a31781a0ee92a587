#pragma once
// The tariff article dialog: a priced item (supplement, meal, stay or
// service package) renamed, its kind or application mode chosen and its
// dated tariffs edited in the rates view below. Tariff and option changes
// go into the base at once (and then "Annuler" is disabled: they cannot be
// undone); the name is applied by the caller's close check, which "Valider"
// and Return run and Esc never does. (Unit FicListeTarifArticle of the
// former layout.)

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

class QEvent;
class QWidget;
class TApplicationEvents;
class TFicheAffichageTarifArticle;
class TFicheListeOptions;
class TFicheSaisieLibelle;
class TKOVABitBtn;
class TTableTarifCompose;

class TFicheListeTarifArticle : public QDialog {
  Q_OBJECT
public:
  explicit TFicheListeTarifArticle(QWidget* AOwner = nullptr);
  ~TFicheListeTarifArticle() override;

  QWidget* PanelAffichage = nullptr;
  QWidget* PanelLibelle = nullptr;
  QWidget* PanelOptions = nullptr;
  QWidget* PanelTarif = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  TApplicationEvents* ApplicationEvents1 = nullptr;

  // The longest name the item's record holds: 50 for supplements and meals,
  // 120 for the packages. Set it before SetLibelle.
  size_t LongueurLibelle = 50;
  std::string Libelle;  // Windows-1252, the name being entered
  uint8_t Modifie = 0;  // a tariff or the option changed
  TFicheAffichageTarifArticle* FicheTarif = nullptr;
  TFicheSaisieLibelle* FicheLibelle = nullptr;
  TFicheListeOptions* FicheOptions = nullptr;

  std::function<void(QObject* Sender)> SurComposition;
  // Sender: the strip; Option: the number of the option chosen.
  std::function<void(QObject* Sender, int Option)> SurOption;
  // Asked when the dialog closes other than by cancelling.
  std::function<bool(QObject* Sender, bool& CanClose)> SurControle;

  void SetLibelle(const std::string& Nom);
  void SetArticle(int32_t Id);
  void SetTableTarif(TTableTarifCompose* Table);
  void AjouterOption(const QString& Caption);
  void SetOption(int Option);

  void LibelleChange();
  void OptionChange(int Option);
  void CompositionChange();
  // "Annuler" enabled exactly while nothing was written to the base.
  void ActualiserBoutons();
  void ApplicationEvents1Message(QObject* Cible, QEvent* Message, bool& Handled);
  // CanClose: the caller's check unless the dialog is being cancelled.
  void FormCloseQuery(int Resultat, bool& CanClose);

  void done(int R) override;

protected:
  void showEvent(QShowEvent* E) override;
  void hideEvent(QHideEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

private:
  void Disposer();
};
