#include "model/livres/PreparationLivres.h"

#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "model/livres/SoldesExercice.h"

uint8_t TPreparationLivres::OptionsActuelles() const {
  return static_cast<uint8_t>((B.ReleveTVA != 0 ? 1 : 0) | (B.TarifDebutSejour != 0 ? 2 : 0) |
                              (B.TaxeSejourSeparee != 0 ? 4 : 0));
}

bool TPreparationLivres::Terminee() {
  Valider();
  return FEtape == TEtape::Finie;
}

void TPreparationLivres::Valider() {
  if (FEstampille != B.EstampilleLivres() || FOptions != OptionsActuelles()) {
    FEtape = TEtape::Factures;
    FPosition = 0;
    return;
  }
  // The years' ends forgotten meanwhile (TSoldesExercices::Oublier) are made
  // again; the invoices stand.
  const TTableExercice& exercices = *B.TableExercice;
  if (FEtape == TEtape::Finie && exercices.Nombre() > 0 &&
      !B.SoldesExercices().EstGarde(exercices.ExerciceTrie(exercices.Nombre() - 1))) {
    FEtape = TEtape::Exercices;
    FPosition = 0;
  }
}

bool TPreparationLivres::Piece(const std::function<bool()>& Continuer) {
  if (FEtape == TEtape::Factures) {
    const TTableVente& ventes = *B.TableVente;
    if (FPosition < ventes.Nombre()) {
      const auto* v = static_cast<const TVente*>(ventes.Articles[static_cast<size_t>(FPosition++)]);
      // What the postings of the sale read of its invoice.
      if (const TFacture* f = v->Facture()) {
        f->Prix();
        f->TVAParTaux();
        f->GroupesCompte();
        f->GroupesTaxe();
      }
      return true;
    }
    FEtape = TEtape::Exercices;
    FPosition = 0;
  }
  if (FEtape == TEtape::Exercices) {
    if (B.SoldesExercices().AvancerParcours(Continuer)) return true;
    FEtape = TEtape::Finie;
  }
  return false;
}

template <class Continuer>
bool TPreparationLivres::Travailler(Continuer&& C, const std::function<bool()>& DansAnnee) {
  Valider();
  using THorloge = std::chrono::steady_clock;
  bool fait = true;
  do {
    const THorloge::time_point debut = THorloge::now();
    fait = Piece(DansAnnee);
    if (const THorloge::duration d = THorloge::now() - debut; d > FPlusLongue) FPlusLongue = d;
  } while (fait && C());
  // A walk may complete what it reads without changing a posting (the
  // years' ends kept go by the stamp of after it): the work done stands
  // under the stamps of now.
  FEstampille = B.EstampilleLivres();
  FOptions = OptionsActuelles();
  return FEtape == TEtape::Finie;
}

bool TPreparationLivres::Avancer(std::chrono::steady_clock::duration Duree) {
  const auto fin = std::chrono::steady_clock::now() + Duree;
  const auto reste = [&] { return std::chrono::steady_clock::now() < fin; };
  return Travailler(reste, reste);
}

bool TPreparationLivres::AvancerDe(int64_t Pieces) {
  int64_t n = 1;
  return Travailler([&] { return n++ < Pieces; }, [] { return true; });
}
