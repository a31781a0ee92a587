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
// leaves the cells as they were. Then the lines are imported into a new
// base (the kind's import, its checks and the civility of a stay's guest):
// each refusal names a line of the file, every index of every stored table
// is in its order, holds exactly its table's records and no two equal keys
// where it refuses them, and the base writes and reads back byte for byte.
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include <string_view>

#include "LibKOVA/core/Flux.h"
#include "exchange/ImportTxt.h"
#include "fuzz/Commun.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Supplement.h"

namespace {

std::string Ecrire(TKOVABase& B) {
  TFluxMemoire f;
  f.Reserver(static_cast<size_t>(B.TailleFichier()));
  fuzz::Verifier(B.EcrireFlux("Ecriture en cours", f));
  fuzz::Verifier(f.Position() == B.TailleFichier());
  return f.Texte();
}

// A new base with a unit, a guest and a supplement, written once: each input reads a base of its own from
// these bytes, which costs far less than preparing one.
const std::string& ImageBaseImportTxt() {
  static const std::string Image = [] {
    TKOVABase b;
    b.PreparerNouveauFichier();
    b.TableHebergement->CreerHebergement("Chambre 1", 0xFF00, 0, 2, 1);
    b.TableHote->CreerHote("Martin", "", 0);
    TSupplement* S = b.TableSupplement->NouveauSupplement();
    b.TableSupplement->Renommer(S, "Lit");
    return Ecrire(b);
  }();
  return Image;
}

// Every index of every stored table: in its order, the table's records
// each once, no two equal keys where equal keys are refused.
void VerifierIndex(TKOVABase& B) {
  for (TTableArticle* T : B.TablesStockees()) {
    std::vector<const TKOVAArticle*> Table(T->Articles.begin(), T->Articles.end());
    std::sort(Table.begin(), Table.end());
    for (int i = 0; i < T->NombreIndex(); ++i) {
      const TObjetTri* Tri = T->Tri(i);
      fuzz::Verifier(Tri != nullptr && Tri->Attente.empty());
      const std::vector<TKOVAArticle*>& A = Tri->Articles;
      for (size_t k = 1; k < A.size(); ++k) {
        const int c = Tri->Comparer(A[k - 1], A[k]);
        fuzz::Verifier(Tri->AutoriserEgalite ? c <= 0 : c < 0);
      }
      std::vector<const TKOVAArticle*> Index(A.begin(), A.end());
      std::sort(Index.begin(), Index.end());
      fuzz::Verifier(Index == Table);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  if (Taille < 1) return 0;
  const uint8_t Choix = Donnees[0];
  // The lines are read and checked against a base kept from input to input
  // (reading changes no base), and imported into a new one.
  static TKOVABase* Lecture = [] {
    auto* b = new TKOVABase;
    const std::string& Image = ImageBaseImportTxt();
    TFluxMemoire Flux(Image.data(), Image.size());
    fuzz::Verifier(b->LireFlux(Flux));
    return b;
  }();
  TDonneesImportTxt D(Lecture);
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
          c < Lues && VerifierTexteImport(Lecture, T.ChampColonne(c).Verification, Cellule);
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

  // The import of the lines, all or the selected ones (every other
  // visible line), into a new base. The expenses' import makes nothing.
  if (!D.PeutImporter() || D.Genre == GI_Depense) return 0;
  D.ToutImporter = (Choix & 0x40) == 0;
  if (!D.ToutImporter)
    for (int i = 0; i < T.NombreVisibles; i += 2) D.TableCourante().Selectionner(T.LigneAffichee(i)->Id);
  if (!D.PeutImporter()) return 0;
  TKOVABase Base;
  {
    const std::string& Image = ImageBaseImportTxt();
    TFluxMemoire Flux(Image.data(), Image.size());
    fuzz::Verifier(Base.LireFlux(Flux));
  }
  D.Base = &Base;
  D.Importer();
  for (const TBilanImport::TLigneSignalee& R : D.Bilan.Signalees) {
    fuzz::Verifier(ParNumero.count(R.Ligne - 1) == 1);
    fuzz::Verifier(!R.Motif.empty());
  }
  // Every line to import made its record or was reported.
  fuzz::Verifier(D.Bilan.Complet());
  fuzz::Verifier(D.Bilan.Lues == static_cast<int64_t>(D.TableCourante().LignesAImporter(!D.ToutImporter).size()));
  VerifierIndex(Base);
  const std::string Octets = Ecrire(Base);
  TKOVABase Relue;
  TFluxMemoire Flux(Octets.data(), Octets.size());
  fuzz::Verifier(Relue.LireFlux(Flux));
  fuzz::Verifier(Ecrire(Relue) == Octets);
  return 0;
}
