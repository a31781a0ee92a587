// Every import of lines run over files made from an establishment's own
// records: its units, its guests (their surnames shared by many), its
// stays, its sales as receipts, a calendar of its stays written by the
// calendar export, and a web-form mail for each stay. Each file is imported
// into a new base and into a copy of the establishment: every line read is a
// record made or a line reported with a reason its import names, no guest
// takes a line whose first name or address disagrees with its own, every
// sale made is numbered within its day's layout, and the new base holds
// what the establishment holds where every line was made.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/Texte.h"
#include "exchange/ExportIcs.h"
#include "exchange/ImportFormulaire.h"
#include "exchange/ImportIcs.h"
#include "exchange/ImportTxt.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/Support.h"

namespace {

class ImportsEtablissement : public TestKova {};

// --- the files, from the establishment's records -------------------------------------------------

// A cell as a spreadsheet writes it: quoted when it holds the separator, a
// quote or a line break.
std::string Cellule(const std::string& T) {
  if (T.find_first_of("\t\"\r\n") == std::string::npos) return T;
  std::string Q = "\"";
  for (const char c : T) {
    if (c == '"') Q += '"';
    Q += c;
  }
  return Q + "\"";
}

std::string Ligne(const std::vector<std::string>& Cellules) {
  std::string L;
  for (size_t i = 0; i < Cellules.size(); ++i) L += (i ? "\t" : "") + Cellule(Cellules[i]);
  return L + "\r\n";
}

template <class T>
std::vector<T*> Tous(const TTableArticle& Table) {
  std::vector<T*> R;
  for (TKOVAArticle* a : Table.Articles) R.push_back(static_cast<T*>(a));
  std::sort(R.begin(), R.end(), [](const T* a, const T* b) { return a->Id < b->Id; });
  return R;
}

const THote* HoteDe(const TKOVABase& B, const TVente* V) { return V ? B.TableHote->ChercherParId(V->IdHote) : nullptr; }

// The stays a file carries: those of a unit on their sale's invoice, the
// sale with its guest.
std::vector<TSejour*> SejoursExportes(const TKOVABase& B) {
  std::vector<TSejour*> R;
  for (TSejour* S : Tous<TSejour>(*B.TableSejour))
    if (S->EstDansFactureVente() && S->Hebergement() && HoteDe(B, S->Vente())) R.push_back(S);
  return R;
}

// The units: name, kind, meter.
std::string FichierHebergements(const TKOVABase& B) {
  std::string F;
  for (const THebergement* H : Tous<THebergement>(*B.TableHebergement))
    F += Ligne({H->Nom, H->NomGenre(), H->AvecCompteur() ? "Oui" : "Non"});
  return F;
}

// A guest's details as a line gives them: name, first name, address lines,
// without regard to case.
using TDetails = std::tuple<std::string, std::string, std::string, std::string>;
TDetails Details(const std::string& Nom, const std::string& Prenom, const std::string& A1, const std::string& A2) {
  return {MajusculesAZ(Nom), MajusculesAZ(Prenom), MajusculesAZ(A1), MajusculesAZ(A2)};
}
TDetails Details(const THote& H) { return Details(H.Nom, H.Prenom, H.Adresse1, H.Adresse2); }

// How a guests or receipts file is written from the records: with the
// guests' Ids or the sales' numbers and dates, and whether the first line of
// each surname leaves out its first name (a family's first contact typed
// without one).
struct TManiere {
  bool AvecId = true;
  bool AvecDate = true;
  bool PremierSansPrenom = false;
};

// A file's text and the guest details each of its lines gives.
struct TFichier {
  std::string Texte;
  std::vector<TDetails> Details;
};

// The first name a line gives.
struct TPrenoms {
  const TManiere& Maniere;
  std::set<std::string> Vus;
  std::string operator()(const THote& H) {
    const bool Premier = Vus.insert(MajusculesAZ(H.Nom)).second;
    return Maniere.PremierSansPrenom && Premier ? std::string() : H.Prenom;
  }
};

// The guests in the fields' order.
TFichier FichierHotes(const TKOVABase& B, const TManiere& M) {
  TFichier F;
  TPrenoms Prenom{M, {}};
  for (const THote* H : Tous<THote>(*B.TableHote)) {
    const std::string P = Prenom(*H);
    F.Texte += Ligne({M.AvecId ? std::to_string(H->Id) : "", "", "", std::string(TextesCivilite[H->IndexCivilite & 3]),
                      H->Nom, P, H->Adresse1, H->Adresse2, H->CodePostal, H->NomVille(), H->NomPays(), H->Tel1, H->Tel2,
                      "", H->Mail, H->NomSociete(), H->Commentaire});
    F.Details.push_back(Details(H->Nom, P, H->Adresse1, H->Adresse2));
  }
  return F;
}

// The sales with their guests as receipts.
TFichier FichierRecettes(const TKOVABase& B, const TManiere& M) {
  TFichier F;
  TPrenoms Prenom{M, {}};
  for (const TVente* V : Tous<TVente>(*B.TableVente)) {
    const THote* H = HoteDe(B, V);
    if (!H) continue;
    const std::string P = Prenom(*H);
    F.Texte += Ligne({M.AvecId ? std::to_string(V->Numero) : "", M.AvecDate ? DateCourte(V->Date) : "", "", "", "", "",
                      H->Nom, P, H->Adresse1, H->Adresse2, H->CodePostal, H->NomVille(), H->NomPays(), ""});
    F.Details.push_back(Details(H->Nom, P, H->Adresse1, H->Adresse2));
  }
  return F;
}

// The stays: presence, guest, sale, unit, first and last nights, persons.
std::string FichierSejours(const TKOVABase& B) {
  std::string F;
  for (const TSejour* S : SejoursExportes(B)) {
    const TVente* V = S->Vente();
    F += Ligne({S->Confirme ? "Oui" : "Non", HoteDe(B, V)->Nom, std::to_string(V->Numero), S->NomHebergement(),
                DateCourte(S->PremiereNuit()), DateCourte(S->DerniereNuit()), std::to_string(S->NbAdultes()),
                std::to_string(S->NbEnfants()), std::to_string(S->NbOfferts()), ""});
  }
  return F;
}

// The calendar the program exports of every stay of the working period,
// set to the whole of the base's days.
std::string FichierIcs(TKOVABase& B) {
  B.DebutPeriode = B.PremierJour();
  B.FinPeriode = B.DernierJour();
  TDonneesExportIcs D(&B);
  D.Lignes.Remplir();
  TFluxMemoire F;
  EXPECT_TRUE(D.EcrireCalendrier(F));
  return F.Texte();
}

// A web-form mail for each stay.
struct TMail {
  std::string Texte, Hebergement;
  TDetails Details;
};
std::vector<TMail> Mails(const TKOVABase& B) {
  std::vector<TMail> R;
  for (const TSejour* S : SejoursExportes(B)) {
    const THote* H = HoteDe(B, S->Vente());
    R.push_back({CP("Nom : ") + H->Nom + CP("\r\nPrénom : ") + H->Prenom + CP("\r\nAdresse : ") + H->Adresse1 +
                     CP("\r\nArrivée : ") + DateCourte(S->PremiereNuit()) + CP("\r\nDépart : ") +
                     DateCourte(S->DerniereNuit() + 1) + "\r\n",
                 S->NomHebergement(), Details(H->Nom, H->Prenom, H->Adresse1, "")});
  }
  return R;
}

// --- the imports ---------------------------------------------------------------------------------

// A line's details agree with a guest's: each one it gives is the guest's.
bool Accordes(const TDetails& Ligne, const THote& H) {
  const TDetails G = Details(H);
  return std::get<0>(Ligne) == std::get<0>(G) && (std::get<1>(Ligne).empty() || std::get<1>(Ligne) == std::get<1>(G)) &&
         (std::get<2>(Ligne).empty() || std::get<2>(Ligne) == std::get<2>(G)) &&
         (std::get<3>(Ligne).empty() || std::get<3>(Ligne) == std::get<3>(G));
}

// A sale's number within its day's layout: YY, the day of the year on
// three digits, the day's sequence on three (the thousandth on four).
bool NumeroDansSonFormat(const TVente& V) {
  const int Annee = AnneeDe(V.Date);
  const int64_t Jour = int64_t{Annee % 100} * 1000 + (V.Date - PremierJourAnnee(Annee) + 1);
  const int64_t Rang = V.Numero - Jour * 1000;
  return (Rang >= 1 && Rang <= 999) || int64_t{V.Numero} == Jour * 10000 + TTableVente::VentesParJourMax;
}

// What one import did, and what it is checked against.
struct TImport {
  TBilanImport Bilan;
  std::vector<std::string> Nommes;  // the reasons the import names
  std::vector<std::string> Debuts;  // and the reasons that start so
  // The records made for a line whose details disagree with its guest's.
  int Desaccords = 0;
  // The web form's reasons follow the name of their unit and " : ".
  bool ApresHebergement = false;
};

bool Nomme(const TImport& I, std::string Motif) {
  if (I.ApresHebergement) Motif.erase(0, Motif.find(" : ") == std::string::npos ? 0 : Motif.find(" : ") + 3);
  if (std::find(I.Nommes.begin(), I.Nommes.end(), Motif) != I.Nommes.end()) return true;
  for (const std::string& D : I.Debuts)
    if (Motif.compare(0, D.size(), D) == 0) return true;
  return false;
}

// The reasons the model gives for a sale it cannot make on a day.
const std::vector<std::string> DebutsVente = {"Plus de numéro de vente libre le "};

// The reasons of a text import's results, as its report writes them.
std::vector<std::string> MotifsTxt(TDonneesImportTxt& D) {
  std::vector<std::string> R;
  D.MotifModele.clear();
  for (uint8_t r = 1; r < 16; ++r) {
    TBilanImport B;
    B.Noter(1, TIssueLigne::Signale(D.MotifImport(r)));
    R.push_back(B.Signalees.front().Motif);
  }
  return R;
}

// The guest a mail's booking is confirmed for: the one the base holds with
// the mail's details, when only one does (the main window asks among
// several, which the user may all decline).
THote* HoteConfirme(TKOVABase& B, const std::string& Nom, const std::string& Prenom, const std::string& A1,
                    const std::string& A2) {
  TTableHote T(nullptr, false);
  B.TableHote->ChercherHomonymes(T, Nom, Prenom, A1, A2);
  return T.Nombre() == 1 ? T.HoteSelonIndex(0) : nullptr;
}

TImport ImporterTxt(TKOVABase& B, TGenreImport Genre, const std::string& Contenu) {
  TImport I;
  TDonneesImportTxt D(&B);
  D.Genre = Genre;
  D.Contenu = Contenu;
  D.LireFichier();
  EXPECT_EQ(D.TableCourante().LignesAImporter(false).size(),
            static_cast<size_t>(std::count(Contenu.begin(), Contenu.end(), '\n')));
  D.Importer();
  I.Bilan = D.Bilan;
  I.Nommes = MotifsTxt(D);
  I.Debuts = DebutsVente;
  return I;
}

TImport ImporterIcs(TKOVABase& B, const std::string& Contenu) {
  TImport I;
  // Every event within the working period.
  B.DebutPeriode = B.PremierJour();
  B.FinPeriode = B.DernierJour();
  TTableImportICS T(&B);
  EXPECT_EQ(T.LireTexteICS(Contenu), "");
  T.Diagnostiquer();
  T.AppliquerFiltre();
  TTableInt Ventes(false, nullptr);
  TDonneesImportICS D(T, Ventes);
  D.Grouper();
  D.Importer();
  I.Bilan = D.Bilan;
  TImportICS E(&T);
  for (uint8_t c = 1; c <= DICS_VenteRefusee; ++c) {
    E.Diagnostic = c;
    I.Nommes.push_back(E.TexteDiagnostic());
  }
  I.Debuts = {"Même réservation que la ligne ", "Dates illisibles"};
  return I;
}

TImport ImporterMails(TKOVABase& B, const std::vector<TMail>& Mails) {
  TImport I;
  TParametreCFG Config;
  Config.Regles.AjouterRegle("Site");
  Config.Regles.SelectionnerSeul(Config.Regles.Regle(0)->Id);
  int Ligne = 0;
  for (const TMail& M : Mails) {
    ++Ligne;
    TDonneesImportFormulaire D(&B, &Config.Regles);
    D.ConfirmerHoteExistant = [&](const std::string& Nom, const std::string& Prenom, const std::string& Adresse) {
      return HoteConfirme(B, Nom, Prenom, Adresse, "");
    };
    EXPECT_TRUE(D.AnalyserTexte(M.Texte)) << Ligne;
    // The unit of the stay, chosen whether or not it is listed free.
    THebergement* H = B.TableHebergement->HebergementParNom(M.Hebergement);
    D.Choisis.AjouterReference(H);
    // The booking's guest: one whose details agree with the mail's.
    if (const TVente* V = D.Reserver(); V && !Accordes(M.Details, *B.TableHote->ChercherParId(V->IdHote)))
      ++I.Desaccords;
    // One unit a mail: its line is the mail's.
    I.Bilan.Lire(1);
    EXPECT_EQ(D.Bilan.Lues, 1) << Ligne;
    if (D.Bilan.Faites == 1) I.Bilan.Noter(Ligne, TIssueLigne::Fait());
    for (const TBilanImport::TLigneSignalee& S : D.Bilan.Signalees) I.Bilan.Noter(Ligne, TIssueLigne::Signale(S.Motif));
    D.Choisis.Vider();
  }
  Config.Modifie = 0;
  I.Debuts = DebutsVente;
  I.Nommes = {"hébergement occupé sur ces nuits.", "L'hôte ne peut être créé."};
  I.ApresHebergement = true;
  return I;
}

// --- the walk ------------------------------------------------------------------------------------

// What the walk measured, for the report of a run by hand.
struct TChiffres {
  std::string Texte;
  void Noter(const std::string& Import, const std::string& Cible, const TBilanImport& B) {
    std::map<std::string, int> Motifs;
    for (const auto& S : B.Signalees) ++Motifs[S.Motif];
    Texte += Import + " -> " + Cible + " : " + std::to_string(B.Lues) + " lues, " + std::to_string(B.Faites) +
             " faites, " + std::to_string(B.Signalees.size()) + " signalées";
    for (const auto& [M, N] : Motifs) Texte += "\n    " + std::to_string(N) + " x " + M;
    Texte += "\n";
  }
};

// A new base over the same years as the establishment, its units made by
// the units import when the kind books them.
std::unique_ptr<TKOVABase> BaseNeuve(const TKOVABase& Source, bool AvecHebergements) {
  auto B = std::make_unique<TKOVABase>();
  B->PreparerNouveauFichier();
  B->DateCreation = Source.DateCreation;
  if (AvecHebergements) {
    const TImport I = ImporterTxt(*B, GI_Hebergement, FichierHebergements(Source));
    EXPECT_EQ(I.Bilan.Faites, I.Bilan.Lues);
  }
  return B;
}

// One import of a file into a new base or into the copy.
struct TEssai {
  TImportLignes Genre;
  bool DansCopie;
  std::string Nom;
  TFichier Fichier;          // a text file, or
  std::string Ics;           // a calendar, or
  std::vector<TMail> Mails;  // mails
};

// Each import of lines over the establishment's files: into a new base each
// without Copie, else into Copie (the establishment itself, read again).
TChiffres VerifierImports(TKOVABase& Source, TKOVABase* Copie) {
  TChiffres Chiffres;
  const std::vector<TSejour*> Sejours = SejoursExportes(Source);
  // Each unit's nights, and with Personnes its adults, children, offered
  // persons and confirmed stays.
  const auto Nuits = [](const std::vector<TSejour*>& S, bool Personnes) {
    std::map<std::string, std::array<int64_t, 5>> N;
    for (const TSejour* s : S) {
      std::array<int64_t, 5>& n = N[MajusculesAZ(s->NomHebergement())];
      n[0] += s->DerniereNuit() - s->PremiereNuit() + 1;
      if (!Personnes) continue;
      n[1] += s->NbAdultes();
      n[2] += s->NbEnfants();
      n[3] += s->NbOfferts();
      n[4] += s->Confirme != 0;
    }
    return N;
  };
  const auto Texte = [](std::string T) { return TFichier{std::move(T), {}}; };
  const TManiere SansId{false, true, false}, SansPrenom{false, true, true}, SansDate{false, false, false};
  std::vector<TEssai> Essais;
  for (int k = 0; k < NombreImportsLignes; ++k) {
    const auto G = static_cast<TImportLignes>(k);
    const size_t Avant = Essais.size();
    for (const bool C : {Copie != nullptr}) switch (G) {
        case IL_Sejours: Essais.push_back({G, C, "séjours", Texte(FichierSejours(Source)), {}, {}}); break;
        case IL_Hebergements:
          Essais.push_back({G, C, "hébergements", Texte(FichierHebergements(Source)), {}, {}});
          break;
        case IL_Hotes:
          Essais.push_back({G, C, "hôtes avec leur Id", FichierHotes(Source, {}), {}, {}});
          Essais.push_back({G, C, "hôtes sans Id", FichierHotes(Source, SansId), {}, {}});
          Essais.push_back({G, C, "hôtes, le premier d'un nom sans prénom", FichierHotes(Source, SansPrenom), {}, {}});
          break;
        case IL_Recettes:
          Essais.push_back({G, C, "recettes numérotées", FichierRecettes(Source, {}), {}, {}});
          Essais.push_back({G, C, "recettes sans numéro", FichierRecettes(Source, SansId), {}, {}});
          Essais.push_back(
              {G, C, "recettes, la première d'un nom sans prénom", FichierRecettes(Source, SansPrenom), {}, {}});
          Essais.push_back({G, C, "recettes sans date", FichierRecettes(Source, SansDate), {}, {}});
          break;
        case IL_Depenses: break;  // an expenses file is previewed, never imported
        case IL_Calendrier: Essais.push_back({G, C, "calendrier", {}, FichierIcs(Source), {}}); break;
        case IL_Formulaire: Essais.push_back({G, C, "formulaires", {}, {}, Mails(Source)}); break;
        default: ADD_FAILURE() << "import de lignes " << k << " sans fichier"; break;
      }
    if (G != IL_Depenses) {
      EXPECT_GT(Essais.size(), Avant) << k;
    }
  }

  for (const TEssai& E : Essais) {
    SCOPED_TRACE(E.Nom + (E.DansCopie ? " dans la copie" : " dans une base neuve"));
    std::unique_ptr<TKOVABase> Neuve;
    if (!E.DansCopie)
      Neuve = BaseNeuve(Source, E.Genre != IL_Hebergements && E.Genre != IL_Hotes && E.Genre != IL_Recettes);
    TKOVABase& B = E.DansCopie ? *Copie : *Neuve;
    const int32_t DerniereVente = B.TableVente->Nombre() ? Tous<TVente>(*B.TableVente).back()->Id : 0;
    const int32_t DernierHote = B.TableHote->Nombre() ? Tous<THote>(*B.TableHote).back()->Id : 0;
    const int HotesAvant = B.TableHote->Nombre(), SejoursAvant = B.TableSejour->Nombre();
    const int HebergementsAvant = B.TableHebergement->Nombre();
    std::map<std::string, std::set<TDetails>> DetailsAvant;
    for (const THote* H : Tous<THote>(*B.TableHote)) DetailsAvant[MajusculesAZ(H->Nom)].insert(Details(*H));

    TImport I;
    int64_t Lignes = 0;
    if (!E.Ics.empty()) {
      for (size_t p = E.Ics.find("BEGIN:VEVENT"); p != std::string::npos; p = E.Ics.find("BEGIN:VEVENT", p + 1))
        ++Lignes;
      EXPECT_EQ(Lignes, static_cast<int64_t>(Sejours.size()));
      I = ImporterIcs(B, E.Ics);
    } else if (!E.Mails.empty()) {
      Lignes = static_cast<int64_t>(E.Mails.size());
      I = ImporterMails(B, E.Mails);
    } else {
      Lignes = std::count(E.Fichier.Texte.begin(), E.Fichier.Texte.end(), '\n');
      I = ImporterTxt(B, static_cast<TGenreImport>(E.Genre), E.Fichier.Texte);
    }
    const TBilanImport& Bilan = I.Bilan;
    Chiffres.Noter(E.Nom, E.DansCopie ? "copie" : "base neuve", Bilan);

    // Every line read made or reported, with a reason the import names.
    EXPECT_EQ(Bilan.Lues, Lignes);
    EXPECT_TRUE(Bilan.Complet());
    std::map<std::string, int> Inconnus;
    for (const TBilanImport::TLigneSignalee& S : Bilan.Signalees)
      if (!Nomme(I, S.Motif)) ++Inconnus[S.Motif];
    EXPECT_TRUE(Inconnus.empty()) << Inconnus.begin()->first << " (" << Inconnus.size() << " motifs)";
    EXPECT_EQ(I.Desaccords, 0);

    // The sales made, each numbered within its day's layout.
    std::vector<const TVente*> Ventes;
    int HorsFormat = 0;
    for (const TVente* V : Tous<TVente>(*B.TableVente))
      if (V->Id > DerniereVente) {
        Ventes.push_back(V);
        HorsFormat += !NumeroDansSonFormat(*V);
      }
    EXPECT_EQ(HorsFormat, 0);

    if (!E.Fichier.Details.empty()) {
      // The record of each line made, in the lines' order: a receipt's sale
      // on a guest whose details agree with its line's, a guest made of its
      // line's details.
      std::vector<const THote*> Faits;
      if (E.Genre == IL_Recettes) {
        for (const TVente* V : Ventes) Faits.push_back(HoteDe(B, V));
      } else {
        for (const THote* H : Tous<THote>(*B.TableHote))
          if (H->Id > DernierHote || !E.DansCopie) Faits.push_back(H);
      }
      EXPECT_EQ(static_cast<int64_t>(Faits.size()), Bilan.Faites);
      std::set<int32_t> Signalees;
      for (const auto& S : Bilan.Signalees) Signalees.insert(S.Ligne);
      size_t f = 0;
      int Desaccords = 0;
      for (size_t l = 0; l < E.Fichier.Details.size() && f < Faits.size(); ++l)
        if (!Signalees.count(static_cast<int32_t>(l + 1)))
          if (const THote* H = Faits[f++]; !H || !Accordes(E.Fichier.Details[l], *H)) ++Desaccords;
      EXPECT_EQ(Desaccords, 0);
      const std::string Existant = [] {
        TBilanImport B;
        B.Noter(1, TIssueLigne::Signale(MessageHoteExistant));
        return B.Signalees.front().Motif;
      }();
      // Each surname holds at least as many guests as the distinct details
      // its lines and the base's guests give (none merged, none taken for a
      // guest whose details disagree); in a new base exactly as many (none
      // made twice).
      std::map<std::string, std::set<TDetails>> Attendus = DetailsAvant;
      // A line made, or reported as a guest the base holds, has its guest.
      std::set<int32_t> SansHote;
      for (const auto& S : Bilan.Signalees)
        if (S.Motif != Existant) SansHote.insert(S.Ligne);
      for (size_t l = 0; l < E.Fichier.Details.size(); ++l)
        if (!SansHote.count(static_cast<int32_t>(l + 1)))
          Attendus[std::get<0>(E.Fichier.Details[l])].insert(E.Fichier.Details[l]);
      std::map<std::string, int> Nombre;
      std::map<std::string, std::set<TDetails>> Apres;
      for (const THote* H : Tous<THote>(*B.TableHote)) {
        ++Nombre[MajusculesAZ(H->Nom)];
        Apres[MajusculesAZ(H->Nom)].insert(Details(*H));
      }
      int Fusions = 0, Doubles = 0;
      for (const auto& [Nom, D] : Attendus) {
        Fusions += Apres[Nom].size() < D.size();
        Doubles += static_cast<size_t>(Nombre[Nom]) > D.size();
      }
      EXPECT_EQ(Fusions, 0);
      if (!E.DansCopie) {
        EXPECT_EQ(Doubles, 0);
      }
    }

    if (!E.DansCopie) {
      // A new base holds the establishment's records where every line was
      // made.
      switch (E.Genre) {
        case IL_Hebergements: EXPECT_EQ(B.TableHebergement->Nombre(), Source.TableHebergement->Nombre()); break;
        case IL_Hotes:
          if (Bilan.Signalees.empty()) {
            int Differents = 0;
            for (const THote* H : Tous<THote>(*Source.TableHote)) {
              const THote* N = E.Fichier.Details.size() && H->Id ? B.TableHote->ChercherParId(H->Id) : nullptr;
              Differents += !N || Details(*N) != Details(*H);
            }
            if (E.Nom == "hôtes avec leur Id") {
              EXPECT_EQ(Differents, 0);
            }
          }
          break;
        case IL_Recettes:
          if (Bilan.Signalees.empty() && E.Nom == "recettes numérotées") {
            std::set<int32_t> A, N;
            for (const TVente* V : Tous<TVente>(*Source.TableVente))
              if (HoteDe(Source, V)) A.insert(V->Numero);
            for (const TVente* V : Ventes) N.insert(V->Numero);
            EXPECT_EQ(A, N);
          }
          break;
        case IL_Sejours:
        case IL_Calendrier:
        case IL_Formulaire: {
          const std::vector<TSejour*> Faits = Tous<TSejour>(*B.TableSejour);
          EXPECT_EQ(static_cast<int64_t>(Faits.size()), Bilan.Faites);
          if (Bilan.Signalees.empty()) {
            // The stays file carries the persons and the presence.
            EXPECT_EQ(Nuits(Faits, E.Genre == IL_Sejours), Nuits(Sejours, E.Genre == IL_Sejours));
          }
          break;
        }
        default: break;
      }
    } else {
      // The establishment's own units, guests and stays are refused where
      // they would be made twice.
      switch (E.Genre) {
        case IL_Hebergements: EXPECT_EQ(B.TableHebergement->Nombre(), HebergementsAvant); break;
        case IL_Hotes:
          if (E.Nom != "hôtes, le premier d'un nom sans prénom") {
            EXPECT_EQ(B.TableHote->Nombre(), HotesAvant);
          }
          break;
        case IL_Sejours:
        case IL_Calendrier:
        case IL_Formulaire:
          EXPECT_EQ(B.TableSejour->Nombre(), SejoursAvant);
          EXPECT_EQ(Bilan.Faites, 0);
          break;
        default: break;
      }
    }
  }
  return Chiffres;
}

generation::TTaille TaillePetite() {
  generation::TTaille T;
  T.Unites = 20;
  T.Annees = 3;
  T.Hotes = 2000;
  T.Noms = 200;
  T.Graine = 4242;
  return T;
}

}  // namespace

TEST_F(ImportsEtablissement, ChaqueLigneDUnEtablissementGenereEstFaiteOuSignaleeDansUneBaseNeuve) {
  std::unique_ptr<TKOVABase> Source = generation::Generer(TaillePetite());
  const TChiffres C = VerifierImports(*Source, nullptr);
  std::printf("%s", C.Texte.c_str());
  EXPECT_TRUE(Messages.Textes().empty());
}

TEST_F(ImportsEtablissement, ChaqueLigneDUnEtablissementGenereEstFaiteOuSignaleeDansLEtablissement) {
  std::unique_ptr<TKOVABase> Source = generation::Generer(TaillePetite());
  const std::string Chemin = Dossier + "copie.kov";
  ASSERT_TRUE(Source->Enregistrer(Chemin));
  TKOVABase Copie;
  ASSERT_TRUE(Copie.Ouvrir(Chemin));
  const TChiffres C = VerifierImports(*Source, &Copie);
  std::printf("%s", C.Texte.c_str());
  EXPECT_TRUE(Messages.Textes().empty());
}

// The same walk on a real-size establishment, run by hand: the file
// KOVA_ETABLISSEMENT_REEL names (the ten-year one of tools/Generer),
// read twice from copies.
//   KOVA_ETABLISSEMENT_REEL=/tmp/dix-ans.kov build/dev/tests/test_exchange
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_EtablissementReel*'
TEST_F(ImportsEtablissement, DISABLED_EtablissementReel) {
  const char* Fichier = std::getenv("KOVA_ETABLISSEMENT_REEL");
  if (!Fichier || !*Fichier) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  TKOVABase Source, Copie;
  ASSERT_TRUE(Source.Ouvrir(Fichier));
  ASSERT_TRUE(Copie.Ouvrir(Fichier));
  std::printf("%s", VerifierImports(Source, nullptr).Texte.c_str());
  std::printf("%s", VerifierImports(Source, &Copie).Texte.c_str());
}
