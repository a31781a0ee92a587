/*
 * Lets the user view and edit a unit's tourist taxes for one day in two grids, percentage and
 * flat-rate, that share the same code, with the flag Forfait choosing between them. Each grid
 * paints rows from a display table held by the frame, while commands act on the tax tables of the
 * open base. Selection copies the grid's selected row into the stored table, where Modifier,
 * Supprimer and ListeTarifs look for it. After a change the display tables are filled again by
 * Actualiser, then ActualiserListe recomputes widths, repaints and resets the buttons. Columns
 * must exist before any of this, so the constructor has them built first.
 */
#include "sales/taxe/SaisieHebergementTaxe.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/TaxeSejour.h"
#include "sales/taxe/FrameListeTaxe.h"
#include "sales/taxe/ListeTarifTaxe.h"
#include "sales/taxe/SaisieTaxeSejour.h"
#include "shell/FicheAffichage.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieDate.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagTaxeHebergement = 30102000;
constexpr const char* QuestionSuppressionTaxe = "Souhaitez vous supprimer la sélection ?";

// Each title array runs parallel to its subtitle array, six entries indexed by column number.
// Preparer, the heading painter and the two width measures use the same indexes, so moving a
// column means changing all of them.
const char* const TitresForfaitHebergementTaxe[] = {"Active", "Date", "Statut", "Montant", "Comptabilité",
                                                    "Comptabilité"};
const char* const SousTitresForfaitHebergementTaxe[] = {"", "", "de l'hôte", "en numéraire", "taxes collectées",
                                                        "taxes à reverser"};
const char* const TitresPourcentHebergementTaxe[] = {"Active", "Date", "Montant", "Plafond", "Comptabilité",
                                                     "Comptabilité"};
const char* const SousTitresPourcentHebergementTaxe[] = {"", "", "en %", "en numéraire", "taxes collectées",
                                                         "taxes à reverser"};

// The colour is set on a copy of the label's palette and given back to this label alone, so the
// panel and its other children keep theirs.
QLabel* TitreGrisHebergementTaxe(QWidget* Parent, const QString& Texte, bool Gras) {
  QLabel* L = Libelle(Parent, Texte, 13, Gras);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  L->setPalette(P);
  return L;
}

}  // namespace

// 570 is the sum of the other columns (60 + 70 + 220 + 220), and 750 adds two amount columns of
// 90. With a border of 2, a frame of 1000 gives (1000 - 4 - 570) / 2 = 213 to each; at 754 or less
// the result stays at 90.
int TFrameSaisieHebergementTaxe::LargeurColonneMontant(int Largeur, int Bordure) {
  return 2 * Bordure + 750 < Largeur ? (Largeur - 2 * Bordure - 570) / 2 : 90;
}

// Inverse of LargeurColonneMontant from 90 upwards: 213 with a border of 2 gives 4 + 570 + 426 =
// 1000. The constant 570 must stay the same in both.
int TFrameSaisieHebergementTaxe::LargeurPourColonneMontant(int Colonne, int Bordure) {
  return 2 * Bordure + 570 + 2 * Colonne;
}

namespace {

// The widest of the texts a column writes: the titles in the grid's font
// in bold, the rows' texts in its font; EcrireTexte keeps two pixels on
// each side, and the grid line takes one.
int BesoinColonneTaxe(const TKOVAListe& L, std::initializer_list<const char*> Titres,
                      const std::vector<std::string>& Textes) {
  constexpr int Marges = 5;
  QFont Gras = L.font();
  Gras.setBold(true);
  std::vector<QString> EnTete, Lignes;
  for (const char* T : Titres) EnTete.push_back(U8(T));
  for (const std::string& T : Textes) Lignes.push_back(VersQString(T));
  return std::max({Marges, LargeurColonneTextes({QFontMetrics(Gras)}, EnTete, Marges),
                   LargeurColonneTextes({QFontMetrics(L.font())}, Lignes, Marges)});
}

}  // namespace

// Goes through the display table, not the grid, so the answer is right as soon as the table is
// filled. Columns 2 and 3 get one common width, hence rates and ceilings are measured together for
// the percentage list.
int TFrameSaisieHebergementTaxe::BesoinColonneMontant(bool Forfait) const {
  std::vector<std::string> Textes;
  const TAffTableTaxe& T = Forfait ? static_cast<const TAffTableTaxe&>(TableForfaitaire) : TablePourcent;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffTaxeHebergement* Ligne = T.Ligne(i);
    // A tax that is switched off is painted as a dash, so its amounts must not widen the column.
    if (!Ligne || !Ligne->Appliquee) continue;
    if (Forfait) {
      Textes.push_back(static_cast<const TAffTaxeForfaitaire*>(Ligne)->MontantTexte);
    } else {
      const auto* P = static_cast<const TAffTaxePourcent*>(Ligne);
      Textes.push_back(P->TauxTexte);
      Textes.push_back(P->PlafondTexte);
    }
  }
  if (Forfait)
    return BesoinColonneTaxe(*Liste(true)->FListeRessource,
                             {TitresForfaitHebergementTaxe[3], SousTitresForfaitHebergementTaxe[3]}, Textes);
  return BesoinColonneTaxe(*Liste(false)->FListeRessource,
                           {TitresPourcentHebergementTaxe[2], SousTitresPourcentHebergementTaxe[2],
                            TitresPourcentHebergementTaxe[3], SousTitresPourcentHebergementTaxe[3]},
                           Textes);
}

// Both account columns get the same width, so the texts of both accounts go into one measure.
// Titres[5] is left out because it equals Titres[4]; if the two titles ever differ, it has to be
// added.
int TFrameSaisieHebergementTaxe::BesoinColonneCompte(bool Forfait) const {
  std::vector<std::string> Textes;
  const TAffTableTaxe& T = Forfait ? static_cast<const TAffTableTaxe&>(TableForfaitaire) : TablePourcent;
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TAffTaxeHebergement* Ligne = T.Ligne(i); Ligne && Ligne->Appliquee) {
      Textes.push_back(Ligne->TexteCompteCollecte);
      Textes.push_back(Ligne->TexteCompteAReverser);
    }
  const char* const* Titres = Forfait ? TitresForfaitHebergementTaxe : TitresPourcentHebergementTaxe;
  const char* const* SousTitres = Forfait ? SousTitresForfaitHebergementTaxe : SousTitresPourcentHebergementTaxe;
  return BesoinColonneTaxe(*Liste(Forfait)->FListeRessource, {Titres[4], SousTitres[4], SousTitres[5]}, Textes);
}

// Builds the date bar, then both lists, then connects each list's events to the shared commands.
// The order matters: resizing and date changes reach both lists through Liste, whose pointers are
// null until the lists are created.
TFrameSaisieHebergementTaxe::TFrameSaisieHebergementTaxe(QWidget* AOwner)
    : QFrame(AOwner), TableForfaitaire(nullptr), TablePourcent(nullptr) {
  FondBlanc(this);
  Date = Aujourdhui();

  PanelTitre = new QWidget(this);
  LabelTitre = TitreGrisHebergementTaxe(PanelTitre, QStringLiteral("Taxes de séjour au "), true);
  LabelTitre->move(4, 4);
  LabelTitre->adjustSize();
  DateTimePicker1 = CreerChampDate(PanelTitre);
  DateTimePicker1->setGeometry(LabelTitre->x() + LabelTitre->width() + 4, 1, 100, 24);
  if (TKOVABase* B = BaseCourante())
    DateTimePicker1->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  DateTimePicker1->setDate(VersQDate(Date));
  // Connected after the range and the first date are set, so that these do not call
  // DateTimePicker1Change while the lists do not exist yet.
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this](const QDate&) { DateTimePicker1Change(); });

  PanelTaxePourcentage = new QWidget(this);
  PanelTitrePourcent = TitreGrisHebergementTaxe(PanelTaxePourcentage, QStringLiteral(" En pourcentage :"), false);
  ListePourcent = new TFrameListeTaxe(PanelTaxePourcentage);
  PanelTaxesForfaitaires = new QWidget(this);
  PanelTitreForfaitaire = TitreGrisHebergementTaxe(PanelTaxesForfaitaires, QStringLiteral(" Forfaitaires :"), false);
  ListeForfaitaire = new TFrameListeTaxe(PanelTaxesForfaitaires);

  for (bool Forfait : {true, false}) {
    TFrameListeTaxe* L = Liste(Forfait);
    // Preparer is reached only through this notification, so it must be assigned before
    // DeclencherEvenement is called below. Forfait is captured by value, which gives each list its
    // own copy of the loop's flag.
    L->SurNotification = [this, Forfait](QObject*) { Preparer(Forfait); };
    L->SurAjouter = [this, Forfait](QObject*, Qt::MouseButton B) {
      if (B == Qt::LeftButton) Ajouter(Forfait);
    };
    L->SurModifier = [this, Forfait](QObject*, Qt::MouseButton B) {
      if (B == Qt::LeftButton) Modifier(Forfait);
    };
    L->SurSupprimer = [this, Forfait](QObject*, Qt::MouseButton B) {
      if (B == Qt::LeftButton) Supprimer(Forfait);
    };
    L->SurSelection = [this, Forfait](QObject*) { Selection(Forfait); };
    L->SurListeTarif = [this, Forfait](QObject*, Qt::MouseButton B) {
      if (B == Qt::LeftButton) ListeTarifs(Forfait);
    };
    L->DeclencherEvenement();
    ActiverBoutons(Forfait);
  }
  // Comes last because the resize leads to FrameResize, which places both panels and sizes the
  // columns of both lists.
  resize(1000, 600);
}

// The display tables are members and die right after this body, while the lists are child widgets
// that Qt deletes later, in the base class destructor. Detaching the tables here keeps the lists
// from holding pointers to destroyed objects.
TFrameSaisieHebergementTaxe::~TFrameSaisieHebergementTaxe() {
  ListeForfaitaire->FListeRessource->SetTable(nullptr);
  ListePourcent->FListeRessource->SetTable(nullptr);
}

// Returns a pointer owned by the open base, or null when no base is open. It is fetched again for
// each command rather than kept in the frame, since the base may have changed in between.
TTableTaxeSejour* TFrameSaisieHebergementTaxe::TaxesStockees(bool Forfait) const {
  TKOVABase* B = BaseCourante();
  if (!B) return nullptr;
  return Forfait ? static_cast<TTableTaxeSejour*>(B->TableTaxeSejourForfaitaire.get())
                 : B->TableTaxeSejourPourcentage.get();
}

// Rebuilds the columns from nothing, so it can run more than once without doubling them. The table
// is attached last, when the columns and the fixed rows that its data rows rely on are in place.
void TFrameSaisieHebergementTaxe::Preparer(bool Forfait) {
  TKOVAListe* L = Liste(Forfait)->FListeRessource;
  L->SupprimerColonnes();
  L->SetScrollBarStyle(sbsVertical);
  const char* const* Titres = Forfait ? TitresForfaitHebergementTaxe : TitresPourcentHebergementTaxe;
  const char* const* SousTitres = Forfait ? SousTitresForfaitHebergementTaxe : SousTitresPourcentHebergementTaxe;
  auto Entete = [Titres, SousTitres](TKOVAListe* S, const QRect& R, int C, int Li) {
    DessinerEnteteDeuxLignes(S, R, C, Li, Titres, SousTitres, 6);
  };
  auto Dessin = [this, Forfait](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(Forfait, S, R, C, Li); };
  auto Activer = [this, Forfait](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
    Continuer = false;
    BasculerActivation(Forfait, Ligne);
  };
  auto Valeur = [this, Forfait](TKOVAListe* S, const QRect& R, int Colonne, int Ligne, int, int, bool& Continuer) {
    Continuer = false;
    EditerValeur(Forfait, S, R, Colonne, Ligne);
  };
  auto Compte = [this, Forfait](bool Collecte) {
    return [this, Forfait, Collecte](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
      Continuer = false;
      ChoisirCompte(Forfait, Ligne, Collecte);
    };
  };
  // Starting widths; DimensionnerColonnes then fits columns 2 to 5 to the frame. The percentage
  // row adds up to 750, the threshold used by LargeurColonneMontant, so a change here must be
  // carried over to its constants.
  const int Largeurs[] = {60, 70, Forfait ? 120 : 90, 90, 220, 220};
  for (int c = 0; c < 6; ++c) {
    TEditionColonne Edition;
    if (c == 0) Edition = Activer;
    // Column 2 is edited in place only in the percentage list, where it holds the rate. In the
    // flat-rate list it shows the guest status, which is chosen when the tax is added and gets no
    // editor.
    if (c == 3 || (c == 2 && !Forfait)) Edition = Valeur;
    if (c == 4) Edition = Compte(true);
    if (c == 5) Edition = Compte(false);
    TColonne* Colonne = L->AjouterColonne(U8(Titres[c]), U8(SousTitres[c]), Largeurs[c], Largeurs[c], 0, Entete,
                                          {}, Dessin, {}, {}, Edition);
    // The switch and the accounts run a command: Tab passes over them.
    if (c == 0 || c >= 4) MarquerColonneCommande(L, Colonne);
  }
  // Title and subtitle take two fixed rows at the top. LigneDonnees and DessinerCellule add this
  // count to turn a data row into a grid row.
  L->SetNombreLignesFixes(2);
  L->SetTable(&Table(Forfait));
}

// Passing the unit already shown does nothing, even if its taxes have changed; a caller that wants
// fresh data calls Actualiser as well, as the view's handlers do. Null is accepted and means no
// unit, in which case Ajouter does nothing.
void TFrameSaisieHebergementTaxe::SetHebergement(THebergement* Valeur) {
  if (Valeur == Hebergement) return;
  Hebergement = Valeur;
  TableForfaitaire.SetHebergement(Valeur);
  TablePourcent.SetHebergement(Valeur);
  ActualiserListe(true);
  ActualiserListe(false);
}

// Both display tables receive the day before either list is refreshed, so the widths are measured
// on the new texts. The date field is not moved here; Actualiser sets it from Date.
void TFrameSaisieHebergementTaxe::SetDate(TJour Valeur) {
  if (Valeur == Date) return;
  Date = Valeur;
  TableForfaitaire.SetJour(Valeur);
  TablePourcent.SetJour(Valeur);
  ActualiserListe(true);
  ActualiserListe(false);
}

// Takes the widest of four figures: each list's reference width and the frame width its amounts
// call for. Amounts needing 130 with a border of 2 ask for 4 + 570 + 260 = 834.
int TFrameSaisieHebergementTaxe::GetLargeur() const {
  int L = std::max(ListeForfaitaire->FListeRessource->LargeurReferenceTotale(),
                   ListePourcent->FListeRessource->LargeurReferenceTotale());
  // Room for amounts wider than the columns' reference width.
  for (bool Forfait : {true, false})
    L = std::max(L, LargeurPourColonneMontant(BesoinColonneMontant(Forfait),
                                              Liste(Forfait)->FListeRessource->LargeurBordure()));
  return L;
}

// Columns 0 and 1 count at their present width, amounts at 90 or more, accounts at their need
// alone. With a border of 2, amounts of 90 and accounts needing 150, a list asks for 4 + 130 + 180
// + 300 = 614. The final cap keeps the minimum from exceeding GetLargeur.
int TFrameSaisieHebergementTaxe::GetLargeurMinimale() const {
  int L = 0;
  for (bool Forfait : {true, false}) {
    const TKOVAListe* G = Liste(Forfait)->FListeRessource;
    L = std::max(L, 2 * G->LargeurBordure() + G->LargeurColonne(0) + G->LargeurColonne(1) +
                        2 * std::max(90, BesoinColonneMontant(Forfait)) + 2 * BesoinColonneCompte(Forfait));
  }
  return std::min(L, GetLargeur());
}

// The day is applied before the host is told, so a handler that reads Date or the tables finds the
// new day.
void TFrameSaisieHebergementTaxe::DateTimePicker1Change() {
  SetDate(DepuisQDate(DateTimePicker1->date()));
  if (SurChangementDate) SurChangementDate(this);
}

void TFrameSaisieHebergementTaxe::Actualiser() {
  TableForfaitaire.Remplir();
  TablePourcent.Remplir();
  {
    // Without the blocker, setDate could emit dateChanged and send a mere refresh to the host as a
    // date change made by the user.
    const QSignalBlocker Bloque(DateTimePicker1);
    DateTimePicker1->setDate(VersQDate(Date));
  }
  ActualiserListe(true);
  ActualiserListe(false);
}

void TFrameSaisieHebergementTaxe::ActualiserListe(bool Forfait) {
  // The columns follow the texts the rows now show.
  DimensionnerColonnes(Forfait);
  Liste(Forfait)->FListeRessource->Actualiser(true);
  ActiverBoutons(Forfait);
}

// Goes by the selection in the stored table, since that is what the commands will act on. Without
// an open base only the add button stays enabled, and Ajouter then returns at once.
void TFrameSaisieHebergementTaxe::ActiverBoutons(bool Forfait) {
  TFrameListeTaxe* L = Liste(Forfait);
  const TTableTaxeSejour* Taxes = TaxesStockees(Forfait);
  const bool Choisie = Taxes && Taxes->NombreSelectionnes() > 0;
  L->BtnAjouter->setEnabled(true);
  L->BtnModifier->setEnabled(Choisie);
  L->BtnSupprimer->setEnabled(Choisie);
  L->BtnListeTarif->setEnabled(Choisie);
}

// Both tables are emptied before the row is selected again, so at most one tax is selected in each
// and TaxeSelectionnee(0) is not ambiguous. The two use different ids: the row's own in the
// display table, the tax's in the stored one. LigneSelection already counts the fixed rows, so no
// offset is added here.
void TFrameSaisieHebergementTaxe::Selection(bool Forfait) {
  TTableTaxeSejour* Taxes = TaxesStockees(Forfait);
  TKOVAListe* G = Liste(Forfait)->FListeRessource;
  TAffTableTaxe& T = Table(Forfait);
  const auto* Ligne =
      G->NombreLignesSelectionnees() > 0 ? static_cast<TAffTaxeHebergement*>(G->ArticleLigne(G->LigneSelection(0))) : nullptr;
  T.ViderSelection();
  if (Taxes) Taxes->ViderSelection();
  if (Ligne && Ligne->Taxe) {
    T.Selectionner(Ligne->Id);
    if (Taxes) Taxes->Selectionner(Ligne->Taxe->Id);
  }
  ActualiserListe(Forfait);
}

// Ajouter and ChoisirCompte end here; the other commands call Actualiser themselves and do not
// raise SurModification. The refresh comes first, so the host's handler sees the new rows.
void TFrameSaisieHebergementTaxe::Signaler() {
  Actualiser();
  if (SurModification) SurModification(this);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

// --- the commands -------------------------------------------------------------------------------------------

void TFrameSaisieHebergementTaxe::Ajouter(bool Forfait) {
  TKOVABase* B = BaseCourante();
  if (!B || !Hebergement) return;
  // A flat-rate tax belongs to a unit and a guest status, so the status is asked for first and
  // cancelling there ends the command. A percentage tax needs the unit alone and skips this step.
  int32_t IdStatut = 0;
  if (Forfait) {
    bool Modifie = false;
    const bool Valide = GererListeArticle(GenreStatuts, Modifie, true);
    // Handled before the cancel test, because the status list may have been edited even when no
    // status was chosen in the end.
    if (Modifie) B->SetModifie(false);
    const TKOVAArticle* Statut = B->TableStatutHote->ArticleSelectionne(0);
    if (!Valide || !Statut) return;
    IdStatut = Statut->Id;
  }
  // Never on or before the unit's last locked night: the other kind is
  // switched off from the new setting's start day.
  const TJour Minimum = B->TableHebergement->DernierJourTaxeVerrouille(Hebergement->Id) + 1;
  std::unique_ptr<TFicheSaisieTaxeSejour> F;
  if (Forfait)
    F = std::make_unique<TFicheSaisieTaxeForfaitaire>(this);
  else
    F = std::make_unique<TFicheSaisieTaxePourcentage>(this);
  F->SetDateMinimum(Minimum);
  // The proposed day is raised to the minimum when needed: with a last locked night of 100 the
  // minimum is 101, so a displayed day of 95 opens the dialog on 101. The flat-rate dialog starts
  // from the day displayed, the percentage one from today.
  F->SetDateActivation(std::max(Minimum, Forfait ? Date : Aujourdhui()));
  // The unit is tested again because events are processed while the dialog is open, and
  // SetHebergement may have cleared it meanwhile.
  if (F->ShowModal() != mrOK || !Hebergement) return;
  const TJour Debut = F->DateActivation;
  // An id of 0 stands for no account chosen.
  const int32_t Collecte = F->CompteCollecte() ? F->CompteCollecte()->Id : 0;
  const int32_t Reversion = F->CompteReversion() ? F->CompteReversion()->Id : 0;
  TTarifTaxeSejour* Cree = nullptr;
  if (Forfait) {
    TTableTaxeSejourForfaitaire& Taxes = *B->TableTaxeSejourForfaitaire;
    // Tested with the start day returned by the dialog, not the one proposed, and before anything
    // is created. Each refusal shows its own message and leaves the tables as they were.
    switch (Taxes.RefusNouveauTarif(Taxes.ChercherTaxe(Hebergement->Id, IdStatut), Hebergement->Id, Debut)) {
      case TTableTaxeSejour::RefusMemeJour: AfficherAvertissement(MessageTarifMemeJour); return;
      case TTableTaxeSejour::RefusVerrou: AfficherAvertissement(MessageTaxeUtilisee); return;
      default: break;
    }
    Cree = Taxes.CreerTarifHebergement(Hebergement->Id, IdStatut, F->Active, Collecte, Reversion,
                                       static_cast<TFicheSaisieTaxeForfaitaire&>(*F).Montant, Debut);
  } else {
    TTableTaxeSejourPourcentage& Taxes = *B->TableTaxeSejourPourcentage;
    switch (Taxes.RefusNouveauTarif(Taxes.TaxeHebergement(Hebergement->Id), Hebergement->Id, Debut)) {
      case TTableTaxeSejour::RefusMemeJour: AfficherAvertissement(MessageTarifMemeJour); return;
      case TTableTaxeSejour::RefusVerrou: AfficherAvertissement(MessageTaxeUtilisee); return;
      default: break;
    }
    const auto& P = static_cast<TFicheSaisieTaxePourcentage&>(*F);
    Cree = Taxes.CreerTarifHebergement(Hebergement->Id, F->Active, Collecte, Reversion, P.Taux, P.Plafond, Debut);
  }
  if (Cree) Signaler();
}

// Edits the setting in force on the displayed day, and does nothing when the tax is not applied
// that day. The dialog is filled from that setting, whose own start day is also the earliest one
// allowed.
void TFrameSaisieHebergementTaxe::Modifier(bool Forfait) {
  TTableTaxeSejour* Taxes = TaxesStockees(Forfait);
  TTaxeSejour* Taxe = Taxes ? Taxes->TaxeSelectionnee(0) : nullptr;
  if (!Taxe || !Taxe->AppliqueeJour(Date)) return;
  TTarifTaxeSejour* Tarif = Taxe->TarifDuJour(Date);
  if (!Tarif) return;
  std::unique_ptr<TFicheSaisieTaxeSejour> F;
  // The class of the setting, not the Forfait flag, picks the dialog, so the values read always
  // match the fields they fill.
  if (auto* T = dynamic_cast<TTarifTaxeSejourForfaitaire*>(Tarif)) {
    auto G = std::make_unique<TFicheSaisieTaxeForfaitaire>(this);
    G->SetMontant(T->Montant());
    F = std::move(G);
  } else if (auto* T = dynamic_cast<TTarifTaxeSejourPourcentage*>(Tarif)) {
    auto G = std::make_unique<TFicheSaisieTaxePourcentage>(this);
    G->SetTaux(T->Taux());
    G->SetPlafond(T->Plafond());
    F = std::move(G);
  } else {
    return;
  }
  F->SetDateMinimum(Tarif->Debut());
  F->SetActive(Tarif->Appliquee());
  F->SetCompteCollecte(Tarif->CompteCollecte());
  F->SetCompteReversion(Tarif->CompteAReverser());
  F->SetDateActivation(Tarif->Debut());
  // Only ids are kept across the dialog. The tax and its setting are looked up again afterwards,
  // because either may be gone once the dialog closes, and the command then stops without a
  // change.
  const int32_t IdTaxe = Taxe->Id, IdTarif = Tarif->Id;
  if (F->ShowModal() != mrOK) return;
  Taxe = Taxes->ChercherParId(IdTaxe);
  Tarif = Taxes->TableTarif ? Taxes->TableTarif->TarifParId(IdTarif) : nullptr;
  if (!Taxe || !Tarif) return;
  if (AppliquerFicheTaxeSejour(*Taxes, *Taxe, *Tarif, *F) != ModificationFaite) {
    AfficherAvertissement(MessageTarifTaxeUtilise);
    return;
  }
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

// Whether the tax may be deleted is checked before the question is put, so the user is not asked
// to confirm something that would be refused. Any answer but yes leaves everything in place.
void TFrameSaisieHebergementTaxe::Supprimer(bool Forfait) {
  TTableTaxeSejour* Taxes = TaxesStockees(Forfait);
  TTaxeSejour* Taxe = Taxes ? Taxes->TaxeSelectionnee(0) : nullptr;
  if (!Taxe) return;
  if (!Taxes->PeutSupprimer(Taxe)) {
    AfficherAvertissement(MessageTaxeUtilisee);
    return;
  }
  if (AfficherMessage(QuestionSuppressionTaxe, mtConfirmation, mbOui | mbNon) != mrOui) return;
  if (!Taxes->SupprimerTaxe(Taxe)) return;
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFrameSaisieHebergementTaxe::ListeTarifs(bool Forfait) {
  TTableTaxeSejour* Taxes = TaxesStockees(Forfait);
  TTaxeSejour* Taxe = Taxes ? Taxes->TaxeSelectionnee(0) : nullptr;
  if (!Taxe) return;
  {
    // The inner block destroys the history dialog before the refresh. The refresh runs however the
    // dialog was closed, since rates may have been changed inside it.
    TFicheListeTarifTaxe F(this);
    if (Forfait)
      F.OuvrirForfaitaire(Taxes->TableTarif, Taxe);
    else
      F.OuvrirPourcentage(Taxes->TableTarif, Taxe);
    F.ShowModal();
  }
  Actualiser();
}

// Ligne counts data rows from 0, so with two fixed rows data row 0 is grid row 2. The result can
// be null, and each caller tests it.
TAffTaxeHebergement* TFrameSaisieHebergementTaxe::LigneDonnees(bool Forfait, int Ligne) const {
  TKOVAListe* G = Liste(Forfait)->FListeRessource;
  return static_cast<TAffTaxeHebergement*>(G->ArticleLigne(Ligne + G->NombreLignesFixes()));
}

void TFrameSaisieHebergementTaxe::BasculerActivation(bool Forfait, int Ligne) {
  TAffTaxeHebergement* L = LigneDonnees(Forfait, Ligne);
  if (!L) return;
  // Asks for the opposite of the state shown, from the displayed day. When Activer refuses, a
  // message appears and the row is not refreshed.
  if (!L->Activer(Date, L->Appliquee == 0)) {
    AfficherAvertissement(MessageTaxeUtilisee);
    return;
  }
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFrameSaisieHebergementTaxe::EditerValeur(bool Forfait, TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  TAffTaxeHebergement* L = LigneDonnees(Forfait, Ligne);
  TTaxeSejour* Taxe = L ? L->Taxe : nullptr;
  TTableTaxeSejour* Taxes = Taxe ? Taxe->Table() : nullptr;
  TTarifTaxeSejour* Tarif = Taxe ? Taxe->TarifDuJour(Date) : nullptr;
  if (!Tarif || !Taxes || !Taxes->TableTarif) return;
  // A setting already in use is refused before the editor opens. SurDebutEdition has not been
  // raised at that point, so the host does not wait for a SurFinEdition.
  if (Taxes->TableTarif->TarifUtilise(Tarif->Id)) {
    AfficherAvertissement(MessageTarifTaxeUtilise);
    return;
  }
  // Flat-rate: the amount; percentage: the rate (column 2) or the ceiling.
  const bool Plafond = !Forfait && Colonne == 3;
  int32_t Ancien = 0;
  if (auto* T = dynamic_cast<TTarifTaxeSejourForfaitaire*>(Tarif)) Ancien = T->Montant();
  if (auto* T = dynamic_cast<TTarifTaxeSejourPourcentage*>(Tarif)) Ancien = Plafond ? T->Plafond() : T->Taux();
  TKOVAListe* Grille = Liste(Forfait)->FListeRessource;
  if (SurDebutEdition) SurDebutEdition(Grille);
  const int32_t IdTaxe = Taxe->Id;
  // The text comes back through a callback that may run after this method has returned, so it
  // carries the tax's id and looks the tax up again. Date is read from the frame at that moment,
  // not captured.
  S->SaisirTexte(
      R, U8(FormaterMontant(Ancien)), true, QString(),
      [this, Forfait, Plafond, Ancien, Taxes, IdTaxe](const QString& Texte) {
        int32_t Valeur = 0;
        TTaxeSejour* T = nullptr;
        // An unreadable text is reported by the reading and changes nothing.
        if (!LireCentimesTaxeSejour(DepuisQString(Texte), Valeur) || Valeur == Ancien ||
            (T = Taxes->ChercherParId(IdTaxe)) == nullptr)
          return;
        bool Fait = false;
        if (Forfait)
          Fait = static_cast<TTableTaxeSejourForfaitaire*>(Taxes)->SetMontantJour(T, Date, Valeur);
        else if (Plafond)
          Fait = static_cast<TTableTaxeSejourPourcentage*>(Taxes)->SetPlafondJour(T, Date, Valeur);
        else
          Fait = static_cast<TTableTaxeSejourPourcentage*>(Taxes)->SetTauxJour(T, Date, Valeur);
        if (Fait) {
          Actualiser();
          if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
        } else {
          AfficherAvertissement(MessageTarifTaxeUtilise);
        }
      },
      [this, Grille] {
        if (SurFinEdition) SurFinEdition(Grille);
      });
}

// The account list works on the selection of the base's account table, which is shared. It is
// therefore cleared and set to the current account first, so the list opens on it, and the user's
// choice is read back from the same place.
void TFrameSaisieHebergementTaxe::ChoisirCompte(bool Forfait, int Ligne, bool Collecte) {
  TAffTaxeHebergement* L = LigneDonnees(Forfait, Ligne);
  TTaxeSejour* Taxe = L ? L->Taxe : nullptr;
  TKOVABase* B = BaseCourante();
  if (!Taxe || !B) return;
  const int32_t IdTaxe = Taxe->Id;
  TTableTaxeSejour* Taxes = Taxe->Table();
  B->TableCompte->ViderSelection();
  if (const TCompte* C = Collecte ? Taxe->CompteCollecteJour(Date) : Taxe->CompteAReverserJour(Date))
    B->TableCompte->SelectionnerSeul(C->Id);
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // Edits made to the accounts themselves count even if the user then cancels the choice.
  if (Modifie) B->SetModifie(false);
  const TCompte* Choisi = B->TableCompte->CompteSelectionne(0);
  // Looked up again by id, since the tax may have disappeared while the account list was open.
  Taxe = Taxes ? Taxes->ChercherParId(IdTaxe) : nullptr;
  if (!Valide || !Choisi || !Taxe) return;
  if (Collecte)
    Taxe->SetCompteCollecteJour(Date, Choisi);
  else
    Taxe->SetCompteAReverserJour(Date, Choisi);
  Signaler();
}

// --- painting and layout ---------------------------------------------------------------------------------

void TFrameSaisieHebergementTaxe::DessinerCellule(bool Forfait, TKOVAListe* S, const QRect& R, int Colonne,
                                                  int Ligne) {
  const auto* L = static_cast<const TAffTaxeHebergement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  if (Colonne == 0) {
    if (L->Appliquee)
      DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
    else
      DessinerGlyphe(S, R, &TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
    return;
  }
  if (Colonne == 1) return S->EcrireTexte(VersQString(DateCourte(L->DebutTarif)), R, 0, 1, true);
  if (Forfait && Colonne == 2)
    return S->EcrireTexte(VersQString(static_cast<const TAffTaxeForfaitaire*>(L)->NomStatut), R, 0, 1, true);
  if (!L->Appliquee) return S->EcrireTexte(QStringLiteral("-"), R, 2, 1, true);
  if (Colonne == 4) return S->EcrireTexte(VersQString(L->TexteCompteCollecte), R, 0, 1, true);
  if (Colonne == 5) return S->EcrireTexte(VersQString(L->TexteCompteAReverser), R, 0, 1, true);
  std::string Texte;
  if (Forfait)
    Texte = static_cast<const TAffTaxeForfaitaire*>(L)->MontantTexte;
  else
    Texte = Colonne == 2 ? static_cast<const TAffTaxePourcent*>(L)->TauxTexte
                         : static_cast<const TAffTaxePourcent*>(L)->PlafondTexte;
  S->EcrireTexte(VersQString(Texte), R, 1, 1, true);
}

void TFrameSaisieHebergementTaxe::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  FrameResize();
}

void TFrameSaisieHebergementTaxe::FrameResize() {
  const int W = width(), H = height();
  PanelTitre->setGeometry(0, 0, W, 26);
  // The percentage list takes a third of the full height, as it holds one tax kind per unit, and
  // the flat-rate list the rest. For a height of 600 that is 200 and 600 - 26 - 200 = 374; the
  // clamp to 0 covers a frame too low for both.
  const int HautPourcent = H / 3;
  PanelTaxePourcentage->setGeometry(0, 26, W, HautPourcent);
  PanelTaxesForfaitaires->setGeometry(0, 26 + HautPourcent, W, std::max(0, H - 26 - HautPourcent));
  PanelTaxePourcentageResize();
  PanelTaxesForfaitairesResize();
}

// Columns 2 and 3 share what the frame's width leaves them, never less than
// what the amounts need to show whole.
// The account columns keep their reference width while the frame has room,
// else share what is left, never less than their texts need.
void TFrameSaisieHebergementTaxe::DimensionnerColonnes(bool Forfait) {
  TKOVAListe* L = Liste(Forfait)->FListeRessource;
  const int Bord = L->LargeurBordure();
  const int C = std::max(LargeurColonneMontant(width(), Bord), BesoinColonneMontant(Forfait));
  L->SetLargeurColonne(2, C);
  L->SetLargeurColonne(3, C);
  // At a width of 1000 with a border of 2 and amounts at 213, 1000 - 4 - 130 - 426 = 440 remains,
  // so each account column gets its full 220. At 700 with amounts at 90, 386 remains and each gets
  // 193. A negative remainder falls back to what the texts need.
  const int Reste = width() - 2 * Bord - L->LargeurColonne(0) - L->LargeurColonne(1) - 2 * C;
  for (int c : {4, 5}) {
    const TColonne* Col = L->Colonne(c);
    // If the column has not been built, the reference counts as 0.
    const int Reference = Col ? Col->LargeurReference : 0;
    L->SetLargeurColonne(c, std::max(BesoinColonneCompte(Forfait), std::min(Reference, Reste / 2)));
  }
}

// The title takes 20 pixels and the list the rest, never a negative height. Columns are sized
// last, from the width of the whole frame.
void TFrameSaisieHebergementTaxe::PanelTaxePourcentageResize() {
  const int W = PanelTaxePourcentage->width();
  PanelTitrePourcent->setGeometry(0, 0, W, 20);
  ListePourcent->setGeometry(0, 20, W, std::max(0, PanelTaxePourcentage->height() - 20));
  DimensionnerColonnes(false);
}

void TFrameSaisieHebergementTaxe::PanelTaxesForfaitairesResize() {
  const int W = PanelTaxesForfaitaires->width();
  PanelTitreForfaitaire->setGeometry(0, 0, W, 20);
  ListeForfaitaire->setGeometry(0, 20, W, std::max(0, PanelTaxesForfaitaires->height() - 20));
  DimensionnerColonnes(true);
}

// --- the view ---------------------------------------------------------------------------------------------------

void EnregistrerTaxeHebergement(TTableVues& Table) {
  TEcranVue<TFrameSaisieHebergementTaxe> E;
  E.Tag = TagTaxeHebergement;
  auto Unite = [](TFrameSaisieHebergementTaxe& F) {
    TKOVABase* B = BaseCourante();
    // No open base or no selected unit gives null, which empties the frame's unit instead of
    // leaving the previous one.
    F.SetHebergement(B ? B->TableHebergement->HebergementSelectionne(0) : nullptr);
  };
  E.Montrer = [Unite](TFrameSaisieHebergementTaxe& F) {
    // Makes the frame known to the main window before it is filled. Refreshing an already shown
    // view skips this step.
    if (TFicheAffichage* A = TFicheAffichage::Instance()) A->FrameTaxeHebergement = &F;
    Unite(F);
    F.Actualiser();
  };
  E.Actualiser = [Unite](TFrameSaisieHebergementTaxe& F) {
    Unite(F);
    F.Actualiser();
  };
  E.Largeur = [](TFrameSaisieHebergementTaxe& F) { return static_cast<int32_t>(F.GetLargeur()); };
  EnregistrerEcran(Table, std::move(E));
}
