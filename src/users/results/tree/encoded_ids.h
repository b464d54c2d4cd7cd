#pragma once

#include "foundation/basic_defs.h"

#include <cstdint>

/// Names a node below a course's root by activity, module and lesson, in 32 bits that fit a control's tag: the lesson
/// in bits 0 to 10, the module in bits 11 to 21 and the activity in bits 22 to 27. A new one names nothing.
class tEncodedIDsHelper {
public:
    static constexpr int cNone = -1;

    constexpr tEncodedIDsHelper() = default;
    explicit tEncodedIDsHelper(tExerciseID aActivity, int aModule = cNone, int aLesson = cNone)
    {
        SetIDs(aActivity, aModule, aLesson);
    }
    static constexpr tEncodedIDsHelper FromInteger(int aValue)
    {
        tEncodedIDsHelper lID;
        lID.fBits = static_cast<std::uint32_t>(aValue);
        return lID;
    }
    constexpr int AsInteger() const { return static_cast<int>(fBits); }

    /// The exercise's id; 0 for none.
    constexpr int ActivityCode() const { return static_cast<int>(fBits >> cActivityShift & cActivityMask); }
    /// From 0, or `cNone`.
    constexpr int Module() const { return Index(cModuleShift); }
    constexpr int Lesson() const { return Index(0); }
    /// Module and lesson together, without the activity.
    constexpr int ModuleLessonPart() const { return static_cast<int>(fBits & cModuleLessonBits); }

    constexpr void Clear() { *this = {}; }
    // A value that does not fit is reported and loses its high bits.
    void SetActivity(tExerciseID aActivity);
    void SetModule(int aModule);
    void SetLesson(int aLesson);
    void SetIDs(tExerciseID aActivity, int aModule, int aLesson);

    constexpr bool operator==(const tEncodedIDsHelper&) const = default;

private:
    static constexpr int cModuleShift = 11;
    static constexpr int cActivityShift = 22;
    static constexpr std::uint32_t cModuleLessonMask = (1u << cModuleShift) - 1;  ///< also stands for none
    static constexpr std::uint32_t cModuleLessonBits = (1u << cActivityShift) - 1;
    static constexpr std::uint32_t cActivityMask = 63;

    constexpr int Index(int aShift) const
    {
        const std::uint32_t lField = fBits >> aShift & cModuleLessonMask;
        return lField == cModuleLessonMask ? cNone : static_cast<int>(lField);
    }
    void SetIndex(int aShift, int aIndex, const char* aWarning);

    std::uint32_t fBits = cModuleLessonBits;
};
