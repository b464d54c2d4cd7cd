#pragma once

/// A key press, by key code or by character. The screens decide what the numbers stand for.
struct tKeyboardShortCut {
    void SetValues(int aKey, int aKeyChar, int aShift) { *this = {aKey, aKeyChar, aShift}; }
    void Clear() { *this = {}; }
    bool IsSet() const { return Key != 0 || KeyChar != 0; }
    /// The same modifiers, and the same key code or the same character.
    bool IsSame(const tKeyboardShortCut& aOther) const
    {
        return Shift == aOther.Shift
               && ((Key != 0 && Key == aOther.Key) || (KeyChar != 0 && KeyChar == aOther.KeyChar));
    }

    int Key = 0;
    int KeyChar = 0;
    int Shift = 0;  ///< the modifier keys, as bits
};

/// A key press on its way through the instruments; the first that uses it sets IsHandled.
struct tHandledKeyboardShortCut : tKeyboardShortCut {
    bool IsHandled = false;
};
