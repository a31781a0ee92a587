#include "model/TVA.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"

namespace {
const char* const ErreurLectureTVA = "WinTVA : Erreur de lecture";
const char* const ErreurEcritureTVA = "WinTVA : Erreur d'écriture";
const char* const ErreurLectureLien = "WinRelationCompteTVA : Erreur de lecture";
const char* const ErreurEcritureLien = "WinRelationCompteTVA : Erreur d'écriture";

int ComparerCode(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TTVA*>(A)->Code, static_cast<const TTVA*>(B)->Code);
}

int ComparerLienTVA(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TRelationCompteTVA*>(A)->IdTVA,
                               static_cast<const TRelationCompteTVA*>(B)->IdTVA);
}
int ComparerLienCompte(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TRelationCompteTVA*>(A)->IdCompte,
                               static_cast<const TRelationCompteTVA*>(B)->IdCompte);
}

TCompte* CompteDe(const TComposant* C, int32_t Id) {
  TKOVABase* b = KOVABaseProprietaire(C);
  return b ? b->TableCompte->ChercherParId(Id) : nullptr;
}

// Tariff components whose account carries the rate. Filled in with the
// tariff components (walking TKOVABase::ParcourirTarifs).
bool UtiliseeParTarif(TKOVABase&, int32_t) { return false; }
}  // namespace

// --- TTVA -----------------------------------------------------------------------------

TCompte* TTVA::Compte() const { return CompteDe(this, IdCompte); }
void TTVA::SetCompte(const TCompte* Valeur) { IdCompte = Valeur ? Valeur->Id : 0; }
TCompte* TTVA::CompteGeneral() const { return CompteDe(this, IdCompteGeneral); }
void TTVA::SetCompteGeneral(const TCompte* Valeur) { IdCompteGeneral = Valeur ? Valeur->Id : 0; }
void TTVA::TexteTaux(std::string& Texte) const { Texte = FormaterMontant(Taux); }

// --- TTableTVA ------------------------------------------------------------------------

TTableTVA::TTableTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerCode});
}

int64_t TTableTVA::TailleFlux() { return 8 + int64_t{TTVA::TailleEnregistrement} * Nombre(); }

bool TTableTVA::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TTVA>(*this, F, Nombre, TTVA::TailleEnregistrement, ErreurLectureTVA, true,
                                               flux_table::TRefus::Arreter, [](TFlux& Flux, TTVA& T) {
                                                 T.Id = Flux.LireInt32();
                                                 T.Code = Flux.LireChaine(10);
                                                 T.Sens = Flux.LireOctet();
                                                 T.Libelle = Flux.LireChaine(50);
                                                 T.Taux = Flux.LireInt32();
                                                 T.IdCompteGeneral = Flux.LireInt32();
                                                 T.IdCompte = Flux.LireInt32();
                                               });
}

bool TTableTVA::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TTVA>(*this, F, ErreurEcritureTVA, true, [](TFlux& Flux, TTVA& T) {
    Flux.EcrireInt32(T.Id);
    Flux.EcrireChaine(T.Code, 10);
    Flux.EcrireOctet(T.Sens);
    Flux.EcrireChaine(T.Libelle, 50);
    Flux.EcrireInt32(T.Taux);
    Flux.EcrireInt32(T.IdCompteGeneral);
    Flux.EcrireInt32(T.IdCompte);
  });
}

TTVA* TTableTVA::AjouterTVA() {
  auto* t = new TTVA(this);
  if (TKOVABase* b = KOVABaseProprietaire(this)) t->SetCompteGeneral(b->TableCompte->ChercherParNumero("445"));
  if (!Ajouter(true, t)) {
    delete t;
    return nullptr;
  }
  return t;
}

uint8_t TTableTVA::ChangerCode(const std::string& Code, TTVA* TVA) {
  const std::string code = Rogner(Code);
  if (!TVA || code.empty()) return 0;
  const std::string ancien = TVA->Code;
  if (!Extraire(TVA)) return 0;
  TVA->Code = Couper(code, TTVA::LongueurCode);
  if (AjouterAvecId(TVA)) return 1;
  TVA->Code = ancien;
  AjouterAvecId(TVA);
  return 0;
}

bool TTableTVA::EstUtilisee(const TTVA* TVA) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !TVA) return false;
  if (UtiliseeParTarif(*b, TVA->Id)) return true;
  for (TKOVAArticle* a : b->TableCompte->Articles)
    if (b->TableRelationCompteTVA->IdTVADuCompte(static_cast<TCompte*>(a)) == TVA->Id) return true;
  return false;
}

bool TTableTVA::SupprimerSiInutilisee(TTVA*& TVA) {
  if (!TVA || EstUtilisee(TVA)) return false;
  return Supprimer(TVA);
}

bool TTableTVA::SupprimerNonUtilisees() {
  bool supprime = false;
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* t = static_cast<TTVA*>(a);
    if (SupprimerSiInutilisee(t)) supprime = true;
  }
  return supprime;
}

void TTableTVA::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  Combo.Ajouter("Aucune");
  for (TKOVAArticle* a : Tri(0)->Articles) {
    const auto* t = static_cast<TTVA*>(a);
    std::string taux;
    t->TexteTaux(taux);
    Combo.Ajouter(t->Code + "-" + t->Libelle + "-" + taux + "%");
  }
}

namespace {
struct TTVADefaut {
  const char* Code;
  const char* Libelle;
  int32_t Taux;
  const char* Compte;
};

void CreerTVA(TTableTVA& Table, uint8_t Sens, const TTVADefaut (&Liste)[5]) {
  TKOVABase* b = KOVABaseProprietaire(&Table);
  for (const TTVADefaut& d : Liste) {
    auto* t = new TTVA(&Table);
    t->Code = d.Code;
    t->Sens = Sens;
    t->Libelle = CP(d.Libelle);
    t->Taux = d.Taux;
    if (b) {
      t->SetCompte(b->TableCompte->ChercherParNumero(d.Compte));
      t->SetCompteGeneral(b->TableCompte->ChercherParNumero("445"));
    }
    if (!Table.Ajouter(true, t)) delete t;
  }
}
}  // namespace

void TTableTVA::CreerTVAParDefaut() {
  CreerTVAVentesParDefaut();
  CreerTVAAchatsParDefaut();
}

void TTableTVA::CreerTVAVentesParDefaut() {
  static const TTVADefaut ventes[5] = {{"V0", "Ventes exonérées de TVA", 0, "445711"},
                                       {"V1", "Ventes taux normal", 2000, "445712"},
                                       {"V2", "Ventes taux réduit", 1000, "445713"},
                                       {"V3", "Ventes taux réduit", 550, "445714"},
                                       {"V4", "Ventes taux réduit", 210, "445715"}};
  CreerTVA(*this, 0, ventes);
}

void TTableTVA::CreerTVAAchatsParDefaut() {
  static const TTVADefaut achats[5] = {{"A0", "Achats exonérés de TVA", 0, "445611"},
                                       {"A1", "TVA déductibles achats taux normal", 2000, "445612"},
                                       {"A2", "TVA déductibles achats taux réduit", 1000, "445613"},
                                       {"A3", "TVA déductibles achats taux réduit", 550, "445614"},
                                       {"A4", "TVA déductibles achats taux réduit", 210, "445615"}};
  CreerTVA(*this, 1, achats);
}

// --- TTableRelationCompteTVA ---------------------------------------------------------------

TTableRelationCompteTVA::TTableRelationCompteTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerLienTVA, ComparerLienCompte});
  AjouterIndex(true, {ComparerLienCompte, ComparerLienTVA});
}

int64_t TTableRelationCompteTVA::TailleFlux() {
  return 8 + int64_t{TRelationCompteTVA::TailleEnregistrement} * Nombre();
}

bool TTableRelationCompteTVA::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TRelationCompteTVA>(*this, F, Nombre, TRelationCompteTVA::TailleEnregistrement,
                                                             ErreurLectureLien, true, flux_table::TRefus::Arreter,
                                                             [](TFlux& Flux, TRelationCompteTVA& L) {
                                                               L.Id = Flux.LireInt32();
                                                               L.IdTVA = Flux.LireInt32();
                                                               L.IdCompte = Flux.LireInt32();
                                                             });
}

bool TTableRelationCompteTVA::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TRelationCompteTVA>(*this, F, ErreurEcritureLien, true,
                                                               [](TFlux& Flux, TRelationCompteTVA& L) {
                                                                 Flux.EcrireInt32(L.Id);
                                                                 Flux.EcrireInt32(L.IdTVA);
                                                                 Flux.EcrireInt32(L.IdCompte);
                                                               });
}

TRelationCompteTVA* TTableRelationCompteTVA::ChercherParCompte(const TCompte* Compte) const {
  if (!Compte) return nullptr;
  TRelationCompteTVA cle(nullptr);
  cle.IdCompte = Compte->Id;
  cle.IdTVA = 0;
  const TObjetTri* t = Tri(1);
  const int p = t->ChercherPosition(&cle);
  if (p < 0 || p >= static_cast<int>(t->Articles.size())) return nullptr;
  auto* l = static_cast<TRelationCompteTVA*>(t->Articles[static_cast<size_t>(p)]);
  return l->IdCompte == Compte->Id ? l : nullptr;
}

int32_t TTableRelationCompteTVA::IdTVADuCompte(const TCompte* Compte) const {
  const TRelationCompteTVA* l = ChercherParCompte(Compte);
  return l ? l->IdTVA : 0;
}

void TTableRelationCompteTVA::SetIdTVADuCompte(const TCompte* Compte, int32_t IdTVA) {
  if (!Compte) return;
  if (TRelationCompteTVA* l = ChercherParCompte(Compte)) {
    if (IdTVA <= 0) {
      SupprimerLien(l);
    } else {
      l->IdTVA = IdTVA;
      Reindexer(l);
    }
  } else if (IdTVA > 0) {
    AjouterLien(Compte->Id, IdTVA);
  }
}

TRelationCompteTVA* TTableRelationCompteTVA::AjouterLien(int32_t IdCompte, int32_t IdTVA) {
  auto* l = new TRelationCompteTVA(this);
  l->IdCompte = IdCompte;
  l->IdTVA = IdTVA;
  if (!Ajouter(true, l)) {
    delete l;
    return nullptr;
  }
  return l;
}

void TTableRelationCompteTVA::CreerLiensParDefaut() {
  static const struct {
    const char* Compte;
    int32_t IdTVA;
  } liens[] = {{"6071", 6},  {"606101", 7}, {"606103", 7}, {"6072", 7},  {"6073", 8},  {"606102", 9}, {"606104", 9},
               {"6074", 9},  {"6075", 10},  {"70131", 1},  {"70611", 1}, {"70711", 1}, {"70612", 2},  {"70132", 2},
               {"70712", 2}, {"70133", 3},  {"70613", 3},  {"70713", 3}, {"70134", 4}, {"70614", 4},  {"70714", 4},
               {"70135", 5}, {"70615", 5},  {"70715", 5},  {"4473", 2}};
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (const auto& l : liens)
    if (TCompte* c = b->TableCompte->ChercherParNumero(l.Compte)) AjouterLien(c->Id, l.IdTVA);
}
