#pragma once

#include "foundation/basic_defs.h"
#include "library/tones/int_lists.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition.h"

#include <QStringList>

#include <memory>
#include <vector>

class tStreamReader;
class tStreamWriter;

/// The definitions of one type. By index the built-in ones come first, then the custom ones, deleted ones included.
class tToneDefinitionList {
public:
    /// Without custom definitions.
    explicit tToneDefinitionList(tToneDefinitionType aType);
    virtual ~tToneDefinitionList() = default;
    Q_DISABLE_COPY_MOVE(tToneDefinitionList)

    tToneDefinitionType ToneDefinitionType() const { return fToneDefinitionType; }
    bool CanHaveCustomTones() const;
    /// 0 for the progressions, which are all custom definitions.
    int PredefinedCount() const { return fPredefinedCount; }
    int GetCustomCount() const { return static_cast<int>(fCustom.size()); }
    int GetCount() const { return fPredefinedCount + GetCustomCount(); }
    /// Also true for any id when the list cannot have custom definitions.
    bool IsPredefined(int aID) const;
    bool Exists(int aID) const;

    /// A definition without tones for an id or index that the list does not hold.
    tChordDefinitionStatic GetDefinedByIDStatic(int aID) const;
    tChordDefinitionStatic GetDefinedByIndexStatic(int aIndex) const;
    /// A custom definition itself, or a copy of a built-in one; none for an unknown id. Whoever edits it calls
    /// `SetIsChanged`.
    std::shared_ptr<tChordDefinitionDynamic> GetDefinedByIDDynamic(int aID) const;
    /// The index counts the custom definitions only. Throws for one outside.
    std::shared_ptr<tChordDefinitionDynamic> GetCustomByIndexDynamic(int aIndex) const;

    /// Appends an empty definition with the lowest free custom id.
    std::shared_ptr<tChordDefinitionDynamic> NewCustomItem();
    /// Removes a custom definition, or only marks it as temporary. False for any other id.
    bool Delete(int aID, bool aMakeTemporary);
    /// Removes all custom definitions.
    void Clear();
    /// Replaces the custom definitions by copies of those of another list.
    void Assign(const tToneDefinitionList& aSource);

    bool IsChanged() const { return fIsChanged; }
    void SetIsChanged(bool aValue) { fIsChanged = aValue; }
    /// While it is set, the names of sung intervals tell their direction.
    bool ExerciseSetupMode() const { return fExerciseSetupMode; }
    void SetExerciseSetupMode(bool aValue) { fExerciseSetupMode = aValue; }

    /// The names of the custom definitions, each in double quotes (inner ones doubled), separated by commas.
    QString GetAsTextList() const;
    /// Renames the custom definitions in order. Surplus names, or definitions, are left alone.
    void SetAsTextList(const QStringList& aNames);

    /// Gives another list copies of these custom definitions under their own ids, unless it holds the id already.
    void CopyCustomTonesToList(const tUniqueIntegerList& aIDs, tToneDefinitionList& aDestination) const;
    /// Adds those custom definitions of the source (all, or the ones in the filter) whose tones the list lacks, and
    /// records for each the id that it has here.
    void MergeList(const tToneDefinitionList& aSource, const tUniqueIntegerList* aFilter, tIntegerRemap& aRemap,
                   bool aAddAsTemporary);
    /// True when a custom definition has an id of versions 6.0 and 6.1.
    bool HasOldIDs() const;
    /// Moves such ids into the custom range, and records the id that every custom definition has afterwards.
    void UpgradeIDs(tIntegerRemap& aRemap);

    /// The type byte and the custom definitions.
    void SaveToStream(tStreamWriter& aStream, tLessonVersion aVersion) const;
    /// Reads what follows the type byte. Damaged data gives false and leaves the list as it was.
    [[nodiscard]] bool LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion);
    QString GetAsBase64String(tLessonVersion aVersion) const;

private:
    bool IsBuiltIn(int aID) const { return aID >= 0 && aID < fPredefinedCount; }
    std::shared_ptr<tChordDefinitionDynamic> FindCustom(int aID) const;
    std::shared_ptr<tChordDefinitionDynamic> FindSameTones(const tChordDefinitionDynamic& aDefinition) const;
    int LowestFreeID() const;
    tChordDefinitionDynamic& Append(const tChordDefinitionDynamic& aDefinition);

    tToneDefinitionType fToneDefinitionType;
    int fPredefinedCount;
    std::vector<std::shared_ptr<tChordDefinitionDynamic>> fCustom;
    bool fIsChanged = false;
    bool fExerciseSetupMode = false;
};

/// The inversions, which name their base chords by the ids of a chord list.
class tChordInvDefinitionList : public tToneDefinitionList {
public:
    explicit tChordInvDefinitionList(std::shared_ptr<const tToneDefinitionList> aChordDefinitionList);

    const tToneDefinitionList& ChordDefinitionList() const { return *fChordDefinitionList; }
    /// Names an inversion after its base chord; one without a base chord keeps its name.
    void UpdateChordName(tChordDefinitionDynamic& aInversion) const;
    /// Makes the custom inversions follow their base chords to new ids.
    void RemapBaseChords(const tIntegerRemap& aChordRemap);

private:
    std::shared_ptr<const tToneDefinitionList> fChordDefinitionList;
};
