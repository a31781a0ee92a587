#include "exchange/ImportIcs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/SuiviTables.h"
#include "exchange/TexteLatin.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NomsHotes.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace {

std::string CouperImportIcs(std::string Texte, size_t N) {
  if (Texte.size() > N) Texte.resize(N);
  return Texte;
}

// The day of a short date, 0 when the text is not one.
TJour JourImportIcs(const std::string& Texte) {
  TJour J = 0;
  return LireDateCourte(Texte, J) ? J : 0;
}

int ComparerImportIcs(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TImportICS*>(A);
  const auto* b = static_cast<const TImportICS*>(B);
  if (const int v = ComparerVisibilite(A, B)) return v;
  if (a->JourArrivee != b->JourArrivee) return a->JourArrivee < b->JourArrivee ? -1 : 1;
  if (const int c = a->Texte(CICS_NomHebergement).compare(b->Texte(CICS_NomHebergement))) return c < 0 ? -1 : 1;
  return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

// A content line of the file, its folded lines joined again, with the
// number of the file's line it starts on (from 1).
struct TLigneImportIcs {
  std::string Texte;
  int Numero = 0;
};

// The file's content lines: a line that starts with a space or a tab goes
// on the line before it, without that first character; an empty line is
// passed over (it neither ends a folded line nor starts one). Lines end
// with CR LF, LF or CR. Utf8 tells whether every line is well-formed UTF-8
// (a sequence folded in two is whole again); the texts stay as they are,
// without the byte order mark some writers put first.
std::vector<TLigneImportIcs> LignesImportIcs(std::string_view Contenu, bool& Utf8) {
  std::vector<TLigneImportIcs> Lignes;
  const bool Marque = Contenu.substr(0, 3) == "\xEF\xBB\xBF";
  if (Marque) Contenu.remove_prefix(3);
  int Numero = 0;
  size_t i = 0;
  while (i < Contenu.size()) {
    size_t Fin = i;
    while (Fin < Contenu.size() && Contenu[Fin] != '\r' && Contenu[Fin] != '\n') ++Fin;
    ++Numero;
    const std::string_view L = Contenu.substr(i, Fin - i);
    if (L.empty()) {
    } else if ((L[0] == ' ' || L[0] == '\t') && !Lignes.empty()) {
      Lignes.back().Texte.append(L.substr(1));
    } else {
      Lignes.push_back({std::string(L), Numero});
    }
    i = Fin;
    if (i < Contenu.size() && Contenu[i] == '\r') ++i;
    if (i < Contenu.size() && Contenu[i] == '\n' && (i == Fin || Contenu[Fin] == '\r')) ++i;
  }
  Utf8 = std::all_of(Lignes.begin(), Lignes.end(), [](const TLigneImportIcs& L) { return EstUtf8Valide(L.Texte); });
  return Lignes;
}

bool EgalSansCasseImportIcs(std::string_view A, std::string_view B) { return ComparerSansCasse(A, B) == 0; }

std::string MessageDateImportIcs(const TImportICS& E, int Ligne, bool Arrivee, bool Absente) {
  const std::string& Titre = E.Texte(CICS_NomHote);
  std::string M = "Import impossible.\r\nL'événement ";
  if (!Titre.empty()) {
    M += '"';
    M += Cp1252VersUtf8(Titre);
    M += "\" ";
  }
  M += "de la ligne ";
  M += std::to_string(Ligne);
  M += Absente ? " n'a pas de " : " a une ";
  M += Arrivee ? "date d'arrivée (DTSTART)" : "date de départ (DTEND)";
  M += Absente ? "." : " erronée.";
  return M;
}

bool ChiffresImportIcs(std::string_view T) {
  return std::all_of(T.begin(), T.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int NombreImportIcs(std::string_view T) {
  int n = 0;
  for (char c : T) n = n * 10 + (c - '0');
  return n;
}

// The last day a date may name (31/12/9999).
constexpr int64_t DernierJourImportIcs = 2958465;

}  // namespace

// --- dates and durations -------------------------------------------------------------------------------

TDateICS LireDateHeureICS(std::string_view Valeur) {
  TDateICS D;
  while (!Valeur.empty() && (Valeur.back() == ' ' || Valeur.back() == '\t')) Valeur.remove_suffix(1);
  if (Valeur.size() < 8 || !ChiffresImportIcs(Valeur.substr(0, 8))) return D;
  const std::string Texte =
      std::string(Valeur.substr(6, 2)) + "/" + std::string(Valeur.substr(4, 2)) + "/" + std::string(Valeur.substr(0, 4));
  TJour J = 0;
  if (!LireDateCourte(Texte, J)) return D;
  std::string_view Heure = Valeur.substr(8);
  if (!Heure.empty()) {
    // A time: T, then HHMMSS, then Z for a time in UTC (the zone does not
    // change the day taken).
    if (Heure[0] != 'T' && Heure[0] != 't') return D;
    Heure.remove_prefix(1);
    if (!Heure.empty() && (Heure.back() == 'Z' || Heure.back() == 'z')) Heure.remove_suffix(1);
    if (Heure.size() != 6 || !ChiffresImportIcs(Heure)) return D;
    const int h = NombreImportIcs(Heure.substr(0, 2)), m = NombreImportIcs(Heure.substr(2, 2)),
              s = NombreImportIcs(Heure.substr(4, 2));
    if (h > 23 || m > 59 || s > 60) return D;
    D.AvecHeure = true;
    D.Secondes = h * 3600 + m * 60 + s;
  }
  D.Jour = J;
  D.Lisible = true;
  return D;
}

bool LireDureeICS(std::string_view Valeur, int64_t& Secondes) {
  while (!Valeur.empty() && (Valeur.back() == ' ' || Valeur.back() == '\t')) Valeur.remove_suffix(1);
  int64_t Signe = 1;
  if (!Valeur.empty() && (Valeur[0] == '+' || Valeur[0] == '-')) {
    if (Valeur[0] == '-') Signe = -1;
    Valeur.remove_prefix(1);
  }
  if (Valeur.empty() || (Valeur[0] != 'P' && Valeur[0] != 'p')) return false;
  Valeur.remove_prefix(1);
  int64_t Total = 0;
  bool Heures = false, UnNombre = false;
  // Each unit at most once, in the order W D T H M S.
  std::string_view Unites = "WDTHMS";
  while (!Valeur.empty()) {
    const char c = static_cast<char>(Valeur[0] >= 'a' && Valeur[0] <= 'z' ? Valeur[0] - 32 : Valeur[0]);
    if (c == 'T') {
      const size_t u = Unites.find('T');
      if (u == std::string_view::npos) return false;
      Unites.remove_prefix(u + 1);
      Heures = true;
      Valeur.remove_prefix(1);
      continue;
    }
    size_t n = 0;
    while (n < Valeur.size() && Valeur[n] >= '0' && Valeur[n] <= '9') ++n;
    if (n == 0 || n > 9 || n == Valeur.size()) return false;
    const int64_t Nombre = NombreImportIcs(Valeur.substr(0, n));
    const char Unite = static_cast<char>(Valeur[n] >= 'a' && Valeur[n] <= 'z' ? Valeur[n] - 32 : Valeur[n]);
    const size_t u = Unites.find(Unite);
    if (u == std::string_view::npos) return false;
    // Weeks and days before the T, hours, minutes and seconds after it.
    if ((Unite == 'W' || Unite == 'D') == Heures) return false;
    Unites.remove_prefix(u + 1);
    switch (Unite) {
      case 'W': Total += Nombre * 7 * 86400; break;
      case 'D': Total += Nombre * 86400; break;
      case 'H': Total += Nombre * 3600; break;
      case 'M': Total += Nombre * 60; break;
      default: Total += Nombre; break;
    }
    UnNombre = true;
    Valeur.remove_prefix(n + 1);
  }
  if (!UnNombre) return false;
  Secondes = Signe * Total;
  return true;
}

// --- reading a line ----------------------------------------------------------------------------------

std::string_view NomProprieteICS(std::string_view Ligne) {
  return Ligne.substr(0, std::min(Ligne.find(';'), Ligne.find(':')));
}

std::string LireValeurICS(std::string_view Ligne) {
  // A parameter's value may hold a ":" between double quotes (a link).
  bool Parametres = false, Guillemets = false;
  for (size_t i = 0; i < Ligne.size(); ++i) {
    const char c = Ligne[i];
    if (c == ':' && !Guillemets) return std::string(Ligne.substr(i + 1));
    if (c == ';') Parametres = true;
    if (c == '"' && Parametres) Guillemets = !Guillemets;
  }
  return std::string(Ligne);
}

std::string LireDateICS(std::string_view Ligne) {
  const TDateICS D = LireDateHeureICS(LireValeurICS(Ligne));
  return D.Lisible ? DateCourte(D.Jour) : std::string();
}

std::string DesechapperTexteICS(std::string_view Valeur) {
  std::string R;
  R.reserve(Valeur.size());
  for (size_t i = 0; i < Valeur.size(); ++i) {
    const char c = Valeur[i];
    if (c == '\\' && i + 1 < Valeur.size()) {
      const char s = Valeur[i + 1];
      if (s == '\\' || s == ';' || s == ',') {
        R += s;
        ++i;
        continue;
      }
      if (s == 'n' || s == 'N') {
        R += "\r\n";
        ++i;
        continue;
      }
    }
    R += c;
  }
  return R;
}

// --- one event ---------------------------------------------------------------------------------------

TTableImportICS* TImportICS::Table() const { return dynamic_cast<TTableImportICS*>(Owner); }

TKOVABase* TImportICS::Base() const {
  const TTableImportICS* T = Table();
  return T ? T->Base : nullptr;
}

bool TImportICS::ValiderChamp(uint8_t Colonne, const std::string& Texte) const {
  const TKOVABase* B = Base();
  TJour J = 0;
  switch (Colonne) {
    case CICS_Statut: return true;
    case CICS_Arrivee: return LireDateCourte(Texte, J) && (!B || J >= B->PremierJour());
    case CICS_Depart: return LireDateCourte(Texte, J);
    case CICS_NomHote:
    case CICS_Commentaire: return !Texte.empty();
    case CICS_NomHebergement:
      return !Texte.empty() && B && B->TableHebergement &&
             B->TableHebergement->HebergementParNom(CouperImportIcs(Texte, 50)) != nullptr;
    default: return false;
  }
}

void TImportICS::FixerJour(uint8_t Colonne) {
  if (Colonne == CICS_Arrivee) JourArrivee = JourImportIcs(Textes[CICS_Arrivee]);
  if (Colonne == CICS_Depart) JourDepart = JourImportIcs(Textes[CICS_Depart]);
}

void TImportICS::Lire(uint8_t Colonne, std::string Texte) {
  Textes[Colonne] = CouperImportIcs(std::move(Texte), LongueurTexte);
  if (ValiderChamp(Colonne, Textes[Colonne])) Valides[Colonne] = 1;
  FixerJour(Colonne);
}

void TImportICS::FixerChamp(uint8_t Colonne, const std::string& Texte) {
  if (Colonne >= NombreChampsICS) return;
  if (!ValiderChamp(Colonne, Texte)) {
    Valides[Colonne] = 0;
    return;
  }
  const std::string Nouveau = CouperImportIcs(Texte, LongueurTexte);
  const auto Changer = [&] {
    Textes[Colonne] = Nouveau;
    Valides[Colonne] = 1;
    FixerJour(Colonne);
  };
  // The arrival and the unit name place the event in its table's order.
  TTableImportICS* T = Table();
  if (T && T->ArticleParId(Id) == this && (Colonne == CICS_Arrivee || Colonne == CICS_NomHebergement)) {
    const std::string Ancien = Textes[Colonne];
    const uint8_t AncienValide = Valides[Colonne];
    T->ChangerCle(this, Changer, [&] {
      Textes[Colonne] = Ancien;
      Valides[Colonne] = AncienValide;
      FixerJour(Colonne);
    });
  } else {
    Changer();
  }
}

bool TImportICS::Retenu() const {
  const TTableImportICS* T = Table();
  const TKOVABase* B = Base();
  const std::string& Statut = Textes[CICS_Statut];
  bool Garde = false;
  if (Statut == "CONFIRMED")
    Garde = !T || T->AvecConfirme;
  else if (Statut == "TENTATIVE" || Statut.empty())
    Garde = !T || T->AvecNonConfirme;
  // An arrival that is not a date cannot be placed in the period: the
  // event stays listed, with its diagnostic, so that it can be corrected.
  if (Garde && B && JourArrivee != 0) Garde = JourArrivee >= B->DebutPeriode && JourArrivee <= B->FinPeriode;
  return Garde;
}

void TImportICS::AppliquerFiltre() { SetVisible(Retenu()); }

uint8_t TImportICS::Diagnostiquer() {
  const TKOVABase* B = Base();
  const int64_t Arr = JourArrivee;
  const int64_t Dep = JourDepart;
  const std::string& Hebergement = Textes[CICS_NomHebergement];
  uint8_t Code = DICS_Aucun;
  if (Arr == 0 || Dep == 0)
    Code = DICS_DatesIllisibles;
  else if (B && Arr < B->PremierJour())
    Code = DICS_ArriveeAvantBase;
  else if (B && Dep > B->DernierJour())
    Code = DICS_DepartApresBase;
  else if (Arr >= Dep)
    // Equal days would make a stay without a night.
    Code = DICS_ArriveeApresDepart;
  else if (Textes[CICS_NomHote].empty())
    Code = DICS_SansHote;
  else if (Hebergement.empty())
    Code = DICS_SansHebergement;
  else if (B) {
    const THebergement* H =
        B->TableHebergement ? B->TableHebergement->HebergementParNom(CouperImportIcs(Hebergement, 50)) : nullptr;
    if (!H)
      Code = DICS_HebergementInconnu;
    else if (!H->EstLibre(static_cast<TJour>(Arr), static_cast<TJour>(Dep - 1)))
      Code = DICS_HebergementOccupe;
  }
  if (Code == DICS_Aucun) Code = Refus;
  Diagnostic = Code;
  return Code;
}

std::string TImportICS::TexteDiagnostic() const {
  std::string Texte = TexteCode();
  if (!Transcription.empty()) Texte += (Texte.empty() ? "" : " ; ") + Transcription;
  return Texte;
}

std::string TImportICS::TexteCode() const {
  const TKOVABase* B = Base();
  switch (Diagnostic) {
    case DICS_DatesIllisibles: return "Dates illisibles (ligne " + std::to_string(LigneFichier) + ")";
    case DICS_ArriveeApresDepart: return "Arrivée supèrieure au départ";
    case DICS_ArriveeAvantBase: return "Arrivée infèrieure à " + (B ? DateCourte(B->PremierJour()) : std::string());
    case DICS_DepartApresBase: return "Départ supèrieur à " + (B ? DateCourte(B->DernierJour()) : std::string());
    case DICS_SansHote: return "Hôte non précisé";
    case DICS_HebergementInconnu: return "Hébergement inconnu";
    case DICS_SansHebergement: return "Hébergement non précisé";
    case DICS_HebergementOccupe: return "Hébergement occupé";
    case DICS_EnConflit: return "En conflit avec un autre import";
    case DICS_NumeroVenteEpuise: return "Plus de numéro de vente libre le " + DateCourte(JourDepart);
    case DICS_VenteRefusee: return "Réservation refusée par la base";
    default: return std::string();
  }
}

// --- the events --------------------------------------------------------------------------------------

TTableImportICS::TTableImportICS(TKOVABase* ABase) : TTableArticle(nullptr, true), Base(ABase) {
  AjouterIndex(true, {ComparerImportIcs});
}

void TTableImportICS::SetAvecConfirme(bool Valeur) {
  AvecConfirme = Valeur;
  if (!Valeur && !AvecNonConfirme) AvecNonConfirme = true;
}

void TTableImportICS::SetAvecNonConfirme(bool Valeur) {
  AvecNonConfirme = Valeur;
  if (!Valeur && !AvecConfirme) AvecConfirme = true;
}

void TTableImportICS::AppliquerFiltre() {
  // The visibility is the order's first key: the events are shown or hidden
  // in place and the order sorted once, as re-placing them one by one would
  // leave it (no two events are equal in it).
  bool Change = false;
  for (TKOVAArticle* a : Articles) {
    const uint8_t Garde = static_cast<TImportICS*>(a)->Retenu() ? 1 : 0;
    if (a->Visible == Garde) continue;
    a->Visible = Garde;
    NombreVisibles += Garde ? 1 : -1;
    Change = true;
  }
  if (!Change) return;
  // A hidden event leaves the selection; the others keep their order in it.
  if (NombreSelectionnes() > 0) {
    std::vector<int32_t> Gardes;
    for (int32_t Id : Selection.Valeurs)
      if (const TKOVAArticle* a = ArticleParId(Id); a && a->Visible) Gardes.push_back(Id);
    if (Gardes.size() != Selection.Valeurs.size()) {
      ViderSelection();
      for (int32_t Id : Gardes) Selectionner(Id);
    }
  }
  NoterChangementTable(*this);
  TrierIndex();
}

void TTableImportICS::FixerChamps(uint8_t Colonne,
                                  const std::vector<std::pair<TImportICS*, const std::string*>>& Textes) {
  if (Colonne >= NombreChampsICS) return;
  // Each text checked once, however many events take it.
  std::unordered_map<const std::string*, bool> Valides;
  bool Change = false;
  for (const auto& [E, Texte] : Textes) {
    if (!E || !Texte || E->Owner != this) continue;
    const auto v = Valides.try_emplace(Texte, false);
    if (v.second) v.first->second = E->ValiderChamp(Colonne, *Texte);
    if (!v.first->second) {
      E->Valides[Colonne] = 0;
      continue;
    }
    E->Textes[Colonne] = CouperImportIcs(*Texte, TImportICS::LongueurTexte);
    E->Valides[Colonne] = 1;
    E->FixerJour(Colonne);
    Change = true;
  }
  // The arrival and the unit name place the events in the order.
  if (!Change || (Colonne != CICS_Arrivee && Colonne != CICS_NomHebergement)) return;
  NoterChangementTable(*this);
  TrierIndex();
}

std::vector<TImportICS*> TTableImportICS::EvenementsTries() const {
  std::vector<TImportICS*> R;
  R.reserve(static_cast<size_t>(Nombre()));
  for (int i = 0; i < Nombre(); ++i) R.push_back(Evenement(i));
  return R;
}

bool TTableImportICS::EnConflit(const TImportICS& A, const TImportICS& B) const {
  // The nights are arrival to departure - 1.
  return &A != &B && A.JourArrivee < B.JourDepart && B.JourArrivee < A.JourDepart &&
         A.Texte(CICS_NomHebergement) == B.Texte(CICS_NomHebergement);
}

void TTableImportICS::Diagnostiquer() {
  const std::vector<TImportICS*> Tous = EvenementsTries();
  // The events of each unit name in arrival order: an event conflicts when
  // another one arriving before its departure leaves after its arrival.
  // An event whose days are not both known books no night.
  std::unordered_map<std::string_view, std::vector<TImportICS*>> ParNom;
  for (TImportICS* E : Tous) {
    if (E->JourArrivee != 0 && E->JourDepart != 0)
      ParNom[E->Texte(CICS_NomHebergement)].push_back(E);
    else
      E->Diagnostiquer();
  }
  for (auto& [Nom, Liste] : ParNom) {
    std::stable_sort(Liste.begin(), Liste.end(),
                     [](const TImportICS* a, const TImportICS* b) { return a->JourArrivee < b->JourArrivee; });
    // Over the first i events: the two latest departures, the first with
    // its event.
    struct TMax {
      int64_t Premier = INT64_MIN, Second = INT64_MIN;
      const TImportICS* Evenement = nullptr;
    };
    std::vector<TMax> Max(Liste.size() + 1);
    for (size_t i = 0; i < Liste.size(); ++i) {
      TMax m = Max[i];
      const int64_t d = Liste[i]->JourDepart;
      if (d > m.Premier) {
        m.Second = m.Premier;
        m.Premier = d;
        m.Evenement = Liste[i];
      } else if (d > m.Second) {
        m.Second = d;
      }
      Max[i + 1] = m;
    }
    for (TImportICS* E : Liste) {
      if (E->Diagnostiquer() != DICS_Aucun) continue;
      const auto Fin = std::lower_bound(Liste.begin(), Liste.end(), E->JourDepart,
                                        [](const TImportICS* a, int64_t d) { return a->JourArrivee < d; });
      const TMax& m = Max[static_cast<size_t>(Fin - Liste.begin())];
      const int64_t Depart = m.Evenement == E ? m.Second : m.Premier;
      if (Depart > E->JourArrivee) E->Diagnostic = DICS_EnConflit;
    }
  }
}

std::string TTableImportICS::LireTexteICS(std::string_view Contenu) {
  Vider();
  // The events are appended, and sorted once at the end.
  DebutChargement();
  std::unique_ptr<TImportICS> E;
  int LigneEvenement = 0;
  int Imbrication = 0;  // components open inside the event
  // The event's date lines as read: absent, then their values.
  std::optional<std::string> Debut, Fin, Duree;
  bool Utf8 = false;
  const std::vector<TLigneImportIcs> Lignes = LignesImportIcs(Contenu, Utf8);
  // A text value in the model's code page; a name changed to fit it is
  // said in the event's diagnostic.
  const auto Texte = [&](const std::string& Ligne, bool Nom) {
    std::string V = DesechapperTexteICS(LireValeurICS(Ligne));
    if (Nom) V = SansBlancsAutour(V);
    if (!Utf8) return V;
    std::string Octets;
    if (Utf8VersCp1252Latin(V, Octets) && Nom) E->Transcription = "Nom transcrit de \"" + V + "\"";
    return Octets;
  };
  // The first event whose dates cannot be read, and what is wrong with
  // them: said when no event of the file can be read.
  std::string Erreur;
  bool UnLisible = false;
  // An event ends: its days from its date lines, then kept and filtered.
  const auto Terminer = [&] {
    const TDateICS D = Debut ? LireDateHeureICS(*Debut) : TDateICS{};
    int64_t Depart = 0;
    bool DepartLu = false;
    if (Fin) {
      const TDateICS F = LireDateHeureICS(*Fin);
      Depart = F.Jour;
      DepartLu = F.Lisible;
    } else if (int64_t Secondes = 0; Duree) {
      // The end's day, as a DTEND at that instant would give it.
      if (D.Lisible && LireDureeICS(*Duree, Secondes)) {
        const int64_t Instant = int64_t(D.Jour) * 86400 + D.Secondes + Secondes;
        Depart = Instant >= 0 ? Instant / 86400 : -((-Instant + 86399) / 86400);
        DepartLu = Depart > 0 && Depart <= DernierJourImportIcs;
      }
    } else if (D.Lisible) {
      // A start alone: a day lasts one night, an instant none.
      Depart = int64_t(D.Jour) + (D.AvecHeure ? 0 : 1);
      DepartLu = Depart <= DernierJourImportIcs;
    }
    E->LigneFichier = LigneEvenement;
    if (D.Lisible) E->Lire(CICS_Arrivee, DateCourte(D.Jour));
    if (DepartLu) E->Lire(CICS_Depart, DateCourte(static_cast<TJour>(Depart)));
    if (D.Lisible && DepartLu)
      UnLisible = true;
    else if (Erreur.empty())
      Erreur = !D.Lisible ? MessageDateImportIcs(*E, LigneEvenement, true, !Debut)
                          : MessageDateImportIcs(*E, LigneEvenement, false, !Fin && !Duree);
    if (TImportICS* Garde = TTableArticle::Ajouter(true, std::move(E))) Garde->AppliquerFiltre();
    E.reset();
  };
  for (const TLigneImportIcs& L : Lignes) {
    // A line without a colon is no property (a stray piece of text).
    if (L.Texte.find(':') == std::string::npos) continue;
    const std::string_view Nom = NomProprieteICS(L.Texte);
    const bool Ouvre = EgalSansCasseImportIcs(Nom, "BEGIN");
    const bool Ferme = EgalSansCasseImportIcs(Nom, "END");
    const bool Evenement = (Ouvre || Ferme) && EgalSansCasseImportIcs(LireValeurICS(L.Texte), "VEVENT");
    if (!E) {
      if (Ouvre && Evenement) {
        E = std::make_unique<TImportICS>(this);
        LigneEvenement = L.Numero;
        Imbrication = 0;
        Debut.reset();
        Fin.reset();
        Duree.reset();
      }
      continue;
    }
    if (Ferme && Evenement) {
      // Ends the event even when a reminder inside it was left open.
      Terminer();
      continue;
    }
    if (Ouvre) ++Imbrication;
    if (Ferme && Imbrication > 0) --Imbrication;
    if (Ouvre || Ferme || Imbrication > 0) continue;
    if (EgalSansCasseImportIcs(Nom, "DTSTART")) {
      Debut = LireValeurICS(L.Texte);
    } else if (EgalSansCasseImportIcs(Nom, "DTEND")) {
      Fin = LireValeurICS(L.Texte);
    } else if (EgalSansCasseImportIcs(Nom, "DURATION")) {
      Duree = LireValeurICS(L.Texte);
    } else if (EgalSansCasseImportIcs(Nom, "LOCATION")) {
      E->Lire(CICS_NomHebergement, Texte(L.Texte, true));
    } else if (EgalSansCasseImportIcs(Nom, "SUMMARY")) {
      E->Lire(CICS_NomHote, Texte(L.Texte, true));
    } else if (EgalSansCasseImportIcs(Nom, "STATUS")) {
      // An enumerated value: its case does not count.
      E->Lire(CICS_Statut, MajusculesAZ(Texte(L.Texte, false)));
    } else if (EgalSansCasseImportIcs(Nom, "DESCRIPTION")) {
      E->Lire(CICS_Commentaire, Texte(L.Texte, false));
    }
  }
  // A file cut inside an event: what was read of it is judged the same.
  if (E) Terminer();
  FinChargement();
  if (UnLisible || Nombre() == 0) return std::string();
  Vider();
  return Erreur;
}

bool LireFichierICS(TTableImportICS& Table, const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  if (!F) {
    Table.Vider();
    return false;
  }
  const std::string Contenu((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  const std::string Erreur = Table.LireTexteICS(Contenu);
  if (Erreur.empty()) return true;
  AfficherErreur(Erreur);
  return false;
}

// --- the dialog's data -------------------------------------------------------------------------------

TDonneesImportICS::TDonneesImportICS(TTableImportICS& ATable, TTableInt& AVentesCreees)
    : Table(ATable), VentesCreees(AVentesCreees) {}

void TDonneesImportICS::Grouper() {
  const std::vector<TImportICS*> E = Table.EvenementsTries();
  const auto Meme = [](const TImportICS* A, const TImportICS* B) {
    return A->Texte(CICS_NomHote) == B->Texte(CICS_NomHote) && A->Texte(CICS_Arrivee) == B->Texte(CICS_Arrivee) &&
           A->Texte(CICS_Depart) == B->Texte(CICS_Depart);
  };
  int32_t Numero = 0;
  for (size_t i = 0; i < E.size();) {
    size_t j = i + 1;
    while (j < E.size() && Meme(E[i], E[j])) ++j;
    if (j - i >= 2) {
      ++Numero;
      for (size_t k = i; k < j; ++k) E[k]->Groupe = Numero;
    }
    i = j;
  }
}

void TDonneesImportICS::PreparerCorrespondances() {
  Correspondances.Vider();
  // The empty name too: a feed of one unit names none, and its events are
  // then all mapped onto that unit at once.
  for (const TImportICS* E : Table.EvenementsTries())
    if (!E->EstValide(CICS_NomHebergement)) Correspondances.AjouterValeur(E->Texte(CICS_NomHebergement));
}

void TDonneesImportICS::AppliquerCorrespondances() {
  // The names listed are those that name no unit, and a mapped value is a
  // unit's name: no event takes a name that another mapping lists, and one
  // look-up per event does what the mappings applied one after the other
  // do.
  std::vector<std::pair<TImportICS*, const std::string*>> Textes;
  for (TKOVAArticle* a : Table.Articles) {
    auto* E = static_cast<TImportICS*>(a);
    const TCorrespondance* C = Correspondances.Correspondant(E->Texte(CICS_NomHebergement));
    if (C && !C->ValeurKOVA.empty()) Textes.emplace_back(E, &C->ValeurKOVA);
  }
  Table.FixerChamps(CICS_NomHebergement, Textes);
  Table.Diagnostiquer();
}

bool TDonneesImportICS::PeutImporter() const {
  return Table.Nombre() > 0 && (ToutImporter || Table.NombreSelectionnes() > 0);
}

void TDonneesImportICS::Importer() {
  NombreCandidats = ToutImporter ? Table.NombreVisibles : Table.NombreSelectionnes();
  DernierGroupe = 0;
  LigneGroupe = 0;
  Bilan.Vider();
  {
    // The guests, sales, stays and nights made go into the indexes once,
    // at the end; the guests' codes follow on without a search from the
    // first.
    std::optional<TImportTables> Import;
    if (Table.Base) Import.emplace(Table.Base->TablesStockees());
    std::optional<TNomsHotes> Noms;
    if (Table.Base) Noms.emplace(*Table.Base->TableHote);
    NomsHotes = Noms ? &*Noms : nullptr;
    struct TOublier {
      TNomsHotes*& Noms;
      ~TOublier() { Noms = nullptr; }
    } oublier{NomsHotes};
    std::vector<TImportICS*> Choisis;
    for (TImportICS* E : Table.EvenementsTries())
      if (E->Visible && (ToutImporter || E->EstSelectionne())) Choisis.push_back(E);
    // Each event chosen is a sale made or is reported: one held back by its
    // diagnostic, or whose sale could not be made, stays with its reason;
    // a group's further event joins its first one's sale and leaves too.
    std::vector<TImportICS*> Importes;
    ImporterLignes(
        Bilan, Choisis, [](const TImportICS& E) { return E.LigneFichier; },
        [&](TImportICS& E) {
          if (E.Diagnostic != DICS_Aucun) return TIssueLigne::Signale(E.TexteDiagnostic());
          TIssueLigne Issue = ImporterEvenement(E);
          if (E.Refus == 0) Importes.push_back(&E);
          return Issue;
        });
    // Taken out from the last: each leaves the end of the orders, where
    // nothing is left to shift.
    for (auto i = Importes.rbegin(); i != Importes.rend(); ++i) {
      TImportICS* E = *i;
      Table.Supprimer(E);
    }
  }
  // The stays made now occupy their units: what is left is judged again.
  Table.Diagnostiquer();
}

TIssueLigne TDonneesImportICS::ImporterEvenement(TImportICS& E) {
  TKOVABase* B = Table.Base;
  const auto refuser = [&](uint8_t Raison) {
    E.Refus = Raison;
    E.Diagnostic = Raison;
    return TIssueLigne::Signale(E.TexteDiagnostic());
  };
  if (!B) return refuser(DICS_VenteRefusee);
  const TJour Arr = E.JourArrivee;
  const TJour Dep = E.JourDepart;
  // A group gives one sale with one stay, made from its first event: a
  // further one makes nothing, and says so.
  if (E.Groupe != 0 && E.Groupe == DernierGroupe)
    return TIssueLigne::Signale("Même réservation que la ligne " + std::to_string(LigneGroupe) +
                                " (groupe " + std::to_string(E.Groupe) + ") : sa vente est celle de cette ligne.");
  // The sale takes the departure day's next number: a day past what its
  // numbers hold refuses it. Said before a guest is made for it.
  if (!B->TableVente->MotifRefusVente(Dep, 0).empty()) return refuser(DICS_NumeroVenteEpuise);
  const std::string Nom = CouperImportIcs(E.Texte(CICS_NomHote), THote::LongueurNom);
  const std::string NomHebergement = CouperImportIcs(E.Texte(CICS_NomHebergement), 50);

  // Whether there is none, one (which) or more is all that is asked.
  std::vector<THote*> Homonymes;
  if (NomsHotes) {
    Homonymes = NomsHotes->Homonymes(Nom, "", "", "", 2);
  } else {
    TTableHote Table(nullptr, false);
    B->TableHote->ChercherHomonymes(Table, Nom, "", "", "");
    for (int i = 0; i < Table.Nombre() && i < 2; ++i) Homonymes.push_back(Table.HoteSelonIndex(i));
  }
  THote* Hote = nullptr;
  if (Homonymes.size() == 1)
    Hote = Homonymes.front();
  else if (Homonymes.size() > 1 && ConfirmerHoteExistant)
    Hote = ConfirmerHoteExistant(Nom);
  // No guest of that name, or none of them confirmed: a new one.
  if (!Hote) {
    Hote = B->TableHote->CreerHote(Nom, "", 0);
    if (NomsHotes) NomsHotes->Noter(Hote);
  }
  if (!Hote) return refuser(DICS_VenteRefusee);

  std::string Motif;  // the day's numbers were asked for above
  TVente* Vente = B->TableVente->CreerVente(Hote->Id, Dep, 0, &Motif);
  if (!Vente) return refuser(DICS_VenteRefusee);
  Vente->Commentaire = CouperImportIcs(E.Texte(CICS_Commentaire), TVente::LongueurCommentaire);
  // The stay the diagnostics let through; refused all the same (the unit
  // taken since), the sale goes with it.
  if (!Vente->AjouterSejour(Arr, static_cast<TJour>(int64_t(Dep) - 1),
                            B->TableHebergement->HebergementParNom(NomHebergement))) {
    B->TableVente->SupprimerVente(Vente);
    return refuser(DICS_VenteRefusee);
  }
  DernierGroupe = E.Groupe;
  LigneGroupe = E.LigneFichier;
  ++NombreImportes;
  VentesCreees.Ajouter(Vente->Id);
  return TIssueLigne::Fait();
}
