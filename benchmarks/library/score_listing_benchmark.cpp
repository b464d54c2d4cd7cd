#include "foundation/storage/sqlite.h"
#include "library/scores/sqlite_score_lib.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cScoreCount = 5000;

/// Its voices are not valid, so a listing that decoded one would fail.
const QString& DatabaseFile()
{
    static const QTemporaryDir cFolder;
    static const QString cFile = [] {
        tScoreList lScores;
        for (tScoreID lID = 1; lID <= cScoreCount; ++lID) {
            lScores.Add(std::make_shared<tLibScore>(tScoreRecord{.UniqueId = lID,
                                                                 .Title = QString("Minuet no. %1").arg(lID),
                                                                 .Composer = "Johann Sebastian Bach",
                                                                 .Category = "Baroque",
                                                                 .Author = "Teacher",
                                                                 .EncodedVoices = QByteArray(2000, 'x')}));
        }
        tSQLiteScoreLib().ExportDatabase(cFolder.filePath("scores.db"), lScores);
        return cFolder.filePath("scores.db");
    }();
    return cFile;
}

void ListScores(benchmark::State& aState)
{
    tSQLiteScoreLib lLibrary;
    lLibrary.SetPath(DatabaseFile());
    for ([[maybe_unused]] const auto& lRound : aState) {
        lLibrary.Refresh();
        if (lLibrary.GetFilteredScorelist({}).Count() != cScoreCount)
            aState.SkipWithError("The scores were not listed");
    }
}

void PlainSelect(benchmark::State& aState)
{
    const QString& lFile = DatabaseFile();
    for ([[maybe_unused]] const auto& lRound : aState) {
        const auto lDatabase = tSQLiteDatabase::Open(lFile, tSQLiteAccess::ReadOnly);
        for (tSQLiteStatement lRow = lDatabase.Prepare("SELECT * FROM scores"); lRow.Step();) {
            for (const int lColumn : {0, 5, 6, 7, 8, 9, 10, 11})
                benchmark::DoNotOptimize(lRow.Int64(lColumn));
            for (const int lColumn : {1, 2, 3, 4})
                benchmark::DoNotOptimize(lRow.Text(lColumn));
            benchmark::DoNotOptimize(lRow.Blob(12));
        }
    }
}

}  // namespace

BENCHMARK(ListScores)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSelect)->Unit(benchmark::kMillisecond);
