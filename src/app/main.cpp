#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KOVA");
  QMainWindow fenetre;
  fenetre.setWindowTitle("KOVA");
  fenetre.resize(1024, 700);
  fenetre.show();
  return QApplication::exec();
}
