/*
 * Answers questions about the views from one constant table and the caller's small state of
 * remembered bytes. Activating a view writes at most one byte through StockerActivation;
 * TagFilsChoisi later reads such bytes to find which child to attach, so the values in the table
 * and the positions in the child lists below must agree. ContexteAide reads the same state, while
 * EstVueImprimable depends on the Tag alone. Nothing here keeps state of its own or touches a
 * window.
 */
#include "shell/TableAffichage.h"

#include <algorithm>
#include <iterator>

namespace {

using S = TStockage;
using C = TChoixFils;

// Tag, name, caption, stored byte and value, white panel, events, screen,
// re-layout, minimum width, child choice, fixed child.
const std::vector<TDescriptionVue> Vues{
    {0, "AffichagePere", "Affichage père", S::Aucun, 0, false, false, false, true, 0, C::Aucun, 0},
    {10000000, "AffichageSommaire", "Sommaire", S::Section, 1, false, true, true, true, 0, C::Aucun, 0},
    {20000000, "AffichagePlanning", "Les plannings", S::Section, 2, true, true, true, true, 0, C::SousVuePlanning, 0},
    {20100000, "AffichagePlanningSejour", "Les plannings", S::SousVuePlanning, 0, false, true, true, true, 0, C::Aucun,
     0},
    {20200000, "AffichagePlanningPrestation", "", S::SousVuePlanning, 1, false, true, true, true, 0, C::Aucun, 0},
    {20300000, "AffichageAgenda", "", S::SousVuePlanning, 2, false, true, true, true, 0, C::Aucun, 0},
    {30000000, "AffichageRessource", "", S::Section, 3, true, true, true, true, 0, C::SousVueRessource, 0},
    {30100000, "AffichageListeChambre", "", S::SousVueRessource, 0, false, true, true, true, 0, C::SousVueHebergement,
     0},
    {30101000, "AffichageTarifHebergement", "", S::Aucun, 0, false, true, true, false, 0, C::Aucun, 0},
    {30102000, "AffichageTaxeHebergement", "", S::Aucun, 0, false, true, true, false, 0, C::Aucun, 0},
    {30200000, "AffichageListeHote", "", S::SousVueRessource, 1, false, true, true, true, 0, C::SousVueHote, 0},
    {30201000, "AffichageDetailHote", "", S::Aucun, 0, false, true, true, true, 480, C::Aucun, 0},
    {30202000, "AffichageCompteHote", "", S::Aucun, 0, false, true, true, true, 480, C::Fixe, 30202010},
    {30202010, "AffichageDetailCompte", "", S::Aucun, 0, false, true, true, true, 0, C::Aucun, 0},
    {30202020, "AffichageListeMail", "", S::Aucun, 0, false, true, true, true, 480, C::Aucun, 0},
    {30300000, "AffichageListeSupplement", "", S::SousVueRessource, 2, false, true, true, false, 0, C::Aucun, 0},
    {30301000, "AffichageTarifArticle", "", S::Aucun, 0, false, true, true, false, 0, C::Aucun, 0},
    {30400000, "AffichageListeRepas", "", S::SousVueRessource, 3, false, true, true, false, 0, C::Aucun, 0},
    {30410000, "AffichageListeCompteur", "", S::SousVueRessource, 4, false, true, true, true, 0, C::Fixe, 30301000},
    {30500000, "AffichageForfaitSejour", "", S::SousVueRessource, 5, false, true, true, false, 0, C::LienForfait, 0},
    {30502000, "AffichageLienForfait", "", S::Aucun, 0, false, false, false, false, 0, C::Aucun, 0},
    {30510000, "AffichageForfaitPrestation", "", S::SousVueRessource, 6, false, true, true, true, 0, C::LienForfait, 0},
    {30600000, "AffichageListeFrais", "", S::SousVueRessource, 7, false, true, true, true, 0, C::Fixe, 30601000},
    {30601000, "AffichageMontantFrais", "", S::Aucun, 0, false, true, true, true, 0, C::Aucun, 0},
    {30700000, "AffichageListeCourrier", "", S::SousVueRessource, 8, false, true, true, true, 0, C::Fixe, 30701000},
    {30701000, "AffichageSaisieCourrier", "", S::Aucun, 0, false, true, true, true, 0, C::Aucun, 0},
    {30800000, "AffichageCoffret", "Liste des partenaires coffrets-cadeaux", S::SousVueRessource, 9, false, true, true,
     true, 0, C::Aucun, 0},
    {30801000, "AffichageContactCoffret", "", S::Aucun, 0, false, true, false, false, 0, C::Aucun, 0},
    {30900000, "AffichagePartenaire", "Autres partenaires", S::SousVueRessource, 10, false, true, true, true, 0,
     C::Aucun, 0},
    {30901000, "AffichageContactPartenaire", "", S::Aucun, 0, false, true, false, false, 0, C::Aucun, 0},
    {31000000, "AffichageAutreRessource", "", S::SousVueRessource, 11, false, true, true, true, 0,
     C::SousVueAutreRessource, 0},
    {31001000, "AffichageObservation", " les observations : ", S::Aucun, 0, false, true, false, false, 0, C::Aucun, 0},
    {31002000, "AffichageNaturePaiement", " les natures paiement :", S::Aucun, 0, false, true, false, false, 0,
     C::Aucun, 0},
    {31003000, "AffichageProvenance", " les provenances : ", S::Aucun, 0, false, true, false, false, 0, C::Aucun, 0},
    {31004000, "AffichageSociete", " les sociétés : ", S::Aucun, 0, false, true, false, false, 0, C::Aucun, 0},
    {40000000, "AffichageComptabilite", "", S::Section, 4, true, true, true, true, 0, C::SousVueComptabilite, 0},
    {40100000, "AffichageListeFacture", "", S::SousVueComptabilite, 0, false, true, true, true, 0, C::Aucun, 0},
    {40200000, "AffichageListeVente", "", S::SousVueComptabilite, 1, false, true, true, true, 0, C::Aucun, 0},
    {40300000, "AffichageListeProduit", "", S::SousVueComptabilite, 2, false, true, true, true, 0, C::Aucun, 0},
    {40400000, "AffichageListeAchat", "", S::SousVueComptabilite, 3, false, true, true, true, 0, C::Aucun, 0},
    {40500000, "AffichageListeCaisse", "", S::SousVueComptabilite, 4, false, true, true, true, 0, C::Aucun, 0},
    {40600000, "AffichageListeReleveBQ", "", S::SousVueComptabilite, 5, false, true, true, true, 0, C::Fixe, 40601000},
    {40601000, "AffichageMouvementBancaire", "", S::Aucun, 0, false, true, true, true, 0, C::Aucun, 0},
    {40700000, "AffichageListeReleveTVA", "", S::SousVueComptabilite, 6, false, true, true, true, 0, C::Aucun, 0},
    {40800000, "AffichageListeTaxeSejour", "", S::SousVueComptabilite, 7, false, true, true, true, 0, C::Aucun, 0},
    {40900000, "AffichageListeSejour", "", S::SousVueComptabilite, 8, false, true, true, true, 0, C::Aucun, 0},
    {41000000, "AffichagePlanComptable", "", S::SousVueComptabilite, 9, false, true, true, true, 0, C::Fixe, 41001000},
    {41001000, "AffichageListeMouvement", "", S::Aucun, 0, false, true, true, true, 0, C::Aucun, 0},
    {41100000, "AffichageJournaux", "", S::SousVueComptabilite, 10, false, true, true, true, 0, C::Aucun, 0},
    {41200000, "AffichageResultat", "", S::SousVueComptabilite, 11, false, true, true, true, 0, C::Aucun, 0},
};

// The position in each of these lists is the remembered byte, so it must equal the Valeur that the
// child's row stores. Activating 20300000 stores 2, and entry 2 here gives 20300000 back.
// Reordering one side alone would reopen a different view from the one last activated.
const int32_t FilsPlanning[] = {20100000, 20200000, 20300000};
// The index can't be worked out from the Tag's digits: 30410000 sits at 4, which moves 30500000 to
// 5 and 30510000 to 6. A view inserted in the middle shifts the later positions, and with them the
// Valeur of their rows and the cases of ContexteAide.
const int32_t FilsRessource[] = {30100000, 30200000, 30300000, 30400000, 30410000, 30500000,
                                 30510000, 30600000, 30700000, 30800000, 30900000, 31000000};
// The rows of these four views store nothing on activation, so StockerActivation never sets the
// byte that indexes this list; the state's holder has to.
const int32_t FilsAutreRessource[] = {31001000, 31002000, 31003000, 31004000};
const int32_t FilsComptabilite[] = {40100000, 40200000, 40300000, 40400000, 40500000, 40600000,
                                    40700000, 40800000, 40900000, 41000000, 41100000, 41200000};

// N is deduced from the array, so the bound follows the list when it grows. The index is unsigned
// and needs only the upper check: with the three plannings, 2 gives 20300000 and 3 gives 0.
template <size_t N>
int32_t Parmi(const int32_t (&Liste)[N], uint8_t Indice) {
  return Indice < N ? Liste[Indice] : 0;
}

}  // namespace

// The reference is to the table itself, which is constant and lasts as long as the program. It is
// filled during static initialization, so the initializer of a global in another source file must
// not count on it being ready.
const std::vector<TDescriptionVue>& DescriptionsVues() { return Vues; }

// A linear search that doesn't depend on the order of the rows. The pointer aims into the table
// and must not be freed.
const TDescriptionVue* DescriptionVue(int32_t Tag) {
  auto it = std::find_if(Vues.begin(), Vues.end(), [Tag](const TDescriptionVue& V) { return V.Tag == Tag; });
  return it == Vues.end() ? nullptr : &*it;
}

// Goes down one level per call; passing the result back in follows the chain. With
// SousVueRessource 5 and LienForfait 0, 30000000 gives 30500000, then 30301000, then 0. An unknown
// Tag also gives 0, which can't be mistaken for a child since the root is nobody's child.
int32_t TagFilsChoisi(int32_t Tag, const TEtatAffichage& E) {
  const TDescriptionVue* V = DescriptionVue(Tag);
  if (!V) return 0;
  switch (V->Choix) {
    case C::Aucun: return 0;
    case C::Fixe: return V->FilsFixe;
    case C::SousVuePlanning: return Parmi(FilsPlanning, E.SousVuePlanning);
    case C::SousVueRessource: return Parmi(FilsRessource, E.SousVueRessource);
    case C::SousVueHebergement: return E.SousVueHebergement == 1 ? 30101000 : E.SousVueHebergement == 2 ? 30102000 : 0;
    // Unlike the units above, any other value falls back to the guest form, so this view always
    // has a child.
    case C::SousVueHote: return E.SousVueHote == 2 ? 30202000 : E.SousVueHote == 3 ? 30202020 : 30201000;
    // 30301000 is shared: it is also the fixed child of 30410000.
    case C::LienForfait: return E.LienForfait ? 30502000 : 30301000;
    case C::SousVueAutreRessource: return Parmi(FilsAutreRessource, E.SousVueAutreRessource);
    case C::SousVueComptabilite: return Parmi(FilsComptabilite, E.SousVueComptabilite);
  }
  // Reached only if Choix holds none of the listed values. Without a default case, compilers can
  // warn when a new enumerator is left out of the switch.
  return 0;
}

// Writes one byte and leaves the rest: activating 30400000 sets SousVueRessource to 3 but not
// Section. Each section thus finds its last sub-view again when it is reopened.
void StockerActivation(int32_t Tag, TEtatAffichage& E) {
  const TDescriptionVue* V = DescriptionVue(Tag);
  if (!V) return;
  switch (V->Stocke) {
    case S::Aucun: break;
    case S::Section: E.Section = V->Valeur; break;
    case S::SousVuePlanning: E.SousVuePlanning = V->Valeur; break;
    case S::SousVueRessource: E.SousVueRessource = V->Valeur; break;
    case S::SousVueComptabilite: E.SousVueComptabilite = V->Valeur; break;
  }
}

// Sub-view bytes count only within their own section, since those of the other sections keep older
// values. Sections 0 and 1, like any unknown one, get the general topic 10000.
int32_t ContexteAide(const TEtatAffichage& E) {
  switch (E.Section) {
    case 2: return 11000;
    case 3:
      switch (E.SousVueRessource) {
        case 0: return 10050;
        // The two packages lists, 30500000 and 30510000, share one topic.
        case 5:
        case 6: return 12030;
        case 8: return 10060;
        default: return 10020;
      }
    // 3 is the position of 40400000 in FilsComptabilite.
    case 4: return E.SousVueComptabilite == 3 ? 13000 : 10020;
    default: return 10000;
  }
}

bool EstVueImprimable(int32_t Tag) {
  // This local array hides the file's table of the same name inside the function. A new view is
  // not printable until its Tag is added here.
  static const int32_t Vues[] = {20100000, 40100000, 40200000, 40300000, 40400000, 40500000, 40800000, 40900000};
  return std::find(std::begin(Vues), std::end(Vues), Tag) != std::end(Vues);
}
