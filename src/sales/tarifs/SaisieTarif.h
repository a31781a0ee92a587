#pragma once
// The dialog in which one dated composite tariff is created or changed: its
// composition, and as its opener chooses, its label, its effective date
// and the default revenue account of its tariff table. Every change goes
// into the base at once; only a tariff created for the dialog is removed
// again when it is cancelled.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/core/Dates.h"

class TCompte;
class TFicheAffCompositionTarif;
class TFicheAffichageCompte;
class TFicheAffichageDate;
class TFicheSaisieLibelle;
class TTarifCompose;
class TTableTarifCompose;

class TFicheSaisieTarif : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisieTarif(QWidget* AOwner = nullptr);
  ~TFicheSaisieTarif() override;

  static constexpr int LongueurLibelle = 120;

  QWidget* PanelLibelle = nullptr;
  QWidget* PanelHaut = nullptr;
  QWidget* PanelDate = nullptr;
  QWidget* PanelCompte = nullptr;
  QWidget* PanelComposition = nullptr;
  TFicheAffCompositionTarif* FicheComposition = nullptr;
  TFicheAffichageDate* FicheDate = nullptr;
  TFicheSaisieLibelle* FicheLibelle = nullptr;
  TFicheAffichageCompte* FicheCompte = nullptr;

  TTarifCompose* Tarif = nullptr;
  TTableTarifCompose* TableTarif = nullptr;
  int32_t IdTarif = 0;  // the tariff's, by which it is found again
  uint8_t Modifie = 0;
  uint8_t EnModification = 0;
  uint8_t AvecLibelle = 0;
  uint8_t AvecDate = 0;
  uint8_t AvecCompte = 0;
  TJour Date = 0;
  TJour DateMin = 0;
  TCompte* Compte = nullptr;
  std::string Titre;    // UTF-8
  std::string Libelle;  // Windows-1252, at most 120 characters

  std::function<void(QObject* Sender)> SurAnnulationTarif;
  // The composition editor and the argument of its change event.
  std::function<void(QObject* Editeur, QObject* Sender)> SurModificationComposition;
  std::function<void(QObject* Sender)> SurModificationLibelle;

  void SetTarif(TTarifCompose* ATarif);
  void SetEnModification(bool B);
  void SetAvecDate(bool B);
  void SetAvecCompte(bool B);
  void SetAvecLibelle(bool B);
  void SetDate(TJour Jour);
  void SetDateMin(TJour Jour);
  void SetCompte(TCompte* ACompte);
  void SetLibelle(const std::string& Texte);
  void SetTitre(const std::string& Texte);

  // True when no label is shown or the label is not empty.
  bool LibelleValide() const;
  // Validation as the label allows, "Annuler" (and Esc) forbidden once an
  // existing tariff changed, the composition redrawn.
  void ActualiserEtat();
  void done(int R) override;

private:
  void FormShow();
  void DateModifiee();
  void LibelleModifie();
  void CompteModifie();
  void CompositionModifiee(QObject* Sender);
  // In creation mode, the tariff created for the dialog goes with its
  // components; then SurAnnulationTarif.
  void AnnulerTarif();
  void Placer();
};
