#pragma once
// The fixtures of the planning tests: a new base with units and stays made
// through the model, and stand-ins for the tables the planning asks through
// the model's hooks and that are not built yet (sales with their guests,
// colours, remarks, comment, payments and selection; closures; meal day
// records; agenda events). The stand-ins answer through the hooks for the
// life of the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LiensAVenir.h"
#include "model/LiensPlanningAVenir.h"
#include "model/Sejour.h"
#include "support/Support.h"

// A base with the default content of a new file (made under the pinned clock).
inline std::unique_ptr<TKOVABase> NouvelleBasePlanning() {
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  return b;
}

// A sale as the stand-in keeps it: one invoice (Id = the sale's Id).
struct TVenteEssai {
  int32_t Id = 0;
  THote* Hote = nullptr;
  int32_t Couleur = CouleurAucune;
  std::vector<int32_t> Observations;
  std::string Commentaire;
  bool Paiement = false;
};

class TVentesEssai {
public:
  explicit TVentesEssai(TKOVABase& ABase) : Base(ABase) { Installer(); }
  TVentesEssai(const TVentesEssai&) = delete;
  TVentesEssai& operator=(const TVentesEssai&) = delete;

  TKOVABase& Base;
  std::deque<TVenteEssai> Ventes;
  std::vector<int32_t> Selection;       // the selected sales' Ids
  std::vector<int32_t> SejoursAnciens;  // stays left on a superseded invoice
  std::vector<std::pair<TJour, TJour>> Fermetures;
  std::vector<avenir::TRepasJour> Repas;  // kept in day order by AjouterRepas
  std::vector<avenir::TEvenementAgenda> Evenements;

  static TVente* V(TVenteEssai& E) { return reinterpret_cast<TVente*>(&E); }
  static TVenteEssai& E(const TVente& V) { return *reinterpret_cast<TVenteEssai*>(const_cast<TVente*>(&V)); }

  // A sale of a new guest of that name and first name.
  TVenteEssai& Nouvelle(const std::string& Nom, const std::string& Prenom = "") {
    TVenteEssai& v = Ventes.emplace_back();
    v.Id = static_cast<int32_t>(Ventes.size());
    v.Hote = Base.TableHote->CreerHote(Nom, "", 0);
    if (v.Hote && !Prenom.empty()) Base.TableHote->SetPrenom(v.Hote, Prenom);
    return v;
  }
  TVenteEssai* ParId(int32_t Id) {
    return Id >= 1 && Id <= static_cast<int32_t>(Ventes.size()) ? &Ventes[static_cast<size_t>(Id - 1)] : nullptr;
  }
  // A meal day record of the sale's invoice.
  void AjouterRepas(const TVenteEssai& Vente, TJour Jour, int32_t IdRepas, int32_t Quantite, bool Courante = true) {
    avenir::TRepasJour r;
    r.Jour = Jour;
    r.Quantite = Quantite;
    r.IdRepas = IdRepas;
    r.IdVente = Vente.Id;
    r.IdFacture = Vente.Id;
    r.DansFactureCourante = Courante;
    auto it = std::upper_bound(Repas.begin(), Repas.end(), Jour,
                               [](TJour j, const avenir::TRepasJour& x) { return j < x.Jour; });
    Repas.insert(it, r);
  }
  // The sale selected with its stays (TTableVente.AjouterALaSelection).
  void Selectionner(int32_t IdVente) {
    if (std::find(Selection.begin(), Selection.end(), IdVente) == Selection.end()) Selection.push_back(IdVente);
    for (TKOVAArticle* a : Base.TableSejour->Articles)
      if (static_cast<TSejour*>(a)->IdFacture == IdVente) Base.TableSejour->Selectionner(a->Id);
  }

private:
  void Installer() {
    avenir::TLiensAVenir& L = avenir::Liens();
    L.VenteDeFacture = [this](const TKOVABase&, int32_t IdFacture) -> TVente* {
      TVenteEssai* v = ParId(IdFacture);
      return v ? V(*v) : nullptr;
    };
    L.SejourDansFactureCourante = [this](const TKOVABase&, const TSejour& S) {
      return std::find(SejoursAnciens.begin(), SejoursAnciens.end(), S.Id) == SejoursAnciens.end();
    };
    L.IdDeVente = [](const TVente& v) { return E(v).Id; };
    L.HoteDeVente = [](const TVente& v) { return E(v).Hote; };
    L.CouleurDeVente = [](const TVente& v) { return E(v).Couleur; };
    L.NombreObservationsVente = [](const TVente& v) { return static_cast<int>(E(v).Observations.size()); };
    L.ObservationVente = [](const TVente& v, int I) {
      const auto& o = E(v).Observations;
      return I >= 0 && I < static_cast<int>(o.size()) ? o[static_cast<size_t>(I)] : -1;
    };
    L.NoteDeVente = [](const TVente& v) { return E(v).Commentaire; };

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
    // Weekly and monthly (same day of the month; day 28 in short months).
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
    P.NombreVentesSelectionnees = [this](const TKOVABase&) { return static_cast<int>(Selection.size()); };
    P.VenteSelectionnee = [this](const TKOVABase&, int I) -> TVente* {
      if (I < 0 || I >= static_cast<int>(Selection.size())) return nullptr;
      TVenteEssai* v = ParId(Selection[static_cast<size_t>(I)]);
      return v ? V(*v) : nullptr;
    };
    P.VenteParId = [this](const TKOVABase&, int32_t Id) -> TVente* {
      TVenteEssai* v = ParId(Id);
      return v ? V(*v) : nullptr;
    };
    P.AjouterVenteALaSelection = [this](TKOVABase&, int32_t Id) { Selectionner(Id); };
    P.ViderSelectionsVentes = [this](TKOVABase& B) {
      Selection.clear();
      B.TableSejour->ViderSelection();
    };
    P.VenteAvecPaiement = [](const TVente& v) { return E(v).Paiement; };
    P.FixerCommentaireVente = [](TVente& v, const std::string& T) { E(v).Commentaire = T; };
    P.AjouterObservationVente = [](TVente& v, int32_t Id) { E(v).Observations.push_back(Id); };
    P.RetirerObservationVente = [](TVente& v, int32_t Id) {
      auto& o = E(v).Observations;
      o.erase(std::remove(o.begin(), o.end(), Id), o.end());
    };
  }

  avenir::TLiensAVenirTemporaires Liens;
  avenir::TLiensPlanningAVenirTemporaires LiensPlanning;
};

// The base fixture: a new base, units made in a line, the stand-ins.
class TestPlanning : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBasePlanning();
    Essai = std::make_unique<TVentesEssai>(*Base);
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
  // A stay of the sale on the unit over the nights De to A (both included).
  TSejour* Reserver(THebergement* H, const TVenteEssai& Vente, TJour De, TJour A) {
    TSejour* s = Base->TableSejour->CreerSejour(Vente.Id, De, A, H);
    EXPECT_NE(s, nullptr);
    return s;
  }
  static TJour D(int Jour, int Mois, int Annee) { return EncoderDate(Annee, Mois, Jour); }

  std::unique_ptr<TKOVABase> Base;
  std::unique_ptr<TVentesEssai> Essai;
};
