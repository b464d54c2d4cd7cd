#pragma once

#include "cloud/web_site/info_coded_data.h"
#include "cloud/web_site/text_download.h"

#include <vector>

/// Finds the home screen's notice in the web site's info file, which it downloads at most once a day.
/// Whoever shows the notice owns one; its download and its callback end with it.
class tCheckForInfo {
public:
    enum class tBehavior {
        cibNormal,
        cibUseTestTextFilter,  ///< the test file, downloaded every time
        cibUseTestTextAny,     ///< the same, whomever its lines are meant for
        cibVerifyTestText      ///< see `PerformTest`; checks download nothing
    };
    using tCallback = std::function<void(const QString& aHtml)>;

    tCheckForInfo() = default;
    Q_DISABLE_COPY_MOVE(tCheckForInfo)

    tBehavior Behavior() const { return fBehavior; }
    void SetBehavior(tBehavior aBehavior) { fBehavior = aBehavior; }

    /// The callback gets the first notice that applies: at once from today's copy, or else after the download. It is
    /// not called when there is none, nor while no web site is set up.
    void GetInfoText(tCallback aCallbackOnSuccess, const QString& aCountryCode);

    /// For the file's authors: writes the test file to the desktop, as it is and as it is understood. From then on
    /// the checks download nothing, until another behaviour is set.
    void PerformTest();

    /// The lines of the last file for this installation that are marked as notifications.
    const std::vector<tInfoCodedData>& Notifications() const { return fNotificationList; }
    int NotificationCount() const { return static_cast<int>(fNotificationList.size()); }

private:
    QString FileURL() const;
    /// The cached lines; they are from the day in `fLastRefreshDate`.
    QStringList LoadCache();
    void StartRequest();
    void OnRequestSuccess(const QStringList& aLines);
    void OnRequestFailure();
    void WriteVerificationFiles(const QStringList& aLines) const;
    void Apply(const QStringList& aLines);

    tBehavior fBehavior = tBehavior::cibNormal;
    tCallback fCallbackOnSuccess;
    std::uint32_t fVersion = 0;
    QString fCountryCode;
    QString fLanguage;
    int fLastRefreshDate = tInfoCodedData::cNoDate;
    std::vector<tInfoCodedData> fNotificationList;
    std::unique_ptr<tHTTPGetTextFile> fGetTextFile;
};
