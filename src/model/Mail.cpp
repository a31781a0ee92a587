/*
 * Stores the mails sent to guests: a record per mail in the table's stream, and the body in a
 * separate file named after the mail's Id. The name needs the Id, so adding puts the record in the
 * table before the body is written, and deleting takes the path while the record still exists. The
 * walk over one guest's mails relies on the index sorting by guest first, and deleting a guest's
 * mails is built on that walk.
 */
#include "model/Mail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FichierKOV.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"

namespace {

const char* const ErreurLectureMail = "WinMail : Erreur de lecture";
const char* const ErreurEcritureMail = "WinMail : Erreur d'écriture";

// The whole day of a sending date, as a number that orders well even for a
// damaged date (not a number counts as day 0).
double JourEnvoi(TDateHeure D) {
  // The time is dropped: 45000.25 and 45000.75 both give 45000, and the Id then settles their
  // order.
  const double j = std::trunc(D);
  return std::isnan(j) ? 0.0 : j;
}

// The guest must stay the first key: ParcourirHote searches the index by guest alone and expects a
// guest's mails side by side.
int ComparerMail(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TMail*>(A);
  const auto* b = static_cast<const TMail*>(B);
  if (int c = flux_table::Comparer3(a->IdHote, b->IdHote)) return c;
  if (int c = flux_table::Comparer3(JourEnvoi(a->DateEnvoi), JourEnvoi(b->DateEnvoi))) return c;
  return flux_table::Comparer3(a->Id, b->Id);
}

}  // namespace

TMail::TMail(TComposant* AOwner) : TKOVAArticle(AOwner) {}

void TMail::TPiecesJointes::Lire(TLectureChamps& L) {
  std::string texte;
  TTexteLong{texte}.Lire(L);
  Chemins = TexteVersLignes(texte);
}

void TMail::TPiecesJointes::Ecrire(TEcritureChamps& E) const {
  std::string texte = LignesVersTexte(Chemins);
  TTexteLong{texte}.Ecrire(E);
}

int64_t TMail::TPiecesJointes::Taille() const {
  // The 4 bytes are the text's length field, and each path adds 2 for its CR LF: paths of 10 and 5
  // bytes give 4 + 12 + 7 = 23.
  int64_t n = 4;
  for (const auto& l : Chemins) n += static_cast<int64_t>(l.size()) + 2;
  return n;
}

int64_t TMail::TailleFlux() const { return flux_table::TailleChamps(*this); }

void TMail::LireFlux(TFlux& F) {
  flux_table::LireChamps(F, *this, ErreurLectureMail);
  // Champs does not carry this flag, so a reused object would otherwise keep its earlier value.
  AccuseReception = 0;
}

void TMail::EcrireFlux(TFlux& F) const { flux_table::EcrireChamps(F, *this, ErreurEcritureMail); }

std::string TMail::GetNomCourt() const {
  char b[16];
  // The longest int32_t takes 11 characters, sign included, so 16 hold it with the final zero.
  std::snprintf(b, sizeof b, "%08d", Id);
  return b;
}

std::string TMail::GetNomFichier() const {
  const std::string nom = GetNomCourt() + ".mil";
  TKOVABase* base = KOVABaseProprietaire(this);
  if (!base) return nom;
  const std::string dossier = base->DossierMails();
  CreerDossier(dossier);
  return AvecSeparateur(dossier) + nom;
}

bool TMail::EnregistrerCorps(const TFluxMemoire& Corps) const {
  const auto& d = Corps.Donnees();
  std::string contenu;
  if (!d.empty())
    contenu.assign(reinterpret_cast<const char*>(d.data()), d.size());
  else if (Corps.Taille() > 0) {
    // A read-only view: its bytes are read through the stream itself.
    TFluxMemoire copie = Corps;
    // The whole content is wanted wherever the stream stood, so the copy is rewound; Corps is
    // const and is left alone.
    copie.SetPosition(0);
    contenu = copie.LireOctets(static_cast<size_t>(copie.Taille()));
  }
  return EcrireFichierAtomique(GetNomFichier(), contenu);
}

bool TMail::ChargerCorps(TFluxMemoire& Corps) const {
  const std::string chemin = GetNomFichier();
  std::vector<uint8_t> d;
  // Corps is replaced only after a successful read, so on failure the caller keeps what it held.
  if (LireFichierBorne(chemin, d, TailleMaximaleCorps) != TLectureFichier::Lu) return false;
  Corps = TFluxMemoire(std::move(d));
  return true;
}

// --- the table -----------------------------------------------------------------------

TTableMail::TTableMail(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerMail});
}

TMail* TTableMail::Mail(int i) const { return static_cast<TMail*>(ArticleParPosition(i)); }
TMail* TTableMail::MailParId(int32_t Id) const { return static_cast<TMail*>(ArticleParId(Id)); }

TMail* TTableMail::AjouterMail(int32_t Hote, uint8_t AccuseReception, const TFluxMemoire& Corps,
                               const std::vector<std::string>& PiecesJointes, const std::string& Objet,
                               TDateHeure DateEnvoi, uint8_t AvecEntete) {
  if (!TexteAccepte(TMail::LongueurObjet, Objet)) return nullptr;
  auto nouveau = std::make_unique<TMail>(this);
  nouveau->IdHote = Hote;
  nouveau->AccuseReception = AccuseReception;
  nouveau->PiecesJointes = PiecesJointes;
  nouveau->Objet = Objet;
  nouveau->DateEnvoi = DateEnvoi;
  nouveau->AvecEntete = AvecEntete;
  // Ajouter gives the Id that names the body file, so the body can only be written afterwards; a
  // refused mail leaves no file.
  TMail* m = Ajouter(true, std::move(nouveau));
  if (m) m->EnregistrerCorps(Corps);
  return m;
}

bool TTableMail::ParcourirHote(int32_t Hote, void* Param, TFonctionParcours Fonction, void* Contexte) {
  const auto& index = Tri(0)->Articles;
  // The first mail of the guest in the index.
  auto it = std::lower_bound(index.begin(), index.end(), Hote,
                             [](const TKOVAArticle* A, int32_t H) { return static_cast<const TMail*>(A)->IdHote < H; });
  TKOVAArticle* courant = it == index.end() ? nullptr : *it;
  bool resultat = false;
  while (courant && static_cast<TMail*>(courant)->IdHote == Hote && !resultat) {
    // Taken before the call, so that Fonction may delete the current mail without breaking the
    // walk.
    TKOVAArticle* suivant = courant->Suivant(0);
    resultat = Fonction(Contexte, courant, Param);
    courant = suivant;
  }
  return resultat;
}

bool TTableMail::SupprimerMail(TMail* M) {
  if (!M) return false;
  // Built before Supprimer, since the path comes from the mail's Id and base, and M may be freed
  // by then.
  const std::string chemin = M->GetNomFichier();
  // The body goes only with the mail: a deletion the table refuses keeps
  // both.
  if (!Supprimer(M)) return false;
  if (FichierExiste(chemin)) std::remove(chemin.c_str());
  return true;
}

void TTableMail::SupprimerMailsHote(int32_t Hote) {
  // The Ids are gathered first and the deletions follow the walk, so the index does not change
  // beneath it; a mail the table refuses to delete does not stop the others.
  std::vector<int32_t> ids;
  ParcourirHote(
      Hote, &ids,
      [](void*, TKOVAArticle* A, void* P) {
        static_cast<std::vector<int32_t>*>(P)->push_back(A->Id);
        return false;
      },
      nullptr);
  for (int32_t id : ids) SupprimerMail(MailParId(id));
}

int64_t TTableMail::TailleFlux() { return flux_table::TailleTable<TMail>(*this); }

bool TTableMail::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TMail>(*this, F, Nombre, {ErreurLectureMail});
}

bool TTableMail::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TMail>(*this, F, ErreurEcritureMail); }
