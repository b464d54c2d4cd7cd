#include "fuzz_support.h"

#include "foundation/numeric.h"
#include "foundation/system/paths.h"
#include "users/settings/file_common.h"
#include "users/settings/file_settings.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

// The counter file that all users share, as the program's start reads it and draws ids from it; or the previous
// version's, found beside a damaged one. The first byte chooses. A damaged file is made anew, what the program writes
// it must read again, and a user's id must fit the settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    QFile::remove(gPath.CommonFileV6());
    if (lInput->Form % 2 == 0) {
        PutFuzzFile(gPath.CommonFile(), lInput->Bytes);
    } else {
        PutFuzzFile(gPath.CommonFile(), {});
        PutFuzzFile(gPath.CommonFileV6(), lInput->Bytes);
    }

    gFileCommon = tFileCommonV7();
    (void)gFileCommon.Load();
    (void)gFileCommon.IsFirstRunAfterUpgrade();
    (void)gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers);
    for (int lDraw = 0; lDraw < 2; ++lDraw) {
        (void)gFileCommon.GetNextID(tIDCounter::idcSecond);
        if (const int lUserID = gFileCommon.GetNextID(tIDCounter::idcUser);
            !InRange(lUserID, 1, tFileSettingsV6::cMaxUserID)) {
            std::fprintf(stderr, "A user was given the id %d, which the settings cannot hold\n", lUserID);
            std::abort();
        }
    }
    if (tFileCommonV7 lNextStart; !lNextStart.Load()) {
        std::fprintf(stderr, "The counter file that the program wrote cannot be read\n");
        std::abort();
    }
    return 0;
}
