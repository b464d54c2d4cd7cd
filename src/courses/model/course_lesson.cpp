#include "courses/model/course_lesson.h"

#include "courses/strings.h"
#include "foundation/html/html_text.h"
#include "foundation/prog_str.h"
#include "questions/setups/score_lib_ex_setup.h"

namespace {

constexpr int cOptionCount = 16;

/// Keeps of the old setup what the new one can use.
void CarryOver(tExSetupBase& aOld, tExSetupBase& aNew)
{
    if (aOld.ExerciseSetupType() == aNew.ExerciseSetupType()) {
        aNew.Assign(aOld);
        return;
    }
    const auto* lOld = dynamic_cast<tScoreLibExSetup*>(&aOld);
    auto* lNew = dynamic_cast<tScoreLibExSetup*>(&aNew);
    if (lOld && lNew) {
        lNew->ScoreReferenceList().Assign(lOld->ScoreReferenceList());
        if (lOld->UsesScoreLibrary())
            lNew->SetMelodySource(tMelodySource::msScoreLibrary);
    }
}

}  // namespace

tCourseLesson::tCourseLesson(tExerciseID aExerciseID)
{
    SetExerciseID(aExerciseID);
}

tCourseLesson::tCourseLesson(const tCourseLesson& aLessonToCopy)
{
    Assign(aLessonToCopy, true);
}

void tCourseLesson::Assign(const tCourseLesson& aOther, bool aCopySetup)
{
    if (&aOther == this)
        return;
    fData = aOther.fData;
    SetExerciseID(aOther.GetExerciseID());
    if (aCopySetup && fExSetup)
        fExSetup->Assign(*aOther.fExSetup);
    SetQuestionsInLesson(fData.QuestionsInLesson);
}

tExerciseID tCourseLesson::GetExerciseID() const
{
    return fExSetup ? fExSetup->ExerciseID() : tExerciseID::excNone;
}

void tCourseLesson::SetExerciseID(tExerciseID aExerciseID)
{
    if (aExerciseID == GetExerciseID())
        return;
    const auto lOld = std::exchange(fExSetup, tExSetupBase::CreateType(aExerciseID));
    if (lOld && fExSetup)
        CarryOver(*lOld, *fExSetup);
    SetQuestionsInLesson(fData.QuestionsInLesson);
}

QString tCourseLesson::GetAutoTitle() const
{
    return fExSetup ? fExSetup->GetAutoTitle() : ProgStr(str::LessonNumber, fLessonIndex + 1);
}

QString tCourseLesson::GetNumberStr() const
{
    return OSFormat("%d.%d", ModuleIndex() + 1, fLessonIndex + 1);
}

QString tCourseLesson::GetNumberAndTitle() const
{
    return OSFormat("%s %s", GetNumberStr(), GetTitle());
}

QString tCourseLesson::GetDescriptionHtml() const
{
    QString lHtml = tHtml::LinebreaksToBR(fData.Description);
    if (fExSetup && fExSetup->SupportsAutoDescription()) {
        if (lHtml.isEmpty())
            lHtml = fExSetup->GetAutoDescription();
        else if (IsOptionSet(tLessonOption::loAppendAutoDescription))
            lHtml += "<br><br>" + fExSetup->GetAutoDescription();
    }
    return tProgStr::ExpandLinks(lHtml);
}

bool tCourseLesson::IsOptionSet(tLessonOption aOption) const
{
    return Ord(aOption) < cOptionCount && (fData.Options >> Ord(aOption) & 1) != 0;
}

void tCourseLesson::SetOption(tLessonOption aOption, bool aValue)
{
    if (Ord(aOption) < cOptionCount && IsOptionSet(aOption) != aValue)
        fData.Options ^= static_cast<std::uint16_t>(1U << Ord(aOption));
}

void tCourseLesson::SetQuestionsInLesson(int aCount)
{
    fData.QuestionsInLesson = static_cast<std::uint16_t>(aCount);
    if (fExSetup)
        fExSetup->SetQuestionCount(aCount);
}
