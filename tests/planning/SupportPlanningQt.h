#pragma once
// The fixture of the planning screen's tests: the program's three forms
// with the planning's views registered, a new file, an establishment made
// through the model (units of two kinds, guests, stays, unavailability) and
// the stand-ins of the tables not built yet (sales, closures, meal records,
// events), then the plannings section shown as the button bar shows it.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsPlanning.h"
#include "model/Observation.h"
#include "model/Ressource.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/Planning.h"
#include "shell/SupportShell.h"

class TestFichePlanning : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    // The shell's fixture gave the empty view to every screen's Tag; the
    // planning takes its own, as the program's start registers it.
    TableVues().Retirer(20100000);
    EnregistrerVuesPlanning(TableVues());
    CreerFichier();
    Essai = std::make_unique<TPlanningEssai>(*Base());
    // The main window's observation icons: a coloured square each.
    Mere->ImageObservation.clear();
    for (int i = 0; i < 60; ++i) {
      QPixmap Icone(16, 16);
      Icone.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
      Mere->ImageObservation.append(Icone);
    }
  }
  void TearDown() override {
    // The screen goes before the stand-ins that answer its questions.
    TableVues().Vider();
    LibererFichesPrincipales();
    Essai.reset();
    TestShell::TearDown();
  }

  // The plannings section on show (the general planning).
  TFichePlanningGeneral* Afficher() {
    Affichage->AfficherPlannings();
    Traiter();
    return FichePlanningGeneral();
  }

  THebergement* Unite(const std::string& Nom, int32_t Couleur, int32_t IdGenre = 1) {
    THebergement* h = Base()->TableHebergement->CreerHebergement(CP(Nom), Couleur, 0, 2, IdGenre);
    EXPECT_NE(h, nullptr) << Nom;
    return h;
  }
  TSejour* Reserver(THebergement* H, TVente* Vente, TJour De, TJour A, bool Confirme = true) {
    TSejour* s = Essai->Reserver(H, Vente, De, A);
    if (s) s->Confirme = Confirme ? 1 : 0;
    return s;
  }
  static TJour D(int Jour, int Mois, int Annee) { return EncoderDate(Annee, Mois, Jour); }

  // A realistic establishment: rooms and cottages, a year of stays around
  // today at about two thirds of occupancy, some unconfirmed or paid, with
  // remarks, meals every night of the guest houses' stays, a closure, an
  // unavailability and a weekly event.
  void Etablissement(int Annee) {
    static const char* Chambres[] = {"Chambre Azalée",    "Chambre Bleuet",  "Chambre Capucine", "Chambre Dahlia",
                                     "Chambre Églantine", "Chambre Fuchsia", "Chambre Glycine",  "Chambre Hortensia",
                                     "Chambre Iris",      "Chambre Jasmin",  "Chambre Lavande",  "Chambre Mimosa"};
    static const char* Gites[] = {"Gîte du Moulin", "Gîte des Vignes", "Gîte de la Source", "Roulotte"};
    static const int32_t Couleurs[] = {0x00C8E6FF, 0x00FFD7B4, 0x00B4FFC8, 0x00E1C8FF, 0x0090EEFF, 0x00C0C0FF};
    static const char* Noms[] = {"MARTIN", "BERNARD", "THOMAS",   "PETIT", "ROBERT",   "RICHARD",  "DURAND",
                                 "DUBOIS", "MOREAU",  "LAURENT",  "SIMON", "MICHEL",   "LEFEBVRE", "LEROY",
                                 "ROUX",   "DAVID",   "BERTRAND", "MOREL", "FOURNIER", "GIRARD"};
    static const char* Prenoms[] = {"Jean", "Marie", "Pierre", "Sophie", "Luc", "Anne", "Paul", "Claire"};
    TGenreHebergement* Gite = Base()->TableGenreHebergement->GenreParNom(CP("Gîte"));
    std::vector<THebergement*> Unites;
    int k = 0;
    for (const char* n : Chambres) Unites.push_back(Unite(n, Couleurs[k++ % 6]));
    for (const char* n : Gites) Unites.push_back(Unite(n, Couleurs[k++ % 6], Gite ? Gite->Id : 1));
    std::mt19937 Alea(2026);
    int v = 0;
    for (size_t u = 0; u < Unites.size(); ++u) {
      TJour Jour = D(1, 1, Annee) - 20 + static_cast<int>(Alea() % 4);
      while (Jour < D(31, 12, Annee)) {
        const int Nuits = 1 + static_cast<int>(Alea() % (u < 12 ? 4 : 8));
        TVente* Vente = Essai->Vente(Noms[v % 20], Prenoms[(v / 3) % 8], Jour);
        ++v;
        if (Alea() % 5 == 0) Vente->Couleur = Couleurs[Alea() % 6];
        if (Alea() % 4 == 0) Vente->AjouterObservation(1 + static_cast<int32_t>(Alea() % 50));
        if (Alea() % 9 == 0) Vente->AjouterObservation(1 + static_cast<int32_t>(Alea() % 50));
        const bool Confirme = Alea() % 6 != 0;
        if (!Confirme && Alea() % 2 == 0) Essai->Payer(Vente);
        Reserver(Unites[u], Vente, Jour, Jour + Nuits - 1, Confirme);
        if (u >= 12)
          for (TJour n = Jour; n < Jour + Nuits; ++n) {
            Essai->AjouterRepas(Vente, n, 1, 2);
            if (Alea() % 3 == 0) Essai->AjouterRepas(Vente, n, 2, 1);
          }
        Jour += Nuits + static_cast<int>(Alea() % 4);
      }
    }
    Unites[3]->BasculerIndisponibilite(Aujourdhui() + 9, Aujourdhui() + 13);
    Essai->Fermer(D(2, 1, Annee + 1), D(8, 1, Annee + 1));
    Essai->Evenement(Aujourdhui() - 3, TEvenement::Hebdomadaire);
  }

  // A picture of a widget, saved in KOVA_CAPTURES when set.
  static QImage Capturer(QWidget* W, const char* Nom) {
    const QImage Image = W->grab().toImage();
    const QByteArray Dossier = qgetenv("KOVA_CAPTURES");
    if (!Dossier.isEmpty()) Image.save(QString::fromLocal8Bit(Dossier) + QLatin1Char('/') + QLatin1String(Nom));
    return Image;
  }

  std::unique_ptr<TPlanningEssai> Essai;
};
