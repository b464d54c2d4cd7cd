#include "answers/manager_fixture.h"
#include "answers/managers/mngr_untimed_cursor.h"
#include "instrument_images.h"
#include "instruments/guitar/inst_guitar.h"
#include "instruments/images/images_staff.h"
#include "instruments/piano/inst_piano.h"
#include "instruments/staff/inst_staff.h"
#include "support/controls/widget_test.h"

#include <gmock/gmock.h>

namespace {

/// A flat paper for the staff.
class tPaper : public tImagesStaff {
public:
    tPaper()
    {
        StaffBackground = QImage(16, 16, QImage::Format_ARGB32);
        StaffBackground.fill(0xFFFDFBF3);
    }
};

/// The real staff, piano and guitar of a dictation, on one manager.
class AnswerInstruments : public tEditFixture<tMngrUntimedCursor> {
protected:
    AnswerInstruments()
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        Ask(std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer));
        Voice->SetSorted(true);
        Voice->SetInputCursorVisible(true);
        Voices->SetLimitedVoice(Voice);
        ShowAndActivate(&Window);

        Sheet = new tInstStaff(&Window, 1);
        Sheet->setGeometry(0, 0, 900, 200);
        Sheet->SetFrames(&Paper);
        Sheet->SetInstrumentManager(&Manager);
        Sheet->show();
        Keys = Window.Add<tInstPiano>({0, 210});
        Keys->SetFrames(&Images.Piano);
        Keys->SetToneImages(&Images.Tone);
        Keys->SetInstrumentManager(&Manager);
        Keys->SetBounds({0, 210, 15 * Images.Piano.WhiteKeyWidth() + 10, 250});
        Board = Window.Add<tInstGuitar>({0, 470});
        Board->SetFrames(&Images.Guitar);
        Board->SetToneImages(&Images.Tone);
        Board->SetInstrumentManager(&Manager);
        Board->SetFretBoardHeight(120);
        Board->SetBounds({0, 470, 900, 0});
        SettleWidgets();
    }

    QPoint OnKey(int aTone) const
    {
        tRect lRect;
        EXPECT_TRUE(Keys->RectByMidiTone(aTone, lRect, true));
        return {lRect.Center().X, lRect.Bottom - 10};
    }

    QPoint OnCell(int aString, int aFret) const
    {
        const tRect lCell = Board->GetCellRect(aFret, aString);
        return {lCell.Center().X, lCell.Center().Y};
    }

    /// What the guitar shows where it would put that note.
    tAlphaColor GuitarMark(int aTone) const
    {
        int lString = -1;
        int lFret = -1;
        const tNote lNote(aTone);
        EXPECT_TRUE(Board->GetStringAndFret(&lNote, lString, lFret, 0));
        const tRect lMark = Board->GetNoteRect(lString, lFret, -5);
        return PixelAt(Board, {lMark.Center().X, lMark.Center().Y + 6});
    }

    void Leave()
    {
        MouseMove(&Window, QPoint(990, 690));
        Midi.PlayToEnd();
    }

    tInstrumentImages Images;
    tPaper Paper;
    tTestWindow Window{{1000, 700}};
    tInstStaff* Sheet = nullptr;
    tInstPiano* Keys = nullptr;
    tInstGuitar* Board = nullptr;
};

TEST_F(AnswerInstruments, ATonePressedAndSlidOnOneIsWrittenOnceAndShownOnAll)
{
    const tAlphaColor lBareCell = GuitarMark(64);
    MouseMove(Keys, OnKey(60));
    MousePress(Keys, OnKey(60));
    MouseMove(Keys, OnKey(62));
    MouseMove(Keys, OnKey(64));
    MouseRelease(Keys, OnKey(64));
    Leave();
    EXPECT_EQ(Answer(), "E4");
    EXPECT_THAT(Midi.Ports.StruckTones(), testing::ElementsAre(60, 62, 64));
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);

    // The staff engraved it, and the guitar marks it.
    Sheet->SetRecalculate(tCalcNeeded::cnAll, true, "AnswerInstruments");
    SaveSnapshot(RenderWidget(&Window), "answer_instruments");
    EXPECT_GT(Voice->Notes().front()->Layout().XPos, 0);
    EXPECT_NE(GuitarMark(64), lBareCell);
    // The input cursor takes in the head on the bottom line, and the line stays black under it.
    const tNoteLayout& lHead = Voice->Notes().front()->Layout();
    const tRect lCursor = Sheet->GetInputCursorRect(Voice->InputCursor(), false);
    ASSERT_FALSE(lCursor.IsEmpty());
    const int lInside = lCursor.Right - 3;
    EXPECT_EQ(PixelAt(Sheet, {lInside, lHead.YPos}), colors::cBlack);
    EXPECT_EQ(PixelAt(Sheet, {lInside, lHead.YPos + Sheet->LineHeight() / 2 + 1}),
              PixelAt(Sheet, {lInside, lHead.YPos - 3}));
    EXPECT_NE(PixelAt(Sheet, {lInside, lHead.YPos - 3}), PixelAt(Sheet, {lCursor.Right + 20, lHead.YPos - 3}));

    // The same from the guitar: the piano shows the new tone on its key.
    Midi.Ports.ClearSent();
    MouseMove(Board, OnCell(3, 5));
    MousePress(Board, OnCell(3, 5));
    MouseMove(Board, OnCell(2, 0));
    MouseRelease(Board, OnCell(2, 0));
    Leave();
    EXPECT_EQ(Answer(), "E4 G4");
    // The same tone on another string sounds on.
    EXPECT_THAT(Midi.Ports.StruckTones(), testing::ElementsAre(67));
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);
    SaveSnapshot(RenderWidget(&Window), "answer_instruments_guitar");
}

}  // namespace
