#include "shell/SaisieEntier.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Messages.h"

namespace {

// The number of digits of an edit mask ("9999;1; " has four).
int ChiffresDuMasque(const std::string& Masque) {
  const std::string Motif = Masque.substr(0, Masque.find(';'));
  const int N =
      static_cast<int>(std::count_if(Motif.begin(), Motif.end(), [](char c) { return c == '9' || c == '0'; }));
  return N > 0 ? std::min(N, 9) : 9;
}

class TFicheSaisieEntier : public QDialog {
public:
  TFicheSaisieEntier(const std::string& Caption, const std::string& Libelle, int32_t Valeur, int Chiffres,
                     bool StrictementPositif)
      : FStrictementPositif(StrictementPositif) {
    setWindowTitle(QString::fromStdString(Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    QPalette P = palette();
    P.setColor(QPalette::Window, Qt::white);
    setPalette(P);
    setAutoFillBackground(true);
    auto* L = new QVBoxLayout(this);
    auto* Ligne = new QHBoxLayout;
    LabelNombre = new QLabel(QString::fromStdString(Libelle), this);
    EditNombre = new QLineEdit(QString::number(Valeur), this);
    EditNombre->setMaxLength(Chiffres);
    EditNombre->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,%1}").arg(Chiffres)), EditNombre));
    QPalette PE = EditNombre->palette();
    PE.setColor(QPalette::Base, QColor(192, 192, 192));
    EditNombre->setPalette(PE);
    EditNombre->setFrame(false);
    EditNombre->setFixedWidth(EditNombre->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (Chiffres + 1) + 8);
    Ligne->addStretch(1);
    Ligne->addWidget(LabelNombre);
    Ligne->addSpacing(8);
    Ligne->addWidget(EditNombre);
    L->addLayout(Ligne);
    auto* Boutons = new QHBoxLayout;
    Boutons->addStretch(1);
    auto* Valider = new TKOVABitBtn(this);
    Valider->setText(QStringLiteral("Valider"));
    Valider->SetDefault(true);
    auto* Annuler = new TKOVABitBtn(this);
    Annuler->setText(QStringLiteral("Annuler"));
    Annuler->ModalResult = mrAnnuler;
    Annuler->SetCancel(true);
    for (TKOVABitBtn* B : {Valider, Annuler}) {
      QFont F = B->font();
      F.setBold(true);
      B->setFont(F);
      Boutons->addWidget(B);
    }
    L->addLayout(Boutons);
    connect(Valider, &QPushButton::clicked, this, [this] { this->Valider(); });
    setMinimumWidth(std::max(221, LabelNombre->sizeHint().width() + EditNombre->width() + 28));
    EditNombre->setFocus();
    EditNombre->selectAll();
  }

  int32_t Valeur() const {
    QString T = EditNombre->text();
    T.remove(QLatin1Char(' '));
    return T.toInt();
  }

  QLabel* LabelNombre;
  QLineEdit* EditNombre;

private:
  void Valider() {
    if (FStrictementPositif && Valeur() <= 0) {
      AfficherErreur(" Vous devez saisir un nombre entier supérieur à 0.");
      return;
    }
    done(mrOK);
  }

  bool FStrictementPositif;
};

}  // namespace

bool SaisirEntier(const std::string& Caption, const std::string& Libelle, int32_t& Valeur, const std::string& Masque,
                  bool StrictementPositif) {
  TFicheSaisieEntier F(Caption, Libelle, Valeur, ChiffresDuMasque(Masque), StrictementPositif);
  if (F.exec() != mrOK) return false;
  Valeur = F.Valeur();
  return true;
}
