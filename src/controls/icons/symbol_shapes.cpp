#include "controls/icons/symbol_shapes.h"

#include "controls/base/canvas.h"

#include <QPolygonF>
#include <QTransform>
#include <QtMath>

#include <array>
#include <initializer_list>

using enum tVectorSymbolID;
using namespace colors;

namespace {

using tPoints = std::initializer_list<QPointF>;

/// Angles are in degrees: 0 points right, and positive ones turn clockwise on the screen.
QPointF Polar(double aRadius, double aAngle)
{
    return QPointF(std::cos(qDegreesToRadians(aAngle)), std::sin(qDegreesToRadians(aAngle))) * aRadius;
}

/// A path that is written as one expression.
class tShape : public QPainterPath {
public:
    /// Begins a new piece.
    tShape& Line(tPoints aPoints)
    {
        addPolygon(QPolygonF(QList<QPointF>(aPoints)));
        return *this;
    }
    tShape& To(tPoints aPoints)
    {
        for (const QPointF lPoint : aPoints)
            lineTo(lPoint);
        return *this;
    }
    tShape& Curve(QPointF aControl1, QPointF aControl2, QPointF aEnd)
    {
        cubicTo(aControl1, aControl2, aEnd);
        return *this;
    }
    tShape& Arc(QPointF aCenter, QPointF aRadii, double aStart, double aSweep)
    {
        arcTo({aCenter - aRadii, aCenter + aRadii}, -aStart, -aSweep);  // Qt's angles turn the other way
        return *this;
    }
    tShape& Arc(QPointF aCenter, double aRadius, double aStart, double aSweep)
    {
        return Arc(aCenter, {aRadius, aRadius}, aStart, aSweep);
    }
    tShape& Close()
    {
        closeSubpath();
        return *this;
    }
    tShape& Polygon(tPoints aPoints) { return Line(aPoints).Close(); }
    tShape& Circle(double aRadius, QPointF aCenter = {})
    {
        addEllipse(aCenter, aRadius, aRadius);
        return *this;
    }
    tShape& Box(QPointF aTopLeft, QPointF aBottomRight, double aRadius = 0)
    {
        addRoundedRect({aTopLeft, aBottomRight}, aRadius, aRadius);
        return *this;
    }
    tShape& Square(QPointF aCenter, double aSide)
    {
        const QPointF lHalf(aSide / 2, aSide / 2);
        return Box(aCenter - lHalf, aCenter + lHalf, 2);
    }
    tShape& Add(const QPainterPath& aPath)
    {
        addPath(aPath);
        return *this;
    }
};

tShape Line(tPoints aPoints)
{
    return tShape().Line(aPoints);
}

tShape Polygon(tPoints aPoints)
{
    return tShape().Polygon(aPoints);
}

tShape Ring()
{
    return tShape().Circle(12);
}

enum class tDirection { Right, Left, Up, Down };

QPainterPath StraightArrow(tDirection aDirection, double aShaft = 4, double aOffset = 0)
{
    const double lSign = aDirection == tDirection::Right || aDirection == tDirection::Down ? 1 : -1;
    const double lTail = -aShaft * lSign;
    const tShape lArrow = Polygon({{0, 0}, {0, -3}, {lTail, -3}, {lTail, -6}, {0, -6}, {0, -9}, {5 * lSign, -4.5}});
    if (aDirection == tDirection::Right || aDirection == tDirection::Left)
        return lArrow.translated(0, aOffset);
    const QTransform lSwapAxes(0, 1, 1, 0, 0, 0);
    return lSwapAxes.map(lArrow).translated(4.5, aOffset - 4.5);
}

QPainterPath CurvedArrow(double aFrom, double aTo)
{
    const double lTip = aTo + (aFrom <= aTo ? 30 : -30);
    return Line({Polar(4, aFrom), Polar(6, aFrom)})
        .Arc({}, 6, aFrom, aTo - aFrom)
        .To({Polar(7.5, aTo), Polar(5, lTip), Polar(2.5, aTo), Polar(4, aTo)})
        .Arc({}, 4, aTo, aFrom - aTo)
        .Close();
}

QPainterPath CheckMark(QPointF aLowestCorner = {})
{
    return Polygon({{0, 0}, {-4, -4}, {-2, -6}, {0, -4}, {5, -9}, {5, -5}}).translated(aLowestCorner);
}

tShape Cross()
{
    return Line({{0, -2.5}, {-2.5, 0}, {-4.5, -2}, {-2, -4.5}, {-4.5, -7}, {-2.5, -9}})
        .To({{0, -6.5}, {2.5, -9}, {4.5, -7}, {2, -4.5}, {4.5, -2}, {2.5, 0}})
        .Close();
}

tShape Diagonals(double aReach)
{
    return Line({{-aReach, -aReach}, {aReach, aReach}}).Line({{aReach, -aReach}, {-aReach, aReach}});
}

tShape Minus()
{
    return Line({{-5, 0}, {5, 0}});
}

tShape Plus()
{
    return Minus().Line({{0, -5}, {0, 5}});
}

tShape ClapMarker()
{
    return Polygon({{0, -7}, {-4, 0}, {4, 0}});
}

tShape Shuffle()
{
    return Line({{-6, -2}, {-6, -4}, {-3, -4}})
        .Arc({-3, 0}, 4, -90, 90)
        .Arc({3, 0}, 2, 180, -90)
        .To({{6, 2}, {6, 0.5}, {8.5, 3}, {6, 5.5}, {6, 4}, {3, 4}})
        .Arc({3, 0}, 4, 90, 90)
        .Arc({-3, 0}, 2, 0, -90)
        .Close()
        .Line({{-6, 2}, {-6, 4}, {-3, 4}})
        .Arc({-3, 0}, 4, 90, -40)
        .To({QPointF(-2.8, 0) + Polar(2, 50), {-3, 2}})
        .Close()
        .Line({{6, -2}, {6, -0.5}, {8.5, -3}, {6, -5.5}, {6, -4}, {3, -4}})
        .Arc({3, 0}, 4, -90, -40)
        .To({QPointF(2.8, 0) + Polar(2, -130), {3, -2}})
        .Close();
}

tShape Hand()
{
    return Polygon({{0, 0}, {-1, -1}, {-1, -8}, {3, -12}, {4, -11}, {3, -8}, {8, -8}, {9, -7}, {9, -5}, {6, 0}})
        .Box({-6, -8}, {-3, 0});
}

tShape Pencil()
{
    return Polygon({{4, -6}, {4.4, -6.4}, {6.4, -4.4}, {6, -4}})
        .Polygon({{3.6, -5.6}, {5.6, -3.6}, {-4, 6}, {-6, 4}})
        .Polygon({{-6.4, 4.4}, {-4.4, 6.4}, {-8, 8}});
}

tShape Padlock()
{
    return tShape()
        .Box({-20, -15}, {20, 15}, 4)
        .Line({{-15, -17}, {-15, -24}})
        .Arc({0, -24}, 15, 180, 180)
        .To({{15, -17}, {8, -17}, {8, -24}})
        .Arc({0, -24}, 8, 0, -180)
        .To({{-8, -17}})
        .Close()
        .Line({{2.5, 4}})
        .Arc({0, 4}, 2.5, 0, 180)
        .Arc({0, -3}, 2.5, 180, 180)
        .Close();
}

tShape Person()
{
    return Line({{-5, 7}}).Arc({4, 7}, 9, -180, 55).Arc({0, -4}, {3, 3.5}, -230, 280).Arc({-4, 7}, 9, -55, 55).Close();
}

tShape Bin()
{
    return Line({{-8, -8}, {-8, 12}, {8, 12}, {8, -8}})
        .To({{10, -8}, {10, -9}, {4, -9}, {4, -12}, {-4, -12}, {-4, -9}, {-10, -9}, {-10, -8}, {8, -8}})
        .Line({{-4, 7}, {-4, -3}})
        .Line({{0, 7}, {0, -3}})
        .Line({{4, 7}, {4, -3}});
}

tShape Tray()
{
    return Line({{-9, 4}, {-9, 9}, {9, 9}, {9, 4}});
}

tShape TwoBoxes()
{
    return tShape().Square({0, -6}, 11).Square({0, 7}, 11);
}

tShape Magnifier()
{
    return Ring().Line({{8.484, 8.484}, {15, 15}});
}

tShape QuestionMark()
{
    return Line({{-4, -2.5}}).Arc({0, -2.5}, {4, 3.4}, -180, 236.3).Arc({4, 3.5}, {4, 3.4}, -123.7, -56.3);
}

tShape Star()
{
    tShape lStar = Line({{0, -10}});
    for (int i = 1; i < 10; ++i)
        lStar.To({Polar(i % 2 == 0 ? 10 : 5.5, i * 36 - 90)});
    return lStar.Close();
}

tShape Speaker()
{
    return Polygon({{-4, 3}, {0, 3}, {5, 7}, {5, -7}, {0, -3}, {-4, -3}});
}

QPen Pen(tAlphaColor aColor, double aThickness, Qt::PenJoinStyle aJoin = Qt::MiterJoin)
{
    return {ToQColor(aColor), aThickness, Qt::SolidLine, Qt::FlatCap, aJoin};
}

tSymbolLayer Filled(const QPainterPath& aPath, tAlphaColor aColor = cBlack)
{
    return {aPath, ToQColor(aColor)};
}

tSymbolLayer Outlined(const QPainterPath& aPath, tAlphaColor aColor, double aThickness,
                      std::optional<QPointF> aDot = {})
{
    return {aPath, Qt::NoBrush, Pen(aColor, aThickness), aDot};
}

tSymbolLayer Black(const QPainterPath& aPath, double aThickness = 1)
{
    return {aPath, ToQColor(cBlack), Pen(cBlack, aThickness)};
}

struct tColorScheme {
    tAlphaColor Stroke, Top, Bottom;
};

constexpr tColorScheme cGreenScheme{0xFF4B864B, 0xFF95E472, 0xFF44AB34};
constexpr tColorScheme cRedScheme{0xFFE52222, 0xFFED7675, 0xFFF34443};
constexpr tColorScheme cYellowScheme{0xFFA58D2D, 0xFFE4BA72, 0xFFCDAA2A};
constexpr tColorScheme cBlueScheme{0xFF3F569D, 0xFF8192C5, 0xFF4960A8};

tSymbolLayer Shaded(const QPainterPath& aPath, const tColorScheme& aScheme)
{
    return {aPath, VerticalGradient(aScheme.Top, aScheme.Bottom), Pen(aScheme.Stroke, 1)};
}

class tSymbolTable {
public:
    tSymbolTable()
    {
        AddEvaluationMarks();
        AddEditingSymbols();
        AddPlayingSymbols();
        AddListSymbols();
        AddRingedSymbols();
    }

    const tVectorSymbol& operator[](tVectorSymbolID aSymbol) const { return fSymbols.at(static_cast<int>(aSymbol)); }

private:
    void Add(tVectorSymbolID aSymbol, const tSymbolLayer& aFirst, const tSymbolLayer& aSecond = {})
    {
        fSymbols.at(static_cast<int>(aSymbol)) = {aFirst, aSecond};
    }

    void AddEvaluationMarks();
    void AddEditingSymbols();
    void AddPlayingSymbols();
    void AddListSymbols();
    void AddRingedSymbols();

    std::array<tVectorSymbol, cVectorSymbolCount> fSymbols;
};

void tSymbolTable::AddEvaluationMarks()
{
    using enum tDirection;
    Add(vsCorrect, Shaded(CheckMark(), cGreenScheme));
    Add(vsWrong, Shaded(Cross(), cRedScheme));
    Add(vsArrowRight, Shaded(StraightArrow(Right), cYellowScheme));
    Add(vsArrowLeft, Shaded(StraightArrow(Left), cYellowScheme));
    Add(vsArrowUpYellow, Shaded(StraightArrow(Up), cYellowScheme));
    Add(vsArrowDownYellow, Shaded(StraightArrow(Down), cYellowScheme));
    Add(vsArrowUpWrong, Shaded(StraightArrow(Up), cRedScheme));
    Add(vsArrowDownWrong, Shaded(StraightArrow(Down), cRedScheme));
    Add(vsClapNormal, Shaded(ClapMarker(), cBlueScheme));
    Add(vsClapCorrect, Shaded(ClapMarker(), cGreenScheme));
    Add(vsClapWrong, Shaded(ClapMarker(), cRedScheme));
    Add(vsThumpsUp, Filled(Hand(), cWhite));
    Add(vsThumpsUpWflag,
        Filled(Polygon({{-9, 10}, {-9, -14}, {-7, -16}, {11, -16}, {13, -14}, {13, 10}, {2, 4}}), cOrange),
        Filled(Hand(), cWhite));
    Add(vsStar, {Star(), Qt::NoBrush, Pen(cBlack, 1.7, Qt::RoundJoin)});
    Add(vsCorrectSimple, Outlined(Line({{-5, 0}, {-1, 4}, {6, -4}}), cBlack, 1));
    Add(vsWrongSimple, Outlined(Diagonals(Polar(10, 45).x()), cBlack, 1));
}

void tSymbolTable::AddEditingSymbols()
{
    Add(vsArrowUp, Black(StraightArrow(tDirection::Up)));
    Add(vsArrowDown, Black(StraightArrow(tDirection::Down)));
    Add(vsArrowCW, Filled(CurvedArrow(-210, 30)));
    Add(vsArrowCCW, Filled(CurvedArrow(30, -210)));
    Add(vsNoteEraser, Black(Polygon({{2, -2}, {5, -5}, {2, -8}, {-1, -5}}), 2),
        Outlined(Line({{0, 0}, {2, -2}, {-1, -5}}).Curve({-4.5, -1.5}, {-4.2, -2.2}, {-2, 0}).To({{3, 0}}), cBlack, 2));
    Add(vsClear, Black(Cross().Circle(7, {0, -4.5}), 2));
    Add(vsClose, Outlined(Diagonals(5), cSilver, 1.5));
    Add(vsUndo, Filled(CurvedArrow(0, -150)));
    Add(vsReturn, Filled(CurvedArrow(-90, 75)));
    Add(vsRandom, Filled(Shuffle()));
    Add(vsPlus, Outlined(Plus(), cBlack, 2));
    Add(vsMinus, Outlined(Minus(), cBlack, 2));
    Add(vsEditPen, Filled(Pencil()));
    Add(vsLock, Filled(Padlock()));
}

void tSymbolTable::AddPlayingSymbols()
{
    Add(vsPlayTriangle, Filled(Polygon({{-3, -4}, {-3, 4}, {3.5, 0}})));
    Add(vsStopSquare, Filled(tShape().Box({-3, -3}, {3, 3})));
    Add(vsPause, Filled(tShape().Box({-3, -3}, {-1, 3}).Box({1, -3}, {3, 3})));
    Add(vsRewind, Filled(Polygon({{3, -4}, {3, 4}, {-2, 0}}).Box({-3.5, -4}, {-2, 4})));
    Add(vsSpeaker, Filled(Speaker()));
    Add(vsVrEvaluated, Filled(Person()));
    Add(vsVrAccompanying, Outlined(Speaker(), cBlack, 1));
    Add(vsVrNotIncluded, Outlined(Ring().Line({Polar(10, -45), Polar(10, 135)}), cBlack, 1));
    Add(vsPlayCursor, Black(Polygon({{-9, 12}, {9, 12}, {0, 0}}).Line({{0, -14}, {0, -2}})));
}

void tSymbolTable::AddListSymbols()
{
    const tSymbolLayer lArrowIn = Black(StraightArrow(tDirection::Down, 8, 3), 2);
    Add(vsDrawer, Outlined(Minus().Line({{-5, -3}, {5, -3}}).Line({{-5, 3}, {5, 3}}), cSilver, 2));
    Add(vsPreview, Outlined(tShape().Circle(3).Line({{-8, 0}}).Arc({}, {8, 4.5}, 180, 360), cSilver, 1.5));
    Add(vsBracketUp, Outlined(Line({{-5, 5}, {0, 0}, {5, 5}}), cSilver, 2));
    Add(vsBracketDown, Outlined(Line({{-5, -5}, {0, 0}, {5, -5}}), cSilver, 2));
    Add(vsBin, Outlined(Bin(), cSilver, 1.5));
    Add(vsClone, Outlined(tShape().Square({-2, -2.5}, 10).Square({2, 2.5}, 10), cSilver, 2));
    Add(vsExport, Outlined(Tray(), cBlack, 2), Black(StraightArrow(tDirection::Up, 8), 2));
    Add(vsImport, Outlined(Tray(), cBlack, 2), lArrowIn);
    Add(vsImportPlus, Outlined(Tray().Line({{-7, -9}, {-7, -5}}).Line({{-9, -7}, {-5, -7}}), cBlack, 2), lArrowIn);
    Add(vsSelectAll, Outlined(TwoBoxes(), cBlack, 1),
        Filled(tShape().Add(CheckMark({-1, -2})).Add(CheckMark({-1, 11}))));
    Add(vsUnSelectAll, Outlined(TwoBoxes(), cBlack, 1));
}

void tSymbolTable::AddRingedSymbols()
{
    const tSymbolLayer lRing = Outlined(Ring(), cSilver, 1.5);
    Add(vsUser, Outlined(Ring().Add(Person()), cSilver, 1));
    Add(vsZoomPlus, Outlined(Magnifier().Add(Plus()), cSilver, 2));
    Add(vsZoomMinus, Outlined(Magnifier().Add(Minus()), cSilver, 2));
    Add(vsCircleQuestionMark, lRing, Outlined(QuestionMark(), cSilver, 2.5, QPointF(0, 7)));
    Add(vsCircleInfo, lRing, Outlined(Line({{0, -2}, {0, 6}}), cSilver, 2.5, QPointF(0, -6)));
    Add(vsCircleArrowBack, lRing,
        Filled(Polygon({{0, -3}, {7, -3}, {7, 3}, {0, 3}, {0, 7}, {-8, 0}, {0, -7}}), cSilver));
    Add(vsCirclePlay, lRing, Filled(Polygon({{-4, -7}, {-4, 7}, {7, 0}}), cSilver));
    Add(vsCirclePlus, Outlined(Ring().Add(Plus()), cSilver, 1));
}

}  // namespace

const tVectorSymbol& VectorSymbol(tVectorSymbolID aSymbol)
{
    static const tSymbolTable cTable;
    return cTable[aSymbol];
}
