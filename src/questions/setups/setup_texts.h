#pragma once

#include "music/file_vocabulary.h"
#include "music/music_defs.h"

#include <QStringList>

// The pieces of which a setup's automatic title is made.

/// "a, b & c".
QString JoinWithAmpersand(QStringList aTexts);
QString NoteValueShortStr(tNoteValue aNoteValue);
QString PlayChoiceStr(tPlayMethodFileV6 aPlayChoice);
/// The names of the values, filled into a pattern with one "%s" and followed by ", ". Empty for an empty set.
QString GetNoteValueListStr(tNoteValueSet aNoteValues, const QString& aTrailerStr);
/// The meters and, from two on, the number of bars; followed by a blank.
QString GetTimeSignatureListStr(tTimeSignatureIndexSet aTimeSignatures, int aBarCount);
