/*
 * Connects the core's message and patience calls to Qt windows: two objects that live as long as
 * the program are registered by address when the interfaces are installed, and null pointers take
 * their place when they are removed.
 */
#include "LibKOVA/controls/InterfacesQt.h"

#include <QMessageBox>
#include <memory>

#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/MessageForme.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"

namespace {

class TMessagesQt : public TInterfaceMessages {
public:
  int Montrer(const std::string& Texte, int Type, uint32_t Boutons, bool) override {
    // The box is centred on the screen in every case.
    std::unique_ptr<TMessageForme> F(CreerMessageForme(Texte, Type, Boutons));
    return F->exec();
  }
  void ErreurStandard(const std::string& Texte) override {
    QMessageBox Boite(QMessageBox::Critical, QStringLiteral("Erreur"), QString::fromStdString(Texte), QMessageBox::Ok);
    // Plain text stops Qt from guessing at markup, so a message holding "<b>" shows those
    // characters.
    Boite.setTextFormat(Qt::PlainText);
    Boite.exec();
  }
};

TMessagesQt gMessages;
TPatienceQt gPatience;

}  // namespace

void InstallerInterfacesQt() {
  InstallerInterfaceMessages(&gMessages);
  InstallerInterfacePatience(&gPatience);
}

void RetirerInterfacesQt() {
  InstallerInterfacePatience(nullptr);
  InstallerInterfaceMessages(nullptr);
}
