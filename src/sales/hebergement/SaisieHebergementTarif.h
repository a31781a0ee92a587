#pragma once
// The rates page of the accommodation editor: the unit's first-day
// tariffs (the ones every unit receives when it is made), one row per
// person level and season with its active flag and price, the unit's
// extra-bed tariff on a line of its own, the person levels and the default
// revenue account of the accommodation tariffs. Later dated tariffs are
// the rates view's (FicheAffichageTarifArticle.h).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "sales/hebergement/AffTarif.h"

class QLabel;
class QRect;
class TCompte;
class THebergement;
class TFicheAffichageCompte;
class TKOVAListe;
class TKOVASpeedButton;
class TTarifCompose;
class TTableTarifCompose;

class TFicheSaisieHebergementTarif : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieHebergementTarif(QWidget* AOwner = nullptr);
  ~TFicheSaisieHebergementTarif() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int LargeurBouton = 170;

  THebergement* Hebergement = nullptr;
  TTableAffTarif Table;
  TFicheAffichageCompte* FicheCompte = nullptr;
  // A tariff changed; the person levels changed.
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> SurModificationNiveaux;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelCompte = nullptr;
  QWidget* PanelTarifNuitee = nullptr;
  QLabel* LabelTarifNuitee = nullptr;
  QWidget* PanelListeNuitee = nullptr;
  TKOVAListe* ListeTarif = nullptr;
  QWidget* PanelBtnNuitee = nullptr;
  TKOVASpeedButton* BtnActiverTarif = nullptr;
  TKOVASpeedButton* BtnModifierTarif = nullptr;
  TKOVASpeedButton* BtnTarifPP = nullptr;
  QWidget* PanelTarifSupp = nullptr;
  QLabel* LabelTarifSupp = nullptr;
  TKOVAListe* ListeLitSupp = nullptr;
  TKOVASpeedButton* BtnActiverLitSupp = nullptr;
  TKOVASpeedButton* BtnModifierLitSupp = nullptr;

  // Nothing for the unit shown; else its tariffs of the base's first day.
  void SetHebergement(THebergement* AHebergement);
  // The strip on the default account, the commands as the selection and
  // the extra-bed tariff allow, both lists repainted.
  void Actualiser();

  void ListeTarifSurSelection();
  void ActiverTarif();
  void ModifierTarif();
  void ActiverLitSupp();
  void ModifierLitSupp();
  void BtnTarifPPMouseUp();
  void CompteModifie();
  void PanelPrincipalResize();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerLitSupp(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  // The question by state, the flag turned on Oui.
  bool BasculerActif(TTarifCompose& Tarif);
  // The refill, the repaint and SurModification after a change.
  void ApresModification();
  // The rate dialog on a rate of the table, titled Titre, then the change shown.
  void SaisirTarif(TTableTarifCompose& Tarifs, TTarifCompose& Tarif, const std::string& Titre);
  TTableTarifCompose* TableHebergement() const;
  TTableTarifCompose* TableLitSupp() const;

  TTableArticle TableLitSuppAff;  // one row, the extra bed's
  const TCompte* DernierCompte = nullptr;
};

// The page in its owner's variable (made when needed), docked into the
// panel; LibererSaisieHebergementTarif lets go of the owner's events, gives
// the panel back and frees the page (Differer: hidden at once, freed once
// the event under way is handled).
void AfficherSaisieHebergementTarif(TFicheSaisieHebergementTarif*& Fiche, QWidget* Panel);
void LibererSaisieHebergementTarif(TFicheSaisieHebergementTarif*& Fiche, bool Differer = false);
