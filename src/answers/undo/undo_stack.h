#pragma once

#include <QtGlobal>

#include <deque>
#include <memory>

/// One recorded change.
class tUndoCommand {
public:
    virtual ~tUndoCommand() = default;
    /// Answers whether something was undone. It never throws, and is called once at most.
    virtual bool Undo() = 0;
};
using tUndoCommandPtr = std::unique_ptr<tUndoCommand>;

/// Recorded changes, the newest on top. What is pushed inside a sequence becomes one step; sequences nest.
class tUndoStack {
public:
    static constexpr int cUnlimited = -1;

    explicit tUndoStack(int aDepth = cUnlimited) : fDepth(aDepth) {}

    bool Empty() const { return fUndoList.empty(); }
    /// The beginnings of open sequences count too.
    int Size() const { return static_cast<int>(fUndoList.size()); }
    /// Not for an empty stack.
    tUndoCommand& Top() const { return *fUndoList.back(); }

    /// Outside a sequence, the oldest steps beyond the depth are dropped.
    void Push(tUndoCommandPtr aCommand);
    /// Null for an empty stack.
    tUndoCommandPtr Pop();
    /// Also closes every sequence, so that their `EndSequence` does nothing.
    void Clear();
    void BeginSequence();
    void EndSequence();
    /// Undoes and drops the top step. Refused inside a sequence.
    bool Undo();

private:
    std::deque<tUndoCommandPtr> fUndoList;
    int fDepth;
    int fSequenceCount = 0;
};

/// Keeps a sequence open while it lives.
class [[nodiscard]] tUndoSequenceScope {
public:
    explicit tUndoSequenceScope(tUndoStack& aStack) : fStack(aStack) { fStack.BeginSequence(); }
    Q_DISABLE_COPY_MOVE(tUndoSequenceScope)
    ~tUndoSequenceScope() { fStack.EndSequence(); }

private:
    tUndoStack& fStack;
};

/// Marks the place on the stack where an open sequence began.
class tUndoSequenceStart final : public tUndoCommand {
public:
    bool Undo() override;
};

/// Several commands as one step.
class tUndoSequence final : public tUndoCommand {
public:
    explicit tUndoSequence(tUndoStack aUndoStack) : fUndoStack(std::move(aUndoStack)) {}
    bool Undo() override;

private:
    tUndoStack fUndoStack;
};
