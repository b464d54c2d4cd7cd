#include "users/settings/file_common.h"

#include "foundation/diagnostics.h"
#include "foundation/numeric.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"
#include "foundation/system/version.h"
#include "users/settings/file_settings.h"
#include "users/strings.h"

constinit tFileCommonV7 gFileCommon;

namespace {

constexpr int cOptionCount = 16;
constexpr int cUnusedStrings = 4;
constexpr std::int32_t cMaxSecondID = INT32_MAX - 1;

// The previous version's file.
constexpr int cSizeV6 = 272;
constexpr int cOptionsOffsetV6 = 6;
constexpr unsigned char cDefaultsV6[cSizeV6] = {1, 1, 0, 0, 1, 1, 0x80, 0x3F, 1, 0, 2, 0, 0, 0, 0, 1};

}  // namespace

bool tFileCommonV7::Load()
{
    if (std::exchange(fLoaded, true))
        return true;
    const auto lContent = tSharedFiles::OpenForRead(gPath.CommonFile(), true);
    if (lContent && Read(*lContent))
        return true;
    fValues = {};
    if (lContent)
        CreateFile();
    else
        OSShowMessageStr(tOSMessageType::omtAlert, "tFileCommonV7.Load: Error opening Common.da7",
                         "Kelvorane will not work correctly");
    return false;
}

void tFileCommonV7::CreateFile()
{
    BeginUpdate();
    // Another running copy may have been quicker, and may have drawn ids since.
    if (!fFile || !Read(fFile->Content()))
        ImportPreviousVersion();
    EndUpdate();
}

void tFileCommonV7::ImportPreviousVersion()
{
    const QString lFileName = gPath.CommonFileV6();
    if (!OSFileExists(lFileName))
        return;
    const auto lContent = tSharedFiles::OpenForRead(lFileName);
    if (!lContent) {
        OSShowMessageStr(tOSMessageType::omtAlert, "tFileCommonV6.Load: Error opening Common.dat",
                         "Kelvorane will not work correct");
    } else if (lContent->size() < cSizeV6) {
        std::ignore = tSharedFiles::Save(lFileName, ProgStr(str::ErrorUpdatingCommonFile),
                                         QByteArrayView(cDefaultsV6, cSizeV6).toByteArray());
    } else {
        tStreamReader lStream(*lContent);
        lStream.Seek(cOptionsOffsetV6);
        fValues.Options = lStream.ReadWord();
        fValues.SecondID = std::max<int>(lStream.ReadWord(), fValues.SecondID);
        fValues.NextUserID = std::max<int>(lStream.ReadWord(), fValues.NextUserID);
    }
}

bool tFileCommonV7::Read(const QByteArray& aContent)
{
    tValues lValues;
    try {
        tStreamReader lStream(aContent);
        lStream.ReadInteger();  // version
        lValues.NextUserID = lStream.ReadInteger();
        lValues.SecondID = lStream.ReadInteger();
        lStream.Skip(2);
        lValues.Build = lStream.ReadInteger();
        lValues.Options = lStream.ReadWord();
        for (int lString = 0; lString < cUnusedStrings; ++lString)
            lStream.ReadString();
    } catch (const eStreamError&) {
        return false;
    }
    if (!InRange(lValues.NextUserID, 1, tFileSettingsV6::cMaxUserID) || !InRange(lValues.SecondID, 1, cMaxSecondID))
        return false;
    fValues = lValues;
    return true;
}

void tFileCommonV7::BeginUpdate()
{
    Assert(!fUpdating, "tFileCommonV7.BeginUpdate");
    fUpdating = true;
    fFile = tSharedFiles::OpenForWrite(gPath.CommonFile(), ProgStr(str::ErrorUpdatingCommonFile));
    if (fFile)
        Read(fFile->Content());
}

void tFileCommonV7::EndUpdate()
{
    Assert(fUpdating, "tFileCommonV7.EndUpdate");
    fUpdating = false;
    const auto lFile = std::move(fFile);
    if (!lFile)
        return;
    tStreamWriter lStream;
    lStream.WriteInteger(0);  // version
    lStream.WriteInteger(fValues.NextUserID);
    lStream.WriteInteger(fValues.SecondID);
    lStream.WriteByte(1);
    lStream.WriteByte(0);
    lStream.WriteInteger(fValues.Build);
    lStream.WriteWord(fValues.Options);
    for (int lString = 0; lString < cUnusedStrings; ++lString)
        lStream.WriteString({});
    std::ignore = lFile->Replace(lStream.Data());
}

bool tFileCommonV7::IsOption(int aOption) const
{
    return InRange(aOption, 0, cOptionCount - 1) && (fValues.Options >> aOption & 1) != 0;
}

void tFileCommonV7::SetOption(int aOption, bool aValue)
{
    Assert(fUpdating, "tFileCommonV7.SetOption: BeginUpdate not called");
    if (InRange(aOption, 0, cOptionCount - 1) && IsOption(aOption) != aValue)
        fValues.Options ^= 1 << aOption;
}

int tFileCommonV7::GetNextID(tIDCounter aCounter)
{
    const bool lOfUsers = aCounter == tIDCounter::idcUser;
    std::int32_t& lCounter = lOfUsers ? fValues.NextUserID : fValues.SecondID;
    const std::int32_t lKnown = lCounter;
    BeginUpdate();
    // The file lags behind when an earlier update could not be written.
    lCounter = std::max(lCounter, lKnown);
    // Past the highest number that its file holds, a counter starts again, as it does when the file is lost.
    if (lCounter > (lOfUsers ? tFileSettingsV6::cMaxUserID : cMaxSecondID))
        lCounter = lOfUsers ? tValues().NextUserID : tValues().SecondID;
    const int lID = lCounter++;
    EndUpdate();
    return lID;
}

bool tFileCommonV7::IsFirstRunAfterUpgrade()
{
    if (!fIsFirstRun) {
        const int lBuild = OSGetProgramVersion().AsInteger();
        fIsFirstRun = fValues.Build < lBuild;
        if (*fIsFirstRun) {
            BeginUpdate();
            fValues.Build = lBuild;
            EndUpdate();
        }
    }
    return *fIsFirstRun;
}
