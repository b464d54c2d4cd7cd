#include "screens/main/vm_main.h"

#include "answers/managers/mngr_edit_voice.h"
#include "cloud/analytics/analytics.h"
#include "cloud/web_site/update_check.h"
#include "courses/catalog/course_cache.h"
#include "courses/model/course_lesson.h"
#include "courses/strings.h"
#include "engine/exercises/exc_base.h"
#include "engine/strings.h"
#include "foundation/app_state.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <algorithm>

namespace {

using enum tWindowShowing;
using enum tWindowLayer;

struct tViewInfo {
    tWindowLayer Layer;
    const char* Name;
};

/// In the order of `tWindowShowing`.
constexpr tEnumArray<tWindowShowing, tViewInfo> cViews{{{
    {wlNone, "None"},
    {wlNone, "Background"},
    {wlMain, "Home"},
    {wlMain, "Results"},
    {wlMain, "Preferences"},
    {wlMain, "Exercise"},
    {wlMain, "LessonIntro"},
    {wlMain, "LessonFinish"},
    {wlMain, "ExerciseSetup"},
    {wlPopup, "ExerciseOptions"},
    {wlPopup, "MicWizard"},
    {wlPopup, "StudentResults"},
    {wlPopup, "AssignmentMngr"},
    {wlPopup, "RateApp"},
    {wlPopup2, "CloudLogin"},
    {wlPopup2, "CloudLoginInfo"},
    {wlPopup2, "CourseInfo"},
    {wlModal, "WorkbookEditor"},
    {wlModal, "WorkbookImport"},
    {wlModal, "MusicLibrary"},
    {wlModal, "MusicLibChord"},
    {wlModal, "MusicLibChordInv"},
    {wlModal, "MusicLibChordProg"},
    {wlModal, "MusicLibScale"},
    {wlModal, "MusicXmlImport"},
    {wlModal, "ScoreViewer"},
    {wlModal, "ScoreEditor"},
    {wlModal, "CloudfileMngr"},
    {wlModal, "ExportBackup"},
    {wlModal, "ImportBackup"},
    {wlHome, "TeacherView"},
    {wlHome, "NormalView"},
    {wlHome, "ChooseLesson"},
    {wlHome, "ChooseActivity"},
    {wlOverlay, "Help"},
}}};

constexpr tEnumArray<tWindowLayer, const char*> cLayerNames{
    {{"None", "Main", "Modal", "Popup", "Popup2", "Home", "Overlay", "Current"}}};

}  // namespace

tWindowLayer LayerOf(tWindowShowing aView)
{
    return cViews[aView].Layer;
}

QString WindowShowingName(tWindowShowing aView)
{
    return QString::fromLatin1(cViews[aView].Name);
}

QString WindowLayerName(tWindowLayer aLayer)
{
    return QString::fromLatin1(cLayerNames[aLayer]);
}

tVMMain::tVMMain(tVMMainLinks aLinks) : fLinks(std::move(aLinks))
{
    fList.fill(wsNone);
    fPrev.fill(wsNone);
    fList[wlMain] = wsHome;
    fContext = GetScreenDescription(true);
    SetStateContextProvider(tStateContext::scScreen, [this] { return ScreenContext(); });
}

tVMMain::~tVMMain()
{
    SetStateContextProvider(tStateContext::scScreen, {});
}

void tVMMain::SetWindowShowing(tWindowShowing aView, bool aShown)
{
    SetLayerWindow(LayerOf(aView), aShown ? aView : wsNone);
}

void tVMMain::SetLayerWindow(tWindowLayer aLayer, tWindowShowing aView)
{
    if (aLayer == wlCurrent)
        return;  // computed, never stored from outside
    if (aLayer == wlMain && aView == wsNone)
        aView = wsHome;
    if (fList[aLayer] == aView)
        return;
    fList[aLayer] = aView;
    if (aLayer == wlMain)
        ++fMainViewChanges;
    UpdateCurrentWindow();
}

tWindowShowing tVMMain::GetCurrentWindow() const
{
    for (const tWindowLayer lLayer : {wlModal, wlPopup, wlPopup2})
        if (fList[lLayer] != wsNone)
            return fList[lLayer];
    if (fList[wlMain] == wsHome && fList[wlHome] != wsNone)
        return fList[wlHome];
    return fList[wlMain];
}

void tVMMain::UpdateCurrentWindow()
{
    const tWindowShowing lNew = GetCurrentWindow();
    const tWindowShowing lPrevious = fList[wlCurrent];
    fList[wlCurrent] = lNew;
    fPrev[wlCurrent] = lPrevious;
    bool lChanged = false;
    if (lPrevious != lNew || fPrev[wlOverlay] != fList[wlOverlay]) {
        lChanged = true;
        fPrev[wlOverlay] = fList[wlOverlay];
    }
    if (fPrev[wlNone] != fList[wlNone]) {
        lChanged = true;
        fPrev[wlNone] = fList[wlNone];
    }
    const QString lDescription = GetScreenDescription(true);
    {
        const QMutexLocker lLock(&fContextMutex);
        fContext = lDescription;
    }
    if (!lChanged)
        return;
    const tAppStateInfo lInfo = tAppStateInfo::AppStateScreen(lNew, lPrevious, lDescription);
    if (fLinks.ReportScreen)
        fLinks.ReportScreen(lInfo);
    else
        ReportAppState(tAppStateChanged::ascScreen, lInfo);
}

QString tVMMain::GetScreenDescription(bool aWithDetails) const
{
    QString lText = WindowShowingName(fList[wlCurrent]);
    if (!aWithDetails)
        return lText;
    lText += " - ";
    const QString lEmptyDetails = lText;
    const auto lAppend = [&](const QString& aItem) {
        if (lText != lEmptyDetails)
            lText += ';';
        lText += aItem;
    };
    const auto lLayerItem = [&](tWindowLayer aLayer) {
        if (fList[aLayer] != wsNone)
            lAppend(WindowLayerName(aLayer) + ':' + WindowShowingName(fList[aLayer]));
    };
    lLayerItem(wlModal);
    lLayerItem(wlOverlay);
    lLayerItem(wlPopup);
    lLayerItem(wlPopup2);
    if (fList[wlMain] == wsHome)
        lLayerItem(wlHome);
    if (fPrev[wlCurrent] != wsNone)
        lAppend("Previous:" + WindowShowingName(fPrev[wlCurrent]));
    lLayerItem(wlNone);
    return lText;
}

QString tVMMain::ScreenContext() const
{
    const QMutexLocker lLock(&fContextMutex);
    return fContext;
}

tExcBase& tVMMain::SelectedOrFail(const char* aOperation) const
{
    tExcBase* const lSelected = fLinks.SelectedExercise ? fLinks.SelectedExercise() : nullptr;
    if (!lSelected)
        FailAssertion("tVMMain.%s: KelKernel.Exercises.Selected not assigned", aOperation);
    return *lSelected;
}

int tVMMain::GetQuestionsAskedCount() const
{
    return SelectedOrFail("GetQuestionsAskedCount").Stats().QuestionsAsked();
}

int tVMMain::GetQuestionsAnsweredCount() const
{
    return SelectedOrFail("GetQuestionsAnsweredCount").Stats().QuestionsAnswered();
}

QString tVMMain::GetQuestionResultShort() const
{
    const tExcBase& lExercise = SelectedOrFail("GetQuestionResultShort");
    QString lInfinite = QStringLiteral("∞");
    const int lInLesson = lExercise.QuestionsInLesson();
    const int lAsked = GetQuestionsAskedCount();
    if (lInLesson == 0 && lAsked == 0)
        return lInfinite;
    if (lAsked == 0)
        return ProgStr(str::QuestionCount, lInLesson);
    QString lTotal;
    if (lInLesson == 0)
        lTotal = lInfinite;
    else if (lInLesson < lAsked)
        lTotal = QString::number(lInLesson + lExercise.SupplementalQuestions());
    else
        lTotal = QString::number(lInLesson);
    const QString lScore =
        GetQuestionsAnsweredCount() <= 0 ? QStringLiteral("-") : QString::number(lExercise.Stats().TotalScore()) + '%';
    return ProgStr(str::ProgressAskedOfTotal, lAsked, lTotal, lScore);
}

QString tVMMain::GetCurrentLessonShort(const tCourseLesson* aLesson) const
{
    if (aLesson) {
        QString lText = ProgStr(str::LessonShort)
                        + QString(" %1.%2").arg(aLesson->ModuleIndex() + 1).arg(aLesson->LessonIndex() + 1);
        if (!aLesson->IsOptionSet(tLessonOption::loInstructionLesson))
            lText += " - " + tProgStr::SectionLine(aLesson->GetExerciseID());
        return lText;
    }
    tExcBase* const lSelected = fLinks.SelectedExercise ? fLinks.SelectedExercise() : nullptr;
    return ProgStr(str::CustomizedPractice) + " - "
           + tProgStr::SectionLine(lSelected ? lSelected->ExerciseID() : tExerciseID::excNone);
}

void tVMMain::SetUserChosenCourse(const QString& aPath)
{
    if (fLinks.SelectedExercise && fLinks.SelectedExercise()) {
        WarnInternal("tVMMain.SetUserChosenCourse: only allowed in Homescreen");
        return;
    }
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    const auto lCourse = gCourseCache.GetCourse(aPath, tCourseCategory::ccUserChosen, &lVersion);
    if (!lCourse) {
        if (lVersion == tLessonVersion::lvFuture)
            OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CourseOfNewerVersion), aPath);
        else
            OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CourseNotLoaded), aPath);
        return;
    }
    if (fLinks.AddRecentFile)
        fLinks.AddRecentFile(aPath);
    if (gLocalUsers && gLocalUsers->LoginUser())
        gLocalUsers->LoginUser()->CourseMode().SetSelectedCourseFromPath(aPath);
    if (fLinks.RefreshHome)
        fLinks.RefreshHome();
}

void tVMMain::AddRelativeTone(int aInterval) const
{
    tExcBase* const lSelected = fLinks.SelectedExercise ? fLinks.SelectedExercise() : nullptr;
    if (!lSelected || !lSelected->ExerciseProperty(tExerciseProperty::epCanAddIntervals)
        || lSelected->ExerciseState() != tExerciseState::esSelectedActive)
        return;
    // Before the first question there is no answer to add to
    if (auto* const lManager = dynamic_cast<tMngrEditVoice*>(lSelected->InstrumentManager());
        lManager && lManager->GetEditVoice())
        lManager->AddInterval(aInterval);
}

QSize tVMMain::CalcFirstRunSize(const QSize& aAvailable)
{
    constexpr QSize cUsual(972, 643);
    // What the window manager adds around the client area: a title bar above and thin borders.
    constexpr int cDecorationWidth = 16;
    constexpr int cDecorationHeight = 40;
    if (aAvailable.width() <= 0 || aAvailable.height() <= 0)
        return cUsual;
    return {std::min(cUsual.width(), aAvailable.width() - cDecorationWidth),
            std::min(cUsual.height(), aAvailable.height() - cDecorationHeight)};
}

QRect tVMMain::FitWindowBounds(QRect aBounds, const QRect& aArea, const QMargins& aFrame)
{
    const QRect lClientArea = aArea.marginsRemoved(aFrame);
    if (lClientArea.isEmpty())
        return aBounds;
    aBounds.setSize(aBounds.size().boundedTo(lClientArea.size()));
    aBounds.moveLeft(std::clamp(aBounds.left(), lClientArea.left(), lClientArea.right() - aBounds.width() + 1));
    aBounds.moveTop(std::clamp(aBounds.top(), lClientArea.top(), lClientArea.bottom() - aBounds.height() + 1));
    return aBounds;
}

QRectF tVMMain::CalcBackgroundImageBounds(double aClientWidth, double aClientHeight, double aBitmapWidth,
                                          double aBitmapHeight)
{
    if (aClientWidth <= 0 || aClientHeight <= 0 || aBitmapWidth <= 0 || aBitmapHeight <= 0)
        return {0, 0, std::max(aClientWidth, 0.0), std::max(aClientHeight, 0.0)};  // not laid out yet
    const double lRatio = aBitmapWidth / aBitmapHeight;
    double lWidth = 0;
    double lHeight = 0;
    if (aClientWidth / aClientHeight > lRatio) {
        lWidth = aClientWidth;
        lHeight = aClientWidth / lRatio;
    } else {
        lHeight = aClientHeight;
        lWidth = lRatio * aClientHeight;
    }
    return {(aClientWidth - lWidth) * 0.5, (aClientHeight - lHeight) * 0.5, lWidth, lHeight};
}

void tVMMain::ManualCheckForUpdate()
{
    tUpdateCheck::CheckForUpdate();
}
