/*
 * Fills the screens' service table with callbacks that each run one entry of the article dialog,
 * built on the stack for that single call.
 */
#include "sales/articles/AssistantArticle.h"

#include "sales/articles/SaisieArticle.h"
#include "shell/FicheSaisie.h"
#include "shell/ServicesEcrans.h"

namespace {

void Executer(void (TFicheSaisieArticle::*Entree)(), const std::function<void()>& SurArticleValide) {
  TFicheSaisieArticle Fiche(FenetreActive());
  Fiche.SurArticleValide = [SurArticleValide](QObject*) {
    if (SurArticleValide) SurArticleValide();
  };
  (Fiche.*Entree)();
}

}  // namespace

void InstallerAssistantArticle(TServicesEcrans& Services) {
  Services.AjouterRepas = [](std::function<void()> SurArticleValide) {
    Executer(&TFicheSaisieArticle::AjouterRepas, SurArticleValide);
  };
  Services.AjouterSupplement = [](std::function<void()> SurArticleValide) {
    Executer(&TFicheSaisieArticle::AjouterSupplement, SurArticleValide);
  };
  Services.AjouterForfait = [](bool Prestation, std::function<void()> SurFin) {
    // The empty callback means nothing is signalled for each package kept; SurFin runs once, after
    // the entry has returned.
    Executer(Prestation ? &TFicheSaisieArticle::AjouterForfaitPrestation : &TFicheSaisieArticle::AjouterForfaitSejour,
             {});
    if (SurFin) SurFin();
  };
}
