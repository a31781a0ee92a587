// The two documents sent to partners: their grids and how each kind of
// line is printed.
#include <QString>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/CoffretCadeau.h"
#include "model/Partenaire.h"
#include "model/Vente.h"
#include "reports/Polices.h"
#include "reports/QRFactureCoffret.h"
#include "reports/QRFacturePartenaire.h"

namespace {

// What both layouts make: the partner's block, the column unit, and the
// grid of the detail band (a top line, a separator per column, the right
// edge, a bottom line and a label per column).
template <class R>
void CreerGrille(R& F) {
  F.Partenaire = std::make_unique<TQRPartenaire>(&F);
  F.LargeurColonne = F.BandeDetail.Largeur() / 12;
  F.InitialiserCadre(F.LigneHaut, qrsTop);
  for (auto*& s : F.Separateurs) F.InitialiserCadre(s, qrsLeft);
  F.InitialiserCadre(F.BordDroit, qrsRight);
  F.InitialiserCadre(F.LigneBas, qrsBottom);
  for (auto*& l : F.Labels) F.InitialiserLabel(l);
}

// The next line of the layout's table placed; none after the last.
template <class R>
void PlacerSuivante(R& F, bool& MoreData) {
  MoreData = F.NumeroLigne < F.Lignes->Nombre();
  if (!MoreData) return;
  F.Placer(*F.Lignes->Ligne(F.NumeroLigne));
  ++F.NumeroLigne;
}

void Montrer(TQRElement* E, bool Valeur) { E->Enabled = Valeur; }

constexpr double TailleLigne = 8;

void Ecrire(TQRLabel* L, const std::string& Texte, bool Gras, TAlignementTexte Alignement) {
  L->Caption = VersQString(Texte);
  L->Font.setPointSizeF(TailleLigne);
  L->Font.setBold(Gras);
  L->Alignment = Alignement;
}

// A text wider than its narrow column is printed smaller (down to 6 pt)
// rather than cut: a reference must print whole.
void Ajuster(TQRLabel* L) {
  for (double t = TailleLigne; t > 6 && LargeurTexte(L->Font, L->Caption) > L->Largeur; t -= 0.5)
    L->Font.setPointSizeF(t - 0.5);
}

constexpr int HautLabel = 2;

}  // namespace

// --- partner invoice -------------------------------------------------------------------------------

TQRFacturePRT::TQRFacturePRT() : Lignes(std::make_unique<TTableLigneFacturePRT>()) {
  CreerGrille(*this);
  BoiteTVA = BoiteTVAApresMentions(*this);
}

TQRFacturePRT::~TQRFacturePRT() = default;

void TQRFacturePRT::LigneSuivante(bool& MoreData) { PlacerSuivante(*this, MoreData); }

void TQRFacturePRT::Placer(const TLigneFacturePRT& L) {
  const int u = LargeurColonne, W = BandeDetail.Largeur(), H = BandeDetail.Hauteur;
  // Every piece shown, then the kind of line hides what it does not print.
  Montrer(LigneHaut, true);
  Montrer(BordDroit, true);
  Montrer(LigneBas, true);
  for (auto* s : Separateurs) Montrer(s, true);
  for (auto* l : Labels) Montrer(l, true);
  LigneHaut->SetBounds(0, 0, W, H);
  const int Positions[NbColonnesPRT] = {0, 3 * u, 4 * u, 5 * u, 7 * u, 8 * u, 9 * u, 0, 0};
  for (int i = 0; i < NbColonnesPRT; ++i) Separateurs[size_t(i)]->SetBounds(Positions[i], 0, 1, H);
  // The separators of the TVA and HT columns stand on the right edge.
  for (int i : {cpTVA, cpHT}) Separateurs[size_t(i)]->SetBounds(W - 1, 0, 1, H);
  BordDroit->SetBounds(W - 1, 0, 1, H);
  LigneBas->SetBounds(0, 0, W, H - 1);
  const int Gauches[NbColonnesPRT] = {4,         3 * u + 4, 4 * u + 4,  5 * u + 4, 7 * u + 4,
                                      8 * u + 4, 9 * u + 4, 10 * u + 4, 11 * u + 4};
  const int Largeurs[NbColonnesPRT] = {2 * u - 4, u - 4, u - 4, 2 * u - 4, 2 * u - 4, u - 4, u - 4, u - 4, u - 4};
  for (int i = 0; i < NbColonnesPRT; ++i) {
    Labels[size_t(i)]->SetBounds(Gauches[i], HautLabel, Largeurs[i], H - 2 * HautLabel);
    Ecrire(Labels[size_t(i)], L.Textes[size_t(i)], L.Genre != glDonnee, taLeftJustify);
  }
  switch (L.Genre) {
    case glEspace:
      for (TQRElement* e : {static_cast<TQRElement*>(LigneHaut), static_cast<TQRElement*>(BordDroit),
                            static_cast<TQRElement*>(LigneBas)})
        Montrer(e, false);
      for (auto* e : Separateurs) Montrer(e, false);
      for (auto* e : Labels) Montrer(e, false);
      break;
    case glEntete:
      // A heading wider than its column ("Référence") is printed smaller,
      // never cut.
      for (auto* l : Labels) Ajuster(l);
      break;
    case glDonnee:
      Montrer(LigneHaut, false);
      for (int i = cpProduit; i <= cpPrestation; ++i) Ajuster(Labels[size_t(i)]);
      for (int i = cpMontant; i <= cpHT; ++i) {
        TQRLabel* l = Labels[size_t(i)];
        l->Largeur = u - 8;
        l->Alignment = taRightJustify;
      }
      break;
    case glTotal:
      for (int i = cpProduit; i <= cpMontant; ++i) {
        Montrer(Separateurs[size_t(i)], false);
        Montrer(Labels[size_t(i)], false);
      }
      Montrer(LigneHaut, false);
      for (int i = cpTTC; i <= cpHT; ++i) {
        Labels[size_t(i)]->Largeur = u - 8;
        Labels[size_t(i)]->Alignment = taRightJustify;
      }
      LigneBas->SetBounds(10 * u, 0, W - 10 * u, H - 1);
      break;
    case glTaux:
      // The rate's caption right-justified under the Montant and Remise
      // columns, its amounts under theirs; no line but the amounts' frame.
      for (int i = cpProduit; i <= cpRemise; ++i) {
        Montrer(Separateurs[size_t(i)], false);
        if (i != cpMontant) Montrer(Labels[size_t(i)], false);
      }
      Montrer(LigneHaut, false);
      Montrer(LigneBas, false);
      Labels[cpMontant]->SetBounds(5 * u + 4, HautLabel, 4 * u - 8, H - 2 * HautLabel);
      Ecrire(Labels[cpMontant], L.Textes[cpMontant], false, taRightJustify);
      for (int i = cpTTC; i <= cpHT; ++i) {
        Ecrire(Labels[size_t(i)], L.Textes[size_t(i)], false, taRightJustify);
        Labels[size_t(i)]->Largeur = u - 8;
      }
      break;
  }
}

// --- gift-box invoice ------------------------------------------------------------------------------

TQRFactureCoffret::TQRFactureCoffret() : Lignes(std::make_unique<TTableLigneFactureCoffret>()) {
  CreerGrille(*this);
  MentionTVA = BoiteMentionTVA(*this);
}

TQRFactureCoffret::~TQRFactureCoffret() = default;

void TQRFactureCoffret::LigneSuivante(bool& MoreData) { PlacerSuivante(*this, MoreData); }

void TQRFactureCoffret::Placer(const TLigneFactureCoffret& L) {
  const int u = LargeurColonne, W = BandeDetail.Largeur(), H = BandeDetail.Hauteur;
  LigneHaut->SetBounds(0, 0, W, H);
  Separateurs[0]->SetBounds(0, 0, 1, H);
  Labels[0]->SetBounds(4, HautLabel, 4 * u - 4, H - 2 * HautLabel);
  for (int i = 1; i < NbColonnesCoffret; ++i) {
    const int x = (2 + 2 * i) * u;
    Separateurs[size_t(i)]->SetBounds(x, 0, 1, H);
    Labels[size_t(i)]->SetBounds(x + 4, HautLabel, 2 * u - 4, H - 2 * HautLabel);
  }
  BordDroit->SetBounds(W - 1, 0, 1, H);
  LigneBas->SetBounds(0, 0, W, H - 1);
  for (int i = 0; i < NbColonnesCoffret; ++i) {
    Montrer(Separateurs[size_t(i)], L.Genre != glEspace);
    Montrer(Labels[size_t(i)], L.Genre != glEspace);
    Ecrire(Labels[size_t(i)], L.Textes[size_t(i)], false, taLeftJustify);
  }
  Montrer(LigneHaut, L.Genre == glEntete || L.Genre == glTotal);
  Montrer(BordDroit, L.Genre != glEspace);
  Montrer(LigneBas, L.Genre == glEntete || L.Genre == glTotal);
  switch (L.Genre) {
    case glEntete:
      for (auto* l : Labels) {
        l->Font.setBold(true);
        l->Alignment = taCenter;
      }
      break;
    case glDonnee:
      for (int i = 2; i < NbColonnesCoffret; ++i) Labels[size_t(i)]->Alignment = taRightJustify;
      break;
    case glTotal:
      Labels[0]->Font.setBold(true);
      for (int i = 1; i <= 3; ++i) Montrer(Labels[size_t(i)], false);
      Labels[4]->Font.setBold(true);
      Labels[4]->Alignment = taRightJustify;
      break;
    case glTaux:
      // "dont TVA à ..." under the voucher, its VAT under the gross value.
      Montrer(LigneHaut, false);
      Montrer(LigneBas, false);
      Montrer(Labels[1], false);
      Montrer(Labels[3], false);
      Montrer(Labels[4], false);
      Labels[2]->Alignment = taRightJustify;
      break;
    default: break;
  }
}

// --- the documents ---------------------------------------------------------------------------------

void TQRFacturePRT::SetFacture(const TRelationVentePartenaire* R) {
  Relation = R;
  const TVente* v = R ? R->Vente() : nullptr;
  Facture = v ? v->Facture() : nullptr;
  if (R) {
    ReportTitle = VersQString((R->NomProduit() + R->Reference).substr(0, LongueurTexteLigne));
    Partenaire->SetPartenaire(R->Partenaire());
  }
  TitreFacture->SetRelationPartenaire(R);
  Lignes->SetRelation(R);
  BoiteTVA->Remplir(Lignes->TauxTVA);
  Preparer();
}

void TQRFacturePRT::Preparer() {
  TQRFacture::Preparer();
  Valider->Enabled = Relation && !Relation->Numerotee;
  if (Relation) PiedDePage->SetTexte(Relation->LignesMemo());
}

void TQRFactureCoffret::SetFacture(const TRelationFactureCoffret* B) {
  Bon = B;
  if (B) {
    const TCoffretCadeau* c = B->Coffret();
    ReportTitle = VersQString((c ? c->Nom : std::string()) + CP(" n°") + B->CodeCoffret.substr(0, 16));
    Partenaire->SetPartenaire(B->Partenaire());
  }
  TitreFacture->SetCoffret(B);
  Lignes->SetBon(B);
  Preparer();
}

void TQRFactureCoffret::Preparer() {
  TQRFacture::Preparer();
  Valider->Enabled = false;
  if (Bon) PiedDePage->SetTexte(Bon->LignesMemo());
}
