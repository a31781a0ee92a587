#pragma once
// VAT statements (unit WinReleveTVA): the quarters or months over which the
// VAT collected and paid is declared. Payments, gift-box vouchers, paid
// partner-sale relations and expenses each point to the statement of their
// day, found or created on demand, quarterly or monthly as the base's option
// says.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TableInt.h"

class TTableGroupeTVA;

class TReleveTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelleCourt = 10;
  static constexpr size_t LongueurLibelle = 50;

  TJour Debut = 0;
  TJour Fin = 0;
  uint8_t Drapeau = 0;  // the check mark the VAT statements screen sets
  std::string LibelleCourt;
  std::string Libelle;

  // The stored record, 75 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Debut);
    v.Int32(Fin);
    v.Octet(Drapeau);
    v.Chaine(LibelleCourt, LongueurLibelleCourt);
    v.Chaine(Libelle, LongueurLibelle);
  }

  // The short and the long label typed on the statements' list, each taken
  // whole: over its width (10, 50) a text is refused in one box (false),
  // the old one kept.
  bool SetLibelleCourt(const std::string& Texte);
  bool SetLibelle(const std::string& Texte);
  // True outside a base, for a statement that began before today, and for
  // one in which a payment, an expense or a gift-box voucher is booked.
  bool EstUtilise() const;
  // TTableReleveTVA::PeutSupprimerReleve of its table; True outside one.
  bool PeutSupprimer() const;

  // The VAT of everything booked in the statement appended to the table as
  // groups with new Ids: payments, gift-box vouchers, paid partner-sale
  // relations, expenses (nothing outside a base).
  void CalculerGroupesTVA(TTableGroupeTVA& Groupes) const;
  // Each pass: one group per VAT group of the record's sale (or expense),
  // linked to the sale and the record.
  void GroupesTVAPaiements(TTableGroupeTVA& Groupes) const;
  void GroupesTVARelationsCoffret(TTableGroupeTVA& Groupes) const;
  void GroupesTVARelationsPartenaire(TTableGroupeTVA& Groupes) const;
  void GroupesTVADepenses(TTableGroupeTVA& Groupes) const;
  // The distinct sales of the payments booked in the statement, in payment
  // order.
  void ListerVentesDesPaiements(TTableInt& Ventes) const;
};

// One index: first day, equal keys refused. After reading, the statement of
// today, when there is one, is added to the selection.
class TTableReleveTVA : public TTableArticle {
public:
  explicit TTableReleveTVA(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // From the statements that begin on or after 31 December of the year
  // before the day's year, the first that holds the day.
  TReleveTVA* ChercherParDate(TJour Jour) const;
  // ChercherParDate, else a new statement of the day's quarter (or month,
  // when the base keeps monthly statements).
  TReleveTVA* ReleveDeLaDate(TJour Jour);
  // The four quarters of every year from the base's first year to the year
  // after today's; the one of today selected alone.
  void CreerRelevesParDefaut();
  // The first selected statement; when none is, the one of today (found or
  // created) added to the selection.
  TReleveTVA* ReleveCourant();
  // The first selected statement; when none is, the one of today when
  // there is one: what a look at the statements answers, nothing made or
  // selected.
  TReleveTVA* ReleveCourantExistant() const;
  // When none is selected, the statement of today, when there is one,
  // added to the selection; never made.
  void SelectionnerReleveDuJour();
  // The day after the last statement's last day, the base's first day when
  // there is none; 0 outside a base.
  TJour DebutProchainReleve() const;

  TReleveTVA* ChercherParId(int32_t Id) const { return static_cast<TReleveTVA*>(ArticleParId(Id)); }
  TReleveTVA* ReleveTrie(int Position) const { return static_cast<TReleveTVA*>(Article(Position, 0, false)); }
  int IndiceTrie(const TReleveTVA* Releve) const { return Position(Releve, 0, false); }
  TReleveTVA* ReleveSelectionneN(int N) const { return static_cast<TReleveTVA*>(ArticleSelectionne(N)); }
  // "short label-label" in first-day order; the current statement chosen
  // (ReleveCourantExistant: none when today has none, nothing made).
  void RemplirCombo(TListeCombo& Combo);

  // False for the current statement (ReleveCourantExistant) and for one in
  // use.
  bool PeutSupprimerReleve(const TReleveTVA* Releve) const;
  bool SupprimerSiPossible(TReleveTVA*& Releve);
  bool SupprimerNonUtilises();

private:
  TReleveTVA* AjouterReleve(TJour Debut, TJour Fin, const std::string& LibelleCourt, const std::string& Libelle);
  TReleveTVA* AjouterTrimestre(int Annee, int Trimestre);
  TReleveTVA* AjouterMois(int Annee, int Mois);
};
