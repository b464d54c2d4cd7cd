#include "answers/inputs/inst_midi_input.h"

#include "library/tones/predefined_tones.h"
#include "music/lists/voice_list_edit.h"
#include "sound/midi/midi_devices.h"

#include <bitset>

using enum tInstEvent;
using enum tMidiMode;

namespace {

/// Ascending.
std::vector<int> HeldKeys()
{
    return gMidiDevices ? gMidiDevices->Input().MidiNotesOn() : std::vector<int>();
}

/// A point for each tone of the chord that is held, counted from the lowest key, and one more when that is all keys.
int ScoreOf(tChordQuality aQuality, const std::vector<int>& aKeys)
{
    std::bitset<cSemitonesPerOctave> lIntervals;
    for (const int lKey : aKeys)
        lIntervals.set(PitchClass(lKey - aKeys.front()));
    const tChordDefinitionStatic lChord = tPredefinedTones::Chord(tPredefinedTones::ChordQualityToChordID(aQuality));
    const auto lMatches = std::ranges::count_if(lChord.UsedTones(), [&](const tBasicNote& aTone) {
        return lIntervals.test(PitchClass(aTone.Tone - lChord.Tones.front().Tone));
    });
    return static_cast<int>(lMatches) + (lMatches == std::ssize(aKeys) ? 1 : 0);
}

/// The first of the best, provided that more than its root is held.
tChordQuality BestQuality(tChordQualitySet aQualities, const std::vector<int>& aKeys)
{
    tChordQuality lBest = tChordQuality::cqNone;
    int lBestScore = 1;
    for (const tChordQuality lQuality : aQualities) {
        if (const int lScore = ScoreOf(lQuality, aKeys); lScore > lBestScore) {
            lBest = lQuality;
            lBestScore = lScore;
        }
    }
    return lBest;
}

}  // namespace

tMidiMode tInstMidiInput::GetMidiMode() const
{
    if (InstrumentManager())
        return InstrumentManager()->MidiMode();
    WarnInternal("tInstMidiInput.GetMidiMode: InstrumentManager not assigned");
    return mmNone;
}

void tInstMidiInput::MidiInData(tMidiData aMidiMessage)
{
    const tMidiMode lMode = Enabled() ? GetMidiMode() : mmNone;
    if (lMode == mmNone || !aMidiMessage.IsNote())
        return;
    const bool lIsPress = aMidiMessage.IsNoteOn() && aMidiMessage.GetVelocity() > 0;
    const int lHeldCount = static_cast<int>(HeldKeys().size());

    if (fOneNoteInput && (lMode == mmMelody || lMode == mmChordScale)) {
        DoToneEvent(lIsPress ? tToneEventKind::tekStart : tToneEventKind::tekRelease, aMidiMessage.GetNote());
    } else if (lMode == mmChordProg && lIsPress) {
        SetChordQuality();
    } else if (lMode != mmChordProg || lHeldCount == 0) {
        PostInstEvent(lIsPress ? ieMidiNoteOn : ieMidiNoteOff,
                      tMidiInputInfo(lIsPress, aMidiMessage.GetNote(), aMidiMessage.GetVelocity(), lHeldCount));
    }
}

void tInstMidiInput::Test(bool aNoteOn, bool aMultipleNotes)
{
    fOneNoteInput = true;
    const bool lIsPress = aNoteOn || aMultipleNotes;
    if (gMidiDevices) {
        tMidiInList& lInput = gMidiDevices->Input();
        lInput.ClearNotesOn();
        if (lIsPress)
            for (const int lInterval : aMultipleNotes ? std::vector{0, 3, 6, 10} : std::vector{0})
                lInput.AddNotesOn(cMiddleC + lInterval);
    }
    MidiInData({lIsPress ? tMidiCommand::mcNoteOn : tMidiCommand::mcNoteOff, 0, cMiddleC, cMidiValueCount - 1});
}

void tInstMidiInput::DoToneEvent(tToneEventKind aKind, int aTone)
{
    tInstExternal::DoToneEvent(aKind, aTone);
    const std::vector<int> lKeys = HeldKeys();
    if (aKind != tToneEventKind::tekRelease) {
        SetHoverMidiTone(aTone);
        if (lKeys.size() == 1)
            PostInstEvent(ieMouseDown, InstrumentsHoverTone());
    } else if (lKeys.empty()) {
        SetHoverMidiTone(cNoTone);
        PostInstEvent(ieMouseUp);
    } else if (!std::ranges::binary_search(lKeys, GetHoverMidiTone())) {
        SetHoverMidiTone(lKeys.back());
    }
}

void tInstMidiInput::TimeLimitReached()
{
    if (!HeldKeys().empty())
        PostInstEvent(ieMouseUp);
}

tChordQualitySet tInstMidiInput::GetChordQualitySet() const
{
    if (GetChordProgVoiceList())
        return GetChordProgVoiceList()->ChordQualitySet();
    WarnInternal("tInstMidiInput.GetChordQualitySet: GetChordProgVoicelist not assigned");
    return {};
}

void tInstMidiInput::SetChordQuality()
{
    Guarded("tInstMidiInput.SetChordQuality", [this] {
        const std::vector<int> lKeys = HeldKeys();
        if (lKeys.empty())
            return;
        const tChordQualitySet lQualities = lKeys.size() > 1 ? GetChordQualitySet() : tChordQualitySet();
        PostInstEvent(ieChordQualityUpdate, tChordQualityInfo{lKeys.front(), BestQuality(lQualities, lKeys)});
    });
}
