#include "exchange/ImportIcs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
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
// on the line before it, without that first character. Lines end with
// CR LF, LF or CR. The text is then read as UTF-8 when every line is
// well-formed UTF-8 (a sequence folded in two is whole again), else as
// Windows-1252 bytes.
std::vector<TLigneImportIcs> LignesImportIcs(std::string_view Contenu) {
  std::vector<TLigneImportIcs> Lignes;
  int Numero = 0;
  size_t i = 0;
  while (i < Contenu.size()) {
    size_t Fin = i;
    while (Fin < Contenu.size() && Contenu[Fin] != '\r' && Contenu[Fin] != '\n') ++Fin;
    ++Numero;
    const std::string_view L = Contenu.substr(i, Fin - i);
    if (!L.empty() && (L[0] == ' ' || L[0] == '\t') && !Lignes.empty())
      Lignes.back().Texte.append(L.substr(1));
    else
      Lignes.push_back({std::string(L), Numero});
    i = Fin;
    if (i < Contenu.size() && Contenu[i] == '\r') ++i;
    if (i < Contenu.size() && Contenu[i] == '\n' && (i == Fin || Contenu[Fin] == '\r')) ++i;
  }
  const bool Utf8 =
      std::all_of(Lignes.begin(), Lignes.end(), [](const TLigneImportIcs& L) { return EstUtf8Valide(L.Texte); });
  if (Utf8) {
    std::string Octets;
    for (TLigneImportIcs& L : Lignes) {
      Utf8VersCp1252(L.Texte, Octets);
      L.Texte.swap(Octets);
    }
    // The byte order mark some writers put first has no place in a name.
    if (!Lignes.empty() && Contenu.substr(0, 3) == "\xEF\xBB\xBF") Lignes.front().Texte.erase(0, 1);
  }
  return Lignes;
}

bool EgalSansCasseImportIcs(std::string_view A, std::string_view B) { return ComparerSansCasse(A, B) == 0; }

// What is missing or wrong in an event's dates.
enum TDefautDateImportIcs : uint8_t { DDI_Aucun, DDI_Absente, DDI_Erronee };

std::string MessageDateImportIcs(const TImportICS& E, int Ligne, bool Arrivee, TDefautDateImportIcs Defaut) {
  const std::string& Titre = E.Texte(CICS_NomHote);
  std::string M = "Import impossible.\r\nL'événement ";
  if (!Titre.empty()) {
    M += '"';
    M += Cp1252VersUtf8(Titre);
    M += "\" ";
  }
  M += "de la ligne ";
  M += std::to_string(Ligne);
  M += Defaut == DDI_Absente ? " n'a pas de " : " a une ";
  M += Arrivee ? "date d'arrivée (DTSTART)" : "date de départ (DTEND)";
  M += Defaut == DDI_Absente ? "." : " erronée.";
  return M;
}

}  // namespace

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
  const std::string V = LireValeurICS(Ligne);
  if (V.size() < 8 || !std::all_of(V.begin(), V.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
    return std::string();
  const std::string Texte = V.substr(6, 2) + "/" + V.substr(4, 2) + "/" + V.substr(0, 4);
  TJour J = 0;
  return LireDateCourte(Texte, J) ? Texte : std::string();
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

void TImportICS::AppliquerFiltre() {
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
  SetVisible(Garde);
}

uint8_t TImportICS::Diagnostiquer() {
  const TKOVABase* B = Base();
  const int64_t Arr = JourArrivee;
  const int64_t Dep = JourDepart;
  const std::string& Hebergement = Textes[CICS_NomHebergement];
  uint8_t Code = DICS_Aucun;
  if (B && Arr < B->PremierJour())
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
  Diagnostic = Code;
  return Code;
}

std::string TImportICS::TexteDiagnostic() const {
  const TKOVABase* B = Base();
  switch (Diagnostic) {
    case DICS_ArriveeApresDepart: return "Arrivée supèrieure au départ";
    case DICS_ArriveeAvantBase: return "Arrivée infèrieure à " + (B ? DateCourte(B->PremierJour()) : std::string());
    case DICS_DepartApresBase: return "Départ supèrieur à " + (B ? DateCourte(B->DernierJour()) : std::string());
    case DICS_SansHote: return "Hôte non précisé";
    case DICS_HebergementInconnu: return "Hébergement inconnu";
    case DICS_SansHebergement: return "Hébergement non précisé";
    case DICS_HebergementOccupe: return "Hébergement occupé";
    case DICS_EnConflit: return "En conflit avec un autre import";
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
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Articles)) static_cast<TImportICS*>(a)->AppliquerFiltre();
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
  for (TImportICS* E : Tous) {
    if (E->Diagnostiquer() != DICS_Aucun) continue;
    for (const TImportICS* Autre : Tous)
      if (EnConflit(*E, *Autre)) {
        E->Diagnostic = DICS_EnConflit;
        break;
      }
  }
}

std::string TTableImportICS::LireTexteICS(std::string_view Contenu) {
  Vider();
  std::unique_ptr<TImportICS> E;
  int LigneEvenement = 0;
  int Imbrication = 0;  // components open inside the event
  TDefautDateImportIcs Arrivee = DDI_Absente, Depart = DDI_Absente;
  std::string Erreur;
  // An event ends: kept and filtered, or the file is unreadable.
  const auto Terminer = [&] {
    if (Arrivee != DDI_Aucun)
      Erreur = MessageDateImportIcs(*E, LigneEvenement, true, Arrivee);
    else if (Depart != DDI_Aucun)
      Erreur = MessageDateImportIcs(*E, LigneEvenement, false, Depart);
    else if (TImportICS* Garde = TTableArticle::Ajouter(true, std::move(E)))
      Garde->AppliquerFiltre();
    E.reset();
  };
  for (const TLigneImportIcs& L : LignesImportIcs(Contenu)) {
    const std::string_view Nom = NomProprieteICS(L.Texte);
    const bool Debut = EgalSansCasseImportIcs(Nom, "BEGIN");
    const bool Fin = EgalSansCasseImportIcs(Nom, "END");
    const bool Evenement = (Debut || Fin) && EgalSansCasseImportIcs(LireValeurICS(L.Texte), "VEVENT");
    if (!E) {
      if (Debut && Evenement) {
        E = std::make_unique<TImportICS>(this);
        LigneEvenement = L.Numero;
        Imbrication = 0;
        Arrivee = Depart = DDI_Absente;
      }
      continue;
    }
    if (Fin && Evenement) {
      // Ends the event even when a reminder inside it was left open.
      Terminer();
      if (!Erreur.empty()) break;
      continue;
    }
    if (Debut) ++Imbrication;
    if (Fin && Imbrication > 0) --Imbrication;
    if (Debut || Fin || Imbrication > 0) continue;
    if (EgalSansCasseImportIcs(Nom, "DTSTART")) {
      E->Lire(CICS_Arrivee, LireDateICS(L.Texte));
      Arrivee = E->Texte(CICS_Arrivee).empty() ? DDI_Erronee : DDI_Aucun;
    } else if (EgalSansCasseImportIcs(Nom, "DTEND")) {
      E->Lire(CICS_Depart, LireDateICS(L.Texte));
      Depart = E->Texte(CICS_Depart).empty() ? DDI_Erronee : DDI_Aucun;
    } else if (EgalSansCasseImportIcs(Nom, "LOCATION")) {
      E->Lire(CICS_NomHebergement, DesechapperTexteICS(LireValeurICS(L.Texte)));
    } else if (EgalSansCasseImportIcs(Nom, "SUMMARY")) {
      E->Lire(CICS_NomHote, DesechapperTexteICS(LireValeurICS(L.Texte)));
    } else if (EgalSansCasseImportIcs(Nom, "STATUS")) {
      // An enumerated value: its case does not count.
      E->Lire(CICS_Statut, MajusculesAZ(DesechapperTexteICS(LireValeurICS(L.Texte))));
    } else if (EgalSansCasseImportIcs(Nom, "DESCRIPTION")) {
      E->Lire(CICS_Commentaire, DesechapperTexteICS(LireValeurICS(L.Texte)));
    }
  }
  // A file cut inside an event: what was read of it is judged the same.
  if (E) Terminer();
  if (!Erreur.empty()) Vider();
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
  for (int i = 0; i < Correspondances.Nombre(); ++i) {
    const TCorrespondance* C = Correspondances.Ligne(i);
    if (!C || C->ValeurKOVA.empty()) continue;
    for (TImportICS* E : Table.EvenementsTries())
      if (E->Texte(CICS_NomHebergement) == C->ValeurImportee) E->FixerChamp(CICS_NomHebergement, C->ValeurKOVA);
  }
  Table.Diagnostiquer();
}

bool TDonneesImportICS::PeutImporter() const {
  return Table.Nombre() > 0 && (ToutImporter || Table.NombreSelectionnes() > 0);
}

void TDonneesImportICS::Importer() {
  NombreCandidats = ToutImporter ? Table.NombreVisibles : Table.NombreSelectionnes();
  DernierGroupe = 0;
  for (TImportICS* E : Table.EvenementsTries()) {
    if (!E->Visible || (!ToutImporter && !E->EstSelectionne()) || E->Diagnostic != DICS_Aucun) continue;
    ImporterEvenement(*E);
    Table.Supprimer(E);
  }
  // The stays made now occupy their units: what is left is judged again.
  Table.Diagnostiquer();
}

void TDonneesImportICS::ImporterEvenement(TImportICS& E) {
  TKOVABase* B = Table.Base;
  if (!B) return;
  const TJour Arr = E.JourArrivee;
  const TJour Dep = E.JourDepart;
  const std::string Nom = CouperImportIcs(E.Texte(CICS_NomHote), THote::LongueurNom);
  const std::string NomHebergement = CouperImportIcs(E.Texte(CICS_NomHebergement), 50);

  TTableHote Homonymes(nullptr, false);
  B->TableHote->ChercherHomonymes(Homonymes, Nom, "", "", "");
  THote* Hote = nullptr;
  if (Homonymes.Nombre() == 1)
    Hote = Homonymes.HoteSelonIndex(0);
  else if (Homonymes.Nombre() > 1 && ConfirmerHoteExistant)
    Hote = ConfirmerHoteExistant(Nom);
  // No guest of that name, or none of them confirmed: a new one.
  if (!Hote) Hote = B->TableHote->CreerHote(Nom, "", 0);
  if (!Hote) return;

  // A group gives one sale with one stay, made from its first event.
  if (E.Groupe != 0 && E.Groupe == DernierGroupe) return;

  TVente* Vente = B->TableVente->CreerVente(Hote->Id, Dep, 0);
  if (!Vente) return;
  Vente->Commentaire = CouperImportIcs(E.Texte(CICS_Commentaire), TVente::LongueurCommentaire);
  DernierGroupe = E.Groupe;
  ++NombreImportes;
  Vente->AjouterSejour(Arr, static_cast<TJour>(int64_t(Dep) - 1),
                       B->TableHebergement->HebergementParNom(NomHebergement));
  VentesCreees.Ajouter(Vente->Id);
}
