/*
 * Tests how content CDs are recognised among mounted volumes, and how a mount table is parsed into
 * such volumes. The labels come from Volume.dat in the data folder, while the volumes come from a
 * fake source that registers itself as the global one. A scan joins the two, after which a caller
 * selects a CD number and reads the resulting root. The fixture also swaps in scratch settings,
 * because a settings entry can name a folder in place of a CD.
 */
#include "library_fixture.h"

#include "library/content_cd.h"
#include "platform/settings/settings_store.h"
#include "platform/volumes/volumes.h"

#include <fstream>

namespace {

class FakeVolumes : public IVolumeSource {
public:
    // Registration lasts as long as the object: the constructor keeps the source it replaces and
    // the destructor puts it back.
    FakeVolumes() { m_previous = SetVolumes(this); }
    ~FakeVolumes() override { SetVolumes(m_previous); }
    bool List(std::vector<MountedVolume>& out) override
    {
        out = volumes;
        return readable;
    }
    bool Changed() override
    {
        // Reading the flag clears it, so one change is reported to one poll.
        const bool c = changed;
        changed = false;
        return c;
    }
    std::vector<MountedVolume> volumes;
    bool readable = true;
    bool changed = false;

private:
    IVolumeSource* m_previous;
};

class CountingTable : public CContentCDTable {
public:
    // Counts the calls, so the tests can tell a scan alone from a scan followed by a refresh.
    void RefreshContentCDs() override { ++refreshes; }
    int refreshes = 0;
};

class ContentCDTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        m_previousSettings = SetSettings(std::make_unique<CSettingsStore>(Scratch("user.ini"), Scratch("machine.ini")));
    }
    void TearDown() override { SetSettings(std::move(m_previousSettings)); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next lookup.
    void WriteVolumes(const std::string& text) { std::ofstream(DataFolder() + "Volume.dat") << text; }

    FakeVolumes volumes;
    std::unique_ptr<CSettingsStore> m_previousSettings;
};

} // namespace

TEST_F(ContentCDTest, LabelsOfVolumeDat)
{
    EXPECT_EQ(FindContentCD("PHOTOS2"), 0); // no file: CD 1 only
    // The file holds Windows-1252 bytes, while the lookup two lines below passes the same label in
    // UTF-8.
    WriteVolumes("[CDInfo]\nCDNumber=4\nCDName2=PHOTOS2\nCDName3=Clipart \xC9t\xE9\n");
    EXPECT_EQ(FindContentCD("photos2"), 2);
    EXPECT_EQ(FindContentCD("CLIPART \xC3\x89T\xC3\x89"), 3); // UTF-8 label, other case
    EXPECT_EQ(FindContentCD(""), 4);                        // CDName4 is missing: empty
    EXPECT_EQ(FindContentCD("other"), 0);
}

TEST_F(ContentCDTest, ScanFindsContentCDsAmongTheVolumes)
{
    WriteVolumes("[CDInfo]\nCDNumber=3\nCDName2=PHOTOS2\nCDName3=PHOTOS3\n");
    CountingTable table;
    EXPECT_TRUE(table.IsContentCDAvailable(3)); // before any scan
    table.SelectCDRoot(3);
    // Selecting a CD that no scan has found leaves the root empty.
    EXPECT_EQ(table.GetResultRoot(), "");
    volumes.volumes = {{"/media/u/USB/", "USB", false}, {"/media/u/P3/", "photos3", true}, {"/mnt/cd2/", "PHOTOS3", true}};
    EXPECT_TRUE(table.ScanContentCDs());
    EXPECT_EQ(table.GetDriveCount(), 2);
    EXPECT_TRUE(table.IsContentCDAvailable(1));
    EXPECT_FALSE(table.IsContentCDAvailable(2));
    EXPECT_TRUE(table.IsContentCDAvailable(3));
    table.SelectCDRoot(3);
    EXPECT_EQ(table.GetResultRoot(), "/media/u/P3/"); // the first of two
    table.SelectCDRoot(1);
    EXPECT_EQ(table.GetResultRoot(), "");
    // The result tells whether the scan changed the table; the volumes are the same as before,
    // hence FALSE.
    EXPECT_FALSE(table.ScanContentCDs());

    // A content CD arrives: rescan and refresh; another volume: rescan only.
    volumes.volumes.push_back({"/media/u/P2/", "PHOTOS2", true});
    table.OnDeviceChange(CContentCDTable::kDeviceArrival, 0);
    EXPECT_EQ(table.refreshes, 1);
    EXPECT_TRUE(table.IsContentCDAvailable(2));
    volumes.volumes.push_back({"/media/u/DVD/", "FILM", true});
    volumes.changed = true;
    table.PollVolumeChanges();
    EXPECT_EQ(table.refreshes, 1);
    table.OnDeviceChange(0x0007, 0);
    EXPECT_EQ(table.refreshes, 1);

    // The fake still fills the list but returns false, and the scan then drops CD 2, which was
    // found before.
    volumes.readable = false;
    EXPECT_TRUE(table.ScanContentCDs());
    EXPECT_FALSE(table.IsContentCDAvailable(2));
}

TEST_F(ContentCDTest, WithoutVolumeDatNoCDIsEverFound)
{
    CContentCDTable table;
    // An optical volume with an empty label must not match the missing name of CD 2.
    volumes.volumes = {{"/media/u/X/", "", true}};
    EXPECT_TRUE(table.ScanContentCDs()); // the first scan always changes the never-scanned table
    EXPECT_FALSE(table.ScanContentCDs());
    EXPECT_FALSE(table.IsContentCDAvailable(2));
    EXPECT_TRUE(table.IsContentCDAvailable(1));
}

TEST_F(ContentCDTest, FolderSetInForACD)
{
    WriteVolumes("[CDInfo]\nCDNumber=2\nCDName2=PHOTOS2\n");
    const std::string folder = Scratch("cd2");
    std::filesystem::create_directories(folder);
    // No volume is mounted here, so the root can come only from this entry; the scan adds the
    // final slash.
    Settings().WriteProfileString("ContentCD", "Folder2", folder);
    CContentCDTable table;
    EXPECT_TRUE(table.ScanContentCDs());
    table.SelectCDRoot(2);
    EXPECT_EQ(table.GetResultRoot(), folder + "/");
}

TEST(Volumes, MountInfoKeepsRemovableVolumes)
{
    // In mount tables \040 is an octal escape for a space, so PHOTOS\0402 reads as "PHOTOS 2". The
    // ext4 root, proc and the malformed line are left out.
    const std::string table =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "30 22 11:0 / /media/anne/PHOTOS\\0402 ro,nosuid shared:5 - iso9660 /dev/sr0 ro\n"
        "31 22 8:17 / /media/anne/CLE rw shared:6 - vfat /dev/sdb1 rw\n"
        "32 22 0:40 / /proc rw - proc proc rw\n"
        "garbage line\n";
    // The empty answer for the second device forces the fallback to the folder name.
    auto label = [](const std::string& device) { return device == "/dev/sr0" ? std::string("PHOTOS 2") : std::string(); };
    const auto volumes = ParseMountInfo(table, label);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].root, "/media/anne/PHOTOS 2/");
    EXPECT_EQ(volumes[0].label, "PHOTOS 2");
    EXPECT_TRUE(volumes[0].optical);
    EXPECT_EQ(volumes[1].label, "CLE"); // named after the mount folder
    EXPECT_FALSE(volumes[1].optical);
}
