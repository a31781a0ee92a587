#pragma once
// The partners screens: on the left a list of partners with "Ajouter",
// "Modifier" and "Supprimer"; on the right, for the selected partner, a
// display frame that shows either its contact details or its products
// (the selling partners, view 30900000) or its gift boxes (the gift-box
// partners, view 30800000, ListeCoffret.h). Both screens share the list
// and the frame below; each names its table and its products frame.

#include <QDialog>
#include <QFrame>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sales/partenaires/AffPartenaire.h"
#include "sales/partenaires/FrameArticlesPartenaire.h"
#include "shell/FicheSaisie.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QScrollArea;
class TFrameContactPartenaire;
class TKOVABase;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TPartenaire;
class TTablePartenaire;
class TTableVues;

// --- the display frame: contact details or products ----------------------------------------------------

class TFrameAffichagePartenaires : public QFrame {
  Q_OBJECT
public:
  static constexpr uint8_t ModeContact = 0;
  static constexpr uint8_t ModeProduit = 1;

  explicit TFrameAffichagePartenaires(QWidget* AOwner = nullptr);

  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnContact = nullptr;  // Tag 0
  TKOVASpeedButton* BtnProduit = nullptr;  // Tag 1
  QScrollArea* ScrollBoxPrincipal = nullptr;
  TFrameContactPartenaire* Contact = nullptr;  // mode 0
  QWidget* Produits = nullptr;                 // mode 1

  uint8_t Mode() const { return FMode; }
  TPartenaire* Partenaire() const { return FPartenaire; }
  void SetPartenaire(TPartenaire* APartenaire);
  // The sub-frame of the mode made afresh in the scroll box.
  void SetMode(uint8_t AMode);
  // The products list's total width in mode 1, the contact frame's 530.
  int GetLargeur() const;
  void BtnAffichageMouseUp(int Tag);
  // Called after a change that the list of partners shows.
  std::function<void()> SurChangement;

protected:
  void resizeEvent(QResizeEvent* E) override;
  // The products frame of the screen, and its partner and width.
  virtual QWidget* CreerProduits(QWidget* Parent) = 0;
  virtual void DonnerPartenaireProduits(TPartenaire* APartenaire) = 0;
  virtual int LargeurProduits() const = 0;
  // The contact frame shows the invoicing options.
  virtual bool AvecOptions() const { return true; }
  void Construire();

private:
  void CreerSousFrame();
  uint8_t FMode = 255;
  TPartenaire* FPartenaire = nullptr;
};

// --- the products of a selling partner ----------------------------------------------------------------------

class TFrameProduitPartenaire : public TFrameArticlesPartenaire {
  Q_OBJECT
public:
  explicit TFrameProduitPartenaire(QWidget* AOwner = nullptr);
  ~TFrameProduitPartenaire() override;

  TKOVAListe* ListeProduit = nullptr;  // the grid
  std::unique_ptr<TTableAffProduitPartenaire> Table;

  void ListeProduitSurSelection();
  void BtnAjouterMouseUp() override;
  void BtnModifierMouseUp() override;
  void BtnSupprimerMouseUp() override;
  // A double click on a rate cell: the discount dialog for that kind.
  void ModifierTaux(int Ligne, int Genre);

protected:
  void RemplirTable(TPartenaire* APartenaire) override;
};

class TFrameAffichage : public TFrameAffichagePartenaires {
  Q_OBJECT
public:
  explicit TFrameAffichage(QWidget* AOwner = nullptr);
  TFrameProduitPartenaire* FrameProduit() const;

protected:
  QWidget* CreerProduits(QWidget* Parent) override;
  void DonnerPartenaireProduits(TPartenaire* APartenaire) override;
  int LargeurProduits() const override;
};

// --- the screen ---------------------------------------------------------------------------------------------

class TFicheListePartenaires : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListePartenaires(QWidget* AOwner = nullptr);
  ~TFicheListePartenaires() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* PanelCommentaire = nullptr;
  QLabel* ImageInfo = nullptr;
  QLabel* LabelCommentaire = nullptr;
  QWidget* PanelCentral = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListePartenaire = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  QWidget* PanelBordure = nullptr;
  QLabel* LabelInfo = nullptr;
  QWidget* PanelAffichage = nullptr;
  TFrameAffichagePartenaires* Frame = nullptr;

  // The list rebuilt, the buttons set, the selected partner handed to the
  // display frame.
  void Actualiser();
  void Retailler();
  void ListeSurSelection();
  void ActualiserBoutons();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  // The stored partners of the screen.
  virtual TTablePartenaire* TablePartenaires() const = 0;

protected:
  void resizeEvent(QResizeEvent* E) override;
  void Construire(const char* Titre, const char* Commentaire);
  virtual TFrameAffichagePartenaires* CreerFrame(QWidget* Parent) = 0;
  // The partner's products or boxes, then the partner.
  virtual void SupprimerPartenaire(TPartenaire*& Partenaire) = 0;

private:
  // A refused name: "Modification impossible." and nothing else changes.
  bool Renommer(TPartenaire* Partenaire, const std::string& Nom);
  void EditerNom(const QRect& R, int Ligne);
};

class TFicheListePartenaire : public TFicheListePartenaires {
  Q_OBJECT
public:
  explicit TFicheListePartenaire(QWidget* AOwner = nullptr);
  TTablePartenaire* TablePartenaires() const override;
  TFrameAffichage* FrameAffichage() const { return static_cast<TFrameAffichage*>(Frame); }

protected:
  TFrameAffichagePartenaires* CreerFrame(QWidget* Parent) override;
  void SupprimerPartenaire(TPartenaire*& Partenaire) override;
};

// --- the new-product dialog -------------------------------------------------------------------------------------

class TFicheSaisieRemisePRT : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieRemisePRT(QWidget* AOwner = nullptr);

  QLabel* LabelLibelle = nullptr;
  QLineEdit* EditLibelle = nullptr;
  QGroupBox* GBRemise = nullptr;
  QLineEdit* EditPourcent = nullptr;
  QLabel* LabelPourcent = nullptr;

  TProduitPartenaire* Produit = nullptr;  // the product being entered

  // Shows the product; its rates as they are now are those the default
  // rate typed applies to.
  void Afficher();
  // The product's default rate: the kinds that had a discount when the
  // dialog opened take it, whatever was typed in between (emptying the
  // edit before typing a rate does not switch the kinds off).
  void AppliquerTauxDefaut(int32_t Taux);
  void EditLibelleChange();
  // A "," or "." typed is the user's decimal separator.
  bool EditPourcentKeyPress(QObject* Edit, QEvent* E);
  // The default rate follows the text; an unreadable text is reported and
  // the stored rate shown again.
  void EditPourcentKeyUp();
  // Enter closes with OK and Esc with Cancel, whatever "Valider" says.
  void AppEventMessage(QObject* Cible, QEvent* Message, bool& Handled);

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  int32_t FTauxDefautInitial = 0;
  std::array<int32_t, 5> FTauxInitiaux{};
};

// A new product of the partner, named and rated in the dialog; True when
// the list should be refilled (a product added, or the dialog cancelled),
// False when the name was refused.
bool SaisirProduitPartenaire(TPartenaire* Partenaire);

void EnregistrerListePartenaire(TTableVues& Table);
