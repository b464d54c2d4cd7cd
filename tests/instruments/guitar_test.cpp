#include "answers/manager_fixture.h"
#include "answers/managers/mngr_untimed_cursor.h"
#include "instrument_images.h"
#include "instruments/guitar/inst_guitar.h"
#include "instruments/piano/inst_piano.h"
#include "music/lists/voice_list_edit.h"
#include "support/controls/widget_test.h"

#include <gmock/gmock.h>

using enum tInstEvent;
using enum tGuitarOption;

namespace {

std::vector<int> FretWidths(const tInstGuitar& aGuitar)
{
    std::vector<int> lWidths;
    for (std::size_t lFret = 1; lFret < aGuitar.Frets().size(); ++lFret)
        lWidths.push_back(aGuitar.Frets()[lFret].Width());
    return lWidths;
}

/// A bare fret board whose fret area is so wide: no pictures, no nut room, no space after the last fret.
tInstGuitar* BareBoard(QWidget* aParent, int aAreaWidth, int aMinFretWidth)
{
    auto* lGuitar = new tInstGuitar(aParent);
    lGuitar->SetFretWidthMaximum(0);
    lGuitar->SetFretWidthMinimum(aMinFretWidth);
    lGuitar->SetNutLeft(30);
    lGuitar->SetFretRightSpace(10);
    lGuitar->SetBounds({0, 0, aAreaWidth + 40, 100});
    return lGuitar;
}

TEST(GuitarFrets, FretsAreSpacedAsOnARealNeckAndFillTheBoard)
{
    tTestWindow lWindow{{1000, 200}};
    tInstGuitar* lGuitar = BareBoard(&lWindow, 800, 0);
    lGuitar->SetFretCount(20);
    const std::vector<int> lWidths = FretWidths(*lGuitar);
    ASSERT_EQ(lWidths.size(), 20u);
    EXPECT_EQ(lWidths.front(), 66);
    EXPECT_EQ(lWidths.back(), 22);
    EXPECT_EQ(std::accumulate(lWidths.begin(), lWidths.end(), 0), 800);
    EXPECT_TRUE(std::ranges::is_sorted(lWidths, std::greater<>()));
}

TEST(GuitarFrets, ANarrowBoardDropsFretsUntilTheFirstIsWideEnoughOrTwelveAreLeft)
{
    tTestWindow lWindow{{1000, 200}};
    tInstGuitar* lGuitar = BareBoard(&lWindow, 400, 64);
    EXPECT_EQ(lGuitar->FretCount(), 12);
    EXPECT_EQ(FretWidths(*lGuitar).front(), 45);
    lGuitar->SetFretCount(30);
    EXPECT_EQ(lGuitar->FretCount(), 12);
}

TEST(GuitarImages, OnlyANewDotSchemeTellsTheInstrumentsToLayOutAgain)
{
    tImagesGuitar lImages;
    int lChanges = 0;
    QObject::connect(&lImages, &tImagesFrame::OnClientChanged, [&] { ++lChanges; });
    EXPECT_EQ(lImages.DotInlayScheme(), tGuitarDotInlayScheme::dsCommon);
    using enum tGuitarDotInlayScheme;
    for (const auto& [lScheme, lExpected] :
         {std::pair(dsCommon, 0), std::pair(dsRare, 1), std::pair(dsRare, 1), std::pair(dsNone, 2)}) {
        lImages.SetDotInlayScheme(lScheme);
        EXPECT_EQ(lImages.DotInlayScheme(), lScheme);
        EXPECT_EQ(lChanges, lExpected) << static_cast<int>(lScheme);
    }
}

/// A guitar with the program's pictures, on a stand-in manager.
class Guitar : public testing::Test {
protected:
    Guitar()
    {
        Manager.State.Voices = Voices;
        Board = Window.Add<tInstGuitar>({0, 0});
        Board->SetFrames(&Images.Guitar);
        Board->SetToneImages(&Images.Tone);
        Board->SetFretCount(12);
        Board->SetFretWidthMaximum(120);
        Board->SetFretWidthMinimum(60);
        Board->SetNutLeft(45);
        Board->SetInstrumentManager(&Manager);
        Board->SetFretBoardHeight(120);
        Board->SetBounds({0, 0, 900, 0});
        SettleWidgets();
        Manager.Posted.Take();
    }

    QPoint CellCentre(int aString, int aFret) const
    {
        const tRect lCell = Board->GetCellRect(aFret, aString);
        return {lCell.Center().X, lCell.Center().Y};
    }

    void Answer(std::initializer_list<int> aTones)
    {
        auto lVoice = std::make_shared<tVoiceStaff>();
        for (const int lTone : aTones)
            lVoice->AddNote(std::make_shared<tNote>(lTone));
        Voices->SetLimitedVoice(lVoice);
        Manager.Send(ieStaffCursorUpdate);
    }

    tInstrumentImages Images;
    tTestWindow Window{{1000, 300}};
    tRecordingManager Manager;
    std::shared_ptr<tVoiceListEdit> Voices = std::make_shared<tVoiceListEdit>();
    tInstGuitar* Board = nullptr;
};

TEST_F(Guitar, TheHighestStringIsOnTopAndTheHeightFollowsTheStrings)
{
    ASSERT_EQ(Board->StringCount(), 6);
    EXPECT_EQ(Board->Strings().front().MidiTone, 64);
    EXPECT_EQ(Board->Strings().back().MidiTone, 40);
    // A guitar is written an octave above its sound.
    EXPECT_EQ(Board->GetLowestTone(), 52);
    EXPECT_EQ(Board->GetHighestTone(), 64 + 12 + 12);
    EXPECT_EQ(Board->height(), 120 + Images.Guitar.TopHeight() + Images.Guitar.BottomHeight());
    EXPECT_EQ(Board->StringHeight(), 20);
}

TEST_F(Guitar, TheMousePlaysTheStringAndFretUnderIt)
{
    MouseMove(Board, CellCentre(5, 3));
    MouseClick(Board, CellCentre(5, 3));
    EXPECT_EQ(Manager.Posted.Take(), "InstrumentEnter(55) ToneEnter(55) MouseDown(55) MouseUp(55)");
    EXPECT_EQ(Manager.Posted.size(), 0u);
    MouseMove(Board, CellCentre(4, 3));
    EXPECT_EQ(Manager.Posted.Last(ieToneEnter).Tone, 60);
    EXPECT_EQ(Manager.Posted.Last(ieToneEnter).Data.Note()->OnString(), 4);
    MouseMove(&Window, QPoint(990, 290));
    // Without a tone of its own, the manager sees each move as a new entry.
    EXPECT_EQ(Manager.Posted.Take(),
              "ToneLeave(55) InstrumentLeave InstrumentEnter(60) ToneEnter(60) ToneLeave(60) InstrumentLeave");
}

TEST_F(Guitar, NotesSitOnTheHighestStringThatCanPlayThem)
{
    int lString = -1;
    int lFret = -1;
    // Written E4 sounds E3: the D string at the second fret.
    const tNote lE4(64);
    ASSERT_TRUE(Board->GetStringAndFret(&lE4, lString, lFret, 0));
    EXPECT_EQ(lString, 3);
    EXPECT_EQ(lFret, 2);
    // Its own string wins when that can play it.
    const tNote lOnA(64, tAccidentalCode::acNone, 4);
    ASSERT_TRUE(Board->GetStringAndFret(&lOnA, lString, lFret, 0));
    EXPECT_EQ(lString, 4);
    EXPECT_EQ(lFret, 7);
    const tNote lTooLow(40);
    EXPECT_FALSE(Board->GetStringAndFret(&lTooLow, lString, lFret, 0));

    Answer({64, 64, 67, 40});
    const QImage lPicture = RenderWidget(Board);
    SaveSnapshot(lPicture, "guitar_answer");
}

TEST_F(Guitar, ARangeBelowTheBoardMovesTheVoicesUpByOctaves)
{
    Voices->SetToneRangeLimits({36, 48});
    Manager.Send(ieToneRangeChanged);
    EXPECT_EQ(Board->TransposeToMelody(), 24);
    int lString = -1;
    int lFret = -1;
    const tNote lC2(36);
    EXPECT_TRUE(Board->GetStringAndFret(&lC2, lString, lFret, 0));
    Voices->SetToneRangeLimits({80, 95});
    Manager.Send(ieToneRangeChanged);
    EXPECT_EQ(Board->TransposeToMelody(), -12);
    Answer({95});
    SaveSnapshot(RenderWidget(Board), "guitar_shifted");
    Voices->SetToneRangeLimits({});
    Manager.Send(ieToneRangeChanged);
    EXPECT_EQ(Board->TransposeToMelody(), 0);
}

TEST_F(Guitar, LeftHandedTheNutIsAtTheRightEnd)
{
    tProfileString lLeftHanded(tSoundProfileID::spGuitar, tStringScheme::stGuitar6Str);
    lLeftHanded.SetLeftHanded(true);
    Board->SetProfile(&lLeftHanded);
    ASSERT_TRUE(Board->Options().Contains(gtLeftHanded));
    const auto& lFrets = Board->Frets();
    EXPECT_GT(lFrets[0].Rect.Left, lFrets[1].Rect.Left);
    EXPECT_EQ(lFrets[1].Rect.Right, lFrets[0].Rect.Left);
    EXPECT_GT(lFrets[1].Width(), lFrets[2].Width());
    EXPECT_LE(lFrets[0].Rect.Right, Board->width());
    // Marks stand after the wire, towards the body.
    const tRect lNote = Board->GetNoteRect(0, 3, -5);
    EXPECT_LT(lNote.Left, lFrets[3].Rect.Left + lFrets[3].Width() / 3);
    MouseMove(Board, CellCentre(0, 0));
    EXPECT_EQ(Manager.Posted.Last(ieToneEnter).Tone, 76);
    Answer({67});
    SaveSnapshot(RenderWidget(Board), "guitar_left_handed");
}

TEST_F(Guitar, ItsOptionsAreKeptInItsProfileAndLayTheBoardOutAgain)
{
    const tGuitarOptions lOptions{gtLeftHanded, gtStringTuning};
    Board->SetOptions(lOptions);
    EXPECT_EQ(Board->Options(), lOptions);
    EXPECT_TRUE(Board->Profile().LeftHanded());
    EXPECT_FALSE(Board->Profile().ShowDots());
    const auto& lFrets = Board->Frets();
    EXPECT_GT(lFrets[0].Rect.Left, lFrets[1].Rect.Left);
    Board->SetOptions({gtShowFrets, gtShowDotInlays});
    EXPECT_LT(lFrets[0].Rect.Left, lFrets[1].Rect.Left);
}

TEST_F(Guitar, ABowedInstrumentShowsItsFingerPositionsAndPutsNotesOnTheLine)
{
    const tProfileString lViolin(tSoundProfileID::spViolin, tStringScheme::stViolin);
    Board->SetProfile(&lViolin);
    EXPECT_EQ(Board->StringCount(), 4);
    EXPECT_EQ(Images.Guitar.FretsVisible(), tGuitarFretInlayScheme::fsViolinFretsVisible);
    EXPECT_TRUE(Images.Guitar.PlaceOnFret());
    const tRect lCell = Board->GetCellRect(4, 0);
    const tRect lNote = Board->GetNoteRect(0, 4, -5);
    EXPECT_NEAR(lNote.Center().X, lCell.Right, 3);
    Answer({69, 71});
    SaveSnapshot(RenderWidget(Board), "guitar_violin");
}

TEST_F(Guitar, AProfileWithoutStringsIsReportedAndTheBoardStays)
{
    tCustomStringOptions lNone;
    lNone.Pitches = {};
    const tProfileStringCustom lEmpty(lNone);
    ExpectReport("number of strings:0");
    Board->SetProfile(&lEmpty);
    EXPECT_EQ(Board->StringCount(), 6);
    MouseMove(Board, CellCentre(0, 1));
    EXPECT_EQ(Manager.Posted.Last(ieToneEnter).Tone, 77);
}

/// The guitar on the manager of the dictations.
class GuitarAnswers : public tEditFixture<tMngrUntimedCursor> {
protected:
    GuitarAnswers()
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        Ask(std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer));
        Voice->SetSorted(true);
        Voices->SetLimitedVoice(Voice);
        Board = Window.Add<tInstGuitar>({0, 0});
        Board->SetFrames(&Images.Guitar);
        Board->SetToneImages(&Images.Tone);
        Board->SetInstrumentManager(&Manager);
        Board->SetFretBoardHeight(120);
        Board->SetBounds({0, 0, 900, 0});
        Keys = Window.Add<tInstPiano>({0, 150});
        Keys->SetFrames(&Images.Piano);
        Keys->SetToneImages(&Images.Tone);
        Keys->SetInstrumentManager(&Manager);
        Keys->SetBounds({0, 150, 15 * Images.Piano.WhiteKeyWidth() + 10, 250});
        SettleWidgets();
    }

    QPoint CellCentre(int aString, int aFret) const
    {
        const tRect lCell = Board->GetCellRect(aFret, aString);
        return {lCell.Center().X, lCell.Center().Y};
    }

    /// What the piano shows just above the bottom of a black key.
    tAlphaColor BlackKeyMark(int aTone) const
    {
        tRect lKey;
        EXPECT_TRUE(Keys->RectByMidiTone(aTone, lKey, false));
        return PixelAt(Keys,
                       {lKey.Center().X, lKey.Top + Round(lKey.Height() * 0.87) - Round(0.06 * lKey.Height()) - 10});
    }

    tInstrumentImages Images;
    tTestWindow Window{{1000, 420}};
    tInstGuitar* Board = nullptr;
    tInstPiano* Keys = nullptr;
};

TEST_F(GuitarAnswers, APressWritesTheNoteOnItsString)
{
    MouseMove(Board, CellCentre(3, 2));
    MousePress(Board, CellCentre(3, 2));
    MouseMove(Board, CellCentre(3, 4));
    MouseRelease(Board, CellCentre(3, 4));
    MouseMove(&Window, QPoint(990, 290));
    Midi.PlayToEnd();
    EXPECT_EQ(Answer(), "Gb4");
    EXPECT_EQ(Voice->Notes().front()->OnString(), 3);
    EXPECT_GE(Piano.Received.Count(ieSelectedAdd), 1);
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);
    // The piano beside it shows the note on its key.
    EXPECT_NE(BlackKeyMark(66), BlackKeyMark(68));
    SaveSnapshot(RenderWidget(Board), "guitar_written");
}

}  // namespace
