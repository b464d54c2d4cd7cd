#include "fuzz_support.h"

#include "foundation/storage/hashes.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "seed_users.h"
#include "users/accounts/main_user_file_list.h"
#include "users/accounts/user_index.h"
#include "users/settings/file_common.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

/// Damaged bytes reach the records only under sound check values: this sets each bucket's anew.
QByteArray WithCheckValues(QByteArray aIndex)
{
    for (qsizetype lOffset = 0; lOffset + tUserBucket::cSize <= aIndex.size(); lOffset += tUserBucket::cSize) {
        tStreamWriter lCrc;
        lCrc.WriteCardinal(Crc32(QByteArrayView(aIndex).sliced(lOffset, tUserBucket::cCrcOffset)));
        aIndex.replace(lOffset + tUserBucket::cCrcOffset, lCrc.Size(), lCrc.Data());
    }
    return aIndex;
}

struct tSoundBucket {
    QByteArray Bytes;
    tUserIndexRecord Record;
};

std::vector<tSoundBucket> SoundBuckets(const QByteArray& aIndex)
{
    std::vector<tSoundBucket> lBuckets;
    for (qsizetype lOffset = 0; lOffset + tUserBucket::cSize <= aIndex.size(); lOffset += tUserBucket::cSize) {
        const QByteArrayView lBucket = QByteArrayView(aIndex).sliced(lOffset, tUserBucket::cSize);
        bool lCrcError = false;
        if (auto lRecord = tUserBucket::Read(lBucket, lCrcError))
            lBuckets.push_back({lBucket.toByteArray(), std::move(*lRecord)});
    }
    return lBuckets;
}

bool HoldsBucket(const QByteArray& aIndex, const QByteArray& aBucket)
{
    for (qsizetype lOffset = 0; lOffset + tUserBucket::cSize <= aIndex.size(); lOffset += tUserBucket::cSize) {
        if (QByteArrayView(aIndex).sliced(lOffset, tUserBucket::cSize) == aBucket)
            return true;
    }
    return false;
}

void EmptyFolder(const QString& aFolder)
{
    QDir(aFolder).removeRecursively();
    QDir().mkpath(aFolder);
}

/// The program's start and a cloud user's sign-in without a connection, each as a new list reads the index.
std::set<int> SignIn()
{
    std::set<int> lSignedIn;
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    if (gLocalUsers->LogUserIn({}, cSeedLocalUser, {}, false))
        lSignedIn.insert(gLocalUsers->LoginUser()->UserID());
    gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
    (void)gLocalUsers->CheckLogUserIn(cSeedCloudAccount, cSeedCloudUser, cSeedCloudPassword);
    if (gLocalUsers->LogUserIn(cSeedCloudAccount, cSeedCloudUser, cSeedCloudPassword, true))
        lSignedIn.insert(gLocalUsers->LoginUser()->UserID());
    gLocalUsers.reset();
    return lSignedIn;
}

bool IsOfSignedInUser(const tUserIndexRecord& aRecord)
{
    return aRecord.LocalUsername == cSeedLocalUser
           || (aRecord.CloudAccountname == cSeedCloudAccount && aRecord.CloudUsername == cSeedCloudUser);
}

}  // namespace

// The user index, or its mirror while the index is lost, as the program's start and a cloud user's sign-in read it;
// the first byte chooses the file, and whether the buckets' check values are set anew. The sign-in may write the
// buckets of the users it signs in, and must keep every other sound bucket as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    [[maybe_unused]] static const bool gCountersLoaded = [] {
        gFileCommon.Load();
        std::atexit([] { gLocalUsers.reset(); });
        return true;
    }();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    const bool lMirror = (lInput->Form & 1) != 0;
    const QByteArray lBytes = (lInput->Form & 2) != 0 ? WithCheckValues(lInput->Bytes) : lInput->Bytes;

    EmptyFolder(gPath.UsersFolder());
    EmptyFolder(gPath.ResultsFolder());
    QFile::remove(gPath.UserIndexFile());
    const QString lFile = lMirror ? gPath.ResultsIndexFile() : gPath.UserIndexFile();
    PutFuzzFile(lFile, lBytes);

    std::set<int> lRewritten = SignIn();
    const std::vector<tSoundBucket> lBefore = SoundBuckets(lBytes);
    for (const tSoundBucket& lBucket : lBefore) {
        if (IsOfSignedInUser(lBucket.Record))
            lRewritten.insert(lBucket.Record.UserID);
    }
    const QByteArray lAfter = FileContent(lFile);
    for (const tSoundBucket& lBucket : lBefore) {
        if (lRewritten.contains(lBucket.Record.UserID))
            continue;
        if (!HoldsBucket(lAfter, lBucket.Bytes)) {
            std::fprintf(stderr, "The sign-in lost the bucket of user %d\n", lBucket.Record.UserID);
            std::abort();
        }
    }
    return 0;
}
