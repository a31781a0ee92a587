/*
 * Builds, on first use, the one table of the options window's tabs and gives the first tab its
 * page factory.
 */
#include "shell/PagesOptions.h"

#include "shell/FicheOptions.h"

TPagesOptions::TPagesOptions() {
  Pages = {{{"Généralités", {}}, {"Comptabilité", {}}, {"Comptes bancaires", {}}, {"TVA", {}}, {"Plan comptable", {}}}};
  (*this)[PageOptionsGeneralites].Creer = [](TFicheOptions& Options) -> TFicheOnglet* {
    return new TFicheOptionsGenerales(&Options, &Options);
  };
}

TPagesOptions& PagesOptions() {
  static TPagesOptions Pages;
  return Pages;
}
