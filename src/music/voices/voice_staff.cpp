#include "music/voices/voice_staff.h"

#include "music/sheet/system.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/theory/tones_naming.h"
#include "music/voices/engraving/engraving.h"

#include <QStringList>

#include <algorithm>
#include <atomic>

namespace {

constinit std::atomic<int> gLastVoiceId = 0;

}  // namespace

tVoiceStaff::tVoiceStaff(tVoiceRole aVoiceRole, QString aVoiceName)
    : tVoiceBase(aVoiceRole, std::move(aVoiceName)), fKey(std::make_shared<tKey>()),
      fTimeSignature(std::make_shared<tTimeSignature>()), fVoiceId(++gLastVoiceId)
{
}

void tVoiceStaff::SetKey(std::shared_ptr<tKey> aKey)
{
    Assert(aKey != nullptr, "tVoiceStaff.SetKey: aKey not assigned");
    fKey = std::move(aKey);
}

void tVoiceStaff::ShareTimeSignature(std::shared_ptr<tTimeSignature> aTimeSignature)
{
    Assert(aTimeSignature != nullptr, "tVoiceStaff.ShareTimeSignature: aTimeSignature not assigned");
    fTimeSignature = std::move(aTimeSignature);
    Changed();
}

void tVoiceStaff::SetTimeSignature(const tTimeSignature& aTimeSignature)
{
    ShareTimeSignature(std::make_shared<tTimeSignature>(aTimeSignature));
}

tStave* tVoiceStaff::Stave() const
{
    const auto lSystem = fSystem.lock();
    return lSystem && lSystem->HasIndex(StaffDestStave()) ? &(*lSystem)[StaffDestStave()] : nullptr;
}

void tVoiceStaff::SetSwingOptions(bool aSwing8th, bool aSwing16th)
{
    Change(fSettings.Swing8th, aSwing8th);
    Change(fSettings.Swing16th, aSwing16th);
}

void tVoiceStaff::SetRelatedVoices(const tVoicePtr& aOther)
{
    fRelatedVoice = aOther;
    if (aOther)
        aOther->fRelatedVoice = weak_from_this();
}

tVoicePtr tVoiceStaff::RelatedVoiceOfRole(tVoiceRole aRole) const
{
    const tVoicePtr lVoice = RelatedVoice();
    return lVoice && lVoice->VoiceRole() == aRole ? lVoice : nullptr;
}

bool tVoiceStaff::HasRhythm() const
{
    return fTimeSignature->HasRhythm();
}

bool tVoiceStaff::HasPitch() const
{
    if (ContainsNotes())
        return std::ranges::any_of(Notes(), &tNote::HasPitch);
    return !Stave() || !Stave()->IsPercussive();
}

bool tVoiceStaff::IsPolyphonic() const
{
    return StaffBlockChords() && !IsEmpty() && !std::all_of(begin(), end() - 1, std::mem_fn(&tNote::LastInBlockChord));
}

QString tVoiceStaff::GetToneNameList() const
{
    QStringList lNames;
    for (const tNotePtr& lNote : Notes()) {
        if (!lNote->HasPitch() || lNote->IsTied())
            continue;
        lNames.append(fKey->GetToneName(lNote->ChordRootTone(), lNote->ChordRootAccidental()));
        if (lNote->ChordQuality() != tChordQuality::cqNone)
            lNames.last() += tTonesNaming::GetChordQualityNameShort(lNote->ChordQuality());
    }
    return lNames.join(", ");
}

void tVoiceStaff::Changed()
{
    fPositionsBarLength = 0;
    if (AutoCalculateEnabled())
        CalculateStaffProperties();
}

void tVoiceStaff::CalculateStaffProperties()
{
    if (!OwnsNotes())
        return;
    const tTimeSignature& lMeter = TimeSignature();
    const tNoteColumns lColumns = PlaceInTime(Notes(), StaffBlockChords(), lMeter);
    fPositionsBarLength = lMeter.BarLength();
    MarkBarEnds(lColumns, lMeter);
    BeamNotes(lColumns, lMeter);
    TimePlayback(lColumns, lMeter, Swing8th(), Swing16th(), fPlayedTempo);
    CalculateRestOptions();
    PlaceOnStaves(fSystem.lock().get());
}

void tVoiceStaff::CalculateRestOptions()
{
    using enum tNoteOption;
    for (const tNotePtr& lNote : Notes()) {
        const bool lHidden =
            (lNote->IsGrayed() && !fShowGrayedRests) || (lNote->Option(opPickupRest) && !fShowPickupRests);
        lNote->SetOption(opSkipRest, lNote->IsARest() && lHidden);
    }
}

void tVoiceStaff::CalculateNotesStave(const tSystem& aSystem)
{
    if (!OwnsNotes())
        return;
    EnsurePositions();
    PlaceOnStaves(&aSystem);
}

void tVoiceStaff::PlaceOnStaves(const tSystem* aSystem)
{
    AssignStaves(Notes(), {aSystem, StaffDestStave(), AllowStaveShifting()});
    DirectStems(Notes(), aSystem, StemDirection());
}

bool tVoiceStaff::ShiftSelectedItem(int aOffset)
{
    const int lIndex = Clamp(fSelectedItemIndex + aOffset, 0, Count() - 1);
    if (IsEmpty() || lIndex == fSelectedItemIndex)
        return false;
    SetSelectedItemIndex(lIndex);
    return true;
}

bool tVoiceStaff::UpdateSelectedItemsOptions(int aNewIndex, int aOldIndex)
{
    // Edits may have moved the note that was selected, so the old index only tells that there was one.
    if (aNewIndex < 0 && aOldIndex < 0)
        return false;
    EnsurePositions();
    const tNotePtr lNew = NoteAt(aNewIndex);
    bool lChanged = false;
    for (const tNotePtr& lNote : Notes()) {
        const bool lSelected = lNew && lNote->Position() == lNew->Position();
        lChanged |= lNote->Option(tNoteOption::opSelected) != lSelected;
        lNote->SetOption(tNoteOption::opSelected, lSelected);
    }
    return lChanged;
}

void tVoiceStaff::Clear()
{
    fBackwardVoice.reset();
    ForgetOrigin();
    tVoiceBase::Clear();
}

void tVoiceStaff::ForgetOrigin()
{
    fNoteIndexStart = -1;
    fNoteIndexEnd = -1;
    fIsPolyphonicConverted = false;
}
