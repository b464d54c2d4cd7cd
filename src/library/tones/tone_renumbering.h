#pragma once

#include "library/tones/int_lists.h"

#include <QString>

/// The last renumbering of the machine's tone library, kept in a file beside it. The library is shared by all users
/// while each has presets of her own: those that were made before the renumbering follow it when their user next logs
/// in, whoever that is, and whatever came first.
class tToneRenumbering {
public:
    /// Stands for no renumbering at all.
    tToneRenumbering() = default;
    tToneRenumbering(QString aID, tToneLibraryRemap aRemap) : fID(std::move(aID)), fRemap(std::move(aRemap)) {}

    /// Empty before the first renumbering.
    const QString& ID() const { return fID; }
    const tToneLibraryRemap& Remap() const { return fRemap; }

    /// A new id, different from any before, for a renumbering made now.
    static QString NewID();

    /// A missing file stands for no renumbering. So does a damaged one, which is logged.
    static tToneRenumbering LoadFromFile(const QString& aFileName);
    /// Replaces the file in one step; on failure it stays as it was and aError says why.
    [[nodiscard]] bool SaveToFile(const QString& aFileName, QString* aError = nullptr) const;

private:
    QString fID;
    tToneLibraryRemap fRemap;
};
