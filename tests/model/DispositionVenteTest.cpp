// The stored layouts of sales and invoices: the current ones at their
// offsets, every older one read from bytes written here, written back in the
// current layout; and the conversion of the sales of files older than
// 5.0.0.0 into invoices.
#include <algorithm>
#include <string>
#include <vector>

#include "Enregistrement.h"
#include "LibKOVA/core/Flux.h"
#include "OutilsComptabilite.h"
#include "VentesAnciennes.h"
#include "model/Facture.h"
#include "model/FraisSejour.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "model/Sceau.h"
#include "model/SuiviSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/MontantPaiement.h"

namespace {

// The current record of the sale that every older layout below holds,
// with the bytes that an older layout lacks at 0.
std::string VenteCourante(uint8_t Verrouillee, uint8_t AvecParticipants, uint8_t Coche, uint8_t MontantPartenaire,
                          uint8_t Prepayee) {
  return TEnregistrement(303)
             .Entier(0, 5)
             .Entier(4, 0x11)
             .Entier(8, 0x12)
             .Entier(12, 0x13)
             .Chaine(16, "AB", 4)
             .Entier(21, 27034001)
             .Entier(25, 46000)
             .Octet(29, Verrouillee)
             .Octet(30, 1)
             .Entier(31, 0x00FF00)
             .Chaine(35, "Note", 255)
             .Entier(291, 3000)
             .Entier(295, 1500)
             .Octet(299, AvecParticipants)
             .Octet(300, Coche)
             .Octet(301, MontantPartenaire)
             .Octet(302, Prepayee)
             .Octets +
         FluxAnnexes();
}

// The same sale in the layout of a file from 5.0.0.0 to before 5.1.3.0.
std::string VenteAncienne(const TVersionFichier& V) {
  TFluxMemoire f;
  f.EcrireInt32(5);
  f.EcrireInt32(0x11);
  f.EcrireInt32(0x12);
  f.EcrireInt32(0x13);
  f.EcrireInt32(0x7777);  // ignored
  f.EcrireChaine("AB", 4);
  f.EcrireInt32(27034001);
  f.EcrireInt32(46000);
  if (!(V < TVersionFichier{5, 0, 1, 0})) f.EcrireOctet(1);  // locked
  f.EcrireOctet(1);
  f.EcrireInt32(0x00FF00);
  f.EcrireChaine("Note", 255);
  f.EcrireInt32(3000);
  f.EcrireInt32(1500);
  if (!(V < TVersionFichier{5, 1, 1, 0})) f.EcrireOctet(1);  // with participants
  if (!(V < TVersionFichier{5, 1, 2, 0})) f.EcrireOctet(1);  // ticked
  return f.Texte() + FluxAnnexes();
}

std::string Version(const TVersionFichier& V) {
  return std::to_string(V.Majeur) + "." + std::to_string(V.Mineur) + "." + std::to_string(V.Revision) + "." +
         std::to_string(V.Construction);
}

}  // namespace

class DispositionVenteTest : public TestKova {};

TEST_F(DispositionVenteTest, UneVenteA303OctetsPuisSesQuatreFlux) {
  TTableVente t(nullptr);
  auto v = std::make_unique<TVente>(&t);
  v->Id = 5;
  v->IdHote = 0x11;
  v->IdCompte = 0x12;
  v->IdExercice = 0x13;
  v->Code = "AB";
  v->Numero = 27034001;
  v->Date = 46000;
  v->FixerAvecMontantPartenaire(1);
  v->Verrouillee = v->AlerteAcompteCoupee = v->AvecParticipants = v->Coche = 1;
  v->SetPrepayePartenaire(1);
  v->Couleur = 0x00FF00;
  v->Commentaire = "Note";
  v->TauxAcompte = 3000;
  v->AcompteFixe = 1500;
  v->Observations.Ajouter(7);
  v->Observations.Ajouter(8);
  v->Participants.Ajouter(9);
  TVente* vente = t.AjouterAvecId(std::move(v));
  ASSERT_NE(vente, nullptr);
  EXPECT_EQ(FluxDe(t), Entete(5, 1) + VenteCourante(1, 1, 1, 1, 1));
  EXPECT_EQ(vente->TailleFlux(), 303 + 12 + 8 + 8 + 8);
  // With a fee and a note, their tables follow the companions.
  auto frais = std::make_unique<TFraisSejour>(vente->TableFrais.get());
  frais->IdFraisGeneraux = 3;
  ASSERT_TRUE(vente->TableFrais->Ajouter(true, std::move(frais)));
  ASSERT_TRUE(vente->AjouterReception(1, "Appel", 46001.5));
  const std::string octets = FluxDe(t);
  EXPECT_EQ(octets.size(), 8u + 303 + 12 + 8 + (8 + 16) + (8 + 77));
  EXPECT_EQ(octets.substr(8 + 303 + 20), FluxDe(*vente->TableFrais) + FluxDe(*vente->TableSuivi));
  // Read back: the same fields, remarks and companions in the same order,
  // the same fee and note.
  TTableVente r(nullptr);
  ASSERT_TRUE(LireDans(r, octets));
  EXPECT_EQ(FluxDe(r), octets);
  const TVente* lu = r.VenteParId(5);
  EXPECT_EQ(lu->Observations.Valeurs, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(lu->TableSuivi->Suivi(0)->Motif, "Appel");
  EXPECT_EQ(lu->TableFrais->Frais(0)->IdFraisGeneraux, 3);
}

// What a file holds that writing the sale's fields would not make again
// (bytes past a text's length, an emptied table that had given Ids) comes
// back byte for byte; a fee or note table that never held anything is not
// made when read, and is written as it was.
TEST_F(DispositionVenteTest, UneVenteRelueSeRecritOctetPourOctet) {
  auto vente = [](char Remplissage, const std::string& Frais, const std::string& Suivi) {
    return TEnregistrement(303)
               .Entier(0, 5)
               .Entier(4, 0x11)
               .Chaine(16, "AB", 4, Remplissage)
               .Entier(21, 27034001)
               .Chaine(35, "Note", 255, Remplissage)
               .Octets +
           TEnregistrement(12).Entier(0, 2).Entier(4, 7).Entier(8, 8).Octets + std::string(4, '\0') + Frais +
           Suivi;
  };
  struct TCas {
    const char* Nom;
    std::string Octets;
    bool FraisFaits, SuiviFait;
  };
  const TCas cas[] = {
      {"zeros past the texts, both tables empty", vente('\0', Entete(0, 0), Entete(0, 0)), false, false},
      {"other bytes past the texts", vente('q', Entete(0, 0), Entete(0, 0)), false, false},
      {"a fee table emptied after giving Ids", vente('\xFF', Entete(4, 0), Entete(0, 0)), true, false},
      {"a note table emptied after giving Ids", vente('\0', Entete(0, 0), Entete(9, 0)), false, true},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TTableVente r(nullptr);
    ASSERT_TRUE(LireDans(r, Entete(5, 1) + c.Octets));
    const TVente* lu = r.VenteParId(5);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->Code, "AB");
    EXPECT_EQ(lu->Commentaire, "Note");
    EXPECT_EQ(lu->TableFrais.Faite(), c.FraisFaits);
    EXPECT_EQ(lu->TableSuivi.Faite(), c.SuiviFait);
    EXPECT_EQ(FluxDe(r), Entete(5, 1) + c.Octets);
    EXPECT_EQ(lu->TailleFlux(), static_cast<int64_t>(c.Octets.size()));
    // A text changed is written with zeros past its length.
    TVente* v = r.VenteParId(5);
    v->Commentaire = "Nota";
    const std::string recrit = FluxDe(r);
    EXPECT_EQ(recrit.substr(8 + 35, 256), TEnregistrement(256).Chaine(0, "Nota", 255).Octets);
  }
}

TEST_F(DispositionVenteTest, LesDispositionsDe5000A5120SeLisentEtSeRecriventAuFormatCourant) {
  struct TCas {
    TVersionFichier Version;
    uint8_t Verrouillee, AvecParticipants, Coche;
  };
  const TCas cas[] = {
      {{5, 1, 2, 0}, 1, 1, 1},
      {{5, 1, 1, 0}, 1, 1, 0},
      {{5, 0, 1, 0}, 1, 0, 0},
      {{5, 0, 0, 0}, 0, 0, 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(Version(c.Version));
    TKOVABase b;
    b.Version = c.Version;
    ASSERT_TRUE(LireDans(*b.TableVente, Entete(5, 1) + VenteAncienne(c.Version)));
    b.Version = VersionFichierCourante;
    EXPECT_EQ(FluxDe(*b.TableVente), Entete(5, 1) + VenteCourante(c.Verrouillee, c.AvecParticipants, c.Coche, 0, 0));
  }
}

TEST_F(DispositionVenteTest, LesDispositionsAvant5000SeLisentSelonLaVersion) {
  struct TCas {
    TVersionFichier Version;
    int32_t AcompteFixe;
    uint8_t AncienMontantPartenaire;
  };
  const TCas cas[] = {
      {{4, 9, 0, 0}, 0, 0},     // two ignored int32, no fixed deposit
      {{4, 9, 3, 5}, 0, 0},     // no fixed deposit
      {{4, 9, 5, 0}, 1500, 0},  // the fixed deposit, no ignored byte
      {{4, 9, 8, 2}, 1500, 0},  // the ignored byte
      {{4, 9, 9, 5}, 1500, 1},  // the old partner-amount byte, the ignored int32
      {{4, 9, 9, 6}, 1500, 1},  // no ignored int32 any more
      {{4, 9, 10, 0}, 1500, 1},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(Version(c.Version));
    TKOVABase b;
    b.Version = c.Version;
    ASSERT_TRUE(LireDans(*b.TableVente, Entete(5, 1) + VenteAvant5000(c.Version)));
    const TVente* v = b.TableVente->VenteParId(5);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->IdExercice, 0x13);
    EXPECT_EQ(v->Code, "AB");
    EXPECT_EQ(v->Numero, 27034001);
    EXPECT_EQ(v->Date, 46000);
    EXPECT_EQ(v->AlerteAcompteCoupee, 1);
    EXPECT_EQ(v->Couleur, 0x00FF00);
    EXPECT_EQ(v->Commentaire, "Note");
    EXPECT_EQ(v->TauxAcompte, 3000);
    EXPECT_EQ(v->AcompteFixe, c.AcompteFixe);
    EXPECT_EQ(v->AncienMontantPartenaire, c.AncienMontantPartenaire);
    EXPECT_EQ(v->AncienTexteFacture, "Merci\r\n");
    EXPECT_EQ(v->Observations.Valeurs, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(v->Participants.Valeurs, (std::vector<int32_t>{9}));
    // Written in the current layout, without the old text.
    b.Version = VersionFichierCourante;
    std::string attendu = Entete(5, 1) + VenteCourante(0, 0, 0, 0, 0);
    if (!c.AcompteFixe) attendu.replace(8 + 295, 4, std::string(4, '\0'));
    EXPECT_EQ(FluxDe(*b.TableVente), attendu);
  }
}

TEST_F(DispositionVenteTest, UneVenteEndommageeOuEnDoubleArreteLaLecture) {
  TKOVABase b;
  const std::string vente = VenteCourante(0, 0, 0, 0, 0);
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableVente, Entete(5, 1) + vente.substr(0, 200)); }),
            "WinVente : Erreur de lecture");
  // A damaged note inside the sale makes the sale fail with the note's unit.
  std::string note = vente;
  note.replace(note.size() - 8, 8, Entete(1, 1) + "\x01");
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableVente, Entete(5, 1) + note); }), "WinSuiviSejour : Erreur de lecture");
  // A second sale with the same number (another Id) is refused: the reading
  // fails.
  std::string autre = vente;
  autre[0] = 6;
  autre.replace(16, 3,
                std::string("\x02"
                            "CD",
                            3));
  TKOVABase c;
  EXPECT_FALSE(LireDans(*c.TableVente, Entete(6, 2) + vente + autre));
}

TEST_F(DispositionVenteTest, UnFichier4998DonneAuxHotesLeCompteDeLeursVentes) {
  TKOVABase b;
  THote* h = b.TableHote->CreerHote("Dupont", "", 0x11);
  ASSERT_NE(h, nullptr);
  b.Version = {4, 9, 8, 0};
  ASSERT_TRUE(LireDans(*b.TableVente, Entete(5, 1) + VenteAvant5000(b.Version)));
  EXPECT_EQ(h->IdCompte, 0x12);
  TKOVABase c;
  THote* g = c.TableHote->CreerHote("Dupont", "", 0x11);
  const int32_t avant = g->IdCompte;
  c.Version = {4, 9, 9, 0};
  ASSERT_TRUE(LireDans(*c.TableVente, Entete(5, 1) + VenteAvant5000(c.Version)));
  EXPECT_EQ(g->IdCompte, avant);
}

// --- invoices ----------------------------------------------------------------------------------------

TEST_F(DispositionVenteTest, UneFactureA282OctetsPlusSonTexte) {
  TTableFacture t(nullptr);
  TFacture* f = t.CreerFacture(0x21, 46000.25);
  ASSERT_NE(f, nullptr);
  f->SetDefinitive(1);
  f->SetValidee(1);
  f->Numero = 0x31;
  f->Sceau = "SCEAU";
  const std::string vide = FluxDe(t);
  EXPECT_EQ(vide.size(), 8u + 282);
  TFluxMemoire date;
  date.EcrireDouble(46000.25);
  TEnregistrement e(282);
  e.Entier(0, 1).Entier(4, 0x21).Octet(8, 1).Octet(9, 1).Entier(18, 0x31).Chaine(22, "SCEAU", 255).Entier(278, 0);
  e.Octets.replace(10, 8, date.Texte());
  EXPECT_EQ(vide, Entete(1, 1) + e.Octets);
  EXPECT_EQ(f->TailleFlux(), 282);
  f->SetLignes({"Merci", "A bientot"});
  EXPECT_EQ(f->Texte, "Merci\r\nA bientot\r\n");
  e.Entier(278, 18);
  EXPECT_EQ(FluxDe(t), Entete(1, 1) + e.Octets + "Merci\r\nA bientot\r\n");
  // A file before 5.1.3.0 holds one more byte after the number, dropped.
  std::string ancien = e.Octets;
  ancien.insert(22, 1, '\x7F');
  TKOVABase b;
  b.Version = {5, 1, 2, 0};
  ASSERT_TRUE(LireDans(*b.TableFacture, Entete(1, 1) + ancien + "Merci\r\nA bientot\r\n"));
  b.Version = VersionFichierCourante;
  EXPECT_EQ(FluxDe(*b.TableFacture), FluxDe(t));
  TFacture seule(nullptr);
  const std::string avecTexte = ancien + "Merci\r\nA bientot\r\n";
  TFluxMemoire flux(avecTexte.data(), avecTexte.size());
  ASSERT_TRUE(seule.LireAvant5130(flux));
  EXPECT_EQ(seule.Sceau, "SCEAU");
  EXPECT_EQ(seule.Lignes(), (std::vector<std::string>{"Merci", "A bientot"}));
  EXPECT_EQ(flux.Restant(), 0);
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableFacture, Entete(1, 1) + e.Octets.substr(0, 100)); }),
            "WinFacture : Erreur de lecture");
}

// --- conversion of files older than 5.0.0.0 ------------------------------------------------------------

TEST_F(DispositionVenteTest, LaMiseAJourDonneUneFactureAChaqueVenteAncienne) {
  TKOVABase b;
  b.TableHote->CreerHote("Dupont", "", 0x11);
  b.Version = {4, 9, 9, 6};
  ASSERT_TRUE(LireDans(*b.TableVente, Entete(5, 1) + VenteAvant5000(b.Version)));
  b.MettreAJourFichier();
  const TVente* v = b.TableVente->VenteParId(5);
  ASSERT_EQ(v->NombreFactures(), 1);
  const TFacture* f = v->Facture();
  EXPECT_EQ(f->Date(), 46000 + 16.0 / 24);
  EXPECT_EQ(f->Texte, "Merci\r\n");
  EXPECT_EQ(v->AvecMontantPartenaire(), 1);
  // Nothing due: the invoice stays an unvalidated pre-invoice.
  EXPECT_EQ(f->Definitive(), 0);
  EXPECT_EQ(f->Validee(), 0);
  EXPECT_TRUE(Patience.Titres.size() >= 1);
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Conversion en cours"), Patience.Titres.end());
}

TEST_F(DispositionVenteTest, UneVenteAncienneEntierementPayeeDevientUneFactureNumeroteeEtScellee) {
  // The old sale of Jean Dupont with a stay of 50,00 (a stay of a file older
  // than 5.0.0.0 names its sale) and a payment, upgraded.
  struct TConversion {
    TBaseEssai B;
    TPaiement* Paiement = nullptr;
    const TFacture* Facture = nullptr;
  };
  auto convertir = [](TConversion& C, int32_t Paye) {
    TBaseEssai& b = C.B;
    THote* h = b->TableHote->CreerHote("Dupont", "", 0x11);
    ASSERT_NE(h, nullptr);
    b->TableHote->SetPrenom(h, "Jean");
    TSejour* s = b.Reservation(b.Hebergement("Chambre 1"), Jour(2027, 3, 1), 1);
    b.PrixSejour(s, 5000);
    ASSERT_TRUE(b->TableSejour->ChangerCle(s, &TSejour::IdVenteAvant50, 5));
    b->Version = {4, 9, 8, 0};
    ASSERT_TRUE(LireDans(*b->TableVente, Entete(5, 1) + VenteAvant5000(b->Version)));
    TVente* ancienne = b->TableVente->VenteParId(5);
    ASSERT_NE(ancienne, nullptr);
    std::unique_ptr<TPaiement> p = b->TablePaiement->NouveauPaiement(ancienne);
    EXPECT_TRUE(EnregistrerMontant(*p, Paye));
    C.Paiement = b->TablePaiement->AjouterPaiement(std::move(p), 0);
    b->MettreAJourFichier();
    C.Facture = b->TableVente->VenteParId(5)->Facture();
    ASSERT_NE(C.Facture, nullptr);
    EXPECT_EQ(C.Facture->TotalDu(), 5000);
    EXPECT_EQ(C.Paiement->IdFacture(), C.Facture->Id);
  };
  TConversion payee;
  convertir(payee, 5000);
  const TFacture* f = payee.Facture;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Definitive(), 1);
  EXPECT_EQ(f->Validee(), 1);
  EXPECT_EQ(f->Numero, 27034001);
  EXPECT_EQ(f->Date(), 46000 + 16.0 / 24);
  EXPECT_EQ(f->Sceau, CalculerSceauAvecBloc(payee.B->BlocCle, "", 27034001, 5, f->Date(), 27034001, "Jean", "Dupont"));
  EXPECT_FALSE(f->Sceau.empty());
  // Paid, but more than due: left open.
  TConversion tropPercu;
  convertir(tropPercu, 6000);
  ASSERT_NE(tropPercu.Facture, nullptr);
  EXPECT_EQ(tropPercu.Facture->Validee(), 0);
}
