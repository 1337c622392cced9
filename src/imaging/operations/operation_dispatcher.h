// The picture operation dispatcher: every change to the pixels of a picture holder runs here.
// It asks for the operation's values (interactive calls) or takes the caller's (replay,
// preview, text art), prepares the kit bitmap or the engine image, runs the operation, writes
// the result back and records what an interactive call did in the picture's operation list.
#pragma once

#include "imaging/picture_services.h"

// Whether the main frame's progress routine shows its bar while an effect runs.
extern int g_bEffectProgress;

class CImageOperationDispatcher final : public IImageOperations {
public:
    // batchMode: the setting that makes interactive calls take their batch values without a
    // dialog (not owned; null: never).
    explicit CImageOperationDispatcher(const BOOL* batchMode = nullptr) : m_pBatchMode(batchMode) {}
    BOOL ApplyOperation(CImageBuffer& holder, int op, BOOL interactive, const ImageOpParams* params, int count,
                        const char* text) override;

private:
    const BOOL* m_pBatchMode;
};
