#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class tCtrlSkinBtn;
class tHtmlPanel;

/// A rich-text message with three answers, over the dimmed main window. It frees itself after the answer, and the
/// main window's menu stays disabled until then. Several may be stacked, each with its own dimming layer.
class tCustomMessageBoxFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int cDesignWidth = 426;
    static constexpr int cButtonCount = 3;

    /// Shows the box at once and returns; aOnClick later gets the index of the answer. Titles other than three leave
    /// the box without answers, and it is then closed by no button.
    static tCustomMessageBoxFrame* ShowCustomMessageBoxHtml(const QString& aHtml, const QStringList& aButtonTitles,
                                                            std::function<void(int aButton)> aOnClick);
    /// The same for a title and a text: the title becomes a heading above the text.
    static tCustomMessageBoxFrame* ShowCustomMessageBox(const QString& aTitle, const QString& aText,
                                                        const QStringList& aButtonTitles,
                                                        std::function<void(int aButton)> aOnClick);

    /// 60 % of the width is shared evenly, 40 % by the length of the titles; 2 between the buttons.
    static std::vector<int> CalcButtonWidths(int aPanelWidth, const QStringList& aTitles);

    explicit tCustomMessageBoxFrame(QWidget* aParent = nullptr);
    void ConfigureDialog(const QString& aHtml, const QStringList& aButtonTitles,
                         std::function<void(int aButton)> aOnClick);
    /// Dims aForm, disables its menu and shows the box in front of everything.
    void ShowOnForm(QWidget* aForm);
    tCtrlSkinBtn* Button(int aIndex) const { return fButtons.at(aIndex); }
    tHtmlPanel* Message() const { return fMessage; }

private:
    void ButtonClick(int aIndex);
    void RestoreHiddenMenuItems();

    tHtmlPanel* fMessage;
    std::array<tCtrlSkinBtn*, cButtonCount> fButtons{};
    QPointer<QWidget> fDimming;
    std::function<void(int)> fOnClick;
    /// The top-level menu entries that were enabled before, which the answer enables again.
    std::vector<QPointer<QAction>> fDisabledMenus;
    bool fAnswered = false;
};
