#include "screens/lesson_intro/vm_lesson_intro.h"

#include "answers/managers/mngr_base.h"
#include "courses/catalog/course_icons.h"
#include "courses/model/course.h"
#include "courses/model/course_assets.h"
#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "courses/states/course_mode.h"
#include "engine/exercises/exc_base.h"
#include "engine/exercises/exercise_list.h"
#include "engine/kernel/kel_kernel.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/text/inst_tone_ladder.h"
#include "library/tones/tone_definition_list.h"
#include "music/lists/voice_list_question.h"
#include "music/voices/note.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "screens/strings.h"
#include "sound/midi/midi_player.h"
#include "sound/midi/player_beat.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <algorithm>
#include <functional>

namespace {

using enum tExerciseID;

/// What the student is shown of each exercise's example, by exercise.
constexpr tEnumArray<tExerciseID, int> cExampleDescriptions{0,
                                                            str::ExampleChordId,
                                                            str::ExampleIntvalId,
                                                            str::ExampleIntvalComp,
                                                            str::ExampleRhythmImit,
                                                            str::ExampleRhythmRead,
                                                            str::ExampleRhythmCorr,
                                                            str::ExampleChordInv,
                                                            str::ExampleScaleId,
                                                            str::ExampleMelodyDict,
                                                            str::ExampleChordProg,
                                                            str::ExampleRhythmDict,
                                                            str::ExampleIntvalSing,
                                                            str::ExampleMelodyRead,
                                                            str::ExampleMelodyImit};

/// The control buttons of rhythm correction whose captions the two play buttons take.
constexpr int cPlayWrittenButton = 2;
constexpr int cPlayPlayedButton = 1;

/// Before the first tone of an interval or chord that is written tone by tone.
constexpr int cToneByToneMarginLeft = 200;

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

}  // namespace

tVMLessonIntro::tVMLessonIntro(tKelKernel& aKernel, tMngrStandalone& aManager)
    : fKernel(aKernel), fInstrumentManager(aManager), fQuestionVoiceList(std::make_shared<tVoiceListQuestion>(false))
{
}

tVMLessonIntro::~tVMLessonIntro()
{
    if (gMidiPlayer)
        gMidiPlayer->SetOnPlayerNotification(nullptr);
}

// What is shown

bool tVMLessonIntro::IsInstructionLesson() const
{
    return fLesson && fLesson->IsOptionSet(tLessonOption::loInstructionLesson);
}

bool tVMLessonIntro::IsLastLesson() const
{
    tLoginUser* const lUser = LoginUser();
    const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
    if (!fLesson || !lUser || !lCourse || !lUser->CourseMode().SelectedCourse())
        return false;
    const tModuleNLesson lPosition = lUser->CourseMode().SelectedCourse()->GetModuleAndLesson(
        lCourse->IsMixed() ? excNone : fLesson->GetExerciseID());
    const tCourseModuleList& lModules = lCourse->GetActiveModuleList();
    if (lPosition.Module != lModules.Count() - 1)
        return false;
    return lPosition.Lesson == lModules[lPosition.Module]->Count() - 1;
}

tInstrumentType tVMLessonIntro::ExamplesInstrument() const
{
    const tExcBase* const lSelected = fKernel.Exercises().Selected();
    if (lSelected && lSelected->ControlSettings().ForcedOn(tControlledSetting::lsInstToneLadder))
        return tInstrumentType::instToneLadder;
    return tInstrumentType::instStaff;
}

QStringList tVMLessonIntro::GetExampleList() const
{
    QStringList lNames;
    const tChordExSetup* const lSetup =
        fLesson ? dynamic_cast<const tChordExSetup*>(fLesson->ExSetup().get()) : nullptr;
    if (!lSetup)
        return lNames;
    const std::shared_ptr<tToneDefinitionList> lDefinitions = lSetup->ToneDefinitionList();
    if (!lDefinitions)
        return lNames;
    for (const int lID : lSetup->CheckedIDlist())
        lNames << lDefinitions->GetDefinedByIDStatic(lID).NamePlainText();
    return lNames;
}

QString tVMLessonIntro::GetExampleDescription() const
{
    if (ExamplesInstrument() == tInstrumentType::instToneLadder)
        return ProgStr(str::ExampleToneLadder);
    const tExerciseID lExercise = fLesson ? fLesson->GetExerciseID() : excNone;
    return lExercise == excNone ? QString() : ProgStr(cExampleDescriptions[lExercise]);
}

QString tVMLessonIntro::GetPlayButtonText() const
{
    if (Has2PlayButtons())
        if (const tExcBase* const lCorrection = fKernel.Exercises().GetItem(excRhythmCorr))
            return tProgStr::RemoveAmp(lCorrection->GUIState().CtrlBtn(cPlayWrittenButton).Caption);
    return ProgStr(str::PlayExample);
}

QString tVMLessonIntro::GetPlayButton2Text() const
{
    const tExcBase* const lCorrection = fKernel.Exercises().GetItem(excRhythmCorr);
    return lCorrection ? tProgStr::RemoveAmp(lCorrection->GUIState().CtrlBtn(cPlayPlayedButton).Caption) : QString();
}

bool tVMLessonIntro::Has2PlayButtons() const
{
    return fLesson && fLesson->GetExerciseID() == excRhythmCorr;
}

bool tVMLessonIntro::IsNewExampleButtonVisible() const
{
    const tScoreLibExSetup* const lSetup =
        fLesson ? dynamic_cast<const tScoreLibExSetup*>(fLesson->ExSetup().get()) : nullptr;
    return lSetup && lSetup->MelodySource() != tMelodySource::msScoreLibrary;
}

tToneDefinitionType tVMLessonIntro::GetToneDefinitionType() const
{
    const tPitchExSetup* const lSetup =
        fLesson ? dynamic_cast<const tPitchExSetup*>(fLesson->ExSetup().get()) : nullptr;
    const std::shared_ptr<tToneDefinitionList> lDefinitions = lSetup ? lSetup->ToneDefinitionList() : nullptr;
    return lDefinitions ? lDefinitions->ToneDefinitionType() : tToneDefinitionType::tdtNone;
}

QString tVMLessonIntro::GetBeginButtonText() const
{
    if (!IsInstructionLesson())
        return ProgStr(str::BeginButton);
    return ProgStr(IsLastLesson() ? str::HomeButton : str::HomeBeginButton);
}

QByteArray tVMLessonIntro::GetCourseAssetBytes(const QString& aDataID) const
{
    const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
    if (!lCourse || !lCourse->Header() || !lCourse->Header()->Assets)
        return {};
    return lCourse->Header()->Assets->GetBytes(aDataID);
}

QImage tVMLessonIntro::CourseImage(double aScale) const
{
    const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
    if (!lCourse || !lCourse->Header())
        return {};
    return tCourseIconAssets::CreateHeaderBitmap(*lCourse->Header(), aScale);
}

void tVMLessonIntro::AssignCourseImageToBitmap(QImage& aBitmap) const
{
    const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
    if (!lCourse || !lCourse->Header()) {
        WarnInternal("tCourseIconAssets.AssignCourseImageToBitmap: aCourseHeader not assigned");
        return;
    }
    aBitmap =
        tCourseIconAssets::CreateHeaderBitmap(*lCourse->Header(), aBitmap.isNull() ? 1 : aBitmap.devicePixelRatio());
}

// Showing

void tVMLessonIntro::PrepareToShow()
{
    Guarded("tVMLessonIntro.PrepareToShow", [&] {
        if (fKernel.Exercises().Selected())
            fKernel.Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
        UpdateFromSelectedLesson();
        fSavedLesson = fLessonIndex;
        fSavedModule = fModuleID;
    });
}

void tVMLessonIntro::UpdateFromSelectedLesson()
{
    tLoginUser* const lUser = LoginUser();
    if (!lUser)
        FailAssertion("tVMLessonIntro.UpdateFromSelectedLesson: gLocalUsers.LoginUser not assigned");
    const std::optional<tModuleNLesson> lPosition = lUser->GetSafeSelectedLesson(fKernel.ExerciseCourse());
    fModuleID = lPosition ? lPosition->Module : -1;
    fLessonIndex = lPosition ? lPosition->Lesson : -1;
    fKernel.ApplySetupFromCourse(true);
    UpdateLesson();
    StopPlay(true);
    if (fIsShowingExamples)
        UpdateExamples();
}

void tVMLessonIntro::UpdateLesson()
{
    fLesson = fKernel.CurrentLesson();
    const tExerciseID lExercise = fLesson ? fLesson->GetExerciseID() : excNone;
    fIsShowingExamples = lExercise != excNone && !fLesson->IsOptionSet(tLessonOption::loHideExamples);
    fExercise = lExercise == excNone ? nullptr : fKernel.Exercises().GetItem(lExercise);
    if (fBackgroundStyle != tCourseBackgroundStyle::bgsViolin) {
        fBackgroundStyle = tCourseBackgroundStyle::bgsViolin;
        CallIfSet(OnBackgroundChanged);
    }
    CallIfSet(OnLessonChanged);
}

void tVMLessonIntro::UpdateExamples()
{
    Guarded("tVMLessonIntro.UpdateExamples", [&] {
        if (!fExercise) {
            WarnInternal("tVMLessonIntro.UpdateExamples: fExercise not assigned");
            return;
        }
        if (!fLesson) {
            WarnInternal("tVMLessonIntro.UpdateExamples: fLesson not assigned");
            return;
        }
        if (!fLesson->ExSetup()) {
            HandleAssertion("tVMLessonIntro.UpdateExamples: fLesson.ExSetup not assigned");
            return;
        }
        fExercise->ConfigureMidiPlayer(!IsInstructionLesson() && fQuestionVoiceList->TimeSignature().HasRhythm());
        fQuestionVoiceList->SheetParams().SetDefaultValues();
        const bool lIsList = dynamic_cast<const tChordExSetup*>(fLesson->ExSetup().get()) != nullptr;
        if (lIsList || fHasListOfExamples)
            CallIfSet(OnExampleListChanged, lIsList);
        fHasListOfExamples = lIsList;
        if (lIsList)
            DoExampleItemClicked(-1);
        else
            NewExample(false);
    });
}

bool tVMLessonIntro::CanMakeExample(const char* aOperation) const
{
    const auto lMissing = [aOperation](const char* aWhat) {
        WarnInternal("tVMLessonIntro.%s: %s not assigned", QString(aOperation), QString(aWhat));
        return false;
    };
    if (!fExercise)
        return lMissing("fExercise");
    if (!gMidiPlayer)
        return lMissing("gMidiPlayer");
    if (!fInstrumentManager.InstStaff())
        return lMissing("fInstrumentManager.InstStaff");
    if (!fInstrumentManager.InstToneLadder())
        return lMissing("fInstrumentManager.InstToneLadder");
    return true;
}

void tVMLessonIntro::SetPlayerTempo() const
{
    gMidiPlayer->SetTempo(fExercise->GetTempo(true), fQuestionVoiceList->TimeSignature().GetTempoBaseBeat());
}

void tVMLessonIntro::WriteAsPlayed()
{
    using enum tPlayMethodFileV6;
    const tVoicePtr lVoice = fQuestionVoiceList->QuestionVoiceFirst();
    if (!lVoice || !lVoice->StaffBlockChords() || lVoice->Count() < 2)
        return;
    // Only one interval or chord, played tone by tone, once: several, or a second pass, cannot be written so
    if (std::any_of(lVoice->begin(), lVoice->end() - 1, std::mem_fn(&tNote::LastInBlockChord)))
        return;
    const tPlayType& lPlay = fQuestionVoiceList->PlayType();
    const bool lUp = lPlay.PlayChoice == pcAscending && lPlay.AscOrder == tPlayCombinationFileV6::poForw;
    const bool lDown = lPlay.PlayChoice == pcDescending && lPlay.DescOrder == tPlayCombinationFileV6::poForw;
    if (!lUp && !lDown)
        return;
    // A falling interval is written from its top tone down, and then sounds in the order that it is written
    if (lDown) {
        const tUpdateScope lUpdate(*lVoice);
        for (int lIndex = 1; lIndex < lVoice->Count(); ++lIndex)
            lVoice->InsertNote(0, lVoice->ExtractNote((*lVoice)[lIndex]));
        fQuestionVoiceList->PlayType().AscOrder = tPlayCombinationFileV6::poForw;
        fQuestionVoiceList->SetPlayChoice(pcAscending);
    }
    lVoice->SetStaffBlockChords(false);
    // One tone after the other, in one row, as a scale is written: without bar lines, which stood against the
    // accidental of the second tone
    tSheetParams& lSheet = fQuestionVoiceList->SheetParams();
    lSheet.SetOption(tSheetParamsOption::soShowBarlines, false);
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
    lSheet.SetBarMarginLeftScaled(cToneByToneMarginLeft);
    lSheet.SetBarMarginRightScaled(0);
}

void tVMLessonIntro::ShowExample()
{
    // An example without a meter has no bars to follow, so no marker runs below it while it plays
    if (!fQuestionVoiceList->TimeSignature().HasRhythm())
        fQuestionVoiceList->SheetParams().SetOption(tSheetParamsOption::soShowBarPlaying, false);
    fInstrumentManager.SetVoiceList(fQuestionVoiceList);
    fInstrumentManager.Refresh();
    CallIfSet(OnExampleChanged, *fQuestionVoiceList);
}

void tVMLessonIntro::NewExample(bool aUserClick)
{
    Guarded("tVMLessonIntro.NewExample", [&] {
        if (!CanMakeExample("NewExample"))
            return;
        fExercise->MakeExample(*fQuestionVoiceList, -1);
        SetPlayerTempo();
        fQuestionVoiceList->SheetParams().SetSystemMarginsScaled({70, 260, 0, -1});
        const int lBars = fQuestionVoiceList->BarCount();
        fInstrumentManager.SetVoiceList(fQuestionVoiceList);
        if (ExamplesInstrument() == tInstrumentType::instToneLadder) {
            if (auto* const lLadder = dynamic_cast<tInstToneLadder*>(fInstrumentManager.InstToneLadder()))
                lLadder->Clear();
        } else if (auto* const lStaff = dynamic_cast<tInstStaff*>(fInstrumentManager.InstStaff())) {
            lStaff->ResetPlayCursor();
            lStaff->ScrollToStart();
            const bool lSeveralVoices =
                fQuestionVoiceList->CountVisibleVoices({tVoiceRole::vrQuestion, tVoiceRole::vrAccompany}) > 1;
            fExampleBarsPerRow = lBars > 4 || (lSeveralVoices && lBars > 2) ? 2 : 1;
            lStaff->AutoAdjustZoom(fExampleBarsPerRow);
            lStaff->SetShowBarNumbers(lBars > 4 && fQuestionVoiceList->TimeSignature().HasRhythm());
        }
        ShowExample();
        if (aUserClick && !Has2PlayButtons())
            BeginPlay(-1);
    });
}

void tVMLessonIntro::DoExampleItemClicked(int aIndex)
{
    Guarded("tVMLessonIntro.DoExampleItemClicked", [&] {
        if (!fHasListOfExamples) {
            WarnInternal("tVMLessonIntro.DoExampleItemClicked: fHasListOfExamples=false");
            return;
        }
        if (!fExercise) {
            WarnInternal("tVMLessonIntro.DoExampleItemClicked: fExercise not assigned");
            return;
        }
        fExampleBarsPerRow = 0;
        fExercise->MakeExample(*fQuestionVoiceList, std::max(aIndex, 0));
        WriteAsPlayed();
        ShowExample();
        if (aIndex >= 0)
            BeginPlay(-1);
    });
}

// Playing

void tVMLessonIntro::BeginPlay(int aIndex)
{
    Guarded("tVMLessonIntro.BeginPlay", [&] {
        if (!CanMakeExample("BeginPlay"))
            return;
        // An example of rhythm correction may lack its second voice: the checked access reports it.
        const tVoicePtr lVoice = aIndex < 0 ? nullptr : (*fQuestionVoiceList)[aIndex];
        fPlayingButton = aIndex == 1 ? 2 : 1;
        CallIfSet(OnPlayingChanged, fPlayingButton);
        if (ExamplesInstrument() != tInstrumentType::instToneLadder)
            if (auto* const lStaff = dynamic_cast<tInstStaff*>(fInstrumentManager.InstStaff())) {
                lStaff->ResetPlayCursor();
                lStaff->ScrollToStart();
            }
        gMidiPlayer->ClearAll(true, true);
        gMidiPlayer->SetOnPlayerNotification([this](int /*aTimeStamp*/, int /*aBarNum*/, int /*aBeatsInBar*/,
                                                    int aCurrentBeat) { DoPlayerNotification(aCurrentBeat); });
        fHooksPlayer = true;
        fBarPlaying = -1;
        if (lVoice)
            gMidiPlayer->AddSingleVoice(*lVoice);
        else
            gMidiPlayer->AddVoiceList(*fQuestionVoiceList, 0, tMidiPlayer::cToEnd);
        SetPlayerTempo();
        gMidiPlayer->PlayBuffer(true);
    });
}

void tVMLessonIntro::DoPlayerNotification(int aBeat)
{
    Guarded("tVMLessonIntro.DoPlayerNotification", [&] {
        if (aBeat == cBeatFinished) {
            StopPlay(false);
        } else if (aBeat == 1) {
            fBarPlaying = fBarPlaying < 0 ? 0 : fBarPlaying + 1;
            fInstrumentManager.SetBarPlaying(fBarPlaying);
        }
    });
}

void tVMLessonIntro::StopPlay(bool aClearBuffer)
{
    if (aClearBuffer && gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    // Whatever plays next, here or on another screen, is not the example's: its beats must not reach us
    if (gMidiPlayer && std::exchange(fHooksPlayer, false))
        gMidiPlayer->SetOnPlayerNotification(nullptr);
    fPlayingButton = 0;
    if (fBarPlaying >= 0) {
        fBarPlaying = -1;
        fInstrumentManager.SetBarPlaying(-1);
    }
    CallIfSet(OnPlayingChanged, 0);
}

void tVMLessonIntro::DoPlayClicked(int aButtonNumber)
{
    Guarded("tVMLessonIntro.DoPlayClicked", [&] {
        if (aButtonNumber != 1 && aButtonNumber != 2)
            return;
        if (fPlayingButton == aButtonNumber)
            StopPlay(true);
        else if (aButtonNumber == 2)
            BeginPlay(1);
        else
            BeginPlay(Has2PlayButtons() ? 0 : -1);
    });
}

// Beginning

bool tVMLessonIntro::DoBeginClicked()
{
    bool lBegin = false;
    Guarded("tVMLessonIntro.DoBeginClicked", [&] {
        tLoginUser* const lUser = LoginUser();
        if (!lUser)
            FailAssertion("tVMLessonIntro.DoBeginClicked: gLocalUsers.LoginUser not assigned");
        if (IsInstructionLesson()) {
            if (!IsLastLesson() && lUser->SafeIncrementSelectedLesson(fKernel.ExerciseCourse()))
                fKernel.SaveLoginUser(true, true, false, "tVMLessonIntro.DoBeginClicked");
            UpdateFromSelectedLesson();
            return;
        }
        if (!fExercise) {
            WarnInternal("tVMLessonIntro.DoBeginClicked: fExercise not assigned");
            return;
        }
        StopPlay(true);
        fExercise->SetExampleMode(false);
        const std::shared_ptr<tCourse>& lCourse = fKernel.ExerciseCourse();
        if (lUser->CourseMode().SetExSetupSourceCourse(tSetModuleAndLessonMode::smmBegin, fExercise->ExerciseID(),
                                                       {fModuleID, fLessonIndex}, lCourse && lCourse->IsMixed()))
            fKernel.SaveLoginUser(true, true, false, "tVMLessonIntro.DoBeginClicked");
        if (fLessonIndex != fSavedLesson || fModuleID != fSavedModule)
            fKernel.ApplySetupFromCourse(false);
        if (!fKernel.CheckShowMicWizard())
            fKernel.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        lBegin = true;
    });
    return lBegin;
}
