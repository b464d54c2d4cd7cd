#include "instruments/solfege/inst_solfege.h"
#include "music/lists/voice_list_edit.h"
#include "support/answers/recorders.h"
#include "support/controls/widget_test.h"
#include "support/music/scoped_tone_naming.h"

#include <gmock/gmock.h>

using enum tInstEvent;
using enum tSolfegeOption;
using enum tQuestionRelation;

namespace {

TEST(SolfegeRange, TheKeyboardTakesTheOctavesFromStepIThatHoldTheRange)
{
    struct tCase {
        tToneRange Range;
        bool Fits;
        int Buttons;
        int FirstTone;
    };
    const tCase cCases[]{
        {{60, 72}, true, 13, 60},                             // an octave that ends on step I again takes the top tone
        {{60, 71}, true, 12, 60},  {{55, 70}, true, 24, 48},  // two octaves from the one below
        {{48, 84}, false, 25, 48},                            // three octaves do not fit
        {{55, 76}, false, 25, 48},
    };
    for (const tCase& lCase : cCases) {
        tSolfegeSettings lSettings;
        EXPECT_EQ(FitSolfegeRange(lCase.Range, lSettings), lCase.Fits) << int(lCase.Range.Lo);
        EXPECT_EQ(lSettings.GetButtonCount(), lCase.Buttons) << int(lCase.Range.Lo);
        EXPECT_EQ(lSettings.GetFirstButtonTone(), lCase.FirstTone) << int(lCase.Range.Lo);
    }
}

/// A solfege keyboard on a stand-in manager, in C major.
class Solfege : public testing::Test {
protected:
    Solfege()
    {
        Manager.State.Voices = Voices;
        Keys = Window.Add<tInstSolfege>({0, 0});
        Keys->SetInstrumentManager(&Manager);
        Keys->SetBounds({0, 0, 900, 100});
        Manager.Send(ieExerciseAssigned);
        SettleWidgets();
    }

    void Range(int aLow, int aHigh)
    {
        Voices->SetToneRangeLimits({aLow, aHigh});
        Manager.Send(ieToneRangeChanged);
    }

    void Answer(std::initializer_list<int> aTones)
    {
        auto lVoice = std::make_shared<tVoiceStaff>();
        for (const int lTone : aTones) {
            auto lNote = std::make_shared<tNote>(lTone);
            lNote->SetQuestionRelation(lVoice->Notes().empty() ? qrCorrect : qrWrong);
            lVoice->AddNote(lNote);
        }
        Voices->SetLimitedVoice(lVoice);
        Manager.Send(ieStaffCursorUpdate);
    }

    tTestWindow Window{{1000, 300}};
    tRecordingManager Manager;
    std::shared_ptr<tVoiceListEdit> Voices = std::make_shared<tVoiceListEdit>();
    tInstSolfege* Keys = nullptr;
};

TEST_F(Solfege, FollowsTheToneRangeAndWritesItsKeyboardIntoTheQuestion)
{
    EXPECT_EQ(Keys->ButtonCount(), 12);
    Range(55, 70);
    EXPECT_EQ(Keys->ButtonCount(), 24);
    EXPECT_EQ(Voices->SolfegeSettings().GetFirstButtonTone(), 48);
    EXPECT_EQ(Keys->GetLowestTone(), 48);
    // A narrower range keeps the keyboard: it does not jump from question to question.
    Range(60, 64);
    EXPECT_EQ(Keys->ButtonCount(), 24);
    // A range that no keyboard holds falls back to one octave from step I.
    Voices->SolfegeSettings().Clear();
    Range(36, 90);
    EXPECT_EQ(Keys->ButtonCount(), 12);
    EXPECT_EQ(Keys->GetLowestTone(), 60);
}

TEST_F(Solfege, KeysStandLikeAPianoOctave)
{
    Range(60, 72);
    ASSERT_EQ(Keys->ButtonCount(), 13);
    const auto Place = [&](int aIndex) { return Keys->Button(aIndex)->geometry(); };
    EXPECT_LT(Place(1).y(), Place(0).y());  // do# above
    EXPECT_GT(Place(1).center().x(), Place(0).center().x());
    EXPECT_LT(Place(1).center().x(), Place(2).center().x());
    EXPECT_EQ(Place(4).y(), Place(5).y());   // mi and fa side by side
    EXPECT_EQ(Place(12).y(), Place(0).y());  // the top do on the white row
    EXPECT_GT(Place(12).x(), Place(11).x());
    EXPECT_LE(Place(12).right(), Keys->width());
    SaveSnapshot(RenderWidget(&Window), "solfege_major");
}

TEST_F(Solfege, KeepsTheHeightOfBothRowsWhenItsManagerComesBack)
{
    const int lNeeded = Keys->height();
    ASSERT_GT(lNeeded, Keys->Button(0)->geometry().bottom());
    // As when the exercise screen hands the instruments to another manager and back
    Keys->SetInstrumentManager(nullptr);
    Keys->SetInstrumentManager(&Manager);
    Manager.Send(ieExerciseAssigned);
    Keys->SetBounds({0, 0, 900, 100});
    SettleWidgets();
    EXPECT_EQ(Keys->height(), lNeeded);
    EXPECT_EQ(Keys->GetMinimumHeight(), lNeeded);
}

TEST_F(Solfege, AMinorKeySungOnLaStartsAtLa)
{
    const tScopedToneNaming lNaming(tToneNamingFileV6::tnRelativeDo_LaMinor);
    Voices->Key().SetScale(tScaleMode::roMinor);
    Manager.Send(ieExerciseAssigned);
    ASSERT_EQ(Keys->ButtonCount(), 12);
    const int lPitch = Keys->Button(2)->x() - Keys->Button(0)->x();
    EXPECT_EQ(Keys->Button(0)->x(), 0);
    // The twelfth key, si, stands half a column left of the eighth white column, within the instrument.
    EXPECT_EQ(Keys->Button(11)->x(), 7 * lPitch - lPitch / 2);
    EXPECT_LE(Keys->Button(11)->geometry().right(), Keys->width());
    EXPECT_LT(Keys->Button(11)->y(), Keys->Button(0)->y());
    SaveSnapshot(RenderWidget(&Window), "solfege_minor");
}

TEST_F(Solfege, TheSameToneTwiceShowsBothEvaluations)
{
    Answer({64, 64, 67});
    const auto* lMi = Keys->SolfegeButton(4);
    EXPECT_EQ(lMi->QuestionRelation(), qrCorrect);
    EXPECT_EQ(lMi->QuestionRelationTwo(), qrWrong);
    EXPECT_EQ(lMi->FrameThickness(), Keys->FrameThickness() + 1);
    EXPECT_EQ(Keys->SolfegeButton(7)->QuestionRelationTwo(), qrNotSelected);
    SaveSnapshot(RenderWidget(&Window), "solfege_marks");
    Answer({});
    EXPECT_EQ(lMi->QuestionRelationTwo(), qrNotSelected);
    EXPECT_EQ(lMi->FrameThickness(), Keys->FrameThickness());
}

TEST_F(Solfege, KeysPressAsAPianoWould)
{
    MouseClick(Keys->Button(2));
    MouseClick(Keys->Button(4), {}, Qt::RightButton);
    EXPECT_EQ(Manager.Posted.Take(), "InstrumentEnter(62) ToneEnter(62) MouseDown(62) MouseUp(62) ToneLeave(62) "
                                     "ToneEnter(64) TonePlay(64) ToneStop(64)");
    Keys->SetFocusedButton(7);
    KeyPress(Qt::Key_Space);
    KeyRelease(Qt::Key_Space);
    EXPECT_EQ(Manager.Posted.Take(), "ToneLeave(64) ToneEnter(67) MouseDown(67) MouseUp(67)");
    std::vector<bool> lTabs;
    Keys->SetOnTabAction([&](tVisibleElement aFrom, bool aForward, int) {
        EXPECT_EQ(aFrom, tVisibleElement::ewSolfege);
        lTabs.push_back(aForward);
    });
    KeyClick(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_THAT(lTabs, testing::ElementsAre(false));
}

TEST(SolfegeManager, AManagerThatGoesFirstTakesTheKeysAlong)
{
    tTestWindow lWindow;
    auto lVoices = std::make_shared<tVoiceListEdit>();
    auto* lKeys = lWindow.Add<tInstSolfege>({0, 0});
    {
        tRecordingManager lManager;
        lManager.State.Voices = lVoices;
        lKeys->SetInstrumentManager(&lManager);
        lManager.Send(ieExerciseAssigned);
        EXPECT_EQ(lKeys->ButtonCount(), 12);
    }
    EXPECT_EQ(lKeys->InstrumentManager(), nullptr);
    EXPECT_EQ(lKeys->ButtonCount(), 0);
    MouseClick(lKeys);
}

}  // namespace
