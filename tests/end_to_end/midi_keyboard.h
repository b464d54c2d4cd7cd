#pragma once

#include <QString>

#include <memory>

/// A MIDI keyboard on the JACK server that the test runs with (scripts/with-sound-servers): a client with one MIDI
/// output port, whose keys the test presses. The program finds it among its MIDI inputs as it would find a keyboard
/// plugged in.
class tMidiKeyboard {
public:
    /// Without a JACK server the keyboard is not Open().
    explicit tMidiKeyboard(const QString& aName);
    ~tMidiKeyboard();
    tMidiKeyboard(const tMidiKeyboard&) = delete;
    tMidiKeyboard& operator=(const tMidiKeyboard&) = delete;

    bool Open() const;
    /// Whether another client listens to the keyboard.
    bool Connected() const;
    void Press(int aNote, int aVelocity = 100);
    void Release(int aNote);

private:
    struct tJack;
    std::unique_ptr<tJack> fJack;
};
