#include "controls/base/canvas.h"
#include "controls/buttons/icon_button.h"
#include "controls/skins/styling.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/strings.h"
#include "instruments/toolbar/note_toolbar.h"
#include "music/lists/voice_list_edit.h"
#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_edit_rhythm.h"
#include "music/voices/voice_text.h"
#include "support/answers/recorders.h"
#include "support/controls/widget_test.h"
#include "support/foundation/simulated_clock.h"
#include "support/foundation/test_environment.h"

#include <QScrollBar>
#include <gmock/gmock.h>

#include <functional>
#include <set>

using enum tInstEvent;
using enum tSheetParamsOption;

namespace {

constexpr tAlphaColor cWhite = 0xFFFFFFFF;
constexpr tAlphaColor cBlue = 0xFF4169E1;

// A right hand with beams and stubs, a triplet, accidentals, ledger lines and a tie into bar 3, over a left hand whose
// quarters share the columns of the upper notes.
constexpr auto cUpper = "E5/8 F#5/16 G5/16 A5/8 B5/8 C6/4 D6/4 | C5/8t D5 E5 F5/4 G5/2~ | G5/4 A5/8 B5/16 C6/16 D6/2 | "
                        "F4/4 G#4/4 A4/2";
constexpr auto cLower = "C3/4 G2/4 E3/4 C3/4 | F2/4 A2/4 C3/2 | G2/2 B2/2 | C2/1";

/// The program's own paper and drag hint.
class tTestStaffImages : public tImagesStaff {
public:
    tTestStaffImages() { LoadProgramImages(); }
};

class StaffTest : public testing::Test {
protected:
    StaffTest() { Prepare(); }

    /// Starts again with another kind of voice list.
    template <class L>
    void UseList()
    {
        Voices = std::make_shared<L>();
        Prepare();
    }

    void Prepare()
    {
        Voices->Staves().ChangeToGrandStaff();
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Voices->Key().SetSignature(2);
        Voices->SheetParams().SetShortestNoteValue(tNoteValue::nv16th);
        Manager.State.Voices = Voices;
    }

    /// The staff in a window, with the manager and the voice list, laid out and painted.
    tInstStaff* ShowStaff(QSize aSize = {900, 420}, double aScale = 1, double aZoom = 100)
    {
        Window.resize(aSize + QSize(20, 20));
        ShowAndActivate(&Window);
        Staff = new tInstStaff(&Window, aScale);
        Staff->setGeometry({QPoint(10, 10), aSize});
        Staff->SetFrames(&Images);
        Staff->SetZoom(aZoom);
        Staff->SetInstrumentManager(&Manager);
        Staff->show();
        Repaint();
        return Staff;
    }

    void Repaint()
    {
        Staff->SetRecalculate(tCalcNeeded::cnAll, true, "StaffTest");
        Staff->repaint();
        TestClock().RunPending();  // the scroll bar follows the painting
        SettleWidgets();
    }

    /// The drawings of aTied on stave 0 and of the same notes untied, in that order: what the ties add is what
    /// differs. aVoice is left with the untied notes, laid out as the tied ones.
    std::vector<QImage> DrawTiedAndUntied(const QString& aTied, QSize aSize, tTTFStyle aStyle, tVoicePtr& aVoice)
    {
        std::vector<QImage> lImages;
        for (const QString& lText : {aTied, QString(aTied).remove('~')}) {
            Voices->Clear();
            aVoice = AddVoice(lText, 0);
            delete Staff;
            ShowStaff(aSize, 1, 150);
            Staff->SetTTFStyle(aStyle);
            Repaint();
            lImages.push_back(Staff->OffscreenBitmap());
        }
        return lImages;
    }

    tVoicePtr AddVoice(const QString& aText, int aStave, tVoiceRole aRole = tVoiceRole::vrQuestion)
    {
        auto lVoice = MakeVoice(aText, tTimeSignatureIndex::ts4_4, aRole);
        lVoice->SetStaffDestStave(aStave);
        Voices->Add(lVoice);
        return lVoice;
    }

    /// An answer voice that the student writes into, selected and showing its cursor.
    std::shared_ptr<tVoiceEdit> AddEditVoice(const QString& aText, int aStave = 0)
    {
        auto lVoice = MakeVoice<tVoiceEdit>(aText, tTimeSignatureIndex::ts4_4, tVoiceRole::vrAnswer);
        lVoice->SetStaffDestStave(aStave);
        lVoice->SetInputCursorVisible(true);
        Voices->Add(lVoice);
        Voices->SetSelectedVoice(lVoice);
        Manager.State.IsEditManager = true;
        return lVoice;
    }

    /// An empty one-bar rhythm answer in 4/4 whose four slots wait for notes, shown on the staff.
    std::shared_ptr<tVoiceEditRhythm> ShowEmptyRhythmAnswer()
    {
        auto lVoice = MakeVoice<tVoiceEditRhythm>("", tTimeSignatureIndex::ts4_4, tVoiceRole::vrAnswer);
        lVoice->SetBarCountFixed(1);
        lVoice->SetNewNotationInputMode(true);
        lVoice->SetInputCursorIsBeforeAllowed(false);
        Voices->Add(lVoice);
        Voices->SetSelectedVoice(lVoice);
        Manager.State.IsEditManager = true;
        ShowStaff();
        return lVoice;
    }

    /// Clicks at a point of the staff's picture, with nothing posted before the click kept.
    void ClickAtBitmap(tPoint aPoint)
    {
        const QPoint lAt = Staff->BitmapToClient(aPoint).toPoint();
        MouseMove(Staff, lAt);
        Manager.Posted.clear();
        MouseClick(Staff, lAt);
    }

    /// Where a note's head is shown, in the staff's coordinates.
    QPoint HeadOf(const tNote& aNote) const
    {
        return Staff->BitmapToClient({aNote.Layout().XPos, aNote.Layout().YPos}).toPoint();
    }

    std::shared_ptr<tVoiceListQuestion> Voices = std::make_shared<tVoiceListEdit>();
    tRecordingManager Manager;
    tTestStaffImages Images;
    tTestWindow Window;
    tInstStaff* Staff = nullptr;
};

TEST_F(StaffTest, GrandStaffLooksLikePrintedMusicInBothLooks)
{
    const tVoicePtr lUpper = AddVoice(cUpper, 0);
    const tVoicePtr lLower = AddVoice(cLower, 1);
    ShowStaff({1280, 800});

    // Notes that start together share a column; the upper voice's eighths get columns of their own between.
    for (const auto& [lUpperIndex, lLowerIndex] : {std::pair{0, 0}, {3, 1}, {5, 2}, {6, 3}})
        EXPECT_EQ((*lUpper)[lUpperIndex]->Layout().XPos, (*lLower)[lLowerIndex]->Layout().XPos);
    EXPECT_LT((*lUpper)[0]->Layout().XPos, (*lUpper)[1]->Layout().XPos);
    EXPECT_LT((*lUpper)[1]->Layout().XPos, (*lLower)[1]->Layout().XPos);

    const tSheetParams& lSheet = Voices->SheetParams();
    ASSERT_GE(lSheet.RowCount(), 2) << "the tie into bar 3 must cross a row break";
    const tNote& lTiedFrom = *(*lUpper)[11];
    const tNote& lTiedTo = *(*lUpper)[12];
    EXPECT_NE(lSheet.Bars()[lTiedFrom.Position().BarNum].RowIndex, lSheet.Bars()[lTiedTo.Position().BarNum].RowIndex);

    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(lImage, lStyle == tTTFStyle::ttJazz ? "staff_grand_jazz" : "staff_grand_classic");
        EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone);
        // Every black head is inked where hit testing looks for it.
        for (const tVoicePtr& lVoice : {lUpper, lLower}) {
            for (const tNotePtr& lNote : *lVoice) {
                if (lNote->NoteValue() >= tNoteValue::nvHalf)
                    continue;
                const QColor lInk = lImage.pixelColor(lNote->Layout().XPos, lNote->Layout().YPos);
                EXPECT_LT(lInk.lightness(), 100)
                    << ToneText(*lNote).toStdString() << " in bar " << lNote->Position().BarNum;
            }
        }
        // The C6 above the stave stands on ledger lines that reach past its head.
        const tNote& lHigh = *(*lUpper)[5];
        const int lLedgerY = lSheet.Staves()[0].GetRowRect(0).Top - Staff->LineHeight();
        EXPECT_LT(lImage.pixelColor(lHigh.Layout().XPos + Staff->LineHeight() - 2, lLedgerY).lightness(), 100);
    }
}

TEST_F(StaffTest, BrokenRhythmsGetBeamStubsAndCloseChordAccidentalsStandInColumns)
{
    // A dotted eighth and a sixteenth, then sixteenth, eighth, sixteenth: each short note has a stub of its own.
    const tVoicePtr lRhythm = AddVoice("E5/8. F#5/16 G5/16 A5/8 B5/16 [Eb4 Gb4 Bb4]/4 [C4 Eb4 G4 Bb4]/4", 0);
    ShowStaff({1000, 260}, 1, 150);
    const QImage lImage = Staff->OffscreenBitmap();
    SaveSnapshot(lImage, "staff_beam_stubs");

    // Near the sixteenth a vertical line through the stems' span crosses two beams, midway to the dotted note one,
    // past the group only the staff's lines: each beam adds its ink.
    const tNote& lDotted = *(*lRhythm)[0];
    const tNote& lShort = *(*lRhythm)[1];
    const tRect lSpan = lDotted.Layout().NoteRect.United(lShort.Layout().NoteRect);
    const auto InkAt = [&](int aX) {
        int lInk = 0;
        for (int lY = lSpan.Top; lY <= lSpan.Bottom + Staff->LineHeight(); ++lY)
            lInk += lImage.pixelColor(aX, lY).lightness() < 100 ? 1 : 0;
        return lInk;
    };
    const int lBeam = Staff->LineHeight() / 4;
    const int lLinesOnly = InkAt(lShort.Layout().XPos + 3 * Staff->LineHeight() / 2);
    const int lOneBeam = InkAt((lDotted.Layout().StemOrigin().X + lShort.Layout().StemOrigin().X) / 2);
    EXPECT_GE(lOneBeam, lLinesOnly + lBeam);
    EXPECT_GE(InkAt(lShort.Layout().StemOrigin().X - Staff->LineHeight() / 3), lOneBeam + lBeam);

    // Three flats a third apart each take a column of their own. In the next chord the flats hold, and the two
    // naturals a fifth apart, with a note between them that shows no sign, still stand side by side.
    const auto Columns = [&](int aFirst, int aLast) {
        std::vector<float> lColumns;
        for (int lIndex = aFirst; lIndex <= aLast; ++lIndex)
            lColumns.push_back((*lRhythm)[lIndex]->Layout().AccidentalOffset);
        return lColumns;
    };
    const std::vector<float> lFlats = Columns(5, 7);
    EXPECT_EQ(std::set<float>(lFlats.begin(), lFlats.end()).size(), 3u);
    EXPECT_THAT(Columns(8, 11), testing::ElementsAre(0, -1, 1, -1));
}

/// Moves the scroll bar and paints what it then shows.
void ScrollTo(tInstStaff& aStaff, int aValue)
{
    aStaff.ScrollBar()->setValue(aValue);
    aStaff.repaint();
    TestClock().RunPending();
    SettleWidgets();
}

TEST_F(StaffTest, ClickOnAHeadPostsTheNoteAndItsToneAtEveryZoomAndScale)
{
    struct tCase {
        double Zoom;
        double Scale;
        bool Scrolled;
    };
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("C5/4 E5 G5 B4 | D5 F#5 A5 C6 | E5 G5 B5 D6 | F5 A5 C6 E6");
    for (const tCase& lCase : {tCase{50, 1, false},
                               {100, 1, false},
                               {300, 1, false},
                               {100, 2, false},
                               {300, 2, false},
                               {100, 1, true},
                               {300, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << lCase.Zoom << " scale " << lCase.Scale << " scrolled "
                                        << lCase.Scrolled);
        delete Staff;
        ShowStaff(lCase.Scrolled ? QSize(700, 180) : QSize(900, 420), lCase.Scale, lCase.Zoom);
        int lIndex = 1;
        if (lCase.Scrolled) {
            ASSERT_TRUE(Staff->ScrollBar()->isVisible());
            lIndex = lVoice->Count() - 4;
            const int lBar = (*lVoice)[lIndex]->Position().BarNum;
            const int lRow = Voices->SheetParams().Bars()[lBar].RowIndex;
            ScrollTo(*Staff, Voices->SheetParams().SystemRowRects()[static_cast<size_t>(lRow)].Top);
            ASSERT_GT(Staff->Viewport().Top, 0);
        }
        SaveSnapshot(Staff->OffscreenBitmap(), QStringLiteral("staff_zoom%1_scale%2%3")
                                                   .arg(lCase.Zoom)
                                                   .arg(lCase.Scale)
                                                   .arg(lCase.Scrolled ? "_scrolled" : ""));
        const tNote& lNote = *(*lVoice)[lIndex];
        Manager.Posted.clear();
        MouseClick(Staff, HeadOf(lNote));

        ASSERT_EQ(Manager.Posted.Count(ieStaffCursorUpdate), 1) << Manager.Posted.Take().toStdString();
        const auto* lCursor = Manager.Posted.Last(ieStaffCursorUpdate).Data.As<tInputCursorInfo>();
        EXPECT_EQ(lCursor->InputCursor.Index, lIndex);
        EXPECT_EQ(lCursor->VoiceIndex, 0);
        EXPECT_EQ(Manager.Posted.Last(ieMouseDown).Tone, lNote.NotationMidiTone());
        EXPECT_EQ(Manager.Posted.Last(ieMouseMoveOnNote).Data.Note().get(), &lNote);
        EXPECT_EQ(Manager.Posted.Last(ieMouseUp).Tone, lNote.NotationMidiTone());
    }
}

TEST_F(StaffTest, NewNotationClickOnANoteIsANoteClick)
{
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("C5/4 E5 G5 B4");
    lVoice->SetNewNotationInputMode(true);
    ShowStaff();
    MouseMove(Staff, HeadOf(*(*lVoice)[1]));
    Manager.Posted.clear();
    MousePress(Staff, HeadOf(*(*lVoice)[1]));
    EXPECT_EQ(Manager.Posted.Take(), "StaffCursorUpdate MouseDownOnNote(76)");
    EXPECT_FALSE(Staff->MouseCursorVisible()) << "the pointer hides while a note is entered";
    MouseRelease(Staff, HeadOf(*(*lVoice)[1]));
    EXPECT_EQ(Manager.Posted.Take(), "MouseUp(76)");
    EXPECT_TRUE(Staff->MouseCursorVisible());

    // Beside the bars, over the clef, there is no place for the cursor and so no note to enter.
    const tRect lRow = Voices->Staves()[0].GetRowRect(0);
    const QPoint lOnClef =
        Staff->BitmapToClient({Voices->SheetParams().FirstBarElements().ClefLeft + 3, lRow.Top + lRow.Height() / 2})
            .toPoint();
    MouseMove(Staff, lOnClef);
    ASSERT_TRUE(Staff->InstrumentsHoverTone());
    Manager.Posted.clear();
    MouseClick(Staff, lOnClef);
    EXPECT_EQ(Manager.Posted.Count(ieMouseDown), 0) << Manager.Posted.Take().toStdString();
    EXPECT_EQ(Manager.Posted.Count(ieStaffCursorUpdate), 0);
}

TEST_F(StaffTest, SidewaysDragPostsTheNewAccidental)
{
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("E5/4 E5 G5 B4");
    ShowStaff();
    Manager.State.DragState = tDragState::dsDragOn;
    const QPoint lHead = HeadOf(*(*lVoice)[1]);
    // Two line heights of 10 pixels to the left make a sharp, six a double sharp; to the right flats.
    for (const auto& [lDx, lValue] : {std::pair{-25, 1}, {-65, 2}, {25, -1}, {65, -2}}) {
        Manager.Posted.clear();
        MouseDrag(Staff, lHead, lHead + QPoint(lDx, 0));
        ASSERT_GT(Manager.Posted.Count(ieCursorAccidentalChanged), 0) << lDx;
        EXPECT_EQ(Manager.Posted.Last(ieCursorAccidentalChanged).Data.As<tAccidental>()->Value(), lValue) << lDx;
    }
    Manager.Posted.clear();
    MouseDrag(Staff, lHead, lHead + QPoint(15, 0));
    EXPECT_EQ(Manager.Posted.Count(ieCursorAccidentalChanged), 0) << "a short drag keeps the accidental";
}

TEST_F(StaffTest, PlayCursorClickAndTwoRewindsReportTheirPositions)
{
    AddVoice("r/4 E5/4 G5/2 | C5/1", 1);
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("C5/4 E5 G5 B4 | D5/2 F5/2");
    ShowStaff();
    Staff->SetPlayCursorEnabled(true);
    Staff->DoNoteToolbarChanged(tToolbarEventType::tetPlayCursorSet, nullptr);
    ASSERT_TRUE(Staff->PlayCursorSetMode());
    ASSERT_TRUE(Staff->PlayCursorEnabledClick());
    Repaint();  // the marker of the play cursor needs room below the staves

    const auto Reported = [this] {
        const auto* lInfo = Manager.Posted.Last(ieSetPlayCursorPosition).Data.As<tPlayCursorInfo>();
        return std::tuple{lInfo->NotePosition.BarNum, lInfo->NotePosition.PositionInBar, lInfo->UpdateType};
    };
    MouseClick(Staff, HeadOf(*(*lVoice)[5]));
    EXPECT_EQ(Reported(), std::tuple(1, 3360, tPlayCursorEventType::petClick));
    EXPECT_EQ(Staff->PlayCursorPosition(), tNotePosition(1, 3360));
    EXPECT_EQ(Manager.Posted.Count(ieMouseDown), 0) << "a click that sets the play cursor enters nothing";
    Repaint();
    EXPECT_FALSE(Staff->GetPlayCursorRect().IsEmpty());

    ASSERT_EQ(Staff->GetSelectedVoiceIndex(), 1);
    Staff->RewindPlayCursor();
    EXPECT_EQ(Reported(), std::tuple(0, 1680, tPlayCursorEventType::petRewind))
        << "first to the first note of the questions, in the selected voice";
    EXPECT_EQ(Staff->PlayCursorSelectedNote(), (tVoiceNoteIndex{1, 1}));
    Staff->RewindPlayCursor();
    EXPECT_EQ(Reported(), std::tuple(0, 0, tPlayCursorEventType::petRewind)) << "then to the start";
    EXPECT_EQ(Staff->PlayCursorPosition(), tNotePosition(0, 0));
    EXPECT_FALSE(Staff->PlayCursorSelectedNote().IsValid());

    Staff->DoNoteToolbarChanged(tToolbarEventType::tetPlayCursorSet, std::make_shared<tNote>(60));
    EXPECT_EQ(Staff->NoteToolbarState(), tNoteToolbarState::ntsNormal) << "choosing the tool again switches it off";
}

TEST_F(StaffTest, SubBarDragReportsTheNoteUnderThePointer)
{
    UseList<tVoiceListQuestion>();  // as a score editor has it
    const tVoicePtr lSource = MakeVoice("C5/4 D5 E5 F5 | G5 A5 B5 C6 | D6 C6 B5 A5");
    auto lVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion);
    lVoice->AssignRange(*lSource, {0, 1680}, {1, 3360}, tAssignMode::amGrayed);
    Voices->Add(lVoice);
    Voices->SetHasSubBarPositions(true);
    std::vector<tNotePosition> lReported;
    ShowStaff();
    Staff->SetOnSubBarPositionChanged(
        [&](tInstStaff&, const tNotePosition& aPosition) { lReported.push_back(aPosition); });
    Repaint();
    ASSERT_TRUE(lVoice->IsSubBarEnabled());

    MouseDrag(Staff, HeadOf(*(*lVoice)[1]), HeadOf(*(*lVoice)[2]));
    ASSERT_FALSE(lReported.empty());
    EXPECT_EQ(lReported.front(), tNotePosition(0, 1680));
    EXPECT_EQ(lReported.back(), tNotePosition(0, 3360));
}

TEST_F(StaffTest, PlayingBarLightsUpWithoutRelayout)
{
    AddVoice(cUpper, 0);
    ShowStaff({1280, 800});
    const tSheetParams& lSheet = Voices->SheetParams();
    const auto StripColor = [&](int aBar) {
        const tRect lStrip = lSheet.GetBarPlayingRect(aBar, false);
        return PixelAt(Staff, Staff->BitmapToClient(lStrip.Center()).toPoint());
    };
    const tSignalCount lRepaints(Staff, &tCtrlBackground::OnPaint);
    Voices->SetBarPlaying(1);
    Manager.Send(ieBarPlayingUpdated);
    SettleWidgets();
    EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone);
    EXPECT_EQ(StripColor(1), cBlue);
    EXPECT_NE(StripColor(0), cBlue);

    Voices->SetBarPlaying(2);
    Manager.Send(ieBarPlayingUpdated);
    SettleWidgets();
    EXPECT_NE(StripColor(1), cBlue) << "the old bar is erased";
    EXPECT_EQ(StripColor(2), cBlue);
    EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone);
}

TEST_F(StaffTest, RealTimeScoreScrollsOneRowPerBarIn40msSteps)
{
    UseList<tVoiceListRhythm>();
    static_cast<tVoiceListRhythm&>(*Voices).SetRecordedTempo(120);
    AddVoice("C5/1 | D5 | E5 | F5 | G5 | A5 | B5 | C6", 0);
    ShowStaff({700, 300});
    ASSERT_TRUE(Staff->ScrollBar()->isVisible());
    const tSheetParams& lSheet = Voices->SheetParams();
    const int lLastInFirstRow = lSheet.Bars().GetLastBarInRow(0);
    ASSERT_LT(lLastInFirstRow, lSheet.Bars().Count() - 2);

    Voices->SetBarPlaying(lLastInFirstRow);
    Manager.Send(ieBarPlayingUpdated);
    ASSERT_TRUE(Staff->IsBarPlayingScrolling());
    const int lRowHeight = lSheet.RowHeight();
    std::vector<int> lValues;
    for (int lStep = 0; lStep < 60 && Staff->IsBarPlayingScrolling(); ++lStep) {
        TestClock().Advance(40);
        SettleWidgets();
        TestClock().RunPending();
        lValues.push_back(Staff->ScrollBar()->value());
    }
    EXPECT_FALSE(Staff->IsBarPlayingScrolling());
    EXPECT_EQ(lValues.back(), std::min(lRowHeight, Staff->ScrollBar()->maximum()));
    // A bar lasts 2 s at 120 quarters a minute: 50 steps of 40 ms share one row.
    EXPECT_GE(lValues.size(), 40U);
    EXPECT_TRUE(std::ranges::is_sorted(lValues));
}

TEST_F(StaffTest, ClapsDrawAtOnceAndAnEmptyListIsLeftAlone)
{
    UseList<tVoiceListRhythm>();
    auto& lRhythm = static_cast<tVoiceListRhythm&>(*Voices);
    AddVoice("C5/4 D5 E5 F5 | G5/1", 0)->SetPlayedTempo(60);
    ShowStaff();
    Manager.Send(ieClapDown);
    EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone) << "without a clap there is nothing to draw";

    lRhythm.ListOfClaps().emplace_back(1000, 1680, 0);
    const QImage lBefore = Staff->OffscreenBitmap();
    Manager.Send(ieClapDown);
    const tClap& lClap = lRhythm.ListOfClaps().back();
    EXPECT_NE(lClap.Xpos, 0);
    EXPECT_FALSE(lClap.ClapRect.IsEmpty());
    EXPECT_NE(Staff->OffscreenBitmap(), lBefore);
    EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone) << "a clap is drawn without a relayout";
    SaveSnapshot(Staff->OffscreenBitmap(), "staff_claps");
}

TEST_F(StaffTest, ToneAtAHeightFollowsTheClefAndSplitsAGrandStaffAtMiddleC)
{
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("C5/4 E5 G5 B4");
    ShowStaff();
    const tSystem& lStaves = Voices->Staves();
    const int lTreble = lStaves[0].GetRowRect(0).Top;
    const int lBass = lStaves[1].GetRowRect(0).Top;
    const int lL = Staff->LineHeight();
    EXPECT_EQ(Staff->YToNote(lTreble), 77);
    EXPECT_EQ(Staff->YToNote(lTreble + 4 * lL), 64);
    EXPECT_EQ(Staff->YToNote(lTreble + 5 * lL), 60) << "middle C below the treble stave";
    EXPECT_EQ(Staff->YToNote(lTreble + 5 * lL + lL / 2), 60) << "the treble stave takes B3 as middle C";
    EXPECT_EQ(Staff->YToNote(lTreble + 6 * lL), 59) << "below it, the bass stave takes over";
    EXPECT_EQ(Staff->YToNote(lBass), 57);
    EXPECT_EQ(Staff->YToNote(lBass + 4 * lL), 43);

    lVoice->SetAllowStaveShifting(false);
    EXPECT_EQ(Staff->YToNote(lBass + 4 * lL), std::max(48, Staff->GetLowestTone())) << "no shifting: the floor";
    EXPECT_LE(Staff->GetHighestTone(), 108);
    EXPECT_GE(Staff->GetLowestTone(), 21);
}

TEST_F(StaffTest, UnisonsOfTwoVoicesMoveApartAlsoAtALargeZoomAndScale)
{
    const tVoicePtr lFirst = AddVoice("E5/4 E5 E5 E5", 0);
    const tVoicePtr lSecond = AddVoice("E5/4 F5 C5 C5", 0);
    for (const double lScale : {1.0, 4.0}) {
        delete Staff;
        ShowStaff({1400, 900}, lScale, 300);
        const tNoteLayout& lA = (*lFirst)[0]->Layout();
        const tNoteLayout& lB = (*lSecond)[0]->Layout();
        const tNoteLayout& lSecondA = (*lFirst)[1]->Layout();
        const tNoteLayout& lSecondB = (*lSecond)[1]->Layout();
        const int lHead = lA.NoteRect.Width();
        EXPECT_GT(lHead, lScale > 1 ? 127 : 0) << "the shift must not fit a byte";
        EXPECT_EQ(lB.XPos - lA.XPos, lHead) << "a unison moves by a whole head";
        EXPECT_EQ(lSecondB.XPos - lSecondA.XPos, lHead) << "a second too, so that the heads do not overlap";
        EXPECT_EQ((*lFirst)[2]->Layout().XPos, (*lSecond)[2]->Layout().XPos) << "a sixth stays";
    }
}

TEST_F(StaffTest, SevenSharpsAndTheirSeventhOnItsLine)
{
    Voices->Key().SetSignature(7);
    AddVoice("C5/1", 0);
    ShowStaff();
    const tSheetParams& lSheet = Voices->SheetParams();
    const tFirstBarElements& lElements = lSheet.FirstBarElements();
    const tStave& lTreble = lSheet.Staves()[0];
    const QImage lImage = Staff->OffscreenBitmap();
    // The seventh sharp sits on the B line, not on the stave's top.
    const int lY = lTreble.GetRowRect(0).Top + lTreble.CalculateNoteY(71);
    const QRect lAround(lElements.KeySignatureLeft + 6 * lElements.KeySignWidth - Staff->LineHeight() / 2,
                        lY - Staff->LineHeight() / 2, Staff->LineHeight(), Staff->LineHeight());
    const QImage lPatch = lImage.copy(lAround);
    int lDark = 0;
    for (int lRow = 0; lRow < lPatch.height(); ++lRow) {
        for (int lColumn = 0; lColumn < lPatch.width(); ++lColumn)
            lDark += lPatch.pixelColor(lColumn, lRow).lightness() < 128 ? 1 : 0;
    }
    EXPECT_GT(lDark, 2 * Staff->LineHeight()) << "more than the stave line that crosses there";
}

TEST_F(StaffTest, WithoutImagesTheGroundIsWhiteAndOneRowIsFullyVisible)
{
    AddVoice("C5/4 D5 E5 F5", 0);
    ShowStaff();
    Staff->SetFrames(nullptr);
    Repaint();
    EXPECT_EQ(Staff->OffscreenBitmap().pixel(2, 2), cWhite);
    EXPECT_EQ(Voices->SheetParams().RowCount(), 1);
    EXPECT_EQ(Staff->VisibleRows().TopVisibleRowFull, -1);
    EXPECT_EQ(Staff->VisibleRows().BottomVisibleRowFull, 0);
}

TEST_F(StaffTest, AutoZoomFitsASingleRowOfTwoGrandStavesIntoALowStaff)
{
    Voices->Staves().AddGrandStaff();
    AddVoice("C5/1", 0);
    AddVoice("E5/1", 2);
    ShowStaff({900, 300});
    const QScrollBar* lBar = Staff->findChild<QScrollBar*>();
    ASSERT_EQ(Voices->SheetParams().RowCount(), 1);
    ASSERT_TRUE(lBar->isVisible()) << "too tall at 100 %";
    std::vector<double> lKept;
    Staff->SetOnZoomChanged([&](tInstStaff&, double aZoom) { lKept.push_back(aZoom); });

    Staff->AutoZoom2rows();
    Repaint();
    EXPECT_LT(Staff->Zoom(), 100);
    EXPECT_TRUE(lKept.empty()) << "the fit is not the zoom that the student chose";
    EXPECT_FALSE(lBar->isVisible());
    EXPECT_LE(Voices->SheetParams().ScoreRect().Height(), Staff->height());
    EXPECT_GT(Voices->SheetParams().ScoreRect().Height(), Staff->height() * 0.8) << "no smaller than it must";

    // A row that fits keeps its zoom
    const double lFitted = Staff->Zoom();
    Staff->AutoZoom2rows();
    Repaint();
    EXPECT_EQ(Staff->Zoom(), lFitted);

    // The room kept below the score for a note toolbar counts only while the toolbar shows
    Voices->SheetParams().SetMinimumSystemMargins({-1, -1, -1, 78});
    Staff->SetZoom(100);
    Staff->AutoZoom2rows();
    Repaint();
    EXPECT_EQ(Staff->Zoom(), lFitted);
    EXPECT_FALSE(lBar->isVisible());
}

TEST_F(StaffTest, TheScrollBarAndTheZoomButtonsStandOutOnThePaper)
{
    Voices->Staves().AddGrandStaff();
    AddVoice("C5/1", 0);
    ShowStaff({900, 200});
    Staff->SetZoomButtonSkinBtnHost(&DataModule_Styling().SkinBtnHost_StaffZoom);
    Repaint();
    const QScrollBar* lBar = Staff->findChild<QScrollBar*>();
    ASSERT_TRUE(lBar->isVisible());
    const QImage lShot = Staff->grab().toImage();
    const int lPaper = qGray(lShot.pixel(lBar->x() - 4, lBar->geometry().bottom()));
    std::vector<QRect> lPlaces{lBar->geometry()};
    for (const tCtrlSkinBtnIcon* lZoom : Staff->findChildren<tCtrlSkinBtnIcon*>())
        lPlaces.push_back(lZoom->geometry());
    ASSERT_EQ(lPlaces.size(), 3U);
    for (const QRect& lPlace : lPlaces) {
        int lDarkest = 255;
        for (int lY = lPlace.top(); lY <= lPlace.bottom(); ++lY)
            for (int lX = lPlace.left(); lX <= lPlace.right(); ++lX)
                lDarkest = std::min(lDarkest, qGray(lShot.pixel(lX, lY)));
        EXPECT_GT(lPaper - lDarkest, 60) << "paper " << lPaper << ", darkest at " << lPlace.x() << ": " << lDarkest;
    }
}

TEST_F(StaffTest, ZoomIsLimitedAndShownInPercent)
{
    ShowStaff({900, 420}, 2);
    for (const auto& [lAsked, lLineHeight] : {std::pair{20.0, 10}, {400.0, 60}, {120.0, 24}}) {
        Staff->SetZoom(lAsked);
        EXPECT_EQ(Staff->LineHeight(), lLineHeight) << lAsked;
    }
    EXPECT_EQ(Staff->ZoomStr(), "120%");
    Staff->SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);
    Staff->SetZoom(100);
    EXPECT_EQ(Staff->LineHeight(), 14);
    EXPECT_NEAR(Staff->Zoom(), 100, 1);
}

}  // namespace

namespace {

TEST_F(StaffTest, SungPitchesAreDrawnAsTheyArriveWithoutRelayout)
{
    UseList<tVoiceListPitch>();
    auto& lPitch = static_cast<tVoiceListPitch&>(*Voices);
    AddVoice("C5/4 D5 E5 F5 | G5/1", 0)->SetPlayedTempo(60);
    ShowStaff();
    Staff->SetShowPitchCurve(true);
    Repaint();
    lPitch.SetReferenceTimeStamp(1000, 60);
    tListOfPitch lItems;
    for (int lTime = 1000; lTime < 3000; lTime += 50) {
        tPitchData lData{.Timestamp = lTime, .Tone = 72, .TriggerIsOpen = true};
        lItems.push_back(std::make_shared<tPitchItem>(lData, 50));
        lPitch.ListOfPitch().push_back(lItems.back());
    }
    const QImage lBefore = Staff->OffscreenBitmap();
    Manager.Send(iePitchData, lItems);
    EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone);
    EXPECT_GT(CountPixels(Staff->OffscreenBitmap(), 0xFF00BAFF), CountPixels(lBefore, 0xFF00BAFF));

    ExpectReport("aData not tListOfPitch");
    Manager.Send(iePitchData);
    EXPECT_EQ(Staff->CalcNeeded(), tCalcNeeded::cnNone) << "a wrong payload draws nothing";
}

TEST_F(StaffTest, HelpTopicsLieOnTheirTargets)
{
    Voices->Key().SetTonicType(tTonicType::tncRootTones);
    Voices->SheetParams().SetOption(soShowStaveMarkings, true);
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("C5/4 E5 G5 B4");
    ShowStaff();
    Staff->SetPlayCursorEnabled(true);
    Repaint();

    SaveSnapshot(Staff->OffscreenBitmap(), "staff_answer");
    const tSheetParams& lSheet = Voices->SheetParams();
    ASSERT_GE(lSheet.ShowsTonicOnStave(), 0) << "the tonic tones are shown";
    const auto Target = [&](int aStringId) -> tPoint {
        switch (aStringId) {
        case str::StaffHelpTonicTones: return lSheet.Staves()[lSheet.ShowsTonicOnStave()].TonicTonesRect().Center();
        case str::StaffHelpStaveMarking: return lSheet.Staves()[0].GetRowRectMarkingShowRect(0).Center();
        default: return Staff->GetPlayCursorPoint();
        }
    };
    const tHelpTopicDataArray lTopics = Staff->GetHelpTopics();
    ASSERT_EQ(lTopics.size(), 3U);
    for (const tHelpTopicData& lTopic : lTopics) {
        EXPECT_EQ(lTopic.fReferencePoint, tReferencePoint::rpsTopLeft);
        const QPoint lAt(lTopic.fPositionOffsetX, lTopic.fPositionOffsetY);
        EXPECT_LE((lAt - Staff->BitmapToClient(Target(lTopic.fProgStringID)).toPoint()).manhattanLength(), 2)
            << lTopic.fProgStringID;
        EXPECT_FALSE(lTopic.GetHelpHintStr().isEmpty());
    }
}

}  // namespace

namespace {

TEST_F(StaffTest, AFramedNoteLabelHoldsItsCaptionInBothLooks)
{
    const tVoicePtr lVoice = AddVoice("C5/2 G5", 0);
    for (const tNotePtr& lNote : *lVoice)
        lNote->SetNoteLabel("Bb Major (1st inversion)", tLabelStyle::lsWrong, true, tLabelAlignment::taCenter);
    ShowStaff();
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        const tLabelNote& lLabel = *(*lVoice)[0]->NoteLabel();
        const tRect lFrame = lLabel.FrameRect(Staff->LineHeight());
        // Between the caption's ink and the frame there is paper on both sides
        for (const int lX : {lFrame.Left + 1, lFrame.Right - 2}) {
            const QImage lStrip = lImage.copy(lX, lFrame.Top + 2, 1, lFrame.Height() - 4);
            EXPECT_EQ(CountPixels(lStrip, Images.StaffBackground.pixel(0, 0)), lStrip.height())
                << "x " << lX << (lStyle == tTTFStyle::ttJazz ? " jazz" : " classical");
        }
    }
}

TEST_F(StaffTest, AnEvaluatedAnswerIsMarkedBesideItsStaveAndBelowItsNotes)
{
    Voices->SheetParams().SetOption(soShowStaveMarkings, true);
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    Voices->Staves().AddStave(tClefType::ctG);
    const tVoicePtr lQuestion = AddVoice("C5/4 E5 G5 C6", 0);
    const std::shared_ptr<tVoiceEdit> lAnswer = AddEditVoice("C5/4 E5 A5 C6", 1);
    lAnswer->SetRelatedVoices(lQuestion);
    lQuestion->SetVisible(false);
    (*lAnswer)[2]->SetEvaluation(tNoteEvaluation::neWrong);
    (*lAnswer)[0]->SetEvaluation(tNoteEvaluation::neCorrect);
    Manager.State.IsAnswered = true;
    ShowStaff();
    lQuestion->SetVisible(true);
    Repaint();
    SaveSnapshot(Staff->OffscreenBitmap(), "staff_evaluated");

    const tSystem& lStaves = Voices->Staves();
    EXPECT_EQ(lStaves[0].MarkingType(tStaveVoiceType::svtNormal), tStaveMarkingType::smtCorrect);
    EXPECT_EQ(lStaves[1].MarkingType(tStaveVoiceType::svtNormal), tStaveMarkingType::smtWrong);
    EXPECT_EQ(lStaves[0].GroupType(), tStaveGroupType::sgtBracketBegin) << "question and answer are bracketed";
    EXPECT_EQ(
        PixelAt(Staff,
                Staff->BitmapToClient(lStaves[1].GetRowRectMarkingShowRect(0).TopLeft() + tPoint{3, 8}).toPoint()),
        0xFFFF4F55);
    // The wrong note's cross hangs below the stave; the unevaluated note beside it has nothing there.
    const auto MarkedBelow = [&](const tNote& aNote) {
        const int lTop = std::max(aNote.Layout().NoteRect.Bottom, lStaves[1].GetRowRect(0).Bottom) + 1;
        const QImage lStrip =
            Staff->OffscreenBitmap().copy(aNote.Layout().XPos - 10, lTop, 20, 3 * Staff->LineHeight());
        return lStrip.width() * lStrip.height() - CountPixels(lStrip, Images.StaffBackground.pixel(0, 0));
    };
    EXPECT_GT(MarkedBelow(*(*lAnswer)[2]), 10);
    EXPECT_EQ(MarkedBelow(*(*lAnswer)[1]), 0);
}

}  // namespace

namespace {

TEST(StaffImages, ThePaperIsOpaqueAndFlatAndTheHintShowsBothDirections)
{
    tImagesStaff lImages;
    lImages.LoadProgramImages();
    const QImage lPaper = lImages.StaffBackground.convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(lPaper.isNull());
    // Erasing tiles the paper anew from the erased corner: any pattern would show the seams.
    EXPECT_EQ(CountPixels(lPaper, lPaper.pixel(0, 0)), lPaper.width() * lPaper.height());
    EXPECT_EQ(qAlpha(lPaper.pixel(0, 0)), 255);
    EXPECT_GT(QColor(lPaper.pixel(0, 0)).lightness(), 230);

    const QImage lHint = lImages.MouseAccidentals.convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(lHint.isNull());
    SaveSnapshot(lHint.scaled(lHint.size() * 3), "staff_mouse_accidentals");
    for (const int lLeft : {0, lHint.width() / 2})
        EXPECT_FALSE(InkBounds(lHint.copy(lLeft, 0, lHint.width() / 2, lHint.height())).isEmpty());
    EXPECT_EQ(qAlpha(lHint.pixel(0, 0)), 0) << "rounded, on a transparent ground";
}

}  // namespace

namespace {

TEST_F(StaffTest, TheFloatingToolbarGoesBelowAShortScoreAndAwayWhenTheScoreFillsTheStaff)
{
    AddVoice("C5/4 D5 E5 F5", 0);
    std::vector<std::pair<int, int>> lReported;
    ShowStaff({900, 420});
    Staff->SetOnFitFloatingBar(
        [&](tInstStaff&, int aPosition, int aRightMargin) { lReported.emplace_back(aPosition, aRightMargin); });
    Repaint();
    ASSERT_FALSE(lReported.empty());
    const int lScoreHeight = Voices->SheetParams().ScoreRect().Height();
    EXPECT_EQ(lReported.back(), std::pair(lScoreHeight - 70, 0));
    EXPECT_EQ(Staff->OffscreenBitmap().height(), 420) << "as tall as the staff";
    EXPECT_FALSE(Staff->ScrollBar()->isVisible());

    for (int lBar = 0; lBar < 12; ++lBar)
        WriteNotes(*(*Voices)[0], "G5/4 A5 B5 C6");
    Repaint();
    EXPECT_EQ(lReported.back().first, -1);
    EXPECT_GT(lReported.back().second, 0) << "the scroll bar's width";
    EXPECT_TRUE(Staff->ScrollBar()->isVisible());
    EXPECT_GT(Staff->OffscreenBitmap().height(), 420);

    // Zooming out never goes below 50.
    Staff->AutoAdjustZoom(40);
    EXPECT_EQ(Staff->Zoom(), 50);
}

}  // namespace

namespace {

TEST_F(StaffTest, ATallScoreScrollsOnUntilItsLastRowStandsAboveTheDockedToolbar)
{
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    Voices->Staves().AddStave(tClefType::ctG);
    AddVoice("C5/4 E5 G5 C6", 0);
    AddVoice("C5/4 E5 A5 C6", 1);
    ShowStaff({900, 200});
    tVMNoteToolbar lTools;
    tNoteToolbar lToolbar(Staff, &DataModule_Styling().SkinBtnHost_ExerciseContents_NoteToolbar, lTools);
    Staff->SetOnFitFloatingBar(
        [&](tInstStaff&, int aPosition, int aRightMargin) { lToolbar.DoFitFloatingBar(aPosition, aRightMargin); });
    // What an evaluated answer leaves on the row
    lTools.BeginUpdate(true);
    lTools.HideAllNotetools(true);
    lTools.SetAllowPlayCursor(true);
    lTools.EndUpdate(true);
    Repaint();
    const tCtrlSkinBtnNoteTool* lButton = lToolbar.GetNoteToolButton(tNoteToolElement::ntePlayCursorSet);
    ASSERT_TRUE(lButton->isVisible());
    ASSERT_TRUE(Staff->ScrollBar()->isVisible()) << "the score is taller than the staff";

    Staff->ScrollBar()->setValue(Staff->ScrollBar()->maximum());
    Repaint();
    const tSystem& lStaves = Voices->SheetParams().Staves();
    const int lLastLine = lStaves[1].GetRowRect(Voices->SheetParams().RowCount() - 1).Bottom;
    EXPECT_LT(Staff->BitmapToClient({0, lLastLine}).y(), lButton->y());
}

TEST_F(StaffTest, NoteWidthsFollowTheSpacingMode)
{
    AddVoice("C5/4 D5 E5 F5", 0);
    ShowStaff();
    using enum tStaffTimeNotationMode;
    const int lHalf = NoteTicks(tNoteValue::nvHalf);
    const int lEighth = NoteTicks(tNoteValue::nvEighth);
    const int lL = Staff->LineHeight();
    // The sixteenth, the shortest value of the sheet, gets 3.15 line heights with accidentals, proportionally.
    struct tCase {
        tStaffTimeNotationMode Mode;
        int Half;
        int Eighth;
    };
    for (const tCase& lCase :
         {tCase{tnTimeProportional, Round(3.15 * 8 * lL), Round(3.15 * 2 * lL)},
          {tnPropFixed2, Round((0.8 * 4.2 + 0.2 * 4.2 * 8) * lL), Round((0.8 * 4.2 + 0.2 * 4.2 * 2) * lL)},
          {tnFixedSpace, Round(4.2 * lL), Round(4.2 * lL)}}) {
        Staff->SetTimeNotationMode(lCase.Mode);
        Repaint();
        EXPECT_EQ(Staff->CalcNoteWidth(lHalf, false), lCase.Half) << Ord(lCase.Mode);
        EXPECT_EQ(Staff->CalcNoteWidth(lEighth, false), lCase.Eighth) << Ord(lCase.Mode);
        EXPECT_EQ(Staff->CalcNoteWidth(lHalf, true),
                  Round(lCase.Mode == tnTimeProportional ? 3.15 * 8 * lL : 4.2 * 8 * lL))
            << "without rhythm the widths stay proportional";
    }
    ExpectReport("aLength <= 0");
    EXPECT_EQ(Staff->CalcNoteWidth(0, false), 0);
}

TEST_F(StaffTest, TheParenthesesOfTheFirstToneHoldItsAccidentalAndTheNextNoteItsOwn)
{
    // As scale identification shows it before the answer: no meter, and the given tone, both in parentheses and as
    // the answer's first note, right at the start of the bar
    Voices->SheetParams().SetOption(soShowTimeSignatures, false);
    Voices->SheetParams().SetBarMarginLeftScaled(5);
    const std::shared_ptr<tVoiceEdit> lVoice = AddEditVoice("");
    ShowStaff();
    for (const char* lGiven : {"G#4", "Bbb4", "Gb4", "G4"}) {
        lVoice->SetFirstTone(tPlayMethodFileV6::pcAscending, *MakeVoice(QString("%1/1").arg(lGiven)));
        lVoice->SetShowFirstTone(true);
        Repaint();
        SaveSnapshot(Staff->OffscreenBitmap(), QString("staff_first_tone_%1").arg(lGiven));
        const tSheetParams& lSheet = Voices->SheetParams();
        ASSERT_TRUE(lSheet.Option(soIsShowingFirstTone)) << lGiven;
        const tRect lBrackets = lSheet.Staves()[lSheet.ShowsTonicOnStave()].TonicTonesRect();
        // Their room ends where the meter's would begin, and the first bar keeps its distance from them
        EXPECT_LE(lBrackets.Right, lSheet.FirstBarElements().TimeSignatureLeft) << lGiven;

        // The answer's red note begins right of all the black ink before it, staff lines aside
        const tNote& lNote = *(*lVoice)[0];
        const QImage lImage = Staff->OffscreenBitmap();
        const int lL = Staff->LineHeight();
        int lBlackRight = -1;
        int lRedLeft = lImage.width();
        for (int lY = lNote.Layout().YPos - lL; lY <= lNote.Layout().YPos + lL; ++lY) {
            if (lImage.pixelColor(lNote.Layout().NoteRect.Right + 2 * lL, lY).lightness() < 200)
                continue;
            for (int lX = lBrackets.Left; lX < lNote.Layout().NoteRect.Right; ++lX) {
                const QColor lInk = lImage.pixelColor(lX, lY);
                if (lInk.red() > 120 && lInk.green() < 90)
                    lRedLeft = std::min(lRedLeft, lX);
                else if (lInk.lightness() < 110)
                    lBlackRight = std::max(lBlackRight, lX);
            }
        }
        EXPECT_LT(lBlackRight, lRedLeft) << lGiven;
    }
}

TEST_F(StaffTest, TheTonicInParenthesesKeepsClearOfTheClefAndTheKeySignature)
{
    // As a melody in C major or in seven sharps shows its tonic before it, without a meter.
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    Voices->SheetParams().SetOption(soShowTimeSignatures, false);
    Voices->Key().SetTonicType(tTonicType::tncRootTones);
    AddVoice("C5/1 D5/1", 0);
    ShowStaff({900, 300}, 1, 100);
    for (const int lKey : {0, 7}) {
        Voices->Key().SetSignature(lKey);
        Voices->Key().SetScaleRootNear(72);  // in the stave's third space, beside the clef's loop
        for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
            SCOPED_TRACE(testing::Message() << lKey << (lStyle == tTTFStyle::ttJazz ? " jazz" : " classic"));
            Staff->SetTTFStyle(lStyle);
            Repaint();
            const QImage lImage = Staff->OffscreenBitmap();
            SaveSnapshot(
                lImage,
                QString("staff_tonic_key%1_%2").arg(lKey).arg(lStyle == tTTFStyle::ttJazz ? "jazz" : "classic"));
            const tSheetParams& lSheet = Voices->SheetParams();
            ASSERT_TRUE(lSheet.Option(soIsShowingTonic));
            const tRect lBrackets = lSheet.Staves()[0].TonicTonesRect();
            const tRect lRow = lSheet.Staves()[0].GetRowRect(0);
            const int lL = Staff->LineHeight();
            // Along the parenthesis, staff lines aside, paper parts its ink from the clef's or the last sign's.
            const auto Paper = [&](int aX) {
                for (int lY = lBrackets.Top - lL; lY <= lBrackets.Bottom + lL; ++lY) {
                    if (lImage.pixelColor(lRow.Right - 5, lY).lightness() >= 200
                        && lImage.pixelColor(aX, lY).lightness() < 128)
                        return false;
                }
                return true;
            };
            int lX = lBrackets.Left + 1;
            while (lX > lRow.Left && Paper(lX))
                --lX;
            while (lX > lRow.Left && !Paper(lX))
                --lX;
            const int lGapRight = lX;
            while (lX > lRow.Left && Paper(lX))
                --lX;
            EXPECT_GE(lGapRight - lX, Staff->LineHeightPercent(60));
        }
    }
}

TEST_F(StaffTest, LowVoicesGoToTheBassStaveWithTheirStemsApart)
{
    const tVoicePtr lHigh = AddVoice("C5/4 E5 G5 C6", 0);
    const tVoicePtr lLow = AddVoice("C3/4 E3 G3 C4", 0);
    const tVoicePtr lMiddle = AddVoice("E4/4 G4 B4 D5", 0);
    const tVoicePtr lRests = AddVoice("r/1", 0);
    ShowStaff();
    Staff->AutoAssignStaffDestinations();
    EXPECT_EQ(lHigh->StaffDestStave(), 0);
    EXPECT_EQ(lLow->StaffDestStave(), 1);
    EXPECT_EQ(lMiddle->StaffDestStave(), 0) << "its middle lies above middle C";
    EXPECT_EQ(lRests->StaffDestStave(), 0) << "a voice without notes stays";
    Staff->AutoAssignStaffDestinations();
    EXPECT_EQ(lLow->StaffDestStave(), 1) << "the lower stave begins no grand staff";

    lRests->SetHideNotes(true);
    Staff->AutoAssignStemDirections();
    EXPECT_EQ(lHigh->StemDirection(), tStemDirectionSetting::sdAlwaysUp);
    EXPECT_EQ(lMiddle->StemDirection(), tStemDirectionSetting::sdAlwaysDown);
    EXPECT_EQ(lLow->StemDirection(), tStemDirectionSetting::sdAlwaysUp) << "the bass stave counts apart";
    EXPECT_NE(lRests->StemDirection(), tStemDirectionSetting::sdAlwaysDown) << "a hidden voice takes no turn";
}

TEST_F(StaffTest, SettingTheStageExactlyDecidesWhetherThePaintingLaysOutAgain)
{
    const tVoicePtr lVoice = AddVoice("C5/4 D5 E5 F5", 0);
    ShowStaff();
    using enum tCalcNeeded;
    const struct {
        tCalcNeeded Pending;
        tCalcNeeded Requested;
        bool Exactly;
        tCalcNeeded Result;
    } cCases[] = {
        {cnAll, cnNoteChange, false, cnAll},
        {cnNoteChange, cnAll, false, cnAll},
        {cnAll, cnNoteChange, true, cnNoteChange},
        {cnInputCursor, cnNone, true, cnNone},
    };
    for (const auto& lCase : cCases) {
        Staff->SetCalcNeeded(lCase.Pending);
        if (lCase.Exactly)
            Staff->SetCalcNeeded(lCase.Requested);
        else
            Staff->SetRecalculate(lCase.Requested, false, "StaffTest");
        EXPECT_EQ(Staff->CalcNeeded(), lCase.Result)
            << static_cast<int>(lCase.Pending) << " " << static_cast<int>(lCase.Requested);
    }

    // A layout declared current is not painted again, though a note moved.
    const QImage lBefore = Staff->OffscreenBitmap();
    (*lVoice)[0]->SetTone(79);
    Staff->SetCalcNeeded(cnNone);
    Staff->repaint();
    EXPECT_EQ(Staff->OffscreenBitmap(), lBefore);
    Staff->SetCalcNeeded(cnNoteChange);
    Staff->repaint();
    EXPECT_NE(Staff->OffscreenBitmap(), lBefore);
    EXPECT_EQ(Staff->CalcNeeded(), cnNone);
}

TEST_F(StaffTest, APanMovesATallScoreWhereTheStudentIsNotWriting)
{
    AddVoice("C5/4 D5 E5 F5", 0);
    for (int lBar = 0; lBar < 24; ++lBar)
        WriteNotes(*(*Voices)[0], "G5/4 A5 B5 C6");
    ShowStaff({900, 200}, 2);
    ASSERT_TRUE(Staff->ScrollBar()->isVisible());
    QScrollBar& lBar = *Staff->ScrollBar();

    lBar.setValue(100);
    Staff->SetScrollValues({0, 0}, true);
    Staff->SetScrollValues({3, 30}, true);
    EXPECT_EQ(lBar.value(), 40) << "the y in logical pixels, from where the pan began";
    Staff->SetScrollValues({0, -10}, true);
    EXPECT_EQ(lBar.value(), 120);

    // Writing an answer keeps the score still, unless the editor is read-only.
    const std::shared_ptr<tVoiceEdit> lAnswer = AddEditVoice("C5/4");
    EXPECT_FALSE(Staff->CanAutoScroll());
    Staff->SetScrollValues({0, 0}, true);
    Staff->SetScrollValues({0, 50}, true);
    EXPECT_EQ(lBar.value(), 120);
    Staff->SetScrollValues({0, 20}, false);
    EXPECT_EQ(lBar.value(), 60) << "without the switch the pan always moves";
    lAnswer->SetReadOnly(true);
    EXPECT_TRUE(Staff->CanAutoScroll());

    // Where the whole score fits there is nothing to pan, unless the editor is read-only.
    const tVoicePtr lQuestion = (*Voices)[0];
    lQuestion->Clear();
    WriteNotes(*lQuestion, "C5/4 D5 E5 F5");
    Staff->resize(900, 600);
    Repaint();
    ASSERT_FALSE(Staff->ScrollBar()->isVisible());
    EXPECT_FALSE(Staff->CanAutoScroll());
    Manager.State.IsReadOnly = true;
    EXPECT_TRUE(Staff->CanAutoScroll());
}

TEST_F(StaffTest, AScoreThatNowFitsCannotBeScrolledOffItsPage)
{
    AddVoice("C5/4 D5 E5 F5", 0);
    for (int lBar = 0; lBar < 24; ++lBar)
        WriteNotes(*(*Voices)[0], "G5/4 A5 B5 C6");
    ShowStaff({900, 200});
    Staff->ScrollBar()->setValue(300);
    ASSERT_EQ(Staff->Viewport().Top, 300);

    // The next question fits in two rows; the play cursor stands in the second.
    const tVoicePtr lQuestion = (*Voices)[0];
    lQuestion->Clear();
    WriteNotes(*lQuestion, "C5/4 D5 E5 F5 | G5/1");
    Staff->resize(900, 600);
    Staff->SetPlayCursorEnabled(true);
    Staff->UpdatePlayCursorPosition(tNotePosition(1, 0), tPlayCursorEventType::petClick, true, false);
    Repaint();
    ASSERT_FALSE(Staff->ScrollBar()->isVisible());
    ASSERT_EQ(Staff->OffscreenBitmap().height(), Staff->Viewport().Height());
    ASSERT_GT(Voices->SheetParams().Bars()[1].RowIndex, 0);

    const struct {
        const char* Case;
        std::function<void()> Scroll;
    } cCases[] = {
        {"to the start", [&] { Staff->ScrollToStart(); }},
        {"a pan without the switch",
         [&] {
             Staff->SetScrollValues({0, 0}, false);
             Staff->SetScrollValues({0, -100}, false);
         }},
    };
    for (const auto& lCase : cCases) {
        lCase.Scroll();
        TestClock().RunPending();
        EXPECT_EQ(Staff->Viewport().Top, 0) << lCase.Case;
        EXPECT_EQ(PixelAt(Staff, {800, 590}), PixelAt(Staff, {800, 20})) << lCase.Case << ": paper to the foot";
    }
}

constexpr tAlphaColor cCaptionColor = 0xFFFF0000;

/// The box of the pixels of that colour; empty where there are none.
QRect InkOf(const QImage& aImage, tAlphaColor aColor)
{
    QRect lBox;
    for (int lY = 0; lY < aImage.height(); ++lY) {
        for (int lX = 0; lX < aImage.width(); ++lX) {
            if (aImage.pixel(lX, lY) == aColor)
                lBox |= QRect(lX, lY, 1, 1);
        }
    }
    return lBox;
}

TEST_F(StaffTest, APageLabelStandsInTheMiddleOfTheVisiblePageAlsoWithoutStaves)
{
    AddVoice("C5/4 D5 E5 F5 | G5/1", 0);
    ShowStaff({600, 300});
    auto lLabel = std::make_unique<tLabelPage>();
    lLabel->Caption = "Listen first";
    lLabel->TextColor = cCaptionColor;
    lLabel->TextSize = 300;
    lLabel->Framed = true;
    lLabel->FrameColor = cBlue;
    Staff->SetPageLabel(std::move(lLabel));
    const tLabelPage& lShown = *Staff->PageLabel();

    const struct {
        const char* Case;
        const char* Name;
        QSize Size;
        bool Staves;
    } cCases[] = {{"score", "score", {600, 300}, true},
                  {"resized", "resized", {800, 260}, true},
                  {"without staves", "no_staves", {800, 260}, false}};
    for (const auto& lCase : cCases) {
        if (!lCase.Staves)
            Voices->Staves().Clear();
        Staff->resize(lCase.Size);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(RenderWidget(Staff), QStringLiteral("staff_page_label_%1").arg(lCase.Name));
        const QRect lInk = InkOf(lImage, cCaptionColor);
        ASSERT_FALSE(lInk.isEmpty()) << lCase.Case;
        const tRect& lPage = Staff->Viewport();
        ASSERT_EQ(lPage.Top, 0) << lCase.Case;
        EXPECT_EQ(std::pair(lShown.PageWidth, lShown.PageHeight), std::pair(lPage.Width(), lPage.Height()))
            << lCase.Case;
        EXPECT_NEAR(lInk.center().x(), lPage.Width() / 2, 4) << lCase.Case;
        EXPECT_NEAR(lInk.center().y(), lPage.Height() / 2, 6) << lCase.Case;
        EXPECT_TRUE(tRect::FromSize(lShown.X, lShown.Y, lShown.Width, lShown.Height).ToQRect().contains(lInk))
            << lCase.Case;
        const tRect lFrame = lShown.FrameRect(Staff->LineHeight());
        const QColor lEdge = lImage.pixelColor(lFrame.Left, lFrame.Center().Y);
        EXPECT_GT(lEdge.blue(), lEdge.red() + 40) << lCase.Case << ": the frame";
        EXPECT_EQ(CountPixels(lImage.copy(lFrame.Inflated(-1, -1).ToQRect()), colors::cBlack), 0)
            << lCase.Case << ": no stave line runs through the caption";
    }

    Staff->SetPageLabel(nullptr);
    Repaint();
    EXPECT_TRUE(InkOf(Staff->OffscreenBitmap(), cCaptionColor).isEmpty());
}

}  // namespace

/// The dark runs that a row of the bitmap crosses between two x.
int RunsOnRow(const QImage& aImage, int aY, int aLeft, int aRight)
{
    int lRuns = 0;
    bool lDark = false;
    for (int lX = aLeft; lX <= aRight; ++lX) {
        const bool lNow = aImage.pixelColor(lX, aY).lightness() < 128;
        lRuns += lNow && !lDark ? 1 : 0;
        lDark = lNow;
    }
    return lRuns;
}

/// The dark runs that a column of the bitmap crosses between two y.
int RunsOnColumn(const QImage& aImage, int aX, int aTop, int aBottom)
{
    return RunsOnRow(aImage.transformed(QTransform().rotate(90)), aX, aImage.height() - 1 - aBottom,
                     aImage.height() - 1 - aTop);
}

/// The notes of a voice that start together with note aIndex.
std::vector<const tNote*> ChordOf(const tVoiceStaff& aVoice, int aIndex)
{
    std::vector<const tNote*> lChord;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        if (aVoice.GetNoteAbsolutePosition(lIndex) == aVoice.GetNoteAbsolutePosition(aIndex))
            lChord.push_back(aVoice[lIndex].get());
    }
    return lChord;
}

TEST_F(StaffTest, AChordHasOneStemAndOneFlagAndItsSecondsStandBesideTheStem)
{
    Voices->Key().SetSignature(0);
    // An eighth alone, the same as the top of an eighth chord, then seconds with the stem up and down, a cluster
    // and a whole-note second.
    const tVoicePtr lVoice = AddVoice("A4/8 r/8 [D4 F4 A4]/8 r/8 [G4 A4]/4 [C5 D5]/4 | [C4 D4 E4]/2 [B4 C5 D5]/2 | "
                                      "[C4 D4]/1",
                                      0);
    ShowStaff({1000, 300}, 1, 150);
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        const int lL = Staff->LineHeight();
        SCOPED_TRACE(lStyle == tTTFStyle::ttJazz ? "jazz" : "classic");

        // Above its top head an eighth chord carries as much ink as the eighth alone: one stem, one flag.
        const auto InkAboveTop = [&](const tNote& aTop) {
            const tPoint lStem = aTop.Layout().StemOrigin();
            return InkIn(lImage, QRect(QPoint(lStem.X - lL, aTop.Layout().NoteRect.Top),
                                       QPoint(lStem.X + 2 * lL, aTop.Layout().YPos - lL)));
        };
        const int lAlone = InkAboveTop(*(*lVoice)[0]);
        EXPECT_NEAR(InkAboveTop(*(*lVoice)[4]), lAlone, lAlone / 10);

        for (int lIndex : {6, 8, 10, 13, 16}) {
            const std::vector<const tNote*> lChord = ChordOf(*lVoice, lIndex);
            SCOPED_TRACE(ToneText(*lChord.front()).toStdString());
            const auto [lLow, lHigh] =
                std::ranges::minmax(lChord, {}, [](const tNote* aNote) { return -aNote->Layout().YPos; });
            int lLeft = lChord.front()->Layout().NoteRect.Left;
            int lRight = lChord.front()->Layout().NoteRect.Right;
            for (const tNote* lNote : lChord) {
                lLeft = std::min(lLeft, lNote->Layout().NoteRect.Left);
                lRight = std::max(lRight, lNote->Layout().NoteRect.Right);
                // No head covers another.
                for (const tNote* lOther : lChord) {
                    if (lOther == lNote || std::abs(lOther->Layout().YPos - lNote->Layout().YPos) >= lL)
                        continue;
                    const tNoteLayout& lA = lNote->Layout();
                    const tNoteLayout& lB = lOther->Layout();
                    EXPECT_GE(std::abs(lA.XPos - lB.XPos), lA.NoteRect.Width() - 2);
                }
            }
            if (lLow->NoteValue() == tNoteValue::nvWhole)
                continue;
            // With the stem up the upper head of a second stands right of the stem, with the stem down the lower
            // one left of it; the stem keeps the column of the head at its far end, and is the only one.
            const bool lUp = lLow->StemDirection() == tTTFStemStyle::ssStemUp;
            const tNote& lFoot = lUp ? *lLow : *lHigh;
            for (const tNote* lNote : lChord)
                EXPECT_TRUE(lUp ? lNote->Layout().XPos >= lFoot.Layout().XPos
                                : lNote->Layout().XPos <= lFoot.Layout().XPos);
            const int lBeyond = lUp ? lHigh->Layout().YPos - 2 * lL : lLow->Layout().YPos + 2 * lL;
            int lY = lBeyond;
            while (lImage.pixelColor(lLeft - lL, lY).lightness() < 128)  // off the stave's lines
                ++lY;
            EXPECT_EQ(RunsOnRow(lImage, lY, lLeft - lL / 2, lRight + lL / 2), 1);
        }
    }
}

TEST_F(StaffTest, ASecondBeamRunsOverASixteenthRestButNotOverAnEighthRest)
{
    struct tCase {
        const char* Text;
        int Beams;  ///< over the rest
    };
    for (const auto& [lText, lBeams] : {tCase{"A4/16 r/8 A4/16 r/2.", 1}, tCase{"A4/16 r/16 A4/16 A4/16 r/2.", 2}}) {
        SCOPED_TRACE(lText);
        Voices->Clear();
        const tVoicePtr lVoice = AddVoice(lText, 0);
        delete Staff;
        ShowStaff({900, 260}, 1, 150);
        const QImage lImage = Staff->OffscreenBitmap();
        const tNote& lFirst = *(*lVoice)[0];
        const tNote& lRest = *(*lVoice)[1];
        const tNote& lAfter = *(*lVoice)[2];
        ASSERT_NE(lFirst.BeamGroup(), 0);
        ASSERT_EQ(lAfter.BeamGroup(), lFirst.BeamGroup());
        const int lL = Staff->LineHeight();
        // Beams are the ink of a column above the stave, where nothing else is.
        const int lTop = lFirst.Layout().NoteRect.Top;
        const int lStaveTop = Voices->SheetParams().Staves()[0].GetRowRect(0).Top;
        const auto BeamsAt = [&](int aX) { return RunsOnColumn(lImage, aX, lTop - lL, lStaveTop - 2); };
        EXPECT_EQ(BeamsAt(lRest.Layout().XPos), lBeams);
        // The sixteenths on either side of an eighth rest have stubs that point into the figure.
        const int lFirstStem = lFirst.Layout().StemOrigin().X;
        const int lAfterStem = lAfter.Layout().StemOrigin().X;
        EXPECT_EQ(BeamsAt(lFirstStem + lL / 3), 2);
        EXPECT_EQ(BeamsAt(lAfterStem - lL / 3), 2);
    }
}

TEST_F(StaffTest, ANoteTiedOverTheBarLineLeavesLaterNotesOfItsPitchTheirSign)
{
    Voices->Key().SetSignature(0);
    const tVoicePtr lVoice = AddVoice("F#4/2 F#4/2~ | F#4/4 F#4/4 F4/2", 0);
    ShowStaff({900, 260}, 1, 150);
    std::vector<tAccidentalCode> lDrawn;
    for (const tNotePtr& lNote : *lVoice)
        lDrawn.push_back(lNote->DrawnAccidental().Code());
    using enum tAccidentalCode;
    EXPECT_THAT(lDrawn, testing::ElementsAre(acSharp, acNone, acNone, acSharp, acNatural));
    // The sharp is drawn before the F sharp that follows the tied one, and nothing before the tied one.
    const QImage lImage = Staff->OffscreenBitmap();
    const int lL = Staff->LineHeight();
    const auto InkBefore = [&](const tNote& aNote) {
        const tNoteLayout& lAt = aNote.Layout();
        return InkIn(lImage, QRect(QPoint(lAt.NoteRect.Left - 2 * lL, lAt.YPos - lL / 3),
                                   QPoint(lAt.NoteRect.Left - lL / 4, lAt.YPos + lL / 3)));
    };
    EXPECT_GT(InkBefore(*(*lVoice)[3]), InkBefore(*(*lVoice)[2]) + lL);
}

TEST_F(StaffTest, TwoVoicesOnOneStaveHaveTheirStemsApart)
{
    Voices->Key().SetSignature(0);
    const tVoicePtr lUpper = AddVoice("G4/8 A4/8 B4/8 A4/8 r/2", 0);
    const tVoicePtr lLower = AddVoice("E4/8 F4/8 G4/8 F4/8 r/2", 0);
    const tVoicePtr lBass = AddVoice("E3/1", 1);
    ShowStaff({900, 300}, 1, 150);
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        EXPECT_EQ((*lUpper)[lIndex]->StemDirection(), tTTFStemStyle::ssStemUp);
        EXPECT_EQ((*lLower)[lIndex]->StemDirection(), tTTFStemStyle::ssStemDown);
    }
    EXPECT_EQ((*lBass)[0]->StemDirection(), tTTFStemStyle::ssStemDown) << "alone on its stave, by its pitch";
    // Between the first two stems, one beam runs above the stave and one below its notes.
    const QImage lImage = Staff->OffscreenBitmap();
    SaveSnapshot(lImage, "staff_two_voices");
    const int lL = Staff->LineHeight();
    const tRect lStave = Voices->SheetParams().Staves()[0].GetRowRect(0);
    const int lX = ((*lUpper)[0]->Layout().XPos + (*lUpper)[1]->Layout().XPos) / 2;
    EXPECT_EQ(RunsOnColumn(lImage, lX, lStave.Top - 4 * lL, lStave.Top - 2), 1);
    EXPECT_EQ(RunsOnColumn(lImage, lX, lStave.Bottom + 2, lStave.Bottom + 4 * lL), 1);
}

TEST_F(StaffTest, NothingIsDrawnOutsideTheStaff)
{
    // Low notes with signs and triplets in the last row, a bar too wide for a row, and a long stave label; then
    // triplets under stems down in the last row.
    Voices->Staves()[0].SetStaveLabel(
        tStaveVoiceType::svtNormal, "Soprano, alto, tenor and bass in one long line that no stave is wide enough for");
    for (const char* lText : {"Gb2/8t F#2 E2 Eb2/8t D2 C#2 C2/2 | [E2 B3]/8t [F#2 B3] [G2 B3] r/4 Ab1/8t Gb1 F1",
                              "F3/8t G3 A3 B3/8t C4 D4 r/2"}) {
        SCOPED_TRACE(lText);
        Voices->Clear();
        AddVoice(lText, 1);
        delete Staff;
        ShowStaff({600, 300}, 1, 150);
        for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
            Staff->SetTTFStyle(lStyle);
            Repaint();
            const QImage lImage = Staff->OffscreenBitmap();
            SaveSnapshot(lImage, QString("staff_edges_%1_%2")
                                     .arg(lText[0] == 'G' ? "wide" : "triplets",
                                          lStyle == tTTFStyle::ttJazz ? "jazz" : "classic"));
            const int lW = lImage.width();
            const int lH = lImage.height();
            EXPECT_EQ(InkIn(lImage, QRect(QPoint(lW - 2, 0), QPoint(lW - 1, lH - 1))), 0) << "at the right edge";
            // The lowest stave's margin holds its lowest notes, their signs and their triplets.
            const tSheetParams& lSheet = Voices->SheetParams();
            const int lBottom = lSheet.Staves()[1].GetRowRectWithMargins(lSheet.RowCount() - 1).Bottom;
            EXPECT_EQ(InkIn(lImage, QRect(QPoint(0, lBottom), QPoint(lW - 1, lH - 1))), 0) << "at the bottom";
            // Every bar ends with its bar line on the sheet.
            for (const tStaffBar& lBar : lSheet.Bars())
                EXPECT_LT(lBar.BarRect.Right, lW);
        }
    }
}

TEST_F(StaffTest, TiesOfAChordBendApartAndKeepOffTheLines)
{
    Voices->Key().SetSignature(0);
    const tVoicePtr lVoice = AddVoice("[C4 E4 G4]/2~ [C4 E4 G4]/2 | G4/2~ G4/2", 0);
    ShowStaff({900, 260}, 1, 150);
    const QImage lImage = Staff->OffscreenBitmap();
    SaveSnapshot(lImage, "staff_chord_ties");
    const int lL = Staff->LineHeight();
    const auto Mid = [&](int aFrom, int aTo) {
        return ((*lVoice)[aFrom]->Layout().XPos + (*lVoice)[aTo]->Layout().XPos) / 2;
    };
    const int lTop = (*lVoice)[2]->Layout().YPos;     // G4
    const int lBottom = (*lVoice)[0]->Layout().YPos;  // C4
    const int lX = Mid(0, 3);
    // The upper tie bends over the chord, beyond the line above its G, the lower one under it.
    EXPECT_EQ(RunsOnColumn(lImage, lX, lTop - 2 * lL + 2, lTop - lL / 2), 2);
    EXPECT_GT(InkIn(lImage, QRect(QPoint(lX - 1, lBottom + lL / 2), QPoint(lX + 1, lBottom + 2 * lL))), 0);
    // The tie under the G on a line stays clear of the line below it along the whole tie.
    const tNote& lG = *(*lVoice)[6];
    ASSERT_TRUE(lG.Layout().IsOnStaveLine);
    for (const int lPart : {1, 2, 3}) {
        const int lAt = lG.Layout().XPos + lPart * ((*lVoice)[7]->Layout().XPos - lG.Layout().XPos) / 4;
        EXPECT_EQ(RunsOnColumn(lImage, lAt, lG.Layout().YPos + 2, lG.Layout().YPos + 2 * lL), 2) << lPart;
    }
}

TEST_F(StaffTest, TheMiddleTieOfAChordRunsBetweenItsHeads)
{
    // Middle notes in a space and on a line, with stems up (their ties bend down) and down (up).
    Voices->Key().SetSignature(0);
    const QString lTied = "[D4 F4 A4]/2~ [D4 F4 A4]/2 | [C4 E4 G4]/2~ [C4 E4 G4]/2 | [C5 E5 G5]/2~ [C5 E5 G5]/2 | "
                          "[B4 D5 F5]/2~ [B4 D5 F5]/2";
    tVoicePtr lVoice;
    const std::vector<QImage> lImages = DrawTiedAndUntied(lTied, {1600, 300}, tTTFStyle::ttClassical, lVoice);
    SaveSnapshot(lImages[0], "staff_middle_ties");
    const int lL = Staff->LineHeight();
    for (int lChord = 0; lChord < lVoice->Count(); lChord += 6) {
        const tNote& lLow = *(*lVoice)[lChord];
        const tNote& lMiddle = *(*lVoice)[lChord + 1];
        const tNote& lHigh = *(*lVoice)[lChord + 2];
        SCOPED_TRACE(ToneText(lMiddle).toStdString());
        // Between the two chords, only the middle tie lies between the outer heads' heights: in the middle note's
        // space, or in the space on its tie's side of its line.
        const int lX = (lMiddle.Layout().XPos + (*lVoice)[lChord + 4]->Layout().XPos) / 2;
        const int lSide = lMiddle.StemDirection() == tTTFStemStyle::ssStemUp ? 1 : -1;
        const int lSpace = lMiddle.Layout().YPos + (lMiddle.Layout().IsOnStaveLine ? lSide * lL / 2 : 0);
        int lInside = 0;
        int lOutside = 0;
        for (int lY = lHigh.Layout().YPos; lY <= lLow.Layout().YPos; ++lY) {
            if (lImages[0].pixel(lX, lY) == lImages[1].pixel(lX, lY))
                continue;
            (std::abs(lY - lSpace) < lL / 2 ? lInside : lOutside) += 1;
        }
        EXPECT_GT(lInside, 0);
        EXPECT_EQ(lOutside, 0);
    }
}

TEST_F(StaffTest, ARestOfAWholeBarIsAWholeRestInTheMiddleOfTheBar)
{
    using enum tTimeSignatureIndex;
    for (const auto& [lMeter, lText] :
         {std::pair(ts3_4, "r/2. | C5/2."), std::pair(ts6_8, "r/2. | C5/2."), std::pair(ts4_4, "r/1 | C5/1")}) {
        SCOPED_TRACE(lText);
        Voices->Clear();
        Voices->TimeSignature().SetTimeSignatureIndex(lMeter);
        auto lVoice = MakeVoice(lText, lMeter, tVoiceRole::vrQuestion);
        lVoice->SetStaffDestStave(0);
        Voices->Add(lVoice);
        delete Staff;
        ShowStaff({900, 260}, 1, 150);
        const QImage lImage = Staff->OffscreenBitmap();
        const tStaffBar& lBar = Voices->SheetParams().Bars()[0];
        const tRect lStave = Voices->SheetParams().Staves()[0].GetRowRect(0);
        // The ink over the stave's lines, column by column, has its middle in the middle of the bar.
        const int lLines = RunsOnColumn(lImage, lBar.BarRect.Left + 4, lStave.Top - 1, lStave.Bottom + 1);
        double lSum = 0;
        int lCount = 0;
        for (int lX = lBar.BarRect.Left + 4; lX < lBar.BarRect.Right - 4; ++lX) {
            const int lInk = InkIn(lImage, QRect(QPoint(lX, lStave.Top), QPoint(lX, lStave.Bottom)));
            if (lInk > 2 * lLines) {
                lSum += lX;
                ++lCount;
            }
        }
        ASSERT_GT(lCount, 0);
        EXPECT_NEAR(lSum / lCount, (lBar.BarRect.Left + lBar.BarRect.Right) / 2.0, Staff->LineHeight());
    }
}

TEST_F(StaffTest, LedgerLinesStopShortOfTheSignsOfHighAndLowNotes)
{
    Voices->Key().SetSignature(0);
    const tVoicePtr lHigh = AddVoice("C#6/4 Ab5/4 r/2", 0);
    const tVoicePtr lLow = AddVoice("r/2 Eb2/4 C#2/4", 1);
    ShowStaff({900, 300}, 1, 300);
    const QImage lImage = Staff->OffscreenBitmap();
    SaveSnapshot(lImage, "staff_ledger_signs");
    const int lL = Staff->LineHeight();
    for (const tNote* lNote : {(*lHigh)[0].get(), (*lHigh)[1].get(), (*lLow)[1].get(), (*lLow)[2].get()}) {
        SCOPED_TRACE(ToneText(*lNote).toStdString());
        const tNoteLayout& lAt = lNote->Layout();
        ASSERT_NE(lNote->DrawnAccidental().Code(), tAccidentalCode::acNone);
        // Along the ledger line through the head, the sign's strokes and the line stay apart.
        EXPECT_GE(RunsOnRow(lImage, lAt.YPos, lAt.NoteRect.Left - 5 * lL / 2, lAt.NoteRect.Left - 1), 3);
    }
}

TEST_F(StaffTest, SignsInsideABarKeepClearOfTheNotesBeforeThem)
{
    Voices->Key().SetSignature(0);
    const tVoicePtr lVoice = AddVoice(
        "A4/16 A#4/16 C5/16 C#5/16 E5/16 Eb5/16 A4/16 Ab4/16 r/2 | [A4 C#5 E5]/16 [Ab4 C5 Eb5]/16 r/8 r/4 r/2", 0);
    ShowStaff({1200, 300}, 1, 100);
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(lImage, lStyle == tTTFStyle::ttJazz ? "staff_signs_jazz" : "staff_signs_classic");
        // On the line of a signed note, just past the head before it, the paper shows: the sign has room.
        for (const auto& [lPrev, lSigned] : {std::pair(0, 1), std::pair(2, 3), std::pair(4, 5), std::pair(6, 7),
                                             std::pair(9, 12), std::pair(11, 14)}) {
            const tNoteLayout& lBefore = (*lVoice)[lPrev]->Layout();
            const tNoteLayout& lAt = (*lVoice)[lSigned]->Layout();
            SCOPED_TRACE(ToneText(*(*lVoice)[lSigned]).toStdString());
            ASSERT_NE((*lVoice)[lSigned]->DrawnAccidental().Code(), tAccidentalCode::acNone);
            const int lRight = std::max(lBefore.NoteRect.Right, lBefore.StemOrigin().X + 2);
            EXPECT_EQ(InkIn(lImage, QRect(QPoint(lRight + 1, lAt.YPos), QPoint(lRight + 2, lAt.YPos))), 0);
        }
    }
}

/// Where the sign of a note begins, by the measures of its look's glyphs.
double SignLeft(const tInstStaff& aStaff, const tNote& aNote)
{
    tStaffTruetype lGlyphs(aStaff.TTFStyle());
    lGlyphs.SetLineheight(aStaff.LineHeight());
    const tNoteLayout& lAt = aNote.Layout();
    return lAt.NoteRect.Left - lAt.AccidentalOffset * aStaff.LineHeight()
           - lGlyphs.AccidentalReach(aNote.DrawnAccidental());
}

TEST_F(StaffTest, SignsKeepClearOfTheBarLineAndInASqueezedBarOfTheHeadsBeforeThem)
{
    // A narrow bar margin; a chord of three sharps after a bar line and at a row's start; a bar too wide for its row.
    Voices->Key().SetSignature(0);
    Voices->SheetParams().SetBarMarginLeftScaled(30);
    const tVoicePtr lVoice =
        AddVoice("C5/2 [D#5 F#5 A#5]/2 | [D#5 F#5 A#5]/2 C5/2 | C5/16 C#5 D5 D#5 E5 F5 F#5 G5 G#5 A5 A#5 B5 C6 Cb6 "
                 "Bb5 Ab5 [C5 E5 G5]/4 [Db5 Fb5 Ab5]/4 [C#5 E#5 G#5]/4 C5/4",
                 0);
    ShowStaff({700, 300}, 1, 150);
    Staff->SetTimeNotationMode(tStaffTimeNotationMode::tnFixedSpace);
    const tSheetParams& lSheet = Voices->SheetParams();
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        SaveSnapshot(Staff->OffscreenBitmap(),
                     lStyle == tTTFStyle::ttJazz ? "staff_signs_squeezed_jazz" : "staff_signs_squeezed_classic");
        ASSERT_LT(lSheet.Bars()[2].Squeeze, 1);
        ASSERT_EQ(lSheet.Bars()[1].RowIndex, 0);
        ASSERT_EQ(lSheet.Bars()[2].RowIndex, 1);
        for (int lIndex = 0; lIndex < lVoice->Count(); ++lIndex) {
            const tNote& lNote = *(*lVoice)[lIndex];
            if (lNote.DrawnAccidental().Code() == tAccidentalCode::acNone)
                continue;
            SCOPED_TRACE(testing::Message() << ToneText(lNote).toStdString() << " at " << lIndex);
            // The sign begins past the heads and stems of the column before it, or past the bar line, or at a row's
            // start past the clef.
            const tStaffBar& lBar = lSheet.Bars()[lNote.Position().BarNum];
            double lBound = lBar.BarRect.Left + 1;
            if (lBar.BarRect.Left == lSheet.FirstBarElements().FirstBarLeft)
                lBound = lSheet.FirstBarElements().KeySignatureLeft;
            const int lPosition = lVoice->GetNoteAbsolutePosition(lIndex);
            for (int lBefore = 0; lBefore < lIndex; ++lBefore) {
                const tNote& lOther = *(*lVoice)[lBefore];
                if (lOther.Position().BarNum != lNote.Position().BarNum
                    || lVoice->GetNoteAbsolutePosition(lBefore) == lPosition)
                    continue;
                lBound = std::max<double>(lBound,
                                          std::max(lOther.Layout().NoteRect.Right, lOther.Layout().StemOrigin().X + 1));
            }
            EXPECT_GT(SignLeft(*Staff, lNote), lBound);
        }
        EXPECT_LT(lSheet.Bars()[2].BarRect.Right, Staff->OffscreenBitmap().width());
    }
}

TEST_F(StaffTest, ClapsInASqueezedBarSitWhereTheirNotesAreDrawn)
{
    UseList<tVoiceListRhythm>();
    auto& lRhythm = static_cast<tVoiceListRhythm&>(*Voices);
    Voices->Key().SetSignature(0);
    const tVoicePtr lVoice = AddVoice("C5/16 C#5 D5 D#5 E5 F5 F#5 G5 G#5 A5 A#5 B5 C6 Cb6 Bb5 Ab5 C5/4 C#5/4", 0);
    lVoice->SetPlayedTempo(60);
    for (int lIndex = 0; lIndex < lVoice->Count(); ++lIndex) {
        lRhythm.ListOfClaps().emplace_back((*lVoice)[lIndex]->PlayedPositionTime(), 0, lIndex);
        // and one halfway through the note
        lRhythm.ListOfClaps().emplace_back(
            (*lVoice)[lIndex]->PlayedPositionTime()
                + Round((*lVoice)[lIndex]->GetDurationAtTempo(lRhythm.RecordedTempo()) / 2),
            0, lIndex);
    }
    ShowStaff({500, 300}, 1, 150);
    SaveSnapshot(Staff->OffscreenBitmap(), "staff_claps_squeezed");
    ASSERT_LT(Voices->SheetParams().Bars()[0].Squeeze, 1);
    const std::vector<tClap>& lClaps = lRhythm.ListOfClaps();
    for (int lIndex = 0; lIndex < lVoice->Count(); ++lIndex) {
        SCOPED_TRACE(lIndex);
        const tNoteLayout& lAt = (*lVoice)[lIndex]->Layout();
        EXPECT_NEAR(lClaps[static_cast<size_t>(2 * lIndex)].Xpos, lAt.XPos, 1);
        if (lIndex + 1 < lVoice->Count() && (*lVoice)[lIndex + 1]->Position().BarNum == 0) {
            const int lNext = (*lVoice)[lIndex + 1]->Layout().XPos;
            EXPECT_NEAR(lClaps[static_cast<size_t>(2 * lIndex + 1)].Xpos, (lAt.XPos + lNext) / 2.0, 1.5);
        }
    }
}

TEST_F(StaffTest, TheFirstNotesLedgerLineKeepsClearOfTheClef)
{
    // As scale identification writes its scale: no meter and the first note right at the start of the bar.
    Voices->SheetParams().SetOption(soShowTimeSignatures, false);
    Voices->SheetParams().SetBarMarginLeftScaled(5);
    Voices->Key().SetSignature(0);
    for (const auto& [lText, lStave] : {std::pair("C4/1 D4/1 E4/1", 0), std::pair("E2/1 F2/1 G2/1", 1)}) {
        SCOPED_TRACE(lText);
        Voices->Clear();
        const tVoicePtr lVoice = AddVoice(lText, lStave);
        delete Staff;
        ShowStaff({900, 300}, 1, 150);
        for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
            Staff->SetTTFStyle(lStyle);
            Repaint();
            const QImage lImage = Staff->OffscreenBitmap();
            SaveSnapshot(lImage,
                         QString("staff_first_ledger_%1_%2")
                             .arg(lStave == 0 ? "treble" : "bass", lStyle == tTTFStyle::ttJazz ? "jazz" : "classic"));
            const tNoteLayout& lFirst = (*lVoice)[0]->Layout();
            const int lLedger = Voices->SheetParams().Staves()[lStave].GetRowRect(0).Bottom + Staff->LineHeight() - 1;
            // Along the ledger line, paper parts it from the clef.
            const int lClefEnd = Voices->SheetParams().FirstBarElements().KeySignatureLeft;
            EXPECT_EQ(InkIn(lImage, QRect(lClefEnd + 1, lLedger, Staff->LineHeightPercent(20), 1)), 0);
            EXPECT_LT(lFirst.XPos - Staff->LineHeight(), lFirst.NoteRect.Left) << "the ledger line is drawn";
        }
    }
}

TEST_F(StaffTest, TheFirstNoteStandsClearOfTheClefAndTheKeySignature)
{
    // Scales as scale identification writes them: whole notes with their steps right at the start of the bar,
    // without a meter.
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    tSheetParams& lSheet = Voices->SheetParams();
    lSheet.SetOption(soShowTimeSignatures, false);
    lSheet.SetOption(soHorizontalNotation, true);
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
    lSheet.SetBarMarginLeftScaled(5);
    lSheet.SetBarMarginRightScaled(0);
    for (const auto& [lText, lKey] : {std::pair("C5/1 B4/1", 0), std::pair("C#5/1 B4/1", 4),
                                      std::pair("Bb4/1 Ab4/1", -5), std::pair("B4/1 A4/1", 2)}) {
        SCOPED_TRACE(testing::Message() << lText << " in " << lKey);
        Voices->Clear();
        Voices->Key().SetSignature(lKey);
        const tVoicePtr lVoice = AddVoice(lText, 0);
        lVoice->SetStaffToneSteps(true);
        delete Staff;
        ShowStaff({900, 300}, 1, 100);
        for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
            Staff->SetTTFStyle(lStyle);
            Repaint();
            const QImage lImage = Staff->OffscreenBitmap();
            SaveSnapshot(
                lImage,
                QString("staff_first_note_key%1_%2").arg(lKey).arg(lStyle == tTTFStyle::ttJazz ? "jazz" : "classic"));
            const tNote& lFirst = *(*lVoice)[0];
            const tNoteLayout& lAt = lFirst.Layout();
            const int lL = Staff->LineHeight();
            // Just before the head only the stave lines cross the paper, as they do just after it.
            const QRect lGap(lAt.NoteRect.Left - Staff->LineHeightPercent(60), lAt.YPos - lL,
                             Staff->LineHeightPercent(60) - 1, 2 * lL);
            EXPECT_EQ(InkIn(lImage, lGap), InkIn(lImage, lGap.translated(lAt.NoteRect.Right + 2 - lGap.left(), 0)));
        }
    }
}

TEST_F(StaffTest, TupletsOfTwoRowsKeepTheirBracketsAndNumbersApart)
{
    // Two voices on one stave: the upper one's brackets stand above the row, the lower one's below it.
    Voices->Key().SetSignature(0);
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    AddVoice("D5/4t E5 F5 r/2 | D5/4t E5 F5 r/2", 0);
    AddVoice("G4/4t F4 E4 r/2 | G4/4t F4 E4 r/2", 0);
    ShowStaff({450, 600}, 1, 150);
    const tSheetParams& lSheet = Voices->SheetParams();
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(lImage, lStyle == tTTFStyle::ttJazz ? "staff_tuplet_rows_jazz" : "staff_tuplet_rows_classic");
        ASSERT_EQ(lSheet.RowCount(), 2);
        // Between the rows a strip of paper parts the lower brackets of the first from the upper ones of the second.
        const int lFrom = lSheet.Staves()[0].GetRowRect(0).Bottom + 1;
        const int lTo = lSheet.Staves()[0].GetRowRect(1).Top - 1;
        int lLongest = 0;
        int lRun = 0;
        for (int lY = lFrom; lY < lTo; ++lY) {
            lRun = InkIn(lImage, QRect(0, lY, lImage.width(), 1)) == 0 ? lRun + 1 : 0;
            lLongest = std::max(lLongest, lRun);
        }
        EXPECT_GE(lLongest, Staff->LineHeight() / 2);
        EXPECT_EQ(InkIn(lImage, QRect(0, 0, lImage.width(), lSheet.Staves()[0].GetRowRectWithMargins(0).Top)), 0)
            << "the first row's numbers stay within its margin";
    }
}

TEST_F(StaffTest, TiesKeepClearOfTheHeadsAndStemsOfTheirChords)
{
    // Chords with stems down tied across row breaks and within a row, their lower ties on the stems' side, and a
    // chord of three whose middle tie runs inside it; then seconds whose heads stand on the far side of the stem from
    // where their ties go, with the stem up and down, within a row and across its break.
    Voices->Key().SetSignature(0);
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    const QString lChords = "G4/2 [B4 D5]/2~ | [B4 D5]/2 [C5 E5 G5]/2~ | [C5 E5 G5]/4 [B4 D5]/4~ [B4 D5]/4 r/4";
    const QString lSeconds = "[D4 E4]/4~ [D4 E4]/2 [G5 A5]/4~ | [G5 A5]/4 [D4 E4]/4~ [D4 E4]/2";
    for (const auto& [lTied, lRows, lStyle] :
         {std::tuple(lChords, 3, tTTFStyle::ttClassical), std::tuple(lChords, 3, tTTFStyle::ttJazz),
          std::tuple(lSeconds, 2, tTTFStyle::ttClassical)}) {
        SCOPED_TRACE(lTied.toStdString() + (lStyle == tTTFStyle::ttJazz ? " jazz" : " classic"));
        tVoicePtr lVoice;
        const std::vector<QImage> lImages = DrawTiedAndUntied(lTied, {500, 700}, lStyle, lVoice);
        SaveSnapshot(lImages[0],
                     lStyle == tTTFStyle::ttJazz ? "staff_chord_tie_ends_jazz" : "staff_chord_tie_ends_classic");
        ASSERT_EQ(Voices->SheetParams().RowCount(), lRows);
        const int lL = Staff->LineHeight();
        int lTieInk = 0;
        for (const tNotePtr& lNote : *lVoice) {
            if (lNote->IsARest())
                continue;
            const tNoteLayout& lAt = lNote->Layout();
            const tPoint lStem = lAt.StemOrigin();
            const int lTip = lNote->StemDirection() == tTTFStemStyle::ssStemUp ? lAt.NoteRect.Top : lAt.NoteRect.Bottom;
            for (const QRect& lBox :
                 {QRect(QPoint(lAt.NoteRect.Left, lAt.YPos - lL / 2), QPoint(lAt.NoteRect.Right, lAt.YPos + lL / 2)),
                  QRect(QPoint(lStem.X - 2, std::min(lStem.Y, lTip)), QPoint(lStem.X + 2, std::max(lStem.Y, lTip)))}) {
                int lCrossed = 0;
                for (int lY = lBox.top(); lY <= lBox.bottom(); ++lY) {
                    for (int lX = lBox.left(); lX <= lBox.right(); ++lX)
                        lCrossed += lImages[0].pixel(lX, lY) != lImages[1].pixel(lX, lY) ? 1 : 0;
                }
                EXPECT_EQ(lCrossed, 0) << ToneText(*lNote).toStdString() << " in bar " << lNote->Position().BarNum;
            }
        }
        for (int lY = 0; lY < lImages[0].height(); ++lY) {
            for (int lX = 0; lX < lImages[0].width(); ++lX)
                lTieInk += lImages[0].pixel(lX, lY) != lImages[1].pixel(lX, lY) ? 1 : 0;
        }
        EXPECT_GT(lTieInk, 12 * lL) << "the ties are drawn";
    }
}

TEST_F(StaffTest, TheRestsOfTwoVoicesOnOneStaveStandApart)
{
    Voices->Key().SetSignature(0);
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    const tVoicePtr lUpper = AddVoice("C5/2 r/2 | r/4 D5/4 r/8 E5/8 r/4 | r/1", 0);
    const tVoicePtr lLower = AddVoice("A4/2 r/2 | r/4 B4/4 r/8 C5/8 r/4 | r/1", 0);
    // Each voice's rests in a colour of their own.
    for (const tNotePtr& lNote : *lUpper)
        lNote->SetOption(tNoteOption::opSelected, lNote->IsARest());
    for (const tNotePtr& lNote : *lLower)
        lNote->SetQuestionRelation(lNote->IsARest() ? tQuestionRelation::qrPreselected
                                                    : tQuestionRelation::qrNotSelected);
    ShowStaff({1300, 260}, 1, 100);
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(lImage,
                     lStyle == tTTFStyle::ttJazz ? "staff_two_voices_rests_jazz" : "staff_two_voices_rests_classic");
        for (int lIndex = 0; lIndex < lUpper->Count(); ++lIndex) {
            const tNote& lRest = *(*lUpper)[lIndex];
            if (!lRest.IsARest())
                continue;
            SCOPED_TRACE(lIndex);
            const int lL = Staff->LineHeight();
            const tStaffBar& lBar = Voices->SheetParams().Bars()[lRest.Position().BarNum];
            // Around the rest, or in the middle of its bar for a whole bar's rest.
            const int lX = lRest.Length() == cTicksPerWhole ? lBar.BarRect.Center().X : lRest.Layout().XPos;
            const tRect lStave = Voices->SheetParams().GetStaveRectOfNote(lRest, "test");
            const QImage lAround = lImage.copy(QRect(lX - lL, lStave.Top - 3 * lL, 2 * lL, lStave.Height() + 6 * lL));
            const QRect lUpperInk = InkOf(lAround, 0xFF4169E1);
            const QRect lLowerInk = InkOf(lAround, 0xFF800000);
            ASSERT_FALSE(lUpperInk.isEmpty());
            ASSERT_FALSE(lLowerInk.isEmpty());
            EXPECT_LT(lUpperInk.bottom(), lLowerInk.top());
        }
    }
}

TEST_F(StaffTest, NoteLabelsKeepOffEachOtherAndOffTheNotesAndSigns)
{
    // Intervals a quarter apart, named as interval comparison names them, below notes with signs and ledger lines.
    Voices->Key().SetSignature(0);
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    const tVoicePtr lVoice = AddVoice("[C4 Eb4]/4 [Ab3 Db4]/4 [F#4 A#4]/4 [Gb4 Bb4]/4 | [C4 G#4]/4 [Db4 A4]/4 "
                                      "[B3 D#4]/4 [Bbb3 Gb4]/4",
                                      0);
    const char* const cNames[] = {"Minor third",     "Perfect fourth",  "Major third",     "Major third",
                                  "Augmented fifth", "Augmented fifth", "Augmented third", "Augmented sixth"};
    std::vector<tLabelNote*> lLabels;
    for (int lIndex = 0; lIndex < lVoice->Count(); lIndex += 2)
        lLabels.push_back(&(*lVoice)[lIndex]->SetNoteLabel(cNames[lIndex / 2], tLabelStyle::lsNormal, true,
                                                           tLabelAlignment::taRightJustify));
    ShowStaff({1000, 300}, 1, 150);
    Staff->SetTimeNotationMode(tStaffTimeNotationMode::tnFixedSpace);  // closer than the labels are wide
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        SCOPED_TRACE(lStyle == tTTFStyle::ttJazz ? "jazz" : "classic");
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lWith = Staff->OffscreenBitmap();
        SaveSnapshot(lWith, lStyle == tTTFStyle::ttJazz ? "staff_note_labels_jazz" : "staff_note_labels_classic");
        std::vector<QRect> lBoxes;
        for (const tLabelNote* lLabel : lLabels)
            lBoxes.push_back(QRect(lLabel->X, lLabel->Y, lLabel->Width, lLabel->Height));
        // The same score with its labels in clear ink shows none where they stand: they cover no head, stem, sign or
        // line.
        for (tLabelNote* lLabel : lLabels)
            lLabel->TextColor = 0;  // clear ink, the layout as it was
        Repaint();
        const QImage lWithout = Staff->OffscreenBitmap();
        for (tLabelNote* lLabel : lLabels)
            lLabel->TextColor = tLabelBase::cDefaultColor;
        for (size_t lIndex = 0; lIndex < lBoxes.size(); ++lIndex) {
            SCOPED_TRACE(cNames[lIndex]);
            EXPECT_EQ(InkIn(lWithout, lBoxes[lIndex]), 0);
            EXPECT_TRUE(lWith.rect().contains(lBoxes[lIndex]));
            EXPECT_GT(InkIn(lWith, lBoxes[lIndex]), 0) << "the label is drawn there";
            for (size_t lOther = 0; lOther < lIndex; ++lOther)
                EXPECT_FALSE(lBoxes[lIndex].intersects(lBoxes[lOther])) << cNames[lOther];
        }
    }
}

TEST_F(StaffTest, ARhythmSlotStandsOnThePercussionLineAndAClickAnywhereInTheBarGoesToTheNearerSlot)
{
    Voices->Staves().ResetToClef(tCleffSettingV6::csPercussion);
    const auto lVoice = ShowEmptyRhythmAnswer();
    ASSERT_EQ(VoiceText(*lVoice), "_/4 _ _ _");
    const tNote& lSlot = *(*lVoice)[2];
    // Its grey rest stands across the line, where a written rest stands, and not below it as another sound's would.
    const QImage lImage = Staff->OffscreenBitmap();
    SaveSnapshot(lImage, "staff_rhythm_slots");
    const int lLine = Voices->Staves()[0].GetRowRect(0).Top + Voices->Staves()[0].StaveHeight() / 2;
    const QRect lGrey =
        InkOf(lImage.copy(lSlot.Layout().XPos - Staff->LineHeight(), 0, 2 * Staff->LineHeight(), lImage.height()),
              colors::cSilver);
    ASSERT_FALSE(lGrey.isEmpty());
    EXPECT_LT(lGrey.top(), lLine);
    EXPECT_GT(lGrey.bottom(), lLine);
    EXPECT_NEAR(lGrey.center().y(), lLine, Staff->LineHeight() / 2);
    // A pitchless slot needs no aiming at: a click anywhere in the bar, over or under the line too, goes to the slot
    // whose column is nearer, also between two slots and beside the first and last.
    const tRect lBar = Voices->SheetParams().Bars()[0].BarRect;
    const auto Column = [&](int aSlot) { return (*lVoice)[aSlot]->Layout().XPos; };
    const int lTop = lBar.Top + 1;
    const int lBottom = lBar.Bottom - 1;
    const struct {
        int X, Y, Slot;
    } cClicks[]{
        {Column(2), lLine, 2},
        {Column(2), lTop, 2},
        {Column(2), lBottom, 2},
        {(2 * Column(1) + Column(2)) / 3, lLine, 1},
        {(Column(1) + 2 * Column(2)) / 3, lTop, 2},
        {(Column(2) + 2 * Column(3)) / 3, lBottom, 3},
        {lBar.Left + 1, lLine, 0},
        {lBar.Right - 2, lTop, 3},
    };
    for (const auto& lClick : cClicks) {
        SCOPED_TRACE(testing::Message() << "click " << &lClick - cClicks);
        ClickAtBitmap({lClick.X, lClick.Y});
        ASSERT_EQ(Manager.Posted.Count(ieMouseDownOnNote), 1) << Manager.Posted.Take().toStdString();
        EXPECT_EQ(Manager.Posted.Last(ieMouseDownOnNote).Data.Note().get(), (*lVoice)[lClick.Slot].get());
        const auto* lCursor = Manager.Posted.Last(ieStaffCursorUpdate).Data.As<tInputCursorInfo>();
        ASSERT_NE(lCursor, nullptr);
        EXPECT_EQ(lCursor->InputCursor.Index, lClick.Slot);
        EXPECT_FALSE(lCursor->InputCursor.IsBefore);
    }
    // A percussion line whose voice takes a cursor between its notes, as a rhythm to correct does, still places that
    // cursor where a click falls between two notes.
    lVoice->SetInputCursorIsBeforeAllowed(true);
    ClickAtBitmap({(2 * Column(1) + Column(2)) / 3, lLine});
    EXPECT_EQ(Manager.Posted.Count(ieMouseDownOnNote), 0) << Manager.Posted.Take().toStdString();
    const auto* lCursor = Manager.Posted.Last(ieStaffCursorUpdate).Data.As<tInputCursorInfo>();
    ASSERT_NE(lCursor, nullptr);
    EXPECT_EQ(lCursor->InputCursor.Index, 2);
    EXPECT_TRUE(lCursor->InputCursor.IsBefore);
}

TEST_F(StaffTest, ARhythmSlotOnAPitchedStaffTakesAClickAtAnyHeightInItsColumn)
{
    const auto lVoice = ShowEmptyRhythmAnswer();
    ASSERT_EQ(VoiceText(*lVoice), "_/4 _ _ _");
    const tNote& lSlot = *(*lVoice)[1];
    const tRect lRow = Voices->Staves()[0].GetRowRect(0);
    // The grey rest stands in the middle of the staff; the tone entered there is the one at the height of the click.
    for (const int lY : {lSlot.Layout().YPos, lRow.Top + 2, lRow.Bottom - 2}) {
        SCOPED_TRACE(lY);
        ClickAtBitmap({lSlot.Layout().XPos, lY});
        ASSERT_EQ(Manager.Posted.Count(ieMouseDownOnNote), 1) << Manager.Posted.Take().toStdString();
        EXPECT_EQ(Manager.Posted.Last(ieMouseDownOnNote).Data.Note().get(), &lSlot);
    }
}

TEST_F(StaffTest, ARestKeepsClearOfTheStemOfTightTripletsBeforeIt)
{
    // Sixteenth triplets of a clapped rhythm stand closest; a rest after them touched the last stem, and the next
    // head the flag of a sixteenth.
    Voices->Key().SetSignature(0);
    Voices->Staves().Clear();
    Voices->Staves().AddStave(tClefType::ctG);
    Voices->SheetParams().SetContainsAccidentals(false);
    const tVoicePtr lVoice = AddVoice("C5/16t D5 E5 r/8 F5/16t G5 A5 G5/16t F5 E5 r/16 F5/16 D5/8t E5 F5 r/8 | "
                                      "C5/16t D5 E5 r/4 G5/16t A5 B5 C6/16t B5 A5 r/8 r/4",
                                      0);
    lVoice->ConvertToPercussive();
    ShowStaff({1000, 300}, 1, 150);
    const int lL = Staff->LineHeight();
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        SCOPED_TRACE(lStyle == tTTFStyle::ttJazz ? "jazz" : "classic");
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(lImage, lStyle == tTTFStyle::ttJazz ? "staff_rests_after_triplets_jazz"
                                                         : "staff_rests_after_triplets_classic");
        for (int lIndex = 1; lIndex < lVoice->Count(); ++lIndex) {
            const tNote& lRest = *(*lVoice)[lIndex];
            const tNote& lBefore = *(*lVoice)[lIndex - 1];
            if (!lRest.IsARest() || lBefore.IsARest())
                continue;
            SCOPED_TRACE(lIndex);
            // Above the line, right of the stem that rises from the head's right side, paper before the rest's ink.
            const int lLine =
                Voices->SheetParams().GetStaveRectOfNote(lRest, "test").Top + Voices->Staves()[0].StaveHeight() / 2;
            const auto Paper = [&](int aX) {
                return InkIn(lImage, QRect(QPoint(aX, lLine - lL), QPoint(aX, lLine - 2))) == 0;
            };
            int lX = lBefore.Layout().XPos;
            while (lX < lRest.Layout().XPos && !Paper(lX))
                ++lX;
            const int lFrom = lX;
            while (lX < lRest.Layout().XPos && Paper(lX))
                ++lX;
            EXPECT_GE(lX - lFrom, lL / 3) << "the stem at " << lFrom;
        }
        // The flag of the sixteenth before the eighth triplets ends before the next head begins.
        const tNote& lFlagged = *(*lVoice)[11];
        const tNote& lNext = *(*lVoice)[12];
        ASSERT_EQ(lFlagged.BeamGroup(), 0);
        const tNoteLayout& lAt = lNext.Layout();
        int lPaper = 0;
        for (int lX = lFlagged.Layout().StemOrigin().X + 2; lX < lAt.NoteRect.Left; ++lX)
            lPaper =
                InkIn(lImage, QRect(QPoint(lX, lAt.YPos - 3 * lL), QPoint(lX, lAt.YPos - 2))) == 0 ? lPaper + 1 : 0;
        EXPECT_GE(lPaper, lL / 4) << "paper before the head that follows the flag";
    }
}

TEST_F(StaffTest, TheSignsOfWholeNotesKeepAGapFromTheirHeads)
{
    // Chords and single notes as the identifications write them, with each kind of sign before a head in a space.
    const tVoicePtr lVoice = AddVoice("[D4 F4 A4]/1 | Eb5/1 | Ebb5/1 | A#4/1 | G##4/1 | [C5 E5]/1", 0);
    lVoice->SetStaffBlockChords(true);
    ShowStaff({1400, 300}, 1, 100);
    const int lL = Staff->LineHeight();
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        Staff->SetTTFStyle(lStyle);
        Repaint();
        const QImage lImage = Staff->OffscreenBitmap();
        SaveSnapshot(lImage, lStyle == tTTFStyle::ttJazz ? "staff_whole_signs_jazz" : "staff_whole_signs_classic");
        for (const tNotePtr& lNote : *lVoice) {
            if (lNote->DrawnAccidental().Code() == tAccidentalCode::acNone)
                continue;
            SCOPED_TRACE(ToneText(*lNote).toStdString() + (lStyle == tTTFStyle::ttJazz ? " jazz" : " classic"));
            const tNoteLayout& lAt = lNote->Layout();
            // Across the middle of the head, from inside it leftwards: its flank, then paper, then the sign.
            int lGap = lL;
            for (int lY = lAt.YPos - lL / 4; lY <= lAt.YPos + lL / 4; ++lY) {
                int lX = lAt.XPos;
                while (lX > lAt.NoteRect.Left - 2 && lImage.pixelColor(lX, lY).lightness() >= 128)
                    --lX;
                while (lImage.pixelColor(lX, lY).lightness() < 128)
                    --lX;
                int lPaper = 0;
                for (; lPaper < lL && lImage.pixelColor(lX - lPaper, lY).lightness() >= 128; ++lPaper) {
                }
                lGap = std::min(lGap, lPaper);
            }
            EXPECT_GE(lGap, Staff->LineHeightPercent(20));
        }
    }
}
