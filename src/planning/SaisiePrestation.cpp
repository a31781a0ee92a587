/*
 * Two modal dialogs over the open base: one edits a service (name, colour, step, hours, rates),
 * the other books a service for a sale by dragging over a day's grid. The service dialog writes
 * edits straight into the TPrestation as they are made and notes them in Modifie, so its result
 * tells the caller whether to keep them and undoes nothing by itself. The booking dialog shows one
 * service at a time, chosen through the selection held in the base's own service table, and
 * rebuilds its grid whenever the service or day changes or a booking is confirmed. A press, move
 * and release on that grid share the Drag state, and the release turns the dragged rows into a
 * reservation after a confirmation.
 */
#include "planning/SaisiePrestation.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "shell/OutilsEcran.h"
#include "shell/FicheSaisie.h"
#include "shell/FicheMere.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"

namespace {

// The labels of the steps offered (10, 15 and 30 minutes: step indexes 1
// to 3).
const char* const LibellesPas[] = {"10 mn", "15 mn", "30 mn"};

// The fixed 96 x 26 size is what the callers' hand-placed positions rely on: in the service
// dialog, Valider at x 4 ends at 100 and Annuler starts at 106. Parent owns the button.
TKOVABitBtn* BoutonDialogue(QWidget* Parent, const char* Texte, int Resultat) {
  auto* B = new TKOVABitBtn(Parent);
  B->setText(U8(Texte));
  B->ModalResult = Resultat;
  B->resize(96, 26);
  return B;
}

}  // namespace

// --- the service dialog ---------------------------------------------------------------------------

TFicheSaisiePrestation::TFicheSaisiePrestation(const std::string& Caption, TPrestation* APrestation, QWidget* AOwner)
    : QDialog(AOwner), Prestation(APrestation) {
  PreparerDialogue(*this, Caption.c_str(), ContexteAide);
  setFixedSize(520, 420);
  GBLibelle = new QGroupBox(U8(" Libellé : "), this);
  GBLibelle->setGeometry(8, 6, 504, 62);
  PanelCouleur = new QWidget(GBLibelle);
  PanelCouleur->setObjectName(QStringLiteral("PanelCouleur"));
  PanelCouleur->setGeometry(10, 18, 36, 36);
  PanelCouleur->setCursor(Qt::PointingHandCursor);
  PanelCouleur->setAutoFillBackground(true);
  PanelCouleur->installEventFilter(this);
  EditLibelle = new QLineEdit(GBLibelle);
  EditLibelle->setGeometry(56, 24, 436, 24);
  QFont Gras = EditLibelle->font();
  Gras.setBold(true);
  EditLibelle->setFont(Gras);
  QPalette Argent = EditLibelle->palette();
  Argent.setColor(QPalette::Base, VersQColor(clSilver));
  EditLibelle->setPalette(Argent);

  GBHeure = new QGroupBox(U8(" Paramètres du planning : "), this);
  GBHeure->setGeometry(8, 74, 504, 56);
  auto Etiquette = [this](const char* T, int x) {
    auto* L = new QLabel(U8(T), GBHeure);
    L->move(x, 26);
  };
  Etiquette("Pas :", 10);
  ComboPasHoraire = new QComboBox(GBHeure);
  ComboPasHoraire->setGeometry(50, 22, 90, 24);
  Etiquette("Début : ", 170);
  ComboDebut = new QComboBox(GBHeure);
  ComboDebut->setGeometry(220, 22, 90, 24);
  Etiquette("Fin : ", 340);
  ComboFin = new QComboBox(GBHeure);
  ComboFin->setGeometry(380, 22, 90, 24);
  for (const char* l : LibellesPas) ComboPasHoraire->addItem(U8(l));
  // Entry i stands for i half hours after midnight, so entry 17 is 8 h 30 and the last, 47, is 23
  // h 30. The change handlers rely on this when they turn an index into slots.
  for (int i = 0; i < 48; ++i) {
    const QString h = QString::fromStdString(DureeVersHeures(i, TPrestation::Pas30));
    ComboDebut->addItem(h);
    ComboFin->addItem(h);
  }

  PanelTarif = new QWidget(this);
  PanelTarif->setGeometry(8, 136, 504, 238);
  // The service's dated rates, from the screens that build the rate views.
  if (Prestation && ServicesEcrans().VueTarifPrestation)
    VueTarif = ServicesEcrans().VueTarifPrestation(PanelTarif, Prestation->Id);

  PanelBoutons = new QWidget(this);
  PanelBoutons->setGeometry(width() - 212, 382, 208, 32);
  BtnValider = BoutonDialogue(PanelBoutons, "Valider", mrOK);
  BtnValider->setObjectName(QStringLiteral("BtnValider"));
  BtnValider->move(4, 2);
  BtnValider->SetDefault(true);
  BtnAnnuler = BoutonDialogue(PanelBoutons, "Annuler", mrAnnuler);
  BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
  BtnAnnuler->move(106, 2);
  BtnAnnuler->SetCancel(true);

  // The fields are filled before the signals are connected. The signals chosen, textEdited and
  // activated, come from the user and not from code setting a value, so redisplaying does not call
  // the handlers back.
  AfficherPrestation();
  connect(EditLibelle, &QLineEdit::textEdited, this, [this] { EditLibelleChange(); });
  connect(ComboPasHoraire, qOverload<int>(&QComboBox::activated), this, [this](int i) { ComboPasHoraireChange(i); });
  connect(ComboDebut, qOverload<int>(&QComboBox::activated), this, [this](int i) { ComboDebutChange(i); });
  connect(ComboFin, qOverload<int>(&QComboBox::activated), this, [this](int i) { ComboFinChange(i); });
}

// The destructor body runs before QDialog destroys its child widgets, so the rate view goes while
// PanelTarif, which it was built on, still exists.
TFicheSaisiePrestation::~TFicheSaisiePrestation() { delete VueTarif; }

// Shows the service as it now stands; the handlers also call it to bring the fields back to what
// the model kept after an edit. FAffichage is up meanwhile, which makes EditLibelleChange return
// at once.
void TFicheSaisiePrestation::AfficherPrestation() {
  if (!Prestation) return;
  FAffichage = true;
  QPalette P = PanelCouleur->palette();
  P.setColor(QPalette::Window, VersQColor(static_cast<TCouleur>(Prestation->Couleur)));
  PanelCouleur->setPalette(P);
  const QString Nom = VersQString(Prestation->Nom);
  // Setting the text moves the cursor to the end, so an identical name is left untouched.
  if (EditLibelle->text() != Nom) EditLibelle->setText(Nom);
  // Pas counts from 1 and the combo from 0: a Pas of 2 selects entry 1, "15 mn". A Pas outside 1
  // to 3 shows the nearest entry, and the service itself is not changed.
  ComboPasHoraire->setCurrentIndex(std::clamp<int>(Prestation->Pas, 1, 3) - 1);
  ComboDebut->setCurrentIndex(std::clamp(Prestation->PremierCreneau * MinutesParCreneau / 30, 0, 47));
  // One is added because DernierCreneau is a last slot while the combo shows an end time. At six
  // slots per half hour, 119 gives 120 / 6 = entry 20, and 120 as stored by ComboFinChange gives
  // 121 / 6, rounded down to 20 as well. The clamp keeps the index within the 48 entries.
  ComboFin->setCurrentIndex(std::clamp((Prestation->DernierCreneau + 1) * MinutesParCreneau / 30, 0, 47));
  FAffichage = false;
  ActualiserValider();
}

// Valider needs a name both in the field and in the service, a start strictly before the end, and
// at least one day. Equal entries for Début and Fin store the same slot and so disable it. Nom is
// false without a service, which keeps the second line from dereferencing null.
void TFicheSaisiePrestation::ActualiserValider() {
  const bool Nom = !EditLibelle->text().trimmed().isEmpty() && Prestation && !Prestation->Nom.empty();
  BtnValider->setEnabled(Nom && Prestation->PremierCreneau < Prestation->DernierCreneau && Prestation->AuMoinsUnJour());
}

// Writes the name as it is typed. Renommer may refuse it, and Modifie is then left alone.
void TFicheSaisiePrestation::EditLibelleChange() {
  if (FAffichage || !Prestation) return;
  const QString Texte = EditLibelle->text().trimmed();
  std::string Nom;
  // A character Windows-1252 cannot hold is refused where it is typed.
  if (!Texte.isEmpty() && Utf8VersCp1252(Texte.toStdString(), Nom) && Nom != Prestation->Nom) {
    if (Prestation->Renommer(Nom)) Modifie = 1;
  }
  // The redisplay may replace the text and lose the cursor, so its position is saved and put back,
  // cut to the new length in case the kept name is shorter.
  const int Curseur = EditLibelle->cursorPosition();
  // An emptied field is not redisplayed, otherwise the old name would come back as soon as the
  // user cleared it. The service keeps its former name meanwhile, and Valider goes grey.
  if (!Texte.isEmpty()) AfficherPrestation();
  EditLibelle->setCursorPosition(std::min(Curseur, static_cast<int>(EditLibelle->text().size())));
  ActualiserValider();
}

// Entry Index stands for step Index + 1.
void TFicheSaisiePrestation::ComboPasHoraireChange(int Index) {
  if (!Prestation || Index < 0) return;
  if (Index + 1 != Prestation->Pas) {
    // For a service that belongs to a table, Pas is changed through the table as a key; SetPas
    // serves one that belongs to none.
    if (auto* T = static_cast<TTableArticle*>(Prestation->TableProprietaire()))
      T->ChangerCle(Prestation, &TPrestation::Pas, static_cast<uint8_t>(Index + 1));
    else
      Prestation->SetPas(static_cast<uint8_t>(Index + 1));
  }
  AfficherPrestation();
  Modifie = 1;
}

// A half-hour entry is six slots: entry 18, 9 h, stores 108. Picking the current entry again also
// sets Modifie, since activated fires for it too.
void TFicheSaisiePrestation::ComboDebutChange(int Index) {
  if (!Prestation || Index < 0) return;
  if (Index * 6 != Prestation->PremierCreneau) Prestation->PremierCreneau = Index * 6;
  Modifie = 1;
  ActualiserValider();
}

// Stores the slot at which the chosen end time begins: entry 20, 10 h, stores 120.
void TFicheSaisiePrestation::ComboFinChange(int Index) {
  if (!Prestation || Index < 0) return;
  if (Index * 6 != Prestation->DernierCreneau) Prestation->DernierCreneau = Index * 6;
  Modifie = 1;
  ActualiserValider();
}

// ChoisirCouleur, when set, takes the place of Qt's colour dialog. A negative result means nothing
// was chosen; 0 is a valid colour, hence the start at -1.
void TFicheSaisiePrestation::PanelCouleurMouseUp() {
  if (!Prestation) return;
  int32_t Choisie = -1;
  if (ChoisirCouleur) {
    Choisie = ChoisirCouleur(Prestation->Couleur);
  } else {
    const QColor C = QColorDialog::getColor(VersQColor(static_cast<TCouleur>(Prestation->Couleur)), this);
    if (C.isValid()) Choisie = static_cast<int32_t>(DepuisQColor(C));
  }
  if (Choisie < 0) return;
  Prestation->Couleur = Choisie;
  AfficherPrestation();
  Modifie = 1;
}

// To be called before the dialog is shown. The panel shrinks to one button's width and moves from
// x 308 to 412, which keeps Valider at the right edge. Escape is handled apart, in keyPressEvent.
void TFicheSaisiePrestation::SansAnnuler() {
  FSansAnnuler = true;
  BtnAnnuler->hide();
  BtnAnnuler->SetCancel(false);
  PanelBoutons->setGeometry(width() - 108, 382, 104, 32);
}

// The release is passed on to QDialog after the colour has been handled, not swallowed.
bool TFicheSaisiePrestation::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelCouleur && E->type() == QEvent::MouseButtonRelease) PanelCouleurMouseUp();
  return QDialog::eventFilter(Objet, E);
}

void TFicheSaisiePrestation::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  EditLibelle->setFocus(Qt::OtherFocusReason);
}

void TFicheSaisiePrestation::keyPressEvent(QKeyEvent* E) {
  // QDialog rejects on Escape by itself, even with the Annuler button hidden, so the key is
  // stopped here.
  if (FSansAnnuler && E->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(E);
}

namespace {

// True needs both OK and a recorded edit. After a cancel the result is False, but the edits
// already written remain in the service, and dealing with them is up to the caller.
bool Executer(const std::string& Caption, TPrestation* Prestation, bool AvecAnnuler) {
  if (!Prestation) return false;
  TFicheSaisiePrestation Fiche(Caption, Prestation, FenetreActive());
  if (!AvecAnnuler) Fiche.SansAnnuler();
  return Fiche.exec() == mrOK && Fiche.Modifie;
}

}  // namespace

bool SaisirPrestation(const std::string& Caption, TPrestation* Prestation) {
  return Executer(Caption, Prestation, true);
}

bool ModifierPrestation(const std::string& Caption, TPrestation* Prestation) {
  return Executer(Caption, Prestation, false);
}

// --- the booking dialog ---------------------------------------------------------------------------

TFicheReservationPrestation::TFicheReservationPrestation(int32_t AIdVente, QWidget* AOwner)
    : QDialog(AOwner), IdVente(AIdVente) {
  PreparerDialogue(*this, "Rendez vous", 0);
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  Lignes = std::make_unique<TTableLignePrestation>(B);
  setFixedSize(360, 560);
  CBPrestation = new QComboBox(this);
  CBPrestation->setGeometry(8, 8, 344, 24);
  DateTimePicker1 = CreerChampDate(this, nullptr, 0);
  DateTimePicker1->setGeometry(8, 38, 140, 24);
  if (B) {
    DateTimePicker1->setMinimumDate(VersQDate(B->PremierJour()));
    DateTimePicker1->setMaximumDate(VersQDate(B->DernierJour()));
  }
  // The range is set first, so that today's date is brought within the base's first and last days.
  // dateChanged is not connected yet, which is why the day and the grid are set explicitly at the
  // end.
  DateTimePicker1->setDate(VersQDate(Aujourdhui()));
  if (B) {
    TTablePrestation& T = *B->TablePrestation;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TPrestation* p = T.PrestationParNom(i);
      QPixmap Pastille(12, 12);
      Pastille.fill(VersQColor(static_cast<TCouleur>(p->Couleur)));
      CBPrestation->addItem(QIcon(Pastille), VersQString(p->Nom), p->Id);
    }
    // The first service by name is made the sole selected one, to match entry 0 of the combo;
    // Reconstruire takes its column from that selection.
    if (TPrestation* p = T.PrestationParNom(0)) T.SelectionnerSeul(p->Id);
  }
  CBPrestation->setCurrentIndex(0);
  ListePlanning = new TKOVAListe(this);
  ListePlanning->setObjectName(QStringLiteral("ListePlanning"));
  ListePlanning->setGeometry(8, 68, 344, 446);
  ListePlanning->GenreSelection = TKOVAListe::Sel_Nulle;
  ListePlanning->SetScrollBarStyle(sbsVertical);
  ListePlanning->SetHauteurLigneDefaut(20);
  ListePlanning->SurMouseDown = [this](TKOVAListe*, Qt::MouseButton Btn, Qt::KeyboardModifiers, int C, int L, int,
                                       int) { ListeMouseDown(Btn, C, L); };
  ListePlanning->SurMouseMove = [this](TKOVAListe*, Qt::KeyboardModifiers, int, int, int, int Y) { ListeMouseMove(Y); };
  ListePlanning->SurMouseUp = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int, int) {
    ListeMouseUp();
  };
  BtnValider = BoutonDialogue(this, "Valider", mrOK);
  BtnValider->move(width() - 104, 522);
  connect(CBPrestation, qOverload<int>(&QComboBox::activated), this, [this](int i) { CBPrestationChange(i); });
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { DateTimePicker1Change(); });
  Lignes->Jour = Jour();
  Reconstruire();
}

// Lignes is a member and is destroyed before QDialog deletes the child list, so the list must let
// go of the table first or it would keep a dangling pointer.
TFicheReservationPrestation::~TFicheReservationPrestation() { ListePlanning->SetTable(nullptr); }

TJour TFicheReservationPrestation::Jour() const { return DepuisQDate(DateTimePicker1->date()); }

// The list is detached while the rows and columns are replaced, and attached again once both
// agree. Jour and the service selection must be up to date before the call, as the refill and the
// column title depend on them.
void TFicheReservationPrestation::Reconstruire() {
  TKOVAListe* G = ListePlanning;
  G->SetTable(nullptr);
  G->SupprimerColonnes();
  Lignes->Remplir(false);
  AjouterColonneHeures(G, *Lignes);
  const TPrestation* p = Lignes->PrestationColonne(0);
  G->AjouterColonne(p ? VersQString(p->Nom) : QString(), QString(), 264, 264, 0, EcrireTitreColonne, {},
                    [this](TKOVAListe* S, const QRect& R, int, int L) {
                      // The cell painter gets a pointer to Drag, so it reads the state of the
                      // moment and a drag needs a repaint, not a rebuild.
                      TPeintureDrag D{&Drag, 1, false, false};
                      DessinerCellulePrestation(S, R, *Lignes, 0, L, false, D);
                    },
                    {}, {}, {});
  G->SetNombreColonnesFixes(1);
  G->SetNombreLignesFixes(1);
  Lignes->IndexCourant = Lignes->TriId;
  G->SetTable(Lignes.get());
  G->update();
}

void TFicheReservationPrestation::CBPrestationChange(int Index) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || Index < 0) return;
  // The combo item carries the service's Id as its data, so the choice does not depend on the
  // position staying equal to the table's.
  B->TablePrestation->SelectionnerSeul(CBPrestation->itemData(Index).toInt());
  Reconstruire();
  CreneauDebut = CreneauFin = 0;
}

void TFicheReservationPrestation::DateTimePicker1Change() {
  Lignes->Jour = Jour();
  Reconstruire();
  CreneauDebut = CreneauFin = 0;
}

void TFicheReservationPrestation::ListeMouseDown(Qt::MouseButton Bouton, int Colonne, int Ligne) {
  // Grid rows include the fixed title row while Lignes does not: with one fixed row, grid row 5 is
  // index 4.
  const int r = Ligne - ListePlanning->NombreLignesFixes();
  const TLignePrestation* L = Lignes->LigneSelonIndex(r);
  // A drag starts with the left button, in the service's column (0 holds the hours), on a row that
  // exists and has no entry yet.
  if (Bouton != Qt::LeftButton || Colonne != 1 || !L || L->Entree(0) != 0) return;
  Drag.EnDrag = 1;
  Drag.LigneDebut = Drag.LigneCourante = r;
  // The row limit of the drag is worked out once, at the press, from the row where it starts.
  Drag.LigneFin = LigneFinDrag(*Lignes, 0, r, false, false);
  Drag.ColonneDrag = 1;
  ListePlanning->update();
}

void TFicheReservationPrestation::ListeMouseMove(int Y) { SuivreDrag(ListePlanning, Drag, Y); }

void TFicheReservationPrestation::ListeMouseUp() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  Drag.ColonneDrag = 0;
  if (!Drag.EnDrag || !B) return;
  // The drag is ended before the question is asked, so it is over whatever the answer, and a later
  // release without a new press does nothing.
  Drag.EnDrag = 0;
  const TJour D = Jour();
  const TCreneauxDrag S =
      CreneauxDrag(*Lignes, B->TableSupplementPrestation->CreneauDuJour(D), Drag.LigneDebut, Drag.LigneCourante);
  CreneauDebut = S.Premier;
  CreneauFin = S.Fin;
  TPrestation* P = Lignes->PrestationColonne(0);
  TVente* V = B->TableVente->VenteParId(IdVente);
  if (P && V && CreneauFin >= CreneauDebut) {
    // The name is cut while still in Windows-1252, one byte per character, so the cut cannot split
    // a UTF-8 sequence. The end time is that of the row after the last one dragged: rows 18 to 19
    // read from the time of row 18 to that of row 20.
    const std::string Question = "Voulez vous saisir un(e) " + Cp1252VersUtf8(Couper(P->Nom, 75)) + " le " +
                                 DateCourte(D) + " de " + Lignes->HeureLigne(Drag.LigneDebut) + " à " +
                                 Lignes->HeureLigne(Drag.LigneCourante + 1);
    if (DemanderConfirmation(Question)) {
      if (TSupplementPrestation* R = V->AjouterReservation(P, CreneauDebut, CreneauFin - CreneauDebut)) {
        R->JourSaisie = Aujourdhui();
        // Stays set once a reservation has been made. The dialog remains open, so several can be
        // booked in a row.
        Reserve = 1;
      }
      Reconstruire();
    }
  }
  ListePlanning->update();
}

// False at once without an open base or without any service to book. Otherwise the result tells
// whether at least one reservation was made, however the dialog was closed: bookings are made on
// release, not by Valider.
bool SaisirReservationPrestation(int32_t IdVente) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || B->TablePrestation->Nombre() == 0) return false;
  TFicheReservationPrestation Fiche(IdVente, FenetreActive());
  Fiche.exec();
  return Fiche.Reserve != 0;
}
