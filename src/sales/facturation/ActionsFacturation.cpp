/*
 * Turns a request made on one billing row into a change of the sale. An action first runs its
 * refusals and dialogs, then uses Cibler to find the model object behind the row, passes it to the
 * operation for the row's kind, and calls Modifiee once the change is accepted. The row itself is
 * only read, never updated, so the page must be filled again to show the result. Partner rates are
 * written straight on the stay, relation or invoice line that the sale gives as modifiable, while
 * the other changes go through TVente. Dialogs for rates and packages arrive as callbacks and run
 * before the model is touched, so a cancel leaves the sale as it was.
 */
#include "sales/facturation/ActionsFacturation.h"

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

// The row's thing as the current invoice holds it (the sale's operations
// find its counterpart on the invoice an edit uses).
struct TCible {
  // Set whenever Cibler succeeds. The two pointers below stay null for the kinds that the sale's
  // operations find by IdArticle alone.
  TKOVABase* Base = nullptr;
  TSejour* Sejour = nullptr;                   // kinds 0, 1, 2 (the relation's stay)
  TRelationSejourForfait* Relation = nullptr;  // kind 2
};

// False when the sale has no base or the row's stay or relation is gone.
bool Cibler(TVente& V, const TAffFacturation& L, TCible& C) {
  C.Base = V.BaseVente();
  if (!C.Base) return false;
  TKOVABase& B = *C.Base;
  switch (L.Genre) {
    case GenreHebergement:
    // Nights and extra beds of one stay are two rows with the same IdArticle, the stay's Id; only
    // the kind tells them apart.
    case GenreLitSupp: C.Sejour = B.TableSejour->ChercherParId(L.IdArticle); return C.Sejour != nullptr;
    case GenreForfait:
      // A package row carries the relation's Id, so the stay is reached through the relation.
      // Success here means that both pointers are set, which lets callers read C.Relation for this
      // kind without a test.
      C.Relation = B.TableRelationSejourForfait->RelationParId(L.IdArticle);
      C.Sejour = C.Relation ? B.TableSejour->ChercherParId(C.Relation->IdSejour()) : nullptr;
      return C.Sejour != nullptr;
    // Nothing is looked up for the other kinds, so True does not prove that the row's item still
    // exists.
    default: return true;
  }
}

// Takes the base from the sale rather than from a TCible, so the extra supplement actions, which
// build none, can call it too. Call it only after the model has accepted a change.
void Modifiee(TVente& V) {
  if (TKOVABase* B = V.BaseVente()) B->SetModifie(false);
}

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

TFacture* FactureAModifier(TVente& Vente) {
  // Without a current invoice the answer is null and no re-issue is tried. An invoice not yet
  // validated is returned as it is, so FactureModifiable is reached only for a validated one. Its
  // answer can be null too, so callers test the result before writing.
  TFacture* F = Vente.Facture();
  if (!F) return nullptr;
  return F->NonValidee() ? F : Vente.FactureModifiable();
}

bool BasculerFacturation(TVente& Vente, const TAffFacturation& Ligne) {
  // Meter readings and extra supplements are turned away here because Cibler would accept them
  // through its default case.
  if (Vente.Verrouillee || Ligne.Genre == GenreCompteur || Ligne.Genre == GenreSupplementEx) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  bool Fait = false;
  switch (Ligne.Genre) {
    case GenreHebergement:
    // A package row is switched through its stay, by the same operation as plain nights, and not
    // through the relation.
    case GenreForfait: Fait = Vente.BasculerFacturationHebergement(C.Sejour); break;
    case GenreLitSupp: Fait = Vente.BasculerFacturationLitSupp(C.Sejour); break;
    case GenreTaxe:
      // Looking only in the flat-rate table is what limits the switch to flat-rate taxes.
      Fait = Vente.BasculerFacturationTaxe(
          static_cast<const TTaxeSejourForfaitaire*>(C.Base->TableTaxeSejourForfaitaire->ChercherParId(Ligne.IdArticle)));
      break;
    case GenreRepas: Fait = Vente.BasculerFacturationRepas(Ligne.IdArticle); break;
    case GenreSupplement: Fait = Vente.BasculerFacturationSupplement(Ligne.IdArticle); break;
    case GenrePrestation: Fait = Vente.BasculerFacturationPrestation(Ligne.IdArticle); break;
    default: break;
  }
  if (Fait) Modifiee(Vente);
  return Fait;
}

// True means refused, with the message already shown. The button's path meets this test twice,
// before its dialog and again in ChangerRemise; the second time is silent as long as the row still
// takes a discount.
bool RefuserRemise(const TAffFacturation& Ligne, TOrigineSaisie Origine) {
  if (Ligne.RemisePossible()) return false;
  AfficherAvertissement(Origine == TOrigineSaisie::Cellule ? MessagePasDeRemise : MessagePasDeRemiseArticle);
  return true;
}

namespace {

// A discount asked on a row that takes one: the sale's operation on the
// row's thing decides and tells its refusals.
template <class F>
bool ChangerRemise(TVente& Vente, const TAffFacturation& Ligne, TOrigineSaisie Origine, F&& Changer) {
  // The refusal comes first so that its message does not depend on the model lookup. Changer then
  // runs only after Cibler has succeeded, which is why the callers' lambdas use C.Sejour and
  // C.Relation without testing them.
  if (RefuserRemise(Ligne, Origine)) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C) || !Changer(C)) return false;
  Modifiee(Vente);
  return true;
}

}  // namespace

bool FixerMontantRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Montant, TOrigineSaisie Origine) {
  return ChangerRemise(Vente, Ligne, Origine, [&](TCible& C) {
    switch (Ligne.Genre) {
      case GenreHebergement: return Vente.FixerMontantRemiseHebergement(C.Sejour, Montant);
      case GenreLitSupp: return Vente.FixerMontantRemiseLitSupp(C.Sejour, Montant);
      // The discount of a package is kept on the relation, so two packages of the same stay can
      // have different ones.
      case GenreForfait: return Vente.FixerMontantRemiseForfait(C.Relation, Montant);
      case GenreRepas: return Vente.FixerMontantRemiseRepas(Ligne.IdArticle, Montant);
      case GenreSupplement: return Vente.FixerMontantRemiseSupplement(Ligne.IdArticle, Montant);
      case GenrePrestation: return Vente.FixerMontantRemisePrestation(Ligne.IdArticle, Montant);
      default: return false;
    }
  });
}

// Taux is in hundredths of a percent: 1250 stands for 12,50 %. The path is the same as for a fixed
// amount, with only the sale's operation changing.
bool FixerTauxRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Taux, TOrigineSaisie Origine) {
  return ChangerRemise(Vente, Ligne, Origine, [&](TCible& C) {
    switch (Ligne.Genre) {
      case GenreHebergement: return Vente.FixerTauxRemiseHebergement(C.Sejour, Taux);
      case GenreLitSupp: return Vente.FixerTauxRemiseLitSupp(C.Sejour, Taux);
      case GenreForfait: return Vente.FixerTauxRemiseForfait(C.Relation, Taux);
      case GenreRepas: return Vente.FixerTauxRemiseRepas(Ligne.IdArticle, Taux);
      case GenreSupplement: return Vente.FixerTauxRemiseSupplement(Ligne.IdArticle, Taux);
      case GenrePrestation: return Vente.FixerTauxRemisePrestation(Ligne.IdArticle, Taux);
      default: return false;
    }
  });
}

bool AppliquerRemiseSaisie(TVente& Vente, const TAffFacturation& Ligne, int32_t Taux, int32_t Montant) {
  // The amount wins when both are given: a rate of 500 with amount 0 sets 5,00 %, while the same
  // rate with amount 1 sets the amount and ignores the rate. Two zeros set a rate of 0.
  if (Montant < 1) return FixerTauxRemise(Vente, Ligne, Taux, TOrigineSaisie::Bouton);
  return FixerMontantRemise(Vente, Ligne, Montant, TOrigineSaisie::Bouton);
}

bool RefuserCoffret(const TVente& Vente, const TAffFacturation& Ligne, TOrigineSaisie Origine) {
  // In a cell the kind is tested before the voucher, so a row of a kind without gift box gets the
  // message about its kind even on a sale without voucher.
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
  // Only the button can still be refused here, and silently, because a cell with such a kind has
  // already left with its message.
  return GenreSansRemise(Ligne.Genre);
}

bool FixerMontantRegle(TVente& Vente, const TAffFacturation& Ligne, int32_t Montant, TOrigineSaisie Origine) {
  if (RefuserCoffret(Vente, Ligne, Origine)) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  // A kind without a case leaves this false, so the base is not marked and the caller learns that
  // nothing changed.
  bool Pris = false;
  switch (Ligne.Genre) {
    case GenreHebergement: Pris = Vente.FixerMontantRegleHebergement(C.Sejour, Montant); break;
    case GenreLitSupp: Pris = Vente.FixerMontantRegleLitSupp(C.Sejour, Montant); break;
    case GenreForfait: Pris = Vente.FixerMontantRegleForfait(C.Relation, Montant); break;
    case GenreRepas: Pris = Vente.FixerMontantRegleRepas(Ligne.IdArticle, Montant); break;
    case GenreSupplement: Pris = Vente.FixerMontantRegleSupplement(Ligne.IdArticle, Montant); break;
    case GenrePrestation: Pris = Vente.FixerMontantReglePrestation(Ligne.IdArticle, Montant); break;
    default: break;
  }
  if (Pris) Modifiee(Vente);
  return Pris;
}

// The first failing check decides the message, and a locked sale is refused without one. After
// that there are two paths: a row with a rate opens the dialog to change or remove it, and a row
// without one receives the partner product's rate at once.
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
  if (!Vente.FacturePartenaireModifiable()) {
    AfficherInformation(MessagePartenaireValide);
    return false;
  }
  // Both values go to the dialog by reference: it opens on the row's present rate and writes its
  // answer back into them.
  bool Actif = true;
  int32_t Taux = Ligne.TauxPartenaire;
  // A negative rate means none. A rate of 0 is a real rate and opens the dialog.
  if (Ligne.TauxPartenaire >= 0) {
    // A missing callback counts as a cancel.
    if (!Demander || !Demander(Actif, Taux)) return false;
    // Asked before any re-issue: the model's rule, its refusal in its box.
    if (Actif && !TauxPartenaireAccepte(Taux)) return false;
    // An emptied rate leaves the row without partner rate.
    if (Taux < 0) Actif = false;
  } else {
    Taux = Produit->TauxParGenre(GenreProduit(Ligne.Genre));
    // For a meal row TauxParGenre is asked for kind 2; if it answers -1 and TauxDefaut is 1000,
    // the row gets 10,00 %.
    if (Taux < 0) Taux = Produit->TauxDefaut;
  }
  TCible C;
  // Looked up after the dialog has closed, so no model pointer is held while it is open.
  if (!Cibler(Vente, Ligne, C)) return false;
  // The stay, relation or line of the invoice an edit uses. Off: no
  // partner rate, the discounts cleared; on: the rate.
  bool Fait = false;
  switch (Ligne.Genre) {
    case GenreHebergement:
    case GenreLitSupp: {
      // S may be another object than C.Sejour, namely its counterpart on a re-issued invoice.
      // Writing to C.Sejour instead would change a validated invoice.
      TSejour* S = Vente.SejourModifiable(C.Sejour);
      if (!S) break;
      if (Ligne.Genre == GenreHebergement)
        Fait = Actif ? S->FixerTauxPartenaireHebergement(Taux) : S->AppliquerPartenaireHebergement(false);
      else
        Fait = Actif ? S->FixerTauxPartenaireLitSupp(Taux) : S->AppliquerPartenaireLitSupp(false);
      break;
    }
    case GenreForfait: {
      TRelationSejourForfait* R = Vente.RelationModifiable(C.Relation);
      Fait = R && (Actif ? R->FixerTauxPartenaire(Taux) : R->AppliquerPartenaire(false));
      break;
    }
    default: {
      TFacture* F = FactureAModifier(Vente);
      if (!F) break;
      // Lines are found by item Id on F, so the row's Id still works when F is a re-issued
      // invoice.
      const int32_t Id = Ligne.IdArticle;
      if (Ligne.Genre == GenreRepas)
        Fait = Actif ? F->FixerTauxPartenaireRepas(Id, Taux) : F->AppliquerPartenaireRepas(Id, false);
      else if (Ligne.Genre == GenreSupplement)
        Fait = Actif ? F->FixerTauxPartenaireSupplement(Id, Taux) : F->AppliquerPartenaireSupplement(Id, false);
      else if (Ligne.Genre == GenrePrestation)
        Fait = Actif ? F->FixerTauxPartenairePrestation(Id, Taux) : F->AppliquerPartenairePrestation(Id, false);
      break;
    }
  }
  if (Fait) Modifiee(Vente);
  return Fait;
}

bool FlecheQuantiteActive(const TVente& Vente, const TAffFacturation& Ligne, bool Haut, bool ModeSimplifie) {
  if (Vente.Verrouillee || !Ligne.Facturee) return false;
  bool Active = Ligne.Genre == GenreForfait;
  // NomForfait searches the model at this moment because the row does not store the package. An
  // empty name counts as no package.
  if (Ligne.Genre == GenrePrestation) Active = !Ligne.NomForfait().empty();
  if (ModeSimplifie && (Ligne.Genre == GenreRepas || Ligne.Genre == GenreSupplement)) Active = true;
  // At quantity 0 the up arrow stays active and the down arrow is off, so a step never starts
  // below zero.
  return Active && (Haut || Ligne.Quantite > 0);
}

bool ChangerQuantite(TVente& Vente, const TAffFacturation& Ligne, bool Haut, bool ModeSimplifie) {
  // The arrow's own test is repeated here, so a click that arrives after the row has changed does
  // nothing.
  if (!FlecheQuantiteActive(Vente, Ligne, Haut, ModeSimplifie) || Ligne.Genre == GenrePrestation) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  bool Fait = false;
  const int32_t Id = Ligne.IdArticle;
  // A package step moves one person on the relation. A meal or supplement step passes a count of 1
  // for today's date, because those quantities are booked by day.
  if (Ligne.Genre == GenreForfait)
    Fait = Haut ? Vente.AjouterPersonneForfait(C.Relation) : Vente.RetirerPersonneForfait(C.Relation);
  else if (Ligne.Genre == GenreRepas)
    Fait = Haut ? Vente.FixerRepasJour(Id, Aujourdhui(), 1) : Vente.RetirerRepasJour(Id, Aujourdhui(), 1);
  else if (Ligne.Genre == GenreSupplement)
    Fait = Haut ? Vente.FixerSupplementJour(Id, Aujourdhui(), 1) : Vente.RetirerSupplementJour(Id, Aujourdhui(), 1);
  if (Fait) Modifiee(Vente);
  return Fait;
}

namespace {

bool RefuserForfait(const TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee) return true;
  // Tested before the kind, so an unbilled meal row gets this message too, whereas a billed one is
  // refused silently below.
  if (!Ligne.Facturee) {
    AfficherAvertissement(MessageNonFactureeForfait);
    return true;
  }
  return !(Ligne.Genre == GenreHebergement || Ligne.Genre == GenreForfait || Ligne.Genre == GenrePrestation);
}

// The package chosen selected in its table.
void SelectionnerForfaitSejour(TKOVABase& B, const TForfaitSejour* F) {
  // A null package leaves the table's selection unchanged.
  if (F) B.TableForfaitSejour->SelectionnerSeul(F->Id);
}

// The service line's package (0: none), selected in its table.
bool FixerForfaitLigne(TVente& V, TKOVABase& B, int32_t IdPrestation, int32_t IdForfait) {
  const TForfaitPrestation* F = IdForfait > 0 ? B.TableForfaitPrestation->ForfaitParId(IdForfait) : nullptr;
  // An Id that is no longer in the table is refused here. Otherwise its null pointer would look
  // like the choice of no package and take the present one away.
  if (IdForfait > 0 && !F) return false;
  if (!V.FixerForfaitPrestation(IdPrestation, F)) return false;
  if (F) B.TableForfaitPrestation->SelectionnerSeul(IdForfait);
  return true;
}

// The row's service line is on the current invoice.
bool AvecLignePrestation(const TVente& V, const TKOVABase& B, int32_t IdPrestation) {
  const TFacture* F = V.Facture();
  return F && B.TableRelationFacturePrestation->TrouverLigne(F->Id, IdPrestation) != nullptr;
}

}  // namespace

bool AjouterForfait(TVente& Vente, const TAffFacturation& Ligne, const TChoixForfait& ChoisirForfaitSejour,
                    const TChoixForfait& ChoisirForfaitPrestation) {
  if (RefuserForfait(Vente, Ligne)) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  TKOVABase& B = *C.Base;
  // Starts at 0, meaning no package, so a picker that answers True without writing an Id is
  // refused below.
  int32_t Id = 0;
  if (Ligne.Genre == GenrePrestation) {
    // Checked before the question, so the user is not asked about a line that the invoice no
    // longer holds.
    if (!AvecLignePrestation(Vente, B, Ligne.IdArticle)) return false;
    if (!DemanderConfirmation("Voulez vous ajouter un forfait pour cette prestation ?")) return false;
    if (!ChoisirForfaitPrestation || !ChoisirForfaitPrestation(Ligne.IdArticle, Id) || Id <= 0) return false;
    if (!FixerForfaitLigne(Vente, B, Ligne.IdArticle, Id)) return false;
  } else {
    // The picker receives the unit's Id, not the stay's. C.Sejour is set here because only nights
    // and packages reach this branch.
    if (!ChoisirForfaitSejour || !ChoisirForfaitSejour(C.Sejour->IdHebergement(), Id) || Id <= 0) return false;
    const TForfaitSejour* F = B.TableForfaitSejour->ForfaitParId(Id);
    if (!F) return false;
    // The result is kept aside so that the chosen package is selected in its table even when the
    // sale refuses to add it.
    const bool Fait = Vente.AjouterForfaitSejour(C.Sejour, F);
    SelectionnerForfaitSejour(B, F);
    if (!Fait) return false;
  }
  Modifiee(Vente);
  return true;
}

bool ChangerForfait(TVente& Vente, const TAffFacturation& Ligne, const TChoixForfait& ChoisirForfaitSejour,
                    const TChoixForfait& ChoisirForfaitPrestation) {
  if (RefuserForfait(Vente, Ligne)) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  TKOVABase& B = *C.Base;
  int32_t Id = 0;
  if (Ligne.Genre == GenrePrestation) {
    if (!AvecLignePrestation(Vente, B, Ligne.IdArticle)) return false;
    if (!DemanderConfirmation("Voulez vous modifier le forfait de cette prestation ?")) return false;
    // Unlike in AjouterForfait, Id 0 is a valid answer here and clears the line's package.
    if (!ChoisirForfaitPrestation || !ChoisirForfaitPrestation(Ligne.IdArticle, Id)) return false;
    if (!FixerForfaitLigne(Vente, B, Ligne.IdArticle, Id)) return false;
  } else {
    if (!ChoisirForfaitSejour || !ChoisirForfaitSejour(C.Sejour->IdHebergement(), Id)) return false;
    // The row's package relation goes, then the package chosen (none for
    // 0) is booked.
    if (C.Relation) Vente.RetirerForfaitSejour(C.Sejour, B.TableForfaitSejour->ForfaitParId(C.Relation->IdForfait()));
    const TForfaitSejour* F = Id > 0 ? B.TableForfaitSejour->ForfaitParId(Id) : nullptr;
    if (!Vente.ModifierForfaitSejour(C.Sejour, F)) return false;
    SelectionnerForfaitSejour(B, F);
  }
  Modifiee(Vente);
  return true;
}

bool EnleverForfait(TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee || !Ligne.Facturee) return false;
  if (Ligne.Genre != GenreForfait && Ligne.Genre != GenrePrestation) return false;
  if (!DemanderConfirmation("Voulez vous enlever le forfait de cette prestation ?")) return false;
  TCible C;
  if (!Cibler(Vente, Ligne, C)) return false;
  // C.Relation is read only for a package row, since it is null for a service, whose line is found
  // by IdArticle.
  const bool Fait =
      Ligne.Genre == GenreForfait
          ? Vente.RetirerForfaitSejour(C.Sejour, C.Base->TableForfaitSejour->ForfaitParId(C.Relation->IdForfait()))
          : Vente.RetirerForfaitPrestation(Ligne.IdArticle);
  if (Fait) Modifiee(Vente);
  return Fait;
}

bool SupprimerSupplementEx(TVente& Vente, const TAffFacturation& Ligne) {
  if (Vente.Verrouillee || Ligne.Genre != GenreSupplementEx) return false;
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return false;
  TKOVABase* B = Vente.BaseVente();
  // The supplement is fetched after the confirmation, so the pointer given to the sale is not held
  // across the question.
  if (!B || !Vente.SupprimerSupplementEx(B->TableSupplementEx->SupplementParId(Ligne.IdArticle))) return false;
  Modifiee(Vente);
  return true;
}

// Works from two Ids and no row. Both are searched in the sale's own table, so the new supplement
// is expected to be stored there before the call.
bool RemplacerSupplementEx(TVente& Vente, int32_t IdAncien, int32_t IdNouveau) {
  if (Vente.Verrouillee) return false;
  TKOVABase* B = Vente.BaseVente();
  if (!B) return false;
  TTableSupplementEx& T = *B->TableSupplementEx;
  if (!Vente.RemplacerSupplementEx(T.SupplementParId(IdAncien), T.SupplementParId(IdNouveau))) return false;
  Modifiee(Vente);
  return true;
}
