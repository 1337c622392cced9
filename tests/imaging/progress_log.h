// The progress an engine operation reports in a test, and a cancel request raised at the n-th
// report (g_cancelAt; -1 never).
#pragma once

#include "imaging/engine/progress_hooks.h"

#include <gtest/gtest.h>

#include <vector>

inline std::vector<int> g_reports;
inline int g_cancelAt = -1;

inline void RecordProgress(int percent)
{
    g_reports.push_back(percent);
    if (static_cast<int>(g_reports.size()) == g_cancelAt)
        RequestProcessingCancel(1);
}

// Each test starts with the recorder installed, cancelling enabled and nothing requested.
class ProgressLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        g_cancelAt = -1;
        SetProgressCallback(RecordProgress);
        EnableProcessingCancel(1);
        RequestProcessingCancel(0);
    }
    void TearDown() override
    {
        EnableProcessingCancel(0);
        SetProgressCallback(nullptr);
        ResetProgressRange();
    }
};
