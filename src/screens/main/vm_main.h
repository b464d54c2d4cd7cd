#pragma once

#include "foundation/app_state.h"
#include "foundation/basic_defs.h"
#include "foundation/geometry.h"

#include <QMargins>
#include <QMutex>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class tCourseLesson;
class tExcBase;

/// The layers of the main window, from the back. `wlCurrent` holds the view that the user is looking at.
enum class tWindowLayer : std::uint8_t { wlNone, wlMain, wlModal, wlPopup, wlPopup2, wlHome, wlOverlay, wlCurrent };

/// The layer in which a view shows, and the name under which it is reported.
tWindowLayer LayerOf(tWindowShowing aView);
QString WindowShowingName(tWindowShowing aView);
QString WindowLayerName(tWindowLayer aLayer);

/// What the main window's view model reaches of the engine. Every link may be empty.
struct tVMMainLinks {
    /// The exercise that is selected; null at home.
    std::function<tExcBase*()> SelectedExercise;
    /// A course file that the user opened goes to the recent files.
    std::function<void(const QString& aPath)> AddRecentFile;
    /// The home screen builds its contents again.
    std::function<void()> RefreshHome;
    /// Where a change of the current view is reported; analytics when empty.
    std::function<void(const tAppStateInfo& aInfo)> ReportScreen;
};

/// Records which view shows in each layer of the main window, works out the one that the user sees, and reports
/// each change of it. Also the texts of the exercise toolbar, and the commands of the main window that need no widget.
///
/// Main thread only, but for `ScreenContext`, which the reports of failures read from any thread.
class tVMMain {
public:
    explicit tVMMain(tVMMainLinks aLinks = {});
    ~tVMMain();
    Q_DISABLE_COPY_MOVE(tVMMain)

    /// Stores the view in its layer when shown, and empties the layer when hidden.
    void SetWindowShowing(tWindowShowing aView, bool aShown);
    /// Never `wsNone`: an empty Main layer is the home screen.
    tWindowShowing WindowShowingMain() const { return fList[tWindowLayer::wlMain]; }
    void SetWindowShowingMain(tWindowShowing aView) { SetLayerWindow(tWindowLayer::wlMain, aView); }
    /// Counts the changes of the main view, so that a view that was left and shown again is not taken for one that
    /// stayed.
    int MainViewChanges() const { return fMainViewChanges; }
    tWindowShowing Layer(tWindowLayer aLayer) const { return fList[aLayer]; }
    /// The view that the user sees: the topmost of the modal and pop-up layers that holds one, else the main view, or
    /// the home screen's own view over the home screen.
    tWindowShowing GetCurrentWindow() const;
    /// "MicWizard - Popup:MicWizard;Previous:LessonIntro"; only the first name without details.
    QString GetScreenDescription(bool aWithDetails) const;
    /// The detailed description as last built; any thread.
    QString ScreenContext() const;

    // The toolbar. These need a selected exercise, and fail without one.

    int GetQuestionsAskedCount() const;
    int GetQuestionsAnsweredCount() const;
    /// "3 of 10  80%", or "∞" when the lesson has no end.
    QString GetQuestionResultShort() const;
    /// "Lesson 2.3 - Interval identification", or the customized practice of the selected exercise.
    QString GetCurrentLessonShort(const tCourseLesson* aLesson) const;

    // Commands

    /// Opens a course file that the user chose; only at home.
    void SetUserChosenCourse(const QString& aPath);
    /// Adds a tone aInterval diatonic steps above (or, negative, below) the selected tone of the answer staff.
    void AddRelativeTone(int aInterval) const;
    /// A centred cover fit: the picture fills the client area, and overhangs it on one axis.
    static QRectF CalcBackgroundImageBounds(double aClientWidth, double aClientHeight, double aBitmapWidth,
                                            double aBitmapHeight);
    /// The window's size on its first start: its usual size, shrunk to leave room for the title bar and borders
    /// inside the screen's available area.
    static QSize CalcFirstRunSize(const QSize& aAvailable);
    /// The client bounds moved and shrunk so that the window, with aFrame (title bar and borders) around them,
    /// lies inside aArea.
    static QRect FitWindowBounds(QRect aBounds, const QRect& aArea, const QMargins& aFrame);
    static void ManualCheckForUpdate();
    /// The import of the previous version's data is never offered, so its menu item stays hidden and nothing asks
    /// the shutdown to run it.
    static constexpr bool SupportsPreviousVersionImport() { return false; }

private:
    void SetLayerWindow(tWindowLayer aLayer, tWindowShowing aView);
    void UpdateCurrentWindow();
    tExcBase& SelectedOrFail(const char* aOperation) const;

    tVMMainLinks fLinks;
    tEnumArray<tWindowLayer, tWindowShowing> fList{};
    /// Only the None, Overlay and Current slots are used: what they held when the last change was looked at.
    tEnumArray<tWindowLayer, tWindowShowing> fPrev{};
    int fMainViewChanges = 0;
    mutable QMutex fContextMutex;
    QString fContext;
};
