#include "foundation/storage/compression.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <new>
#include <utility>

QByteArray ZlibCompress(QByteArrayView aBytes)
{
    uLongf lSize = compressBound(aBytes.size());
    QByteArray lCompressed(static_cast<qsizetype>(lSize), Qt::Uninitialized);
    if (compress(reinterpret_cast<Bytef*>(lCompressed.data()), &lSize, reinterpret_cast<const Bytef*>(aBytes.data()),
                 aBytes.size())
        != Z_OK)
        throw std::bad_alloc();  // the buffer is large enough, so only memory can be lacking
    lCompressed.truncate(static_cast<qsizetype>(lSize));
    return lCompressed;
}

std::optional<QByteArray> ZlibDecompress(QByteArrayView aCompressed, qsizetype aMaxSize)
{
    z_stream lStream{};
    if (!std::in_range<uInt>(aCompressed.size()) || inflateInit(&lStream) != Z_OK)
        return std::nullopt;
    const auto lCleanUp = qScopeGuard([&] { inflateEnd(&lStream); });
    lStream.next_in = reinterpret_cast<const Bytef*>(aCompressed.data());
    lStream.avail_in = static_cast<uInt>(aCompressed.size());

    QByteArray lPlain;
    std::array<char, 16 * 1024> lBuffer;
    for (int lStatus = Z_OK; lStatus != Z_STREAM_END;) {
        lStream.next_out = reinterpret_cast<Bytef*>(lBuffer.data());
        lStream.avail_out = lBuffer.size();
        lStatus = inflate(&lStream, Z_NO_FLUSH);
        const qsizetype lProduced = std::ssize(lBuffer) - lStream.avail_out;
        if ((lStatus != Z_OK && lStatus != Z_STREAM_END) || lProduced > aMaxSize - lPlain.size())
            return std::nullopt;
        lPlain.append(lBuffer.data(), lProduced);
    }
    return lPlain;
}
