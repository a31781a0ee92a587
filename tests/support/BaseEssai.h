#pragma once
// A base for the tests of the model and of the screens: the default content
// of a new file, plus the guests, sales and stays a test needs, each in one
// line. Make it inside the test's body (after the fixture has pinned the
// clock: the base's first year is the pinned year, 2026).
//
//   TBaseEssai b;
//   THote* dupont = b.Hote("Dupont", "Jean");
//   THebergement* ch1 = b.Hebergement("Chambre 1");
//   TVente* v = b.Vente(dupont, Jour(2027, 3, 1));
//   TSejour* s = b.Sejour(v, ch1, Jour(2027, 3, 1), 3);  // nights 1 to 3 March
//   TSejour* t = b.Reservation(ch1, Jour(2027, 4, 1), 2); // a new guest's sale and stay
//   b->TableVente->Nombre();                              // the base itself through ->
//   auto relue = b.Relue();                               // written to bytes and read back

#include <memory>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "model/KOVABase.h"

class THebergement;
class THote;
class TSejour;
class TVente;

inline TJour Jour(int Annee, int Mois, int JourDuMois) { return EncoderDate(Annee, Mois, JourDuMois); }

class TBaseEssai {
public:
  // The default content of a new file (PreparerNouveauFichier).
  TBaseEssai();

  TKOVABase& operator*() { return *Base; }
  TKOVABase* operator->() { return Base.get(); }

  // A guest of that name and first name, today's code.
  THote* Hote(const std::string& Nom, const std::string& Prenom = "");
  // A sale of the guest dated that day (TTableVente::CreerVente, with its
  // first invoice); a new guest "Hote <n>" when none is given.
  TVente* Vente(const THote* Hote, TJour Date);
  TVente* Vente(TJour Date) { return Vente(nullptr, Date); }

  // A unit of that name (two adults by default, its tariffs from the base's
  // first day).
  THebergement* Hebergement(const std::string& Nom);
  // A stay of the unit for that many nights from the first one, on the
  // sale's current invoice (TTableSejour::CreerSejour: its occupancy, the
  // automatic fees).
  TSejour* Sejour(TVente* Vente, THebergement* Hebergement, TJour PremiereNuit, int Nuits);
  // A sale of a new guest dated the first night, with that stay.
  TSejour* Reservation(THebergement* Hebergement, TJour PremiereNuit, int Nuits);

  // The base written as a data file and read into a new base (no upgrade:
  // the file is of the current version).
  std::unique_ptr<TKOVABase> Relue();

  std::unique_ptr<TKOVABase> Base;

private:
  int NombreHotes = 0;
};
