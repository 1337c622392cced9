// The program as a scenario starts it: every modal window handed to the drivers, message boxes
// answered OK with their texts kept, the main frame at the size the screenshots show.
#pragma once

#include "support/application_run.h"
#include "support/ui_driver.h"

#include <memory>

// A scenario whose body runs in a child process of this test program, whatever ran before it:
// the toolkit keeps the widgets it draws list headers with from its first start in a process,
// and a later start there draws the address book's or the recipients chooser's list with them
// after they are gone. Suite.Name starts the child; the body, written after the macro as a
// test's, is the disabled test Suite.DISABLED_InItsOwnProcess (one such scenario a suite).
#define SCENARIO_IN_ITS_OWN_PROCESS(suite, name)                                                   \
    TEST(suite, name) { EXPECT_EQ(ui::RunThisTestProgram(#suite ".DISABLED_InItsOwnProcess"), 0); } \
    TEST(suite, DISABLED_InItsOwnProcess)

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
