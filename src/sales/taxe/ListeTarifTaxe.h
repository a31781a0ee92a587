#pragma once
// The rate history of one tourist tax ("Evolution des tarifs"): every dated
// setting of the tax in start-day order, with "Activer", "Ajouter...",
// "Modifier..." and "Supprimer", the flat-rate amounts edited in place and
// the accounts chosen from the chart. Every change goes into the open base
// at once.

#include <cstdint>
#include <functional>

#include "LibKOVA/controls/FicheListe.h"
#include "sales/taxe/AffTarifTaxe.h"
#include "sales/taxe/FicheFermer.h"

class TTableTarifTaxeSejour;
class TTaxeSejour;
class TTarifTaxeSejour;

class TFrameListeTarifTaxe : public TFrameListeRessource {
  Q_OBJECT
public:
  explicit TFrameListeTarifTaxe(QWidget* AOwner = nullptr);
  ~TFrameListeTarifTaxe() override;

  TKOVASpeedButton* BtnActiver = nullptr;
  TTableAffTarifTaxe TableAffichage;
  TAffTarifTaxe* LigneCourante = nullptr;

  std::function<void(QObject* Sender)> SurDebutEdition;  // Sender: the list
  std::function<void(QObject* Sender)> SurFinEdition;    // Sender: the list
  std::function<void(QObject* Sender)> SurAjouterTarif;
  std::function<void(QObject* Sender)> SurModifierTarif;
  std::function<void(QObject* Sender)> SurSupprimerTarif;

  // The display table bound to the tax and its rate table, and the columns
  // of that kind.
  void PreparerForfaitaire(TTableTarifTaxeSejour* Tarifs, int32_t IdTaxe);
  void PreparerPourcentage(TTableTarifTaxeSejour* Tarifs, int32_t IdTaxe);
  void Actualiser() override;
  void ReporterSelection() override;
  void ActiverBoutons();
  TTarifTaxeSejour* TarifCourant() const;
  void BasculerActivation();

private:
  bool Forfaitaire = true;
  void Preparer(TTableTarifTaxeSejour* Tarifs, int32_t IdTaxe, bool AForfaitaire);
  void DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
  void DessinerEntete(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
  void EditerMontant(TKOVAListe* S, const QRect& R, int Ligne);
  void ChoisirCompte(int Ligne, bool Collecte);
  TAffTarifTaxe* LigneDonnees(int Ligne) const;
};

class TFicheListeTarifTaxe : public TFicheFermer {
  Q_OBJECT
public:
  explicit TFicheListeTarifTaxe(QWidget* AOwner = nullptr);

  TTaxeSejour* Taxe = nullptr;
  TTableTarifTaxeSejour* TableTarifs = nullptr;
  TFrameListeTarifTaxe* FrameListe = nullptr;

  void OuvrirForfaitaire(TTableTarifTaxeSejour* Tarifs, TTaxeSejour* ATaxe);
  void OuvrirPourcentage(TTableTarifTaxeSejour* Tarifs, TTaxeSejour* ATaxe);

  // The window's commands on the tax.
  void AjouterTarif();
  void ModifierTarif();
  void SupprimerTarif();

private:
  void Ouvrir(TTableTarifTaxeSejour* Tarifs, TTaxeSejour* ATaxe, bool AForfaitaire);
  bool Forfaitaire = true;
};

// The warnings of the tourist-tax screens (two lines each).
extern const char* const MessageTarifTaxeUtilise;    // "Modification impossible." / "Ce tarif est utilisé..."
extern const char* const MessageTaxeUtilisee;        // "Modification impossible." / "Cette taxe est utilisée..."
extern const char* const MessageSuppressionTarif;    // "Suppression impossible. " / "Ce tarif est utilisé..."
extern const char* const MessageTarifMemeJour;       // a setting of the tax already starts that day
