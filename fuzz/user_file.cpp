#include "fuzz_support.h"

#include "foundation/storage/zip_archive.h"
#include "users/accounts/login_user.h"
#include "users/results/result_memory_list.h"

// A user's document, plain as the cloud sends it or as a user file; and a user's export, an archive that holds the
// user file and the results. The first byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    if (aSize == 0)
        return 0;
    const QByteArray lBytes = FuzzBytes(aData + 1, aSize - 1);
    tLoginUser lUser(false, nullptr);
    switch (aData[0] % 3) {
    case 0: (void)lUser.TryLoadUserFile(lBytes); break;
    case 1:
        (void)lUser.LoadFromXMLStream(tCloudApiVersion::cavApi12, tXMLMode::xmlCloud, lBytes,
                                      tXMLEncryption::xePlainText);
        break;
    default:
        try {
            const tZipReader lArchive = tZipReader::FromBytes(lBytes);
            for (const QString& lName : lArchive.MemberNames()) {
                const QByteArray lMember = lArchive.Read(lName, 1024 * 1024);
                (void)lUser.TryLoadUserFile(lMember);
                (void)tResultMemoryList().LoadFromStream(lMember);
            }
        } catch (const eZipError&) {
        }
    }
    return 0;
}
