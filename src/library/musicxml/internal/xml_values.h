#pragma once

#include "library/musicxml/import_result.h"

#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

/// Ends an import. The message names the reason to the user.
class eImportRejected : public std::runtime_error {
public:
    eImportRejected(tMusicXMLImportResult aResult, const QString& aReason)
        : std::runtime_error(aReason.toStdString()), fResult(aResult)
    {
    }
    tMusicXMLImportResult Result() const { return fResult; }

private:
    tMusicXMLImportResult fResult;
};

[[noreturn]] void RejectInvalid(const QString& aReason);
[[noreturn]] void RejectUnsupported(const QString& aFeature);
[[noreturn]] void RejectNoteValue(const QString& aValue);

/// The text of a child element with its white space tidied; empty when there is no such child.
QString ChildText(pugi::xml_node aParent, const char* aName);

/// The number in a child element, or none without that child. Anything but a number of the range rejects the file.
std::optional<double> ChildDecimal(pugi::xml_node aParent, const char* aName, double aMin, double aMax);
std::optional<int> ChildInteger(pugi::xml_node aParent, const char* aName, int aMin, int aMax);
