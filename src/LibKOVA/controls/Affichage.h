#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Composant.h"

class QObject;
class QWidget;
class TAffichage;
class TMoteurAffichage;

// All the screens live in one window as a tree of views. A view (TAffichage)
// does nothing by itself: its events are handled by the screen it stands for
// (show, free, refresh, re-layout). The engine (TMoteurAffichage) decides
// which views are shown where and in which order their events fire, and keeps
// snapshots of the tree.

using TEvenementAffichage = std::function<void(TAffichage* Sender)>;
// The view is to be shown in the widget AParent.
using TProcActivationAffichage = std::function<void(TAffichage* Sender, QWidget* AParent)>;
using TLargeurAffichage = std::function<int32_t(TAffichage* Sender)>;
using TEvenementMoteur = std::function<void(TMoteurAffichage* Sender)>;

class TAffichage : public TComposant {
public:
  // SurCreation, when given, fires at the end of the construction.
  explicit TAffichage(TComposant* AOwner = nullptr, TEvenementAffichage ASurCreation = {});
  ~TAffichage() override;

  // The view's code: eight decimal digits (section, sub-view, detail); 0 for
  // the root.
  int32_t Tag = 0;
  std::string Caption;  // UTF-8
  // The engine that records the node; set it with SetMoteurAffichage so that
  // the engine knows the node (it forgets a destroyed node, and a destroyed
  // engine is forgotten by its nodes).
  TMoteurAffichage* MoteurAffichage = nullptr;
  int32_t LargeurMin = 0;
  uint8_t Actif = 0;
  // Set while the engine's Afficher that activated the node is under way
  // (its screen has just been shown), cleared once it has refreshed the
  // tree.
  uint8_t JusteActive = 0;
  std::vector<TAffichage*> ListeFils;  // not owning, in attachment order
  QWidget* PanneauHote = nullptr;      // where the node is shown
  QWidget* Panneau = nullptr;          // the node's own panel, set by its screen

  TLargeurAffichage SurLargeur;
  TEvenementAffichage SurCreation;
  TEvenementAffichage SurDestruction;
  TEvenementAffichage SurAjouterFils;
  TEvenementAffichage SurDesactiver;
  TEvenementAffichage SurActualiser;
  TEvenementAffichage SurRetailler;
  TProcActivationAffichage SurActiver;

  void SetMoteurAffichage(TMoteurAffichage* Moteur);

  // Attaches a child (nothing for nullptr); the child's SurAjouterFils fires
  // also when it was attached already. Callers pass this node's Panneau.
  void AjouterFils(TAffichage* Fils, QWidget* APanneau);
  // Shows the node in APanneau unless it is shown there already or has no
  // SurActiver. True when SurActiver fired.
  bool Activer(QWidget* APanneau);
  // The children first (in list order), then this node.
  void Desactiver();
  void Actualiser();
  void ActualiserFils();
  void Retailler();
  int32_t Largeur();
  // The child at that index, nullptr outside 0 .. count - 1.
  TAffichage* Fils(int Index) const;
};

// A snapshot of the tree: a node and the snapshots of its children in
// ListeFils order. It never owns the nodes; a destroyed node leaves an empty
// place (nullptr).
struct TCapture {
  TAffichage* Noeud = nullptr;
  std::vector<TCapture*> Fils;  // owned
};

// Frees a snapshot and every nested one, without touching the nodes.
void LibererCapture(TCapture*& Capture);
// Empties every place of the snapshot (and its nested ones) that the node heads.
void RetirerDeCapture(TAffichage* Noeud, TCapture* Capture);

class TMoteurAffichage : public TComposant {
public:
  // The history never holds more than this many snapshots.
  static constexpr int MaxHistorique = 31;

  explicit TMoteurAffichage(TComposant* AOwner = nullptr);
  ~TMoteurAffichage() override;

  TAffichage* AffichagePrincipal = nullptr;
  TEvenementMoteur SurAffichageChange;
  std::vector<TCapture*> Historique;  // owned, oldest first
  int32_t Position = -1;

  // Changes the root: the old one becomes inactive, the new one active.
  void SetAffichagePrincipal(TAffichage* Noeud);
  // Shows Fils (or nothing) in Parent's area: the one operation the screens
  // call to change what is shown. The refresh that ends it reaches the
  // nodes it activated with their JusteActive set.
  void Afficher(TAffichage* Parent, TAffichage* Fils, bool ActualiserParent, QWidget* APanneau);
  // Every place the node holds in the history becomes empty.
  void RetirerAffichage(TAffichage* Noeud);

  // Steps of Afficher.
  void DetacherFils(TAffichage* Parent);
  TCapture* ChercherCapture(TCapture* Capture, TAffichage* Noeud) const;
  void DesactiverCapture(TCapture* Capture);
  void Memoriser();
  void CouperHistorique();
  TCapture* Capturer(TAffichage* Noeud) const;
  void Restaurer(TCapture* Capture, TAffichage* Parent);

  // Nodes that named this engine through SetMoteurAffichage.
  void Enregistrer(TAffichage* Noeud);
  void Oublier(TAffichage* Noeud);

private:
  TCapture* CapturerChemin(TAffichage* Noeud, std::vector<TAffichage*>& Chemin) const;
  std::set<TAffichage*> Noeuds;
};

// ---------------------------------------------------------------------------
// The table of views: each screen folder registers, under its views' Tags,
// the four procedures of its screens (show in a panel, free, refresh,
// re-layout). The shell's dispatch reads it; the controls and the shell never
// name a screen. Registration is explicit (each screen folder offers a
// function that the program calls at start), never by static initialisers,
// which a static library may drop.

struct TProceduresVue {
  // The screen's widget while it is shown (nullptr else): the table keeps
  // it for the screen registered through EnregistrerEcran (shell/Vues.h).
  std::function<QWidget*()> Ecran;
  std::function<void(QWidget* Panneau)> Afficher;
  std::function<void()> Liberer;
  std::function<void()> Actualiser;
  std::function<void()> Retailler;

  // The menu commands that act on the screen while it is shown, for the
  // screens that offer them ("&Imprimer...", "Modifier la sélection...",
  // "Supprimer la sélection...", "Tout sélectionner"). ModifierSelection
  // answers whether the base changed. NombreSelectionnes answers the size
  // of a selection the screen keeps itself (not its table's).
  std::function<void()> Imprimer;
  std::function<bool()> ModifierSelection;
  std::function<void()> SupprimerSelection;
  std::function<void()> ToutSelectionner;
  std::function<int()> NombreSelectionnes;
  // The width the screen needs beside its list (the views that a width
  // query asks).
  std::function<int32_t()> Largeur;
  // Afficher fills the screen as Actualiser would: the refresh that follows
  // its view's activation in the same step is left out.
  bool RempliParAfficher = false;
};

// A view's code has eight decimal digits: 10000000 .. 99999999.
bool EstTagVue(int32_t Tag);

class TTableVues {
public:
  // False (nothing stored) for a Tag that is not a view's code or is taken.
  bool Enregistrer(int32_t Tag, TProceduresVue Procedures);
  void Retirer(int32_t Tag);
  void Vider() { Vues.clear(); }
  // nullptr when the Tag is not registered.
  const TProceduresVue* Chercher(int32_t Tag) const;
  int Nombre() const { return static_cast<int>(Vues.size()); }

  // Each runs the procedure registered for the Tag (when there is one) and
  // answers whether one ran; an unknown Tag does nothing.
  bool Afficher(int32_t Tag, QWidget* Panneau) const;
  bool Liberer(int32_t Tag) const;
  bool Actualiser(int32_t Tag) const;
  bool Retailler(int32_t Tag) const;

  // The pieces docked into a host widget (forms that lend their main panel
  // to a panel of another form), one of each kind per host: each is kept
  // under its kind and host with the object that answers it (the shell's
  // AncrerPiece registers it, and the object takes its entry out when it
  // goes). Emptying the views leaves them.
  void EnregistrerPiece(const std::string& Genre, const QWidget* Hote, QObject* Entree);
  QObject* ChercherPiece(const std::string& Genre, const QWidget* Hote) const;
  void RetirerPiece(const std::string& Genre, const QWidget* Hote, const QObject* Entree);

private:
  std::map<int32_t, TProceduresVue> Vues;
  std::map<std::pair<std::string, const QWidget*>, QObject*> Pieces;
};

// The program's one table of views.
TTableVues& TableVues();
