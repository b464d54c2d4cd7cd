#include "fuzz_support.h"

#include "foundation/diagnostics.h"
#include "foundation/system/paths.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"

#include <QFile>

#include <cstdlib>

namespace {

/// The local user who imports the backups; logged in once, as at start-up, and logged out before the program's
/// own objects end, as at shutdown.
tLoginUser& Importer()
{
    [[maybe_unused]] static const bool gLoggedIn = [] {
        gFileCommon.Load();
        gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
        if (!gLocalUsers->LogUserIn({}, "fuzz", {}, false))
            qFatal("The user who imports the backups cannot be logged in");
        (void)gLocalUsers->LoginUser()->GetResultList();  // before the handler below, which must run before its end
        std::atexit([] {
            gResultsLoginUser.reset();
            gLocalUsers.reset();
        });
        return true;
    }();
    return *gLocalUsers->LoginUser();
}

/// A backup as the user imports it from the file menu, with what an earlier one brought taken away again so that each
/// input meets the same results.
void ImportBackup(const QByteArray& aBytes)
{
    tLoginUser& lUser = Importer();
    gResultsLoginUser.reset();
    QFile::remove(gPath.GetResultsFile(lUser.UserID()));
    try {
        (void)lUser.ImportAllFromFile(FuzzFile("Fuzzed.klb", aBytes));
    } catch (const eAssertionFailed&) {
        throw;
    } catch (const eError&) {  // a backup that cannot be read is refused with a message
    }
}

}  // namespace

// A user's document, plain as the cloud sends it or as a user file; and a user's backup, an archive that holds the
// user file and the results. The first byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    const auto lInput = SplitForm(aData, aSize);
    if (!lInput)
        return 0;
    switch (lInput->Form % 3) {
    case 0: (void)tLoginUser(false, nullptr).TryLoadUserFile(lInput->Bytes); break;
    case 1:
        (void)tLoginUser(false, nullptr)
            .LoadFromXMLStream(tCloudApiVersion::cavApi12, tXMLMode::xmlCloud, lInput->Bytes,
                               tXMLEncryption::xePlainText);
        break;
    default: ImportBackup(lInput->Bytes);
    }
    return 0;
}
