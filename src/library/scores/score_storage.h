#pragma once

// The two stored forms of scores, for the libraries of this folder. Whatever is damaged or newer throws.

#include "library/scores/score_list.h"

class tSQLiteDatabase;
class tStreamReader;
class tStreamWriter;

/// A count and the records.
void WriteScoreRecords(tStreamWriter& aStream, const tScoreList& aScores);
tScoreList ReadScoreRecords(tStreamReader& aStream);

/// Gives an empty database its table; only checks any other.
void PrepareScoreDatabase(tSQLiteDatabase& aDatabase);
/// An empty database holds no scores. Decodes no voices.
tScoreList SelectScores(const tSQLiteDatabase& aDatabase);
tScoreIDSet SelectScoreIDs(const tSQLiteDatabase& aDatabase);
/// Inserts, or replaces by id.
void InsertScores(tSQLiteDatabase& aDatabase, const tScoreList& aScores);
void DeleteScores(tSQLiteDatabase& aDatabase, const tScoreIDSet& aIDs);
/// The bytes of a database file of just these scores.
QByteArray ScoreDatabaseImage(const tScoreList& aScores);
