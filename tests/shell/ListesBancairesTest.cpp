// The bank accounts, the bank statements and the VAT statements in the
// reference lists: their display tables (orders, flags, the selection
// copied), and what the editor's own half asks of the stored lists through
// their descriptions (the choice, the texts typed, the refusals of
// "Supprimer", the statements made month by month or quarter by quarter).
// The stored lists are played here by vectors the test owns.
#include <algorithm>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "SupportSaisie.h"
#include "shell/AffBancaire.h"
#include "shell/ListeReference.h"

namespace {

class ListesBancaires : public TestSaisie {
protected:
  std::vector<TCompteBancaireListe> Comptes;
  std::vector<TReleveBancaireListe> RelevesBQ;
  std::vector<TReleveTVAListe> RelevesTVA;
  std::vector<int32_t> Choix;
  TListeBancaire ListeChoisie = TListeBancaire::ComptesBancaires;
  std::vector<int32_t> Supprimes;
  std::vector<int32_t> Pointages;
  std::vector<TJour> JoursTVA;

  TLiensListesBancaires Liens() {
    TLiensListesBancaires L;
    L.ComptesBancaires = [this](TKOVABase&) { return Comptes; };
    L.RelevesBancaires = [this](TKOVABase&) { return RelevesBQ; };
    L.RelevesTVA = [this](TKOVABase&) { return RelevesTVA; };
    L.Selectionner = [this](TKOVABase&, TListeBancaire Liste, const std::vector<int32_t>& Ids) {
      ListeChoisie = Liste;
      Choix = Ids;
    };
    L.ChangerNumeroCompteBancaire = [this](TKOVABase&, int32_t Id, const std::string& Numero) {
      for (const auto& C : Comptes)
        if (C.Numero == Numero && C.IdCompteBancaire != Id) return false;
      for (auto& C : Comptes)
        if (C.IdCompteBancaire == Id) C.Numero = Numero;
      return true;
    };
    L.FixerLibelle = [this](TKOVABase&, TListeBancaire Liste, int32_t Id, const std::string& Libelle) {
      if (Liste == TListeBancaire::RelevesTVA)
        for (auto& R : RelevesTVA)
          if (R.IdReleve == Id) R.Libelle = Libelle;
      if (Liste == TListeBancaire::RelevesBancaires)
        for (auto& R : RelevesBQ)
          if (R.IdReleve == Id) R.Libelle = Libelle;
    };
    L.FixerCodeReleveTVA = [this](TKOVABase&, int32_t Id, const std::string& Code) {
      for (auto& R : RelevesTVA)
        if (R.IdReleve == Id) R.Code = Code;
    };
    L.BasculerPointage = [this](TKOVABase&, int32_t Id) { Pointages.push_back(Id); };
    L.Supprimer = [this](TKOVABase&, TListeBancaire, int32_t Id) {
      Supprimes.push_back(Id);
      return true;
    };
    L.ReleveTVADeLaDate = [this](TKOVABase&, TJour J) { JoursTVA.push_back(J); };
    return L;
  }

  static TCompteBancaireListe Compte(int32_t Id, const char* Numero, bool Utilise = false, bool Selectionne = false) {
    TCompteBancaireListe C;
    C.IdCompteBancaire = Id;
    C.Numero = Numero;
    C.Nom = std::string("Banque ") + Numero;
    C.Utilise = Utilise;
    C.Selectionne = Selectionne;
    return C;
  }
};

}  // namespace

// Without the stored lists (the answers in force), the three kinds show no
// row and change nothing.
TEST_F(ListesBancaires, SansListesStockeesRienNeParait) {
  for (uint8_t Genre : {GenreRelevesTVA, GenreComptesBancaires, GenreRelevesBancaires}) {
    SCOPED_TRACE(static_cast<int>(Genre));
    TListeReference L(Genre);
    ASSERT_TRUE(L.TableAff);
    L.Remplir();
    EXPECT_EQ(L.TableAff->Nombre(), 0);
    EXPECT_FALSE(L.SupprimerArticle());
    EXPECT_TRUE(Messages.Textes().empty());
  }
}

TEST_F(ListesBancaires, ComptesBancairesParNumeroCadreADroite) {
  Comptes = {Compte(1, "10"), Compte(2, "2", true, true), Compte(3, "b1"), Compte(4, "2")};
  TLiensListesBancairesTemporaires Temporaires(Liens());
  TTableAffCompteBancaire T;
  T.Remplir();
  std::vector<std::string> Codes;
  for (int i = 0; T.Ligne(i); ++i) Codes.push_back(T.Ligne(i)->GetCode());
  // Padded on the left before comparison: "2" before "10"; two equal
  // numbers both listed; letters after digits, "B1" upper-cased.
  EXPECT_EQ(Codes, (std::vector<std::string>{"2", "2", "10", "b1"}));
  EXPECT_EQ(T.LigneDe(1)->GetLibelle(), "Banque 10");
  EXPECT_EQ(T.LigneDe(2)->Utilise, 1);
  EXPECT_EQ(T.LigneDe(4)->Utilise, 0);
  // The stored selection copied.
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdCompteBancaire, 2);
  // A bank account gone: its number and name are empty.
  Comptes.pop_back();
  EXPECT_EQ(T.LigneDe(4)->GetCode(), "");
  EXPECT_EQ(T.LigneDe(4)->GetLibelle(), "");
}

TEST_F(ListesBancaires, RelevesParPremierJour) {
  const TJour Janvier = EncoderDate(2026, 1, 1), Fevrier = EncoderDate(2026, 2, 1);
  RelevesTVA = {{1, Fevrier, Fevrier + 27, "février", "F", false, 0, false},
                {2, Janvier, Janvier + 30, "janvier", "J", true, 0, true},
                {3, Fevrier, Fevrier + 27, "double", "D", false, 0, false}};
  RelevesBQ = {{7, Fevrier, Fevrier + 27, false, false, "février", true},
               {8, Janvier, Janvier + 30, true, true, "janvier", false}};
  TLiensListesBancairesTemporaires Temporaires(Liens());

  TTableAffReleveTVA T;
  T.Remplir();
  // Equal first days refused: the second statement of February is not listed.
  ASSERT_EQ(T.Nombre(), 2);
  EXPECT_EQ(T.Ligne(0)->Libelle, "janvier");
  EXPECT_EQ(T.Ligne(1)->Libelle, "février");
  EXPECT_EQ(T.Ligne(0)->NonSupprimable, 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdReleve, 2);

  TTableAffReleveBancaire R;
  R.Remplir();
  ASSERT_EQ(R.Nombre(), 2);
  EXPECT_EQ(R.Ligne(0)->IdReleve, 8);
  EXPECT_EQ(R.Ligne(0)->Pointe, 1);
  EXPECT_EQ(R.LigneSelectionnee(0)->IdReleve, 7);

  // The check flag: stored only when it changes.
  R.Ligne(0)->SetPointe(true);
  R.Ligne(0)->SetPointe(false);
  R.Ligne(0)->SetPointe(false);
  EXPECT_EQ(Pointages, (std::vector<int32_t>{8}));
  EXPECT_EQ(R.Ligne(0)->Pointe, 0);

  // Label and code cut to their widths, in the row and in the statement.
  T.Ligne(0)->SetLibelle(std::string(60, 'L'));
  T.Ligne(0)->SetCode("ABCDEFGHIJKL");
  EXPECT_EQ(T.Ligne(0)->Libelle, std::string(50, 'L'));
  EXPECT_EQ(RelevesTVA[1].Libelle, std::string(50, 'L'));
  EXPECT_EQ(T.Ligne(0)->Code, "ABCDEFGHIJ");
  EXPECT_EQ(RelevesTVA[1].Code, "ABCDEFGHIJ");
}

// The grid's choice goes to the stored list: every chosen VAT statement,
// only the first chosen bank account.
TEST_F(ListesBancaires, ChoixReporte) {
  Comptes = {Compte(1, "1"), Compte(2, "2")};
  RelevesTVA = {{5, 100, 130, "a", "A", false, 0, false}, {6, 131, 160, "b", "B", false, 0, false}};
  TLiensListesBancairesTemporaires Temporaires(Liens());

  TListeReference Banques(GenreComptesBancaires);
  Banques.Remplir();
  Banques.TableAff->Selectionner(Banques.TableAff->Article(1, Banques.TableAff->IndexCourant, false)->Id);
  Banques.TableAff->Selectionner(Banques.TableAff->Article(0, Banques.TableAff->IndexCourant, false)->Id);
  Banques.ReporterSelection();
  EXPECT_EQ(ListeChoisie, TListeBancaire::ComptesBancaires);
  EXPECT_EQ(Choix.size(), 1u);

  TListeReference ReleveTVA(GenreRelevesTVA);
  ReleveTVA.Remplir();
  for (int i = 0; i < 2; ++i) ReleveTVA.TableAff->Selectionner(ReleveTVA.TableAff->Article(i, 0, false)->Id);
  ReleveTVA.ReporterSelection();
  EXPECT_EQ(ListeChoisie, TListeBancaire::RelevesTVA);
  std::sort(Choix.begin(), Choix.end());
  EXPECT_EQ(Choix, (std::vector<int32_t>{5, 6}));
}

TEST_F(ListesBancaires, TextesSaisisEtRefus) {
  Comptes = {Compte(1, "1"), Compte(2, "2", true)};
  RelevesTVA = {{5, 100, 130, "a", "A", true, 0, false}};
  TLiensListesBancairesTemporaires Temporaires(Liens());

  TListeReference Banques(GenreComptesBancaires);
  Banques.Remplir();
  const TKOVAArticle* Premier = static_cast<TTableAffCompteBancaire&>(*Banques.TableAff).LigneDe(1);
  const TKOVAArticle* Utilise = static_cast<TTableAffCompteBancaire&>(*Banques.TableAff).LigneDe(2);
  // Red exactly when not in use.
  EXPECT_TRUE(Banques.EnRouge(Premier));
  EXPECT_FALSE(Banques.EnRouge(Utilise));
  // A number taken is refused; another marks the base.
  EXPECT_FALSE(Banques.ModifierTexte(Premier, 0, "2"));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageModificationNom}));
  EXPECT_EQ(Base->Modifie, 0);
  EXPECT_TRUE(Banques.ModifierTexte(Premier, 0, " 12 "));
  EXPECT_EQ(Comptes[0].Numero, "12");
  EXPECT_EQ(Base->Modifie, 1);

  // "Supprimer": the account in use refused, the other asked and deleted.
  const struct {
    const char* Nom;
    int32_t Id;
    std::string Message;
  } Cas[] = {{"utilisé", 2, MessageSuppressionUtilise}, {"libre", 1, "Souhaitez vous supprimer cet article ?"}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Banques.TableAff->ViderSelection();
    Banques.TableAff->Selectionner(static_cast<TTableAffCompteBancaire&>(*Banques.TableAff).LigneDe(c.Id)->Id);
    Messages.Vider();
    Supprimes.clear();
    const bool Fait = Banques.SupprimerArticle();
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{c.Message}));
    EXPECT_EQ(Fait, c.Message != MessageSuppressionUtilise);
    EXPECT_EQ(Supprimes, Fait ? std::vector<int32_t>{c.Id} : std::vector<int32_t>{});
  }

  // A VAT statement: a blank text changes nothing, another is trimmed; the
  // current one may not be deleted.
  TListeReference ReleveTVA(GenreRelevesTVA);
  ReleveTVA.Remplir();
  const TKOVAArticle* R = ReleveTVA.TableAff->Article(0, 0, false);
  EXPECT_FALSE(ReleveTVA.ModifierTexte(R, 1, "   "));
  EXPECT_EQ(RelevesTVA[0].Libelle, "a");
  EXPECT_TRUE(ReleveTVA.ModifierTexte(R, 1, "  T1 2026 "));
  EXPECT_EQ(RelevesTVA[0].Libelle, "T1 2026");
  ReleveTVA.TableAff->Selectionner(R->Id);
  Messages.Vider();
  EXPECT_FALSE(ReleveTVA.SupprimerArticle());
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageSuppressionUtilise}));
}

TEST_F(ListesBancaires, RelevesParMoisOuParTrimestre) {
  const struct {
    const char* Nom;
    TJour Debut, Fin;
    bool Trimestriels;
    std::vector<TJour> Jours;
  } Cas[] = {
      {"trois mois",
       EncoderDate(2026, 11, 15),
       EncoderDate(2027, 1, 31),
       false,
       {EncoderDate(2026, 11, 15), EncoderDate(2026, 12, 1), EncoderDate(2027, 1, 1)}},
      {"un seul jour", EncoderDate(2026, 3, 1), EncoderDate(2026, 3, 1), false, {EncoderDate(2026, 3, 1)}},
      {"fin avant début", EncoderDate(2026, 3, 2), EncoderDate(2026, 3, 1), false, {}},
      {"trimestres depuis février",
       EncoderDate(2026, 2, 1),
       EncoderDate(2026, 12, 31),
       true,
       {EncoderDate(2026, 2, 1), EncoderDate(2026, 4, 1), EncoderDate(2026, 7, 1), EncoderDate(2026, 10, 1)}},
      {"trimestre de l'an suivant",
       EncoderDate(2026, 11, 1),
       EncoderDate(2027, 3, 31),
       true,
       {EncoderDate(2026, 11, 1), EncoderDate(2027, 1, 1)}},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(JoursDesReleves(c.Debut, c.Fin, c.Trimestriels), c.Jours);
  }
  // The VAT statements follow the base's setting.
  TLiensListesBancairesTemporaires Temporaires(Liens());
  TListeReference L(GenreRelevesTVA);
  Base->ReleveTVATrimestriel = 0;
  EXPECT_TRUE(L.CreerReleves(EncoderDate(2026, 1, 1), EncoderDate(2026, 3, 31)));
  EXPECT_EQ(JoursTVA.size(), 3u);
  JoursTVA.clear();
  Base->ReleveTVATrimestriel = 1;
  EXPECT_TRUE(L.CreerReleves(EncoderDate(2026, 1, 1), EncoderDate(2026, 3, 31)));
  EXPECT_EQ(JoursTVA, (std::vector<TJour>{EncoderDate(2026, 1, 1)}));
  EXPECT_EQ(Base->Modifie, 1);
}
