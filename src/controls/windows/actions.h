#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QMenu;

/// The flags of MakeShortCut.
constexpr int cShortCutShift = 1;
constexpr int cShortCutAlt = 2;
constexpr int cShortCutCtrl = 4;

/// The key that bears aKey, in either case, with the modifiers of aFlags.
QKeySequence MakeShortCut(QChar aKey, int aFlags = 0);
/// The first becomes the shortcut that a menu shows; the rest work as well.
void AddShortCuts(QAction* aAction, const QList<QKeySequence>& aShortCuts);
void ClearShortCuts(QAction* aAction);
bool ActionShortCutMatches(const QAction* aAction, QKeyCombination aKey);

/// Shows exactly one separator between groups of visible items, and none at either end.
void HideMenuSeparators(QMenu* aMenu);

bool OSCtrlKeyDown();
