#include "music/chords/voice_chords.h"

#include "foundation/random.h"
#include "music/sheet/system.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/theory/tones_naming.h"

#include <QStringList>

using enum tNoteOption;

namespace {

constexpr int cPerfectFifth = 7;
constexpr int cTriadSize = 3;

// Registers, as MIDI tones.
constexpr tToneRange cRootRange{36, 83};
constexpr tToneRange cTopToneRange{62, 77};
constexpr tToneRange cBassRange{43, 54};
constexpr int cLeadSheetTopTone = 67;
/// The least number of semitones between the bass and the chord above it.
constexpr int cBassDistance = 3;

/// The nearest octave of the tone that lies in a range of at least one octave.
int FoldInto(int aTone, tToneRange aRange)
{
    if (aTone < aRange.Lo)
        return aRange.Lo + PitchClass(aTone - aRange.Lo);
    return aTone > aRange.Hi ? aRange.Hi - PitchClass(aRange.Hi - aTone) : aTone;
}

}  // namespace

tVoiceHarmony::tVoiceHarmony(QString aVoiceName) : tVoiceStaff(tVoiceRole::vrHarmony, std::move(aVoiceName))
{
    SetStaffBlockChords(true);
    SetIncludeInLimited(false);
}

tVoiceChordQuality::tVoiceChordQuality(tVoiceRole aVoiceRole, QString aVoiceName)
    : tVoiceEdit(aVoiceRole, std::move(aVoiceName)),
      fHarmonyVoice(std::make_shared<tVoiceHarmony>("HarmonyVoice(" + VoiceName() + ")"))
{
    fHarmonyVoice->SetKey(SharedKey());
    fHarmonyVoice->ShareTimeSignature(SharedTimeSignature());
    tVoiceEdit::SetMute(true);
    SetHideNotes(true);
    SetInputCursorIsBeforeAllowed(false);
}

void tVoiceChordQuality::SetVoicing(tChordProgVoicingFileV5 aVoicing)
{
    fVoicing = aVoicing;
    Changed();
}

void tVoiceChordQuality::SetDeepRoot(bool aValue)
{
    fDeepRoot = aValue;
    Changed();
}

void tVoiceChordQuality::SetRemove5th(bool aValue)
{
    fRemove5th = aValue;
    Changed();
}

void tVoiceChordQuality::SetToneToMatch(int aTone)
{
    fToneToMatch = aTone;
    Changed();
}

void tVoiceChordQuality::SetKey(std::shared_ptr<tKey> aKey)
{
    fHarmonyVoice->SetKey(aKey);
    tVoiceEdit::SetKey(std::move(aKey));
}

void tVoiceChordQuality::ShareTimeSignature(std::shared_ptr<tTimeSignature> aTimeSignature)
{
    fHarmonyVoice->ShareTimeSignature(aTimeSignature);
    tVoiceEdit::ShareTimeSignature(std::move(aTimeSignature));
}

void tVoiceChordQuality::SetMute(bool aValue)
{
    fHarmonyVoice->SetMute(aValue);
}

void tVoiceChordQuality::CalculateStaffProperties()
{
    tVoiceEdit::CalculateStaffProperties();
    UpdateHarmonyVoice();
}

void tVoiceChordQuality::Assign(const tVoiceStaff& aSource)
{
    const tUpdateScope lUpdate(*this);
    tVoiceEdit::Assign(aSource);
    if (const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(&aSource)) {
        fVoicing = lChords->fVoicing;
        fDeepRoot = lChords->fDeepRoot;
        fRemove5th = lChords->fRemove5th;
        fToneToMatch = lChords->fToneToMatch;
        fInversionDraw = lChords->fInversionDraw;
    }
}

void tVoiceChordQuality::Clear()
{
    fInversionDraw.reset();
    fHarmonyVoice->Clear();
    tVoiceEdit::Clear();
}

tChordTones tVoiceChordQuality::RootPosition(const tNote& aSymbol) const
{
    if (!aSymbol.HasPitch())
        return {};
    const int lRoot = FoldInto(aSymbol.ChordRootTone(), cRootRange);
    const tSpelling lRootSpelling = tSpelling::Of(lRoot, aSymbol.ChordRootAccidental());
    const std::span<const tBasicNote> lOnMiddleC = ChordQualityTones(aSymbol.ChordQuality());

    tChordTones lChord;
    for (const tBasicNote& lTone : lOnMiddleC) {
        const int lInterval = lTone.Tone - cMiddleC;
        if (fRemove5th && lInterval == cPerfectFifth && lOnMiddleC.size() > cTriadSize)
            continue;
        const tSpelling lSpelling = lRootSpelling + tSpelling::Of(lTone.Tone, lTone.Accidental);
        lChord.emplace_back(lRoot + lInterval, lSpelling.WritableAccidental());
    }
    return lChord;
}

int tVoiceChordQuality::ChooseTopTone(const tChordTones& aLastChord)
{
    int lInversion = 0;
    if (fVoicing == tChordProgVoicingFileV5::cpvRandomInversion) {
        if (!fInversionDraw)
            fInversionDraw = RandomCardinal();
        lInversion = static_cast<int>(*fInversionDraw % aLastChord.size());
    }
    return FoldInto(InvertChord(aLastChord, lInversion).back().Tone, cTopToneRange);
}

void tVoiceChordQuality::AddBass(tChordTones& aChord, const tNote& aSymbol) const
{
    if (aChord.empty()) {
        if (aSymbol.HasPitch())
            aChord.emplace_back(aSymbol.Tone(), aSymbol.AbsoluteAccidental());
    } else if (fDeepRoot || aSymbol.IsSlashChord()) {
        int lBass = FoldInto(aSymbol.Tone(), cBassRange);
        while (lBass > aChord.front().Tone - cBassDistance)
            lBass -= cSemitonesPerOctave;
        aChord.emplace(aChord.begin(), lBass, aSymbol.AbsoluteAccidental());
    }
}

std::vector<tChordTones> tVoiceChordQuality::VoiceChords()
{
    std::vector<tChordTones> lChords;
    for (const tNotePtr& lSymbol : *this)
        lChords.push_back(RootPosition(*lSymbol));

    const auto lLast = std::ranges::find_if_not(lChords.rbegin(), lChords.rend(), &tChordTones::empty);
    if (lLast != lChords.rend())
        LeadVoices(lChords, fVoicing, fToneToMatch > 0 ? FoldInto(fToneToMatch, cRootRange) : ChooseTopTone(*lLast));

    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        AddBass(lChords[static_cast<std::size_t>(lIndex)], *(*this)[lIndex]);
    return lChords;
}

tNoteList tVoiceChordQuality::AddHarmonyNotes(const tNote& aSymbol, const tChordTones& aChord,
                                              const tNoteList& aPrevious)
{
    tNoteList lNotes;
    for (const tBasicNote& lTone : aChord)
        lNotes.push_back(std::make_shared<tNote>(lTone.Tone, lTone.Accidental));
    if (aChord.empty())
        lNotes.push_back(std::make_shared<tNote>());
    lNotes.back()->SetLastInBlockChord(true);
    lNotes.back()->SetLastIn(aSymbol.LastIn());

    for (const tNotePtr& lNote : lNotes) {
        lNote->SetRhythmProperties(aSymbol.NoteValue(), aSymbol.NoteType(), aChord.empty());
        lNote->SetQuestionRelation(aSymbol.QuestionRelation());
        for (const tNoteOption lOption : {opGrayed, opPickupRest})
            lNote->SetOption(lOption, aSymbol.Option(lOption));
        fHarmonyVoice->AddNote(lNote);

        const auto lHeld = std::ranges::find(aPrevious, lNote->Tone(), &tNote::Tone);
        if (aSymbol.IsTied() && lNote->HasPitch() && lHeld != aPrevious.end())
            lNote->SetTiedNotePrev(*lHeld);
    }
    return lNotes;
}

void tVoiceChordQuality::UpdateHarmonyVoice()
{
    const tUpdateScope lUpdate(*fHarmonyVoice);
    fHarmonyVoice->Clear();
    fHarmonyVoice->SetStaffDestStave(StaffDestStave());
    fHarmonyVoice->SetSwingOptions(Swing8th(), Swing16th());

    tNoteList lPrevious;
    int lIndex = 0;
    for (const tChordTones& lChord : VoiceChords())
        lPrevious = AddHarmonyNotes(*(*this)[lIndex++], lChord, lPrevious);
}

tNoteList tVoiceChordQuality::CreateSingleChordNotes(int aIndex) const
{
    tNoteList lNotes;
    int lChord = 0;
    for (const tNotePtr& lNote : *fHarmonyVoice) {
        if (lChord == aIndex && lNote->HasPitch())
            lNotes.push_back(lNote->Copy());
        lChord += lNote->LastInBlockChord() ? 1 : 0;
    }
    return lNotes;
}

QString tVoiceChordQuality::GetChordName(const tNote& aSymbol) const
{
    QString lUnknown = "?";
    const bool lHasQuality = aSymbol.ChordQuality() != tChordQuality::cqNone;
    if (!aSymbol.HasPitch() && !lHasQuality)
        return lUnknown;

    QString lName =
        aSymbol.HasPitch() ? Key().GetToneName(aSymbol.ChordRootTone(), aSymbol.ChordRootAccidental()) : lUnknown;
    const QString lQuality = lHasQuality ? tTonesNaming::GetChordQualityNameShort(aSymbol.ChordQuality()) : lUnknown;
    // A syllable or a figure would run into the quality: "57".
    const tToneNamingFileV6 lNaming = gTonesNaming.CurrentToneNaming();
    if (!lQuality.isEmpty() && lNaming != tToneNamingFileV6::tnStandard && lNaming != tToneNamingFileV6::tnDegreeRoman)
        lName += ' ';
    lName += lQuality;
    if (aSymbol.HasPitch() && aSymbol.IsSlashChord())
        lName += '/' + Key().GetToneName(aSymbol.Tone(), aSymbol.AbsoluteAccidental());
    return lName;
}

QString tVoiceChordQuality::GetToneNameList() const
{
    QStringList lNames;
    for (const tNotePtr& lSymbol : *this)
        lNames << GetChordName(*lSymbol);
    return lNames.join(" - ");
}

void tVoiceChordProg::SetVisible(bool aValue)
{
    tVoiceChordQuality::SetVisible(aValue);
    HarmonyVoice()->SetVisible(aValue);
}

void tVoiceChordProg::CalculateNotesStave(const tSystem& aSystem)
{
    tVoiceChordQuality::CalculateNotesStave(aSystem);
    for (const tNotePtr& lSymbol : *this) {
        lSymbol->Layout().DestStave = aSystem.LowerStaveIndex(StaffDestStave());
        lSymbol->SetNoteLabel(GetChordName(*lSymbol), tLabelStyle::lsNormal, true, tLabelAlignment::taCenter);
    }
}

tVoiceChordLeadSheet::tVoiceChordLeadSheet(tVoiceRole aVoiceRole, QString aVoiceName)
    : tVoiceChordQuality(aVoiceRole, std::move(aVoiceName))
{
    HarmonyVoice()->SetVisible(false);
    SetAllowStaveShifting(false);
    if (aVoiceRole != tVoiceRole::vrNone) {
        HarmonyVoice()->SetMidiProfile(tVoiceMidiProfile::vmpChords);
        SetDeepRoot(true);
    }
}

bool tVoiceChordLeadSheet::HasRhythm() const
{
    return TimeSignature().HasRhythm();
}

int tVoiceChordLeadSheet::ChooseTopTone(const tChordTones&)
{
    return cLeadSheetTopTone;
}

tVoicePtr HarmonyVoiceOf(const tVoiceStaff& aVoice)
{
    const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(&aVoice);
    return lChords ? lChords->HarmonyVoice() : nullptr;
}

tVoiceKind VoiceKindOf(const tVoiceStaff& aVoice)
{
    if (aVoice.IsLeadSheetChordVoice())
        return tVoiceKind::vkLeadSheet;
    if (HarmonyVoiceOf(aVoice))
        return tVoiceKind::vkChordProg;
    return dynamic_cast<const tVoiceEdit*>(&aVoice) ? tVoiceKind::vkEdit : tVoiceKind::vkStaff;
}

tVoicePtr CreateVoice(tVoiceKind aKind, tVoiceRole aVoiceRole, const QString& aVoiceName)
{
    switch (aKind) {
    case tVoiceKind::vkEdit: return std::make_shared<tVoiceEdit>(aVoiceRole, aVoiceName);
    case tVoiceKind::vkChordProg: return std::make_shared<tVoiceChordProg>(aVoiceRole, aVoiceName);
    case tVoiceKind::vkLeadSheet: return std::make_shared<tVoiceChordLeadSheet>(aVoiceRole, aVoiceName);
    case tVoiceKind::vkStaff: break;
    }
    return std::make_shared<tVoiceStaff>(aVoiceRole, aVoiceName);
}
