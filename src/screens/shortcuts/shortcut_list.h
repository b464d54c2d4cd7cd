#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QAction;
class tExerciseContentsForm;
class tMainForm;

struct tShortCutStr {
    QString ShortcutStr;
    QString ShortcutDescription;
};

struct tShortcutGroup {
    QString GroupTitle;
    QString GroupSubTitle;
    std::vector<tShortCutStr> ShortcutList;
};

/// The keyboard shortcuts of the exercise screen in four groups, read from the live actions and menu items, so that
/// they are those of the language in use.
class tShortcutList {
public:
    static constexpr int cGroupCount = 4;

    tShortcutList(const tMainForm& aMainForm, tExerciseContentsForm& aExerciseForm);

    const std::array<tShortcutGroup, cGroupCount>& Groups() const { return fGroups; }
    void AddItem(int aGroupIndex, const QKeySequence& aShortCut, const QString& aDescription);
    void AddActionItem(int aGroupIndex, const QAction* aAction);

private:
    std::array<tShortcutGroup, cGroupCount> fGroups;
};

/// The list as an HTML page, from the program's template.
class tHTMLShortcutList : public tShortcutList {
public:
    tHTMLShortcutList(const tMainForm& aMainForm, tExerciseContentsForm& aExerciseForm);

    const QString& Html() const { return fHtml; }
    bool SaveToFile(const QString& aFileName) const;

private:
    void WriteShortcutsToHTML();

    QString fHtml;
};

/// Writes the page into the user's own temporary folder and opens it in the browser.
void ShowShortcutList(const tMainForm& aMainForm, tExerciseContentsForm& aExerciseForm);
