/*
 * Builds and maintains a chart of accounts with its classes: it loads and stores them, creates the
 * default ones, changes numbers and labels, finds accounts and tells which can be deleted. Numbers
 * are sorted as text, so accounts with the same leading digits stand together; class, prefix and
 * sub-account walks start at a known position and stop at the first account outside. Reserved
 * accounts are kept as Ids in the table, and replacing the cash or bank account also moves what
 * was tied to the former one. VAT rates, statement links and uses are reached through the owning
 * base.
 */
#include "model/Compte.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/Rubrique.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureClasse = "WinClasseCompte : Erreur de lecture";
const char* const ErreurEcritureClasse = "WinClasseCompte : Erreur d'écriture";
const char* const ErreurLectureCompte = "WinCompte : Erreur de lecture";
const char* const ErreurEcritureCompte = "WinCompte : Erreur d'écriture";

int ComparerCodeClasse(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TClasseCompte*>(A)->Code, static_cast<const TClasseCompte*>(B)->Code);
}

int ComparerNumero(const TKOVAArticle* A, const TKOVAArticle* B) {
  // Compared as text, not as a number: "4131" stands after "413" and before "43". The prefix and
  // class walks depend on this order.
  return ComparerSansCasse(static_cast<const TCompte*>(A)->Numero, static_cast<const TCompte*>(B)->Numero);
}

int ComparerLibelle(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TCompte*>(A)->Libelle, static_cast<const TCompte*>(B)->Libelle);
}

struct TCompteDefaut {
  const char* Numero;
  const char* Libelle;
};

// The default chart, class after class (UTF-8 here, stored in cp1252).
const TCompteDefaut PlanParDefaut[] = {
    // class 1
    {"101", "Capital"},
    {"105", "Ecarts de réévaluation"},
    {"108", "Compte de l'exploitant"},
    {"110", "Report à nouveau (solde créditeur)"},
    {"119", "Report à nouveau (solde débiteur)"},
    {"12", "Résultat de l'exercice (bénéfice ou  perte)"},
    {"120", "Résultat de l'exercice (bénéfice)"},
    {"129", "Résultat de l'exercice (perte)"},
    {"16", "Emprunts et dettes assimilées"},
    // class 2
    {"20", "Immobilisations incorporelles"},
    {"21", "Immobilisations corporelles"},
    {"23", "Immobilisations en cours"},
    {"27", "Autres immobilisations financières"},
    // class 3
    {"31", "Matières premières (et fournitures)"},
    {"32", "Autres approvisionnements"},
    {"35", "Stocks de produits"},
    {"37", "Stocks de marchandises"},
    // class 4
    {"400", "Fournisseurs et comptes rattachés"},
    {"401", "Fournisseurs (compte collectif)"},
    {"409", "Fournisseurs débiteurs"},
    {"410", "Clients et comptes rattachés"},
    {"411", "Clients (compte collectif)"},
    {"413", "Clients-Effets à recevoir"},
    {"4131", "Clients-factures à établir"},
    {"43", "Sécurité sociale et autres organismes sociaux"},
    {"444", "Etat - impôts sur le bénéfice"},
    {"445", "Etat - Taxes sur le chiffre d'affaires"},
    {"4456", "Taxes sur le chiffre d'affaires déductibles"},
    {"44561", "TVA déductible"},
    {"445611", "TVA déductible achats exonérés/Factures"},
    {"445612", "TVA déductible achats Taux 1/Factures"},
    {"445613", "TVA déductible achats Taux 2/Factures"},
    {"445614", "TVA déductible achats Taux 3/Factures"},
    {"445615", "TVA déductible achats Taux 4/Factures"},
    {"4457", "Taxes sur le chiffre d'affaires collectées par l'entreprise"},
    {"44571", "TVA collectée"},
    {"445711", "TVA collectée ventes exonérées/Factures"},
    {"445712", "TVA collectée ventes Taux 1/Factures"},
    {"445713", "TVA collectée ventes Taux 2/Factures"},
    {"445714", "TVA collectée ventes Taux 3/Factures"},
    {"445715", "TVA collectée ventes Taux 4/Factures"},
    {"447", "Autres impôts, taxes et versements assimilés"},
    {"4471", "Taxes de séjour collectées"},
    {"4472", "Taxes de séjour à reverser"},
    {"4473", "Taxe sur la consommation finale d'électricité"},
    {"46", "Créditeurs divers et débiteurs divers"},
    {"47", "Comptes transitoires ou d'attente"},
    {"471", "Partenaire en attente de régularisation"},
    // class 5
    {"50", "Valeurs mobilières de placement"},
    {"51", "Banques, étabissements financiers et assimilés"},
    {"512", "Banques"},
    {"5121", "Banques (compte courant)"},
    {"53", "Caisse"},
    {"58", "Virements internes"},
    // class 6
    {"60", "Achats"},
    {"601", "Achats stockés - Matières premiéres et fournitures"},
    {"602", "Achats stockés - Autres approvisionnements"},
    {"606", "Achats non stockés de matières et fournitures)"},
    {"6061", "Fournitures non stockables (eau, énergie)"},
    {"60610", "EDF"},
    {"606101", "EDF consommations"},
    {"606102", "EDF abonnement TVA3"},
    {"606103", "Contribution au service public d'électricité"},
    {"606104", "Contribution tarifaire d'Acheminement"},
    {"60611", "Eau"},
    {"6063", "Fournitures d'entretien et de petits équipements"},
    {"6064", "Fournitures administratives"},
    {"6068", "Autres matières, fournitures"},
    {"607", "Achats de marchandises"},
    {"6071", "Achats de marchandises exonérés"},
    {"6072", "Achats de marchandises TVA1"},
    {"6073", "Achats de marchandises TVA2"},
    {"6074", "Achats de marchandises TVA3"},
    {"6075", "Achats de marchandises TVA4"},
    {"63", "Impôts, taxes, versements assimilés"},
    {"635", "Autres impôts, taxes et versements assimilés (administrations des impôts)"},
    {"6351", "Impôts directs (sauf impôts sur les bénéfices)"},
    {"63512", "Taxes foncières"},
    {"63513", "Autres impôts locaux"},
    {"64", "Charges de personnel"},
    {"645", "Charges de sécurité sociale et de prévoyance"},
    {"6451", "Cotisations à l'Urssaf"},
    {"6452", "Cotisations aux mutuelles"},
    {"6453", "Cotisations aux caisses de retraites"},
    {"6454", "Cotisations aux Assedic"},
    {"6458", "Cotisations aux autres organismes sociaux"},
    // class 7
    {"70", "Ventes de produits fabriqués, prestations de service, marchandises"},
    {"701", "Ventes de produits finis"},
    {"70131", "Ventes de produits finis exonérés"},
    {"70132", "Ventes de produits finis TVA1"},
    {"70133", "Ventes de produits finis TVA2"},
    {"70134", "Ventes de produits finis TVA3"},
    {"70135", "Ventes de produits finis TVA4"},
    {"706", "Prestations de services"},
    {"70611", "Prestations de services exonérées"},
    {"70612", "Prestations de services TVA1"},
    {"70613", "Prestations de services TVA2"},
    {"70614", "Prestations de services TVA3"},
    {"70615", "Prestations de services TVA4"},
    {"707", "Ventes de marchandises"},
    {"70711", "Ventes de marchandises exonérées"},
    {"70712", "Ventes de marchandises TVA1"},
    {"70713", "Ventes de marchandises TVA2"},
    {"70714", "Ventes de marchandises TVA3"},
    {"70715", "Ventes de marchandises TVA4"},
    // class 8
    {"80", "Engagements"},
    {"88", "Résultat en instance d'affectation"},
    {"89", "Bilan"},
    {"891", "Bilan d'ouverture"},
    {"892", "Bilan de clôture"},
    // The charges the books post on their own: partners' commissions and
    // payments' bank fees. Added after the others, so that every account
    // above keeps the Id it had in a new base before them.
    {"62", "Autres services extérieurs"},
    {"622", "Rémunérations d'intermédiaires et honoraires"},
    {"6222", "Commissions et courtages sur ventes"},
    {"627", "Services bancaires et assimilés"},
};

// Manual movements of a former reserved account move to its successor
// (both sides).
void ReporterMouvements(TKOVABase& B, TCompte* Ancien, TCompte* Nouveau) {
  B.TableMouvementCompte->ReporterCompte(Ancien, Nouveau);
}

// Payments booked through the bank whose statement belongs to another bank
// account move to the statement of the same date of the bank account bound
// to the new bank account.
void ReporterPaiementsBanque(TKOVABase& B, TCompte*, TCompte* Nouveau) {
  B.TablePaiement->ReporterSurCompteBanque(Nouveau);
}

void ReporterLiensEtats(TKOVABase& B, TCompte* Ancien, TCompte* Nouveau) {
  B.TableRelationCompteBilan->ReporterCompte(Ancien, Nouveau);
  B.TableRelationCompteResultat->ReporterCompte(Ancien, Nouveau);
}
}  // namespace

// --- TTableClasseCompte -----------------------------------------------------------

TTableClasseCompte::TTableClasseCompte(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerCodeClasse});
}

int64_t TTableClasseCompte::TailleFlux() { return flux_table::TailleTable<TClasseCompte>(*this); }

bool TTableClasseCompte::LireFlux(TFlux& F, int32_t& Nombre) {
  const bool ok = flux_table::LireTable<TClasseCompte>(*this, F, Nombre, {ErreurLectureClasse});
  // A read ends with the record of Id 6 selected, in line with CreerClassesParDefaut, which
  // selects the sixth class.
  if (ok) Selectionner(6);
  return ok;
}

bool TTableClasseCompte::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TClasseCompte>(*this, F, ErreurEcritureClasse);
}

void TTableClasseCompte::CreerClassesParDefaut() {
  static const char* const libelles[8] = {
      "Comptes de capitaux", "Comptes d'immobilisations", "Comptes de stocks et en-cours", "Comptes de tiers",
      "Comptes financiers",  "Comptes de charges",        "Comptes de produits",           "Comptes spéciaux"};
  // Created in the order of their codes. Elsewhere a class's Id is taken for its digit
  // (TCompte::Classe, AjouterCompteDeClasse, NombreComptesClasseSelectionnee), so Id and code have
  // to agree; another order here could break that match in a new table.
  for (int i = 1; i <= 8; ++i) {
    auto nouvelle = std::make_unique<TClasseCompte>(this);
    nouvelle->Code = std::to_string(i);
    nouvelle->Libelle = CP(libelles[i - 1]);
    TClasseCompte* c = Ajouter(true, std::move(nouvelle));
    if (c && i == 6) SelectionnerSeul(c->Id);
  }
}

void TTableClasseCompte::RemplirCombo(TListeCombo& Combo) {
  // A selection is made first if there is none, because the combo's current entry is computed from
  // it below.
  if (NombreSelectionnes() == 0 && Nombre() > 0) Selectionner(Articles.front()->Id);
  Combo.Vider();
  for (TKOVAArticle* a : Tri(0)->Articles) {
    const auto* c = static_cast<TClasseCompte*>(a);
    Combo.Ajouter(c->Code + "-" + c->Libelle);
  }
  Combo.IndexElement = Position(ClasseSelectionneeN(0), 0, false);
}

// Indice counts from 0 in its low seven bits, and the top bit is dropped: 5 and 133 both select
// the class of Id 6.
void TTableClasseCompte::SelectionnerClasse(uint8_t Indice) { SelectionnerSeul((Indice & 127) + 1); }

void TTableClasseCompte::Selectionner(TClasseCompte* Classe) {
  if (Classe) SelectionnerSeul(Classe->Id);
}

TClasseCompte* TTableClasseCompte::ClasseSelectionnee() {
  if (Nombre() == 0) return nullptr;
  // Asking has a side effect: with several classes and none selected, the second in table order
  // becomes the selection. A lone class is not selected by this.
  if (NombreSelectionnes() == 0 && Nombre() > 1) Selectionner(Articles[1]->Id);
  return ClasseSelectionneeN(0);
}

TClasseCompte* TTableClasseCompte::ChercherParIndice(int Indice) const {
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (static_cast<TClasseCompte*>(a)->IndiceClasse() == Indice) return static_cast<TClasseCompte*>(a);
  return nullptr;
}

// --- TCompte -------------------------------------------------------------------------

int32_t TCompte::IdTVA() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableRelationCompteTVA->IdTVADuCompte(this) : 0;
}

bool TCompte::AccepterIdTVA(int32_t Valeur) const {
  // Zero and negative values all mean no rate, so -1 on an account without a rate is no change.
  // The comparison comes first and spares the walk through the tariffs when nothing would change.
  if ((Valeur > 0 ? Valeur : 0) == IdTVA() || !TarifsSurFactureValidee()) return true;
  AfficherErreur(MessageTVACompteFacture);
  return false;
}

bool TCompte::SetIdTVA(int32_t Valeur) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return true;
  if (!AccepterIdTVA(Valeur)) return false;
  b->TableRelationCompteTVA->SetIdTVADuCompte(this, Valeur);
  return true;
}

bool TCompte::TarifsSurFactureValidee() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  // Looks for a tariff that has a component on this account and that its table reports as used.
  // The account travels as an untyped pointer, hence the const_cast; the function only reads it.
  return b->ParcourirTarifs(
      const_cast<TCompte*>(this),
      [](void* Compte, TKOVAArticle* Article, void*) {
        auto* tarif = static_cast<TTarifCompose*>(Article);
        const std::vector<TComposantTarif*> composants = tarif->Composants();
        const bool surCompte = std::any_of(composants.begin(), composants.end(), [Compte](const TComposantTarif* c) {
          return c && c->IdCompte() == static_cast<const TCompte*>(Compte)->Id;
        });
        TTableTarifCompose* table = tarif->Table();
        return surCompte && table && table->EstUtilise(tarif->Id);
      },
      const_cast<TCompte*>(this));
}

void TCompte::PrefixeNumerique(std::string& Texte) const {
  // Counts the leading digits: "512A3" gives "512", and a number starting with a letter gives an
  // empty text.
  size_t n = 0;
  while (n < Numero.size() && EstChiffre(Numero[n])) ++n;
  Texte = Numero.substr(0, n);
}

// 0 stands for an empty number or one that does not start with a digit; a number starting with '0'
// gives 0 as well.
int TCompte::NumeroClasse() const { return (!Numero.empty() && EstChiffre(Numero[0])) ? Numero[0] - '0' : 0; }

TClasseCompte* TCompte::Classe() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || Numero.empty()) return nullptr;
  return b->TableClasseCompte->ChercherParId(NumeroClasse());
}

// --- TTableCompte --------------------------------------------------------------------

TTableCompte::TTableCompte(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The number is the whole key here, so two accounts cannot share one; ChangerNumero relies on
  // that to report a number already in use.
  AjouterIndex(false, {ComparerNumero});
  AjouterIndex(false, {ComparerLibelle, ComparerNumero});
  SurVerification = [this](TBase*) { VerifierCompteCaisse(); };
}

int64_t TTableCompte::TailleFlux() {
  // The header is measured with the same ChampsEntete that reads and writes it, so the size
  // follows a field added there.
  TMesureChamps entete;
  ChampsEntete(entete);
  return 8 + entete.Taille + flux_table::TailleEnregistrements<TCompte>(*this);
}

bool TTableCompte::LireFlux(TFlux& F, int32_t& Nombre) {
  // Read in the order EcrireFlux writes: the table's own part, the header fields, then the
  // accounts.
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  TLectureChamps entete(F, flux_table::VersionLue(this));
  try {
    ChampsEntete(entete);
  } catch (const EErreurFlux&) {
    return false;
  }
  if (!flux_table::LireEnregistrements<TCompte>(*this, F, Nombre, {ErreurLectureCompte})) return false;
  // This comes after the accounts are read: before that, the search would not see them and could
  // add an account the file already has.
  if (entete.EstVersionAnterieure(5, 1, 4, 0)) {
    // Files of that age had no tourist-tax accounts among the reserved ones.
    TCompte* c = ChercherParNumero("4471");
    if (!c) c = AjouterCompte("4471", CP("Taxes de séjour collectées"));
    if (c) IdCompteTaxeSejourCollectee = c->Id;
    c = ChercherParNumero("4472");
    if (!c) c = AjouterCompte("4472", CP("Taxes de séjour à reverser"));
    if (c) IdCompteTaxeSejourAReverser = c->Id;
  }
  return true;
}

bool TTableCompte::EcrireFlux(TFlux& F) {
  if (!TTableArticle::EcrireFlux(F)) return false;
  try {
    TEcritureChamps entete(F);
    ChampsEntete(entete);
  } catch (const EErreurFlux&) {
    return false;
  }
  flux_table::EcrireEnregistrements<TCompte>(*this, F, ErreurEcritureCompte);
  return true;
}

// --- reserved accounts ---

void TTableCompte::SetCompteCaisse(TCompte* Compte) {
  // Null clears the reservation and leaves the movements where they are.
  if (!Compte) {
    IdCompteCaisse = 0;
    return;
  }
  TKOVABase* b = KOVABaseProprietaire(this);
  // The former account is looked up while IdCompteCaisse still holds it; once the Id is
  // overwritten below, it could no longer be found this way.
  if (TCompte* ancien = CompteCaisse(); b && ancien) ReporterMouvements(*b, ancien, Compte);
  IdCompteCaisse = Compte->Id;
}

void TTableCompte::ChangerCompteCaisse(TCompte* Compte) {
  if (!Compte) return;
  // Kept before SetCompteCaisse replaces the Id, because the statement links are moved from this
  // account afterwards. SetCompteCaisse itself moves the movements, so they are not moved again
  // here.
  TCompte* ancien = CompteCaisse();
  SetCompteCaisse(Compte);
  TKOVABase* b = KOVABaseProprietaire(this);
  if (b && ancien) ReporterLiensEtats(*b, ancien, Compte);
}

void TTableCompte::ChangerCompteBanque(TCompte* Compte) {
  if (!Compte) return;
  TKOVABase* b = KOVABaseProprietaire(this);
  // Unlike the cash account, the bank account also has payments tied to bank statements, so three
  // things move. Without a former account or a base, only the Id is set.
  if (TCompte* ancien = CompteBanque(); b && ancien) {
    ReporterMouvements(*b, ancien, Compte);
    ReporterPaiementsBanque(*b, ancien, Compte);
    ReporterLiensEtats(*b, ancien, Compte);
  }
  IdCompteBanque = Compte->Id;
}

void TTableCompte::SetCompteClients(TCompte* Compte) {
  // Null is ignored, as in the next two setters, so the reservation can be replaced but not
  // cleared here. Nothing is moved from the former account.
  if (Compte) IdCompteClients = Compte->Id;
}

void TTableCompte::SetCompteFacturesAEtablir(TCompte* Compte) {
  if (Compte) IdCompteFacturesAEtablir = Compte->Id;
}

void TTableCompte::SetCompteFournisseurs(TCompte* Compte) {
  if (Compte) IdCompteFournisseurs = Compte->Id;
}

bool TTableCompte::EstCompteCaisse(const TCompte* Compte) {
  if (!Compte) return false;
  auto* t = dynamic_cast<TTableCompte*>(Compte->Owner);
  // The record found under the Id must be this very object: a copy that bears the same Id without
  // being the table's record is not the cash account.
  return t && t->ArticleParId(Compte->Id) == Compte && t->IdCompteCaisse == Compte->Id;
}

// --- lookups ---

TCompte* TTableCompte::ChercherParNumero(const std::string& Numero) const {
  // The number sought is cut to the stored length, as AjouterCompte cuts what it stores, so an
  // over-long number still finds the account created from it.
  const std::string n = MajusculesAZ(Couper(Numero, TCompte::LongueurNumero));
  for (TKOVAArticle* a : Articles)
    if (MajusculesAZ(static_cast<TCompte*>(a)->Numero) == n) return static_cast<TCompte*>(a);
  return nullptr;
}

// Answers where the number stands or would stand, which can be the end of the index. A bare prefix
// leads to the first account beginning with it, if there is one: "4" leads to "400" in the default
// chart.
size_t TTableCompte::PositionNumero(const std::string& Numero) const {
  const auto& v = Tri(IndexNumero)->Articles;
  return static_cast<size_t>(std::lower_bound(v.begin(), v.end(), Numero,
                                              [](const TKOVAArticle* a, const std::string& n) {
                                                return ComparerSansCasse(static_cast<const TCompte*>(a)->Numero, n) < 0;
                                              }) -
                             v.begin());
}

TCompte* TTableCompte::PremierCompteDeClasse(int Classe) const {
  const auto& v = Tri(IndexNumero)->Articles;
  // The accounts of classes 1 to 9 begin with their digit, so they start
  // where that digit alone would stand; any other class is sought in full.
  const size_t debut = (Classe >= 1 && Classe <= 9) ? PositionNumero(std::to_string(Classe)) : 0;
  for (size_t i = debut; i < v.size(); ++i) {
    auto* c = static_cast<TCompte*>(v[i]);
    if (c->NumeroClasse() == Classe) return c;
    // For classes 1 to 9 the first candidate decides: with no account in class 3, the search for
    // "3" lands on, say, "400" of class 4, and the answer is nullptr. For another class the loop
    // goes on through the index.
    if (Classe >= 1 && Classe <= 9) break;
  }
  return nullptr;
}

TCompte* TTableCompte::CompteDeClasse(int I, int Classe) const {
  TCompte* premier = PremierCompteDeClasse(Classe);
  if (!premier) return nullptr;
  return CompteTrie(IndiceTrie(premier) + I);
}

// The inverse of CompteDeClasse. The account is matched by address, so one that is not in this
// table answers -1 even if its number is known here.
int TTableCompte::RangDansClasse(const TCompte* Compte) const {
  if (!Compte) return -1;
  TCompte* premier = PremierCompteDeClasse(Compte->NumeroClasse());
  if (!premier) return -1;
  const auto& v = Tri(IndexNumero)->Articles;
  const int debut = IndiceTrie(premier);
  for (int i = debut; i < static_cast<int>(v.size()); ++i)
    if (v[static_cast<size_t>(i)] == Compte) return i - debut;
  return -1;
}

// Counts by subtracting positions, since the accounts of a class stand together: class 5 starting
// at 40 and class 6 at 46 make six. Looking up the selected class can itself select one, although
// this method is const.
int TTableCompte::NombreComptesClasseSelectionnee() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return 0;
  TTableClasseCompte& classes = *b->TableClasseCompte;
  TClasseCompte* classe = classes.ClasseSelectionnee();
  if (!classe) return 0;
  TCompte* premier = PremierCompteDeClasse(classe->Id);
  if (!premier) return 0;
  const int debut = IndiceTrie(premier);
  // Up to the first account of the next class in code order that has one.
  for (int p = classes.Position(classe, 0, false) + 1; p < classes.Nombre(); ++p)
    if (TCompte* suivant = PremierCompteDeClasse(classes.ClasseTriee(p)->Id)) return IndiceTrie(suivant) - debut;
  return Nombre() - debut;
}

// --- walks ---

bool TTableCompte::ParcourirPrefixe(const std::string& Prefixe, void* Param, TFonctionParcours Fonction,
                                    void* Sender) const {
  const auto& v = Tri(IndexNumero)->Articles;
  // Reads the live index, so Fonction must not add, delete or renumber accounts during the walk.
  for (size_t i = PositionNumero(Prefixe); i < v.size(); ++i) {
    auto* c = static_cast<TCompte*>(v[i]);
    // The first number without the prefix ends the walk. With "445", the default chart gives "445"
    // to "445715" and stops at "447".
    if (c->Numero.compare(0, Prefixe.size(), Prefixe) != 0) break;
    if (Fonction(Sender, c, Param)) return true;
  }
  return false;
}

bool TTableCompte::ParcourirClasse(int Classe, void* Param, TFonctionParcours Fonction, void* Sender) const {
  TCompte* premier = PremierCompteDeClasse(Classe);
  if (!premier) return false;
  const auto& v = Tri(IndexNumero)->Articles;
  for (size_t i = static_cast<size_t>(IndiceTrie(premier)); i < v.size(); ++i) {
    auto* c = static_cast<TCompte*>(v[i]);
    if (c->NumeroClasse() != Classe) break;
    if (Fonction(Sender, c, Param)) return true;
  }
  return false;
}

bool TTableCompte::ParcourirSousComptes(const TCompte* Compte, void* Param, TFonctionParcours Fonction,
                                        void* Sender) const {
  if (!Compte) return false;
  const std::string prefixe = Compte->PrefixeNumerique();
  // A single digit would take in the whole class, and an empty prefix would match every number;
  // both answer False without a walk.
  if (prefixe.size() < 2) return false;
  const int p = IndiceTrie(Compte);
  if (p < 0) return false;
  const auto& v = Tri(IndexNumero)->Articles;
  // Starts just after the account, which is not its own sub-account. For "4457" the default chart
  // gives "44571" to "445715" and stops at "447".
  for (size_t i = static_cast<size_t>(p) + 1; i < v.size(); ++i) {
    auto* c = static_cast<TCompte*>(v[i]);
    if (c->PrefixeNumerique().compare(0, prefixe.size(), prefixe) != 0) break;
    if (Fonction(Sender, c, Param)) return true;
  }
  return false;
}

// --- creation and changes ---

TCompte* TTableCompte::AjouterCompte(const std::string& Numero, const std::string& Libelle) {
  auto c = std::make_unique<TCompte>(this);
  // Cut when too long, whereas ChangerNumero refuses. The form of the number is not checked here
  // either, so callers that take it from outside have to use VerifierNumero themselves.
  c->Numero = Couper(Numero, TCompte::LongueurNumero);
  c->Libelle = Couper(Libelle, TCompte::LongueurLibelle);
  return Ajouter(true, std::move(c));
}

TCompte* TTableCompte::AjouterCompteDeClasse(const TClasseCompte* Classe) {
  if (!Classe) return nullptr;
  // The number is just the class digit, which VerifierNumero would refuse as too short; it passes
  // because AjouterCompte does not check the form.
  return AjouterCompte(std::to_string(Classe->Id), "");
}

TCompte* TTableCompte::AjouterCompteClient(const std::string& Libelle) {
  std::string n;
  NumeroLibre(41000, n);
  return AjouterCompte(n, Libelle);
}

TCompte* TTableCompte::AjouterCompteFacturesAEtablir(const std::string& Libelle) {
  std::string n;
  // In the default chart 4130 is skipped for its ending and 4131 is taken, so the first account
  // added here gets 4132.
  NumeroLibre(4130, n);
  return AjouterCompte(n, Libelle + CP(" en attente de règlement"));
}

uint8_t TTableCompte::ChangerNumero(TCompte* Compte, const std::string& Numero) {
  // The length is tested first because VerifierNumero cuts the number before judging it, and would
  // accept one that is too long.
  if (!TexteAccepte(TCompte::LongueurNumero, Numero)) return NumeroTropLong;
  const uint8_t r = VerifierNumero(Numero);
  if (r != NumeroAccepte) return r;
  if (!ChangerCle(Compte, &TCompte::Numero, Numero)) return NumeroDejaUtilise;
  return NumeroAccepte;
}

TEcritureTexte TTableCompte::ChangerLibelle(TCompte* Compte, const std::string& Libelle) {
  if (!TexteAccepte(TCompte::LongueurLibelle, Libelle)) return TEcritureTexte::TropLong();
  // The label index has the number after the label: a label is never
  // refused.
  return TEcritureTexte::Selon(ChangerCle(Compte, &TCompte::Libelle, Libelle));
}

uint8_t TTableCompte::Changer(TCompte* Compte, const std::string& Numero, const std::string& Libelle) {
  if (!TexteAccepte(TCompte::LongueurNumero, Numero)) return NumeroTropLong;
  if (!TexteAccepte(TCompte::LongueurLibelle, Libelle)) return LibelleTropLong;
  const uint8_t r = VerifierNumero(Numero);
  if (r != NumeroAccepte) return r;
  // One key change for both: a number another account holds leaves the
  // label as it was too.
  const std::string AncienNumero = Compte->Numero, AncienLibelle = Compte->Libelle;
  // The first function writes both fields and the second puts the old ones back if an index
  // refuses the new key, hence the copies above. True means that the new key was accepted.
  const bool Pris = ChangerCle(
      Compte,
      [&] {
        Compte->Numero = Numero;
        Compte->Libelle = Libelle;
      },
      [&] {
        Compte->Numero = AncienNumero;
        Compte->Libelle = AncienLibelle;
      });
  return Pris ? NumeroAccepte : NumeroDejaUtilise;
}

// --- deletion ---

bool TTableCompte::EstCompteReserve(const TCompte* Compte) const {
  if (!Compte) return false;
  // A reserved account added to the table later has to be listed here as well, or it could be
  // deleted while its Id still points to it.
  for (int32_t id : {IdCompteCaisse, IdCompteBanque, IdCompteClients, IdCompteFacturesAEtablir, IdCompteFournisseurs,
                     IdCompteTaxeSejourCollectee, IdCompteTaxeSejourAReverser})
    if (id == Compte->Id) return true;
  return false;
}

// Settles the cases that need no search for uses and leaves the answer in Etat. A base is returned
// only when the question is still open; nullptr tells both EtatSuppression methods that Etat is
// final.
TKOVABase* TTableCompte::EtatSansUtilisation(const TCompte* Compte, uint8_t& Etat) const {
  Etat = SuppressionLibre;
  if (!Compte) return nullptr;
  if (EstCompteReserve(Compte)) {
    Etat = SuppressionReserve;
    return nullptr;
  }
  if (Compte->EstCompteRegroupement()) {
    Etat = SuppressionRegroupement;
    return nullptr;
  }
  TKOVABase* b = KOVABaseProprietaire(this);
  // An account that is not this table's own record keeps the state SuppressionLibre: no use of it
  // is sought.
  if (Compte->Owner != this || ArticleParId(Compte->Id) != Compte) return nullptr;
  return b;
}

uint8_t TTableCompte::EtatSuppression(const TCompte* Compte) const {
  uint8_t etat = SuppressionLibre;
  TKOVABase* b = EtatSansUtilisation(Compte, etat);
  if (!b) return etat;
  return EstUtilise(*b, TReference::Compte, *Compte) ? SuppressionUtilise : SuppressionLibre;
}

// Answers from uses gathered beforehand, which spares a search per account when many are asked
// about. The set is not refreshed here, so it has to be gathered after the last change.
uint8_t TTableCompte::EtatSuppression(const TCompte* Compte, const TUtilises& Utilises) const {
  uint8_t etat = SuppressionLibre;
  TKOVABase* b = EtatSansUtilisation(Compte, etat);
  if (!b) return etat;
  // Gathered from another base: asked of this one.
  if (&Utilises.Base() != b) return EtatSuppression(Compte);
  const bool utilise = Utilises.EstUtilise(*Compte);
  // The checking mode asks the account's own question as well.
  if (VerificationPrix() && utilise != EstUtilise(*b, TReference::Compte, *Compte)) {
    std::fprintf(stderr, "Utilisation recueillie fausse : compte %d\n", Compte->Id);
    std::abort();
  }
  return utilise ? SuppressionUtilise : SuppressionLibre;
}

bool TTableCompte::SupprimerCompte(TCompte*& Compte) {
  // Null and reserved accounts are stopped here; whether the account is used or groups others is a
  // question for EtatSuppression, to be asked by the caller first.
  if (!Compte || EstCompteReserve(Compte)) return false;
  return Supprimer(Compte);
}

bool TTableCompte::SupprimerNonUtilises() {
  bool supprime = false;
  const std::vector<TKOVAArticle*> ordre = Tri(IndexNumero)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* c = static_cast<TCompte*>(a);
    // The state is asked just before each deletion, so it takes the ones already made into
    // account. The walk runs on a copy, as deletions change the index.
    if (EtatSuppression(c) == SuppressionLibre && SupprimerCompte(c)) supprime = true;
  }
  return supprime;
}

// --- numbers ---

uint8_t TTableCompte::VerifierNumero(const std::string& Numero) {
  const std::string n = Couper(Numero, TCompte::LongueurNumero);
  // At least two characters after trimming means that n[0] and n[1] exist for the tests below.
  // These read the untrimmed text, so " 41" is refused for its leading space.
  if (Rogner(n).size() < 2) return NumeroTropCourt;
  if (!EstChiffre(n[0]) || !EstChiffre(n[1])) return NumeroSansDeuxChiffres;
  const int classe = n[0] - '0';
  // Digits 0 and 9 belong to no class here: "90" passes the two tests above and is refused by this
  // one.
  if (classe < 1 || classe > 8) return NumeroHorsClasses;
  return NumeroAccepte;
}

void TTableCompte::NumeroLibre(int Base, std::string& Numero) const {
  // Endings 0, 8 and 9 are passed over: from 41000 the first candidate is 41001, and after 41007
  // comes 41011. The 64-bit counter leaves room to count past the range of an int.
  for (int64_t n = Base;; ++n) {
    Numero = Couper(std::to_string(n), TCompte::LongueurNumero);
    const char fin = Numero.back();
    if (fin != '0' && fin != '8' && fin != '9' && !ChercherParNumero(Numero)) return;
  }
}

// --- combo boxes ---

std::string TTableCompte::TexteCombo(const TCompte* Compte) const {
  // Builds number, dash, label, as in "707-Ventes de marchandises", and adds the rate when the
  // account has one that is found in the base. Compte is read without a test, so it must not be
  // null.
  std::string s = Compte->Numero + "-" + Compte->Libelle;
  if (TKOVABase* b = KOVABaseProprietaire(this))
    if (const int32_t idTVA = Compte->IdTVA(); idTVA > 0)
      if (TTVA* t = b->TableTVA->ChercherParId(idTVA)) {
        std::string taux;
        t->TexteTaux(taux);
        s += "-" + taux + "%";
      }
  return s;
}

void TTableCompte::RemplirComboAvecTVA(TListeCombo& Combo, int Index) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(IndexNumero)->Articles) Combo.Ajouter(TexteCombo(static_cast<TCompte*>(a)));
  Combo.IndexElement = Index;
}

void TTableCompte::RemplirComboClasse(TListeCombo& Combo, int IndiceClasse) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(IndexNumero)->Articles)
    if (static_cast<TCompte*>(a)->IndiceClasse() == IndiceClasse) Combo.Ajouter(TexteCombo(static_cast<TCompte*>(a)));
}

void TTableCompte::RemplirComboTiers(TListeCombo& Combo) const {
  Combo.Vider();
  struct TContexte {
    const TTableCompte* Table;
    TListeCombo* Combo;
  } ctx{this, &Combo};
  // The function captures nothing, so the table and the combo reach it through ctx, which can live
  // on the stack because the walk is over before this method returns. Answering False keeps the
  // walk going to the last account in "4".
  ParcourirPrefixe(
      "4", &ctx,
      [](void*, TKOVAArticle* a, void* p) {
        auto* c = static_cast<TContexte*>(p);
        c->Combo->Ajouter(c->Table->TexteCombo(static_cast<TCompte*>(a)));
        return false;
      },
      nullptr);
}

// --- defaults ---

void TTableCompte::CreerPlanComptableParDefaut() {
  auto reserver = [this](const char* Numero, int32_t& Id) {
    if (TCompte* c = ChercherParNumero(Numero)) Id = c->Id;
  };
  // The accounts are created before any is reserved, since reserver looks them up by number. The
  // Ids are then written directly, without SetCompteCaisse or ChangerCompteBanque, so nothing is
  // moved from a former account.
  for (const TCompteDefaut& d : PlanParDefaut) AjouterCompte(d.Numero, CP(d.Libelle));
  reserver("401", IdCompteFournisseurs);
  reserver("411", IdCompteClients);
  reserver("4131", IdCompteFacturesAEtablir);
  reserver("4471", IdCompteTaxeSejourCollectee);
  reserver("4472", IdCompteTaxeSejourAReverser);
  reserver("53", IdCompteCaisse);
  reserver("5121", IdCompteBanque);
}

// Found by number or created on demand, so a chart that lacks the account gains it when it is
// first asked for; the same goes for CompteFraisBancaires.
TCompte* TTableCompte::CompteCommissions() {
  return CompteCharge(NumeroCompteCommissions, "Commissions et courtages sur ventes");
}

TCompte* TTableCompte::CompteFraisBancaires() {
  return CompteCharge(NumeroCompteFraisBancaires, "Services bancaires et assimilés");
}

TCompte* TTableCompte::CompteCharge(const char* Numero, const char* Libelle) {
  if (TCompte* c = ChercherParNumero(Numero)) return c;
  TCompte* c = AjouterCompte(Numero, CP(Libelle));
  TKOVABase* b = c ? KOVABaseProprietaire(this) : nullptr;
  if (!b) return c;
  // Its income-statement heading: the one a new base links "62" to, when
  // it is still there and takes accounts, and no link takes the account
  // already or one of its sub-accounts (the check would then drop one).
  TRubriqueResultat* r = b->TableRubriqueResultat->ChercherParId(TTableRelationCompteResultat::RubriqueServicesExterieurs);
  if (!r || !r->LieeAuxComptes || r->Cote != 0) return c;
  const std::string prefixe = c->PrefixeNumerique();
  for (const TKOVAArticle* a : b->TableRelationCompteResultat->Articles)
    if (const TCompte* l = static_cast<const TRelationCompteResultat*>(a)->Compte()) {
      const std::string p = l->PrefixeNumerique();
      // Compared both ways: with "62" already linked, "6222" begins with it and gets no link of
      // its own; with only "627" linked, neither begins with the other and the link is added.
      if (prefixe.compare(0, p.size(), p) == 0 || p.compare(0, prefixe.size(), prefixe) == 0) return c;
    }
  b->TableRelationCompteResultat->AjouterLien(r->Id, c->Id);
  return c;
}

void TTableCompte::AffecterComptesAuxTarifs() {
  // The default revenue account of each kind of tariff, when the chart has it.
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const struct {
    const char* Numero;
    std::vector<TTableTarifCompose*> Tables;
  } comptes[] = {
      {"70611",
       {b->TableTarifForfaitPrestation.get(), b->TableTarifForfaitSejour.get(), b->TableTarifHebergement.get(),
        b->TableTarifLitSupp.get(), b->TableTarifSupplementEx.get(), b->TableTarifPrestation.get()}},
      {"70131", {b->TableTarifRepas.get()}},
      {"70711", {b->TableTarifSupplement.get(), b->TableTarifCompteur.get()}},
      {"6071", {b->TableTarifDepense.get()}},
  };
  // A number the chart lacks is passed over, and its tariff tables are left as they were.
  for (const auto& c : comptes)
    if (const TCompte* compte = ChercherParNumero(c.Numero))
      for (TTableTarifCompose* t : c.Tables) t->SetCompteDefaut(compte);
}

void TTableCompte::VerifierCompteCaisse() {
  if (CompteCaisse()) return;
  // An account "53" already in the chart is reused before one is added, since a second account of
  // that number would be refused.
  TCompte* c = ChercherParNumero("53");
  if (!c) c = AjouterCompte("53", "Caisse");
  if (c) SetCompteCaisse(c);
}
