/*
 * Sizes the agenda's day boxes, writes their date texts and looks for days that concern something.
 * JourAgendaVoisin walks one day at a time and asks JourAgendaOccupe about each, so a long empty
 * stretch costs one full check per day.
 */
#include "planning/DispositionAgenda.h"

#include <algorithm>
#include <cctype>

#include "LibKOVA/core/Cp1252.h"
#include "model/AffEvenement.h"
#include "model/Evenement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

TDispositionAgenda TDispositionAgenda::Calculer(int W, int H, int Bordure, bool Semaine) {
  TDispositionAgenda D;
  // The 7 pixels taken off pay for the one-pixel step between boxes used by Gauche. With W 720 and
  // borders of 1, a box is 711 / 7 = 101 wide.
  D.LargeurBoite = std::max(0, (W - 2 * Bordure - 7) / 7);
  const int Ligne = Semaine ? H : H / 6;
  // Rounds down to whole rows: H 600 in month view gives lines of 100, then 99 / 20 = 4 rows, so
  // 82 pixels with borders of 1.
  D.HauteurBoite = 2 * Bordure + std::max(0, (Ligne - Bordure) / 20) * 20;
  D.LargeurColonne = std::max(0, D.LargeurBoite - 2 * Bordure);
  return D;
}

std::string EnteteBoiteAgenda(TJour Jour) {
  std::string Nom = NomJour(JourDeLaSemaine(Jour)).substr(0, 3);
  if (!Nom.empty()) Nom[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Nom[0])));
  return Nom + "." + std::to_string(JourDe(Jour));
}

std::string DateLongueAgenda(TJour Jour) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  std::string Nom = NomJour(JourDeLaSemaine(Jour));
  if (!Nom.empty()) Nom[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Nom[0])));
  return Nom + " " + std::to_string(j) + " " + NomMois(m) + " " + std::to_string(a);
}

std::string ConseilRendezVous(TJour Jour) {
  TTableAffEvenement Evenements(nullptr);
  Evenements.Date = Jour;
  Evenements.Remplir();
  if (Evenements.Nombre() == 0) return {};
  std::string Conseil = "Rendez vous du " + DateCourte(Jour) + " :\r\n";
  for (int i = 0; i < Evenements.Nombre(); ++i)
    Conseil += Cp1252VersUtf8(Evenements.LignePosition(i)->Libelle) + "\r\n";
  return Conseil;
}

bool JourAgendaOccupe(TKOVABase& Base, TJour Jour) {
  for (const TKOVAArticle* a : Base.TableEvenement->Articles) {
    const auto& e = *static_cast<const TEvenement*>(a);
    if (!e.Suspendu && e.TombeLe(Jour)) return true;
  }
  // The stays are consulted only when no active event has settled the answer.
  return Base.TableSejour->PourChaqueArrivee(Jour, nullptr, ArreterAuPremier) ||
         Base.TableSejour->PourChaqueDepart(Jour, nullptr, ArreterAuPremier);
}

TJour JourAgendaVoisin(TKOVABase& Base, TJour Depuis, int Sens) {
  const TJour Premier = Base.PremierJour(), Dernier = Base.DernierJour();
  int64_t Jour = Depuis;
  // Depuis itself is never tested. From a start outside the base's span, days are stepped over
  // unchecked until the span is reached; a Sens of 0 walks forward.
  if (Sens < 0) {
    while (Jour > Premier)
      if (--Jour <= Dernier && JourAgendaOccupe(Base, static_cast<TJour>(Jour))) return static_cast<TJour>(Jour);
  } else {
    while (Jour < Dernier)
      if (++Jour >= Premier && JourAgendaOccupe(Base, static_cast<TJour>(Jour))) return static_cast<TJour>(Jour);
  }
  return 0;
}
