#include "controls/base/canvas.h"
#include "controls/glyphs/staff_truetype.h"
#include "foundation/prog_str.h"
#include "music/voices/note.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QPainter>
#include <gtest/gtest.h>

using enum tAccidentalCode;
using enum tNoteheadStyle;
using enum tNoteValue;
using enum tTTFStemStyle;

namespace {

constexpr std::array cValues{nvWhole, nvHalf, nvQuarter, nvEighth, nv16th, nv32nd};

/// The number of separate patches of ink.
int CountPatches(QImage aImage)
{
    const auto IsInk = [&](QPoint aAt) { return aImage.rect().contains(aAt) && qAlpha(aImage.pixel(aAt)) > 40; };
    int lPatches = 0;
    for (int lPixel = 0; lPixel < aImage.width() * aImage.height(); ++lPixel) {
        std::vector lOpen{QPoint(lPixel % aImage.width(), lPixel / aImage.width())};
        lPatches += IsInk(lOpen.back());
        while (!lOpen.empty()) {
            const QPoint lAt = lOpen.back();
            lOpen.pop_back();
            if (!IsInk(lAt))
                continue;
            aImage.setPixel(lAt, 0);
            for (int lNeighbour = 0; lNeighbour < 9; ++lNeighbour)
                lOpen.push_back(lAt + QPoint(lNeighbour % 3 - 1, lNeighbour / 3 - 1));
        }
    }
    return lPatches;
}

tNote Chord(int aTone, tAccidentalCode aAccidental, tChordQuality aQuality, int aX = 0)
{
    tNote lChord(aTone, aAccidental);
    lChord.SetChordQuality(aQuality);
    lChord.Layout().XPos = aX;
    return lChord;
}

class Glyphs : public testing::TestWithParam<std::tuple<tTTFStyle, int>> {
protected:
    QImage Render(const std::function<void()>& aDraw, QSize aSizeInLines = {12, 12})
    {
        return RenderCanvas(aSizeInLines * fLine, [&](tCanvas& aCanvas) {
            const tGlyphScope lScope(fGlyphs, aCanvas, fLine);
            aDraw();
        });
    }
    void DrawNote(tPoint aAt, tNoteValue aValue, tTTFStemStyle aStem, tNoteheadStyle aHead = nsNormal)
    {
        const tPoint lStem = fGlyphs.GetStemStartpointOffsetScaled(aValue == nvHalf ? nsHalfNote : aHead, aStem);
        fGlyphs.DrawNoteWStem(aAt.X, aAt.Y, aValue, aHead, aStem, aAt + lStem);
    }
    void DrawSymbolRow(int aY);
    void DrawNoteRow(int aY);

    tStaffTruetype fGlyphs{std::get<0>(GetParam())};
    const int fLine = std::get<1>(GetParam());
    const int fMiddle = 6 * fLine;
};

INSTANTIATE_TEST_SUITE_P(Looks, Glyphs,
                         testing::Combine(testing::Values(tTTFStyle::ttClassical, tTTFStyle::ttJazz),
                                          testing::Values(4, 10, 30)));

void Glyphs::DrawSymbolRow(int aY)
{
    using enum tClefType;
    int lX = 0;
    for (const auto& [lClef, lLine] : {std::pair(ctG, 1), {ctG_8vb, 1}, {ctF, -1}, {ctC, 0}, {ctPercussionStaff, 0}})
        fGlyphs.DrawClef(lX += 3 * fLine + fLine / 2, aY + lLine * fLine, lClef);
    for (const auto& [lUp, lDown] : {std::pair(4, 4), {3, 2}, {12, 8}, {7, 8}, {5, 4}, {6, 8}, {9, 8}})
        fGlyphs.DrawTimeSignature(lX += 3 * fLine, aY, lUp, lDown);
    for (const tNoteValue lValue : cValues)
        fGlyphs.DrawFullRest(lX += 3 * fLine + fLine / 2, aY, lValue, true);
    fGlyphs.DrawText(lX + 2 * fLine, aY - 4 * fLine, "B{b} major", colors::cBlack);
}

void Glyphs::DrawNoteRow(int aY)
{
    int lX = 0;
    for (const tTTFStemStyle lStem : {ssStemUp, ssStemDown}) {
        for (const tNoteValue lValue : cValues) {
            tNote lNote(60);
            lNote.SetRhythmProperties(lValue, tNoteType::ntDotted, false);
            lNote.SetDrawnAccidental(
                std::array{acFlat, acSharp, acNatural, acDoubleFlat, acDoubleSharp}[Ord(lValue) % 5]);
            tNoteLayout& lAt = lNote.Layout();
            lAt.XPos = lX += 4 * fLine + fLine / 2;
            lAt.YPos = aY + (lStem == ssStemUp ? fLine : -fLine);
            lAt.NoteRect.Left = lX - Round(fGlyphs.GetNoteHeadWidth(lValue, nsNormal, false)) / 2;
            lAt.StemOriginOffset = fGlyphs.GetStemStartpointOffsetScaled(nsNormal, lStem);
            fGlyphs.DrawFullNote(lNote, lStem, true);
        }
    }
    DrawNote({lX += 4 * fLine, aY}, nvQuarter, ssStemUp, nsCross);
    DrawNote({lX + 4 * fLine, aY}, nvQuarter, ssStemUp);
    fGlyphs.Canvas()->SetStroke(colors::cBlack, std::max(2, fLine / 10));
    fGlyphs.DrawTieCurve(lX, lX + 4 * fLine, aY, ssStemUp);
    fGlyphs.DrawTupletNumber(lX + 2 * fLine, aY - 3 * fLine, 3);
    fGlyphs.DrawParenthesis(lX + 7 * fLine, aY - fLine, aY + fLine, true);
    fGlyphs.DrawParenthesis(lX + 9 * fLine, aY - fLine, aY + fLine, false);
}

TEST_P(Glyphs, StemsTouchHeadsAndFlagsEndAtTheTip)
{
    for (const tNoteValue lValue : cValues) {
        for (const tTTFStemStyle lStem : {ssStemUp, ssStemDown}) {
            SCOPED_TRACE(qPrintable(EnumName(lValue) + EnumName(lStem)));
            const QImage lNote = Render([&] { DrawNote({fMiddle, fMiddle}, lValue, lStem); });
            EXPECT_EQ(CountPatches(lNote), 1);
            const QRect lInk = InkBounds(lNote);
            const double lReach = lStem == ssStemUp ? fMiddle - lInk.top() : lInk.bottom() + 1 - fMiddle;
            if (lValue != nvWhole) {
                EXPECT_NEAR(lReach, (fGlyphs.GetStemLength(lValue, lStem == ssStemUp) + 10) * fLine / 100.0, 1.5);
            }
        }
        const QRectF lHead = InkBounds(Render([&] { DrawNote({fMiddle, fMiddle}, lValue, ssNoStem); }));
        EXPECT_LE((lHead.center() - QPointF(fMiddle, fMiddle)).manhattanLength(), 2);
    }
}

TEST_P(Glyphs, ATieIsOneEvenCurveThatSagsAsFarWhateverItsSpan)
{
    const int lStroke = std::max(2, fLine / 10);
    for (const int lSpan : {4, 11}) {
        SCOPED_TRACE(lSpan);
        const int lLeft = fLine / 2;
        const int lRight = lLeft + lSpan * fLine;
        int lInset = 0;  // the scale is the line height's only while the glyphs draw
        int lDrop = 0;
        int lPull = 0;
        const QImage lTie = Render([&] {
            lInset = fGlyphs.GetScaled(40);
            lDrop = fGlyphs.GetScaled(80);
            lPull = fGlyphs.GetScaled(50);
            fGlyphs.Canvas()->SetStroke(colors::cBlack, lStroke);
            fGlyphs.DrawTieCurve(lLeft, lRight, fMiddle, ssStemUp);
        });
        const QRect lInk = InkBounds(lTie);
        EXPECT_NEAR(lInk.left(), lLeft + lInset, lStroke);
        EXPECT_NEAR(lInk.right(), lRight - lInset, lStroke + 1);
        // Below the heads, a cubic pulled by half a line's height at both ends sags by three quarters of it
        EXPECT_NEAR(lInk.top(), fMiddle + lDrop - 1 - lStroke / 2.0, lStroke);
        EXPECT_NEAR(lInk.height(), 0.75 * lPull + lStroke + 1, lStroke);
        // As thick at its ends as in its middle
        const auto lThickness = [&](int aX) {
            int lRows = 0;
            for (int lY = 0; lY < lTie.height(); ++lY)
                lRows += qAlpha(lTie.pixel(aX, lY)) > 100;
            return lRows;
        };
        EXPECT_GE(lThickness(lInk.left() + 1), lStroke - 1);
        EXPECT_GE(lThickness(lInk.center().x()), lStroke - 1);
    }
}

TEST_P(Glyphs, ABracketIsOneEvenCurveBowingOutFromTheHeads)
{
    const int lStroke = std::max(2, fLine / 10);
    const int lTop = fMiddle - fLine;
    const int lBottom = fMiddle + fLine;
    for (const bool lOpening : {true, false}) {
        SCOPED_TRACE(lOpening ? "opening" : "closing");
        const int lX = 6 * fLine;
        int lAxis = 0;
        const QImage lBracket = Render([&] {
            lAxis = lOpening ? lX : lX - fGlyphs.ParenthesisWidth() - Round(fGlyphs.GetScaledF(0.2));
            fGlyphs.Canvas()->SetStroke(colors::cBlack, lStroke);
            fGlyphs.DrawParenthesis(lX, lTop, lBottom, lOpening);
        });
        const QRect lInk = InkBounds(lBracket);
        // It reaches eight tenths of a line past the heads at both ends
        EXPECT_NEAR(lInk.bottom(), lBottom + 0.8 * fLine, lStroke + 1);
        EXPECT_NEAR(lInk.top(), lTop - 0.8 * fLine, lStroke + 1);
        // Its middle bows out by three quarters of the pull of six tenths of a line, away from the heads
        const int lBow = lOpening ? lAxis - lInk.left() : lInk.right() - lAxis;
        EXPECT_NEAR(lBow, 0.45 * fLine + lStroke / 2.0, lStroke);
        const auto lThickness = [&](int aY) {
            int lColumns = 0;
            for (int lColumn = 0; lColumn < lBracket.width(); ++lColumn)
                lColumns += qAlpha(lBracket.pixel(lColumn, aY)) > 100;
            return lColumns;
        };
        // Its ends are no tapered tips: where the pull turns it, the outermost rows hold the stroke's full run
        int lEndRuns = 0;
        for (int lRow = 0; lRow < lStroke; ++lRow)
            lEndRuns += lThickness(lInk.top() + lRow) + lThickness(lInk.bottom() - lRow);
        EXPECT_GE(lEndRuns, 3 * lStroke);
    }
}

TEST_P(Glyphs, RestsAndMetersKeepToTheirLines)
{
    const QRect lWhole = InkBounds(Render([&] { fGlyphs.DrawRest(fMiddle, fMiddle, nvWhole); }));
    EXPECT_NEAR(lWhole.top(), fMiddle - fLine, 2);
    const QRect lHalf = InkBounds(Render([&] { fGlyphs.DrawRest(fMiddle, fMiddle, nvHalf); }));
    EXPECT_NEAR(lHalf.bottom(), fMiddle, 1);

    for (const auto& [lUp, lDown] : {std::pair(4, 4), {12, 8}, {3, 2}}) {
        const QRect lInk = InkBounds(
            Render([&, lUp = lUp, lDown = lDown] { fGlyphs.DrawTimeSignature(fMiddle, fMiddle, lUp, lDown); }));
        EXPECT_NEAR(lInk.top(), fMiddle - 2 * fLine, 2);
        EXPECT_NEAR(lInk.height(), 4 * fLine, 3);
    }
    if (fLine >= 10) {
        const QImage lTwelve = Render([&] { fGlyphs.DrawTimeSignature(fMiddle, fMiddle, 12, 8); });
        EXPECT_EQ(CountPatches(lTwelve.copy(0, fMiddle - 2 * fLine, lTwelve.width(), 7 * fLine / 4)), 2)
            << "the digits of 12 stand apart";
    }
    EXPECT_TRUE(InkBounds(Render([&] { fGlyphs.DrawClef(fMiddle, fMiddle, tClefType::ctNoClef); })).isEmpty());
}

TEST_P(Glyphs, EveryChordQualityHasItsOwnSymbol)
{
    std::vector<QImage> lSeen;
    for (const tChordQuality lQuality : cEnumMembers<tChordQuality>) {
        const QImage lSymbol =
            Render([&] { fGlyphs.DrawChordSymbol(Chord(66, acSharp, lQuality), 0, colors::cBlack); });
        EXPECT_EQ(std::ranges::count(lSeen, lSymbol), 0) << qPrintable(EnumName(lQuality));
        lSeen.push_back(lSymbol);
    }
    EXPECT_TRUE(InkBounds(lSeen.front()).isEmpty());
}

TEST_P(Glyphs, TextIsAsWideAsMeasuredAndLeavesTheCanvasAlone)
{
    QSizeF lExtent;
    const QImage lText = Render([&] {
        fGlyphs.Canvas()->SetFill(colors::cOrange);
        fGlyphs.DrawText(0, 0, "E{b}m", colors::cBlack, 400);
        EXPECT_EQ(fGlyphs.Canvas()->Fill().color().rgba(), colors::cOrange);
        lExtent = fGlyphs.TextExtent("E{b}m", 400);
        EXPECT_LT(lExtent.width(), fGlyphs.TextExtent("E{c}m", 400).width());
        EXPECT_EQ(fGlyphs.TextExtent("Em", 0), fGlyphs.TextExtent("Em", 180));
    });
    EXPECT_NEAR(InkBounds(lText).right(), lExtent.width(), 1 + 0.3 * fLine);
    EXPECT_EQ(fGlyphs.Canvas(), nullptr);
}

TEST_P(Glyphs, ARedDotMarksOnePixelAndKeepsTheFill)
{
    const QImage lDot = Render([&] {
        fGlyphs.Canvas()->SetFill(colors::cOrange);
        fGlyphs.DrawRedDot(5, 7);
        EXPECT_EQ(fGlyphs.Canvas()->Fill().color().rgba(), colors::cOrange);
    });
    EXPECT_EQ(lDot.pixel(5, 7), qRgb(255, 0, 0));
    EXPECT_EQ(InkBounds(lDot), QRect(5, 7, 1, 1));
}

TEST_P(Glyphs, SheetOfAllSymbols)
{
    const QImage lSheet = Render(
        [&] {
            tCanvas& lCanvas = *fGlyphs.Canvas();
            lCanvas.Painter().fillRect(0, 0, 70 * fLine, 30 * fLine, Qt::white);
            const int lThickness = fGlyphs.LineThickness();
            for (const int lLine : {3, 4, 5, 6, 7, 13, 14, 15, 16, 17})
                lCanvas.FillRect(QRectF(0, lLine * fLine - lThickness / 2, 70 * fLine, lThickness));
            DrawSymbolRow(5 * fLine);
            DrawNoteRow(15 * fLine);
            for (const tChordQuality lQuality : cEnumMembers<tChordQuality>) {
                const int lIndex = Ord(lQuality);
                const auto lSign = std::array{acNone, acSharp, acFlat}[lIndex % 3];
                tNote lChord = Chord(62 - NotationOffset(lSign), lSign, lQuality, (1 + lIndex % 7 * 10) * fLine);
                if (lQuality == tChordQuality::cqNone) {
                    lChord.SetChordQuality(tChordQuality::cq7);
                    lChord.SetTone(66, acSharp);
                    lChord.SetChordRoot(70, acFlat);
                }
                fGlyphs.DrawChordSymbol(lChord, (21 + lIndex / 7 * 3) * fLine, colors::cBlack);
            }
        },
        {70, 30});
    SaveSnapshot(lSheet, OSFormat("glyphs_%s_%d", EnumName(fGlyphs.TTFStyle()), fLine));
    EXPECT_GT(CountPixels(lSheet, colors::cBlack), 0);
}

TEST(StaffTruetype, SelectingTheSameLookKeepsTheRendererInUse)
{
    RenderCanvas({10, 10}, [](tCanvas& aCanvas) {
        const tGlyphScope lScope(gStaffTrueType, aCanvas, 7);
        SelectStaffTruetype(tTTFStyle::ttClassical);
        EXPECT_EQ(gStaffTrueType.Canvas(), &aCanvas);
        EXPECT_EQ(gStaffTrueType.Lineheight(), 7);
    });
    SelectStaffTruetype(tTTFStyle::ttJazz);
    EXPECT_EQ(gStaffTrueType.TTFStyle(), tTTFStyle::ttJazz);
    SelectStaffTruetype(tTTFStyle::ttClassical);
    EXPECT_EQ(gStaffTrueType.TTFStyle(), tTTFStyle::ttClassical);
}

TEST(ChordSymbol, ASlashChordNamesBFlatByItsOwnAccidental)
{
    // German calls B flat "B" and B natural "H". Here only one of the two has a visible name.
    WriteTestFile(TestPath("Deutsch.lan"), "3316=B");
    ASSERT_TRUE(tProgStr::LoadLanguage(TestPath(), "Deutsch"));
    const auto Width = [](int aRoot, tAccidentalCode aRootSign, int aBass, tAccidentalCode aBassSign) {
        tNote lChord = Chord(aBass, aBassSign, tChordQuality::cqMaj);
        lChord.SetChordRoot(aRoot, aRootSign);
        return InkBounds(RenderCanvas({200, 60},
                                      [&](tCanvas& aCanvas) {
                                          const tGlyphScope lScope(gStaffTrueType, aCanvas, 20);
                                          gStaffTrueType.DrawChordSymbol(lChord, 0, colors::cBlack);
                                      }))
            .width();
    };
    EXPECT_GT(Width(70, acFlat, 62, acNone), Width(63, acFlat, 62, acNone) + 10);
    EXPECT_EQ(Width(71, acNone, 63, acFlat), Width(60, acNone, 63, acFlat));
}

}  // namespace
