// The text export without a display: the rows and cells of the kinds on a
// small base, the stays' and guests' sort keys and presence filter, the
// separator and format, and whole files compared byte for byte (title
// line, selection, empty preview, replacement, write errors).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CompteBancaire.h"
#include "exchange/ExportTxt.h"
#include "exchange/ImportTxt.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Ressource.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class TFicheMereExport : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

class ExportTexte : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
    Fiche.Base = &**Essai;
    InstallerFicheMere(&Fiche);
    Donnees = std::make_unique<TDonneesExportTxt>(&**Essai);
  }
  void TearDown() override {
    Donnees.reset();
    InstallerFicheMere(nullptr);
    Essai.reset();
    TestKova::TearDown();
  }
  TKOVABase& B() { return **Essai; }

  THote* Hote(const std::string& Nom, const std::string& Code) {
    THote* H = Essai->Hote(CP(Nom));
    H->Code = Code;
    return H;
  }
  // A stay of a sale of the guest, from that first night.
  TSejour* Sejour(THote* H, THebergement* U, TJour Premiere, int Nuits, bool Confirme) {
    TVente* V = Essai->Vente(H, Premiere);
    TSejour* S = Essai->Sejour(V, U, Premiere, Nuits);
    S->Confirme = Confirme ? 1 : 0;
    return S;
  }
  void Juillet() {
    B().SetDebutPeriode(Jour(2026, 7, 1));
    B().SetFinPeriode(Jour(2026, 7, 31));
  }
  // A column of the rows, top to bottom.
  std::vector<std::string> Colonne(int c) const {
    std::vector<std::string> V;
    for (int i = 0; i < Donnees->Lignes.Nombre(); ++i) V.push_back(Donnees->Lignes.Ligne(i)->Cellule(c));
    return V;
  }
  std::string Fichier() const {
    std::ostringstream S;
    EXPECT_TRUE(Donnees->EcrireLignes(S, Donnees->ToutesPositions(), {}));
    return S.str();
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream F(Chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), {});
  }

  std::unique_ptr<TBaseEssai> Essai;
  TFicheMereExport Fiche;
  std::unique_ptr<TDonneesExportTxt> Donnees;
};

// A stream that fails once that many bytes are written.
class TFluxLimite : public std::streambuf {
public:
  explicit TFluxLimite(size_t Limite) : Reste(Limite) {}
  std::string Ecrit;

protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (Reste == 0) return traits_type::eof();
    --Reste;
    Ecrit += traits_type::to_char_type(c);
    return c;
  }

private:
  size_t Reste;
};

TEST(GenresExportTexte, ColonnesFiltresEtTris) {
  struct TCas {
    int Genre;
    const char* Texte;
    size_t Colonnes;
    TFiltreExport Filtre;
    bool Triable;
  };
  const TCas Cas[] = {
      {0, "Liste des factures", 12, FE_Dates, true},          {1, "Liste des ventes", 15, FE_Dates, true},
      {2, "Liste des produits", 18, FE_Dates, true},          {3, "Liste des dépenses", 12, FE_Dates, false},
      {4, "Liste des séjours", 12, FE_Sejours, true},         {5, "Liste des contacts", 16, FE_Aucun, true},
      {6, "Liste des taxes", 10, FE_ReleveTVA, false},        {7, "Mouvements de caisse", 7, FE_Dates, false},
      {8, "Mouvements de bancaires", 8, FE_ReleveBancaire, false}, {9, "Journaux comptables", 8, FE_Journal, false},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Genre);
    EXPECT_STREQ(TexteGenreExport(C.Genre), C.Texte);
    EXPECT_EQ(ColonnesExport(C.Genre).size(), C.Colonnes);
    EXPECT_EQ(FiltreExport(C.Genre), C.Filtre);
    EXPECT_EQ(GenreExportTriable(C.Genre), C.Triable);
  }
  // The receipts' preview skips the list's check-off column both ways.
  EXPECT_EQ(ColonneInterneExport(GE_Factures, 3), cfDateFacture);
  EXPECT_EQ(ColonneExportInterne(GE_Factures, cfDateFacture), 3);
  EXPECT_EQ(ColonneExportInterne(GE_Factures, cfPointage), -1);
}

TEST_F(ExportTexte, SejoursDeJuilletFichierOctetParOctet) {
  Juillet();
  THebergement* Ch1 = Essai->Hebergement("Chambre 1");
  THebergement* Ch2 = Essai->Hebergement("Chambre 2");
  THote* Martin = Hote("Martin", "C1");
  THote* Durand = Hote("Durand", "C2");
  Martin->IndexCivilite = 1;
  Durand->IndexCivilite = 0;
  TSejour* A = Sejour(Martin, Ch1, Jour(2026, 7, 10), 3, true);
  A->Vente()->Commentaire = CP("Arrivée tardive; clés");
  Sejour(Durand, Ch2, Jour(2026, 7, 20), 2, false);
  Sejour(Durand, Ch1, Jour(2026, 6, 28), 5, true);  // first night before July: not exported
  Donnees->ColonneTriSejour = 5;                    // "Arrivée"
  Donnees->ChoisirGenre(GE_Sejours);
  ASSERT_EQ(Donnees->Lignes.Nombre(), 2);
  // Nights 10 to 12 July: arrival the 10th, "Départ" the last night, 3
  // nights, two adults each night; the note holds the separator, so it is
  // written between quotes, and every other cell as it is.
  const std::string Attendu = CP(
      "Confirmée;Code-client;Nom;n°facture;Hébergement;Arrivée;Départ;Provenance;Nb.Nuit;Nuitées-Ad.;Nuitées-En.;"
      "Commentaire;\r\n"
      "O;C1;Mme Martin;;Chambre 1;10/07/2026;12/07/2026;;3;6;0;\"Arrivée tardive; clés\";\r\n"
      "N;C2;Durand;;Chambre 2;20/07/2026;21/07/2026;;2;4;0;;\r\n");
  EXPECT_EQ(Fichier(), Attendu);
  EXPECT_EQ(Attendu.find('\xEF'), std::string::npos);  // no byte-order mark, no UTF-8

  // Only the confirmed ones.
  Donnees->Sejours.SetAvecNonConfirme(false);
  Donnees->RemplirSejours();
  EXPECT_EQ(Colonne(1), (std::vector<std::string>{"C1"}));
}

TEST_F(ExportTexte, SejoursTriesParArriveeOuDepartPuisNomPuisHebergement) {
  Juillet();
  THebergement* Ch1 = Essai->Hebergement("Chambre 1");
  THebergement* Ch2 = Essai->Hebergement("Chambre 2");
  THote* Zoe = Hote("Zoe", "Z");
  THote* Alain = Hote("alain", "A");
  Sejour(Zoe, Ch1, Jour(2026, 7, 5), 10, true);    // 5 to 14
  Sejour(Alain, Ch2, Jour(2026, 7, 5), 2, true);   // 5 to 6
  Sejour(Alain, Ch1, Jour(2026, 7, 20), 2, false);  // 20 to 21
  Sejour(Zoe, Ch2, Jour(2026, 7, 1), 6, true);     // 1 to 6
  struct TCas {
    int Colonne;
    std::vector<std::string> Attendu;  // "Hébergement" / "Arrivée"
  };
  const TCas Cas[] = {
      // Ties broken by the guest's name (without regard to case), then the unit.
      {5, {"Chambre 2 01/07/2026", "Chambre 2 05/07/2026", "Chambre 1 05/07/2026", "Chambre 1 20/07/2026"}},
      {6, {"Chambre 2 05/07/2026", "Chambre 2 01/07/2026", "Chambre 1 05/07/2026", "Chambre 1 20/07/2026"}},
      {0, {"Chambre 1 20/07/2026", "Chambre 2 01/07/2026", "Chambre 2 05/07/2026", "Chambre 1 05/07/2026"}},
      {8, {"Chambre 2 05/07/2026", "Chambre 1 20/07/2026", "Chambre 2 01/07/2026", "Chambre 1 05/07/2026"}},
  };
  Donnees->ChoisirGenre(GE_Sejours);
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Colonne);
    Donnees->SetColonneTri(C.Colonne);
    std::vector<std::string> V;
    for (int i = 0; i < Donnees->Lignes.Nombre(); ++i)
      V.push_back(Donnees->Lignes.Ligne(i)->Cellule(4) + " " + Donnees->Lignes.Ligne(i)->Cellule(5));
    EXPECT_EQ(V, C.Attendu);
  }
}

TEST(PresenceExportSejour, JamaisLesDeuxDrapeauxEteints) {
  struct TCas {
    bool Confirme, NonConfirme;  // the flags before
    int Case;                    // 0 "est confirmée" toggled, 1 "est non confirmée"
    bool ApresConfirme, ApresNonConfirme;
  };
  const TCas Cas[] = {
      {true, true, 0, false, true},  {true, true, 1, true, false},  {false, true, 1, true, false},
      {true, false, 0, false, true}, {false, true, 0, true, true},  {true, false, 1, true, true},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(::testing::Message() << C.Confirme << C.NonConfirme << C.Case);
    TTableExportSejour T;
    T.AvecConfirme = C.Confirme;
    T.AvecNonConfirme = C.NonConfirme;
    if (C.Case == 0)
      T.SetAvecConfirme(!T.AvecConfirme);
    else
      T.SetAvecNonConfirme(!T.AvecNonConfirme);
    EXPECT_EQ(T.AvecConfirme, C.ApresConfirme);
    EXPECT_EQ(T.AvecNonConfirme, C.ApresNonConfirme);
  }
}

TEST_F(ExportTexte, ContactsTitresEnWindows1252CommentaireVideEtTris) {
  for (TKOVAArticle* A : std::vector<TKOVAArticle*>(B().TableHote->Articles)) {
    THote* H = static_cast<THote*>(A);
    B().TableHote->Supprimer(H);
  }
  THote* Dupont = Hote("Dupont", "D1");
  B().TableHote->SetPrenom(Dupont, "Jean");
  B().TableHote->SetAdresse1(Dupont, "3; rue Haute");
  Dupont->IndexCivilite = 2;
  Dupont->Commentaire = "ne pas exporter";
  Dupont->Mail = "jd@exemple.fr";
  THote* Andre = Hote("Andre", "A9");
  Andre->IndexCivilite = 0;
  Donnees->Separateur = ';';
  Donnees->ColonneTriHote = 3;  // "Nom"
  Donnees->ChoisirGenre(GE_Contacts);
  const std::string Titres = Donnees->LigneTitres();
  EXPECT_EQ(Titres, std::string("ID.H\xF4te;Code;Civilit\xE9;Nom;Pr\xE9nom;Adresse1;Adresse2;C.Postal;Ville;Pays;"
                                "T\xE9l1;T\xE9l2;Mail;Soci\xE9t\xE9;Provenance;Commentaire;"));
  const std::string Id1 = std::to_string(Andre->Id), Id2 = std::to_string(Dupont->Id);
  // The address that holds the separator goes between quotes; the comment
  // stays empty.
  EXPECT_EQ(Fichier(), Titres + "\r\n" + Id1 + ";A9;;Andre;;;;;;;;;;;;;\r\n" + Id2 +
                           ";D1;M.;Dupont;Jean;\"3; rue Haute\";;;;;;;jd@exemple.fr;;;;\r\n");
  Donnees->SetColonneTri(1);  // "Code"
  EXPECT_EQ(Colonne(1), (std::vector<std::string>{"A9", "D1"}));
  Donnees->SetColonneTri(4);  // "Prénom": the empty one first
  EXPECT_EQ(Colonne(1), (std::vector<std::string>{"A9", "D1"}));
}

TEST_F(ExportTexte, IdsDesContactsTriesEnNombres) {
  for (int i = 0; i < 11; ++i) Hote("Hote" + std::to_string(i), "K" + std::to_string(i));
  Donnees->ColonneTriHote = 0;
  Donnees->ChoisirGenre(GE_Contacts);
  std::vector<int> Ids;
  for (const std::string& T : Colonne(0)) Ids.push_back(std::stoi(T));
  EXPECT_TRUE(std::is_sorted(Ids.begin(), Ids.end()));
  EXPECT_GE(Ids.size(), 11u);
}

TEST_F(ExportTexte, FormatEtSeparateur) {
  EXPECT_EQ(Donnees->Separateur, ';');
  Donnees->SetIndexSeparateur(1);
  EXPECT_EQ(Donnees->Separateur, '\t');
  Donnees->SetFormat(FX_Tableur);
  EXPECT_EQ(Donnees->Separateur, ';');
  EXPECT_EQ(Donnees->Extension(), "csv");
  EXPECT_EQ(Donnees->FiltreFichier(), "Fichiers tableur (*.csv)|*.csv");
  Donnees->SetIndexSeparateur(0);  // not while in the spreadsheet format
  EXPECT_EQ(Donnees->Separateur, ';');
  Donnees->SetFormat(FX_Texte);
  EXPECT_EQ(Donnees->Separateur, ' ');
  EXPECT_EQ(Donnees->Extension(), "txt");
  // Every cell followed by the separator: a line of n cells holds n; a
  // caption that holds the space goes between quotes.
  Donnees->ChoisirGenre(GE_MouvementsCaisse);
  EXPECT_EQ(Donnees->LigneTitres(), CP("Date Exercice \"N° pièce\" Libellé Position Débit Crédit "));
}

// The spreadsheet format as spreadsheets open it: UTF-8 after a byte order
// mark, a field with the separator, a comma, a quote or a line break
// between quotes. The text format quotes only a field that would break its
// line (the separator, a quote, CR or LF) and writes any other as it is.
// The text import reads either line back into the same cells.
TEST_F(ExportTexte, TableurEnUTF8EtChampsEntreGuillemets) {
  struct TCas {
    std::string Cellule, Tableur, Texte, Tabulation;
  };
  const std::vector<TCas> Cas = {
      {CP("Espèce"), "Espèce", CP("Espèce"), CP("Espèce")},
      {"37,81", "\"37,81\"", "37,81", "37,81"},
      {"a;b", "\"a;b\"", "\"a;b\"", "a;b"},
      {"a\tb", "a\tb", "a\tb", "\"a\tb\""},
      {"dit \"oui\"", "\"dit \"\"oui\"\"\"", "\"dit \"\"oui\"\"\"", "\"dit \"\"oui\"\"\""},
      {"deux\r\nlignes", "\"deux\r\nlignes\"", "\"deux\r\nlignes\"", "\"deux\r\nlignes\""},
      {"a\rb", "\"a\rb\"", "\"a\rb\"", "\"a\rb\""},
      {"a\nb", "\"a\nb\"", "\"a\nb\"", "\"a\nb\""},
      {"", "", "", ""},
  };
  struct TFormat {
    int Format, Separateur;
    std::string TCas::*Attendu;
  };
  for (const TFormat& F : {TFormat{FX_Tableur, 2, &TCas::Tableur}, TFormat{FX_Texte, 2, &TCas::Texte},
                           TFormat{FX_Texte, 1, &TCas::Tabulation}}) {
    Donnees->SetIndexSeparateur(F.Separateur);
    Donnees->SetFormat(F.Format);
    std::string Ligne;
    std::vector<std::string> Cellules;
    for (const TCas& C : Cas) {
      SCOPED_TRACE(C.*F.Attendu);
      EXPECT_EQ(Donnees->Champ(C.Cellule), C.*F.Attendu);
      Ligne += Donnees->Champ(C.Cellule) + Donnees->Separateur;
      Cellules.push_back(C.Cellule);
    }
    EXPECT_EQ(DecouperLigneImport(ContenuImportCp1252(Ligne), Donnees->Separateur), Cellules);
  }

  Donnees->SetFormat(FX_Tableur);
  Donnees->ChoisirGenre(GE_MouvementsCaisse);
  const std::string Chemin = Dossier + "caisse.csv";
  EXPECT_EQ(Donnees->EcrireFichier(Chemin, {}, {}, {}), RX_Ecrit);
  EXPECT_EQ(Lire(Chemin), "\xEF\xBB\xBF" "Date;Exercice;N° pièce;Libellé;Position;Débit;Crédit;\r\n");
}

TEST_F(ExportTexte, FichierVideSelectionRemplacementEtErreurs) {
  Juillet();
  THebergement* Ch1 = Essai->Hebergement("Chambre 1");
  for (int i = 0; i < 3; ++i) Sejour(Hote("H" + std::to_string(i), "H" + std::to_string(i)), Ch1, Jour(2026, 7, 1 + 5 * i), 2, true);
  Donnees->ColonneTriSejour = 5;
  Donnees->ChoisirGenre(GE_Sejours);
  const std::string T = Donnees->LigneTitres() + "\r\n";
  const std::string L0 = Donnees->LigneDonnees(0) + "\r\n", L2 = Donnees->LigneDonnees(2) + "\r\n";
  const std::string Chemin = Dossier + "export.csv";

  // The selection in its own order.
  int Pas = 0;
  EXPECT_EQ(Donnees->EcrireFichier(Chemin, {2, 0}, {}, [&] { ++Pas; }), RX_Ecrit);
  EXPECT_EQ(Lire(Chemin), T + L2 + L0);
  EXPECT_EQ(Pas, 2);

  // An existing file: the question names it; "Non" leaves it as it was.
  std::vector<std::string> Questions;
  const auto Non = [&](const std::string& Q) {
    Questions.push_back(Q);
    return false;
  };
  EXPECT_EQ(Donnees->EcrireFichier(Chemin, {0}, Non, {}), RX_Abandon);
  EXPECT_EQ(Questions, (std::vector<std::string>{"Souhaitez vous vraiment supprimer export.csv?"}));
  EXPECT_EQ(Lire(Chemin), T + L2 + L0);
  EXPECT_EQ(Donnees->EcrireFichier(Chemin, {0}, [](const std::string&) { return true; }, {}), RX_Ecrit);
  EXPECT_EQ(Lire(Chemin), T + L0);

  // Nothing to write: the title line alone, or an empty file.
  EXPECT_EQ(Donnees->EcrireFichier(Dossier + "vide.txt", {}, {}, {}), RX_Ecrit);
  EXPECT_EQ(Lire(Dossier + "vide.txt"), T);
  Donnees->ExporterTitres = false;
  EXPECT_EQ(Donnees->EcrireFichier(Dossier + "vide2.txt", {}, {}, {}), RX_Ecrit);
  EXPECT_TRUE(std::filesystem::exists(Dossier + "vide2.txt"));
  EXPECT_EQ(Lire(Dossier + "vide2.txt"), "");
  Donnees->ExporterTitres = true;

  // A write error: the lines before it stay written, the rest is not.
  TFluxLimite Tampon(T.size() + L0.size() + 3);
  std::ostream Flux(&Tampon);
  EXPECT_FALSE(Donnees->EcrireLignes(Flux, {0, 2}, {}));
  EXPECT_EQ(Tampon.Ecrit, T + L0 + L2.substr(0, 3));
  // A file that cannot be made is an error too.
  EXPECT_EQ(Donnees->EcrireFichier(Dossier + "absent/export.txt", {0}, {}, {}), RX_ErreurEcriture);
}

TEST_F(ExportTexte, VentesEtProduitsReprennentLesTextesDeLaListe) {
  Juillet();
  THebergement* Ch1 = Essai->Hebergement("Chambre 1");
  Essai->PrixNuit(Ch1, 8000);
  THote* H = Hote("Petit", "P1");
  TVente* V = Essai->Vente(H, Jour(2026, 7, 3));
  TSejour* S = Essai->Sejour(V, Ch1, Jour(2026, 7, 3), 2);
  Essai->Personnes(S, 2, 1);
  Essai->LigneRepas(V, 1850, Jour(2026, 7, 3));
  Essai->Paiement(V, 5000);

  Donnees->ChoisirGenre(GE_Ventes);
  TTableAffVente Liste;
  Liste.Remplir(B());
  ASSERT_EQ(Donnees->Lignes.Nombre(), 1);
  const TAffVente* L = nullptr;
  for (int i = 0; i < Liste.Nombre() && !L; ++i)
    if (Liste.Ligne(i)->EstDetail()) L = Liste.Ligne(i);
  ASSERT_NE(L, nullptr);
  for (int c = 0; c < NombreColonnesVente; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Donnees->Lignes.Ligne(0)->Cellule(c), c == cvPointage ? std::string() : L->TexteColonne(c));
  }
  EXPECT_FALSE(Donnees->Lignes.Ligne(0)->Cellule(cvBrut).empty());
  EXPECT_FALSE(Donnees->Lignes.Ligne(0)->Cellule(cvNonSolde).empty());

  Donnees->ChoisirGenre(GE_Produits);
  ASSERT_GE(Donnees->Lignes.Nombre(), 2);
  for (int i = 0; i < Donnees->Lignes.Nombre(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Donnees->Lignes.Ligne(i)->Cellule(3), "");
    EXPECT_EQ(Donnees->Lignes.Ligne(i)->Cellule(17), "N");  // not settled
    EXPECT_EQ(Donnees->Lignes.Ligne(i)->Cellule(2), "Petit");
  }
  Essai->Paiement(V, 100000);
  Donnees->RemplirProduits();
  EXPECT_EQ(Colonne(17), std::vector<std::string>(size_t(Donnees->Lignes.Nombre()), "O"));
}

TEST_F(ExportTexte, JournalChoisiResteSelectionneDansLaBase) {
  Juillet();
  TListeCombo Combo;
  Donnees->ChoisirGenre(GE_Journaux);
  Donnees->RemplirComboJournaux(Combo);
  ASSERT_GE(Combo.Nombre(), 2);
  Donnees->ChoisirJournal(1);
  ASSERT_EQ(B().TableJournaux->NombreSelectionnes(), 1);
  EXPECT_EQ(B().TableJournaux->JournalSelectionne(0), B().TableJournaux->JournalTrie(1));
  Donnees->ChoisirGenre(GE_Journaux);
  Donnees->RemplirComboJournaux(Combo);
  EXPECT_EQ(Combo.IndexElement, 1);
}

// An export looks: on a day whose month has no bank statement and whose
// quarter no VAT statement yet, choosing the bank account of the bank
// movements or filling the VAT statements' list makes none; the account's
// statement of today is shown when it has one.
TEST_F(ExportTexte, LExportNeFaitAucunReleve) {
  TTableReleveBancaire& Banque = *B().TableReleveBancaire;
  TTableReleveTVA& TVA = *B().TableReleveTVA;
  const TCompteBancaire* Compte = B().TableCompteBancaire->CompteBancaireTrie(0);
  ASSERT_NE(Compte, nullptr);
  struct TCas {
    const char* Quoi;
    std::function<void()> Regarder;
  };
  const TCas Cas[] = {
      {"the bank movements' account chosen",
       [&] {
         Donnees->ChoisirGenre(GE_MouvementsBancaires);
         Donnees->ChoisirCompteBQ(0);
         TListeCombo Combo;
         Donnees->RemplirComboReleveBQ(Combo);
         EXPECT_EQ(Combo.IndexElement, -1);
       }},
      {"the VAT statements' list",
       [&] {
         Donnees->ChoisirGenre(GE_Taxes);
         TListeCombo Combo;
         Donnees->RemplirComboReleveTVA(Combo);
         EXPECT_EQ(Combo.IndexElement, -1);
       }},
  };
  int Annee = 2031;
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    // A year of its own: what a case made would not hide the next one's.
    FixerHorloge(Jour(Annee++, 3, 10) + 0.5);
    Banque.ViderSelection();
    TVA.ViderSelection();
    const int Bancaires = Banque.Nombre(), Trimestres = TVA.Nombre();
    C.Regarder();
    EXPECT_EQ(Banque.Nombre(), Bancaires);
    EXPECT_EQ(TVA.Nombre(), Trimestres);
  }
  // A month that has its statement: shown, the one chosen.
  FixerHorloge(InstantFixe());
  Banque.ViderSelection();
  Donnees->ChoisirCompteBQ(0);
  EXPECT_EQ(Banque.ReleveSelectionneN(0), Banque.ChercherParDate(Aujourdhui(), Compte));
  EXPECT_NE(Banque.ReleveSelectionneN(0), nullptr);
}

// In the cash and bank exports "Débit" is what leaves, "Crédit" what comes
// in, as on their screens; no opening, closing nor position row.
TEST_F(ExportTexte, CaisseEtBanqueDebitSortieCreditEntree) {
  B().SetDebutPeriode(Jour(2026, 4, 1));
  B().SetFinPeriode(Jour(2026, 4, 30));
  const auto Nature = [&](bool Caisse) -> TNaturePaiement* {
    for (int i = 0; i < B().TableNaturePaiement->Nombre(); ++i)
      if (auto* N = B().TableNaturePaiement->NatureParType(i); (N->Caisse != 0) == Caisse) return N;
    return nullptr;
  };
  TReleveBancaire* Releve = B().TableReleveBancaire->ReleveParDefautDeLaDate(Jour(2026, 4, 2));
  ASSERT_NE(Releve, nullptr);
  for (bool Caisse : {true, false}) {
    TPaiement* P = Essai->Paiement(Essai->Vente(Jour(2026, 4, 2)), Caisse ? 5000 : 7700);
    ASSERT_NE(P, nullptr);
    B().TablePaiement->FixerDate(P, Jour(2026, 4, 2));
    P->SetNaturePaiement(Nature(Caisse));
    B().TablePaiement->FixerReleveBancaire(P, Caisse ? nullptr : Releve);
    TDepense* D = B().TableDepense->AjouterDepense(Jour(2026, 4, 20));
    ASSERT_NE(D, nullptr);
    D->TarifDepense()->Composants().front()->SetMontant(Caisse ? 2000 : 3000);
    B().TableDepense->SetNaturePaiement(D, Nature(Caisse));
    B().TableDepense->SetReleveBancaire(D, Caisse ? nullptr : Releve);
    D->Libelle = "Fournitures";
  }
  B().TableReleveBancaire->SelectionnerSeul(Releve->Id);
  struct TCas {
    int Genre;
    int Debit, Credit;  // their columns
    std::vector<std::string> Debits, Credits;
  };
  const TCas Cas[] = {
      {GE_MouvementsCaisse, 5, 6, {"", "20,00"}, {"50,00", ""}},
      {GE_MouvementsBancaires, 4, 5, {"", "30,00"}, {"77,00", ""}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Genre);
    Donnees->ChoisirGenre(C.Genre);
    EXPECT_EQ(Colonne(C.Debit), C.Debits);
    EXPECT_EQ(Colonne(C.Credit), C.Credits);
    EXPECT_EQ(Colonne(0), (std::vector<std::string>{"02/04/2026", "20/04/2026"}));
  }
}


// Receipts: the list's texts without its check-off column. Expenses
// unfolded: a component row carries its expense's date and label, its own
// rate and amounts; the expense row no rate.
TEST_F(ExportTexte, RecettesSansPointageEtComposantsDesDepenses) {
  B().SetDebutPeriode(Jour(2026, 7, 1));
  B().SetFinPeriode(Jour(2026, 12, 31));  // the invoice is validated today
  TVente* V = Essai->Vente(Hote("Petit", "P1"), Jour(2026, 7, 3));
  Essai->LigneRepas(V, 1850, Jour(2026, 7, 3));
  Essai->Paiement(V, 1850);
  ValiderFacture(B(), V->Facture());
  Donnees->ChoisirGenre(GE_Factures);
  TTableAffFacture Liste;
  Liste.SansRegroupement = true;
  Liste.Remplir(B());
  ASSERT_EQ(Donnees->Lignes.Nombre(), Liste.Nombre());
  ASSERT_GE(Liste.Nombre(), 1);
  const int Colonnes[] = {cfDateVente,      cfNumeroVente, cfNom,    cfDateFacture,    cfNumeroFacture, cfDatePaiement,
                          cfPiece,          cfNature,      cfReleveBancaire, cfReleveTVA, cfPercu,     cfNonSolde};
  for (int i = 0; i < Liste.Nombre(); ++i)
    for (int c = 0; c < 12; ++c) {
      SCOPED_TRACE(::testing::Message() << i << " " << c);
      EXPECT_EQ(Donnees->Lignes.Ligne(i)->Cellule(c), Liste.GetLigneTriee(i)->TexteColonne(Colonnes[c]));
    }
  EXPECT_EQ(Colonne(2), (std::vector<std::string>{"Petit"}));

  TDepense* D = B().TableDepense->AjouterDepense(Jour(2026, 7, 8));
  ASSERT_NE(D, nullptr);
  D->Libelle = "Linge";
  TComposantTarif* C = D->TarifDepense()->Composants().front();
  C->SetMontant(12000);
  B().TableComposantTarifDepense->AjouterComposant(D->TarifDepense()->Id, C->IdCompte(), 3000);
  Donnees->DepensesDeployees = true;
  Donnees->ChoisirGenre(GE_Depenses);
  ASSERT_EQ(Donnees->Lignes.Nombre(), 3);
  int Composants = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TExportTxt* L = Donnees->Lignes.Ligne(i);
    EXPECT_EQ(L->Cellule(0), "08/07/2026");
    EXPECT_EQ(L->Cellule(6), "Linge");
    if (L->Cellule(9) == "150,00") {
      EXPECT_EQ(L->Cellule(8), "");
    } else {
      ++Composants;
      EXPECT_NE(L->Cellule(8), "");
    }
  }
  EXPECT_EQ(Composants, 2);
  // Folded: the expense rows only.
  Donnees->DepensesDeployees = false;
  Donnees->RemplirDepenses();
  EXPECT_EQ(Colonne(9), (std::vector<std::string>{"150,00"}));
}

// Files that come back as they left. A base whose texts hold the
// separators, quotes and line breaks in every list: the guests' names,
// first names, addresses, city and company, the units' names, a sale's
// note, a payment nature and a payment's reference, an expense's label.
class ExportTexteRelu : public ExportTexte {
protected:
  void SetUp() override {
    ExportTexte::SetUp();
    B().SetDebutPeriode(Jour(2026, 7, 1));
    B().SetFinPeriode(Jour(2026, 12, 31));
    THebergement* Bleue = Essai->Hebergement(CP("Chambre \"Bleue\"; 1"));
    THebergement* Studio = Essai->Hebergement("Studio\tjardin");
    Essai->PrixNuit(Bleue, 8000);
    Essai->PrixNuit(Studio, 6000);
    THote* H1 = Hote(CP("O'Brien; Müller"), "C1");
    H1->IndexCivilite = 2;
    B().TableHote->SetPrenom(H1, "Jean \"Jo\"");
    B().TableHote->SetAdresse1(H1, CP("3; rue Haute\tbât. B"));
    B().TableHote->SetAdresse2(H1, CP("escalier \"C\"\r\n2e étage"));
    H1->CodePostal = "75001";
    H1->SetVille(B().TableVille->AjouterVille("Paris; centre"));
    H1->SetPays(B().TablePays->AjouterPays("France"));
    H1->SetSociete(B().TableSociete->AjouterSociete("ACME; \"SA\""));
    H1->Tel1 = "01 02 03";
    H1->Mail = "jo@exemple.fr";
    THote* H2 = Hote("Dupont\tMartin", "C2");
    H2->IndexCivilite = 1;
    THote* H3 = Hote("Durand", "C3");
    H3->IndexCivilite = 0;
    B().TableHote->SetPrenom(H3, "Anne\r\nMarie");
    THote* H4 = Hote("Petit \"le grand\"", "C4");
    H4->IndexCivilite = 3;

    TNaturePaiement* Cheque = B().TableNaturePaiement->NatureParDefaut();
    ASSERT_TRUE(Cheque && Cheque->EstBancaire());
    B().TableNaturePaiement->Renommer(Cheque, CP("Chèque; \"bancaire\""));
    TNaturePaiement* Especes = nullptr;
    for (int i = 0; i < B().TableNaturePaiement->Nombre(); ++i)
      if (TNaturePaiement* N = B().TableNaturePaiement->NatureParType(i); N->Caisse != 0) Especes = N;
    ASSERT_NE(Especes, nullptr);

    TSejour* S1 = Sejour(H1, Bleue, Jour(2026, 7, 10), 3, true);
    S1->Vente()->Commentaire = "code 1234; porte A\r\n\"sonnez\"\tdeux fois";
    AjouterRepasVente(B(), S1->Vente(), 1850, Jour(2026, 7, 10), "70612");
    TPaiement* P = Essai->Paiement(S1->Vente(), 10000);
    ASSERT_NE(P, nullptr);
    P->Reference = "chq; \"12\"";
    TReleveTVA* Releve = B().TableReleveTVA->ReleveDeLaDate(P->Date());
    ASSERT_NE(Releve, nullptr);
    B().TablePaiement->FixerReleveTVA(P, Releve);
    B().TableReleveTVA->SelectionnerSeul(Releve->Id);
    ValiderFacture(B(), S1->Vente()->Facture());
    TSejour* S2 = Sejour(H2, Studio, Jour(2026, 7, 12), 2, false);
    S2->Vente()->Commentaire = "rien";
    Essai->Paiement(S2->Vente(), 5000)->SetNaturePaiement(Especes);
    Sejour(H3, Bleue, Jour(2026, 7, 20), 2, true);
    Sejour(H4, Studio, Jour(2026, 7, 25), 1, true);

    TDepense* D = B().TableDepense->AjouterDepense(Jour(2026, 7, 8));
    ASSERT_NE(D, nullptr);
    D->TarifDepense()->Composants().front()->SetMontant(12000);
    D->Libelle = "Linge; \"draps\"\r\nlot\t2";
    B().TableDepense->SetNaturePaiement(D, Especes);
  }

  // The current kind's file in that format (the text format with the
  // separator of that index), as the import reads it: its lines of cells.
  std::vector<std::vector<std::string>> FichierRelu(int Format, int IndexSeparateur) {
    Donnees->SetIndexSeparateur(IndexSeparateur);
    Donnees->SetFormat(Format);
    Contenu = ContenuImportCp1252(Fichier());
    std::vector<std::vector<std::string>> Lignes;
    for (const TLigneFichierImport& L : LignesFichierImport(Contenu, Donnees->Separateur))
      Lignes.push_back(DecouperLigneImport(L.Texte, Donnees->Separateur));
    return Lignes;
  }

  std::string Contenu;
};

struct TFormatRelu {
  int Format, IndexSeparateur;
  const char* Nom;
};
const TFormatRelu FormatsRelus[] = {
    {FX_Texte, 2, "txt ;"}, {FX_Texte, 1, "txt tabulation"}, {FX_Texte, 0, "txt espace"}, {FX_Tableur, 2, "csv"}};

// Each of the ten lists exported as ".txt" with each separator and as
// ".csv", then cut by the import's own reader: the title line and every
// row give back their cells, in their columns.
TEST_F(ExportTexteRelu, ChaqueListeRelueParLImportDansLesMemesColonnes) {
  for (int Genre = 0; Genre < NombreGenresExport; ++Genre) {
    SCOPED_TRACE(TexteGenreExport(Genre));
    Donnees->ChoisirGenre(Genre);
    // The journal of purchases holds the expense.
    if (Genre == GE_Journaux) Donnees->ChoisirJournal(0);
    const size_t Colonnes = ColonnesExport(Genre).size();
    std::vector<std::vector<std::string>> Attendu(1);
    for (const TColonneExport& C : ColonnesExport(Genre)) Attendu[0].push_back(CP(C.Titre));
    bool Difficile = false;
    for (int i = 0; i < Donnees->Lignes.Nombre(); ++i) {
      const std::vector<std::string>& C = Donnees->Lignes.Ligne(i)->Cellules;
      Attendu.emplace_back(C.begin(), C.begin() + static_cast<std::ptrdiff_t>(Colonnes));
      for (const std::string& T : Attendu.back()) Difficile |= T.find_first_of(";\t\"\r\n") != std::string::npos;
    }
    // The base gives every list a text that an unquoted file would break.
    EXPECT_TRUE(Difficile);
    for (const TFormatRelu& F : FormatsRelus) {
      SCOPED_TRACE(F.Nom);
      EXPECT_EQ(FichierRelu(F.Format, F.IndexSeparateur), Attendu);
    }
  }
}

// The stays and guests lists exported in each format and imported into a
// new base with the same units: every line is imported; each stay on its
// unit and nights, confirmed or not, for a guest of its name and civility;
// each guest with its name, civility and texts as they were.
TEST_F(ExportTexteRelu, SejoursEtHotesImportesDansUneNouvelleBase) {
  for (const TFormatRelu& F : FormatsRelus) {
    SCOPED_TRACE(F.Nom);
    TBaseEssai Nouvelle;
    for (int i = 0; i < B().TableHebergement->Nombre(); ++i)
      Nouvelle.Hebergement(B().TableHebergement->HebergementPosition(i)->Nom);

    Donnees->ChoisirGenre(GE_Sejours);
    FichierRelu(F.Format, F.IndexSeparateur);
    TDonneesImportTxt D(Nouvelle.Base.get());
    D.Contenu = Contenu;
    D.Separateur = Donnees->Separateur;
    D.ImporterLigne1 = false;
    D.LireFichier();
    // The export's columns: presence, code, guest, invoice, unit, arrival,
    // departure, origin, nights, adults' and children's nights, note.
    const uint8_t ChampsSejour[] = {CIS_Confirme, 0, CIS_NomHote, 0, CIS_NomHebergement, CIS_DateArrivee,
                                    CIS_DateDepart, 0, 0, 0, 0, CIS_Commentaire};
    for (int c = 0; c < 12; ++c) D.ChangerChamp(c, ChampsSejour[c]);
    TTableCorrespondance& Presence = D.Correspondances[TC_Presence];
    for (int i = 0; i < Presence.Nombre(); ++i)
      Presence.Ligne(i)->ValeurKOVA = Presence.Ligne(i)->ValeurImportee == "O" ? "Oui" : "Non";
    D.AppliquerCorrespondance(CIS_Confirme);
    ASSERT_EQ(D.TableCourante().NombreVisibles, Donnees->Lignes.Nombre());
    for (int i = 0; i < Donnees->Lignes.Nombre(); ++i)
      EXPECT_EQ(D.TableCourante().LigneAffichee(i)->Cellule(11), Donnees->Lignes.Ligne(i)->Cellule(11));
    D.Importer();
    EXPECT_EQ(D.TexteRefus(), "");
    ASSERT_EQ(Nouvelle->TableSejour->Nombre(), Donnees->Sejours.Nombre());
    for (const TKOVAArticle* a : B().TableSejour->Articles) {
      const auto* S = static_cast<const TSejour*>(a);
      SCOPED_TRACE(S->Vente()->Hote()->Nom);
      const TSejour* Relu = nullptr;
      for (const TKOVAArticle* n : Nouvelle->TableSejour->Articles)
        if (const auto* R = static_cast<const TSejour*>(n);
            R->PremiereNuit() == S->PremiereNuit() && R->NomHebergement() == S->NomHebergement())
          Relu = R;
      ASSERT_TRUE(Relu && Relu->Vente() && Relu->Vente()->Hote());
      EXPECT_EQ(Relu->DerniereNuit(), S->DerniereNuit());
      EXPECT_EQ(Relu->Confirme, S->Confirme);
      EXPECT_EQ(Relu->Vente()->Hote()->Nom, S->Vente()->Hote()->Nom);
      EXPECT_EQ(Relu->Vente()->Hote()->IndexCivilite, S->Vente()->Hote()->IndexCivilite);
    }

    Donnees->ChoisirGenre(GE_Contacts);
    FichierRelu(F.Format, F.IndexSeparateur);
    TBaseEssai Hotes;
    TDonneesImportTxt H(Hotes.Base.get());
    H.Genre = GI_Hote;
    H.Contenu = Contenu;
    H.Separateur = Donnees->Separateur;
    H.ImporterLigne1 = false;
    H.LireFichier();
    // The export's columns: Id (left to the new base), code, civility,
    // name, first name, two address lines, postcode, city, country, two
    // phones, mail, company, origin, comment.
    const uint8_t ChampsHote[] = {0,          CIH_Code,       CIH_Civilite,  CIH_NomHote,    CIH_PrenomHote, CIH_Adresse1,
                                  CIH_Adresse2, CIH_CodePostal, CIH_NomVille,  CIH_NomPays,    CIH_Tel1,       CIH_TelP,
                                  CIH_EMail,  CIH_NomSociete, 0,             CIH_Commentaire};
    for (int c = 0; c < 16; ++c) H.ChangerChamp(c, ChampsHote[c]);
    H.Importer();
    EXPECT_EQ(H.TexteRefus(), "");
    for (int i = 0; i < Donnees->Contacts.Nombre(); ++i) {
      const THote* A = B().TableHote->ChercherParId(std::stoi(Donnees->Contacts.Ligne(i)->IdTexte));
      ASSERT_NE(A, nullptr);
      SCOPED_TRACE(A->Nom);
      const THote* R = nullptr;
      for (const TKOVAArticle* n : Hotes->TableHote->Articles)
        if (static_cast<const THote*>(n)->Nom == A->Nom) R = static_cast<const THote*>(n);
      ASSERT_NE(R, nullptr);
      EXPECT_EQ(R->Code, A->Code);
      EXPECT_EQ(R->IndexCivilite, A->IndexCivilite);
      EXPECT_EQ(R->Prenom, A->Prenom);
      EXPECT_EQ(R->Adresse1, A->Adresse1);
      EXPECT_EQ(R->Adresse2, A->Adresse2);
      EXPECT_EQ(R->CodePostal, A->CodePostal);
      EXPECT_EQ(R->NomVille(), A->NomVille());
      EXPECT_EQ(R->NomPays(), A->NomPays());
      EXPECT_EQ(R->NomSociete(), A->NomSociete());
      EXPECT_EQ(R->Tel1, A->Tel1);
      EXPECT_EQ(R->Mail, A->Mail);
    }
  }
}

}  // namespace

// A click on a header of the preview sorts the rows it holds again: each
// column of the receipts, sales, products, stays and guests, in turn and
// back to the first, gives the rows of a preview filled in that column,
// and the rows picked stay picked. Names that differ by case, two sales of
// one day, equal amounts, a payment with and one without a sale invoice
// validated.
TEST_F(ExportTexteRelu, UnClicSurUnEnTeteTrieLApercuCommeUnRemplissage) {
  THebergement* Studio = B().TableHebergement->HebergementParNom("Studio\tjardin");
  ASSERT_NE(Studio, nullptr);
  for (const char* Nom : {"durand", "Durand"}) {
    TSejour* S = Sejour(Hote(Nom, std::string("D") + Nom), Studio, Jour(2026, 7, 20), 2, false);
    Essai->LigneRepas(S->Vente(), 1850, Jour(2026, 7, 20));
    Essai->Paiement(S->Vente(), 5000);
  }
  const auto Textes = [](const TTableExportTxt& L, bool Choisies) {
    std::vector<std::string> V;
    for (int i = 0; i < L.Nombre(); ++i) {
      if (Choisies && !L.EstSelectionne(L.Ligne(i)->Id)) continue;
      std::string t;
      for (const std::string& c : L.Ligne(i)->Cellules) t += c + "|";
      V.push_back(t);
    }
    if (Choisies) std::sort(V.begin(), V.end());
    return V;
  };
  for (const int Genre : {GE_Factures, GE_Ventes, GE_Produits, GE_Sejours, GE_Contacts}) {
    SCOPED_TRACE(TexteGenreExport(Genre));
    Donnees->ChoisirGenre(Genre);
    ASSERT_GE(Donnees->Lignes.Nombre(), 4);
    // The user picks the second row and the last.
    Donnees->Lignes.Selectionner(Donnees->Lignes.Ligne(1)->Id);
    Donnees->Lignes.Selectionner(Donnees->Lignes.Ligne(Donnees->Lignes.Nombre() - 1)->Id);
    const std::vector<std::string> Choisies = Textes(Donnees->Lignes, true);
    std::vector<int> Colonnes;
    for (int c = 1; c < static_cast<int>(ColonnesExport(Genre).size()); ++c) Colonnes.push_back(c);
    Colonnes.push_back(0);
    for (const int c : Colonnes) {
      SCOPED_TRACE(c);
      Donnees->SetColonneTri(c);
      ASSERT_EQ(Donnees->ColonneTri(), c);
      TDonneesExportTxt Neuve(&B());
      Neuve.ColonneTriFacture = Neuve.ColonneTriVente = Neuve.ColonneTriProduit = Neuve.ColonneTriSejour =
          Neuve.ColonneTriHote = c;
      Neuve.ChoisirGenre(Genre);
      EXPECT_EQ(Textes(Donnees->Lignes, false), Textes(Neuve.Lignes, false));
      EXPECT_EQ(Textes(Donnees->Lignes, true), Choisies);
    }
  }
}
