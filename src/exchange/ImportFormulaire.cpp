/*
 * Turns a pasted mail into a booking: the text is read into the rows of Champs, which are
 * completed, edited, and at last written to a guest, a sale and its stays. The selected rule
 * supplies the rows' keywords, and Remplir rebuilds the rows whenever that rule is added or
 * deleted. Hote and NouvelHote change together, so that a guest confirmed for one name, first name
 * and address is dropped as soon as these change. The units pass from Libres, through its
 * selection, to Choisis, which Reserver books. A date setter does not search the units again:
 * ChercherHebergementsLibres has to be called after it, and Reserver checks each unit once more.
 */
#include "exchange/ImportFormulaire.h"

#include <algorithm>
#include <iterator>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace {

// Contexte is the address of Libres, given by ChercherHebergementsLibres, so the two must keep the
// same type for this cast to hold.
bool AjouterLibreFormulaire(void* Contexte, TKOVAArticle* Article, void*) {
  static_cast<TTableHebergement*>(Contexte)->AjouterReference(Article);
  return false;
}

// A city, country or company of that name, found or made; none for a
// blank name.
template <class TTable, class TItem>
TItem* TrouverOuCreerFormulaire(TTable& Table, const std::string& Texte,
                                TItem* (TTable::*Chercher)(const std::string&) const,
                                TItem* (TTable::*Creer)(const std::string&)) {
  // The trimmed name serves both the search and the creation: " Lyon " finds an existing "Lyon"
  // instead of making a second entry that differs by its spaces.
  const std::string Nom = Rogner(Texte);
  if (Nom.empty()) return nullptr;
  if (TItem* I = (Table.*Chercher)(Nom)) return I;
  return (Table.*Creer)(Nom);
}

// The rows written to the guest: those of its own texts, then those of the
// city, country and company found or made by name.
constexpr int ChampsHoteFormulaire[] = {CF_Nom,  CF_Prenom, CF_Adresse, CF_CodePostal, CF_Mail,
                                        CF_Tel1, CF_Tel2,   CF_Ville,   CF_Pays,       CF_Societe};
// The place of CF_Ville in the table above: places 0 to 6 are the guest's own texts, 7 to 9 the
// names of linked records. CreerHote starts its width check here for a known guest, whose own
// texts it does not write. A row added before CF_Ville must move this number.
constexpr size_t PremierChampRessourceFormulaire = 7;

// The text a row writes to the guest: the city's, country's and company's
// names without their spaces at both ends.
std::string TexteHoteFormulaire(int Index, const std::string& Texte) {
  // The width has to be measured on what will be written, so spaces around a city's name do not
  // get it refused, while those of the guest's own texts count.
  return Index == CF_Ville || Index == CF_Pays || Index == CF_Societe ? Rogner(Texte) : Texte;
}

}  // namespace

// SetTexte reads the 0 of the default case as "no width to check", so a new row written to the
// guest needs its case here, or CreerHote would measure it against 0.
size_t LargeurChampHoteFormulaire(int Index) {
  switch (Index) {
    case CF_Nom:
    case CF_Prenom: return THote::LongueurNom;
    case CF_Adresse: return THote::LongueurAdresse;
    case CF_CodePostal: return THote::LongueurCodePostal;
    case CF_Tel1:
    case CF_Tel2: return THote::LongueurTel;
    case CF_Mail: return THote::LongueurTexte;
    case CF_Ville:
    case CF_Pays:
    case CF_Societe: return TRessource::LongueurNom;
    default: return 0;
  }
}

TDonneesImportFormulaire::TDonneesImportFormulaire(TKOVABase* ABase, TTableRegleFormulaire* ARegles)
    : Base(ABase), Regles(ARegles) {
  Remplir();
}

TDonneesImportFormulaire::~TDonneesImportFormulaire() = default;

TRegleFormulaire* TDonneesImportFormulaire::RegleCourante() const {
  return Regles ? Regles->RegleSelectionnee(0) : nullptr;
}

// The rule's Id is kept, not its address: SetMotCle looks the rule up again when a keyword is
// edited. Without a rule, Id 0 makes that edit stay in the row alone.
void TDonneesImportFormulaire::Remplir() {
  const TRegleFormulaire* R = RegleCourante();
  IdRegleChamps = R ? R->Id : 0;
  Champs.Remplir(R);
}

// Only compared before and after a change. The line breaks keep the parts distinct: "AB" with "C"
// and "A" with "BC" would otherwise give the same text.
std::string TDonneesImportFormulaire::Identite() const {
  return Champs.Texte(CF_Nom) + '\n' + Champs.Texte(CF_Prenom) + '\n' + Champs.Texte(CF_Adresse);
}

// --- the mail ---------------------------------------------------------------------------------

bool TDonneesImportFormulaire::AnalyserTexte(std::string_view Texte) {
  // Taken before the parsing, which replaces the rows' values.
  const std::string Avant = Identite();
  const bool Lu = Champs.AnalyserTexte(Texte, Base ? Base->PremierJour() : 0, Base ? Base->DernierJour() : 0);
  // A guest confirmed for other details is not the one of this mail.
  if (Identite() != Avant) {
    // Done before Lu is tested, so a mail read only in part also drops the guest confirmed for the
    // previous one.
    Hote = nullptr;
    NouvelHote = true;
  }
  if (!Lu) return false;
  if (NouvelHote) ChercherHoteExistant();
  CompleterDates();
  return true;
}

// The confirmed guest's details replace those of the mail, even by empty texts. Name, first name
// and address are left alone, so Identite does not change and the confirmation holds. The values
// go straight to Champs, not through SetTexte, which would check widths.
void TDonneesImportFormulaire::ChercherHoteExistant() {
  if (!ConfirmerHoteExistant || Rogner(Champs.Texte(CF_Nom)).empty()) return;
  THote* H = ConfirmerHoteExistant(Champs.Texte(CF_Nom), Champs.Texte(CF_Prenom), Champs.Texte(CF_Adresse));
  if (!H) return;
  Hote = H;
  NouvelHote = false;
  Champs.SetCivilite(CF_Civilite, H->IndexCivilite);
  Champs.SetTexte(CF_CodePostal, H->CodePostal);
  Champs.SetTexte(CF_Ville, H->NomVille());
  Champs.SetTexte(CF_Pays, H->NomPays());
  Champs.SetTexte(CF_Mail, H->Mail);
  Champs.SetTexte(CF_Societe, H->NomSociete());
  Champs.SetTexte(CF_Tel1, H->Tel1);
  Champs.SetTexte(CF_Tel2, H->Tel2);
}

// The dates win over the number of nights: an arrival on day 200 and a departure on day 203 give 3
// nights, even if the mail said 5. A departure on day 200 or before becomes day 201, for 1 night.
void TDonneesImportFormulaire::CompleterDates() {
  TJour Arrivee = Champs.NombreChamp(CF_Arrivee), Depart = Champs.NombreChamp(CF_Depart);
  if (Arrivee <= 0) Arrivee = Aujourdhui();
  if (Depart <= Arrivee) Depart = Arrivee + 1;
  Champs.SetDate(CF_Arrivee, Arrivee);
  Champs.SetDate(CF_Depart, Depart);
  if (Champs.NombreChamp(CF_Nuitees) != Depart - Arrivee || Champs.Texte(CF_Nuitees).empty())
    Champs.SetEntier(CF_Nuitees, Depart - Arrivee);
}

int TDonneesImportFormulaire::ChercherHebergementsLibres() {
  // The names are copied first because ChoisirSelection, below, empties Choisis. A unit chosen
  // before but no longer free is not selected again and so leaves the choice.
  std::vector<std::string> Avant;
  for (const TKOVAArticle* a : Choisis.Articles) Avant.push_back(static_cast<const THebergement*>(a)->Nom);
  Libres.ViderSelection();
  Libres.Vider();
  const TJour Arrivee = Champs.NombreChamp(CF_Arrivee), Depart = Champs.NombreChamp(CF_Depart);
  // The booking's nights run from the arrival to the night before the
  // departure: a unit taken from the departure's night on is free.
  if (Base && Arrivee > 0 && Depart > Arrivee)
    Base->TableHebergement->PourChaqueHebergementLibre(Arrivee, Depart - 1, nullptr, AjouterLibreFormulaire, &Libres);
  for (const TKOVAArticle* a : Libres.Articles)
    if (std::find(Avant.begin(), Avant.end(), static_cast<const THebergement*>(a)->Nom) != Avant.end())
      Libres.Selectionner(a->Id);
  // Called even when Libres is empty, so that no unit chosen for former dates remains.
  ChoisirSelection();
  return Libres.Nombre();
}

void TDonneesImportFormulaire::ChoisirSelection() {
  Choisis.ViderSelection();
  Choisis.Vider();
  for (int i = 0; i < Libres.NombreSelectionnes(); ++i)
    if (THebergement* H = Libres.HebergementSelectionne(i)) Choisis.AjouterReference(H);
}

// --- the values edited ------------------------------------------------------------------------

void TDonneesImportFormulaire::SetCivilite(int IndexCivilite) { Champs.SetCivilite(CF_Civilite, IndexCivilite); }

// The width is checked before the row is touched. Only a real change of name, first name or
// address starts a new guest search; editing a telephone number keeps the confirmed guest.
bool TDonneesImportFormulaire::SetTexte(int Index, const std::string& Texte) {
  if (const size_t Largeur = LargeurChampHoteFormulaire(Index);
      Largeur > 0 && !TexteAccepte(Largeur, TexteHoteFormulaire(Index, Texte)))
    return false;
  const std::string Avant = Identite();
  Champs.SetTexte(Index, Texte);
  if (Identite() == Avant) return true;
  // The former guest is given up before the search, which sets both fields again only if the user
  // confirms one.
  Hote = nullptr;
  NouvelHote = true;
  ChercherHoteExistant();
  return true;
}

// With a departure on day 20, day 17 gives 3 nights and day 20 is refused. With no departure, the
// difference is negative and the maximum makes it 1 night.
bool TDonneesImportFormulaire::SetArrivee(TJour Jour) {
  const TJour Depart = Champs.NombreChamp(CF_Depart);
  if (Jour <= 0 || (Depart > 0 && Jour >= Depart)) return false;
  Champs.SetDate(CF_Arrivee, Jour);
  Champs.SetEntier(CF_Nuitees, std::max<int32_t>(1, Depart - Jour));
  return true;
}

// With an arrival on day 17, day 17 is refused and day 18 gives 1 night.
bool TDonneesImportFormulaire::SetDepart(TJour Jour) {
  const TJour Arrivee = Champs.NombreChamp(CF_Arrivee);
  if (Jour <= 0 || (Arrivee > 0 && Jour <= Arrivee)) return false;
  Champs.SetDate(CF_Depart, Jour);
  Champs.SetEntier(CF_Nuitees, std::max<int32_t>(1, Jour - Arrivee));
  return true;
}

// Any other row is ignored without a message; a number out of range is brought to the nearest
// limit, -3 becoming 0.
void TDonneesImportFormulaire::SetPersonnes(int Index, int32_t Nombre) {
  if (Index >= CF_Adultes && Index <= CF_Offerts)
    Champs.SetEntier(Index, std::clamp<int32_t>(Nombre, 0, PersonnesMaxFormulaire));
}

// Offered persons do not count here, nor in PeutValider, whose condition on persons this fills.
void TDonneesImportFormulaire::ControlerPersonnes() {
  if (Champs.NombreChamp(CF_Adultes) + Champs.NombreChamp(CF_Enfants) == 0) Champs.SetEntier(CF_Adultes, 2);
}

// --- the rules --------------------------------------------------------------------------------

void TDonneesImportFormulaire::SignalerModificationRegles() {
  if (TBase* B = Regles ? Regles->Base() : nullptr) B->SetModifie(false);
}

bool TDonneesImportFormulaire::AjouterRegle(const std::string& Nom, bool* TropLong) {
  // Cleared first, so the caller reads a definite answer even when there is no rules table.
  if (TropLong) *TropLong = false;
  if (!Regles || !Regles->AjouterRegle(Nom, TropLong)) return false;
  // The new rule is the one of the highest Id.
  if (const TKOVAArticle* R = Regles->Dernier()) Regles->SelectionnerSeul(R->Id);
  SignalerModificationRegles();
  // Remplir reads the selected rule, so the new one must be selected before this call.
  Remplir();
  return true;
}

TEcritureTexte TDonneesImportFormulaire::RenommerRegle(TRegleFormulaire* Regle, const std::string& Nom) {
  if (!Regles || !Regle) return {};
  const std::string Ancien = Regle->Nom;
  const TEcritureTexte R = Regles->RenommerRegle(Regle, Nom);
  // A rename to the same name succeeds but changes nothing, so it is not signalled. The rows need
  // no refill: they know their rule by its Id.
  if (R && Regle->Nom != Ancien) SignalerModificationRegles();
  return R;
}

bool TDonneesImportFormulaire::SupprimerRegle() {
  TRegleFormulaire* R = RegleCourante();
  if (!R || !Regles->SupprimerRegle(R)) return false;
  // R is not used past its deletion. With the selection emptied, Remplir finds no rule and sets
  // IdRegleChamps to 0.
  Regles->ViderSelection();
  SignalerModificationRegles();
  Remplir();
  return true;
}

bool TDonneesImportFormulaire::SetMotCle(int Index, const std::string& MotCle) {
  TAffChampsFormulaire* C = Champs.Champ(Index);
  if (!C || !TexteAccepte(TRegleFormulaire::LongueurMotCle, MotCle)) return false;
  C->MotCle = MotCle;
  if (auto* R = IdRegleChamps && Regles ? static_cast<TRegleFormulaire*>(Regles->ArticleParId(IdRegleChamps)) : nullptr)
    R->SetMotCle(Index, C->MotCle);
  return true;
}

// --- what may be done -------------------------------------------------------------------------

bool TDonneesImportFormulaire::PeutValider() const {
  // Reserver tests the units and dates again, but neither the name nor the persons: ask here
  // before calling it.
  return Choisis.Nombre() > 0 && !Rogner(Champs.Texte(CF_Nom)).empty() &&
         Champs.NombreChamp(CF_Adultes) + Champs.NombreChamp(CF_Enfants) > 0 && Champs.NombreChamp(CF_Arrivee) > 0 &&
         Champs.NombreChamp(CF_Depart) > Champs.NombreChamp(CF_Arrivee);
}

bool TDonneesImportFormulaire::PeutAjouterContact() const {
  // False once CreerHote has made the guest, which prevents the same contact from being added
  // twice.
  return NouvelHote && !Rogner(Champs.Texte(CF_Nom)).empty();
}

// --- the booking ------------------------------------------------------------------------------

THote* TDonneesImportFormulaire::CreerHote() {
  if (!Base) return nullptr;
  TTableHote& T = *Base->TableHote;
  // Every text the guest takes is taken whole: one over its field's width
  // (a mail's value not edited since) is refused in its box before
  // anything is made.
  for (size_t i = NouvelHote ? size_t{0} : PremierChampRessourceFormulaire; i < std::size(ChampsHoteFormulaire); ++i) {
    const int Index = ChampsHoteFormulaire[i];
    if (!TexteAccepte(LargeurChampHoteFormulaire(Index), TexteHoteFormulaire(Index, Champs.Texte(Index))))
      return nullptr;
  }
  if (NouvelHote) {
    THote* H = T.NouvelHote();
    if (!H) return nullptr;
    T.SetNom(H, Champs.Texte(CF_Nom));
    T.SetPrenom(H, Champs.Texte(CF_Prenom));
    T.SetAdresse1(H, Champs.Texte(CF_Adresse));
    if (const TAffChampsFormulaire* C = Champs.Champ(CF_Civilite)) H->IndexCivilite = C->IndexCivilite;
    H->FixerTexte(&THote::CodePostal, Champs.Texte(CF_CodePostal));
    H->FixerTexte(&THote::Mail, Champs.Texte(CF_Mail));
    H->FixerTexte(&THote::Tel1, Champs.Texte(CF_Tel1));
    H->FixerTexte(&THote::Tel2, Champs.Texte(CF_Tel2));
    // From here the guest counts as known: if the contact was added first, Reserver's own call to
    // CreerHote reuses it and writes only its city, country and company.
    Hote = H;
    NouvelHote = false;
  }
  if (!Hote) return nullptr;
  // A blank row gives nullptr, and the guest then keeps the city it had; the same goes for the
  // country and company below.
  if (TVille* V = TrouverOuCreerFormulaire(*Base->TableVille, Champs.Texte(CF_Ville), &TTableVille::VilleParNom,
                                           &TTableVille::AjouterVille))
    Hote->SetVille(V);
  if (TPays* P = TrouverOuCreerFormulaire(*Base->TablePays, Champs.Texte(CF_Pays), &TTablePays::PaysParNom,
                                          &TTablePays::AjouterPays))
    Hote->SetPays(P);
  if (TSociete* S = TrouverOuCreerFormulaire(*Base->TableSociete, Champs.Texte(CF_Societe),
                                             &TTableSociete::SocieteParNom, &TTableSociete::AjouterSociete))
    Hote->SetSociete(S);
  return Hote;
}

TVente* TDonneesImportFormulaire::Reserver() {
  // Emptied before any test, so an early return leaves no report of a former booking.
  Bilan.Vider();
  const std::vector<THebergement*> Unites = [this] {
    std::vector<THebergement*> U;
    for (TKOVAArticle* a : Choisis.Articles) U.push_back(static_cast<THebergement*>(a));
    return U;
  }();
  const TJour Arrivee = Champs.NombreChamp(CF_Arrivee), Depart = Champs.NombreChamp(CF_Depart);
  if (!Base || Arrivee <= 0 || Depart <= Arrivee || Unites.empty()) return nullptr;
  // Each unit chosen is a stay made or is reported with its reason. The
  // sale's day is asked before a guest is made for it.
  TVente* Vente = nullptr;
  // An empty text means the day accepts the sale. Refus is then filled by CreerVente or by the
  // guest's failure, and each chosen unit is reported with it when there is no sale.
  std::string Refus = Base->TableVente->MotifRefusVente(Depart, 0);
  if (Refus.empty()) {
    if (THote* H = CreerHote())
      Vente = Base->TableVente->CreerVente(H->Id, Depart, 0, &Refus);
    else
      Refus = "L'hôte ne peut être créé.";
  }
  // Decided on the units chosen, before any of them is booked.
  const bool UneUnite = Unites.size() == 1;
  ImporterLignes(
      Bilan, Unites, [&](const THebergement& H) {
        return static_cast<int32_t>(std::find(Unites.begin(), Unites.end(), &H) - Unites.begin()) + 1;
      },
      [&](THebergement& H) {
        // The reason after the unit's name, without the words of a box.
        const std::string Nom = Cp1252VersUtf8(H.Nom) + " : ";
        // Keeps what follows the first line break. Without one, find returns npos, which plus 1
        // wraps to 0, and the whole text is kept.
        if (!Vente) return TIssueLigne::Signale(Nom + Refus.substr(Refus.find('\n') + 1));
        // A unit taken since it was listed free is not booked twice.
        TSejour* S = H.EstLibre(Arrivee, Depart - 1) ? Vente->AjouterSejour(Arrivee, Depart - 1, &H) : nullptr;
        if (!S) return TIssueLigne::Signale(Nom + "hébergement occupé sur ces nuits.");
        // One unit booked: its stay takes the persons of the mail; several:
        // each its unit's default, to be shared out in the sale editor.
        if (UneUnite) {
          Base->TableSejour->SetNbAdultes(S, Champs.NombreChamp(CF_Adultes));
          Base->TableSejour->SetNbEnfants(S, Champs.NombreChamp(CF_Enfants));
          // Starts from the offered persons the stay already has: with 1 present and 3 read, two
          // are added. A stay that already has more keeps them.
          for (int32_t i = S->NbOfferts(); i < Champs.NombreChamp(CF_Offerts); ++i) S->AjouterOffert();
        }
        return TIssueLigne::Fait();
      });
  // No unit booked: no sale either.
  if (Vente && Bilan.Faites == 0) Base->TableVente->SupprimerVente(Vente);
  if (!Vente) return nullptr;
  Base->TableVente->SelectionnerVente(Vente);
  return Vente;
}
