#pragma once

#include <QSize>
#include <QString>

/// What the kernel asks of the application around it: the window title, the command line and the end of the run.
/// The defaults suit a run without a window, as in tests.
class iAppHost {
public:
    virtual ~iAppHost() = default;

    virtual void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    const QString& Title() const { return fTitle; }
    /// Ends the run before the next user input.
    virtual void Terminate() { fTerminated = true; }
    bool Terminated() const { return fTerminated; }
    /// The first argument after the program's name; empty without one.
    virtual QString FirstArgument() const { return {}; }
    /// How much larger than designed the screens draw, which the instrument managers measure by.
    virtual double ScreenScale() const { return 1; }
    /// The screens' size, in their scaled units.
    virtual QSize DesktopSize() const { return {1920, 1080}; }

private:
    QString fTitle;
    bool fTerminated = false;
};

/// The home screen as the kernel knows it. It may not exist.
class iHomeScreen {
public:
    virtual ~iHomeScreen() = default;

    /// The activity that was selected before the user logged in is to be resumed.
    virtual bool ResumeSelectedActivity() const { return false; }
    virtual void RefreshContents(bool /*aFullUpdate*/, bool /*aCheckResumeSelectedActivity*/) {}
    virtual void SetVisible(bool /*aVisible*/) {}
};
