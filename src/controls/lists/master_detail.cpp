#include "controls/lists/master_detail.h"

#include "controls/inputs/stepper.h"
#include "controls/lists/sub_control_item.h"

#include <QLabel>
#include <QScopeGuard>

namespace {

constexpr QLatin1StringView cActivationName("ActiveMasterDetailSet");
constexpr int cMasterHeaderHeight = 35;
constexpr int cMasterSpacerHeight = 20;
constexpr int cMasterItemHeight = 66;
constexpr double cMasterFontSize = 25;
constexpr int cDetailCaptionHeight = 44;
constexpr int cCaptionShift = 6;

}  // namespace

void tStepperInterchange::StepperChanged(const tCtrlStepperBase* aStepper) const
{
    if (!StepperHigh || !StepperLow || StepperHigh->Value() - StepperLow->Value() >= MinDistance)
        return;
    if (aStepper == StepperHigh)
        StepperLow->SetValue(StepperHigh->Value() - MinDistance);
    else if (aStepper == StepperLow)
        StepperHigh->SetValue(StepperLow->Value() + MinDistance);
}

tMasterDetailListBoxSet::tMasterDetailListBoxSet(tListBox* aMasterList, tListBox* aDetailList)
    : fMasterList(aMasterList), fDetailList(aDetailList)
{
    SetActive();
}

tMasterDetailListBoxSet::~tMasterDetailListBoxSet()
{
    delete fActivation;
}

void tMasterDetailListBoxSet::SetActive()
{
    delete fMasterList->findChild<QObject*>(cActivationName, Qt::FindDirectChildrenOnly);
    fActivation = new QObject(fMasterList);
    fActivation->setObjectName(cActivationName);
    QObject::connect(fMasterList, &tListBox::OnChange, fActivation, [this] { MasterChanged(); });
    QObject::connect(fDetailList, &tListBox::OnMouseLeave, fActivation, [this] { fDetailList->SetItemIndex(-1); });
}

void tMasterDetailListBoxSet::MasterChanged()
{
    if (const tListBoxItem* lCategory = fMasterList->Selected()) {
        fMasterList->SetTag(lCategory->Tag());
        ReBuildDetailList();
    }
}

void tMasterDetailListBoxSet::ReBuildDetailList()
{
    if (fMasterList->Tag() < 0 || !OnBuildDetailList)
        return;
    // The list shows once, when it is complete, and shows again after a failure.
    const bool lWasUpdating = fDetailList->updatesEnabled();
    fDetailList->setUpdatesEnabled(false);
    const auto lShowAgain = qScopeGuard([this, lWasUpdating] { fDetailList->setUpdatesEnabled(lWasUpdating); });
    OnBuildDetailList(fMasterList->Tag());
}

tListBoxItem* tMasterDetailListBoxSet::AddMasterHeaderItem(const QString& aText)
{
    tListBoxItem* lItem = fMasterList->AddItem(aText, -1);
    lItem->SetSelectable(false);
    lItem->SetStyle(tListItemStyle::Header);
    lItem->SetHeight(aText.isEmpty() ? cMasterSpacerHeight : cMasterHeaderHeight);
    return lItem;
}

tListBoxItem* tMasterDetailListBoxSet::AddMasterItem()
{
    auto* lItem = new tListBoxItem(fMasterList);
    lItem->SetStyle(tListItemStyle::BottomDetail);
    lItem->SetTextFont(cMasterFontSize);
    lItem->SetTextColor(colors::cWhite);
    lItem->SetHeight(cMasterItemHeight);
    return lItem;
}

tListBoxItemSubControls* tMasterDetailListBoxSet::AddDetailFooterItem(const QString& aText)
{
    auto* lItem = new tListBoxItemSubControls(fDetailList, true, false);
    lItem->SetSelectable(false);
    lItem->SetTag(-1);
    lItem->SetStyle(tListItemStyle::Transparent);
    lItem->SetHeight(cDetailCaptionHeight);
    if (!aText.isEmpty())
        lItem->AddLabel(aText)->setContentsMargins(0, 0, 0, cCaptionShift);
    return lItem;
}

tListBoxItemSubControls* tMasterDetailListBoxSet::AddDetailHeaderItem(const QString& aText)
{
    tListBoxItemSubControls* lItem = AddDetailFooterItem(aText);
    if (lItem->TextLabel())
        lItem->TextLabel()->setContentsMargins(0, cCaptionShift, 0, 0);
    return lItem;
}
