#include "model/Utilisation.h"

#include "model/KOVABase.h"

namespace {

using enum TReference;
using R = TReponseUtilisation;

constexpr R Reponse(const char* Table, TReference Ref, TReponseTable F) { return {Table, Ref, R::Reponse, F}; }
constexpr R NonComptee(const char* Table, TReference Ref) { return {Table, Ref, R::NonComptee, nullptr}; }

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
      Reponse("TablePartenaireCFR", Compte, CompteUtiliseParPartenaireCFR),
      Reponse("TablePartenaireRMS", Compte, CompteUtiliseParPartenaireRMS),
      Reponse("TableComposantModele", Compte, CompteUtiliseParModele),
      // Dated settings of the tourist taxes: collected-tax and to-pay-over
      // accounts. Those of the percentage taxes count as well: deleting the
      // account would leave a setting booking its tax to nothing.
      Reponse("TableTarifTaxeSejourForfaitaire", Compte, CompteUtiliseParTarifTaxeForfaitaire),
      Reponse("TableTarifTaxeSejourPourcentage", Compte, CompteUtiliseParTarifTaxePourcentage),
      Reponse("TableTVA", Compte, CompteUtiliseParTVA),
      // Manual movements: an account named on either side of a movement
      // (credit or debit) is in use, so that deleting it can never leave a
      // movement booked to a missing account.
      Reponse("TableMouvementCompte", Compte, CompteUtiliseParMouvement),
      // Payments: customer account of the payment's sale, treasury account.
      Reponse("TablePaiement", Compte, CompteUtiliseParPaiement),
      // Sales: customer account.
      Reponse("TableVente", Compte, CompteUtiliseParVente),
      // Expenses: payment account and own account.
      Reponse("TableDepense", Compte, CompteUtiliseParDepense),
      Reponse("TableRelationCompteBilan", Compte, CompteUtiliseParLienBilan),
      Reponse("TableRelationCompteResultat", Compte, CompteUtiliseParLienResultat),
      // Bank accounts: ledger account.
      Reponse("TableCompteBancaire", Compte, CompteUtiliseParCompteBancaire),
      // Components of the dated tariffs: their account. The ten tables in
      // the order expenses, supplements, meals, stay packages, service
      // packages, accommodation, extra beds, counters, services, extended
      // supplements.
      Reponse("TableComposantTarifDepense", Compte, CompteUtiliseParComposant<&TKOVABase::TableComposantTarifDepense>),
      Reponse("TableComposantTarifSupplement", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifSupplement>),
      Reponse("TableComposantTarifRepas", Compte, CompteUtiliseParComposant<&TKOVABase::TableComposantTarifRepas>),
      Reponse("TableComposantTarifForfaitSejour", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifForfaitSejour>),
      Reponse("TableComposantTarifForfaitPrestation", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifForfaitPrestation>),
      Reponse("TableComposantTarifHebergement", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifHebergement>),
      Reponse("TableComposantTarifLitSupp", Compte, CompteUtiliseParComposant<&TKOVABase::TableComposantTarifLitSupp>),
      Reponse("TableComposantTarifCompteur", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifCompteur>),
      Reponse("TableComposantTarifPrestation", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifPrestation>),
      Reponse("TableComposantTarifSupplementEx", Compte,
              CompteUtiliseParComposant<&TKOVABase::TableComposantTarifSupplementEx>),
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
