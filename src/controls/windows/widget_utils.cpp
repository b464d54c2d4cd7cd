#include "controls/windows/widget_utils.h"

#include "controls/look/program_look.h"
#include "foundation/deferred.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

QSize LabelTextSize(const QLabel* aLabel)
{
    const int lFlags = Qt::TextHideMnemonic * (aLabel->buddy() != nullptr) | Qt::TextWordWrap * aLabel->wordWrap();
    const QRect lRoom(0, 0, aLabel->contentsRect().width(), QWIDGETSIZE_MAX);
    return aLabel->fontMetrics().boundingRect(lRoom, lFlags, aLabel->text()).size();
}

class tOkCancelPanel : public QWidget {
public:
    static constexpr int cHeight = 46;

    tOkCancelPanel(QWidget* aFrame, tPostModalStack aStack) : QWidget(aFrame), fStack(std::move(aStack))
    {
        SetBackgroundColor(this, colors::cToolbar);
        fLayout->setContentsMargins(12, 0, 12, 0);
        fLayout->addStretch();

        aFrame->setContentsMargins(aFrame->contentsMargins() + cRoom);
        aFrame->installEventFilter(this);
        FollowFrame();
    }

    QPushButton* AddButton(const QString& aText, tButtonLook aLook, bool aResult)
    {
        auto* lButton = new QPushButton(aText, this);
        lButton->setMinimumWidth(100);
        SetButtonLook(lButton, aLook);
        connect(lButton, &QPushButton::clicked, this, [this, aResult] { Close(aResult); });
        fLayout->addWidget(lButton);
        return lButton;
    }

protected:
    bool eventFilter(QObject*, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Resize)
            FollowFrame();
        return false;
    }

private:
    static constexpr QMargins cRoom{0, 0, 0, cHeight};
    static constexpr int cDeleteDelayMs = 10;

    void FollowFrame() { setGeometry(0, parentWidget()->height() - cHeight, parentWidget()->width(), cHeight); }

    void Close(bool aResult)
    {
        if (!isEnabled())
            return;
        // The panel retires first, because the steps may put up another one or delete the frame.
        setEnabled(false);
        hide();
        parentWidget()->setContentsMargins(parentWidget()->contentsMargins() - cRoom);
        fLater.After(cDeleteDelayMs, [this] { delete this; });
        Guarded("AddOkCancelPanel", [lStack = std::move(fStack), aResult]() mutable { lStack.ExecuteAll(aResult); });
    }

    tPostModalStack fStack;
    QHBoxLayout* fLayout = new QHBoxLayout(this);
    tDeferredCalls fLater;
};

}  // namespace

void OSSetFormMinSize(QWidget* aForm, int aWidth, int aHeight)
{
    aForm->setMinimumSize(aWidth, aHeight);
}

void FontClearStyleExt(QFont& aFont)
{
    SkFontClearWeight(aFont);
    aFont.setStyle(QFont::StyleNormal);
    aFont.setStretch(QFont::AnyStretch);
}

void SkFontClearWeight(QFont& aFont)
{
    aFont.setWeight(QFont::Normal);
}

int tLabelUtils::GetLabelTextWidth(const QLabel* aLabel)
{
    return LabelTextSize(aLabel).width();
}

int tLabelUtils::GetLabelTextHeight(const QLabel* aLabel)
{
    return LabelTextSize(aLabel).height();
}

QPushButton* AddOkCancelPanel(QWidget* aFrame, tPostModalStack aStack, const QString& aOkText,
                              const QString& aCancelText)
{
    auto* lPanel = new tOkCancelPanel(aFrame, std::move(aStack));
    QPushButton* lCancel = lPanel->AddButton(aCancelText, tButtonLook::Blue, false);
    lPanel->AddButton(aOkText, tButtonLook::Orange, true);
    lPanel->show();
    return lCancel;
}
