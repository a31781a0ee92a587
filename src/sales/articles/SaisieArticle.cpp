/*
 * Creates articles of one kind in a dialog, where a validated article can be followed at once by a
 * new one. A public Ajouter method describes its kind in a TGenre, a set of functions that hide
 * the concrete type, and hands it to Entrer, which makes the first article and runs the dialog.
 * AfficherArticle fills the form from Article; the name and option typed stay in Nom and Option
 * until GarderArticle writes them. Closing goes through done, which keeps the article in hand on
 * mrOK and otherwise has AbandonnerArticle delete it.
 */
#include "sales/articles/SaisieArticle.h"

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
#include "model/NomPris.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/BandeauOptions.h"
#include "shell/SaisieLibelle.h"

namespace {

constexpr const char* MessageLibelle = "Vous devez saisir un libellé.";
constexpr const char* MessageNomUtilise = TexteNomPris(TRefusNom::Creation);

// The kind's article type, for the operations every kind shares.
template <class TArticle>
TArticle* ArticleDe(TKOVAArticle* A) {
  // Gives null for a null article or one of another kind, which the functions built by GenreNomme
  // test for.
  return dynamic_cast<TArticle*>(A);
}

// A kind made, deleted and priced as given, whose articles are renamed by
// their table's Renommer (which refuses a name in use) when it has one.
template <class TArticle, class TTable, class FNouveau, class FSupprimer, class FTarif>
TFicheSaisieArticle::TGenre GenreNomme(const char* Caption, TTable* T, FNouveau Nouveau, FSupprimer Supprimer,
                                       FTarif Tarif) {
  TFicheSaisieArticle::TGenre G;
  G.Caption = Caption;
  G.Table = T;
  // The table is captured by plain pointer, so it must outlive the dialog's use of the kind.
  G.Nouveau = [T, Nouveau]() -> TKOVAArticle* { return Nouveau(*T); };
  // Decided at compile time. A table without a matching Renommer leaves G.Renommer empty, and the
  // caller must then set it before Entrer, since GarderArticle calls it without a test.
  if constexpr (requires(TTable & Table, TArticle * A, const std::string& N) { Table.Renommer(A, N); })
    G.Renommer = [T](TKOVAArticle* A, const std::string& N) { return T->Renommer(ArticleDe<TArticle>(A), N); };
  // The table's function takes a reference to a pointer of the exact type, hence the local copy.
  // The caller's pointer is cleared only when the deletion succeeds.
  G.Supprimer = [T, Supprimer](TKOVAArticle*& A) {
    TArticle* a = ArticleDe<TArticle>(A);
    if (a && Supprimer(*T, a)) A = nullptr;
  };
  G.Tarif = [Tarif](TKOVAArticle* A) -> TTarifCompose* {
    TArticle* a = ArticleDe<TArticle>(A);
    return a ? Tarif(*a) : nullptr;
  };
  G.NomArticle = [](TKOVAArticle* A) {
    TArticle* a = ArticleDe<TArticle>(A);
    return a ? a->Nom : std::string();
  };
  return G;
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
  // Only this panel stretches, so it also takes the room of the option panel while that one is
  // hidden.
  V->addWidget(PanelComposition, 1);
  // Comes last because it puts the views into the panels made above.
  FormCreate();
}

TFicheSaisieArticle::~TFicheSaisieArticle() { FormDestroy(); }

void TFicheSaisieArticle::FormCreate() {
  Option = 0;
  Nom.clear();
  // Stays hidden for kinds without options; Entrer shows it for the others.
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

// Validation is offered only with a name. Nom is trimmed when typed, so spaces alone do not enable
// it.
void TFicheSaisieArticle::Actualiser() { SetValidationActive(!Nom.empty()); }

// --- the kinds -------------------------------------------------------------------------------------------

void TFicheSaisieArticle::Entrer(TGenre AGenre) {
  // Stored in the dialog because the callbacks set below read it for as long as exec runs.
  Genre = std::move(AGenre);
  // The article made within the dialog's transaction: cancelled, the base
  // is as it was before it was made.
  CommencerTransaction();
  Article = Genre.Nouveau ? Genre.Nouveau() : nullptr;
  if (!Article) return;
  setWindowTitle(U8(Genre.Caption));
  // Validating inside the dialog keeps the article and prepares the next one; closing with mrOK
  // goes through done, which keeps it without making another.
  SurControleValidation = [this](QObject*, QObject*) { return GarderArticle(true); };
  SurAnnulation = [this](QObject*, QObject*) { AbandonnerArticle(); };
  // AfficherArticle must come first: it sets Nom, from which FormShow decides whether validation
  // is enabled.
  SurAffichage = [this](QObject*) {
    AfficherArticle();
    FormShow();
  };
  // The strip has to exist before the article is displayed, as AfficherArticle selects the option
  // only when it finds one.
  if (!Genre.Options.empty()) {
    AfficherFicheListeOptions(FicheOptions, PanelOptions);
    for (const char* O : Genre.Options) FicheOptions->AjouterOption(U8(O));
    // A choice is only remembered here; GarderArticle writes it once the name has been accepted.
    FicheOptions->SurChangement = [this](QObject*, int AOption) { Option = static_cast<uint8_t>(AOption); };
    PanelOptions->show();
  }
  exec();
}

void TFicheSaisieArticle::AjouterForfaitSejour() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The tariff opened for editing is the one in force on the base's first day, not today's.
  TGenre G = GenreNomme<TForfaitSejour>(
      "Ajouter un forfait.", B->TableForfaitSejour.get(), [](TTableForfaitSejour& T) { return T.NouveauForfait(); },
      [](TTableForfaitSejour& T, TForfaitSejour*& F) { return T.SupprimerForfait(F); },
      [B](TForfaitSejour& F) { return F.Tarif(B->PremierJour()); });
  G.Options = {"séjour", "nuitée"};
  // The cast is not tested here or in EcrireOption: both need a non-null article made by this
  // kind's own Nouveau, which is what their callers pass.
  G.LireOption = [](TKOVAArticle* A) { return ArticleDe<TForfaitSejour>(A)->Tarification(); };
  G.EcrireOption = [](TKOVAArticle* A, uint8_t V) { ArticleDe<TForfaitSejour>(A)->FixerTarification(V); };
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterForfaitPrestation() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // No options are given, so the strip stays hidden and GarderArticle has no option to write.
  Entrer(GenreNomme<TForfaitPrestation>(
      "Ajouter un forfait.", B->TableForfaitPrestation.get(),
      [](TTableForfaitPrestation& T) { return T.NouveauForfait(); },
      [](TTableForfaitPrestation& T, TForfaitPrestation*& F) { return T.Supprimer(F); },
      [B](TForfaitPrestation& F) { return F.Tarif(B->PremierJour()); }));
}

void TFicheSaisieArticle::AjouterRepas() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TGenre G = GenreNomme<TRepas>(
      "Ajouter un repas.", B->TableRepas.get(), [](TTableRepas& T) { return T.NouveauRepas(); },
      [](TTableRepas& T, TRepas*& R) { return T.SupprimerRepas(R); },
      [B](TRepas& R) { return R.TarifDuJour(B->PremierJour()); });
  G.Options = {"adulte", "enfant"};
  G.LireOption = [](TKOVAArticle* A) { return ArticleDe<TRepas>(A)->TypeRepas; };
  // The kind is a key of the meals' kind index.
  G.EcrireOption = [](TKOVAArticle* A, uint8_t V) { ArticleDe<TRepas>(A)->ChangerCle(&TRepas::TypeRepas, V); };
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterSupplement() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  Entrer(GenreNomme<TSupplement>(
      "Ajouter un supplément.", B->TableSupplement.get(), [](TTableSupplement& T) { return T.NouveauSupplement(); },
      [](TTableSupplement& T, TSupplement*& S) { return T.SupprimerSupplement(S); },
      [B](TSupplement& S) { return S.TarifDuJour(B->PremierJour()); }));
}

void TFicheSaisieArticle::AjouterSupplementEx() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableSupplementEx* T = B->TableSupplementEx.get();
  TGenre G = GenreNomme<TSupplementEx>(
      "Ajouter un supplément.", T, [](TTableSupplementEx& T) { return T.Creer("", Aujourdhui()); },
      [](TTableSupplementEx& T, TSupplementEx*& S) { return T.Supprimer(S); },
      [](TSupplementEx& S) { return S.Tarif(); });
  // The label of an extra supplement is free: two may share it.
  G.Renommer = [T](TKOVAArticle* A, const std::string& N) {
    TSupplementEx* S = ArticleDe<TSupplementEx>(A);
    if (!S) return TEcritureTexte{};
    // With duplicates allowed, a refusal by SetNom is reported as a name that is too long.
    return T->SetNom(S, N) ? TEcritureTexte::Selon(true) : TEcritureTexte::TropLong();
  };
  // Validating with an empty label is then refused without a message. Closing with mrOK still
  // shows one, since GarderArticle is called there with Suivant false.
  G.SuivantSilencieux = true;
  // Runs only once the article is kept, so an abandoned supplement never reaches the sale. Without
  // a Vente it is kept unattached.
  G.Attacher = [this](TKOVAArticle* A) {
    if (TSupplementEx* S = ArticleDe<TSupplementEx>(A); S && Vente) Vente->AjouterSupplementEx(S);
  };
  Entrer(std::move(G));
}

void TFicheSaisieArticle::AjouterCompteur() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  Entrer(GenreNomme<TCompteur>(
      "Ajouter un compteur.", B->TableCompteur.get(), [](TTableCompteur& T) { return T.NouveauCompteur(); },
      [](TTableCompteur& T, TCompteur*& C) { return T.SupprimerCompteur(C); },
      [B](TCompteur& C) { return C.Tarif(B->PremierJour()); }));
}

// --- the article being made ---------------------------------------------------------------------------

void TFicheSaisieArticle::AfficherArticle() {
  // The name is cut to LongueurNom before it goes to both Nom and the field, so the two start
  // equal.
  const std::string N = Article && Genre.NomArticle ? Genre.NomArticle(Article).substr(0, LongueurNom) : std::string();
  Nom = N;
  FicheLibelle->SetLibelle(VersQString(N));
  PanelLibelle->show();
  FicheComposition->SetTarifCompose(Article && Genre.Tarif ? Genre.Tarif(Article) : nullptr);
  if (FicheOptions && Genre.LireOption) {
    // Read again from each article, so the next one starts from its own option and not from the
    // choice made for the previous one.
    Option = Article ? Genre.LireOption(Article) : 0;
    FicheOptions->SetOption(Option);
  }
  FicheLibelle->FocaliserLibelle();
}

void TFicheSaisieArticle::NomModifie() {
  // " Sauna " is kept as "Sauna", and a field of spaces gives an empty name.
  Nom = DepuisQString(FicheLibelle->Libelle().trimmed());
  Actualiser();
}

// Writes the form into Article and returns false if it must stay open. Suivant true asks for
// another article of the kind afterwards; false is the closing case.
bool TFicheSaisieArticle::GarderArticle(bool Suivant) {
  if (!Article) return false;
  if (Nom.empty()) {
    if (!(Suivant && Genre.SuivantSilencieux)) AfficherErreur(MessageLibelle);
    return false;
  }
  // The rename comes before the other writes because it can refuse: the option, the selection and
  // the attachment are then untouched. RefusDit set means no second message is shown.
  if (const TEcritureTexte R = Genre.Renommer(Article, Nom); !R) {
    if (!R.RefusDit) AfficherErreur(MessageNomUtilise);
    // After a refusal the form goes back to the article's stored name and option when continuing,
    // while on closing the name field is emptied, which disables validation.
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
  // Called while Article is still the kept one, before the next article replaces it.
  if (SurArticleValide) SurArticleValide(this);
  if (Suivant) {
    // The next article of the same kind; the kept one is no longer the
    // wizard's to delete.
    Article = Genre.Nouveau();
    // When no further article can be made the dialog closes with mrOK. The result is still true,
    // since the previous article was kept, and the null Article makes done skip a second
    // GarderArticle.
    if (!Article) {
      FicheComposition->SetTarifCompose(nullptr);
      SetModalResult(mrOK);
    }
  }
  return true;
}

void TFicheSaisieArticle::AbandonnerArticle() {
  // The view lets go of the tariff before the article that supplied it is deleted.
  FicheComposition->SetTarifCompose(nullptr);
  if (Article && Genre.Supprimer) Genre.Supprimer(Article);
  // Cleared even if the deletion was refused, so a second call does not try again.
  Article = nullptr;
}

void TFicheSaisieArticle::done(int R) {
  // A dialog that is not visible is closed without keeping or deleting anything.
  if (isVisible() && R == mrOK) {
    if (Article && !GarderArticle(false)) {
      // The result is reset and the base class not called, so the dialog stays open for the name
      // to be corrected.
      ModalResult = mrAucun;
      return;
    }
    // The kept article is forgotten, so a later AbandonnerArticle cannot delete it.
    Article = nullptr;
  } else if (isVisible()) {
    // Any result other than mrOK ends here and deletes only the article in hand.
    AbandonnerArticle();
  }
  TFicheListe::done(R);
}
