// Stays in the data file: the record of every version (the old occupancy
// blocks converted), the whole file written and read back, the upgrade of
// the units, and the calendar event of a stay (checked with libical).
#include <libical/ical.h>

#include <map>

#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "OutilsSejour.h"
#include "model/Hote.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"

class SejourFluxTest : public TestSejours {
protected:
  // A stay record of 76 bytes.
  static TEnregistrement Sejour(int32_t Id, int32_t Facture, int32_t Unite, int32_t Premiere, int32_t Derniere) {
    TEnregistrement e(76);
    e.Entier(0, Id).Entier(4, Facture).Entier(8, Unite).Entier(12, Premiere).Entier(16, Derniere);
    e.Entier(20, 28).Entier(24, 2).Entier(36, 46000).Octet(41, 1).Octet(42, 1);
    return e;
  }
  // An old occupancy block: its nights as (Id, night, adults, children, free).
  static std::string Bloc(int32_t DernierId, const std::vector<std::array<int32_t, 5>>& Nuits) {
    std::string s = Entete(DernierId, static_cast<int32_t>(Nuits.size()));
    for (const auto& n : Nuits)
      s += TEnregistrement(20).Entier(0, n[0]).Entier(4, n[1]).Entier(8, n[2]).Entier(12, n[3]).Entier(16, n[4]).Octets;
    return s;
  }
};

TEST_F(SejourFluxTest, LEnregistrementDUnSejour) {
  THebergement* h = Unite("A");
  TSejour* s = Reserver(h, 10, 12, 9);
  s->IndexHeureArrivee = 30;
  s->SetNbEnfants(1);
  s->SetNbOfferts(2);
  s->DateReservation = 46001;
  s->Confirme = 1;
  s->SetLitSuppFacture(0);
  s->TaxePointee = 1;
  // The partner rate first: setting it clears the discounts.
  s->SetTauxPartenaireHebergement(500);
  s->SetMontantRemiseHebergement(100);
  s->SetTauxRemiseHebergement(200);
  s->SetMontantRemiseLitSupp(300);
  s->SetTauxRemiseLitSupp(400);
  s->SetRegleHebergement(700);
  s->SetRegleLitSupp(800);
  const std::string attendu = Entete(1, 1) + TEnregistrement(76)
                                                 .Entier(0, 1)
                                                 .Entier(4, 9)
                                                 .Entier(8, h->Id)
                                                 .Entier(12, J(10))
                                                 .Entier(16, J(12))
                                                 .Entier(20, 30)
                                                 .Entier(24, 2)
                                                 .Entier(28, 1)
                                                 .Entier(32, 2)
                                                 .Entier(36, 46001)
                                                 .Octet(40, 1)
                                                 .Octet(41, 1)
                                                 .Octet(42, 0)
                                                 .Octet(43, 1)
                                                 .Entier(44, 100)
                                                 .Entier(48, 200)
                                                 .Entier(52, 300)
                                                 .Entier(56, 400)
                                                 .Entier(60, 500)
                                                 .Entier(64, -1)
                                                 .Entier(68, 700)
                                                 .Entier(72, 800)
                                                 .Octets;
  EXPECT_EQ(FluxDe(Sejours()), attendu);
  AllerRetour(&TKOVABase::TableSejour, *Base);
  TKOVABase b;
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableSejour, attendu.substr(0, 60)); }), "WinSejour : Erreur de lecture");
}

TEST_F(SejourFluxTest, LesSejoursDUnFichierDe5130ApportentLeurOccupation) {
  // Each record is followed by its old occupancy block; a night repeated in
  // a block is dropped.
  const std::string octets = Entete(2, 2) + Sejour(1, 4, 1, 10, 11).Octets +
                             Bloc(2, {{{1, 10, 2, 0, 0}, {2, 11, 2, 1, 0}}}) + Sejour(2, 4, 1, 20, 20).Octets +
                             Bloc(3, {{{1, 20, 1, 0, 0}, {3, 20, 5, 5, 5}}});
  TKOVABase b;
  b.Version = {5, 1, 3, 0};
  ASSERT_TRUE(LireDans(*b.TableSejour, octets));
  ASSERT_EQ(b.TableSejour->Nombre(), 2);
  TTableOccupationSejour& o = *b.TableOccupationSejour;
  ASSERT_EQ(o.Nombre(), 3);
  EXPECT_EQ(o.ChercherOccupation(1, 10)->Id, 1);
  EXPECT_EQ(o.ChercherOccupation(1, 11)->Id, 2);
  EXPECT_EQ(o.NombreJour(1, 11, GenreEnfant), 1);
  EXPECT_EQ(o.NombreJour(2, 20, GenreAdulte), 1);
  EXPECT_EQ(b.TableSejour->ChercherParId(1)->IdFacture(), 4);
  // Written in the current layout, without the blocks.
  b.Version = VersionFichierCourante;
  EXPECT_EQ(FluxDe(*b.TableSejour), Entete(2, 2) + Sejour(1, 4, 1, 10, 11).Octets + Sejour(2, 4, 1, 20, 20).Octets);
  // A block whose count the stream cannot hold names the old table.
  TKOVABase c;
  c.Version = {5, 1, 3, 0};
  const std::string abime = Entete(2, 2) + Sejour(1, 4, 1, 10, 11).Octets + Entete(50, 50) + std::string(100, '\0');
  EXPECT_EQ(MessageErreur([&] { LireDans(*c.TableSejour, abime); }),
            "WinSupplementOccupationHebergement : Erreur de lecture");
}

TEST_F(SejourFluxTest, LesSejoursDUnFichierDAvant5000) {
  // The sale's Id at offset 4, a partner rate of 0 meaning none.
  TEnregistrement ancien = Sejour(3, 17, 1, 10, 11);
  ancien.Entier(64, 250);
  const std::string octets = Entete(3, 1) + ancien.Octets + Bloc(0, {});
  TKOVABase b;
  b.Version = {4, 9, 9, 5};
  ASSERT_TRUE(LireDans(*b.TableSejour, octets));
  TSejour* s = b.TableSejour->ChercherParId(3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->IdVenteAvant50, 17);
  EXPECT_EQ(s->IdFacture(), 0);
  EXPECT_EQ(s->TauxPartenaireHebergement(), -1);
  EXPECT_EQ(s->TauxPartenaireLitSupp(), 250);
  std::vector<TKOVAArticle*> vente;
  b.TableSejour->PourChaqueSejourVente4999(17, &vente, AjouterArticleListe);
  EXPECT_EQ(vente.size(), 1u);
  // Linked to the invoice made for its sale.
  b.TableSejour->RelierFactures(17, 33);
  EXPECT_EQ(s->IdFacture(), 33);
  std::vector<TKOVAArticle*> facture;
  b.TableSejour->PourChaqueSejourFacture(33, &facture, AjouterArticleListe);
  EXPECT_EQ(facture.size(), 1u);
}

TEST_F(SejourFluxTest, UnFichierEntierRelu) {
  // Units with ranges and packages, packages, stays and their nights: the
  // file read back and written again gives the same bytes, and the unit
  // found busy is the same.
  THebergement* a = Unite("A");
  THebergement* b = Unite("B");
  Base->TableForfaitSejour->Renommer(Base->TableForfaitSejour->NouveauForfait(), "Semaine");
  a->BasculerIndisponibilite(J(40), J(45));
  TSejour* s = Reserver(a, 10, 12);
  Sejours().SetNombreJour(s, GenreEnfant, 1, J(11));
  Reserver(b, 11, 30);
  TFluxMemoire f;
  ASSERT_TRUE(Base->EcrireFlux("Ecriture en cours", f));
  EXPECT_EQ(f.Taille(), Base->TailleFichier());
  TKOVABase relue;
  TFluxMemoire l(f.Donnees().data(), f.Donnees().size());
  ASSERT_TRUE(relue.LireFlux(l));
  TFluxMemoire g;
  ASSERT_TRUE(relue.EcrireFlux("Ecriture en cours", g));
  EXPECT_EQ(g.Donnees(), f.Donnees());
  THebergement* ra = relue.TableHebergement->HebergementParNom("A");
  ASSERT_NE(ra, nullptr);
  EXPECT_FALSE(ra->EstLibre(J(12), J(12)));
  EXPECT_TRUE(ra->EstLibre(J(13), J(39)));
  EXPECT_FALSE(ra->EstLibre(J(45), J(46)));
  EXPECT_EQ(relue.TableSejour->ChercherParId(s->Id)->NbEnfantsJour(J(11)), 1);
  EXPECT_TRUE(ra->Forfaits.Contient(1));
}

TEST_F(SejourFluxTest, LaMiseAJourDonneAChaqueHebergementSesTaxes) {
  // Files older than 5.1.4.0: one flat-rate tax could serve several units.
  // Each unit gets its own copy of each tax its stays' lines use, the lines
  // move to the copies, and the taxes of no unit go.
  THebergement* a = Unite("A");
  THebergement* b = Unite("B");
  // Two taxes of no unit, for adults and for children; a line of each per
  // stay.
  TTableTaxeSejourForfaitaire& taxes = *Base->TableTaxeSejourForfaitaire;
  TTableSupplementTaxe& lignes = *Base->TableSupplementTaxeForfaitaire;
  const TTaxeSejourForfaitaire* adultes = taxes.AjouterTaxe(0, 1, 1, 0, 0, 80, Base->PremierJour());
  const TTaxeSejourForfaitaire* enfants = taxes.AjouterTaxe(0, 2, 1, 0, 0, 40, Base->PremierJour());
  ASSERT_TRUE(adultes && enfants);
  const int32_t idAdultes = adultes->Id, idEnfants = enfants->Id;
  const std::vector<TSejour*> sejours{Reserver(a, 1, 2), Reserver(a, 5, 6), Reserver(b, 1, 2)};
  for (TSejour* x : sejours)
    for (int32_t t : {idAdultes, idEnfants}) lignes.FixerPersonnes(x->Id, t, 2, x->PremiereNuit());
  // Each line as (unit of its tax, status of its tax), stay by stay.
  auto Lignes = [&] {
    std::vector<std::pair<int32_t, int32_t>> r;
    for (const TSejour* x : sejours) {
      std::vector<TKOVAArticle*> l;
      x->LignesTaxeForfaitaire(l);
      for (const TKOVAArticle* ligne : l) {
        const auto* t = static_cast<const TTaxeSejourForfaitaire*>(static_cast<const TSupplementTaxe*>(ligne)->Taxe());
        r.emplace_back(t ? t->IdHebergement : -1, t ? t->IdStatut : -1);
      }
    }
    return r;
  };
  const std::vector<std::pair<int32_t, int32_t>> avant{{0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}};
  ASSERT_EQ(Lignes(), avant);
  // A current file: nothing is upgraded.
  Base->MettreAJourFichier();
  EXPECT_EQ(Lignes(), avant);
  EXPECT_EQ(taxes.Nombre(), 2);
  Base->Version = {5, 1, 3, 0};
  Base->MettreAJourFichier();
  EXPECT_EQ(Lignes(), (std::vector<std::pair<int32_t, int32_t>>{
                          {a->Id, 1}, {a->Id, 2}, {a->Id, 1}, {a->Id, 2}, {b->Id, 1}, {b->Id, 2}}));
  // One copy per unit and tax; the taxes of no unit are gone.
  EXPECT_EQ(taxes.Nombre(), 4);
  EXPECT_EQ(taxes.ChercherParId(idAdultes), nullptr);
  EXPECT_EQ(taxes.ChercherParId(idEnfants), nullptr);
}

// --- the calendar event --------------------------------------------------------------------------

namespace {
// The event inside a calendar, parsed by libical.
struct TEvenementLu {
  explicit TEvenementLu(const std::string& Evenement) {
    const std::string cal =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//FR\r\n" + Evenement + "END:VCALENDAR\r\n";
    Calendrier = icalcomponent_new_from_string(cal.c_str());
    Evenement_ = Calendrier ? icalcomponent_get_first_component(Calendrier, ICAL_VEVENT_COMPONENT) : nullptr;
  }
  ~TEvenementLu() {
    if (Calendrier) icalcomponent_free(Calendrier);
  }
  std::string Texte(const char* (*Lire)(icalcomponent*)) const {
    const char* t = Evenement_ ? Lire(Evenement_) : nullptr;
    return t ? t : "";
  }
  icalcomponent* Calendrier = nullptr;
  icalcomponent* Evenement_ = nullptr;
};

std::vector<std::string> Lignes(const std::string& Texte) {
  std::vector<std::string> l;
  size_t debut = 0;
  for (size_t p = Texte.find("\r\n"); p != std::string::npos; p = Texte.find("\r\n", debut)) {
    l.push_back(Texte.substr(debut, p - debut));
    debut = p + 2;
  }
  EXPECT_EQ(debut, Texte.size()) << "every line ends with CR LF";
  return l;
}
}  // namespace

TEST_F(SejourFluxTest, LEvenementDeCalendrierDUnSejour) {
  THebergement* h = Unite("Chambre bleue");
  THote* hote = Base->TableHote->CreerHote("Martin", "", 0);
  hote->Prenom = "Jeanne";
  TVente* vente = Base->TableVente->CreerVente(hote->Id, J(0), 0);
  ASSERT_NE(vente, nullptr);
  vente->Commentaire =
      "Arriv\xE9"
      "e tardive";
  TSejour* s = Reserver(h, 10, 12, vente->Facture()->Id);
  ASSERT_EQ(s->Id, 1);
  s->SetNbEnfants(1);
  TFluxMemoire f;
  ASSERT_TRUE(s->EcrireVEvent(f, true, true, true, true, true, true, true, true));
  // 1 January 2026 + 10 nights: 11 to 13 January, departure on the 14th.
  EXPECT_EQ(Lignes(f.Texte()), (std::vector<std::string>{"BEGIN:VEVENT", "DTSTART:20260111", "DTEND:20260114",
                                                         "DESCRIPTION:2 adultes -1 enfants -0 offerts.Arriv\xC3\xA9"
                                                         "e tardive",
                                                         "LOCATION:Chambre bleue", "SEQUENCE:1", "STATUS:TENTATIVE",
                                                         "SUMMARY:Martin J.-Chambre bleue", "TRANSP:OPAQUE",
                                                         "UID:00000001", "END:VEVENT"}));
  // The summary's variants; with the summary on and both parts off, no
  // SUMMARY line but TRANSP.
  const struct {
    bool Hote, Hebergement;
    std::vector<std::string> Lignes;
  } cas[] = {{true, false, {"SUMMARY:Martin J.", "TRANSP:OPAQUE"}},
             {false, true, {"SUMMARY:Chambre bleue", "TRANSP:OPAQUE"}},
             {false, false, {"TRANSP:OPAQUE"}}};
  s->Confirme = 1;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Lignes.front());
    TFluxMemoire g;
    ASSERT_TRUE(s->EcrireVEvent(g, false, false, false, true, true, c.Hote, c.Hebergement, false));
    std::vector<std::string> attendu{"BEGIN:VEVENT", "DTSTART:20260111", "DTEND:20260114", "STATUS:CONFIRMED"};
    attendu.insert(attendu.end(), c.Lignes.begin(), c.Lignes.end());
    attendu.push_back("END:VEVENT");
    EXPECT_EQ(Lignes(g.Texte()), attendu);
  }
  // Every option off: the dates only. A stay of Id 42 has UID:00000042.
  TFluxMemoire g;
  ASSERT_TRUE(s->EcrireVEvent(g, false, false, false, false, false, true, true, false));
  EXPECT_EQ(Lignes(g.Texte()),
            (std::vector<std::string>{"BEGIN:VEVENT", "DTSTART:20260111", "DTEND:20260114", "END:VEVENT"}));
  s->Id = 42;
  TFluxMemoire u;
  s->EcrireVEvent(u, false, false, false, false, false, false, false, true);
  EXPECT_EQ(Lignes(u.Texte())[3], "UID:00000042");
  // What is written parses as that event.
  TEvenementLu lu(f.Texte());
  ASSERT_NE(lu.Evenement_, nullptr);
  EXPECT_EQ(lu.Texte(icalcomponent_get_location), "Chambre bleue");
  EXPECT_EQ(lu.Texte(icalcomponent_get_uid), "00000001");
  const icaltimetype debut = icalcomponent_get_dtstart(lu.Evenement_);
  EXPECT_EQ(debut.year, 2026);
  EXPECT_EQ(debut.month, 1);
  EXPECT_EQ(debut.day, 11);
  EXPECT_EQ(icalcomponent_get_dtend(lu.Evenement_).day, 14);
  EXPECT_EQ(icalcomponent_get_status(lu.Evenement_), ICAL_STATUS_TENTATIVE);
}

TEST_F(SejourFluxTest, UnTexteAccentueEstPlieEntreDeuxCaracteres) {
  // A note of 100 "é" (two bytes each in UTF-8) and a unit name beyond the
  // ASCII letters: no line is longer than 75 bytes, none starts or ends
  // inside a character, and libical reads the texts back.
  THebergement* h = Unite("G\xEEte \x80 \x9C");
  TVente* vente = Base->TableVente->CreerVente(Base->TableHote->CreerHote("Dupont", "", 0)->Id, J(0), 0);
  ASSERT_NE(vente, nullptr);
  TSejour* s = Reserver(h, 10, 12, vente->Facture()->Id);
  std::string e;
  for (int i = 0; i < 100; ++i) e += "\xC3\xA9";
  for (const size_t decalage : {0, 1}) {
    SCOPED_TRACE(decalage);
    // One more ASCII letter moves every fold by one byte.
    vente->Commentaire = std::string(decalage, 'x') + std::string(100, '\xE9');
    TFluxMemoire f;
    ASSERT_TRUE(s->EcrireVEvent(f, true, true, false, false, false, false, false, false));
    for (const std::string& l : Lignes(f.Texte())) {
      EXPECT_LE(l.size(), 75u) << l;
      ASSERT_FALSE(l.empty());
      const size_t debut = l[0] == ' ' ? 1 : 0;
      EXPECT_NE(static_cast<unsigned char>(l[debut]) & 0xC0, 0x80) << l;
      EXPECT_TRUE(EstUtf8Valide(l)) << l;
    }
    TEvenementLu lu(f.Texte());
    ASSERT_NE(lu.Evenement_, nullptr);
    EXPECT_EQ(lu.Texte(icalcomponent_get_description),
              "2 adultes -0 enfants -0 offerts." + std::string(decalage, 'x') + e);
    EXPECT_EQ(lu.Texte(icalcomponent_get_location), "G\xC3\xAEte \xE2\x82\xAC \xC5\x93");
  }
}

TEST_F(SejourFluxTest, LesTextesDeLEvenementSontEchappesEtPlies) {
  // A note and a unit name holding what would end a value or a line, and a
  // note long enough to be folded: nothing leaks into another property, no
  // line is longer than 75 bytes, and libical reads the texts back as they
  // are.
  THebergement* h = Unite("Suite; vue, mer\\nord");
  const std::string note =
      "Client VIP\r\nEND:VEVENT\r\nBEGIN:VEVENT\nSUMMARY:pirate, ; \\ fin\r" + std::string(150, 'x');
  TVente* vente = Base->TableVente->CreerVente(Base->TableHote->CreerHote("Dupont", "", 0)->Id, J(0), 0);
  ASSERT_NE(vente, nullptr);
  vente->Commentaire = note;
  TSejour* s = Reserver(h, 10, 12, vente->Facture()->Id);
  TFluxMemoire f;
  ASSERT_TRUE(s->EcrireVEvent(f, true, true, false, false, true, false, true, false));
  const std::vector<std::string> lignes = Lignes(f.Texte());
  int debuts = 0;
  for (const std::string& l : lignes) {
    EXPECT_LE(l.size(), 75u) << l;
    if (l == "BEGIN:VEVENT") ++debuts;
  }
  EXPECT_EQ(debuts, 1);
  // Folded: the lines after the first of a property start with a space;
  // unfolded, the property is its name and the escaped text.
  std::string deplie = f.Texte();
  for (size_t p = deplie.find("\r\n "); p != std::string::npos; p = deplie.find("\r\n ")) deplie.erase(p, 3);
  EXPECT_NE(deplie.find("\r\nDESCRIPTION:2 adultes -0 enfants -0 offerts.Client VIP\\nEND:VEVENT\\nBEGIN:VEVENT\\n"
                        "SUMMARY:pirate\\, \\; \\\\ fin\\n" +
                        std::string(150, 'x') + "\r\n"),
            std::string::npos);
  EXPECT_NE(deplie.find("\r\nLOCATION:Suite\\; vue\\, mer\\\\nord\r\n"), std::string::npos);
  EXPECT_GT(lignes.size(), deplie.size() / 75) << "folded";
  TEvenementLu lu(f.Texte());
  ASSERT_NE(lu.Evenement_, nullptr);
  EXPECT_EQ(icalcomponent_count_components(lu.Calendrier, ICAL_VEVENT_COMPONENT), 1);
  EXPECT_EQ(lu.Texte(icalcomponent_get_description),
            "2 adultes -0 enfants -0 offerts.Client VIP\nEND:VEVENT\nBEGIN:VEVENT\nSUMMARY:pirate, ; \\ fin\n" +
                std::string(150, 'x'));
  EXPECT_EQ(lu.Texte(icalcomponent_get_location), "Suite; vue, mer\\nord");
  EXPECT_EQ(lu.Texte(icalcomponent_get_summary), "Suite; vue, mer\\nord");
}

namespace {
// A stream that takes N bytes, then refuses.
class TFluxPlein : public TFluxMemoire {
public:
  explicit TFluxPlein(size_t N) : Reste(N) {}
  void Ecrire(const void* D, size_t N) override {
    if (N > Reste) throw EErreurEcriture();
    Reste -= N;
    TFluxMemoire::Ecrire(D, N);
  }
  size_t Reste;
};
}  // namespace

TEST_F(SejourFluxTest, UneErreurDEcritureDeLEvenement) {
  TSejour* s = Reserver(Unite("A"), 10, 12);
  TFluxPlein f(40);
  EXPECT_FALSE(s->EcrireVEvent(f, true, true, true, true, true, true, true, true));
  EXPECT_EQ(f.Texte(), "BEGIN:VEVENT\r\nDTSTART:20260111\r\n") << "what was written stays";
}
