/*
 * Shows one of four editable lists (stay remarks, payment natures, origins, companies) in a single
 * grid rebuilt at each change of list. ListeChoisie decides which one, and most methods branch on
 * it. Remarks and natures are shown straight from the base's tables; origins and companies go
 * through display tables whose rows point back by IdRessource and which Remplir must refill after
 * a change. ConstruireListe sets the columns and the Avec... flags, Disposer and
 * ActualiserCommandes then apply them, so they run in that order. Edits keep an Id and look the
 * item up again when the text is validated.
 */
#include "planning/ListeAutreRessource.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/NomPris.h"
#include "model/Observation.h"
#include "model/Ressource.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieLibelle.h"
#include "shell/SaisieNaturePaiement.h"
#include "shell/SelectionImage.h"
#include "shell/Vues.h"

namespace {

constexpr int HauteurTitre = 24;
constexpr int HauteurBoutonsListe = 22;
constexpr int HauteurCommentaire = 64;
constexpr int HauteurChoix = 30;

constexpr int32_t TagAutreRessource = 31000000;

QPixmap GlypheInformation() { return GlypheAffichage(&TFicheAffichage::GlyphInformation, "INFORMATION"); }

// Draws the title cell of the picture columns, which have no title text.
void DessinerInformation(TKOVAListe* S, const QRect& R, int, int) {
  const QPixmap G = GlypheInformation();
  S->DessinerImage(G, CentrerImage(R, G.size()), false);
}

// A nature's picture, transparent in the colour of its top-left pixel.
QPixmap IconeNature(const TNaturePaiement& N) {
  const QImage I = BMPVersImage(N.Icone);
  if (I.isNull()) return {};
  QPixmap P = QPixmap::fromImage(I);
  P.setMask(P.createMaskFromColor(I.pixelColor(0, 0)));
  return P;
}

// Shown when a rename is refused and the model has not already told the user why.
const char* const MessageDoublon = TexteNomPris(TRefusNom::Modification);

}  // namespace

TFicheListeAutreRessource::TFicheListeAutreRessource(QWidget* AOwner) : QWidget(AOwner) {
  setFont(QFont(QStringLiteral("Arial"), 9));
  TableAffProvenance = std::make_unique<TTableAffProvenance>(BaseCourante());
  TableAffSociete = std::make_unique<TTableAffSociete>(BaseCourante());

  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  FondBlanc(PanelPrincipal);

  PanelBoutons = new QWidget(PanelPrincipal);
  // The order matters: the position in this table is the tag passed to BtnAffichageMouseUp and
  // stored as the list number. It must match the list constants, Titres and Choisi in
  // ConstruireListe.
  const struct {
    TKOVASpeedButton* TFicheListeAutreRessource::*Bouton;
    const char* Texte;
    const char* Conseil;
  } Choix[] = {{&TFicheListeAutreRessource::BtnObservation, "Observations", "Liste des observations des séjours"},
               {&TFicheListeAutreRessource::BtnNature, "Natures de paiement", "Liste des natures de paiement"},
               {&TFicheListeAutreRessource::BtnProvenance, "Provenances", "Liste des provenances"},
               {&TFicheListeAutreRessource::BtnSociete, "Sociétés", "Liste des sociétés"}};
  int x = 2;
  for (int Tag = 0; Tag < 4; ++Tag) {
    auto* B = new TKOVASpeedButton(PanelBoutons);
    B->SetCaption(U8(Choix[Tag].Texte));
    B->setToolTip(U8(Choix[Tag].Conseil));
    B->SetGroupIndex(1);
    // Each button is as wide as its own caption plus 24, and the next one starts 2 pixels after
    // it.
    const int L = B->fontMetrics().horizontalAdvance(B->text()) + 24;
    B->setGeometry(x, 2, L, HauteurChoix - 4);
    x += L + 2;
    connect(B, &QAbstractButton::clicked, this, [this, Tag] { BtnAffichageMouseUp(Tag); });
    // Stores the button in its named member through the member pointer, so ConstruireListe can
    // press or release it.
    this->*(Choix[Tag].Bouton) = B;
  }

  PanelTitre = new QLabel(PanelPrincipal);
  QFont F = PanelTitre->font();
  F.setBold(true);
  F.setPointSize(11);
  PanelTitre->setFont(F);

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelBoutonListe = new QWidget(PanelAffichage);
  auto Bouton = [](QWidget* Parent, const QString& Texte) {
    auto* B = new TKOVABitBtn(Parent);
    B->setText(Texte);
    B->resize(B->fontMetrics().horizontalAdvance(Texte) + 20, HauteurBoutonsListe - 2);
    return B;
  };
  BtnAjouter = Bouton(PanelBoutonListe, U8("Ajouter"));
  BtnModifier = Bouton(PanelBoutonListe, U8("Modifier"));
  BtnSupprimer = Bouton(PanelBoutonListe, U8("Supprimer"));
  // A panel of its own, so that the second row of buttons is shown or hidden as a whole by
  // AvecRessourceInutile.
  PanelRessourceInutile = new QWidget(PanelBoutonListe);
  BtnSupprimerNoUse = Bouton(PanelRessourceInutile, U8("Supprimer les provenances non utilisées (en rouge)"));
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  connect(BtnSupprimerNoUse, &QPushButton::clicked, this, [this] { BtnSupprimerNoUseMouseUp(); });

  ListeRessource = new TKOVAListe(PanelAffichage);
  ListeRessource->setObjectName(QStringLiteral("ListeRessource"));
  // One row at a time: the commands below act on the first selected item only.
  ListeRessource->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeRessource->Options = OG_Modification;
  ListeRessource->SetScrollBarStyle(sbsVertical);
  // Keeps Modifier and Supprimer enabled or not as the selection changes.
  ListeRessource->SurSelection = [this](TKOVAListe*) { ActualiserCommandes(); };

  PanelCommentaire = new QWidget(PanelAffichage);
  auto* Info = new QLabel(PanelCommentaire);
  Info->setPixmap(GlypheInformation());
  Info->move(4, 6);
  auto* Texte = new QLabel(PanelCommentaire);
  Texte->setObjectName(QStringLiteral("TexteCommentaire"));
  Texte->setWordWrap(true);
  Texte->setText(
      U8("<i>      Ces icônes sont utilisées dans le planning des hébergements. Elles permettent "
         "d'annoter une observation propre à un séjour.Modifiez les textes selon vos choix afin "
         "d'adapter ces icônes à vos besoins.</i>"));
  Texte->setObjectName(QStringLiteral("LabelCommentaire"));
}

// Left to Qt, the child widgets would be deleted by the QWidget destructor, which runs after the
// members, and so after the two display tables.
TFicheListeAutreRessource::~TFicheListeAutreRessource() {
  // The grid goes before the tables it shows.
  delete PanelPrincipal;
  PanelPrincipal = nullptr;
}

// The choice is kept in TFicheAffichage when there is one, so it outlives this widget; otherwise
// in FListeLocale. A value beyond Societes falls back to the remarks, which lets callers use the
// result as an array index.
uint8_t TFicheListeAutreRessource::ListeChoisie() const {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  const uint8_t L = A ? A->SousVueAutreRessource : FListeLocale;
  return L <= Societes ? L : uint8_t(Observations);
}

// The base's own table behind the chosen list, where renames are written; nullptr for the remarks
// and natures, and without a base. TableAff gives the display counterpart.
TTableRessource* TFicheListeAutreRessource::TableStockee() const {
  const TKOVABase* B = BaseCourante();
  if (!B) return nullptr;
  if (ListeChoisie() == Provenances) return B->TableProvenance.get();
  if (ListeChoisie() == Societes) return B->TableSociete.get();
  return nullptr;
}

// The display table of the chosen list, nullptr for remarks and natures. Its rows are not the
// stored resources: IdRessource leads from one to the other.
TTableAffRessourceHote* TFicheListeAutreRessource::TableAff() const {
  if (ListeChoisie() == Provenances) return TableAffProvenance.get();
  if (ListeChoisie() == Societes) return TableAffSociete.get();
  return nullptr;
}

// Does nothing for remarks and natures, whose grid reads the base's tables directly. For the other
// two it replaces the display rows, so a row pointer taken before the call must not be used after
// it.
void TFicheListeAutreRessource::Remplir() {
  if (ListeChoisie() == Provenances) TableAffProvenance->Remplir();
  if (ListeChoisie() == Societes) TableAffSociete->Remplir();
}

// --- the lists ----------------------------------------------------------------------------------------------

void TFicheListeAutreRessource::ColonnesObservation() {
  // The drawing callbacks receive L counted from the first data row, while ArticleLigne counts
  // from the top of the grid, title included; hence the addition of NombreLignesFixes.
  ListeRessource->AjouterColonne(QString(), QString(), 32, 32, 0, DessinerInformation, {},
                                 [](TKOVAListe* S, const QRect& R, int, int L) {
                                   const auto* O =
                                       static_cast<const TObservation*>(S->ArticleLigne(L + S->NombreLignesFixes()));
                                   TFicheMere* M = TFicheMere::Instance();
                                   if (!O || !M) return;
                                   QPixmap I;
                                   // Pictures are numbered from 0 and remarks from 1: remark 1
                                   // takes picture 0. If no picture is loaded, the cell stays
                                   // blank.
                                   M->LireImageObservation(O->Id - 1, I);
                                   if (!I.isNull()) S->DessinerImage(I, CentrerImage(R, I.size()), false);
                                 },
                                 {}, {}, {});
  ListeRessource->AjouterColonne(
      U8("Commentaire "), QString(), 400, 400, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int L) {
        if (const auto* O = static_cast<const TObservation*>(S->ArticleLigne(L + S->NombreLignesFixes())))
          S->EcrireTexte(VersQString(O->Libelle), R, 0, 1, true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
        // The handler does the whole edit itself through EditerObservation; the other columns'
        // handlers follow the same pattern.
        Continuer = false;
        EditerObservation(R, L);
      });
}

void TFicheListeAutreRessource::ColonnesNature() {
  // Captured by copy in the callbacks, which go on being called after this method has returned.
  auto Nature = [](TKOVAListe* S, int L) {
    return static_cast<const TNaturePaiement*>(S->ArticleLigne(L + S->NombreLignesFixes()));
  };
  // The picture is chosen in a dialog and the destination switches at a
  // double click: Tab and Shift+Tab from the label pass over them.
  TColonne* Icone = ListeRessource->AjouterColonne(
      QString(), QString(), 32, 32, 0, DessinerInformation, {},
      [Nature](TKOVAListe* S, const QRect& R, int, int L) {
        if (const TNaturePaiement* N = Nature(S, L)) {
          const QPixmap I = IconeNature(*N);
          if (!I.isNull()) S->DessinerImage(I, CentrerImage(R, I.size()), false);
        }
      },
      {}, {},
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        ChoisirIconeNature(L);
      });
  ListeRessource->AjouterColonne(
      U8("Libellé"), QString(), 300, 300, 0, EcrireTitreColonne, {},
      [Nature](TKOVAListe* S, const QRect& R, int, int L) {
        if (const TNaturePaiement* N = Nature(S, L)) S->EcrireTexte(VersQString(N->Nom), R, 0, 1, true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        EditerNature(R, L);
      });
  TColonne* Destination = ListeRessource->AjouterColonne(
      U8("Destination"), QString(), 100, 100, 0, EcrireTitreColonne, {},
      [Nature](TKOVAListe* S, const QRect& R, int, int L) {
        if (const TNaturePaiement* N = Nature(S, L))
          S->EcrireTexte(U8(N->EstBancaire() ? "banque" : "caisse"), R, 2, 1, true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        // No cell opens here: the value switches at once, without confirmation.
        BasculerDestination(L);
      });
  MarquerColonneCommande(ListeRessource, Icone);
  MarquerColonneCommande(ListeRessource, Destination);
}

// Shared by origins and companies. It casts the rows to TAffRessourceHote, so it fits only when
// the grid shows one of the two display tables.
void TFicheListeAutreRessource::ColonnesRessource(const char* Titre, int Largeur) {
  ListeRessource->AjouterColonne(
      U8(Titre), QString(), Largeur, Largeur, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int L) {
        const auto* A = static_cast<const TAffRessourceHote*>(S->ArticleLigne(L + S->NombreLignesFixes()));
        QPainter* P = S->Canvas();
        if (!A || !P) return;
        // Unused entries are red, the colour that the label of BtnSupprimerNoUse refers to. The
        // pen is set for each cell, so a red row does not colour the next.
        P->setPen(A->EstUtilise() ? QColor(Qt::black) : QColor(Qt::red));
        S->EcrireTexte(VersQString(A->Nom), R, 0, 1, true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        EditerRessource(R, L);
      });
}

// Rebuilds the grid for the chosen list. It sets the flags but neither places nor hides anything:
// Disposer must follow when the list has changed, since the width and the button rows depend on
// it.
void TFicheListeAutreRessource::ConstruireListe() {
  TKOVABase* B = BaseCourante();
  const uint8_t L = ListeChoisie();
  // The table is detached before its columns go. The column callbacks cast rows to one list's
  // type, so old rows must not meet new columns, nor the reverse.
  ListeRessource->SetTable(nullptr);
  ListeRessource->SupprimerColonnes();
  AvecCommentaire = L == Observations;
  // The remarks are a fixed set that can only be reworded, so neither adding nor deleting is
  // offered for them.
  AvecAjouter = AvecSupprimer = L != Observations;
  AvecRessourceInutile = L == Provenances || L == Societes;
  static const char* const Titres[] = {
      " les observations : ", " les natures paiement : ", " les provenances : ", " les sociétés : "};
  PanelTitre->setText(U8(Titres[L]));
  TTableArticle* Table = nullptr;
  switch (L) {
    case Observations:
      ColonnesObservation();
      // Without a base the table stays null and the grid is left with its title row only.
      Table = B ? B->TableObservation.get() : nullptr;
      break;
    case Natures:
      ColonnesNature();
      Table = B ? B->TableNaturePaiement.get() : nullptr;
      break;
    case Provenances:
      ColonnesRessource("Libellé", 400);
      Table = TableAffProvenance.get();
      break;
    case Societes:
      ColonnesRessource("Libellé ", 332);
      Table = TableAffSociete.get();
      break;
  }
  // The caption names the list, so the button is measured again below; the constructor sized it
  // for the origins.
  BtnSupprimerNoUse->setText(U8(L == Societes ? "Supprimer les sociétés non utilisées (en rouge)"
                                              : "Supprimer les provenances non utilisées (en rouge)"));
  BtnSupprimerNoUse->resize(BtnSupprimerNoUse->fontMetrics().horizontalAdvance(BtnSupprimerNoUse->text()) + 20,
                            HauteurBoutonsListe - 2);
  // The display table is filled before the grid receives it.
  Remplir();
  if (Table) Table->IndexCourant = 0;
  // One title row: this is the 1 in the "Ligne + 1" of the editing methods, which must change
  // along with it.
  ListeRessource->SetNombreLignesFixes(1);
  ListeRessource->SetHauteurLigneDefaut(L == Observations ? 40 : 20);
  ListeRessource->SetTable(Table);
  // The default height also covers the title row, 40 for the remarks, so the title is set back to
  // 20 once the table is in place.
  ListeRessource->SetHauteurLigne(0, 20);
  // All four are released before the chosen one is pressed, so the buttons also follow a list
  // chosen elsewhere than by a click.
  for (TKOVASpeedButton* Btn : {BtnObservation, BtnNature, BtnProvenance, BtnSociete}) Btn->SetDown(false);
  TKOVASpeedButton* Choisi[] = {BtnObservation, BtnNature, BtnProvenance, BtnSociete};
  Choisi[L]->SetDown(true);
}

// Places everything from the widget's size, the flags and the columns' total width. It can be
// called again at will, but after ConstruireListe, which sets the last two.
void TFicheListeAutreRessource::Disposer() {
  PanelPrincipal->setGeometry(rect());
  PanelBoutons->setGeometry(0, 0, width(), HauteurChoix);
  PanelTitre->setGeometry(4, HauteurChoix, width() - 8, HauteurTitre);
  const int Haut = HauteurChoix + HauteurTitre;
  const int Largeur = ListeRessource->LargeurTotale() + 16;
  // Centred while there is room: a content width of 448 in 1000 starts at (1000 - 448) / 2 = 276.
  // In a narrower window it starts at 0 and its right side is cut.
  PanelAffichage->setGeometry(std::max(0, (width() - Largeur) / 2), Haut, Largeur, std::max(0, height() - Haut));
  // A second row of buttons is needed only for origins and companies, and the grid below starts
  // lower by that much.
  const int HB = AvecRessourceInutile ? 2 * HauteurBoutonsListe : HauteurBoutonsListe;
  PanelBoutonListe->setGeometry(0, 0, Largeur, HB);
  BtnAjouter->setVisible(AvecAjouter);
  BtnSupprimer->setVisible(AvecSupprimer);
  PanelRessourceInutile->setVisible(AvecRessourceInutile);
  // Without Ajouter, Modifier moves to the left edge instead of leaving a gap.
  int x = 2;
  if (AvecAjouter) {
    BtnAjouter->move(x, 1);
    x += BtnAjouter->width() + 4;
  }
  BtnModifier->move(x, 1);
  BtnSupprimer->move(x + BtnModifier->width() + 2, 1);
  PanelRessourceInutile->setGeometry(0, HauteurBoutonsListe, Largeur, HauteurBoutonsListe);
  BtnSupprimerNoUse->move(2, 1);
  // Height kept for the note at the bottom, 0 when it is hidden, so that the grid takes the space.
  const int HC = AvecCommentaire ? HauteurCommentaire : 0;
  PanelCommentaire->setVisible(AvecCommentaire);
  PanelCommentaire->setGeometry(0, PanelAffichage->height() - HC, Largeur, HC);
  // The label has no member: it is found by its object name, which must stay the one given in the
  // constructor.
  if (auto* T = PanelCommentaire->findChild<QLabel*>(QStringLiteral("LabelCommentaire")))
    T->setGeometry(26, 2, Largeur - 30, HC - 4);
  // The grid takes what the buttons and the note leave, and never a negative height in a very
  // small window.
  ListeRessource->setGeometry(0, HB, Largeur, std::max(0, PanelAffichage->height() - HB - HC));
}

void TFicheListeAutreRessource::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Disposer();
}

void TFicheListeAutreRessource::ActualiserCommandes() {
  BtnAjouter->setVisible(AvecAjouter);
  BtnSupprimer->setVisible(AvecSupprimer);
  PanelRessourceInutile->setVisible(AvecRessourceInutile);
  ListeRessource->Actualiser(false);
  // Without a table or a selected row both commands are disabled.
  const bool Selection = ListeRessource->Table && ListeRessource->Table->NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Selection);
  BtnSupprimer->setEnabled(Selection);
}

void TFicheListeAutreRessource::BtnAffichageMouseUp(int Tag) {
  // Checked before the tag is narrowed to uint8_t and stored as a list number.
  if (Tag < 0 || Tag > Societes) return;
  // Another list chosen during a cell edit: the edit ends first, what was
  // typed kept, and the grid is rebuilt once it has returned.
  if (AttendreEditionGrille(this, [this, Tag] { BtnAffichageMouseUp(Tag); })) return;
  if (Tag == ListeChoisie()) {
    // A button of the group is never released by a click on it.
    ConstruireListe();
    return;
  }
  // Stored before ConstruireListe, which reads the choice back through ListeChoisie.
  if (TFicheAffichage* A = TFicheAffichage::Instance())
    A->SousVueAutreRessource = static_cast<uint8_t>(Tag);
  else
    FListeLocale = static_cast<uint8_t>(Tag);
  ConstruireListe();
  Disposer();
  ActualiserCommandes();
}

// Opens a text cell over R and passes the result to Valider. The callback is moved into the grid's
// own, as it may be called after this method has returned; it must therefore capture Ids, not row
// pointers.
void TFicheListeAutreRessource::SaisirCellule(const QRect& R, const std::string& Texte,
                                              std::function<void(const std::string&)> Valider) {
  ListeRessource->SaisirTexte(R, VersQString(Texte), true, QString(), [Valider = std::move(Valider)](const QString& T) {
    const std::string Saisi = DepuisQString(T);
    // Blank text is dropped without a message and the old value stays. Trimming serves the test
    // only: Valider receives the text with its spaces.
    if (!Rogner(Saisi).empty()) Valider(Saisi);
  });
}

// --- remarks ---------------------------------------------------------------------------------------------------

void TFicheListeAutreRessource::EditerObservation(const QRect& R, int Ligne) {
  auto* O = static_cast<TObservation*>(ListeRessource->ArticleLigne(Ligne + 1));
  if (!O) return;
  // The Id is kept rather than the pointer: the remark is searched again at validation, and
  // nothing is written if it is gone or the base is closed.
  const int32_t Id = O->Id;
  SaisirCellule(R, O->Libelle, [this, Id](const std::string& Texte) {
    TKOVABase* B = BaseCourante();
    TObservation* Observation = B ? B->TableObservation->ChercherParId(Id) : nullptr;
    if (!Observation) return;
    if (const TEcritureTexte R = Observation->SetLibelle(Texte); !R) {
      // RefusDit means that the model has already shown its reason; a second box is avoided.
      if (!R.RefusDit) AfficherErreur(MessageDoublon);
      return;
    }
    ListeRessource->Actualiser(false);
    // In this screen SetModifie receives false after a change to an existing item and true after
    // an addition or a deletion.
    B->SetModifie(false);
  });
}

// --- payment natures ---------------------------------------------------------------------------------------------

void TFicheListeAutreRessource::EditerNature(const QRect& R, int Ligne) {
  auto* N = static_cast<TNaturePaiement*>(ListeRessource->ArticleLigne(Ligne + 1));
  TKOVABase* B = BaseCourante();
  if (!N || !B) return;
  const int32_t Id = N->Id;
  // Same course as EditerObservation, except that the rename goes through the table.
  SaisirCellule(R, N->Nom, [this, Id](const std::string& Texte) {
    TKOVABase* Base = BaseCourante();
    TNaturePaiement* Nature = Base ? Base->TableNaturePaiement->NatureParId(Id) : nullptr;
    if (!Nature) return;
    if (const TEcritureTexte Ok = Base->TableNaturePaiement->Renommer(Nature, Texte); !Ok) {
      if (!Ok.RefusDit) AfficherErreur(MessageDoublon);
      return;
    }
    ListeRessource->Actualiser(false);
    Base->SetModifie(false);
  });
}

void TFicheListeAutreRessource::ChoisirIconeNature(int Ligne) {
  auto* N = static_cast<TNaturePaiement*>(ListeRessource->ArticleLigne(Ligne + 1));
  TKOVABase* B = BaseCourante();
  if (!N || !B) return;
  const int32_t Id = N->Id;
  QImage Image = BMPVersImage(N->Icone);
  // Kept from before the dialog, which works on Image in place, so that the two can be compared
  // afterwards.
  const QImage Avant = Image;
  if (!SelectionnerImage(Image, 20, 20, 1, 1)) return;
  // The picture it had, validated again, writes nothing.
  if (MemeImage(Image, Avant)) return;
  // Searched again because the nature may have gone while the dialog was open.
  N = B->TableNaturePaiement->NatureParId(Id);
  if (!N) return;
  // The picture is stretched to 16 x 16 whatever its shape, so a 32 x 16 one is squeezed to half
  // its width. No picture chosen empties the field.
  N->Icone = Image.isNull() ? std::string()
                            : ImageVersBMP(Image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  ListeRessource->Actualiser(false);
  B->SetModifie(false);
}

void TFicheListeAutreRessource::BasculerDestination(int Ligne) {
  auto* N = static_cast<TNaturePaiement*>(ListeRessource->ArticleLigne(Ligne + 1));
  TKOVABase* B = BaseCourante();
  if (!N || !B) return;
  // A value other than 0 becomes 0, so the field ends as 0 or 1. The new word, "caisse" or
  // "banque", appears with the repaint below.
  N->Caisse = N->Caisse ? 0 : 1;
  ListeRessource->Actualiser(false);
  B->SetModifie(false);
}

// --- origins and companies -------------------------------------------------------------------------------------

bool TFicheListeAutreRessource::RenommerRessource(int32_t IdRessource, const std::string& Nom) {
  TTableRessource* T = TableStockee();
  TRessource* R = T ? T->ChercherParId(IdRessource) : nullptr;
  // The name it has writes nothing.
  if (!R || Nom == R->Nom) return false;
  const TEcritureTexte Ok = T->Renommer(R, Nom);
  if (Ok) {
    // The selection is made in the stored table, not in the display one. The display rows still
    // hold the old name until the caller runs Remplir.
    T->SelectionnerSeul(IdRessource);
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  } else if (!Ok.RefusDit) {
    AfficherErreur(MessageDoublon);
  }
  return Ok.Prise;
}

void TFicheListeAutreRessource::EditerRessource(const QRect& R, int Ligne) {
  const auto* A = static_cast<const TAffRessourceHote*>(ListeRessource->ArticleLigne(Ligne + 1));
  if (!A) return;
  // The stored resource's Id, not the row's: the row itself is destroyed by the Remplir below.
  const int32_t Id = A->IdRessource;
  SaisirCellule(R, A->Nom, [this, Id](const std::string& Texte) {
    RenommerRessource(Id, Texte);
    // Done whether or not the rename was accepted, so that the grid shows the stored name in both
    // cases.
    Remplir();
    ListeRessource->Actualiser(false);
  });
}

// Anything but origins is taken as companies, so it must be called only for these two lists;
// BtnSupprimerMouseUp returns earlier for the others.
bool TFicheListeAutreRessource::EstUtilisee(int32_t IdRessource) const {
  const TKOVABase* B = BaseCourante();
  if (!B) return false;
  if (ListeChoisie() == Provenances)
    return B->TableProvenance->EstUtilisee(B->TableProvenance->ChercherParId(IdRessource));
  return B->TableSociete->EstUtilisee(B->TableSociete->ChercherParId(IdRessource));
}

// Deletes from the stored table without asking or testing use: the callers do that first, then run
// Remplir once to renew the display rows.
void TFicheListeAutreRessource::SupprimerRessource(int32_t IdRessource) {
  const TKOVABase* B = BaseCourante();
  if (!B) return;
  if (ListeChoisie() == Provenances) {
    TProvenance* P = B->TableProvenance->ChercherParId(IdRessource);
    B->TableProvenance->SupprimerProvenance(P);
  } else {
    TSociete* S = B->TableSociete->ChercherParId(IdRessource);
    B->TableSociete->SupprimerSociete(S);
  }
}

// --- commands ----------------------------------------------------------------------------------------------------

void TFicheListeAutreRessource::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  if (!B || !M) return;
  const uint8_t L = ListeChoisie();
  if (L == Natures) {
    TFicheSaisieNaturePaiement F(this);
    // The dialog creates the natures itself; only the grid and the commands are refreshed here.
    if (F.Ajouter() == mrOK) ActualiserCommandes();
    // Natures kept by "Suivant" are shown even when the last one is cancelled.
    ListeRessource->Actualiser(false);
    return;
  }
  // Remarks cannot be added, so only origins and companies go on.
  if (L != Provenances && L != Societes) return;
  // Each label the dialog validates, "Suivant" or "Valider", is created at
  // once; a name taken keeps the dialog open.
  M->SurControleLibelle = [this, B, L](const std::string& Nom) {
    // Refused, the dialog stays on the text: over the field's width the
    // model has said so in its box, else the list has the name.
    bool TropLong = false;
    // A null result means that nothing was created, and TropLong tells which refusal it was: set,
    // the user has already been told; unset, the name is taken.
    const bool Cree = L == Provenances ? B->TableProvenance->AjouterProvenance(Nom, &TropLong) != nullptr
                                       : B->TableSociete->AjouterSociete(Nom, &TropLong) != nullptr;
    if (!Cree) {
      if (!TropLong) RefuserNomPris(TRefusNom::Creation);
      return false;
    }
    // Refreshed at each creation, since the dialog may stay open for the next label.
    Remplir();
    ActualiserCommandes();
    B->SetModifie(true);
    return true;
  };
  std::string Nom;
  SaisirLibelle(L == Provenances ? "Ajouter une provenance" : "Ajouter une société", Nom, true);
  // The callback holds this widget and the base, and creates an item for each label it receives,
  // so it must not remain for the next user of the label dialog.
  M->SurControleLibelle = nullptr;
}

void TFicheListeAutreRessource::BtnModifierMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !ListeRessource->Table) return;
  // The label dialog writes what is typed on "Valider": refused, in its
  // box, the dialog stays open on what was typed.
  const auto Saisir = [](const char* Titre, std::string Texte, std::function<bool(const std::string&)> Ecrire) {
    ModifierLibelle(Titre, Texte, std::move(Ecrire));
  };
  switch (ListeChoisie()) {
    case Observations: {
      const TObservation* O = B->TableObservation->ObservationSelectionnee(0);
      if (!O) return;
      // The Id is kept for the callback, which writes through the table while the dialog is open.
      const int32_t Id = O->Id;
      bool Change = false;
      Saisir("Modifier le texte", O->Libelle, [B, Id, &Change](const std::string& Texte) {
        return B->TableObservation->Renommer(Id, Texte, Change);
      });
      // Change stays false when the dialog is cancelled or nothing was written; the base is then
      // not marked as modified.
      if (!Change) return;
      ActualiserCommandes();
      B->SetModifie(false);
      return;
    }
    case Natures: {
      if (!B->TableNaturePaiement->NatureSelectionnee(0)) return;
      // The dialog receives no nature: the test above only makes sure that one is selected.
      TFicheSaisieNaturePaiement F(this);
      if (F.Modifier() == mrOK) ActualiserCommandes();
      return;
    }
    default: {
      // Only origins and companies come here, as ListeChoisie gives no value beyond the four
      // lists, so TableAff is not null.
      const TAffRessourceHote* A = TableAff()->LigneSelectionnee(0);
      if (!A) return;
      const int32_t Id = A->IdRessource;
      Saisir(ListeChoisie() == Provenances ? "Renommer une provenance." : "Renommer une société.", A->Nom,
             [this, Id](const std::string& Nom) {
               TTableRessource* T = TableStockee();
               const TRessource* R = T ? T->ChercherParId(Id) : nullptr;
               // True lets the dialog close. A resource that is gone or a name left as it was
               // counts as done; RenommerRessource alone would answer false for the same name and
               // keep the dialog open.
               return !R || Nom == R->Nom || RenommerRessource(Id, Nom);
             });
      // Also run after a cancel, as the display rows are cheap to rebuild from the stored ones.
      Remplir();
      ActualiserCommandes();
      return;
    }
  }
}

void TFicheListeAutreRessource::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  const uint8_t L = ListeChoisie();
  if (L == Natures) {
    TNaturePaiement* N = B->TableNaturePaiement->NatureSelectionnee(0);
    if (!N) return;
    // For natures, both refusals come before the question, so the user confirms only a deletion
    // that can take place.
    if (N->EstPredefinie()) {
      AfficherErreur("Suppression impossible. Il s'agit d'un article créé par défaut.");
      return;
    }
    if (B->TableNaturePaiement->EstUtilisee(N)) {
      AfficherErreur("Suppression impossible. Cet article est utilisé.");
      return;
    }
    if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
    B->TableNaturePaiement->Supprimer(N);
    ActualiserCommandes();
    B->SetModifie(true);
    return;
  }
  if (L != Provenances && L != Societes) return;
  const TAffRessourceHote* A = TableAff()->LigneSelectionnee(0);
  if (!A) return;
  // Copied because Remplir destroys the row once the resource is deleted.
  const int32_t Id = A->IdRessource;
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  // Here use is tested after the confirmation, just before the deletion, and on the stored table
  // rather than on the display row.
  if (EstUtilisee(Id)) {
    AfficherErreur("Suppression impossible. Cet article est utilisé.");
    return;
  }
  SupprimerRessource(Id);
  Remplir();
  ActualiserCommandes();
  B->SetModifie(true);
}

void TFicheListeAutreRessource::BtnSupprimerNoUseMouseUp() {
  TKOVABase* B = BaseCourante();
  TTableAffRessourceHote* T = TableAff();
  if (!B || !T) return;
  // The Ids are gathered in a separate list before anything is deleted, so the loop below does not
  // depend on tables that change under it. With none unused, no question is asked.
  const std::vector<int32_t> Ids = T->RessourcesInutilisees();
  if (Ids.empty()) return;
  if (!DemanderConfirmation(ListeChoisie() == Provenances ? "Voulez vous supprimer les provenances non utilisées ?"
                                                          : "Voulez vous supprimer les societés non utilisées ?"))
    return;
  for (int32_t Id : Ids) SupprimerRessource(Id);
  // The display is rebuilt once, after the whole loop.
  Remplir();
  ActualiserCommandes();
  B->SetModifie(true);
}

// --- the view ------------------------------------------------------------------------------------------------------

namespace {

// Full rebuild in the required order: ConstruireListe sets the columns and flags, Disposer reads
// them for the layout, and ActualiserCommandes repaints and sets the buttons. Not to be confused
// with the member Remplir, which only refills a display table.
void Remplir(TFicheListeAutreRessource& L) {
  L.ConstruireListe();
  L.Disposer();
  L.ActualiserCommandes();
}

}  // namespace

void EnregistrerListeAutreRessource(TTableVues& Table) {
  TEcranVue<TFicheListeAutreRessource> E;
  E.Tag = TagAutreRessource;
  E.Montrer = Remplir;
  // Refreshing rebuilds the columns as well as the rows, because the chosen list may have changed
  // in TFicheAffichage since the last display. Resizing needs only the layout.
  E.Actualiser = Remplir;
  E.Retailler = &TFicheListeAutreRessource::Disposer;
  EnregistrerEcran(Table, std::move(E));
}
