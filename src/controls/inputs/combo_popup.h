#pragma once

#include <QWidget>

#include <optional>

class QListWidget;

/// The list that a combo box opens. It hands all keys to its parent.
class tComboPopup : public QWidget {
    Q_OBJECT

public:
    static constexpr int cItemHeight = 20;

    explicit tComboPopup(QWidget* aComboBox);

    /// The selected item is marked and highlighted; -1 is none.
    void SetItems(const QStringList& aTexts, int aSelected);
    /// The highlighted item.
    int ItemIndex() const;
    void SetItemIndex(int aIndex);

    /// Opens with the highlighted item over aAnchor, a rectangle on the screen, and their right edges in line; with
    /// none, under aAnchor, or over it where the room under it is short and there is more above. It stays on the
    /// screen, with a scroll bar when it must.
    void OpenOver(const QRect& aAnchor);

signals:
    /// Raised when the popup has closed after a click on an item.
    void OnItemChosen(int aIndex);

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    /// A press outside closes the list and goes on to what it was aimed at, so that a button there needs no
    /// second click. Not to the box itself, which it would open again.
    void mousePressEvent(QMouseEvent* aEvent) override;
    bool focusNextPrevChild(bool aNext) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    int RequiredWidth() const;
    void FollowMouse(const QMouseEvent& aEvent);

    QListWidget* fListBox;
    std::optional<QPoint> fPressPoint;
};
