#include "library/tones/tone_library.h"

#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "library/strings.h"

#include <QFile>

using enum tToneDefinitionType;

std::unique_ptr<tToneLibrary> gToneLibrary;

namespace {

/// Chords come before the inversions that refer to them.
constexpr std::array cCustomTypes{tdtChord, tdtChordInversion, tdtChordProgression, tdtScale};

constexpr std::uint32_t cFileTag = ChunkId("KLCH");
constexpr tLessonVersion cFileVersion = tLessonVersion::lv71;

bool RenameAside(const QString& aFileName)
{
    QString lNewName = aFileName + ".bak";
    for (int lNumber = 2; QFile::exists(lNewName); ++lNumber)
        lNewName = aFileName + ".bak" + QString::number(lNumber);
    return QFile::rename(aFileName, lNewName);
}

}  // namespace

tToneLibrary::tToneLibrary()
{
    for (const tToneDefinitionType lType : cEnumMembers<tToneDefinitionType>)
        fLists[lType] = CreateToneDefList(lType);
    Clear();
}

void tToneLibrary::Clear()
{
    for (const tToneDefinitionType lType : cCustomTypes)
        fLists[lType]->Clear();
    for (int lPosition = 0; lPosition < tPredefinedTones::Count(tdtChordProgression); ++lPosition) {
        const auto lItem = fLists[tdtChordProgression]->NewCustomItem();
        tChordDefinitionDynamic lSeed(tPredefinedTones::Progression(lPosition));
        lSeed.SetChordID(lItem->ChordID());
        lItem->Assign(lSeed);
    }
    fToneLibraryRemap = false;
    MarkUnchanged();
}

void tToneLibrary::Assign(const tToneLibrary& aSource)
{
    for (const tToneDefinitionType lType : cCustomTypes)
        fLists[lType]->Assign(*aSource.fLists[lType]);
}

std::shared_ptr<tToneDefinitionList> tToneLibrary::GetToneDefinitionList(tToneDefinitionType aType) const
{
    return fLists[aType];
}

std::shared_ptr<tToneDefinitionList> tToneLibrary::GetToneDefinitionByExID(tExerciseID aExercise) const
{
    return fLists[ToneDefinitionTypeOf(aExercise)];
}

std::shared_ptr<tToneDefinitionList> tToneLibrary::CreateToneDefList(tToneDefinitionType aType) const
{
    if (aType == tdtNone || aType > tdtScale)
        return nullptr;
    if (aType == tdtChordInversion)
        return std::make_shared<tChordInvDefinitionList>(fLists[tdtChord]);
    return std::make_shared<tToneDefinitionList>(aType);
}

bool tToneLibrary::GetIsChanged() const
{
    return std::ranges::any_of(cCustomTypes, [&](tToneDefinitionType aType) { return fLists[aType]->IsChanged(); });
}

void tToneLibrary::MergeToneLibrary(const tToneLibrary& aSource, const tToneLibraryIDs& aIDs, tToneLibraryRemap& aRemap)
{
    // Inversions are compared with their base chords' ids, so those must be this library's before they are merged.
    tChordInvDefinitionList lInversions(fLists[tdtChord]);
    aSource.Inversions().CopyCustomTonesToList(aIDs.GetToneDefList(tdtChordInversion), lInversions);
    tUniqueIntegerList lChordIDs = aIDs.GetToneDefList(tdtChord);
    for (int lIndex = 0; lIndex < lInversions.GetCustomCount(); ++lIndex)
        if (const auto lInversion = lInversions.GetCustomByIndexDynamic(lIndex); lInversion->HasBaseChord())
            lChordIDs.Add(lInversion->GetBaseChordID());

    const auto lMerge = [&](const tToneDefinitionList& aList, const tUniqueIntegerList& aFilter) {
        const tToneDefinitionType lType = aList.ToneDefinitionType();
        fLists[lType]->MergeList(aList, &aFilter, aRemap.GetRemap(lType), false);
    };
    lMerge(*aSource.fLists[tdtChord], lChordIDs);
    lInversions.RemapBaseChords(aRemap.GetRemap(tdtChord));
    lMerge(lInversions, aIDs.GetToneDefList(tdtChordInversion));
    for (const tToneDefinitionType lType : {tdtChordProgression, tdtScale})
        lMerge(*aSource.fLists[lType], aIDs.GetToneDefList(lType));
}

void tToneLibrary::UpgradeIDs(tToneLibraryRemap& aRemap)
{
    for (const tToneDefinitionType lType : cCustomTypes)
        fLists[lType]->UpgradeIDs(aRemap.GetRemap(lType));
    Inversions().RemapBaseChords(aRemap.GetRemap(tdtChord));
    fToneLibraryRemap = false;
}

void tToneLibrary::SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const
{
    aStream.WriteChunk(cChunkId, [&] {
        aStream.WriteInteger(cCustomTypes.size());
        for (const tToneDefinitionType lType : cCustomTypes)
            fLists[lType]->SaveToStream(aStream, aVersion);
    });
}

bool tToneLibrary::LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion)
{
    tToneLibrary lLoaded;
    const auto lCount = aStream.TryRead<std::uint32_t>();
    if (!lCount)
        return false;
    for (std::uint32_t lIndex = 0; lIndex < *lCount; ++lIndex) {
        const auto lType = EnumFromInt<tToneDefinitionType>(aStream.TryRead<std::uint8_t>().value_or(0));
        const auto lList = lLoaded.fLists[lType.value_or(tdtNone)];
        if (!lList || !lList->LoadFromStream(aStream, aVersion))
            return false;
    }
    Assign(lLoaded);
    MarkUnchanged();
    return true;
}

bool tToneLibrary::LoadFromFile(const QString& aFileName)
{
    Clear();
    const bool lLoaded =
        !OSFileExists(aFileName) || GuardedInternal("tToneLibrary.LoadFromFile", [&] { ReadFile(aFileName); });
    fUnreadableFile = lLoaded ? QString() : aFileName;
    fToneLibraryRemap =
        std::ranges::any_of(cCustomTypes, [&](tToneDefinitionType aType) { return fLists[aType]->HasOldIDs(); });
    return lLoaded;
}

bool tToneLibrary::SaveToFile(const QString& aFileName)
{
    tStreamWriter lStream;
    const auto lWrite = [&] {
        lStream.WriteCardinal(cFileTag);
        lStream.WriteEnum(cFileVersion);
        SaveToStream(lStream, cFileVersion);
    };
    if (!Guarded("tToneLibrary.SaveToFile", lWrite))
        return false;

    if (aFileName == fUnreadableFile && (!OSFileExists(aFileName) || RenameAside(aFileName)))
        fUnreadableFile.clear();
    QString lError;
    if (aFileName == fUnreadableFile || !SafeReplaceFile(aFileName, lStream.Data(), &lError)) {
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::ToneLibraryNotSaved), lError + '\n' + aFileName);
        return false;
    }
    MarkUnchanged();
    return true;
}

tChordInvDefinitionList& tToneLibrary::Inversions() const
{
    return static_cast<tChordInvDefinitionList&>(*fLists[tdtChordInversion]);
}

void tToneLibrary::ReadFile(const QString& aFileName)
{
    QString lError;
    const auto lBytes = OSReadFile(aFileName, &lError);
    if (!lBytes)
        throw eError(lError);
    tStreamReader lStream(*lBytes);
    const std::uint32_t lTag = lStream.ReadCardinal();
    const auto lVersion = lStream.ReadEnum<tLessonVersion>();
    const auto lChunk = lStream.TryReadChunkHeader();
    if (lTag != cFileTag || lVersion > cFileVersion || !lChunk || lChunk->Id != cChunkId)
        throw eStreamError("Not a tone library of a known version: " + aFileName);
    tStreamReader lBody = lStream.ReadBlock(lChunk->Length);
    if (!LoadFromStream(lBody, lVersion))
        throw eStreamError("The tone library is damaged: " + aFileName);
}

void tToneLibrary::MarkUnchanged()
{
    for (const tToneDefinitionType lType : cCustomTypes)
        fLists[lType]->SetIsChanged(false);
}
