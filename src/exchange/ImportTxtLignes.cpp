// The import of the lines of each kind into the base, through the model's
// finders and makers.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "exchange/ImportTxt.h"
#include "model/Hebergement.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NomsHotes.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/Vente.h"

const char* const MessagesImportSejour[9] = {
    "",
    "Import impossible.\r\nDate d'arrivée erronée.",
    "Import impossible.\r\nDate de départ erronée.",
    "Import impossible.\r\nHôte non précisé.",
    "Import impossible.\r\nHébergement non précisé.",
    "Import impossible.\r\nHébergement occupé.",
    "Import impossible.\r\nDate d'arrivée erronée : l'année doit être comprise entre 1900 et 2099.",
    "Import impossible.\r\nDate de départ erronée : l'année doit être comprise entre 1900 et 2099.",
    MessageVenteRefusee,
};

namespace {

// Persons read from a file: a count below 0 is none, and a count beyond
// what a unit may hold is kept to that bound (each offered person is a
// step per night).
constexpr int32_t PersonnesMaxImportTxt = 999;
int32_t PersonnesImportTxt(int32_t N) { return std::clamp(N, 0, PersonnesMaxImportTxt); }

// A name in capitals, as ComparerSansCasse folds it (ASCII letters only):
// two names are equal without regard to case when their keys are equal.
std::string CleSansCasse(std::string Nom) {
  for (char& c : Nom)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Nom;
}

// A stays file's guest cell: one of the civilities (without regard to
// case), a space and a name, as the stays export writes a guest, give that
// civility's index and the name; any other text is the name alone (no
// civility).
std::string NomHoteImportTxt(const std::string& Cellule, uint8_t& Civilite) {
  Civilite = 0;
  // "Mme et M." before "Mme", which begins it.
  for (const uint8_t i : {3, 1, 2}) {
    const std::string_view C = TextesCivilite[i];
    if (Cellule.size() <= C.size() + 1 || Cellule[C.size()] != ' ' ||
        ComparerSansCasse(std::string_view(Cellule).substr(0, C.size()), C) != 0)
      continue;
    if (Cellule.find_first_not_of(' ', C.size() + 1) == std::string::npos) break;
    Civilite = i;
    return Cellule.substr(C.size() + 1);
  }
  return Cellule;
}

// The item of that name of a named list: through the import's names when
// it keeps them, else in the table.
TRessource* ChercherImportTxt(TNomsImport* Noms, const TTableRessource& Table, const std::string& Nom) {
  return Noms ? Noms->Chercher(Table, Nom) : Table.ChercherParNom(Nom);
}

// The city, country and company of a guest: found by name or made, when
// the name is not empty.
template <class TTable, class TItem>
TItem* TrouverOuCreerImportTxt(TNomsImport* Noms, TTable& Table, const std::string& Nom,
                               TItem* (TTable::*Creer)(const std::string&)) {
  if (Nom.empty()) return nullptr;
  if (TRessource* I = ChercherImportTxt(Noms, Table, Nom)) return static_cast<TItem*>(I);
  TItem* I = (Table.*Creer)(Nom);
  if (Noms) Noms->Noter(Table, I);
  return I;
}

// The stored tables in import mode and the names kept, for the length of
// one import.
class TPendantImportTxt {
public:
  TPendantImportTxt(TKOVABase& Base, std::unique_ptr<TNomsImport>& ANoms)
      : Import(Base.TablesStockees()), Noms(ANoms) {
    Noms = std::make_unique<TNomsImport>();
  }
  ~TPendantImportTxt() { Noms.reset(); }
  TPendantImportTxt(const TPendantImportTxt&) = delete;
  TPendantImportTxt& operator=(const TPendantImportTxt&) = delete;

private:
  TImportTables Import;
  std::unique_ptr<TNomsImport>& Noms;
};

}  // namespace

// --- names of the named lists --------------------------------------------------------------------

std::unordered_map<std::string, TRessource*>& TNomsImport::Noms(const TTableRessource& Table) {
  auto [i, Nouvelle] = ParTable.try_emplace(&Table);
  if (Nouvelle) {
    // In Id order: of equal names, the first stays.
    i->second.reserve(Table.Articles.size());
    for (TKOVAArticle* a : Table.Articles) {
      auto* r = static_cast<TRessource*>(a);
      i->second.try_emplace(CleSansCasse(r->Nom), r);
    }
  }
  return i->second;
}

TRessource* TNomsImport::Chercher(const TTableRessource& Table, const std::string& Nom) {
  const auto& N = Noms(Table);
  const auto i = N.find(CleSansCasse(Couper(Nom, TRessource::LongueurNom)));
  return i == N.end() ? nullptr : i->second;
}

void TNomsImport::Noter(const TTableRessource& Table, TRessource* Item) {
  if (Item) Noms(Table).try_emplace(CleSansCasse(Item->Nom), Item);
}

THote* TDonneesImportTxt::HoteImporte(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                                      const std::string& Adresse2) {
  // Whether there is none, one (which) or more is all that is asked.
  THote* Seul = nullptr;
  size_t Nombre = 0;
  if (NomsHotes) {
    const std::vector<THote*> Trouves = NomsHotes->Homonymes(Nom, Prenom, Adresse1, Adresse2, 2);
    Nombre = Trouves.size();
    if (Nombre == 1) Seul = Trouves.front();
  } else {
    if (!Homonymes) Homonymes = std::make_unique<TTableHote>(nullptr, false);
    Base->TableHote->ChercherHomonymes(*Homonymes, Nom, Prenom, Adresse1, Adresse2);
    Nombre = static_cast<size_t>(Homonymes->Nombre());
    if (Nombre == 1) Seul = Homonymes->HoteSelonIndex(0);
  }
  if (Nombre == 1) return Seul;
  if (Nombre > 1 && ConfirmerHoteExistant)
    if (THote* H = ConfirmerHoteExistant(Nom, Prenom, Adresse1, Adresse2)) return H;
  return nullptr;
}

void TDonneesImportTxt::NoterHote(THote* Hote) {
  if (NomsHotes) NomsHotes->Noter(Hote);
}

bool TDonneesImportTxt::SupprimerHoteCree(THote*& Hote) {
  THote* H = Hote;
  if (NomsHotes) NomsHotes->Oublier(H);
  if (Base->TableHote->SupprimerHote(Hote)) return true;
  NoterHote(H);
  return false;
}

THebergement* TDonneesImportTxt::HebergementImporte(const std::string& Nom) const {
  if (HebergementsParNom.empty()) return Base->TableHebergement->HebergementParNom(Nom);
  const auto i = HebergementsParNom.find(CleSansCasse(Couper(Nom, TRessource::LongueurNom)));
  return i == HebergementsParNom.end() ? nullptr : i->second;
}

// --- stays ---------------------------------------------------------------------------------------

uint8_t ImporterLigneSejour(TDonneesImportTxt& D, TImportLigne& L) {
  TKOVABase& B = *D.Base;
  const TJour Depart = D.Date(L, CIS_DateDepart);
  const TJour Arrivee = D.Date(L, CIS_DateArrivee);
  const int32_t Numero = D.Entier(L, CIS_NumFacture);
  uint8_t Civilite = 0;
  const std::string NomHote = Couper(NomHoteImportTxt(D.Texte(L, CIS_NomHote), Civilite), THote::LongueurNom);
  const std::string NomHebergement = D.Texte(L, CIS_NomHebergement, 50);
  int32_t Adultes = PersonnesImportTxt(D.Entier(L, CIS_NbAdulte));
  const int32_t Enfants = PersonnesImportTxt(D.Entier(L, CIS_NbEnfant));
  const int32_t Offerts = PersonnesImportTxt(D.Entier(L, CIS_NbOffert));
  const bool Confirme = D.Texte(L, CIS_Confirme) == "Oui";

  // A date read but out of the years taken says so, before the reasons of
  // a date that cannot be read at all.
  if (Depart == 0 && D.DateHorsAnnees(L, CIS_DateDepart)) return 7;
  if (Arrivee == 0 && D.DateHorsAnnees(L, CIS_DateArrivee)) return 6;
  if (Depart == 0) return 2;
  if (Arrivee == 0) return 1;
  // The departure is the stay's last night: one before the arrival would
  // make a stay without nights.
  if (Depart < Arrivee) return 2;
  if (NomHote.empty()) return 3;
  // Every check before anything is made: a refused line leaves nothing.
  THebergement* Hebergement = NomHebergement.empty() ? nullptr : D.HebergementImporte(NomHebergement);
  if (!Hebergement) return 4;
  if (Adultes + Enfants + Offerts == 0) Adultes = 2;
  if (!Hebergement->EstLibre(Arrivee, Depart)) return 5;
  TVente* Vente = Numero != 0 ? B.TableVente->ChercherParNumero(Numero) : nullptr;

  THote* Hote = D.HoteImporte(NomHote, "", "", "");
  THote* HoteCree = nullptr;
  if (!Hote) {
    Hote = HoteCree = B.TableHote->CreerHote(NomHote, "", 0);
    if (Hote) Hote->IndexCivilite = Civilite;
    D.NoterHote(HoteCree);
  }
  if (!Hote) return 3;
  // What this line made is taken back when it cannot be ended.
  TVente* VenteCreee = nullptr;
  const auto Defaire = [&] {
    if (VenteCreee) B.TableVente->SupprimerVente(VenteCreee);
    if (HoteCree) D.SupprimerHoteCree(HoteCree);
  };
  if (!Vente) {
    Vente = VenteCreee = B.TableVente->CreerVente(Hote->Id, Depart, 0, &D.MotifModele);
    if (!Vente) {
      Defaire();
      return 8;
    }
  }
  TSejour* Sejour = Vente->AjouterSejour(Arrivee, Depart, Hebergement);
  if (!Sejour) {
    Defaire();
    return 5;
  }
  B.TableSejour->SetNbAdultes(Sejour, Adultes);
  B.TableSejour->SetNbEnfants(Sejour, Enfants);
  while (Sejour->NbOfferts() < Offerts) Sejour->AjouterOffert();
  while (Sejour->NbOfferts() > Offerts) Sejour->RetirerOffert();
  Sejour->Confirme = Confirme ? 1 : 0;
  return 0;
}

std::string TDonneesImportTxt::MotifImport(uint8_t R) const {
  if (R == 0) return {};
  switch (Genre) {
    case GI_Sejour:
      if (R == 8 && !MotifModele.empty()) return MotifModele;
      return R < std::size(MessagesImportSejour) ? MessagesImportSejour[R] : "";
    case GI_Hebergement:
      return R == 1 ? MessageHebergementSansNom : R == 2 ? MessageHebergementExistant : MessageHebergementRefuse;
    case GI_Hote:
      return R == 1 ? MessageHoteSansNom : R == 2 ? MessageIdentifiantPris : R == 3 ? MessageHoteExistant
                                                                                     : MessageHoteRefuse;
    case GI_Recette:
      switch (R) {
        case 1: return MessageHoteSansNom;
        case 2: return MessageNumeroPris;
        case 3: return MessageDateHorsAnnees;
        case 4: return MessageHoteRefuse;
        default: return MotifModele.empty() ? MessageVenteRefusee : MotifModele;
      }
    case GI_Depense: break;
  }
  return MessageDepenseNonImportee;
}

namespace {
// The one walk of the lines to import for each kind: each line's result
// noted in the import's report, made or reported with its reason.
template <class FLigne>
void ImporterLignesTxt(TDonneesImportTxt& D, FLigne&& Ligne) {
  ImporterLignes(
      D.Bilan, D.TableCourante().LignesAImporter(!D.ToutImporter),
      [](const TImportLigne& L) { return L.NumeroLigne + 1; },
      [&](TImportLigne& L) {
        D.MotifModele.clear();
        const uint8_t R = Ligne(D, L);
        return R == 0 ? TIssueLigne::Fait() : TIssueLigne::Signale(D.MotifImport(R));
      });
}
}  // namespace

void TDonneesImportTxt::ImporterSejours() {
  // The stays, nights, sales, invoices and guests of the lines go into the
  // indexes once, at the end (or whatever ends the import).
  TImportTables import(Base->TablesStockees());
  // No line makes or renames a unit: their names are read once.
  const TTableHebergement& Unites = *Base->TableHebergement;
  HebergementsParNom.reserve(static_cast<size_t>(Unites.Nombre()));
  for (int i = 0; i < Unites.Nombre(); ++i) {
    THebergement* h = Unites.HebergementPosition(i);
    HebergementsParNom.try_emplace(CleSansCasse(h->Nom), h);
  }
  struct TOublier {
    std::unordered_map<std::string, THebergement*>& Noms;
    ~TOublier() { Noms.clear(); }
  } oublier{HebergementsParNom};
  ImporterLignesTxt(*this, ImporterLigneSejour);
}

// --- accommodation units -------------------------------------------------------------------------

uint8_t ImporterLigneHebergement(TDonneesImportTxt& D, TImportLigne& L) {
  TKOVABase& B = *D.Base;
  const std::string Nom = D.Texte(L, CIHb_NomHebergement, 50);
  const std::string NomGenre = D.Texte(L, CIHb_Genre, 50);
  const bool AvecCompteur = D.Texte(L, CIHb_AvecCompteur) == "Oui";
  if (Nom.empty()) return 1;
  TNomsImport* Noms = D.Noms.get();
  if (ChercherImportTxt(Noms, *B.TableHebergement, Nom)) return 2;
  auto* Genre = static_cast<TGenreHebergement*>(ChercherImportTxt(Noms, *B.TableGenreHebergement, NomGenre));
  if (!Genre) {
    Genre = B.TableGenreHebergement->AjouterGenre(NomGenre);
    if (Noms) Noms->Noter(*B.TableGenreHebergement, Genre);
  }
  THebergement* H =
      B.TableHebergement->CreerHebergement(Nom, 0x008000, AvecCompteur ? 1 : 0, 2, Genre ? Genre->Id : 0);
  if (!H) return 3;
  if (Noms) Noms->Noter(*B.TableHebergement, H);
  return 0;
}

void TDonneesImportTxt::ImporterHebergements() {
  // The units, their kinds and tariffs go into the indexes once, at the
  // end; the names are found through the import's own.
  TPendantImportTxt Pendant(*Base, Noms);
  ImporterLignesTxt(*this, ImporterLigneHebergement);
}

// --- guests --------------------------------------------------------------------------------------

uint8_t ImporterLigneHote(TDonneesImportTxt& D, TImportLigne& L) {
  TKOVABase& B = *D.Base;
  const int32_t Id = D.Entier(L, CIH_IdHote);
  const std::string Nom = D.Texte(L, CIH_NomHote, THote::LongueurNom);
  const std::string Prenom = D.Texte(L, CIH_PrenomHote, THote::LongueurNom);
  const std::string Adresse1 = D.Texte(L, CIH_Adresse1, THote::LongueurAdresse);
  const std::string Adresse2 = D.Texte(L, CIH_Adresse2, THote::LongueurAdresse);
  if (Nom.empty()) return 1;
  if (Id != 0 && B.TableHote->ChercherParId(Id)) return 2;

  // A guest the base holds with those details: the line makes nothing.
  if (D.HoteImporte(Nom, Prenom, Adresse1, Adresse2)) return 3;
  const std::string Code = D.Texte(L, CIH_Code, THote::LongueurCode);
  // The first name and the address lines before the guest enters the
  // table's orders, which then place it once.
  THote* H = B.TableHote->CreerHote(Nom, Code, Id, [&](THote& N) {
    B.TableHote->SetPrenom(&N, Prenom);
    B.TableHote->SetAdresse1(&N, Adresse1);
    B.TableHote->SetAdresse2(&N, Adresse2);
  });
  if (!H) return 4;
  D.NoterHote(H);
  TNomsImport* Noms = D.Noms.get();
  H->SetVille(TrouverOuCreerImportTxt(Noms, *B.TableVille, D.Texte(L, CIH_NomVille, 50), &TTableVille::AjouterVille));
  H->SetPays(TrouverOuCreerImportTxt(Noms, *B.TablePays, D.Texte(L, CIH_NomPays, 50), &TTablePays::AjouterPays));
  H->SetSociete(TrouverOuCreerImportTxt(Noms, *B.TableSociete, D.Texte(L, CIH_NomSociete, 50),
                                        &TTableSociete::AjouterSociete));
  const int c = D.TableCourante().ColonneChamp(CIH_Civilite);
  H->IndexCivilite = c >= 0 && L.EstValide(c) ? static_cast<uint8_t>(CiviliteDepuisTexte(L.Cellule(c))) : 0;
  H->CodePostal = D.Texte(L, CIH_CodePostal, THote::LongueurCodePostal);
  H->Tel1 = D.Texte(L, CIH_Tel1, THote::LongueurTel);
  H->Tel2 = D.Texte(L, CIH_TelP, THote::LongueurTel);
  H->Mail = D.Texte(L, CIH_EMail, THote::LongueurTexte);
  H->Commentaire = D.Texte(L, CIH_Commentaire, THote::LongueurTexte);
  return 0;
}

void TDonneesImportTxt::ImporterHotes() {
  // The guests and the items they name go into the indexes once, at the
  // end; the guests' codes follow on without a search from the first.
  TPendantImportTxt Pendant(*Base, Noms);
  ImporterLignesTxt(*this, ImporterLigneHote);
}

// --- receipts ------------------------------------------------------------------------------------

uint8_t ImporterLigneRecette(TDonneesImportTxt& D, TImportLigne& L) {
  TKOVABase& B = *D.Base;
  const int32_t Numero = D.Entier(L, CIR_NumFacture);
  TJour Jour = D.Date(L, CIR_Date);
  const std::string Nom = D.Texte(L, CIR_Nom, THote::LongueurNom);
  const std::string Prenom = D.Texte(L, CIR_Prenom, THote::LongueurNom);
  const std::string Adresse1 = D.Texte(L, CIR_Adresse1, THote::LongueurAdresse);
  const std::string Adresse2 = D.Texte(L, CIR_Adresse2, THote::LongueurAdresse);
  if (Nom.empty()) return 1;
  if (Numero != 0 && !B.TableVente->NumeroLibre(Numero, nullptr)) return 2;
  // A date out of the years taken is no absent date: not today's sale.
  if (Jour == 0 && D.DateHorsAnnees(L, CIR_Date)) return 3;

  THote* H = D.HoteImporte(Nom, Prenom, Adresse1, Adresse2);
  THote* HoteCree = nullptr;
  if (!H) {
    // The first name and the address lines before the guest enters the
    // table's orders, which then place it once.
    H = HoteCree = B.TableHote->CreerHote(Nom, "", 0, [&](THote& N) {
      B.TableHote->SetPrenom(&N, Prenom);
      B.TableHote->SetAdresse1(&N, Adresse1);
      B.TableHote->SetAdresse2(&N, Adresse2);
    });
    if (!H) return 4;
    D.NoterHote(H);
    TNomsImport* Noms = D.Noms.get();
    H->SetVille(
        TrouverOuCreerImportTxt(Noms, *B.TableVille, D.Texte(L, CIR_NomVille, 50), &TTableVille::AjouterVille));
    H->SetPays(TrouverOuCreerImportTxt(Noms, *B.TablePays, D.Texte(L, CIR_NomPays, 50), &TTablePays::AjouterPays));
    H->CodePostal = D.Texte(L, CIR_CodePostal, THote::LongueurCodePostal);
  }
  if (Jour == 0) Jour = Aujourdhui();
  TVente* Vente = B.TableVente->CreerVente(H->Id, Jour, Numero > 0 ? Numero : 0, &D.MotifModele);
  if (!Vente) {
    // The guest made for this line goes with it.
    if (HoteCree) D.SupprimerHoteCree(HoteCree);
    return 5;
  }
  const std::string Libelle = D.Texte(L, CIR_Prestation, 50);
  if (TSupplement* S = Libelle.empty() ? nullptr : B.TableSupplement->SupplementParNom(Libelle))
    Vente->FixerSupplementJour(S->Id, Jour, 1);
  return 0;
}

void TDonneesImportTxt::ImporterRecettes() {
  // The sales, their invoices, the guests and the items they name go into
  // the indexes once, at the end; the guests' codes follow on without a
  // search from the first.
  TPendantImportTxt Pendant(*Base, Noms);
  ImporterLignesTxt(*this, ImporterLigneRecette);
}

// --- expenses ------------------------------------------------------------------------------------

void TDonneesImportTxt::ImporterDepenses() {
  // What an expense line would become in the base is not settled: the lines
  // are previewed and checked, and "Importer" stays off for them; asked all
  // the same, each is reported.
  ImporterLignesTxt(*this, [](TDonneesImportTxt&, TImportLigne&) -> uint8_t { return 1; });
}

void TDonneesImportTxt::Importer() {
  Bilan.Vider();
  // The guests by name for the length of the import (whatever ends it).
  NomsHotes = std::make_unique<TNomsHotes>(*Base->TableHote);
  struct TOublier {
    std::unique_ptr<TNomsHotes>& Noms;
    ~TOublier() { Noms.reset(); }
  } oublier{NomsHotes};
  switch (Genre) {
    case GI_Sejour: ImporterSejours(); break;
    case GI_Hebergement: ImporterHebergements(); break;
    case GI_Hote: ImporterHotes(); break;
    case GI_Recette: ImporterRecettes(); break;
    case GI_Depense: ImporterDepenses(); break;
  }
}
