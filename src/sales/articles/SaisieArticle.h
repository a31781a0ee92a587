#pragma once
// The wizard that creates priced articles one after the other (stay and
// service packages, meals, supplements, a sale's extra supplements,
// counters): the article is made in the base at once, named, given its
// option and its first tariff's composition; "Suivant" keeps it and starts
// the next, "Valider" keeps it and closes, "Annuler" deletes the one being
// made.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/core/TexteSaisi.h"

class TFicheAffCompositionTarif;
class TFicheListeOptions;
class TFicheSaisieLibelle;
class TKOVAArticle;
class TTableArticle;
class TTarifCompose;
class TVente;

class TFicheSaisieArticle : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisieArticle(QWidget* AOwner = nullptr);
  ~TFicheSaisieArticle() override;

  static constexpr size_t LongueurNom = 50;

  QWidget* PanelLibelle = nullptr;
  QWidget* PanelOptions = nullptr;
  QWidget* PanelComposition = nullptr;
  TFicheAffCompositionTarif* FicheComposition = nullptr;
  TFicheSaisieLibelle* FicheLibelle = nullptr;
  TFicheListeOptions* FicheOptions = nullptr;  // made on first use

  uint8_t Option = 0;
  std::string Nom;                  // Windows-1252, at most 50 characters
  TKOVAArticle* Article = nullptr;  // the article being made
  TVente* Vente = nullptr;          // receives the extra supplements
  std::function<void(QObject* Sender)> SurArticleValide;

  // What the wizard does with one kind of article.
  struct TGenre {
    std::string Caption;               // UTF-8
    std::vector<const char*> Options;  // UTF-8
    TTableArticle* Table = nullptr;
    std::function<TKOVAArticle*()> Nouveau;  // nullptr when refused
    std::function<TEcritureTexte(TKOVAArticle*, const std::string&)> Renommer;
    std::function<void(TKOVAArticle*&)> Supprimer;
    std::function<TTarifCompose*(TKOVAArticle*)> Tarif;
    std::function<std::string(TKOVAArticle*)> NomArticle;
    std::function<uint8_t(TKOVAArticle*)> LireOption;
    std::function<void(TKOVAArticle*, uint8_t)> EcrireOption;
    std::function<void(TKOVAArticle*)> Attacher;  // after it is kept
    bool SuivantSilencieux = false;               // an empty name refused without a word by "Suivant"
  };
  TGenre Genre;

  void FormCreate();
  void FormShow();
  void FormDestroy();

  // The entry operations: each makes the first article and shows the
  // dialog modally.
  void AjouterForfaitSejour();
  void AjouterForfaitPrestation();
  void AjouterRepas();
  void AjouterSupplement();
  void AjouterSupplementEx();
  void AjouterCompteur();

  // Shows the article being made: name, option, tariff.
  void AfficherArticle();
  // Keeps the article being made (Suivant: then begins the next); False
  // when refused.
  bool GarderArticle(bool Suivant);
  // Deletes the article being made, when its table allows.
  void AbandonnerArticle();
  void done(int R) override;

private:
  void Entrer(TGenre AGenre);
  void NomModifie();
  void Actualiser();
};
