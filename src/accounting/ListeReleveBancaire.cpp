#include "accounting/ListeReleveBancaire.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/GrilleReleves.h"
#include "accounting/AffReleves.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "model/CompteBancaire.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagEcranReleveBancaire = 40600000;

const char* const TitresReleveBancaire[] = {"Libellé", "Dates", "Dates", ""};
const char* const SousTitresReleveBancaire[] = {"", "début", "fin", ""};

TAffichage* NoeudListeReleveBancaire() {
  TFicheAffichage* A = TFicheAffichage::Instance();
  return A ? A->AffichageListeReleveBQ : nullptr;
}

}  // namespace

// --- the screen ---------------------------------------------------------------------------------------

TFicheListeReleveBancaire::TFicheListeReleveBancaire(QWidget* AOwner) : QWidget(AOwner), Table(nullptr) {
  setObjectName(QStringLiteral("FicheListeReleveBancaire"));
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(U8("  Relevés bancaires :"), PanelPrincipal);
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);

  PanelListe = new QWidget(PanelPrincipal);
  PanelCompteBQ = new QWidget(PanelListe);
  LabelCompte = new QLabel(U8("Séléctionnez : "), PanelCompteBQ);
  CBCompteBQ = new QComboBox(PanelCompteBQ);
  CBCompteBQ->setObjectName(QStringLiteral("CBCompteBQ"));
  CBCompteBQ->setMaxVisibleItems(5);
  connect(CBCompteBQ, &QComboBox::activated, this, [this](int Index) { CBCompteBQSelect(Index); });
  BtnGerer = BoutonListe(PanelCompteBQ, QStringLiteral("..."), {}, U8("Gérer la liste..."));
  BtnGerer->setObjectName(QStringLiteral("BtnGerer"));
  SurClicBouton(BtnGerer, [this] { BtnGererMouseUp(); });

  ListeReleve = new TKOVAListe(PanelListe);
  ListeReleve->setObjectName(QStringLiteral("ListeReleve"));
  ListeReleve->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeReleve->Options = OG_Modification;
  ListeReleve->SetScrollBarStyle(sbsVertical);
  ListeReleve->SetHauteurLigneDefaut(HauteurLigne);
  ListeReleve->SurSelection = [this](TKOVAListe*) { ListeReleveSurSelection(); };

  PanelCommande = new QWidget(PanelListe);
  BtnAjouter = Bouton(PanelCommande, QStringLiteral("Ajouter..."), U8("Ajouter un relevé."));
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnSupprimer = Bouton(PanelCommande, QStringLiteral("Supprimer..."), U8("Supprimer le relevé sélectionné."));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  BtnModifier = Bouton(PanelCommande, QStringLiteral("Modifier..."), U8("Renommer le relevé sélectionné."));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnSupprimerNul = Bouton(PanelCommande, U8("Supprimer les relevés non utilisés (en rouge)"));
  BtnSupprimerNul->setObjectName(QStringLiteral("BtnSupprimerNul"));
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { SupprimerSelection(); });
  SurClicBouton(BtnModifier, [this] { BtnRenommerMouseUp(); });
  SurClicBouton(BtnSupprimerNul, [this] { BtnSupprimerNulMouseUp(); });

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  FormCreate();
}

TFicheListeReleveBancaire::~TFicheListeReleveBancaire() { FormDestroy(); }

void TFicheListeReleveBancaire::FormCreate() {
  RemplirComptes();
  Table.Remplir();
  InitialiserColonnes();
  ListeReleve->SetTable(&Table);
  if (TAffichage* N = NoeudListeReleveBancaire()) N->Panneau = PanelAffichage;
  Actualiser();
}

void TFicheListeReleveBancaire::FormDestroy() {
  if (TAffichage* N = NoeudListeReleveBancaire(); N && N->Panneau == PanelAffichage) N->Panneau = nullptr;
  ListeReleve->SetTable(nullptr);
  Table.Vider();
}

void TFicheListeReleveBancaire::InitialiserColonnes() {
  static constexpr int Largeurs[] = {200, 70, 70, 32};
  InitialiserGrilleReleves(
      *ListeReleve, {TitresReleveBancaire, SousTitresReleveBancaire, Largeurs, 4},
      [this](int Ligne, TEtatReleve& Etat) {
        const TAffReleveBancaire* L = Table.Ligne(Ligne);
        // A statement that nothing uses is written in red.
        if (L) Etat = {L->Pointe != 0, !L->Utilise};
        return L != nullptr;
      },
      [this](TKOVAListe* S, const QRect& R, int Colonne, int Ligne) { EcrireCellule(S, R, Colonne, Ligne); },
      [this](int Colonne, int Ligne) { DoubleClic(Colonne, Ligne); });
}

void TFicheListeReleveBancaire::EcrireCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const TAffReleveBancaire* L = Table.Ligne(Ligne);
  switch (Colonne) {
    case 0: S->EcrireTexte(VersQString(L->Libelle), Rect, 0, 1, true); break;
    case 1: S->EcrireTexte(U8(DateCourte(L->Debut)), Rect, 2, 1, true); break;
    default: S->EcrireTexte(U8(DateCourte(L->Fin)), Rect, 2, 1, true); break;
  }
}

void TFicheListeReleveBancaire::RemplirComptes() {
  TKOVABase* B = BaseCourante();
  TListeCombo Liste;
  if (B) B->TableCompteBancaire->RemplirCombo(Liste);
  RemplirComboBox(*CBCompteBQ, Liste);
}

void TFicheListeReleveBancaire::Reconstruire() { Table.Remplir(); }

void TFicheListeReleveBancaire::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (const TCompteBancaire* C = B ? B->CompteBancaireCourant() : nullptr) {
    const int Index = B->TableCompteBancaire->IndiceTrie(C);
    if (Index != CBCompteBQ->currentIndex()) CBCompteBQ->setCurrentIndex(Index);
  }
  ListeReleve->Actualiser(true);
  const bool Choisi = Table.NombreSelectionnes() > 0;
  PanelAffichage->setVisible(Choisi);
  BtnSupprimer->setEnabled(Choisi);
  BtnModifier->setEnabled(Choisi);
}

void TFicheListeReleveBancaire::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int LargeurM = PanelPrincipal->width(), HauteurM = PanelPrincipal->height();
  PanelTitre->setGeometry(0, 0, LargeurM, 22);
  const int W = ListeReleve->LargeurTotale() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int HauteurListe = std::max(0, HauteurM - 22);
  PanelListe->setGeometry(0, 22, W, HauteurListe);
  // "Séléctionnez : ", the accounts, the button beside them.
  const int GaucheCombo = W - 123 > 0 ? 98 : 2;
  PanelCompteBQ->setGeometry(0, 0, W, 40);
  LabelCompte->setGeometry(2, 9, 96, 22);
  CBCompteBQ->setGeometry(GaucheCombo, 9, std::max(60, W - 123), 22);
  BtnGerer->setGeometry(CBCompteBQ->geometry().right() + 3, 9, 22, 22);
  const int N = std::max(0, (HauteurListe - 92) / HauteurLigne);
  ListeReleve->setGeometry(2, 42, W - 2, N * HauteurLigne);
  const int Gauche = 0;
  PanelCommande->setGeometry(2, 42 + N * HauteurLigne + 2, W - 2, 48);
  BtnAjouter->setGeometry(Gauche, 1, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 1, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 1, 100, 22);
  BtnSupprimerNul->setGeometry(Gauche, 24, W - 2, 22);
  int Largeur = std::max(0, LargeurM - W - 2);
  if (const TFicheAffichageMouvementBancaire* V = FicheAffichageMouvementBancaire())
    Largeur = std::min(Largeur, V->LargeurNecessaire());
  PanelAffichage->setGeometry(W + 2, 22, Largeur, HauteurListe);
}

void TFicheListeReleveBancaire::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  if (PanelPrincipal->parentWidget() == this) Retailler();
}

bool TFicheListeReleveBancaire::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize && PanelPrincipal->parentWidget() != this) Retailler();
  return QWidget::eventFilter(Objet, E);
}

void TFicheListeReleveBancaire::ActualiserMouvements() {
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (TAffichage* N = A ? A->AffichageMouvementBancaire : nullptr; N && N->Actif)
    N->Actualiser();
  else if (TFicheAffichageMouvementBancaire* V = FicheAffichageMouvementBancaire())
    V->Actualiser();
}

// --- selection and the bank account -------------------------------------------------------------------

void TFicheListeReleveBancaire::ListeReleveSurSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  B->TableReleveBancaire->ViderSelection();
  Table.ViderSelection();
  if (ListeReleve->NombreLignesSelectionnees() > 0)
    if (const auto* L =
            dynamic_cast<const TAffReleveBancaire*>(ListeReleve->ArticleLigne(ListeReleve->LigneSelection(0)))) {
      Table.SelectionnerSeul(L->Id);
      B->TableReleveBancaire->SelectionnerSeul(L->IdReleve);
    }
  Actualiser();
  ActualiserMouvements();
}

void TFicheListeReleveBancaire::CBCompteBQSelect(int Index) {
  TKOVABase* B = BaseCourante();
  const TCompteBancaire* C = B ? B->TableCompteBancaire->CompteBancaireTrie(Index) : nullptr;
  if (!C) return;
  B->TableCompteBancaire->SelectionnerSeul(C->Id);
  B->TableReleveBancaire->SelectionnerReleveDuJour();
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
}

// --- the commands -----------------------------------------------------------------------------------------

void TFicheListeReleveBancaire::BtnGererMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M || !M->GererComptesBancaires()) return;
  RemplirComptes();
  Reconstruire();
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(true);
}

void TFicheListeReleveBancaire::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  const TCompteBancaire* C = B ? B->CompteBancaireCourant() : nullptr;
  if (!C) return;
  const int32_t IdCompte = C->Id;
  TJour Debut = B->TableReleveBancaire->DebutProchainReleve(IdCompte), Fin = Debut;
  if (!SaisirReleveBancaireDuCompte(C, Debut, Fin)) return;
  C = B->TableCompteBancaire->ChercherParId(IdCompte);
  CreerRelevesBancaires(*B, C, Debut, Fin);
  Reconstruire();
  Actualiser();
  B->SetModifie(true);
}

void TFicheListeReleveBancaire::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  const TSuppressionReleves S = PreparerSuppressionRelevesBancaires(Table);
  if (S.Ids.empty()) {
    AfficherInformation(MessageReleveUtilise);
    return;
  }
  if (!DemanderConfirmation(S.Message)) return;
  SupprimerRelevesBancaires(*B, S.Ids);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
  B->SetModifie(true);
}

bool TFicheListeReleveBancaire::BtnRenommerMouseUp() {
  TKOVABase* B = BaseCourante();
  const TAffReleveBancaire* L = Table.NombreSelectionnes() > 0 ? Table.LigneSelectionnee(0) : nullptr;
  TReleveBancaire* R = L ? L->Releve() : nullptr;
  if (!R) return false;
  const int32_t Id = R->Id;
  std::string Libelle = R->Libelle;
  if (!SaisirLibelle("Renommer :", Libelle, false)) return false;
  R = B->TableReleveBancaire->ChercherParId(Id);
  if (!R) return false;
  RenommerReleveBancaire(*R, Libelle);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
  B->SetModifie(false);
  return true;
}

void TFicheListeReleveBancaire::BtnSupprimerNulMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  if (B->TableReleveBancaire->SupprimerNonUtilises()) B->SetModifie(true);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
}

void TFicheListeReleveBancaire::BasculerPointe(int Ligne) {
  TKOVABase* B = BaseCourante();
  TAffReleveBancaire* L = Table.Ligne(Ligne);
  if (!B || !L) return;
  L->SetPointe(!L->Pointe);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
  B->SetModifie(false);
}

void TFicheListeReleveBancaire::DoubleClic(int Colonne, int Ligne) {
  switch (Colonne) {
    case 0:
      if (const TAffReleveBancaire* L = Table.Ligne(Ligne)) {
        Table.SelectionnerSeul(L->Id);
        BtnRenommerMouseUp();
      }
      break;
    case ColonnePointe: BasculerPointe(Ligne); break;
    default:
      Reconstruire();
      Actualiser();
      if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
      break;
  }
}

// --- the dialog -------------------------------------------------------------------------------------------

TFicheSaisieReleveBancaire::TFicheSaisieReleveBancaire(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setWindowTitle(U8("Nouveau relevé : "));
  setObjectName(QStringLiteral("FicheSaisieReleveBancaire"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(8);
  LabelCompte = new QLabel(QStringLiteral("Compte : "), PanelPrincipal);
  PanelCompteBQ = new QLabel(PanelPrincipal);
  PanelCompteBQ->setObjectName(QStringLiteral("PanelCompteBQ"));
  LabelDu = new QLabel(QStringLiteral("du : "), PanelPrincipal);
  PanelDateDebut = new QLabel(PanelPrincipal);
  PanelDateDebut->setObjectName(QStringLiteral("PanelDateDebut"));
  LabelAu = new QLabel(QStringLiteral("au : "), PanelPrincipal);
  ComboMoisFin = new QComboBox(PanelPrincipal);
  ComboMoisFin->setObjectName(QStringLiteral("ComboMoisFin"));
  ComboAnFin = new QComboBox(PanelPrincipal);
  ComboAnFin->setObjectName(QStringLiteral("ComboAnFin"));
  for (QLabel* P : {PanelCompteBQ, PanelDateDebut}) {
    QFont F = P->font();
    F.setBold(true);
    P->setFont(F);
  }
  G->addWidget(LabelCompte, 0, 0);
  G->addWidget(PanelCompteBQ, 0, 1, 1, 2);
  G->addWidget(LabelDu, 1, 0);
  G->addWidget(PanelDateDebut, 1, 1, 1, 2);
  G->addWidget(LabelAu, 2, 0);
  G->addWidget(ComboMoisFin, 2, 1);
  G->addWidget(ComboAnFin, 2, 2);
  G->setColumnStretch(1, 1);
  connect(ComboMoisFin, &QComboBox::activated, this, [this](int i) { ComboMoisFinSelect(i); });
  connect(ComboAnFin, &QComboBox::activated, this, [this](int i) { ComboAnFinSelect(i); });
  FixerTaille(110, 340);
}

void TFicheSaisieReleveBancaire::Preparer(TJour ADebut, int ADerniereAnnee, const TCompteBancaire* Compte) {
  Debut = ADebut;
  DerniereAnnee = ADerniereAnnee;
  Annee = AnneeDe(Debut);
  Mois = MoisDe(Debut);
  PanelCompteBQ->setText(Compte ? VersQString(Compte->Nom) : QString());
  PanelDateDebut->setText(U8(DateCourte(Debut)));
  ComboAnFin->clear();
  for (const int A : AnneesReleve(Debut, DerniereAnnee)) ComboAnFin->addItem(QString::number(A));
  ComboAnFin->setCurrentIndex(0);
  RemplirMois();
}

void TFicheSaisieReleveBancaire::RemplirMois() {
  ComboMoisFin->clear();
  const std::vector<TMoisReleve> Liste = MoisReleveBancaire(Debut, Annee);
  for (const TMoisReleve& M : Liste) ComboMoisFin->addItem(VersQString(M.Texte));
  if (Liste.empty()) return;
  ComboMoisFin->setCurrentIndex(0);
  Mois = Liste.front().Mois;
}

void TFicheSaisieReleveBancaire::ComboMoisFinSelect(int Index) {
  const std::vector<TMoisReleve> Liste = MoisReleveBancaire(Debut, Annee);
  if (Index >= 0 && Index < static_cast<int>(Liste.size())) Mois = Liste[static_cast<size_t>(Index)].Mois;
}

void TFicheSaisieReleveBancaire::ComboAnFinSelect(int Index) {
  if (Index < 0) return;
  Annee = AnneeDe(Debut) + Index;
  RemplirMois();
}

TJour TFicheSaisieReleveBancaire::Fin() const { return FinReleve(Annee, Mois); }

bool SaisirReleveBancaireDuCompte(const TCompteBancaire* Compte, TJour& Debut, TJour& Fin) {
  TKOVABase* B = BaseCourante();
  // Without a default bank account the dialog does not open.
  if (!B || !B->CompteBancaireDefaut() || !Compte) return false;
  TFicheSaisieReleveBancaire F(FenetreActive());
  F.Preparer(Debut, B->DerniereAnnee, Compte);
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  Fin = F.Fin();
  return true;
}

bool SaisirReleveBancaire(TJour& Debut, TJour& Fin) {
  TKOVABase* B = BaseCourante();
  return B && SaisirReleveBancaireDuCompte(B->CompteBancaireDefaut(), Debut, Fin);
}

// --- the view's procedures ---------------------------------------------------------------------------------

void AfficherListeReleveBancaire(QWidget* Panneau) { TableVues().Afficher(TagEcranReleveBancaire, Panneau); }
void LibererListeReleveBancaire() { TableVues().Liberer(TagEcranReleveBancaire); }
void ActualiserListeReleveBancaire() { TableVues().Actualiser(TagEcranReleveBancaire); }
void RetaillerListeReleveBancaire() { TableVues().Retailler(TagEcranReleveBancaire); }
TFicheListeReleveBancaire* FicheListeReleveBancaire() {
  return EcranVue<TFicheListeReleveBancaire>(TagEcranReleveBancaire);
}

void EnregistrerListeReleveBancaire(TTableVues& Table) {
  TEcranVue<TFicheListeReleveBancaire> E;
  E.Tag = TagEcranReleveBancaire;
  E.Montrer = [](TFicheListeReleveBancaire& L) {
    L.Retailler();
    L.Actualiser();
  };
  E.Liberer = [](TFicheListeReleveBancaire& L) { L.FormDestroy(); };
  E.Actualiser = &TFicheListeReleveBancaire::Actualiser;
  E.Retailler = &TFicheListeReleveBancaire::Retailler;
  E.ModifierSelection = &TFicheListeReleveBancaire::BtnRenommerMouseUp;
  E.SupprimerSelection = &TFicheListeReleveBancaire::SupprimerSelection;
  E.NombreSelectionnes = [](TFicheListeReleveBancaire& L) { return L.Table.NombreSelectionnes(); };
  EnregistrerEcran(Table, std::move(E));
}
