/*
 * Shows the payments, coffrets and credit notes of one sale in a grid and lets the user add,
 * change and delete them. Table holds one row per line, filled from Vente, and TexteCellule turns
 * a row into the text that is both measured and drawn. Clicks reach CliquerCellule and typed edits
 * go through EditerCellule; both write through helper functions, then Terminer reads the rows
 * again and notifies the owner. Each entry point that changes something first asks Actif. Colonnes
 * translates a grid position into a column kind, so positions must not be used as kinds directly.
 */
#include "sales/reglement/ListePaiement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "sales/reglement/ActionsPaiement.h"
#include "sales/reglement/SaisiePaiement.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr int HauteurLigne = 20;
constexpr int HauteurTitre = 22;
constexpr int HauteurBoutons = 30;

struct TDefinitionColonne {
  const char* Titre;
  const char* SousTitre;  // empty: the title spans both header rows
  int Largeur;
};

// Indexed by TColonnePaiement, so the order here must follow that enumeration. Neighbours with the
// same title share one header block, as the three "Créditer" columns do.
constexpr std::array<TDefinitionColonne, 8> Definitions = {{
    {"Emetteur", "", 120},
    {"Date", "paiement", 68},
    {"n° pièce", "", 100},
    {"Nature", "", 140},
    {"Montant", "", 70},
    {"Créditer", "compte", 130},
    {"Créditer", "relevé BQ", 90},
    {"Créditer", "relevé TVA", 88},
}};

// The list kinds of the reference-list editor.
constexpr uint8_t ListeNatures = 0;
constexpr uint8_t ListeRelevesTVA = 4;
constexpr uint8_t ListeComptesBancaires = 6;
constexpr uint8_t ListeRelevesBancaires = 7;
constexpr uint8_t ListeCoffrets = 13;

// Two separate answers: the return value says whether the list was validated, Modifie whether its
// contents changed. A list can be cancelled after its contents were changed, so callers look at
// both. Modifie is reset on entry and loses any earlier value.
bool GererListe(uint8_t Genre, bool AvecCommandes, bool& Modifie) {
  Modifie = false;
  return GererListeArticle(Genre, Modifie, AvecCommandes);
}

// The kit's button, smaller, all of one size.
TKOVASpeedButton* BoutonPaiement(QWidget* Parent, const QString& Texte, const QString& Conseil = QString()) {
  TKOVASpeedButton* B = Bouton(Parent, Texte, Conseil, 12);
  B->setFixedSize(90, 24);
  return B;
}

}  // namespace

TFrameListePaiement::TFrameListePaiement(QWidget* AOwner) : QWidget(AOwner) {
  FondBlanc(this);
  PanelTitreEncaissement = new QLabel(QStringLiteral(" Encaissements : "), this);
  PanelTitreEncaissement->setFont(PoliceSaisie(13, true));
  ListePaiement = new TKOVAListe(this);
  ListePaiement->setFont(PoliceSaisie());
  ListePaiement->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListePaiement->SetScrollBarStyle(sbsBoth);

  PanelBoutons = new QWidget(this);
  auto* H = new QHBoxLayout(PanelBoutons);
  H->setContentsMargins(0, 3, 0, 3);
  H->setSpacing(4);
  BtnAjouterPaiement = BoutonPaiement(PanelBoutons, QStringLiteral("Ajouter"), QStringLiteral("Ajouter un paiement..."));
  BtnModifierCaisse = BoutonPaiement(PanelBoutons, QStringLiteral("Modifier"));
  BtnSupprimerCaisse = BoutonPaiement(PanelBoutons, QStringLiteral("Supprimer"));
  PanelClientBtnCoffret = new QWidget(PanelBoutons);
  auto* HC = new QHBoxLayout(PanelClientBtnCoffret);
  HC->setContentsMargins(12, 0, 0, 0);
  BtnAjouterCoffret =
      BoutonPaiement(PanelClientBtnCoffret, QStringLiteral("Ajouter"), QStringLiteral("Ajouter un coffret-cadeau..."));
  BtnAjouterCoffret->SetGlyph(GlypheProgramme(QStringLiteral("BMP_COFFRET")));
  BtnAjouterCoffret->setFixedWidth(110);
  HC->addWidget(BtnAjouterCoffret);
  for (QWidget* W : std::initializer_list<QWidget*>{BtnAjouterPaiement, BtnModifierCaisse, BtnSupprimerCaisse,
                                                    PanelClientBtnCoffret})
    H->addWidget(W);
  H->addStretch(1);

  connect(BtnAjouterPaiement, &QAbstractButton::clicked, this, [this] { BtnAjouterPaiementMouseUp(); });
  connect(BtnAjouterCoffret, &QAbstractButton::clicked, this, [this] { BtnAjouterCoffretMouseUp(); });
  connect(BtnModifierCaisse, &QAbstractButton::clicked, this, [this] { BtnModifierCaisseMouseUp(); });
  connect(BtnSupprimerCaisse, &QAbstractButton::clicked, this, [this] { BtnSupprimerCaisseMouseUp(); });

  // The grid gets the address of a member; the destructor takes it back.
  ListePaiement->SetTable(&Table);
  ListePaiement->SurMouseUp = [this](TKOVAListe* S, Qt::MouseButton B, Qt::KeyboardModifiers, int Colonne, int Ligne,
                                     int, int) {
    // Here Ligne counts from the top of the grid, header rows included, unlike in the drawing
    // callbacks. It therefore goes to ArticleLigne as it is, and rows 0 and 1 are turned away as
    // headers.
    if (B != Qt::LeftButton || Ligne < S->NombreLignesFixes() || !Actif()) return;
    if (Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
    if (const auto* L = static_cast<const TAffPaiement*>(S->ArticleLigne(Ligne)))
      CliquerCellule(Colonnes[size_t(Colonne)], *L);
  };
  // Asked at the moment of the edit, so a sale locked since the last refresh still refuses it.
  ListePaiement->SurRequeteAvantModification = [this](TKOVAListe*, int, int) { return Actif(); };
  // Must come after the title, the grid and the button panel exist: it ends in FrameResize, which
  // places all three.
  CreerColonnes();
  resize(760, 240);
}

// Table is a member and is destroyed before QWidget deletes its child widgets, so the grid must be
// detached here or it would still point at a dead table.
TFrameListePaiement::~TFrameListePaiement() { ListePaiement->SetTable(nullptr); }

// --- the sale -----------------------------------------------------------------------------------

void TFrameListePaiement::SetVente(TVente* AVente) {
  // The same sale given again is ignored; call Actualiser to read it again. A null sale always
  // goes through, so the columns and rows are rebuilt without it.
  if (AVente == Vente && Vente) return;
  Vente = AVente;
  // Cleared before Actualiser, which would otherwise look for the old sale's selected record among
  // the new rows.
  Table.ViderSelection();
  CreerColonnes();
  Actualiser();
}

// False without a sale as well as for a locked one, so a caller that has tested it can use Vente.
bool TFrameListePaiement::Actif() const { return Vente && !Vente->Verrouillee; }

void TFrameListePaiement::Actualiser() {
  // The row selected stays selected when its record is still listed.
  const TAffPaiement* Avant = Table.LigneSelectionnee();
  // The record ids are copied before Remplir replaces the rows that Avant belongs to. Zero means
  // the row has no such record, and the search below skips it.
  const int32_t P = Avant ? Avant->IdPaiement : 0, C = Avant ? Avant->IdCoffret : 0, A = Avant ? Avant->IdAvoir : 0;
  Table.Remplir(Vente);
  Table.ViderSelection();
  // Rows are matched by record, not by position: if payment 42 was on row 3 and is now on row 5,
  // row 5 is selected. Should several rows match, the last one keeps the selection.
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffPaiement* L = Table.Ligne(i);
    if ((P && L->IdPaiement == P) || (C && L->IdCoffret == C) || (A && L->IdAvoir == A)) Table.SelectionnerSeul(L->Id);
  }
  // After a deletion or on a first display the first row is taken; an empty list is left with no
  // selection.
  if (!Table.LigneSelectionnee() && Table.Nombre() > 0) Table.SelectionnerSeul(Table.Ligne(0)->Id);
  // The columns follow the texts of the rows.
  FrameResize();
  ListePaiement->Options = Actif() ? OG_Modification : 0;
  ListePaiement->Actualiser(false);
  ActualiserEtat();
}

void TFrameListePaiement::ActualiserEtat() {
  const bool A = Actif();
  for (QWidget* W :
       std::initializer_list<QWidget*>{BtnAjouterPaiement, BtnAjouterCoffret, BtnModifierCaisse, BtnSupprimerCaisse})
    W->setEnabled(A);
  // The coffret button is hidden, not just disabled, when the base does not use coffrets or when
  // there is no sale.
  const TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  PanelClientBtnCoffret->setVisible(B && B->AvecCoffrets);
}

// The rows are refreshed even when Modifie is false, and before the callback, so that a listener
// finds the page up to date. Row references held by the caller must not be used after this call,
// since the rows have been filled again.
void TFrameListePaiement::Terminer(bool Modifie) {
  Actualiser();
  if (Modifie && SurModification) SurModification(this);
}

// The position of a column kind in the grid, or -1 when it is not shown, as for ColReleveTVA in a
// base without ReleveTVA.
int TFrameListePaiement::NumeroColonne(TColonnePaiement C) const {
  const auto It = std::find(Colonnes.begin(), Colonnes.end(), C);
  return It == Colonnes.end() ? -1 : static_cast<int>(It - Colonnes.begin());
}

// --- columns and layout ---------------------------------------------------------------------------

void TFrameListePaiement::CreerColonnes() {
  // Without a sale the open base decides which columns exist; with no base either, the VAT
  // statement column is left out.
  const TKOVABase* B = Vente ? Vente->BaseVente() : BaseCourante();
  Colonnes.clear();
  for (int c = ColEmetteur; c <= ColReleveTVA; ++c)
    if (c != ColReleveTVA || (B && B->ReleveTVA)) Colonnes.push_back(static_cast<TColonnePaiement>(c));
  ListePaiement->SupprimerColonnes();
  ListePaiement->SetHauteurLigneDefaut(HauteurLigne);
  for (TColonnePaiement C : Colonnes) {
    const TDefinitionColonne& D = Definitions[size_t(C)];
    // Stays empty for the other columns, whose changes go through a mouse click and CliquerCellule
    // instead of typing in the cell.
    TEditionColonne Edition;
    if (C == ColPiece || C == ColMontant)
      Edition = [this, C](TKOVAListe*, const QRect& R, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        EditerCellule(C, R, Ligne);
      };
    ListePaiement->AjouterColonne(
        QString::fromUtf8(D.Titre), QString::fromUtf8(D.SousTitre), D.Largeur, D.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEntete(S, R, Co, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerCellule(S, R, Co, Li); }, {}, {}, Edition);
  }
  // Two header rows, title and subtitle. Code that turns a data row into a grid row adds
  // NombreLignesFixes, so cell row 0 is grid row 2.
  ListePaiement->SetNombreLignesFixes(2);
  FrameResize();
}

void TFrameListePaiement::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  FrameResize();
}

void TFrameListePaiement::FrameResize() {
  const int L = width(), H = height();
  // The room the columns can share. For a frame 760 wide with a border of 1 and seven columns: 760
  // - 2 - 7 - 20 = 731. The six fixed columns take 578, which leaves 153 for "Nature".
  const int Reste = L - 2 * ListePaiement->LargeurBordure() - static_cast<int>(Colonnes.size()) - 20;
  // Each column its width, "Nature" what the others leave. A column whose
  // texts are wider than its width takes from "Nature" what they need while
  // "Nature" keeps room for its own.
  std::vector<int> Largeurs(Colonnes.size());
  std::vector<int> Besoins(Colonnes.size(), 0);
  const QFontMetrics M(ListePaiement->font());
  int Autres = 0, BesoinNature = 80;
  for (size_t c = 0; c < Colonnes.size(); ++c) {
    Largeurs[c] = Definitions[size_t(Colonnes[c])].Largeur;
    std::vector<QString> Textes;
    for (int i = 0; i < Table.Nombre(); ++i)
      if (const TAffPaiement* Ligne = Table.Ligne(i)) Textes.push_back(TexteCellule(Colonnes[c], *Ligne));
    Besoins[c] = LargeurColonneTextes({M}, Textes, 8);
    // The 20 pixels are the picture that DessinerCellule puts before the text.
    if (Colonnes[c] == ColNature)
      BesoinNature = std::max(BesoinNature, Besoins[c] + 20);
    else
      Autres += Largeurs[c];
  }
  for (size_t c = 0; c < Colonnes.size(); ++c)
    if (Colonnes[c] != ColNature && Besoins[c] > Largeurs[c]) {
      // Columns are served from left to right, each from what is still spare. With Reste 900,
      // Autres 666 and BesoinNature 160, 74 pixels are spare: a column lacking 50 gets them all,
      // and the next one lacking 40 gets only 24.
      const int Pris = std::min(Besoins[c] - Largeurs[c], std::max(0, Reste - Autres - BesoinNature));
      Largeurs[c] += Pris;
      Autres += Pris;
    }
  // Without that room, each column still shows its texts whole, a label
  // column's limit at most: the grid scrolls sideways.
  for (size_t c = 0; c < Colonnes.size(); ++c)
    if (Colonnes[c] != ColNature && Besoins[c] > Largeurs[c]) {
      // Taking the maximum with the present width keeps Plus from going negative when a column is
      // already wider than LargeurTexteLimite. In the example above, the second column now gets
      // its last 16 pixels and Autres becomes 756.
      const int Plus = std::max(Largeurs[c], std::min(Besoins[c], LargeurTexteLimite)) - Largeurs[c];
      Largeurs[c] += Plus;
      Autres += Plus;
    }
  for (size_t c = 0; c < Colonnes.size(); ++c) {
    // "Nature" gets the largest of its minimum, the room left and its own capped need. In the same
    // example that is 80, 144 and 160, provided the limit is not below 160; the total of 916
    // exceeds 900 and the grid scrolls.
    const int Largeur = Colonnes[c] == ColNature
                            ? std::max({80, Reste - Autres, std::min(Besoins[c] + 20, LargeurTexteLimite)})
                            : Largeurs[c];
    ListePaiement->SetLargeurColonne(static_cast<int>(c), Largeur);
    // The column's limit is raised along with its width, so a "Nature" column wider than the text
    // limit on a large frame is not held below the width just set.
    if (TColonne* K = ListePaiement->Colonne(static_cast<int>(c)))
      K->LargeurLimite = std::max(Largeur, LargeurTexteLimite);
  }
  PanelTitreEncaissement->setGeometry(0, 0, L, HauteurTitre);
  // The grid gets the height between title and buttons, 188 pixels for a frame of 240, and not
  // less than three rows.
  ListePaiement->setGeometry(0, HauteurTitre, L, std::max(3 * HauteurLigne, H - HauteurTitre - HauteurBoutons));
  PanelBoutons->setGeometry(0, H - HauteurBoutons, L, HauteurBoutons);
}

void TFrameListePaiement::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  if (Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  const TDefinitionColonne& D = Definitions[size_t(Colonnes[size_t(Colonne)])];
  QPainter* P = S->Canvas();
  if (D.SousTitre[0] == 0) {
    // One title over both header rows.
    QRect Bloc = Rect;
    // Each of the two header cells draws the whole block, so the result is the same whichever is
    // painted last. With rows of 20 pixels and one between them, row 0 grows from bottom 19 to 40
    // and row 1 from top 21 to 0.
    if (Ligne == 1) Bloc.setTop(Rect.top() - S->HauteurLigne(0) - 1);
    if (Ligne == 0) Bloc.setBottom(Rect.bottom() + S->HauteurLigne(1) + 1);
    if (P) P->fillRect(Bloc, P->brush());
    S->EcrireTexte(QString::fromUtf8(D.Titre), Bloc, 2, 1, true);
    return;
  }
  if (Ligne != 0) {
    S->EcrireTexte(QString::fromUtf8(D.SousTitre), Rect, 2, 1, true);
    return;
  }
  // Compared as string_view so that the characters count, not the addresses of the literals.
  auto Titre = [this](int i) { return std::string_view(Definitions[size_t(Colonnes[size_t(i)])].Titre); };
  // Widens the block to the neighbours with the same title. From any of the three "Créditer"
  // columns this gives 5 to 7, or 5 to 6 when the VAT column is absent, and each cell then draws
  // the same shared title.
  int De = Colonne, A = Colonne;
  while (De > 0 && Titre(De - 1) == Titre(Colonne)) --De;
  while (A + 1 < static_cast<int>(Colonnes.size()) && Titre(A + 1) == Titre(Colonne)) ++A;
  QRect Bloc = S->RectangleColonnes(Rect, De, A);
  if (P && De != A) {
    Bloc.setRight(Bloc.right() - 1);
    P->fillRect(Bloc, P->brush());
  }
  S->EcrireTexte(QString::fromUtf8(D.Titre), Bloc, 2, 1, true);
}

// Used by DessinerCellule and by FrameResize, so the widths are computed from the very texts that
// are drawn. A change of wording here also changes the column widths. Without a sale every text is
// empty.
QString TFrameListePaiement::TexteCellule(TColonnePaiement C, const TAffPaiement& L) const {
  const TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  if (!B) return QString();
  switch (C) {
    case ColEmetteur: return VersQString(L.NomEmetteur);
    case ColDate: return U8(L.TexteDate);
    case ColPiece: return VersQString(L.NumeroPiece);
    case ColNature: {
      if (L.EstPaiement()) {
        const TNaturePaiement* N = B->TableNaturePaiement->NatureParId(L.IdNature);
        return N ? VersQString(N->Nom) : QString();
      }
      if (L.EstCoffret()) {
        const TRelationFactureCoffret* R = Table.Coffret(L);
        const TCoffretCadeau* Boite = R ? R->Coffret() : nullptr;
        // Its code stands in the piece's column.
        return QStringLiteral(" ") + VersQString(Boite ? Boite->Nom : std::string()) + VersQString(L.TexteNonReparti);
      }
      // Reached by a row that is neither a payment nor a coffret, so it is taken as a credit note.
      return QStringLiteral(" Facture d'avoir");
    }
    case ColMontant: return U8(L.TexteMontant);
    case ColCompte: {
      const TCompte* Compte = B->TableCompte->ChercherParId(L.IdCompteCrediter);
      std::string T = "-";
      if (Compte) Compte->TexteNumeroLibelle(T);
      return VersQString(T);
    }
    case ColReleveBQ: {
      const TReleveBancaire* R = B->TableReleveBancaire->ChercherParId(L.IdReleveBancaire);
      const TNaturePaiement* N = B->TableNaturePaiement->NatureParId(L.IdNature);
      if (R) return VersQString(R->Libelle);
      // Only a coffret whose nature is a bank one is marked this way while it has no statement;
      // any other row without a statement shows a dash.
      if (L.EstCoffret() && N && N->EstBancaire()) return QStringLiteral("non soldé");
      return QStringLiteral("-");
    }
    case ColReleveTVA: return VersQString(L.TexteReleveTVA);
  }
  return QString();
}

void TFrameListePaiement::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = static_cast<const TAffPaiement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  const TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  if (!L || !B || Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  const TColonnePaiement C = Colonnes[size_t(Colonne)];
  const QString T = TexteCellule(C, *L);
  switch (C) {
    case ColNature: {
      // A picture in a square of 20 pixels, then the text.
      QPixmap Image;
      if (L->EstPaiement()) {
        if (const TNaturePaiement* N = B->TableNaturePaiement->NatureParId(L->IdNature)) Image = IconeNature(N->Icone);
      } else {
        Image = GlypheProgramme(L->EstCoffret() ? QStringLiteral("BMP_COFFRET") : QStringLiteral("BMP_Avoir"));
      }
      // An empty text first covers the whole cell; the picture then takes the left 20 pixels and
      // the label starts after them, even when there is no picture, so the labels stay aligned.
      S->EcrireTexte(QString(), Rect, 0, 1, false);
      const QRect Carre(Rect.left(), Rect.top(), 20, Rect.height());
      if (!Image.isNull()) S->DessinerImage(Image, CentrerImage(Carre, Image.size()), false);
      S->EcrireTexte(T, Rect.adjusted(20, 0, 0, 0), 0, 1, false);
      break;
    }
    case ColDate: S->EcrireTexte(T, Rect, 2, 1, false); break;
    case ColMontant: S->EcrireTexte(T, Rect, 1, 1, false); break;
    case ColCompte:
      // The alignment depends on whether the account is found, as the text does: a real label uses
      // 0, the dash standing for none uses 2, like the dates.
      S->EcrireTexte(T, Rect, B->TableCompte->ChercherParId(L->IdCompteCrediter) ? 0 : 2, 1, false);
      break;
    case ColReleveBQ:
      S->EcrireTexte(T, Rect, B->TableReleveBancaire->ChercherParId(L->IdReleveBancaire) ? 0 : 2, 1, false);
      break;
    case ColReleveTVA: S->EcrireTexte(T, Rect, L->IdReleveTVA ? 0 : 2, 1, false); break;
    default: S->EcrireTexte(T, Rect, 0, 1, false); break;
  }
}

// --- buttons --------------------------------------------------------------------------------------

void TFrameListePaiement::BtnAjouterPaiementMouseUp() {
  if (!Actif()) return;
  TFicheSaisiePaiement F(FenetreActive());
  F.SetVente(Vente);
  // Called while the modal form is still open, so the list behind it follows each change the form
  // reports.
  F.SurModification = [this](QObject*) { Terminer(true); };
  F.exec();
}

void TFrameListePaiement::BtnModifierCaisseMouseUp() {
  const TAffPaiement* L = LigneSelectionnee();
  // The form is given the payment itself and not the row, because Terminer may refill the rows
  // while the form is open. A row without a payment behind it leaves P null and the button does
  // nothing.
  TPaiement* P = L ? Table.Paiement(*L) : nullptr;
  if (!Actif() || !P) return;
  TFicheSaisiePaiement F(FenetreActive());
  F.SetVente(Vente);
  F.SetPaiement(P);
  F.SurModification = [this](QObject*) { Terminer(true); };
  F.exec();
}

void TFrameListePaiement::BtnAjouterCoffretMouseUp() {
  TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  if (!Actif() || !B) return;
  bool Modifie = false;
  // A cancelled list adds no coffret, but changes made to the list itself still have to show in
  // the rows.
  if (!GererListe(ListeCoffrets, false, Modifie)) {
    if (Modifie) Terminer(true);
    return;
  }
  // The chosen coffrets are copied first, so that adding them to the sale does not depend on the
  // list's selection staying as it was.
  std::vector<TKOVAArticle*> Choisis;
  for (int i = 0; i < B->TableCoffretCadeau->NombreSelectionnes(); ++i)
    if (TKOVAArticle* C = B->TableCoffretCadeau->ArticleSelectionne(i)) Choisis.push_back(C);
  for (TKOVAArticle* C : Choisis) Vente->AjouterCoffret(C);
  Terminer(!Choisis.empty() || Modifie);
}

void TFrameListePaiement::BtnSupprimerCaisseMouseUp() {
  const TAffPaiement* L = LigneSelectionnee();
  if (!Actif() || !L) return;
  // When SupprimerLigne returns false, the rows are left as they are and no change is announced.
  if (SupprimerLigne(Table, *L)) Terminer(true);
}

// --- cells ----------------------------------------------------------------------------------------

void TFrameListePaiement::CliquerCellule(TColonnePaiement C, const TAffPaiement& Ligne) {
  // Ligne refers to a row of Table, which Terminer fills again; that is why each case calls
  // Terminer last and then returns.
  TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  if (!Actif() || !B) return;
  bool Modifie = false;
  switch (C) {
    case ColEmetteur: {
      // The guest form on the payer; OK makes the guest it ends on the
      // payment's payer. The form writes the guest's fields as they are
      // left, and says so: left as it opened, nothing changed.
      THote* Emetteur = Ligne.IdEmetteur ? B->TableHote->ChercherParId(Ligne.IdEmetteur) : nullptr;
      auto& Saisir = ServicesEcrans().SaisirHote;
      if (!Emetteur || !Saisir || !Saisir(Emetteur)) return;
      ModifierEmetteurLigne(Table, Ligne, Emetteur);
      Terminer(true);
      return;
    }
    case ColDate: {
      if (!Ligne.EstPaiement()) return;
      // A copy, so the day entered can be compared with the row's own. If they are equal, Terminer
      // gets false: the rows are refreshed but no change is announced.
      TJour Jour = Ligne.Date;
      // The day it has writes nothing.
      if (SaisirDate("Date :", Jour, B->PremierJour(), B->DernierJour()))
        Terminer(Jour != Ligne.Date && ModifierDateLigne(Table, Ligne, Jour));
      return;
    }
    case ColNature: {
      TPaiement* P = Table.Paiement(Ligne);
      if (!P) return;
      // The list opens with the payment's present nature selected, so validating it at once
      // chooses the same one again.
      if (P->IdNaturePaiement()) B->TableNaturePaiement->SelectionnerSeul(P->IdNaturePaiement());
      // The write stands to the left of || on purpose: the other way round, a list whose contents
      // had changed would skip it and the chosen nature would be lost.
      if (GererListe(ListeNatures, true, Modifie))
        Modifie = ModifierNaturePaiement(*B, *P, B->TableNaturePaiement->NatureSelectionnee(0)) || Modifie;
      Terminer(Modifie);
      return;
    }
    case ColReleveBQ: {
      if (!ReleveBancaireModifiable(Table, Ligne)) return;
      // The two lists open on the row's statement and its bank account:
      // validated as they opened, they write nothing. Only a statement
      // chosen in the list is written: none chosen (the bank account has
      // no statement of today), nothing is made for the row.
      if (const TReleveBancaire* R = B->TableReleveBancaire->ChercherParId(Ligne.IdReleveBancaire)) {
        B->TableCompteBancaire->SelectionnerSeul(R->IdCompteBancaire);
        B->TableReleveBancaire->SelectionnerSeul(R->Id);
      }
      // A second flag is needed because GererListe resets the one it is given: with a shared flag,
      // a change made in the bank accounts would be forgotten when the statements open. The second
      // list opens only if the first was validated.
      bool Modifie2 = false;
      if (GererListe(ListeComptesBancaires, true, Modifie) && GererListe(ListeRelevesBancaires, true, Modifie2))
        Modifie = ModifierReleveBancaireLigne(Table, Ligne, B->TableReleveBancaire->ReleveSelectionneN(0)) || Modifie;
      Terminer(Modifie || Modifie2);
      return;
    }
    case ColReleveTVA: {
      if (Ligne.EstAvoir()) return;
      // The list opens on the payment's statement, none chosen when it has
      // none: validated as it opened, it writes nothing.
      if (const TPaiement* P = Table.Paiement(Ligne)) {
        B->TableReleveTVA->ViderSelection();
        if (P->IdReleveTVA) B->TableReleveTVA->Selectionner(P->IdReleveTVA);
      }
      // Only Valider chooses.
      if (GererListe(ListeRelevesTVA, true, Modifie))
        Modifie = ModifierReleveTVALigne(Table, Ligne, B->TableReleveTVA->ReleveSelectionneN(0)) || Modifie;
      Terminer(Modifie);
      return;
    }
    default: return;
  }
}

void TFrameListePaiement::EditerCellule(TColonnePaiement C, const QRect& Rect, int Ligne) {
  const auto* L =
      static_cast<const TAffPaiement*>(ListePaiement->ArticleLigne(Ligne + ListePaiement->NombreLignesFixes()));
  if (!Actif() || !L) return;
  // Tested before the input opens, and again in ModifierMontant when the text comes back.
  if (C == ColMontant && RefuserMontantLigne(Table, *L)) return;
  if (C == ColPiece && !L->EstPaiement()) return;
  // Found again after the edit: only payment rows take one.
  const int32_t IdPaiement = L->IdPaiement;
  const QString Texte =
      C == ColMontant ? U8(CompleterZeros(FormaterMontant(L->Montant), 8)) : VersQString(L->NumeroPiece);
  // Paired with SurFinEdition, which is called from the closing callback and not at the end of
  // this method, since the input may still be open when SaisirTexte returns.
  if (SurDebutEdition) SurDebutEdition(this);
  ListePaiement->SaisirTexte(
      Rect, Texte, false, C == ColMontant ? QStringLiteral("!999999,99;1; ") : QString(),
      [this, C, IdPaiement](const QString& Saisi) {
        // Looked up by id because the rows may have been refilled during the input; if the payment
        // is no longer listed, the typed text is dropped. This Ligne is a row and hides the row
        // number of the same name.
        const TAffPaiement* Ligne = Table.LigneDePaiement(IdPaiement);
        if (!Ligne) return;
        if (C == ColMontant)
          ModifierMontant(*Ligne, Saisi);
        else
          ModifierPiece(*Ligne, Saisi);
      },
      [this] {
        if (SurFinEdition) SurFinEdition(this);
      });
}

void TFrameListePaiement::ModifierPiece(const TAffPaiement& Ligne, const QString& Texte) {
  if (!Actif()) return;
  if (ModifierPieceLigne(Table, Ligne, DepuisQString(Texte))) Terminer(true);
}

void TFrameListePaiement::ModifierMontant(const TAffPaiement& Ligne, const QString& Texte) {
  if (!Actif() || RefuserMontantLigne(Table, Ligne)) return;
  std::string T = DepuisQString(Texte);
  // The mask can leave blanks around the digits. A text of blanks only becomes empty and counts as
  // 0; "  12,50" becomes "12,50", then 1250 centimes.
  SupprimerEspaces(T);
  // The result is then compared by its rank in the enumeration: values up to AvoirSupprime mean
  // that something was written and the rows must be read again. A new result has to be placed on
  // the correct side of that value.
  const TTablePaiement::TResultatMontant R = ModifierMontantLigne(Table, Ligne, T.empty() ? 0 : TexteVersCentimes(T));
  // The page shows the new amounts before the information.
  if (R <= TTablePaiement::AvoirSupprime) Terminer(true);
  DireResultatMontant(R);
}
