#pragma once
// The layout checks of the windows: a window fits the screen, no two
// visible widgets of a parent overlap, no widget reaches out of its parent,
// no text is wider or taller than its widget (labels, buttons, check boxes,
// group box titles, list headers), every grid's columns fit or scroll, no
// column title is cut, no figure or date of a grid's rows is cut and no
// other text of them either but in a column at its limit (the text whole
// in the cell's tooltip), every window lies on its screen's free area.
// A fault names the widget's path, its text and the sizes, so that it can
// be mended where it is.
#include <QRect>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <string>
#include <vector>

class QWidget;

struct TEcranDispositionFenetres {
  int Largeur, Hauteur;
};
constexpr TEcranDispositionFenetres EcransDispositionFenetres[] = {{1366, 768}, {1920, 1080}};
// What a task bar and a window's title bar take from the screen's height.
constexpr int BarresDispositionFenetres = 40 + 30;

// The faults found, each with the screens and pages it showed on.
class TRapportDisposition {
public:
  QString Contexte;
  // Every screen and page walked.
  std::set<std::string> Parcourus;
  void Parcourir() { Parcourus.insert(Contexte.toStdString()); }
  void Ajouter(const QString& Defaut) { Defauts[Defaut.toStdString()].insert(Contexte.toStdString()); }
  bool Vide() const { return Defauts.empty(); }
  size_t Nombre() const { return Defauts.size(); }
  std::string Texte() const {
    std::string T;
    for (const auto& [Defaut, Ou] : Defauts) {
      T += "- " + Defaut + "\n    vu :";
      for (const std::string& C : Ou) T += " [" + C + "]";
      T += "\n";
    }
    return T;
  }

private:
  std::map<std::string, std::set<std::string>> Defauts;
};

QString CheminDisposition(const QWidget* W);
QString RectDisposition(const QRect& R);
bool VisibleDisposition(const QWidget* W);
// A text of a grid's rows that must show whole: digits with their
// separators, signs and units, an amount with its side ("(d)", "(c)").
bool ChiffreDisposition(const QString& Texte);
// W painted once: each figure of its grids' rows that was written cut
// (the grid, the text and what was written), none when all show whole.
QStringList ChiffresCoupesDisposition(QWidget* W);
// The events of a tab change run (its page made, laid out and shown).
void TraiterDisposition();
// The window as it shows: it fits the screen; its widgets are checked; it
// is painted, so that the grids tell the texts they cut.
void VerifierFenetreDisposition(QWidget* Fenetre, const TEcranDispositionFenetres& Ecran, TRapportDisposition& R);
// The window checked, then each tab of each tab widget under Racine in turn
// (and the tabs under that tab), the first tab shown again after.
void ParcourirOngletsDisposition(QWidget* Fenetre, QWidget* Racine, const TEcranDispositionFenetres& Ecran,
                                 TRapportDisposition& R, int Profondeur = 0);
