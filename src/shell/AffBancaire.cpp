#include "shell/AffBancaire.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"

namespace {

// The neutral answers: no bank account, no statement, nothing done.
TLiensListesBancaires Neutres() {
  TLiensListesBancaires L;
  L.ComptesBancaires = [](TKOVABase&) { return std::vector<TCompteBancaireListe>{}; };
  L.RelevesBancaires = [](TKOVABase&) { return std::vector<TReleveBancaireListe>{}; };
  L.RelevesTVA = [](TKOVABase&) { return std::vector<TReleveTVAListe>{}; };
  L.CompteBancaireCourant = [](TKOVABase&) -> TCompteBancaire* { return nullptr; };
  L.Selectionner = [](TKOVABase&, TListeBancaire, const std::vector<int32_t>&) {};
  L.ChangerNumeroCompteBancaire = [](TKOVABase&, int32_t, const std::string&) { return false; };
  L.RenommerCompteBancaire = [](TKOVABase&, int32_t, const std::string&) { return false; };
  L.FixerLibelle = [](TKOVABase&, TListeBancaire, int32_t, const std::string&) {};
  L.FixerCodeReleveTVA = [](TKOVABase&, int32_t, const std::string&) {};
  L.BasculerPointage = [](TKOVABase&, int32_t) {};
  L.Supprimer = [](TKOVABase&, TListeBancaire, int32_t) { return false; };
  L.SupprimerComptesBancairesNonUtilises = [](TKOVABase&) { return false; };
  L.AjouterCompteBancaire = [](TKOVABase&) -> TCompteBancaire* { return nullptr; };
  L.DebutReleveTVASuivant = [](TKOVABase& B) { return B.PremierJour(); };
  L.ReleveTVADeLaDate = [](TKOVABase&, TJour) {};
  L.DebutReleveBancaireSuivant = [](TKOVABase&) -> std::optional<TJour> { return std::nullopt; };
  L.ReleveBancaireDeLaDate = [](TKOVABase&, TJour) {};
  return L;
}

TLiensListesBancaires& EnVigueur() {
  static TLiensListesBancaires L = Neutres();
  return L;
}

int Signe(int C) { return C < 0 ? -1 : (C > 0 ? 1 : 0); }

template <class TLigne>
int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TJour a = static_cast<const TLigne*>(A)->Debut, b = static_cast<const TLigne*>(B)->Debut;
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

const TLiensListesBancaires& LiensListesBancaires() { return EnVigueur(); }

TLiensListesBancairesTemporaires::TLiensListesBancairesTemporaires(const TLiensListesBancaires& Liens)
    : Avant(EnVigueur()) {
  TLiensListesBancaires& L = EnVigueur();
  auto Prendre = [](auto& Cible, const auto& Source) {
    if (Source) Cible = Source;
  };
  Prendre(L.ComptesBancaires, Liens.ComptesBancaires);
  Prendre(L.RelevesBancaires, Liens.RelevesBancaires);
  Prendre(L.RelevesTVA, Liens.RelevesTVA);
  Prendre(L.CompteBancaireCourant, Liens.CompteBancaireCourant);
  Prendre(L.Selectionner, Liens.Selectionner);
  Prendre(L.ChangerNumeroCompteBancaire, Liens.ChangerNumeroCompteBancaire);
  Prendre(L.RenommerCompteBancaire, Liens.RenommerCompteBancaire);
  Prendre(L.FixerLibelle, Liens.FixerLibelle);
  Prendre(L.FixerCodeReleveTVA, Liens.FixerCodeReleveTVA);
  Prendre(L.BasculerPointage, Liens.BasculerPointage);
  Prendre(L.Supprimer, Liens.Supprimer);
  Prendre(L.SupprimerComptesBancairesNonUtilises, Liens.SupprimerComptesBancairesNonUtilises);
  Prendre(L.AjouterCompteBancaire, Liens.AjouterCompteBancaire);
  Prendre(L.DebutReleveTVASuivant, Liens.DebutReleveTVASuivant);
  Prendre(L.ReleveTVADeLaDate, Liens.ReleveTVADeLaDate);
  Prendre(L.DebutReleveBancaireSuivant, Liens.DebutReleveBancaireSuivant);
  Prendre(L.ReleveBancaireDeLaDate, Liens.ReleveBancaireDeLaDate);
}

TLiensListesBancairesTemporaires::~TLiensListesBancairesTemporaires() { EnVigueur() = Avant; }

// --- bank accounts ------------------------------------------------------------------------------------

namespace {

std::optional<TCompteBancaireListe> CompteStocke(int32_t Id) {
  TKOVABase* B = BaseReferences();
  if (!B) return std::nullopt;
  for (TCompteBancaireListe& C : LiensListesBancaires().ComptesBancaires(*B))
    if (C.IdCompteBancaire == Id) return std::move(C);
  return std::nullopt;
}

}  // namespace

std::string TAffCompteBancaire::GetCode() const {
  const auto C = CompteStocke(IdCompteBancaire);
  return C ? Couper(C->Numero, 10) : std::string();
}

std::string TAffCompteBancaire::GetLibelle() const {
  const auto C = CompteStocke(IdCompteBancaire);
  return C ? Couper(C->Nom, 50) : std::string();
}

TTableAffCompteBancaire::TTableAffCompteBancaire(TComposant* AOwner) : TTableAffReference(AOwner) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return Signe(static_cast<const TAffCompteBancaire*>(A)->CleTri.compare(
                     static_cast<const TAffCompteBancaire*>(B)->CleTri));
               }});
}

void TTableAffCompteBancaire::Remplir() {
  TKOVABase* B = BaseReferences();
  Remplir(B ? LiensListesBancaires().ComptesBancaires(*B) : std::vector<TCompteBancaireListe>{});
}

void TTableAffCompteBancaire::Remplir(const std::vector<TCompteBancaireListe>& Comptes) {
  Vider();
  for (const TCompteBancaireListe& C : Comptes) {
    auto L = std::make_unique<TAffCompteBancaire>(this);
    L->IdCompteBancaire = C.IdCompteBancaire;
    L->Utilise = C.Utilise ? 1 : 0;
    L->NumeroCompte = C.NumeroCompte;
    L->LibelleCompte = C.LibelleCompte;
    L->CodeJournal = C.CodeJournal;
    L->LibelleJournal = C.LibelleJournal;
    std::string Cle = MajusculesAZ(C.Numero);
    if (Cle.size() < 11) Cle.insert(0, 11 - Cle.size(), ' ');
    L->CleTri = std::move(Cle);
    AjouterLigne(std::move(L), C.Selectionne);
  }
}

// --- bank statements ----------------------------------------------------------------------------------

void TAffReleveBancaire::SetPointe(bool APointe) {
  if ((Pointe != 0) == APointe) return;
  Pointe = APointe ? 1 : 0;
  if (TKOVABase* B = BaseReferences()) LiensListesBancaires().BasculerPointage(*B, IdReleve);
}

TTableAffReleveBancaire::TTableAffReleveBancaire(TComposant* AOwner) : TTableAffReference(AOwner) {
  AjouterIndex(false, {ComparerDebut<TAffReleveBancaire>});
}

void TTableAffReleveBancaire::Remplir() {
  TKOVABase* B = BaseReferences();
  Remplir(B ? LiensListesBancaires().RelevesBancaires(*B) : std::vector<TReleveBancaireListe>{});
}

void TTableAffReleveBancaire::Remplir(const std::vector<TReleveBancaireListe>& Releves) {
  Vider();
  for (const TReleveBancaireListe& R : Releves) {
    auto L = std::make_unique<TAffReleveBancaire>(this);
    L->IdReleve = R.IdReleve;
    L->Fin = R.Fin;
    L->Debut = R.Debut;
    L->Pointe = R.Pointe ? 1 : 0;
    L->Utilise = R.Utilise ? 1 : 0;
    L->Libelle = Couper(R.Libelle, 50);
    AjouterLigne(std::move(L), R.Selectionne);
  }
}

// --- VAT statements -----------------------------------------------------------------------------------

void TAffReleveTVA::SetLibelle(const std::string& ALibelle) {
  Libelle = Couper(ALibelle, 50);
  if (TKOVABase* B = BaseReferences())
    LiensListesBancaires().FixerLibelle(*B, TListeBancaire::RelevesTVA, IdReleve, Libelle);
}

void TAffReleveTVA::SetCode(const std::string& ACode) {
  Code = Couper(ACode, 10);
  if (TKOVABase* B = BaseReferences()) LiensListesBancaires().FixerCodeReleveTVA(*B, IdReleve, Code);
}

TTableAffReleveTVA::TTableAffReleveTVA(TComposant* AOwner) : TTableAffReference(AOwner) {
  AjouterIndex(false, {ComparerDebut<TAffReleveTVA>});
}

void TTableAffReleveTVA::Remplir() {
  TKOVABase* B = BaseReferences();
  Remplir(B ? LiensListesBancaires().RelevesTVA(*B) : std::vector<TReleveTVAListe>{});
}

void TTableAffReleveTVA::Remplir(const std::vector<TReleveTVAListe>& Releves) {
  Vider();
  for (const TReleveTVAListe& R : Releves) {
    auto L = std::make_unique<TAffReleveTVA>(this);
    L->IdReleve = R.IdReleve;
    L->Fin = R.Fin;
    L->Debut = R.Debut;
    L->Libelle = Couper(R.Libelle, 50);
    L->Code = Couper(R.Code, 10);
    L->NonSupprimable = R.NonSupprimable ? 1 : 0;
    L->Drapeau = R.Drapeau;
    AjouterLigne(std::move(L), R.Selectionne);
  }
}
