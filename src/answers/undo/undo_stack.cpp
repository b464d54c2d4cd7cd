#include "answers/undo/undo_stack.h"

#include "foundation/diagnostics.h"

void tUndoStack::Push(tUndoCommandPtr aCommand)
{
    fUndoList.push_back(std::move(aCommand));
    while (fDepth >= 0 && fSequenceCount == 0 && Size() > fDepth)
        fUndoList.pop_front();
}

tUndoCommandPtr tUndoStack::Pop()
{
    if (Empty())
        return nullptr;
    tUndoCommandPtr lTop = std::move(fUndoList.back());
    fUndoList.pop_back();
    return lTop;
}

void tUndoStack::Clear()
{
    fUndoList.clear();
    fSequenceCount = 0;
}

void tUndoStack::BeginSequence()
{
    ++fSequenceCount;
    Push(std::make_unique<tUndoSequenceStart>());
}

void tUndoStack::EndSequence()
{
    if (fSequenceCount == 0 || Empty())
        return;
    --fSequenceCount;
    tUndoStack lSequence;
    for (tUndoCommandPtr lCommand; (lCommand = Pop()) && !dynamic_cast<tUndoSequenceStart*>(lCommand.get());)
        lSequence.fUndoList.push_front(std::move(lCommand));

    if (lSequence.Size() == 1)
        Push(lSequence.Pop());
    else if (!lSequence.Empty())
        Push(std::make_unique<tUndoSequence>(std::move(lSequence)));
}

bool tUndoStack::Undo()
{
    if (fSequenceCount > 0) {
        WarnInternal("tUndoStack.Undo: called while constructing an undo sequence");
        return false;
    }
    return !Empty() && Pop()->Undo();
}

bool tUndoSequenceStart::Undo()
{
    WarnInternal("tUndoSequenceStart.Undo: forgot to call EndSequence?");
    return false;
}

bool tUndoSequence::Undo()
{
    bool lUndone = false;
    while (!fUndoStack.Empty())
        lUndone |= fUndoStack.Pop()->Undo();
    return lUndone;
}
