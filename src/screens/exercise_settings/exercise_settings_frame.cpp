#include "screens/exercise_settings/exercise_settings_frame.h"

#include "controls/base/canvas.h"
#include "controls/help/help_topics.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "engine/settings/vm_exercise_settings.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"

#include <QEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyle>

using enum tSettingChangeType;

namespace {

constexpr int cHeaderWithTitle = 35;
constexpr int cHeaderWithoutTitle = 20;
constexpr int cControlHeight = 26;
constexpr int cSwitchWidth = 46;
constexpr int cSwitchHeight = 24;
constexpr int cRightMargin = 5;
constexpr int cLabelGap = 10;
constexpr int cComboSpare = 35;
constexpr double cComboMinShare = 0.4;
constexpr tAlphaColor cLineLabelColor = 0xFFDCDCDC;
constexpr int cAnimationFrameMs = 16;
constexpr int cTextLeft = 12;
const tCanvasFont cTitleFont{.Size = 15};
/// Two lines of it fill a row.
constexpr double cSmallestTitleSize = 12;
/// The share of the row that a choice box leaves to the title however long its choices are.
constexpr double cTitleMinShare = 0.3;

}  // namespace

// Rows

void tListBoxItemExSetting::tSubItem::SetVisible(bool aVisible) const
{
    for (QWidget* lWidget : {static_cast<QWidget*>(Stepper.data()), static_cast<QWidget*>(ComboBox.data()),
                             static_cast<QWidget*>(Text.data())}) {
        if (lWidget != nullptr)
            lWidget->setVisible(aVisible);
    }
}

void tListBoxItemExSetting::tSubItem::SetPositionY(int aPosY) const
{
    for (QWidget* lWidget : {static_cast<QWidget*>(Stepper.data()), static_cast<QWidget*>(ComboBox.data())}) {
        if (lWidget != nullptr)
            lWidget->move(lWidget->x(), aPosY + (cLineHeight - lWidget->height()) / 2);
    }
    if (Text != nullptr)
        Text->move(Text->x(), aPosY + (cLineHeight - Text->height()) / 2);
}

tListBoxItemExSetting::tListBoxItemExSetting(tListBox* aListBox, int aListWidth)
    : tListBoxItem(aListBox), fListWidth(aListWidth)
{
    SetHeight(cLineHeight);
    SetSelectable(false);
    SetStyle(tListItemStyle::Transparent);
    SetTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    fHeightTimer.SetOnTimer([this] { HeightStep(); });
}

QRectF tListBoxItemExSetting::TitleArea() const
{
    int lRight = width() - cRightMargin;
    for (const QWidget* lControl : {static_cast<QWidget*>(fSwitch), static_cast<QWidget*>(fStepper)}) {
        if (lControl != nullptr && lControl->isVisibleTo(this))
            lRight = std::min(lRight, lControl->x() - cLabelGap);
    }
    // The box paints its choice at its right: the title may use the empty part of it
    if (fComboBox != nullptr && fComboBox->isVisibleTo(this))
        lRight = std::min(lRight, fComboBox->x() + fComboBox->width() - static_cast<int>(fComboBox->ContentWidth())
                                      - cLabelGap);
    return {static_cast<double>(cTextLeft), 0.0, static_cast<double>(std::max(0, lRight - cTextLeft)),
            static_cast<double>(cLineHeight)};
}

tListBoxItemExSetting::tTitleLayout tListBoxItemExSetting::TitleLayout() const
{
    const QRectF lArea = TitleArea();
    const QString& lTitle = Text();
    if (cTitleFont.TextWidth(lTitle) <= lArea.width())
        return {cTitleFont, lTitle, tTextWrap::SingleLine};
    for (double lSize = cTitleFont.Size - 1; lSize >= cSmallestTitleSize; --lSize) {
        const tCanvasFont lFont{.Size = lSize};
        const QRectF lCovered = lFont.MeasureText(lArea, lTitle, tTextWrap::Words, Qt::AlignLeft | Qt::AlignVCenter);
        if (lCovered.width() <= lArea.width() && lCovered.height() <= lArea.height())
            return {lFont, lTitle, tTextWrap::Words};
    }
    return {cTitleFont, cTitleFont.Elided(lTitle, lArea.width()), tTextWrap::SingleLine};
}

void tListBoxItemExSetting::InternalPaint(tCanvas& aCanvas)
{
    const tTitleLayout lTitle = TitleLayout();
    if (const QString lHint = lTitle.Text == Text() ? QString() : Text(); toolTip() != lHint)
        setToolTip(lHint);
    aCanvas.SetFont(lTitle.Font);
    aCanvas.SetFill(colors::cWhite);
    aCanvas.FillText(TitleArea(), lTitle.Text, lTitle.Wrap, Qt::AlignLeft | Qt::AlignVCenter);
}

const tListBoxItemExSetting::tSubItem* tListBoxItemExSetting::SubItemOf(int aSubIndex) const
{
    if (aSubIndex <= 0 || aSubIndex > static_cast<int>(fSubItems.size()))
        return nullptr;
    return &fSubItems[aSubIndex - 1];
}

void tListBoxItemExSetting::PlaceOwnControl(QWidget* aControl)
{
    const int lY = (cLineHeight - aControl->height()) / 2;
    aControl->move(fListWidth - aControl->width() - cRightMargin, lY);
    aControl->show();
}

QLabel* tListBoxItemExSetting::AddLineLabel(const QString& aText)
{
    auto* lLabel = new QLabel(aText, this);
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFontSize(lLabel, 12);
    ::SetTextColor(lLabel, cLineLabelColor);
    return lLabel;
}

void tListBoxItemExSetting::PlaceLineControl(QWidget* aControl, QLabel* aLabel, int aPosY)
{
    const int lX = fListWidth - aControl->width() - cRightMargin;
    aControl->move(lX, aPosY + (cLineHeight - aControl->height()) / 2);
    aLabel->setGeometry(0, aPosY + (cLineHeight - aControl->height()) / 2, std::max(0, lX - cLabelGap),
                        aControl->height());
    aControl->show();
    aLabel->show();
}

tCtrlSwitch* tListBoxItemExSetting::AddSwitch(const tUIEMainExerciseSettingBase& aBaseSetting, int aSubIndex)
{
    auto* lSwitch = new tCtrlSwitch(this);
    lSwitch->resize(cSwitchWidth, cSwitchHeight);
    lSwitch->setEnabled(aBaseSetting.Enabled());
    if (aSubIndex <= 0) {
        fSwitch = lSwitch;
        PlaceOwnControl(lSwitch);
    } else {
        QLabel* lLabel = AddLineLabel(
            dynamic_cast<const tUIEexerciseSettingSubVar&>(aBaseSetting).GetSubVariable(aSubIndex).GetTitle());
        PlaceLineControl(lSwitch, lLabel, cLineHeight * aSubIndex);
        fSubItems.push_back({nullptr, nullptr, lLabel});
        fSubRadios.push_back(nullptr);
    }
    return lSwitch;
}

tCtrlStepperBase* tListBoxItemExSetting::AddStepper(const tUIESubInteger& aSetting, bool aEnabled, int aSubIndex)
{
    if (aSetting.VarType() != tUIEVariableType::vtInteger)
        FailAssertion("tListBoxItemExSetting.AddStepper");
    auto* lStepper = new tCtrlStepperCustom(this);
    lStepper->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ExerciseSettings_Stepper);
    lStepper->resize(cStepperWidth, cControlHeight);
    lStepper->SetFormatString(aSetting.ShortFormatStr);
    lStepper->SetValueMin(aSetting.MinValue());
    lStepper->SetValueMax(aSetting.MaxValue());
    lStepper->SetValue(aSetting.Value());
    lStepper->UpdateLabel();
    lStepper->setEnabled(aEnabled);
    if (aSubIndex <= 0) {
        fStepper = lStepper;
        PlaceOwnControl(lStepper);
    } else {
        QLabel* lLabel = AddLineLabel(aSetting.GetTitle());
        PlaceLineControl(lStepper, lLabel, cLineHeight * aSubIndex);
        fSubItems.push_back({lStepper, nullptr, lLabel});
        fSubRadios.push_back(nullptr);
    }
    return lStepper;
}

tCtrlComboBox* tListBoxItemExSetting::AddComboBox(const tUIESubRadio& aSubRadio, bool aEnabled, int aSubIndex)
{
    auto* lCombo = new tCtrlComboBox(this);
    const QString lCaption = aSubIndex <= 0 ? Text() : aSubRadio.GetTitle();
    const int lTextWidth = Round(cTitleFont.TextWidth(tProgStr::RemoveAmp(lCaption))) + cTextLeft;
    const int lWidth = std::max(fListWidth - lTextWidth - cComboSpare, static_cast<int>(cComboMinShare * fListWidth));
    lCombo->resize(lWidth, cControlHeight);
    if (aSubIndex <= 0) {
        fComboBox = lCombo;
        fComboBoxWidth = lWidth;
        PlaceOwnControl(lCombo);
        // The title takes the room that the choice leaves
        connect(lCombo, &tCtrlComboBox::OnSelectionChanged, this, [this] { update(); });
    } else {
        QLabel* lLabel = AddLineLabel(tProgStr::RemoveAmp(lCaption));
        PlaceLineControl(lCombo, lLabel, cLineHeight * aSubIndex);
        fSubItems.push_back({nullptr, lCombo, lLabel});
        fSubRadios.push_back(&aSubRadio);
    }
    UpdateComboBox(aSubRadio, {sctSubSetting, sctSubVisible, sctSubEnabled}, lCombo);
    lCombo->setEnabled(aEnabled && aSubRadio.Enabled());
    return lCombo;
}

void tListBoxItemExSetting::UpdateComboBox(const tUIESubRadio& aSubRadio, tSettingChangeTypes aUpdateWhat,
                                           tCtrlComboBox* aComboBox)
{
    tCtrlComboBox* lBox = aComboBox;
    if (lBox == nullptr) {
        for (std::size_t i = 0; i < fSubRadios.size() && lBox == nullptr; ++i) {
            if (fSubRadios[i] == &aSubRadio)
                lBox = fSubItems[i].ComboBox;
        }
    }
    if (lBox == nullptr)
        lBox = fComboBox;
    if (lBox == nullptr)
        return;
    lBox->SetAllowFireOnChanged(false);
    if (aUpdateWhat.Contains(sctSubVisible) || aUpdateWhat.Contains(sctSubEnabled)) {
        lBox->Clear();
        // A disabled choice lists everything, so that what is chosen stays readable.
        const bool lListAll = !aSubRadio.Enabled() || !isEnabled();
        for (const auto& lItem : aSubRadio.Items()) {
            if (lListAll || (lItem->Enabled() && lItem->Visible()))
                lBox->AddItem(tProgStr::RemoveAmp(lItem->GetTitle()), lItem->TagValue);
        }
    }
    if (!aUpdateWhat.IsEmpty())
        lBox->SelectItemByID(aSubRadio.SelectedTagValue());
    lBox->setEnabled(aSubRadio.Enabled());
    lBox->SetAllowFireOnChanged(true);
    if (lBox == fComboBox) {
        FitOwnComboBox();
        update();
    }
}

void tListBoxItemExSetting::FitOwnComboBox()
{
    // A choice cut short cannot be read; the title beside it can take two lines or, at worst, an ellipsis and a hint.
    const int lRoom = fListWidth - cRightMargin - cLabelGap - cTextLeft - static_cast<int>(cTitleMinShare * fListWidth);
    const int lWidth = std::max(fComboBoxWidth, std::min(fComboBox->ItemsWidth(), lRoom));
    if (lWidth == fComboBox->width())
        return;
    fComboBox->resize(lWidth, fComboBox->height());
    PlaceOwnControl(fComboBox);
}

void tListBoxItemExSetting::SetControlsAlign()
{
    for (QWidget* lControl :
         {static_cast<QWidget*>(fSwitch), static_cast<QWidget*>(fStepper), static_cast<QWidget*>(fComboBox)}) {
        if (lControl != nullptr)
            PlaceOwnControl(lControl);
    }
}

void tListBoxItemExSetting::SetVisibleSubItems(const tUIEexerciseSettingSubVar& aSettingSubVar, bool aAnimate)
{
    int lVisibleLines = 0;
    for (std::size_t k = 0; k < fSubItems.size(); ++k) {
        const int lSubIndex = static_cast<int>(k) + 1;
        const bool lVisible =
            lSubIndex < aSettingSubVar.GetSubVariableCount() && aSettingSubVar.GetSubVariable(lSubIndex).Visible();
        fSubItems[k].SetVisible(lVisible);
        if (lVisible)
            fSubItems[k].SetPositionY(cLineHeight * ++lVisibleLines);
    }
    if (lVisibleLines == 0)
        SetControlsAlign();
    const int lTarget = cLineHeight * (1 + lVisibleLines);
    if (aAnimate && lTarget != height())
        AnimateHeight(lTarget);
    else {
        fHeightTimer.Stop();
        fTargetHeight = lTarget;
        SetHeight(lTarget);
    }
}

void tListBoxItemExSetting::AnimateHeight(int aTarget)
{
    fHeightFrom = height();
    fTargetHeight = aTarget;
    fHeightStart = OSGetTickCount();
    fHeightTimer.Start(cAnimationFrameMs);
}

void tListBoxItemExSetting::HeightStep()
{
    const double lShare = std::min(1.0, static_cast<double>(OSGetTickCount() - fHeightStart)
                                            / tExerciseSettingsFrame::cHeightAnimationMs);
    SetHeight(fHeightFrom + Round((fTargetHeight - fHeightFrom) * lShare));
    if (lShare >= 1)
        fHeightTimer.Stop();
}

// Frame

tExerciseSettingsFrame::tExerciseSettingsFrame(tVMExerciseSettings& aVMExerciseSettings, QObject* aOwner)
    : QObject(aOwner), fVMExerciseSettings(aVMExerciseSettings), fList(new tListBox)
{
    fList->setObjectName("ListBox_ExerciseSettings");
    fList->setFocusPolicy(Qt::NoFocus);
    fList->SetDefaultItemStyle(tListItemStyle::Transparent);
}

tExerciseSettingsFrame::~tExerciseSettingsFrame()
{
    fVMExerciseSettings.ClearViewCallbacks();
    if (fParent)
        fParent->removeEventFilter(this);
    if (fList && fList->parent() == nullptr)
        delete fList;
}

void tExerciseSettingsFrame::CreateShow(QWidget* aParent)
{
    Guarded("tExerciseSettingsFrame.CreateShow", [&] {
        if (fParent != aParent) {
            if (fParent)
                fParent->removeEventFilter(this);
            fParent = aParent;
            fList->setParent(aParent);
            aParent->installEventFilter(this);
        }
        fList->setGeometry(aParent->rect());
        fList->show();
        fVMExerciseSettings.PrepareToShow();
        // The panel may still be hidden, and its viewport not yet laid out: leave room for a scroll bar.
        fListWidth = aParent->width() - 2 * fList->frameWidth()
                     - fList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, fList);
        ClearAll();
        fVMExerciseSettings.ClearGUIorders();
        for (tUIEsection* lSection : {&fVMExerciseSettings.MetronomeSettings, &fVMExerciseSettings.AnswerInput,
                                      &fVMExerciseSettings.QuestionFlow, &fVMExerciseSettings.ExerciseSettings})
            AddSection(*lSection);
    });
}

bool tExerciseSettingsFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fParent && aEvent->type() == QEvent::Resize && fList)
        fList->setGeometry(fParent->rect());
    return QObject::eventFilter(aWatched, aEvent);
}

void tExerciseSettingsFrame::ClearAll()
{
    // The elements must not reach rows that are going.
    fVMExerciseSettings.ClearViewCallbacks();
    for (int i = 0; i < 4; ++i) {
        for (const auto& lElement : fVMExerciseSettings.GetSection(i)->Items())
            lElement->ViewElementObject = nullptr;
    }
    fList->Clear();
    fRowCount = 0;
}

tListBoxItemExSetting* tExerciseSettingsFrame::RowOf(tGUIExerciseSetting aSetting) const
{
    for (auto* lRow : fList->ItemsOfType<tListBoxItemExSetting>()) {
        if (lRow->Tag() == Ord(aSetting))
            return lRow;
    }
    return nullptr;
}

void tExerciseSettingsFrame::AddSection(tUIEsection& aSection)
{
    const QString lTitle = tProgStr::RemoveAmp(aSection.Title());
    tListBoxItem* lHeader = fList->AddItem(lTitle, -1);
    lHeader->SetSelectable(false);
    lHeader->SetStyle(tListItemStyle::Header);
    lHeader->SetHeight(lTitle.isEmpty() ? cHeaderWithoutTitle : cHeaderWithTitle);
    ++fRowCount;
    for (const auto& lElement : aSection.Items())
        AddElement(*lElement);
}

void tExerciseSettingsFrame::AddElement(tUIEMainExerciseSettingBase& aElement)
{
    if (aElement.ViewObjectGUIOrder < 0)
        aElement.ViewObjectGUIOrder = fRowCount++;
    if (!aElement.Visible()) {
        aElement.ViewElementObject = nullptr;
        return;
    }
    auto* lRow = new tListBoxItemExSetting(fList, fListWidth);
    lRow->SetText(tProgStr::RemoveAmp(aElement.GetTitle()));
    lRow->SetTag(Ord(aElement.ExerciseSetting()));
    lRow->setEnabled(aElement.Enabled());
    if (const auto lMarker = fVMExerciseSettings.CheckAddHelpTopic(aElement.ExerciseSetting()))
        tHelpTopics::Add(lRow, lMarker->Line, lMarker->RelativeX, lMarker->RelativeY, 0);
    aElement.ViewElementObject = lRow;
    aElement.OnViewElementChanged = [this](tUIEMainExerciseSettingBase& aSender, void* aView,
                                           tSettingChangeTypes aChanges) {
        DoElementChanged(aSender, aView, aChanges);
    };

    if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&aElement)) {
        tCtrlSwitch* lSwitch = lRow->AddSwitch(aElement, -1);
        lSwitch->SetIsChecked(lBool->CheckedGUI());
        connect(lSwitch, &tCtrlSwitch::OnSwitch, lRow,
                [this, lSwitch, lBool] { Switch_BooleanValueChanged(lSwitch, lBool, -1); });
        lBool->OnCheckedChanged = [this](tUIEMainExerciseSettingBase& aSender, void* aView) {
            DoElementBooleanChanged(aSender, aView);
        };
        lRow->SetControlsAlign();
    } else if (auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&aElement)) {
        AddSubVarControls(*lRow, *lSubVar);
        lRow->SetVisibleSubItems(*lSubVar, false);
    }
}

void tExerciseSettingsFrame::AddSubVarControls(tListBoxItemExSetting& aRow, tUIEexerciseSettingSubVar& aElement)
{
    for (int i = 0; i < aElement.GetSubVariableCount(); ++i) {
        tUIESubVariable& lSub = aElement.GetSubVariable(i);
        switch (lSub.VarType()) {
        case tUIEVariableType::vtBoolean: {
            auto& lBool = static_cast<tUIESubBoolean&>(lSub);
            tCtrlSwitch* lSwitch = aRow.AddSwitch(aElement, i);
            lSwitch->SetIsChecked(lBool.Checked());
            connect(lSwitch, &tCtrlSwitch::OnSwitch, &aRow,
                    [this, lSwitch, lElement = &aElement, i] { Switch_BooleanValueChanged(lSwitch, lElement, i); });
            break;
        }
        case tUIEVariableType::vtInteger: {
            auto& lInteger = static_cast<tUIESubInteger&>(lSub);
            tCtrlStepperBase* lStepper = aRow.AddStepper(lInteger, aElement.Enabled() && lInteger.Enabled(), i);
            connect(lStepper, &tCtrlStepperBase::OnValueChanged, &aRow,
                    [this, lStepper, lElement = &aElement, i] { Stepper_IntegerValueChanged(lStepper, lElement, i); });
            break;
        }
        case tUIEVariableType::vtRadio: {
            auto& lRadio = static_cast<tUIESubRadio&>(lSub);
            tCtrlComboBox* lCombo = aRow.AddComboBox(lRadio, aElement.Enabled(), i);
            connect(lCombo, &tCtrlComboBox::OnSelectionChanged, &aRow,
                    [this, lCombo] { ComboBox_SelectedValueChanged(lCombo); });
            break;
        }
        }
    }
}

tListBoxItemExSetting* tExerciseSettingsFrame::RowFor(void* aDestViewElement, const char* aWarning) const
{
    // A view object is one of this list's rows, or none: the elements are unhooked before rows go.
    for (auto* lRow : fList->ItemsOfType<tListBoxItemExSetting>()) {
        if (lRow == aDestViewElement)
            return lRow;
    }
    WarnInternal(aWarning);
    return nullptr;
}

void tExerciseSettingsFrame::Switch_BooleanValueChanged(tCtrlSwitch* aSender, tUIEMainExerciseSettingBase* aElement,
                                                        int aSubIndex)
{
    Guarded("tExerciseSettingsFrame.Switch_BooleanValueChanged", [&] {
        if (aSender == nullptr) {
            WarnInternal("tExerciseSettingsFrame.Switch_BooleanValueChanged: aSender not tCtrlSwitch");
            return;
        }
        bool lState = aSender->IsChecked();
        if (auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(aElement)) {
            const QScopedValueRollback lMark(fChangingSetting, lSubVar->ExerciseSetting());
            if (auto* lBool = dynamic_cast<tUIESubBoolean*>(&lSubVar->GetSubVariable(aSubIndex)))
                lBool->SetChecked(lState);
        } else if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(aElement)) {
            if (lBool->IsInvertedInGUI())
                lState = !lState;
        } else {
            WarnInternal(
                "tExerciseSettingsFrame.Switch_BooleanValueChanged: TagObject not tUIEMainExerciseSettingBase");
            return;
        }
        fVMExerciseSettings.SetCheckedElement(*aElement, lState, true);
    });
}

void tExerciseSettingsFrame::Stepper_IntegerValueChanged(tCtrlStepperBase* aSender, tUIEexerciseSettingSubVar* aElement,
                                                         int aSubIndex)
{
    Guarded("tExerciseSettingsFrame.Stepper_IntegerValueChanged", [&] {
        if (aSender == nullptr) {
            WarnInternal("tExerciseSettingsFrame.Stepper_IntegerValueChanged: aSender not tCtrlStepperBase");
            return;
        }
        if (aElement == nullptr || aSubIndex < 0 || aSubIndex >= aElement->GetSubVariableCount()) {
            WarnInternal("tExerciseSettingsFrame.Stepper_IntegerValueChanged: TagObject not tUIEexerciseSettingSubVar");
            return;
        }
        const QScopedValueRollback lMark(fChangingSetting, aElement->ExerciseSetting());
        fVMExerciseSettings.DoIntegerClicked(aElement->ExerciseSetting(),
                                             aElement->GetSubVariable(aSubIndex).ExerciseSetting(), aSender->Value());
    });
}

void tExerciseSettingsFrame::ComboBox_SelectedValueChanged(tCtrlComboBox* aSender)
{
    Guarded("tExerciseSettingsFrame.ComboBox_SelectedValueChanged", [&] {
        if (aSender == nullptr) {
            WarnInternal("tExerciseSettingsFrame.ComboBox_SelectedValueChanged: aSender not tCtrlComboBox");
            return;
        }
        const int lTag = aSender->GetSelectedID();
        const QScopedValueRollback lMark(fChangingSetting, ExtractTagValue(lTag).Master);
        if (lTag >= 0)
            fVMExerciseSettings.DoRadioClicked(lTag);
    });
}

void tExerciseSettingsFrame::DoElementChanged(tUIEMainExerciseSettingBase& aSender, void* aDestViewElement,
                                              tSettingChangeTypes aUpdateWhat)
{
    tListBoxItemExSetting* lRow =
        RowFor(aDestViewElement, "tExerciseSettingsFrame.DoElementChanged: aDestViewElement not TListBoxItem");
    if (lRow == nullptr)
        return;
    if (aUpdateWhat.Contains(sctVisible))
        lRow->setVisible(aSender.Visible());
    if (aUpdateWhat.Contains(sctEnabled))
        lRow->setEnabled(aSender.Enabled());
    if (aUpdateWhat.Contains(sctText))
        lRow->SetText(tProgStr::RemoveAmp(aSender.GetTitle()));
    if (dynamic_cast<tUIEexerciseSettingBool*>(&aSender) != nullptr) {
        if (aUpdateWhat.Contains(sctEnabled)) {
            if (lRow->Switch() == nullptr)
                WarnInternal("tExerciseSettingsFrame.DoElementChanged: aDestViewElement.Switch not assigned");
            else
                lRow->Switch()->setEnabled(aSender.Enabled());
        }
        return;
    }
    auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&aSender);
    if (lSubVar == nullptr) {
        WarnInternal("tExerciseSettingsFrame.DoElementChanged: aSender not tUIEexerciseSettingSubVar");
        return;
    }
    if (!(aUpdateWhat.Contains(sctSubVisible) || aUpdateWhat.Contains(sctSubEnabled)
          || aUpdateWhat.Contains(sctSubSetting)))
        return;
    if (aUpdateWhat.Contains(sctSubVisible))
        lRow->SetVisibleSubItems(*lSubVar, true);
    if (lSubVar->ExerciseSetting() == fChangingSetting)
        return;
    if (const tUIESubRadio* lRadio = lSubVar->GetSubRadio())
        lRow->UpdateComboBox(*lRadio, aUpdateWhat, nullptr);
    if (!aUpdateWhat.Contains(sctSubSetting))
        return;
    // Each integer has a stepper of its own, on the row's line or on an extra one.
    for (int i = 0; i < lSubVar->GetSubVariableCount(); ++i) {
        const auto* lInteger = dynamic_cast<const tUIESubInteger*>(&lSubVar->GetSubVariable(i));
        if (lInteger == nullptr)
            continue;
        const tListBoxItemExSetting::tSubItem* lLine = lRow->SubItemOf(i);
        tCtrlStepperBase* lStepper = i == 0 ? lRow->Stepper() : (lLine != nullptr ? lLine->Stepper.data() : nullptr);
        if (lStepper != nullptr) {
            const QSignalBlocker lQuiet(lStepper);
            lStepper->SetValue(lInteger->Value());
            lStepper->UpdateLabel();
        }
        if (lLine != nullptr && lLine->Text != nullptr)
            lLine->Text->setText(lInteger->GetTitle());
    }
}

void tExerciseSettingsFrame::DoElementBooleanChanged(tUIEMainExerciseSettingBase& aSender, void* aDestViewElement)
{
    tListBoxItemExSetting* lRow = RowFor(
        aDestViewElement, "tExerciseSettingsFrame.DoElementBooleanChanged: aDestViewElement not tListBoxItemExSetting");
    if (lRow == nullptr)
        return;
    auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&aSender);
    if (lBool == nullptr || lRow->Switch() == nullptr) {
        WarnInternal("tExerciseSettingsFrame.DoElementBooleanChanged: aSender not tUIEexerciseSettingBool");
        return;
    }
    lRow->Switch()->SetIsChecked(lBool->CheckedGUI());
}
