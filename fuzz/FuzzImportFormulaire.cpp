// The reading of a mail form from any bytes: the first byte chooses the
// keywords (the default ones, or shortened ones that occur more often); the
// rest is the mail. Every value read is found in the mail right after its
// keyword, on one line, trimmed and within its length; dates lie in the
// file's span (a departure up to the day after) and counts are whole numbers in their range; once the
// reading succeeded the dates are in order and the nights are theirs, and
// the booking made of it in a base of its own accounts for every unit
// chosen: a stay made, or the unit reported with its reason.
#include <string>
#include <string_view>

#include "LibKOVA/core/Flux.h"
#include "exchange/ImportFormulaire.h"
#include "fuzz/Commun.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Sejour.h"

namespace {

TKOVABase& BaseImportFormulaire() {
  static TKOVABase* B = [] {
    auto* b = new TKOVABase;
    b->PreparerNouveauFichier();
    b->TableHebergement->CreerHebergement("Chambre 1", 0xFF00, 0, 2, 1);
    return b;
  }();
  return *B;
}

// BaseImportFormulaire written once: each booking is made in a base of its
// own read from these bytes, so that no input sees what another made.
const std::string& ImageBaseImportFormulaire() {
  static const std::string Image = [] {
    TKOVABase& b = BaseImportFormulaire();
    TFluxMemoire f;
    f.Reserver(static_cast<size_t>(b.TailleFichier()));
    fuzz::Verifier(b.EcrireFlux("Ecriture en cours", f));
    return f.Texte();
  }();
  return Image;
}

TTableRegleFormulaire& ReglesImportFormulaire() {
  static TParametreCFG* C = [] {
    auto* c = new TParametreCFG;
    c->Regles.AjouterRegle("Courte");
    TRegleFormulaire* R = c->Regles.Regle(0);
    for (int i = 0; i < TRegleFormulaire::NombreMotsCles; ++i) R->SetMotCle(i, std::string(1, static_cast<char>('A' + i)) + ":");
    c->Modifie = 0;
    return c;
  }();
  return C->Regles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  if (Taille < 1) return 0;
  TTableRegleFormulaire& Regles = ReglesImportFormulaire();
  Regles.ViderSelection();
  if (Donnees[0] & 1) Regles.SelectionnerSeul(Regles.Regle(0)->Id);
  TKOVABase& B = BaseImportFormulaire();
  TDonneesImportFormulaire D(&B, &Regles);
  const std::string_view Mail(reinterpret_cast<const char*>(Donnees + 1), Taille - 1);
  const bool Lu = D.AnalyserTexte(Mail);

  for (int i = 0; i < NombreChampsFormulaire; ++i) {
    const TAffChampsFormulaire* C = D.Champs.Champ(i);
    fuzz::Verifier(C && C->Index == i);
    const std::string& V = C->Valeur;
    fuzz::Verifier(V.size() <= LongueurValeurFormulaire);
    fuzz::Verifier(V.find_first_of("\r\n") == std::string::npos);
    if (!V.empty()) {
      fuzz::Verifier(static_cast<uint8_t>(V.front()) > ' ' && static_cast<uint8_t>(V.back()) > ' ');
      if (C->Genre == GCF_Texte) {
        const size_t p = Mail.find(C->MotCle);
        fuzz::Verifier(p != std::string_view::npos && Mail.find(V, p + C->MotCle.size()) != std::string_view::npos);
      }
    }
    // A departure may be the day after the file's last night.
    if (C->Genre == GCF_Date && C->Nombre != 0)
      fuzz::Verifier(C->Nombre >= B.PremierJour() && C->Nombre <= B.DernierJour() + 1);
    if (C->Genre == GCF_Entier && i != CF_Nuitees)
      fuzz::Verifier(C->Nombre >= 0 && C->Nombre <= PersonnesMaxFormulaire);
    if (C->Genre == GCF_Civilite) fuzz::Verifier(C->IndexCivilite <= 3);
  }
  if (Lu) {
    const TJour A = D.Champs.NombreChamp(CF_Arrivee), P = D.Champs.NombreChamp(CF_Depart);
    fuzz::Verifier(A > 0 && P > A && D.Champs.NombreChamp(CF_Nuitees) == P - A);
    D.ChercherHebergementsLibres();
    fuzz::Verifier(D.Libres.Nombre() <= 1);

    // The booking, every free unit chosen.
    TKOVABase Propre;
    const std::string& Image = ImageBaseImportFormulaire();
    TFluxMemoire Flux(Image.data(), Image.size());
    fuzz::Verifier(Propre.LireFlux(Flux));
    TDonneesImportFormulaire R(&Propre, &Regles);
    fuzz::Verifier(R.AnalyserTexte(Mail));
    R.ChercherHebergementsLibres();
    for (const TKOVAArticle* a : R.Libres.Articles) R.Libres.Selectionner(a->Id);
    R.ChoisirSelection();
    const int Sejours = Propre.TableSejour->Nombre();
    const bool Reservee = R.Reserver() != nullptr;
    fuzz::Verifier(R.Bilan.Complet());
    fuzz::Verifier(R.Bilan.Lues == R.Choisis.Nombre());
    fuzz::Verifier(R.Bilan.Faites == Propre.TableSejour->Nombre() - Sejours);
    fuzz::Verifier(Reservee == (R.Bilan.Faites > 0));
    for (const TBilanImport::TLigneSignalee& L : R.Bilan.Signalees)
      fuzz::Verifier(L.Ligne > 0 && !L.Motif.empty() && L.Motif != "Ligne non importée.");
  }
  return 0;
}
