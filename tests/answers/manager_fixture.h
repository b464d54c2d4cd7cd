#pragma once

#include "answers/inputs/inst_audio_input.h"
#include "answers/inputs/inst_midi_input.h"
#include "answers/managers/mngr_edit_voice.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "music/voices/voice_text.h"
#include "support/answers/recorders.h"
#include "support/foundation/test_environment.h"
#include "support/sound/test_midi.h"

#include <gtest/gtest.h>

using enum tDragState;
using enum tInstEvent;
using enum tInstrumentType;
using enum tManagerEvent;
using enum tNoteToolElement;

/// Every kind of instrument on one manager, with the test as its exercise. Each test must leave no note sounding.
template <class M>
class tManagerFixture : public testing::Test {
protected:
    struct tHeard {
        tManagerEvent Event;
        tInstMsgData Data;
        int Integer;
    };

    tManagerFixture()
    {
        Keyboard.SetInstrumentManager(&Manager);
        Microphone.SetInstrumentManager(&Manager);
    }

    void TearDown() override
    {
        Midi.PlayToEnd();
        EXPECT_EQ(Midi.Ports.SoundingCount(), 0) << Midi.Ports.Notes().toStdString();
    }

    void Register(std::shared_ptr<tVoiceListStaff> aVoices)
    {
        const auto lListen = [this](tMngrBase&, tManagerEvent aEvent, const tInstMsgData& aData, int aInteger) {
            Heard.push_back({aEvent, aData, aInteger});
        };
        Manager.RegisterExercise(this, lListen, std::move(aVoices));
    }

    int HeardCount(tManagerEvent aEvent) const
    {
        return static_cast<int>(std::ranges::count(Heard, aEvent, &tHeard::Event));
    }

    void KeyDown(int aTone)
    {
        gMidiDevices->Input().AddNotesOn(aTone);
        Keyboard.MidiInData({tMidiCommand::mcNoteOn, 0, aTone, 100});
    }

    void KeyUp(int aTone)
    {
        gMidiDevices->Input().RemoveNotesOn(aTone);
        Keyboard.MidiInData({tMidiCommand::mcNoteOn, 0, aTone, 0});
    }

    /// Presses the keys one after the other, and releases them in the same order.
    void PlayKeys(const std::vector<int>& aTones)
    {
        for (const int lTone : aTones)
            KeyDown(lTone);
        for (const int lTone : aTones)
            KeyUp(lTone);
    }

    /// One step of pitch detection for each 20 ms; 0 is silence.
    void Sing(int aTone, int aMs)
    {
        constexpr int cStepMs = 20;
        for (int lTime = 0; lTime < aMs; lTime += cStepMs) {
            Microphone.AudioInData({{.Timestamp = OSGetTickCount(),
                                     .Tone = aTone,
                                     .TriggerIsOpen = aTone > 0,
                                     .Audio = std::vector<float>(cStepMs * 441 / 10, 0.5F)}});
            TestClock().Advance(cStepMs);
        }
    }

    tTestMidi Midi;
    std::vector<tHeard> Heard;
    M Manager;
    tRecordingInstrument Staff{instStaff, &Manager};
    tRecordingInstrument Piano{instPiano, &Manager};
    tRecordingInstrument Guitar{instGuitar, &Manager};
    tRecordingInstrument Buttons{instMultipleChoice, &Manager};
    tInstMidiInput Keyboard;
    tInstAudioInput Microphone;
};

/// The same for an edit manager, with a note toolbar.
template <class M>
class tEditFixture : public tManagerFixture<M> {
protected:
    tEditFixture()
    {
        Toolbar.SetOnCanFitToolCount([](int) { return true; });
        this->Manager.SetVMNoteToolbar(&Toolbar);
    }

    /// Opens a question whose answer is that voice, with every tool allowed.
    void Ask(tVoiceEditPtr aVoice, tClefType aClef = tClefType::ctG)
    {
        Voice = std::move(aVoice);
        Voice->AllowedTools() = {tNoteValueSet::All(), tNoteTypeSet::All(), true, true, true, true, true};
        Voices->Staves().Clear();
        Voices->Staves().AddStave(aClef);
        Voices->Add(Voice);
        Voices->SetEditVoice(Voice);
        this->Register(Voices);
        this->Manager.SetReadOnly(false);
    }

    QString Answer() const { return VoiceText(*Voice); }
    bool CtrlKey(Qt::Key aKey) { return this->Manager.ProcessKeyboardShortCut(aKey, {}, Qt::ControlModifier); }

    tVMNoteToolbar Toolbar;
    std::shared_ptr<tVoiceListChordProg> Voices = std::make_shared<tVoiceListChordProg>();
    tVoiceEditPtr Voice;
};
