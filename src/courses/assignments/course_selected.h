#pragma once

#include "foundation/basic_defs.h"

#include <QString>

/// A user's position is kept twice: as it follows the clicks, and as the user file is to keep it.
enum class tExerciseStateType : std::uint8_t { estCurrent, estSaveState };

/// A position for each exercise. That of `excNone` is the position in a mixed course.
using tExAreaLessonV6 = tEnumArray<tExerciseID, tModuleNLesson>;

/// Where a user stands in one course. Without a `tExerciseStateType`, a getter reads the current set and a setter
/// writes both sets.
class tCourseSelected {
public:
    using enum tExerciseStateType;

    void Assign(const tCourseSelected& aSource) { *this = aSource; }
    /// Puts every exercise back at its first lesson. The selected exercise stays.
    void Clear();
    void Clear(tExerciseStateType aType) { fSets[aType].Positions = {}; }

    /// Whether a lesson has been chosen. Reading a stored text does not count as choosing.
    bool IsValid() const { return fIsValid; }

    tExerciseID ExerciseID(tExerciseStateType aType = estCurrent) const { return fSets[aType].ExerciseID; }
    void SetExerciseID(tExerciseID aExerciseID);
    void SetExerciseID(tExerciseStateType aType, tExerciseID aExerciseID) { fSets[aType].ExerciseID = aExerciseID; }

    /// The position of every exercise in that set.
    const tExAreaLessonV6& ExAreaLesson(tExerciseStateType aType = estCurrent) const { return fSets[aType].Positions; }
    void SetExAreaLesson(const tExAreaLessonV6& aPositions);
    void SetExAreaLesson(tExerciseStateType aType, const tExAreaLessonV6& aPositions);

    /// The position of the set's selected exercise.
    tModuleNLesson SelectedLesson(tExerciseStateType aType = estCurrent) const;
    /// Also makes the selection valid, which the form for one set does not.
    void SetSelectedLesson(tModuleNLesson aPosition);
    void SetSelectedLesson(tExerciseStateType aType, tModuleNLesson aPosition);

    tModuleNLesson GetModuleAndLesson(tExerciseStateType aType, tExerciseID aExerciseID) const;
    /// Also makes the selection valid.
    void SetModuleAndLesson(tExerciseStateType aType, tExerciseID aExerciseID, tModuleNLesson aPosition);

    /// A whole set: "ex0=0/0;ex1=1/2; ... ;ex14=0/0;cu=1".
    QString GetStateStr(tExerciseStateType aType = estCurrent) const;
    /// False, with the positions unchanged, for a malformed text. Unknown keys and exercises are skipped.
    bool SetStateStr(const QString& aState);
    bool SetStateStr(tExerciseStateType aType, const QString& aState);

    /// `SelectedLesson` alone: "1.2".
    QString GetSelectedLessonStr(tExerciseStateType aType = estCurrent) const;
    /// Changes nothing unless both numbers are there. Throws `eError` for a part that is no number.
    void SetSelectedLessonStr(const QString& aValue);
    void SetSelectedLessonStr(tExerciseStateType aType, const QString& aValue);

private:
    struct tSet {
        tExerciseID ExerciseID = tExerciseID::excNone;
        tExAreaLessonV6 Positions{};
    };

    tEnumArray<tExerciseStateType, tSet> fSets{};
    bool fIsValid = false;
};
