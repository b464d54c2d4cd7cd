#pragma once

#include "foundation/enums.h"

#include <QString>

#include <cstdint>

/// The methods of the cloud service. The ordinal is the `RequestType` of a method's requests.
enum class tHTTPRequestCommandType : std::uint8_t {
    ctCheckAccount,
    ctGetAccountInfo,
    ctCreateUser,
    ctEditUser,
    ctDeleteUser,
    ctGetUser,
    ctListUsers,
    ctPostResults,
    ctGetResults,
    ctDeleteResults,
    ctPostTutor,
    ctGetTutor,
    ctListTutors,
    ctDeleteTutor,
    ctListClasses,
    ctCreateClass,
    ctEditClass,
    ctDeleteClass,
    ctListAssets,
    ctGetAssets,
    ctCreateAsset,
    ctEditAsset,
    ctDeleteAsset,
    ctListAssignments,
    ctAddAssignment,
    ctRemoveAssignment,
    ctEditAssignment
};

/// The method's name on the wire: "getuser".
QString CommandText(tHTTPRequestCommandType aCommand);

/// The outcome of one request.
enum class tWebConnectResult : std::uint8_t {
    weNoError,
    weNoConnection,  ///< the transfer failed, or its HTTP status was not 200
    weUserCancel,
    weAppServerError,
    weUnknownError,  ///< an unknown error code, or an empty response
    weBadRequest,
    weInternalServerError,
    weUnknownAccount,
    weUnknownUser,  ///< the user of the credentials
    weInvalidPassword,
    weUserExists,
    weParserError,
    weAccountInactive,
    weLoginRefused,
    weNotAuthorized,
    weTutorNotFound,
    weTutorAlreadyExists,
    weNotEnrolled,
    weAPIDeprecated,
    weRequestDeprecated,
    weAPIInvalid,
    weRequestUnsupported,
    weConcurrentModification,
    weMaintenance,
    weClassNotFound,
    weClassExists,
    weUserStale,
    weUserNotExists,  ///< the user whom the request is about
    weAccessRefused,
    weInvalidData,             ///< the subscriber of the method's event threw
    weMaximumRequestExceeded,  ///< the pool was full, and nothing was sent
    weNotSet                   ///< under way, or never requested
};

using tWebConnectResults = tEnumSet<tWebConnectResult>;

inline constexpr tWebConnectResults cLoginRefusalResults = [] {
    using enum tWebConnectResult;
    return tWebConnectResults{weUnknownAccount,  weUnknownUser,  weInvalidPassword,
                              weAccountInactive, weLoginRefused, weAccessRefused};
}();

inline constexpr tWebConnectResults cOutdatedClientResults = [] {
    using enum tWebConnectResult;
    return tWebConnectResults{weAPIDeprecated, weRequestDeprecated, weRequestUnsupported};
}();

/// "NoConnection".
QString WebConnectResultName(tWebConnectResult aResult);
/// What the "code" of an error response means.
tWebConnectResult ResultOfErrorCode(const QString& aCode);
/// The code with which the service reports that result; empty for one that arises on this side.
QString ErrorCodeOfResult(tWebConnectResult aResult);

/// For the text of an element or of an attribute.
QString EscapeXML(const QString& aText);
