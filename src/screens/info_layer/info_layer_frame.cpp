#include "screens/info_layer/info_layer_frame.h"

#include "controls/base/colors.h"
#include "foundation/diagnostics.h"
#include "screens/common/rectangle.h"
#include "screens/messages/progress_frame.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

std::unique_ptr<tInfoLayerFrame> gInfoLayer;

constexpr int cShortTextLength = 200;

/// Where, in aHost, the widget in which aRoot lies has its top-left corner. A window counts from its own corner.
QPointF RootParentOrigin(const QWidget& aRoot, const QWidget& aHost)
{
    if (aRoot.isWindow())
        return {};
    return QPointF(aRoot.mapTo(&aHost, QPoint(0, 0)) - aRoot.pos());
}

/// An orange ring; the overlay follows the mouse over it.
class tHelpCircle : public QWidget {
public:
    explicit tHelpCircle(QWidget* aParent) : QWidget(aParent)
    {
        setAttribute(Qt::WA_Hover);
        resize(tInfoLayerFrame::cCircleSize, tInfoLayerFrame::cCircleSize);
    }

protected:
    void paintEvent(QPaintEvent* /*aEvent*/) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(QPen(QColor::fromRgba(colors::cOrange), 2));
        lPainter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // A click on the ring is the ring's: only a click on the dark ground closes the layer
    void mousePressEvent(QMouseEvent* aEvent) override { aEvent->accept(); }
    void mouseReleaseEvent(QMouseEvent* aEvent) override { aEvent->accept(); }
};

}  // namespace

tInfoLayerFrame::tInfoLayerFrame()
    : fBackground(new tRectangle(this, 0x70000000)),
      fPopup(new tRectangle(fBackground, 0x90000000, colors::cOrange, 2, 2)), fPopupLabel(new QLabel(fPopup))
{
    hide();
    fBackground->hide();
    fPopup->hide();
    fPopup->resize(200, 105);
    fPopupLabel->setWordWrap(true);
    fPopupLabel->setTextFormat(Qt::PlainText);
    fPopupLabel->setStyleSheet("color: white; font-size: 15px;");
    fPopupLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    fPopup->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(fBackground, &tRectangle::OnClick, this, [this] { HideInfoLayer(); });
    connect(fBackground, &tRectangle::OnResize, this, [this] {
        if (fCloseOnResize && IsVisible())
            HideInfoLayer();
    });
    fBackground->installEventFilter(this);
}

tInfoLayerFrame& tInfoLayerFrame::Instance()
{
    if (!gInfoLayer)
        gInfoLayer.reset(new tInfoLayerFrame());
    return *gInfoLayer;
}

bool tInfoLayerFrame::IsShowing()
{
    return gInfoLayer && gInfoLayer->IsVisible();
}

void tInfoLayerFrame::Free()
{
    gInfoLayer.reset();
}

QWidget* tInfoLayerFrame::Background() const
{
    return fBackground;
}

QWidget* tInfoLayerFrame::Popup() const
{
    return fPopup;
}

bool tInfoLayerFrame::IsVisible() const
{
    return fBackground->isVisible();
}

void tInfoLayerFrame::CreateShow(QWidget* aRoot, tShowWindowAction aShowWindowAction, QWidget* aParent)
{
    tInfoLayerFrame& lLayer = Instance();
    lLayer.fShowWindowAction = std::move(aShowWindowAction);
    lLayer.Show(aRoot, aParent);
}

void tInfoLayerFrame::Show(QWidget* aRoot, QWidget* aParent)
{
    fCloseOnResize = false;
    HidePopup();
    QWidget* const lHost = aParent ? aParent : (aRoot ? aRoot->window() : MessageHostWindow());
    if (!lHost || !aRoot)
        return;
    fBackground->SetClientAligned(false);
    fBackground->setParent(lHost);
    fBackground->SetClientAligned(true);
    // The topics are placed in the coordinates of the layer, which covers the host. The search adds the root's own
    // position, so the origin is that of the root's parent: (0, 0) for a root directly in the host, wherever it lies
    // there, such as below the course editor's menu bar or centred in a wide window.
    const QPointF lOrigin = RootParentOrigin(*aRoot, *lHost);
    fBackground->setUpdatesEnabled(false);
    fHelpTopicList.Clear();
    fHelpTopicList.AddTopics(aRoot, lOrigin);
    for (tShowHelpData& lTopic : fHelpTopicList) {
        auto* const lCircle = new tHelpCircle(fBackground);
        lCircle->move((lTopic.CircleCenter - QPointF(cCircleSize / 2.0, cCircleSize / 2.0)).toPoint());
        lCircle->setProperty("TopicTag", lTopic.HelpTopicData.ToTagString());
        lCircle->installEventFilter(this);
        lCircle->show();
        lTopic.Control = lCircle;
    }
    fBackground->show();
    fBackground->raise();
    fBackground->setUpdatesEnabled(true);
    fCloseOnResize = true;
    ReportView(true);
}

void tInfoLayerFrame::HideInfoLayer()
{
    fCloseOnResize = false;
    fBackground->hide();
    fBackground->SetClientAligned(false);
    fBackground->setParent(this);
    HidePopup();
    fHelpTopicList.Clear();
    ReportView(false);
}

void tInfoLayerFrame::ReportView(bool aShown) const
{
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsHelpOverlay, aShown, tWindowShowingAction::wsaNone, {});
    else
        WarnInternal("tInfoLayerFrame.ShowWindowAction: ShowWindowAction not assigned");
}

void tInfoLayerFrame::ShowPopupFor(int aIndex)
{
    if (aIndex < 0 || aIndex >= fHelpTopicList.Count())
        return;
    tShowHelpData& lTopic = fHelpTopicList[aIndex];
    QWidget* const lCircle = lTopic.Control;
    if (!lCircle)
        return;
    const tHelpTopicData lData = tHelpTopicData::FromTagString(lCircle->property("TopicTag").toString());
    const QString lText = lData.GetHelpHintStr();
    const int lWidth = lText.size() <= cShortTextLength ? 200 : 300;
    fPopup->resize(lWidth, fPopup->height());
    fPopupLabel->setGeometry(10, 5, lWidth - 17, 10000);
    fPopupLabel->setText(lText);
    const int lTextHeight = fPopupLabel->heightForWidth(fPopupLabel->width());
    const int lHeight = lTextHeight + 20;
    fPopup->resize(lWidth, lHeight);
    fPopupLabel->setGeometry(10, 5, lWidth - 17, lHeight - 10);

    const QPointF lCentre = QRectF(lCircle->geometry()).center();
    fPopupCorner = tHelpTopics::GetPopUpDirection(lCentre, QSizeF(fBackground->size()), lHeight + 50);
    QPointF lTopLeft = lCentre;
    switch (fPopupCorner) {
    case Qt::TopLeftCorner: lTopLeft += QPointF(-lWidth, -lHeight); break;
    case Qt::TopRightCorner: lTopLeft += QPointF(0, -lHeight); break;
    case Qt::BottomLeftCorner: lTopLeft += QPointF(-lWidth, 0); break;
    case Qt::BottomRightCorner: break;
    }
    const QPoint lSigns = tHelpTopics::GetDirectionSigns(fPopupCorner);
    lTopLeft += QPointF((lData.fPopUpOffsetX * 40 + 50) * lSigns.x(), 50.0 * lSigns.y());
    fPopup->move(lTopLeft.toPoint());
    fPopupCircle = lCircle;
    fPopup->show();
    fPopup->raise();
    fBackground->update();
}

void tInfoLayerFrame::HidePopup()
{
    fPopup->hide();
    fPopupCircle = nullptr;
    fBackground->update();
}

void tInfoLayerFrame::PaintLine(QWidget* aOn) const
{
    if (!fPopup->isVisible() || !fPopupCircle)
        return;
    const QRectF lBubble = QRectF(fPopup->geometry());
    QPointF lCorner;
    switch (fPopupCorner) {
    case Qt::TopLeftCorner: lCorner = lBubble.bottomRight(); break;
    case Qt::TopRightCorner: lCorner = lBubble.bottomLeft(); break;
    case Qt::BottomLeftCorner: lCorner = lBubble.topRight(); break;
    case Qt::BottomRightCorner: lCorner = lBubble.topLeft(); break;
    }
    QPainter lPainter(aOn);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(QPen(QColor::fromRgba(colors::cOrange), 2));
    lPainter.drawLine(QRectF(fPopupCircle->geometry()).center(), lCorner);
}

bool tInfoLayerFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fBackground && aEvent->type() == QEvent::Paint) {
        fBackground->removeEventFilter(this);
        QApplication::sendEvent(fBackground, aEvent);  // the dark ground first
        fBackground->installEventFilter(this);
        PaintLine(fBackground);
        return true;
    }
    if (aEvent->type() == QEvent::Enter || aEvent->type() == QEvent::Leave)
        for (int lIndex = 0; lIndex < fHelpTopicList.Count(); ++lIndex)
            if (fHelpTopicList[lIndex].Control == aWatched) {
                if (aEvent->type() == QEvent::Enter)
                    ShowPopupFor(lIndex);
                else
                    HidePopup();
                break;
            }
    return QWidget::eventFilter(aWatched, aEvent);
}
