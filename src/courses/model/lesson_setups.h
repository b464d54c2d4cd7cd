#pragma once

#include "courses/model/course_lesson.h"
#include "library/tones/tone_definition_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"

// The ways in which a lesson reaches into its course's libraries.

/// The setup of a lesson that asks for chords, inversions, progressions or scales; null for any other lesson.
inline tChordExSetup* CustomTonesSetup(const tCourseLesson& aLesson)
{
    auto* lSetup = dynamic_cast<tChordExSetup*>(aLesson.ExSetup().get());
    return lSetup && tToneDefinitionList(aLesson.GetToneDefinitionType()).CanHaveCustomTones() ? lSetup : nullptr;
}

/// The score references of a rhythm or melody lesson; null for any other lesson.
inline tLessonScoreRefList* ScoreReferences(const tCourseLesson& aLesson)
{
    auto* lSetup = dynamic_cast<tScoreLibExSetup*>(aLesson.ExSetup().get());
    return lSetup ? &lSetup->ScoreReferenceList() : nullptr;
}
