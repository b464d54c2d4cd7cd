#include "controls/exercise/clap.h"

#include "controls/base/canvas.h"
#include "controls/buttons/skin_button.h"
#include "controls/strings.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"

#include <QKeyEvent>

#include <array>

namespace {

constexpr int cDefaultWidth = 201;
/// By screen size.
constexpr std::array<int, 3> cHeights{245, 132, 114};
constexpr std::array<int, 3> cHeightReductions{100, 19, 16};
constexpr QSize cToggleSize(95, 80);
constexpr int cToggleTop = 10;
constexpr tAlphaColor cFocusColor = 0xFF808080;
constexpr double cHintFontSize = 11;

bool IsClapKey(const QKeyEvent& aEvent)
{
    return aEvent.key() == Qt::Key_Space || aEvent.key() == Qt::Key_Down;
}

}  // namespace

tCtrlClap::tCtrlClap(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent), fButtonClapIsAudible(new tCtrlSkinBtn5State(this)),
      fImageClapDown("AID_CtrlClap_ClapDown"), fImageClapUp("AID_CtrlClap_ClapUp")
{
    SetDoubleBufferEnabled(true);
    setFocusPolicy(Qt::StrongFocus);
    SetPreferredSize({cDefaultWidth, cHeights.front()});
    fButtonClapIsAudible->SetImage(BitmapLoadFromResource("AID_CtrlClap_ClapIsAudible"));
    fButtonClapIsAudible->SetPreferredSize(cToggleSize);
    connect(fButtonClapIsAudible, &tCtrlBase::OnClick, this, [this] { SetClapIsAudible(!ClapIsAudible()); });
}

bool tCtrlClap::ClapIsAudible() const
{
    return fButtonClapIsAudible->Checked();
}

void tCtrlClap::SetClapIsAudible(bool aAudible)
{
    if (aAudible == ClapIsAudible())
        return;
    fButtonClapIsAudible->SetChecked(aAudible);
    emit OnClapIsAudibleChanged(aAudible);
}

void tCtrlClap::SetScreenSizeAdaption(tScreenSizeAdaption aAdaption)
{
    fScreenSizeAdaption = aAdaption;
    UpdateHeight();
}

void tCtrlClap::SetReduceSize(bool aReduce)
{
    fReduceSize = aReduce;
    UpdateHeight();
}

void tCtrlClap::UpdateHeight()
{
    const auto lSize = static_cast<std::size_t>(fScreenSizeAdaption);
    SetPreferredSize({width(), cHeights.at(lSize) - (fReduceSize ? cHeightReductions.at(lSize) : 0)});
}

QRectF tCtrlClap::PictureRect() const
{
    const bool lCompact = fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal;
    const double lRoom = height() - (lCompact ? 26 : 40);
    QSizeF lSize = QSizeF(fImageClapDown.Size()) * cPictureScale;
    for (const double lShrink : {0.5, 0.7}) {
        if (lSize.height() > lRoom)
            lSize *= lShrink;
    }
    return {QPointF((width() - lSize.width()) / 2, (lCompact ? 5 : 10) + (lRoom - lSize.height()) / 2), lSize};
}

void tCtrlClap::InternalPaint(tCanvas& aCanvas)
{
    const QRectF lPicture = PictureRect();
    aCanvas.DrawBitmap((fClapIsDown ? fImageClapDown : fImageClapUp).Image(), lPicture);
    if (ShowsFocusEffect()) {
        aCanvas.SetStroke(cFocusColor, 2, Qt::DashLine);
        aCanvas.DrawRect(lPicture);
    }
    aCanvas.SetFill(colors::cWhite);
    aCanvas.SetFont({.Size = cHintFontSize});
    aCanvas.FillText(TargetRect().translated(0, -10), ProgStr(str::ClapPadHint), tTextWrap::SingleLine,
                     Qt::AlignHCenter | Qt::AlignBottom);
}

bool tCtrlClap::event(QEvent* aEvent)
{
    if (!fTabAction || !IsTabPress(*aEvent))
        return tCtrlDoubleBuffer::event(aEvent);
    const bool lForward = !static_cast<QKeyEvent*>(aEvent)->modifiers().testFlag(Qt::ShiftModifier);
    Guarded("tCtrlClap.KeyDown", [&] { fTabAction(tVisibleElement::ewClap, lForward, -1); });
    return true;
}

void tCtrlClap::resizeEvent(QResizeEvent* aEvent)
{
    tCtrlDoubleBuffer::resizeEvent(aEvent);
    fButtonClapIsAudible->move(width() - cToggleSize.width(), cToggleTop);
}

void tCtrlClap::mousePressEvent(QMouseEvent*)
{
    emit OnClapDown();
}

void tCtrlClap::mouseReleaseEvent(QMouseEvent*)
{
    emit OnClapUp();
}

void tCtrlClap::keyPressEvent(QKeyEvent* aEvent)
{
    if (!IsClapKey(*aEvent))
        return tCtrlDoubleBuffer::keyPressEvent(aEvent);
    if (aEvent->isAutoRepeat() || aEvent->key() == fHeldKey)
        return;
    ReleaseKey();
    fHeldKey = aEvent->key();
    emit OnClapDown();
}

void tCtrlClap::keyReleaseEvent(QKeyEvent* aEvent)
{
    if (!IsClapKey(*aEvent))
        return tCtrlDoubleBuffer::keyReleaseEvent(aEvent);
    if (!aEvent->isAutoRepeat() && aEvent->key() == fHeldKey)
        ReleaseKey();
}

void tCtrlClap::focusOutEvent(QFocusEvent* aEvent)
{
    // The key's release will go elsewhere.
    ReleaseKey();
    tCtrlDoubleBuffer::focusOutEvent(aEvent);
}

void tCtrlClap::ReleaseKey()
{
    if (std::exchange(fHeldKey, 0) != 0)
        emit OnClapUp();
}
