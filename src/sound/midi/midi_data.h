#pragma once

#include <QString>

#include <cstdint>

inline constexpr int cMidiChannelCount = 16;
/// A data byte has seven bits: there are this many notes, controllers and programs.
inline constexpr int cMidiValueCount = 128;

enum class tMidiDataType : std::uint8_t { mtNoteOn, mtNoteOff, mtControlChange, mtProgramChange, mtOther };

/// The high half of a status byte.
enum class tMidiCommand : std::uint8_t {
    mcNoteOff = 0x80,
    mcNoteOn = 0x90,
    mcKeyPressure = 0xA0,
    mcControlChange = 0xB0,
    mcProgramChange = 0xC0,
    mcChannelPressure = 0xD0,
    mcPitchBend = 0xE0
};

/// A short MIDI message in one word: the status in bits 0-7, the data bytes in bits 8-15 and 16-23.
class tMidiData {
public:
    constexpr tMidiData() = default;
    constexpr explicit tMidiData(std::uint32_t aWord) : fWord(aWord & 0xFF'FFFF) {}
    constexpr tMidiData(int aStatus, int aData1, int aData2)
        : fWord((aStatus & 0xFF) | (aData1 & 0xFF) << 8 | (aData2 & 0xFF) << 16)
    {
    }
    constexpr tMidiData(tMidiCommand aCommand, int aChannel, int aData1, int aData2 = 0)
        : tMidiData(static_cast<int>(aCommand) + aChannel, aData1, aData2)
    {
    }
    /// `mtOther` is reported, and then only the channel stands in the status.
    static tMidiData Make(tMidiDataType aType, int aChannel, int aData1, int aData2);
    /// The status on channel 0. `mtOther` is reported and gives 0.
    static int TypeToValue(tMidiDataType aDataType);

    constexpr std::uint32_t Word() const { return fWord; }
    constexpr int Status() const { return static_cast<int>(fWord & 0xFF); }
    constexpr int Data1() const { return static_cast<int>(fWord >> 8 & 0x7F); }
    constexpr int Data2() const { return static_cast<int>(fWord >> 16 & 0x7F); }
    constexpr tMidiCommand Command() const { return static_cast<tMidiCommand>(fWord & 0xF0); }
    /// Counted from 0.
    constexpr int GetChannel() const { return Status() & 0x0F; }

    tMidiDataType GetDataType() const;
    /// Keeps the channel and the data.
    void SetDataType(tMidiDataType aDataType);
    constexpr bool IsNoteOn() const { return Command() == tMidiCommand::mcNoteOn; }
    constexpr bool IsNote() const { return IsNoteOn() || Command() == tMidiCommand::mcNoteOff; }

    // Asking the wrong kind of message is reported; `GetController` then throws.
    int GetNote() const;
    int GetVelocity() const;
    int GetController() const;
    int GetControllerValue() const;
    int GetProgram() const;
    /// Throws for a note outside 0 to 127.
    void SetNote(int aNote);

    /// "CH 1 NOTE ON 60 100". Channels, controllers and programs count from 1 here.
    QString AsString() const;

    constexpr bool operator==(const tMidiData&) const = default;

private:
    void WarnUnless(bool aIsRightKind, const char* aComplaint) const;
    QString AsHex() const;

    std::uint32_t fWord = 0;
};
