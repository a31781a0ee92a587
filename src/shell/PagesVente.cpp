#include "shell/PagesVente.h"

TPagesVente& PagesVente() {
  static TPagesVente Pages;
  return Pages;
}
