#pragma once
// The fixtures of the planning tests: a base made through the model (units,
// guests, sales with their invoices, stays), and stand-ins for the tables
// that the planning asks through the model's hooks and that are not built
// yet: closures, meal day records, agenda events, and the payments a sale
// answers it has. The stand-ins answer for the life of the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LiensPlanningAVenir.h"
#include "model/LiensVenteAVenir.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/Support.h"

class TPlanningEssai {
public:
  explicit TPlanningEssai(TKOVABase& ABase) : Base(ABase) { Installer(); }
  TPlanningEssai(const TPlanningEssai&) = delete;
  TPlanningEssai& operator=(const TPlanningEssai&) = delete;

  TKOVABase& Base;
  std::vector<std::pair<TJour, TJour>> Fermetures;
  std::vector<avenir::TRepasJour> Repas;  // in day order (AjouterRepas)
  std::vector<avenir::TEvenementAgenda> Evenements;
  std::set<int32_t> VentesPayees;  // the sales that answer one payment

  // A sale of a new guest of that name dated the day, with its invoice.
  TVente* Vente(const std::string& Nom, const std::string& Prenom = "", TJour Date = 0) {
    THote* h = Base.TableHote->CreerHote(Nom, "", 0);
    EXPECT_NE(h, nullptr) << Nom;
    if (h && !Prenom.empty()) Base.TableHote->SetPrenom(h, Prenom);
    TVente* v = Base.TableVente->CreerVente(h ? h->Id : 0, Date ? Date : Base.PremierJour(), 0);
    EXPECT_NE(v, nullptr) << Nom;
    return v;
  }
  // A stay of the sale's current invoice on the unit over nights De to A.
  TSejour* Reserver(THebergement* H, TVente* V, TJour De, TJour A) {
    TSejour* s = Base.TableSejour->CreerSejour(V->Facture()->Id, De, A, H);
    EXPECT_NE(s, nullptr) << DateCourte(De);
    return s;
  }
  // A new invoice for the sale: the stays of the former stay on it.
  TFacture* NouvelleFacture(TVente* V) { return Base.TableFacture->CreerFacture(V->Id, V->Facture()->Date + 1); }
  // A meal day record of a line of the sale's current invoice (or of a line
  // of a superseded invoice).
  void AjouterRepas(const TVente* V, TJour Jour, int32_t IdRepas, int32_t Quantite, bool Courante = true) {
    avenir::TRepasJour r;
    r.Jour = Jour;
    r.Quantite = Quantite;
    r.IdRepas = IdRepas;
    r.IdVente = V->Id;
    r.IdFacture = V->Facture()->Id;
    r.DansFactureCourante = Courante;
    auto it = std::upper_bound(Repas.begin(), Repas.end(), Jour,
                               [](TJour j, const avenir::TRepasJour& x) { return j < x.Jour; });
    Repas.insert(it, r);
  }

private:
  void Installer() {
    avenir::TLiensPlanningAVenir& P = avenir::LiensPlanning();
    P.PourChaqueFermeture = [this](const TKOVABase&, TJour De, TJour A, const avenir::TSurPeriode& F) {
      for (const auto& [d, f] : Fermetures)
        if (d <= A && f >= De && F(d, f)) return true;
      return false;
    };
    P.PourChaqueRepasJour = [this](const TKOVABase&, TJour De, TJour A, const avenir::TSurRepasJour& F) {
      for (const auto& r : Repas)
        if (r.Jour >= De && r.Jour <= A && F(r)) return true;
      return false;
    };
    P.NombreRepasJour = [this](const TKOVABase&, TJour De, TJour A) {
      return static_cast<int>(
          std::count_if(Repas.begin(), Repas.end(), [&](const auto& r) { return r.Jour >= De && r.Jour <= A; }));
    };
    P.PourChaqueEvenement = [this](const TKOVABase&, const avenir::TSurEvenement& F) {
      for (const auto& e : Evenements)
        if (F(e)) return true;
      return false;
    };
    // Weekly, and monthly on the event's day (the month's last day when it
    // is shorter).
    P.OccurrenceSuivante = [](const TKOVABase& B, const avenir::TEvenementAgenda& e, TJour Jour) -> TJour {
      TJour Suivante = 0;
      if ((e.Recurrence & 0x7F) == 1) Suivante = Jour + 7;
      if ((e.Recurrence & 0x7F) == 2) {
        int a, m, j;
        DecoderDate(Jour, a, m, j);
        if (++m > 12) m = 1, ++a;
        Suivante = EncoderDate(a, m, std::min(JourDe(e.Date), JoursDansMois(a, m)));
      }
      return Suivante > B.DernierJour() ? 0 : Suivante;
    };
    avenir::LiensVente().PourChaquePaiementVente = [this](const TVente& V, void* Param, TFonctionParcours F,
                                                          void* Contexte) {
      static TKOVAArticle Paiement;
      return VentesPayees.count(V.Id) && F(Contexte, &Paiement, Param);
    };
  }

  avenir::TLiensPlanningAVenirTemporaires LiensPlanning;
  avenir::TLiensVenteAVenirTemporaires LiensVente;
};

// The base fixture: a new base, units made in a line, the stand-ins.
class TestPlanning : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = std::make_unique<TKOVABase>();
    Base->PreparerNouveauFichier();
    Essai = std::make_unique<TPlanningEssai>(*Base);
  }
  void TearDown() override {
    Essai.reset();
    Base.reset();
    TestKova::TearDown();
  }

  THebergement* Unite(const std::string& Nom, int32_t Couleur = 0x00FF00, int32_t IdGenre = 1) {
    THebergement* h = Base->TableHebergement->CreerHebergement(Nom, Couleur, 0, 2, IdGenre);
    EXPECT_NE(h, nullptr) << Nom;
    return h;
  }
  TVente* Vente(const std::string& Nom, const std::string& Prenom = "") { return Essai->Vente(Nom, Prenom); }
  TSejour* Reserver(THebergement* H, TVente* V, TJour De, TJour A) { return Essai->Reserver(H, V, De, A); }
  static TJour D(int Jour, int Mois, int Annee) { return EncoderDate(Annee, Mois, Jour); }

  std::unique_ptr<TKOVABase> Base;
  std::unique_ptr<TPlanningEssai> Essai;
};
