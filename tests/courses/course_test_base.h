#pragma once

#include "courses/model/lesson_setups.h"
#include "library/tones/tone_library.h"
#include "support/courses/test_courses.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/library/test_scores.h"

#include <gtest/gtest.h>

class tCourseTestBase : public testing::Test {
protected:
    using enum tExerciseID;
    using enum tLessonVersion;

    /// Of a mixed course.
    static tCourseLesson& LessonAt(const tFileCourse& aCourse, int aModule, int aLesson)
    {
        return *(*aCourse.GetModuleList(excNone)[aModule])[aLesson];
    }

    /// The name of the first chord that the lesson asks for.
    static QString AskedChord(const tCourseLesson& aLesson)
    {
        const tChordExSetup& lSetup = *CustomTonesSetup(aLesson);
        return lSetup.ToneDefinitionList()->GetDefinedByIDStatic(lSetup.CheckedIDlist()[0]).Name;
    }

    static tToneDefinitionList& UsersChords()
    {
        return *gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChord);
    }

    static QByteArray StreamOf(tFileCourse& aCourse, tLessonVersion aVersion = lv71)
    {
        tStreamWriter lStream;
        EXPECT_TRUE(aCourse.SaveCourseToStream(lStream, aVersion));
        return lStream.Data();
    }

    tCourseWorld fWorld;
};
