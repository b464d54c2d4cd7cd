#pragma once

#include "controls/base/colors.h"
#include "controls/help/help_topics.h"
#include "foundation/basic_defs.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class tRectangle;

/// The help overlay that any screen lays over itself: it darkens the window, rings every control that has a help
/// topic, and shows the topic's text in a bubble while the mouse rests on a ring. A click, or a resize, closes it.
/// One lives from its first use until the program ends.
class tInfoLayerFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int cCircleSize = 50;

    /// Shows the rings of the visible controls under aRoot. Without aParent the layer covers the main window.
    static void CreateShow(QWidget* aRoot, tShowWindowAction aShowWindowAction, QWidget* aParent);
    static tInfoLayerFrame& Instance();
    static bool IsShowing();
    /// Frees the one instance; at the end of the run.
    static void Free();

    void HideInfoLayer();
    bool IsVisible() const;
    int CircleCount() const { return fHelpTopicList.Count(); }
    QWidget* Background() const;
    QWidget* Popup() const;
    /// The bubble of the ring at that index, as the mouse entering it shows it.
    void ShowPopupFor(int aIndex);
    void HidePopup();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    tInfoLayerFrame();
    void Show(QWidget* aRoot, QWidget* aParent);
    void ReportView(bool aShown) const;
    void PaintLine(QWidget* aOn) const;

    tRectangle* fBackground;
    tRectangle* fPopup;
    QLabel* fPopupLabel;
    tShowHelpList fHelpTopicList;
    tShowWindowAction fShowWindowAction;
    QPointer<QWidget> fPopupCircle;
    Qt::Corner fPopupCorner = Qt::TopLeftCorner;
    bool fCloseOnResize = false;
};
