#pragma once

#include "questions/evaluators/answer_evaluator.h"

enum class tNoteIdentificationFileV6 : std::uint8_t { niAbsolute, niAnyOctave, niRelative_Deprecated, niUserChoice };

/// Scores the pitches and lengths of every answer voice against its question voice, and marks the answer's notes.
class tAEMelodyDictation : public tBasicAnswerEvaluator {
public:
    /// With `niAnyOctave` an answer voice as a whole may lie in another octave.
    void SetNoteIdentification(tNoteIdentificationFileV6 aValue) { fNoteIdentification = aValue; }
    /// The given notes that open an answer earn nothing. On by default.
    bool SkipPermanentTones() const { return fSkipPermanentTones; }
    void SetSkipPermanentTones(bool aValue) { fSkipPermanentTones = aValue; }
    bool SkipFirstTone() const { return fSkipFirstTone; }
    void SetSkipFirstTone(bool aValue) { fSkipFirstTone = aValue; }

    // Over all voices of the latest evaluation; its message names them.
    int CorrectPitches() const { return fCorrectPitches; }
    int CorrectRhythms() const { return fCorrectRhythms; }
    /// Answer notes that no question note asked for.
    int ExcessNotes() const { return fExcessNotes; }
    void ClearResult() { fEvaluatedNotes = fCorrectPitches = fCorrectRhythms = fExcessNotes = 0; }

protected:
    int EvaluateList(tVoiceListQuestion& aVoiceList) override;
    int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice) override;

private:
    int SkippedCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const;

    tNoteIdentificationFileV6 fNoteIdentification = tNoteIdentificationFileV6::niAbsolute;
    int fCorrectPitches = 0;
    int fCorrectRhythms = 0;
    int fExcessNotes = 0;
    bool fSkipPermanentTones = true;
    bool fSkipFirstTone = false;
    bool fHasSeveralVoices = false;
};
