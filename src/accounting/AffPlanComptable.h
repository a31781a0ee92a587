#pragma once
// What the chart-of-accounts screen decides without drawing: the style of
// an account's row, the answers to an in-place renumbering and to a
// deletion, and the screen's layout. Plain C++; the rows are those of
// TTableAffCompte (shell/AffReference.h). Messages are UTF-8.
#include <cstdint>
#include "model/NomPris.h"

class TAffCompte;

// Bold for a two-character number and for a three-character or tens
// number; italic instead for a number ending in "9"; red text for an
// account that nothing uses (its deletion is free).
struct TStyleCompte {
  bool Gras = false;
  bool Italique = false;
  bool Rouge = false;
};
TStyleCompte StyleLigneCompte(const TAffCompte& Ligne);

inline constexpr const char* MessageNumeroCompteCourt =
    "Le nombre de caractères composant le code d'un compte doit être supèrieur à 2.";
inline constexpr const char* MessageNumeroCompteChiffres =
    "Les 2 premiers caratères du code d'un compte doivent être des chiffres.";
inline constexpr const char* MessageNumeroCompteClasse =
    "Le 1er caractère du code d'un compte doit être compris entre 1 et 8.";
inline constexpr const char* MessageNomDejaPris = TexteNomPris(TRefusNom::Modification);
inline constexpr const char* MessageCompteParDefaut = "Suppression impossible. \r\nIl s'agit d'un compte par défaut.";
inline constexpr const char* MessageCompteUtilise = "Suppression impossible. \r\nCet article est utilisé.";
inline constexpr const char* MessageCompteSousClasse =
    "Suppression impossible. \r\nIl s'agit d'un compte de sous-classe.";
inline constexpr const char* QuestionSupprimerCompte = "Souhaitez vous supprimer cet article ?";
inline constexpr const char* QuestionSupprimerNonUtilises = "Souhaitez vous supprimer les articles non utilisés ?";

// The error of a renumbering's answer (TTableCompte::ChangerNumero);
// nullptr when the number was accepted.
const char* MessageNumeroCompte(uint8_t Resultat);
// The refusal of a deletion's state (TTableCompte::EtatSuppression);
// nullptr when the account may go.
const char* MessageSuppressionCompte(uint8_t Etat);

// The screen's places, from its main panel's size, the grid's row height
// and full width, and the width the movements view needs (0 when it is not
// shown: no selected account, or no view).
struct TDispositionPlanComptable {
  int Lignes = 0;  // rows the grid shows
  int LargeurPanneau = 0;
  int GrilleGauche = 2, GrilleHaut = 24, GrilleLargeur = 0, GrilleHauteur = 0;
  int BoutonsHaut = 0;          // "Ajouter...", "Modifier", "Supprimer"
  int BoutonNonUtilisesHaut = 0;  // "Supprimer les comptes non utilisés (en rouge)"
  int PanneauGauche = 0, PanneauHaut = 24, PanneauHauteur = 0;
};
TDispositionPlanComptable DisposerPlanComptable(int Largeur, int Hauteur, int HauteurLigne, int LargeurGrille,
                                                int LargeurVue);
