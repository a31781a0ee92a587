/*
 * Fills the base invoice page for two documents, the customer invoice and the credit note.
 * SetFacture or SetAvoir keeps the document and calls Preparer, which rereads the title, seal,
 * footer and lines. LigneSuivante then hands over to Suivante, which places one line of the table
 * per call until NumeroLigne reaches the end. The column labels and CadreLigne are made once and
 * reused, so Placer resets their place, font, colour and visibility before applying the style of
 * the line's Genre. The VAT setting of the base changes both the column unit and the columns
 * shown.
 */
#include "reports/QRFactureClient.h"

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Vente.h"
#include "reports/Polices.h"

namespace {

constexpr int HautLabel = 2;

// "Facture n°2" ("Facture n°" until the validation gives the number).
QString TitreNumerote(const char* Genre, const std::string& Numero) {
  return QString::fromUtf8(Genre) + QString::fromUtf8(" n°") + VersQString(Numero);
}

// A document's title followed by its guest's name, when it has one.
QString TitreEtHote(const QString& Titre, const TVente* Vente) {
  const THote* Hote = Vente ? Vente->Hote() : nullptr;
  const QString Nom = Hote ? VersQString(Hote->Nom).trimmed() : QString();
  return Nom.isEmpty() ? Titre : Titre + QStringLiteral(" - ") + Nom;
}

bool Economique() {
  const TParametreCFG* C = FicheMere() ? FicheMere()->GetParametreCFG() : nullptr;
  return C && C->FactureEconomique;
}

// With no current base the VAT columns are shown.
bool AvecReleveTVA() { return !BaseCourante() || BaseCourante()->ReleveTVA != 0; }

// A column: its place, its width and its alignment; shown, plain, black,
// 8 pt, its box fixed.
void Colonne(TQRLabel* L, int Gauche, int Largeur, TAlignementTexte Alignement, int HauteurBande) {
  // In a detail band 18 high the box is 14 high, with HautLabel free above and below.
  L->SetBounds(Gauche, HautLabel, Largeur, HauteurBande - 2 * HautLabel);
  L->Alignment = Alignement;
  L->AutoSize = false;
  L->Enabled = true;
  L->Font = Police(PoliceFacture, 8);
  L->CouleurPolice = Qt::black;
}

// The band behind the line: a filled rectangle of that colour, or none.
void Bande(TQRShape* S, bool Imprimee, QColor Couleur) {
  S->Enabled = Imprimee;
  S->Brush = QBrush(Couleur);
  S->Pen = QPen(Couleur, 1);
}

// The label's text at its size and style.
void Texte(TQRLabel* L, const std::string& T, bool Gras, QColor Couleur) {
  L->Caption = VersQString(T);
  L->Font.setBold(Gras);
  L->CouleurPolice = Couleur;
  // Only a label set to AutoSize is measured again, once its text and font are in; a fixed column
  // keeps the box given by Colonne.
  if (L->AutoSize) L->AjusterTaille();
}

// The boxes of the summary band, each 160 wide, and the footer after them.
constexpr int LargeurBoite = 160;

template <class R, size_t N>
void CreerColonnes(R& F, std::array<TQRLabel*, N>& Colonnes) {
  F.CadreLigne = F.BandeDetail.template Creer<TQRShape>();
  F.CadreLigne->Shape = qrsRectangle;
  F.CadreLigne->SetBounds(0, 0, F.BandeDetail.Largeur(), TQRFacture::HauteurDetail);
  for (TQRLabel*& L : Colonnes) F.InitialiserLabel(L);
}

// The column unit (eight with VAT management, six without), then the next
// line of the layout's table placed; none after the last.
template <class R>
void Suivante(R& F, bool& MoreData) {
  // In a band 720 wide the unit is 90 with VAT and 120 without; what the integer division leaves
  // over stays unused at the right.
  F.LargeurColonne = F.BandeDetail.Largeur() / (AvecReleveTVA() ? 8 : 6);
  MoreData = F.NumeroLigne < F.Lignes->Nombre();
  if (!MoreData) return;
  F.Placer(*F.Lignes->Ligne(F.NumeroLigne));
  ++F.NumeroLigne;
}

}  // namespace

// --- customer invoice ----------------------------------------------------------------------

TQRFactureClient::TQRFactureClient()
    : Lignes(std::make_unique<TTableLigneFacture>()), ResumeTVA(std::make_unique<TTableAffichageTVA>()) {
  BoiteTVA = std::make_unique<TQRAffichageTVA>(this);
  BoiteTVA->SetBounds(LargeurBoite, 0, LargeurBoite, HauteurBlocsResume);
  BoiteNatures = std::make_unique<TQrNaturePaiement>(this);
  BoiteNatures->SetBoundsRect(QRect(2 * LargeurBoite, 0, LargeurBoite, HauteurBlocsResume));
  // The mentions take the first 160, BoiteTVA starts at 160 and BoiteNatures at 320; the footer,
  // which the base constructor placed at 160, moves to 480 and takes the remaining width.
  PiedDePage->SetBoundsRect(QRect(3 * LargeurBoite, 0, BandeResume.Largeur() - 3 * LargeurBoite, HauteurBlocsResume));
  Destinataire = std::make_unique<TQRDestinataire>(this);
  CreerColonnes(*this, Colonnes);
  // Lignes receives a plain pointer to the object ResumeTVA owns, so Preparer empties that object
  // instead of making a new one.
  Lignes->ResumeTVA = ResumeTVA.get();
}

TQRFactureClient::~TQRFactureClient() = default;

void TQRFactureClient::SetFacture(const TFacture* F) {
  if (!F) return;
  Facture = F;
  Vente = F->Vente();
  Destinataire->SetHote(Vente ? Vente->Hote() : nullptr);
  Preparer();
}

void TQRFactureClient::TexteIndicesTVA(const TTableAffichageTVA& Resume, std::string& Texte) {
  // An empty summary leaves Texte as the caller passed it.
  if (Resume.Nombre() == 0) return;
  Texte = TexteIndices(CumulerResumeTVA(Resume, *ResumeTVA), *ResumeTVA);
}

QString TQRFactureClient::NomDocument() const { return TitreEtHote(ReportTitle, Vente); }

void TQRFactureClient::Preparer() {
  // The base goes first and refreshes the title block. This covers an invoice changed in place,
  // for which the SetFacture call on the title block below does nothing.
  TQRFacture::Preparer();
  if (!Facture) return;
  Valider->Enabled = !Facture->Validee();
  // Read again: the number comes with the validation; validated before it
  // is made final, the document is the pre-invoice its title says.
  ReportTitle = TitreNumerote(Facture->Validee() && !Facture->Definitive() ? "Pré-facture" : "Facture",
                              Facture->NumeroTexte());
  Signature->SetSignature(Facture->Sceau);
  TitreFacture->SetFacture(Facture);
  PiedDePage->SetTexte(Facture->Lignes());
  // The lines, and the boxes that read the same base, as they are now.
  AvecPartenaire = Facture->LignesPartenaireFacturables();
  // The summary is emptied before the lines are loaded, so nothing from an earlier preparation
  // remains in it. BoiteTVA comes after SetFacture because it takes its totals from the table.
  ResumeTVA->Vider();
  Lignes->Vente = Vente;
  Lignes->AvecPartenaire = AvecPartenaire;
  Lignes->SetFacture(Facture);
  BoiteTVA->Remplir(Lignes->TotauxTVA());
  BoiteNatures->Remplir(Vente);
}

void TQRFactureClient::LigneSuivante(bool& MoreData) { Suivante(*this, MoreData); }

void TQRFactureClient::Placer(const TLigneFacture& L) {
  // These numbers index Colonnes, Textes and Montre alike, so the three must keep the same order.
  enum { cDesignation, cUnite, cQte, cRemises, cTVA, cHT, cTTC };
  const int u = LargeurColonne, H = BandeDetail.Hauteur;
  const bool TVA = AvecReleveTVA(), Eco = Economique();
  Colonne(Colonnes[cDesignation], 4, 2 * u, taLeftJustify, H);
  // With a unit of 90 these columns start at 180, 270, 360, 450 and 540, and TTC at 630. Without
  // VAT the unit is 120 and TTC starts at 600, the place of the hidden VAT column.
  for (int i = cUnite; i <= cHT; ++i) Colonne(Colonnes[size_t(i)], (i + 1) * u, u, taCenter, H);
  Colonne(Colonnes[cTTC], (TVA ? 7 : 5) * u, u, taCenter, H);
  const std::array<const std::string*, 7> Textes{&L.Designation, &L.Unite, &L.Qte, &L.Remises, &L.TVA, &L.HT, &L.TTC};
  bool Gras = false;
  QColor Couleur = Qt::black;
  Bande(CadreLigne, false, Qt::white);
  std::array<bool, 7> Montre{true, true, true, true, true, true, true};
  const auto Seulement = [&](std::initializer_list<int> Colonnes) {
    Montre.fill(false);
    for (int c : Colonnes) Montre[size_t(c)] = true;
  };
  switch (L.Genre) {
    case gfEntete:
    case gfTotal:
      Gras = true;
      // White text goes only with the black band; in economical mode there is no fill and the text
      // stays black.
      if (!Eco) {
        Bande(CadreLigne, true, Qt::black);
        Couleur = Qt::white;
      }
      if (L.Genre == gfTotal) Seulement({cDesignation, cRemises, cTVA, cHT, cTTC});
      break;
    case gfTitreBloc:
      Bande(CadreLigne, !Eco, VersQColor(clSilver));
      Gras = true;
      Seulement({cDesignation});
      break;
    case gfTitreSejour:
      Colonnes[cDesignation]->AutoSize = true;
      Seulement({cDesignation});
      break;
    case gfTaxeIncluse:
      Colonnes[cDesignation]->AutoSize = true;
      Seulement({cDesignation, cUnite, cQte, cTTC});
      break;
    case gfAvoirPaiement:
      Colonnes[cDesignation]->AutoSize = true;
      Seulement({cDesignation, cTTC});
      break;
    case gfSousTotal:
      Bande(CadreLigne, !Eco, VersQColor(clSilver));
      Gras = true;
      Seulement({cDesignation, cRemises, cTVA, cHT, cTTC});
      break;
    default: break;
  }
  // Comes after the switch so that no Genre can bring the VAT and HT columns back.
  if (!TVA) Montre[cTVA] = Montre[cHT] = false;
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    Colonnes[i]->Enabled = Montre[i];
    Texte(Colonnes[i], *Textes[i], Gras, Couleur);
  }
}

// --- credit note ---------------------------------------------------------------------------

TQRFactureAvoir::TQRFactureAvoir() : Lignes(std::make_unique<TTableLigneAvoir>()) {
  Destinataire = std::make_unique<TQRDestinataire>(this);
  CreerColonnes(*this, Colonnes);
  MentionTVA = BoiteMentionTVA(*this);
}

TQRFactureAvoir::~TQRFactureAvoir() = default;

void TQRFactureAvoir::SetAvoir(const TFactureAvoir* A) {
  if (!A) return;
  Avoir = A;
  Vente = A->Vente();
  Destinataire->SetHote(Vente ? Vente->Hote() : nullptr);
  // The table gets its document before Preparer, which only calls Remplir on it.
  Lignes->SetAvoir(A);
  Preparer();
}

QString TQRFactureAvoir::NomDocument() const { return TitreEtHote(ReportTitle, Vente); }

void TQRFactureAvoir::Preparer() {
  TQRFacture::Preparer();
  if (!Avoir) return;
  Valider->Enabled = !Avoir->Validee;
  ReportTitle = TitreNumerote("Facture d'avoir", Avoir->NumeroTexte());
  TitreFacture->SetAvoir(Avoir);
  Signature->SetSignature(Avoir->Sceau);
  PiedDePage->SetTexte(Avoir->Lignes());
  Lignes->Remplir();
}

void TQRFactureAvoir::LigneSuivante(bool& MoreData) { Suivante(*this, MoreData); }

void TQRFactureAvoir::Placer(const TLigneAvoir& L) {
  const int u = LargeurColonne, H = BandeDetail.Hauteur;
  const bool TVA = AvecReleveTVA(), Eco = Economique();
  // The first column takes three units less its left margin of 4; with a unit of 90 the next four
  // start at 270, 360, 450 and 540, and the last at 630.
  Colonne(Colonnes[0], 4, 3 * u - 4, taLeftJustify, H);
  for (int i = 1; i <= 4; ++i) Colonne(Colonnes[size_t(i)], (i + 2) * u, u, taRightJustify, H);
  Colonne(Colonnes[5], (TVA ? 7 : 5) * u, u, taRightJustify, H);
  Bande(CadreLigne, false, Qt::white);
  std::array<bool, 6> Montre{true, true, true, true, true, true};
  switch (L.Genre) {
    case 0:
      // Genre 0 is a single centred text over seven units, so the first column's box is set again
      // and the others are hidden.
      Colonne(Colonnes[0], 0, 7 * u, taCenter, H);
      Montre = {true, false, false, false, false, false};
      break;
    case 1:
    // Genre 3 shows the same columns as genre 1 but never gets the fill.
    case 3: Bande(CadreLigne, L.Genre == 1 && !Eco, VersQColor(TCouleur(L.CouleurFond))); break;
    case 4:
    case 5:
      Bande(CadreLigne, !Eco, VersQColor(TCouleur(L.CouleurFond)));
      Montre[1] = Montre[2] = false;
      break;
    default: break;
  }
  if (!TVA) Montre[3] = Montre[4] = false;
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    TQRLabel* c = Colonnes[i];
    c->Enabled = Montre[i];
    // Replaces the 8 points that Colonne has just put back, so a line's size does not carry over
    // to the next.
    c->Font.setPointSize(L.Taille);
    Texte(c, L.Textes[i], L.Gras, VersQColor(TCouleur(L.CouleurTexte)));
  }
  // A bigger title takes the height it needs.
  if (L.Taille > 8) Colonnes[0]->Hauteur = H;
}
