#pragma once

#include "music/file_vocabulary.h"
#include "music/theory/basic_note.h"

#include <vector>

/// The spelled tones of one chord, from the lowest up.
using tChordTones = std::vector<tBasicNote>;

/// The chord with its aCount lowest tones an octave higher.
tChordTones InvertChord(tChordTones aChord, int aCount);

/// Gives each chord, handed over in root position, the inversion and the octave in which it moves least to the next.
/// Empty chords are passed over. The last chord has its top as near to aTopTone as aVoicing allows, and all others
/// stay within a fifth of that tone.
///
/// The result depends only on the pitch classes and on aTopTone, so chords entered in any octave sound alike.
void LeadVoices(std::vector<tChordTones>& aChords, tChordProgVoicingFileV5 aVoicing, int aTopTone);
