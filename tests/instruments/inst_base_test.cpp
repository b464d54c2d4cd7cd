#include "controls/base/canvas.h"
#include "instruments/base/image_control.h"
#include "instruments/base/inst_globals.h"
#include "instruments/base/inst_limited.h"
#include "instruments/base/inst_offscreen_base.h"
#include "music/lists/voice_list_question.h"
#include "music/voices/voice_text.h"
#include "support/answers/recorders.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"

#include <QPainter>
#include <gmock/gmock.h>

using enum tInstEvent;

namespace {

constexpr tAlphaColor cRed = 0xFFFF0000;

class tKeys : public tInstLimited {
public:
    explicit tKeys(QWidget* aParent) : tInstLimited(tInstrumentType::instPiano, aParent) { resize(200, 100); }
    double GetMinimumHeight() const override { return 120; }
    double GetMaximumHeight() const override { return 100; }
    void InvalidatePrevTone() override { Invalidated.push_back(PrevTone()); }

    std::vector<int> Invalidated;
};

class tPage : public tInstOffscreenBase {
public:
    explicit tPage(QWidget* aParent) : tInstOffscreenBase(tInstrumentType::instToneNames, aParent, 2) {}
    void PaintOffscreen(const tRect&) override
    {
        DrawOffscreen([this](tCanvas& aCanvas) { aCanvas.Painter().fillRect(0, 0, 100, 100, ToQColor(Color)); });
    }

    tAlphaColor Color = cRed;
};

/// 40 x 30, with a border of 4, 6, 8 and 2 and a stretching run on each side.
QImage FramePicture(tAlphaColor aBorder = cRed)
{
    QImage lPicture(40, 30, QImage::Format_ARGB32);
    lPicture.fill(aBorder);
    QPainter lPainter(&lPicture);
    lPainter.fillRect(4, 6, 28, 22, Qt::magenta);
    lPainter.fillRect(10, 6, 7, 22, Qt::cyan);
    lPainter.fillRect(4, 12, 28, 4, Qt::cyan);
    return lPicture;
}

TEST(InstLimited, ButtonsEnterOrPlayTheHoverToneAndLeavingEndsIt)
{
    tRecordingManager lManager;
    tTestWindow lWindow;
    auto* lKeys = lWindow.Add<tKeys>({10, 10});
    lKeys->SetInstrumentManager(&lManager);

    MouseClick(lKeys);
    MouseClick(lKeys, {}, Qt::RightButton);
    EXPECT_EQ(lManager.Posted.Take(), "MouseDown MouseUp ToneStop");
    EXPECT_TRUE(lKeys->MouseEntered());

    lKeys->SetHoverMidiTone(60);
    lManager.Posted.Take();
    MouseClick(lKeys);
    MouseClick(lKeys, {}, Qt::RightButton);
    MouseMove(&lWindow);
    EXPECT_EQ(lManager.Posted.Take(),
              "MouseDown(60) MouseUp(60) TonePlay(60) ToneStop(60) ToneLeave(60) InstrumentLeave");
    EXPECT_FALSE(lKeys->MouseEntered());

    for (const int lTone : {60, 62, 64})
        lManager.Send(ieToneEnter, std::make_shared<tNote>(lTone));
    EXPECT_THAT(lKeys->Invalidated, testing::ElementsAre(60, 62));
}

TEST(InstLimited, DisplayRangesWidenToTheLimitedVoice)
{
    tRecordingManager lManager;
    lManager.State.Voices = std::make_shared<tVoiceListQuestion>();
    lManager.Voices()->SetToneRangeLimits({48, 72});
    lManager.Voices()->SetToneRangeSub({60, 67});
    tKeys lKeys(nullptr);
    lKeys.SetInstrumentManager(&lManager);
    EXPECT_EQ(lKeys.GetDisplayRanges(), (std::array<tToneRange, 4>{{{}, {}, {48, 72}, {60, 67}}}));

    lManager.Voices()->SetLimitedVoice(MakeVoice("G3 E5"));
    EXPECT_EQ(lKeys.GetDisplayRanges(), (std::array<tToneRange, 4>{{{48, 76}, {55, 76}, {48, 72}, {60, 67}}}));
}

TEST(InstBase, AFrameSurroundsTheClientAndLimitsTheBounds)
{
    tTestWindow lWindow;
    auto* lKeys = lWindow.Add<tKeys>({0, 0});
    EXPECT_EQ(lKeys->GetPreferredHeight(50), 100);
    tImagesBackground lInterior;
    lInterior.Color = colors::cBlue;
    lKeys->SetBackgroundInterior(&lInterior);

    auto lFrame = std::make_unique<tImagesFrame>();
    lFrame->SetFrameImage(FramePicture());
    lKeys->SetFrames(lFrame.get());
    EXPECT_EQ(lKeys->FrameRects().frClient, (tRect{4, 6, 192, 98}));
    EXPECT_EQ(lKeys->FrameRects().frBottom[tFrameHorzParts::fhMid], (tRect{10, 98, 177, 100}));
    EXPECT_EQ(lKeys->FrameRects().frRight[tFrameVertParts::fvMid], (tRect{192, 12, 200, 86}));
    const QImage lPicture = RenderWidget(lKeys);
    EXPECT_EQ(CountPixels(lPicture, colors::cBlue), 188 * 92);
    EXPECT_EQ(CountPixels(lPicture, cRed), 200 * 100 - 188 * 92);

    lFrame->SetIsRetina(true);
    emit lFrame->OnFrameChanged();
    EXPECT_EQ(lKeys->FrameRects().frClient, (tRect{2, 3, 196, 99}));
    lKeys->SetBounds({0, 0, 1, 1});
    EXPECT_EQ(lKeys->size(), QSize(6, 120));

    lFrame.reset();
    SettleWidgets();
    EXPECT_EQ(lKeys->FrameRects().frClient, (tRect{0, 0, 6, 120}));
}

TEST(CtrlBackground, TheBackgroundSetShowsUnderAControlAndAroundItsFrameAsInTheParent)
{
    constexpr tAlphaColor cGreen = 0xFF00FF00;
    tImagesBackground lBackground;
    lBackground.Picture = QImage(400, 200, QImage::Format_ARGB32);
    lBackground.Picture.fill(cGreen);
    QPainter(&lBackground.Picture).fillRect(102, 0, 298, 200, ToQColor(colors::cBlue));
    tTestWindow lWindow;
    lWindow.resize(400, 200);

    auto* lGround = lWindow.Add<tCtrlBackground>({0, 0});
    lGround->resize(150, 50);
    int lPainted = 0;
    QObject::connect(lGround, &tCtrlBackground::OnPaint, [&](tCanvas&) { ++lPainted; });
    lGround->SetBackground(&lBackground);
    const QImage lGroundPicture = RenderWidget(lGround);
    EXPECT_EQ(CountPixels(lGroundPicture, cGreen), 102 * 50) << "the picture from its top left";
    EXPECT_EQ(lPainted, 1);

    auto* lKeys = lWindow.Add<tKeys>({100, 100});
    const auto lFrame = std::make_unique<tImagesFrame>();
    lFrame->SetFrameImage(FramePicture(0x00000000));
    lKeys->SetFrames(lFrame.get());
    lKeys->SetBackground(&lBackground);
    const QImage lPicture = RenderWidget(lKeys);
    // The left side of the frame is 4 wide: its first two columns lie left of the parent's seam.
    for (const int lX : {0, 1})
        EXPECT_EQ(lPicture.pixel(lX, 50), cGreen) << lX;
    for (const int lX : {2, 3, 195})
        EXPECT_EQ(lPicture.pixel(lX, 50), colors::cBlue) << lX;

    lKeys->SetBackground(nullptr);
    EXPECT_EQ(CountPixels(RenderWidget(lKeys), cGreen), 0);
    lGround->SetBackground(nullptr);
    EXPECT_EQ(PixelAt(lGround, {10, 10}), colors::cBlack);
}

TEST(InstOffscreen, TheBitmapHasDevicePixelsAndRestsDuringAnUpdate)
{
    tRecordingManager lManager;
    lManager.State.Voices = std::make_shared<tVoiceListStaff>();
    tTestWindow lWindow;
    auto* lPage = lWindow.Add<tPage>({0, 0});
    lPage->resize(300, 100);
    EXPECT_EQ(lPage->OffscreenBitmap().size(), QSize(600, 200));
    EXPECT_EQ(lPage->ClientToBitmap({10.5, 20}), (tPoint{21, 40}));
    EXPECT_EQ(PixelAt(lPage, {40, 40}), colors::cBlack);

    lPage->SetInstrumentManager(&lManager);
    EXPECT_EQ(CountPixels(RenderWidget(lPage), cRed), 50 * 50);
    lPage->Color = colors::cBlue;
    const tUpdateScope lUpdate(*lManager.Voices());
    EXPECT_EQ(PixelAt(lPage, {40, 40}), cRed);
}

TEST(CtrlImage, ShrinksToItsRoom)
{
    QImage lPicture(200, 200, QImage::Format_ARGB32);
    lPicture.fill(cRed);
    tTestWindow lWindow;
    auto* lImage = lWindow.Add<tCtrlImage>({0, 0});
    lImage->SetImage(lPicture);
    lImage->resize(200, 140);
    EXPECT_EQ(InkBounds(RenderWidget(lImage)), QRect(50, 20, 100, 100));
    lImage->setContentsMargins(0, 60, 0, 0);
    EXPECT_EQ(InkBounds(RenderWidget(lImage)), QRect(60, 60, 80, 80));
    lImage->SetFluidResize(false);
    EXPECT_EQ(InkBounds(RenderWidget(lImage)), QRect(75, 75, 50, 50));
}

TEST(InstGlobals, TilesStartAtTheCornerAndRectanglesCenter)
{
    QImage lTile(40, 40, QImage::Format_ARGB32);
    lTile.fill(colors::cBlue);
    lTile.setPixel(0, 0, cRed);
    const QImage lTiled = RenderCanvas({120, 50}, [&](tCanvas& aCanvas) {
        TileBitmap(aCanvas, {5, 5, 100, 30}, lTile);
    });
    EXPECT_EQ(InkBounds(lTiled), QRect(5, 5, 100, 30));
    EXPECT_EQ(CountPixels(lTiled, cRed), 3);
    EXPECT_EQ(lTiled.pixel(85, 5), cRed);

    EXPECT_EQ(CenterRectInRect({100, 0, 131, 20}, {0, 0, 10, 10}), (tRect{110, 5, 120, 15}));
    EXPECT_EQ(AlignRectBottom({0, 0, 9, 50}, {1, 0, 5, 10}), (tRect{1, 40, 5, 50}));
    EXPECT_EQ(CenterRectInRect({}, {1, 2, 3, 4}), (tRect{1, 2, 3, 4}));
}

TEST(InstGlobals, AHitAreaMovesByItsCornerAndGrowsByItsFarEdges)
{
    tRectObject lKey{.Rect = {10, 20, 40, 100}, .MidiTone = 60};
    lKey.SetLeft(0);
    lKey.SetTop(5);
    EXPECT_EQ(lKey.Rect, (tRect{0, 5, 30, 85}));
    lKey.SetWidth(12);
    lKey.SetHeight(50);
    EXPECT_EQ(lKey.Rect, (tRect{0, 5, 12, 55}));
    EXPECT_EQ(lKey.Width(), 12);
    EXPECT_EQ(lKey.Height(), 50);
}

}  // namespace
