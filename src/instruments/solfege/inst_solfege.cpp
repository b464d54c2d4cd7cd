#include "instruments/solfege/inst_solfege.h"

#include "controls/base/canvas.h"
#include "controls/skins/styling.h"
#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "instruments/base/inst_globals.h"
#include "instruments/images/images_tone.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/diatonic.h"
#include "music/theory/tones_naming.h"

using enum tInstEvent;
using enum tSolfegeOption;
using enum tButtonNavigation;

namespace {

constexpr std::array<int, 12> cWhiteColumn{0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
constexpr int cColumnGap = 11;
/// From step I up to la, where a keyboard in a minor key that is sung on la begins.
constexpr int cLaAboveDo = 9;

bool SameSize(const tSolfegeSettings& aOne, const tSolfegeSettings& aOther)
{
    return aOne.HasOption(soTwoOctaves) == aOther.HasOption(soTwoOctaves)
           && aOne.HasOption(soAddTopTone) == aOther.HasOption(soAddTopTone);
}

}  // namespace

bool FitSolfegeRange(const tToneRange& aRange, tSolfegeSettings& aSettings)
{
    const int lStepI = aSettings.KeyStepI;
    const int lOctavesBelow = (lStepI - aRange.Lo + 11) / 12;
    const int lOctaves = (aRange.Hi - lStepI + 11) / 12 + lOctavesBelow;
    aSettings.SetOption(soTwoOctaves, lOctaves > 1);
    if (lOctaves > 2 || (aRange.Hi - lStepI + 36) % 12 == 0)
        aSettings.SetOption(soAddTopTone, true);
    aSettings.OctaveOffsetFromStepI = -lOctavesBelow;
    return lOctaves < 3;
}

void tSolfegeButton::SetQuestionRelation(tQuestionRelation aValue)
{
    tCtrlSkinBtnFramed::SetQuestionRelation(aValue);
    SetQuestionRelationTwo(tQuestionRelation::qrNotSelected);
}

int tSolfegeButton::OwnersFrameThickness() const
{
    const auto* lOwner = qobject_cast<const tInstButton*>(parentWidget());
    return lOwner ? lOwner->FrameThickness() : FrameThickness();
}

void tSolfegeButton::SetQuestionRelationTwo(tQuestionRelation aValue)
{
    if (aValue == fQuestionRelationTwo)
        return;
    fQuestionRelationTwo = aValue;
    const bool lShown = aValue != tQuestionRelation::qrNotSelected;
    SetFrameThickness(OwnersFrameThickness() + (lShown ? 1 : 0));
    if (FrameShape())
        FrameShape()->SetOutlineColor(lShown ? QuestionRelationColor(aValue) : colors::cTransparent);
}

void tSolfegeButton::InternalPaint(tCanvas& aCanvas)
{
    tCtrlSkinBtnFramed::InternalPaint(aCanvas);
    if (!fIsFirstTone)
        return;
    const QRect lTarget = TargetRect().toRect().adjusted(2, 2, -2, -2);
    tRect lMark = tRect::From(lTarget);
    if (lMark.Height() > 26)
        lMark = CenterRectVert(lMark, tRect::FromSize(lMark.Left, 0, lMark.Width(), 26));
    lMark.Right = lMark.Left + lMark.Height();
    if (width() < 120) {
        const int lShrink = Text().length() <= 2 && width() >= 70 ? 3 : 6;
        lMark = lMark.Inflated(-lShrink, -lShrink);
        lMark = lMark.Translated(4 - lMark.Left, 4 - lMark.Top);
    } else {
        lMark = lMark.Translated(4, 0);
    }
    tImagesTone::DrawFirstTone(aCanvas, lMark);
}

tInstSolfege::tInstSolfege(QWidget* aParent) : tInstButton(tInstrumentType::instSolfege, aParent)
{
    SetButtonLayoutHost(&DataModule_Styling().SkinBtnHost_ExerciseContents_Purple);
    UpdateForcedHeight();
}

tCtrlSkinBtnFramed* tInstSolfege::CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton)
{
    return tInstButton::CreateButton(aIndex, aButton ? aButton : new tSolfegeButton(this, &ButtonTextSettings()));
}

tSolfegeSettings tInstSolfege::GetSettings() const
{
    const tVoiceListQuestion* lVoices = GetQuestionVoiceList();
    return lVoices ? lVoices->SolfegeSettings() : tSolfegeSettings();
}

int tInstSolfege::GetKeyStepI() const
{
    return GetVoiceList() ? GetVoiceList()->Key().StepImiditone() : cMiddleC;
}

bool tInstSolfege::IsWithinRange(const tSolfegeSettings& aSettings, int aTone)
{
    return aSettings.GetFirstButtonTone() <= aTone
           && aTone < aSettings.GetFirstButtonTone() + aSettings.GetButtonCount();
}

int tInstSolfege::ToneToButtonIndex(const tSolfegeSettings& aSettings, int aTone)
{
    return IsWithinRange(aSettings, aTone) ? aTone - aSettings.GetFirstButtonTone() : -1;
}

int tInstSolfege::ButtonIndexToTone(int aIndex) const
{
    const int lFirst = GetSettings().GetFirstButtonTone();
    if (aIndex < 0 || aIndex >= ButtonCount()) {
        WarnInternal("tInstSolfege.ButtonIndexToTone: out of range Index:%d FirstButtonTone:%d ButtonList.Count:%d",
                     aIndex, lFirst, ButtonCount());
        return cNoTone;
    }
    return aIndex + lFirst;
}

void tInstSolfege::SetReduceHeight(bool aValue)
{
    fReduceHeight = aValue;
    UpdateForcedHeight();
}

void tInstSolfege::UpdateLayoutFromRange(bool& aOptionsChanged, bool& aOffsetChanged, bool aStickyUpdate)
{
    aOptionsChanged = aOffsetChanged = false;
    tVoiceListQuestion* lVoices = GetQuestionVoiceList();
    if (!lVoices) {
        // Without a manager there is nothing to follow.
        if (InstrumentManager())
            WarnInternal("tInstSolfege.UpdateLayoutFromRange: VoiceList not assigned");
        return;
    }
    const std::array<tToneRange, 4> lRanges = GetDisplayRanges();
    const tSolfegeSettings lCurrent = lVoices->SolfegeSettings();
    tSolfegeSettings lNew;
    lNew.KeyStepI = GetKeyStepI();
    int lChosen = 2;
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        if (!lRanges[lIndex].IsSet())
            continue;
        tSolfegeSettings lFitted = lNew;
        if (FitSolfegeRange(lRanges[lIndex], lFitted)) {
            lNew = lFitted;
            lChosen = lIndex;
            break;
        }
    }
    // A sticky keyboard does not shrink from one question to the next.
    if (lCurrent.HasOption(soStickyUpdate) && !(lNew.HasOption(soTwoOctaves) && lNew.HasOption(soAddTopTone))) {
        if (lCurrent.HasOption(soTwoOctaves) && lCurrent.HasOption(soAddTopTone)) {
            lNew.SetOption(soTwoOctaves, true);
            lNew.SetOption(soAddTopTone, true);
        } else if (lCurrent.HasOption(soTwoOctaves)) {
            lNew.SetOption(soTwoOctaves, true);
            lNew.SetOption(soAddTopTone, false);
        } else if (lCurrent.HasOption(soAddTopTone) && !lNew.HasOption(soTwoOctaves)) {
            lNew.SetOption(soAddTopTone, true);
            lNew.SetOption(soTwoOctaves, false);
        }
    }
    lNew.SetOption(soPrefRomanTonenaming, lCurrent.HasOption(soPrefRomanTonenaming));
    lNew.SetOption(soStickyUpdate, aStickyUpdate || lCurrent.HasOption(soStickyUpdate));
    // Nor does it move an octave for a range that it still holds.
    if (lNew.HasOption(soStickyUpdate) && lNew.OctaveOffsetFromStepI != lCurrent.OctaveOffsetFromStepI
        && lChosen == 1) {
        if (lNew.OctaveOffsetFromStepI < lCurrent.OctaveOffsetFromStepI) {
            if (lNew.GetFirstButtonTone() <= lRanges[1].Lo - 12)
                ++lNew.OctaveOffsetFromStepI;
        } else if (lNew.GetHighestButtonTone() >= lRanges[1].Hi + 12) {
            --lNew.OctaveOffsetFromStepI;
        }
    }
    lVoices->SolfegeSettings() = lNew;
    aOptionsChanged = !SameSize(lNew, lCurrent);
    aOffsetChanged = lNew.OctaveOffsetFromStepI != lCurrent.OctaveOffsetFromStepI;
}

void tInstSolfege::UpdateFromRange(bool aStickyUpdate)
{
    bool lOptionsChanged = false;
    bool lOffsetChanged = false;
    UpdateLayoutFromRange(lOptionsChanged, lOffsetChanged, aStickyUpdate);
    if (lOptionsChanged || ButtonCount() != GetSettings().GetButtonCount()) {
        BuildButtons();
        LayoutButtons();
    } else if (lOffsetChanged) {
        UpdateButtonTexts();
    }
}

void tInstSolfege::BuildButtons()
{
    SetButtonCount(GetSettings().GetButtonCount());
    // Left without buttons, as when its manager went, the keyboard had shrunk to a single row of the button instrument
    UpdateForcedHeight();
    ApplyHeight();
    UpdateButtonTexts();
}

void tInstSolfege::UpdateButtonTexts()
{
    if (!GetVoiceList())
        return;
    const tSolfegeSettings lSettings = GetSettings();
    for (int lIndex = 0; lIndex < ButtonCount(); ++lIndex)
        Button(lIndex)->SetText(ButtonName(lSettings, lIndex));
}

QString tInstSolfege::ButtonName(const tSolfegeSettings& aSettings, int aIndex) const
{
    const tKey& lKey = GetVoiceList()->Key();
    const int lRelative = lKey.SolfegeMinorScale() ? aIndex + cLaAboveDo : aIndex;
    const tAccidentalCode lAccidental = lKey.GetPreferredAccidentalRelative(lRelative);
    QString lName =
        lKey.GetRelativeToneName(lRelative, lAccidental,
                                 aSettings.HasOption(soPrefRomanTonenaming) ? tToneNamingFileV6::tnDegreeRoman
                                                                            : tToneNamingFileV6::tnDegreeArabic);
    if (!lKey.TwoOctaveNumbering())
        tTonesNaming::AddRelativeOctaveMarkings(aIndex + 12 * aSettings.OctaveOffsetFromStepI, lName);
    return lName;
}

tInstSolfege::tButtonSizes tInstSolfege::GetButtonSizes() const
{
    if (!IsSmallSize())
        return {45, 8};
    return fReduceHeight ? tButtonSizes{24, 0} : tButtonSizes{30, 4};
}

void tInstSolfege::UpdateForcedHeight()
{
    const tButtonSizes lSizes = GetButtonSizes();
    const int lFrame = FrameThickness();
    fForcedHeight = GetFirstRowTop() + 2 * lSizes.Height + lSizes.Gap + 2 * lFrame + lSizes.Gap + lFrame;
}

void tInstSolfege::ApplyHeight()
{
    if (height() != Round(fForcedHeight))
        SetBounds(geometry());
}

void tInstSolfege::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    tInstButton::SetScreenSizeAdaption(aValue);
    if (IsSmallSize()) {
        UpdateForcedHeight();
        ApplyHeight();
    }
}

void tInstSolfege::LayoutButtons()
{
    if (ButtonCount() == 0)
        return;
    const tSolfegeSettings lSettings = GetSettings();
    const bool lMinor = GetVoiceList() && GetVoiceList()->Key().SolfegeMinorScale();
    const int lExtra = (lSettings.HasOption(soTwoOctaves) ? 7 : 0) + (lSettings.HasOption(soAddTopTone) ? 1 : 0);
    const QMargins lMargins = contentsMargins();
    const int lWidth = width() - lMargins.left() - lMargins.right();
    // In a minor key the last black key stands half a column, and half a gap, beyond the white ones.
    const int lGaps = (lExtra + 6) * cColumnGap + (lMinor ? (cColumnGap + 1) / 2 : 0);
    const int lButtonWidth = (lWidth - lGaps) * 2 / ((lExtra + 7) * 2 + (lMinor ? 1 : 0));
    const int lPitch = lButtonWidth + cColumnGap;
    const tButtonSizes lSizes = GetButtonSizes();
    fButtonHeight = lSizes.Height;
    for (int lIndex = 0; lIndex < ButtonCount(); ++lIndex) {
        const int lTone = lMinor ? (lIndex + cLaAboveDo) % 12 : lIndex % 12;
        const int lColumn = !lMinor ? cWhiteColumn[lTone] : lTone == 8 ? 7 : (cWhiteColumn[lTone] + 2) % 7;
        int lX = lMargins.left() + lPitch * (lColumn + lIndex / 12 * 7);
        int lY = GetFirstRowTop();
        if (tDiatonic::IsDiatonicMidiTone(lTone))
            lY += lSizes.Gap + lSizes.Height + 2 * FrameThickness();
        else
            lX -= lPitch / 2;
        Button(lIndex)->SetBounds({lX, lY, lButtonWidth, lSizes.Height});
    }
    SetFontSize(IsSmallSize() ? 12 : 16);
    RepaintButtons();
}

void tInstSolfege::UpdateQuestionRelations()
{
    for (tCtrlSkinBtnFramed* lButton : Buttons())
        lButton->SetQuestionRelation(tQuestionRelation::qrNotSelected);
    if (const tVoicePtr lVoice = GetLimitedVoice()) {
        const tSolfegeSettings lSettings = GetSettings();
        for (const tNotePtr& lNote : lVoice->Notes()) {
            const int lIndex = ToneToButtonIndex(lSettings, lNote->Tone());
            if (lIndex < 0 || lIndex >= ButtonCount())
                continue;
            tSolfegeButton* lButton = SolfegeButton(lIndex);
            if (lButton->QuestionRelation() == tQuestionRelation::qrNotSelected)
                lButton->SetQuestionRelation(lNote->QuestionRelation());
            else
                lButton->SetQuestionRelationTwo(lNote->QuestionRelation());
        }
    }
    RepaintButtons();
}

void tInstSolfege::ShowFirstTone()
{
    const tVoiceListEdit* lVoices = GetEditVoiceList();
    const tVoiceEditPtr lVoice = lVoices ? lVoices->EditVoice() : nullptr;
    const int lFirst =
        lVoice && lVoice->VisibleFirstTone() ? ToneToButtonIndex(GetSettings(), lVoice->FirstTone()->Tone()) : -1;
    for (int lIndex = 0; lIndex < ButtonCount(); ++lIndex)
        SolfegeButton(lIndex)->SetIsFirstTone(lIndex == lFirst);
}

void tInstSolfege::ButtonMouseDown(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers, QPointF)
{
    SetHoverMidiTone(ButtonIndexToTone(aSender->Tag()));
    PostMouseDown(aButton);
}

void tInstSolfege::ButtonMouseUp(tCtrlSkinBtnFramed*, Qt::MouseButton aButton, Qt::KeyboardModifiers, QPointF)
{
    PostMouseUp(aButton);
}

void tInstSolfege::DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    switch (aNavigation) {
    case bnTabFwd:
    case bnTabBwd:
        if (aIsKeyDownEvent && OnTabAction())
            OnTabAction()(tVisibleElement::ewSolfege, aNavigation == bnTabFwd, aButtonID);
        break;
    case bnSpace:
        if (aIsKeyDownEvent) {
            SetHoverMidiTone(ButtonIndexToTone(aButtonID));
            PostInstEvent(ieMouseDown, InstrumentsHoverTone());
        } else {
            PostInstEvent(ieMouseUp, InstrumentsHoverTone());
        }
        break;
    default: tInstButton::DoButtonNavigation(aButtonID, aNavigation, aIsKeyDownEvent); break;
    }
}

void tInstSolfege::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    switch (aEvent) {
    case ieMouseUp:
    case ieSelectedVoiceChanged:
        UpdateFromRange(false);
        ShowFirstTone();
        UpdateQuestionRelations();
        break;
    case ieStaffCursorUpdate:
    case ieSelectedAdd:
    case ieSelectedDel: UpdateQuestionRelations(); break;
    case ieCompleteRefresh:
        BuildButtons();
        UpdateFromRange(false);
        ShowFirstTone();
        UpdateQuestionRelations();
        break;
    case ieToneRangeChanged: UpdateFromRange(true); break;
    case ieExerciseAssigned:
        BuildButtons();
        LayoutButtons();
        UpdateQuestionRelations();
        break;
    default: break;
    }
    tInstButton::ProcessManagerEvent(aSender, aEvent, aData);
}
