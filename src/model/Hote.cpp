#include "model/Hote.h"

#include <algorithm>
#include <cstdlib>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Courrier.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "model/Ressource.h"

namespace {
const char* const ErreurLecture = "WinHote : Erreur de lecture";
const char* const ErreurEcriture = "WinHote : Erreur d'écriture";

const THote& H(const TKOVAArticle* A) { return *static_cast<const THote*>(A); }

int ComparerChamp(const TKOVAArticle* A, const TKOVAArticle* B, std::string THote::*Champ) {
  return ComparerSansCasse(H(A).*Champ, H(B).*Champ);
}

// --- what the sales, payments and credit notes answer about a guest ---------------------
// Each is answered by its table once that table is built; until then no
// sale, payment or credit note names a guest.

// Fonction(Contexte, sale, Param) for each sale of the guest
// (TTableVente.PourChaqueDeHote) until it answers True.
bool VentesDeHote(TKOVABase&, const THote&, void*, TFonctionParcours, void*) { return false; }
// A payment whose payer is the guest.
bool PaiementDeHote(const TKOVABase&, int32_t) { return false; }
// The sales of one guest given to another (the sale table's change of guest).
void ChangerHoteDesVentes(TKOVABase&, THote&, THote&) {}
// Fonction(Contexte, credit note, Param) for each credit note of the
// guest's sales until it answers True.
bool AvoirsDeHote(const TKOVABase&, const THote&, void*, TFonctionParcours, void*) { return false; }
// The i-th credit note of the guest's sales that is validated and not
// attached to an invoice.
TFactureAvoir* AvoirOuvertDeHote(const TKOVABase&, const THote&, int) { return nullptr; }

// The guest fields of the letters.
const bool LecteurInstalle = (InstallerLecteurRubriqueHote(ValeurRubriqueHoteDe), true);

// The guest record in the layout of the file's version.
void LireHote(TFlux& F, THote& G, bool Avant4990, bool Avant5000) {
  TOctetsLus& o = G.OctetsLus;
  G.Id = F.LireInt32();
  G.Code = o.Lire(F, 0, THote::LongueurCode);
  G.Nom = o.Lire(F, 1, THote::LongueurNom);
  G.Prenom = o.Lire(F, 2, THote::LongueurNom);
  G.Adresse1 = o.Lire(F, 3, THote::LongueurAdresse);
  G.Adresse2 = o.Lire(F, 4, THote::LongueurAdresse);
  G.IdPays = F.LireInt32();
  G.IdVille = F.LireInt32();
  G.IdProvenance = F.LireInt32();
  G.IdSociete = F.LireInt32();
  if (Avant5000) F.Sauter(4);
  if (!Avant4990) G.IdCompte = F.LireInt32();
  G.CodePostal = o.Lire(F, 5, THote::LongueurCodePostal);
  G.IndexCivilite = F.LireOctet();
  G.Tel1 = o.Lire(F, 6, THote::LongueurTel);
  G.Tel2 = o.Lire(F, 7, THote::LongueurTel);
  if (Avant5000) F.Sauter(5);
  G.NumeroCB = o.Lire(F, 8, THote::LongueurTexte);
  G.Mail = o.Lire(F, 9, THote::LongueurTexte);
  if (Avant5000) F.Sauter(21);
  G.Commentaire = o.Lire(F, 10, THote::LongueurTexte);
}

void EcrireHote(TFlux& F, const THote& G) {
  const TOctetsLus& o = G.OctetsLus;
  F.EcrireInt32(G.Id);
  o.Ecrire(F, 0, G.Code, THote::LongueurCode);
  o.Ecrire(F, 1, G.Nom, THote::LongueurNom);
  o.Ecrire(F, 2, G.Prenom, THote::LongueurNom);
  o.Ecrire(F, 3, G.Adresse1, THote::LongueurAdresse);
  o.Ecrire(F, 4, G.Adresse2, THote::LongueurAdresse);
  F.EcrireInt32(G.IdPays);
  F.EcrireInt32(G.IdVille);
  F.EcrireInt32(G.IdProvenance);
  F.EcrireInt32(G.IdSociete);
  F.EcrireInt32(G.IdCompte);
  o.Ecrire(F, 5, G.CodePostal, THote::LongueurCodePostal);
  F.EcrireOctet(G.IndexCivilite);
  o.Ecrire(F, 6, G.Tel1, THote::LongueurTel);
  o.Ecrire(F, 7, G.Tel2, THote::LongueurTel);
  o.Ecrire(F, 8, G.NumeroCB, THote::LongueurTexte);
  o.Ecrire(F, 9, G.Mail, THote::LongueurTexte);
  o.Ecrire(F, 10, G.Commentaire, THote::LongueurTexte);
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

void THote::SetVille(const TVille* Item) { IdVille = Item ? Item->Id : 0; }
void THote::SetPays(const TPays* Item) { IdPays = Item ? Item->Id : 0; }
void THote::SetProvenance(const TProvenance* Item) { IdProvenance = Item ? Item->Id : 0; }
void THote::SetSociete(const TSociete* Item) { IdSociete = Item ? Item->Id : 0; }
void THote::SetCompteClient(const TCompte* Item) { IdCompte = Item ? Item->Id : 0; }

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
  Nom = Couper(FormaterNomPropre(Nom), LongueurNom);
  Prenom = Couper(FormaterNomPropre(Prenom), LongueurNom);
  // The names are the alphabetical key.
  if (TTableArticle* t = TableProprietaire(); t && t->ArticleParId(Id) == this) t->Replacer(this);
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
  (void)LecteurInstalle;
  auto champ = [](std::string THote::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerChamp(A, B, Champ); };
  };
  AjouterIndex(
      false, {champ(&THote::Nom), champ(&THote::Prenom), champ(&THote::Adresse1), champ(&THote::Adresse2), ComparerId});
  AjouterIndex(false, {champ(&THote::Code)});
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTableHote::TailleFlux() { return 8 + int64_t{THote::TailleEnregistrement} * Nombre(); }

bool TTableHote::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  const bool avant4990 = VersionLueAnterieure(this, 4, 9, 9, 0);
  const bool avant5000 = VersionLueAnterieure(this, 5, 0, 0, 0);
  const int taille = avant4990   ? THote::TailleEnregistrement4990
                     : avant5000 ? THote::TailleEnregistrement4999
                                 : THote::TailleEnregistrement;
  int32_t compteClients = 0;
  if (const TKOVABase* b = KOVABaseProprietaire(this); b && avant4990)
    if (const TCompte* c = b->TableCompte->CompteClients()) compteClients = c->Id;
  return flux_table::LireEnregistrements<THote>(*this, F, Nombre, taille, ErreurLecture, true,
                                                flux_table::TRefus::Arreter, [=](TFlux& Flux, THote& G) {
                                                  LireHote(Flux, G, avant4990, avant5000);
                                                  // Those files had no customer account per guest.
                                                  if (avant4990) G.IdCompte = compteClients;
                                                });
}

bool TTableHote::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<THote>(*this, F, ErreurEcriture, true, EcrireHote);
}

// --- TTableHote: codes and new guests -----------------------------------------------------------------------

THote* TTableHote::ChercherParCode(const std::string& Code) const {
  const auto& v = Tri(IndexCode)->Articles;
  auto p = std::lower_bound(v.begin(), v.end(), Code, [](const TKOVAArticle* a, const std::string& c) {
    return ComparerSansCasse(H(a).Code, c) < 0;
  });
  return p != v.end() && ComparerSansCasse(H(*p).Code, Code) == 0 ? static_cast<THote*>(*p) : nullptr;
}

std::string TTableHote::CodeSuivant(TJour Jour) const {
  const std::string annee = CompleterZeros(std::to_string(std::abs(AnneeDe(Jour)) % 10000), 4).substr(2, 2);
  const std::string jour = CompleterZeros(std::to_string(JourDansAnnee(Jour)), 3);
  // The sequence after the run of taken ones (a sequence beyond 999 takes
  // as many digits as it needs).
  for (int64_t n = 1;; ++n) {
    const std::string code = annee + jour + CompleterZeros(std::to_string(n), 3);
    if (!ChercherParCode(code)) return code;
  }
}

std::unique_ptr<THote> TTableHote::NouvelHoteSansInsertion() {
  auto h = std::make_unique<THote>(this);
  h->Code = CodeSuivant(Aujourdhui());
  if (const TKOVABase* b = KOVABaseProprietaire(this))
    if (const TCompte* c = b->TableCompte->CompteClients()) h->IdCompte = c->Id;
  return h;
}

THote* TTableHote::NouvelHote() { return AjouterHote(NouvelHoteSansInsertion()); }

THote* TTableHote::AjouterHote(std::unique_ptr<THote> Hote) {
  if (!Hote) return nullptr;
  THote* p = Hote.get();
  if (!Ajouter(true, p)) return nullptr;
  Hote.release();
  return p;
}

THote* TTableHote::CreerHote(const std::string& Nom, const std::string& Code, int32_t Id) {
  std::unique_ptr<THote> h = NouvelHoteSansInsertion();
  h->Nom = Couper(Nom, THote::LongueurNom);
  if (!Code.empty()) h->Code = Couper(Code, THote::LongueurCode);
  if (Id <= 0) return AjouterHote(std::move(h));
  h->Id = Id;
  THote* p = h.get();
  if (!AjouterAvecId(p) || ArticleParId(Id) != p) return nullptr;
  h.release();
  return p;
}

void TTableHote::ChangerCle(THote* Hote, std::string THote::*Champ, const std::string& Texte, size_t Longueur) {
  if (!Hote) return;
  const std::string t = Couper(Texte, Longueur);
  if (Hote->*Champ == t) return;
  Hote->*Champ = t;
  if (ArticleParId(Hote->Id) == Hote) Replacer(Hote);
}

void TTableHote::SetNom(THote* Hote, const std::string& Texte) {
  ChangerCle(Hote, &THote::Nom, Texte, THote::LongueurNom);
}
void TTableHote::SetPrenom(THote* Hote, const std::string& Texte) {
  ChangerCle(Hote, &THote::Prenom, Texte, THote::LongueurNom);
}
void TTableHote::SetAdresse1(THote* Hote, const std::string& Texte) {
  ChangerCle(Hote, &THote::Adresse1, Texte, THote::LongueurAdresse);
}
void TTableHote::SetAdresse2(THote* Hote, const std::string& Texte) {
  ChangerCle(Hote, &THote::Adresse2, Texte, THote::LongueurAdresse);
}

void TTableHote::FixerCompteClient(THote* Hote, const TCompte* Compte) {
  if (Hote && Compte) Hote->IdCompte = Compte->Id;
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
  // An empty detail on either side matches any.
  auto compatible = [](const std::string& A, const std::string& B) {
    return A.empty() || B.empty() || ComparerSansCasse(A, B) == 0;
  };
  const auto& v = Tri(IndexAlphabetique)->Articles;
  for (size_t i = PlaceDuNom(*this, nom); i < v.size() && ComparerSansCasse(H(v[i]).Nom, nom) == 0; ++i) {
    const THote& h = H(v[i]);
    if (compatible(Prenom, h.Prenom) && compatible(Adresse1, h.Adresse1) && compatible(Adresse2, h.Adresse2))
      Resultat.AjouterAvecId(v[i]);
  }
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
