/*
 * Shows the letter models as a two-column list with the selected model's page docked to its right,
 * and lets the user add, rename and delete them. The model table is fetched again from the current
 * base at each use, and no model pointer is kept in a field. A new or changed model goes through
 * the table first, which may refuse it, then to its own file through EcrireModele, and last to
 * Actualiser, which reloads the list and brings the buttons and the page in line with the
 * selection. SaisirNomCourrier runs the modal dialog that asks for a model's two texts.
 */
#include "exchange/ListeCourrier.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "exchange/AffichageCourrier.h"
#include "model/Courrier.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/Vues.h"

namespace {

// Buttons are 100 wide, so the left positions 2, 104 and 206 leave 2 pixels between them. A height
// of 22 from y = 1 fits the strip of HauteurBoutons (24) with one pixel spare above and below.
TKOVASpeedButton* BoutonListeCourrier(QWidget* Parent, const char* Texte, int Gauche) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, {});
  B->setGeometry(Gauche, 1, 100, 22);
  return B;
}

// Null without a current base, so callers test it before use. The base owns the table; nothing
// here may delete it.
TTableCourrier* ModelesListeCourrier() {
  TKOVABase* B = BaseCourante();
  return B ? B->TableCourrierModele.get() : nullptr;
}

}  // namespace

bool EcrireModele(TCourrier& Modele) {
  const std::string Dossier = TTableCourrier::DossierModeles();
  // The folder is made on the first write, before the file is saved into it.
  if (!DossierExiste(Dossier)) CreerDossier(Dossier);
  std::string Nom;
  Modele.GetNomFichier(Nom);
  // Folder and name are joined as they are, with no separator added, so one of the two has to
  // carry it.
  return Modele.EnregistrerFichier(Dossier + Nom);
}

// --- the list ----------------------------------------------------------------------------------------

TFicheListeCourrier::TFicheListeCourrier(QWidget* AOwner) : QWidget(AOwner) {
  setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, U8(" Modèles de courrier"), 0, true);
  FondGris(PanelTitre);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PanelListe = new QWidget(PanelPrincipal);
  PanelBoutonListe = new QWidget(PanelListe);
  BtnAjouter = BoutonListeCourrier(PanelBoutonListe, "Ajouter", 2);
  BtnModifier = BoutonListeCourrier(PanelBoutonListe, "Modifier...", 104);
  BtnSupprimer = BoutonListeCourrier(PanelBoutonListe, "Supprimer", 206);
  SurClicBouton(BtnAjouter, [this] { Ajouter(); });
  SurClicBouton(BtnModifier, [this] { Modifier(); });
  SurClicBouton(BtnSupprimer, [this] { Supprimer(); });

  ListeCourrier = new TKOVAListe(PanelListe);
  ListeCourrier->SetColor(Qt::white);
  // One line at a time: ModeleSelectionne reads index 0 and the page shows a single model.
  ListeCourrier->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeCourrier->Options = OG_Modification;
  ListeCourrier->AvecTri = true;
  ListeCourrier->SetScrollBarStyle(sbsVertical);
  ListeCourrier->SetHauteurLigneDefaut(20);
  ListeCourrier->SupprimerColonnes();
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int) {
    S->EcrireTexte(C == 0 ? QStringLiteral("Code") : QStringLiteral("Sujet du mail"), R, 0, 1, true);
  };
  // The same two drawing functions serve both columns and tell them apart by the column number
  // they receive.
  const auto Cellule = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerCellule(R, C, L); };
  for (int c = 0; c < 2; ++c)
    ListeCourrier->AjouterColonne(QString(), {}, c == 0 ? 80 : 240, c == 0 ? 80 : 240, 0, Entete, {}, Cellule, {}, {},
                                  [this, c](TKOVAListe*, const QRect& R, int, int, int, int, bool& Continuer) {
                                    // EditerCellule opens the input itself, so the list is told
                                    // not to carry on with its own handling.
                                    Continuer = false;
                                    EditerCellule(R, c);
                                  });
  ListeCourrier->SetNombreLignesFixes(1);
  ListeCourrier->SetTable(ModelesListeCourrier());
  ListeCourrier->SurSelection = [this](TKOVAListe*) { ActualiserDetail(); };

  PanelAffichage = new QWidget(PanelPrincipal);
  auto* L = new QVBoxLayout(PanelAffichage);
  L->setContentsMargins(0, 0, 0, 0);
  LabelSelection = new QLabel(U8("Sélectionnez un modèle de courrier"), PanelPrincipal);
  LabelSelection->setAlignment(Qt::AlignCenter);
  // The shared display object keeps this raw pointer to draw the model page in. The Liberer
  // callback of the view's registration takes it back.
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeCourrier->Panneau = PanelAffichage;
}

// The table belongs to the base, not to this view. It is detached here while the list still
// exists, since Qt deletes the child widgets only after this body has run.
TFicheListeCourrier::~TFicheListeCourrier() { ListeCourrier->SetTable(nullptr); }

TCourrier* TFicheListeCourrier::ModeleSelectionne() const {
  TTableCourrier* T = ModelesListeCourrier();
  return T ? T->GetCourrierSelectionne(0) : nullptr;
}

// The table is set again first because the current base may have changed or closed since the last
// call. The detail comes last, as it depends on the selection in that table.
void TFicheListeCourrier::Actualiser() {
  ListeCourrier->SetTable(ModelesListeCourrier());
  ListeCourrier->Actualiser(true);
  ActualiserDetail();
}

// The page and the "Sélectionnez..." label share one rectangle, so exactly one of them is made
// visible. The page's content is refreshed only when a model is selected.
void TFicheListeCourrier::ActualiserDetail() {
  const bool Avec = ModeleSelectionne() != nullptr;
  BtnModifier->setEnabled(Avec);
  BtnSupprimer->setEnabled(Avec);
  PanelAffichage->setVisible(Avec);
  LabelSelection->setVisible(!Avec);
  if (Avec)
    if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeCourrier->ActualiserFils();
  ListeCourrier->update();
  Retailler();
}

void TFicheListeCourrier::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Retailler();
}

void TFicheListeCourrier::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  // The list takes the width of its columns plus 18, but leaves at least 100 pixels to its right
  // when the window has them. With columns totalling 320, W = 600 gives 338; W = 400 is capped at
  // 300, which leaves 96 for the page after the 4-pixel gap. Under 100 the list's width falls to
  // 0, not below.
  const int Largeur = std::min(ListeCourrier->LargeurTotale() + 18, std::max(0, W - 100));
  PanelTitre->setGeometry(0, 0, W, HauteurTitre);
  const int HL = std::max(0, H - HauteurTitre);
  PanelListe->setGeometry(0, HauteurTitre, Largeur, HL);
  ListeCourrier->setGeometry(0, 0, Largeur, std::max(0, HL - HauteurBoutons));
  PanelBoutonListe->setGeometry(0, std::max(0, HL - HauteurBoutons), Largeur, HauteurBoutons);
  const QRect Reste(Largeur + 4, HauteurTitre, std::max(0, W - Largeur - 4), HL);
  PanelAffichage->setGeometry(Reste);
  LabelSelection->setGeometry(Reste);
}

void TFicheListeCourrier::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  const auto* C = static_cast<const TCourrier*>(ListeCourrier->ArticleLigne(Ligne + ListeCourrier->NombreLignesFixes()));
  // The field names do not match the headings: Titre is shown under "Code" and Code under "Sujet
  // du mail". EditerCellule and Modifier keep the same crossing.
  if (C) ListeCourrier->EcrireTexte(VersQString(Colonne == 0 ? C->Titre : C->Code), Rect, 0, 1, true);
}

void TFicheListeCourrier::EditerCellule(const QRect& Rect, int Colonne) {
  TCourrier* C = ModeleSelectionne();
  if (!C) return;
  // The input ends later, when the model may be gone or another base current. The callback
  // therefore keeps the id, not the pointer, and looks the model up again.
  const int32_t Id = C->Id;
  ListeCourrier->SaisirTexte(
      Rect, VersQString(Colonne == 0 ? C->Titre : C->Code), false, QString(), [this, Id, Colonne](const QString& Texte) {
        TCourrier* Courrier = ModelesListeCourrier() ? ModelesListeCourrier()->CourrierParId(Id) : nullptr;
        if (!Courrier) return;
        const std::string T = DepuisQString(Texte);
        // Unchanged text ends here, without renaming or writing the file.
        if (T == (Colonne == 0 ? Courrier->Titre : Courrier->Code)) return;
        // Nommer takes both texts, so the one that was not edited is passed back as it stands. If
        // it refuses, the file is left alone.
        if (!ModelesListeCourrier()->Nommer(Courrier, Colonne == 0 ? T : Courrier->Titre,
                                            Colonne == 0 ? Courrier->Code : T))
          return;
        EcrireModele(*Courrier);
        if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
        Actualiser();
      });
}

void TFicheListeCourrier::Ajouter() {
  TTableCourrier* T = ModelesListeCourrier();
  std::string Code, Sujet;
  // Made on "Valider": refused, the dialog stays open on what was typed.
  TCourrier* C = nullptr;
  // The model is created while the dialog is still open, so a refusal by AjouterModele can be
  // corrected on the spot. C may be captured by reference because the callback only runs before
  // SaisirNomCourrier returns.
  if (!T || !SaisirNomCourrier(Code, Sujet, [T, &C](const std::string& Titre, const std::string& Objet) {
        C = T->AjouterModele(Titre, Objet);
        return C != nullptr;
      }))
    return;
  if (!C) return;
  EcrireModele(*C);
  // The old selection is cleared first so that the new model is the only one selected; Actualiser
  // then opens its page.
  T->ViderSelection();
  T->Selectionner(C->Id);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  Actualiser();
}

// True only when the model was really renamed; no selection, a cancel, unchanged texts or a
// refusal all give false. No write callback is passed, so Nommer is tried after the dialog has
// closed.
bool TFicheListeCourrier::Modifier() {
  TCourrier* C = ModeleSelectionne();
  std::string Code = C ? C->Titre : std::string(), Sujet = C ? C->Code : std::string();
  if (!C || !SaisirNomCourrier(Code, Sujet)) return false;
  if (Code == C->Titre && Sujet == C->Code) return false;
  if (!ModelesListeCourrier()->Nommer(C, Code, Sujet)) return false;
  EcrireModele(*C);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  Actualiser();
  return true;
}

void TFicheListeCourrier::Supprimer() {
  TCourrier* C = ModeleSelectionne();
  TTableCourrier* T = ModelesListeCourrier();
  if (!C || !T) return;
  // Tested before the question, so the user is not asked to confirm a deletion that cannot be
  // done.
  if (!C->EstSupprimable()) {
    AfficherInformation("Suppression impossible. Cet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  // If the open page shows this very model, its pending edits are dropped and its id reset before
  // the model goes, so the page no longer refers to a model that has been deleted.
  if (auto* P = EcranVue<TFicheAffichageCourrier>(TFicheAffichageCourrier::Tag); P && P->IdModele == C->Id) {
    P->Modifie = false;
    P->IdModele = 0;
  }
  T->SupprimerModele(C);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  Actualiser();
}

// --- the name dialog ------------------------------------------------------------------------------------

TFicheSaisieNomCourrier::TFicheSaisieNomCourrier(QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(U8("Nouveau modèle de courrier :"));
  // Customised hints with only a title leave out the close button; the dialog is left by its two
  // buttons or the keyboard.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* V = new QVBoxLayout(this);
  auto* L1 = new QHBoxLayout;
  auto* LC = new QLabel(U8("Code :"), this);
  LC->setFixedWidth(60);
  L1->addWidget(LC);
  EditCode = new QLineEdit(this);
  EditCode->setFixedWidth(90);
  L1->addWidget(EditCode);
  L1->addWidget(new QLabel(U8("(6 caractères)"), this));
  L1->addStretch(1);
  V->addLayout(L1);
  auto* L2 = new QHBoxLayout;
  auto* LS = new QLabel(U8("Sujet : "), this);
  LS->setFixedWidth(60);
  L2->addWidget(LS);
  EditSujet = new QLineEdit(this);
  L2->addWidget(EditSujet, 1);
  V->addLayout(L2);
  auto* L3 = new QHBoxLayout;
  L3->addStretch(1);
  BtnValider = new QPushButton(U8("Valider"), this);
  BtnAnnuler = new QPushButton(U8("Annuler"), this);
  L3->addWidget(BtnValider);
  L3->addWidget(BtnAnnuler);
  V->addLayout(L3);
  setFixedSize(380, 130);
  // textEdited fires for the user's input but not for setText, so filling the field or putting the
  // old code back does not call CodeEdite again. textChanged fires in both cases, which keeps
  // BtnValider right after either.
  connect(EditCode, &QLineEdit::textEdited, this, &TFicheSaisieNomCourrier::CodeEdite);
  connect(EditCode, &QLineEdit::textChanged, this, &TFicheSaisieNomCourrier::ActualiserBoutons);
  connect(EditSujet, &QLineEdit::textChanged, this, &TFicheSaisieNomCourrier::ActualiserBoutons);
  connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  ActualiserBoutons();
}

void TFicheSaisieNomCourrier::Montrer(const QString& Code, const QString& Sujet) {
  // The limit grows to fit the code the dialog opens on: a code of 9 characters gives 9, while one
  // of 4 or an empty one gives 6.
  FLimiteCode = std::max<qsizetype>(LongueurCode, Code.size());
  FCodeGarde = Code;
  EditCode->setText(Code);
  EditSujet->setText(Sujet);
}

void TFicheSaisieNomCourrier::CodeEdite(const QString& Texte) {
  // FCodeGarde is the last accepted text. With a limit of 6 and "ABCDEF" kept, typing a G delivers
  // 7 characters and "ABCDEF" is put back.
  if (Texte.size() <= FLimiteCode) {
    FCodeGarde = Texte;
    return;
  }
  // Refused whole, never cut: the edit keeps what it had.
  EditCode->setText(FCodeGarde);
  AfficherErreur(MessageTexteTropLong(LongueurCode));
}

void TFicheSaisieNomCourrier::ActualiserBoutons() {
  BtnValider->setEnabled(!EditCode->text().isEmpty() && !EditSujet->text().isEmpty());
}

void TFicheSaisieNomCourrier::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  EditCode->setFocus();
}

void TFicheSaisieNomCourrier::accept() {
  // Returning without the base call leaves exec() running, so the dialog stays open. Without a
  // callback the texts are accepted directly.
  if (Ecrire && !Ecrire(DepuisQString(EditCode->text()), DepuisQString(EditSujet->text()))) return;
  QDialog::accept();
}

bool SaisirNomCourrier(std::string& Code, std::string& Sujet,
                       std::function<bool(const std::string& Code, const std::string& Sujet)> Ecrire) {
  // The caller's strings are changed only after "Valider"; on a cancel they keep their values. The
  // texts are read from the edits before F goes out of scope.
  TFicheSaisieNomCourrier F(QApplication::activeWindow());
  F.Ecrire = std::move(Ecrire);
  F.Montrer(VersQString(Code), VersQString(Sujet));
  if (F.exec() != QDialog::Accepted) return false;
  Code = DepuisQString(F.EditCode->text());
  Sujet = DepuisQString(F.EditSujet->text());
  return true;
}

// --- the view -----------------------------------------------------------------------------------------

void EnregistrerListeCourrier(TTableVues& Table) {
  TEcranVue<TFicheListeCourrier> E;
  E.Tag = TFicheListeCourrier::Tag;
  E.Montrer = [](TFicheListeCourrier& L) { L.Actualiser(); };
  // The panel is cleared only if it is still this view's own, so a panel set since by another view
  // is left in place.
  E.Liberer = [](TFicheListeCourrier& L) {
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeCourrier->Panneau == L.PanelAffichage)
      A->AffichageListeCourrier->Panneau = nullptr;
  };
  E.Actualiser = &TFicheListeCourrier::Actualiser;
  E.Retailler = &TFicheListeCourrier::Retailler;
  E.ModifierSelection = &TFicheListeCourrier::Modifier;
  E.SupprimerSelection = &TFicheListeCourrier::Supprimer;
  // Single selection, so the count is 0 or 1.
  E.NombreSelectionnes = [](TFicheListeCourrier& L) { return L.ModeleSelectionne() ? 1 : 0; };
  E.Largeur = [](TFicheListeCourrier& L) { return static_cast<int32_t>(L.ListeCourrier->LargeurTotale()); };
  EnregistrerEcran(Table, std::move(E));
}
