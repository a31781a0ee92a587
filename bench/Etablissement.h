#pragma once
// The bench establishment: 200 units, 2,000 guests and 60,000 sales over
// ten years, each with its invoice and one stay of 1 to 7 nights laid after
// the previous one of its unit; one sale in five has a validated invoice
// followed by its re-issue (each with a copy of the stay), so that a stay of
// an older invoice must be told apart. Made once per program (Base()).

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Banc.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace banc {

constexpr int NombreUnites = 200;
constexpr int NombreVentes = 60000;
constexpr int NombreNuits = 3650;

// The establishment, loaded in bulk as a reader does: 2,000 guests; per
// sale, its number and code, its invoice (and for one sale in five a
// validated invoice followed by its re-issue, each with a copy of the
// stay), one stay of 1 to 7 nights laid after the previous one of its unit.
inline std::unique_ptr<TKOVABase> Etablissement() {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  for (int u = 1; u <= NombreUnites; ++u)
    b->TableHebergement->CreerHebergement("Chambre " + std::to_string(u), 0xFFFFFF, 0, 2, 1);
  for (int h = 1; h <= 2000; ++h) b->TableHote->CreerHote("Hote " + std::to_string(h), "", 0);
  const int32_t exercice = b->TableExercice->ExerciceCourant()->Id;
  std::mt19937 alea(2026);
  std::vector<int64_t> prochaine(NombreUnites + 1, 0);
  TTableVente& ventes = *b->TableVente;
  TTableFacture& factures = *b->TableFacture;
  TTableSejour& sejours = *b->TableSejour;
  TTableOccupationSejour& nuits = *b->TableOccupationSejour;
  for (TTableArticle* t : std::vector<TTableArticle*>{&ventes, &factures, &sejours, &nuits}) t->DebutChargement();
  int32_t idFacture = 0, idSejour = 0, idNuit = 0;
  std::string code;
  auto sejour = [&](int32_t Facture, int U, int64_t Debut, int64_t Fin) {
    auto s = std::make_unique<TSejour>(&sejours);
    s->Id = ++idSejour;
    s->SetIdFacture(Facture);
    s->SetIdHebergement(U);
    s->SetNuits(static_cast<TJour>(b->PremierJour() + Debut), static_cast<TJour>(b->PremierJour() + Fin));
    for (TJour j = s->PremiereNuit(); j <= s->DerniereNuit(); ++j) {
      auto o = std::make_unique<TOccupationSejour>(&nuits);
      o->Id = ++idNuit;
      o->Initialiser(s->Id, j, 2, 0, 0);
      nuits.AjouterLu(std::move(o));
    }
    sejours.AjouterLu(std::move(s));
  };
  auto facture = [&](int32_t Vente, uint8_t Validee, TDateHeure Date) {
    auto f = std::make_unique<TFacture>(&factures);
    f->Id = ++idFacture;
    f->SetIdVente(Vente);
    f->SetDefinitive(Validee);
    f->SetValidee(Validee);
    f->SetDate(Date);
    factures.AjouterLu(std::move(f));
    return idFacture;
  };
  for (int32_t id = 1, u = 1; id <= NombreVentes; u = u % NombreUnites + 1) {
    const int64_t debut = prochaine[static_cast<size_t>(u)] + alea() % 12;
    const int64_t fin = debut + alea() % 7;
    if (fin >= NombreNuits) break;
    prochaine[static_cast<size_t>(u)] = fin + 1;
    auto v = std::make_unique<TVente>(&ventes);
    v->Id = id;
    v->IdHote = static_cast<int32_t>(1 + alea() % 2000);
    v->IdExercice = exercice;
    v->Date = static_cast<TJour>(b->PremierJour() + std::max<int64_t>(0, debut - 30));
    v->Numero = id;  // unique; the numbers of a day are not what is measured
    code = CodeAlphaSuivant(code);
    v->Code = code;
    ventes.AjouterLu(std::move(v));
    if (id % 5 == 0) sejour(facture(id, 1, b->PremierJour() + debut - 20.0), u, debut, fin);
    sejour(facture(id, 0, b->PremierJour() + debut - 10.0), u, debut, fin);
    ++id;
  }
  for (TTableArticle* t : std::vector<TTableArticle*>{&ventes, &factures, &sejours, &nuits}) t->FinChargement();
  return b;
}

inline TKOVABase& Base() {
  static const std::unique_ptr<TKOVABase> b = Etablissement();
  return *b;
}

}  // namespace banc
