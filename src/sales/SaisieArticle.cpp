#include "sales/SaisieArticle.h"

#include <QVBoxLayout>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "sales/CompositionTarif.h"
#include "shell/BandeauOptions.h"
#include "shell/SaisieLibelle.h"

namespace {

constexpr const char* MessageLibelle = "Vous devez saisir un libellé.";
constexpr const char* MessageNomUtilise = "Création impossible.\r\nCe nom est déjà dans la liste.";

// The kind's article type, for the operations every kind shares.
template <class TArticle>
struct TOutilsGenre {
  static TArticle* Article(TKOVAArticle* A) { return dynamic_cast<TArticle*>(A); }
  static std::string Nom(TKOVAArticle* A) {
    TArticle* a = Article(A);
    return a ? a->Nom : std::string();
  }
};

// A kept extra supplement goes on the sale's current invoice; a validated
// invoice is sealed and is not changed here.
void AttacherSupplementEx(TKOVABase& B, const TVente& Vente, const TSupplementEx& Supplement) {
  const TFacture* F = Vente.Facture();
  if (F && F->NonValidee()) B.TableRelationFactureSuppEx->AjouterLien(F->Id, Supplement.Id);
}

}  // namespace

TFicheSaisieArticle::TFicheSaisieArticle(QWidget* AOwner) : TFicheListe(AOwner) {
  resize(976, 560);
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 4, 4, 4);
  V->setSpacing(4);
  PanelLibelle = new QWidget(PanelPrincipal);
  PanelLibelle->setFixedHeight(36);
  V->addWidget(PanelLibelle);
  PanelOptions = new QWidget(PanelPrincipal);
  PanelOptions->setFixedHeight(40);
  V->addWidget(PanelOptions);
  PanelComposition = new QWidget(PanelPrincipal);
  V->addWidget(PanelComposition, 1);
  FormCreate();
}

TFicheSaisieArticle::~TFicheSaisieArticle() { FormDestroy(); }

void TFicheSaisieArticle::FormCreate() {
  Option = 0;
  Nom.clear();
  PanelOptions->hide();
  AfficherFicheSaisieLibelle(FicheLibelle, PanelLibelle);
  FicheLibelle->SurModification = [this](QObject*) { NomModifie(); };
  AfficherCompositionTarif(FicheComposition, QString(), PanelComposition);
  // While a cell is edited in place, Enter and Esc are the cell editor's.
  FicheComposition->SurDebutSaisie = [this](TKOVAListe*) { SetClavierInactif(true); };
  FicheComposition->SurFinSaisie = [this](TKOVAListe*) { SetClavierInactif(false); };
}

void TFicheSaisieArticle::FormDestroy() {
  LibererFicheSaisieLibelle(FicheLibelle);
  LibererFicheListeOptions(FicheOptions);
  LibererCompositionTarif(FicheComposition);
}

void TFicheSaisieArticle::FormShow() {
  Actualiser();
  FicheLibelle->FocaliserLibelle();
}

void TFicheSaisieArticle::Actualiser() { SetValidationActive(!Nom.empty()); }

// --- the kinds -------------------------------------------------------------------------------------------

void TFicheSaisieArticle::Entrer(TGenre AGenre) {
  Genre = std::move(AGenre);
  Article = Genre.Nouveau ? Genre.Nouveau() : nullptr;
  if (!Article) return;
  setWindowTitle(U8(Genre.Caption));
  SurControleValidation = [this](QObject*, QObject*) { return GarderArticle(true); };
  SurAnnulation = [this](QObject*, QObject*) { AbandonnerArticle(); };
  SurAffichage = [this](QObject*) {
    AfficherArticle();
    FormShow();
  };
  if (!Genre.Options.empty()) {
    AfficherFicheListeOptions(FicheOptions, PanelOptions);
    for (const char* O : Genre.Options) FicheOptions->AjouterOption(U8(O));
    FicheOptions->SurChangement = [this](QObject*, int AOption) { Option = static_cast<uint8_t>(AOption); };
    PanelOptions->show();
  }
  exec();
}

void TFicheSaisieArticle::AjouterForfaitSejour() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  using O = TOutilsGenre<TForfaitSejour>;
  TTableForfaitSejour* T = B->TableForfaitSejour.get();
  TGenre G;
  G.Caption = "Ajouter un forfait.";
  G.Options = {"séjour", "nuitée"};
  G.Table = T;
  G.Nouveau = [T] { return T->NouveauForfait(); };
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) { return T->Renommer(O::Article(A), N); };
  G.Supprimer = [T](TKOVAArticle*& A) {
    TForfaitSejour* f = O::Article(A);
    if (T->SupprimerForfait(f)) A = nullptr;
  };
  G.Tarif = [B](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->Tarif(B->PremierJour()) : nullptr; };
  G.NomArticle = O::Nom;
  G.LireOption = [](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->Tarification : uint8_t(0); };
  G.EcrireOption = [](TKOVAArticle* A, uint8_t V) {
    if (TForfaitSejour* f = O::Article(A)) f->Tarification = V;
  };
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterForfaitPrestation() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  using O = TOutilsGenre<TForfaitPrestation>;
  TTableForfaitPrestation* T = B->TableForfaitPrestation.get();
  TGenre G;
  G.Caption = "Ajouter un forfait.";
  G.Table = T;
  G.Nouveau = [T] { return T->NouveauForfait(); };
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) { return T->Renommer(O::Article(A), N); };
  G.Supprimer = [T](TKOVAArticle*& A) {
    TForfaitPrestation* f = O::Article(A);
    if (T->Supprimer(f)) A = nullptr;
  };
  G.Tarif = [B](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->Tarif(B->PremierJour()) : nullptr; };
  G.NomArticle = O::Nom;
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterRepas() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  using O = TOutilsGenre<TRepas>;
  TTableRepas* T = B->TableRepas.get();
  TGenre G;
  G.Caption = "Ajouter un repas.";
  G.Options = {"adulte", "enfant"};
  G.Table = T;
  G.Nouveau = [T] { return T->NouveauRepas(); };
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) { return T->Renommer(O::Article(A), N); };
  G.Supprimer = [T](TKOVAArticle*& A) {
    TRepas* r = O::Article(A);
    if (T->SupprimerRepas(r)) A = nullptr;
  };
  G.Tarif = [B](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->TarifDuJour(B->PremierJour()) : nullptr; };
  G.NomArticle = O::Nom;
  G.LireOption = [](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->TypeRepas : uint8_t(0); };
  // The kind is a key of the meals' kind index.
  G.EcrireOption = [](TKOVAArticle* A, uint8_t V) {
    if (TRepas* r = O::Article(A)) r->ChangerCle(&TRepas::TypeRepas, V);
  };
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterSupplement() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  using O = TOutilsGenre<TSupplement>;
  TTableSupplement* T = B->TableSupplement.get();
  TGenre G;
  G.Caption = "Ajouter un supplément.";
  G.Table = T;
  G.Nouveau = [T] { return T->NouveauSupplement(); };
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) { return T->Renommer(O::Article(A), N); };
  G.Supprimer = [T](TKOVAArticle*& A) {
    TSupplement* s = O::Article(A);
    if (T->SupprimerSupplement(s)) A = nullptr;
  };
  G.Tarif = [B](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->TarifDuJour(B->PremierJour()) : nullptr; };
  G.NomArticle = O::Nom;
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterSupplementEx() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  using O = TOutilsGenre<TSupplementEx>;
  TTableSupplementEx* T = B->TableSupplementEx.get();
  TGenre G;
  G.Caption = "Ajouter un supplément.";
  G.Table = T;
  G.Nouveau = [T] { return T->Creer("", Aujourdhui()); };
  // The label of an extra supplement is free: two may share it.
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) {
    T->SetNom(O::Article(A), N);
    return O::Article(A) != nullptr;
  };
  G.Supprimer = [T](TKOVAArticle*& A) {
    TSupplementEx* s = O::Article(A);
    if (T->Supprimer(s)) A = nullptr;
  };
  G.Tarif = [](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->Tarif() : nullptr; };
  G.NomArticle = O::Nom;
  G.SuivantSilencieux = true;
  G.Attacher = [this, B](TKOVAArticle* A) {
    if (TSupplementEx* s = O::Article(A); s && Vente) AttacherSupplementEx(*B, *Vente, *s);
  };
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterCompteur() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  using O = TOutilsGenre<TCompteur>;
  TTableCompteur* T = B->TableCompteur.get();
  TGenre G;
  G.Caption = "Ajouter un compteur.";
  G.Table = T;
  G.Nouveau = [T] { return T->NouveauCompteur(); };
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) { return T->Renommer(O::Article(A), N); };
  G.Supprimer = [T](TKOVAArticle*& A) {
    TCompteur* c = O::Article(A);
    if (T->SupprimerCompteur(c)) A = nullptr;
  };
  G.Tarif = [B](TKOVAArticle* A) { return O::Article(A) ? O::Article(A)->Tarif(B->PremierJour()) : nullptr; };
  G.NomArticle = O::Nom;
  Entrer(std::move(G));
}

// --- the article being made ---------------------------------------------------------------------------

void TFicheSaisieArticle::AfficherArticle() {
  const std::string N = Article && Genre.NomArticle ? Genre.NomArticle(Article).substr(0, LongueurNom) : std::string();
  Nom = N;
  FicheLibelle->SetLibelle(VersQString(N));
  PanelLibelle->show();
  FicheComposition->SetTarifCompose(Article && Genre.Tarif ? Genre.Tarif(Article) : nullptr);
  if (FicheOptions && Genre.LireOption) {
    Option = Article ? Genre.LireOption(Article) : 0;
    FicheOptions->SetOption(Option);
  }
  FicheLibelle->FocaliserLibelle();
}

void TFicheSaisieArticle::NomModifie() {
  Nom = DepuisQString(FicheLibelle->Libelle().trimmed()).substr(0, LongueurNom);
  Actualiser();
}

bool TFicheSaisieArticle::GarderArticle(bool Suivant) {
  if (!Article) return false;
  if (Nom.empty()) {
    if (!(Suivant && Genre.SuivantSilencieux)) AfficherErreur(MessageLibelle);
    return false;
  }
  if (!Genre.Renommer(Article, Nom)) {
    AfficherErreur(MessageNomUtilise);
    if (Suivant) {
      AfficherArticle();
    } else {
      Nom.clear();
      FicheLibelle->SetLibelle(QString());
      Actualiser();
    }
    return false;
  }
  if (Genre.EcrireOption) Genre.EcrireOption(Article, Option);
  if (Genre.Table) Genre.Table->SelectionnerSeul(Article->Id);
  if (Genre.Attacher) Genre.Attacher(Article);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  if (SurArticleValide) SurArticleValide(this);
  if (Suivant) {
    // The next article of the same kind; the kept one is no longer the
    // wizard's to delete.
    Article = Genre.Nouveau();
    if (!Article) {
      FicheComposition->SetTarifCompose(nullptr);
      SetModalResult(mrOK);
    }
  }
  return true;
}

void TFicheSaisieArticle::AbandonnerArticle() {
  FicheComposition->SetTarifCompose(nullptr);
  if (Article && Genre.Supprimer) Genre.Supprimer(Article);
  Article = nullptr;
}

void TFicheSaisieArticle::done(int R) {
  if (isVisible() && R == mrOK) {
    if (Article && !GarderArticle(false)) {
      ModalResult = mrAucun;
      return;
    }
    Article = nullptr;
  } else if (isVisible()) {
    AbandonnerArticle();
  }
  TFicheListe::done(R);
}
