#pragma once
// One establishment for the guest account, its invoice detail and the
// tourist-tax register, working period July 2027. "Chambre 1" (four places)
// has nights at 80,00 on "70612" (20 %) plus 10,00 on "70613" (10 %), extra
// beds at 15,00 on "70613", and the flat-rate taxes of adults (0,80) and
// children (0,40).
//   Dupont, sale A (3 July): the nights of 3 to 5 July, two adults and two
//     children (two extra beds), 10 % off the nights; a meal of 12,50, a
//     supplement of 8,00, a service of 30,00; 100,00 paid, a credit note of
//     20,00 attached to the invoice, which is validated.
//   Dupont, sale B (20 July): the nights of 20 and 21 July, two adults, on a
//     pre-invoice; one meal whose meal has been deleted since; a free credit
//     note of 15,00.
//   Moreau and "martin" arrive on 20 July for a night, two adults each.
//   Petit: one sale with the nights of 30 June to 2 July (arrived before the
//     period) and those of 10 and 11 July, two adults.
//   Roux: 15 July, two adults, every tax line cleared (not charged).
#include <string>

#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

struct TCompteTaxeEssai {
  THebergement* H = nullptr;
  TTaxeSejourForfaitaire* Adultes = nullptr;
  TTaxeSejourForfaitaire* Enfants = nullptr;
  THote* Dupont = nullptr;
  TVente* VenteA = nullptr;
  TVente* VenteB = nullptr;
  TVente* VentePetit = nullptr;
  TSejour* SejourA = nullptr;
  TSejour* SejourB = nullptr;
  TSejour* SejourMoreau = nullptr;
  TSejour* SejourAvantPeriode = nullptr;
  TSejour* SejourPetit = nullptr;
  TSejour* SejourRoux = nullptr;
  TFactureAvoir* AvoirLibre = nullptr;
};

inline TSejour* SejourDeCompteTaxe(TBaseEssai& B, TVente* V, THebergement* H, TJour Debut, int Nuits, int Adultes,
                                   int Enfants = 0) {
  TSejour* S = B.Sejour(V, H, Debut, Nuits);
  B.Personnes(S, Adultes, Enfants);
  return S;
}

inline TCompteTaxeEssai PreparerCompteTaxe(TBaseEssai& B) {
  TCompteTaxeEssai E;
  B->DebutPeriode = Jour(2027, 7, 1);
  B->FinPeriode = Jour(2027, 7, 31);
  E.H = B.Hebergement("Chambre 1");
  E.H->Capacite = 4;
  TTarifCompose* Nuit = B.TarifNuit(E.H, 2, B->PremierJour(), 8000, "70612");
  B.Composant(Nuit, 1000, "70613");
  B.TarifLitSupp(E.H, B->PremierJour(), 1500, "70613");
  E.Adultes = B.TaxeForfait(E.H, 1, 80);
  E.Enfants = B.TaxeForfait(E.H, 2, 40);
  // The second unit keeps the same-night arrivals apart.
  THebergement* H2 = B.Hebergement("Chambre 2");
  B.TarifNuit(H2, 2, B->PremierJour(), 5000, "70612");
  B.TaxeForfait(H2, 1, 80);
  THebergement* H3 = B.Hebergement("Chambre 3");
  B.TarifNuit(H3, 2, B->PremierJour(), 5000, "70612");
  B.TaxeForfait(H3, 1, 80);

  E.Dupont = B.Hote("Dupont", "Jean");
  E.VenteA = B.Vente(E.Dupont, Jour(2027, 7, 3));
  E.SejourA = SejourDeCompteTaxe(B, E.VenteA, E.H, Jour(2027, 7, 3), 3, 2, 2);
  E.SejourA->FixerTauxRemiseHebergement(1000);
  B.LigneRepas(E.VenteA, 1250, Jour(2027, 7, 3));
  B.LigneSupplement(E.VenteA, 800, Jour(2027, 7, 4));
  B.LignePrestation(E.VenteA, 3000, Jour(2027, 7, 4));
  B.Paiement(E.VenteA, 10000);
  B.Avoir(E.VenteA, 2000, E.VenteA->Facture());
  ValiderFacture(*B, E.VenteA->Facture());

  E.VenteB = B.Vente(E.Dupont, Jour(2027, 7, 20));
  E.SejourB = SejourDeCompteTaxe(B, E.VenteB, E.H, Jour(2027, 7, 20), 2, 2);
  TRepas* Supprime = AjouterRepasVente(*B, E.VenteB, 900, Jour(2027, 7, 20));
  B->TableRepas->Extraire(Supprime);
  E.AvoirLibre = B.Avoir(E.VenteB, 1500);

  TVente* VM = B.Vente(B.Hote("Moreau"), Jour(2027, 7, 20));
  E.SejourMoreau = SejourDeCompteTaxe(B, VM, H2, Jour(2027, 7, 20), 1, 2);
  TVente* Vm = B.Vente(B.Hote("martin"), Jour(2027, 7, 20));
  SejourDeCompteTaxe(B, Vm, H3, Jour(2027, 7, 20), 1, 2);

  E.VentePetit = B.Vente(B.Hote("Petit"), Jour(2027, 6, 30));
  E.SejourAvantPeriode = SejourDeCompteTaxe(B, E.VentePetit, H2, Jour(2027, 6, 30), 3, 2);
  E.SejourPetit = SejourDeCompteTaxe(B, E.VentePetit, H2, Jour(2027, 7, 10), 2, 2);

  TVente* VR = B.Vente(B.Hote("Roux"), Jour(2027, 7, 15));
  E.SejourRoux = SejourDeCompteTaxe(B, VR, H3, Jour(2027, 7, 15), 1, 2);
  E.SejourRoux->BasculerLignesTaxe(B->TableTaxeSejourForfaitaire->ChercherTaxe(H3->Id, 1)->Id);
  return E;
}
