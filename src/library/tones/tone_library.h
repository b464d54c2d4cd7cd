#pragma once

#include "foundation/streams.h"
#include "library/tones/tone_definition_list.h"

#include <memory>

/// One list for each type of definition. The lists stay the same objects through every load and assignment, so
/// setups may keep them.
class tToneLibrary {
public:
    static constexpr std::uint32_t cChunkId = ChunkId("KLTD");

    /// Its only custom definitions are the built-in progressions, with the ids from 256 on.
    tToneLibrary();
    Q_DISABLE_COPY_MOVE(tToneLibrary)

    /// Back to the state of a new library.
    void Clear();
    void Assign(const tToneLibrary& aSource);

    /// None for `tdtNone`.
    std::shared_ptr<tToneDefinitionList> GetToneDefinitionList(tToneDefinitionType aType) const;
    /// None for an exercise that uses no definitions.
    std::shared_ptr<tToneDefinitionList> GetToneDefinitionByExID(tExerciseID aExercise) const;
    /// A new list without custom definitions, which is no part of the library; none for `tdtNone` or an unknown type.
    std::shared_ptr<tToneDefinitionList> CreateToneDefList(tToneDefinitionType aType) const;

    /// True when a list was changed since the library was loaded or saved.
    bool GetIsChanged() const;
    /// True when the loaded file holds ids of versions 6.0 and 6.1. No file that this program writes does.
    bool ToneLibraryRemap() const { return fToneLibraryRemap; }

    /// Adds the listed definitions of another library, and the custom base chords of the inversions among them.
    void MergeToneLibrary(const tToneLibrary& aSource, const tToneLibraryIDs& aIDs, tToneLibraryRemap& aRemap);
    /// Moves the custom ids of versions 6.0 and 6.1 into the custom range.
    void UpgradeIDs(tToneLibraryRemap& aRemap);

    /// Writes the whole chunk, id and length included.
    void SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const;
    /// Reads the chunk's body. Damaged data gives false and leaves the library as it was.
    [[nodiscard]] bool LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion);

    /// A missing file gives a new library. So does one that cannot be read, which is logged and answers false.
    bool LoadFromFile(const QString& aFileName);
    /// A file that failed to load is first renamed aside. A failure is shown to the user.
    bool SaveToFile(const QString& aFileName);

private:
    tChordInvDefinitionList& Inversions() const;
    void ReadFile(const QString& aFileName);
    void MarkUnchanged();

    tEnumArray<tToneDefinitionType, std::shared_ptr<tToneDefinitionList>> fLists;
    bool fToneLibraryRemap = false;
    QString fUnreadableFile;
};

/// The current library, which the kernel creates.
extern std::unique_ptr<tToneLibrary> gToneLibrary;
