#include "library/musicxml/internal/part_reader.h"

#include "foundation/numeric.h"
#include "library/musicxml/internal/durations.h"
#include "library/musicxml/internal/xml_values.h"
#include "music/music_defs.h"

#include <map>
#include <string_view>

namespace {

constexpr int cMostStaves = 16;
constexpr int cLongestMeasure = 4096 * cTicksPerQuarter;
constexpr int cLowestTone = 12;
constexpr double cFastestTempo = 2000;

/// The elements and playback attributes that a score cannot hold, with the names under which the user hears of them.
const char* UnsupportedName(std::string_view aElement)
{
    static const std::map<std::string_view, const char*> cNames{
        {"arpeggiate", "Arpeggios"},
        {"articulations", "Articulations"},
        {"beat-repeat", "Repeats"},
        {"coda", "Jumps (D.C., D.S., coda)"},
        {"cue", "Cue notes"},
        {"dacapo", "Jumps (D.C., D.S., coda)"},
        {"dalsegno", "Jumps (D.C., D.S., coda)"},
        {"dynamics", "Dynamics"},
        {"ending", "Repeats"},
        {"fermata", "Fermatas"},
        {"figured-bass", "Figured bass"},
        {"glissando", "Glissandos"},
        {"grace", "Grace notes"},
        {"key-step", "Non-traditional key signatures"},
        {"lyric", "Lyrics"},
        {"measure-repeat", "Repeats"},
        {"ornaments", "Ornaments"},
        {"pedal", "Pedal marks"},
        {"repeat", "Repeats"},
        {"segno", "Jumps (D.C., D.S., coda)"},
        {"slide", "Glissandos"},
        {"slur", "Slurs"},
        {"tocoda", "Jumps (D.C., D.S., coda)"},
        {"wedge", "Dynamics"},
    };
    const auto lName = cNames.find(aElement);
    return lName == cNames.end() ? nullptr : lName->second;
}

int ModeStep(const QString& aMode)
{
    static const std::map<QString, int> cSteps{{"dorian", 1}, {"phrygian", 2}, {"lydian", 3}, {"mixolydian", 4},
                                               {"minor", 5},  {"aeolian", 5},  {"locrian", 6}};
    const auto lStep = cSteps.find(aMode);
    return lStep == cSteps.end() ? 0 : lStep->second;
}

tXmlClef ClefKind(pugi::xml_node aClef)
{
    const QString lSign = ChildText(aClef, "sign");
    if (lSign == "F")
        return tXmlClef::Bass;
    if (lSign == "C")
        return tXmlClef::Alto;
    if (lSign == "percussion")
        return tXmlClef::Percussion;
    const bool lSoundsLower = lSign == "TAB" || ChildInteger(aClef, "clef-octave-change", -3, 3).value_or(0) < 0;
    return lSoundsLower ? tXmlClef::TrebleOctaveDown : tXmlClef::Treble;
}

/// A tie is written for playback, for print, or for both.
bool HasTie(pugi::xml_node aNote, const char* aType)
{
    const auto lIsPrinted = [&](pugi::xml_node aNotations) -> bool {
        return aNotations.find_child_by_attribute("tied", "type", aType);
    };
    const auto lNotations = aNote.children("notations");
    return aNote.find_child_by_attribute("tie", "type", aType)
           || std::any_of(lNotations.begin(), lNotations.end(), lIsPrinted);
}

std::optional<double> MetronomeTempo(pugi::xml_node aMetronome)
{
    const auto lBeat = WrittenTicks(aMetronome.child_value("beat-unit"), aMetronome.child("beat-unit-dot") ? 1 : 0);
    bool lIsNumber = false;  // It may be a text such as "c. 60-70".
    const double lPerMinute = ChildText(aMetronome, "per-minute").toDouble(&lIsNumber);
    if (!lBeat || !lIsNumber)
        return std::nullopt;
    return lPerMinute * *lBeat / cTicksPerQuarter;
}

}  // namespace

tXmlPart tXmlPartReader::Read(pugi::xml_node aPart, int aMeasureCount)
{
    for (const pugi::xml_node lMeasure : aPart.children("measure")) {
        if (std::ssize(fPart.Measures) == aMeasureCount)
            break;
        ReadMeasure(lMeasure);
    }
    return std::move(fPart);
}

void tXmlPartReader::ReadMeasure(pugi::xml_node aMeasure)
{
    fPart.Measures.push_back({.Implicit = aMeasure.attribute("implicit").as_bool()});
    fPosition = fLastNoteStart = 0;
    NameUnsupportedChildren(aMeasure);
    for (const pugi::xml_node lElement : aMeasure.children()) {
        const std::string_view lName = lElement.name();
        if (lName == "note")
            ReadNote(lElement);
        else if (lName == "backup")
            MoveTo(std::max(0, SnapPosition(fPosition - DurationTicks(lElement, fDivisions))));
        else if (lName == "forward")
            MoveTo(SnapPosition(fPosition + DurationTicks(lElement, fDivisions)));
        else if (lName == "attributes")
            ReadAttributes(lElement);
        else if (lName == "harmony")
            ReadChordSymbol(lElement);
        else if (lName == "direction")
            ReadDirection(lElement);
        else if (lName == "sound")
            ReadSound(lElement);
        else if (lName == "barline")
            NameUnsupportedChildren(lElement);
    }
}

void tXmlPartReader::ReadAttributes(pugi::xml_node aAttributes)
{
    fDivisions = ChildDecimal(aAttributes, "divisions", 0.001, 1e9).value_or(fDivisions);
    if (const pugi::xml_node lTranspose = aAttributes.child("transpose"))
        fTransposition = tXmlTransposition::Read(lTranspose);
    for (const pugi::xml_node lKey : aAttributes.children("key"))
        ReadKey(lKey);
    for (const pugi::xml_node lClef : aAttributes.children("clef"))
        ReadClef(lClef);
    NameUnsupportedChildren(aAttributes.child("measure-style"));
}

void tXmlPartReader::ReadKey(pugi::xml_node aKey)
{
    NameUnsupportedChildren(aKey);
    const int lSharps = ChildInteger(aKey, "fifths", -14, 14).value_or(0);
    const tXmlKey lKey = fTransposition.Apply(tXmlKey{lSharps, ModeStep(ChildText(aKey, "mode"))});
    // A key with a number is that staff's alone, where the score has one key for all its staves
    const pugi::xml_attribute lStaff = aKey.attribute("number");
    const bool lFirstOfItsStaff = lStaff && fStavesWithKey.insert(lStaff.as_int()).second;
    if (!fPart.Key) {
        fPart.Key = lKey;
        return;
    }
    if (lKey.Sharps == fPart.Key->Sharps && (!aKey.child("mode") || lKey == fPart.Key))
        return;
    fScore.LeaveOut(lFirstOfItsStaff ? "Different keys on the staves of a part" : "Key changes");
}

void tXmlPartReader::ReadClef(pugi::xml_node aClef)
{
    auto& lClef = ClefOf(aClef.attribute("number").as_int(1) - 1);
    const tXmlClef lNew = ClefKind(aClef);
    if (!lClef) {
        lClef = lNew;
        return;
    }
    // The staff's notes are read as its first clef has them: a change between pitches and percussion would lose them
    if ((*lClef == tXmlClef::Percussion) != (lNew == tXmlClef::Percussion))
        RejectUnsupported("Clef changes between percussion and pitches");
    if (*lClef != lNew)
        fScore.LeaveOut("Clef changes");
}

void tXmlPartReader::ReadNote(pugi::xml_node aNote)
{
    NameUnsupportedChildren(aNote);
    if (aNote.child("grace"))
        return;
    for (const pugi::xml_node lNotations : aNote.children("notations"))
        NameUnsupportedChildren(lNotations);

    const pugi::xml_node lRest = aNote.child("rest");
    const bool lJoinsChord = aNote.child("chord");
    tXmlEvent lEvent{.Start = lJoinsChord ? fLastNoteStart : fPosition, .Voice = ChildText(aNote, "voice")};
    if (aNote.child("cue") || lRest.attribute("measure").as_bool()) {
        // Silence; and a bar's rest says nothing of the bar's length, since pickup bars get one too.
        if (!lJoinsChord)
            fPosition = std::min(SnapPosition(fPosition + DurationTicks(aNote, fDivisions)), cLongestMeasure);
        if (!lRest || fScore.Meter.Beats == 0)
            MoveTo(fPosition);
        return;
    }
    lEvent.Length = NoteLength(aNote, fDivisions, lEvent.Start);
    lEvent.Staff = ChildInteger(aNote, "staff", 1, cMostStaves).value_or(1) - 1;
    lEvent.Unpitched = ClefOf(lEvent.Staff) == tXmlClef::Percussion || aNote.child("unpitched");
    if (!lJoinsChord) {
        fLastNoteStart = lEvent.Start;
        MoveTo(lEvent.End());
    }
    Measure().Length = std::max(Measure().Length, lEvent.End());

    auto& lEvents = Measure().Events;
    if (lRest) {
        if (aNote.attribute("print-object").as_bool(true))
            lEvents.push_back(lEvent);
        return;
    }
    const tXmlTone lTone = ReadTone(aNote, lEvent.Unpitched);
    // A chord's note of another length is in truth another voice.
    const auto lFits = [&](const tXmlEvent& aChord) {
        return !aChord.IsRest() && aChord.Start == lEvent.Start && aChord.Length == lEvent.Length
               && aChord.Unpitched == lEvent.Unpitched;
    };
    if (lJoinsChord && lEvent.Voice.isEmpty() && !lEvents.empty())
        lEvent.Voice = lEvents.back().Voice;
    if (!lJoinsChord || lEvents.empty() || !lFits(lEvents.back()))
        lEvents.push_back(lEvent);
    AddToChord(lEvents.back(), lTone);
}

tXmlTone tXmlPartReader::ReadTone(pugi::xml_node aNote, bool aUnpitched)
{
    tXmlTone lTone{.StartsTie = HasTie(aNote, "start"), .EndsTie = HasTie(aNote, "stop")};
    if (aUnpitched)
        return lTone;
    if (!aNote.child("pitch"))
        RejectInvalid("A <note> has neither a pitch nor a rest");
    lTone.Pitch = fTransposition.Apply(ReadPitch(aNote.child("pitch")));
    const auto [lLow, lHigh] = std::minmax({lTone.Pitch.Tone(), lTone.Pitch.WhiteKey});
    if (lLow < cLowestTone || lHigh > cHighestMidiTone)
        RejectUnsupported("Notes outside the MIDI range");
    return lTone;
}

void tXmlPartReader::AddToChord(tXmlEvent& aChord, const tXmlTone& aTone)
{
    const auto lToneOf = [](const tXmlTone& aOther) { return aOther.Pitch.Tone(); };
    const auto lPlace = std::ranges::lower_bound(aChord.Tones, lToneOf(aTone), {}, lToneOf);
    if (lPlace == aChord.Tones.end() || lToneOf(*lPlace) != lToneOf(aTone))
        aChord.Tones.insert(lPlace, aTone);
    else if (aChord.Unpitched)
        fScore.LeaveOut("Simultaneous percussion notes");
}

void tXmlPartReader::ReadChordSymbol(pugi::xml_node aHarmony)
{
    auto lHarmony = ReadHarmony(aHarmony, fTransposition);
    if (!lHarmony) {
        fScore.LeaveOut("Functional harmony symbols");
        return;
    }
    const double lReach = fDivisions * cLongestMeasure / cTicksPerQuarter;
    const double lOffset =
        ChildDecimal(aHarmony, "offset", -lReach, lReach).value_or(0) * cTicksPerQuarter / fDivisions;
    // Offsets are often nudged by hand, and chord symbols do not form tuplets.
    constexpr int cGrid = 2 * cTicksPer32nd;
    lHarmony->Start = std::max(0, Round((fPosition + lOffset) / cGrid) * cGrid);
    Measure().Harmonies.push_back(*lHarmony);
}

void tXmlPartReader::ReadDirection(pugi::xml_node aDirection)
{
    const pugi::xml_node lSound = aDirection.child("sound");
    for (const pugi::xml_node lType : aDirection.children("direction-type")) {
        NameUnsupportedChildren(lType);
        if (const auto lTempo = MetronomeTempo(lType.child("metronome")); lTempo && !lSound.attribute("tempo"))
            SetTempo(*lTempo);
    }
    ReadSound(lSound);
}

void tXmlPartReader::ReadSound(pugi::xml_node aSound)
{
    SetTempo(QString(aSound.attribute("tempo").value()).toDouble());
    for (const char* lJump : {"dacapo", "dalsegno", "tocoda"})
        if (aSound.attribute(lJump))
            fScore.LeaveOut(UnsupportedName(lJump));
    if (const pugi::xml_node lSwing = aSound.child("swing"); ChildText(lSwing, "first") != ChildText(lSwing, "second"))
        (ChildText(lSwing, "swing-type") == "16th" ? fScore.Swing16th : fScore.Swing8th) = true;
}

void tXmlPartReader::NameUnsupportedChildren(pugi::xml_node aParent)
{
    for (const pugi::xml_node lChild : aParent.children())
        if (const char* lName = UnsupportedName(lChild.name()))
            fScore.LeaveOut(lName);
}

void tXmlPartReader::SetTempo(double aQuartersPerMinute)
{
    if (!(aQuartersPerMinute >= 1 && aQuartersPerMinute <= cFastestTempo))
        return;
    if (!fScore.QuartersPerMinute)
        fScore.QuartersPerMinute = aQuartersPerMinute;
    else if (Round(*fScore.QuartersPerMinute) != Round(aQuartersPerMinute))
        fScore.LeaveOut("Tempo changes");
}

void tXmlPartReader::MoveTo(int aPosition)
{
    if (aPosition > cLongestMeasure)
        RejectUnsupported("Overlong measures");
    fPosition = aPosition;
    Measure().Length = std::max(Measure().Length, aPosition);
}

std::optional<tXmlClef>& tXmlPartReader::ClefOf(int aStaff)
{
    if (aStaff < 0 || aStaff >= cMostStaves)
        RejectInvalid("Invalid staff number");
    if (aStaff >= std::ssize(fPart.Clefs))
        fPart.Clefs.resize(aStaff + 1);
    return fPart.Clefs[aStaff];
}
