// The "..." buttons of the sales forms that open the reference-list editor
// to choose a row: the form takes the row only on "Valider". A row clicked
// and renamed in the list (the list changed, its choice moved), then
// "Annuler", Esc or the close box: the form keeps its value and reports no
// change, even when another screen had left another row chosen.
#include <QTest>
#include <functional>
#include <memory>

#include "../shell/SortiesListe.h"
#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Hebergement.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Ressource.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/partenaires/ContactPartenaire.h"
#include "sales/reglement/SaisiePaiement.h"
#include "sales/taxe/SaisieTaxeSejour.h"
#include "shell/ListeReference.h"
#include "support/BaseReglement.h"

namespace {

// Runs each form that has a "..." button through each way out of the reference list. For every
// pair the test opens a fresh form, notes its value, leaves another row chosen in the stored
// table, clicks the button, and has a prepared callback pick a row in the list and leave it. The
// value is then read again through the TForme, which hides the differences between the forms. The
// fixture supplies the sample base and points Acces.Base at it.
class ChoixParListe : public TestSaisie {
protected:
  std::unique_ptr<TBaseReglement> B;

  void SetUp() override {
    TestSaisie::SetUp();
    B = std::make_unique<TBaseReglement>();
    Acces.Base = &B->Base();
  }
  // Acces.Base points into B, so it is cleared before B is freed.
  void TearDown() override {
    Acces.Base = nullptr;
    TestSaisie::TearDown();
    B.reset();
  }
};

// A form shown, its "..." button, its value (an Id) and how many changes it
// reported.
struct TForme {
  // Owns the form. Bouton points into it and Valeur may read from it, so neither may be used once
  // it is gone.
  std::unique_ptr<QWidget> Fenetre;
  TKOVASpeedButton* Bouton = nullptr;
  std::function<int32_t()> Valeur;
  // Shared because the form's callback keeps its own copy of the pointer: the count stays valid
  // while the TForme is moved out of the function that builds it.
  std::shared_ptr<int> Signaux = std::make_shared<int>(0);
};

}  // namespace

TEST_F(ChoixParListe, SeulValiderChangeLeChampDuFormulaire) {
  TKOVABase& Base = B->Base();
  // Rows enough for a choice besides the form's and another screen's.
  for (const char* Numero : {"2", "3"})
    ASSERT_TRUE(Base.TableCompteBancaire->ChangerNumero(Base.TableCompteBancaire->AjouterCompteBancaire(), Numero));
  ASSERT_TRUE(Base.TablePartenaireRMS->AjouterPartenaire("Portail A"));
  TPartenaire* Partenaire = Base.TablePartenaireRMS->PartenaireParNom(0);
  ASSERT_NE(Partenaire, nullptr);
  TCompte* Collecte = Base.TableCompte->ChercherParNumero("4471");
  ASSERT_NE(Collecte, nullptr);
  ASSERT_NE(B->Unite, nullptr);
  // Gives the unit a kind to start from, since the loop below requires a non-zero value before the
  // list opens.
  B->Unite->SetGenre(Base.TableGenreHebergement->GenreSelonIndex(0));

  // Returns a function that builds a new payment form at each call. The button is given as a
  // pointer to member, so one helper serves the means, the account and both statements.
  const auto Paiement = [this](TKOVASpeedButton* TFicheSaisiePaiement::*Bouton,
                               std::function<int32_t(const TFicheSaisiePaiement&)> Valeur) {
    return [this, Bouton, Valeur] {
      auto F = std::make_unique<TFicheSaisiePaiement>();
      F->SetVente(B->Vente);
      TForme R;
      R.Bouton = F.get()->*Bouton;
      // Taken before the form is moved into R. Moving a unique_ptr leaves the object where it is,
      // so D stays valid.
      const TFicheSaisiePaiement* D = F.get();
      R.Valeur = [D, Valeur] { return Valeur(*D); };
      R.Fenetre = std::move(F);
      return R;
    };
  };
  // Same idea for the partner's contact frame, but the value is read from the partner itself,
  // which all passes share.
  const auto Contact = [Partenaire](TKOVASpeedButton* TFrameContactPartenaire::*Bouton, int32_t TPartenaire::*Champ) {
    return [Partenaire, Bouton, Champ] {
      auto F = std::make_unique<TFrameContactPartenaire>();
      F->SetPartenaire(Partenaire);
      TForme R;
      R.Bouton = F.get()->*Bouton;
      R.Valeur = [Partenaire, Champ] { return Partenaire->*Champ; };
      R.Fenetre = std::move(F);
      return R;
    };
  };
  // Genre tells which stored table gets another row chosen, and Ouvrir builds the form for one
  // pass.
  const struct {
    const char* Quoi;
    uint8_t Genre;
    std::function<TForme()> Ouvrir;
  } Cas[] = {
      {"the unit's kind", GenreGenresHebergement,
       [this] {
         auto F = std::make_unique<TFicheSaisieHebergementLibelle>();
         F->SetHebergement(B->Unite, B->Unite->Nom);
         TForme R;
         // Hooked after SetHebergement, so anything reported while the unit is loaded is not
         // counted.
         F->SurModification = [S = R.Signaux](QObject*) { ++*S; };
         R.Bouton = F->BtnGenre;
         THebergement* H = B->Unite;
         R.Valeur = [H] { return H->IdGenre; };
         R.Fenetre = std::move(F);
         return R;
       }},
      {"the payment's means", GenreNatures,
       Paiement(&TFicheSaisiePaiement::BtnNature,
                [](const TFicheSaisiePaiement& D) { return D.Nature() ? D.Nature()->Id : 0; })},
      {"the payment's bank account", GenreComptesBancaires,
       Paiement(&TFicheSaisiePaiement::BtnCompteBQ,
                [](const TFicheSaisiePaiement& D) { return D.CompteBancaire ? D.CompteBancaire->Id : 0; })},
      {"the payment's bank statement", GenreRelevesBancaires,
       Paiement(&TFicheSaisiePaiement::BtnReleveBancaire,
                [](const TFicheSaisiePaiement& D) { return D.ReleveBancaire ? D.ReleveBancaire->Id : 0; })},
      {"the payment's VAT statement", GenreRelevesTVA,
       Paiement(&TFicheSaisiePaiement::BtnReleveTVA,
                [](const TFicheSaisiePaiement& D) { return D.ReleveTVA ? D.ReleveTVA->Id : 0; })},
      {"the partner's means of payment", GenreNatures,
       Contact(&TFrameContactPartenaire::BtnGererNature, &TPartenaire::IdNatureRemboursement)},
      {"the partner's bank account", GenreComptesBancaires,
       Contact(&TFrameContactPartenaire::BtnGererCompteBancaire, &TPartenaire::IdCompteBancaire)},
      {"the tourist tax's collection account", GenreComptes,
       [Collecte, &Base] {
         // The list shows the class of the tax accounts.
         Base.TableClasseCompte->SelectionnerClasse(static_cast<uint8_t>(Collecte->IndiceClasse()));
         auto F = std::make_unique<TFrameSaisieCompteTaxeSejour>();
         F->RemplirCombos();
         // Set before Afficher, so the frame is displayed with this account already chosen.
         F->CompteCollecte = Collecte;
         F->Afficher();
         TForme R;
         R.Bouton = F->BtnCompteCLT;
         const TFrameSaisieCompteTaxeSejour* T = F.get();
         R.Valeur = [T] { return T->CompteCollecte ? T->CompteCollecte->Id : 0; };
         R.Fenetre = std::move(F);
         return R;
       }},
  };
  // Runs on across forms and exits, so each pass renames its row differently: "Autre 1", "Autre 2"
  // and so on.
  int n = 0;
  for (const auto& C : Cas) {
    for (const TSortieListeNommee& S : SortiesListe) {
      SCOPED_TRACE(testing::Message() << C.Quoi << ", " << S.Nom);
      TForme F = C.Ouvrir();
      F.Fenetre->show();
      QCoreApplication::processEvents();
      // Read again on each pass: a "Valider" pass changes the shared unit or partner, so the next
      // form can open on another value.
      const int32_t Avant = F.Valeur();
      ASSERT_NE(Avant, 0);
      // Another screen left another row chosen in the stored table.
      ChoisirAutreLigneStockee(C.Genre, Avant);
      int32_t Clique = 0;
      // Registered before the click that opens the list. It writes to Clique by reference, so it
      // has to run within this pass.
      QuandFenetre<TFicheListeArticle>([&](TFicheListeArticle* Liste) {
        Clique = ChoisirAutreLigneEtSortir(Liste, S.Sortie, "Autre " + std::to_string(++n), {Avant});
      });
      QTest::mouseClick(F.Bouton, Qt::LeftButton, Qt::NoModifier, F.Bouton->rect().center());
      QCoreApplication::processEvents();
      // Proves that the list opened and a row was picked. Without it, the checks for a cancelled
      // choice would also pass if the button did nothing.
      ASSERT_NE(Clique, 0);
      if (S.Sortie == TSortieListe::Valider) {
        EXPECT_EQ(F.Valeur(), Clique) << "Valider chooses the row";
      } else {
        EXPECT_EQ(F.Valeur(), Avant) << "the form keeps its value";
        EXPECT_EQ(*F.Signaux, 0) << "and reports no change";
      }
    }
  }
}
