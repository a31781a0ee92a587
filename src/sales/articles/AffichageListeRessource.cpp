/*
 * Shows the priced lists of supplements, meals and stay packages, each beside a panel with the
 * tariffs, or the package links, of the selection. A list frame draws the rows of its own display
 * table, refilled from the current base, and turns double clicks and buttons into edits of the
 * model. The screen around it follows the list's selection, which decides whether the side panel
 * or the information label is visible. The screens share one tariff date held by the main form,
 * and the choice between package tariffs and links is held by the display form. The registration
 * at the end ties each screen to a tag and to a field of the display form.
 */
#include "sales/articles/AffichageListeRessource.h"

#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "sales/articles/LienForfait.h"
#include "sales/articles/ListeTarifArticle.h"
#include "sales/articles/SaisieArticle.h"
#include "sales/tarifs/FrameAffichageTarifArticle.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/Vues.h"

namespace {

constexpr const char* MessageNomPrisRessource = TexteNomPris(TRefusNom::Modification);
constexpr const char* MessageLibelleVideRessource = "Vous devez saisir un libellé.";
constexpr const char* MessageDefautRessource = "Modification impossible.\r\nIl s'agit de valeur par défaut.";

// Titles, subtitles and widths are parallel arrays without a stored length: the count given with
// them in the list's constructor (2 here, 3 for meals, 4 for stay packages) must match all three.
const char* const TitresSupplement[] = {"Libellé", "Montant"};
const char* const SousTitresSupplement[] = {"", "(ttc)"};
const int LargeursSupplement[] = {270, 90};

const char* const TitresRepas[] = {"Libellé", "Genre", "Montant"};
const char* const SousTitresRepas[] = {"", "", "(ttc)"};
const int LargeursRepas[] = {240, 80, 90};

// "Montant" is written across both header rows: its subtitle is not drawn.
const char* const TitresForfaitSejour[] = {"Libellé", "Application", "Application", "Montant"};
const char* const SousTitresForfaitSejour[] = {"", "séjour", "nuitée", ""};
const int LargeursForfaitSejour[] = {270, 60, 60, 90};

// The name the close check of the tariff dialog applies: trimmed; its
// width is the model's to refuse.
std::string NomControleRessource(const TFicheListeTarifArticle& F) { return Rogner(F.Libelle); }

// The model's names are Windows-1252, while a dialog title built here is UTF-8: a name has to pass
// through this before it is joined to a literal.
std::string Utf8Ressource(const std::string& Cp1252) { return VersQString(Cp1252).toStdString(); }

}  // namespace

namespace {

// The choice while no display form exists (a screen shown on its own).
uint8_t VueForfaitSansAffichage = 0;

}  // namespace

// 0 stands for the tariffs and any other value for the links. The display form's own field wins
// whenever the form exists; a choice stored in the fallback is not carried over to it.
uint8_t VueForfaitAffichee() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  return A ? A->LienForfait : VueForfaitSansAffichage;
}

void ChoisirVueForfait(uint8_t Vue) {
  if (TFicheAffichage* A = TFicheAffichage::Instance())
    A->LienForfait = Vue;
  else
    VueForfaitSansAffichage = Vue;
}

// --- TFrameListeRessourcePrix ------------------------------------------------------------------------------

TFrameListeRessourcePrix::TFrameListeRessourcePrix(QWidget* AOwner) : TFrameListeRessource(AOwner) {
  FListeRessource->AvecTri = true;
  FListeRessource->SetScrollBarStyle(sbsVertical);
  // The inherited handler runs before the buttons are updated, so that they reflect the selection
  // once it has been dealt with.
  FListeRessource->SurSelection = [this](TKOVAListe* S) {
    FListeRessourceSurSelection(S);
    ActualiserBoutons();
  };
  FListeRessource->SurTriChange = [this](TKOVAListe*, int Colonne) { FListeRessourceSurTriChange(Colonne); };
  SurAjouter = [this](QObject*, Qt::MouseButton B) {
    if (B == Qt::LeftButton) Ajouter();
  };
  SurModifier = [this](QObject*, Qt::MouseButton B) {
    if (B == Qt::LeftButton) Modifier();
  };
  SurSupprimer = [this](QObject*, Qt::MouseButton B) {
    if (B == Qt::LeftButton) SupprimerSelection();
  };
}

TJour TFrameListeRessourcePrix::JourTarif() {
  const TFicheMere* M = TFicheMere::Instance();
  // A date of 0 on the main form means that none has been chosen, in which case today is used, as
  // it is when there is no main form.
  if (M && M->DateTarif != 0) return M->DateTarif;
  return Aujourdhui();
}

void TFrameListeRessourcePrix::ActualiserBoutons() {
  const bool Selection = FListeRessource->Table && FListeRessource->Table->NombreSelectionnes() > 0;
  BtnAjouter->setEnabled(true);
  BtnModifier->setEnabled(Selection);
  BtnSupprimer->setEnabled(Selection);
}

// Keeps the title pointers without copying the arrays, and the header callback reads them at each
// drawing, so the arrays must live as long as the frame. The callers pass arrays of static
// duration.
void TFrameListeRessourcePrix::CreerColonnesPrix(const char* const* Titres, const char* const* SousTitres,
                                                 const int* Largeurs, int Nombre) {
  FTitres = Titres;
  FSousTitres = SousTitres;
  FNombre = Nombre;
  // The old columns go first, so a second call replaces the columns instead of adding to them.
  FListeRessource->SupprimerColonnes();
  for (int c = 0; c < Nombre; ++c) {
    TColonne* Colonne = FListeRessource->AjouterColonne(
        U8(Titres[c]), U8(SousTitres[c]), Largeurs[c], Largeurs[c], 0,
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, FTitres, FSousTitres, FNombre);
        },
        {}, [this, c](TKOVAListe* S, const QRect& R, int, int Li) { DessinerCellule(S, R, c, Li); }, {}, {},
        [this, c](TKOVAListe*, const QRect&, int, int Li, int, int, bool& Continuer) {
          Continuer = false;
          DoubleClic(c, Li);
        });
    // Only the name is typed in place: the other columns switch a kind or
    // a way of pricing, or open the tariff's dialog, and Tab passes over
    // them.
    if (c > 0) MarquerColonneCommande(FListeRessource, Colonne);
  }
  FListeRessource->SetNombreLignesFixes(2);
}

void TFrameListeRessourcePrix::EcrireCellule(TKOVAListe* S, const QRect& Rect, const std::string& Texte,
                                             int Alignement, bool Rouge, bool Gras) {
  QPainter* P = S->Canvas();
  if (!P) return;
  // The pen and font are saved and put back, or a red or bold cell would pass its look on to the
  // cells drawn after it.
  P->save();
  if (Rouge) P->setPen(VersQColor(clRed));
  if (Gras) {
    QFont F = P->font();
    F.setBold(true);
    P->setFont(F);
  }
  S->EcrireTexte(VersQString(Texte), Rect, Alignement, 1, true);
  P->restore();
}

// Opens the in-place editor over the name cell of a data row, in column 0. Valider receives the
// trimmed text, and Fin is handed to the editor as it is.
void TFrameListeRessourcePrix::SaisirNom(int Ligne, const std::string& Nom,
                                         std::function<void(const std::string&)> Valider, std::function<void()> Fin) {
  const QRect Rect = FListeRessource->RectangleCellule({0, Ligne + FListeRessource->NombreLignesFixes()});
  FListeRessource->SaisirTexte(
      Rect, VersQString(Nom), true, QString(),
      [Valider = std::move(Valider)](const QString& Texte) {
        // An empty or blank entry is dropped without a message and the old name stays; the
        // dialog's check, by contrast, reports it.
        if (const std::string N = Rogner(DepuisQString(Texte)); !N.empty()) Valider(N);
      },
      std::move(Fin));
}

void TFrameListeRessourcePrix::ActualiserVueParente() {
  // Does nothing unless the display form exists and has a parent view, so the lists also work on a
  // screen shown on its own.
  if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichagePere) A->AffichagePere->Actualiser();
}

// Structure goes straight to the base: the callers here pass true after a deletion, and false
// after a change to an item or to its tariffs.
void TFrameListeRessourcePrix::MarquerModifie(bool Structure) {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(Structure);
}

// Sets up the dialog common to the three lists. Only Renommer differs in substance: it finds the
// selected item again, renames it through its own table and refreshes what its list needs. The
// dialog's close check calls it after the trimmed name has been found to be neither empty nor the
// one at opening.
void TFrameListeRessourcePrix::PreparerModification(TFicheListeTarifArticle& F, const std::string& Nom, int32_t Id,
                                                    size_t Longueur, TTableTarifCompose* Tarifs,
                                                    std::function<TEcritureTexte(const std::string&)> Renommer) {
  F.setWindowTitle(QStringLiteral("Modifier :"));
  F.LongueurLibelle = Longueur;
  F.SetLibelle(Nom);
  F.SetArticle(Id);
  F.SetTableTarif(Tarifs);
  F.SurComposition = [](QObject*) {
    ActualiserVueParente();
    MarquerModifie(false);
  };
  // Nom is captured by value, since a reference to the item's own name would follow the rename and
  // could dangle once the dialog's setup has returned.
  F.SurControle = [Renommer = std::move(Renommer), Nom](QObject* Sender, bool&) {
    const std::string N = NomControleRessource(*static_cast<TFicheListeTarifArticle*>(Sender));
    if (N.empty()) {
      AfficherErreur(MessageLibelleVideRessource);
      return false;
    }
    // The name it opened with is written nowhere, and marks nothing.
    if (N == Nom) return true;
    if (const TEcritureTexte R = Renommer(N); !R) {
      // RefusDit tells that the user has already been given the reason, for instance for a name
      // that is too long; a second message is shown only when it is not set.
      if (!R.RefusDit) AfficherErreur(MessageNomPrisRessource);
      return false;
    }
    return true;
  };
}

void TFrameListeRessourcePrix::ApresSuppression(int n) {
  // With nothing deleted, because the user declined or every item was in use, the list is not
  // filled again and the base is not marked.
  if (n == 0) return;
  Actualiser();
  MarquerModifie(true);
}

// Edits the tariff in force on the shown day, from a double click on a price. A missing tariff,
// table or base ends it quietly, and the table can refuse the change before any dialog opens.
void TFrameListeRessourcePrix::ModifierTarifDuJour(TTarifCompose* Tarif, TTableTarifCompose* Table,
                                                   const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  if (!Tarif || !Table || !B) return;
  if (!Table->AccepterModification(Tarif)) return;
  TFicheSaisieTarif F(FenetreActive());
  F.TableTarif = Table;
  F.SetTarif(Tarif);
  F.SetEnModification(true);
  // The date option is off for a tariff that starts on the base's first day and on for one that
  // starts later.
  F.SetAvecDate(Tarif->Debut() != B->PremierJour());
  F.SetDate(Tarif->Debut());
  F.SetDateMin(0);
  F.SetAvecCompte(true);
  F.SetCompte(Table->CompteDefaut());
  F.SetTitre("Modifier tarif : " + Utf8Ressource(Nom));
  // The base is marked from this callback and not after exec, so a dialog closed without a change
  // to the composition marks nothing here.
  F.SurModificationComposition = [](QObject*, QObject*) {
    ActualiserVueParente();
    MarquerModifie(false);
  };
  F.exec();
}

// --- the priced lists ---------------------------------------------------------------------------------------

void TFrameListeRessourcePrix::AjouterArticle(void (TFicheSaisieArticle::*Ajout)()) {
  // One dialog class serves the three lists, and Ajout selects which of its adding methods runs.
  // The callback refreshes the list and the parent view when an item is accepted; the parent view
  // is refreshed once more on return, whatever the outcome.
  TFicheSaisieArticle F(FenetreActive());
  F.SurArticleValide = [this](QObject*) {
    Actualiser();
    ActualiserVueParente();
  };
  (F.*Ajout)();
  ActualiserVueParente();
}

template <typename T>
TFrameListePrix<T>::TFrameListePrix(QWidget* AOwner, const TModeleListePrix<T>& Modele)
    : TFrameListeRessourcePrix(AOwner), FModele(Modele) {
  setObjectName(QLatin1String(Modele.Nom));
  CreerColonnesPrix(Modele.Titres, Modele.SousTitres, Modele.Largeurs, Modele.Nombre);
  // The list takes the table's sort column before it receives the table, so that the two agree
  // from the first display.
  FListeRessource->ColonneTri = TableAff.ColonneTri;
  FListeRessource->SetTable(&TableAff);
  // Named with its class because a virtual call made in a constructor does not reach a more
  // derived class: this is the version that runs here in any case.
  TFrameListePrix::Actualiser();
}

template <typename T>
TFrameListePrix<T>::~TFrameListePrix() {
  // TableAff is a member of this class and is destroyed before the base class part, so the list
  // has to let go of its pointer first.
  FListeRessource->SetTable(nullptr);
}

template <typename T>
void TFrameListePrix<T>::Actualiser() {
  RemplirAuJour(TableAff);
}

template <typename T>
void TFrameListePrix<T>::FListeRessourceSurTriChange(int Colonne) {
  const TKOVABase* B = BaseCourante();
  // A click on the current column changes nothing, as the order is not reversed. Otherwise the
  // rows held are sorted again and keep their selection, so nothing is copied back from the base.
  if (!B || Colonne == TableAff.ColonneTri) return;
  TableAff.SetColonneTri(*B, Colonne);
  FListeRessource->Actualiser();
  ActualiserBoutons();
}

// Copies the rows' selection into the model's own table. Modifier and the deletion read the
// selection there and not in the rows, so the two must agree before either runs.
template <typename T>
void TFrameListePrix<T>::ReporterSelection() {
  if (TKOVABase* B = BaseCourante()) FModele.Reporter(*B, TableAff);
}

template <typename T>
void TFrameListePrix<T>::SupprimerSelection() {
  // The deletion asks its questions itself and answers the number of items gone, which
  // ApresSuppression uses to decide on a refresh.
  if (TKOVABase* B = BaseCourante()) ApresSuppression(FModele.Supprimer(*B));
}

template <typename T>
void TFrameListePrix<T>::Ajouter() {
  AjouterArticle(FModele.Ajout);
}

// The member definitions are in this source file, so the three lists have to be instantiated here
// for other units to link with them.
template class TFrameListePrix<TTableAffSupplement>;
template class TFrameListePrix<TTableAffRepas>;
template class TFrameListePrix<TTableAffForfaitSejour>;

// --- supplements --------------------------------------------------------------------------------------------

TFrameListeSupplement::TFrameListeSupplement(QWidget* AOwner)
    : TFrameListePrix(AOwner, {"FrameListeSupplement", TitresSupplement, SousTitresSupplement, LargeursSupplement, 2,
                               &TFicheSaisieArticle::AjouterSupplement,
                               [](TKOVABase& B) {
                                 return SupprimerSelectionArticles(*B.TableSupplement, " suppléments",
                                                                   &TTableSupplement::SupprimerSupplement);
                               },
                               [](TKOVABase& B, const TTableAffSupplement& T) {
                                 // The model's selection is emptied first, or items deselected in
                                 // the list would remain selected there. The Id passed on is the
                                 // supplement's, not the row's own.
                                 B.TableSupplement->ViderSelection();
                                 for (int i = 0; i < T.NombreSelectionnes(); ++i)
                                   if (const TAffSupplement* L = T.LigneSelectionnee(i))
                                     B.TableSupplement->Selectionner(L->IdSupplement);
                               }}) {}

void TFrameListeSupplement::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = static_cast<const TAffSupplement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  // Red marks a supplement that its table would let go, that is, one not in use; the same rule
  // colours both columns.
  if (Colonne == 0)
    EcrireCellule(S, Rect, L->Nom, 0, !L->Utilise, false);
  else
    EcrireCellule(S, Rect, L->PrixTexte(TableAff.JourTarif), 1, !L->Utilise, false);
}

void TFrameListeSupplement::DoubleClic(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffSupplement* L = TableAff.Ligne(Ligne);
  TSupplement* S = L ? L->Supplement() : nullptr;
  if (!B || !S) return;
  // The price column opens the tariff of the shown day and leaves; any other column goes on to the
  // in-place editing of the name.
  if (Colonne == 1) {
    ModifierTarifDuJour(S->TarifDuJour(TableAff.JourTarif), B->TableTarifSupplement.get(), S->Nom);
    return;
  }
  // The two notifications work as a pair around the edit: this one goes out before the editor
  // opens, and SurApresEdition from the function given as Fin.
  if (SurAvantEdition) SurAvantEdition(this);
  // The supplement is found again by its Id: the rows may be made afresh
  // while the editor is open.
  const int32_t Id = S->Id;
  SaisirNom(
      Ligne, S->Nom,
      [this, Id](const std::string& Nom) {
        TKOVABase* Base = BaseCourante();
        TSupplement* Supplement = Base ? Base->TableSupplement->SupplementParId(Id) : nullptr;
        if (!Supplement) return;
        if (const TEcritureTexte R = Base->TableSupplement->Renommer(Supplement, Nom); R) {
          // A new name can move the row, so the rows are made again before the list is redrawn.
          TableAff.Remplir(*Base);
          FListeRessource->Actualiser();
          Base->SetModifie(false);
        } else if (!R.RefusDit) {
          AfficherErreur(MessageNomPrisRessource);
        }
      },
      [this] {
        if (SurApresEdition) SurApresEdition(this);
      });
}

// Works on the first supplement selected in the model's table, even when several are. The rename
// callback asks for that first selected one again instead of keeping the pointer taken before the
// dialog opened.
void TFrameListeSupplement::Modifier() {
  TKOVABase* B = BaseCourante();
  TSupplement* S = B ? B->TableSupplement->SupplementSelectionne(0) : nullptr;
  if (!S) return;
  TFicheListeTarifArticle F(FenetreActive());
  PreparerModification(F, S->Nom, S->Id, TRessource::LongueurNom, B->TableTarifSupplement.get(),
                       [this, B](const std::string& Nom) -> TEcritureTexte {
                         TSupplement* X = B->TableSupplement->SupplementSelectionne(0);
                         // An empty result counts as a refusal in the close check, so a supplement
                         // that has gone is not taken for one renamed.
                         if (!X) return {};
                         const TEcritureTexte R = B->TableSupplement->Renommer(X, Nom);
                         if (!R) return R;
                         Actualiser();
                         B->SetModifie(false);
                         return R;
                       });
  F.exec();
  ActualiserVueParente();
}

// --- meals -------------------------------------------------------------------------------------------------

TFrameListeRepas::TFrameListeRepas(QWidget* AOwner)
    : TFrameListePrix(
          AOwner,
          {"FrameListeRepas", TitresRepas, SousTitresRepas, LargeursRepas, 3, &TFicheSaisieArticle::AjouterRepas,
           [](TKOVABase& B) {
             return SupprimerSelectionArticles(*B.TableRepas, " repas", &TTableRepas::SupprimerRepas);
           },
           [](TKOVABase& B, const TTableAffRepas& T) {
             // As for supplements: emptied, then selected again by the meals' Ids.
             B.TableRepas->ViderSelection();
             for (int i = 0; i < T.NombreSelectionnes(); ++i)
               if (const TAffRepas* L = T.LigneSelectionnee(i)) B.TableRepas->Selectionner(L->IdRepas);
           }}) {}

void TFrameListeRepas::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = static_cast<const TAffRepas*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  // Three looks: a built-in meal is bold and never red, a meal in use is plain, and one that is
  // not in use is red.
  const bool Defaut = L->Integre != 0, Rouge = !Defaut && !L->Utilise;
  switch (Colonne) {
    case 0: EcrireCellule(S, Rect, L->TexteNom(), 0, Rouge, Defaut); break;
    case 1: EcrireCellule(S, Rect, L->Genre ? "enfant" : "adulte", 0, Rouge, Defaut); break;
    default: EcrireCellule(S, Rect, L->PrixTexte(TableAff.JourTarif), 1, Rouge, Defaut);
  }
}

void TFrameListeRepas::DoubleClic(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  TAffRepas* L = TableAff.Ligne(Ligne);
  TRepas* R = L ? L->Repas() : nullptr;
  if (!B || !R) return;
  if (Colonne == 2) {
    ModifierTarifDuJour(R->TarifDuJour(TableAff.JourTarif), B->TableTarifRepas.get(), R->Nom);
    return;
  }
  if (Colonne == 1) {
    // The kind of a built-in meal is fixed, so the user is told and the row is left as it is.
    if (L->Integre) {
      AfficherInformation(MessageDefautRessource);
      return;
    }
    // The top line is noted before the fill and scrolled back to after it, so the view stays in
    // place although the row itself may move when sorted on the kind.
    const int Haut = FListeRessource->LigneHaut;
    L->SetGenre(L->Genre == 0 ? 1 : 0);
    // Sorted on the kind, the row moves.
    TableAff.Remplir(*B);
    FListeRessource->Actualiser(false);
    FListeRessource->DefilerVers(Haut, FListeRessource->ColonneGauche);
    B->SetModifie(false);
    return;
  }
  if (SurAvantEdition) SurAvantEdition(this);
  SaisirNom(
      Ligne, L->Nom,
      [this, Ligne](const std::string& Nom) {
        // The row may have gone while the editor was open.
        TAffRepas* Repas = TableAff.Ligne(Ligne);
        if (!Repas) return;
        // TableAff.Renommer changes the meal, the row and the row's keys together, so only a
        // redraw is needed here, where the supplements list fills again.
        if (const TEcritureTexte R = TableAff.Renommer(Repas, Nom); R) {
          FListeRessource->Actualiser();
          if (TKOVABase* Base = BaseCourante()) Base->SetModifie(false);
        } else if (!R.RefusDit) {
          AfficherErreur(MessageNomPrisRessource);
        }
      },
      [this] {
        if (SurApresEdition) SurApresEdition(this);
      });
}

void TFrameListeRepas::Modifier() {
  TKOVABase* B = BaseCourante();
  TRepas* R = B ? B->TableRepas->RepasSelectionne(0) : nullptr;
  if (!R) return;
  TFicheListeTarifArticle F(FenetreActive());
  PreparerModification(F, R->Nom, R->Id, TRessource::LongueurNom, B->TableTarifRepas.get(),
                       [this, B](const std::string& Nom) -> TEcritureTexte {
                         TRepas* X = B->TableRepas->RepasSelectionne(0);
                         if (!X) return {};
                         const TEcritureTexte R = B->TableRepas->Renommer(X, Nom);
                         if (!R) return R;
                         Actualiser();
                         B->SetModifie(false);
                         return R;
                       });
  // A protected meal gets no options to choose from. For the others the order of the two calls
  // matters: the option's index is used as the kind itself, 0 for "adulte" and 1 for "enfant".
  if (!R->EstProtege()) {
    F.AjouterOption(QStringLiteral("adulte"));
    F.AjouterOption(QStringLiteral("enfant"));
  }
  F.SetOption(R->TypeRepas);
  F.SurOption = [this, B](QObject*, int Option) {
    TRepas* X = B->TableRepas->RepasSelectionne(0);
    // Choosing the kind the meal already has neither fills the list again nor marks the base
    // modified.
    if (!X || Option == X->TypeRepas) return;
    // Written through ChangerCle and not assigned directly, because the kind is a key of one of
    // the meals' indexes.
    X->ChangerCle(&TRepas::TypeRepas, static_cast<uint8_t>(Option));
    Actualiser();
    B->SetModifie(false);
  };
  F.exec();
  ActualiserVueParente();
}

// --- stay packages -----------------------------------------------------------------------------------------

TFrameListeForfaitSejour::TFrameListeForfaitSejour(QWidget* AOwner)
    : TFrameListePrix(AOwner, {"FrameListeForfaitSejour", TitresForfaitSejour, SousTitresForfaitSejour,
                               LargeursForfaitSejour, 4, &TFicheSaisieArticle::AjouterForfaitSejour,
                               [](TKOVABase& B) {
                                 return SupprimerSelectionArticles(*B.TableForfaitSejour, " forfaits",
                                                                   &TTableForfaitSejour::SupprimerForfait);
                               },
                               [](TKOVABase& B, const TTableAffForfaitSejour& T) {
                                 // Same transfer as for the other lists, with the packages' Ids.
                                 B.TableForfaitSejour->ViderSelection();
                                 for (int i = 0; i < T.NombreSelectionnes(); ++i)
                                   if (const TAffForfaitSejour* L = T.LigneSelectionnee(i))
                                     B.TableForfaitSejour->Selectionner(L->IdForfait);
                               }}) {}

void TFrameListeForfaitSejour::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = static_cast<const TAffForfaitSejour*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  if (Colonne == 0) {
    EcrireCellule(S, Rect, L->Libelle, 0, !L->Utilise, false);
  } else if (Colonne == 3) {
    EcrireCellule(S, Rect, L->PrixTexte(TableAff.JourTarif), 1, !L->Utilise, false);
  } else if (QPainter* P = S->Canvas()) {
    // The cell's background is painted first, since these two columns hold a picture and no text.
    P->fillRect(Rect, P->brush());
    // Column 1 is ticked for mode 0 and column 2 for mode 1. A package priced per night (mode 1)
    // gives 1 == 0 in column 1, a cross, and 1 == 1 in column 2, a tick.
    const bool Coche = L->Mode() == (Colonne == 1 ? 0 : 1);
    // The display form's pictures are used when it exists; otherwise the same ones are fetched by
    // name, so the screen can also be drawn on its own.
    const TFicheAffichage* A = TFicheAffichage::Instance();
    const QPixmap G = A ? (Coche ? A->GlyphCocheVerte : A->GlyphCroixRouge)
                        : GlypheProgramme(QString::fromLatin1(Coche ? "COCHE_VERTE" : "CROIX_ROUGE"));
    S->DessinerImage(G, CentrerImage(Rect, G.size()), false);
  }
}

void TFrameListeForfaitSejour::DoubleClic(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffForfaitSejour* L = TableAff.Ligne(Ligne);
  TForfaitSejour* F = L ? L->Forfait() : nullptr;
  if (!B || !F) return;
  // With only two ways of pricing, a double click in column 1 or 2 has the same effect: from
  // ParSejour, column 1 gives ParNuit because its tick is taken away, and column 2 gives ParNuit
  // because its tick is set. Column 0 falls through to the editing of the name.
  switch (Colonne) {
    case 3: ModifierTarifDuJour(F->Tarif(TableAff.JourTarif), B->TableTarifForfaitSejour.get(), F->Nom); return;
    case 1:
    case 2: {
      // Each column's tick switches the package to its pricing or back.
      if (Colonne == 1)
        F->FixerTarification(F->Tarification() == TForfaitSejour::ParSejour ? TForfaitSejour::ParNuit
                                                                            : TForfaitSejour::ParSejour);
      else
        F->FixerTarification(F->Tarification() == TForfaitSejour::ParNuit ? TForfaitSejour::ParSejour
                                                                          : TForfaitSejour::ParNuit);
      B->SetModifie(false);
      // As for the meals' kind, the scroll position is noted before the fill and restored after
      // the redraw.
      const int Haut = FListeRessource->LigneHaut;
      TableAff.Remplir();
      FListeRessource->Actualiser(false);
      FListeRessource->DefilerVers(Haut, FListeRessource->ColonneGauche);
      return;
    }
    default: break;
  }
  // The rows may be made afresh while the editor is open: the package is
  // found again by its Id, and left alone when it went.
  const int32_t Id = F->Id;
  SaisirNom(Ligne, F->Nom, [this, Id](const std::string& Nom) {
    TKOVABase* Base = BaseCourante();
    // Returns without a message when no base is open any more or the package has been deleted in
    // the meantime.
    TForfaitSejour* Forfait = Base ? Base->TableForfaitSejour->ForfaitParId(Id) : nullptr;
    if (!Forfait) return;
    if (const TEcritureTexte R = Base->TableForfaitSejour->Renommer(Forfait, Nom); R) {
      TableAff.Remplir();
      FListeRessource->Actualiser();
      Base->SetModifie(false);
    } else if (!R.RefusDit) {
      AfficherErreur(MessageNomPrisRessource);
    }
  });
}

void TFrameListeForfaitSejour::Modifier() {
  TKOVABase* B = BaseCourante();
  TForfaitSejour* P = B ? B->TableForfaitSejour->ForfaitSelectionne(0) : nullptr;
  if (!P) return;
  TFicheListeTarifArticle F(FenetreActive());
  PreparerModification(F, P->Nom, P->Id, TForfaitSejour::LongueurNom, B->TableTarifForfaitSejour.get(),
                       [B](const std::string& Nom) -> TEcritureTexte {
                         // Looked up at each call, as the callback can run several times while the
                         // dialog stays open after a refusal.
                         TForfaitSejour* X = B->TableForfaitSejour->ForfaitSelectionne(0);
                         if (!X) return {};
                         const TEcritureTexte R = B->TableForfaitSejour->Renommer(X, Nom);
                         if (!R) return R;
                         B->SetModifie(false);
                         ActualiserVueParente();
                         return R;
                       });
  // The order of the options is that of the modes, 0 per stay and 1 per night: the index is given
  // to FixerTarification unchanged, and SetOption receives the mode unchanged.
  F.AjouterOption(U8("séjour"));
  F.AjouterOption(U8("nuitée"));
  F.SetOption(P->Tarification());
  F.SurOption = [B](QObject*, int Option) {
    TForfaitSejour* X = B->TableForfaitSejour->ForfaitSelectionne(0);
    if (!X || Option == X->Tarification()) return;
    // FixerTarification can refuse; the base is then not marked and the view is not refreshed.
    if (!X->FixerTarification(static_cast<uint8_t>(Option))) return;
    B->SetModifie(false);
    ActualiserVueParente();
  };
  F.exec();
  ActualiserVueParente();
}

// --- TFrameAffichageListeRessource -------------------------------------------------------------------------

TFrameAffichageListeRessource::TFrameAffichageListeRessource(QWidget* AOwner, const char* Titre, int HauteurTitre)
    : QFrame(AOwner) {
  // Lays out what the three screens have in common: the title bar with its date field, the place
  // for the list, the side panel, hidden at first, and the information label. The list itself
  // comes later through Installer, and the sizes given here are provisional until Retailler runs.
  FondBlanc(this);

  PanelTitre = new QWidget(this);
  FondGris(PanelTitre);
  PanelTitre->setGeometry(0, 0, 400, HauteurTitre);
  LabelTitre = Libelle(PanelTitre, U8(Titre), 0, true);
  LabelTitre->adjustSize();
  LabelTitre->setGeometry(0, 0, LabelTitre->width(), HauteurTitre);

  DTPDateTarif = CreerChampDate(PanelTitre);
  QPalette Argent = DTPDateTarif->palette();
  Argent.setColor(QPalette::Base, QColor(192, 192, 192));
  DTPDateTarif->setPalette(Argent);
  // The field starts 5 pixels after the title and is centred in the bar: a bar 37 high puts it at
  // (37 - 22) / 2 = 7, one 22 high at 0.
  DTPDateTarif->setGeometry(LabelTitre->width() + 5, (HauteurTitre - 22) / 2, 126, 22);
  connect(DTPDateTarif, &QDateEdit::dateChanged, this, [this](const QDate&) { DTPDateTarifChange(); });

  PanelListeRessource = new QWidget(this);
  PanelAffichage = new QWidget(this);
  PanelAffichage->hide();
  LabelInfo = Libelle(this, U8(TexteInfo), 0, false);
  LabelInfo->adjustSize();
}

// Called from the constructors of the derived screens and not from this class's own, because it
// ends in Actualiser, which each screen defines. FrameListe must be set before that call, and so
// must everything else the screen's Actualiser uses.
void TFrameAffichageListeRessource::Installer(TFrameListeRessourcePrix* Liste) {
  ActualiserDate();
  FrameListe = Liste;
  Liste->setParent(PanelListeRessource);
  Liste->SurSelection = [this](QObject*) { ListeChangee(); };
  PanelListeRessource->resize(Liste->LargeurListe(), PanelListeRessource->height());
  Liste->show();
  Actualiser();
}

void TFrameAffichageListeRessource::ActualiserDate() {
  const TKOVABase* B = BaseCourante();
  // Setting the range or the date would otherwise send dateChanged, and DTPDateTarifChange would
  // take it for a choice by the user and store it on the main form.
  const QSignalBlocker Bloque(DTPDateTarif);
  // The range comes before the date, because the field holds its date within the range in force at
  // that moment.
  if (B) DTPDateTarif->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  DTPDateTarif->setDate(VersQDate(TFrameListeRessourcePrix::JourTarif()));
}

void TFrameAffichageListeRessource::DTPDateTarifChange() {
  TFicheMere* M = TFicheMere::Instance();
  const TJour Jour = DepuisQDate(DTPDateTarif->date());
  // An unchanged date stops here, which spares a refresh of the list and the panel. Without a main
  // form there is nowhere to keep the date, so the choice is not applied.
  if (!M || Jour == M->DateTarif) return;
  M->DateTarif = Jour;
  Actualiser();
}

int32_t TFrameAffichageListeRessource::LargeurListe() const { return FrameListe ? FrameListe->LargeurListe() : 0; }

// Shares the width between the list and the side panel, 4 pixels apart. With W = 800, a panel of
// 300 and a list of 600, 500 is less than 600, so the list shrinks to 496 and the panel runs from
// 500 to 800. A list of 400 keeps its width and the panel starts at 404. The list's width is never
// below 0, however narrow the window.
void TFrameAffichageListeRessource::Retailler() {
  const int W = width(), H = height(), HT = PanelTitre->height();
  const int t = GetLargeurTarif();
  int w = LargeurListe();
  if (W - t < w) w = W - t - 4;
  w = std::max(0, w);
  PanelTitre->setGeometry(0, 0, W, HT);
  if (PanelTitreDroite) PanelTitreDroite->setGeometry(std::max(0, W - 140), 0, 140, HT);
  PanelListeRessource->setGeometry(0, HT, w, std::max(0, H - HT));
  if (FrameListe) FrameListe->setGeometry(0, 0, w, PanelListeRessource->height());
  // Centred across the space to the right of the list, but over the full height, title bar
  // included.
  LabelInfo->move(w + (W - w - LabelInfo->width()) / 2, (H - LabelInfo->height()) / 2);
  PanelAffichage->setGeometry(w + 4, HT, t, std::max(0, H - HT));
}

void TFrameAffichageListeRessource::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  Retailler();
}

void TFrameAffichageListeRessource::ListeChangee() {
  Actualiser();
  Retailler();
}

// This method and the two after it leave the action to the list and then refresh the screen, since
// the selection, which may have changed, decides whether the side panel is shown.
void TFrameAffichageListeRessource::ToutSelectionner() {
  if (FrameListe) FrameListe->ToutSelectionner();
  Actualiser();
}

void TFrameAffichageListeRessource::ModifierSelection() {
  if (FrameListe) FrameListe->ModifierSelection();
  Actualiser();
}

void TFrameAffichageListeRessource::SupprimerSelection() {
  if (FrameListe) FrameListe->SupprimerSelection();
  Actualiser();
}

// --- the three screens -------------------------------------------------------------------------------------

TFrameAffichageListeSupplement::TFrameAffichageListeSupplement(QWidget* AOwner)
    : TFrameAffichageListeRessource(AOwner, " Liste des suppléments. Tarifs du : ", 22) {
  setObjectName(QStringLiteral("FrameAffichageListeSupplement"));
  Installer(new TFrameListeSupplement(PanelListeRessource));
}

int32_t TFrameAffichageListeSupplement::GetLargeurTarif() const {
  return FrameTarif ? FrameTarif->GetLargeurListe() : 0;
}

// The list is refreshed before its selection is counted, so that an item deleted meanwhile no
// longer keeps the panel open. The tariff frame is created at the first selection and then kept,
// its table being set only at that moment.
void TFrameAffichageListeSupplement::Actualiser() {
  PanelAffichage->hide();
  ActualiserDate();
  FrameListe->Actualiser();
  if (FrameListe->FListeRessource->Table->NombreSelectionnes() > 0) {
    if (!FrameTarif) {
      FrameTarif = new TFrameAffichageTarifSupplement(PanelAffichage);
      if (TKOVABase* B = BaseCourante()) FrameTarif->SetTableTarif(B->TableTarifSupplement.get());
      DockerEcran(FrameTarif, PanelAffichage);
    }
    FrameTarif->Actualiser();
    PanelAffichage->show();
  }
  // isVisibleTo looks at the panel's state relative to this frame. It gives the right answer even
  // while the screen itself is not yet shown, when isVisible would be false in either case.
  LabelInfo->setVisible(!PanelAffichage->isVisibleTo(this));
  Retailler();
}

TFrameAffichageListeRepas::TFrameAffichageListeRepas(QWidget* AOwner)
    : TFrameAffichageListeRessource(AOwner, " Liste des repas. Tarifs du : ", 22) {
  setObjectName(QStringLiteral("FrameAffichageListeRepas"));
  Installer(new TFrameListeRepas(PanelListeRessource));
}

int32_t TFrameAffichageListeRepas::GetLargeurTarif() const { return FrameTarif ? FrameTarif->GetLargeurListe() : 0; }

void TFrameAffichageListeRepas::Actualiser() {
  PanelAffichage->hide();
  ActualiserDate();
  FrameListe->Actualiser();
  // Same course as for the supplements: no tariff frame exists until a meal has been selected
  // once, and GetLargeurTarif gives 0 until then.
  if (FrameListe->FListeRessource->Table->NombreSelectionnes() > 0) {
    if (!FrameTarif) {
      FrameTarif = new TFrameAffichageTarifRepas(PanelAffichage);
      if (TKOVABase* B = BaseCourante()) FrameTarif->SetTableTarif(B->TableTarifRepas.get());
      DockerEcran(FrameTarif, PanelAffichage);
    }
    FrameTarif->Actualiser();
    PanelAffichage->show();
  }
  LabelInfo->setVisible(!PanelAffichage->isVisibleTo(this));
  Retailler();
}

TFrameAffichageListeForfaitSejour::TFrameAffichageListeForfaitSejour(QWidget* AOwner)
    : TFrameAffichageListeRessource(AOwner, " Forfait séjour. Tarifs du : ", 37) {
  setObjectName(QStringLiteral("FrameAffichageListeForfaitSejour"));
  // The panel and its two buttons are built before Installer, whose refresh already presses one of
  // them through SetDown.
  PanelBtnAffichage = new QWidget(PanelTitre);
  // Lets Retailler keep the panel against the right edge of the title bar, 140 wide. The buttons
  // fit in it: the second starts at 66 + 37 = 103 and ends at 139.
  PanelTitreDroite = PanelBtnAffichage;
  auto* Legende = Libelle(PanelBtnAffichage, QStringLiteral(" Afficher :"), 0, false);
  Legende->setGeometry(0, 0, 64, 37);
  const struct {
    TKOVASpeedButton* TFrameAffichageListeForfaitSejour::*Champ;
    const char* Glyphe;
    const char* Conseil;
  } Boutons[2] = {{&TFrameAffichageListeForfaitSejour::BtnAffTarif, "BMPARGENT", "Afficher les tarifs"},
                  {&TFrameAffichageListeForfaitSejour::BtnAffLien, "GERER_LISTE",
                   "Afficher les liens entre forfaits et hébergements"}};
  for (int Tag = 0; Tag < 2; ++Tag) {
    TKOVASpeedButton* B = BoutonListe(PanelBtnAffichage, {}, GlypheProgramme(QString::fromLatin1(Boutons[Tag].Glyphe)),
                                      U8(Boutons[Tag].Conseil));
    B->Tag = Tag;
    // The shared group index makes the two buttons a pair, of which the current view's is down.
    B->SetGroupIndex(1);
    B->setGeometry(66 + Tag * 37, 0, 36, 36);
    B->OnMouseUp = [this, Tag](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
      BtnAffichageMouseUp(Tag);
    };
    // The pointer to member stores each button in its own field, so the same loop can build both.
    // The tag is also the view's number: 0 tariffs, 1 links.
    this->*(Boutons[Tag].Champ) = B;
  }
  Installer(new TFrameListeForfaitSejour(PanelListeRessource));
}

TFrameAffichageListeForfaitSejour::~TFrameAffichageListeForfaitSejour() {
  // Either frame, or both, may be missing; deleting a null pointer does nothing.
  delete FrameTarif;
  delete FrameLien;
}

int32_t TFrameAffichageListeForfaitSejour::GetLargeurTarif() const {
  // AfficherVue keeps at most one of the two frames, so the order of the tests only matters for
  // the one that exists. With neither, the panel takes no width.
  if (FrameTarif) return FrameTarif->GetLargeurListe();
  if (FrameLien) return FrameLien->GetLargeurListe();
  return 0;
}

void TFrameAffichageListeForfaitSejour::LibererVues() {
  LibererPlusTard(FrameTarif);
  LibererPlusTard(FrameLien);
}

void TFrameAffichageListeForfaitSejour::AfficherVue() {
  TKOVABase* B = BaseCourante();
  // The frame of the view asked for is kept (with its bar's position); the
  // other one goes.
  if (VueForfaitAffichee() != 0) {
    // The creation tests rely on LibererPlusTard leaving the pointer null: coming back to a view
    // released earlier must build its frame again.
    LibererPlusTard(FrameTarif);
    if (!FrameLien) {
      FrameLien = new TFrameLienForfait(PanelAffichage);
      DockerEcran(FrameLien, PanelAffichage);
    }
    FrameLien->Actualiser();
  } else {
    LibererPlusTard(FrameLien);
    if (!FrameTarif) {
      FrameTarif = new TFrameAffichageTarifForfaitSejour(PanelAffichage);
      if (B) FrameTarif->SetTableTarif(B->TableTarifForfaitSejour.get());
      DockerEcran(FrameTarif, PanelAffichage);
    }
    FrameTarif->Actualiser();
  }
  PanelAffichage->show();
}

// The buttons are set from the stored view at each refresh, so a choice made elsewhere shows here
// too. Without a selection both side frames are released, unlike the other two screens, which keep
// their tariff frame hidden.
void TFrameAffichageListeForfaitSejour::Actualiser() {
  PanelAffichage->hide();
  ActualiserDate();
  const uint8_t Vue = VueForfaitAffichee();
  BtnAffTarif->SetDown(Vue == 0);
  BtnAffLien->SetDown(Vue != 0);
  FrameListe->Actualiser();
  if (FrameListe->FListeRessource->Table->NombreSelectionnes() > 0)
    AfficherVue();
  else
    LibererVues();
  LabelInfo->setVisible(!PanelAffichage->isVisibleTo(this));
  Retailler();
}

void TFrameAffichageListeForfaitSejour::BtnAffichageMouseUp(int Tag) {
  // A click on the view already shown only puts the buttons back in their state, without a
  // refresh.
  if (Tag == VueForfaitAffichee()) {
    BtnAffTarif->SetDown(Tag == 0);
    BtnAffLien->SetDown(Tag != 0);
    return;
  }
  // Stored before the refresh, because Actualiser reads the view back to choose the frame.
  ChoisirVueForfait(static_cast<uint8_t>(Tag));
  Actualiser();
}

// --- the views ---------------------------------------------------------------------------------------------

namespace {

// Describes one screen to the table of views. The functions given call the methods of the same
// name on the screen, so one template serves the three classes.
template <class TEcran>
void EnregistrerListeRessourcePrix(TTableVues& Table, int32_t Tag, QPointer<QWidget> TFicheAffichage::*Champ) {
  TEcranVue<TEcran> E;
  E.Tag = Tag;
  E.Montrer = [Champ](TEcran& F) {
    // The display form holds the list frame of the screen shown in the field given by Champ;
    // Liberer sets it back to null so that it does not point to a screen that was let go.
    if (TFicheAffichage* A = TFicheAffichage::Instance()) A->*Champ = F.FrameListe;
  };
  E.Liberer = [Champ](TEcran&) {
    if (TFicheAffichage* A = TFicheAffichage::Instance()) A->*Champ = nullptr;
  };
  E.Actualiser = [](TEcran& F) { F.Actualiser(); };
  E.Retailler = [](TEcran& F) { F.Retailler(); };
  E.ToutSelectionner = [](TEcran& F) { F.ToutSelectionner(); };
  E.ModifierSelection = [](TEcran& F) {
    F.ModifierSelection();
    return true;
  };
  E.SupprimerSelection = [](TEcran& F) { F.SupprimerSelection(); };
  // The width wanted is the list plus whatever side frame exists at the time, so it changes with
  // the selection.
  E.Largeur = [](TEcran& F) { return F.LargeurListe() + F.GetLargeurTarif(); };
  EnregistrerEcran(Table, std::move(E));
}

}  // namespace

// Each screen has its own tag and its own field of the display form, so showing or releasing one
// leaves the fields of the other two alone.
void EnregistrerListesRessourcePrix(TTableVues& Table) {
  EnregistrerListeRessourcePrix<TFrameAffichageListeSupplement>(Table, 30300000,
                                                                 &TFicheAffichage::FrameListeSupplement);
  EnregistrerListeRessourcePrix<TFrameAffichageListeRepas>(Table, 30400000, &TFicheAffichage::FrameListeRepas);
  EnregistrerListeRessourcePrix<TFrameAffichageListeForfaitSejour>(Table, 30500000,
                                                                    &TFicheAffichage::FrameListeForfaitSejour);
}
