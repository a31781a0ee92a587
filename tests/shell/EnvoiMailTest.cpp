/*
 * Sends mails through EnvoyerMailConfigure to a local server and compares what arrived with what
 * was asked and what the user was told. The fixture fills CFG with complete settings that point at
 * a port without a server; Demarrer starts one and moves CFG to its port, and Envoyer wraps the
 * text in a stream for the call. Afterwards Serveur.Mails() gives the messages received,
 * Serveur.Journal() the server's log, and Messages and Patience the boxes and the waiting window.
 * Tests that loop over servers stop the old one, erase its folder and start the next, in that
 * order. The last test composes messages without any network.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "ServeursLocaux.h"
#include "model/ParametreCFG.h"
#include "shell/EnvoiMail.h"
#include "support/qt/SupportQt.h"

namespace {

const char* const CorpsRTF =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}\n"
    "{\\*\\generator Essai;}\\viewkind4\\uc1\\pard\\f0\\fs20 Bonjour, l'\\'e9t\\'e9 co\\'fbte 5 \\'80.\\par\n"
    "Ligne\\tab 2 \\u8364?\\par\n}";
// The line ends here come from \par; the newlines inside the RTF source count for nothing.
const char* const CorpsAttendu = "Bonjour, l'été coûte 5 €.\nLigne\t2 €\n";

// A configured installation and, when a test starts one, a mail server.
class EnvoiMail : public TestReseau {
protected:
  TParametreCFG CFG;
  // Parametres is the callback given to the send functions. It does no more than count, so a test
  // can tell that the settings were opened, and how often.
  int OuverturesParametres = 0;
  std::function<void()> Parametres = [this] { ++OuverturesParametres; };

  void SetUp() override {
    TestReseau::SetUp();
    TypeEnteteCourrier& e = CFG.EnteteCourrier;
    e.SetNomGerant(CP("Anne Dupré"));
    e.SetNom(CP("Les Tilleuls"));
    e.SetMail("contact@tilleuls.fr");
    e.SetAvecNomGerant(1);
    e.SetAvecNom(1);
    e.SetAvecMail(1);
    CFG.ServeurSMTP = "127.0.0.1";
    CFG.UtilisateurSMTP = "bob";
    CFG.MotDePasseSMTP = "s3cret";
    CFG.Authentification = 1;
    CFG.PortSMTP = 1;  // nobody listens there
  }
  // The server's port is known once it runs, so CFG is changed after the start. Call this before
  // Envoyer, or the mail goes to port 1.
  void Demarrer(const QStringList& Options) {
    DemarrerServeur("smtp", Options);
    CFG.PortSMTP = Serveur.Port;
  }

  // The last three flags put the letterhead lines above the text, send a second mail to the
  // sender's own address, and ask for a receipt. A null Pieces means no attachments.
  bool Envoyer(const std::string& A, const std::string& Objet, const std::string& Corps,
               const std::vector<std::string>* Pieces, bool Entete, bool Copie, bool Accuse) {
    TFluxMemoire flux(Corps.data(), Corps.size());
    flux.SetPosition(flux.Taille());  // read from its start whatever its position
    return EnvoyerMailConfigure(CFG, A, Objet, flux, Pieces, Entete, Copie, Accuse, Parametres);
  }

  // Walks the [name, value] pairs and returns the first match. Case is ignored, as header names
  // allow. "<absent>" keeps a missing header apart from one that is there but empty.
  static std::string EnTete(const QJsonObject& Mail, const QString& Nom) {
    for (const QJsonValue& v : Mail["entetes"].toArray())
      if (v.toArray()[0].toString().compare(Nom, Qt::CaseInsensitive) == 0)
        return v.toArray()[1].toString().toStdString();
    return "<absent>";
  }
  // Mail lines end with CR LF; the CR is dropped so that expected texts can be written with plain
  // newlines.
  static std::string Texte(const QJsonObject& Mail, const char* Cle) {
    return Mail[Cle].toString().remove('\r').toStdString();
  }
};

TEST_F(EnvoiMail, PiecesJointesEtCopieArriventSousTLSAvecLeurAccuseDeReception) {
  Demarrer({"--tls", "starttls", "--auth", "bob:s3cret"});
  const std::string a = Dossier + "Facture 12.pdf", b = Dossier + "Réservation été.txt";
  EcrireTout(a, std::string(3000, '\x01') + "%PDF");
  // The CR LF must arrive as it is: 5 letters and 2 line-end bytes make the 7 expected below. A
  // conversion of line ends would change that size.
  EcrireTout(b, "ligne\r\n");
  const std::vector<std::string> pieces{a, b};

  // The second name holds a comma inside its quotes, which must not cut the list: two recipients
  // are expected, not three.
  ASSERT_TRUE(Envoyer(CP("Jean Martin <jean@exemple.fr>, \"Dupont, Léa\" <lea@exemple.fr>"), CP("Séjour d'été — août"),
                      CorpsRTF, &pieces, true, true, true));
  // The text after << is evaluated when the check fails, that is when there is at least one box,
  // so index 0 exists then.
  EXPECT_TRUE(Messages.Boites.empty()) << Messages.Textes()[0];
  EXPECT_EQ(Patience.Titres, std::vector<std::string>{"Traitement en cours"});
  EXPECT_FALSE(Patience.Visible);

  const auto mails = Serveur.Mails();
  // Two mails for one call: the message first, then the copy. The size is asserted because m and c
  // below refer to elements of this vector.
  ASSERT_EQ(mails.size(), 2u);
  const QJsonObject& m = mails[0];
  EXPECT_TRUE(m["tls"].toBool());
  EXPECT_TRUE(m["authentifie"].toBool());
  EXPECT_EQ(m["expediteur"].toString(), "contact@tilleuls.fr");
  EXPECT_EQ(m["destinataires"].toArray(), (QJsonArray{"jean@exemple.fr", "lea@exemple.fr"}));
  EXPECT_EQ(Texte(m, "objet"), Cp1252VersUtf8(CP("Séjour d'été — août")));
  EXPECT_EQ(Texte(m, "de"), "Anne Dupré <contact@tilleuls.fr>");
  EXPECT_EQ(Texte(m, "a"), "Jean Martin <jean@exemple.fr>, Dupont, Léa <lea@exemple.fr>");
  EXPECT_EQ(m["charset"].toString(), "utf-8");
  // The letterhead gives its three lines, then a line with a single space separates it from the
  // text.
  EXPECT_EQ(Texte(m, "corps"), std::string("Anne Dupré\nLes Tilleuls\ncontact@tilleuls.fr\n \n") + CorpsAttendu);
  EXPECT_EQ(EnTete(m, "X-Priority"), "1");
  EXPECT_EQ(EnTete(m, "X-Mailer"), "KOVA V5 5.1");
  EXPECT_EQ(EnTete(m, "Reply-To"), "contact@tilleuls.fr");
  EXPECT_EQ(EnTete(m, "Disposition-Notification-To"), "<contact@tilleuls.fr>");
  // A literal date can be expected because the clock is fixed. The search stops before the time
  // zone, which depends on the machine.
  EXPECT_NE(EnTete(m, "Date").find("12 Dec 2026 10:00:00"), std::string::npos);
  const QJsonArray p = m["pieces"].toArray();
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0].toObject()["nom"].toString(), "Facture 12.pdf");
  EXPECT_EQ(p[0].toObject()["taille"].toInt(), 3004);
  EXPECT_EQ(p[1].toObject()["nom"].toString(), "Réservation été.txt");
  EXPECT_EQ(p[1].toObject()["taille"].toInt(), 7);

  const QJsonObject& c = mails[1];
  EXPECT_TRUE(c["tls"].toBool());
  EXPECT_EQ(c["destinataires"].toArray(), QJsonArray{"contact@tilleuls.fr"});
  // The copy is recognised by its prefix. It keeps the text, the letterhead and the receipt
  // request, but carries no attachment.
  EXPECT_EQ(Texte(c, "objet"), "Copie de : " + Cp1252VersUtf8(CP("Séjour d'été — août")));
  EXPECT_TRUE(c["pieces"].toArray().isEmpty());
  EXPECT_EQ(Texte(c, "corps"), Texte(m, "corps"));
  EXPECT_EQ(EnTete(c, "Disposition-Notification-To"), "<contact@tilleuls.fr>");
  // Covers the copy's delivery too: one session in clear would leave tls=False in the log.
  EXPECT_EQ(Serveur.Journal().find("tls=False"), std::string::npos) << Serveur.Journal();
}

TEST_F(EnvoiMail, TLSImpliciteEtCourrierSansAuthentification) {
  struct Cas {
    const char* Nom;
    QStringList Options;
    const char* Serveur;
    uint8_t Auth;
    bool TLS;
  };
  const Cas cas[] = {
      {"implicite", {"--tls", "implicite", "--auth", "bob:s3cret"}, "smtps://127.0.0.1", 1, true},
      {"sans authentification, STARTTLS offert", {"--tls", "starttls"}, "127.0.0.1", 0, true},
      {"sans authentification, serveur en clair", {}, "127.0.0.1", 0, false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    Serveur.Arreter();
    // Erasing the folder between the stop and the new start leaves Mails() with this case's
    // message alone, hence the count of 1 below.
    std::filesystem::remove_all(Dossier + "serveur/");
    Demarrer(k.Options);
    CFG.ServeurSMTP = k.Serveur;
    CFG.Authentification = k.Auth;
    ASSERT_TRUE(Envoyer("jean@exemple.fr", "Essai", "Texte simple", nullptr, false, false, false))
        << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
    const auto mails = Serveur.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["tls"].toBool(), k.TLS);
    EXPECT_EQ(Texte(mails[0], "corps"), "Texte simple\n");
    EXPECT_EQ(EnTete(mails[0], "Disposition-Notification-To"), "<absent>");
  }
}

// The password may leave once a verified TLS session stands. One server here accepts a login in
// clear, the other shows a certificate that cannot be verified; both attempts must end before
// authentication starts.
TEST_F(EnvoiMail, LeMotDePasseNePartJamaisEnClair) {
  struct Cas {
    const char* Nom;
    QStringList Options;
    const char* Attendu;
  };
  const Cas cas[] = {
      {"serveur sans TLS",
       {"--auth", "bob:s3cret", "--auth-sans-tls"},
       "Le serveur ne propose pas de connexion sécurisée : aucun mot de passe ne lui a été envoyé."},
      {"certificat inconnu",
       {"--tls", "starttls", "--auth", "bob:s3cret", "--autre-ca"},
       "Le certificat du serveur n'a pas pu être vérifié : la connexion a été interrompue."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    Serveur.Arreter();
    std::filesystem::remove_all(Dossier + "serveur/");
    Messages.Vider();
    Demarrer(k.Options);
    EXPECT_FALSE(Envoyer("jean@exemple.fr", "Essai", "Texte", nullptr, false, false, false));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{k.Attendu});
    EXPECT_TRUE(Serveur.Mails().empty());
    // The box tells what the user was told; the log proves that no AUTH command reached the
    // server.
    EXPECT_EQ(Serveur.Journal().find("AUTH"), std::string::npos) << Serveur.Journal();
  }
}

TEST_F(EnvoiMail, UnEchecRendFauxEtLaCopiePartQuandMeme) {
  Demarrer({"--tls", "starttls", "--auth", "bob:s3cret", "--refuser", "jean@exemple.fr"});
  EXPECT_FALSE(Envoyer("jean@exemple.fr", "Refus", "Texte", nullptr, false, true, false));
  ASSERT_EQ(Messages.Boites.size(), 1u);
  EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
  // rfind from position 0 tests the beginning of the text; the server's answer that follows is
  // left free.
  EXPECT_EQ(Messages.Boites[0].Texte.rfind("Le serveur de messagerie a refusé un destinataire", 0), 0u)
      << Messages.Boites[0].Texte;
  const auto mails = Serveur.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(Texte(mails[0], "objet"), "Copie de : Refus");
  // Without the receipt flag neither message asks for one.
  EXPECT_EQ(EnTete(mails[0], "Disposition-Notification-To"), "<absent>");
  EXPECT_FALSE(Patience.Visible);

  // A file to attach that cannot be read: that message fails, not the copy.
  Messages.Vider();
  const std::vector<std::string> absente{Dossier + "absente.pdf"};
  EXPECT_FALSE(Envoyer("paul@exemple.fr", "Piece", "Texte", &absente, false, true, false));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Le fichier joint est illisible : " + Dossier + "absente.pdf"});
  // The server was not restarted, so the count adds up: one copy from the first call and one from
  // this call.
  EXPECT_EQ(Serveur.Mails().size(), 2u);
}

// A server nobody answers on is not tried again for the copy: one box
// says why, once.
TEST_F(EnvoiMail, ServeurInjoignableUneBoitePourLeMessageEtSaCopie) {
  // No Demarrer here: CFG still holds the port 1 of SetUp. The copy is asked for, to show that it
  // adds no second box.
  EXPECT_FALSE(Envoyer("jean@exemple.fr", "Essai", "Texte", nullptr, false, true, false));
  const std::string refus =
      "Echec de la connexion.\nLe serveur 127.0.0.1 (port 1) refuse la connexion : aucun service de ce genre n'y "
      "répond sur ce port.";
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{refus});
  EXPECT_FALSE(Patience.Visible);
}

// Each way a server can fail a message is told with its reason, and
// nothing is taken as sent.
TEST_F(EnvoiMail, ChaqueEchecDitSaRaison) {
  struct Cas {
    const char* Nom;
    QString Genre;  // empty: no server at all
    QStringList Options;
    const char* Hote;
    std::string Attendu;
  };
  // The .invalid domain is reserved and never resolves, which gives a failure by name on any
  // machine. The @ in an expected text marks the place of a port that is not known before the
  // server runs.
  const Cas cas[] = {
      {"nom introuvable", "", {}, "serveur.introuvable.invalid",
       "Echec de la connexion.\nLe serveur serveur.introuvable.invalid est introuvable : vérifiez son nom dans vos "
       "paramètres et l'accès de cet ordinateur à Internet."},
      {"serveur muet", "muet", {}, "127.0.0.1", "Echec de la connexion.\nLe serveur 127.0.0.1 (port @) ne répond pas."},
      {"destinataire refusé", "smtp", {"--tls", "starttls", "--auth", "bob:s3cret", "--refuser", "jean@exemple.fr"},
       "127.0.0.1", "Le serveur de messagerie a refusé un destinataire (réponse 550 du serveur)."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    Serveur.Arreter();
    // Done while the server is stopped, so that the Mails() check below cannot find a message left
    // by an earlier case.
    std::filesystem::remove_all(Dossier + "serveur/");
    Messages.Vider();
    CFG.PortSMTP = 25;
    if (!k.Genre.isEmpty()) {
      DemarrerServeur(k.Genre, k.Options);
      CFG.PortSMTP = Serveur.Port;
    }
    CFG.ServeurSMTP = k.Hote;
    std::string attendu = k.Attendu;
    // Puts the real port in: with a server on port 40123, "(port @)" becomes "(port 40123)". Texts
    // without @ are left as they are.
    if (const size_t p = attendu.find('@'); p != std::string::npos)
      attendu.replace(p, 1, std::to_string(Serveur.Port));
    EXPECT_FALSE(Envoyer("jean@exemple.fr", "Essai", "Texte", nullptr, false, false, false));
    ASSERT_EQ(Messages.Boites.size(), 1u);
    EXPECT_EQ(Messages.Boites[0].Texte, attendu);
    EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
    if (!k.Genre.isEmpty()) {
      EXPECT_TRUE(Serveur.Mails().empty());
    }
  }
}

TEST_F(EnvoiMail, ParametresManquants) {
  struct Cas {
    const char* Nom;
    std::function<void(TParametreCFG&)> Regler;
    std::string Attendu;
  };
  // The common beginning. The end depends on the authentication: the password is named among the
  // missing settings when it is switched on, and left out when it is off.
  const std::string incomplet =
      "Vos paramètres de messagerie sont incorrects ou incomplets. Ils doivent comprendre le "
      "nom de votre serveur SMTP, le nom de votre compte ou d'utilisateur, ";
  // Each row takes one thing away from complete settings. A value made of spaces counts as empty,
  // as the address and server rows show.
  const Cas cas[] = {
      {"sans adresse", [](TParametreCFG& C) { C.EnteteCourrier.SetMail("  "); },
       "Vous devez saisir votre adresse email pour envoyer un mail.\nElle se saisit dans Les paramètres › "
       "Identité (EMail) ou Les paramètres › Messagerie."},
      {"authentification sans mot de passe", [](TParametreCFG& C) { C.MotDePasseSMTP.clear(); },
       incomplet + "votre mot de passe et un numéro de port SMTP différent de 0."},
      {"sans serveur", [](TParametreCFG& C) { C.ServeurSMTP = " "; },
       incomplet + "votre mot de passe et un numéro de port SMTP différent de 0."},
      {"sans authentification, sans utilisateur",
       [](TParametreCFG& C) {
         C.Authentification = 0;
         C.UtilisateurSMTP.clear();
       },
       incomplet + "et un numéro de port SMTP différent de 0."},
      {"port 0", [](TParametreCFG& C) { C.PortSMTP = 0; },
       incomplet + "votre mot de passe et un numéro de port SMTP différent de 0."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    // New settings for every case, so that what one row removes does not stay missing in the next.
    // The fields are copied one by one from the fixture's complete set, and the port is made
    // non-zero before Regler changes it.
    TParametreCFG cfg;
    cfg.EnteteCourrier = CFG.EnteteCourrier;
    cfg.ServeurSMTP = CFG.ServeurSMTP;
    cfg.UtilisateurSMTP = CFG.UtilisateurSMTP;
    cfg.MotDePasseSMTP = CFG.MotDePasseSMTP;
    cfg.Authentification = CFG.Authentification;
    cfg.PortSMTP = 25;
    k.Regler(cfg);
    Messages.Vider();
    OuverturesParametres = 0;
    TFluxMemoire corps;
    EXPECT_FALSE(
        EnvoyerMailConfigure(cfg, "jean@exemple.fr", "Objet", corps, nullptr, false, false, false, Parametres));
    ASSERT_EQ(Messages.Boites.size(), 1u);
    EXPECT_EQ(Messages.Boites[0].Texte, k.Attendu);
    EXPECT_EQ(Messages.Boites[0].Type, mtAvertissement);
    EXPECT_EQ(OuverturesParametres, 1);
    // The settings are checked before the waiting window opens, so a refused send shows no sign of
    // work in progress.
    EXPECT_TRUE(Patience.Titres.empty());
  }
}

// A line break inside a subject or an address would end that header line and let the rest stand as
// a header of its own, so such a text is refused, not cleaned up.
TEST_F(EnvoiMail, TexteQuiInjecteraitDesEnTetesRefuseAvantToutEnvoi) {
  Demarrer({"--tls", "starttls", "--auth", "bob:s3cret"});
  struct Cas {
    const char* A;
    const char* Objet;
    const char* Attendu;
  };
  const Cas cas[] = {
      {"jean@exemple.fr", "Objet\r\nBcc: espion@exemple.fr",
       "L'objet du mail ne peut pas contenir de retour à la ligne."},
      {"jean@exemple.fr\r\nBcc: espion@exemple.fr", "Objet",
       "Adresse électronique invalide : jean@exemple.fr\r\nBcc: espion@exemple.fr"},
      {"Jean\r\n <jean@exemple.fr>", "Objet", "Adresse électronique invalide : Jean\r\n <jean@exemple.fr>"},
      {"jean@exemple.fr>, x", "Objet", "Adresse électronique invalide : jean@exemple.fr>"},
      {" ; ", "Objet", "Adresse électronique invalide :  ; "},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.A);
    Messages.Vider();
    EXPECT_FALSE(Envoyer(k.A, k.Objet, "Texte", nullptr, false, true, false));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{k.Attendu});
  }
  EXPECT_TRUE(Serveur.Mails().empty());
  // An empty log means the server was not even connected to, neither for the message nor for the
  // copy that was asked.
  EXPECT_TRUE(Serveur.Journal().empty());
}

TEST_F(EnvoiMail, MailDEssai) {
  Demarrer({"--tls", "starttls", "--auth", "bob:s3cret"});
  // The trial mail takes no recipient: it goes to the letterhead's own address, so a full
  // configuration is all it needs.
  ASSERT_TRUE(EnvoyerMailEssai(CFG, Parametres));
  const auto mails = Serveur.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0]["destinataires"].toArray(), QJsonArray{"contact@tilleuls.fr"});
  EXPECT_EQ(Texte(mails[0], "objet"), "KOVA : essai mail");
  EXPECT_EQ(Texte(mails[0], "corps"), "Essai mail concluant !\n");
  EXPECT_TRUE(mails[0]["pieces"].toArray().isEmpty());
  EXPECT_EQ(EnTete(mails[0], "Disposition-Notification-To"), "<absent>");
}

TEST_F(EnvoiMail, CorpsEtPiecesJointes) {
  // The last \par leaves no line end in the plain text. CorpsAttendu is the text as it arrives,
  // with the newline that sending adds.
  EXPECT_EQ(TexteBrutCorps(CorpsRTF) + "\n", CorpsAttendu);
  // CR LF and a CR alone both become one newline, and the byte \x80 is read as Windows-1252,
  // giving the euro sign.
  EXPECT_EQ(TexteBrutCorps("Ligne 1\r\nLigne 2 \x80\rfin"), "Ligne 1\nLigne 2 €\nfin");
  EXPECT_EQ(TexteBrutCorps(CP("Prix : 5 €\r\nfin")), "Prix : 5 €\nfin");
  EXPECT_EQ(TexteBrutCorps("{\\rtf1{\\*\\unknown caché}Vu\\par}"), "Vu");

  // An empty attachment list and none at all make the same message.
  TypeEnteteCourrier e;
  e.SetMail("moi@ici.fr");
  TMessageMail m1, m2;
  std::string erreur;
  const std::vector<std::string> vide;
  ASSERT_TRUE(ComposerMail(e, "a@b.fr", "O", "T", &vide, false, false, 0, m1, erreur));
  ASSERT_TRUE(ComposerMail(e, "a@b.fr", "O", "T", nullptr, false, false, 0, m2, erreur));
  EXPECT_EQ(m1.PiecesJointes, m2.PiecesJointes);
  EXPECT_EQ(m1.Corps, "T");
  // Each attachment goes with the type of its name; the copy carries none.
  const std::vector<std::string> pieces{"/d/Facture 12.pdf", "/d/plan.JPG", "/d/notes"};
  ASSERT_TRUE(ComposerMail(e, "a@b.fr", "O", "T", &pieces, false, false, 0, m1, erreur));
  // The extension is matched without regard to case (.JPG gives image/jpeg). A name without
  // extension gets the general binary type.
  EXPECT_EQ(m1.PiecesJointes, (std::vector<TPieceJointe>{{"/d/Facture 12.pdf", "application/pdf"},
                                                         {"/d/plan.JPG", "image/jpeg"},
                                                         {"/d/notes", "application/octet-stream"}}));
  ASSERT_TRUE(ComposerMail(e, "a@b.fr", "O", "T", &pieces, true, false, 0, m2, erreur));
  EXPECT_TRUE(m2.PiecesJointes.empty());
}

}  // namespace
