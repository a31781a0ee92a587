/*
 * Works out in memory what each item of the home page shows and where it stands. The constructor
 * sets names and captions, Remplir decides which buttons can be used, and Disposer turns the
 * panel's and logo's sizes into rectangles. The last two write different fields of the shared
 * rows, so either can run again without the other.
 */
#include "shell/AffAccueil.h"

#include <algorithm>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"

TTableAffAccueil::TTableAffAccueil() {
  const struct {
    TLigne Ligne;
    const char* Nom;
    const char* Legende;
  } Items[] = {
      {ImageFond, "ImageFond", ""},
      {ImageLogo, "ImageLogo", ""},
      {LabelKOVA, "LabelKOVA", "KOVA : "},
      {LabelGestion, "LabelGestion", "GESTION RESSOURCES ET PLANIFICATION"},
      {LabelPlanning, "LabelPlanning", "PLANNING INTERACTIF - FACTURATION - COMPTABILITE - STATISTIQUES"},
      {LabelHebergement, "LabelHebergement", "DES HEBERGEMENTS TOURISTIQUES"},
      {BtnNouveau, "BtnNouveau", "Créer un nouveau fichier..."},
      {BtnOuvrir, "BtnOuvrir", "Ouvrir un fichier..."},
      {BtnReOuvrir, "BtnReOuvrir", "Ouvrir le dernier fichier utilisé"},
      {BtnRestaurer, "BtnRestaurer", "Restaurer un fichier..."},
  };
  for (const auto& I : Items) {
    Lignes[I.Ligne].Nom = I.Nom;
    Lignes[I.Ligne].Legende = I.Legende;
  }
  // Until the page is filled, the last file is not known.
  Lignes[BtnReOuvrir].Actif = false;
}

void TTableAffAccueil::Remplir() {
  CheminDernierFichier.clear();
  LireCheminBase(CheminDernierFichier);
  // The disk is asked at this moment only: a file deleted later leaves the button enabled until
  // the next call.
  Lignes[BtnReOuvrir].Actif = !CheminDernierFichier.empty() && FichierExiste(CheminDernierFichier);
  Lignes[BtnRestaurer].Actif = true;
}

void TTableAffAccueil::Disposer(int Largeur, int Hauteur, int LargeurLogo, int HauteurLogo) {
  // A panel narrower or lower than 24 pixels gives a size of 0, never a negative one.
  const TRectangleAff Fond{Marge, Marge, std::max(0, Largeur - 2 * Marge), std::max(0, Hauteur - 2 * Marge)};
  Lignes[ImageFond].Rect = Fond;
  int y = Fond.Y;
  const std::pair<TLigne, int> Labels[] = {
      {LabelKOVA, 45}, {LabelGestion, 35}, {LabelPlanning, 23}, {LabelHebergement, 23}};
  for (const auto& [L, H] : Labels) {
    Lignes[L].Rect = {Fond.X, y, Fond.Largeur, H};
    y += H;
  }
  Lignes[ImageLogo].Rect = {Fond.X + Fond.Largeur - RetraitLogo - LargeurLogo,
                            Fond.Y + Fond.Hauteur - RetraitLogo - HauteurLogo, LargeurLogo, HauteurLogo};
  const TLigne Boutons[] = {BtnNouveau, BtnOuvrir, BtnReOuvrir, BtnRestaurer};
  // In a panel 600 high the background is 576 high, so the buttons start at 12 + 576 - 248 = 340,
  // then 402, 464 and 526.
  for (int i = 0; i < 4; ++i)
    Lignes[Boutons[i]].Rect = {Fond.X + GaucheBoutons, Fond.Y + Fond.Hauteur - HautBoutons + i * PasBoutons,
                               LargeurBouton, HauteurBouton};
}
