/*
 * Computes the dates and pixel layout of a year's planning and holds the screen state built around
 * DateCourante. SetDateCourante drives it: a change of year recomputes Plage, then refills the
 * rows, and the tab and column methods read that range. The navigation methods only return a date,
 * which the caller passes to SetDateCourante. Interface refreshes the observation rows whose
 * sorted ranks BasculerObservation later takes as its index.
 */
#include "planning/AffPlanning.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/ListeCombo.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"

// --- the range of a year ----------------------------------------------------------------------

TPlageAnnee PlageAnnee(int Annee) {
  TPlageAnnee P;
  const TJour Janvier = EncoderDate(Annee, 1, 1);
  // Weekdays run from 1 for Monday to 7 for Sunday. For 2024, 1 January is a Monday, so nothing is
  // subtracted and DecalageDebut is 0.
  P.PremierJour = Janvier - (JourDeLaSemaine(Janvier) - 1);
  const TJour Quinze = EncoderDate(Annee, 12, 31) + 15;
  // The modulo leaves a Sunday in place, since 7 % 7 is 0. For 2024, 15 January 2025 is a
  // Wednesday, so 3 days come off and the range ends on 12 January: 378 days, 54 weeks.
  P.DernierJour = Quinze - JourDeLaSemaine(Quinze) % 7;
  P.NombreJours = P.DernierJour - P.PremierJour + 1;
  P.NombreSemaines = P.NombreJours / 7;
  P.DecalageDebut = Janvier - P.PremierJour;
  return P;
}

TJour MemeJourAnnee(TJour Jour, int Annee) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  // With a valid year, only 29 February can fail here: 29 February 2024 taken to 2025 becomes 28
  // February.
  if (!DateValide(Annee, m, j)) j = 28;
  return EncoderDate(Annee, m, j);
}

int NumeroSemaineISO(TJour Jour) {
  // A week belongs to the year of its Thursday. Sunday 1 January 2023 goes back 3 days to 29
  // December 2022, 362 days after 1 January, so 362 / 7 + 1 gives week 52.
  const TJour Jeudi = Jour + (4 - JourDeLaSemaine(Jour));
  return (Jeudi - EncoderDate(AnneeDe(Jeudi), 1, 1)) / 7 + 1;
}

// --- the layout ------------------------------------------------------------------------------

TDispositionPlanning Disposer(const TParametresDisposition& P) {
  TDispositionPlanning D;
  const int M = P.AvecRepas ? P.HauteurRepas : 0;
  const int Hg = P.Hauteur - 87 - M;
  // Without the meals grid, the planning keeps room for its own horizontal
  // scroll bar.
  const int S = P.AvecRepas ? 0 : EpaisseurBarre;
  const int R = P.NombreLignes;
  const int Fixe = 2 * HauteurEntete + S + P.Cadre;
  // With Hg 713 and Fixe 62, 10 rows get 651 / 10 = 65 pixels each; 20 rows would get 32, are
  // raised to 50, and only 13 show. The max avoids dividing by zero when there are no rows.
  D.HauteurLigne = std::clamp((Hg - Fixe) / std::max(1, R), 50, 200);
  // The lower bound of 0 covers a panel too small even for the headers, where the remaining height
  // is negative.
  D.LignesAffichees = std::clamp((Hg - Fixe) / D.HauteurLigne, 0, R);
  const int G = D.LignesAffichees * D.HauteurLigne + Fixe;
  D.BarreVerticale = Fixe + int64_t(R) * D.HauteurLigne > Hg ? EpaisseurBarre : 0;
  D.NombreColonnes = P.VueSemaine ? 7 : 31;
  D.LargeurJour =
      std::max(5, (P.Largeur - 4 - P.Cadre - LargeurColonneHebergement - D.BarreVerticale) / D.NombreColonnes);
  // The width is rebuilt from whole day columns, so the pixels lost in the division stay outside
  // the grid instead of showing a partial column.
  const int L = P.Cadre + LargeurColonneHebergement + D.NombreColonnes * D.LargeurJour + D.BarreVerticale;
  D.Planning = {2, HautGrilles, 2 + L, HautGrilles + G};
  // Without meals the rectangle keeps its place with no height, so its Bas still gives the top of
  // the tabs.
  D.Repas = P.AvecRepas ? TRectPlanning{2, HautGrilles + G, 2 + L, HautGrilles + G + M}
                        : TRectPlanning{2, HautGrilles + G, 2 + L, HautGrilles + G};
  D.NombreOnglets = P.VueSemaine ? std::max(1, P.NombreSemaines) : 12;
  D.LargeurOnglet = std::max(18, (L - 118) / D.NombreOnglets);
  // The navigation takes what the tab division leaves. For L = 972 and 12 tabs of 71, that is 972
  // - 852 - 4 = 116 pixels.
  const int Nav = std::max(114, L - D.LargeurOnglet * D.NombreOnglets - 4);
  const int Haut = D.Repas.Bas;
  D.Onglets = {2, Haut, 2 + L - Nav, Haut + 25};
  D.Navigation = {D.Onglets.Largeur() + 4, Haut, D.Onglets.Largeur() + 4 + Nav, Haut + 25};
  D.Selection = {4, 6, 4 + LargeurColonneHebergement, 6 + 14};
  return D;
}

// --- the screen's state -----------------------------------------------------------------------

TAffPlanning::TAffPlanning(TKOVABase* Base)
    : Lignes(std::make_unique<TTableLignePlanning>(Base, true)),
      Observations(std::make_unique<TTableAffObservation>(Base, true)),
      Genres(std::make_unique<TTableGenreHebergementUtilise>(Base)),
      FBase(Base) {
  if (Base) Genres->AjouterDepuis(*Base->TableGenreHebergement);
}

TAffPlanning::~TAffPlanning() = default;

TChangementDate TAffPlanning::SetDateCourante(TJour Jour) {
  // Tested before the clamp: an out-of-span day that is clamped back to DateCourante reports
  // MemeAnnee, not Aucun.
  if (Jour == DateCourante) return TChangementDate::Aucun;
  if (FBase) Jour = std::clamp(Jour, FBase->PremierJour(), FBase->DernierJour());
  // The old date must still be in place for this comparison. A DateCourante of 0 means no date
  // yet, so the first call builds the range whatever the year.
  const bool NouvelleAnnee = DateCourante == 0 || AnneeDe(Jour) != AnneeDe(DateCourante);
  DateCourante = Jour;
  if (!NouvelleAnnee) return TChangementDate::MemeAnnee;
  // Plage has to be set before Reconstruire, which reads the first and last day from it.
  Plage = PlageAnnee(AnneeDe(Jour));
  Reconstruire();
  return TChangementDate::NouvelleAnnee;
}

void TAffPlanning::Reconstruire() { Lignes->Remplir(GetPremierJour(), GetDernierJour()); }

TJour TAffPlanning::DateAnneePrecedente() const {
  if (!FBase || Annee() <= AnneeDe(FBase->PremierJour())) return DateCourante;
  // Only the year was checked, so the result may fall before the base's first day; SetDateCourante
  // clamps it.
  return MemeJourAnnee(DateCourante, Annee() - 1);
}

TJour TAffPlanning::DateAnneeSuivante() const {
  if (!FBase || Annee() >= AnneeDe(FBase->DernierJour())) return DateCourante;
  return MemeJourAnnee(DateCourante, Annee() + 1);
}

TJour TAffPlanning::DateAnnee(int AAnnee) const {
  if (AAnnee == Annee() || AAnnee < 1 || AAnnee > 9999) return DateCourante;
  return MemeJourAnnee(DateCourante, AAnnee);
}

std::vector<std::string> TAffPlanning::Onglets(bool VueSemaine) const {
  std::vector<std::string> T;
  if (VueSemaine) {
    for (int i = 0; i < GetNombreSemaines(); ++i)
      T.push_back(std::to_string(NumeroSemaineISO(GetPremierJour() + 7 * i)));
  } else {
    for (int m = 1; m <= 12; ++m) {
      std::string Nom = NomMois(m);
      // Plain ASCII arithmetic, which relies on the month name starting with an unaccented
      // lower-case letter.
      if (!Nom.empty()) Nom[0] = static_cast<char>(Nom[0] - 'a' + 'A');
      T.push_back(Nom);
    }
  }
  return T;
}

int TAffPlanning::OngletSelectionne(bool VueSemaine) const {
  // The inner max keeps the upper bound at 0 or more before any range is set, as clamp needs its
  // bounds in order.
  if (VueSemaine) return std::clamp((DateCourante - GetPremierJour()) / 7, 0, std::max(0, GetNombreSemaines() - 1));
  return MoisDe(std::clamp(DateCourante, GetPremierJour(), GetDernierJour())) - 1;
}

TJour TAffPlanning::DateOnglet(int Onglet, bool VueSemaine) const {
  if (VueSemaine) return GetPremierJour() + 7 * Onglet;
  return EncoderDate(Annee(), std::clamp(Onglet + 1, 1, 12), 1);
}

std::string TAffPlanning::ConseilOnglet(int Onglet) const {
  const TJour Lundi = GetPremierJour() + 7 * Onglet;
  return "Semaine " + std::to_string(NumeroSemaineISO(Lundi)) + " du : " + DateCourte(Lundi) + " au " +
         DateCourte(Lundi + 6);
}

int TAffPlanning::ColonneCalage(int NombreColonnesGrille) const {
  // Leaves 31 columns from the left one to the end. With 378 days and the unit column, 379 in all,
  // the limit is 348, and columns 348 to 378 show.
  return std::max(1, std::min(ColonneJour(DateCourante), NombreColonnesGrille - 31));
}

TJour TAffPlanning::JourColonneRepas(int ColonneGauche) const {
  const int o = GetDecalageDebut();
  // Past the offset a column stands for its own day; up to it, the offset is added. With an offset
  // of 2, column 1 gives index 2, which is 1 January.
  const int Index = o < ColonneGauche ? ColonneGauche - 1 : ColonneGauche + o - 1;
  return GetPremierJour() + Index;
}

TVente* TAffPlanning::VenteBarre() const {
  if (!FBase || !Lignes->SelectionVisible() || FBase->TableVente->NombreSelectionnes() != 1) return nullptr;
  return FBase->TableVente->VenteSelectionnee(0);
}

TEtatInterface TAffPlanning::Interface(bool VueSemaine) {
  TEtatInterface E;
  // Despite returning a state, the call has side effects: it ends the unavailability mode here and
  // may refill Observations below.
  ModeIndisponibilite = 0;
  E.SelectionVisible = Lignes->SelectionVisible();
  E.BtnModifier = E.BtnSupprimer = E.BtnAtteindreSelection = E.SelectionVisible;
  E.BtnZoomPlus = VueSemaine;
  E.BtnZoomMoins = !VueSemaine;
  E.An = std::to_string(Annee());
  // This return leaves Observations with its previous rows, while the bottom bar stays hidden.
  if (!E.SelectionVisible || !FBase) return E;
  E.LabelSelectionVisible = true;
  if (FBase->TableVente->NombreSelectionnes() == 1) {
    TVente* v = FBase->TableVente->VenteSelectionnee(0);
    if (v) E.TexteSelection = Cp1252VersUtf8(v->NomHote(5));
    Observations->Remplir();
    Observations->Cocher(v);
    E.BarreBasVisible = v != nullptr;
    if (v) {
      E.Commentaire = Cp1252VersUtf8(v->Commentaire);
      // Item 0 is a ticked remark whenever the sale holds one the base still has, because Cocher
      // sorted the ticked rows first.
      E.IndexObservation = v->NombreObservations() > 0 ? 0 : -1;
    }
  } else {
    E.TexteSelection = std::to_string(FBase->TableSejour->NombreSelectionnes()) + " " + "séjours sélectionnés";
  }
  return E;
}

bool TAffPlanning::BasculerObservation(int Index) {
  TVente* v = FBase ? FBase->TableVente->VenteSelectionnee(0) : nullptr;
  const TAffObservation* l = Index >= 0 && Index < Observations->Nombre() ? Observations->LigneTriee(Index) : nullptr;
  if (!v || !l) return false;
  // The sale is asked rather than the row's Coche, which this method does not update; the tick and
  // the order change at the next Cocher.
  if (v->AObservation(l->IdObservation))
    v->RetirerObservation(l->IdObservation);
  else
    v->AjouterObservation(l->IdObservation);
  return true;
}

bool TAffPlanning::ModifierCommentaire(const std::string& TexteUtf8) {
  if (!FBase || FBase->TableVente->NombreSelectionnes() != 1) return false;
  TVente* v = FBase->TableVente->VenteSelectionnee(0);
  if (!v) return false;
  std::string Texte;
  // The sale stores its comment in Windows-1252, so the text is converted before it is handed
  // over.
  Utf8VersCp1252(TexteUtf8, Texte);
  return v->SetCommentaire(Texte);
}

std::vector<std::string> TAffPlanning::ElementsGenre() const {
  TListeCombo Liste;
  Genres->RemplirCombo(Liste);
  std::vector<std::string> T;
  for (const std::string& e : Liste.Elements) T.push_back(Cp1252VersUtf8(e));
  return T;
}

int TAffPlanning::IndexGenre(const TGenreHebergement* Genre) const {
  if (!Genre) return 0;
  // Kinds are matched by Id, not by pointer. The + 1 leaves item 0 for the entry without filter,
  // which is also the answer for a kind not in the list.
  for (int i = 0; i < Genres->Nombre(); ++i)
    if (const TGenreHebergement* g = Genres->GenreSelonIndex(i); g && g->Id == Genre->Id) return i + 1;
  return 0;
}

TGenreHebergement* TAffPlanning::GenreElement(int Index) const {
  // Reverses the shift of IndexGenre; item 0 and a combo's -1 for no selection both give nullptr.
  return Index >= 1 ? Genres->GenreSelonIndex(Index - 1) : nullptr;
}
