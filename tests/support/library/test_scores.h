#pragma once

#include "library/scores/lib_score.h"

#include <QStringList>

/// A score in 4/4 and C major with one staff for each voice. The voices are in the notation of `WriteNotes`; those
/// with chord symbols become lead-sheet voices.
std::shared_ptr<tLibScore> MakeTestScore(tScoreID aID, const QString& aTitle = "Test",
                                         const QStringList& aVoices = {"C4/4 D4 E4 F4 | G4/1 | E4/2 D4 | C4/1"});

/// The `VoiceText` of each real voice, with " || " between them.
QString VoicesText(const tVoiceListStaff& aVoiceList);
