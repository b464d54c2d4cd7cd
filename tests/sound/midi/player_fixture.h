#pragma once

#include "music/lists/voice_list_real_time.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"
#include "support/sound/test_midi.h"

#include <gmock/gmock.h>

/// A piece that is played as melodies, one voice for each text.
template <class T = tVoiceListStaff>
std::unique_ptr<T> MakePiece(const QStringList& aVoices, tTimeSignatureIndex aMeter = tTimeSignatureIndex::ts4_4)
{
    auto lPiece = std::make_unique<T>();
    lPiece->TimeSignature().SetTimeSignatureIndex(aMeter);
    lPiece->PlayType().NoteArticulation = tNoteArticulationFileV6::naMelodic;
    for (const QString& lText : aVoices)
        lPiece->Add(MakeVoice(lText, aMeter, tVoiceRole::vrQuestion));
    return lPiece;
}

/// A quarter note lasts 100 ms; a melodic one sounds for 92 of them.
class tPlayerFixture : public testing::Test {
protected:
    static constexpr int cTempo = 600;

    tPlayerFixture() { fPlayer.SetTempo(cTempo, tNoteValue::nvQuarter); }

    /// Empties the player and the logs.
    void StartAfresh()
    {
        fPlayer.ClearAll();
        fMidi.Ports.ClearSent();
        fMidi.Beats.clear();
    }

    /// Plays what has been added, and answers the notes of a channel.
    QString Play(int aChannel = 0)
    {
        fPlayer.PlayBuffer(true);
        fMidi.PlayToEnd();
        return fMidi.Ports.Notes(aChannel);
    }

    tTestMidi fMidi{{"A", "B"}};
    tMidiPlayer& fPlayer = *gMidiPlayer;
    tBufferPlayer& fBuffer = fPlayer.BufferPlayer();
};
