#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class tCtrlSkinBtnIcon;

/// Whether the signed-in user is a cloud user who is online now.
bool TeacherIsOnline();
/// The line, and while offline the offline mark after it.
QString TitleWithOfflineMark(int aLine);

/// Keeps the widget filling its parent from now on, also when the main window moves it into another area.
void FillParent(QWidget* aWidget);

/// The bar along the top of a teacher's screen: the way home at the left, the title in the middle and the help at the
/// right.
class tTeacherTopNavigation final : public QWidget {
public:
    static constexpr int cHeight = 48;

    explicit tTeacherTopNavigation(QWidget* aParent);

    QLabel* Title() const { return fLabelTitle; }
    tCtrlSkinBtnIcon* HomeButton() const { return fButtonHome; }
    tCtrlSkinBtnIcon* HelpButton() const { return fButtonHelp; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QLabel* fLabelTitle;
    tCtrlSkinBtnIcon* fButtonHome;
    tCtrlSkinBtnIcon* fButtonHelp;
};
