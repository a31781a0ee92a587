// The Identité, Messagerie and Sauvegarde pages of the parameters dialog.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "model/EnteteCourrier.h"
#include "model/FluxTable.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/FicheMere.h"
#include "shell/FicheParametres.h"

namespace {

// The settings are fetched from the main form at each call and no pointer is kept between calls.
// The result is null while there is no main form, so each handler tests it before use.
TParametreCFG* CFG() { return TFicheMere::Instance() ? TFicheMere::Instance()->GetParametreCFG() : nullptr; }
TParametreLOG* LOG() { return TFicheMere::Instance() ? TFicheMere::Instance()->GetParametreLOG() : nullptr; }
TypeEnteteCourrier* Entete() { return TFicheMere::Instance() ? TFicheMere::Instance()->GetEnteteCourrier() : nullptr; }
// Marks the configuration as changed, for the Messagerie and Sauvegarde pages, which write their
// settings directly. The Identité page sets its own Modifie flag instead.
void SignalerCFG() {
  if (TFicheMere* M = TFicheMere::Instance()) M->SignalerModificationCFG();
}

// The text of an edit as stored: Windows-1252, trimmed when asked.
std::string TexteEdit(const QLineEdit* E, bool Rogner) {
  // Trimming is done on the Unicode text, before the conversion, so the result can be compared
  // byte for byte with a stored setting.
  return DepuisQString(Rogner ? E->text().trimmed() : E->text());
}

// A text set into an edit without firing the user's change handlers.
void Montrer(QLineEdit* E, const std::string& Cp1252) {
  // setText emits textChanged but not textEdited, and the pages connect only to textEdited and
  // editingFinished, so filling an edit never stores anything. An equal text is not set again,
  // which leaves the cursor and the selection where the user had them.
  const QString T = VersQString(Cp1252);
  if (E->text() != T) E->setText(T);
}

// An information label beside a group: grey, wrapped.
QLabel* Information(QWidget* Parent, const QString& Texte) {
  auto* L = new QLabel(Texte, Parent);
  L->setWordWrap(true);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
  L->setPalette(P);
  return L;
}

// Puts one label, right-aligned, in column 0 and its field in column 1. A row holding two fields
// can't use it: its fields go through a nested layout added to column 1 by hand.
void LigneGrille(QGridLayout* G, int Ligne, QWidget* Parent, const QString& Texte, QWidget* Champ) {
  G->addWidget(Libelle(Parent, Texte), Ligne, 0, Qt::AlignRight | Qt::AlignVCenter);
  G->addWidget(Champ, Ligne, 1);
}

constexpr const char* MessageEntier = " Vous devez saisir un nombre entier.";
constexpr int32_t PortParDefaut = 25;

}  // namespace

// --- Identité ------------------------------------------------------------------------------

const std::vector<const char*>& TFicheParametreIdentite::TypesEtablissement() {
  // The position in this list is the value stored in TypeEtablissement: 0 is "hôtels de tourisme",
  // 3 is "villages de vacances". Reordering or inserting an entry would change the meaning of
  // settings already stored; a new type can only go at the end. The texts are UTF-8, hence
  // fromUtf8 where the combo is filled.
  static const std::vector<const char*> Types = {"hôtels de tourisme",
                                                 "résidences de tourisme",
                                                 "meublés de tourisme",
                                                 "villages de vacances",
                                                 "hébergement de plein air",
                                                 "ports de plaisance",
                                                 "autres formes d'hébergement touristique"};
  return Types;
}

// Builds the three groups of edits, then the FChamps table that ties each edit to a reader and a
// writer. Remplir, SortieEdit and TerminerSaisie all work from that table, so a new field needs
// its widget and one entry there, and no handler of its own.
TFicheParametreIdentite::TFicheParametreIdentite(QWidget* AOwner) : TFicheOnglet(AOwner) {
  auto* L = new QVBoxLayout(PanelPrincipal);
  QWidget* P = PanelPrincipal;

  QGroupBox* Lieu = Groupe(P, QStringLiteral(" Votre lieu d'accueil :  "));
  auto* GL = new QGridLayout(Lieu);
  EditNom = EditTexte(Lieu);
  EditAdresse = EditTexte(Lieu);
  EditCP = EditTexte(Lieu);
  EditVille = EditTexte(Lieu);
  // The phone as it is written ("04 90 12 34 56", "+33 ..."): no mask, which
  // would cut a longer paste and drop the spaces of a stored number; the
  // model refuses a text over its width.
  EditTel = EditTexte(Lieu);
  EditPays = EditTexte(Lieu);
  EditMail = EditTexte(Lieu);
  ComboType = new QComboBox(Lieu);
  for (const char* T : TypesEtablissement()) ComboType->addItem(QString::fromUtf8(T));
  LigneGrille(GL, 0, Lieu, QStringLiteral("Nom : "), EditNom);
  LigneGrille(GL, 1, Lieu, QStringLiteral("Adresse : "), EditAdresse);
  // Postal code and town share row 2, as phone and country share row 3. The stretch factor of 1
  // gives the spare width to the second field, the first keeping its fixed width.
  auto* CPVille = new QHBoxLayout;
  EditCP->setFixedWidth(80);
  CPVille->addWidget(EditCP);
  CPVille->addWidget(Libelle(Lieu, QStringLiteral("Ville : ")));
  CPVille->addWidget(EditVille, 1);
  GL->addWidget(Libelle(Lieu, QStringLiteral("Code Postal : ")), 2, 0, Qt::AlignRight | Qt::AlignVCenter);
  GL->addLayout(CPVille, 2, 1);
  auto* TelPays = new QHBoxLayout;
  EditTel->setFixedWidth(120);
  TelPays->addWidget(EditTel);
  TelPays->addWidget(Libelle(Lieu, QStringLiteral("Pays : ")));
  TelPays->addWidget(EditPays, 1);
  GL->addWidget(Libelle(Lieu, QStringLiteral("Tél : ")), 3, 0, Qt::AlignRight | Qt::AlignVCenter);
  GL->addLayout(TelPays, 3, 1);
  LigneGrille(GL, 4, Lieu, QStringLiteral("EMail* : "), EditMail);
  LigneGrille(GL, 5, Lieu, QStringLiteral("Type : "), ComboType);
  auto* Note = Information(Lieu, QStringLiteral("* champs indispensable pour utiliser l'envoi des mails"));
  GL->addWidget(Note, 6, 1);
  L->addWidget(Lieu);

  QGroupBox* Identite = Groupe(P, QStringLiteral("Votre identité : "));
  auto* GI = new QGridLayout(Identite);
  EditNomGerant = EditTexte(Identite);
  LigneGrille(GI, 0, Identite, QStringLiteral("Prénom et nom : "), EditNomGerant);
  L->addWidget(Identite);

  QGroupBox* Mentions = Groupe(P, QStringLiteral(" Mentions légales :"));
  auto* GM = new QGridLayout(Mentions);
  EditStatut = EditTexte(Mentions);
  EditSiret = EditTexte(Mentions);
  EditAPE = EditTexte(Mentions);
  EditCCI = EditTexte(Mentions);
  EditNumTVA = EditTexte(Mentions);
  LigneGrille(GM, 0, Mentions, QStringLiteral("Statut : "), EditStatut);
  LigneGrille(GM, 1, Mentions, QStringLiteral("Siret : "), EditSiret);
  LigneGrille(GM, 2, Mentions, QStringLiteral("Code NAF/APE : "), EditAPE);
  LigneGrille(GM, 3, Mentions, QStringLiteral("CCI : "), EditCCI);
  LigneGrille(GM, 4, Mentions, QStringLiteral("n° tva intra. : "), EditNumTVA);
  L->addWidget(Mentions);
  L->addStretch(1);

  // Each edit and the setting it stores. The letterhead's lines get their
  // show flag from their text; a text over its field's width is refused by
  // the model in one box, the stored one shown again.
  auto E = [] { return Entete(); };
  // Makes the reader and the writer of one legal mention from a pointer to its member, so that the
  // five mentions share the same code. Without a configuration the reader gives an empty text and
  // the writer reports a refusal.
  auto Mention = [](std::string TParametreCFG::*Champ) {
    return std::pair{[Champ] { return CFG() ? CFG()->*Champ : std::string(); },
                     [Champ](const std::string& V) { return CFG() && CFG()->SetTexte(Champ, V); }};
  };
  // Each entry holds the edit, whether its text is trimmed, the reader and the writer. A writer
  // returns false when the model refuses the text, and then leaves the show flag as it was. The
  // letterhead entries use E() without testing it: Remplir and SortieEdit check Entete() before
  // they call any of them.
  FChamps = {
      {EditNomGerant, false, [E] { return E()->NomGerant; },
       [E](const std::string& V) {
         if (!E()->SetNomGerant(V)) return false;
         E()->SetAvecNomGerant(!V.empty());
         return true;
       }},
      {EditNom, false, [E] { return E()->Nom; },
       [E](const std::string& V) {
         if (!E()->SetNom(V)) return false;
         E()->SetAvecNom(!V.empty());
         return true;
       }},
      {EditAdresse, false, [E] { return E()->Adresse; },
       [E](const std::string& V) {
         if (!E()->SetAdresse(V)) return false;
         E()->SetAvecAdresse(!V.empty());
         return true;
       }},
      {EditCP, true, [E] { return E()->CP; }, [E](const std::string& V) { return E()->SetCP(V); }},
      {EditTel, true, [E] { return E()->Tel; },
       [E](const std::string& V) {
         if (!E()->SetTel(V)) return false;
         E()->SetAvecTel(!V.empty());
         return true;
       }},
      {EditMail, false, [E] { return E()->Mail; }, [E](const std::string& V) { return E()->SetMail(V); }},
      {EditVille, false, [E] { return E()->Ville; }, [E](const std::string& V) { return E()->SetVille(V); }},
      {EditPays, false, [E] { return E()->Pays; }, [E](const std::string& V) { return E()->SetPays(V); }},
  };
  // The mentions are appended to the letterhead entries, untrimmed, and are stored in the
  // configuration, not in the letterhead. They have no show flag to keep in step.
  for (auto [Edit, Champ] :
       {std::pair{EditStatut, &TParametreCFG::MentionStatut}, std::pair{EditSiret, &TParametreCFG::MentionSiret},
        std::pair{EditAPE, &TParametreCFG::MentionAPE}, std::pair{EditNumTVA, &TParametreCFG::MentionTVAIntra},
        std::pair{EditCCI, &TParametreCFG::MentionCCI}}) {
    auto [Lire, Ecrire] = Mention(Champ);
    FChamps.push_back({Edit, false, Lire, Ecrire});
  }
  // Connected once the table is complete, so that every entry gets its handler. The lambda
  // captures the edit's pointer by value and not the entry, and SortieEdit looks the entry up
  // again.
  for (const TChamp& C : FChamps) {
    QLineEdit* Edit = C.Edit;
    connect(Edit, &QLineEdit::editingFinished, this, [this, Edit] { SortieEdit(Edit); });
  }
  // activated is emitted for a choice made by the user, not for the setCurrentIndex of Remplir, so
  // showing the stored type doesn't mark the page as modified.
  connect(ComboType, &QComboBox::activated, this, [this](int Index) { ComboTypeChange(Index); });
}

// Shows the stored values in all the widgets, replacing whatever is typed and not yet stored.
// SortieEdit relies on this to put back the stored text after a refusal.
void TFicheParametreIdentite::Remplir() {
  if (!Entete() || !CFG()) return;
  for (const TChamp& C : FChamps) Montrer(C.Edit, C.Lire());
  const int Type = CFG()->TypeEtablissement;
  // A stored value beyond the list selects nothing: with seven types, 6 shows the last one and 7
  // gives index -1, an empty combo. The stored value itself is left alone until the user picks a
  // type.
  ComboType->setCurrentIndex(Type < ComboType->count() ? Type : -1);
}

// Stores one edit when it is left. It finds the edit's entry, compares the text with the stored
// one, writes it through the model only if it differs, then refills the page.
void TFicheParametreIdentite::SortieEdit(QLineEdit* Edit) {
  if (!Entete() || !CFG()) return;
  for (const TChamp& C : FChamps) {
    if (C.Edit != Edit) continue;
    const std::string Texte = TexteEdit(Edit, C.Rogner);
    // Returning before Remplir matters as much as not writing: TerminerSaisie runs through all the
    // edits, and a refill caused by an unchanged one would erase the text still being typed in a
    // later one. It also makes a second editingFinished for the same text harmless.
    if (Texte == C.Lire()) return;
    // Refused by the model: the edit shows the stored text, nothing marked.
    if (C.Ecrire(Texte)) Modifie = true;
    Remplir();
    return;
  }
}

void TFicheParametreIdentite::TerminerSaisie() {
  // Every edit but the one being typed shows its stored text: only that one
  // can store anything.
  for (const TChamp& C : FChamps) SortieEdit(C.Edit);
}

// Index -1 means no selection and is ignored; cast to uint8_t it would be stored as 255.
void TFicheParametreIdentite::ComboTypeChange(int Index) {
  if (!CFG() || Index < 0) return;
  CFG()->TypeEtablissement = static_cast<uint8_t>(Index);
  Modifie = true;
}

// --- Messagerie ----------------------------------------------------------------------------

TFicheParametreConnexion::TFicheParametreConnexion(QWidget* AOwner) : TFicheOnglet(AOwner) {
  auto* L = new QVBoxLayout(PanelPrincipal);
  QGroupBox* G =
      Groupe(PanelPrincipal, QStringLiteral(" Paramètres de messagerie pour l'envoi de courriers électroniques : "));
  auto* GL = new QGridLayout(G);
  EditSMTP = EditTexte(G);
  MEPortConnexion = new QLineEdit(QStringLiteral("25"), G);
  MEPortConnexion->setFixedWidth(70);
  BtnPortDefaut = new QPushButton(QStringLiteral("Port par défaut"), G);
  EditUSerName = EditTexte(G);
  EditPassword = EditTexte(G);
  EditPassword->setEchoMode(QLineEdit::Password);
  // 45 is the character code of the hyphen, which hides each character of the password in place of
  // the style's usual mark.
  EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 45"));
  CBSecurise = new QCheckBox(QStringLiteral("Avec authentification (connexion sécurisée)"), G);
  EditMail = EditTexte(G);
  BtnMail = new QPushButton(QStringLiteral("Envoyer un mail dans votre boite à lettre pour essai."), G);

  LigneGrille(GL, 0, G, QStringLiteral("Votre serveur SMTP (courrier sortant) : "), EditSMTP);
  auto* Port = new QHBoxLayout;
  Port->addWidget(MEPortConnexion);
  Port->addWidget(BtnPortDefaut);
  Port->addStretch(1);
  GL->addWidget(Libelle(G, QStringLiteral("Le numéro du port de connexion : ")), 1, 0,
                Qt::AlignRight | Qt::AlignVCenter);
  GL->addLayout(Port, 1, 1);
  LigneGrille(GL, 2, G, QStringLiteral("Votre 'username' (nom du compte) : "), EditUSerName);
  GL->addWidget(CBSecurise, 3, 1);
  LabelPassword = Libelle(G, QStringLiteral("Votre 'password' (mot de passe) : "));
  GL->addWidget(LabelPassword, 4, 0, Qt::AlignRight | Qt::AlignVCenter);
  GL->addWidget(EditPassword, 4, 1);
  LigneGrille(GL, 5, G, QStringLiteral("Votre adresse électronique : "), EditMail);
  GL->addWidget(BtnMail, 6, 1, Qt::AlignLeft);
  L->addWidget(G);
  L->addWidget(
      Information(PanelPrincipal, QStringLiteral("Ces informations vous sont données par votre fournisseur d'accès à "
                                                 "internet. Le message d'essai est envoyé à votre propre adresse.")));
  L->addStretch(1);

  // Each edit has two handlers. While typing, EditChange only refreshes the test button; when the
  // edit is left, EditSortie stores the text. The port differs: it is stored at each keystroke.
  for (QLineEdit* E : {EditSMTP, EditUSerName, EditPassword, EditMail}) {
    connect(E, &QLineEdit::textEdited, this, [this, E] { EditChange(E); });
    connect(E, &QLineEdit::editingFinished, this, [this, E] { EditSortie(E); });
  }
  connect(MEPortConnexion, &QLineEdit::textEdited, this, [this] { MEPortConnexionChange(); });
  connect(BtnPortDefaut, &QPushButton::clicked, this, [this] { BtnPortDefautClick(); });
  // clicked follows the user's action only. With toggled, the setChecked of Remplir would call the
  // handler back, and that handler calls Remplir itself.
  connect(CBSecurise, &QCheckBox::clicked, this, [this] { CBSecuriseMouseUp(); });
  connect(BtnMail, &QPushButton::clicked, this, [this] { BtnMailMouseUp(); });
}

// Shows the stored settings, then refreshes the test button last, because ActualiserBtnMail reads
// the widgets and not the settings. The address comes from the letterhead, so it is the same one
// as on the Identité page.
void TFicheParametreConnexion::Remplir() {
  TParametreCFG* C = CFG();
  if (!C || !Entete()) return;
  Montrer(EditSMTP, C->ServeurSMTP);
  const QString Port = QString::number(C->PortSMTP);
  if (MEPortConnexion->text() != Port) MEPortConnexion->setText(Port);
  Montrer(EditMail, Entete()->Mail);
  Montrer(EditUSerName, C->UtilisateurSMTP);
  const bool Avec = C->Authentification != 0;
  CBSecurise->setChecked(Avec);
  // The password is shown only with authentication; otherwise its edit is emptied and disabled and
  // its label greyed.
  Montrer(EditPassword, Avec ? C->MotDePasseSMTP : std::string());
  EditPassword->setEnabled(Avec);
  QPalette P = LabelPassword->palette();
  P.setColor(QPalette::WindowText, Avec ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
  LabelPassword->setPalette(P);
  ActualiserBtnMail();
}

// The test message needs a server, a user name and an address, plus a password when the
// authentication box is ticked. With the first three filled and the box ticked, an empty password
// keeps the button disabled; unticking the box enables it, unless the program works offline. The
// texts on screen are tested, so the button follows the typing before anything is stored.
void TFicheParametreConnexion::ActualiserBtnMail() {
  const auto Rempli = [](const QLineEdit* E) { return !E->text().trimmed().isEmpty(); };
  // Offline, nothing is sent.
  const TParametreLOG* G = LOG();
  BtnMail->setEnabled(Rempli(EditSMTP) && Rempli(EditUSerName) && Rempli(EditMail) &&
                      (!CBSecurise->isChecked() || Rempli(EditPassword)) && !(G && G->HorsConnexion));
}

namespace {

// The setting an edit of the Messagerie page stands for.
std::string* ChampConnexion(const TFicheParametreConnexion& F, const QLineEdit* E) {
  // The pointer leads to the live setting and serves for comparison. Writing goes through SetMail
  // or SetTexte, which can refuse a text; an assignment through this pointer would bypass that
  // check. Null means an unknown edit or settings that are not there.
  TParametreCFG* C = CFG();
  if (!C || !Entete()) return nullptr;
  if (E == F.EditSMTP) return &C->ServeurSMTP;
  if (E == F.EditUSerName) return &C->UtilisateurSMTP;
  if (E == F.EditPassword) return &C->MotDePasseSMTP;
  if (E == F.EditMail) return &Entete()->Mail;
  return nullptr;
}

}  // namespace

void TFicheParametreConnexion::EditChange(QLineEdit* Edit) {
  // The setting is written, and the configuration marked, when the field
  // is left (EditSortie).
  if (!ChampConnexion(*this, Edit)) return;
  ActualiserBtnMail();
}

// The text is trimmed for all four edits, the password included. With "smtp.test" stored, typing "
// smtp.test " counts as no change: nothing is written or marked, and the refill removes the spaces
// from view.
void TFicheParametreConnexion::EditSortie(QLineEdit* Edit) {
  std::string* Champ = ChampConnexion(*this, Edit);
  if (!Champ) return;
  // A field left as it shows its setting writes nothing (the letterhead's
  // choice to show the address stays as it is).
  if (TexteEdit(Edit, true) != *Champ) {
    // Over its width the model refuses it in one box: the edit shows the
    // stored text again.
    bool Pris = false;
    if (Edit == EditMail) {
      // The address is kept in the letterhead and has its own setter. Its show flag is set only
      // after the text is accepted, from the value now stored, so an emptied address is no longer
      // shown.
      if ((Pris = Entete()->SetMail(TexteEdit(Edit, true)))) Entete()->SetAvecMail(!Entete()->Mail.empty());
    } else {
      // The password is the remaining case without a test of its own: the address was handled
      // above, and ChampConnexion has already turned away any edit that isn't one of the four.
      auto Membre = Edit == EditSMTP       ? &TParametreCFG::ServeurSMTP
                    : Edit == EditUSerName ? &TParametreCFG::UtilisateurSMTP
                                           : &TParametreCFG::MotDePasseSMTP;
      Pris = CFG()->SetTexte(Membre, TexteEdit(Edit, true));
    }
    if (Pris) SignalerCFG();
  }
  // Done in every case: it shows the trimmed text after a write and the stored text after a
  // refusal.
  Remplir();
}

void TFicheParametreConnexion::TerminerSaisie() {
  // Only an edit that differs from its setting is passed on. EditSortie always refills the whole
  // page, so calling it for an unchanged server name would wipe an address typed but not yet
  // stored.
  for (QLineEdit* E : {EditSMTP, EditUSerName, EditPassword, EditMail})
    if (const std::string* Champ = ChampConnexion(*this, E); Champ && TexteEdit(E, true) != *Champ) EditSortie(E);
}

// Runs at each keystroke, so typing 587 stores 5, then 58, then 587. A text that isn't a whole
// number, an emptied field included, brings up the message and puts back port 25.
void TFicheParametreConnexion::MEPortConnexionChange() {
  TParametreCFG* C = CFG();
  if (!C) return;
  bool Ok = false;
  const int Port = MEPortConnexion->text().trimmed().toInt(&Ok);
  if (Ok) {
    C->PortSMTP = Port;
  } else {
    AfficherErreur(MessageEntier);
    C->PortSMTP = PortParDefaut;
    MEPortConnexion->setText(QString::number(PortParDefaut));
    // The default is left selected so that the next digit typed replaces it instead of being added
    // to it. The setText just before doesn't emit textEdited, so this handler isn't entered again.
    MEPortConnexion->selectAll();
  }
  SignalerCFG();
  ActualiserBtnMail();
}

void TFicheParametreConnexion::BtnPortDefautClick() {
  TParametreCFG* C = CFG();
  if (!C) return;
  // The configuration is marked only if the port really changes, but the page is refilled in both
  // cases.
  if (C->PortSMTP != PortParDefaut) {
    C->PortSMTP = PortParDefaut;
    SignalerCFG();
  }
  Remplir();
}

void TFicheParametreConnexion::CBSecuriseMouseUp() {
  TParametreCFG* C = CFG();
  if (!C) return;
  // The box has already changed state when clicked arrives, so its state is the new choice. It is
  // normalised to 0 or 1 to be compared with the stored value.
  const uint8_t Avec = CBSecurise->isChecked() ? 1 : 0;
  if (Avec != C->Authentification) {
    C->Authentification = Avec;
    // Without authentication no password is kept.
    if (!Avec) C->MotDePasseSMTP.clear();
    SignalerCFG();
  }
  // Shows the effect of the choice on the password's edit and label and on the test button. After
  // authentication is turned off and on again the password is empty, so the button stays disabled
  // until one is typed.
  Remplir();
}

void TFicheParametreConnexion::BtnMailMouseUp() {
  // A click on a button doesn't take the keyboard focus on every platform, so an edit may still
  // hold text that editingFinished has not stored. Storing it first makes the test use what is on
  // screen.
  TerminerSaisie();
  if (TFicheMere* M = TFicheMere::Instance()) M->EnvoyerMailEssai();
}

// --- Sauvegarde ----------------------------------------------------------------------------

TFicheParametreSauvegarde::TFicheParametreSauvegarde(QWidget* AOwner) : TFicheOnglet(AOwner) {
  auto* L = new QGridLayout(PanelPrincipal);
  L->setColumnStretch(0, 3);
  L->setColumnStretch(1, 2);

  QGroupBox* Distant = Groupe(PanelPrincipal, QStringLiteral(" Sauvegarde sur serveur distant : "));
  auto* GD = new QVBoxLayout(Distant);
  auto* MotDePasse = new QHBoxLayout;
  MotDePasse->addWidget(Libelle(Distant, QStringLiteral("Votre mot de passe : ")));
  EditMotDePasse = EditTexte(Distant);
  EditMotDePasse->setEchoMode(QLineEdit::Password);
  MotDePasse->addWidget(EditMotDePasse, 1);
  GD->addLayout(MotDePasse);
  GD->addWidget(Libelle(Distant, QStringLiteral("Choix du mode de sauvegarde : ")));
  RBManuel = new QRadioButton(QStringLiteral("sur commande depuis le menu principal (manuel)"), Distant);
  RbAuto = new QRadioButton(QStringLiteral("à chaque écriture de votre fichier (automatique)"), Distant);
  GroupeMode = new QButtonGroup(this);
  // The identifiers are the values stored in SauvegardeAutomatique: 0 for manual, 1 for automatic.
  // Remplir passes the stored value to the group and RBModeMouseUp stores the identifier clicked,
  // with no conversion in between.
  GroupeMode->addButton(RBManuel, 0);
  GroupeMode->addButton(RbAuto, 1);
  GD->addWidget(RBManuel);
  GD->addWidget(RbAuto);
  CBModeConnexion = new QCheckBox(
      QStringLiteral("utiliser un mode de connexion FTP passif (pour les utilisateurs de proxy)."), Distant);
  GD->addWidget(CBModeConnexion);
  L->addWidget(Distant, 0, 0);
  L->addWidget(Information(PanelPrincipal,
                           QStringLiteral("Votre fichier est copié sur le serveur de sauvegarde dans le dossier "
                                          "de votre mot de passe, sur commande ou après chaque enregistrement.")),
               0, 1);

  QGroupBox* Temporaire = Groupe(PanelPrincipal, QStringLiteral(" Sauvegarde temporaire sur votre ordinateur : "));
  auto* GT = new QVBoxLayout(Temporaire);
  CBTempActif = new QCheckBox(QStringLiteral("Activée"), Temporaire);
  GT->addWidget(CBTempActif);
  auto* Frequence = new QHBoxLayout;
  Frequence->addWidget(Libelle(Temporaire, QStringLiteral("Fréquence : ")));
  RB15Temp = new QRadioButton(QStringLiteral("15mn"), Temporaire);
  RB30Temp = new QRadioButton(QStringLiteral("30mn"), Temporaire);
  RB60Temp = new QRadioButton(QStringLiteral("60mn"), Temporaire);
  GroupeFrequence = new QButtonGroup(this);
  // These identifiers are likewise the stored frequency: 1 for 15 minutes, 2 for 30, 3 for 60.
  // They start at 1 because 0 in the setting means that the temporary copy is off.
  GroupeFrequence->addButton(RB15Temp, 1);
  GroupeFrequence->addButton(RB30Temp, 2);
  GroupeFrequence->addButton(RB60Temp, 3);
  for (QRadioButton* B : {RB15Temp, RB30Temp, RB60Temp}) Frequence->addWidget(B);
  Frequence->addStretch(1);
  GT->addLayout(Frequence);
  L->addWidget(Temporaire, 1, 0);
  L->addWidget(
      Information(PanelPrincipal, QStringLiteral("Une copie de votre fichier ouvert est écrite régulièrement sur votre "
                                                 "ordinateur, et effacée quand vous le fermez.")),
      1, 1);

  QGroupBox* Connexion = Groupe(PanelPrincipal, QStringLiteral(" Connexion : "));
  auto* GC = new QVBoxLayout(Connexion);
  CBHorsConnexion = new QCheckBox(QStringLiteral("Travailler en mode non connecté"), Connexion);
  BtnMiseAJour = new QPushButton(QStringLiteral("Recherche de mise à jour.."), Connexion);
  GC->addWidget(CBHorsConnexion);
  GC->addWidget(BtnMiseAJour, 0, Qt::AlignLeft);
  L->addWidget(Connexion, 2, 0);
  L->addWidget(
      Information(PanelPrincipal, QStringLiteral("En mode non connecté, le programme ne cherche pas de mise à jour et "
                                                 "n'envoie rien sur le serveur.")),
      2, 1);
  L->setRowStretch(3, 1);

  connect(CBTempActif, &QCheckBox::clicked, this, [this] { CBTempActifMouseUp(); });
  connect(GroupeFrequence, &QButtonGroup::idClicked, this, [this](int Tag) { RBTempMouseUp(Tag); });
  connect(GroupeMode, &QButtonGroup::idClicked, this, [this](int Tag) { RBModeMouseUp(Tag); });
  connect(EditMotDePasse, &QLineEdit::textEdited, this, [this] { EditMotDePasseChange(); });
  connect(CBModeConnexion, &QCheckBox::clicked, this, [this] { CBModeConnexionMouseUp(); });
  connect(CBHorsConnexion, &QCheckBox::clicked, this, [this] { CBHorsConnexionMouseUp(); });
  connect(BtnMiseAJour, &QPushButton::clicked, this, [this] { BtnMiseAJourMouseUp(); });
}

// Shows settings from two objects: the frequency, the password and the backup mode come from the
// configuration, the offline and passive modes from LOG(). Both must exist, or nothing is filled.
void TFicheParametreSauvegarde::Remplir() {
  TParametreCFG* C = CFG();
  TParametreLOG* G = LOG();
  if (!C || !G) return;
  const int Frequence = C->FrequenceSauvegardeTemporaire;
  // Only 1 to 3 matches a button. Any other value shows the copy as inactive and passes -1, which
  // is no button's identifier, to the group.
  const bool Active = Frequence >= 1 && Frequence <= 3;
  CBTempActif->setChecked(Active);
  ActiverGroupe(GroupeFrequence, Active);
  CocherSeul(GroupeFrequence, Active ? Frequence : -1);
  CBHorsConnexion->setChecked(G->HorsConnexion != 0);
  // No search for an update can be started while the program works offline.
  BtnMiseAJour->setEnabled(G->HorsConnexion == 0);
  CBModeConnexion->setChecked(G->Passif != 0);
  Montrer(EditMotDePasse, C->MotDePasseSauvegarde);
  CocherSeul(GroupeMode, C->SauvegardeAutomatique);
}

void TFicheParametreSauvegarde::CBTempActifMouseUp() {
  TParametreCFG* C = CFG();
  if (!C) return;
  // Switches from the stored value, not from the box. From 0 it goes to 2, the 30-minute button;
  // from another value it goes to 0. The earlier frequency isn't remembered: 60 minutes switched
  // off and on again comes back as 30.
  C->FrequenceSauvegardeTemporaire = C->FrequenceSauvegardeTemporaire != 0 ? 0 : 2;
  SignalerCFG();
  Remplir();
}

void TFicheParametreSauvegarde::RBTempMouseUp(int Tag) {
  TParametreCFG* C = CFG();
  if (!C) return;
  // Tag is the identifier given to the button in the constructor, 1 to 3, so it fits the byte and
  // can't turn the copy off.
  C->FrequenceSauvegardeTemporaire = static_cast<uint8_t>(Tag);
  SignalerCFG();
  Remplir();
}

void TFicheParametreSauvegarde::RBModeMouseUp(int Tag) {
  TParametreCFG* C = CFG();
  if (!C) return;
  C->SauvegardeAutomatique = static_cast<uint8_t>(Tag);
  SignalerCFG();
  Remplir();
}

void TFicheParametreSauvegarde::EditMotDePasseChange() {
  TParametreCFG* C = CFG();
  if (!C) return;
  // Over its width the code is refused in the model's box: the edit shows
  // the code kept.
  if (!C->SetMotDePasseSauvegarde(TexteEdit(EditMotDePasse, true))) {
    EditMotDePasse->setText(VersQString(C->MotDePasseSauvegarde));
    return;
  }
  // The page isn't refilled after a success, because the stored text is trimmed and the edit is
  // not. When "abc d" is typed, "abc" is stored at the space; a refill there would remove the
  // space and the next letter would give "abcd".
  SignalerCFG();
}

void TFicheParametreSauvegarde::CBModeConnexionMouseUp() {
  TParametreLOG* G = LOG();
  if (!G) return;
  // This setting belongs to the LOG() object, so it is marked there and not through SignalerCFG.
  // No other widget depends on it, so no refill is needed.
  G->Passif = CBModeConnexion->isChecked() ? 1 : 0;
  G->SetModifie(true);
}

void TFicheParametreSauvegarde::CBHorsConnexionMouseUp() {
  TParametreLOG* G = LOG();
  if (!G) return;
  G->HorsConnexion = G->HorsConnexion ? 0 : 1;
  G->SetModifie(false);
  // The refill brings the update button in line with the new mode.
  Remplir();
}

void TFicheParametreSauvegarde::BtnMiseAJourMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->RechercherMiseAJour();
}
