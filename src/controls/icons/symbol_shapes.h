#pragma once

#include "controls/icons/vector_symbol_id.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

#include <optional>

/// One outline of an icon, in the icon's own units with y pointing down. It is filled by the even-odd rule.
struct tSymbolLayer {
    QPainterPath Path;
    QBrush Fill;
    QPen Stroke{Qt::NoPen};
    std::optional<QPointF> Dot;  ///< a disc as thick as the stroke
};

/// An icon. The second layer lies over the first, and the strokes of both over their fills.
struct tVectorSymbol {
    tSymbolLayer First;
    tSymbolLayer Second;
};

/// The shapes are built once, on first use.
const tVectorSymbol& VectorSymbol(tVectorSymbolID aSymbol);
