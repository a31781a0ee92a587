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

void TModeleExportICS::LireFlux(TFlux& F) {
  try {
    Id = F.LireInt32();
    Nom = F.LireChaine(LongueurNom);
    F.Lire(Options.data(), Options.size());
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurLectureModele);
  }
}

void TModeleExportICS::EcrireFlux(TFlux& F) const {
  try {
    F.EcrireInt32(Id);
    F.EcrireChaine(Nom, LongueurNom);
    F.Ecrire(Options.data(), Options.size());
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurEcritureModele);
  }
}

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
  auto* m = new TModeleExportICS(this);
  if (!Ajouter(true, m)) {
    delete m;
    return nullptr;
  }
  return m;
}

bool TTableModeleExportICS::AjouterModeleParDefaut() {
  auto* m = new TModeleExportICS(this);
  m->Nom = "Export vers Booking";
  m->Options.fill(0);
  m->SetOption(1, 1);
  m->SetOption(2, 1);
  m->SetOption(9, 1);
  if (!Ajouter(true, m)) {
    delete m;
    return false;
  }
  return true;
}

bool TTableModeleExportICS::Renommer(TModeleExportICS* M, const std::string& Nom) {
  if (!M || M->TableProprietaire() != this || !Extraire(M)) return false;
  const std::string ancien = M->Nom;
  M->Nom = Couper(Nom, TModeleExportICS::LongueurNom);
  if (AjouterAvecId(M)) return true;
  M->Nom = ancien;
  AjouterAvecId(M);
  return false;
}

void TTableModeleExportICS::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  Combo.Ajouter("Exporter tous les champs");
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TModeleExportICS*>(a)->Nom);
}

int64_t TTableModeleExportICS::TailleFlux() { return 8 + TModeleExportICS::TailleEnregistrement * Nombre(); }

bool TTableModeleExportICS::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TModeleExportICS>(*this, F, Nombre, TModeleExportICS::TailleEnregistrement,
                                                           ErreurLectureModele, true, flux_table::TRefus::Arreter,
                                                           [](TFlux& Flux, TModeleExportICS& M) { M.LireFlux(Flux); });
}

bool TTableModeleExportICS::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TModeleExportICS>(
      *this, F, ErreurEcritureModele, true, [](TFlux& Flux, const TModeleExportICS& M) { M.EcrireFlux(Flux); });
}

// --- channels ----------------------------------------------------------------------

TChannel::TChannel(TComposant* AOwner) : TKOVAArticle(AOwner) {}

void TChannel::LireFlux(TFlux& F) {
  try {
    Id = F.LireInt32();
    Nom = F.LireChaine(50);
    Port = F.LireInt32();
    Texte1 = F.LireChaine(255);
    Texte2 = F.LireChaine(50);
    Texte3 = F.LireChaine(50);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurLectureChannel);
  }
}

void TChannel::EcrireFlux(TFlux& F) const {
  try {
    F.EcrireInt32(Id);
    F.EcrireChaine(Nom, 50);
    F.EcrireInt32(Port);
    F.EcrireChaine(Texte1, 255);
    F.EcrireChaine(Texte2, 50);
    F.EcrireChaine(Texte3, 50);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurEcritureChannel);
  }
}

TTableChannel::TTableChannel(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNomChannel});
}

TChannel* TTableChannel::Channel(int i) const { return static_cast<TChannel*>(ArticleParPosition(i)); }

int64_t TTableChannel::TailleFlux() { return 8 + TChannel::TailleEnregistrement * Nombre(); }

bool TTableChannel::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TChannel>(*this, F, Nombre, TChannel::TailleEnregistrement,
                                                   ErreurLectureChannel, true, flux_table::TRefus::Arreter,
                                                   [](TFlux& Flux, TChannel& C) { C.LireFlux(Flux); });
}

bool TTableChannel::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TChannel>(*this, F, ErreurEcritureChannel, true,
                                                     [](TFlux& Flux, const TChannel& C) { C.EcrireFlux(Flux); });
}
