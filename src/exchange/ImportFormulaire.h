#pragma once
// A booking made from a mail form, without a display: the rules (the
// keyword of each field in the mails), the 18 fields read from a pasted
// mail, the known guest, the dates completed, the units free for them, and
// the booking: a guest found or made, one sale and one stay per chosen
// unit. TFicheImport (FicheImportFormulaire.h) is a thin window over it.
//
// Texts are Windows-1252 bytes as the model keeps them; messages UTF-8.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/TexteSaisi.h"
#include "exchange/AffChampsFormulaire.h"
#include "exchange/BilanImport.h"
#include "model/Hebergement.h"

class THote;
class TKOVABase;
class TRegleFormulaire;
class TTableRegleFormulaire;
class TVente;

// The width of the guest's field a row's text is written to (its city,
// country and company by name); 0 for a row written to no guest's text.
size_t LargeurChampHoteFormulaire(int Index);

class TDonneesImportFormulaire {
public:
  TDonneesImportFormulaire(TKOVABase* ABase, TTableRegleFormulaire* ARegles);
  ~TDonneesImportFormulaire();

  TKOVABase* Base;
  TTableRegleFormulaire* Regles;  // the configuration's, not owned
  TTableAffChampsFormulaire Champs;
  // The booking's guest: nullptr until a known one is confirmed or the
  // guest is made; NouvelHote while it is to be made.
  THote* Hote = nullptr;
  bool NouvelHote = true;
  // The units free over the booking's nights, and those chosen among them
  // (both refer to the base's units).
  TTableHebergement Libres{nullptr, false};
  TTableHebergement Choisis{nullptr, false};
  // Among the guests of that name, first name and address, the one the
  // user confirms ("S'agit il de : "), nullptr when none; unset: none
  // asked.
  std::function<THote*(const std::string& Nom, const std::string& Prenom, const std::string& Adresse)>
      ConfirmerHoteExistant;

  // The table's first selected rule, nullptr when none.
  TRegleFormulaire* RegleCourante() const;
  // The 18 rows from the current rule (every value lost).
  void Remplir();
  // The Id of the rule the rows were made from, 0 for the default keywords.
  int32_t IdRegleChamps = 0;

  // --- the mail ---
  // The fields read from the mail's text; when every field was accepted,
  // the known guest asked for (while the guest is to be made) and the
  // dates completed. A change of the name, first name or address gives up
  // a known guest. True when every field was accepted.
  bool AnalyserTexte(std::string_view Texte);
  void ChercherHoteExistant();
  // No arrival: today; no departure, or not after the arrival: the day
  // after; the nights follow the dates.
  void CompleterDates();
  // The units free over every night of the booking (arrival to the night
  // before the departure; none while a date is unset), the units chosen
  // before chosen again by name. Answers how many are free.
  int ChercherHebergementsLibres();
  // The units selected in Libres become the chosen ones.
  void ChoisirSelection();

  // --- the values edited ---
  void SetCivilite(int IndexCivilite);
  // A text field; the name, first name and address, changed while the
  // guest is to be made or known, look for a known guest again. A text the
  // guest takes (LargeurChampHoteFormulaire) over its field's width is
  // refused whole in its box (false), the row keeping its value.
  bool SetTexte(int Index, const std::string& Texte);
  // Arrival accepted when no departure is set or it is before it;
  // departure when no arrival is set or it is after it; the nights then
  // max(1, departure - arrival). False when refused.
  bool SetArrivee(TJour Jour);
  bool SetDepart(TJour Jour);
  // Adults, children or offered persons.
  void SetPersonnes(int Index, int32_t Nombre);
  // Adults and children both 0: 2 adults.
  void ControlerPersonnes();

  // --- the rules ---
  // False when the name is taken or over its width (the rule is then not
  // added; *TropLong true for the width, told in its box); the added rule
  // becomes the current one and the rows are made again.
  bool AjouterRegle(const std::string& Nom, bool* TropLong = nullptr);
  // False when the name is taken (the old one stays).
  TEcritureTexte RenommerRegle(TRegleFormulaire* Regle, const std::string& Nom);
  // The current rule deleted; the rows made again with the default
  // keywords.
  bool SupprimerRegle();
  // The keyword of a field, in its row and in the rule the rows were made
  // from (another rule may have been chosen since the row was edited).
  // Taken whole: over 50 characters it is refused in one box (false), the
  // row and the rule keeping theirs.
  bool SetMotCle(int Index, const std::string& MotCle);

  // --- what may be done ---
  // A unit chosen, a name, persons and both dates.
  bool PeutValider() const;
  // A guest to be made, of a name not blank.
  bool PeutAjouterContact() const;

  // --- the booking ---
  // The guest made when it is new (its details from the fields); for it
  // or a known one, the city, country and company of the fields found by
  // name or made. nullptr, nothing made, when a text is over its field's
  // width (told in its box).
  THote* CreerHote();
  // The guest, a sale dated on the departure, a stay per chosen unit over
  // the booking's nights (with the persons read when one unit is booked),
  // the sale, its stays and guest made the base's selection. nullptr when
  // nothing could be made (the sale's day full: no guest made). Bilan
  // tells what became of each unit chosen (its line its place among them,
  // from 1): a stay made, or reported with its reason.
  TVente* Reserver();
  TBilanImport Bilan;

private:
  void SignalerModificationRegles();
  std::string Identite() const;
};
