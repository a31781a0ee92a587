// The commissions the books charge: a gift-box voucher's when it is
// reimbursed, a sales partner's on a sale the house collects whole, and
// the fee the bank keeps of a card payment; each partner's account nets 0
// once the partner is settled, the bank account moves by what its
// statements credit, and no posting is of 0. A file whose chart lacks the
// charge accounts gets them the first time the books need them.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CoffretCadeau.h"
#include "model/Commission.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Rubrique.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "model/livres/SoldesExercice.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

// The postings of a fiscal year: each account's balance (debit - credit)
// by number, each piece's, and the postings of 0.
class TRecepteurSoldes : public TRecepteurPiece {
public:
  std::map<std::string, int64_t> Comptes;
  std::map<std::pair<TJour, int32_t>, int64_t> Pieces;
  int Nuls = 0;
  void Passer(const TPassation& P) override {
    const int64_t m = P.AuCredit ? -int64_t{P.Montant} : P.Montant;
    Comptes[P.Compte ? P.Compte->Numero : std::string("?")] += m;
    Pieces[{FDate, FVente ? FVente->Id : 0}] += m;
    if (P.Montant == 0) ++Nuls;
  }
};

class CommissionsLivres : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  // A family's two nights from 1 December 2026 (three adults and a child,
  // one extra bed a night, 10,00 off the extra beds): 190,00 of nights at
  // 20 % and 20,00 of extra beds at 10 %.
  static TVente* VenteFamille(TBaseEssai& B) {
    THebergement* h = B.Hebergement("Chambre 1");
    h->Capacite = 6;
    B.TarifNuit(h, 2, B->PremierJour(), 8000);
    B.TarifNuit(h, 3, B->PremierJour(), 9500);
    B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
    TSejour* s = B.Reservation(h, Jour(2026, 12, 1), 2);
    B.Personnes(s, 3, 1);
    s->FixerMontantRemiseLitSupp(1000);
    EXPECT_EQ(s->Vente()->TotalDu(), 21000);
    return s->Vente();
  }

  // A sale of two nights at 100,00 from that day, 80,00 of it paid with a
  // gift-box voucher (8,00 of commission).
  static void VenteAvecBon(TBaseEssai& B, TJour Le, TVente*& V, TRelationFactureCoffret*& Bon) {
    THebergement* h = B.Hebergement("Chambre 1");
    B.TarifNuit(h, 2, B->PremierJour(), 10000);
    V = B.Vente(Le);
    ASSERT_NE(B.Sejour(V, h, Le, 2), nullptr);
    Bon = AjouterBonCoffret(*B, V, 8000, 800);
    ASSERT_NE(Bon, nullptr);
  }

  static TPaiement* Payer(TBaseEssai& B, TVente* V, int32_t Montant, const char* Moyen) {
    std::unique_ptr<TPaiement> p = B->TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetHote(V->Hote());
    p->SetNaturePaiement(B->TableNaturePaiement->NatureParNom(CP(Moyen)));
    TPaiement* r = B->TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }

  static TRecepteurSoldes Soldes(TKOVABase& B, int Annee) {
    TRecepteurSoldes r;
    TPassationExercice(B, r).PasserExercice(B.TableExercice->ChercherParDate(Jour(Annee, 1, 1)));
    return r;
  }

  TFicheMereEssai Fiche;
};

}  // namespace

// Each case on the family's sale of 210,00: who keeps what, and where the
// partner's account, the charge accounts and the bank account end the
// year. The bank account ends where the statements bring it.
TEST_F(CommissionsLivres, ChaqueCommissionEstUneChargeEtLeCompteDuPartenaireSeSolde) {
  enum TCas { Coffret, NonPrepaye, NonPrepayeNonRegle, Prepaye, Carte, SansPart };
  const struct {
    const char* Nom;
    TCas Cas;
    int64_t Partenaire, Commissions, Frais, Banque;
  } Cas[] = {
      // A voucher of 100,00 whose seller keeps 15,00, reimbursed: the bank
      // gets 85,00.
      {"bon coffret rembourse", Coffret, 0, 1500, 0, 8500},
      // An agency keeping 20 % of the nights (38,00) and 15 % of the extra
      // beds (4,50 of their 30,00, as on a sale it collects); the house
      // pays it.
      {"vente non prepayee, reglee", NonPrepaye, 0, 4250, 0, -4250},
      {"vente non prepayee, pas encore reglee", NonPrepayeNonRegle, -4250, 4250, 0, 0},
      // Prepaid: the agency collects, keeps its share and pays the rest
      // (152,00 of nights and 25,50 of the 30,00 of extra beds): no charge
      // for the house.
      {"vente prepayee, reglee", Prepaye, 0, 0, 0, 17750},
      // A card whose bank credits 97 % of each payment: 6,30 kept of 210,00.
      {"carte avec commission", Carte, 0, 0, 630, 20370},
      // A partner that keeps nothing of this sale: no line at all for it.
      {"partenaire sans part", SansPart, 0, 0, 0, 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseEssai b;
    TVente* v = VenteFamille(b);
    const TCompteBancaire* banque = b->TableCompteBancaire->CompteBancaireParDefaut();
    ASSERT_NE(banque, nullptr);
    std::string partenaire;
    if (C.Cas == Coffret) {
      TRelationFactureCoffret* bon = AjouterBonCoffret(*b, v, 10000, 1500);
      ASSERT_NE(bon, nullptr);
      ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(bon));
      partenaire = bon->ComptePartenaire()->Numero;
    } else if (C.Cas == Carte) {
      const TNaturePaiement* carte = b->TableNaturePaiement->NatureParNom(CP("Carte de crédit"));
      ASSERT_NE(b->TableCommissionNature->AjouterValeurDatee(carte->Id, b->PremierJour(), 0, 97), nullptr);
      ASSERT_EQ(Payer(b, v, 21000, "Carte de crédit")->MontantEncaisse(), 20370);
    } else {
      const bool prepaye = C.Cas == Prepaye;
      TRelationVentePartenaire* r =
          b.Partenaire(v, "Agence", C.Cas == SansPart ? -1 : 2000, C.Cas == SansPart ? -1 : 1500, prepaye, banque);
      ASSERT_NE(r, nullptr);
      partenaire = r->ComptePartenaire()->Numero;
      EXPECT_EQ(TPassationExercice::CommissionPartenaire(*v), prepaye || C.Cas == SansPart ? 0 : 4250);
      if (C.Cas != NonPrepayeNonRegle) {
        ASSERT_TRUE(b->TableRelationVentePartenaire->FixerDateReglement(r, Jour(2026, 12, 10)));
      }
    }
    TRecepteurSoldes s = Soldes(*b, 2026);
    if (!partenaire.empty()) {
      EXPECT_EQ(s.Comptes[partenaire], C.Partenaire);
    }
    EXPECT_EQ(s.Comptes[TTableCompte::NumeroCompteCommissions], C.Commissions);
    EXPECT_EQ(s.Comptes[TTableCompte::NumeroCompteFraisBancaires], C.Frais);
    EXPECT_EQ(s.Comptes[banque->Compte()->Numero], C.Banque);
    EXPECT_EQ(s.Nuls, 0);
    for (const auto& [piece, solde] : s.Pieces) EXPECT_EQ(solde, 0) << DateCourte(piece.first);
    // What the year's bank statements credit and debit.
    const TReleveBancaire* janvier = b->TableReleveBancaire->ReleveDeLaDate(Jour(2027, 1, 15), banque);
    EXPECT_EQ(b->TableReleveBancaire->SoldeDebutReleve(janvier), C.Banque);
  }
}

// A new base links the charges under "Autres charges externes"; a file
// made before them gets each account the first time the books need it,
// linked there unless a link takes it already.
TEST_F(CommissionsLivres, UnFichierAnterieurRecoitLesComptesAuPremierBesoin) {
  {
    TBaseEssai b;
    for (const char* n : {TTableCompte::NumeroCompteCommissions, TTableCompte::NumeroCompteFraisBancaires}) {
      SCOPED_TRACE(n);
      const TCompte* c = b->TableCompte->ChercherParNumero(n);
      ASSERT_NE(c, nullptr);
      const TCompte* groupe = b->TableCompte->ChercherParNumero("62");
      ASSERT_NE(groupe, nullptr);
      EXPECT_NE(b->TableRelationCompteResultat->ChercherLien(TTableRelationCompteResultat::RubriqueServicesExterieurs,
                                                              groupe->Id),
                nullptr);
      EXPECT_EQ(c->PrefixeNumerique().rfind("62", 0), 0u);
    }
  }
  const struct {
    const char* Nom;
    const char* Lien;  // a link the file keeps on that account, or none
    bool Lie;
  } Cas[] = {
      {"aucun lien", nullptr, true},
      {"un lien sur 6", "6", false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseEssai b;
    TTableCompte& comptes = *b->TableCompte;
    for (const char* n : {"62", "622", "6222", "627"}) {
      TCompte* c = comptes.ChercherParNumero(n);
      for (int i = b->TableRelationCompteResultat->Nombre() - 1; i >= 0; --i) {
        auto* l = static_cast<TRelationCompteRubrique*>(b->TableRelationCompteResultat->Articles[size_t(i)]);
        if (l->IdCompte == c->Id) b->TableRelationCompteResultat->SupprimerLien(l);
      }
      ASSERT_TRUE(comptes.SupprimerCompte(c));
    }
    if (C.Lien) {
      TCompte* c = comptes.AjouterCompteDeClasse(b->TableClasseCompte->ChercherParIndice(5));
      ASSERT_NE(c, nullptr);
      ASSERT_NE(b->TableRelationCompteResultat->AjouterLien(12, c->Id), nullptr);
    }
    TVente* v = VenteFamille(b);
    TRelationFactureCoffret* bon = AjouterBonCoffret(*b, v, 10000, 1500);
    ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(bon));
    const int comptesAvant = comptes.Nombre();
    // Nothing needs the bank fees: that account is not made.
    TRecepteurSoldes s = Soldes(*b, 2026);
    EXPECT_EQ(s.Comptes["6222"], 1500);
    EXPECT_EQ(comptes.Nombre(), comptesAvant + 1);
    EXPECT_EQ(comptes.ChercherParNumero("627"), nullptr);
    const TCompte* c = comptes.ChercherParNumero("6222");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Libelle, CP("Commissions et courtages sur ventes"));
    EXPECT_EQ(b->TableRelationCompteResultat->ChercherLien(TTableRelationCompteResultat::RubriqueServicesExterieurs,
                                                           c->Id) != nullptr,
              C.Lie);
    // Made once.
    Soldes(*b, 2026);
    EXPECT_EQ(comptes.Nombre(), comptesAvant + 1);
  }
}

// A voucher reimbursed, and a partner settled, on the fiscal year's last
// day or on the next year's first are pieces of that day's year: its books
// hold them (the bank, the commission) and the other year's none of them;
// over the two years the partner's account is settled.
TEST_F(CommissionsLivres, LePremierEtLeDernierJourDeLExerciceEnSont) {
  const struct {
    const char* Nom;
    bool Coffret;
    TJour Le;
  } Cas[] = {
      {"bon coffret rembourse le 31 decembre", true, Jour(2026, 12, 31)},
      {"bon coffret rembourse le 1er janvier", true, Jour(2027, 1, 1)},
      {"partenaire regle le 31 decembre", false, Jour(2026, 12, 31)},
      {"partenaire regle le 1er janvier", false, Jour(2027, 1, 1)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    FixerHorloge(Jour(2026, 12, 4) + EncoderHeure(10, 0));
    TBaseEssai b;
    b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
    const TExercice* e = b->TableExercice->ChercherParDate(C.Le);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->Debut == C.Le || e->Fin == C.Le);
    TVente* v = VenteFamille(b);
    const TCompteBancaire* banque = b->TableCompteBancaire->CompteBancaireParDefaut();
    ASSERT_NE(banque, nullptr);
    std::string partenaire;
    int64_t verse = 0, commission = 0;
    if (C.Coffret) {
      FixerHorloge(C.Le + EncoderHeure(18, 0));
      TRelationFactureCoffret* bon = AjouterBonCoffret(*b, v, 10000, 1500);
      ASSERT_NE(bon, nullptr);
      ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(bon));
      ASSERT_EQ(TPassationExercice::DateCoffret(*bon), C.Le);
      partenaire = bon->ComptePartenaire()->Numero;
      verse = 8500;
      commission = 1500;
    } else {
      TRelationVentePartenaire* r = b.Partenaire(v, "Agence", 2000, 1500, true, banque);
      ASSERT_NE(r, nullptr);
      ASSERT_TRUE(b->TableRelationVentePartenaire->FixerDateReglement(r, C.Le));
      partenaire = r->ComptePartenaire()->Numero;
      verse = 17750;
    }
    // Each year's own postings: the bank and the commission in the day's
    // year alone, the partner's account settled over the two.
    std::map<std::string, int64_t> deux;
    for (const int a : {2026, 2027}) {
      SCOPED_TRACE(a);
      TRecepteurSoldes r;
      r.AvecReouverture = false;
      TPassationExercice(*b, r).PasserExercice(b->TableExercice->ChercherParDate(Jour(a, 1, 1)));
      const bool du = a == AnneeDe(C.Le);
      EXPECT_EQ(r.Pieces.count({C.Le, v->Id}), du ? 1u : 0u);
      EXPECT_EQ(r.Comptes[banque->Compte()->Numero], du ? verse : 0);
      EXPECT_EQ(r.Comptes[TTableCompte::NumeroCompteCommissions], du ? commission : 0);
      for (const auto& [numero, solde] : r.Comptes) deux[numero] += solde;
    }
    EXPECT_EQ(deux[partenaire], 0);
    // A cash payment, the years' ends kept, then the payment's change marks
    // the sale: its pieces posted again into the kept ends leave the bank
    // where the books put it.
    TPaiement* p = Payer(b, v, 1000, "Espèce");
    ASSERT_NE(b->SoldesExercices().Soldes(b->TableExercice->ChercherParDate(Jour(2027, 12, 31))), nullptr);
    EXPECT_TRUE(EnregistrerMontant(*p, 1500));
    ASSERT_TRUE(b->SoldesExercices().EstGarde(e));
    // Read without the checking mode, which would stop the program on a
    // difference.
    const bool verification = VerificationPrix();
    SetVerificationPrix(false);
    const TSoldesExercice* garde = b->SoldesExercices().Soldes(e);
    const TSommesCompte* s = garde ? garde->Sommes(banque->Compte()->Id) : nullptr;
    EXPECT_EQ(s ? s->Debit - s->Credit : 0, verse);
    EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
    SetVerificationPrix(verification);
  }
}

// A voucher bought in December for a sale of 25 January, reimbursed later:
// the guest's credit and the voucher's VAT share are one piece on one day,
// the reimbursement's (the sale's when reimbursed before the sale), and the
// VAT statement of that day's quarter declares it; nothing of the sale is
// booked in the year before. A payment of that day settles before the
// voucher, whichever of the two was made first.
TEST_F(CommissionsLivres, UnBonCoffretEtSaTVAPassentLeJourDuCreditDuClient) {
  const TJour jourVente = Jour(2027, 1, 25);
  // The sale's VAT is 33,33 on 200,00. Alone, the voucher of 80,00 moves
  // Round(13,332) = 13,33 of it. A payment of 5,00 on the voucher's day,
  // made before or after it, counts first: it moves Round(0,83325) = 0,83,
  // the voucher what 85,00 reach, Round(14,16525) = 14,17, less 0,83.
  const struct {
    const char* Nom;
    TJour Remboursement, Attendu;
    int32_t Paiement;    // paid on the reimbursement's day, 0 for none
    bool PaiementAvant;  // paid before the voucher is reimbursed
    int32_t TVABon;
  } Cas[] = {
      {"rembourse en fevrier", Jour(2027, 2, 10), Jour(2027, 2, 10), 0, false, 1333},
      {"rembourse avant le jour de la vente", Jour(2027, 1, 7), jourVente, 0, false, 1333},
      {"rembourse au trimestre suivant", Jour(2027, 4, 2), Jour(2027, 4, 2), 0, false, 1333},
      {"un paiement du jour fait avant le remboursement", Jour(2027, 2, 10), Jour(2027, 2, 10), 500, true, 1334},
      {"un paiement du jour fait apres le remboursement", Jour(2027, 2, 10), Jour(2027, 2, 10), 500, false, 1334},
  };
  // The voucher's postings: each day's, by account, debit - credit.
  struct TRecepteurBon : TRecepteurPiece {
    const TKOVAArticle* Bon = nullptr;
    std::map<TJour, std::map<std::string, int64_t>> Jours;
    int Pieces = 0;
    void OuvrirVente(TVente& V, TJour Date) override {
      TRecepteurPiece::OuvrirVente(V, Date);
      Ouverte = false;
    }
    void Passer(const TPassation& P) override {
      if (P.Document != Bon) return;
      if (!Ouverte) ++Pieces;
      Ouverte = true;
      Jours[FDate][P.Compte ? P.Compte->Numero : "?"] += P.AuCredit ? -int64_t{P.Montant} : P.Montant;
    }
    bool Ouverte = false;
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    FixerHorloge(Jour(2026, 12, 4) + EncoderHeure(10, 0));
    TBaseEssai b;
    b->ReleveTVA = 1;
    b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
    ASSERT_NE(b->TableExercice->ChercherParDate(Jour(2026, 12, 4)), b->TableExercice->ChercherParDate(jourVente));
    TVente* v = nullptr;
    TRelationFactureCoffret* bon = nullptr;
    ASSERT_NO_FATAL_FAILURE(VenteAvecBon(b, jourVente, v, bon));
    FixerHorloge(C.Remboursement + EncoderHeure(10, 0));
    if (C.Paiement && C.PaiementAvant) Payer(b, v, C.Paiement, "Espèce");
    ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(bon));
    if (C.Paiement && !C.PaiementAvant) Payer(b, v, C.Paiement, "Espèce");
    EXPECT_EQ(TPassationExercice::DateCoffret(*bon), C.Attendu);

    TRecepteurBon r;
    r.Bon = bon;
    for (int i = 0; i < b->TableExercice->Nombre(); ++i)
      TPassationExercice(*b, r).PasserExercice(b->TableExercice->ExerciceTrie(i));
    ASSERT_EQ(r.Jours.size(), 1u);
    EXPECT_EQ(r.Pieces, 1);
    const auto& [jour, comptes] = *r.Jours.begin();
    EXPECT_EQ(jour, C.Attendu);
    EXPECT_EQ(comptes.at(v->Compte()->Numero), -8000);
    int64_t tva = 0;
    for (const auto& [numero, solde] : comptes)
      if (numero.rfind("4457", 0) == 0) tva -= solde;
    EXPECT_EQ(tva, C.TVABon);
    EXPECT_EQ(comptes.at("445"), tva);

    // Declared in the statement of that day's quarter, that VAT.
    TReleveTVA* releve = b->TableReleveTVA->ReleveDeLaDate(C.Attendu);
    ASSERT_NE(releve, nullptr);
    EXPECT_EQ(bon->IdReleveTVA, releve->Id);
    TTableGroupeTVA groupes(b.Base.get());
    releve->CalculerGroupesTVA(groupes);
    EXPECT_TRUE(std::any_of(groupes.Articles.begin(), groupes.Articles.end(), [&](const TKOVAArticle* a) {
      return static_cast<const TGroupeTVA*>(a)->IdRelationCoffret == bon->Id;
    }));
    int64_t declare = 0;
    for (const TPartTVA& p : PartsTVAReglement(*v, *bon)) declare += p.TVA;
    EXPECT_EQ(declare, tva);
  }
}

// Older files filed a voucher in the VAT statement of the day it was used
// (here 4 December 2026), though the books post its VAT on its sale's day
// (25 January 2027) or its reimbursement's. Read again, such a voucher is
// in the statement of the day the books post it, which declares its VAT
// and the December one no longer; one filed by hand in another statement
// stays there.
TEST_F(CommissionsLivres, UnBonDUnAncienFichierPasseAuReleveDuJourOuSaTVAEstPassee) {
  const TJour jourVente = Jour(2027, 1, 25), jourUtilise = Jour(2026, 12, 4);
  const struct {
    const char* Nom;
    TJour Remboursement;  // 0: not reimbursed
    TJour Classe;         // the day of the statement stored in the file
    TJour Attendu;        // the day of its statement once read
  } Cas[] = {
      {"non rembourse", 0, jourUtilise, jourVente},
      {"rembourse en avril", Jour(2027, 4, 2), jourUtilise, Jour(2027, 4, 2)},
      {"classe a la main", 0, Jour(2027, 7, 1), Jour(2027, 7, 1)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    FixerHorloge(jourUtilise + EncoderHeure(10, 0));
    TBaseEssai b;
    b->ReleveTVA = 1;
    b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
    TVente* v = nullptr;
    TRelationFactureCoffret* bon = nullptr;
    ASSERT_NO_FATAL_FAILURE(VenteAvecBon(b, jourVente, v, bon));
    if (C.Remboursement) {
      FixerHorloge(C.Remboursement + EncoderHeure(10, 0));
      ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(bon));
    }
    // The voucher as an older file holds it.
    ASSERT_TRUE(b->TableRelationFactureCoffret->FixerReleveTVA(bon, b->TableReleveTVA->ReleveDeLaDate(C.Classe)));
    const int32_t id = bon->Id;
    const std::string chemin = Dossier + "Ancien.kov";
    ASSERT_TRUE(b->Enregistrer(chemin));

    TKOVABase r;
    ASSERT_TRUE(r.Ouvrir(chemin));
    const TRelationFactureCoffret* lu = r.TableRelationFactureCoffret->RelationParId(id);
    ASSERT_NE(lu, nullptr);
    const TVente* vente = r.TableVente->VenteParId(lu->IdVente);
    ASSERT_NE(vente, nullptr);
    int64_t tva = 0;
    for (const TPartTVA& p : PartsTVAReglement(*vente, *lu)) tva += p.TVA;
    ASSERT_GT(tva, 0);
    // What each statement declares of the voucher.
    auto declare = [&](TJour Jour) {
      TReleveTVA* releve = r.TableReleveTVA->ChercherParDate(Jour);
      if (!releve) return false;
      TTableGroupeTVA groupes(&r);
      releve->CalculerGroupesTVA(groupes);
      return std::any_of(groupes.Articles.begin(), groupes.Articles.end(), [&](const TKOVAArticle* a) {
        return static_cast<const TGroupeTVA*>(a)->IdRelationCoffret == id;
      });
    };
    const TReleveTVA* attendu = r.TableReleveTVA->ChercherParDate(C.Attendu);
    ASSERT_NE(attendu, nullptr);
    EXPECT_EQ(lu->IdReleveTVA, attendu->Id);
    EXPECT_TRUE(declare(C.Attendu));
    EXPECT_FALSE(declare(jourUtilise));
  }
}
