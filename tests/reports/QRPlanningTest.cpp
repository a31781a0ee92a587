/*
 * Checks the monthly planning at two levels: the table of rows and day indexes computed from a
 * test base, and the printed report built on it. Table tests fill a month through Mois and read
 * its cells. Report tests go through TMoisImprime, then either call one preparation method and
 * inspect the labels and shapes, or save a PDF and read its text back. A day's index is its
 * distance from the first of the month, plus Decalage where a half cell leads the row.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "reports/DataPlanning.h"
#include "reports/QRPlanning.h"
#include "reports/QRSortie.h"
#include "support/BaseEssai.h"

namespace {

class DonneesPlanning : public TestKova {};
class Planning : public TestRapports {};

// The rows of a month of the base, as the printout fills them.
std::unique_ptr<TTableDataPlanning> Mois(TKOVABase& Base, TJour Premier, int Decalage = 0, int32_t Genre = 0) {
  auto t = std::make_unique<TTableDataPlanning>();
  // Premier must already be the first of a month: it is stored as given, while NbJours is the
  // length of the month holding it.
  t->PremierJour = Premier;
  t->NbJours = JoursDansMois(AnneeDe(Premier), MoisDe(Premier));
  t->Decalage = Decalage;
  t->IdGenreFiltre = Genre;
  t->Remplir(Base);
  return t;
}

// The day indexes holding that stay.
std::vector<int> Jours(const TDataHebergement& L, int32_t IdSejour) {
  // Indexes come out in ascending order and include the Decalage shift; the result is empty when
  // the stay has no day in the row.
  std::vector<int> r;
  for (size_t i = 0; i < L.Sejours.size(); ++i)
    if (L.Sejours[i] == IdSejour) r.push_back(int(i));
  return r;
}

// Each month prints on its own page as the print dialog drives it.
struct TMoisImprime {
  std::unique_ptr<TQRPlanning> R = std::make_unique<TQRPlanning>();
  int Compteur = 0;
  // The callbacks capture this, so the object must stay where it was built: after a move they
  // would still count in the old Compteur. Base, Decalage and AvecRepas are set before SetMois,
  // and the row count is read from Donnees after it.
  TMoisImprime(TKOVABase& Base, TJour Jour, int Decalage = 0) {
    R->Base = &Base;
    R->Decalage = Decalage;
    R->AvecRepas = Base.AvecTableHotes != 0;
    R->SetMois(Jour);
    R->NbHebergements = R->Donnees->Nombre();
    // Restarting the count lets the same report be printed again from its first row.
    R->SurAvantImpression = [this] { Compteur = 0; };
    // The call number, from 0 upwards, is the row asked for; the result goes back through Suite to
    // tell the report whether to go on.
    R->SurBesoinDonnees = [this](bool& Suite) { Suite = PreparerLignePlanning(*R, Compteur++); };
  }
};

}  // namespace

TEST_F(DonneesPlanning, LesSejoursSontCoupesAuMoisEtLeDernierJourCompte) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TSejour* avant = b.Reservation(ch, Jour(2026, 12, 30), 4);  // 30 Dec to 2 Jan
  TSejour* fin = b.Reservation(ch, Jour(2027, 1, 31), 2);     // 31 Jan and 1 Feb
  TSejour* apres = b.Reservation(ch, Jour(2027, 2, 2), 1);
  ASSERT_TRUE(avant && fin && apres);
  struct Cas {
    int Decalage;
    // With an offset of 1, index 0 is 31 December, so the first stay gains a day (31 Dec, 1 and 2
    // Jan give 0, 1, 2) and 31 January moves from 30 to 31. The night of 1 February is cut in both
    // cases.
    std::vector<int> Avant, Fin;
  } cas[] = {{0, {0, 1}, {30}}, {1, {0, 1, 2}, {31}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Decalage);
    auto t = Mois(*b, Jour(2027, 1, 1), c.Decalage);
    ASSERT_EQ(t->Nombre(), 1);
    const TDataHebergement& l = *t->Ligne(0);
    EXPECT_EQ(l.Sejours.size(), size_t(31 + c.Decalage));
    EXPECT_EQ(Jours(l, avant->Id), c.Avant);
    EXPECT_EQ(Jours(l, fin->Id), c.Fin);
    EXPECT_TRUE(Jours(l, apres->Id).empty());
    // Ventes is read with the same index as Sejours, so both must shift together.
    EXPECT_EQ(l.Ventes[size_t(c.Fin[0])], fin->IdVente());
    // The meals keep one entry per day of the month, even when the stays have one more cell for
    // the offset.
    EXPECT_EQ(l.Repas[0].size(), 31u);
  }
  // February has 28 days in 2027.
  EXPECT_EQ(Mois(*b, Jour(2027, 2, 1))->Ligne(0)->Sejours.size(), 28u);
}

// Units are created out of order and with mixed case: a plain byte comparison would put "Gite"
// before "chambre b". Genre 0 means no filter, and a genre no unit has gives an empty table, not
// an error.
TEST_F(DonneesPlanning, LesLignesSuiventLesNomsEtLeFiltreDeGenre) {
  TBaseEssai b;
  THebergement* x = b.Hebergement("chambre b");
  THebergement* y = b.Hebergement("Chambre A");
  THebergement* z = b.Hebergement("Gite");
  x->IdGenre = y->IdGenre = 1;
  z->IdGenre = 2;
  struct Cas {
    int32_t Genre;
    std::vector<std::string> Noms;
  } cas[] = {{0, {"Chambre A", "chambre b", "Gite"}}, {1, {"Chambre A", "chambre b"}}, {2, {"Gite"}}, {9, {}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Genre);
    auto t = Mois(*b, Jour(2027, 3, 1), 0, c.Genre);
    std::vector<std::string> noms;
    for (int i = 0; i < t->Nombre(); ++i) noms.push_back(t->Ligne(i)->Nom);
    EXPECT_EQ(noms, c.Noms);
  }
}

TEST_F(DonneesPlanning, ChaqueRepasEstCompteUneFoisEtSeulementAvecLaTableDHotes) {
  TBaseEssai b;
  TRepas* aperitif = b->TableRepas->NouveauRepas();
  ASSERT_TRUE(aperitif);
  // Neither adult nor child: offered.
  ASSERT_TRUE(b->TableRepas->ChangerCle(aperitif, &TRepas::TypeRepas, uint8_t(7)));
  const int32_t IdOffert = aperitif->Id;
  THebergement* c1 = b.Hebergement("Chambre 1");
  THebergement* c2 = b.Hebergement("Chambre 2");
  TSejour* s1 = b.Reservation(c1, Jour(2027, 1, 10), 3);
  // Two rows sharing one invoice over the same nights are what could make a meal count twice.
  TSejour* s2 = b.Sejour(s1->Vente(), c2, Jour(2027, 1, 10), 3);  // same invoice, other unit
  ASSERT_TRUE(s1 && s2);
  auto& repas = *b->TableRelationFactureRepas;
  ASSERT_TRUE(repas.AjouterQuantiteLigne(s1->IdFacture(), 1, Jour(2027, 1, 10), 2));
  ASSERT_TRUE(repas.AjouterQuantiteLigne(s1->IdFacture(), 2, Jour(2027, 1, 11), 1));
  ASSERT_TRUE(repas.AjouterQuantiteLigne(s1->IdFacture(), IdOffert, Jour(2027, 1, 12), 4));
  // A meal outside the stays' nights is not counted.
  ASSERT_TRUE(repas.AjouterQuantiteLigne(s1->IdFacture(), 1, Jour(2027, 1, 20), 5));
  for (uint8_t avec : {1, 0}) {
    SCOPED_TRACE(int(avec));
    b->AvecTableHotes = avec;
    auto t = Mois(*b, Jour(2027, 1, 1));
    const int n = avec ? 1 : 0;
    // The first index is the kind of meal, the second the day from 0: 10 January is 9. With
    // AvecTableHotes at 0, n is 0 and every figure must vanish.
    EXPECT_EQ(t->Totaux[0][9], 2 * n);
    EXPECT_EQ(t->Totaux[1][10], 1 * n);
    EXPECT_EQ(t->Totaux[2][11], 4 * n);
    EXPECT_EQ(t->Totaux[0][19], 0);
    // Both rows cover the days; the records count on the first row only.
    EXPECT_EQ(t->Ligne(0)->Repas[0][9], 2 * n);
    EXPECT_EQ(t->Ligne(1)->Repas[0][9], 0);
    // Three of the four meal records are kept; the one of 20 January falls outside the stays.
    EXPECT_EQ(t->Comptes.Nombre(), 3 * n);
    EXPECT_EQ(Jours(*t->Ligne(1), s2->Id), (std::vector<int>{9, 10, 11}));
  }
}

TEST_F(Planning, LeTitreEtLesJoursDuMois) {
  EXPECT_EQ(TitrePlanning(Jour(2024, 1, 17)), QString("Planning du mois de janvier 2024"));
  TBaseEssai b;
  b.Hebergement("Chambre 1");
  // A day in mid-month is given on purpose: SetMois must bring it back to the 1st.
  TMoisImprime m(*b, Jour(2027, 1, 15));
  TQRPlanning& r = *m.R;
  EXPECT_EQ(r.PremierJour, Jour(2027, 1, 1));
  EXPECT_EQ(r.NbJours, 31);
  // The day columns start 70 from the left edge and share the remaining width equally.
  EXPECT_EQ(r.LargeurJour(), (r.BandeDetail.Largeur() - 70) / 31);
  EXPECT_EQ(r.Orientation, QPageLayout::Landscape);
  r.BandeDetail.Hauteur = 20;
  r.PreparerLigneJours();
  const auto& l = r.Ligne->LabelsDate;
  ASSERT_EQ(l.size(), 31u);
  // 1 January 2027 is a Friday and a holiday; the 3rd a Sunday; the 4th a
  // Monday.
  struct Cas {
    int Index;
    const char* Texte;
    bool Opaque;
    // Compared only for opaque labels; the plain days carry an empty colour as filler.
    QColor Couleur;
  } cas[] = {{0, "V1", true, Qt::red},
             {1, "S2", false, QColor()},
             {2, "D3", true, QColor(0xFF, 0x80, 0x00)},
             {3, "L4", false, QColor()}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    const TQRLabel& d = *l[size_t(c.Index)];
    EXPECT_EQ(d.Caption, QString(c.Texte));
    EXPECT_EQ(!d.Transparent, c.Opaque);
    EXPECT_EQ(d.Font.bold(), c.Opaque);
    if (c.Opaque) {
      EXPECT_EQ(d.Color, c.Couleur);
    }
    EXPECT_EQ(d.Gauche, 70 + c.Index * r.LargeurJour());
  }
  // A Sunday that is a holiday prints orange (Easter Sunday, 28 March 2027).
  TMoisImprime mars(*b, Jour(2027, 3, 1));
  mars.R->BandeDetail.Hauteur = 20;
  mars.R->PreparerLigneJours();
  // Index 27 is the 28th. The Sunday colour wins over the red that a weekday holiday gets.
  EXPECT_EQ(mars.R->Ligne->LabelsDate[27]->Color, QColor(0xFF, 0x80, 0x00));
}

TEST_F(Planning, LesBlocsSontPleinsOuHachuresEtLeDernierJourCommenceUnBloc) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TSejour* conf = b.Reservation(ch, Jour(2027, 1, 5), 3);
  TSejour* option = b.Reservation(ch, Jour(2027, 1, 31), 1);
  conf->Confirme = 1;
  option->Confirme = 0;
  for (int dec : {0, 1}) {
    SCOPED_TRACE(dec);
    TMoisImprime m(*b, Jour(2027, 1, 1), dec);
    TQRPlanning& r = *m.R;
    r.BandeDetail.Hauteur = 40;
    r.PreparerLigneHebergement(0);
    const int L = r.LargeurJour();
    // The shape belongs to the day the stay starts: 5 January is index 4, or 5 with the offset.
    const TQRGabarit& g = *r.Ligne->Gabarits[size_t(4 + dec)];
    EXPECT_TRUE(g.Enabled);
    EXPECT_EQ(g.Hachure, 0);
    EXPECT_EQ(g.Brush.style(), Qt::SolidPattern);
    // With the half cell the block starts half a column early: for the 5th, 70 + 5 * L - L / 2.
    // Its width stays at three nights, 3 * L.
    EXPECT_EQ(g.Gauche, 70 + (4 + dec) * L - (dec ? L / 2 : 0));
    EXPECT_EQ(g.Largeur, 3 * L);
    // The host's name is held in Cp1252 and must be converted before it can equal the Qt text.
    EXPECT_EQ(g.Texte, QString::fromStdString(Cp1252VersUtf8(conf->NomHote())));
    const TQRGabarit& d = *r.Ligne->Gabarits[size_t(30 + dec)];
    EXPECT_TRUE(d.Enabled);
    EXPECT_EQ(d.Hachure, 1);
    EXPECT_EQ(d.Brush.style(), Qt::NoBrush);
    // The last day starts a block, from the middle of its column with the
    // half cell.
    EXPECT_EQ(d.Gauche, 70 + (30 + dec) * L - (dec ? L / 2 : 0));
    EXPECT_EQ(d.Largeur, L);
  }
}

TEST_F(Planning, LeMoisEnPDFMontreLArriveeDuTrenteEtUnDansLaDerniereColonne) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  ch->Couleur = 0x90EE90;
  ch2->Couleur = 0xC1B6FF;
  b.Reservation(ch2, Jour(2027, 1, 10), 5)->Confirme = 0;
  b.Reservation(ch2, Jour(2027, 1, 20), 3)->Confirme = 1;
  THote* h = b.Hote("Zacharie", "Paul");
  // Three nights from the 31st run on into February, so only the arrival day belongs to this
  // month.
  TSejour* s = b.Sejour(b.Vente(h, Jour(2027, 1, 31)), ch, Jour(2027, 1, 31), 3);
  ASSERT_TRUE(s);
  s->Confirme = 1;
  b->TableRelationFactureRepas->AjouterQuantiteLigne(s->IdFacture(), 1, Jour(2027, 1, 31), 2);
  // With or without the half cell.
  for (int dec : {0, 1}) {
    SCOPED_TRACE(dec);
    TMoisImprime m(*b, Jour(2027, 1, 1), dec);
    const QString Chemin = QDir(QString::fromStdString(Dossier)).filePath("planning.pdf");
    ASSERT_TRUE(EnregistrerPDF(*m.R, Chemin));
    EXPECT_EQ(PagesPDF(Chemin), 1);
    const QString t = TextePDF(Chemin);
    EXPECT_TRUE(t.contains("Planning du mois de janvier 2027")) << t.toStdString();
    EXPECT_TRUE(t.contains("Repas adulte"));
    EXPECT_TRUE(t.contains("Repas o"));  // "ff" may come out as one ligature
    EXPECT_TRUE(t.contains("KOVA_CG"));
    // The guest's name stands under the header of the 31st, right of the 30th.
    QProcess p;
    // Needs the pdftotext tool on the path; -bbox writes each word with its coordinates, and "-"
    // sends them to standard output.
    p.start("pdftotext", {"-bbox", Chemin, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString x = QString::fromUtf8(p.readAllStandardOutput());
    auto gauche = [&](const QString& mot) {
      // Takes the left edge of the first word that is exactly mot, [^>]* keeping the match inside
      // one tag; -1 means the word was not found. The word goes into the pattern unescaped, so it
      // must hold no special characters.
      const auto c = QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>" + mot + "<").match(x);
      return c.hasMatch() ? c.captured(1).toDouble() : -1.0;
    };
    // The headers are the day's initial and number: 30 January 2027 is a Saturday, the 31st a
    // Sunday.
    const double nom = gauche(h->Nom.c_str()), j30 = gauche("S30"), j31 = gauche("D31");
    ASSERT_GT(nom, 0) << x.toStdString();
    ASSERT_GT(j31, 0);
    EXPECT_GT(nom, j30 + 5);
    // The margin of 10 lets the name begin slightly left of the header text and still count as
    // under it.
    EXPECT_GT(nom, j31 - 10);
  }
}
