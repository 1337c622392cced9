// Damage: a drawing saved with its picture, the picture's bytes then damaged on disk, and a file
// of random bytes: opening each gives a clear message, the drawing already open stays, and
// nothing is written.
#include "support/application_run.h"
#include "support/picture_files.h"
#include "support/scenario_drivers.h"

#include "app/main_app.h"

#include <wx/generic/filectrlg.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

namespace {

using ui::ChooseFileByName;

// Every file under the folder with its size and time of change.
std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> FilesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

// The bytes of the first PNG picture inside a file, its signature and header made nonsense.
bool DamagePictureIn(const std::string& path)
{
    std::string bytes = TempFolder::Read(path);
    const size_t png = bytes.find("\x89PNG\r\n\x1a\n");
    if (png == std::string::npos || png + 40 > bytes.size())
        return false;
    for (size_t i = png; i < png + 32; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    TempFolder::Write(path, bytes);
    return true;
}

} // namespace

TEST(DamageScenario, DamagedAndRandomFilesAreRefusedAndNothingElseChanges)
{
    ui::StepClock clock("damage");
    UserFolders user;
    TempFolder work;
    const std::string photo = WriteSolidPng(work, "photo.png", 120, 80, RGB(40, 120, 200));
    const std::string other = WriteSolidPng(work, "autre.png", 90, 60, RGB(200, 60, 40));
    const std::string drawing = work.File("carte.tsl");
    const std::string random = work.File("hasard.tsl");

    ui::ModalDrivers drivers;
    drivers.answer = wxID_OK;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainApp& app = run.App();
    ui::Pump(300);

    // A picture opened as a drawing, saved, closed.
    ChooseFileByName(drivers, photo);
    ui::MenuKeys('F', "I"); // Fichier > Ouvrir une image
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && app.GetOpenDocuments().size() == 1; }))
        << drivers.AllRan() << " " << ::testing::PrintToString(drivers.messages) << ::testing::PrintToString(drivers.titles);
    ChooseFileByName(drivers, drawing);
    ui::Key('S', wxMOD_CONTROL);
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && std::filesystem::exists(drawing); }))
        << ::testing::PrintToString(drivers.messages) << ::testing::PrintToString(drivers.titles);
    ui::Key('W', wxMOD_CONTROL);
    ASSERT_TRUE(ui::PumpUntil([&] { return app.GetOpenDocuments().empty(); }));
    ASSERT_TRUE(drivers.messages.empty()) << drivers.messages[0];

    // The saved picture damaged on disk; a file of random bytes beside it.
    ASSERT_TRUE(DamagePictureIn(drawing));
    std::string noise(6000, '\0');
    std::mt19937 generator(7);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(generator()); });
    TempFolder::Write(random, noise);

    // Another drawing, open and changed, while the two are tried.
    ChooseFileByName(drivers, other);
    ui::Click(app.GetMainFrame()->GetStatusBar()); // the window closed took the keyboard focus with it
    ui::MenuKeys('F', "I");
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && app.GetOpenDocuments().size() == 1; }))
        << drivers.AllRan() << app.GetOpenDocuments().size() << ::testing::PrintToString(drivers.messages) << ::testing::PrintToString(drivers.titles);
    CDrawDocument* open = app.GetOpenDocuments()[0];
    ui::Screenshot("scenario_damage_other_drawing");
    const auto before = FilesIn(work.Path());

    for (const std::string& bad : {drawing, random}) {
        drivers.messages.clear();
        ChooseFileByName(drivers, bad);
        ui::Key('O', wxMOD_CONTROL);
        ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && !drivers.messages.empty(); })) << bad;
        ui::Pump(300);
        ASSERT_EQ(drivers.messages.size(), 1u) << bad;
        std::printf("[ message  ] %s\n", drivers.messages[0].c_str());
        EXPECT_NE(drivers.messages[0].find(std::filesystem::path(bad).filename().string()), std::string::npos)
            << drivers.messages[0]; // the message names the file
        ASSERT_EQ(app.GetOpenDocuments().size(), 1u) << bad;
        EXPECT_EQ(app.GetOpenDocuments()[0], open);
        EXPECT_EQ(FilesIn(work.Path()), before) << bad;
    }
    ui::Screenshot("scenario_damage_after");

    // Leaving: the changed drawing is not saved.
    drivers.answer = wxID_NO;
}
