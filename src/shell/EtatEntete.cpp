#include "shell/EtatEntete.h"

#include <string>

#include "LibKOVA/core/Texte.h"
#include "model/EnteteCourrier.h"

TEtatEntete CalculerEtatEntete(TypeEnteteCourrier& E) {
  TEtatEntete R;
  R.AvecLogo = !E.LogoVide();
  if (!R.AvecLogo) {
    E.SetLargeurLogo(80);
    E.SetHauteurLogo(80);
  }
  R.TaillesActives = R.AvecLogo;
  R.PositionsActives = R.AvecLogo;
  R.Largeur = E.LargeurLogo;
  R.Hauteur = E.HauteurLogo;
  R.PositionCochee = R.AvecLogo && E.PositionLogo <= 3 ? E.PositionLogo : -1;

  R.Affichee = {E.AvecNomGerant != 0, E.AvecNom != 0, E.AvecAdresse != 0, E.AvecTel != 0, E.AvecMail != 0};
  // A line can be shown only when it has something to show; a phone that
  // is blank, or the empty mask of old files, has not.
  R.AffichageActif = {!E.NomGerant.empty(), !E.Nom.empty(), !(E.Adresse + E.CP + E.Ville).empty(),
                      E.Tel != TelephoneVide && !Blanc(E.Tel), !E.Mail.empty()};
  R.PoliceActive = R.Affichee;

  R.TexteH = E.Alignement1;
  R.TexteV = E.Alignement2;
  R.LogoH = E.Alignement3;
  R.LogoV = E.Alignement4;
  const bool ACote = R.AvecLogo && (E.PositionLogo == 0 || E.PositionLogo == 2);
  const bool DessusDessous = R.AvecLogo && (E.PositionLogo == 1 || E.PositionLogo == 3);
  R.TexteVActif = ACote;
  R.LogoVActif = ACote;
  R.LogoHActif = DessusDessous;
  return R;
}
