#pragma once

#include "engine/exercises/base/gui_state.h"
#include "foundation/basic_defs.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

class tInstBase;

/// How an element of the exercise screen takes part in the layout.
enum class tScreenElementOption : std::uint8_t {
    seoAutoAdjustHeight,      ///< its height is computed: the instruments that can grow
    seoCanReduceFixedHeight,  ///< a fixed element with a small form for tight space
    seoAllowSpaceAbove,
    seoAllowSpaceBelow,
    seoHorizCenter  ///< centred, for a control that limits its own width
};
using tScreenElementOptions = tEnumSet<tScreenElementOption>;

/// One element of the column of the exercise screen. Its padding is the space that it keeps above and below itself.
class tScreenElement {
public:
    tScreenElement(tVisibleElement aType, QWidget* aControl, tScreenElementOptions aOptions, double aPaddingTop = 0,
                   double aPaddingBottom = 0);
    virtual ~tScreenElement() = default;
    Q_DISABLE_COPY_MOVE(tScreenElement)

    tVisibleElement ElementType() const { return fType; }
    QWidget* ScreenControl() const { return fControl; }
    bool AutoAdjustHeight() const { return fOptions.Contains(tScreenElementOption::seoAutoAdjustHeight); }
    bool CanReduceFixedHeight() const { return fOptions.Contains(tScreenElementOption::seoCanReduceFixedHeight); }
    bool AllowSpaceAbove() const { return fOptions.Contains(tScreenElementOption::seoAllowSpaceAbove); }
    bool AllowSpaceBelow() const { return fOptions.Contains(tScreenElementOption::seoAllowSpaceBelow); }
    bool HorizCenter() const { return fOptions.Contains(tScreenElementOption::seoHorizCenter); }

    double PaddingTop() const { return fPaddingTop; }
    double PaddingBottom() const { return fPaddingBottom; }
    double FullControlHeight() const;

    virtual void SetScreenSizeAdaption(tScreenSizeAdaption aAdaption);
    /// The clap pad's lowest form, for a column that overflows even with the pads made small.
    void SetReduceSize(bool aReduce) const;

protected:
    double fPaddingBottom;

private:
    tVisibleElement fType;
    QPointer<QWidget> fControl;
    tScreenElementOptions fOptions;
    double fPaddingTop;
};

/// An element that is an answer instrument: the margins and the adaption go to the instrument itself.
class tInstScreenElement : public tScreenElement {
public:
    tInstScreenElement(tVisibleElement aType, tInstBase* aInstrument, tScreenElementOptions aOptions,
                       double aPaddingTop = 0, double aPaddingBottom = 0);

    tInstBase* Instrument() const;

    void SetScreenSizeAdaption(tScreenSizeAdaption aAdaption) override;
};

/// Lays the elements of the exercise screen out in a column, as the exercise's GUI state asks: fixed elements keep
/// their height, the instruments that can grow share what is left, the rest becomes gaps, and a placeholder takes
/// the place of a group that is hidden for a while. Also moves the keyboard focus from element to element on Tab.
class tScreenElements {
public:
    static constexpr int cDefaultStaffHeight = 310;
    static constexpr int cSmallStaffHeight = 170;
    static constexpr int cLargeStaffHeight = 420;

    tScreenElements() = default;
    Q_DISABLE_COPY_MOVE(tScreenElements)

    void Add(std::unique_ptr<tScreenElement> aElement);
    /// None when there is no element of that type.
    tScreenElement* Find(tVisibleElement aType) const;

    tScreenSizeAdaption ScreenSizeAdaption() const { return fScreenSizeAdaption; }
    void SetScreenSizeAdaption(tScreenSizeAdaption aAdaption);
    const QRectF& WorkArea() const { return fWorkArea; }
    /// A new rectangle lays the elements out across it at once.
    void SetWorkArea(const QRectF& aArea);

    void UpdateAll(const tExGuiState& aState);
    void UpdateVisible(tVisibleElements aVisible);
    /// The elements laid out by the last `UpdateAll`, from the top.
    const tVisibleElementList& VisibleOrder() const { return fVisibleOrder; }

    /// Moves the focus from aFromControl to the next element that takes it; `ewNone` starts at an end. aState is that
    /// of the selected exercise, which remembers the button that had the focus.
    void DoMainTabAction(tExGuiState& aState, tVisibleElement aFromControl, bool aDirectionForward,
                         int aCurrentIndex) const;

private:
    void LayoutHorizontally() const;
    double FixedHeight(const tExGuiState& aState) const;
    bool SpaceIsTight(tVisibleElements aRaw, double aAvailable) const;
    double FitHeights(tVisibleElements aRaw, double aAvailable) const;
    void StackVertically(double aTop, double aSpare) const;
    void PlacePlaceholder(const tExGuiState& aState) const;
    void FocusElement(tExGuiState& aState, const tScreenElement& aElement) const;
    tInstBase* InstrumentOf(tVisibleElement aType) const;

    std::vector<std::unique_ptr<tScreenElement>> fElements;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    QRectF fWorkArea;
    tVisibleElementList fVisibleOrder;
    int fDesiredStaffHeight = cDefaultStaffHeight;
};
