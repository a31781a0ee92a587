#pragma once
#include <QString>

class QWidget;
class TBtnGraphique;

// The rounded white command button of the billing and document screens:
// 24 pixels high, its caption bold and centred, with an optional hint.
TBtnGraphique* BoutonArrondi(QWidget* Parent, const QString& Texte, const QString& Conseil = QString());
