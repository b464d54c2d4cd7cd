#include "cloud/web_site/check_for_info.h"

#include "cloud/http/http_request.h"
#include "cloud/utf8_lines.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/system/contact.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "foundation/system/version.h"
#include "foundation/text.h"

#include <QFileInfo>

#include <cmath>

namespace {

int TodaysNumber()
{
    return static_cast<int>(std::floor(Today()));
}

}  // namespace

void tCheckForInfo::GetInfoText(tCallback aCallbackOnSuccess, const QString& aCountryCode)
{
    fCallbackOnSuccess = std::move(aCallbackOnSuccess);
    fVersion = static_cast<std::uint32_t>(OSGetProgramVersion().AsInteger());
    fCountryCode = aCountryCode;
    fLanguage = tProgStr::LanguageName();
    if (FileURL().isEmpty())
        return;

    const QStringList lCached = LoadCache();
    if (fBehavior == tBehavior::cibNormal && fLastRefreshDate == TodaysNumber())
        Apply(lCached);
    else
        StartRequest();
}

void tCheckForInfo::PerformTest()
{
    // The download under way keeps its behaviour: a day's file must not be written out as the test file, nor its
    // notice be lost.
    if (fGetTextFile && fGetTextFile->IsUnderWay()) {
        OSShowMessageStr(tOSMessageType::omtAlert, "tCheckForInfo.PerformTest: a request is already in progress");
        return;
    }
    fBehavior = tBehavior::cibVerifyTestText;
    fGetTextFile = std::make_unique<tHTTPGetTextFile>(
        FileURL(), [this](const QStringList& aLines) { OnRequestSuccess(aLines); }, [this] { OnRequestFailure(); },
        cInfoTextRequest);
}

QString tCheckForInfo::FileURL() const
{
    return gContactInfo.UrlWebSite(fBehavior == tBehavior::cibNormal ? "/download/kl_homeinfo.txt"
                                                                     : "/download/kl_homeinfo_test.txt");
}

QStringList tCheckForInfo::LoadCache()
{
    fLastRefreshDate = tInfoCodedData::cNoDate;
    const QString lFileName = gPath.LiveInfoFile();
    if (lFileName.isEmpty() || !QFileInfo::exists(lFileName))
        return {};
    QStringList lLines = Utf8ToLines(tSharedFiles::OpenForRead(lFileName).value_or(QByteArray()));
    if (!lLines.isEmpty())
        fLastRefreshDate = TryStrToInt(lLines.takeFirst().section(';', 0, 0)).value_or(tInfoCodedData::cNoDate);
    return lLines;
}

void tCheckForInfo::StartRequest()
{
    if (fBehavior == tBehavior::cibVerifyTestText)
        return;
    if (!fCallbackOnSuccess) {
        WarnInternal("tCheckForInfo.StartRequest: aCallbackOnSuccess not assigned");
        return;
    }
    fGetTextFile = std::make_unique<tHTTPGetTextFile>(
        FileURL(), [this](const QStringList& aLines) { OnRequestSuccess(aLines); }, [this] { OnRequestFailure(); },
        cInfoTextRequest);
}

void tCheckForInfo::OnRequestSuccess(const QStringList& aLines)
{
    fGetTextFile.reset();
    if (fBehavior == tBehavior::cibVerifyTestText) {
        WriteVerificationFiles(aLines);
        return;
    }
    fLastRefreshDate = TodaysNumber();
    // Without a cache, the next check downloads again: nothing is lost.
    if (const QString lFileName = gPath.LiveInfoFile(); !lFileName.isEmpty())
        (void)SafeReplaceFile(lFileName, LinesToUtf8(QStringList{QString::number(fLastRefreshDate) + ';'} + aLines));
    // Last: the callback may end this object.
    Apply(aLines);
}

void tCheckForInfo::OnRequestFailure()
{
    fGetTextFile.reset();
    if (fBehavior != tBehavior::cibNormal)
        OSShowMessageStr(tOSMessageType::omtAlert,
                         QStringLiteral("tCheckForInfo.OnRequestFailure: Error downloading Test Info file:") + cCrLf
                             + FileURL());
}

void tCheckForInfo::WriteVerificationFiles(const QStringList& aLines) const
{
    QStringList lParsed;
    for (const QString& lLine : aLines) {
        tInfoCodedData lData;
        lParsed << (lData.SetAsString(lLine) ? lData.GetAsString() : QStringLiteral("Parse ERROR"));
    }
    const QString lDesktop = OSGetDesktopPath();
    for (const auto& [lName, lLines] : {std::pair{"InfoFile_Online.txt", aLines}, {"InfoFile_Parsed.txt", lParsed}}) {
        QString lError;
        if (!SafeReplaceFile(lDesktop + lName, LinesToUtf8(lLines), &lError))
            OSShowMessageStr(tOSMessageType::omtAlert, lDesktop + lName, lError);
    }
}

void tCheckForInfo::Apply(const QStringList& aLines)
{
    if (!fCallbackOnSuccess) {
        WarnInternal("tCheckForInfo.OnRequestSuccess: fCallbackOnSuccess not assigned");
        return;
    }
    fNotificationList.clear();
    QString lChosen;
    for (const QString& lLine : aLines) {
        tInfoCodedData lData;
        if (!lData.SetAsString(lLine))
            continue;
        const bool lInMainFilter = lData.IsInMainFilter(fVersion, fCountryCode, fLanguage);
        if (lChosen.isEmpty() && lData.ShowInLiveInfo(fBehavior == tBehavior::cibUseTestTextAny, lInMainFilter))
            lChosen = lData.HtmlInfoText;
        if (lInMainFilter && lData.Flags.Contains(tInfoFlag::ifNotification))
            fNotificationList.push_back(lData);
    }
    if (!lChosen.isEmpty())
        fCallbackOnSuccess(lChosen);
}
