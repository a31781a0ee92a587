#include "shell/SaisieTarifParPersonne.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "model/TarifParPersonne.h"
#include "shell/BandeauDate.h"
#include "shell/SaisieEntier.h"

namespace {

constexpr int HauteurEdit = 21;

}  // namespace

TFicheSaisieTarifParPersonne::TFicheSaisieTarifParPersonne(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QStringLiteral("Tarif par nombre de personnes : "));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 2, 4, 4);
  V->setSpacing(2);
  PanelDate = new QWidget(PanelPrincipal);
  PanelDate->setFixedHeight(50);
  V->addWidget(PanelDate);
  GroupNombre = new QGroupBox(QStringLiteral(" Nombre de personnes : "), PanelPrincipal);
  GroupNombre->setFont(PoliceSaisie(13, true));
  V->addWidget(GroupNombre, 1);
  EditNombre = new TEditMasque(GroupNombre);
  EditNombre->setFont(PoliceSaisie());
  EditNombre->SetMasque(QStringLiteral("99;1; "));
  StyleEditSaisie(*EditNombre);
  EditNombre->resize(40, HauteurEdit);
  EditNombre->setAlignment(Qt::AlignCenter);
  GroupNombre->installEventFilter(this);
  setFixedSize(312, 147);

  AfficherFicheAffichageDate(FicheDate, PanelDate);
  FicheDate->SurModification = [this](QObject*) {
    Date = FicheDate->Date;
    if (Niveau) Niveau->Date = Date;
  };

  SurAffichage = [this](QObject*) {
    Actualiser();
    EditNombre->setFocus(Qt::OtherFocusReason);
    EditNombre->selectAll();
  };
  // "Suivant": the level passes its check, then the next one is made.
  SurControleValidation = [this](QObject*, QObject*) {
    if (!ControlerNiveau()) return false;
    NouveauNiveau();
    MarquerModifie();
    return true;
  };
  NouveauNiveau();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

TFicheSaisieTarifParPersonne::~TFicheSaisieTarifParPersonne() {
  if (result() != mrOK) AbandonnerNiveau();
  LibererFicheAffichageDate(FicheDate);
}

void TFicheSaisieTarifParPersonne::AbandonnerNiveau() {
  if (TTableTarifParPersonne* T = Table(); T && Niveau) T->SupprimerNiveau(Niveau);
  Niveau = nullptr;
}

TTableTarifParPersonne* TFicheSaisieTarifParPersonne::Table() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableTarifParPersonne.get() : nullptr;
}

void TFicheSaisieTarifParPersonne::NouveauNiveau() {
  TTableTarifParPersonne* T = Table();
  Niveau = T ? T->AjouterNiveauSuivant() : nullptr;
  if (!Niveau) return;
  Date = Niveau->Date;
  T->SelectionnerSeul(Niveau->Id);
}

void TFicheSaisieTarifParPersonne::MarquerModifie() {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFicheSaisieTarifParPersonne::Actualiser() {
  FicheDate->SetDate(Date);
  EditNombre->setText(Niveau ? QString::number(Niveau->Personnes()) : QString());
}

bool TFicheSaisieTarifParPersonne::ControlerNiveau() {
  TTableTarifParPersonne* T = Table();
  if (!T || !Niveau) return false;
  const QString Texte = EditNombre->Texte().trimmed();
  if (Texte.isEmpty()) {
    AfficherErreur(" Vous devez saisir un nombre entier supérieur à 0.");
    Actualiser();
    return false;
  }
  int32_t Nombre = 0;
  if (!LireEntierSaisi(DepuisQString(Texte), Nombre)) {
    AfficherErreur(" Vous devez saisir un nombre entier.");
    Actualiser();
    return false;
  }
  const TTarifParPersonne* Pris = T->NiveauDePersonnes(Nombre);
  if (Nombre < 1 || (Pris && Pris != Niveau)) {
    AfficherErreur("Création impossible.\r\nCe nom est déjà dans la liste.");
    Actualiser();
    return false;
  }
  // Refused in the model's box when the level would price a night of a
  // validated invoice otherwise, its count as it was.
  if (!T->SetPersonnesNiveauNouveau(Niveau, Nombre)) {
    Actualiser();
    return false;
  }
  return true;
}

void TFicheSaisieTarifParPersonne::done(int R) {
  if (R == mrOK && isVisible()) {
    if (!ControlerNiveau()) {
      ModalResult = mrAucun;
      return;
    }
    if (TTableTarifParPersonne* T = Table()) T->SelectionnerSeul(Niveau->Id);
    MarquerModifie();
  } else if (R != mrOK) {
    AbandonnerNiveau();
  }
  TFicheSaisie::done(R);
}

void TFicheSaisieTarifParPersonne::closeEvent(QCloseEvent* E) {
  TFicheSaisie::closeEvent(E);
  if (E->isAccepted() && result() != mrOK) AbandonnerNiveau();
}

bool TFicheSaisieTarifParPersonne::eventFilter(QObject* Objet, QEvent* E) {
  // The edit centred across the box.
  if (Objet == GroupNombre && E->type() == QEvent::Resize)
    EditNombre->move((GroupNombre->width() - EditNombre->width()) / 2, (GroupNombre->height() - HauteurEdit) / 2 + 6);
  return TFicheSaisie::eventFilter(Objet, E);
}
