// The stored layout of the reference lists, guests, seasons, periods, person
// levels, tariffs, components and catalogues: one record built field by
// field at its offsets, written and compared byte for byte; and records
// whose strings hold other bytes after their length, read and written back
// unchanged.
#include <functional>
#include <string>

#include "Enregistrement.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Hote.h"
#include "model/Observation.h"
#include "model/Periode.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"

// Expected records are built by hand and used in both directions: tables filled through their
// methods must write them, and tables that read them must give them back. Texts have a fixed
// width, and the bytes behind a text's length belong to the file, so many records carry a filler
// letter there that has to survive. Shortened streams show which unit reports the error. The last
// test leaves single tables and sends a new base through real files.
class DispositionTarifsTest : public TestKova {
protected:
  // The bytes read into the table of a fresh base and written back: the
  // same bytes.
  template <class T>
  void RelireALIdentique(std::unique_ptr<T> TKOVABase::*Champ, const std::string& Octets) {
    // A base is made for each call, so Ids from an earlier call cannot collide. Champ selects the
    // table to use. The ASSERT below leaves only this helper when the reading fails; the calling
    // test goes on with its next table.
    TKOVABase b;
    ASSERT_TRUE(LireDans(*(b.*Champ), Octets));
    EXPECT_EQ(FluxDe(*(b.*Champ)), Octets);
  }
};

TEST_F(DispositionTarifsTest, RessourcesRepasEtObservations) {
  const std::string ville = Entete(7, 1) + TEnregistrement(55).Entier(0, 7).Chaine(4, "Lyon", 50).Octets;
  TTableVille villes(nullptr);
  // The given Id 7 is kept and becomes the header's last Id, although the table holds one record.
  // The table takes ownership of the object.
  villes.AjouterAvecIdEtNom(std::make_unique<TVille>(&villes), 7, "Lyon");
  EXPECT_EQ(FluxDe(villes), ville);
  // Every table of the family has that record.
  const std::string autre = Entete(7, 1) + TEnregistrement(55).Entier(0, 7).Chaine(4, "Lyon", 50, 'q').Octets;
  // "Lyon" uses 4 of the 50 characters and the other 46 are 'q'. A table that rebuilt the record
  // from the name alone would write zeros there and fail.
  RelireALIdentique(&TKOVABase::TableVille, autre);
  RelireALIdentique(&TKOVABase::TablePays, autre);
  RelireALIdentique(&TKOVABase::TableProvenance, autre);
  RelireALIdentique(&TKOVABase::TableSociete, autre);
  RelireALIdentique(&TKOVABase::TableStatutHote, autre);
  RelireALIdentique(&TKOVABase::TableGenreHebergement, autre);
  RelireALIdentique(&TKOVABase::TableSupplement, autre);
  RelireALIdentique(&TKOVABase::TableObservation, autre);
  RelireALIdentique(&TKOVABase::TableCompteur, autre);
  // A meal: the named record, then its kind.
  RelireALIdentique(&TKOVABase::TableRepas,
                    Entete(3, 1) + TEnregistrement(56).Entier(0, 3).Chaine(4, "Dessert", 50, 'x').Octet(55, 1).Octets);
  TTableRepas repas(nullptr);
  auto r = std::make_unique<TRepas>(&repas);
  // The kind is set before the meal is handed over, because r is empty after the move.
  r->TypeRepas = 1;
  repas.AjouterAvecIdEtNom(std::move(r), 3, "Dessert");
  EXPECT_EQ(FluxDe(repas),
            Entete(3, 1) + TEnregistrement(56).Entier(0, 3).Chaine(4, "Dessert", 50).Octet(55, 1).Octets);
  // A remark.
  TTableObservation obs(nullptr);
  obs.AjouterObservation("Wi-fi");
  EXPECT_EQ(FluxDe(obs), Entete(1, 1) + TEnregistrement(55).Entier(0, 1).Chaine(4, "Wi-fi", 50).Octets);
}

TEST_F(DispositionTarifsTest, UnTexteChangeNEcritPlusLesAnciensOctets) {
  TKOVABase b;
  const std::string lu = Entete(1, 1) + TEnregistrement(55).Entier(0, 1).Chaine(4, "Paris", 50, 'q').Octets;
  ASSERT_TRUE(LireDans(*b.TableVille, lu));
  // Renamed, then back to its name: written as read again.
  TVille* v = b.TableVille->ChercherParId(1);
  // The shorter name is followed by zeros: neither the "is" of the old name nor the 'q' bytes may
  // remain.
  b.TableVille->Renommer(v, "Par");
  EXPECT_EQ(FluxDe(*b.TableVille), Entete(1, 1) + TEnregistrement(55).Entier(0, 1).Chaine(4, "Par", 50).Octets);
  // The bytes that were read are not lost by a renaming. They are used again as soon as the text
  // equals the one they came with.
  b.TableVille->Renommer(v, "Paris");
  EXPECT_EQ(FluxDe(*b.TableVille), lu);
  // A length beyond the width is read as the width, and written as such.
  std::string abime = lu;
  // The first name's length byte lies behind the 8-byte header and the 4-byte Id. The value 200 is
  // more than the 50 characters available.
  abime[8 + 4] = static_cast<char>(200);
  TKOVABase c;
  ASSERT_TRUE(LireDans(*c.TableVille, abime));
  // Cut to the width, the name takes in the filler: "Paris" and 45 times 'q'.
  EXPECT_EQ(c.TableVille->ChercherParId(1)->Nom.size(), 50u);
  EXPECT_EQ(static_cast<uint8_t>(FluxDe(*c.TableVille)[8 + 4]), 50);
}

TEST_F(DispositionTarifsTest, SaisonsPeriodesEtNiveaux) {
  const std::string saison =
      Entete(2, 1) + TEnregistrement(59).Entier(0, 2).Entier(4, 0x00FF00).Chaine(8, "Haute", 50, 'z').Octets;
  RelireALIdentique(&TKOVABase::TableSaison, saison);
  TTableSaison s(nullptr);
  // The method takes name then colour, while the record stores the colour at 4 and the name at 8.
  s.CreerSaison("Haute", 0x00FF00);
  EXPECT_EQ(FluxDe(s),
            Entete(1, 1) + TEnregistrement(59).Entier(0, 1).Entier(4, 0x00FF00).Chaine(8, "Haute", 50).Octets);

  const std::string periode =
      Entete(4, 1) + TEnregistrement(16).Entier(0, 4).Entier(4, 2).Entier(8, 46000).Entier(12, 46100).Octets;
  // Only the period table is read, so season 2 is kept as a number without the season list having
  // been loaded.
  RelireALIdentique(&TKOVABase::TablePeriode, periode);

  TTableTarifParPersonne niveaux(nullptr);
  TTarifParPersonne* n = niveaux.CreerNiveau(3);
  n->Date = 46001;
  EXPECT_EQ(FluxDe(niveaux), Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 3).Entier(8, 46001).Octets);
  RelireALIdentique(&TKOVABase::TableTarifParPersonne, FluxDe(niveaux));
}

TEST_F(DispositionTarifsTest, TarifsEtComposants) {
  // The tariff stream: header, default account, then Id, item, level,
  // season, start day, active byte.
  TTableTarifCompose t(nullptr, true, TGenreTarif::Hebergement);
  // The default account belongs to the table, not to a tariff: its 4 bytes stand once between the
  // header and the first record.
  t.IdCompteDefaut = 97;
  // The arguments are day, item, season and level, but the record stores item, level, season and
  // day. The different values 5, 6 and 7 would reveal a swap of season and level.
  TTarifCompose* x = t.AjouterTarif(46000, 5, 6, 7);
  x->SetActif(0);
  const std::string tarifs =
      Entete(1, 1) + TEnregistrement(4).Entier(0, 97).Octets +
      TEnregistrement(21).Entier(0, 1).Entier(4, 5).Entier(8, 7).Entier(12, 6).Entier(16, 46000).Octet(20, 0).Octets;
  EXPECT_EQ(FluxDe(t), tarifs);
  RelireALIdentique(&TKOVABase::TableTarifHebergement, tarifs);
  RelireALIdentique(&TKOVABase::TableTarifDepense, tarifs);
  // A component: Id, account, tariff, amount.
  TTableComposantTarif c(nullptr);
  // The account is stored before the tariff, the reverse of the arguments. The negative amount
  // shows that the sign is kept.
  c.AjouterComposant(/*tariff*/ 8, /*account*/ 9, -1250);
  const std::string composants =
      Entete(1, 1) + TEnregistrement(16).Entier(0, 1).Entier(4, 9).Entier(8, 8).Entier(12, -1250).Octets;
  EXPECT_EQ(FluxDe(c), composants);
  RelireALIdentique(&TKOVABase::TableComposantTarifRepas, composants);
  // The header announces no record, yet the reading fails: the default account is required even in
  // an empty table, and the table itself reports it missing.
  EXPECT_EQ(MessageErreur([&] {
              TTableTarifCompose r(nullptr, true, TGenreTarif::Repas);
              LireDans(r, Entete(1, 0));
            }),
            "TTableTarifCompose.Lire : erreur de lecture");
  EXPECT_EQ(MessageErreur([&] {
              TTableTarifCompose r(nullptr, true, TGenreTarif::Repas);
              // Thirty bytes are the header, the account and 18 of the record's 21 bytes. The cut
              // falls inside the start day, so the record's unit reports it this time.
              LireDans(r, tarifs.substr(0, 30));
            }),
            "WinTarifCompose : erreur de lecture");
  EXPECT_EQ(MessageErreur([&] {
              TTableComposantTarif r(nullptr);
              // Twenty bytes leave 12 of the component's 16, so the amount is missing.
              LireDans(r, composants.substr(0, 20));
            }),
            "WinComposantTarif : Erreur de lecture");
}

TEST_F(DispositionTarifsTest, HotesSupplementsEtendusEtCompteurs) {
  // Each text takes its width plus one length byte, which gives the next offset: 4 + 11 = 15, 15 +
  // 31 = 46. The last one starts at 1175 and ends the record at 1431.
  TEnregistrement h(1431);
  h.Entier(0, 3)
      .Chaine(4, "12074001", 10, 'c')
      .Chaine(15, "Martin", 30, 'n')
      .Chaine(46, "Anne", 30, 'p')
      .Chaine(77, "1 rue Haute", 255, 'a')
      .Chaine(333, "", 255, 'b')
      .Entier(589, 11)
      .Entier(593, 12)
      .Entier(597, 13)
      .Entier(601, 14)
      .Entier(605, 15)
      .Chaine(609, "69002", 10, 'k')
      .Octet(620, 3)
      .Chaine(621, "0601", 20, 't')
      .Chaine(642, "0602", 20, 'u')
      .Chaine(663, "4970", 255, '9')
      .Chaine(919, "a@b.fr", 255, 'm')
      .Chaine(1175, "Note", 255, 'o');
  const std::string hotes = Entete(3, 1) + h.Octets;
  // The fillers differ from text to text, so bytes kept for one text and written behind another
  // would be noticed. The second address is empty and still has 255 bytes to keep.
  RelireALIdentique(&TKOVABase::TableHote, hotes);
  TKOVABase b;
  ASSERT_TRUE(LireDans(*b.TableHote, hotes));
  const THote* lu = b.TableHote->ChercherParId(3);
  EXPECT_EQ(lu->Code, "12074001");
  EXPECT_EQ(lu->Adresse1, "1 rue Haute");
  // Five Ids follow one another from offset 589. Their values rise from 11 to 15, so each check
  // fails if its field is read from a neighbour's place.
  EXPECT_EQ(lu->IdPays, 11);
  EXPECT_EQ(lu->IdVille, 12);
  EXPECT_EQ(lu->IdProvenance, 13);
  EXPECT_EQ(lu->IdSociete, 14);
  EXPECT_EQ(lu->IdCompte, 15);
  EXPECT_EQ(lu->CodePostal, "69002");
  EXPECT_EQ(lu->IndexCivilite, 3);
  EXPECT_EQ(lu->Tel1, "0601");
  EXPECT_EQ(lu->Commentaire, "Note");

  const std::string ex =
      Entete(2, 1) +
      TEnregistrement(67).Entier(0, 2).Entier(4, 8).Chaine(8, "Bois", 50, 'w').Entier(59, 46000).Entier(63, 3).Octets;
  RelireALIdentique(&TKOVABase::TableSupplementEx, ex);
  TKOVABase e;
  ASSERT_TRUE(LireDans(*e.TableSupplementEx, ex));
  EXPECT_EQ(e.TableSupplementEx->SupplementParId(2)->Jour, 46000);
  EXPECT_EQ(e.TableSupplementEx->SupplementParId(2)->Quantite(), 3);

  TTableCompteur compteurs(nullptr);
  auto c = std::make_unique<TCompteur>(&compteurs);
  c->Nom = "Eau";
  c->Id = 4;
  // AjouterAvecId keeps the Id already set on the object, hence the last Id 4 in the header below.
  ASSERT_NE(compteurs.AjouterAvecId(std::move(c)), nullptr);
  EXPECT_EQ(FluxDe(compteurs), Entete(4, 1) + TEnregistrement(55).Entier(0, 4).Chaine(4, "Eau", 50).Octets);
  EXPECT_EQ(MessageErreur([&] {
              TTableCompteur r(nullptr);
              LireDans(r, Entete(1, 1) + "ab");
            }),
            "WinCompteur: erreur de lecture");
}

TEST_F(DispositionTarifsTest, UneBaseNouvelleFaitLAllerRetourALIdentique) {
  auto b = NouvelleBase();
  THote* h = b->TableHote->CreerHote("Martin", "", 0);
  h->NumeroCB = "4970";
  b->TableSupplementEx->Creer("Bois", EncoderDate(2026, 12, 12));
  b->TableSaison->CreerSaison("Haute", 0xFF);
  // The period needs a season, so it is inserted after one has been created; index 0 then surely
  // exists.
  b->TablePeriode->InsererPeriode(EncoderDate(2026, 7, 1), EncoderDate(2026, 8, 31),
                                  b->TableSaison->SaisonSelonIndex(0));
  AllerRetour(&TKOVABase::TableHote, *b);
  AllerRetour(&TKOVABase::TableSupplementEx, *b);
  AllerRetour(&TKOVABase::TableTarifSupplementEx, *b);
  AllerRetour(&TKOVABase::TableComposantTarifSupplementEx, *b);
  AllerRetour(&TKOVABase::TablePeriode, *b);
  AllerRetour(&TKOVABase::TableSaison, *b);
  AllerRetour(&TKOVABase::TableRepas, *b);
  AllerRetour(&TKOVABase::TableTarifRepas, *b);
  AllerRetour(&TKOVABase::TableCompteur, *b);
  AllerRetour(&TKOVABase::TableObservation, *b);
  AllerRetour(&TKOVABase::TableStatutHote, *b);
  // The whole file, written, read and written again.
  const std::string chemin = Dossier + "Aller.kov";
  ASSERT_TRUE(b->Enregistrer(chemin));
  const std::string premier = LireTout(chemin);
  TKOVABase lue;
  ASSERT_TRUE(lue.Ouvrir(chemin));
  // No remark is added in this test: the 56 come with a new base and must survive the file.
  EXPECT_EQ(lue.TableObservation->Nombre(), 56);
  // The tariff table stores its default account as an Id. Getting the number back shows that the
  // Id still leads to an account after reading.
  EXPECT_EQ(lue.TableTarifRepas->CompteDefaut()->Numero, "70131");
  ASSERT_TRUE(lue.Enregistrer(Dossier + "Retour.kov"));
  EXPECT_EQ(LireTout(Dossier + "Retour.kov"), premier);
}
