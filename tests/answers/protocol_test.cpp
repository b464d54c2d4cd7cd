#include "answers/managers/mngr_rhythm_correction.h"
#include "manager_fixture.h"

namespace {

class Protocol : public tManagerFixture<tMngrBase> {
protected:
    Protocol()
    {
        Register(Voices);
        for (tRecordingInstrument* lInstrument : {&Staff, &Piano, &Guitar})
            EXPECT_EQ(lInstrument->Received.Take(), "ExerciseAssigned CompleteRefresh");
    }

    std::shared_ptr<tVoiceListEdit> Voices = std::make_shared<tVoiceListEdit>();
};

/// Reacts to every event in the given way.
class tReactingInstrument : public tInstCore {
public:
    using tReaction = std::function<void(const tInstMsgData&)>;
    tReactingInstrument(tMngrBaseGlobal& aManager, tReaction aReaction)
        : tInstCore(instSolfege), fReaction(std::move(aReaction))
    {
        tInstCore::SetInstrumentManager(&aManager);
    }
    void ProcessManagerEvent(tMngrBaseGlobal*, tInstEvent, const tInstMsgData& aData) override { fReaction(aData); }

private:
    tReaction fReaction;
};

TEST(InstrumentCore, PostsTheWayOfThePointerOverItsTones)
{
    tRecordingManager lManager;
    tRecordingInstrument lPiano(instPiano, &lManager);
    for (const int lTone : {60, 60, cPercussiveTone, 62, cNoTone, cNoTone})
        lPiano.SetHoverMidiTone(lTone);
    EXPECT_EQ(lManager.Posted.Take(), "InstrumentEnter(60) ToneEnter(60) ToneLeave(60) ToneEnter(-2) ToneLeave(-2) "
                                      "ToneEnter(62) ToneLeave(62) InstrumentLeave");
}

TEST(InstrumentCore, AndItsManagerMayBeDestroyedInEitherOrder)
{
    std::vector<tManagerEvent> lHeard;
    auto lManager = std::make_unique<tMngrBase>();
    lManager->RegisterExercise(
        &lHeard, [&](tMngrBase&, tManagerEvent aEvent, const tInstMsgData&, int) { lHeard.push_back(aEvent); },
        std::make_shared<tVoiceListStaff>());
    tRecordingInstrument lPiano(instPiano, lManager.get());
    lPiano.SetInstrumentManager(lManager.get());
    tRecordingInstrument(instGuitar, lManager.get()).Press(60);
    EXPECT_EQ(lManager->InstList().size(), 1U);
    EXPECT_EQ(lManager->MouseDownLocker(), nullptr);

    lPiano.Received.clear();
    lManager.reset();
    EXPECT_EQ(lHeard, std::vector{meManagerUnregister});
    EXPECT_EQ(lPiano.Received.Take(), "CompleteRefresh");
    EXPECT_EQ(lPiano.GetVoiceList(), nullptr);
    lPiano.Click(60);
}

TEST(InstrumentMessages, KeepOnlyARealVelocityAsAccentuation)
{
    EXPECT_EQ(tMidiInputInfo(true, 60, 6, 1).Note->Accentuation(), tNote().Accentuation());
    EXPECT_EQ(tMidiInputInfo(true, 60, 7, 1).Note->Accentuation(), 7);
}

TEST_F(Protocol, APressLocksOutAllOtherInstrumentsUntilItsRelease)
{
    Piano.Press(60);
    Staff.PostInstEvent(ieMouseMoveOnNote);
    Guitar.Click(64);
    EXPECT_EQ(Manager.MouseDownLocker(), &Piano);
    Piano.Release();
    Guitar.PostInstEvent(ieMouseDown);
    EXPECT_EQ(Staff.Received.Take(), "MouseDown(60) MouseUp(60) MouseDown");
}

TEST_F(Protocol, WrongDataAndUnknownSendersAreReported)
{
    const std::tuple<tInstEvent, tInstMsgData, const char*> cCases[] = {
        {ieToneEnter, tNotePtr(), "(aSenderPiano aEvent: ToneEnter aData:nil): aData not assigned"},
        {ieStaffCursorUpdate, tPlaySelectedInfo{}, "aEvent: StaffCursorUpdate): aData not tInputCursorInfo"},
        {ieMouseUp, tAccidental(), "aData not tNote"},
        {ieInstrumentEnter, {}, "lNote not assigned"},
        {ieMultipleChoiceClickPrimary, ParseNote("C4"), "aData not tMultipleChoiceOption"}};
    for (const auto& [lEvent, lData, lReport] : cCases) {
        ExpectReport(lReport);
        Piano.PostInstEvent(lEvent, lData);
        SettleReports();
    }
    EXPECT_TRUE(Heard.empty());

    ExpectReport("Message from non-registered instrument.");
    tRecordingInstrument lStranger(instStaff);
    Manager.PostInstEvent(lStranger, iePlayLeadIn, tPlayLeadInInfo{.CountIn = true});
    ASSERT_EQ(HeardCount(mePlayLeadIn), 1);
    EXPECT_TRUE(Heard.back().Data.As<tPlayLeadInInfo>()->CountIn);
}

TEST_F(Protocol, OneInstrumentsReactionDoesNotKeepTheNextFromBeingServed)
{
    std::unique_ptr<tRecordingInstrument> lDoomed;
    const tReactingInstrument lRogue(Manager, [&](const tInstMsgData&) {
        lDoomed.reset();
        throw eError("broken");
    });
    lDoomed = std::make_unique<tRecordingInstrument>(instToneNames, &Manager);
    tRecordingInstrument lLast(instToneLadder, &Manager);

    ExpectReport("tMngrBase.NotifyInstrument: aEvent=ToneRangeChanged, aReceiver=Solfege");
    Manager.NotifyToneRangeChanged();
    EXPECT_EQ(lLast.Received.Take(), "ToneRangeChanged");
}

TEST_F(Protocol, ClapsAndThePlayingBarGoOnlyToInstrumentsThatCanShowThem)
{
    Staff.Press(cPercussiveTone);
    Manager.SetBarPlaying(2);
    Manager.SetBarPlaying(2);
    EXPECT_EQ(Staff.Received.Take(), "MouseDown(-2) BarPlayingUpdated");
    EXPECT_EQ(Piano.Received.Take(), "");
    EXPECT_EQ(Voices->BarPlaying(), 2);
}

TEST_F(Protocol, UpdatesHoldBackTheRefreshButNotTheAnimation)
{
    {
        const tUpdateScope lOuter(Manager);
        const tUpdateScope lInner(Manager);
        Manager.Refresh(true);
    }
    EXPECT_EQ(Staff.Received.Take(), "EvaluationAnimation CompleteRefresh");
    ExpectReport("tMngrBaseGlobal.EndUpdate");
    Manager.EndUpdate();
    Manager.BeginUpdate();
    EXPECT_TRUE(Manager.IsInUpdate());
}

TEST_F(Protocol, AnAnswerButtonIsEitherEvaluatedOrPlayed)
{
    const auto lOption = std::make_shared<tMultipleChoiceOption>();
    lOption->Elements = {tBasicNote(60), tBasicNote(67)};
    Manager.SetMultipleChoiceEvaluateEvents({ieMultipleChoiceClickPrimary});
    Buttons.PostInstEvent(ieMultipleChoiceClickPrimary, lOption);
    EXPECT_EQ(Heard.at(0).Data.Option(), lOption);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());

    gMidiPlayer->SetCallingExerciseID(tExerciseID::excChordId);
    Buttons.PostInstEvent(ieMultipleChoiceClickSecondary, lOption);
    Midi.PlayToEnd();
    EXPECT_EQ(Midi.Ports.StruckTones(), (std::vector{60, 67}));
    EXPECT_EQ(gMidiPlayer->CallingExerciseID(), tExerciseID::excChordId);

    Manager.SetMultipleChoiceDoEvaluate(false);
    Buttons.PostInstEvent(ieMultipleChoiceClickPrimary, lOption);
    EXPECT_EQ(HeardCount(meRequestEvaluate), 1);
}

TEST_F(Protocol, AnInstrumentMayTakeAKey)
{
    const tReactingInstrument lTaker(Manager, [](const tInstMsgData& aData) {
        aData.ShortCut()->IsHandled = aData.ShortCut()->IsSame({.KeyChar = '3'});
    });
    EXPECT_FALSE(Manager.ProcessKeyboardShortCut(0, {}, {}));
    EXPECT_TRUE(Staff.Received.empty());
    EXPECT_TRUE(Manager.ProcessKeyboardShortCut(Qt::Key_3, u'3', Qt::KeypadModifier));
    EXPECT_FALSE(Manager.ProcessKeyboardShortCut(Qt::Key_3, u'3', Qt::ControlModifier));
}

TEST_F(Protocol, ANewExerciseDisplacesTheOldOne)
{
    Register(std::make_shared<tVoiceListStaff>());
    EXPECT_EQ(HeardCount(meManagerUnregister), 1);
    EXPECT_NE(Staff.GetVoiceList(), Voices.get());

    Manager.UnregisterExercise(this);
    ExpectReport("Sending message to exercise, but none is assigned");
    Staff.PostInstEvent(ieStopPlaybackAnswer);
    EXPECT_EQ(HeardCount(meStopPlaybackAnswer), 0);
}

TEST(StandaloneManager, ShowsAVoiceListAndTakesNoExercise)
{
    tMngrStandalone lManager;
    tRecordingInstrument lStaff(instStaff, &lManager);
    const auto lVoices = std::make_shared<tVoiceListStaff>();
    lManager.SetVoiceList(lVoices);
    ExpectReport("RegisterExercise should not be used in tMngrStandalone");
    lManager.RegisterExercise(&lStaff, {}, nullptr);
    EXPECT_EQ(lStaff.GetVoiceList(), lVoices.get());
    EXPECT_EQ(lManager.InstStaff(), &lStaff);
    EXPECT_EQ(lManager.InstToneLadder(), nullptr);
}

using RhythmCorrection = tManagerFixture<tMngrRhythmCorrection>;

TEST_F(RhythmCorrection, AClickTogglesTheMarkOfANoteWhileTheVoiceIsWritable)
{
    const auto lVoices = std::make_shared<tVoiceListEdit>();
    const auto lVoice = std::make_shared<tVoiceEdit>();
    lVoices->SetEditVoiceIndex(lVoices->Add(lVoice));
    EXPECT_EQ(Manager.GetEditVoice(), nullptr);
    Register(std::make_shared<tVoiceListStaff>());
    EXPECT_EQ(Manager.GetEditVoice(), nullptr);
    Register(lVoices);
    EXPECT_EQ(Manager.GetEditVoice(), lVoice);
    Staff.SelectNote(0);

    WriteNotes(*lVoice, "x/4 x x");
    for (const int lIndex : {0, 1, 0})
        Staff.SelectNote(lIndex);
    Staff.SelectNote(2, true);
    lVoice->SetReadOnly(true);
    Staff.SelectNote(2);

    for (int lIndex = 0; lIndex < lVoice->Count(); ++lIndex)
        EXPECT_EQ((*lVoice)[lIndex]->Marked(), lIndex == 1) << lIndex;
    EXPECT_EQ(HeardCount(meUserIsActive), 3);
    EXPECT_EQ(Staff.Received.Count(ieStaffCursorUpdate), 4);
}

}  // namespace
