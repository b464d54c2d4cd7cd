#include "controls/lists/sub_control_item.h"

#include "controls/buttons/segmented_list.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/look/program_look.h"
#include "foundation/diagnostics.h"
#include "music/theory/tones_naming.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace {

constexpr double cMainFontSize = 15;
constexpr double cSubFontSize = 12;
constexpr int cMainIndent = 15;
constexpr int cSubIndent = 30;
constexpr int cControlGap = 10;

constexpr int cLowestTone = 12;
constexpr int cHighestTone = 108;
constexpr int cToneStepperTop = 29;
constexpr int cToneStepperGap = 30;

}  // namespace

bool tCustomListBoxItemSubCtrl::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::Enter || aEvent->type() == QEvent::MouseMove)
        Guarded("tCustomListBoxItemSubCtrl.SubComponentMouseMove", [this] { Select(); });
    return tListBoxItem::eventFilter(aWatched, aEvent);
}

tListBoxItemSubControls::tListBoxItemSubControls(tListBox* aListBox, bool aUseWhiteText, bool aUseCustomCtrls,
                                                 int aEnumValue)
    : tCustomListBoxItemSubCtrl(aListBox), fEnumValue(aEnumValue), fUseWhiteText(aUseWhiteText),
      fUseCustomCtrls(aUseCustomCtrls)
{
}

void tListBoxItemSubControls::StyleText(QWidget* aControl, bool aMainItem) const
{
    if (aMainItem)
        SetFontSize(aControl, cMainFontSize);
    if (fUseWhiteText)
        ::SetTextColor(aControl, colors::cWhite);
}

void tListBoxItemSubControls::mousePressEvent(QMouseEvent* aEvent)
{
    fChoicePressed = aEvent->button() == Qt::LeftButton;
    tCustomListBoxItemSubCtrl::mousePressEvent(aEvent);
}

void tListBoxItemSubControls::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    // A quick second click toggles again, as it does on the box itself
    fChoicePressed = aEvent->button() == Qt::LeftButton;
    tCustomListBoxItemSubCtrl::mouseDoubleClickEvent(aEvent);
}

void tListBoxItemSubControls::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const QPoint lAt = aEvent->position().toPoint();
    const bool lClicked = std::exchange(fChoicePressed, false) && rect().contains(lAt);
    const QPointer<tListBoxItemSubControls> lAlive = this;
    tCustomListBoxItemSubCtrl::mouseReleaseEvent(aEvent);
    if (!lClicked || !lAlive)
        return;
    if (QAbstractButton* const lChoice = ChoiceAt(lAt); lChoice && lChoice->isEnabled())
        lChoice->click();
}

namespace {

bool IsChoice(const QWidget* aControl)
{
    return qobject_cast<const QCheckBox*>(aControl) || qobject_cast<const QRadioButton*>(aControl);
}

/// A control that takes clicks of its own, such as a stepper, a choice list or a button; captions do not.
bool TakesClicks(const QWidget* aControl)
{
    return aControl->isVisible() && !IsChoice(aControl) && !qobject_cast<const QLabel*>(aControl)
           && !aControl->testAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

QAbstractButton* tListBoxItemSubControls::ChoiceAt(QPoint aAt) const
{
    QAbstractButton* lLeftOfClick = nullptr;
    QAbstractButton* lLeftmost = nullptr;
    const QList<QWidget*> lControls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* lControl : lControls) {
        auto* const lChoice = qobject_cast<QAbstractButton*>(lControl);
        if (!lChoice || !lChoice->isVisible() || !IsChoice(lChoice))
            continue;
        if (!lLeftmost || lChoice->x() < lLeftmost->x())
            lLeftmost = lChoice;
        if (lChoice->x() <= aAt.x() && (!lLeftOfClick || lChoice->x() > lLeftOfClick->x()))
            lLeftOfClick = lChoice;
    }
    QAbstractButton* const lChoice = lLeftOfClick ? lLeftOfClick : lLeftmost;
    if (!lChoice)
        return nullptr;
    // Past the choice's text and level with another control, the click missed that control
    const int lTextEnd = lChoice->x() + lChoice->sizeHint().width();
    const bool lBesideControl =
        aAt.x() >= lTextEnd && std::ranges::any_of(lControls, [&](const QWidget* aControl) {
            return TakesClicks(aControl) && aAt.y() >= aControl->y() && aAt.y() < aControl->y() + aControl->height();
        });
    return lBesideControl ? nullptr : lChoice;
}

QHBoxLayout& tListBoxItemSubControls::Line()
{
    if (!fLine) {
        fLine = new QHBoxLayout(this);
        fLine->setSizeConstraint(QLayout::SetNoConstraint);
        fLine->setContentsMargins(0, 2, 0, 2);
        fLine->setSpacing(0);
        fClientArea = new QHBoxLayout;
        fClientArea->addStretch(0);
        fLine->addLayout(fClientArea, 1);
    }
    return *fLine;
}

void tListBoxItemSubControls::AlignClient(QWidget* aControl, int aLeftMargin)
{
    Line();
    fClientArea->setContentsMargins(aLeftMargin, 0, cControlGap, 0);
    aControl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    fClientArea->insertWidget(fClientArea->count() - 1, aControl, 1);
}

void tListBoxItemSubControls::AlignRight(QWidget* aControl, int aRightMargin)
{
    Line().insertSpacing(1, aRightMargin);
    Line().insertWidget(1, aControl, 0, Qt::AlignVCenter);
}

QCheckBox* tListBoxItemSubControls::AddCheckBox(bool aMainItem)
{
    AlignClient(AddSubCheckBox(aMainItem), cMainIndent);
    return fCheckBox;
}

QCheckBox* tListBoxItemSubControls::AddSubCheckBox(bool aMainItem)
{
    fCheckBox = Adopt(new QCheckBox(this));
    StyleText(fCheckBox, aMainItem);
    return fCheckBox;
}

QRadioButton* tListBoxItemSubControls::AddRadioButton(bool aMainItem)
{
    AlignClient(AddSubRadioButton(aMainItem), aMainItem ? cMainIndent : cSubIndent);
    return fRadioButton;
}

QRadioButton* tListBoxItemSubControls::AddSubRadioButton(bool aMainItem)
{
    fRadioButton = Adopt(new QRadioButton(this));
    StyleText(fRadioButton, aMainItem);
    ListBox()->RadioGroup(Tag()).addButton(fRadioButton, fEnumValue);
    return fRadioButton;
}

tCtrlStepperBase* tListBoxItemSubControls::CreateStepper()
{
    if (fUseCustomCtrls)
        return Adopt(new tCtrlStepperCustom(this));
    return Adopt(new tCtrlStepper(this));
}

tCtrlStepperBase* tListBoxItemSubControls::AddStepper(const QString& aCaption)
{
    fStepperLo = CreateStepper();
    AlignRight(fStepperLo, cControlGap);
    if (!aCaption.isEmpty())
        AddLabel(aCaption);
    return fStepperLo;
}

void tListBoxItemSubControls::AddToneRangeSteppers(tToneRange aRange, int aRightMargin)
{
    fStepperHigh = CreateToneStepper(aRange.Hi, aRightMargin);
    fStepperLo = CreateToneStepper(aRange.Lo, aRightMargin + fStepperHigh->width() + cToneStepperGap);
}

tCtrlStepperBase* tListBoxItemSubControls::CreateToneStepper(int aTone, int aRightMargin)
{
    auto* lStepper = Adopt(new tCtrlStepper(this));
    lStepper->SetValueMin(cLowestTone);
    lStepper->SetValueMax(cHighestTone);
    lStepper->SetOnCustomText(
        [](int aValue, QString& aText) { aText = gTonesNaming.GetStdToneNameWoctave(aValue, true); });
    lStepper->SetValue(aTone);
    lStepper->UpdateLabel();
    AnchorRight(lStepper, aRightMargin, cToneStepperTop);
    connect(lStepper, &tCtrlStepperBase::OnValueChanged, this, &tListBoxItemSubControls::ToneRangeChanged);
    return lStepper;
}

void tListBoxItemSubControls::ToneRangeChanged()
{
    if (!OnToneRangeChanged)
        return;
    tToneRange lRange(fStepperLo->Value(), fStepperHigh->Value());
    OnToneRangeChanged(lRange);
    const QSignalBlocker lQuietLow(fStepperLo);
    const QSignalBlocker lQuietHigh(fStepperHigh);
    fStepperLo->SetValue(lRange.Lo);
    fStepperHigh->SetValue(lRange.Hi);
}

tCtrlSkinBtnSegmentedList* tListBoxItemSubControls::AddSubSegmentButtons(int aButtonCount)
{
    fSegmentButtons = Adopt(new tCtrlSkinBtnSegmentedList(this, aButtonCount));
    return fSegmentButtons;
}

QComboBox* tListBoxItemSubControls::AddComboBox(const QString& aCaption)
{
    fComboBox = Adopt(new QComboBox(this));
    fComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AlignRight(fComboBox, cControlGap);
    if (!aCaption.isEmpty())
        AddLabel(aCaption);
    return fComboBox;
}

tCtrlComboBox* tListBoxItemSubControls::AddSubCustomCombo(const QString& aCaption)
{
    fCustomComboBox = Adopt(new tCtrlComboBox(this));
    if (!aCaption.isEmpty())
        AddLabel(aCaption);
    return fCustomComboBox;
}

QLabel* tListBoxItemSubControls::CreateLabel(const QString& aText, bool aMainItem)
{
    auto* lLabel = Adopt(new QLabel(this));
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setText(aText);
    SetFontSize(lLabel, cSubFontSize);
    StyleText(lLabel, aMainItem);
    lLabel->adjustSize();
    return lLabel;
}

QLabel* tListBoxItemSubControls::AddLabel(const QString& aCaption)
{
    AddSubLabel(aCaption, true)->setWordWrap(true);
    AlignClient(fTextLabel, cMainIndent);
    return fTextLabel;
}

QLabel* tListBoxItemSubControls::AddDetailLabel(const QString& aText)
{
    fDetailLabel = CreateLabel(aText, true);
    fDetailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AlignRight(fDetailLabel, cMainIndent);
    return fDetailLabel;
}

QLabel* tListBoxItemSubControls::AddSubLabel(const QString& aCaption, bool aMainItem)
{
    fTextLabel = CreateLabel(aCaption, aMainItem);
    return fTextLabel;
}

void tListBoxItemSubControls::SetSubControlsEnabled(bool aEnabled)
{
    if (fComboBox)
        fComboBox->setEnabled(aEnabled);
    if (fCustomComboBox)
        fCustomComboBox->setEnabled(aEnabled);
}

void tSubControlItem::SetVisible(bool aVisible) const
{
    if (TxtLabel)
        TxtLabel->setVisible(aVisible);
    if (Stepper)
        Stepper->setVisible(aVisible);
}

tSubControlItem tListBoxItemSubControlList::AddSubLabelStepper(const QString& aCaption)
{
    return fSubControlItems.emplace_back(tSubControlItem{CreateLabel(aCaption, false), CreateStepper()});
}

int tListBoxItemSubControlList::GetBottomControlEdge(int aMinimum) const
{
    int lEdge = aMinimum;
    const auto lInclude = [&lEdge](const QWidget* aControl) {
        lEdge = std::max(lEdge, aControl->y() + aControl->height());
    };
    if (SegmentButtons())
        lInclude(SegmentButtons());
    for (const auto& [lLabel, lStepper] : fSubControlItems) {
        if (!lLabel->isHidden())
            lInclude(lLabel);
        if (!lStepper->isHidden())
            lInclude(lStepper);
    }
    return lEdge;
}

void tListBoxItemSubControlList::SetSubControlsVisible(bool aVisible)
{
    for (const tSubControlItem& lItem : fSubControlItems)
        lItem.SetVisible(aVisible);
}

void tListBoxItemSubControlList::SetSubControlIndexVisible(int aIndex, bool aVisible)
{
    if (aIndex >= 0 && aIndex < std::ssize(fSubControlItems))
        fSubControlItems[aIndex].SetVisible(aVisible);
}

void tListBoxItemSubControlList::SetSubControlIdVisible(int aID, bool aVisible)
{
    const auto lFound =
        std::ranges::find(fSubControlItems, aID, [](const auto& aItem) { return aItem.Stepper->Tag(); });
    if (lFound != fSubControlItems.end())
        lFound->SetVisible(aVisible);
}
