/*
 * Turns the base's options, one sale and the editor's position into plain arrays, structures and
 * strings. No function here keeps state or changes what it is given, so a caller has to call again
 * after the sale or the options change. The button table and the arrays are indexed by page
 * number, and the Visible array from CalculerBoutonsPages is in the form DisposerBoutonsPages
 * takes.
 */
#include "planning/AffSelectionSejour.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/Vente.h"

// An entry's place is its page number, so the order must follow the page constants. A missing last
// entry would still compile and leave null texts.
const std::array<TBoutonPageVente, NombrePagesVente> BoutonsPagesVente = {{
    {"BtnPlanning", "Séjours", "Séj", 0x2F6FB5},
    {"BtnContact", "Contact", "Cli", 0x1F7FA0},
    {"BtnOccupation", "Occupation", "Occ", 0x3E8E5A},
    {"BtnRepas", "Repas", "Rep", 0x3F9A4F},
    {"BtnSupplement", "Suppléments", "Sup", 0x2E9C6E},
    {"BtnPrestation", "Prestations", "Pre", 0x6A7F2A},
    {"BtnObservation", "Observations", "Obs", 0x8A5AA8},
    {"BtnSuivi", "Suivi", "Sui", 0x7A6A9A},
    {"BtnFrais", "Frais", "Fra", 0xC4702A},
    {"BtnPartenaire", "Partenaires", "Par", 0xB0553A},
    {"BtnFacturation", "Facturation", "Fac", 0xC89A1E},
    {"BtnCaisse", "Caisse", "€", 0x4B8F3A},
    {"BtnFacture", "Factures", "Fct", 0x5A6E8A},
    {"BtnComptabilite", "Comptabilité", "Cpt", 0x55606E},
}};

TEtatBoutonsPages CalculerBoutonsPages(const TKOVABase& Base) {
  TEtatBoutonsPages E;
  E.Visible.fill(true);
  E.Actif.fill(true);
  E.Visible[PageRepas] = Base.AvecTableHotes != 0;
  E.Visible[PagePrestation] = Base.AvecPlanningsAnnexes != 0;
  // Set apart from Visible: a hidden services page may still be marked active. A null table counts
  // as no service.
  E.Actif[PagePrestation] = Base.TablePrestation && Base.TablePrestation->Nombre() > 0;
  E.Visible[PageFrais] = Base.AvecFrais != 0;
  E.Visible[PagePartenaire] = Base.AvecCoffrets != 0 || Base.AvecPartenaires != 0;
  return E;
}

std::array<TPlaceBouton, NombrePagesVente> DisposerBoutonsPages(int LargeurPanneau,
                                                                const std::array<bool, NombrePagesVente>& Visible) {
  std::array<TPlaceBouton, NombrePagesVente> Places{};
  int n = 0;
  for (bool v : Visible) n += v;
  // Avoids a division by zero below.
  if (n == 0) return Places;
  const int w = (LargeurPanneau - (n + 1) * 2) / n;
  int k = 0;
  // k advances on visible buttons only, so hidden ones leave no gap. Width 300 with 14 visible: w
  // = 270 / 14 = 19, placed at 2, 23, 44 and so on.
  for (int i = 0; i < NombrePagesVente; ++i)
    if (Visible[static_cast<size_t>(i)]) Places[static_cast<size_t>(i)] = {2 + k++ * (w + 2), w};
  return Places;
}

TEnteteVente CalculerEnteteVente(const TVente* Vente, const TSituationEditeur& S) {
  TEnteteVente E;
  E.Titre = S.ModeModification ? TitreEditeurVente : TitreNouvelleVente;
  // Without a sale only the title is set; every state keeps its false default.
  if (!Vente) return E;
  const bool Verrouillee = Vente->Verrouillee != 0;
  const bool Vide = Vente->EstVide();
  E.NumeroVente = "Vente n°: " + Vente->NumeroTexte();
  E.NomHote = Cp1252VersUtf8(Vente->NomHote(1 | 2));
  E.DateActive = !Verrouillee;
  E.VerrouillerVisible = !Verrouillee;
  E.DeverrouillerVisible = Verrouillee;
  E.ValiderActif = !Vide;
  // IndexVente counts from 0: index 2 of 3 shows "3/3" with next off and previous on. An empty
  // sale turns both off but keeps the count.
  if (S.ModeModification && S.PlusieursVentes) {
    E.NavigationVisible = true;
    E.PrecedentActif = S.IndexVente > 0 && !Vide;
    E.SuivantActif = !Vide && S.IndexVente < S.NombreVentes - 1;
    E.Nombre = std::to_string(S.IndexVente + 1) + "/" + std::to_string(S.NombreVentes);
  }
  return E;
}

std::string MontantVenteTexte(const TVente& Vente) { return FormaterMontant(Vente.TotalGeneral()); }

std::string MontantPercuTexte(const TVente& Vente) { return FormaterMontant(Vente.Parts().Recu()); }

// The sale's own facts are tested first; the base's guest table is searched only when none of them
// decides and a guest exists.
bool AvecPagesFacture(const TVente& Vente) {
  if (Vente.NombreFactures() > 1 || Vente.AvecPartenaire() || Vente.AvecCoffret() || Vente.AvecAvoir()) return true;
  const THote* Hote = Vente.Hote();
  if (!Hote) return true;
  const TKOVABase* B = Vente.BaseVente();
  return B && B->TableHote->AAvoirOuvert(Hote);
}
