/*
 * Stands in for the window, message, control and menu interfaces, so that tests can script what
 * the shell meets and then read back what it did. Input goes into public fields such as a queue, a
 * control map or a failure flag, and the overridden methods answer from these. Calls leave their
 * trace in counters, vectors and item states, and none of these is reset between calls, so a test
 * that reuses a fake sees the sum of its uses.
 */
#pragma once
// Fakes for the shell's own ports: windows, the message queue, static controls and menus.
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/FrameWnd.h"
#include "framework/MenuUpdate.h"
#include "framework/Platform.h"
#include "framework/Static.h"
#include "framework/WinApp.h"

class FakeWindowPort : public tarvix::IWindowPort {
public:
    // Holds the port by reference and records everything there, so the port must outlive the
    // windows it hands out. Title reads the newest entry in created: after two CreateFrame calls,
    // the first window also reports the second one's name.
    struct Window : tarvix::IFrameWindow {
        explicit Window(FakeWindowPort& port) : m_port(port) {}
        void Show(int showCommand) override { m_port.shows.push_back(showCommand); }
        void Update() override { ++m_port.updates; }
        void Close() override { ++m_port.closes; }
        std::string Title() override { return m_port.created.back().name; }
        FakeWindowPort& m_port;
    };

    std::unique_ptr<tarvix::IFrameWindow> CreateFrame(CFrameWnd&, const tarvix::CreateStruct& cs,
                                                      int resourceId, CView& view) override {
        // Tested before anything is recorded, so a refused creation adds to none of the three
        // vectors and they stay aligned: index i in each describes the same frame.
        if (fail) return nullptr;
        created.push_back(cs);
        resourceIds.push_back(resourceId);
        viewTemplates.push_back(view.TemplateId());
        return std::make_unique<Window>(*this);
    }

    bool fail = false;
    std::vector<tarvix::CreateStruct> created;
    std::vector<int> resourceIds;
    std::vector<int> viewTemplates;
    std::vector<int> shows;
    int updates = 0;
    int closes = 0;
};

// A queue of scripted messages; each records what the loop did.
class FakeMessagePump : public tarvix::IMessagePump {
public:
    struct Message {
        bool quit = false;
        bool idle = true;
        int exitCode = 0;
    };

    // "I" for an idle call, "W<ms>" for a wait, "M" for a message pumped.
    std::vector<std::string> log;
    std::deque<Message> queue;
    // Messages that arrive only once the loop waits.
    std::deque<Message> arriving;
    // Belongs to the last message pumped, not to the one waiting at the front of the queue. A quit
    // message leaves it as it was.
    bool lastIdle = true;
    int exitCode = 0;

    bool HasMessage() override { return !queue.empty(); }
    // Returns at once; the timeout is only logged. One arriving message at most moves over per
    // wait, so two of them need two waits.
    void WaitForMessage(std::uint32_t timeoutMs) override {
        log.push_back("W" + std::to_string(timeoutMs));
        if (!arriving.empty()) {
            queue.push_back(arriving.front());
            arriving.pop_front();
        }
    }
    bool PumpMessage() override {
        if (queue.empty()) {
            // A blocking wait: the next arriving message comes.
            log.push_back("Wblock");
            // With nothing left to arrive, a real wait would hang the test. False ends the loop as
            // a quit does, but exitCode keeps its earlier value.
            if (arriving.empty()) return false;
            queue.push_back(arriving.front());
            arriving.pop_front();
        }
        Message message = queue.front();
        queue.pop_front();
        if (message.quit) {
            exitCode = message.exitCode;
            return false;
        }
        log.push_back("M");
        lastIdle = message.idle;
        return true;
    }
    bool IsIdleMessage() override { return lastIdle; }
    int ExitCode() override { return exitCode; }
};

class FakeStaticControlPort : public tarvix::IStaticControlPort {
public:
    struct Control {
        std::uint32_t style = 0;
        std::string text;
        CStatic* object = nullptr;
        int invalidations = 0;
    };

    // The controls of the dialog shown, by id; Subclass finds them here.
    std::map<int, Control> controls;
    std::vector<int> subclassed;
    int fontsCreated = 0;
    std::vector<tarvix::FontHandle> fontsDeleted;
    tarvix::FontHandle nextFont = 0x700;

    // A handle is the control's id, and an id missing from the map throws std::out_of_range, so a
    // call on a handle that was never given out fails loudly.
    Control& At(tarvix::ControlHandle handle) { return controls.at(static_cast<int>(handle)); }

    tarvix::ControlHandle Subclass(CDialog&, int id, CStatic& control) override {
        auto found = controls.find(id);
        // Zero signals failure, and the attempt is not added to subclassed.
        if (found == controls.end()) return 0;
        found->second.object = &control;
        subclassed.push_back(id);
        return static_cast<tarvix::ControlHandle>(id);
    }
    void Unsubclass(tarvix::ControlHandle handle) override { At(handle).object = nullptr; }
    std::uint32_t GetStyle(tarvix::ControlHandle handle) override { return At(handle).style; }
    void SetStyle(tarvix::ControlHandle handle, std::uint32_t style) override {
        At(handle).style = style;
    }
    std::string GetWindowText(tarvix::ControlHandle handle) override { return At(handle).text; }
    // Handles count up from nextFont, 0x700 then 0x701, so each entry in fontsDeleted can be
    // matched to one creation.
    tarvix::FontHandle CreateUnderlinedFont(tarvix::ControlHandle) override {
        ++fontsCreated;
        return nextFont++;
    }
    void DeleteFont(tarvix::FontHandle font) override { fontsDeleted.push_back(font); }
    void Invalidate(tarvix::ControlHandle handle) override { ++At(handle).invalidations; }
};

class FakeControlDC : public tarvix::IControlDC {
public:
    tarvix::FontHandle font = 0;
    std::uint32_t textColour = 0xFFFFFFFF;
    bool transparent = false;

    void SelectFont(tarvix::FontHandle value) override { font = value; }
    void SetTextColor(std::uint32_t colorRef) override { textColour = colorRef; }
    void SetTransparentBackground() override { transparent = true; }
};

// A popup menu as the menu resource builds it: items with ids, texts and states.
class FakeMenuPopup : public tarvix::IMenuPopup {
public:
    struct Item {
        int id = 0;  // 0 separator, -1 submenu
        std::string text;
        bool enabled = true;
        bool checked = false;
        std::unique_ptr<FakeMenuPopup> submenu;
    };

    std::vector<Item> items;

    FakeMenuPopup& Add(int id, const std::string& text, bool enabled = true, bool checked = false) {
        items.push_back({id, text, enabled, checked, nullptr});
        return *this;
    }
    FakeMenuPopup& AddSeparator() { return Add(0, ""); }
    // Returns the new child, whereas Add returns this popup for chaining. The child lives on the
    // heap, so the reference survives later growth of items; one returned by Find may not.
    FakeMenuPopup& AddSubmenu(const std::string& text) {
        items.push_back({-1, text, true, false, std::make_unique<FakeMenuPopup>()});
        return *items.back().submenu;
    }
    // Searches this level only and takes the first exact match.
    Item& Find(const std::string& text) {
        for (Item& item : items) {
            if (item.text == text) return item;
        }
        throw std::out_of_range(text);
    }

    int ItemCount() override { return static_cast<int>(items.size()); }
    int ItemId(int index) override { return items[index].id; }
    // Zero covers an item without a submenu, an empty submenu and one that opens with a separator.
    // A nested submenu in first place gives -1.
    int SubmenuFirstItemId(int index) override {
        FakeMenuPopup* submenu = items[index].submenu.get();
        if (submenu == nullptr || submenu->items.empty()) return 0;
        return submenu->items.front().id;
    }
    void EnableItem(int index, bool bOn) override { items[index].enabled = bOn; }
    void CheckItem(int index, bool bOn) override { items[index].checked = bOn; }
    void SetItemText(int index, const std::string& text) override { items[index].text = text; }
};
