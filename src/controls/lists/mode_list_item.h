#pragma once

#include "controls/icons/vector_symbol_id.h"
#include "controls/lists/list_box.h"

class tCtrlSkinBtnIcon;
struct tSkinBtnHost;

/// A training mode on the home screen: one large line of text, which lights up under the mouse, and perhaps a button.
class tListBoxItemModeList : public tListBoxItem {
    Q_OBJECT

public:
    explicit tListBoxItemModeList(tListBox* aListBox);

    /// The row's text is its label.
    void SetLabelFontSize(double aSize) { SetAndRepaint(fLabelFontSize, aSize); }
    void SetLabelFontFamily(const QString& aFamily) { SetAndRepaint(fLabelFontFamily, aFamily); }
    void SetLabelLeftMargin(int aMargin) { SetAndRepaint(fLabelLeftMargin, aMargin); }
    double LabelTextWidth() const { return LabelFont().TextWidth(Text()); }
    tAlphaColor LabelColor() const;

    /// A picture that is centred in the label's left margin, and shrunk to fit there.
    void SetBitmap(const QImage& aBitmap);

    /// Fills the row's right end; its icon starts at its left edge, plus the offset.
    tCtrlSkinBtnIcon* CreateCustomButton(QPointF aOffset, double aScale, tVectorSymbolID aSymbol,
                                         const tSkinBtnHost* aSkin);
    tCtrlSkinBtnIcon* CustomButton() const { return fButton; }
    void SetCustomButtonWidth(int aWidth);
    /// Relative to the icon's size and vertical offset at creation; a new button starts at 1.
    double CustomButtonScale() const { return fCustomButtonScale; }
    void SetCustomButtonScale(double aScale);

    bool Active() const { return fActive; }
    void SetActive(bool aActive) { SetAndRepaint(fActive, aActive); }
    bool ErrorMode() const { return fErrorMode; }
    void SetErrorMode(bool aErrorMode) { SetAndRepaint(fErrorMode, aErrorMode); }

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    void PaintBitmap(tCanvas& aCanvas) const;
    tCanvasFont LabelFont() const { return {.Size = fLabelFontSize, .Family = fLabelFontFamily}; }
    void ApplyCustomButtonScale();

    tCtrlSkinBtnIcon* fButton = nullptr;
    QImage fBitmap;
    QPointF fDefaultVectorSymbolOffset;
    double fDefaultVectorSymbolScale = 1;
    double fCustomButtonScale = 1;
    double fLabelFontSize = 35;
    QString fLabelFontFamily = cDefaultFontFamily;
    int fLabelLeftMargin = 55;
    bool fErrorMode = false;
    bool fActive = false;
};
