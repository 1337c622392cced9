// The window implementation of the model's user-interface services: message boxes, the
// string table of the resource library, the busy cursor and progress through the main frame.
#pragma once

#include "platform/core/ui_services.h"

#include <functional>

class CWxUserInterface final : public IUserInterface {
public:
    int MessageBox(const std::string& text, UINT type) override;
    std::string LoadString(UINT id) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool Progress(int percent) override;

    // Set by the main frame while it lives.
    std::function<bool(int)> progress;
};
