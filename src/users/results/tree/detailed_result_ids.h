#pragma once

#include "foundation/basic_defs.h"
#include "music/theory/chord_definition.h"

#include <QString>

#include <vector>

/// A chord, interval, scale or progression that has detailed results.
struct tDetailedResultID {
    int ToneDefinitionID = 0;
    QString Name;

    /// Whether the id is one of the tone library's own.
    bool IsPredefined() const;
    bool operator==(const tDetailedResultID&) const = default;
};

/// The detail columns of a list of results: the built-in definitions by id, then the named ones as they came.
class tDetailedResultIDs {
public:
    int Count() const { return static_cast<int>(fItems.size()); }
    const tDetailedResultID& operator[](int aIndex) const { return fItems.at(aIndex); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    void Clear() { fItems.clear(); }

    /// -1 when there is none.
    int IndexOfID(int aToneDefinitionID) const;
    /// Adds an id that is new. A built-in one is named after its definition, and throws when the exercise has none.
    void CheckAddDetailedItem(tExerciseID aExerciseID, int aToneDefinitionID, const QString& aName);

private:
    std::vector<tDetailedResultID> fItems;
};

/// The built-in definition that a detailed item means; one without tones for an unknown id.
tChordDefinitionStatic BuiltInDefinition(tToneDefinitionType aType, int aID);
/// The order of detailed results: whether a new id belongs in front of a listed one.
bool PrecedesDetailedID(int aNewID, int aListedID);
