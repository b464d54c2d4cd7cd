#include "screens/course_editor/lesson_list_items.h"

#include "foundation/format.h"

namespace {

tItemTextField ItemText()
{
    return {.Column = 1, .Color = 0xFF000000, .FontSize = 17, .HorizAlign = Qt::AlignLeft};
}

}  // namespace

tListBoxItemCourseModule::tListBoxItemCourseModule(tListBox* aOwner, tListBoxColumns& aColumns, tModulePtr aModule)
    : tCustomExpandListBoxItem(aOwner, aColumns), fModule(std::move(aModule))
{
    SetHeight(cRowHeight);
    TextFields.push_back(ItemText());
    UpdateFromModule();
}

void tListBoxItemCourseModule::UpdateFromModule()
{
    if (fModule->IsEmpty())
        SetExpandValue(tExpandValue::evaNone);
    else if (!CanExpand())
        SetExpandValue(tExpandValue::evaCollapsed);
    TextFields[0].Text = OSFormat("%d: %s", fModule->ModuleIndex() + 1, fModule->GetTitle());
    FullRepaint();
}

tListBoxItemCourseLesson::tListBoxItemCourseLesson(tListBox* aOwner, tListBoxColumns& aColumns, tLessonPtr aLesson)
    : tCustomListBoxItem(aOwner, aColumns), fLesson(std::move(aLesson))
{
    SetHeight(cRowHeight);
    DividerLineColumnLeft = 1;
    TextFields.push_back(ItemText());
    UpdateFromLesson(false);
}

void tListBoxItemCourseLesson::UpdateFromLesson(bool aInvalidate)
{
    TextFields[0].Text = fLesson->GetNumberAndTitle();
    if (aInvalidate)
        FullRepaint();
}
