#pragma once

#include "controls/buttons/skin_button.h"
#include "controls/icons/vector_symbol_id.h"

/// Where the icon's origin lies before its offset: in the middle, on an edge of the button, or on an edge of the
/// caption.
enum class tVectorSymbolAlign { vsaCenter, vsaLeading, vsaTrailing, vsaTextLeading, vsaTextTrailing };

/// A skinned button that shows an icon in its text colour.
class tCtrlSkinBtnIcon : public tCtrlSkinBtn {
    Q_OBJECT

public:
    explicit tCtrlSkinBtnIcon(QWidget* aParent = nullptr);
    tCtrlSkinBtnIcon(QWidget* aParent, const tSkinBtnHost& aSkin, tVectorSymbolID aSymbol, double aScale = 1);

    tVectorSymbolID VectorSymbolID() const { return fVectorSymbolID; }
    void SetVectorSymbolID(tVectorSymbolID aSymbol);
    double VectorSymbolScale() const { return fVectorSymbolScale; }
    void SetVectorSymbolScale(double aScale);
    QPointF VectorSymbolOffset() const { return fVectorSymbolOffset; }
    void SetVectorSymbolOffset(QPointF aOffset);
    /// Some icons are drawn beside their origin: this offset puts the middle of the icon, at its present scale, where
    /// the origin would go.
    void CentreVectorSymbol();
    /// In a row of tool buttons: the icon at aScale, in the middle of the button. The straight arrows are drawn
    /// smaller than the other tools and take a larger scale of their own, so that they stand at a size beside the bin.
    void SetToolSymbolScale(double aScale);
    /// vsaLeading also aligns the caption to the left.
    void SetVectorSymbolHorizAlign(tVectorSymbolAlign aAlign);
    bool VectorSymbolVisible() const { return fVectorSymbolVisible; }
    void SetVectorSymbolVisible(bool aVisible);

protected:
    Qt::Alignment GetTextHorizAlign() const override;
    void InternalPaint(tCanvas& aCanvas) override;

private:
    double SymbolAnchorX() const;

    tVectorSymbolID fVectorSymbolID = tVectorSymbolID::vsNone;
    double fVectorSymbolScale = 1;
    QPointF fVectorSymbolOffset;
    tVectorSymbolAlign fVectorSymbolHorizAlign = tVectorSymbolAlign::vsaCenter;
    bool fVectorSymbolVisible = true;
};
