/*
 * Turns the text of a booking mail into typed field rows, one for each entry of a fixed table of
 * titles and kinds. Remplir must run first: it builds the rows with their keywords, which
 * AnalyserTexte then walks in order, cutting out the text behind each keyword and passing it to
 * the setter for that field. Each setter checks the row's kind before writing, and those for dates
 * and counts store the number and its text together. The nights are therefore checked against
 * dates stored earlier in the same pass.
 */
#include "exchange/AffChampsFormulaire.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/ParametreCFG.h"

namespace {

struct TDefinitionChampFormulaire {
  const char* Titre;
  TGenreChampFormulaire Genre;
};

// Indexed by TChampFormulaire, so the entries must keep the enum's order: entry 12 is "Arrivée"
// because CF_Arrivee is 12. A missing entry would still compile and leave a null title at the end.
constexpr TDefinitionChampFormulaire DefinitionsChampsFormulaire[NombreChampsFormulaire] = {
    {"Civilité", GCF_Civilite}, {"Nom", GCF_Texte},        {"Prénom", GCF_Texte},      {"Société", GCF_Texte},
    {"Adresse", GCF_Texte},     {"Code postal", GCF_Texte}, {"Ville", GCF_Texte},       {"Pays", GCF_Texte},
    {"Tél 1", GCF_Texte},       {"Tél 2", GCF_Texte},       {"Fax", GCF_Texte},         {"Mail", GCF_Texte},
    {"Arrivée", GCF_Date},      {"Départ", GCF_Date},       {"Nb. Nuitées", GCF_Entier}, {"Nb. Adultes", GCF_Entier},
    {"Nb. Enfants", GCF_Entier}, {"Nb. Offerts", GCF_Entier},
};

bool EstIndexChampFormulaire(int Index) { return Index >= 0 && Index < NombreChampsFormulaire; }

// Each row has a different Index, so the sorted position of a row equals its field index; Champ
// relies on this.
int ComparerIndexChampsFormulaire(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int a = static_cast<const TAffChampsFormulaire*>(A)->Index;
  const int b = static_cast<const TAffChampsFormulaire*>(B)->Index;
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Texte returns a reference, so its fallback for a missing row has to outlive the call.
const std::string VideChampsFormulaire;

}  // namespace

const char* TitreChampFormulaire(int Index) {
  return EstIndexChampFormulaire(Index) ? DefinitionsChampsFormulaire[Index].Titre : "";
}

TGenreChampFormulaire GenreChampFormulaire(int Index) {
  return EstIndexChampFormulaire(Index) ? DefinitionsChampsFormulaire[Index].Genre : GCF_Texte;
}

// With the keyword "Nom :" and the text "Nom : Durand" followed by CR LF, Debut is 5 and Fin is
// 12, and trimming the piece between them gives "Durand".
std::string ValeurMotCleFormulaire(std::string_view Texte, std::string_view MotCle, bool& Trouve) {
  Trouve = false;
  // An empty keyword would be found at position 0 and make the mail's first line the value. Only
  // this test trims the keyword; the search uses it as given.
  if (Rogner(std::string(MotCle)).empty()) return {};
  const size_t p = Texte.find(MotCle);
  if (p == std::string_view::npos) return {};
  Trouve = true;
  const size_t Debut = p + MotCle.size();
  size_t Fin = Texte.find_first_of("\r\n", Debut);
  if (Fin == std::string_view::npos) Fin = Texte.size();
  std::string Valeur = Rogner(std::string(Texte.substr(Debut, Fin - Debut)));
  // Trimmed a second time because the cut may fall just after a space inside the value.
  if (Valeur.size() > LongueurValeurFormulaire) Valeur = Rogner(Valeur.substr(0, LongueurValeurFormulaire));
  return Valeur;
}

bool LireDateFormulaire(const std::string& Texte, TJour& Jour) {
  // dd/mm/yy as the form sends it: a year of two digits is 20yy.
  return LireDateCourte(Texte, Jour);
}

bool LireEntierFormulaire(const std::string& Texte, int32_t& Valeur) {
  // The length limit also keeps v from overflowing. It counts leading zeros: "002" reads as 2,
  // "0002" is refused. Valeur is left untouched on every refusal.
  if (Texte.empty() || Texte.size() > 3) return false;
  int32_t v = 0;
  for (const char c : Texte) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > PersonnesMaxFormulaire) return false;
  Valeur = v;
  return true;
}

// --- the rows ---------------------------------------------------------------------------------

TTableAffChampsFormulaire::TTableAffChampsFormulaire(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {ComparerIndexChampsFormulaire});
}

void TTableAffChampsFormulaire::Remplir(const TRegleFormulaire* Regle) {
  Vider();
  // Declared outside the test below so that it lives as long as Regle may point to it.
  const TRegleFormulaire Defaut;
  if (!Regle) Regle = &Defaut;
  for (int i = 0; i < NombreChampsFormulaire; ++i) {
    auto L = std::make_unique<TAffChampsFormulaire>(this);
    L->Index = static_cast<uint8_t>(i);
    Regle->MotCle(i, L->MotCle);
    L->Titre = DefinitionsChampsFormulaire[i].Titre;
    L->Genre = DefinitionsChampsFormulaire[i].Genre;
    Ajouter(true, std::move(L));
  }
  // Has to follow the loop, since Champ finds the row only once it is in the table. SetEntier sets
  // both Nombre and the text "2".
  SetEntier(CF_Adultes, 2);
}

// Uses the field index as a position in index 0. The test on Nombre gives nullptr while the table
// is still empty, and the readers then fall back to an empty text or 0.
TAffChampsFormulaire* TTableAffChampsFormulaire::Champ(int Index) const {
  return EstIndexChampFormulaire(Index) && Index < Nombre() ? static_cast<TAffChampsFormulaire*>(Article(Index, 0, false))
                                                              : nullptr;
}

const std::string& TTableAffChampsFormulaire::Texte(int Index) const {
  const TAffChampsFormulaire* C = Champ(Index);
  return C ? C->Valeur : VideChampsFormulaire;
}

int32_t TTableAffChampsFormulaire::NombreChamp(int Index) const {
  const TAffChampsFormulaire* C = Champ(Index);
  return C ? C->Nombre : 0;
}

void TTableAffChampsFormulaire::SetCivilite(int Index, int IndexCivilite) {
  TAffChampsFormulaire* C = Champ(Index);
  if (!C || C->Genre != GCF_Civilite || IndexCivilite < 0 || IndexCivilite > 3) return;
  C->IndexCivilite = static_cast<uint8_t>(IndexCivilite);
  C->Valeur = std::string(TextesCivilite[IndexCivilite]);
}

void TTableAffChampsFormulaire::SetTexte(int Index, const std::string& Texte) {
  TAffChampsFormulaire* C = Champ(Index);
  if (C && C->Genre == GCF_Texte) C->Valeur = Couper(Texte, LongueurValeurFormulaire);
}

void TTableAffChampsFormulaire::SetDate(int Index, TJour Jour) {
  TAffChampsFormulaire* C = Champ(Index);
  if (!C || C->Genre != GCF_Date) return;
  C->Nombre = Jour;
  // A day of 0 or less shows as empty text, and the nights' check treats it as an unknown date.
  C->Valeur = Jour > 0 ? DateCourte(Jour) : std::string();
}

void TTableAffChampsFormulaire::SetEntier(int Index, int32_t Valeur) {
  TAffChampsFormulaire* C = Champ(Index);
  if (!C || C->Genre != GCF_Entier) return;
  C->Nombre = Valeur;
  C->Valeur = std::to_string(Valeur);
}

bool TTableAffChampsFormulaire::AnalyserTexte(std::string_view Texte, TJour PremierJour, TJour DernierJour) {
  for (int i = 0; i < NombreChampsFormulaire && i < Nombre(); ++i) {
    const TAffChampsFormulaire* C = Champ(i);
    bool Trouve = false;
    const std::string Valeur = ValeurMotCleFormulaire(Texte, C->MotCle, Trouve);
    // A field whose keyword is absent keeps what its row already held, such as the 2 adults set by
    // Remplir.
    if (!Trouve) continue;
    switch (i) {
      case CF_Civilite:
        // The inner break leaves only this loop. A text that matches no civility changes nothing
        // and does not stop the reading.
        for (int c = 0; c < 4; ++c)
          if (ComparerSansCasse(Valeur, TextesCivilite[c]) == 0) {
            SetCivilite(i, c);
            break;
          }
        break;
      case CF_Arrivee:
      case CF_Depart: {
        TJour J = 0;
        // Both bounds are accepted days. On a refusal the fields stored before this one stay in
        // their rows.
        if (!LireDateFormulaire(Valeur, J) || J < PremierJour || J > DernierJour) {
          // A departure outside the file's span is as unreadable as any
          // other: the reading stops, and says why.
          AfficherErreur(i == CF_Arrivee ? MessageArriveeFormulaire : MessageDepartFormulaire);
          return false;
        }
        SetDate(i, J);
        break;
      }
      case CF_Nuitees: {
        // Arrival and departure come before the nights in the enum, so their rows are already up
        // to date here.
        const TJour Arrivee = NombreChamp(CF_Arrivee), Depart = NombreChamp(CF_Depart);
        // The dates' nights count only once both are known and in order;
        // otherwise the dates are completed afterwards.
        const bool Dates = Arrivee > 0 && Depart > Arrivee;
        int32_t N = 0;
        if (Valeur.empty()) {
          // An arrival on day 100 and a departure on day 103 give 3 nights; without two usable
          // dates, 0 is stored.
          N = Dates ? Depart - Arrivee : 0;
        } else if (!LireEntierFormulaire(Valeur, N)) {
          // The break leaves the switch before SetEntier: the row keeps its former count and the
          // loop goes on to the persons.
          AfficherErreur(MessageNuiteesEntier);
          break;
        } else if (Dates && Depart - Arrivee != N) {
          // The dates win over the mail: "5" with dates 3 days apart is stored as 3, and the
          // reading continues.
          N = Depart - Arrivee;
          AfficherInformation(MessageNuiteesModifiees);
        }
        SetEntier(i, N);
        break;
      }
      case CF_Adultes:
      case CF_Enfants:
      case CF_Offerts: {
        int32_t N = 0;
        if (!LireEntierFormulaire(Valeur, N)) {
          // The three counts follow one another in the enum, so the subtraction gives 0, 1 or 2,
          // in the order of the messages.
          AfficherErreur(MessagesPersonnesEntier[i - CF_Adultes]);
          return false;
        }
        SetEntier(i, N);
        break;
      }
      default: SetTexte(i, Valeur);
    }
  }
  return true;
}
