#pragma once
#include <string>

// The label entry dialog: " libellé : " and an edit of at most 120
// characters, "Valider", "Suivant" (when AvecSuivant) and "Annuler". True on
// "Valider", Libelle then receiving the text typed (Windows-1252, as the
// model keeps its texts); False otherwise (Libelle untouched). The caption
// is UTF-8.
bool SaisirLibelle(const std::string& Caption, std::string& Libelle, bool AvecSuivant);
