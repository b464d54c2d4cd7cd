#include "music/lists/voice_list.h"

#include "music/chords/voice_chords.h"

using enum tSheetParamsOption;

namespace {

constexpr int cReducedAttackOffset = -20;

}  // namespace

void tVoiceListStaff::VoiceAdded(tVoiceStaff& aVoice)
{
    aVoice.SetKey(fKey);
    aVoice.ShareTimeSignature(fTimeSignature);
    aVoice.SetSystem(std::shared_ptr<tSystem>(fSheetParams, &Staves()));
    ShareSettings(aVoice);
}

void tVoiceListStaff::ShareSettings(tVoiceStaff& aVoice) const
{
    aVoice.SetSwingOptions(fSwing8th, fSwing16th);
    aVoice.SetShowPickupRests(fShowPickupRests);
    aVoice.SetShowGrayedRests(fShowGrayedRests);
}

void tVoiceListStaff::ShareSettingsWithVoices()
{
    const tUpdateScope lUpdate(*this);
    for (const tVoicePtr& lVoice : *this)
        ShareSettings(*lVoice);
}

void tVoiceListStaff::SetSwingOptions(bool aSwing8th, bool aSwing16th)
{
    fSwing8th = aSwing8th;
    fSwing16th = aSwing16th;
    ShareSettingsWithVoices();
}

void tVoiceListStaff::SetShowPickupRests(bool aValue)
{
    fShowPickupRests = aValue;
    ShareSettingsWithVoices();
}

void tVoiceListStaff::SetShowGrayedRests(bool aValue)
{
    fShowGrayedRests = aValue;
    ShareSettingsWithVoices();
}

void tVoiceListStaff::UpdateTimeSignatureSettings()
{
    for (const tSheetParamsOption lOption : {soShowTimeSignatures, soShowBarlines})
        fSheetParams->SetOption(lOption, fTimeSignature->HasRhythm());
    ShareSettingsWithVoices();
}

void tVoiceListStaff::ClearNoteReferences()
{
    if (fLimitedVoice)
        fLimitedVoice->Clear();
    ClearUserAnswerList();
}

void tVoiceListStaff::Clear()
{
    ClearNoteReferences();
    tVoiceListBase::Clear();
}

void tVoiceListStaff::AssignVoicelist(const tVoiceListStaff& aSource)
{
    if (&aSource == this)
        return;
    const tUpdateScope lUpdate(*this);
    Clear();
    fKey->Assign(aSource.Key());
    *fTimeSignature = aSource.TimeSignature();
    fPlayType = aSource.fPlayType;
    SetSwingOptions(aSource.fSwing8th, aSource.fSwing16th);

    Staves().AssignClefs(aSource.Staves());
    fSheetParams->SetShortestNoteValue(aSource.SheetParams().ShortestNoteValue());
    fSheetParams->SetContainsAccidentals(aSource.SheetParams().ContainsAccidentals());

    for (const tVoicePtr& lOriginal : aSource.RealVoices()) {
        const tVoicePtr lCopy = CreateVoice(VoiceKindOf(*lOriginal), lOriginal->VoiceRole(), lOriginal->VoiceName());
        Add(lCopy);
        lCopy->Assign(*lOriginal);
        lCopy->SetVisible(lOriginal->Visible());
        lCopy->SetMidiProfile(lOriginal->MidiProfile());
    }
}

void tVoiceListStaff::SetKeyScaleRootMidiTone(const tVoiceStaff& aVoice)
{
    const auto lFirst = std::ranges::find_if(aVoice.Notes(), &tNote::HasPitch);
    if (lFirst != aVoice.end())
        fKey->SetScaleRootNear((*lFirst)->Tone());
}

void tVoiceListStaff::ConvertToPercussive()
{
    for (const tVoicePtr& lVoice : QuestionVoices())
        lVoice->ConvertToPercussive();
}

void tVoiceListStaff::SetPlayChoice(tPlayMethodFileV6 aPlayChoice)
{
    fPlayType.PlayChoice = aPlayChoice;
    if (fBaseBeats) {
        const bool lHarmonic = aPlayChoice == tPlayMethodFileV6::pcHarmonic;
        fTimeSignature->SetNoTimeTempoBaseBeat(lHarmonic ? fBaseBeats->Harmonic : fBaseBeats->Melodic);
    }
}

void tVoiceListStaff::SetPlayChoiceBaseBeat(tNoteValue aHarmonic, tNoteValue aMelodic)
{
    fBaseBeats = {aHarmonic, aMelodic};
    SetPlayChoice(fPlayType.PlayChoice);
}

void tVoiceListStaff::UpdateMidiAttackOffset(bool aReduceAccompaniment)
{
    const int lOffset = aReduceAccompaniment ? cReducedAttackOffset : 0;
    for (const tVoicePtr& lVoice : *this) {
        if (lVoice->IsLeadSheetChordVoice())
            HarmonyVoiceOf(*lVoice)->SetMidiAttackOffset(lOffset);
        else if (lVoice->VoiceRole() == tVoiceRole::vrAccompany)
            lVoice->SetMidiAttackOffset(lOffset);
    }
}
