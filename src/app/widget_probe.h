#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

/// For the tests that drive the running program from outside: with KELVORANE_WIDGET_PROBE naming a file, the program
/// writes there, whenever it changes, one line for each visible widget of its top-level windows:
///   <class> TAB <object name> TAB <x>,<y>,<width>,<height> on the screen TAB <text of a button or label>
///   TAB "checked" or "unchecked" for a button that can be checked and for a switch, "playing" for the exercise's
///   button bar while one of its buttons plays
/// The file is replaced whole, so that a reader never sees half of it. Without the variable nothing is done.
class tWidgetProbe final : public QObject {
public:
    tWidgetProbe();

private:
    void Write();

    QString fFile;
    QString fLast;
    QTimer fTimer;
};
