#include "answers/manager_fixture.h"
#include "answers/managers/mngr_untimed_cursor.h"
#include "controls/base/canvas.h"
#include "foundation/numeric.h"
#include "instrument_images.h"
#include "instruments/piano/inst_piano.h"
#include "music/lists/voice_list_edit.h"
#include "support/controls/widget_test.h"

#include <QMenu>
#include <gmock/gmock.h>

using enum tInstEvent;

namespace {

/// Low on the key, where no other key covers it.
QPoint PointOnKey(const tInstPiano& aPiano, int aTone)
{
    tRect lRect;
    EXPECT_TRUE(aPiano.RectByMidiTone(aTone, lRect, true));
    return QPoint(lRect.Center().X, lRect.Bottom - 10);
}

/// A piano of so many white keys on a stand-in manager.
class Piano : public testing::Test {
protected:
    void Build(int aWhiteKeys, tToneRange aNeeded = {})
    {
        Voices->SetToneRangeLimits(aNeeded);
        Manager.State.Voices = Voices;
        Keys = Window.Add<tInstPiano>({0, 0});
        Keys->SetFrames(&Images.Piano);
        Keys->SetToneImages(&Images.Tone);
        Keys->SetInstrumentManager(&Manager);
        Keys->SetBounds({0, 0, aWhiteKeys * Images.Piano.WhiteKeyWidth() + 10, 300});
        SettleWidgets();
        Manager.Posted.Take();
    }

    QPoint KeyCentre(int aTone) const { return PointOnKey(*Keys, aTone); }

    tInstrumentImages Images;
    tTestWindow Window{{1900, 400}};
    tRecordingManager Manager;
    std::shared_ptr<tVoiceListEdit> Voices = std::make_shared<tVoiceListEdit>();
    tInstPiano* Keys = nullptr;
};

TEST_F(Piano, TheWidthBecomesWholeKeysBetweenEightAndFiftyTwo)
{
    Build(8);
    const int lKey = Images.Piano.WhiteKeyWidth();
    const int lFrame = Images.Piano.LeftWidth() + Images.Piano.RightWidth();
    EXPECT_EQ(Keys->GetTruncWidth(60 * lKey), 52 * lKey + lFrame);
    EXPECT_EQ(Keys->GetTruncWidth(5 * lKey), 8 * lKey + lFrame);
    // The frame must not add a key at each call.
    EXPECT_EQ(Keys->GetTruncWidth(Keys->GetTruncWidth(20 * lKey)), 20 * lKey + lFrame);

    const QRect lBefore = Keys->geometry();
    Keys->SetWidth(12 * lKey + lKey / 2);
    EXPECT_EQ(Keys->geometry(), QRect(lBefore.topLeft(), QSize(12 * lKey + lFrame, lBefore.height())));
}

TEST_F(Piano, ShowsTheOctavesThatTheQuestionNeeds)
{
    struct tCase {
        int WhiteKeys;
        tToneRange Needed;
        int Bottom;
        int Top;
    };
    const tCase cCases[]{
        {8, {}, 60, 72},        // no range: around middle C
        {17, {}, 45, 72},       // A2..C5
        {52, {}, 21, 108},      // the whole piano
        {8, {36, 38}, 36, 48},  // down two octaves
        {8, {15, 30}, 21, 33},  // a low end below the piano counts as its lowest key
        {8, {61, 73}, 60, 72},  // a range that does not fit by a key leaves the keyboard
        {8, {74, 84}, 72, 84},  // up an octave
    };
    for (const tCase& lCase : cCases) {
        Build(lCase.WhiteKeys, lCase.Needed);
        EXPECT_EQ(Keys->WhiteKeyCount(), lCase.WhiteKeys);
        EXPECT_EQ(Keys->GetLowestTone(), lCase.Bottom) << lCase.WhiteKeys << " " << int(lCase.Needed.Lo);
        EXPECT_EQ(Keys->GetHighestTone(), lCase.Top) << lCase.WhiteKeys << " " << int(lCase.Needed.Lo);
        delete Keys;
    }
}

TEST_F(Piano, KeysLieWhereTheirTonesAre)
{
    Build(15);
    for (int lTone = Keys->GetLowestTone(); lTone <= Keys->GetHighestTone(); ++lTone) {
        const tRectObject* lKey = Keys->KeyByMidiTone(lTone);
        ASSERT_NE(lKey, nullptr) << lTone;
        EXPECT_EQ(lKey->MidiTone, lTone);
        tRect lRect;
        ASSERT_TRUE(Keys->RectByMidiTone(lTone, lRect, false));
        EXPECT_EQ(lRect, lKey->Rect) << lTone;
        const QPoint lAt = KeyCentre(lTone);
        EXPECT_EQ(Keys->KeyAtPoint(lAt.x(), lAt.y()), lTone);
        if (tInstPiano::IsBlackKey(lTone)) {
            EXPECT_EQ(Keys->KeyAtPoint(lRect.Center().X, lRect.Top + 5), lTone);
        }
    }
    tRect lBelow;
    EXPECT_FALSE(Keys->RectByMidiTone(Keys->GetLowestTone() - 1, lBelow, false));
    for (const int lOutside : {Keys->GetLowestTone() - 1, Keys->GetHighestTone() + 1, Keys->GetHighestTone() + 2, -1})
        EXPECT_EQ(Keys->KeyByMidiTone(lOutside), nullptr) << lOutside;
    EXPECT_EQ(Keys->KeyAtPoint(Keys->width() / 2, 5), cNoTone);
}

TEST_F(Piano, TheScaleDegreesOfAMinorKeyStandOnTheirKeysOnce)
{
    Voices->Key().SetScale(tScaleMode::roMinor);
    Voices->Key().SetScaleRootMidiTone(57);
    Voices->SetEditVoiceOption(tEditVoiceOption::soShowScaleDegrees, true);
    Build(22);
    const QImage lPicture = RenderWidget(Keys);
    SaveSnapshot(lPicture, "piano_scale_degrees");
    // A label sits on the white part of its key, just below the black keys.
    const int lBlackHeight = Keys->BlackKeys().front().Height();
    const auto Labelled = [&](int aTone) {
        tRect lKey;
        EXPECT_TRUE(Keys->RectByMidiTone(aTone, lKey, false));
        for (int lY = lKey.Top + lBlackHeight; lY < lKey.Top + lBlackHeight + 20; ++lY) {
            for (int lX = lKey.Left + 2; lX < lKey.Right - 2; ++lX) {
                if (QColor(lPicture.pixel(lX, lY)).lightness() < 80)
                    return true;
            }
        }
        return false;
    };
    for (const int lTone : {57, 59, 60, 62, 64, 65, 67})
        EXPECT_TRUE(Labelled(lTone)) << lTone;
    for (const int lTone : {55, 69, 71})
        EXPECT_FALSE(Labelled(lTone)) << lTone << " is not of the scale's octave";
}

TEST_F(Piano, ItsOptionsShowOrHideTheKeyHoleOnMiddleC)
{
    Build(15);
    ASSERT_TRUE(Images.Piano.HasKeyHole());
    const tPianoOptions lDefault = Keys->Options();
    const QImage lWithHole = RenderWidget(Keys);
    Keys->SetOptions({tPianoOption::poShowToneName});
    EXPECT_EQ(Keys->Options(), tPianoOptions{tPianoOption::poShowToneName});
    EXPECT_NE(RenderWidget(Keys), lWithHole);
    Keys->SetOptions(lDefault);
    EXPECT_EQ(RenderWidget(Keys), lWithHole);
}

TEST_F(Piano, MovingOverKeysWithoutAToneEntersAndLeavesEachOne)
{
    Build(8);
    MouseMove(Keys, KeyCentre(60));
    MouseMove(Keys, KeyCentre(62));
    MouseMove(Keys, KeyCentre(62) + QPoint(1, 0));
    MouseMove(&Window, QPoint(1800, 390));
    EXPECT_EQ(Manager.Posted.Take(), "InstrumentEnter(60) ToneEnter(60) ToneLeave(60) InstrumentLeave "
                                     "InstrumentEnter(62) ToneEnter(62) ToneLeave(62) InstrumentLeave "
                                     "InstrumentEnter(62) ToneEnter(62) ToneLeave(62) InstrumentLeave");
}

TEST_F(Piano, TheRightButtonOnlyPlaysAndTheSelectorsMoveTheOctave)
{
    Build(8);
    MouseClick(Keys, KeyCentre(64), Qt::RightButton);
    EXPECT_THAT(Manager.Posted.Take().toStdString(), testing::HasSubstr("TonePlay(64) ToneStop(64)"));

    const QPoint lPlus = Keys->OctavePlusRect().center().toPoint();
    MouseClick(Keys, lPlus);
    EXPECT_EQ(Keys->GetLowestTone(), 72);
    EXPECT_EQ(Keys->OctaveShown(), 1);
    // The manager hears a press without a tone, and its end.
    EXPECT_THAT(Manager.Posted.Take().toStdString(), testing::HasSubstr("MouseDown MouseUp"));
    for (int lClick = 0; lClick < 5; ++lClick)
        MouseClick(Keys, lPlus);
    EXPECT_EQ(Keys->GetHighestTone(), 108);
    MouseClick(Keys, Keys->OctaveDisplayRect().center().toPoint());
    EXPECT_EQ(Keys->GetLowestTone(), 60);
    EXPECT_EQ(Keys->OctaveShown(), 0);
    MouseClick(Keys, Keys->OctaveMinusRect().center().toPoint());
    EXPECT_EQ(Keys->GetLowestTone(), 48);
}

TEST_F(Piano, AToneRangeChangeMovesTheKeyboardBack)
{
    Build(8);
    MouseClick(Keys, Keys->OctavePlusRect().center().toPoint());
    Voices->SetToneRangeLimits({36, 40});
    Manager.Send(ieToneRangeChanged);
    EXPECT_EQ(Keys->GetLowestTone(), 36);
}

TEST_F(Piano, TheInstrumentSelectorChangesTheProfilesSound)
{
    ProfileMidiHooks().ListInstruments = [](int) {
        return tMidiInstrumentNames{{"000 - Grand Piano", 0}, {"004 - Yamaha E-Piano", 4}, {"019 - Organ", 19}};
    };
    std::vector<int> lProgramChanges;
    ProfileMidiHooks().SendProgramChange = [&](int, int aInstrument) { lProgramChanges.push_back(aInstrument); };
    tProfile lProfile(tSoundProfileID::spPiano);
    lProfile.SetInstrument(4);
    Build(20);
    Keys->SetProfile(&lProfile);
    RenderWidget(Keys);
    EXPECT_EQ(Keys->SelectedInstrumentName(), "E-Piano");

    MouseClick(Keys, Keys->MidiInstPlusRect().center().toPoint());
    EXPECT_EQ(lProfile.Instrument(), 19);
    MouseClick(Keys, Keys->MidiInstPlusRect().center().toPoint());
    EXPECT_EQ(lProfile.Instrument(), 19);

    MouseClick(Keys, Keys->MidiInstDisplayRect().center().toPoint());
    QMenu* lMenu = Keys->InstrumentMenu();
    ASSERT_TRUE(lMenu && lMenu->isVisible());
    lMenu->actions().at(0)->trigger();
    lMenu->close();
    EXPECT_EQ(lProfile.Instrument(), 0);
    EXPECT_THAT(lProgramChanges, testing::ElementsAre(19, 19, 0));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    ProfileMidiHooks() = {};
}

TEST_F(Piano, WithoutAnOutputDeviceTheSelectorNamesNothing)
{
    tProfile lProfile(tSoundProfileID::spPiano);
    Build(20);
    Keys->SetProfile(&lProfile);
    MouseClick(Keys, Keys->MidiInstPlusRect().center().toPoint());
    EXPECT_EQ(Keys->SelectedInstrumentName(), "");
    // Nothing to choose: the selector is not drawn, opens no menu and has no help marker.
    const QImage lPicture = RenderWidget(Keys);
    const QPoint lDisplay = Keys->MidiInstDisplayRect().center().toPoint();
    const int lBetween = Round((Keys->OctavePlusRect().right() + Keys->MidiInstMinusRect().left()) / 2);
    EXPECT_EQ(lPicture.pixel(lDisplay), lPicture.pixel(lBetween, lDisplay.y()));
    MouseClick(Keys, lDisplay);
    EXPECT_TRUE(!Keys->InstrumentMenu() || !Keys->InstrumentMenu()->isVisible());
    EXPECT_EQ(Keys->GetHelpTopics().size(), 1u);
}

TEST_F(Piano, HelpMarkersLieOnTheSelectorsOfANormalScreen)
{
    ProfileMidiHooks().ListInstruments = [](int) { return tMidiInstrumentNames{{"000 - Grand Piano", 0}}; };
    tProfile lProfile(tSoundProfileID::spPiano);
    Build(20);
    Keys->SetProfile(&lProfile);
    ProfileMidiHooks() = {};
    tShowHelpList lMarkers;
    lMarkers.AddTopics(&Window, {});
    ASSERT_EQ(lMarkers.Count(), 2);
    lMarkers.Sort();
    std::vector<QPointF> lCentres;
    for (const tShowHelpData& lMarker : lMarkers)
        lCentres.push_back(lMarker.CircleCenter);
    const auto Near = [](QPointF aOne, QPointF aOther) { return (aOne - aOther).manhattanLength() <= 2; };
    const QPointF lOctave = Keys->OctaveDisplayRect().center();
    const QPointF lSound = Keys->MidiInstDisplayRect().center();
    EXPECT_TRUE(std::ranges::any_of(lCentres, [&](QPointF aAt) { return Near(aAt, lOctave); }));
    EXPECT_TRUE(std::ranges::any_of(lCentres, [&](QPointF aAt) { return Near(aAt, lSound); }));
    lMarkers.Clear();

    Keys->SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);
    EXPECT_TRUE(Keys->GetHelpTopics().empty());
}

/// The piano on the manager of the dictations, beside the other instruments.
class PianoAnswers : public tEditFixture<tMngrUntimedCursor> {
protected:
    PianoAnswers()
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        Ask(std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer));
        Voice->SetSorted(true);
        // As the exercise does: the keys show the answer.
        Voices->SetLimitedVoice(Voice);
        Keys = Window.Add<tInstPiano>({0, 0});
        Keys->SetFrames(&Images.Piano);
        Keys->SetToneImages(&Images.Tone);
        Keys->SetInstrumentManager(&Manager);
        Keys->SetBounds({0, 0, 15 * Images.Piano.WhiteKeyWidth() + 10, 300});
        SettleWidgets();
    }

    QPoint KeyCentre(int aTone) const { return PointOnKey(*Keys, aTone); }

    tInstrumentImages Images;
    tTestWindow Window{{1000, 400}};
    tInstPiano* Keys = nullptr;
};

TEST_F(PianoAnswers, PressSlideAndReleaseWriteOneNoteThatEveryInstrumentShows)
{
    MouseMove(Keys, KeyCentre(61));
    SaveSnapshot(RenderWidget(Keys), "piano_hover");
    MouseMove(Keys, KeyCentre(60));
    MousePress(Keys, KeyCentre(60));
    MouseMove(Keys, KeyCentre(62));
    SaveSnapshot(RenderWidget(Keys), "piano_pressed");
    MouseMove(Keys, KeyCentre(64));
    EXPECT_GE(Midi.Ports.SoundingCount(), 1);
    MouseRelease(Keys, KeyCentre(64));
    MouseMove(&Window, QPoint(990, 390));
    Midi.PlayToEnd();
    EXPECT_EQ(Answer(), "E4");
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);
    // Each tone sounded on the way, and the others heard of the note.
    EXPECT_THAT(Midi.Ports.StruckTones(), testing::IsSupersetOf({60, 62, 64}));
    EXPECT_GE(Staff.Received.Count(ieSelectedAdd), 1);
    EXPECT_GE(Guitar.Received.Count(ieSelectedAdd), 1);

    // A slide off the keyboard while pressed, and back, still ends in one note.
    MousePress(Keys, KeyCentre(67));
    MouseMove(&Window, QPoint(990, 390));
    MouseMove(Keys, KeyCentre(69));
    MouseRelease(Keys, KeyCentre(69));
    MouseMove(&Window, QPoint(990, 390));
    Midi.PlayToEnd();
    EXPECT_EQ(Answer(), "E4 A4");
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);
    SaveSnapshot(RenderWidget(Keys), "piano_answer");
}

TEST_F(PianoAnswers, ADragThatIsEndedFromOutsideWritesNothingAndFreesTheKeys)
{
    Piano.Click(60);
    MousePress(Keys, KeyCentre(64));
    MouseMove(Keys, KeyCentre(65));
    Manager.ForceEndDrag(false);
    EXPECT_EQ(Manager.MouseDownLocker(), nullptr);
    MouseRelease(Keys, KeyCentre(65));
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);
    EXPECT_EQ(Answer(), "C4");
    // The other instruments are not locked out.
    Guitar.Click(67);
    EXPECT_EQ(Answer(), "C4 G4");
}

TEST_F(PianoAnswers, AKeyboardThatGoesDuringAPressTakesItsLockAndToneAlong)
{
    MousePress(Keys, KeyCentre(64));
    EXPECT_EQ(Midi.Ports.SoundingCount(), 1);
    delete Keys;
    Keys = nullptr;
    EXPECT_EQ(Manager.MouseDownLocker(), nullptr);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.SoundingCount(), 0);
    Guitar.Click(67);
    EXPECT_EQ(Answer(), "G4");
}

TEST_F(PianoAnswers, TheAnswerShowsOnItsKeys)
{
    Piano.Click(60);
    Piano.Click(64);
    Piano.Click(64);
    const QImage lPicture = RenderWidget(Keys);
    SaveSnapshot(lPicture, "piano_tones");
    // The tiles of the answer lie on their keys, and nowhere else.
    tRect lC;
    tRect lD;
    Keys->RectByMidiTone(60, lC, true);
    Keys->RectByMidiTone(62, lD, true);
    const auto Differs = [&](const tRect& aKey) {
        return PixelAt(Keys, {aKey.Center().X, aKey.Bottom - 20}) != PixelAt(Keys, {aKey.Center().X, aKey.Top + 80});
    };
    EXPECT_TRUE(Differs(lC));
}

}  // namespace
