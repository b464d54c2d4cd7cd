#include "controls/buttons/segmented_list.h"

#include "controls/buttons/skin_button.h"

#include <algorithm>

tCtrlSkinBtnSegmentedList::tCtrlSkinBtnSegmentedList(QWidget* aParent, int aButtonCount) : QWidget(aParent)
{
    setMouseTracking(true);
    SetButtonCount(aButtonCount);
}

void tCtrlSkinBtnSegmentedList::SetButtonCount(int aCount)
{
    while (ButtonCount() > std::max(aCount, 0)) {
        // Later, because the button's own click may have led here.
        fButtons.back()->hide();
        fButtons.back()->deleteLater();
        fButtons.pop_back();
    }
    while (ButtonCount() < aCount)
        AddButton();

    if (ButtonCount() >= 2) {
        using enum tButtonPosInGroup;
        for (tCtrlSkinBtnBase* lButton : fButtons)
            lButton->SetButtonPosInGroup(lButton == fButtons.front()  ? pigLeft
                                         : lButton == fButtons.back() ? pigRight
                                                                      : pigMiddleHoriz);
    }
    ArrangeButtons();
    updateGeometry();
    if (fItemIndex >= ButtonCount())
        SetItemIndex(-1);
}

void tCtrlSkinBtnSegmentedList::AddButton()
{
    auto* lButton = new tCtrlSkinBtnInternal(this);
    lButton->SetSkinBtnHost(fSkinBtnHost);
    lButton->SetTag(ButtonCount());
    connect(lButton, &tCtrlBase::OnClick, this, [this, lButton] {
        if (lButton->Tag() >= 0)
            SetItemIndex(lButton->Tag());
    });
    fButtons.push_back(lButton);
    lButton->show();
}

void tCtrlSkinBtnSegmentedList::SetItemIndex(int aIndex)
{
    const int lIndex = std::max(aIndex, -1);
    if (lIndex >= ButtonCount() || lIndex == fItemIndex)
        return;
    fItemIndex = lIndex;
    for (int i = 0; i < ButtonCount(); ++i)
        fButtons[i]->SetChecked(i == lIndex);
    emit OnChanged();
}

void tCtrlSkinBtnSegmentedList::SetSkinBtnHost(const tSkinBtnHost* aHost)
{
    fSkinBtnHost = aHost;
    for (tCtrlSkinBtnBase* lButton : fButtons)
        lButton->SetSkinBtnHost(aHost);
}

QSize tCtrlSkinBtnSegmentedList::sizeHint() const
{
    QSize lLargest(0, 0);
    for (const tCtrlSkinBtnBase* lButton : fButtons)
        lLargest = lLargest.expandedTo(lButton->sizeHint());
    return {lLargest.width() * ButtonCount(), lLargest.height()};
}

void tCtrlSkinBtnSegmentedList::resizeEvent(QResizeEvent*)
{
    ArrangeButtons();
}

void tCtrlSkinBtnSegmentedList::ArrangeButtons()
{
    for (int i = 0; i < ButtonCount(); ++i) {
        const int lWidth = width() / ButtonCount();
        fButtons[i]->setGeometry(i * lWidth, 0, lWidth, height());
    }
}
