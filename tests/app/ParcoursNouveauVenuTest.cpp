// A newcomer's path on the program's real windows, driven only with the
// mouse and the keyboard, on a screen of 1366 x 768 and one of 1920 x 1080:
// from a new file to a paid invoice with the house's name and address typed
// when it is validated, its PDF, the file saved and opened again by a new
// main window, then a letter model written and the booking's confirmation
// letter printed from it as PDF. The model is only read, to check what each
// step left. Every
// click, double click, drag, typed text and key counts as one action, and
// so does every box the user must answer; the whole path stays short.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <ranges>
#include <string>
#include <vector>

#include "SupportApp.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "accounting/Comptabilite.h"
#include "exchange/AffichageCourrier.h"
#include "exchange/Echanges.h"
#include "exchange/ListeCourrier.h"
#include "exchange/QRCourrier.h"
#include "exchange/SelectionSejourSuivi.h"
#include "model/Courrier.h"
#include "model/EnteteCourrier.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/SuiviSejour.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/LignePlanning.h"
#include "planning/Planning.h"
#include "planning/SaisieHote.h"
#include "planning/SelectionSejour.h"
#include "planning/SelectionSejourRepas.h"
#include "sales/Ventes.h"
#include "sales/articles/AffRepasSupplement.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/reglement/DetailVentePaiement.h"
#include "sales/reglement/ListePaiement.h"
#include "sales/reglement/SaisiePaiement.h"
#include "sales/tarifs/CompositionTarif.h"
#include "sales/tarifs/SaisieComposantTarif.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/Accueil.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/FicheMenu.h"
#include "shell/FicheParametres.h"
#include "shell/PagesVente.h"
#include "shell/Vues.h"
#include "shell/Zones.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

class ParcoursNouveauVenu : public TestProgramme, public ::testing::WithParamInterface<QSize> {
protected:
  void SetUp() override {
    TestQt::SetUp();
    InstallerVues(InstallerEcransDuProgramme);
    // The help folder beside the program, as installed.
    QDir().mkpath(QString::fromStdString(Dossier + "KOVA.chm"));
    OuvrirFenetre();
    QDir().mkpath(QString::fromStdString(Dossier + "sortie"));
    Pdf = QString::fromStdString(Dossier + "sortie/Facture.pdf");
  }

  // The main window as the program makes and shows it.
  void OuvrirFenetre() {
    Adopter(MontrerFichesProgramme(GetParam()));
    Mere->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Mere));
    Traiter();
  }

  // The program's loop runs its idle pass whenever its queue empties, so the
  // commands the user can reach are those the idle pass left enabled.
  void Traiter() {
    TestShell::Traiter();
    if (TFicheMenu* M = TFicheMenu::Instance()) M->ApplicationIdle();
    TestShell::Traiter();
  }

  // --- the user's actions, each counted -----------------------------------------------------------------

  void Clic(QWidget* W) {
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(W->isVisible() && W->isEnabled()) << W->objectName().toStdString();
    ++Actions;
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
  void Frappe(QWidget* W, const QString& Texte) {
    // A click into the field unless it has the focus already.
    Actions += W->hasFocus() ? 1 : 2;
    W->setFocus();
    if (auto* E = qobject_cast<QLineEdit*>(W)) E->selectAll();
    // Accented letters as a French keyboard sends them: a key with its text.
    for (const QChar C : Texte)
      if (C.unicode() < 128)
        QTest::keyClick(W, C.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, W, Qt::Key_unknown, QString(C), Qt::NoModifier);
    Traiter();
  }
  // A key where the user's key goes: the focused widget of W's window.
  void Touche(QWidget* W, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
    ++Actions;
    QWidget* Cible = W;
    if (QWidget* F = QApplication::focusWidget(); F && F->window() == W->window()) Cible = F;
    QTest::keyClick(Cible, K, M);
    Traiter();
  }
  QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) const {
    return L->RectangleCellule(TCellule{Colonne, Ligne}).center();
  }
  void DoubleClicCellule(TKOVAListe* L, int Colonne, int Ligne) {
    ++Actions;
    const QPoint P = Centre(L, Colonne, Ligne);
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P);
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, P);
    AttendreFinEditions(L);
    Traiter();
  }
  void ClicCellule(TKOVAListe* L, int Colonne, int Ligne) {
    ++Actions;
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, Colonne, Ligne));
    Traiter();
  }

  // The visible, enabled button whose caption or tip holds Texte, under W.
  static QAbstractButton* Bouton(QWidget* W, const QString& Texte) {
    for (QAbstractButton* B : W->findChildren<QAbstractButton*>())
      if (B->isVisible() && B->isEnabled() &&
          (B->text().contains(Texte, Qt::CaseInsensitive) || B->toolTip().contains(Texte, Qt::CaseInsensitive)))
        return B;
    return nullptr;
  }
  // What the user sees to click under W, for the failure's message.
  static std::string Boutons(QWidget* W) {
    std::string S;
    for (QAbstractButton* B : W->findChildren<QAbstractButton*>())
      if (B->isVisible())
        S += "[" + B->objectName().toStdString() + " '" + B->text().toStdString() + "' '" +
             B->toolTip().toStdString() + (B->isEnabled() ? "'] " : "' off] ");
    return S;
  }

  // The path's sale, read from the model.
  const TVente* VenteDuParcours() const {
    const TKOVABase* B = Base();
    return B && B->TableVente->Nombre() == 1 ? static_cast<const TVente*>(B->TableVente->Articles[0]) : nullptr;
  }

  // Total of the user's actions: those made and the boxes answered.
  int Total() const { return Actions + static_cast<int>(Messages.Boites.size()); }

  void Capturer(const char* Nom) {
    if (const QByteArray D = qgetenv("KOVA_CAPTURE_PARCOURS"); !D.isEmpty()) {
      // The window in front: the dialog open, else the main window.
      QWidget* W = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : Mere;
      W->grab().save(QString::fromLocal8Bit(D) + "/" + QString::fromUtf8(Nom) + ".png");
    }
  }

  // The tariff dialog that Ouvrir opens: a line added with its gross
  // amount, "Valider" in the line's dialog, then in the tariff's.
  void SaisirPrix(const std::function<void()>& Ouvrir, const QString& Montant) {
    bool Tarif = false, Ligne = false;
    ScripterModaux({ModalDe<TFicheSaisieTarif>([&](TFicheSaisieTarif* T) {
      Tarif = true;
      ScripterModaux({ModalDe<TFicheSaisieComposantTarif>([&](TFicheSaisieComposantTarif* C) {
        Ligne = true;
        Frappe(C->EditMontantBrut, Montant);
        Clic(C->BtnValider);
      })}, Delai);
      Clic(T->FicheComposition->BtnAjouter);
      Clic(T->BtnValider);
    })}, Delai);
    Ouvrir();
    EXPECT_TRUE(Tarif) << "no tariff dialog";
    EXPECT_TRUE(Ligne) << "no tariff line dialog";
  }

  // An item of a drop-down list: a click opens it, a click on the item;
  // nothing when the list already shows it.
  void Choisir(QComboBox* C, const QString& Texte) {
    if (C->currentText() == Texte) return;
    const int i = C->findText(Texte);
    ASSERT_GE(i, 0) << Texte.toStdString();
    Clic(C);
    QAbstractItemView* V = C->view();
    ASSERT_TRUE(V->isVisible()) << "the list did not open";
    ++Actions;
    QTest::mouseClick(V->viewport(), Qt::LeftButton, Qt::NoModifier, V->visualRect(V->model()->index(i, 0)).center());
    Traiter();
    EXPECT_EQ(C->currentText(), Texte);
  }

  // A command of the main window's menu bar: a click on the menu's title,
  // a click on the command.
  void CommandeMenu(const QString& Titre, const QString& Commande) {
    QMenuBar* Barre = Mere->findChild<QMenuBar*>();
    ASSERT_NE(Barre, nullptr);
    QAction* Entete = nullptr;
    for (QAction* A : Barre->actions())
      if (A->text().remove(QLatin1Char('&')) == Titre) Entete = A;
    ASSERT_NE(Entete, nullptr) << Titre.toStdString();
    ++Actions;
    QTest::mouseClick(Barre, Qt::LeftButton, Qt::NoModifier, Barre->actionGeometry(Entete).center());
    Traiter();
    QMenu* Deroule = Entete->menu();
    ASSERT_TRUE(Deroule && Deroule->isVisible()) << "the menu did not open";
    QAction* Cible = nullptr;
    for (QAction* A : Deroule->actions())
      if (A->text().remove(QLatin1Char('&')) == Commande) Cible = A;
    ASSERT_NE(Cible, nullptr) << Commande.toStdString();
    ASSERT_TRUE(Cible->isEnabled()) << Commande.toStdString() << " is disabled";
    ++Actions;
    QTest::mouseClick(Deroule, Qt::LeftButton, Qt::NoModifier, Deroule->actionGeometry(Cible).center());
    Traiter();
  }

  // In the sale editor: the meals booked, the balance paid by cheque, the
  // invoice validated and exported as PDF, "Valider".
  void Dans(TFicheSelectionSejour* E) {
    // The stay just dragged is not yet confirmed; the payment confirms it.
    ASSERT_EQ(Base()->TableSejour->Nombre(), 1);
    const TSejour* Sejour = static_cast<const TSejour*>(Base()->TableSejour->Articles[0]);
    EXPECT_EQ(Sejour->Confirme, 0);
    Clic(E->BtnRepas);
    TFicheSelectionSejourRepas* Repas = FicheSelectionSejourRepas();
    ASSERT_NE(Repas, nullptr);
    Clic(Repas->BtnReserver);
    EtapeEditeur("repas");
    // Three nights at 80,00 and two adult meals a day at 15,00.
    ASSERT_NE(VenteDuParcours(), nullptr);
    EXPECT_EQ(VenteDuParcours()->TotalDu(), 3 * 8000 + 3 * 2 * 1500);

    Clic(E->BtnCaisse);
    TFrameListePaiement* Caisse = nullptr;
    for (TFrameListePaiement* L : E->findChildren<TFrameListePaiement*>())
      if (L->isVisible()) Caisse = L;
    ASSERT_NE(Caisse, nullptr) << Boutons(E);
    bool Paiement = false;
    ScripterModaux({ModalDe<TFicheSaisiePaiement>([&](TFicheSaisiePaiement* P) {
      Paiement = true;
      // The balance is offered.
      EXPECT_EQ(P->EditMontantBrut->text(), QStringLiteral("330,00"));
      Choisir(P->CBNature, QStringLiteral("Chèque"));
      Clic(P->BtnValider);
    })}, Delai);
    Clic(Caisse->BtnAjouterPaiement);
    ASSERT_TRUE(Paiement);
    EXPECT_EQ(VenteDuParcours()->Solde(), 0);
    EXPECT_EQ(Sejour->Confirme, 1);
    EtapeEditeur("paiement");

    Clic(E->BtnFacture);
    // The page's form lends its main panel to the editor.
    auto* Facture = PageAffichee<TFrameAffichageFacture>(PagesVente().FactureUnique);
    ASSERT_NE(Facture, nullptr) << Boutons(E);
    // The payment made it an invoice: "Valider la facture".
    EXPECT_EQ(Facture->BtnValider->Legende(), QStringLiteral("Valider la facture"));
    // Validating the first invoice leads to the house's name and address,
    // which the invoice prints in its letterhead.
    bool Identite = false;
    ScripterModaux({ModalDe<TFicheParametres>([&](TFicheParametres* P) {
      Identite = true;
      ASSERT_NE(P->FicheIdentite, nullptr) << "not on the Identité tab";
      Frappe(P->FicheIdentite->EditNom, QString::fromUtf8("Gîte des Roches"));
      Frappe(P->FicheIdentite->EditAdresse, QStringLiteral("3 chemin des Roches"));
      Frappe(P->FicheIdentite->EditCP, QStringLiteral("19000"));
      Frappe(P->FicheIdentite->EditVille, QStringLiteral("Tulle"));
      Clic(P->BtnFermer);
    })}, Delai);
    Clic(Facture->BtnValider);
    EXPECT_TRUE(Identite);
    EXPECT_EQ(Mere->GetEnteteCourrier()->Nom, CP("Gîte des Roches"));
    EXPECT_EQ(Mere->GetEnteteCourrier()->Ville, "Tulle");
    EXPECT_EQ(VenteDuParcours()->Facture()->Numero, 1);
    EXPECT_EQ(VenteDuParcours()->Facture()->Validee(), 1);
    EtapeEditeur("facture validee");
    bool Export = false;
    ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
      Export = true;
      Actions += 2;  // the name typed, Enter
      ChoisirFichier(D, Pdf.toStdString());
    })}, Delai);
    // Validating shows the page again, on a new form.
    Facture = PageAffichee<TFrameAffichageFacture>(PagesVente().FactureUnique);
    ASSERT_NE(Facture, nullptr);
    Clic(Facture->BtnExportPDF);
    ASSERT_TRUE(Export);
    EtapeEditeur("pdf");
    Clic(E->BtnValider);
  }

  QString Pdf;
  std::function<void(const char*)> EtapeEditeur = [](const char*) {};
  // A window the path expects shows at once; a missing one fails fast.
  static constexpr int Delai = 8000;
  int Actions = 0;
};

TEST_P(ParcoursNouveauVenu, DuNouveauFichierALaFacturePayee) {
  std::vector<std::string> Etapes;
  const auto Etape = [&](const char* Nom) {
    Etapes.push_back(std::string(Nom) + " (" + std::to_string(Total()) + ")");
    Capturer(Nom);
  };
  EtapeEditeur = Etape;

  // 1. A new file: Ctrl+N, the first invoice number as offered.
  ScripterModaux({ModalDe<TFicheSaisieEntier>([&](TFicheSaisieEntier* M) { Touche(M, Qt::Key_Return); })}, Delai);
  Touche(Mere, Qt::Key_N, Qt::ControlModifier);
  ASSERT_NE(Base(), nullptr) << "no new file";
  Etape("nouveau fichier");

  // 2. The unit "Chambre 1": "Ajouter" in the units list, its name, "Valider".
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  ASSERT_NE(Barre, nullptr);
  // A new file opens on the resources; the user goes there otherwise.
  if (!EcranVue<TFicheListeHebergement>(30100000) || !EcranVue<TFicheListeHebergement>(30100000)->isVisible())
    Clic(Barre->BtnRessource);
  TFicheListeHebergement* Liste = EcranVue<TFicheListeHebergement>(30100000);
  ASSERT_NE(Liste, nullptr) << "the units list is not what the resources show first";
  bool Editeur = false;
  ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* E) {
    Editeur = true;
    Frappe(E->FicheLibelle->EditLibelle, QStringLiteral("Chambre 1"));
    Clic(E->BtnValider);
  })}, Delai);
  Clic(Liste->BtnAjouter);
  ASSERT_TRUE(Editeur);
  THebergement* Chambre = Base()->TableHebergement->HebergementParNom("Chambre 1");
  ASSERT_NE(Chambre, nullptr);
  Etape("unite");

  // 3. Its nightly rate for two: a double click in the price cell for two
  // persons, a line added to the tariff, its amount, "Valider" twice.
  int Colonne2 = -1;
  for (int c = 0; c < Liste->Table.NombreColonnes(); ++c)
    if (const TTarifParPersonne* N = Liste->Table.Niveau(c); N && N->Personnes() == 2 && Liste->Table.GenreColonne(c) == 7)
      Colonne2 = c;
  ASSERT_GE(Colonne2, 0) << "no price column for two persons";
  SaisirPrix([&] { DoubleClicCellule(Liste->ListeHebergement, Colonne2, Liste->ListeHebergement->NombreLignesFixes()); },
             QStringLiteral("80"));
  Etape("tarif unite");

  // 4. The adult meal's price: the meals list of the resources, a double
  // click in its price cell, the line of the tariff.
  QAbstractButton* BoutonRepas = nullptr;
  for (TFicheZone* Z : Mere->findChildren<TFicheZone*>())
    if (!BoutonRepas && Z->isVisible()) BoutonRepas = Bouton(Z, QStringLiteral("repas"));
  ASSERT_NE(BoutonRepas, nullptr) << Boutons(Mere);
  Clic(BoutonRepas);
  TFrameListeRepas* Repas = nullptr;
  for (TFrameListeRepas* R : Mere->findChildren<TFrameListeRepas*>())
    if (R->isVisible()) Repas = R;
  ASSERT_NE(Repas, nullptr);
  int LigneAdulte = -1;
  for (int i = 0; i < Repas->TableAff.Nombre(); ++i)
    if (Repas->TableAff.Ligne(i)->Repas()->Nom == "Repas adulte") LigneAdulte = i;
  ASSERT_GE(LigneAdulte, 0);
  SaisirPrix([&] { DoubleClicCellule(Repas->FListeRessource, 2, Repas->FListeRessource->NombreLignesFixes() + LigneAdulte); },
             QStringLiteral("15"));
  Etape("prix du repas");

  // 5. The stay: the planning, three nights dragged on the unit's row from
  // the 14th, the guest's name and Enter; in the sale editor, the meals'
  // page and "Réserver".
  Clic(Barre->BtnPlanning);
  TFichePlanningGeneral* Planning = FichePlanningGeneral();
  ASSERT_NE(Planning, nullptr);
  const TJour Arrivee = Jour(2026, 12, 14);
  const auto Point = [&](TJour J) {
    const TLignePlanning* l = Planning->Table.Lignes->LigneParHebergement(Chambre);
    EXPECT_NE(l, nullptr);
    // The night's cell: its right part (the left half of a day belongs to
    // the night before when half cells are shown).
    const QRect R = Planning->ListePlanning->RectangleCellule({Planning->Table.ColonneJour(J), l->Position() + 2});
    return QPoint(R.right() - 3, R.center().y());
  };
  bool Hote = false, Vente = false;
  ScripterModaux({ModalDe<TFicheSaisieHote>([&](TFicheSaisieHote* H) {
                    Hote = true;
                    Frappe(H->EditNom, QStringLiteral("Durand"));
                    Touche(H, Qt::Key_Return);
                  }),
                  ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
                    Vente = true;
                    Etape("editeur de vente");
                    Dans(E);
                  })}, Delai);
  ++Actions;  // the drag
  QTest::mousePress(Planning->ListePlanning, Qt::LeftButton, Qt::NoModifier, Point(Arrivee));
  Traiter();
  QTest::mouseMove(Planning->ListePlanning, Point(Arrivee + 1));
  Traiter();
  QTest::mouseMove(Planning->ListePlanning, Point(Arrivee + 2));
  Traiter();
  QTest::mouseRelease(Planning->ListePlanning, Qt::LeftButton, Qt::NoModifier, Point(Arrivee + 2));
  Traiter();
  ASSERT_TRUE(Hote);
  ASSERT_TRUE(Vente);
  Etape("vente");

  // 6. The file saved: a file never saved is saved under a name, "Fichier",
  // "Enregistrer sous..." ("Enregistrer" waits for the name).
  const std::string Chemin = DossierBases() + "Gite.kov";
  bool Nomme = false;
  ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* M) {
                   Nomme = true;
                   Actions += 2;  // the name typed, Enter
                   ChoisirFichier(M, Chemin);
                 })},
                 Delai);
  CommandeMenu(QStringLiteral("Fichier"), QStringLiteral("Enregistrer sous..."));
  ASSERT_TRUE(Nomme) << "saved without a name";
  ASSERT_FALSE(Base()->Modifie);
  EXPECT_EQ(Base()->NomFichier + Base()->Nom, Chemin);
  Etape("enregistre");

  // 7. The main window closed as the user closes it; a new one, the file
  // opened again from its first page.
  ++Actions;
  Mere->close();
  Traiter();
  EXPECT_FALSE(Mere->isVisible());
  const int Compte = Total();
  LibererFichesPrincipales();
  Traiter();
  OuvrirFenetre();
  Etape("relance");
  ASSERT_EQ(Base(), nullptr);
  TFicheAccueil* Accueil = nullptr;
  for (TFicheAccueil* A : Mere->findChildren<TFicheAccueil*>())
    if (A->isVisible()) Accueil = A;
  ASSERT_NE(Accueil, nullptr);
  Clic(Accueil->BtnReOuvrir);
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(Base()->NomFichier + Base()->Nom, Chemin);
  Etape("rouvert");

  // What the path left, read from the file opened again.
  const TKOVABase& B = *Base();
  ASSERT_EQ(B.TableVente->Nombre(), 1);
  const TVente* V = static_cast<const TVente*>(B.TableVente->Articles[0]);
  EXPECT_EQ(V->Hote()->Nom.substr(0, 6), "Durand");
  ASSERT_EQ(B.TableSejour->Nombre(), 1);
  const TSejour* S = static_cast<const TSejour*>(B.TableSejour->Articles[0]);
  EXPECT_EQ(S->Hebergement()->Nom, "Chambre 1");
  EXPECT_EQ(S->PremiereNuit(), Arrivee);
  EXPECT_EQ(S->DerniereNuit(), Arrivee + 2);
  EXPECT_EQ(S->NbAdultes(), 2);
  EXPECT_EQ(S->Confirme, 1);
  // Three nights at 80,00 and two adult meals a day at 15,00, all paid.
  EXPECT_EQ(V->TotalDu(), 3 * 8000 + 3 * 2 * 1500);
  EXPECT_EQ(V->Solde(), 0);
  ASSERT_EQ(V->NombreFactures(), 1);
  const TFacture* F = V->Facture();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Definitive(), 1);
  EXPECT_EQ(F->Validee(), 1);
  EXPECT_EQ(F->Numero, 1);
  EXPECT_FALSE(F->Sceau.empty());
  EXPECT_EQ(F->TotalDu(), V->TotalDu());
  EXPECT_TRUE(F->EstReglee());
  ASSERT_EQ(B.TablePaiement->Nombre(), 1);
  const TPaiement* P = static_cast<const TPaiement*>(B.TablePaiement->Articles[0]);
  EXPECT_EQ(P->Montant(), V->TotalDu());
  ASSERT_NE(P->NaturePaiement(), nullptr);
  EXPECT_EQ(P->NaturePaiement()->Nom, CP("Chèque"));

  // The PDF's text: the invoice's number, its lines and totals.
  // The letterhead typed on the way, the exempt rate in the VAT box.
  QProcess Texte;
  Texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  ASSERT_TRUE(Texte.waitForFinished(20000));
  const QString Lu = QString::fromUtf8(Texte.readAllStandardOutput());
  for (const char* Attendu : {"Facture n°1", "Durand", "Chambre 1", "240,00", "Repas adulte", "90,00", "330,00",
                              "Chèque : 330,00", "Séjour du 14/12/2026 au 17/12/2026", "Gîte des Roches",
                              "3 chemin des Roches", "19000 Tulle", "Taux TVA :", "(1) : 0,00% : 0,00"})
    EXPECT_TRUE(Lu.contains(QString::fromUtf8(Attendu))) << Attendu << "\n" << Lu.toStdString();
  // The seal printed as the invoice holds it.
  EXPECT_TRUE(Lu.contains(QString::fromStdString(F->Sceau))) << Lu.toStdString();

  // 8. The confirmation letter. A new file has no letter model: the user
  // writes one in the resources' letter models ("Ajouter", its code and
  // subject, its text with the sale's fields chosen in the list,
  // "Enregistrer"), then prints it for the booking from the sale editor's
  // follow-up page, as PDF.
  Barre = FicheBoutonAffichage();
  ASSERT_NE(Barre, nullptr);
  Clic(Barre->BtnRessource);
  QAbstractButton* BoutonCourrier = nullptr;
  for (TFicheZone* Z : Mere->findChildren<TFicheZone*>())
    if (!BoutonCourrier && Z->isVisible()) BoutonCourrier = Bouton(Z, QStringLiteral("modèles de courrier"));
  ASSERT_NE(BoutonCourrier, nullptr) << Boutons(Mere);
  Clic(BoutonCourrier);
  auto* Modeles = EcranVue<TFicheListeCourrier>(TFicheListeCourrier::Tag);
  ASSERT_TRUE(Modeles && Modeles->isVisible());
  bool Nom = false;
  ScripterModaux({ModalDe<TFicheSaisieNomCourrier>([&](TFicheSaisieNomCourrier* N) {
    Nom = true;
    Frappe(N->EditCode, QStringLiteral("CONF"));
    Frappe(N->EditSujet, QStringLiteral("Confirmation de votre réservation"));
    Clic(N->BtnValider);
  })}, Delai);
  Clic(Modeles->BtnAjouter);
  ASSERT_TRUE(Nom);
  ASSERT_EQ(B.TableCourrierModele->Nombre(), 1);
  auto* Page = EcranVue<TFicheAffichageCourrier>(TFicheAffichageCourrier::Tag);
  ASSERT_TRUE(Page && Page->EditTexte->isVisible()) << "the new model's page is not shown";
  // Each field from the list: a click opens it, a click on the field, whose
  // token goes in at the cursor; the list shows "?" again.
  const auto Rubrique = [&](const char* Description, const char* Jeton) {
    QComboBox* C = Page->ComboRubrique;
    const int i = C->findText(QString::fromUtf8(Description));
    ASSERT_GE(i, 0) << Description;
    Clic(C);
    QAbstractItemView* V = C->view();
    ASSERT_TRUE(V->isVisible()) << "the list did not open";
    ++Actions;
    // The pointer goes to the field, then clicks (a release too soon after
    // the list opened, without a move, is taken for the opening click's).
    const QPoint P = V->visualRect(V->model()->index(i, 0)).center();
    QTest::mouseMove(V->viewport(), P);
    QTest::mouseClick(V->viewport(), Qt::LeftButton, Qt::NoModifier, P);
    Traiter();
    EXPECT_TRUE(Page->EditTexte->toPlainText().endsWith(QString::fromUtf8(Jeton)))
        << Page->EditTexte->toPlainText().toStdString();
    EXPECT_EQ(C->currentText(), QStringLiteral("?"));
    // The text is where the keys go again in its window.
    EXPECT_EQ(Page->EditTexte->window()->focusWidget(), Page->EditTexte);
  };
  Frappe(Page->EditTexte, QStringLiteral("Bonjour "));
  Rubrique("le nom de l'hôte", "/nom/");
  Frappe(Page->EditTexte, QString::fromUtf8(", nous confirmons votre séjour du "));
  Rubrique("la date d'arrivée de l'hôte", "/date arrivee/");
  Frappe(Page->EditTexte, QStringLiteral(" au "));
  Rubrique("la date de départ", "/date depart/");
  Frappe(Page->EditTexte, QStringLiteral(", pour un montant de "));
  Rubrique("le montant total du séjour", "/prix sejour/");
  Frappe(Page->EditTexte, QString::fromUtf8(" €."));
  Clic(Page->BtnEnregistrer);
  EXPECT_FALSE(Page->Modifie);
  Etape("modele de courrier");

  // The booking on the planning: a double click on the stay opens its
  // sale; the follow-up page, the model, "Imprimer", "PDF...", "Fermer".
  Clic(Barre->BtnPlanning);
  Planning = FichePlanningGeneral();
  ASSERT_NE(Planning, nullptr);
  const QString Lettre = QString::fromStdString(Dossier + "sortie/Confirmation.pdf");
  bool EditeurRouvert = false, Apercu = false, Fichier = false;
  ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
    EditeurRouvert = true;
    Clic(E->BtnSuivi);
    auto* Suivi = PageAffichee<TFicheSelectionSejourSuivi>(PageSuivi);
    ASSERT_TRUE(Suivi && Suivi->ListeCourrier->isVisible()) << Boutons(E);
    ClicCellule(Suivi->ListeCourrier, 0, Suivi->ListeCourrier->NombreLignesFixes());
    ScripterModaux({ModalDe<TFicheApercuCourrier>([&](TFicheApercuCourrier* A) {
      Apercu = true;
      Etape("apercu du courrier");
      ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
        Fichier = true;
        Actions += 2;  // the name typed, Enter
        ChoisirFichier(D, Lettre.toStdString());
      })}, Delai);
      Clic(A->BtnPDF);
      Clic(A->BtnFermer);
    })}, Delai);
    Clic(Suivi->BtnImprimer);
    // The letter written is noted in the sale's follow-up.
    EXPECT_EQ(VenteDuParcours()->TableSuivi->Nombre(), 1);
    Clic(E->BtnValider);
  })}, Delai);
  ++Actions;
  {
    const TLignePlanning* l = Planning->Table.Lignes->LigneParHebergement(S->Hebergement());
    ASSERT_NE(l, nullptr);
    const QRect R =
        Planning->ListePlanning->RectangleCellule({Planning->Table.ColonneJour(Arrivee + 1), l->Position() + 2});
    QTest::mouseClick(Planning->ListePlanning, Qt::LeftButton, Qt::NoModifier, R.center());
    QTest::mouseDClick(Planning->ListePlanning, Qt::LeftButton, Qt::NoModifier, R.center());
    AttendreFinEditions(Planning->ListePlanning);
  }
  Traiter();
  ASSERT_TRUE(EditeurRouvert) << "the stay's double click opened no sale";
  ASSERT_TRUE(Apercu);
  ASSERT_TRUE(Fichier);
  Etape("confirmation");

  // The letter's text: the guest, the stay's dates and its price.
  QProcess TexteLettre;
  TexteLettre.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Lettre, QStringLiteral("-")});
  ASSERT_TRUE(TexteLettre.waitForFinished(20000));
  const QString Confirmation = QString::fromUtf8(TexteLettre.readAllStandardOutput()).simplified();
  for (const char* Attendu : {"Bonjour Durand, nous confirmons votre séjour du 14/12/2026 au 17/12/2026, pour un "
                              "montant de 330,00 €.",
                              "Gîte des Roches", "19000 Tulle"})
    EXPECT_TRUE(Confirmation.contains(QString::fromUtf8(Attendu))) << Attendu << "\n" << Confirmation.toStdString();

  // Every box met on the way was one the path needs, none an error: the
  // question before a new file, the word on the first units, the offer to
  // lock the sale once its invoice is validated.
  for (const TMessagesScriptes::TBoite& M : Messages.Boites) EXPECT_NE(M.Type, mtErreur) << M.Texte;
  const std::vector<std::string> Boites = {
      "Souhaitez vous créer un nouveau fichier ? ",
      "Avant d'afficher le planning, vous devez créer vos hébergements\nCliquez sur le bouton 'Ajouter'.",
      "Le nom et l'adresse de votre établissement, en tête de vos factures, ne sont pas saisis.\nVoulez vous les "
      "saisir maintenant ?",
      "Voulez vous verrouiller la vente ?"};
  EXPECT_EQ(Messages.Textes(), Boites);
  EXPECT_TRUE(Messages.ErreursStandard.empty()) << ::testing::PrintToString(Messages.ErreursStandard);
  // The path's length as it stands: no step may be added to it. Where the
  // actions go: 4 for the new file and its two boxes, 3 for the unit, 5 for
  // each price (the cell, a line, the amount, "Valider" twice) and 1 to reach
  // the meals, 4 for the planning, the drag and the guest, 2 for the meals,
  // 3 for the payment, 3 to validate and lock, 10 for the house's name and
  // address (the question, a click in each of the four fields and its text,
  // "Fermer"), 3 for the PDF, 1 to close the sale, 4 to save under a name, 1
  // to close.
  EXPECT_LE(Compte, 49) << ::testing::PrintToString(Etapes);
  // Then 1 to reopen the file, and for the confirmation letter: 2 to reach
  // the letter models, 5 for the new model's code and subject, 18 for its
  // text (five runs of text, each a click in the text and the typing, and
  // four fields, each a click to open the list and one on the field), 1 to
  // keep it; 2 to open the sale from the planning, 2 for the follow-up page
  // and the model, 1 for "Imprimer", 3 for the PDF, 1 for "Fermer" and 1 to
  // close the sale.
  EXPECT_LE(Total(), 86) << ::testing::PrintToString(Etapes);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ParcoursNouveauVenu, ::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& I) {
                           return std::to_string(I.param.width()) + "x" + std::to_string(I.param.height());
                         });

}  // namespace
