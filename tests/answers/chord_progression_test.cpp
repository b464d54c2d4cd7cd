#include "answers/managers/mngr_timed_chord_prog.h"
#include "manager_fixture.h"
#include "music/chords/voice_chords.h"

using enum tChordQuality;

namespace {

class ChordProgression : public tEditFixture<tMngrTimedChordProg> {
protected:
    ChordProgression()
    {
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Voices->SetChordQualitySet({cqMaj, cqMi, cq7, cqMi7});
        Chords->SetModifyOnly(true);
        Chords->SetInputCursorVisible(true);
        Ask(Chords);
    }

    void ChooseQuality(tChordQuality aQuality)
    {
        Buttons.PostInstEvent(ieChordQualityUpdate, tChordQualityInfo{.ChordQuality = aQuality});
    }

    /// The chord names, with the selected one in brackets.
    QString Names() const
    {
        QStringList lNames;
        for (const tNotePtr& lChord : *Chords)
            lNames << QString(lChord == Chords->SelectedItem() ? "[%1]" : "%1").arg(Chords->GetChordName(*lChord));
        return lNames.join(' ');
    }

    std::set<int> HeardPitchClasses()
    {
        Midi.PlayToEnd();
        std::set<int> lClasses;
        for (const int lTone : Midi.Ports.StruckTones())
            lClasses.insert(PitchClass(lTone));
        Midi.Ports.ClearSent();
        return lClasses;
    }

    const std::shared_ptr<tVoiceChordProg> Chords =
        MakeVoice<tVoiceChordProg>("_ _ _", tTimeSignatureIndex::ts4_4, tVoiceRole::vrAnswer);
};

TEST_F(ChordProgression, RootAndQualityAreEnteredApart)
{
    ChooseQuality(cq7);
    ChooseQuality(cqMi);
    EXPECT_EQ(Names(), "[?m] ? ?");
    Piano.Press(60);
    Piano.SetHoverMidiTone(62);
    Piano.Release();
    Piano.Click(67);
    EXPECT_EQ(Names(), "Dm G? [?]");

    Staff.SelectNote(1);
    ChooseQuality(cq7);
    EXPECT_EQ(Names(), "Dm G7 [?]");
    EXPECT_EQ(HeardCount(meChordQualityChange), 3);
}

TEST_F(ChordProgression, AHeldChordSetsRootAndQualityAndItsLastKeyMovesOn)
{
    PlayKeys({69, 62, 65});
    for (const int lTone : {55, 59, 62, 77})
        KeyDown(lTone);
    KeyUp(55);
    EXPECT_EQ(Names(), "Dm [G7] ?");
    for (const int lTone : {59, 62, 77})
        KeyUp(lTone);
    PlayKeys({60, 61});
    EXPECT_EQ(Names(), "Dm G7 [C?]");
}

TEST_F(ChordProgression, TheStaffOnlySelectsAndPlaysAndTheRootEmptiesItsChord)
{
    PlayKeys({60, 64, 67});
    PlayKeys({62, 65, 69});
    HeardPitchClasses();
    Chords->SetMute(true);
    Staff.ClickNote(1, 71);
    Staff.Click(71);
    EXPECT_EQ(HeardPitchClasses(), (std::set{2, 5, 9}));
    EXPECT_TRUE(Chords->HarmonyVoice()->Mute());
    EXPECT_EQ(Names(), "C [Dm] ?");

    Piano.Click(62);
    EXPECT_TRUE((*Chords)[1]->IsGrayedRest());
    EXPECT_TRUE(Chords->CreateSingleChordNotes(1).empty());
    EXPECT_EQ(Chords->Count(), 3);
}

TEST_F(ChordProgression, AnAnswerButtonWritesAndPlaysWholeChords)
{
    const auto lOption = std::make_shared<tMultipleChoiceOption>();
    for (const int lRoot : {60, 67, 60})
        lOption->Elements.emplace_back(lRoot, tAccidentalCode::acNone, 0, cqMaj);
    Staff.SelectNote(2);
    Buttons.PostInstEvent(ieMultipleChoiceClickSecondary, lOption);
    EXPECT_EQ(Names(), "C G [C]");
    EXPECT_EQ(HeardPitchClasses(), (std::set{0, 2, 4, 7, 11}));
}

}  // namespace
