#include "library/tones/tone_renumbering.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"

#include <QUuid>

namespace {

// The first line names the renumbering; each further line holds a type, an old id and its new one.
constexpr char cHeader[] = "renumbering";

}  // namespace

QString tToneRenumbering::NewID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

tToneRenumbering tToneRenumbering::LoadFromFile(const QString& aFileName)
{
    if (!OSFileExists(aFileName))
        return {};
    QString lError = "cannot be read";
    if (const std::optional<QByteArray> lContent = OSReadFile(aFileName, &lError)) {
        const QStringList lLines = QString::fromUtf8(*lContent).split('\n', Qt::SkipEmptyParts);
        const QStringList lHeader = lLines.value(0).split(' ');
        bool lValid = lHeader.size() == 2 && lHeader[0] == cHeader && !lHeader[1].isEmpty();
        tToneLibraryRemap lRemap;
        for (qsizetype lIndex = 1; lValid && lIndex < lLines.size(); ++lIndex) {
            const QStringList lItems = lLines[lIndex].split(' ');
            bool lTypeRead = false;
            bool lOldRead = false;
            bool lNewRead = false;
            const auto lType = EnumFromInt<tToneDefinitionType>(lItems.value(0).toInt(&lTypeRead));
            const int lOld = lItems.value(1).toInt(&lOldRead);
            const int lNew = lItems.value(2).toInt(&lNewRead);
            lValid = lItems.size() == 3 && lTypeRead && lOldRead && lNewRead && lType;
            if (lValid)
                lRemap.GetRemap(*lType).Add(lOld, lNew);
        }
        if (lValid)
            return {lHeader[1], std::move(lRemap)};
        lError = "is damaged";
    }
    LogInfo("The renumbering of the tone library " + lError + ": " + aFileName);
    return {};
}

bool tToneRenumbering::SaveToFile(const QString& aFileName, QString* aError) const
{
    QByteArray lContent = QByteArray(cHeader) + ' ' + fID.toUtf8() + '\n';
    for (const tToneDefinitionType lType : cEnumMembers<tToneDefinitionType>) {
        for (const auto& [lOld, lNew] : fRemap.GetRemap(lType).Items())
            lContent +=
                QByteArray::number(Ord(lType)) + ' ' + QByteArray::number(lOld) + ' ' + QByteArray::number(lNew) + '\n';
    }
    return SafeReplaceFile(aFileName, lContent, aError);
}
