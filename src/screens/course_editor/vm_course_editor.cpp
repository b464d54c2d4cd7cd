#include "screens/course_editor/vm_course_editor.h"

#include "courses/catalog/course_cache.h"
#include "courses/strings.h"
#include "engine/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/html/html_template.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <algorithm>

using enum tCourseOrganizeType;
using enum tExerciseID;

int ActivityPosition(tExerciseID aExercise)
{
    const auto lFound = std::ranges::find(cExerciseDisplayOrder, aExercise);
    return lFound == cExerciseDisplayOrder.end() ? 0 : static_cast<int>(lFound - cExerciseDisplayOrder.begin()) + 1;
}

tExerciseID ActivityAtPosition(int aPosition)
{
    return aPosition >= 1 && aPosition <= cExerciseCount ? cExerciseDisplayOrder[aPosition - 1] : excNone;
}

tVMCourseEditor::tVMCourseEditor() : fCourse(std::make_shared<tCourse>()) {}

bool tVMCourseEditor::NewCourse()
{
    fCourse->Clear();
    const auto& lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    fCourse->Header()->ResetMixedMode(lUser ? lUser->FirstLastName() : QString());
    Assert(fCourse->GetOrganizeType() == ttOrganizeMixedMode,
           "tVMCourseEditor.NewCourse: fCourse.OrganizeType<>ttOrganizeMixedMode");
    fCourse->SetActiveExerciseID(excNone);
    fCourseChanged = false;
    return true;
}

bool tVMCourseEditor::OpenCourse(const QString& aFileName)
{
    fCourse->Clear();
    fCourseChanged = false;
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    if (fCourse->LoadFromFile(aFileName, &lVersion)) {
        ResetSelectedModules();
        return true;
    }
    NewCourse();
    if (lVersion == tLessonVersion::lvFuture)
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::CourseOfNewerVersion), aFileName);
    else
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CourseNotLoaded), aFileName);
    return false;
}

void tVMCourseEditor::ResetSelectedModules()
{
    fSelectedModule.fill(-1);
    if (fCourse->GetOrganizeType() == ttOrganizeByExercise) {
        for (const tExerciseID lExercise : cAllExercises)
            if (fCourse->GetModuleList(lExercise).Count() > 0)
                fSelectedModule[lExercise] = 0;
    } else if (fCourse->GetModuleList(excNone).Count() > 0) {
        fSelectedModule[excNone] = 0;
    }
}

bool tVMCourseEditor::SaveCourse()
{
    const QString lPath = fCourse->GetCoursePath();
    // A course from an archive, or one whose file has gone, is saved under a name that the teacher chooses: its
    // path may name a container, which a plain course file must not replace.
    if (lPath.isEmpty() || !OSFileExists(lPath))
        return false;
    if (!fCourse->SaveToFile(lPath, fCourse->Header()->GetLessonVersion()))
        return false;
    fCourseChanged = false;
    Reloaded();
    return true;
}

bool tVMCourseEditor::SaveAsCourse(const QString& aFileName, tLessonVersion aLessonVersion)
{
    if (!fCourse->SaveToFile(aFileName, aLessonVersion))
        return false;
    fCourseChanged = false;
    Reloaded();
    return true;
}

void tVMCourseEditor::Reloaded() const
{
    // The rest of the program sees the saved content
    gCourseCache.ReloadCourse(fCourse->GetCoursePath());
}

bool tVMCourseEditor::SaveCoursePreCheck() const
{
    if (!fCourse->IsEmpty())
        return true;
    OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::CourseHasNoLessons));
    return false;
}

tExerciseID tVMCourseEditor::GetActivityWithContent() const
{
    if (fCourse->GetOrganizeType() != ttOrganizeByExercise)
        return excNone;
    const auto lFound = std::ranges::find_if(
        cExerciseDisplayOrder, [&](tExerciseID aExercise) { return fCourse->GetModuleList(aExercise).Count() > 0; });
    return lFound == cExerciseDisplayOrder.end() ? excNone : *lFound;
}

namespace {

const QStringList cPlanSections{"DocHeader", "ActivityBegin", "ModuleBegin", "Lesson",
                                "ModuleEnd", "ActivityEnd",   "DocFooter"};

void AddPlanModules(QString& aHtml, const tHTMLtemplate& aTemplate, const tCourseModuleList& aList)
{
    const tHTMLtemplateSection& lModuleBegin = *aTemplate.GetTemplateSection("ModuleBegin");
    const tHTMLtemplateSection& lLesson = *aTemplate.GetTemplateSection("Lesson");
    const tHTMLtemplateSection& lModuleEnd = *aTemplate.GetTemplateSection("ModuleEnd");
    for (const tModulePtr& lModule : aList) {
        lModuleBegin.AddMergedContent(
            aHtml, {{"ModuleTitle",
                     QString("%1: %2").arg(lModule->ModuleIndex() + 1).arg(lModule->GetTitle()).toHtmlEscaped()}});
        for (const tLessonPtr& lEntry : *lModule)
            lLesson.AddMergedContent(aHtml, {{"LessonTitle", lEntry->GetNumberAndTitle().toHtmlEscaped()}});
        lModuleEnd.AddMergedContent(aHtml);
    }
}

}  // namespace

std::optional<QString> tVMCourseEditor::CreateCourseOverviewHtml(const QString& aTemplateFile) const
{
    tHTMLtemplate lTemplate;
    const QString lMissing = lTemplate.LoadFromFile(aTemplateFile, cPlanSections);
    if (!lMissing.isEmpty()) {
        OSShowMessageStr(tOSMessageType::omtAlert,
                         "tVMCourseEditor.CreateCourseOverviewReport: Invalid template:"
                             + ExtractFileName(aTemplateFile),
                         "Missing sections: " + lMissing);
        return std::nullopt;
    }
    // Titles are the teacher's plain text, and stay text in the page
    QString lHtml;
    lTemplate.GetTemplateSection("DocHeader")
        ->AddMergedContent(lHtml, {{"DocTitle", fCourse->Header()->GetTitle().toHtmlEscaped()}});
    if (fCourse->GetOrganizeType() == ttOrganizeByExercise) {
        for (const tExerciseID lExercise : cExerciseDisplayOrder) {
            const tCourseModuleList& lList = fCourse->GetModuleList(lExercise);
            if (lList.Count() == 0)
                continue;
            lTemplate.GetTemplateSection("ActivityBegin")
                ->AddMergedContent(lHtml, {{"ActivityTitle", tProgStr::SectionLine(lExercise).toHtmlEscaped()}});
            AddPlanModules(lHtml, lTemplate, lList);
            lTemplate.GetTemplateSection("ActivityEnd")->AddMergedContent(lHtml);
        }
    } else {
        AddPlanModules(lHtml, lTemplate, fCourse->GetModuleList(excNone));
    }
    lTemplate.GetTemplateSection("DocFooter")->AddMergedContent(lHtml);
    return lHtml;
}

QString tVMCourseEditor::CourseOverviewFileName() const
{
    // The title is the teacher's: it must not lead the file out of the temporary folder
    QString lName = OSValidFileName(fCourse->Header()->GetTitle(), cMaxPlanTitleLength);
    if (lName.isEmpty())
        lName = "Course";
    return IncludeTrailingDelimiter(OSGetTempPath()) + lName + "-LessonPlan.html";
}

void tVMCourseEditor::CreateCourseOverviewReport() const
{
    const std::optional<QString> lHtml = CreateCourseOverviewHtml(gPath.ReportTemplatesFolder() + cLessonPlanTemplate);
    if (!lHtml)
        return;
    QString lText = *lHtml;
    lText.replace("\r\n", "\n");
    if (lText.endsWith('\n'))
        lText.chop(1);
    lText.replace('\n', "\r\n");
    lText += "\r\n";
    const QString lFile = CourseOverviewFileName();
    QString lError;
    if (!SafeReplaceFile(lFile, QByteArray("\xEF\xBB\xBF") + lText.toUtf8(), &lError))
        throw eError(OSFormat("%s: %s", lFile, lError));
    OSOpenDocument(lFile);
}
