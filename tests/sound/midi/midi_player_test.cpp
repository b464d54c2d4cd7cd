#include "sound/midi/midi_player.h"

#include "music/theory/chord_definition.h"
#include "player_fixture.h"

#include <map>
#include <set>

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using enum tNoteArticulationFileV6;
using enum tNoteValue;
using enum tPlayCombinationFileV6;
using enum tPlayMethodFileV6;

namespace {

using MidiPlayer = tPlayerFixture;

TEST_F(MidiPlayer, PlaysAVoiceAsItsPlayTypeAsks)
{
    struct tCase {
        const char* Voice;
        tPlayType Type;
        const char* Notes;
    };
    const auto lUp = [](auto aOrder, auto aHow) { return tPlayType{pcAscending, aOrder, poForw, false, aHow}; };
    const auto lDown = [](auto aOrder, auto aHow) { return tPlayType{pcDescending, poForw, aOrder, false, aHow}; };
    const tPlayType lTogether{pcHarmonic, poForw, poForw, false, naLegato};
    const tCase lCases[]{
        {"C4/4~ C4 r E4", {}, "60@0-183 64@300-392"},
        {"C4/4 E4", lTogether, "60@0-100 64@0-100"},
        {"[C4 E4]/4 r [D4 F4]/2", lTogether, "60@0-100 64@0-100 62@200-400 65@200-400"},
        {"C4/4 E4", lUp(poForw, naStaccato), "60@0-50 64@100-150"},
        {"C4/4 E4", lUp(poForw, naSustained), "60@0-600 64@100-600"},
        {"C4/4 E4", lUp(poForwBackw, naLegato), "60@0-100 64@100-200 64@600-700 60@700-800"},
        {"C4/4 E4", lUp(poForwHarm, naLegato), "60@0-100 64@100-200 60@600-700 64@600-700"},
        {"C4/4 E4", lUp(poHarmForw, naLegato), "60@0-100 64@0-100 60@500-600 64@600-700"},
        {"C4/4 E4", lDown(poForw, naSustained), "64@0-600 60@100-600"},
        {"C4/4 E4", lDown(poForwBackw, naLegato), "64@0-100 60@100-200 60@600-700 64@700-800"},
        {"C4/4 E4", lDown(poHarmForw, naLegato), "60@0-100 64@0-100 64@500-600 60@600-700"},
        {"[C4 E4]/4 [D4 F4]", lUp(poForw, naSustained), "60@0-600 64@100-600 62@1000-1600 65@1100-1600"},
        {"[C4 E4]/4 [D4 F4]", lDown(poForw, naLegato), "64@0-100 60@100-200 65@600-700 62@700-800"}};
    for (const tCase& lCase : lCases) {
        StartAfresh();
        fPlayer.AddSingleVoice(*MakeVoice(lCase.Voice), &lCase.Type);
        EXPECT_EQ(Play(), lCase.Notes) << lCase.Voice;
    }

    StartAfresh();
    const tPlayType lThereAndBack = lUp(poForwBackw, naLegato);
    fPlayer.AddSingleVoice(*MakeVoice("A4/4 B4"), &lThereAndBack, MakeVoice("A4/4 Bb4").get());
    Play();
    EXPECT_THAT(fMidi.Ports.StruckTones(), ElementsAre(69, 71, 70, 69));

    StartAfresh();
    const tPlayType lShuffled{pcRandom, poForw, poForw, false, naLegato};
    fPlayer.AddSingleVoice(*MakeVoice("C4/4 D4 E4 F4 G4 A4"), &lShuffled);
    Play();
    EXPECT_THAT(fMidi.Ports.StruckTones(), UnorderedElementsAre(60, 62, 64, 65, 67, 69));
    EXPECT_FALSE(std::ranges::is_sorted(fMidi.Ports.StruckTones()));
}

TEST_F(MidiPlayer, TheEventListSoundsAsTheBufferDoes)
{
    // Its chords are the notes that stand together; the buffer also sounds notes together that follow each other.
    const auto lUp = [](auto aOrder, auto aHow) { return tPlayType{pcAscending, aOrder, poForw, false, aHow}; };
    const auto lDown = [](auto aOrder, auto aHow) { return tPlayType{pcDescending, poForw, aOrder, false, aHow}; };
    const std::pair<const char*, tPlayType> lCases[]{
        {"C4/4~ C4 r E4", {}},
        {"[C4 E4]/4 r [D4 F4]/2", {pcHarmonic, poForw, poForw, false, naLegato}},
        {"C4/4 r E4", lUp(poForw, naStaccato)},
        {"C4/4 r E4", lUp(poForw, naSustained)},
        {"C4/4 E4", lUp(poForwBackw, naLegato)},
        {"[C4 E4]/4", lUp(poForwHarm, naLegato)},
        {"[C4 E4]/4", lUp(poHarmForw, naSustained)},
        {"C4/4 E4", lDown(poForwBackw, naSustained)},
        {"[C4 E4]/4", lDown(poHarmForw, naLegato)},
        {"[C4 E4]/4 [D4 F4]", lUp(poForw, naSustained)},
        {"[C4 E4]/4 [D4 F4]", lDown(poForwBackw, naLegato)}};
    for (const auto& [lVoice, lType] : lCases) {
        QStringList lHeard;
        for (const bool lEventList : {false, true}) {
            fPlayer.SetUseEventList(lEventList);
            StartAfresh();
            fPlayer.AddSingleVoice(*MakeVoice(lVoice), &lType);
            const QString lNotes = Play();
            lHeard << lNotes + " | " + fMidi.BeatsText();
        }
        EXPECT_EQ(lHeard[1], lHeard[0]) << lVoice;
    }
}

TEST_F(MidiPlayer, SlowMusicHasLongerPausesUpToALimit)
{
    const std::tuple<int, tNoteArticulationFileV6, const char*> lCases[]{
        {100, naStaccato, "60@0-525"}, {120, naMelodic, "60@0-438"}, {200, naMelodic, "60@0-275"}};
    for (const auto& [lTempo, lArticulation, lNotes] : lCases) {
        StartAfresh();
        fPlayer.SetTempo(lTempo, nvQuarter);
        const tPlayType lType{.NoteArticulation = lArticulation};
        fPlayer.AddSingleVoice(*MakeVoice("C4/4"), &lType);
        EXPECT_EQ(Play(), lNotes);
    }
}

TEST_F(MidiPlayer, PlaysARangeOfNotesOrBars)
{
    const auto lPlay = [&](const char* aVoice, int aFirst, int aLast, const tPlayType& aType = {}) {
        StartAfresh();
        fPlayer.AddSingleVoice(*MakeVoice(aVoice), &aType, nullptr, aFirst, aLast);
        return Play();
    };
    const tPlayType lTogether{pcHarmonic, poForw, poForw, false, naLegato};
    EXPECT_EQ(lPlay("C4/4~ C4~ C4~ C4", 1, 2), "60@0-183");
    EXPECT_EQ(lPlay("[C4 E4 G4]/4", 0, 1, lTogether), "60@0-100 64@0-100") << "a chord that is cut still ends";
    ExpectReport("StartNoteIndex:5 EndNoteIndex:1 out of range 0,2");
    EXPECT_EQ(lPlay("C4/4 D4", 5, -1), "62@0-92");
    ExpectReport("StartNoteIndex:1 EndNoteIndex:0 out of range");
    EXPECT_EQ(lPlay("C4/4 D4", 1, 0), "");

    StartAfresh();
    fPlayer.AddVoiceList(*MakePiece({"C4/2 D4 E4", "C3/2 D3 E3"}, tTimeSignatureIndex::ts2_4), 1, 1);
    EXPECT_EQ(Play(), "62@0-183 50@0-183");
    EXPECT_EQ(fMidi.BeatsText(), "0.1 0.2 end");

    // A bar of an instrument's voice, from either mode.
    const auto lBars = MakeVoice("C4/2 D4 E4", tTimeSignatureIndex::ts2_4);
    for (const bool lEventList : {false, true}) {
        fPlayer.SetUseEventList(lEventList);
        StartAfresh();
        fPlayer.PlayVoiceBarsOnly(*lBars, nullptr, 1, 2);
        fMidi.PlayToEnd();
        EXPECT_EQ(fMidi.Ports.Notes(), "62@0-183 64@200-383") << "event list " << lEventList;
    }
}

TEST_F(MidiPlayer, EachAudibleVoiceHasItsOwnSoundOnTheDefaultDevice)
{
    gMidiDevices->Output().SetUserChosenPitchDevice("A");
    gProfiles->SetSoundTransposition(2);
    fPlayer.SetDefaultMainProfile(tMainProfileID::ptStrings);
    const auto lPiece = MakePiece({"C4", "D4", "E4", "x"});
    (*lPiece)[1]->SetMute(true);
    (*lPiece)[2]->SetMidiProfile(tVoiceMidiProfile::vmpChords);
    (*lPiece)[2]->SetMidiAttackOffset(-20);
    (*lPiece)[3]->SetMidiProfile(tVoiceMidiProfile::vmpClap);
    fPlayer.AddVoiceList(*MakePiece({"C5"}));
    fPlayer.PlayVoiceList(*lPiece);

    const auto lOnA = [](tMidiData aMessage) { return testing::FieldsAre("A", 0, aMessage); };
    EXPECT_THAT(fMidi.Ports.Sent(), ElementsAre(lOnA({0x91, 62, 95}), lOnA({0x90, 66, 75}), lOnA({0x99, 39, 110})));
}

TEST_F(MidiPlayer, WithoutAnOutputNothingIsAdded)
{
    gMidiDevices->Output().SetPitchDevice(nullptr);
    ExpectReport("tMidiPlayer.AddVoice: MidiOut not assigned");
    fPlayer.AddVoiceList(*MakePiece({"C4"}));
    EXPECT_EQ(fPlayer.GetLongestTrackDuration(), 0);
    ExpectReport("tMidiPlayer.NoteOn: MidiOut not assigned");
    fPlayer.NoteOn(nullptr);
}

TEST_F(MidiPlayer, DirectNotesAndRestsLeaveThePlaybackAlone)
{
    fPlayer.AddVoiceList(*MakePiece({"C4"}));
    fPlayer.PlayBuffer(false);
    fPlayer.NoteOn(nullptr, tMainProfileID::ptClap);
    fPlayer.PlaySingleTone(ParseNote("r").get());
    fPlayer.NoteOn(ParseNote("r").get());
    TestClock().Advance(20);
    fPlayer.NoteOff(nullptr, tMainProfileID::ptClap);
    TestClock().Advance(30);
    fPlayer.PlaySingleChord(ParseNotes("E4/4 G4/2"));
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "60@0-50 39@0-20 64@50-150 67@50-150");
    EXPECT_EQ(fMidi.BeatsText(), "0.1") << "no pulses, so no abortion";
}

TEST_F(MidiPlayer, PlaysRecordedClapsAgainstTheBeat)
{
    const auto lAnswer = MakePiece<tVoiceListRhythm>({"x/2"}, tTimeSignatureIndex::ts2_4);
    const auto lPlayOnce = [&](int aFirstMs, int aCountInBars) {
        StartAfresh();
        lAnswer->ListOfClaps().clear();
        for (const auto& [lFrom, lTo] : {std::pair{aFirstMs, 50}, {100, 900}})
            lAnswer->ListOfClaps().emplace_back(lFrom, MillisecondsToTicks(lFrom, cTempo), 0).SetEndOffset(lTo, cTempo);
        fPlayer.AddLeadIn(lAnswer->TimeSignature(), aCountInBars, nullptr, -1);
        fPlayer.AddAnswerRhythm(*lAnswer);
        return Play(cPercussionChannel);
    };
    // The event list sounds the same, and the buffer's log is the one that stays.
    const auto lPlay = [&](int aFirstMs, int aCountInBars) {
        fPlayer.SetUseEventList(true);
        const QString lFromList = lPlayOnce(aFirstMs, aCountInBars);
        const QString lListBeats = fMidi.BeatsText();
        fPlayer.SetUseEventList(false);
        const QString lFromBuffer = lPlayOnce(aFirstMs, aCountInBars);
        EXPECT_EQ(lFromList, lFromBuffer) << "from the event list, first clap at " << aFirstMs;
        // Only the list counts the bars of a count-in back from the music.
        if (aCountInBars == 0) {
            EXPECT_EQ(lListBeats, fMidi.BeatsText());
        }
        return lFromBuffer;
    };
    gProfiles->ClapShort()->SetAttack(15);
    EXPECT_EQ(lPlay(0, 0), "39@0-50 39@100-200");
    EXPECT_EQ(fMidi.Ports.Sent().at(0).Message.GetVelocity(), 10);
    EXPECT_EQ(lPlay(20, 1), "39@220-250 39@300-400");
    EXPECT_EQ(lPlay(-20, 1), "39@180-250 39@300-400");
    EXPECT_EQ(lPlay(-200, 1), "39@0-250 39@300-400") << "the whole count-in is used up";
    EXPECT_EQ(lPlay(-20, 0), "39@0-70 39@120-220");
    EXPECT_EQ(fMidi.BeatTimeStamps.back() - fMidi.BeatTimeStamps.end()[-3], 200);
    EXPECT_EQ(fPlayer.DefaultMainProfile(), tMainProfileID::ptClap);
}

TEST_F(MidiPlayer, PlaysRecordedPitchesUpToTheEndOfTheQuestion)
{
    for (const bool lEventList : {false, true}) {
        SCOPED_TRACE(lEventList ? "from the event list" : "from the buffer");
        fPlayer.SetUseEventList(lEventList);
        StartAfresh();
        const auto lAnswer = MakePiece<tVoiceListPitch>({"C4"});
        lAnswer->SetReferenceTimeStamp(5000, cTempo);
        fPlayer.AddPitchMeasurements(*lAnswer);
        EXPECT_EQ(fPlayer.GetLongestTrackDuration(), 0);

        const int lStart = lAnswer->ReferenceTimeStamp();
        lAnswer->ListOfPitch() = {std::make_shared<tPitchItem>(60, lStart - 50, 150),
                                  std::make_shared<tPitchItem>(62, lStart + 200, 900)};
        fPlayer.AddPitchMeasurements(*lAnswer);
        EXPECT_EQ(Play(), "60@0-100 62@200-400");
        EXPECT_EQ(fMidi.BeatsText(), "0.1 0.2 0.3 0.4 end");

        // The detector also reports the moments in which nothing was sung; they keep their time.
        StartAfresh();
        lAnswer->ListOfPitch() = {
            std::make_shared<tPitchItem>(60, lStart, 100), std::make_shared<tPitchItem>(0, lStart + 100, 50),
            std::make_shared<tPitchItem>(-1, lStart + 150, 100), std::make_shared<tPitchItem>(62, lStart + 300, 50),
            std::make_shared<tPitchItem>(0, lStart + 350, 900)};
        fPlayer.AddPitchMeasurements(*lAnswer);
        EXPECT_EQ(Play(), "60@0-100 62@300-350");
        EXPECT_EQ(fPlayer.GetLongestTrackDuration(), 4 * cTicksPerQuarter);
    }
}

TEST_F(MidiPlayer, SeveralAdditionsToOnePlaybackSoundTheSameInBothModes)
{
    // Each step adds a voice, or a pause of two quarters between what comes before and after.
    const std::vector<std::vector<const char*>> lCases{{"C4/4 E4", "D4/4 G4"},
                                                       {"C4/4 E4", "", "D4/4 G4"},
                                                       {"C4/4 E4", "", "D4/4 G4", "", "F4/2"},
                                                       {"C4/4 E4 G4", "D4/4"}};
    for (const std::vector<const char*>& lSteps : lCases) {
        QStringList lHeard;
        for (const bool lEventList : {false, true}) {
            fPlayer.SetUseEventList(lEventList);
            StartAfresh();
            for (const char* lStep : lSteps) {
                if (*lStep)
                    fPlayer.AddSingleVoice(*MakeVoice(lStep));
                else
                    fPlayer.AddPauseToBuffer(2 * cTicksPerQuarter);
            }
            const QString lNotes = Play();
            // Only the numbers of the bars differ: the buffer counts each addition's bars from 0.
            lHeard << lNotes + " | " + QString::number(fMidi.BeatsText().count(' '));
        }
        EXPECT_EQ(lHeard[1], lHeard[0]) << lSteps.front() << " .. " << lSteps.back();
        qsizetype lNotes = 0;
        for (const char* lStep : lSteps)
            lNotes += *lStep ? QString(lStep).count(' ') + 1 : 0;
        EXPECT_EQ(static_cast<qsizetype>(fMidi.Ports.StruckTones().size()), lNotes) << "each note once";
    }
}

TEST_F(MidiPlayer, APauseAndTheSamplesGoStraightIntoTheBufferInEitherMode)
{
    const auto lPlayed = [&] {
        QStringList lHeard;
        for (const bool lEventList : {false, true}) {
            fPlayer.SetUseEventList(lEventList);
            StartAfresh();
            fPlayer.AddSingleVoice(*MakeVoice("C4/4 D4"));
            fPlayer.AddPauseToBuffer(2 * cTicksPerQuarter);
            const QString lNotes = Play();
            lHeard << lNotes + " | " + fMidi.BeatsText();
        }
        return lHeard;
    };
    const QStringList lPause = lPlayed();
    EXPECT_EQ(lPause[0], "60@0-92 62@100-192 | 0.1 0.2 0.3 0.4 0.0 0.0 end")
        << "a bar of beats, then two without a meter";
    EXPECT_EQ(lPause[1], lPause[0]);

    fPlayer.SetUseEventList(true);
    StartAfresh();
    fPlayer.PlayTestTones(*gProfiles->Strings(), -1, nvQuarter, true, true);
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Sent().at(0).Message, tMidiData(0xC1, 24, 0));
    StartAfresh();
    fPlayer.PlayTestDrums(*gProfiles->ClapShort(), 56, 37);
    fMidi.PlayToEnd();
    EXPECT_THAT(fMidi.Ports.StruckTones(), ElementsAre(56, 37, 37, 37, 39, 39, 39, 39));
}

TEST_F(MidiPlayer, PlaysTheSamplesOfTheSoundSettings)
{
    fPlayer.PlayTestTones(*gProfiles->Strings(), -1, nvQuarter, true, false);
    fPlayer.PlayTestTones(*gProfiles->Strings(), 67, nvHalf, false, true);
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Sent().at(0).Message, tMidiData(0xC1, 24, 0));
    EXPECT_EQ(fMidi.Ports.Notes(1), "60@0-100 67@100-300");

    StartAfresh();
    fPlayer.PlayTestDrums(*gProfiles->ClapShort(), 56, 37);
    fMidi.PlayToEnd();
    EXPECT_THAT(fMidi.Ports.StruckTones(), ElementsAre(56, 37, 37, 37, 39, 39, 39, 39));
    EXPECT_EQ(fMidi.Ports.Sent().back().TimeMs, 1429);

    StartAfresh();
    fPlayer.PlayTestChordProgression();
    fMidi.PlayToEnd();
    std::map<int, std::set<int>> lChords;
    for (const tSentMidi& lSent : fMidi.Ports.Sent()) {
        if (lSent.Message.IsNoteOn())
            lChords[lSent.TimeMs].insert(lSent.Message.GetNote() % 12);
    }
    EXPECT_EQ(lChords,
              (std::map<int, std::set<int>>{{0, {2, 5, 8, 0}}, {750, {7, 11, 2, 5, 8}}, {1500, {0, 4, 7, 11}}}));
}

TEST_F(MidiPlayer, ThePlayCursorRestartsTheEventListAnywhere)
{
    using enum tPlayCursorEventType;
    const auto lPiece = MakePiece({"C4/2 D4 E4"}, tTimeSignatureIndex::ts2_4);
    const auto lForget = [&] {
        fMidi.Ports.ClearSent();
        fMidi.Beats.clear();
    };
    fPlayer.SetUseEventList(true);
    fPlayer.SetPlayCursor({{}, 3360, petClick});
    EXPECT_EQ(fPlayer.PlayCursorAbsolutePosition(), -1);
    fPlayer.SetPlayCursorEnabled(true);
    fPlayer.AddLeadIn(lPiece->TimeSignature(), 0, nullptr, 72);
    fPlayer.AddVoiceList(*lPiece);
    fPlayer.PlayBuffer(true);
    TestClock().Advance(250);

    fPlayer.SetPlayCursor({{}, 5040, petClick});
    fPlayer.PlaySingleTone(ParseNote("G4/2").get());
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "72@0-200 60@200-250 67@250-450 64@350-533");
    EXPECT_EQ(fMidi.BeatsText(), "-1.1 -1.2 0.1 1.2 2.1 2.2 end");

    lForget();
    fPlayer.SetPlayCursor({{}, 6720, petRewind});
    EXPECT_FALSE(fPlayer.IsPlaying());
    fPlayer.SetPlayCursorPlay(true);
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "64@0-183");

    // A repetition starts at the cursor also when nothing plays.
    lForget();
    fPlayer.SetPlayCursor({{}, 3360, petRepeat});
    EXPECT_TRUE(fPlayer.IsPlaying());
    fMidi.PlayToEnd();
    EXPECT_THAT(fMidi.Ports.StruckTones(), ElementsAre(62, 64));

    // The lead-in is heard again for the tonic tones alone, and only the event list knows where it begins.
    lForget();
    fPlayer.SetPlayLeadIn({.FirstTone = true, .CountIn = true});
    EXPECT_FALSE(fPlayer.IsPlaying());
    fPlayer.SetPlayLeadIn({.TonicTones = true});
    fMidi.PlayToEnd();
    EXPECT_THAT(fMidi.Ports.StruckTones(), ElementsAre(72, 60, 62, 64));
    EXPECT_EQ(fMidi.BeatsText(), "-1.1 -1.2 0.1 0.2 1.1 1.2 2.1 2.2 end");
    fPlayer.SetUseEventList(false);
    ExpectReport("tMidiPlayer.PlayLeadIn: UseEventList only implemented");
    fPlayer.SetPlayLeadIn({.TonicTones = true});
    EXPECT_FALSE(fPlayer.IsPlaying());
}

TEST_F(MidiPlayer, ATonePlayedOverTheMusicDoesNotEndTheNextOneOfItsPitch)
{
    fPlayer.SetUseEventList(true);
    fPlayer.SetPlayCursorEnabled(true);
    fPlayer.AddVoiceList(*MakePiece({"C4/1"}));
    fPlayer.PlayBuffer(true);
    TestClock().Advance(100);
    fPlayer.PlaySingleTone(ParseNote("G4/2").get());
    TestClock().Advance(50);
    fPlayer.SetPlayCursorPlay(false);
    fMidi.Ports.ClearSent();
    fPlayer.PlaySingleTone(ParseNote("G4/1").get());
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "67@0-400");

    // Nor does it cut the music when that is started again at the cursor.
    StartAfresh();
    fPlayer.AddVoiceList(*MakePiece({"G4/4"}));
    fPlayer.PlayBuffer(true);
    TestClock().Advance(50);
    fPlayer.PlaySingleTone(ParseNote("G4/1").get());
    TestClock().Advance(360);
    EXPECT_FALSE(fPlayer.IsPlaying());
    fMidi.Ports.ClearSent();
    fPlayer.SetPlayCursorPlay(true);
    fMidi.PlayToEnd();
    EXPECT_EQ(fMidi.Ports.Notes(), "67@0-92");
}

}  // namespace
