// The bank accounts, the bank statements and the VAT statements in the
// reference lists: their display tables (orders, flags, the selection
// copied), and the editor's own half on them (the choice, the texts typed,
// the refusals of "Supprimer", the statements made month by month or
// quarter by quarter).
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "SupportSaisie.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Journal.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "shell/AffBancaire.h"
#include "shell/ListeReference.h"

namespace {

class ListesBancaires : public TestSaisie {
protected:
  TTableCompteBancaire& Comptes() { return *Base->TableCompteBancaire; }
  // A new bank account numbered so.
  TCompteBancaire* Compte(const std::string& Numero) {
    TCompteBancaire* C = Comptes().AjouterCompteBancaire();
    EXPECT_NE(C, nullptr);
    if (C) {
      EXPECT_TRUE(Comptes().ChangerNumero(C, Numero));
    }
    return C;
  }
  // A partner paid through that bank account.
  void Partenaire(const TCompteBancaire* C) {
    ASSERT_TRUE(Base->TablePartenaireRMS->AjouterPartenaire("Agence"));
    Base->TablePartenaireRMS->PartenaireParNom(0)->SetCompteBancaire(C);
  }
};

}  // namespace

TEST_F(ListesBancaires, ComptesBancairesParNumeroCadreADroite) {
  TCompteBancaire* Dix = Compte("10");
  TCompteBancaire* Deux = Compte("2");
  TCompteBancaire* Lettre = Compte("b1");
  ASSERT_TRUE(Dix && Deux && Lettre);
  Partenaire(Deux);
  Comptes().SelectionnerSeul(Dix->Id);

  TTableAffCompteBancaire T;
  T.Remplir();
  std::vector<std::string> Codes;
  for (int i = 0; T.Ligne(i); ++i) Codes.push_back(T.Ligne(i)->GetCode());
  // Padded on the left before comparison: "2" before "10", and the shorter
  // "B1" before "0001".
  EXPECT_EQ(Codes, (std::vector<std::string>{"2", "10", "b1", "0001"}));
  EXPECT_EQ(T.LigneDe(Deux->Id)->Utilise, 1);
  EXPECT_EQ(T.LigneDe(Dix->Id)->Utilise, 0);
  // Its account of the chart and its journal.
  EXPECT_EQ(T.LigneDe(Dix->Id)->CodeCompte(), Dix->Compte()->Numero);
  EXPECT_EQ(T.LigneDe(Dix->Id)->LibelleJournal(), Dix->Journal()->Nom);
  // The stored selection copied.
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdCompteBancaire, Dix->Id);
  // A bank account gone: its texts are empty.
  const TAffCompteBancaire* L = T.LigneDe(Lettre->Id);
  TCompteBancaire* Parti = Lettre;
  ASSERT_TRUE(Comptes().SupprimerCompteBancaire(Parti));
  EXPECT_EQ(L->GetCode(), "");
  EXPECT_EQ(L->GetLibelle(), "");
  EXPECT_EQ(L->CodeCompte(), "");
}

// The statements of the bank account chosen, by first day; the check flag
// stored only when it changes.
TEST_F(ListesBancaires, RelevesBancairesDuCompteChoisi) {
  TCompteBancaire* Autre = Compte("2");
  ASSERT_TRUE(Autre);
  TTableReleveBancaire& R = *Base->TableReleveBancaire;
  TReleveBancaire* Mai = R.ReleveDeLaDate(EncoderDate(2027, 5, 10), Autre);
  TReleveBancaire* Mars = R.ReleveDeLaDate(EncoderDate(2027, 3, 10), Autre);
  ASSERT_TRUE(Mai && Mars);
  Comptes().SelectionnerSeul(Autre->Id);
  R.SelectionnerSeul(Mars->Id);

  TTableAffReleveBancaire T;
  T.Remplir();
  // Only that account's statements, March before May.
  ASSERT_GE(T.Nombre(), 2);
  for (int i = 0; T.Ligne(i); ++i) {
    EXPECT_EQ(R.ChercherParId(T.Ligne(i)->IdReleve)->IdCompteBancaire, Autre->Id);
    if (i > 0) {
      EXPECT_LT(T.Ligne(i - 1)->Debut, T.Ligne(i)->Debut);
    }
  }
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdReleve, Mars->Id);
  EXPECT_EQ(T.LigneSelectionnee(0)->Libelle, Mars->Libelle);

  TAffReleveBancaire* L = T.LigneDe(Mai->Id);
  L->SetPointe(true);
  EXPECT_EQ(Mai->Pointe, 1);
  L->SetPointe(true);
  EXPECT_EQ(Mai->Pointe, 1);
  L->SetPointe(false);
  EXPECT_EQ(Mai->Pointe, 0);
}

TEST_F(ListesBancaires, RelevesTVA) {
  TTableReleveTVA& R = *Base->TableReleveTVA;
  ASSERT_GT(R.Nombre(), 1);
  TTableAffReleveTVA T;
  T.Remplir();
  ASSERT_EQ(T.Nombre(), R.Nombre());
  for (int i = 1; T.Ligne(i); ++i) EXPECT_LT(T.Ligne(i - 1)->Debut, T.Ligne(i)->Debut);
  // The current statement (today's) and those already begun may not be
  // deleted; one still to come may.
  const TReleveTVA* Courant = R.ChercherParDate(EncoderDate(2026, 12, 12));
  const TReleveTVA* AVenir = R.ChercherParDate(EncoderDate(2027, 6, 1));
  ASSERT_TRUE(Courant && AVenir);
  EXPECT_EQ(T.LigneDe(Courant->Id)->NonSupprimable, 1);
  EXPECT_EQ(T.LigneDe(AVenir->Id)->NonSupprimable, 0);

  // Label and code longer than their widths refused, each in one box, the
  // old ones kept; at their widths taken, in the row and in the statement.
  TAffReleveTVA* L = T.LigneDe(AVenir->Id);
  const std::string Libelle = L->Libelle, Code = L->Code;
  Messages.Vider();
  EXPECT_FALSE(L->SetLibelle(std::string(51, 'L')));
  EXPECT_FALSE(L->SetCode("ABCDEFGHIJK"));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{" Vous devez saisir au plus 50 caractères.",
                                                         " Vous devez saisir au plus 10 caractères."}));
  EXPECT_EQ(L->Libelle, Libelle);
  EXPECT_EQ(AVenir->Libelle, Libelle);
  EXPECT_EQ(L->Code, Code);
  EXPECT_EQ(AVenir->LibelleCourt, Code);
  EXPECT_TRUE(L->SetLibelle(std::string(50, 'L')));
  EXPECT_TRUE(L->SetCode("ABCDEFGHIJ"));
  EXPECT_EQ(L->Libelle, std::string(50, 'L'));
  EXPECT_EQ(AVenir->Libelle, std::string(50, 'L'));
  EXPECT_EQ(L->Code, "ABCDEFGHIJ");
  EXPECT_EQ(AVenir->LibelleCourt, "ABCDEFGHIJ");
}

// The grid's choice goes to the stored table: every chosen VAT statement,
// only the first chosen bank account.
TEST_F(ListesBancaires, ChoixReporte) {
  ASSERT_TRUE(Compte("2"));
  TListeReference Banques(GenreComptesBancaires);
  Banques.Remplir();
  TTableArticle& A = *Banques.TableAff;
  A.ViderSelection();
  A.Selectionner(A.Article(1, A.IndexCourant, false)->Id);
  A.Selectionner(A.Article(0, A.IndexCourant, false)->Id);
  Banques.ReporterSelection();
  EXPECT_EQ(Comptes().NombreSelectionnes(), 1);

  TListeReference Releves(GenreRelevesTVA);
  Releves.Remplir();
  TTableArticle& V = *Releves.TableAff;
  V.ViderSelection();
  for (int i = 0; i < 3; ++i) V.Selectionner(V.Article(i, V.IndexCourant, false)->Id);
  Releves.ReporterSelection();
  EXPECT_EQ(Base->TableReleveTVA->NombreSelectionnes(), 3);
}

TEST_F(ListesBancaires, TextesSaisisEtRefus) {
  TCompteBancaire* Libre = Compte("10");
  TCompteBancaire* Utilise = Compte("2");
  ASSERT_TRUE(Libre && Utilise);
  Partenaire(Utilise);

  TListeReference Banques(GenreComptesBancaires);
  Banques.Remplir();
  auto& T = static_cast<TTableAffCompteBancaire&>(*Banques.TableAff);
  // Red exactly when not in use.
  EXPECT_TRUE(Banques.EnRouge(T.LigneDe(Libre->Id)));
  EXPECT_FALSE(Banques.EnRouge(T.LigneDe(Utilise->Id)));
  // A number taken is refused; another marks the base.
  EXPECT_FALSE(Banques.ModifierTexte(T.LigneDe(Libre->Id), 0, "2"));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageModificationNom}));
  EXPECT_EQ(Libre->Numero, "10");
  EXPECT_EQ(Base->Modifie, 0);
  EXPECT_TRUE(Banques.ModifierTexte(T.LigneDe(Libre->Id), 0, " 12 "));
  EXPECT_EQ(Libre->Numero, "12");
  EXPECT_EQ(Base->Modifie, 1);

  // "Supprimer" acts on the current bank account: the one in use refused,
  // the other asked and deleted.
  const struct {
    const char* Nom;
    TCompteBancaire* Compte;
    std::string Message;
  } Cas[] = {{"utilisé", Utilise, MessageSuppressionUtilise},
             {"libre", Libre, "Souhaitez vous supprimer cet article ?"}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const int32_t Id = c.Compte->Id;
    Comptes().SelectionnerSeul(Id);
    Messages.Vider();
    const bool Fait = Banques.SupprimerArticle();
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{c.Message}));
    EXPECT_EQ(Fait, c.Message != MessageSuppressionUtilise);
    EXPECT_EQ(Comptes().IdExiste(Id), !Fait);
  }

  // A VAT statement: a blank text changes nothing, another is trimmed; the
  // current one may not be deleted.
  TListeReference Releves(GenreRelevesTVA);
  Releves.Remplir();
  TReleveTVA* Courant = Base->TableReleveTVA->ChercherParDate(EncoderDate(2026, 12, 12));
  const TKOVAArticle* R = static_cast<TTableAffReleveTVA&>(*Releves.TableAff).LigneDe(Courant->Id);
  const std::string Avant = Courant->Libelle;
  EXPECT_FALSE(Releves.ModifierTexte(R, 1, "   "));
  EXPECT_EQ(Courant->Libelle, Avant);
  EXPECT_TRUE(Releves.ModifierTexte(R, 1, "  T4 2026 "));
  EXPECT_EQ(Courant->Libelle, "T4 2026");
  Base->TableReleveTVA->SelectionnerSeul(Courant->Id);
  Messages.Vider();
  EXPECT_FALSE(Releves.SupprimerArticle());
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessageSuppressionUtilise}));
  EXPECT_TRUE(Base->TableReleveTVA->IdExiste(Courant->Id));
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

  // The VAT statements after the last one, by quarter as the base keeps
  // them: a year is four statements more.
  TTableReleveTVA& R = *Base->TableReleveTVA;
  TListeReference L(GenreRelevesTVA);
  const TJour Debut = R.DebutProchainReleve();
  const int Avant = R.Nombre();
  EXPECT_TRUE(L.CreerReleves(Debut, DernierJourAnnee(AnneeDe(Debut))));
  EXPECT_EQ(R.Nombre(), Avant + 4);
  EXPECT_EQ(Base->Modifie, 1);

  // The bank statements of the default bank account, month by month.
  TTableReleveBancaire& B = *Base->TableReleveBancaire;
  const TCompteBancaire* Defaut = Base->CompteBancaireDefaut();
  ASSERT_TRUE(Defaut);
  TListeReference LB(GenreRelevesBancaires);
  const TJour DebutBQ = B.DebutProchainReleve(Defaut->Id);
  const int AvantBQ = B.Nombre();
  EXPECT_TRUE(LB.CreerReleves(DebutBQ, DernierJourMois(AnneeDe(DebutBQ), 3)));
  EXPECT_EQ(B.Nombre(), AvantBQ + 3);
  for (int m = 1; m <= 3; ++m) EXPECT_NE(B.ChercherParDate(PremierJourMois(AnneeDe(DebutBQ), m), Defaut), nullptr);
}
