#pragma once
// A statements screen (the bank statements, the VAT statements): under its
// title the grid of the statements (GrilleReleves.h), "Ajouter" and
// "Supprimer" under the grid, and beside it the panel where the selected
// statement's movements view is shown. A row picked in the grid makes its
// statement the base's selected one. Each kind's screen gives its texts and
// columns, its rows and the base's statements of its kind, lays itself out
// and runs its commands; its dialog asks from which day to which month
// statements are made.
#include <QWidget>
#include <cstdint>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "accounting/AffReleves.h"
#include "accounting/GrilleReleves.h"
#include "shell/FicheSaisie.h"

class QComboBox;
class QGridLayout;
class QLabel;
class TKOVAArticle;
class TKOVABase;
class TKOVAListe;
class TKOVASpeedButton;
class TTableArticle;

class TFicheListeReleves : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  // What sets one kind's screen apart (texts in UTF-8).
  struct TDescription {
    const char* NomObjet;
    const char* Titre;
    const char* TexteAjouter;
    const char* TexteSupprimer;
    TGrilleReleves Grille;
  };

  ~TFicheListeReleves() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVAListe* ListeReleve = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  // Where the movements view is shown.
  QWidget* PanelAffichage = nullptr;

  void InitialiserColonnes();
  virtual void Actualiser() = 0;
  virtual void Retailler() = 0;
  void ListeReleveSurSelection();
  virtual void BtnAjouterMouseUp() = 0;
  virtual void SupprimerSelection() = 0;

protected:
  // The panel and its title.
  TFicheListeReleves(const TDescription& Description, QWidget* AOwner);
  // The grid, the two commands and the movements' panel, each made in its
  // parent by the screen's constructor.
  void CreerListe(QWidget* Parent);
  void CreerCommandes(QWidget* Parent);
  void CreerAffichage();

  // The screen's rows and the base's statements of that kind.
  virtual TTableArticle& Lignes() = 0;
  virtual TTableArticle& Releves(TKOVABase& Base) const = 0;
  // The statement of a row; False for a row of another kind.
  virtual bool IdReleve(const TKOVAArticle* Ligne, int32_t& Id) const = 0;
  template <typename TLigne>
  static bool IdReleveDe(const TKOVAArticle* Ligne, int32_t& Id) {
    const auto* L = dynamic_cast<const TLigne*>(Ligne);
    if (L) Id = L->IdReleve;
    return L != nullptr;
  }
  // Once a row is picked: the screen refreshed.
  virtual void SelectionChangee() = 0;
  // The grid's data rows: what a row shows besides its texts (False for no
  // row), a cell's text and its alignment (0 left, 2 centred; the
  // check-mark column excepted), a double click.
  virtual bool EtatLigne(int Ligne, TEtatReleve& Etat) const = 0;
  virtual QString TexteCellule(int Colonne, int Ligne) const = 0;
  virtual int AlignementCellule(int Colonne) const = 0;
  virtual void DoubleClic(int Colonne, int Ligne) = 0;

  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  const TDescription& FDescription;
};

// "Nouveau relevé : ": what each kind asks first, then the first day, and
// the month and year of the end.
class TFicheSaisieReleve : public TFicheSaisie {
  Q_OBJECT
public:
  TJour Debut = 0;
  int Annee = 0;
  int Mois = 0;

  QLabel* LabelDu = nullptr;
  QLabel* PanelDateDebut = nullptr;
  QLabel* LabelAu = nullptr;
  QComboBox* ComboMoisFin = nullptr;
  QComboBox* ComboAnFin = nullptr;

  void RemplirMois();
  void ComboMoisFinSelect(int Index);
  void ComboAnFinSelect(int Index);
  // The last day of the chosen month.
  TJour Fin() const;

protected:
  explicit TFicheSaisieReleve(QWidget* AOwner);
  // The dates' rows of the dialog's grid from that row on, made in the
  // dialog's order.
  void CreerDates(QGridLayout& Grille, int Ligne, const QString& TexteDu);
  // The first day; the chosen year and month those of the first day; the
  // years up to the last one and the months listed (the first item of each
  // chosen).
  void PreparerDates(TJour ADebut, int DerniereAnnee);
  // The months offered in the chosen year.
  virtual std::vector<TMoisReleve> MoisOfferts() const = 0;
};
