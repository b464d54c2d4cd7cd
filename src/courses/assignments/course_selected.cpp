#include "courses/assignments/course_selected.h"

#include "foundation/format.h"
#include "foundation/text.h"

namespace {

constexpr auto cBothSets = cEnumMembers<tExerciseStateType>;

/// "3" and "1/2". False when they are malformed.
bool ReadPosition(const QString& aExercise, const QString& aValue, tExAreaLessonV6& aPositions)
{
    const QStringList lParts = aValue.split('/');
    const auto lNumber = TryStrToInt(aExercise);
    if (lParts.size() != 2 || !lNumber)
        return false;
    const auto lExercise = EnumFromInt<tExerciseID>(*lNumber);
    if (!lExercise)
        return true;
    const auto lModule = TryStrToInt(lParts[0]);
    const auto lLesson = TryStrToInt(lParts[1]);
    if (!lModule || !lLesson)
        return false;
    aPositions[*lExercise] = {*lModule, *lLesson};
    return true;
}

/// False when the field is malformed.
bool ReadStateField(const QString& aField, tExAreaLessonV6& aPositions, tExerciseID& aSelected)
{
    const QStringList lParts = aField.split('=');
    if (lParts.size() != 2)
        return false;
    const QString& lKey = lParts[0];
    const QString& lValue = lParts[1];
    if (lValue.isEmpty())
        return true;
    if (lKey.startsWith("ex"))
        return ReadPosition(lKey.mid(2), lValue, aPositions);
    if (!lKey.startsWith("cu"))
        return true;
    const auto lNumber = TryStrToInt(lValue);
    if (lNumber)
        aSelected = EnumFromInt<tExerciseID>(*lNumber).value_or(aSelected);
    return lNumber.has_value();
}

}  // namespace

void tCourseSelected::Clear()
{
    SetExAreaLesson({});
}

void tCourseSelected::SetExerciseID(tExerciseID aExerciseID)
{
    for (const auto lType : cBothSets)
        SetExerciseID(lType, aExerciseID);
}

void tCourseSelected::SetExAreaLesson(const tExAreaLessonV6& aPositions)
{
    for (const auto lType : cBothSets)
        SetExAreaLesson(lType, aPositions);
}

void tCourseSelected::SetExAreaLesson(tExerciseStateType aType, const tExAreaLessonV6& aPositions)
{
    fSets[aType].Positions = aPositions;
}

tModuleNLesson tCourseSelected::SelectedLesson(tExerciseStateType aType) const
{
    return GetModuleAndLesson(aType, ExerciseID(aType));
}

void tCourseSelected::SetSelectedLesson(tModuleNLesson aPosition)
{
    for (const auto lType : cBothSets)
        SetModuleAndLesson(lType, ExerciseID(lType), aPosition);
}

void tCourseSelected::SetSelectedLesson(tExerciseStateType aType, tModuleNLesson aPosition)
{
    fSets[aType].Positions[ExerciseID(aType)] = aPosition;
}

tModuleNLesson tCourseSelected::GetModuleAndLesson(tExerciseStateType aType, tExerciseID aExerciseID) const
{
    return fSets[aType].Positions[aExerciseID];
}

void tCourseSelected::SetModuleAndLesson(tExerciseStateType aType, tExerciseID aExerciseID, tModuleNLesson aPosition)
{
    fSets[aType].Positions[aExerciseID] = aPosition;
    fIsValid = true;
}

QString tCourseSelected::GetStateStr(tExerciseStateType aType) const
{
    QStringList lFields;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        const auto [lModule, lLesson] = GetModuleAndLesson(aType, lExercise);
        lFields << OSFormat("ex%d=%d/%d", lExercise, lModule, lLesson);
    }
    if (ExerciseID(aType) != tExerciseID::excNone)
        lFields << OSFormat("cu=%d", ExerciseID(aType));
    return lFields.join(';');
}

bool tCourseSelected::SetStateStr(const QString& aState)
{
    const bool lCurrentWasRead = SetStateStr(estCurrent, aState);
    return SetStateStr(estSaveState, aState) && lCurrentWasRead;
}

bool tCourseSelected::SetStateStr(tExerciseStateType aType, const QString& aState)
{
    tExAreaLessonV6 lPositions{};
    for (const QString& lField : aState.split(';', Qt::SkipEmptyParts)) {
        if (!ReadStateField(lField, lPositions, fSets[aType].ExerciseID))
            return false;
    }
    SetExAreaLesson(aType, lPositions);
    return true;
}

QString tCourseSelected::GetSelectedLessonStr(tExerciseStateType aType) const
{
    const auto [lModule, lLesson] = SelectedLesson(aType);
    return OSFormat("%d.%d", lModule, lLesson);
}

void tCourseSelected::SetSelectedLessonStr(const QString& aValue)
{
    for (const auto lType : cBothSets)
        SetSelectedLessonStr(lType, aValue);
}

void tCourseSelected::SetSelectedLessonStr(tExerciseStateType aType, const QString& aValue)
{
    constexpr int cMissing = -1;
    const qsizetype lPoint = aValue.indexOf('.');
    if (lPoint < 0)
        return;
    const auto lNumber = [](const QString& aText) { return aText.isEmpty() ? cMissing : StrToInt(aText); };
    const tModuleNLesson lPosition{lNumber(aValue.left(lPoint)), lNumber(aValue.mid(lPoint + 1))};
    if (lPosition.Module != cMissing && lPosition.Lesson != cMissing)
        SetSelectedLesson(aType, lPosition);
}
