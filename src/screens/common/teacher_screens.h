#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;
class tCtrlSkinBtnIcon;
class tRectangle;
class tLoginUser;

/// The signed-in user, or none.
std::shared_ptr<tLoginUser> TeacherLoginUser();

/// Whether the signed-in user is a cloud user who is online now.
bool TeacherIsOnline();
/// The line, and while offline the offline mark after it.
QString TitleWithOfflineMark(int aLine);

/// Begins an update of a screen and ends it however the block is left.
class tUpdateScope {
public:
    tUpdateScope(const std::function<void()>& aBegin, std::function<void()> aEnd) : fEnd(std::move(aEnd)) { aBegin(); }
    ~tUpdateScope() { fEnd(); }
    Q_DISABLE_COPY_MOVE(tUpdateScope)

private:
    std::function<void()> fEnd;
};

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

/// What every teacher's screen is made of: its main panel filling the frame, with the top bar on it.
struct tTeacherScreenParts {
    tRectangle* Main = nullptr;
    tTeacherTopNavigation* TopNavigation = nullptr;
    /// Of the main panel; the screen's own controls follow the top bar in it.
    QVBoxLayout* Layout = nullptr;
};
tTeacherScreenParts CreateTeacherScreen(QWidget* aFrame, std::uint32_t aFill, std::function<void()> aOnHome,
                                        std::function<void()> aOnHelp);
