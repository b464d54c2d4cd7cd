#pragma once

#include "foundation/basic_defs.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class tVMMain;
struct tShowSpecificUserResults;

/// The choice that a student makes on the lesson finish.
enum class tNavigationOptionID : std::uint8_t {
    noiPreviousLesson,
    noiRepeat,
    noiNextLesson,
    noiEditExerciseSetup,
    noiBackClicked
};

enum class tExSetupShowMode;

/// The screens that the main window shows in its areas. Each is made once, by the factory registered for it, and
/// kept until the window goes.
enum class tHostedScreen : std::uint8_t {
    hsHome,               ///< behind everything
    hsLessonIntro,        ///< drop-down area
    hsLessonFinish,       ///< drop-down area
    hsExerciseSetup,      ///< drop-down area
    hsExerciseSettings,   ///< slide-in at the right of the exercise screen
    hsResults,            ///< full-window slide-in
    hsPreferences,        ///< full-window slide-in
    hsMicWizard,          ///< pop-up area
    hsUsersResults,       ///< pop-up area
    hsAssignmentManager,  ///< pop-up area
    hsCourseEditor,       ///< a window of its own
    hsMusicLibrary,       ///< a window of its own
    hsCloudCourseList,    ///< a window of its own
    hsCloudLogin          ///< the home screen's sign-in callout, which the home screen holds
};

/// What a screen is shown with. Each screen reads the fields that concern it.
struct tScreenShowArgs {
    /// The lesson introduction in the drop-down area, opened from the lesson button rather than by the kernel.
    bool IsDropDown = false;
    // The lesson finish
    int ResultPercent = 0;
    tExerciseID ExerciseID = tExerciseID::excNone;
    bool CourseMode = false;
    // The setup editor
    tExSetupShowMode SetupMode{};  ///< the new customized training unless told
    // The microphone wizard
    bool Percussive = false;
    bool SetActiveWhenClosed = false;
    tMicWizardConfigMode MicMode = tMicWizardConfigMode::mcmConfiguration;
    // The preferences: the page that opens
    int Category = 101;
    /// The results of one student, opened from the teacher's screen; empty for the login user's own.
    QString UserName;
    /// The root and the place below it that the teacher's screen had selected for that student; none for the overview.
    std::shared_ptr<const tShowSpecificUserResults> SpecificResults;
    // The cloud sign-in: the user's state of sign-in has changed; the sign-in is done and its callout may close
    std::function<void()> OnStatusChanged;
    std::function<void()> OnClose;
};

/// A screen as the main window holds it. The main window places the panel into an area and takes it back.
class iHostedScreen {
public:
    virtual ~iHostedScreen() = default;

    /// The screen's main panel, which moves into the area while it shows.
    virtual QWidget* Panel() = 0;
    /// Fills the panel for this showing. It is already in its area and is visible afterwards.
    virtual void Show(const tScreenShowArgs& aArgs) = 0;
    /// The panel goes back to the screen.
    virtual void Hide() {}
    /// The area has changed its size or place.
    virtual void ParentPositionChanged(const QRect& /*aArea*/) {}
    /// The area has finished sliding in (true), or begins to slide out.
    virtual void SetAnimationFinished(bool /*aFinished*/, const QString& /*aCaller*/) {}
    /// Before the full-window slide-in leaves: pending changes are applied.
    virtual void AfterShow() {}
    /// The main window is closing while the screen shows.
    virtual void ApplyChangesOnExit() {}
    /// The help overlay over this screen.
    virtual void HelpClick() {}
    /// The title of the full-window slide-in.
    virtual QString Title() const { return {}; }
};

class iMainWindow;
using tHostedScreenFactory = std::function<std::unique_ptr<iHostedScreen>(iMainWindow& aMainWindow)>;

/// main() registers the screens that it has. A screen without a factory is not offered.
void RegisterHostedScreen(tHostedScreen aScreen, tHostedScreenFactory aFactory);
bool HasHostedScreen(tHostedScreen aScreen);
/// Forgets every factory; for tests.
void ClearHostedScreens();
std::unique_ptr<iHostedScreen> CreateHostedScreen(tHostedScreen aScreen, iMainWindow& aMainWindow);

/// The main window as the other screens see it: they report their views through it, and call back into it.
class iMainWindow {
public:
    virtual ~iMainWindow() = default;

    virtual QWidget* Widget() = 0;
    virtual tVMMain& VMMain() = 0;
    /// Every screen reports the view that it shows and hides here.
    virtual void ShowWindowAction(tWindowShowing aView, bool aShown, tWindowShowingAction aAction,
                                  tNotifyEvent aEvent) = 0;
    tShowWindowAction ShowWindowActionProc()
    {
        return [this](tWindowShowing aView, bool aShown, tWindowShowingAction aAction, tNotifyEvent aEvent) {
            ShowWindowAction(aView, aShown, aAction, std::move(aEvent));
        };
    }
    /// The screen of that kind, when it has been made.
    virtual iHostedScreen* Screen(tHostedScreen aScreen) const = 0;

    /// Back to the home screen, from wherever the user is.
    virtual void GoHome() = 0;
    virtual void ShowDropDownView(bool aShow, bool aAnimated) = 0;
    /// The lesson finish's choice.
    virtual void CloseLessonFinish(tNavigationOptionID aChoice) = 0;
    virtual void ShowMicTuningWizard(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode) = 0;
    /// The wizard has gone. aRestart, which starts the paused exercise again, runs at once; meanwhile the kernel may
    /// not open the wizard anew.
    virtual void HideMicTuningWizard(const std::function<void()>& aRestart = {}) = 0;
    virtual void ShowPreferences(bool aShow, int aCategory) = 0;
    /// aUserName empty for the login user's own results; aOnShown runs once the slide-in is in. aSelection, for a
    /// student, is where the results open.
    virtual void ShowResults(bool aShow, const QString& aUserName = {}, std::function<void()> aOnShown = {},
                             std::shared_ptr<const tShowSpecificUserResults> aSelection = {}) = 0;
    /// The setup editor saves the user's presets.
    virtual void SavePresets() = 0;
    /// The caption of the lesson button: the lesson, or the customized practice.
    virtual QString CurrentLessonShort() const = 0;

    // The commands of the home screen's teacher tiles and of the menu
    virtual void ShowUsersResultsOnClick() = 0;
    virtual void ShowAssignmentManagerOnClick() = 0;
    virtual void ShowCourseEditorOnClick() = 0;
    virtual void ShowMusicLibraryOnClick() = 0;
    virtual void ShowPreferencesOnClick() = 0;
};
