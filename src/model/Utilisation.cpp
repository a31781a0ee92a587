#include "model/Utilisation.h"

#include "model/KOVABase.h"

namespace {

using enum TReference;
using R = TReponseUtilisation;

constexpr R Reponse(const char* Table, TReference Ref, TReponseTable F, TRecueilTable Recueil = nullptr) {
  return {Table, Ref, R::Reponse, F, Recueil};
}
// A tariff component table's answer for an account, with its gathering.
template <auto Table>
constexpr R ReponseComposant(const char* Nom) {
  return Reponse(Nom, Compte, CompteUtiliseParComposant<Table>, ComptesUtilisesParComposant<Table>);
}
constexpr R NonComptee(const char* Table, TReference Ref) { return {Table, Ref, R::NonComptee, nullptr, nullptr}; }

}  // namespace

const char* NomReference(TReference Reference) {
  switch (Reference) {
    case Compte: return "compte";
    case TVA: return "taux de TVA";
    case NaturePaiement: return "nature de paiement";
    case Exercice: return "exercice";
    case Tarif: return "tarif";
  }
  return "";
}

const std::vector<TReponseUtilisation>& ReponsesUtilisation() {
  static const std::vector<TReponseUtilisation> reponses{
      // --- an account, asked in this order ---
      // Partners of either partner table: partner account, awaiting-payment
      // account, ledger account of the partner's bank account.
      Reponse("TablePartenaireCFR", Compte, CompteUtiliseParPartenaireCFR, ComptesUtilisesParPartenaireCFR),
      Reponse("TablePartenaireRMS", Compte, CompteUtiliseParPartenaireRMS, ComptesUtilisesParPartenaireRMS),
      Reponse("TableComposantModele", Compte, CompteUtiliseParModele, ComptesUtilisesParModele),
      // Dated settings of the tourist taxes: collected-tax and to-pay-over
      // accounts. Those of the percentage taxes count as well: deleting the
      // account would leave a setting booking its tax to nothing.
      Reponse("TableTarifTaxeSejourForfaitaire", Compte, CompteUtiliseParTarifTaxeForfaitaire,
              ComptesUtilisesParTarifTaxeForfaitaire),
      Reponse("TableTarifTaxeSejourPourcentage", Compte, CompteUtiliseParTarifTaxePourcentage,
              ComptesUtilisesParTarifTaxePourcentage),
      Reponse("TableTVA", Compte, CompteUtiliseParTVA, ComptesUtilisesParTVA),
      // Manual movements: an account named on either side of a movement
      // (credit or debit) is in use, so that deleting it can never leave a
      // movement booked to a missing account.
      Reponse("TableMouvementCompte", Compte, CompteUtiliseParMouvement, ComptesUtilisesParMouvement),
      // Payments: customer account of the payment's sale, treasury account.
      Reponse("TablePaiement", Compte, CompteUtiliseParPaiement, ComptesUtilisesParPaiement),
      // Sales: customer account.
      Reponse("TableVente", Compte, CompteUtiliseParVente, ComptesUtilisesParVente),
      // Expenses: payment account and own account.
      Reponse("TableDepense", Compte, CompteUtiliseParDepense, ComptesUtilisesParDepense),
      Reponse("TableRelationCompteBilan", Compte, CompteUtiliseParLienBilan, ComptesUtilisesParLienBilan),
      Reponse("TableRelationCompteResultat", Compte, CompteUtiliseParLienResultat, ComptesUtilisesParLienResultat),
      // Bank accounts: ledger account.
      Reponse("TableCompteBancaire", Compte, CompteUtiliseParCompteBancaire, ComptesUtilisesParCompteBancaire),
      // Components of the dated tariffs: their account. The ten tables in
      // the order expenses, supplements, meals, stay packages, service
      // packages, accommodation, extra beds, counters, services, extended
      // supplements.
      ReponseComposant<&TKOVABase::TableComposantTarifDepense>("TableComposantTarifDepense"),
      ReponseComposant<&TKOVABase::TableComposantTarifSupplement>("TableComposantTarifSupplement"),
      ReponseComposant<&TKOVABase::TableComposantTarifRepas>("TableComposantTarifRepas"),
      ReponseComposant<&TKOVABase::TableComposantTarifForfaitSejour>("TableComposantTarifForfaitSejour"),
      ReponseComposant<&TKOVABase::TableComposantTarifForfaitPrestation>("TableComposantTarifForfaitPrestation"),
      ReponseComposant<&TKOVABase::TableComposantTarifHebergement>("TableComposantTarifHebergement"),
      ReponseComposant<&TKOVABase::TableComposantTarifLitSupp>("TableComposantTarifLitSupp"),
      ReponseComposant<&TKOVABase::TableComposantTarifCompteur>("TableComposantTarifCompteur"),
      ReponseComposant<&TKOVABase::TableComposantTarifPrestation>("TableComposantTarifPrestation"),
      ReponseComposant<&TKOVABase::TableComposantTarifSupplementEx>("TableComposantTarifSupplementEx"),
      // Named without keeping the account in use: the guest's account, the
      // account of a VAT link (it goes with the account), the account-account
      // links, the default revenue account of each tariff table.
      NonComptee("TableHote", Compte),
      NonComptee("TableRelationCompteTVA", Compte),
      NonComptee("TableRelationCompteCompte", Compte),
      NonComptee("TableTarifDepense", Compte),
      NonComptee("TableTarifSupplement", Compte),
      NonComptee("TableTarifRepas", Compte),
      NonComptee("TableTarifForfaitSejour", Compte),
      NonComptee("TableTarifForfaitPrestation", Compte),
      NonComptee("TableTarifHebergement", Compte),
      NonComptee("TableTarifLitSupp", Compte),
      NonComptee("TableTarifCompteur", Compte),
      NonComptee("TableTarifPrestation", Compte),
      NonComptee("TableTarifSupplementEx", Compte),

      // --- a VAT rate: the tariff components whose account carries it (same
      // order as above), then the accounts of the chart that carry it ---
      Reponse("TableComposantTarifDepense", TVA, TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifDepense>),
      Reponse("TableComposantTarifSupplement", TVA, TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifSupplement>),
      Reponse("TableComposantTarifRepas", TVA, TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifRepas>),
      Reponse("TableComposantTarifForfaitSejour", TVA,
              TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifForfaitSejour>),
      Reponse("TableComposantTarifForfaitPrestation", TVA,
              TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifForfaitPrestation>),
      Reponse("TableComposantTarifHebergement", TVA,
              TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifHebergement>),
      Reponse("TableComposantTarifLitSupp", TVA, TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifLitSupp>),
      Reponse("TableComposantTarifCompteur", TVA, TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifCompteur>),
      Reponse("TableComposantTarifPrestation", TVA, TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifPrestation>),
      Reponse("TableComposantTarifSupplementEx", TVA,
              TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifSupplementEx>),
      Reponse("TableRelationCompteTVA", TVA, TVAUtiliseeParCompte),

      // --- a means of payment (besides the predefined ones, always kept) ---
      // Payments and expenses that name the means.
      Reponse("TablePaiement", NaturePaiement, NatureUtiliseeParPaiement),
      Reponse("TableDepense", NaturePaiement, NatureUtiliseeParDepense),
      // Named without keeping the means in use: the means of a manual
      // movement, the partners' reimbursement means, the dated fee values of
      // the means.
      NonComptee("TableMouvementCompte", NaturePaiement),
      NonComptee("TablePartenaireCFR", NaturePaiement),
      NonComptee("TablePartenaireRMS", NaturePaiement),
      NonComptee("TableCommissionNature", NaturePaiement),

      // --- a fiscal year: sales, expenses and manual movements carry the Id
      // of theirs ---
      Reponse("TableVente", Exercice, ExerciceUtiliseParVente),
      Reponse("TableDepense", Exercice, ExerciceUtiliseParDepense),
      Reponse("TableMouvementCompte", Exercice, ExerciceUtiliseParMouvement),
      // Named without keeping it in use: the depreciation amounts.
      NonComptee("TableAmortissementRelation", Exercice),

      // --- a tourist-tax setting: a line of its tax strictly after its
      // first day and before the next setting's, on a validated invoice ---
      Reponse("TableSupplementTaxeForfaitaire", Tarif, TarifUtiliseParLigneTaxeForfaitaire),
      Reponse("TableSupplementTaxePourcentage", Tarif, TarifUtiliseParLigneTaxePourcentage),
      // The components of a composed tariff go with it. (Whether a composed
      // tariff prices a validated invoice is asked of the tables that price
      // with it, through the answers declared in TarifCompose.h.)
      NonComptee("TableComposantTarifDepense", Tarif),
      NonComptee("TableComposantTarifSupplement", Tarif),
      NonComptee("TableComposantTarifRepas", Tarif),
      NonComptee("TableComposantTarifForfaitSejour", Tarif),
      NonComptee("TableComposantTarifForfaitPrestation", Tarif),
      NonComptee("TableComposantTarifHebergement", Tarif),
      NonComptee("TableComposantTarifLitSupp", Tarif),
      NonComptee("TableComposantTarifCompteur", Tarif),
      NonComptee("TableComposantTarifPrestation", Tarif),
      NonComptee("TableComposantTarifSupplementEx", Tarif),
  };
  return reponses;
}

bool EstUtilise(TKOVABase& Base, TReference Reference, const TKOVAArticle& Enregistrement) {
  for (const TReponseUtilisation& r : ReponsesUtilisation())
    if (r.Reference == Reference && r.Genre == TReponseUtilisation::Reponse && r.Fonction(Base, Enregistrement))
      return true;
  return false;
}

// --- every record at once ---------------------------------------------------------

TUtilises::TUtilises(TKOVABase& Base, TReference Reference) : TUtilises(Base, Reference, ReponsesUtilisation()) {}

TUtilises::TUtilises(TKOVABase& Base, TReference Reference, const std::vector<TReponseUtilisation>& Reponses)
    : FBase(&Base) {
  for (const TReponseUtilisation& r : Reponses) {
    if (r.Reference != Reference || r.Genre != TReponseUtilisation::Reponse) continue;
    if (r.Recueil)
      r.Recueil(Base, *this);
    else if (r.Fonction)
      ParEnregistrement.push_back(r.Fonction);
  }
}

bool TUtilises::EstUtilise(const TKOVAArticle& Enregistrement) const {
  if (Ids.contains(Enregistrement.Id)) return true;
  for (TReponseTable f : ParEnregistrement)
    if (f(*FBase, Enregistrement)) return true;
  return false;
}
