#include "model/Hote.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/Courrier.h"
#include "model/FactureAvoir.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "model/Paiement.h"
#include "model/Ressource.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureHote = "WinHote : Erreur de lecture";
const char* const ErreurEcritureHote = "WinHote : Erreur d'écriture";

const THote& H(const TKOVAArticle* A) { return *static_cast<const THote*>(A); }

int ComparerChamp(const TKOVAArticle* A, const TKOVAArticle* B, std::string THote::*Champ) {
  return ComparerSansCasse(H(A).*Champ, H(B).*Champ);
}

// Eight bytes of a text from Debut on, as ComparerSansCasse sees them
// (a to z as capitals), big-endian, zeros past its end: a partial key of
// the same order.
uint64_t CodeSansCasseHote(const std::string& Texte, size_t Debut) {
  uint64_t c = 0;
  for (size_t i = Debut; i < Debut + 8; ++i) {
    uint8_t o = i < Texte.size() ? static_cast<uint8_t>(Texte[i]) : 0;
    if (o >= 'a' && o <= 'z') o = static_cast<uint8_t>(o - 32);
    c = c << 8 | o;
  }
  return c;
}
TCleIndex CleNomHote(const TKOVAArticle* A) {
  return {CodeSansCasseHote(H(A).Nom, 0), CodeSansCasseHote(H(A).Nom, 8)};
}
TCleIndex CleCodeHote(const TKOVAArticle* A) {
  return {CodeSansCasseHote(H(A).Code, 0), CodeSansCasseHote(H(A).Code, 8)};
}

// --- what the sales, payments and credit notes answer about a guest ---------------------

// Fonction(Contexte, sale, Param) for each sale of the guest until it
// answers True.
bool VentesDeHote(TKOVABase& B, const THote& Hote, void* Param, TFonctionParcours Fonction, void* Contexte) {
  return B.TableVente->PourChaqueDeHote(&Hote, Param, Fonction, Contexte);
}
// A payment whose payer is the guest.
bool PaiementDeHote(const TKOVABase& B, int32_t IdHote) {
  return IdHote != 0 && B.TablePaiement->PourChaqueDeHote(IdHote, nullptr, ArreterAuPremier);
}
// The sales of one guest given to another.
void ChangerHoteDesVentes(TKOVABase& B, THote& Ancien, THote& Nouveau) {
  std::vector<TKOVAArticle*> ventes;
  B.TableVente->PourChaqueDeHote(&Ancien, &ventes, AjouterArticleListe);
  for (TKOVAArticle* v : ventes) B.TableVente->FixerHote(static_cast<TVente*>(v), &Nouveau);
}
// Fonction(Contexte, credit note, Param) for each credit note of the
// guest's sales until it answers True.
bool AvoirsDeHote(const TKOVABase& B, const THote& Hote, void* Param, TFonctionParcours Fonction, void* Contexte) {
  std::vector<TKOVAArticle*> ventes;
  B.TableVente->PourChaqueDeHote(&Hote, &ventes, AjouterArticleListe);
  for (const TKOVAArticle* v : ventes)
    if (B.TableFactureAvoir->PourChaqueDeVente(v->Id, Param, Fonction, Contexte)) return true;
  return false;
}
// The i-th credit note of the guest's sales that is validated and not
// attached to an invoice.
TFactureAvoir* AvoirOuvertDeHote(const TKOVABase& B, const THote& Hote, int I) {
  std::vector<TKOVAArticle*> avoirs;
  AvoirsDeHote(B, Hote, &avoirs, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : avoirs) {
    auto* avoir = static_cast<TFactureAvoir*>(a);
    if (avoir->Validee && !avoir->EstImputee() && I-- == 0) return avoir;
  }
  return nullptr;
}

}  // namespace

// --- THote ---------------------------------------------------------------------------------------------

void THote::Initialiser() {
  Code.clear();
  Nom.clear();
  Prenom.clear();
  Adresse1.clear();
  Adresse2.clear();
  IdPays = IdVille = IdProvenance = IdSociete = IdCompte = 0;
  CodePostal.clear();
  IndexCivilite = 2;
  Tel1.clear();
  Tel2.clear();
  NumeroCB.clear();
  Mail.clear();
  Commentaire.clear();
}

TVille* THote::Ville() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableVille->ChercherParId(IdVille) : nullptr;
}
TPays* THote::Pays() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TablePays->ChercherParId(IdPays) : nullptr;
}
TProvenance* THote::Provenance() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableProvenance->ChercherParId(IdProvenance) : nullptr;
}
TSociete* THote::Societe() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSociete->ChercherParId(IdSociete) : nullptr;
}
TCompte* THote::CompteClient() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

namespace {
// A detail of the guest that no figure nor posting reads (the postings'
// labels name the guest by its name; a sale keeps the account it was made
// with): written, its change counts as noted and reaches nothing.
template <class T>
void EcrireDetailHote(const THote& Hote, T& Champ, const std::type_identity_t<T>& Valeur) {
  Champ = Valeur;
  if (TKOVABase* b = KOVABaseProprietaire(&Hote)) b->NoterChangementPrixFacture();
}
}  // namespace

void THote::SetVille(const TVille* Item) { EcrireDetailHote(*this, IdVille, Item ? Item->Id : 0); }
void THote::SetPays(const TPays* Item) { EcrireDetailHote(*this, IdPays, Item ? Item->Id : 0); }
void THote::SetProvenance(const TProvenance* Item) { EcrireDetailHote(*this, IdProvenance, Item ? Item->Id : 0); }
void THote::SetSociete(const TSociete* Item) { EcrireDetailHote(*this, IdSociete, Item ? Item->Id : 0); }
void THote::SetCompteClient(const TCompte* Item) { EcrireDetailHote(*this, IdCompte, Item ? Item->Id : 0); }
bool THote::FixerTexte(std::string THote::*Champ, const std::string& Texte) {
  const size_t Largeur = Champ == &THote::CodePostal                        ? LongueurCodePostal
                         : Champ == &THote::Tel1 || Champ == &THote::Tel2 ? LongueurTel
                                                                          : LongueurTexte;
  if (!TexteAccepte(Largeur, Texte)) return false;
  EcrireDetailHote(*this, this->*Champ, Texte);
  return true;
}
void THote::SetCivilite(uint8_t Index) { EcrireDetailHote(*this, IndexCivilite, Index); }

namespace {
std::string NomDe(const TRessource* R) { return R ? R->Nom : std::string(); }
}  // namespace

std::string THote::NomVille() const { return NomDe(Ville()); }
std::string THote::NomPays() const { return NomDe(Pays()); }
std::string THote::NomProvenance() const { return NomDe(Provenance()); }
std::string THote::NomSociete() const { return NomDe(Societe()); }

std::string THote::Civilite() const {
  return IndexCivilite < std::size(TextesCivilite) ? std::string(TextesCivilite[IndexCivilite]) : std::string();
}

std::string THote::NomAffiche(uint8_t Options) const {
  std::string s = ((Options & 1) && IndexCivilite != 0 && !Civilite().empty()) ? Civilite() + " " + Nom : Nom;
  if (!Prenom.empty()) {
    if (Options & 2)
      s += " " + Prenom;
    else if (Options & 4)
      s += " " + Prenom.substr(0, 1) + ".";
  }
  return s;
}

void THote::FormaterNoms() {
  // The names are the alphabetical key (which, holding the Id, refuses no
  // change).
  const std::string nom = Couper(FormaterNomPropre(Nom), LongueurNom);
  const std::string prenom = Couper(FormaterNomPropre(Prenom), LongueurNom);
  ChangerCle(&THote::Nom, nom);
  ChangerCle(&THote::Prenom, prenom);
}

std::string THote::NumeroCBMasque() const {
  std::string chiffres = NumeroCB;
  GarderChiffres(chiffres);
  if (NumeroCB.empty()) return {};
  if (chiffres.size() <= 4) return "****";
  return "**** " + chiffres.substr(chiffres.size() - 4);
}

bool THote::PourChaqueVente(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && VentesDeHote(*b, *this, Param, Fonction, Contexte);
}

bool THote::AVentes() const { return PourChaqueVente(nullptr, ArreterAuPremier, nullptr); }

bool THote::APaiements() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && PaiementDeHote(*b, Id);
}

void ValeurRubriqueHoteDe(int Rubrique, const THote& Hote, std::string& Texte) {
  switch (Rubrique) {
    case rbCivilite: Texte = Hote.Civilite(); break;
    case rbNom: Texte = Hote.NomAffiche(0); break;
    case rbPrenom: Texte = Hote.Prenom; break;
    case rbTel: Texte = Hote.Tel1; break;
    case rbAdresse: Texte = Hote.Adresse1 + " " + Hote.Adresse2; break;
    case rbCodePostal: Texte = Hote.CodePostal; break;
    case rbVille: Texte = Hote.NomVille(); break;
    case rbPays: Texte = Hote.NomPays(); break;
    default: Texte.clear();
  }
}

// --- TTableHote: stored form -------------------------------------------------------------------------------

TTableHote::TTableHote(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  auto champ = [](std::string THote::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerChamp(A, B, Champ); };
  };
  AjouterIndex(false,
               {champ(&THote::Nom), champ(&THote::Prenom), champ(&THote::Adresse1), champ(&THote::Adresse2), ComparerId},
               CleNomHote, false);
  AjouterIndex(false, {champ(&THote::Code)}, CleCodeHote, false);
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTableHote::TailleFlux() { return flux_table::TailleTable<THote>(*this); }

bool TTableHote::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!flux_table::LireTable<THote>(*this, F, Nombre, {ErreurLectureHote})) return false;
  if (VersionLueAnterieure(this, 4, 9, 9, 0)) {
    // Those files had no customer account per guest: the customers account.
    const TKOVABase* b = KOVABaseProprietaire(this);
    const TCompte* clients = b ? b->TableCompte->CompteClients() : nullptr;
    for (TKOVAArticle* a : Articles) static_cast<THote*>(a)->IdCompte = clients ? clients->Id : 0;
  }
  return true;
}

bool TTableHote::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<THote>(*this, F, ErreurEcritureHote); }

// --- TTableHote: codes and new guests -----------------------------------------------------------------------

THote* TTableHote::ChercherParCode(const std::string& Code) const {
  // The guests an import has just added are seen while they wait.
  THote* trouve = nullptr;
  ParcourirIndexDepuis(
      IndexCode, [&](const TKOVAArticle* a) { return ComparerSansCasse(H(a).Code, Code) < 0; },
      [&](TKOVAArticle* a) {
        if (ComparerSansCasse(H(a).Code, Code) == 0) trouve = static_cast<THote*>(a);
        return true;
      });
  return trouve;
}

std::string TTableHote::CodeSuivant(TJour Jour) const {
  const std::string annee = CompleterZeros(std::to_string(std::abs(AnneeDe(Jour)) % 10000), 4).substr(2, 2);
  const std::string jour = CompleterZeros(std::to_string(JourDansAnnee(Jour)), 3);
  // The sequence after the run of taken ones (a sequence beyond 999 takes
  // as many digits as it needs).
  const std::string prefixe = annee + jour;
  int64_t n = 1;
  if (SuiteCode.Prefixe == prefixe && SuiteCodeValable()) n = SuiteCode.Suite;
  for (;; ++n) {
    std::string code = prefixe + CompleterZeros(std::to_string(n), 3);
    if (ChercherParCode(code)) continue;
    SuiteCode = EnImport() ? TSuiteCode{prefixe, n, Nombre(), DernierId} : TSuiteCode{};
    return code;
  }
}

bool TTableHote::SuiteCodeValable() const {
  const TSuiteCode& s = SuiteCode;
  return EnImport() && s.Nombre >= 0 && DernierId >= s.DernierId &&
         int64_t(Nombre()) - s.Nombre == int64_t(DernierId) - s.DernierId;
}

std::unique_ptr<THote> TTableHote::NouvelHoteSansInsertion() {
  auto h = std::make_unique<THote>(this);
  h->Code = CodeSuivant(Aujourdhui());
  if (const TKOVABase* b = KOVABaseProprietaire(this))
    if (const TCompte* c = b->TableCompte->CompteClients()) h->IdCompte = c->Id;
  return h;
}

THote* TTableHote::NouvelHote() { return AjouterHote(NouvelHoteSansInsertion()); }

THote* TTableHote::AjouterHote(std::unique_ptr<THote> Hote) { return Hote ? Ajouter(true, std::move(Hote)) : nullptr; }

THote* TTableHote::CreerHote(const std::string& Nom, const std::string& Code, int32_t Id,
                             const std::function<void(THote&)>& Remplir) {
  std::unique_ptr<THote> h = NouvelHoteSansInsertion();
  h->Nom = Couper(Nom, THote::LongueurNom);
  if (!Code.empty()) h->Code = Couper(Code, THote::LongueurCode);
  if (Remplir) Remplir(*h);
  if (Id <= 0) return AjouterHote(std::move(h));
  h->Id = Id;
  const THote* brut = h.get();
  // A guest added with its own Id takes no code away: the codes' search
  // still goes on where it stopped.
  const bool Suite = SuiteCodeValable();
  THote* garde = AjouterAvecId(std::move(h));
  if (garde != brut) return nullptr;
  if (Suite) {
    SuiteCode.Nombre = Nombre();
    SuiteCode.DernierId = DernierId;
  }
  return garde;
}

bool TTableHote::ChangerTexte(THote* Hote, std::string THote::*Champ, const std::string& Texte) {
  if (!Hote) return false;
  if (Hote->*Champ != Texte) Hote->ChangerCle(Champ, Texte);
  return true;
}

bool TTableHote::SetNom(THote* Hote, const std::string& Texte) {
  return TexteAccepte(THote::LongueurNom, Texte) && ChangerTexte(Hote, &THote::Nom, Texte);
}
bool TTableHote::SetPrenom(THote* Hote, const std::string& Texte) {
  return TexteAccepte(THote::LongueurNom, Texte) && ChangerTexte(Hote, &THote::Prenom, Texte);
}
bool TTableHote::SetAdresse1(THote* Hote, const std::string& Texte) {
  return TexteAccepte(THote::LongueurAdresse, Texte) && ChangerTexte(Hote, &THote::Adresse1, Texte);
}
bool TTableHote::SetAdresse2(THote* Hote, const std::string& Texte) {
  return TexteAccepte(THote::LongueurAdresse, Texte) && ChangerTexte(Hote, &THote::Adresse2, Texte);
}

void TTableHote::FixerCompteClient(THote* Hote, const TCompte* Compte) {
  if (Hote && Compte) Hote->SetCompteClient(Compte);
}

void TTableHote::SelectionnerHote(const THote* Hote) {
  if (Hote) Selectionner(Hote->Id);
}

void TTableHote::SelectionnerSeulHote(const THote* Hote) {
  ViderSelection();
  SelectionnerHote(Hote);
}

// --- TTableHote: searches -------------------------------------------------------------------------------------

namespace {
// Position in the alphabetical index of the first guest whose name is not
// below Nom.
size_t PlaceDuNom(const TTableHote& Table, const std::string& Nom) {
  const auto& v = Table.Tri(TTableHote::IndexAlphabetique)->Articles;
  return static_cast<size_t>(
      std::lower_bound(v.begin(), v.end(), Nom,
                       [](const TKOVAArticle* a, const std::string& n) { return ComparerSansCasse(H(a).Nom, n) < 0; }) -
      v.begin());
}
}  // namespace

THote* TTableHote::ChercherHote(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                                const std::string& Adresse2) const {
  const auto& v = Tri(IndexAlphabetique)->Articles;
  for (size_t i = PlaceDuNom(*this, Nom); i < v.size() && ComparerSansCasse(H(v[i]).Nom, Nom) == 0; ++i) {
    const THote& h = H(v[i]);
    if ((Prenom.empty() || ComparerSansCasse(h.Prenom, Prenom) == 0) &&
        (Adresse1.empty() || ComparerSansCasse(h.Adresse1, Adresse1) == 0) &&
        (Adresse2.empty() || ComparerSansCasse(h.Adresse2, Adresse2) == 0))
      return static_cast<THote*>(v[i]);
  }
  return nullptr;
}

void TTableHote::ChercherHomonymes(TTableHote& Resultat, const std::string& Nom, const std::string& Prenom,
                                   const std::string& Adresse1, const std::string& Adresse2) const {
  Resultat.Vider();
  const std::string nom = Rogner(Nom);
  if (nom.empty()) return;
  // A detail not given matches any; one given matches only the same text:
  // a guest without it is not taken for whoever gives it.
  auto compatible = [](const std::string& Donne, const std::string& DuHote) {
    return Donne.empty() || ComparerSansCasse(Donne, DuHote) == 0;
  };
  // The guests an import has just added are seen while they wait.
  ParcourirIndexDepuis(
      IndexAlphabetique, [&](const TKOVAArticle* a) { return ComparerSansCasse(H(a).Nom, nom) < 0; },
      [&](TKOVAArticle* a) {
        const THote& h = H(a);
        if (ComparerSansCasse(h.Nom, nom) != 0) return true;
        if (compatible(Prenom, h.Prenom) && compatible(Adresse1, h.Adresse1) && compatible(Adresse2, h.Adresse2))
          Resultat.AjouterReference(a);
        return false;
      });
}

// --- TTableHote: deletion ---------------------------------------------------------------------------------------

bool TTableHote::PeutSupprimerHote(const THote* Hote) const { return Hote && !Hote->AVentes() && !Hote->APaiements(); }

bool TTableHote::SupprimerHote(THote*& Hote) {
  if (!Hote || ArticleParId(Hote->Id) != Hote || !PeutSupprimerHote(Hote)) return false;
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableMail->SupprimerMailsHote(Hote->Id);
  return Supprimer(Hote);
}

void TTableHote::SupprimerListe(std::vector<THote*>& Liste) {
  std::vector<THote*> liste;
  liste.swap(Liste);
  for (THote* h : liste) SupprimerHote(h);
}

bool TTableHote::PourChaqueAvoirHote(const THote* Hote, void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Hote && AvoirsDeHote(*b, *Hote, Param, Fonction, Contexte);
}

TFactureAvoir* TTableHote::AvoirOuvert(const THote* Hote, int I) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Hote ? AvoirOuvertDeHote(*b, *Hote, I) : nullptr;
}

int TTableHote::NombreAvoirsOuverts(const THote* Hote) const {
  int n = 0;
  while (AvoirOuvert(Hote, n)) ++n;
  return n;
}

void TTableHote::Verifier() {
  TKOVABase* b = KOVABaseProprietaire(this);
  TInterfacePatience* p = FichePatience();
  // Every guest present when the check starts, by Id: deleting one or
  // adding "-sans nom-" does not disturb the walk.
  std::vector<int32_t> ids;
  for (const TKOVAArticle* a : Articles) ids.push_back(a->Id);
  for (int32_t id : ids) {
    if (p) p->AvancerJauge2(1);
    THote* h = ChercherParId(id);
    if (!h || !Rogner(h->Nom).empty()) continue;
    if (SupprimerHote(h)) continue;
    THote* sansNom = ChercherHote(NomSansNom, "", "", "");
    if (!sansNom) {
      std::unique_ptr<THote> n = NouvelHoteSansInsertion();
      n->Nom = NomSansNom;
      sansNom = AjouterHote(std::move(n));
    }
    if (sansNom && b) ChangerHoteDesVentes(*b, *h, *sansNom);
    SupprimerHote(h);
  }
}
