#include "model/Journal.h"

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"

namespace {
const char* const ErreurLectureJournal = "WinJournaux : Erreur de lecture";
const char* const ErreurEcritureJournal = "WinJournaux : Erreur d'écriture";

int ComparerGenreNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TJournal*>(A);
  const auto* b = static_cast<const TJournal*>(B);
  if (const int c = flux_table::Comparer3(a->Genre, b->Genre)) return c;
  return ComparerSansCasse(a->Nom, b->Nom);
}
}  // namespace

TTableJournaux::TTableJournaux(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerGenreNom});
}

int64_t TTableJournaux::TailleFlux() { return flux_table::TailleTable<TJournal>(*this); }

bool TTableJournaux::LireFlux(TFlux& F, int32_t& Nombre) {
  const bool ok = flux_table::LireTable<TJournal>(*this, F, Nombre, {ErreurLectureJournal});
  if (ok && TTableArticle::Nombre() > 0) Selectionner(JournalTrie(0)->Id);
  return ok;
}

bool TTableJournaux::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TJournal>(*this, F, ErreurEcritureJournal); }

void TTableJournaux::CreerJournauxParDefaut() {
  AjouterJournal("60", "Achats", TJournal::GenreAchats);
  AjouterJournal("70", "Ventes", TJournal::GenreVentes);
  AjouterJournal("90", CP("Opérations diverses"), TJournal::GenreOperationsDiverses);
  AjouterJournal("XOU", CP("Journal de réouverture"), TJournal::GenreReouverture);
  AjouterJournal("XCL", CP("Journal de clôture"), TJournal::GenreCloture);
  AjouterJournal("CAI", "Caisse", TJournal::GenreCaisse);
  AjouterJournal("BQ", "Banque", TJournal::GenreBanque);
}

TJournal* TTableJournaux::AjouterJournal(const std::string& Code, const std::string& Nom, uint8_t Genre) {
  if (Nom.empty()) return nullptr;
  auto j = std::make_unique<TJournal>(this);
  j->Code = Couper(Code, TJournal::LongueurCode);
  j->Nom = Couper(Nom, TJournal::LongueurNom);
  j->Genre = Genre;
  // A refused journal stays in j for the next attempt.
  if (TJournal* k = Ajouter(true, std::move(j))) return k;
  // The name is taken for that kind: number it. The name is shortened so
  // that the number always fits, or a long name cut back to itself would be
  // refused for ever. Each number gives another name, and a name is made by
  // at most one number of each length, so these attempts cannot all be taken
  // by the journals in the table.
  const int essais = 10 * (Nombre() + 1);
  for (int n = 1; n <= essais; ++n) {
    const std::string suffixe = (n < 10 ? "0" : "") + std::to_string(n);
    j->Nom = Couper(Nom, TJournal::LongueurNom - suffixe.size()) + suffixe;
    if (TJournal* k = Ajouter(true, std::move(j))) return k;
  }
  return nullptr;
}

TEcritureTexte TTableJournaux::Renommer(const std::string& Nom, TJournal* Journal) {
  if (!TexteAccepte(TJournal::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(ChangerCle(Journal, &TJournal::Nom, Nom));
}

TEcritureTexte TTableJournaux::Changer(TJournal* Journal, const std::string& Code, const std::string& Nom) {
  if (!TexteAccepte(TJournal::LongueurCode, Code) || !TexteAccepte(TJournal::LongueurNom, Nom))
    return TEcritureTexte::TropLong();
  if (!Journal) return {};
  // One key change for both: a name taken leaves the code as it was too.
  const std::string AncienCode = Journal->Code, AncienNom = Journal->Nom;
  return TEcritureTexte::Selon(ChangerCle(
      Journal,
      [&] {
        Journal->Code = Code;
        Journal->Nom = Nom;
      },
      [&] {
        Journal->Code = AncienCode;
        Journal->Nom = AncienNom;
      }));
}

bool TTableJournaux::SetCode(TJournal* Journal, const std::string& Code) {
  if (!Journal || !TexteAccepte(TJournal::LongueurCode, Code)) return false;
  Journal->Code = Code;
  return true;
}

TJournal* TTableJournaux::ChercherParGenre(uint8_t Genre) const {
  for (TKOVAArticle* a : Tri(0)->Articles) {
    auto* j = static_cast<TJournal*>(a);
    if (j->Genre == Genre) return j;
    if (j->Genre > Genre) break;
  }
  return nullptr;
}

void TTableJournaux::RemplirCombo(TListeCombo& Combo) {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TJournal*>(a)->TexteNomCode());
  if (NombreSelectionnes() == 0 && Nombre() > 0) Selectionner(JournalTrie(0)->Id);
  Combo.IndexElement = Position(JournalSelectionne(0), 0, false);
}
