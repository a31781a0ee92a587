/*
 * Runs one modal picker whose contents depend on Genre: guests, packages, accounts, payment kinds,
 * accommodations or fixed texts. An entry point creates the form on the stack, calls SetGenre,
 * which builds the columns, binds the table and sizes the window, then runs it and reads the
 * selection. Cells are painted from the row's article, with prices worked out at that moment for
 * DatePrix. SelectionnerListe returns positions through LirePositions, the package pickers an
 * identifier. TableForfait has to be set before SetGenre, which reads it.
 */
#include "shell/FicheSelection.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "shell/AffReference.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ServicesEcrans.h"
#include "shell/SaisieDate.h"

namespace {

constexpr int HauteurLigne = 20;
constexpr int LargeurPanelBouton = 210;
constexpr int LargeurBarre = 16;  // the grid's vertical scroll bar

// The rows of the kinds that list fixed texts (UTF-8).
const std::vector<const char*>& TextesFixes(uint8_t Genre) {
  // The order of the texts is part of the result, since LirePositions gives back row positions:
  // the blank civility is 0 and "Mme" is 1. An empty vector means that the kind has no fixed
  // texts, and DessinerCellule then draws from the table.
  static const std::vector<const char*> Aucun;
  static const std::vector<const char*> Civilites = {"", "Mme", "M.", "Mme et M."};
  static const std::vector<const char*> Frais = {"Montant total du séjour", "Montant des nuitées", "Montant des repas",
                                                 "Montant des suppléments", "Montant autres prestations"};
  static const std::vector<const char*> Presence = {"Oui", "Non"};
  switch (Genre) {
    case TFicheSelection::GenreCivilite: return Civilites;
    case TFicheSelection::GenreFrais: return Frais;
    case TFicheSelection::GenrePresence: return Presence;
    default: return Aucun;
  }
}

QWidget* Panneau(QWidget* Parent, int Hauteur) {
  auto* P = new QWidget(Parent);
  P->setFixedHeight(Hauteur);
  return P;
}

}  // namespace

// Creates the parts that the kinds may need and hides the search, date and add strips, which then
// take no room in the layout; SetGenre, MontrerDate and MontrerAjout bring them back.
TFicheSelection::TFicheSelection(QWidget* AOwner) : QDialog(AOwner), TableHote(nullptr) {
  setWindowTitle(QStringLiteral("Sélectionnez..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(PoliceSaisie());
  FondBlanc(this);
  DatePrix = Aujourdhui();

  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);

  PanelRechercher = Panneau(this, 28);
  auto* HR = new QHBoxLayout(PanelRechercher);
  HR->setContentsMargins(4, 2, 4, 2);
  LabelRechercher = new QLabel(QStringLiteral("Rechercher : "), PanelRechercher);
  EditRechercher = new TEditMasque(PanelRechercher);
  EditRechercher->setMaxLength(static_cast<int>(THote::LongueurNom));
  StyleEditSaisie(*EditRechercher);
  HR->addWidget(LabelRechercher);
  HR->addWidget(EditRechercher, 1);
  V->addWidget(PanelRechercher);

  PanelDate = Panneau(this, 28);
  auto* HD = new QHBoxLayout(PanelDate);
  HD->setContentsMargins(4, 2, 4, 2);
  LabelDate = new QLabel(QStringLiteral("Montant brut au : "), PanelDate);
  DTPForfait = CreerChampDate(PanelDate, nullptr, 0);
  HD->addWidget(LabelDate);
  HD->addWidget(DTPForfait);
  HD->addStretch(1);
  V->addWidget(PanelDate);

  PanelListe = new QWidget(this);
  ListeSelection = GrilleSelection(PanelListe, 0);
  V->addWidget(PanelListe, 1);

  PanelAjouter = Panneau(this, 28);
  BtnAjouter = new TKOVASpeedButton(PanelAjouter);
  BtnAjouter->SetCaption(QStringLiteral("Ajouter un forfait"));
  BtnAjouter->SetFlat(true);
  BtnAjouter->setFont(PoliceSaisie(13, true));
  BtnAjouter->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
    if (B == Qt::LeftButton && BtnAjouter->rect().contains(X, Y)) BtnAjouterClick();
  };
  V->addWidget(PanelAjouter);

  PanelCommande = Panneau(this, 33);
  PanelBouton = new QWidget(PanelCommande);
  BtnValider = BoutonFenetre(PanelBouton, QStringLiteral("Valider"), "COCHE_VERTE", mrOK);
  BtnAnnuler = BoutonFenetre(PanelBouton, QStringLiteral("Annuler"), "CROIX_ROUGE", mrAnnuler);
  BtnAnnuler->SetCancel(true);
  V->addWidget(PanelCommande);

  PanelRechercher->hide();
  PanelDate->hide();
  PanelAjouter->hide();
  ListeSelection->SurSelection = [this](TKOVAListe*) { ActualiserValider(); };
  connect(EditRechercher, &QLineEdit::textChanged, this, [this] { EditRechercherChange(); });
  connect(DTPForfait, &QDateEdit::dateChanged, this, [this](const QDate& D) { SetDatePrix(DepuisQDate(D)); });
  ActualiserValider();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

TFicheSelection::~TFicheSelection() = default;

// The columns share two painters that tell them apart by index, so the order of the calls in
// SetGenre must match the indexes tested in DessinerCellule.
void TFicheSelection::Colonne(const QString& Titre, int Largeur) {
  ListeSelection->AjouterColonne(
      Titre, QString(), Largeur, Largeur, 0, [this](TKOVAListe*, const QRect& R, int C, int) { DessinerEntete(R, C); },
      {}, [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerCellule(R, C, L); }, {}, {}, {});
}

// Rebuilds the list for a kind; the old columns go first, so it can be called again. Without an
// open base the payment, accommodation and account kinds keep a null table and show their header
// alone.
void TFicheSelection::SetGenre(uint8_t AGenre) {
  Genre = AGenre;
  TKOVABase* B = BaseCourante();
  ListeSelection->SupprimerColonnes();
  TTableArticle* Table = nullptr;
  switch (Genre) {
    case GenreCivilite: Colonne(QStringLiteral("Civilité"), 160); break;
    case GenreNature:
      Colonne(QStringLiteral("Paiement"), 160);
      if (B) {
        B->TableNaturePaiement->ViderSelection();
        Table = B->TableNaturePaiement.get();
      }
      break;
    case GenreForfaitSejour:
      Colonne(QStringLiteral("Forfait"), 320);
      Colonne(QStringLiteral("Séjour"), 80);
      Colonne(QStringLiteral("Nuitée"), 80);
      Colonne(QStringLiteral("Montant"), 80);
      Table = TableForfait;
      break;
    case GenreForfaitPrestation:
      Colonne(QStringLiteral("Forfait"), 320);
      Colonne(QStringLiteral("Montant"), 80);
      Table = TableForfait;
      break;
    case GenreHote:
    case GenreHoteMail:
      Colonne(QStringLiteral("Hôte"), 160);
      if (Genre == GenreHote) {
        Colonne(QStringLiteral("Ville"), 100);
        Colonne(QStringLiteral("Pays"), 100);
      } else {
        Colonne(QStringLiteral("E-mail"), 200);
      }
      TableHote.Remplir();
      Table = &TableHote;
      break;
    case GenreFrais: Colonne(QStringLiteral("Application frais"), 160); break;
    case GenrePresence: Colonne(QStringLiteral("Présence confirmée"), 160); break;
    case GenreHebergement:
      Colonne(QStringLiteral("Hébergements"), 160);
      if (B) Table = B->TableHebergement.get();
      break;
    case GenreCompte:
      Colonne(QStringLiteral("Code"), 90);
      Colonne(QStringLiteral("Libellé"), 280);
      if (B) Table = B->TableCompte.get();
      break;
    default: break;
  }
  AvecRecherche = Genre == GenreHote ? 1 : 0;
  PanelRechercher->setVisible(AvecRecherche);
  ListeSelection->SetNombreLignesFixes(1);
  ListeSelection->SetTable(Table);
  // Without a table the row count is set by hand, header included: 1 + 4 = 5 for the civilities, 1
  // + 2 = 3 for the presence.
  if (!Table) ListeSelection->SetNombreLignes(1 + static_cast<int>(TextesFixes(Genre).size()));
  ListeSelection->ViderSelection();
  ListeSelection->Actualiser(true);
  Dimensionner();
  ActualiserValider();
}

void TFicheSelection::SetMultiple(bool Multiple) {
  ListeSelection->GenreSelection = Multiple ? TKOVAListe::Sel_MultiLigne : TKOVAListe::Sel_MonoLigne;
}

void TFicheSelection::MontrerDate(bool Montrer) {
  AvecDate = Montrer ? 1 : 0;
  PanelDate->setVisible(Montrer);
  // The field is being loaded, not edited: its signals stay blocked until the end of the method,
  // which keeps SetDatePrix out of it.
  const QSignalBlocker Bloque(DTPForfait);
  DTPForfait->setDate(VersQDate(DatePrix));
}

void TFicheSelection::MontrerAjout(bool Montrer) {
  AvecAjout = Montrer ? 1 : 0;
  PanelAjouter->setVisible(Montrer);
  // The package wizard comes from another folder: without it the button
  // says the screen is missing.
  const bool Assistant = bool(ServicesEcrans().AjouterForfait);
  BtnAjouter->setEnabled(Assistant);
  BtnAjouter->setStatusTip(Assistant ? QString() : QString::fromUtf8(TexteEcranAbsent));
  BtnAjouter->setToolTip(BtnAjouter->statusTip());
}

void TFicheSelection::SetDatePrix(TJour Jour) {
  // An unchanged date costs no repaint. A new one needs no reload, because DessinerCellule asks
  // for the price when it draws the amount.
  if (Jour == DatePrix) return;
  DatePrix = Jour;
  ListeSelection->Actualiser(false);
}

void TFicheSelection::Dimensionner() {
  // Room for the scroll bar when the rows do not fit; never narrower than
  // the two buttons at their full width.
  const int Barre = ListeSelection->NombreLignes() * HauteurLigne > Hauteur - 80 ? LargeurBarre : 0;
  // The two-button minimum is applied last and wins. A total of 160 gives 168, or 184 with the
  // bar, and is raised to 210 + 6 = 216; a total of 560 gives 568 or 584, cut to LargeurMaximale
  // if that is less.
  const int Largeur = std::min(LargeurMaximale, ListeSelection->LargeurTotale() + 8 + Barre);
  resize(std::max(Largeur, LargeurPanelBouton + 6), Hauteur);
}

// Valider needs at least one selected row, and keyPressEvent reads its state for Enter. Code that
// changes the selection or reloads the rows calls this afterwards.
void TFicheSelection::ActualiserValider() { BtnValider->setEnabled(ListeSelection->NombreLignesSelectionnees() > 0); }

// A change of the text starts the search again: the selection is dropped, then the guest that
// PremierHoteApres finds for the trimmed name is looked up in TableHote and selected by its Id. An
// empty text, or a guest with no row there, leaves nothing selected and Valider disabled.
void TFicheSelection::EditRechercherChange() {
  ListeSelection->ViderSelection();
  const std::string Nom = Couper(DepuisQString(EditRechercher->text().trimmed()), THote::LongueurNom);
  TKOVABase* B = BaseCourante();
  if (!Nom.empty() && B)
    if (const TAffSelectionHote* L = TableHote.LigneHote(PremierHoteApres(*B->TableHote, Nom)))
      TableHote.Selectionner(L->Id);
  ListeSelection->Actualiser(true);
  ActualiserValider();
}

void TFicheSelection::BtnAjouterClick() {
  const auto& Ajouter = ServicesEcrans().AjouterForfait;
  if (!Ajouter || !TableForfait) return;
  const bool Prestation = Genre == GenreForfaitPrestation;
  // The function handed over reloads the list. TableForfait is held by its base type, so the casts
  // find which of the two tables it is and just that one is filled. The function captures the
  // form, which must still exist when it runs.
  Ajouter(Prestation, [this] {
    if (auto* T = dynamic_cast<TTableSelectionForfaitPrestation*>(TableForfait)) T->Remplir();
    if (auto* T = dynamic_cast<TTableSelectionForfaitSejour*>(TableForfait)) T->Remplir();
    ListeSelection->Actualiser(true);
    ActualiserValider();
  });
}

// Turns the selected rows into positions and adds them to Resultat without emptying it. Grid row 3
// under one header row is position 2, and a Decalage of 1 makes it 1; the first row then gives -1,
// which a caller using an offset has to expect.
void TFicheSelection::LirePositions(TTableInt& Resultat) const {
  TKOVABase* B = BaseCourante();
  for (int i = 0; i < ListeSelection->NombreLignesSelectionnees(); ++i) {
    const int Ligne = ListeSelection->LigneSelection(i);
    int Position = Ligne - ListeSelection->NombreLignesFixes();
    if ((Genre == GenreHote || Genre == GenreHoteMail) && B) {
      // The guest's own place in the guest table's alphabetical order.
      const THote* H = TableHote.Hote(static_cast<const TAffSelectionHote*>(ListeSelection->ArticleLigne(Ligne)));
      Position = H ? B->TableHote->Position(H, TTableHote::IndexAlphabetique, false) : -1;
      // A guest that is not found is skipped, so Resultat can receive fewer entries than there are
      // selected rows.
      if (Position < 0) continue;
    }
    Resultat.Ajouter(Position - Decalage);
  }
}

// --- painting ----------------------------------------------------------------------------------------

void TFicheSelection::DessinerEntete(const QRect& Rect, int Colonne) {
  if (TColonne* C = ListeSelection->Colonne(Colonne)) ListeSelection->EcrireTexte(C->Titre, Rect, 2, 1, true);
}

// Ligne counts from the first row below the header. Fixed texts are indexed with it directly,
// while ArticleLigne needs the header rows added back. The casts to an article type rely on
// SetGenre having bound the table of that same kind.
void TFicheSelection::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  TKOVAListe* S = ListeSelection;
  QPainter* P = S->Canvas();
  if (!P) return;
  const std::vector<const char*>& Fixes = TextesFixes(Genre);
  if (!Fixes.empty()) {
    if (Ligne >= 0 && Ligne < static_cast<int>(Fixes.size()))
      S->EcrireTexte(U8(Fixes[static_cast<size_t>(Ligne)]), Rect, 0, 1, true);
    return;
  }
  TKOVAArticle* A = S->ArticleLigne(Ligne + S->NombreLignesFixes());
  if (!A) return;
  TKOVABase* B = BaseCourante();
  switch (Genre) {
    case GenreNature: {
      const auto* N = static_cast<TNaturePaiement*>(A);
      if (const QPixmap Pix = IconeNature(N->Icone); !Pix.isNull()) {
        QRect Cible;
        CentrerImage(QRect(Rect.left(), Rect.top(), 20, Rect.height()), Pix, Cible);
        S->DessinerImage(Pix, Cible, false);
      }
      S->EcrireTexte(VersQString(N->Nom), Rect.adjusted(20, 0, 0, 0), 2, 1, true);
      break;
    }
    case GenreForfaitSejour:
    case GenreForfaitPrestation: {
      const auto* F = static_cast<TSelectionForfait*>(A);
      // The first cell of this row writes across all the columns; the others write nothing over it
      // and just fill the one-pixel strip to their left.
      if (F->IdForfait == 0) {
        // "Aucun" centred across the row.
        if (Colonne == 0)
          S->EcrireTexte(QStringLiteral("Aucun"), S->RectangleColonnes(Rect, 0, S->NombreColonnes() - 1), 2, 1, true);
        else
          P->fillRect(QRect(Rect.left() - 1, Rect.top(), 1, Rect.height()), P->brush());
        break;
      }
      const int Montant = S->NombreColonnes() - 1;
      if (Colonne == 0) S->EcrireTexte(VersQString(F->Nom), Rect, 0, 1, true);
      if (Colonne == Montant && B) {
        const int32_t Prix = Genre == GenreForfaitPrestation ? PrixForfaitPrestation(*B, F->IdForfait, DatePrix)
                                                             : PrixForfaitSejour(*B, F->IdForfait, DatePrix);
        S->EcrireTexte(U8(FormaterMontant(Prix)), Rect, 1, 1, true);
      }
      if (Genre == GenreForfaitSejour && (Colonne == 1 || Colonne == 2) && B) {
        // A package priced per night: a cross under "Séjour", a mark under
        // "Nuitée"; per stay the reverse.
        const bool ParNuit = ForfaitParNuit(*B, F->IdForfait);
        const bool Coche = (Colonne == 2) == ParNuit;
        const QPixmap Image = GlypheProgramme(Coche ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE"));
        QRect Cible;
        CentrerImage(Rect, Image, Cible);
        S->DessinerImage(Image, Cible, false);
      }
      break;
    }
    case GenreHote:
    case GenreHoteMail: {
      const THote* H = TableHote.Hote(static_cast<TAffSelectionHote*>(A));
      if (!H) break;
      std::string Texte;
      if (Colonne == 0)
        Texte = H->NomAffiche(4);
      else if (Genre == GenreHoteMail)
        Texte = H->Mail;
      else
        Texte = Colonne == 1 ? H->NomVille() : H->NomPays();
      S->EcrireTexte(VersQString(Texte), Rect, 0, 1, true);
      break;
    }
    case GenreHebergement: S->EcrireTexte(VersQString(static_cast<THebergement*>(A)->Nom), Rect, 0, 1, true); break;
    case GenreCompte: {
      const auto* C = static_cast<TCompte*>(A);
      S->EcrireTexte(VersQString(Colonne == 0 ? C->Numero : C->Libelle), Rect, 0, 1, true);
      break;
    }
    default: break;
  }
}

// --- layout and keys -----------------------------------------------------------------------------------

void TFicheSelection::PlacerBoutons() {
  // The panel sits at the right edge. At its full 210 the buttons are (210 - 12) / 2 = 99 wide, at
  // 4 and 107, ending at 206 for a margin of 4; a narrower form shrinks both.
  const int L = std::min(LargeurPanelBouton, PanelCommande->width());
  PanelBouton->setGeometry(PanelCommande->width() - L, 0, L, PanelCommande->height());
  const int w = (L - 12) / 2;
  BtnValider->setGeometry(4, 4, w, 25);
  BtnAnnuler->setGeometry(w + 8, 4, w, 25);
  BtnAjouter->setGeometry(2, 3, std::max(10, PanelAjouter->width() - 4), 22);
}

// The buttons stand in no layout, so a resize has to place them again.
void TFicheSelection::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  PlacerBoutons();
}

void TFicheSelection::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Escape) {
    done(mrAnnuler);
    return;
  }
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    // Enter closes the form when Valider could be pressed. Otherwise the key stops here and does
    // not reach QDialog, which could press a default button.
    if (BtnValider->isEnabled()) done(mrOK);
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- entry points --------------------------------------------------------------------------------------

bool SelectionnerListe(uint8_t Genre, TTableInt& Resultat, bool Multiple, int32_t Decalage) {
  // The form takes its settings before it is shown, and Decalage is read afterwards by
  // LirePositions. On a cancelled dialog Resultat is left as it was.
  TFicheSelection F(FenetreActive());
  F.Decalage = Decalage;
  F.SetGenre(Genre);
  F.SetMultiple(Multiple);
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  F.LirePositions(Resultat);
  return true;
}

namespace {

// The package pickers: the form on a package table, "Valider" giving the
// package of the first chosen row.
bool SelectionnerForfait(uint8_t Genre, TTableSelectionForfait& Table, TJour Date, bool AvecDate, int32_t& Id) {
  TFicheSelection F(FenetreActive());
  // The table and the date come before SetGenre, which binds the one, and MontrerDate, which
  // copies the other into its field.
  F.TableForfait = &Table;
  F.DatePrix = Date;
  F.SetGenre(Genre);
  F.SetMultiple(false);
  F.MontrerDate(AvecDate);
  F.MontrerAjout(true);
  F.ListeSelection->Actualiser(true);
  F.ActualiserValider();
  CentrerSurEcran(F);
  const bool Valide = F.exec() == mrOK;
  // Cancelling sets Id to 0, and the list can also hold a row whose identifier is 0, so the return
  // value is what tells a cancelled dialog from that choice.
  Id = Valide ? Table.ForfaitChoisi() : 0;
  return Valide;
}

}  // namespace

// The table lives in this function, so it outlasts the form, which keeps a pointer to it and is
// gone when SelectionnerForfait returns.
bool SelectionnerForfaitSejour(const THebergement* Hebergement, TJour Date, int32_t& Id) {
  // The revenue accounts are the class of a new package's tariff.
  if (TKOVABase* B = BaseCourante()) B->TableClasseCompte->SelectionnerClasse(6);
  TTableSelectionForfaitSejour Table;
  Table.SetHebergement(Hebergement);
  return SelectionnerForfait(TFicheSelection::GenreForfaitSejour, Table, Date, true, Id);
}

// No date is asked here: the amounts shown are those of today.
bool SelectionnerForfaitPrestation(const TPrestation* Prestation, int32_t& Id) {
  TTableSelectionForfaitPrestation Table;
  Table.SetPrestation(Prestation);
  return SelectionnerForfait(TFicheSelection::GenreForfaitPrestation, Table, Aujourdhui(), false, Id);
}
