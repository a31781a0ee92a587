// The texts the user types: every stored text field a screen writes is
// listed by the model with its width, taken whole at its width and refused
// one character over (one box, the old value kept, nothing reported
// changed); a screen writes them through the listed calls only.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChampsSaisis.h"
#include "model/Compteur.h"
#include "model/Courrier.h"
#include "model/Depense.h"
#include "model/Evenement.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "model/ModeleExportICS.h"
#include "model/MouvementCompte.h"
#include "model/ParametreCFG.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/SupplementEx.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// A text of N characters of the field's own (letters when any) that no
// default record holds; its first two characters tell the field's rank in
// the list, so that no two fields write the same text (a record added with
// a name another field has just given would be refused as a duplicate).
std::string Texte(size_t N, const char* Caracteres, size_t Rang) {
  const std::string c = Caracteres ? Caracteres : "abcdefghijklmnopqrstuvwxyz";
  std::string t;
  for (size_t i = 0; i < N; ++i)
    t += i == 0 ? c[Rang % c.size()] : i == 1 ? c[Rang / c.size() % c.size()] : c[(i + 3) % c.size()];
  return t;
}

std::string Lire(const std::filesystem::path& Chemin) {
  std::ifstream f(Chemin);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Lignes(const std::string& Texte) {
  std::vector<std::string> v;
  std::stringstream s(Texte);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// The sources of a folder of src (sub-folders included).
std::vector<std::filesystem::path> Sources(const std::string& Dossier) {
  std::vector<std::filesystem::path> v;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(KOVA_SOURCES) + "/" + Dossier))
    if (e.path().extension() == ".cpp" || e.path().extension() == ".h") v.push_back(e.path());
  return v;
}

// The line without its comment and with its string literals emptied.
std::string Code(const std::string& Ligne) {
  std::string c;
  bool Litteral = false;
  for (size_t i = 0; i < Ligne.size(); ++i) {
    if (Litteral) {
      if (Ligne[i] == '\\')
        ++i;
      else if (Ligne[i] == '"')
        Litteral = false, c += '"';
      continue;
    }
    if (Ligne.compare(i, 2, "//") == 0) break;
    if (Ligne[i] == '"') Litteral = true;
    c += Ligne[i];
  }
  return c;
}

// The field that a document writes at that address, nullptr when none.
const TChampStocke* ChampStocke(const std::vector<TChampStocke>& Champs, const std::string* Adresse) {
  for (const TChampStocke& C : Champs)
    if (C.Texte && C.Texte == Adresse) return &C;
  return nullptr;
}

// A field of a record's class: its table, its class and its place.
using TCleChamp = std::tuple<std::string, std::string, std::ptrdiff_t>;
TCleChamp Cle(const TChampStocke& C) { return {C.Table, C.Classe, C.Decalage}; }

}  // namespace

class ChampsSaisisTest : public TestKova {
protected:
  // One record at least in each table the list writes.
  void Remplir(TBaseEssai& b, TParametreCFG& CFG) {
    b.Hebergement("Chambre 1");
    b->TableSociete->AjouterSociete("Société");
    b->TableRepas->CreerRepasDefaut();
    b->TableCompteur->NouveauCompteur();
    b->TableForfaitPrestation->NouveauForfait();
    b->TableForfaitSejour->NouveauForfait();
    b->TableModeleExportICS->AjouterModele();
    b->TablePrestation->NouvellePrestation();
    b->TablePartenaireCFR->AjouterPartenaire("Coffrets");
    b->TablePartenaireRMS->AjouterPartenaire("Agence");
    b->TableProduitPartenaire->AjouterProduit(
        b->TablePartenaireRMS->PartenaireParId(b->TablePartenaireRMS->ArticleParPosition(0)->Id));
    b->TableCourrierModele->AjouterModele("Titre", "Code");
    b->TableCourrierBase->AjouterModele("Lettre", "Envoi");
    b->TableSupplementEx->Creer("Extra", b->PremierJour());
    b->TableDepense->AjouterDepense(b->PremierJour());
    b->TableMouvementCompte->AjouterMouvement();
    if (b->TableFraisGeneraux->Nombre() == 0) b->TableFraisGeneraux->NouveauFrais("Frais");
    b->TableReleveTVA->ReleveDeLaDate(b->PremierJour());
    TVente* v = b.Vente(Jour(2027, 3, 1));
    b.LigneSupplement(v, 1000, Jour(2027, 3, 1));
    AjouterBonCoffret(*b, v, 5000, 500);
    b.Paiement(v, 2000);
    b->TableRelationVentePartenaire->AjouterRelation(b.Vente(Jour(2027, 4, 1))->Id,
                                                     b->TableProduitPartenaire->ArticleParPosition(0)->Id);
    if (CFG.Regles.Nombre() == 0) CFG.Regles.AjouterRegleDefaut();
    b->TableEvenement->AjouterEvenement(b->PremierJour(), TEvenement::Hebdomadaire, "Livraison", 0);
    b->TableMail->AjouterMail(v->IdHote, 0, TFluxMemoire(), {}, "Objet", InstantFixe(), 1);
    v->AjouterReception(1, "Appel", InstantFixe());
  }
};

TEST_F(ChampsSaisisTest, ChaqueTexteSaisiEstPrisASaLargeurEtRefuseUnCaractereAuDela) {
  TBaseEssai b;
  TParametreCFG CFG;
  Remplir(b, CFG);

  ASSERT_FALSE(ChampsSaisis().empty());
  for (size_t Rang = 0; Rang < ChampsSaisis().size(); ++Rang) {
    const TChampSaisi& C = ChampsSaisis()[Rang];
    SCOPED_TRACE(std::string(C.Genre) + "." + C.Champ + " through " + C.Appel);
    TBase& D = C.Configuration ? static_cast<TBase&>(CFG) : static_cast<TBase&>(*b);
    ASSERT_TRUE(C.Valeur(D).has_value()) << "the test's base holds no record of that kind";
    ASSERT_GT(C.Largeur, 0u);

    Messages.Vider();
    auto Fait = [&](size_t N) { return C.Exemple ? C.Exemple(N) : Texte(N, C.Caracteres, Rang); };
    const std::string Pleine = Fait(C.Largeur);
    EXPECT_TRUE(C.Ecrire(D, Pleine));
    EXPECT_EQ(C.Valeur(D), Pleine) << "a text at the field's width is taken whole";
    EXPECT_TRUE(Messages.Textes().empty());
    // The width is the one the record declares for the field it stores.
    if (C.Adresse) {
      const std::vector<TChampStocke> Stockes =
          C.Configuration ? ChampsStockes(CFG) : ChampsStockes(static_cast<TKOVABase&>(*b));
      const TChampStocke* S = ChampStocke(Stockes, C.Adresse(D));
      if (!S)
        ADD_FAILURE() << "no stored text field of the document at that address";
      else
        EXPECT_EQ(S->Largeur, C.Largeur) << "the width its record declares";
    }

    D.Modifie = 0;
    D.StructureModifiee = 0;
    EXPECT_FALSE(C.Ecrire(D, Fait(C.Largeur + 1)));
    EXPECT_EQ(C.Valeur(D), Pleine) << "a text one character over is refused, the old value kept";
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(C.Largeur)});
    EXPECT_EQ(D.Modifie, 0);
    EXPECT_EQ(D.StructureModifiee, 0);
  }
}

// Every string[N] a record declares in a table the data base or the
// configuration writes is a field listed above (written through its
// call), or a field that nobody types, named with its reason: a new field,
// a new table or a new record class fails here until it is one or the
// other. The fields are those the records' own declarations write: one
// record of each table, read from zeros into a fresh base.
TEST_F(ChampsSaisisTest, ChaqueTexteStockeEstListeSaisiOuNon) {
  std::map<TCleChamp, const TChampStocke*> Declares;
  TKOVABase Vide;
  std::vector<TTableArticle*> Ecrites;
  Vide.ListerTables(Ecrites, false);
  const std::vector<uint8_t> Zeros(1 << 16, 0);
  for (TTableArticle* T : Ecrites) {
    if (T->Nombre() > 0) continue;
    std::vector<uint8_t> Flux = {1, 0, 0, 0, 1, 0, 0, 0};  // last Id 1, one record
    Flux.insert(Flux.end(), Zeros.begin(), Zeros.end());
    TFluxMemoire F(Flux.data(), Flux.size());
    int32_t Nombre = 0;
    T->LireFlux(F, Nombre);
  }
  // The tables whose record read from zeros is not kept (the letters,
  // which stand in files of their own): their fields are those of the
  // test's base, which has records in them.
  std::set<std::string> Vides;
  for (const TInscriptionTable& I : TKOVABase::Registre())
    if (TTableArticle* T = I.Table(Vide);
        T && T->Nombre() == 0 && std::find(Ecrites.begin(), Ecrites.end(), T) != Ecrites.end())
      Vides.insert(I.Nom);
  TParametreCFG CFGVide;
  CFGVide.Regles.AjouterRegleDefaut();
  std::vector<TChampStocke> Stockes = ChampsStockes(Vide);
  for (TChampStocke& C : ChampsStockes(CFGVide))
    if (C.Enregistrement) Stockes.push_back(C);
  for (const TChampStocke& C : Stockes) {
    EXPECT_NE(C.Enregistrement, nullptr) << C.Table << ": a text written outside any record";
    Declares.emplace(Cle(C), &C);
  }
  ASSERT_GT(Declares.size(), ChampsSaisis().size() / 2);

  // The fields of the listed calls and of those nobody types, found by
  // their addresses in the test's base.
  TBaseEssai b;
  TParametreCFG CFG;
  Remplir(b, CFG);
  const std::vector<TChampStocke> DeLaBase = ChampsStockes(static_cast<TKOVABase&>(*b));
  const std::vector<TChampStocke> DeLaConfiguration = ChampsStockes(CFG);
  for (const std::string& Nom : Vides) {
    SCOPED_TRACE(Nom);
    bool Lus = false;
    for (const TInscriptionTable& I : TKOVABase::Registre())
      if (Nom == I.Nom) Lus = I.Table(*b)->Nombre() > 0;
    EXPECT_TRUE(Lus) << "no record of the table in the test's base: make one in Remplir";
  }
  for (const TChampStocke& C : DeLaBase)
    if (Vides.count(C.Table)) Declares.emplace(Cle(C), &C);
  std::set<TCleChamp> Couverts;
  for (const TChampSaisi& C : ChampsSaisis()) {
    if (!C.Adresse) continue;
    TBase& D = C.Configuration ? static_cast<TBase&>(CFG) : static_cast<TBase&>(*b);
    const std::string* A = C.Adresse(D);
    // A record the call makes itself (a town typed on a contact), which
    // the test above finds once written.
    if (!A) continue;
    if (const TChampStocke* S = ChampStocke(C.Configuration ? DeLaConfiguration : DeLaBase, A))
      Couverts.insert(Cle(*S));
    else
      ADD_FAILURE() << C.Genre << "." << C.Champ << " through " << C.Appel << ": not a stored text of its record";
  }
  // Those nobody types, in the fresh base's records.
  for (const TChampNonSaisi& C : ChampsNonSaisis()) {
    SCOPED_TRACE(std::string(C.Genre) + "." + C.Champ);
    TBase& D = C.Configuration ? static_cast<TBase&>(CFGVide) : static_cast<TBase&>(Vide);
    const TChampStocke* S = ChampStocke(Stockes, C.Adresse(D));
    // A table whose record read from zeros is not kept: the test's base's.
    if (!S)
      S = ChampStocke(C.Configuration ? DeLaConfiguration : DeLaBase,
                      C.Adresse(C.Configuration ? static_cast<TBase&>(CFG) : static_cast<TBase&>(*b)));
    if (!S) {
      ADD_FAILURE() << "not a stored text of its record";
      continue;
    }
    EXPECT_FALSE(Couverts.count(Cle(*S))) << "listed typed as well";
    Couverts.insert(Cle(*S));
  }

  std::vector<std::string> Absents;
  for (const auto& [K, C] : Declares)
    if (!Couverts.count(K))
      Absents.push_back(C->Table + ": " + C->Classe + " +" + std::to_string(C->Decalage) + " string[" +
                        std::to_string(C->Largeur) + "]");
  EXPECT_EQ(Absents, std::vector<std::string>{})
      << "list each field in model/ChampsSaisis.cpp: the call that writes it from what is typed, or why nobody "
         "types it";
}

// A model call that checks a typed text's width is a writer of a typed
// field: each is listed, so that the table above writes through it.
TEST_F(ChampsSaisisTest, ChaqueEcritureQuiRefuseUnTexteTropLongEstListee) {
  std::set<std::string> Listes;
  for (const TChampSaisi& C : ChampsSaisis()) Listes.insert(C.Appel);
  // A definition starts at the line's start: its name is the last one
  // before the first parenthesis.
  const std::regex Definition(
      R"(^(?!namespace|template|using|class|struct|enum|static_assert)[A-Za-z][^=;(]*?\b((?:\w+::)?\w+)\()");
  std::vector<std::string> Absentes;
  for (const auto& Chemin : Sources("model")) {
    const std::vector<std::string> L = Lignes(Lire(Chemin));
    std::string Fonction;
    for (const std::string& Brute : L) {
      if (Brute.empty() || !std::isalpha(static_cast<unsigned char>(Brute[0]))) {
        if (Brute.find("TexteAccepte(") == std::string::npos) continue;
      }
      const std::string Ligne = Code(Brute);
      std::smatch m;
      if (!Ligne.empty() && std::isalpha(static_cast<unsigned char>(Ligne[0])) &&
          std::regex_search(Ligne, m, Definition))
        Fonction = m[1];
      if (Ligne.find("TexteAccepte(") != std::string::npos && !Listes.count(Fonction))
        Absentes.push_back(Chemin.filename().string() + ": " + (Fonction.empty() ? Ligne : Fonction));
    }
  }
  EXPECT_EQ(Absentes, std::vector<std::string>{}) << "write these fields' entries in model/ChampsSaisis.cpp";
}

// A screen writes the stored text fields through the listed calls only: it
// neither cuts a text (Couper) nor stores a field itself. The display
// tables (Aff...), the imports and exports have their own rules. What a
// screen may still do so is named below with its reason: a write missing
// from the list fails here.
TEST_F(ChampsSaisisTest, LesEcransEcriventLesTextesParLesAppelsListes) {
  // The stored text fields of the model's records.
  std::set<std::string> Champs;
  const std::regex Declaration(R"(Chaine\(\s*(?:v,\s*\d+,\s*)?(\w+),)");
  for (const auto& Chemin : Sources("model"))
    if (Chemin.extension() == ".h")
      for (const std::string& Ligne : Lignes(Lire(Chemin))) {
        std::smatch m;
        if (Ligne.find("Chaine(") != std::string::npos && std::regex_search(Ligne, m, Declaration)) Champs.insert(m[1]);
      }
  for (const char* Generique : {"V", "m", "Texte", "Valeur"}) Champs.erase(Generique);
  ASSERT_TRUE(Champs.count("Libelle") && Champs.count("Reference"));
  // A member of that name set (a->Nom = ..., x.Nom = ...) or re-keyed
  // (ChangerCle(&TX::Nom, ...)).
  auto Identifiant = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto EcritUnChamp = [&](const std::string& Ligne) {
    for (size_t i = Ligne.find('='); i != std::string::npos; i = Ligne.find('=', i + 1)) {
      if (i + 1 < Ligne.size() && Ligne[i + 1] == '=') {
        ++i;
        continue;
      }
      size_t f = i;
      while (f > 0 && Ligne[f - 1] == ' ') --f;
      size_t d = f;
      while (d > 0 && Identifiant(Ligne[d - 1])) --d;
      if (d == f || !Champs.count(Ligne.substr(d, f - d))) continue;
      if ((d >= 1 && Ligne[d - 1] == '.') || (d >= 2 && Ligne.compare(d - 2, 2, "->") == 0)) return true;
    }
    for (size_t i = Ligne.find("ChangerCle(&T"); i != std::string::npos; i = Ligne.find("ChangerCle(&T", i + 1)) {
      const size_t d = Ligne.find("::", i);
      if (d == std::string::npos) break;
      size_t f = d + 2;
      while (f < Ligne.size() && Identifiant(Ligne[f])) ++f;
      if (Champs.count(Ligne.substr(d + 2, f - d - 2))) return true;
    }
    return false;
  };

  // Not a typed text stored: a display, a search, a generated text, a copy
  // shown to the user.
  const std::vector<std::pair<std::string, std::string>> Admis = {
      {"DessinPlanning.cpp", "S.Nom = {"},                                     // a rectangle
      {"GrillePlanning.cpp", "I.Nom = VersQString"},                           // a painted row
      {"LignePlanning.cpp", "l->Nom = h->Nom"},                                // a planning row
      {"SaisiePrestation.cpp", "Couper(P->Nom, 75)"},                          // a question's text
      {"ListeFacture.cpp", ".Titre ="},                                        // a printout's title
      {"ListeProduit.cpp", ".Titre ="},                                        //
      {"ListeVente.cpp", ".Titre ="},                                          //
      {"ListeCoffret.cpp", "F.Copie.Nom = Coffret->Nom"},                      // the dialog's copy, from the model
      {"SaisiePaiement.cpp", "S.NumeroPiece = NumeroPiece()"},                 // to EnregistrerPaiement, which refuses
      {"SelectionAvoir.cpp", "L->NumeroVente ="},                              // a row's number
      {"ListeFraisGeneraux.cpp", "F.Libelle = Frais->Libelle"},                // the dialog's copy, from the model
      {"OptionsCommunes.cpp", "Page.Titre = new QLabel"},                      // a widget
      {"SelectionSejourSuivi.cpp", "Nouveau->Titre = TitreCourrierVente"},     // a letter made from a model
      {"SelectionSejourSuivi.cpp", "Nouveau->Objet = L->Objet"},               //
      {"SelectionSejourSuivi.cpp", "Nouveau->Code = NomCourrierVente"},        //
      {"FicheMereSession.cpp", "Base->Nom = Nom"},                             // the file's name
      {"FicheSelection.cpp", "Couper(DepuisQString(EditRechercher"},           // a search
      {"ListeReference.cpp", "Couper(\"\" + std::to_string(AnneeDe(Debut))"},  // a default label
      {"ParametreEntete.cpp", "Police.Nom ="},                                 // a font
      {"SauvegardeServeur.cpp", "Couper(\"\" + DossierSauvegarde"},            // a server path
      {"FicheExportIcs.cpp", "Modele.Nom = Nom, Fait"},  // a model not stored yet, after TexteAccepte
      {"ListeFraisGeneraux.cpp", "S.Libelle = Libelle"},  // the dialog's entry, to FixerLibelle or NouveauFrais
  };
  auto Nommee = [](const auto& Liste, const std::string& Fichier, const std::string& Ligne) {
    for (const auto& [F, Extrait] : Liste)
      if (F == Fichier && Ligne.find(Extrait) != std::string::npos) return true;
    return false;
  };

  std::vector<std::string> Ecritures;
  for (const char* Dossier : {"planning", "sales", "accounting", "exchange", "shell"})
    for (const auto& Chemin : Sources(Dossier)) {
      const std::string Fichier = Chemin.filename().string();
      if (Chemin.extension() != ".cpp" || Fichier.starts_with("Aff") || Fichier.starts_with("Import") ||
          Fichier.starts_with("Export"))
        continue;
      const std::vector<std::string> L = Lignes(Lire(Chemin));
      for (size_t n = 0; n < L.size(); ++n) {
        if (L[n].find("Couper(") == std::string::npos && L[n].find('=') == std::string::npos) continue;
        const std::string Ligne = Code(L[n]);
        if (Ligne.find("Couper(") == std::string::npos && !EcritUnChamp(Ligne)) continue;
        if (Nommee(Admis, Fichier, Ligne)) continue;
        Ecritures.push_back(Fichier + ":" + std::to_string(n + 1) + ": " + Ligne);
      }
    }
  EXPECT_EQ(Ecritures, std::vector<std::string>{})
      << "a screen stores a typed text itself: write it through a model call listed in model/ChampsSaisis.cpp";
}

// A screen's edit keeps no length limit of its own on a stored text field:
// Qt's limit, or an input mask, cuts a pasted text without a word, where
// the model refuses it whole in its box when the field is written. The
// edits that store no text keep theirs, each named below with its reason; a
// limit or a mask on any other edit fails here.
TEST_F(ChampsSaisisTest, LesEcransNeCoupentPasUnTexteColle) {
  const std::vector<std::pair<std::string, std::string>> NonStockes = {
      {"DetailVentePaiement.cpp", "E->setMaxLength(Longueur)"},        // an amount or a rate, masked
      {"SaisieMouvementCompte.cpp", "EditMontant->setMaxLength(20)"},  // an amount
      {"FicheSelection.cpp", "EditRechercher->setMaxLength("},         // a search
      {"FicheRestaure.cpp", "EditMotDePasse->setMaxLength(40)"},       // the code a restore connects with
      {"FicheImportTxt.cpp", "EditSeparateur->setMaxLength(1)"},       // one separator character
      // The alert's day counts: a number of two digits, not a text.
      {"FicheOptions.cpp", "E->setInputMask("},
  };
  auto Nommee = [](const auto& Liste, const std::string& Fichier, const std::string& Ligne) {
    for (const auto& [F, Extrait] : Liste)
      if (F == Fichier && Ligne.find(Extrait) != std::string::npos) return true;
    return false;
  };
  std::vector<std::string> Limites;
  for (const char* Dossier : {"planning", "sales", "accounting", "exchange", "shell", "reports"})
    for (const auto& Chemin : Sources(Dossier)) {
      const std::string Fichier = Chemin.filename().string();
      const std::vector<std::string> L = Lignes(Lire(Chemin));
      for (size_t n = 0; n < L.size(); ++n) {
        if (L[n].find("setMaxLength(") == std::string::npos && L[n].find("setInputMask(") == std::string::npos)
          continue;
        const std::string Ligne = Code(L[n]);
        if (Ligne.find("setMaxLength(") == std::string::npos && Ligne.find("setInputMask(") == std::string::npos)
          continue;
        if (Nommee(NonStockes, Fichier, Ligne)) continue;
        Limites.push_back(Fichier + ":" + std::to_string(n + 1) + ": " + Ligne);
      }
    }
  EXPECT_EQ(Limites, std::vector<std::string>{})
      << "a stored text's edit cuts a paste: drop its limit, the model refuses the text over the field's width";
}
