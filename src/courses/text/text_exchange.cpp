// How a course hands out its texts, and takes them back translated.

#include "courses/files/course_format.h"
#include "courses/model/course.h"
#include "courses/strings.h"
#include "courses/text/course_text.h"
#include "foundation/dialogs.h"
#include "foundation/events.h"
#include "foundation/html/html_text.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/shell.h"
#include "foundation/text.h"
#include "library/tones/tone_definition_list.h"
#include "library/tones/tone_library.h"

namespace {

/// The names of inversions and progressions are made from those of their chords.
constexpr tToneDefinitionType cNamedToneTypes[] = {tToneDefinitionType::tdtChord, tToneDefinitionType::tdtScale};

/// With `aBlank`, the modules and lessons without any of their texts.
tCourseText TextOf(const tFileCourse& aCourse, bool aBlank)
{
    const auto lKept = [&](const QString& aText) { return aBlank ? QString() : aText; };
    tCourseText lText{lKept(aCourse.Header()->Title), lKept(aCourse.Header()->Description), {}, {}};
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        for (const tModulePtr& lModule : aCourse.GetModuleList(lExercise)) {
            tGroupStrings lGroup{lKept(lModule->OwnTitle()), {}};
            for (const tLessonPtr& lLesson : *lModule)
                lGroup.Lessons.push_back({lKept(lLesson->OwnTitle()), lKept(lLesson->Description())});
            lText.Activities[lExercise].push_back(std::move(lGroup));
        }
    }
    if (const tToneLibrary* lLibrary = aBlank ? nullptr : aCourse.GetToneLibrary()) {
        for (const tToneDefinitionType lType : cNamedToneTypes)
            lText.ChordNameLists[lType] = lLibrary->GetToneDefinitionList(lType)->GetAsTextList();
    }
    return lText;
}

QString Describe(const tCourseTextError& aError, const tFileCourse& aCourse)
{
    if (aError.Group < 0)
        return ProgStr(str::CourseTextNotRecognized);
    if (aError.Lesson < 0)
        return OSFormat("Module %d out of sequence", aError.Group + 1);
    const tCourseModuleList& lList = aCourse.GetModuleList(aError.ExerciseID);
    const QString lModule =
        aError.Group < lList.Count() ? lList[aError.Group]->GetTitle() : ProgStr(str::ModuleNumber, aError.Group + 1);
    return ProgStr(str::CourseTextLessonOutOfSequence, aError.Lesson + 1, lModule);
}

/// Empty when the text has the modules and lessons of the course.
QString DescribeMisfit(const tCourseText& aText, const tFileCourse& aCourse)
{
    QStringList lPlaces;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        const tCourseModuleList& lList = aCourse.GetModuleList(lExercise);
        const std::vector<tGroupStrings>& lGroups = aText.Activities[lExercise];
        const QString lName =
            lExercise == tExerciseID::excNone ? aCourse.Header()->GetTitle() : tProgStr::SectionLine(lExercise);
        if (std::ssize(lGroups) != lList.Count()) {
            lPlaces += lName;
            continue;
        }
        for (int lIndex = 0; lIndex < lList.Count(); ++lIndex) {
            if (std::ssize(lGroups[lIndex].Lessons) != lList[lIndex]->Count())
                lPlaces += lName + tProgStr::GetColon(1) + lList[lIndex]->GetTitle();
        }
    }
    return lPlaces.isEmpty() ? QString() : ProgStr(str::CourseTextDoesNotFit, lPlaces.join(", "));
}

void ShowImportError(const QString& aError, bool aSilent)
{
    const QString lText = OSFormat("tCourse.ImportAllText: Error importing text%sErrorStr:%s", "\n", aError);
    if (aSilent)
        OSShowMessageAsync(tOSMessageType::omtException, lText);
    else
        OSShowMessageStr(tOSMessageType::omtAlert, lText);
}

QString ListDifferences(const QStringList& aFirst, const QStringList& aSecond)
{
    QString lDifferences;
    const qsizetype lCommon = std::min(aFirst.size(), aSecond.size());
    for (qsizetype lLine = 0; lLine < std::max(aFirst.size(), aSecond.size()); ++lLine) {
        if (lLine >= lCommon || aFirst[lLine] != aSecond[lLine])
            lDifferences +=
                OSFormat("[%d]:Load:%s <> Save:%s%s", lLine, aFirst.value(lLine), aSecond.value(lLine), "\n");
    }
    return lDifferences;
}

std::optional<QStringList> LoadTextToCompare(const QString& aPath, int aNumber)
{
    if (OSFileExists(aPath))
        return tCourseFormat::LoadTextFromComponent(aPath);
    WarnInternal("tCourse.IdenticalCourseText: not exist aCourseTextPath%d:%s", aNumber, aPath);
    return std::nullopt;
}

}  // namespace

QStringList tCourse::ExportAllText(bool aClear) const
{
    return TextOf(*this, aClear).ExportToStringList();
}

void tCourse::ExportAllTextToClipboard() const
{
    OSSetClipboardText(ExportAllText().join('\n') + '\n');
}

bool tCourse::ImportAllText(const QStringList& aLines, tBooleanNotifyEvent aOnImported, tTextImportOptions aOptions)
{
    const auto lParsed = tCourseText::ImportFromStringList(SplitLines(tHtml::RemoveComments(aLines.join('\n') + '\n')));
    const auto* lText = std::get_if<tCourseText>(&lParsed);
    const QString lError = lText ? DescribeMisfit(*lText, *this) : Describe(std::get<tCourseTextError>(lParsed), *this);
    if (!lText || !lError.isEmpty()) {
        ShowImportError(lError, aOptions.Silent);
        return false;
    }
    if (aOptions.Silent) {
        ApplyText(*lText, aOptions);
        return true;
    }

    const auto lOnClose = [this, lText = *lText, aOptions, aOnImported = std::move(aOnImported)](tModalResult aResult) {
        if (aResult != tModalResult::mrYes)
            return;
        // The course may have been edited while the question was open.
        if (const QString lMisfit = DescribeMisfit(lText, *this); !lMisfit.isEmpty()) {
            ShowImportError(lMisfit, false);
            return;
        }
        ApplyText(lText, aOptions);
        CallIfSet(aOnImported, true);
    };
    OSMessageDialog(tOSMessageType::omtGeneral, ProgStr(str::CourseTextReplacesAll), ProgStr(str::DoYouWantToContinue),
                    cButtonsYesNo, tDialogType::mtConfirmation, fConfirmations.Bind(lOnClose));
    return true;
}

void tCourse::ImportAllTextFromClipboard(tBooleanNotifyEvent aOnImported)
{
    ImportAllText(SplitLines(OSGetClipboardText()), std::move(aOnImported));
}

void tCourse::ApplyText(const tCourseText& aText, tTextImportOptions aOptions)
{
    const tCourseText lText = aOptions.Clear ? TextOf(*this, true) : aText;
    Header()->Title = lText.CourseTitle;
    Header()->Description = lText.CourseDescription;
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        for (auto lGroup = lText.Activities[lExercise].begin(); const tModulePtr& lModule : GetModuleList(lExercise)) {
            lModule->SetOwnTitle(lGroup->Title);
            for (auto lStrings = lGroup->Lessons.begin(); const tLessonPtr& lLesson : *lModule) {
                lLesson->SetOwnTitle(lStrings->Title);
                lLesson->SetDescription(lStrings->Description);
                ++lStrings;
            }
            ++lGroup;
        }
    }

    for (const tToneDefinitionType lType : cNamedToneTypes) {
        if (lText.ChordNameLists[lType].isEmpty())
            continue;
        if (const tToneLibrary* lLibrary = aOptions.Silent ? OwnToneLibrary() : GetToneLibrary())
            lLibrary->GetToneDefinitionList(lType)->SetAsTextList(lText.ChordNameListAsArray(lType));
    }
}

bool tCourse::ImportCourseText(const QString& aCoursePath, const QString& aTextPath)
{
    tCourse lCourse;
    if (!lCourse.LoadFromFileWithMessage(aCoursePath)) {
        WarnInternal("tCourse.ImportCourseText: LoadFromFile failed aCoursePath:%s", aCoursePath);
        return false;
    }
    const auto lLines = tCourseFormat::LoadTextFromComponent(aTextPath);
    return lLines && lCourse.ImportAllText(*lLines, {}, {.Silent = true});
}

bool tCourse::ExportComponentLanguage(const QString& aCoursePath, const QString& aTextPath, bool aClear)
{
    tCourse lCourse;
    if (!lCourse.LoadFromFileWithMessage(aCoursePath)) {
        WarnInternal("tCourse.ExportComponentLanguage: tFileCourse.LoadFromFile failed aCoursePath:%s", aCoursePath);
        return false;
    }
    return tCourseFormat::SaveTextToFile(aTextPath, lCourse.ExportAllText(aClear));
}

bool tCourse::IdenticalCourseText(const QString& aCourseTextPath1, const QString& aCourseTextPath2)
{
    const auto lFirst = LoadTextToCompare(aCourseTextPath1, 1);
    const auto lSecond = LoadTextToCompare(aCourseTextPath2, 2);
    if (!lFirst || !lSecond)
        return false;
    if (lFirst->size() != lSecond->size()) {
        WarnInternal("tCourse.IdenticalCourseText: lTextFile1 Count:%d <> lTextFile2 Count:%d aCourseTextPath1:%s "
                     "aCourseTextPath2:%s",
                     lFirst->size(), lSecond->size(), aCourseTextPath1, aCourseTextPath2);
    }
    const QString lDifferences = ListDifferences(*lFirst, *lSecond);
    if (!lDifferences.isEmpty()) {
        WarnInternal("tCourse.IdenticalCourseText: aCourseTextPath1:%s aCourseTextPath2:%s Differences:%s%s",
                     aCourseTextPath1, aCourseTextPath2, "\n", lDifferences);
    }
    return lDifferences.isEmpty();
}
