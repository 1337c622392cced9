// The program as a scenario starts it: every modal window handed to the drivers, message boxes
// answered OK with their texts kept, the main frame at the size the screenshots show.
#pragma once

#include "support/application_run.h"
#include "support/ui_driver.h"

#include <memory>

struct ScenarioProgram {
    ScenarioProgram()
    {
        // The drivers answer from the first window the program opens, so they are set first.
        drivers.answer = wxID_OK;
        run = std::make_unique<ApplicationRun>(std::vector<std::string>{"-nosplash"});
        if (!run->Started())
            return;
        run->App().GetMainFrame()->SetSize(1240, 1000);
        ui::Pump(300);
    }
    bool Started() const { return run->Started(); }
    CMainApp& App() { return run->App(); }

    ui::ModalDrivers drivers;
    std::unique_ptr<ApplicationRun> run; // closed before the drivers go
};
