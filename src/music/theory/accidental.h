#pragma once

#include "foundation/enums.h"

#include <cstdint>
#include <optional>

/// How a tone is spelled: its white key minus its sounding tone. So a sharp is negative and a flat positive.
enum class tAccidentalCode : std::int8_t {
    acDoubleSharp = -2,
    acSharp = -1,
    acNone = 0,
    acFlat = 1,
    acDoubleFlat = 2,
    acNatural = 10  ///< a natural sign that is drawn or chosen; never part of a tone's own spelling
};

/// An accidental as it is read aloud, where a sharp is positive.
enum class tAccidentalSign : std::int8_t { asFlat = -1, asNatural = 0, asSharp = 1 };

/// The white key minus the sounding tone: -2 to 2.
constexpr int NotationOffset(tAccidentalCode aCode)
{
    return aCode == tAccidentalCode::acNatural ? 0 : Ord(aCode);
}

/// The white key on which a tone with this accidental is written.
constexpr int NotationTone(int aTone, tAccidentalCode aCode)
{
    return aTone + NotationOffset(aCode);
}

/// The code for "white key minus sounding tone"; none beyond a double accidental. Also checks stored spellings.
constexpr std::optional<tAccidentalCode> AccidentalFromOffset(int aOffset)
{
    if (aOffset < Ord(tAccidentalCode::acDoubleSharp) || aOffset > Ord(tAccidentalCode::acDoubleFlat))
        return std::nullopt;
    return static_cast<tAccidentalCode>(aOffset);
}

enum class tAccidentalUse : std::uint8_t {
    auAbsolute,  ///< the spelling of a note
    auCursor,    ///< the tool chosen for the next note; `acNone` lets the key decide
    auDrawn      ///< the sign printed before a note
};

/// An accidental code with the rules of its use.
class tAccidental {
public:
    constexpr explicit tAccidental(tAccidentalUse aUse = tAccidentalUse::auAbsolute,
                                   tAccidentalCode aCode = tAccidentalCode::acNone)
        : fUse(aUse)
    {
        SetValueDirect(aCode);
    }

    constexpr tAccidentalUse Use() const { return fUse; }
    constexpr tAccidentalCode Code() const { return fName; }
    /// Stores a code. An absolute accidental takes `acNatural` as `acNone`.
    constexpr void SetValueDirect(tAccidentalCode aCode)
    {
        const bool lPlain = fUse == tAccidentalUse::auAbsolute && aCode == tAccidentalCode::acNatural;
        fName = lPlain ? tAccidentalCode::acNone : aCode;
    }
    /// Takes the other's code and keeps the own use.
    constexpr void Assign(const tAccidental& aOther) { SetValueDirect(aOther.fName); }

    /// The code as a number, but for a cursor with the sign turned: there a sharp is +1. A natural is always 10.
    int Value() const;
    /// The inverse of `Value`. Numbers beyond a double accidental are clamped.
    void SetValue(int aValue);
    /// Turns a double accidental into a single one, and a single one into none.
    void Diminish();

    /// Whether a natural is drawn before the sign, to cancel a double or opposite accidental.
    constexpr bool DrawExtraNatural() const { return fDrawExtraNatural; }
    /// Only a drawn accidental can have one.
    constexpr void SetDrawExtraNatural(bool aDraw) { fDrawExtraNatural = aDraw && fUse == tAccidentalUse::auDrawn; }

    constexpr bool operator==(const tAccidental&) const = default;

private:
    tAccidentalUse fUse;
    tAccidentalCode fName = tAccidentalCode::acNone;
    bool fDrawExtraNatural = false;
};
