#pragma once

#include "foundation/enums.h"

#include <QString>

/// Each flag's key in "DeveloperSettings.txt" is its name. All are off by default.
enum class tDeveloperFlag {
    UseDX,
    UseDXInDX9Mode,
    UseDXSoftware,
    UseDirect2D,
    UseGDIPlusClearType,
    UseGPUCanvas,
    UseMetal,
    UseSkia,
    UseVulkan,
    UseSkiaRaster,
    UseMeasureLatency,
    UseSamplerate48000,
    UseLowLatencyInput,
};
inline constexpr int cDeveloperFlagCount = cEnumCount<tDeveloperFlag>;

/// The developer switches. A flag has a value in force, fixed when the file is read at start-up, and a chosen value,
/// which the preferences edit and which takes effect at the next start.
class tDeveloperSettings {
public:
    static QString Key(tDeveloperFlag aFlag) { return EnumName(aFlag); }

    /// Reads lines of "key=value": "true" sets a flag, any other value clears it.
    void LoadFromFile();
    bool IsActive(tDeveloperFlag aFlag) const { return fActive.Contains(aFlag); }

    bool GetFlag(tDeveloperFlag aFlag) const { return fChosen.Contains(aFlag); }
    void SetFlag(tDeveloperFlag aFlag, bool aValue) { fChosen.Set(aFlag, aValue); }

    /// True when the chosen flags differ from those that the file gives.
    bool FileWouldChange() const;
    /// Writes the chosen flags that differ from their defaults, or deletes the file when none does.
    bool Save() const;
    /// Deletes the file and chooses the defaults. True when there was a file.
    bool Reset();

private:
    using tFlags = tEnumSet<tDeveloperFlag>;
    static tFlags ReadFile();

    tFlags fActive;
    tFlags fChosen;
};

extern constinit tDeveloperSettings gDeveloperSettings;
