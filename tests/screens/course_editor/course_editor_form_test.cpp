#include "screens/course_editor/course_editor_form.h"

#include "controls/buttons/icon_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/lists/list_box.h"
#include "controls/lists/sub_control_item.h"
#include "courses/model/lesson_setups.h"
#include "library/scores/score_reference_list.h"
#include "library/tones/tone_library.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "screens/course_editor/lesson_list_items.h"
#include "screens/course_editor/lesson_properties_frame.h"
#include "screens/course_editor/lesson_selector_frame.h"
#include "support/controls/widget_test.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/library/test_scores.h"
#include "support/screens/help_rings.h"
#include "support/screens/setup_fakes.h"

#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "screens/info_layer/info_layer_frame.h"
#include "screens/strings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

using enum tExerciseID;
using enum tModalResult;
using enum tLessonSettingID;

namespace {

class CourseEditor : public testing::Test {
protected:
    CourseEditor()
    {
        Form.AskFileName = [this](QWidget*, bool aSave, QString& aFileName, const QString&, const QString&,
                                  const QString&) {
            Asked.push_back(aSave ? "save" : "open");
            if (Files.empty())
                return false;
            aFileName = Files.front();
            Files.pop_front();
            return true;
        };
        Form.PrepareShow([this](tWindowShowing aView, bool aShow, tWindowShowingAction,
                                tNotifyEvent) { Views.push_back(QString("%1 %2").arg(EnumName(aView)).arg(aShow)); },
                         nullptr);
        Form.resize(1170, 652);
        ShowAndActivate(&Form);
    }

    /// Opens a course saved in the test's folder.
    void Open(const tCoursePtr& aCourse, const QString& aName = "Course.tut")
    {
        Form.OpenCourseFile(SaveTestCourse(*aCourse, aName));
        SettleWidgets();
    }
    tCourse& Course() { return Form.VMCourseEditor().Course(); }
    bool Changed() { return Form.VMCourseEditor().CourseChanged(); }
    int Questions() const
    {
        return static_cast<int>(std::ranges::count_if(TestDialogs().Shown, [](const tDialogRequest& aRequest) {
            return aRequest.Buttons == cButtonsYesNoCancel;
        }));
    }

    tListBoxItemCourseModule* ModuleItem(int aModule) const { return Form.FindModuleItem(aModule); }
    /// Expands the module when needed and selects its lesson.
    tListBoxItemCourseLesson* SelectLesson(int aModule, int aLesson)
    {
        tListBoxItemCourseModule* lModule = ModuleItem(aModule);
        if (!lModule->IsExpanded())
            Form.ExpandModule(lModule);
        auto* lItem = dynamic_cast<tListBoxItemCourseLesson*>(
            Form.LessonList()->Item(Form.LessonList()->IndexOf(lModule) + 1 + aLesson));
        if (!lItem) {
            ADD_FAILURE() << "module " << aModule << " has no lesson " << aLesson;
            return nullptr;
        }
        lItem->Select();
        SettleWidgets();
        return lItem;
    }
    void SelectModule(int aModule)
    {
        ModuleItem(aModule)->Select();
        SettleWidgets();
    }

    /// The list shows the active module list: its modules in order, and under each expanded one its lessons in order.
    void ExpectListMatchesModel()
    {
        const tCourseModuleList& lList = Course().GetActiveModuleList();
        const tListBox& lBox = *Form.LessonList();
        int lModule = -1;
        int lLesson = 0;
        for (int lIndex = 0; lIndex < lBox.Count(); ++lIndex) {
            if (auto* lModuleItem = dynamic_cast<tListBoxItemCourseModule*>(lBox.Item(lIndex))) {
                if (lModule >= 0 && ModuleItem(lModule)->IsExpanded()) {
                    EXPECT_EQ(lLesson, lList[lModule]->Count()) << "lessons of module " << lModule;
                }
                ++lModule;
                lLesson = 0;
                ASSERT_LT(lModule, lList.Count());
                EXPECT_EQ(lModuleItem->Module(), lList[lModule]) << "module " << lModule;
                EXPECT_EQ(lModuleItem->CanExpand(), !lList[lModule]->IsEmpty()) << "module " << lModule;
                EXPECT_EQ(lModuleItem->TextFields[0].Text.left(3), QString("%1: ").arg(lModule + 1));
            } else {
                auto* lLessonItem = dynamic_cast<tListBoxItemCourseLesson*>(lBox.Item(lIndex));
                ASSERT_NE(lLessonItem, nullptr);
                ASSERT_GE(lModule, 0);
                EXPECT_TRUE(ModuleItem(lModule)->IsExpanded());
                ASSERT_LT(lLesson, lList[lModule]->Count());
                EXPECT_EQ(lLessonItem->Lesson(), (*lList[lModule])[lLesson]) << lModule << "." << lLesson;
                EXPECT_EQ(lLessonItem->TextFields[0].Text, (*lList[lModule])[lLesson]->GetNumberAndTitle());
                ++lLesson;
            }
        }
        EXPECT_EQ(lModule + 1, lList.Count());
    }

    tCourseWorld World;
    tFakeExSetupKernel Kernel;
    tCourseEditorForm Form{Kernel};
    std::deque<QString> Files;
    QStringList Asked;
    QStringList Views;
};

}  // namespace

TEST_F(CourseEditor, OpensWithANewMixedCourseAndReportsItsWindow)
{
    EXPECT_TRUE(Course().IsMixed());
    EXPECT_TRUE(Course().IsEmpty());
    EXPECT_TRUE(Form.LessonListHint()->isVisible());
    EXPECT_FALSE(Form.CourseActivityBar()->isVisible());
    EXPECT_EQ(Views.value(0), "wsWorkbookEditor 1");
    EXPECT_FALSE(Form.Action("Action_LessonDelete")->isEnabled());
    EXPECT_FALSE(Form.Action("Action_ModuleDelete")->isEnabled());
}

TEST_F(CourseEditor, AnAddedLessonIsNeverDroppedUnasked)
{
    Form.AddLesson();
    SettleWidgets();
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(Form.LessonListHint()->isVisible());
    ExpectListMatchesModel();
    ASSERT_NE(Form.LessonItemInEdit(), nullptr);

    TestDialogs().Answers = {mrCancel};
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(Course().IsEmpty());

    TestDialogs().Answers = {mrNo};
    EXPECT_TRUE(Form.close());
    EXPECT_TRUE(Course().IsEmpty());
}

TEST_F(CourseEditor, APendingLessonEditAsksOnClosing)
{
    Open(MakeMixedCourse("Pending"));
    EXPECT_FALSE(Changed());
    SelectLesson(0, 1);
    SelectLesson(0, 0);
    EXPECT_FALSE(Changed()) << "selecting lessons edits nothing";

    Form.LessonPropertiesFrame()->TitleEdit()->setText("Renamed");
    TestDialogs().Answers = {mrCancel};
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(Changed());
    EXPECT_EQ((*Course().GetModuleList(excNone)[0])[0]->OwnTitle(), "Renamed");
    EXPECT_TRUE(ModuleItem(0)->IsExpanded());
}

TEST_F(CourseEditor, SavingANewCourseAsksForAName)
{
    Form.AddLesson();
    SettleWidgets();
    // Yes, then the dialog is cancelled: the window stays with the course
    TestDialogs().Answers = {mrYes};
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(Asked, QStringList{"save"});
    EXPECT_TRUE(Form.isVisible());
    EXPECT_TRUE(Changed());

    Files = {TestPath("Saved.tut")};
    EXPECT_TRUE(Form.DoSaveCourse());
    EXPECT_FALSE(Changed());
    EXPECT_EQ(*Form.RecentFileList, QStringList{TestPath("Saved.tut")});
    EXPECT_TRUE(Form.close()) << "nothing left to ask";
}

TEST_F(CourseEditor, AFailedSaveKeepsTheWindowAndTheEdits)
{
    Form.AddLesson();
    SettleWidgets();
    const QString lFolder = TestPath("Folder.tut");
    QDir().mkpath(lFolder);
    Files = {lFolder};
    TestDialogs().Answers = {mrYes};
    ExpectReport("The course could not be saved");
    EXPECT_FALSE(Form.close());
    EXPECT_TRUE(Form.isVisible());
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(Course().IsEmpty());
    EXPECT_TRUE(Form.RecentFileList->isEmpty());
}

TEST_F(CourseEditor, ACourseWhoseFileHasGoneIsSavedUnderANewName)
{
    Open(MakeMixedCourse("Gone"));
    const QString lOld = Course().GetCoursePath();
    QFile::remove(lOld);
    SelectModule(1);
    Form.NewModule();
    Files = {TestPath("New.tut")};
    EXPECT_TRUE(Form.DoSaveCourse());
    EXPECT_EQ(Asked, QStringList{"save"});
    EXPECT_FALSE(OSFileExists(lOld));
    EXPECT_TRUE(OSFileExists(TestPath("New.tut")));
}

TEST_F(CourseEditor, ACourseWithoutLessonsIsDroppedWithoutAQuestion)
{
    Open(MakeMixedCourse("Empty soon", {{excIntvalId}}));
    SelectLesson(0, 0);
    TestDialogs().Answers = {mrYes};
    Form.DeleteLesson();
    SettleWidgets();
    EXPECT_TRUE(Changed());
    ExpectListMatchesModel();
    EXPECT_TRUE(Form.close());
    EXPECT_EQ(Questions(), 0);
}

TEST_F(CourseEditor, MoveCloneDeleteAndNewKeepListAndModelEqual)
{
    Open(MakeMixedCourse("Moves", {{excIntvalId, excChordId, excScaleId}, {excRhythmImit}, {}}));
    Course().GetModuleList(excNone)[0]->SetOwnTitle("First");
    const auto lStep = [&](const char* aWhat, const std::function<void()>& aDo) {
        SCOPED_TRACE(aWhat);
        aDo();
        SettleWidgets();
        ExpectListMatchesModel();
        EXPECT_TRUE(Changed());
    };
    lStep("the first lesson of module 2 up goes last into module 1", [&] {
        SelectLesson(1, 0);
        Form.MoveSelectedItem(-1);
        EXPECT_EQ(Course().GetModuleList(excNone)[0]->Count(), 4);
        EXPECT_EQ(Form.LessonItemInEdit()->Lesson()->GetExerciseID(), excRhythmImit);
    });
    lStep("into the empty third module", [&] {
        SelectLesson(0, 3);
        Form.MoveSelectedItem(100);
        Form.MoveSelectedItem(100);
        EXPECT_EQ(Course().GetModuleList(excNone)[2]->Count(), 1);
        EXPECT_TRUE(ModuleItem(2)->IsExpanded());
    });
    lStep("expanding the module again shows its lesson once", [&] {
        Form.ExpandModule(ModuleItem(2));
        Form.MoveSelectedItem(-1);
    });
    lStep("the last lesson of the last module down does nothing", [&] {
        SelectLesson(1, 0);
        Form.MoveSelectedItem(100);
        Form.MoveSelectedItem(1);
        Form.MoveSelectedItem(1);
        EXPECT_EQ(Course().GetModuleList(excNone)[1]->Count(), 0);
        EXPECT_EQ(Course().GetModuleList(excNone)[2]->Count(), 1);
        EXPECT_EQ(Form.LessonItemInEdit()->Lesson()->GetExerciseID(), excRhythmImit);
    });
    lStep("modules", [&] {
        SelectModule(0);
        Form.MoveModuleDown();
        Form.MoveModuleDown();
        Form.MoveModuleUp();
        EXPECT_EQ(Course().GetModuleList(excNone)[1]->OwnTitle(), "First");
    });
    lStep("clone module", [&] {
        SelectModule(1);
        Form.CloneModule();
        EXPECT_EQ(Course().GetModuleList(excNone)[2]->OwnTitle(), "First (copy)");
        EXPECT_EQ(Course().GetModuleList(excNone)[2]->Count(), Course().GetModuleList(excNone)[1]->Count());
    });
    lStep("clone and delete lessons", [&] {
        SelectLesson(1, 1);
        Form.CloneLesson();
        TestDialogs().Answers = {mrYes};
        SelectLesson(1, 0);
        Form.DeleteLesson();
    });
    lStep("delete a module with lessons after asking", [&] {
        SelectModule(2);
        const int lLessons = Course().GetModuleList(excNone)[2]->Count();
        TestDialogs().Answers = {mrYes};
        Form.DeleteSelectedModule();
        EXPECT_TRUE(TestDialogs().Shown.back().Text.contains(QString::number(lLessons)));
    });
    lStep("new module and lesson", [&] {
        SelectModule(0);
        Form.NewModule();
        EXPECT_EQ(Course().GetModuleList(excNone)[1]->Count(), 0);
        Form.AddLesson();
    });
}

TEST_F(CourseEditor, ACourseByExerciseWithoutModulesOpensAtTheFirstActivity)
{
    tCoursePtr lCourse = std::make_shared<tCourse>();
    lCourse->Header()->OrganizeType = tCourseOrganizeType::ttOrganizeByExercise;
    lCourse->Header()->Title = "No modules";
    Open(lCourse);
    EXPECT_TRUE(Form.CourseActivityBar()->isVisible());
    EXPECT_EQ(Form.GetSelectedActivity(), cExerciseDisplayOrder.front());
    EXPECT_EQ(Form.LessonList()->Count(), 0);
    ExpectListMatchesModel();
}

TEST_F(CourseEditor, ACourseByExerciseListsTheModulesOfTheChosenActivity)
{
    Open(MakeCourseByExercise("By exercise", {{excChordId, {2, 1}}, {excIntvalId, {2}}}));
    EXPECT_EQ(Form.GetSelectedActivity(), excIntvalId);
    ExpectListMatchesModel();
    Form.CourseActivityCombo()->setCurrentIndex(ActivityPosition(excChordId) - 1);
    SettleWidgets();
    EXPECT_EQ(Form.LessonList()->ItemsOfType<tListBoxItemCourseModule>().size(), 2U);
    ExpectListMatchesModel();
    SelectLesson(1, 0);
    EXPECT_FALSE(Form.LessonActivityCombo()->isVisible()) << "the list decides the exercise";

    ExpectReport("Import only supported into mixed mode workbooks");
    Form.ImportLessonsClick();
    EXPECT_FALSE(Form.PopUpShown());
}

TEST_F(CourseEditor, ForcedLessonSettingsAreLockedForTheStudent)
{
    Open(MakeMixedCourse("Forced", {{excIntvalId}}));
    SelectLesson(0, 0);
    tLessonPropertiesFrame& lProperties = *Form.LessonPropertiesFrame();
    lProperties.SelectPage(Ord(lsiInstrumentsPage));
    SettleWidgets();
    tListBoxItemSubControls* lPiano = lProperties.DetailItem(Ord(lsiPiano));
    ASSERT_NE(lPiano, nullptr);
    const QList<QRadioButton*> lRadios = lPiano->findChildren<QRadioButton*>();
    ASSERT_EQ(lRadios.size(), 2);
    QRadioButton* lForced = nullptr;
    for (QRadioButton* lRadio : lRadios)
        if (lRadio->text() == ProgStr(str::LessonSetsIt))
            lForced = lRadio;
    ASSERT_NE(lForced, nullptr);
    lForced->click();
    TestClock().Advance(tLessonPropertiesFrame::cHeightAnimationMs + 20);
    SettleWidgets();
    EXPECT_GT(lPiano->height(), 29) << "the forced setting shows its value";

    Files = {TestPath("Forced.tut")};
    ASSERT_TRUE(Form.DoSaveCourseAs());
    tCourse lReopened;
    ASSERT_TRUE(lReopened.LoadFromFile(TestPath("Forced.tut")));
    const tCourseLesson& lLesson = *(*lReopened.GetModuleList(excNone)[0])[0];
    EXPECT_EQ(lLesson.GetSettingInteger(lsiPiano), 1);
    EXPECT_FALSE(lLesson.ExSetup()->Permissions().Enabled(tControlledSetting::lsPiano));
}

TEST_F(CourseEditor, ImportedLessonsBringTheirTonesAndScores)
{
    tCoursePtr lSource = MakeMixedCourse("Source", {{excChordId, excMelodyDict}, {excIntvalId}});
    const int lChord = UseCustomChord(*lSource, *(*lSource->GetModuleList(excNone)[0])[0], "Cluster", {60, 61, 67});
    UseScore(*lSource, *(*lSource->GetModuleList(excNone)[0])[1], *MakeTestScore(9, "Tune"));
    const QString lSourcePath = SaveTestCourse(*lSource, "Source.tut");
    Open(MakeMixedCourse("Target", {{excIntvalId}}));
    SelectModule(0);

    Form.ImportLessonsClick();
    tCourseLessonSelectorFrame& lSelector = *Form.LessonSelectorFrame();
    EXPECT_TRUE(Form.PopUpShown());
    EXPECT_FALSE(lSelector.LessonChoiceShown());
    Files = {lSourcePath};
    lSelector.Button_BrowseClick();
    ASSERT_TRUE(lSelector.LessonChoiceShown());
    QTreeWidgetItem* lModule = lSelector.Tree()->topLevelItem(0);
    lModule->setCheckState(0, Qt::Checked);
    EXPECT_EQ(lModule->child(1)->checkState(0), Qt::Checked) << "checks flow down";
    lModule->child(0)->setCheckState(0, Qt::Unchecked);
    lModule->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(lModule->checkState(0), Qt::Checked);
    lSelector.Button_InsertClick();
    Form.ShowHidePopUp(false, false);
    SettleWidgets();

    EXPECT_TRUE(Changed());
    const tCourseModuleList& lList = Course().GetModuleList(excNone);
    ASSERT_EQ(lList.Count(), 2);
    ASSERT_EQ(lList[1]->Count(), 2);
    ExpectListMatchesModel();
    const tChordExSetup& lChords = *CustomTonesSetup(*(*lList[1])[0]);
    ASSERT_NE(Course().OwnToneLibrary(), nullptr);
    EXPECT_EQ(lChords.ToneDefinitionList(),
              Course().OwnToneLibrary()->GetToneDefinitionList(tToneDefinitionType::tdtChord));
    EXPECT_EQ(lChords.ToneDefinitionList()->GetDefinedByIDStatic(lChords.CheckedIDlist()[0]).Name, "Cluster");
    (void)lChord;
    const tLessonScoreRefList& lReferences = *ScoreReferences(*(*lList[1])[1]);
    ASSERT_EQ(lReferences.CountScores(), 1);
    EXPECT_EQ(lReferences[0]->GetScore()->Record(), MakeTestScore(9, "Tune")->Record());

    // The next import starts again at the course choice
    Form.ImportLessonsClick();
    EXPECT_FALSE(lSelector.LessonChoiceShown());
    EXPECT_EQ(lSelector.ModalResult(), mrCancel);
    Form.ShowHidePopUp(false, false);
}

TEST_F(CourseEditor, AnEditOfTheCoursesOwnTonesMarksTheCourseChanged)
{
    tCoursePtr lCourse = MakeMixedCourse("Tones", {{excChordId}});
    UseCustomChord(*lCourse, *(*lCourse->GetModuleList(excNone)[0])[0], "Cluster");
    Open(lCourse);
    Form.LibraryHooks.EditToneList = [this](tToneDefinitionList&) {
        Course()
            .OwnToneLibrary()
            ->GetToneDefinitionList(tToneDefinitionType::tdtChord)
            ->NewCustomItem()
            ->SetName("New");
    };
    SelectLesson(0, 0);
    ASSERT_NE(Form.ExSetupFrame(), nullptr);
    Form.ExSetupFrame()->LibraryHooks.EditToneList(
        *Course().OwnToneLibrary()->GetToneDefinitionList(tToneDefinitionType::tdtChord));
    EXPECT_TRUE(Changed());

    // A course without tones of its own takes the user's into its file; they are kept for the user too
    Open(MakeMixedCourse("User tones", {{excChordId}}), "User.tut");
    ASSERT_EQ(Course().OwnToneLibrary(), nullptr);
    Form.LibraryHooks.EditToneList = [](tToneDefinitionList&) {
        gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChord)->NewCustomItem()->SetName("Mine");
    };
    SelectLesson(0, 0);
    EXPECT_FALSE(Changed());
    Form.ExSetupFrame()->LibraryHooks.EditToneList(*gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChord));
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(OSFileExists(gPath.ChordFile()));
}

TEST_F(CourseEditor, ChangingTheKindOfExerciseAsks)
{
    Form.AddLesson();
    SettleWidgets();
    tCtrlComboBox& lCombo = *Form.LessonActivityCombo();
    const auto lChoose = [&](tExerciseID aExercise) {
        lCombo.SetItemIndex(ActivityPosition(aExercise) - 1);
        SettleWidgets();
    };
    EXPECT_TRUE(Form.Instructions()->isVisible());
    lChoose(excIntvalId);
    EXPECT_EQ(Form.LessonCopyInEdit()->GetExerciseID(), excIntvalId);
    EXPECT_FALSE(Form.Instructions()->isVisible());
    EXPECT_TRUE(Form.ExSetupArea()->isVisible());
    lChoose(excScaleId);
    EXPECT_EQ(Form.LessonCopyInEdit()->GetExerciseID(), excScaleId) << "same kind: no question";
    const int lShown = static_cast<int>(TestDialogs().Shown.size());

    TestDialogs().Answers = {mrNo};
    lChoose(excRhythmRead);
    TestClock().Advance(60);
    SettleWidgets();
    EXPECT_EQ(static_cast<int>(TestDialogs().Shown.size()), lShown + 1);
    EXPECT_EQ(Form.LessonCopyInEdit()->GetExerciseID(), excScaleId);
    EXPECT_EQ(lCombo.GetSelectedID(), Ord(excScaleId));
}

TEST_F(CourseEditor, TheQuestionCountFollowsTheScoresUntilTheTeacherSetsIt)
{
    Open(MakeMixedCourse("Scores", {{excMelodyDict}}));
    SelectLesson(0, 0);
    tCourseLesson& lCopy = *Form.LessonCopyInEdit();
    lCopy.ExSetup()->AsScoreLib()->SetMelodySource(tMelodySource::msScoreLibrary);
    tLessonScoreRefList& lReferences = *ScoreReferences(lCopy);
    const auto lAdd = [&] {
        lReferences.Add(tLessonScoreReference::CreateFromScore(
            Course().AddCopyOfScore(*MakeTestScore(lReferences.Count() + 1)), lReferences.Capabilities()));
        Form.ExSetupFrame()->OnExSetupSettingChanged(tExSetupSettingID::ecsLibraryQuestionList, 1);
    };
    lAdd();
    EXPECT_EQ(lCopy.QuestionsInLesson(), 1);
    lAdd();
    EXPECT_EQ(lCopy.QuestionsInLesson(), 2);
    lCopy.SetQuestionsInLesson(8);
    lAdd();
    EXPECT_EQ(lCopy.QuestionsInLesson(), 8);
}

TEST_F(CourseEditor, ClipboardExportAndLessonPlanTakeThePendingEdit)
{
    Open(MakeMixedCourse("Plan", {{excIntvalId}}));
    SelectLesson(0, 0);
    Form.LessonPropertiesFrame()->TitleEdit()->setText("Fresh title");
    Form.ExportClipBoardClick();
    EXPECT_TRUE(OSGetClipboardText().contains("Fresh title"));

    Form.LessonPropertiesFrame()->TitleEdit()->setText("Planned");
    Form.CoursePlanReportClick();
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    EXPECT_TRUE(ReadTestFile(Form.VMCourseEditor().CourseOverviewFileName()).contains("1.1 Planned"));
}

TEST_F(CourseEditor, TheLessonPlanOpensForACourseByExercise)
{
    Open(MakeCourseByExercise("Plan by exercise"));
    Form.CoursePlanReportClick();
    ASSERT_EQ(TestDialogs().Opened.size(), 1);
    EXPECT_TRUE(ReadTestFile(Form.VMCourseEditor().CourseOverviewFileName())
                    .contains(tProgStr::SectionLine(excChordId).toUtf8()));
}

TEST_F(CourseEditor, CoursePropertiesAreTakenOverWhenThePanelCloses)
{
    Form.ShowCourseProperties();
    EXPECT_TRUE(Form.PopUpShown());
    EXPECT_FALSE(Form.MenuBar()->isEnabled());
    Form.CoursePropertiesFrame()->Button_CloseClick();
    Form.ShowHidePopUp(false, false);
    EXPECT_FALSE(Changed()) << "unchanged texts change nothing";

    Form.ShowCourseProperties();
    Form.CoursePropertiesFrame()->TitleEdit()->setText("Ear & eye");
    // Closing the window closes the panel first, and keeps its edits
    Form.AddLesson();
    TestDialogs().Answers = {mrCancel};
    EXPECT_FALSE(Form.close());
    EXPECT_FALSE(Form.PopUpShown());
    EXPECT_EQ(Course().Header()->Title, "Ear & eye");
    EXPECT_EQ(Form.CourseTitleLabel()->text(), "Ear & eye");
    EXPECT_TRUE(Form.MenuBar()->isEnabled());
}

TEST_F(CourseEditor, TheDividersKeepBothSidesUsable)
{
    EXPECT_EQ(Form.ClampContentWidth(100000), Form.ContentArea()->parentWidget()->width() - 150);
    EXPECT_EQ(Form.ClampContentWidth(10), 500);
    const double lShare = Form.TopPanelShare();
    Form.SetTopPanelHeight(100);
    EXPECT_EQ(Form.TopPanelShare(), lShare);
    Form.SetTopPanelHeight(200);
    EXPECT_NE(Form.TopPanelShare(), lShare);
}

TEST_F(CourseEditor, TheLessonsPagesShowWholeAtEverySize)
{
    Open(MakeMixedCourse("Pages", {{excIntvalId}}));
    SelectLesson(0, 0);
    const tListBox& lPages = *Form.LessonPropertiesFrame()->MasterList();
    const auto lExpectWholePages = [&](const std::string& aWhen) {
        SettleWidgets();
        const QRect lShown = lPages.viewport()->rect();
        int lWhole = 0;
        for (const tListBoxItem* lItem : lPages.Items()) {
            const QRect lRow(lItem->mapTo(lPages.viewport(), QPoint()), lItem->size());
            EXPECT_TRUE(lShown.contains(lRow) || !lShown.intersects(lRow))
                << aWhen << ": the page " << lItem->Text().toStdString() << " shows cut";
            lWhole += lShown.contains(lRow) ? 1 : 0;
        }
        EXPECT_GE(lWhole, 2) << aWhen;
    };
    // the window heights of a small and a laptop screen, and some between
    for (const int lHeight : {540, 560, 600, 640, 700, 760, 800}) {
        Form.resize(1016, lHeight);
        lExpectWholePages("at " + std::to_string(lHeight));
    }
    QWidget* lEdge = Form.findChild<QWidget*>("Rectangle_DividerHoriz");
    MouseDrag(lEdge, lEdge->rect().center(), lEdge->rect().center() + QPoint(0, 9));
    lExpectWholePages("after a drag");

    // A lesson that gets its exercise gets more pages, which end elsewhere: at this height all three pages of a lesson
    // without one show whole, but not all of those of a lesson with one
    Form.AddLesson();
    Form.resize(1016, 1000);
    lExpectWholePages("without an exercise");
    Form.ExerciseIdChanged(excIntvalId);
    lExpectWholePages("once it has one");

    // The setup's bar stays where it was when the window changes size while a module is selected
    const QWidget* lBar = Form.findChild<QWidget*>("Rectangle_BottomHeader");
    SelectModule(0);
    Form.resize(1016, 700);
    SettleWidgets();
    const int lBarTop = lBar->y();
    SelectLesson(0, 0);
    EXPECT_EQ(lBar->y(), lBarTop);
    lExpectWholePages("after a module was selected");
}

TEST_F(CourseEditor, SnapshotsOfALessonInEdit)
{
    Open(MakeMixedCourse("Snapshot", {{excIntvalId, excChordId}, {excRhythmImit}}));
    Course().Header()->Description = "Intervals and chords for the first term";
    Form.UpdateCourseLabels();
    SelectLesson(0, 1);
    for (const QSize lSize : {QSize(1272, 760), QSize(1016, 560)}) {
        Form.resize(lSize);
        SettleWidgets();
        SaveSnapshot(RenderWidget(&Form), QString("course_editor_%1").arg(lSize.width()));
    }
    Form.LessonPropertiesFrame()->SelectPage(Ord(lsiInstrumentsPage));
    SettleWidgets();
    SaveSnapshot(RenderWidget(&Form), "course_editor_instruments");
    Form.LessonPropertiesFrame()->SelectPage(Ord(lsiScoresPage));
    SettleWidgets();
    SaveSnapshot(RenderWidget(&Form), "course_editor_scores");
    Form.ShowCourseProperties();
    Form.ShowHidePopUp(true, false);
    SettleWidgets();
    SaveSnapshot(RenderWidget(&Form), "course_editor_properties");
    Form.ShowHidePopUp(false, false);
    Form.ImportLessonsClick();
    Form.ShowHidePopUp(true, false);
    SettleWidgets();
    SaveSnapshot(RenderWidget(&Form), "course_editor_import");
    Form.ShowHidePopUp(false, false);
}

TEST_F(CourseEditor, AClickOnTheExpanderTogglesAModuleAndOneBesideItSelectsIt)
{
    Open(MakeMixedCourse("Clicks"));
    tListBoxItemCourseModule* lSecond = ModuleItem(1);
    MouseClick(lSecond, QPoint(100, 10));
    SettleWidgets();
    EXPECT_TRUE(lSecond->IsSelected());
    EXPECT_FALSE(lSecond->IsExpanded());
    MouseClick(lSecond, QPoint(10, 10));
    SettleWidgets();
    EXPECT_TRUE(lSecond->IsExpanded());
    ExpectListMatchesModel();
    MouseClick(lSecond, QPoint(10, 10));
    SettleWidgets();
    EXPECT_FALSE(lSecond->IsExpanded());
    ExpectListMatchesModel();
}

TEST_F(CourseEditor, ADoubleClickedModuleIsRenamedEvenWhenAnotherRowIsSelectedMeanwhile)
{
    Open(MakeMixedCourse("Clicks"));
    tListBoxItemCourseModule* const lFirst = ModuleItem(0);
    MouseDoubleClick(lFirst, QPoint(100, 10));
    ModuleItem(1)->Select();
    TestDialogs().Inputs = {"Renamed"};
    TestClock().Advance(300);
    SettleWidgets();
    EXPECT_EQ(lFirst->Module()->OwnTitle(), "Renamed");
    EXPECT_NE(ModuleItem(1)->Module()->OwnTitle(), "Renamed");
}

TEST_F(CourseEditor, RenamingProposesTheModulesOwnTitleAndShowsTheAutomaticOneInGrey)
{
    Open(MakeMixedCourse("Names"));
    ModuleItem(1)->Module()->SetOwnTitle("Rhythm");
    // module, the text proposed, the grey hint of the empty field
    const std::tuple<int, QString, QString> lCases[] = {{0, "", "Module 1"}, {1, "Rhythm", ""}};
    for (const auto& [lModule, lProposed, lHint] : lCases) {
        SelectModule(lModule);
        TestDialogs().InputsShown.clear();
        Form.RenameModule();
        TestClock().RunPending();
        ASSERT_EQ(TestDialogs().InputsShown.size(), 1U);
        EXPECT_EQ(TestDialogs().InputsShown[0].Default, lProposed) << lModule;
        EXPECT_EQ(TestDialogs().InputsShown[0].Hint, lHint) << lModule;
    }
    EXPECT_FALSE(Changed());
}

TEST_F(CourseEditor, AClipboardImportRenamesTheCourseInTheWindow)
{
    Open(MakeMixedCourse("Clip"));
    Form.ExportClipBoardClick();
    QString lText = OSGetClipboardText();
    ASSERT_TRUE(lText.contains("Clip"));
    OSSetClipboardText(lText.replace("Clip", "Clipped"));
    TestDialogs().Answers = {mrYes};
    Form.ImportClipBoardClick();
    TestClock().RunPending();
    SettleWidgets();
    EXPECT_EQ(Course().Header()->Title, "Clipped");
    EXPECT_EQ(Form.CourseTitleLabel()->text(), "Clipped");
    EXPECT_TRUE(Changed());
    ExpectListMatchesModel();
}

TEST_F(CourseEditor, TheHelpRingsStandOnTheirControlsAtEverySize)
{
    for (const QSize lSize : ScreenSizes()) {
        SCOPED_TRACE(testing::Message() << lSize.width() << "x" << lSize.height());
        Form.resize(lSize);
        SettleWidgets();
        MouseClick(Form.HelpButton());
        ExpectRingsOnTheirControls(Form);
        SaveSnapshot(Form.grab().toImage(), QString("help_rings_course_editor_%1").arg(lSize.width()));
        MouseClick(Form.HelpButton());
        EXPECT_FALSE(tInfoLayerFrame::IsShowing());
    }
}

TEST_F(CourseEditor, ACommandWithoutItsKindOfRowSelectedSaysSoAndChangesNothing)
{
    Form.AddLesson();
    SettleWidgets();
    Form.LessonList()->SetItemIndex(-1);
    const std::pair<const char*, std::function<void()>> cCommands[]{
        {"tCourseEditorForm.RenameModule: Selected not tListBoxItemModule", [this] { Form.RenameModule(); }},
        {"tCourseEditorForm.CloneModule: Selected not tListBoxItemModule", [this] { Form.CloneModule(); }},
        {"tCourseEditorForm.DeleteModule: Selected not tListBoxItemModule", [this] { Form.DeleteSelectedModule(); }},
        {"tCourseEditorForm.MoveModuleUp: Selected not tListBoxItemModule", [this] { Form.MoveModuleUp(); }},
        {"tCourseEditorForm.CloneLesson: Selected not tListBoxItemLesson", [this] { Form.CloneLesson(); }},
        {"tCourseEditorForm.DeleteLesson: Selected not tListBoxItemLesson", [this] { Form.DeleteLesson(); }},
        {"tCourseEditorForm.MoveLessonUp: Selected not tListBoxItemLesson", [this] { Form.MoveLessonUp(); }},
    };
    const int lRows = Form.LessonList()->Count();
    for (const auto& [lReport, lCommand] : cCommands) {
        ExpectReport(lReport);
        lCommand();
        SettleReports();
    }
    EXPECT_EQ(Form.LessonList()->Count(), lRows);
    EXPECT_TRUE(Asked.isEmpty());
}
