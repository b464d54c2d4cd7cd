#pragma once

#include "music/voices/voice_staff.h"

#include <QString>

#include <memory>

// Voices written as text, one word for each note: "C4/4 E4/8. F#4/16~ F#4/2 | r/4 x/8t x x [C4 E4 G4]/2".
//
//   what    C4 (middle C), F#4, Bb3, G##4, Abb4   a tone; "C4:cqMi7" is a chord symbol on it
//           x   a percussive note         r   a rest         _   an empty slot (a grayed rest)
//           [C4 E4 G4]   a block chord
//   length  /1 /2 /4 /8 /16 /32, then "." dotted, "t" triplet, "q" quintuplet, "s" septuplet.
//           Without one, a note is as long as the one before it; the first is a whole note.
//   ~       ties the note to the next one of its tone
//   !       a given note
//   |       only for the reader; `VoiceText` puts one after every bar but the last

/// Throws for a word that it cannot read.
tNoteList ParseNotes(const QString& aText);
tNotePtr ParseNote(const QString& aText);

/// Appends the notes, and switches `StaffBlockChords` on if the text has a block chord.
void WriteNotes(tVoiceStaff& aVoice, const QString& aText);

/// Gives a voice a meter of its own.
void SetMeter(tVoiceStaff& aVoice, tTimeSignatureIndex aMeter);

template <class T = tVoiceStaff>
std::shared_ptr<T> MakeVoice(const QString& aText, tTimeSignatureIndex aMeter = tTimeSignatureIndex::ts4_4,
                             tVoiceRole aRole = tVoiceRole::vrNone)
{
    auto lVoice = std::make_shared<T>(aRole);
    SetMeter(*lVoice, aMeter);
    WriteNotes(*lVoice, aText);
    return lVoice;
}

/// The voice in the same notation, with a length only where it changes: for comparing with a literal.
QString VoiceText(const tVoiceStaff& aVoice);
/// "F#4", "x", "r" or "_".
QString ToneText(const tNote& aNote);
