#pragma once

#include "answers/managers/mngr_base.h"
#include "foundation/notify.h"
#include "screens/lesson_intro/vm_lesson_intro.h"
#include "screens/main/main_window.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class tCtrlSkinBtnIcon;
class tHtmlPanel;
class tImagesStaff;
class tInstStaff;
class tInstToneLadder;
class tKelKernel;
class tRectangle;

/// The introduction of a course lesson: its title and text, playable examples, and Begin. It fills the drop-down area
/// of the exercise screen; the lesson itself stands centred in it, over the picture of its course.
class tLessonIntroFrame final : public QWidget {
    Q_OBJECT

public:
    /// The width of the screen when it shows examples; without, it is narrower.
    static constexpr int cDesignedWidth = 1180;
    static constexpr int cTextOnlyWidth = 800;

    tLessonIntroFrame(iMainWindow& aMainWindow, tKelKernel& aKernel);
    ~tLessonIntroFrame() override;

    tVMLessonIntro& VMLessonIntro() { return *fVMLessonIntro; }

    /// Fills the screen for the selected lesson. In the drop-down over a running exercise there is no Back, and the
    /// lesson button closes it again.
    void CreateShow(bool aIsDropDown);
    /// The text shows only once the screen has slid in.
    void SetAnimationFinished(bool aIsShowing);
    /// Centres the lesson in the area.
    void ParentPositionChanged();
    void HelpClick();

    // For tests
    QWidget* MainRectangle() const { return fRectangleMain; }
    QLabel* TitleLabel() const { return fLabelLessonTitle; }
    tHtmlPanel* HtmlText() const { return fHtmlText; }
    QWidget* Examples() const { return fLayoutExamples; }
    tInstStaff* Staff() const { return fStaff; }
    QListWidget* ExampleList() const { return fListExamples; }
    QPushButton* PlayButton() const { return fButtonPlay; }
    QPushButton* Play2Button() const { return fButtonPlay2; }
    QPushButton* NewExampleButton() const { return fButtonNewExample; }
    QPushButton* BeginButton() const { return fButtonBegin; }
    tCtrlSkinBtnIcon* BackButton() const { return fButtonBack; }
    tCtrlSkinBtnIcon* LessonInfoButton() const { return fButtonLessonInfo; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateTopBar();
    void CreateExamples();
    void CreateBottomBar();
    void AttachHelpTopics();

    void DoLanguageLoaded();
    void DoGUINotify(tGUINotifyEventType aEvent);
    void DoLessonChanged();
    void DoExampleListChanged(bool aHasList);
    void DoPlayingChanged(int aPlayingButton);
    void DoBackgroundChanged();
    void Button_BeginClick();
    void Button_BackClick();
    void LayoutTitle();
    void LayoutExampleList();
    void PaintBackground(QWidget& aTarget);

    iMainWindow& fMainWindow;
    /// The instruments of the examples belong to it; it outlives them and the view model.
    tMngrStandalone fMngrStandalone;
    std::unique_ptr<tImagesStaff> fStaffImages;
    std::unique_ptr<tVMLessonIntro> fVMLessonIntro;
    QImage fBackground;
    QImage fCourseIcon;
    int fHtmlTextFontSize = 0;
    bool fIsDropDown = false;
    int fTargetWidth = cDesignedWidth;
    QPointer<QWidget> fFilledArea;

    QWidget* fRectangleMain;
    tRectangle* fTopBar = nullptr;
    QLabel* fImageCourseIcon = nullptr;
    QLabel* fLabelLessonTitle = nullptr;
    /// The lesson's number and title, which the label shows shortened where the bar is too narrow.
    QString fLessonTitle;
    tCtrlSkinBtnIcon* fButtonHelp = nullptr;
    tCtrlSkinBtnIcon* fButtonBack = nullptr;
    QWidget* fMiddle = nullptr;
    tHtmlPanel* fHtmlText = nullptr;
    QWidget* fLayoutExamples = nullptr;
    QLabel* fLabelExerciseTask = nullptr;
    QLabel* fLabelExampleDescription = nullptr;
    tInstStaff* fStaff = nullptr;
    tInstToneLadder* fToneLadder = nullptr;
    QLabel* fLabelExampleStaff = nullptr;
    QLabel* fLabelExampleToneLadder = nullptr;
    QListWidget* fListExamples = nullptr;
    double fListShare = 0.63;
    QWidget* fLayoutButtons = nullptr;
    QPushButton* fButtonNewExample = nullptr;
    QPushButton* fButtonPlay = nullptr;
    QPushButton* fButtonPlay2 = nullptr;
    tRectangle* fBottomBar = nullptr;
    tCtrlSkinBtnIcon* fButtonLessonInfo = nullptr;
    QPushButton* fButtonBegin = nullptr;

    tSubscription fLanguage;
    tSubscription fGUINotify;
};

/// The lesson introduction in the main window's drop-down area.
class tLessonIntroScreen final : public iHostedScreen {
public:
    tLessonIntroScreen(iMainWindow& aMainWindow, tKelKernel& aKernel);
    ~tLessonIntroScreen() override;

    QWidget* Panel() override { return fFrame; }
    void Show(const tScreenShowArgs& aArgs) override;
    void ParentPositionChanged(const QRect& aArea) override;
    void SetAnimationFinished(bool aFinished, const QString& aCaller) override;
    void HelpClick() override;

    tLessonIntroFrame& Frame() const { return *fFrame; }

private:
    QPointer<tLessonIntroFrame> fFrame;
};

/// Offers the lesson introduction to the main window, on `gKelKernel`.
void RegisterLessonIntroScreen();
