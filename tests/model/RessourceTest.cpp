// Reference lists: names unique without regard to case, renaming, the guest
// statuses that the tourist tax relies on, kinds, remarks and their defaults.
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "OutilsComptabilite.h"
#include "model/Hote.h"
#include "model/Observation.h"
#include "model/Ressource.h"

namespace {
// Names in position order, converted from code page 1252 to UTF-8 so that accented entries compare
// equal to the plain literals of this source.
std::vector<std::string> Noms(const TTableRessource& T) {
  std::vector<std::string> v;
  for (int i = 0; i < T.Nombre(); ++i) v.push_back(Cp1252VersUtf8(T.RessourcePosition(i)->Nom));
  return v;
}
}  // namespace

class RessourceTest : public TestKova {
protected:
  // A fresh base is made for each test, so renaming or deleting in one test cannot disturb
  // another. The parent's set-up runs first.
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  std::unique_ptr<TKOVABase> Base;
};

TEST_F(RessourceTest, LesListesDUneNouvelleBase) {
  using V = std::vector<std::string>;
  // Position order is not alphabetical: "Marseille" stands first here, while the combo filled
  // further down starts with "Berlin".
  EXPECT_EQ(Noms(*Base->TableVille), (V{"Marseille", "Paris", "Lyon", "Bordeaux", "Bruxelles", "Berlin", "Londres"}));
  EXPECT_EQ(Noms(*Base->TablePays),
            (V{"Allemagne", "Belgique", "Espagne", "France", "Italie", "Pays Bas", "Royaume-Uni"}));
  EXPECT_EQ(Noms(*Base->TableProvenance),
            (V{"Guide touristique", "Office du tourisme", "Site internet", "Bouche à oreille"}));
  EXPECT_EQ(Base->TableSociete->Nombre(), 0);
  EXPECT_EQ(Noms(*Base->TableStatutHote),
            (V{"adulte", "enfant", "étudiant", "handicapé", "retraité", "sans emploi", "curiste"}));
  EXPECT_EQ(Noms(*Base->TableGenreHebergement), (V{"Chambre", "Gîte", "Appartement", "Emplacement"}));
  EXPECT_EQ(Base->TableVille->VillePosition(0)->Id, 1);
  TTableObservation& o = *Base->TableObservation;
  // Stops the test here if the count is wrong, since the lookups below are dereferenced without a
  // null check.
  ASSERT_EQ(o.Nombre(), 56);
  EXPECT_EQ(o.ChercherParId(1)->Libelle, CP("Accompagnement aéroport, réservation"));
  EXPECT_EQ(o.ChercherParId(16)->Libelle, CP("Présence handicap, mobilité resteinte"));
  EXPECT_EQ(o.ChercherParId(49)->Libelle, "~Divers1");
  EXPECT_EQ(o.ChercherParId(56)->Libelle, CP("Préparation mariage"));
  // Ids and sorted indexes are two different orders. Id 56 is "Préparation mariage", but index 55,
  // the last one, is "~Divers4", because "~" sorts after the letters.
  EXPECT_EQ(o.ObservationSelonIndex(0)->Libelle, CP("Accompagnement aéroport, réservation"));
  EXPECT_EQ(o.ObservationSelonIndex(55)->Libelle, "~Divers4");
  // The names as lists show them.
  TListeCombo c;
  Base->TableVille->RemplirCombo(c);
  EXPECT_EQ(c.Elements.front(), "Berlin");
  EXPECT_EQ(c.IndexElement, 0);
  // The same combo is filled again without being emptied: exactly five entries are expected, so
  // RemplirCombo must replace the towns left from the call before.
  Base->TableGenreHebergement->RemplirCombo(c);
  EXPECT_EQ(c.Elements, (V{"Tous les genres", "Appartement", "Chambre", "Emplacement", CP("Gîte")}));
  // The kinds start with an extra "Tous les genres" line and nothing is selected, whereas the
  // towns select their first line. The empty company list gives -1 too.
  EXPECT_EQ(c.IndexElement, -1);
  Base->TableSociete->RemplirCombo(c);
  EXPECT_EQ(c.IndexElement, -1);
}

TEST_F(RessourceTest, LesNomsSontUniquesSansEgardALaCasse) {
  TTableVille& v = *Base->TableVille;
  // A refused addition returns null. "paris" clashes with "Paris", and the search below finds the
  // stored spelling whatever the case asked for.
  EXPECT_EQ(v.AjouterVille("paris"), nullptr);
  EXPECT_EQ(v.VilleParNom("PARIS")->Nom, "Paris");
  EXPECT_EQ(v.VilleParNom("Rome"), nullptr);
  // A 51-character name is refused whole in one box, nothing added; at 50
  // it is taken. A search compares the first 50 characters.
  const int Nombre = v.Nombre();
  // Emptied first, so that the comparison below proves the refusal shows exactly one message.
  Messages.Vider();
  EXPECT_EQ(v.AjouterVille(std::string(51, 'x')), nullptr);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  EXPECT_EQ(v.Nombre(), Nombre);
  TVille* longue = v.AjouterVille(std::string(50, 'x'));
  ASSERT_NE(longue, nullptr);
  EXPECT_EQ(longue->Nom, std::string(50, 'x'));
  // Sixty "X" are compared as fifty, without regard to case, and so match the fifty "x" just
  // added. Adding refuses a text that is too long, but searching shortens it.
  EXPECT_EQ(v.VilleParNom(std::string(60, 'X')), longue);
  // Renaming to another's name is refused, the old name and the selection
  // kept.
  TVille* lyon = v.VilleParNom("Lyon");
  v.SelectionnerSeul(lyon->Id);
  EXPECT_FALSE(v.Renommer(lyon, "BORDEAUX"));
  EXPECT_EQ(lyon->Nom, "Lyon");
  EXPECT_TRUE(lyon->EstSelectionne());
  // Changing only the case of an article's own name must pass: the uniqueness test may not count
  // the article as its own rival. The selection survives this as well.
  EXPECT_TRUE(v.Renommer(lyon, "LYON"));
  EXPECT_EQ(lyon->Nom, "LYON");
  EXPECT_TRUE(lyon->EstSelectionne());
  TVille hors(nullptr);
  EXPECT_TRUE(v.Renommer(&hors, "Lyon"));  // not in the table: nothing to do
  // Kept Ids.
  EXPECT_EQ(v.AjouterAvecIdEtNom(std::make_unique<TVille>(&v), 40, "Rome")->Id, 40);
  EXPECT_EQ(v.AjouterAvecIdEtNom(std::make_unique<TVille>(&v), 41, "rome"), nullptr);
  EXPECT_EQ(v.AjouterAvecIdEtNom(std::make_unique<TVille>(&v), 40, "Oslo"), nullptr);
  EXPECT_EQ(v.ChercherParId(40)->Nom, "Rome");
}

TEST_F(RessourceTest, SocietesEtProvenancesUtiliseesParUnHote) {
  TSociete* s = Base->TableSociete->AjouterSociete("Acme");
  TProvenance* p = Base->TableProvenance->ProvenanceSelonIndex(0);
  EXPECT_FALSE(Base->TableSociete->EstUtilisee(s));
  EXPECT_FALSE(Base->TableProvenance->EstUtilisee(p));
  THote* h = Base->TableHote->CreerHote("Martin", "", 0);
  h->SetSociete(s);
  h->SetProvenance(p);
  EXPECT_TRUE(Base->TableSociete->EstUtilisee(s));
  EXPECT_TRUE(Base->TableProvenance->EstUtilisee(p));
  // This company has the Id of one in use but does not belong to the table, so an equal Id alone
  // must not make it count as used.
  TSociete autre(nullptr);
  autre.Id = s->Id;
  EXPECT_FALSE(Base->TableSociete->EstUtilisee(&autre));
  // Being used does not prevent deletion. The caller's pointer is set to null, and the guest's
  // link is cleared, so that the guest keeps no pointer to a deleted company.
  EXPECT_TRUE(Base->TableSociete->SupprimerSociete(s));
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(h->Societe(), nullptr);
  EXPECT_EQ(h->NomSociete(), "");
  // A named variable is needed because the method changes the pointer it receives; a bare nullptr
  // could not be passed. A null pointer gives False.
  TSociete* rien = nullptr;
  EXPECT_FALSE(Base->TableSociete->SupprimerSociete(rien));
  EXPECT_TRUE(Base->TableProvenance->SupprimerProvenance(p));
  EXPECT_EQ(Base->TableProvenance->Nombre(), 3);
}

TEST_F(RessourceTest, LesStatutsAdulteEtEnfantNeSeSupprimentPas) {
  TTableStatutHote& t = *Base->TableStatutHote;
  TStatutHote* adulte = t.ChercherParId(1);
  TStatutHote* enfant = t.ChercherParId(2);
  // The protection goes by Ids 1 and 2, and no guest is created here, so it does not depend on the
  // statuses being in use.
  EXPECT_FALSE(t.PeutSupprimerStatut(adulte));
  EXPECT_FALSE(t.PeutSupprimerStatut(enfant));
  EXPECT_FALSE(t.SupprimerStatut(adulte));
  // The general Supprimer takes a pointer of the base type, hence the copy. It must refuse as
  // SupprimerStatut does, or the protection could be bypassed through the base class.
  TKOVAArticle* a = enfant;
  EXPECT_FALSE(t.Supprimer(a));
  TStatutHote* curiste = t.ChercherParNomExact("curiste");
  EXPECT_TRUE(t.PeutSupprimerStatut(curiste));
  EXPECT_TRUE(t.SupprimerStatut(curiste));
  // Every other status is unused and goes.
  t.SupprimerStatutsInutilises();
  // Seven statuses, less "curiste", less the four unused ones, leave two. Ids 1 and 2 stay
  // although no guest was given them.
  ASSERT_EQ(t.Nombre(), 2);
  EXPECT_EQ(t.ChercherParId(1), adulte);
  EXPECT_EQ(t.ChercherParId(2), enfant);
}

TEST_F(RessourceTest, RenommerEtImposerLesStatuts) {
  TTableStatutHote& t = *Base->TableStatutHote;
  TStatutHote* adulte = t.ChercherParId(1);
  // A blank name, a null status and a name held by another status in a different case are each
  // refused with False.
  EXPECT_FALSE(t.RenommerStatut(adulte, "   "));
  EXPECT_FALSE(t.RenommerStatut(nullptr, "x"));
  EXPECT_FALSE(t.RenommerStatut(adulte, "ENFANT"));
  // The exact search does respect case: "Adulte" is not found while "adulte" exists, unlike the
  // uniqueness test above.
  EXPECT_EQ(t.ChercherParNomExact("Adulte"), nullptr);
  // A suffix: " (2)" taken, " (3)" then.
  TStatutHote* s2 = t.AjouterStatut("adulte (2)");
  t.RenommerAvecSuffixe(adulte);
  EXPECT_EQ(adulte->Nom, "adulte (3)");
  // A name of 50 characters keeps room for its suffix.
  TStatutHote* longue = t.AjouterStatut(std::string(50, 'a'));
  t.RenommerAvecSuffixe(longue);
  // The suffix " (2)" takes 4 characters, so the name is cut to 46 and the whole stays at the
  // limit of 50.
  EXPECT_EQ(longue->Nom, std::string(46, 'a') + " (2)");
  // Status 1 renamed back, status 4 "adulte" moved aside.
  t.RenommerStatut(s2, "zz");
  TStatutHote* quatre = t.ChercherParId(4);
  ASSERT_TRUE(t.RenommerStatut(quatre, "adulte"));
  // The holder of the name must move aside before status 1 can take it, since two statuses cannot
  // share a name even for a moment.
  t.ImposerStatut(1, "adulte");
  EXPECT_EQ(adulte->Nom, "adulte");
  EXPECT_EQ(quatre->Nom, "adulte (2)");
  // Same name in another case: nothing changes.
  ASSERT_TRUE(t.RenommerStatut(adulte, "Adulte"));
  t.ImposerStatut(1, "adulte");
  EXPECT_EQ(adulte->Nom, "Adulte");
  // Status 2 missing and "enfant" held by status 5: status 5 moves aside.
  TStatutHote* enfant = t.ChercherParId(2);
  const std::string nomCinq = t.ChercherParId(5)->Nom;
  ASSERT_TRUE(t.RenommerStatut(enfant, "ancien enfant"));
  ASSERT_TRUE(t.RenommerStatut(t.ChercherParId(5), "enfant"));
  TKOVAArticle* a = enfant;
  t.SupprimerStatut(enfant);  // refused: Id 2
  EXPECT_NE(t.ChercherParId(2), nullptr);
  // Extraire removes status 2 where SupprimerStatut has just refused, which is how the test
  // reaches a table without it. ImposerStatut must then create the status again under Id 2, so the
  // checks look it up afresh.
  ASSERT_NE(t.Extraire(a), nullptr);
  t.ImposerStatut(2, "enfant");
  EXPECT_EQ(t.ChercherParId(5)->Nom, "enfant (2)");
  ASSERT_NE(t.ChercherParId(2), nullptr);
  EXPECT_EQ(t.ChercherParId(2)->Nom, "enfant");
  (void)nomCinq;
}

TEST_F(RessourceTest, LaMiseAJourDUnFichierAncienImposeAdulteEtEnfant) {
  // A base read from a file of 5.1.3.0 whose statuses 1 and 2 were renamed:
  // the upgrade names them back (the stand-in of the upgrade left them).
  TStatutHote* adulte = Base->TableStatutHote->ChercherParId(1);
  Base->TableStatutHote->RenommerStatut(adulte, "grand");
  TStatutHote* enfant = Base->TableStatutHote->ChercherParId(2);
  Base->TableStatutHote->RenommerStatut(enfant, "petit");
  // Possible only once status 2 has become "petit": before that, "enfant" was taken and the
  // renaming would be refused.
  Base->TableStatutHote->RenommerStatut(Base->TableStatutHote->ChercherParId(3), "enfant");
  // The old version must be set before the upgrade is called, because the upgrade works from it.
  Base->Version = {5, 1, 3, 0};
  Base->MettreAJourFichier();
  TTableStatutHote& t = *Base->TableStatutHote;
  EXPECT_EQ(t.ChercherParId(1)->Nom, "adulte");
  EXPECT_EQ(t.ChercherParId(2)->Nom, "enfant");
  EXPECT_EQ(t.ChercherParId(3)->Nom, "enfant (2)");
}

TEST_F(RessourceTest, LesGenresDHebergement) {
  TTableGenreHebergement& g = *Base->TableGenreHebergement;
  EXPECT_EQ(g.GenreParDefaut()->Nom, "Chambre");
  TGenreHebergement* chambre = g.GenreParNom("chambre");
  EXPECT_FALSE(g.EstUtilise(chambre));
  ASSERT_TRUE(g.SupprimerGenre(chambre));
  // With "Chambre" gone, the default is the first kind by name, not by position: "Gîte" now comes
  // first in the table.
  EXPECT_EQ(g.GenreParDefaut()->Nom, "Appartement");
  TTableGenreHebergement vide(Base.get());
  // Asking an empty table for its default adds "Chambre" to it, so this getter can change the
  // table, as the count of 1 shows.
  EXPECT_EQ(vide.GenreParDefaut()->Nom, "Chambre");
  EXPECT_EQ(vide.Nombre(), 1);
  // No unit uses a kind yet: the filter list stays empty.
  TTableGenreHebergementUtilise utilises(Base.get());
  utilises.AjouterDepuis(g);
  EXPECT_EQ(utilises.Nombre(), 0);
}

TEST_F(RessourceTest, LesObservations) {
  TTableObservation& t = *Base->TableObservation;
  TObservation* a = t.ChercherParLibelleExact("Wi-fi");
  TObservation* b = t.ChercherParLibelleExact("Attention");
  ASSERT_NE(a, nullptr);
  // Remarks are compared with regard to case, unlike names: "Wi-fi" is refused because another
  // remark has it, yet "WI-FI" is accepted.
  EXPECT_FALSE(b->SetLibelle("Wi-fi"));
  EXPECT_EQ(b->Libelle, "Attention");
  EXPECT_TRUE(b->SetLibelle("WI-FI"));
  EXPECT_EQ(b->Libelle, "WI-FI");
  EXPECT_FALSE(b->SetLibelle(std::string(51, 'z'))) << "over 50 characters: refused, never cut";
  EXPECT_EQ(b->Libelle, "WI-FI");
  EXPECT_TRUE(b->SetLibelle(std::string(50, 'z')));
  EXPECT_EQ(b->Libelle, std::string(50, 'z'));
  // Of 56 remarks the last four are "~Divers", at indexes 52 to 55, so the text of "z" lands at
  // 51. The sorted index must follow a change of label.
  EXPECT_EQ(t.ObservationSelonIndex(51), b);  // before the four "~Divers"
  // ChangerLibelle returns nothing to check here; a text already taken simply leaves the label as
  // it was.
  b->ChangerLibelle("Wi-fi");
  EXPECT_EQ(b->Libelle, std::string(50, 'z'));
  b->ChangerLibelle("AAA");
  EXPECT_EQ(t.ObservationSelonIndex(0), b);
  // Two remarks of the same text can be read: the table allows it.
  TObservation* c = t.AjouterObservation("AAA");
  ASSERT_NE(c, nullptr);
  // A remark outside a table has no others to be compared with, so any repeated text is accepted.
  TObservation libre(nullptr);
  EXPECT_TRUE(libre.SetLibelle("AAA"));
  AllerRetour(&TKOVABase::TableObservation, *Base);
}

TEST_F(RessourceTest, LesPaysDAvant5000OntCinqOctetsDePlus) {
  TFluxMemoire f;
  // The header is the last Id, then the number of records; both are 2 here.
  f.EcrireInt32(2);
  f.EcrireInt32(2);
  for (int32_t id : {1, 2}) {
    f.EcrireInt32(id);
    f.EcrireChaine(id == 1 ? "Suisse" : "Japon", 50);
    f.EcrireOctets("12345");
  }
  TKOVABase ancienne;
  // Set before reading, since the layout of the records depends on the version of the base that
  // owns the table.
  ancienne.Version = {4, 9, 8, 0};
  ASSERT_TRUE(LireDans(*ancienne.TablePays, f.Texte()));
  ASSERT_EQ(ancienne.TablePays->Nombre(), 2);
  EXPECT_EQ(ancienne.TablePays->ChercherParId(2)->Nom, "Japon");
  // Written back without the five extra bytes: 8 for the header and 55 per country, against 60 in
  // the old layout.
  EXPECT_EQ(FluxDe(*ancienne.TablePays).size(), 8u + 2 * 55);
  // Cut short.
  EXPECT_EQ(MessageErreur([&] { LireDans(*ancienne.TablePays, f.Texte().substr(0, 8 + 117)); }),
            "WinPays : Erreur de lecture");
  // A repeated name ends the reading with False.
  TFluxMemoire g;
  g.EcrireInt32(2);
  g.EcrireInt32(2);
  for (int32_t id : {1, 2}) {
    g.EcrireInt32(id);
    g.EcrireChaine(id == 1 ? "Japon" : "JAPON", 50);
  }
  TTableVille villes(nullptr);
  EXPECT_FALSE(LireDans(villes, g.Texte()));
  // Forty bytes end inside the first record, so the reading fails before it meets the repeated
  // name: a short file raises an error, a duplicate only returns False.
  EXPECT_EQ(MessageErreur([&] { LireDans(villes, g.Texte().substr(0, 40)); }), "WinRessource : erreur de lecture");
}
