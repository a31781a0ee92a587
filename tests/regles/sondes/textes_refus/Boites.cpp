// Probe of the rule against converted texts in boxes: four faulty calls.
void Refus(const std::string& Nom) {
  if (!DemanderConfirmation(CP("Voulez vous annuler toutes les réservations ?"))) return;
  AfficherErreur("Le compte " +
                 CP("sélectionné") + " n'existe pas.");
  if (!SaisirRepas(CP("Ajouter un repas :"), Jour, Repas, Quantite)) return;
  AfficherInformation(DepuisQString(Edit->text()) + Utf8VersCp1252(Nom));
}
