/*
 * Holds the rules behind entering an account movement, kept apart from the screen: typed text is
 * turned into values, a new record is prepared with its defaults, and the completeness of the
 * record then drives which buttons are enabled.
 */
#include "accounting/AffMouvementCompte.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "accounting/LectureCentiemes.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"

bool LireMontantMouvement(const std::string& Saisi, int32_t& Montant) {
  // The amount shown ("1 234,56") keeps its thousands' spaces while typed.
  std::string Texte;
  for (const char C : Saisi)
    if (C != ' ' && C != '\xA0') Texte += C;
  int32_t Valeur = 0;
  // "1 234,56" arrives here as "1234,56" and gives 123456.
  switch (LireCentiemesTronques(Texte, Valeur)) {
    case TLectureCentiemes::Lue: Montant = Valeur; return true;
    case TLectureCentiemes::Illisible: return false;
    case TLectureCentiemes::Vide: break;
  }
  // Blank reads as nothing; a sign or a separator alone is not a number.
  if (!Rogner(Texte).empty()) return false;
  Montant = 0;
  return true;
}

std::string NumeroPieceMouvement(std::string Texte) {
  // Filtering comes before cutting, so letters and signs take none of the 16 places: "FA-12" gives
  // "12".
  GarderChiffres(Texte);
  return Couper(Texte, TMouvementCompte::LongueurNumeroPiece);
}

bool MouvementComplet(const TMouvementCompte& M) {
  return M.Montant > 0 && !Rogner(M.NumeroPiece).empty() && !Rogner(M.Libelle).empty() && M.NaturePaiement() &&
         M.Exercice() && M.CompteDebit() && M.CompteCredit() && M.Journal();
}

TBoutonsSaisieMouvement BoutonsSaisieMouvement(bool Complet, bool ModeModification, bool Modifie) {
  TBoutonsSaisieMouvement B;
  B.Valider = Complet;
  B.SuivantVisible = !ModeModification;
  B.Suivant = !ModeModification && Complet;
  // Disabled only when both flags are true; in creation mode Modifie has no effect.
  B.Annuler = !(ModeModification && Modifie);
  return B;
}

TMouvementCompte* NouveauMouvement(TKOVABase& Base, const TJournal* Journal, const TNaturePaiement* Nature) {
  TMouvementCompte* M = Base.TableMouvementCompte->AjouterMouvement();
  if (!M) return nullptr;
  // Only the nature has a fallback; the journal is passed on as given, nullptr included.
  M->SetNaturePaiement(Nature ? Nature : Base.TableNaturePaiement->NatureParType(0));
  M->SetJournal(Journal);
  M->SetExercice(Base.ExerciceCourant());
  return M;
}

std::string TitreMouvementsCompte(const TCompte* Compte) {
  return "Mouvements du compte '" + (Compte ? Compte->Libelle : std::string());
}
