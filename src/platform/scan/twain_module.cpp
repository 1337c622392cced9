/*
 * Runs an acquisition as a loop between the UI thread and a worker. Acquire opens the source, sets
 * the count and enables the source; TransferImages then reads one picture on the worker and posts
 * the result back. OnPictureRead hands it to the owner, and EndTransfer either starts the next
 * read or closes the source. The state flags and the count are left to the UI thread: the worker
 * itself only reads the device and posts.
 */
#include "platform/scan/twain_module.h"

// The shared cell holds this; posted work keeps weak references to it, which expire when the
// destructor resets m_self.
CTwainModule::CTwainModule() : m_self(std::make_shared<CTwainModule*>(this)) {}

CTwainModule::~CTwainModule()
{
    // Posted work finds the module gone; a read in progress is stopped and waited for.
    m_self.reset();
    // Destroying a thread that is still joinable would end the program, and the device must stay
    // open until its reader has returned.
    if (m_worker.joinable()) {
        m_device.Cancel();
        m_worker.join();
    }
    // The device closes before the library goes, since SANE must still be started then.
    m_device.Close();
    m_library.reset();
}

BOOL CTwainModule::Init()
{
    if (!LoadManager())
        return FALSE;
    m_bInitialised = OpenManager() != FALSE;
    return m_bInitialised;
}

BOOL CTwainModule::LoadManager()
{
    // A failed start is remembered, and Terminate does not clear it; after a successful start,
    // Terminate followed by Init starts SANE again.
    if (m_bLoadFailed)
        return FALSE;
    if (m_library)
        return TRUE;
    m_library = std::make_unique<CScanLibrary>();
    if (!m_library->Started()) {
        m_library.reset();
        m_bLoadFailed = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CTwainModule::OpenManager()
{
    if (!m_library)
        return FALSE;
    m_bManagerOpen = true;
    return TRUE;
}

void CTwainModule::CloseManager()
{
    if (!m_bManagerOpen)
        return;
    CloseSource();
    m_bManagerOpen = false;
}

void CTwainModule::Terminate()
{
    CloseManager();
    m_library.reset();
    m_bInitialised = false;
}

BOOL CTwainModule::GetDefaultSource()
{
    // An open manager implies that m_library exists: OpenManager demands it, and Terminate closes
    // the manager before releasing it.
    if (!m_bManagerOpen)
        return FALSE;
    m_sources = m_library->ListSources();
    m_bSourceAvailable = !m_sources.empty();
    // A source chosen earlier is kept, even when the new list lacks it; only an empty name takes
    // the first device.
    if (m_bSourceAvailable && m_source.name.empty())
        m_source = m_sources.front();
    return m_bSourceAvailable;
}

BOOL CTwainModule::SelectSource()
{
    if (!m_bManagerOpen)
        return FALSE;
    const CScanSource previous = m_source;
    m_source = CScanSource{};
    if (!GetDefaultSource())
        return FALSE;
    int current = 0;
    for (int i = 0; i < static_cast<int>(m_sources.size()); ++i)
        if (m_sources[static_cast<std::size_t>(i)].name == previous.name)
            current = i;
    const int chosen = ChooseSource(m_sources, current);
    // An index outside the list counts as cancelled: the earlier choice comes back, or the first
    // device if there was none.
    if (chosen < 0 || chosen >= static_cast<int>(m_sources.size())) {
        m_source = previous.name.empty() ? m_sources.front() : previous;
        return FALSE;
    }
    if (m_bSourceOpen && m_sources[static_cast<std::size_t>(chosen)].name != m_source.name)
        CloseSource();
    m_source = m_sources[static_cast<std::size_t>(chosen)];
    return TRUE;
}

BOOL CTwainModule::OpenSource(const CScanSource* source)
{
    if (source)
        m_source = *source;
    if (!m_bManagerOpen)
        return FALSE;
    if (m_source.name.empty() && !GetDefaultSource())
        return FALSE;
    if (m_bSourceOpen)
        return TRUE;
    m_bSourceOpen = m_device.Open(m_source.name);
    return m_bSourceOpen;
}

int CTwainModule::GetSourceIndex() const
{
    for (int i = 0; i < static_cast<int>(m_sources.size()); ++i)
        if (m_sources[static_cast<std::size_t>(i)].name == m_source.name)
            return i;
    return -1;
}

BOOL CTwainModule::SwitchSource(int index)
{
    // Refused while a worker exists, because it is using the same m_device that would be closed
    // here.
    if (index < 0 || index >= static_cast<int>(m_sources.size()) || IsReading())
        return FALSE;
    if (m_sources[static_cast<std::size_t>(index)].name == m_source.name && m_bSourceOpen)
        return TRUE;
    m_device.Close();
    m_bSourceOpen = false;
    m_source = m_sources[static_cast<std::size_t>(index)];
    m_bSourceOpen = m_device.Open(m_source.name);
    return m_bSourceOpen;
}

BOOL CTwainModule::EnableSource(BOOL showUI)
{
    if (!m_bSourceOpen || m_bSourceEnabled)
        return FALSE;
    // Set before the interface is shown, so a second EnableSource made from inside it is refused.
    m_bSourceEnabled = true;
    DisableOwnerWindow();
    if (showUI && !ShowSourceInterface()) {
        // Closed without scanning: told as an acquisition without a picture, then the source
        // closes with the picture still wanted.
        OnTransferEndedWithoutImage();
        HandleCloseRequest();
        return TRUE;
    }
    // Returns at once; the picture arrives later through OnPictureRead.
    TransferImages();
    return TRUE;
}

void CTwainModule::DisableSource()
{
    if (!m_bSourceEnabled)
        return;
    m_bSourceEnabled = false;
    EnableOwnerWindow();
}

void CTwainModule::CloseSource()
{
    if (!m_bSourceOpen)
        return;
    // Disabled before the worker is stopped, so its posted result is dropped by OnPictureRead
    // while the source stays disabled.
    DisableSource();
    if (m_worker.joinable()) {
        m_device.Cancel();
        m_worker.join();
    }
    m_device.Close();
    m_bSourceOpen = false;
}

BOOL CTwainModule::SetImageCount(int n)
{
    if (!m_bSourceOpen || n == 0 || n < -1) {
        // A refused count wants nothing: it never turns into an unlimited one.
        m_nRequestedCount = 0;
        return FALSE;
    }
    m_nRequestedCount = n;
    return TRUE;
}

BOOL CTwainModule::Acquire(int n)
{
    if (!m_bSourceOpen && !OpenSource())
        return FALSE;
    // Comes after opening, because SetImageCount refuses a closed source.
    if (!SetImageCount(n))
        return FALSE;
    return EnableSource(TRUE);
}

void CTwainModule::CancelTransfer()
{
    // Only a request, without waiting: the cancelled read reports through OnPictureRead, which
    // closes the source.
    if (m_worker.joinable())
        m_device.Cancel();
}

void CTwainModule::HandleCloseRequest()
{
    // Not left to CloseSource, which returns early when SwitchSource failed to open a device; the
    // owner's window would then stay disabled.
    DisableSource();
    CloseSource();
    // Called before the count is cleared, so the owner can still ask how many pictures were
    // outstanding.
    OnSourceClosed();
    m_nRequestedCount = 0;
}

void CTwainModule::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CTwainModule::TransferImages()
{
    // Assigning to a thread that is still joinable would end the program.
    JoinWorker();
    std::weak_ptr<CTwainModule*> self = m_self;
    CScanDevice* device = &m_device;
    m_worker = std::thread([this, self, device] {
        CScanImage image;
        const auto progress = [this, self](int percent) {
            PostToUiThread([self, percent] {
                if (auto alive = self.lock())
                    (*alive)->OnScanProgress(percent);
            });
        };
        const int result = device->ReadPicture(image, progress);
        // The DIB is built on the worker, which spares the UI thread that work.
        std::vector<BYTE> packed = result == CScanDevice::READ_DONE ? image.ToPackedDib() : std::vector<BYTE>();
        PostToUiThread([self, result, packed = std::move(packed)]() mutable {
            if (auto alive = self.lock())
                (*alive)->OnPictureRead(result, std::move(packed));
        });
    });
}

void CTwainModule::OnPictureRead(int result, std::vector<BYTE> packed)
{
    // Posting the result is the worker's last step, so this wait is short; it also makes IsReading
    // false before the callbacks.
    JoinWorker();
    if (!m_bSourceEnabled)
        return;
    if (result == CScanDevice::READ_DONE && !packed.empty()) {
        OnImageTransferred(packed);
        EndTransfer();
        return;
    }
    // With a fixed count, an empty feeder takes the path below instead: 3 wanted and 2 read ends
    // without a picture.
    if (result == CScanDevice::READ_NO_DOCUMENT && m_nRequestedCount == -1) {
        // An unlimited run ends when the feeder is empty.
        m_nRequestedCount = 0;
        EndTransfer();
        return;
    }
    // Cancelled or failed: nothing more is read; the source closes with pictures still wanted.
    OnTransferEndedWithoutImage();
    HandleCloseRequest();
}

void CTwainModule::EndTransfer()
{
    // 2 becomes 1 and reads again, 1 becomes 0 and closes; -1 is never lowered, so it keeps
    // reading.
    if (m_nRequestedCount > 0)
        --m_nRequestedCount;
    if (m_nRequestedCount != 0) {
        TransferImages();
        return;
    }
    DisableSource();
    CloseSource();
}
