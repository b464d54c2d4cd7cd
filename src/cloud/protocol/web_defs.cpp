#include "cloud/protocol/web_defs.h"

#include <utility>

namespace {

using enum tWebConnectResult;

/// The codes of the service's error responses.
constexpr std::pair<const char*, tWebConnectResult> cErrorCodes[] = {
    {"100", weAppServerError},         {"101", weUnknownAccount},    {"102", weUnknownUser},
    {"103", weInvalidPassword},        {"110", weAccountInactive},   {"111", weAccessRefused},
    {"112", weLoginRefused},           {"120", weNotAuthorized},     {"150", weBadRequest},
    {"160", weConcurrentModification}, {"190", weMaintenance},       {"199", weInternalServerError},
    {"200", weClassNotFound},          {"201", weClassExists},       {"210", weNotEnrolled},
    {"300", weUserNotExists},          {"301", weUserExists},        {"305", weUserStale},
    {"307", weAccessRefused},          {"400", weTutorNotFound},     {"401", weTutorAlreadyExists},
    {"500", weAPIDeprecated},          {"501", weRequestDeprecated}, {"502", weAPIInvalid},
    {"503", weRequestUnsupported},
};

}  // namespace

QString CommandText(tHTTPRequestCommandType aCommand)
{
    // The member's name without "ct", in lower case: "ctGetUser" is "getuser".
    return EnumName(aCommand).mid(2).toLower();
}

QString WebConnectResultName(tWebConnectResult aResult)
{
    return EnumName(aResult).mid(2);
}

tWebConnectResult ResultOfErrorCode(const QString& aCode)
{
    for (const auto& [lCode, lResult] : cErrorCodes) {
        if (aCode == QLatin1String(lCode))
            return lResult;
    }
    return weUnknownError;
}

QString ErrorCodeOfResult(tWebConnectResult aResult)
{
    for (const auto& [lCode, lResult] : cErrorCodes) {
        if (lResult == aResult)
            return QString::fromLatin1(lCode);
    }
    return {};
}

QString EscapeXML(const QString& aText)
{
    QString lText = aText;
    lText.replace('&', QLatin1String("&amp;"));
    lText.replace('<', QLatin1String("&lt;"));
    lText.replace('>', QLatin1String("&gt;"));
    lText.replace('\'', QLatin1String("&apos;"));
    lText.replace('"', QLatin1String("&quot;"));
    return lText;
}
