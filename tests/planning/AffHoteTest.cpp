// The guests list's display table, without a display: the counted headings
// of each column, a guest's row moved under its new heading, the invoice
// count and the no-invoice mark, the two delete commands and their
// questions, and the steps of adding a guest through the guest form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutilsListes.h"
#include "model/Mail.h"
#include "planning/AffHote.h"
#include "support/Support.h"

namespace {

class AffHote : public TestKova {
protected:
  // The rows in the list's order: a heading as "# title (count)", a guest
  // as its display name.
  static std::vector<std::string> Lignes(const TTableAffHote& T) {
    std::vector<std::string> L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffHote* R = T.Ligne(i);
      L.push_back(R->EstRegroupement()
                      ? "# " + Cp1252VersUtf8(R->NomAffiche) + " (" + std::to_string(R->NombreGroupe) + ")"
                      : Cp1252VersUtf8(R->NomAffiche));
    }
    return L;
  }
};

}  // namespace

TEST_F(AffHote, UnTitreDePaysPorteSonNombreEtSaPart) {
  TBaseEssai b;
  for (int i = 0; i < 12; ++i) HoteDe(b, "France" + std::to_string(i), "France");
  for (int i = 0; i < 35; ++i) HoteDe(b, "Autre" + std::to_string(i), "Italie");
  HoteDe(b, "Seul", "");
  TTableAffHote T(b.Base.get());
  T.SetColonneTri(chPays);
  T.Remplir();
  ASSERT_EQ(b->TableHote->Nombre(), 48);
  const TAffHote* France = T.LigneGroupe("France");
  ASSERT_NE(France, nullptr);
  EXPECT_EQ(France->NomAffiche, "France :  12 (25,00%)");
  EXPECT_EQ(France->NombreGroupe, 12);
  EXPECT_EQ(T.LigneGroupe("Italie")->NomAffiche, "Italie :  35 (72,92%)");
  EXPECT_EQ(Cp1252VersUtf8(T.LigneGroupe("")->NomAffiche), "Non précisé 1 (2,08%)");
  EXPECT_EQ(T.LigneGroupe("Espagne"), nullptr);
  EXPECT_EQ(T.Nombre(), 48 + 3);
}

TEST_F(AffHote, ChaqueColonneRegroupeSousUnTitreCompte) {
  TBaseEssai b;
  THote* dupont = HoteDe(b, "Dupont", "France", "Jean");
  THote* durand = HoteDe(b, "durand", "Belgique");
  THote* martin = HoteDe(b, "Martin", "France", "Zoé");
  dupont->SetProvenance(ProvenanceNommee(*b, "Internet"));
  martin->SetSociete(SocieteNommee(*b, "ACME"));
  dupont->Code = "26001003";
  durand->Code = "26001001";
  martin->Code = "26001002";
  TTableAffHote T(b.Base.get());
  const struct {
    int Colonne;
    std::vector<std::string> Lignes;
  } Cas[] = {
      {chCode, {"durand", "Martin Z.", "Dupont J."}},
      {chNom, {"# D (2)", "Dupont J.", "durand", "# M (1)", "Martin Z."}},
      {chPays, {"# Belgique :  1 (33,33%) (1)", "durand", "# France :  2 (66,67%) (2)", "Dupont J.", "Martin Z."}},
      // The guests without origin or company have an empty key: first.
      {chProvenance,
       {"# Non précisée 2 (66,67%) (2)", "durand", "Martin Z.", "# Internet :  1 (33,33%) (1)", "Dupont J."}},
      {chSociete, {"# Non précisée 2 (66,67%) (2)", "Dupont J.", "durand", "# ACME :  1 (33,33%) (1)", "Martin Z."}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE("column " + std::to_string(C.Colonne));
    // Both ways: the column set before a fill, and changed after one.
    TTableAffHote Neuve(b.Base.get());
    Neuve.SetColonneTri(C.Colonne);
    Neuve.Remplir();
    EXPECT_EQ(Lignes(Neuve), C.Lignes);
    T.SetColonneTri(C.Colonne);
    T.Remplir();
    T.SetColonneTri(chNom);
    T.SetColonneTri(C.Colonne);
    EXPECT_EQ(Lignes(T), C.Lignes);
  }
  // A fourth guest of France, and the list filled again.
  HoteDe(b, "Petit", "France");
  T.SetColonneTri(chPays);
  T.Remplir();
  EXPECT_EQ(T.LigneGroupe("France")->NomAffiche, "France :  3 (75,00%)");
  EXPECT_EQ(T.LigneGroupe("France")->NombreGroupe, 3);
}

TEST_F(AffHote, UnHoteModifieChangeDeTitreEtUnTitreVideDisparait) {
  TBaseEssai b;
  THote* seul = HoteDe(b, "Seul", "Belgique");
  HoteDe(b, "Dupont", "France");
  HoteDe(b, "Martin", "France");
  TTableAffHote T(b.Base.get());
  T.SetColonneTri(chPays);
  T.Remplir();
  EXPECT_EQ(Lignes(T), (std::vector<std::string>{"# Belgique :  1 (33,33%) (1)", "Seul", "# France :  2 (66,67%) (2)",
                                                 "Dupont", "Martin"}));
  // Its country changes in the guest form: the row moves, the Belgian
  // heading goes, the French one counts 3.
  seul->SetPays(PaysNomme(*b, "France"));
  T.ActualiserHote(*seul);
  EXPECT_EQ(Lignes(T), (std::vector<std::string>{"# France :  3 (100,00%) (3)", "Dupont", "Martin", "Seul"}));
  EXPECT_EQ(T.LigneGroupe("Belgique"), nullptr);
  EXPECT_TRUE(T.EstSelectionne(T.LigneHote(seul->Id)->Id));
  // To a country without heading yet: one is made with count 1.
  seul->SetPays(PaysNomme(*b, "Suisse"));
  b->TableHote->SetNom(seul, "Aaron");
  T.ActualiserHote(*seul);
  EXPECT_EQ(Lignes(T), (std::vector<std::string>{"# France :  2 (66,67%) (2)", "Dupont", "Martin",
                                                 "# Suisse :  1 (33,33%) (1)", "Aaron"}));
  // Under "Code" nothing is grouped, and an edit adds none.
  T.SetColonneTri(chCode);
  T.ActualiserHote(*seul);
  EXPECT_EQ(T.Nombre(), 3);
}

TEST_F(AffHote, LesHotesSansFactureSontMarques) {
  TBaseEssai b;
  THote* sans = HoteDe(b, "Sans", "");
  THote* une = HoteDe(b, "Une", "");
  THote* trois = HoteDe(b, "Trois", "");
  b.Vente(une, Jour(2026, 7, 1));
  TVente* v = b.Vente(trois, Jour(2026, 7, 2));
  b.Vente(trois, Jour(2026, 7, 3));
  ValiderFacture(*b, v->Facture());
  ASSERT_NE(Reemettre(*v), nullptr);
  TTableAffHote T(b.Base.get());
  T.Remplir();
  const struct {
    THote* Hote;
    int32_t Factures;
  } Cas[] = {{sans, 0}, {une, 1}, {trois, 3}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Hote->Nom);
    const TAffHote* L = T.LigneHote(C.Hote->Id);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->NombreFactures, C.Factures);
    EXPECT_EQ(L->SansFacture, C.Factures == 0);
  }
  // The one-guest update counts the same way.
  T.ActualiserHote(*trois);
  EXPECT_EQ(T.LigneHote(trois->Id)->NombreFactures, 3);
}

TEST_F(AffHote, SupprimerDemandeSelonCeQuiPeutPartir) {
  TBaseEssai b;
  THote* libre = HoteDe(b, "Libre", "");
  THote* autre = HoteDe(b, "Autre", "");
  THote* client = HoteDe(b, "Client", "");
  b.Vente(client, Jour(2026, 7, 1));
  const int32_t IdLibre = libre->Id, IdAutre = autre->Id;
  TTableHote& H = *b->TableHote;
  const std::string Impossible =
      "Suppression impossible. \r\nVous devez d'abord supprimer les factures liées à la sélection.";
  const std::string Certains =
      "Certains éléments sont liés à des factures et ne pourront être supprimés.\r\nVoulez vous continuer ?";

  // Only a guest with a sale: refused outright.
  H.SelectionnerSeulHote(client);
  EXPECT_FALSE(SupprimerHotesSelectionnes(*b));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{Impossible}));
  // Some: the question, and No deletes nothing and asks nothing more.
  Messages.Vider();
  H.SelectionnerHote(libre);
  Messages.Reponses = {mrNon};
  EXPECT_FALSE(SupprimerHotesSelectionnes(*b));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{Certains}));
  EXPECT_EQ(H.Nombre(), 3);
  // Yes: the guest that may go goes, with its mails; the client stays.
  Messages.Vider();
  auto mail = std::make_unique<TMail>(b->TableMail.get());
  mail->IdHote = IdLibre;
  b->TableMail->Ajouter(true, std::move(mail));
  EXPECT_TRUE(SupprimerHotesSelectionnes(*b));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{Certains}));
  EXPECT_EQ(H.ChercherParId(IdLibre), nullptr);
  EXPECT_NE(H.ChercherParId(client->Id), nullptr);
  EXPECT_EQ(b->TableMail->Nombre(), 0);
  // All of them may go: the plain question.
  Messages.Vider();
  H.SelectionnerSeulHote(H.ChercherParId(IdAutre));
  EXPECT_TRUE(SupprimerHotesSelectionnes(*b));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer la sélection ?"}));
  // Nothing selected: nothing asked.
  Messages.Vider();
  EXPECT_FALSE(SupprimerHotesSelectionnes(*b));
  EXPECT_TRUE(Messages.Textes().empty());
}

TEST_F(AffHote, SupprimerLesHotesSansFactureEnRouge) {
  TBaseEssai b;
  THote* client = HoteDe(b, "Client", "");
  b.Vente(client, Jour(2026, 7, 1));
  TTableAffHote T(b.Base.get());
  T.Remplir();
  EXPECT_FALSE(SupprimerHotesSansFacture(*b, T));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Suppression impossible.\r\nAucune facture vide."}));

  HoteDe(b, "Rouge", "");
  HoteDe(b, "Rose", "");
  T.Remplir();
  Messages.Vider();
  Messages.Reponses = {mrNon};
  EXPECT_FALSE(SupprimerHotesSansFacture(*b, T));
  EXPECT_EQ(b->TableHote->Nombre(), 3);
  Messages.Vider();
  EXPECT_TRUE(SupprimerHotesSansFacture(*b, T));
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Vous allez supprimer 2 hôtes sans facture.\r\nVoulez vous continuer ?"}));
  EXPECT_EQ(b->TableHote->Nombre(), 1);
  EXPECT_NE(b->TableHote->ChercherParId(client->Id), nullptr);
}

TEST_F(AffHote, AnnulerLAjoutSupprimeLHoteCreePourLuiSeulement) {
  TBaseEssai b;
  HoteDe(b, "Ancien", "");
  int Rafraichissements = 0;
  TAjoutHote A(*b);
  A.SurEnregistrement = [&] { ++Rafraichissements; };
  // Cancelled at once: the guest made for the entry goes.
  THote* Nouveau = A.Commencer();
  ASSERT_NE(Nouveau, nullptr);
  EXPECT_EQ(b->TableHote->Nombre(), 2);
  A.Annuler();
  EXPECT_EQ(b->TableHote->Nombre(), 1);

  // "Suivant" keeps the first guest, selected, and makes the next one.
  b->Modifie = 0;
  THote* Premier = A.Commencer();
  const int32_t IdPremier = Premier->Id;
  THote* Second = A.Suivant(Premier);
  ASSERT_NE(Second, nullptr);
  EXPECT_NE(Second->Id, IdPremier);
  EXPECT_TRUE(b->TableHote->EstSelectionne(IdPremier));
  EXPECT_EQ(Rafraichissements, 1);
  EXPECT_EQ(b->Modifie, 1);
  // The known-guest question put an existing guest in place of the second
  // and removed it; meanwhile a guest with a higher Id came: cancelling
  // deletes nothing else.
  THote* Second2 = Second;
  ASSERT_TRUE(b->TableHote->SupprimerHote(Second2));
  THote* Recent = HoteDe(b, "Recent", "");
  A.Annuler();
  EXPECT_NE(b->TableHote->ChercherParId(Recent->Id), nullptr);
  EXPECT_NE(b->TableHote->ChercherParId(IdPremier), nullptr);
  EXPECT_EQ(b->TableHote->Nombre(), 3);
}
