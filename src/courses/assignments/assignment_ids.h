#pragma once

#include <QString>

#include <cstdint>
#include <vector>

using tArrayOfClassID = std::vector<int>;

inline constexpr int cAnyClassID = -1;
inline constexpr char cAnyUsername[] = "$";

enum class tAssignmentType : std::uint8_t {
    atNone,
    atClass,
    atPersonal,
    atUserChosen,  ///< a course file that the user opened
    // These two are only filters.
    atAny,
    atCloud  ///< what a teacher has assigned, to a class or to one student
};

/// "None", "Class", "Personal", "UserChosen", "Any" or "Cloud".
QString AssignmentTypeName(tAssignmentType aType);

/// The classes and the user whose assignments are wanted. By default, everybody's.
struct tAssignmentIsForMeInfo {
    tArrayOfClassID Classes;  ///< none stands for all
    QString Username = cAnyUsername;

    /// Meant for everyone: no class, and any user.
    bool IsForAny() const { return Classes.empty() && Username == cAnyUsername; }
};

/// Whom a course is assigned to; also a filter for assignments. By default it is nobody, and matches nothing.
struct tAssignmentTypeID {
    tAssignmentType AssignmentType = tAssignmentType::atNone;
    int ClassID = cAnyClassID;
    QString Username = cAnyUsername;

    static tAssignmentTypeID Any() { return {tAssignmentType::atAny}; }
    static tAssignmentTypeID Cloud() { return {tAssignmentType::atCloud}; }
    static tAssignmentTypeID UserChosen() { return {tAssignmentType::atUserChosen}; }
    static tAssignmentTypeID AssignmentClass(int aClassID) { return {tAssignmentType::atClass, aClassID}; }
    static tAssignmentTypeID AssignmentPersonal(const QString& aUsername)
    {
        return {tAssignmentType::atPersonal, cAnyClassID, aUsername};
    }

    bool IsValid() const { return *this != tAssignmentTypeID(); }
    bool IsForMe(const tAssignmentIsForMeInfo& aInfo) const;
    /// For the log.
    QString PrintStr(int aMinLength = 32, bool aRightAlign = false) const;

    bool operator==(const tAssignmentTypeID&) const = default;
};

/// The cloud service's id of an assignment, or else an extended one that was made here. By default it is invalid.
struct tAssignmentID {
    std::int64_t AssignmentID = 0;
    std::int64_t ExtendedID = 0;
    bool HasAssignmentID = false;
    bool IsExtended = false;
    bool IsExtendedHashed = false;

    static tAssignmentID Create(std::int64_t aAssignmentID)
    {
        return {.AssignmentID = aAssignmentID, .HasAssignmentID = true};
    }
    static tAssignmentID CreateExtendedID(std::int64_t aExtendedID, bool aIsExtendedHashed)
    {
        return {.ExtendedID = aExtendedID, .IsExtended = true, .IsExtendedHashed = aIsExtendedHashed};
    }
    /// The same for every course that is assigned to that class or student.
    static tAssignmentID CreateHashed(const tAssignmentTypeID& aTypeID);

    bool IsValid() const { return HasAssignmentID || (IsExtended && IsExtendedHashed); }
    /// Compares the two numbers only.
    bool IsEqual(const tAssignmentID& aOther) const
    {
        return AssignmentID == aOther.AssignmentID && ExtendedID == aOther.ExtendedID;
    }
    QString PrintStr() const;
};
