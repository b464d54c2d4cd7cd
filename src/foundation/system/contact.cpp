#include "foundation/system/contact.h"

#include "foundation/enums.h"
#include "foundation/prog_str.h"
#include "foundation/system/registry.h"

constinit tContactInfo gContactInfo;

namespace {

constexpr char cRegionalSuffix[] = ".China";
constexpr char cCloudApiPath[] = "/api/1.2";

/// The first of these settings that is not empty.
QString FirstSetting(const QStringList& aNames)
{
    const tOSregAccess lAddresses(cAddressesKey);
    for (const QString& lName : aNames) {
        if (QString lValue = lAddresses.ReadString(lName).trimmed(); !lValue.isEmpty())
            return lValue;
    }
    return {};
}

QString Absolute(const QString& aAddress)
{
    return aAddress.isEmpty() || aAddress.contains("://") ? aAddress : "https://" + aAddress;
}

QString Below(QString aRoot, const QString& aPath)
{
    if (aRoot.endsWith('/'))
        aRoot.chop(1);
    return aRoot.isEmpty() ? QString() : Absolute(aRoot) + aPath;
}

}  // namespace

QString tContactInfo::FeedbackAddress(tContactKind aKind) const
{
    const QString lName = EnumName(aKind);
    const QString lLanguage = tProgStr::LanguageCode();
    QStringList lVariants{lName + '.' + lLanguage, lName + '.' + lLanguage.section('-', 0, 0), lName};
    if (fInsideFirewallChina || fForceCJMarketingLinks)
        lVariants.prepend(lName + cRegionalSuffix);

    const QString lValue = FirstSetting(lVariants);
    if (lValue.startsWith('/'))
        return UrlWebSite(lValue);
    return lValue.contains('@') ? lValue : Absolute(lValue);
}

QString tContactInfo::UrlCloudServerFront() const
{
    return Below(RegionalSetting({"CloudServer"}), {});
}

QString tContactInfo::UrlKelvoraneCloudApi() const
{
    const bool lBeta = FirstSetting({"UseBetaApi"}) == "true";
    return Below(lBeta ? FirstSetting({"CloudApiBeta"}) : RegionalSetting({"CloudApi", "CloudServer"}), cCloudApiPath);
}

QString tContactInfo::UrlWebSite(const QString& aPath) const
{
    return Below(RegionalSetting({"WebSite"}), aPath);
}

QString tContactInfo::UrlAnalytics(const QString& aPath) const
{
    return Below(RegionalSetting({"Analytics"}), aPath);
}

QString tContactInfo::RegionalSetting(const QStringList& aNames) const
{
    QStringList lRegional;
    if (fInsideFirewallChina) {
        for (const QString& lName : aNames)
            lRegional << lName + cRegionalSuffix;
    }
    return FirstSetting(lRegional + aNames);
}
