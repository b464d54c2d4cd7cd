#pragma once

#include "music/lists/voice_list_question.h"
#include "music/voices/voice_edit.h"

enum class tEditVoiceOption { soShowScaleDegrees };

/// A voice list in which the student writes. The edit voice is the selected voice, when that can be edited.
class tVoiceListEdit : public tVoiceListQuestion {
public:
    using tVoiceListQuestion::tVoiceListQuestion;

    tVoiceEditPtr EditVoice() const { return std::dynamic_pointer_cast<tVoiceEdit>(SelectedVoice()); }
    void SetEditVoice(tVoiceEditPtr aVoice) { SetSelectedVoice(std::move(aVoice)); }
    int EditVoiceIndex() const { return SelectedVoiceIndex(); }
    void SetEditVoiceIndex(int aIndex) { SetSelectedVoiceIndex(aIndex); }
    bool EditVoiceAccidentalsAllowed() const;
    /// The answer voices that can be edited.
    std::vector<tVoiceEditPtr> AnswerEditVoices() const;

    bool EditVoiceOption(tEditVoiceOption aOption) const { return fEditVoiceOptions.Contains(aOption); }
    void SetEditVoiceOption(tEditVoiceOption aOption, bool aValue) { fEditVoiceOptions.Set(aOption, aValue); }

    bool IsReadOnly() const { return fReadOnly; }
    /// Holds for every edit voice of the list, and for those added later.
    void SetReadOnly(bool aValue);

    /// Whether an answer voice shows its first tone before the first bar.
    bool HasVisibleFirstTones() const;
    /// Whether one of those tones has a double accidental, which needs more room.
    bool HasDoubleAccidentalFirstTones() const;

    /// Keeps the edit voice too.
    void ResetVoiceList(tVoices aVoicesToKeep = {}) override;

protected:
    void VoiceAdded(tVoiceStaff& aVoice) override;

private:
    tEnumSet<tEditVoiceOption> fEditVoiceOptions;
    bool fReadOnly = false;
};

/// The voice list of chord progressions.
class tVoiceListChordProg : public tVoiceListEdit {
public:
    tVoiceListChordProg() : tVoiceListEdit(true) {}

    /// The qualities that the student is offered.
    tChordQualitySet ChordQualitySet() const { return fChordQualitySet; }
    void SetChordQualitySet(tChordQualitySet aQualities) { fChordQualitySet = aQualities; }
    int ChordQualityCount() const { return fChordQualitySet.Count(); }

private:
    tChordQualitySet fChordQualitySet;
};
