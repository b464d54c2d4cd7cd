#include "users/results/result_file_list.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/shared_files.h"
#include "foundation/strings.h"
#include "foundation/system/paths.h"
#include "users/strings.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using enum tResultOption;

constinit std::shared_ptr<tResultsLoginUser> gResultsLoginUser;

namespace {

/// A user who has never synchronised has the sync time -1.
constexpr tDateTime cSyncTimeOfFullLoad = -5;

std::unique_ptr<tLockedFile> LockResultsFile(const QString& aFilename)
{
    return tSharedFiles::OpenForWrite(aFilename, ProgStr(str::ErrorSavingResults));
}

struct tSiftedFile {
    QByteArray Kept;
    int Rejected = 0;
    tResultFileDamage Damage;
};

/// The valid records that meet the condition, byte for byte.
tSiftedFile Sift(QByteArrayView aContent, const std::function<bool(const tFileResultHeadV6&)>& aKeep)
{
    tSiftedFile lFile;
    lFile.Damage = ForEachStoredResult(aContent, [&](const tStoredResult& aRecord, qsizetype aOffset) {
        if (aKeep(aRecord.Head))
            lFile.Kept.append(aContent.sliced(aOffset, aRecord.Size()));
        else
            ++lFile.Rejected;
    });
    return lFile;
}

/// Reads the file anew under its lock, since it may have grown.
void RemoveDamagedRecords(const QString& aFilename)
{
    const auto lFile = LockResultsFile(aFilename);
    if (!lFile)
        return;
    const tSiftedFile lSifted = Sift(lFile->Content(), [](const tFileResultHeadV6&) { return true; });
    if (lSifted.Damage.BadStretches > 0 && lFile->Replace(lSifted.Kept))
        OSShowMessageAsync(tOSMessageType::omtAlert,
                           OSFormat("LoadResultsFromFile: %d results were invalid and have been removed",
                                    lSifted.Damage.BadStretches));
}

std::unordered_set<tDateTime> TimesOf(const tResultMemoryList& aList)
{
    std::unordered_set<tDateTime> lTimes(aList.Count());
    for (const tResultPtr& lResult : aList)
        lTimes.insert(lResult->DateTime);
    return lTimes;
}

/// Uploaded records by their times, to be ticked off one by one.
class tUploadedResults {
public:
    explicit tUploadedResults(const tResultMemoryList& aList)
    {
        for (const tResultPtr& lResult : aList)
            fOpen.emplace(lResult->DateTime, lResult.get());
    }

    bool TickOff(const tFileResultHeadV6& aHead)
    {
        const auto [lFirst, lEnd] = fOpen.equal_range(aHead.Datetime);
        const auto lFound = std::find_if(
            lFirst, lEnd, [&](const auto& aEntry) { return aEntry.second->AsDataRecord().IsSameResult(aHead); });
        if (lFound == lEnd)
            return false;
        fTickedOff.insert(lFound->second);
        fOpen.erase(lFound);
        return true;
    }

    bool IsTickedOff(const tResultInfo& aResult) const { return fTickedOff.contains(&aResult); }

private:
    std::unordered_multimap<tDateTime, const tResultInfo*> fOpen;
    std::unordered_set<const tResultInfo*> fTickedOff;
};

}  // namespace

bool tResultFileList::LoadResults(bool aIncludeCustomizedResults)
{
    if (!HasFilename("LoadResults"))
        return false;
    const bool lLoaded = LoadResultsFromFile(aIncludeCustomizedResults ? tWanted::All : tWanted::FromCourses);
    UpdateUsedCourseIDs();
    return lLoaded;
}

bool tResultFileList::LoadResultsFromFile(tWanted aWanted)
{
    const auto lIsWanted = [aWanted](const tResultInfo& aResult) {
        if (aWanted == tWanted::Unsubmitted && !aResult.GetOption(roDoUpload))
            return false;
        return aWanted == tWanted::All || !aResult.IsCustomizedResult();
    };

    fLoadFailed = true;
    const auto lContent = tSharedFiles::OpenForRead(fFilename, true);
    if (!lContent)
        return false;
    return Guarded("tResultFileList.LoadResultsFromFile", [&] {
        tResultMemoryList lStored;
        const int lDamaged = lStored.LoadFromStream(*lContent);
        Clear();
        for (const tResultPtr& lResult : lStored) {
            Assert(fUserID < 0 || fUserID == lResult->UserID,
                   "_ERR_tResultFileList.LoadResultsFromFile: UserID in result:%d <> filenameID:%d", lResult->UserID,
                   fUserID);
            if (lIsWanted(*lResult))
                Add(lResult);
        }
        fStoredTimes = TimesOf(*this);
        fLoadFailed = false;
        if (lDamaged > 0 && aWanted != tWanted::Unsubmitted)
            RemoveDamagedRecords(fFilename);
    });
}

bool tResultFileList::SaveAllResults()
{
    const auto lFile = fLoadFailed ? nullptr : LockResultsFile(fFilename);
    if (!lFile)
        return false;
    auto lTimes = TimesOf(*this);
    const tSiftedFile lUnknown = Sift(lFile->Content(), [&](const tFileResultHeadV6& aHead) {
        return !lTimes.contains(aHead.Datetime) && !fStoredTimes.contains(aHead.Datetime);
    });
    if (!lFile->Replace(SaveToStream() + lUnknown.Kept))
        return false;
    fStoredTimes = std::move(lTimes);
    return true;
}

std::optional<int> tResultFileList::DeleteResults(tDateTime aBeforeDate, bool aTestRun)
{
    const auto lFile = HasFilename("DeleteResults") ? LockResultsFile(fFilename) : nullptr;
    if (!lFile)
        return std::nullopt;
    const tSiftedFile lSifted = Sift(lFile->Content(), [&](const tFileResultHeadV6& aHead) {
        const bool lIsOwedToTeacher = aHead.Flags.ContainsAll({roTeacherAssigned, roDoUpload});
        return aHead.GetUserID() != 0 && (std::trunc(aHead.Datetime) > std::trunc(aBeforeDate) || lIsOwedToTeacher);
    });
    if (QString lReason; !aTestRun && !SafeReplaceFile(fFilename, lSifted.Kept, &lReason)) {
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::ErrorDeletingResults, fUserID), lReason);
        return std::nullopt;
    }
    return lSifted.Rejected + lSifted.Damage.BadStretches + (lSifted.Damage.TornTail > 0 ? 1 : 0);
}

int tResultFileList::IndexOfResultData(const tFileResultHeadV6& aResultHeader) const
{
    const auto lFound = std::find_if(
        begin(), end(), [&](const tResultPtr& aResult) { return aResult->AsDataRecord().IsSameResult(aResultHeader); });
    return lFound == end() ? -1 : static_cast<int>(lFound - begin());
}

void tResultFileList::Clear()
{
    tResultMemoryList::Clear();
    fStoredTimes.clear();
}

bool tResultFileList::HasFilename(const char* aCaller) const
{
    if (fFilename.isEmpty())
        WarnInternal("tResultFileList.%s: fFilename is empty", aCaller);
    return !fFilename.isEmpty();
}

tResultsLoginUser::tResultsLoginUser(int aUserID)
    : tResultFileList(aUserID, aUserID > 0 ? gPath.GetResultsFile(aUserID) : QString())
{
    if (aUserID < 1)
        WarnInternal("tResultsLoginUser.Create: aUserID:%d", aUserID);
}

bool tResultsLoginUser::SaveResult(tResultInfo& aResult)
{
    aResult.RecalcCRC();
    aResult.CRCmode = tCRCmodes::crcOk;
    return tSharedFiles::Append(gPath.GetResultsFile(aResult.UserID), ProgStr(str::ErrorSavingResults),
                                aResult.AsStoredResult().ToBytes());
}

int tResultsLoginUser::ImportFromStream(QByteArrayView aBytes, bool aMarkForUpload)
{
    if (LoadedUserID() <= 0) {
        WarnInternal("tResultsLoginUser.ImportFromStream: UserID:%d", LoadedUserID());
        return 0;
    }
    tResultMemoryList lBackup;
    lBackup.LoadFromStream(aBytes);
    const int lCountBefore = Count();
    auto lTimes = TimesOf(*this);
    for (const tResultPtr& lResult : lBackup) {
        if (!lTimes.insert(lResult->DateTime).second)
            continue;
        const bool lUpload = aMarkForUpload && !lResult->IsCustomizedResult();
        lResult->UserID = LoadedUserID();
        lResult->SetOption(roDoUpload, lUpload);
        lResult->SetOption(roUploadable, lUpload);
        lResult->RecalcCRC();
        Add(lResult);
    }
    return Count() - lCountBefore;
}

bool tResultsLoginUser::LoadUnsubmittedCloudResults(tDateTime aLastSyncTime)
{
    return LoadResultsFromFile(aLastSyncTime > cSyncTimeOfFullLoad ? tWanted::Unsubmitted : tWanted::All);
}

bool tResultsLoginUser::ClearDoUploadFlag(tResultMemoryList& aResultList)
{
    const auto lFile = LockResultsFile(Filename());
    if (!lFile)
        return false;

    tUploadedResults lUploaded(aResultList);
    QByteArray lContent = lFile->Content();
    const auto lDamage = ForEachStoredResult(lFile->Content(), [&](tStoredResult aRecord, qsizetype aOffset) {
        if (!aRecord.Head.Flags.Contains(roDoUpload))
            return;
        if (!lUploaded.TickOff(aRecord.Head)) {
            WarnInternal("tResultsLoginUser.ClearDoUploadFlag: Result not found");
            return;
        }
        aRecord.Head.Flags.Exclude(roDoUpload);
        aRecord.Head.CRC32 = aRecord.GetResultCRC32();
        lContent.replace(aOffset, aRecord.Size(), aRecord.ToBytes());
    });
    if (lDamage.TornTail > 0)
        WarnInternal("tResultsLoginUser.ClearDoUploadFlag: Incomplete %s read",
                     lDamage.TornTail < tFileResultHeadV6::cSize ? "header" : "EXT");

    if (lContent != lFile->Content() && !lFile->Replace(lContent))
        return false;
    aResultList.RemoveIf([&](const tResultInfo& aResult) { return lUploaded.IsTickedOff(aResult); });
    return true;
}

bool tResultsLoginUser::DeleteResultFile()
{
    return gPath.DeleteResultsFile(LoadedUserID());
}

tResultsCloudCache::tResultsCloudCache(int aUserID, const QString& aCloudUsername)
    : tResultFileList(
        aUserID, OSSplitLastFolder(gPath.CloudCacheFile(OSFormat("Result_%s.da6", OSDistinctFileName(aCloudUsername)))))
{
}
