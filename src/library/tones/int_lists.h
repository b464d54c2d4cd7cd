#pragma once

#include "foundation/basic_defs.h"
#include "foundation/enums.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

/// Integers in rising order, each at most once.
class tUniqueIntegerList {
public:
    using value_type = int;
    using const_iterator = std::vector<int>::const_iterator;

    tUniqueIntegerList() = default;
    tUniqueIntegerList(std::initializer_list<int> aValues);

    /// The index at which the value now stands; -1 when it was there already.
    int Add(int aValue);
    /// False when the value was not there.
    bool Remove(int aValue);
    void Clear() { fValues.clear(); }

    /// -1 when the value is not there.
    int IndexOf(int aValue) const;
    bool Contains(int aValue) const { return IndexOf(aValue) >= 0; }
    int Count() const { return static_cast<int>(fValues.size()); }
    bool IsEmpty() const { return fValues.empty(); }
    /// Throws for an index outside.
    int operator[](int aIndex) const { return fValues.at(static_cast<size_t>(aIndex)); }
    const std::vector<int>& Items() const { return fValues; }
    const_iterator begin() const { return fValues.begin(); }
    const_iterator end() const { return fValues.end(); }

    bool operator==(const tUniqueIntegerList&) const = default;

private:
    std::vector<int> fValues;
};

/// The new id of each old one.
class tIntegerRemap {
public:
    void Add(int aOldValue, int aNewValue) { fNewValues[aOldValue] = aNewValue; }
    /// None for a value that the remap does not hold.
    std::optional<int> GetMapNewValue(int aOldValue) const;
    int Count() const { return static_cast<int>(fNewValues.size()); }
    /// Each old id with its new one, by old id.
    const std::map<int, int>& Items() const { return fNewValues; }

    bool operator==(const tIntegerRemap&) const = default;

private:
    std::map<int, int> fNewValues;
};

/// Ids of definitions of every type.
class tToneLibraryIDs {
public:
    tUniqueIntegerList& GetToneDefList(tToneDefinitionType aType) { return fLists[aType]; }
    const tUniqueIntegerList& GetToneDefList(tToneDefinitionType aType) const { return fLists[aType]; }
    /// Over all types.
    int Count() const;

private:
    tEnumArray<tToneDefinitionType, tUniqueIntegerList> fLists;
};

/// One remap for each type of definition.
class tToneLibraryRemap {
public:
    tIntegerRemap& GetRemap(tToneDefinitionType aType) { return fRemaps[aType]; }
    const tIntegerRemap& GetRemap(tToneDefinitionType aType) const { return fRemaps[aType]; }
    bool operator==(const tToneLibraryRemap&) const = default;

private:
    tEnumArray<tToneDefinitionType, tIntegerRemap> fRemaps;
};
