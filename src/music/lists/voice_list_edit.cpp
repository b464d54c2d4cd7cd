#include "music/lists/voice_list_edit.h"

bool tVoiceListEdit::EditVoiceAccidentalsAllowed() const
{
    const tVoiceEditPtr lVoice = EditVoice();
    return lVoice && lVoice->AllowedTools().Accidentals;
}

std::vector<tVoiceEditPtr> tVoiceListEdit::AnswerEditVoices() const
{
    std::vector<tVoiceEditPtr> lVoices;
    for (const tVoicePtr& lVoice : AnswerVoices()) {
        if (auto lEditVoice = std::dynamic_pointer_cast<tVoiceEdit>(lVoice))
            lVoices.push_back(std::move(lEditVoice));
    }
    return lVoices;
}

void tVoiceListEdit::SetReadOnly(bool aValue)
{
    fReadOnly = aValue;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (const tVoiceEditPtr lVoice = GetVoiceIndexEditVoice(lIndex))
            lVoice->SetReadOnly(aValue);
    }
}

void tVoiceListEdit::VoiceAdded(tVoiceStaff& aVoice)
{
    tVoiceListQuestion::VoiceAdded(aVoice);
    if (auto* lEditVoice = dynamic_cast<tVoiceEdit*>(&aVoice); lEditVoice && fReadOnly)
        lEditVoice->SetReadOnly(true);
}

bool tVoiceListEdit::HasVisibleFirstTones() const
{
    return std::ranges::any_of(AnswerEditVoices(), &tVoiceEdit::VisibleFirstTone);
}

bool tVoiceListEdit::HasDoubleAccidentalFirstTones() const
{
    return std::ranges::any_of(AnswerEditVoices(), [](const tVoiceEditPtr& aVoice) {
        return aVoice->VisibleFirstTone() && std::abs(NotationOffset(aVoice->FirstTone()->AbsoluteAccidental())) > 1;
    });
}

void tVoiceListEdit::ResetVoiceList(tVoices aVoicesToKeep)
{
    // The student may have selected the question in order to hear it; the answer voice must survive that.
    aVoicesToKeep.push_back(EditVoice());
    aVoicesToKeep.push_back(AnswerVoiceSelected());
    tVoiceListQuestion::ResetVoiceList(std::move(aVoicesToKeep));
}
