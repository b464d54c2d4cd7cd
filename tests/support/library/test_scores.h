#pragma once

#include "library/scores/lib_score.h"
#include "music/theory/accidental.h"

#include <QStringList>

/// A score in 4/4 and C major with one staff for each voice. A voice is written as `DescribeVoice` writes it, without
/// chord symbols: "C4/4 F#4/8. G4/16 [C4,E4]/2 [~C4,~E4]/2 r/4 x/4".
std::shared_ptr<tLibScore> MakeTestScore(tScoreID aID, const QString& aTitle = "Test",
                                         const QStringList& aVoices = {"C4/4 D4/4 E4/4 F4/4 G4/1 E4/2 D4/2 C4/1"});

/// "F#4", "Bbb3".
QString DescribeTone(int aTone, tAccidentalCode aAccidental);

/// The notes as text. "r" is a rest, "p" a pickup rest and "x" a percussive note; after the slash come the notes to
/// a whole, with "." for a dot or "t3", "t5", "t7" for a tuplet. "~" marks a tie from the note before, "*" a grayed
/// note. A chord symbol is its root, its quality and its bass: "C4:cqMaj:E4/1".
QString DescribeVoice(const tVoiceStaff& aVoice);
/// One text for each real voice.
QStringList DescribeVoices(const tVoiceListStaff& aVoiceList);
