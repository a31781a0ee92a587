// The synthetic establishment: everything goes through the tables' and the
// sales' own operations, the clock pinned to the day of each one, so that
// numbers, piece codes, statements, fiscal years and seals come out as the
// program makes them.

#include "GenerationEtablissement.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CoffretCadeau.h"
#include "model/Commission.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/ReleveBancaire.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "model/livres/DataResultat.h"

namespace generation {

namespace {

void FixerPrix(TTarifCompose* Tarif, int32_t Montant) {
  if (!Tarif) return;
  const std::vector<TComposantTarif*> c = Tarif->Composants();
  if (!c.empty()) c.front()->SetMontant(Montant);
}

// The reference items a sale picks from.
struct TCatalogue {
  std::vector<THebergement*> Unites;
  int32_t PetitDejeuner = 0, Diner = 0;
  std::vector<int32_t> Supplements;
  std::vector<TPrestation*> Prestations;
  std::vector<const TProduitPartenaire*> Produits;
  std::vector<TKOVAArticle*> Coffrets;
};

class TGenerateur {
public:
  TGenerateur(const TTaille& T, TResume& R) : Taille(T), Resume(R), Alea(T.Graine) {}

  std::unique_ptr<TKOVABase> Generer() {
    const int derniere = AnneeDe(Aujourdhui());
    Premier = PremierJourAnnee(derniere - Taille.Annees + 1);
    Fin = DernierJourAnnee(derniere);
    Maintenant_ = Maintenant();
    FixerHorloge(Premier + EncoderHeure(9, 0));
    B = std::make_unique<TKOVABase>();
    B->PreparerNouveauFichier();
    B->ReleveTVA = Taille.ReleveTVA;
    // The key block drawn from the seed (a real base draws it from the
    // system), so that the seals and the file come out the same each time.
    for (int l = 0; l < 16; ++l) {
      std::string ligne;
      while (ligne.size() < 16) {
        const char c = AlphabetCle[static_cast<size_t>(Tirage(static_cast<int>(AlphabetCle.size())))];
        if (ligne.find(c) == std::string::npos) ligne += c;
      }
      std::copy(ligne.begin(), ligne.end(), B->BlocCle.begin() + l * 16);
    }
    B->AvecPartenaires = 1;
    B->AvecCoffrets = 1;
    Comptes();
    Catalogue();
    Ventes();
    Partenaires();
    Frais();
    Cloturer();
    Resume.NuitsOffertes = int64_t{Taille.Unites} * (Fin - Premier + 1);
    FixerHorloge(Maintenant_);
    return std::move(B);
  }

private:
  const TTaille& Taille;
  TResume& Resume;
  std::mt19937 Alea;
  std::unique_ptr<TKOVABase> B;
  TCatalogue C;
  TJour Premier = 0, Fin = 0;
  TDateHeure Maintenant_ = 0;

  // A draw from 0 to N - 1, and a chance of P percent.
  int Tirage(int N) { return static_cast<int>(Alea() % static_cast<unsigned>(N)); }
  bool Chance(int P) { return Tirage(100) < P; }

  void Jour(TJour J, int Heure = 10) { FixerHorloge(J + EncoderHeure(Heure, Tirage(60))); }

  const TCompte* Compte(const char* Numero) const { return B->TableCompte->ChercherParNumero(Numero); }
  const TNaturePaiement* Nature(uint8_t Code) const { return B->TableNaturePaiement->NatureDeType(Code); }

  // What an owner sets up on the first day: the revenue on one account per
  // VAT rate (nights, extra beds, packages and meals as services at the
  // reduced rate, supplements and services at the normal rate), and the
  // capital brought to the bank.
  void Comptes() {
    TKOVABase& b = *B;
    const struct {
      const char* Numero;
      std::vector<TTableTarifCompose*> Tables;
    } comptes[] = {
        {"70613",
         {b.TableTarifHebergement.get(), b.TableTarifLitSupp.get(), b.TableTarifForfaitSejour.get(),
          b.TableTarifForfaitPrestation.get(), b.TableTarifRepas.get()}},
        {"70612",
         {b.TableTarifSupplement.get(), b.TableTarifCompteur.get(), b.TableTarifSupplementEx.get(),
          b.TableTarifPrestation.get()}},
    };
    for (const auto& c : comptes)
      if (const TCompte* compte = Compte(c.Numero))
        for (TTableTarifCompose* t : c.Tables) t->SetCompteDefaut(compte);
    Mouvement(Premier, b.TableCompte->CompteBanque(), Compte("101"), 2000000,
              CP("Apport en capital"), b.TableJournaux->JournalOperationsDiverses());
    // The bank credits 98 of every 100,00 paid by card.
    if (const TNaturePaiement* carte = Nature(1)) b.TableCommissionNature->AjouterValeurDatee(carte->Id, Premier, 0, 98);
  }

  TMouvementCompte* Mouvement(TJour J, const TCompte* Debit, const TCompte* Credit, int32_t Montant,
                              const std::string& Libelle, const TJournal* Journal) {
    Jour(J, 18);
    TMouvementCompte* m = B->TableMouvementCompte->AjouterMouvement();
    if (!m) return nullptr;
    m->SetCompteCredit(Credit);
    m->SetCompteDebit(Debit);
    if (Journal) m->SetJournal(Journal);
    m->SetExercice(B->TableExercice->ChercherParDate(J));
    m->Montant = Montant;
    m->Libelle = Libelle;
    ++Resume.Mouvements;
    return m;
  }

  void Catalogue() {
    TKOVABase& b = *B;
    for (int u = 1; u <= Taille.Unites; ++u) {
      THebergement* h =
          b.TableHebergement->CreerHebergement("Chambre " + std::to_string(u), 0x00C8E6FF + (u % 7) * 0x1F00, 0, 2, 1);
      h->Capacite = 2 + u % 3;
      for (int n = 1; n <= h->Capacite; ++n) FixerPrix(h->TarifDuJour(Premier, n), 5000 + 1500 * n + 100 * (u % 10));
      C.Unites.push_back(h);
    }
    // The guests come in over the years, a few a day (each day's guest codes
    // follow one another).
    const int64_t jours = Fin - Premier + 1;
    for (int i = 0; i < Taille.Hotes; ++i) {
      Jour(Premier + static_cast<TJour>(int64_t{i} * jours / Taille.Hotes));
      THote* h = b.TableHote->CreerHote("Famille " + std::to_string(i % Taille.Noms), "", 0);
      b.TableHote->SetPrenom(h, "Prenom " + std::to_string(i / Taille.Noms));
    }
    TRepas* pd = b.TableRepas->NouveauRepas();
    b.TableRepas->Renommer(pd, CP("Petit déjeuner"));
    FixerPrix(pd->TarifDuJour(Premier), 950);
    C.PetitDejeuner = pd->Id;
    TRepas* di = b.TableRepas->NouveauRepas();
    b.TableRepas->Renommer(di, CP("Dîner"));
    FixerPrix(di->TarifDuJour(Premier), 2400);
    C.Diner = di->Id;
    const char* supplements[] = {"Linge de lit", "Animal", "Ménage final", "Lit bébé", "Parking"};
    int32_t prix = 500;
    for (const char* nom : supplements) {
      TSupplement* s = b.TableSupplement->NouveauSupplement();
      b.TableSupplement->Renommer(s, CP(nom));
      FixerPrix(s->TarifDuJour(Premier), prix += 300);
      C.Supplements.push_back(s->Id);
    }
    const char* prestations[] = {"Massage", "Sauna", "Tennis"};
    for (const char* nom : prestations) {
      TPrestation* p = b.TablePrestation->NouvellePrestation();
      p->Renommer(nom);
      p->PremierCreneau = 9 * 12;
      p->DernierCreneau = 19 * 12 - 1;
      FixerPrix(p->Tarif(Premier), 3500);
      C.Prestations.push_back(p);
    }
    for (int p = 1; p <= 4; ++p) {
      const std::string nom = "Centrale " + std::to_string(p);
      b.TablePartenaireRMS->AjouterPartenaire(nom);
      const TPartenaire* partenaire = Dernier<TPartenaire>(*b.TablePartenaireRMS);
      for (int k = 1; k <= 2; ++k) {
        TProduitPartenaire* produit = b.TableProduitPartenaire->AjouterProduit(partenaire);
        if (!produit) continue;
        b.TableProduitPartenaire->Renommer(produit, "Offre " + std::to_string(k));
        C.Produits.push_back(produit);
      }
    }
    for (int p = 1; p <= 2; ++p) {
      b.TablePartenaireCFR->AjouterPartenaire("Coffrets " + std::to_string(p));
      const TPartenaire* partenaire = Dernier<TPartenaire>(*b.TablePartenaireCFR);
      for (int k = 1; k <= 3; ++k)
        if (TCoffretCadeau* c =
                b.TableCoffretCadeau->AjouterCoffret(partenaire->Id, CP("Séjour ") + std::to_string(k), 8000 * k, 800 * k))
          C.Coffrets.push_back(c);
    }
  }

  template <class T>
  static T* Dernier(const TTableArticle& Table) {
    return Table.Articles.empty() ? nullptr : static_cast<T*>(Table.Articles.back());
  }

  // The unit free the earliest takes the next stay (the one of lower rank
  // on a tie): 1 to 7 nights after 0 to 3 free nights. Three sales in ten
  // book the next free unit for the same nights too.
  void Ventes() {
    using TLibre = std::pair<TJour, size_t>;
    std::priority_queue<TLibre, std::vector<TLibre>, std::greater<TLibre>> libres;
    for (size_t u = 0; u < C.Unites.size(); ++u) libres.push({Premier, u});
    while (!libres.empty()) {
      const TLibre u = libres.top();
      libres.pop();
      std::optional<TLibre> v;
      if (!libres.empty() && Chance(30)) {
        v = libres.top();
        libres.pop();
      }
      const TJour debut = std::max(u.first, v ? v->first : u.first) + Tirage(4);
      const TJour fin = debut + Tirage(7);
      if (fin > Fin) {
        if (v) libres.push(*v);  // that one may still take a shorter stay
        continue;
      }
      Vente(debut, fin, C.Unites[u.second], v ? C.Unites[v->second] : nullptr);
      libres.push({fin + 1, u.second});
      if (v) libres.push({fin + 1, v->second});
    }
  }

  void Vente(TJour Debut, TJour Fin, THebergement* U1, THebergement* U2) {
    TKOVABase& b = *B;
    const TJour reservation = std::max(Premier, Debut - Tirage(90));
    Jour(reservation);
    const int32_t hote = 1 + Tirage(Taille.Hotes);
    // The sale is dated on its stay's last night when the accounting-date
    // option says so (as the planning dates it), else on its booking day.
    TVente* v = b.TableVente->CreerVente(hote, b.ReportDateVente ? Fin : reservation, 0);
    if (!v) return;
    ++Resume.Ventes;
    int32_t personnes = 0;
    for (THebergement* u : {U1, U2}) {
      if (!u) continue;
      TSejour* s = v->AjouterSejour(Debut, Fin, u);
      if (!s) continue;
      ++Resume.Sejours;
      Resume.Nuits += Fin - Debut + 1;
      const int32_t adultes = 1 + Tirage(u->Capacite);
      b.TableSejour->SetNbAdultes(s, adultes);
      personnes += adultes;
    }
    const bool partenaire = Chance(12) && !C.Produits.empty();
    if (partenaire && v->FixerProduitPartenaire(C.Produits[static_cast<size_t>(Tirage(int(C.Produits.size())))])) {
      ++Resume.VentesPartenaires;
      // Half the partners' guests have paid the partner beforehand, the
      // others pay the house.
      v->FixerPrepayeePartenaire(Chance(50) ? 1 : 0);
    }
    // Breakfast for everyone every night in four sales of ten, dinner too in
    // one of those four.
    if (Chance(40)) {
      const bool diner = Chance(25);
      for (TJour j = Debut; j <= Fin; ++j) {
        v->AjouterRepasJour(C.PetitDejeuner, j, personnes);
        if (diner) v->AjouterRepasJour(C.Diner, j, personnes);
        Resume.LignesRepas += 1 + diner;
      }
    }
    if (Chance(30)) {
      v->AjouterSupplementJour(C.Supplements[static_cast<size_t>(Tirage(int(C.Supplements.size())))], Debut, 1);
      ++Resume.LignesSupplements;
    }
    if (Chance(8)) {
      TPrestation* p = C.Prestations[static_cast<size_t>(Tirage(int(C.Prestations.size())))];
      const TJour j = Debut + Tirage(Fin - Debut + 1);
      if (v->AjouterReservation(p, b.TableSupplementPrestation->CreneauDuJour(j) + (10 + Tirage(8)) * 12, 12))
        ++Resume.Reservations;
    }
    if (Chance(3) && !C.Coffrets.empty()) {
      v->AjouterCoffret(C.Coffrets[static_cast<size_t>(Tirage(int(C.Coffrets.size())))]);
      ++Resume.Coffrets;
    }
    const TDateHeure aujourdhui = Maintenant_;
    // A deposit of about a third in six sales of ten, a week after booking.
    if (Chance(60) && reservation + 7 < Debut && reservation + 7 < aujourdhui) {
      Jour(reservation + 7);
      // Deposits come by transfer, card or cheque.
      static constexpr uint8_t acompte[] = {4, 4, 1, 1, 0};
      Payer(*v, v->Solde() / 3, acompte[Tirage(5)]);
    }
    if (Fin + 1 >= aujourdhui) return;
    // The departure: the balance paid, the invoice validated.
    Jour(Fin + 1, 11);
    TFacture* f = v->Facture();
    if (!f) return;
    // The balance: cash three times in ten, card, cheque, holiday vouchers.
    static constexpr uint8_t solde[] = {3, 3, 3, 1, 1, 1, 1, 0, 0, 2};
    Payer(*v, v->Solde(), solde[Tirage(10)]);
    if (!Valider(v->Facture())) return;
    // One invoice in twelve is re-issued a few days later with a cleaning
    // added, and validated again; one sale in sixty gets a credit note.
    if (Chance(8)) {
      Jour(Fin + 1 + Tirage(5), 15);
      v->AjouterSupplementJour(C.Supplements[2], Fin, 1);
      ++Resume.LignesSupplements;
      ++Resume.Reemissions;
      Payer(*v, v->Solde(), 1);
      Valider(v->Facture());
    }
    if (Chance(2)) {
      Jour(Fin + 2 + Tirage(20), 16);
      if (TFactureAvoir* a = b.TableFactureAvoir->CreerAvoir(v->Id, 1000 + 500 * Tirage(6))) {
        b.TableFactureAvoir->Valider(a);
        ++Resume.Avoirs;
      }
    }
  }

  // A payment of the day by the means of that code; cash goes to the till,
  // not to a bank statement.
  void Payer(TVente& V, int32_t Montant, uint8_t Code) {
    if (Montant <= 0) return;
    std::unique_ptr<TPaiement> p = B->TablePaiement->NouveauPaiement(&V);
    if (!p) return;
    // The amount as the payment dialog records it, nothing told.
    TSaisiePaiement Saisie = SaisiePaiement(*p);
    Saisie.Montant = Montant;
    TTablePaiement::TResultatMontant Resultat;
    if (!EnregistrerPaiement(*p, Saisie, nullptr, &Resultat)) return;
    if (const TNaturePaiement* n = Nature(Code)) {
      p->SetNaturePaiement(n);
      if (!n->EstBancaire()) B->TablePaiement->FixerReleveBancaire(p.get(), nullptr);
    }
    if (V.AjouterPaiement(std::move(p))) ++Resume.Paiements;
  }

  bool Valider(TFacture* F) {
    if (!F) return false;
    B->TableFacture->MarquerDefinitive(F);
    if (!B->TableFacture->Valider(F)) return false;
    ++Resume.FacturesValidees;
    return true;
  }

  // The partners pay what their guests' stays bring a month after the
  // departure, and take back the gift-box vouchers a month after their use.
  void Partenaires() {
    TKOVABase& b = *B;
    const TDateHeure aujourdhui = Maintenant_;
    const std::vector<TKOVAArticle*> relations = b.TableRelationVentePartenaire->Articles;
    for (TKOVAArticle* a : relations) {
      auto* r = static_cast<TRelationVentePartenaire*>(a);
      const TVente* v = r->Vente();
      const TJour jour = v ? v->DerniereNuit() + 25 + Tirage(15) : 0;
      if (!v || jour >= aujourdhui) continue;
      Jour(jour, 9);
      b.TableRelationVentePartenaire->FixerDateReglement(r, jour);
      // The house files the partner's money in the bank statement of the
      // day it arrives.
      const TCompteBancaire* cb = r->CompteBancaire();
      if (const TReleveBancaire* s = cb ? b.TableReleveBancaire->ReleveDeLaDate(jour, cb) : nullptr)
        b.TableRelationVentePartenaire->FixerReleveBancaire(r, s->Id);
    }
    const std::vector<TKOVAArticle*> bons = b.TableRelationFactureCoffret->Articles;
    for (TKOVAArticle* a : bons) {
      auto* c = static_cast<TRelationFactureCoffret*>(a);
      const TJour jour = c->DateUtilisation + 25 + Tirage(15);
      if (c->Rembourse || c->DateUtilisation <= 0 || jour >= aujourdhui) continue;
      Jour(jour, 9);
      b.TableRelationFactureCoffret->BasculerRembourse(c);
    }
  }

  // Each fiscal year ended before today closes with its result carried to
  // the balance sheet, in the closing journal: a profit credited to 120
  // against 88, a loss debited to 129 against 892. Both statements find the
  // year's result without it and leave the closing journal out.
  void Cloturer() {
    TKOVABase& b = *B;
    const TDateHeure aujourdhui = Maintenant_;
    const TCompte* attente = Compte("88");
    const TCompte* cloture = Compte("892");
    const TCompte* benefice = Compte("120");
    const TCompte* perte = Compte("129");
    if (!attente || !cloture || !benefice || !perte) return;
    const TJournal* journal = b.TableJournaux->ChercherParGenre(TJournal::GenreCloture);
    std::vector<const TExercice*> exercices;
    for (int i = 0; i < b.TableExercice->Nombre(); ++i)
      if (const TExercice* e = b.TableExercice->ExerciceTrie(i); e->Fin < aujourdhui) exercices.push_back(e);
    for (const TExercice* e : exercices) {
      TTableDataResultat etat(&b);
      etat.IdExercice = e->Id;
      etat.Calculer();
      // A movement holds what one record holds: a result beyond it takes
      // several.
      const int64_t resultat = etat.Resultat(e->Id);
      for (int64_t reste = resultat < 0 ? -resultat : resultat; reste > 0;) {
        const int32_t montant = static_cast<int32_t>(std::min<int64_t>(reste, INT32_MAX));
        if (resultat > 0)
          Mouvement(e->Fin, attente, benefice, montant, CP("Résultat de l'exercice"), journal);
        else
          Mouvement(e->Fin, perte, cloture, montant, CP("Résultat de l'exercice"), journal);
        reste -= montant;
      }
    }
  }

  // Expenses twice a week (on the account of their kind: energy and
  // laundry at the normal rate, small equipment at the reduced rate, the
  // insurance without VAT), the small ones paid from the till when it holds
  // enough; the cash taken to the bank twice a month, a float of 150,00
  // left in the till.
  void Frais() {
    TKOVABase& b = *B;
    const TDateHeure aujourdhui = Maintenant_;
    const struct {
      const char* Libelle;
      const char* Compte;
      int32_t Minimum, Etendue;
      bool Caisse;
    } genres[] = {
        {"Electricité", "606101", 8000, 40000, false}, {"Blanchisserie", "6072", 3000, 20000, false},
        {"Fournitures", "6073", 1000, 12000, true},    {"Entretien", "6072", 2000, 30000, false},
        {"Assurance", "6071", 20000, 30000, false},
    };
    // The cash received, day by day.
    std::vector<std::pair<TJour, int32_t>> especes;
    for (TKOVAArticle* a : b.TablePaiement->Tri(TTablePaiement::IndexDate)->Articles) {
      const auto* p = static_cast<const TPaiement*>(a);
      if (const TNaturePaiement* n = p->NaturePaiement(); n && !n->EstBancaire())
        especes.emplace_back(p->Date(), p->Montant());
    }
    size_t recu = 0;
    int64_t caisse = 0;
    auto encaisser = [&](TJour J) {
      for (; recu < especes.size() && especes[recu].first <= J; ++recu) caisse += especes[recu].second;
    };
    const TNaturePaiement* espece = Nature(3);
    const TNaturePaiement* prelevement = Nature(8);
    const TCompte* banque = b.TableCompte->CompteBanque();
    const TCompte* tiroir = b.TableCompte->CompteCaisse();
    TJour remise = Premier + 10 + Tirage(7);
    for (TJour j = Premier; j < aujourdhui; j += 3 + Tirage(2)) {
      for (; remise <= j; remise += 12 + Tirage(7)) {
        encaisser(remise);
        if (caisse < 25000) continue;
        const int32_t montant = static_cast<int32_t>((caisse - 15000) / 1000 * 1000);
        Mouvement(remise, banque, tiroir, montant, CP("Remise d'espèces"), b.TableJournaux->JournalCaisse());
        caisse -= montant;
      }
      encaisser(j);
      Jour(j, 17);
      TDepense* d = b.TableDepense->AjouterDepense(j);
      if (!d) continue;
      const auto& g = genres[Tirage(5)];
      d->Libelle = CP(g.Libelle);
      const int32_t montant = g.Minimum + Tirage(g.Etendue);
      if (TTarifCompose* t = d->TarifDepense()) {
        FixerPrix(t, montant);
        const std::vector<TComposantTarif*> c = t->Composants();
        if (const TCompte* compte = Compte(g.Compte); compte && !c.empty()) c.front()->SetIdCompte(compte->Id);
      }
      if (g.Caisse && montant <= caisse && espece) {
        b.TableDepense->SetNaturePaiement(d, espece);
        caisse -= montant;
      } else if (!g.Caisse && prelevement && Chance(50)) {
        b.TableDepense->SetNaturePaiement(d, prelevement);
      }
      ++Resume.Depenses;
    }
  }
};

}  // namespace

std::unique_ptr<TKOVABase> Generer(const TTaille& Taille, TResume* Resume) {
  TResume r;
  TGenerateur g(Taille, Resume ? *Resume : r);
  return g.Generer();
}

std::string FichierEtablissement(const TTaille& Taille, const std::string& Dossier, TResume* Resume) {
  const std::string chemin = Dossier + "/etablissement-" + std::to_string(Taille.Unites) + "u-" +
                             std::to_string(Taille.Annees) + "a-" + std::to_string(Taille.Hotes) + "h-" +
                             std::to_string(Taille.Graine) + (Taille.ReleveTVA ? "" : "-sans-tva") + ".kov";
  struct stat st {};
  if (::stat(chemin.c_str(), &st) == 0 && st.st_size > 0) return chemin;
  return Generer(Taille, Resume)->Enregistrer(chemin) ? chemin : std::string();
}

}  // namespace generation
