/*
 * Builds the accounting page of the options: currency, tariff rule, default deposit, VAT and
 * accounting date of sales. There is no separate validation step here: the handlers write straight
 * into the open base, or into the configuration parameters for the VAT mention, and report the
 * change. Actualiser goes the other way and sets the controls from the stored values, which also
 * puts a control back after a refused change. The controls are wired to signals raised by the
 * user's actions, so this redisplay does not run the handlers again. TerminerSaisie must be called
 * before the page is left, to store a mention still being typed.
 */
#include "accounting/OptionComptabilite.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/LectureCentiemes.h"
#include "accounting/OptionsCommunes.h"
#include "model/Devise.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/ParametreCFG.h"
#include "shell/FicheMere.h"
#include "shell/FicheOptions.h"
#include "shell/Glyphes.h"
#include "shell/ListeReference.h"

namespace {

// The base is fetched anew on each use instead of being kept, so the page holds no pointer to a
// base that has been closed. The callers check for null.
TKOVABase* BaseOptionComptabilite() { return BaseOuverte(TSourceBase::Coeur); }

// Tag becomes the button's id in the group. Actualiser checks a button by that id and some
// handlers read it back, so changing a tag changes which value is shown or stored.
QRadioButton* RadioOptionComptabilite(QWidget* Parent, const char* Texte, int Tag, QButtonGroup* Groupe) {
  auto* R = new QRadioButton(QString::fromUtf8(Texte), Parent);
  Groupe->addButton(R, Tag);
  return R;
}

}  // namespace

TFicheOptionComptabilite::TFicheOptionComptabilite(TFicheOptions* Options, QWidget* AOwner)
    : TFicheOnglet(AOwner), FOptions(Options) {
  QWidget* P = PanelPrincipal;
  PreparerPanneauOptions(*P);
  auto* L = new QVBoxLayout(P);
  L->setContentsMargins(6, 4, 6, 4);
  L->setSpacing(4);
  auto Boite = [P](const char* Titre) {
    QGroupBox* G = Groupe(P, QString::fromUtf8(Titre), 13);
    // The caption grey, the content as usual.
    G->setStyleSheet(QStringLiteral("QGroupBox::title { color: #808080; }"));
    return G;
  };
  // Controls inside a box keep the page's plain font.
  auto Normal = [](QWidget* W) { W->setFont(PoliceSaisie()); };

  GBDevise = Boite(" Choix de la devise : ");
  auto* LD = new QHBoxLayout(GBDevise);
  // Rows are matched to currencies by position: Actualiser selects with IndiceTrie and
  // CBDeviseSelect reads with DeviseTriee, so the combo has to be filled in that same sorted
  // order.
  CBDevise = new QComboBox(GBDevise);
  CBDevise->setFixedWidth(313);
  Normal(CBDevise);
  BtnGerer = new TKOVASpeedButton(GBDevise);
  BtnGerer->setFixedSize(25, 25);
  BtnGerer->setToolTip(QStringLiteral("Gérer la liste..."));
  BtnGerer->SetGlyph(GlypheProgramme(QStringLiteral("GERER_LISTE")));
  SurClicBouton(BtnGerer, [this] { BtnGererMouseUp(); });
  LD->addWidget(CBDevise);
  LD->addWidget(BtnGerer);
  LD->addStretch(1);
  L->addWidget(GBDevise);

  GBTarif = Boite(" Règle de calcul du montant d'un séjour chevauchant plusieurs tarifs : ");
  auto* LT = new QVBoxLayout(GBTarif);
  LT->setSpacing(2);
  FGroupeTarif = new QButtonGroup(this);
  RBTarifJour = RadioOptionComptabilite(GBTarif, "Appliquer le tarif défini pour chaque jour.", 0, FGroupeTarif);
  RbTarifDebutSejour = RadioOptionComptabilite(GBTarif, "Appliquer le tarif du premier jour.", 1, FGroupeTarif);
  LabelInfoCalcul = new QLabel(
      QStringLiteral(
          "      Sélectionnez la régle de calcul que vous souhaitez appliquer lorsqu'un séjour chevauche une "
          "évolution des tarifs. Le choix  du 'tarif du premier jour' ne s'applique qu'aux tarifs des "
          "hébergements par nuitée, et ne concerne en aucun cas les forfaits, les supplèments, les taxes, "
          "les repas..."),
      GBTarif);
  LabelInfoCalcul->setWordWrap(true);
  // Three lines always show, whatever room the window leaves.
  LabelInfoCalcul->setMinimumHeight(3 * QFontMetrics(PoliceSaisie(12)).lineSpacing() + 4);
  QFont Italique = PoliceSaisie(12);
  Italique.setItalic(true);
  LabelInfoCalcul->setFont(Italique);
  QPalette PalInfo = LabelInfoCalcul->palette();
  PalInfo.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  LabelInfoCalcul->setPalette(PalInfo);
  for (QWidget* W : {static_cast<QWidget*>(RBTarifJour), static_cast<QWidget*>(RbTarifDebutSejour)}) {
    Normal(W);
    LT->addWidget(W);
  }
  LT->addWidget(LabelInfoCalcul);
  L->addWidget(GBTarif);

  GBEstimationAcompte = Boite(" Estimation de l'acompte par défaut : ");
  auto* LA = new QGridLayout(GBEstimationAcompte);
  LA->setVerticalSpacing(2);
  EditAcomptePourcent = new QLineEdit(GBEstimationAcompte);
  EditAcomptePourcent->setFixedWidth(51);
  EditAcompteFixe = new QLineEdit(GBEstimationAcompte);
  EditAcompteFixe->setFixedWidth(80);
  CBArrondir = new QCheckBox(QStringLiteral("Arrondir à la dizaine inférieure."), GBEstimationAcompte);
  QLabel* LP = new QLabel(QStringLiteral("En pourcentage : "), GBEstimationAcompte);
  QLabel* LPS = new QLabel(QStringLiteral("% du montant de la réseravtion (nuitée et forfait)."), GBEstimationAcompte);
  QLabel* LF = new QLabel(QStringLiteral("En fixe : "), GBEstimationAcompte);
  // The list type is spelled out because the pointers are of different classes, and a plain braced
  // list can be deduced only from a single type.
  for (QWidget* W : std::initializer_list<QWidget*>{EditAcomptePourcent, EditAcompteFixe, CBArrondir, LP, LPS, LF})
    Normal(W);
  LA->addWidget(LP, 0, 0);
  LA->addWidget(EditAcomptePourcent, 0, 1);
  LA->addWidget(LPS, 0, 2);
  LA->addWidget(LF, 1, 0);
  LA->addWidget(EditAcompteFixe, 1, 1, 1, 2, Qt::AlignLeft);
  LA->addWidget(CBArrondir, 2, 0, 1, 3);
  LA->setColumnStretch(2, 1);
  L->addWidget(GBEstimationAcompte);

  GBFrequenceTVA = Boite(" Gestion des TVA : ");
  auto* LV = new QGridLayout(GBFrequenceTVA);
  LV->setVerticalSpacing(2);
  CBReleveTVA = new QCheckBox(QStringLiteral("Activation de la gestion des TVA."), GBFrequenceTVA);
  FGroupeFrequence = new QButtonGroup(this);
  RBMensuel = RadioOptionComptabilite(GBFrequenceTVA, "mensuelle", 0, FGroupeFrequence);
  RBTrimestriel = RadioOptionComptabilite(GBFrequenceTVA, "trimestrielle", 1, FGroupeFrequence);
  QLabel* LFr = new QLabel(QStringLiteral("Fréquence des relevés de la TVA : "), GBFrequenceTVA);
  QLabel* LM = new QLabel(QStringLiteral("Mention obligatoire sur les factures en cas de franchise en base de TVA (256 "
                                         "caractères au max.) : "),
                          GBFrequenceTVA);
  LM->setWordWrap(true);
  EditMentionTVA = EditTexte(GBFrequenceTVA);
  for (QWidget* W : std::initializer_list<QWidget*>{CBReleveTVA, RBMensuel, RBTrimestriel, LFr, LM, EditMentionTVA})
    Normal(W);
  LV->addWidget(CBReleveTVA, 0, 0, 1, 4);
  LV->addWidget(LFr, 1, 0);
  LV->addWidget(RBMensuel, 1, 1);
  LV->addWidget(RBTrimestriel, 1, 2);
  LV->addWidget(LM, 2, 0, 1, 4);
  LV->addWidget(EditMentionTVA, 3, 0, 1, 4);
  LV->setColumnStretch(3, 1);
  L->addWidget(GBFrequenceTVA);

  GBDateComptable = Boite(" Date comptable des ventes : ");
  auto* LC = new QVBoxLayout(GBDateComptable);
  LC->setSpacing(2);
  FGroupeDate = new QButtonGroup(this);
  // These ids run opposite to the base's flag: ReportDateVente = 0 checks id 1, and clicking id 0
  // stores 1. Actualiser and RbReportDateVenteMouseUp both invert, so the three places must change
  // together.
  RbSansReportDateVente = RadioOptionComptabilite(
      GBDateComptable, "prendre pour date comptable la date de saisie de la vente.", 1, FGroupeDate);
  RbAvecReportDateVente = RadioOptionComptabilite(
      GBDateComptable,
      "prendre pour date comptable la date du dernier jour du séjour (ou de la prestation la plus éloignée dans le "
      "temps).",
      0, FGroupeDate);
  for (QRadioButton* R : {RbSansReportDateVente, RbAvecReportDateVente}) {
    Normal(R);
    LC->addWidget(R);
  }
  LC->addStretch(1);
  L->addWidget(GBDateComptable, 1);

  // clicked is raised by the user's click and not by setChecked, so Actualiser can set these
  // buttons without writing to the base. activated and textEdited, used below, make the same
  // distinction for the combo and the edits.
  connect(RbTarifDebutSejour, &QRadioButton::clicked, this, [this] { RbTarifDebutSejourMouseUp(); });
  connect(RBTarifJour, &QRadioButton::clicked, this, [this] { RBTarifJourMouseUp(); });
  connect(CBArrondir, &QCheckBox::clicked, this, [this] { CBArrondirMouseUp(); });
  for (QRadioButton* R : {RBMensuel, RBTrimestriel})
    connect(R, &QRadioButton::clicked, this, [this, R] { FrequenceTVAMouseUp(R); });
  for (QRadioButton* R : {RbSansReportDateVente, RbAvecReportDateVente})
    connect(R, &QRadioButton::clicked, this, [this, R] { RbReportDateVenteMouseUp(R); });
  connect(CBDevise, &QComboBox::activated, this, [this](int Index) { CBDeviseSelect(Index); });
  connect(CBReleveTVA, &QCheckBox::clicked, this, [this] { CBReleveTVAMouseUp(); });
  connect(EditAcomptePourcent, &QLineEdit::textEdited, this, [this] {
    // The point is turned into a comma before the amount is read, so the parser gets the corrected
    // text.
    EditAcompteKeyPress(EditAcomptePourcent);
    EditAcomptePourcentKeyUp();
  });
  connect(EditAcompteFixe, &QLineEdit::textEdited, this, [this] {
    EditAcompteKeyPress(EditAcompteFixe);
    EditAcompteFixeKeyUp();
  });
  // Two filters feed eventFilter: the mention is stored when its field loses the focus, and the
  // panel's resizes adjust the width of that field.
  EditMentionTVA->installEventFilter(this);
  P->installEventFilter(this);
  FormCreate();
}

// Also called by BtnGererMouseUp once the currency list has been edited. It fills the rows but
// selects no currency; that is left to Actualiser. Without a base the list passed on is empty.
void TFicheOptionComptabilite::FormCreate() {
  TKOVABase* B = BaseOptionComptabilite();
  TListeCombo Liste;
  if (B) B->TableDevise->RemplirCombo(Liste);
  RemplirComboBox(*CBDevise, Liste);
}

// Both events are only observed: they go on to the base class, so the normal focus and resize
// handling still takes place.
bool TFicheOptionComptabilite::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == EditMentionTVA && E->type() == QEvent::FocusOut) EditMentionTVAExit();
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return TFicheOnglet::eventFilter(Objet, E);
}

void TFicheOptionComptabilite::PanelPrincipalResize() {
  // Keeps the field inside its box: a box 600 wide allows 584, and one narrower than 16 gives 0
  // instead of a negative maximum.
  EditMentionTVA->setMaximumWidth(std::max(0, GBFrequenceTVA->width() - 16));
}

void TFicheOptionComptabilite::TerminerSaisie() {
  // The mention is normally stored on focus loss, which has not happened yet if the user leaves
  // the page while typing. Storing it here keeps that last entry.
  if (EditMentionTVA->hasFocus()) EditMentionTVAExit();
}

void TFicheOptionComptabilite::Actualiser() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  const bool V = B->ReleveTVA != 0;
  CocherSeul(FGroupeTarif, B->TarifDebutSejour ? 1 : 0);
  CBArrondir->setChecked(B->ArrondirAcompte != 0);
  const TDevise* D = B->DeviseCourante();
  // Index -1 leaves the combo without a selection when the base has no current currency.
  CBDevise->setCurrentIndex(D ? B->TableDevise->IndiceTrie(D) : -1);
  CBReleveTVA->setChecked(V);
  // With VAT off, no frequency is checked and the group is disabled. With VAT on, a quarterly
  // statement checks id 1 and a monthly one id 0.
  CocherSeul(FGroupeFrequence, !V ? -1 : (B->ReleveTVATrimestriel ? 1 : 0));
  ActiverGroupe(FGroupeFrequence, V);
  EditMentionTVA->setEnabled(!V);
  CocherSeul(FGroupeDate, B->ReportDateVente ? 0 : 1);
  const TParametreCFG* C = TFicheMere::Instance() ? TFicheMere::Instance()->GetParametreCFG() : nullptr;
  // The mention applies only while VAT is off. The blank shown with VAT on is display only: the
  // field is disabled, and EditMentionTVAExit refuses to store from a disabled field, so the saved
  // mention survives and comes back when VAT is switched off.
  EditMentionTVA->setText(V || !C ? QString() : VersQString(C->MentionTVA));
  AfficherTauxAcompte();
  AfficherAcompteFixe();
}

// Kept apart from AfficherAcompteFixe so that each deposit handler can redisplay the other field
// without reformatting the one being typed in.
void TFicheOptionComptabilite::AfficherTauxAcompte() {
  if (TKOVABase* B = BaseOptionComptabilite()) EditAcomptePourcent->setText(U8(FormaterMontant(B->TauxAcompte)));
}

void TFicheOptionComptabilite::AfficherAcompteFixe() {
  if (TKOVABase* B = BaseOptionComptabilite()) EditAcompteFixe->setText(U8(FormaterMontant(B->AcompteFixe)));
}

void TFicheOptionComptabilite::RbTarifDebutSejourMouseUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  ChangerRegleTarif(*B, RbTarifDebutSejour->isChecked() ? 1 : 0);
  // The result of ChangerRegleTarif is not needed: the buttons are set from the base again, which
  // puts the old rule back if the change was refused.
  Actualiser();
}

void TFicheOptionComptabilite::RBTarifJourMouseUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  ChangerRegleTarif(*B, RBTarifJour->isChecked() ? 0 : 1);
  Actualiser();
}

void TFicheOptionComptabilite::CBArrondirMouseUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  B->ArrondirAcompte = CBArrondir->isChecked() ? 1 : 0;
  B->SetModifie(false);
}

void TFicheOptionComptabilite::FrequenceTVAMouseUp(QRadioButton* Sender) {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B || !Sender) return;
  // The conditional applies to the whole test: the monthly button (id 0), when checked, stores 0,
  // and the quarterly one (id 1) stores 1.
  B->ReleveTVATrimestriel = Sender->isChecked() && FGroupeFrequence->id(Sender) == 0 ? 0 : 1;
  B->SetModifie(false);
}

void TFicheOptionComptabilite::RbReportDateVenteMouseUp(QRadioButton* Sender) {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B || !Sender) return;
  B->ReportDateVente = FGroupeDate->id(Sender) == 0 ? 1 : 0;
  B->SetModifie(false);
  Actualiser();
}

bool TFicheOptionComptabilite::ChangerRegleTarif(TKOVABase& Base, uint8_t Valeur) {
  // Compared as yes or no, so two different non-zero values count as the same rule. Clicking the
  // rule already in force ends here, without repricing or marking the base.
  if ((Valeur != 0) == (Base.TarifDebutSejour != 0)) return false;
  // The nights a validated invoice holds stay priced as issued.
  if (!ChangerTarifDebutSejour(Base, Valeur)) return false;
  // Reached only when the new rule was accepted. The method marks the base itself, unlike
  // ChangerDevise, which leaves that to its callers.
  Base.SetModifie(false);
  return true;
}

bool TFicheOptionComptabilite::ChangerDevise(TKOVABase& Base, const TDevise* Devise) {
  // No currency, or the one already current, is not an error: the method returns false without a
  // message, and the callers do not mark the base.
  if (!Devise || Devise == Base.DeviseCourante()) return false;
  // A validated invoice prints the base's currency: it stays.
  if (Base.TableFacture->AvecValidee()) {
    AfficherErreur(MessageDeviseFacturee);
    return false;
  }
  Base.SetDeviseCourante(Devise);
  return true;
}

void TFicheOptionComptabilite::CBDeviseSelect(int Index) {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  // Index is the row in sorted order. The redisplay below runs whatever the result, so a refused
  // choice does not stay visible in the combo.
  if (ChangerDevise(*B, B->TableDevise->DeviseTriee(Index))) B->SetModifie(false);
  Actualiser();
}

void TFicheOptionComptabilite::CBReleveTVAMouseUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  // Refused, the box put back, while a fiscal year is closed.
  if (!B->SetReleveTVA(CBReleveTVA->isChecked() ? 1 : 0)) {
    Actualiser();
    return;
  }
  Actualiser();
  // Runs after the base has accepted the new setting, so the VAT tab is updated from the value in
  // force. FOptions may be null, in which case there is no tab to update.
  if (FOptions) FOptions->ActualiserOngletTVA();
  B->SetModifie(false);
}

void TFicheOptionComptabilite::EditAcompteKeyPress(QLineEdit* Sender) {
  QString T = Sender->text();
  if (!T.contains(QLatin1Char('.'))) return;
  // setText moves the cursor to the end, so its position is saved and put back. One character
  // replaces one character, so the position stays right: in "12.5" with the cursor at 3, the text
  // becomes "12,5" with the cursor still at 3. Text without a point returns early and is not
  // rewritten.
  const int Curseur = Sender->cursorPosition();
  T.replace(QLatin1Char('.'), QLatin1Char(','));
  Sender->setText(T);
  Sender->setCursorPosition(Curseur);
}

void TFicheOptionComptabilite::EditAcomptePourcentKeyUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  int32_t Taux = 0;
  switch (LireCentiemesTronques(DepuisQString(EditAcomptePourcent->text()), Taux)) {
    // An empty field keeps the stored rate, so the user can clear it and type a new one; the old
    // rate is not replaced by 0. Unreadable text brings back the stored rate after the message.
    case TLectureCentiemes::Vide: return;
    case TLectureCentiemes::Illisible:
      AfficherErreur(MessageNombreOptions);
      AfficherTauxAcompte();
      return;
    case TLectureCentiemes::Lue: break;
  }
  B->SetTauxAcompte(Taux);
  // Only the fixed amount is shown again, from what the base holds after the new rate was set.
  // Rewriting the percentage as well would reformat it under the user's cursor at each key.
  AfficherAcompteFixe();
  B->SetModifie(false);
}

void TFicheOptionComptabilite::EditAcompteFixeKeyUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  int32_t Montant = 0;
  switch (LireCentiemesTronques(DepuisQString(EditAcompteFixe->text()), Montant)) {
    case TLectureCentiemes::Vide: return;
    case TLectureCentiemes::Illisible:
      AfficherErreur(MessageNombreOptions);
      AfficherAcompteFixe();
      return;
    case TLectureCentiemes::Lue: break;
  }
  B->SetAcompteFixe(Montant);
  // Mirror of the percentage handler: the rate is redisplayed, and the field being typed in is
  // left alone.
  AfficherTauxAcompte();
  B->SetModifie(false);
}

void TFicheOptionComptabilite::BtnGererMouseUp() {
  TKOVABase* B = BaseOptionComptabilite();
  if (!B) return;
  bool Modifie = false;
  const bool Valide = GererListeOptions(GenreDevises, Modifie);
  // A list closed without validation may still have been edited, so only the case with neither
  // validation nor change ends here.
  if (!Valide && !Modifie) return;
  if (Modifie) {
    // The combo is refilled before Actualiser selects a row, because added or removed currencies
    // shift the sorted positions.
    FormCreate();
    B->SetModifie(false);
  }
  if (B->TableDevise->NombreSelectionnes() > 0 && ChangerDevise(*B, B->TableDevise->DeviseSelectionnee(0)))
    B->SetModifie(false);
  Actualiser();
}

void TFicheOptionComptabilite::EditMentionTVAExit() {
  // The mention belongs to the configuration parameters and not to the base, so a change is
  // reported through M and SetModifie is not called.
  TFicheMere* M = TFicheMere::Instance();
  TParametreCFG* C = M ? M->GetParametreCFG() : nullptr;
  if (!C || !EditMentionTVA->isEnabled()) return;
  const std::string Mention = DepuisQString(EditMentionTVA->text().trimmed());
  // Surrounding spaces were trimmed before the comparison, so leaving the field without a real
  // change neither writes nor signals anything.
  if (Mention == C->MentionTVA) return;
  // Over its width the model refuses it in one box: the edit shows the
  // mention kept.
  if (C->SetTexte(&TParametreCFG::MentionTVA, Mention))
    M->SignalerModificationCFG();
  else
    EditMentionTVA->setText(VersQString(C->MentionTVA));
}
