/*
 * Gives list screens a common look and a common set of command buttons. PreparerFicheListe sets up
 * the form, the Glyphe functions supply pictures by name or by drawing, and CreerBoutonsListe
 * fills the button pointers of TBoutonsListe, which stay null until it is called.
 */
#include "shell/BoutonsListes.h"

#include <QPainter>
#include <QWidget>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "shell/Glyphes.h"

void PreparerFicheListe(QWidget* Fiche, const QString& Nom) {
  Fiche->setObjectName(Nom);
  // Child widgets inherit this font unless they set their own.
  Fiche->setFont(QFont(QStringLiteral("Arial"), 8));
  FondBlanc(Fiche);
}

QPixmap GlypheImprimer() { return GlypheProgramme(QStringLiteral("IMPRIMER")); }

QPixmap GlypheExporter() { return GlypheProgramme(QStringLiteral("ENREGISTRER")); }

QPixmap GlypheStatistiques() {
  // Three bars of a chart on a base line.
  QPixmap Image(16, 16);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  // The three bars have different tops but all end on row 13 (8 + 6, 3 + 11 and 6 + 8 make 14),
  // just above the line drawn on row 14.
  P.fillRect(QRect(2, 8, 3, 6), QColor(0, 102, 204));
  P.fillRect(QRect(6, 3, 3, 11), QColor(204, 51, 0));
  P.fillRect(QRect(10, 6, 3, 8), QColor(0, 153, 51));
  P.setPen(Qt::black);
  P.drawLine(1, 14, 14, 14);
  return Image;
}

void TBoutonsListe::CreerBoutonsListe(QWidget* PanelCommande, QWidget* PanelExport) {
  BtnAjouter = Bouton(PanelCommande, QStringLiteral("Ajouter..."));
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnModifier = Bouton(PanelCommande, QStringLiteral("Modifier..."));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnModifier->setEnabled(false);
  BtnSupprimer = Bouton(PanelCommande, QStringLiteral("Supprimer..."));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  BtnSupprimer->setEnabled(false);
  BtnImprimer = BoutonListe(PanelExport, {}, GlypheImprimer(), QStringLiteral("Imprimer..."));
  BtnImprimer->setObjectName(QStringLiteral("BtnImprimer"));
  BtnPDF = BoutonListe(PanelExport, {}, GlypheProgramme(QStringLiteral("PRINTER")), QStringLiteral("Exporter en PDF.."));
  BtnPDF->setObjectName(QStringLiteral("BtnPDF"));
  BtnExporter = BoutonListe(PanelExport, {}, GlypheExporter(), QStringLiteral("Exporter vers..."));
  BtnExporter->setObjectName(QStringLiteral("BtnExporter"));
  // Each picture is 40 wide with a gap of 2, hence x = 0, 42 and 84; the export panel needs at
  // least 124 by 40 to show them whole.
  BtnImprimer->setGeometry(0, 0, 40, 40);
  BtnPDF->setGeometry(42, 0, 40, 40);
  BtnExporter->setGeometry(84, 0, 40, 40);
}
