#include "courses/text/course_text.h"

#include "foundation/prog_str.h"
#include "foundation/text.h"

#include <algorithm>

namespace {

constexpr char cSeparatorLine[] = "*******************************";
/// So much of a separator line is enough to know it.
constexpr char cSeparatorMark[] = "**********";
constexpr char cTitleMark[] = "[****]";
constexpr char cChordNamesOpen[] = "[+";
constexpr char cChordNamesClose[] = "+]";
constexpr int cMaxTitleLength = 255;

QString AsTitle(const QString& aText)
{
    return aText.left(cMaxTitleLength).trimmed();
}

QString AsDescription(const QStringList& aLines)
{
    QString lText = aLines.join('\n');
    while (!lText.isEmpty() && lText.back().isSpace())
        lText.chop(1);
    return lText;
}

/// What stands between the two halves of a marker, and the title that follows it.
struct tMarker {
    QString Inside;
    QString Title;
};

std::optional<tMarker> FindMarker(const QString& aLine, const QString& aOpen, const QString& aClose)
{
    const qsizetype lOpen = aLine.indexOf(aOpen);
    const qsizetype lClose = lOpen < 0 ? -1 : aLine.indexOf(aClose, lOpen + aOpen.size());
    if (lClose < 0)
        return std::nullopt;
    return tMarker{aLine.left(lClose).sliced(lOpen + aOpen.size()), AsTitle(aLine.sliced(lClose + aClose.size()))};
}

/// The first line of a group or of a lesson.
struct tHeading {
    int Number;
    QString Title;
};

std::optional<tHeading> GroupHeading(const QString& aLine)
{
    const auto lMarker = FindMarker(aLine, "[<<<", ">>>]");
    if (!lMarker)
        return std::nullopt;
    const auto lNumber = TryStrToInt(lMarker->Inside);
    return lNumber ? std::optional(tHeading{*lNumber, lMarker->Title}) : std::nullopt;
}

/// The number of the group, before the dot, does not count.
std::optional<tHeading> LessonHeading(const QString& aLine)
{
    const auto lMarker = FindMarker(aLine, "[-", "-]");
    if (!lMarker)
        return std::nullopt;
    const auto lNumber = TryStrToInt(lMarker->Inside.sliced(lMarker->Inside.indexOf('.') + 1));
    return lNumber ? std::optional(tHeading{*lNumber, lMarker->Title}) : std::nullopt;
}

std::optional<tMarker> ActivityMarker(const QString& aLine)
{
    return FindMarker(aLine, "[*", "*]");
}

bool IsSeparator(const QString& aLine)
{
    return aLine.contains(cSeparatorMark);
}

bool EndsActivityOrGroup(const QString& aLine)
{
    return IsSeparator(aLine) || GroupHeading(aLine);
}

bool EndsLesson(const QString& aLine)
{
    return EndsActivityOrGroup(aLine) || LessonHeading(aLine);
}

/// Each reading step answers false once the text has turned out to be wrong.
class tCourseTextParser {
public:
    explicit tCourseTextParser(const QStringList& aLines) : fLines(aLines) {}

    std::variant<tCourseText, tCourseTextError> Parse()
    {
        if (ReadTitleBlock() && ReadChordNames() && ReadActivities())
            return fText;
        return fError;
    }

private:
    bool AtEnd() const { return fNext >= fLines.size(); }
    /// Empty at the end.
    QString Line() const { return fLines.value(fNext); }

    /// Moves to the first line that is wanted, or to the end, and answers the lines before it.
    template <class F>
    QStringList TakeUntil(F aIsWanted)
    {
        QStringList lTaken;
        while (!AtEnd() && !aIsWanted(Line()))
            lTaken += fLines[fNext++];
        return lTaken;
    }

    bool ReadTitleBlock()
    {
        constexpr int cShortestText = 3;
        TakeUntil([](const QString& aLine) { return aLine.contains(cTitleMark); });
        if (AtEnd() || fLines.size() < cShortestText)
            return false;
        fText.CourseTitle = AsTitle(Line().section(cTitleMark, 1));
        fNext += 2;  // also the separator below the title
        fText.CourseDescription =
            AsDescription(TakeUntil([](const QString& aLine) { return aLine.startsWith(cSeparatorMark); }));
        return true;
    }

    bool ReadChordNames()
    {
        if (!fLines.value(fNext + 1).contains(cChordNamesOpen))
            return true;
        ++fNext;
        for (const QString& lLine : TakeUntil([](const QString& aLine) { return !aLine.contains(cChordNamesOpen); })) {
            const auto lDigit = TryStrToInt(lLine.section(cChordNamesOpen, 1).left(1));
            if (const auto lType = EnumFromInt<tToneDefinitionType>(lDigit.value_or(-1)))
                fText.ChordNameLists[*lType] = lLine.section(cChordNamesClose, 1).trimmed();
        }
        return !AtEnd();
    }

    bool ReadActivities()
    {
        for (TakeUntil(ActivityMarker); !AtEnd(); TakeUntil(ActivityMarker)) {
            const auto lMarker = ActivityMarker(fLines[fNext++]);
            const auto lID = lMarker ? TryStrToInt(lMarker->Inside) : std::nullopt;
            if (!lID)
                break;
            const auto lExercise = EnumFromInt<tExerciseID>(*lID);
            TakeUntil(std::not_fn(IsSeparator));
            if (!lExercise || !ReadGroups(*lExercise))
                return false;
        }
        return true;
    }

    bool ReadGroups(tExerciseID aExerciseID)
    {
        std::vector<tGroupStrings>& lGroups = fText.Activities[aExerciseID];
        TakeUntil(EndsActivityOrGroup);
        for (;;) {
            const auto lHeading = GroupHeading(Line());
            if (!lHeading)
                break;
            const int lGroup = static_cast<int>(lGroups.size());
            if (lHeading->Number != lGroup + 1) {
                fError = {.Group = std::max(lHeading->Number, 0) - 1, .ExerciseID = aExerciseID};
                return false;
            }
            ++fNext;
            std::vector<tLessonStrings>& lLessons = lGroups.emplace_back(tGroupStrings{lHeading->Title, {}}).Lessons;
            if (!ReadLessons(lLessons)) {
                fError = {.Group = lGroup, .Lesson = static_cast<int>(lLessons.size()), .ExerciseID = aExerciseID};
                return false;
            }
        }
        return true;
    }

    bool ReadLessons(std::vector<tLessonStrings>& aLessons)
    {
        TakeUntil(EndsLesson);
        while (!AtEnd() && !EndsActivityOrGroup(Line())) {
            const auto lHeading = LessonHeading(fLines[fNext++]);
            if (!lHeading || lHeading->Number != std::ssize(aLessons) + 1)
                return false;
            aLessons.push_back({lHeading->Title, AsDescription(TakeUntil(EndsLesson))});
        }
        return true;
    }

    const QStringList& fLines;
    qsizetype fNext = 0;
    tCourseText fText;
    tCourseTextError fError;
};

void WriteActivity(QStringList& aLines, tExerciseID aExerciseID, const std::vector<tGroupStrings>& aGroups)
{
    const QString lHeading = OSFormat("[*%d*] %s", aExerciseID, tProgStr::SectionLine(aExerciseID).toUpper());
    aLines << cSeparatorLine << (aExerciseID == tExerciseID::excNone ? "[*0*]" : lHeading) << cSeparatorLine;
    for (int lGroupNumber = 0; const tGroupStrings& lGroup : aGroups) {
        aLines << OSFormat("[<<<%d>>>] %s", ++lGroupNumber, lGroup.Title);
        for (int lLessonNumber = 0; const tLessonStrings& lLesson : lGroup.Lessons) {
            aLines << OSFormat("[-%d.%d-] %s", lGroupNumber, ++lLessonNumber, lLesson.Title)
                   << SplitLines(lLesson.Description) << QString();
        }
    }
}

}  // namespace

bool tCourseText::HasCustomChordStrings() const
{
    return !std::ranges::all_of(ChordNameLists, &QString::isEmpty);
}

QStringList tCourseText::ChordNameListAsArray(tToneDefinitionType aType) const
{
    const QString lList = QString(ChordNameLists[aType]).replace(R"(", ")", R"(",")");
    if (lList.isEmpty())
        return {};
    QStringList lNames{QString()};
    bool lQuoted = false;
    for (qsizetype lIndex = 0; lIndex < lList.size(); ++lIndex) {
        const QChar lCharacter = lList[lIndex];
        if (lQuoted && QStringView(lList).sliced(lIndex).startsWith(uR"("")"))
            lNames.back() += lList[++lIndex];
        else if (lCharacter == '"' && (lQuoted || lNames.back().isEmpty()))
            lQuoted = !lQuoted;
        else if (lCharacter == ',' && !lQuoted)
            lNames += QString();
        else
            lNames.back() += lCharacter;
    }
    return lNames;
}

QStringList tCourseText::ExportToStringList() const
{
    QStringList lLines{cSeparatorLine, OSFormat("%s %s", cTitleMark, CourseTitle), cSeparatorLine};
    lLines << (CourseDescription.isEmpty() ? QStringList{QString()} : SplitLines(CourseDescription)) << QString();
    if (HasCustomChordStrings()) {
        lLines << cSeparatorLine;
        for (const tToneDefinitionType lType : cEnumMembers<tToneDefinitionType>) {
            if (!ChordNameLists[lType].isEmpty())
                lLines << OSFormat("[+%d+] %s", lType, ChordNameLists[lType]);
        }
        lLines << QString();
    }
    for (const tExerciseID lExercise : cEnumMembers<tExerciseID>) {
        if (!Activities[lExercise].empty())
            WriteActivity(lLines, lExercise, Activities[lExercise]);
    }
    return lLines;
}

std::variant<tCourseText, tCourseTextError> tCourseText::ImportFromStringList(const QStringList& aLines)
{
    return tCourseTextParser(aLines).Parse();
}
