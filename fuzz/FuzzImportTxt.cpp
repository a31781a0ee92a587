// The text import's reading of any bytes: the first byte chooses the
// separator, the kind and whether the first line is imported; the rest is
// the file, read as a file is (UTF-8 made Windows-1252). The file is cut
// into lines of cells that follow one another, each numbered by the file's
// line it starts on, spanning several lines only through a quoted field
// and then within the bounds; a file without a quote is cut at each line
// feed. Each line of cells gives the cells that its separators make, kept
// to the columns and to 255 characters, a line end in a cell only when its
// line of cells spans several lines, each flag saying whether the cell
// passes its field's check; a field is bound to one column at most
// whatever the rebinding, and mapping every gathered value onto itself
// leaves the cells as they were.
#include <algorithm>
#include <map>
#include <string_view>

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
  const std::string_view Contenu = D.Contenu;
  const auto Lignes = LignesFichierImport(Contenu, D.Separateur);
  std::map<int32_t, std::string_view> ParNumero;
  int Rangs = 0;
  size_t Suite = 0;  // where the next line of cells starts
  int32_t Numero = 0;
  for (const TLigneFichierImport& L : Lignes) {
    const size_t Debut = static_cast<size_t>(L.Texte.data() - Contenu.data());
    fuzz::Verifier(Debut == Suite && L.Numero == Numero);
    const auto Sauts = std::count(L.Texte.begin(), L.Texte.end(), '\n');
    fuzz::Verifier(Sauts < LignesChampImportMax);
    if (Sauts > 0) fuzz::Verifier(L.Texte.rfind('\n') - L.Texte.find('\n') <= OctetsChampImportMax);
    if (Contenu.find('"') == std::string_view::npos) fuzz::Verifier(Sauts == 0);
    // Its line end follows it: a LF, or a CR LF, or the file's end.
    Suite = Debut + L.Texte.size();
    if (Suite < Contenu.size() && Contenu[Suite] == '\r') ++Suite;
    fuzz::Verifier(Suite == Contenu.size() || Contenu[Suite] == '\n');
    ++Suite;
    Numero += 1 + static_cast<int32_t>(Sauts);
    ParNumero[L.Numero] = L.Texte;
    Rangs += L.Texte.empty() ? 0 : 1;
  }
  fuzz::Verifier(Suite >= Contenu.size());
  fuzz::Verifier(T.Nombre() == Rangs);
  fuzz::Verifier(D.NombreColonnes <= NombreColonnesImportMax);
  for (const TKOVAArticle* a : T.Articles) {
    const auto* L = static_cast<const TImportLigne*>(a);
    fuzz::Verifier(static_cast<int>(L->Cellules.size()) == T.NombreColonnes());
    fuzz::Verifier(ParNumero.count(L->NumeroLigne) == 1);
    const std::string_view Ligne = ParNumero[L->NumeroLigne];
    const int Lues = std::min(CompterColonnes(Ligne, D.Separateur), T.NombreColonnes());
    for (int c = 0; c < T.NombreColonnes(); ++c) {
      const std::string& Cellule = L->Cellule(c);
      fuzz::Verifier(Cellule.size() <= LongueurCelluleImport);
      if (Cellule.find('\n') != std::string::npos) fuzz::Verifier(Ligne.find('\n') != std::string_view::npos);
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
