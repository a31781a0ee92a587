#pragma once
// The season entry the seasons screen opens for "Ajouter" and "Modifier":
// the name of a new season (made at once, deleted on cancel) or of the
// selected one. Stands in for the shell's season dialog until it is in the
// program; it answers as that dialog's Ajouter and Modifier do.

// True when a season was named and became the only selected one.
bool AjouterSaisonSaisie();
bool ModifierSaisonSaisie();
