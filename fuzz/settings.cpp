#include "fuzz_support.h"

#include "foundation/storage/fixed_records.h"
#include "foundation/system/paths.h"
#include "users/settings/recent_files.h"
#include "users/settings/user_settings.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int cUserID = 2;
constexpr int cScreenWidth = 1920;
constexpr int cScreenHeight = 1080;

/// The index of the record that a save of the user replaces, if there is one.
std::optional<int> RecordOfUser(const tFixedRecords& aRecords)
{
    return aRecords.Find([](const QByteArray& aRecord) { return tFileSettingsV6::UserIDOf(aRecord) == cUserID; });
}

}  // namespace

// The settings file, a record for each user, as a user's sign-in reads it and the sign-off saves it: the save may
// change the user's own record, and must keep every other.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    [[maybe_unused]] static const bool gMade = [] {
        gSettings = std::make_unique<tUserSettings>(QRectF(0, 0, cScreenWidth, cScreenHeight));
        std::atexit([] { gSettings.reset(); });
        return true;
    }();
    const QByteArray lBytes = FuzzBytes(aData, aSize);
    PutFuzzFile(gPath.SettingFile(), lBytes);

    (void)gSettings->LoadFromFile(cUserID);
    tRecentFiles lRecent;
    lRecent.LoadFromSettings();
    for (tWindowPosition& lPosition : gSettings->D.WindowPositions)
        lPosition.KeepWithin(cScreenWidth, cScreenHeight);
    (void)gSettings->SaveToFile(cUserID);

    const tFixedRecords lBefore(lBytes, tFileSettingsV6::cSize);
    const tFixedRecords lAfter(FileContent(gPath.SettingFile()), tFileSettingsV6::cSize);
    const std::optional<int> lOwn = RecordOfUser(lBefore);
    for (int lIndex = 0; lIndex < lBefore.Count(); ++lIndex) {
        if (lIndex != lOwn && lAfter.Record(lIndex) != lBefore.Record(lIndex)) {
            std::fprintf(stderr, "Saving the user's settings changed record %d of another user\n", lIndex);
            std::abort();
        }
    }
    return 0;
}
