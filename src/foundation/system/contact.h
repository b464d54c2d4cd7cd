#pragma once

#include <QStringList>

enum class tContactKind {
    Feedback = 0,
    Support = 10,
    CloudDashboard = 11,
    CloudInfo = 12,
    PasswordReset = 13,
    TheoryCourse = 15,
    TheoryIntervals = 16,
    TheoryChords = 17,
    TheoryScales = 18,
    MusicXmlHelp = 19,
};

/// The settings key that holds every network address.
inline constexpr char cAddressesKey[] = "Addresses";

/// Every address that the program knows. Each is a setting of the key "Addresses" and is empty by default; an address
/// that is built on an empty one is empty too, and then the program opens no connection.
///
///     CloudServer  CloudApi  CloudApiBeta  WebSite  Analytics, and one for each tContactKind, named like it.
///
/// "<name>.China" is the regional variant of a setting, "<name>.<language code>" the variant of a contact address for
/// one language.
class tContactInfo {
public:
    /// Selects the regional variants, among them the alternative cloud server.
    bool InsideFirewallChina() const { return fInsideFirewallChina; }
    void SetInsideFirewallChina(bool aInside) { fInsideFirewallChina = aInside; }
    /// Selects the regional variants of the contact addresses only.
    void SetForceCJMarketingLinks(bool aForce) { fForceCJMarketingLinks = aForce; }

    /// A mail address, or an absolute web address: the regional variant, else the language's, else the default.
    /// A setting that begins with "/" is a page of the web site.
    QString FeedbackAddress(tContactKind aKind) const;

    /// The cloud service's web pages. Like the other roots, it has no closing "/".
    QString UrlCloudServerFront() const;
    /// Where cloud requests are posted: the API root ("CloudApi", else the cloud server) and "/api/1.2". The setting
    /// "UseBetaApi" = "true" selects "CloudApiBeta" instead.
    QString UrlKelvoraneCloudApi() const;
    /// The maker's web site followed by aPath, which begins with "/".
    QString UrlWebSite(const QString& aPath = {}) const;
    /// The analytics host followed by aPath, which begins with "/".
    QString UrlAnalytics(const QString& aPath = {}) const;

private:
    /// The first of the settings that has a value, with the regional variants first when they are selected.
    QString RegionalSetting(const QStringList& aNames) const;

    bool fInsideFirewallChina = false;
    bool fForceCJMarketingLinks = false;
};

extern constinit tContactInfo gContactInfo;
