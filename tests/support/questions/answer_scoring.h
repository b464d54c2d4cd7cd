#pragma once

#include "support/questions/question_bench.h"

/// Scores an answer to the bench's question with the exercise's evaluator: the true answer, or one that is spoilt by
/// a wrong last note, a late clap or a sharp pitch. Rhythm correction has no evaluator: its exercise scores it.
int ScoreAnswer(tQuestionBench& aBench, bool aIsSpoilt);
