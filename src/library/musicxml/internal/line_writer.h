#pragma once

#include "library/musicxml/internal/xml_score.h"
#include "music/voices/note.h"

#include <span>

class tVoiceStaff;

/// A stretch of a line: notes that sound together, or silence.
struct tLineSpan {
    /// A note without a length of its own yet.
    struct tHead {
        tNote Note;
        bool StartsTie = false;
        bool EndsTie = false;
    };

    int Start = 0;
    int Length = 0;
    std::vector<tHead> Heads;  ///< None for silence.
    bool IsWritten = false;    ///< The file chose its note value, which is kept where that is possible.

    int End() const { return Start + Length; }
};

/// Fills a voice with the note values, tuplets and ties that write a line. Throws eImportRejected.
class tLineWriter {
public:
    /// A line that needs more than `aMostNotes` notes and rests is rejected.
    tLineWriter(tVoiceStaff& aVoice, int aPickupRest, int aBarCount, int aMostNotes);

    /// The spans are in order and do not overlap; rests fill what they leave open.
    void Write(const std::vector<tLineSpan>& aSpans);
    /// True when a tie ended on a note whose partner is not just before it in this line.
    bool LostTies() const { return fLostTies; }

private:
    std::vector<tLineSpan> WithSilences(const std::vector<tLineSpan>& aSpans) const;
    void AddSilence(std::vector<tLineSpan>& aSpans, int aEnd) const;
    void WritePlain(const tLineSpan& aSpan);
    void WriteTuplets(std::span<const tLineSpan> aSpans);
    void WriteValues(const tLineSpan& aSpan, const std::vector<tNoteValueAndType>& aValues);
    void TieToPrevious(const tNotePtr& aNote, bool aEndsTie);

    /// A note of the last chord written.
    struct tSounding {
        tNotePtr Note;
        bool StartsTie;
    };

    tVoiceStaff& fVoice;
    int fPickupRest;
    int fEnd;
    int fMostNotes;
    std::vector<tSounding> fSounding;
    bool fLostTies = false;
};
