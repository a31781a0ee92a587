/*
 * Finds the runs of nights around a day of a planning row and composes the French hints, status
 * texts and questions that go with them. The run functions only read the row's day codes, and the
 * text functions keep no state. Names and remarks from the model pass through Cp1252VersUtf8
 * before they join the UTF-8 literals.
 */
#include "planning/SourisPlanning.h"

#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Hote.h"
#include "model/Sejour.h"
#include "planning/LignePlanning.h"

const char* const TexteBarreLibre = " Faites un 'cliquer-glisser' sur la grille pour saisir une nouvelle réservation.";
const char* const QuestionDeplacer = "Voulez vous déplacer ce séjour ?";
const char* const QuestionDuree = "Voulez vous modifier la durée du séjour ?";
const char* const MessagePlaceOccupee =
    "Modification impossible.\r\nCette place n'est pas libre sur la durée du séjour.";

std::string DateLongue(TJour Jour) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  return NomJour(JourDeLaSemaine(Jour)) + " " + std::to_string(j) + " " + NomMois(m) + " " + std::to_string(a);
}

int FinPlage(const TLignePlanning& Ligne, int Index, bool Indisponibles) {
  const int32_t Code = Indisponibles ? TLignePlanning::CodeIndisponible : TLignePlanning::CodeLibre;
  // The starting day is accepted without looking at its code; only the days after it are tested.
  // From index 4, with 5 and 6 qualifying and 7 not, the result is 6.
  int Fin = Index;
  while (Fin + 1 < Ligne.NombreJours() && Ligne.CodeJour(Fin + 1) == Code) ++Fin;
  return Fin;
}

int DebutPlageLibre(const TLignePlanning& Ligne, int Index) {
  int Debut = Index;
  while (Debut - 1 >= 0 && Ligne.CodeJour(Debut - 1) == TLignePlanning::CodeLibre) --Debut;
  return Debut;
}

std::string ConseilPlage(TJour PremiereNuit, TJour DerniereNuit) {
  // The departure falls on the morning after the last night: nights 10 to 12 give a departure on
  // day 13 and 3 nights.
  return "Arrivée le " + DateLongue(PremiereNuit) + "\r\nDépart le " + DateLongue(DerniereNuit + 1) + "\r\n" +
         std::to_string(int64_t(DerniereNuit) - PremiereNuit + 1) + " nuit(s)";
}

std::string ConseilJour(TJour Jour, const TSejour* S, TJour Nuit) {
  std::string T = DateLongue(Jour);
  if (!S) return T;
  T += "\r\ndu " + DateCourte(S->PremiereNuit()) + " au " + DateCourte(S->DerniereNuit() + 1) + " : " +
       std::to_string(S->NbNuits()) + " nuit(s)";
  const THote* H = S->Hote();
  // A stay without a guest still gets its line, left blank.
  T += "\r\n" + (H ? Cp1252VersUtf8(H->NomAffiche(5)) : std::string());
  // Jour only feeds the date at the top; the arrival test and the head counts go by Nuit.
  if (Nuit == S->PremiereNuit()) T += "\r\nArrivée à " + LibelleDemiHeure(S->IndexHeureArrivee);
  T += "\r\n" + std::to_string(S->NbAdultesJour(Nuit)) + " adulte(s)";
  if (const int32_t n = S->NbEnfantsJour(Nuit); n > 0) T += "\r\n" + std::to_string(n) + " enfant(s)";
  if (const int32_t n = S->NbOffertsJour(Nuit); n > 0) T += "\r\n" + std::to_string(n) + " offert(s)";
  for (int i = 0, n = S->NombreIconesVente(); i < n; ++i) T += "\r\n" + Cp1252VersUtf8(S->TexteObservationVente(i));
  return T;
}

std::string TexteBarreSejour(bool AucunSelectionne, bool Selectionne) {
  // This test comes first, so it wins when both flags are set.
  if (AucunSelectionne)
    return " Faites un 'clic' pour sélectionner ce séjour ou un 'double-clic' pour afficher ses détails.";
  if (Selectionne)
    return " Faites un 'double-clic' ou cliquer sur le bouton 'Modifier la sélection...' pour afficher le détail de "
           "la sélection.";
  return " Faites un 'double-clic' pour afficher les détails du séjour ou un 'Ctrl +clic' pour l'ajouter à la "
         "sélection.";
}

std::string QuestionIndisponibilite(bool Ajout, const std::string& Nom) {
  // The name is cut while it still has one byte per character; cutting after the conversion could
  // split a UTF-8 sequence.
  return Ajout ? "Voulez vous ajouter une indisponibilité sur " + Cp1252VersUtf8(Nom.substr(0, 94))
               : "Voulez vous enlever une indisponibilité de " + Cp1252VersUtf8(Nom.substr(0, 93));
}
