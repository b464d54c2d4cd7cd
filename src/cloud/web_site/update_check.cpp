#include "cloud/web_site/update_check.h"

#include "cloud/http/http_request.h"
#include "cloud/strings.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/dialogs.h"
#include "foundation/html/html_text.h"
#include "foundation/prog_str.h"
#include "foundation/system/contact.h"
#include "foundation/system/shell.h"
#include "foundation/system/version.h"
#include "foundation/text.h"
#include "users/accounts/main_user_file_list.h"

#include <QUrl>

constinit std::unique_ptr<tUpdateCheck> gUpdateCheck;

namespace {

constexpr char cDigits64[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
constexpr int cLargestCodedBuild = 1023;
constexpr tDateTime cRemindAfter = 7.0;

std::shared_ptr<tLoginUser> LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
}

int RunningBuild()
{
    return OSGetProgramVersion().Release;
}

/// Without the blanks and control characters around it.
QString TrimControls(const QString& aText)
{
    qsizetype lFirst = 0;
    qsizetype lEnd = aText.size();
    while (lFirst < lEnd && aText[lFirst] <= ' ')
        ++lFirst;
    while (lEnd > lFirst && aText[lEnd - 1] <= ' ')
        --lEnd;
    return aText.mid(lFirst, lEnd - lFirst);
}

}  // namespace

QString EncodeNumber64(int aValue)
{
    QString lText;
    for (auto lRest = static_cast<unsigned>(std::max(aValue, 0)); lRest > 0; lRest >>= 6)
        lText.prepend(QChar(cDigits64[lRest % 64]));
    return lText;
}

tUpdateCheck::tUpdateCheck()
{
    if (!LoginUser()) {
        WarnInternal("tUpdateCheck.Create: LoginUser must have been initialized before the update request");
        return;
    }
    fDownload.emplace(
        gContactInfo.UrlWebSite(QStringLiteral("/download/%1.txt").arg(cEditionCode)),
        [this](const QStringList& aLines) { OnDownloaded(aLines); }, nullptr, cUpdateCheckRequest);
}

void tUpdateCheck::CheckForUpdate()
{
    const QString lURL = GenerateUpdateURL();
    if (lURL.isEmpty())
        OSOpenWebLink(lURL);  // which tells the user that no address is set up
    else if (!OSOpenDocument(lURL))
        OSShowMessageStr(tOSMessageType::omtGeneral, tProgStr::EscapeAmp(lURL));
}

QString tUpdateCheck::GenerateUpdateURL()
{
    const QString lPage = gContactInfo.UrlWebSite("/update.html");
    if (lPage.isEmpty())
        return {};
    QString lCode = VersionCode(RunningBuild());
    if (gLocalUsers && gLocalUsers->CloudMode())
        lCode.prepend("CLD");
    QString lQuery = "build=" + lCode + "&os=win64";
    if (const QString lLanguage = tProgStr::LanguageName().toLower(); lLanguage != "english_us")
        lQuery += "&lan=" + QString::fromLatin1(QUrl::toPercentEncoding(lLanguage));
    return lPage + '?' + lQuery + "&ver=v7";
}

QString tUpdateCheck::VersionCode(int aBuild)
{
    // The two low bits leave room for a second number, which is always 1.
    const int lBuild = aBuild >= 0 && aBuild <= cLargestCodedBuild ? aBuild : 0;
    return EncodeNumber64(lBuild << 2 | 1).rightJustified(2, '0');
}

void tUpdateCheck::SaveLoginUser(int aBuild, tDateTime aTime, tLastNotifiedUpdateOption aOption)
{
    const auto lUser = LoginUser();
    if (!lUser)
        return;
    lUser->SetLastNotifiedUpdateBuild(cEditionCode, aBuild);
    lUser->SetLastNotifiedUpdateTime(cEditionCode, aTime);
    lUser->SetLastNotifiedUpdateOption(cEditionCode, aOption);
    lUser->SaveToFile();
}

void tUpdateCheck::ShowCheckForUpdate(int aRemoteBuild)
{
    const QString lHtml = tHtml::FormatMessage(ProgStr(str::UpdateOfferTitle), ProgStr(str::UpdateOfferText),
                                               ProgStr(str::UpdateOfferPreText));
    const QStringList lButtons{ProgStr(str::Cancel), ProgStr(str::UpdateOfferRemindLater), ProgStr(str::Ok)};
    OSCustomMessageBoxHtml(lHtml, lButtons, fCallbacks.Bind([aRemoteBuild](int aButton) {
        enum { cRemindLater = 1, cOpenPage = 2 };
        tLastNotifiedUpdateOption lOption = tLastNotifiedUpdateOption::lnuoSkipThisVersion;
        if (aButton == cRemindLater) {
            lOption = tLastNotifiedUpdateOption::lnuoRemindMeLater;
        } else if (aButton == cOpenPage) {
            if (const QString lURL = GenerateUpdateURL(); !lURL.isEmpty())
                OSOpenDocument(lURL);
        }
        SaveLoginUser(aRemoteBuild, Now(), lOption);
    }));
}

void tUpdateCheck::OnDownloaded(const QStringList& aLines)
{
    const auto lUser = LoginUser();
    if (aLines.isEmpty() || !lUser)
        return;
    const std::optional<int> lRemoteBuild = TryStrToInt(TrimControls(aLines.first()));
    if (!lRemoteBuild)
        return;

    const int lBuild = RunningBuild();
    // After an update the running build counts as offered, so that only a later one is offered again.
    if (lUser->LastNotifiedUpdateBuild(cEditionCode) < lBuild)
        SaveLoginUser(lBuild, Now(), tLastNotifiedUpdateOption::lnuoNone);

    const bool lRemindNow =
        lUser->LastNotifiedUpdateOption(cEditionCode) == tLastNotifiedUpdateOption::lnuoRemindMeLater
        && Now() - lUser->LastNotifiedUpdateTime(cEditionCode) >= cRemindAfter;
    if (lBuild < *lRemoteBuild && (lUser->LastNotifiedUpdateBuild(cEditionCode) < *lRemoteBuild || lRemindNow))
        ShowCheckForUpdate(*lRemoteBuild);
}
