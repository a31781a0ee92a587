// The invoice's billed items with their account splits, kept behind the
// pricing stamps (PrixFacture.h).

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"

namespace {

// The items are made from the same walks and splits as the invoice's
// account groups; a group table (with its indexes) is used only where the
// split comes as one, and then once per base and thread.
TTableGroupeCompte& TableGroupesPostes(TKOVABase* B) {
  // One table serves each thread and is made again when the base differs from the one it was built
  // for. Each call empties it and resets the discount and key fields, so the reference holds one
  // split at a time: its groups must be copied out before the next call on the same thread.
  thread_local std::unique_ptr<TTableGroupeCompte> table;
  if (!table || table->Owner != B) table = std::make_unique<TTableGroupeCompte>(B);
  table->Vider();
  table->MontantRemise = 0;
  table->TauxRemise = TFraction();
  table->ParCle = 0;
  return *table;
}

// Appends items to one list and their account groups to another, shared by all the items. An item
// finds its groups by Debut and Nombre, so its groups must be added before the next item is
// started.
class TFabriquePostes {
public:
  explicit TFabriquePostes(TPostesFacture& P) : Postes(P) {}

  // Debut is the size of the group list at this moment: with 3 groups already stored, the item
  // starts at 3, and adding 2 groups then gives Nombre 2. The reference returned lasts until the
  // next Ajouter, which may move the list.
  TPosteFacture& Ajouter(uint8_t Sorte, const TKOVAArticle* Source, int64_t Quantite) {
    TPosteFacture& p = Postes.Postes.emplace_back();
    p.Sorte = Sorte;
    p.Source = Source;
    p.Quantite = Quantite;
    p.Debut = static_cast<uint32_t>(Postes.Groupes.size());
    return p;
  }
  void Groupes(TPosteFacture& P, const TRepartitionCompte& R) {
    P.ParCle = R.ParCle;
    for (const TLigneCompte& l : R.Lignes())
      Postes.Groupes.push_back({l.IdCompte, 0, l.Quantite, l.Remise, l.TVAComposants, l.Montant, l.ValeurCle});
    P.Nombre = static_cast<uint32_t>(Postes.Groupes.size() - P.Debut);
  }
  // The same copy for a split that comes as a group table; the values are copied, so the table can
  // be emptied for the next item.
  void Groupes(TPosteFacture& P, const TTableGroupeCompte& T) {
    P.ParCle = T.ParCle;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TGroupeCompte& g = *T.Groupe(i);
      Postes.Groupes.push_back({g.IdCompte, 0, g.Quantite, g.Remise, g.TVAComposants, g.Montant, g.ValeurCle});
    }
    P.Nombre = static_cast<uint32_t>(Postes.Groupes.size() - P.Debut);
  }

private:
  TPostesFacture& Postes;
};

void AjouterPostesSejour(TKOVABase& B, const TSejour& S, TFabriquePostes& F) {
  // A stay in a package is billed through its packages: the function returns after them, with no
  // item for nights, extra beds or meter readings.
  if (S.EstDansForfait()) {
    std::vector<TKOVAArticle*> forfaits;
    S.PourChaqueForfait(&forfaits, AjouterArticleListe);
    for (TKOVAArticle* a : forfaits) {
      const auto& r = *static_cast<const TRelationSejourForfait*>(a);
      TTableGroupeCompte& t = TableGroupesPostes(&B);
      r.RepartirParCompte(t);
      TPosteFacture& p = F.Ajouter(spForfait, &r, r.Quantite());
      // A partner rate of 0 still counts as a partner's share; a negative one means there is none.
      p.Partenaire = r.TauxPartenaire() >= 0;
      p.Regle = r.Regle();
      F.Groupes(p, t);
    }
    return;
  }
  {
    TRepartitionCompte nuits;
    S.RepartirHebergementParCompte(nuits);
    // The item is added even when the split gave no group, and then has Nombre 0.
    TPosteFacture& p = F.Ajouter(spHebergement, &S, S.NbNuits());
    p.Partenaire = S.AvecPartPartenaireHebergement();
    p.Regle = S.RegleHebergement();
    F.Groupes(p, nuits);
  }
  {
    TRepartitionCompte lits;
    S.RepartirLitSuppParCompte(lits);
    TPosteFacture& p = F.Ajouter(spLitSupp, &S, S.NbLitsSupp());
    p.Partenaire = S.AvecPartPartenaireLitSupp();
    // Without a group the extra beds show nothing: their figures are not
    // worked out.
    if (lits.Nombre() > 0) {
      p.Brut = S.MontantLitSupp();
      p.Regle = S.RegleLitSupp();
      p.Remise = S.DeductionLitSupp();
      p.Net = S.NetLitSupp();
      // The VAT of what they are billed: the guest's, less its discount's
      // share, or the partner's net when the partner collects them (one of
      // the two is 0), as the invoice and the partner's invoice count it.
      p.TVA = int64_t{S.TVADuLitSupp()} + S.TVANetPartenaireLitSupp();
      // The amount before tax is what remains of the net, so the two always add up to it: a net of
      // 120 with 20 of VAT gives 100.
      p.HT = p.Net - p.TVA;
    }
    F.Groupes(p, lits);
  }
  if (!S.AvecCompteur()) return;
  std::vector<TKOVAArticle*> releves;
  B.TableSupplementCompteur->PourChaqueDuSejour(S.Id, &releves, AjouterArticleListe);
  for (TKOVAArticle* a : releves) {
    const auto& r = *static_cast<const TSupplementCompteur*>(a);
    const TCompteur* c = r.Compteur();
    TPosteFacture& p = F.Ajouter(spCompteur, &r, r.Consommation());
    // The unit price is the meter's on the first night, or 0 when the meter is gone. The amounts
    // below come from the reading itself and do not depend on it.
    p.PrixUnitaire = c ? c->PrixTTC(S.PremiereNuit()) : 0;
    p.Brut = p.Net = r.MontantTTC();
    p.TVA = r.MontantTVA();
    p.HT = r.MontantHT();
  }
}

// Items come out in a fixed order: stays, meals, supplements, services, then the extra
// supplements. An invoice without a base gives an empty list, not a null pointer.
std::unique_ptr<TPostesFacture> CalculerPostesFacture(const TFacture& Facture) {
  auto postes = std::make_unique<TPostesFacture>();
  TKOVABase* b = Facture.BaseFacture();
  if (!b) return postes;
  TFabriquePostes f(*postes);
  std::vector<TKOVAArticle*> sejours;
  Facture.PourChaqueSejour(&sejours, AjouterArticleListe);
  for (TKOVAArticle* a : sejours) {
    const auto& s = *static_cast<const TSejour*>(a);
    if (s.HebergementFacture()) AjouterPostesSejour(*b, s, f);
  }
  // Pairs a walk of the invoice with the kind its items get, so that the three sorts of resource
  // lines share one loop.
  struct TSorte {
    bool (TFacture::*Parcours)(void*, TFonctionParcours, void*) const;
    uint8_t Sorte;
  };
  for (const TSorte& sorte :
       {TSorte{&TFacture::PourChaqueLigneRepas, spRepas}, TSorte{&TFacture::PourChaqueLigneSupplement, spSupplement},
        TSorte{&TFacture::PourChaqueLignePrestation, spPrestation}}) {
    std::vector<TKOVAArticle*> lignes;
    (Facture.*sorte.Parcours)(&lignes, AjouterArticleListe, nullptr);
    for (TKOVAArticle* a : lignes) {
      const auto& r = *static_cast<const TRelationFactureRessource*>(a);
      if (!r.Actif()) continue;
      TRepartitionCompte g(1);  // one account at two unit prices gives two groups
      r.RepartirParCompte(g);
      // The item's own quantity is left at 0 here; the quantities are those of its groups.
      TPosteFacture& p = f.Ajouter(sorte.Sorte, &r, 0);
      p.Partenaire = r.AvecTauxPartenaire();
      p.Regle = r.Regle();
      f.Groupes(p, g);
    }
  }
  std::vector<TKOVAArticle*> supplements;
  Facture.PourChaqueSupplementEx(&supplements, AjouterArticleListe);
  for (TKOVAArticle* a : supplements) {
    const auto* x = dynamic_cast<const TSupplementEx*>(a);
    if (!x) continue;
    TTableGroupeCompte& t = TableGroupesPostes(b);
    x->AjouterGroupesCompte(t);
    TPosteFacture& p = f.Ajouter(spSupplementEx, x, x->Quantite());
    // The extra supplement's amounts are per unit: 3 units at 550 give 1650, gross and net alike
    // as no discount is taken off.
    p.Brut = p.Net = p.Quantite * x->MontantTTC();
    p.TVA = p.Quantite * x->MontantTVA();
    p.HT = p.Quantite * x->MontantHT();
    f.Groupes(p, t);
  }
  return postes;
}

}  // namespace

// Answers the kept items while the pricing key stands, and works them out again otherwise, or at
// each call when the invoice has no base. The reference lasts until the items are next replaced.
const TPostesFacture& TFacture::Postes() const {
  TKOVABase* b = BaseFacture();
  TGarde& garde = Garde();
  const TCleGarde cle = CleGardeActuelle();
  if (!b || !garde.Postes || !(garde.ClePostes == cle)) {
    const TPartageNuits partage(*this);
    std::unique_ptr<TPostesFacture> nouveaux = CalculerPostesFacture(*this);
    // The change is noted only when the new items differ from the old ones, and before ClePostes
    // is overwritten, since the note needs the key the old items were made under.
    if (garde.Postes && !(*nouveaux == *garde.Postes)) NoterPartChangee(garde.ClePostes, cle);
    garde.Postes = std::move(nouveaux);
    garde.ClePostes = cle;
  } else if (VerificationPrix()) {
    // With the price check on, items that seem current are worked out afresh without the shared
    // nights and compared; a difference stops the program.
    const TSansPartageNuits sans;
    const std::unique_ptr<TPostesFacture> frais = CalculerPostesFacture(*this);
    if (!(*frais == *garde.Postes)) {
      std::fprintf(stderr, "Montant gardé périmé : facture %d, Postes\n", Id);
      std::abort();
    }
  }
  return *garde.Postes;
}
