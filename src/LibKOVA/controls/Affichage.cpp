/*
 * Keeps a tree of views and turns one call to the engine's Afficher into the handler calls that
 * hide the old screens and show the new ones. Afficher detaches what the snapshot at Position
 * shows under the parent, attaches the new child, takes a snapshot of the tree from the root and
 * activates the views by walking it. Nodes and engine hold plain pointers to one another, so both
 * destructors clear these links. Apart from the tree, a table maps Tags to screen procedures, and
 * docked pieces to their hosts.
 */
#include "LibKOVA/controls/Affichage.h"

#include <QWidget>
#include <algorithm>

#include "LibKOVA/controls/EditionGrille.h"

// --- TAffichage ------------------------------------------------------------------

TAffichage::TAffichage(TComposant* AOwner, TEvenementAffichage ASurCreation)
    : TComposant(AOwner), SurCreation(std::move(ASurCreation)) {
  if (SurCreation) SurCreation(this);
}

TAffichage::~TAffichage() {
  // Both calls are needed: Oublier takes the node out of the parents' lists but leaves the history
  // alone, so RetirerAffichage has to empty its places there.
  if (MoteurAffichage) {
    MoteurAffichage->RetirerAffichage(this);
    MoteurAffichage->Oublier(this);
  }
  ListeFils.clear();
  if (SurDestruction) SurDestruction(this);
}

void TAffichage::SetMoteurAffichage(TMoteurAffichage* Moteur) {
  // Without this test, setting the same engine again would run Oublier, which drops the node from
  // its parents' lists and as root.
  if (Moteur == MoteurAffichage) return;
  if (MoteurAffichage) MoteurAffichage->Oublier(this);
  MoteurAffichage = Moteur;
  if (Moteur) Moteur->Enregistrer(this);
}

void TAffichage::AjouterFils(TAffichage* AFils, QWidget*) {
  if (!AFils) return;
  AFils->PanneauHote = Panneau;
  // Restaurer attaches the children again at each Afficher, so a child already listed must not be
  // added twice. Its SurAjouterFils fires again all the same.
  if (std::find(ListeFils.begin(), ListeFils.end(), AFils) == ListeFils.end()) ListeFils.push_back(AFils);
  if (AFils->SurAjouterFils) AFils->SurAjouterFils(AFils);
}

// PanneauHote is not set here but by AjouterFils beforehand, so during Restaurer the test comes
// down to Actif. A node without SurActiver is not made active, and Actualiser and Retailler stop
// at an inactive node, children included.
bool TAffichage::Activer(QWidget* APanneau) {
  if (!SurActiver) return false;
  if (Actif && PanneauHote == APanneau) return false;
  Actif = 1;
  JusteActive = 1;
  SurActiver(this, APanneau);
  return true;
}

void TAffichage::Desactiver() {
  // A handler may change the list while it runs: walk a copy.
  const std::vector<TAffichage*> Enfants = ListeFils;
  for (TAffichage* f : Enfants)
    if (f && f != this) f->Desactiver();
  PanneauHote = nullptr;
  Actif = 0;
  if (SurDesactiver) SurDesactiver(this);
}

void TAffichage::Actualiser() {
  if (!Actif) return;
  if (SurActualiser) SurActualiser(this);
  // Copied after the handler has run, so children it attached are refreshed too.
  const std::vector<TAffichage*> Enfants = ListeFils;
  for (TAffichage* f : Enfants)
    if (f && f != this) f->Actualiser();
}

void TAffichage::ActualiserFils() {
  if (!Actif) return;
  const std::vector<TAffichage*> Enfants = ListeFils;
  for (TAffichage* f : Enfants)
    if (f && f != this) f->Actualiser();
}

void TAffichage::Retailler() {
  if (!Actif) return;
  if (SurRetailler) SurRetailler(this);
  const std::vector<TAffichage*> Enfants = ListeFils;
  for (TAffichage* f : Enfants)
    if (f && f != this) f->Retailler();
}

int32_t TAffichage::Largeur() { return SurLargeur ? SurLargeur(this) : 0; }

TAffichage* TAffichage::Fils(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(ListeFils.size())) return nullptr;
  return ListeFils[static_cast<size_t>(Index)];
}

// --- snapshots -------------------------------------------------------------------

void LibererCapture(TCapture*& Capture) {
  if (!Capture) return;
  for (TCapture*& f : Capture->Fils) LibererCapture(f);
  delete Capture;
  Capture = nullptr;
}

void RetirerDeCapture(TAffichage* Noeud, TCapture* Capture) {
  if (!Capture) return;
  // The walk goes on below a match, since a node can sit in several places. The nested snapshots
  // stay attached so that LibererCapture still frees them.
  if (Capture->Noeud == Noeud) Capture->Noeud = nullptr;
  for (TCapture* f : Capture->Fils) RetirerDeCapture(Noeud, f);
}

// --- TMoteurAffichage -----------------------------------------------------------

TMoteurAffichage::TMoteurAffichage(TComposant* AOwner) : TComposant(AOwner) {}

TMoteurAffichage::~TMoteurAffichage() {
  for (TCapture*& c : Historique) LibererCapture(c);
  Historique.clear();
  // The nodes outlive the engine: they must not call it any more.
  for (TAffichage* n : Noeuds) n->MoteurAffichage = nullptr;
  Noeuds.clear();
}

void TMoteurAffichage::Enregistrer(TAffichage* Noeud) {
  if (Noeud) Noeuds.insert(Noeud);
}

void TMoteurAffichage::Oublier(TAffichage* Noeud) {
  Noeuds.erase(Noeud);
  // A destroyed node must not stay in a parent's list, where the next
  // deactivation would reach it.
  for (TAffichage* n : Noeuds)
    n->ListeFils.erase(std::remove(n->ListeFils.begin(), n->ListeFils.end(), Noeud), n->ListeFils.end());
  if (AffichagePrincipal == Noeud) AffichagePrincipal = nullptr;
}

void TMoteurAffichage::SetAffichagePrincipal(TAffichage* Noeud) {
  if (Noeud == AffichagePrincipal) return;
  if (AffichagePrincipal) AffichagePrincipal->Actif = 0;
  AffichagePrincipal = Noeud;
  if (Noeud) Noeud->Actif = 1;
}

void TMoteurAffichage::Afficher(TAffichage* Parent, TAffichage* AFils, bool ActualiserParent, QWidget* APanneau) {
  if (!Parent) return;
  // Must come first: it reads the snapshot at Position, which stands for the current display until
  // Memoriser adds the next, and it pops from the end of the list, where AjouterFils puts the new
  // child.
  DetacherFils(Parent);
  Parent->AjouterFils(AFils, APanneau);
  // Activation happens in here, before the refresh, because Actualiser and Retailler skip inactive
  // nodes. A Parent that cannot be reached from AffichagePrincipal gets its child listed but not
  // activated.
  Memoriser();
  if (ActualiserParent)
    Parent->Actualiser();
  else if (AFils)
    AFils->Actualiser();
  Parent->Retailler();
  for (TAffichage* n : Noeuds) n->JusteActive = 0;
}

void TMoteurAffichage::RetirerAffichage(TAffichage* Noeud) {
  if (!Noeud) return;
  for (TCapture* c : Historique) RetirerDeCapture(Noeud, c);
}

void TMoteurAffichage::DetacherFils(TAffichage* Parent) {
  if (Position < 0 || Position >= static_cast<int>(Historique.size())) return;
  TCapture* c = ChercherCapture(Historique[static_cast<size_t>(Position)], Parent);
  if (!c) return;
  // Last child first, one pop for each snapshot place: with A and B listed, B is deactivated and
  // popped, then A. A child destroyed since has already left the list through Oublier, so the list
  // can run out early.
  for (auto it = c->Fils.rbegin(); it != c->Fils.rend(); ++it) {
    DesactiverCapture(*it);
    if (!Parent->ListeFils.empty()) Parent->ListeFils.pop_back();
  }
}

TCapture* TMoteurAffichage::ChercherCapture(TCapture* Capture, TAffichage* Noeud) const {
  if (!Capture || !Noeud) return nullptr;
  if (Capture->Noeud == Noeud) return Capture;
  for (TCapture* f : Capture->Fils)
    if (TCapture* r = ChercherCapture(f, Noeud)) return r;
  return nullptr;
}

void TMoteurAffichage::DesactiverCapture(TCapture* Capture) {
  if (!Capture || !Capture->Noeud) return;
  TAffichage* Tete = Capture->Noeud;
  for (auto it = Capture->Fils.rbegin(); it != Capture->Fils.rend(); ++it) {
    DesactiverCapture(*it);
    if (!Tete->ListeFils.empty()) {
      Tete->ListeFils.back()->PanneauHote = nullptr;
      Tete->ListeFils.pop_back();
    }
  }
  // The handler runs while Actif is still 1, unlike in Desactiver. Clearing it afterwards is what
  // lets a later Restaurer fire SurActiver again.
  if (Tete->SurDesactiver) Tete->SurDesactiver(Tete);
  Tete->Actif = 0;
}

void TMoteurAffichage::CouperHistorique() {
  while (static_cast<int>(Historique.size()) > Position + 1) {
    LibererCapture(Historique.back());
    Historique.pop_back();
  }
}

void TMoteurAffichage::Memoriser() {
  CouperHistorique();
  Historique.push_back(Capturer(AffichagePrincipal));
  // At Position 30 the history holds 31 snapshots and the new one makes 32: the oldest goes and
  // Position stays 30, again the last index.
  if (Position >= MaxHistorique - 1) {
    LibererCapture(Historique.front());
    Historique.erase(Historique.begin());
  } else {
    ++Position;
  }
  Restaurer(Historique.back(), AffichagePrincipal);
}

TCapture* TMoteurAffichage::Capturer(TAffichage* Noeud) const {
  std::vector<TAffichage*> Chemin;
  return CapturerChemin(Noeud, Chemin);
}

TCapture* TMoteurAffichage::CapturerChemin(TAffichage* Noeud, std::vector<TAffichage*>& Chemin) const {
  auto* c = new TCapture;
  c->Noeud = Noeud;
  if (!Noeud) return c;
  // A node attached under its own descendant would make the walk endless:
  // such a child is left out.
  Chemin.push_back(Noeud);
  for (TAffichage* f : Noeud->ListeFils) {
    if (f && std::find(Chemin.begin(), Chemin.end(), f) != Chemin.end()) continue;
    c->Fils.push_back(CapturerChemin(f, Chemin));
  }
  // Chemin holds the ancestors, not all the nodes seen: leaving it here lets the same node be
  // captured again in another branch.
  Chemin.pop_back();
  return c;
}

void TMoteurAffichage::Restaurer(TCapture* Capture, TAffichage* Parent) {
  if (!Capture || !Capture->Noeud) return;
  TAffichage* Tete = Capture->Noeud;
  // The node is activated before its children because its Panneau, which its screen may set in
  // SurActiver, is read below as their host. The root is left out: SetAffichagePrincipal has set
  // its Actif.
  if (Parent && Tete != AffichagePrincipal) Tete->Activer(Parent->Panneau);
  if (!Capture->Fils.empty()) {
    for (TCapture* f : Capture->Fils) {
      Tete->AjouterFils(f ? f->Noeud : nullptr, Tete->Panneau);
      Restaurer(f, Tete);
    }
  } else if (SurAffichageChange) {
    // Fires once for each childless node reached: a tree with three leaves gives three calls for
    // one Afficher.
    SurAffichageChange(this);
  }
}

// --- table of views --------------------------------------------------------------

bool EstTagVue(int32_t Tag) { return Tag >= 10000000 && Tag <= 99999999; }

bool TTableVues::Enregistrer(int32_t Tag, TProceduresVue Procedures) {
  if (!EstTagVue(Tag) || Vues.count(Tag)) return false;
  Vues.emplace(Tag, std::move(Procedures));
  return true;
}

void TTableVues::Retirer(int32_t Tag) { Vues.erase(Tag); }

const TProceduresVue* TTableVues::Chercher(int32_t Tag) const {
  auto it = Vues.find(Tag);
  return it == Vues.end() ? nullptr : &it->second;
}

bool TTableVues::Afficher(int32_t Tag, QWidget* Panneau) const {
  const TProceduresVue* p = Chercher(Tag);
  if (!p || !p->Afficher) return false;
  p->Afficher(Panneau);
  return true;
}

// True may come back before the screen is freed, when an edit holds it up. The delayed call looks
// the Tag up again instead of keeping p, so an entry removed meanwhile is simply not found.
bool TTableVues::Liberer(int32_t Tag) const {
  const TProceduresVue* p = Chercher(Tag);
  if (!p || !p->Liberer) return false;
  // Freed from inside one of its cell edits (another view chosen while a
  // cell is typed): hidden now, what was typed kept, freed once the edit
  // has returned, never under it.
  if (QWidget* W = p->Ecran ? p->Ecran() : nullptr; W && AttendreEditionGrille(W, [this, Tag] { Liberer(Tag); })) {
    W->hide();
    return true;
  }
  p->Liberer();
  return true;
}

bool TTableVues::Actualiser(int32_t Tag) const {
  const TProceduresVue* p = Chercher(Tag);
  if (!p || !p->Actualiser) return false;
  p->Actualiser();
  return true;
}

bool TTableVues::Retailler(int32_t Tag) const {
  const TProceduresVue* p = Chercher(Tag);
  if (!p || !p->Retailler) return false;
  p->Retailler();
  return true;
}

void TTableVues::EnregistrerPiece(const std::string& Genre, const QWidget* Hote, QObject* Entree) {
  // A second registration for the same kind and host replaces the first, hence the comparison in
  // RetirerPiece.
  Pieces[{Genre, Hote}] = Entree;
}

QObject* TTableVues::ChercherPiece(const std::string& Genre, const QWidget* Hote) const {
  auto it = Pieces.find({Genre, Hote});
  return it == Pieces.end() ? nullptr : it->second;
}

void TTableVues::RetirerPiece(const std::string& Genre, const QWidget* Hote, const QObject* Entree) {
  // Only its own entry: another may have taken the place since.
  if (auto it = Pieces.find({Genre, Hote}); it != Pieces.end() && it->second == Entree) Pieces.erase(it);
}

TTableVues& TableVues() {
  static TTableVues Table;
  return Table;
}
