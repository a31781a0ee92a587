#pragma once
// What the four document screens of a sale share (customer invoice,
// partner invoice, gift-box voucher, credit note): a left column with the
// footer text, the paper options and the document's commands, and the
// embedded preview of the document's printed layout on the right, with a
// bar under it for the zoom (and the page buttons of the screens that have
// them), so that the column's buttons all show in the sale editor. Each
// screen is a form whose main panel (PanelPrincipal) is docked into a tab
// or the sale editor, or which is shown modally with its "Fermer" button.
//
// Every action ends with Actualiser: the controls read again from the
// configuration and the document, the layout prepared, the preview drawn at
// the zoom all the document screens share.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Flux.h"

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QSlider;
class QVBoxLayout;
class TBtnGraphique;
class TKOVABase;
class TParametreCFG;
class TQRFacture;
class TQRPreview;

// The zoom of the previews, shared by every document screen (the main
// window's ZoomApercu when there is one).
int32_t& ZoomApercuPartage();

// The window that receives a document screen's message: the main window
// for WM_APP + 6, the sale editor for WM_APP + 5. Tests put their own.
extern std::function<QObject*(int Numero)> DestinataireDocuments;

// The question of "Appliquer par défaut...".
inline constexpr const char* QuestionPiedDefaut =
    "Voulez vous que le pied de page soit appliqué à toutes vos prochaines factures ?";
// The most characters of a footer text.
inline constexpr int LongueurPiedMax = 400;

class TFicheDocument : public QDialog {
  Q_OBJECT
public:
  explicit TFicheDocument(QWidget* AOwner = nullptr);
  ~TFicheDocument() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelCommande = nullptr;  // the left column, 194 pixels
  QGroupBox* GBTexte = nullptr;      // " Pied de page : "
  TBtnGraphique* BtnTextePiedPage = nullptr;
  TBtnGraphique* BtnAppliquer = nullptr;
  QGroupBox* GBOption = nullptr;  // " Options : "
  QCheckBox* CBPapierPerso = nullptr;
  QLabel* LabelHtEntete = nullptr;
  QLabel* PanelHtEntete = nullptr;
  TBtnGraphique* SbtModifierHTEntete = nullptr;
  QLabel* LabelHtPiedDePage = nullptr;
  QLabel* PanelHtPiedPage = nullptr;
  TBtnGraphique* SbtModifierHtPiedPage = nullptr;
  QGroupBox* GBDocument = nullptr;  // " Document : "
  QLabel* LabelZoom = nullptr;      // "Zoom :", in the bar under the preview
  QSlider* TrackBar1 = nullptr;
  QWidget* PanelFondPreview = nullptr;
  TQRPreview* QRPreview1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  // On the form only: docked, the screen has no "Fermer".
  QWidget* PanelFermer = nullptr;
  TBtnGraphique* BtnFermer = nullptr;
  // The footer text while it is edited.
  TFluxMemoire Flux;

  std::function<void()> SurModification;

  // --- handlers shared by the screens ---
  void CBPapierPersoMouseUp();
  void SbtModifierHTEnteteMouseUp();
  void SbtModifierHtPiedPageMouseUp();
  void BtnTextePiedPageMouseUp();
  void BtnAppliquerMouseUp();
  void BtnImprimerMouseUp();
  void BtnExportPDFMouseUp();
  void TrackBar1Change();

  // The controls read again, the layout prepared, the preview drawn.
  void Actualiser();
  // The controls read again from the configuration and the document.
  virtual void ActualiserControles();
  // The preview drawn again at the shared zoom, on page 1; nothing while
  // printing or without document.
  void RafraichirApercu();

protected:
  // --- what each document gives ---
  // Its printed layout, prepared; nullptr without document.
  virtual TQRFacture* Rapport() = 0;
  // Its footer text, and the new one stored (the document loaded again).
  virtual std::vector<std::string> PiedDocument() const = 0;
  virtual void SetPiedDocument(const std::vector<std::string>& Lignes) = 0;
  // The footer made the default of new documents of its kind.
  virtual void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) = 0;
  // Where the document is (its base), nullptr without document.
  virtual TKOVABase* BaseDocument() const = 0;

  // The base marked modified, the screen's event fired.
  void Signaler(bool Structure);
  void MarquerModifiee(bool Structure);
  // A button of the left column.
  TBtnGraphique* Bouton(QWidget* Parent, const QString& Texte);
  QCheckBox* Case(const QString& Texte);
  QGroupBox* Groupe(const QString& Titre);
  // The rows of the left column: the screens add theirs between the options
  // and the document group; TerminerColonne then adds the document group.
  QVBoxLayout* Colonne = nullptr;
  QVBoxLayout* ColonneOptions = nullptr;
  QVBoxLayout* ColonneDocument = nullptr;
  QVBoxLayout* ColonneApercu = nullptr;  // the preview's side: a title strip may go above
  void TerminerColonne();
  // The page buttons, made side by side at the left of the bar under the
  // preview (the zoom stays at its right); their panel is answered.
  QWidget* BoutonsPagesApercu(TBtnGraphique*& Precedent, TBtnGraphique*& Suivant);
  // The form's "Fermer" strip (the modal screens).
  void AjouterPanelFermer();

private:
  QHBoxLayout* BarreApercu = nullptr;  // under the preview
  bool FImpression = false;
  bool FActualisation = false;
  // A margin entered and stored (top when Haute).
  void ModifierMarge(bool Haute);
};

// The configuration of the program (nullptr without main window).
TParametreCFG* ConfigurationDocuments();
