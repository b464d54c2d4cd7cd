#pragma once

#include "controls/lists/column_items.h"
#include "courses/model/course_module.h"

/// A module of the course editor's list. Its lessons follow it while it is expanded.
class tListBoxItemCourseModule final : public tCustomExpandListBoxItem {
    Q_OBJECT

public:
    static constexpr int cRowHeight = 40;

    tListBoxItemCourseModule(tListBox* aOwner, tListBoxColumns& aColumns, tModulePtr aModule);

    const tModulePtr& Module() const { return fModule; }
    /// An expanded or collapsed item stays so while the module has lessons.
    void UpdateFromModule();

private:
    tModulePtr fModule;
};

/// A lesson of the course editor's list, under its module.
class tListBoxItemCourseLesson final : public tCustomListBoxItem {
    Q_OBJECT

public:
    static constexpr int cRowHeight = 28;

    tListBoxItemCourseLesson(tListBox* aOwner, tListBoxColumns& aColumns, tLessonPtr aLesson);

    const tLessonPtr& Lesson() const { return fLesson; }
    void UpdateFromLesson(bool aInvalidate);

private:
    tLessonPtr fLesson;
};
