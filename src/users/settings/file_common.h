#pragma once

#include "foundation/storage/shared_files.h"

#include <cstdint>
#include <memory>
#include <optional>

/// The counters of `tFileCommonV7::GetNextID`.
enum class tIDCounter { idcSecond = 1, idcUser = 2 };

/// The counters and options that all users of this installation, and all running copies of the program, share.
class tFileCommonV7 {
public:
    /// The option that selects the regional server addresses.
    static constexpr int cOptionRegionalServers = 3;

    /// Reads the file, once. A missing or damaged file is made anew, with the previous version's counters if there are
    /// any. Answers whether there was a sound file.
    bool Load();

    /// Reads the file again and keeps other running copies out of it until `EndUpdate`. When the file cannot be had,
    /// the user is alerted and the changes last only as long as the program runs. Updates do not nest.
    void BeginUpdate();
    void EndUpdate();

    /// Options are numbered from 0 to 15.
    bool IsOption(int aOption) const;
    /// Only during an update.
    void SetOption(int aOption, bool aValue);

    /// Draws a number, in an update of its own. After the file was lost, the number may have been drawn before.
    int GetNextID(tIDCounter aCounter);
    /// Whether no version as new as this one has run here before. The answer holds until the program ends.
    bool IsFirstRunAfterUpgrade();

private:
    struct tValues {
        std::int32_t NextUserID = 2;
        std::int32_t SecondID = 1;
        std::int32_t Build = 0;
        std::uint16_t Options = 0x3F80;
    };

    /// Changes nothing, and answers false, when the content is incomplete or damaged.
    bool Read(const QByteArray& aContent);
    void CreateFile();
    void ImportPreviousVersion();

    tValues fValues;
    bool fLoaded = false;
    bool fUpdating = false;
    std::optional<bool> fIsFirstRun;
    std::unique_ptr<tLockedFile> fFile;  ///< during an update, if the file could be opened
};

extern constinit tFileCommonV7 gFileCommon;
