#pragma once
// The "TVA" page of the options window (there only while the base manages
// VAT): the VAT rates of the open base with their code, label, rate and two
// accounts. Code and label are edited in place; the other cells, "Ajouter..."
// and "Modifier..." go through the VAT rate dialog. Every change stored marks
// the base modified.
#include <QPointer>
#include <functional>

#include "shell/FicheOnglet.h"

class QLabel;
class TFicheOptions;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheOptionTVA : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheOptionTVA(TFicheOptions* Options, QWidget* AOwner = nullptr);

  QLabel* PanelTitre = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeTVA = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;

  void FormCreate();
  void CreerColonnes();
  void Remplir() override { Actualiser(); }
  void Actualiser();
  void ListeTVASurSelection();
  void SurSaisieValide();
  void PanelBoutonResize();
  void PanelPrincipalResize();
  void AjusterColonnes();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  // In place on data row Ligne (counted from the first data row).
  void ModifierCode(int Ligne);
  void ModifierLibelle(int Ligne);
  // The dialog on the first selected rate.
  void Modifier();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  QPointer<TFicheOptions> FOptions;
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
  // The in-place editor on a cell of the row with the text: Valider gets
  // the text kept (TKOVAListe::SaisirTexte). Esc belongs to the editor
  // meanwhile.
  void SaisirEnPlace(int Colonne, int Ligne, const QString& Texte, std::function<void(const QString&)> Valider);
};
