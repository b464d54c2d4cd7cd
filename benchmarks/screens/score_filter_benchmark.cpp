#include "library/scores/sqlite_score_lib.h"
#include "screens/music_library/scores_frame.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cScoreCount = 5000;

/// A library of 5,000 scores whose titles share their beginnings, so that each keystroke leaves a different number.
tSQLiteScoreLib& Library()
{
    static const QTemporaryDir cFolder;
    static tSQLiteScoreLib cLibrary;
    if (cLibrary.Path().isEmpty()) {
        tScoreList lScores;
        for (tScoreID lID = 1; lID <= cScoreCount; ++lID) {
            lScores.Add(std::make_shared<tLibScore>(tScoreRecord{.UniqueId = lID,
                                                                 .Title = QString("Minuet no. %1").arg(lID),
                                                                 .Composer = "Johann Sebastian Bach",
                                                                 .Category = lID % 2 ? "Baroque" : "Dances",
                                                                 .Author = "Teacher",
                                                                 .BarCount = 16,
                                                                 .VoiceCount = 2}));
        }
        tSQLiteScoreLib().ExportDatabase(cFolder.filePath("scores.db"), lScores);
        cLibrary.SetPath(cFolder.filePath("scores.db"));
        cLibrary.Refresh();
    }
    return cLibrary;
}

/// One keystroke in the title filter: the list is filtered and its visible rows are made anew.
void TypeInTitleFilter(benchmark::State& aState)
{
    tToneLibraryScoresFrame lFrame;
    lFrame.resize(1200, 700);
    lFrame.show();
    lFrame.Bind(&Library(), [](tWindowShowing, bool, tWindowShowingAction, tNotifyEvent) {});
    lFrame.PrepareToShow({}, nullptr);
    const QString lTyped[] = {"m", "mi", "min", "minu", "minuet no. 1", "minuet no. 12", "minuet no. 1", ""};
    size_t lKey = 0;
    for ([[maybe_unused]] const auto& lRound : aState) {
        lFrame.TitleFilter()->setText(lTyped[lKey++ % std::size(lTyped)]);
        benchmark::DoNotOptimize(lFrame.FilteredScores().Count());
    }
}
BENCHMARK(TypeInTitleFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int aCount, char** aArguments)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication lApplication(aCount, aArguments);
    benchmark::Initialize(&aCount, aArguments);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
