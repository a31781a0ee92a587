/*
 * Serves the fourteen small reference lists of the open base through one table of descriptors, so
 * that a single set of methods handles them all and the differences sit in function pointers. Rows
 * go from the base to a display table through Remplir, and the grid reads them with Texte and
 * EnRouge. A change takes the opposite path: Article finds the stored article behind a row, the
 * model accepts or refuses, and a success ends in MarquerModifie. Two selections exist, the
 * display table's and the stored table's; ReporterSelection copies the first to the second and has
 * to run before a deletion or a change that works on the selected article. The changing methods do
 * not call Remplir, so the caller refills the rows afterwards.
 */
#include "shell/ListeReference.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/ModeleExportICS.h"
#include "model/NaturePaiement.h"
#include "model/NomPris.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"
#include "shell/AffBancaire.h"
#include "shell/AffCoffret.h"
#include "shell/AffReference.h"

// Indexed by the code that ChangerNumero returns, so the order of the texts has to follow the
// order of those codes. The last text also serves for a higher code that has no entry of its own.
const char* const MessagesNumeroCompte[4] = {
    "Le nombre de caractères composant le code d'un compte doit être supèrieur à 2.",
    "Les 2 premiers caratères du code d'un compte doivent être des chiffres.",
    "Le 1er caractère du code d'un compte doit être compris entre 1 et 8.",
    TexteNomPris(TRefusNom::Modification),
};

namespace {

using A = TActionColonne;
constexpr bool R = true;   // red when not in use
constexpr bool N = false;  // never red

// An unchecked downcast: L has to be a row of the table that the kind shows, of the very class
// named here. Each descriptor therefore names the row class of its own CreerAff, or the stored
// class when it has none.
template <class T>
const T* Ligne(const TKOVAArticle* L) {
  return static_cast<const T*>(L);
}

// The first selected article of a stored table as its own class.
template <class T>
T* Premier(TTableArticle* Table) {
  // A null table gives null, so callers need one test for both a missing table and an empty
  // result.
  return Table ? static_cast<T*>(Table->ArticleSelectionne(0)) : nullptr;
}

// A display table of that class, and its filling.
template <class TAff>
std::unique_ptr<TTableArticle> Creer() {
  // Returned as the base class, so one function pointer type fits the display tables of all kinds.
  return std::make_unique<TAff>();
}
template <class TAff>
void RemplirAff(TTableArticle& Aff) {
  // The cast holds because TableAff was made by the CreerAff of the same descriptor; a kind has to
  // name the same class in both fields.
  static_cast<TAff&>(Aff).Remplir();
}
// The stored article's Id of a display row of that class.
template <class TLigne>
int32_t IdDe(const TKOVAArticle* L) {
  // A display row has an Id of its own, used for the grid's selection; IdArticle() is the one to
  // look up in the stored table. Mixing the two would reach another article.
  return Ligne<TLigne>(L)->IdArticle();
}

// An empty text means that nothing opposes the deletion; the models that answer "may be deleted"
// instead of "is used" are negated by their callers.
std::string Utilise(bool EnUsage) { return EnUsage ? MessageSuppressionUtilise : std::string(); }

// A new name refused: a name taken.
bool Refuse() {
  // The constant false lets the call end a condition, as in "code refused && Refuse()": the
  // message is shown and the whole expression is false.
  AfficherErreur(MessageModificationNom);
  return false;
}
// The model's answer to a new name: a refusal it has not told is a name
// taken.
bool Accepte(TEcritureTexte R) { return R || (!R.RefusDit && Refuse()); }

// Also given to the kinds without a SupprimerNonUtilises, whose button stays hidden, so that the
// caption is never null.
constexpr const char* NonUtilisesParDefaut = "Supprimer les articles non utilisés (en rouge)";

// One kind of list: everything that differs from one kind to another.
struct TDescripteurGenre {
  const char* Caption;
  // The caption of the button that deletes the articles not in use (shown
  // only when the kind has SupprimerNonUtilises).
  const char* CaptionNonUtile;
  // The position in this vector is the column number that Texte and ModifierTexte receive.
  // Inserting or moving a column means renumbering the cases of both functions for that kind.
  std::vector<TColonneListe> Colonnes;
  // Two for the kinds whose columns have a group title as their first field, such as "Compte" over
  // "code" and "libellé"; one where that field is null.
  int LignesEntete = 1;
  // Only the first chosen row goes to the stored table.
  bool ChoixUnique = false;
  // The display table and its filling; without one the grid shows the
  // stored table.
  std::unique_ptr<TTableArticle> (*CreerAff)() = nullptr;
  // Required as soon as CreerAff is set: TListeReference::Remplir calls it without testing the
  // pointer.
  void (*Remplir)(TTableArticle& Aff) = nullptr;
  // The stored article's Id of a display row.
  int32_t (*IdArticle)(const TKOVAArticle* L) = nullptr;
  // The stored table of the base (none for the gift boxes).
  TTableArticle* (*Stockee)(TKOVABase& B) = nullptr;
  // Required for every kind, since TListeReference::Texte calls it without testing the pointer. A
  // column without text, such as an icon or a colour, answers an empty string.
  std::string (*Texte)(const TKOVAArticle* L, int Colonne) = nullptr;
  // The row's article is not in use (never red without).
  bool (*EnRouge)(const TKOVAArticle* L) = nullptr;
  // A text typed into a cell of the row L showing Article: true when the
  // base changed; the refusals show their message.
  bool (*ModifierTexte)(TKOVABase& B, TTableArticle* Aff, TKOVAArticle* Article, const TKOVAArticle* L, int Colonne,
                        const std::string& Texte) = nullptr;
  // The refusal of "Supprimer", empty when it would delete the article.
  std::string (*Refus)(TKOVABase& B, TKOVAArticle* Article) = nullptr;
  // The article "Supprimer" takes, when not the first selected one.
  TKOVAArticle* (*ASupprimer)(TKOVABase& B) = nullptr;
  // Called after Refus and the confirmation; true when the article was deleted, which is what
  // marks the base. Null for the gift boxes, which cannot be deleted from here.
  bool (*Supprimer)(TKOVABase& B, TKOVAArticle* Article) = nullptr;
  // Told instead of the question when nothing is left to delete.
  bool (*RienAEffacer)(TKOVABase& B) = nullptr;
  // Its presence is also what makes the button visible, through BoutonNonUtileVisible.
  bool (*SupprimerNonUtilises)(TKOVABase& B) = nullptr;
};

// The returned reference points into a static table, so callers may keep it, as well as the
// columns it holds, for as long as the program runs.
const TDescripteurGenre& Descripteur(uint8_t Genre) {
  // Built once, on the first call. The entries are found by position, so their order is the
  // numbering of the kinds and a new one goes at the end. The lambdas capture nothing, which lets
  // them convert to plain function pointers, and the designated fields have to follow the order in
  // which TDescripteurGenre declares them.
  static const TDescripteurGenre Genres[NombreGenresListe] = {
      // 0 payment natures
      {.Caption = "Liste des natures paiement",
       .CaptionNonUtile = "Supprimer les natures non utilisées (en rouge)",
       .Colonnes = {{nullptr, "", 32, 2, N, A::Image, TEnteteColonne::Information},
                    {nullptr, "Libellé", 300, 0, R, A::Saisie},
                    {nullptr, "Destination", 100, 0, R, A::Destination}},
       .CreerAff = Creer<TTableAffNature>,
       .Remplir = RemplirAff<TTableAffNature>,
       .IdArticle = IdDe<TAffNature>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableNaturePaiement.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         // Column 0 is the icon and has no text, so it reaches the empty return at the end.
         const auto* n = Ligne<TAffNature>(L);
         if (C == 1) return n->Nom;
         if (C == 2) return n->Caisse ? "caisse" : "banque";
         return {};
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffNature>(L)->Utilisee; },
       .ModifierTexte = [](TKOVABase& B, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int C,
                           const std::string& T) -> bool {
         auto* n = static_cast<TNaturePaiement*>(a);
         // Only the name is typed; the destination is switched by BasculerDestination. A null n
         // means that the row's article is no longer in the table.
         if (C != 1 || !n) return false;
         return Accepte(B.TableNaturePaiement->Renommer(n, T));
       },
       .Refus =
           [](TKOVABase& B, TKOVAArticle* a) {
             return Utilise(B.TableNaturePaiement->EstUtilisee(static_cast<TNaturePaiement*>(a)));
           },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TNaturePaiement*>(a);
         return B.TableNaturePaiement->Supprimer(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool { return B.TableNaturePaiement->SupprimerNonUtilisees(); }},
      // 1 accounts
      {.Caption = "Liste des comptes",
       .CaptionNonUtile = "Supprimer les comptes non utilisés (en rouge)",
       .Colonnes = {{"Compte", "code", 100, 1, R, A::Saisie},
                    {"Compte", "libellé", 400, 0, R, A::Saisie},
                    {"TVA", "code", 60, 0, N, A::Aucune},
                    {"TVA", "taux", 80, 1, N, A::Aucune}},
       .LignesEntete = 2,
       .CreerAff = Creer<TTableAffCompte>,
       .Remplir = [](TTableArticle& Aff) { static_cast<TTableAffCompte&>(Aff).RemplirClasse(); },
       .IdArticle = IdDe<TAffCompte>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableCompte.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         const auto* c = Ligne<TAffCompte>(L);
         switch (C) {
           case 0: return c->Numero;
           case 1: return c->Libelle;
           case 2: return c->CodeTVA;
           case 3: return c->TexteTVA;
           default: return {};
         }
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffCompte>(L)->NonSupprimable; },
       .ModifierTexte = [](TKOVABase& B, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int C,
                           const std::string& T) -> bool {
         auto* c = static_cast<TCompte*>(a);
         if (!c) return false;
         if (C == 0) {
           // The number is trimmed before the model checks it, so " 512 " is submitted as "512";
           // the answer is a code rather than a TEcritureTexte, hence the separate handling below.
           const uint8_t r = B.TableCompte->ChangerNumero(c, Rogner(T));
           if (r == TTableCompte::NumeroAccepte) return true;
           // A number that is too long gets no message from here. Other refusals pick their text
           // by code, and a code of 4 or more takes entry 3, so the array is never read past its
           // end.
           if (r != TTableCompte::NumeroTropLong) AfficherErreur(MessagesNumeroCompte[r < 4 ? r : 3]);
           return false;
         }
         // The column is tested first, so the two VAT columns return false without reaching the
         // model or showing a message.
         return C == 1 && Accepte(B.TableCompte->ChangerLibelle(c, T));
       },
       .Refus = [](TKOVABase& B, TKOVAArticle* a) -> std::string {
         // Three states refuse, each with its own reason; any other state gives the empty text,
         // which lets the deletion go on to the confirmation. A new refusing state in the model
         // needs a case here, or it would pass as allowed.
         switch (B.TableCompte->EtatSuppression(static_cast<TCompte*>(a))) {
           case TTableCompte::SuppressionReserve:
             return "Suppression impossible. \r\nIl s'agit d'un compte par défaut.";
           case TTableCompte::SuppressionUtilise: return MessageSuppressionUtilise;
           case TTableCompte::SuppressionRegroupement:
             return "Suppression impossible. \r\nIl s'agit d'un compte de sous-classe.";
           default: return {};
         }
       },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TCompte*>(a);
         return B.TableCompte->SupprimerCompte(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool { return B.TableCompte->SupprimerNonUtilises(); }},
      // 2 VAT rates
      {.Caption = "Liste des TVA",
       .CaptionNonUtile = "Supprimer les TVA non utilisées (en rouge)",
       .Colonnes = {{"TVA", "code", 80, 1, R, A::Saisie},
                    {"TVA", "libellé", 130, 0, N, A::Saisie},
                    {"TVA", "taux", 80, 1, N, A::Taux},
                    {"Compte à créditer", "code", 80, 0, N, A::CompteTVA},
                    {"Compte à créditer", "libellé", 300, 0, N, A::CompteTVA}},
       .LignesEntete = 2,
       .CreerAff = Creer<TTableAffTVA>,
       .Remplir = RemplirAff<TTableAffTVA>,
       .IdArticle = IdDe<TAffTVA>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableTVA.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         // Columns 3 and 4 describe the account to credit, not the rate itself, and come from
         // methods of the row rather than from its fields.
         const auto* t = Ligne<TAffTVA>(L);
         switch (C) {
           case 0: return t->Code;
           case 1: return t->Libelle;
           case 2: return FormaterMontant(t->Taux) + "%";
           case 3: return t->GetCode();
           case 4: return t->GetLibelle();
           default: return {};
         }
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffTVA>(L)->Utilisee; },
       .ModifierTexte = [](TKOVABase& B, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int C,
                           const std::string& T) -> bool {
         auto* t = static_cast<TTVA*>(a);
         if (!t) return false;
         if (C == 0) {
           const uint8_t r = B.TableTVA->ChangerCode(T, t);
           // Only CodeRefuse brings up the name-taken message; any other code that is not
           // CodeAccepte gives false without one from here.
           return r == TTableTVA::CodeAccepte || (r == TTableTVA::CodeRefuse && Refuse());
         }
         // The rate and the account columns never get here with success: they are changed by
         // FixerTaux and FixerCompteTVA. A label refused by the model returns false without a
         // message from here, as Accepte is not involved.
         return C == 1 && B.TableTVA->ChangerLibelle(t, T);
       },
       .Refus = [](TKOVABase& B, TKOVAArticle* a) { return Utilise(B.TableTVA->EstUtilisee(static_cast<TTVA*>(a))); },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TTVA*>(a);
         return B.TableTVA->SupprimerSiInutilisee(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool { return B.TableTVA->SupprimerNonUtilisees(); }},
      // 3 seasons
      {.Caption = "Liste des saisons",
       .CaptionNonUtile = "Supprimer les saisons non utilisées (en rouge)",
       .Colonnes = {{nullptr, "", 20, 2, N, A::Couleur, TEnteteColonne::Palette},
                    {nullptr, "Libellé", 300, 0, R, A::Saisie}},
       .CreerAff = Creer<TTableAffSaison>,
       .Remplir = RemplirAff<TTableAffSaison>,
       .IdArticle = IdDe<TAffSaison>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableSaison.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         // Column 0 shows the colour, which has no text.
         return C == 1 ? Ligne<TAffSaison>(L)->Nom : std::string();
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffSaison>(L)->AvecPeriodes; },
       .ModifierTexte = [](TKOVABase&, TTableArticle* Aff, TKOVAArticle* a, const TKOVAArticle*, int C,
                           const std::string& T) -> bool {
         auto* s = static_cast<TSaison*>(a);
         // A blank name is dropped without any message, so an emptied cell leaves the season as it
         // was.
         if (C != 1 || !s || Rogner(T).empty()) return false;
         // The renaming goes through the display table, not through TableSaison, so this kind has
         // to keep its CreerAff: Aff is dereferenced without a test. The text is passed as typed,
         // the trimmed copy having served only for the blank test.
         return Accepte(static_cast<TTableAffSaison&>(*Aff).Renommer(s, T));
       },
       .Refus = [](TKOVABase&, TKOVAArticle* a) { return Utilise(static_cast<TSaison*>(a)->AvecPeriode()); },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TSaison*>(a);
         return B.TableSaison->SupprimerSaison(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool { return B.TableSaison->SupprimerSaisonsSansPeriode(); }},
      // 4 VAT statements
      {.Caption = "Liste des relevés TVA",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Code", 70, 0, N, A::Saisie}, {nullptr, "Libellé", 240, 0, N, A::Saisie}},
       .CreerAff = Creer<TTableAffReleveTVA>,
       .Remplir = RemplirAff<TTableAffReleveTVA>,
       .IdArticle = IdDe<TAffReleveTVA>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableReleveTVA.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         const auto* r = Ligne<TAffReleveTVA>(L);
         return C == 0 ? r->Code : r->Libelle;
       },
       .ModifierTexte = [](TKOVABase&, TTableArticle*, TKOVAArticle*, const TKOVAArticle* L, int C,
                           const std::string& T) -> bool {
         // Both setters receive the trimmed text, and a blank one is dropped without a message.
         const std::string Net = Rogner(T);
         if (Net.empty()) return false;
         // This kind writes through the display row and ignores the stored article, so the row has
         // to be alive and still tied to its statement. The const_cast only removes the const that
         // the common signature puts on L.
         auto* r = const_cast<TAffReleveTVA*>(Ligne<TAffReleveTVA>(L));
         return C == 0 ? r->SetCode(Net) : r->SetLibelle(Net);
       },
       .Refus =
           [](TKOVABase& B, TKOVAArticle* a) {
             // PeutSupprimerReleve answers "may be deleted" while Utilise expects "is used", hence
             // the negation.
             return Utilise(!B.TableReleveTVA->PeutSupprimerReleve(static_cast<TReleveTVA*>(a)));
           },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TReleveTVA*>(a);
         return B.TableReleveTVA->SupprimerSiPossible(x);
       }},
      // 5 guest statuses
      {.Caption = "Liste des statuts",
       .CaptionNonUtile = "Supprimer les statuts non utilisés (en rouge)",
       .Colonnes = {{nullptr, "Libellé", 400, 0, R, A::Saisie}},
       .CreerAff = Creer<TTableAffStatutHote>,
       .Remplir = RemplirAff<TTableAffStatutHote>,
       .IdArticle = IdDe<TAffStatutHote>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableStatutHote.get(); },
       .Texte = [](const TKOVAArticle* L, int) -> std::string { return Ligne<TAffStatutHote>(L)->Nom; },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffStatutHote>(L)->Utilise; },
       .ModifierTexte = [](TKOVABase& B, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int,
                           const std::string& T) -> bool {
         // Tested before the status itself, so a blank text stays silent even when the status is
         // gone.
         if (Rogner(T).empty()) return false;
         auto* s = static_cast<TStatutHote*>(a);
         // A status gone meanwhile is refused as a name taken.
         return s ? Accepte(B.TableStatutHote->RenommerStatut(s, T)) : Refuse();
       },
       .Refus =
           [](TKOVABase& B, TKOVAArticle* a) {
             // Negated for the same reason as the VAT statements: the model answers whether the
             // deletion is possible.
             return Utilise(!B.TableStatutHote->PeutSupprimerStatut(static_cast<TStatutHote*>(a)));
           },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TStatutHote*>(a);
         return B.TableStatutHote->SupprimerStatut(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool {
         // The change is detected by comparing counts: 6 before and 4 after answers true, 6 and 6
         // answers false and leaves the base unmarked. The first count therefore has to be taken
         // before the call.
         const int Avant = B.TableStatutHote->Nombre();
         B.TableStatutHote->SupprimerStatutsInutilises();
         return B.TableStatutHote->Nombre() != Avant;
       }},
      // 6 bank accounts
      {.Caption = "Liste des comptes bancaires",
       .CaptionNonUtile = "Supprimer les comptes non utilisés (en rouge)",
       .Colonnes = {{"Compte bancaire", "code", 40, 1, R, A::Saisie},
                    {"Compte bancaire", "libellé", 160, 0, R, A::Saisie},
                    {"Compte du plan comptable", "code", 40, 0, R, A::Aucune},
                    {"Compte du plan comptable", "libellé", 160, 0, R, A::Aucune},
                    {"Journal", "code", 40, 0, R, A::Aucune},
                    {"Journal", "libellé", 160, 0, R, A::Aucune}},
       .LignesEntete = 2,
       .ChoixUnique = true,
       .CreerAff = Creer<TTableAffCompteBancaire>,
       .Remplir = RemplirAff<TTableAffCompteBancaire>,
       .IdArticle = IdDe<TAffCompteBancaire>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableCompteBancaire.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         const auto* c = Ligne<TAffCompteBancaire>(L);
         switch (C) {
           case 0: return c->GetCode();
           case 1: return c->GetLibelle();
           case 2: return c->CodeCompte();
           case 3: return c->LibelleCompte();
           case 4: return c->CodeJournal();
           case 5: return c->LibelleJournal();
           default: return {};
         }
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffCompteBancaire>(L)->Utilise; },
       .ModifierTexte = [](TKOVABase& B, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int C,
                           const std::string& T) -> bool {
         auto* c = static_cast<TCompteBancaire*>(a);
         // Columns 2 to 5 show the linked account and journal and are not typed here; both come
         // from other articles than the bank account.
         if (C > 1 || !c) return false;
         // The code is trimmed but the label is passed as typed. Both calls give the same type of
         // answer, so one Accepte decides on the message.
         return Accepte(C == 0 ? B.TableCompteBancaire->ChangerNumero(c, Rogner(T))
                               : B.TableCompteBancaire->Renommer(c, T));
       },
       .Refus =
           [](TKOVABase& B, TKOVAArticle* a) {
             return Utilise(B.TableCompteBancaire->EstUtilise(static_cast<TCompteBancaire*>(a)));
           },
       // The current one.
       .ASupprimer = [](TKOVABase& B) -> TKOVAArticle* { return B.CompteBancaireCourant(); },
       // With its statements, its account and its journal.
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         // SupprimerArticle passes the current account found by ASupprimer, which need not be the
         // row selected in the grid.
         auto* x = static_cast<TCompteBancaire*>(a);
         return B.TableCompteBancaire->SupprimerCompteBancaire(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool { return B.TableCompteBancaire->SupprimerNonUtilises(); }},
      // 7 bank statements
      {.Caption = "Liste des relevés bancaires",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Libellé", 400, 0, N, A::Saisie}},
       .ChoixUnique = true,
       .CreerAff = Creer<TTableAffReleveBancaire>,
       .Remplir = RemplirAff<TTableAffReleveBancaire>,
       .IdArticle = IdDe<TAffReleveBancaire>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableReleveBancaire.get(); },
       .Texte = [](const TKOVAArticle* L, int) -> std::string { return Ligne<TAffReleveBancaire>(L)->Libelle; },
       .ModifierTexte = [](TKOVABase&, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int,
                           const std::string& T) -> bool {
         auto* r = static_cast<TReleveBancaire*>(a);
         // The tests run from left to right: a missing statement or a blank text stops before
         // SetLibelle. The label is set as typed, and a refusal shows no message from here.
         return r && !Rogner(T).empty() && r->SetLibelle(T);
       },
       .Refus = [](TKOVABase&, TKOVAArticle* a) { return Utilise(static_cast<TReleveBancaire*>(a)->EstUtilise()); },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TReleveBancaire*>(a);
         return B.TableReleveBancaire->SupprimerReleve(x);
       }},
      // 8 fiscal years
      {.Caption = "Liste des exercices comptables",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Libellé", 270, 0, R, A::Modifier},
                    {nullptr, "Début", 70, 1, R, A::Modifier},
                    {nullptr, "Fin", 70, 1, R, A::Modifier}},
       .ChoixUnique = true,
       .CreerAff = Creer<TTableAffExercice>,
       .Remplir = RemplirAff<TTableAffExercice>,
       .IdArticle = IdDe<TAffExercice>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableExercice.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         const auto* e = Ligne<TAffExercice>(L);
         // The two dates share one branch: column 1 gives the start and the remaining column the
         // end.
         return C == 0 ? e->Libelle : DateCourte(C == 1 ? e->Debut : e->Fin);
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffExercice>(L)->Utilise; },
       .Refus = [](TKOVABase&, TKOVAArticle* a) { return Utilise(static_cast<TExercice*>(a)->EstUtilise()); },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TExercice*>(a);
         return B.TableExercice->SupprimerExercice(x);
       },
       .RienAEffacer = [](TKOVABase& B) -> bool {
         // The list receives the Ids of the years not in use. None found means that
         // SupprimerNonUtilises would have nothing to do, so the user gets a warning instead of a
         // question.
         TTableInt Libres{false, nullptr};
         B.TableExercice->ListerNonUtilises(Libres);
         return Libres.Nombre() == 0;
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool {
         // The Ids are gathered first and the deletions follow, so the table is not changed while
         // it is being searched. Each year is looked up again by Id, and one that is no longer
         // found is passed over.
         TTableInt Libres{false, nullptr};
         B.TableExercice->ListerNonUtilises(Libres);
         // Becomes true with the first successful deletion and stays so. In the loop the deletion
         // stands to the left of "|| Fait" on purpose: with the operands swapped, the first
         // success would short-circuit the others and only one year would go.
         bool Fait = false;
         for (int i = 0; i < Libres.Nombre(); ++i)
           if (TExercice* e = B.TableExercice->ChercherParId(Libres.Element(i)))
             Fait = B.TableExercice->SupprimerExercice(e) || Fait;
         return Fait;
       }},
      // 9 currencies
      {.Caption = "Liste des devises",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Symbole", 80, 0, R, A::Modifier}, {nullptr, "Libellé", 300, 0, R, A::Modifier}},
       .CreerAff = Creer<TTableAffDevise>,
       .Remplir = RemplirAff<TTableAffDevise>,
       .IdArticle = IdDe<TAffDevise>,
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableDevise.get(); },
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         const auto* d = Ligne<TAffDevise>(L);
         // Both columns are changed together by ModifierDevise, which is why this kind has no
         // ModifierTexte.
         return C == 0 ? d->Symbole : d->Nom;
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool { return !Ligne<TAffDevise>(L)->DeviseBase; },
       .Refus = [](TKOVABase& B, TKOVAArticle* a) { return Utilise(a->Id == B.IdDevise); },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TDevise*>(a);
         return B.TableDevise->SupprimerDevise(x);
       },
       .SupprimerNonUtilises = [](TKOVABase& B) -> bool {
         // Same comparison of counts as for the guest statuses: going from 5 to 2 marks the base,
         // staying at 5 does not.
         const int Avant = B.TableDevise->Nombre();
         B.TableDevise->SupprimerNonUtilisees();
         return B.TableDevise->Nombre() != Avant;
       }},
      // 10 stay-export models
      {.Caption = "Liste des modéles d'exportation des séjours au format ICS",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Libellé", 400, 0, N, A::Aucune}},
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableModeleExportICS.get(); },
       .Texte = [](const TKOVAArticle* L, int) -> std::string { return Ligne<TModeleExportICS>(L)->Nom; },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool { return B.TableModeleExportICS->Supprimer(a); }},
      // 11 accommodation kinds
      {.Caption = "Genre hébergement",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Libellé", 400, 0, N, A::Saisie}},
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableGenreHebergement.get(); },
       .Texte = [](const TKOVAArticle* L, int) -> std::string { return Ligne<TGenreHebergement>(L)->Nom; },
       .ModifierTexte = [](TKOVABase& B, TTableArticle*, TKOVAArticle* a, const TKOVAArticle*, int,
                           const std::string& T) -> bool {
         auto* g = static_cast<TGenreHebergement*>(a);
         // Typed into a cell, a blank name is dropped silently and the old one stays.
         if (!g || Rogner(T).empty()) return false;
         return Accepte(B.TableGenreHebergement->Renommer(g, T));
       },
       // A unit would be left with a kind that no longer exists.
       .Refus =
           [](TKOVABase& B, TKOVAArticle* a) {
             return Utilise(B.TableGenreHebergement->EstUtilise(static_cast<TGenreHebergement*>(a)));
           },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TGenreHebergement*>(a);
         return B.TableGenreHebergement->SupprimerGenre(x);
       }},
      // 12 person levels
      {.Caption = "Nombre de personnes pour tarif par nuitée",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Nombre", 400, 0, R, A::Aucune}},
       .Stockee = [](TKOVABase& B) -> TTableArticle* { return B.TableTarifParPersonne.get(); },
       .Texte = [](const TKOVAArticle* L, int) -> std::string {
         // 0 and 1 take the singular: 1 gives "1 personne " and 2 gives "2 personnes". The space
         // ending the singular makes both endings ten characters long.
         const int32_t n = Ligne<TTarifParPersonne>(L)->Personnes();
         return std::to_string(n) + (n < 2 ? " personne " : " personnes");
       },
       .EnRouge = [](const TKOVAArticle* L) -> bool {
         // The common signature passes only the row, so the open base is fetched here; with no
         // base the row is not red.
         TKOVABase* B = BaseCourante();
         return B && !B->TableTarifParPersonne->NiveauUtilise(Ligne<TTarifParPersonne>(L));
       },
       .Refus =
           [](TKOVABase& B, TKOVAArticle* a) -> std::string {
             // Two reasons can refuse. Current use is tested first, so its message is the one
             // shown when both hold; the validated invoices are looked at only for a level that is
             // otherwise free.
             auto* n = static_cast<TTarifParPersonne*>(a);
             if (B.TableTarifParPersonne->NiveauUtilise(n)) return MessageSuppressionUtilise;
             // Without it, a night of a validated invoice would take another level.
             return B.TableTarifParPersonne->NiveauSurFactureValidee(n) ? MessageNiveauSurFactureValidee
                                                                        : std::string();
           },
       .Supprimer = [](TKOVABase& B, TKOVAArticle* a) -> bool {
         auto* x = static_cast<TTarifParPersonne*>(a);
         return B.TableTarifParPersonne->SupprimerNiveau(x);
       }},
      // 13 gift boxes
      {.Caption = "Liste des coffrets-cadeaux",
       .CaptionNonUtile = NonUtilisesParDefaut,
       .Colonnes = {{nullptr, "Libellé", 300, 0, N, A::Valider}, {nullptr, "Montant", 90, 1, N, A::Valider}},
       .CreerAff = Creer<TTableAffSelectionCoffret>,
       .Remplir = RemplirAff<TTableAffSelectionCoffret>,
       .Texte = [](const TKOVAArticle* L, int C) -> std::string {
         // A row is either a partner's heading or one of the boxes, and Partenaire tells which
         // name to show. This kind has no Stockee and no IdArticle, so Article answers null for
         // its rows and nothing can be edited or deleted through them.
         const auto* c = Ligne<TAffSelectionCoffret>(L);
         if (C == 0) return c->Partenaire ? c->NomPartenaire : c->NomCoffret;
         return c->TexteMontant;
       }},
  };
  // A kind out of range reads as kind 0 rather than past the end of the table. Colonnes and
  // LignesEntete rely on this, while the methods that change the base test Genre themselves.
  return Genres[Genre < NombreGenresListe ? Genre : 0];
}

}  // namespace

// TableAff stays null for a kind out of range and for kinds 10, 11 and 12, which show their stored
// table directly. Nothing is filled here: the rows come with Remplir.
TListeReference::TListeReference(uint8_t AGenre) : Genre(AGenre) {
  if (Genre < NombreGenresListe && Descripteur(Genre).CreerAff) TableAff = Descripteur(Genre).CreerAff();
}

TListeReference::~TListeReference() = default;

// The pointer is not the caller's to release: it belongs to this object or to the open base. It
// can be null, for instance for kind 11 when no base is open.
TTableArticle* TListeReference::Table() const {
  if (TableAff) return TableAff.get();
  return TableStockee();
}

// Asked of the current base on each call rather than kept, so a base closed or replaced meanwhile
// leaves no stale pointer here. Null without a base, for a kind out of range and for the gift
// boxes.
TTableArticle* TListeReference::TableStockee() const {
  TKOVABase* B = BaseCourante();
  if (!B || Genre >= NombreGenresListe || !Descripteur(Genre).Stockee) return nullptr;
  return Descripteur(Genre).Stockee(*B);
}

namespace {

// The table whose selection is the editor's choice.
TTableArticle* TableDuChoix(const TListeReference& L) {
  // The gift boxes have a stored selection although their descriptor has no Stockee. Naming their
  // table only here lets the choice be saved and given back without opening the boxes to the
  // editing and deleting methods.
  if (L.Genre != GenreCoffrets) return L.TableStockee();
  TKOVABase* B = BaseCourante();
  return B ? B->TableCoffretCadeau.get() : nullptr;
}

}  // namespace

// A copy of the selected Ids in their order, taken when the editor opens and handed to RendreChoix
// when it is cancelled. Ids are kept rather than pointers because an article can be deleted in
// between. Empty when there is no table.
std::vector<int32_t> TListeReference::Choix() const {
  std::vector<int32_t> Ids;
  if (const TTableArticle* T = TableDuChoix(*this))
    for (int i = 0; i < T->NombreSelectionnes(); ++i) Ids.push_back(T->IdSelectionne(i));
  return Ids;
}

void TListeReference::RendreChoix(const std::vector<int32_t>& Ids) const {
  TTableArticle* T = TableDuChoix(*this);
  if (!T) return;
  // Cleared first, so that articles selected or created since do not stay chosen. Then the Ids
  // that still exist are selected again in their order: from 4, 7 and 9 with 7 deleted meanwhile,
  // 4 and 9 come back.
  T->ViderSelection();
  for (int32_t Id : Ids)
    if (T->IdExiste(Id)) T->Selectionner(Id);
}

// --- texts and shape ---------------------------------------------------------------------------------

std::string TListeReference::Caption() const {
  // Tested here because Descripteur would answer with the caption of kind 0 for a kind out of
  // range.
  return Genre < NombreGenresListe ? Descripteur(Genre).Caption : std::string();
}

std::string TListeReference::CaptionNonUtile() const {
  return Genre < NombreGenresListe ? Descripteur(Genre).CaptionNonUtile : NonUtilisesParDefaut;
}

// No range test: a kind out of range gets the columns of kind 0. The reference stays valid after
// this object is gone, as the columns belong to the static table.
const std::vector<TColonneListe>& TListeReference::Colonnes() const { return Descripteur(Genre).Colonnes; }

int TListeReference::LignesEntete() const { return Descripteur(Genre).LignesEntete; }

// SupprimerNonUtilises uses this same answer as its guard, so a hidden button and a refused call
// always go together.
bool TListeReference::BoutonNonUtileVisible() const {
  // The statements have none; the last kinds have nothing for it to do.
  return Genre < NombreGenresListe && Descripteur(Genre).SupprimerNonUtilises;
}

// --- rows ----------------------------------------------------------------------------------------------

void TListeReference::Remplir() {
  // Without a display table the grid reads the stored rows themselves, which have nothing to be
  // refreshed from. A non-null TableAff also proves that Genre is in range, since the constructor
  // tested it.
  if (TableAff) Descripteur(Genre).Remplir(*TableAff);
}

std::string TListeReference::Texte(const TKOVAArticle* L, int Colonne) const {
  // A null row gives an empty text, so a cell beyond the last row can be asked for.
  if (!L || Genre >= NombreGenresListe) return {};
  return Descripteur(Genre).Texte(L, Colonne);
}

bool TListeReference::EnRouge(const TKOVAArticle* L) const {
  if (!L || Genre >= NombreGenresListe) return false;
  const TDescripteurGenre& D = Descripteur(Genre);
  // Kinds 4, 7, 10, 11 and 13 have no such test, and their rows are never red.
  return D.EnRouge && D.EnRouge(L);
}

// The way back from a row of the grid to the article in the base. Null means that there is nothing
// to change, and callers test for it rather than for a missing base or a wrong kind.
TKOVAArticle* TListeReference::Article(const TKOVAArticle* L) const {
  if (!L) return nullptr;
  TTableArticle* T = TableStockee();
  // Here the row is the stored article. It is accepted only when its Id leads back to the very
  // same object, which rejects an Id that now belongs to another one. L has to be a live object
  // all the same, since its Id is read first.
  if (!TableAff) return T && T->ArticleParId(L->Id) == L ? const_cast<TKOVAArticle*>(L) : nullptr;
  if (!T || !Descripteur(Genre).IdArticle) return nullptr;
  // Looked up by the Id that the row keeps of its article, not by the row's own Id; a row shown
  // since before a deletion finds nothing.
  return T->ArticleParId(Descripteur(Genre).IdArticle(L));
}

// Reads the stored table's selection, not the grid's. For a kind with a display table, a row
// clicked in the grid counts only once ReporterSelection has copied it.
TKOVAArticle* TListeReference::PremierSelectionne() const {
  TTableArticle* T = TableStockee();
  return T ? T->ArticleSelectionne(0) : nullptr;
}

void TListeReference::ReporterSelection() {
  TTableArticle* Aff = TableAff.get();
  if (!Aff) return;  // the grid shows the stored table: its selection is the grid's
  TKOVABase* B = BaseCourante();
  if (Genre == GenreCoffrets) {
    // The loop goes from the last selected row to the first because deselecting one moves the
    // following ones down. With rows 0, 1 and 2 selected and 1 a heading, row 2 takes its place
    // but has been seen already; going upward would skip it.
    auto& C = static_cast<TTableAffSelectionCoffret&>(*Aff);
    // A partner's heading cannot stay chosen.
    for (int i = C.NombreSelectionnes() - 1; i >= 0; --i)
      if (const TAffSelectionCoffret* L = C.LigneSelectionnee(i); L && L->Partenaire) C.Deselectionner(L->Id);
    // Done after the headings are out of the selection, so only real boxes reach the base.
    if (B) SelectionnerCoffrets(*B, C.CoffretsSelectionnes());
    return;
  }
  TTableArticle* T = TableStockee();
  if (!T) return;
  // Emptied first, so the stored selection ends up as the grid's and nothing else; it stays empty
  // when no selected row has an article left.
  T->ViderSelection();
  // The bank accounts, bank statements and fiscal years take the first
  // chosen row only.
  const bool Seul = Descripteur(Genre).ChoixUnique;
  for (int i = 0; i < Aff->NombreSelectionnes(); ++i) {
    // A row whose article is gone is passed over.
    if (TKOVAArticle* a = Article(Aff->ArticleSelectionne(i))) {
      // The loop stops after the first article found, not after the first row. For a single-choice
      // kind with the rows A, B and C selected and the article of A gone, B is the one chosen.
      T->Selectionner(a->Id);
      if (Seul) break;
    }
  }
}

// --- changes -----------------------------------------------------------------------------------------

void TListeReference::MarquerModifie() const {
  // Called once the model has taken a change, never before, so that a refused entry leaves the
  // base unmarked. Creation, which stands outside the class, makes the same call itself. Does
  // nothing without an open base.
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

// Kinds without a text function, such as the fiscal years and the currencies, return false here
// and go through their own Modifier methods.
bool TListeReference::ModifierTexte(const TKOVAArticle* L, int Colonne, const std::string& Texte) {
  TKOVABase* B = BaseCourante();
  if (!B || !L || Genre >= NombreGenresListe || !Descripteur(Genre).ModifierTexte) return false;
  // Article(L) can be null when the article is gone, and it is passed on as it is: the function of
  // each kind has to deal with it. The statuses, for one, answer it with the name-taken message.
  const bool Fait = Descripteur(Genre).ModifierTexte(*B, TableAff.get(), Article(L), L, Colonne, Texte);
  if (Fait) MarquerModifie();
  return Fait;
}

bool TListeReference::BasculerDestination(const TKOVAArticle* L) {
  TKOVABase* B = BaseCourante();
  // The kind is tested before the cast, which would otherwise turn another kind's article into a
  // nature. A null L is covered too, Article answering null for it.
  auto* n = Genre == GenreNatures ? static_cast<TNaturePaiement*>(Article(L)) : nullptr;
  if (!B || !n) return false;
  // The destination is a key of the natures' second index (a name once per
  // destination).
  if (!B->TableNaturePaiement->ChangerCle(n, &TNaturePaiement::Caisse, uint8_t(n->Caisse ? 0 : 1))) {
    // Reached when the other destination already has this name. With "Chèque" present both as bank
    // and as till, neither of the two can be switched.
    AfficherErreur(MessageModificationNom);
    return false;
  }
  MarquerModifie();
  return true;
}

bool TListeReference::FixerIcone(const TKOVAArticle* L, const std::string& Bmp) {
  auto* n = Genre == GenreNatures ? static_cast<TNaturePaiement*>(Article(L)) : nullptr;
  // The icon already in place counts as no change, so choosing it again does not mark the base.
  // The field is written directly, without the ChangerCle that the destination needs.
  if (!n || n->Icone == Bmp) return false;
  n->Icone = Bmp;
  MarquerModifie();
  return true;
}

bool TListeReference::FixerTaux(const TKOVAArticle* L, int32_t Taux) {
  auto* t = Genre == GenreTVA ? static_cast<TTVA*>(Article(L)) : nullptr;
  // The same rate again returns false: setting 2000 over 2000 neither writes nor marks.
  if (!t || t->Taux() == Taux) return false;
  t->SetTaux(Taux);
  MarquerModifie();
  return true;
}

bool TListeReference::FixerCompteTVA(const TKOVAArticle* L, const TCompte* Compte) {
  auto* t = Genre == GenreTVA ? static_cast<TTVA*>(Article(L)) : nullptr;
  // A null Compte leaves the present account alone, so a selection without result can be passed
  // in. Unlike the rate, the same account set again counts as a change.
  if (!t || !Compte) return false;
  t->SetCompte(Compte);
  MarquerModifie();
  return true;
}

bool TListeReference::FixerCouleur(const TKOVAArticle* L, int32_t Couleur) {
  // The article is looked up only to make sure that the season still exists; the colour itself is
  // written through the row.
  if (Genre != GenreSaisons || !Article(L)) return false;
  // The cast relies on the kind tested above. L is const for the callers, which SetCouleur
  // accepts.
  static_cast<const TAffSaison*>(L)->SetCouleur(Couleur);
  MarquerModifie();
  return true;
}

// An empty answer has two meanings: the deletion is allowed, or there was nothing to ask, as for
// the export models, which have no Refus. It does not replace the tests that SupprimerArticle
// makes on the base and the article.
std::string TListeReference::RefusSuppression(TKOVAArticle* a) const {
  TKOVABase* B = BaseCourante();
  if (!B || !a || Genre >= NombreGenresListe || !Descripteur(Genre).Refus) return {};
  return Descripteur(Genre).Refus(*B, a);
}

bool TListeReference::SupprimerArticle() {
  TKOVABase* B = BaseCourante();
  if (!B || Genre >= NombreGenresListe || !Descripteur(Genre).Supprimer) return false;
  const TDescripteurGenre& D = Descripteur(Genre);
  // The bank accounts are the exception: the current account is taken, whatever is selected. The
  // other kinds take the first article selected in the stored table, so one call deletes one
  // article even when several are selected.
  TKOVAArticle* a = D.ASupprimer ? D.ASupprimer(*B) : PremierSelectionne();
  if (!a) return false;
  // The refusal comes before the question, so the user is not asked to confirm a deletion that
  // would then be turned down.
  if (const std::string Refus = RefusSuppression(a); !Refus.empty()) {
    AfficherInformation(Refus);
    return false;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return false;
  // The article may no longer exist after this call, so nothing below reads it.
  const bool Fait = D.Supprimer(*B, a);
  if (Fait) MarquerModifie();
  return Fait;
}

bool TListeReference::SupprimerNonUtilises() {
  TKOVABase* B = BaseCourante();
  if (!B || !BoutonNonUtileVisible()) return false;
  const TDescripteurGenre& D = Descripteur(Genre);
  // Only the fiscal years have this test. For the other kinds the question is asked even when
  // every article is in use, and the model's answer then tells whether anything went.
  if (D.RienAEffacer && D.RienAEffacer(*B)) {
    AfficherAvertissement("Suppression impossible.\r\nTous les articles de la liste sont utilisés");
    return false;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer les articles non utilisés ?")) return false;
  // False when nothing was deleted, which leaves the base unmarked even though the user said yes.
  const bool Fait = D.SupprimerNonUtilises(*B);
  if (Fait) MarquerModifie();
  return Fait;
}

// --- the steps after the entry dialogs -------------------------------------------------------------

namespace {

// The new article made the only selected one of its table, or the refusal
// shown (a text over its width told by the model already).
bool Creation(TTableArticle& Table, const TKOVAArticle* Nouveau, bool TropLong = false) {
  // The two causes of a null article are told apart by TropLong: when it is set the user has seen
  // a message already, and a second one about the name would be misleading.
  if (!Nouveau) {
    if (!TropLong) AfficherErreur(MessageCreationNom);
    return false;
  }
  // Callers pass the stored table, so the new article becomes the editor's choice at once; the
  // display table learns of it at the next Remplir.
  Table.SelectionnerSeul(Nouveau->Id);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  return true;
}

}  // namespace

bool TListeReference::CreerStatut(const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  bool TropLong = false;
  // TropLong has to start as false, as it does here, and reach Creation: without it, a text over
  // its width would be reported as a name taken. Genre is not tested, so the status is created
  // whatever kind this object shows.
  TStatutHote* Nouveau = B->TableStatutHote->AjouterStatut(Nom, &TropLong);
  return Creation(*B->TableStatutHote, Nouveau, TropLong);
}

bool TListeReference::CreerGenre(const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  bool TropLong = false;
  TGenreHebergement* Nouveau = B->TableGenreHebergement->AjouterGenre(Nom, &TropLong);
  return Creation(*B->TableGenreHebergement, Nouveau, TropLong);
}

bool TListeReference::CreerDevise(const std::string& Symbole, const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  bool TropLong = false;
  // AjouterDevise takes the name first and the symbol second, the reverse of this method's
  // parameters. Modifier, used by ModifierDevise, takes the symbol first. Swapping them would
  // compile, as both are strings.
  TDevise* Nouvelle = B->TableDevise->AjouterDevise(Nom, Symbole, &TropLong);
  return Creation(*B->TableDevise, Nouvelle, TropLong);
}

bool TListeReference::CreerExercice(const std::string& Libelle, TJour Debut, TJour Fin) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  bool TropLong = false;
  // The first and last days are passed on as received, in the order that ProposerExercice fills
  // them.
  TExercice* Nouveau = B->TableExercice->AjouterExercice(Libelle, Debut, Fin, &TropLong);
  return Creation(*B->TableExercice, Nouveau, TropLong);
}

bool TListeReference::ModifierExercice(const std::string& Libelle, TJour Debut, TJour Fin) {
  TKOVABase* B = BaseCourante();
  // Works on the first year selected in the stored table, so the grid's selection has to be copied
  // there beforehand. No base, another kind or no selection all end in the same null.
  TExercice* e = B && Genre == GenreExercices ? B->TableExercice->ExerciceSelectionneN(0) : nullptr;
  // The label comes first because it is the step that can refuse: when it does, the two dates have
  // not been touched and the year is not left half changed.
  if (!e || !e->SetLibelle(Libelle)) return false;
  e->SetDebut(Debut);
  e->Fin = Fin;
  MarquerModifie();
  return true;
}

bool TListeReference::ModifierDevise(const std::string& Symbole, const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  TDevise* d = B && Genre == GenreDevises ? B->TableDevise->DeviseSelectionnee(0) : nullptr;
  // Symbol and name go to the model in one call, and a refusal leaves the base unmarked without a
  // message from here.
  if (!d || !d->Modifier(Symbole, Nom)) return false;
  MarquerModifie();
  return true;
}

bool TListeReference::RenommerSelection(const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  // Filled by the branch of the kind, so the refusal and the marking are handled once for both
  // kinds below.
  TEcritureTexte Fait;
  if (Genre == GenreStatuts) {
    auto* s = Premier<TStatutHote>(B->TableStatutHote.get());
    if (!s) return false;
    Fait = B->TableStatutHote->RenommerStatut(s, Nom);
  } else if (Genre == GenreGenresHebergement) {
    auto* g = Premier<TGenreHebergement>(B->TableGenreHebergement.get());
    if (!g) return false;
    // A blank name makes no call to the model, and Fait keeps its default value. The statuses have
    // no such test: their name goes to the model as it is.
    if (!Rogner(Nom).empty()) Fait = B->TableGenreHebergement->Renommer(g, Nom);
  } else {
    return false;
  }
  if (!Fait) {
    // RefusDit tells that the model has already shown its own message; a second one is avoided.
    if (!Fait.RefusDit) AfficherErreur(MessageModificationNom);
    return false;
  }
  MarquerModifie();
  return true;
}

void TListeReference::ProposerExercice(std::string& Libelle, TJour& Debut, TJour& Fin) const {
  TKOVABase* B = BaseCourante();
  // Without a base the three outputs keep the values they came in with, so the caller should
  // initialise them.
  if (!B) return;
  const TTableExercice& T = *B->TableExercice;
  // The last year in sorted order, or null when there is none yet, which avoids asking for the
  // index -1.
  const TExercice* Dernier = T.Nombre() > 0 ? T.ExerciceTrie(T.Nombre() - 1) : nullptr;
  // The proposal follows on from the last year without a gap: an end on 30 June 2024 gives a start
  // on 1 July 2024. The very first year starts on 1 January of the base's year of creation.
  Debut = Dernier ? Dernier->Fin + 1 : PremierJourAnnee(B->AnneeCreation());
  // Ends on 31 December of the year of the start, so a proposal can be shorter than twelve months:
  // from 1 July 2024 it runs to 31 December 2024 and is called "Exercice 2024".
  Fin = DernierJourAnnee(AnneeDe(Debut));
  // Cut to the width of the field, so the proposed label is not itself refused as too long.
  Libelle = Couper("Exercice " + std::to_string(AnneeDe(Debut)), TExercice::LongueurLibelle);
}

// --- bank accounts, bank statements, VAT statements ----------------------------------------------------

std::vector<TJour> JoursDesReleves(TJour Debut, TJour Fin, bool Trimestriels) {
  // Gives one day in each period that the range touches: Debut itself, even in mid-period, then
  // the first day of each later period up to Fin included. By quarters, 15 February to 1 August
  // 2024 gives 15 February, 1 April and 1 July. Empty when Fin is before Debut.
  std::vector<TJour> Jours;
  const int Pas = Trimestriels ? 3 : 1;
  // No step in the header: J moves on at the end of the body, where the next period's first day is
  // always later than J, so the loop ends.
  for (TJour J = Debut; J <= Fin;) {
    Jours.push_back(J);
    int Annee = AnneeDe(J), Mois = MoisDe(J);
    // The first month of the next period: quarters start in January,
    // April, July and October.
    Mois = (Mois - 1) / Pas * Pas + Pas + 1;
    // Month 13 is January of the next year. By quarters, November gives 10 / 3 * 3 + 3 + 1 = 13,
    // while February gives 0 + 3 + 1 = 4, April of the same year. By months, December gives 11 + 1
    // + 1 = 13.
    if (Mois > 12) {
      Mois -= 12;
      ++Annee;
    }
    // Stops before a first day is asked for in a year of more than four digits; a range reaching
    // the end of 9999 keeps the days already found.
    if (Annee > 9999) break;
    J = PremierJourMois(Annee, Mois);
  }
  return Jours;
}

bool TListeReference::CreerReleves(TJour Debut, TJour Fin) {
  TKOVABase* B = BaseCourante();
  // A range of a single day is accepted, one that runs backwards is not. Past this test
  // JoursDesReleves returns at least Debut, so at least one statement is asked for before the base
  // is marked.
  if (!B || Fin < Debut) return false;
  if (Genre == GenreRelevesTVA) {
    // ReleveDeLaDate is called for its effect on the table and its result is not used. The setting
    // of the base decides between quarters and months.
    for (TJour J : JoursDesReleves(Debut, Fin, B->ReleveTVATrimestriel != 0)) B->TableReleveTVA->ReleveDeLaDate(J);
  } else if (Genre == GenreRelevesBancaires) {
    const TCompteBancaire* Compte = B->CompteBancaireDefaut();
    // Every bank statement belongs to an account, so without a default one nothing is created and
    // the base stays unmarked.
    if (!Compte) return false;
    // Always by months: the quarterly setting concerns the VAT statements alone.
    for (TJour J : JoursDesReleves(Debut, Fin, false)) B->TableReleveBancaire->ReleveDeLaDate(J, Compte);
  } else {
    return false;
  }
  MarquerModifie();
  return true;
}

bool TListeReference::RenommerReleveBancaire(const std::string& Libelle) {
  // The kind is tested before the cast, since PremierSelectionne returns an article of whichever
  // kind this object shows.
  auto* r = Genre == GenreRelevesBancaires ? static_cast<TReleveBancaire*>(PremierSelectionne()) : nullptr;
  // A refused label returns false with no message from here, and the base is not marked.
  if (!r || !r->SetLibelle(Libelle)) return false;
  MarquerModifie();
  return true;
}
