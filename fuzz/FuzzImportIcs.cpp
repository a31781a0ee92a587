// The calendar reader on any bytes: each event read comes from a content
// line that opens one, a file that cannot be read leaves no event and an
// event read has both its dates; its texts keep to 255 characters, its
// dates are empty or real short dates matching its day numbers, the order
// puts the shown events first by arrival; the diagnostics keep to their codes and no two events
// that may be imported book one unit on the same night; groups are numbered
// in order. A text escaped as the writer does reads back unchanged. The
// events are then imported into a base of their own: every event chosen is
// a sale made or is reported with its reason, on the line it starts on.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "exchange/ImportIcs.h"
#include "fuzz/Commun.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/LigneICS.h"
#include "model/Vente.h"

namespace {

TKOVABase& BaseImportIcs() {
  static TKOVABase* B = [] {
    auto* b = new TKOVABase;
    b->PreparerNouveauFichier();
    b->TableHebergement->CreerHebergement("Chambre 1", 0xFF00, 0, 2, 1);
    b->TableHebergement->CreerHebergement("Chambre 2", 0xFF00, 0, 2, 1);
    b->DebutPeriode = EncoderDate(2026, 1, 1);
    b->FinPeriode = EncoderDate(2030, 12, 31);
    return b;
  }();
  return *B;
}

// BaseImportIcs written once: each input imports into a base of its own
// read from these bytes, so that no input sees what another made.
const std::string& ImageBaseImportIcs() {
  static const std::string Image = [] {
    TKOVABase& b = BaseImportIcs();
    TFluxMemoire f;
    f.Reserver(static_cast<size_t>(b.TailleFichier()));
    fuzz::Verifier(b.EcrireFlux("Ecriture en cours", f));
    return f.Texte();
  }();
  return Image;
}

// An upper bound of the events: the content lines, unfolded as the reader
// does (a line starting with a space or a tab goes on the one before it,
// an empty line is no line, so a fold may run across empty lines), that
// hold the word BEGIN in any case. Unfolding can make the word from two
// lines.
int LignesOuvrantes(std::string_view Texte) {
  if (Texte.substr(0, 3) == "\xEF\xBB\xBF") Texte.remove_prefix(3);
  std::vector<std::string> Lignes;
  size_t i = 0;
  while (i < Texte.size()) {
    size_t f = Texte.find_first_of("\r\n", i);
    if (f == std::string_view::npos) f = Texte.size();
    const std::string_view L = Texte.substr(i, f - i);
    if (L.empty()) {
    } else if ((L[0] == ' ' || L[0] == '\t') && !Lignes.empty())
      Lignes.back().append(L.substr(1));
    else
      Lignes.emplace_back(L);
    i = f;
    if (i < Texte.size() && Texte[i] == '\r') ++i;
    if (i < Texte.size() && Texte[i] == '\n' && (i == f || Texte[f] == '\r')) ++i;
  }
  int n = 0;
  for (const std::string& L : Lignes)
    if (MajusculesAZ(L).find("BEGIN") != std::string::npos) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  const std::string_view Texte(reinterpret_cast<const char*>(Donnees), Taille);
  TTableImportICS T(&BaseImportIcs());
  const std::string Erreur = T.LireTexteICS(Texte);
  fuzz::Verifier(T.Nombre() <= LignesOuvrantes(Texte));
  // A file that cannot be read gives its message and no event; one that
  // can gives at least one event whose two dates were read, the others
  // being told unreadable.
  if (!Erreur.empty()) fuzz::Verifier(T.Nombre() == 0 && Erreur.rfind("Import impossible.", 0) == 0);
  bool UnLisible = false;
  for (int i = 0; i < T.Nombre(); ++i)
    UnLisible |= !T.Evenement(i)->Texte(CICS_Arrivee).empty() && !T.Evenement(i)->Texte(CICS_Depart).empty();
  fuzz::Verifier(T.Nombre() == 0 || UnLisible);
  T.Diagnostiquer();
  for (int i = 0; i < T.Nombre(); ++i) {
    const TImportICS* E = T.Evenement(i);
    const bool Lues = !E->Texte(CICS_Arrivee).empty() && !E->Texte(CICS_Depart).empty();
    fuzz::Verifier(Lues || E->Diagnostic == DICS_DatesIllisibles);
  }
  TTableInt Ventes(false, nullptr);
  TDonneesImportICS D(T, Ventes);
  D.Grouper();
  D.PreparerCorrespondances();

  int Visibles = 0;
  int32_t Groupe = 0;
  const TImportICS* Precedent = nullptr;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TImportICS* E = T.Evenement(i);
    for (const std::string& t : E->Textes) fuzz::Verifier(t.size() <= TImportICS::LongueurTexte);
    for (TChampICS C : {CICS_Arrivee, CICS_Depart}) {
      const std::string& t = E->Texte(C);
      TJour J = 0;
      fuzz::Verifier(t.empty() || LireDateCourte(t, J));
      fuzz::Verifier((C == CICS_Arrivee ? E->JourArrivee : E->JourDepart) == (t.empty() ? 0 : J));
    }
    Visibles += E->Visible;
    if (Precedent) {
      fuzz::Verifier(Precedent->Visible >= E->Visible);
      if (Precedent->Visible == E->Visible) fuzz::Verifier(Precedent->JourArrivee <= E->JourArrivee);
    }
    fuzz::Verifier(E->Diagnostic <= DICS_DatesIllisibles);
    if (E->Diagnostic == DICS_Aucun) {
      fuzz::Verifier(E->JourArrivee < E->JourDepart);
      fuzz::Verifier(!E->Texte(CICS_NomHote).empty());
      fuzz::Verifier(BaseImportIcs().TableHebergement->HebergementParNom(E->Texte(CICS_NomHebergement).substr(0, 50)));
      for (int j = 0; j < T.Nombre(); ++j)
        if (T.Evenement(j)->Diagnostic == DICS_Aucun) fuzz::Verifier(!T.EnConflit(*E, *T.Evenement(j)));
    }
    if (E->Groupe != 0) {
      fuzz::Verifier(E->Groupe >= Groupe);
      Groupe = E->Groupe;
    }
    Precedent = E;
  }
  fuzz::Verifier(Visibles == T.NombreVisibles);

  // Escaping then unescaping gives the text back, its line breaks as CR LF.
  std::string Brut;
  for (char c : Texte.substr(0, 300))
    if ((static_cast<unsigned char>(c) >= 0x20 || c == '\t') && c != 0x7F) Brut += c;
  fuzz::Verifier(DesechapperTexteICS(EchapperTexteICS(Brut)) == Brut);

  // The import: the events shown are read, each a sale made or reported
  // with a reason, on the line it starts on.
  TKOVABase Base;
  {
    const std::string& Image = ImageBaseImportIcs();
    TFluxMemoire Flux(Image.data(), Image.size());
    fuzz::Verifier(Base.LireFlux(Flux));
  }
  TTableImportICS TI(&Base);
  TI.LireTexteICS(Texte);
  TI.Diagnostiquer();
  TTableInt VentesImport(false, nullptr);
  TDonneesImportICS DI(TI, VentesImport);
  DI.Grouper();
  const int Choisis = TI.NombreVisibles;
  const int VentesAvant = Base.TableVente->Nombre();
  DI.Importer();
  fuzz::Verifier(DI.Bilan.Complet());
  fuzz::Verifier(DI.Bilan.Lues == Choisis);
  fuzz::Verifier(DI.Bilan.Faites == Base.TableVente->Nombre() - VentesAvant);
  for (const TBilanImport::TLigneSignalee& R : DI.Bilan.Signalees)
    fuzz::Verifier(R.Ligne > 0 && !R.Motif.empty() && R.Motif != "Ligne non importée.");
  return 0;
}
