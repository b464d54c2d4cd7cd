#pragma once

#include "foundation/basic_defs.h"

#include <vector>

/// A student's preferred order of the exercise screen's elements, from the upper instrument to the lower one.
class tGUIelementOrder {
public:
    tGUIelementOrder() = default;
    /// The default order of an exercise.
    explicit tGUIelementOrder(tExerciseID aExerciseID) { SetDefault(aExerciseID); }

    const std::vector<tVisibleElement>& Elements() const { return fElements; }
    void SetAsArray(std::vector<tVisibleElement> aElements) { fElements = std::move(aElements); }
    void SetDefault(tExerciseID aExerciseID);
    /// Completes an order that was stored before the exercise had all of its present instruments.
    void ValidityCheck(tExerciseID aExerciseID);
    /// -1 when the element is missing.
    int IndexOf(tVisibleElement aElement) const;

    /// The getters throw for an empty order, and the setters for an element that cannot go there.
    tVisibleElement UpperInstrument() const { return fElements.at(0); }
    void SetUpperInstrument(tVisibleElement aElement);
    tVisibleElement LowerInstrument() const { return fElements.at(fElements.size() - 1); }
    void SetLowerInstrument(tVisibleElement aElement);

    bool operator==(const tGUIelementOrder&) const = default;

private:
    std::vector<tVisibleElement> fElements;
};
