#include "accounting/ListeReleveTVA.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/GrilleReleves.h"
#include "accounting/AffReleves.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "model/KOVABase.h"
#include "model/ReleveTVA.h"
#include "shell/FicheAffichage.h"
#include "shell/OutilsEcran.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeReleveTVA = 40700000;

const char* const TitresReleveTVA[] = {"Code", "Libellé", "Dates", "Dates", ""};
const char* const SousTitresReleveTVA[] = {"", "", "début", "fin", ""};

}  // namespace

// --- the screen ---------------------------------------------------------------------------------------

TFicheListeReleveTVA::TFicheListeReleveTVA(QWidget* AOwner) : QWidget(AOwner), Table(nullptr) {
  setObjectName(QStringLiteral("FicheListeReleveTVA"));
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(U8("  Relevé des taxes  (TVA) :"), PanelPrincipal);
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);

  ListeReleve = new TKOVAListe(PanelPrincipal);
  ListeReleve->setObjectName(QStringLiteral("ListeReleve"));
  ListeReleve->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeReleve->Options = OG_Modification;
  ListeReleve->SetScrollBarStyle(sbsVertical);
  ListeReleve->SetHauteurLigneDefaut(HauteurLigne);
  ListeReleve->SurSelection = [this](TKOVAListe*) { ListeReleveSurSelection(); };

  BtnAjouter = Bouton(PanelPrincipal, QStringLiteral("Ajouter"), U8("Ajouter un relevé."));
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnSupprimer = Bouton(PanelPrincipal, QStringLiteral("Supprimer"), U8("Supprimer le relevé sélectionné."));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { SupprimerSelection(); });

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  FormCreate();
}

TFicheListeReleveTVA::~TFicheListeReleveTVA() { FormDestroy(); }

void TFicheListeReleveTVA::FormCreate() {
  Table.Remplir();
  InitialiserColonnes();
  ListeReleve->SetTable(&Table);
}

void TFicheListeReleveTVA::FormDestroy() {
  ListeReleve->SetTable(nullptr);
  Table.Vider();
}

void TFicheListeReleveTVA::InitialiserColonnes() {
  static constexpr int Largeurs[] = {70, 140, 70, 70, 60};
  InitialiserGrilleReleves(
      *ListeReleve, {TitresReleveTVA, SousTitresReleveTVA, Largeurs, 5},
      [this](int Ligne, TEtatReleve& Etat) {
        const TAffReleveTVA* L = Table.Ligne(Ligne);
        // A statement that may be deleted is written in red.
        if (L) Etat = {L->Drapeau != 0, !L->NonSupprimable};
        return L != nullptr;
      },
      [this](TKOVAListe* S, const QRect& R, int Colonne, int Ligne) { EcrireCellule(S, R, Colonne, Ligne); },
      [this](int Colonne, int Ligne) { DoubleClic(Colonne, Ligne); });
}

void TFicheListeReleveTVA::EcrireCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const TAffReleveTVA* L = Table.Ligne(Ligne);
  switch (Colonne) {
    case 0: S->EcrireTexte(VersQString(L->Code), Rect, 0, 1, true); break;
    case 1: S->EcrireTexte(VersQString(L->Libelle), Rect, 0, 1, true); break;
    case 2: S->EcrireTexte(U8(DateCourte(L->Debut)), Rect, 2, 1, true); break;
    default: S->EcrireTexte(U8(DateCourte(L->Fin)), Rect, 2, 1, true); break;
  }
}

void TFicheListeReleveTVA::ActualiserAffichage() {
  const bool Choisi = Table.NombreSelectionnes() > 0;
  PanelAffichage->setVisible(Choisi);
  BtnSupprimer->setEnabled(Choisi);
  if (Choisi) ActualiserMouvementTaxe(VueTaxe);
  Retailler();
}

void TFicheListeReleveTVA::Actualiser() {
  ActualiserAffichage();
  ListeReleve->Actualiser(true);
}

void TFicheListeReleveTVA::Reconstruire() {
  Table.Remplir();
  ListeReleve->Actualiser(true);
  ActualiserAffichage();
}

void TFicheListeReleveTVA::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int LargeurM = PanelPrincipal->width(), HauteurM = PanelPrincipal->height();
  PanelTitre->setGeometry(0, 0, LargeurM, 22);
  const int W = Table.NombreSelectionnes() == 0 ? LargeurM : std::max(0, LargeurM - 792);
  const int N = std::max(0, (HauteurM - 52) / HauteurLigne);
  const int Pleine = ListeReleve->LargeurTotale() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int Largeur = std::min(Pleine, W);
  ListeReleve->setGeometry(2, 24, Largeur, N * HauteurLigne);
  const int HautBoutons = 24 + N * HauteurLigne + 2;
  BtnAjouter->setGeometry(2, HautBoutons, 100, 22);
  BtnSupprimer->setGeometry(2 + 102, HautBoutons, 100, 22);
  int LargeurVue = std::max(0, LargeurM - 2 - Largeur - 2);
  if (VueTaxe) LargeurVue = std::min(LargeurVue, VueTaxe->LargeurNecessaire());
  PanelAffichage->setGeometry(2 + Largeur + 2, 24, LargeurVue, std::max(0, HauteurM - 24));
}

void TFicheListeReleveTVA::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  if (PanelPrincipal->parentWidget() == this) Retailler();
}

bool TFicheListeReleveTVA::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize && PanelPrincipal->parentWidget() != this) Retailler();
  return QWidget::eventFilter(Objet, E);
}

// --- selection and commands -------------------------------------------------------------------------------

void TFicheListeReleveTVA::ListeReleveSurSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  B->TableReleveTVA->ViderSelection();
  Table.ViderSelection();
  if (ListeReleve->NombreLignesSelectionnees() > 0)
    if (const auto* L = dynamic_cast<const TAffReleveTVA*>(ListeReleve->ArticleLigne(ListeReleve->LigneSelection(0)))) {
      Table.SelectionnerSeul(L->Id);
      B->TableReleveTVA->SelectionnerSeul(L->IdReleve);
    }
  ActualiserAffichage();
}

void TFicheListeReleveTVA::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TJour Debut = B->TableReleveTVA->DebutProchainReleve(), Fin = Debut;
  if (!SaisirReleveTVA(Debut, Fin)) return;
  CreerRelevesTVA(*B, Debut, Fin);
  Reconstruire();
  B->SetModifie(true);
}

void TFicheListeReleveTVA::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B || Table.NombreSelectionnes() == 0) return;
  const TSuppressionReleves S = PreparerSuppressionRelevesTVA(Table);
  if (!S.Question) {
    AfficherInformation(S.Message);
    return;
  }
  if (!DemanderConfirmation(S.Message)) return;
  SupprimerRelevesTVA(*B, S.Ids);
  Reconstruire();
  B->SetModifie(true);
}

void TFicheListeReleveTVA::ToutSelectionner() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableReleveTVA& T = *B->TableReleveTVA;
  T.ViderSelection();
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TReleveTVA* R = T.ReleveTrie(i)) T.Selectionner(R->Id);
  Reconstruire();
}

void TFicheListeReleveTVA::BasculerPointe(int Ligne) {
  TKOVABase* B = BaseCourante();
  TAffReleveTVA* L = Table.Ligne(Ligne);
  if (!B || !L) return;
  // Kept in the statement itself, so that it survives the rows and the file.
  L->SetPointe(!L->Drapeau);
  ListeReleve->Actualiser(true);
  B->SetModifie(false);
}

void TFicheListeReleveTVA::DoubleClic(int Colonne, int Ligne) {
  if (Colonne == ColonnePointe) {
    BasculerPointe(Ligne);
  } else if (Colonne == 2 || Colonne == 3) {
    ListeReleve->Actualiser(true);
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  }
}

// --- the dialog -------------------------------------------------------------------------------------------

TFicheSaisieReleveTVA::TFicheSaisieReleveTVA(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setWindowTitle(U8("Nouveau relevé : "));
  setObjectName(QStringLiteral("FicheSaisieReleveTVA"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(8);
  GBFrequence = Groupe(PanelPrincipal, U8(" Fréquence des relevés TVA : "));
  auto* LF = new QHBoxLayout(GBFrequence);
  LF->setContentsMargins(10, 6, 10, 6);
  RBMensuel = new QRadioButton(QStringLiteral("mensuelle"), GBFrequence);
  RBMensuel->setObjectName(QStringLiteral("RBMensuel"));
  RBTrimestriel = new QRadioButton(QStringLiteral("trimestrielle"), GBFrequence);
  RBTrimestriel->setObjectName(QStringLiteral("RBTrimestriel"));
  LF->addWidget(RBMensuel);
  LF->addWidget(RBTrimestriel);
  LF->addStretch(1);
  connect(RBMensuel, &QRadioButton::clicked, this, [this] { RBFrequenceMouseUp(0); });
  connect(RBTrimestriel, &QRadioButton::clicked, this, [this] { RBFrequenceMouseUp(1); });
  LabelDu = new QLabel(QStringLiteral("Du : "), PanelPrincipal);
  PanelDateDebut = new QLabel(PanelPrincipal);
  PanelDateDebut->setObjectName(QStringLiteral("PanelDateDebut"));
  QFont F = PanelDateDebut->font();
  F.setBold(true);
  PanelDateDebut->setFont(F);
  LabelAu = new QLabel(QStringLiteral("au : "), PanelPrincipal);
  ComboMoisFin = new QComboBox(PanelPrincipal);
  ComboMoisFin->setObjectName(QStringLiteral("ComboMoisFin"));
  ComboAnFin = new QComboBox(PanelPrincipal);
  ComboAnFin->setObjectName(QStringLiteral("ComboAnFin"));
  G->addWidget(GBFrequence, 0, 0, 1, 3);
  G->addWidget(LabelDu, 1, 0);
  G->addWidget(PanelDateDebut, 1, 1, 1, 2);
  G->addWidget(LabelAu, 2, 0);
  G->addWidget(ComboMoisFin, 2, 1);
  G->addWidget(ComboAnFin, 2, 2);
  G->setColumnStretch(1, 1);
  connect(ComboMoisFin, &QComboBox::activated, this, [this](int i) { ComboMoisFinSelect(i); });
  connect(ComboAnFin, &QComboBox::activated, this, [this](int i) { ComboAnFinSelect(i); });
  FixerTaille(150, 340);
}

bool TFicheSaisieReleveTVA::Trimestriel() const {
  const TKOVABase* B = BaseCourante();
  return !B || B->ReleveTVATrimestriel != 0;
}

void TFicheSaisieReleveTVA::Preparer(TJour ADebut) {
  Debut = ADebut;
  Annee = AnneeDe(Debut);
  Mois = MoisDe(Debut);
  PanelDateDebut->setText(U8(DateCourte(Debut)));
  RBMensuel->setChecked(!Trimestriel());
  RBTrimestriel->setChecked(Trimestriel());
  RemplirAnnees();
  RemplirMois();
}

void TFicheSaisieReleveTVA::RemplirAnnees() {
  const TKOVABase* B = BaseCourante();
  ComboAnFin->clear();
  for (const int A : AnneesReleve(Debut, B ? B->DerniereAnnee : AnneeDe(Debut))) ComboAnFin->addItem(QString::number(A));
  ComboAnFin->setCurrentIndex(0);
}

void TFicheSaisieReleveTVA::RemplirMois() {
  ComboMoisFin->clear();
  const std::vector<TMoisReleve> Liste = MoisReleveTVA(Debut, Annee, Trimestriel());
  for (const TMoisReleve& M : Liste) ComboMoisFin->addItem(VersQString(M.Texte));
  // An empty list leaves the chosen month as it was.
  if (Liste.empty()) return;
  ComboMoisFin->setCurrentIndex(0);
  Mois = Liste.front().Mois;
}

void TFicheSaisieReleveTVA::ComboMoisFinSelect(int Index) {
  const std::vector<TMoisReleve> Liste = MoisReleveTVA(Debut, Annee, Trimestriel());
  if (Index >= 0 && Index < static_cast<int>(Liste.size())) Mois = Liste[static_cast<size_t>(Index)].Mois;
}

void TFicheSaisieReleveTVA::ComboAnFinSelect(int Index) {
  if (Index < 0) return;
  Annee = AnneeDe(Debut) + Index;
  RemplirMois();
}

void TFicheSaisieReleveTVA::RBFrequenceMouseUp(int Tag) {
  TKOVABase* B = BaseCourante();
  if (!B || B->ReleveTVATrimestriel == Tag) return;
  // The base's option changes at once, whatever the dialog's answer: the
  // base says so, so that the change is saved.
  B->ReleveTVATrimestriel = static_cast<uint8_t>(Tag);
  B->SetModifie(false);
  RemplirMois();
}

TJour TFicheSaisieReleveTVA::Fin() const { return FinReleve(Annee, Mois); }

bool SaisirReleveTVA(TJour& Debut, TJour& Fin) {
  TFicheSaisieReleveTVA F(FenetreActive());
  F.Preparer(Debut);
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  Fin = F.Fin();
  return true;
}

// --- the view's procedures ---------------------------------------------------------------------------------

void AfficherListeReleveTVA(QWidget* Panneau) { TableVues().Afficher(TagListeReleveTVA, Panneau); }
void LibererListeReleveTVA() { TableVues().Liberer(TagListeReleveTVA); }
void ActualiserListeReleveTVA() { TableVues().Actualiser(TagListeReleveTVA); }
void RetaillerListeReleveTVA() { TableVues().Retailler(TagListeReleveTVA); }
TFicheListeReleveTVA* FicheListeReleveTVA() { return EcranVue<TFicheListeReleveTVA>(TagListeReleveTVA); }

void EnregistrerListeReleveTVA(TTableVues& Table) {
  TEcranVue<TFicheListeReleveTVA> E;
  E.Tag = TagListeReleveTVA;
  // The VAT movements view lives in the screen's right part as long as the
  // screen.
  E.Montrer = [](TFicheListeReleveTVA& L) {
    AfficherMouvementTaxe(L.VueTaxe, L.PanelAffichage);
    L.Actualiser();
  };
  E.Liberer = [](TFicheListeReleveTVA& L) {
    LibererMouvementTaxe(L.VueTaxe);
    L.FormDestroy();
  };
  E.Actualiser = &TFicheListeReleveTVA::Actualiser;
  E.Retailler = &TFicheListeReleveTVA::Retailler;
  E.SupprimerSelection = &TFicheListeReleveTVA::SupprimerSelection;
  E.ToutSelectionner = &TFicheListeReleveTVA::ToutSelectionner;
  E.NombreSelectionnes = [](TFicheListeReleveTVA& L) { return L.Table.NombreSelectionnes(); };
  EnregistrerEcran(Table, std::move(E));
}
