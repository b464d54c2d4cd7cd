#include "instruments/buttons/inst_multiple_choice.h"

#include "controls/base/canvas.h"
#include "controls/skins/styling.h"
#include "foundation/diagnostics.h"
#include "music/lists/voice_list_question.h"

#include <utility>

using enum tInstEvent;
using enum tButtonNavigation;
using enum tMultipleChoiceLayout;

namespace {

constexpr int cOctavePositions = 12;
constexpr std::array<int, cOctavePositions> cWhiteIndex{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr tAlphaColor cLineColor = 0xFF808080;

constexpr bool IsBlackPosition(int aPosition)
{
    const int lInOctave = aPosition % cOctavePositions;
    return lInOctave == 1 || lInOctave == 3 || lInOctave == 6 || lInOctave == 8 || lInOctave == 10;
}

}  // namespace

tMultipleChoiceOptionPtr tCtrlSkinBtnMultipleChoice::MultipleChoiceOption() const
{
    return fList && fOptionIndex >= 0 && fOptionIndex < fList->Count() ? (*fList)[fOptionIndex] : nullptr;
}

void tCtrlSkinBtnMultipleChoice::SetMultipleChoiceOption(const tMultipleChoiceOptionList* aList, int aIndex)
{
    fList = aList;
    fOptionIndex = aIndex;
}

int tCtrlSkinBtnMultipleChoice::GetChoiceID() const
{
    const tMultipleChoiceOptionPtr lOption = MultipleChoiceOption();
    return lOption ? lOption->OptionID : -1;
}

tGroupId tCtrlSkinBtnMultipleChoice::GUIGroupID() const
{
    if (fGUIGroupID >= 0 && fGUIGroupID < cEnumCount<tGroupId>)
        return static_cast<tGroupId>(fGUIGroupID);
    const tMultipleChoiceOptionPtr lOption = MultipleChoiceOption();
    return lOption ? lOption->GroupId : tGroupId::giOne;
}

void tListOfButtonGroups::AddButton(tCtrlSkinBtnMultipleChoice* aButton)
{
    const tGroupId lGroup = aButton->GUIGroupID();
    auto lAt = std::ranges::find_if(*this, [&](const tButtonGroup& aGroup) { return aGroup.GroupID >= lGroup; });
    if (lAt == end() || lAt->GroupID != lGroup)
        lAt = insert(lAt, tButtonGroup(lGroup));
    lAt->push_back(aButton);
}

int tListOfButtonGroups::IndexOfTallestGroup() const
{
    int lTallest = -1;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        const tButtonGroup& lGroup = at(lIndex);
        if (!lGroup.empty() && (lTallest < 0 || lGroup.GetRowCount() > at(lTallest).GetRowCount()))
            lTallest = lIndex;
    }
    return lTallest;
}

int tListOfButtonGroups::FindLastSingleColumnGroup() const
{
    for (int lIndex = Count() - 1; lIndex >= 0; --lIndex) {
        if (at(lIndex).Columns == 1)
            return lIndex;
    }
    return -1;
}

int tListOfButtonGroups::GetMaxRows() const
{
    const int lTallest = IndexOfTallestGroup();
    return lTallest < 0 ? 0 : at(lTallest).GetRowCount();
}

void tListOfButtonGroups::DistributeColumns(int aMaxPossibleColumns, bool aIsSmallSize)
{
    if (aMaxPossibleColumns != 1 && aMaxPossibleColumns < Count())
        WarnInternal("tListOfButtonGroups.DistributeColumns: Count:%d aMaxPossibleColumns:%d", Count(),
                     aMaxPossibleColumns);
    const int lStart = aIsSmallSize || aMaxPossibleColumns < 2 * Count() ? 1 : 2;
    for (tButtonGroup& lGroup : *this)
        lGroup.Columns = lStart;
    for (int lLeft = aMaxPossibleColumns - lStart * Count(); lLeft > 0; --lLeft) {
        int lCandidate = IndexOfTallestGroup();
        // On a small screen short groups widen from the last one on, so that the rows stay even.
        if (aIsSmallSize && lCandidate >= 0 && at(lCandidate).GetRowCount() <= 4 && FindLastSingleColumnGroup() >= 0)
            lCandidate = FindLastSingleColumnGroup();
        if (lCandidate >= 0 && at(lCandidate).WouldLikeAnotherColumn())
            ++at(lCandidate).Columns;
    }
}

tInstMultipleChoice::tInstMultipleChoice(QWidget* aParent) : tInstButton(tInstrumentType::instMultipleChoice, aParent)
{
    SetButtonAlignCenter(true);
    SetButtonLayoutHost(&DataModule_Styling().SkinBtnHost_ExerciseContents_MultipleChoice);
}

const tMultipleChoiceOptionList* tInstMultipleChoice::OptionList() const
{
    const tVoiceListQuestion* lVoices = GetQuestionVoiceList();
    return lVoices ? lVoices->MultipleChoice() : nullptr;
}

tMultipleChoiceLayout tInstMultipleChoice::Layout() const
{
    return OptionList() ? OptionList()->Layout() : mlDefault;
}

void tInstMultipleChoice::SetGroupSpacing(int aValue)
{
    if (std::exchange(fGroupSpacing, aValue) != aValue)
        LayoutButtons();
}

tCtrlSkinBtnMultipleChoice* tInstMultipleChoice::ChoiceButton(int aIndex) const
{
    return static_cast<tCtrlSkinBtnMultipleChoice*>(Button(aIndex));
}

tCtrlSkinBtnFramed* tInstMultipleChoice::CreateButton(int aIndex, tCtrlSkinBtnFramed* aButton)
{
    return tInstButton::CreateButton(aIndex,
                                     aButton ? aButton : new tCtrlSkinBtnMultipleChoice(this, &ButtonTextSettings()));
}

bool tInstMultipleChoice::ShowCaption() const
{
    return !(IsSmallSize() && Layout() == mlGroups && fListOfButtonGroups.Count() > 1 && ButtonCount() > 9);
}

void tInstMultipleChoice::BuildButtons()
{
    const tMultipleChoiceOptionList* lOptions = OptionList();
    fListOfButtonGroups.clear();
    if (!lOptions) {
        SetButtonCount(0);
        return;
    }
    SetButtonCount(lOptions->Count());
    fActiveButtonIDs.reset();
    for (int lIndex = 0; lIndex < lOptions->Count(); ++lIndex) {
        const tMultipleChoiceOption& lOption = *(*lOptions)[lIndex];
        tCtrlSkinBtnMultipleChoice* lButton = ChoiceButton(lIndex);
        lButton->SetText(lOption.Title);
        lButton->KeyboardShortcut().Clear();
        if (lOption.KeyboardShortcut.IsSet())
            lButton->KeyboardShortcut() = lOption.KeyboardShortcut;
        lButton->SetMultipleChoiceOption(lOptions, lIndex);
        lButton->ClearGroupID();
        if (lOption.OptionID >= 0 && lOption.OptionID < 256)
            fActiveButtonIDs.set(static_cast<std::size_t>(lOption.OptionID));
        fListOfButtonGroups.AddButton(lButton);
    }
    if (lOptions->Layout() == mlPiano)
        GroupButtonsForPiano();
}

void tInstMultipleChoice::GroupButtonsForPiano()
{
    for (tButtonGroup& lGroup : fListOfButtonGroups)
        lGroup.Columns = 7;
    // The C that ends an octave goes to the top of the octave before, as on a keyboard.
    for (int lIndex = 1; lIndex < fListOfButtonGroups.Count(); ++lIndex) {
        tButtonGroup& lGroup = fListOfButtonGroups[lIndex];
        tButtonGroup& lBefore = fListOfButtonGroups[lIndex - 1];
        if (lGroup.Count() != 1 || lBefore.empty() || lGroup.front()->GetChoiceID() % cOctavePositions != 0)
            continue;
        tCtrlSkinBtnMultipleChoice* lButton = lGroup.front();
        const tGroupId lTarget = lBefore.GroupID;
        fListOfButtonGroups.erase(fListOfButtonGroups.begin() + lIndex);
        lButton->SetGUIGroupID(lTarget);
        fListOfButtonGroups.AddButton(lButton);
        fListOfButtonGroups[lIndex - 1].Columns = 8;
        --lIndex;
    }
}

void tInstMultipleChoice::LayoutButtons()
{
    if (!OptionList())
        return;
    const double lHeightBefore = fForcedHeight;
    switch (Layout()) {
    case mlDefault: LayoutDefaultGrid(); break;
    case mlGroups: LayoutGroups(); break;
    case mlPiano: LayoutPiano(); break;
    }
    RepaintButtons();
    ApplyForcedHeight(lHeightBefore);
}

void tInstMultipleChoice::LayoutGroups()
{
    fMinWidth = 0;
    int lSpacing = ButtonBorderSpacing();
    const int lCount = ButtonCount();
    if (lCount == 0)
        return;
    Assert(OptionList()->Count() == lCount, "MultipleChoiceList.Count <> ButtonList.Count");
    const int lGroups = fListOfButtonGroups.Count();
    const int lLongest = GetMaxTextLength();

    double lFontSize = 15;
    if (IsSmallSize() && lCount > 30) {
        lFontSize = 8;
    } else if (lCount > 30 || (ScreenSizeAdaption() == tScreenSizeAdaption::ssaVerySmall && lCount > 16)) {
        lFontSize = 12;
        lSpacing = 2 * FrameThickness();
    } else if (lCount > 16) {
        lFontSize = 15;
    } else if (lCount < 7 || lLongest < 16) {
        lFontSize = 20;
    }
    int lGroupSpacing = fGroupSpacing;
    int lLeft = contentsMargins().left();
    int lRight = contentsMargins().right();
    if (IsSmallSize()) {
        lFontSize = SmallFontSize(lFontSize);
        if (lGroups >= 2 && lCount > 32) {
            lGroupSpacing = lSpacing = FrameThickness();
            lLeft = lRight = 0;
        } else if (lCount > 6 || lGroups >= 2) {
            lSpacing = 2 * FrameThickness();
        }
    }
    SetFontSize(lFontSize);
    fActualButtonSpacing = lSpacing;

    const int lRoom = width() - lLeft - lRight - lGroupSpacing * (lGroups - 1);
    const auto lFittedPitch = [&](int aColumns) { return (lRoom + lSpacing) / aColumns; };
    int lButtonWidth = 0;
    int lPitch = 0;
    int lColumns = 0;
    bool lStretch = false;
    const auto lDistribute = [&](bool aNarrow) {
        lButtonWidth = CalcButtonWidth(aNarrow);
        lPitch = lButtonWidth + lSpacing;
        lColumns = std::max(lRoom / lPitch, 1);
        // Each group needs a column of its own: where their longest texts do not all fit side by side, the buttons
        // narrow rather than run off the right edge.
        lStretch = lColumns < lGroups && lFittedPitch(lGroups) > lSpacing;
        if (lStretch)
            lColumns = lGroups;
        fListOfButtonGroups.DistributeColumns(lColumns, IsSmallSize());
    };
    lDistribute(false);
    // Beyond three rows the buttons are as low as they get, and each further row pushes the lowest below a low
    // window: the buttons then keep only a narrow margin around their texts, so that more columns take them
    if (fListOfButtonGroups.GetMaxRows() > 3 && !IsSmallSize())
        lDistribute(true);
    const int lRows = fListOfButtonGroups.GetMaxRows();
    if (lRows > 1 || lStretch) {
        lPitch = lFittedPitch(lColumns);
        lButtonWidth = lPitch - lSpacing;
    }
    fButtonHeight = UnitsToHeight(lRows == 1 ? 3 : lRows == 2 ? 2 : lRows == 3 ? 1.5 : 1);
    const int lRowPitch = fButtonHeight + lSpacing;
    const int lTop = ShowCaption() ? 30 : 7;
    fForcedHeight = lRows * lRowPitch + lSpacing + lTop;

    int lX = lLeft + FrameThickness();
    for (tButtonGroup& lGroup : fListOfButtonGroups) {
        lGroup.GroupX = lX;
        for (int lIndex = 0; lIndex < lGroup.Count(); ++lIndex)
            lGroup[lIndex]->SetBounds({lX + (lIndex % lGroup.Columns) * lPitch,
                                       lSpacing + lTop + (lIndex / lGroup.Columns) * lRowPitch, lButtonWidth,
                                       fButtonHeight});
        lGroup.GroupWidth = lButtonWidth + lPitch * (lGroup.Columns - 1);
        lX += lGroupSpacing + lPitch * lGroup.Columns;
    }
}

tRect tInstMultipleChoice::PianoButtonRect(int aPosition) const
{
    int lX = contentsMargins().left() + (IsBlackPosition(aPosition) ? fButtonWidth / 2 : 0);
    lX += (aPosition / cOctavePositions * 7 + cWhiteIndex[aPosition % cOctavePositions])
          * (fButtonWidth + fActualButtonSpacing);
    const int lY = IsBlackPosition(aPosition) ? 0 : fButtonHeight + fActualButtonSpacing;
    return tRect::FromSize(lX, lY, fButtonWidth, fButtonHeight);
}

void tInstMultipleChoice::LayoutPiano()
{
    SetFontSize(15);
    const int lGroups = fListOfButtonGroups.Count();
    fActualButtonSpacing = IsSmallSize() && lGroups > 1 ? 2 * FrameThickness() : ButtonBorderSpacing();
    const int lSpacing = fActualButtonSpacing;
    int lColumns = 1;
    for (const tButtonGroup& lGroup : fListOfButtonGroups)
        lColumns = std::max(lColumns, lGroup.Columns);
    const QMargins lMargins = contentsMargins();
    fButtonWidth =
        Round(static_cast<double>(width() - lMargins.left() - lMargins.right() - (lColumns - 1) * lSpacing) / lColumns);
    fButtonHeight = UnitsToHeight(lGroups == 1 ? 1.5 : lGroups == 2 ? 1.2 : 1);

    int lY = GetFirstRowTop();
    for (tButtonGroup& lGroup : fListOfButtonGroups) {
        lGroup.GroupY = lY;
        if (lGroup.empty()) {
            lGroup.GroupHeight = 0;
            continue;
        }
        if (lGroup.GroupID != tGroupId::giOne) {
            lY += 8 + (IsSmallSize() ? 0 : 22);  // room for the title
            lGroup.GroupY = lY;
        }
        for (int lIndex = 0; lIndex < lGroup.Count(); ++lIndex) {
            // A new question's options may arrive after a resize: a button whose option has gone has no key, and is
            // made anew with the list
            const int lChoice = lGroup[lIndex]->GetChoiceID();
            if (lChoice < 0)
                continue;
            int lPosition = lChoice % cOctavePositions;
            if (lPosition == 0 && lIndex > 0)
                lPosition = cOctavePositions;  // the C on top
            lGroup[lIndex]->SetBounds(PianoButtonRect(lPosition).Translated(0, lY).ToQRect());
        }
        lGroup.GroupHeight = 2 * (fButtonHeight + lSpacing);
        lY += lGroup.GroupHeight;
    }

    // Texts wrap within their button; the font shrinks until the tallest one fits.
    const QMarginsF& lIndent = ButtonTextSettings().TextRectIndent;
    const tCanvasFont lFont{.Size = FontSize()};
    double lTallest = 0;
    for (const tCtrlSkinBtnFramed* lButton : Buttons())
        lTallest =
            std::max(lTallest, lFont
                                   .MeasureText(QRectF(0, 0, fButtonWidth - lIndent.left() - lIndent.right(), 500),
                                                lButton->Text(), tTextWrap::Words, Qt::AlignLeft | Qt::AlignTop)
                                   .height());
    const double lRoom = fButtonHeight - lIndent.top() - lIndent.bottom() - 2;
    if (lTallest > lRoom && lRoom > 0)
        SetFontSize(FontSize() * lRoom / lTallest);

    fForcedHeight = IsSmallSize() ? lY : lY + lSpacing;
    fMinWidth = 0;
}

void tInstMultipleChoice::UpdateQuestionRelations()
{
    for (int lIndex = 0; lIndex < ButtonCount(); ++lIndex) {
        if (const tMultipleChoiceOptionPtr lOption = ChoiceButton(lIndex)->MultipleChoiceOption())
            ChoiceButton(lIndex)->SetQuestionRelation(lOption->QuestionRelation);
    }
}

void tInstMultipleChoice::ButtonMouseDown(tCtrlSkinBtnFramed* aSender, Qt::MouseButton aButton, Qt::KeyboardModifiers,
                                          QPointF)
{
    auto* lButton = dynamic_cast<tCtrlSkinBtnMultipleChoice*>(aSender);
    if (!lButton) {
        WarnInternal("tInstMultipleChoice.ButtonMouseDown: Sender not tCtrlSkinBtnMultipleChoice");
        return;
    }
    if (std::ranges::find(Buttons(), aSender) == Buttons().end()) {
        WarnInternal("tInstMultipleChoice.ButtonMouseDown: Sender not found in ButtonList");
        return;
    }
    const tMultipleChoiceOptionPtr lOption = lButton->MultipleChoiceOption();
    if (!lOption) {
        WarnInternal("tInstMultipleChoice.ButtonMouseDown: Button.MultipleChoiceOption not assigned");
        return;
    }
    if (aButton == Qt::LeftButton)
        PostInstEvent(ieMultipleChoiceClickPrimary, lOption);
    else if (aButton == Qt::RightButton)
        PostInstEvent(ieMultipleChoiceClickSecondary, lOption);
}

void tInstMultipleChoice::DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    if (aButtonID < 0 || aButtonID >= ButtonCount()) {
        WarnInternal("tInstMultipleChoice.DoButtonNavigation: Sender not on button list");
        return;
    }
    auto* lButton = dynamic_cast<tCtrlSkinBtnMultipleChoice*>(Button(aButtonID));
    if (!lButton) {
        WarnInternal("tInstMultipleChoice.DoButtonNavigation: type not tCtrlSkinBtnMultipleChoice");
        return;
    }
    if (lButton->Tag() != aButtonID) {
        WarnInternal("tInstMultipleChoice.DoButtonNavigation: lButtonIndex:%d <> lButton.Tag:%d", aButtonID,
                     lButton->Tag());
        return;
    }
    if (aNavigation == bnSpace && !aIsKeyDownEvent) {
        if (const tMultipleChoiceOptionPtr lOption = lButton->MultipleChoiceOption())
            PostInstEvent(ieMultipleChoiceClickPrimary, lOption);
        return;
    }
    if (!aIsKeyDownEvent)
        return;
    switch (aNavigation) {
    case bnTabFwd:
    case bnTabBwd:
        if (OnTabAction())
            OnTabAction()(tVisibleElement::ewMultipleChoice, aNavigation == bnTabFwd, lButton->Tag());
        break;
    case bnLeftArrow:
    case bnRightArrow:
    case bnUpArrow:
    case bnDownArrow:
        if (Layout() == mlPiano) {
            tInstButton::DoButtonNavigation(aButtonID, aNavigation, aIsKeyDownEvent);
        } else if (tCtrlSkinBtnFramed* lNeighbour = FindNeighbour(*lButton, aNavigation)) {
            lNeighbour->setFocus(Qt::OtherFocusReason);
        }
        break;
    default: break;
    }
}

tCtrlSkinBtnFramed* tInstMultipleChoice::FindNeighbour(const tCtrlSkinBtnFramed& aFrom,
                                                       tButtonNavigation aNavigation) const
{
    const bool lAlongRow = aNavigation == bnLeftArrow || aNavigation == bnRightArrow;
    const bool lBackwards = aNavigation == bnLeftArrow || aNavigation == bnUpArrow;
    const auto Along = [&](const QWidget& aButton) { return lAlongRow ? aButton.x() : aButton.y(); };
    const auto Across = [&](const QWidget& aButton) { return lAlongRow ? aButton.y() : aButton.x(); };
    tCtrlSkinBtnFramed* lBest = nullptr;
    for (tCtrlSkinBtnFramed* lButton : Buttons()) {
        if (lButton == &aFrom || Across(*lButton) != Across(aFrom))
            continue;
        const int lDistance = lBackwards ? Along(aFrom) - Along(*lButton) : Along(*lButton) - Along(aFrom);
        if (lDistance <= 0)
            continue;
        const int lBestDistance =
            lBest ? (lBackwards ? Along(aFrom) - Along(*lBest) : Along(*lBest) - Along(aFrom)) : 0;
        if (!lBest || lDistance < lBestDistance)
            lBest = lButton;
    }
    return lBest;
}

void tInstMultipleChoice::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    if (aSender == InstrumentManager() && aSender) {
        switch (aEvent) {
        case ieCompleteRefresh: UpdateQuestionRelations(); break;
        case ieEvaluationAnimation:
            for (int lIndex = 0; lIndex < ButtonCount(); ++lIndex) {
                const tMultipleChoiceOptionPtr lOption = ChoiceButton(lIndex)->MultipleChoiceOption();
                if (lOption && lOption->QuestionRelation == tQuestionRelation::qrCorrect)
                    ChoiceButton(lIndex)->Blink();
            }
            break;
        case ieMultipleChoiceListChange:
        case ieExerciseAssigned:
            BuildButtons();
            LayoutButtons();
            break;
        default: break;
        }
    }
    tInstButton::ProcessManagerEvent(aSender, aEvent, aData);
}

void tInstMultipleChoice::PaintClient(tCanvas& aCanvas, const tRect& aClientRect)
{
    tInstButton::PaintClient(aCanvas, aClientRect);
    Guarded("tInstMultipleChoice.PaintClient", [&] {
        if (Layout() == mlGroups)
            PaintGroupTitles(aCanvas);
        else if (Layout() == mlPiano)
            PaintPianoGroups(aCanvas);
    });
}

void tInstMultipleChoice::PaintGroupTitles(tCanvas& aCanvas) const
{
    PrepareCaptionFont(aCanvas);
    aCanvas.SetFontSize(9);
    aCanvas.SetStroke(cLineColor, 1);
    const int lTitleTop = ShowCaption() ? 20 : 1;
    for (const tButtonGroup& lGroup : fListOfButtonGroups) {
        const QString lTitle = OptionList()->GetGroupName(lGroup.GroupID);
        double lWidth = aCanvas.Font().TextWidth(lTitle);
        const double lHeight = aCanvas.Font().TextHeight(lTitle);
        const double lLineY = Round(lTitleTop + lHeight / 2 + 2) + 0.5;
        if (lGroup.GroupWidth > lWidth + 5)
            aCanvas.DrawLine({lGroup.GroupX + lWidth + 5, lLineY},
                             {std::min<double>(lGroup.GroupX + lGroup.GroupWidth, width() - 5), lLineY});
        else
            lWidth = lGroup.GroupWidth;
        aCanvas.FillText(QRectF(lGroup.GroupX, lTitleTop, lWidth, 3 * lHeight), lTitle, tTextWrap::SingleLine,
                         Qt::AlignLeft | Qt::AlignTop);
    }
}

void tInstMultipleChoice::PaintPianoGroups(tCanvas& aCanvas) const
{
    PrepareCaptionFont(aCanvas);
    aCanvas.SetFontSize(9);
    for (const tButtonGroup& lGroup : fListOfButtonGroups) {
        if (lGroup.empty())
            continue;
        if (lGroup.GroupID != tGroupId::giOne) {
            const QString lTitle = OptionList()->GetGroupName(lGroup.GroupID);
            const double lHeight = aCanvas.Font().TextHeight(lTitle);
            const double lWidth = aCanvas.Font().TextWidth(lTitle);
            const int lLineY = IsSmallSize() ? lGroup.GroupY - FrameThickness() - 4 : lGroup.GroupY - 15;
            aCanvas.FillText(QRectF(5, lLineY - lHeight / 2, lWidth + 1, 3 * lHeight), lTitle, tTextWrap::SingleLine,
                             Qt::AlignLeft | Qt::AlignTop);
            const int lLastPosition = lGroup.Columns == 8 ? cOctavePositions : cOctavePositions - 1;
            aCanvas.SetStroke(cLineColor, 1);
            aCanvas.DrawLine({5 + lWidth + 5, lLineY + 0.5},
                             {std::min<double>(PianoButtonRect(lLastPosition).Right, width() - 5), lLineY + 0.5});
        }
        // Grey outlines show where the options that are not offered would be.
        aCanvas.SetStroke(cLineColor, 0.5);
        for (int lPosition = 0; lPosition < cOctavePositions; ++lPosition) {
            const int lId = lPosition + cOctavePositions * Ord(lGroup.GroupID);
            if (lId < 256 && fActiveButtonIDs.test(static_cast<std::size_t>(lId)))
                continue;
            aCanvas.DrawRoundRect(PianoButtonRect(lPosition).Translated(0, lGroup.GroupY).ToQRectF(), 4);
        }
    }
}
