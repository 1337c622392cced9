// The program's scanner: the acquisition module answered by the main frame. The frame's
// commands select the source and scan; the scan tool scans into the frame it placed. A scanned
// picture goes into that frame, or into the active drawing (a new drawing when none is open),
// with an undo record. SANE is started on the first use, not at start-up, since looking for
// devices can take a while.
#pragma once

#include "platform/scan/twain_module.h"

class CDrawImage;
class CDrawViewModel;
class wxWindow;

class CAppScanner : public CTwainModule {
public:
    explicit CAppScanner(wxWindow* owner) : m_owner(owner) {}

    // False when SANE cannot start or finds no device (the source command is then disabled).
    bool EnsureStarted();
    // Whether the source command is offered: before the first use, or with a device found.
    bool IsUsable() const { return !m_bTried || IsSourceAvailable(); }
    // Command 33088: the chooser over the devices; its result.
    bool SelectTwainSource();
    // Command 33420 and the scan tool: count pictures, the first into target (a frame of the
    // view's drawing) when one is given; false when the acquisition cannot start.
    bool StartAcquire(int count, CDrawImage* target, CDrawViewModel* view);
    bool m_bSourceSelected = false;

protected:
    void OnImageTransferred(std::vector<BYTE>& packedDib) override;
    void OnTransferEndedWithoutImage() override;
    void OnSourceClosed() override;
    void DisableOwnerWindow() override;
    void EnableOwnerWindow() override;
    int ChooseSource(const std::vector<CScanSource>& sources, int current) override;
    bool ShowSourceInterface() override;
    void PostToUiThread(std::function<void()> work) override;
    void OnScanProgress(int percent) override;

private:
    // The target frame when it is still in its view's drawing, else null.
    CDrawImage* LiveTarget() const;

    wxWindow* m_owner;
    bool m_bTried = false;
    CDrawViewModel* m_pTargetView = nullptr;
    CDrawImage* m_pTarget = nullptr;
};
