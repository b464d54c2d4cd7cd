// make_presets LANGUAGE_FOLDER SOURCE OUTPUT
//
// Writes the factory presets of a readable source as the document that the program preloads. The source holds a
// block for each exercise, the easiest preset first:
//
//     [IntvalId]                          the exercise, its id without "exc"
//     fi1                                 a preset; its title is string 2500 + 1
//         tones  Minor 3rd | Major 3rd    settings of its setup, as setup_source.h describes them
//         QuestionCount  10
//
// A line that begins with '#' is a comment.

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/xml_doc.h"
#include "library/tones/tone_library.h"
#include "questions/presets/ex_setup_preset.h"
#include "questions/presets/preset_xml.h"
#include "setup_source.h"
#include "source_lines.h"

#include <QCoreApplication>

#include <iostream>
#include <set>

namespace {

constexpr int cFirstTitleLine = 2500;
constexpr tLessonVersion cVersion = tLessonVersion::lv71;

std::vector<std::shared_ptr<tExSetupPreset>> ReadSource(const QStringList& aLines)
{
    std::vector<std::shared_ptr<tExSetupPreset>> lPresets;
    std::set<int> lNumbers;
    std::optional<tExerciseID> lExercise;
    ForEachSourceLine(aLines, [&](const QString& aLine, const QString& aKey, const QString& aValue) {
        if (aLine.startsWith('[') && aLine.endsWith(']')) {
            lExercise = EnumFromName<tExerciseID>("exc" + aLine.mid(1, aLine.size() - 2));
            if (!lExercise || lExercise == tExerciseID::excNone)
                throw eError("No such exercise: " + aLine);
        } else if (aLine.startsWith("fi")) {
            bool lIsNumber = false;
            const int lNumber = aLine.mid(2).toInt(&lIsNumber);
            if (!lExercise || !lIsNumber || !lNumbers.insert(lNumber).second)
                throw eError("A preset needs an exercise and a number of its own: " + aLine);
            const QString lTitle = ProgStr(cFirstTitleLine + lNumber);
            if (lTitle.isEmpty())
                throw eError(QString("Preset %1 has no title: string %2").arg(aLine).arg(cFirstTitleLine + lNumber));
            lPresets.push_back(std::make_shared<tExSetupPreset>(*lExercise, aLine, lTitle));
        } else {
            if (lPresets.empty() || lPresets.back()->ExerciseID() != lExercise)
                throw eError("A setting outside a preset");
            ApplySetupSetting(*lPresets.back()->ExSetup(), aKey, aValue);
        }
    });
    return lPresets;
}

}  // namespace

int main(int aCount, char** aArguments)
{
    const QCoreApplication lApplication(aCount, aArguments);
    const QStringList lArguments = lApplication.arguments();
    if (lArguments.size() != 4) {
        std::cerr << "usage: make_presets LANGUAGE_FOLDER SOURCE OUTPUT\n";
        return 2;
    }
    if (!tProgStr::LoadLanguage(lArguments[1] + '/', tLanguages::cDefaultLanguage))
        return 1;
    gToneLibrary = std::make_unique<tToneLibrary>();

    QString lError;
    const auto lSource = OSReadFile(lArguments[2], &lError);
    if (!lSource) {
        std::cerr << lError.toStdString() << '\n';
        return 1;
    }
    try {
        const tXmlDoc lDocument = tXmlDoc::CreateXMLDoc(preset_xml::cDocument);
        const tXmlNode lRoot = lDocument.DocumentElement();
        lRoot.SetAttribute(preset_xml::cVersion, EnumName(cVersion));
        for (const auto& lPreset : ReadSource(QString::fromUtf8(*lSource).split('\n')))
            lPreset->WriteToXMLnode(lRoot, cVersion, false);
        if (!SafeReplaceFile(lArguments[3], lDocument.ToBytes(), &lError)) {
            std::cerr << lArguments[3].toStdString() << ": error: " << lError.toStdString() << '\n';
            return 1;
        }
    } catch (const tSourceError& lSourceError) {
        PrintSourceError(lArguments[2], lSourceError);
        return 1;
    }
    return 0;
}
