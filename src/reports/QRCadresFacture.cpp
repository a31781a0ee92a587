/*
 * Builds the boxes of an invoice as frames and labels placed on its bands, then fills them from
 * the guest, the partner, the payments or the VAT rates. The two address blocks create their
 * labels once and later change only captions and side-by-side positions. The payment and VAT boxes
 * instead remove their lines and create new ones at each Remplir. Those lines are placed from the
 * box's bounds at that moment, so the bounds must be set first; moving a box afterwards leaves its
 * lines where they were.
 */
#include "reports/QRCadresFacture.h"

#include <algorithm>
#include <memory>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Texte.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ParametreCFG.h"
#include "model/Partenaire.h"
#include "model/Vente.h"
#include "reports/LignesFacture.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"

namespace {

QFont PoliceBloc() { return Police(PoliceFacture, 8); }

// The label's text; it keeps its place.
void Ecrire(TQRLabel* L, const std::string& Texte) { L->SetCaption(VersQString(Texte)); }

// Puts B 4 after A's right edge.
void Apres(TQRLabel* A, TQRLabel* B) { B->Gauche = A->Gauche + A->Largeur + 4; }

// An address block at the right of the title's child band: its frame 240
// wide from Haut (from the band's bottom, h - Haut), and its lines, each at
// 4 inside the frame and at h - its offset.
struct TBlocAdresse {
  TQRBande* Bande;
  int H, X;
  TQRShape* Cadre;
  // The band's height and width are read here, once, so both must be final before a block is
  // built. Offsets count up from the band's bottom: with a band 120 high, Haut 104 and Hauteur 100
  // put the frame from 16 to 116, and a line at offset 100 falls at 20, 4 below the frame's top.
  TBlocAdresse(TQRFacture* R, int Haut, int Hauteur) : Bande(&R->BandeEnfantTitre) {
    const int W = R->BandeTitre.Largeur();
    H = Bande->Hauteur;
    X = W - 236;
    Cadre = CadreArrondi(Bande, 0.1, Qt::black);
    Cadre->SetBounds(W - 240, H - Haut, 240, Hauteur);
  }
  TQRLabel* Ligne(int Decalage) {
    TQRLabel* L = LabelTransparent(Bande, PoliceBloc());
    L->Gauche = X;
    L->Haut = H - Decalage;
    return L;
  }
};

}  // namespace

// --- recipient ---------------------------------------------------------------------------

TQRDestinataire::TQRDestinataire(TQRFacture* R) {
  TBlocAdresse B(R, 104, 100);
  Cadre = B.Cadre;
  // Civility, first name and name share one line, as do postcode and town below. They all start at
  // the same left edge until SetHote spreads them out.
  LabelCivilite = B.Ligne(100);
  LabelPrenom = B.Ligne(100);
  LabelNom = B.Ligne(100);
  LabelAdresse1 = B.Ligne(76);
  LabelAdresse2 = B.Ligne(52);
  LabelCodePostal = B.Ligne(28);
  LabelVille = B.Ligne(28);
}

void TQRDestinataire::SetHote(const THote* Hote) {
  if (!Hote) return;
  Ecrire(LabelCivilite, Hote->Civilite());
  Ecrire(LabelPrenom, Hote->Prenom);
  // Goes from left to right, each label written and placed before the next is measured from it: a
  // civility at 500 and 30 wide puts the first name at 534, and if that is 40 wide the name goes
  // to 578.
  Apres(LabelCivilite, LabelPrenom);
  Ecrire(LabelNom, Hote->Nom);
  Apres(LabelPrenom, LabelNom);
  Ecrire(LabelAdresse1, Hote->Adresse1);
  Ecrire(LabelAdresse2, Hote->Adresse2);
  Ecrire(LabelCodePostal, Hote->CodePostal);
  Ecrire(LabelVille, Hote->NomVille());
  Apres(LabelCodePostal, LabelVille);
}

// --- partner -----------------------------------------------------------------------------

TQRPartenaire::TQRPartenaire(TQRFacture* R) {
  TBlocAdresse B(R, 128, 124);
  Cadre = B.Cadre;
  LabelNom = B.Ligne(124);
  LabelAdresse1 = B.Ligne(100);
  LabelAdresse2 = B.Ligne(76);
  LabelCodePostal = B.Ligne(52);
  LabelVille = B.Ligne(52);
  LabelTVA = B.Ligne(28);
}

void TQRPartenaire::SetPartenaire(const TPartenaire* P) {
  if (!P) return;
  Ecrire(LabelNom, P->Nom);
  Ecrire(LabelAdresse1, P->Adresse1);
  Ecrire(LabelAdresse2, P->Adresse2);
  Ecrire(LabelCodePostal, P->CodePostal);
  Ecrire(LabelVille, P->NomVille());
  Apres(LabelCodePostal, LabelVille);
  // At most 16 characters of the number are printed. An empty number clears the caption, so the
  // prefix does not stand alone.
  const std::string TVA = P->NumeroTVA.substr(0, 16);
  LabelTVA->SetCaption(TVA.empty() ? QString() : QString::fromUtf8("n° TVA int. : ") + VersQString(TVA));
}

// --- payment natures ---------------------------------------------------------------------

TTableAffCumulNature::TTableAffCumulNature(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const int32_t a = static_cast<const TAffCumulNature*>(A)->Nature;
                 const int32_t b = static_cast<const TAffCumulNature*>(B)->Nature;
                 // Compared rather than subtracted, since the difference of two int32 can
                 // overflow. Cumul's search relies on this same ascending order.
                 return a < b ? -1 : a > b ? 1 : 0;
               }});
}

TAffCumulNature* TTableAffCumulNature::Ligne(int Position) const {
  return static_cast<TAffCumulNature*>(Article(Position, 0, false));
}

TAffCumulNature* TTableAffCumulNature::Cumul(int32_t Nature) {
  // Searched by halves in the nature order, equal id only.
  const auto& Index = Tri(0)->Articles;
  auto it = std::lower_bound(Index.begin(), Index.end(), Nature, [](const TKOVAArticle* A, int32_t N) {
    return static_cast<const TAffCumulNature*>(A)->Nature < N;
  });
  if (it != Index.end() && static_cast<TAffCumulNature*>(*it)->Nature == Nature)
    return static_cast<TAffCumulNature*>(*it);
  auto Nouveau = std::make_unique<TAffCumulNature>(this);
  // The nature is set before the row is added, because the index places the row by it. The table
  // then owns the row.
  Nouveau->Nature = Nature;
  return TTableArticle::Ajouter(true, std::move(Nouveau));
}

void TTableAffCumulNature::AjouterMontant(int32_t Nature, int32_t Montant) {
  // Added in 64 bits before being bounded: 2,000,000,000 + 500,000,000 would already overflow an
  // int32. When no row could be made, the amount is left out.
  if (TAffCumulNature* C = Cumul(Nature))
    C->Montant = BornerMontant(int64_t(C->Montant) + Montant);
}

TQrNaturePaiement::TQrNaturePaiement(TQRFacture* R) : Rapport(R) {
  TQRBande* B = &R->BandeResume;
  Cadre = CadreArrondi(B, 0.1, GrisFacture);
  Titre = LabelTransparent(B, Police(PoliceFacture, 9), GrisFacture);
  Titre->SetCaption("Natures paiements :");
}

void TQrNaturePaiement::SetBoundsRect(const QRect& R) {
  Cadre->SetBounds(R.left(), R.top(), R.width(), R.height());
  Titre->Gauche = R.left() + 4;
  Titre->Haut = R.top() + 4;
}

void TQrNaturePaiement::Remplir(const TVente* Vente) {
  // Adapts the sale's callback walk to the other overload, which does the work. Without a sale the
  // walk visits nothing, so the old lines still go and the title remains.
  Remplir([Vente](const TVisiteurPaiement& Visiteur) {
    if (!Vente) return;
    // The callback captures nothing, so the visitor travels through the untyped parameter; the
    // const_cast serves only to pass its address. Answering false lets the walk go on to the next
    // payment.
    Vente->PourChaquePaiement(const_cast<TVisiteurPaiement*>(&Visiteur), [](void*, TKOVAArticle* P, void* V) {
      const auto& p = *static_cast<const TPaiement*>(P);
      (*static_cast<TVisiteurPaiement*>(V))(p.IdNaturePaiement(), p.Montant());
      return false;
    });
  });
}

void TQrNaturePaiement::Remplir(const TParcoursPaiements& PourChaquePaiement) {
  // The labels leave the band before their pointers are dropped; otherwise a second call would
  // print its lines over the first ones.
  for (TQRLabel* L : FLignes) Rapport->BandeResume.Retirer(L);
  FLignes.clear();
  // A new table at each call, so the sums start from zero. Payments of 50 and 30 of one nature end
  // as a single line of 80.
  TTableAffCumulNature Table;
  // An empty function is skipped, as calling it would throw.
  if (PourChaquePaiement)
    PourChaquePaiement([&](int32_t Nature, int32_t Montant) { Table.AjouterMontant(Nature, Montant); });
  const TTableNaturePaiement* Natures = BaseCourante() ? BaseCourante()->TableNaturePaiement.get() : nullptr;
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffCumulNature* C = Table.Ligne(i);
    // A nature not found, or no open base, leaves the name empty, but the line and its sum are
    // still printed.
    const TNaturePaiement* N = Natures ? Natures->NatureParId(C->Nature) : nullptr;
    TQRLabel* L = LabelTransparent(&Rapport->BandeResume, Police(PoliceFacture, 8), GrisFacture);
    L->SetCaption(VersQString((N ? N->Nom : std::string()) + " : " + FormaterMontant(C->Montant)));
    L->Gauche = Cadre->Gauche + 4;
    L->Haut = Cadre->Haut + (i + 1) * HauteurLigne + 4;
    FLignes.push_back(L);
  }
}

// --- VAT ---------------------------------------------------------------------------------

namespace {
// The open base's VAT statement option (on without base).
bool AvecReleveTVA() { return !BaseCourante() || BaseCourante()->ReleveTVA != 0; }
}  // namespace

TQRAffichageTVA::TQRAffichageTVA(TQRFacture* R) : Rapport(R) {
  // Kept from creation on: Remplir follows this value even if the base's option changes later.
  AvecTVA = AvecReleveTVA();
  TQRBande* B = &R->BandeResume;
  Cadre = CadreArrondi(B, 0.1, GrisFacture);
  Titre = LabelTransparent(B, Police(PoliceFacture, 9), GrisFacture);
  Titre->SetCaption("Taux TVA :");
  // Without VAT statements the box holds the mention alone: no caption of
  // rates under it.
  Titre->Enabled = AvecTVA;
  // The memo exists only in this case, so SetBounds tests the pointer before placing it. Without a
  // main form or its configuration it stays empty.
  if (!AvecTVA) {
    Memo = B->Creer<TQRMemo>();
    Memo->Font = Police(PoliceFacture, 9);
    Memo->CouleurPolice = GrisFacture;
    Memo->Transparent = true;
    TParametreCFG* C = FicheMere() ? FicheMere()->GetParametreCFG() : nullptr;
    if (C) Memo->Lines << VersQString(C->MentionTVA);
  }
}

std::unique_ptr<TQRAffichageTVA> BoiteMentionTVA(TQRFacture& Rapport) {
  // Made only when it shows: its frame and title would stay on the band.
  return AvecReleveTVA() ? nullptr : BoiteTVAApresMentions(Rapport);
}

std::unique_ptr<TQRAffichageTVA> BoiteTVAApresMentions(TQRFacture& Rapport) {
  auto Boite = std::make_unique<TQRAffichageTVA>(&Rapport);
  constexpr int L = TQRFacture::LargeurMentions, H = TQRFacture::HauteurBlocsResume;
  Boite->SetBounds(L, 0, L, H);
  // The summary band is split in three: mentions, box, then footer over what is left. If mentions
  // were 200 wide on a band of 700, the box would run from 200 to 400 and the footer from 400 to
  // 700.
  Rapport.PiedDePage->SetBoundsRect(QRect(2 * L, 0, Rapport.BandeResume.Largeur() - 2 * L, H));
  return Boite;
}

void TQRAffichageTVA::SetBounds(int Gauche, int Haut, int Largeur, int Hauteur) {
  // Remembered for Remplir, which places its lines from these bounds.
  FBornes = QRect(Gauche, Haut, Largeur, Hauteur);
  Cadre->SetBounds(Gauche, Haut, Largeur, Hauteur);
  Titre->Gauche = Gauche + 4;
  Titre->Haut = Haut + 4;
  if (Memo) {
    // Two pixels inside the frame on each side, so the text does not cover its border: a box of
    // 200 by 100 leaves 196 by 96.
    const QRect I = FBornes.adjusted(2, 2, -2, -2);
    Memo->SetBounds(I.left(), I.top(), I.width(), I.height());
  }
}

void TQRAffichageTVA::Remplir(const std::vector<TTauxFacture>& Taux) {
  // Without VAT the memo fills the box, so rates given here are ignored.
  if (!AvecTVA) return;
  for (TQRLabel* L : FLignes) Rapport->BandeResume.Retirer(L);
  FLignes.clear();
  for (size_t i = 0; i < Taux.size(); ++i) {
    TQRLabel* L = LabelTransparent(&Rapport->BandeResume, Police(PoliceFacture, 8), GrisFacture);
    // The rate goes through the same formatting as an amount, so both are in hundredths. The VAT
    // is bounded first to fit what the formatter takes.
    const std::string Texte = FormaterMontant(Taux[i].Taux) + "% : " + FormaterMontant(BornerMontant(Taux[i].TVA));
    L->SetCaption("(" + QString::number(i + 1) + ") : " + VersQString(Texte));
    L->Gauche = FBornes.left() + 4;
    // The first rate is 22 below the top, clear of the title, and the next ones follow every 18:
    // 40, 58 and so on.
    L->Haut = FBornes.top() + int(i) * 18 + 22;
    FLignes.push_back(L);
  }
}
