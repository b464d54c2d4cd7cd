#pragma once

#include "controls/base/control_base.h"

#include <functional>
#include <vector>

struct tCtrlCollectionOptions {
    // A section reads these three when it is added.
    int SectionHeaderHeight = 0;
    tAlphaColor SectionHeaderBackgroundColor = colors::cTransparent;
    double SectionHeaderFontSize = 0;

    int ItemWidth = 0;
    int ItemHeight = 0;
    tAlphaColor BackgroundColor = colors::cTransparent;
};

/// A tile with a picture, a title and a description. Its tag is its index in its section.
/// Presses and moves go on to the collection, which scrolls on a drag.
class tCtrlCollectionItem : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    explicit tCtrlCollectionItem(QWidget* aParent = nullptr);

    void SetImageActivityIcon(const QImage& aIcon);
    const QString& ActivityTitle() const { return fActivityTitle; }
    void SetActivityTitle(const QString& aTitle);
    const QString& ActivityDescription() const { return fActivityDescription; }
    void SetActivityDescription(const QString& aDescription);
    bool IsSelected() const { return fIsSelected; }
    void SetIsSelected(bool aSelected);

signals:
    void OnClick();
    void OnDblClick();

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;

private:
    QImage fImageActivityIcon;
    QString fActivityTitle;
    QString fActivityDescription;
    bool fIsSelected = false;
    bool fPressed = false;
};

/// A section's caption. Its colour may be translucent, but the caption is not: what lies behind the collection, such
/// as a picture on the window, would show through it as the tiles scroll beneath.
class tCtrlCollectionHeader : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    tCtrlCollectionHeader(QWidget* aParent, const tCtrlCollectionOptions& aOptions);

    const QString& Text() const { return fText; }
    void SetText(const QString& aText);

protected:
    void InternalPaint(tCanvas& aCanvas) override;

private:
    QString fText;
    tAlphaColor fGroundColor;
    tAlphaColor fBackgroundColor;
    double fFontSize;
};

using tSectionClicked = std::function<void(int aSectionIndex, int aItemIndex)>;

/// A header and a grid of tiles, which lie on the collection's pane for as long as the section lives.
class tCtrlCollectionSection {
public:
    static constexpr int cMinColumnGap = 10;

    tCtrlCollectionSection(QWidget* aPane, const tCtrlCollectionOptions& aOptions, int aIndexInList,
                           tSectionClicked aOnClick, tSectionClicked aOnDblClick);
    tCtrlCollectionSection(const tCtrlCollectionSection&) = delete;
    tCtrlCollectionSection& operator=(const tCtrlCollectionSection&) = delete;
    ~tCtrlCollectionSection();

    int IndexInList() const { return fIndexInList; }
    tCtrlCollectionHeader* Header() const { return fHeader; }

    tCtrlCollectionItem* AddItem();
    int Count() const { return static_cast<int>(fItems.size()); }
    tCtrlCollectionItem* Item(int aIndex) const { return fItems.at(aIndex); }

    /// Places the header and the tiles, and answers where the next section begins.
    int Layout(int aX, int aY, int aWidth);

private:
    const tCtrlCollectionOptions& fOptions;
    int fIndexInList;
    tCtrlCollectionHeader* fHeader;
    std::vector<tCtrlCollectionItem*> fItems;
    tSectionClicked fOnSectionClicked;
    tSectionClicked fOnSectionDblClick;
};
