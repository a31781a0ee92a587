#pragma once
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"

class TQRBande;
class TQRFacture;
class TQRLabel;
class TQRMemo;
class TQRShape;
class THote;
class TPartenaire;
class TVente;
struct TTauxFacture;

// The boxes of an invoice that carry the document's data: the recipient
// and partner blocks in the title's child band, the payment-natures and VAT
// boxes in the summary band. Texts are Windows-1252.

class TQRDestinataire {
public:
  explicit TQRDestinataire(TQRFacture* Rapport);

  TQRShape* Cadre;
  TQRLabel* LabelCivilite;
  TQRLabel* LabelPrenom;
  TQRLabel* LabelNom;
  TQRLabel* LabelAdresse1;
  TQRLabel* LabelAdresse2;
  TQRLabel* LabelCodePostal;
  TQRLabel* LabelVille;

  // The guest's civility, names and address; nothing for nullptr.
  void SetHote(const THote* Hote);
};

class TQRPartenaire {
public:
  explicit TQRPartenaire(TQRFacture* Rapport);

  TQRShape* Cadre;
  TQRLabel* LabelNom;
  TQRLabel* LabelAdresse1;
  TQRLabel* LabelAdresse2;
  TQRLabel* LabelCodePostal;
  TQRLabel* LabelVille;
  TQRLabel* LabelTVA;

  // The partner's name, address and VAT number; nothing for nullptr.
  void SetPartenaire(const TPartenaire* Partenaire);
};

// A row of the payment-natures box: a nature's id and the sum of the
// sale's payments of that nature.
class TAffCumulNature : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t Nature = 0;
  int32_t Montant = 0;  // hundredths
};

// The rows, owned, with one sort index on the nature's id.
class TTableAffCumulNature : public TTableArticle {
public:
  explicit TTableAffCumulNature(TComposant* AOwner = nullptr);
  // The row of that nature, made when missing; nullptr when it cannot be
  // added.
  TAffCumulNature* Cumul(int32_t Nature);
  // The amount added to the row of that nature, held within int32.
  void AjouterMontant(int32_t Nature, int32_t Montant);
  TAffCumulNature* Ligne(int Position) const;  // nature order
};

// A walk over a sale's payments: calls the visitor with each payment's
// nature id and amount.
using TVisiteurPaiement = std::function<void(int32_t Nature, int32_t Montant)>;
using TParcoursPaiements = std::function<void(const TVisiteurPaiement& Visiteur)>;

class TQrNaturePaiement {
public:
  explicit TQrNaturePaiement(TQRFacture* Rapport);

  TQRFacture* Rapport;
  TQRShape* Cadre;
  TQRLabel* Titre;
  int32_t HauteurLigne = 18;

  void SetBoundsRect(const QRect& R);
  // One line per nature of the payments walked, by nature id: its name in
  // the open base, " : " and the sum. The previous lines go.
  void Remplir(const TParcoursPaiements& PourChaquePaiement);
  // The same over every payment of the sale (its title alone for nullptr).
  void Remplir(const TVente* Vente);
  const std::vector<TQRLabel*>& Lignes() const { return FLignes; }

private:
  std::vector<TQRLabel*> FLignes;
};

class TQRAffichageTVA {
public:
  explicit TQRAffichageTVA(TQRFacture* Rapport);

  TQRFacture* Rapport;
  bool AvecTVA;  // the open base's VAT statement option, at creation
  TQRShape* Cadre;
  TQRLabel* Titre;
  TQRMemo* Memo = nullptr;  // the configuration's VAT mention, without VAT

  // The box's bounds; lays it out.
  void SetBounds(int Gauche, int Haut, int Largeur, int Hauteur);
  // One line per rate of the invoice's VAT summary, in its order (rate,
  // then VAT id): "(n) : ", the rate with "%", " : " and the VAT at that
  // rate of the items printed (TTableLigneFacture::TotauxTVA). Nothing
  // without VAT.
  void Remplir(const std::vector<TTauxFacture>& Taux);
  const std::vector<TQRLabel*>& Lignes() const { return FLignes; }

private:
  QRect FBornes;
  std::vector<TQRLabel*> FLignes;
};

// A VAT box beside the legal mentions, the footer moved right of it: with
// VAT statements "Taux TVA :" and the rates Remplir gives it, without them
// the exemption mention. The partner invoice's.
std::unique_ptr<TQRAffichageTVA> BoiteTVAApresMentions(TQRFacture& Rapport);
// Without VAT statements, the invoices without rates of their own to print
// in a box (the gift box's, the credit note) print the exemption mention in
// that box; nullptr (nothing made, nothing changed) with VAT statements.
std::unique_ptr<TQRAffichageTVA> BoiteMentionTVA(TQRFacture& Rapport);
