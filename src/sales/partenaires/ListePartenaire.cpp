/*
 * Lays out the partner screens and carries out what is typed in them. The screen lists the
 * partners and passes the selected one to a display frame, which holds one page at a time: contact
 * details or products. Derived classes supply the partner table, the frame and the deletion
 * through virtual methods, so they call Construire from their own constructors. The products frame
 * copies its grid selection into the base's table, writes through dialogs, then refreshes. Ids are
 * kept across dialogs and the objects looked up again, because a pointer may have become stale
 * meanwhile.
 */
#include "sales/partenaires/ListePartenaire.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/Partenaire.h"
#include "sales/SaisieCentiemes.h"
#include "sales/facturation/SaisieRemise.h"
#include "sales/partenaires/ContactPartenaire.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListePartenaire = 30900000;
// Retailler takes these heights off the window: at 600 pixels, the title (22) and the comment (18)
// leave 560 for the centre, and the buttons (24) leave 536 for the grid.
constexpr int HauteurTitreListePRT = 22;
constexpr int HauteurCommentaireListePRT = 18;
constexpr int HauteurBoutonsListePRT = 24;
constexpr int HauteurBoutonsAffichagePRT = 40;

// These two are shown when the model refuses a name without having told the user itself, that is
// when RefusDit is false.
const char* const MessageCreationPRT = TexteNomPris(TRefusNom::Creation);
const char* const MessageModificationPRT = TexteNomPris(TRefusNom::Modification);
const char* const MessageNombrePRT = " Vous devez saisir un nombre.";

// The main window's display picture, or a tile of the program's own when
// the window has none.
QPixmap ImageAffichagePRT(int Index, const char* Sigle) {
  // Two cases lead to the tile: no main window, or no picture at that index, for which value()
  // returns a null pixmap instead of failing.
  if (const TFicheMere* M = TFicheMere::Instance())
    if (QPixmap P = M->ImageListeAffichage.value(Index); !P.isNull()) return P;
  return GlypheTuile(QString::fromUtf8(Sigle), QColor(120, 80, 160), 28);
}

// The product titles of the two header rows.
const char* const TitresProduitPRT[] = {"Libellé",
                                        "Montant de la remise sur",
                                        "Montant de la remise sur",
                                        "Montant de la remise sur",
                                        "Montant de la remise sur",
                                        "Montant de la remise sur"};
// Read by column along with TitresProduitPRT. Entries 1 to 5 match the kinds of rate 0 to 4, which
// the columns reach as c - 1, so the order cannot be changed here alone.
const char* const SousTitresProduitPRT[] = {"", "nuitées", "lits supp.", "repas", "suppléments", "autres"};

}  // namespace

// --- the display frame ------------------------------------------------------------------------------------

TFrameAffichagePartenaires::TFrameAffichagePartenaires(QWidget* AOwner) : QFrame(AOwner) {
  // The children wait for Construire: virtual calls made from this constructor would not reach the
  // derived class.
  FondBlanc(this);
}

// To be called once, by the constructor of the derived class. Until then PanelBouton is null and
// resizeEvent does no layout.
void TFrameAffichagePartenaires::Construire() {
  PanelBouton = new QWidget(this);
  PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
  // A button's index in this array is also its mode, since BtnAffichageMouseUp casts the Tag to
  // one. The entries must therefore stay in the order of ModeContact and ModeProduit.
  const struct {
    TKOVASpeedButton* TFrameAffichagePartenaires::*Bouton;
    int Image;
    const char* Sigle;
    const char* Conseil;
    const char* Nom;
  } Boutons[] = {{&TFrameAffichagePartenaires::BtnContact, 13, "Coo", "Coordonnées du partenaire", "BtnContact"},
                 {&TFrameAffichagePartenaires::BtnProduit, 5, "Pro", "Produits du partenaire", "BtnProduit"}};
  for (int Tag = 0; Tag < 2; ++Tag) {
    auto* B = new TKOVASpeedButton(PanelBouton);
    B->setObjectName(QString::fromLatin1(Boutons[Tag].Nom));
    B->Tag = Tag;
    B->SetGroupIndex(1);
    B->SetGlyph(ImageAffichagePRT(Boutons[Tag].Image, Boutons[Tag].Sigle));
    B->setToolTip(U8(Boutons[Tag].Conseil));
    // Buttons of 66 pixels every 70: the first starts at 4 and the second at 74.
    B->setGeometry(4 + Tag * 70, 2, 66, HauteurBoutonsAffichagePRT - 4);
    B->OnMouseUp = [this, Tag](QWidget* W, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
      // A press released outside the button is dropped, which lets the user change their mind as
      // with an ordinary click.
      if (Bouton == Qt::LeftButton && W->rect().contains(X, Y)) BtnAffichageMouseUp(Tag);
    };
    this->*(Boutons[Tag].Bouton) = B;
  }
  ScrollBoxPrincipal = new QScrollArea(this);
  ScrollBoxPrincipal->setObjectName(QStringLiteral("ScrollBoxPrincipal"));
  ScrollBoxPrincipal->setFrameShape(QFrame::NoFrame);
  // The scroll area leaves its page's size alone: the contact page keeps its own and can scroll,
  // while resizeEvent sizes the products page.
  ScrollBoxPrincipal->setWidgetResizable(false);
  ScrollBoxPrincipal->setBackgroundRole(QPalette::Window);
  // Last, because building the first page needs the scroll area and both buttons.
  SetMode(ModeContact);
}

// Replaces the page by the one FMode asks for. The old page is destroyed, so what it showed has to
// come again from FPartenaire, which this frame keeps across the change.
void TFrameAffichagePartenaires::CreerSousFrame() {
  // takeWidget hands ownership back to the caller, so the old page must be deleted here.
  if (QWidget* Ancien = ScrollBoxPrincipal->takeWidget()) delete Ancien;
  // Both pointers are cleared, since one of them led to the page just deleted; the other methods
  // test them to learn which page exists.
  Contact = nullptr;
  Produits = nullptr;
  if (FMode == ModeContact) {
    Contact = new TFrameContactPartenaire();
    Contact->SetAvecOptions(AvecOptions());
    Contact->SetPartenaire(FPartenaire);
    ScrollBoxPrincipal->setWidget(Contact);
  } else {
    // Made without a parent because setWidget takes the page over and owns it from then on.
    Produits = CreerProduits(nullptr);
    ScrollBoxPrincipal->setWidget(Produits);
    DonnerPartenaireProduits(FPartenaire);
  }
  BtnContact->SetDown(FMode == ModeContact);
  BtnProduit->SetDown(FMode == ModeProduit);
  // The new page needs its size now, without waiting for the window to change. The null event asks
  // for the layout alone and skips the QFrame handler.
  resizeEvent(nullptr);
}

void TFrameAffichagePartenaires::SetMode(uint8_t AMode) {
  // The page already shown is kept, not rebuilt.
  if (AMode == FMode) return;
  FMode = AMode;
  CreerSousFrame();
}

void TFrameAffichagePartenaires::SetPartenaire(TPartenaire* APartenaire) {
  // Pointers are compared, so giving the same partner again refreshes nothing. The screen passes
  // null before it deletes a partner, so that no freed address is held here.
  if (APartenaire == FPartenaire) return;
  FPartenaire = APartenaire;
  if (Contact) Contact->SetPartenaire(APartenaire);
  if (Produits) DonnerPartenaireProduits(APartenaire);
}

// The width the page would like, which the screen's Retailler uses to share the room between the
// list and the page.
int TFrameAffichagePartenaires::GetLargeur() const {
  if (FMode == ModeProduit && Produits) return LargeurProduits();
  return TFrameContactPartenaire::Largeur;
}

void TFrameAffichagePartenaires::BtnAffichageMouseUp(int Tag) {
  SetMode(static_cast<uint8_t>(Tag));
  // SetMode returns early when the page is already shown, so the buttons are set again here: a
  // click on the current one must leave it down.
  BtnContact->SetDown(FMode == ModeContact);
  BtnProduit->SetDown(FMode == ModeProduit);
  // The two pages want different widths, so the screen has to share out its room again.
  if (SurChangement) SurChangement();
}

void TFrameAffichagePartenaires::resizeEvent(QResizeEvent* E) {
  if (E) QFrame::resizeEvent(E);
  // Qt may send a resize before Construire has made the children.
  if (!PanelBouton) return;
  PanelBouton->setGeometry(0, 0, width(), HauteurBoutonsAffichagePRT);
  ScrollBoxPrincipal->setGeometry(0, HauteurBoutonsAffichagePRT, width(),
                                  std::max(0, height() - HauteurBoutonsAffichagePRT));
  // The products list runs down the whole box; the contact frame keeps its size.
  if (Produits)
    Produits->resize(std::max(LargeurProduits() + 4, 300), ScrollBoxPrincipal->viewport()->height());
}

// --- the products of a selling partner ------------------------------------------------------------------------

TFrameProduitPartenaire::TFrameProduitPartenaire(QWidget* AOwner)
    : TFrameArticlesPartenaire(AOwner, "TFrameProduitPartenaire", "ListeProduit", TKOVAListe::Sel_MultiLigne),
      ListeProduit(Grille) {
  Table = std::make_unique<TTableAffProduitPartenaire>();
  Table->Base = BaseCourante();

  // The rate columns are wide enough for "suppléments" in the header's bold.
  const int Largeurs[] = {200, 90, 90, 90, 90, 90};
  // Column 0 is the name and columns 1 to 5 the rates. The drawing and mouse functions outlive the
  // loop, hence c captured by value.
  for (int c = 0; c < 6; ++c) {
    ListeProduit->AjouterColonne(
        U8(TitresProduitPRT[c]), U8(SousTitresProduitPRT[c]), Largeurs[c], Largeurs[c], 0,
        [](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, TitresProduitPRT, SousTitresProduitPRT, 6);
        },
        {},
        [c](TKOVAListe* S, const QRect& R, int, int L) {
          // ArticleLigne counts the two header rows and L does not, so row 0 of the list is asked
          // for as 2.
          const auto* A = static_cast<const TAffProduitPartenaire*>(S->ArticleLigne(L + S->NombreLignesFixes()));
          if (!A) return;
          if (c == 0) {
            S->EcrireTexte(VersQString(A->Nom), R, 0, 1, true);
            return;
          }
          // Kinds start at 0: column 1 reads kind 0 and column 5 kind 4.
          const std::string T = A->TexteTaux(c - 1);
          if (!T.empty()) {
            S->EcrireTexte(VersQString(T), R, 1, 1, true);
          } else {
            const QPixmap Croix = GlypheProgramme(QStringLiteral("CROIX_ROUGE"));
            S->DessinerImage(Croix, CentrerImage(R, Croix.size()), false);
          }
        },
        {}, {},
        [this, c](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
          Continuer = false;
          if (c == 0) {
            // The row becomes the sole selection first, because BtnModifierMouseUp works on the
            // selected line and not on a row number.
            ListeProduit->ViderSelection();
            ListeProduit->SelectionnerLigne(L + ListeProduit->NombreLignesFixes());
            ListeProduitSurSelection();
            BtnModifierMouseUp();
          } else {
            // The selection is left alone: the row and the kind are enough to find the rate. L is
            // passed without the header rows, which ModifierTaux adds back.
            ModifierTaux(L, c - 1);
          }
        });
  }
  ListeProduit->SetNombreLignesFixes(2);
  AttacherTable(Table.get());
  ListeProduit->SurSelection = [this](TKOVAListe*) { ListeProduitSurSelection(); };
}

// The member Table would go before the child widgets deleted by the QWidget base, so the grid is
// deleted by hand while its rows still exist.
TFrameProduitPartenaire::~TFrameProduitPartenaire() {
  // The grid goes before the table it shows.
  delete PanelListe;
  PanelListe = nullptr;
}

void TFrameProduitPartenaire::RemplirTable(TPartenaire* APartenaire) {
  Table->Base = BaseCourante();
  Table->Partenaire = -1;  // refilled whatever the partner
  Table->SetPartenaire(APartenaire);
}

void TFrameProduitPartenaire::ListeProduitSurSelection() {
  if (TKOVABase* B = BaseCourante()) {
    // The grid allows several rows, but just the one at index 0 is carried over, so the model has
    // at most one selected product and "Supprimer" acts on that one.
    B->TableProduitPartenaire->ViderSelection();
    if (const TAffProduitPartenaire* L = Table->LigneSelectionnee(0))
      B->TableProduitPartenaire->Selectionner(L->IdProduit);
  }
  ListeProduit->Actualiser(false);
  ActualiserBoutons();
}

void TFrameProduitPartenaire::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  // The frame must be showing a partner and the model must have one selected; the new product goes
  // to the model's.
  if (!B || !PartenaireAffiche() || !B->TablePartenaireRMS->PartenaireSelectionne(0)) return;
  // True also comes back when the provisional product was taken away again, so the rows are
  // refilled in that case too.
  if (!SaisirProduitPartenaire(B->TablePartenaireRMS->PartenaireSelectionne(0))) return;
  Table->Remplir();
  Rafraichir();
  B->SetModifie(true);
}

void TFrameProduitPartenaire::BtnModifierMouseUp() {
  TKOVABase* B = BaseCourante();
  const TAffProduitPartenaire* L = Table->LigneSelectionnee(0);
  TProduitPartenaire* P = L ? L->Produit() : nullptr;
  if (!B || !P) return;
  // The id outlives the dialog where the pointers P and L might not, and it is what the function
  // below captures.
  const int32_t Id = P->Id;
  std::string Nom = P->Nom;
  // Written on "Valider": refused, the dialog stays open on what was typed.
  const bool Renomme = ModifierLibelle("Modifier", Nom, [B, Id](const std::string& Texte) {
    TProduitPartenaire* Produit = B->TableProduitPartenaire->ProduitParId(Id);
    // True lets the dialog close when the product has gone; the test after the dialog then ends
    // the method with nothing refreshed.
    if (!Produit) return true;
    const TEcritureTexte R = B->TableProduitPartenaire->Renommer(Produit, Rogner(Texte));
    // Shown if the model has not already explained its refusal. The false returned below keeps the
    // dialog open.
    if (!R && !R.RefusDit) AfficherErreur(MessageModificationPRT);
    return bool(R);
  });
  if (!Renomme || !B->TableProduitPartenaire->ProduitParId(Id)) return;
  Table->Remplir();
  Rafraichir();
  B->SetModifie(false);
}

void TFrameProduitPartenaire::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  TProduitPartenaire* P = B ? B->TableProduitPartenaire->ProduitSelectionne(0) : nullptr;
  if (!P) return;
  // A product in use is turned down before the question is asked.
  if (B->TableProduitPartenaire->EstUtilise(P)) {
    AfficherErreur("Suppression impossible. \r\nCet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  B->TableProduitPartenaire->Supprimer(P);
  // The display table has its own rows, which would still list the deleted product without this
  // refill.
  Table->Remplir();
  Rafraichir();
  B->SetModifie(true);
}

void TFrameProduitPartenaire::ModifierTaux(int Ligne, int Genre) {
  TKOVABase* B = BaseCourante();
  // The 2 stands for the header rows set in the constructor by SetNombreLignesFixes(2); the two
  // numbers go together.
  const auto* L = static_cast<const TAffProduitPartenaire*>(ListeProduit->ArticleLigne(Ligne + 2));
  TProduitPartenaire* P = L ? L->Produit() : nullptr;
  if (!B || !P) return;
  const int32_t Id = P->Id;
  // A negative rate means no discount of that kind, whereas 0 is an active discount of nothing.
  const int32_t R = P->TauxParGenre(Genre);
  bool Actif = R >= 0;
  // An inactive kind offers the product's default rate: with a stored -1 and a default of 1000,
  // the dialog opens switched off on 10,00, ready to be switched on.
  int32_t Taux = R >= 0 ? R : P->TauxDefaut;
  if (!SaisirRemisePartenaire(Actif, Taux)) return;
  // Looked up again, since the product may have gone while the dialog was open.
  P = B->TableProduitPartenaire->ProduitParId(Id);
  if (!P) return;
  // An active rate is held at 0 or above, or it would be read back as inactive; switching off
  // stores -1.
  P->SetTauxParGenre(Genre, Actif ? std::max(Taux, int32_t{0}) : -1);
  // The rows stay the same and one cell changes, so the table is not refilled.
  Rafraichir();
  B->SetModifie(false);
}

TFrameAffichage::TFrameAffichage(QWidget* AOwner) : TFrameAffichagePartenaires(AOwner) {
  setObjectName(QStringLiteral("TFrameAffichage"));
  // Called at this level so that CreerProduits and AvecOptions resolve to this class.
  Construire();
}

// Null while the contact page is shown, which the two methods below test before using it.
TFrameProduitPartenaire* TFrameAffichage::FrameProduit() const {
  return static_cast<TFrameProduitPartenaire*>(Produits);
}

QWidget* TFrameAffichage::CreerProduits(QWidget* Parent) { return new TFrameProduitPartenaire(Parent); }

void TFrameAffichage::DonnerPartenaireProduits(TPartenaire* APartenaire) {
  if (TFrameProduitPartenaire* F = FrameProduit()) F->SetPartenaire(APartenaire);
}

int TFrameAffichage::LargeurProduits() const { return FrameProduit() ? FrameProduit()->GetLargeur() : 0; }

// --- the screen ------------------------------------------------------------------------------------------------------

TFicheListePartenaires::TFicheListePartenaires(QWidget* AOwner) : QWidget(AOwner) {}

TFicheListePartenaires::~TFicheListePartenaires() {
  // The grid and the frame go before the tables they show.
  delete PanelPrincipal;
  // Retailler stops on this null, so a late layout does not touch the deleted widgets.
  PanelPrincipal = nullptr;
}

// For the constructor of the derived class, since CreerFrame is virtual. The widgets are children
// of PanelPrincipal, whose deletion in the destructor takes them all.
void TFicheListePartenaires::Construire(const char* Titre, const char* Commentaire) {
  setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  FondBlanc(PanelPrincipal);

  PanelTitre = new QLabel(U8(Titre), PanelPrincipal);
  PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
  QFont Gras = PanelTitre->font();
  Gras.setBold(true);
  PanelTitre->setFont(Gras);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  PanelCommentaire = new QWidget(PanelPrincipal);
  ImageInfo = new QLabel(PanelCommentaire);
  ImageInfo->setPixmap(GlypheProgramme(QStringLiteral("INFORMATION")));
  ImageInfo->setGeometry(2, 1, 16, 16);
  LabelCommentaire = new QLabel(U8(Commentaire), PanelCommentaire);
  LabelCommentaire->setObjectName(QStringLiteral("LabelCommentaire"));
  QFont Italique = LabelCommentaire->font();
  Italique.setItalic(true);
  LabelCommentaire->setFont(Italique);
  LabelCommentaire->setWordWrap(true);

  PanelCentral = new QWidget(PanelPrincipal);
  PanelListe = new QWidget(PanelCentral);
  ListePartenaire = new TKOVAListe(PanelListe);
  ListePartenaire->setObjectName(QStringLiteral("ListePartenaire"));
  ListePartenaire->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListePartenaire->Options = OG_Modification;
  ListePartenaire->SetScrollBarStyle(sbsVertical);
  ListePartenaire->SetHauteurLigneDefaut(20);
  ListePartenaire->SupprimerColonnes();
  ListePartenaire->AjouterColonne(
      U8("Nom des sociétés partenaires"), QString(), 300, 300, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int L) {
        if (const auto* A = static_cast<const TPartenaire*>(S->ArticleLigne(L + S->NombreLignesFixes())))
          S->EcrireTexte(VersQString(A->Nom), R, 0, 1, true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
        // The name is edited in its cell; "Modifier" reaches the same Renommer through a dialog.
        Continuer = false;
        EditerNom(R, L);
      });
  ListePartenaire->SetNombreLignesFixes(1);
  ListePartenaire->SurSelection = [this](TKOVAListe*) { ListeSurSelection(); };
  PanelBoutonListe = new QWidget(PanelListe);
  BtnAjouter = BoutonListePartenaire(PanelBoutonListe, "Ajouter");
  BtnModifier = BoutonListePartenaire(PanelBoutonListe, "Modifier");
  BtnSupprimer = BoutonListePartenaire(PanelBoutonListe, "Supprimer");
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  PanelBordure = new QWidget(PanelCentral);
  PanelBordure->setAutoFillBackground(true);
  QPalette Bord = PanelBordure->palette();
  Bord.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  PanelBordure->setPalette(Bord);

  // This label and PanelAffichage share one rectangle; ActualiserBoutons shows one and hides the
  // other according to the selection.
  LabelInfo = new QLabel(U8("Sélectionnez un partenaire dans la liste."), PanelCentral);
  LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
  LabelInfo->setFont(Gras);
  LabelInfo->setAlignment(Qt::AlignCenter);
  LabelInfo->setWordWrap(true);
  PanelAffichage = new QWidget(PanelCentral);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  Frame = CreerFrame(PanelAffichage);
  // A change of page changes the width the frame asks for.
  Frame->SurChangement = [this] { Retailler(); };
}

void TFicheListePartenaires::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Retailler();
}

void TFicheListePartenaires::Retailler() {
  // A resize can arrive before Construire, when there is nothing to lay out.
  if (!PanelPrincipal) return;
  PanelPrincipal->setGeometry(rect());
  const int W = width(), H = height();
  PanelTitre->setGeometry(4, 0, W - 8, HauteurTitreListePRT);
  PanelCommentaire->setGeometry(0, H - HauteurCommentaireListePRT, W, HauteurCommentaireListePRT);
  LabelCommentaire->setGeometry(20, 0, std::max(0, W - 24), HauteurCommentaireListePRT);
  PanelCentral->setGeometry(0, HauteurTitreListePRT, W,
                            std::max(0, H - HauteurTitreListePRT - HauteurCommentaireListePRT));
  const int A = ListePartenaire->LargeurTotale();
  const int B = Frame ? Frame->GetLargeur() : 0;
  const int C = PanelCentral->width();
  const int HC = PanelCentral->height();
  // The page is served first. With a list of 300 and a page of 600, a centre of 1000 leaves 698
  // after the list, so the list gets its full 302. A centre of 800 would leave 498, so the list is
  // cut to 200. Below the page's own width the list drops to 0.
  const int LargeurListe = (C - A - 2 < B) ? std::max(C - B, 0) : A + 2;
  PanelListe->setGeometry(0, 0, LargeurListe, HC);
  ListePartenaire->setGeometry(0, 0, std::min(A, LargeurListe), std::max(0, HC - HauteurBoutonsListePRT));
  PanelBoutonListe->setGeometry(0, HC - HauteurBoutonsListePRT, LargeurListe, HauteurBoutonsListePRT);
  // Three buttons of 100 pixels when there is room, narrower otherwise.
  const int LB = std::clamp((LargeurListe - 8) / 3, 60, 100);
  int x = 2;
  for (TKOVABitBtn* Btn : {BtnAjouter, BtnModifier, BtnSupprimer}) {
    Btn->setGeometry(x, 1, LB, HauteurBoutonsListePRT - 2);
    x += LB + 2;
  }
  PanelBordure->setGeometry(LargeurListe, 0, 2, HC);
  // The word in the place of the partner's page, beside the border.
  LabelInfo->setGeometry(LargeurListe + 2, 0, std::max(0, C - LargeurListe - 2), HC);
  PanelAffichage->setGeometry(LargeurListe + 2, 0, std::max(0, C - LargeurListe - 2), HC);
  if (Frame) Frame->setGeometry(PanelAffichage->rect());
}

void TFicheListePartenaires::ActualiserBoutons() {
  const TTablePartenaire* T = TablePartenaires();
  // The model's selection decides, which is also the grid's: the grid works directly on this
  // table, with no display table in between.
  const bool Choix = T && T->NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Choix);
  BtnSupprimer->setEnabled(Choix);
  BtnAjouter->setEnabled(T != nullptr);
  PanelAffichage->setVisible(Choix);
  LabelInfo->setVisible(!Choix);
}

// Takes the table again from the current base and brings the grid, buttons, frame and layout into
// line with it. It is also what the other methods call after a write, once the model's selection
// is right.
void TFicheListePartenaires::Actualiser() {
  TTablePartenaire* T = TablePartenaires();
  if (T) T->IndexCourant = 0;
  ListePartenaire->SetTable(T);
  ListePartenaire->Actualiser(true);
  ActualiserBoutons();
  // Without a base or a selection the frame gets null and shows no partner.
  if (Frame) Frame->SetPartenaire(T ? T->PartenaireSelectionne(0) : nullptr);
  Retailler();
}

// The grid has just made this change itself, so it is not given its table again; the buttons and
// the page follow.
void TFicheListePartenaires::ListeSurSelection() {
  ActualiserBoutons();
  const TTablePartenaire* T = TablePartenaires();
  if (Frame) Frame->SetPartenaire(T ? T->PartenaireSelectionne(0) : nullptr);
}

void TFicheListePartenaires::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  TTablePartenaire* T = TablePartenaires();
  if (!B || !T) return;
  std::string Nom;
  // Made on "Valider": refused, the dialog stays open on what was typed.
  if (!SaisirLibelle("Nom du partenaire : ", Nom, false, [T](const std::string& Texte) {
        // The partner is added while the dialog is still open, so a refused name can be corrected
        // without typing it again.
        const TEcritureTexte R = T->AjouterPartenaire(Rogner(Texte));
        if (!R && !R.RefusDit) AfficherErreur(MessageCreationPRT);
        return bool(R);
      }))
    return;
  int32_t Dernier = 0;
  // The new partner is found by the highest id, which relies on ids growing: among 3, 7 and 8, it
  // is 8.
  for (const TKOVAArticle* a : T->Articles) Dernier = std::max(Dernier, a->Id);
  // The selection moves before Actualiser, which reads it to choose the partner to show.
  T->ViderSelection();
  T->Selectionner(Dernier);
  Actualiser();
  B->SetModifie(true);
}

// The common end of the dialog and of the edit in the cell. True means that a new name was
// written; an empty or unchanged name gives false without a message.
bool TFicheListePartenaires::Renommer(TPartenaire* Partenaire, const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  TTablePartenaire* T = TablePartenaires();
  if (!B || !T || !Partenaire) return false;
  const std::string Texte = Rogner(Nom);
  if (Texte.empty() || Texte == Partenaire->Nom) return false;
  if (const TEcritureTexte R = T->Renommer(Partenaire, Texte); !R) {
    if (!R.RefusDit) AfficherErreur(MessageModificationPRT);
    return false;
  }
  Actualiser();
  B->SetModifie(false);
  return true;
}

void TFicheListePartenaires::BtnModifierMouseUp() {
  TTablePartenaire* T = TablePartenaires();
  TPartenaire* P = T ? T->PartenaireSelectionne(0) : nullptr;
  if (!P) return;
  const int32_t Id = P->Id;
  std::string Nom = P->Nom;
  // Written on "Valider": refused, the dialog stays open on what was typed.
  if (!ModifierLibelle("Nom du partenaire  :", Nom, [this, T, Id](const std::string& Texte) {
        TPartenaire* Partenaire = T->PartenaireParId(Id);
        const std::string Rogne = Rogner(Texte);
        // Renommer would return false for these cases and hold the dialog open; true closes it
        // with nothing to write.
        if (!Partenaire || Rogne.empty() || Rogne == Partenaire->Nom) return true;
        return Renommer(Partenaire, Texte);
      }))
    return;
  Actualiser();
}

// Ligne is counted without the header row, which is added back to find the partner.
void TFicheListePartenaires::EditerNom(const QRect& R, int Ligne) {
  TTablePartenaire* T = TablePartenaires();
  auto* P = static_cast<TPartenaire*>(ListePartenaire->ArticleLigne(Ligne + ListePartenaire->NombreLignesFixes()));
  if (!T || !P) return;
  const int32_t Id = P->Id;
  // The function may run after this method has returned, so it captures the id and asks for the
  // table again. A partner gone by then is null, which Renommer turns down.
  ListePartenaire->SaisirTexte(R, VersQString(P->Nom), true, QString(), [this, Id](const QString& Texte) {
    if (TTablePartenaire* Partenaires = TablePartenaires())
      Renommer(Partenaires->PartenaireParId(Id), DepuisQString(Texte));
  });
}

void TFicheListePartenaires::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  TTablePartenaire* T = TablePartenaires();
  TPartenaire* P = T ? T->PartenaireSelectionne(0) : nullptr;
  if (!B || !P) return;
  // A partner in use is kept, and the user is told before being asked to confirm.
  if (T->EstUtilise(P)) {
    AfficherErreur("Suppression impossible. Cet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  // The frame lets go of the partner first.
  if (Frame) Frame->SetPartenaire(nullptr);
  // The derived class decides what goes with the partner: its products here, its gift boxes on the
  // other screen.
  SupprimerPartenaire(P);
  // Shows whatever the model has selected after the deletion, or the label if that is nothing.
  Actualiser();
  B->SetModifie(true);
}

TFicheListePartenaire::TFicheListePartenaire(QWidget* AOwner) : TFicheListePartenaires(AOwner) {
  setObjectName(QStringLiteral("TFicheListePartenaire"));
  Construire(" Autres partenaires : portails de réservation, comités d'entreprise, tours opérateurs,...",
             "      Saisissez la liste des sociétés avec lesquelles vous êtes en partenariat, et retrouvez les sur "
             "l'intercalaire 'Partenaire' du détail d'un séjour.");
}

TTablePartenaire* TFicheListePartenaire::TablePartenaires() const {
  const TKOVABase* B = BaseCourante();
  // The screens share their code and differ by the table they take: this one reads
  // TablePartenaireRMS.
  return B ? B->TablePartenaireRMS.get() : nullptr;
}

TFrameAffichagePartenaires* TFicheListePartenaire::CreerFrame(QWidget* Parent) { return new TFrameAffichage(Parent); }

void TFicheListePartenaire::SupprimerPartenaire(TPartenaire*& Partenaire) {
  if (TTablePartenaire* T = TablePartenaires()) T->SupprimerAvecProduits(Partenaire);
}

// --- the new-product dialog --------------------------------------------------------------------------------------

TFicheSaisieRemisePRT::TFicheSaisieRemisePRT(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Saisie produit :"));
  FixerTaille(142 - 36, 322);
  LabelLibelle = Libelle(PanelPrincipal, U8("Libellé : "));
  LabelLibelle->adjustSize();
  LabelLibelle->move(8, 12);
  EditLibelle = new TEditMasque(PanelPrincipal);
  EditLibelle->setObjectName(QStringLiteral("EditLibelle"));
  StyleEditSaisie(*EditLibelle);
  EditLibelle->setGeometry(58, 9, 256, 22);
  GBRemise = new QGroupBox(U8(" Montant de la remise en % (par défaut) : "), PanelPrincipal);
  GBRemise->setFont(PoliceSaisie(13, true));
  GBRemise->setGeometry(6, 40, 308, 56);
  EditPourcent = new QLineEdit(GBRemise);
  EditPourcent->setObjectName(QStringLiteral("EditPourcent"));
  StyleEditSaisie(*EditPourcent);
  EditPourcent->setFont(PoliceSaisie(13, true));
  EditPourcent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditPourcent->setGeometry(100, 24, 90, 22);
  LabelPourcent = Libelle(GBRemise, QStringLiteral("%"));
  LabelPourcent->adjustSize();
  LabelPourcent->move(196, 27);
  // Lets EditPourcentKeyPress see the keys before the field does.
  EditPourcent->installEventFilter(this);
  // The name is watched through textChanged, which also covers filling by the program. The rate
  // uses textEdited, so a setText on it does not set off its own handler.
  connect(EditLibelle, &QLineEdit::textChanged, this, [this] { EditLibelleChange(); });
  connect(EditPourcent, &QLineEdit::textEdited, this, [this] { EditPourcentKeyUp(); });
  // Enter and Esc close the dialog whatever "Valider" says.
  ApplEvents->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    AppEventMessage(Cible, Message, Handled);
  };
  SurAffichage = [this](QObject*) { EditLibelle->setFocus(Qt::OtherFocusReason); };
}

// Produit must be set first. Its rates are noted here as the starting point to which
// AppliquerTauxDefaut goes back.
void TFicheSaisieRemisePRT::Afficher() {
  if (!Produit) return;
  FTauxDefautInitial = Produit->TauxDefaut;
  for (int g = 0; g < 5; ++g) FTauxInitiaux[size_t(g)] = Produit->TauxParGenre(g);
  EditLibelle->setText(VersQString(Produit->Nom));
  EditPourcent->setText(U8(FormaterMontant(Produit->TauxDefaut)));
  // Called directly because textChanged stays silent when the text does not change, as with an
  // empty name put in an empty field: "Valider" would keep its earlier state.
  EditLibelleChange();
}

// Starts again from the rates noted at opening at each call, so the digits typed on the way leave
// no trace: typing 15 passes through 1, yet ends as if 15 had been applied alone. SetTauxDefaut
// comes last, on the restored rates.
void TFicheSaisieRemisePRT::AppliquerTauxDefaut(int32_t Taux) {
  if (!Produit) return;
  Produit->TauxDefaut = FTauxDefautInitial;
  for (int g = 0; g < 5; ++g) Produit->SetTauxParGenre(g, FTauxInitiaux[size_t(g)]);
  Produit->SetTauxDefaut(Taux);
}

void TFicheSaisieRemisePRT::EditLibelleChange() {
  BtnValider->setEnabled(!EditLibelle->text().trimmed().isEmpty());
}

// True means that Separateur has dealt with the event, which eventFilter then keeps from the
// field.
bool TFicheSaisieRemisePRT::EditPourcentKeyPress(QObject* Edit, QEvent* E) {
  return Edit == EditPourcent && Separateur(EditPourcent, E);
}

void TFicheSaisieRemisePRT::EditPourcentKeyUp() {
  if (!Produit) return;
  int32_t V = 0;
  switch (LireCentiemes(EditPourcent->text(), V)) {
    // An emptied field counts as a rate of 0, not as an error.
    case TLectureSaisie::Vide: AppliquerTauxDefaut(0); break;
    case TLectureSaisie::Nombre: AppliquerTauxDefaut(V); break;
    case TLectureSaisie::Invalide:
      AfficherErreur(MessageNombrePRT);
      // Goes back to the last rate accepted: with 10,00 in the field, a stray letter brings the
      // message and then 10,00 again.
      EditPourcent->setText(U8(FormaterMontant(Produit->TauxDefaut)));
      break;
  }
}

void TFicheSaisieRemisePRT::AppEventMessage(QObject* Cible, QEvent* Message, bool& Handled) {
  ValidationActive = 1;
  ToucheMessage(Cible, Message, Handled);
}

bool TFicheSaisieRemisePRT::eventFilter(QObject* Objet, QEvent* E) {
  if (EditPourcentKeyPress(Objet, E)) return true;
  // What the rate field does not take goes on to the common dialog's own handling.
  return TFicheSaisie::eventFilter(Objet, E);
}

// The product is added before the dialog opens, so that the rates typed are applied to a real one.
// It is provisional until it has been named: a cancelled dialog, an empty name or a refused name
// removes it again.
bool SaisirProduitPartenaire(TPartenaire* Partenaire) {
  TKOVABase* B = BaseCourante();
  if (!B || !Partenaire) return false;
  TTableProduitPartenaire& Produits = *B->TableProduitPartenaire;
  TProduitPartenaire* Produit = Produits.AjouterProduit(Partenaire);
  if (!Produit) return false;
  const int32_t Id = Produit->Id;
  TFicheSaisieRemisePRT F(FenetreActive());
  F.Produit = Produit;
  F.Afficher();
  const bool OK = F.exec() == mrOK;
  const std::string Nom = Rogner(DepuisQString(F.EditLibelle->text()));
  const std::string TexteTaux = DepuisQString(F.EditPourcent->text().trimmed());
  // Fetched again after the dialog; if it has gone there is nothing left to name or remove.
  Produit = Produits.ProduitParId(Id);
  if (!Produit) return true;
  // Enter can give OK without a name, which is treated as giving up.
  if (OK && !Nom.empty()) {
    // The dialog object is still alive and holds the rates noted at opening, so its method is used
    // on the product just fetched.
    F.Produit = Produit;
    F.AppliquerTauxDefaut(TexteTaux.empty() ? 0 : TauxDefautSaisi(TexteTaux));
    // Naming comes last because it can be refused; the product is then deleted, along with the
    // rates just set.
    const TEcritureTexte R = Produits.Renommer(Produit, Nom);
    if (R) return true;
    if (!R.RefusDit) AfficherErreur(MessageCreationPRT);
    Produits.Supprimer(Produit);
    return false;
  }
  Produits.Supprimer(Produit);
  return true;
}

// --- the view ------------------------------------------------------------------------------------------------------

void EnregistrerListePartenaire(TTableVues& Table) {
  TEcranVue<TFicheListePartenaire> E;
  E.Tag = TagListePartenaire;
  // Actualiser serves for showing as well, so the screen takes the current base's table when it
  // appears.
  E.Montrer = &TFicheListePartenaire::Actualiser;
  E.Actualiser = &TFicheListePartenaire::Actualiser;
  E.Retailler = &TFicheListePartenaire::Retailler;
  EnregistrerEcran(Table, std::move(E));
}
