#pragma once
#include <QButtonGroup>
#include <array>
#include <memory>

#include "shell/EtatEntete.h"
#include "shell/FicheOnglet.h"

class QCheckBox;
class QFontDialog;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;
class TEnteteCourrier;
class TQRFacture;
class TypeEnteteCourrier;
struct TPolice;

// The "Entête" page of the parameters dialog: the layout of the letterhead
// printed on letters, mails and invoices, with its live preview and the
// logo chosen and cropped in the image picker.
class TFicheParametreEntete : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheParametreEntete(QWidget* AOwner = nullptr);
  ~TFicheParametreEntete() override;

  // " Entête courrier : ": the preview (260 x 195) and "Voir le rendu".
  QGroupBox* GroupeEntete = nullptr;
  TEnteteCourrier* Apercu = nullptr;
  QPushButton* BtnImprimer = nullptr;
  // " Logo : "
  QPushButton* BtnImage = nullptr;
  QSlider* TrackBarLargeur = nullptr;     // 0 to 236
  QSlider* TrackBarHauteur = nullptr;     // 0 to 176
  QRadioButton* RBLogoGauche = nullptr;   // Tag 0
  QRadioButton* RBLogoCentreH = nullptr;  // Tag 2
  QRadioButton* RBLogoDroite = nullptr;   // Tag 1
  QRadioButton* RBLogoHaut = nullptr;     // Tag 0
  QRadioButton* RBLogoCentreV = nullptr;  // Tag 1
  QRadioButton* RBLogoBas = nullptr;      // Tag 2
  // " Présentation : " (Tags 0 to 3)
  QRadioButton* RBImageGauche = nullptr;
  QRadioButton* RBImageHaut = nullptr;
  QRadioButton* RBImageDroite = nullptr;
  QRadioButton* RBImageBas = nullptr;
  // " Texte : " (Tags 0 to 4)
  QCheckBox* CBAfficherNomGerant = nullptr;
  QCheckBox* CBAfficherNomMaison = nullptr;
  QCheckBox* CBAfficherAdresse = nullptr;
  QCheckBox* CBAfficherTel = nullptr;
  QCheckBox* CBAfficherMail = nullptr;
  std::array<QPushButton*, 5> BtnPolice{};
  QRadioButton* RBTexteGauche = nullptr;   // Tag 0
  QRadioButton* RBTexteCentre = nullptr;   // Tag 2
  QRadioButton* RBTexteDroite = nullptr;   // Tag 1
  QRadioButton* RBTexteHaut = nullptr;     // Tag 0
  QRadioButton* RBTexteCentreV = nullptr;  // Tag 1
  QRadioButton* RBTexteBas = nullptr;      // Tag 2

  QButtonGroup GroupePosition, GroupeLogoH, GroupeLogoV, GroupeTexteH, GroupeTexteV;
  QFontDialog* FontDialog1 = nullptr;
  // The invoice frame of "Voir le rendu", with no line: the letterhead as
  // invoices print it.
  std::unique_ptr<TQRFacture> Rendu;

  // What the page showed at its last filling.
  TEtatEntete Etat;

  void Remplir() override;
  void CBAfficherMouseUp(int Tag);
  void BtnPoliceClick(int Tag);
  void TrackBarChange();
  void RBPositionMouseUp(int Tag);
  void BtnImageClick();
  void BtnImprimerClick();
  // Prepares the invoice frame with the letterhead as it stands.
  void PreparerRendu();

  std::array<QCheckBox*, 5> CasesAfficher() const;

private:
  TPolice* PoliceLigne(int Tag) const;
  bool FRemplissage = false;
};
