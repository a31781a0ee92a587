/*
 * Carries out the changes a user makes on a row of a sale's billing table: billed or not,
 * discounts, settled amounts, partner rates, quantities, packages and extra supplements. An action
 * first applies its refusals, with or without a message, then usually calls Cibler to find the
 * row's counterpart on the invoice that may change. That invoice need not be the one the row was
 * read from, so the objects to alter are taken from TCible and not from the row. After the change
 * the database's SetModifie is called, and the result tells the caller whether the action went
 * through.
 */
#include "sales/ActionsFacturation.h"

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementEx.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace {

// Inclusive bound for a typed rate: 10000 is accepted and 10001 refused with a warning.
constexpr int32_t TauxMaximal = 10000;

// The row's thing on the invoice that may change.
struct TCible {
  TKOVABase* Base = nullptr;
  // Filled first by Cibler; which of the pointers below are set then depends on the row's kind.
  // The structure frees none of them.
  TFacture* Facture = nullptr;
  TSejour* Sejour = nullptr;                   // kinds 0, 1, 2 (the relation's stay)
  TRelationSejourForfait* Relation = nullptr;  // kind 2
  TRelationFactureRessource* Ligne = nullptr;  // kinds 5, 6, 8
  TTableRelationFactureRessource* Lignes = nullptr;
};

// Cibler uses the answer without a null test, so a kind added to its line cases needs its table
// here too.
TTableRelationFactureRessource* TableLignes(TKOVABase& B, uint8_t Genre) {
  switch (Genre) {
    case GenreRepas: return B.TableRelationFactureRepas.get();
    case GenreSupplement: return B.TableRelationFactureSupplement.get();
    case GenrePrestation: return B.TableRelationFacturePrestation.get();
    default: return nullptr;
  }
}

// The stay of that Id, or its copy on the invoice when it is on another.
TSejour* SejourSur(TKOVABase& B, TFacture& F, int32_t IdSejour) {
  TSejour* S = B.TableSejour->ChercherParId(IdSejour);
  if (!S || S->IdFacture == F.Id) return S;
  // A copied stay has an Id of its own, so it is recognised by its accommodation and first night.
  return F.SejourDe(S->IdHebergement, S->PremiereNuit);
}

// The counterpart of the row on the invoice that may change; False (and
// nothing to act on) when the sale cannot change or the thing is gone.
bool Cibler(TVente& V, const TAffFacturation& L, TCible& C) {
  C.Base = V.BaseVente();
  if (!C.Base) return false;
  // When the current invoice is validated, this asks the sale for one that may change, and the
  // look-ups below then work on that one.
  C.Facture = FactureAModifier(V);
  if (!C.Facture) return false;
  TKOVABase& B = *C.Base;
  switch (L.Genre) {
    case GenreHebergement:
    case GenreLitSupp: C.Sejour = SejourSur(B, *C.Facture, L.IdArticle); return C.Sejour != nullptr;
    case GenreForfait: {
      // The row holds the Id of the relation it was read from, which may belong to another
      // invoice. If relation 12 ties package 3 to stay 5, and the stay's copy is 9, the one wanted
      // is the relation of stay 9 and package 3.
      const TRelationSejourForfait* R = B.TableRelationSejourForfait->RelationParId(L.IdArticle);
      if (!R) return false;
      C.Sejour = SejourSur(B, *C.Facture, R->IdSejour);
      if (C.Sejour) C.Relation = B.TableRelationSejourForfait->ChercherRelation(C.Sejour->Id, R->IdForfait);
      return C.Relation != nullptr;
    }
    case GenreRepas:
    case GenreSupplement:
    case GenrePrestation:
      C.Lignes = TableLignes(B, L.Genre);
      // Lines are found by invoice and article, so the row's Id serves on either invoice without
      // translation.
      C.Ligne = C.Lignes->TrouverLigne(C.Facture->Id, L.IdArticle);
      return C.Ligne != nullptr;
    // Taxes and extra supplements need no more than the invoice: their actions pass the row's
    // IdArticle straight to the tables. Sejour, Relation and Ligne stay null for them.
    default: return true;
  }
}

void Modifiee(TCible& C) { C.Base->SetModifie(false); }

// The partner product's kind of a row: nights and packages 0, extra beds 1,
// meals 2, supplements 3, services 4.
int GenreProduit(uint8_t Genre) {
  switch (Genre) {
    case GenreLitSupp: return 1;
    case GenreRepas: return 2;
    case GenreSupplement: return 3;
    case GenrePrestation: return 4;
    default: return 0;
  }
}

}  // namespace

// An invoice not yet validated is changed in place; otherwise the sale supplies the one to use.
// The answer can be null and must be tested.
TFacture* FactureAModifier(TVente& Vente) {
  TFacture* F = Vente.Facture();
  if (!F) return nullptr;
  return F->NonValidee() ? F : Vente.FactureModifiable();
}

bool BasculerFacturation(TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee || Ligne.Genre == GenreCompteur || Ligne.Genre == GenreSupplementEx) return false;
  if (Ligne.Genre == GenreTaxe) {
    // Cibler accepts a tax row without looking the tax up, so its existence is checked here.
    TKOVABase* B = Vente.BaseVente();
    if (!B || !B->TableTaxeSejourForfaitaire->ChercherParId(Ligne.IdArticle)) return false;
  }
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  switch (Ligne.Genre) {
    case GenreHebergement:
    // A package row has no switch of its own: toggling it toggles the stay it is booked on.
    case GenreForfait: C.Base->TableSejour->BasculerFacturation(C.Sejour); break;
    case GenreLitSupp: C.Base->TableSejour->BasculerFacturationLitSupp(C.Sejour); break;
    case GenreTaxe: C.Base->TableSejour->BasculerTaxeFacturee(C.Facture->Id, Ligne.IdArticle); break;
    // The new state is the opposite of the target line's own, not of what the row displays.
    default: C.Lignes->FixerActif(C.Facture->Id, Ligne.IdArticle, !C.Ligne->Actif); break;
  }
  Modifiee(C);
  return true;
}

// True means refused, with the user already told; the wording depends on whether the value was
// typed in a cell.
bool RefuserRemise(const TAffFacturation& Ligne, TOrigineSaisie Origine) {
  if (Ligne.RemisePossible()) return false;
  AfficherAvertissement(Origine == TOrigineSaisie::Cellule ? MessagePasDeRemise : MessagePasDeRemiseArticle);
  return true;
}

namespace {

// What both discount setters check before the change on the row's thing:
// the lock, a row that takes a discount, a value from 0 to the maximum.
template <class F>
bool ChangerRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Valeur, int32_t Maximum, TOrigineSaisie Origine,
                   F&& Changer) {
  // The lock comes first, so a locked sale shows no warning. A negative value is refused silently,
  // one above the maximum with a message.
  if (Vente.Verrouillee || RefuserRemise(Ligne, Origine) || Valeur < 0) return false;
  if (Valeur > Maximum) {
    AfficherAvertissement(MessageMontantTropEleve);
    return false;
  }
  // Looked up after the checks, so a refused value never reaches the sale's invoice.
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  Changer(C);
  Modifiee(C);
  return true;
}

}  // namespace

bool FixerMontantRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Montant, TOrigineSaisie Origine) {
  // The ceiling comes from the row, the change goes to its counterpart. The default case covers
  // meals, supplements and services, whose discount sits on the invoice line.
  return ChangerRemise(Vente, Ligne, Montant, Ligne.RemiseMaximale(), Origine, [&](TCible& C) {
    switch (Ligne.Genre) {
      case GenreHebergement: C.Sejour->FixerMontantRemiseHebergement(Montant); break;
      case GenreLitSupp: C.Sejour->FixerMontantRemiseLitSupp(Montant); break;
      case GenreForfait: C.Relation->SetMontantRemise(Montant); break;
      default: C.Ligne->FixerMontantRemise(Montant); break;
    }
  });
}

bool FixerTauxRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Taux, TOrigineSaisie Origine) {
  return ChangerRemise(Vente, Ligne, Taux, TauxMaximal, Origine, [&](TCible& C) {
    switch (Ligne.Genre) {
      case GenreHebergement: C.Sejour->FixerTauxRemiseHebergement(Taux); break;
      case GenreLitSupp: C.Sejour->FixerTauxRemiseLitSupp(Taux); break;
      case GenreForfait: C.Relation->SetTauxRemise(Taux); break;
      default: C.Ligne->FixerTauxRemise(Taux); break;
    }
  });
}

// The amount wins over the rate as soon as it reaches 1: rate 500 with amount 300 sets the amount
// and ignores the rate. With amount 0 the rate is applied, even a rate of 0, which the bounds
// accept.
bool AppliquerRemiseSaisie(TVente& Vente, const TAffFacturation& Ligne, int32_t Taux, int32_t Montant) {
  if (Montant < 1) return FixerTauxRemise(Vente, Ligne, Taux, TOrigineSaisie::Bouton);
  return FixerMontantRemise(Vente, Ligne, Montant, TOrigineSaisie::Bouton);
}

// True means refused. From a cell, the row's kind is tested first and explained; from elsewhere
// the missing coffret is reported first and an unsuitable kind is refused without a message.
bool RefuserCoffret(const TVente& Vente, const TAffFacturation& Ligne, TOrigineSaisie Origine) {
  if (Origine == TOrigineSaisie::Cellule && GenreSansRemise(Ligne.Genre)) {
    AfficherAvertissement(MessageCoffretGenre);
    return true;
  }
  if (!Vente.AvecCoffret()) {
    if (Origine == TOrigineSaisie::Cellule)
      AfficherAvertissement(MessageSansCoffret);
    else
      AfficherInformation(MessageSansCoffret);
    return true;
  }
  return GenreSansRemise(Ligne.Genre);
}

bool FixerMontantRegle(TVente& Vente, const TTableAffFacturation& Table, const TAffFacturation& Ligne, int32_t Montant,
                       TOrigineSaisie Origine) {
  if (Vente.Verrouillee || RefuserCoffret(Vente, Ligne, Origine) || Montant < 0) return false;
  if (Montant > Table.CoffretMaximal(Ligne)) {
    AfficherAvertissement(MessageMontantTropEleve);
    return false;
  }
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  // Unlike the discount setters, these may decline the amount; the database is then not marked and
  // the caller gets false.
  bool Pris = false;
  switch (Ligne.Genre) {
    case GenreHebergement: Pris = C.Sejour->FixerRegleHebergement(Montant); break;
    case GenreLitSupp: Pris = C.Sejour->FixerRegleLitSupp(Montant); break;
    case GenreForfait: Pris = C.Relation->FixerRegle(Montant); break;
    default: Pris = C.Ligne->FixerMontantRegle(Montant); break;
  }
  if (Pris) Modifiee(C);
  return Pris;
}

// The refusals run in a fixed order and the first that applies gives the message: not billed, no
// partner, unsuitable kind, then partner already invoiced.
bool ModifierPartenaire(TVente& Vente, const TAffFacturation& Ligne, const TDemandeRemisePartenaire& Demander) {
  if (Vente.Verrouillee) return false;
  if (!Ligne.Facturee) {
    AfficherAvertissement(MessageNonFacturee);
    return false;
  }
  const auto* Produit = static_cast<const TProduitPartenaire*>(Vente.ProduitPartenaire());
  if (!Produit) {
    AfficherAvertissement(MessageSansPartenaire);
    return false;
  }
  if (GenreSansRemise(Ligne.Genre)) {
    AfficherInformation(MessagePartenaireGenre);
    return false;
  }
  if (!Vente.PartenaireNonFacture()) {
    AfficherInformation(MessagePartenaireValide);
    return false;
  }
  bool Actif = true;
  int32_t Taux = Ligne.TauxPartenaire;
  // A negative rate means the row has none yet: the click then turns the partner on without
  // asking. From 0 upwards the user is asked and may change the rate or switch it off.
  if (Ligne.TauxPartenaire >= 0) {
    if (!Demander || !Demander(Actif, Taux)) return false;
    // The rate is checked only while the partner stays on; once switched off its value no longer
    // matters.
    if (Actif && Taux > TauxMaximal) {
      AfficherAvertissement(MessageMontantTropEleve);
      return false;
    }
    // An emptied rate leaves the row without partner rate.
    if (Taux < 0) Actif = false;
  } else {
    // A negative answer means the product has no rate for that kind: for a meal, kind 2, an answer
    // of -1 with a default of 500 gives the row 500.
    Taux = Produit->TauxParGenre(GenreProduit(Ligne.Genre));
    if (Taux < 0) Taux = Produit->TauxDefaut;
  }
  // Reached once the user has answered, so cancelling leaves the sale as it was.
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  // Off: no partner rate, the discounts cleared; on: the rate.
  auto* S = C.Sejour;
  switch (Ligne.Genre) {
    case GenreHebergement:
      Actif ? S->SetTauxPartenaireHebergement(Taux) : S->ActiverPartenaireHebergement(false);
      break;
    case GenreLitSupp: Actif ? S->SetTauxPartenaireLitSupp(Taux) : S->ActiverPartenaireLitSupp(false); break;
    case GenreForfait: Actif ? C.Relation->SetTauxPartenaire(Taux) : C.Relation->AppliquerPartenaireVente(false); break;
    default: Actif ? C.Ligne->Initialiser(Taux) : C.Ligne->AppliquerPartenaire(false); break;
  }
  Modifiee(C);
  return true;
}

// Packages always have arrows, services only when they carry a package, meals and supplements only
// in simplified mode. At quantity 0 the up arrow still works and the down arrow does not.
bool FlecheQuantiteActive(const TVente& Vente, const TAffFacturation& Ligne, bool Haut, bool ModeSimplifie) {
  if (Vente.Verrouillee || !Ligne.Facturee) return false;
  bool Active = Ligne.Genre == GenreForfait;
  if (Ligne.Genre == GenrePrestation) Active = !Ligne.NomForfait().empty();
  if (ModeSimplifie && (Ligne.Genre == GenreRepas || Ligne.Genre == GenreSupplement)) Active = true;
  return Active && (Haut || Ligne.Quantite > 0);
}

bool ChangerQuantite(TVente& Vente, const TAffFacturation& Ligne, bool Haut, bool ModeSimplifie) {
  // An arrow can be active on a service, yet this function changes no quantity for one and answers
  // false.
  if (!FlecheQuantiteActive(Vente, Ligne, Haut, ModeSimplifie) || Ligne.Genre == GenrePrestation) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  if (Ligne.Genre == GenreForfait) {
    if (Haut)
      C.Base->TableRelationSejourForfait->AjouterUnite(C.Relation);
    else
      C.Base->TableRelationSejourForfait->RetirerUnite(C.Relation);
  } else if (Haut) {
    // Meals and supplements move by one unit dated today, packages by one unit of their relation.
    C.Lignes->AjouterQuantiteLigne(C.Facture->Id, Ligne.IdArticle, Aujourdhui(), 1);
  } else if (!C.Lignes->RetirerQuantiteLigne(C.Facture->Id, Ligne.IdArticle, Aujourdhui(), 1)) {
    return false;
  }
  Modifiee(C);
  return true;
}

namespace {

// True means refused. Only an unbilled row gets a message; the lock and the other kinds are
// refused silently. Nights, packages and services pass.
bool RefuserForfait(const TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee) return true;
  if (!Ligne.Facturee) {
    AfficherAvertissement(MessageNonFactureeForfait);
    return true;
  }
  return !(Ligne.Genre == GenreHebergement || Ligne.Genre == GenreForfait || Ligne.Genre == GenrePrestation);
}

// Books the package on the stay, its own discounts and settled parts
// cleared first; the package selected in its table.
bool ReserverForfait(TKOVABase& B, TSejour& S, int32_t IdForfait) {
  TForfaitSejour* F = B.TableForfaitSejour->ForfaitParId(IdForfait);
  // Leaving before the clearing below keeps the stay's discounts and settled parts when the
  // package is unknown.
  if (!F) return false;
  S.EffacerRemises();
  S.EffacerRegles();
  const bool Fait = B.TableRelationSejourForfait->AjouterRelation(&S, F) != nullptr;
  B.TableForfaitSejour->SelectionnerSeul(IdForfait);
  return Fait;
}

// The service line's package (0: none), selected in its table.
bool FixerForfaitLigne(TCible& C, int32_t IdForfait) {
  const TForfaitPrestation* F = IdForfait > 0 ? C.Base->TableForfaitPrestation->ForfaitParId(IdForfait) : nullptr;
  // Separates "no package wanted" from "package not found": without this test an unknown Id would
  // pass a null package and strip the line of the one it has.
  if (IdForfait > 0 && !F) return false;
  if (!C.Ligne->FixerForfait(F)) return false;
  if (F) C.Base->TableForfaitPrestation->SelectionnerSeul(IdForfait);
  return true;
}

}  // namespace

bool AjouterForfait(TVente& Vente, const TAffFacturation& Ligne, const TChoixForfait& ChoisirForfaitSejour,
                    const TChoixForfait& ChoisirForfaitPrestation) {
  if (RefuserForfait(Vente, Ligne)) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  int32_t Id = 0;
  if (Ligne.Genre == GenrePrestation) {
    if (!DemanderConfirmation("Voulez vous ajouter un forfait pour cette prestation ?")) return false;
    // The chooser is given the article for a service and the accommodation for a stay, and writes
    // its answer into Id. Here 0 counts as nothing chosen and ends the action.
    if (!ChoisirForfaitPrestation || !ChoisirForfaitPrestation(Ligne.IdArticle, Id) || Id <= 0) return false;
    if (!FixerForfaitLigne(C, Id)) return false;
  } else {
    // Sejour is set for both kinds that get here, as Cibler fails without it.
    if (!ChoisirForfaitSejour || !ChoisirForfaitSejour(C.Sejour->IdHebergement, Id) || Id <= 0) return false;
    if (!ReserverForfait(*C.Base, *C.Sejour, Id)) return false;
  }
  Modifiee(C);
  return true;
}

bool ChangerForfait(TVente& Vente, const TAffFacturation& Ligne, const TChoixForfait& ChoisirForfaitSejour,
                    const TChoixForfait& ChoisirForfaitPrestation) {
  if (RefuserForfait(Vente, Ligne)) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  int32_t Id = 0;
  if (Ligne.Genre == GenrePrestation) {
    if (!DemanderConfirmation("Voulez vous modifier le forfait de cette prestation ?")) return false;
    // Unlike when adding, an Id of 0 is a valid answer and removes the line's package.
    if (!ChoisirForfaitPrestation || !ChoisirForfaitPrestation(Ligne.IdArticle, Id)) return false;
    if (!FixerForfaitLigne(C, Id)) return false;
  } else {
    if (!ChoisirForfaitSejour || !ChoisirForfaitSejour(C.Sejour->IdHebergement, Id)) return false;
    // The old relation goes before the new one is booked. It is null on a plain night row, for
    // which Cibler sets the stay alone.
    if (C.Relation) C.Base->TableRelationSejourForfait->SupprimerRelation(C.Relation);
    // Cleared here too because choosing no package skips ReserverForfait, which would otherwise do
    // it.
    C.Sejour->EffacerRemises();
    C.Sejour->EffacerRegles();
    if (Id > 0) ReserverForfait(*C.Base, *C.Sejour, Id);
  }
  Modifiee(C);
  return true;
}

bool EnleverForfait(TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee || !Ligne.Facturee) return false;
  if (Ligne.Genre != GenreForfait && Ligne.Genre != GenrePrestation) return false;
  // Asked before Cibler, so answering no stops before an invoice is even looked for.
  if (!DemanderConfirmation("Voulez vous enlever le forfait de cette prestation ?")) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  if (Ligne.Genre == GenreForfait) {
    C.Sejour->EffacerRemises();
    if (!C.Base->TableRelationSejourForfait->SupprimerRelation(C.Relation)) return false;
  } else if (!C.Ligne->FixerForfait(nullptr)) {
    return false;
  }
  Modifiee(C);
  return true;
}

namespace {

// The extra supplement leaves the invoice; deleted when no invoice bills it.
void RetirerSupplementEx(TKOVABase& B, int32_t IdFacture, int32_t IdSupplementEx) {
  // The link must go first: SupplementUtilise then answers for the other invoices alone, whereas
  // this invoice's own link would keep the supplement from being deleted.
  B.TableRelationFactureSuppEx->SupprimerLienFactureSupplement(IdFacture, IdSupplementEx);
  if (B.TableRelationFactureSuppEx->SupplementUtilise(IdSupplementEx)) return;
  if (TSupplementEx* S = B.TableSupplementEx->SupplementParId(IdSupplementEx)) B.TableSupplementEx->Supprimer(S);
}

}  // namespace

bool SupprimerSupplementEx(TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee || Ligne.Genre != GenreSupplementEx) return false;
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return false;
  TCible C;
  // Nothing is looked up for this kind beyond the database and the invoice; the supplement is
  // reached through the row's IdArticle.
  if (!Cibler(Vente, Ligne, C)) return false;
  RetirerSupplementEx(*C.Base, C.Facture->Id, Ligne.IdArticle);
  Modifiee(C);
  return true;
}

// Works from Ids rather than a row, so it takes the invoice directly instead of through Cibler,
// and asks no confirmation. IdNouveau must differ from IdAncien and already exist: the old
// supplement may be deleted before the new link is made, and the new one is not looked up here.
bool RemplacerSupplementEx(TVente& Vente, int32_t IdAncien, int32_t IdNouveau) {
  if (Vente.Verrouillee) return false;
  TKOVABase* B = Vente.BaseVente();
  TFacture* F = FactureAModifier(Vente);
  if (!B || !F) return false;
  RetirerSupplementEx(*B, F->Id, IdAncien);
  B->TableRelationFactureSuppEx->AjouterLien(F->Id, IdNouveau);
  B->SetModifie(false);
  return true;
}
