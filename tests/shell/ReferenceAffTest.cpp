// The display tables of the reference lists and the editor's own half
// (ListeReference.h), without a window: orders, flags, the selection
// copied, the red rows and the refusals of "Supprimer", the texts typed in
// the cells.
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportSaisie.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/Hebergement.h"
#include "model/ModeleExportICS.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/Periode.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"
#include "shell/AffCoffret.h"
#include "shell/AffReference.h"
#include "shell/ListeReference.h"

namespace {

// The fixture adds two readers that flatten a table into a vector of texts, so that a test can
// compare a whole order in one expectation. They differ in how they find the end: one counts the
// visible rows, the other stops at the first null row.
class ReferenceAff : public TestSaisie {
protected:
  // The texts of a column of the kind's rows, in the table's order.
  static std::vector<std::string> Colonne(const TListeReference& L, int C) {
    // The rows are taken through the table's current index, so the texts come out in the order
    // shown and not in the order of creation.
    std::vector<std::string> V;
    TTableArticle* T = L.Table();
    for (int i = 0; i < T->NombreVisibles; ++i) V.push_back(L.Texte(T->Article(i, T->IndexCourant, false), C));
    return V;
  }
  // The row type is deduced from the member pointer, so a call names just the table and the field,
  // as in Champ(AD, &TAffDevise::Nom). The loop relies on Ligne giving null past the last row.
  template <class TLigne, class TTable>
  static std::vector<std::string> Champ(const TTable& T, std::string TLigne::*F) {
    std::vector<std::string> V;
    for (int i = 0; T.Ligne(i); ++i) V.push_back(T.Ligne(i)->*F);
    return V;
  }
};

}  // namespace

// Two accounts are added, one with a VAT rate and one without, and their rows are compared after a
// full fill, after a fill of one class, and after fills that follow a change in the movements.
TEST_F(ReferenceAff, ComptesParNumeroAvecLeurTVA) {
  // The account expected second is created first, so a table left in creation order would fail the
  // check of positions below.
  TTableCompte& C = *Base->TableCompte;
  TCompte* Sans = C.AjouterCompte("6a01", "sans taux");
  TCompte* Avec = C.AjouterCompte("6A00", "avec taux");
  ASSERT_TRUE(Sans && Avec);
  const TTVA* T = Base->TableTVA->TVATriee(0);
  Avec->SetIdTVA(T->Id);
  // The choice is made in the stored table before the fill, because it is Remplir that copies the
  // selection to the rows.
  C.SelectionnerSeul(Avec->Id);

  TTableAffCompte A;
  // Emptied here so that the titles compared below come from this fill alone: one wait window,
  // shown once.
  Patience.Titres.clear();
  A.Remplir();
  EXPECT_EQ(A.Nombre(), C.Nombre());
  EXPECT_EQ(Patience.Titres, (std::vector<std::string>{"Traitement en cours"}));
  // LigneDe takes the id of the stored account, not the id of the row.
  const TAffCompte* LSans = A.LigneDe(Sans->Id);
  const TAffCompte* LAvec = A.LigneDe(Avec->Id);
  ASSERT_TRUE(LSans && LAvec);
  // Upper-cased numbers: "6A00" before "6A01".
  EXPECT_EQ(A.Position(LAvec, 0, false) + 1, A.Position(LSans, 0, false));
  // An account without a rate shows a dash in the rate's text but an empty string as the rate's
  // code, so the two fields can't be tested for absence in the same way.
  EXPECT_EQ(LSans->TexteTVA, "-");
  EXPECT_EQ(LSans->CodeTVA, "");
  std::string Taux;
  T->TexteTaux(Taux);
  // TexteTaux gives the figure without its sign; the row adds the "%".
  EXPECT_EQ(LAvec->TexteTVA, Taux + "%");
  EXPECT_EQ(LAvec->CodeTVA, T->Code);
  // The row holds the class as its digit, here 6 for "6A00", while SelectionnerClasse below takes
  // an index from zero, so that 4 means class 5.
  EXPECT_EQ(LAvec->NumeroClasse, 6);
  EXPECT_EQ(LSans->NonSupprimable, 0);
  // The stored selection copied.
  EXPECT_EQ(A.NombreSelectionnes(), 1);
  EXPECT_EQ(A.LigneSelectionnee(0), LAvec);
  // Numbers in order all along.
  for (int i = 1; A.Ligne(i); ++i) EXPECT_LE(A.Ligne(i - 1)->CleTri, A.Ligne(i)->CleTri);

  // The accounts of the selected class only.
  Base->TableClasseCompte->SelectionnerClasse(4);  // class 5
  // This fill replaces the rows of all classes with those of the class selected in the base, so
  // the selection has to come before it.
  A.RemplirClasse();
  // Without this check an empty list would pass the loop below without comparing anything.
  ASSERT_GT(A.Nombre(), 0);
  for (int i = 0; A.Ligne(i); ++i) EXPECT_EQ(A.Ligne(i)->Numero[0], '5');
  EXPECT_EQ(A.Compte(A.Ligne(0))->Numero, A.Ligne(0)->Numero);

  // Each fill asks the records again: a movement written, then deleted,
  // between two fills.
  TMouvementCompte* M = Base->TableMouvementCompte->AjouterMouvement();
  ASSERT_TRUE(M);
  // The credit side alone is enough to make the account one that can't be deleted.
  M->SetCompteCredit(Sans);
  // A full fill is needed here, not just a fresh one: the table was left on class 5, and the
  // account watched is in class 6.
  A.Remplir();
  // The row is looked up again after each fill rather than read through LSans, which was found
  // before the rows were rebuilt.
  EXPECT_EQ(A.LigneDe(Sans->Id)->NonSupprimable, 1);
  ASSERT_TRUE(Base->TableMouvementCompte->SupprimerMouvement(M));
  A.Remplir();
  EXPECT_EQ(A.LigneDe(Sans->Id)->NonSupprimable, 0);
}

// The picker's table is filled from literal data, with no base involved. Partners and boxes are
// both given out of order, so the order read back is the work of the table.
TEST_F(ReferenceAff, CoffretsGroupesParPartenaire) {
  TTableAffSelectionCoffret T;
  // Each box is given as its id, its name and its amount in hundredths: 12050 is shown as
  // "120,50".
  T.Remplir({{CP("Zèbre voyages"), {{11, "Week-end", 15000}, {12, "Escapade", 9900}}},
             {"Alpha cadeaux", {{21, CP("Séjour"), 30000}, {22, "Nuit", 12050}}}});
  // Two partner rows and four box rows: a partner takes a row of its own above its boxes.
  ASSERT_EQ(T.Nombre(), 6);
  std::vector<std::string> Vu;
  for (int i = 0; T.Ligne(i); ++i) {
    const TAffSelectionCoffret* L = T.Ligne(i);
    // The brackets put the kind of the row into the text compared, so a partner shown as a box
    // would fail. The names are held in code page 1252 and turned into UTF-8 to match the literals
    // below.
    Vu.push_back(Cp1252VersUtf8(L->Partenaire ? "[" + L->NomPartenaire + "]" : L->NomCoffret));
    EXPECT_EQ(T.Position(L), i);
  }
  EXPECT_EQ(Vu,
            (std::vector<std::string>{"[Alpha cadeaux]", "Nuit", "Séjour", "[Zèbre voyages]", "Escapade", "Week-end"}));
  EXPECT_EQ(T.Ligne(1)->TexteMontant, "120,50");
  // A partner's row has no amount, neither a zero nor the total of its boxes.
  EXPECT_EQ(T.Ligne(0)->TexteMontant, "");
  EXPECT_FALSE(T.SelectionContientPartenaire());
  // Row 2 is the box "Séjour" and row 3 the partner "Zèbre voyages". The second choice adds to the
  // first, so both rows are selected at the end.
  T.Selectionner(T.Ligne(2)->Id);
  EXPECT_FALSE(T.SelectionContientPartenaire());
  T.Selectionner(T.Ligne(3)->Id);
  EXPECT_TRUE(T.SelectionContientPartenaire());
  // The result holds the ids of boxes, not of rows. The partner's row selected with the box gives
  // nothing, not even its own boxes 11 and 12.
  EXPECT_EQ(T.CoffretsSelectionnes(), (std::vector<int32_t>{21}));
}

// The picker reads the base's gift-box partners with their boxes, and the
// boxes chosen become the selection of the base's box table.
TEST_F(ReferenceAff, CoffretsDeLaBase) {
  TTablePartenaire& P = *Base->TablePartenaireCFR;
  // This partner is created first and has no box. It still gets its row, and comes last because
  // the partners are ordered by name.
  ASSERT_TRUE(P.AjouterPartenaire("Sans coffret"));
  ASSERT_TRUE(P.AjouterPartenaire("Alpha cadeaux"));
  const auto* Alpha = static_cast<TPartenaire*>(P.Dernier());
  TCoffretCadeau* Nuit = Base->TableCoffretCadeau->AjouterCoffret(Alpha->Id, "Nuit", 12050, 1000);
  TCoffretCadeau* Sejour = Base->TableCoffretCadeau->AjouterCoffret(Alpha->Id, CP("Séjour"), 30000, 3000);
  ASSERT_TRUE(Nuit && Sejour);
  TTableAffSelectionCoffret T;
  // Called without data, Remplir reads the partners and their boxes from the base, which must
  // therefore hold them already.
  T.Remplir();
  std::vector<std::string> Vu;
  for (int i = 0; T.Ligne(i); ++i)
    Vu.push_back(Cp1252VersUtf8(T.Ligne(i)->Partenaire ? "[" + T.Ligne(i)->NomPartenaire + "]"
                                                       : T.Ligne(i)->NomCoffret + " " + T.Ligne(i)->TexteMontant));
  EXPECT_EQ(Vu, (std::vector<std::string>{"[Alpha cadeaux]", "Nuit 120,50", "Séjour 300,00", "[Sans coffret]"}));
  // Another box is selected beforehand to show that SelectionnerCoffrets replaces the selection:
  // one box is left, and it is the one passed.
  Base->TableCoffretCadeau->Selectionner(Nuit->Id);
  SelectionnerCoffrets(*Base, {Sejour->Id});
  ASSERT_EQ(Base->TableCoffretCadeau->NombreSelectionnes(), 1);
  EXPECT_EQ(Base->TableCoffretCadeau->CoffretSelectionne(0), Sejour);
}

// A row of the seasons' table leads to its stored season each time the colour is read or written.
// The test follows this through a change of colour, a rename and then a deletion that leaves the
// row behind.
TEST_F(ReferenceAff, SaisonDisparueSansCouleur) {
  TTableSaison& S = *Base->TableSaison;
  TSaison* Haute = S.CreerSaison("Haute", 0x0000FF);
  ASSERT_TRUE(Haute);
  TTableAffSaison A;
  A.Remplir();
  // The default season and the one just created; the new one has no period, which is why a single
  // season counts as used below.
  ASSERT_EQ(A.Nombre(), 2);
  EXPECT_EQ(A.NombreSaisonsUtilisees(), 1);  // the default season holds the whole span
  const TAffSaison* L = A.LigneDe(Haute->Id);
  ASSERT_TRUE(L);
  EXPECT_EQ(L->GetCouleur(), 0x0000FF);
  // Setting the colour on the row writes it to the stored season at once, with no step to report
  // it afterwards.
  L->SetCouleur(0x00FF00);
  EXPECT_EQ(Haute->Couleur, 0x00FF00);
  // Renamed to a name taken: refused; to a free one: the rows again.
  EXPECT_FALSE(A.Renommer(Haute, CP("première SAISON")));
  EXPECT_EQ(Haute->Nom, "Haute");
  EXPECT_TRUE(A.Renommer(Haute, "Basse"));
  ASSERT_TRUE(A.LigneDe(Haute->Id));
  EXPECT_EQ(A.LigneDe(Haute->Id)->Nom, "Basse");
  // The rename filled the table again, so the row is fetched anew before it is used further.
  L = A.LigneDe(Haute->Id);
  // The display table is deliberately not filled after the deletion: the row stays while its
  // season is gone. Reading the colour then gives the fixed value 0x1FFFFFFF, and setting one has
  // to do nothing.
  S.SupprimerSaison(Haute);
  EXPECT_EQ(L->GetCouleur(), int32_t(0x1FFFFFFF));
  L->SetCouleur(0x123456);  // nothing to colour
}

// Each block fills the display table of one kind and checks its order and flags. Records that
// share a name, or codes that differ in case alone, must each keep their own row.
TEST_F(ReferenceAff, OrdresEtDrapeaux) {
  // Two natures of one name, a predefined one to the bank and one added to
  // the cash, both show.
  TTableNaturePaiement& N = *Base->TableNaturePaiement;
  ASSERT_TRUE(N.AjouterNatureIcone("Bon", 0, ""));
  // The table itself accepts a second nature of the same name; it is typing such a name in the
  // list's cell that is refused, as TextesSaisisRefuses checks.
  ASSERT_TRUE(N.AjouterNatureIcone(N.NatureParDefaut()->Nom, 1, ""));
  TTableAffNature AN;
  AN.Remplir();
  EXPECT_EQ(AN.Nombre(), N.Nombre());
  // The comparison allows equal keys, since two natures may bear the same name.
  for (int i = 1; AN.Ligne(i); ++i) EXPECT_LE(AN.Ligne(i - 1)->CleTri, AN.Ligne(i)->CleTri);
  // A predefined nature is in use, one added is not.
  EXPECT_EQ(AN.LigneDe(N.NatureParNom("Bon")->Id)->Utilisee, 0);
  EXPECT_EQ(AN.LigneDe(N.NatureParDefaut()->Id)->Utilisee, 1);

  // Two VAT codes that differ in case both show; a rate without account
  // has empty account texts.
  TTVA* t1 = Base->TableTVA->AjouterTVA();
  ASSERT_TRUE(t1);
  // ChangerCode answers with a number, and 1 is the answer for a code accepted.
  ASSERT_EQ(Base->TableTVA->ChangerCode("zz", t1), 1);
  TTVA* t2 = Base->TableTVA->AjouterTVA();
  ASSERT_EQ(Base->TableTVA->ChangerCode("ZZ", t2), 1);
  TTableAffTVA AT;
  AT.Remplir();
  EXPECT_EQ(AT.Nombre(), Base->TableTVA->Nombre());
  EXPECT_EQ(AT.LigneDe(t1->Id)->GetCode(), "");
  const TCompte* Compte = Base->TableCompte->ChercherParNumero("4471");
  t1->SetCompte(Compte);
  // The table isn't filled again after SetCompte, yet the row gives the new account: these two
  // texts are read from the stored rate when asked. The flags of the accounts' rows are different
  // and need a new fill.
  EXPECT_EQ(AT.LigneDe(t1->Id)->GetCode(), "4471");
  EXPECT_EQ(AT.LigneDe(t1->Id)->GetLibelle(), Compte->Libelle);

  // The currencies by name, the base's one selected and flagged.
  TTableAffDevise AD;
  AD.Remplir();
  EXPECT_EQ(Champ(AD, &TAffDevise::Nom), (std::vector<std::string>{"Dirham", "Dollar", "Euro"}));
  // Nothing was selected by the test: the fill itself selects the base's currency.
  ASSERT_EQ(AD.NombreSelectionnes(), 1);
  EXPECT_EQ(AD.LigneSelectionnee(0)->IdDevise, Base->IdDevise);
  EXPECT_EQ(AD.LigneSelectionnee(0)->DeviseBase, 1);

  // The fiscal years by first day, their selection copied.
  TTableExercice& E = *Base->TableExercice;
  // Added last but starting before the default years, so its place in row 0 comes from the order
  // by first day.
  TExercice* Ancien = E.AjouterExercice("Ancien", EncoderDate(2024, 1, 1), EncoderDate(2025, 12, 31));
  ASSERT_TRUE(Ancien);
  E.SelectionnerSeul(Ancien->Id);
  TTableAffExercice AE;
  AE.Remplir();
  EXPECT_EQ(AE.Ligne(0)->Libelle, "Ancien");
  EXPECT_EQ(AE.LigneSelectionnee(0)->IdExercice, Ancien->Id);
  EXPECT_EQ(AE.Exercice(AE.Ligne(0)), Ancien);

  // The statuses: the selection is not copied; adults and children are in
  // use.
  Base->TableStatutHote->SelectionnerSeul(1);
  TTableAffStatutHote AS;
  AS.Remplir();
  EXPECT_EQ(AS.NombreSelectionnes(), 0);
  EXPECT_EQ(AS.LigneDe(TTableStatutHote::IdAdulte)->Utilise, 1);
  EXPECT_EQ(AS.LigneDe(5)->Utilise, 0);
}

// Every kind of list on a new base: its rows show their texts, each row of
// a kind with a stored table leads to its stored article, and the first
// row chosen in the grid is the stored table's choice.
TEST_F(ReferenceAff, ChaqueGenreMeneSesLignesASesArticles) {
  for (uint8_t g = 0; g < NombreGenresListe; ++g) {
    SCOPED_TRACE(static_cast<int>(g));
    TListeReference L(g);
    EXPECT_FALSE(L.Caption().empty());
    EXPECT_FALSE(L.CaptionNonUtile().empty());
    ASSERT_FALSE(L.Colonnes().empty());
    // A kind without a display table has nothing to fill; its rows are then read straight from
    // what Table() gives.
    if (L.TableAff) L.Remplir();
    TTableArticle* T = L.Table();
    ASSERT_NE(T, nullptr);
    for (int i = 0; i < T->NombreVisibles; ++i) {
      const TKOVAArticle* Ligne = T->Article(i, T->IndexCourant, false);
      // The text isn't compared, since some cells may well be empty; the call checks that each
      // column can answer for each row.
      for (int c = 0; c < static_cast<int>(L.Colonnes().size()); ++c) L.Texte(Ligne, c);
      if (L.TableStockee()) {
        EXPECT_NE(L.Article(Ligne), nullptr) << i;
      }
    }
    // The report of a selection needs both a display table and a stored one, and a first row to
    // choose. The other kinds stop here.
    if (!L.TableAff || !L.TableStockee() || T->NombreVisibles == 0) continue;
    const TKOVAArticle* Premiere = T->Article(0, T->IndexCourant, false);
    // The fill may have copied a selection from the stored table, so it is emptied first;
    // otherwise the first selected article might not be the row chosen here.
    T->ViderSelection();
    // The row is chosen by its own id in the display table. ReporterSelection then turns that
    // choice into one of stored articles, which is what PremierSelectionne reads.
    T->Selectionner(Premiere->Id);
    L.ReporterSelection();
    EXPECT_EQ(L.PremierSelectionne(), L.Article(Premiere));
  }
}

// In every kind that marks rows, a row is red exactly when "Supprimer"
// would delete its article.
TEST_F(ReferenceAff, RougeExactementQuandSupprimable) {
  // Some articles in use and some not in each list.
  ASSERT_TRUE(Base->TableNaturePaiement->AjouterNatureIcone("Bon d'achat", 0, ""));
  // Account 6999 belongs to class 6, the class selected further down by its index 5; in another
  // class its row would not be in the list walked.
  TCompte* Libre = Base->TableCompte->AjouterCompte("6999", "libre");
  ASSERT_TRUE(Libre);
  Base->TableTVA->AjouterTVA();
  Base->TableSaison->CreerSaison("Sans période", 0);
  Base->TableExercice->AjouterExercice("Libre", EncoderDate(2060, 1, 1), EncoderDate(2060, 12, 31));
  Base->TableTarifParPersonne->AjouterNiveau(5);
  for (uint8_t Genre :
       {GenreNatures, GenreComptes, GenreTVA, GenreSaisons, GenreStatuts, GenreExercices, GenreDevises, GenreNiveaux}) {
    SCOPED_TRACE(int(Genre));
    if (Genre == GenreComptes) Base->TableClasseCompte->SelectionnerClasse(5);
    TListeReference L(Genre);
    L.Remplir();
    TTableArticle* T = L.Table();
    int Rouges = 0, Noires = 0;
    for (int i = 0; i < T->NombreVisibles; ++i) {
      const TKOVAArticle* Ligne = T->Article(i, T->IndexCourant, false);
      // The colour is asked of the row but the refusal of the stored article, so the row has to be
      // led back to its article first.
      TKOVAArticle* A = L.Article(Ligne);
      ASSERT_TRUE(A);
      // The natures and the seasons have their name in column 1, the other kinds here have a
      // telling text in column 0.
      SCOPED_TRACE(Cp1252VersUtf8(L.Texte(Ligne, Genre == GenreNatures || Genre == GenreSaisons ? 1 : 0)));
      // An empty refusal means that the deletion is allowed, so the row is red exactly when the
      // text is empty.
      EXPECT_EQ(L.EnRouge(Ligne), L.RefusSuppression(A).empty());
      (L.EnRouge(Ligne) ? Rouges : Noires)++;
    }
    // The equality above would also hold for a list all of one colour, or for an empty one. The
    // two counts make sure that both answers were met where the data allow it.
    EXPECT_GT(Rouges, 0);
    // No stay uses a level, no sale nor movement a fiscal year, yet.
    if (Genre != GenreNiveaux && Genre != GenreExercices) {
      EXPECT_GT(Noires, 0);
    }
  }
}

TEST_F(ReferenceAff, RefusDeSuppression) {
  TTableCompte& C = *Base->TableCompte;
  // The case of the grouping account below needs "64", so it is added when the default chart
  // doesn't have it.
  if (!C.ChercherParNumero("64")) C.AjouterCompte("64", "Personnel");
  // A unit of the second kind in name order.
  THebergement* Unite =
      Base->TableHebergement->CreerHebergement("Gite", 0, 0, 2, Base->TableGenreHebergement->GenreSelonIndex(1)->Id);
  ASSERT_TRUE(Unite);
  // The articles are looked up while this table is built, before the loop deletes the first of
  // them. A lookup by index inside the loop could meet another article once one has gone.
  const struct {
    const char* Nom;
    uint8_t Genre;
    TKOVAArticle* Article;
    std::string Message;
  } Cas[] = {
      {"compte réservé", GenreComptes, C.CompteClients(),
       "Suppression impossible. \r\nIl s'agit d'un compte par défaut."},
      {"compte de regroupement", GenreComptes, C.ChercherParNumero("64"),
       "Suppression impossible. \r\nIl s'agit d'un compte de sous-classe."},
      {"compte d'un taux", GenreComptes, C.ChercherParNumero("445712"), MessageSuppressionUtilise},
      {"compte libre", GenreComptes, C.AjouterCompte("6998", "x"), ""},
      {"nature prédéfinie", GenreNatures, Base->TableNaturePaiement->NatureParDefaut(), MessageSuppressionUtilise},
      {"devise de la base", GenreDevises, Base->DeviseCourante(), MessageSuppressionUtilise},
      {"statut adulte", GenreStatuts, Base->TableStatutHote->ChercherParId(1), MessageSuppressionUtilise},
      {"statut libre", GenreStatuts, Base->TableStatutHote->ChercherParId(5), ""},
      {"saison avec période", GenreSaisons, Base->TableSaison->SaisonSelonIndex(0), MessageSuppressionUtilise},
      {"genre libre", GenreGenresHebergement, Base->TableGenreHebergement->GenreSelonIndex(0), ""},
      {"genre d'un hébergement", GenreGenresHebergement, Base->TableGenreHebergement->ChercherParId(Unite->IdGenre),
       MessageSuppressionUtilise},
      {"modèle", GenreModelesICS, Base->TableModeleExportICS->Modele(0), ""},
  };
  // Each case first asks for the refusal without touching the base, then runs the deletion itself,
  // so the two answers have to agree.
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    ASSERT_TRUE(c.Article);
    TListeReference L(c.Genre);
    EXPECT_EQ(L.RefusSuppression(c.Article), c.Message);
    // "Supprimer" on it: the refusal shown, or the question and the deletion.
    TTableArticle* T = L.TableStockee();
    // SupprimerArticle works on the selection of the stored table, so the article is selected
    // there and no display table needs to be filled.
    T->SelectionnerSeul(c.Article->Id);
    // The id is copied because the article may no longer exist when its presence is checked.
    const int32_t Id = c.Article->Id;
    Messages.Vider();
    Base->Modifie = 0;
    // No answer is scripted, and the question then counts as accepted: the free articles really
    // go.
    const bool Supprime = L.SupprimerArticle();
    EXPECT_EQ(Supprime, c.Message.empty());
    EXPECT_EQ(T->IdExiste(Id), !c.Message.empty());
    EXPECT_EQ(Messages.Textes(),
              (std::vector<std::string>{c.Message.empty() ? "Souhaitez vous supprimer cet article ?" : c.Message}));
    // A refused deletion must not mark the base modified.
    EXPECT_EQ(Base->Modifie, Supprime ? 1 : 0);
  }
}

TEST_F(ReferenceAff, NumeroDeCompteSaisi) {
  TCompte* Compte = Base->TableCompte->AjouterCompte("6200", "Divers");
  ASSERT_TRUE(Compte);
  Base->TableClasseCompte->SelectionnerClasse(5);
  TListeReference L(GenreComptes);
  // The cases run in order on one account, and the last column is its number afterwards. Refusals
  // leave "6200"; then "41" is taken, and " 6201 " is taken without its blanks. Message is the
  // index of the refusal's text in MessagesNumeroCompte.
  const struct {
    const char* Texte;
    int Message;  // -1: taken
    const char* Numero;
  } Cas[] = {{"1", 0, "6200"},   {"6", 0, "6200"},   {"A1", 1, "6200"}, {"6A1", 1, "6200"},    {"9000", 2, "6200"},
             {"912", 2, "6200"}, {"411", 3, "6200"}, {"41", -1, "41"},  {" 6201 ", -1, "6201"}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Texte);
    // The list shows one class, and the account changes class during the cases: once it is "41" it
    // is found in class 4 and no longer in class 6. The class is therefore selected from the
    // account each time.
    Base->TableClasseCompte->SelectionnerClasse(static_cast<uint8_t>(Compte->IndiceClasse()));
    L.Remplir();
    const TAffCompte* Ligne = static_cast<TTableAffCompte&>(*L.TableAff).LigneDe(Compte->Id);
    ASSERT_TRUE(Ligne);
    Messages.Vider();
    EXPECT_EQ(L.ModifierTexte(Ligne, 0, c.Texte), c.Message < 0);
    EXPECT_EQ(Compte->Numero, c.Numero);
    if (c.Message >= 0)
      EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessagesNumeroCompte[c.Message]}));
    else
      EXPECT_TRUE(Messages.Textes().empty());
  }
}

TEST_F(ReferenceAff, TextesSaisisRefuses) {
  TTableNaturePaiement& N = *Base->TableNaturePaiement;
  TNaturePaiement* Bon = N.AjouterNatureIcone("Bon", 0, "");
  ASSERT_TRUE(Bon);
  const std::string Pris = N.NatureParDefaut()->Nom;
  // The order of the cases matters for the nature: the two refusals find it still named "Bon", and
  // the third case renames it.
  const struct {
    const char* Nom;
    uint8_t Genre;
    int Colonne;
    int32_t Id;
    std::string Texte;
    bool Accepte;
  } Cas[] = {
      {"nature au nom d'une autre", GenreNatures, 1, Bon->Id, Pris, false},
      {"nature vide", GenreNatures, 1, Bon->Id, "  ", false},
      {"nature renommée", GenreNatures, 1, Bon->Id, "Bon cadeau", true},
      {"statut au nom d'un autre", GenreStatuts, 0, 5, "ENFANT", false},
      {"statut renommé", GenreStatuts, 0, 5, "retraite", true},
      {"genre au nom d'un autre", GenreGenresHebergement, 0, Base->TableGenreHebergement->GenreSelonIndex(0)->Id,
       Base->TableGenreHebergement->GenreSelonIndex(1)->Nom, false},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    TListeReference L(c.Genre);
    L.Remplir();
    const TKOVAArticle* Ligne = nullptr;
    // The natures and statuses have display rows, found from the stored id through LigneDe. The
    // accommodation kinds show their stored articles directly, so the id finds the row itself.
    if (c.Genre == GenreNatures) Ligne = static_cast<TTableAffNature&>(*L.TableAff).LigneDe(c.Id);
    if (c.Genre == GenreStatuts) Ligne = static_cast<TTableAffStatutHote&>(*L.TableAff).LigneDe(c.Id);
    if (c.Genre == GenreGenresHebergement) Ligne = L.Table()->ArticleParId(c.Id);
    ASSERT_TRUE(Ligne);
    TKOVAArticle* A = L.Article(Ligne);
    const std::string Avant = L.Texte(Ligne, c.Colonne);
    Messages.Vider();
    const bool Vide = Rogner(c.Texte).empty();
    EXPECT_EQ(L.ModifierTexte(Ligne, c.Colonne, c.Texte), c.Accepte);
    L.Remplir();
    // After the new fill the earlier row must not be used again, so it is looked up once more. For
    // the accommodation kinds the stored article is the row and stays valid.
    const TKOVAArticle* Apres = c.Genre == GenreGenresHebergement ? A : nullptr;
    if (c.Genre == GenreNatures) Apres = static_cast<TTableAffNature&>(*L.TableAff).LigneDe(c.Id);
    if (c.Genre == GenreStatuts) Apres = static_cast<TTableAffStatutHote&>(*L.TableAff).LigneDe(c.Id);
    EXPECT_EQ(L.Texte(Apres, c.Colonne), c.Accepte ? c.Texte : Avant);
    // The box is expected for each refusal, except for a blank name in a kind other than the
    // natures. The blank case here is a nature: Vide is true but the exception doesn't apply, so
    // its box is checked.
    if (!c.Accepte && !(Vide && c.Genre != GenreNatures)) {
      EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageModificationNom}));
    }
  }
}

TEST_F(ReferenceAff, ExerciceProposeEtArticlesNonUtilises) {
  TListeReference L(GenreExercices);
  std::string Libelle;
  TJour Debut = 0, Fin = 0;
  // The default fiscal years run to the current year (2026).
  L.ProposerExercice(Libelle, Debut, Fin);
  // The proposal follows the last year: one that ends on 31 December 2026 leads to the whole of
  // 2027, label included.
  EXPECT_EQ(Libelle, "Exercice 2027");
  EXPECT_EQ(Debut, EncoderDate(2027, 1, 1));
  EXPECT_EQ(Fin, EncoderDate(2027, 12, 31));
  // Without any: the base's first year.
  while (Base->TableExercice->Nombre() > 0) {
    // The first year in order is taken each time, as the table shrinks with every deletion.
    TExercice* e = Base->TableExercice->ExerciceTrie(0);
    Base->TableExercice->SupprimerExercice(e);
  }
  L.ProposerExercice(Libelle, Debut, Fin);
  EXPECT_EQ(Libelle, "Exercice 2026");
  EXPECT_EQ(Debut, EncoderDate(2026, 1, 1));
  EXPECT_EQ(Fin, EncoderDate(2026, 12, 31));
  EXPECT_TRUE(L.CreerExercice(Libelle, Debut, Fin));
  // A year created becomes the selected one, which is how it is read back here and in the test of
  // the text widths.
  EXPECT_EQ(Base->TableExercice->ExerciceSelectionneN(0)->Libelle, "Exercice 2026");
  Messages.Vider();
  // The label is new but the days are those of the year just made: the same days are enough for a
  // refusal, shown with the message about names.
  EXPECT_FALSE(L.CreerExercice("Autre", Debut, Fin));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageCreationNom}));

  // The currencies not in use: every one but the base's.
  TListeReference D(GenreDevises);
  Messages.Vider();
  EXPECT_TRUE(D.SupprimerNonUtilises());
  // One question covers the whole lot, not one for each currency.
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer les articles non utilisés ?"}));
  ASSERT_EQ(Base->TableDevise->Nombre(), 1);
  EXPECT_EQ(Base->TableDevise->Dernier()->Id, Base->IdDevise);
  // Answered "Non": nothing goes.
  Messages.Reponses = {mrNon};
  TListeReference S(GenreStatuts);
  const int Statuts = Base->TableStatutHote->Nombre();
  EXPECT_FALSE(S.SupprimerNonUtilises());
  EXPECT_EQ(Base->TableStatutHote->Nombre(), Statuts);
  // The scripted "Non" served the first call alone; this second question is accepted as before,
  // and the unused statuses go.
  EXPECT_TRUE(S.SupprimerNonUtilises());
  EXPECT_EQ(Base->TableStatutHote->Nombre(), 2);  // adults and children stay
}

// A text longer than its field holds, typed in a cell or given by an entry
// dialog, is refused in one box and the old value stays; a text of exactly
// the field's width is taken whole. Every field the editor writes from what
// is typed.
TEST_F(ReferenceAff, TexteTropLongRefuseDansUneBoite) {
  // The account is in class 6, the class selected below, so its row is in the list. The codes
  // typed later also start with 6, which keeps the row there when the value is read back.
  TCompte* Compte = Base->TableCompte->AjouterCompte("6076", "Essai");
  ASSERT_TRUE(Compte);
  Base->TableClasseCompte->SelectionnerClasse(5);
  TStatutHote* Statut = Base->TableStatutHote->StatutPosition(2);
  TGenreHebergement* Genre = Base->TableGenreHebergement->GenreSelonIndex(0);
  ASSERT_TRUE(Statut && Genre);
  // The text of the cell of that kind and column on the row of the stored
  // article Id, and a text typed there.
  const auto LigneDe = [](TListeReference& L, int32_t Id) -> const TKOVAArticle* {
    // The rows are compared by the id of the stored article they lead to, since a display row has
    // its own id.
    TTableArticle* T = L.Table();
    for (int i = 0; i < T->NombreVisibles; ++i)
      if (const TKOVAArticle* A = T->Article(i, T->IndexCourant, false); L.Article(A) && L.Article(A)->Id == Id)
        return A;
    // Null means that no visible row leads to the article; the callers turn it into a failed entry
    // or the text "<no row>".
    return nullptr;
  };
  // The stored article of the kind's first row.
  const auto Premier = [&](uint8_t G) -> int32_t {
    TListeReference L(G);
    L.Remplir();
    TTableArticle* T = L.Table();
    for (int i = 0; i < T->NombreVisibles; ++i)
      if (const TKOVAArticle* A = L.Article(T->Article(i, T->IndexCourant, false))) return A->Id;
    // Zero stands for a list without rows, and Cellule refuses it before it adds a case.
    return 0;
  };
  // A case pairs a way to enter a text with a way to read the value back, so the single loop at
  // the end treats the cells and the entry dialogs alike.
  struct TCas {
    std::string Quoi;
    size_t Longueur;
    std::function<bool(const std::string&)> Saisir;
    std::function<std::string()> Valeur;
    char Lettre = 'Q';  // the texts: that character repeated (the account's code: a '6' first)
  };
  std::vector<TCas> Cas;
  // The two functions stored run long after this call has returned, so they keep copies of its
  // arguments. Each builds and fills its own list, so the value read back comes from the base and
  // not from rows filled before the entry.
  const auto Cellule = [&](const char* Quoi, uint8_t G, int C, int32_t Id, size_t N, char Lettre = 'Q') {
    ASSERT_NE(Id, 0) << Quoi;
    Cas.push_back({Quoi, N,
                   [=](const std::string& T) {
                     TListeReference L(G);
                     L.Remplir();
                     const TKOVAArticle* A = LigneDe(L, Id);
                     return A && L.ModifierTexte(A, C, T);
                   },
                   [=] {
                     TListeReference L(G);
                     L.Remplir();
                     const TKOVAArticle* A = LigneDe(L, Id);
                     return A ? L.Texte(A, C) : std::string("<no row>");
                   },
                   Lettre});
  };
  Cellule("a payment nature's name", GenreNatures, 1, Premier(GenreNatures), TNaturePaiement::LongueurNom);
  // The letter '1' asks the loop for a code of digits, because an account's number can't be a run
  // of letters.
  Cellule("an account's code", GenreComptes, 0, Compte->Id, TCompte::LongueurNumero, '1');
  Cellule("an account's label", GenreComptes, 1, Compte->Id, TCompte::LongueurLibelle);
  Cellule("a VAT rate's code", GenreTVA, 0, Premier(GenreTVA), TTVA::LongueurCode);
  Cellule("a VAT rate's label", GenreTVA, 1, Premier(GenreTVA), TTVA::LongueurLibelle);
  Cellule("a season's name", GenreSaisons, 1, Premier(GenreSaisons), TSaison::LongueurNom);
  Cellule("a VAT statement's code", GenreRelevesTVA, 0, Premier(GenreRelevesTVA), TReleveTVA::LongueurLibelleCourt);
  Cellule("a VAT statement's label", GenreRelevesTVA, 1, Premier(GenreRelevesTVA), TReleveTVA::LongueurLibelle);
  Cellule("a guest status's name", GenreStatuts, 0, Statut->Id, TRessource::LongueurNom);
  Cellule("a bank account's code", GenreComptesBancaires, 0, Premier(GenreComptesBancaires),
          TCompteBancaire::LongueurNumero);
  Cellule("a bank account's label", GenreComptesBancaires, 1, Premier(GenreComptesBancaires),
          TCompteBancaire::LongueurNom);
  Cellule("a bank statement's label", GenreRelevesBancaires, 0, Premier(GenreRelevesBancaires),
          TReleveBancaire::LongueurLibelle);
  Cellule("an accommodation kind's name", GenreGenresHebergement, 0, Genre->Id, TRessource::LongueurNom);

  // The entry dialogs' steps: what was typed made or given to the first
  // selected article; read back from the stored selection.
  const auto Nom = [](TTableArticle& T) {
    // The table is kept by reference and its selection read at each call, so the same function
    // sees the article before and after the entry.
    return [&T] {
      const auto* R = static_cast<const TRessource*>(T.ArticleSelectionne(0));
      return R ? R->Nom : std::string("<none>");
    };
  };
  TTableStatutHote& Statuts = *Base->TableStatutHote;
  TTableGenreHebergement& Genres = *Base->TableGenreHebergement;
  TTableDevise& Devises = *Base->TableDevise;
  TTableExercice& Exercices = *Base->TableExercice;
  // Symbol and name are joined with a bar so that one function serves both; the cases cut the half
  // they check at the first bar.
  const auto Devise = [&Devises] {
    const TDevise* D = Devises.DeviseSelectionnee(0);
    return D ? D->Symbole + "|" + D->Nom : std::string("<none>");
  };
  const auto Exercice = [&Exercices] {
    const TExercice* E = Exercices.ExerciceSelectionneN(0);
    return E ? E->Libelle : std::string("<none>");
  };
  // The year 2030 lies after the default years, so its days clash with none of them.
  const TJour An = EncoderDate(2030, 1, 1);
  // From here the order of the cases counts: an article created becomes the selected one, and the
  // rename that follows works on it. The letters differ, 'N' then 'R', so a rename that did
  // nothing would be seen.
  Cas.push_back({"a new guest status", TRessource::LongueurNom,
                 [](const std::string& T) { return TListeReference(GenreStatuts).CreerStatut(T); }, Nom(Statuts), 'N'});
  Cas.push_back({"a new accommodation kind", TRessource::LongueurNom,
                 [](const std::string& T) { return TListeReference(GenreGenresHebergement).CreerGenre(T); },
                 Nom(Genres), 'N'});
  Cas.push_back({"a status renamed", TRessource::LongueurNom,
                 [](const std::string& T) { return TListeReference(GenreStatuts).RenommerSelection(T); },
                 Nom(Statuts), 'R'});
  Cas.push_back({"a new currency's symbol", TDevise::LongueurSymbole,
                 [](const std::string& T) { return TListeReference(GenreDevises).CreerDevise(T, "Nouvelle " + T); },
                 [Devise] { return Devise().substr(0, Devise().find('|')); }, 'S'});
  Cas.push_back({"a new currency's name", TDevise::LongueurNom,
                 [](const std::string& T) { return TListeReference(GenreDevises).CreerDevise("N", T); },
                 [Devise] { return Devise().substr(Devise().find('|') + 1); }});
  Cas.push_back({"a currency's symbol changed", TDevise::LongueurSymbole,
                 [&Devises](const std::string& T) {
                   // The name is passed back unchanged, so the width of the symbol alone is
                   // tested. A currency must be selected here, which the two creations before this
                   // case provide.
                   return TListeReference(GenreDevises).ModifierDevise(T, Devises.DeviseSelectionnee(0)->Nom);
                 },
                 [Devise] { return Devise().substr(0, Devise().find('|')); }, 'T'});
  Cas.push_back({"a currency's name changed", TDevise::LongueurNom,
                 [&Devises](const std::string& T) {
                   return TListeReference(GenreDevises).ModifierDevise(Devises.DeviseSelectionnee(0)->Symbole, T);
                 },
                 [Devise] { return Devise().substr(Devise().find('|') + 1); }, 'R'});
  Cas.push_back({"a new fiscal year's label", TExercice::LongueurLibelle,
                 [An](const std::string& T) {
                   return TListeReference(GenreExercices).CreerExercice(T, An, DernierJourAnnee(2030));
                 },
                 Exercice});
  Cas.push_back({"a fiscal year's label changed", TExercice::LongueurLibelle,
                 [&Exercices](const std::string& T) {
                   const TExercice* E = Exercices.ExerciceSelectionneN(0);
                   // The days are those the year already has, so a refusal can come from the label
                   // alone.
                   return TListeReference(GenreExercices).ModifierExercice(T, E->Debut, E->Fin);
                 },
                 Exercice, 'R'});
  Cas.push_back({"a bank statement renamed", TReleveBancaire::LongueurLibelle,
                 [](const std::string& T) {
                   TListeReference L(GenreRelevesBancaires);
                   L.Remplir();
                   // Nothing is created in this case: the selection of the list just filled is
                   // carried to the stored table, and the rename works on that.
                   L.ReporterSelection();
                   return L.RenommerReleveBancaire(T);
                 },
                 [this] {
                   const TKOVAArticle* R = Base->TableReleveBancaire->ArticleSelectionne(0);
                   return R ? static_cast<const TReleveBancaire*>(R)->Libelle : std::string("<none>");
                 }});

  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    // A code of digits for an account (its first digit its class).
    const auto Texte = [&C](size_t n) {
      // With a width of 4 this gives "6111" for the account and "QQQQ" for a text with the default
      // letter.
      return C.Lettre == '1' ? "6" + std::string(n - 1, '1') : std::string(n, C.Lettre);
    };
    const std::string Avant = C.Valeur();
    Messages.Vider();
    // Cleared after the lists have been read, so a refused entry that marks the base modified is
    // caught below.
    Base->Modifie = 0;
    // One character over the width comes first, while the old value is still there to be compared.
    // The same field then takes a text of exactly the width, which shows that the limit is neither
    // too low nor too high.
    EXPECT_FALSE(C.Saisir(Texte(C.Longueur + 1)));
    // The list holds one message, so a second box after the first would fail too; the message is
    // built from the width of the field.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(C.Longueur)});
    EXPECT_EQ(C.Valeur(), Avant) << "the old value stays";
    EXPECT_EQ(Base->Modifie, 0);
    Messages.Vider();
    EXPECT_TRUE(C.Saisir(Texte(C.Longueur)));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
    EXPECT_EQ(C.Valeur(), Texte(C.Longueur)) << "a text of the field's width is taken whole";
  }
}
