#pragma once

// What a MusicXML document says, as plain data: lengths are in ticks and pitches are the sounding ones.

#include <QString>
#include <QStringList>

#include <bitset>
#include <optional>
#include <vector>

struct tXmlPitch {
    int WhiteKey = 0;  ///< MIDI tone of the letter name.
    int Alter = 0;     ///< Semitones above the white key.

    int Tone() const { return WhiteKey + Alter; }
};

struct tXmlTone {
    tXmlPitch Pitch;
    bool StartsTie = false;
    bool EndsTie = false;
};

/// A note, a block chord or a rest.
struct tXmlEvent {
    int Start = 0;
    int Length = 0;
    int Staff = 0;  ///< Counted from 0 within the part.
    QString Voice;
    bool Unpitched = false;
    std::vector<tXmlTone> Tones;  ///< Rising; empty for a rest.

    int End() const { return Start + Length; }
    bool IsRest() const { return Tones.empty(); }
};

/// Bit n stands for the pitch class n semitones above a chord's root.
using tPitchClassSet = std::bitset<12>;

struct tXmlHarmony {
    int Start = 0;
    std::optional<tXmlPitch> Root;  ///< None for "no chord".
    std::optional<tXmlPitch> Bass;
    tPitchClassSet PitchClasses;
    QString Kind;
};

/// The positions in a measure count from its own start.
struct tXmlMeasure {
    int Length = 0;  ///< How far the contents reach; 0 when it is empty or holds just a bar's rest.
    bool Implicit = false;
    std::vector<tXmlEvent> Events;
    std::vector<tXmlHarmony> Harmonies;
};

enum class tXmlClef { Treble, TrebleOctaveDown, Bass, Alto, Percussion };

struct tXmlKey {
    int Sharps = 0;
    int ModeStep = 0;  ///< The white key on which the mode starts: 0 major, 5 minor.

    bool operator==(const tXmlKey&) const = default;
};

struct tXmlMeter {
    int Beats = 0;  ///< 0 for music without a meter.
    int BeatUnit = 0;

    bool operator==(const tXmlMeter&) const = default;
};

struct tXmlPart {
    std::vector<std::optional<tXmlClef>> Clefs;  ///< The first clef of each staff.
    std::optional<tXmlKey> Key;
    std::vector<tXmlMeasure> Measures;
};

struct tXmlScore {
    QString Title;
    QString Composer;
    std::optional<double> QuartersPerMinute;
    tXmlMeter Meter;
    bool Swing8th = false;
    bool Swing16th = false;
    bool EndsAtMeterChange = false;
    std::vector<tXmlPart> Parts;
    QStringList LeftOut;  ///< What a score cannot hold, each thing named once.

    void LeaveOut(const QString& aName)
    {
        if (!LeftOut.contains(aName))
            LeftOut.append(aName);
    }
};
