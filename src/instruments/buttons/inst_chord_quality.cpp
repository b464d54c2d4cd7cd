#include "instruments/buttons/inst_chord_quality.h"

#include "controls/skins/styling.h"
#include "foundation/prog_str.h"
#include "library/strings.h"
#include "music/lists/voice_list_edit.h"
#include "music/theory/tones_naming.h"

using enum tInstEvent;

namespace {

QString ChordQualityCaption(tChordQuality aQuality)
{
    // The two common ones by their full names, as the chord list calls them.
    switch (aQuality) {
    case tChordQuality::cqMaj: return ProgStr(str::ChordMajor);
    case tChordQuality::cqMi: return ProgStr(str::ChordMinor);
    default: return tTonesNaming::GetChordQualityNameShort(aQuality);
    }
}

}  // namespace

tInstChordQuality::tInstChordQuality(QWidget* aParent) : tInstButton(tInstrumentType::instChordQuality, aParent)
{
    SetButtonAlignCenter(true);
    SetButtonLayoutHost(&DataModule_Styling().SkinBtnHost_ExerciseContents_MultipleChoice);
}

tCtrlSkinBtnFramed* tInstChordQuality::CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton)
{
    return tInstButton::CreateButton(aIndex,
                                     aButton ? aButton : new tCtrlSkinBtnChordQuality(this, &ButtonTextSettings()));
}

void tInstChordQuality::BuildButtons()
{
    const tVoiceListChordProg* lVoices = GetChordProgVoiceList();
    if (!lVoices)
        return;
    SetButtonCount(lVoices->ChordQualityCount());
    int lIndex = 0;
    for (const tChordQuality lQuality : lVoices->ChordQualitySet()) {
        auto* lButton = static_cast<tCtrlSkinBtnChordQuality*>(Button(lIndex++));
        lButton->SetChordQuality(lQuality);
        lButton->SetText(ChordQualityCaption(lQuality));
    }
}

void tInstChordQuality::CalcFontSize(bool)
{
    SetFontSize(IsSmallSize() ? 14 : 20);
}

void tInstChordQuality::CalcButtonHeight(int aRows)
{
    fButtonHeight = UnitsToHeight(aRows <= 1 ? 1.5 : 1);
}

void tInstChordQuality::LayoutButtons()
{
    const double lHeightBefore = fForcedHeight;
    LayoutDefaultGrid();
    ApplyForcedHeight(lHeightBefore);
}

void tInstChordQuality::UpdateQuestionRelations()
{
    const tVoicePtr lVoice = GetLimitedVoice();
    if (!lVoice)
        return;
    for (tCtrlSkinBtnFramed* lButton : Buttons())
        lButton->SetQuestionRelation(tQuestionRelation::qrNotSelected);
    for (tCtrlSkinBtnFramed* lFramed : Buttons()) {
        auto* lButton = static_cast<tCtrlSkinBtnChordQuality*>(lFramed);
        for (const tNotePtr& lNote : lVoice->Notes()) {
            if (lNote->ChordQuality() != lButton->ChordQuality())
                continue;
            // A quality that the answer holds twice shows as correct.
            lButton->SetQuestionRelation(lButton->QuestionRelation() == tQuestionRelation::qrNotSelected
                                             ? lNote->QuestionRelation()
                                             : tQuestionRelation::qrCorrect);
        }
    }
}

void tInstChordQuality::ButtonClick(tCtrlSkinBtnFramed* aSender)
{
    auto* lButton = dynamic_cast<tCtrlSkinBtnChordQuality*>(aSender);
    if (!InstrumentManager() || !lButton)
        return;
    // A second click on the chosen quality takes it back.
    const tChordQuality lQuality = lButton->QuestionRelation() != tQuestionRelation::qrNotSelected
                                       ? tChordQuality::cqNone
                                       : lButton->ChordQuality();
    PostInstEvent(ieChordQualityUpdate, tChordQualityInfo{.RootTone = cNoTone, .ChordQuality = lQuality});
}

void tInstChordQuality::DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    if (aNavigation == tButtonNavigation::bnTabFwd || aNavigation == tButtonNavigation::bnTabBwd) {
        if (aIsKeyDownEvent && OnTabAction())
            OnTabAction()(tVisibleElement::ewChordQuality, aNavigation == tButtonNavigation::bnTabFwd, aButtonID);
        return;
    }
    tInstButton::DoButtonNavigation(aButtonID, aNavigation, aIsKeyDownEvent);
}

void tInstChordQuality::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    switch (aEvent) {
    case ieStaffCursorUpdate:
    case ieChordQualityUpdate:
    case ieCompleteRefresh: UpdateQuestionRelations(); break;
    case ieChordQualityListChange:
        BuildButtons();
        LayoutButtons();
        break;
    default: break;
    }
    tInstButton::ProcessManagerEvent(aSender, aEvent, aData);
}
