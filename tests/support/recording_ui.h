// A user interface for tests: records every message box and progress report, answers with
// preset buttons, and serves strings from a small table filled by the test.
#pragma once

#include "platform/core/ui_services.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class RecordingUi : public IUserInterface {
public:
    struct Box {
        std::string text;
        UINT type;
    };

    RecordingUi() { m_previous = SetUi(this); }
    ~RecordingUi() override { SetUi(m_previous); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    int MessageBox(const std::string& text, UINT type) override
    {
        boxes.push_back({text, type});
        if (answers.empty())
            return IDOK;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string LoadString(UINT id) override
    {
        auto it = strings.find(id);
        return it == strings.end() ? std::string("#").append(std::to_string(id)) : it->second;
    }
    void BeginWaitCursor() override { ++waitDepth; ++waitCount; }
    void EndWaitCursor() override { --waitDepth; }
    bool Progress(int percent) override
    {
        progress.push_back(percent);
        return !cancelAt || percent < *cancelAt;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;            // buttons to answer, in order; IDOK when empty
    std::map<UINT, std::string> strings; // unknown ids give "#<id>"
    std::vector<int> progress;
    const int* cancelAt = nullptr;       // Progress answers false from this percent on
    int waitDepth = 0;
    int waitCount = 0;

private:
    IUserInterface* m_previous = nullptr;
};
