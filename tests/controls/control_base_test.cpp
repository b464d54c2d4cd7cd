#include "controls/base/canvas.h"
#include "controls/base/control_base.h"
#include "controls/icons/vector_symbols.h"
#include "foundation/screen_metrics.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QPainter>

#include <gmock/gmock.h>

using enum tSkinState;
using enum tVectorSymbolID;
using testing::ElementsAre;

namespace {

class tProbe : public tCtrlDoubleBuffer {
public:
    int Paints = 0;
    QSize Pixels;
    bool Fails = false;

protected:
    void InternalPaint(tCanvas& aCanvas) override
    {
        ++Paints;
        Pixels = {aCanvas.Painter().device()->width(), aCanvas.Painter().device()->height()};
        if (Fails)
            throw eError("no ink");
        aCanvas.SetFill(colors::cOrange);
        aCanvas.FillRect(TargetRect());
    }
};

QImage Icon(tVectorSymbolID aSymbol, double aScale, std::optional<tAlphaColor> aColor = {})
{
    return RenderCanvas({100, 100}, [&](tCanvas& aCanvas) {
        aColor ? tVectorSymbols::DrawColor(aCanvas, 50, 50, aScale, aSymbol, *aColor)
               : tVectorSymbols::Draw(aCanvas, 50, 50, aScale, aSymbol);
    });
}

}  // namespace

TEST(DoubleBuffer, RendersOnlyAfterFullRepaintOrResize)
{
    tProbe lProbe;
    lProbe.SetDoubleBufferEnabled(true);
    lProbe.resize(100, 40);
    const auto lPaintsAfterRender = [&] {
        EXPECT_EQ(PixelAt(&lProbe, {90, 30}), colors::cOrange);
        return lProbe.Paints;
    };
    EXPECT_EQ(lPaintsAfterRender(), 1);
    EXPECT_EQ(lPaintsAfterRender(), 1);
    lProbe.FullRepaint();
    lProbe.FullRepaint();
    EXPECT_EQ(lPaintsAfterRender(), 2);
    lProbe.resize(100, 41);
    EXPECT_EQ(lPaintsAfterRender(), 3);

    const QImage lScaled = RenderWidget(&lProbe, 1.25);
    EXPECT_EQ(lProbe.Pixels, QSize(125, 51));
    EXPECT_EQ(lScaled.pixel(123, 49), colors::cOrange);
}

TEST(DoubleBuffer, FailuresOfPaintingAndOfHandlersAreReported)
{
    ExpectReport("no ink");
    ExpectReport("bad handler");
    tProbe lProbe;
    lProbe.Fails = true;
    RenderWidget(&lProbe);

    tTestWindow lWindow;
    auto* lControl = lWindow.Add<tCtrlBase>({10, 10});
    QObject::connect(lControl, &tCtrlBase::OnClick, [] { throw eError("bad handler"); });
    MouseClick(lControl);
}

TEST(ControlBase, StateFollowsTheMouse)
{
    tTestWindow lWindow;
    auto* lControl = lWindow.Add<tCtrlBase>({50, 50});
    MouseMove(&lWindow);
    std::vector<tSkinState> lStates;
    QObject::connect(lControl, &tCtrlBase::OnStateChange, [&](tSkinState aState) { lStates.push_back(aState); });
    tSignalCount lClicks(lControl, &tCtrlBase::OnClick);

    MousePress(lControl);
    MouseMove(lControl, QPoint(-20, 5));
    MouseMove(lControl, QPoint(5, 5));
    MouseMove(lControl, QPoint(6, 5));
    MouseRelease(lControl, QPoint(6, 5));
    EXPECT_THAT(std::exchange(lStates, {}), ElementsAre(bsHover, bsDown, bsNormal, bsDown, bsNormal));
    EXPECT_EQ(lClicks.Take(), 1);

    MouseDrag(lControl, {5, 5}, {-5, 5});
    MouseClick(lControl, {}, Qt::RightButton);
    MouseMove(&lWindow);
    EXPECT_EQ(lControl->CurrentState(), bsNormal);

    MousePress(lControl);
    lWindow.setEnabled(false);
    EXPECT_EQ(lControl->CurrentState(), bsDisabled);
    EXPECT_EQ(lWindow.Add<tCtrlBase>({})->CurrentState(), bsDisabled);
    lWindow.setEnabled(true);
    MouseRelease(lControl);
    EXPECT_EQ(lControl->CurrentState(), bsNormal);
    EXPECT_EQ(lClicks.Take(), 0);
}

TEST(Canvas, TextIsMeasuredAsItIsDrawn)
{
    const QString lText = "Play the tones of the chord";
    EXPECT_NEAR(tCanvasFont{12.4}.TextWidth(lText) / tCanvasFont{12}.TextWidth(lText), 12.4 / 12, 1e-6);
    EXPECT_DOUBLE_EQ(tCanvasFont().TextHeight("a\r\nb"), 2 * tCanvasFont().TextHeight("a"));

    const QRectF lRoom(10, 10, 110, 100);
    const tCanvasFont lFont{15.5};
    for (const Qt::Alignment lAlignment : {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom}) {
        const QRectF lMeasured = lFont.MeasureText(lRoom, lText, tTextWrap::Words, lAlignment);
        const QRect lInk = InkBounds(RenderCanvas({130, 120}, [&](tCanvas& aCanvas) {
            aCanvas.SetFont(lFont);
            aCanvas.FillText(lRoom, lText, tTextWrap::Words, lAlignment);
        }));
        EXPECT_TRUE(lMeasured.toAlignedRect().contains(lInk));
        EXPECT_NEAR(lMeasured.width(), lInk.width(), 4);
        EXPECT_EQ(lMeasured.topLeft() == lRoom.topLeft(), lAlignment.testFlag(Qt::AlignLeft));
    }
}

TEST(Canvas, ColorWithOpacityReplacesTheAlpha)
{
    EXPECT_EQ(ColorWithOpacity(0x11223344, 0.5), 0x80223344);
    EXPECT_EQ(ColorWithOpacity(0x11223344, 0), 0x00223344u);
    EXPECT_EQ(ColorWithOpacity(0x11223344, 1), 0xFF223344);
}

TEST(VectorSymbols, ShapesScaleAndLinesDoNot)
{
    EXPECT_EQ(InkBounds(Icon(vsNone, 5)), QRect());
    EXPECT_EQ(InkBounds(Icon(vsMinus, 2)), QRect(40, 49, 20, 2));
    EXPECT_EQ(InkBounds(tVectorSymbols::GetRenderedBitmap(32, 32, 1, 0, 1, vsStopSquare)), QRect(14, 13, 6, 6));
    EXPECT_EQ(InkBounds(Icon(vsArrowCW, 4)), InkBounds(Icon(vsArrowCCW, 4).mirrored(true, false)));
}

TEST(VectorSymbols, KeyholeIsOpenAndDotsShow)
{
    EXPECT_EQ(qAlpha(Icon(vsLock, 1).pixel(50, 50)), 0);
    EXPECT_EQ(Icon(vsLock, 1).pixel(60, 50), colors::cBlack);
    EXPECT_GT(qAlpha(Icon(vsCircleInfo, 2).pixel(50, 38)), 200);
    EXPECT_GT(qAlpha(Icon(vsCircleQuestionMark, 2).pixel(50, 64)), 200);
}

TEST(VectorSymbols, DrawColorTintsAndLeavesTheIconAsItWas)
{
    const QImage lBefore = Icon(vsCorrect, 5);
    const QImage lTinted = Icon(vsCorrect, 5, 0xFFFF00FF);
    EXPECT_GT(qRed(lTinted.pixel(73, 12)), qGreen(lTinted.pixel(73, 12)));
    EXPECT_LT(qRed(lTinted.pixel(50, 46)), qGreen(lTinted.pixel(50, 46)));
    EXPECT_EQ(Icon(vsCorrect, 5), lBefore);

    const QImage lBoxes = Icon(vsSelectAll, 3, colors::cOrange);
    EXPECT_EQ(CountPixels(lBoxes, colors::cBlack), 0);
    EXPECT_GT(CountPixels(lBoxes, colors::cOrange), 100);
}

TEST(ScreenMetrics, DescribesADesktop)
{
    EXPECT_FALSE(ScreenMetrics().WorkArea.isEmpty());
    EXPECT_FALSE(tScreenMetrics::GetDesktopSize().isEmpty());
    EXPECT_TRUE(ScreenMetrics().SafeInsets.isNull());
    EXPECT_EQ(ScreenMetrics().GetSafeSideMargin(), 0);
    int lCalls = 0;
    tScreenMetrics::SetOnSafeAreaChanged([&] { ++lCalls; });
    EXPECT_EQ(lCalls, 1);
    tScreenMetrics::SetOnSafeAreaChanged({});

    const std::pair<QRect, QRectF> cPixelCases[] = {{{10, 20, 300, 401}, {5, 10, 150, 200.5}},
                                                    {{-3, 0, 1, 1}, {-1.5, 0, 0.5, 0.5}}};
    for (const auto& [lPixels, lLogical] : cPixelCases)
        EXPECT_EQ((tScreenMetrics{2, 0.5}.ScaleRectToLogical(lPixels)), lLogical);
    tScreenMetrics lNotched;
    lNotched.SafeInsets = {44.5, 20, 43, 34};
    EXPECT_EQ(lNotched.GetSafeSideMargin(), 44);
}
