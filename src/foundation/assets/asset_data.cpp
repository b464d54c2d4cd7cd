#include "foundation/assets/asset_data.h"

#include "foundation/storage/compression.h"
#include "foundation/streams.h"

namespace {

constexpr qsizetype cMaxInflatedSize = 32 * 1024 * 1024;

bool IsWorthCompressing(const tAssetData& aAsset)
{
    return aAsset.DataType != tAssetDataType::atPNG && aAsset.DataType != tAssetDataType::atJPG
           && aAsset.Data.size() <= cMaxInflatedSize;
}

}  // namespace

tAssetData tAssetData::FromText(const QString& aName, const QString& aText, tAssetFlags aFlags)
{
    return {aName, tAssetDataType::atText, aText.toUtf8(), aFlags};
}

std::optional<tAssetData> tAssetData::ReadFromStream(tStreamReader& aStream)
try {
    const QString lName = aStream.ReadString();
    const auto lFlags = tAssetFlags::FromBits(aStream.ReadByte());
    const auto lType = EnumFromInt<tAssetDataType>(aStream.ReadByte()).value_or(tAssetDataType::atGeneric);
    const bool lCompressed = aStream.ReadBoolean();
    const QByteArray lStored = aStream.ReadBytes(aStream.ReadCardinal());

    const auto lData = lCompressed ? ZlibDecompress(lStored, cMaxInflatedSize) : lStored;
    if (!lData)
        return std::nullopt;
    return tAssetData{lName, lType, *lData, lFlags};
} catch (const eStreamError&) {
    return std::nullopt;
}

void tAssetData::SaveToStream(tStreamWriter& aStream) const
{
    const QByteArray lPacked = IsWorthCompressing(*this) ? ZlibCompress(Data) : Data;
    const bool lCompressed = lPacked.size() < Data.size();

    aStream.WriteString(Name);
    aStream.WriteByte(static_cast<std::uint8_t>(Flags.Bits()));
    aStream.WriteEnum(DataType);
    aStream.WriteBoolean(lCompressed);
    aStream.WriteSized([&] { aStream.WriteBytes(lCompressed ? lPacked : Data); });
}
