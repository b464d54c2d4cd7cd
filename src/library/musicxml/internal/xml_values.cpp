#include "library/musicxml/internal/xml_values.h"

#include <cmath>

namespace {

[[noreturn]] void RejectValue(pugi::xml_node aParent, const char* aName)
{
    constexpr int cShownLength = 20;
    RejectInvalid(QString("Invalid <%1>: \"%2\"").arg(aName, ChildText(aParent, aName).left(cShownLength)));
}

}  // namespace

void RejectInvalid(const QString& aReason)
{
    throw eImportRejected(tMusicXMLImportResult::xiRejectInvalidXML, aReason);
}

void RejectUnsupported(const QString& aFeature)
{
    throw eImportRejected(tMusicXMLImportResult::xiRejectUnsupported, aFeature);
}

void RejectNoteValue(const QString& aValue)
{
    throw eImportRejected(tMusicXMLImportResult::xiRejectUnsupportedNoteValue, aValue);
}

QString ChildText(pugi::xml_node aParent, const char* aName)
{
    return QString::fromUtf8(aParent.child(aName).text().get()).simplified();
}

std::optional<double> ChildDecimal(pugi::xml_node aParent, const char* aName, double aMin, double aMax)
{
    if (!aParent.child(aName))
        return std::nullopt;
    bool lIsNumber = false;
    const double lValue = ChildText(aParent, aName).toDouble(&lIsNumber);
    if (!lIsNumber || !std::isfinite(lValue) || lValue < aMin || lValue > aMax)
        RejectValue(aParent, aName);
    return lValue;
}

std::optional<int> ChildInteger(pugi::xml_node aParent, const char* aName, int aMin, int aMax)
{
    const auto lValue = ChildDecimal(aParent, aName, aMin, aMax);
    if (!lValue)
        return std::nullopt;
    if (*lValue != std::trunc(*lValue))
        RejectValue(aParent, aName);
    return static_cast<int>(*lValue);
}
