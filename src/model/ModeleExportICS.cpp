#include "model/ModeleExportICS.h"

#include "LibKOVA/core/Flux.h"
#include "model/FluxTable.h"

namespace {

const char* const ErreurLectureModele = "WinModeleExportICS : Erreur de lecture";
const char* const ErreurEcritureModele = "WinModeleExportICS : Erreur d'écriture";
const char* const ErreurLectureChannel = "WinChannelManager : Erreur de lecture";
const char* const ErreurEcritureChannel = "WinChannelManager : Erreur d'écriture";

int ComparerNomModele(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TModeleExportICS*>(A)->Nom,
                               static_cast<const TModeleExportICS*>(B)->Nom);
}

int ComparerNomChannel(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TChannel*>(A)->Nom, static_cast<const TChannel*>(B)->Nom);
}

}  // namespace

// --- calendar export models ------------------------------------------------------

TModeleExportICS::TModeleExportICS(TComposant* AOwner) : TKOVAArticle(AOwner) {}

uint8_t TModeleExportICS::Option(int Numero) const {
  return Numero >= 1 && Numero <= NombreOptions ? Options[static_cast<size_t>(Numero - 1)] : 0;
}

void TModeleExportICS::SetOption(int Numero, uint8_t Valeur) {
  if (Numero >= 1 && Numero <= NombreOptions) Options[static_cast<size_t>(Numero - 1)] = Valeur;
}

void TModeleExportICS::LireFlux(TFlux& F) { flux_table::LireChamps(F, *this, ErreurLectureModele); }

void TModeleExportICS::EcrireFlux(TFlux& F) const { flux_table::EcrireChamps(F, *this, ErreurEcritureModele); }

TTableModeleExportICS::TTableModeleExportICS(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNomModele});
}

TModeleExportICS* TTableModeleExportICS::Modele(int i) const {
  return static_cast<TModeleExportICS*>(ArticleParPosition(i));
}
TModeleExportICS* TTableModeleExportICS::GetModeleTrie(int i) const {
  return static_cast<TModeleExportICS*>(Article(i, 0, false));
}
TModeleExportICS* TTableModeleExportICS::GetModeleSelectionne(int i) const {
  return static_cast<TModeleExportICS*>(ArticleSelectionne(i));
}

TModeleExportICS* TTableModeleExportICS::AjouterModele() {
  return Ajouter(true, std::make_unique<TModeleExportICS>(this));
}

bool TTableModeleExportICS::AjouterModeleParDefaut() {
  auto m = std::make_unique<TModeleExportICS>(this);
  m->Nom = "Export vers Booking";
  m->Options.fill(0);
  m->SetOption(1, 1);
  m->SetOption(2, 1);
  m->SetOption(9, 1);
  return Ajouter(true, std::move(m)) != nullptr;
}

TEcritureTexte TTableModeleExportICS::Renommer(TModeleExportICS* M, const std::string& Nom) {
  if (!TexteAccepte(TModeleExportICS::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(ChangerCle(M, &TModeleExportICS::Nom, Nom));
}

void TTableModeleExportICS::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  Combo.Ajouter("Exporter tous les champs");
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TModeleExportICS*>(a)->Nom);
}

int64_t TTableModeleExportICS::TailleFlux() { return flux_table::TailleTable<TModeleExportICS>(*this); }

bool TTableModeleExportICS::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TModeleExportICS>(*this, F, Nombre, {ErreurLectureModele});
}

bool TTableModeleExportICS::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TModeleExportICS>(*this, F, ErreurEcritureModele);
}

// --- channels ----------------------------------------------------------------------

TChannel::TChannel(TComposant* AOwner) : TKOVAArticle(AOwner) {}

void TChannel::LireFlux(TFlux& F) { flux_table::LireChamps(F, *this, ErreurLectureChannel); }

void TChannel::EcrireFlux(TFlux& F) const { flux_table::EcrireChamps(F, *this, ErreurEcritureChannel); }

TTableChannel::TTableChannel(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNomChannel});
}

TChannel* TTableChannel::Channel(int i) const { return static_cast<TChannel*>(ArticleParPosition(i)); }

int64_t TTableChannel::TailleFlux() { return flux_table::TailleTable<TChannel>(*this); }

bool TTableChannel::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TChannel>(*this, F, Nombre, {ErreurLectureChannel});
}

bool TTableChannel::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TChannel>(*this, F, ErreurEcritureChannel); }
