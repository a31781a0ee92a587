#pragma once
// What the account-movement dialog and the account-movements view decide
// without drawing: reading the amount and the piece number typed, whether
// a movement is complete, the dialog's buttons, the new movement of
// "Ajouter..." and "Suivant", and the printed title. Plain C++; texts are
// Windows-1252 unless said.
#include <cstdint>
#include <string>

class TCompte;
class TJournal;
class TKOVABase;
class TMouvementCompte;
class TNaturePaiement;

// The one message of the dialog (UTF-8).
inline constexpr const char* MessageMontantMouvement = " Vous devez saisir un nombre.";

// The amount typed (its spaces dropped; "," or "." as decimal separator) read as an
// exact decimal, times 100, further decimals dropped: "12,345" gives 1234,
// "0,29" gives 29; an empty text gives 0. False for a text that is not a
// number (Montant then untouched).
bool LireMontantMouvement(const std::string& Texte, int32_t& Montant);

// The piece number typed: its digits only (the entry refuses more than the
// 16 it holds before they come here; the first 16 kept).
std::string NumeroPieceMouvement(std::string Texte);

// Amount above 0, piece number and label not blank once trimmed, and a
// payment nature, a fiscal year, a debit account, a credit account and a
// journal that the base still holds.
bool MouvementComplet(const TMouvementCompte& Mouvement);

// The dialog's buttons: "Valider" and Enter exactly when complete;
// "Suivant" shown only in creation mode and enabled when complete;
// "Annuler" (and Esc) unless something was changed in modification mode.
struct TBoutonsSaisieMouvement {
  bool Valider = false;
  bool SuivantVisible = true;
  bool Suivant = false;
  bool Annuler = true;
};
TBoutonsSaisieMouvement BoutonsSaisieMouvement(bool Complet, bool ModeModification, bool Modifie);

// A new movement (dated today, its piece number and next piece code) with
// that journal and payment nature (the first in type order when nullptr)
// in the base's current fiscal year; nullptr without base.
TMouvementCompte* NouveauMouvement(TKOVABase& Base, const TJournal* Journal, const TNaturePaiement* Nature);

// "Mouvements du compte '" followed by the account's label.
std::string TitreMouvementsCompte(const TCompte* Compte);
