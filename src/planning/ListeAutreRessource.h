#pragma once
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "planning/AffRessourceHote.h"

class QLabel;
class TKOVABase;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

// The other reference lists (view 31000000): the stay remarks tied to the
// planning's icons, the payment natures, the guest origins and the guest
// companies, one at a time, chosen with four buttons. The origins and
// companies no guest uses are shown in red and can be purged at once.
class TFicheListeAutreRessource : public QWidget {
  Q_OBJECT
public:
  enum TListe : uint8_t { Observations = 0, Natures = 1, Provenances = 2, Societes = 3 };

  explicit TFicheListeAutreRessource(QWidget* AOwner = nullptr);
  ~TFicheListeAutreRessource() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelBoutons = nullptr;
  TKOVASpeedButton* BtnObservation = nullptr;  // Tag 0
  TKOVASpeedButton* BtnNature = nullptr;       // Tag 1
  TKOVASpeedButton* BtnProvenance = nullptr;   // Tag 2
  TKOVASpeedButton* BtnSociete = nullptr;      // Tag 3
  QLabel* PanelTitre = nullptr;
  QWidget* PanelAffichage = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  TKOVABitBtn* BtnSupprimerNoUse = nullptr;
  QWidget* PanelRessourceInutile = nullptr;
  TKOVAListe* ListeRessource = nullptr;
  QWidget* PanelCommentaire = nullptr;

  std::unique_ptr<TTableAffProvenance> TableAffProvenance;
  std::unique_ptr<TTableAffSociete> TableAffSociete;

  // What the chosen list shows of the commands.
  bool AvecCommentaire = true, AvecAjouter = true, AvecSupprimer = true, AvecRessourceInutile = true;

  // The list remembered by the display form (0 .. 3).
  uint8_t ListeChoisie() const;
  // Builds the chosen list: its table, columns, rows and title.
  void ConstruireListe();
  void Disposer();
  void ActualiserCommandes();

  // The four list buttons (their Tag).
  void BtnAffichageMouseUp(int Tag);
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  void BtnSupprimerNoUseMouseUp();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void Remplir();
  void ColonnesObservation();
  void ColonnesNature();
  void ColonnesRessource(const char* Titre, int Largeur);
  // The origins or companies stored table of the chosen list.
  class TTableRessource* TableStockee() const;
  TTableAffRessourceHote* TableAff() const;
  // The in-place edits and double-clicks, by data row.
  void EditerObservation(const QRect& R, int Ligne);
  void EditerNature(const QRect& R, int Ligne);
  void ChoisirIconeNature(int Ligne);
  void BasculerDestination(int Ligne);
  void EditerRessource(const QRect& R, int Ligne);
  bool RenommerRessource(int32_t IdRessource, const std::string& Nom);
  bool EstUtilisee(int32_t IdRessource) const;
  void SupprimerRessource(int32_t IdRessource);
  // The edit of the cell: Valider gets the text kept, never when the edit
  // is cancelled or the text blank (TKOVAListe::SaisirTexte).
  // A text over the stored field's width is the model's to refuse (one
  // box, the old value kept).
  void SaisirCellule(const QRect& R, const std::string& Texte, std::function<void(const std::string&)> Valider);

  uint8_t FListeLocale = 0;  // without a display form
};

void EnregistrerListeAutreRessource(TTableVues& Table);
