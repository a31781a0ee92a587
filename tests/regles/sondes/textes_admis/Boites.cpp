// Probe of the rule against converted texts in boxes: nothing to refuse.
// AfficherErreur(CP("in a comment")) is no call.
/* DemanderConfirmation(CP("nor in a block comment")) */
void Admis(const std::string& Nom) {
  AfficherErreur("CP(\"in a literal\") is text");
  AfficherAvertissement("Le nom " + Cp1252VersUtf8(Nom) + " est pris.");
  if (!DemanderConfirmation(Question)) return;
  const std::string Libelle = CP("Séjour");
  AfficherInformation(Texte); Ligne = CP("après l'appel");
  if (AfficherMessage(Texte, mtConfirmation, mbOui) == mrOui) {
    Titre = CP("dans le bloc suivant");
  }
  AfficherErreur(TexteCP(Nom));
}
