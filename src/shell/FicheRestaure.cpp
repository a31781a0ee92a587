/*
 * Lists the backup copies held in a folder of the FTP server and downloads the chosen one.
 * Connecting stores the password, fills the FTP parameters from the connection settings, opens the
 * connection and refills Fichiers, which the list draws. Restoring asks for a path, closes the
 * open base, downloads, then closes the window, leaving the result in CheminTelecharge. IdFTP
 * reports back through four callbacks that write the journal, move the gauge and keep Transfert
 * true while data flows; closing, restoring and the state of the buttons depend on that flag.
 */
#include "shell/FicheRestaure.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <cstdio>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/SauvegardeServeur.h"

namespace {

QString Texte(const char* Utf8) { return QString::fromUtf8(Utf8); }

// The one box of a failed exchange: what failed, then why (a failed
// connection's reason starts with what failed already).
void SignalerEchec(const std::string& Quoi, const std::string& Raison) {
  // Finding Quoi and a line break at position 0 means that the reason already opens with it, and
  // it is shown as it is. Another reason goes on a second line under Quoi, and an empty one leaves
  // Quoi alone, with no trailing line break.
  if (Raison == Quoi || Raison.rfind(Quoi + "\n", 0) == 0)
    AfficherErreur(Raison);
  else
    AfficherErreur(Raison.empty() ? Quoi : Quoi + "\n" + Raison);
}

const char* const EchecConnexion = "Echec de la connexion.";
const char* const EchecTransfert = "Echec lors du transfert";

// The journal's line when the window opens in offline mode.
const char* const JournalHorsConnexion =
    "Mode non connecté : la connexion au serveur est désactivée. Décochez « Travailler non connecté » du menu "
    "Fichier pour restaurer une copie.";

}  // namespace

// The hour part takes nine characters, as in " 09:05:03", and its end mark a tenth, within the 16
// of the buffer. Milliseconds are decoded but left out.
std::string DateHeureTexte(TDateHeure Instant) {
  int h, m, s, ms;
  DecoderHeure(Instant, h, m, s, ms);
  char heure[16];
  std::snprintf(heure, sizeof heure, " %02d:%02d:%02d", h, m, s);
  return DateCourte(JourDe(Instant)) + heure;
}

TFicheRestaure::TFicheRestaure(TParametreCFG& ACFG, TParametreLOG& ALOG, QWidget* AOwner)
    : QDialog(AOwner), CFG(ACFG), LOG(ALOG) {
  setWindowTitle(Texte("Restauration d'un fichier KOVA"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  FondBlanc(this);
  auto* aide = new QShortcut(QKeySequence::HelpContents, this);
  connect(aide, &QShortcut::activated, this, [this] { AfficherAide(HelpContext); });

  auto* principal = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  principal->addLayout(haut);

  GroupeConnexion = new QGroupBox(Texte(" Vos paramètres de connexion : "), this);
  auto* c = new QVBoxLayout(GroupeConnexion);
  LabelMotDePasse = new QLabel(Texte("Votre mot de passe : "), GroupeConnexion);
  EditMotDePasse = new QLineEdit(GroupeConnexion);
  EditMotDePasse->setEchoMode(QLineEdit::Password);
  EditMotDePasse->setMaxLength(40);
  BtnConnexion = new TKOVABitBtn(GroupeConnexion);
  BtnConnexion->setText(Texte("Se connecter"));
  BtnConnexion->setAutoDefault(false);
  c->addWidget(LabelMotDePasse);
  c->addWidget(EditMotDePasse);
  c->addWidget(BtnConnexion);
  c->addStretch(1);
  haut->addWidget(GroupeConnexion, 0);

  GroupeEtat = new QGroupBox(Texte("Etat : "), this);
  auto* e = new QVBoxLayout(GroupeEtat);
  MemoEtat = new QPlainTextEdit(GroupeEtat);
  MemoEtat->setReadOnly(true);
  MemoEtat->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoEtat->setFixedHeight(110);
  e->addWidget(MemoEtat);
  haut->addWidget(GroupeEtat, 1);

  GroupeFichiers = new QGroupBox(Texte(" Liste des fichiers : "), this);
  auto* f = new QVBoxLayout(GroupeFichiers);
  ListeFichier = new TKOVAListe(GroupeFichiers);
  ListeFichier->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeFichier->SetHauteurLigneDefaut(20);
  ListeFichier->SetScrollBarStyle(sbsVertical);
  f->addWidget(ListeFichier);
  auto* bas = new QHBoxLayout();
  BtnRestaurer = new TKOVABitBtn(GroupeFichiers);
  BtnRestaurer->setText(Texte("Restaurer..."));
  BtnRestaurer->setAutoDefault(false);
  BtnRestaurer->setFixedWidth(110);
  PanelInfos = new QWidget(GroupeFichiers);
  PanelInfos->setFixedHeight(12);
  PanelInfos->setAutoFillBackground(true);
  QPalette pi = PanelInfos->palette();
  pi.setColor(QPalette::Window, QColor(230, 230, 230));
  PanelInfos->setPalette(pi);
  PanelJauge = new QWidget(PanelInfos);
  PanelJauge->setAutoFillBackground(true);
  QPalette pj = PanelJauge->palette();
  pj.setColor(QPalette::Window, Qt::blue);
  PanelJauge->setPalette(pj);
  PanelInfos->hide();
  bas->addWidget(BtnRestaurer, 0);
  bas->addWidget(PanelInfos, 1);
  bas->addStretch(0);
  f->addLayout(bas);
  principal->addWidget(GroupeFichiers, 1);

  auto* pied = new QHBoxLayout();
  CBOuvrir = new QCheckBox(Texte("Ouvrir à la fin du téléchargement"), this);
  BtnValider = new TKOVABitBtn(this);
  BtnValider->setText(Texte("Fermer"));
  BtnValider->setAutoDefault(false);
  BtnValider->setFixedWidth(110);
  pied->addWidget(CBOuvrir);
  pied->addStretch(1);
  pied->addWidget(BtnValider);
  principal->addLayout(pied);

  // The list: the name without its leading "*", the size in kilobytes, the
  // date of the copy; one fixed header row.
  ListeFichier->SupprimerColonnes();
  ListeFichier->SetNombreLignesFixes(1);
  auto entete = [](TKOVAListe* S, const QRect& R, int C, int) {
    if (TColonne* col = S->Colonne(C)) S->EcrireTexte(col->Titre, R, 2, 1, true);
  };
  auto cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) {
    // L counts from the first row under the header, while ArticleLigne counts the header too: L =
    // 0 asks for row 1. A row without an article is left blank.
    const auto* fichier = static_cast<const TFichierKOVA*>(S->ArticleLigne(L + S->NombreLignesFixes()));
    if (fichier == nullptr) return;
    switch (C) {
      case 0: {
        const std::string& n = fichier->NomFichier;
        S->EcrireTexte(VersQString(!n.empty() && n[0] == '*' ? n.substr(1) : n), R, 0, 1, true);
        break;
      }
      case 1: S->EcrireTexte(QString::number(fichier->TailleKo), R, 1, 1, true); break;
      default: S->EcrireTexte(QString::fromStdString(DateHeureTexte(fichier->Date)), R, 2, 1, true);
    }
  };
  resize(520, 470);
  // This gives 480: 228 for the name, 80 for the size and 160 for the date make 468, which leaves
  // 12.
  const int largeurListe = 520 - 40;
  // The three columns within the list's borders and its scroll bar.
  ListeFichier->AjouterColonne(Texte("Nom du fichier"), QString(), largeurListe - 252, largeurListe - 252, 0, entete,
                               {}, cellule, {}, {}, {});
  ListeFichier->AjouterColonne(Texte("Taille"), QString(), 80, 80, 0, entete, {}, cellule, {}, {}, {});
  ListeFichier->AjouterColonne(Texte("Dernière modification"), QString(), 160, 160, 0, entete, {}, cellule, {}, {}, {});
  ListeFichier->setFixedHeight(ListeFichier->LargeurBordure() * 2 + 2 + 11 * 20 + 2);
  ListeFichier->SetTable(&Fichiers);
  ListeFichier->SurSelection = [this](TKOVAListe*) { ActiverControles(); };

  IdFTP.SurStatut = [this](TStatutFTP S, const std::string& T) { IdFTPStatus(S, T); };
  IdFTP.SurDebutTransfert = [this](int64_t T) { IdFTPWorkBegin(T); };
  IdFTP.SurProgression = [this](int64_t F) { IdFTPWork(F); };
  IdFTP.SurFinTransfert = [this] { IdFTPWorkEnd(); };

  // textEdited is emitted for typing, not for setText or clear, so loading the stored password
  // further down does not write it back to the configuration.
  connect(EditMotDePasse, &QLineEdit::textEdited, this, [this] { EditMotDePasseChange(); });
  connect(BtnConnexion, &QPushButton::clicked, this, [this] { BtnConnexionClick(); });
  connect(BtnRestaurer, &QPushButton::clicked, this, [this] { BtnRestaurerMouseUp(); });
  connect(CBOuvrir, &QCheckBox::clicked, this, [this] { CBOuvrirMouseUp(); });
  connect(BtnValider, &QPushButton::clicked, this, [this] { accept(); });

  // Chemin goes in as the proposal and comes out as the choice; a cancelled dialog leaves it as it
  // was. The suffix is added when the typed name has none, so "copie" becomes "copie.kov".
  DemanderChemin = [this](std::string& Chemin) {
    QFileDialog d(this, QString(), QString::fromStdString(Chemin), Texte("Fichiers KOVA (*.kov)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("kov"));
    d.selectFile(QString::fromStdString(Chemin));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    Chemin = d.selectedFiles().first().toStdString();
    return true;
  };

  // Creation.
  OuvrirALaFin = true;
  CBOuvrir->setChecked(true);
  CheminTelecharge.clear();
  InitialiserAide(this);
  EditMotDePasse->setText(VersQString(CFG.MotDePasseSauvegarde));
  BtnConnexion->setEnabled(ConnexionPermise());
  BtnRestaurer->setEnabled(false);
  ListeFichier->setEnabled(false);
  if (AOwner == nullptr)
    if (QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());
}

TFicheRestaure::~TFicheRestaure() {
  // The callbacks go first: the abort and the disconnection below can report a status, and the
  // handlers must not run on a window being destroyed.
  IdFTP.SurStatut = nullptr;
  IdFTP.SurDebutTransfert = nullptr;
  IdFTP.SurProgression = nullptr;
  IdFTP.SurFinTransfert = nullptr;
  Interrompre();
}

void TFicheRestaure::Interrompre() {
  // A running transfer is abandoned before the connection under it is closed. FormShow, Connecter
  // and the destructor call this so that no earlier connection is left open.
  if (Transfert) IdFTP.Abandonner();
  IdFTP.Deconnecter();
}

void TFicheRestaure::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  FormShow();
}

void TFicheRestaure::FormShow() {
  Interrompre();
  // The connection button stays disabled offline: the journal says why.
  if (LOG.HorsConnexion) Journal(Texte(JournalHorsConnexion));
}

void TFicheRestaure::closeEvent(QCloseEvent* E) {
  // Closing during a download stops it; the window closes once it has
  // ended.
  if (Transfert) {
    // This asks the transfer to stop and refuses the close for now. During a download
    // BtnRestaurerMouseUp is still waiting in TelechargerSauvegarde; when that returns, its
    // accept() closes the window.
    IdFTP.Abandonner();
    E->ignore();
    return;
  }
  QDialog::closeEvent(E);
}

void TFicheRestaure::Journal(const QString& Ligne) { MemoEtat->appendPlainText(Ligne); }

// Runs at each edit of the password. What Rogner removes does not count as a change, and the
// connection button follows the text without waiting for BtnConnexionClick.
void TFicheRestaure::EditMotDePasseChange() {
  const std::string texte = Rogner(DepuisQString(EditMotDePasse->text()));
  if (texte != CFG.MotDePasseSauvegarde) {
    CFG.SetMotDePasseSauvegarde(texte);
    CFG.SetModifie(false);
  }
  BtnConnexion->setEnabled(!texte.empty() && !LOG.HorsConnexion);
}

// The password is put through MajusculesAZ here, not while it is typed, so until the click the
// configuration holds it as entered. An empty password opens no connection and ends in the error
// box.
void TFicheRestaure::BtnConnexionClick() {
  CFG.SetMotDePasseSauvegarde(MajusculesAZ(Rogner(DepuisQString(EditMotDePasse->text()))));
  CFG.SetModifie(false);
  BtnConnexion->setEnabled(ConnexionPermise());
  if (!CFG.MotDePasseSauvegarde.empty()) {
    Connecter();
  } else {
    BtnConnexion->setEnabled(false);
    EditMotDePasse->clear();
    CFG.SetMotDePasseSauvegarde(std::string());
    AfficherErreur("Echec de la connexion.");
  }
  // Connecter leaves the restore button enabled as soon as a copy is listed; this narrows it to a
  // selected row and no running transfer.
  BtnRestaurer->setEnabled(FichierSelectionne() != nullptr && !Transfert);
}

bool TFicheRestaure::ConnexionPermise() const { return !CFG.MotDePasseSauvegarde.empty() && !LOG.HorsConnexion; }

void TFicheRestaure::Connecter() {
  // Offline, nothing connects.
  if (LOG.HorsConnexion) {
    Journal(Texte(JournalHorsConnexion));
    return;
  }
  // The order matters: closing the earlier connection can report hsDisconnected, on which
  // IdFTPStatus enables the controls again, so they are disabled after it.
  Interrompre();
  DesactiverControles();
  // A failure is told once: in the journal, and in a box with its reason.
  if (ParametresFTP(LOG, LOG.Passif != 0, IdFTP.Parametres)) {
    if (!IdFTP.Connecter()) {
      Journal(QString::fromStdString(IdFTP.Erreur().Texte));
      SignalerEchec(EchecConnexion, IdFTP.Erreur().Texte);
    }
  } else {
    Journal(Texte(EchecConnexion));
    SignalerEchec(EchecConnexion, "Vérifier vos paramètres de connexion.");
  }
  ActiverControles();
  // Called after a failure too: it then empties the table, so the copies of an earlier connection
  // do not stay on show.
  ListerFichiers();
}

// Puts the controls in line with the connection, the settings and the table, whatever their state
// before. The restore button needs a listed copy, not a selected one; BtnRestaurerMouseUp checks
// the selection itself.
void TFicheRestaure::ActiverControles() {
  ListeFichier->setEnabled(IdFTP.Connecte());
  BtnConnexion->setEnabled(ConnexionPermise());
  BtnRestaurer->setEnabled(Fichiers.Nombre() > 0);
}

void TFicheRestaure::DesactiverControles() {
  ListeFichier->setEnabled(false);
  BtnConnexion->setEnabled(false);
  BtnRestaurer->setEnabled(false);
}

void TFicheRestaure::ListerFichiers() {
  // The rows are dropped before the connection is tested, so without one the list ends up empty. A
  // pointer from FichierSelectionne must not be kept across this call.
  Fichiers.Vider();
  if (IdFTP.Connecte()) {
    // The connection file is written again (as after every visit).
    LOG.SetModifie(false);
    if (!ListerSauvegardes(IdFTP, DossierDistantSauvegarde(CFG.DossierSauvegarde), Fichiers)) {
      Journal(QString::fromStdString(IdFTP.Erreur().Texte));
      SignalerEchec("La liste des copies n'a pas pu être lue.", IdFTP.Erreur().Texte);
    }
  }
  ListeFichier->Actualiser(false);
  ActiverControles();
}

TFichierKOVA* TFicheRestaure::FichierSelectionne() const {
  if (ListeFichier->NombreLignesSelectionnees() == 0) return nullptr;
  // The cast relies on the list showing Fichiers, bound in the constructor; with single-line
  // selection, row 0 of the selection is all of it.
  return static_cast<TFichierKOVA*>(ListeFichier->ArticleLigne(ListeFichier->LigneSelection(0)));
}

const char* TFicheRestaure::DescriptionStatut(TStatutFTP S) {
  switch (S) {
    case hsResolving: return "TIdStatus = hsResolving : - A host name is being resolved for an IP address";
    case hsConnecting: return "TIdStatus = hsConnecting : - A connection is being opened";
    case hsConnected: return "TIdStatus = hsConnected : - A connection has been made";
    case hsDisconnecting: return "TIdStatus = hsDisconnecting : - The connection is being closed";
    case hsDisconnected: return "TIdStatus = hsDisconnected : - The connection has been closed";
    case hsStatusText: return "TIdStatus = hsStatusText : - The connection has generated an informational message";
    case ftpTransfer: return "TIdStatus = ftpTransfer";
    case ftpReady: return "TIdStatus = ftpReady";
    case ftpAborted: return "TIdStatus = ftpAborted";
  }
  return "Status inconnu...";
}

void TFicheRestaure::IdFTPStatus(TStatutFTP Statut, const std::string& T) {
  Journal(Texte(DescriptionStatut(Statut)));
  Journal(QString::fromStdString(T));
  // A connection closed outside a transfer updates the controls at once. During a download this is
  // left to BtnRestaurerMouseUp, which calls ActiverControles when the download returns.
  if (Statut == hsDisconnected && !Transfert) ActiverControles();
}

void TFicheRestaure::BtnRestaurerMouseUp() {
  const TFichierKOVA* fichier = FichierSelectionne();
  if (fichier == nullptr || Transfert) return;
  // "*Hotel.kov" is proposed as "Hotel.kov". A name made of "*" alone is kept, so the proposal is
  // not reduced to the bare folder.
  const std::string nom = fichier->NomDistant.size() > 1 && fichier->NomDistant[0] == '*'
                              ? fichier->NomDistant.substr(1)
                              : fichier->NomDistant;
  std::string chemin = DossierDonnees() + "Bases KOVA/" + nom;
  if (DemanderChemin && DemanderChemin(chemin)) {
    // The base is closed once a path is chosen, so cancelling leaves it open, and before the
    // download, whose target may be the file of that base.
    if (FermerBase) FermerBase();
    DesactiverControles();
    if (std::string raison; TelechargerSauvegarde(IdFTP, *fichier, chemin, &raison)) {
      CheminTelecharge = chemin;
    } else {
      // The window closes at once: the journal's line alone would go
      // unread.
      Journal(Texte(EchecTransfert));
      SignalerEchec(EchecTransfert, raison);
    }
  }
  ActiverControles();
  // The window closes after a download, a failure and a cancelled choice alike; CheminTelecharge
  // is set by the first alone.
  accept();
}

void TFicheRestaure::CBOuvrirMouseUp() { OuvrirALaFin = CBOuvrir->isChecked(); }

void TFicheRestaure::IdFTPWorkBegin(int64_t) {
  BtnValider->setEnabled(false);
  // From here closeEvent aborts instead of closing, and BtnRestaurerMouseUp refuses a second
  // download.
  Transfert = true;
  PanelJauge->setGeometry(0, 0, 0, PanelInfos->height());
  PanelInfos->show();
  PanelJauge->show();
}

// The width is the kilobytes received over those of the selected copy. For 500 KB and a panel of
// 300 pixels, 250000 bytes give 250 * 300 / 500 = 150. The cap matters near the end: 512000 bytes
// would give 307. Without a selected row, or with a size of zero that could not be divided by, the
// gauge is left alone.
void TFicheRestaure::IdFTPWork(int64_t Fait) {
  const TFichierKOVA* f = FichierSelectionne();
  if (f == nullptr || f->TailleKo <= 0) return;
  const int64_t largeur = (Fait / 1000) * PanelInfos->width() / f->TailleKo;
  PanelJauge->setGeometry(0, 0, static_cast<int>(std::min<int64_t>(largeur, PanelInfos->width())),
                          PanelInfos->height());
}

void TFicheRestaure::IdFTPWorkEnd() {
  BtnValider->setEnabled(true);
  Transfert = false;
  PanelInfos->hide();
}
