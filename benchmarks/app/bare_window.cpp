// A window of the program's smallest size and nothing in it: what the program's start is measured against.

#include <QApplication>
#include <QWidget>

int main(int aCount, char** aArguments)
{
    QApplication lApplication(aCount, aArguments);
    QWidget lWindow;
    lWindow.setWindowTitle("Bare window");
    lWindow.resize(1024, 600);
    lWindow.show();
    return QApplication::exec();
}
