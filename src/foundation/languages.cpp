#include "foundation/languages.h"

#include "foundation/text.h"

#include <QDir>
#include <QLocale>

namespace {

struct tLanguage {
    const char* Name;
    const char* Code;
};

/// Of several regions of one language, the first serves those who come from none of them.
constexpr tLanguage cLanguages[] = {
    {"English_US", "en-US"},   {"English_UK", "en-GB"},   {"Deutsch", "de"},       {"espanol", "es"},
    {"francais", "fr"},        {"italiano", "it"},        {"Nederlands", "nl"},    {"Polski", "pl"},
    {"portugues_BR", "pt-BR"}, {"portugues_PT", "pt-PT"}, {"Svenska", "sv"},       {"Japanese", "ja"},
    {"Korean", "ko"},          {"chinese_CN", "zh-CN"},   {"chinese_TW", "zh-TW"},
};

/// The available name of the first language that matches, or an empty text.
template <class F>
QString FindAvailable(const QStringList& aAvailable, F aMatches)
{
    for (const tLanguage& lLanguage : cLanguages) {
        if (!aMatches(QLocale(QString(lLanguage.Code))))
            continue;
        for (const QString& lName : aAvailable) {
            if (SameText(lName, lLanguage.Name))
                return lName;
        }
    }
    return {};
}

QStringList PreferredCodes()
{
    QStringList lCodes = QLocale::system().uiLanguages();
    lCodes.removeAll("C");
    return lCodes;
}

}  // namespace

QStringList tLanguages::KLLangNames()
{
    QStringList lNames;
    for (const tLanguage& lLanguage : cLanguages)
        lNames << lLanguage.Name;
    return lNames;
}

QStringList tLanguages::ListLanguages(const QString& aLanguageFolder)
{
    const QStringList lMask{'*' + QString(cFileExtension)};
    QStringList lNames;
    for (const QFileInfo& lFile :
         QDir(aLanguageFolder).entryInfoList(lMask, QDir::Files, QDir::Name | QDir::IgnoreCase))
        lNames << lFile.completeBaseName();
    return lNames;
}

QString tLanguages::ChooseLanguage(const QString& aLanguageFolder)
{
    return ChooseLanguage(ListLanguages(aLanguageFolder), PreferredCodes());
}

QString tLanguages::ChooseLanguage(const QStringList& aAvailable, const QStringList& aPreferredCodes)
{
    for (const QString& lCode : aPreferredCodes) {
        const QLocale lWanted(lCode);
        QString lName =
            FindAvailable(aAvailable, [&](const QLocale& aOffer) { return aOffer.name() == lWanted.name(); });
        if (lName.isEmpty())
            lName = FindAvailable(aAvailable,
                                  [&](const QLocale& aOffer) { return aOffer.language() == lWanted.language(); });
        if (!lName.isEmpty())
            return lName;
    }
    return cDefaultLanguage;
}

QString tLanguages::DisplayName(const QString& aLanguageName)
{
    const qsizetype lRegionStart = aLanguageName.indexOf('_');
    QString lName = aLanguageName.left(lRegionStart);
    if (!lName.isEmpty())
        lName[0] = lName[0].toUpper();
    if (lRegionStart >= 0)
        lName += " (" + aLanguageName.mid(lRegionStart + 1) + ')';
    return lName;
}

QString tLanguages::LanguageCode(const QString& aLanguageName)
{
    for (const tLanguage& lLanguage : cLanguages) {
        if (SameText(aLanguageName, lLanguage.Name))
            return lLanguage.Code;
    }
    return {};
}

QString tLanguages::GetOSLanguageCode()
{
    return PreferredCodes().value(0);
}
