// Wizard pages answered by the test: each page shown is logged by name and answered by the
// next step of a script, which may change the page's values first.
#pragma once

#include "document/paper/paper_wizard.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedWizardPages : public IPaperWizardPages {
public:
    struct Step {
        std::string page; // the page expected: "type", "free", "zone", "disc", "names"
        std::function<void(void*)> edit;
        WizardPageEnd end = WizardPageEnd::Ok;
    };

    template <class Page>
    void Then(const std::string& page, WizardPageEnd end = WizardPageEnd::Ok, std::function<void(Page&)> edit = {})
    {
        steps.push_back({page, edit ? std::function<void(void*)>([edit](void* p) { edit(*static_cast<Page*>(p)); })
                                    : std::function<void(void*)>(),
                         end});
    }

    WizardPageEnd ShowType(int& type) override { return Show("type", &type); }
    WizardPageEnd ShowFreeFormat(PaperFreeFormatPage& page) override { return Show("free", &page); }
    WizardPageEnd ShowZone(PaperZonePage& page) override
    {
        zonesShown.push_back(page);
        return Show("zone", &page);
    }
    WizardPageEnd ShowDisc(PaperDiscPage& page) override { return Show("disc", &page); }
    WizardPageEnd ShowNames(PaperNamesPage& page) override
    {
        namesShown.push_back(page);
        return Show("names", &page);
    }

    std::deque<Step> steps;
    std::vector<std::string> shown;
    std::vector<PaperZonePage> zonesShown;
    std::vector<PaperNamesPage> namesShown;

private:
    WizardPageEnd Show(const std::string& page, void* values)
    {
        shown.push_back(page);
        if (steps.empty())
            return WizardPageEnd::Cancel;
        Step step = steps.front();
        steps.pop_front();
        if (step.page != page)
            return WizardPageEnd::Cancel;
        if (step.edit)
            step.edit(values);
        return step.end;
    }
};
