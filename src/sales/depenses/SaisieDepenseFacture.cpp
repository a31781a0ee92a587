/*
 * Shows an expense's invoice, payment, composition and expense-report fields and carries each edit
 * back into the expense. The usual path of an edit is a handler that leaves if the page is being
 * filled or nothing is bound, a setter of the model that may refuse, then Notifier, which tells
 * the editor and can refill the page. Afficher does the filling and holds FRemplissage meanwhile,
 * so that signals it causes are not taken for edits. The combos hold only texts: a chosen index is
 * turned back into a row by the model's ordered lookups. The expense is reached through the editor
 * and the base through BaseCourante, both read anew in each handler.
 */
#include "sales/depenses/SaisieDepenseFacture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "model/livres/EcritureGeneree.h"
#include "sales/depenses/SaisieDepense.h"
#include "sales/depenses/SaisieDepenseEcheancier.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/Ancrage.h"
#include "shell/BandeauCompte.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServiceExercice.h"

namespace {

constexpr const char* MessageFournisseur =
    "Affectation impossible.\r\nLe compte sélectionné n'est pas un compte fournisseur.";

// The reference-list editor on a kind: True when closed with OK; Modifie
// when the list changed.
bool GererListeSaisieDepense(uint8_t Genre, bool& Modifie) {
  // Cleared first, so that a caller reads false unless the list editor sets it.
  Modifie = false;
  return GererListeArticle(Genre, Modifie, true);
}

void RemplirComboSaisieDepense(QComboBox* C, const std::vector<std::string>& Textes, int Index) {
  C->clear();
  for (const std::string& T : Textes) C->addItem(VersQString(T));
  // An index outside the filled list leaves nothing chosen: with 3 items, 3 and -1 both give -1.
  C->setCurrentIndex(Index >= 0 && Index < C->count() ? Index : -1);
}

TKOVASpeedButton* BoutonGererSaisieDepense(QWidget* Parent, const char* Nom, std::function<void()> Action) {
  TKOVASpeedButton* B = BoutonListe(Parent, QStringLiteral("..."), {}, QStringLiteral("Gérer la liste..."));
  B->setObjectName(QString::fromUtf8(Nom));
  B->setFixedSize(24, 24);
  SurClicBouton(B, std::move(Action));
  return B;
}

QComboBox* ComboSaisieDepense(QWidget* Parent, const char* Nom) {
  auto* C = new QComboBox(Parent);
  C->setObjectName(QString::fromUtf8(Nom));
  C->setFont(PoliceSaisie(13));
  C->setMinimumWidth(260);
  return C;
}

// A row of a form: its caption at the left, then the controls.
void LigneSaisieDepense(QGridLayout* G, int Rang, const char* Titre, std::initializer_list<QWidget*> Controles,
                        QLabel** Etiquette = nullptr) {
  // The label's parent comes from the grid, so the grid must already be installed on its group box
  // when a row is added.
  QLabel* L = Libelle(G->parentWidget(), U8(Titre));
  G->addWidget(L, Rang, 0, Qt::AlignRight | Qt::AlignVCenter);
  auto* H = new QHBoxLayout;
  H->setSpacing(4);
  // The list may be empty, as for the supplier, whose row then holds the caption alone.
  for (QWidget* W : Controles) H->addWidget(W);
  H->addStretch(1);
  G->addLayout(H, Rang, 1);
  // Handed back only on request, for a caption the caller must later show or hide with its
  // controls.
  if (Etiquette) *Etiquette = L;
}

}  // namespace

TFicheSaisieDepenseFacture::TFicheSaisieDepenseFacture(TFicheSaisieDepense* AEditeur, QWidget* AOwner)
    : QWidget(AOwner), Editeur(AEditeur) {
  setWindowTitle(QStringLiteral("-"));
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 4, 4, 4);
  V->setSpacing(4);

  PanelLibelle = new QWidget(PanelPrincipal);
  PanelLibelle->setFixedHeight(36);
  V->addWidget(PanelLibelle);
  // This call sets FicheLibelle, which the next line uses; the destructor gives it back through
  // LibererFicheSaisieLibelle.
  AfficherFicheSaisieLibelle(FicheLibelle, PanelLibelle);
  FicheLibelle->SurModification = [this](QObject*) { LibelleChange(); };

  auto* Haut = new QHBoxLayout;
  Haut->setSpacing(6);
  V->addLayout(Haut);
  GBFacture = Groupe(PanelPrincipal, QStringLiteral(" Facture : "));
  auto* GF = new QGridLayout(GBFacture);
  GF->setVerticalSpacing(4);
  EditNumeroFacture = new QLineEdit(GBFacture);
  EditNumeroFacture->setObjectName(QStringLiteral("EditNumeroFacture"));
  EditNumeroFacture->setFixedWidth(150);
  // The date is taken once the user leaves the field or presses Enter, not
  // at each digit: a date being typed passes through days the user never
  // meant (15/03 on the way to 15/06).
  Calendar = CreerChampDate(GBFacture, "Calendar");
  Calendar->setFixedWidth(120);
  CBFournisseur = ComboSaisieDepense(GBFacture, "CBFournisseur");
  BtnFournisseur = BoutonGererSaisieDepense(GBFacture, "BtnFournisseur", [this] { BtnFournisseurMouseUp(); });
  LigneSaisieDepense(GF, 0, "Numéro facture : ", {EditNumeroFacture});
  LigneSaisieDepense(GF, 1, "Date facture : ", {Calendar});
  LigneSaisieDepense(GF, 2, "Compte du fournisseur/destinataire : ", {});
  // The supplier's combo takes a row of its own, across both columns, because account names are
  // wider than the space beside the caption. The empty row 4 then absorbs the spare height and
  // keeps the fields at the top.
  auto* HF = new QHBoxLayout;
  HF->addWidget(CBFournisseur, 1);
  HF->addWidget(BtnFournisseur);
  GF->addLayout(HF, 3, 0, 1, 2);
  GF->setRowStretch(4, 1);
  Haut->addWidget(GBFacture, 1);

  GBPaiement = Groupe(PanelPrincipal, QStringLiteral(" Paiement : "));
  auto* GP = new QGridLayout(GBPaiement);
  GP->setVerticalSpacing(4);
  EditNumeroPiece = new QLineEdit(GBPaiement);
  EditNumeroPiece->setObjectName(QStringLiteral("EditNumeroPiece"));
  EditNumeroPiece->setFixedWidth(150);
  ComboNature = ComboSaisieDepense(GBPaiement, "ComboNature");
  BtnNature = BoutonGererSaisieDepense(GBPaiement, "BtnNature", [this] { BtnNatureMouseUp(); });
  CBCompteBQ = ComboSaisieDepense(GBPaiement, "CBCompteBQ");
  BtnCompteBQ = BoutonGererSaisieDepense(GBPaiement, "BtnCompteBQ", [this] { BtnCompteBQMouseUp(); });
  CBReleveBancaire = ComboSaisieDepense(GBPaiement, "CBReleveBancaire");
  BtnReleveBancaire =
      BoutonGererSaisieDepense(GBPaiement, "BtnReleveBancaire", [this] { BtnReleveBancaireMouseUp(); });
  CBReleveTVA = ComboSaisieDepense(GBPaiement, "CBReleveTVA");
  BtnReleveTVA = BoutonGererSaisieDepense(GBPaiement, "BtnReleveTVA", [this] { BtnReleveTVAMouseUp(); });
  LigneSaisieDepense(GP, 0, "n° pièce/opération : ", {EditNumeroPiece});
  LigneSaisieDepense(GP, 1, "Nature paiement : ", {ComboNature, BtnNature});
  LigneSaisieDepense(GP, 2, "Compte bancaire : ", {CBCompteBQ, BtnCompteBQ});
  LigneSaisieDepense(GP, 3, "Relevé de compte : ", {CBReleveBancaire, BtnReleveBancaire});
  // The caption is kept in LabelReleveTVA because it is hidden along with the combo and its button
  // when the base has no VAT statements.
  LigneSaisieDepense(GP, 4, "Relevé TVA : ", {CBReleveTVA, BtnReleveTVA}, &LabelReleveTVA);
  Haut->addWidget(GBPaiement, 1);

  PanelComposition = new QWidget(PanelPrincipal);
  PanelComposition->setObjectName(QStringLiteral("PanelComposition"));
  V->addWidget(PanelComposition, 1);
  AfficherCompositionTarif(FicheComposition, QStringLiteral(" Composition : "), PanelComposition);
  FicheComposition->SurModification = [this](QObject*) { Notifier(); };
  // The editor is told when an entry begins in the composition list and again when it ends. The
  // two calls go together: without the second, SetClavierInactif would stay on after the entry.
  FicheComposition->SurDebutSaisie = [this](TKOVAListe*) { Editeur->SetClavierInactif(true); };
  FicheComposition->SurFinSaisie = [this](TKOVAListe*) { Editeur->SetClavierInactif(false); };

  GBNoteDeFrais = Groupe(PanelPrincipal, QStringLiteral(" Note de frais : "));
  auto* HN = new QHBoxLayout(GBNoteDeFrais);
  CBNoteDeFrais = new QCheckBox(QStringLiteral("Note de frais"), GBNoteDeFrais);
  CBNoteDeFrais->setObjectName(QStringLiteral("CBNoteDeFrais"));
  PanelRembourse = new QWidget(GBNoteDeFrais);
  auto* HR = new QHBoxLayout(PanelRembourse);
  HR->setContentsMargins(0, 0, 0, 0);
  CBRembourse = new QCheckBox(QStringLiteral("Remboursée le : "), PanelRembourse);
  CBRembourse->setObjectName(QStringLiteral("CBRembourse"));
  PanelDate = Libelle(PanelRembourse, {}, 0, true);
  PanelDate->setObjectName(QStringLiteral("PanelDate"));
  PanelDate->setMinimumWidth(90);
  BtnModifierForfait = BoutonListe(PanelRembourse, QStringLiteral("Modifier..."), {}, {});
  BtnModifierForfait->setObjectName(QStringLiteral("BtnModifierForfait"));
  BtnModifierForfait->setFixedSize(90, 24);
  SurClicBouton(BtnModifierForfait, [this] { BtnModifierForfaitMouseUp(); });
  HR->addWidget(CBRembourse);
  HR->addWidget(PanelDate);
  HR->addWidget(BtnModifierForfait);
  HN->addWidget(CBNoteDeFrais);
  HN->addSpacing(30);
  HN->addWidget(PanelRembourse);
  HN->addStretch(1);
  V->addWidget(GBNoteDeFrais);

  // Without VAT management, no VAT statement.
  const TKOVABase* B = BaseCourante();
  // Read once, when the page is built: Afficher fills the VAT combo but leaves its visibility
  // alone.
  const bool AvecTVA = B && B->ReleveTVA;
  for (QWidget* W : {static_cast<QWidget*>(LabelReleveTVA), static_cast<QWidget*>(CBReleveTVA),
                     static_cast<QWidget*>(BtnReleveTVA)})
    W->setVisible(AvecTVA);

  // textEdited comes from the user's typing and not from setText, so the refills and corrections
  // below do not call these handlers again.
  connect(EditNumeroFacture, &QLineEdit::textEdited, this, [this] { EditNumeroFactureChange(); });
  connect(EditNumeroPiece, &QLineEdit::textEdited, this, [this] { EditNumeroPieceChange(); });
  // dateChanged, unlike textEdited, also follows a setDate made by the code. CalendarChange
  // therefore depends on FRemplissage to tell a refill from a date the user chose.
  connect(Calendar, &QDateEdit::dateChanged, this, [this] { CalendarChange(); });
  // activated is sent for the user's choice only, even when the same item is picked again;
  // clearing or filling a combo does not send it.
  connect(CBFournisseur, &QComboBox::activated, this, [this](int i) { CBFournisseurSelect(i); });
  connect(ComboNature, &QComboBox::activated, this, [this](int i) { ComboNatureSelect(i); });
  connect(CBCompteBQ, &QComboBox::activated, this, [this](int i) { CBCompteBQSelect(i); });
  connect(CBReleveBancaire, &QComboBox::activated, this, [this](int i) { CBReleveBancaireSelect(i); });
  connect(CBReleveTVA, &QComboBox::activated, this, [this](int i) { CBReleveTVASelect(i); });
  // clicked is not sent by setChecked, so Afficher can set both boxes without toggling the
  // expense.
  connect(CBNoteDeFrais, &QCheckBox::clicked, this, [this] { CBNoteDeFraisMouseUp(); });
  connect(CBRembourse, &QCheckBox::clicked, this, [this] { CBRembourseMouseUp(); });
}

TFicheSaisieDepenseFacture::~TFicheSaisieDepenseFacture() {
  // Both sub-forms are released here, while the panels that host them still exist; the QWidget
  // destructor deletes those panels afterwards.
  LibererCompositionTarif(FicheComposition);
  LibererFicheSaisieLibelle(FicheLibelle);
}

// Null without an editor or when the editor holds no expense; callers test it before any use.
TDepense* TFicheSaisieDepenseFacture::Depense() const { return Editeur ? Editeur->Depense : nullptr; }

void TFicheSaisieDepenseFacture::FocaliserLibelle() { FicheLibelle->FocaliserLibelle(); }

// The expense can lag behind the date field while a day is being typed. The editor goes through
// this method and the next to settle that pending text, since no signal has announced it yet.
void TFicheSaisieDepenseFacture::PrendreDateSaisie() { Calendar->PrendreSaisie(); }

void TFicheSaisieDepenseFacture::OublierDateSaisie() { Calendar->OublierSaisie(); }

void TFicheSaisieDepenseFacture::Notifier(bool Remplir) {
  // The editor is told before the page is refilled. Remplir is false when the caller runs Afficher
  // itself afterwards, which avoids filling twice, or when the field being typed in must be left
  // alone.
  if (Editeur) Editeur->PageModifiee();
  if (Remplir) Afficher();
}

void TFicheSaisieDepenseFacture::Afficher() {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  // Without an expense or a base the page keeps what it shows, and the flag below is not raised.
  if (!D || !B) return;
  // Raised for the whole filling and lowered on the last line. A return added in between would
  // leave it up, and the handlers would then ignore the user's edits.
  FRemplissage = true;
  FicheLibelle->SetLibelle(VersQString(D->Libelle));
  // The text is replaced only when it differs: setText sends the caret to the end, which would
  // disturb a user correcting the middle of a number, since each accepted keystroke comes back
  // here.
  if (EditNumeroFacture->text() != VersQString(D->NumeroFacture)) EditNumeroFacture->setText(VersQString(D->NumeroFacture));
  if (EditNumeroPiece->text() != VersQString(D->NumeroPiece)) EditNumeroPiece->setText(VersQString(D->NumeroPiece));
  // The range goes first: setDate holds a date to the range in force, so an expense outside the
  // previous range would show a wrong day.
  Calendar->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  Calendar->setDate(VersQDate(D->Date));
  CBNoteDeFrais->setChecked(D->NoteDeFrais != 0);

  // The supplier: the accounts of its class, or those of the thirds.
  TListeCombo Comptes;
  if (const TCompte* C = D->Compte()) {
    // The list is the class of the expense's own account, and the account's rank in that class is
    // the row chosen; both must follow the same order or a neighbour would appear as the supplier.
    B->TableCompte->RemplirComboClasse(Comptes, C->IndiceClasse());
    Comptes.IndexElement = B->TableCompte->RangDansClasse(C);
  } else {
    B->TableCompte->RemplirComboTiers(Comptes);
  }
  RemplirComboSaisieDepense(CBFournisseur, Comptes.Elements, Comptes.IndexElement);

  // The natures in type order, with their pictures.
  ComboNature->clear();
  TTableNaturePaiement& Natures = *B->TableNaturePaiement;
  int Choix = -1;
  for (int i = 0; i < Natures.Nombre(); ++i) {
    const TNaturePaiement* N = Natures.NatureParType(i);
    if (!N) continue;
    const QPixmap Image = IconeNature(N->Icone);
    // A nature without a picture is still listed, with an empty icon.
    ComboNature->addItem(Image.isNull() ? QIcon() : QIcon(Image), VersQString(N->Nom));
    // The row kept is the rank given by NatureParType, the lookup ComboNatureSelect uses to turn a
    // row back into a nature.
    if (N->Id == D->IdNaturePaiement) Choix = i;
  }
  // Choix is still -1 when the expense has no nature from the list, and the combo then shows none.
  ComboNature->setCurrentIndex(Choix);
  const TNaturePaiement* Nature = D->NaturePaiement();
  // Only a bank nature opens the account and statement fields. For any other, both combos are
  // disabled and left empty, so that no earlier expense's values remain in view.
  const bool Banque = Nature && Nature->EstBancaire();
  CBCompteBQ->setEnabled(Banque);
  CBReleveBancaire->setEnabled(Banque);
  CBCompteBQ->clear();
  CBReleveBancaire->clear();
  if (Banque) {
    // Shown as it stands: an expense filed in no statement shows the
    // default bank account and none chosen, and is filed in the statement
    // of its day when it is recorded (TTableDepense::Rattacher); a look makes
    // and writes nothing.
    const TCompteBancaire* Compte = D->CompteBancaire();
    if (!D->ReleveBancaire()) Compte = B->CompteBancaireDefaut();
    int IndexCompte = -1;
    for (int i = 0; i < B->TableCompteBancaire->Nombre(); ++i) {
      const TCompteBancaire* C = B->TableCompteBancaire->CompteBancaireTrie(i);
      if (!C) continue;
      CBCompteBQ->addItem(VersQString(C->Numero + "-" + C->Nom));
      if (C == Compte) IndexCompte = i;
    }
    CBCompteBQ->setCurrentIndex(IndexCompte);
    // The statements are those of the account shown, taken by rank until the lookup gives none.
    // CBReleveBancaireSelect reads the same account and rank back, so the two loops of thought
    // must agree on the order.
    for (int n = 0; const TReleveBancaire* R = B->TableReleveBancaire->ReleveDuCompte(n, Compte); ++n)
      CBReleveBancaire->addItem(VersQString(R->Libelle));
    CBReleveBancaire->setCurrentIndex(B->TableReleveBancaire->RangDansCompte(D->ReleveBancaire()));
  }

  // The VAT statements in date order.
  CBReleveTVA->clear();
  for (int i = 0; i < B->TableReleveTVA->Nombre(); ++i)
    if (const TReleveTVA* R = B->TableReleveTVA->ReleveTrie(i))
      CBReleveTVA->addItem(VersQString(R->LibelleCourt + "-" + R->Libelle));
  CBReleveTVA->setCurrentIndex(D->ReleveTVA() ? B->TableReleveTVA->IndiceTrie(D->ReleveTVA()) : -1);

  // The expense report and its reimbursement.
  PanelDate->clear();
  CBRembourse->setEnabled(D->NoteDeFrais != 0);
  BtnModifierForfait->setEnabled(D->NoteDeFrais != 0);
  // Both conditions count: a reimbursement date can outlive the expense-report mark, and it is
  // then neither ticked nor shown.
  CBRembourse->setChecked(D->NoteDeFrais && D->DateRemboursement > 0);
  if (D->NoteDeFrais && D->DateRemboursement > 0) PanelDate->setText(VersQString(DateCourte(D->DateRemboursement)));

  FicheComposition->SetTarif(D->TarifDepense());
  FRemplissage = false;
}

void TFicheSaisieDepenseFacture::LibelleChange() {
  TDepense* D = Depense();
  if (FRemplissage || !D) return;
  const std::string Texte = DepuisQString(FicheLibelle->Libelle());
  // The same text ends here, so the editor is not told of a change that did not happen.
  if (Texte == D->Libelle) return;
  // Over the label's width the model refuses it in one box: the field shows
  // the label kept.
  if (!BaseCourante()->TableDepense->SetLibelle(D, Texte)) {
    // Should this call raise SurModification in turn, the text then equals the label kept and the
    // comparison above stops it.
    FicheLibelle->SetLibelle(VersQString(D->Libelle));
    return;
  }
  // No refill: the label is being typed, and Afficher would write it again under the caret.
  Notifier(false);
}

void TFicheSaisieDepenseFacture::EditNumeroFactureChange() {
  TDepense* D = Depense();
  if (FRemplissage || !D) return;
  const std::string Texte = DepuisQString(EditNumeroFacture->text().trimmed());
  // The comparison is made on the trimmed text, so a trailing space is left in the field: after
  // "A", typing "A " changes nothing and is not refilled, which lets the user go on to "A 1".
  if (Texte == D->NumeroFacture) return;
  if (!BaseCourante()->TableDepense->SetNumeroFacture(D, Texte)) {
    // A refused number gives way to the one kept, with the field's signals blocked so that nothing
    // takes the return for an edit.
    const QSignalBlocker Bloc(EditNumeroFacture);
    EditNumeroFacture->setText(VersQString(D->NumeroFacture));
    return;
  }
  Notifier();
}

void TFicheSaisieDepenseFacture::EditNumeroPieceChange() {
  TDepense* D = Depense();
  if (FRemplissage || !D) return;
  // Digits only: anything else typed goes, the caret kept where it was.
  const QString Saisi = EditNumeroPiece->text();
  QString Chiffres;
  for (QChar c : Saisi)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) Chiffres += c;
  if (Chiffres != Saisi) {
    // The caret moves back by the number of characters removed: "12a4" with the caret at 3 becomes
    // "124", and 3 - (4 - 3) puts it at 2, still before the 4. The floor of 0 covers a paste that
    // loses more characters than stood before the caret.
    const int Curseur = std::max(0, EditNumeroPiece->cursorPosition() - int(Saisi.size() - Chiffres.size()));
    EditNumeroPiece->setText(Chiffres);
    EditNumeroPiece->setCursorPosition(Curseur);
  }
  const std::string Texte = DepuisQString(Chiffres);
  // A letter typed and removed leaves the same digits, so it ends here and does not mark the
  // expense as modified.
  if (Texte == D->NumeroPiece) return;
  if (!BaseCourante()->TableDepense->SetNumeroPiece(D, Texte)) {
    const QSignalBlocker Bloc(EditNumeroPiece);
    EditNumeroPiece->setText(VersQString(D->NumeroPiece));
    return;
  }
  Notifier();
}

void TFicheSaisieDepenseFacture::CalendarChange() {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (FRemplissage || !D || !B) return;
  const TJour Jour = DepuisQDate(Calendar->date());
  // Returning to the day the expense already has is no edit, and spares the redating below.
  if (Jour == D->Date) return;
  // The statements and the fiscal year follow the date; refused (the
  // message shown), the picker goes back to the expense's date. A new
  // expense, which Annuler takes away, makes none before it is recorded.
  if (!B->TableDepense->Redater(D, Jour, !(Editeur && Editeur->Nouvelle))) {
    // setDate sends dateChanged and so comes back into this method; the flag turns that call away.
    // Its former value is put back, not a plain false, so that a filling under way would stay
    // protected.
    const bool Remplissage = FRemplissage;
    FRemplissage = true;
    Calendar->setDate(VersQDate(D->Date));
    FRemplissage = Remplissage;
    return;
  }
  Notifier();
}

// True only when the expense's account has really changed. No account, a refused one and the
// account already set all give false, and the callers rely on this to decide whether to notify.
bool TFicheSaisieDepenseFacture::AffecterFournisseur(const TCompte* Compte) {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (!D || !B || !Compte) return false;
  // Only this refusal shows a message; a missing account was turned away silently just before.
  if (!Compte->EstCompteFournisseur()) {
    AfficherErreur(MessageFournisseur);
    return false;
  }
  if (Compte->Id == D->IdCompte) return false;
  B->TableDepense->SetCompte(D, Compte);
  return true;
}

void TFicheSaisieDepenseFacture::CBFournisseurSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (FRemplissage || !B) return;
  const TClasseCompte* Classe = B->TableClasseCompte->ChercherParIndice(3);
  const TCompte* C = B->TableCompte->CompteDeClasse(Index, Classe ? Classe->IndiceClasse() + 1 : 4);
  // When nothing was assigned, the refill puts the combo back on the expense's own account, since
  // the user's pick has already moved it.
  if (AffecterFournisseur(C))
    Notifier();
  else
    Afficher();
}

void TFicheSaisieDepenseFacture::BtnFournisseurMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  B->TableClasseCompte->SelectionnerClasse(3);
  bool Modifie = false;
  const bool Valide = GererListeSaisieDepense(GenreComptes, Modifie);
  // The base is fetched again because the list editor has run in the meantime; the pointer taken
  // before it opened is not relied on.
  if (!(B = BaseCourante())) return;
  bool Change = false;
  // The selected account counts only when the list was closed with OK; leaving it otherwise keeps
  // the expense's account.
  if (Valide) Change = AffecterFournisseur(B->TableCompte->CompteSelectionne(0));
  if (Change) Notifier(false);
  // Accounts edited without a choice still call for a refill, as the names and ranks in the combo
  // may have changed.
  if (Change || Modifie) {
    Afficher();
    B->SetModifie(false);
  }
}

void TFicheSaisieDepenseFacture::ComboNatureSelect(int Index) {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (FRemplissage || !D || !B) return;
  if (B->TableDepense->SetNaturePaiement(D, B->TableNaturePaiement->NatureParType(Index))) Notifier(false);
  // Refilled whatever the setter answered: a refusal puts the combo back on the expense's nature,
  // and a change opens or closes the bank fields.
  Afficher();
}

void TFicheSaisieDepenseFacture::BtnNatureMouseUp() {
  bool Modifie = false;
  const bool Valide = GererListeSaisieDepense(GenreNatures, Modifie);
  // The expense and the base are read after the list editor closes, so that neither pointer is
  // carried across the time it was open.
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (!D || !B || !(Valide || Modifie)) return;
  // Only Valider chooses; a list edited and left refreshes the fields.
  if (Valide && B->TableDepense->SetNaturePaiement(
                    D, static_cast<TNaturePaiement*>(B->TableNaturePaiement->ArticleSelectionne(0))))
    Notifier(false);
  Afficher();
}

void TFicheSaisieDepenseFacture::CBCompteBQSelect(int Index) {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (FRemplissage || !D || !B) return;
  const TCompteBancaire* C = B->TableCompteBancaire->CompteBancaireTrie(Index);
  if (!C) return;
  // Choosing an account files the expense in that account's statement for its day; no account is
  // set on its own. The refill then lists that account's statements, or restores the former
  // account if the setter changed nothing.
  if (B->TableDepense->SetReleveBancaire(D, B->TableReleveBancaire->ReleveDeLaDate(D->Date, C))) Notifier(false);
  Afficher();
}

void TFicheSaisieDepenseFacture::BtnCompteBQMouseUp() {
  bool Modifie = false;
  const bool Valide = GererListeSaisieDepense(GenreComptesBancaires, Modifie);
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (!D || !B || !(Valide || Modifie)) return;
  // Closed without OK but edited: the names are refreshed and the expense keeps its statement.
  if (!Valide) {
    Afficher();
    return;
  }
  // The account is the base's current one once the list has closed, not the one in the combo, and
  // the expense goes to its statement for the day.
  B->TableDepense->SetReleveBancaire(D, B->TableReleveBancaire->ReleveDeLaDate(D->Date, B->CompteBancaireCourant()));
  Notifier();
}

void TFicheSaisieDepenseFacture::CBReleveBancaireSelect(int Index) {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (FRemplissage || !D || !B) return;
  // A statement's index means something only within its account, so the account is read from its
  // combo first. Without one, R stays null and the choice has no effect.
  const TCompteBancaire* C = B->TableCompteBancaire->CompteBancaireTrie(CBCompteBQ->currentIndex());
  const TReleveBancaire* R = C ? B->TableReleveBancaire->ReleveDuCompte(Index, C) : nullptr;
  if (R && B->TableDepense->SetReleveBancaire(D, R)) Notifier();
}

void TFicheSaisieDepenseFacture::BtnReleveBancaireMouseUp() {
  bool Modifie = false;
  const bool Valide = GererListeSaisieDepense(GenreRelevesBancaires, Modifie);
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (!D || !B || !(Valide || Modifie)) return;
  // R stays null unless the list was closed with OK and a statement is selected, so this button
  // can move the expense to another statement but never take it out of the one it has.
  if (const TReleveBancaire* R = Valide ? B->TableReleveBancaire->ReleveSelectionneN(0) : nullptr)
    if (B->TableDepense->SetReleveBancaire(D, R)) Notifier(false);
  Afficher();
}

void TFicheSaisieDepenseFacture::CBReleveTVASelect(int Index) {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (FRemplissage || !D || !B) return;
  // The index is a rank in date order, the order in which Afficher filled the combo. A rank
  // without a statement does nothing.
  if (const TReleveTVA* R = B->TableReleveTVA->ReleveTrie(Index); R && B->TableDepense->SetReleveTVA(D, R)) Notifier();
}

void TFicheSaisieDepenseFacture::BtnReleveTVAMouseUp() {
  bool Modifie = false;
  const bool Valide = GererListeSaisieDepense(GenreRelevesTVA, Modifie);
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (!D || !B || !(Valide || Modifie)) return;
  // As for the bank statements, only OK with a selection assigns one; a list merely edited goes
  // straight to the refill.
  if (const TReleveTVA* R = Valide ? B->TableReleveTVA->ReleveSelectionneN(0) : nullptr)
    if (B->TableDepense->SetReleveTVA(D, R)) Notifier(false);
  Afficher();
}

void TFicheSaisieDepenseFacture::CBNoteDeFraisMouseUp() {
  TDepense* D = Depense();
  if (FRemplissage || !D) return;
  // The mark is flipped from the expense's own value and the refill sets the box to match.
  // DateRemboursement is left as it is, so unticking and ticking again brings the same
  // reimbursement date back.
  D->NoteDeFrais = D->NoteDeFrais ? 0 : 1;
  Notifier();
}

void TFicheSaisieDepenseFacture::CBRembourseMouseUp() {
  TDepense* D = Depense();
  if (FRemplissage || !D) return;
  // 0 means not reimbursed. Ticking records today and unticking erases the date, so a day entered
  // through "Modifier..." is not recovered by ticking again.
  D->DateRemboursement = D->DateRemboursement ? 0 : Aujourdhui();
  Notifier();
}

void TFicheSaisieDepenseFacture::BtnModifierForfaitMouseUp() {
  TDepense* D = Depense();
  TKOVABase* B = BaseCourante();
  if (!D || !B) return;
  // With no date yet, today is only proposed: it is recorded if the user accepts it, because it
  // differs from the 0 stored.
  TJour Jour = D->DateRemboursement ? D->DateRemboursement : Aujourdhui();
  // The day is asked for within the base's own days. Cancelling, or accepting the date already
  // recorded, leaves the expense untouched and the editor untold.
  if (!SaisirDate("Date du remboursement : ", Jour, B->PremierJour(), B->DernierJour()) || Jour == D->DateRemboursement)
    return;
  D->DateRemboursement = Jour;
  // The refill also ticks the reimbursed box on an expense report, as it follows from the date
  // being above 0.
  Notifier();
}
