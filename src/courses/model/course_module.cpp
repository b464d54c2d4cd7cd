#include "courses/model/course_module.h"

#include "courses/strings.h"
#include "foundation/prog_str.h"
#include "questions/setups/chord_ex_setup.h"

#include <algorithm>

namespace {

using enum tExerciseID;

/// Their modules are named after what the first lesson asks.
constexpr tExerciseSet cTitledByTones{excIntvalId, excIntvalComp, excChordInv};

template <class T>
int IndexOfItem(const std::vector<std::shared_ptr<T>>& aItems, const T& aItem)
{
    const auto lFound = std::ranges::find(aItems, &aItem, [](const auto& aEntry) { return aEntry.get(); });
    return lFound == aItems.end() ? -1 : static_cast<int>(lFound - aItems.begin());
}

template <class T>
void InsertItem(std::vector<T>& aItems, int aIndex, T aItem)
{
    if (aIndex < 0 || aIndex > std::ssize(aItems))
        throw std::out_of_range("There is no such place in the course");
    aItems.insert(aItems.begin() + aIndex, std::move(aItem));
}

template <class T>
void MoveItem(std::vector<T>& aItems, int aFrom, int aTo)
{
    if (std::min(aFrom, aTo) < 0 || std::max(aFrom, aTo) >= std::ssize(aItems))
        throw std::out_of_range("There is no such place in the course");
    T lItem = std::move(aItems[aFrom]);
    aItems.erase(aItems.begin() + aFrom);
    aItems.insert(aItems.begin() + aTo, std::move(lItem));
}

}  // namespace

tCourseModule::tCourseModule(int aModuleIndex, tExerciseID aExerciseID, QString aTitle)
    : fTitle(std::move(aTitle)), fModuleIndex(aModuleIndex), fExerciseID(aExerciseID)
{
}

tModulePtr tCourseModule::CreateEmptyCopy() const
{
    return std::make_shared<tCourseModule>(fModuleIndex, fExerciseID, fTitle);
}

tModulePtr tCourseModule::CreateCopy() const
{
    tModulePtr lCopy = CreateEmptyCopy();
    for (const tLessonPtr& lLesson : fLessons)
        lCopy->AddLesson(std::make_shared<tCourseLesson>(*lLesson));
    return lCopy;
}

QString tCourseModule::GetTitle() const
{
    if (!fTitle.isEmpty())
        return fTitle;
    if (!IsEmpty() && cTitledByTones.Contains(fExerciseID)) {
        if (const auto* lSetup = dynamic_cast<const tChordExSetup*>(fLessons.front()->ExSetup().get()))
            return lSetup->GetAutoTitleMain();
    }
    return ProgStr(str::ModuleNumber, fModuleIndex + 1);
}

QStringList tCourseModule::GetLessonTitles() const
{
    QStringList lTitles;
    for (const tLessonPtr& lLesson : fLessons)
        lTitles += lLesson->GetNumberAndTitle();
    return lTitles;
}

void tCourseModule::SetModuleIndex(int aIndex)
{
    fModuleIndex = aIndex;
    RenumberLessons(0);
}

void tCourseModule::SetExerciseID(tExerciseID aExerciseID)
{
    const auto lFits = [&](const tLessonPtr& aLesson) { return aLesson->GetExerciseID() == aExerciseID; };
    Assert(aExerciseID == excNone || std::ranges::all_of(fLessons, lFits),
           "Error - cannot set exerciseID for a module that has lessons for other exerciseIDs");
    fExerciseID = aExerciseID;
}

tModuleHeader tCourseModule::GetModuleHeader() const
{
    return {.LessonCount = Count(), .ModuleID = fModuleIndex, .ExerciseID = fExerciseID, .Title = fTitle};
}

int tCourseModule::IndexOf(const tCourseLesson& aLesson) const
{
    return IndexOfItem(fLessons, aLesson);
}

int tCourseModule::AddLesson(tLessonPtr aLesson)
{
    InsertLesson(Count(), std::move(aLesson));
    return Count() - 1;
}

void tCourseModule::InsertLesson(int aIndex, tLessonPtr aLesson)
{
    InsertItem(fLessons, aIndex, std::move(aLesson));
    RenumberLessons(aIndex);
}

int tCourseModule::RemoveLesson(const tCourseLesson& aLesson)
{
    const int lIndex = IndexOf(aLesson);
    ExtractLesson(aLesson);
    return lIndex;
}

tLessonPtr tCourseModule::ExtractLesson(const tCourseLesson& aLesson)
{
    const int lIndex = IndexOf(aLesson);
    if (lIndex < 0)
        return nullptr;
    tLessonPtr lLesson = std::move(fLessons[lIndex]);
    fLessons.erase(fLessons.begin() + lIndex);
    RenumberLessons(lIndex);
    return lLesson;
}

void tCourseModule::MoveLesson(int aFrom, int aTo)
{
    MoveItem(fLessons, aFrom, aTo);
    RenumberLessons(std::min(aFrom, aTo));
}

void tCourseModule::RenumberLessons(int aFrom)
{
    for (int lIndex = aFrom; lIndex < Count(); ++lIndex) {
        fLessons[lIndex]->SetModuleIndex(fModuleIndex);
        fLessons[lIndex]->SetLessonIndex(lIndex);
    }
}

bool tCourseModuleList::IsEmpty() const
{
    return std::ranges::all_of(fModules, &tCourseModule::IsEmpty);
}

int tCourseModuleList::IndexOf(const tCourseModule& aModule) const
{
    return IndexOfItem(fModules, aModule);
}

tLessonPtr tCourseModuleList::FindLesson(tModuleNLesson aPlace) const
{
    if (!InRange(aPlace.Module, 0, Count() - 1))
        return nullptr;
    const tCourseModule& lModule = *fModules[aPlace.Module];
    return InRange(aPlace.Lesson, 0, lModule.Count() - 1) ? lModule[aPlace.Lesson] : nullptr;
}

int tCourseModuleList::AddModule(tModulePtr aModule)
{
    aModule->SetExerciseID(fExerciseID);
    aModule->SetModuleIndex(Count());
    fModules.push_back(std::move(aModule));
    return Count() - 1;
}

void tCourseModuleList::InsertModule(int aIndex, tModulePtr aModule)
{
    aModule->SetExerciseID(fExerciseID);
    InsertItem(fModules, aIndex, std::move(aModule));
    RenumberModules();
}

int tCourseModuleList::RemoveModule(const tCourseModule& aModule)
{
    const int lIndex = IndexOf(aModule);
    if (lIndex >= 0) {
        fModules.erase(fModules.begin() + lIndex);
        RenumberModules();
    }
    return lIndex;
}

void tCourseModuleList::MoveModule(int aFrom, int aTo)
{
    MoveItem(fModules, aFrom, aTo);
    RenumberModules();
}

void tCourseModuleList::RenumberModules()
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        fModules[lIndex]->SetModuleIndex(lIndex);
}

void tCourseModuleList::AddLesson(const tLessonPtr& aCourseLesson)
{
    if (!aCourseLesson) {
        WarnInternal("tCourseModuleList.AddLesson: aCourseLesson not assigned");
        return;
    }
    const int lIndex = aCourseLesson->ModuleIndex();
    Assert(InRange(lIndex, 0, Count() - 1), "Error adding lesson in tFileCourse.AddLesson: ModuleID=%d Out of range",
           lIndex);

    tCourseModule& lModule = *fModules[lIndex];
    if (lModule.ExerciseID() != excNone && lModule.ExerciseID() != aCourseLesson->GetExerciseID()) {
        WarnInternal("tFileCourse.AddLesson: ExerciseID Module:%s <> CourseLesson:%s",
                     ExerciseShortName(lModule.ExerciseID()), ExerciseShortName(aCourseLesson->GetExerciseID()));
    }
    lModule.AddLesson(aCourseLesson);
}
