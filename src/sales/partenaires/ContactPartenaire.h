#pragma once
// The contact and accounting details of one partner, embedded by the
// partners screen (with the invoicing options) and by the gift-box partners
// screen (without them). Every field is written to the partner when the
// user leaves or chooses it; there is no "Valider".

#include <QFrame>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TEditMasque;
class TKOVABase;
class TKOVASpeedButton;
class TPartenaire;

class TFrameContactPartenaire : public QFrame {
  Q_OBJECT
public:
  static constexpr int Largeur = 530;
  static constexpr int Hauteur = 569;

  explicit TFrameContactPartenaire(QWidget* AOwner = nullptr);

  QWidget* PanelCoordonnees = nullptr;
  QLabel* PanelTitreCoordonnees = nullptr;
  TEditMasque* EditAdresse1 = nullptr;
  TEditMasque* EditAdresse2 = nullptr;
  TEditMasque* EditCP = nullptr;
  QComboBox* ComboVille = nullptr;
  TEditMasque* EditTel1 = nullptr;
  TEditMasque* EditFax = nullptr;
  TEditMasque* EditMail = nullptr;
  TEditMasque* EditContact = nullptr;
  TEditMasque* EditNumeroTVA = nullptr;
  QComboBox* CBNature = nullptr;
  QComboBox* CBCompteBQ = nullptr;
  QLabel* PanelComptePRT = nullptr;
  QLabel* PanelCompteIMP = nullptr;
  TKOVASpeedButton* BtnGererNature = nullptr;
  TKOVASpeedButton* BtnGererCompteBancaire = nullptr;
  TKOVASpeedButton* BtnCompte = nullptr;
  TKOVASpeedButton* BtnCompteIMP = nullptr;
  QWidget* PanelOption = nullptr;
  QLabel* PanelTitreOption = nullptr;
  QCheckBox* CBFacture = nullptr;
  QRadioButton* RBPaiementLocal = nullptr;
  QRadioButton* RBPaiementPartenaire = nullptr;

  // The partner shown (nullptr: empty fields); shown again when it changes.
  void SetPartenaire(TPartenaire* APartenaire);
  TPartenaire* Partenaire() const;
  // Shows or hides the invoicing options.
  void SetAvecOptions(bool Avec);
  bool AvecOptions() const { return FAvecOptions != 0; }
  int GetLargeur() const { return Largeur; }
  // The controls filled from the partner.
  void Afficher();

  // --- fields left or chosen ---
  void EditAdresse1Exit();
  void EditAdresse2Exit();
  void EditCPExit();
  void EditTel1Exit();
  void EditFaxExit();
  void EditMailExit();
  void EditContactExit();
  void EditNumeroTVAExit();
  void ComboVilleSelect(int Index);
  void ComboVilleExit();
  void CBNatureSelect(int Index);
  void CBNatureExit();
  void CBCompteBQSelect(int Index);
  void BtnGererNatureMouseUp();
  void BtnGererCompteBancaireMouseUp();
  void BtnCompteMouseUp();
  void BtnCompteIMPMouseUp();
  void CBFactureMouseUp();
  void RBPaiementLocalMouseUp();
  void RBPaiementPartenaireMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void RemplirCombos();
  // A text field left: the trimmed text stored through the model when it
  // differs from the stored one; refused over its width, the field shows
  // the stored one again.
  void TexteExit(TEditMasque* Edit, std::string TPartenaire::*Champ);
  void ModifierCompte(bool AttenteReglement);
  void Modifie();

  int32_t FIdPartenaire = 0;
  bool FDeCoffrets = false;  // the partner's table: gift-box partners
  uint8_t FAvecOptions = 1;
  bool EnAffichage = false;
};
