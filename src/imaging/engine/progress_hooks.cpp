/*
 * Maps an effect's percentages into a settable range, passes them to one callback and keeps the
 * cancel flag that effects poll. CRowProgress reports before it polls, so a request raised inside
 * the callback stops the effect after that same row. All hook state is global and shared by every
 * effect.
 */
#include "imaging/engine/progress_hooks.h"

#include "platform/core/wintypes.h"

int g_bImageCancelEnabled = 0;
int g_bImageCancelRequested = 0;
ImageProgressFn g_pfnImageProgress = nullptr;
int g_nImageProgressStart = 0;
int g_nImageProgressEnd = 100;

namespace {
void NoProgress(int) {}
}

int EnableProcessingCancel(int flag)
{
    g_bImageCancelEnabled = flag;
    return flag;
}

int RequestProcessingCancel(int flag)
{
    g_bImageCancelRequested = g_bImageCancelEnabled ? flag : 0;
    return g_bImageCancelRequested;
}

int ContinueProcessing()
{
    // While cancelling is off, a poll also drops a pending request.
    if (!g_bImageCancelEnabled) {
        g_bImageCancelRequested = 0;
        return TRUE;
    }
    if (g_bImageCancelRequested) {
        g_bImageCancelRequested = 0;
        return FALSE;
    }
    return TRUE;
}

int SetProgressCallback(ImageProgressFn fn)
{
    g_pfnImageProgress = fn ? fn : NoProgress;
    return TRUE;
}

int ResetProgressRange()
{
    return SetProgressRange(0, 100);
}

int SetProgressRange(int start, int end)
{
    g_nImageProgressStart = start;
    g_nImageProgressEnd = end;
    return TRUE;
}

int ReportProgress(int p)
{
    if (!g_pfnImageProgress) {
        g_pfnImageProgress = NoProgress;
        return 0;
    }
    // In a range of 50 to 100, p = 40 gives 50 + 50 * 40 / 100 = 70.
    int value = g_nImageProgressStart + (g_nImageProgressEnd - g_nImageProgressStart) * p / 100;
    if (value < g_nImageProgressStart)
        value = g_nImageProgressStart;
    if (value > g_nImageProgressEnd)
        value = g_nImageProgressEnd;
    g_pfnImageProgress(value);
    return value;
}

CRowProgress::CRowProgress(int rows) : m_fStep(rows > 0 ? 100.0f / static_cast<float>(rows) : 100.0f)
{
    ReportProgress(0);
}

bool CRowProgress::RowDone()
{
    m_fDone += m_fStep;
    ++m_nRowsDone;
    // Three rows report 33, 67 and 100.
    ReportProgress(static_cast<int>(m_fDone + 0.5f));
    if (!ContinueProcessing()) {
        ReportProgress(100);
        return false;
    }
    return true;
}
