// Every dialog, panel and menu of the resource library's layouts made as the program makes them:
// a layout the toolkit finds fault with reports it in a message box that the user sees each
// time the window opens.
#include "support/application_run.h"

#include "platform/resources/resource_library.h"

#include <wx/panel.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace {

// The errors and warnings logged while it lives, instead of message boxes.
class LogRecorder : public wxLog {
public:
    LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::string> lines;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override
    {
        if (level <= wxLOG_Warning)
            lines.push_back(msg.utf8_string());
    }

private:
    wxLog* m_previous;
};

struct Layout {
    std::string file, name, kind;
};

std::vector<Layout> TopLevelObjects()
{
    std::vector<Layout> layouts;
    ResourceLibrary().ForEach(RES_XRC, [&](const std::string& file, const std::string& data) {
        wxMemoryInputStream in(data.data(), data.size());
        wxXmlDocument doc;
        if (!doc.Load(in))
            return;
        for (wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext())
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "object")
                layouts.push_back({file, node->GetAttribute("name").utf8_string(), node->GetAttribute("class").utf8_string()});
    });
    return layouts;
}

} // namespace

TEST(Layouts, EveryWindowOfTheLayoutsIsMadeWithoutAFault)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    const std::vector<Layout> layouts = TopLevelObjects();
    ASSERT_GT(layouts.size(), 20u);
    // A panel, not a frame: a tool bar made in a frame would become the frame's own.
    auto* parent = new wxPanel(run.App().GetMainFrame());
    for (const Layout& layout : layouts) {
        LogRecorder log;
        wxObject* made = wxXmlResource::Get()->LoadObject(parent, layout.name, layout.kind);
        EXPECT_NE(made, nullptr) << layout.file << ": " << layout.kind << " " << layout.name;
        if (auto* window = dynamic_cast<wxWindow*>(made))
            window->Destroy();
        else if (auto* menu = dynamic_cast<wxMenu*>(made))
            delete menu;
        else if (auto* bar = dynamic_cast<wxMenuBar*>(made))
            delete bar;
        wxLog::FlushActive();
        EXPECT_EQ(log.lines, std::vector<std::string>{}) << layout.file << ": " << layout.kind << " " << layout.name;
    }
    parent->Destroy();
}
