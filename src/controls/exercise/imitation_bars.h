#pragma once

#include "controls/base/control_base.h"
#include "foundation/basic_defs.h"
#include "music/theory/time_signature.h"

#include <array>
#include <optional>
#include <vector>

/// The bar lights of the imitation exercises: a box for each bar of what is played, the present one outlined.
/// Its pictures are the program's assets and its texts the program's strings.
class tCtrlImitationBars : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    /// One box of the strip.
    struct tBar {
        tPlayingSection Section;
        QString Text;
        bool Highlighted = false;
        bool ShowsMeter = false;
    };

    explicit tCtrlImitationBars(QWidget* aParent = nullptr);

    int BarCount(tPlayingSection aSection) const { return fBarCounts.at(static_cast<std::size_t>(aSection)); }
    void SetBarCount(tPlayingSection aSection, int aCount);
    /// Counted over the bars of all sections; -1 for none.
    void SetBarHighlight(int aBar) { SetAndRepaint(fBarHighlight, aBar); }
    void SetTimeSignature(const std::optional<tTimeSignature>& aMeter) { SetAndRepaint(fTimeSignature, aMeter); }
    /// The question counts tones rather than bars.
    void SetBarIsTone(bool aIsTone) { SetAndRepaint(fBarIsTone, aIsTone); }
    void SetShowQuestionRepetition(tFlowBarsQuestionRepetition aWhere) { SetAndRepaint(fQuestionRepetition, aWhere); }
    void SetShowContinousSymbol(bool aShow) { SetAndRepaint(fShowContinousSymbol, aShow); }
    void SetStrAnswerText(const QString& aText) { SetAndRepaint(fStrAnswerText, aText); }

    const std::optional<tTimeSignature>& TimeSignature() const { return fTimeSignature; }
    bool BarIsTone() const { return fBarIsTone; }
    tFlowBarsQuestionRepetition ShowQuestionRepetition() const { return fQuestionRepetition; }
    bool ShowContinousSymbol() const { return fShowContinousSymbol; }
    const QString& StrAnswerText() const { return fStrAnswerText; }
    int BarHighlight() const { return fBarHighlight; }
    bool LargeIcons() const { return fLargeIcons; }
    void SetLargeIcons(bool aLarge);
    void SetScreenSizeAdaption(tScreenSizeAdaption aAdaption);

    /// What is drawn. When there are too many bars, the whole question is one box.
    std::vector<tBar> ShownBars() const;
    /// Where a bar's faint picture goes: in its middle, or at its right end when the text would run into it there.
    /// Where the text reaches that far too, the picture is made smaller to fit beside it, down to half its size;
    /// empty where even that does not fit, so that no picture lies behind the text.
    static QRectF WatermarkPlace(const QRectF& aBar, QSizeF aPicture, double aTextRight);

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    bool IsCompact() const { return fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal; }
    void SetHeightFor(bool aLargeIcons);
    QString SectionText(tPlayingSection aSection, int aBar, bool aCollapsed) const;
    void DrawBar(tCanvas& aCanvas, const tBar& aBar, const QRectF& aRect) const;
    /// These answer how far the text moves to the right.
    double DrawIcon(tCanvas& aCanvas, tPlayingSection aSection, const QRectF& aRect, double aX,
                    double aTextRight) const;
    double DrawMeter(tCanvas& aCanvas, const QRectF& aRect, double aX, const tTimeSignature& aMeter) const;
    /// How far the text moves to the right for the time signature.
    double MeterWidth() const;
    void DrawRepeatSign(tCanvas& aCanvas, const QRectF& aRect, bool aIsEnd) const;

    std::array<int, 6> fBarCounts{1, 1, 1, 1, 1, 1};
    std::optional<tTimeSignature> fTimeSignature;
    QString fStrAnswerText;
    tFlowBarsQuestionRepetition fQuestionRepetition = tFlowBarsQuestionRepetition::fbrNone;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    int fBarHighlight = -1;
    bool fShowContinousSymbol = false;
    bool fBarIsTone = false;
    bool fLargeIcons = true;
};
