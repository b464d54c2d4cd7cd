#include "foundation/prog_str.h"

#include "foundation/languages.h"
#include "foundation/numeric.h"
#include "foundation/strings.h"
#include "foundation/text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <mutex>

namespace {

struct tTable {
    std::mutex Mutex;  ///< guards `Lines`
    QStringList Lines;
    tEvent<> Loaded;
};

/// Never destroyed: threads and destructors may look up texts until the process is gone.
tTable& Table()
{
    static tTable& gTable = *new tTable;
    return gTable;
}

/// Rows are "number=text"; any other row is a comment.
QStringList ReadLanguageFile(const QString& aPath)
{
    QFile lFile(aPath);
    if (!lFile.open(QIODevice::ReadOnly))
        throw eError(lFile.errorString());

    QStringList lLines(tProgStr::cLanguageNameLine + 1);
    bool lHasText = false;
    for (const QString& lRow : SplitLines(QString::fromUtf8(lFile.readAll()).remove(QChar::ByteOrderMark))) {
        const qsizetype lEquals = lRow.indexOf('=');
        const auto lNumber = lEquals < 0 ? std::nullopt : TryStrToInt(lRow.first(lEquals));
        if (lNumber && InRange(*lNumber, 0, tProgStr::cLanguageNameLine - 1)) {
            lLines[*lNumber] = lRow.sliced(lEquals + 1).replace("\\n", "\n");
            lHasText = true;
        }
    }
    if (!lHasText)
        throw eError("The file holds no program strings");
    lLines[tProgStr::cLanguageNameLine] = QFileInfo(aPath).completeBaseName();
    return lLines;
}

/// Line `aFirst` + `aIndex` of a run of lines, or the other text when that lies outside the run.
QString LineOfRun(int aFirst, int aLast, int aIndex, const QString& aOtherwise)
{
    return InRange(aIndex, 0, aLast - aFirst) ? ProgStr(aFirst + aIndex) : aOtherwise;
}

}  // namespace

QString ProgStr(int aLine)
{
    const std::scoped_lock lLock(Table().Mutex);
    return Table().Lines.value(aLine);
}

bool tProgStr::LoadLanguage(const QString& aLanguageFolder, const QString& aLanguageFileName)
{
    // The name can come from a user's file, so it may choose only among the files of the folder.
    QString lPath = QDir(aLanguageFolder).filePath(QFileInfo(aLanguageFileName).fileName());
    if (!lPath.endsWith(tLanguages::cFileExtension, Qt::CaseInsensitive))
        lPath += tLanguages::cFileExtension;

    try {
        QStringList lLines = ReadLanguageFile(lPath);
        const std::scoped_lock lLock(Table().Mutex);
        Table().Lines.swap(lLines);
    } catch (const eError& aError) {
        OSShowMessageStr(tOSMessageType::omtAlert, "Error loading language file", aError.Message() + '\n' + lPath);
        return false;
    }
    Table().Loaded.Notify();
    return true;
}

QString tProgStr::LanguageCode()
{
    return tLanguages::LanguageCode(LanguageName());
}

tSubscription tProgStr::AddNotifyMeOnLoad(const std::function<void()>& aHandler, const QString& aCaller)
{
    tSubscription lSubscription = Table().Loaded.Subscribe(aHandler, aCaller);
    if (!LanguageName().isEmpty())
        Guarded(aCaller, aHandler);
    return lSubscription;
}

QString tProgStr::GetColon(int aBlanks)
{
    const QString lColon = ProgStr(str::Colon);
    return (lColon.isEmpty() ? ":" : lColon) + QString(aBlanks, ' ');
}

QString tProgStr::LineNoColon(int aLine)
{
    return ProgStr(aLine).remove(':').trimmed();
}

QString tProgStr::WithFallBack(std::initializer_list<int> aLines)
{
    if (aLines.size() == 0)
        WarnInternal("tProgStr.WithFallBack: No lines given");
    for (const int lLine : aLines) {
        if (QString lText = ProgStr(lLine); !lText.isEmpty())
            return lText;
    }
    return {};
}

QString tProgStr::RemoveAmp(const QString& aText)
{
    QStringList lPieces = aText.split("&&");
    return lPieces.replaceInStrings("&", "").join('&');
}

QString tProgStr::EscapeAmp(QString aText)
{
    return aText.replace('&', "&&");
}

QString tProgStr::RemoveBlanks(QString aText)
{
    return aText.remove(' ');
}

QString tProgStr::ExpandLinks(const QString& aText)
{
    static const QRegularExpression cLink(R"(\[([^\[\]]+)\]\((https?://[^\s"<>()]+)\))");
    return QString(aText).replace(cLink, R"(<a href="\2">\1</a>)");
}

QString tProgStr::SectionLine(tExerciseID aExercise)
{
    static constexpr tEnumArray<tExerciseID, int> cTitles{
        str::TitleMixedExercises, str::TitleChordId,    str::TitleIntvalId,   str::TitleIntvalComp,
        str::TitleRhythmImit,     str::TitleRhythmRead, str::TitleRhythmCorr, str::TitleChordInv,
        str::TitleScaleId,        str::TitleMelodyDict, str::TitleChordProg,  str::TitleRhythmDict,
        str::TitleIntvalSing,     str::TitleMelodyRead, str::TitleMelodyImit};
    return Ord(aExercise) <= cExerciseCount ? ProgStr(cTitles[aExercise]) : QString();
}

QString tProgStr::ExerciseShortDescription(tExerciseID aExercise)
{
    const QString lText = LineOfRun(str::SummaryChordId, str::SummaryMelodyImit, Ord(aExercise) - 1, {});
    return lText.endsWith('.') ? lText.chopped(1) : lText;
}

QString tProgStr::ExerciseGroupTitle(tExerciseGroup aGroup)
{
    return LineOfRun(str::ExerciseGroupIntervals, str::ExerciseGroupMelodies, Ord(aGroup), {});
}

QString tProgStr::GetReplayQuestionLimit(int aCount)
{
    if (aCount == 0)
        return ProgStr(str::ReplayLimitNone);
    return aCount == 1 ? ProgStr(str::ReplayLimitOnce) : ProgStr(str::ReplayLimitTimes, aCount);
}

QString tProgStr::GetScoreString(int aPercent, int aPassMark)
{
    static constexpr std::pair<int, int> cLineFromPercent[] = {
        {100, str::ScorePerfect}, {90, str::ScoreExcellent}, {80, str::ScoreVeryGood}, {70, str::ScoreGood}};
    if (aPercent < aPassMark)
        return ProgStr(str::ScoreKeepPracticing);
    for (const auto& [lLeastPercent, lLine] : cLineFromPercent) {
        if (aPercent >= lLeastPercent)
            return ProgStr(lLine);
    }
    return ProgStr(str::ScoreNotBad);
}

QString tProgStr::ToneNames(int aPitchClass)
{
    constexpr int cNoName = -1;
    static constexpr std::array cLetters{
        str::ToneLetterC, cNoName,          str::ToneLetterD, cNoName,          str::ToneLetterE,     str::ToneLetterF,
        cNoName,          str::ToneLetterG, cNoName,          str::ToneLetterA, str::ToneLetterBFlat, str::ToneLetterB};
    Assert(InRange(aPitchClass, 0, 11), "tProgStr.ToneNames");
    return ProgStr(cLetters[aPitchClass]);
}

QString tProgStr::ScaleStepNames(int aSemitones)
{
    return LineOfRun(str::ScaleStepUnison, str::ScaleStepTwoWhole, aSemitones, {});
}

QString tProgStr::GetInversionName(int aInversion)
{
    return LineOfRun(str::InversionRootPosition, str::InversionFifth, aInversion, "ERROR");
}

QString tProgStr::DeltaInterval(int aSteps)
{
    constexpr int cMostSteps = str::IntervalNumberTenth - str::IntervalNumberSecond + 1;
    if (aSteps == 0)
        return ProgStr(str::RootTone);
    if (!InRange(aSteps, -cMostSteps, cMostSteps))
        return "Error";
    return ProgStr(aSteps > 0 ? str::IntervalNumberAbove : str::IntervalNumberBelow,
                   ProgStr(str::IntervalNumberSecond + std::abs(aSteps) - 1));
}

QString tProgStr::TemplateMelodies(int aSemitones)
{
    return LineOfRun(str::TemplateMelodyUnison, str::TemplateMelodyOctave, aSemitones, "Error");
}
