// The settings windows as the user sees them: each one shown with content
// and its picture taken (saved in KOVA_CAPTURES when set, for looking at).
#include <QTabWidget>

#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "model/KOVABase.h"
#include "shell/APropos.h"
#include "shell/FicheOptions.h"
#include "shell/FicheParametres.h"
#include "shell/ListeAlerte.h"

namespace {

class Fenetres : public TestReglages {};

}  // namespace

TEST_F(Fenetres, ImagesDesFenetresDeReglage) {
  CreerFichier();
  RemplirMaison();
  CFG().ServeurSMTP = "smtp.exemple.fr";
  CFG().UtilisateurSMTP = "mas";
  CFG().Authentification = 1;
  CFG().MotDePasseSMTP = "secret";
  const char* Pages[] = {"parametres-identite.png", "parametres-entete.png", "parametres-messagerie.png",
                         "parametres-sauvegarde.png"};
  for (int Page = 1; Page <= 4; ++Page) {
    ScripterModaux({[&](QWidget* M) {
      M->resize(M->sizeHint());
      Traiter();
      Capturer(M, Pages[Page - 1]);
      qobject_cast<QDialog*>(M)->done(mrOK);
    }});
    ServicesEcrans().AfficherParametres(31, Page);
  }
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "options.png");
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  ServicesEcrans().OuvrirOptions();
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "a-propos.png");
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  ServicesEcrans().AfficherAPropos();

  ServicesEcrans().AlertesAcompte = [](TKOVABase&) {
    return std::vector<TLigneAlerte>{{4, "DUPONT Jean", 46100, 46220, "Chambre Lavande, 3 nuits"},
                                     {9, "MARTIN Sophie", 46150, 46230, "G\xEEte des Oliviers, 7 nuits"}};
  };
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "alertes.png");
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  ServicesEcrans().OuvrirListeAlerte();

  QImage Logo = ImageLogo(300, 200);
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "selection-image.png");
    qobject_cast<QDialog*>(M)->done(mrAnnuler);
  }});
  SelectionnerImage(Logo, 30, 30, 0, 0);
}
