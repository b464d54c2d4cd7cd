#include "controls/inputs/combo_popup.h"

#include "controls/base/canvas.h"
#include "foundation/numeric.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

constexpr int cPadding = 3;
constexpr int cMarkWidth = 24;
constexpr int cTextSlack = 16;
constexpr double cFontSize = 13;
constexpr double cClickTolerance = 10;
constexpr tAlphaColor cFrameColor = 0xFF4A566B;
constexpr int cMarkedRole = Qt::UserRole;

/// Drawn, because no font that the program brings has the character.
QPainterPath Heart(QPointF aCenter)
{
    QPainterPath lHeart({0, 4});
    lHeart.cubicTo(-8, -1.5, -2.5, -6.5, 0, -2.2);
    lHeart.cubicTo(2.5, -6.5, 8, -1.5, 0, 4);
    return lHeart.translated(aCenter);
}

class tItemPainter : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {cMarkWidth, tComboPopup::cItemHeight};
    }

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        tCanvas lCanvas(*aPainter);
        const QRectF lRect = aOption.rect;
        if (aOption.state.testFlag(QStyle::State_Selected)) {
            lCanvas.SetFill(colors::cBlue);
            lCanvas.FillRoundRect(lRect, 3);
        }
        lCanvas.SetFill(colors::cWhite);
        if (aIndex.data(cMarkedRole).toBool())
            lCanvas.FillPath(Heart({lRect.left() + cMarkWidth / 2.0, lRect.center().y()}));
        lCanvas.SetFontSize(cFontSize);
        lCanvas.FillText(lRect.adjusted(cMarkWidth, 0, 0, 0), aIndex.data().toString(), tTextWrap::SingleLine,
                         Qt::AlignLeft | Qt::AlignVCenter);
    }
};

}  // namespace

tComboPopup::tComboPopup(QWidget* aComboBox)
    : QWidget(aComboBox, Qt::Popup | Qt::FramelessWindowHint), fListBox(new QListWidget(this))
{
    setAttribute(Qt::WA_NoMouseReplay);  // or the click that closes it on the combo box would open it again

    fListBox->setItemDelegate(new tItemPainter(fListBox));
    fListBox->setFrameShape(QFrame::NoFrame);
    fListBox->setFocusPolicy(Qt::NoFocus);
    fListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fListBox->viewport()->setAutoFillBackground(false);
    fListBox->viewport()->setMouseTracking(true);
    fListBox->viewport()->installEventFilter(this);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(QMargins() + cPadding);
    lLayout->setSizeConstraint(QLayout::SetNoConstraint);
    lLayout->addWidget(fListBox);
}

void tComboPopup::SetItems(const QStringList& aTexts, int aSelected)
{
    fListBox->clear();
    fListBox->addItems(aTexts);
    if (QListWidgetItem* lSelected = fListBox->item(aSelected))
        lSelected->setData(cMarkedRole, true);
    SetItemIndex(aSelected);
}

int tComboPopup::ItemIndex() const
{
    return fListBox->currentRow();
}

void tComboPopup::SetItemIndex(int aIndex)
{
    fListBox->setCurrentRow(aIndex);
}

int tComboPopup::RequiredWidth() const
{
    double lWidest = 0;
    for (int i = 0; i < fListBox->count(); ++i)
        lWidest = std::max(lWidest, tCanvasFont{cFontSize}.TextWidth(fListBox->item(i)->text()));
    return cMarkWidth + Round(lWidest) + cTextSlack;
}

void tComboPopup::OpenOver(const QRect& aAnchor)
{
    const QRect lScreen = parentWidget()->screen()->availableGeometry();
    const int lListHeight = fListBox->count() * cItemHeight + 2 * cPadding;
    const int lAnchorBottom = aAnchor.y() + aAnchor.height();
    int lHeight = std::min(lListHeight, lScreen.height());
    int lY = 0;
    if (ItemIndex() >= 0) {
        // The chosen item opens over the box
        lY = lAnchorBottom - (ItemIndex() + 1) * cItemHeight - cPadding;
    } else {
        // Nothing is chosen: the list opens under the box, or over it where the room below is short, and scrolls
        // where neither side has room for all of it; it never covers the box
        const int lBelow = lScreen.y() + lScreen.height() - lAnchorBottom;
        const int lAbove = aAnchor.y() - lScreen.y();
        const bool lDown = lListHeight <= lBelow || lBelow >= lAbove;
        lHeight = std::max(std::min(lListHeight, lDown ? lBelow : lAbove), std::min(lListHeight, cItemHeight));
        lY = lDown ? lAnchorBottom : aAnchor.y() - lHeight;
    }
    QSize lSize(RequiredWidth(), lHeight);
    if (lHeight < lListHeight)
        lSize.rwidth() += fListBox->verticalScrollBar()->sizeHint().width();

    const int lX = aAnchor.x() + aAnchor.width() - lSize.width();
    setGeometry({QPoint(Clamp(lX, lScreen.x(), lScreen.x() + lScreen.width() - lSize.width()),
                        Clamp(lY, lScreen.y(), lScreen.y() + lScreen.height() - lSize.height())),
                 lSize});
    fPressPoint.reset();
    show();
    fListBox->scrollTo(fListBox->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void tComboPopup::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    lPainter.fillRect(rect(), ToQColor(cFrameColor));
    lPainter.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(colors::cPopup));
}

void tComboPopup::keyPressEvent(QKeyEvent* aEvent)
{
    QCoreApplication::sendEvent(parentWidget(), aEvent);
}

void tComboPopup::mousePressEvent(QMouseEvent* aEvent)
{
    if (rect().contains(aEvent->position().toPoint())) {
        QWidget::mousePressEvent(aEvent);
        return;
    }
    const QPointF lGlobal = aEvent->globalPosition();
    hide();
    QWidget* const lTarget = QApplication::widgetAt(lGlobal.toPoint());
    QWidget* const lComboBox = parentWidget();
    if (!lTarget || lTarget == lComboBox || lComboBox->isAncestorOf(lTarget))
        return;
    // Qt holds back the release of a press that closed a popup, so the click is given whole
    const QPointer<QWidget> lAlive = lTarget;
    QMouseEvent lPress(QEvent::MouseButtonPress, lTarget->mapFromGlobal(lGlobal), lGlobal, aEvent->button(),
                       aEvent->buttons(), aEvent->modifiers());
    QCoreApplication::sendEvent(lTarget, &lPress);
    if (!lAlive)
        return;
    QMouseEvent lRelease(QEvent::MouseButtonRelease, lTarget->mapFromGlobal(lGlobal), lGlobal, aEvent->button(),
                         aEvent->buttons() & ~aEvent->button(), aEvent->modifiers());
    QCoreApplication::sendEvent(lTarget, &lRelease);
}

bool tComboPopup::focusNextPrevChild(bool)
{
    return false;
}

bool tComboPopup::eventFilter(QObject*, QEvent* aEvent)
{
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: FollowMouse(*static_cast<QMouseEvent*>(aEvent)); return true;
    default: return false;
    }
}

void tComboPopup::FollowMouse(const QMouseEvent& aEvent)
{
    const QPoint lPoint = aEvent.position().toPoint();
    const int lRow = fListBox->viewport()->rect().contains(lPoint) ? fListBox->indexAt(lPoint).row() : -1;
    if (lRow >= 0)
        SetItemIndex(lRow);

    if (aEvent.type() == QEvent::MouseButtonRelease) {
        // The release of the press that opened the list has no press point, and chooses nothing.
        const auto lPressPoint = std::exchange(fPressPoint, std::nullopt);
        if (lRow >= 0 && lPressPoint && QLineF(*lPressPoint, lPoint).length() <= cClickTolerance) {
            hide();
            emit OnItemChosen(lRow);
        }
    } else if (aEvent.type() != QEvent::MouseMove) {
        fPressPoint = lPoint;
    }
}
