#include "setup_source.h"

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "library/tones/tone_definition_list.h"
#include "library/tones/tone_library.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/rhythm_generate_ex_setup.h"

namespace {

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

}  // namespace

void ApplySetupSetting(tExSetupBase& aSetup, const QString& aKey, const QString& aValue)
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
