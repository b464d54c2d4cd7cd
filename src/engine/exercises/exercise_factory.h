#pragma once

#include "foundation/basic_defs.h"

#include <memory>

class iExerciseHost;
class tExcBase;

using tExerciseFactory = std::function<std::unique_ptr<tExcBase>(tExerciseID aExerciseID, iExerciseHost& aHost)>;

/// A new exercise of the class that belongs to the id; null for `excNone`.
std::unique_ptr<tExcBase> CreateExercise(tExerciseID aExerciseID, iExerciseHost& aHost);
