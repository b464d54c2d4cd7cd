#include "library/tones/degrees.h"

#include "music/theory/diatonic.h"

#include <QStringList>

int tDegree::Semitones() const
{
    return tDiatonic::StepToMidiTone(Number - 1) + Alteration;
}

std::vector<tDegree> ParseDegrees(const QString& aFormula)
{
    std::vector<tDegree> lDegrees;
    for (QString lText : aFormula.split(' ', Qt::SkipEmptyParts)) {
        const auto lAlteration = static_cast<int>(lText.count('#') - lText.count('b'));
        lDegrees.push_back({lText.remove('#').remove('b').toInt(), lAlteration});
    }
    return lDegrees;
}
