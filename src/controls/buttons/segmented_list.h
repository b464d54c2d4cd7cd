#pragma once

#include <QWidget>

#include <vector>

class tCtrlSkinBtnBase;
struct tSkinBtnHost;

/// A row of equally wide buttons of which at most one is checked.
class tCtrlSkinBtnSegmentedList : public QWidget {
    Q_OBJECT

public:
    explicit tCtrlSkinBtnSegmentedList(QWidget* aParent = nullptr, int aButtonCount = 0);

    int ButtonCount() const { return static_cast<int>(fButtons.size()); }
    void SetButtonCount(int aCount);
    tCtrlSkinBtnBase* GetButton(int aIndex) const { return fButtons.at(aIndex); }

    int ItemIndex() const { return fItemIndex; }
    /// Any negative index selects none; one beyond the last button is ignored.
    void SetItemIndex(int aIndex);

    const tSkinBtnHost* SkinBtnHost() const { return fSkinBtnHost; }
    void SetSkinBtnHost(const tSkinBtnHost* aHost);

    QSize sizeHint() const override;

signals:
    void OnChanged();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void AddButton();
    void ArrangeButtons();

    std::vector<tCtrlSkinBtnBase*> fButtons;
    const tSkinBtnHost* fSkinBtnHost = nullptr;
    int fItemIndex = -1;
};
