// make_presets LANGUAGE_FOLDER SOURCE OUTPUT
//
// Writes the factory presets of a readable source as the document that the program preloads. The source holds a
// block for each exercise, the easiest preset first:
//
//     [IntvalId]                          the exercise, its id without "exc"
//     fi1                                 a preset; its title is string 2500 + 1
//         tones  Minor 3rd | Major 3rd
//         QuestionCount  10               a setting, its id without "ecs": a number, or on / off
//
// "tones" names the intervals, chords, scales or progressions to ask, as the English language file names them.
// A generated rhythm also takes "meter 3/4" and "notes Quarter | Eighth", its plain note values.
// '#' begins a comment.

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/xml_doc.h"
#include "library/tones/tone_definition_list.h"
#include "library/tones/tone_library.h"
#include "questions/presets/ex_setup_preset.h"
#include "questions/presets/preset_xml.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/rhythm_generate_ex_setup.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <iostream>
#include <set>

namespace {

constexpr int cFirstTitleLine = 2500;
constexpr tLessonVersion cVersion = tLessonVersion::lv71;

/// Where a line of the source went wrong.
struct tSourceError {
    int Line;
    QString Message;
};

int ToneID(const tExSetupBase& aSetup, const QString& aName)
{
    const auto lList = gToneLibrary->GetToneDefinitionByExID(aSetup.ExerciseID());
    for (int lIndex = 0; lList && lIndex < lList->GetCount(); ++lIndex) {
        const tChordDefinitionStatic lDefinition = lList->GetDefinedByIndexStatic(lIndex);
        if (lDefinition.NamePlainText().compare(aName, Qt::CaseInsensitive) == 0)
            return lDefinition.ChordID;
    }
    QStringList lNames;
    for (int lIndex = 0; lList && lIndex < lList->GetCount(); ++lIndex)
        lNames << lList->GetDefinedByIndexStatic(lIndex).NamePlainText();
    throw eError("No such tone definition in this exercise: " + aName + "; it has " + lNames.join(", "));
}

void ApplySetting(tExSetupBase& aSetup, const QString& aKey, const QString& aValue)
{
    if (aKey == "tones") {
        auto* lChord = dynamic_cast<tChordExSetup*>(&aSetup);
        if (!lChord)
            throw eError("This exercise chooses no tones");
        tUniqueIntegerList lIDs;
        for (const QString& lName : aValue.split('|'))
            lIDs.Add(ToneID(aSetup, lName.trimmed()));
        lChord->SetCheckedIDlist(lIDs);
        return;
    }
    if (aKey == "meter" || aKey == "notes") {
        auto* lRhythm = dynamic_cast<tRhythmGenerateExSetup*>(&aSetup);
        if (!lRhythm)
            throw eError("This exercise generates no rhythm");
        if (aKey == "meter") {
            const auto lMeter = EnumFromName<tTimeSignatureIndex>("ts" + QString(aValue).replace('/', '_'));
            if (!lMeter || lMeter == tTimeSignatureIndex::tsNotSet)
                throw eError("No such meter: " + aValue);
            lRhythm->SetTimeSignature(*lMeter);
            return;
        }
        tNoteValueSet lValues;
        for (const QString& lName : aValue.split('|')) {
            const auto lValue = EnumFromName<tNoteValue>("nv" + lName.trimmed());
            if (!lValue || lValue == tNoteValue::nvNotSet)
                throw eError("No such note value: " + lName);
            lValues.Set(*lValue, true);
        }
        lRhythm->SetSelectedNoteValues(tNoteType::ntNormal, lValues);
        return;
    }
    const auto lID = EnumFromName<tExSetupSettingID>("ecs" + aKey);
    if (!lID)
        throw eError("No such setting: " + aKey);
    if (!aSetup.GetIsSettingSupported(*lID))
        throw eError("This exercise has no setting " + aKey);
    if (aValue == "on" || aValue == "off") {
        aSetup.SetSettingChecked(*lID, aValue == "on");
        return;
    }
    bool lIsNumber = false;
    const int lNumber = aValue.toInt(&lIsNumber);
    if (!lIsNumber)
        throw eError("A setting takes a number, on or off: " + aValue);
    aSetup.SetSettingInteger(*lID, lNumber);
    if (aSetup.GetSettingInteger(*lID) != lNumber)
        throw eError(QString("%1 cannot be %2").arg(aKey, aValue));
}

std::vector<std::shared_ptr<tExSetupPreset>> ReadSource(const QStringList& aLines)
{
    std::vector<std::shared_ptr<tExSetupPreset>> lPresets;
    std::set<int> lNumbers;
    std::optional<tExerciseID> lExercise;
    for (int lIndex = 0; lIndex < aLines.size(); ++lIndex) {
        const QString lLine = aLines[lIndex].section('#', 0, 0).trimmed();
        if (lLine.isEmpty())
            continue;
        try {
            if (lLine.startsWith('[') && lLine.endsWith(']')) {
                lExercise = EnumFromName<tExerciseID>("exc" + lLine.mid(1, lLine.size() - 2));
                if (!lExercise || lExercise == tExerciseID::excNone)
                    throw eError("No such exercise: " + lLine);
            } else if (lLine.startsWith("fi")) {
                bool lIsNumber = false;
                const int lNumber = lLine.mid(2).toInt(&lIsNumber);
                if (!lExercise || !lIsNumber || !lNumbers.insert(lNumber).second)
                    throw eError("A preset needs an exercise and a number of its own: " + lLine);
                const QString lTitle = ProgStr(cFirstTitleLine + lNumber);
                if (lTitle.isEmpty())
                    throw eError(
                        QString("Preset %1 has no title: string %2").arg(lLine).arg(cFirstTitleLine + lNumber));
                lPresets.push_back(std::make_shared<tExSetupPreset>(*lExercise, lLine, lTitle));
            } else {
                if (lPresets.empty() || lPresets.back()->ExerciseID() != lExercise)
                    throw eError("A setting outside a preset");
                const QString lKey = lLine.section(QRegularExpression("\\s+"), 0, 0);
                ApplySetting(*lPresets.back()->ExSetup(), lKey, lLine.mid(lKey.size()).trimmed());
            }
        } catch (const eError& lError) {
            throw tSourceError{lIndex + 1, lError.what()};
        }
    }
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
        std::cerr << lArguments[2].toStdString() << ':' << lSourceError.Line
                  << ": error: " << lSourceError.Message.toStdString() << '\n';
        return 1;
    }
    return 0;
}
