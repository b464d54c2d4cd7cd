#include "controls/windows/actions.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

QKeySequence MakeShortCut(QChar aKey, int aFlags)
{
    Qt::KeyboardModifiers lModifiers;
    lModifiers.setFlag(Qt::ShiftModifier, aFlags & cShortCutShift);
    lModifiers.setFlag(Qt::AltModifier, aFlags & cShortCutAlt);
    lModifiers.setFlag(Qt::ControlModifier, aFlags & cShortCutCtrl);
    return QKeyCombination(lModifiers, static_cast<Qt::Key>(aKey.toUpper().unicode()));
}

void AddShortCuts(QAction* aAction, const QList<QKeySequence>& aShortCuts)
{
    aAction->setShortcuts(aShortCuts);
}

void ClearShortCuts(QAction* aAction)
{
    AddShortCuts(aAction, {});
}

bool ActionShortCutMatches(const QAction* aAction, QKeyCombination aKey)
{
    return aAction->shortcuts().contains(QKeySequence(aKey));
}

void HideMenuSeparators(QMenu* aMenu)
{
    QAction* lWaiting = nullptr;  // a separator that is shown once an item follows it
    bool lAfterItem = false;
    for (QAction* lAction : aMenu->actions()) {
        if (lAction->isSeparator()) {
            lAction->setVisible(false);
            if (lAfterItem)
                lWaiting = lAction;
            lAfterItem = false;
        } else if (lAction->isVisible()) {
            if (lWaiting)
                lWaiting->setVisible(true);
            lAfterItem = true;
        }
    }
}

bool OSCtrlKeyDown()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}
