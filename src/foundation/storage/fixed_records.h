#pragma once

#include <QByteArray>

#include <optional>

/// The content of a file that is nothing but records of one size. A record that was cut short at its end is dropped,
/// so that the next one to be added starts in the right place.
class tFixedRecords {
public:
    tFixedRecords(const QByteArray& aContent, int aRecordSize)
        : fBytes(aContent.chopped(aContent.size() % aRecordSize)), fRecordSize(aRecordSize)
    {
    }

    const QByteArray& Bytes() const { return fBytes; }
    int Count() const { return static_cast<int>(fBytes.size() / fRecordSize); }
    QByteArray Record(int aIndex) const { return fBytes.mid(aIndex * fRecordSize, fRecordSize); }

    /// The index of the first record that matches.
    template <class F>
    std::optional<int> Find(F&& aMatches) const
    {
        for (int lIndex = 0; lIndex < Count(); ++lIndex) {
            if (aMatches(Record(lIndex)))
                return lIndex;
        }
        return std::nullopt;
    }
    /// Replaces a record or, without an index, adds one.
    void Store(std::optional<int> aIndex, const QByteArray& aRecord)
    {
        if (aIndex)
            fBytes.replace(*aIndex * fRecordSize, fRecordSize, aRecord);
        else
            fBytes += aRecord;
    }

private:
    QByteArray fBytes;
    qsizetype fRecordSize;
};
