#pragma once

#include <QString>

/// What the shutdown is doing at the moment, so that a failure on the way can be reported with the name of its step.
/// The kernel's shutdown and the destructors that take part set it before each step. Main thread only.
struct tShutdownContext {
    QString Step;       ///< the step under way
    QString Enclosing;  ///< the procedure that runs it
    QString Prefix;     ///< put before both when they are reported

    /// "Prefix: Enclosing: Step".
    QString Text() const;
};

tShutdownContext& ShutdownContext();

/// Names the step that begins now.
void SetShutdownStep(const QString& aEnclosing, const QString& aStep);
