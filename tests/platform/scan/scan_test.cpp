#include "platform/scan/scan_image.h"
#include "platform/scan/twain_module.h"

#include "platform/gdi/dib.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// The colour of pixel (x, y from the top) of a packed 8- or 24-bit DIB.
COLORREF PixelOf(const std::vector<BYTE>& packed, int x, int y)
{
    BITMAPINFOHEADER h;
    std::memcpy(&h, packed.data(), sizeof(h));
    const std::size_t table = h.biBitCount == 8 ? 256 * sizeof(RGBQUAD) : 0;
    const BYTE* row = packed.data() + sizeof(h) + table + static_cast<std::size_t>(h.biHeight - 1 - y) * DibRowBytes(h.biWidth, h.biBitCount);
    if (h.biBitCount == 8)
        return RGB(row[x], row[x], row[x]);
    return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

BITMAPINFOHEADER HeaderOf(const std::vector<BYTE>& packed)
{
    BITMAPINFOHEADER h;
    std::memcpy(&h, packed.data(), sizeof(h));
    return h;
}

} // namespace

TEST(ScanImage, FramesOfEveryKindBecomeTheDibThePictureHolderTakes)
{
    // Grey, 8 bits, one padding byte a line.
    CScanImage grey;
    ASSERT_TRUE(grey.AddFrame({SCAN_FRAME_GRAY, 8, 3, 4, 2}, {10, 20, 30, 0, 40, 50, 60, 0}));
    std::vector<BYTE> dib = grey.ToPackedDib();
    EXPECT_EQ(HeaderOf(dib).biBitCount, 8);
    EXPECT_EQ(HeaderOf(dib).biWidth, 3);
    EXPECT_EQ(HeaderOf(dib).biHeight, 2);
    EXPECT_EQ(PixelOf(dib, 0, 0), RGB(10, 10, 10));
    EXPECT_EQ(PixelOf(dib, 2, 1), RGB(60, 60, 60));

    // Line art: a set bit is black.
    CScanImage lineArt;
    ASSERT_TRUE(lineArt.AddFrame({SCAN_FRAME_GRAY, 1, 9, 2, 1}, {0x80, 0x80}));
    dib = lineArt.ToPackedDib();
    EXPECT_EQ(PixelOf(dib, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(dib, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(dib, 8, 0), RGB(0, 0, 0));

    // Colour interleaved at 16 bits, of a scanner that did not know its height.
    std::vector<BYTE> wide;
    for (std::uint16_t v : {0x1200, 0x3400, 0x5600, 0xFF00, 0x0000, 0x8000})
        wide.insert(wide.end(), reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + 2);
    CScanImage colour;
    ASSERT_TRUE(colour.AddFrame({SCAN_FRAME_RGB, 16, 1, 6, -1}, wide));
    dib = colour.ToPackedDib();
    EXPECT_EQ(HeaderOf(dib).biBitCount, 24);
    EXPECT_EQ(HeaderOf(dib).biHeight, 2);
    EXPECT_EQ(PixelOf(dib, 0, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(PixelOf(dib, 0, 1), RGB(0xFF, 0x00, 0x80));

    // One frame a colour.
    CScanImage passes;
    ASSERT_TRUE(passes.AddFrame({SCAN_FRAME_GREEN, 8, 2, 2, 1}, {7, 8}));
    ASSERT_TRUE(passes.AddFrame({SCAN_FRAME_RED, 8, 2, 2, 1}, {1, 2}));
    ASSERT_TRUE(passes.AddFrame({SCAN_FRAME_BLUE, 8, 2, 2, 1}, {200, 201}));
    EXPECT_EQ(PixelOf(passes.ToPackedDib(), 1, 0), RGB(2, 8, 201));

    // What cannot be taken.
    CScanImage bad;
    EXPECT_FALSE(bad.AddFrame({SCAN_FRAME_GRAY, 4, 2, 1, 1}, {0}));
    EXPECT_FALSE(bad.AddFrame({SCAN_FRAME_RGB, 8, 4, 6, 1}, std::vector<BYTE>(6)));
    EXPECT_FALSE(bad.AddFrame({SCAN_FRAME_GRAY, 8, 2, 2, 3}, {}));
    EXPECT_TRUE(bad.ToPackedDib().empty());
}

namespace {

// SANE's test backend alone, through a configuration folder of the test's own. SANE reads the
// folder's name once per process, so the one folder serves every test of the run.
class SaneTestBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        static TempFolder config;
        TempFolder::Write(config.File("dll.conf"), "test\n");
        setenv("SANE_CONFIG_DIR", config.Path().c_str(), 1);
    }
};

// The owner as a test sees it: the UI thread is the test's, which runs what was posted.
class RecordingModule : public CTwainModule {
public:
    std::vector<std::vector<BYTE>> pictures;
    int noImage = 0, closed = 0, disabled = 0, enabled = 0, progress = 0;
    bool showInterface = true;
    int choose = 1;
    std::function<void(CScanDevice&)> onInterface;

    // Runs posted work until the source is enabled no more or the time is up.
    bool RunUntilIdle(int ms = 20000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_posted.empty()) {
                    work = std::move(m_posted.front());
                    m_posted.pop_front();
                }
            }
            if (work)
                work();
            else if (!IsSourceEnabled())
                return true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

protected:
    void OnImageTransferred(std::vector<BYTE>& dib) override { pictures.push_back(dib); }
    void OnTransferEndedWithoutImage() override { ++noImage; }
    void OnSourceClosed() override { ++closed; }
    void DisableOwnerWindow() override { ++disabled; }
    void EnableOwnerWindow() override { ++enabled; }
    int ChooseSource(const std::vector<CScanSource>&, int) override { return choose; }
    bool ShowSourceInterface() override
    {
        if (onInterface)
            onInterface(GetDevice());
        return showInterface;
    }
    void PostToUiThread(std::function<void()> work) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted.push_back(std::move(work));
    }
    void OnScanProgress(int) override { ++progress; }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_posted;
};

} // namespace

TEST_F(SaneTestBackend, AcquiresOnePictureFromTheChosenSource)
{
    RecordingModule module;
    ASSERT_TRUE(module.Init());
    EXPECT_TRUE(module.IsManagerOpen());
    ASSERT_TRUE(module.GetDefaultSource());
    EXPECT_EQ(module.GetSource().name, "test:0");
    ASSERT_EQ(module.GetSources().size(), 2u);
    ASSERT_TRUE(module.SelectSource());
    EXPECT_EQ(module.GetSource().name, "test:1");

    module.onInterface = [](CScanDevice& device) {
        EXPECT_EQ(device.GetStringChoices("mode"), (std::vector<std::string>{"Gray", "Color"}));
        EXPECT_TRUE(device.SetString("mode", "Color"));
        EXPECT_TRUE(device.SetNumber("resolution", 30));
        EXPECT_TRUE(device.SetString("test-picture", "Solid white"));
        const std::vector<int> resolutions = device.GetResolutionChoices();
        EXPECT_NE(std::find(resolutions.begin(), resolutions.end(), 30), resolutions.end());
        EXPECT_NE(std::find(resolutions.begin(), resolutions.end(), 300), resolutions.end());
    };
    ASSERT_TRUE(module.Acquire(1));
    EXPECT_TRUE(module.IsSourceEnabled());
    EXPECT_EQ(module.disabled, 1);
    ASSERT_TRUE(module.RunUntilIdle());
    ASSERT_EQ(module.pictures.size(), 1u);
    const BITMAPINFOHEADER h = HeaderOf(module.pictures[0]);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_GT(h.biWidth, 50);
    EXPECT_GT(h.biHeight, 50);
    EXPECT_EQ(PixelOf(module.pictures[0], h.biWidth / 2, h.biHeight / 2), RGB(255, 255, 255));
    EXPECT_GT(module.progress, 0);
    // The count reached: the source is closed and the owner's window given back.
    EXPECT_EQ(module.GetRequestedCount(), 0);
    EXPECT_FALSE(module.IsSourceOpen());
    EXPECT_EQ(module.enabled, 1);
    EXPECT_EQ(module.noImage, 0);
    EXPECT_EQ(module.closed, 0);
}

TEST_F(SaneTestBackend, ClosedInterfaceFailedReadAndRefusedCount)
{
    RecordingModule module;
    ASSERT_TRUE(module.Init());

    // The interface closed before any picture: the source closes with the picture still wanted.
    module.showInterface = false;
    ASSERT_TRUE(module.Acquire(1));
    ASSERT_TRUE(module.RunUntilIdle());
    EXPECT_EQ(module.closed, 1);
    EXPECT_TRUE(module.pictures.empty());
    EXPECT_EQ(module.noImage, 1);
    EXPECT_FALSE(module.IsSourceOpen());
    EXPECT_EQ(module.enabled, module.disabled);

    // The device fails while reading: no picture, the owner told, the source closed.
    module.showInterface = true;
    module.onInterface = [](CScanDevice& device) {
        EXPECT_TRUE(device.SetString("read-return-value", "SANE_STATUS_IO_ERROR"));
    };
    ASSERT_TRUE(module.Acquire(1));
    ASSERT_TRUE(module.RunUntilIdle());
    EXPECT_EQ(module.noImage, 2);
    EXPECT_EQ(module.closed, 2);
    EXPECT_TRUE(module.pictures.empty());
    EXPECT_FALSE(module.IsSourceEnabled());

    // A count of none is refused and never becomes an unlimited one.
    ASSERT_TRUE(module.OpenSource());
    EXPECT_FALSE(module.SetImageCount(0));
    EXPECT_EQ(module.GetRequestedCount(), 0);
    EXPECT_FALSE(module.Acquire(-5));
    EXPECT_EQ(module.GetRequestedCount(), 0);
    EXPECT_FALSE(module.IsSourceEnabled());
    EXPECT_TRUE(module.SetImageCount(-1));
    EXPECT_EQ(module.GetRequestedCount(), -1);
}
