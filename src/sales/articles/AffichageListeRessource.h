#pragma once
// The supplements (view 30300000), meals (30400000) and stay packages
// (30500000) screens: under a title strip with the tariff date, the list of
// the items with their price that day and, on the right, the dated tariffs
// of the items selected in the list or, for stay packages and on request,
// their links with the accommodation units. From the list the user adds an
// item (the article wizard), modifies it (the tariff article dialog),
// renames it in its cell, changes its tariff of the day, switches a meal's
// kind or a package's application mode, and deletes the selection (the
// items in use stay).
//
// Units of the former layout: FrmAffichageListeRessource,
// FrmAffichageListeSupplement, FrmAffichageListeRepas,
// FrmAffichageListeForfaitSejour (the display frames) and
// FrmListeSupplement, FrmListeRepas, FrmListeForfaitSejour (the lists).

#include <QFrame>
#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "sales/articles/AffForfait.h"
#include "sales/articles/AffRepasSupplement.h"

class QDateEdit;
class QLabel;
class QRect;
class TFicheListeTarifArticle;
class TKOVABase;
class TFicheSaisieArticle;
class TFrameAffichageTarifArticle;
class TFrameAffichageTarifForfaitSejour;
class TFrameAffichageTarifRepas;
class TFrameAffichageTarifSupplement;
class TFrameLienForfait;
class TKOVASpeedButton;
class TTableVues;
class TTarifCompose;
class TTableTarifCompose;

// --- the list frames -------------------------------------------------------------------------------------

// What the three lists share: the rate date, the rename and rate commands
// and the buttons' state.
class TFrameListeRessourcePrix : public TFrameListeRessource {
  Q_OBJECT
public:
  explicit TFrameListeRessourcePrix(QWidget* AOwner = nullptr);

  // "Modifier..." and "Supprimer" with a row selected; "Ajouter..." always.
  void ActualiserBoutons();
  virtual void FListeRessourceSurTriChange(int Colonne) = 0;
  // A double click on a data cell (Ligne: 0 the first shown).
  virtual void DoubleClic(int Colonne, int Ligne) = 0;
  virtual void Ajouter() = 0;
  virtual void Modifier() = 0;

  // The day whose prices are shown.
  static TJour JourTarif();
  // Opens the tariff dialog on the tariff valid at the rate date of the item
  // (nothing without one; a tariff that a validated invoice uses is refused).
  static void ModifierTarifDuJour(TTarifCompose* Tarif, TTableTarifCompose* Table, const std::string& Nom);
  static void ActualiserVueParente();
  static void MarquerModifie(bool Structure);
  // "Modifier..." on an item: the tariff article dialog with its name (of
  // at most Longueur characters) and its tariffs. Before it closes, the name
  // typed is checked: empty, "Vous devez saisir un libellé."; refused by
  // Renommer, its box when the model told nothing (a name taken),
  // "Modification impossible. Ce nom est déjà dans la liste.". A change of
  // the tariffs' composition refreshes the parent view.
  static void PreparerModification(TFicheListeTarifArticle& F, const std::string& Nom, int32_t Id, size_t Longueur,
                                   TTableTarifCompose* Tarifs,
                                   std::function<TEcritureTexte(const std::string&)> Renommer);

protected:
  // Column titles and subtitles (UTF-8) for the two header rows.
  void CreerColonnesPrix(const char* const* Titres, const char* const* SousTitres, const int* Largeurs, int Nombre);
  virtual void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) = 0;
  // Opens the in-place editor over the name's cell with the name and
  // returns: Valider gets the name kept (trimmed; not when it is left
  // without a text or cancelled), Fin runs after it whichever way the
  // editor ends (TKOVAListe::SaisirTexte).
  void SaisirNom(int Ligne, const std::string& Nom, std::function<void(const std::string&)> Valider,
                 std::function<void()> Fin = {});
  // Writes the text of a cell, red when Rouge, bold when Gras.
  static void EcrireCellule(TKOVAListe* S, const QRect& Rect, const std::string& Texte, int Alignement, bool Rouge,
                            bool Gras);
  // After a deletion of n items: the list again and the base modified.
  void ApresSuppression(int n);
  // "Ajouter...": the article wizard on that kind of item; an item made
  // refreshes the list and the parent view.
  void AjouterArticle(void (TFicheSaisieArticle::*Ajout)());
  // The list's display table filled again for the rate date (emptied
  // without a base), then the list and the buttons.
  template <class TTable>
  void RemplirAuJour(TTable& Table) {
    if (const TKOVABase* B = BaseCourante()) {
      Table.JourTarif = JourTarif();
      Table.Remplir(*B);
    } else {
      Table.Vider();
    }
    FListeRessource->Actualiser();
    ActualiserBoutons();
  }

private:
  const char* const* FTitres = nullptr;
  const char* const* FSousTitres = nullptr;
  int FNombre = 0;
};

// What sets one priced list apart: its name, its columns (titles and
// subtitles in UTF-8, widths), the wizard's addition of its kind of item,
// the deletion of the selected items (answers how many went) and the
// base's selection made of the selected rows.
template <typename T>
struct TModeleListePrix {
  const char* Nom;
  const char* const* Titres;
  const char* const* SousTitres;
  const int* Largeurs;
  int Nombre;
  void (TFicheSaisieArticle::*Ajout)();
  int (*Supprimer)(TKOVABase& B);
  void (*Reporter)(TKOVABase& B, const T& Table);
};

// A list of priced items over its display table T, sorted by a column
// and filled for the rate date: the supplements', the meals', the stay
// packages'.
template <typename T>
class TFrameListePrix : public TFrameListeRessourcePrix {
public:
  ~TFrameListePrix() override;

  T TableAff;

  void Actualiser() override;
  void FListeRessourceSurTriChange(int Colonne) override;
  void ReporterSelection() override;
  void SupprimerSelection() override;
  void Ajouter() override;

protected:
  TFrameListePrix(QWidget* AOwner, const TModeleListePrix<T>& Modele);

private:
  TModeleListePrix<T> FModele;
};

class TFrameListeSupplement : public TFrameListePrix<TTableAffSupplement> {
  Q_OBJECT
public:
  explicit TFrameListeSupplement(QWidget* AOwner = nullptr);

  void ModifierSelection() override { Modifier(); }
  void DoubleClic(int Colonne, int Ligne) override;
  void Modifier() override;

protected:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
};

class TFrameListeRepas : public TFrameListePrix<TTableAffRepas> {
  Q_OBJECT
public:
  explicit TFrameListeRepas(QWidget* AOwner = nullptr);

  void DoubleClic(int Colonne, int Ligne) override;
  void Modifier() override;

protected:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
};

class TFrameListeForfaitSejour : public TFrameListePrix<TTableAffForfaitSejour> {
  Q_OBJECT
public:
  explicit TFrameListeForfaitSejour(QWidget* AOwner = nullptr);

  void ModifierSelection() override { Modifier(); }
  void DoubleClic(int Colonne, int Ligne) override;
  void Modifier() override;

protected:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
};

// --- the display frames ----------------------------------------------------------------------------------

class TFrameAffichageListeRessource : public QFrame {
  Q_OBJECT
public:
  static constexpr const char* TexteInfo = "Sélectionnez un article dans la liste pour afficher ses tarifs";

  TFrameListeRessourcePrix* FrameListe = nullptr;

  QWidget* PanelTitre = nullptr;
  QLabel* LabelTitre = nullptr;
  QDateEdit* DTPDateTarif = nullptr;
  QWidget* PanelListeRessource = nullptr;
  QWidget* PanelAffichage = nullptr;
  QLabel* LabelInfo = nullptr;
  // Kept at the right end of the title strip (the view buttons).
  QWidget* PanelTitreDroite = nullptr;

  virtual int32_t GetLargeurTarif() const { return 0; }
  virtual void Actualiser() {}
  int32_t LargeurListe() const;
  void Retailler();
  void ListeChangee();
  void ToutSelectionner();
  void ModifierSelection();
  void SupprimerSelection();
  // A day picked: it becomes the rate date of every screen, and the prices
  // are shown again.
  void DTPDateTarifChange();

protected:
  TFrameAffichageListeRessource(QWidget* AOwner, const char* Titre, int HauteurTitre);
  // Creation steps 3 and 4, once the subclass is made.
  void Installer(TFrameListeRessourcePrix* Liste);
  // The date picker shows the rate date.
  void ActualiserDate();
  void resizeEvent(QResizeEvent* E) override;
};

class TFrameAffichageListeSupplement : public TFrameAffichageListeRessource {
  Q_OBJECT
public:
  explicit TFrameAffichageListeSupplement(QWidget* AOwner = nullptr);
  TFrameAffichageTarifSupplement* FrameTarif = nullptr;
  int32_t GetLargeurTarif() const override;
  void Actualiser() override;
};

class TFrameAffichageListeRepas : public TFrameAffichageListeRessource {
  Q_OBJECT
public:
  explicit TFrameAffichageListeRepas(QWidget* AOwner = nullptr);
  TFrameAffichageTarifRepas* FrameTarif = nullptr;
  int32_t GetLargeurTarif() const override;
  void Actualiser() override;
};

class TFrameAffichageListeForfaitSejour : public TFrameAffichageListeRessource {
  Q_OBJECT
public:
  explicit TFrameAffichageListeForfaitSejour(QWidget* AOwner = nullptr);
  ~TFrameAffichageListeForfaitSejour() override;

  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffTarif = nullptr;
  TKOVASpeedButton* BtnAffLien = nullptr;
  // At most one of the two exists at a time.
  TFrameAffichageTarifForfaitSejour* FrameTarif = nullptr;
  TFrameLienForfait* FrameLien = nullptr;

  int32_t GetLargeurTarif() const override;
  void Actualiser() override;
  void LibererVues();
  void AfficherVue();
  // The view button of that Tag (0 rates, 1 links) released.
  void BtnAffichageMouseUp(int Tag);
};

// The right-hand view of the package screens (0 rates, 1 links), kept by
// the display form across the screens.
uint8_t VueForfaitAffichee();
void ChoisirVueForfait(uint8_t Vue);

// Views 30300000, 30400000 and 30500000.
void EnregistrerListesRessourcePrix(TTableVues& Table);
