#include "planning/ChangementFermeture.h"

#include <algorithm>

#include "model/Fermeture.h"

TResultatFermeture GlisserFermeture(TTableFermeture& Table, TJour Depart, TJour Arrivee) {
  return Table.BasculerFermeture(Depart, Arrivee) ? TResultatFermeture::Changee : TResultatFermeture::Refusee;
}

TResultatFermeture ChangerFermeture(TTableFermeture& Table, const TFermeture& Fermeture, TJour Du, TJour Au) {
  const TJour a = Fermeture.PremierJour, b = Fermeture.DernierJour;
  if (Du > Au) return TResultatFermeture::Refusee;
  if (Du == a && Au == b) return TResultatFermeture::Inchangee;
  // The new days are closed first (the only step that may be refused), then
  // the old days outside them opened: a refusal leaves everything as it was
  // and no step acts on a record that an earlier one removed.
  if (!Table.AjouterFermeture(Du, Au)) return TResultatFermeture::Refusee;
  if (a < Du) Table.RetirerFermeture(a, std::min(b, Du - 1));
  if (b > Au) Table.RetirerFermeture(std::max(a, Au + 1), b);
  return TResultatFermeture::Changee;
}
