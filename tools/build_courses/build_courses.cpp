// build_courses [--list] [--details] [--check-texts] ROOT
//
// Packs the course sources below ROOT into ROOT/Courses/, which is emptied first. courses/catalog/course_builder.h
// says what ROOT must hold.

#include "courses/catalog/course_builder.h"
#include "foundation/languages.h"
#include "foundation/prog_str.h"
#include "library/tones/tone_library.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

int main(int aCount, char** aArguments)
{
    const QCoreApplication lApplication(aCount, aArguments);
    const QCommandLineOption lList("list", "List the archives instead of building them.");
    const QCommandLineOption lDetails("details", "Show the languages and members of each archive.");
    const QCommandLineOption lCheckTexts("check-texts", "Compare each translation with that language's course file.");
    QCommandLineParser lParser;
    lParser.addHelpOption();
    lParser.addOptions({lList, lDetails, lCheckTexts});
    lParser.addPositionalArgument("root", "The folder of the course sources.");
    lParser.process(lApplication);
    const QString lRoot = lParser.positionalArguments().value(0);
    if (lParser.positionalArguments().size() != 1 || lRoot.isEmpty())
        lParser.showHelp(2);

    // Only the check loads courses, and names their exercises.
    if (lParser.isSet(lCheckTexts)) {
        if (!tProgStr::LoadLanguage(lRoot + "/Language/", tLanguages::cDefaultLanguage))
            return 1;
        gToneLibrary = std::make_unique<tToneLibrary>();
    }

    tCourseBuilder lBuilder(lRoot,
                            {.ListDetails = lParser.isSet(lDetails), .CourseTextCheck = lParser.isSet(lCheckTexts)});
    const bool lWorked = lParser.isSet(lList) ? lBuilder.ListAllCourses() : lBuilder.CreateAllCourses();
    const QString lSummary = OSFormat("tStandardCourses.%s: Done result:%d%s%s",
                                      lParser.isSet(lList) ? "ListAllCourses" : "CreateAllCourses", lWorked, "\n",
                                      lBuilder.Report().join('\n'));
    std::cout << lSummary.toStdString() << '\n';
    return lWorked ? 0 : 1;
}
