#include "questions/presets/custom_ex_setup.h"

#include "foundation/prog_str.h"
#include "foundation/storage/base64.h"
#include "foundation/storage/os_files.h"
#include "foundation/streams.h"
#include "library/scores/score_library_base.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "questions/strings.h"

#include <algorithm>

using enum tLessonVersion;

namespace {

constexpr int cHeaderSize = 16;

struct tVersionHeader {
    tLessonVersion Version;
    char Text[cHeaderSize + 1];

    QByteArrayView Bytes() const { return {Text, cHeaderSize}; }
};

constexpr tVersionHeader cHeaders[] = {{lv60, "\rKelvorane 6.0"},
                                       {lv61, "\rKelvorane 6.1"},
                                       {lv63, "\rKelvorane 6.3"},
                                       {lv70, "Kelvorane70Custm"},
                                       {lv71, "Kelvorane71Custm"}};

}  // namespace

tCustomExSetup::tCustomExSetup(tScoreLibraryBase* aScoreLibrary) : fScoreLibrary(aScoreLibrary)
{
    for (const tExerciseID lExercise : cAllExercises)
        fExercise[lExercise] = tExSetupBase::CreateType(lExercise);
}

void tCustomExSetup::Assign(const tCustomExSetup& aSource)
{
    fScoreLibrary = aSource.fScoreLibrary;
    for (const tExerciseID lExercise : cAllExercises)
        fExercise[lExercise]->Assign(*aSource.fExercise[lExercise]);
}

void tCustomExSetup::SetDefaultValues()
{
    for (const tExerciseID lExercise : cAllExercises)
        fExercise[lExercise]->SetDefaultValues();
}

void tCustomExSetup::RemapCustomIndexes(const tToneLibraryRemap& aRemap)
{
    for (const auto& lSetup : fExercise) {
        if (auto* const lChords = dynamic_cast<tChordExSetup*>(lSetup.get()))
            lChords->RemapCustomIndexes(aRemap);
    }
}

bool tCustomExSetup::VerifySelectedChords()
{
    bool lKeptAll = true;
    for (const auto& lSetup : fExercise) {
        if (auto* const lChords = dynamic_cast<tChordExSetup*>(lSetup.get()))
            lKeptAll &= lChords->VerifySelectedChords();
    }
    return lKeptAll;
}

bool tCustomExSetup::LoadFromStream(tStreamReader& aStream)
{
    try {
        const QByteArray lBytes = aStream.ReadBytes(cHeaderSize);
        const auto lHeader = std::ranges::find(cHeaders, QByteArrayView(lBytes), &tVersionHeader::Bytes);
        if (lHeader == std::end(cHeaders))
            return false;
        ReadSetups(aStream, lHeader->Version);
        UpgradeProgressionIDs();
        return true;
    } catch (const std::exception& lError) {
        LogInfo(QString("tCustomExSetup.LoadFromStream: ") + lError.what());
        return false;
    }
}

void tCustomExSetup::ReadSetups(tStreamReader& aStream, tLessonVersion aVersion)
{
    if (fScoreLibrary)
        fScoreLibrary->Refresh();
    for (const tExerciseID lExercise : cAllExercises) {
        tExSetupBase& lSetup = *fExercise[lExercise];
        lSetup.LoadFromStream(aStream, aVersion);
        lSetup.Permissions().SetDefaultValues();
        if (auto* const lWithScores = dynamic_cast<tScoreLibExSetup*>(&lSetup)) {
            if (fScoreLibrary)
                lWithScores->ScoreReferenceList().PopulateScores(*fScoreLibrary);
            lWithScores->GenerateIfNoScores();
        }
    }
    if (aVersion >= lv63) {
        for (const tExerciseID lExercise : cAllExercises)
            fExercise[lExercise]->SetQuestionCount(aStream.ReadWord());
    }
}

/// The progressions were once numbered from 0.
void tCustomExSetup::UpgradeProgressionIDs()
{
    tChordExSetup& lSetup = *fExercise[tExerciseID::excChordProg]->AsChord();
    const auto lProgressions = lSetup.ToneDefinitionList();
    tIntegerRemap lRemap;
    for (const int lID : lSetup.CheckedIDlist()) {
        if (lID < cFirstCustomToneID && !(lProgressions && lProgressions->Exists(lID)))
            lRemap.Add(lID, lID + cFirstCustomToneID);
    }
    lSetup.RemapCustomIndexes(lRemap);
}

void tCustomExSetup::SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const
{
    if (!InRange(aVersion, lv63, lv71))
        throw eError("tCustomExSetup.SaveToStream: Version not supported.");
    aStream.WriteBytes(std::ranges::find(cHeaders, aVersion, &tVersionHeader::Version)->Bytes());
    for (const tExerciseID lExercise : cAllExercises)
        fExercise[lExercise]->SaveToStream(aStream, aVersion);
    for (const tExerciseID lExercise : cAllExercises)
        aStream.WriteWord(static_cast<std::uint16_t>(fExercise[lExercise]->QuestionCount()));
}

bool tCustomExSetup::LoadFromFile(const QString& aFileName, bool aSilent)
{
    if (!OSFileExists(aFileName))
        return false;
    const auto lContent = OSReadFile(aFileName);
    tStreamReader lStream(lContent.value_or(QByteArray()));
    if (lContent && LoadFromStream(lStream))
        return true;
    if (!aSilent)
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(lContent ? str::CannotReadSetupFile : str::CannotOpenFile),
                         aFileName);
    return false;
}

bool tCustomExSetup::SaveToFile(const QString& aFileName, tLessonVersion aVersion) const
{
    tStreamWriter lStream;
    return GuardedInternal("tCustomExSetup.SaveToFile", [&] { SaveToStream(lStream, aVersion); })
           && SafeReplaceFile(aFileName, lStream.Data());
}

QString tCustomExSetup::AsBase64String() const
{
    tStreamWriter lStream;
    SaveToStream(lStream, lv71);
    return StreamToBase64(lStream.Data());
}

bool tCustomExSetup::SetAsBase64String(const QString& aText)
{
    tStreamReader lStream(Base64ToBytes(aText).value_or(QByteArray()));
    return !lStream.AtEnd() && LoadFromStream(lStream);
}
