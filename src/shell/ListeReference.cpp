#include "shell/ListeReference.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/ModeleExportICS.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"
#include "shell/AffBancaire.h"
#include "shell/AffCoffret.h"
#include "shell/AffReference.h"

const char* const MessagesNumeroCompte[4] = {
    "Le nombre de caractères composant le code d'un compte doit être supèrieur à 2.",
    "Les 2 premiers caratères du code d'un compte doivent être des chiffres.",
    "Le 1er caractère du code d'un compte doit être compris entre 1 et 8.",
    "Modification impossible.\r\nCe nom est déjà dans la liste.",
};

namespace {

using A = TActionColonne;
constexpr bool R = true;   // red when not in use
constexpr bool N = false;  // never red

const std::vector<TColonneListe>& ColonnesGenre(uint8_t Genre) {
  static const std::vector<TColonneListe> Genres[NombreGenresListe] = {
      // 0 payment natures
      {{nullptr, "", 32, 2, N, A::Image, TEnteteColonne::Information},
       {nullptr, "Libellé", 300, 0, R, A::Saisie},
       {nullptr, "Destination", 100, 0, R, A::Destination}},
      // 1 accounts
      {{"Compte", "code", 100, 1, R, A::Saisie},
       {"Compte", "libellé", 400, 0, R, A::Saisie},
       {"TVA", "code", 60, 0, N, A::Aucune},
       {"TVA", "taux", 80, 1, N, A::Aucune}},
      // 2 VAT rates
      {{"TVA", "code", 80, 1, R, A::Saisie},
       {"TVA", "libellé", 130, 0, N, A::Saisie},
       {"TVA", "taux", 80, 1, N, A::Taux},
       {"Compte à créditer", "code", 80, 0, N, A::CompteTVA},
       {"Compte à créditer", "libellé", 300, 0, N, A::CompteTVA}},
      // 3 seasons
      {{nullptr, "", 20, 2, N, A::Couleur, TEnteteColonne::Palette}, {nullptr, "Libellé", 300, 0, R, A::Saisie}},
      // 4 VAT statements
      {{nullptr, "Code", 70, 0, N, A::Saisie}, {nullptr, "Libellé", 240, 0, N, A::Saisie}},
      // 5 guest statuses
      {{nullptr, "Libellé", 400, 0, R, A::Saisie}},
      // 6 bank accounts
      {{"Compte bancaire", "code", 40, 1, R, A::Saisie},
       {"Compte bancaire", "libellé", 160, 0, R, A::Saisie},
       {"Compte du plan comptable", "code", 40, 0, R, A::Aucune},
       {"Compte du plan comptable", "libellé", 160, 0, R, A::Aucune},
       {"Journal", "code", 40, 0, R, A::Aucune},
       {"Journal", "libellé", 160, 0, R, A::Aucune}},
      // 7 bank statements
      {{nullptr, "Libellé", 400, 0, N, A::Saisie}},
      // 8 fiscal years
      {{nullptr, "Libellé", 270, 0, R, A::Modifier},
       {nullptr, "Début", 70, 1, R, A::Modifier},
       {nullptr, "Fin", 70, 1, R, A::Modifier}},
      // 9 currencies
      {{nullptr, "Symbole", 80, 0, R, A::Modifier}, {nullptr, "Libellé", 300, 0, R, A::Modifier}},
      // 10 stay-export models
      {{nullptr, "Libellé", 400, 0, N, A::Aucune}},
      // 11 accommodation kinds
      {{nullptr, "Libellé", 400, 0, N, A::Saisie}},
      // 12 person levels
      {{nullptr, "Nombre", 400, 0, R, A::Aucune}},
      // 13 gift boxes
      {{nullptr, "Libellé", 300, 0, N, A::Valider}, {nullptr, "Montant", 90, 1, N, A::Valider}},
  };
  return Genres[Genre < NombreGenresListe ? Genre : 0];
}

template <class T>
const T* Ligne(const TKOVAArticle* L) {
  return static_cast<const T*>(L);
}

// The first selected article of a stored table as its own class.
template <class T>
T* Premier(TTableArticle* Table) {
  return Table ? static_cast<T*>(Table->ArticleSelectionne(0)) : nullptr;
}

}  // namespace

TKOVABase* BaseListe() { return BaseCourante(); }

TListeReference::TListeReference(uint8_t AGenre) : Genre(AGenre) {
  switch (Genre) {
    case GenreNatures: TableAff = std::make_unique<TTableAffNature>(); break;
    case GenreComptes: TableAff = std::make_unique<TTableAffCompte>(); break;
    case GenreTVA: TableAff = std::make_unique<TTableAffTVA>(); break;
    case GenreSaisons: TableAff = std::make_unique<TTableAffSaison>(); break;
    case GenreStatuts: TableAff = std::make_unique<TTableAffStatutHote>(); break;
    case GenreExercices: TableAff = std::make_unique<TTableAffExercice>(); break;
    case GenreDevises: TableAff = std::make_unique<TTableAffDevise>(); break;
    case GenreCoffrets: TableAff = std::make_unique<TTableAffSelectionCoffret>(); break;
    case GenreRelevesTVA: TableAff = std::make_unique<TTableAffReleveTVA>(); break;
    case GenreComptesBancaires: TableAff = std::make_unique<TTableAffCompteBancaire>(); break;
    case GenreRelevesBancaires: TableAff = std::make_unique<TTableAffReleveBancaire>(); break;
    default: break;
  }
}

TListeReference::~TListeReference() = default;

TTableArticle* TListeReference::Table() const {
  if (TableAff) return TableAff.get();
  TKOVABase* B = BaseListe();
  if (!B) return nullptr;
  switch (Genre) {
    case GenreModelesICS: return B->TableModeleExportICS.get();
    case GenreGenresHebergement: return B->TableGenreHebergement.get();
    case GenreNiveaux: return B->TableTarifParPersonne.get();
    default: return nullptr;
  }
}

TTableArticle* TListeReference::TableStockee() const {
  TKOVABase* B = BaseListe();
  if (!B) return nullptr;
  switch (Genre) {
    case GenreNatures: return B->TableNaturePaiement.get();
    case GenreComptes: return B->TableCompte.get();
    case GenreTVA: return B->TableTVA.get();
    case GenreSaisons: return B->TableSaison.get();
    case GenreRelevesTVA: return B->TableReleveTVA.get();
    case GenreStatuts: return B->TableStatutHote.get();
    case GenreComptesBancaires: return B->TableCompteBancaire.get();
    case GenreRelevesBancaires: return B->TableReleveBancaire.get();
    case GenreExercices: return B->TableExercice.get();
    case GenreDevises: return B->TableDevise.get();
    case GenreModelesICS: return B->TableModeleExportICS.get();
    case GenreGenresHebergement: return B->TableGenreHebergement.get();
    case GenreNiveaux: return B->TableTarifParPersonne.get();
    default: return nullptr;
  }
}

// --- texts and shape ---------------------------------------------------------------------------------

std::string TListeReference::Caption() const {
  static const char* const Captions[NombreGenresListe] = {
      "Liste des natures paiement",
      "Liste des comptes",
      "Liste des TVA",
      "Liste des saisons",
      "Liste des relevés TVA",
      "Liste des statuts",
      "Liste des comptes bancaires",
      "Liste des relevés bancaires",
      "Liste des exercices comptables",
      "Liste des devises",
      "Liste des modéles d'exportation des séjours au format ICS",
      "Genre hébergement",
      "Nombre de personnes pour tarif par nuitée",
      "Liste des coffrets-cadeaux",
  };
  return Genre < NombreGenresListe ? Captions[Genre] : std::string();
}

std::string TListeReference::CaptionNonUtile() const {
  switch (Genre) {
    case GenreNatures: return "Supprimer les natures non utilisées (en rouge)";
    case GenreComptes:
    case GenreComptesBancaires: return "Supprimer les comptes non utilisés (en rouge)";
    case GenreTVA: return "Supprimer les TVA non utilisées (en rouge)";
    case GenreSaisons: return "Supprimer les saisons non utilisées (en rouge)";
    case GenreStatuts: return "Supprimer les statuts non utilisés (en rouge)";
    default: return "Supprimer les articles non utilisés (en rouge)";
  }
}

const std::vector<TColonneListe>& TListeReference::Colonnes() const { return ColonnesGenre(Genre); }

int TListeReference::LignesEntete() const {
  return Genre == GenreComptes || Genre == GenreTVA || Genre == GenreComptesBancaires ? 2 : 1;
}

bool TListeReference::BoutonNonUtileVisible() const {
  // The statements have none; the last four kinds have nothing for it to do.
  return Genre != GenreRelevesTVA && Genre != GenreRelevesBancaires && Genre < GenreModelesICS;
}

// --- rows ----------------------------------------------------------------------------------------------

void TListeReference::Remplir() {
  switch (Genre) {
    case GenreNatures: static_cast<TTableAffNature&>(*TableAff).Remplir(); break;
    case GenreComptes: static_cast<TTableAffCompte&>(*TableAff).RemplirClasse(); break;
    case GenreTVA: static_cast<TTableAffTVA&>(*TableAff).Remplir(); break;
    case GenreSaisons: static_cast<TTableAffSaison&>(*TableAff).Remplir(); break;
    case GenreStatuts: static_cast<TTableAffStatutHote&>(*TableAff).Remplir(); break;
    case GenreExercices: static_cast<TTableAffExercice&>(*TableAff).Remplir(); break;
    case GenreDevises: static_cast<TTableAffDevise&>(*TableAff).Remplir(); break;
    case GenreCoffrets: static_cast<TTableAffSelectionCoffret&>(*TableAff).Remplir(); break;
    case GenreRelevesTVA: static_cast<TTableAffReleveTVA&>(*TableAff).Remplir(); break;
    case GenreComptesBancaires: static_cast<TTableAffCompteBancaire&>(*TableAff).Remplir(); break;
    case GenreRelevesBancaires: static_cast<TTableAffReleveBancaire&>(*TableAff).Remplir(); break;
    default: break;
  }
}

std::string TListeReference::Texte(const TKOVAArticle* L, int Colonne) const {
  if (!L) return {};
  switch (Genre) {
    case GenreNatures: {
      const auto* n = Ligne<TAffNature>(L);
      if (Colonne == 1) return n->Nom;
      if (Colonne == 2) return n->Caisse ? "caisse" : "banque";
      return {};
    }
    case GenreComptes: {
      const auto* c = Ligne<TAffCompte>(L);
      switch (Colonne) {
        case 0: return c->Numero;
        case 1: return c->Libelle;
        case 2: return c->CodeTVA;
        case 3: return c->TexteTVA;
        default: return {};
      }
    }
    case GenreTVA: {
      const auto* t = Ligne<TAffTVA>(L);
      switch (Colonne) {
        case 0: return t->Code;
        case 1: return t->Libelle;
        case 2: return FormaterMontant(t->Taux) + "%";
        case 3: return t->GetCode();
        case 4: return t->GetLibelle();
        default: return {};
      }
    }
    case GenreSaisons: return Colonne == 1 ? Ligne<TAffSaison>(L)->Nom : std::string();
    case GenreRelevesTVA: {
      const auto* r = Ligne<TAffReleveTVA>(L);
      return Colonne == 0 ? r->Code : r->Libelle;
    }
    case GenreStatuts: return Ligne<TAffStatutHote>(L)->Nom;
    case GenreComptesBancaires: {
      const auto* c = Ligne<TAffCompteBancaire>(L);
      switch (Colonne) {
        case 0: return c->GetCode();
        case 1: return c->GetLibelle();
        case 2: return c->CodeCompte();
        case 3: return c->LibelleCompte();
        case 4: return c->CodeJournal();
        case 5: return c->LibelleJournal();
        default: return {};
      }
    }
    case GenreRelevesBancaires: return Ligne<TAffReleveBancaire>(L)->Libelle;
    case GenreExercices: {
      const auto* e = Ligne<TAffExercice>(L);
      if (Colonne == 0) return e->Libelle;
      return DateCourte(Colonne == 1 ? e->Debut : e->Fin);
    }
    case GenreDevises: {
      const auto* d = Ligne<TAffDevise>(L);
      return Colonne == 0 ? d->Symbole : d->Nom;
    }
    case GenreModelesICS: return Ligne<TModeleExportICS>(L)->Nom;
    case GenreGenresHebergement: return Ligne<TGenreHebergement>(L)->Nom;
    case GenreNiveaux: {
      const int32_t n = Ligne<TTarifParPersonne>(L)->Personnes;
      return std::to_string(n) + (n < 2 ? " personne " : " personnes");
    }
    case GenreCoffrets: {
      const auto* c = Ligne<TAffSelectionCoffret>(L);
      if (Colonne == 0) return c->Partenaire ? c->NomPartenaire : c->NomCoffret;
      return c->TexteMontant;
    }
    default: return {};
  }
}

bool TListeReference::EnRouge(const TKOVAArticle* L) const {
  if (!L) return false;
  switch (Genre) {
    case GenreNatures: return !Ligne<TAffNature>(L)->Utilisee;
    case GenreComptes: return !Ligne<TAffCompte>(L)->NonSupprimable;
    case GenreTVA: return !Ligne<TAffTVA>(L)->Utilisee;
    case GenreSaisons: return !Ligne<TAffSaison>(L)->AvecPeriodes;
    case GenreStatuts: return !Ligne<TAffStatutHote>(L)->Utilise;
    case GenreComptesBancaires: return !Ligne<TAffCompteBancaire>(L)->Utilise;
    case GenreExercices: return !Ligne<TAffExercice>(L)->Utilise;
    case GenreDevises: return !Ligne<TAffDevise>(L)->DeviseBase;
    case GenreNiveaux: {
      TKOVABase* B = BaseListe();
      return B && !B->TableTarifParPersonne->NiveauUtilise(Ligne<TTarifParPersonne>(L));
    }
    default: return false;
  }
}

TKOVAArticle* TListeReference::Article(const TKOVAArticle* L) const {
  if (!L) return nullptr;
  TTableArticle* T = TableStockee();
  if (!TableAff) return T && T->ArticleParId(L->Id) == L ? const_cast<TKOVAArticle*>(L) : nullptr;
  if (!T) return nullptr;
  int32_t Id = 0;
  switch (Genre) {
    case GenreNatures: Id = Ligne<TAffNature>(L)->IdArticle(); break;
    case GenreComptes: Id = Ligne<TAffCompte>(L)->IdArticle(); break;
    case GenreTVA: Id = Ligne<TAffTVA>(L)->IdArticle(); break;
    case GenreSaisons: Id = Ligne<TAffSaison>(L)->IdArticle(); break;
    case GenreRelevesTVA: Id = Ligne<TAffReleveTVA>(L)->IdArticle(); break;
    case GenreStatuts: Id = Ligne<TAffStatutHote>(L)->IdArticle(); break;
    case GenreComptesBancaires: Id = Ligne<TAffCompteBancaire>(L)->IdArticle(); break;
    case GenreRelevesBancaires: Id = Ligne<TAffReleveBancaire>(L)->IdArticle(); break;
    case GenreExercices: Id = Ligne<TAffExercice>(L)->IdArticle(); break;
    case GenreDevises: Id = Ligne<TAffDevise>(L)->IdArticle(); break;
    default: return nullptr;
  }
  return T->ArticleParId(Id);
}

TKOVAArticle* TListeReference::PremierSelectionne() const {
  TTableArticle* T = TableStockee();
  return T ? T->ArticleSelectionne(0) : nullptr;
}

void TListeReference::ReporterSelection() {
  TTableArticle* Aff = TableAff.get();
  if (!Aff) return;  // the grid shows the stored table: its selection is the grid's
  TKOVABase* B = BaseListe();
  if (Genre == GenreCoffrets) {
    auto& C = static_cast<TTableAffSelectionCoffret&>(*Aff);
    // A partner's heading cannot stay chosen.
    for (int i = C.NombreSelectionnes() - 1; i >= 0; --i)
      if (const TAffSelectionCoffret* L = C.LigneSelectionnee(i); L && L->Partenaire) C.Deselectionner(L->Id);
    if (B) SelectionnerCoffrets(*B, C.CoffretsSelectionnes());
    return;
  }
  TTableArticle* T = TableStockee();
  if (!T) return;
  T->ViderSelection();
  // The bank accounts, bank statements and fiscal years take the first
  // chosen row only.
  const bool Seul = Genre == GenreExercices || Genre == GenreComptesBancaires || Genre == GenreRelevesBancaires;
  for (int i = 0; i < Aff->NombreSelectionnes(); ++i) {
    // A row whose article is gone is passed over.
    if (TKOVAArticle* a = Article(Aff->ArticleSelectionne(i))) {
      T->Selectionner(a->Id);
      if (Seul) break;
    }
  }
}

// --- changes -----------------------------------------------------------------------------------------

void TListeReference::MarquerModifie() const {
  if (TKOVABase* B = BaseListe()) B->SetModifie(false);
}

bool TListeReference::ModifierTexte(const TKOVAArticle* L, int Colonne, const std::string& Texte) {
  TKOVABase* B = BaseListe();
  TKOVAArticle* a = Article(L);
  if (!B || !L) return false;
  const std::string Net = Rogner(Texte);
  bool Fait = false;
  switch (Genre) {
    case GenreNatures: {
      auto* n = static_cast<TNaturePaiement*>(a);
      if (Colonne != 1 || !n) return false;
      Fait = B->TableNaturePaiement->Renommer(n, Texte);
      if (!Fait) AfficherErreur(MessageModificationNom);
      break;
    }
    case GenreComptes: {
      auto* c = static_cast<TCompte*>(a);
      if (!c) return false;
      if (Colonne == 0) {
        const uint8_t r = B->TableCompte->ChangerNumero(c, Net);
        Fait = r == TTableCompte::NumeroAccepte;
        if (!Fait) AfficherErreur(MessagesNumeroCompte[r < 4 ? r : 3]);
      } else if (Colonne == 1) {
        Fait = B->TableCompte->ChangerLibelle(c, Texte);
        if (!Fait) AfficherErreur(MessageModificationNom);
      }
      break;
    }
    case GenreTVA: {
      auto* t = static_cast<TTVA*>(a);
      if (!t) return false;
      if (Colonne == 0) {
        Fait = B->TableTVA->ChangerCode(Texte, t) != 0;
        if (!Fait) AfficherErreur(MessageModificationNom);
      } else if (Colonne == 1) {
        t->Libelle = Couper(Texte, TTVA::LongueurLibelle);
        Fait = true;
      }
      break;
    }
    case GenreSaisons: {
      auto* s = static_cast<TSaison*>(a);
      if (Colonne != 1 || !s || Net.empty()) return false;
      Fait = static_cast<TTableAffSaison&>(*TableAff).Renommer(s, Texte);
      if (!Fait) AfficherErreur(MessageModificationNom);
      break;
    }
    case GenreStatuts: {
      if (Net.empty()) return false;
      auto* s = static_cast<TStatutHote*>(a);
      // A status gone meanwhile is refused as a name taken.
      Fait = s && B->TableStatutHote->RenommerStatut(s, Texte);
      if (!Fait) AfficherErreur(MessageModificationNom);
      break;
    }
    case GenreGenresHebergement: {
      auto* g = static_cast<TGenreHebergement*>(a);
      if (!g || Net.empty()) return false;
      Fait = B->TableGenreHebergement->Renommer(g, Texte);
      if (!Fait) AfficherErreur(MessageModificationNom);
      break;
    }
    case GenreRelevesTVA: {
      if (Net.empty()) return false;
      auto* r = const_cast<TAffReleveTVA*>(Ligne<TAffReleveTVA>(L));
      if (Colonne == 0)
        r->SetCode(Net);
      else
        r->SetLibelle(Net);
      Fait = true;
      break;
    }
    case GenreComptesBancaires: {
      auto* c = static_cast<TCompteBancaire*>(a);
      if (Colonne > 1 || !c) return false;
      Fait = Colonne == 0 ? B->TableCompteBancaire->ChangerNumero(c, Net) : B->TableCompteBancaire->Renommer(c, Texte);
      if (!Fait) AfficherErreur(MessageModificationNom);
      break;
    }
    case GenreRelevesBancaires: {
      auto* r = static_cast<TReleveBancaire*>(a);
      if (!r || Net.empty()) return false;
      r->Libelle = Couper(Texte, TReleveBancaire::LongueurLibelle);
      Fait = true;
      break;
    }
    default: return false;
  }
  if (Fait) MarquerModifie();
  return Fait;
}

bool TListeReference::BasculerDestination(const TKOVAArticle* L) {
  TKOVABase* B = BaseListe();
  auto* n = Genre == GenreNatures ? static_cast<TNaturePaiement*>(Article(L)) : nullptr;
  if (!B || !n) return false;
  // The destination is a key of the natures' second index (a name once per
  // destination).
  if (!B->TableNaturePaiement->ChangerCle(n, &TNaturePaiement::Caisse, uint8_t(n->Caisse ? 0 : 1))) {
    AfficherErreur(MessageModificationNom);
    return false;
  }
  MarquerModifie();
  return true;
}

bool TListeReference::FixerIcone(const TKOVAArticle* L, const std::string& Bmp) {
  auto* n = Genre == GenreNatures ? static_cast<TNaturePaiement*>(Article(L)) : nullptr;
  if (!n) return false;
  n->Icone = Bmp;
  MarquerModifie();
  return true;
}

bool TListeReference::FixerTaux(const TKOVAArticle* L, int32_t Taux) {
  auto* t = Genre == GenreTVA ? static_cast<TTVA*>(Article(L)) : nullptr;
  if (!t || t->Taux == Taux) return false;
  t->Taux = Taux;
  MarquerModifie();
  return true;
}

bool TListeReference::FixerCompteTVA(const TKOVAArticle* L, const TCompte* Compte) {
  auto* t = Genre == GenreTVA ? static_cast<TTVA*>(Article(L)) : nullptr;
  if (!t || !Compte) return false;
  t->SetCompte(Compte);
  MarquerModifie();
  return true;
}

bool TListeReference::FixerCouleur(const TKOVAArticle* L, int32_t Couleur) {
  if (Genre != GenreSaisons || !Article(L)) return false;
  static_cast<const TAffSaison*>(L)->SetCouleur(Couleur);
  MarquerModifie();
  return true;
}

std::string TListeReference::RefusSuppression(TKOVAArticle* a) const {
  TKOVABase* B = BaseListe();
  if (!B || !a) return {};
  bool Utilise = false;
  switch (Genre) {
    case GenreNatures: Utilise = B->TableNaturePaiement->EstUtilisee(static_cast<TNaturePaiement*>(a)); break;
    case GenreComptes:
      switch (B->TableCompte->EtatSuppression(static_cast<TCompte*>(a))) {
        case TTableCompte::SuppressionReserve: return "Suppression impossible. \r\nIl s'agit d'un compte par défaut.";
        case TTableCompte::SuppressionUtilise: return MessageSuppressionUtilise;
        case TTableCompte::SuppressionRegroupement:
          return "Suppression impossible. \r\nIl s'agit d'un compte de sous-classe.";
        default: return {};
      }
    case GenreTVA: Utilise = B->TableTVA->EstUtilisee(static_cast<TTVA*>(a)); break;
    case GenreSaisons: Utilise = static_cast<TSaison*>(a)->AvecPeriode(); break;
    case GenreRelevesTVA: Utilise = !B->TableReleveTVA->PeutSupprimerReleve(static_cast<TReleveTVA*>(a)); break;
    case GenreComptesBancaires: Utilise = B->TableCompteBancaire->EstUtilise(static_cast<TCompteBancaire*>(a)); break;
    case GenreRelevesBancaires: Utilise = static_cast<TReleveBancaire*>(a)->EstUtilise(); break;
    case GenreStatuts: Utilise = !B->TableStatutHote->PeutSupprimerStatut(static_cast<TStatutHote*>(a)); break;
    case GenreExercices: Utilise = static_cast<TExercice*>(a)->EstUtilise(); break;
    case GenreDevises: Utilise = a->Id == B->IdDevise; break;
    case GenreGenresHebergement:
      // A unit would be left with a kind that no longer exists.
      Utilise = B->TableGenreHebergement->EstUtilise(static_cast<TGenreHebergement*>(a));
      break;
    case GenreNiveaux: Utilise = B->TableTarifParPersonne->NiveauUtilise(static_cast<TTarifParPersonne*>(a)); break;
    default: break;
  }
  return Utilise ? MessageSuppressionUtilise : std::string();
}

bool TListeReference::SupprimerArticle() {
  TKOVABase* B = BaseListe();
  if (!B || Genre == GenreCoffrets) return false;
  // The bank accounts: the current one.
  TKOVAArticle* a = Genre == GenreComptesBancaires ? B->CompteBancaireCourant() : PremierSelectionne();
  if (!a) return false;
  if (const std::string Refus = RefusSuppression(a); !Refus.empty()) {
    AfficherInformation(Refus);
    return false;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return false;
  bool Fait = false;
  switch (Genre) {
    case GenreNatures: {
      auto* n = static_cast<TNaturePaiement*>(a);
      Fait = B->TableNaturePaiement->Supprimer(n);
      break;
    }
    case GenreComptes: {
      auto* c = static_cast<TCompte*>(a);
      Fait = B->TableCompte->SupprimerCompte(c);
      break;
    }
    case GenreTVA: {
      auto* t = static_cast<TTVA*>(a);
      Fait = B->TableTVA->SupprimerSiInutilisee(t);
      break;
    }
    case GenreSaisons: {
      auto* s = static_cast<TSaison*>(a);
      Fait = B->TableSaison->SupprimerSaison(s);
      break;
    }
    case GenreStatuts: {
      auto* s = static_cast<TStatutHote*>(a);
      Fait = B->TableStatutHote->SupprimerStatut(s);
      break;
    }
    case GenreRelevesTVA: {
      auto* r = static_cast<TReleveTVA*>(a);
      Fait = B->TableReleveTVA->SupprimerSiPossible(r);
      break;
    }
    case GenreComptesBancaires: {
      // With its statements, its account and its journal.
      auto* c = static_cast<TCompteBancaire*>(a);
      Fait = B->TableCompteBancaire->SupprimerCompteBancaire(c);
      break;
    }
    case GenreRelevesBancaires: {
      auto* r = static_cast<TReleveBancaire*>(a);
      Fait = B->TableReleveBancaire->SupprimerReleve(r);
      break;
    }
    case GenreExercices: {
      auto* e = static_cast<TExercice*>(a);
      Fait = B->TableExercice->SupprimerExercice(e);
      break;
    }
    case GenreDevises: {
      auto* d = static_cast<TDevise*>(a);
      Fait = B->TableDevise->SupprimerDevise(d);
      break;
    }
    case GenreModelesICS: Fait = B->TableModeleExportICS->Supprimer(a); break;
    case GenreGenresHebergement: {
      auto* g = static_cast<TGenreHebergement*>(a);
      Fait = B->TableGenreHebergement->SupprimerGenre(g);
      break;
    }
    case GenreNiveaux: {
      auto* n = static_cast<TTarifParPersonne*>(a);
      Fait = B->TableTarifParPersonne->SupprimerNiveau(n);
      break;
    }
    default: break;
  }
  if (Fait) MarquerModifie();
  return Fait;
}

bool TListeReference::SupprimerNonUtilises() {
  TKOVABase* B = BaseListe();
  if (!B || !BoutonNonUtileVisible()) return false;
  if (Genre == GenreExercices) {
    TTableInt Libres{false, nullptr};
    B->TableExercice->ListerNonUtilises(Libres);
    if (Libres.Nombre() == 0) {
      AfficherAvertissement("Suppression impossible.\r\nTous les articles de la liste sont utilisés");
      return false;
    }
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer les articles non utilisés ?")) return false;
  bool Fait = false;
  switch (Genre) {
    case GenreNatures: Fait = B->TableNaturePaiement->SupprimerNonUtilisees(); break;
    case GenreComptes: Fait = B->TableCompte->SupprimerNonUtilises(); break;
    case GenreTVA: Fait = B->TableTVA->SupprimerNonUtilisees(); break;
    case GenreSaisons: Fait = B->TableSaison->SupprimerSaisonsSansPeriode(); break;
    case GenreStatuts: {
      const int Avant = B->TableStatutHote->Nombre();
      B->TableStatutHote->SupprimerStatutsInutilises();
      Fait = B->TableStatutHote->Nombre() != Avant;
      break;
    }
    case GenreExercices: {
      TTableInt Libres{false, nullptr};
      B->TableExercice->ListerNonUtilises(Libres);
      for (int i = 0; i < Libres.Nombre(); ++i)
        if (TExercice* e = B->TableExercice->ChercherParId(Libres.Element(i)))
          Fait = B->TableExercice->SupprimerExercice(e) || Fait;
      break;
    }
    case GenreDevises: {
      const int Avant = B->TableDevise->Nombre();
      B->TableDevise->SupprimerNonUtilisees();
      Fait = B->TableDevise->Nombre() != Avant;
      break;
    }
    case GenreComptesBancaires: Fait = B->TableCompteBancaire->SupprimerNonUtilises(); break;
    default: break;
  }
  if (Fait) MarquerModifie();
  return Fait;
}

// --- the steps after the entry dialogs -------------------------------------------------------------

namespace {

// The new article made the only selected one of its table, or the refusal
// shown.
bool Creation(TTableArticle& Table, const TKOVAArticle* Nouveau) {
  if (!Nouveau) {
    AfficherErreur(MessageCreationNom);
    return false;
  }
  Table.SelectionnerSeul(Nouveau->Id);
  if (TKOVABase* B = BaseListe()) B->SetModifie(false);
  return true;
}

}  // namespace

bool TListeReference::CreerStatut(const std::string& Nom) {
  TKOVABase* B = BaseListe();
  return B && Creation(*B->TableStatutHote, B->TableStatutHote->AjouterStatut(Couper(Nom, TRessource::LongueurNom)));
}

bool TListeReference::CreerGenre(const std::string& Nom) {
  TKOVABase* B = BaseListe();
  return B && Creation(*B->TableGenreHebergement, B->TableGenreHebergement->AjouterGenre(Nom));
}

bool TListeReference::CreerDevise(const std::string& Symbole, const std::string& Nom) {
  TKOVABase* B = BaseListe();
  return B && Creation(*B->TableDevise, B->TableDevise->AjouterDevise(Couper(Nom, TDevise::LongueurNom),
                                                                      Couper(Symbole, TDevise::LongueurSymbole)));
}

bool TListeReference::CreerExercice(const std::string& Libelle, TJour Debut, TJour Fin) {
  TKOVABase* B = BaseListe();
  return B && Creation(*B->TableExercice,
                       B->TableExercice->AjouterExercice(Couper(Libelle, TExercice::LongueurLibelle), Debut, Fin));
}

bool TListeReference::ModifierExercice(const std::string& Libelle, TJour Debut, TJour Fin) {
  TKOVABase* B = BaseListe();
  TExercice* e = B && Genre == GenreExercices ? B->TableExercice->ExerciceSelectionneN(0) : nullptr;
  if (!e) return false;
  e->SetLibelle(Libelle);
  e->SetDebut(Debut);
  e->Fin = Fin;
  MarquerModifie();
  return true;
}

bool TListeReference::ModifierDevise(const std::string& Symbole, const std::string& Nom) {
  TKOVABase* B = BaseListe();
  TDevise* d = B && Genre == GenreDevises ? B->TableDevise->DeviseSelectionnee(0) : nullptr;
  if (!d) return false;
  d->Symbole = Couper(Symbole, TDevise::LongueurSymbole);
  d->SetNom(Nom);
  MarquerModifie();
  return true;
}

bool TListeReference::RenommerSelection(const std::string& Nom) {
  TKOVABase* B = BaseListe();
  if (!B) return false;
  bool Fait = false;
  if (Genre == GenreStatuts) {
    auto* s = Premier<TStatutHote>(B->TableStatutHote.get());
    if (!s) return false;
    Fait = B->TableStatutHote->RenommerStatut(s, Nom);
  } else if (Genre == GenreGenresHebergement) {
    auto* g = Premier<TGenreHebergement>(B->TableGenreHebergement.get());
    if (!g) return false;
    Fait = !Rogner(Nom).empty() && B->TableGenreHebergement->Renommer(g, Nom);
  } else {
    return false;
  }
  if (!Fait) {
    AfficherErreur(MessageModificationNom);
    return false;
  }
  MarquerModifie();
  return true;
}

void TListeReference::ProposerExercice(std::string& Libelle, TJour& Debut, TJour& Fin) const {
  TKOVABase* B = BaseListe();
  if (!B) return;
  const TTableExercice& T = *B->TableExercice;
  const TExercice* Dernier = T.Nombre() > 0 ? T.ExerciceTrie(T.Nombre() - 1) : nullptr;
  Debut = Dernier ? Dernier->Fin + 1 : PremierJourAnnee(B->AnneeCreation());
  Fin = DernierJourAnnee(AnneeDe(Debut));
  Libelle = Couper("Exercice " + std::to_string(AnneeDe(Debut)), TExercice::LongueurLibelle);
}

// --- bank accounts, bank statements, VAT statements ----------------------------------------------------

std::vector<TJour> JoursDesReleves(TJour Debut, TJour Fin, bool Trimestriels) {
  std::vector<TJour> Jours;
  const int Pas = Trimestriels ? 3 : 1;
  for (TJour J = Debut; J <= Fin;) {
    Jours.push_back(J);
    int Annee = AnneeDe(J), Mois = MoisDe(J);
    // The first month of the next period: quarters start in January,
    // April, July and October.
    Mois = (Mois - 1) / Pas * Pas + Pas + 1;
    if (Mois > 12) {
      Mois -= 12;
      ++Annee;
    }
    if (Annee > 9999) break;
    J = PremierJourMois(Annee, Mois);
  }
  return Jours;
}

bool TListeReference::CreerReleves(TJour Debut, TJour Fin) {
  TKOVABase* B = BaseListe();
  if (!B || Fin < Debut) return false;
  if (Genre == GenreRelevesTVA) {
    for (TJour J : JoursDesReleves(Debut, Fin, B->ReleveTVATrimestriel != 0)) B->TableReleveTVA->ReleveDeLaDate(J);
  } else if (Genre == GenreRelevesBancaires) {
    const TCompteBancaire* Compte = B->CompteBancaireDefaut();
    if (!Compte) return false;
    for (TJour J : JoursDesReleves(Debut, Fin, false)) B->TableReleveBancaire->ReleveDeLaDate(J, Compte);
  } else {
    return false;
  }
  MarquerModifie();
  return true;
}

bool TListeReference::RenommerReleveBancaire(const std::string& Libelle) {
  auto* r = Genre == GenreRelevesBancaires ? static_cast<TReleveBancaire*>(PremierSelectionne()) : nullptr;
  if (!r) return false;
  r->Libelle = Couper(Libelle, TReleveBancaire::LongueurLibelle);
  MarquerModifie();
  return true;
}
