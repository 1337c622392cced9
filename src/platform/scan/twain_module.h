// The acquisition module: a scanner driven through SANE with the states and callbacks of the
// program's acquisition protocol (manager open, source available, open, enabled; images
// wanted), its owner answering the callbacks. The owner also supplies the source chooser, the
// source's interface (the scan dialog) and a way to run work on the UI thread: the picture is
// read on a thread of the module's own and every callback runs on the UI thread. No window code.
#pragma once

#include "platform/scan/scan_device.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CTwainModule {
public:
    CTwainModule();
    virtual ~CTwainModule();
    CTwainModule(const CTwainModule&) = delete;
    CTwainModule& operator=(const CTwainModule&) = delete;

    // --- callbacks, in this order, on the UI thread ----------------------------------------
    // A picture was read: a packed DIB (8-bit grey or 24-bit colour) the owner may keep.
    virtual void OnImageTransferred(std::vector<BYTE>& packedDib) {}
    // The acquisition ended without a picture (the interface closed, the reading cancelled or
    // failed).
    virtual void OnTransferEndedWithoutImage() {}
    // The source closed while images were still wanted (its interface was closed).
    virtual void OnSourceClosed() {}
    virtual void DisableOwnerWindow() {}
    virtual void EnableOwnerWindow() {}

    // --- what the owner supplies ------------------------------------------------------------
    // The chooser: the index of the source chosen among sources (current: the one now), -1
    // when cancelled.
    virtual int ChooseSource(const std::vector<CScanSource>& sources, int current) { return current; }
    // The source's interface (device, mode, resolution through GetDevice and SwitchSource);
    // false when the user closed it without scanning.
    virtual bool ShowSourceInterface() { return true; }
    // Runs work on the UI thread soon; called from the reading thread.
    virtual void PostToUiThread(std::function<void()> work) = 0;
    // The reading's progress, 0 to 100, on the UI thread.
    virtual void OnScanProgress(int percent) {}

    // --- the protocol -----------------------------------------------------------------------
    // LoadManager, then OpenManager; TRUE and initialised when the manager opened.
    BOOL Init();
    // SANE started; after a failure every later call fails.
    BOOL LoadManager();
    BOOL OpenManager();
    // Closes the source, then the manager.
    void CloseManager();
    // The first device SANE finds becomes the source; FALSE when there is none.
    BOOL GetDefaultSource();
    // The chooser over the devices found now; FALSE when there is none or it was cancelled.
    BOOL SelectSource();
    BOOL OpenSource(const CScanSource* source = nullptr);
    // With the source open and not enabled: enabled, the owner's window disabled, and with
    // showUI the source's interface shown; a picture is then read (or the source closes when
    // the interface was closed).
    BOOL EnableSource(BOOL showUI);
    void DisableSource();
    void CloseSource();
    // n pictures wanted (-1: until the source has no more); n = 0 or below -1 is refused: no
    // picture wanted, FALSE.
    BOOL SetImageCount(int n);
    // Opens the source when needed, asks for n pictures and enables the source with its
    // interface; FALSE when any of it fails.
    BOOL Acquire(int n);
    // Stops the picture being read; the owner hears that it ended without a picture.
    void CancelTransfer();
    // Closes everything and stops SANE.
    void Terminate();

    // --- the source's interface -------------------------------------------------------------
    // The open source's options.
    CScanDevice& GetDevice() { return m_device; }
    const std::vector<CScanSource>& GetSources() const { return m_sources; }
    int GetSourceIndex() const;
    // Another of the sources listed becomes the open one; FALSE when it cannot be opened (the
    // previous one is then closed too).
    BOOL SwitchSource(int index);

    // --- state ------------------------------------------------------------------------------
    bool IsInitialised() const { return m_bInitialised; }
    bool IsManagerOpen() const { return m_bManagerOpen; }
    bool IsSourceAvailable() const { return m_bSourceAvailable; }
    bool IsSourceOpen() const { return m_bSourceOpen; }
    bool IsSourceEnabled() const { return m_bSourceEnabled; }
    bool IsReading() const { return m_worker.joinable(); }
    const CScanSource& GetSource() const { return m_source; }
    int GetRequestedCount() const { return m_nRequestedCount; }

    // 0: the reading stops when the count is reached.
    BOOL m_bStopAfterCount = FALSE;

private:
    void TransferImages();
    void OnPictureRead(int result, std::vector<BYTE> packed);
    // After each picture: one fewer wanted; the source closes when none is.
    void EndTransfer();
    void HandleCloseRequest();
    void JoinWorker();

    std::unique_ptr<CScanLibrary> m_library;
    CScanDevice m_device;
    std::vector<CScanSource> m_sources;
    CScanSource m_source;
    std::thread m_worker;
    // Work posted to the UI thread checks it: the module may be gone by then.
    std::shared_ptr<CTwainModule*> m_self;

    bool m_bInitialised = false;
    bool m_bLoadFailed = false;
    bool m_bManagerOpen = false;
    bool m_bSourceAvailable = false;
    bool m_bSourceOpen = false;
    bool m_bSourceEnabled = false;
    int m_nRequestedCount = 0;
};
