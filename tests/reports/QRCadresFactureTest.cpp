/*
 * Checks the boxes that surround an invoice: the guest's or partner's address, the kinds of
 * payment and the VAT. Each test builds a box on an invoice frame without detail lines, fills it,
 * then reads back captions and positions in report pixels. The fixture lends its own base and
 * settings to the shared Fiche, and a setting that picks the form of a box has to be in place
 * before the box is built. Captions and rectangles are read straight from the objects; only the
 * VAT mention goes through a recorded print, because its text is wrapped when drawn.
 */
#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/Ressource.h"
#include "reports/LignesFacture.h"
#include "reports/Polices.h"
#include "reports/QRCadresFacture.h"
#include "reports/QRFacture.h"

namespace {

// Gives the boxes a frame to sit on. The first request for a line answers that there is none, so a
// printed page carries the bands around the lines and nothing between them.
class TFactureVide : public TQRFacture {
public:
  void LigneSuivante(bool& Suite) override { Suite = false; }
};

// Holds the base and settings the boxes read through Fiche. The natures of payment are added in
// the order cheque, card, cash, and the order of printing tested below depends on it.
class Cadres : public TestRapports {
protected:
  TKOVABase Base;
  TParametreCFG CFG;
  int32_t Cheque = 0, Carte = 0, Especes = 0;
  void SetUp() override {
    TestRapports::SetUp();
    // Fiche only borrows these two objects. Reports must therefore be created after SetUp has run,
    // and be gone before TearDown clears the pointers.
    Fiche.Base = &Base;
    Fiche.CFG = &CFG;
    auto& N = *Base.TableNaturePaiement;
    Cheque = N.AjouterNature(CP("Chèque"))->Id;
    Carte = N.AjouterNature("Carte bancaire")->Id;
    Especes = N.AjouterNature(CP("Espèces"))->Id;
  }
  void TearDown() override {
    CFG.Modifie = 0;
    // The pointers are dropped before the parent's TearDown and before Base and CFG are destroyed
    // with the fixture, so Fiche never keeps an address of a dead object.
    Fiche.Base = nullptr;
    Fiche.CFG = nullptr;
    TestRapports::TearDown();
  }
  // A walk over these payments (nature, amount).
  static TParcoursPaiements Paiements(std::vector<std::pair<int32_t, int32_t>> Liste) {
    // The list is captured by copy: the walk is called after this function has returned, when its
    // parameter no longer exists.
    return [Liste](const TVisiteurPaiement& V) {
      for (auto [N, M] : Liste) V(N, M);
    };
  }
};

QStringList Textes(const std::vector<TQRLabel*>& Labels) {
  QStringList R;
  for (const TQRLabel* L : Labels) R << L->Caption;
  return R;
}

}  // namespace

TEST_F(Cadres, LeDestinataire) {
  TFactureVide F;
  TQRDestinataire D(&F);
  const int W = F.Width();
  // The box is 240 wide and flush with the right edge of the frame; the texts below start 4 inside
  // it, at W - 236.
  EXPECT_EQ(D.Cadre->Rect(), QRect(W - 240, 0, 240, 100));
  // A guest of the base: civility index, first name, name, address, postcode, town.
  const auto Hote = [&](uint8_t Civilite, const char* Prenom, const char* Nom, const char* Adresse1,
                        const char* Adresse2, const char* CodePostal, const char* Ville) {
    THote* H = Base.TableHote->CreerHote(Nom, "", 0);
    Base.TableHote->SetPrenom(H, Prenom);
    Base.TableHote->SetAdresse1(H, Adresse1);
    Base.TableHote->SetAdresse2(H, Adresse2);
    H->IndexCivilite = Civilite;
    H->CodePostal = CodePostal;
    H->IdVille = Base.TableVille->AjouterVille(Ville)->Id;
    return H;
  };
  // Civility index 2 prints "M." and 1 prints "Mme". The second guest has no first name, to show
  // that the name closes up without losing its own gap.
  const struct {
    const char* Nom;
    THote* Hote;
    const char *Civilite, *Ville;
  } Cas[] = {
      {"complet", Hote(2, "Jean", "Martin", "12 rue Haute", "Bat. B", "17000", "La Rochelle"), "M.", "La Rochelle"},
      {"sans prénom", Hote(1, "", "Durand", "3 place", "", "75001", "Paris"), "Mme", "Paris"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // The same box is filled again for each guest, so the positions that depend on text widths
    // have to be worked out anew and not kept from the guest before.
    D.SetHote(C.Hote);
    EXPECT_EQ(D.LabelCivilite->Caption, C.Civilite);
    EXPECT_EQ(D.LabelVille->Caption, C.Ville);
    EXPECT_EQ(D.LabelCivilite->Gauche, W - 236);
    EXPECT_EQ(D.LabelCivilite->Haut, 4);
    // The first name 4 after the civility, the name 4 after where the first
    // name stands, even empty.
    EXPECT_EQ(D.LabelPrenom->Gauche, D.LabelCivilite->Gauche + D.LabelCivilite->Largeur + 4);
    EXPECT_EQ(D.LabelNom->Gauche, D.LabelPrenom->Gauche + D.LabelPrenom->Largeur + 4);
    if (C.Hote->Prenom.empty()) {
      // An empty first name has no width, which leaves a single gap of 4 between where it would
      // stand and the name.
      EXPECT_EQ(D.LabelNom->Gauche, D.LabelPrenom->Gauche + 4);
    }
    EXPECT_EQ(D.LabelNom->Caption.toStdString(), C.Hote->Nom);
    // The rows are 24 apart: civility at 4, then 28, 52 and 76.
    EXPECT_EQ(D.LabelAdresse1->Haut, 104 - 76);
    EXPECT_EQ(D.LabelAdresse2->Haut, 104 - 52);
    EXPECT_EQ(D.LabelCodePostal->Haut, 104 - 28);
    EXPECT_EQ(D.LabelVille->Gauche, D.LabelCodePostal->Gauche + D.LabelCodePostal->Largeur + 4);
  }
  const QString Avant = D.LabelNom->Caption;
  // A null guest is ignored: the box keeps the last one instead of being emptied.
  D.SetHote(nullptr);
  EXPECT_EQ(D.LabelNom->Caption, Avant);
}

TEST_F(Cadres, LePartenaireEtSonNumeroDeTVA) {
  TFactureVide F;
  TQRPartenaire P(&F);
  const int W = F.Width();
  // The box starts at -24, above the top of its band, and ends at 100 with its height of 124.
  EXPECT_EQ(P.Cadre->Rect(), QRect(W - 240, 104 - 128, 240, 124));
  // A number of 19 characters prints only its first 16. An empty number gives an empty line,
  // without the "n° TVA int. :" label in front of nothing.
  const struct {
    const char* TVA;
    const char* Ligne;
  } Cas[] = {{"FR12123456789", "n° TVA int. : FR12123456789"},
             {"", ""},
             {"FR12345678901234567", "n° TVA int. : FR12345678901234"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.TVA);
    TPartenaire Partenaire(nullptr);
    Partenaire.Nom = "Agence du Port";
    Partenaire.Adresse1 = "1 quai";
    Partenaire.CodePostal = "17000";
    Partenaire.NumeroTVA = C.TVA;
    P.SetPartenaire(&Partenaire);
    EXPECT_EQ(P.LabelTVA->Caption, QString::fromUtf8(C.Ligne));
    EXPECT_EQ(P.LabelTVA->Haut, 104 - 28);
    EXPECT_EQ(P.LabelNom->Caption, "Agence du Port");
    EXPECT_EQ(P.LabelVille->Gauche, P.LabelCodePostal->Gauche + P.LabelCodePostal->Largeur + 4);
  }
}

TEST_F(Cadres, LesNaturesDePaiementParIdAvecLeursSommes) {
  TFactureVide F;
  TQrNaturePaiement N(&F);
  N.SetBoundsRect(QRect(10, 20, 200, 96));
  EXPECT_EQ(N.Cadre->Rect(), QRect(10, 20, 200, 96));
  // The title stands 4 inside the box on both axes, 10 + 4 and 20 + 4.
  EXPECT_EQ(N.Titre->Gauche, 14);
  EXPECT_EQ(N.Titre->Haut, 24);
  EXPECT_EQ(N.Titre->Caption, "Natures paiements :");
  // Amounts are in hundredths. Payments of one nature are added, 1000 + 2050 giving "30,50", and
  // the lines follow the ids: cash is met first in the third case but prints last with 500 + 250 =
  // "7,50". An id that the base does not know still prints its amount, after an empty name.
  const struct {
    const char* Nom;
    std::vector<std::pair<int32_t, int32_t>> Paiements;
    QStringList Lignes;
  } Cas[] = {
      {"sans paiement", {}, {}},
      {"même nature additionnée", {{Carte, 1000}, {Carte, 2050}}, {"Carte bancaire : 30,50"}},
      {"par id, pas par premier usage",
       {{Especes, 500}, {Cheque, 12345}, {Especes, 250}, {Carte, 1}},
       {QString::fromUtf8("Chèque : 123,45"), "Carte bancaire : 0,01", QString::fromUtf8("Espèces : 7,50")}},
      {"nature inconnue", {{9999, 100}}, {" : 1,00"}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    N.Remplir(Paiements(C.Paiements));
    EXPECT_EQ(Textes(N.Lignes()), C.Lignes);
    for (size_t i = 0; i < N.Lignes().size(); ++i) {
      EXPECT_EQ(N.Lignes()[i]->Gauche, 14);
      // The title takes the first row of 18, so the lines start one row lower: 42, 60, 78.
      EXPECT_EQ(N.Lignes()[i]->Haut, 20 + int(i + 1) * 18 + 4);
    }
  }
  // The lines of the last filling only are in the band.
  int Labels = 0;
  for (const auto& E : F.BandeResume.Elements)
    if (auto* L = dynamic_cast<TQRLabel*>(E.get()); L && L->Caption.endsWith(",00")) ++Labels;
  EXPECT_EQ(Labels, 1);
}

TEST_F(Cadres, LaTableDesCumulsRangeParNature) {
  TTableAffCumulNature T;
  // Natures arrive out of order and twice: 3 and 5 reach 200 each, while 1 and 9 stay at 100. The
  // table keeps one row per nature, sorted by id.
  for (int32_t N : {5, 3, 9, 3, 5, 1}) T.AjouterMontant(N, 100);
  // A sum that would pass the largest 32-bit value stays at that value. Adding 10 must not wrap it
  // round to a negative amount.
  T.AjouterMontant(7, INT32_MAX);
  T.AjouterMontant(7, 10);
  ASSERT_EQ(T.Nombre(), 5);
  const int32_t Natures[] = {1, 3, 5, 7, 9}, Montants[] = {100, 200, 200, INT32_MAX, 100};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(T.Ligne(i)->Nature, Natures[i]);
    EXPECT_EQ(T.Ligne(i)->Montant, Montants[i]);
  }
}

TEST_F(Cadres, LaTVAAvecSesTauxOuLaMentionSansTVA) {
  {
    // Set before the frame and the box are built, since the box already has its form, rates or
    // mention, when the constructor ends.
    Base.ReleveTVA = 1;
    TFactureVide F;
    TQRAffichageTVA T(&F);
    EXPECT_TRUE(T.AvecTVA);
    EXPECT_EQ(T.Memo, nullptr);
    T.SetBounds(300, 0, 200, 96);
    EXPECT_EQ(T.Titre->Caption, "Taux TVA :");
    EXPECT_EQ(T.Titre->Gauche, 304);
    // The rows print in their order with the VAT they carry (the items'
    // own, which need not be what their sum contains: 12,35 on 135,74 at
    // 10 %); a second filling replaces the first.
    const std::vector<TTauxFacture> Avant{{2, 1000, 1234, 12340, 13574}, {3, 2000, 500, 2500, 3000}};
    const std::vector<TTauxFacture> Taux{
        {1, 550, 110, 2000, 2110}, {2, 1000, 1235, 12339, 13574}, {3, 2000, 500, 2500, 3000}};
    T.Remplir(Avant);
    T.Remplir(Taux);
    EXPECT_EQ(Textes(T.Lignes()), (QStringList{"(1) : 5,50% : 1,10", "(2) : 10,00% : 12,35", "(3) : 20,00% : 5,00"}));
    for (size_t i = 0; i < T.Lignes().size(); ++i) {
      EXPECT_EQ(T.Lignes()[i]->Gauche, 304);
      // Rows are 18 apart under the title: 22, 40, 58.
      EXPECT_EQ(T.Lignes()[i]->Haut, int(i) * 18 + 22);
    }
  }
  {
    Base.ReleveTVA = 0;
    CFG.MentionTVA = TParametreCFG::MentionTVADefaut;
    TFactureVide F;
    TQRAffichageTVA T(&F);
    EXPECT_FALSE(T.AvecTVA);
    ASSERT_NE(T.Memo, nullptr);
    T.SetBounds(300, 0, 200, 96);
    // The memo leaves 2 free on each side of the box, hence 196 by 92 inside 200 by 96.
    EXPECT_EQ(T.Memo->Rect(), QRect(302, 2, 196, 92));
    // Rates handed to a box without VAT are ignored, both as lines and in the print checked below.
    T.Remplir({{2, 1000, 1234, 12340, 13574}});
    EXPECT_TRUE(T.Lignes().empty());
    auto D = Enregistrer(F);
    // The mention is wrapped in the memo's width.
    EXPECT_TRUE(D->Textes().join(' ').simplified().contains("TVA non applicable, art. 293 B du CGI."));
    EXPECT_FALSE(D->Textes().contains("(1) : 10,00% : 12,34"));
  }
}
