// The settings windows as the user sees them: each one shown with content
// and its picture taken (saved in KOVA_CAPTURES when set, for looking at).
#include <QTabWidget>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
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
    // The script is queued first because the window is modal: AfficherParametres returns once the
    // script has closed it. The captures by reference hold, since the script runs inside this turn
    // of the loop.
    ScripterModaux({[&](QWidget* M) {
      // The window takes its preferred size, then Traiter lets the layout and painting happen; a
      // picture taken earlier could show the old layout.
      M->resize(M->sizeHint());
      Traiter();
      Capturer(M, Pages[Page - 1]);
      qobject_cast<QDialog*>(M)->done(mrOK);
    }});
    AfficherParametres(31, Page);
  }
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "options.png");
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  OuvrirOptions();
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "a-propos.png");
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  AfficherAPropos();

  // Two sales booked today that wait for their deposit (arrivals within 30
  // days).
  TKOVABase& B = *Base();
  B.JoursAvantArrivee = 30;
  // Names are in Windows-1252: \xEE is the i with circumflex, and the escape ends there because t
  // is not a hexadecimal digit.
  const struct {
    const char* Nom;
    const char* Unite;
    TJour Arrivee;
    int Nuits;
  } Alertes[] = {{"DUPONT", "Chambre Lavande", EncoderDate(2026, 12, 20), 3},
                 {"MARTIN", "G\xEEte des Oliviers", EncoderDate(2026, 12, 28), 7}};
  for (const auto& A : Alertes) {
    THote* H = B.TableHote->CreerHote(A.Nom, "", 0);
    THebergement* U = B.TableHebergement->CreerHebergement(A.Unite, TVente::SansCouleur, 0, 2, 0);
    // A guest or unit that could not be made leaves V null, which the assertion reports before V
    // is used.
    TVente* V = H && U ? B.TableVente->CreerVente(H->Id, Aujourdhui(), 0) : nullptr;
    ASSERT_TRUE(V && V->Facture());
    // The last argument but one is the last night, not the departure: 3 nights from 20 December
    // end on the 22nd.
    ASSERT_NE(B.TableSejour->CreerSejour(V->Facture()->Id, A.Arrivee, A.Arrivee + A.Nuits - 1, U), nullptr);
  }
  // Fills AlertesAcompte; it must run after the sales are made and before the window is opened.
  B.TableVente->RechercherAlertesAcompte();
  ASSERT_EQ(B.TableVente->AlertesAcompte.size(), 2u);
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "alertes.png");
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  OuvrirListeAlerte();

  QImage Logo = ImageLogo(300, 200);
  ScripterModaux({[&](QWidget* M) {
    Traiter();
    Capturer(M, "selection-image.png");
    qobject_cast<QDialog*>(M)->done(mrAnnuler);
  }});
  SelectionnerImage(Logo, 30, 30, 0, 0);
}
