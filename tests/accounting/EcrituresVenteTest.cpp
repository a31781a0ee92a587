// The accounting page's rows come from the entries the model derives from
// the sale: its payments in the cash journal, the sales journal and the
// invoices to issue, with their texts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"
#include "SupportComptabilite.h"
#include "VenteDeuxTaux.h"
#include "accounting/AffEcritureVente.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/Journal.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/TarifCompose.h"
#include "shell/PagesVente.h"
#include "support/qt/SupportQt.h"
#include "support/MontantPaiement.h"

namespace {

class EcrituresVente : public TestComptabilite {};

TEST_F(EcrituresVente, LesLignesDeLaPageSontLesEcrituresDeLaVente) {
  TKOVABase& b = B();
  b.ReleveTVA = 0;
  THote* hote = b.TableHote->CreerHote("Vidal", "", 0);
  TVente* v = b.TableVente->CreerVente(hote->Id, b.PremierJour() + 10, 0);
  ASSERT_NE(v, nullptr);
  // A meal of 100,00, paid 40,00 in cash.
  TRepas* menu = b.TableRepas->NouveauRepas();
  ASSERT_NE(menu, nullptr);
  menu->TarifDuJour(b.PremierJour())->Composants().front()->SetMontant(10000);
  ASSERT_NE(b.TableRelationFactureRepas->AjouterQuantiteLigne(v->Facture()->Id, menu->Id, b.PremierJour() + 10, 1),
            nullptr);
  std::unique_ptr<TPaiement> p = b.TablePaiement->NouveauPaiement(v);
  EXPECT_TRUE(EnregistrerMontant(*p, 4000));
  p->SetNaturePaiement(b.TableNaturePaiement->NatureParNom(CP("Espèce")));
  ASSERT_NE(b.TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id), nullptr);

  TTableAffEcritureVente t;
  t.BaseEcritures = &b;
  t.SetVente(v);
  struct TRangee {
    int Genre;
    std::string Journal, Compte, Debit, Credit;
    bool operator==(const TRangee&) const = default;
  };
  std::vector<TRangee> rangees;
  for (int i = 0; i < t.Nombre(); ++i) {
    const TAffEcritureVente* l = t.Ligne(i);
    rangees.push_back({l->Ligne.Genre, l->NomJournal(), l->NumeroCompte(), l->TexteDebit(), l->TexteCredit()});
  }
  ASSERT_EQ(rangees.size(), 13u);
  EXPECT_EQ(rangees[0], (TRangee{TEcritureGeneree::GenreEntete, "Caisse", "", "-", "-"}));
  EXPECT_EQ(rangees[1], (TRangee{TEcritureGeneree::GenreCompte, "Caisse", "53", "40,00", "-"}));
  EXPECT_EQ(rangees[2], (TRangee{TEcritureGeneree::GenreCompte, "Caisse", "411", "-", "40,00"}));
  EXPECT_EQ(rangees[3], (TRangee{TEcritureGeneree::GenreSousTotal, "", "", "40,00", "40,00"}));
  EXPECT_EQ(rangees[4].Journal, "Ventes");
  EXPECT_EQ(rangees[9], (TRangee{TEcritureGeneree::GenreCompte, "Opérations diverses", "4131", "60,00", "-"}));
  EXPECT_EQ(rangees[10], (TRangee{TEcritureGeneree::GenreCompte, "Opérations diverses", "411", "-", "60,00"}));
  EXPECT_EQ(rangees[12].Genre, TEcritureGeneree::GenreTotal);
  EXPECT_EQ(rangees[12].Debit, "200,00");
}

// A sale at two rates, whose rates share their general VAT account: each
// journal of the page shows one row per rate on that account, with its
// rate, each the very posting the books make (the invoice's VAT at that
// rate in the sales journal, the payment's share of it moved out in the
// miscellaneous operations), never the rates added on one row.
TEST_F(EcrituresVente, UneLigneParTauxDeTVAChacuneSaPassation) {
  TBaseEssai b;
  TVente* v = VenteDeuxTaux(b, b->PremierJour() + 40);
  ASSERT_NE(v, nullptr);
  const std::vector<TTauxFacture> taux = v->Facture()->TVAParTaux().Client;
  ASSERT_EQ(taux.size(), 2u);

  using TRangTVA = std::tuple<std::string, std::string, std::string, std::string, std::string>;
  auto texte = [](int32_t Montant) { return TAffEcritureVente::TexteMontant(Montant); };
  std::vector<TRangTVA> attendu, rangs;
  for (const TPassation& p : PostesVente(*b, *v))
    if (p.TVA && p.Compte)
      attendu.emplace_back(p.Journal ? p.Journal->Code : std::string(), p.Compte->Numero, TexteTauxPoste(p.TVA),
                           texte(p.AuCredit ? 0 : p.Montant), texte(p.AuCredit ? p.Montant : 0));
  // The invoice's VAT at each rate, and the payment's share of it moved
  // out of the general account (into the rate's own account, which is the
  // rate's alone).
  ASSERT_EQ(attendu.size(), 4u);

  TTableAffEcritureVente t;
  t.BaseEcritures = &*b;
  t.SetVente(v);
  std::vector<std::pair<std::string, std::string>> ventes, facture;
  for (const TTauxFacture& f : taux) facture.emplace_back(FormaterMontant(f.Taux) + "%", texte(static_cast<int32_t>(f.TVA)));
  for (int i = 0; i < t.Nombre(); ++i) {
    const TAffEcritureVente* l = t.Ligne(i);
    if (l->Ligne.Genre != TEcritureGeneree::GenreCompte || l->TexteTVA().empty()) continue;
    rangs.emplace_back(l->CodeJournal(), l->NumeroCompte(), l->TexteTVA(), l->TexteDebit(), l->TexteCredit());
    if (l->Ligne.IdJournal == b->TableJournaux->JournalVentes()->Id) ventes.emplace_back(l->TexteTVA(), l->TexteCredit());
  }
  std::sort(attendu.begin(), attendu.end());
  std::sort(rangs.begin(), rangs.end());
  EXPECT_EQ(rangs, attendu);
  std::sort(ventes.begin(), ventes.end());
  std::sort(facture.begin(), facture.end());
  EXPECT_EQ(ventes, facture);
  // Every journal still balances, and the grand total is the model's.
  for (int i = 0; i < t.Nombre(); ++i)
    if (const TAffEcritureVente* l = t.Ligne(i); l->Ligne.Genre >= TEcritureGeneree::GenreSousTotal) {
      SCOPED_TRACE(i);
      EXPECT_EQ(l->Ligne.Debit, l->Ligne.Credit);
    }
}

// A meal without revenue account: its amount is not lost. The page shows it
// on a row without account, labelled "compte manquant" and painted in red,
// and each journal's debit and credit still agree.
TEST_F(EcrituresVente, UnMontantSansCompteResteSurLaPageEnRouge) {
  TKOVABase& b = B();
  b.ReleveTVA = 0;
  THote* hote = b.TableHote->CreerHote("Vidal", "", 0);
  TVente* v = b.TableVente->CreerVente(hote->Id, b.PremierJour() + 10, 0);
  ASSERT_NE(v, nullptr);
  TRepas* menu = b.TableRepas->NouveauRepas();
  ASSERT_NE(menu, nullptr);
  TTarifCompose* tarif = menu->TarifDuJour(b.PremierJour());
  TComposantTarif* composant = tarif->Composants().front();
  composant->SetMontant(10000);
  composant->SetIdCompte(0);
  ASSERT_NE(b.TableRelationFactureRepas->AjouterQuantiteLigne(v->Facture()->Id, menu->Id, b.PremierJour() + 10, 1),
            nullptr);

  auto panneau = std::make_unique<QWidget>();
  panneau->resize(900, 480);
  struct TPageLiberee {
    ~TPageLiberee() {
      TFicheSelectionSejourComptabilite::Liberer();
      PagesVente() = TPagesVente{};
    }
  } liberee;
  InstallerPageComptabilite(PagesVente());
  TFicheSelectionSejourComptabilite::Ancrer(panneau.get());
  TFicheSelectionSejourComptabilite* p = TFicheSelectionSejourComptabilite::Instance();
  panneau->show();
  p->SetVente(v);

  int manquante = -1;
  for (int i = 0; i < p->Ecritures.Nombre(); ++i) {
    const TAffEcritureVente* l = p->Ecritures.Ligne(i);
    SCOPED_TRACE(i);
    if (l->Ligne.Genre == TEcritureGeneree::GenreSousTotal || l->Ligne.Genre == TEcritureGeneree::GenreTotal) {
      EXPECT_EQ(l->Ligne.Debit, l->Ligne.Credit);
    }
    if (!l->CompteManquant()) continue;
    EXPECT_EQ(manquante, -1);
    manquante = i;
    EXPECT_EQ(l->NumeroCompte(), "");
    EXPECT_EQ(l->LibelleCompte(), "compte manquant");
    EXPECT_EQ(l->NomJournal(), "Ventes");
    EXPECT_EQ(l->TexteDebit(), "-");
    EXPECT_EQ(l->TexteCredit(), "100,00");
  }
  ASSERT_GE(manquante, 1);
  // The customer's debit just above it, in black.
  const TAffEcritureVente* client = p->Ecritures.Ligne(manquante - 1);
  ASSERT_FALSE(client->CompteManquant());
  EXPECT_EQ(client->NumeroCompte(), "411");
  EXPECT_EQ(client->TexteDebit(), "100,00");

  TKOVAListe& grille = *p->ListeMouvement;
  const QImage image = Rendu(grille);
  auto rouges = [&](int Ligne, int Colonne) {
    const QRect r = grille.RectangleCellule({Colonne, Ligne + grille.NombreLignesFixes()});
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
      }
    return n;
  };
  for (int colonne : {TFicheSelectionSejourComptabilite::ColLibelle, TFicheSelectionSejourComptabilite::ColCredit}) {
    SCOPED_TRACE(colonne);
    EXPECT_GT(rouges(manquante, colonne), 0);
    EXPECT_EQ(rouges(manquante - 1, colonne), 0);
  }
}

}  // namespace
