#pragma once

#include "foundation/diagnostics.h"

#include <cstdint>

/// A MIDI message that works a button of the exercise screen from afar.
///
/// The kernel encodes incoming messages in the same layout, in order to match them.
struct tMidiRemoteMessage {
    // The types.
    static constexpr int cNote = 0;
    static constexpr int cController = 1;
    static constexpr int cProgramChange = 2;

    std::uint32_t Data = 0;

    constexpr int Channel() const { return Get(cChannelBits); }
    constexpr void SetChannel(int aChannel) { Set(cChannelBits, aChannel); }
    constexpr bool AnyChannel() const { return Get(cAnyChannelBit) != 0; }
    constexpr void SetAnyChannel(bool aAny) { Set(cAnyChannelBit, aAny); }
    constexpr bool Enabled() const { return Get(cEnabledBit) != 0; }
    constexpr void SetEnabled(bool aEnabled) { Set(cEnabledBit, aEnabled); }
    /// Of an incoming message: it is a note on, a controller switched on or a program change.
    constexpr bool IsPress() const { return Get(cPressBit) != 0; }
    constexpr int Type() const { return Get(cTypeBits); }
    /// An unknown type gives a warning, and a note.
    void SetType(int aType)
    {
        if (aType < cNote || aType > cProgramChange) {
            WarnInternal("tMidiRemoteMessage.SetType: out of range aValue:%s", OSFormat("%.6x", aType));
            aType = cNote;
        }
        Set(cTypeBits, aType);
    }
    /// The note, the controller or the program.
    constexpr int Number() const { return Get(cNumberBits); }
    constexpr void SetNumber(int aNumber) { Set(cNumberBits, aNumber); }

    constexpr bool operator==(const tMidiRemoteMessage&) const = default;

private:
    static constexpr std::uint32_t cChannelBits = 0x00'000F;
    static constexpr std::uint32_t cAnyChannelBit = 0x00'0010;
    static constexpr std::uint32_t cEnabledBit = 0x00'0020;
    static constexpr std::uint32_t cPressBit = 0x00'0200;
    static constexpr std::uint32_t cTypeBits = 0x00'F000;
    static constexpr std::uint32_t cNumberBits = 0xFF'0000;

    constexpr int Get(std::uint32_t aMask) const { return static_cast<int>((Data & aMask) >> std::countr_zero(aMask)); }
    constexpr void Set(std::uint32_t aMask, int aValue)
    {
        Data = (Data & ~aMask) | (static_cast<std::uint32_t>(aValue) << std::countr_zero(aMask) & aMask);
    }
};
