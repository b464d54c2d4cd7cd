#include "foundation/system/paths.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_text.h"
#include "support/answers/recorders.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

/// One bar of each hand: beamed eighths and sixteenths with accidentals over quarters.
constexpr auto cUpperBar = "E5/8 F#5/16 G5/16 A5/8 Bb5/8 C6/4 D6/4 ";
constexpr auto cLowerBar = "C3/4 G2/4 E3/4 C#3/4 ";

/// A widget application without a screen, and the program folder with the music fonts.
void EnsureApplication()
{
    // Left to the end of the process: destroyed among the statics, it would outlive what it tears down.
    static QApplication* sApplication = nullptr;
    static QTemporaryDir sDataRoot;
    if (sApplication)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int sArgc = 1;
    static char sName[] = "instruments_benchmarks";
    static char* sArgv[] = {sName, nullptr};
    sApplication = new QApplication(sArgc, sArgv);
    gPath.Initialize(KELVORANE_PROGRAM_DIR, sDataRoot.path() + "/");
}

/// A grand staff of that many bars in two voices, on a staff of 1280 x 800.
struct tScore {
    explicit tScore(int aBars)
    {
        Voices->Staves().ChangeToGrandStaff();
        Voices->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Voices->Key().SetSignature(-1);
        Voices->SheetParams().SetShortestNoteValue(tNoteValue::nv16th);
        for (const auto& [lBar, lStave] : {std::pair{cUpperBar, 0}, {cLowerBar, 1}}) {
            auto lVoice = MakeVoice(QString(lBar).repeated(aBars));
            lVoice->SetStaffDestStave(lStave);
            Voices->Add(lVoice);
        }
        Manager.State.Voices = Voices;
        Staff.resize(1280, 800);
        Staff.SetInstrumentManager(&Manager);
        Staff.SetZoom(70);
    }

    void LayOutAndPaint()
    {
        Staff.SetRecalculate(tCalcNeeded::cnAll, false, "benchmark");
        Staff.PaintToOffscreenBmp();
    }

    /// Before the staff, which is a widget.
    bool Ready = (EnsureApplication(), true);
    std::shared_ptr<tVoiceListEdit> Voices = std::make_shared<tVoiceListEdit>();
    tRecordingManager Manager;
    tInstStaff Staff{nullptr, 1};
};

/// Everything that a hover step costs: the whole score laid out and painted again.
void LayOutAndPaint16Bars(benchmark::State& aState)
{
    tScore lScore(16);
    for ([[maybe_unused]] auto lIteration : aState)
        lScore.LayOutAndPaint();
}
BENCHMARK(LayOutAndPaint16Bars)->Unit(benchmark::kMillisecond);

/// The layout alone, which must grow with the bars and no faster.
void LayOutBars(benchmark::State& aState)
{
    tScore lScore(static_cast<int>(aState.range()));
    for ([[maybe_unused]] auto lIteration : aState) {
        lScore.Staff.SetRecalculate(tCalcNeeded::cnAll, false, "benchmark");
        lScore.Staff.Recalculate();
        lScore.Staff.Recalculate();
    }
    aState.SetComplexityN(aState.range());
}
BENCHMARK(LayOutBars)->RangeMultiplier(2)->Range(8, 128)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

/// An idle paint of the widget only copies the bitmap.
void IdlePaint(benchmark::State& aState)
{
    tScore lScore(16);
    lScore.LayOutAndPaint();
    QImage lScreen(lScore.Staff.size(), QImage::Format_ARGB32_Premultiplied);
    for ([[maybe_unused]] auto lIteration : aState) {
        lScore.Staff.render(&lScreen);
        benchmark::DoNotOptimize(lScreen.bits());
    }
}
BENCHMARK(IdlePaint)->Unit(benchmark::kMillisecond);

}  // namespace
