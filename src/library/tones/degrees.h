#pragma once

#include <vector>

class QString;

/// A tone as musicians name it in a chord or scale formula: "b3" is degree 3 with the alteration -1.
struct tDegree {
    int Number = 1;      ///< 1 is the root and 8 its octave.
    int Alteration = 0;  ///< Semitones above that degree of the major scale.

    /// Above the root.
    int Semitones() const;
};

/// Reads a formula such as "1 b3 b5 bb7".
std::vector<tDegree> ParseDegrees(const QString& aFormula);
