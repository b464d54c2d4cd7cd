#include "users/accounts/user_index.h"

#include "foundation/diagnostics.h"
#include "foundation/storage/hashes.h"
#include "foundation/streams.h"

namespace {

tUserAccess ReadAccess(tStreamReader& aStream)
{
    const std::uint8_t lValue = aStream.ReadByte();
    if (const auto lAccess = EnumFromInt<tUserAccess>(lValue))
        return *lAccess;
    throw eStreamError(OSFormat("tUserInfo.LoadFromIndexStream: Unknown access %d", lValue));
}

std::uint32_t StoredCrc(QByteArrayView aBucket)
{
    return tStreamReader(aBucket.sliced(tUserBucket::cCrcOffset, 4).toByteArray()).ReadCardinal();
}

}  // namespace

QByteArray tUserIndexRecord::ToBytes() const
{
    tStreamWriter lStream;
    lStream.WriteInteger(UserID);
    lStream.WriteEnum(LocalAccess);
    lStream.WriteString(LocalUsername);
    lStream.WriteString(CloudAccountname);
    lStream.WriteString(CloudUsername);
    lStream.WriteInteger(0);  // the marker of this layout
    lStream.WriteInteger(static_cast<std::int32_t>(ClassIDs.size()));
    for (const int lClassID : ClassIDs)
        lStream.WriteInteger(lClassID);
    lStream.WriteString(Firstname);
    lStream.WriteString(Lastname);
    lStream.WriteEnum(CloudAccess);
    return lStream.Data();
}

tUserIndexRecord tUserIndexRecord::FromStream(tStreamReader& aStream)
{
    tUserIndexRecord lRecord;
    lRecord.UserID = aStream.ReadInteger();
    lRecord.LocalAccess = ReadAccess(aStream);
    lRecord.LocalUsername = aStream.ReadString();
    lRecord.CloudAccountname = aStream.ReadString();
    lRecord.CloudUsername = aStream.ReadString();
    // The earlier layout had the classes here, and one more number after them.
    const qsizetype lMarkerPosition = aStream.Position();
    lRecord.PreviousLayout = aStream.ReadInteger() > 0;
    if (lRecord.PreviousLayout)
        aStream.Seek(lMarkerPosition);
    lRecord.ClassIDs.resize(aStream.ReadCount(sizeof(std::int32_t)));
    for (int& lClassID : lRecord.ClassIDs)
        lClassID = aStream.ReadInteger();
    if (lRecord.PreviousLayout)
        aStream.ReadInteger();
    lRecord.Firstname = aStream.ReadString();
    lRecord.Lastname = aStream.ReadString();
    lRecord.CloudAccess = ReadAccess(aStream);
    return lRecord;
}

std::optional<QByteArray> tUserBucket::Make(const QByteArray& aRecord, bool aFree)
{
    if (aRecord.size() > tUserIndexRecord::cMaxSize)
        return std::nullopt;
    tStreamWriter lStream;
    lStream.WriteWord(aFree ? 0 : 1);
    lStream.WriteWord(0);
    lStream.WriteBytes(aRecord);
    lStream.WriteZeros(cCrcOffset - lStream.Size());
    lStream.WriteCardinal(Crc32(lStream.Data()));
    return lStream.Data();
}

bool tUserBucket::IsFree(QByteArrayView aBucket)
{
    return aBucket.size() >= 2 && aBucket[0] == 0 && aBucket[1] == 0;
}

std::optional<tUserIndexRecord> tUserBucket::Read(QByteArrayView aBucket, bool& aCrcError)
{
    if (aBucket.size() < cSize || IsFree(aBucket))
        return std::nullopt;
    tStreamReader lStream(aBucket.first(cSize).toByteArray());
    if (const std::uint16_t lBlockCount = lStream.ReadWord(); lBlockCount > 1)
        WarnInternal("tUserFileListV61.ReadNextIndexUser: UserBucket BlockCount=%d", lBlockCount);
    if (Crc32(aBucket.first(cCrcOffset)) != StoredCrc(aBucket)) {
        aCrcError = true;
        return std::nullopt;
    }
    try {
        tStreamReader lPayload(aBucket.sliced(cPayloadOffset, cCrcOffset - cPayloadOffset).toByteArray());
        return tUserIndexRecord::FromStream(lPayload);
    } catch (const eError& aError) {
        // A sound check value over a record that makes no sense: it was written so, and is skipped like damage.
        WarnInternal("tUserFileListV61.ReadNextIndexUser: %s", aError.Message());
        aCrcError = true;
        return std::nullopt;
    }
}
