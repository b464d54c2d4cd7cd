#include "controls/inputs/combo_box.h"

#include "controls/base/canvas.h"
#include "controls/inputs/combo_popup.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "foundation/numeric.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize cDefaultSize(100, 20);
constexpr QMarginsF cTextMargins(3, 1, 19, 0);
constexpr double cChevronAreaWidth = 16;
constexpr double cChevronReach = 4;
constexpr int cUnframedPopupShift = -10;

constexpr tSkinStateColorArray cDarkColors{0xFF696969, colors::cViolet, 0xFF999999, colors::cSilver};
constexpr tSkinStateColorArray cLightColors{0xFFDCDCDC, colors::cViolet, 0xFF696969, colors::cWhite};

/// Drops words from the end until the text fits; cuts into the first only when that alone is too wide.
QString TrimmedAtWords(const QString& aText, const tCanvasFont& aFont, double aWidth)
{
    if (aFont.TextWidth(aText) <= aWidth)
        return aText;
    for (qsizetype lEnd = aText.lastIndexOf(' '); lEnd > 0; lEnd = aText.lastIndexOf(' ', lEnd - 1)) {
        QString lTrimmed = aText.left(lEnd) + QChar(u'…');
        if (aFont.TextWidth(lTrimmed) <= aWidth)
            return lTrimmed;
    }
    return aFont.Elided(aText, aWidth);
}

}  // namespace

tCtrlComboBox::tCtrlComboBox(QWidget* aParent) : tCtrlBase(aParent), fStateColors(cLightColors)
{
    SetPreferredSize(cDefaultSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void tCtrlComboBox::Clear()
{
    ClosePopup();
    fItems.clear();
    SetItemIndex(-1);
}

void tCtrlComboBox::AddItem(const QString& aText, int aID)
{
    fItems.push_back({aText, aID});
}

const tTextWithID& tCtrlComboBox::GetItem(int aIndex) const
{
    Assert(InRange(aIndex, 0, ItemCount() - 1), "tCtrlComboBox.GetItem: aIndex out of range");
    return fItems[aIndex];
}

void tCtrlComboBox::SetItemText(int aIndex, const QString& aText)
{
    if (InRange(aIndex, 0, ItemCount() - 1))
        fItems[aIndex].Text = aText;
}

void tCtrlComboBox::SetItemIndex(int aIndex)
{
    Assert(InRange(aIndex, -1, ItemCount() - 1), "tCtrlComboBox.SetItemIndex");
    Select(aIndex);
    if (fAllowFireOnChanged)
        emit OnSelectionChanged();
}

void tCtrlComboBox::Select(int aIndex)
{
    fItemIndex = aIndex;
    SetAndRepaint(fText, aIndex < 0 ? QString() : fItems[aIndex].Text);
}

int tCtrlComboBox::GetSelectedID() const
{
    return fItemIndex < 0 ? -1 : fItems[fItemIndex].ID;
}

bool tCtrlComboBox::SelectItemByID(int aID)
{
    const auto lItem = std::ranges::find(fItems, aID, &tTextWithID::ID);
    Select(lItem == fItems.end() ? -1 : static_cast<int>(lItem - fItems.begin()));
    fAllowFireOnChanged = true;
    return fItemIndex >= 0;
}

void tCtrlComboBox::SetFontSize(double aSize)
{
    SetAndRepaint(fFontSize, aSize);
}

void tCtrlComboBox::SetIsFramed(bool aFramed)
{
    SetAndRepaint(fIsFramed, aFramed);
}

void tCtrlComboBox::SetStyleIsDark(bool aStyleIsDark)
{
    fStateColors = aStyleIsDark ? cDarkColors : cLightColors;
    FullRepaint();
}

bool tCtrlComboBox::DroppedDown() const
{
    return fPopup && fPopup->isVisible();
}

void tCtrlComboBox::DropDown()
{
    EnsurePopup();
    if (DroppedDown()) {
        ClosePopup();
    } else if (!fItems.empty()) {
        FillPopup();
        fPopup->OpenOver(QRect(mapToGlobal(QPoint(fIsFramed ? 0 : cUnframedPopupShift, 0)), size()));
    }
}

void tCtrlComboBox::EnsurePopup()
{
    if (fPopup)
        return;
    fPopup = new tComboPopup(this);
    ConnectGuarded(fPopup, &tComboPopup::OnItemChosen, this, "tCtrlComboBox.ItemChosen",
                   [this](int aIndex) { Choose(aIndex); });
}

void tCtrlComboBox::FillPopup()
{
    QStringList lTexts;
    for (const tTextWithID& lItem : fItems)
        lTexts << lItem.Text;
    fPopup->SetItems(lTexts, fItemIndex);
}

void tCtrlComboBox::ClosePopup()
{
    if (fPopup)
        fPopup->hide();
}

int tCtrlComboBox::WorkingIndex() const
{
    return DroppedDown() ? fPopup->ItemIndex() : fItemIndex;
}

void tCtrlComboBox::ApplyWorkingIndex(int aIndex)
{
    if (DroppedDown())
        fPopup->SetItemIndex(aIndex);
    else
        Choose(aIndex);
}

void tCtrlComboBox::Choose(int aIndex)
{
    // A Tab through the box, or a key at the end of the list, leaves the choice as it was: the listeners would save,
    // rebuild or ask again for nothing.
    if (aIndex != fItemIndex)
        SetItemIndex(aIndex);
}

double tCtrlComboBox::ContentWidth() const
{
    const tCanvasFont lFont{.Size = fFontSize};
    return std::min(static_cast<double>(width()), lFont.TextWidth(fText) + cTextMargins.left() + cTextMargins.right());
}

int tCtrlComboBox::ItemsWidth() const
{
    const tCanvasFont lFont{.Size = fFontSize};
    double lWidest = 0;
    for (const tTextWithID& lItem : fItems)
        lWidest = std::max(lWidest, lFont.TextWidth(lItem.Text));
    return static_cast<int>(std::ceil(lWidest + cTextMargins.left() + cTextMargins.right()));
}

void tCtrlComboBox::InternalPaint(tCanvas& aCanvas)
{
    const QRectF lRect = TargetRect();
    const tAlphaColor lTextColor = fStateColors[CurrentState()];
    const tAlphaColor lLineColor = ShowsFocusEffect() ? colors::cOrange : lTextColor;
    if (fIsFramed) {
        const QRectF lFrame = lRect.adjusted(0.5, 0.5, -0.5, -0.5);
        const double lSeparatorX = lRect.right() - cChevronAreaWidth + 0.5;
        aCanvas.SetStroke(lLineColor, 1);
        aCanvas.DrawRoundRect(lFrame, 4);
        aCanvas.DrawLine({lSeparatorX, lFrame.top()}, {lSeparatorX, lFrame.bottom()});
    }

    QPainterPath lChevron({-cChevronReach, 0});
    lChevron.lineTo(0, cChevronReach);
    lChevron.lineTo(cChevronReach, 0);
    aCanvas.SetStroke(lLineColor, 2);
    aCanvas.DrawPath(lChevron.translated(lRect.right() - cChevronAreaWidth / 2, lRect.center().y() - 1));

    const QRectF lTextRect = lRect - cTextMargins;
    aCanvas.SetFill(lTextColor);
    aCanvas.SetFontSize(fFontSize);
    aCanvas.FillText(lTextRect, TrimmedAtWords(fText, aCanvas.Font(), lTextRect.width()), tTextWrap::SingleLine,
                     Qt::AlignRight | Qt::AlignVCenter);
}

bool tCtrlComboBox::event(QEvent* aEvent)
{
    if (IsTabPress(*aEvent)) {
        const QPointer lAlive(this);
        Guarded("tCtrlComboBox.KeyDown", [&] { ApplyWorkingIndex(WorkingIndex()); });
        if (!lAlive || DroppedDown())
            return true;
    }
    return tCtrlBase::event(aEvent);
}

void tCtrlComboBox::keyPressEvent(QKeyEvent* aEvent)
{
    int lIndex = WorkingIndex();
    switch (aEvent->key()) {
    case Qt::Key_Escape:
        aEvent->setAccepted(DroppedDown());
        ClosePopup();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
        if (!aEvent->isAutoRepeat())
            DropDown();
        break;
    case Qt::Key_F4: DropDown(); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: aEvent->ignore(); return;  // event() has seen to them
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (fItems.empty())
            return;
        lIndex = aEvent->key() == Qt::Key_Home ? 0 : std::max(lIndex - 1, 0);
        break;
    case Qt::Key_End: lIndex = ItemCount() - 1; break;
    case Qt::Key_Down:
        if (aEvent->modifiers().testFlag(Qt::AltModifier)) {
            DropDown();
            break;
        }
        [[fallthrough]];
    case Qt::Key_Right: lIndex = std::min(lIndex + 1, ItemCount() - 1); break;
    default: aEvent->ignore();
    }

    const QPointer lAlive(this);
    ApplyWorkingIndex(lIndex);
    if (!lAlive)
        aEvent->accept();  // Qt must not look for the parent of a deleted widget
}

void tCtrlComboBox::mousePressEvent(QMouseEvent* aEvent)
{
    tCtrlBase::mousePressEvent(aEvent);
    if (aEvent->button() == Qt::LeftButton) {
        DropDown();
        CancelPress();  // the release goes to the popup
    }
}

void tCtrlComboBox::focusOutEvent(QFocusEvent* aEvent)
{
    if (aEvent->reason() != Qt::PopupFocusReason)
        ClosePopup();
    tCtrlBase::focusOutEvent(aEvent);
}

void tCtrlComboBox::hideEvent(QHideEvent* aEvent)
{
    ClosePopup();
    tCtrlBase::hideEvent(aEvent);
}
