#include "instruments/text/inst_tone_ladder.h"
#include "instruments/text/inst_tone_names.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_text.h"
#include "support/answers/recorders.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tInstEvent;

namespace {

/// A sung question on a tone-name instrument and a tone ladder, side by side.
class ToneText : public testing::Test {
protected:
    ToneText()
    {
        Voices->Staves().AddStave(tClefType::ctG);
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Manager.State.Voices = Voices;
    }

    tVoicePtr Ask(const QString& aText)
    {
        auto lVoice = MakeVoice(aText, tTimeSignatureIndex::ts4_4, tVoiceRole::vrQuestion);
        lVoice->SetPlayedTempo(60);
        Voices->Add(lVoice);
        Voices->SetRecordedTempo(60);
        return lVoice;
    }

    void Show()
    {
        Window.resize(1020, 340);
        ShowAndActivate(&Window);
        Names = Window.Add<tInstToneNames>({10, 10}, 1.0);
        Names->resize(500, 320);
        Ladder = Window.Add<tInstToneLadder>({510, 10}, 1.0);
        Ladder->resize(500, 320);
        for (tInstTextBase* lInstrument : {static_cast<tInstTextBase*>(Names), static_cast<tInstTextBase*>(Ladder)})
            lInstrument->SetInstrumentManager(&Manager);
        Paint();
    }

    void Paint()
    {
        Manager.Send(ieCompleteRefresh);
        Names->repaint();
        Ladder->repaint();
        SettleWidgets();
    }

    std::shared_ptr<tVoiceListPitch> Voices = std::make_shared<tVoiceListPitch>();
    tRecordingManager Manager;
    tTestWindow Window;
    tInstToneNames* Names = nullptr;
    tInstToneLadder* Ladder = nullptr;
};

TEST_F(ToneText, TonesShowTheirEvaluationAndThePlayingBarLightsUp)
{
    const tVoicePtr lVoice = Ask("C4/4 E4 G4 C5 | D5/4 B4 G4 E4 | C4/1");
    (*lVoice)[1]->SetEvaluation(tNoteEvaluation::neCorrect);
    (*lVoice)[2]->SetEvaluation(tNoteEvaluation::neWrong);
    (*lVoice)[3]->SetEvaluation(tNoteEvaluation::neLate);
    Show();
    Voices->SetBarPlaying(1);
    Manager.Send(ieBarPlayingUpdated);
    Paint();
    SaveSnapshot(RenderWidget(&Window), "tone_text");
    for (const tInstTextBase* lInstrument : {static_cast<tInstTextBase*>(Names), static_cast<tInstTextBase*>(Ladder)}) {
        const tInstTextNoteInfoList& lInfos = lInstrument->NoteInfos();
        ASSERT_EQ(lInfos.size(), 9U);
        EXPECT_EQ(lInfos[0].Color, 0xFFFFFFFF);
        EXPECT_EQ(lInfos[1].Color, 0xFF7CD37C);
        EXPECT_EQ(lInfos[2].Color, 0xFFEE0000);
        EXPECT_EQ(lInfos[3].Color, 0xFFE4BA6E);
        for (const int lIndex : {4, 5, 6, 7})
            EXPECT_EQ(lInfos[static_cast<size_t>(lIndex)].Color, 0xFF87B3DF) << "bar 1 plays";
        EXPECT_FALSE(lInfos[0].Text.isEmpty());
    }
    // The ladder puts each tone on the rung of its height.
    const tInstTextNoteInfoList& lPills = Ladder->NoteInfos();
    EXPECT_LT(lPills[3].Rect.center().y(), lPills[0].Rect.center().y());
    EXPECT_DOUBLE_EQ(lPills[0].Rect.center().y(), Ladder->ToneY(60));
    EXPECT_EQ(lPills[1].RelativeTone, 4);
}

TEST_F(ToneText, OnlyTheFirst64NotesCanBeHighlighted)
{
    Ask(QString("C5/16 ").repeated(70));
    Show();
    Voices->SetBarPlaying(3);
    Manager.Send(ieBarPlayingUpdated);
    EXPECT_TRUE(Names->IsHighlighted(63));
    EXPECT_FALSE(Names->IsHighlighted(47)) << "of another bar";
    Voices->SetBarPlaying(4);
    Manager.Send(ieBarPlayingUpdated);
    EXPECT_FALSE(Names->IsHighlighted(64));
    EXPECT_FALSE(Names->IsHighlighted(63));
}

TEST_F(ToneText, TheLadderRangeTakesTheRootAnOctaveUpAndTonesFarBelowItKeepTheirStep)
{
    Voices->Key().SetScaleRootMidiTone(48);
    Ask("B3/4 C4 E4 E4");
    Show();
    EXPECT_EQ(Ladder->NotationRoot(), 60);
    EXPECT_EQ(Ladder->LowestRung(), 59);
    EXPECT_EQ(Ladder->HighestRung(), 72);

    // More than two octaves below the root a step would come out negative and index no colour.
    Voices->Clear();
    Ask("F#1/4 C4 E4 G4");
    Paint();
    ASSERT_EQ(Ladder->NoteInfos().size(), 4U);
    EXPECT_EQ(Ladder->NoteInfos()[0].RelativeTone, 6);
}

TEST_F(ToneText, ASingleToneStandsInTheMiddleOfANarrowLadder)
{
    Ask("G4/1");
    Show();
    ASSERT_TRUE(Ladder->OneToneMode());
    const QRectF& lBox = Ladder->NoteInfos()[0].Rect;
    EXPECT_NEAR(lBox.width(), 5 * Ladder->SemiToneDeltaY(), 0.01);
    EXPECT_NEAR(lBox.center().x(), Ladder->OffscreenBitmap().width() / 2.0, 0.01);
}

TEST_F(ToneText, ASungToneIsDrawnWithinHalfAnOctaveOfItsNote)
{
    Ask("C5/4 D5 E5 F5");
    Show();
    const tInstTextNoteInfo& lNote = Names->NoteInfos()[0];
    const auto YOf = [&](int aTone) {
        tPitchItem lItem(tPitchData{.Tone = aTone, .TriggerIsOpen = true}, 50);
        return Names->CalculatePitchItemY(lItem, 0);
    };
    const double lCentre = lNote.Rect.center().y();
    const double lD = Names->SemiToneDeltaY();
    EXPECT_DOUBLE_EQ(YOf(72), lCentre);
    EXPECT_DOUBLE_EQ(YOf(84), lCentre) << "an octave up";
    EXPECT_DOUBLE_EQ(YOf(50), lCentre - 2 * lD) << "two octaves and a whole tone down: a whole tone up";
    EXPECT_DOUBLE_EQ(YOf(70), lCentre + 2 * lD);
    // A fifth up is a fourth down, which here would leave the row of the note.
    EXPECT_GT(lCentre + 5 * lD, lNote.Rect.bottom());
    EXPECT_LE(YOf(79), lNote.Rect.bottom());
}

TEST_F(ToneText, PitchesArriveBeforeTheBoxesAndNotesWithoutLengthDivideNothing)
{
    Ask("C5/4 D5 E5 F5");
    Names = new tInstToneNames(&Window, 1.0);
    Names->SetShowPitchCurve(true);
    Names->SetInstrumentManager(&Manager);
    Names->show();
    Voices->SetReferenceTimeStamp(1000, 60);
    tListOfPitch lItems{std::make_shared<tPitchItem>(
        tPitchData{.Timestamp = 1100, .Tone = 72, .TriggerIsOpen = true, .Audio = {0.1F}}, 50)};
    Manager.Send(iePitchData, lItems);  // no boxes yet: nothing to draw on
    Names->repaint();
    SettleWidgets();
    Manager.Send(iePitchData, lItems);
    EXPECT_DOUBLE_EQ(Names->CalculatePitchItemX(0, 0), Names->NoteInfos()[0].Rect.left());

    Voices->Clear();
    Names->Refresh();
    Names->repaint();
    SettleWidgets();
    EXPECT_TRUE(Names->NoteInfos().empty());
}

}  // namespace
