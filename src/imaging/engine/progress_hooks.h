// The process-wide progress and cancel hooks of the pixel engine. Every long effect reports
// its progress here and polls for a cancel request; the main frame installs the callback.
// Single-threaded by design: the request is raised re-entrantly from inside the callback.
#pragma once

using ImageProgressFn = void (*)(int percent);

extern int g_bImageCancelEnabled;
extern int g_bImageCancelRequested;
extern ImageProgressFn g_pfnImageProgress;   // null until a callback was installed
extern int g_nImageProgressStart;
extern int g_nImageProgressEnd;

int EnableProcessingCancel(int flag);
int RequestProcessingCancel(int flag);
// FALSE once after a request (which it consumes), TRUE otherwise.
int ContinueProcessing();
// Null installs an empty callback.
int SetProgressCallback(ImageProgressFn fn);
int ResetProgressRange();
int SetProgressRange(int start, int end);
// p is a percentage of the current range.
int ReportProgress(int p);

// The per-row part of the effect protocol: reports 0 when made, then after each row the
// accumulated share; a cancel poll that fails reports 100.
class CRowProgress {
public:
    explicit CRowProgress(int rows);
    // After one row is done: reports progress and polls for cancel; false when cancelled.
    bool RowDone();
    // At the end of the effect.
    void Finish() { ReportProgress(100); }
    // Rows reported so far, the one that was cancelled included.
    int GetRowsDone() const { return m_nRowsDone; }

private:
    float m_fStep;
    float m_fDone = 0.0f;
    int m_nRowsDone = 0;
};
