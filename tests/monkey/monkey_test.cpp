#include "monkey/monkey_run.h"

#include "courses/model/course.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/enums.h"
#include "foundation/random.h"
#include "screens/cloud_login/login_frame.h"
#include "screens/home/home_screen_frame.h"
#include "screens/home/vm_home_screen.h"
#include "screens/main/program_screens.h"
#include "screens/preferences/pref_setting_id.h"
#include "screens/setup_editor/setup_editor_screen.h"
#include "sound/midi/midi_devices.h"
#include "support/cloud/test_cloud.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/screens/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

// The seeds and the length of a run come from the environment, so that a finding can be replayed and a long run
// made without building again:
//   KELVORANE_MONKEY_SEED      the first seed (1)
//   KELVORANE_MONKEY_SEEDS     how many seeds follow it, each with a program of its own (16)
//   KELVORANE_MONKEY_EPISODES  the episodes of each seed (6)
//   KELVORANE_MONKEY_STEPS     the random actions of each episode (80)
//   KELVORANE_MONKEY_VERBOSE   1 prints every action

using enum tExerciseID;
using tScreen = tMonkeyRun::tScreen;

namespace {

int Setting(const char* aName, int aDefault)
{
    bool lValid = false;
    const int lValue = qEnvironmentVariableIntValue(aName, &lValid);
    return lValid ? lValue : aDefault;
}

std::vector<std::uint32_t> Seeds()
{
    const auto lFirst = static_cast<std::uint32_t>(Setting("KELVORANE_MONKEY_SEED", 1));
    std::vector<std::uint32_t> lSeeds;
    for (int i = 0; i < Setting("KELVORANE_MONKEY_SEEDS", 16); ++i)
        lSeeds.push_back(lFirst + static_cast<std::uint32_t>(i));
    return lSeeds;
}

/// Who uses the program: a seed of each three is a local user, a student signed in to the cloud, or a teacher.
enum class tUserKind { ukLocal, ukStudent, ukTeacher };

/// The categories of the preferences, each of which opens a page of its own.
constexpr tPrefSettingID cPreferencePages[] = {
    tPrefSettingID::VocalRange,          tPrefSettingID::GRPStaff,
    tPrefSettingID::HomeScreen,          tPrefSettingID::GRPOptions,
    tPrefSettingID::GRPKeyboardSettings, tPrefSettingID::GRPFingerboardSettings,
    tPrefSettingID::GRPProfileMetronome, tPrefSettingID::GRPProfileClap,
    tPrefSettingID::GRPMidiDevices,      tPrefSettingID::GRPAudio,
    tPrefSettingID::GRPRemoteControl,    tPrefSettingID::GRPResetApp,
};

template <class T>
const T& PickOne(std::mt19937& aRandom, const std::vector<T>& aChoices)
{
    return aChoices[std::uniform_int_distribution<std::size_t>(0, aChoices.size() - 1)(aRandom)];
}

class Monkey : public tProgramTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    Monkey() : tProgramTest([] { RegisterProgramScreens(); })
    {
        SeedRandom(GetParam());
        gMidiDevices->Input().SetUserChosenDevice(tFakeMidi::cKeyboard);
        Settle();
        if (fUser != tUserKind::ukLocal) {
            fCloud.emplace();
            SignIn(fUser == tUserKind::ukTeacher ? tTestCloud::cTeacher : tTestCloud::cStudent);
        }
    }
    ~Monkey() override
    {
        // Leaving uploads for a signed-in user, and that wait would need a running clock
        if (tLoginFrame* const lFrame = LoginFrame(); lFrame && tVMCloudLogin::IsLoggedIn())
            lFrame->VMCloudLogin().DoLogoff();
    }

    tHomeScreenFrame& Home() const { return *dynamic_cast<tHomeScreenFrame*>(fMain->Screen(tHostedScreen::hsHome)); }
    static tLoginFrame* LoginFrame()
    {
        for (QWidget* const lWidget : QApplication::allWidgets())
            if (auto* const lFrame = dynamic_cast<tLoginFrame*>(lWidget))
                return lFrame;
        return nullptr;
    }
    void SignIn(const QString& aUsername)
    {
        MouseClick(&Home().CloudLoginButton());
        Settle();
        tLoginFrame* const lFrame = LoginFrame();
        ASSERT_NE(lFrame, nullptr);
        lFrame->AccountEdit()->setText(tTestCloud::cAccount);
        lFrame->UsernameEdit()->setText(aUsername);
        lFrame->PasswordEdit()->setText(tTestCloud::cPassword);
        lFrame->PasswordEdit()->setFocus();
        KeyClick(Qt::Key_Return);
        ASSERT_TRUE(TestClock().AwaitThreads([lFrame] { return !lFrame->VMCloudLogin().IsProcessing(); }));
        tTestCloud::Settle();
        Settle();
        ASSERT_TRUE(tVMCloudLogin::IsLoggedIn());
    }

    /// As the user would, when the menu offers it.
    void ChooseMenuItem(const QString& aMenu, const QString& aItem)
    {
        const auto lOffered = [this](const QString& aName) {
            const QAction* const lAction = fMain->MenuAction(aName);
            return lAction->isVisible() && lAction->isEnabled();
        };
        if (lOffered(aMenu) && lOffered(aItem))
            fMain->MenuAction(aItem)->trigger();
    }
    /// As the back button of the preferences or the results does.
    void LeaveSlideIn()
    {
        if (fMain->WindowShowingMain() == tWindowShowing::wsPreferences)
            fMain->ShowPreferences(false, 0);
        else if (fMain->WindowShowingMain() == tWindowShowing::wsResults)
            fMain->ShowResults(false);
        Settle();
    }
    /// Customized practice of an exercise, chosen on the home screen: its setup, and mostly the exercise itself.
    void Practise(tExerciseID aExercise, bool aBegin)
    {
        tVMHomeScreen& lHome = Home().VM();
        bool lOffered = false;  // the student may have taken it off the home screen
        for (int i = 0; i < lHome.TrainingMode().Count(); ++i)
            if (!lHome.TrainingMode().Item(i).CourseHeader) {
                lHome.SetModeClicked(i);
                lOffered = true;
            }
        if (!lOffered)
            return;
        lHome.SetExerciseClicked(aExercise);
        lHome.DoBeginClick();
        Settle();
        auto* const lSetup = dynamic_cast<tExSetupEditorScreen*>(fMain->Screen(tHostedScreen::hsExerciseSetup));
        if (aBegin && lSetup && lSetup->Frame().isVisible()) {
            MouseClick(lSetup->Frame().BeginButton());
            Settle();
        }
    }
    /// A lesson of one of the user's courses, chosen as the home screen's lists and its Begin do.
    void BeginLesson(std::mt19937& aRandom)
    {
        tVMHomeScreen& lHome = Home().VM();
        std::vector<int> lCourses;
        for (int i = 0; i < lHome.TrainingMode().Count(); ++i)
            if (const tTrainingModeItem& lItem = lHome.TrainingMode().Item(i); lItem.Enabled && lItem.CourseHeader)
                lCourses.push_back(i);
        if (lCourses.empty())
            return;
        const int lMode = PickOne(aRandom, lCourses);
        lHome.SetModeClicked(lMode);
        const tTrainingModeItem& lItem = lHome.TrainingMode().Item(lMode);
        const std::shared_ptr<tCourse> lCourse = lItem.FullCourse();
        if (!lCourse)
            return;
        tExerciseID lExercise = excNone;
        if (lItem.LessonOrganizing().Contains(tLessonSelectionStep::lsActivity)
            && !lItem.EnabledExercises().IsEmpty()) {
            const tExerciseSet lEnabled = lItem.EnabledExercises();
            lExercise = PickOne(aRandom, std::vector(lEnabled.begin(), lEnabled.end()));
            lHome.SetExerciseClicked(lExercise);
        }
        const tCourseModuleList& lModules = lCourse->GetModuleList(lExercise);
        if (lModules.Count() > 0) {
            const int lModule = std::uniform_int_distribution(0, lModules.Count() - 1)(aRandom);
            const int lLessons = lModules[lModule]->Count();
            lHome.SetLessonClicked(lModule, lLessons > 0 ? std::uniform_int_distribution(0, lLessons - 1)(aRandom) : 0);
        }
        lHome.DoBeginClick();
        Settle();
    }

    /// Every screen that this user can reach, each as likely as the others.
    tScreen ChooseScreen(std::mt19937& aRandom)
    {
        // A pop-up over the window waits for its answer: what it covers is out of the user's reach. The
        // microphone wizard is mostly skipped, as a student in a hurry does; the teacher's go on
        for (const tHostedScreen lPopUp :
             {tHostedScreen::hsMicWizard, tHostedScreen::hsUsersResults, tHostedScreen::hsAssignmentManager})
            if (iHostedScreen* const lScreen = fMain->Screen(lPopUp); lScreen && lScreen->Panel()->isVisible()) {
                auto* const lSkip = fMain->findChild<QWidget*>("Label_Skip");
                if (lSkip && !ReachableRegion(*lSkip).isEmpty() && !std::bernoulli_distribution(0.25)(aRandom))
                    return {"the microphone wizard's Skip", [lSkip] { MouseClick(lSkip); }};
                return {"nothing new: a pop-up is showing", [] {}};
            }
        std::vector<std::function<tScreen()>> lChoices{
            [] {
                return tScreen{"the home screen", [] {}};
            },
            [&] {
                const auto lExercise =
                    static_cast<tExerciseID>(std::uniform_int_distribution(1, cExerciseCount)(aRandom));
                const bool lBegin = !std::bernoulli_distribution(0.25)(aRandom);
                return tScreen{QString(lBegin ? "the exercise " : "the setup of ") + EnumName(lExercise),
                               [=, this] { Practise(lExercise, lBegin); }};
            },
            [&] {
                return tScreen{"a lesson", [this, &aRandom] { BeginLesson(aRandom); }};
            },
            [&] {
                // As the last answer of a lesson ends it; the results of a random run are not worth saving
                const int lScore = std::uniform_int_distribution(0, 100)(aRandom);
                return tScreen{QString("the finish of a lesson at %1 %").arg(lScore), [this, lScore, &aRandom] {
                                   BeginLesson(aRandom);
                                   if (tExcBase* const lExercise = gKelKernel->Exercises().Selected()) {
                                       gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
                                       fMain->DoShowLessonFinish(lScore, lExercise->ExerciseID());
                                   }
                               }};
            },
            [&] {
                const auto lPage = cPreferencePages[std::uniform_int_distribution<std::size_t>(
                    0, std::size(cPreferencePages) - 1)(aRandom)];
                return tScreen{"the preferences at " + PrefSettingName(lPage),
                               [=, this] { fMain->ShowPreferences(true, +lPage); }};
            },
            [&] {
                return tScreen{"the results", [this] { fMain->ShowResults(true); }};
            },
            [&] {
                return tScreen{"the music library", [this] { fMain->ShowMusicLibraryOnClick(); }};
            },
            [&] {
                const bool lPercussive = std::bernoulli_distribution(0.5)(aRandom);
                const auto lMode = PickOne(
                    aRandom, std::vector{tMicWizardConfigMode::mcmConfiguration, tMicWizardConfigMode::mcmPreferences});
                return tScreen{QString("the microphone wizard, ") + (lPercussive ? "for clapping" : "for singing"),
                               [=, this] { fMain->ShowMicTuningWizard(lPercussive, false, lMode); }};
            },
            [&] {
                return tScreen{"the cloud sign-in", [this] { MouseClick(&Home().CloudLoginButton()); }};
            },
            [&] {
                return tScreen{
                    "the exercise's options", [this, &aRandom] {
                        Practise(static_cast<tExerciseID>(std::uniform_int_distribution(1, cExerciseCount)(aRandom)),
                                 true);
                        ChooseMenuItem("Menu_File", "MenuItem_ExerciseOptions");
                    }};
            },
        };
        if (fUser == tUserKind::ukTeacher) {
            for (const auto& [lName, lItem] : {std::pair{"the course editor", "MenuItem_CourseEditor"},
                                               {"the students' results", "MenuItem_UsersResults"},
                                               {"the assignments", "MenuItem_AssignmentManager"},
                                               {"the cloud courses", "MenuItem_CloudFileManage"}})
                lChoices.emplace_back([this, lName, lItem] {
                    return tScreen{lName, [this, lItem] { ChooseMenuItem("Menu_TeacherTools", lItem); }};
                });
        }
        tScreen lScreen = PickOne(aRandom, lChoices)();
        return {lScreen.Name, [this, lOpen = std::move(lScreen.Open)] {
                    // The preferences and the results slide over the home button: they are left by their own
                    LeaveSlideIn();
                    fMain->GoHome();
                    Settle();
                    lOpen();
                    Settle();
                }};
    }

    const tUserKind fUser = static_cast<tUserKind>(GetParam() % 3);
    std::optional<tTestCloud> fCloud;
};

}  // namespace

TEST_P(Monkey, RandomInputOverEveryScreenFindsNoFault)
{
    const tMonkeyRun::tOptions lOptions{.Seed = GetParam(),
                                        .Episodes = Setting("KELVORANE_MONKEY_EPISODES", 6),
                                        .StepsPerEpisode = Setting("KELVORANE_MONKEY_STEPS", 80),
                                        .Verbose = Setting("KELVORANE_MONKEY_VERBOSE", 0) != 0,
                                        .State = [this] {
                                            const tExcBase* const lExercise = gKelKernel->Exercises().Selected();
                                            return QString("view %1, exercise %2 %3")
                                                .arg(EnumName(fMain->WindowShowingMain()))
                                                .arg(lExercise ? EnumName(lExercise->ExerciseID()) : QString("none"))
                                                .arg(lExercise ? ExerciseStateName(lExercise->ExerciseState())
                                                               : QString());
                                        }};
    tMonkeyRun lRun(lOptions, *fMain, fMidi, [this](std::mt19937& aRandom) { return ChooseScreen(aRandom); });
    lRun.Run();
    EXPECT_TRUE(lRun.Finding().isEmpty()) << lRun.Finding().toStdString();
    EXPECT_GT(lRun.StepsDone(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::ValuesIn(Seeds()),
                         [](const testing::TestParamInfo<std::uint32_t>& aInfo) {
                             return "Seed" + std::to_string(aInfo.param);
                         });
