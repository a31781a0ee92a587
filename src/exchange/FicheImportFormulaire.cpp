/*
 * Builds the modal window that turns the text of a copied mail into a reservation, and runs it
 * from opening to booking. The user picks a rule, the clipboard text is analysed into the fields,
 * the free units are searched for their dates, and the chosen units are booked once the window has
 * closed. The working data is held in Donnees, whose tables the three grids display; the window's
 * methods change it, then call ActualiserControles or Repeindre to bring buttons and grids back in
 * step. The same keyword and value edits exist as dialogs and as editors in the cells.
 */
#include "exchange/FicheImportFormulaire.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/TexteLatin.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/ParametreCFG.h"
#include "shell/ElementsListe.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/FicheSelection.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServicesEcrans.h"

namespace {

// Given to all three grids by PanneauGrilleFicheImport. The colour swatch of the free units is cut
// from the row's height: a 20 pixel cell leaves 14, with 3 free above and 3 below.
constexpr int HauteurLigneFicheImport = 20;
// Shared by the two ways of typing a number of persons, the dialog of ModifierValeur and the cell
// editor of EditerCellule, so that both take the same input.
constexpr const char* MasquePersonnesFicheImport = "99;1; ";
constexpr const char* MessageSansTexteFicheImport =
    "Application du formulaire incompatible. Il faut sélectionner le contenu de votre mail, puis avec le bouton "
    "droit de la souris, cliquer sur la commande 'Copier' qui apparait.";

// One label is made for each entry. The constructor's loop counts to the same 6, so another line
// of help means changing both, and the size of LabelsAide with them.
const char* const AidesFicheImport[6] = {
    "       1. Ajoutez une régle dans la liste ci dessus, pour saisir une réservation depuis un mail.",
    "2. Dans la colonne 'Mots-clé de votre formulaire', saisissez les mots qui précédent les coordonnées de l'hôte "
    "dans vos mails :",
    " Ex : pour 'Nom : Quidam' dans votre mail, saisissez le mot-clé 'Nom :' (en respectant les majuscules et les "
    "espaces).",
    "3. Dans votre mail, avec le bouton droit de la souris, exécutez les commandes 'Tout sélectionner', et 'Copier'",
    "4. Dans KOVA, cliquez sur le bouton 'Coller le contenu du formulaire'.",
    "5. Si le nom de l'hôte et les dates du séjour apparaissent, la liste des hébergements libres s'actualise "
    "automatiquement.",
};

// Both header arrays are indexed by the column's creation number: header row 0 reads this one and
// row 1 the next, so column 1 shows "Mots-clé" over "de votre formulaire".
const char* const TitresChampsFicheImport[3] = {"Mots-clé", "Mots-clé", "Contenu"};
const char* const SousTitresChampsFicheImport[3] = {"de KOVA", "de votre formulaire", "de votre e-mail"};

// Returns the panel to put in a layout and hands the grid back through Liste. The panel belongs to
// Parent and the grid to the panel, so Qt deletes both with the window. The grid's columns are
// removed here, so the caller's AjouterColonne calls start from none.
QWidget* PanneauGrilleFicheImport(QWidget* Parent, TKOVAListe*& Liste) {
  auto* P = new QWidget(Parent);
  auto* L = new QVBoxLayout(P);
  L->setContentsMargins(0, 0, 0, 0);
  Liste = new TKOVAListe(P);
  Liste->SetHauteurLigneDefaut(HauteurLigneFicheImport);
  Liste->SetScrollBarStyle(sbsVertical);
  Liste->SupprimerColonnes();
  L->addWidget(Liste);
  return P;
}

}  // namespace

// --- the window ---------------------------------------------------------------------------------

TFicheImport::TFicheImport(TKOVABase* Base, TTableRegleFormulaire* Regles, QWidget* AOwner)
    : QDialog(AOwner), Donnees(Base, Regles) {
  QVBoxLayout* V = CadreDialogueTable(*this, QStringLiteral("Réservation depuis un formulaire"), 1010, 10);
  auto* Aide = new QVBoxLayout;
  Aide->setSpacing(1);
  for (int i = 0; i < 6; ++i) {
    LabelsAide[i] = new QLabel(U8(AidesFicheImport[i]), this);
    Aide->addWidget(LabelsAide[i]);
  }
  V->addLayout(Aide);

  auto* Milieu = new QHBoxLayout;
  Milieu->setSpacing(8);

  // The rules.
  GroupeRegles = Groupe(this, QStringLiteral(" Liste des régles : "));
  GroupeRegles->setFixedWidth(250);
  auto* VR = new QVBoxLayout(GroupeRegles);
  auto* BR = new QHBoxLayout;
  BtnAjouter = Bouton(GroupeRegles, QStringLiteral("Ajouter..."));
  BtnSupprimer = Bouton(GroupeRegles, QStringLiteral("Supprimer"));
  BtnRenommer = Bouton(GroupeRegles, QStringLiteral("Modifier..."));
  // The order of this list is the order on screen: "Modifier..." stands between "Ajouter..." and
  // "Supprimer", although it was created last.
  for (TKOVASpeedButton* B : {BtnAjouter, BtnRenommer, BtnSupprimer}) {
    B->setFixedHeight(24);
    BR->addWidget(B);
  }
  VR->addLayout(BR);
  VR->addWidget(PanneauGrilleFicheImport(GroupeRegles, ListeRegle), 1);
  ListeRegle->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeRegle->Options = OG_Modification;
  ListeRegle->SetNombreLignesFixes(1);
  ListeRegle->AjouterColonne(
      QStringLiteral("Nom de la régle"), QString(), 200, 200, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int L) {
        // The drawing callback counts rows below the header, ArticleLigne counts them all: with
        // one fixed row, L = 0 is row 1. A row without a rule draws nothing.
        if (const auto* Regle = static_cast<const TRegleFormulaire*>(S->ArticleLigne(L + S->NombreLignesFixes())))
          S->EcrireTexte(VersQString(Regle->Nom), R.adjusted(4, 0, 0, 0), 0, 1, true);
      },
      {}, {},
      [this](TKOVAListe* S, const QRect& R, int, int L, int, int, bool& Continuer) {
        // Set before the test on the rule, so that the flag comes back false on every way out.
        Continuer = false;
        auto* Regle = static_cast<TRegleFormulaire*>(S->ArticleLigne(L + S->NombreLignesFixes()));
        if (!Regle) return;
        // The rule is found again by its Id once the editor has ended.
        S->SaisirTexte(R, VersQString(Regle->Nom), true, QString(), [this, S, Id = Regle->Id](const QString& Texte) {
          // The destructor takes the table away from the grid, so it is tested before the search.
          // A rule that no longer exists gives null and what was typed is dropped.
          auto* Renommee = S->Table ? static_cast<TRegleFormulaire*>(S->Table->ArticleParId(Id)) : nullptr;
          if (!Renommee) return;
          // The name is trimmed before it is written. A refusal with RefusDit set has already been
          // told to the user; the message about a name in use is for the other refusals only, so
          // there are never two boxes for one refusal.
          if (const TEcritureTexte Fait = Donnees.RenommerRegle(Renommee, DepuisQString(Texte.trimmed()));
              !Fait && !Fait.RefusDit)
            RefuserNomPris(TRefusNom::Modification);
          Repeindre();
        });
      });
  Milieu->addWidget(GroupeRegles);

  // The fields.
  GroupeFormulaire = Groupe(this, QStringLiteral(" Contenu du formulaire : "));
  auto* GF = new QGridLayout(GroupeFormulaire);
  LabelSansRegle = new QLabel(QStringLiteral("Sélectionnez une régle pour saisir une réservation depuis un formulaire."),
                              GroupeFormulaire);
  LabelSansRegle->setWordWrap(true);
  GF->addWidget(LabelSansRegle, 0, 0, Qt::AlignTop);
  PanelFormulaire = PanneauBlanc(GroupeFormulaire);
  // The panel takes the same grid cell as LabelSansRegle. Being created later it lies above the
  // label, so ActualiserControles only has to show or hide the panel: hidden, it uncovers the
  // request to select a rule.
  GF->addWidget(PanelFormulaire, 0, 0);
  auto* VF = new QVBoxLayout(PanelFormulaire);
  VF->setContentsMargins(0, 0, 0, 0);
  VF->setSpacing(4);
  auto* BF = new QGridLayout;
  BF->setSpacing(4);
  BtnModifierMotCle = Bouton(PanelFormulaire, QStringLiteral("Modifier le mot-clé de la sélection"));
  BtnModifierValeur = Bouton(PanelFormulaire, QStringLiteral("Modifier le contenu de votre mail"));
  BtnAjouterContact = Bouton(PanelFormulaire, QStringLiteral("Ajouter à la liste des contacts"));
  BtnAppliquer = Bouton(PanelFormulaire, QStringLiteral("Coller le contenu de votre mail"));
  // One button a row: two side by side would cut the longest captions.
  BF->addWidget(BtnAppliquer, 0, 0);
  BF->addWidget(BtnAjouterContact, 1, 0);
  BF->addWidget(BtnModifierMotCle, 2, 0);
  BF->addWidget(BtnModifierValeur, 3, 0);
  for (TKOVASpeedButton* B : {BtnAppliquer, BtnAjouterContact, BtnModifierMotCle, BtnModifierValeur})
    B->setFixedHeight(24);
  VF->addLayout(BF);
  VF->addWidget(PanneauGrilleFicheImport(PanelFormulaire, ListeChampsReservation), 1);
  LabelFormatDate = new QLabel(QStringLiteral("        Le format des dates doit être du type JJ/MM/AA ou JJ/MM/AAAA."),
                               PanelFormulaire);
  VF->addWidget(LabelFormatDate);
  TKOVAListe* LC = ListeChampsReservation;
  LC->GenreSelection = TKOVAListe::Sel_MonoLigne;
  LC->Options = OG_Modification;
  // Two header rows, title and subtitle, put the first field on row 2. The callbacks below add
  // NombreLignesFixes instead of writing the 2 themselves.
  LC->SetNombreLignesFixes(2);
  // Headers and the fixed column are given the creation number; the other
  // cells and the edits count the scrolling columns from 0.
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int L) {
    // The header arrays hold three entries, so any other column number must not reach them.
    if (C < 0 || C > 2) return;
    S->EcrireTexte(U8(L == 0 ? TitresChampsFicheImport[C] : SousTitresChampsFicheImport[C]), R, 2, 1, true);
  };
  const auto Titre = [](TKOVAListe* S, const QRect& R, int, int L) {
    if (const auto* Ch = static_cast<const TAffChampsFormulaire*>(S->ArticleLigne(L + S->NombreLignesFixes())))
      S->EcrireTexte(U8(Ch->Titre), R.adjusted(3, 0, 0, 0), 0, 1, true);
  };
  const auto Cellule = [](TKOVAListe* S, const QRect& R, int C, int L) {
    const auto* Ch = static_cast<const TAffChampsFormulaire*>(S->ArticleLigne(L + S->NombreLignesFixes()));
    if (!Ch) return;
    // With one fixed column, C = 0 gives 1, the keyword, and C = 1 gives 2, the content read from
    // the mail.
    if (C + S->NombreColonnesFixes() == 1)
      S->EcrireTexte(VersQString(Ch->MotCle), R.adjusted(3, 0, 0, 0), 0, 1, true);
    else
      S->EcrireTexte(VersQString(Ch->Valeur), R.adjusted(3, 0, -3, 0), Ch->Genre == GCF_Entier ? 1 : 0, 1, true);
  };
  const auto Edition = [this](TKOVAListe* S, const QRect&, int C, int L, int, int, bool& Continuer) {
    Continuer = false;
    // EditerCellule expects positions counted over the whole grid: the content of the first field
    // comes here as C = 1, L = 0 and is passed on as column 2, row 2.
    EditerCellule(C + S->NombreColonnesFixes(), L + S->NombreLignesFixes());
  };
  // The field's title is a fixed column without an edit callback; only the keyword and the
  // content, the next two columns, can be edited in place.
  LC->AjouterColonne(QString(), QString(), 80, 80, 0, Entete, Titre, Titre, {}, {}, {});
  LC->AjouterColonne(QString(), QString(), 140, 140, 1, Entete, {}, Cellule, {}, {}, Edition);
  LC->AjouterColonne(QString(), QString(), 184, 184, 2, Entete, {}, Cellule, {}, {}, Edition);
  LC->SetNombreColonnesFixes(1);
  // The three column widths make 404 pixels and 46 more are kept around them, 450 in all. A column
  // widened above must be widened here too, as the group's width is fixed.
  GroupeFormulaire->setFixedWidth(80 + 140 + 184 + 46);
  Milieu->addWidget(GroupeFormulaire);

  // The free units.
  GroupeHebergements = Groupe(this, QStringLiteral(" Hébergements libres : "));
  auto* VH = new QVBoxLayout(GroupeHebergements);
  VH->addWidget(PanneauGrilleFicheImport(GroupeHebergements, ListeChambre), 1);
  LabelSelection = new QLabel(U8("        Sélectionnez un ou plusieurs éléments dans la listes des hébergements libres "
                                 "pour 'Valider' la réservation."),
                              GroupeHebergements);
  LabelSelection->setWordWrap(true);
  VH->addWidget(LabelSelection);
  // Several units can be selected for one reservation; ChoisirSelection passes the selection to
  // Donnees each time it changes.
  ListeChambre->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeChambre->SetNombreLignesFixes(1);
  ListeChambre->AjouterColonne(
      QStringLiteral("Sélectionner : "), QString(), 246, 246, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int L) {
        const auto* H = static_cast<const THebergement*>(S->ArticleLigne(L + S->NombreLignesFixes()));
        QPainter* P = S->Canvas();
        if (!H || !P) return;
        const QRect Pastille(R.left() + 3, R.top() + 3, 20, R.height() - 6);
        P->fillRect(Pastille, VersQColor(static_cast<TCouleur>(H->Couleur)));
        // The black pen and the empty brush serve the outline only. Without the save and restore
        // they would stay on the painter for the text that follows.
        P->save();
        P->setPen(Qt::black);
        P->setBrush(Qt::NoBrush);
        // A one pixel pen draws the right and bottom edges of a QRect just outside it, so the
        // outline is made one pixel smaller to stay on the filled swatch.
        P->drawRect(Pastille.adjusted(0, 0, -1, -1));
        P->restore();
        // The name starts at 28 pixels: 3 before the swatch, 20 for its width and 5 of gap.
        S->EcrireTexte(VersQString(H->Nom), R.adjusted(28, 0, 0, 0), 0, 1, true);
      },
      {}, {}, {});
  Milieu->addWidget(GroupeHebergements, 1);
  V->addLayout(Milieu, 1);

  const TBoutonsValidation Boutons = BoutonsDialogue(*this, V, QStringLiteral("Valider"));
  BtnValider = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;

  SurClicBouton(BtnAjouter, [this] { AjouterRegle(); });
  SurClicBouton(BtnRenommer, [this] { RenommerRegle(); });
  SurClicBouton(BtnSupprimer, [this] { SupprimerRegle(); });
  SurClicBouton(BtnModifierMotCle, [this] { ModifierMotCle(); });
  SurClicBouton(BtnModifierValeur, [this] { ModifierValeur(); });
  SurClicBouton(BtnAjouterContact, [this] { CreerHote(); });
  SurClicBouton(BtnAppliquer, [this] {
    // The order matters: the dates must be read from the mail before units are searched for them,
    // and the buttons are set last, on the result of both. The search is made even when the
    // clipboard gave no text, on the fields as they stand.
    AnalyserPressePapier();
    ActualiserHebergementsLibres();
    ActualiserControles();
  });
  ListeRegle->SurSelection = [this](TKOVAListe*) { RegleChoisie(); };
  ListeChampsReservation->SurSelection = [this](TKOVAListe*) { ActualiserControles(); };
  ListeChambre->SurSelection = [this](TKOVAListe*) {
    // The selection is stored in Donnees first, because ActualiserControles then asks Donnees
    // whether the reservation can be validated.
    Donnees.ChoisirSelection();
    ActualiserControles();
  };
  // Among guests of the same name, the main window asks which one is meant.
  Donnees.ConfirmerHoteExistant = [](const std::string& Nom, const std::string& Prenom,
                                     const std::string& Adresse) -> THote* {
    TFicheMere* M = TFicheMere::Instance();
    // Without a main window nobody can be asked, and null is returned as the answer.
    return M ? M->ConfirmerHoteExistant({}, Nom, Prenom, Adresse, "") : nullptr;
  };

  // The tables are attached once columns and callbacks are in place, then Repeindre brings grids
  // and buttons to their first state. The grids point to tables they do not own: the rules come
  // from the caller, the fields and free units are part of Donnees.
  ListeRegle->SetTable(Donnees.Regles);
  ListeChampsReservation->SetTable(&Donnees.Champs);
  ListeChambre->SetTable(&Donnees.Libres);
  Repeindre();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

// Donnees is a member and is destroyed before QDialog deletes its child widgets. Detaching the
// grids first keeps them from holding pointers to Champs and Libres once these are gone.
TFicheImport::~TFicheImport() {
  ListeRegle->SetTable(nullptr);
  ListeChampsReservation->SetTable(nullptr);
  ListeChambre->SetTable(nullptr);
}

// Without text on the clipboard it shows an error and returns false, leaving the fields as they
// were. Otherwise the result is that of the analysis, and the buttons are set again whether it
// succeeded or not.
bool TFicheImport::AnalyserPressePapier() {
  const QMimeData* M = QApplication::clipboard()->mimeData();
  const QString Texte = M && M->hasText() ? M->text() : QString();
  if (Texte.isEmpty()) {
    AfficherErreur(MessageSansTexteFicheImport);
    return false;
  }
  // A mail comes from outside: made Windows-1252 as a file read in UTF-8
  // is (a letter written with a separate accent composed, a letter the code
  // page lacks spelt with its closest Latin ones).
  std::string Mail;
  Utf8VersCp1252Latin(Texte.toStdString(), Mail);
  const bool Lu = Donnees.AnalyserTexte(Mail);
  ActualiserControles();
  return Lu;
}

void TFicheImport::ChercherHoteExistant() {
  Donnees.ChercherHoteExistant();
  ActualiserControles();
}

void TFicheImport::CompleterDates() {
  Donnees.CompleterDates();
  ActualiserControles();
}

// The search alone, without repaint or message; ActualiserHebergementsLibres adds both.
void TFicheImport::ChercherHebergementsLibres() { Donnees.ChercherHebergementsLibres(); }

// An empty list is announced only when both dates are known. With an arrival but a departure still
// at 0, the list is empty for want of a date and no message is shown.
void TFicheImport::ActualiserHebergementsLibres() {
  ChercherHebergementsLibres();
  ListeChambre->Actualiser(false);
  ListeChambre->update();
  if (Donnees.Libres.Nombre() == 0 && Donnees.Champs.NombreChamp(CF_Arrivee) > 0 &&
      Donnees.Champs.NombreChamp(CF_Depart) > 0)
    AfficherInformation("Aucun hébergement n'est libre.");
}

// Sets every button that depends on the state, and is called after each change of it. "Valider" is
// switched off first and comes back only with a current rule and the agreement of PeutValider.
void TFicheImport::ActualiserControles() {
  BtnValider->setEnabled(false);
  const bool AvecRegle = Donnees.RegleCourante() != nullptr;
  if (!AvecRegle) {
    // BtnAjouter and BtnAppliquer are not in this list: the first must stay usable to create a
    // rule when there is none, the second disappears with the panel hidden below.
    for (TKOVASpeedButton* B : {BtnRenommer, BtnSupprimer, BtnModifierMotCle, BtnModifierValeur, BtnAjouterContact})
      B->setEnabled(false);
    PanelFormulaire->hide();
  } else {
    // Comes before PeutValider and before the repaint at the end, so both work on the fields as
    // this check leaves them.
    Donnees.ControlerPersonnes();
    BtnRenommer->setEnabled(true);
    BtnSupprimer->setEnabled(true);
    PanelFormulaire->show();
    BtnValider->setEnabled(Donnees.PeutValider());
    const bool Ligne = Donnees.Champs.ChampSelectionne() != nullptr;
    BtnModifierMotCle->setEnabled(Ligne);
    BtnModifierValeur->setEnabled(Ligne);
    BtnAjouterContact->setEnabled(Donnees.PeutAjouterContact());
  }
  ListeChampsReservation->update();
}

void TFicheImport::CreerHote() {
  Donnees.CreerHote();
  ActualiserControles();
}

// For changes that may touch rules, fields and units at once. The edit methods call it after a
// cancelled dialog too, where it shows the same data again.
void TFicheImport::Repeindre() {
  ListeRegle->Actualiser(false);
  ListeRegle->update();
  ListeChampsReservation->Actualiser(false);
  ListeChampsReservation->update();
  ListeChambre->Actualiser(false);
  ListeChambre->update();
  ActualiserControles();
}

// --- rules ----------------------------------------------------------------------------------------

void TFicheImport::RegleChoisie() {
  // Another rule chosen while a field is typed: the edit ends first, what
  // was typed going to the rule it was typed for, and the fields are made
  // again once it has returned (the edit writes into them).
  if (AttendreEditionGrille(this, [this] { RegleChoisie(); }, ListeChampsReservation)) return;
  // Reached only when no field is being edited. The fields are made for the new rule first, then
  // the units are searched. The search is called on Donnees directly, so choosing a rule never
  // brings up the message that no unit is free.
  Donnees.Remplir();
  Donnees.ChercherHebergementsLibres();
  Repeindre();
}

void TFicheImport::AjouterRegle() {
  // The rule commands make the fields again: during a field's edit they
  // wait for it, as choosing another rule does.
  if (AttendreEditionGrille(this, [this] { AjouterRegle(); }, ListeChampsReservation)) return;
  // Made on "Valider": refused (over its width, in the rules' box, or
  // another rule's name), the dialog stays open on what was typed.
  std::string Nom;
  // The rule is created inside the callback, whose answer decides whether the dialog may close.
  // TropLong tells the two refusals apart: a name too long returns false without a message from
  // here, another refusal first shows that the name is taken. Cancelling leaves the rules as they
  // were.
  const bool Cree = ModifierLibelle("", Nom, [this](const std::string& Texte) {
    bool TropLong = false;
    if (Donnees.AjouterRegle(Texte, &TropLong)) return true;
    if (!TropLong) RefuserNomPris(TRefusNom::Creation);
    return false;
  });
  if (!Cree) return;
  Donnees.ChercherHebergementsLibres();
  Repeindre();
}

void TFicheImport::RenommerRegle() {
  TRegleFormulaire* R = Donnees.RegleCourante();
  if (!R) return;
  // The dialog works on a copy; the rule itself is changed only by Donnees.RenommerRegle, so a
  // cancelled dialog leaves its name alone.
  std::string Nom = R->Nom;
  // Written on "Valider": refused (over its width, or another rule's name),
  // the dialog stays open on what was typed.
  ModifierLibelle("Modifier :", Nom, [this, R](const std::string& Texte) {
    if (const TEcritureTexte Fait = Donnees.RenommerRegle(R, Texte); !Fait) {
      if (!Fait.RefusDit) RefuserNomPris(TRefusNom::Modification);
      return false;
    }
    return true;
  });
  Repeindre();
}

void TFicheImport::SupprimerRegle() {
  if (AttendreEditionGrille(this, [this] { SupprimerRegle(); }, ListeChampsReservation)) return;
  // The question is asked only when there is a current rule, and after any field edit has ended.
  // Answering no leaves everything unchanged.
  if (!Donnees.RegleCourante() || !DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  Donnees.SupprimerRegle();
  Donnees.ChercherHebergementsLibres();
  Repeindre();
}

// --- fields ---------------------------------------------------------------------------------------

void TFicheImport::ModifierMotCle() {
  TAffChampsFormulaire* C = Donnees.Champs.ChampSelectionne();
  if (!C) return;
  std::string MotCle = C->MotCle;
  // The writer keeps the field's index, not the pointer, and Donnees finds the field by it when
  // the keyword is validated.
  const int Index = C->Index;
  // The returned value is not needed: SetMotCle has already stored the keyword when the dialog
  // accepts it, and the repaint below suits both outcomes.
  SaisirMotCleFormulaire(MotCle, [this, Index](const std::string& Texte) { return Donnees.SetMotCle(Index, Texte); });
  Repeindre();
}

// Opens the calendar on the field's own date, else on the other one, else on today. With an
// arrival of 0 and a departure on 12 August, editing the arrival starts at 12 August. The units
// are searched again only when Donnees accepts the new date; the repaint is left to the caller.
void TFicheImport::EditerDate(TAffChampsFormulaire& C) {
  const TJour Arrivee = Donnees.Champs.NombreChamp(CF_Arrivee), Depart = Donnees.Champs.NombreChamp(CF_Depart);
  TJour J = C.Index == CF_Arrivee ? (Arrivee > 0 ? Arrivee : Depart) : (Depart > 0 ? Depart : Arrivee);
  if (J <= 0) J = Aujourdhui();
  if (!SaisirDate("Sélectionnez une date", J)) return;
  if (C.Index == CF_Arrivee ? Donnees.SetArrivee(J) : Donnees.SetDepart(J)) ActualiserHebergementsLibres();
}

// Edits the selected field in a dialog suited to its kind. All the dialogs are modal, so the
// repaint at the end comes after the new value is stored.
void TFicheImport::ModifierValeur() {
  TAffChampsFormulaire* C = Donnees.Champs.ChampSelectionne();
  if (!C) return;
  switch (C->Genre) {
    case GCF_Civilite: {
      TTableInt Choix(false, nullptr);
      // Only the first title selected is used; a cancelled or empty selection keeps the present
      // one.
      if (SelectionnerListe(TFicheSelection::GenreCivilite, Choix) && Choix.Nombre() > 0)
        Donnees.SetCivilite(Choix.Element(0));
      break;
    }
    case GCF_Texte: {
      // Refused over its field's width, the dialog stays open on what was
      // typed.
      std::string Texte = C->Valeur;
      const int Index = C->Index;
      ModifierLibelle("Modifier le contenu :", Texte,
                      [this, Index](const std::string& Saisi) { return Donnees.SetTexte(Index, Saisi); });
      break;
    }
    case GCF_Date: EditerDate(*C); break;
    case GCF_Entier: {
      // The nights follow the dates.
      if (C->Index == CF_Nuitees) break;
      int32_t N = C->Nombre;
      if (SaisirEntier("Modifier le contenu :", "Nombre :", N, MasquePersonnesFicheImport, false))
        Donnees.SetPersonnes(C->Index, N);
      break;
    }
  }
  Repeindre();
}

// The editing in place, on positions that count fixed rows and columns. Texts, keywords and
// numbers open an editor in the cell, while titles and dates use the same dialogs as
// ModifierValeur.
void TFicheImport::EditerCellule(int Colonne, int Ligne) {
  auto* C = static_cast<TAffChampsFormulaire*>(ListeChampsReservation->ArticleLigne(Ligne));
  if (!C) return;
  const QRect Rect = ListeChampsReservation->RectangleCellule({Colonne, Ligne});
  // The field's index is all the edits in place keep: the grid is repainted
  // once their editor has ended, whichever way.
  const auto Editer = [this, &Rect](const std::string& Valeur, const QString& Masque,
                                    std::function<void(const QString&)> Valider) {
    // The editor outlives this call. Rect is captured by reference because it is read here at
    // once, whereas the writers passed in Valider capture only values that remain valid later.
    ListeChampsReservation->SaisirTexte(Rect, VersQString(Valeur), false, Masque, std::move(Valider),
                                        [this] { Repeindre(); });
  };
  const auto Index = C->Index;
  if (Colonne == 1) {
    Editer(C->MotCle, QString(), [this, Index](const QString& Texte) { Donnees.SetMotCle(Index, DepuisQString(Texte)); });
    // The editor is still open at this point, so the repaint at the end is skipped; the editor's
    // closing callback does it. The text and number cases below return for the same reason.
    return;
  } else if (Colonne == 2) {
    switch (C->Genre) {
      case GCF_Civilite: {
        TTableInt Choix(false, nullptr);
        if (SelectionnerListe(TFicheSelection::GenreCivilite, Choix) && Choix.Nombre() > 0)
          Donnees.SetCivilite(Choix.Element(0));
        break;
      }
      case GCF_Texte:
        Editer(C->Valeur, QString(),
               [this, Index](const QString& Texte) { Donnees.SetTexte(Index, DepuisQString(Texte.trimmed())); });
        return;
      case GCF_Date: EditerDate(*C); break;
      case GCF_Entier: {
        // Nights are not typed here either; the break leads to the plain repaint.
        if (C->Index == CF_Nuitees) break;
        Editer(C->Valeur, U8(MasquePersonnesFicheImport), [this, Index](const QString& Texte) {
          // The blanks around the typed digits are trimmed before reading. A text that gives no
          // number leaves the field at its former value.
          if (int32_t N = 0; LireEntierFormulaire(DepuisQString(Texte.trimmed()), N)) Donnees.SetPersonnes(Index, N);
        });
        return;
      }
    }
  }
  Repeindre();
}

void TFicheImport::keyPressEvent(QKeyEvent* E) {
  // Esc ends a cell edit first; only then does it close the window.
  if (E->key() == Qt::Key_Escape) {
    // A column of 0 or more in CelluleEditee means an edit is under way. Only these two grids are
    // tested because the free units have no edit callback.
    for (TKOVAListe* L : {ListeRegle, ListeChampsReservation})
      if (L->CelluleEditee.Colonne >= 0) return;
    // Closes with mrAnnuler, not through QDialog's own handling of Esc, so the key gives the code
    // this application uses for a cancelled dialog.
    done(mrAnnuler);
    return;
  }
  QDialog::keyPressEvent(E);
}

void TFicheImport::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  CentrerSurEcran(*this);
}

// --- the keyword dialog ----------------------------------------------------------------------------

TFicheSaisieChampsFormulaire::TFicheSaisieChampsFormulaire(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Modifier un mot-clé du formulaire :"));
  auto* H = new QHBoxLayout(PanelPrincipal);
  H->setContentsMargins(8, 8, 8, 8);
  LabelMotCle = new QLabel(QStringLiteral("Mot-clé : "), PanelPrincipal);
  EditMotCle = new TEditMasque(PanelPrincipal);
  StyleEditSaisie(*EditMotCle);
  H->addWidget(LabelMotCle);
  H->addWidget(EditMotCle, 1);
  FixerTaille(44, 380);
  connect(EditMotCle, &QLineEdit::textChanged, this, [this] { Actualiser(); });
  // The button is set again when the dialog appears, since the keyword is put in after
  // construction, and the focus goes to the edit so that typing can start at once.
  SurAffichage = [this](QObject*) {
    Actualiser();
    EditMotCle->setFocus(Qt::OtherFocusReason);
  };
  Actualiser();
}

// An empty keyword cannot be validated; this runs at each change of the text.
void TFicheSaisieChampsFormulaire::Actualiser() { SetValidationActive(!EditMotCle->text().isEmpty()); }

// The keyword is written here, while the dialog is still open, and false means the writer refused
// it. With no writer, or with an empty text, nothing is written and the answer is true;
// SaisirMotCleFormulaire then turns the empty text into a failure.
bool TFicheSaisieChampsFormulaire::PeutValider() {
  return !Ecrire || EditMotCle->text().isEmpty() || Ecrire(DepuisQString(EditMotCle->text()));
}

// MotCle is changed only when the dialog ends with mrOK and a text; in every other case it keeps
// its value and false is returned. When true comes back, Ecrire, if given, has already accepted
// the same text.
bool SaisirMotCleFormulaire(std::string& MotCle, std::function<bool(const std::string&)> Ecrire) {
  TFicheSaisieChampsFormulaire F(FenetreActive());
  F.EditMotCle->setText(VersQString(MotCle));
  F.Ecrire = std::move(Ecrire);
  if (F.exec() != mrOK || F.EditMotCle->text().isEmpty()) return false;
  MotCle = DepuisQString(F.EditMotCle->text());
  return true;
}

// --- the entry point --------------------------------------------------------------------------------

bool ExecuterImportFormulaire() {
  TKOVABase* Base = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  TParametreCFG* CFG = M ? M->GetParametreCFG() : nullptr;
  if (!Base || !CFG) return false;
  // Declared outside the block because the sale is still needed after the window is destroyed.
  TVente* Vente = nullptr;
  {
    // The block ends the window's life before the display is refreshed. The booking and its report
    // must stay inside it, as they read F.Donnees.
    TFicheImport F(Base, &CFG->Regles, FenetreActive());
    if (F.exec() != mrOK || !F.Donnees.PeutValider()) return false;
    Vente = F.Donnees.Reserver();
    // The units not booked, each with its reason, in one box.
    if (!F.Donnees.Bilan.Signalees.empty()) {
      // Units can be refused while the others are booked. With a sale, the box lists what was left
      // out and the work goes on; without one, it lists why nothing was booked and false is
      // returned below.
      std::string Texte = Vente ? "La réservation est faite sans ces hébergements :" : "Réservation impossible :";
      for (const TBilanImport::TLigneSignalee& L : F.Donnees.Bilan.Signalees) Texte += "\r\n" + L.Motif;
      AfficherErreur(Texte);
    }
  }
  if (!Vente) return false;
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (A) {
    // When section 2 is already shown it only needs refreshing; otherwise the section is changed
    // and its planning display opened.
    if (A->Section == 2) {
      A->ActualiserAffichage();
    } else {
      A->Section = 2;
      A->AfficherSection(A->AffichagePlanning);
    }
  }
  const auto& S = ServicesEcrans();
  // The service may be unset, so it is tested before the call. Only when it returns true is the
  // display refreshed again and the base's modified mark cleared.
  if (S.ModifierSelectionVente && S.ModifierSelectionVente()) {
    if (A) A->ActualiserAffichage();
    Base->SetModifie(false);
  }
  // The reservation exists by now, so the result is true even if the sale's editing was cancelled
  // or had no service.
  return true;
}
