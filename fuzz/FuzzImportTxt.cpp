// The text import's reading of any bytes: the first byte chooses the
// separator, the kind and whether the first line is imported; the rest is
// the file, read as a file is (UTF-8 made Windows-1252). Each line cut gives the cells that its separators make, kept
// to the columns and to 255 characters, without a line end in any cell,
// each flag saying whether the cell passes its field's check; a field is
// bound to one column at most whatever the rebinding, and mapping every
// gathered value onto itself leaves the cells as they were.
#include <algorithm>

#include "exchange/ImportTxt.h"
#include "fuzz/Commun.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"

namespace {

TKOVABase& BaseImportTxt() {
  static TKOVABase* B = [] {
    auto* b = new TKOVABase;
    b->PreparerNouveauFichier();
    b->TableHebergement->CreerHebergement("Chambre 1", 0xFF00, 0, 2, 1);
    return b;
  }();
  return *B;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  if (Taille < 1) return 0;
  const uint8_t Choix = Donnees[0];
  TDonneesImportTxt D(&BaseImportTxt());
  static constexpr char Separateurs[] = {' ', '\t', ';', ','};
  D.Separateur = Separateurs[Choix & 3];
  D.Genre = static_cast<TGenreImport>((Choix >> 2) % NombreGenresImport);
  D.ImporterLigne1 = (Choix & 0x20) == 0;
  // As a file is loaded: UTF-8 (with or without its mark) made Windows-1252.
  D.Contenu = ContenuImportCp1252(std::string(reinterpret_cast<const char*>(Donnees + 1), Taille - 1));
  D.LireFichier();

  const TTableImport& T = D.TableCourante();
  const auto Lignes = LignesFichierImport(D.Contenu);
  int Rangs = 0;
  for (std::string_view L : Lignes) Rangs += L.empty() ? 0 : 1;
  fuzz::Verifier(T.Nombre() == Rangs);
  fuzz::Verifier(D.NombreColonnes <= NombreColonnesImportMax);
  for (const TKOVAArticle* a : T.Articles) {
    const auto* L = static_cast<const TImportLigne*>(a);
    fuzz::Verifier(static_cast<int>(L->Cellules.size()) == T.NombreColonnes());
    const std::string_view Ligne = Lignes[static_cast<size_t>(L->NumeroLigne)];
    const int Lues = std::min(CompterColonnes(Ligne, D.Separateur), T.NombreColonnes());
    for (int c = 0; c < T.NombreColonnes(); ++c) {
      const std::string& Cellule = L->Cellule(c);
      fuzz::Verifier(Cellule.size() <= LongueurCelluleImport);
      fuzz::Verifier(Cellule.find('\n') == std::string::npos);
      // A quoted cell loses its quotes: only an unquoted line holds its cells as they are.
      if (Ligne.find('"') == std::string_view::npos) fuzz::Verifier(Ligne.find(Cellule) != std::string_view::npos);
      const bool Attendu =
          c < Lues && VerifierTexteImport(&BaseImportTxt(), T.ChampColonne(c).Verification, Cellule);
      fuzz::Verifier(L->EstValide(c) == Attendu);
    }
    fuzz::Verifier(L->Visible == (L->NumeroLigne != 0 || D.ImporterLigne1));
  }

  // Rebinding: each field on one column at most.
  const int NombreChamps = static_cast<int>(T.ChampsGenre().size());
  for (size_t i = 1; i + 1 < Taille && i < 9; i += 2)
    D.ChangerChamp(Donnees[i] % std::max(1, T.NombreColonnes()), static_cast<uint8_t>(Donnees[i + 1] % NombreChamps));
  for (int f = 1; f < NombreChamps; ++f)
    fuzz::Verifier(std::count(T.Champs.begin(), T.Champs.end(), static_cast<uint8_t>(f)) <= 1);

  // Every gathered value mapped onto itself: no cell changes.
  std::vector<std::string> Avant;
  for (const TKOVAArticle* a : T.Articles)
    for (const std::string& c : static_cast<const TImportLigne*>(a)->Cellules) Avant.push_back(c);
  for (int f = 1; f < NombreChamps; ++f)
    if (TTableCorrespondance* M = D.TableCorrespondanceChamp(static_cast<uint8_t>(f))) {
      for (int i = 0; i < M->Nombre(); ++i) M->Ligne(i)->ValeurKOVA = M->Ligne(i)->ValeurImportee;
      D.AppliquerCorrespondance(static_cast<uint8_t>(f));
    }
  std::vector<std::string> Apres;
  for (const TKOVAArticle* a : T.Articles)
    for (const std::string& c : static_cast<const TImportLigne*>(a)->Cellules) Apres.push_back(c);
  fuzz::Verifier(Avant == Apres);
  D.PeutImporter();
  return 0;
}
