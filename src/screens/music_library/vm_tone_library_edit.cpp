#include "screens/music_library/vm_tone_library_edit.h"

#include "answers/managers/mngr_untimed_cursor.h"
#include "answers/strings.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "cloud/strings.h"
#include "controls/skins/styling.h"
#include "courses/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/toolbar/note_toolbar.h"
#include "library/strings.h"
#include "library/tones/tone_definition_list.h"
#include "music/lists/voice_list_edit.h"
#include "music/sheet/sheet_defs.h"
#include "music/theory/time_signature.h"
#include "music/voices/voice_edit.h"
#include "screens/setup_editor/ex_setup_play.h"
#include "screens/strings.h"
#include "users/strings.h"

#include <algorithm>

namespace {

constexpr int cMostInversions = 5;
/// An inversion keeps its base chord and inversion in the alteration bytes of its first three tones.
constexpr int cLeastBaseChordTones = 3;
constexpr int cBlockChordMarginLeft = 500;
constexpr int cBlockChordMarginRight = 10;

}  // namespace

tVMToneLibraryEdit::tVMToneLibraryEdit(tInstStaff* aStaff)
    : fVoiceList(std::make_shared<tVoiceListEdit>()), fManager(std::make_unique<tMngrUntimedChordEdit>()),
      fStaff(aStaff)
{
    fVoiceList->Staves().AddStave(tClefType::ctG);
    fVoiceList->SheetParams().SetShortestNoteValue(tNoteValue::nvWhole);
    // The tones of a definition have no metre
    fVoiceList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    const auto lVoice = std::make_shared<tVoiceEdit>(tVoiceRole::vrNone, "ToneLibraryEdit");
    lVoice->SetStaffDestStave(0);
    lVoice->SetSorted(true);
    lVoice->SetStaffBlockChords(true);
    lVoice->AllowedTools().NoteValues = tNoteValueSet{tNoteValue::nvWhole};
    lVoice->AllowedTools().NoteTypes = {};
    lVoice->AllowedTools().Eraser = true;
    lVoice->SetVisible(true);
    fVoiceList->Add(lVoice);
    fVoiceList->SetEditVoiceIndex(0);

    fManager->SetVoiceList(fVoiceList);
    fManager->SetReadOnly(false);
    fManager->SetToneInsertion(tToneInsertion::tiToggleOne);

    if (fStaff != nullptr) {
        fStaff->SetInstrumentManager(fManager.get());
        fVMNoteToolbar = std::make_unique<tVMNoteToolbar>();
        fNoteToolbar = std::make_unique<tNoteToolbar>(
            fStaff, &DataModule_Styling().SkinBtnHost_ExerciseContents_NoteToolbar, *fVMNoteToolbar);
        fStaff->SetOnFitFloatingBar([this](tInstStaff&, int aPosition, int aRightMargin) {
            fNoteToolbar->DoFitFloatingBar(aPosition, aRightMargin);
        });
        fManager->SetVMNoteToolbar(fVMNoteToolbar.get());
        fManager->ResetNotetoolbarSettings(nullptr, tNoteValue::nvNotSet);
        // The toolbar floats just below the stave's room: that room takes every tone a click can give, down to the
        // lowest of the treble stave, so that none of them lies under the toolbar.
        fVoiceList->SetToneRangeLimits({cTrebleStaveLowestTone, fStaff->GetHighestTone()});
        fManager->NotifyToneRangeChanged();
    }
}

tVMToneLibraryEdit::~tVMToneLibraryEdit()
{
    fEditedToneDefinition.reset();
    if (fStaff != nullptr) {
        fStaff->SetOnFitFloatingBar({});
        fStaff->SetInstrumentManager(nullptr);
    }
    fManager->SetVMNoteToolbar(nullptr);
    fNoteToolbar.reset();
    fVMNoteToolbar.reset();
    fManager.reset();
}

tVoiceEdit& tVMToneLibraryEdit::EditVoice() const
{
    return *fVoiceList->EditVoice();
}

void tVMToneLibraryEdit::RefreshManager()
{
    fManager->Refresh();
    if (fStaff != nullptr)
        fStaff->SetRecalculate(tCalcNeeded::cnAll, true, "tVMToneLibraryEdit.RefreshManager");
}

void tVMToneLibraryEdit::PrepareToShow(std::shared_ptr<tChordDefinitionDynamic> aToneDefinition,
                                       tToneDefinitionType aType, tToneDefinitionList* aList)
{
    fCurrentToneDefinition = std::move(aToneDefinition);
    fCurrentToneDefinitionType = aType;
    fCurrentToneDefinitionList = aList;
    if (fStaff != nullptr)
        fStaff->SetTTFStyle(tTTFStyle::ttClassical);  // the editor shows plain notes whatever the user's preference
    UpdateVoiceFromToneDef();
    fManager->SetReadOnly(fReadOnly || aType == tToneDefinitionType::tdtChordInversion);
}

void tVMToneLibraryEdit::SetIsReadOnly(bool aValue)
{
    fReadOnly = aValue;
    // An inversion's notes come from its base chord and inversion, never from clicks on the staff
    fManager->SetReadOnly(aValue || fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion);
    if (aValue) {
        fEditedToneDefinition.reset();
        return;
    }
    fEditedToneDefinition = std::make_unique<tChordDefinitionDynamic>();
    if (fCurrentToneDefinition)
        fEditedToneDefinition->Assign(*fCurrentToneDefinition);
    if (fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion && fCurrentToneDefinition
        && fCurrentToneDefinition->HasBaseChord()) {
        fBaseChordID = fCurrentToneDefinition->GetBaseChordID();
        fInversion = fCurrentToneDefinition->GetBaseChordInversion();
    }
}

QString tVMToneLibraryEdit::GetStaffDescriptionStr() const
{
    return ProgStr(fCurrentToneDefinitionType == tToneDefinitionType::tdtScale ? str::ToneStaffScale
                                                                               : str::ToneStaffChord);
}

bool tVMToneLibraryEdit::IsVoiceContentValid() const
{
    return EditVoice().Count() > 0;
}

bool tVMToneLibraryEdit::CheckInversionType(const char* aCaller) const
{
    if (fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion)
        return true;
    WarnInternal("%s is ONLY for Chord inversions", aCaller);
    return false;
}

const tToneDefinitionList* tVMToneLibraryEdit::LinkedChordList() const
{
    const auto* lInversions = dynamic_cast<const tChordInvDefinitionList*>(fCurrentToneDefinitionList);
    return lInversions != nullptr ? &lInversions->ChordDefinitionList() : nullptr;
}

std::vector<tToneListEntry> tVMToneLibraryEdit::GetBaseChordList() const
{
    std::vector<tToneListEntry> lResult;
    const tToneDefinitionList* const lChords =
        CheckInversionType("tVMToneLibraryChordEdit.GetBaseChordList") ? LinkedChordList() : nullptr;
    if (lChords == nullptr)
        return lResult;
    for (int i = 0; i < lChords->GetCount(); ++i) {
        const tChordDefinitionStatic lChord = lChords->GetDefinedByIndexStatic(i);
        if (lChord.TonesCount >= cLeastBaseChordTones)
            lResult.push_back({lChord.NamePlainText(), lChord.ChordID});
    }
    return lResult;
}

std::vector<tToneListEntry> tVMToneLibraryEdit::GetInversionList(int aChordID) const
{
    std::vector<tToneListEntry> lResult;
    const tToneDefinitionList* const lChords =
        CheckInversionType("tVMToneLibraryChordEdit.GetBaseChordList") ? LinkedChordList() : nullptr;
    if (lChords == nullptr)
        return lResult;
    const int lCount = std::min(lChords->GetDefinedByIDStatic(aChordID).TonesCount, cMostInversions);
    for (int i = 0; i < lCount; ++i)
        lResult.push_back({tProgStr::GetInversionName(i), i});
    return lResult;
}

bool tVMToneLibraryEdit::BaseChordSelected(int aChordID, int& aBottomToneIndex)
{
    const tToneDefinitionList* const lChords =
        CheckInversionType("tVMToneLibraryChordEdit.GetBaseChordList") ? LinkedChordList() : nullptr;
    if (lChords == nullptr)
        return false;
    fBaseChordID = aChordID;
    const tChordDefinitionStatic lChord = lChords->GetDefinedByIDStatic(aChordID);
    const int lCount = lChord.TonesCount;
    const bool lHasInversions = lCount > 0 && !lChord.IsSymmetricChordInversion();
    int lBottom = lHasInversions ? std::clamp(aBottomToneIndex, 0, lCount - 1) : 0;
    fInversion = lBottom;
    aBottomToneIndex = lBottom;

    tVoiceEdit& lVoice = EditVoice();
    {
        const tUpdateScope lUpdate(lVoice);
        lVoice.Clear();
        const auto lTones = lChord.UsedTones();
        for (int i = 0; i < lCount; ++i) {
            tBasicNote lTone = lTones[static_cast<size_t>((i + lBottom) % lCount)];
            if (i + lBottom >= lCount)
                lTone.Tone = static_cast<std::int8_t>(lTone.Tone + 12);
            lVoice.AddBasicNote(lTone)->SetLastInBlockChord(i == lCount - 1);
        }
    }
    RefreshManager();
    return lHasInversions;
}

void tVMToneLibraryEdit::UpdateVoiceFromToneDef()
{
    tVoiceEdit& lVoice = EditVoice();
    const bool lScale = fCurrentToneDefinitionType == tToneDefinitionType::tdtScale;
    {
        const tUpdateScope lUpdate(lVoice);
        lVoice.Clear();
        lVoice.SetStaffBlockChords(!lScale);
        lVoice.SetStaffToneSteps(lScale);
        tSheetParams& lSheet = fVoiceList->SheetParams();
        lSheet.SetOption(tSheetParamsOption::soShowBarlines, !lScale);
        lSheet.SetBarMarginLeftScaled(lScale ? 0 : cBlockChordMarginLeft);
        lSheet.SetBarMarginRightScaled(lScale ? 0 : cBlockChordMarginRight);
        if (fCurrentToneDefinition && fCurrentToneDefinitionType != tToneDefinitionType::tdtChordProgression) {
            const auto& lTones = fCurrentToneDefinition->Tones;
            for (size_t i = 0; i < lTones.size(); ++i)
                lVoice.AddBasicNote(lTones[i])->SetLastInBlockChord(!lScale && i + 1 == lTones.size());
        }
    }
    RefreshManager();
    if (OnUpdateFromToneDefinition)
        OnUpdateFromToneDefinition();
}

void tVMToneLibraryEdit::UpdateToneDefFromVoice()
{
    if (fCurrentToneDefinitionType == tToneDefinitionType::tdtChordProgression || !fEditedToneDefinition)
        return;
    const tVoiceEdit& lVoice = EditVoice();
    fEditedToneDefinition->Tones.clear();
    for (const tNotePtr& lNote : lVoice)
        fEditedToneDefinition->Tones.push_back(lNote->AsBasicNote());
}

bool tVMToneLibraryEdit::Save(const QString& aName)
{
    if (!fEditedToneDefinition || !fCurrentToneDefinition || fCurrentToneDefinitionList == nullptr)
        return false;
    fEditedToneDefinition->SetName(aName);
    UpdateToneDefFromVoice();
    if (fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion) {
        if (fEditedToneDefinition->TonesCount() < cLeastBaseChordTones) {
            WarnInternal("tVMToneLibraryEdit.Save: an inversion needs three tones");
            return false;
        }
        fEditedToneDefinition->SetBaseChordID(fBaseChordID);
        fEditedToneDefinition->SetBaseChordInversion(fInversion);
        if (const auto* lInversions = dynamic_cast<const tChordInvDefinitionList*>(fCurrentToneDefinitionList))
            lInversions->UpdateChordName(*fEditedToneDefinition);
    }
    if (fCurrentToneDefinition->IsEqual(*fEditedToneDefinition, true))
        return false;
    fCurrentToneDefinitionList->SetIsChanged(true);
    fCurrentToneDefinition->Assign(*fEditedToneDefinition);
    return true;
}

void tVMToneLibraryEdit::Play()
{
    if (fEditedToneDefinition) {
        UpdateToneDefFromVoice();
        PlayDefinedTones(fEditedToneDefinition->GetAsStatic(), fCurrentToneDefinitionType);
    } else if (fCurrentToneDefinition) {
        PlayDefinedTones(fCurrentToneDefinition->GetAsStatic(), fCurrentToneDefinitionType);
    }
}
