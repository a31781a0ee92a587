#pragma once
// The user in the reference-list editor a form opens with its "..." button
// to choose a row: another row than the chosen one clicked and renamed in
// its cell (the list changed and its choice moved), then the editor left
// by one of its ways out. Only "Valider" chooses: the callers' tests check
// that the form takes the row then, and keeps its value by every other way.
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Article.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "support/qt/EditeurGrille.h"
#include "support/qt/SupportQt.h"

enum class TSortieListe { Annuler, Echap, Fermeture, Valider };

struct TSortieListeNommee {
  TSortieListe Sortie;
  const char* Nom;
};
inline constexpr TSortieListeNommee SortiesListe[] = {
    {TSortieListe::Annuler, "Annuler"},
    {TSortieListe::Echap, "Echap"},
    {TSortieListe::Fermeture, "case de fermeture"},
    {TSortieListe::Valider, "Valider"},
};

// Another screen left another row than Avant chosen in the stored table of
// the list of kind Genre: what a form must not take when its list is left
// otherwise than by "Valider".
inline void ChoisirAutreLigneStockee(uint8_t Genre, int32_t Avant) {
  TListeReference L(Genre);
  L.Remplir();
  TTableArticle* T = L.Table();
  for (int i = 0; i < T->NombreVisibles; ++i)
    if (const TKOVAArticle* A = L.Article(T->Article(i, T->IndexCourant, false)); A && A->Id != Avant) {
      L.TableStockee()->SelectionnerSeul(A->Id);
      return;
    }
}

// In the editor F: the first data row whose article is neither chosen nor
// one of Eviter clicked, renamed in its last text cell (the text typed,
// Enter), then the way out. Answers the Id of that row's stored article (0
// when the list had none).
inline int32_t ChoisirAutreLigneEtSortir(TFicheListeArticle* F, TSortieListe Sortie, const std::string& NouveauNom,
                                         const std::vector<int32_t>& Eviter = {}) {
  TKOVAListe* L = F->ListeSelection;
  const std::vector<int32_t> Avant = F->Liste->Choix();
  TTableArticle* T = L->Table;
  // The rows near the chosen one first: the list opens scrolled to it.
  std::vector<int32_t> Ids;
  int Choisie = 0;
  for (int i = 0; T && i < T->NombreVisibles; ++i) {
    const TKOVAArticle* A = F->Liste->Article(T->Article(i, T->IndexCourant, false));
    Ids.push_back(A ? A->Id : 0);
    if (A && !Avant.empty() && A->Id == Avant.front()) Choisie = i;
  }
  const auto Libre = [&](int i) {
    return i >= 0 && i < static_cast<int>(Ids.size()) && Ids[size_t(i)] != 0 &&
           std::find(Avant.begin(), Avant.end(), Ids[size_t(i)]) == Avant.end() &&
           std::find(Eviter.begin(), Eviter.end(), Ids[size_t(i)]) == Eviter.end();
  };
  int Ligne = -1;
  for (int d = 0; Ligne < 0 && d <= static_cast<int>(Ids.size()); ++d) {
    if (Libre(Choisie + d))
      Ligne = Choisie + d;
    else if (Libre(Choisie - d))
      Ligne = Choisie - d;
  }
  const int32_t Id = Ligne >= 0 ? Ids[size_t(Ligne)] : 0;
  int Colonne = -1;
  const auto& Colonnes = F->Liste->Colonnes();
  for (size_t c = 0; c < Colonnes.size(); ++c)
    if (Colonnes[c].Action == TActionColonne::Saisie) Colonne = static_cast<int>(c);
  EXPECT_GE(Ligne, 0) << "the list has no row besides the chosen one";
  if (Ligne >= 0) {
    const QPoint P = L->RectangleCellule({std::max(Colonne, 0), Ligne + L->NombreLignesFixes()}).center();
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P);
    QCoreApplication::processEvents();
    // A list without a text column is only clicked.
    if (Colonne >= 0) {
      ParcourirEditeurs(L, P, {TaperPuis(QString::fromStdString(NouveauNom), Qt::Key_Return)});
      // The rows shown again, the renamed one clicked where it now is.
      T = L->Table;
      for (int i = 0; T && i < T->NombreVisibles; ++i)
        if (const TKOVAArticle* Rang = T->Article(i, T->IndexCourant, false);
            F->Liste->Article(Rang) && F->Liste->Article(Rang)->Id == Id) {
          EXPECT_EQ(F->Liste->Texte(Rang, Colonne), NouveauNom) << "the row was not renamed";
          QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier,
                            L->RectangleCellule({Colonne, i + L->NombreLignesFixes()}).center());
          QCoreApplication::processEvents();
          break;
        }
    }
    const std::vector<int32_t> Apres = F->Liste->Choix();
    EXPECT_TRUE(std::find(Apres.begin(), Apres.end(), Id) != Apres.end()) << "the row clicked is not chosen";
  }
  switch (Sortie) {
    case TSortieListe::Annuler:
      QTest::mouseClick(F->BtnAnnuler, Qt::LeftButton, Qt::NoModifier, F->BtnAnnuler->rect().center());
      break;
    case TSortieListe::Echap: ToucheModal(F, Qt::Key_Escape); break;
    case TSortieListe::Fermeture: F->close(); break;
    case TSortieListe::Valider:
      QTest::mouseClick(F->BtnValider, Qt::LeftButton, Qt::NoModifier, F->BtnValider->rect().center());
      break;
  }
  QCoreApplication::processEvents();
  // Never left hanging: a failing way out closes it by code.
  if (F->isVisible()) {
    ADD_FAILURE() << "the list stayed open";
    F->done(mrAnnuler);
  }
  return Id;
}
