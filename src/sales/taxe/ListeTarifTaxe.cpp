/*
 * Shows and edits the rate history of one tax in a modal window. The frame displays rows copied
 * from the rate table and itself handles switching, typing an amount and choosing accounts;
 * adding, changing and deleting go through callbacks to the window, which opens the entry forms.
 * Edits follow the same path: find the stored setting, ask the model whether it may change, apply,
 * then rebuild the rows with Actualiser. Since a rebuild replaces the rows and a modal window may
 * outlast a setting, settings are found again by Id after such a wait.
 */
#include "sales/taxe/ListeTarifTaxe.h"

#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/TaxeSejour.h"
#include "sales/taxe/SaisieTaxeSejour.h"
#include "shell/FicheAffichage.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/OutilsEcran.h"

const char* const MessageTarifTaxeUtilise = "Modification impossible.\r\nCe tarif est utilisé sur une facture validée.";
const char* const MessageTaxeUtilisee = "Modification impossible.\r\nCette taxe est utilisée sur une facture validée.";
const char* const MessageSuppressionTarif = "Suppression impossible. \r\nCe tarif est utilisé sur une facture validée.";
const char* const MessageTarifMemeJour = "Modification impossible.\r\nUn tarif de cette taxe commence déjà à cette date.";

namespace {

// Only these two positions are common to both kinds of tax; the columns after them depend on
// Forfaitaire and are worked out in DessinerCellule.
enum { ColActiveTarifTaxe = 0, ColDateTarifTaxe = 1 };

// Flat-rate: Active, Date, Montant, the two accounts. Percentage: Active,
// Date, rate, ceiling, the two accounts.
const char* const TitresForfaitTarifTaxe[] = {"Active", "Date", "Montant", "Comptabilité", "Comptabilité"};
// Entry i is the second heading line of column i, so each array must keep the length of its title
// array and the count, 5 or 6, passed in DessinerEntete.
const char* const SousTitresForfaitTarifTaxe[] = {"", "", "", "taxes collectées", "taxes à reverser"};
const char* const TitresPourcentTarifTaxe[] = {"Active", "Date", "Montant", "Plafond", "Comptabilité", "Comptabilité"};
const char* const SousTitresPourcentTarifTaxe[] = {"", "", "en %", "en numéraire", "taxes collectées",
                                                   "taxes à reverser"};

void MarquerModifieTarifTaxe() {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

}  // namespace

// --- the list ------------------------------------------------------------------------------------------

TFrameListeTarifTaxe::TFrameListeTarifTaxe(QWidget* AOwner) : TFrameListeRessource(AOwner), TableAffichage(nullptr) {
  BtnActiver = new TKOVASpeedButton(PanelBoutonListe);
  BtnActiver->SetCaption(QStringLiteral("Activer"));
  BtnActiver->SetFlat(true);
  BtnActiver->setFont(PoliceSaisie(13, true));
  BtnActiver->setGeometry(2, 1, 100, 22);
  // "Activer" takes the first place, 100 wide from x = 2, so the inherited buttons move along in
  // steps of 102: 104, 206 and 308.
  BtnAjouter->move(104, 1);
  BtnModifier->move(206, 1);
  BtnSupprimer->move(308, 1);
  SurClicBouton(BtnActiver, [this] { BasculerActivation(); });
  // The inherited callbacks report any mouse button; only a left click goes on to the window, and
  // only if it has set its handler.
  SurAjouter = [this](QObject*, Qt::MouseButton B) {
    if (B == Qt::LeftButton && SurAjouterTarif) SurAjouterTarif(this);
  };
  SurModifier = [this](QObject*, Qt::MouseButton B) {
    if (B == Qt::LeftButton && SurModifierTarif) SurModifierTarif(this);
  };
  SurSupprimer = [this](QObject*, Qt::MouseButton B) {
    if (B == Qt::LeftButton && SurSupprimerTarif) SurSupprimerTarif(this);
  };
  FListeRessource->GenreSelection = TKOVAListe::Sel_MonoLigne;
  FListeRessource->SetScrollBarStyle(sbsVertical);
  FListeRessource->SetTable(&TableAffichage);
  ActiverBoutons();
}

// TableAffichage is destroyed before the base class part that holds the list, so the list must let
// go of the table first.
TFrameListeTarifTaxe::~TFrameListeTarifTaxe() { FListeRessource->SetTable(nullptr); }

void TFrameListeTarifTaxe::PreparerForfaitaire(TTableTarifTaxeSejour* Tarifs, int32_t IdTaxe) {
  Preparer(Tarifs, IdTaxe, true);
}

void TFrameListeTarifTaxe::PreparerPourcentage(TTableTarifTaxeSejour* Tarifs, int32_t IdTaxe) {
  Preparer(Tarifs, IdTaxe, false);
}

// The tax and the rate table are written straight into the display table, because its setters
// would each refill it. The single Actualiser at the end fills it once, when the columns exist.
void TFrameListeTarifTaxe::Preparer(TTableTarifTaxeSejour* Tarifs, int32_t IdTaxe, bool AForfaitaire) {
  Forfaitaire = AForfaitaire;
  TableAffichage.IdTaxe = IdTaxe;
  TableAffichage.TableTarifs = Tarifs;
  TKOVAListe* L = FListeRessource;
  // Without this, preparing the frame a second time would append its columns to the earlier ones.
  L->SupprimerColonnes();
  auto Dessin = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); };
  auto Entete = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerEntete(S, R, C, Li); };
  auto Activer = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
    Continuer = false;
    BasculerActivation();
  };
  // The switch and the accounts run a command: Tab passes over them.
  MarquerColonneCommande(L, L->AjouterColonne(U8("Active"), QString(), 60, 60, 0, Entete, {}, Dessin, {}, {},
                                              Activer));
  L->AjouterColonne(U8("Date"), QString(), 70, 70, 0, Entete, {}, Dessin, {}, {}, {});
  if (AForfaitaire) {
    // The amount is edited in place and the accounts chosen from the chart.
    auto Montant = [this](TKOVAListe* S, const QRect& R, int, int Ligne, int, int, bool& Continuer) {
      Continuer = false;
      EditerMontant(S, R, Ligne);
    };
    // Makes one handler per account column. Collecte is captured by value, since the handler
    // outlives the call that creates it: true stands for the collected taxes, false for the taxes
    // to pay over.
    auto Compte = [this](bool Collecte) {
      return [this, Collecte](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        ChoisirCompte(Ligne, Collecte);
      };
    };
    L->AjouterColonne(U8("Montant"), U8("en numéraire"), 90, 90, 0, Entete, {}, Dessin, {}, {}, Montant);
    TColonne* Collectees = L->AjouterColonne(U8("Comptabilité"), U8("taxes collectées"), 220, 220, 0, Entete, {},
                                             Dessin, {}, {}, Compte(true));
    TColonne* AReverser = L->AjouterColonne(U8("Comptabilité"), U8("taxes à reverser"), 220, 220, 0, Entete, {},
                                            Dessin, {}, {}, Compte(false));
    MarquerColonneCommande(L, Collectees);
    MarquerColonneCommande(L, AReverser);
  } else {
    // The percentage columns get no click action: their figures and accounts are changed through
    // the entry form opened by "Modifier...".
    L->AjouterColonne(U8("Montant"), U8("en %"), 90, 90, 0, Entete, {}, Dessin, {}, {}, {});
    L->AjouterColonne(U8("Plafond"), U8("en numéraire"), 90, 90, 0, Entete, {}, Dessin, {}, {}, {});
    L->AjouterColonne(U8("Comptabilité"), U8("taxes collectées"), 220, 220, 0, Entete, {}, Dessin, {}, {}, {});
    L->AjouterColonne(U8("Comptabilité"), U8("taxes à reverser"), 220, 220, 0, Entete, {}, Dessin, {}, {}, {});
  }
  // The two heading lines are fixed rows, so data row 0 is grid row 2; LigneDonnees and
  // DessinerCellule add this count to reach the right row.
  L->SetNombreLignesFixes(2);
  Actualiser();
}

void TFrameListeTarifTaxe::Actualiser() {
  // Cleared before the refill, which empties the table the row belongs to; the pointer would
  // otherwise name a row that is gone. The loop below then takes the first selected row as the
  // current one.
  LigneCourante = nullptr;
  TableAffichage.Remplir();
  FListeRessource->Actualiser(true);
  // The grid's rows follow the table's selection (rows of settings
  // selected in the stored rate table).
  for (int r = FListeRessource->NombreLignesFixes(); r < FListeRessource->NombreLignes(); ++r) {
    TKOVAArticle* A = FListeRessource->ArticleLigne(r);
    if (A && TableAffichage.EstSelectionne(A->Id) && !LigneCourante) LigneCourante = static_cast<TAffTarifTaxe*>(A);
  }
  ActiverBoutons();
}

// Works in the opposite direction to Actualiser: here the grid's selection is copied into the
// display table, and the first selected row becomes the current one. Fixed or empty grid rows
// without an article are passed over.
void TFrameListeTarifTaxe::ReporterSelection() {
  TableAffichage.ViderSelection();
  LigneCourante = nullptr;
  for (int i = 0; i < FListeRessource->NombreLignesSelectionnees(); ++i) {
    auto* A = static_cast<TAffTarifTaxe*>(FListeRessource->ArticleLigne(FListeRessource->LigneSelection(i)));
    if (!A) continue;
    TableAffichage.Selectionner(A->Id);
    if (!LigneCourante) LigneCourante = A;
  }
  FListeRessource->update();
  ActiverBoutons();
}

// Switching, changing and deleting need exactly one selected row, while adding depends on the tax
// alone and stays available on an empty list.
void TFrameListeTarifTaxe::ActiverBoutons() {
  const bool Une = TableAffichage.NombreSelectionnes() == 1;
  BtnActiver->setEnabled(Une);
  BtnModifier->setEnabled(Une);
  BtnSupprimer->setEnabled(Une);
  BtnAjouter->setEnabled(true);
}

TTarifTaxeSejour* TFrameListeTarifTaxe::TarifCourant() const { return LigneCourante ? LigneCourante->Tarif() : nullptr; }

// Takes a row number counted from the first data row, as the cell handlers receive it, and returns
// null when the grid has no article there.
TAffTarifTaxe* TFrameListeTarifTaxe::LigneDonnees(int Ligne) const {
  return static_cast<TAffTarifTaxe*>(FListeRessource->ArticleLigne(Ligne + FListeRessource->NombreLignesFixes()));
}

void TFrameListeTarifTaxe::BasculerActivation() {
  TTarifTaxeSejour* Tarif = TarifCourant();
  TTableTarifTaxeSejour* Tarifs = TableAffichage.TableTarifs;
  if (!Tarif || !Tarifs) return;
  TTableTaxeSejour* Taxes = Tarifs->TableTaxe;
  // A missing tax table also leaves Taxe null, so the test of Taxe below protects the calls
  // through Taxes too. That test must stay ahead of PeutReprendreDepuis in the condition.
  TTaxeSejour* Taxe = Taxes ? Taxes->ChercherParId(Tarif->IdTaxe()) : nullptr;
  const bool Allumer = Tarif->Appliquee() == 0;
  // Switched on, the setting ends the other kind of tax from its start
  // day: refused when that kind holds validated nights from then on.
  if (!Tarifs->PeutModifier(Tarif) || !Taxe || !Taxes->PeutReprendreDepuis(Taxe->IdHebergement, Tarif->Debut(), Allumer)) {
    AfficherAvertissement(MessageTarifTaxeUtilise);
    return;
  }
  if (!Tarifs->SetAppliquee(Tarif, Allumer ? 1 : 0)) return;
  // Comes after the flag is stored and before the rows are rebuilt, so that the list shows the
  // final state.
  Taxes->ReprendreDepuis(Taxe, Tarif->Debut());
  Actualiser();
  MarquerModifieTarifTaxe();
}

void TFrameListeTarifTaxe::EditerMontant(TKOVAListe* S, const QRect& R, int Ligne) {
  TAffTarifTaxe* L = LigneDonnees(Ligne);
  TTarifTaxeSejour* Tarif = L ? L->Tarif() : nullptr;
  TTableTarifTaxeSejour* Tarifs = TableAffichage.TableTarifs;
  if (!Tarif || !Tarifs) return;
  // Asked before the editor opens, so that nobody types an amount that is bound to be refused.
  // SetMontantForfait can still refuse when the text is applied, hence the second warning.
  if (!Tarifs->PeutModifier(Tarif)) {
    AfficherAvertissement(MessageTarifTaxeUtilise);
    return;
  }
  // Paired with SurFinEdition in the closing callback: the window takes Esc from its button in
  // between, so that Esc ends the edit and not the window.
  if (SurDebutEdition) SurDebutEdition(S);
  auto* F = dynamic_cast<TTarifTaxeSejourForfaitaire*>(Tarif);
  const int32_t IdTarif = Tarif->Id;
  S->SaisirTexte(
      R, U8(FormaterMontant(F ? F->Montant() : 0)), true, QString(),
      [this, IdTarif](const QString& Texte) {
        int32_t Valeur = 0;
        // The setting again: it may have gone while the editor was open.
        TTableTarifTaxeSejour* Table = TableAffichage.TableTarifs;
        auto* Forfait = dynamic_cast<TTarifTaxeSejourForfaitaire*>(Table ? Table->TarifParId(IdTarif) : nullptr);
        // Text that cannot be read as an amount, or that gives the stored value, changes nothing
        // and shows no message: with 150 stored, typing 150 again causes no write and no refill.
        if (Forfait && LireCentimesTaxeSejour(DepuisQString(Texte), Valeur) && Valeur != Forfait->Montant()) {
          if (Table->SetMontantForfait(Forfait, Valeur)) {
            Actualiser();
            MarquerModifieTarifTaxe();
          } else {
            AfficherAvertissement(MessageTarifTaxeUtilise);
          }
        }
      },
      [this, S] {
        if (SurFinEdition) SurFinEdition(S);
      });
}

void TFrameListeTarifTaxe::ChoisirCompte(int Ligne, bool Collecte) {
  TAffTarifTaxe* L = LigneDonnees(Ligne);
  TTarifTaxeSejour* Tarif = L ? L->Tarif() : nullptr;
  TTableTarifTaxeSejour* Tarifs = TableAffichage.TableTarifs;
  TKOVABase* B = BaseCourante();
  if (!Tarif || !Tarifs || !B) return;
  const int32_t IdTarif = Tarif->Id;
  // The account list communicates through the selection of the shared account table: the current
  // account is selected beforehand, and the choice is read back from the same selection
  // afterwards.
  B->TableCompte->ViderSelection();
  if (TCompte* Actuel = Collecte ? Tarif->CompteCollecte() : Tarif->CompteAReverser())
    B->TableCompte->SelectionnerSeul(Actuel->Id);
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // Tested before Valide, because accounts may have been edited in the list even if no choice was
  // confirmed.
  if (Modifie) MarquerModifieTarifTaxe();
  TCompte* Choisi = B->TableCompte->CompteSelectionne(0);
  // The setting is looked up again by Id, as it may have gone while the account list was open.
  Tarif = Tarifs->TarifParId(IdTarif);
  if (!Valide || !Choisi || !Tarif) return;
  if (Collecte)
    Tarifs->SetCompteCollecte(Tarif, Choisi);
  else
    Tarifs->SetCompteAReverser(Tarif, Choisi);
  Actualiser();
  MarquerModifieTarifTaxe();
}

void TFrameListeTarifTaxe::DessinerEntete(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  if (Forfaitaire)
    DessinerEnteteDeuxLignes(S, R, Colonne, Ligne, TitresForfaitTarifTaxe, SousTitresForfaitTarifTaxe, 5);
  else
    DessinerEnteteDeuxLignes(S, R, Colonne, Ligne, TitresPourcentTarifTaxe, SousTitresPourcentTarifTaxe, 6);
}

void TFrameListeTarifTaxe::DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  const TAffTarifTaxe* L = static_cast<const TAffTarifTaxe*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  if (Colonne == ColActiveTarifTaxe) {
    if (L->Active)
      DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
    else
      DessinerGlyphe(S, R, &TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
    return;
  }
  if (Colonne == ColDateTarifTaxe) {
    S->EcrireTexte(VersQString(L->TexteDate), R, 0, 1, true);
    return;
  }
  // A setting that is switched off shows a dash in all remaining columns; the switch and the date
  // are drawn above this test and so appear in either case.
  if (!L->Active) {
    S->EcrireTexte(QStringLiteral("-"), R, 2, 1, true);
    return;
  }
  // Brings the account columns of both kinds to 0 and 1: flat-rate columns 3 and 4, percentage
  // columns 4 and 5. The figure columns come out negative, -1 for the flat amount, -2 and -1 for
  // rate and ceiling, and fall through to the last two lines.
  const int Compte = Forfaitaire ? Colonne - 3 : Colonne - 4;
  if (Compte == 0) return S->EcrireTexte(VersQString(L->TexteCompteCollecte), R, 0, 1, true);
  if (Compte == 1) return S->EcrireTexte(VersQString(L->TexteCompteReversion), R, 0, 1, true);
  if (Forfaitaire) return S->EcrireTexte(VersQString(L->TexteMontant()), R, 1, 1, true);
  S->EcrireTexte(VersQString(Colonne == 2 ? L->TexteTaux() : L->TextePlafond()), R, 1, 1, true);
}

// --- the window ------------------------------------------------------------------------------------------

TFicheListeTarifTaxe::TFicheListeTarifTaxe(QWidget* AOwner) : TFicheFermer(AOwner) {
  setWindowTitle(QStringLiteral("Evolution des tarifs"));
  FrameListe = new TFrameListeTarifTaxe(this);
  // The list takes the room above the close panel.
  auto* V = static_cast<QVBoxLayout*>(layout());
  // Item 0 is the stretch that the TFicheFermer constructor puts first; takeAt hands over its
  // ownership, so it has to be deleted here. This relies on the base layout keeping that order.
  delete V->takeAt(0);
  V->insertWidget(0, FrameListe, 1);
  FrameListe->SurDebutEdition = [this](QObject*) { InterdireEchap(); };
  FrameListe->SurFinEdition = [this](QObject*) { AutoriserEchap(); };
}

void TFicheListeTarifTaxe::Ouvrir(TTableTarifTaxeSejour* Tarifs, TTaxeSejour* ATaxe, bool AForfaitaire) {
  TableTarifs = Tarifs;
  Taxe = ATaxe;
  Forfaitaire = AForfaitaire;
  // Without a rate table or a tax the handlers stay as they were and no columns are built. The
  // window is only prepared here; ShowModal is a separate call.
  if (Tarifs && ATaxe) {
    FrameListe->SurAjouterTarif = [this](QObject*) { AjouterTarif(); };
    FrameListe->SurModifierTarif = [this](QObject*) { ModifierTarif(); };
    FrameListe->SurSupprimerTarif = [this](QObject*) { SupprimerTarif(); };
    if (AForfaitaire)
      FrameListe->PreparerForfaitaire(Tarifs, ATaxe->Id);
    else
      FrameListe->PreparerPourcentage(Tarifs, ATaxe->Id);
  }
  resize(std::max(FrameListe->LargeurListe(), 410), height());
}

void TFicheListeTarifTaxe::OuvrirForfaitaire(TTableTarifTaxeSejour* Tarifs, TTaxeSejour* ATaxe) {
  Ouvrir(Tarifs, ATaxe, true);
}

void TFicheListeTarifTaxe::OuvrirPourcentage(TTableTarifTaxeSejour* Tarifs, TTaxeSejour* ATaxe) {
  Ouvrir(Tarifs, ATaxe, false);
}

void TFicheListeTarifTaxe::AjouterTarif() {
  TTableTaxeSejour* Taxes = TableTarifs ? TableTarifs->TableTaxe : nullptr;
  TKOVABase* B = BaseCourante();
  if (!Taxe || !Taxes || !B) return;
  // As on the unit's tax screen: from the day after the unit's last locked
  // night.
  const TJour Minimum = B->TableHebergement->DernierJourTaxeVerrouille(Taxe->IdHebergement) + 1;
  std::unique_ptr<TFicheSaisieTaxeSejour> F;
  if (Forfaitaire)
    F = std::make_unique<TFicheSaisieTaxeForfaitaire>(this);
  else
    F = std::make_unique<TFicheSaisieTaxePourcentage>(this);
  F->SetDateMinimum(Minimum);
  // Proposes today unless the unit is locked further: locked up to day 20, the minimum is 21, so
  // on day 15 the form proposes 21; locked up to day 5, it proposes 15.
  F->SetDateActivation(std::max(Minimum, Aujourdhui()));
  if (F->ShowModal() != mrOK) return;
  const TJour Debut = F->DateActivation;
  // The reasons for refusal are checked before anything is created, so that each can have its own
  // message.
  switch (Taxes->RefusNouveauTarif(Taxe, Taxe->IdHebergement, Debut)) {
    case TTableTaxeSejour::RefusMemeJour: AfficherAvertissement(MessageTarifMemeJour); return;
    case TTableTaxeSejour::RefusVerrou: AfficherAvertissement(MessageTaxeUtilisee); return;
    default: break;
  }
  // Accounts are passed on as Ids, with 0 for none.
  const int32_t Collecte = F->CompteCollecte() ? F->CompteCollecte()->Id : 0;
  const int32_t Reversion = F->CompteReversion() ? F->CompteReversion()->Id : 0;
  TTarifTaxeSejour* Cree = nullptr;
  // The type of the form decides which table creates the setting. A flat-rate one is addressed by
  // unit and guest status, a percentage one by unit alone. If the casts do not match or the table
  // refuses, Cree stays null and the list is left untouched.
  if (auto* Forfait = dynamic_cast<TFicheSaisieTaxeForfaitaire*>(F.get())) {
    auto* T = dynamic_cast<TTaxeSejourForfaitaire*>(Taxe);
    auto* Table = dynamic_cast<TTableTaxeSejourForfaitaire*>(Taxes);
    if (T && Table)
      Cree = Table->CreerTarifHebergement(T->IdHebergement, T->IdStatut, F->Active, Collecte, Reversion,
                                          Forfait->Montant, Debut);
  } else if (auto* Pourcent = dynamic_cast<TFicheSaisieTaxePourcentage*>(F.get())) {
    if (auto* Table = dynamic_cast<TTableTaxeSejourPourcentage*>(Taxes))
      Cree = Table->CreerTarifHebergement(Taxe->IdHebergement, F->Active, Collecte, Reversion, Pourcent->Taux,
                                          Pourcent->Plafond, Debut);
  }
  if (!Cree) return;
  FrameListe->Actualiser();
  MarquerModifieTarifTaxe();
}

void TFicheListeTarifTaxe::ModifierTarif() {
  TTarifTaxeSejour* Tarif = FrameListe->TarifCourant();
  TTableTaxeSejour* Taxes = TableTarifs ? TableTarifs->TableTaxe : nullptr;
  TTaxeSejour* T = Tarif && Taxes ? Taxes->ChercherParId(Tarif->IdTaxe()) : nullptr;
  if (!Tarif || !T) return;
  const TJour L = Taxes->DebutTaxe(T->Id);
  std::unique_ptr<TFicheSaisieTaxeSejour> F;
  // The setting's own type picks the form, not the window's Forfaitaire flag, so that the
  // prefilled figures fit the fields.
  if (auto* Forfait = dynamic_cast<TTarifTaxeSejourForfaitaire*>(Tarif)) {
    auto G = std::make_unique<TFicheSaisieTaxeForfaitaire>(this);
    G->SetMontant(Forfait->Montant());
    F = std::move(G);
  } else if (auto* Pourcent = dynamic_cast<TTarifTaxeSejourPourcentage*>(Tarif)) {
    auto G = std::make_unique<TFicheSaisieTaxePourcentage>(this);
    G->SetTaux(Pourcent->Taux());
    G->SetPlafond(Pourcent->Plafond());
    F = std::move(G);
  } else {
    return;
  }
  // The earliest day allowed is the one after the tax's start, unless the setting already begins
  // sooner: with a start at 100, a setting of day 130 may go back to 101, while the one of day 100
  // can keep its own day.
  F->SetDateMinimum(std::min(L + 1, Tarif->Debut()));
  F->SetActive(Tarif->Appliquee());
  F->SetCompteCollecte(Tarif->CompteCollecte());
  F->SetCompteReversion(Tarif->CompteAReverser());
  F->SetDateActivation(Tarif->Debut());
  const int32_t IdTarif = Tarif->Id;
  if (F->ShowModal() != mrOK) return;
  // The pointer from before the form is not reused; a setting that has gone in the meantime ends
  // the change silently.
  Tarif = TableTarifs->TarifParId(IdTarif);
  if (!Tarif) return;
  // Every result other than ModificationFaite is shown with the same warning, and the list is not
  // rebuilt.
  if (AppliquerFicheTaxeSejour(*Taxes, *T, *Tarif, *F) == ModificationFaite) {
    FrameListe->Actualiser();
    MarquerModifieTarifTaxe();
  } else {
    AfficherAvertissement(MessageTarifTaxeUtilise);
  }
}

void TFicheListeTarifTaxe::SupprimerTarif() {
  TTarifTaxeSejour* Tarif = FrameListe->TarifCourant();
  TTableTaxeSejour* Taxes = TableTarifs ? TableTarifs->TableTaxe : nullptr;
  TTaxeSejour* T = Tarif && Taxes ? Taxes->ChercherParId(Tarif->IdTaxe()) : nullptr;
  if (!Tarif || !T) return;
  // Copied now because the day is still needed after Supprimer, when Tarif may no longer be valid.
  const TJour Debut = Tarif->Debut();
  // The setting that covers its days once it is gone: the one before (or,
  // for a percentage tax without one, the one after, which takes its start
  // day); when that one applies, the tax takes over the unit from then on.
  const TTarifTaxeSejour* Avant = Debut > 0 ? T->TarifDuJour(Debut - 1) : nullptr;
  // With percentage settings at days 100 and 130, deleting 130 leaves the one of day 100 in
  // charge, and deleting 100 hands over to the one of day 130. A flat-rate tax has no such
  // successor: without an earlier setting, Appliquera is false.
  const TTarifTaxeSejour* Relais = Avant ? Avant : (Forfaitaire ? nullptr : TableTarifs->TarifSuivant(Tarif));
  const bool Appliquera = Relais && Relais->Appliquee();
  // The table's own test comes with the deletion (a percentage setting's
  // successor takes its start day there).
  TKOVAArticle* A = Tarif;
  // The takeover is checked first: the || stops there on a refusal, so the setting is deleted only
  // when both the tax table and the rate table agree.
  if (!Taxes->PeutReprendreDepuis(T->IdHebergement, Debut, Appliquera) || !TableTarifs->Supprimer(A)) {
    AfficherAvertissement(MessageSuppressionTarif);
    return;
  }
  // Must follow the deletion, so that the tax is carried on from that day with the settings that
  // remain.
  Taxes->ReprendreDepuis(T, Debut);
  FrameListe->Actualiser();
  MarquerModifieTarifTaxe();
}
