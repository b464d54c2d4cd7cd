#pragma once

#include "foundation/enums.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class tStreamReader;
class tStreamWriter;

/// The platforms that an asset is meant for.
enum class tAssetFlag : std::uint8_t { afWin, afMac, afIOS, afAndroid };
using tAssetFlags = tEnumSet<tAssetFlag>;
inline constexpr tAssetFlags cAllAssetPlatforms = tAssetFlags::Range(tAssetFlag::afWin, tAssetFlag::afAndroid);

enum class tAssetDataType : std::uint8_t { atGeneric, atPNG, atJPG, atSVG, atXML, atText };

/// One named picture, text or block of data, of the program or of a course.
///
/// Its stored record is the name, a byte each for flags, type and "compressed", a 32-bit length and the bytes.
struct tAssetData {
    QString Name;
    tAssetDataType DataType = tAssetDataType::atGeneric;
    QByteArray Data;
    tAssetFlags Flags = cAllAssetPlatforms;

    static tAssetData FromText(const QString& aName, const QString& aText, tAssetFlags aFlags = cAllAssetPlatforms);
    /// Nothing when the record is cut short or damaged; the reader's position then means nothing.
    static std::optional<tAssetData> ReadFromStream(tStreamReader& aStream);
    void SaveToStream(tStreamWriter& aStream) const;

    bool operator==(const tAssetData&) const = default;
};
