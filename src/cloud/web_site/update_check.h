#pragma once

#include "cloud/web_site/text_download.h"
#include "foundation/datetime.h"
#include "foundation/deferred.h"
#include "users/accounts/user_defs.h"

#include <optional>

/// Names the web site's file with the current build, and the user's record of the update that was last offered.
inline constexpr char cEditionCode[] = "qor-70";

/// Asks the web site for the current build, and offers a newer one unless the login user has declined it.
class tUpdateCheck {
public:
    /// Starts the check. Somebody must be logged in.
    tUpdateCheck();
    Q_DISABLE_COPY_MOVE(tUpdateCheck)

    /// Opens the update page. When that fails, the user is shown its address, or told that there is none.
    static void CheckForUpdate();
    /// Empty while no web site is set up.
    static QString GenerateUpdateURL();
    /// How the update page is told a build.
    static QString VersionCode(int aBuild);
    /// Stores the offer and the answer with the login user, if there is one.
    static void SaveLoginUser(int aBuild, tDateTime aTime, tLastNotifiedUpdateOption aOption);

    void ShowCheckForUpdate(int aRemoteBuild);

private:
    void OnDownloaded(const QStringList& aLines);

    tDeferredCalls fCallbacks;
    std::optional<tHTTPGetTextFile> fDownload;
};

/// From the sign-in until the shutdown.
extern constinit std::unique_ptr<tUpdateCheck> gUpdateCheck;

/// With the digits 0-9, a-z, A-Z, "-" and "_"; empty for 0.
QString EncodeNumber64(int aValue);
